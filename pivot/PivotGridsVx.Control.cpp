// The pivot grid control: properties, options, binding to the data source,
// its notifications, the grid's sizes and the build progress panel.

#include <algorithm>

#include "foundation/VexorLangConsts.h"
#include "grids/GridExtentsVx.h"
#include "memtable/MemTableDataVx.h"
#include "pivot/PivotGridsVx.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/TypInfo.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Input.h"
#include "platform/win/Messages.h"
#include "platform/vcl/StdCtrlsPublish.h"
#include "toolctrls/DropDownFormVx.h"

namespace vx {

// Turns the tables a pivot data source has built into a sized, scrollable grid. The source calls
// the grid back during a build: progress calls may raise a panel and ask for a cancel, a data
// change empties or rebuilds the grid, and the finish call takes the panel down. Sizes start in
// SetRowHeightsColumnWidths, which sets the counts, then the widths and heights, then decides
// through AdjustContraData whether the grand totals stand apart at the edge. Column widths go both
// ways: they are read from the row fields and the column-key records, and CelLenChanged writes
// them back. FInternalCellSizeSetting keeps the grid's own sizing out of that write, and
// FDestroying and a null FGridCellParams hold sizing back at the two ends of the grid's life.
VX_IMPLEMENT_CLASS(TPivotGridLineParamsVx)
VX_IMPLEMENT_CLASS(TCustomPivotGridVx)
VX_IMPLEMENT_CLASS(TPivotGridVx)
VX_IMPLEMENT_CLASS(EPivotGridVx)

namespace {

// Eight base options are on whatever the caller chose; just four pivot options pass through to the
// base grid. With only pgoColSizingVx chosen, the result is those eight plus goColSizingVx.
TGridOptionsVx BaseOptionsFor(TPivotGridOptionsVx Options) {
  TGridOptionsVx Result{goFixedVertLineVx,         goFixedHorzLineVx,          goVertLineVx,
                        goHorzLineVx,              goDrawFocusSelectedVx,      goContraVertBoundaryLineVx,
                        goContraHorzBoundaryLineVx, goRangeSelectVx};
  if (Options.Contains(pgoRowSizingVx)) Result.Include(goRowSizingVx);
  if (Options.Contains(pgoColSizingVx)) Result.Include(goColSizingVx);
  if (Options.Contains(pgoEditingVx)) Result.Include(goEditingVx);
  if (Options.Contains(pgoWantTabVx)) Result.Include(goTabsVx);
  return Result;
}

}  // namespace

// During the base constructor a virtual call runs the base's own factory, not the overrides below,
// so those parts are made again here, where the overrides take effect.
TCustomPivotGridVx::TCustomPivotGridVx(TComponent* AOwner) : TCustomGridVx(AOwner) {
  // The base made its parts through its own factories.
  RecreateFactoryParts();
  RecreateScrollBarPanelControls();
  // Set after the parts are made again, since a setting on a bar that is then replaced would be
  // lost.
  HorzScrollBar()->SetSmoothStep(true);
  VertScrollBar()->SetSmoothStep(true);
  FDefaultDateTimeSliceLevels = TDateTimeSliceLevelsVx{dtslYearVx, dtslMonthVx, dtslDayVx};
  FRowsAxisTree = std::make_unique<TPivotAxisGroupingTreeVx>(this, TPivotAxisTreeNodeVx::StaticClass(), padVerticalVx);
  FColsAxisTree =
      std::make_unique<TPivotAxisGroupingTreeVx>(this, TPivotAxisTreeNodeVx::StaticClass(), padHorizontalVx);
  FDrawCellParams = std::make_unique<TPivotCellDrawParamsVx>();
  FOptions = PivotGridVxDefaultOptions;
  UpdateBaseOptions();
  // Calls the base directly: the override compares with FDefaultColWidth, would find the same
  // value and return before the base heard of it.
  TCustomGridVx::SetDefaultColWidth(FDefaultColWidth);
  // Until this object exists, Resize, CMFontChanged, CelLenChanged and SetRowHeightsColumnWidths
  // skip the pivot sizing, so calls that arrive during construction do no harm.
  FGridCellParams.reset(CreateGridCellParams());
  EmptyGridData();
  FProgressPanel = new TPivotProgressIndicatorPanelVx(this);
  FProgressPanel->SetVisible(false);
  FProgressPanel->SetParent(this);
  FPrintService = new TPivotGridPrintServiceVx(this);
  FPrintService->SetGrid(this);
  FPrintService->SetName("PrintService");
  // As a named subcomponent the service is stored with the grid's own properties, not as a
  // separate component of the form.
  FPrintService->SetSubComponent(true);
}

// FDestroying goes up first, so that detaching the source and shrinking the arrays start no new
// sizing. Detaching also unregisters the grid, which leaves the source no pointer to call. The
// print service is deleted here, while the progress panel is left to its owner, the grid.
TCustomPivotGridVx::~TCustomPivotGridVx() {
  FDestroying = true;
  SetPivotDataSource(nullptr);
  // The trees' nodes are referenced by cells; the cells go last.
  FRowsAxisTree.reset();
  FColsAxisTree.reset();
  FDrawCellParams.reset();
  FGridCellParams.reset();
  delete FPrintService;
  FPrintService = nullptr;
  SetPivotGridArraySize(0, 0);
}

TPivotGridCellParamsVx* TCustomPivotGridVx::CreateGridCellParams() { return new TPivotGridCellParamsVx(this); }

TGridLineColorsVx* TCustomPivotGridVx::CreateGridLineColors() { return new TPivotGridLineParamsVx(this); }

TGridScrollBarPanelControlVx* TCustomPivotGridVx::CreateHorzScrollBarPanelControl() {
  return new TPivotGridScrollBarPanelControl(this, sbHorizontal, this);
}

// Only the horizontal bar has a pivot class of its own; the vertical one stays with the base.
TGridScrollBarVx* TCustomPivotGridVx::CreateScrollBar(TScrollBarKind Kind) {
  if (Kind == sbHorizontal) return new TPivotGridScrollBarVx(this, Kind);
  return TCustomGridVx::CreateScrollBar(Kind);
}

// Goes to the base's setter because SetOptions here takes the pivot set and would not reach the
// base options.
void TCustomPivotGridVx::UpdateBaseOptions() { TCustomGridVx::SetOptions(BaseOptionsFor(FOptions)); }

// ---------------------------------------------------------------------------
// Properties

void TCustomPivotGridVx::SetOptions(TPivotGridOptionsVx Value) {
  if (Value == FOptions) return;
  FOptions = Value;
  UpdateBaseOptions();
  InvalidateGrid();
}

// The value is brought into range before the comparison, so an out-of-range value that lands on
// the current width changes nothing. The sizing pass afterwards gives the new width to columns
// that have no kept width.
void TCustomPivotGridVx::SetDefaultColWidth(Integer Value) {
  Value = GridExtentInRangeVx(Value);
  if (Value == FDefaultColWidth) return;
  FDefaultColWidth = Value;
  TCustomGridVx::SetDefaultColWidth(Value);
  SetRowHeightsColumnWidths();
}

// This is an amount in pixels added to the height of the text lines, not the whole height once
// RowLines is set. With both at 0 the row height comes from the font.
void TCustomPivotGridVx::SetRowHeight(Integer Value) {
  Value = GridExtentInRangeVx(Value);
  if (Value == FRowHeight) return;
  FRowHeight = Value;
  SetRowHeightsColumnWidths();
}

void TCustomPivotGridVx::SetRowLines(Integer Value) {
  Value = GridTextLinesInRangeVx(Value);
  if (Value == FRowLines) return;
  FRowLines = Value;
  SetRowHeightsColumnWidths();
}

// Copies the settings into the grid's own object; the caller keeps its own.
void TCustomPivotGridVx::SetGridCellParams(TPivotGridCellParamsVx* Value) { FGridCellParams->Assign(Value); }

void TCustomPivotGridVx::SetGridLineParams(TGridLineColorsVx* Value) { SetGridLineColors(Value); }

// FShowHint holds what was asked for, while the control's own flag is also on when tooltips are,
// because they need it too. With ParentShowHint on, even an equal value goes through, since
// setting it has to end the inheritance.
void TCustomPivotGridVx::SetShowHint(bool Value) {
  if (Value == FShowHint && !ParentShowHint()) return;
  FShowHint = Value;
  TControl::SetShowHint(Value || FShowToolTips);
  SetParentShowHint(false);
}

void TCustomPivotGridVx::SetShowToolTips(bool Value) {
  FShowToolTips = Value;
  if (Value) {
    TControl::SetShowHint(true);
    SetParentShowHint(false);
  }
}

// ---------------------------------------------------------------------------
// The data source

void TCustomPivotGridVx::SetPivotDataSource(TPivotDataSourceVx* Value) {
  if (Value == FPivotDataSource) return;
  if (FPivotDataSource) {
    FPivotDataSource->UnRegisterChanges(this);
    FPivotDataSource->RemoveFreeNotification(this);
  }
  FPivotDataSource = Value;
  if (FPivotDataSource) {
    FPivotDataSource->RegisterChanges(this);
    FPivotDataSource->FreeNotification(this);
  }
  PivotDataSourceChanged();
}

// The source is going away, so the pointer is dropped without unregistering, and the grid is
// emptied because its contents came from that source.
void TCustomPivotGridVx::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomGridVx::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FPivotDataSource) {
    FPivotDataSource = nullptr;
    if (!FDestroying) EmptyGridData();
  }
}

