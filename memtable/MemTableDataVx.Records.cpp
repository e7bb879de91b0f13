// Memory records, the records list with its change log, and the listeners.

#include <algorithm>
#include <bit>
#include <functional>

#include "memtable/MemTableDataVx.h"
#include "platform/db/DBConsts.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/ScopeGuard.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

// Rows live as records whose values sit in the same allocation as the record, while old values,
// the pre-edit copy and update state go to a side block made on demand. The list owns its records
// through FRecList, parks removed ones in FDeletedList, and logs pending changes in FDeltaList as
// plain pointers. With cached updates on, a change is logged until it is merged or cancelled; with
// them off, it is replayed in a shadow table and applied at once. Changes are announced through
// Notify, to the indexes first and then to the table data. Notificators attach to a data source
// and turn its events into handler calls and methods.
VX_IMPLEMENT_CLASS(TMemoryRecordVx)
VX_IMPLEMENT_CLASS(TRecordsListVx)
VX_IMPLEMENT_CLASS(TRecordsListNotificatorVx)

namespace {

constexpr const char* SOldValuesNotAccessible = "TMemoryRecordVx.GetDataValues: Old values is not accessible.";
constexpr const char* SEditValuesNotAccessible = "TMemoryRecordVx.GetDataValues: Edit values is not accessible.";
constexpr const char* SNewRecordByOwner =
    "TMemoryRecordVx: a new record is posted or cancelled through its owning pointer";

[[noreturn]] void ListIndexError(Integer Index) { throw EListError(SListIndexError, {Index}); }

}  // namespace

// ---------------------------------------------------------------------------
// TMemoryRecordVx

TMemoryRecordVx::TMemoryRecordVx(TRecordsListVx* ARecordsList, UInt64 AHashCode, Integer ASlots)
    : FRecordsList(ARecordsList), FHashCode(AHashCode), FSlots(ASlots) {
  // Make allocates raw memory behind the object for the slots, so each Variant has to be
  // constructed in place, here as Null, before anything assigns to it. The destructor ends their
  // lives one by one for the same reason.
  Variant* V = Slots();
  for (Integer I = 0; I < ASlots; ++I) new (&V[I]) Variant(Null());
}

TMemoryRecordVx::~TMemoryRecordVx() {
  Variant* V = Slots();
  for (Integer I = FSlots; I-- > 0;) V[I].~Variant();
}

// One allocation holds the record and its values, so a record of 5 fields takes the size of the
// record plus 5 Variants. The slot count can never grow afterwards; AssignValues handles arrays of
// another length.
TMemoryRecordVx* TMemoryRecordVx::Make(TRecordsListVx* ARecordsList, UInt64 AHashCode, Integer Slots) {
  if (Slots < 0) Slots = 0;
  void* Mem = ::operator new(sizeof(TMemoryRecordVx) + sizeof(Variant) * static_cast<std::size_t>(Slots));
  return ::new (Mem) TMemoryRecordVx(ARecordsList, AHashCode, Slots);
}

const TRecDataValues& TMemoryRecordVx::NoValues() {
  static const TRecDataValues None;
  return None;
}

TMemoryRecordVx::TExtrasVx& TMemoryRecordVx::Extras() {
  if (!FExtras) FExtras = std::make_unique<TExtrasVx>();
  return *FExtras;
}

// The block goes only when each part of it is back at its default: no values kept apart, no old
// data, no pre-edit copy, no error and an update index of -1. A reference obtained from Extras
// must not be used after this call.
void TMemoryRecordVx::DropUnusedExtras() noexcept {
  const TExtrasVx* X = FExtras.get();
  if (X && !FApart && X->OldData.IsEmpty() && X->TmpOldRecValue.IsEmpty() && !X->UpdateError &&
      X->UpdateIndex == -1)
    FExtras.reset();
}

void TMemoryRecordVx::SetUpdateError(std::unique_ptr<TUpdateErrorVx> Value) {
  // Clearing what was never set must not create the block just to drop it again.
  if (!Value && !FExtras) return;
  Extras().UpdateError = std::move(Value);
  DropUnusedExtras();
}

void TMemoryRecordVx::SetUpdateIndex(Integer Value) {
  // The value -1 means that the record has no slot in the change log, which is also what a record
  // without the block stands for.
  if (Value == -1 && !FExtras) return;
  Extras().UpdateIndex = Value;
  DropUnusedExtras();
}

TRecDataValues TMemoryRecordVx::CopyValues() const {
  const Integer N = ValueCount();
  TRecDataValues R(N);
  const Variant* V = Values();
  for (Integer I = 0; I < N; ++I) R[I] = V[I];
  return R;
}

// Values go into the inline slots when the count fits. An array of another length, such as 4
// values for a record made with 3 slots, is kept whole in the side block, and FApart tells that
// the values are there. The old contents are replaced without any event; callers send those
// themselves.
void TMemoryRecordVx::AssignValues(TRecDataValues Source) {
  if (Source.Length() != FSlots) {
    Extras().Apart = std::move(Source);
    FApart = true;
    FRecordsList->ValuesWritten(this);
    return;
  }
  Variant* V = Slots();
  // An array that others hold too is copied, so they keep their values; one held here alone gives
  // its values up by move.
  if (Source.Shared())
    for (Integer I = 0; I < FSlots; ++I) V[I] = Source[I];
  else
    for (Integer I = 0; I < FSlots; ++I) V[I] = std::move(Source[I]);
  // The inline slots are current again. The flag is cleared before DropUnusedExtras, which keeps
  // the block as long as it is set.
  if (FApart) {
    FApart = false;
    FExtras->Apart.Clear();
    DropUnusedExtras();
  }
  FRecordsList->ValuesWritten(this);
}

// Only a record in browse state starts an edit, so a second call does not overwrite the pre-edit
// copy with half-edited values. That copy is what Cancel puts back and what dvvCurValueVx reads
// during the edit.
void TMemoryRecordVx::Edit() {
  if (FEditState != resBrowseVx) return;
  FEditState = resEditVx;
  FEditChanged = false;
  Extras().TmpOldRecValue = CopyValues();
}

// No pre-edit copy is taken and Post later sends only the changed event, with no logging and no
// apply. Cancel therefore cannot bring earlier values back from this state.
void TMemoryRecordVx::EditForRefresh() {
  if (FEditState == resEditVx || FEditState == resInsertVx)
    throw Exception("procedure TMemoryRecordVx.EditForRefresh: The MemoryRecord is in resEditVx state.");
  FEditState = resEditForRefresh;
  FEditChanged = false;
}

