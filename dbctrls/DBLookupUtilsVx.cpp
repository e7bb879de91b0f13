// The lookup description of a grid bar, its two data links and the sorted
// key-to-display-value cache.

#include "dbctrls/DBLookupUtilsVx.h"

#include <algorithm>

#include "foundation/VexorVCL.h"
#include "platform/db/DBConsts.h"
#include "platform/db/DBTypes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/TypInfo.h"

namespace vx {

// Resolves a column's lookup, which turns key values in the grid's data set into a display value
// from a second data set. The definition comes either from this object's own properties or, when
// the bound field is itself a lookup field, from that field. One data link watches the grid side
// and one the lookup side; their events lead to UpdateDataFields and UpdateListFields, which turn
// names into field pointers, refill the cache when needed and tell the owner. GetLookupValue then
// reads the current key and answers from the sorted cache or by a direct search of the lookup data
// set.
VX_IMPLEMENT_CLASS(TDataSourceLinkVx)
VX_IMPLEMENT_CLASS(TListSourceLinkVx)
VX_IMPLEMENT_CLASS(TLookupPairVx)
VX_IMPLEMENT_CLASS(TLookupListVx)
VX_IMPLEMENT_CLASS(TDBLookupDataVx)

VX_PUBLISHED(TDBLookupDataVx) {
  using C = TDBLookupDataVx;
  // The four properties that define the lookup share one test, so they are written to the stream
  // together or not at all. LookupCache stays outside it because it is never taken from a field.
  auto Stored = [](TObject* O) { return static_cast<C*>(O)->LookupDataIsStored(); };
  Prop("KeyFieldNames", &C::KeyFieldNames, &C::SetKeyFieldNames).StoredFn(Stored);
  Prop("LookupCache", &C::LookupCache, &C::SetLookupCache).Default(true).Stored(true);
  Prop("LookupDataSet", &C::LookupDataSet, &C::SetLookupDataSet).StoredFn(Stored);
  Prop("LookupDisplayFieldName", &C::LookupDisplayFieldName, &C::SetLookupDisplayFieldName).StoredFn(Stored);
  Prop("LookupKeyFieldNames", &C::LookupKeyFieldNames, &C::SetLookupKeyFieldNames).StoredFn(Stored);
}

// ---------------------------------------------------------------------------
// Links

void TDataSourceLinkVx::ActiveChanged() {
  TDataLink::ActiveChanged();
  if (!FLookupData->FDestroying) FLookupData->UpdateDataFields();
}

// FKeyFields holds plain field pointers, so a changed field layout means looking them up by name
// again.
void TDataSourceLinkVx::LayoutChanged() {
  if (!FLookupData->FDestroying) FLookupData->UpdateDataFields();
}

void TDataSourceLinkVx::RecordChanged(TField* Field) { TDataLink::RecordChanged(Field); }

void TListSourceLinkVx::ActiveChanged() {
  if (FLookupData->FDestroying) return;
  FLookupData->UpdateListFields();
  FLookupData->CheckListLinkIMemTable();
}

void TListSourceLinkVx::DataSetChanged() {
  if (!FLookupData->FDestroying) FLookupData->ListDataSetChanged();
}

// Moving through the lookup data set changes none of its data.
void TListSourceLinkVx::DataSetScrolled(Integer) {
  if (!FLookupData->FDestroying) FLookupData->ListLinkDataChanged();
}

void TListSourceLinkVx::LayoutChanged() {
  if (!FLookupData->FDestroying) FLookupData->UpdateListFields();
}

// ---------------------------------------------------------------------------
// The cache

TLookupListVx::~TLookupListVx() { Clear(); }

// Appends without sorting or checking for duplicates; SortData must run before the next search.
// The unique_ptr keeps ownership until push_back has succeeded, so a failed allocation leaks
// nothing.
void TLookupListVx::Add(const Variant& AKey, const Variant& AValue) {
  auto Pair = std::make_unique<TLookupPairVx>(AKey, AValue);
  FList.push_back(Pair.get());
  Pair.release();
}

// The list is emptied by the swap before the first pair is deleted, so FList never holds a
// dangling pointer.
void TLookupListVx::Clear() {
  std::vector<TLookupPairVx*> Old;
  Old.swap(FList);
  for (TLookupPairVx* P : Old) delete P;
}

namespace {

[[noreturn]] void RaiseNotComparable() { throw Exception("TMTIndexVx.FindKeyValueIndex: values is not comparable."); }

}  // namespace

// Sorts a copy and swaps it in at the end. Keys that cannot be ordered make the comparison throw,
// and FList then keeps its former order with every pair still in it.
void TLookupListVx::SortData() {
  if (FList.empty()) return;
  // Stable, so that of equal keys the one added first stays first.
  std::vector<TLookupPairVx*> Sorted = FList;
  std::stable_sort(Sorted.begin(), Sorted.end(), [](const TLookupPairVx* A, const TLookupPairVx* B) {
    TVariantRelationship R = DBVarCompareValue(A->KeyValue, B->KeyValue);
    if (R == vrNotEqual) RaiseNotComparable();
    return R == vrLessThan;
  });
  FList.swap(Sorted);
}

// Binary search that needs the order made by SortData. Index receives the first equal pair, or the
// place where the key would belong if there is none. With keys 10, 20, 20, 30 a search for 20 hits
// position 1, goes on to position 0, finds 10 smaller and ends with Index 1. A search for 25
// returns false with Index 3. An empty list gives false and 0.
bool TLookupListVx::FindKeyValueIndex(const Variant& KeyValue, Integer& Index) {
  bool Found = false;
  Integer Low = 0;
  Integer High = Count() - 1;
  while (High >= Low) {
    Integer Middle = (Low + High) / 2;
    TVariantRelationship R = DBVarCompareValue(FList[static_cast<std::size_t>(Middle)]->KeyValue, KeyValue);
    if (R == vrNotEqual) RaiseNotComparable();
    if (R == vrLessThan) {
      Low = Middle + 1;
    } else {
      // Search on below an equal pair, so that Low ends at the first of them.
      if (R == vrEqual) Found = true;
      High = Middle - 1;
    }
  }
  Index = Low;
  return Found;
}

// Unassigned marks a key that is not in the list, which keeps it apart from a pair whose display
// value is Null.
Variant TLookupListVx::ValueOfKey(const Variant& AKey) {
  Integer Index = 0;
  if (FindKeyValueIndex(AKey, Index)) return FList[static_cast<std::size_t>(Index)]->DisplayValue;
  return Unassigned();
}

// ---------------------------------------------------------------------------
// Lookup data

TDBLookupDataVx::TDBLookupDataVx(TCollectionItem* AColumn)
    : FAxisBar(AColumn), FOwner(dynamic_cast<IDBLookupDataOwnerVx*>(AColumn)) {
  // The cast also yields null for a null AColumn, so both cases end here. The other methods use
  // FOwner without testing it.
  if (!FOwner) throw EInvalidOperation("Lookup data needs an owner that answers for its grid and field");
  FDataLink = std::make_unique<TDataSourceLinkVx>(this);
  FInternalLookupSource = std::make_unique<TDataSource>(nullptr);
  FInternalLookupSource->SetName("FInternalLookupSource");
  FLookupLink = std::make_unique<TListSourceLinkVx>(this);
  FLookupLink->SetDataSource(FInternalLookupSource.get());
  FLookupListCache = std::make_unique<TLookupListVx>();
  FLookupCache = true;
}

TDBLookupDataVx::~TDBLookupDataVx() {
  // Must come first: with the flag set, the LookupDataSet setter below would raise instead of
  // letting go of the data set.
  FLookupInDataField = false;
  try {
    SetLookupDataSet(nullptr);
  } catch (...) {
  }
  // The setter returns early if FLookupDataSet was already null, as it can be when the definition
  // came from a field, so the event registration is dropped here in any case.
  if (FIntMemTable) {
    FIntMemTable->UnregisterEventReceiver(this);
    FIntMemTable = nullptr;
  }
  // From here on the link events return at once. The lookup link is detached before the data
  // source it points to is destroyed, and the cache goes last.
  FDestroying = true;
  FDataLink.reset();
  FLookupLink->SetDataSource(nullptr);
  FInternalLookupSource.reset();
  FLookupLink.reset();
  FLookupListCache.reset();
}

TPersistent* TDBLookupDataVx::GetOwner() { return FAxisBar; }

TDataSource* TDBLookupDataVx::DataSource() const { return FOwner->GetGridDataSource(); }

TField* TDBLookupDataVx::BoundField() const { return FOwner->GetStoredField(); }

// Reads the source through its getters, so a definition that the source takes from its field
// arrives here as plain property values. The setters raise if this object's own definition
// currently comes from a field.
void TDBLookupDataVx::Assign(TPersistent* Source) {
  if (auto* S = dynamic_cast<TDBLookupDataVx*>(Source)) {
    SetKeyFieldNames(S->KeyFieldNames());
    SetLookupCache(S->LookupCache());
    SetLookupDataSet(S->LookupDataSet());
    SetLookupDisplayFieldName(S->LookupDisplayFieldName());
    SetLookupKeyFieldNames(S->LookupKeyFieldNames());
    return;
  }
  TPersistent::Assign(Source);
}

// -- Definition properties ---------------------------------------------------

String TDBLookupDataVx::KeyFieldNames() const {
  // While the definition comes from a field, the getters answer from that field and the stored
  // members stay untouched, ready for when the field no longer supplies it.
  if (FLookupInDataField) {
    if (TField* F = FOwner->GetField()) return F->KeyFields();
  }
  return FKeyFieldNames;
}

TDataSet* TDBLookupDataVx::LookupDataSet() const {
  if (FLookupInDataField) {
    if (TField* F = FOwner->GetField()) return F->LookupDataSet();
  }
  return FLookupDataSet;
}

String TDBLookupDataVx::LookupDisplayFieldName() const {
  if (FLookupInDataField) {
    if (TField* F = FOwner->GetField()) return F->LookupResultField();
  }
  return FLookupDisplayFieldName;
}

String TDBLookupDataVx::LookupKeyFieldNames() const {
  if (FLookupInDataField) {
    if (TField* F = FOwner->GetField()) return F->LookupKeyFields();
  }
  return FLookupKeyFieldNames;
}

// Guards the setters of the definition: a value set while the field supplies the definition would
// have no visible effect, so it is refused with an error.
void TDBLookupDataVx::CheckLookupInDataField() {
  if (FLookupInDataField) DatabaseError(SPropDefByLookup);
  if (FDataLink && FDataLink->DataSourceFixed()) DatabaseError(SDataSourceFixed);
}

void TDBLookupDataVx::SetKeyFieldNames(const String& Value) {
  CheckLookupInDataField();
  if (Value == FKeyFieldNames) return;
  FKeyFieldNames = Value;
  UpdateDataFields();
}

void TDBLookupDataVx::SetLookupKeyFieldNames(const String& Value) {
  CheckLookupInDataField();
  if (Value == FLookupKeyFieldNames) return;
  FLookupKeyFieldNames = Value;
  UpdateListFields();
}

void TDBLookupDataVx::SetLookupDisplayFieldName(const String& Value) {
  CheckLookupInDataField();
  if (Value == FLookupDisplayFieldName) return;
  FLookupDisplayFieldName = Value;
  UpdateListFields();
}

void TDBLookupDataVx::SetLookupDataSet(TDataSet* Value) {
  CheckLookupInDataField();
  if (Value == FLookupDataSet) return;
  TDataSet* Old = FLookupDataSet;
  // Assigned before the update because UpdateListLinkDataSource reads the new value back through
  // LookupDataSet(). The handler restores the old pointer first for the same reason.
  FLookupDataSet = Value;
  try {
    UpdateListLinkDataSource();
  } catch (...) {
    // A refused set (a circular link, missing fields) leaves the old one.
    FLookupDataSet = Old;
    UpdateListLinkDataSource();
    throw;
  }
  if (Value) {
    // Asks the data set to notify the grid when it is destroyed; Notification is where the
    // reference is then dropped.
    if (TComponent* Grid = FOwner->GetGrid()) Value->FreeNotification(Grid);
  }
}

void TDBLookupDataVx::SetLookupCache(bool Value) {
  if (Value == FLookupCache) return;
  FLookupCache = Value;
  RefreshLookupListCache();
}

void TDBLookupDataVx::UpdateListLinkDataSource() {
  if (!FInternalLookupSource) return;
  SetListDataSet(LookupDataSet());
}

// An active link that moves to another open data set reports no change of
// its active state, so the list side is resolved again here.
void TDBLookupDataVx::SetListDataSet(TDataSet* Value) {
  if (FInternalLookupSource->DataSet() == Value) return;
  FInternalLookupSource->SetDataSet(Value);
  if (FDestroying) return;
  UpdateListFields();
  CheckListLinkIMemTable();
}

void TDBLookupDataVx::Notification(TComponent* AComponent, TOperation Operation) {
  if (Operation != opRemove || !FLookupLink || !AComponent) return;
  if (AComponent != LookupDataSet()) return;
  if (FLookupInDataField) {
    // The field's data set goes: let go of it without touching the field.
    SetListDataSet(nullptr);
    // The object's own property may name the same data set although the field's definition hides
    // it at the moment, so that pointer has to go too.
    if (FLookupDataSet == AComponent) FLookupDataSet = nullptr;
    return;
  }
  SetLookupDataSet(nullptr);
}

// -- Resolving -----------------------------------------------------------------

void TDBLookupDataVx::UpdateDataFields() {
  if (FDataFieldsUpdating) return;
  {
    // Setting the link's data source can fire ActiveChanged, which calls this method again; the
    // flag ends that recursion. It also makes the nested UpdateListFields leave the state updates
    // to the end, where they run once, after the flag's scope has closed.
    TScopedFlag Updating(FDataFieldsUpdating);
    FKeyFields.clear();
    CheckNotCircular();
    TField* F = BoundField();
    // A field under destruction counts as no lookup field, so nothing more is read from it and the
    // object's own properties take over.
    if (!F || F->ComponentState().Contains(csDestroying) || F->FieldKind() != fkLookup) {
      FDataLink->SetDataSource(!FKeyFieldNames.empty() ? DataSource() : nullptr);
      if (TDataSet* DS = FDataLink->DataSet())
        FKeyFields = GetFieldsProperty(DS, FOwner->GetGrid(), FKeyFieldNames);
      SetLookupInDataField(false);
    } else {
      FDataLink->SetDataSource(!F->KeyFields().empty() ? DataSource() : nullptr);
      TDataSet* DS = FDataLink->DataSet();
      if (DS && DS->Active()) FKeyFields = GetFieldsProperty(DS, FOwner->GetGrid(), F->KeyFields());
      SetLookupInDataField(true);
    }
    UpdateListFields();
  }
  UpdateLookupSetupState();
  UpdateLookupActiveState();
}

// Tells whether the internal source still points at the field's lookup data set. Without a field,
// a source that still has a data set counts as changed.
bool TDBLookupDataVx::FieldLookupDataSetChanged() const {
  TField* F = BoundField();
  TDataSet* SourceSet = FInternalLookupSource->DataSet();
  if (!F && !SourceSet) return false;
  if (!F) return true;
  return SourceSet != F->LookupDataSet();
}

void TDBLookupDataVx::SetLookupInDataField(bool Value) {
  // An equal flag is not enough to stop here: the bar may have moved from one lookup field to
  // another with a different data set.
  if (Value == FLookupInDataField && !FieldLookupDataSetChanged()) return;
  if (Value) {
    // The flag is switched before the data set, because SetListDataSet leads to UpdateListFields,
    // which picks the key and display names by this flag.
    FLookupInDataField = true;
    TField* F = BoundField();
    FLookupLink->SetDataSource(FInternalLookupSource.get());
    SetListDataSet(F ? F->LookupDataSet() : nullptr);
  } else {
    FLookupInDataField = false;
    SetListDataSet(FLookupDataSet);
  }
  UpdateListFields();
}

void TDBLookupDataVx::UpdateListFields() {
  TDataSet* PrevSet = FPrevListDataSet;
  TField* PrevDisplay = FPrevDisplayField;
  TFieldsArrVx PrevKeys = FPrevLookupKeyFields;

  // The old pointers are dropped before anything below can raise, so a circular link or an unknown
  // field name leaves the list side unresolved and not half old, half new.
  FLookupDisplayField = nullptr;
  FLookupKeyFields.clear();
  FLookupLink->SetDataSource(FInternalLookupSource.get());
  bool ListActive = false;
  String KeyNames = LookupKeyFieldNames();
  if (FLookupLink->Active() && !KeyNames.empty()) {
    CheckNotCircular();
    TDataSet* ListSet = FLookupLink->DataSet();
    FLookupKeyFields = GetFieldsProperty(ListSet, FOwner->GetGrid(), KeyNames);
    String DisplayName;
    TField* F = BoundField();
    if (FLookupInDataField && F)
      DisplayName = F->LookupResultField();
    else
      DisplayName = FLookupDisplayFieldName;
    if (!DisplayName.empty()) FLookupDisplayField = GetFieldsProperty(ListSet, FOwner->GetGrid(), DisplayName).front();
    ListActive = !FLookupKeyFields.empty() && FLookupDisplayField;
  }

  // Remembered so that the next call can tell a real change of data set or fields from a mere
  // repeat. Outside UpdateDataFields, a repeat with the same result does not read the whole lookup
  // data set again.
  FPrevListDataSet = FLookupLink->DataSet();
  FPrevDisplayField = FLookupDisplayField;
  FPrevLookupKeyFields = FLookupKeyFields;
  bool DefinitionChanged = PrevSet != FPrevListDataSet || PrevDisplay != FLookupDisplayField || PrevKeys != FLookupKeyFields;

  if (ListActive != FLookupListActive || (!FDataFieldsUpdating && DefinitionChanged)) {
    FLookupListActive = ListActive;
    RefreshLookupListCache();
  }
  if (!FDataFieldsUpdating) {
    UpdateLookupSetupState();
    UpdateLookupActiveState();
  }
}

// Active needs resolved fields on both sides and both links open, whereas the set-up state below
// needs just the names and a data set, open or not.
bool TDBLookupDataVx::ComputeLookupActive() const {
  return !FKeyFields.empty() && !FLookupKeyFields.empty() && FLookupDisplayField && FDataLink->Active() &&
         FLookupLink->Active();
}

void TDBLookupDataVx::UpdateLookupActiveState() {
  bool Active = ComputeLookupActive();
  // While the lookup is active the owner is told on each call, since the fields behind it may have
  // changed although the flag stays true. An inactive lookup is reported just when the flag
  // changes.
  if (Active || Active != FLookupActive) {
    FLookupActive = Active;
    FOwner->LookupStateChanged();
  }
}

void TDBLookupDataVx::UpdateLookupSetupState() {
  FLookupActive = ComputeLookupActive();
  bool SetUp = !KeyFieldNames().empty() && !LookupKeyFieldNames().empty() && !LookupDisplayFieldName().empty() &&
               LookupDataSet() != nullptr;
  if (SetUp || SetUp != FLookupIsSetUp) {
    FLookupIsSetUp = SetUp;
    FOwner->LookupStateChanged();
  }
}

// A lookup data set that depends on the grid's own data source would be moved by the grid while it
// serves the grid's lookups, so such a link raises an error.
void TDBLookupDataVx::CheckNotCircular() {
  if (!FLookupLink->Active()) return;
  TDataSet* ListSet = FLookupLink->DataSet();
  TDataSource* GridSource = DataSource();
  if (ListSet && GridSource && ListSet->IsLinkedTo(GridSource)) DatabaseError(SCircularDataLink, FOwner->GetGrid());
}

void TDBLookupDataVx::CheckListLinkIMemTable() {
  IMemTableVx* Old = FIntMemTable;
  IMemTableVx* New = nullptr;
  TDataSet* ListSet = FLookupLink->Active() ? FLookupLink->DataSet() : nullptr;
  if (ListSet && !ListSet->ComponentState().Contains(csDestroying)) New = Supports<IMemTableVx>(ListSet);
  if (New == Old) return;
  // The new table is registered before the old one is released, and the cache is refilled because
  // it was read from the former source.
  FIntMemTable = New;
  if (New) New->RegisterEventReceiver(this);
  if (Old) Old->UnregisterEventReceiver(this);
  RefreshLookupListCache();
}

void TDBLookupDataVx::MTViewDataEvent(Integer, TMTViewEventTypeVx, Integer) { UpdateLookupState(); }

// A change of the lookup data's records makes the cache stale: fill it again
// (the empty-cache rule holds outside browse state), then tell descendants.
void TDBLookupDataVx::ListDataSetChanged() {
  // Filling the cache moves through the same data set, and the change events this causes would
  // otherwise start another refill.
  if (FCacheRefreshing) return;
  if (FLookupCache && FLookupListActive) RefreshLookupListCache();
  ListLinkDataChanged();
}

// -- Values ----------------------------------------------------------------------

Variant TDBLookupDataVx::GetLookupValue() {
  Variant Result = Null();
  if (!FDataLink->Active() || !FLookupListActive) return Result;
  Variant KeyValue;
  DataSetGetFieldValues(FDataLink->DataSet(), FKeyFields, KeyValue);
  if (FLookupCache) return FLookupListCache->ValueOfKey(KeyValue);
  TDataSet* ListSet = LookupDataSet();
  if (ListSet && ListSet->Active()) Result = ListSet->Lookup(LookupKeyFieldNames(), KeyValue, LookupDisplayFieldName());
  return Result;
}

// Reads the lookup value for another row without moving the grid's current record: the memory
// table presents RowNum to its fields between Enter and Leave, and the guard leaves that mode even
// if the read raises. A data set without this interface gives Unassigned.
Variant TDBLookupDataVx::GetMTLookupValue(Integer RowNum) {
  TDataSource* Source = DataSource();
  TDataSet* GridSet = Source ? Source->DataSet() : nullptr;
  IMemTableVx* MT = GridSet ? Supports<IMemTableVx>(GridSet) : nullptr;
  if (!MT) return Unassigned();
  MT->InstantReadEnter(RowNum);
  Variant Result;
  {
    TScopeGuard Leave([&] { MT->InstantReadLeave(); });
    Result = GetLookupValue();
  }
  return Result;
}

// True just when all key fields are null. With keys Null and 5 the answer is false, as it is for
// an inactive lookup.
bool TDBLookupDataVx::KeyFieldsIsNull() const {
  if (!FLookupActive) return false;
  for (TField* F : FKeyFields)
    if (!F->IsNull()) return false;
  return true;
}

void TDBLookupDataVx::RefreshLookupListCache() {
  // Emptied before the test below, so leaving early also discards the old values. With the cache
  // switched on, lookups then answer Unassigned until a later refill.
  FLookupListCache->Clear();
  TDataSet* ListSet = LookupDataSet();
  if (!FLookupListActive || !FLookupCache || !ListSet || ListSet->State() != dsBrowse) return;
  bool WasActive = ListSet->Active();
  FCacheRefreshing = true;
  ListSet->DisableControls();
  try {
    TBookmark Mark = ListSet->GetBookmark();
    // Runs at the end of the try block, so the cursor is back on its record before the controls
    // are enabled again. The bookmark is tested first because the record may be gone.
    TScopeGuard OnExit([&] {
      if (DataSetBookmarkValid(ListSet, Mark)) ListSet->GotoBookmark(Mark);
    });
    ListSet->First();
    while (!ListSet->Eof()) {
      Variant Key;
      DataSetGetFieldValues(ListSet, FLookupKeyFields, Key);
      FLookupListCache->Add(Key, FLookupDisplayField->Value());
      ListSet->Next();
    }
  } catch (...) {
    ListSet->EnableControls();
    FCacheRefreshing = false;
    FLookupListCache->Clear();
    throw;
  }
  // Enabling the controls can send the held-back change event, so FCacheRefreshing is cleared
  // after it; in the other order that event would start a new refill.
  ListSet->EnableControls();
  FCacheRefreshing = false;
  // Searches rely on this order. Among records with equal keys, the one that comes first in the
  // lookup data set supplies the display value.
  FLookupListCache->SortData();
  if (ListSet->Active() != WasActive) ListSet->SetActive(WasActive);
}

}  // namespace vx
