// The in-memory data set's side of its data driver: binding, fetching on
// demand, refreshing, reverting, cancelling, merging and applying cached
// changes.

#include "memtable/DataDriverVx.h"
#include "memtable/DataDriverVxInternal.h"
#include "memtable/MemTableVx.h"
#include "platform/db/DBConsts.h"
#include "platform/db/FieldDefs.h"
#include "platform/rtl/ScopeGuard.h"

namespace vx {

// Ties an in-memory table to the driver that supplies its records and takes its changes back.
// SetDataDriver makes the link; DriverPrepareOpen then obtains the reader and settles the record
// structure, DoFetchRecords brings rows into the store, and DriverClosed releases the reader.
// Changes travel the other way through InternalApplyUpdates, reached from ApplyUpdates and from
// the callback set on the records view. Bulk steps run inside a records view update, so the view
// is brought up to date once for the whole step. Calculated and lookup values for buffers and for
// the store both come from CalculateFields.
inline constexpr const char* SMemTableNoRecordsVx = "There are no records.";
inline constexpr const char* SRefreshDiscardsChangesVx = "Refresh would discard cached changes that were not applied";

// ---------------------------------------------------------------------------
// Binding

void TCustomMemTableVx::SetDataDriver(TDataDriverVx* Value) {
  if (Value == FDataDriver) return;
  // A table that shows another table's records fetches nothing itself.
  if (Value && FExternalMemData) throw Exception(SDriverWithExternalMemDataVx);
  // The old link is undone in full before the new one is made. FDataDriver is cleared before the
  // notification is dropped, so the table no longer refers to the old driver by then.
  if (TDataDriverVx* Old = FDataDriver) {
    Old->SetDataDriverConsumer(nullptr);
    FDataDriver = nullptr;
    Old->RemoveFreeNotification(this);
  }
  FDataDriver = Value;
  if (Value) {
    // A driver serves one table.
    if (auto* Other = dynamic_cast<TCustomMemTableVx*>(Value->GetDataDriverConsumer()); Other && Other != this)
      Other->SetDataDriver(nullptr);
    // This must follow the release of the other table, whose own SetDataDriver(nullptr) sets the
    // driver's consumer to null and would otherwise wipe out this assignment.
    Value->SetDataDriverConsumer(this);
    DriverStructChanged();
    // The callback captures this table and passes -1 as the error limit. It is taken off again
    // when the driver is set to null.
    FRecordsView->SetOnApplyUpdates([this](TMemTableDataVx* D) { InternalApplyUpdates(D, -1); });
    Value->FreeNotification(this);
  } else if (FRecordsView) {
    FRecordsView->SetOnApplyUpdates(nullptr);
  }
  datadriver::BroadcastDesignChange(this);
}

void TCustomMemTableVx::DriverStructChanged() { DataEvent(dePropertyChange, 0); }

void TCustomMemTableVx::SetParams(TParams* Value) { FParams->Assign(Value); }

void TCustomMemTableVx::SetDataSetReader(TDataSet* Value) {
  if (Value == FDataSetReader) return;
  // The driver may itself be the reader. Its free notification then belongs to the driver link and
  // must stay, or Notification would not hear of the driver's removal.
  if (FDataSetReader && FDataSetReader != static_cast<TComponent*>(FDataDriver))
    FDataSetReader->RemoveFreeNotification(this);
  FDataSetReader = Value;
  if (Value) Value->FreeNotification(this);
}

void TCustomMemTableVx::Notification(TComponent* AComponent, TOperation Operation) {
  TDataSet::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FDataSetReader) FDataSetReader = nullptr;
  // SetDataDriver clears the consumer, the field and the view's callback together; setting only
  // FDataDriver to null would leave the callback behind.
  if (AComponent == FDataDriver) SetDataDriver(nullptr);
  if (AComponent && AComponent == FExternalMemData) ExternalMemDataRemoved();
}

// ---------------------------------------------------------------------------
// Opening, closing and fetching

void TCustomMemTableVx::DriverPrepareOpen() {
  // The structure comes from the first source that applies: a persistent structure that already
  // has columns is kept and just its records are reset, else existing fields define it, else the
  // driver does. The reader is set first in each case.
  if (!FDataDriver) return;
  SetDataSetReader(FDataDriver->GetDataReader());
  if (FOptions.Contains(mtoPersistentStructVx) && FInternMemTableData->DataStruct()->Count() > 0)
    FInternMemTableData->ResetRecords();
  else if (FieldCount() > 0)
    FInternMemTableData->DataStruct()->BuildStructFromFields(Fields());
  else
    FDataDriver->BuildDataStruct(FInternMemTableData->DataStruct());
}

bool TCustomMemTableVx::DriverFieldDefs() {
  if (FActive || !FDataDriver || !ComponentState().Contains(csDesigning)) return false;
  // A throwaway store receives the driver's structure, so asking for field definitions at design
  // time leaves the table's own store untouched.
  TMemTableDataVx Temp(nullptr);
  FDataDriver->BuildDataStruct(Temp.DataStruct());
  FieldDefs()->Clear();
  Temp.DataStruct()->BuildFieldDefsFromStruct(FieldDefs());
  FieldDefs()->SetUpdated(true);
  return true;
}