void TMemoryRecordVx::Post() {
  switch (FEditState) {
    case resBrowseVx: DatabaseError(SNotEditing);
    // A new record needs its owning pointer handed to the list, which this method does not have;
    // the static overload does that.
    case resInsertVx: throw Exception(SNewRecordByOwner);
    case resEditVx: {
      // Listeners may refuse by throwing. Nothing has changed at this point, so the record stays
      // in edit state with its pre-edit copy, ready to be corrected or cancelled.
      FRecordsList->Notify(this, FIndex, rlnRecChangingVx);
      if (FRecordsList->CachedUpdates()) {
        if (FUpdateStatus == usUnmodified) FUpdateStatus = usModified;
        // A record that already has a slot in the log keeps it, so several edits make one logged
        // change.
        if (UpdateIndex() == -1) FRecordsList->LogRecord(this);
        TExtrasVx& X = Extras();
        // Only the first modification fills the old values, so they stay the original ones: 5
        // edited to 6 and then to 7 keeps 5. An inserted record stays usInserted and gets no old
        // values.
        if (FUpdateStatus == usModified && X.OldData.IsEmpty()) X.OldData = X.TmpOldRecValue;
      } else {
        // The apply reads the pre-edit copy as the oldest values, so it has to run before that
        // copy is cleared below. If it throws, the record is still being edited.
        FRecordsList->ApplyUpdateFor(this, usModified);
      }
      if (FExtras) FExtras->TmpOldRecValue.Clear();
      DropUnusedExtras();
      FEditState = resBrowseVx;
      FRecordsList->ValuesWritten(this);
      FRecordsList->Notify(this, FIndex, rlnRecChangedVx);
      break;
    }
    case resEditForRefresh:
      FEditState = resBrowseVx;
      FRecordsList->Notify(this, FIndex, rlnRecChangedVx);
      break;
  }
}

// A new record goes to the list, which takes the pointer only when it stores the record; after a
// refusal the caller still owns it. A record that is not new is posted in place, and its present
// index is returned.
Integer TMemoryRecordVx::Post(std::unique_ptr<TMemoryRecordVx>&& Rec) {
  if (!Rec) throw Exception(SNewRecordByOwner);
  if (Rec->FEditState == resInsertVx) return Rec->FRecordsList->AddRecord(std::move(Rec));
  Rec->Post();
  return Rec->FIndex;
}

void TMemoryRecordVx::Cancel() {
  switch (FEditState) {
    case resBrowseVx: DatabaseError(SNotEditing);
    case resInsertVx: throw Exception(SNewRecordByOwner);
    case resEditVx: {
      // The copy taken by Edit is moved back into the values. No event is needed, because the
      // indexes learn of an edit only when it is posted.
      TRecDataValues Before = std::move(Extras().TmpOldRecValue);
      AssignValues(std::move(Before));
      DropUnusedExtras();
      FEditState = resBrowseVx;
      break;
    }
    case resEditForRefresh:
      // No pre-edit copy exists here: the record keeps its values.
      FEditState = resBrowseVx;
      break;
  }
}

// A new record that never joined the list is freed and the caller's pointer becomes null. Any
// other record is cancelled in place and stays with the caller; a null pointer is ignored.
void TMemoryRecordVx::Cancel(std::unique_ptr<TMemoryRecordVx>&& Rec) {
  if (!Rec) return;
  if (Rec->FEditState == resInsertVx && !Rec->Attached()) {
    Rec.reset();
    return;
  }
  Rec->Cancel();
}

// Makes the pending change final and forgets its old values, error and log slot. A record marked
// deleted leaves the list here but moves to FDeletedList instead of being freed, which is why its
// members can still be used below. Without FreeDeleted its slot is left empty, so that a merge of
// many records can pack the list once at the end.
void TMemoryRecordVx::InernalMergeChanges(bool FreeDeleted) {
  if (FUpdateStatus == usUnmodified) return;
  if (FUpdateStatus == usDeleted) {
    if (FreeDeleted)
      FRecordsList->PersistRemoveRecord(FIndex);
    else
      FRecordsList->DeleteRecordNilPos(FIndex);
  }
  if (FExtras) {
    FExtras->OldData.Clear();
    FExtras->UpdateError.reset();
  }
  FUpdateStatus = usUnmodified;
  FRecordsList->ValuesWritten(this);
  FRecordsList->ClearDeltaSlot(this);
  DropUnusedExtras();
}

void TMemoryRecordVx::SetUpdateStatus(TUpdateStatus Value) {
  FUpdateStatus = Value;
  FRecordsList->ValuesWritten(this);
}

// A modified record gets its old values back, while one marked deleted still has its values and
// needs only the status reset. The changing and changed pair lets the indexes move or restore the
// entry. An inserted record has no earlier state; the list's own RevertRecord removes it.
void TMemoryRecordVx::RevertRecord() {
  if (FUpdateStatus == usModified) {
    FRecordsList->Notify(this, FIndex, rlnRecChangingVx);
    TRecDataValues Old = std::move(Extras().OldData);
    AssignValues(std::move(Old));
    FUpdateStatus = usUnmodified;
    FRecordsList->ValuesWritten(this);
    FRecordsList->Notify(this, FIndex, rlnRecChangedVx);
  } else if (FUpdateStatus == usDeleted) {
    FRecordsList->Notify(this, FIndex, rlnRecChangingVx);
    FUpdateStatus = usUnmodified;
    FRecordsList->ValuesWritten(this);
    FRecordsList->Notify(this, FIndex, rlnRecChangedVx);
  }
  if (FExtras) FExtras->UpdateError.reset();
  DropUnusedExtras();
}

// A pending modification is not overwritten: fresh values replace only the old ones. With old
// value 5, present value 7 and source value 6, the record ends with old value 6 and still holds 7.
// A record in another state takes the source's values directly.
void TMemoryRecordVx::RefreshRecord(const TMemoryRecordVx* Source) {
  if (FUpdateStatus == usModified)
    Extras().OldData = Source->CopyValues();
  else
    AssignValues(Source->CopyValues());
}

void TMemoryRecordVx::SetIndex(Integer Value) {
  if (Attached() && Value != FIndex) FRecordsList->Move(FIndex, Value);
}

// Returns the whole value array of the asked version; the field index is only checked, against
// both the record and the structure. Take a field first 5, posted as 6 under cached updates and
// now being edited to 7: dvvOldValueVx, dvvOldestValue and dvvRefreshValue give 5, dvvCurValueVx
// gives 6, and dvvValueVx and dvvEditValueVx give 7.
Variant* TMemoryRecordVx::ValuesFor(Integer FieldIndex, TDataValueVersionVx Version) const {
  if (FieldIndex < 0 || FieldIndex >= ValueCount() || FieldIndex >= DataStruct()->Count()) ListIndexError(FieldIndex);
  // Without the side block there is neither an old nor a pre-edit copy, so the versions that
  // require one throw and the others fall back to the present values.
  if (Version == dvvValueVx || !FExtras) {
    if (Version == dvvEditValueVx) throw Exception(SEditValuesNotAccessible);
    if (Version == dvvOldValueVx) throw Exception(SOldValuesNotAccessible);
    return Values();
  }
  const TRecDataValues& Old = FExtras->OldData;
  const TRecDataValues& Tmp = FExtras->TmpOldRecValue;
  switch (Version) {
    case dvvEditValueVx:
      if (Tmp.IsEmpty()) throw Exception(SEditValuesNotAccessible);
      return Values();
    case dvvOldValueVx:
      if (Old.IsEmpty()) throw Exception(SOldValuesNotAccessible);
      return Old.Begin();
    case dvvCurValueVx: return Tmp.IsEmpty() ? Values() : Tmp.Begin();
    case dvvOldestValue:
      if (!Old.IsEmpty()) return Old.Begin();
      return Tmp.IsEmpty() ? Values() : Tmp.Begin();
    case dvvRefreshValue: return Old.IsEmpty() ? Values() : Old.Begin();
    case dvvValueVx: break;
  }
  return Values();
}

Variant TMemoryRecordVx::GetDataValue(Integer FieldIndex, TDataValueVersionVx Version) const {
  return ValuesFor(FieldIndex, Version)[FieldIndex];
}

