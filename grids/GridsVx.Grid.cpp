// The grid control: construction, counts, the axes' notifications, layout,
// invalidation, options, window parameters, rows and columns, the stream
// form of the cell extents and the scroll-bar settings.

#include <algorithm>

#include "grids/GridsVx.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/rtl/Filer.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Themes.h"
#include "platform/win/Painting.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/WindowManager.h"

namespace vx {

TGridOptionsVx DefaultGridOptionsVx() {
  return TGridOptionsVx{goFixedVertLineVx,          goFixedHorzLineVx, goVertLineVx,  goHorzLineVx,
                        goDrawFocusSelectedVx,      goRowSizingVx,     goColSizingVx, goRowMovingVx,
                        goColMovingVx,              goEditingVx,       goContraVertBoundaryLineVx,
                        goContraHorzBoundaryLineVx};
}

UInt32 GridOptionsToInt(const TGridOptionsVx& Options) { return static_cast<UInt32>(Options.ToBits()); }

// The function-local static gives one flag shared by every grid; callers read and set it through
// the reference.
bool& GridVxDebugDraw() {
  static bool Value = false;
  return Value;
}

// ---------------------------------------------------------------------------
// Construction

namespace {
// A child panel starts hidden and empty at the grid's top-left corner.
void PlaceHiddenChild(TCustomGridVx* Grid, TWinControl* C, const char* AName) {
  C->SetName(AName);
  // Hidden before it gets its parent, so the panel is not seen before UpdateScrollBarPanels has
  // placed it.
  C->SetVisible(false);
  C->SetParent(Grid);
  C->SetBounds(0, 0, 0, 0);
}
}  // namespace

// The order matters. UpdateBoundaries does nothing until both axes, both bars and FOutBoundaryData
// exist, so a setter that runs earlier cannot start a layout on a half-built grid. The axes come
// first because the default sizes, the counts and the hit test at the end work on them.
TCustomGridVx::TCustomGridVx(TComponent* AOwner) : TCustomControlVx(AOwner) {
  TControlStyle S = ControlStyle();
  S += TControlStyle{csCaptureMouse, csOpaque, csDoubleClicks, csGestures, csNeedsBorderPaint};
  // The grid raises Click and DblClick itself from its mouse state machine.
  S.Exclude(csClickEvents);
  SetControlStyle(S);
  RegetDefaultStyle();
  FHorzAxis = std::make_unique<TGridAxisDataVx>(this);
  FVertAxis = std::make_unique<TGridAxisDataVx>(this);
  FHorzScrollBar.reset(CreateScrollBar(sbHorizontal));
  FVertScrollBar.reset(CreateScrollBar(sbVertical));
  FScrollBarSize = GetSystemMetrics(SM_CYHSCROLL);
  SetDefaultColWidth(50);
  SetDefaultRowHeight(20);
  // Assigned directly, since SetOptions would also show or hide the editor.
  FOptions = DefaultGridOptionsVx();
  FDesignOptionsBoost = TGridOptionsVx{goRowSizingVx, goColSizingVx, goColMovingVx};
  SetColor(clWindow);
  SetParentColor(false);
  SetTabStop(true);
  FGridLineColors.reset(CreateGridLineColors());
  FOutBoundaryData = std::make_unique<TGridOutBoundaryDataVx>(this);
  FOldHotTrackSpot.reset(CreateHotTrackSpot());
  FNewHotTrackSpot.reset(CreateHotTrackSpot());
  FBackgroundData.reset(CreateBackgroundData());
  // The counts are set only now: the layout they start needs the objects above.
  const auto Hide = [this](TWinControl* C, const char* AName) { PlaceHiddenChild(this, C, AName); };
  FHorzScrollBarPanelControl = CreateHorzScrollBarPanelControl();
  Hide(FHorzScrollBarPanelControl, "HorzScrollBarPanelControl");
  FVertScrollBarPanelControl = CreateVertScrollBarPanelControl();
  Hide(FVertScrollBarPanelControl, "VertScrollBarPanelControl");
  FCornerScrollBarPanelControl = CreateSizeGripPanel();
  Hide(FCornerScrollBarPanelControl, "CornerScrollBarPanelControl");
  FExtraSizeGripControl = new TSizeGripPanelVx(this);
  Hide(FExtraSizeGripControl, "");
  FExtraSizeGripControl->SetGripActiveStatus(gasNeverVx);
  FHorzAxis->SetRolCelCount(5);
  FVertAxis->SetRolCelCount(5);
  FHorzAxis->SetFixedCelCount(1);
  FVertAxis->SetFixedCelCount(1);
  SetBounds(Left(), Top(), ColCount() * DefaultColWidth(), RowCount() * DefaultRowHeight());
  FSelectionDrawParams = std::make_unique<TGridSelectionDrawParamsVx>(this);
  // A point outside the client area maps to (-1, -1), so no cell counts as pressed at first.
  FMouseDownCell = MouseCoord(-1, -1);
}

// Makes the parts anew through the Create functions. Constructor calls do not reach a derived
// class's overrides, so a derived grid that replaces one of them gets its own parts by calling
// this once it is built. The old objects are freed, and settings made on them, such as a bar's
// size, are lost.
void TCustomGridVx::RecreateFactoryParts() {
  FHorzScrollBar.reset(CreateScrollBar(sbHorizontal));
  FVertScrollBar.reset(CreateScrollBar(sbVertical));
  FGridLineColors.reset(CreateGridLineColors());
  FOldHotTrackSpot.reset(CreateHotTrackSpot());
  FNewHotTrackSpot.reset(CreateHotTrackSpot());
  FBackgroundData.reset(CreateBackgroundData());
  UpdateBoundaries();
}

TCustomGridVx::~TCustomGridVx() {
  // The style keeps the grid as a listener; left registered, it would notify a destroyed object.
  if (FDrawStyle) FDrawStyle->RemoveChangeNotification(this);
  FDrawStyle = nullptr;
  // The editor is freed with the grid's components; focus messages of the
  // destruction must not reach it.
  FInplaceEdit = nullptr;
  FGridTimer.reset();
  // Notifications from the destruction of the window must find no axis work to do.
  FBoundariesUpdateCount = 1;
}

// ---------------------------------------------------------------------------
// Counts

void TCustomGridVx::SetFixedCelCount(TGridAxisDataVx* Axis, Integer Value) {
  // A negative value throws before either count is touched. With 3 fixed and 2 frozen cells, a new
  // count of 1 takes the frozen count to 1 first.
  if (Value < 0) throw Exception("FixedCelCount can't be less then 0");
  // Frozen cells are the last fixed ones, so they shrink with the fixed count.
  if (Axis->FrozenCelCount() > Value) Axis->SetFrozenCelCount(Value);
  Axis->SetFixedCelCount(Value);
}

void TCustomGridVx::SetFixedColCount(Integer Value) { SetFixedCelCount(FHorzAxis.get(), Value); }
void TCustomGridVx::SetFixedRowCount(Integer Value) { SetFixedCelCount(FVertAxis.get(), Value); }

void TCustomGridVx::SetFrozenCelCount(TGridAxisDataVx* Axis, Integer Value) {
  if (Value < 0) throw EInvalidGridOperationVx("FrozenCelCount can't be less than 0");
  if (Value > Axis->FixedCelCount())
    throw EInvalidGridOperationVx("FrozenCelCount can't be greater than FixedCelCount");
  Axis->SetFrozenCelCount(Value);
}

// ---------------------------------------------------------------------------
// Notifications of the axes

void TCustomGridVx::CellCountChanged() {
  InvalidateGrid();
  if (!FHorzAxis || !FVertAxis) return;
  if (FCurCell.X > ColCount() - 1) FCurCell.X = ColCount() - 1;
  // Frozen cells can be current, the other fixed ones cannot: with 3 fixed columns, 1 of them
  // frozen, the lowest X is 2.
  if (FCurCell.X < FixedColCount() - FrozenColCount()) FCurCell.X = FixedColCount() - FrozenColCount();
  if (FCurCell.Y > RowCount() - 1) FCurCell.Y = RowCount() - 1;
  if (FCurCell.Y < FixedRowCount() - FrozenRowCount()) FCurCell.Y = FixedRowCount() - FrozenRowCount();
  FAnchorCell = FCurCell;
}

void TCustomGridVx::CelLenChanged(TGridAxisDataVx* Axis, Integer Index, Integer) {
  // Fixed and contra lengths feed FFixedBoundary and FContraLen, so they need a new layout; a
  // scrolling cell leaves those sums alone.
  if (Index < Axis->FixedCelCount() || Index >= Axis->CelCount()) UpdateBoundaries();
  if (Axis == FHorzAxis.get())
    ColWidthsChanged();
  else
    RowHeightsChanged();
}

void TCustomGridVx::ColWidthsChanged() {
  // With positions out of date the editor would be placed by old numbers. It is left until
  // UpdateBoundaries has refreshed them and calls UpdateEdit itself.
  if (RolSizeValid()) UpdateEdit();
}

void TCustomGridVx::RowHeightsChanged() {
  if (RolSizeValid()) UpdateEdit();
}

void TCustomGridVx::CheckUpdateAxises() { ValidateRolSize(); }

// Rebuilds the cell positions where they are out of date; RolSizeValid tells whether they are,
// without rebuilding. Run it before reading positions after a length or count change.
void TCustomGridVx::ValidateRolSize() {
  if (FHorzAxis) FHorzAxis->CheckUpdateRolCelPosArr();
  if (FVertAxis) FVertAxis->CheckUpdateRolCelPosArr();
}

bool TCustomGridVx::RolSizeValid() const {
  return FHorzAxis && FVertAxis && !FHorzAxis->RolLocCelPosArrObsolete() &&
         !FVertAxis->RolLocCelPosArrObsolete();
}

void TCustomGridVx::AxisMoved(TGridAxisDataVx* Axis, Integer FromIndex, Integer ToIndex) {
  if (Axis == FHorzAxis.get())
    ColumnMoved(FromIndex, ToIndex);
  else
    RowMoved(FromIndex, ToIndex);
  InvalidateGrid();
}

void TCustomGridVx::RolPosAxisChanged(TGridAxisDataVx* Axis, Int64 OldPos) {
  // One axis moves per notification, so the other's current position serves as its old one.
  if (Axis == FHorzAxis.get())
    RolPosChanged(OldPos, FVertAxis->RolStartVisPos());
  else
    RolPosChanged(FHorzAxis->RolStartVisPos(), OldPos);
}


// ---------------------------------------------------------------------------
// Layout

void TCustomGridVx::UpdateBoundaries() {
  // Refused while a layout is under way, while the form is loading and while the object is half
  // built. Loaded makes up for the second case.
  if (BoundariesUpdating() || ComponentState().Contains(csLoading) || !FHorzAxis || !FVertAxis ||
      !FHorzScrollBar || !FVertScrollBar || !FOutBoundaryData)
    return;
  BeginUpdateBoundaries();
  {
    // The raised count turns away any layout asked for by the steps below, which would otherwise
    // recurse; the guard lowers it again even if a step throws.
    TScopeGuard End([&] { EndUpdateBoundaries(); });
    TGridAxisDataVx& H = *FHorzAxis;
    TGridAxisDataVx& V = *FVertAxis;
    // The positions first: the sums below and the bars read them.
    H.CheckUpdateRolCelPosArr();
    V.CheckUpdateRolCelPosArr();
    // Without a window there is no client area to measure, so the outer size stands in.
    const TRect R = HandleAllocated() ? TRect(0, 0, ClientWidth(), ClientHeight()) : TRect(0, 0, Width(), Height());
    FWinClientBoundary = R;
    H.FWinClientBoundSta = R.Left;
    H.FWinClientBoundSto = R.Right;
    V.FWinClientBoundSta = R.Top;
    V.FWinClientBoundSto = R.Bottom;
    H.FGridClientStart = R.Left + FOutBoundaryData->LeftIndent();
    H.FGridClientStop = R.Right - FOutBoundaryData->RightIndent();
    V.FGridClientStart = R.Top + FOutBoundaryData->TopIndent();
    V.FGridClientStop = R.Bottom - FOutBoundaryData->BottomIndent();
    const auto Contra = [this](TGridAxisDataVx& A, TGridOptionVx LineOption) {
      Integer L = 0;
      // The boundary line counts as part of the contra area: two cells of 40, a line of 1 and a
      // stop of 400 give length 81 and start 319.
      for (Integer I = 0; I < A.ContraCelCount(); ++I) L += A.ContraCelLens(I);
      if (A.ContraCelCount() > 0 && FOptions.Contains(LineOption)) L += FGridLineWidth;
      A.FContraLen = L;
      A.FContraStart = A.FGridClientStop - L;
    };
    Contra(H, goContraVertBoundaryLineVx);
    Contra(V, goContraHorzBoundaryLineVx);
    const auto Fixed = [](TGridAxisDataVx& A) {
      // Frozen cells are the tail of the fixed ones: lengths 20, 30 and 40 with 2 frozen give
      // FFrozenLen 70 and a boundary 90 past the start.
      A.FFixedBoundary = A.FGridClientStart + A.GetFixedCelPos(A.FixedCelCount());
      Integer F = 0;
      for (Integer I = A.FixedCelCount() - A.FrozenCelCount(); I < A.FixedCelCount(); ++I) F += A.FixedCelLens(I);
      A.FFrozenLen = F;
    };
    Fixed(H);
    Fixed(V);
    // Showing one bar can make the other necessary, so the second is asked
    // after the first has been subtracted.
    const auto Shrink = [](TGridAxisDataVx& A, Integer By) {
      // Stop and contra start move together, so the contra area keeps its length and the scrolling
      // area gives up the room.
      A.FGridClientStop -= By;
      A.FContraStart -= By;
    };
    if (FHorzScrollBar->IsScrollBarShowing()) {
      Shrink(V, FHorzScrollBar->ActualSize());
      if (FVertScrollBar->IsScrollBarShowing()) Shrink(H, FVertScrollBar->ActualSize());
    } else if (FVertScrollBar->IsScrollBarShowing()) {
      Shrink(H, FVertScrollBar->ActualSize());
      if (FHorzScrollBar->IsScrollBarShowing()) Shrink(V, FHorzScrollBar->ActualSize());
    }
    // Done after the bars have taken their room, for the highest allowed scroll position depends
    // on the final client length. The visible cells are then worked out from the corrected
    // position, and the bars and the editor come last.
    AdjustMaxTopLeft(true, true, !IsSmoothHorzScroll(), !IsSmoothVertScroll());
    H.UpdateVisCells();
    V.UpdateVisCells();
    UpdateScrollBars();
    UpdateEdit();
  }
  InvalidateGrid();
}

void TCustomGridVx::Resize() {
  TCustomControlVx::Resize();
  UpdateBoundaries();
}

void TCustomGridVx::Loaded() {
  // The inherited call clears csLoading; before it UpdateBoundaries would return at once and the
  // layout put off during loading would not be made.
  TCustomControlVx::Loaded();
  UpdateBoundaries();
}

// ---------------------------------------------------------------------------
// Invalidation

void TCustomGridVx::InvalidateGrid() { Invalidate(); }

void TCustomGridVx::InvalidateRect(const TGridRect& AGridRect) {
  if (!HandleAllocated()) return;
  TRect R;
  GridRectToScreenRect(AGridRect, R, true, true);
  if (R.Right <= R.Left || R.Bottom <= R.Top) return;
  ::vx::InvalidateRect(Handle(), &R, FALSE);
}

void TCustomGridVx::InvalidateCell(Integer ACol, Integer ARow) {
  if (!HandleAllocated()) return;
  InvalidateRect(TGridRect{ACol, ARow, ACol, ARow});
}

void TCustomGridVx::InvalidateCol(Integer ACol) {
  if (!HandleAllocated()) return;
  // Rows scrolled past the last visible one are left out; the contra rows stand behind them by
  // index and need a rectangle of their own.
  InvalidateRect(TGridRect{ACol, 0, ACol, FixedRowCount() + FVertAxis->RolLastVisCel()});
  if (ContraRowCount() > 0) InvalidateRect(TGridRect{ACol, RowCount(), ACol, FullRowCount() - 1});
}

void TCustomGridVx::InvalidateRow(Integer ARow) {
  if (!HandleAllocated()) return;
  // Limited because GridRectToScreenRect rejects a range with one index too high, and then nothing
  // of this part of the row would be redrawn.
  const Integer Last = std::min(FixedColCount() + FHorzAxis->RolLastVisCel(), FullColCount() - 1);
  InvalidateRect(TGridRect{0, ARow, Last, ARow});
  if (ContraColCount() > 0) InvalidateRect(TGridRect{ColCount(), ARow, FullColCount() - 1, ARow});
}

// ---------------------------------------------------------------------------
// Appearance

void TCustomGridVx::SetOptions(TGridOptionsVx Value) {
  if (Value == FOptions) return;
  // Row selection wins over an editor that stays open; of the two given together, goRowSelectVx is
  // kept.
  if (Value.Contains(goRowSelectVx)) Value.Exclude(goAlwaysShowEditorVx);
  FOptions = Value;
  if (!FEditorMode) {
    if (FOptions.Contains(goAlwaysShowEditorVx))
      ShowEditor();
    else
      HideEditor();
  }
  if (HandleAllocated()) UpdateBoundaries();
  InvalidateGrid();
}

void TCustomGridVx::SetFixedColor(TColor Value) {
  if (Value == FFixedColor) return;
  FFixedColor = Value;
  InvalidateGrid();
}

void TCustomGridVx::SetGridLineWidth(Integer Value) {
  if (Value == FGridLineWidth) return;
  FGridLineWidth = Value;
  InvalidateGrid();
}

Integer TCustomGridVx::VertLineWidth() {
  return FOptions.Contains(goFixedVertLineVx) || FOptions.Contains(goVertLineVx) ? FGridLineWidth : 0;
}

Integer TCustomGridVx::HorzLineWidth() {
  return FOptions.Contains(goFixedHorzLineVx) || FOptions.Contains(goHorzLineVx) ? FGridLineWidth : 0;
}

void TCustomGridVx::SetBorderStyle(TBorderStyle Value) {
  if (Value == FBorderStyle) return;
  FBorderStyle = Value;
  // The border is part of the window styles set in CreateParams, so an existing window has to be
  // made again; otherwise the next creation picks it up.
  if (HandleAllocated()) RecreateWndHandle();
}

void TCustomGridVx::SetFlat(bool Value) {
  if (Value == FFlat) return;
  FFlat = Value;
  UpdateFixedLineColor();
  FlatChanged();
  InvalidateGrid();
}

void TCustomGridVx::UpdateFixedLineColor() {
  FFixedLineColor = StyleServices()->GetSystemColor(FFlat ? clGray : clBlack);
}

void TCustomGridVx::SetScrollBarSize(Integer Value) {
  if (Value == FScrollBarSize) return;
  FScrollBarSize = Value;
  // This thickness applies to bars whose own Size is 0, and it takes room from the cells, hence a
  // full layout.
  UpdateBoundaries();
}

void TCustomGridVx::SetSizeGripAlwaysShow(bool Value) {
  if (Value == FSizeGripAlwaysShow) return;
  FSizeGripAlwaysShow = Value;
  UpdateScrollBarPanels();
}

void TCustomGridVx::SetSizeGripPostion(TSizeGripPosition Value) {
  if (Value == FSizeGripPostion) return;
  FSizeGripPostion = Value;
  UpdateScrollBarPanels();
}

// ---------------------------------------------------------------------------
// Window

void TCustomGridVx::CreateParams(TCreateParams& Params) {
  TCustomControlVx::CreateParams(Params);
  Params.Style |= WS_TABSTOP;
  // Assigned, not added: class styles from the inherited call, such as redrawing the whole window
  // on resize, are dropped. CS_DBLCLKS is what makes Windows send double-click messages.
  Params.WindowClass.style = CS_DBLCLKS;
  if (FBorderStyle == bsSingle) {
    if (Ctl3D()) {
      Params.Style &= ~WS_BORDER;
      Params.ExStyle |= WS_EX_CLIENTEDGE;
    } else {
      Params.Style |= WS_BORDER;
    }
  }
  // Keeps the grid's own painting from drawing over the child panels.
  Params.Style |= WS_CLIPCHILDREN;
}

// ---------------------------------------------------------------------------
// Rows and columns

void TCustomGridVx::MoveColumn(Integer FromIndex, Integer ToIndex) { FHorzAxis->MoveCel(FromIndex, ToIndex); }
void TCustomGridVx::MoveRow(Integer FromIndex, Integer ToIndex) { FVertAxis->MoveCel(FromIndex, ToIndex); }

// Moving first makes the lower count take away the wanted column: with ColCount 6, column 2 goes
// to index 5, the later ones move down by one, and a count of 5 cuts it off.
void TCustomGridVx::DeleteColumn(Integer ACol) {
  if (ACol < FixedColCount() || ACol >= ColCount()) throw EInvalidGridOperationVx("Grid index out of range");
  // The last scrolling column, not the last column: a contra column there
  // would make the move cross areas.
  MoveColumn(ACol, ColCount() - 1);
  SetColCount(ColCount() - 1);
}

void TCustomGridVx::DeleteRow(Integer ARow) {
  if (ARow < FixedRowCount() || ARow >= RowCount()) throw EInvalidGridOperationVx("Grid index out of range");
  LockPaint();
  TScopeGuard Unlock([&] { UnlockPaint(); });
  // The axis counts its scrolling cells from 0, hence the subtraction: with 1 fixed row, row 3 is
  // scrolling cell 2.
  FVertAxis->DeleteRolCels(ARow - FixedRowCount(), 1);
}

// ---------------------------------------------------------------------------
// Stream form of the cell extents

namespace {
// Fixed and scrolling cells are written, contra cells are not; ReadExtents expects the same
// number.
void WriteExtents(TWriter* Writer, TGridAxisDataVx* Axis) {
  Writer->WriteListBegin();
  for (Integer I = 0; I < Axis->CelCount(); ++I) Writer->WriteInteger(Axis->CelLens(I));
  Writer->WriteListEnd();
}
void ReadExtents(TReader* Reader, TGridAxisDataVx* Axis) {
  // Read all first, so a list of the wrong length changes nothing.
  std::vector<Integer> L;
  Reader->ReadListBegin();
  while (!Reader->EndOfList()) L.push_back(Reader->ReadInteger());
  Reader->ReadListEnd();
  // The list is checked against the present count, so the counts must be set before the extents
  // are read.
  if (static_cast<Integer>(L.size()) != Axis->CelCount()) throw EReadError("Grid index out of range");
  // A length beyond what a grid draws is passed over; the cell keeps its own.
  for (Integer I = 0; I < Axis->CelCount(); ++I)
    if (const Integer Len = L[static_cast<size_t>(I)]; Len == GridExtentInRangeVx(Len)) Axis->SetCelLens(I, Len);
}
bool HasExtents(TFiler* Filer, TGridAxisDataVx* Axis, bool Horz) {
  // Against an ancestor grid the extents are stored only if they differ from its own; without one,
  // any axis with cells stores them.
  if (auto* A = dynamic_cast<TCustomGridVx*>(Filer->Ancestor()))
    return !CompareAxisSize(Axis, Horz ? A->HorzAxis() : A->VertAxis());
  return Axis->FullCelCount() > 0;
}
}  // namespace

void TCustomGridVx::ReadColWidths(TReader* Reader) { ReadExtents(Reader, FHorzAxis.get()); }
void TCustomGridVx::WriteColWidths(TWriter* Writer) { WriteExtents(Writer, FHorzAxis.get()); }
void TCustomGridVx::ReadRowHeights(TReader* Reader) { ReadExtents(Reader, FVertAxis.get()); }
void TCustomGridVx::WriteRowHeights(TWriter* Writer) { WriteExtents(Writer, FVertAxis.get()); }

void TCustomGridVx::GetChildren(TGetChildProc Proc, TComponent* Root) {
  TCustomControlVx::GetChildren(
      [&](TComponent* C) {
        // The constructor makes these four panels itself. If they were listed as children, they
        // would be written to the form and made a second time on loading.
        if (C != FHorzScrollBarPanelControl && C != FVertScrollBarPanelControl &&
            C != FCornerScrollBarPanelControl && C != FExtraSizeGripControl)
          Proc(C);
      },
      Root);
}

void TCustomGridVx::DefineProperties(TFiler* Filer) {
  TCustomControlVx::DefineProperties(Filer);
  // When off, the two properties are not made known to the filer at all, neither for writing nor
  // for reading.
  if (!FSaveCellExtents) return;
  Filer->DefineProperty(
      "ColWidths", [this](TReader* R) { ReadColWidths(R); }, [this](TWriter* W) { WriteColWidths(W); },
      HasExtents(Filer, FHorzAxis.get(), true));
  Filer->DefineProperty(
      "RowHeights", [this](TReader* R) { ReadRowHeights(R); }, [this](TWriter* W) { WriteRowHeights(W); },
      HasExtents(Filer, FVertAxis.get(), false));
}

// ---------------------------------------------------------------------------
// Scroll positions and bars

void TCustomGridVx::SetLeftCol(Integer Value) {
  // Value counts the fixed columns too: with 1 fixed column and widths of 50, column 3 is
  // scrolling cell 2 and the position is 100.
  SetRolStartVisPosX(FHorzAxis->RolLocCelPosArr(Value - FixedColCount()));
}

void TCustomGridVx::RecreateScrollBarPanelControls() {
  // The old panels go first: the new ones take their names.
  delete FHorzScrollBarPanelControl;
  // Cleared at once, because Panel and UpdateScrollBarPanels use the pointer and must not find a
  // freed panel while the next one is made.
  FHorzScrollBarPanelControl = nullptr;
  delete FVertScrollBarPanelControl;
  FVertScrollBarPanelControl = nullptr;
  const auto Hide = [this](TWinControl* C, const char* AName) { PlaceHiddenChild(this, C, AName); };
  FHorzScrollBarPanelControl = CreateHorzScrollBarPanelControl();
  Hide(FHorzScrollBarPanelControl, "HorzScrollBarPanelControl");
  FVertScrollBarPanelControl = CreateVertScrollBarPanelControl();
  Hide(FVertScrollBarPanelControl, "VertScrollBarPanelControl");
  UpdateScrollBarPanels();
}

void TCustomGridVx::SetTopRow(Integer Value) {
  SetRolStartVisPosY(FVertAxis->RolLocCelPosArr(Value - FixedRowCount()));
}

void TCustomGridVx::SafeSetTopRow(Integer Value) {
  FVertAxis->SafeSetRolStartVisCel(Value - FixedRowCount(), sstByPixelVx);
}

TGridScrollBarVx* TCustomGridVx::CreateScrollBar(TScrollBarKind Kind) { return new TGridScrollBarVx(this, Kind); }

namespace {
// The bar's integer range of a 64-bit axis: lengths past 2^31 are scaled
// down so that the bar still spans the whole axis.
void AxisBarData(TGridAxisDataVx* A, Integer& APos, Integer& AMin, Integer& AMax, Integer& APage) {
  const Int64 Len = A->RolLen();
  const Int64 Page = A->RolClientLen();
  // Doubled until the length fits 31 bits: 5000000000 needs 4 and gives AMax 1249999999. Position,
  // page and maximum share the divisor, so a position read back from the bar has to be multiplied
  // by it.
  Int64 Div = 1;
  while (Len / Div > 0x7FFFFFFF) Div *= 2;
  AMin = 0;
  // The maximum is inclusive, hence Len - 1. An empty axis gives AMin = AMax, which
  // CheckScrollBarMustBeShown takes as nothing to scroll.
  AMax = Len <= 0 ? 0 : static_cast<Integer>((Len - 1) / Div);
  APage = static_cast<Integer>(Page / Div);
  APos = static_cast<Integer>(A->RolStartVisPos() / Div);
}
}  // namespace

void TCustomGridVx::GetDataForHorzScrollBar(Integer& APos, Integer& AMin, Integer& AMax, Integer& APage) {
  AxisBarData(FHorzAxis.get(), APos, AMin, AMax, APage);
  if (UseRightToLeftAlignment()) APos += APage;
}

void TCustomGridVx::GetDataForVertScrollBar(Integer& APos, Integer& AMin, Integer& AMax, Integer& APage) {
  AxisBarData(FVertAxis.get(), APos, AMin, AMax, APage);
}

void TCustomGridVx::UpdateScrollBars() {
  Integer P = 0, Mn = 0, Mx = 0, Pg = 0;
  FHorzScrollBar->GetScrollBarParams(P, Mn, Mx, Pg);
  GetDataForHorzScrollBar(P, Mn, Mx, Pg);
  FHorzScrollBar->SetParams(P, Mn, Mx, Pg);
  FVertScrollBar->GetScrollBarParams(P, Mn, Mx, Pg);
  GetDataForVertScrollBar(P, Mn, Mx, Pg);
  FVertScrollBar->SetParams(P, Mn, Mx, Pg);
  UpdateScrollBarPanels();
}

TGridScrollBarPanelControlVx* TCustomGridVx::CreateHorzScrollBarPanelControl() {
  return new TGridScrollBarPanelControlVx(this, sbHorizontal, this);
}

TGridScrollBarPanelControlVx* TCustomGridVx::CreateVertScrollBarPanelControl() {
  return new TGridScrollBarPanelControlVx(this, sbVertical, this);
}

TSizeGripPanelVx* TCustomGridVx::CreateSizeGripPanel() { return new TSizeGripPanelVx(this); }


Integer TCustomGridVx::ScrollBarBoxSize(TScrollBarKind Kind) {
  return (Kind == sbHorizontal ? FHorzScrollBar : FVertScrollBar)->ActualScrollBarBoxSize();
}

void TCustomGridVx::UpdateScrollBarPanels() {
  if (!FHorzScrollBar || !FVertScrollBar) return;
  const bool HShow = FHorzScrollBar->IsScrollBarShowing();
  const bool VShow = FVertScrollBar->IsScrollBarShowing();
  if (HandleAllocated() && FHorzScrollBarPanelControl && FCornerScrollBarPanelControl) {
    const Integer V = VShow ? FVertScrollBar->ActualSize() : 0;
    const Integer H = HShow ? FHorzScrollBar->ActualSize() : 0;
    const Integer CW = ClientWidth(), CH = ClientHeight();
    const bool RTL = UseRightToLeftAlignment();
    Integer CornerW = 0, CornerH = 0, TopOfs = 0, LeftOfs = 0;
    const bool Corner = (H > 0 && V > 0) || FSizeGripAlwaysShow;
    const auto TakeCorner = [&] {
      CornerW = FVertScrollBar->ActualSize();
      CornerH = FHorzScrollBar->ActualScrollBarBoxSize();
    };
    // At the bottom right the corner panel itself is the grip. For the other corners
    // FExtraSizeGripControl carries it and the corner panel's own grip is switched off.
    if (FSizeGripPostion == sgpBottomRight) {
      FExtraSizeGripControl->SetVisible(false);
      FCornerScrollBarPanelControl->SetGripActiveStatus(FSizeGripAlwaysShow ? gasAlwaysVx : gasAutoVx);
      if (Corner) TakeCorner();
      FCornerScrollBarPanelControl->SetPosition(RTL ? ChangeRightToLeftSizeGripPosition(sgpBottomRight)
                                                    : sgpBottomRight);
    } else {
      FCornerScrollBarPanelControl->SetGripActiveStatus(gasNeverVx);
      const Integer GW = FHorzScrollBar->ActualSize(), GH = FVertScrollBar->ActualSize();
      TSizeGripPanelVx* X = FExtraSizeGripControl;
      switch (FSizeGripPostion) {
        case sgpTopLeft:
          X->SetBounds(0, 0, GW, GH);
          X->SetTriangleWindow(true);
          break;
        case sgpTopRight:
          // The grip sits above the vertical bar, whose panel starts lower by this much. Without
          // that bar it becomes a triangle, so that less of the cells is covered.
          TopOfs = FVertScrollBar->ActualSize();
          X->SetBounds(CW - GW, 0, GW, GH);
          X->SetTriangleWindow(V == 0);
          break;
        case sgpBottomLeft:
          LeftOfs = FVertScrollBar->ActualSize();
          X->SetBounds(0, CH - GH, GW, GH);
          X->SetTriangleWindow(H == 0);
          // In a mirrored grid the vertical bar stands at the left, so this grip falls where the
          // two bars meet and the corner has to be reserved as well.
          if (RTL && Corner) {
            TakeCorner();
            X->SetTriangleWindow(V == 0);
          }
          break;
        default: break;
      }
      X->SetGripActiveStatus(gasAlwaysVx);
      X->SetPosition(RTL ? ChangeRightToLeftSizeGripPosition(FSizeGripPostion) : FSizeGripPostion);
      X->SetVisible(true);
    }
    if (!RTL) {
      // For a client of 300 by 200, bars and boxes of 17 and the grip at the bottom right, the
      // vertical panel gets 283, 0, 17, 183, the horizontal one 0, 183, 283, 17 and the corner
      // 283, 183, 17, 17.
      FVertScrollBarPanelControl->SetBounds(CW - V, TopOfs, V, CH - CornerH - TopOfs);
      // The horizontal bar runs from the left offset to the vertical panel
      // when that reaches the bottom, else to the corner panel, so its far
      // arrow stays reachable whatever the grip's corner.
      const Integer HRight = CornerH == 0 ? CW - V : CW - CornerW;
      FHorzScrollBarPanelControl->SetBounds(LeftOfs, CH - H, HRight - LeftOfs, H);
      FCornerScrollBarPanelControl->SetBounds(CW - CornerW, CH - CornerH, CornerW, CornerH);
    } else {
      FVertScrollBarPanelControl->SetBounds(0, 0, V, CH - CornerH - TopOfs);
      FHorzScrollBarPanelControl->SetBounds(V, CH - H, CW - V, H);
      FCornerScrollBarPanelControl->SetBounds(0, CH - CornerH, CornerW, CornerH);
    }
    // All three are made visible whatever shows; the panel of a hidden bar has zero width or
    // height.
    for (TWinControl* P : {static_cast<TWinControl*>(FVertScrollBarPanelControl),
                           static_cast<TWinControl*>(FHorzScrollBarPanelControl),
                           static_cast<TWinControl*>(FCornerScrollBarPanelControl)})
      P->SetVisible(true);
    FHorzScrollBarPanelControl->SetKeepMaxSizeInDefault(FHorzScrollBar->IsKeepMaxSizeInDefault());
    FVertScrollBarPanelControl->SetKeepMaxSizeInDefault(FVertScrollBar->IsKeepMaxSizeInDefault());
    FCornerScrollBarPanelControl->SetTriangleWindow(!HShow && !VShow && FSizeGripAlwaysShow);
  }
  if (HShow != FHorzScrollBarIsShowing || VShow != FVertScrollBarIsShowing) {
    // Stored before the call, so a layout started by ScrollBarShowingChanged does not report the
    // same change again.
    FHorzScrollBarIsShowing = HShow;
    FVertScrollBarIsShowing = VShow;
    ScrollBarShowingChanged();
  }
}

// Takes the total lengths in ALeft and ATop and turns them into the highest scroll positions. Five
// cells of 50 and a client length of 120 give 130; with snapping, 130 lies 30 into cell 2, so cell
// 3 at 150 is taken and the last cell can be seen in full.
void TCustomGridVx::CalcMaxRolTopLeft(Int64& ALeft, Int64& ATop, bool SnapHorz, bool SnapVert) {
  const auto One = [](TGridAxisDataVx* A, Int64& P, bool Snap) {
    P = std::max<Int64>(P - A->RolClientLen(), 0);
    if (!Snap) return;
    Integer C, O;
    A->RolCellAtPos(P, C, O);
    // The last cell has no successor to snap to, so one larger than the client area stays at its
    // own start.
    if (O > 0 && C < A->RolCelCount() - 1) ++C;
    P = A->RolLocCelPosArr(C);
  };
  One(FHorzAxis.get(), ALeft, SnapHorz);
  One(FVertAxis.get(), ATop, SnapVert);
}

void TCustomGridVx::AdjustMaxTopLeft(bool, bool, bool SnapHorz, bool SnapVert) {
  Int64 L = FHorzAxis->RolLen(), T = FVertAxis->RolLen();
  CalcMaxRolTopLeft(L, T, SnapHorz, SnapVert);
  if (FHorzAxis->RolStartVisPos() > L) FHorzAxis->SetRolStartVisPos(L);
  if (FVertAxis->RolStartVisPos() > T) FVertAxis->SetRolStartVisPos(T);
}

// From its own axis: one horizontal step must not depend on the grid's height.
Integer TCustomGridVx::GetHorzScrollStep() { return FHorzAxis->ScrollStep(); }
Integer TCustomGridVx::GetVertScrollStep() { return FVertAxis->ScrollStep(); }

bool TCustomGridVx::NeedBufferedPaint() { return ThemesEnabled(); }

// ---------------------------------------------------------------------------
// TGridScrollBarVx

void TGridScrollBarVx::Assign(TPersistent* Source) {
  if (auto* S = dynamic_cast<TGridScrollBarVx*>(Source)) {
    // All four settings: copying Tracking alone would drop the others silently.
    SetTracking(S->Tracking());
    SetVisibleMode(S->VisibleMode());
    SetSize(S->Size());
    SetSmoothStep(S->SmoothStep());
    return;
  }
  TPersistent::Assign(Source);
}

void TGridScrollBarVx::SetVisibleMode(TScrollBarVisibleModeVx Value) {
  if (Value == FVisibleMode) return;
  FVisibleMode = Value;
  if (FGrid) FGrid->UpdateBoundaries();
}

void TGridScrollBarVx::SetSize(Integer Value) {
  // Brought into range before the comparison, so a value that ends up at the present size changes
  // nothing.
  Value = GridExtentInRangeVx(Value);
  if (Value == FSize) return;
  FSize = Value;
  if (FGrid) FGrid->ScrollBarSizeChanged(this);
}

void TGridScrollBarVx::SetSmoothStep(bool Value) {
  if (Value == FSmoothStep) return;
  FSmoothStep = Value;
  SmoothStepChanged();
}

bool TGridScrollBarVx::CheckScrollBarMustBeShown() {
  switch (FVisibleMode) {
    case sbAlwaysShowVx: return true;
    case sbNeverShowVx: return false;
    default: break;
  }
  if (!FGrid) return false;
  Integer P = 0, Mn = 0, Mx = 0, Pg = 0;
  if (FKind == sbHorizontal)
    FGrid->GetDataForHorzScrollBar(P, Mn, Mx, Pg);
  else
    FGrid->GetDataForVertScrollBar(P, Mn, Mx, Pg);
  if (Mn >= Mx) return false;
  // The maximum is the length less 1, so this asks for a length greater than the page: 200 on a
  // page of 200 gives 199 >= 200 and no bar, 201 gives one.
  return Mx - Mn >= Pg;
}

void TGridScrollBarVx::ScrollBarPanelChanged() {
  if (FGrid) FGrid->UpdateScrollBars();
}

Integer TGridScrollBarVx::ActualSize() {
  // A bar's own size is meant for 96 DPI and scaled: 16 at 144 DPI becomes 24. Size 0 takes the
  // grid's ScrollBarSize, which is not scaled here.
  if (FSize > 0) return FGrid ? MulDiv(FSize, FGrid->CurrentPPI(), 96) : FSize;
  return FGrid ? FGrid->ScrollBarSize() : 0;
}

Integer TGridScrollBarVx::ActualScrollBarBoxSize() {
  const Integer S = ActualSize();
  // The box can be held to the system's bar height while the bar is thicker: with a size of 30 and
  // a system value of 17 it is 17.
  return IsKeepMaxSizeInDefault() ? std::min(S, GetSystemMetrics(SM_CYHSCROLL)) : S;
}

void TGridScrollBarVx::GetScrollBarParams(Integer& APosition, Integer& AMin, Integer& AMax,
                                          Integer& APageSize) const {
  // The panel's bar holds the live values; the stored copies serve while there is no panel.
  if (TGridScrollBarPanelControlVx* P = Panel()) {
    APosition = P->ScrollBar()->Position();
    AMin = P->ScrollBar()->Min();
    AMax = P->ScrollBar()->Max();
    APageSize = P->ScrollBar()->PageSize();
    return;
  }
  APosition = FPos;
  AMin = FMin;
  AMax = FMax;
  APageSize = FPage;
}

TGridScrollBarPanelControlVx* TGridScrollBarVx::Panel() const {
  if (!FGrid) return nullptr;
  return FKind == sbHorizontal ? FGrid->HorzScrollBarPanelControl() : FGrid->VertScrollBarPanelControl();
}

void TGridScrollBarVx::SetParams(Integer APosition, Integer AMin, Integer AMax, Integer APageSize) {
  // The values go to the panel and to the fields, so GetScrollBarParams can still answer before
  // the panels exist or while they are replaced.
  if (TGridScrollBarPanelControlVx* P = Panel()) P->SetParams(APosition, AMin, AMax, APageSize);
  FPos = APosition;
  FMin = AMin;
  FMax = AMax;
  FPage = APageSize;
}

}  // namespace vx
