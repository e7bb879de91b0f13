/*
 * Keeps sums, averages and counts over the records of a data set and holds them current while
 * records change. The producer puts its own handlers into the data set's events, keeps the
 * replaced ones and calls them as well. RecalcAll computes the items from scratch, either through
 * the aggregates of a memory table or by walking the records. After that, edit and insert note the
 * old contribution of a record, post applies the difference, and delete subtracts it. A scroll
 * that reveals a changed filter, or a move in the master data set, leads back to RecalcAll. With
 * virtual records on, the same events maintain a bookmark list that supplies record numbers.
 */
#include "dbgrid/DBSumLst.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "dbgrid/DBGridVx.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/TypInfo.h"

namespace vx {

VX_IMPLEMENT_CLASS(TDBSum)
VX_IMPLEMENT_CLASS(TDBSumCollection)
VX_IMPLEMENT_CLASS(TSLBookmarkListVx)
VX_IMPLEMENT_CLASS(TDBSumListProducer)

namespace {

// A field value as a currency amount: its floating-point value rounded to
// four decimals; 0 for null.
Currency FieldAmount(TField* Field) { return Field->IsNull() ? Currency() : Currency::FromDouble(Field->AsFloat()); }

// An average over no counted values is 0 instead of a division by zero; a sum of 90 over 3 values
// gives 30.
Currency Average(Currency Sum, Integer Count) { return Count == 0 ? Currency() : Sum / Currency(Count); }

// Calls a saved data-set handler through a copy: the handler may hand the
// events back, which replaces the original while it runs.
void CallSaved(const TDataSetNotifyEvent& Saved, TDataSet* DataSet) {
  if (!Saved) return;
  TDataSetNotifyEvent Copy = Saved;
  Copy(DataSet);
}

// A null component counts as not being destroyed, so callers may pass an absent owner or data set.
bool Destroying(TComponent* C) { return C && C->ComponentState().Contains(csDestroying); }

}  // namespace

// ---------------------------------------------------------------------------
// Sum item and collection
// ---------------------------------------------------------------------------

TDBSum::TDBSum(TCollection* Collection) : TCollectionItem(Collection) {}

TDBSum::~TDBSum() {
  // The hook is emptied before it is called, so it runs at most once and the item no longer holds
  // it while it runs.
  if (TDBSumFreeEvent Hook = std::exchange(FOnFree, nullptr)) Hook(this);
}

void TDBSum::Assign(TPersistent* Source) {
  auto* Src = dynamic_cast<TDBSum*>(Source);
  if (!Src) {
    TCollectionItem::Assign(Source);
    return;
  }
  // The setters come first: a real change calls Changed, and the recalculation that can follow
  // through the collection's Update would write over values copied before it.
  SetGroupOperation(Src->FGroupOperation);
  SetFieldName(Src->FFieldName);
  FValue = Src->FValue;
  FSumValue = Src->FSumValue;
}

void TDBSum::SetFieldName(const String& Value) {
  // This comparison is exact, so a change of letter case alone still counts as a change, although
  // GetSumByOpAndFName ignores case.
  if (FFieldName == Value) return;
  FFieldName = Value;
  Changed(false);
}

void TDBSum::SetGroupOperation(TGroupOperation Value) {
  if (FGroupOperation == Value) return;
  FGroupOperation = Value;
  Changed(false);
}

TDBSumCollection::TDBSumCollection(TDBSumListProducer* AOwner, TCollectionItemClass ItemClass)
    : TCollection(ItemClass), FOwner(AOwner) {}

TPersistent* TDBSumCollection::GetOwner() { return FOwner; }

// Returns the first item with this operation and field name, or null if there is none. With two
// goSum items on the same field, the one with the lower index wins.
TDBSum* TDBSumCollection::GetSumByOpAndFName(TGroupOperation AGroupOperation, const String& AFieldName) const {
  for (Integer I = 0; I < Count(); ++I) {
    TDBSum* S = Items(I);
    if (S->GroupOperation() == AGroupOperation && AnsiSameText(S->FieldName(), AFieldName)) return S;
  }
  return nullptr;
}

// One changed item recalculates all of them, whatever Item is, because a new operation or field
// name needs a walk over all records anyway.
void TDBSumCollection::Update(TCollectionItem* Item) {
  TCollection::Update(Item);
  if (!FOwner) return;
  TComponent* Owner = FOwner->Owner();
  // While the owner loads, items arrive one by one, and Loaded does the work once at the end. In
  // an owner being destroyed there is nothing left to compute for.
  if (Owner && (Owner->ComponentState().Contains(csLoading) || Destroying(Owner))) return;
  FOwner->RecalcAll();
}

TDataSet* TSLBookmarkListVx::GetDataSet() { return FProducer ? FProducer->DataSet() : nullptr; }

// ---------------------------------------------------------------------------
// Free notifications of the data set and its master
// ---------------------------------------------------------------------------

// Watches the data sets the producer writes handlers into, so that a freed
// one is let go instead of being written to.
class TDBSumListProducer::TDataSetWatcher : public TComponent {
 public:
  explicit TDataSetWatcher(TDBSumListProducer* AProducer) : TComponent(nullptr), FProducer(AProducer) {}
  ~TDataSetWatcher() override {
    // Withdraws the remaining registrations, so that a data set that outlives the watcher does not
    // notify a dead component.
    for (TDataSet* D : FWatched) D->RemoveFreeNotification(this);
  }