namespace {
// Columns of short texts, whose values repeat often enough to be shared.
bool SharesTexts(const TMTDataFieldVx* F) {
  switch (F->DataType()) {
    case ftString: case ftFixedChar: case ftWideString: case ftFixedWideChar: case ftGuid: return true;
    default: return false;
  }
}
}  // namespace

// The value is cast to the field's own type before it is stored, and texts of short-text columns
// go through the list's store of shared texts. No event is sent, so the indexes follow only once
// the edit is posted.
void TMemoryRecordVx::SetDataValue(Integer FieldIndex, TDataValueVersionVx Version, const Variant& Value) {
  Variant* Values = ValuesFor(FieldIndex, Version);
  const TMTDataFieldVx* F = DataStruct()->DataFields(FieldIndex);
  if (VarIsStr(Value) && SharesTexts(F))
    FRecordsList->StoreText(FieldIndex, Values[FieldIndex], Value, F->VarDataType());
  else
    memtabledata::DataVarCast(Values[FieldIndex], Value, F->VarDataType());
  // Writing into an old or pre-edit copy leaves the present values alone, so only a write to those
  // is reported.
  if (Values == this->Values()) FRecordsList->ValuesWritten(this);
}

// A list such as A;B gives a variant array counted from 0, one element for each field, while a
// single name gives the plain value. Index keys are made this way, so a key's shape depends on the
// field list. An unknown single name raises a database error.
Variant TMemoryRecordVx::GetDataValues(const String& FieldNames, TDataValueVersionVx Version) const {
  if (Version == dvvOldValueVx && OldData().IsEmpty()) throw Exception(SOldValuesNotAccessible);
  if (FieldNames.find(';') != String::npos) {
    std::vector<TMTDataFieldVx*> Fields;
    DataStruct()->GetFieldList(&Fields, FieldNames);
    Variant R = VarArrayCreate({0, static_cast<Integer>(Fields.size()) - 1}, varVariant);
    for (std::size_t I = 0; I < Fields.size(); ++I)
      R.SetElement({static_cast<Integer>(I)}, GetDataValue(Fields[I]->Index(), Version));
    return R;
  }
  const Integer I = DataStruct()->FieldIndex(FieldNames);
  if (I < 0) DatabaseErrorFmt(SFieldNotFound, {FieldNames});
  return GetDataValue(I, Version);
}

void TMemoryRecordVx::SetDataValues(const String& FieldNames, TDataValueVersionVx Version, const Variant& Value) {
  if (FieldNames.find(';') != String::npos) {
    std::vector<TMTDataFieldVx*> Fields;
    DataStruct()->GetFieldList(&Fields, FieldNames);
    // Elements are counted from the array's own low bound, so an array starting at 1 works as well
    // as one starting at 0. It needs at least one element for each field named.
    const Integer Low = VarArrayLowBound(Value, 1);
    for (std::size_t I = 0; I < Fields.size(); ++I)
      SetDataValue(Fields[I]->Index(), Version, Value.GetElement({Low + static_cast<Integer>(I)}));
    return;
  }
  SetDataValue(DataStruct()->FieldIndex(FieldNames), Version, Value);
}

Variant TMemoryRecordVx::GetDataIndexValues(const TIntArray& FieldIndexes, TDataValueVersionVx Version) const {
  Variant R = Variant(String());
  for (Integer I : FieldIndexes) R = GetDataValue(I, Version);
  return R;
}

void TMemoryRecordVx::SetDataIndexValues(const TIntArray& FieldIndexes, TDataValueVersionVx Version,
                                         const Variant& Value) {
  // No fields means nothing to store, one field takes the value as it is, and several expect an
  // array with an element for each of them.
  if (FieldIndexes.empty()) return;
  if (FieldIndexes.size() == 1) {
    SetDataValue(FieldIndexes[0], Version, Value);
    return;
  }
  const Integer Low = VarArrayLowBound(Value, 1);
  for (std::size_t I = 0; I < FieldIndexes.size(); ++I)
    SetDataValue(FieldIndexes[I], Version, Value.GetElement({Low + static_cast<Integer>(I)}));
}

// Values are read in field order between list marks, exactly as WriteData puts them out, so the
// two must change together. They go straight into the record without events, which suits a record
// that has not joined the list yet.
void TMemoryRecordVx::ReadData(TReader* Reader) {
  Reader->ReadListBegin();
  TMTDataStructVx* S = DataStruct();
  Variant* V = Values();
  for (Integer I = 0; I < ValueCount(); ++I) S->DataFields(I)->ReadDataFromReader(V[I], Reader);
  Reader->ReadListEnd();
  FRecordsList->ValuesWritten(this);
}

void TMemoryRecordVx::WriteData(TWriter* Writer) {
  Writer->WriteListBegin();
  TMTDataStructVx* S = DataStruct();
  Variant* V = Values();
  for (Integer I = 0; I < ValueCount(); ++I) S->DataFields(I)->WriteDataToWriter(V[I], Writer);
  Writer->WriteListEnd();
}

// ---------------------------------------------------------------------------
// TRecordsListVx

TRecordsListVx::TRecordsListVx(TComponent* AOwner) : TComponent(nullptr) {
  // The owner has to be the table data, since structure, applies and events go through it. It is
  // not passed to the base class; otherwise the exception names the class that was given, or nil.
  FMemTableData = dynamic_cast<TMemTableDataVx*>(AOwner);
  if (!FMemTableData) throw Exception(AOwner ? AOwner->ClassName() : String("nil"));
  FIndexes = std::make_unique<TMTIndexesVx>(this);
}

// Records still in the log lose their update index first, while they are certainly alive. The
// indexes are released last, because Clear empties them and sends them a final event.
TRecordsListVx::~TRecordsListVx() {
  for (TMemoryRecordVx* R : FDeltaList)
    if (R) R->SetUpdateIndex(-1);
  FDeltaList.clear();
  Clear();
  FreeDeletedRecords();
  FIndexes.reset();
}

TMTDataStructVx* TRecordsListVx::DataStruct() const { return FMemTableData->GetDataStruct(); }

Integer TRecordsListVx::RecValCount() const { return DataStruct()->Count(); }

void TRecordsListVx::CheckIndex(Integer Index) const {
  if (Index < 0 || Index >= Count()) ListIndexError(Index);
}

// The result can be null: DeleteRecordNilPos leaves an empty slot until the list is packed. An
// index out of range throws.
TMemoryRecordVx* TRecordsListVx::Rec(Integer Index) const {
  CheckIndex(Index);
  return FRecList[static_cast<std::size_t>(Index)].get();
}

Variant TRecordsListVx::GetValue(Integer Index, Integer FieldIndex) const {
  return Rec(Index)->GetDataValue(FieldIndex, dvvValueVx);
}

void TRecordsListVx::SetValue(Integer Index, Integer FieldIndex, const Variant& Value) {
  TMemoryRecordVx* R = Rec(Index);
  if (FieldIndex < 0 || FieldIndex >= R->ValueCount()) ListIndexError(FieldIndex);
  // Sent before the write, because the indexes take the old key from the present values now and
  // use it after the write to find the entry.
  Notify(R, Index, rlnRecChangingVx);
  R->Values()[FieldIndex] = Value;
  ValuesWritten(R);
  Notify(R, Index, rlnRecChangedVx);
}

