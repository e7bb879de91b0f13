// What the in-memory data set offers the grids: instant reading of any row,
// the grid's row numbering, view events for registered receivers, range
// aggregation and the table's aggregate fields.

#include <algorithm>

#include "memtable/MemTableVx.h"
#include "platform/db/FMTBcd.h"
#include "platform/db/Fields.h"
#include "platform/rtl/ScopeGuard.h"

namespace vx {

// Lets a grid read any row without moving the cursor, follow changes of the view and total a range
// of rows. InstantReadEnter pushes a buffer loaded for one row and InstantReadLeave pops it, so
// the calls must pair up, and a nested read returns to the outer row. A record being inserted
// takes a grid row that the view does not hold, so row numbers are shifted around
// FInstantReadCurRowNum. View changes go through MTViewDataEvent to the registered receivers or,
// while controls are disabled, are held until a later DataEvent.
VX_IMPLEMENT_CLASS(TMTEventReceiversVx)

// ---------------------------------------------------------------------------
// Receivers

void TMTEventReceiversVx::Add(TPersistent* AReceiver) {
  // Null and repeated receivers are ignored, so one receiver hears of an event once and a single
  // Remove is enough.
  if (!AReceiver || Contains(AReceiver)) return;
  FList.push_back(AReceiver);
  // Only components announce their destruction; any other receiver has to unregister before it
  // goes away.
  if (auto* C = dynamic_cast<TComponent*>(AReceiver)) C->FreeNotification(this);
}

void TMTEventReceiversVx::Remove(TPersistent* AReceiver) {
  auto It = std::find(FList.begin(), FList.end(), AReceiver);
  if (It == FList.end()) return;
  FList.erase(It);
  if (auto* C = dynamic_cast<TComponent*>(AReceiver)) C->RemoveFreeNotification(this);
}

bool TMTEventReceiversVx::Contains(const TPersistent* AReceiver) const {
  return std::find(FList.begin(), FList.end(), AReceiver) != FList.end();
}

void TMTEventReceiversVx::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  // A destroyed component drops out by address; for one that is not in the list this does nothing.
  if (Operation == opRemove) std::erase(FList, static_cast<TPersistent*>(AComponent));
}

void TCustomMemTableVx::RegisterEventReceiver(TPersistent* AReceiver) { FEventReceivers->Add(AReceiver); }

void TCustomMemTableVx::UnregisterEventReceiver(TPersistent* AReceiver) { FEventReceivers->Remove(AReceiver); }

Integer TCustomMemTableVx::EventReceiverCount() const { return FEventReceivers->Count(); }

// ---------------------------------------------------------------------------
// Row numbering

Integer TCustomMemTableVx::ViewRecordIndexToViewRowNum(Integer Index) const {
  // With the inserted row at 3, view index 2 stays grid row 2 and view index 3 becomes row 4.
  return FStateInsert && Index >= FInstantReadCurRowNum ? Index + 1 : Index;
}

Integer TCustomMemTableVx::InstantReadRowCount() {
  // During a view update the cursor is not synchronised; only the count is taken.
  if (FRecordsViewUpdating == 0) UpdateCursorPos();
  // The record being inserted is not yet in the view: 10 records give 11 rows.
  return RecordCount() + (State() == dsInsert ? 1 : 0);
}

Integer TCustomMemTableVx::GetInstantReadCurRowNum() {
  UpdateCursorPos();
  return FInstantReadCurRowNum;
}

// ---------------------------------------------------------------------------
// Instant reading