  // Replaces the watched set by registering just the differences. With A and B watched and B and C
  // passed, A is released, C is registered and B stays as it is. Nulls are dropped, and a data set
  // passed twice is registered once.
  void Watch(std::initializer_list<TDataSet*> DataSets) {
    std::vector<TDataSet*> Next;
    for (TDataSet* D : DataSets)
      if (D && std::find(Next.begin(), Next.end(), D) == Next.end()) Next.push_back(D);
    for (TDataSet* D : FWatched)
      if (std::find(Next.begin(), Next.end(), D) == Next.end()) D->RemoveFreeNotification(this);
    for (TDataSet* D : Next)
      if (std::find(FWatched.begin(), FWatched.end(), D) == FWatched.end()) D->FreeNotification(this);
    FWatched = std::move(Next);
  }

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    // The component is merely compared by address here; a data set being freed gets no call from
    // the watcher.
    auto It = std::find(FWatched.begin(), FWatched.end(), AComponent);
    if (It == FWatched.end()) return;
    auto* D = *It;
    // The entry goes before the producer is told, so that a later Watch does not call
    // RemoveFreeNotification on a freed data set. D was copied out first because erase invalidates
    // the iterator.
    FWatched.erase(It);
    FProducer->DataSetFreed(D);
  }

 private:
  TDBSumListProducer* FProducer;
  std::vector<TDataSet*> FWatched;
};

// ---------------------------------------------------------------------------
// Producer: construction, properties, activation
// ---------------------------------------------------------------------------

TDBSumListProducer::TDBSumListProducer(TComponent* AOwner)
    : FOwner(AOwner),
      FSumCollection(std::make_unique<TDBSumCollection>(this, TDBSum::StaticClass())),
      FVirtualRecList(std::make_unique<TSLBookmarkListVx>(this)),
      FWatcher(std::make_unique<TDataSetWatcher>(this)) {}

TDBSumListProducer::~TDBSumListProducer() {
  try {
    // Passing false leaves the values alone and so sends no change notification. Deactivate also
    // sets FActive to false, which makes the updates set off by clearing the collection below
    // return from RecalcAll without work.
    Deactivate(false);
  } catch (...) {
    // Handing the events back does not raise; nothing may leave a destructor.
  }
  // The items go before the producer's parts their holders may reach.
  FSumCollection->Clear();
}

bool TDBSumListProducer::OwnerLoading() const {
  return FOwner && FOwner->ComponentState().Contains(csLoading);
}

// True while hooking and summing must wait: during loading, and at design time unless design-time
// work was asked for. Activate and SetDataSet then merely record the new state.
bool TDBSumListProducer::OwnerHoldsWork() const {
  if (OwnerLoading()) return true;
  return FOwner && FOwner->ComponentState().Contains(csDesigning) && !FDesignTimeWork;
}

// Must run after each change of FDataSet or FMasterDataset made outside DataSetFreed; the watcher
// has already dropped a freed data set itself.
void TDBSumListProducer::WatchDataSets() { FWatcher->Watch({FDataSet, FMasterDataset}); }

void TDBSumListProducer::DataSetFreed(TDataSet* DataSet) {
  // If the master alone is freed, the link to it goes, while the data set stays hooked and the
  // sums keep their values.
  if (DataSet == FMasterDataset) {
    FMasterDataset = nullptr;
    OldMasterAfterScroll = nullptr;
  }
  if (DataSet != FDataSet) return;
  FDataSet = nullptr;
  // The saved handlers are dropped, not written back, since their data set is going away. FActive
  // is left as it is, so that a data set assigned later is hooked and summed by SetDataSet.
  OldAfterEdit = OldAfterInsert = OldAfterOpen = OldAfterPost = nullptr;
  OldAfterScroll = OldBeforeDelete = OldAfterClose = OldAfterCancel = nullptr;
  FEventsOverloaded = false;
  FVirtualRecList->Clear();
  // An owner being destroyed is spared the change notification that ClearSumValues sends.
  if (!Destroying(FOwner)) ClearSumValues();
}

