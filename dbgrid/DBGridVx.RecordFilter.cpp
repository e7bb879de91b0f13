// The grid's link in its data set's record filter, shared by the column
// filters and the search panel: one hook while either needs it, the data
// set's own handler first, and what the data set had given back when both
// stop.

#include <utility>

#include "dbgrid/DBGridVx.h"
#include "platform/vcl/Forms.h"

namespace vx {

namespace {

// The grid's link in the data set's record-filter chain. Taking it out
// gives the data set back what it had (its own handler, or the links of
// others that hooked after), whichever hook goes first; the data set is
// filtered again without the link when it is still usable.
class TGridRecordFilterHookVx : public TComponent {
 public:
  TGridRecordFilterHookVx(TCustomDBGridVx* AGrid, TDataSet* ADataSet)
      : TComponent(nullptr), FDataSet(ADataSet), FSavedFiltered(ADataSet->Filtered()) {
    FDataSet->FreeNotification(this);
    FHook = HookDataSetFilterRecord(
        ADataSet, [AGrid](TDataSet* DataSet, bool& Accept, const TFoundFilterRecordEventVx& Found) {
          // The data set's own handler decides first, once; what it rejects stays rejected.
          Found(DataSet, Accept);
          if (Accept) AGrid->DataSetEventFilterHandler(DataSet, Accept);
        });
  }
  ~TGridRecordFilterHookVx() override {
    FHook.Unhook();
    if (!FDataSet) return;
    FDataSet->RemoveFreeNotification(this);
    if (FDataSet->ComponentState().Contains(csDestroying) || !FDataSet->Active()) return;
    // Other links still filter: the data set stays filtered, by them. The
    // last one gives back the data set's own Filtered state.
    const bool StayFiltered =
        DataSetFilterRecordHookCount(FDataSet) > 0 ||
        (FSavedFiltered && (!FDataSet->Filter().empty() || FDataSet->OnFilterRecord()));
    // Refiltering may raise (a record being edited); a destructor cannot.
    try {
      FDataSet->SetFiltered(false);
      if (StayFiltered) FDataSet->SetFiltered(true);
    } catch (...) {
      Application()->HandleException(this);
    }
  }
  TDataSet* DataSet() const { return FDataSet; }

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FDataSet) FDataSet = nullptr;
  }

 private:
  TDataSet* FDataSet;
  bool FSavedFiltered;
  TDataSetEventHookVx FHook;
};

}  // namespace

void TCustomDBGridVx::ApplyFilterViaDataSetFilterEvent() {
  if (STFilter()->IsEmpty())
    STFilter()->SetDataSetFilterEventNeeded(false);
  else if (STFilter()->DataSetFilterEventNeeded())
    RefreshDataSetFilter();
  else
    STFilter()->SetDataSetFilterEventNeeded(true);
}

void TCustomDBGridVx::CheckSetReturnDataSetEventFilter() {
  const bool Installed = FSearchFilterHook || FFilterObj;
  const bool Needed = !GridDestroying() && ((Search() && SearchPanel()->DataSetFilterEventNeeded()) ||
                                            (STFilter() && STFilter()->DataSetFilterEventNeeded()));
  if (!Needed) {
    if (Installed || FEventFilterDataSet) ReturnDataSetEventFilter();
    return;
  }
  if (Installed && FEventFilterDataSet && FEventFilterDataSet == DataSet() && DataLink()->Active()) {
    RefreshDataSetFilter();
    return;
  }
  if (Installed || FEventFilterDataSet) ReturnDataSetEventFilter();
  SetDataSetEventFilter();
}

void TCustomDBGridVx::CheckReturnDataSetEventFilter() {
  if (FEventFilterDataSet && (FEventFilterDataSet != DataSet() || !FEventFilterDataSet->Active()))
    ReturnDataSetEventFilter();
}

void TCustomDBGridVx::CheckSearchFilteringWait() {
  if (FSearchFilteringInProgress && !FSearchFilteringWaitStarted &&
      GetTickCountVx() - FSearchFilteringStartTime > 1000) {
    FSearchFilteringWaitStarted = true;
    StartWait();
  }
}

void TCustomDBGridVx::EndSearchFilteringPass() {
  FSearchFilteringInProgress = false;
  if (FSearchFilteringWaitStarted) StopWait();
  FSearchFilteringWaitStarted = false;
}

