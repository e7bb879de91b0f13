// Sizing columns and rows the data grid's way (rows only over the
// indicator, frozen columns in the title area, live column sizing), the
// dotted XOR sizing line, the title drag window that follows a moved
// column title, and the design-time hit tests. Frozen and live column
// sizing and the drag window's place are the column sizing part's
// (DBGridColumnSizingVx.h), which the grid makes here on first need and
// reaches its grid through TColumnSizingHost.

#include <algorithm>

#include "dbgrid/DBGridColumnSizingVx.h"
#include "dbgrid/DBGridVx.h"
#include "dbgrid/DBGridVxDrawingInternal.h"
#include "dbgrid/DBGridVxToolCtrls.h"
#include "platform/rtl/ScopeGuard.h"
#include "toolctrls/GridToolCtrlsVx.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

namespace {
// The dotted XOR line at P (horizontal while rows are sized), over Width or
// Height pixels.
void DrawSizingLineEx(TCanvas* Canvas, bool Rows, Integer P, Integer Width, Integer Height) {
  TSizingLinePenVx Pen(Canvas);
  if (Rows)
    Canvas->Polyline({TPoint(0, P), TPoint(Width, P)});
  else
    Canvas->Polyline({TPoint(P, 0), TPoint(P, Height)});
}

}  // namespace

class TCustomDBGridVx::TColumnSizingHost final : public IDBGridColumnSizingHostVx {
 public:
  explicit TColumnSizingHost(TCustomDBGridVx* Grid) : G(Grid) {}

  void SetDBGridVxState(TDBGridVxState State) override { G->FPress.State = State; }
  void SetSizing(Integer Index, Integer Pos, Integer Ofs) override {
    G->FSizingIndex = Index;
    G->FSizingPos = Pos;
    G->FSizingOfs = Ofs;
  }
  void SetSizingPos(Integer Pos) override { G->FSizingPos = Pos; }
  Integer SizingOfs() const override { return G->FSizingOfs; }
  TGridOptionsVx SizingOptions() const override {
    TGridOptionsVx Opt = G->TCustomGridVx::Options();
    if (G->ComponentState().Contains(csDesigning)) Opt += G->FDesignOptionsBoost;
    return Opt;
  }
  void UpdateDesigner() override { G->UpdateDesigner(); }
  TPoint MouseMovePos() const override { return G->FMouseMovePos; }
  Integer MoveFromCellOriginDistance() const override { return G->FMoveFromCellOriginDistance; }
  TColumnVx* RawColumn(Integer RawCol) const override { return G->RawColumn(RawCol); }
  TRect ColumnOwnTitlePart(TColumnVx* Column, const TRect& Cell) override {
    return G->ColumnOwnTitlePart(Column, Cell);
  }

 private:
  TCustomDBGridVx* G;
};

TDBGridColumnSizingVx& TCustomDBGridVx::ColumnSizingPart() {
  if (!FColumnSizing)
    FColumnSizing = std::make_unique<TDBGridColumnSizingVx>(this, std::make_unique<TColumnSizingHost>(this));
  return *FColumnSizing;
}

TRect TCustomDBGridVx::ColumnOwnTitlePart(TColumnVx* Column, TRect Cell) {
  // The same part the title drawing gives the leaf.
  if (!Column || !IsUseMultiTitle()) return Cell;
  const Integer I = Column->Index();
  if (I < 0 || I >= static_cast<Integer>(FLeafFieldArr.size()) || !FLeafFieldArr[I].FLeaf) return Cell;
  Cell.Top = std::max(Cell.Top, Cell.Bottom - FLeafFieldArr[I].FLeaf->Height() + 1);
  return Cell;
}

TColumnVx* TCustomDBGridVx::RawColumn(Integer RawCol) const {
  // Every column has a raw column, a hidden one of the empty width.
  const Integer I = RawToDataColumn(RawCol);
  TDBGridColumnsVx* Cols = Columns();
  return RawCol >= 0 && Cols && I >= 0 && I < Cols->Count() ? Cols->Columns(I) : nullptr;
}