void TDBSumListProducer::Assign(TPersistent* Source) {
  auto* Src = dynamic_cast<TDBSumListProducer*>(Source);
  if (!Src) {
    TPersistent::Assign(Source);
    return;
  }
  // Active is copied ahead of the data set, so that for an active source a change of data set ends
  // in Activate, which hooks the events and recalculates.
  SetActive(Src->Active());
  SetDataSet(Src->DataSet());
  SetExternalRecalc(Src->ExternalRecalc());
  FSumCollection->Assign(Src->SumCollection());
  SetSumListChanged(Src->SumListChanged());
  SetVirtualRecords(Src->VirtualRecords());
  SetOnAfterRecalcAll(Src->OnAfterRecalcAll());
  SetOnRecalcAll(Src->OnRecalcAll());
}

void TDBSumListProducer::SetActive(bool Value) {
  if (FActive == Value) return;
  if (Value)
    Activate(true);
  else
    Deactivate(true);
}

// FActive is set even when the work has to wait, so that Loaded can see that activation was
// requested.
void TDBSumListProducer::Activate(bool ARecalcAll) {
  FActive = true;
  if (OwnerHoldsWork()) return;
  // The events must be taken over before the recalculation, because the record walk in RecalcAll
  // is refused while FEventsOverloaded is false.
  SetDataSetEvents();
  if (ARecalcAll) RecalcAll();
}

void TDBSumListProducer::Deactivate(bool AClearSumValues) {
  FActive = false;
  if (OwnerHoldsWork()) return;
  ReturnEvents();
  // During a change of data set the clearing is left to SetDataSet, which otherwise would send
  // listeners an extra notification.
  if (AClearSumValues && !FDataSetChanging) ClearSumValues();
}

void TDBSumListProducer::SetDataSet(TDataSet* Value) {
  // A data set on its way out is never hooked again.
  if (Destroying(Value)) Value = nullptr;
  // A current data set being destroyed is let go first, even if the new value is null.
  // ReturnEvents writes nothing into it and just resets the saved state.
  if (FDataSet && Destroying(FDataSet)) {
    ReturnEvents();
    FDataSet = nullptr;
    WatchDataSets();
  }
  if (Value == FDataSet) return;
  if (OwnerHoldsWork()) {
    FDataSet = Value;
    WatchDataSets();
    return;
  }
  // Deactivate sets FActive to false, so the earlier state is kept here to decide whether the new
  // data set is activated.
  const bool WasActive = FActive;
  FDataSetChanging = true;
  try {
    Deactivate(true);
  } catch (...) {
    // The flag is reset on failure too; left set, it would keep later calls of Deactivate from
    // clearing the sums.
    FDataSetChanging = false;
    throw;
  }
  FDataSetChanging = false;
  FDataSet = Value;
  // The bookmarks belong to the previous data set and mean nothing in the new one.
  FVirtualRecList->Clear();
  WatchDataSets();
  if (WasActive)
    Activate(true);
  else
    ClearSumValues();
}

void TDBSumListProducer::Loaded() {
  // Calls Activate directly because FActive was already set during loading, and SetActive would
  // return at once on the equal value.
  if (FDataSet && FActive) Activate(true);
}

void TDBSumListProducer::SetExternalRecalc(bool Value) {
  if (FExternalRecalc == Value) return;
  FExternalRecalc = Value;
  RecalcAll();
}

void TDBSumListProducer::SetVirtualRecords(bool Value) {
  if (FVirtualRecords == Value) return;
  FVirtualRecords = Value;
  // Turning virtual records on needs a walk to fill the bookmark list. Turning them off needs
  // none, since the record-number methods then ask the data set.
  if (Value) RecalcAll();
}

void TDBSumListProducer::RecalcAllSilently() {
  // The previous setting is restored instead of false, so that a silent call nested in another one
  // does not end the outer silence.
  const bool Saved = FRecalcAllSilently;
  FRecalcAllSilently = true;
  try {
    RecalcAll();
  } catch (...) {
    FRecalcAllSilently = Saved;
    throw;
  }
  FRecalcAllSilently = Saved;
}

void TDBSumListProducer::DoSumListChanged() {
  if (!FRecalcAllSilently && FSumListChanged) FSumListChanged(this);
}

// Resets the running totals and the non-null counts along with the visible values, since the
// record walk adds onto them. It also notifies, so a recalculation by walking notifies twice: once
// with zeros and once with the results.
void TDBSumListProducer::ClearSumValues() {
  for (Integer I = 0; I < FSumCollection->Count(); ++I) {
    TDBSum* S = FSumCollection->Items(I);
    S->FSumValue = Currency();
    S->FValue = Currency();
    S->FSumValueAsSum = Currency();
    S->FNotNullRecordCount = 0;
  }
  DoSumListChanged();
}

// ---------------------------------------------------------------------------
// Taking over and handing back the data set's events
// ---------------------------------------------------------------------------