void TCustomMemTableVx::InstantReadEnter(Integer RowNum) {
  TRecordBuffer Buf = AllocRecordBuffer();
  FInstantBuffers.push_back(Buf);
  FInstantReadMode = true;
  TMTRecBuf* B = BufferToRecBuf(Buf);
  const TDataSetState S = State();
  // Only the cursor's row reads from the edit; other rows show their stored records even while an
  // edit is pending.
  if ((S == dsEdit || S == dsInsert) && RowNum == FInstantReadCurRowNum) {
    // The row being edited shows the values of the edit.
    if (TMTRecBuf* A = BufferToRecBuf(ActiveBuffer())) {
      B->BookmarkData = A->BookmarkData;
      B->BookmarkFlag = A->BookmarkFlag;
      B->RecordStatus = A->RecordStatus;
      B->RecordNumber = A->RecordNumber;
      B->NewTreeNodeExpanded = A->NewTreeNodeExpanded;
      B->NewTreeNodeHasChildren = A->NewTreeNodeHasChildren;
      B->RecView = A->RecView;
      B->MemRec = A->MemRec;
      B->Values = A->Values;
      B->UseMemRec = A->UseMemRec;
    }
    // An inserted row has no stored record, so the links are cut and only the copied values
    // remain. InstantReadViewRow recognises the row by the record number -1.
    if (S == dsInsert) {
      B->RecordNumber = -1;
      B->RecView = nullptr;
      B->MemRec = nullptr;
      B->UseMemRec = false;
      B->BookmarkData.RecId = 0;
      B->BookmarkData.RecViewIndex = -1;
    }
    return;
  }
  Integer Row = RowNum;
  // Grid rows below the inserted one lie one higher in the view: with the insertion at 3, grid row
  // 5 reads view row 4. This reverses ViewRecordIndexToViewRowNum.
  if (S == dsInsert && Row > FInstantReadCurRowNum) --Row;
  // A row outside the view reads as an empty record rather than a stray one.
  if (Row >= 0 && Row < FRecordsView->Count())
    RecordToBuffer(FRecordsView->Rec(Row), Buf, Row);
  else
    InternalInitRecord(Buf);
}

void TCustomMemTableVx::InstantReadEnter(TMemoryRecordVx* Rec, Integer RowNum) {
  TRecordBuffer Buf = AllocRecordBuffer();
  FInstantBuffers.push_back(Buf);
  FInstantReadMode = true;
  TMTRecBuf* B = BufferToRecBuf(Buf);
  B->MemRec = Rec;
  B->RecordNumber = RowNum;
  B->BookmarkFlag = bfCurrent;
  // A null record gets RecId 0, the same value that an inserted row has.
  B->BookmarkData = {Rec ? Rec->HashCode() : 0, RowNum, -1};
  B->UseMemRec = true;
}

void TCustomMemTableVx::InstantReadEnter(TMemRecViewVx* RecView, Integer RowNum) {
  InstantReadEnter(RecView ? RecView->Rec() : nullptr, RowNum);
  // The overload above has just pushed its buffer, so the innermost buffer is this read's own.
  GetInstantBuffer()->RecView = RecView;
}

void TCustomMemTableVx::InstantReadLeave() {
  if (FInstantBuffers.empty()) throw Exception(SInstantReadNotActiveVx);
  TRecordBuffer B = FInstantBuffers.back();
  FInstantBuffers.pop_back();
  FreeRecordBuffer(B);
  // The mode stays on while outer reads remain: after two enters and one leave it is still true.
  FInstantReadMode = !FInstantBuffers.empty();
}

TMTRecBuf* TCustomMemTableVx::GetInstantBuffer() const {
  return FInstantBuffers.empty() ? nullptr : BufferToRecBuf(FInstantBuffers.back());
}

// Turns the innermost read's view index into a grid row; with no read in progress the cursor's row
// is the answer.
Integer TCustomMemTableVx::InstantReadViewRow() {
  if (FInstantBuffers.empty()) return GetInstantReadCurRowNum();
  const Integer Row = GetInstantBuffer()->RecordNumber;
  if (State() != dsInsert) return Row;
  if (Row == -1) return FInstantReadCurRowNum;
  // With the insertion at 3, record number 2 stays row 2 and record number 3 becomes row 4.
  return Row >= FInstantReadCurRowNum ? Row + 1 : Row;
}

// ---------------------------------------------------------------------------
// The current stored record

TMemoryRecordVx* TCustomMemTableVx::GetRec() const {
  CheckActive();
  TMTRecBuf* B;
  // Null when there is no active record buffer, so callers have to expect it even on an open
  // table.
  return GetActiveRecBuf(B) ? B->MemRec : nullptr;
}

