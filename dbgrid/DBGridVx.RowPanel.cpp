// Row panel mode: one panel of cells per record inside one wide engine
// column (the master cell), the painting of its title, data and footer
// panels, its hit tests and sizing edges, the panel cells' presses and
// releases, and the dragging of a title cell to another place of the panel.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "dbgrid/DBGridVx.h"
#include "dbgrid/DBGridVxGrouping.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/vcl/Themes.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/WindowManager.h"
#include "toolctrls/GridToolCtrlsVx.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

namespace {

// How near a cell's edge the mouse sizes it, and how near another cell's
// edge a new width snaps to it.
constexpr Integer EdgeReach = 3;
// A title press becomes a cell drag once the mouse leaves this square.
constexpr Integer DragThreshold = 3;
// The step of the drag's auto-scroll beyond the client edges.
constexpr Integer DragScrollInterval = 60;

TRect PanelTitleBox(const TColumnVxInRowPanelPlacement& P) {
  return TRect(P.Left, P.Top, P.Left + P.Width, P.Top + P.Height);
}

TRect PanelDataBox(const TColumnVxInRowPanelPlacement& P) {
  return TRect(P.DataCellLeft, P.Top, P.DataCellLeft + P.DataCellWidth, P.Top + P.Height);
}

TRect Offset(TRect R, Integer DX, Integer DY) {
  R.Left += DX;
  R.Right += DX;
  R.Top += DY;
  R.Bottom += DY;
  return R;
}

// A rectangle mirrored within a client area of width W.
TRect Mirrored(const TRect& R, Integer W) { return TRect(W - R.Right, R.Top, W - R.Left, R.Bottom); }

bool LinesShared(TColumnVx* A, TColumnVx* B) {
  const Integer A0 = A->InRowLinePos(), A1 = A0 + A->InRowLineHeight();
  const Integer B0 = B->InRowLinePos(), B1 = B0 + B->InRowLineHeight();
  return A0 < B1 && B0 < A1;
}

// Ends a columns update on every path.
class TColumnsUpdateVx {
 public:
  explicit TColumnsUpdateVx(TDBGridColumnsVx* C) : FCols(C) { FCols->BeginUpdate(); }
  ~TColumnsUpdateVx() { FCols->EndUpdate(); }
  TColumnsUpdateVx(const TColumnsUpdateVx&) = delete;
  TColumnsUpdateVx& operator=(const TColumnsUpdateVx&) = delete;

 private:
  TDBGridColumnsVx* FCols;
};

// The master title cell, the press point and the mouse of a title cell
// drag, all mirrored within the client width right to left.
struct TDragFrame {
  TRect C;
  TPoint D;
  TPoint M;
};

TDragFrame DragFrame(TCustomDBGridVx* G, const TPoint& Down, Integer X, Integer Y) {
  TDragFrame F{G->RowPanelMasterCellRect(0), Down, TPoint(X, Y)};
  if (G->UseRightToLeftAlignment()) {
    const Integer W = G->ClientWidth();
    F.C = Mirrored(F.C, W);
    F.D.X = W - F.D.X;
    F.M.X = W - F.M.X;
  }
  return F;
}

}  // namespace

// ---------------------------------------------------------------------------
// Geometry

Integer TCustomDBGridVx::InRowPanelLineHeight() { return MeasureWgHeight(GetTitleFont()) + 4 + (Flat() ? 0 : 1); }

void TCustomDBGridVx::SetRowPanel(TGridRowPanelVx* Value) {
  if (!Value) {
    if (ComponentState().Contains(csLoading)) FGridRowPanel->SetActive(true);
    return;
  }
  FGridRowPanel->Assign(Value);
}

void TCustomDBGridVx::SetGridMasterCellSize(Integer Width, Integer Height) {
  FGridMasterCellWidth = Width;
  FGridMasterCellHeight = Height;
}

TRect TCustomDBGridVx::RowPanelMasterCellRect(Integer ARow) { return CellRect(FIndicatorOffset, ARow); }

TRect TCustomDBGridVx::RowPanelCellClientRect(TColumnVx* Column, const TRect& MasterCell, bool Title) {
  const TColumnVxInRowPanelPlacement& P = Column->RowPlacement();
  const Integer L = Title ? P.Left : P.DataCellLeft;
  const Integer W = Title ? P.Width : P.DataCellWidth;
  const Integer Off = static_cast<Integer>(HorzAxis()->RolStartVisPos());
  TRect R;
  if (UseRightToLeftAlignment()) {
    R.Left = MasterCell.Right - (L + W) + Off;
    R.Right = MasterCell.Right - L + Off;
  } else {
    R.Left = L - Off + MasterCell.Left;
    R.Right = R.Left + W;
  }
  R.Top = P.Top + MasterCell.Top;
  R.Bottom = R.Top + P.Height;
  return R;
}

TColumnVx* TCustomDBGridVx::GetColumnInRowPanelAtPos(const TPoint& InCellPos, bool IsTitleTypeCell) {
  TDBGridColumnsVx* Cols = Columns();
  if (!Cols) return nullptr;
  TPoint P = InCellPos;
  if (UseRightToLeftAlignment()) P.X = FGridMasterCellWidth - P.X;
  const Integer LineW = GridLineWidth();
  for (Integer I = 0; I < Cols->Count(); ++I) {
    TColumnVx* C = Cols->Columns(I);
    // A hidden column keeps a place of no width; it must not catch the
    // line's pixel of the cell that follows it.
    if (!C->Visible()) continue;
    TRect R = IsTitleTypeCell ? PanelTitleBox(C->RowPlacement()) : PanelDataBox(C->RowPlacement());
    if (FOptions.Contains(dgColLines)) R.Right += LineW;
    if (FOptions.Contains(dgRowLines)) R.Bottom += LineW;
    if (R.Contains(P)) return C;
  }
  return nullptr;
}