void TDBSumListProducer::SetDataSetEvents() {
  // Taking the events twice would save the producer's own handlers as the replaced ones, and each
  // event would then call itself without end.
  if (!FDataSet || FEventsOverloaded) return;
  TDataSet* D = FDataSet;
  OldAfterEdit = D->AfterEdit();
  OldAfterInsert = D->AfterInsert();
  OldAfterOpen = D->AfterOpen();
  OldAfterPost = D->AfterPost();
  OldAfterScroll = D->AfterScroll();
  OldBeforeDelete = D->BeforeDelete();
  OldAfterClose = D->AfterClose();
  OldAfterCancel = D->AfterCancel();
  // The handlers only read the producer pointer before they call in: a
  // handler may hand the events back, which frees the one running.
  D->SetAfterEdit([this](TDataSet* S) { DataSetAfterEdit(S); });
  D->SetAfterInsert([this](TDataSet* S) { DataSetAfterInsert(S); });
  D->SetAfterOpen([this](TDataSet* S) { DataSetAfterOpen(S); });
  D->SetAfterPost([this](TDataSet* S) { DataSetAfterPost(S); });
  D->SetAfterScroll([this](TDataSet* S) { DataSetAfterScroll(S); });
  D->SetBeforeDelete([this](TDataSet* S) { DataSetBeforeDelete(S); });
  D->SetAfterClose([this](TDataSet* S) { DataSetAfterClose(S); });
  D->SetAfterCancel([this](TDataSet* S) { DataSetAfterCancel(S); });
  FMasterDataset = GetMasterDataSet(D, GetPropInfo(D, "MasterSource"));
  // A data set that is its own master already has its AfterScroll taken above; hooking it again
  // would save the producer's handler as the original.
  if (FMasterDataset == D) FMasterDataset = nullptr;
  if (FMasterDataset) {
    OldMasterAfterScroll = FMasterDataset->AfterScroll();
    FMasterDataset->SetAfterScroll([this](TDataSet* S) { MasterDataSetAfterScroll(S); });
  }
  FEventsOverloaded = true;
  WatchDataSets();
}

// Undoes SetDataSetEvents and does nothing if the events are not held, so it may be called
// repeatedly. A data set being destroyed is not written to, but the saved state is dropped all the
// same.
void TDBSumListProducer::ReturnEvents() {
  if (!FEventsOverloaded) return;
  if (FDataSet && !Destroying(FDataSet)) {
    FDataSet->SetAfterEdit(std::move(OldAfterEdit));
    FDataSet->SetAfterInsert(std::move(OldAfterInsert));
    FDataSet->SetAfterOpen(std::move(OldAfterOpen));
    FDataSet->SetAfterPost(std::move(OldAfterPost));
    FDataSet->SetAfterScroll(std::move(OldAfterScroll));
    FDataSet->SetBeforeDelete(std::move(OldBeforeDelete));
    FDataSet->SetAfterClose(std::move(OldAfterClose));
    FDataSet->SetAfterCancel(std::move(OldAfterCancel));
  }
  if (FMasterDataset && !Destroying(FMasterDataset)) FMasterDataset->SetAfterScroll(std::move(OldMasterAfterScroll));
  // Explicit clearing is needed: a moved-from std::function has an unspecified content, and
  // nothing was moved out if the data set was being destroyed.
  OldAfterEdit = OldAfterInsert = OldAfterOpen = OldAfterPost = nullptr;
  OldAfterScroll = OldBeforeDelete = OldAfterClose = OldAfterCancel = OldMasterAfterScroll = nullptr;
  FMasterDataset = nullptr;
  FEventsOverloaded = false;
  FVirtualRecList->Clear();
  WatchDataSets();
}

// Looks up the master again while the data set's own events stay held. The old master gets its
// handler back before the new one's is saved, so the single OldMasterAfterScroll slot serves both,
// even if they are the same data set.
void TDBSumListProducer::ResetMasterInfo() {
  if (FMasterDataset && !Destroying(FMasterDataset)) FMasterDataset->SetAfterScroll(std::move(OldMasterAfterScroll));
  OldMasterAfterScroll = nullptr;
  FMasterDataset = nullptr;
  if (FDataSet && FEventsOverloaded) {
    FMasterDataset = GetMasterDataSet(FDataSet, GetPropInfo(FDataSet, "MasterSource"));
    if (FMasterDataset == FDataSet) FMasterDataset = nullptr;
    if (FMasterDataset) {
      OldMasterAfterScroll = FMasterDataset->AfterScroll();
      FMasterDataset->SetAfterScroll([this](TDataSet* S) { MasterDataSetAfterScroll(S); });
    }
  }
  WatchDataSets();
}

// ---------------------------------------------------------------------------
// Record numbers
// ---------------------------------------------------------------------------

