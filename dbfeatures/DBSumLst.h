#pragma once
// DBSumLst: footer sums of a data set: sum items, their collection and the
// producer that keeps them current by taking over the data set's events.
//
// The sums know no grid: a grid owns a producer and reads its values.
//
// Everything here is for the UI thread.

#include <functional>
#include <memory>
#include <vector>

#include "dbfeatures/DBUtilsVx.h"
#include "foundation/VexorVCL.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/Currency.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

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

  // The result the footers read; 0 while the result is out of range.
  Currency SumValue() const { return FSumValue; }
  // Sets the result (an application's own recalculation); it is in range.
  void SetSumValue(Currency Value);
  // Whether the result left the currency range (or a value could not be
  // taken at all): it then has no value until it is back in range.
  bool OutOfRange() const { return FOutOfRange; }
  // The result, or Null while it is out of range.
  Variant SumVarValue() const { return FOutOfRange ? Null() : Variant(FSumValue); }
  // The current record's contribution, captured when editing or inserting starts.
  Currency Value() const;
  void SetValue(Currency Value) { FValue = Value.Raw(); }
  const Variant& VarValue() const { return FVarValue; }
  void SetVarValue(const Variant& Value) { FVarValue = Value; }
  // The non-null values of an average.
  Integer NotNullRecordCount() const { return FNotNullRecordCount; }

  // The one object that keeps a pointer to the item (a footer) is told
  // when the item goes, whoever frees it.
  using TDBSumFreeEvent = std::function<void(TDBSum* Sum)>;
  void SetOnFree(TDBSumFreeEvent Value) { FOnFree = std::move(Value); }

 private:
  friend class TDBSumListProducer;
  // Amounts in ten-thousandths, wide enough that no sum of currency values
  // wraps: a total past the currency range is known to be past it.
  using TAmount = __int128;
  // Brings SumValue and OutOfRange up to date with the running totals.
  void Settle();
  void Clear();
  // The field's value as an amount (0 for null); a value that cannot be
  // taken loses the totals until the next full recalculation.
  TAmount AmountOf(TField* Field);

  TDBSumFreeEvent FOnFree;
  String FFieldName;
  TGroupOperation FGroupOperation = goSum;
  TAmount FValue = 0;
  Integer FNotNullRecordCount = 0;
  TAmount FTotal = 0;        // sum and count
  TAmount FSumValueAsSum = 0;  // the sum of an average
  // A value could not be taken (not a number, or too large): the total is
  // unknown until the next full recalculation.
  bool FLost = false;
  bool FOutOfRange = false;
  Variant FVarValue;
  Currency FSumValue;
};

// What a footer shows for a sum whose result left the currency range.
inline constexpr const char* SDBSumOutOfRange = "Out of range";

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

// The footer-sum engine. It hooks the data set's AfterEdit, AfterInsert,
// AfterOpen, AfterPost, AfterScroll, BeforeDelete, AfterClose and
// AfterCancel and its master's AfterScroll (links in the data set's hook
// chains, so other hookers may come and go in any order), and unhooks when
// deactivated, when the data set changes or when it goes. The handlers the
// hooks found run around the producer's own: before AfterScroll,
// BeforeDelete, AfterCancel and the master's AfterScroll, after the others.
// Running totals are exact: a sum that leaves the currency range is marked
// out of range, never raised from the data set's events. It owns its sum collection and virtual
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
  // The position of Bookmark in the virtual list, or -1: the walk starts
  // where the last one ended, so neighbouring records are found at once. in the virtual list, or -1.
  virtual Integer FindVirtualRecord(const TBookmark& Bookmark);
  virtual void SetRecNo(Integer Value);
  // The producer's own work on each data-set event (the hook chain runs
  // the handlers it found around it).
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
  void HookMaster();
  // Takes the bookmark an insert appended out of the virtual list again.
  void ForgetInsertedBookmark();
  // Field := the item's field, nil for an item without a field name.
  // False for an item whose field the data set lacks when missing fields
  // are skipped; otherwise a missing field raises the data set's error.
  bool ResolveItemField(TDBSum* Item, TField*& Field) const;
  // Calls Step for every item whose field resolves (nil for none), then
  // brings the item's result up to date (when the totals changed, or a
  // value was lost).
  template <class TStep>
  void ForEachItem(bool TotalsChange, TStep&& Step);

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
  // The bookmark an insert appended to the virtual list; a cancel takes it out.
  TBookmark FInsertedBookmark;
  // The links in the data set's and the master's hook chains.
  std::vector<TDataSetEventHookVx> FHooks;
  TDataSetEventHookVx FMasterHook;
};