TColumnVx* TCustomDBGridVx::GetCellRectInRowPanelAtPos(const TPoint& InCellPos, TRect& CellRect, bool IncludeLines) {
  TDBGridColumnsVx* Cols = Columns();
  if (!Cols) return nullptr;
  const Integer LineW = GridLineWidth();
  for (Integer I = 0; I < Cols->Count(); ++I) {
    TColumnVx* C = Cols->Columns(I);
    if (!C->Visible()) continue;
    TRect R = PanelTitleBox(C->RowPlacement());
    if (IncludeLines) {
      if (FOptions.Contains(dgColLines)) R.Right += LineW;
      if (FOptions.Contains(dgRowLines)) R.Bottom += LineW;
    }
    if (R.Contains(InCellPos)) {
      CellRect = R;
      return C;
    }
  }
  return nullptr;
}

void TCustomDBGridVx::CalcSizingStateForRowPanel(Integer X, Integer Y, TGridStateVx& State, Integer& Index,
                                                 Integer& SizingPos, Integer& SizingOfs) {
  TDBGridColumnsVx* Cols = Columns();
  if (!Cols || ColCount() <= FIndicatorOffset) return;
  const TGridCoord Cell = MouseCoord(X, Y);
  if (Cell.Y != 0 || Cell.X < FIndicatorOffset) return;
  TRect C = RowPanelMasterCellRect(0);
  if (UseRightToLeftAlignment()) {
    C = Mirrored(C, ClientWidth());
    X = ClientWidth() - X;
  }
  const Integer Off = static_cast<Integer>(HorzAxis()->RolStartVisPos());
  const TGridOptionsVx Opt = EffectiveGridOptions();
  // The first cell whose edge (right or bottom) lies near the mouse.
  const auto Hit = [&](bool Right) {
    for (Integer I = 0; I < Cols->Count(); ++I) {
      TColumnVx* Column = Cols->Columns(I);
      if (!Column->Visible()) continue;
      const TRect R = Offset(PanelTitleBox(Column->RowPlacement()), C.Left - Off, C.Top);
      const bool Near = Right ? Y >= R.Top && Y <= R.Bottom && std::abs(X - R.Right) <= EdgeReach
                              : X >= R.Left && X <= R.Right && std::abs(Y - R.Bottom) <= EdgeReach;
      if (!Near) continue;
      State = Right ? gsColSizingVx : gsRowSizingVx;
      SizingPos = Right ? R.Right : R.Bottom;
      SizingOfs = Right ? R.Right - X : R.Bottom - Y;
      Index = I;
      return true;
    }
    return false;
  };
  // The right edges first: near both, a right edge wins over a bottom one.
  if (Opt.Contains(goColSizingVx) && Hit(true)) return;
  if (Opt.Contains(goRowSizingVx)) Hit(false);
}

void TCustomDBGridVx::ClampInViewRowPanelCell(Integer Index) {
  TDBGridColumnsVx* Cols = Columns();
  if (!HandleAllocated() || !Cols || Index < 0 || Index >= Cols->Count()) return;
  const TColumnVxInRowPanelPlacement& P = Cols->Columns(Index)->RowPlacement();
  TGridAxisDataVx* H = HorzAxis();
  const Integer LineW = FOptions.Contains(dgColLines) ? GridLineWidth() : 0;
  const Int64 Client = H->RolClientLen();
  Int64 S = H->RolStartVisPos();
  if (UseRightToLeftAlignment()) S = FGridMasterCellWidth + LineW - S - Client;
  const Int64 Right = P.DataCellLeft + P.DataCellWidth;
  if (S + Client < Right) {
    const Int64 T = P.DataCellWidth > Client ? P.DataCellLeft : Right - Client + LineW;
    SafeSmoothScrollData(T - S, 0);
    S = T;
  }
  if (P.DataCellLeft < S) SafeSmoothScrollData(P.DataCellLeft - S, 0);
}

void TCustomDBGridVx::SetColInRowPanel(Integer Value) {
  if (Value == FInRowPanelCol) return;
  ClampInViewRowPanelCell(Value);
  FInRowPanelCol = Value;
  UpdateEdit();
  InvalidateRow(Row());
}

// ---------------------------------------------------------------------------
// In-cell place boxes of the panel cells

Integer TCustomDBGridVx::RowPanelDataCellIndent(TColumnVx* Column) {
  // The first visible column's cell starts with the detail panel's sign.
  if (!RowDetailPanel() || !RowDetailPanel()->Active()) return 0;
  TColumnsVxList* Visible = VisibleColumns();
  return Visible->Count() > 0 && Visible->Columns(0) == Column ? DetailPanelSignWidth() : 0;
}

void TCustomDBGridVx::UpdateRowPanelPlaceBoxes(Integer ACol, Integer ARow, TInCellPlaceBoxVx* PlaceBox) {
  PlaceBox->Clear();
  TDBGridColumnsVx* Cols = Columns();
  if (!Cols) return;
  // One child per column, in collection order, each laid out in the
  // column's own data cell moved to the origin.
  for (Integer I = 0; I < Cols->Count(); ++I) {
    TColumnVx* Column = Cols->Columns(I);
    TInCellPlaceBoxVx* Child = PlaceBox->AddChild();
    const TColumnVxInRowPanelPlacement& P = Column->RowPlacement();
    const Integer Indent = RowPanelDataCellIndent(Column);
    const TRect R(0, 0, std::max(0, P.DataCellWidth - Indent), P.Height);
    UpdatePlaceBoxListForAxisDataCellRect(ACol, ARow, R, Column, Child);
    Child->Margins()->SetLeft(Indent);
  }
}