Integer TDBSumListProducer::GetRecNo() {
  if (!FDataSet) return 0;
  if (FVirtualRecords && FActive) {
    if (!FDataSet->Active()) return 0;
    // The list counts from 0 and record numbers from 1. A bookmark that is not found gives -1 + 1
    // = 0, meaning no record number.
    return FindVirtualRecord(FDataSet->Bookmark()) + 1;
  }
  return FDataSet->RecNo();
}

void TDBSumListProducer::SetRecNo(Integer Value) {
  if (!FDataSet) return;
  if (FVirtualRecords && FActive) {
    // Numbers outside 1 to the list's count are ignored and the cursor stays where it is; number 3
    // goes to the bookmark at index 2.
    if (Value >= 1 && Value <= FVirtualRecList->Count()) FDataSet->GotoBookmark(FVirtualRecList->Items(Value - 1));
    return;
  }
  FDataSet->SetRecNo(Value);
}

Integer TDBSumListProducer::RecordCount() {
  if (!FDataSet) return 0;
  if (FVirtualRecords && FActive) return FVirtualRecList->Count();
  return FDataSet->RecordCount();
}

bool TDBSumListProducer::IsSequenced() {
  if (FDataSet && FDataSet->IsSequenced()) return true;
  // A filled list can number the records even if the data set cannot. An empty list is accepted
  // just when the data set is empty too, that is, at both ends at once.
  if (FDataSet && FVirtualRecords && FActive)
    return FVirtualRecList->Count() > 0 || (FDataSet->Eof() && FDataSet->Bof());
  return false;
}

// Finds the index of a bookmark by walking from the last position visited, which is quick when the
// cursor moves in small steps. It needs the list to be in bookmark order, since the first
// comparison alone picks the direction. Returns -1 for an empty list, an empty bookmark or a miss.
Integer TDBSumListProducer::FindVirtualRecord(const TBookmark& Bookmark) {
  const Integer N = FVirtualRecList->Count();
  if (N == 0 || Bookmark.empty() || !FDataSet) return -1;
  Integer I = FOldRecNo < 0 || FOldRecNo >= N ? 0 : FOldRecNo;
  const Integer First = DataSetCompareBookmarks(FDataSet, FVirtualRecList->Items(I), Bookmark);
  if (First == 0) {
    FOldRecNo = I;
    return I;
  }
  // A positive result means the list item lies behind the wanted one, so the walk goes backward.
  // Starting at index 3 with the target at 1, it visits 2 and then 1, and FOldRecNo ends at 1.
  const Integer Step = First > 0 ? -1 : 1;
  for (I += Step; I >= 0 && I < N; I += Step) {
    FOldRecNo = I;
    if (DataSetCompareBookmarks(FDataSet, FVirtualRecList->Items(I), Bookmark) == 0) return I;
  }
  return -1;
}

// ---------------------------------------------------------------------------
// Full recalculation
// ---------------------------------------------------------------------------

bool TDBSumListProducer::ResolveItemField(TDBSum* Item, TField*& Field) const {
  Field = nullptr;
  // An item without a field name is valid: true with a null Field. goCount then counts every
  // record, and the other operations ignore the item.
  if (Item->FieldName().empty()) return true;
  Field = FDataSet->FindField(Item->FieldName());
  if (Field) return true;
  // FieldByName is called for its exception, which reports the missing field by name. When missing
  // fields are skipped, the result is false and callers pass over the item.
  if (!SkipMissingFields()) Field = FDataSet->FieldByName(Item->FieldName());
  return Field != nullptr;
}

void TDBSumListProducer::RecalcAll() {
  // A memory table can compute the aggregates itself, which saves moving the cursor. This route is
  // not taken with virtual records, because the bookmark list is filled by walking, nor if an item
  // uses a calculated field.
  if (!OwnerLoading() && FActive && FDataSet && FDataSet->Active() && !FVirtualRecords &&
      Supports<IMemTableVx>(FDataSet)) {
    bool HasCalculated = false;
    for (Integer I = 0; I < FSumCollection->Count(); ++I) {
      TField* F = FSumCollection->Items(I)->FieldName().empty()
                      ? nullptr
                      : FDataSet->FindField(FSumCollection->Items(I)->FieldName());
      if (F && F->Calculated()) HasCalculated = true;
    }
    if (!HasCalculated) {
      RecalcAllForIntMemTable();
      // Remembers the filter these sums belong to; DataSetAfterScroll compares against it to
      // notice a change.
      FFiltered = FDataSet->Filtered();
      FFilter = FDataSet->Filter();
      return;
    }
  }
  if (OwnerHoldsWork() || !FActive || !FDataSet || !FDataSet->Active() || !FEventsOverloaded) return;
  // Runs after success and failure alike. Without the reset of FChanging, a failed walk would
  // leave the scroll handlers switched off. FDataSet is tested again because an event handler may
  // have released it.
  auto Finish = [this] {
    if (FDataSet) {
      FFiltered = FDataSet->Filtered();
      FFilter = FDataSet->Filter();
    }
    FChanging = false;
    DoSumListChanged();
  };
  try {
    ClearSumValues();
    // The list is about to be rebuilt, so the remembered search position is void.
    FOldRecNo = -1;
    // Runs after the clearing and before the walk, so with external recalculation the handler can
    // fill in the sums itself.
    if (FOnRecalcAll) FOnRecalcAll(this);
    if (!FExternalRecalc) {
      RecalcAllByPass();
      for (Integer I = 0; I < FSumCollection->Count(); ++I) {
        TDBSum* S = FSumCollection->Items(I);
        // The walk collects goAvg totals in FSumValueAsSum; the quotient can be formed once all
        // records are counted.
        if (S->FGroupOperation == goAvg) S->FSumValue = Average(S->FSumValueAsSum, S->FNotNullRecordCount);
      }
      if (FOnAfterRecalcAll) FOnAfterRecalcAll(this);
    }
  } catch (...) {
    Finish();
    throw;
  }
  Finish();
}