// ---------------------------------------------------------------------------
// Hit tests

void TCustomDBGridVx::CalcSizingState(Integer X, Integer Y, TGridStateVx& State, Integer& Index, Integer& Pos,
                                      Integer& Ofs) {
  if (RowPanelActive()) {
    // Over the panel titles the panel's own cell edges decide.
    const TGridOptionsVx Opt = EffectiveGridOptions();
    const Integer PX = UseRightToLeftAlignment() ? ClientWidth() - X : X;
    if ((Opt.Contains(goRowSizingVx) || Opt.Contains(goColSizingVx)) &&
        PX > HorzAxis()->FixedBoundary() - HorzAxis()->FrozenLen() &&
        Y <= VertAxis()->FixedBoundary() - VertAxis()->FrozenLen()) {
      State = gsNormalVx;
      CalcSizingStateForRowPanel(X, Y, State, Index, Pos, Ofs);
      return;
    }
  }
  TCustomDBAxisGridVx::CalcSizingState(X, Y, State, Index, Pos, Ofs);
  if (State == gsColSizingVx && !RowPanelActive()) {
    // Frozen columns are sized the grid's own way, also where the engine
    // would give their edge at the client boundary to a scrolled column.
    TDBGridVxState S;
    Integer I = -1, P = 0, O = 0;
    CalcFrozenSizingState(X, Y, S, I, P, O);
    if (S == TDBGridVxState::dgsColSizing || (Index >= FIndicatorOffset && Index < FixedColCount())) {
      State = gsNormalVx;
      Index = -1;
    }
    return;
  }
  if (State != gsRowSizingVx) return;
  // Rows are sized over the indicator only.
  Integer IndicatorWidth = 0;
  for (Integer I = 0; I < FIndicatorOffset && I < ColCount(); ++I) IndicatorWidth += ColWidths(I);
  const Integer PX = UseRightToLeftAlignment() ? ClientWidth() - X : X;
  if (RowPanelActive() || PX < HorzAxis()->GridClientStart() ||
      PX >= HorzAxis()->GridClientStart() + IndicatorWidth)
    State = gsNormalVx;
}

void TCustomDBGridVx::CalcFrozenSizingState(Integer X, Integer Y, TDBGridVxState& State, Integer& Index, Integer& Pos,
                                            Integer& Ofs) {
  ColumnSizingPart().CalcFrozenSizingState(X, Y, State, Index, Pos, Ofs);
}

bool TCustomDBGridVx::Sizing(Integer X, Integer Y) {
  return TCustomDBAxisGridVx::Sizing(X, Y) || ColumnSizingPart().FrozenSizing(X, Y);
}

// ---------------------------------------------------------------------------
// The sizing line

void TCustomDBGridVx::DrawSizingLines() {
  const bool ColSizing = GridState() == gsColSizingVx || FPress.State == TDBGridVxState::dgsColSizing;
  if (ColSizing && ColumnSizingPart().CanTraceColSizing()) return;
  if (FPress.State == TDBGridVxState::dgsColSizing) {
    // Painted over the finished picture: the XOR line shows on any colour.
    const Integer X = UseRightToLeftAlignment() ? ClientWidth() - FSizingPos : FSizingPos;
    DrawSizingLineEx(Canvas(), GridState() == gsRowSizingVx, X, HorzAxis()->GridClientStop(),
                     VertAxis()->GridClientStop());
    return;
  }
  // The engine's lines where the engine puts them, in the grid's own pen.
  TSizingLinePenVx Pen(Canvas());
  DrawSizingLineStrokes();
}

void TCustomDBGridVx::InitSizingLines() {
  if (!RowPanelActive()) TCustomDBAxisGridVx::InitSizingLines();
}