TInCellPlaceBoxVx* TCustomDBGridVx::RowPanelCellPlaceBox(Integer ARow, TColumnVx* Column) {
  if (!Column || ARow < TopDataOffset() || ARow >= RowCount() || ColCount() <= FIndicatorOffset) return nullptr;
  TInCellPlaceBoxVx* Root = GetCellPlaceBox(FIndicatorOffset, ARow);
  const Integer I = Column->Index();
  return Root && I >= 0 && I < Root->ChildCount() ? Root->ChildItems(I) : nullptr;
}

TInCellPlaceBoxVx* TCustomDBGridVx::RowPanelInCellPlaceBoxAt(Integer ARow, TColumnVx* Column, Integer X, Integer Y) {
  TInCellPlaceBoxVx* Box = RowPanelCellPlaceBox(ARow, Column);
  return Box ? Box->GetChildAtPos(X - Box->Margins()->Left(), Y) : nullptr;
}

// ---------------------------------------------------------------------------
// Painting

void TCustomDBGridVx::DrawTitleAsRowPanel(Integer ACol, Integer ARow, Integer, Integer AreaRow, const TRect& ARect,
                                          TGridDrawState State, TCellAreaTypeVx CellAreaType) {
  auto* Defs = static_cast<TColumnDefValuesVx*>(AxisBarDefValues());
  DrawRowPanelTitleBoxes(ARect, Defs->Title()->Color(), GridLineParams()->GetDarkColor(),
                         [&](Integer V, TColumnVx* Column, const TRect& Cell) {
                           // The title painter counts all columns, hidden ones included.
                           (void)V;
                           DrawTitleCell(ACol, ARow, Column->Index(), AreaRow, Cell,
                                         RowPanelCellState(State, ARow, Column, false), CellAreaType);
                         });
}

void TCustomDBGridVx::DrawRowPanelTitleBoxes(const TRect& ARect, TColor Fill, TColor Line,
                                             const std::function<void(Integer, TColumnVx*, const TRect&)>& Paint) {
  TCanvas* C = Canvas();
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(StyleServices()->GetSystemColor(Fill));
  C->FillRect(ARect);
  const TColor L = StyleServices()->GetSystemColor(Line);
  TColumnsVxList* Visible = VisibleColumns();
  for (Integer V = 0; V < Visible->Count(); ++V) {
    TColumnVx* Column = Visible->Columns(V);
    const TRect Cell = Offset(PanelTitleBox(Column->RowPlacement()), ARect.Left, ARect.Top);
    DrawRowPanelCellLines(Cell, ARect, L);
    Paint(V, Column, Cell);
  }
}

TGridDrawState TCustomDBGridVx::RowPanelCellState(TGridDrawState State, Integer ARow, TColumnVx* Column, bool Data) {
  State.Exclude(gdSelected);
  State.Exclude(gdFocused);
  State.Exclude(gdHotTrack);
  if (Data) State.Exclude(gdCurrent);
  const bool OnRow = ARow == Row();
  const bool Selected = OnRow && Column->Index() == FInRowPanelCol;
  if (Selected) {
    State.Include(gdSelected);
    if (Data) State.Include(gdCurrent);
  }
  if (OnRow && Focused() && (Selected || FOptions.Contains(dgRowSelect))) State.Include(gdFocused);
  if (HotTrackCell() == TGridCoord{Column->Index() + FIndicatorOffset, ARow}) State.Include(gdHotTrack);
  return State;
}

void TCustomDBGridVx::DrawDataAsRowPanel(Integer ACol, Integer ARow, Integer AreaCol, Integer AreaRow,
                                         const TRect& ARect, TGridDrawState State, TCellAreaTypeVx CellAreaType) {
  TCanvas* C = Canvas();
  const TRect& R = ARect;
  TRect Fill = ARect;
  if (GroupingWorks() && GroupVisibleCount() > 0) {
    TDBGridInstantReadVx Read(this, AreaRow);
    if (TGroupDataTreeNodeVx* Node = Read.Entered() ? InstantReadCurDataNode() : nullptr) {
      if (Node->NodeType() == dntDataGroupVx) {
        DrawGroupDataCell(ACol, ARow, AreaCol, AreaRow, ARect, State, CellAreaType);
        return;
      }
      // The indent lies before the line starts; the cells' places already
      // leave room for it.
      TRect Indent = ARect;
      DrawGroupDataArea(ACol, ARow, AreaCol, AreaRow, Node->Level(), State, Indent, false);
      Fill.Left = ARect.Left + FExtraFirstColumnWidth;
    }
  }
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(StyleServices()->GetSystemColor(Color()));
  if (!Fill.IsEmpty()) C->FillRect(Fill);
  const Integer LH = std::max(1, InRowPanelLineHeight());
  const TColor Bright = StyleServices()->GetSystemColor(GridLineParams()->GetBrightColor());
  // Lines inside the multi-line panels of the other rows are fainter.
  const bool Full = ARow == Row() || FGridMasterCellHeight / LH <= 1;
  const TColor Line = Full ? Bright : ApproachToColorVx(Bright, StyleServices()->GetSystemColor(clWindow), 66);
  TColumnsVxList* Visible = VisibleColumns();
  for (Integer V = 0; V < Visible->Count(); ++V) {
    TColumnVx* Column = Visible->Columns(V);
    const TRect Cell = Offset(PanelDataBox(Column->RowPlacement()), R.Left, R.Top);
    DrawRowPanelCellLines(Cell, ARect, Line);
    DrawDataCell(ACol, ARow, Column->Index(), AreaRow, Cell, RowPanelCellState(State, ARow, Column, true),
                 CellAreaType);
  }
}

void TCustomDBGridVx::DrawFooterAsRowPanel(Integer ACol, Integer ARow, Integer, Integer AreaRow, const TRect& ARect,
                                           TGridDrawState State, TCellAreaTypeVx CellAreaType) {
  DrawRowPanelTitleBoxes(ARect, Color(), GridLineParams()->GetBrightColor(),
                         [&](Integer, TColumnVx* Column, const TRect& Cell) {
                           DrawFooterCell(ACol, ARow, Column->Index(), AreaRow, Cell, State, CellAreaType);
                         });
}