void TDBSumListProducer::RecalcAllByPass() {
  const Integer Count = FSumCollection->Count();
  // The walk is skipped if nothing would come of it, such as when the collection holds just goSum
  // or goAvg items without a field.
  bool Needed = FVirtualRecords;
  for (Integer I = 0; I < Count; ++I) {
    TDBSum* S = FSumCollection->Items(I);
    if (S->FGroupOperation == goCount || !S->FieldName().empty()) Needed = true;
  }
  if (!Needed) return;
  // Every field first: a missing one raises before anything moves.
  std::vector<TField*> Fields(static_cast<std::size_t>(Count));
  std::vector<bool> Takes(static_cast<std::size_t>(Count));
  for (Integer I = 0; I < Count; ++I)
    Takes[static_cast<std::size_t>(I)] = ResolveItemField(FSumCollection->Items(I), Fields[static_cast<std::size_t>(I)]);
  IMemTableVx* MemTable = Supports<IMemTableVx>(FDataSet);
  TBookmark Saved;
  if (!FDataSet->IsEmpty()) Saved = FDataSet->Bookmark();
  // Bound controls would otherwise follow the cursor through every record. Both exits below call
  // EnableControls again, as the calls must balance.
  FDataSet->DisableControls();
  try {
    FVirtualRecList->Clear();
    // Keeps the scroll handlers from starting another recalculation at each move. It stays set
    // through the return to the old record and is cleared by Finish in RecalcAll.
    FChanging = true;
    FDataSet->First();
    while (!FDataSet->Eof()) {
      for (Integer I = 0; I < Count; ++I) {
        if (!Takes[static_cast<std::size_t>(I)]) continue;
        TDBSum* S = FSumCollection->Items(I);
        TField* F = Fields[static_cast<std::size_t>(I)];
        switch (S->FGroupOperation) {
          case goSum:
            if (F && !F->IsNull()) S->FSumValue += FieldAmount(F);
            break;
          case goAvg:
            if (!F) break;
            // Null adds 0 to the total and is left out of the count: 10, null and 20 average 30 /
            // 2 = 15.
            if (!F->IsNull()) ++S->FNotNullRecordCount;
            S->FSumValueAsSum += FieldAmount(F);
            break;
          case goCount:
            if (!F || !F->IsNull()) S->FSumValue += Currency(1);
            break;
        }
      }
      // Appending in walking order gives the list the order of the data set, on which record
      // numbers depend.
      if (FVirtualRecords) FVirtualRecList->AppendItem(FDataSet->Bookmark());
      FDataSet->Next();
    }
    // The old record may have dropped out of view, for example through a filter. Its bookmark is
    // therefore tested first, and the cursor goes to the first record if it fails.
    const bool Back = !Saved.empty() && (MemTable ? MemTable->BookmarkInVisibleView(Saved)
                                                  : DataSetBookmarkValid(FDataSet, Saved));
    if (Back)
      FDataSet->GotoBookmark(Saved);
    else
      FDataSet->First();
  } catch (...) {
    FDataSet->EnableControls();
    throw;
  }
  FDataSet->EnableControls();
}