TMemRecViewVx* TCustomMemTableVx::GetRecView() const {
  CheckActive();
  TMTRecBuf* B;
  return GetActiveRecBuf(B) ? B->RecView : nullptr;
}

bool TCustomMemTableVx::SetToRec(TMemoryRecordVx* Rec) {
  CheckActive();
  const Integer Row = Rec ? FRecordsView->IndexOfRec(Rec) : -1;
  // A null record or one that the view does not list leaves the cursor where it is.
  if (Row < 0) return false;
  // Record numbers count from one, view rows from zero.
  SetRecNo(Row + 1);
  return true;
}

// An object of another class casts to null and so gives false.
bool TCustomMemTableVx::SetToRec(TObject* Rec) { return SetToRec(dynamic_cast<TMemoryRecordVx*>(Rec)); }

// ---------------------------------------------------------------------------
// View events

void TCustomMemTableVx::SendViewEvent(Integer RowNum, TMTViewEventTypeVx Event, Integer OldRowNum) {
  // A receiver may unregister itself or others while being told.
  const Integer N = FEventReceivers->Count();
  std::vector<TPersistent*> Receivers;
  Receivers.reserve(static_cast<std::size_t>(N));
  for (Integer I = 0; I < N; ++I) Receivers.push_back(FEventReceivers->Items(I));
  // The round runs over a copy, and membership is checked again right before each call, because an
  // earlier receiver may have removed a later one. Receivers added during the round are not told
  // of this event.
  for (TPersistent* R : Receivers)
    if (FEventReceivers->Contains(R))
      if (auto* Intf = Supports<IMTEventReceiverVx>(R)) Intf->MTViewDataEvent(RowNum, Event, OldRowNum);
}

void TCustomMemTableVx::MTViewDataEvent(Integer RowNum, TMTViewEventTypeVx Event, Integer OldRowNum) {
  if (!Active()) return;
  if (ControlsDisabled()) {
    // The first event is held exactly as it came, so a lone row insertion still reaches the
    // receivers as one.
    if (FMTViewDataEventInactiveCount == 0) {
      FInactiveEventRowNum = RowNum;
      FInactiveEvent = Event;
      FInactiveEventOldRowNum = OldRowNum;
      FMTViewDataEventInactiveCount = 1;
    } else {
      // Two row events cannot be held in one slot, so from the second on they merge into a general
      // change without row numbers.
      FInactiveEventRowNum = -1;
      FInactiveEvent = mtViewDataChangedVx;
      FInactiveEventOldRowNum = -1;
      FMTViewDataEventInactiveCount = 2;
    }
    return;
  }
  FMTViewDataEventInactiveCount = 0;
  SendViewEvent(RowNum, Event, OldRowNum);
  // A record arriving at or above the inserted row pushes it down: a pending row 4 becomes 5 when
  // a record appears at 2. The later deletion event then names the right row.
  if (FStateInsert && Event == mtRowInsertedVx && RowNum <= FStateInsertRowNum) ++FStateInsertRowNum;
}

void TCustomMemTableVx::DataEvent(TDataEvent Event, NativeInt Info) {
  // Runs before the event itself is handled, so receivers learn of the held change first.
  if (Active() && !ControlsDisabled() && FMTViewDataEventInactiveCount > 0) {
    FMTViewDataEventInactiveCount = 0;
    MTViewDataEvent(FInactiveEventRowNum, FInactiveEvent, FInactiveEventOldRowNum);
  }
  switch (Event) {
    case deLayoutChange: FRecordsView->UpdateAllLookupBuffer(); break;
    case deUpdateState:
      // FStateInsert lets this run once per insertion, even if the state event comes again while
      // still inserting.
      if (State() == dsInsert && !FStateInsert) {
        FStateInsert = true;
        const Integer Row = GetInstantReadCurRowNum();
        MTViewDataEvent(Row, mtRowInsertedVx, -1);
        // Read again after the receivers were told, since the row is needed later for the deletion
        // event.
        FStateInsertRowNum = GetInstantReadCurRowNum();
      } else if (State() == dsBrowse && FStateInsert) {
        FStateInsert = false;
        // A posted record comes back through the view's own insertion event.
        if (FRecordsView->ViewAsTreeList())
          MTViewDataEvent(-1, mtViewDataChangedVx, -1);
        else
          MTViewDataEvent(FStateInsertRowNum, mtRowDeletedVx, -1);
        FStateInsertRowNum = -1;
      } else if (State() == dsInactive) {
        FStateInsert = false;
        FStateInsertRowNum = -1;
      }
      break;
    case deFieldListChange:
      // The slots of calculated and lookup fields follow field positions, so they are assigned
      // anew before the view is synchronised.
      if (Active()) BindCalFields();
      if (Active() && !ComponentState().Contains(csLoading)) {
        FRecordsView->Aggregates()->Reset();
        ResyncView();
      }
      break;
    default: break;
  }
  TDataSet::DataEvent(Event, Info);
  // Reached with the first event after opening; FOldActive keeps later events from repeating it.
  if (Active() && !FOldActive) MTViewDataEvent(-1, mtViewDataChangedVx, -1);
  FOldActive = Active();
}