void TCustomMemTableVx::DriverClosed() {
  // The store's callback holds a pointer to this table, so it is removed before the reader is let
  // go and the driver is told.
  BindInternalCalcFields(false);
  SetDataSetReader(nullptr);
  if (FDataDriver) FDataDriver->ConsumerClosed(this);
}

void TCustomMemTableVx::DriverFetchPastEnd(bool All) {
  if (!FDataDriver || FDataDriver->ProviderEOF()) return;
  InRecordsViewUpdate([&] { DoFetchRecords(All ? -1 : 1); });
}

Integer TCustomMemTableVx::DoFetchRecords(Integer Count) {
  if (!FDataDriver) return 0;
  TMemTableDataVx* Store = FInternMemTableData.get();
  // Count is measured in visible rows, while the return value also counts hidden ones. With 10
  // rows in view and Count 5 the target is 15; if the filter hides 2 of the 5 read, the view holds
  // 13 and the loop reads single records until it holds 15 or the provider ends. A Count of -1
  // gives a target of 9, already met, so one ReadData call does all the work.
  const Integer N0 = FRecordsView->ViewItemsCount();
  Integer Total = FDataDriver->ReadData(Store, Count);
  const Integer Target = N0 + Count;
  if (FRecordsView->ViewItemsCount() >= Target || FDataDriver->ProviderEOF()) return Total;
  // Records that the filter hides do not count towards the rows asked for.
  while (!FDataDriver->ProviderEOF() && FRecordsView->ViewItemsCount() < Target)
    Total += FDataDriver->ReadData(Store, 1);
  return Total;
}

Integer TCustomMemTableVx::FetchRecords(Integer Count) {
  if (!Active()) return 0;
  Integer Got = 0;
  BeginRecordsViewUpdate();
  try {
    Got = FInternMemTableData->FetchRecords(Count);
  } catch (...) {
    // The update must be closed on failure too, or the begin and end calls would no longer
    // balance; false reports that nothing changed.
    EndRecordsViewUpdate(false);
    throw;
  }
  if (Got > 0) FRecordsViewUpdated = true;
  EndRecordsViewUpdate(Got > 0);
  return Got;
}

void TCustomMemTableVx::InternalRefresh() {
  // Refreshing clears the store, and the change log with it, so pending changes stop the refresh
  // before anything is touched. Without a driver no records are reloaded and just the filter is
  // run again.
  if (FDataDriver && HasCachedChanges()) DatabaseError(SRefreshDiscardsChangesVx);
  DisableControls();
  TScopeGuard Enable([&] { EnableControls(); });
  if (FDataDriver) {
    FDataDriver->RefreshReader();
    // A detail read on the provider's side asks again with the master's values.
    if (MasterSource() && FMasterDetailSide != mdsOnSelfVx) SetParamsFromCursor();
    // A reader read halfway would give only its rest: the data starts anew.
    FDataDriver->SetProviderEOF(true);
    SetDataSetReader(FDataDriver->GetDataReader());
    InRecordsViewUpdate(
        [&] {
          ClearBuffers();
          ClearRecords();
          DoFetchRecords(FFetchAllOnOpen ? -1 : 1);
        },
        true);
  }
  InternalRefreshFilter();
}

// ---------------------------------------------------------------------------
// One record

void TCustomMemTableVx::RefreshRecord() {
  CheckActive();
  UpdateCursorPos();
  // UpdateCursorPos has just set FRecordPos; an empty view or a position outside it skips the
  // driver call, and the buffers are resynchronised all the same.
  if (FDataDriver && FRecordsView->Count() > 0 && FRecordPos >= 0 && FRecordPos < FRecordsView->Count())
    FDataDriver->RefreshRecord(FRecordsView->Rec(FRecordPos));
  Resync({});
}

void TCustomMemTableVx::RevertRecord() {
  // An edit in progress is dropped first, so that what is reverted is the stored record and not
  // half-entered values.
  Cancel();
  CheckBrowseMode();
  UpdateCursorPos();
  if (FRecordsView->Count() == 0 || FRecordPos < 0 || FRecordPos >= FRecordsView->Count())
    throw Exception(SMemTableNoRecordsVx);
  if (!FRecordsView->ViewAsTreeList()) FRecordsView->RevertRecord(FRecordPos);
  Resync({});
}

TUpdateStatus TCustomMemTableVx::UpdateStatus() const {
  CheckActive();
  const Integer N = GetRecNo();
  // GetRecNo counts from 1 and the view from 0: record number 3 reads Rec(2). Zero, or a row not
  // yet in the view, counts as unmodified.
  if (N <= 0 || N > FRecordsView->Count()) return usUnmodified;
  return FRecordsView->Rec(N - 1)->UpdateStatus();
}

TUpdateErrorVx* TCustomMemTableVx::GetUpdateError() const {
  CheckActive();
  TMTRecBuf* B = nullptr;
  if (!GetActiveRecBuf(B) || !B || B->RecordNumber < 0 || B->RecordNumber >= FRecordsView->Count()) return nullptr;
  return FRecordsView->Rec(B->RecordNumber)->UpdateError();
}