TPivotFieldsVx* TCustomPivotGridVx::GetSourcePivotFields() const {
  return FPivotDataSource ? FPivotDataSource->PivotFields() : nullptr;
}

TStringList* TCustomPivotGridVx::GetActualRowFlds() const {
  return FPivotDataSource ? FPivotDataSource->ActualRowFlds() : nullptr;
}

TStringList* TCustomPivotGridVx::GetActualColFlds() const {
  return FPivotDataSource ? FPivotDataSource->ActualColFlds() : nullptr;
}

TValueFieldsCollectionVx* TCustomPivotGridVx::GetActualValueFields() const {
  return FPivotDataSource ? FPivotDataSource->ActualValueFields() : nullptr;
}

// Gives 0 without a source, so callers can use the count without testing for one.
Integer TCustomPivotGridVx::ActualRowFldsCount() const {
  TStringList* L = GetActualRowFlds();
  return L ? L->Count() : 0;
}

Integer TCustomPivotGridVx::ActualColFldsCount() const {
  TStringList* L = GetActualColFlds();
  return L ? L->Count() : 0;
}

bool TCustomPivotGridVx::DataSourceIsEmpty() const { return !FPivotDataSource || FPivotDataSource->DataIsEmpty(); }

// Looks only at whether there are fields to work with; a source with fields but no built data
// gives false here and true in DataSourceIsEmpty.
bool TCustomPivotGridVx::GridTextIsVisible() const {
  return !FPivotDataSource || !FPivotDataSource->PivotFields() || FPivotDataSource->PivotFields()->Count() == 0;
}