void TCustomDBGridVx::GetDrawSizingLineBound(Integer& Start, Integer& Stop) {
  TDBGridColumnsVx* Cols = Columns();
  if (RowPanelActive() && FPress.DownShift.Contains(ssShift) && Cols && FSizingIndex >= 0 &&
      FSizingIndex < Cols->Count()) {
    // Only the sized cell changes: the line stays inside it.
    const TColumnVxInRowPanelPlacement& P = Cols->Columns(FSizingIndex)->RowPlacement();
    const TRect C = RowPanelMasterCellRect(0);
    if (GridState() == gsRowSizingVx) {
      const Integer Off = static_cast<Integer>(HorzAxis()->RolStartVisPos());
      Start = C.Left - Off + P.Left;
      Stop = Start + P.Width;
    } else {
      Start = C.Top + P.Top;
      Stop = Start + P.Height;
    }
    return;
  }
  TCustomDBAxisGridVx::GetDrawSizingLineBound(Start, Stop);
}

bool TCustomDBGridVx::SizingMouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  return ColumnSizingPart().SizingMouseDown(Button, Shift, X, Y);
}

bool TCustomDBGridVx::SizingMouseMove(TShiftState, Integer X, Integer) { return ColumnSizingPart().SizingMouseMove(X); }

bool TCustomDBGridVx::SizingMouseUp(TMouseButton, TShiftState, Integer X, Integer) {
  return ColumnSizingPart().SizingMouseUp(X);
}

// ---------------------------------------------------------------------------
// Column-move feedback

bool TCustomDBGridVx::CheckBeginColumnDrag(Integer& Origin, Integer&, const TPoint&) {
  TDBGridVxSelection* Sel = Selection();
  if (!Sel || !Sel->Columns() || Sel->Columns()->Count() == 0) return true;
  TColumnVx* Column = RawColumn(Origin);
  for (Integer I = 0; Column && I < Sel->Columns()->Count(); ++I)
    if (Sel->Columns()->Columns(I) == Column) return true;
  return false;
}

bool TCustomDBGridVx::EndColumnDrag(Integer& Origin, Integer& Destination, const TPoint& MousePt) {
  const bool Result = TCustomDBAxisGridVx::EndColumnDrag(Origin, Destination, MousePt);
  TDBGridVxDataGroupsVx* G = DataGrouping();
  const Integer M = GroupDataMovingIndex();
  SetGroupDataMovingIndex(-1);
  if (M < 0 || !G || M >= G->ActiveGroupLevelsCount()) return Result;
  // A level title dragged out of the group panel: the data is no longer
  // grouped by it and its column shows again where it was dropped.
  LockPaint();
  TScopeGuard Cleanup([&] {
    UnlockPaint();
    Invalidate();
  });
  if (TRowDetailPanelVx* P = RowDetailPanel(); P && P->Visible()) P->SetVisible(false);
  TGridDataGroupLevelVx* L = G->ActiveGroupLevels(M);
  if (TColumnVx* C = L->Column()) C->SetVisible(true);
  G->GroupLevels()->Delete(L->Index());
  return Result;
}

void TCustomDBGridVx::DrawMove() {
  // A panel title cell drag shows its own box and line.
  if (RowPanelActive() && GridState() == gsColMovingVx) return;
  if (GridState() != gsColMovingVx) {
    TCustomDBAxisGridVx::DrawMove();
    return;
  }
  TRect DragRect, Source;
  Integer LinePos = 0, LineHeight = 0;
  ColumnSizingPart().TitleDragWinBounds(DragRect, LinePos, LineHeight, Source);
  const TPoint TL = ClientToScreen(TPoint(DragRect.Left, DragRect.Top));
  const Integer ScreenLine = ClientToScreen(TPoint(LinePos, 0)).X;
  TDBGridTitleDragWin* Win = GetTitleDragWin();
  const Integer MoveSize = std::max(0, Source.Top - DragRect.Bottom + 4);
  if (Win->Visible()) {
    Win->SetBounds(TL.X, TL.Y, DragRect.Width(), DragRect.Height(), ScreenLine, MoveSize);
    return;
  }
  TColumnVx* Column = RawColumn(FMoveFromIndex);
  const TPoint S = ClientToScreen(TPoint(Source.Left, Source.Top));
  const TRect ScreenSource(S.X, S.Y, S.X + Source.Width(), S.Y + Source.Height());
  Win->StartShowAnimated(Column ? static_cast<TObject*>(Column->Title()) : nullptr, ScreenSource, TL,
                         DragRect.Width(), DragRect.Height(), ScreenLine, MoveSize);
}

