// The vertical grid control: construction with the grid's own factories,
// the options, the mapping between grid rows and field rows, the layout
// pass that sizes the two columns and the rows, and the reactions to the
// data link, the font, size changes and the tab order.

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/VexorVCL.h"
#include "grids/GridExtentsVx.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/vcl/StdCtrlsPublish.h"
#include "platform/vcl/Themes.h"
#include "platform/win/Messages.h"
#include "platform/win/Painting.h"
#include "platform/win/SystemInfo.h"
#include "toolctrls/ToolCtrlsVx.h"
#include "vertgrid/DBVertGridsVx.h"
#include "vertgrid/VertGridsVxInternal.h"

namespace vx {

// Runs a grid of at most two columns whose rows stand for the fields of one record: an optional
// label column and the data column at FDataColOffset. Settings that affect geometry are stored and
// then call LayoutChanged; InternalLayout works out the columns, the row count, the row heights
// and the active cell, in that order. Sizes changed on the grid itself come back through
// RowHeightsChanged and ColWidthsChanged into the field rows and column settings. Grid row numbers
// equal collection indexes until row categories are active; from then on RawToDataRow and
// DataToRawRow must translate between the two.
VX_IMPLEMENT_CLASS(TCustomDBVertGridPrintServiceVx)
VX_IMPLEMENT_CLASS(TCustomDBVertGridVx)
VX_IMPLEMENT_CLASS(TDBVertGridVx)

namespace {

// The base grid options each grid option stands for.
TGridOptionsVx BaseOptionsFor(TDBVHGridOptions Options) {
  // dgvhLabelCol has no base flag, since InternalLayout handles it through the column counts. For
  // example, {dgvhEditing, dgvhColLines} gives goEditingVx, goFixedVertLineVx and goVertLineVx.
  TGridOptionsVx Base;
  if (Options.Contains(dgvhEditing)) Base.Include(goEditingVx);
  if (Options.Contains(dgvhAlwaysShowEditor)) Base.Include(goAlwaysShowEditorVx);
  if (Options.Contains(dgvhRowResize)) Base.Include(goRowSizingVx);
  if (Options.Contains(dgvhRowMove)) Base.Include(goRowMovingVx);
  if (Options.Contains(dgvhColLines)) Base += TGridOptionsVx{goFixedVertLineVx, goVertLineVx};
  if (Options.Contains(dgvhRowLines)) Base += TGridOptionsVx{goFixedHorzLineVx, goHorzLineVx};
  if (Options.Contains(dgvhTabs)) Base.Include(goTabsVx);
  return Base;
}

// SetOptions lays out again when one of these changes and merely repaints for the rest. An option
// that starts to influence a row height, a column width or the number of columns has to be added
// here.
const TDBVHGridOptions LayoutOptions{dgvhEditing, dgvhAlwaysShowEditor, dgvhLabelCol, dgvhColLines, dgvhRowLines};

// The published EditActions property spells out the same set as its default, so a change here has
// to be made there too.
const TGridEditActionsVx AllEditActions{geaCutVx, geaCopyVx, geaPasteVx, geaDeleteVx, geaSelectAllVx};

// Runs Body under the grid's layout lock, released also on failure.
template <typename F>
void UnderLayout(TCustomDBVertGridVx* Grid, F Body) {
  // The lock is taken before the guard exists, so EndLayout runs only for a lock that was really
  // taken. An exception from Body still reaches the caller.
  Grid->BeginLayout();
  TScopeGuard End([&] { Grid->EndLayout(); });
  Body();
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction

TCustomDBVertGridVx::TCustomDBVertGridVx(TComponent* AOwner) : TCustomDBAxisGridVx(AOwner) {
  // The bases made their parts through their own factories.
  RecreateFactoryParts();
  // A virtual call made inside a base constructor does not reach this class's overrides, so the
  // parts are made again here. This has to come before anything that uses Rows(), whose cast
  // expects the collection made by this class's CreateAxisBars.
  RecreateAxisGridFactoryParts();
  FDataColOffset = 1;
  // Columns may be sized at design time.
  FDesignOptionsBoost = TGridOptionsVx{goColSizingVx};
  // InternalLayout reads FDataColParams, and the font and image handlers use both objects, so they
  // are made before any layout can run.
  FLabelColParams = std::make_unique<TDBVertGridLabelColParamVx>(this);
  FDataColParams = std::make_unique<TDBVertGridDataColParamsVx>(this);
  VertScrollBar()->SetSmoothStep(true);
  FLabelColImageChangeLink = std::make_unique<TChangeLink>();
  FLabelColImageChangeLink->SetOnChange([this](TObject* Sender) { LabelColImageListChange(Sender); });
  // The lock spans the whole setup, so the setters below do not lay out a grid whose selection,
  // search panel and tab controls are still missing.
  BeginLayout();
  try {
    SetFixedRowCount(0);
    SetRowCount(1);
    SetColCount(2);
    SetFixedColCount(1);
    // The option fields are assigned directly, without the setters and their layout or repaint.
    // What the setters would also do is done by hand: the base options on the next line but one,
    // the window's tab stop further down.
    FOptions = DBVertGridVxDefaultOptions;
    FOptionsVx = DBVertGridVxDefaultOptionsVx;
    SetBaseGridOptions(BaseOptionsFor(FOptions));
    // The published LabelColWidth names 64 as its default too. The two must agree, or a form saved
    // at the default width would load with another one.
    FLabelColWidth = 64;
    SetDrawGraphicData(true);
    SetDrawMemoText(true);
    FEditActions = AllEditActions;
    // The selection (DBVertGridsVx.Selection.cpp).
    FSelection = std::make_unique<TDBVertGridSelectionVx>(this);
    // The search panel and its control (DBVertGridsVx.Search.cpp).
    CreateSearchPanelObjects();
    // Two hidden helper controls stand for the grid's first and last row in the tab order;
    // SetFocusAsTabedRow tells them apart by pointer. They are hidden before they get a parent, so
    // they do not show up in between.
    FFirstTabControl = new TTabedGridControlVx(this, this);
    FFirstTabControl->SetVisible(false);
    FFirstTabControl->SetParent(this);
    FLastTabControl = new TTabedGridControlVx(this, this);
    FLastTabControl->SetVisible(false);
    FLastTabControl->SetParent(this);
    // FTabStop keeps the value the user asked for, while UpdateWindowTabStop works out what the
    // window really gets.
    FTabStop = true;
    UpdateWindowTabStop();
    // As a named sub-component, the service has its properties stored within the grid's own
    // instead of as a reference to another component.
    FPrintService = new TDBVertGridPrintServiceVx(this);
    FPrintService->SetVertGrid(this);
    FPrintService->SetName("PrintService");
    FPrintService->SetSubComponent(true);
  } catch (...) {
    // On failure the lock goes through CancelLayout, and EndLayout is reached only once every part
    // exists.
    CancelLayout();
    throw;
  }
  EndLayout();
}

TCustomDBVertGridVx::~TCustomDBVertGridVx() {
  // The destroying state is set first because InternalLayout and LinkActive test it and then leave
  // the rows and categories alone during teardown.
  TComponent::Destroying();
  // The panel's control reaches the settings: it goes first.
  delete FSearchPanelControl;
  FSearchPanelControl = nullptr;
  // Members are destroyed after this body, so the image list is let go while the parameters and
  // the change link both still exist.
  if (FLabelColParams) FLabelColParams->SetImages(nullptr);
}

// ---------------------------------------------------------------------------
// Settings

TDBVertGridRowsVx* TCustomDBVertGridVx::Rows() const { return static_cast<TDBVertGridRowsVx*>(AxisBars()); }

// The contents are taken over with Assign, so the grid keeps its own collection and the caller
// keeps Value. The parameter setters below work the same way.
void TCustomDBVertGridVx::SetRows(TDBVertGridRowsVx* Value) { Rows()->Assign(Value); }

// The casts here, in Rows and in GridLineParams hold because CreateAxisBarDefValues,
// CreateAxisBars and CreateGridLineColors make exactly these types. Changing a factory's type
// means changing its cast.
TFieldRowDefValuesVx* TCustomDBVertGridVx::RowsDefValues() const {
  return static_cast<TFieldRowDefValuesVx*>(AxisBarDefValues());
}

void TCustomDBVertGridVx::SetRowsDefValues(TFieldRowDefValuesVx* Value) { RowsDefValues()->Assign(Value); }

TDBVertGridLineParamsVx* TCustomDBVertGridVx::GridLineParams() const {
  return static_cast<TDBVertGridLineParamsVx*>(TCustomDBAxisGridVx::GridLineParams());
}

void TCustomDBVertGridVx::SetGridLineParams(TDBVertGridLineParamsVx* Value) {
  TCustomDBAxisGridVx::SetGridLineParams(Value);
}

void TCustomDBVertGridVx::SetLabelColParams(TDBVertGridLabelColParamVx* Value) { FLabelColParams->Assign(Value); }

void TCustomDBVertGridVx::SetDataColParams(TDBVertGridDataColParamsVx* Value) { FDataColParams->Assign(Value); }

void TCustomDBVertGridVx::SetOptions(TDBVHGridOptions Value) {
  if (FOptions == Value) return;
  const TDBVHGridOptions Old = FOptions;
  SetBaseGridOptions(BaseOptionsFor(Value));
  FOptions = Value;
  // The options that were added or removed. Going from {dgvhEditing, dgvhRowLines} to
  // {dgvhEditing, dgvhTabs} gives {dgvhRowLines, dgvhTabs}; dgvhRowLines is a layout option, so
  // the grid lays out. Toggling dgvhRowMove alone just repaints.
  const TDBVHGridOptions Changed = (Old - Value) + (Value - Old);
  if (!(Changed * LayoutOptions).Empty())
    LayoutChanged();
  else
    Invalidate();
}

void TCustomDBVertGridVx::SetOptionsVx(TDBVHGridOptionsVx Value) {
  if (FOptionsVx == Value) return;
  FOptionsVx = Value;
  // dgvhRowsIsTabControlsVx may have changed, and it decides whether the window itself is a tab
  // stop.
  UpdateWindowTabStop();
  Invalidate();
}

void TCustomDBVertGridVx::SetTabStop(bool Value) {
  FTabStop = Value;
  UpdateWindowTabStop();
}

void TCustomDBVertGridVx::UpdateWindowTabStop() {
  // With dgvhRowsIsTabControlsVx the window is no tab stop, whatever FTabStop says. FTabStop is
  // left untouched, so removing the option brings the old setting back.
  TCustomDBAxisGridVx::SetTabStop(FTabStop && !FOptionsVx.Contains(dgvhRowsIsTabControlsVx));
}

void TCustomDBVertGridVx::SetLabelColWidth(Integer Value) {
  // The value is brought into range before the comparison, so a request that ends up at the
  // current width costs no layout.
  Value = GridExtentInRangeVx(Value);
  if (FLabelColWidth == Value) return;
  FLabelColWidth = Value;
  LayoutChanged();
}

Integer TCustomDBVertGridVx::ColClientWidths(Integer ACol) {
  if (ACol < 0 || ACol >= ColCount()) return 0;
  // The room inside a column without its grid line: a width of 64 with a 1 pixel line gives 63.
  // The result is never negative, and a column that does not exist counts as 0.
  const Integer W = ColWidths(ACol) - (FOptions.Contains(dgvhColLines) ? GridLineWidth() : 0);
  return W > 0 ? W : 0;
}

Integer TCustomDBVertGridVx::RowLineAllowance() const {
  return FOptions.Contains(dgvhRowLines) ? GridLineWidth() : 0;
}

// ---------------------------------------------------------------------------
// Row mapping

Integer TCustomDBVertGridVx::RawToDataRow(Integer Index) {
  // With categories active, an entry of the flat list that has no field row gives -1, so callers
  // have to test the result before using it as a collection index.
  if (Index < 0 || !RowCategoriesActive()) return Index;
  TFieldRowVx* R = RowCategoriesFlatFieldRow(Index);
  return R ? R->Index() : -1;
}

Integer TCustomDBVertGridVx::DataToRawRow(Integer Index) {
  // Without categories the index passes through unchecked; with them an index outside the
  // collection gives -1.
  if (!RowCategoriesActive()) return Index;
  if (Index < 0 || Index >= Rows()->Count()) return -1;
  return RowCategoriesFlatIndexOf(Rows()->Items(Index));
}

TFieldRowVx* TCustomDBVertGridVx::FieldRowAtRow(Integer Index) {
  if (RowCategoriesActive()) return Index < 0 ? nullptr : RowCategoriesFlatFieldRow(Index);
  // Null also covers the empty row that UpdateRowCount keeps when there are no field rows, so
  // drawing and hit testing must expect a grid row without a field row.
  return Index >= 0 && Index < Rows()->Count() ? Rows()->Items(Index) : nullptr;
}

String TCustomDBVertGridVx::GetCellText(Integer ACol, Integer ARow) {
  TFieldRowVx* R = FieldRowAtRow(ARow);
  if (!R) return String();
  return ACol == FDataColOffset ? R->DisplayText() : R->RowLabel()->Caption();
}

TField* TCustomDBVertGridVx::GetColField(Integer Index) {
  // Index is a collection index, not a grid row. An inactive link gives null even for a row that
  // exists, and GetFieldValue turns that into an empty string.
  if (Index < 0 || !DataLink()->Active() || Index >= Rows()->Count()) return nullptr;
  return Rows()->Items(Index)->Field();
}

String TCustomDBVertGridVx::GetFieldValue(Integer Index) {
  TField* F = GetColField(Index);
  return F ? F->DisplayText() : String();
}

Integer TCustomDBVertGridVx::GetSelectedIndex() { return RawToDataRow(Row()); }

void TCustomDBVertGridVx::SetSelectedIndex(Integer Value) { MoveCurRow(DataToRawRow(Value), 0); }

void TCustomDBVertGridVx::MoveCurRow(Integer ARow, Integer Direction) {
  CheckClearSelection();  // DBVertGridsVx.Selection.cpp
  // Pending input is written to the record before the current row changes, while the editor still
  // belongs to the old row.
  if (DataLink()->Active()) DataLink()->UpdateRecord();
  if (RowCount() <= 0) return;
  ARow = std::clamp<Integer>(ARow, 0, RowCount() - 1);
  // Direction steps over rows of height 0. With heights 20, 0, 20 and ARow 1, Direction 1 ends at
  // row 2 and -1 at row 0; Direction 0 takes the row as given. Running off either end leaves the
  // current row where it is.
  if (Direction != 0) {
    while (ARow >= 0 && ARow < RowCount() && RowHeights(ARow) < 1) ARow += Direction;
    if (ARow < 0 || ARow >= RowCount()) return;
  }
  if (ARow == Row()) return;
  const Integer OldRow = Row();
  // An OnRowExit handler may move the row itself and so enter this method again. The flag keeps
  // that inner call from raising the exit event a second time.
  if (!FInColExit) {
    {
      // The inner block ends the flag before the row is looked at again, also when the handler
      // throws.
      TScopedFlag Exiting(FInColExit);
      FieldRowExit();
    }
    // The handler has already moved the grid elsewhere; its choice stands and this move is
    // dropped.
    if (Row() != OldRow) return;
  }
  if (!FOptions.Contains(dgvhAlwaysShowEditor)) HideEditor();
  const Integer ACol = std::clamp<Integer>(Col(), 0, ColCount() - 1);
  MoveCurrent(ACol, ARow, false, true);
  FieldRowEnter();
  // Both rows are repainted, since the mark of the current row leaves one and appears on the
  // other.
  InvalidateRow(ARow);
  InvalidateRow(OldRow);
}

TFieldRowVx* TCustomDBVertGridVx::FindFieldRow(const String& FieldName) const {
  return static_cast<TFieldRowVx*>(FindFieldColumn(FieldName));
}

TFieldRowVx* TCustomDBVertGridVx::FieldRows(const String& FieldName) const {
  return static_cast<TFieldRowVx*>(GetFieldAxisBars(FieldName));
}

TFieldRowVx* TCustomDBVertGridVx::VisibleFieldRow(Integer Index) const {
  // Index counts the showing rows gathered by the last InternalLayout. It is neither a collection
  // index nor a grid row: with the second of three rows hidden, index 1 is the third row.
  return static_cast<TFieldRowVx*>(VisibleAxisBars()->Items(Index));
}

Integer TCustomDBVertGridVx::VisibleFieldRowCount() const { return VisibleAxisBars()->Count(); }

// ---------------------------------------------------------------------------
// Layout

void TCustomDBVertGridVx::InternalLayout() {
  // The former visible rows are copied before the base pass because the list is filled anew below.
  // The copy later tells whether the category tree still fits.
  std::vector<TAxisBarVx*> OldVisible;
  for (Integer I = 0; I < VisibleAxisBars()->Count(); ++I) OldVisible.push_back(VisibleAxisBars()->Items(I));
  TCustomDBAxisGridVx::InternalLayout();
  // While loading or being destroyed, just the base step runs. Loaded asks for the full layout
  // afterwards.
  if (ComponentState().Contains(csLoading) || Destroying()) return;
  for (Integer I = 0; I < Rows()->Count(); ++I)
    if (Rows()->Items(I)->Showing()) VisibleAxisBars()->Add(Rows()->Items(I));
  if (RowCategoriesActive()) {
    // The comparison covers order as well as membership: A, B turning into B, A has the same count
    // but still rebuilds the tree.
    bool Differs = static_cast<Integer>(OldVisible.size()) != VisibleAxisBars()->Count();
    for (Integer I = 0; !Differs && I < VisibleAxisBars()->Count(); ++I)
      Differs = OldVisible[static_cast<size_t>(I)] != VisibleAxisBars()->Items(I);
    if (Differs || RowCategoriesStructureIsObsolete()) CheckRebuildRowCategories();
  }
  const Integer W = HorzAxis()->GridClientLen();
  Integer L = 0;
  if (FOptions.Contains(dgvhLabelCol)) {
    FDataColOffset = 1;
    SetFixedColCount(1);
    SetColCount(2);
    // An automatic data column keeps at least 5 pixels when there is room. With W 200 a label
    // width of 64 stays 64; with W 60 the label column gets 55; with W 8 it gets half, 4. A fixed
    // data column lets the label column keep its full width. FLabelColWidth itself is not changed
    // here.
    if (FDataColParams->ColWidth() != 0 || FLabelColWidth <= W - 5)
      L = FLabelColWidth;
    else
      L = W >= 10 ? W - 5 : W / 2;
    SetColWidths(0, L);
    // The width is read back because the data column must be worked out from what the grid holds,
    // not from what was asked for.
    L = ColWidths(0);
  } else {
    FDataColOffset = 0;
    SetFixedColCount(0);
    SetColCount(1);
  }
  SetDataColumnWidth(W, L);
  // The order matters: UpdateRowHeights sets heights for rows that UpdateRowCount has already
  // made, and the empty row of a grid without field rows gets no height of its own beyond this
  // default.
  SetDefaultRowHeight(CalcStdDefaultRowHeight());
  UpdateRowCount();
  UpdateRowHeights();
  UpdateBoundaries();
  // A scroll bar that came or went changes the room of the data column.
  const Integer NewW = HorzAxis()->GridClientLen();
  // With W 200 and L 64 the data column first gets 136; if a scroll bar then takes 17 pixels, it
  // is set again to 119. The label column keeps the width already chosen.
  if (NewW != W) SetDataColumnWidth(NewW, L);
  SetColumnAttributes();
  UpdateActive();
  InvalidateEditor();
  Invalidate();
}

void TCustomDBVertGridVx::SetDataColumnWidth(Integer W, Integer L) {
  const Integer Fixed = FDataColParams->ColWidth();
  // A stored width of 0 means automatic: the data column takes what the label column leaves, and
  // never less than 0.
  SetColWidths(FDataColOffset, Fixed != 0 ? Fixed : std::max<Integer>(W - L, 0));
}

void TCustomDBVertGridVx::UpdateRowCount() {
  Integer N;
  if (RowCategoriesActive()) {
    // The flat list is rebuilt before it is counted, so that the row count and the heights set
    // after it describe the same list.
    RebuildRowCategoriesFlatList();
    N = RowCategoriesFlatCount();
  } else {
    N = Rows()->Count();
  }
  // The base grid keeps at least one scrolling row; without field rows it
  // is an empty row that maps to no field row.
  SetRowCount(std::max<Integer>(N, 1));
}

void TCustomDBVertGridVx::UpdateRowHeights() {
  if (RowCategoriesActive()) {
    // The smaller of both counts keeps the loop inside the grid rows and the flat list alike.
    const Integer N = std::min(RowCategoriesFlatCount(), RowCount());
    for (Integer I = 0; I < N; ++I) {
      SetRowHeights(I, RowCategoriesFlatRowHeight(I));
      if (TFieldRowVx* R = RowCategoriesFlatFieldRow(I)) R->RowHeightChanged();
    }
    return;
  }
  const Integer N = std::min(Rows()->Count(), RowCount());
  for (Integer I = 0; I < N; ++I) {
    TFieldRowVx* R = Rows()->Items(I);
    if (R->Showing()) {
      SetRowHeights(I, R->CalcRowHeight());
      R->RowHeightChanged();
    } else {
      // A hidden row stays in the grid at height 0 instead of being left out. That keeps grid rows
      // equal to collection indexes, which RawToDataRow and DataToRawRow rely on when no
      // categories are active.
      SetRowHeights(I, 0);
    }
  }
}

Integer TCustomDBVertGridVx::CalcStdDefaultRowHeight() { return CalcStdDefaultRowHeightForFont(Font()); }

Integer TCustomDBVertGridVx::CalcStdDefaultRowHeightForFont(TFont* AFont) {
  Integer H = vertgrid_detail::WgHeight(vertgrid_detail::MeasureCanvas(this), AFont);
  // For a text height of 13 the row is 14 when flat and 16 otherwise; a 1 pixel row line makes
  // that 15 or 17.
  H += Flat() ? 1 : 3;
  if (FOptions.Contains(dgvhRowLines)) H += GridLineWidth();
  return H;
}

void TCustomDBVertGridVx::OptimizeColWidth(TOptimizeColWidthMethodVx Method) {
  switch (Method) {
    case ocmToFitCaptionsVx: {
      Integer A = 0;
      // The widest caption of all rows counts, hidden ones included, so showing a row later does
      // not cut its label.
      for (Integer I = 0; I < Rows()->Count(); ++I) A = std::max(A, Rows()->Items(I)->RowLabel()->GetOptimalWidth());
      Integer Reserve;
      if (Flat())
        Reserve = FlatButtonWidth + (StyleServices()->ThemesEnabled() ? 0 : 1);
      else
        Reserve = GetSystemMetrics(SM_CXVSCROLL);
      // If the widest caption does not fit beside the reserve, the width falls back to half. With
      // a client width of 300 and a reserve of 17, a caption of 290 gives 150 and one of 120 gives
      // 120.
      if (ClientWidth() - Reserve < A)
        SetLabelColWidth(ClientWidth() / 2);
      else
        SetLabelColWidth(A);
      break;
    }
    case ocmToMidleVx:
      SetLabelColWidth(ClientWidth() / 2);
      break;
    // Fitting to the data leaves the label column's width as it is.
    case ocmToFitDataVx:
      break;
  }
}

void TCustomDBVertGridVx::OptimizeColWidthAndPassToNext() {
  const TOptimizeColWidthMethodVx Method = FLastOptimizeColWidthMethodVx;
  OptimizeColWidth(Method);
  // Repeated calls alternate between fitting the captions and the middle; after any other method
  // the next call fits the captions.
  FLastOptimizeColWidthMethodVx = Method == ocmToFitCaptionsVx ? ocmToMidleVx : ocmToFitCaptionsVx;
}

void TCustomDBVertGridVx::InvalidateLabelCol() {
  if (!HandleAllocated() || !FOptions.Contains(dgvhLabelCol)) return;
  // Just the strip up to the fixed boundary is marked for repainting, over the full height and
  // without erasing the background.
  const TRect R{0, 0, HorzAxis()->FixedBoundary(), Height()};
  ::vx::InvalidateRect(Handle(), &R, false);
}

Integer TCustomDBVertGridVx::InstantReadRecordCount() { return DataLink()->RecordCount(); }

void TCustomDBVertGridVx::InstantReadRecordEnter(Integer Index) { DataLink()->SetActiveRecord(Index); }

// ---------------------------------------------------------------------------
// Data link reactions

void TCustomDBVertGridVx::LinkActive(bool Value) {
  TCustomDBAxisGridVx::LinkActive(Value);
  if (Value && !Destroying() && RowCategoriesActive()) CheckRebuildRowCategories();
}

void TCustomDBVertGridVx::DataChanged() {
  // Without a window there is nothing to refresh; CreateWnd sets the row count and the active cell
  // itself.
  if (!HandleAllocated()) return;
  UpdateActive();
  Invalidate();
  // New data can change a height only when rows size themselves to their content, so the full
  // layout is spared otherwise.
  if (Rows()->HaveDynamicRowHeight()) LayoutChanged();
  InvalidateEditor();
  if (RowCategoriesActive()) CheckRebuildRowCategories();
}

void TCustomDBVertGridVx::RecordChanged(TField* Field) {
  TCustomDBAxisGridVx::RecordChanged(Field);
  if (HandleAllocated()) Invalidate();
}

// All rows show the same record, so moving to another record changes the whole data column and the
// distance does not matter.
void TCustomDBVertGridVx::Scroll(Integer) { DataChanged(); }

void TCustomDBVertGridVx::LookupStateChanged(TAxisBarVx* Bar) {
  TCustomDBAxisGridVx::LookupStateChanged(Bar);
  Invalidate();
}

void TCustomDBVertGridVx::UpdateActive() {
  if (!DataLink()->Active() || !HandleAllocated() || ComponentState().Contains(csLoading)) return;
  // The current cell belongs in the data column. When FDataColOffset changes because the label
  // column came or went, the cell is moved over within the same row.
  if (Col() != FDataColOffset && FDataColOffset < ColCount() && Row() >= 0 && Row() < RowCount()) {
    if (!FOptions.Contains(dgvhAlwaysShowEditor)) HideEditor();
    MoveCurrent(FDataColOffset, Row(), false, false);
    InvalidateEditor();
  }
  const Integer Index = GetSelectedIndex();
  // The editor is refreshed when the row's text no longer matches the text it was given, for
  // instance after the record changed beneath it.
  if (Index >= 0 && Index < Rows()->Count() && SelectedField() && Rows()->Items(Index)->EditText() != FEditText)
    InvalidateEditor();
}

void TCustomDBVertGridVx::CancelEditing() {
  // This cancels the edit of the whole record in the dataset, not just the text of the current
  // cell.
  if (DataLink()->Active() && DataLink()->DataSet()) DataLink()->DataSet()->Cancel();
}

// ---------------------------------------------------------------------------
// Events

void TCustomDBVertGridVx::EditButtonClick() {
  TCustomDBAxisGridVx::EditButtonClick();
  if (FOnVertEditButtonClick) FOnVertEditButtonClick(this);
}

void TCustomDBVertGridVx::FieldRowEnter() {
  if (IsSelectionActive()) UpdateIme();
  if (FOnRowEnter) FOnRowEnter(this);
}

void TCustomDBVertGridVx::FieldRowExit() {
  if (FOnRowExit) FOnRowExit(this);
}

void TCustomDBVertGridVx::LabelColClick(TFieldRowVx* Row) {
  if (FOnLabelColClick) FOnLabelColClick(Row);
}

void TCustomDBVertGridVx::CellClick(TFieldRowVx* Row) {
  if (FOnCellClick) FOnCellClick(Row);
}

void TCustomDBVertGridVx::RowMoved(Integer FromIndex, Integer ToIndex) {
  // The grid rows moved; the field row follows in the collection, so the
  // next layout keeps the new order.
  const Integer From = RawToDataRow(FromIndex);
  // Both positions are translated before SetIndex, which changes the very indexes the translation
  // reads. A position without a field row gives -1 and the move is ignored. OnRowMoved receives
  // collection indexes, not grid rows.
  const Integer To = RawToDataRow(ToIndex);
  if (From < 0 || To < 0 || From >= Rows()->Count() || To >= Rows()->Count()) return;
  Rows()->Items(From)->SetIndex(To);
  if (FOnRowMoved) FOnRowMoved(this, From, To);
}

// ---------------------------------------------------------------------------
// Hooks

void TCustomDBVertGridVx::SetRowFilter(const TDBVertGridRowFilterVx& Value) {
  FRowFilter = Value;
  LayoutChanged();
}

bool TCustomDBVertGridVx::EditorSearchShortCut(TShortCut ShortCut) {
  // The search panel's short cut (DBVertGridsVx.Search.cpp).
  if (!FSearchPanel || !FSearchPanel->Enabled() || ShortCut != FSearchPanel->ShortCut()) return false;
  SetSearchEditorMode(true);
  return true;
}

void TCustomDBVertGridVx::SetSearchFilter(const String& Text) {
  // The row filter takes the panel's text and matching settings.
  if (FSearchPanel) {
    // The panel's text field is set directly, and its matching settings are copied into the filter
    // as they stand at this call.
    FSearchPanel->FFilterText = Text;
    FRowFilter.CaseSensitive = FSearchPanel->CaseSensitive();
    FRowFilter.WholeWords = FSearchPanel->WholeWords();
    FRowFilter.BeginsWith = FSearchPanel->CellBeginsWithMode();
    FRowFilter.Scopes = FSearchPanel->SearchScopes();
  }
  FRowFilter.Text = Text;
  // Empty text switches the filter off, which is how ClearSearchFilter works; the matching
  // settings stay in place.
  FRowFilter.Active = !Text.empty();
  LayoutChanged();
}

void TCustomDBVertGridVx::ClearSearchFilter() { SetSearchFilter(String()); }

void TCustomDBVertGridVx::RowLabelFontChanged() {
  if (FOptions.Contains(dgvhLabelCol)) LayoutChanged();
}

void TCustomDBVertGridVx::GetChildren(TGetChildProc Proc, TComponent* Root) {
  TCustomDBAxisGridVx::GetChildren(
      [&](TComponent* Child) {
        // The constructor makes these controls itself. If they were reported as children, they
        // would be stored with the form and made a second time on loading.
        if (Child != FFirstTabControl && Child != FLastTabControl && Child != SearchPanelControl()) Proc(Child);
      },
      Root);
}

void TCustomDBVertGridVx::SetFocusAsTabedRow(TTabedGridControlVx* TabControl) {
  // Entering through the first helper selects the first grid row, through the last one the last
  // row. The focus then goes on to the grid, as the helpers are mere stops in the tab order.
  if (TabControl == FFirstTabControl)
    MoveCurRow(0, 0);
  else if (TabControl == FLastTabControl)
    MoveCurRow(RowCount() - 1, 0);
  if (CanFocus()) TCustomDBAxisGridVx::SetFocus();
}

// The title settings of the base grid are those of the label column, so both names always show the
// same font and colour.
TFont* TCustomDBVertGridVx::GetTitleFont() { return FLabelColParams->Font(); }

void TCustomDBVertGridVx::SetTitleFont(TFont* Value) { FLabelColParams->SetFont(Value); }

TColor TCustomDBVertGridVx::DefaultTitleColor() { return FLabelColParams->Color(); }

String TCustomDBVertGridVx::AxisColumnsStorePropertyName() { return "Rows"; }

// ---------------------------------------------------------------------------
// Factories

TAxisBarDefValuesVx* TCustomDBVertGridVx::CreateAxisBarDefValues() { return new TFieldRowDefValuesVx(this); }

TGridAxisBarsVx* TCustomDBVertGridVx::CreateAxisBars() {
  return new TDBVertGridRowsVx(this, TFieldRowVx::StaticClass());
}

TAxisColCellParamsVx* TCustomDBVertGridVx::CreateColCellParamsVx() { return new TRowCellParamsVx(); }

TAxisGridDataLinkVx* TCustomDBVertGridVx::CreateDataLink() { return new TVertGridDataLinkVx(this); }

TGridLineColorsVx* TCustomDBVertGridVx::CreateGridLineColors() { return new TDBVertGridLineParamsVx(this); }

TInplaceEdit* TCustomDBVertGridVx::CreateEditor() { return new TDBVertGridInplaceEditVx(this); }

TGridHotTrackSpotVx* TCustomDBVertGridVx::CreateHotTrackSpot() { return new TDBVertGridHotTrackSpotVx(); }

TRowCellParamsVx* TCustomDBVertGridVx::GetRowCellParamsVx() {
  return static_cast<TRowCellParamsVx*>(GetColCellParamsVx());
}

// ---------------------------------------------------------------------------
// Place boxes

TFieldRowVx* TCustomDBVertGridVx::DataCellRow(Integer ACol, Integer ARow) {
  return ACol == FDataColOffset ? FieldRowAtRow(ARow) : nullptr;
}

void TCustomDBVertGridVx::UpdatePlaceBoxListForCell(Integer ACol, Integer ARow, TInCellPlaceBoxVx* PlaceBox) {
  // Clearing comes first, so that a label cell or a row without a field row does not keep the
  // boxes of the cell handled before.
  PlaceBox->Clear();
  if (TFieldRowVx* R = DataCellRow(ACol, ARow)) UpdatePlaceBoxListForAxisDataCell(ACol, ARow, R, PlaceBox);
}

void TCustomDBVertGridVx::UpdateCellTextBoundsAtPos(Integer ACol, Integer ARow) {
  if (TFieldRowVx* R = DataCellRow(ACol, ARow))
    UpdateDataCellTextBoundsAtPos(ACol, ARow, R);
  else
    FMouseCellTextBounds.clear();
}

// ---------------------------------------------------------------------------
// Sizing and scroll bars

void TCustomDBVertGridVx::RowHeightsChanged() {
  const bool Customized = Rows()->State() == csCustomized;
  if ((!DataLink()->Active() && !Customized) || !AcquireLayoutLock()) {
    TCustomDBAxisGridVx::RowHeightsChanged();
    return;
  }
  UnderLayout(this, [this] {
    TCustomDBAxisGridVx::RowHeightsChanged();
    auto Take = [this](TFieldRowVx* R, Integer GridRow) {
      // A hidden row stands at height 0 and keeps its own settings.
      if (!R || !R->Showing() || GridRow < 0 || GridRow >= RowCount()) return;
      // A height is stored only when it differs from the one the row would get anyway. If the
      // expected height is 17 and the grid row stands at 30, 30 is stored; rows still at 17 are
      // left as they are and keep following their own settings.
      const Integer Expected = R->FitRowHeightToData() ? R->CalcRowHeight() : R->PresetHeight();
      if (RowHeights(GridRow) != Expected) R->SafeSetNewHeight(RowHeights(GridRow));
    };
    if (RowCategoriesActive()) {
      for (Integer I = 0; I < RowCategoriesFlatCount(); ++I) Take(RowCategoriesFlatFieldRow(I), I);
    } else {
      for (Integer I = 0; I < Rows()->Count(); ++I) Take(Rows()->Items(I), I);
    }
  });
}

void TCustomDBVertGridVx::ColWidthsChanged() {
  TCustomDBAxisGridVx::ColWidthsChanged();
  if (!DataLink()->Active() && Rows()->State() != csCustomized) return;
  if (!AcquireLayoutLock()) return;
  // The editor is placed after the lock is released, when the new column widths apply.
  TScopeGuard End([&] {
    EndLayout();
    UpdateEdit();
  });
  // Without the label column, column 0 is the data column.
  if (FDataColOffset == 1 && ColWidths(0) != FLabelColWidth) {
    FLabelColWidth = ColWidths(0);
    LayoutChanged();
  }
  const Integer W = FDataColOffset < ColCount() ? ColWidths(FDataColOffset) : 0;
  // Just a data column that already has a fixed width takes over the new one. An automatic column
  // stays at 0, and a width of 0 is not stored, because it would turn a fixed column into an
  // automatic one.
  if (FDataColParams->ColWidth() != 0 && W != FDataColParams->ColWidth() && W > 0) FDataColParams->SetColWidth(W);
}

void TCustomDBVertGridVx::GetDataForHorzScrollBar(Integer& APos, Integer& AMin, Integer& AMax, Integer& APage) {
  TCustomDBAxisGridVx::GetDataForHorzScrollBar(APos, AMin, AMax, APage);
  // An automatic data column fills the client width exactly, so there is nothing to scroll
  // sideways and the range is emptied.
  if (HandleAllocated() && FDataColParams->ColWidth() == 0) APos = AMin = AMax = APage = 0;
}

void TCustomDBVertGridVx::ScrollBarMessage(Integer Bar, Integer ScrollCode, Integer Pos, bool Mirror) {
  // Windows sends the track code while the thumb is dragged and the position code when it is
  // released. Treating both alike makes the grid scroll during the drag.
  if (ScrollCode == SB_THUMBTRACK) ScrollCode = SB_THUMBPOSITION;
  TCustomDBAxisGridVx::ScrollBarMessage(Bar, ScrollCode, Pos, Mirror);
}

void TCustomDBVertGridVx::UpdateScrollBars() {
  // The sizes are not final while a layout is under way, so the bars wait until it is over.
  if (LayoutLock() > 0) return;
  TCustomDBAxisGridVx::UpdateScrollBars();
  if (HandleAllocated()) UpdateSearchPanel();  // DBVertGridsVx.Search.cpp
}

// ---------------------------------------------------------------------------
// Notifications and life cycle

void TCustomDBVertGridVx::CMFontChanged(TMessage& Message) {
  UnderLayout(this, [this, &Message] {
    // The dependent default fonts are refreshed before the base reaction, and under one lock, so
    // the layout that follows measures every part with the new font.
    FDataColParams->RefreshDefaultFont();
    FLabelColParams->RefreshDefaultFont();
    // The category rows follow the grid's font too.
    FRowCategories->RefreshDefaultFont();
    TCustomDBAxisGridVx::CMFontChanged(Message);
  });
}

void TCustomDBVertGridVx::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomDBAxisGridVx::Notification(AComponent, Operation);
  // The image list is going away, so the reference is dropped before it dangles. The parameters
  // are tested because a notification can arrive before the constructor has made them.
  if (Operation == opRemove && FLabelColParams && AComponent == FLabelColParams->Images())
    FLabelColParams->SetImages(nullptr);
}

void TCustomDBVertGridVx::LabelColImageListChange(TObject* Sender) {
  // A message from a list that is no longer the label column's is ignored.
  if (FLabelColParams && Sender == FLabelColParams->Images()) Invalidate();
}

void TCustomDBVertGridVx::Loaded() {
  TCustomDBAxisGridVx::Loaded();
  if (Rows()->Count() > 0) SetRowCount(Rows()->Count());
  // Makes up for the layouts that InternalLayout cut short while the component was loading.
  LayoutChanged();
  if (TDesignControlerVx* D = DesignControler()) D->KeyProperyModified(this);
}

void TCustomDBVertGridVx::CMChanged(TMessage& Message) {
  TCustomDBAxisGridVx::CMChanged(Message);
  if (TDesignControlerVx* D = DesignControler())
    if (auto* Changed = reinterpret_cast<TControl*>(Message.LParam)) D->KeyProperyModified(Changed);
}

void TCustomDBVertGridVx::CreateWnd() {
  BeginUpdate();
  {
    TScopeGuard End([&] { EndUpdate(); });
    TCustomDBAxisGridVx::CreateWnd();
  }
  const Integer H = CalcStdDefaultRowHeight();
  const Integer W = InplaceEditorButtonWidth();
  // The button fills the row up to one and a half times its width. For a width of 17 the limit is
  // 26: a row height of 20 gives a button of 20, while a row height of 30 gives the default button
  // height.
  if (static_cast<Integer>(std::lround(W * 3.0 / 2.0)) < H)
    FInplaceEditorButtonHeight = DefaultEditButtonHeight(W, Flat());
  else
    FInplaceEditorButtonHeight = H;
  UpdateRowCount();
  UpdateActive();
}

void TCustomDBVertGridVx::ChangeScale(Integer M, Integer D) {
  TCustomDBAxisGridVx::ChangeScale(M, D);
  // Scaling from 96 to 144 turns a label width of 64 into 96. An unchanged scale or a width of 0
  // needs no work.
  if (M != D && FLabelColWidth != 0) SetLabelColWidth(MulDiv(FLabelColWidth, M, D));
}

void TCustomDBVertGridVx::FlatChanged() {
  TCustomDBAxisGridVx::FlatChanged();
  // Making the window anew runs CreateWnd, which works out the button height from the flat setting
  // again.
  if (HandleAllocated()) RecreateWnd();
}

void TCustomDBVertGridVx::WMSize(TMessage& Message) {
  TCustomDBAxisGridVx::WMSize(Message);
  // The label column's limit and an automatic data column both depend on the client width, so each
  // size change needs a layout. The editor and the search panel are placed afterwards, from the
  // new sizes.
  LayoutChanged();
  UpdateEdit();
  UpdateSearchPanel();  // DBVertGridsVx.Search.cpp
  InvalidateLabelCol();
}

}  // namespace vx

VX_PUBLISHED(vx::TCustomDBVertGridPrintServiceVx) {}

// The defaults named here must match what the constructor sets, since a property at its default is
// not stored with the form. Options and OptionsVx share their constants with the constructor; the
// other values are repeated by hand.
VX_PUBLISHED(vx::TDBVertGridVx) {
  using namespace vx;
  using C = TDBVertGridVx;
  VX_PUBLISH_CONTROL(C);
  VX_PUBLISH_FOCUS(C, true);
  Prop("AllowedOperations", &C::AllowedOperations, &C::SetAllowedOperations)
      .Default(TDBGridVxAllowedOperations{alopInsertVx, alopUpdateVx, alopDeleteVx, alopAppendVx});
  Prop("AllowedSelections", &C::AllowedSelections, &C::SetAllowedSelections).NoDefault();
  Prop("Border", &C::Border, &C::SetBorder);
  Prop("BorderStyle", &C::BorderStyle, &C::SetBorderStyle).Default(bsSingle);
  // The colour is stored only when it is the grid's own. Loading a stored colour would otherwise
  // switch ParentColor off.
  Prop("Color", &C::Color, &C::SetColor).Type(TypeInfoTColor()).Default(clWindow).StoredFn([](TObject* O) {
    return !static_cast<C*>(O)->ParentColor();
  });
  Prop("ParentColor", &C::ParentColor, &C::SetParentColor).Default(false);
  Prop("Ctl3D", &C::Ctl3D, &C::SetCtl3D).StoredFn([](TObject* O) { return !static_cast<C*>(O)->ParentCtl3D(); });
  Prop("ParentCtl3D", &C::ParentCtl3D, &C::SetParentCtl3D).Default(true);
  Prop("ParentBiDiMode", &C::ParentBiDiMode, &C::SetParentBiDiMode).Default(true);
  Prop("DragCursor", &C::DragCursor, &C::SetDragCursor).Default(crDrag);
  Prop("DragKind", &C::DragKind, &C::SetDragKind).Default(dkDrag);
  Prop("DragMode", &C::DragMode, &C::SetDragMode).Default(dmManual);
  Prop("ImeMode", &C::ImeMode, &C::SetImeMode).Default(imDontCare);
  Prop("ImeName", &C::ImeName, &C::SetImeName);
  Prop("LabelColParams", &C::LabelColParams, &C::SetLabelColParams);
  // There is no setter, because the grid makes this object itself and just its inner properties
  // are meant to be edited.
  Prop("PrintService", &C::PrintService);
  Prop("DataColParams", &C::DataColParams, &C::SetDataColParams);
  Prop("DataSource", &C::DataSource, &C::SetDataSource);
  Prop("DefaultDrawing", &C::DefaultDrawing, &C::SetDefaultDrawing).Default(true);
  Prop("DrawGraphicData", &C::DrawGraphicData, &C::SetDrawGraphicData).Default(true);
  Prop("DrawMemoText", &C::DrawMemoText, &C::SetDrawMemoText).Default(true);
  Prop("EditActions", &C::EditActions, &C::SetEditActions)
      .Default(TGridEditActionsVx{geaCutVx, geaCopyVx, geaPasteVx, geaDeleteVx, geaSelectAllVx});
  Prop("FixedColor", &C::FixedColor, &C::SetFixedColor).Type(TypeInfoTColor()).Default(clBtnFace);
  Prop("Flat", &C::Flat, &C::SetFlat).Default(false);
  Prop("GridLineParams", &C::GridLineParams, &C::SetGridLineParams);
  Prop("Options", &C::Options, &C::SetOptions).Default(DBVertGridVxDefaultOptions);
  Prop("OptionsVx", &C::OptionsVx, &C::SetOptionsVx).Default(DBVertGridVxDefaultOptionsVx);
  Prop("ReadOnly", &C::ReadOnly, &C::SetReadOnly).Default(false);
  Prop("RowsDefValues", &C::RowsDefValues, &C::SetRowsDefValues);
  Prop("SelectionDrawParams", &C::SelectionDrawParams, &C::SetSelectionDrawParams);
  Prop("SearchPanel", &C::SearchPanel, &C::SetSearchPanel);  // DBVertGridsVx.Search.cpp
  // The read range limits values loaded from a form, while SetLabelColWidth limits those assigned
  // at run time.
  Prop("LabelColWidth", &C::LabelColWidth, &C::SetLabelColWidth).Default(64).ReadRange(0, vx::MaxGridExtentVx);
  Event("OnAdvDrawDataCell", &C::OnAdvDrawDataCell, &C::SetOnAdvDrawDataCell);
  Event("OnCellClick", &C::OnCellClick, &C::SetOnCellClick);
  Event("OnDataHintShow", &C::OnDataHintShow, &C::SetOnDataHintShow);
  Event<TNotifyEvent>("OnDblClick", &C::OnDblClick, &C::SetOnDblClick);
  Event<TNotifyEvent>("OnEditButtonClick", &C::OnEditButtonClick, &C::SetOnEditButtonClick);
  Event("OnGetCellParams", &C::OnGetCellParams, &C::SetOnGetCellParams);
  Event("OnHintShowPause", &C::OnHintShowPause, &C::SetOnHintShowPause);
  Event("OnLabelColClick", &C::OnLabelColClick, &C::SetOnLabelColClick);
  Event<TMouseEvent>("OnMouseDown", &C::OnMouseDown, &C::SetOnMouseDown);
  Event<TMouseMoveEvent>("OnMouseMove", &C::OnMouseMove, &C::SetOnMouseMove);
  Event<TMouseEvent>("OnMouseUp", &C::OnMouseUp, &C::SetOnMouseUp);
  Event<TNotifyEvent>("OnMouseEnter", &C::OnMouseEnter, &C::SetOnMouseEnter);
  Event<TNotifyEvent>("OnMouseLeave", &C::OnMouseLeave, &C::SetOnMouseLeave);
  Event("OnMouseWheel", &C::OnMouseWheel, &C::SetOnMouseWheel);
  Event("OnMouseWheelDown", &C::OnMouseWheelDown, &C::SetOnMouseWheelDown);
  Event("OnMouseWheelUp", &C::OnMouseWheelUp, &C::SetOnMouseWheelUp);
  Event("OnDragDrop", &C::OnDragDrop, &C::SetOnDragDrop);
  Event("OnDragOver", &C::OnDragOver, &C::SetOnDragOver);
  Event("OnStartDrag", &C::OnStartDrag, &C::SetOnStartDrag);
  Event("OnEndDrag", &C::OnEndDrag, &C::SetOnEndDrag);
  Event<TNotifyEvent>("OnRowEnter", &C::OnRowEnter, &C::SetOnRowEnter);
  Event<TNotifyEvent>("OnRowExit", &C::OnRowExit, &C::SetOnRowExit);
  Event("OnRowMoved", &C::OnRowMoved, &C::SetOnRowMoved);
  // Row categories and the rows' sort order.
  Prop("RowCategories", &C::RowCategories, &C::SetRowCategories);
  Prop("RowsSortOrder", &C::RowsSortOrder, &C::SetRowsSortOrder).Default(vgsoByFieldRowIndexVx);
  Event("OnCheckRebuildRowCategories", &C::OnCheckRebuildRowCategories, &C::SetOnCheckRebuildRowCategories);
  Event("OnRowCategoriesNodeExpanded", &C::OnRowCategoriesNodeExpanded, &C::SetOnRowCategoriesNodeExpanded);
  Event("OnRowCategoriesNodeCollapsed", &C::OnRowCategoriesNodeCollapsed, &C::SetOnRowCategoriesNodeCollapsed);
}