void TCustomDBGridVx::DrawRowPanelCellLines(const TRect& Cell, const TRect& Panel, TColor Color) {
  TCanvas* C = Canvas();
  TPen* Pen = C->Pen();
  const TColor OldColor = Pen->Color();
  Pen->SetColor(Color);
  if (FOptions.Contains(dgRowLines) && Cell.Bottom < Panel.Bottom) {
    C->MoveTo(Cell.Left, Cell.Bottom);
    C->LineTo(Cell.Right + 1, Cell.Bottom);
  }
  if (FOptions.Contains(dgColLines) && Cell.Right < Panel.Right) {
    const Integer X = UseRightToLeftAlignment() ? Cell.Right + 1 : Cell.Right;
    C->MoveTo(X, Cell.Top);
    C->LineTo(X, Cell.Bottom + 1);
  }
  Pen->SetColor(OldColor);
}

// ---------------------------------------------------------------------------
// Presses and releases of the panel

void TCustomDBGridVx::MouseDownInDataRowPanel(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  FDownMousePos = TPoint(X, Y);
  const TGridCoord Cell = MouseCoord(X, Y);
  TDBGridColumnsVx* Cols = Columns();
  if (Cell.X < 0 || Cell.Y < 0 || !Cols) return;
  const TRect C = CellRect(Cell.X, Cell.Y);
  for (Integer I = 0; I < Cols->Count(); ++I) {
    TColumnVx* Column = Cols->Columns(I);
    if (!Column->Visible()) continue;
    const TRect R = RowPanelCellClientRect(Column, C, false);
    if (R.Contains(TPoint(X, Y))) {
      MouseDownInDataCell(Button, Shift, X, Y, Cell, Column, R, X - R.Left, Y - R.Top);
      return;
    }
  }
}

TPoint TCustomDBGridVx::RowPanelPointAt(Integer X, Integer Y, const TRect& MasterCell) {
  const Integer Off = static_cast<Integer>(HorzAxis()->RolStartVisPos());
  TPoint P(X + Off - MasterCell.Left, Y - MasterCell.Top);
  if (UseRightToLeftAlignment()) P.X = FGridMasterCellWidth + X - MasterCell.Right - Off;
  return P;
}

void TCustomDBGridVx::MouseDownInTitleRowPanel(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  // The drag and the sizing measure from here.
  FDownMousePos = TPoint(X, Y);
  if (Sizing(X, Y)) {
    if (!Shift.Contains(ssDouble)) {
      DataLink()->UpdateRecord();
      TCustomDBAxisGridVx::MouseDown(Button, Shift, X, Y);
      return;
    }
    TGridStateVx S = gsNormalVx;
    Integer Index = -1, Pos = 0, Ofs = 0;
    CalcSizingStateForRowPanel(X, Y, S, Index, Pos, Ofs);
    if (S == gsColSizingVx) ExpandCellWidthForEmptySpace(Index);
    return;
  }
  const TGridCoord Cell = MouseCoord(X, Y);
  if (Cell.Y < 0 || Cell.Y >= TopDataOffset() || Cell.X < FIndicatorOffset || Button != mbLeft) return;
  const TRect C = CellRect(Cell.X, Cell.Y);
  TColumnVx* Column = GetColumnInRowPanelAtPos(RowPanelPointAt(X, Y, C), true);
  if (!Column) return;
  const TRect R = RowPanelCellClientRect(Column, C, true);
  MouseDownInTitleCell(Button, Shift, X, Y, Cell, Column, R, X - R.Left, Y - R.Top);
}

void TCustomDBGridVx::RowPanelMouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y, bool Title) {
  // A title cell drag ends where the mouse lets go, over the titles too.
  if (RowPanelTitleCellDragging()) {
    StopRowPanelTitleCellDrag(Shift, X, Y, true);
    return;
  }
  TDBGridColumnsVx* Cols = Columns();
  const TGridCoord Cell = MouseCoord(X, Y);
  const TGridStateVx State = GridState();
  const bool Sizes = State == gsRowSizingVx || State == gsColSizingVx;
  const TRect C = RowPanelMasterCellRect(Cell.Y >= 0 && Cell.X >= FIndicatorOffset ? Cell.Y : 0);
  TColumnVx* Column = nullptr;
  if (Sizes) {
    if (Cols && FSizingIndex >= 0 && FSizingIndex < Cols->Count()) Column = Cols->Columns(FSizingIndex);
  } else if (Cell.X >= FIndicatorOffset && Cell.Y >= 0) {
    // The same panel point as the press, mirrored alike right to left.
    Column = GetColumnInRowPanelAtPos(RowPanelPointAt(X, Y, C), Title);
  }
  if (!Column) {
    // A sizing without its column still ends.
    if (Sizes) {
      DrawSizingLine();
      FGridState = gsNormalVx;
    }
    return;
  }
  const TRect R = RowPanelCellClientRect(Column, C, Title);
  if (Title)
    MouseUpInTitleCell(Button, Shift, X, Y, Cell, Column, R, X - R.Left, Y - R.Top);
  else
    MouseUpInDataCell(Button, Shift, X, Y, Cell, Column, R, X - R.Left, Y - R.Top);
}

void TCustomDBGridVx::MouseUpInTitleRowPanel(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  RowPanelMouseUp(Button, Shift, X, Y, true);
}

void TCustomDBGridVx::MouseUpInDataRowPanel(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  RowPanelMouseUp(Button, Shift, X, Y, false);
}

// ---------------------------------------------------------------------------
// One panel cell's press and release

