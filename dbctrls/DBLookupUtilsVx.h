#pragma once
// DBLookupUtilsVx: the lookup description of a grid bar. It turns the key
// values of the grid's current record into a display value taken from
// another data set, either as the bar's bound lookup field defines it or as
// its own published properties do, with a sorted key-to-display-value cache.

#include <memory>
#include <vector>

#include "platform/db/DataLinks.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Collection.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Interfaces.h"
#include "platform/rtl/Variant.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

class TDBLookupDataVx;

// What the lookup data asks of the bar that owns it. The bar (a collection
// item) implements it; the lookup data reaches it by a cross cast.
class IDBLookupDataOwnerVx {
 public:
  // The grid of the bar; it receives the lookup data set's free notification.
  virtual TComponent* GetGrid() = 0;
  // The grid's data source, where the key fields live.
  virtual TDataSource* GetGridDataSource() = 0;
  // The bound field as stored (Field), and as the bar resolves it (GetField).
  virtual TField* GetStoredField() = 0;
  virtual TField* GetField() = 0;
  // Called after the lookup's active or set-up state was recomputed.
  virtual void LookupStateChanged() = 0;

 protected:
  ~IDBLookupDataOwnerVx() = default;
};

// The key-side link to the grid's data source.
class TDataSourceLinkVx : public TDataLink {
  VX_CLASS(TDataSourceLinkVx, TDataLink)
 public:
  explicit TDataSourceLinkVx(TDBLookupDataVx* ALookupData) : FLookupData(ALookupData) {}

 protected:
  void ActiveChanged() override;
  void LayoutChanged() override;
  void RecordChanged(TField* Field) override;

 private:
  TDBLookupDataVx* FLookupData;
};

// The list-side link to the lookup data set.
class TListSourceLinkVx : public TDataLink {
  VX_CLASS(TListSourceLinkVx, TDataLink)
 public:
  explicit TListSourceLinkVx(TDBLookupDataVx* ALookupData) : FLookupData(ALookupData) {}

 protected:
  void ActiveChanged() override;
  void DataSetChanged() override;
  void DataSetScrolled(Integer Distance) override;
  void LayoutChanged() override;

 private:
  TDBLookupDataVx* FLookupData;
};

// One key with its display value.
class TLookupPairVx : public TObject {
  VX_CLASS(TLookupPairVx, TObject)
 public:
  TLookupPairVx(const Variant& AKeyValue, const Variant& ADisplayValue)
      : KeyValue(AKeyValue), DisplayValue(ADisplayValue) {}
  Variant KeyValue;
  Variant DisplayValue;
};

// The key-to-display-value cache: pairs sorted by key, searched by halves.
// Equal keys keep the order they were added in, and a search finds the
// first of them, so the first record of the lookup data set wins.
class TLookupListVx : public TObject {
  VX_CLASS(TLookupListVx, TObject)
 public:
  TLookupListVx() = default;
  ~TLookupListVx() override;
  TLookupListVx(const TLookupListVx&) = delete;
  TLookupListVx& operator=(const TLookupListVx&) = delete;

  // Appends a pair, unsorted.
  void Add(const Variant& AKey, const Variant& AValue);
  void Clear();
  Integer Count() const { return static_cast<Integer>(FList.size()); }
  TLookupPairVx* Items(Integer Index) const { return FList.at(static_cast<std::size_t>(Index)); }
  // Sorts the pairs ascending by key (stable).
  void SortData();
  // The display value of the first pair with an equal key, or Unassigned.
  Variant ValueOfKey(const Variant& AKey);
  // Whether an equal key is there; Index receives the first equal pair or
  // the insertion point. Keys that cannot be compared raise.
  bool FindKeyValueIndex(const Variant& KeyValue, Integer& Index);

 private:
  std::vector<TLookupPairVx*> FList;
};

// The lookup description of one bar; the bar frees it in its own
// destructor, and gets LookupStateChanged calls until then. Published definition properties are
// neither used, nor settable, nor stored while the bar's own field is a
// lookup field (lookup-in-data-field mode): the field's definition holds.
class TDBLookupDataVx : public TPersistent, public TNoRefCountInterface, public IMTEventReceiverVx {
  VX_CLASS(TDBLookupDataVx, TPersistent)
 public:
  // AColumn is the owning bar; it must implement IDBLookupDataOwnerVx.
  explicit TDBLookupDataVx(TCollectionItem* AColumn);
  ~TDBLookupDataVx() override;
  TDBLookupDataVx(const TDBLookupDataVx&) = delete;
  TDBLookupDataVx& operator=(const TDBLookupDataVx&) = delete;

  HRESULT QueryInterface(const TGUID& IID, void** Obj) override { return TNoRefCountInterface::QueryInterface(IID, Obj); }
  Integer _AddRef() override { return -1; }
  Integer _Release() override { return -1; }