// ---------------------------------------------------------------------------
// The change log

bool TCustomMemTableVx::HasCachedChanges() const {
  // A reverted record keeps its slot in the log but has nothing to apply.
  for (const TMemoryRecordVx* R : FInternMemTableData->RecordsList()->DeltaList())
    if (R && R->UpdateStatus() != usUnmodified) return true;
  return false;
}

void TCustomMemTableVx::CancelUpdates() {
  FRecordsView->CancelUpdates();
  if (Active()) Resync({});
}

void TCustomMemTableVx::MergeChangeLog() { FRecordsView->MergeChangeLog(); }

// With no driver there is nobody to send changes to, so merging the log accepts them as they stand
// and reports 0.
Integer TCustomMemTableVx::InternalApplyUpdates(TMemTableDataVx* AMemTableData, Integer MaxErrors) {
  if (!FDataDriver) {
    FRecordsView->MergeChangeLog();
    return 0;
  }
  return FDataDriver->ApplyUpdatesLimited(AMemTableData, MaxErrors);
}

Integer TCustomMemTableVx::ApplyUpdates(Integer MaxErrors) {
  CheckActive();
  Integer Applied = 0;
  // One resynchronisation after the whole log, none when applying raised.
  InRecordsViewUpdate([&] { Applied = InternalApplyUpdates(FInternMemTableData.get(), MaxErrors); }, true);
  UpdateCursorPos();
  Resync({});
  return Applied;
}

// ---------------------------------------------------------------------------
// Calculated and lookup fields

void TCustomMemTableVx::CalculateFields(TRecordBuffer Buffer) {
  SetCalcBuffer(Buffer);
  TMTRecBuf* B = BufferToRecBuf(Buffer);
  // A window on a stored record keeps its calculated values until the record changes.
  if (B && B->UseMemRec && !B->NeedUpdateCalcFields) return;
  ClearCalcFields(Buffer);
  for (TField* F : *Fields())
    if (F->FieldKind() == fkLookup) SetFieldData(F, CalcLookupValue(F));
  DoOnCalcFields();
  if (B) B->NeedUpdateCalcFields = false;
}

void TCustomMemTableVx::RefreshInternalCalcFields(TRecordBuffer Buffer) { CalculateFields(Buffer); }

Variant TCustomMemTableVx::CalcLookupValue(TField* AField) {
  if (AField->LookupCache()) {
    // The cached list answers without touching the lookup data set.
    if (AField->LookupList().empty() && AField->LookupDataSet() && AField->LookupDataSet()->Active())
      AField->RefreshLookupList();
    return AField->LookupListValue(FieldValues(AField->KeyFields()));
  }
  // A lookup data set that is absent or closed yields Null instead of an error.
  TDataSet* L = AField->LookupDataSet();
  if (L && L->Active()) return L->Lookup(AField->LookupKeyFields(), FieldValues(AField->KeyFields()), AField->LookupResultField());
  return Null();
}

// Binding a table without internally calculated fields also removes a callback left from before.
void TCustomMemTableVx::BindInternalCalcFields(bool Bind) {
  if (Bind && InternalCalcFields())
    FInternMemTableData->SetOnFieldCalculation(
        [this](TMemoryRecordVx* R, std::vector<Variant>& V) { CalcInternalFieldProg(R, V); });
  else if (FInternMemTableData->OnFieldCalculation())
    FInternMemTableData->SetOnFieldCalculation(nullptr);
}

void TCustomMemTableVx::CalcInternalFieldProg(TMemoryRecordVx* MemRec, std::vector<Variant>& Values) {
  // The temporary state lets the field writes through and keeps them from raising change events.
  // The guards unwind in reverse, leaving the instant read before the state is restored, even when
  // a handler raises.
  const TDataSetState Saved = SetTempState(dsInternalCalc);
  TScopeGuard Restore([&] { RestoreState(Saved); });
  InstantReadEnter(MemRec);
  TScopeGuard Leave([&] { InstantReadLeave(); });
  TMTRecBuf* B = GetInstantBuffer();
  // Without this mark CalculateFields would return early for a window on a stored record and hand
  // back old values.
  B->NeedUpdateCalcFields = true;
  CalculateFields(FInstantBuffers.back());
  for (TField* F : *Fields())
    if (F->FieldNo() > 0 && F->FieldKind() == fkInternalCalc &&
        F->FieldNo() - 1 < static_cast<Integer>(Values.size()))
      Values[static_cast<std::size_t>(F->FieldNo() - 1)] = F->AsVariant();
}

// The caller owns the result. It takes over the field definitions, not the records, and caching is
// switched on before the data set is created.
std::unique_ptr<TCustomMemTableVx> TCustomMemTableVx::CreateDeltaDataSet() {
  auto Delta = std::make_unique<TCustomMemTableVx>(nullptr);
  Delta->FieldDefs()->Assign(FieldDefs());
  Delta->SetCachedUpdates(true);
  Delta->CreateDataSet();
  return Delta;
}

}  // namespace vx