void TDBSumListProducer::RecalcAllForIntMemTable() {
  if (OwnerLoading() || !FActive || !FDataSet || !FDataSet->Active()) return;
  IMemTableVx* MemTable = Supports<IMemTableVx>(FDataSet);
  if (!MemTable) return;
  MemTable->FetchRecords(-1);
  if (FOnRecalcAll) FOnRecalcAll(this);
  for (Integer I = 0; I < FSumCollection->Count(); ++I) {
    TDBSum* S = FSumCollection->Items(I);
    // A count needs no field, but a sum or an average without one has nothing to compute and is
    // passed over.
    if (S->FGroupOperation != goCount && S->FieldName().empty()) continue;
    const TAggrFunctionVx Function =
        S->FGroupOperation == goSum ? agfSumVx : S->FGroupOperation == goAvg ? agfAvg : agfCountVx;
    TAggrResultArr Result;
    MemTable->GetAggregatedValuesForRange(TBookmark(), TBookmark(), S->FieldName(), Result, {Function});
    const Variant& V = Result[static_cast<std::size_t>(Function)];
    // An aggregate without a value, which comes back null or empty, is stored as 0.
    S->FSumValue = VarIsNullOrEmpty(V) ? Currency() : V.AsCurrency();
  }
  if (FOnAfterRecalcAll) FOnAfterRecalcAll(this);
  DoSumListChanged();
}

// ---------------------------------------------------------------------------
// Incremental updates from the data set's events
// ---------------------------------------------------------------------------

void TDBSumListProducer::DataSetAfterEdit(TDataSet* DataSet) {
  try {
    if (FActive && FDataSet)
      for (Integer I = 0; I < FSumCollection->Count(); ++I) {
        TDBSum* S = FSumCollection->Items(I);
        TField* F = nullptr;
        if (!ResolveItemField(S, F)) continue;
        if (S->FGroupOperation == goCount) {
          // For a count, the old contribution is 1 if the record was counted and 0 if its field
          // was null.
          S->FValue = !F || !F->IsNull() ? Currency(1) : Currency();
        } else if (F) {
          S->FValue = FieldAmount(F);
          // FValue is 0 both for null and for a real zero; the raw value kept here lets goAvg tell
          // them apart at post.
          S->FVarValue = F->Value();
        }
      }
  } catch (...) {
    // The replaced handler runs also when a sum could not be taken.
    CallSaved(OldAfterEdit, DataSet);
    throw;
  }
  CallSaved(OldAfterEdit, DataSet);
}

void TDBSumListProducer::DataSetAfterInsert(TDataSet* DataSet) {
  if (FActive && FDataSet) {
    for (Integer I = 0; I < FSumCollection->Count(); ++I) {
      TDBSum* S = FSumCollection->Items(I);
      // A new record has contributed nothing so far: 0 for the sums and null for goAvg, so that
      // post adds its whole value.
      S->FValue = Currency();
      S->FVarValue = Null();
    }
    if (FVirtualRecords) {
      // A data set may have no bookmark for a record not yet posted. The flag then puts off the
      // list entry to DataSetAfterPost.
      const TBookmark B = FDataSet->Bookmark();
      if (B.empty())
        FTryedInsert = true;
      else
        FVirtualRecList->AppendItem(B);
    }
  }
  CallSaved(OldAfterInsert, DataSet);
}

void TDBSumListProducer::DataSetAfterPost(TDataSet* DataSet) {
  try {
    if (FActive && FDataSet) {
      for (Integer I = 0; I < FSumCollection->Count(); ++I) {
        TDBSum* S = FSumCollection->Items(I);
        TField* F = nullptr;
        if (!ResolveItemField(S, F)) continue;
        switch (S->FGroupOperation) {
          case goSum:
            if (!F) break;
            // Takes out the old amount and puts in the new one. With a sum of 100, an edit from 30
            // to 45 gives 100 - 30 + 45 = 115, and an edit from 30 to null gives 70.
            S->FSumValue = F->IsNull() ? S->FSumValue - S->FValue : S->FSumValue - S->FValue + FieldAmount(F);
            break;
          case goAvg:
            if (!F) break;
            if (F->IsNull()) {
              // The non-null count changes just when the field crosses between null and a value.
              // From value to null it drops by one, from null to value it rises by one, and from
              // value to value it stays.
              if (!VarIsNullOrEmpty(S->FVarValue)) {
                --S->FNotNullRecordCount;
                S->FSumValueAsSum -= S->FValue;
              }
            } else {
              if (VarIsNullOrEmpty(S->FVarValue)) ++S->FNotNullRecordCount;
              S->FSumValueAsSum = S->FSumValueAsSum - S->FValue + FieldAmount(F);
            }
            S->FSumValue = Average(S->FSumValueAsSum, S->FNotNullRecordCount);
            break;
          case goCount:
            // With FValue as 0 or 1, a record already counted adds 1 - 1 = 0, and a newly counted
            // one adds 1. A field that became null takes its old contribution away.
            if (F && F->IsNull())
              S->FSumValue -= S->FValue;
            else
              S->FSumValue += Currency(1) - S->FValue;
            break;
        }
      }
      if (FVirtualRecords && FTryedInsert) {
        const TBookmark B = FDataSet->Bookmark();
        const Integer N = FVirtualRecList->Count();
        // Looks for the insertion index from the last search position, forward past smaller
        // bookmarks or back past greater ones. For bookmarks ordered 10, 20, 40 and a new 30, both
        // a start at 0 and a start at 2 end at index 2, between 20 and 40.
        Integer I = FOldRecNo < 0 || FOldRecNo >= N ? 0 : FOldRecNo;
        if (N > 0 && !B.empty()) {
          if (DataSetCompareBookmarks(FDataSet, FVirtualRecList->Items(I), B) < 0) {
            while (I < N && DataSetCompareBookmarks(FDataSet, FVirtualRecList->Items(I), B) < 0) ++I;
          } else {
            while (I > 0 && DataSetCompareBookmarks(FDataSet, FVirtualRecList->Items(I - 1), B) > 0) --I;
          }
        }
        if (!B.empty()) FVirtualRecList->InsertItem(I, B);
        FTryedInsert = false;
      }
      DoSumListChanged();
    }
  } catch (...) {
    CallSaved(OldAfterPost, DataSet);
    throw;
  }
  CallSaved(OldAfterPost, DataSet);
}