void TCustomMemTableVx::MTEnableControls(bool ForceUpdateState) {
  if (ControlsDisabled()) {
    // Controls are still disabled, so this is held, not sent; whatever was held before, receivers
    // get a general change once a DataEvent arrives with controls enabled.
    MTViewDataEvent(-1, mtViewDataChangedVx, -1);
    if (ForceUpdateState) DataEvent(deDisabledStateChange, -1);
  }
  EnableControls();
}

// ---------------------------------------------------------------------------
// Aggregation over a range of rows

namespace {
bool IsAggregatableVarType(TVarType T) {
  switch (T) {
    case varSmallint:
    case varInteger:
    case varSingle:
    case varDouble:
    case varCurrency:
    case varDate:
    case varShortInt:
    case varByte:
    case varWord:
    case varUInt32:
    case varInt64: return true;
    // This variant type's code comes from a function call and cannot be a case label.
    default: return T == VarFMTBcd();
  }
}
}  // namespace

void TCustomMemTableVx::GetAggregatedValuesForRange(const TBookmark& FromBM, const TBookmark& ToBM,
                                                    const String& FieldName, TAggrResultArr& ResultArr,
                                                    TAggrFunctionsVx AggrFuncs) {
  // The results are set before the first early return, so a closed table or a bad bookmark gives
  // count 0 and null for the rest.
  ResultArr[agfSumVx] = Null();
  ResultArr[agfCountVx] = Variant(0);
  ResultArr[agfAvg] = Null();
  ResultArr[agfMin] = Null();
  ResultArr[agfMax] = Null();
  if (!Active()) return;
  // An empty bookmark leaves that end of the range open; one that is given but invalid ends the
  // call with the defaults.
  if ((!FromBM.empty() && !BookmarkValid(FromBM)) || (!ToBM.empty() && !BookmarkValid(ToBM))) return;
  const Integer From = FromBM.empty() ? 1 : BookmarkToRecNo(FromBM);
  const Integer To = ToBM.empty() ? RecordCount() : BookmarkToRecNo(ToBM);
  // A bookmark of a record the view hides names no row.
  if (From < 1 || To < 1) return;
  if (FieldName.empty() && AggrFuncs == TAggrFunctionsVx{agfCountVx}) {
    // Counts rows without reading them, nulls included: rows 2 to 5 give 4, while a reversed range
    // such as 5 to 3 gives -1, raised to 0.
    ResultArr[agfCountVx] = Variant(std::max<Integer>(To - From + 1, 0));
    return;
  }
  TMTDataFieldVx* F = FInternMemTableData->DataStruct()->FindField(FieldName);
  if (!F) return;
  const Integer ValNo = F->Index();
  const TVarType T = F->GetVarDataType();
  const bool Numeric = IsAggregatableVarType(T), IsDate = T == varDate;
  // An average needs both count and sum, even when neither was asked for.
  const bool WantCount = AggrFuncs.Contains(agfCountVx) || AggrFuncs.Contains(agfAvg);
  // Dates are not summed, so their average stays null too; minimum and maximum still work.
  const bool WantSum = (AggrFuncs.Contains(agfSumVx) || AggrFuncs.Contains(agfAvg)) && !IsDate;
  Integer Count = 0;
  Variant Sum = Null(), Min = Null(), Max = Null();
  // Turns record numbers into view indexes: 2 to 4 reads the indexes 1, 2 and 3.
  for (Integer Row = From - 1; Row < To; ++Row) {
    const Variant V = FRecordsView->Rec(Row)->GetDataValue(ValNo, dvvValueVx);
    // Nulls count for nothing: 10, null and 20 give count 2 and average 15.
    if (VarIsNullOrEmpty(V)) continue;
    if (WantCount) ++Count;
    if (!Numeric) continue;
    // The first value starts the sum, so a range without values yields null and not zero.
    if (WantSum) Sum = VarIsNull(Sum) ? V : Sum + V;
    if (AggrFuncs.Contains(agfMin) && (VarIsNull(Min) || V < Min)) Min = V;
    if (AggrFuncs.Contains(agfMax) && (VarIsNull(Max) || V > Max)) Max = V;
  }
  ResultArr[agfCountVx] = Variant(Count);
  if (AggrFuncs.Contains(agfSumVx)) ResultArr[agfSumVx] = Sum;
  if (AggrFuncs.Contains(agfMin)) ResultArr[agfMin] = Min;
  if (AggrFuncs.Contains(agfMax)) ResultArr[agfMax] = Max;
  if (AggrFuncs.Contains(agfAvg) && !VarIsNull(Sum) && Count > 0)
    ResultArr[agfAvg] = Variant(VarAsType(Sum, varDouble).AsDouble() / Count);
}