  void Assign(TPersistent* Source) override;
  TPersistent* GetOwner() override;

  // The display value of the grid's current record: Null while inactive;
  // with the cache, Unassigned for a missing key; without it whatever the
  // lookup data set's Lookup gives (Null for a missing key).
  Variant GetLookupValue();
  // The same for a view row of the grid's in-memory table; Unassigned when
  // the grid's data set is no in-memory table.
  virtual Variant GetMTLookupValue(Integer RowNum);
  void UpdateLookupState() { UpdateDataFields(); }
  virtual void RefreshLookupListCache();
  void MTViewDataEvent(Integer RowNum, TMTViewEventTypeVx Event, Integer OldRowNum) override;
  // Public entry for whoever receives the lookup data set's free notification.
  void Notification(TComponent* AComponent, TOperation Operation);

  TCollectionItem* AxisBar() const { return FAxisBar; }
  TDataSource* DataSource() const;
  TFieldsArrVx KeyFields() const { return FKeyFields; }
  TFieldsArrVx LookupKeyFields() const { return FLookupKeyFields; }
  TField* LookupDisplayField() const { return FLookupDisplayField; }
  bool LookupActive() const { return FLookupActive; }
  bool LookupInDataField() const { return FLookupInDataField; }
  bool LookupIsSetUp() const { return FLookupIsSetUp; }
  TDataSource* LookupListSource() const { return FInternalLookupSource.get(); }
  bool KeyFieldsIsNull() const;
  // The cache, for the bar's drop-down list and the exporters.
  TLookupListVx* LookupListCache() const { return FLookupListCache.get(); }

  // Published definition properties; the getters give the bound lookup
  // field's definition in lookup-in-data-field mode.
  String KeyFieldNames() const;
  void SetKeyFieldNames(const String& Value);
  bool LookupCache() const { return FLookupCache; }
  void SetLookupCache(bool Value);
  TDataSet* LookupDataSet() const;
  void SetLookupDataSet(TDataSet* Value);
  String LookupDisplayFieldName() const;
  void SetLookupDisplayFieldName(const String& Value);
  String LookupKeyFieldNames() const;
  void SetLookupKeyFieldNames(const String& Value);
  bool LookupDataIsStored() const { return !FLookupInDataField; }

 protected:
  friend class TDataSourceLinkVx;
  friend class TListSourceLinkVx;

  virtual void ActiveChanged() { UpdateDataFields(); }
  virtual void CheckListLinkIMemTable();
  virtual void DataChanged() {}
  virtual void ListLinkDataChanged() {}
  virtual void UpdateDataFields();
  virtual void UpdateListFields();
  virtual void UpdateListLinkDataSource();

  IDBLookupDataOwnerVx* Owner() const { return FOwner; }
  TDataSourceLinkVx* DataLink() const { return FDataLink.get(); }
  TListSourceLinkVx* LookupLink() const { return FLookupLink.get(); }
  IMemTableVx* IntMemTable() const { return FIntMemTable; }

  bool FDataFieldsUpdating = false;
  IMemTableVx* FIntMemTable = nullptr;

 private:
  void CheckLookupInDataField();
  void CheckNotCircular();
  bool FieldLookupDataSetChanged() const;
  void ListDataSetChanged();
  void SetLookupInDataField(bool Value);
  void SetListDataSet(TDataSet* Value);
  void UpdateLookupActiveState();
  void UpdateLookupSetupState();
  bool ComputeLookupActive() const;
  TField* BoundField() const;

  TCollectionItem* FAxisBar;
  IDBLookupDataOwnerVx* FOwner;
  std::unique_ptr<TDataSourceLinkVx> FDataLink;
  std::unique_ptr<TDataSource> FInternalLookupSource;
  String FKeyFieldNames;
  TFieldsArrVx FKeyFields;
  bool FLookupActive = false;
  bool FLookupCache = true;
  TDataSet* FLookupDataSet = nullptr;
  TField* FLookupDisplayField = nullptr;
  String FLookupDisplayFieldName;
  bool FLookupInDataField = false;
  bool FLookupIsSetUp = false;
  String FLookupKeyFieldNames;
  TFieldsArrVx FLookupKeyFields;
  std::unique_ptr<TListSourceLinkVx> FLookupLink;
  bool FLookupListActive = false;
  std::unique_ptr<TLookupListVx> FLookupListCache;
  // What the previous list update resolved, to see a changed definition.
  TDataSet* FPrevListDataSet = nullptr;
  TField* FPrevDisplayField = nullptr;
  TFieldsArrVx FPrevLookupKeyFields;
  // Set while the cache is being filled, whose own scan and the lookup data
  // set's EnableControls report a data-set change.
  bool FCacheRefreshing = false;
  // The links' reports are ignored while the lookup data is being freed.
  bool FDestroying = false;
};

}  // namespace vx