void TCustomDBGridVx::MouseDownInDataCell(TMouseButton Button, TShiftState Shift, Integer X, Integer Y,
                                          const TGridCoord& DataCell, TColumnVx* Column, const TRect& CellRect,
                                          Integer InCellX, Integer InCellY) {
  DataLink()->UpdateRecord();
  HideEditor();
  FPressedDataCol = Column->Index();
  const Integer OldIndex = FInRowPanelCol;
  const Integer OldRow = Row();
  TDataSet* DS = DataLink()->DataSet();
  if (DataCell.Y >= TopDataOffset() && DataCell.Y != Row()) {
    const bool OldLock = FLockAutoShowCurCell;
    FLockAutoShowCurCell = true;
    TScopeGuard Restore([&] { FLockAutoShowCurCell = OldLock; });
    MoveBy(DataCell.Y - Row());
  }
  MoveCol(Column->Index(), 0, false);
  if (Button == mbLeft && FOptions.Contains(dgMultiSelect) && FOptions.Contains(dgRowSelect) && DataLink()->Active() &&
      DS && !DS->IsEmpty()) {
    FSelecting = false;
    if (Shift.Contains(ssCtrl)) {
      FBookmarks->SetCurrentRowSelected(!FBookmarks->CurrentRowSelected());
    } else {
      ClearSelection();
      FBookmarks->SetCurrentRowSelected(true);
    }
  }
  if (Button != mbLeft) return;
  if (CheckDataCellMouseDownInRowDetailSign(Column, Button, Shift, InCellX, InCellY, CellRect)) {
    FDetailSignPressed = true;
    RowDetailPanel()->SetVisible(!RowDetailPanel()->Visible());
    return;
  }
  // A control of the cell (an edit button) takes the press, at the cell
  // point mirrored right to left.
  const TPoint InCell(UseRightToLeftAlignment() ? CellRect.Right - 1 - X : InCellX, InCellY);
  // The control measures from where the cell's content starts.
  const TPoint InContent(InCell.X - RowPanelDataCellIndent(Column), InCell.Y);
  if (InCellControlMouseDown(DataCell, GetInCellPlaceBoxAt(DataCell.X, DataCell.Y, Column, InCell.X, InCell.Y),
                             Button, Shift, X, Y, InContent))
    return;
  if (IsStepValueColumn(Column)) {
    // The value steps on the release.
    FPressedCell = DataCell;
    return;
  }
  const bool SameCell = OldRow == Row() && OldIndex == Column->Index();
  if (EditorModePossible() && !FSearchPanelModeAtPress && (SameCell || FOptions.Contains(dgAlwaysShowEditor)))
    ShowEditor();
}

bool TCustomDBGridVx::InCellControlMouseDown(const TGridCoord& Cell, TInCellPlaceBoxVx* Box, TMouseButton Button,
                                             TShiftState Shift, Integer X, Integer Y, const TPoint& InCell) {
  IInCellControlVx* Control = Box ? dynamic_cast<IInCellControlVx*>(Box->Control()) : nullptr;
  if (!Control) return false;
  if (!Control->IsMouseDownPassToEditor()) {
    Control->MouseDown(Cell.X, Cell.Y, Box, Button, Shift, InCell.X, InCell.Y);
    return true;
  }
  if (EditorModePossible()) ShowEditor();
  if (InplaceEditorVisible()) {
    StopTracking();
    // The editor's own control under the mouse takes the press.
    const TPoint Screen = ClientToScreen(TPoint(X, Y));
    const HWND Target = WindowFromPoint(POINT{Screen.X, Screen.Y});
    if (Target && Target != Handle()) {
      POINT P{Screen.X, Screen.Y};
      vx::ScreenToClient(Target, &P);
      SendMessage(Target, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(P.X, P.Y));
    }
  }
  return true;
}

void TCustomDBGridVx::MouseDownInTitleCell(TMouseButton Button, TShiftState, Integer X, Integer Y,
                                           const TGridCoord& DataCell, TColumnVx* Column, const TRect& CellRect,
                                           Integer, Integer) {
  FPressedDataCol = Column->Index();
  if (ComponentState().Contains(csDesigning)) return;
  if (Button == mbLeft && TitleFilterButtonMouseDown(DataCell, X, Y, CellRect, Column)) return;
  bool Enabled = Column->Title()->TitleButton();
  CheckTitleButton(Column->Index(), Enabled);
  if (Enabled && MouseCapture()) {
    FTracking = true;
    FPressedCol = DataCell.X;
    FPressedDataCol = Column->Index();
    TrackButton(X, Y);
  }
}

bool TCustomDBGridVx::TitleFilterButtonMouseDown(const TGridCoord& Cell, Integer X, Integer Y, const TRect& CellRect,
                                                 TColumnVx* Column) {
  TRect ButtonRect;
  if (GetMouseHitCellState(Cell, TPoint(X, Y), CellRect, Column, ButtonRect) !=
      TDBGridVxState::dgsTitleFilterButtonDown)
    return false;
  // Remembered for the release; the list opens, or closes when it is open.
  const TPoint TopLeft = ClientToScreen(TPoint(ButtonRect.Left, ButtonRect.Top));
  FTrackingStateRect = TRect(TopLeft.X, TopLeft.Y, TopLeft.X + ButtonRect.Width(), TopLeft.Y + ButtonRect.Height());
  InTitleFilterListboxDropDown(Column);
  InvalidateTitle();
  return true;
}

