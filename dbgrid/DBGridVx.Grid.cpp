// The data grid class: construction and destruction, options, streaming
// and the lists its companions read.

#include <algorithm>

#include "dbgrid/DBGridVx.h"
#include "platform/db/DataLinks.h"

namespace vx {

VX_IMPLEMENT_CLASS(TCustomDBGridVx)

// ---------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------

TCustomDBGridVx::TCustomDBGridVx(TComponent* AOwner) : TCustomDBAxisGridVx(AOwner) {
  // The bases made their parts through their own factories.
  RecreateFactoryParts();
  RecreateAxisGridFactoryParts();
  FOptions = DBGridVxDefaultOptions;
  SetBaseGridOptions({goColSizingVx, goColMovingVx, goEditingVx, goTabsVx, goThumbTrackingVx,
                      goExtendVertLinesVx, goContraVertBoundaryLineVx, goContraHorzBoundaryLineVx});
  FTitleParams = std::make_unique<TDBGridTitleParamsVx>(this);
  FSortMarkerFont = std::make_unique<TFont>();
  FSortMarkerFont->SetHeight(-8);
  FSortMarkerFont->SetName("Arial");
  FBookmarks = std::make_unique<TBookmarkListVx>(this);
  FHeadTree = std::make_unique<TDBGridMultiTitleTreeListVx>();
  FOptionsVx = DBGridVxDefaultOptionsVx;
  FIndicatorOptions = {gioShowRowIndicatorVx};
  FSortMarkedColumns = std::make_unique<TColumnsVxList>();
  delete FVisibleAxisBars;
  FVisibleAxisBars = nullptr;
  FVisibleAxisBars = new TColumnsVxList();
  FSelection = std::make_unique<TDBGridVxSelection>(this);
  FSearchFilterSelection = std::make_unique<TDBGridVxSelection>(nullptr);
  FAllowedSelections = {gstRecordBookmarks, gstRectangle, gstColumns, gstAll};
  SetFixedColCount(FIndicatorOffset);
  SetFixedRowCount(1);
  CreateFootersCompanions();
  CreateParamsCompanions();
  CreateDetailPanelCompanions();
  CreateGroupingCompanions();
  CreateColumnFilterCompanions();
  CreateFilterListItemsCompanions();
  CreateCenterCompanions();
}

TCustomDBGridVx::~TCustomDBGridVx() {
  // Everything the base destructor may still reach stays until after it;
  // the selection and its bookmark list must not call back meanwhile.
  TComponent::Destroying();
  DestroyCenterCompanions();
  DestroyFilterListItemsCompanions();
  DestroyColumnFilterCompanions();
  DestroyGroupingCompanions();
  DestroyDetailPanelCompanions();
  DestroyParamsCompanions();
  DestroyFootersCompanions();
  SetDataSource(nullptr);
  if (FSelection) FSelection->Clear();
  // The columns tell the grid of their end (the sort-marked list, say):
  // they go while the grid's own parts are still there.
  if (AxisBars()) AxisBars()->Clear();
}

void TCustomDBGridVx::Loaded() {
  TCustomDBAxisGridVx::Loaded();
  LoadedFooters();
  LoadedGrouping();
}

void TCustomDBGridVx::GetChildren(TGetChildProc Proc, TComponent*) {
  if (FRowDetailControl) Proc(FRowDetailControl);
}

void TCustomDBGridVx::ReadState(TReader* Reader) {
  const TCreateComponentEvent OldCreate = Reader->OnCreateComponent();
  const TAncestorNotFoundEvent OldNotFound = Reader->OnAncestorNotFound();
  struct TRestore {
    TReader* R;
    const TCreateComponentEvent& Create;
    const TAncestorNotFoundEvent& NotFound;
    ~TRestore() {
      R->SetOnCreateComponent(Create);
      R->SetOnAncestorNotFound(NotFound);
    }
  } Restore{Reader, OldCreate, OldNotFound};
  Reader->SetOnCreateComponent([this](TReader*, TClass ComponentClass, TComponent*& Component) {
    if (ComponentClass && ComponentClass->InheritsFrom(TRowDetailPanelControlVx::StaticClass()))
      Component = FRowDetailControl;
  });
  Reader->SetOnAncestorNotFound([this](TReader* R, const String& ComponentName, TClass, TComponent*& Component) {
    if (R->Root() && SameText(ComponentName, "RowDetailData")) Component = FRowDetailControl;
  });
  TCustomDBAxisGridVx::ReadState(Reader);
}

// ---------------------------------------------------------------------------
// Options
// ---------------------------------------------------------------------------

void TCustomDBGridVx::SetOptions(TDBGridOptions Value) {
  if (Value != FOptions) ResetOptions(Value);
}

void TCustomDBGridVx::SetOptionsVx(TDBGridVxOptions Value) {
  if (Value == FOptionsVx) return;
  FOptionsVx = Value;
  if (Value.Contains(dghShowRecNo))
    FIndicatorOptions.Include(gioShowRecNoVx);
  else
    FIndicatorOptions.Exclude(gioShowRecNoVx);
  LayoutChanged();
}

bool TCustomDBGridVx::IsUseMultiTitle() { return FTitleParams->MultiTitle() && !RowPanelActive(); }

// ---------------------------------------------------------------------------
// Selection notifications
// ---------------------------------------------------------------------------

void TCustomDBGridVx::SelectionChanged() {
  if (GridDestroying()) return;
  ScrollBarPanelsSelectionChanged();
  if (FOnSelectionChanged) FOnSelectionChanged(this);
  // Grouped, a record's rows are not where the selection's boxes put them.
  if (FSelection && FSelection->SelectionType() == gstRecordBookmarks && DataGrouping() &&
      DataGrouping()->IsGroupingWorks())
    Invalidate();
}

void TCustomDBGridVx::SelectedRowsItemChanged(const TBookmark& Item, TListNotification Action) {
  if (GridDestroying()) return;
  if (FOnSelectedRowsItemChanged) FOnSelectedRowsItemChanged(this, Item, Action);
}

Integer TCustomDBGridVx::DataToRawColumn(Integer DataCol) const {
  return RowPanelActive() ? FIndicatorOffset : DataCol + FIndicatorOffset;
}

TGridLineColorsVx* TCustomDBGridVx::CreateGridLineColors() { return new TDBGridLineParamsVx(this); }

// ---------------------------------------------------------------------------
// Columns
// ---------------------------------------------------------------------------

TDBGridColumnsVx* TCustomDBGridVx::Columns() const { return static_cast<TDBGridColumnsVx*>(AxisBars()); }

void TCustomDBGridVx::SetColumns(TDBGridColumnsVx* Value) { Columns()->Assign(Value); }

// The base's visible-bar list is made a column list in the constructor.
TColumnsVxList* TCustomDBGridVx::VisibleColumns() const { return static_cast<TColumnsVxList*>(VisibleAxisBars()); }

void TCustomDBGridVx::SetSortMarkedColumns() {
  FSortMarkedColumns->Clear();
  TDBGridColumnsVx* Cols = Columns();
  if (!Cols) return;
  for (Integer I = 0; I < Cols->Count(); ++I) {
    TColumnVx* C = Cols->Columns(I);
    const Integer SortIndex = C->Title()->SortIndex();
    if (SortIndex <= 0) continue;
    if (FSortMarkedColumns->Count() < SortIndex) FSortMarkedColumns->SetCount(SortIndex);
    FSortMarkedColumns->SetColumns(SortIndex - 1, C);
  }
  // A stored index beyond the marked columns (a layout of fewer columns)
  // would leave holes the list's readers do not expect: close them.
  FSortMarkedColumns->Pack();
}

TGridAxisBarsVx* TCustomDBGridVx::CreateAxisBars() {
  return new TDBGridColumnsVx(this, TDBGridColumnVx::StaticClass());
}

TAxisBarDefValuesVx* TCustomDBGridVx::CreateAxisBarDefValues() { return new TColumnDefValuesVx(this); }

TAxisGridDataLinkVx* TCustomDBGridVx::CreateDataLink() { return new TGridDataLinkVx(this); }

TFont* TCustomDBGridVx::GetTitleFont() { return FTitleParams->Font(); }

void TCustomDBGridVx::SetTitleFont(TFont* Value) {
  FTitleParams->SetFont(Value);
  if (Options().Contains(dgTitles)) LayoutChanged();
}

}  // namespace vx