// ---------------------------------------------------------------------------
// Aggregate fields

bool TCustomMemTableVx::AggregatesActive() const { return FRecordsView->Aggregates()->Active(); }

void TCustomMemTableVx::SetAggregatesActive(bool Value) {
  if (Value == AggregatesActive()) return;
  FRecordsView->Aggregates()->SetActive(Value);
  // Without aggregate fields there is nothing in the record buffers to bring up to date.
  if (Active() && AggFields()->Count() > 0) {
    UpdateCursorPos();
    ResyncView();
  }
}

Variant TCustomMemTableVx::GetAggregateValue(TField* Field) const {
  auto* F = dynamic_cast<TAggregateField*>(Field);
  TMTRecBuf* B;
  // Null stands for several cases alike: another kind of field, aggregates switched off, or no
  // active record.
  if (!F || !AggregatesActive() || !GetActiveRecBuf(B)) return Null();
  auto* A = dynamic_cast<TMTAggregateVx*>(F->Handle());
  return A ? A->Value() : Null();
}

void TCustomMemTableVx::ResetAggField(TField* Field) {
  auto* F = dynamic_cast<TAggregateField*>(Field);
  auto* A = F ? dynamic_cast<TMTAggregateVx*>(F->Handle()) : nullptr;
  if (!A) return;
  TMTAggregatesVx* Aggs = FRecordsView->Aggregates();
  Aggs->BeginUpdate();
  {
    // The guard closes the bracket even if Assign throws, and does so before Reset and Recalc run
    // on the new definition.
    TScopeGuard End([&] { Aggs->EndUpdate(); });
    A->Assign(F);
  }
  A->Reset();
  A->Recalc();
  if (Active()) DataEvent(deDataSetChange, 0);
}

// ---------------------------------------------------------------------------
// Extra filters by the grid's handle

bool TCustomMemTableVx::ResetExtraFilter(TObject* FilterItem, const String& Filter, TFilterRecordEvent FilterProc) {
  // An object of another class casts to null, which the typed overload does not find among its
  // filters, so the result is false.
  return ResetExtraFilter(dynamic_cast<TMemTableFilterItemVx*>(FilterItem), Filter, std::move(FilterProc));
}

bool TCustomMemTableVx::RevokeExtraFilter(TObject* FilterItem) {
  return RevokeExtraFilter(dynamic_cast<TMemTableFilterItemVx*>(FilterItem));
}

}  // namespace vx