void TCustomDBGridVx::MouseUpInDataCell(TMouseButton Button, TShiftState Shift, Integer, Integer,
                                        const TGridCoord& DataCell, TColumnVx* Column, const TRect& CellRect,
                                        Integer InCellX, Integer InCellY) {
  if (CheckDataCellMouseDownInRowDetailSign(Column, Button, Shift, InCellX, InCellY, CellRect)) return;
  if (FPressedDataCol == Column->Index() && FPressedCell.Y == DataCell.Y && IsStepValueColumn(Column) &&
      !Column->DblClickNextVal() && Button == mbLeft && !Shift.Contains(ssDouble) && !FDetailSignPressed &&
      DataLink()->Active() && Column->CanModify(false))
    Column->SetNextFieldValue(Shift.Contains(ssShift) ? -1 : 1);
}

void TCustomDBGridVx::MouseUpInTitleCell(TMouseButton, TShiftState Shift, Integer X, Integer Y,
                                         const TGridCoord&, TColumnVx* Column, const TRect&, Integer, Integer) {
  TDBGridColumnsVx* Cols = Columns();
  const TGridStateVx State = GridState();
  if (State == gsRowSizingVx) {
    DrawSizingLine();
    FGridState = gsNormalVx;
    const Integer LH = std::max(1, InRowPanelLineHeight() + (FOptions.Contains(dgRowLines) ? GridLineWidth() : 0));
    const Integer Old = Column->InRowLineHeight();
    const Integer Lines =
        static_cast<Integer>(std::nearbyint(static_cast<Double>(Y + Old * LH - FDownMousePos.Y) / LH));
    if (Lines <= 0) return;
    const Integer Diff = Lines - Old;
    const Integer Bottom = Column->InRowLinePos() + Old;
    {
      TColumnsUpdateVx Update(Cols);
      if (!Shift.Contains(ssShift)) {
        for (Integer I = 0; I < Cols->Count(); ++I) {
          TColumnVx* O = Cols->Columns(I);
          if (O == Column || O->InRowLinePos() + O->InRowLineHeight() != Bottom) continue;
          if (O->InRowLineHeight() + Diff > 0) O->SetInRowLineHeight(O->InRowLineHeight() + Diff);
        }
      }
      Column->SetInRowLineHeight(Lines);
    }
    if (FIntMemTable && ViewScroll()) UpdateAllDataRowHeights();
    UpdateDesigner();
    return;
  }
  if (State == gsColSizingVx) {
    DrawSizingLine();
    FGridState = gsNormalVx;
    const Integer Travel = UseRightToLeftAlignment() ? FDownMousePos.X - X : X - FDownMousePos.X;
    const TColumnVxInRowPanelPlacement& P = Column->RowPlacement();
    const Integer OldRight = P.Left + P.Width;
    Integer NewWidth = Column->Width() + Travel;
    // Snapping: the new right edge meets another cell's right edge nearby;
    // the cells that move with this one are no targets.
    if (!Shift.Contains(ssCtrl)) {
      const Integer NewRight = OldRight + Travel;
      for (Integer I = 0; I < Cols->Count(); ++I) {
        TColumnVx* O = Cols->Columns(I);
        if (O == Column || !O->Visible()) continue;
        const Integer Right = O->RowPlacement().Left + O->RowPlacement().Width;
        if (!Shift.Contains(ssShift) && Right == OldRight) continue;
        if (std::abs(NewRight - Right) <= EdgeReach) {
          NewWidth += Right - NewRight;
          break;
        }
      }
    }
    if (NewWidth <= 1) return;
    const Integer Diff = NewWidth - Column->Width();
    {
      TColumnsUpdateVx Update(Cols);
      if (!Shift.Contains(ssShift)) {
        for (Integer I = 0; I < Cols->Count(); ++I) {
          TColumnVx* O = Cols->Columns(I);
          if (O == Column || !O->Visible()) continue;
          if (O->RowPlacement().Left + O->RowPlacement().Width != OldRight) continue;
          if (O->Width() + Diff > 1) O->SetWidth(O->Width() + Diff);
        }
      }
      Column->SetWidth(NewWidth);
    }
    UpdateDesigner();
    return;
  }
  if (FTracking && FPressedDataCol >= 0) {
    const TGridCoord Cell = MouseCoord(X, Y);
    const bool Click = Cell.Y == 0 && Column->Index() == FPressedDataCol && X >= 0 && Y >= 0 && X < ClientWidth() &&
                       Y < ClientHeight();
    StopTracking();
    if (Click) {
      DoTitleClick(Column->Index(), Column);
      SortMarkingTitleClick(Column, Shift.Contains(ssCtrl));
    }
  }
  FGridState = gsNormalVx;
}

void TCustomDBGridVx::ExpandCellWidthForEmptySpace(Integer Index) {
  TDBGridColumnsVx* Cols = Columns();
  if (!Cols || Index < 0 || Index >= Cols->Count()) return;
  TColumnVx* Column = Cols->Columns(Index);
  const TColumnVxInRowPanelPlacement& P = Column->RowPlacement();
  const Integer Right = P.Left + P.Width;
  const Integer LineW = FOptions.Contains(dgColLines) ? GridLineWidth() : 0;
  // The nearest left edge of a cell on a shared line, at or right of this
  // cell's edge with its line; else the panel's right end.
  bool Found = false;
  Integer Limit = 0;
  for (Integer I = 0; I < Cols->Count(); ++I) {
    TColumnVx* O = Cols->Columns(I);
    if (O == Column || !O->Visible() || !LinesShared(Column, O)) continue;
    const Integer L = O->RowPlacement().Left;
    if (L >= Right + LineW && (!Found || L < Limit)) {
      Limit = L;
      Found = true;
    }
  }
  const Integer Grow = Found ? Limit - (Right + LineW) : FGridMasterCellWidth - Right;
  if (Grow <= 0) return;
  Column->SetWidth(Column->Width() + Grow);
  UpdateDesigner();
}

// ---------------------------------------------------------------------------
// Dragging a title cell

