// Filtering of the in-memory data set: the Filter text, OnFilterRecord and
// the extra filters that grids add; the records view asks record by record.

#include <algorithm>

#include "memtable/MemTableVx.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"

namespace vx {

// Decides which records the view shows. A change of the table's own filter compiles the text and
// runs InternalRefreshFilter, which hands pass callbacks to the records view, has it rebuild its
// filtered lists and takes the callbacks back. Extra filters are collection items; their Update
// rebuilds the list of items in force and starts the same refresh. Where the text alone decides,
// records are judged in blocks from the compiled expression; otherwise IsRecordInFilter combines
// text, handler, detail selection and extra filters for one record.
VX_IMPLEMENT_CLASS(TMemTableFilterItemVx)
VX_IMPLEMENT_CLASS(TMemTableFiltersVx)

// ---------------------------------------------------------------------------
// The table's filter

namespace {
// Which of the table's filters decide: the table's own (its text or its
// handler, while filtered), extra filters, and a detail table's own
// selection of its master's records.
struct TFiltersInUse {
  bool Own = false;
  bool Extra = false;
  bool LocalDetail = false;
  bool Any() const { return Own || Extra || LocalDetail; }
};

// Own needs more than Filtered: with a blank text and no handler it stays false, so such a table
// counts as unfiltered.
TFiltersInUse FiltersInUse(const TCustomMemTableVx* T, bool HasFilterExpr) {
  TFiltersInUse U;
  U.Own = T->Filtered() && (T->OnFilterRecord() || HasFilterExpr);
  U.Extra = T->ExtraFilters()->ActiveFilterCount() > 0;
  U.LocalDetail = T->DetailMode() && T->MasterDetailSide() != mdsOnProviderVx;
  return U;
}
}  // namespace

// The text is asked first, and the handler receives its verdict and may overturn it in either
// direction. Detail selection and extra filters can only narrow the result, so they are skipped
// once it is false.
bool TCustomMemTableVx::IsRecordInFilter(TMemoryRecordVx* Rec, TBaseTreeNodeVx*) {
  const TFiltersInUse InUse = FiltersInUse(this, FFilterExpr->HasData());
  const bool Extra = InUse.Extra;
  const bool LocalDetail = InUse.LocalDetail;
  if (!FActive || !InUse.Any()) return true;
  bool Result = true;
  // A handler reads the record through the fields, so the temporary buffer
  // shows it, calculated fields included; expressions read the store.
  const bool NeedBuffer = (Filtered() && OnFilterRecord()) || (Extra && FExtraFilters->HasEventActiveFilter());
  TDataSetState Old = State();
  bool TempState = false;
  try {
    if (NeedBuffer) {
      Old = SetTempState(dsFilter);
      TempState = true;
      TMTRecBuf* B = BufferToRecBuf(FTempBuf);
      // The same temporary buffer serves one record after another, so the pointers and flags are
      // set anew before GetCalcFields computes from this record.
      B->MemRec = Rec;
      B->RecView = nullptr;
      B->UseMemRec = true;
      B->NeedUpdateCalcFields = true;
      B->RecordNumber = -1;
      B->Clear();
      GetCalcFields(FTempBuf);
    }
    if (Filtered() && FFilterExpr->HasData()) Result = FFilterExpr->IsCurRecordInFilter(Rec);
    if (Filtered() && OnFilterRecord()) OnFilterRecord()(this, Result);
    if (Result && LocalDetail) {
      // During a refresh with prepared candidates a set lookup answers; without them the record is
      // tested on its own.
      if (FDetailRecListActive) {
        Result = FDetailRecSet.count(Rec) > 0;
      } else {
        Result = IsDetailRecord(Rec);
      }
    }
    if (Result && Extra) Result = FExtraFilters->IsCurRecordInFilter(Rec);
  } catch (EAbort&) {
    // The state goes back before EAbort leaves, or the data set would stay in dsFilter.
    if (TempState) RestoreState(Old);
    throw;
  } catch (...) {
    // Any other exception ends here and Result keeps what it had reached: true if the text failed
    // to evaluate, false if the text had already rejected the record and the handler then threw.
    if (ApplicationHandleException()) ApplicationHandleException()(this);
  }
  if (TempState) RestoreState(Old);
  return Result;
}

// The order matters: candidates and callbacks must be in place before the view refills, and the
// buffers are reloaded only from the finished lists. The two guards clean up on an exception as
// well, callbacks first and then the candidates they consult.
void TCustomMemTableVx::InternalRefreshFilter() {
  FDetailRecListActive = false;
  PrepareDetailCandidates();
  TScopeGuard CandidatesOff([this] {
    FDetailRecListActive = false;
    FDetailRecs.clear();
    FDetailRecSet.clear();
    FDetailRecList.clear();
  });
  // The view's refill asks for one decision for all records: which filters
  // apply is settled here once, and the filter text alone decides straight
  // from its compiled expression, a block of records at a time.
  // As IsRecordInFilter: a failing expression is reported and lets the record through.
  auto TextDecides = [this](TMemoryRecordVx* Rec) {
    try {
      return FFilterExpr->IsCurRecordInFilter(Rec);
    } catch (EAbort&) {
      // EAbort ends the whole refresh instead of letting one record through.
      throw;
    } catch (...) {
      if (ApplicationHandleException()) ApplicationHandleException()(this);
      return true;
    }
  };
  auto TextAlone = [this] {
    const TFiltersInUse InUse = FiltersInUse(this, FFilterExpr->HasData());
    // The block passes know only the expression, so anything else in use rules them out. Own
    // without a handler also implies that the expression has data, which is why the passes don't
    // check for it again.
    return FActive && InUse.Own && !InUse.Extra && !InUse.LocalDetail && !OnFilterRecord();
  };
  FRecordsView->SetOnGetFilterPass([this, TextDecides, TextAlone]() -> TRecordsViewFilterPassVx {
    const TFiltersInUse InUse = FiltersInUse(this, FFilterExpr->HasData());
    // A null pass means that no filter applies, which differs from a pass that accepts each record
    // it is asked about.
    if (!FActive || !InUse.Any()) return nullptr;
    if (!TextAlone()) return [this](TMemoryRecordVx* Rec) { return IsRecordInFilter(Rec, nullptr); };
    return TextDecides;
  });
  FRecordsView->SetOnGetBlockFilterPass([this, TextDecides, TextAlone]() -> TRecordsViewBlockFilterPassVx {
    if (!TextAlone()) return nullptr;
    return [this, TextDecides](TMemoryRecordVx* const* Recs, std::size_t Count, bool* Keep) {
      // A verdict is three-valued: zero rejects, a positive value accepts, and a negative one
      // leaves the record open, to be asked singly through TextDecides, where errors are handled.
      signed char Verdicts[256];
      // A signed char has size one, so sizeof gives the number of verdicts: 600 records go in
      // blocks of 256, 256 and 88.
      for (std::size_t From = 0; From < Count; From += sizeof Verdicts) {
        const std::size_t N = std::min(Count - From, sizeof Verdicts);
        FFilterExpr->RecordsInFilter(Recs + From, N, Verdicts);
        for (std::size_t K = 0; K < N; ++K)
          Keep[From + K] = Verdicts[K] < 0 ? TextDecides(Recs[From + K]) : Verdicts[K] != 0;
      }
    };
  });
  // The same over runs of list positions, from the records list's typed columns.
  FRecordsView->SetOnGetRangeFilterPass([this, TextDecides, TextAlone]() -> TRecordsViewRangeFilterPassVx {
    TRecordsListVx* List = FRecordsView->RecordsList();
    // Without a records list there are no positions to run over, so this pass is not offered.
    if (!TextAlone() || !List) return nullptr;
    FFilterExpr->WantColumns(List);
    // Ask marks the positions to judge; Keep is left untouched at the others, so the caller's
    // values there stand.
    return [this, List, TextDecides](std::size_t From, std::size_t Count, const bool* Ask, bool* Keep) {
      signed char Verdicts[256];
      for (std::size_t Done = 0; Done < Count; Done += sizeof Verdicts) {
        const std::size_t N = std::min(Count - Done, sizeof Verdicts);
        // List positions start at From, while Ask and Keep start at zero: with From 1000, Done 256
        // and K 3 the record at 1259 belongs to Ask[259] and Keep[259].
        FFilterExpr->RangeInFilter(List, From + Done, N, Ask + Done, Verdicts);
        for (std::size_t K = 0; K < N; ++K)
          if (Ask[Done + K])
            Keep[Done + K] = Verdicts[K] < 0 ? TextDecides(List->RecAt(From + Done + K)) : Verdicts[K] != 0;
      }
    };
  });
  TScopeGuard PassOff([this] {
    FRecordsView->SetOnGetFilterPass(nullptr);
    FRecordsView->SetOnGetBlockFilterPass(nullptr);
    FRecordsView->SetOnGetRangeFilterPass(nullptr);
  });
  InRecordsViewUpdate(
      [this] {
        WithSortKeys([this] {
          FRecordsView->RefreshFilteredRecsList(true);
          FRecordsView->RefreshFilteredRecsTreeList();
        });
      },
      true);
  // While the table is still opening only the lists are rebuilt; buffers, cursor and controls are
  // left alone.
  if (State() == dsOpening) return;
  // The buffers still hold rows of the old view. They are dropped and refilled from the first
  // record; if the view is now empty, GetNextRecord fails and the controls are only notified.
  ClearBuffers();
  InternalFirst();
  if (GetNextRecord()) GetNextRecords();
  DataEvent(deDataSetChange, 0);
}

namespace {
// An empty text leaves an empty expression, which decides nothing.
void ParseOrClear(std::unique_ptr<TDataSetExprParserVx>& Expr, TDataSet* DataSet, const String& Text) {
  // A text of blanks counts as empty. The parser is replaced, so nothing of the earlier expression
  // remains.
  if (Trim(Text).empty())
    Expr = std::make_unique<TDataSetExprParserVx>(DataSet, dsptFilterVx);
  else
    Expr->ParseExpression(Text);
}

// A bad text fails here, before anything changes; a blank one parses to
// no filter at all.
void ProbeFilterText(TDataSet* DataSet, const String& Text) {
  if (Trim(Text).empty()) return;
  TDataSetExprParserVx Probe(DataSet, dsptFilterVx);
  Probe.ParseExpression(Text);
}
}  // namespace

// Only a filtered table keeps a compiled text; switching Filtered off empties the expression, and
// HasData then reports none.
void TCustomMemTableVx::RecreateFilterExpr() { ParseOrClear(FFilterExpr, this, Filtered() ? Filter() : String()); }

void TCustomMemTableVx::DestroyFilterExpr() { ParseOrClear(FFilterExpr, this, String()); }

void TCustomMemTableVx::SetFilterText(const String& Value) {
  // Without an open, filtered table the text is only stored. Switching Filtered on later compiles
  // it through RecreateFilterExpr.
  if (!Active() || !Filtered()) {
    TDataSet::SetFilterText(Value);
    return;
  }
  if (Value == Filter()) return;
  // The new text is parsed first: a bad one leaves the old filter whole.
  ProbeFilterText(this, Value);
  // Stored before compiling, because RecreateFilterExpr reads the text back through Filter().
  TDataSet::SetFilterText(Value);
  RecreateFilterExpr();
  InternalRefreshFilter();
  CursorPosChanged();
  First();
}

void TCustomMemTableVx::SetFilteredImpl(bool Value) {
  if (!Active()) {
    TDataSet::SetFilteredImpl(Value);
    return;
  }
  // Ends a pending edit first, even if the value turns out to be the same, since the refresh
  // discards the record buffers.
  CheckBrowseMode();
  if (Value == Filtered()) return;
  TDataSet::SetFilteredImpl(Value);
  RecreateFilterExpr();
  InternalRefreshFilter();
  CursorPosChanged();
  First();
}

void TCustomMemTableVx::SetOnFilterRecordVx(TFilterRecordEvent Value) {
  if (!Active()) {
    SetOnFilterRecord(std::move(Value));
    return;
  }
  CheckBrowseMode();
  // The framework's setter moves to the first record; ours keeps the cursor.
  const bool WasFiltered = Filtered();
  // The base method is called directly: the override above would recompile, refresh and move to
  // the first record. The text has not changed, so its compiled expression stays in use.
  if (WasFiltered) TDataSet::SetFilteredImpl(false);
  SetOnFilterRecord(std::move(Value));
  if (WasFiltered) {
    TDataSet::SetFilteredImpl(true);
    InternalRefreshFilter();
  }
}

void TCustomMemTableVx::SetStatusFilter(TUpdateStatusSetVx Value) { FRecordsView->SetStatusFilter(Value); }

void TCustomMemTableVx::FilterAbort() { FRecordsView->SetFilterAborted(true); }

// Text and handler go in before activation, because the setters of an inactive item report no
// change; SetActive then reports them together. The collection owns the returned item until
// RevokeExtraFilter deletes it.
TMemTableFilterItemVx* TCustomMemTableVx::ApplyExtraFilter(const String& FilterStr, TFilterRecordEvent FilterProc) {
  TMemTableFilterItemVx* Item = FExtraFilters->Add();
  Item->SetFilter(FilterStr);
  Item->SetOnFilterRecord(std::move(FilterProc));
  Item->SetActive(true);
  return Item;
}

bool TCustomMemTableVx::RevokeExtraFilter(TMemTableFilterItemVx* Item) {
  // The lookup compares addresses only, so a null pointer or an item of another table gives -1 and
  // the call returns false.
  const Integer I = FExtraFilters->IndexOfFilter(Item);
  if (I < 0) return false;
  FExtraFilters->Delete(I);
  return true;
}

bool TCustomMemTableVx::ResetExtraFilter(TMemTableFilterItemVx* Item, const String& FilterStr,
                                         TFilterRecordEvent FilterProc) {
  if (FExtraFilters->IndexOfFilter(Item) < 0) return false;
  if (FilterStr != Item->Filter()) {
    Item->SetFilter(FilterStr);
    Item->SetOnFilterRecord(std::move(FilterProc));
  } else if (!FilterProc == !Item->OnFilterRecord()) {
    // Handlers cannot be compared by code here: the same kind forces a new pass.
    Item->SetOnFilterRecord(std::move(FilterProc));
    // With the same text and no handler on either side the setter reports nothing; this call is
    // what forces the new pass.
    Item->FilterProcChanged();
  } else {
    // Here exactly one of the two handlers is empty, a difference the setter notices itself.
    Item->SetOnFilterRecord(std::move(FilterProc));
  }
  return true;
}

// ---------------------------------------------------------------------------
// Extra filters

TMemTableFilterItemVx::TMemTableFilterItemVx(TCollection* Collection) : TCollectionItem(Collection) {
  auto* C = dynamic_cast<TMemTableFiltersVx*>(Collection);
  FFilterExpr = std::make_unique<TDataSetExprParserVx>(C ? C->MemTable() : nullptr, dsptFilterVx);
}

TMemTableFilterItemVx::~TMemTableFilterItemVx() = default;

TMemTableFiltersVx* TMemTableFilterItemVx::MemTableFilters() const {
  return static_cast<TMemTableFiltersVx*>(Collection());
}

bool TMemTableFilterItemVx::IsCurRecordInFilter(TMemoryRecordVx* Rec) {
  bool Result = FFilterExpr->HasData() ? FFilterExpr->IsCurRecordInFilter(Rec) : true;
  // As with the table's own filter, the handler is called even when the text has rejected the
  // record, and may accept it after all.
  if (FActive && FOnFilterRecord) FOnFilterRecord(MemTableFilters()->MemTable(), Result);
  return Result;
}

void TMemTableFilterItemVx::RecreateFilterExpr() {
  TCustomMemTableVx* T = MemTableFilters() ? MemTableFilters()->MemTable() : nullptr;
  // An inactive item, an empty text or a closed table leaves an empty expression, which accepts by
  // default in IsCurRecordInFilter.
  ParseOrClear(FFilterExpr, T, FActive && !FFilter.empty() && T && T->Active() ? FFilter : String());
}

void TMemTableFilterItemVx::SetActive(bool Value) {
  if (Value == FActive) return;
  FActive = Value;
  Changed(false);
}

void TMemTableFilterItemVx::SetFilter(const String& Value) {
  if (Value == FFilter) return;
  TCustomMemTableVx* T = MemTableFilters() ? MemTableFilters()->MemTable() : nullptr;
  // A bad text leaves the item as it was.
  if (T && T->Active()) ProbeFilterText(T, Value);
  FFilter = Value;
  if (FActive) Changed(false);
}

void TMemTableFilterItemVx::SetOnFilterRecord(TFilterRecordEvent Value) {
  // Must be worked out before the move. Two set handlers count as different, since they cannot be
  // compared; only replacing none with none is no change.
  const bool Differs = !Value != !FOnFilterRecord || Value;
  FOnFilterRecord = std::move(Value);
  if (Differs && FActive) Changed(false);
}

void TMemTableFilterItemVx::Assign(TPersistent* Source) {
  auto* S = dynamic_cast<TMemTableFilterItemVx*>(Source);
  if (!S) {
    TCollectionItem::Assign(Source);
    return;
  }
  SetFilter(S->Filter());
  SetOnFilterRecord(S->OnFilterRecord());
  // Activated last, so that an inactive target reports its new text, handler and state in one
  // change.
  SetActive(S->Active());
}

void TMemTableFilterItemVx::FilterProcChanged() {
  if (FActive) Changed(false);
}

TMemTableFiltersVx::TMemTableFiltersVx(TCustomMemTableVx* AMemTable)
    : TCollection(TMemTableFilterItemVx::StaticClass()), FMemTable(AMemTable) {}

TMemTableFiltersVx::~TMemTableFiltersVx() {
  // Cleared first: Clear leads to Update, which returns at once without a table and so starts no
  // refresh during destruction.
  FMemTable = nullptr;
  Clear();
}

TPersistent* TMemTableFiltersVx::GetOwner() { return FMemTable; }

Integer TMemTableFiltersVx::IndexOfFilter(const TMemTableFilterItemVx* Item) const {
  for (Integer I = 0; I < Count(); ++I)
    if (Items(I) == Item) return I;
  return -1;
}

bool TMemTableFiltersVx::HasTextActiveFilter() const {
  for (Integer I = 0; I < Count(); ++I)
    if (Items(I)->Active() && !Items(I)->Filter().empty()) return true;
  return false;
}

bool TMemTableFiltersVx::HasEventActiveFilter() const {
  for (Integer I = 0; I < Count(); ++I)
    if (Items(I)->Active() && Items(I)->OnFilterRecord()) return true;
  return false;
}

// The items are joined by "and" in collection order; the first rejection ends the search, so
// handlers of later items are not called for that record.
bool TMemTableFiltersVx::IsCurRecordInFilter(TMemoryRecordVx* Rec) {
  for (TMemTableFilterItemVx* Item : FActiveFilterItems)
    if (!Item->IsCurRecordInFilter(Rec)) return false;
  return true;
}

void TMemTableFiltersVx::RecreateFilterExpr() {
  for (Integer I = 0; I < Count(); ++I) Items(I)->RecreateFilterExpr();
}

void TMemTableFiltersVx::RebuildActive() {
  FActiveFilterItems.clear();
  for (Integer I = 0; I < Count(); ++I) {
    Items(I)->RecreateFilterExpr();
    if (Items(I)->Filtered()) FActiveFilterItems.push_back(Items(I));
  }
  // The active list is complete by now, as the refresh reads it through IsCurRecordInFilter. A
  // closed or dying table gets only the list.
  if (FMemTable && FMemTable->Active() && !FMemTable->ComponentState().Contains(csDestroying)) {
    FMemTable->InternalRefreshFilter();
    FMemTable->Resync({});
  }
}

void TMemTableFiltersVx::Update(TCollectionItem* Item) {
  TCollection::Update(Item);
  if (!FMemTable) return;
  // A change within one item, such as a new text, may leave the active list the same, so comparing
  // lists would miss it and the rebuild is unconditional.
  if (Item) {
    RebuildActive();
    return;
  }
  std::vector<TMemTableFilterItemVx*> Now;
  for (Integer I = 0; I < Count(); ++I)
    if (Items(I)->Filtered()) Now.push_back(Items(I));
  // For a change of the whole collection only membership and order count: deleting an inactive
  // item leaves both lists equal and costs no refresh.
  if (Now != FActiveFilterItems) RebuildActive();
}

}  // namespace vx
