// The in-memory data set: construction, opening and closing, record buffers
// and navigation.

#include <utility>

#include "memtable/MemTableVx.h"

#include "platform/db/DBConsts.h"
#include "platform/db/FieldDefs.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/vcl/UtilWindow.h"

namespace vx {

// Walks a cursor, FRecordPos, over the rows of one records view and hands each row to the
// framework in a pooled TMTRecBuf. GetRecord moves the cursor and RecordToBuffer points the buffer
// at the stored record; values are then read through to the store until SetValue first writes a
// stored field. Opening needs the fields before the buffers and the sort order, and InternalClose
// takes these down again. Changes in the view return through callbacks set in the constructor:
// ViewDataEvent passes them to the receivers and asks for a resync, which waits while
// FRecordsViewUpdating is above 0.
VX_IMPLEMENT_CLASS(TMTRecBuf)
VX_IMPLEMENT_CLASS(TCustomMemTableVx)
VX_IMPLEMENT_CLASS(TMemTableVx)

namespace {
// Internally calculated values live in the store as data values do.
bool IsStoredField(const TField* F) {
  // FieldNo counts from 1 and the store's columns from 0, so callers read column FieldNo() - 1:
  // field 3 is column 2. The test for above 0 keeps that index from going negative.
  return F->FieldNo() > 0 && (F->FieldKind() == fkData || F->FieldKind() == fkInternalCalc);
}
}  // namespace

// ---------------------------------------------------------------------------
// TMTRecBuf

TMTRecBuf::~TMTRecBuf() { Clear(); }

// Tries three sources in order: the stored record for a stored field, the view node's lookup
// buffer for other fields, then the buffer's own Values. An index outside Values gives Null.
Variant TMTRecBuf::GetValue(const TField* Field) const {
  // A stored field of a record read in place needs no search for its index.
  if (UseMemRec && MemRec && IsStoredField(Field)) return MemRec->GetDataValue(Field->FieldNo() - 1, dvvValueVx);
  const Integer I = Field->Index();
  if (UseMemRec && MemRec) {
    if (RecView) {
      // Read without making the node's lookup values.
      const std::vector<Variant>& LB = std::as_const(*RecView).LookupBuffer();
      // The lookup buffer can be shorter than the field list; an index past its end falls through
      // to Values.
      if (I >= 0 && I < static_cast<Integer>(LB.size())) return LB[static_cast<std::size_t>(I)];
    }
  }
  if (I < 0 || I >= ReadValueCount()) return Null();
  return Values[static_cast<std::size_t>(I)];
}

Variant TMTRecBuf::GetOldValue(const TField* Field) const {
  if (UseMemRec && MemRec && IsStoredField(Field)) {
    // With OldData empty there is no earlier version to read, so the present value answers as the
    // old one.
    if (!MemRec->OldData().IsEmpty()) return MemRec->GetDataValue(Field->FieldNo() - 1, dvvOldValueVx);
    return GetValue(Field);
  }
  const Integer I = Field->Index();
  if (I < 0 || I >= ReadValueCount()) return Null();
  return Values[static_cast<std::size_t>(I)];
}

void TMTRecBuf::SetValue(const TField* Field, const Variant& Value) {
  const Integer I = Field->Index();
  if (UseMemRec && MemRec) {
    if (IsStoredField(Field)) {
      // The first data write turns the window into an own copy.
      for (TField* F : *Field->DataSet()->Fields())
        if (IsStoredField(F) && F->Index() < ReadValueCount())
          Values[static_cast<std::size_t>(F->Index())] = MemRec->GetDataValue(F->FieldNo() - 1, dvvValueVx);
      // From here on GetValue reads Values, so the stored fields had to be copied first, or
      // untouched ones would show leftovers. The new value is written last, below, where the copy
      // can't overwrite it.
      UseMemRec = false;
    } else if (RecView && I >= 0) {
      // A field that is not stored keeps the window open: its value goes to the node's lookup
      // buffer, where GetValue looks before Values. With 3 entries and index 5 the buffer grows to
      // 6, the gap filled with Null.
      auto& LB = RecView->LookupBuffer();
      if (I >= static_cast<Integer>(LB.size())) LB.resize(static_cast<std::size_t>(I) + 1, Null());
      LB[static_cast<std::size_t>(I)] = Value;
    }
  }
  if (I >= 0 && I < ReadValueCount()) Values[static_cast<std::size_t>(I)] = Value;
}

// Wipes the values even when the length stays the same, so a reused buffer starts with Nulls and
// not with the previous record.
void TMTRecBuf::SetLength(Integer Length) {
  if (Length != ReadValueCount()) Values.resize(static_cast<std::size_t>(Length));
  Clear();
}

void TMTRecBuf::Clear() {
  for (Variant& V : Values) V = Null();
}

// ---------------------------------------------------------------------------
// Construction

TCustomMemTableVx::TCustomMemTableVx(TComponent* AOwner) : TDataSet(AOwner) {
  // The table owns the store; the view gets only a raw pointer to it further down, so the store
  // has to exist first.
  FInternMemTableData = CreateMemTableData();
  FInternMemTableData->SetName("MemTableData");
  FInternMemTableData->RecordsList()->SetCachedUpdates(FCachedUpdates);
  FRecordsView = std::make_unique<TRecordsViewVx>(this);
  TRecordsViewVx* V = FRecordsView.get();
  // The callbacks capture this table, so the view must not outlive it; the destructor resets the
  // view itself.
  V->SetOnFilterRecord([this](TMemoryRecordVx* R, TBaseTreeNodeVx* N) { return IsRecordInFilter(R, N); });
  V->SetOnCompareRecords([this](TMemoryRecordVx* A, TMemoryRecordVx* B, TObject* P) { return CompareRecords(A, B, P); });
  V->SetOnViewDataEvent([this](TMemoryRecordVx* R, Integer I, TRecordsListNotification A) { ViewDataEvent(R, I, A); });
  V->SetOnViewRecordMovedEvent([this](TMemoryRecordVx* R, Integer Old, Integer New) { ViewRecordMovedEvent(R, Old, New); });
  V->SetCachedUpdates(FCachedUpdates);
  V->SetOnFetchRecords([this](Integer Count) { return DoFetchRecords(Count); });
  V->SetMemTableData(FInternMemTableData.get());
  V->SetOnGetPrefilteredList([this] { return GetPrefilteredList(); });
  FFilterExpr = std::make_unique<TDataSetExprParserVx>(this, dsptFilterVx);
  FExtraFilters = std::make_unique<TMemTableFiltersVx>(this);
  FEventReceivers = std::make_unique<TMTEventReceiversVx>();
  BindTreeList();
  FMasterDataLink = std::make_unique<TMasterDataLinkVx>(this);
  FMasterDataLink->SetOnMasterChange([this](TObject* Sender) { MasterChange(Sender); });
  FMasterValList = std::make_unique<TSortedVarlistVx>();
}

TCustomMemTableVx::~TCustomMemTableVx() {
  // Once the window is gone, a deferred open can no longer arrive at a table that is being
  // destroyed.
  if (FDeferredOpenWnd) DeallocateHWnd(FDeferredOpenWnd);
  FDeferredOpenWnd = nullptr;
  // Closing first, while the view and the store still exist.
  try {
    // An exception leaving a destructor would end the program, so a failed close is swallowed and
    // the teardown goes on.
    Close();
  } catch (...) {
  }
  FMasterDataLink->SetDataSource(nullptr);
  if (FExternalMemData) FExternalMemData->RemoveFreeNotification(this);
  FExternalMemData = nullptr;
  SetDataDriver(nullptr);
  FExtraFilters.reset();
  // The view lets go of the store while both still exist; the store is a member and is destroyed
  // only after this body.
  FRecordsView->SetMemTableData(nullptr);
  FRecordsView.reset();
  FRecordCache.clear();
}

std::unique_ptr<TMemTableDataVx> TCustomMemTableVx::CreateMemTableData() {
  return std::make_unique<TMemTableDataVx>(nullptr);
}

// (block of h55p1)
void TCustomMemTableVx::RecreateMemTableData() {
  std::unique_ptr<TMemTableDataVx> D = CreateMemTableData();
  D->SetName("MemTableData");
  D->RecordsList()->SetCachedUpdates(FCachedUpdates);
  FRecordsView->SetMemTableData(D.get());
  // The assignment destroys the old store, which is why the view is switched to the new one
  // beforehand.
  FInternMemTableData = std::move(D);
}

void TCustomMemTableVx::SetOptions(TMemTableOptionsVx Value) {
  if (Value == FOptions) return;
  const bool CaseIns = Value.Contains(mtoTextFieldsCaseInsensitive);
  FOptions = Value;
  // Case sensitivity is kept twice, as a filter option and as the view's sort flag; both change
  // together so that filtering and sorting agree.
  TFilterOptions FO = FilterOptions();
  if (CaseIns)
    FO.Include(foCaseInsensitive);
  else
    FO.Exclude(foCaseInsensitive);
  SetFilterOptions(FO);
  FRecordsView->SetSortOrderCaseInsensitive(CaseIns);
}

void TCustomMemTableVx::SetCachedUpdates(bool Value) {
  if (Value == FCachedUpdates) return;
  // Waiting changes are applied while the table is still in cached mode. If that raises, the flags
  // below are not reached and the mode stays on.
  if (!Value && FInternMemTableData->RecordsList()->HasCachedChanges()) InternalApplyUpdates(FInternMemTableData.get(), -1);
  FCachedUpdates = Value;
  FInternMemTableData->RecordsList()->SetCachedUpdates(Value);
  FRecordsView->SetCachedUpdates(Value);
}

// ---------------------------------------------------------------------------
// Opening and closing

void TCustomMemTableVx::OpenCursor(bool InfoQuery) {
  if (InfoQuery) {
    TDataSet::OpenCursor(true);
    return;
  }
  // With a driver the master's values become the reader's parameters first.
  if (DataDriver() && MasterSource() && FMasterDetailSide != mdsOnSelfVx) SetParamsFromCursor();
  DriverPrepareOpen();
  // Without a driver the columns must already be defined in the shown store. The error comes
  // before FActive is set, so there is no cursor to take down.
  if (!DataDriver() && ShownMemTableData()->DataStruct()->Count() == 0) DatabaseError(SMemTableNoData, this);
  CreateIndexesFromDefs();
  // IsCursorOpen answers from this flag, so the cursor already counts as open during the base call
  // and the filter pass.
  FActive = true;
  try {
    TDataSet::OpenCursor(false);
    InternalRefreshFilter();
  } catch (...) {
    // InternalClose clears FActive itself, so the test prevents a second close when the failing
    // call has already closed the cursor.
    if (FActive) InternalClose();
    throw;
  }
}

void TCustomMemTableVx::InternalInitFieldDefs() {
  // A closed table at design time shows the columns its driver would give.
  if (DriverFieldDefs()) return;
  FieldDefs()->Clear();
  ShownMemTableData()->DataStruct()->BuildFieldDefsFromStruct(FieldDefs());
  FieldDefs()->SetUpdated(true);
}

void TCustomMemTableVx::CreateFields() {
  TDataSet::CreateFields();
  // The framework makes no field for a definition without type; here such a
  // column holds object references and gets a TRefObjectField, in its place.
  bool Added = false;
  for (Integer I = 0; I < FieldDefs()->Count(); ++I) {
    TFieldDef* D = FieldDefs()->Items(I);
    if (D->DataType() != ftUnknown || FindField(D->Name())) continue;
    if (D->Attributes().Contains(faHiddenCol) && !FieldDefs()->HiddenFields()) continue;
    D->CreateField(this);
    Added = true;
  }
  if (Added) {
    // The added fields stand at the end until they are renumbered in definition order. With
    // definitions A, B, C and only B untyped, the order A, C, B becomes A, B, C. Pos advances only
    // for a definition that has a field, so a skipped hidden column leaves no gap.
    Integer Pos = 0;
    for (Integer I = 0; I < FieldDefs()->Count(); ++I)
      if (TField* F = FindField(FieldDefs()->Items(I)->Name())) F->SetIndex(Pos++);
  }
  TMTDataStructVx* S = ShownMemTableData()->DataStruct();
  for (TField* F : *Fields())
    if (TMTDataFieldVx* D = S->FindField(F->FieldName())) D->AssignPropsTo(F);
}

void TCustomMemTableVx::InternalOpen() {
  SetBookmarkSize(sizeof(TBookmarkDataVx));
  InternalInitFieldDefs();
  if (DefaultFields()) CreateFields();
  // Binding gives the fields the FieldNo by which the store's columns are addressed, so no record
  // can be read through them earlier.
  BindFields(true);
  if (FieldCount() == 0) DatabaseError(SMemTableNoFields);
  // Taken only once the fields exist, because the buffer gets one value slot per field.
  FTempBuf = AllocRecordBuffer();
  BindCalFields();
  InternalFirst();
  UpdateDetailMode(false);
  RecreateFilterExpr();
  FRecordsView->UpdateFields();
  FRecordsView->Aggregates()->Reset();
  // Applied again from FSortOrder, which InternalClose leaves alone, so the order survives closing
  // and reopening.
  WithSortKeys([this] { FRecordsView->SetSortOrder(FSortOrder); });
  BindInternalCalcFields(true);
}

void TCustomMemTableVx::InternalClose() {
  FMasterValList->Clear();
  FActive = false;
  while (!FInstantBuffers.empty()) InstantReadLeave();
  DestroyFilterExpr();
  FAutoInc = 1;
  FRecordsView->Aggregates()->Reset();
  FRecordsView->SetSortOrder(String());
  // The buffer may be missing when an open failed before taking it. FreeRecordBuffer also nulls
  // the variable.
  if (FTempBuf) FreeRecordBuffer(FTempBuf);
  BindFields(false);
  if (DefaultFields()) DestroyFields();
  DriverClosed();
}

void TCustomMemTableVx::ClearRecords() {
  ShownMemTableData()->RecordsList()->Clear();
  ShownMemTableData()->AutoIncrement()->Reset();
  // An old row number would lie past the end of the emptied list; -1 stands before the first row.
  FRecordPos = -1;
  FInstantReadCurRowNum = -1;
}

void TCustomMemTableVx::EmptyTable() {
  if (!Active()) return;
  BeginRecordsViewUpdate();
  // Resync requests made while clearing collapse into one at the end. The guard closes the bracket
  // even when CheckBrowseMode raises.
  TScopeGuard End([&] { EndRecordsViewUpdate(true); });
  CheckBrowseMode();
  ClearBuffers();
  ClearRecords();
}

void TCustomMemTableVx::DestroyTable() {
  Close();
  FInternMemTableData->DestroyTable();
}

void TCustomMemTableVx::FetchRecord(TDataSet* Source) {
  CheckBrowseMode();
  // The record is filled before the store takes ownership, so an error while reading Source frees
  // it and leaves the store unchanged. Fields are matched by name; one that Source lacks keeps
  // what NewRecord gave it.
  std::unique_ptr<TMemoryRecordVx> R = FRecordsView->NewRecord();
  for (TField* F : *Fields())
    if (F->FieldNo() > 0)
      if (TField* S = Source->FindField(F->FieldName())) R->SetDataValue(F->FieldNo() - 1, dvvValueVx, S->AsVariant());
  ShownMemTableData()->RecordsList()->FetchRecord(std::move(R));
}

void TCustomMemTableVx::InternalHandleException() {
  if (ApplicationHandleException()) ApplicationHandleException()(this);
}

// ---------------------------------------------------------------------------
// Record buffers

TMTRecBuf* TCustomMemTableVx::BufferToRecBuf(TRecordBuffer Buf) const {
  // A null handle works out to index -1. It and any position past the pool give nullptr, which
  // callers have to expect.
  const Integer I = BufferToIndex(Buf);
  if (!Buf || I < 0 || I >= static_cast<Integer>(FRecordCache.size())) return nullptr;
  return FRecordCache[static_cast<std::size_t>(I)].get();
}

TRecordBuffer TCustomMemTableVx::AllocRecordBuffer() {
  // Takes the first free slot before growing the pool: with slots 0 and 2 in use, slot 1 is reused
  // and its handle is 2. The pool holds pointers, so growing it does not move buffers already
  // handed out.
  std::size_t I = 0;
  while (I < FRecordCache.size() && FRecordCache[I]->InUse) ++I;
  if (I == FRecordCache.size()) FRecordCache.push_back(std::make_unique<TMTRecBuf>());
  TMTRecBuf* B = FRecordCache[I].get();
  B->InUse = true;
  B->RecordNumber = -2;
  B->SetLength(FieldCount());
  return IndexToBuffer(static_cast<Integer>(I));
}

void TCustomMemTableVx::FreeRecordBuffer(TRecordBuffer& Buffer) {
  const Integer I = BufferToIndex(Buffer);
  Buffer = nullptr;
  if (I < 0 || I >= static_cast<Integer>(FRecordCache.size())) return;
  // Only the last slot may be removed, since removing another would shift the handles behind it.
  // With 10 slots, slot 9 is dropped when BufferCount is 7 or less; at 8 it stays for reuse.
  if (I == static_cast<Integer>(FRecordCache.size()) - 1 && BufferCount() < static_cast<Integer>(FRecordCache.size()) - 2) {
    FRecordCache.pop_back();
    return;
  }
  TMTRecBuf* B = FRecordCache[static_cast<std::size_t>(I)].get();
  B->InUse = false;
  B->RecordNumber = -1;
  B->Clear();
  // An idle buffer must not keep pointers to a record or node that may be deleted before its next
  // use.
  B->RecView = nullptr;
  B->MemRec = nullptr;
  B->UseMemRec = false;
}

void TCustomMemTableVx::InternalInitRecord(TRecordBuffer Buffer) {
  TMTRecBuf* B = BufferToRecBuf(Buffer);
  B->SetLength(FieldCount());
  B->RecView = nullptr;
  B->MemRec = nullptr;
  B->UseMemRec = false;
}

void TCustomMemTableVx::InitRecord(TRecordBuffer Buffer) {
  TDataSet::InitRecord(Buffer);
  TMTRecBuf* B = BufferToRecBuf(Buffer);
  B->BookmarkData.RecId = 0;
  B->BookmarkData.RecViewIndex = -1;
  B->BookmarkFlag = bfInserted;
  // GetRecNo answers RecordNumber + 1, so a new record reads as row 0.
  B->RecordNumber = -1;
  InitNewTreeNodeState(B);
}

void TCustomMemTableVx::ClearCalcFields(TRecordBuffer Buffer) {
  TMTRecBuf* B = BufferToRecBuf(Buffer);
  if (!B) return;
  for (TField* F : *Fields())
    if ((F->FieldKind() == fkCalculated || F->FieldKind() == fkLookup) && !Supports<ICalcFieldVx>(F)) {
      // A field that may change outside edit mode keeps its value.
      const Integer I = F->Index();
      if (I < B->ReadValueCount()) B->Values[static_cast<std::size_t>(I)] = Null();
    }
}

void TCustomMemTableVx::RecordToBuffer(TMemoryRecordVx* Rec, TRecordBuffer Buffer, Integer RowNum) {
  TMTRecBuf* B = BufferToRecBuf(Buffer);
  B->RecordNumber = RowNum;
  B->BookmarkFlag = bfCurrent;
  B->MemRec = Rec;
  B->RecView = nullptr;
  B->BookmarkData.RecId = Rec ? Rec->HashCode() : 0;
  B->BookmarkData.RecViewIndex = RowNum;
  B->BookmarkData.InSortedListIndex = RowNum >= 0 ? FRecordsView->RecordView(RowNum)->InSortedListIndex() : -1;
  // In tree mode too: the flat node holds the record's lookup buffer.
  if (RowNum >= 0) B->RecView = FRecordsView->RecordView(RowNum);
  // Has to be set before GetCalcFields: calculations read other fields through this buffer, and
  // GetValue goes to the record only with this flag.
  B->UseMemRec = true;
  B->NeedUpdateCalcFields = true;
  GetCalcFields(Buffer);
}

bool TCustomMemTableVx::GetActiveRecBuf(TMTRecBuf*& RecBuf, bool IgnoreInstantRead) const {
  RecBuf = nullptr;
  const TDataSetState S = State();
  if (S == dsCalcFields) {
    // Calculation takes precedence over instant reading, because the row being calculated need not
    // be the row being read.
    RecBuf = BufferToRecBuf(CalcBuffer());
  } else if (FInstantReadMode && !IgnoreInstantRead) {
    RecBuf = GetInstantBuffer();
  } else {
    switch (S) {
      case dsBrowse:
      case dsBlockRead:
        // An empty table has no current record to browse. Edit and insert skip this test, since
        // the first record inserted into an empty table needs its buffer.
        if (!IsEmpty()) RecBuf = BufferToRecBuf(ActiveBuffer());
        break;
      case dsEdit:
      case dsInsert:
      case dsNewValue: RecBuf = BufferToRecBuf(ActiveBuffer()); break;
      case dsFilter: RecBuf = BufferToRecBuf(FTempBuf); break;
      case dsOldValue:
      case dsCurValue: {
        if (IsEmpty()) break;
        TMTRecBuf* A = BufferToRecBuf(ActiveBuffer());
        if (!A || A->BookmarkFlag != bfCurrent || !A->MemRec) break;
        // The stored record itself: its values as they stand in the store.
        TMTRecBuf* T = BufferToRecBuf(FTempBuf);
        // FTempBuf becomes a window on the record, so values typed into the active buffer do not
        // show. The result holds only until FTempBuf is used again, for example by a filter pass.
        T->MemRec = A->MemRec;
        T->RecView = nullptr;
        T->UseMemRec = true;
        T->Clear();
        RecBuf = T;
        break;
      }
      case dsInternalCalc: RecBuf = GetInstantBuffer(); break;
      default: break;
    }
  }
  return RecBuf != nullptr;
}

// ---------------------------------------------------------------------------
// Navigation

TGetResult TCustomMemTableVx::GetRecord(TRecordBuffer Buffer, TGetMode GetMode, bool DoCheck) {
  TGetResult R = grOK;
  Integer N = FRecordsView->Count();
  switch (GetMode) {
    case gmCurrent:
      if (FRecordPos < 0 || FRecordPos >= N) R = grError;
      break;
    case gmNext:
      // On the last known row the driver may still have more, so N is read again after the fetch.
      // With 5 rows and the cursor on 4, one fetched row makes N 6 and the cursor moves to 5; with
      // none it ends at 5 with grEOF.
      if (FRecordPos >= N - 1 && DataDriver()) {
        DriverFetchPastEnd(FFetchAllOnOpen);
        N = FRecordsView->Count();
      }
      if (FRecordPos < N - 1) {
        ++FRecordPos;
      } else {
        // Parked one past the last row, so that a following gmPrior lands on it: from 5 to 4 with
        // 5 rows.
        FRecordPos = N;
        R = grEOF;
      }
      break;
    case gmPrior:
      if (FRecordPos > 0) {
        --FRecordPos;
      } else {
        FRecordPos = -1;
        FInstantReadCurRowNum = 0;
        R = grBOF;
      }
      break;
  }
  if (FRecordPos >= 0 && R != grBOF) FInstantReadCurRowNum = FRecordPos;
  if (R == grOK) RecordToBuffer(FRecordsView->Rec(FRecordPos), Buffer, FRecordPos);
  // Only gmCurrent outside the rows gives grError; reaching either end is a normal result and does
  // not raise.
  if (R == grError && DoCheck) DatabaseError(SMemNoRecords);
  return R;
}

void TCustomMemTableVx::InternalFirst() {
  // Standing before row 0 lets the next gmNext land on it.
  FRecordPos = -1;
  FInstantReadCurRowNum = 0;
}

void TCustomMemTableVx::InternalLast() {
  // Everything is fetched first, or the count below would stop at the rows read so far.
  DriverFetchPastEnd(true);
  FRecordPos = FRecordsView->Count();
  const TDataSetState S = State();
  // With 5 rows the instant row is 4, the last one, but 5 while editing, inserting or setting a
  // key.
  FInstantReadCurRowNum = (S == dsEdit || S == dsInsert || S == dsSetKey) ? FRecordPos : FRecordPos - 1;
}

Integer TCustomMemTableVx::GetRecordCount() const {
  CheckActive();
  return FRecordsView->Count();
}

Integer TCustomMemTableVx::GetRecNo() const {
  CheckActive();
  TMTRecBuf* B;
  if (!GetActiveRecBuf(B)) return -1;
  return B->RecordNumber + 1;
}

void TCustomMemTableVx::SetRecNoImpl(Integer Value) {
  // Out-of-range numbers are ignored before the scroll events fire. Value counts from 1,
  // FRecordPos from 0.
  if (Value < 1 || Value > FRecordsView->Count()) return;
  DoBeforeScroll();
  FRecordPos = Value - 1;
  ResyncView();
  DoAfterScroll();
}

void TCustomMemTableVx::ResyncView() {
  if (FRecordsViewUpdating > 0)
    FRecordsViewUpdated = true;
  else
    Resync({});
}

void TCustomMemTableVx::EndRecordsViewUpdate(bool DoResync) {
  if (FRecordsViewUpdating > 0) --FRecordsViewUpdating;
  // Only the outermost end acts: with two brackets open the first end takes the count from 2 to 1
  // and does nothing more. Ending without DoResync leaves a recorded request in place for a later
  // end.
  if (DoResync && FRecordsViewUpdating == 0 && FRecordsViewUpdated) {
    FRecordsViewUpdated = false;
    // Refilling the buffers would disturb a record being edited or inserted, so in those states
    // the request is dropped, not postponed.
    if (State() != dsEdit && State() != dsInsert && Active()) Resync({});
  }
}

void TCustomMemTableVx::InRecordsViewUpdate(const std::function<void()>& Body, bool DropResync) {
  BeginRecordsViewUpdate();
  // The guard restores the count even when Body raises. The request flag is shared with outer
  // brackets, so DropResync also discards what they had recorded.
  TScopeGuard Restore([&] {
    if (DropResync) FRecordsViewUpdated = false;
    EndRecordsViewUpdate(false);
  });
  Body();
}

void TCustomMemTableVx::ViewDataEvent(TMemoryRecordVx*, Integer Index, TRecordsListNotification Action) {
  if (!Active()) return;
  switch (Action) {
    case rlnRecAddedVx: MTViewDataEvent(ViewRecordIndexToViewRowNum(Index), mtRowInsertedVx, -1); break;
    case rlnRecChangedVx: MTViewDataEvent(ViewRecordIndexToViewRowNum(Index), mtRowChangedVx, -1); break;
    case rlnRecDeletedVx: MTViewDataEvent(ViewRecordIndexToViewRowNum(Index), mtRowDeletedVx, -1); break;
    case rlnListChangedVx:
      // Buffers may still point at records that left the list, so they are dropped before the
      // resync. Inside a bracket that resync is postponed and the buffers are left as they are.
      if (FRecordsViewUpdating == 0) ClearBuffers();
      ResyncView();
      MTViewDataEvent(-1, mtViewDataChangedVx, -1);
      return;
    default: break;
  }
  // Events for a single row go out before the resync; a change of the whole list is reported after
  // it.
  ResyncView();
}

void TCustomMemTableVx::ViewRecordMovedEvent(TMemoryRecordVx*, Integer OldIndex, Integer NewIndex) {
  // A move asks for no resync here, and nothing is sent while controls are disabled.
  if (Active() && !ControlsDisabled())
    MTViewDataEvent(ViewRecordIndexToViewRowNum(NewIndex), mtRowMovedVx, ViewRecordIndexToViewRowNum(OldIndex));
}

}  // namespace vx