// The source passes calls on at most about every 300 milliseconds, except at 100 percent. A build
// shorter than the delay shows no panel, and a negative delay counts as 0. Returning true makes
// the source stop asking other consumers and abort the build.
bool TCustomPivotGridVx::PivotDataChangeProgress(TObject*, Cardinal ElapsedTicks, Integer Percent) {
  if (!FShowDataBuildingProgress || ElapsedTicks < static_cast<Cardinal>(std::max(FDataBuildingProgressDelay, 0)))
    return false;
  ShowProgressPanel(ElapsedTicks, Percent);
  // Escape waiting in the queue cancels; the message stays for the grid.
  MSG Msg{};
  if (HandleAllocated() && PeekMessage(&Msg, Handle(), WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE))
    return Msg.wParam == VK_ESCAPE;
  return false;
}

// The source calls this when its fields change, after clearing its tables, and also when only
// their display changes. The grid is emptied in both cases and stays so until the next build.
void TCustomPivotGridVx::PivotFieldsChanged(TObject*) {
  EmptyGridData();
  if (FOnGridDefinitionChanged) FOnGridDefinitionChanged(this);
}

// Unlike a field change, a new choice of row, column or value fields leaves the shown grid as it
// is until the next build.
void TCustomPivotGridVx::PivotStructureChanged(TObject*) {
  if (FOnGridDefinitionChanged) FOnGridDefinitionChanged(this);
}