std::unique_ptr<TMemoryRecordVx> TRecordsListVx::NewRecord() {
  const Integer Slots = RecValCount();
  return std::unique_ptr<TMemoryRecordVx>(TMemoryRecordVx::Make(this, NewHashCode(), Slots));
}

// Common path of adding, inserting and fetching. Append puts the record at the end and ignores
// Index; otherwise Index may be anything from 0 to Count. Checks, listeners and the immediate
// apply all come before the record is stored, so an exception from them leaves the list unchanged
// and the record with the caller.
Integer TRecordsListVx::AddInsertRecord(std::unique_ptr<TMemoryRecordVx>&& Rec, Integer Index, bool Append,
                                        bool Fetch) {
  if (!Rec || Rec->FRecordsList != this) throw Exception("Record.RecordsList is not the same.");
  if (Rec->Attached()) throw Exception("The record is already attached to RecordsList.");
  const Integer Pos = Append ? Count() : Index;
  if (Pos < 0 || Pos > Count()) ListIndexError(Pos);
  TMemoryRecordVx* R = Rec.get();
  Notify(R, Pos, rlnRecAddingVx);
  // Fetched records bring their own values, so they get no automatic number and are not applied
  // back to their source.
  if (!Fetch) SetAutoIncValue(R);
  if (!FCachedUpdates && !Fetch && FMemTableData->CheckApplyUpdatesConsumers()) ApplyUpdateFor(R, usInserted);
  // From here the list owns the record and Rec is null, so the rest works through R.
  FRecList.insert(FRecList.begin() + Pos, std::move(Rec));
  ReIndexRecs(Pos, -1);
  if (FCachedUpdates) {
    // An inserted record is logged once, and the log keeps its place through the update index.
    // Without cached updates the insert has already been applied or was fetched, so the record
    // counts as unmodified.
    R->FUpdateStatus = usInserted;
    if (R->UpdateIndex() == -1) LogRecord(R);
  } else {
    R->FUpdateStatus = usUnmodified;
  }
  R->FEditState = resBrowseVx;
  ValuesWritten(R);
  Notify(R, Pos, rlnRecAddedVx);
  return Pos;
}

Integer TRecordsListVx::AddRecord(std::unique_ptr<TMemoryRecordVx>&& Rec) {
  return AddInsertRecord(std::move(Rec), -1, true, false);
}

void TRecordsListVx::InsertRecord(Integer Index, std::unique_ptr<TMemoryRecordVx>&& Rec) {
  AddInsertRecord(std::move(Rec), Index, false, false);
}

// Cached updates are switched off for the call so that the record enters unmodified and unlogged.
// The guard puts the setting back also when adding throws.
Integer TRecordsListVx::FetchRecord(std::unique_ptr<TMemoryRecordVx>&& Rec) {
  TScopeGuard Restore([this, Old = FCachedUpdates] { FCachedUpdates = Old; });
  FCachedUpdates = false;
  return AddInsertRecord(std::move(Rec), -1, true, true);
}

// Keeps the rule that the slot at a record's update index points at that record. Logging a record
// twice would leave its first slot unreachable through the index, so callers first make sure that
// it has none.
void TRecordsListVx::LogRecord(TMemoryRecordVx* Rec) {
  FDeltaList.push_back(Rec);
  Rec->SetUpdateIndex(static_cast<Integer>(FDeltaList.size()) - 1);
}

// The slot is emptied rather than erased, because erasing it would make the update indexes of all
// later records wrong. It is compared with the record first, in case the index no longer belongs
// to this log.
void TRecordsListVx::ClearDeltaSlot(TMemoryRecordVx* Rec) {
  const Integer U = Rec->UpdateIndex();
  if (U >= 0 && U < static_cast<Integer>(FDeltaList.size()) && FDeltaList[static_cast<std::size_t>(U)] == Rec)
    FDeltaList[static_cast<std::size_t>(U)] = nullptr;
  Rec->SetUpdateIndex(-1);
}

void TRecordsListVx::FreeRecord(std::unique_ptr<TMemoryRecordVx> Rec) const {
  if (!Rec) return;
  // A record leaves the change log before it is freed, so no slot points at it.
  const_cast<TRecordsListVx*>(this)->ClearDeltaSlot(Rec.get());
  if (Rec->Attached()) CheckForDestroyRecord(Rec.get());
}

// Under cached updates a record that was inserted and never merged simply disappears along with
// its log slot. Any other stays in its place, marked usDeleted and logged, so positions do not
// move and the deletion can still be reverted. Without cached updates the record is applied as
// deleted and removed at once.
void TRecordsListVx::DeleteRecord(Integer Index) {
  TMemoryRecordVx* R = Rec(Index);
  if (FCachedUpdates) {
    if (R->FUpdateStatus == usDeleted) throw Exception("Can't MarkDel the Deleted record");
    if (R->FUpdateStatus != usInserted) {
      R->MergeChanges();
      R->FUpdateStatus = usDeleted;
      ValuesWritten(R);
      LogRecord(R);
      Notify(R, Index, rlnRecMarkedForDelVx);
      return;
    }
    ClearDeltaSlot(R);
  }
  PersistDeleteRecord(Index);
}

void TRecordsListVx::DeleteRecords(const std::vector<TRecordsRangeVx>& Ranges) {
  if (FCachedUpdates) throw Exception("Delete a range of record in CachedUpdates mode is not supported");
  PersistDeleteRecords(Ranges);
}

void TRecordsListVx::PersistDeleteRecord(Integer Index) {
  TMemoryRecordVx* R = Rec(Index);
  Notify(R, Index, rlnRecDeletingVx);
  // Applied while the record is still in the list, so a failed apply leaves it there.
  if (!FCachedUpdates) ApplyUpdateFor(R, usDeleted);
  // Held until after the deleted event, since the indexes read the record's key from it to find
  // the entry.
  std::unique_ptr<TMemoryRecordVx> Owned = std::move(FRecList[static_cast<std::size_t>(Index)]);
  FRecList.erase(FRecList.begin() + Index);
  ReIndexRecs(Index, -1);
  Notify(R, Index, rlnRecDeletedVx);
  FreeRecord(std::move(Owned));
}

void TRecordsListVx::PersistDeleteRecords(const std::vector<TRecordsRangeVx>& Ranges) {
  // All ranges are checked before anything is deleted, so one bad bound leaves the list as it was.
  for (const TRecordsRangeVx& Range : Ranges) {
    CheckIndex(Range.LowIndex);
    CheckIndex(Range.HighIndex);
  }
  for (const TRecordsRangeVx& Range : Ranges) RowsMoved(Range.LowIndex);
  const auto Pack = [this] {
    std::erase_if(FRecList, [](const std::unique_ptr<TMemoryRecordVx>& P) { return !P; });
    ReIndexRecs(0, -1);
  };
  try {
    for (const TRecordsRangeVx& Range : Ranges)
      for (Integer I = Range.LowIndex; I <= Range.HighIndex; ++I) {
        auto& Slot = FRecList[static_cast<std::size_t>(I)];
        // Ranges may overlap: with 1 to 3 and 2 to 4, slots 2 and 3 are already empty in the
        // second range and are passed over. Emptying slots instead of erasing them keeps the
        // positions of later ranges right.
        if (!Slot) continue;
        // The apply runs before the slot is emptied, so a record whose apply fails stays in the
        // list.
        if (!FCachedUpdates) ApplyUpdateFor(Slot.get(), usDeleted);
        FreeRecord(std::move(Slot));
      }
  } catch (...) {
    // The list is packed and announced also when an apply fails half way;
    // the apply's error is the one reported.
    Pack();
    try {
      Notify(nullptr, -1, rlnListChangedVx);
    } catch (...) {
    }
    throw;
  }
  Pack();
  Notify(nullptr, -1, rlnListChangedVx);
}