void TDBSumListProducer::DataSetBeforeDelete(TDataSet* DataSet) {
  // The replaced handler goes first here: if it raises to stop the deletion, the sums are still
  // untouched. It may also deactivate the producer, so the state is tested after it.
  CallSaved(OldBeforeDelete, DataSet);
  if (!FActive || !FDataSet) return;
  for (Integer I = 0; I < FSumCollection->Count(); ++I) {
    TDBSum* S = FSumCollection->Items(I);
    TField* F = nullptr;
    // The field still shows the record about to go, so its amount can be read and subtracted
    // directly, without a note from an earlier event.
    if (!ResolveItemField(S, F)) continue;
    switch (S->FGroupOperation) {
      case goSum:
        if (F) S->FSumValue -= FieldAmount(F);
        break;
      case goAvg:
        if (!F) break;
        S->FSumValueAsSum -= FieldAmount(F);
        if (!F->IsNull()) --S->FNotNullRecordCount;
        S->FSumValue = Average(S->FSumValueAsSum, S->FNotNullRecordCount);
        break;
      case goCount:
        if (!F || !F->IsNull()) S->FSumValue -= Currency(1);
        break;
    }
  }
  if (FVirtualRecords) {
    // The bookmark must be looked up before the record is gone; a record missing from the list
    // changes nothing there.
    const Integer At = FindVirtualRecord(FDataSet->Bookmark());
    if (At >= 0) FVirtualRecList->DeleteItem(At);
  }
  DoSumListChanged();
}

void TDBSumListProducer::DataSetAfterScroll(TDataSet* DataSet) {
  CallSaved(OldAfterScroll, DataSet);
  if (!FActive || FChanging || !FDataSet) return;
  // A changed filter is recognised at the next scroll. The filter text matters just while
  // filtering is on, so editing it with the filter off starts no recalculation.
  if (FDataSet->Filtered() != FFiltered || (FDataSet->Filtered() && FDataSet->Filter() != FFilter)) RecalcAll();
}

void TDBSumListProducer::MasterDataSetAfterScroll(TDataSet* DataSet) {
  CallSaved(OldMasterAfterScroll, DataSet);
  // A new master record selects other detail records, so the old sums cannot be adjusted and are
  // computed again.
  if (FActive && !FChanging) RecalcAll();
}

void TDBSumListProducer::DataSetAfterOpen(TDataSet* DataSet) {
  try {
    if (FActive) RecalcAll();
  } catch (...) {
    // The replaced handler still learns of the opening if the recalculation fails, and the
    // exception then goes on to the caller.
    CallSaved(OldAfterOpen, DataSet);
    throw;
  }
  CallSaved(OldAfterOpen, DataSet);
}

void TDBSumListProducer::DataSetAfterClose(TDataSet* DataSet) {
  FVirtualRecList->Clear();
  if (FActive) {
    ClearSumValues();
    FChanging = false;
  }
  CallSaved(OldAfterClose, DataSet);
}

void TDBSumListProducer::DataSetAfterCancel(TDataSet* DataSet) {
  CallSaved(OldAfterCancel, DataSet);
  // The insert was given up. A flag left set would make the post of a later edit add a second list
  // entry for a record already there.
  FTryedInsert = false;
}

}  // namespace vx

VX_PUBLISHED(vx::TDBSum) {
  using T = vx::TDBSum;
  // Setting this property goes through the setter, so a change made at run time reaches the
  // collection's Update and recalculates.
  Prop("FieldName", &T::FieldName, &T::SetFieldName);
  Prop("GroupOperation", &T::GroupOperation, &T::SetGroupOperation).NoDefault();
}