// Nothing is shown at the start; the panel comes up with the first progress call past the delay.
void TCustomPivotGridVx::PivotDataStartChanging(TObject*) {}

// Arrives at the end of a build however it ended, also after a cancel or a failure, so the panel
// cannot outlive the build.
void TCustomPivotGridVx::PivotDataFinishChanging(TObject*) {
  HideProgressPanel();
  FinishLoadingStatus(-1);
}

// The source tells this before it empties its tables, so the grid lets go of their contents first.
// A cancelled filter change does not come here and keeps the shown data.
void TCustomPivotGridVx::PivotDataChangingCanceled(TObject*) { EmptyGridData(); }

void TCustomPivotGridVx::PivotDataChanged(TObject*) {
  if (DataSourceIsEmpty())
    EmptyGridData();
  else
    RebuildGrid();
}

// The progress panel and the cell editor are internal parts, so they are kept out of the children
// that get stored.
void TCustomPivotGridVx::GetChildren(TGetChildProc Proc, TComponent* Root) {
  TCustomGridVx::GetChildren(
      [&](TComponent* C) {
        if (C != FProgressPanel && C != FInplaceEdit) Proc(C);
      },
      Root);
}

// ---------------------------------------------------------------------------
// Window, scale and font

void TCustomPivotGridVx::CreateWnd() {
  TCustomGridVx::CreateWnd();
  // Before there is a window, the sizing falls back on Width and Height; now the client area is
  // known and everything is measured again.
  SetRowHeightsColumnWidths();
}

// A new client size changes no column width or row height, only whether the totals must stand
// apart, so the full sizing pass is not needed.
void TCustomPivotGridVx::Resize() {
  TCustomGridVx::Resize();
  if (FGridCellParams && !FDestroying) AdjustContraData();
}

void TCustomPivotGridVx::ChangeScale(Integer M, Integer D) {
  TCustomGridVx::ChangeScale(M, D);
  // Going through the setter also resizes the columns. A width of 80 scaled by 120/96 becomes 100.
  if (M != D && FDefaultColWidth > 0) SetDefaultColWidth(MulDiv(FDefaultColWidth, M, D));
}

void TCustomPivotGridVx::CMFontChanged(TMessage& Message) {
  TCustomGridVx::CMFontChanged(Message);
  if (!FGridCellParams) return;
  FGridCellParams->RefreshDefaultDataFont();
  FGridCellParams->RefreshDefaultDataAggregateFont();
  FGridCellParams->RefreshDefaultFieldNameFont();
  FGridCellParams->RefreshDefaultAxisFont();
  // The axis-aggregate font follows the grid font too, with bold added.
  FGridCellParams->RefreshDefaultAxisAggregateFont();
  GridCellParamsChanged();
}

void TCustomPivotGridVx::GridCellParamsChanged() {
  SetRowHeightsColumnWidths();
  InvalidateGrid();
}

void TCustomPivotGridVx::GridLayoutChanged() {
  if (FOnGridLayoutChanged) FOnGridLayoutChanged(this);
}

// ---------------------------------------------------------------------------
// Sizes

void TCustomPivotGridVx::InternalSetColWidth(Integer Index, Integer Value) {
  FInternalCellSizeSetting = true;
  TScopeGuard Restore([&] { FInternalCellSizeSetting = false; });
  SetColWidths(Index, Value);
}

void TCustomPivotGridVx::InternalSetRowHeight(Integer Index, Integer Value) {
  FInternalCellSizeSetting = true;
  TScopeGuard Restore([&] { FInternalCellSizeSetting = false; });
  SetRowHeights(Index, Value);
}