// Takes the record out of the list without applying anything and keeps it alive in FDeletedList.
// FreeDeletedRecords frees it later, so a method of the record may call this on itself.
void TRecordsListVx::PersistRemoveRecord(Integer Index) {
  TMemoryRecordVx* R = Rec(Index);
  Notify(R, Index, rlnRecDeletingVx);
  FDeletedList.push_back(std::move(FRecList[static_cast<std::size_t>(Index)]));
  FRecList.erase(FRecList.begin() + Index);
  ReIndexRecs(Index, -1);
  Notify(R, Index, rlnRecDeletedVx);
}

// Like PersistRemoveRecord, but the slot stays behind as null and the other records keep their
// positions. PackRecList has to close the gaps afterwards.
void TRecordsListVx::DeleteRecordNilPos(Integer Index) {
  TMemoryRecordVx* R = Rec(Index);
  Notify(R, Index, rlnRecDeletingVx);
  FDeletedList.push_back(std::move(FRecList[static_cast<std::size_t>(Index)]));
  RowsMoved(Index);
  Notify(R, Index, rlnRecDeletedVx);
}

// Hands the record over without an event or an apply, so the caller has to bring the indexes up to
// date. The record leaves the log and loses its position, which allows it to be added again. An
// empty slot gives null.
std::unique_ptr<TMemoryRecordVx> TRecordsListVx::Delete(Integer Index) {
  CheckIndex(Index);
  std::unique_ptr<TMemoryRecordVx> Owned = std::move(FRecList[static_cast<std::size_t>(Index)]);
  FRecList.erase(FRecList.begin() + Index);
  ReIndexRecs(Index, -1);
  if (Owned) {
    ClearDeltaSlot(Owned.get());
    Owned->FIndex = -1;
  }
  return Owned;
}

// Only the stretch between the two positions is rotated and renumbered. Moving 1 to 3 in A B C D E
// gives A C D B E, and moving 3 to 1 gives A D B C E. Listeners get one move event instead of a
// delete and an insert.
void TRecordsListVx::Move(Integer CurIndex, Integer NewIndex) {
  CheckIndex(CurIndex);
  CheckIndex(NewIndex);
  if (CurIndex == NewIndex) return;
  TMemoryRecordVx* R = FRecList[static_cast<std::size_t>(CurIndex)].get();
  auto First = FRecList.begin();
  if (CurIndex < NewIndex)
    std::rotate(First + CurIndex, First + CurIndex + 1, First + NewIndex + 1);
  else
    std::rotate(First + NewIndex, First + CurIndex, First + CurIndex + 1);
  ReIndexRecs(std::min(CurIndex, NewIndex), std::max(CurIndex, NewIndex));
  RecordMoved(R, CurIndex, NewIndex);
}

// Uses the position stored in the record and confirms it against the slot, so no search is needed.
// A record that is null, detached or of another list gives -1.
Integer TRecordsListVx::IndexOf(const TMemoryRecordVx* Rec) const {
  if (!Rec || Rec->FRecordsList != this) return -1;
  const Integer I = Rec->FIndex;
  if (I < 0 || I >= Count() || FRecList[static_cast<std::size_t>(I)].get() != Rec) return -1;
  return I;
}

void TRecordsListVx::InitRecord(TRecDataValues& Values) const {
  for (Integer I = 0; I < Values.Length(); ++I) Values[I] = Null();
}

void TRecordsListVx::Clear() {
  RowsMoved(0);
  // Freed before the log is walked: each parked record empties its own slot on the way out, so the
  // loop below does not meet it.
  FreeDeletedRecords();
  for (TMemoryRecordVx* R : FDeltaList)
    if (R) R->SetUpdateIndex(-1);
  FDeltaList.clear();
  // Emptied directly, because during an update Notify sends nothing and the entries would point at
  // records that are gone.
  for (Integer I = 0; I < FIndexes->Count(); ++I) FIndexes->Items(I)->ClearIndex();
  for (auto& P : FRecList)
    if (P) P->FIndex = -1;
  FRecList.clear();
  FSharedTexts.clear();
  Notify(nullptr, -1, rlnListChangedVx);
}

// The sort swaps slots without touching the records' stored positions, so these are set once
// afterwards, and the indexes are rebuilt through the list-changed event.
void TRecordsListVx::SortData(const TCompareRecords& Compare, TObject* ParamSort) {
  QuickSort(0, Count() - 1, Compare, ParamSort);
  ReIndexRecs(0, -1);
  Notify(nullptr, -1, rlnListChangedVx);
}

void TRecordsListVx::StoreText(Integer FieldIndex, Variant& Dest, const Variant& Source, TVarType Target) {
  // Small lists (the single-change stores of an apply among them) keep no
  // texts; a column of mostly distinct texts stops collecting at the limit.
  constexpr Integer MinCount = 64;
  constexpr std::size_t MaxTexts = 4096, MaxLength = 64;
  if (Count() < MinCount) {
    memtabledata::DataVarCast(Dest, Source, Target);
    return;
  }
  String Text = Source.AsString();
  if (Text.size() > MaxLength) {
    memtabledata::DataVarCast(Dest, Source, Target);
    return;
  }
  const auto Column = static_cast<std::size_t>(FieldIndex);
  if (FSharedTexts.size() <= Column) FSharedTexts.resize(Column + 1);
  std::unordered_map<String, TSharedTextVx>& Texts = FSharedTexts[Column];
  auto It = Texts.find(Text);
  // A remembered value serves only the same pair of source and target types, since the same text
  // cast to another type gives a different Variant.
  if (It != Texts.end() && It->second.SourceType == VarType(Source) && It->second.TargetType == Target) {
    Dest = It->second.Value;
    return;
  }
  memtabledata::DataVarCast(Dest, Source, Target);
  // A text remembered for other types is overwritten with the new result. A new text is added only
  // below the limit; at 4096 texts the value has still been stored in the record, and earlier
  // texts go on being found.
  if (It == Texts.end()) {
    if (Texts.size() >= MaxTexts) return;
    It = Texts.emplace(std::move(Text), TSharedTextVx()).first;
  }
  It->second.SourceType = VarType(Source);
  It->second.TargetType = Target;
  It->second.Value = Dest;
}

