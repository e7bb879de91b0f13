/*
 * Keeps sums, averages and counts over a data set's fields current while records are edited,
 * without rereading the data set after each change. A producer hooks the data set's events. A full
 * recalculation, by a pass over the records or from an in-memory table's aggregates, sets the
 * base, and the post and delete handlers then add or take away one record's share. The edit and
 * insert handlers must run before the post, because they note the old share it replaces. Totals
 * are wide scaled integers that turn into a currency value only when an item is settled. With
 * virtual records on, the pass and the handlers also maintain a bookmark list that supplies record
 * numbers.
 */
#include "dbfeatures/DBSumLst.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>
#include <vector>

#include "dbfeatures/DBUtilsVxInternal.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/TypInfo.h"

namespace vx {

VX_IMPLEMENT_CLASS(TDBSum)
VX_IMPLEMENT_CLASS(TDBSumCollection)
VX_IMPLEMENT_CLASS(TSLBookmarkListVx)
VX_IMPLEMENT_CLASS(TDBSumListProducer)
VX_IMPLEMENT_CLASS(TDBSumList)

namespace {

using Amount = __int128;
// Amounts use the currency's own scale, so its raw value can be taken over without rounding.
// Counts use it too: one record adds 10,000, which lets sums and counts share the same settling
// code.
constexpr Amount Scale = Currency::Scale;

// Value × 10,000 rounded half to even; false for a value that is not a
// number or too large to keep even in the wide totals.
bool ScaledAmount(long double Value, Amount& Out) {
  if (!std::isfinite(Value)) return false;
  const long double Scaled = std::nearbyint(Value * static_cast<long double>(Scale));
  // The limit lies well below the 128-bit maximum of about 1.7e38, so the cast is defined and
  // there is room left for adding. A product that overflowed to infinity fails the test as well.
  if (!(std::fabs(Scaled) < 1e36L)) return false;
  Out = static_cast<Amount>(Scaled);
  return true;
}

// A field's value as an amount, 0 for null.
bool FieldAmount(TField* Field, Amount& Out) {
  // Set before the conversion, because ScaledAmount leaves Out alone when it fails.
  Out = 0;
  return Field->IsNull() || ScaledAmount(Field->AsFloat(), Out);
}

// An aggregate of the in-memory table as an amount, 0 for Null; a
// currency or integer result is taken exactly.
bool VariantAmount(const Variant& V, Amount& Out) {
  Out = 0;
  if (VarIsNullOrEmpty(V)) return true;
  if (VarIsType(V, varCurrency)) {
    Out = V.AsCurrency().Raw();
    return true;
  }
  // An unsigned 64-bit value need not fit AsInt64, so it takes the floating way below, as booleans
  // do. The others are widened before the multiplication, so even the largest Int64 times 10,000
  // does not overflow.
  if (VarIsOrdinal(V) && !VarIsType(V, {varBoolean, varUInt64})) {
    Out = Amount(V.AsInt64()) * Scale;
    return true;
  }
  return ScaledAmount(V.AsDouble(), Out);
}

// D must not be 0. C++ division truncates towards zero, so a negative remainder is shifted into
// 0..D-1 and the quotient lowered, which makes the tie test work for both signs. For -5 / 2 the
// quotient goes from -2 to -3 with remainder 1; that is a tie on an odd quotient, so the result is
// -2. For 7 / 2 the tie at 3 gives 4.
Amount DivRoundHalfEven(Amount N, Amount D) {
  if (D < 0) {
    N = -N;
    D = -D;
  }
  Amount Q = N / D;
  Amount R = N % D;
  if (R < 0) {
    R += D;
    --Q;
  }
  if (2 * R > D || (2 * R == D && (Q & 1) != 0)) ++Q;
  return Q;
}

using dbutils::Destroying;

}  // namespace

// ---------------------------------------------------------------------------
// Sum item and collection
// ---------------------------------------------------------------------------

TDBSum::TDBSum(TCollection* Collection) : TCollectionItem(Collection) {}

// The holder is told while the item's fields are still intact. The hook is emptied first, so the
// item no longer refers to the holder during the call.
TDBSum::~TDBSum() {
  if (TDBSumFreeEvent Hook = std::exchange(FOnFree, nullptr)) Hook(this);
}

void TDBSum::Assign(TPersistent* Source) {
  auto* Src = dynamic_cast<TDBSum*>(Source);
  if (!Src) {
    TCollectionItem::Assign(Source);
    return;
  }
  // The setters come first because a real change reaches the collection's Update and may start a
  // recalculation; the results copied afterwards then stand.
  SetGroupOperation(Src->FGroupOperation);
  SetFieldName(Src->FFieldName);
  FValue = Src->FValue;
  FSumValue = Src->FSumValue;
  FTotal = Src->FTotal;
  FLost = Src->FLost;
  FOutOfRange = Src->FOutOfRange;
}

// The noted amount is wider than a currency. One that does not fit its 64 raw bits reads as 0
// instead of wrapping.
Currency TDBSum::Value() const {
  return FValue >= INT64_MIN && FValue <= INT64_MAX ? Currency::FromRaw(static_cast<Int64>(FValue)) : Currency();
}

// The value also becomes the base for later edits: on a sum item set to 100.00, posting a new
// record with 5.00 gives 105.00.
void TDBSum::SetSumValue(Currency Value) {
  FSumValue = Value;
  FTotal = Value.Raw();
  FLost = false;
  FOutOfRange = false;
}

// Turns the wide totals into the visible value. An average is derived here from its sum and count:
// raw 300,100 over 2 records gives 150,050, or 15.005, and no records give 0. A result outside the
// currency range shows as 0 with FOutOfRange set. FLost keeps the item out of range through later
// edits, since a total that missed an amount cannot be repaired by differences.
void TDBSum::Settle() {
  Amount Result = FTotal;
  if (FGroupOperation == goAvg) Result = FNotNullRecordCount == 0 ? 0 : DivRoundHalfEven(FSumValueAsSum, FNotNullRecordCount);
  FOutOfRange = FLost || Result < INT64_MIN || Result > INT64_MAX;
  FSumValue = FOutOfRange ? Currency() : Currency::FromRaw(static_cast<Int64>(Result));
}

// A value that cannot be taken counts as 0 and marks the item as lost, so the arithmetic of the
// callers goes on without an exception.
TDBSum::TAmount TDBSum::AmountOf(TField* Field) {
  TAmount A = 0;
  if (!FieldAmount(Field, A)) FLost = true;
  return A;
}

void TDBSum::Clear() {
  FValue = 0;
  FTotal = 0;
  FSumValueAsSum = 0;
  FNotNullRecordCount = 0;
  FLost = false;
  // Settle derives the visible value and FOutOfRange from the fields above, so they have to be
  // reset before it runs.
  Settle();
}

void TDBSum::SetFieldName(const String& Value) {
  // An unchanged name returns early, since Changed leads through the collection's Update to a full
  // recalculation.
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

// Returns the first match, comparing field names without regard to case, or null if there is none.
// The item stays the collection's.
TDBSum* TDBSumCollection::GetSumByOpAndFName(TGroupOperation AGroupOperation, const String& AFieldName) const {
  for (Integer I = 0; I < Count(); ++I) {
    TDBSum* S = Items(I);
    if (S->GroupOperation() == AGroupOperation && AnsiSameText(S->FieldName(), AFieldName)) return S;
  }
  return nullptr;
}

void TDBSumCollection::Update(TCollectionItem* Item) {
  TCollection::Update(Item);
  if (!FOwner) return;
  TComponent* Owner = FOwner->Owner();
  // Items streamed in one by one must not each start a recalculation; the producer's Loaded does
  // it once for all of them.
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
    for (TDataSet* D : FWatched) D->RemoveFreeNotification(this);
  }

  // Takes the complete new list, drops nulls and duplicates, and signs on or off only where the
  // old and new lists differ. A data set on both lists keeps its registration.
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
    // The search compares addresses and does not cast AComponent, whose derived part may already
    // be gone when the removal is announced.
    auto It = std::find(FWatched.begin(), FWatched.end(), AComponent);
    if (It == FWatched.end()) return;
    auto* D = *It;
    // Erased before the producer is told, because its SumListChanged handler may assign another
    // data set, and Watch would then sign off from the one being freed.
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
    // Without clearing the sums, so no SumListChanged handler is called from a destructor.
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

// While this is true the producer only records its settings and hooks nothing. At design time
// FDesignTimeWork lifts the restriction, but loading always holds the work back.
bool TDBSumListProducer::OwnerHoldsWork() const {
  if (OwnerLoading()) return true;
  return FOwner && FOwner->ComponentState().Contains(csDesigning) && !FDesignTimeWork;
}

void TDBSumListProducer::WatchDataSets() { FWatcher->Watch({FDataSet, FMasterDataset}); }

void TDBSumListProducer::DataSetFreed(TDataSet* DataSet) {
  if (DataSet == FMasterDataset) {
    FMasterDataset = nullptr;
    FMasterHook.Unhook();
  }
  if (DataSet != FDataSet) return;
  // Emptied before ClearSumValues, whose handler may ask for the data set. FActive stays as it is,
  // so the next data set assigned is hooked and totalled at once.
  FDataSet = nullptr;
  // The hook chains of a freed data set are dropped: letting go of the
  // links writes nothing.
  FHooks.clear();
  FEventsOverloaded = false;
  FVirtualRecList->Clear();
  FInsertedBookmark.clear();
  FTryedInsert = false;
  if (!Destroying(FOwner)) ClearSumValues();
}

void TDBSumListProducer::Assign(TPersistent* Source) {
  auto* Src = dynamic_cast<TDBSumListProducer*>(Source);
  if (!Src) {
    TPersistent::Assign(Source);
    return;
  }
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

void TDBSumListProducer::Activate(bool ARecalcAll) {
  // Set even when the work is held back: Loaded looks at FActive and repeats the activation once
  // the owner is ready.
  FActive = true;
  if (OwnerHoldsWork()) return;
  SetDataSetEvents();
  if (ARecalcAll) RecalcAll();
}

void TDBSumListProducer::Deactivate(bool AClearSumValues) {
  FActive = false;
  if (OwnerHoldsWork()) return;
  ReturnEvents();
  // During a change of data set the clearing is left to SetDataSet, which clears or recalculates
  // after the switch, so listeners are not told about an intermediate state.
  if (AClearSumValues && !FDataSetChanging) ClearSumValues();
}

void TDBSumListProducer::SetDataSet(TDataSet* Value) {
  // A data set on its way out is never hooked again.
  if (Destroying(Value)) Value = nullptr;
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
  // Deactivate resets FActive, so the state is saved to decide whether the new data set is
  // activated. The guard lowers FDataSetChanging even if handing back the events raises.
  const bool WasActive = FActive;
  FDataSetChanging = true;
  {
    TScopeGuard Done([&] { FDataSetChanging = false; });
    Deactivate(true);
  }
  FDataSet = Value;
  FVirtualRecList->Clear();
  WatchDataSets();
  if (WasActive)
    Activate(true);
  else
    ClearSumValues();
}

void TDBSumListProducer::Loaded() {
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
  // Switching on needs a full pass to fill the bookmark list. Switching off needs none, because
  // the record number methods stop reading the list.
  if (Value) RecalcAll();
}

void TDBSumListProducer::RecalcAllSilently() {
  // The previous state is restored, not simply false, so nested calls stay silent until the
  // outermost one ends. Only SumListChanged is held back; the two recalculation events still run.
  const bool Saved = FRecalcAllSilently;
  FRecalcAllSilently = true;
  TScopeGuard Restore([&] { FRecalcAllSilently = Saved; });
  RecalcAll();
}

void TDBSumListProducer::DoSumListChanged() {
  if (!FRecalcAllSilently && FSumListChanged) FSumListChanged(this);
}

void TDBSumListProducer::ClearSumValues() {
  for (Integer I = 0; I < FSumCollection->Count(); ++I) FSumCollection->Items(I)->Clear();
  DoSumListChanged();
}

// ---------------------------------------------------------------------------
// Taking over and handing back the data set's events
// ---------------------------------------------------------------------------

void TDBSumListProducer::SetDataSetEvents() {
  // Hooking twice would run each handler twice and add every posted record's share two times, so a
  // repeated activation stops here.
  if (!FDataSet || FEventsOverloaded) return;
  TDataSet* D = FDataSet;
  const struct {
    TDataSetHookEventVx Event;
    void (TDBSumListProducer::*Handler)(TDataSet*);
    TEventHookOrderVx Order;
  } Hooks[] = {
      {dheAfterEdit, &TDBSumListProducer::DataSetAfterEdit, ehoFoundLast},
      {dheAfterInsert, &TDBSumListProducer::DataSetAfterInsert, ehoFoundLast},
      {dheAfterOpen, &TDBSumListProducer::DataSetAfterOpen, ehoFoundLast},
      {dheAfterPost, &TDBSumListProducer::DataSetAfterPost, ehoFoundLast},
      {dheAfterScroll, &TDBSumListProducer::DataSetAfterScroll, ehoFoundFirst},
      {dheBeforeDelete, &TDBSumListProducer::DataSetBeforeDelete, ehoFoundFirst},
      {dheAfterClose, &TDBSumListProducer::DataSetAfterClose, ehoFoundLast},
      {dheAfterCancel, &TDBSumListProducer::DataSetAfterCancel, ehoFoundFirst},
  };
  FHooks.clear();
  // Through the member pointer, so that a subclass's overrides are called.
  for (const auto& H : Hooks)
    FHooks.push_back(HookDataSetEvent(
        D, H.Event, [this, Handler = H.Handler](TDataSet* S) { (this->*Handler)(S); }, H.Order));
  HookMaster();
  FEventsOverloaded = true;
  WatchDataSets();
}

void TDBSumListProducer::HookMaster() {
  FMasterHook.Unhook();
  FMasterDataset = GetMasterDataSet(FDataSet, GetPropInfo(FDataSet, "MasterSource"));
  // A data set that is its own master is not hooked as one, or each move within it would start a
  // full recalculation.
  if (FMasterDataset == FDataSet) FMasterDataset = nullptr;
  if (FMasterDataset)
    FMasterHook = HookDataSetEvent(
        FMasterDataset, dheAfterScroll, [this](TDataSet* S) { MasterDataSetAfterScroll(S); }, ehoFoundFirst);
}

void TDBSumListProducer::ReturnEvents() {
  if (!FEventsOverloaded) return;
  // Whoever else hooked these events meanwhile keeps working; a data set on
  // its way out is not written to.
  FHooks.clear();
  FMasterHook.Unhook();
  FMasterDataset = nullptr;
  FEventsOverloaded = false;
  FVirtualRecList->Clear();
  FInsertedBookmark.clear();
  FTryedInsert = false;
  // Comes last, when FMasterDataset is already null, so the watcher signs off from the old master
  // and keeps only FDataSet.
  WatchDataSets();
}

// The master is looked up only when hooks are set, so this has to be called for a changed
// MasterSource to take effect while the producer is active.
void TDBSumListProducer::ResetMasterInfo() {
  FMasterHook.Unhook();
  FMasterDataset = nullptr;
  if (FDataSet && FEventsOverloaded) HookMaster();
  WatchDataSets();
}

// ---------------------------------------------------------------------------
// Record numbers
// ---------------------------------------------------------------------------

Integer TDBSumListProducer::GetRecNo() {
  if (!FDataSet) return 0;
  if (FVirtualRecords && FActive) {
    if (!FDataSet->Active()) return 0;
    // An unknown bookmark gives index -1 and so record number 0; the record at index 4 has number
    // 5.
    return FindVirtualRecord(FDataSet->Bookmark()) + 1;
  }
  return FDataSet->RecNo();
}

void TDBSumListProducer::SetRecNo(Integer Value) {
  if (!FDataSet) return;
  if (FVirtualRecords && FActive) {
    // A number outside the list is ignored and the data set stays where it is.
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
  if (FDataSet && FVirtualRecords && FActive)
    return FVirtualRecList->Count() > 0 || (FDataSet->Eof() && FDataSet->Bof());
  return false;
}

// Starts at the position found last and walks in one direction, chosen by the first comparison, so
// a step to a neighbouring record costs two comparisons. This relies on the list standing in the
// order of DataSetCompareBookmarks. With FOldRecNo at 10 and an entry there that is greater than
// the bookmark, it tries 9, 8 and so on. Returns -1 when the walk runs off the list.
Integer TDBSumListProducer::FindVirtualRecord(const TBookmark& Bookmark) {
  const Integer N = FVirtualRecList->Count();
  if (N == 0 || Bookmark.empty() || !FDataSet) return -1;
  Integer I = FOldRecNo < 0 || FOldRecNo >= N ? 0 : FOldRecNo;
  const Integer First = DataSetCompareBookmarks(FDataSet, FVirtualRecList->Items(I), Bookmark);
  if (First == 0) {
    FOldRecNo = I;
    return I;
  }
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
  // True with a null field means an item without a field name, which matters for counting records.
  // False means the named field is missing and the item is to be skipped.
  Field = nullptr;
  if (Item->FieldName().empty()) return true;
  Field = FDataSet->FindField(Item->FieldName());
  if (Field) return true;
  // FindField has just failed, so this call is made for the error it raises.
  if (!SkipMissingFields()) Field = FDataSet->FieldByName(Item->FieldName());
  return Field != nullptr;
}

// Chooses between two ways. An in-memory table's own aggregates serve when no virtual records are
// wanted, which need every bookmark, and no item uses a calculated field. Otherwise the records
// are walked, which requires the event hooks to be in place.
void TDBSumListProducer::RecalcAll() {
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
      // The filter these totals belong to is remembered, so that DataSetAfterScroll can notice a
      // change.
      FFiltered = FDataSet->Filtered();
      FFilter = FDataSet->Filter();
      return;
    }
  }
  if (OwnerHoldsWork() || !FActive || !FDataSet || !FDataSet->Active() || !FEventsOverloaded) return;
  auto Finish = [this] {
    if (FDataSet) {
      FFiltered = FDataSet->Filtered();
      FFilter = FDataSet->Filter();
    }
    FChanging = false;
    DoSumListChanged();
  };
  // Runs on an exception too; otherwise FChanging would stay set after a failed pass and the
  // scroll handlers would no longer recalculate. Finish tests FDataSet again because the event
  // handlers may have let it go.
  TScopeGuard OnExit([&] { Finish(); });
  // Cleared before OnRecalcAll, so that with external recalculation the values set by its handler
  // are the ones that stay.
  ClearSumValues();
  FOldRecNo = -1;
  if (FOnRecalcAll) FOnRecalcAll(this);
  if (!FExternalRecalc) {
    RecalcAllByPass();
    for (Integer I = 0; I < FSumCollection->Count(); ++I) FSumCollection->Items(I)->Settle();
    if (FOnAfterRecalcAll) FOnAfterRecalcAll(this);
  }
}

void TDBSumListProducer::RecalcAllByPass() {
  const Integer Count = FSumCollection->Count();
  bool Needed = FVirtualRecords;
  for (Integer I = 0; I < Count; ++I) {
    TDBSum* S = FSumCollection->Items(I);
    // A count without a field name counts records and so needs the pass, while a sum or average
    // without one has nothing to add.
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
  FDataSet->DisableControls();
  TScopeGuard Enable([&] { FDataSet->EnableControls(); });
  FVirtualRecList->Clear();
  // First, Next and GotoBookmark raise scroll events, and without this flag their handlers could
  // start another recalculation in the middle of the pass.
  FChanging = true;
  FDataSet->First();
  while (!FDataSet->Eof()) {
    for (Integer I = 0; I < Count; ++I) {
      if (!Takes[static_cast<std::size_t>(I)]) continue;
      TDBSum* S = FSumCollection->Items(I);
      TField* F = Fields[static_cast<std::size_t>(I)];
      switch (S->FGroupOperation) {
        case goSum:
          if (F) S->FTotal += S->AmountOf(F);
          break;
        case goAvg:
          if (!F) break;
          // Nulls stay out of the divisor: 10, null and 20 give 30 over 2, an average of 15.
          if (!F->IsNull()) ++S->FNotNullRecordCount;
          S->FSumValueAsSum += S->AmountOf(F);
          break;
        case goCount:
          // Without a field each record counts, with one only the records where it is not null.
          if (!F || !F->IsNull()) S->FTotal += Scale;
          break;
      }
    }
    if (FVirtualRecords) FVirtualRecList->AppendItem(FDataSet->Bookmark());
    FDataSet->Next();
  }
  // The saved record may have left the view, for example through a filter, so it is checked before
  // the jump. If it is gone the cursor goes to the first record.
  const bool Back = !Saved.empty() && (MemTable ? MemTable->BookmarkInVisibleView(Saved)
                                                : DataSetBookmarkValid(FDataSet, Saved));
  if (Back)
    FDataSet->GotoBookmark(Saved);
  else
    FDataSet->First();
}

void TDBSumListProducer::RecalcAllForIntMemTable() {
  if (OwnerLoading() || !FActive || !FDataSet || !FDataSet->Active()) return;
  IMemTableVx* MemTable = Supports<IMemTableVx>(FDataSet);
  if (!MemTable) return;
  MemTable->FetchRecords(-1);
  if (FOnRecalcAll) FOnRecalcAll(this);
  for (Integer I = 0; I < FSumCollection->Count(); ++I) {
    TDBSum* S = FSumCollection->Items(I);
    S->Clear();
    if (S->FGroupOperation != goCount && S->FieldName().empty()) continue;
    TAggrResultArr Result;
    bool Taken = true;
    switch (S->FGroupOperation) {
      case goSum:
        MemTable->GetAggregatedValuesForRange(TBookmark(), TBookmark(), S->FieldName(), Result, {agfSumVx});
        Taken = VariantAmount(Result[agfSumVx], S->FTotal);
        break;
      case goAvg:
        // The sum and the count behind the average as well: later edits
        // carry them on.
        MemTable->GetAggregatedValuesForRange(TBookmark(), TBookmark(), S->FieldName(), Result, {agfAvg, agfSumVx});
        Taken = VariantAmount(Result[agfSumVx], S->FSumValueAsSum);
        S->FNotNullRecordCount = VarIsNullOrEmpty(Result[agfCountVx]) ? 0 : Result[agfCountVx].AsInteger();
        break;
      case goCount:
        MemTable->GetAggregatedValuesForRange(TBookmark(), TBookmark(), S->FieldName(), Result, {agfCountVx});
        Taken = VariantAmount(Result[agfCountVx], S->FTotal);
        break;
    }
    // Marked after Clear, which would have removed the mark, and before Settle, which turns it
    // into FOutOfRange.
    if (!Taken) S->FLost = true;
    S->Settle();
  }
  if (FOnAfterRecalcAll) FOnAfterRecalcAll(this);
  DoSumListChanged();
}

// ---------------------------------------------------------------------------
// Incremental updates from the data set's events
// ---------------------------------------------------------------------------
//
// The totals are exact and never raise: the user's edit has succeeded by
// the time these run, and a total past the currency range only shows as
// out of range.

template <class TStep>
void TDBSumListProducer::ForEachItem(bool TotalsChange, TStep&& Step) {
  for (Integer I = 0; I < FSumCollection->Count(); ++I) {
    TDBSum* S = FSumCollection->Items(I);
    TField* F = nullptr;
    if (!ResolveItemField(S, F)) continue;
    Step(S, F);
    // An application's own result (external recalculation) stays until
    // the totals really change.
    if (TotalsChange || S->FLost) S->Settle();
  }
}

// Notes the record's share before the user changes it, so that the post can replace the old share
// with the new one. The totals themselves stay as they are until then.
void TDBSumListProducer::DataSetAfterEdit(TDataSet*) {
  if (!FActive || !FDataSet) return;
  ForEachItem(false, [](TDBSum* S, TField* F) {
    if (S->FGroupOperation == goCount) {
      S->FValue = !F || !F->IsNull() ? Scale : 0;
    } else if (F) {
      S->FValue = S->AmountOf(F);
      // Null and zero both give an FValue of 0, but an average has to know which it was to keep
      // its divisor right.
      S->FVarValue = F->Value();
    }
  });
}

void TDBSumListProducer::DataSetAfterInsert(TDataSet*) {
  if (!FActive || !FDataSet) return;
  for (Integer I = 0; I < FSumCollection->Count(); ++I) {
    TDBSum* S = FSumCollection->Items(I);
    // A new record has no earlier share, so the post adds its full amount.
    S->FValue = 0;
    S->FVarValue = Null();
  }
  FInsertedBookmark.clear();
  if (FVirtualRecords) {
    const TBookmark B = FDataSet->Bookmark();
    // If the data set has no bookmark for the new record yet, the entry is left to
    // DataSetAfterPost.
    if (B.empty()) {
      FTryedInsert = true;
    } else {
      FVirtualRecList->AppendItem(B);
      FInsertedBookmark = B;
    }
  }
}

// Adds the difference between the new and the noted share: a sum of 100.00 with one value edited
// from 10.00 to 25.00 becomes 115.00. This needs the notes of the preceding edit or insert.
void TDBSumListProducer::DataSetAfterPost(TDataSet*) {
  if (!FActive || !FDataSet) return;
  ForEachItem(true, [](TDBSum* S, TField* F) {
    switch (S->FGroupOperation) {
      case goSum:
        if (F) S->FTotal += S->AmountOf(F) - S->FValue;
        break;
      case goAvg:
        if (!F) break;
        // The divisor moves only when the field changes between null and filled. Null to null
        // changes nothing, and one value replaced by another changes the sum alone.
        if (F->IsNull()) {
          if (!VarIsNullOrEmpty(S->FVarValue)) {
            --S->FNotNullRecordCount;
            S->FSumValueAsSum -= S->FValue;
          }
        } else {
          if (VarIsNullOrEmpty(S->FVarValue)) ++S->FNotNullRecordCount;
          S->FSumValueAsSum += S->AmountOf(F) - S->FValue;
        }
        break;
      case goCount:
        // A field going from null to filled adds 10,000 - 0, from filled to null it takes 10,000
        // away, and filled to filled adds 0.
        if (F && F->IsNull())
          S->FTotal -= S->FValue;
        else
          S->FTotal += Scale - S->FValue;
        break;
    }
  });
  if (FVirtualRecords && FTryedInsert) {
    const TBookmark B = FDataSet->Bookmark();
    const Integer N = FVirtualRecList->Count();
    // Looks for the entry's place from the last known position, moving forward past smaller
    // entries or back past greater ones. This keeps the order that FindVirtualRecord depends on.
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
  // The record is there to stay.
  FInsertedBookmark.clear();
  DoSumListChanged();
}

// Works before the deletion, while the field values and the bookmark can still be read.
void TDBSumListProducer::DataSetBeforeDelete(TDataSet*) {
  if (!FActive || !FDataSet) return;
  ForEachItem(true, [](TDBSum* S, TField* F) {
    switch (S->FGroupOperation) {
      case goSum:
        if (F) S->FTotal -= S->AmountOf(F);
        break;
      case goAvg:
        if (!F) break;
        S->FSumValueAsSum -= S->AmountOf(F);
        if (!F->IsNull()) --S->FNotNullRecordCount;
        break;
      case goCount:
        if (!F || !F->IsNull()) S->FTotal -= Scale;
        break;
    }
  });
  if (FVirtualRecords) {
    const Integer At = FindVirtualRecord(FDataSet->Bookmark());
    if (At >= 0) FVirtualRecList->DeleteItem(At);
  }
  DoSumListChanged();
}

void TDBSumListProducer::DataSetAfterScroll(TDataSet*) {
  if (!FActive || FChanging || !FDataSet) return;
  // A changed filter is noticed at the next scroll. The filter text is compared only while
  // filtering is on, as it has no effect otherwise.
  if (FDataSet->Filtered() != FFiltered || (FDataSet->Filtered() && FDataSet->Filter() != FFilter)) RecalcAll();
}

void TDBSumListProducer::MasterDataSetAfterScroll(TDataSet*) {
  // A move in the master can bring a different set of detail records, so differences are of no use
  // and everything is recalculated.
  if (FActive && !FChanging) RecalcAll();
}

void TDBSumListProducer::DataSetAfterOpen(TDataSet*) {
  if (FActive) RecalcAll();
}

void TDBSumListProducer::DataSetAfterClose(TDataSet*) {
  FVirtualRecList->Clear();
  FInsertedBookmark.clear();
  FTryedInsert = false;
  if (FActive) {
    ClearSumValues();
    FChanging = false;
  }
}

void TDBSumListProducer::DataSetAfterCancel(TDataSet*) {
  FTryedInsert = false;
  // A cancelled insert leaves no record behind, so neither may the list.
  if (!FInsertedBookmark.empty()) {
    ForgetInsertedBookmark();
    DoSumListChanged();
  }
}

void TDBSumListProducer::ForgetInsertedBookmark() {
  const TBookmark B = std::exchange(FInsertedBookmark, TBookmark());
  // It was appended: look from the end, by the bytes (the record is gone, the
  // data set cannot compare it any more).
  for (Integer I = FVirtualRecList->Count() - 1; I >= 0; --I)
    if (FVirtualRecList->Items(I) == B) {
      FVirtualRecList->DeleteItem(I);
      // The remembered position may now lie past the end; -1 makes the next search start at the
      // first entry.
      if (FOldRecNo >= FVirtualRecList->Count()) FOldRecNo = -1;
      return;
    }
}

// ---------------------------------------------------------------------------
// The stand-alone sum list
// ---------------------------------------------------------------------------

TDBSumList::TDBSumList(TComponent* AOwner)
    : TComponent(AOwner), FSumListProducer(std::make_unique<TDBSumListProducer>(this)) {}

TDBSumList::~TDBSumList() {
  // The producer gives the events back while the component is still whole.
  FSumListProducer.reset();
}

void TDBSumList::SetDataSet(TDataSet* Value) {
  TDataSet* Old = FSumListProducer->DataSet();
  FSumListProducer->SetDataSet(Value);
  // Read back from the producer instead of using Value, because the producer turns a data set that
  // is being destroyed into null.
  TDataSet* Now = FSumListProducer->DataSet();
  if (Old == Now) return;
  if (Old) Old->RemoveFreeNotification(this);
  if (Now) Now->FreeNotification(this);
}

void TDBSumList::Loaded() {
  TComponent::Loaded();
  FSumListProducer->Loaded();
}

void TDBSumList::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  // reset empties the pointer before it destroys the producer, so a notification that arrives
  // meanwhile is ignored.
  if (Operation == opRemove && FSumListProducer && AComponent == FSumListProducer->DataSet())
    FSumListProducer->SetDataSet(nullptr);
}

namespace {

// Makes the stand-alone sum list known to form streaming at start-up and
// forgets it at shut-down.
class TDBSumListClassRegistrar {
 public:
  TDBSumListClassRegistrar() { RegisterClass(TDBSumList::StaticClass()); }
  ~TDBSumListClassRegistrar() { UnRegisterClass(TDBSumList::StaticClass()); }
};

const TDBSumListClassRegistrar GDBSumListClassRegistrar;

}  // namespace

}  // namespace vx

VX_PUBLISHED(vx::TDBSum) {
  using T = vx::TDBSum;
  Prop("FieldName", &T::FieldName, &T::SetFieldName);
  Prop("GroupOperation", &T::GroupOperation, &T::SetGroupOperation).NoDefault();
}

VX_PUBLISHED(vx::TDBSumList) {
  using T = vx::TDBSumList;
  Prop("Active", &T::Active, &T::SetActive).Default(true);
  Prop("DataSet", &T::DataSet, &T::SetDataSet);
  Prop("ExternalRecalc", &T::ExternalRecalc, &T::SetExternalRecalc).Default(false);
  Prop("SumCollection", &T::SumCollection, &T::SetSumCollection);
  Prop("VirtualRecords", &T::VirtualRecords, &T::SetVirtualRecords).Default(false);
  Event("SumListChanged", &T::SumListChanged, &T::SetSumListChanged);
  Event("OnAfterRecalcAll", &T::OnAfterRecalcAll, &T::SetOnAfterRecalcAll);
  Event("OnRecalcAll", &T::OnRecalcAll, &T::SetOnRecalcAll);
}