Integer TCustomPivotGridVx::CalcDefaultRowHeight() {
  return GetCanvasFontOneLineHeight(this, Canvas(), Font()) + 4;
}

// The one place where all sizes are worked out; setters, font changes and window creation end up
// here. While the component is loading it does nothing, since properties are still arriving.
void TCustomPivotGridVx::SetRowHeightsColumnWidths() {
  if (ComponentState().Contains(csLoading) || FDestroying || !FGridCellParams) return;
  // The scroll position is taken before the counts are reset and put back as the last step.
  const Int64 OldX = RolStartVisPosX();
  const Int64 OldY = RolStartVisPosY();
  SetGridSizes(true);
  AdjustContraData();
  Integer H;
  // The product is computed in 64 bits and limited to the Integer range. With a line height of 13,
  // RowLines 2 and RowHeight 5, the row is 13 * 2 + 5 = 31 pixels.
  if (FRowHeight != 0 || FRowLines != 0)
    H = SaturatedInteger(Int64(GetCanvasFontOneLineHeight(this, Canvas(), Font())) * FRowLines + FRowHeight);
  else
    H = CalcDefaultRowHeight();
  H = std::max(H, 1);
  TCustomGridVx::SetDefaultRowHeight(H);
  BeginUpdateBoundaries();
  {
    // The guard closes the boundary update even if setting a size throws; between begin and end
    // the many single changes are grouped.
    TScopeGuard Cleanup([&] { EndUpdateBoundaries(); });
    for (Integer I = 0; I < FullRowCount(); ++I) InternalSetRowHeight(I, H);
    TStringList* RowFlds = GetActualRowFlds();
    const Integer R = ActualRowFldsCount();
    const Integer V = std::max<Integer>(PivotValueFieldCount(), 1);
    const bool Empty = DataSourceIsEmpty();
    const Integer Flat = Empty ? 0 : FColsAxisTree->FlatListCount();
    for (Integer I = 0; I < FullColCount(); ++I) {
      Integer W = FDefaultColWidth;
      // Columns before R belong to row fields and take the field's DisplayWidth when it is above
      // 0; otherwise the default width stays.
      if (!Empty && I < R) {
        auto* Field = dynamic_cast<TPivotFieldVx*>(RowFlds->Objects(I));
        if (Field && Field->DisplayWidth() > 0) W = Field->DisplayWidth();
      } else if (!Empty && I >= FStartDataCol) {
        // Every value column of a column key shares the key's kept width.
        const Integer X = (I - FStartDataCol) / V;
        if (X < Flat) {
          TMemoryRecordVx* Rec = FColsAxisTree->FlatList(X)->RefBaseAxisTableRec();
          if (Rec) {
            const Integer WF = Rec->DataStruct()->FieldIndex(PivotWidthFieldNameVx);
            const Variant Kept = WF >= 0 ? Rec->GetDataValue(WF, dvvValueVx) : Variant();
            // A null, empty, zero or negative kept width means none was chosen, so the default
            // stays.
            if (!VarIsNull(Kept) && !VarIsEmpty(Kept) && Kept.AsInteger() > 0) W = Kept.AsInteger();
          }
        }
      }
      InternalSetColWidth(I, W);
    }
  }
  // The contra decision needs the widths just set.
  AdjustContraData();
  UpdateBoundaries();
  SafeScrollDataTo(OldX, OldY);
}