// Returns for each place in ascending order the position its key came from: keys 2, 0, 1 give 1,
// 2, 0. Equal keys keep their order. It is a radix sort that starts from the lowest byte, with
// shortcuts for keys that are already places or end with their own position. Positions are 32-bit
// numbers, so Count must fit in that.
std::vector<std::uint32_t> OrderByKeys(const UInt64* Keys, std::size_t Count) {
  struct TKeyed {
    UInt64 Key;
    std::uint32_t At;
  };
  // A byte a pass: few enough buckets that scattering stays within cache and TLB.
  constexpr unsigned DigitBits = 8, Buckets = 1u << DigitBits;
  UInt64 Used = 0, Max = 0;
  for (std::size_t I = 0; I < Count; ++I) {
    Used |= Keys[I];
    Max = std::max(Max, Keys[I]);
  }
  // Keys that are each key's place in the order already (all different,
  // all below Count) are put there at once.
  if (Max < Count) {
    std::vector<std::uint32_t> Order(Count, 0);
    std::vector<std::uint8_t> Taken(Count, 0);
    bool Places = true;
    for (std::size_t I = 0; Places && I < Count; ++I) {
      // A second key for the same place ends the shortcut: 1, 1, 0 stops at its second key and
      // goes on to the radix sort.
      Places = !Taken[Keys[I]];
      Taken[Keys[I]] = 1;
      Order[Keys[I]] = static_cast<std::uint32_t>(I);
    }
    if (Places) return Order;
  }
  // The bits set in any key bound the digits that matter; higher ones are zero in all keys.
  const unsigned Top = static_cast<unsigned>(std::bit_width(Used));
  // Keys that end with their own position (the tie-break of a sort key) are
  // in order by those bits already; a stable sort by the bits above suffices.
  unsigned Start = Count > 1 ? static_cast<unsigned>(std::bit_width(Count - 1)) : 0;
  for (std::size_t I = 0; Start > 0 && I < Count; ++I)
    if ((Keys[I] & ((UInt64(1) << Start) - 1)) != I) Start = 0;
  // Rounded up to whole bytes: with 20 used bits and the lowest 3 left out, 17 bits remain and
  // take 3 passes. Equal or all-zero keys may need none.
  const unsigned Passes = Top > Start ? (Top - Start + DigitBits - 1) / DigitBits : 0;
  std::vector<TKeyed> A(Count), B(Passes > 0 ? Count : 0);
  std::vector<std::size_t> Counts(std::size_t(Passes) * Buckets, 0);
  for (std::size_t I = 0; I < Count; ++I) {
    A[I] = {Keys[I], static_cast<std::uint32_t>(I)};
    // All passes are counted in one walk, which works because reordering the keys does not change
    // how often a digit occurs.
    for (unsigned P = 0; P < Passes; ++P) ++Counts[P * Buckets + ((Keys[I] >> (Start + P * DigitBits)) & (Buckets - 1))];
  }
  for (unsigned P = 0; P < Passes; ++P) {
    const unsigned Shift = Start + P * DigitBits;
    std::size_t* C = &Counts[P * Buckets];
    // A digit that all keys share orders nothing.
    if (C[(A[0].Key >> Shift) & (Buckets - 1)] == Count) continue;
    // Counts become the first target place of each digit: 2, 0, 3 turn into 0, 2, 2.
    std::size_t Sum = 0;
    for (unsigned D = 0; D < Buckets; ++D) {
      const std::size_t N = C[D];
      C[D] = Sum;
      Sum += N;
    }
    // Walking the keys in their present order keeps equal digits in the order of the earlier
    // passes, on which the whole sort depends.
    for (const TKeyed& K : A) B[C[(K.Key >> Shift) & (Buckets - 1)]++] = K;
    A.swap(B);
  }
  std::vector<std::uint32_t> Order(Count);
  for (std::size_t I = 0; I < Count; ++I) Order[I] = A[I].At;
  return Order;
}

// The key at a position belongs to the record at that position, so the counts must agree or the
// call throws. The order names each position once, so each record is moved exactly once, and one
// renumbering and one event follow.
void TRecordsListVx::SortDataByKeys(const std::vector<UInt64>& Keys) {
  if (Keys.size() != FRecList.size()) ListIndexError(static_cast<Integer>(Keys.size()));
  const std::vector<std::uint32_t> Order = OrderByKeys(Keys.data(), Keys.size());
  std::vector<std::unique_ptr<TMemoryRecordVx>> Sorted(Order.size());
  for (std::size_t I = 0; I < Order.size(); ++I) Sorted[I] = std::move(FRecList[Order[I]]);
  FRecList = std::move(Sorted);
  ReIndexRecs(0, -1);
  Notify(nullptr, -1, rlnListChangedVx);
}

void TRecordsListVx::QuickSort(Integer L, Integer R, const TCompareRecords& Compare, TObject* ParamSort) {
  // For an empty list, with bounds 0 and -1, the lookup below asks for 2147483647 and ends in an
  // EListError before any comparison.
  RowsMoved(L);
  // The middle taken as an unsigned division: an empty range fails its lookup.
  Rec(static_cast<Integer>((static_cast<Cardinal>(L) + static_cast<Cardinal>(R)) >> 1));
  AbstractQuickSort(
      this, L, R,
      [&](void*, Integer I, Integer J) {
        return Compare(FRecList[static_cast<std::size_t>(I)].get(), FRecList[static_cast<std::size_t>(J)].get(),
                       ParamSort);
      },
      [this](void*, Integer I, Integer J) {
        std::swap(FRecList[static_cast<std::size_t>(I)], FRecList[static_cast<std::size_t>(J)]);
      });
}

void TRecordsListVx::RevertRecord(Integer Index) {
  TMemoryRecordVx* R = Rec(Index);
  if (R->FUpdateStatus == usInserted)
    PersistDeleteRecord(Index);
  else
    R->RevertRecord();
}

void TRecordsListVx::RefreshRecord(Integer Index, const TMemoryRecordVx* Source) {
  Rec(Index)->RefreshRecord(Source);
}

// Takes back the pending changes of the whole list. Old values return without events for single
// records, and one list-changed event at the end rebuilds the indexes. Inserted records leave
// empty slots during the walk, and the list is packed once afterwards.
void TRecordsListVx::CancelUpdates() {
  bool Removed = false;
  for (Integer I = Count() - 1; I >= 0; --I) {
    auto& Slot = FRecList[static_cast<std::size_t>(I)];
    TMemoryRecordVx* R = Slot.get();
    if (!R) continue;
    switch (R->FUpdateStatus) {
      case usModified:
        // A record without old values has nothing to restore and keeps its values.
        if (!R->OldData().IsEmpty()) {
          TRecDataValues Old = std::move(R->FExtras->OldData);
          R->AssignValues(std::move(Old));
        }
        R->FUpdateStatus = usUnmodified;
        ValuesWritten(R);
        R->SetUpdateIndex(-1);
        break;
      case usInserted:
        RowsMoved(I);
        ClearDeltaSlot(R);
        // Detached before it is freed, so FreeRecord does not check it against the lists.
        R->FIndex = -1;
        FreeRecord(std::move(Slot));
        Removed = true;
        break;
      case usDeleted:
        R->FUpdateStatus = usUnmodified;
        ValuesWritten(R);
        R->SetUpdateIndex(-1);
        break;
      case usUnmodified: break;
    }
  }
  if (Removed) {
    std::erase_if(FRecList, [](const std::unique_ptr<TMemoryRecordVx>& P) { return !P; });
    ReIndexRecs(0, -1);
  }
  // Dropped as a whole, which is why modified and deleted records above only reset their own
  // index.
  FDeltaList.clear();
  Notify(nullptr, -1, rlnListChangedVx);
}

