// The data driver base: readers, the structure, reading records, resolving
// changes into a provider data set, the apply loop with its error actions,
// refreshing records, the server-type registry and the unit's start-up.

#include "memtable/DataDriverVx.h"

#include <algorithm>

#include "memtable/DataDriverVxInternal.h"
#include "memtable/MemTableVx.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Params.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/TypInfo.h"
#include "platform/vcl/Controls.h"

namespace vx {

// Moves records between a memory table and a data source, usually a provider data set, in both
// directions. GetDataReader picks or produces a reader, ReadData pulls records from it until end
// of data, and ApplyUpdates sends the logged changes back one by one through UpdateRecord. Most
// steps call an event handler if one is set and a Default method otherwise. Reading shares the
// reader, the end-of-data flag and the map from structure fields to reader fields, so a new reader
// request must drop the map. A process-wide list of server types is kept here too.
VX_IMPLEMENT_CLASS(TDataDriverVx)
VX_IMPLEMENT_CLASS(TDataSetDriverVx)

void datadriver::BroadcastDesignChange(TComponent* C) {
  // A change is broadcast only from a component that is fully loaded and being designed; while
  // loading or being destroyed, its references are still changing.
  const TComponentState S = C->ComponentState();
  if (!S.Contains(csDesigning) || S.Contains(csLoading) || S.Contains(csDestroying)) return;
  if (auto* W = dynamic_cast<TWinControl*>(C->Owner())) {
    TMessage M;
    M.Msg = CM_DesignPropertyChangedVx;
    W->Broadcast(M);
  }
}

namespace {

bool Designing(const TComponent* C) { return C->ComponentState().Contains(csDesigning); }
bool IsLoading(const TComponent* C) { return C->ComponentState().Contains(csLoading); }


// The values a record shows now, to put back when a transaction is rolled
// back after the record was written into (values read back from a server).
std::vector<Variant> SnapshotValues(const TMemoryRecordVx* Rec) {
  std::vector<Variant> V;
  const Integer N = Rec->DataStruct()->Count();
  V.reserve(static_cast<std::size_t>(N));
  for (Integer I = 0; I < N; ++I) V.push_back(Rec->GetDataValue(I, dvvValueVx));
  return V;
}

// Puts the snapshot back into a record that is still attached; a detached one is left alone. An
// edit left open by a failed write is cancelled first, and the values are compared so that an
// unchanged record gets no needless edit.
void RestoreValues(TMemoryRecordVx* Rec, const std::vector<Variant>& V) {
  if (!Rec->Attached()) return;
  if (Rec->EditState() == resEditVx) Rec->Cancel();
  bool Same = true;
  for (std::size_t I = 0; I < V.size() && Same; ++I)
    Same = VarEquals(Rec->GetDataValue(static_cast<Integer>(I), dvvValueVx), V[I]);
  if (Same) return;
  // A refresh edit changes values without logging or applying them.
  Rec->EditForRefresh();
  for (std::size_t I = 0; I < V.size(); ++I) Rec->SetDataValue(static_cast<Integer>(I), dvvValueVx, V[I]);
  Rec->Post();
}

// Merges a record's change; the error object of a record applied through
// ueaCountinueVx stays on it.
void MergeRecord(TMemoryRecordVx* Rec, bool KeepError) {
  std::unique_ptr<TUpdateErrorVx> Err;
  if (KeepError && Rec->UpdateError()) {
    // The merge frees the error; it is carried over.
    Err = std::make_unique<TUpdateErrorVx>(*Rec->UpdateError());
  }
  Rec->MergeChanges();
  if (Err) Rec->SetUpdateError(std::move(Err));
}

// Edits a record to take values back from the provider; a records list that
// does not log changes would apply the edit again, so it takes them as a refresh.
void BeginRecordWrite(TMemoryRecordVx* Rec) {
  if (Rec->RecordsList()->CachedUpdates())
    Rec->Edit();
  else
    Rec->EditForRefresh();
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction and references

TDataDriverVx::TDataDriverVx(TComponent* AOwner) : TComponent(AOwner) {}

TDataDriverVx::~TDataDriverVx() {
  // Must come before SetReader(nullptr): reaching end of data deletes a reader the driver owns,
  // while SetReader just lets go of it.
  SetProviderEOF(true);
  SetReader(nullptr);
  SetProviderDataSet(nullptr);
  if (FSideParent) {
    TComponent* S = FSideParent;
    FSideParent = nullptr;
    S->RemoveFreeNotification(this);
  }
}

void TDataDriverVx::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  // The component is already going away, so the reader is forgotten together with its ownership
  // flag; otherwise a later end of data would delete it again.
  if (AComponent == FReaderDataSet) {
    FReaderDataSet = nullptr;
    FReaderDataSetFreeOnEof = false;
  }
  if (AComponent == FProviderDataSet) SetProviderDataSet(nullptr);
  if (AComponent == FSideParent) FSideParent = nullptr;
}

void TDataDriverVx::SetProviderDataSet(TDataSet* Value) {
  if (Value == FProviderDataSet) return;
  // At design time a memory table may not be the provider of the driver it reads from. While
  // loading the check is left out.
  if (Designing(this) && !IsLoading(this))
    if (auto* T = dynamic_cast<TCustomMemTableVx*>(Value); T && T->DataDriver() == this)
      DatabaseError(SDriverCircularProviderVx);
  TDataSet* Old = FProviderDataSet;
  FProviderDataSet = Value;
  // One data set can be both provider and reader. The notification is dropped only when the other
  // role does not hold the same object, or its destruction would leave a dangling pointer there.
  if (Old && Old != FReaderDataSet) Old->RemoveFreeNotification(this);
  if (Value) Value->FreeNotification(this);
  datadriver::BroadcastDesignChange(this);
}

// Only swaps the reference and its notification; it never deletes the old reader. SetProviderEOF
// does that for readers marked to be freed.
void TDataDriverVx::SetReader(TDataSet* Value) {
  if (Value == FReaderDataSet) return;
  TDataSet* Old = FReaderDataSet;
  FReaderDataSet = Value;
  if (Old && Old != FProviderDataSet) Old->RemoveFreeNotification(this);
  if (Value) Value->FreeNotification(this);
}

// ---------------------------------------------------------------------------
// Side parent (switched on only by side-owned drivers)

bool TDataDriverVx::IsSideParentedBy(TComponent* AComponent) {
  // A null component never counts as the side parent, even when none is set.
  return FSideParentable && AComponent && AComponent == FSideParent;
}

void TDataDriverVx::SetSideParent(TComponent* AComponent) {
  if (!FSideParentable || AComponent == FSideParent) return;
  if (FSideParent) FSideParent->RemoveFreeNotification(this);
  FSideParent = AComponent;
  if (AComponent) AComponent->FreeNotification(this);
}

void TDataDriverVx::DefineProperties(TFiler* Filer) {
  TComponent::DefineProperties(Filer);
  if (!FSideParentable) return;
  Filer->DefineProperty(
      "SideParentName", [this](TReader* R) { ReadSideParent(R); }, [this](TWriter* W) { WriteSideParent(W); },
      IsSideParentStored());
}

// Only the name is kept here, because the component it refers to may not have been read from the
// stream yet; Loaded looks it up.
void TDataDriverVx::ReadSideParent(TReader* Reader) { FSideParentName = Reader->ReadString(); }

void TDataDriverVx::WriteSideParent(TWriter* Writer) { Writer->WriteString(FSideParent ? FSideParent->Name() : String()); }

void TDataDriverVx::Loaded() {
  TComponent::Loaded();
  if (!FSideParentable) return;
  // All components of the owner can be found by now. A name that matches nothing gives a null side
  // parent, and the stored name is cleared either way.
  if (!FSideParentName.empty() && Owner()) SetSideParent(Owner()->FindComponent(FSideParentName));
  FSideParentName.clear();
}

// ---------------------------------------------------------------------------
// Hooks with empty defaults

void TDataDriverVx::SetAutoIncFields(TFields*, TMTDataStructVx*) {}
bool TDataDriverVx::ConnectionIsPostponed() { return false; }
void TDataDriverVx::AddPostponedActivationDataSet(TDataSet*) {}

// ---------------------------------------------------------------------------
// Readers

void TDataDriverVx::SetProviderEOF(bool Value) {
  // Only a change of the flag has an effect, so repeated calls at end of data are harmless and an
  // owned reader is deleted once.
  if (Value == FProviderEOF) return;
  FProviderEOF = Value;
  if (Value && FReaderDataSet && FReaderDataSetFreeOnEof) {
    TDataSet* R = FReaderDataSet;
    // The flag and the reference are cleared before the delete, so the notification sent by the
    // dying data set finds no reader to clear and nothing can delete it twice.
    FReaderDataSetFreeOnEof = false;
    SetReader(nullptr);
    delete R;
  }
}

TDataSet* TDataDriverVx::GetDataReader() {
  // The map belongs to one reader's field order; an empty map makes DefaultAssignFieldValue build
  // it again.
  FDataToRecFields.clear();
  // A reader that has not reached its end is handed out again, so building the structure and then
  // reading records uses one reader instead of producing two.
  if (FReaderDataSet && !FProviderEOF) return FReaderDataSet;
  FReaderDataSetFreeOnEof = false;
  SetProviderEOF(false);
  // The previous reader, if still held, is offered as the starting value; a handler that leaves it
  // alone keeps it in use.
  TDataSet* R = FReaderDataSet;
  bool FreeOnEof = false;
  if (FOnProduceDataReader)
    FOnProduceDataReader(this, R, FreeOnEof);
  else
    DefaultProduceDataReader(R, FreeOnEof);
  SetReader(R);
  // Ownership is recorded only with a reader present. Set without one, the flag would apply to
  // whatever reader came next.
  FReaderDataSetFreeOnEof = R && FreeOnEof;
  return FReaderDataSet;
}

void TDataDriverVx::DefaultProduceDataReader(TDataSet*& DataSet, bool& FreeOnEof) {
  // Without a provider the DataSet argument stays as it came in, so the caller keeps the reader it
  // had, or null.
  if (!FProviderDataSet) return;
  FProviderDataSet->Open();
  FProviderDataSet->First();
  DataSet = FProviderDataSet;
  // The provider belongs to someone else, so it must not be deleted at end of data.
  FreeOnEof = false;
}

// ---------------------------------------------------------------------------
// Structure

void TDataDriverVx::BuildDataStruct(TMTDataStructVx* DataStruct) {
  if (FOnBuildDataStruct) {
    FOnBuildDataStruct(this, DataStruct);
  } else if (FOnProduceDataReader) {
    // The produced reader stays current after this, and the first read goes on with it.
    if (TDataSet* R = GetDataReader()) DataStruct->BuildStructFromFields(R->Fields());
  } else {
    DefaultBuildDataStruct(DataStruct);
  }
}

void TDataDriverVx::DefaultBuildDataStruct(TMTDataStructVx* DataStruct) {
  // An existing reader comes before the provider, since its fields are the ones that records will
  // be read from.
  if (FReaderDataSet) {
    DataStruct->BuildStructFromFields(FReaderDataSet->Fields());
    SetAutoIncFields(FReaderDataSet->Fields(), DataStruct);
    return;
  }
  TDataSet* P = FProviderDataSet;
  if (!P) return;
  // With no fields defined, the provider must be opened for a moment to learn its columns. A
  // provider that already has fields is used as it is, without opening it.
  if (P->FieldCount() <= 0) {
    P->Open();
    DataStruct->BuildStructFromFields(P->Fields());
    // Before closing: closing drops the provider's default fields.
    SetAutoIncFields(P->Fields(), DataStruct);
    P->Close();
    return;
  }
  DataStruct->BuildStructFromFields(P->Fields());
  SetAutoIncFields(P->Fields(), DataStruct);
}

// ---------------------------------------------------------------------------
// Reading records

Integer TDataDriverVx::ReadData(TMemTableDataVx* MemTableData, Integer Count) {
  // Reads up to Count records and returns how many were added. A negative Count never reaches 0
  // and so reads to the end of data; 0 reads nothing.
  if (FProviderEOF) return 0;
  TRecordsListVx* L = MemTableData->RecordsList();
  Integer Fetched = 0;
  while (Count != 0) {
    std::unique_ptr<TMemoryRecordVx> Rec = L->NewRecord();
    bool Eof = false;
    if (FOnReadRecord)
      FOnReadRecord(this, MemTableData, Rec.get(), Eof);
    else
      DefaultReadRecord(MemTableData, Rec.get(), Eof);
    // Set before the record is stored. When end of data is reported, the record just made is
    // dropped, so a read handler must report it on a call that delivers no record, not along with
    // the last one.
    SetProviderEOF(Eof);
    if (FProviderEOF) break;
    L->FetchRecord(std::move(Rec));
    ++Fetched;
    if (Count > 0) --Count;
  }
  return Fetched;
}

// A missing or closed reader counts as end of data rather than an error. The reader moves on only
// after all fields are taken, so each call consumes one row.
void TDataDriverVx::DefaultReadRecord(TMemTableDataVx* MemTableData, TMemoryRecordVx* Rec, bool& ProviderEOF) {
  TDataSet* R = FReaderDataSet;
  ProviderEOF = !R || !R->Active() || R->Eof();
  if (ProviderEOF) return;
  const Integer N = Rec->DataStruct()->Count();
  for (Integer I = 0; I < N; ++I) AssignFieldValue(MemTableData, Rec, I, dvvValueVx, R);
  R->Next();
}

void TDataDriverVx::AssignFieldValue(TMemTableDataVx* MemTableData, TMemoryRecordVx* MemRec, Integer DataFieldIndex,
                                     TDataValueVersionVx DataValueVersion, TDataSet* ReaderDataSet) {
  if (FOnAssignFieldValue)
    FOnAssignFieldValue(this, MemTableData, MemRec, DataFieldIndex, DataValueVersion, ReaderDataSet);
  else
    DefaultAssignFieldValue(MemTableData, MemRec, DataFieldIndex, DataValueVersion, ReaderDataSet);
}

// Matches by name without regard to case and returns -1 when the reader has no such field; that -1
// is stored in the map.
Integer TDataDriverVx::RecordsetFieldIndex(TMTDataFieldVx* DataField, TDataSet* ReaderDataSet) const {
  TFields* F = ReaderDataSet->Fields();
  for (Integer I = 0; I < F->Count(); ++I)
    if (AnsiSameText(F->Fields(I)->FieldName(), DataField->GetFieldName())) return I;
  return -1;
}

void TDataDriverVx::ResetDataToRecFields(TMemoryRecordVx* MemRec, TDataSet* ReaderDataSet) {
  TMTDataStructVx* S = MemRec->DataStruct();
  FDataToRecFields.assign(static_cast<std::size_t>(S->Count()), -1);
  for (Integer I = 0; I < S->Count(); ++I)
    FDataToRecFields[static_cast<std::size_t>(I)] = RecordsetFieldIndex(S->DataFields(I), ReaderDataSet);
}

void TDataDriverVx::DefaultAssignFieldValue(TMemTableDataVx*, TMemoryRecordVx* MemRec, Integer DataFieldIndex,
                                            TDataValueVersionVx DataValueVersion, TDataSet* ReaderDataSet) {
  if (!ReaderDataSet) return;
  // The map is built on the first field assigned after a reset and then reused, which saves a
  // search by name for each field of each record.
  if (FDataToRecFields.empty()) ResetDataToRecFields(MemRec, ReaderDataSet);
  if (DataFieldIndex < 0 || DataFieldIndex >= static_cast<Integer>(FDataToRecFields.size())) return;
  const Integer R = FDataToRecFields[static_cast<std::size_t>(DataFieldIndex)];
  // Structure fields without a reader column hold -1 and are skipped, so they keep the value they
  // already have.
  if (R >= 0 && R < ReaderDataSet->Fields()->Count())
    MemRec->SetDataValue(DataFieldIndex, DataValueVersion, ReaderDataSet->Fields()->Fields(R)->AsVariant());
}

void TDataDriverVx::ConsumerClosed(TDataSet*) {
  if (FProviderDataSet) FProviderDataSet->Close();
  // Ends the reading as well, so that an owned reader is released and the next GetDataReader call
  // starts afresh.
  SetProviderEOF(true);
}

void TDataDriverVx::RefreshReader() {
  if (!FProviderDataSet) return;
  FProviderDataSet->Refresh();
  // Back to the first row, because reading goes on from the provider's current position.
  FProviderDataSet->First();
}

// ---------------------------------------------------------------------------
// Master-detail parameters

void TDataDriverVx::SetReaderParamsFromCursor(TDataSet* DataSet) {
  TParams* Ps = FProviderDataSet ? FProviderDataSet->GetParams() : nullptr;
  if (!Ps || Ps->Count() == 0) return;
  DataSet->FieldDefs()->Update();
  for (Integer I = 0; I < Ps->Count(); ++I) {
    TParam* P = Ps->Items(I);
    // A bound parameter was given its value by someone else and is left as it is; only unbound
    // ones follow the master record.
    if (P->Bound()) continue;
    P->AssignField(DataSet->FieldByName(P->Name()));
    // Unbound again, so that the next master record assigns it anew.
    P->SetBound(false);
  }
}

// Answers whether the detail must be read again: true as soon as one parameter differs from the
// master field of the same name. Parameters without such a field are ignored. Nothing is assigned
// here.
bool TDataDriverVx::RefreshReaderParamsFromCursor(TDataSet* DataSet) {
  TParams* Ps = FProviderDataSet ? FProviderDataSet->GetParams() : nullptr;
  if (!Ps) return false;
  for (Integer I = 0; I < Ps->Count(); ++I) {
    TParam* P = Ps->Items(I);
    if (TField* F = DataSet->FindField(P->Name()))
      if (!VarEquals(F->AsVariant(), P->Value())) return true;
  }
  return false;
}

// ---------------------------------------------------------------------------
// Applying cached updates

void TDataDriverVx::UpdateRecord(TMemTableDataVx* MemTableData, TMemoryRecordVx* MemRec) {
  if (FOnUpdateRecord)
    FOnUpdateRecord(this, MemTableData, MemRec);
  else
    DefaultUpdateRecord(MemTableData, MemRec);
}

void TDataDriverVx::DefaultUpdateError(TMemTableDataVx*, TMemoryRecordVx*, TUpdateErrorActionVx& Action) {
  // With no error handler, the first failure stops the whole apply and reaches the caller.
  Action = ueaBreakRaiseVx;
}

Integer TDataDriverVx::ApplyUpdatesLimited(TMemTableDataVx* MemTableData, Integer MaxErrors) {
  // The old limit comes back even when the apply throws, so the limit given here holds for this
  // call alone.
  TScopeGuard Restore([this, Old = FApplyMaxErrors] { FApplyMaxErrors = Old; });
  // Each negative limit becomes -1, meaning no limit.
  FApplyMaxErrors = MaxErrors < 0 ? -1 : MaxErrors;
  return ApplyUpdates(MemTableData);
}

// Applies one record, again and again while the error action asks for a retry. True means that the
// update ended without an exception; false leaves the next step to the caller through Action. A
// Snapshot is passed only inside a transaction and turns on the savepoints.
bool TDataDriverVx::ApplyUpdate(TMemTableDataVx* MemTableData, TMemoryRecordVx* MemRec, TUpdateErrorActionVx& Action,
                                Integer& Applied, std::vector<Variant>* Snapshot) {
  for (;;) {
    if (Snapshot) ApplyRecordSavepointStart(MemRec);
    try {
      UpdateRecord(MemTableData, MemRec);
      if (Snapshot) ApplyRecordSavepointRelease(MemRec);
      ++Applied;
      return true;
    } catch (const Exception&) {
      std::exception_ptr E = std::current_exception();
      if (Snapshot) {
        // The savepoint undoes the server side and the snapshot the record's values, so the error
        // handler sees the record as it was before the attempt.
        ApplyRecordSavepointRollback(MemRec);
        RestoreValues(MemRec, *Snapshot);
      }
      TMemTableDataVx* Store = MemRec->RecordsList()->MemTableData();
      if (FOnUpdateError)
        FOnUpdateError(this, Store, MemRec, Action);
      else
        DefaultUpdateError(Store, MemRec, Action);
      // The original exception goes on to the caller, with its own type, before any error object
      // is put on the record.
      if (Action == ueaBreakRaiseVx) std::rethrow_exception(E);
      MemRec->SetUpdateError(std::make_unique<TUpdateErrorVx>(E));
      if (Action != ueaRetryVx) return false;
      // What the handler changed before a retry is the record's own.
      if (Snapshot) *Snapshot = SnapshotValues(MemRec);
    }
  }
}

Integer TDataDriverVx::ApplyUpdates(TMemTableDataVx* MemTableData) {
  TRecordsListVx* L = MemTableData->RecordsList();
  // Fixed at the start, so changes logged while applying wait for the next call. The loop also
  // checks the current size, in case the list gets shorter meanwhile.
  const std::size_t N = L->DeltaList().size();
  Integer Applied = 0;
  Integer Failed = 0;
  const bool InTransaction = ApplyTransactionStart();
  // Inside a transaction, what each attempted record showed before, and
  // whether it is merged once the transaction is committed.
  struct TAttempt {
    TMemoryRecordVx* Rec;
    std::vector<Variant> Before;
    bool Merge;
    bool KeepError;
  };
  std::vector<TAttempt> Attempts;
  auto RollBack = [&] {
    // Values read back into records are put back, latest first.
    for (auto It = Attempts.rbegin(); It != Attempts.rend(); ++It) RestoreValues(It->Rec, It->Before);
  };
  try {
    for (std::size_t I = 0; I < N && I < L->DeltaList().size(); ++I) {
      TMemoryRecordVx* R = L->DeltaList()[I];
      // A reverted record keeps its slot but has nothing to apply.
      if (!R || R->UpdateStatus() == usUnmodified) continue;
      // Set anew for each record, so that an action chosen for one failure does not carry over to
      // the next.
      TUpdateErrorActionVx Action = ueaBreakRaiseVx;
      // The snapshot is taken before the attempt, as the update may write server values or keys
      // into the record. ApplyUpdate gets a pointer into this last entry, which holds until the
      // next push_back.
      if (InTransaction) Attempts.push_back({R, SnapshotValues(R), false, false});
      const bool Ok = ApplyUpdate(MemTableData, R, Action, Applied, InTransaction ? &Attempts.back().Before : nullptr);
      // With a limit of 2, the first two failures go on and the third gives 3 > 2 and aborts. A
      // limit of 0 aborts on the first failure; with -1 the second test never lets it abort.
      // Skipped records count as failures too.
      if (!Ok && ++Failed > FApplyMaxErrors && FApplyMaxErrors >= 0) Action = ueaBreakAbortVx;
      // Aborting leaves the loop without an exception, so the records applied before it are still
      // committed and merged.
      if (Action == ueaBreakAbortVx) break;
      // A skipped record is not merged, so its change stays logged.
      if (Action == ueaCountinueSkip) continue;
      const bool KeepError = !Ok && Action == ueaCountinueVx;
      if (InTransaction) {
        // Only noted for now. Merging gives up the logged change, and the rollback path puts back
        // values alone, so it has to wait until the commit has succeeded.
        Attempts.back().Merge = true;
        Attempts.back().KeepError = KeepError;
      } else {
        MergeRecord(R, KeepError);
      }
    }
  } catch (...) {
    if (InTransaction) {
      // The server is rolled back first, then the values shown in the records; the exception goes
      // on afterwards.
      ApplyTransactionRollback();
      RollBack();
    }
    throw;
  }
  if (InTransaction) {
    try {
      // A commit that fails is treated like a failed update: nothing has been merged yet, so the
      // changes remain logged and can be applied again.
      ApplyTransactionCommit();
    } catch (...) {
      ApplyTransactionRollback();
      RollBack();
      throw;
    }
    for (const TAttempt& A : Attempts)
      if (A.Merge) MergeRecord(A.Rec, A.KeepError);
  }
  // Entries are cleaned up only here, after the loop, since removing them earlier would shift the
  // indexes it walks by.
  L->CleanupChangedRecs();
  return Applied;
}

// Gives the key fields that were set or, when there are none, the provider's fields of an allowed
// key type, joined as "ID;NAME". Without a provider the empty setting is returned.
String TDataDriverVx::ProviderKeyFields() const {
  if (!FKeyFields.empty() || !FProviderDataSet) return FKeyFields;
  String Keys;
  const TFieldTypesVx& Allowed = KeyAllowedFieldTypes();
  for (TField* F : *FProviderDataSet->Fields())
    if (Allowed.Contains(F->DataType())) {
      if (!Keys.empty()) Keys += ";";
      Keys += F->FieldName();
    }
  return Keys;
}

namespace {

// The same field names, in any order and case.
bool SameFieldList(const String& A, const String& B) {
  // Names are trimmed, upper-cased and sorted, so "Id; Line" and "LINE;ID" both become ID, LINE
  // and compare equal. Empty parts are dropped.
  auto Names = [](const String& L) {
    std::vector<String> R;
    for (const String& N : SplitString(L, ";"))
      if (!Trim(N).empty()) R.push_back(UpperCase(Trim(N)));
    std::sort(R.begin(), R.end());
    return R;
  };
  // Two empty lists do not count as equal; otherwise a provider that reports no key would seem to
  // declare an empty one unique.
  return !Trim(A).empty() && Names(A) == Names(B);
}

// Whether the provider itself says the key fields identify one row (its
// primary key, or a unique index over just those fields).
bool KeyIsDeclaredUnique(TDataSet* DataSet, const String& Keys) {
  // The provider's own key is asked first. An index counts only when it covers exactly the given
  // fields: a unique index over ID and LINE says nothing about ID alone.
  if (SameFieldList(DataSet->PSGetKeyFields(), Keys)) return true;
  if (TIndexDefs* Defs = DataSet->PSGetIndexDefs())
    for (Integer I = 0; I < Defs->Count(); ++I) {
      TIndexDef* D = Defs->Items(I);
      if ((D->Options().Contains(ixPrimary) || D->Options().Contains(ixUnique)) && SameFieldList(D->Fields(), Keys))
        return true;
    }
  return false;
}

// True when a row after the current one of DataSet has the same key values;
// the cursor comes back to where it was.
bool KeyRepeatsAfterCurrent(TDataSet* DataSet, const String& Keys, const Variant& Values) {
  std::vector<TField*> Fields;
  for (const String& Name : SplitString(Keys, ";"))
    if (!Trim(Name).empty()) Fields.push_back(DataSet->FieldByName(Trim(Name)));
  if (Fields.empty()) return false;
  auto KeyValue = [&](std::size_t I) {
    // The key values are an array for several fields and a plain value for one. Elements are
    // counted from the array's own low bound.
    return VarIsArray(Values) ? Values.GetElement({VarArrayLowBound(Values, 1) + static_cast<Integer>(I)}) : Values;
  };
  const TBookmark Here = DataSet->Bookmark();
  bool Repeats = false;
  DataSet->DisableControls();
  {
    TScopeGuard Enable([&] { DataSet->EnableControls(); });
    // Starts one row further on, since the current row matches itself. Rows before it need no
    // look, because Locate has stopped at the first match. Without a repeat, this walks to the
    // last row.
    for (DataSet->Next(); !DataSet->Eof() && !Repeats; DataSet->Next()) {
      bool Same = true;
      for (std::size_t I = 0; I < Fields.size() && Same; ++I) Same = VarEquals(Fields[I]->AsVariant(), KeyValue(I));
      Repeats = Same;
    }
    DataSet->GotoBookmark(Here);
  }
  return Repeats;
}

}  // namespace

// Finds the record's row in the provider and edits, inserts or deletes it there, then takes the
// stored values back into the record. It returns 1 after a change and 0 when there was nothing to
// do or resolving is switched off; problems are reported by exceptions.
Integer TDataDriverVx::DefaultUpdateRecord(TMemTableDataVx*, TMemoryRecordVx* MemRec) {
  if (!FResolveToDataSet || !FProviderDataSet || MemRec->UpdateStatus() == usUnmodified) return 0;
  TDataSet* P = FProviderDataSet;
  TBookmark Remembered = P->Active() ? P->Bookmark() : TBookmark();
  const TUpdateStatus Status = MemRec->UpdateStatus();
  {
    // The provider's position is put back on each way out, exceptions included, as long as the
    // bookmark is still valid.
    TScopeGuard Back([&] {
      if (!Remembered.empty() && P->Active() && P->BookmarkValid(Remembered)) P->GotoBookmark(Remembered);
    });
    const String Keys = ProviderKeyFields();
    if (Status == usModified || Status == usDeleted) {
      // The row is searched by the oldest values, because the provider still holds the key from
      // before any edit of the record.
      const Variant Values = MemRec->GetDataValues(Keys, dvvOldestValue);
      if (!P->Locate(Keys, Values, {})) throw Exception(SDriverRecordNotFoundVx);
      // Locate takes the first of equal rows; changing it could hit the wrong one.
      if (!KeyIsDeclaredUnique(P, Keys) && KeyRepeatsAfterCurrent(P, Keys, Values))
        throw Exception(SDriverKeyNotUniqueVx);
      // The remembered row is the one about to be deleted, so there will be nothing to go back to.
      if (Status == usDeleted && !Remembered.empty() && P->CompareBookmarks(P->Bookmark(), Remembered) == 0)
        Remembered.clear();
    }
    TMTDataStructVx* S = MemRec->DataStruct();
    switch (Status) {
      case usModified: P->Edit(); break;
      case usInserted: P->Insert(); break;
      default: P->Delete(); break;
    }
    if (Status == usModified || Status == usInserted) {
      try {
        // Fields that the provider does not have, or has as read-only, are left out of the write.
        for (Integer I = 0; I < S->Count(); ++I)
          if (TField* F = P->FindField(S->DataFields(I)->GetFieldName()); F && !F->ReadOnly())
            F->SetAsVariant(MemRec->GetDataValue(I, dvvValueVx));
        P->Post();
      } catch (...) {
        // The provider is not left half edited for the next record.
        if (P->State() == dsEdit || P->State() == dsInsert) P->Cancel();
        throw;
      }
      // Server-side defaults and computed values reach the table.
      BeginRecordWrite(MemRec);
      try {
        // Read-only fields are included on the way back, unlike in the write above, because the
        // provider may have computed them.
        for (Integer I = 0; I < S->Count(); ++I)
          if (TField* F = P->FindField(S->DataFields(I)->GetFieldName())) MemRec->SetDataValue(I, dvvValueVx, F->AsVariant());
      } catch (...) {
        // Without this the record would stay in edit state with only part of the provider's
        // values.
        MemRec->Cancel();
        throw;
      }
      MemRec->Post();
    }
  }
  return 1;
}

// ---------------------------------------------------------------------------
// Refreshing a record

void TDataDriverVx::RefreshRecord(TMemoryRecordVx* MemRecord) {
  if (FOnRefreshRecord)
    FOnRefreshRecord(this, MemRecord->DataStruct()->MemTableData(), MemRecord);
  else
    DefaultRefreshRecord(MemRecord);
}

void TDataDriverVx::DefaultRefreshRecord(TMemoryRecordVx* MemRecord) {
  TDataSet* P = FProviderDataSet;
  if (!P) return;
  if (FKeyFields.empty()) throw Exception(SDriverKeyFieldsForRefreshVx);
  TBookmark Remembered = P->Active() ? P->Bookmark() : TBookmark();
  // The provider's columns are mapped by their own names, whatever the
  // reader's map says; the reader's map is kept for further reading.
  std::vector<Integer> ReaderMap;
  // Leaves the driver's map empty, so the first assignment below builds one for the provider; the
  // swap at the end puts the reader's map back.
  ReaderMap.swap(FDataToRecFields);
  auto Finally = [&] {
    FDataToRecFields.swap(ReaderMap);
    if (!Remembered.empty() && P->Active() && P->BookmarkValid(Remembered)) P->GotoBookmark(Remembered);
  };
  TScopeGuard OnExit([&] { Finally(); });
  // A modified record may have had its key edited, so the old value is used to find the row.
  const TDataValueVersionVx KeyVersion = MemRecord->UpdateStatus() == usModified ? dvvOldValueVx : dvvValueVx;
  const Variant Values = MemRecord->GetDataValues(FKeyFields, KeyVersion);
  if (!P->Locate(FKeyFields, Values, {})) throw Exception(SDriverKeyNotFoundVx);
  TMemTableDataVx* Store = MemRecord->DataStruct()->MemTableData();
  // Goes through AssignFieldValue, so a handler for single fields takes part in a refresh as well.
  // The values arrive as dvvRefreshValue.
  for (Integer I = 0; I < MemRecord->DataStruct()->Count(); ++I) AssignFieldValue(Store, MemRecord, I, dvvRefreshValue, P);
}

// ---------------------------------------------------------------------------
// Key field types and the server-type registry

TFieldTypesVx& KeyAllowedFieldTypes() {
  // Decides which fields ProviderKeyFields may use when no key fields are set. The set is returned
  // by reference and shared by the whole process, so a change affects every such driver.
  static TFieldTypesVx Types{ftUnknown,    ftString,      ftSmallint,     ftInteger,      ftWord,      ftBoolean,
                             ftFloat,      ftCurrency,    ftBCD,          ftDate,         ftTime,      ftDateTime,
                             ftBytes,      ftVarBytes,    ftAutoInc,      ftFixedChar,    ftWideString, ftLargeint,
                             ftADT,        ftArray,       ftReference,    ftVariant,      ftInterface, ftIDispatch,
                             ftGuid,       ftTimeStamp,   ftFMTBcd,       ftFixedWideChar, ftWideMemo, ftOraTimeStamp,
                             ftOraInterval, ftLongWord,   ftShortint,     ftByte,         ftExtended,  ftSingle};
  return Types;
}

void SetKeyAllowedFieldTypes(const TFieldTypesVx& Value) { KeyAllowedFieldTypes() = Value; }

namespace {

struct TServerTypeEntry {
  String Name;
  TClass Class;
};

// Made on first registration and kept for the life of the process, so that
// the start-up objects of other sources may register and unregister in any order.
std::unique_ptr<std::vector<TServerTypeEntry>>& ServerTypes() {
  static std::unique_ptr<std::vector<TServerTypeEntry>> List;
  return List;
}

// Valid indexes run from 0 to the count less one. With no list yet, each index throws the same
// list error.
const TServerTypeEntry& ServerTypeAt(Integer Index) {
  auto& L = ServerTypes();
  if (!L || Index < 0 || Index >= static_cast<Integer>(L->size())) throw EListError(SListIndexError, {Index});
  return (*L)[static_cast<std::size_t>(Index)];
}

}  // namespace

// Names are compared without regard to case, and a repeated one throws before anything is added,
// so the list stays as it was.
void RegisterServerType(TClass AClass, const String& ServerTypeName) {
  auto& L = ServerTypes();
  if (!L) L = std::make_unique<std::vector<TServerTypeEntry>>();
  for (const TServerTypeEntry& E : *L)
    if (AnsiSameText(E.Name, ServerTypeName))
      throw Exception("Server type w ith name: \"" + ServerTypeName + "\" is already registered");
  L->push_back({ServerTypeName, AClass});
}

Integer ServerTypeCount() {
  auto& L = ServerTypes();
  return L ? static_cast<Integer>(L->size()) : 0;
}

String ServerTypeName(Integer Index) { return ServerTypeAt(Index).Name; }

TClass ServerTypeClass(Integer Index) { return ServerTypeAt(Index).Class; }

// An unknown name, or a list not made yet, gives nullptr instead of an exception, so the caller
// must test the result.
TClass FindServerTypeClass(const String& ServerTypeName) {
  if (auto& L = ServerTypes())
    for (const TServerTypeEntry& E : *L)
      if (AnsiSameText(E.Name, ServerTypeName)) return E.Class;
  return nullptr;
}

// Drops the list itself and not just its entries; a later registration makes a new one.
void ClearServerTypes() { ServerTypes().reset(); }

// ---------------------------------------------------------------------------
// Published properties

VX_PUBLISHED(TDataSetDriverVx) {
  using C = TDataSetDriverVx;
  Prop<String>("KeyFields", &C::KeyFields, &C::SetKeyFields);
  Prop("ProviderDataSet", &C::ProviderDataSet, &C::SetProviderDataSet);
  Event("OnBuildDataStruct", &C::OnBuildDataStruct, &C::SetOnBuildDataStruct);
  Event("OnProduceDataReader", &C::OnProduceDataReader, &C::SetOnProduceDataReader);
  Event("OnAssignFieldValue", &C::OnAssignFieldValue, &C::SetOnAssignFieldValue);
  Event("OnReadRecord", &C::OnReadRecord, &C::SetOnReadRecord);
  Event("OnRefreshRecord", &C::OnRefreshRecord, &C::SetOnRefreshRecord);
  Event("OnUpdateRecord", &C::OnUpdateRecord, &C::SetOnUpdateRecord);
  Event("OnUpdateError", &C::OnUpdateError, &C::SetOnUpdateError);
  // The declared default is what streaming compares with, so it has to agree with the value a new
  // driver starts with.
  Prop("ResolveToDataSet", &C::ResolveToDataSet, &C::SetResolveToDataSet).Default(true);
}

namespace {

// Registers the drivers for streaming at start-up, removes them at shut-down.
class TDataDriverRegistrar {
 public:
  TDataDriverRegistrar() {
    // Called for its side effect: the set of key types is built before this object is complete and
    // is therefore destroyed after it.
    KeyAllowedFieldTypes();
    RegisterClasses({TDataSetDriverVx::StaticClass()});
  }
  ~TDataDriverRegistrar() { UnRegisterClasses({TDataSetDriverVx::StaticClass()}); }
};

const TDataDriverRegistrar GDataDriverRegistrar;

}  // namespace

}  // namespace vx