// Sets counts from the sizes the cells have now. GridSizeChanged first lays out every visible
// column as an ordinary one, so that the sum below covers them all.
void TCustomPivotGridVx::SetGridSizes(bool GridSizeChanged) {
  const Integer CW = HandleAllocated() ? ClientWidth() : Width();
  const Integer CH = HandleAllocated() ? ClientHeight() : Height();
  const bool Empty = GridIsEmpty();
  const Integer R = ActualRowFldsCount();
  const Integer V = PivotValueFieldCount();
  // Grand totals take one column for each value field, or a single one when there are no value
  // fields, and none when they are switched off or the grid is empty.
  const Integer G = (!FShowGrandTotalCols || Empty) ? 0 : (V > 0 ? V : 1);
  const Integer Hh = (FShowGrandTotalRows && !Empty) ? 1 : 0;
  if (GridSizeChanged) {
    SetContraColCount(0);
    SetFixedColCount(0);
    SetColCount(FFullVisPivotColCount);
  }
  Integer Sum = 0;
  for (Integer I = 0; I < FullColCount(); ++I) Sum += ColWidths(I) + GridLineWidth();
  Integer Fixed = (Empty || R == 0) ? 1 : R;
  Integer Count;
  Integer Contra;
  if (Sum > CW) {
    Contra = G;
    Count = FVisPivotColCount - G;
  } else {
    Contra = 0;
    Count = FFullVisPivotColCount;
  }
  // At least one column stays outside the fixed ones. With Count 2 and three row fields, Fixed
  // becomes 1 and the column count 2; with Count 0 it becomes 0 and the count 1.
  Fixed = std::min(Fixed, std::max(Count - 1, 0));
  // The fixed and contra counts are cleared first, so the new column count is set without
  // leftovers of the old layout; fixed and contra then follow.
  SetContraColCount(0);
  SetFixedColCount(0);
  SetColCount(std::max(Count, Fixed + 1));
  SetFixedColCount(Fixed);
  SetContraColCount(Contra);
  // Rows
  Integer RowSum = 0;
  for (Integer I = 0; I < FullRowCount(); ++I) RowSum += RowHeights(I) + GridLineWidth();
  Integer N;
  Integer ContraRows;
  if (RowSum > CH) {
    ContraRows = Hh;
    N = FVisPivotRowCount - Hh;
  } else {
    ContraRows = 0;
    N = FVisPivotRowCount;
  }
  SetContraRowCount(0);
  SetFixedRowCount(0);
  const Integer FixedRows = std::min(FStartDataRow, std::max(N - 1, 0));
  SetRowCount(std::max(N, FixedRows + 1));
  SetFixedRowCount(FixedRows);
  SetContraRowCount(ContraRows);
}

// Switches the grand totals between ordinary cells and a separate contra part, for columns and
// rows in turn. Counts that are already right are not set again, so it can be called repeatedly.
void TCustomPivotGridVx::AdjustContraData() {
  if (FDestroying) return;
  const Integer CW = HandleAllocated() ? ClientWidth() : Width();
  const Integer CH = HandleAllocated() ? ClientHeight() : Height();
  const Integer GC = DataSourceIsEmpty() ? 0 : GrandTotalColCount();
  const Integer GR = DataSourceIsEmpty() ? 0 : GrandTotalRowCount();
  Integer Sum = 0;
  for (Integer I = 0; I < FullColCount(); ++I) Sum += ColWidths(I);
  // The grand-total columns stay at the right edge while the rest scrolls.
  if (Sum > CW && GC > 0 && FFullVisPivotColCount - GC > FixedColCount()) {
    if (ContraColCount() != GC || ColCount() != FFullVisPivotColCount - GC) {
      // Contra goes to 0 before the ordinary count changes, so the same totals are not counted in
      // both parts on the way.
      SetContraColCount(0);
      SetColCount(FFullVisPivotColCount - GC);
      SetContraColCount(GC);
    }
  } else if (ContraColCount() != 0 || ColCount() != FFullVisPivotColCount) {
    SetContraColCount(0);
    SetColCount(std::max(FFullVisPivotColCount, FixedColCount() + 1));
  }
  Integer RowSum = 0;
  for (Integer I = 0; I < FullRowCount(); ++I) RowSum += RowHeights(I);
  // The same rule for rows: the totals row stays in view only when the rows are too tall for the
  // client area and a scrolling row remains.
  if (RowSum > CH && GR > 0 && FVisPivotRowCount - GR > FixedRowCount()) {
    if (ContraRowCount() != GR || RowCount() != FVisPivotRowCount - GR) {
      SetContraRowCount(0);
      SetRowCount(FVisPivotRowCount - GR);
      SetContraRowCount(GR);
    }
  } else if (ContraRowCount() != 0 || RowCount() != std::max(FVisPivotRowCount, FixedRowCount() + 1)) {
    SetContraRowCount(0);
    SetRowCount(std::max(FVisPivotRowCount, FixedRowCount() + 1));
  }
}