// A single change goes out with its own events. Several are merged with events held back, and
// listeners get one list-changed event at the end. In both cases removed records are freed and
// empty slots packed before the log is dropped.
void TRecordsListVx::MergeChangeLog() {
  if (FDeltaList.empty()) return;
  if (FDeltaList.size() == 1) {
    if (TMemoryRecordVx* R = FDeltaList[0]) R->MergeChanges();
    FreeDeletedRecords();
    PackRecList();
    FDeltaList.clear();
    return;
  }
  BeginUpdate();
  try {
    // Merging a record empties its slot in this very log but does not resize it, so walking by
    // index stays valid.
    for (std::size_t I = 0; I < FDeltaList.size(); ++I)
      if (TMemoryRecordVx* R = FDeltaList[I]) R->InernalMergeChanges(false);
    FreeDeletedRecords();
    PackRecList();
    FDeltaList.clear();
  } catch (...) {
    // The update count has to be brought back down even on failure, or the list would stay silent.
    // An error from that last event gives way to the first one.
    try {
      EndUpdate();
    } catch (...) {
    }
    throw;
  }
  EndUpdate();  // a listener's error here is the caller's to see
}

void TRecordsListVx::PackRecList() {
  const std::size_t Old = FRecList.size();
  std::erase_if(FRecList, [](const std::unique_ptr<TMemoryRecordVx>& P) { return !P; });
  if (FRecList.size() != Old) ReIndexRecs(0, -1);
}

// Removed records are freed first because this empties their log slots. Then the gaps close and
// the update indexes are renumbered: in a log of A, null, B the index of B goes from 2 to 1.
void TRecordsListVx::CleanupChangedRecs() {
  FreeDeletedRecords();
  std::erase(FDeltaList, nullptr);
  for (std::size_t I = 0; I < FDeltaList.size(); ++I) FDeltaList[I]->SetUpdateIndex(static_cast<Integer>(I));
}

void TRecordsListVx::FreeDeletedRecords() {
  for (auto& Slot : FDeletedList) {
    // Moved out of the list before the call, otherwise the debug check in FreeRecord would still
    // find the record there.
    std::unique_ptr<TMemoryRecordVx> Owned = std::move(Slot);
    FreeRecord(std::move(Owned));
  }
  FDeletedList.clear();
}

// Replays one change in a temporary shadow table and passes that table to the update handling, so
// an immediate change takes the same road as a cached one. The shadow and its record live only for
// this call.
void TRecordsListVx::ApplyUpdateFor(TMemoryRecordVx* Rec, TUpdateStatus Status) {
  auto Shadow = std::make_unique<TMemTableDataShadowVx>(FMemTableData);
  TRecordsListVx* List = Shadow->RecordsList();
  // The shadow must log the change. With cached updates off, its own list would try to apply the
  // change in turn and come back here.
  List->SetCachedUpdates(true);
  const Integer N = RecValCount();
  std::unique_ptr<TMemoryRecordVx> Temp = List->NewRecord();
  // Remembered now, because the record behind T may be gone after the apply.
  const UInt64 TempHash = Temp->HashCode();
  const TDataValueVersionVx Source = Status == usInserted ? dvvValueVx : dvvOldestValue;
  for (Integer I = 0; I < N; ++I) Temp->SetDataValue(I, dvvValueVx, Rec->GetDataValue(I, Source));
  TMemoryRecordVx* T = Temp.get();
  switch (Status) {
    case usModified:
      // Fetched with the oldest values, then edited and posted with the present ones, so the
      // shadow record ends as usModified with both. For a change from 5 to 7 it holds old value 5
      // and value 7.
      List->FetchRecord(std::move(Temp));
      T->Edit();
      for (Integer I = 0; I < N; ++I) T->SetDataValue(I, dvvValueVx, Rec->GetDataValue(I, dvvValueVx));
      T->Post();
      break;
    case usInserted: List->AddRecord(std::move(Temp)); break;
    case usDeleted:
      List->FetchRecord(std::move(Temp));
      List->DeleteRecord(T->Index());
      break;
    case usUnmodified: return;
  }
  ApplyUpdates(Shadow.get());
  if (Status == usDeleted) return;
  // Values the apply produced (keys given by a server) come back; the
  // handler may have dropped the temporary record, which is looked up anew.
  for (Integer I = 0; I < List->Count(); ++I) {
    TMemoryRecordVx* R = List->Rec(I);
    if (!R || R->HashCode() != TempHash) continue;
    // Limited to the shortest of the three counts, so a difference in length cannot lead past the
    // end of either array.
    const Integer Count = std::min({N, R->ValueCount(), Rec->ValueCount()});
    for (Integer F = 0; F < Count; ++F) Rec->Values()[F] = R->Values()[F];
    ValuesWritten(Rec);
    break;
  }
}

void TRecordsListVx::ApplyUpdates(TMemTableDataVx* AMemTableData) { FMemTableData->ApplyUpdates(AMemTableData); }

// Writes each record's position back into it. A negative or too large ToIndex means up to the end;
// empty slots are passed over but still count as positions.
void TRecordsListVx::ReIndexRecs(Integer FromIndex, Integer ToIndex) {
  if (FromIndex < 0) FromIndex = 0;
  RowsMoved(FromIndex);
  if (ToIndex < 0 || ToIndex >= Count()) ToIndex = Count() - 1;
  for (Integer I = FromIndex; I <= ToIndex; ++I)
    if (auto& P = FRecList[static_cast<std::size_t>(I)]) P->FIndex = I;
}

// Only the slots change places; the two records keep their old stored positions until ReIndexRecs
// runs, and IndexOf does not find them before that.
void TRecordsListVx::RecListExchange(Integer Index1, Integer Index2) {
  CheckIndex(Index1);
  CheckIndex(Index2);
  std::swap(FRecList[static_cast<std::size_t>(Index1)], FRecList[static_cast<std::size_t>(Index2)]);
  RowsMoved(std::min(Index1, Index2));
}

void TRecordsListVx::CheckForDestroyRecord(const TMemoryRecordVx* Rec) const {
  // The three searches run through whole lists, so they are made only with debug checks on.
  if (!VexorDebugChecks) return;
  for (const auto& P : FDeletedList)
    if (P.get() == Rec) throw Exception("Can not delete Record if it present in DeletedList.");
  if (std::find(FDeltaList.begin(), FDeltaList.end(), Rec) != FDeltaList.end())
    throw Exception("Can not delete Record if it present in CachedUpdate pending list.");
  for (const auto& P : FRecList)
    if (P.get() == Rec) throw Exception("Can not delete Record if it present in active list.");
}

void TRecordsListVx::SetAutoIncValue(TMemoryRecordVx* Rec) { FMemTableData->SetAutoIncValue(Rec); }

void TRecordsListVx::RecordMoved(TMemoryRecordVx* Rec, Integer OldIndex, Integer NewIndex) {
  FIndexes->RecordMoved(Rec, OldIndex, NewIndex);
  FMemTableData->RecordMoved(Rec, OldIndex, NewIndex);
}

// The indexes come first, so a duplicate key is refused before other listeners hear of the change,
// and those listeners find the indexes current. During an update events are dropped, not queued,
// the unique check among them; the rebuild sent by EndUpdate then reports a duplicate.
void TRecordsListVx::Notify(TMemoryRecordVx* Rec, Integer Index, TRecordsListNotification Action) {
  if (FUpdateCount > 0) return;
  FIndexes->RLDataEvent(Rec, Index, Action);
  FMemTableData->Notify(Rec, Index, Action);
}

// Calls nest, and only the outermost one sends the event that stands for all those dropped. A call
// without a matching begin does nothing.
void TRecordsListVx::EndUpdate() {
  if (FUpdateCount < 1) return;
  if (--FUpdateCount == 0) Notify(nullptr, -1, rlnListChangedVx);
}