void TCustomDBGridVx::SetDataSetEventFilter() {
  if (Selection()->SelectionType() == gstColumns)
    FSearchFilterSelection->Assign(Selection());
  else
    FSearchFilterSelection->Clear();
  TDataSet* DS = DataLink()->Active() ? DataLink()->DataSet() : nullptr;
  if (!DS) return;
  FEventFilterDataSetFeatures = GetDatasetFeaturesForDataSet(DS);
  FSearchFilteringInProgress = true;
  FSearchFilteringStartTime = GetTickCountVx();
  FSearchFilteringWaitStarted = false;
  try {
    if (RowModelViewMode()) {
      auto Handler = [this](TDataSet* DataSet, bool& Accept) { DataSetEventFilterHandler(DataSet, Accept); };
      if (FFilterObj)
        FIntMemTable->ResetExtraFilter(FFilterObj, "", Handler);
      else
        FFilterObj = FIntMemTable->ApplyExtraFilter("", Handler);
    }
    if (FFilterObj) {
      FEventFilterDataSet = DS;
    } else {
      // Also a table without extra filters.
      // The grid reaches the hook while it filters: it is in place before the first pass.
      FSearchFilterHook = std::make_unique<TGridRecordFilterHookVx>(this, DS);
      FEventFilterDataSet = DS;
      if (DS->Filtered()) {
        DS->DisableControls();
        try {
          DS->SetFiltered(false);
          DS->SetFiltered(true);
        } catch (...) {
          DS->EnableControls();
          throw;
        }
        DS->EnableControls();
      } else {
        DS->SetFiltered(true);
      }
    }
  } catch (...) {
    EndSearchFilteringPass();
    throw;
  }
  EndSearchFilteringPass();
  if (SumList() && SumList()->Active()) SumList()->RecalcAll();
}

void TCustomDBGridVx::RefreshDataSetFilter() {
  if (!FEventFilterDataSet) return;
  FSearchFilteringInProgress = true;
  FSearchFilteringStartTime = GetTickCountVx();
  FSearchFilteringWaitStarted = false;
  try {
    if (FFilterObj && FIntMemTable) {
      FIntMemTable->ResetExtraFilter(
          FFilterObj, "", [this](TDataSet* DataSet, bool& Accept) { DataSetEventFilterHandler(DataSet, Accept); });
    } else {
      FEventFilterDataSet->SetFiltered(false);
      FEventFilterDataSet->SetFiltered(true);
    }
  } catch (...) {
    EndSearchFilteringPass();
    throw;
  }
  EndSearchFilteringPass();
  if (SumList() && SumList()->Active()) SumList()->RecalcAll();
}

void TCustomDBGridVx::ReturnDataSetEventFilter() {
  if (FSearchFilteringInProgress) return;
  if (FFilterObj) {
    TObject* Filter = std::exchange(FFilterObj, nullptr);
    if (FIntMemTable) {
      LockPaint();
      try {
        const Integer Distance = Row() - TopRow();
        TObject* Rec = FIntMemTable->GetRecObject();
        FIntMemTable->RevokeExtraFilter(Filter);
        if (Rec) FIntMemTable->SetToRec(Rec);
        SafeSetTopRow(Row() - Distance);
      } catch (...) {
        UnlockPaint();
        FEventFilterDataSet = nullptr;
        throw;
      }
      UnlockPaint();
      Invalidate();
    }
    FEventFilterDataSet = nullptr;
    if (SumList() && SumList()->Active()) SumList()->RecalcAll();
    return;
  }
  if (!FSearchFilterHook) {
    FEventFilterDataSet = nullptr;
    return;
  }
  TDataSet* DS = static_cast<TGridRecordFilterHookVx*>(FSearchFilterHook.get())->DataSet();
  TBookmark BM;
  if (DS && DS->Active() && !DS->ComponentState().Contains(csDestroying) && !DS->IsEmpty()) BM = DS->Bookmark();
  // Unhooks and filters the data set again without the grid's part.
  FSearchFilterHook.reset();
  FEventFilterDataSet = nullptr;
  if (DS && !BM.empty() && DS->Active() && BookmarkInVisibleView(BM)) DS->SetBookmark(BM);
  if (SumList() && SumList()->Active()) SumList()->RecalcAll();
}

void TCustomDBGridVx::DataSetEventFilterHandler(TDataSet* DataSet, bool& Accept) {
  CheckSearchFilteringWait();
  bool SearchAccept = true;
  bool FilterAccept = true;
  if (FSearch && FSearch->Settings()->DataSetFilterEventNeeded()) FSearch->FilterRecord(DataSet, SearchAccept);
  if (SearchAccept && STFilter()->DataSetFilterEventNeeded()) FilterAccept = STFilterDataSetFilterEventHandler(DataSet);
  Accept = SearchAccept && FilterAccept;
}

bool TCustomDBGridVx::STFilterDataSetFilterEventHandler(TDataSet* DataSet) {
  return !FEventFilterDataSetFeatures || FEventFilterDataSetFeatures->CheckCurrentRecordMatchesGridSTFilter(this, DataSet);
}

}  // namespace vx