// Stores a width changed from outside the sizing pass where SetRowHeightsColumnWidths will find
// it, so that it survives the next pass. Row heights are not stored.
void TCustomPivotGridVx::CelLenChanged(TGridAxisDataVx* Axis, Integer Index, Integer OldLen) {
  TCustomGridVx::CelLenChanged(Axis, Index, OldLen);
  if (FInternalCellSizeSetting || FDestroying || !FGridCellParams) return;
  if (Axis == HorzAxis() && !DataSourceIsEmpty()) {
    const Integer NewLen = ColWidths(Index);
    const Integer R = ActualRowFldsCount();
    const Integer V = std::max<Integer>(PivotValueFieldCount(), 1);
    if (Index < R) {
      auto* Field = dynamic_cast<TPivotFieldVx*>(GetActualRowFlds()->Objects(Index));
      // A row field column dragged to 2 pixels or less keeps its last stored width, so the field
      // is not left with a nearly invisible one.
      if (Field && NewLen > 2) Field->SetDisplayWidth(NewLen);
    } else if (Index >= FStartDataCol) {
      // The same mapping as in the sizing pass: the width belongs to the column key, so the key's
      // other value columns take it when sizes are next worked out.
      const Integer X = (Index - FStartDataCol) / V;
      if (X < FColsAxisTree->FlatListCount()) {
        if (TMemoryRecordVx* Rec = FColsAxisTree->FlatList(X)->RefBaseAxisTableRec()) {
          const Integer WF = Rec->DataStruct()->FieldIndex(PivotWidthFieldNameVx);
          if (WF >= 0) {
            // The record is put into edit state for the write and posted at once, so no edit stays
            // open.
            Rec->Edit();
            Rec->SetDataValue(WF, dvvValueVx, Variant(NewLen));
            Rec->Post();
          }
        }
      }
    }
  }
  // Reached for changes on either axis, but not for the grid's own sizing, which returned above.
  GridLayoutChanged();
}

// ---------------------------------------------------------------------------
// Progress panel

void TCustomPivotGridVx::ShowProgressPanel(Cardinal Elapsed, Integer Percent) {
  if (!FProgressPanel->Visible()) {
    StartLoadingStatus(-1);
    Repaint();
    const Integer W = FProgressPanel->Width();
    const Integer H = FProgressPanel->Height();
    // In a client area smaller than the panel, the position stops at 0 and the top left corner
    // stays visible.
    FProgressPanel->SetBounds(std::max((ClientWidth() - W) / 2, 0), std::max((ClientHeight() - H) / 2, 0), W, H);
    FProgressPanel->SetVisible(true);
  }
  FProgressPanel->ProgressBar()->SetPosition(Percent);
  // A TDateTime counts days, so milliseconds are divided by those in a day; 65000 ms shows as
  // 01:05.
  const TDateTime Time = static_cast<Double>(Elapsed) / MSecsPerDay;
  FProgressPanel->LabelTimePassed()->SetCaption(VexorLanguageConsts()->ElapsedTimeVx() + " - " +
                                                FormatDateTime("NN:SS", Time));
  // The build runs without returning to the message loop, so the panel is painted at once here.
  FProgressPanel->Repaint();
}

void TCustomPivotGridVx::HideProgressPanel() {
  FProgressPanel->SetVisible(false);
  Repaint();
}

}  // namespace vx

// The base classes publish nothing of their own; the concrete grid below chooses what is shown and
// stored.
VX_PUBLISHED(vx::TPivotGridLineParamsVx) {}
VX_PUBLISHED(vx::TCustomPivotGridVx) {}

