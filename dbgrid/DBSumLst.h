#pragma once
// DBSumLst: footer sums of a data set: sum items, their collection and the
// producer that keeps them current by taking over the data set's events.
//
// This header does not include dbgrid/DBGridVx.h (which includes it): the
// grid classes are declared ahead where needed.
//
// Everything here is for the UI thread.

#include <functional>
#include <memory>

#include "foundation/VexorVCL.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/Currency.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

class TCustomDBGridVx;
class TColumnVx;
class TDBSumListProducer;

// What a sum item computes.
enum TGroupOperation { goSum, goAvg, goCount };
VX_ENUM_NAMES(TGroupOperation, goSum, goAvg, goCount)

// One sum, average or count over a field of the producer's data set. A
// count may leave FieldName empty: then every record counts. Lives in a
// TDBSumCollection.
class TDBSum : public TCollectionItem {
  VX_CLASS(TDBSum, TCollectionItem)
 public:
  explicit TDBSum(TCollection* Collection);
  // Tells the holder set with SetOnFree that the item is going.
  ~TDBSum() override;
  // From another sum: operation, field name, Value and SumValue.
  void Assign(TPersistent* Source) override;

  // Setting a different value marks the item changed (the producer
  // recalculates); the same value changes nothing.
  const String& FieldName() const { return FFieldName; }
  void SetFieldName(const String& Value);
  TGroupOperation GroupOperation() const { return FGroupOperation; }
  void SetGroupOperation(TGroupOperation Value);

  // The result the footers read.
  Currency SumValue() const { return FSumValue; }
  void SetSumValue(Currency Value) { FSumValue = Value; }
  // The current record's contribution, captured when editing or inserting starts.
  Currency Value() const { return FValue; }
  void SetValue(Currency Value) { FValue = Value; }
  const Variant& VarValue() const { return FVarValue; }
  void SetVarValue(const Variant& Value) { FVarValue = Value; }
  // The running parts of an average.
  Integer NotNullRecordCount() const { return FNotNullRecordCount; }
  Currency SumValueAsSum() const { return FSumValueAsSum; }

  // The one object that keeps a pointer to the item (a footer) is told
  // when the item goes, whoever frees it.
  using TDBSumFreeEvent = std::function<void(TDBSum* Sum)>;
  void SetOnFree(TDBSumFreeEvent Value) { FOnFree = std::move(Value); }

 private:
  friend class TDBSumListProducer;
  TDBSumFreeEvent FOnFree;
  String FFieldName;
  TGroupOperation FGroupOperation = goSum;
  Currency FValue;
  Integer FNotNullRecordCount = 0;
  Currency FSumValueAsSum;
  Variant FVarValue;
  Currency FSumValue;
};

// The sum items of a producer, which owns the collection. A changed item
// makes the producer recalculate everything, unless the producer's owner is
// loading or going.
class TDBSumCollection : public TCollection {
  VX_CLASS(TDBSumCollection, TCollection)
 public:
  TDBSumCollection(TDBSumListProducer* AOwner, TCollectionItemClass ItemClass);
  TDBSum* Add() { return static_cast<TDBSum*>(TCollection::Add()); }
  TDBSum* Items(Integer Index) const { return static_cast<TDBSum*>(TCollection::Items(Index)); }
  void SetItems(Integer Index, TDBSum* Value) { TCollection::SetItems(Index, Value); }
  // The first item of that operation whose field name matches, ignoring
  // case by the locale's rules; nil when none does.
  TDBSum* GetSumByOpAndFName(TGroupOperation AGroupOperation, const String& AFieldName) const;
  TPersistent* GetOwner() override;
  TDBSumListProducer* Producer() const { return FOwner; }

 protected:
  void Update(TCollectionItem* Item) override;

 private:
  TDBSumListProducer* FOwner;
};

// A bookmark list over the producer's data set: the records in the order
// of the last full pass, for record numbers of data sets without them.
class TSLBookmarkListVx : public TBMListVx {
  VX_CLASS(TSLBookmarkListVx, TBMListVx)
 public:
  explicit TSLBookmarkListVx(TDBSumListProducer* AProducer) : FProducer(AProducer) {}
  TDataSet* GetDataSet() override;

 private:
  TDBSumListProducer* FProducer;
};

// The footer-sum engine. It takes over the data set's AfterEdit,
// AfterInsert, AfterOpen, AfterPost, AfterScroll, BeforeDelete, AfterClose
// and AfterCancel and its master's AfterScroll, calls the handlers it
// replaced from its own, and gives them back when deactivated, when the
// data set changes or when it goes. It owns its sum collection and virtual
// record list; the owner component and the data set are only referred to
// (a freed data set is let go without writing to it).
class TDBSumListProducer : public TPersistent {
  VX_CLASS(TDBSumListProducer, TPersistent)
 public:
  explicit TDBSumListProducer(TComponent* AOwner);
  // Gives the events back without clearing the sums.
  ~TDBSumListProducer() override;
  TDBSumListProducer(const TDBSumListProducer&) = delete;
  TDBSumListProducer& operator=(const TDBSumListProducer&) = delete;

  // From another producer: Active, DataSet, ExternalRecalc, the items, the
  // events and VirtualRecords.
  void Assign(TPersistent* Source) override;
  TPersistent* GetOwner() override { return FOwner; }
  TComponent* Owner() const { return FOwner; }