bool TCustomDBGridVx::CanStartRowPanelTitleCellDrag(Integer X, Integer Y) {
  const bool Designing = ComponentState().Contains(csDesigning);
  return RowPanelActive() && (MouseCapture() || FDesignCapture) && FPressedDataCol >= 0 &&
         MouseCoord(FDownMousePos.X, FDownMousePos.Y).Y == 0 &&
         TopDataOffset() > 0 && (Designing || FOptionsVx.Contains(dghColumnMove)) && GridState() == gsNormalVx &&
         FDBGridVxState == TDBGridVxState::dgsNormal &&
         (std::abs(X - FDownMousePos.X) > DragThreshold || std::abs(Y - FDownMousePos.Y) > DragThreshold);
}

bool TCustomDBGridVx::RowPanelTitleCellDragging() { return RowPanelActive() && GridState() == gsColMovingVx; }

void TCustomDBGridVx::StartRowPanelTitleCellDrag(TShiftState Shift, Integer X, Integer Y, Integer Index) {
  TDBGridColumnsVx* Cols = Columns();
  if (!Cols || Index < 0 || Index >= Cols->Count()) return;
  StartRowPanelTitleCellDragBox(Shift, X, Y, Index, PanelTitleBox(Cols->Columns(Index)->RowPlacement()));
}

void TCustomDBGridVx::StartRowPanelTitleCellDragBox(TShiftState, Integer X, Integer Y, Integer Index,
                                                    const TRect& CellRect) {
  TDBGridColumnsVx* Cols = Columns();
  if (!Cols || Index < 0 || Index >= Cols->Count()) return;
  const TDragFrame F = DragFrame(this, FDownMousePos, X, Y);
  const TRect& C = F.C;
  const TPoint& D = F.D;
  const TPoint& M = F.M;
  if (FTracking && FPressedCol >= 0) {
    StopTracking();
    Repaint();
    SetMouseCapture(true);
  }
  FPressedDataCol = Index;
  const Integer Off = static_cast<Integer>(HorzAxis()->RolStartVisPos());
  FGridState = gsColMovingVx;
  FToMoveColumnIndex = Index;
  FToMoveInRowLinePos = Cols->Columns(Index)->InRowLinePos();
  FTopLeftCellOffset = TPoint(CellRect.Left + C.Left - D.X - Off, CellRect.Top + C.Top - D.Y);
  DrawMoveLineOrTitleCell(true);
  FDragCellRect = TRect(M.X + FTopLeftCellOffset.X, M.Y + FTopLeftCellOffset.Y,
                        M.X + FTopLeftCellOffset.X + CellRect.Width(), M.Y + FTopLeftCellOffset.Y + CellRect.Height());
  GetDragBoxVx()->StartShow(ClientToScreen(RowPanelDragBoxPos()), CellRect.Width(), CellRect.Height());
}

TPoint TCustomDBGridVx::RowPanelDragBoxPos() {
  TPoint P(FDragCellRect.Left, FDragCellRect.Top);
  if (UseRightToLeftAlignment()) P.X = ClientWidth() - P.X - FDragCellRect.Width();
  return P;
}

void TCustomDBGridVx::GoRowPanelTitleCellDrag(TShiftState Shift, Integer X, Integer Y) {
  TDBGridColumnsVx* Cols = Columns();
  if (!Cols || FPressedDataCol < 0 || FPressedDataCol >= Cols->Count()) return;
  // The grouping panel above the grid takes the column over.
  if (TDBGridVxDataGroupsVx* G = DataGrouping();
      G && G->GroupPanelVisible() && OutBoundaryData()->TopIndent() > 0 && Y >= 0 &&
      Y < OutBoundaryData()->TopIndent()) {
    HideRowPanelDragFeedback();
    FGridState = gsNormalVx;
    SetGroupDataMovingIndex(-1);
    StartGroupPanelTitleMovingMode(Shift, X, Y);
    return;
  }
  const Integer Y0 = std::max(0, Y + FTopLeftCellOffset.Y);
  const TDragFrame F = DragFrame(this, FDownMousePos, X, Y);
  const TRect& C = F.C;
  const TPoint& D = F.D;
  const TPoint& M = F.M;
  X = M.X;
  const Integer Off = static_cast<Integer>(HorzAxis()->RolStartVisPos());
  const Integer LH = std::max(1, InRowPanelLineHeight() + (FOptions.Contains(dgRowLines) ? GridLineWidth() : 0));
  const Integer Line = std::clamp((Y0 - C.Top) / LH, 0, FGridMasterCellHeight / LH);
  // The cell whose right edge lies nearest left of the mouse on the
  // dragged image's top line; none puts the cell at the line's start.
  Integer Index = -1;
  Integer Best = 0;
  for (Integer I = 0; I < Cols->Count(); ++I) {
    TColumnVx* O = Cols->Columns(I);
    if (!O->Visible()) continue;
    const TRect R = Offset(PanelTitleBox(O->RowPlacement()), C.Left - Off, C.Top);
    if (R.Top <= Y0 && Y0 <= R.Bottom && R.Right < X && R.Right > 0 && (Index < 0 || R.Right > Best)) {
      Index = I;
      Best = R.Right;
    }
  }
  const TColumnVxInRowPanelPlacement& P = Cols->Columns(FPressedDataCol)->RowPlacement();
  const TRect N(M.X + FTopLeftCellOffset.X, M.Y + FTopLeftCellOffset.Y, M.X + FTopLeftCellOffset.X + P.Width,
                M.Y + FTopLeftCellOffset.Y + P.Height);
  const auto DragAndMove = [&] {
    FDragCellRect = N;
    const Int64 Old = HorzAxis()->RolStartVisPos();
    const Integer Step = std::max(1, GetHorzScrollStep() / 2);
    SafeSmoothScrollData(M.X > D.X ? Step : -Step, 0);
    if (HorzAxis()->RolStartVisPos() != Old) {
      Repaint();
      SetGridTimer(true, DragScrollInterval);
      DrawMoveLineOrTitleCell(true);
    }
    GetDragBoxVx()->MoveToFor(ClientToScreen(RowPanelDragBoxPos()));
  };
  if (N.Left == FDragCellRect.Left && N.Top == FDragCellRect.Top) {
    if (GridTimerEnabled()) DragAndMove();
  } else if ((N.Left < 0 && M.X < D.X) || (ClientWidth() < N.Right && D.X < M.X)) {
    DragAndMove();
  } else {
    SetGridTimer(false, 0);
    FDragCellRect = N;
    GetDragBoxVx()->MoveToFor(ClientToScreen(RowPanelDragBoxPos()));
  }
  if ((Index == FToMoveColumnIndex && Line == FToMoveInRowLinePos) || Index == FPressedDataCol) return;
  DrawMoveLineOrTitleCell(true);
  FToMoveColumnIndex = Index;
  FToMoveInRowLinePos = Line;
  DrawMoveLineOrTitleCell(true);
}