void TRecordsListVx::ReadData(TReader* Reader) {
  Clear();
  Reader->ReadListBegin();
  while (!Reader->EndOfList()) {
    std::unique_ptr<TMemoryRecordVx> R = NewRecord();
    R->ReadData(Reader);
    // Loaded rows count as fetched: unmodified, not logged, without a new automatic number.
    FetchRecord(std::move(R));
  }
  Reader->ReadListEnd();
}

void TRecordsListVx::WriteData(TWriter* Writer) {
  Writer->WriteListBegin();
  for (auto& P : FRecList)
    if (P) P->WriteData(Writer);
  Writer->WriteListEnd();
}

void TRecordsListVx::DefineProperties(TFiler* Filer) {
  TComponent::DefineProperties(Filer);
  // With an ancestor to compare with, the rows are stored only if they differ from the ancestor's;
  // otherwise whenever there are any.
  bool HasData = Count() > 0;
  if (auto* Ancestor = dynamic_cast<TRecordsListVx*>(Filer->Ancestor())) HasData = !RecordsListDataEqual(this, Ancestor);
  Filer->DefineProperty("Data", [this](TReader* R) { ReadData(R); }, [this](TWriter* W) { WriteData(W); }, HasData);
}

// Replaces the record at a position and returns the old one, now owned by the caller. The new
// record must be made by this list and not be part of it yet. An empty slot counts as a bad index.
std::unique_ptr<TMemoryRecordVx> TRecordsListVx::SetRec(Integer Index, std::unique_ptr<TMemoryRecordVx>&& ARec) {
  TMemoryRecordVx* Old = Rec(Index);
  if (!Old) ListIndexError(Index);
  if (!ARec || ARec->FRecordsList != this) throw Exception("Record.RecordsList is not the same.");
  if (ARec->Attached()) throw Exception("The record is already attached to RecordsList.");
  // Listeners see the old record leave and the new one arrive at the same
  // position, so indexes and views treat it as any delete and insert.
  Notify(Old, Index, rlnRecDeletingVx);
  std::unique_ptr<TMemoryRecordVx> Owned = std::move(FRecList[static_cast<std::size_t>(Index)]);
  FRecList.erase(FRecList.begin() + Index);
  ReIndexRecs(Index, -1);
  // Detached for the caller; if the new record is refused, ReIndexRecs gives the old one its
  // position back.
  Owned->FIndex = -1;
  Notify(Old, Index, rlnRecDeletedVx);
  TMemoryRecordVx* R = ARec.get();
  try {
    Notify(R, Index, rlnRecAddingVx);
  } catch (...) {
    // Refused (a duplicate key, a reference loop): the old record goes back
    // in its place with its change-log slot, the caller keeps the new one.
    FRecList.insert(FRecList.begin() + Index, std::move(Owned));
    ReIndexRecs(Index, -1);
    try {
      Notify(Old, Index, rlnRecAddedVx);
    } catch (...) {
      // The refusal is what the caller needs to hear.
    }
    throw;
  }
  FRecList.insert(FRecList.begin() + Index, std::move(ARec));
  ReIndexRecs(Index, -1);
  R->FEditState = resBrowseVx;
  // Cleared only once the new record is in, so that a refusal leaves the old record's logged
  // change intact.
  ClearDeltaSlot(Old);
  Notify(R, Index, rlnRecAddedVx);
  return Owned;
}

// ---------------------------------------------------------------------------
// TRecordsListNotificatorVx

TRecordsListNotificatorVx::TRecordsListNotificatorVx(TComponent* AOwner) : TComponent(AOwner) {}

TRecordsListNotificatorVx::~TRecordsListNotificatorVx() {
  SetDataObject(nullptr);
  SetMemTableData(nullptr);
}

// Registers with hosts that pass events on, and asks any component to announce its destruction,
// which arrives in Notification.
void TRecordsListNotificatorVx::Join(TComponent* Value) {
  if (auto* Host = dynamic_cast<IRecordsListNotificatorHostVx*>(Value)) Host->AddNotificator(this);
  Value->FreeNotification(this);
}

void TRecordsListNotificatorVx::Leave(TComponent* Old) {
  if (auto* Host = dynamic_cast<IRecordsListNotificatorHostVx*>(Old)) Host->RemoveNotificator(this);
  // One component may fill both roles, and its destruction must still be announced while the other
  // field points at it. The setters therefore clear their own field before calling this.
  if (Old != FDataObject && Old != FMemTableData) Old->RemoveFreeNotification(this);
}

// The changing event goes out while the old source is still set, the changed event once the new
// one is in place. Between them the field is null, also if joining the new source throws.
void TRecordsListNotificatorVx::SetDataObject(TComponent* Value) {
  if (Value == FDataObject) return;
  DataEvent(nullptr, -1, rlnListChangingVx);
  if (TComponent* Old = FDataObject) {
    FDataObject = nullptr;
    Leave(Old);
  }
  if (Value) Join(Value);
  FDataObject = Value;
  DataEvent(nullptr, -1, rlnListChangedVx);
}

// Follows the same order as SetDataObject.
void TRecordsListNotificatorVx::SetMemTableData(TMemTableDataVx* Value) {
  if (Value == FMemTableData) return;
  DataEvent(nullptr, -1, rlnListChangingVx);
  if (TMemTableDataVx* Old = FMemTableData) {
    FMemTableData = nullptr;
    Leave(Old);
  }
  if (Value) Join(Value);
  FMemTableData = Value;
  DataEvent(nullptr, -1, rlnListChangedVx);
}

void TRecordsListNotificatorVx::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  // Both fields are tested separately, as the same component may be held in both.
  if (AComponent == FDataObject) SetDataObject(nullptr);
  if (AComponent == FMemTableData) SetMemTableData(nullptr);
}

Integer TRecordsListNotificatorVx::FetchRecords(Integer Count) { return FOnFetchRecords ? FOnFetchRecords(Count) : 0; }

void TRecordsListNotificatorVx::AfterDataEvent(TMemoryRecordVx* Rec, Integer Index, TRecordsListNotification Action) {
  if (FOnAfterDataEvent) FOnAfterDataEvent(Rec, Index, Action);
}

// The assigned handler runs first, then the method for the kind of event. Events that come before
// a change, such as adding or deleting, reach the handler alone.
void TRecordsListNotificatorVx::DataEvent(TMemoryRecordVx* Rec, Integer Index, TRecordsListNotification Action) {
  if (FOnDataEvent) FOnDataEvent(Rec, Index, Action);
  switch (Action) {
    case rlnRecAddedVx: RecordAdded(Rec, Index); break;
    case rlnRecChangedVx: RecordChanged(Rec, Index); break;
    case rlnRecDeletedVx: RecordDeleted(Rec, Index); break;
    case rlnListChangedVx: RecordListChanged(); break;
    default: break;
  }
}

void TRecordsListNotificatorVx::RecordMoved(TMemoryRecordVx* Rec, Integer OldIndex, Integer NewIndex) {
  if (FOnRecordMoved) FOnRecordMoved(Rec, OldIndex, NewIndex);
}

void TRecordsListNotificatorVx::StructChanged(TMemTableDataVx* AMemTableData) {
  if (FOnStructChanged) FOnStructChanged(AMemTableData);
}

void TRecordsListNotificatorVx::ApplyUpdates(TMemTableDataVx* AMemTableData) {
  if (FOnApplyUpdates) FOnApplyUpdates(AMemTableData);
}

}  // namespace vx