VX_PUBLISHED(vx::TPivotGridVx) {
  using namespace vx;
  using C = TPivotGridVx;
  VX_PUBLISH_CONTROL(C);
  VX_PUBLISH_FOCUS(C, true);
  Prop("PivotDataSource", &C::PivotDataSource, &C::SetPivotDataSource);
  // A value equal to its default is not stored, so a default here has to match what a new grid
  // starts with; this one is the constant the constructor uses.
  Prop("Options", &C::Options, &C::SetOptions).Default(PivotGridVxDefaultOptions);
  Prop("DefaultColWidth", &C::DefaultColWidth, &C::SetDefaultColWidth).Default(80).ReadRange(0, vx::MaxGridExtentVx);
  Prop("RowHeight", &C::RowHeight, &C::SetRowHeight).Default(0).ReadRange(0, vx::MaxGridExtentVx);
  Prop("RowLines", &C::RowLines, &C::SetRowLines).Default(0).ReadRange(0, vx::MaxGridTextLinesVx);
  Prop("DataBuildingProgressDelay", &C::DataBuildingProgressDelay, &C::SetDataBuildingProgressDelay)
      .Default(1000);
  Prop("ShowDataBuildingProgress", &C::ShowDataBuildingProgress, &C::SetShowDataBuildingProgress).Default(true);
  Prop("GridCellParams", &C::GridCellParams, &C::SetGridCellParams);
  Prop("GridLineParams", &C::GridLineParams, &C::SetGridLineParams);
  // There is no setter: the service is made by the grid and cannot be exchanged, though its own
  // properties can be set.
  Prop("PrintService", &C::PrintService);
  Prop("ShowToolTips", &C::ShowToolTips, &C::SetShowToolTips).NoDefault();
  Prop("BorderStyle", &C::BorderStyle, &C::SetBorderStyle).Default(bsSingle);
  VX_PUBLISH_COLOR(C);
  Prop("FixedColor", &C::FixedColor, &C::SetFixedColor).Type(TypeInfoTColor()).Default(clBtnFace);
  Prop("Flat", &C::Flat, &C::SetFlat).Default(false);
  Prop("SelectionDrawParams", &C::SelectionDrawParams, &C::SetSelectionDrawParams);
  Prop("HorzScrollBar", &C::HorzScrollBar, &C::SetHorzScrollBar);
  Prop("VertScrollBar", &C::VertScrollBar, &C::SetVertScrollBar);
  Prop("DragCursor", &C::DragCursor, &C::SetDragCursor).Default(crDrag);
  Prop("DragKind", &C::DragKind, &C::SetDragKind).Default(dkDrag);
  Prop("DragMode", &C::DragMode, &C::SetDragMode).Default(dmManual);
  Event("OnDrawDataCell", &C::OnDrawDataCell, &C::SetOnDrawDataCell);
  Event("OnGetDataCellEditorParams", &C::OnGetDataCellEditorParams, &C::SetOnGetDataCellEditorParams);
  Event("OnSetDataCellEditorValue", &C::OnSetDataCellEditorValue, &C::SetOnSetDataCellEditorValue);
  Event<TNotifyEvent>("OnGridDefinitionChanged", &C::OnGridDefinitionChanged, &C::SetOnGridDefinitionChanged);
  Event<TNotifyEvent>("OnGridLayoutChanged", &C::OnGridLayoutChanged, &C::SetOnGridLayoutChanged);
  Event("OnCurrentCellMoved", &C::OnCurrentCellMoved, &C::SetOnCurrentCellMoved);
  VX_PUBLISH_MOUSE_EVENTS(C);
  Event<TNotifyEvent>("OnMouseEnter", &C::OnMouseEnter, &C::SetOnMouseEnter);
  Event<TNotifyEvent>("OnMouseLeave", &C::OnMouseLeave, &C::SetOnMouseLeave);
  Event("OnDragDrop", &C::OnDragDrop, &C::SetOnDragDrop);
  Event("OnDragOver", &C::OnDragOver, &C::SetOnDragOver);
  Event("OnStartDrag", &C::OnStartDrag, &C::SetOnStartDrag);
  Event("OnEndDrag", &C::OnEndDrag, &C::SetOnEndDrag);
}