void TCustomDBGridVx::HideRowPanelDragFeedback() {
  SetGridTimer(false, 0);
  TGridMoveLineVx* L = GetMoveLineVx();
  if (L->Visible()) L->Hide();
  TGridDragBoxVx* B = GetDragBoxVx();
  if (B->Visible()) B->SetVisible(false);
}

void TCustomDBGridVx::StopRowPanelTitleCellDrag(TShiftState, Integer, Integer, bool Accept) {
  HideRowPanelDragFeedback();
  FGridState = gsNormalVx;
  const Integer Moving = GroupDataMovingIndex();
  SetGroupDataMovingIndex(-1);
  TDBGridColumnsVx* Cols = Columns();
  if (!Accept || FToMoveColumnIndex == FPressedDataCol || !Cols || FPressedDataCol < 0 ||
      FPressedDataCol >= Cols->Count())
    return;
  TColumnVx* Pressed = Cols->Columns(FPressedDataCol);
  TColumnsUpdateVx Update(Cols);
  Pressed->SetInRowLinePos(FToMoveInRowLinePos);
  // The last column that ends at or before the target's right edge; the
  // moved one goes after it.
  Integer T = FToMoveColumnIndex;
  if (T >= 0 && T < Cols->Count()) {
    const TColumnVxInRowPanelPlacement& TP = Cols->Columns(T)->RowPlacement();
    const Integer TargetRight = TP.Left + TP.Width;
    for (Integer I = 0; I < Cols->Count(); ++I) {
      if (I == Pressed->Index()) continue;
      const TColumnVxInRowPanelPlacement& O = Cols->Columns(I)->RowPlacement();
      if (O.Left + O.Width <= TargetRight) T = std::max(T, I);
    }
  } else {
    T = -1;
  }
  const Integer Last = Cols->Count() - 1;
  Pressed->SetIndex(Pressed->Index() < T || T == Last ? T : T + 1);
  if (Moving >= 0) {
    TDBGridVxDataGroupsVx* G = DataGrouping();
    if (G && Moving < G->ActiveGroupLevelsCount()) {
      Pressed->SetVisible(true);
      TGridDataGroupLevelVx* L = G->ActiveGroupLevels(Moving);
      G->GroupLevels()->Delete(L->Index());
    }
  }
}

void TCustomDBGridVx::DrawMoveLineOrTitleCell(bool ShowLine) {
  TDBGridColumnsVx* Cols = Columns();
  if (!Cols || FPressedDataCol < 0 || FPressedDataCol >= Cols->Count()) return;
  const TRect C = RowPanelMasterCellRect(0);
  const bool RTL = UseRightToLeftAlignment();
  const TRect Cm = RTL ? Mirrored(C, ClientWidth()) : C;
  if (ShowLine) {
    const Integer Off = static_cast<Integer>(HorzAxis()->RolStartVisPos());
    const Integer LineW = GridLineWidth();
    const Integer LH = InRowPanelLineHeight() + (FOptions.Contains(dgRowLines) ? LineW : 0);
    Integer X = Cm.Left - 1;
    if (FToMoveColumnIndex >= 0 && FToMoveColumnIndex < Cols->Count()) {
      const TColumnVxInRowPanelPlacement& T = Cols->Columns(FToMoveColumnIndex)->RowPlacement();
      X = Cm.Left - Off + T.Left + T.Width;
    }
    X = std::max(X, Cm.Left - 1);
    const Integer Y = Cm.Top + FToMoveInRowLinePos * LH + (FOptions.Contains(dgColLines) ? LineW : 0);
    const Integer Len = std::max(1, Cols->Columns(FPressedDataCol)->RowPlacement().Height);
    const TPoint At = ClientToScreen(TPoint(RTL ? ClientWidth() - X : X, Y));
    TGridMoveLineVx* L = GetMoveLineVx();
    if (L->Visible())
      L->MoveToFor(At);
    else
      L->StartShow(At, true, Len, this);
    return;
  }
  TCanvas* Cv = Canvas();
  TPen* Pen = Cv->Pen();
  const TPenMode OldMode = Pen->Mode();
  const TPenStyle OldStyle = Pen->Style();
  const TColor OldColor = Pen->Color();
  const TBrushStyle OldBrush = Cv->Brush()->Style();
  Pen->SetMode(pmXor);
  Pen->SetStyle(psSolid);
  Pen->SetColor(clWhite);
  Cv->Brush()->SetStyle(bsClear);
  const TPoint TL = RowPanelDragBoxPos();
  Cv->Rectangle(TRect(TL.X, TL.Y, TL.X + FDragCellRect.Width(), TL.Y + FDragCellRect.Height()));
  Cv->Brush()->SetStyle(OldBrush);
  Pen->SetColor(OldColor);
  Pen->SetStyle(OldStyle);
  Pen->SetMode(OldMode);
}

}  // namespace vx