void TCustomDBGridVx::HideMove() {
  if (RowPanelActive()) {
    TDBGridRowPanelVx::HideDragFeedback(this);
    return;
  }
  TCustomDBAxisGridVx::HideMove();
  TDBGridTitleDragWin* Win = GetTitleDragWin();
  if (!Win->Visible()) return;
  // The title cell at the target, the moved column's width wide.
  const Integer To = std::min(FMoveToIndex, ColCount() - 1);
  const TRect Source = ColumnOwnTitlePart(RawColumn(FMoveFromIndex), CellRect(FMoveFromIndex, 0));
  const TRect T = CellRect(std::max(To, 0), 0);
  const Integer W = Source.Width();
  Integer Left = FMoveToIndex > To ? T.Right : T.Left;
  if (UseRightToLeftAlignment()) Left = FMoveToIndex > To ? T.Left - W : T.Right - W;
  if (FMoveFromIndex < FMoveToIndex) Left -= W;
  const TPoint P = ClientToScreen(TPoint(Left, T.Top));
  const Integer Top = ClientToScreen(TPoint(Left, Source.Top)).Y;
  Win->HideAnimated(TRect(P.X, Top, P.X + W, Top + Source.Height()));
}

// ---------------------------------------------------------------------------
// Design time

void TCustomDBGridVx::CMDesignHitTest(TMessage& Message) {
  TCustomDBAxisGridVx::CMDesignHitTest(Message);
  const TPoint P = LParamToPoint(Message.LParam);
  if (Message.Result != 0) {
    // The axis grid's answer stands only for columns the designer may touch.
    TDBGridColumnsVx* Cols = Columns();
    const bool DefaultFields = Cols && Cols->State() == csDefault;
    if (!DataLink() || (DefaultFields && !DataLink()->Active())) Message.Result = 0;
  }
  if (Message.Result == 0 && ColumnSizingPart().FrozenSizing(P.X, P.Y)) Message.Result = 1;
  if (Message.Result == 0 && Columns() && Columns()->State() == csCustomized &&
      ColumnSizingPart().DesignTimeColMoving(P.X, P.Y))
    Message.Result = 1;
  if (Message.Result == 0) {
    if (TDesignControlerVx* D = DBGridVxDesigntControler();
        D && D->IsDesignHitTest(this, P.X, P.Y, KeysToShiftState(Message.WParam)))
      Message.Result = 1;
  }
  if (Message.Result == 0 && OutBoundaryData()->TopIndent() > 0 && P.Y >= 0 && P.Y < OutBoundaryData()->TopIndent())
    Message.Result = 1;
}

TObject* TCustomDBGridVx::DesignHitTestObject(Integer X, Integer Y) {
  if (!Columns() || Columns()->State() != csCustomized || !FOptions.Contains(dgTitles)) return nullptr;
  const TGridCoord Cell = MouseCoord(X, Y);
  if (Cell.Y != 0) return nullptr;
  if (RowPanelActive()) {
    if (Cell.X < FIndicatorOffset) return nullptr;
    const TRect C = RowPanelMasterCellRect(0);
    const Integer Off = static_cast<Integer>(HorzAxis()->RolStartVisPos());
    return GetColumnInRowPanelAtPos(TPoint(X + Off - C.Left, Y - C.Top), true);
  }
  return RawColumn(Cell.X);
}

}  // namespace vx