  bool Active() const { return FActive; }
  void SetActive(bool Value);
  TDataSet* DataSet() const { return FDataSet; }
  void SetDataSet(TDataSet* Value);
  bool ExternalRecalc() const { return FExternalRecalc; }
  void SetExternalRecalc(bool Value);
  bool VirtualRecords() const { return FVirtualRecords; }
  void SetVirtualRecords(bool Value);
  TDBSumCollection* SumCollection() const { return FSumCollection.get(); }
  void SetSumCollection(TDBSumCollection* Value) { FSumCollection->Assign(Value); }
  TSLBookmarkListVx* VirtualRecList() const { return FVirtualRecList.get(); }

  Integer RecNo() { return GetRecNo(); }
  // The data set's filter at the last full recalculation.
  bool Filtered() const { return FFiltered; }
  const String& Filter() const { return FFilter; }
  bool EventsOverloaded() const { return FEventsOverloaded; }
  // Set while a full pass walks the data set.
  bool Changing() const { return FChanging; }

  const TNotifyEvent& SumListChanged() const { return FSumListChanged; }
  void SetSumListChanged(TNotifyEvent Value) { FSumListChanged = std::move(Value); }
  const TNotifyEvent& OnAfterRecalcAll() const { return FOnAfterRecalcAll; }
  void SetOnAfterRecalcAll(TNotifyEvent Value) { FOnAfterRecalcAll = std::move(Value); }
  const TNotifyEvent& OnRecalcAll() const { return FOnRecalcAll; }
  void SetOnRecalcAll(TNotifyEvent Value) { FOnRecalcAll = std::move(Value); }

  // Active := true; unless the owner is loading (or designed without
  // design-time work) hooks the events and, when asked, recalculates.
  void Activate(bool ARecalcAll);
  // Active := false; under the same condition gives the events back and,
  // when asked and no data-set switch is under way, clears the sums.
  void Deactivate(bool AClearSumValues);
  // Completes an activation that loading held back.
  void Loaded();
  // RecalcAll without change notifications.
  void RecalcAllSilently();
  // Raises SumListChanged unless notifications are held back.
  void DoSumListChanged();
  // Gives the master's AfterScroll back, finds the master again, hooks it.
  void ResetMasterInfo();

  virtual Integer GetRecNo();
  // The position of Bookmark in the virtual list, or -1.
  virtual Integer FindVirtualRecord(const TBookmark& Bookmark);
  virtual void SetRecNo(Integer Value);
  virtual void DataSetAfterCancel(TDataSet* DataSet);
  virtual void DataSetAfterClose(TDataSet* DataSet);
  virtual void DataSetAfterEdit(TDataSet* DataSet);
  virtual void DataSetAfterInsert(TDataSet* DataSet);
  virtual void DataSetAfterOpen(TDataSet* DataSet);
  virtual void DataSetAfterPost(TDataSet* DataSet);
  virtual void DataSetAfterScroll(TDataSet* DataSet);
  virtual void DataSetBeforeDelete(TDataSet* DataSet);
  virtual void ReturnEvents();
  virtual bool IsSequenced();
  virtual Integer RecordCount();
  virtual void ClearSumValues();
  virtual void RecalcAll();
  virtual void RecalcAllForIntMemTable();
  virtual void SetDataSetEvents();

 protected:
  // Whether the owner is loading, or designed without design-time work.
  bool OwnerLoading() const;
  bool OwnerHoldsWork() const;
  virtual void MasterDataSetAfterScroll(TDataSet* DataSet);
  // Whether an item naming a field the data set lacks is left out (its
  // value stays 0) instead of failing the pass and the data set's events.
  virtual bool SkipMissingFields() const { return false; }

  bool FActive = true;
  bool FDesignTimeWork = false;
  bool FEventsOverloaded = false;
  TComponent* FOwner;
  std::unique_ptr<TDBSumCollection> FSumCollection;

 private:
  class TDataSetWatcher;
  friend class TDataSetWatcher;
  // A watched data set is being freed: its handlers are not written back.
  void DataSetFreed(TDataSet* DataSet);
  void WatchDataSets();
  void RecalcAllByPass();
  // Field := the item's field, nil for an item without a field name.
  // False for an item whose field the data set lacks when missing fields
  // are skipped; otherwise a missing field raises the data set's error.
  bool ResolveItemField(TDBSum* Item, TField*& Field) const;

  TDataSet* FDataSet = nullptr;
  TDataSet* FMasterDataset = nullptr;
  bool FExternalRecalc = false;
  bool FVirtualRecords = false;
  bool FFiltered = false;
  String FFilter;
  Integer FOldRecNo = -1;
  bool FTryedInsert = false;
  bool FDataSetChanging = false;
  bool FRecalcAllSilently = false;
  bool FChanging = false;
  std::unique_ptr<TSLBookmarkListVx> FVirtualRecList;
  std::unique_ptr<TDataSetWatcher> FWatcher;
  TNotifyEvent FSumListChanged;
  TNotifyEvent FOnAfterRecalcAll;
  TNotifyEvent FOnRecalcAll;
  TDataSetNotifyEvent OldAfterEdit;
  TDataSetNotifyEvent OldAfterInsert;
  TDataSetNotifyEvent OldAfterOpen;
  TDataSetNotifyEvent OldAfterPost;
  TDataSetNotifyEvent OldAfterScroll;
  TDataSetNotifyEvent OldBeforeDelete;
  TDataSetNotifyEvent OldAfterClose;
  TDataSetNotifyEvent OldAfterCancel;
  TDataSetNotifyEvent OldMasterAfterScroll;
};

}  // namespace vx