// A stand-alone footer-sum component for applications: it owns one
// producer, made with the component as its owner, and hands everything to
// it. A data set that is removed is let go of (DataSet becomes nil).
class TDBSumList : public TComponent {
  VX_CLASS(TDBSumList, TComponent)
 public:
  explicit TDBSumList(TComponent* AOwner);
  ~TDBSumList() override;

  TDBSumListProducer* SumListProducer() const { return FSumListProducer.get(); }

  bool Active() const { return FSumListProducer->Active(); }
  void SetActive(bool Value) { FSumListProducer->SetActive(Value); }
  TDataSet* DataSet() const { return FSumListProducer->DataSet(); }
  void SetDataSet(TDataSet* Value);
  bool ExternalRecalc() const { return FSumListProducer->ExternalRecalc(); }
  void SetExternalRecalc(bool Value) { FSumListProducer->SetExternalRecalc(Value); }
  TDBSumCollection* SumCollection() const { return FSumListProducer->SumCollection(); }
  void SetSumCollection(TDBSumCollection* Value) { FSumListProducer->SetSumCollection(Value); }
  bool VirtualRecords() const { return FSumListProducer->VirtualRecords(); }
  void SetVirtualRecords(bool Value) { FSumListProducer->SetVirtualRecords(Value); }
  const TNotifyEvent& SumListChanged() const { return FSumListProducer->SumListChanged(); }
  void SetSumListChanged(TNotifyEvent Value) { FSumListProducer->SetSumListChanged(std::move(Value)); }
  const TNotifyEvent& OnAfterRecalcAll() const { return FSumListProducer->OnAfterRecalcAll(); }
  void SetOnAfterRecalcAll(TNotifyEvent Value) { FSumListProducer->SetOnAfterRecalcAll(std::move(Value)); }
  const TNotifyEvent& OnRecalcAll() const { return FSumListProducer->OnRecalcAll(); }
  void SetOnRecalcAll(TNotifyEvent Value) { FSumListProducer->SetOnRecalcAll(std::move(Value)); }

  Integer RecNo() { return FSumListProducer->GetRecNo(); }
  void SetRecNo(Integer Value) { FSumListProducer->SetRecNo(Value); }
  Integer RecordCount() { return FSumListProducer->RecordCount(); }
  bool IsSequenced() { return FSumListProducer->IsSequenced(); }
  void Activate(bool ARecalcAll) { FSumListProducer->Activate(ARecalcAll); }
  void Deactivate(bool AClearSumValues) { FSumListProducer->Deactivate(AClearSumValues); }
  void ClearSumValues() { FSumListProducer->ClearSumValues(); }
  void RecalcAll() { FSumListProducer->RecalcAll(); }
  void SetDataSetEvents() { FSumListProducer->SetDataSetEvents(); }
  void DataSetAfterCancel(TDataSet* DataSet) { FSumListProducer->DataSetAfterCancel(DataSet); }
  void DataSetAfterClose(TDataSet* DataSet) { FSumListProducer->DataSetAfterClose(DataSet); }
  void DataSetAfterEdit(TDataSet* DataSet) { FSumListProducer->DataSetAfterEdit(DataSet); }
  void DataSetAfterInsert(TDataSet* DataSet) { FSumListProducer->DataSetAfterInsert(DataSet); }
  void DataSetAfterOpen(TDataSet* DataSet) { FSumListProducer->DataSetAfterOpen(DataSet); }
  void DataSetAfterPost(TDataSet* DataSet) { FSumListProducer->DataSetAfterPost(DataSet); }
  void DataSetAfterScroll(TDataSet* DataSet) { FSumListProducer->DataSetAfterScroll(DataSet); }
  void DataSetBeforeDelete(TDataSet* DataSet) { FSumListProducer->DataSetBeforeDelete(DataSet); }

 protected:
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  std::unique_ptr<TDBSumListProducer> FSumListProducer;
};

}  // namespace vx
