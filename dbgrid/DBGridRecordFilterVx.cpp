// The data grid's record filter: one hook while the column filters or the
// search panel need it, the data set's own handler first, and what the data
// set had given back when both stop.

#include "dbgrid/DBGridRecordFilterVx.h"

#include <utility>

#include "dbgrid/DBGridVx.h"
#include "foundation/VexorVCL.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/vcl/Forms.h"

namespace vx {

namespace {

// The grid's link in the data set's record-filter chain. Taking it out
// gives the data set back what it had (its own handler, or the links of
// others that hooked after), whichever hook goes first; the data set is
// filtered again without the link when it is still usable.
class TGridRecordFilterHookVx : public TComponent {
 public:
  TGridRecordFilterHookVx(TDBGridRecordFilterVx* Filter, TDataSet* ADataSet)
      : TComponent(nullptr), FDataSet(ADataSet), FSavedFiltered(ADataSet->Filtered()) {
    FDataSet->FreeNotification(this);
    FHook = HookDataSetFilterRecord(
        ADataSet, [Filter](TDataSet* DataSet, bool& Accept, const TFoundFilterRecordEventVx& Found) {
          // The data set's own handler decides first, once; what it rejects stays rejected.
          Found(DataSet, Accept);
          if (Accept) Filter->FilterRecord(DataSet, Accept);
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

void RecalcSums(TCustomDBGridVx* Grid) {
  if (Grid->SumList() && Grid->SumList()->Active()) Grid->SumList()->RecalcAll();
}

}  // namespace

TDBGridRecordFilterVx::TDBGridRecordFilterVx(TCustomDBGridVx* Grid)
    : FGrid(Grid), FSearchSelection(std::make_unique<TDBGridVxSelection>(nullptr)) {}

TDBGridRecordFilterVx::~TDBGridRecordFilterVx() = default;

void TDBGridRecordFilterVx::CheckSetReturn() {
  const bool Installed = FDataSetHook || FViewFilter;
  const bool Needed =
      !FGrid->GridDestroying() && ((FGrid->Search() && FGrid->SearchPanel()->DataSetFilterEventNeeded()) ||
                                   (FGrid->STFilter() && FGrid->STFilter()->DataSetFilterEventNeeded()));
  if (!Needed) {
    if (Installed || FDataSet) Uninstall();
    return;
  }
  if (Installed && FDataSet && FDataSet == FGrid->DataSet() && FGrid->DataLink()->Active()) {
    Refresh();
    return;
  }
  if (Installed || FDataSet) Uninstall();
  Install();
}

template <class F>
void TDBGridRecordFilterVx::Pass(F&& Filter) {
  FInProgress = true;
  FStartTime = GetTickCountVx();
  FWaitStarted = false;
  {
    TScopeGuard End([this] { EndPass(); });
    Filter();
  }
  RecalcSums(FGrid);
}

void TDBGridRecordFilterVx::CheckWait() {
  if (FInProgress && !FWaitStarted && GetTickCountVx() - FStartTime > 1000) {
    FWaitStarted = true;
    StartWait();
  }
}

void TDBGridRecordFilterVx::EndPass() {
  FInProgress = false;
  if (FWaitStarted) StopWait();
  FWaitStarted = false;
}

void TDBGridRecordFilterVx::Install() {
  if (FGrid->Selection()->SelectionType() == gstColumns)
    FSearchSelection->Assign(FGrid->Selection());
  else
    FSearchSelection->Clear();
  TDataSet* DS = FGrid->DataLink()->Active() ? FGrid->DataLink()->DataSet() : nullptr;
  if (!DS) return;
  FFeatures = GetDatasetFeaturesForDataSet(DS);
  Pass([&] {
    TObject*& ViewFilter = FViewFilter;
    if (FGrid->RowModelViewMode()) {
      auto Handler = [this](TDataSet* DataSet, bool& Accept) { FilterRecord(DataSet, Accept); };
      if (ViewFilter)
        FGrid->MemTable()->ResetExtraFilter(ViewFilter, "", Handler);
      else
        ViewFilter = FGrid->MemTable()->ApplyExtraFilter("", Handler);
    }
    FDataSet = DS;
    if (ViewFilter) return;
    // Also a table without extra filters.
    // The grid reaches the hook while it filters: it is in place before the first pass.
    FDataSetHook = std::make_unique<TGridRecordFilterHookVx>(this, DS);
    if (!DS->Filtered()) {
      DS->SetFiltered(true);
      return;
    }
    DS->DisableControls();
    TScopeGuard Enable([DS] { DS->EnableControls(); });
    DS->SetFiltered(false);
    DS->SetFiltered(true);
  });
}

void TDBGridRecordFilterVx::Refresh() {
  if (!FDataSet) return;
  Pass([this] {
    TObject* ViewFilter = FViewFilter;
    if (ViewFilter && FGrid->MemTable()) {
      FGrid->MemTable()->ResetExtraFilter(
          ViewFilter, "", [this](TDataSet* DataSet, bool& Accept) { FilterRecord(DataSet, Accept); });
    } else {
      FDataSet->SetFiltered(false);
      FDataSet->SetFiltered(true);
    }
  });
}

void TDBGridRecordFilterVx::RevokeViewFilter() {
  TObject* Filter = std::exchange(FViewFilter, nullptr);
  IMemTableVx* Table = FGrid->MemTable();
  if (!Table) return;
  FGrid->LockPaint();
  {
    TScopeGuard Unlock([this] { FGrid->UnlockPaint(); });
    const Integer Distance = FGrid->Row() - FGrid->TopRow();
    TObject* Rec = Table->GetRecObject();
    Table->RevokeExtraFilter(Filter);
    if (Rec) Table->SetToRec(Rec);
    FGrid->SafeSetTopRow(FGrid->Row() - Distance);
  }
  FGrid->Invalidate();
}

void TDBGridRecordFilterVx::Uninstall() {
  if (FInProgress) return;
  if (FViewFilter) {
    {
      TScopeGuard Forget([this] { FDataSet = nullptr; });
      RevokeViewFilter();
    }
    RecalcSums(FGrid);
    return;
  }
  std::unique_ptr<TComponent>& Hook = FDataSetHook;
  if (!Hook) {
    FDataSet = nullptr;
    return;
  }
  TDataSet* DS = static_cast<TGridRecordFilterHookVx*>(Hook.get())->DataSet();
  TBookmark BM;
  if (DS && DS->Active() && !DS->ComponentState().Contains(csDestroying) && !DS->IsEmpty()) BM = DS->Bookmark();
  // Unhooks and filters the data set again without the grid's part.
  Hook.reset();
  FDataSet = nullptr;
  if (DS && !BM.empty() && DS->Active() && FGrid->BookmarkInVisibleView(BM)) DS->SetBookmark(BM);
  RecalcSums(FGrid);
}

void TDBGridRecordFilterVx::FilterRecord(TDataSet* DataSet, bool& Accept) {
  CheckWait();
  bool SearchAccept = true;
  bool FilterAccept = true;
  TDBGridSearchVx* Search = FGrid->Search();
  if (Search && Search->Settings()->DataSetFilterEventNeeded())
    Search->FilterRecord(DataSet, SearchAccept, FSearchSelection.get());
  if (SearchAccept && FGrid->STFilter()->DataSetFilterEventNeeded()) FilterAccept = ColumnFiltersAccept(DataSet);
  Accept = SearchAccept && FilterAccept;
}

bool TDBGridRecordFilterVx::ColumnFiltersAccept(TDataSet* DataSet) {
  return !FFeatures || FFeatures->CheckCurrentRecordMatchesGridSTFilter(FGrid, DataSet);
}

}  // namespace vx
