// The vertical grid's mouse: row selection from the label column with
// auto-scroll beyond the rows, the label column border's double click, and
// the row drag that keeps field rows inside their categories.

#include <algorithm>

#include "platform/db/DataSet.h"
#include "platform/vcl/Menus.h"
#include "platform/win/Messages.h"
#include "vertgrid/DBVertGridsVx.h"

namespace vx {

namespace {

TDBVertGridCategoryTreeNodeVx* FlatNode(TCustomDBVertGridVx* G, Integer Index) {
  if (!G->RowCategoriesActive()) return nullptr;
  TDBVertGridCategoryTreeListVx* Tree = G->RowCategories()->CurrentCategoryTree();
  if (!Tree || Index < 0 || Index >= Tree->GetFlatItemsCount()) return nullptr;
  return Tree->GetFlatItem(Index);
}

TDBVertGridCategoryTreeNodeVx* LastChild(TDBVertGridCategoryTreeNodeVx* N) {
  return N && N->Count() > 0 ? N->Item(N->Count() - 1) : nullptr;
}

TDBVertGridCategoryTreeNodeVx* FirstChild(TDBVertGridCategoryTreeNodeVx* N) {
  return N && N->Count() > 0 ? N->Item(0) : nullptr;
}

}  // namespace

Integer TCustomDBVertGridVx::AutoScrollInterval(Integer Distance) { return std::max<Integer>(0, 200 - 5 * Distance); }

bool TCustomDBVertGridVx::InRowSelectionZone(Integer X, Integer Y) {
  if (!FAllowedSelections.Contains(vgstRowsVx) || FDataColOffset != 1) return false;
  const Integer W = ColWidths(0);
  const Integer M = W < 32 ? W / 2 : 16;
  if (!(W - M < X && X < W)) return false;
  if (RowCategoriesActive()) {
    const TGridCoord Cell = MouseCoord(X, Y);
    return FieldRowAtRow(Cell.Y) != nullptr;
  }
  return true;
}

TDBVertGridStateVx TCustomDBVertGridVx::CheckVertGridState(Integer X, Integer Y) {
  if (Sizing(X, Y)) return vdgsNormalVx;
  return InRowSelectionZone(X, Y) ? dgsRowSelecting : vdgsNormalVx;
}

void TCustomDBVertGridVx::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft && Shift.Contains(ssDouble) && Sizing(X, Y)) {
    if (DataLink()->Active()) DataLink()->UpdateRecord();
    TGridStateVx State = gsNormalVx;
    Integer Index = 0, Pos = 0, Ofs = 0;
    CalcSizingState(X, Y, State, Index, Pos, Ofs);
    if (Shift == TShiftState{ssLeft, ssDouble} && State == gsColSizingVx && Index == 0) {
      OptimizeColWidthAndPassToNext();
      return;
    }
    TCustomDBAxisGridVx::MouseDown(Button, Shift, X, Y);
    return;
  }
  if (Button == mbLeft && !Sizing(X, Y) && InRowSelectionZone(X, Y) && DataLink()->Active()) {
    const TGridCoord Cell = MouseCoord(X, Y);
    const Integer DataRow = RawToDataRow(Cell.Y);
    if (DataRow >= 0) {
      if (!Shift.Contains(ssCtrl)) Selection()->Clear();
      FVertGridState = dgsRowSelecting;
      FTracking = true;
      FTrackY = Y;
      TFieldRowVx* R = FieldRowAtRow(Cell.Y);
      TFieldRowSelectionListVx* L = Selection()->Rows();
      L->SetAnchorIndex(Cell.Y, !(R && L->IsFieldRowSeleced(R)));
      TimerScroll();
      return;
    }
  }
  const TGridCoord Cell = MouseCoord(X, Y);
  const bool InCells = Cell.X >= 0 && Cell.Y >= 0 && Cell.Y < RowCount();
  if (Button == mbLeft && InCells && DataLink()->Active() && !Sizing(X, Y)) MoveCurRow(Cell.Y, 0);
  TCustomDBAxisGridVx::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || !InCells || Cell.X != 0 || !DataLink()->Active()) return;
  // A press on a category row's sign expands or collapses it; with Ctrl
  // alone of Shift, Alt and Ctrl the whole tree.
  TDBVertGridCategoryTreeNodeVx* Node = CurrentCategoryRowNode();
  if (!Node || Row() != Cell.Y) return;
  const Integer D = DefaultRowHeight();
  const Integer L = Node->Level();
  const Integer PX = UseRightToLeftAlignment() ? ClientWidth() - X : X;
  if (!(D * (L - 1) < PX && PX < D * L)) return;
  const bool CtrlOnly = Shift.Contains(ssCtrl) && !Shift.Contains(ssShift) && !Shift.Contains(ssAlt);
  if (CtrlOnly) {
    if (Node->Expanded())
      Node->NodeOwner()->CollapseAll();
    else
      Node->NodeOwner()->ExpandAll();
  } else {
    Node->SetExpanded(!Node->Expanded());
  }
}

void TCustomDBVertGridVx::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  FTrackY = Y;
  TCustomDBAxisGridVx::MouseMove(Shift, X, Y);
  if (FTracking && !(FAutoScrollTimer && FAutoScrollTimer->Enabled())) TrackMouse(X, Y);
}

void TCustomDBVertGridVx::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (FVertGridState == dgsRowSelecting) {
    Selection()->Rows()->ApplyAnchorShipData();
    StopTracking();
    return;
  }
  // A sizing or moving gesture that ended clicks nothing.
  const TGridStateVx S = GridState();
  const bool GestureEnded = S == gsRowSizingVx || S == gsColSizingVx ||
                            ((S == gsRowMovingVx || S == gsColMovingVx) && MoveFromIndex() != MoveToIndex());
  if (FTracking) StopTracking();
  if (S == gsRowMovingVx) {
    BeginUpdate();
    try {
      TCustomDBAxisGridVx::MouseUp(Button, Shift, X, Y);
    } catch (...) {
      EndUpdate();
      throw;
    }
    EndUpdate();
  } else {
    TCustomDBAxisGridVx::MouseUp(Button, Shift, X, Y);
  }
  if (GestureEnded || Button != mbLeft) return;
  const TGridCoord Cell = MouseCoord(X, Y);
  TFieldRowVx* R = Cell.Y >= 0 && Cell.X >= 0 ? FieldRowAtRow(Cell.Y) : nullptr;
  if (!R) return;
  if (Cell.X == DataColOffset()) {
    CellClick(R);
    if (MouseCellIsLink()) R->CellDataLinkClicked();
  } else if (Cell.X < DataColOffset()) {
    LabelColClick(R);
  }
}

void TCustomDBVertGridVx::DefaultHandler(TMessage& Message) {
  TCustomDBAxisGridVx::DefaultHandler(Message);
  if (Message.Msg != WM_RBUTTONUP) return;
  const TPoint P(static_cast<short>(LOWORD(Message.LParam)), static_cast<short>(HIWORD(Message.LParam)));
  const TGridCoord Cell = MouseCoord(P.X, P.Y);
  if (Cell.X != DataColOffset() || Cell.Y < 0) return;
  // A category row shows no row menu.
  TFieldRowVx* R = FieldRowAtRow(Cell.Y);
  TPopupMenu* Menu = R ? R->PopupMenu() : nullptr;
  if (!Menu || !Menu->AutoPopup()) return;
  SetMouseCapture(false);
  Menu->SetPopupComponent(this);
  const TPoint S = ClientToScreen(P);
  Menu->Popup(S.X, S.Y);
}

TCursor TCustomDBVertGridVx::GetCursorAtPos(const TPoint& P) {
  if (ComponentState().Contains(csDesigning)) {
    TDataSet* DS = DataLink() ? DataLink()->DataSet() : nullptr;
    if (!DataLink() || !DataLink()->Active() || (Rows()->Count() == 0 && DS && DS->DefaultFields())) return crArrow;
    return TCustomDBAxisGridVx::GetCursorAtPos(P);
  }
  // The label border's sizing zone keeps its cursor, as it keeps the press.
  if (InRowSelectionZone(P.X, P.Y) && !Sizing(P.X, P.Y)) return UseRightToLeftReading() ? hcrLeftCurVx : hcrRightCurVx;
  const TGridCoord Cell = MouseCoord(P.X, P.Y);
  if (Cell == HotTrackCell() && MouseCellIsLink()) return crHandPoint;
  return TCustomDBAxisGridVx::GetCursorAtPos(P);
}

void TCustomDBVertGridVx::WMSetCursor(TMessage& Message) {
  if (RowCategoriesActive()) InvalidateRow(Row());
  TCustomDBAxisGridVx::WMSetCursor(Message);
}

void TCustomDBVertGridVx::StopTracking() {
  if (FAutoScrollTimer) FAutoScrollTimer->SetEnabled(false);
  FTracking = false;
  FVertGridState = vdgsNormalVx;
  Selection()->Rows()->CancelAnchorShipData();
}

void TCustomDBVertGridVx::TimerScroll() { TrackMouse(0, FTrackY); }

void TCustomDBVertGridVx::AutoScrollTimerTick(TObject*) {
  if (FTracking)
    TimerScroll();
  else
    FAutoScrollTimer->SetEnabled(false);
}

void TCustomDBVertGridVx::TrackMouse(Integer X, Integer Y) {
  const TGridCoord Cell = MouseCoord(std::max<Integer>(X, 0), Y);
  Integer RowUnder = Cell.Y;
  const Integer Bottom = VertAxis()->GridClientStop();
  Integer Dist = 100;
  const bool Above = Y < 0;
  const bool Below = Y >= Bottom;
  if (Above || Below) {
    Dist = Above ? -Y : Y - Bottom;
    RowUnder = Above ? TopRow() : GetLastFullVisibleRow();
    if (!FAutoScrollTimer) {
      FAutoScrollTimer = std::make_unique<TTimer>(nullptr);
      FAutoScrollTimer->SetEnabled(false);
      FAutoScrollTimer->SetOnTimer([this](TObject* Sender) { AutoScrollTimerTick(Sender); });
    }
    // An interval of 0 would stop the timer: the fastest scroll steps on
    // every tick.
    FAutoScrollTimer->SetInterval(static_cast<Cardinal>(std::max<Integer>(1, AutoScrollInterval(Dist))));
    FAutoScrollTimer->SetEnabled(true);
  } else if (FAutoScrollTimer) {
    FAutoScrollTimer->SetEnabled(false);
  }
  const bool Selecting = FVertGridState == dgsRowSelecting || FVertGridState == dgsRectSelecting;
  Integer Ship = Selection()->Rows()->ShipRowIndex();
  if (Above) {
    if (Selecting) {
      SafeScrollData(0, -Dist);
      Ship = TopRow();
    } else {
      MoveCurRow(Row() - 1, -1);
    }
  } else if (Below) {
    if (Selecting) {
      SafeScrollData(0, Dist);
      Ship = std::min<Integer>(GetLastFullVisibleRow(), RowCount() - 1);
    } else {
      MoveCurRow(Row() + 1, 1);
    }
  } else if (FVertGridState == dgsRowSelecting) {
    if (RowUnder >= 0) Ship = RowUnder;
  } else if (!Selecting && RowUnder >= 0) {
    MoveCurRow(std::clamp<Integer>(RowUnder, 0, RowCount() - 1), 0);
  }
  if (FVertGridState == dgsRowSelecting && Ship >= 0) Selection()->Rows()->SetShipIndex(Ship);
}

void TCustomDBVertGridVx::CalcSizingState(Integer X, Integer Y, TGridStateVx& State, Integer& Index,
                                          Integer& SizingPos, Integer& SizingOfs) {
  TCustomDBAxisGridVx::CalcSizingState(X, Y, State, Index, SizingPos, SizingOfs);
  if (UseRightToLeftAlignment()) X = ClientWidth() - X;
  const Integer B = HorzAxis()->FixedBoundary();
  if (FDataColOffset == 1 && B - VertLineWidth() - 4 < X && X < B + 4) {
    State = gsColSizingVx;
    Index = 0;
    SizingPos = B;
    SizingOfs = B - X - 1;
    return;
  }
  const Integer E = HorzAxis()->GridClientStop();
  if (FDataColParams->ColWidth() != 0 && E - 3 < X && X < E + 3) {
    State = gsColSizingVx;
    Index = FDataColOffset;
    SizingPos = E;
    SizingOfs = E - X - 1;
  }
}

void TCustomDBVertGridVx::DefaultCellMouseClick(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift,
                                                const TRect&, const TPoint&, const TPoint&) {
  if (Button != mbLeft) return;
  const bool Double = Shift.Contains(ssDouble);
  if (TDBVertGridCategoryTreeNodeVx* Node = CurrentCategoryRowNode()) {
    if (Double) Node->SetExpanded(!Node->Expanded());
    return;
  }
  TFieldRowVx* R = FieldRowAtRow(Cell.Y);
  if (!R || Cell.X < FDataColOffset || Double != R->DblClickNextVal()) return;
  const TAxisBarVxType T = R->GetBarType();
  if ((T == ctKeyImageList || T == ctCheckboxes) && R->CanModify(true))
    R->SetNextFieldValue(Shift.Contains(ssShift) ? -1 : 1);
}

// --- row drag ----------------------------------------------------------------

bool TCustomDBVertGridVx::CheckBeginRowDrag(Integer& Origin, Integer& Destination, const TPoint& MousePos) {
  if (!RowCategoriesActive()) return TCustomDBAxisGridVx::CheckBeginRowDrag(Origin, Destination, MousePos);
  TDBVertGridCategoryTreeNodeVx* N = FlatNode(this, Row());
  if (!N) return false;
  const Integer D = DefaultRowHeight();
  const Integer L = N->Level();
  const TGridCoord Cell = MouseCoord(MousePos.X, MousePos.Y);
  if (N->RowType() == vgctFieldRowVx) return Cell.X == 0 && MousePos.X >= D * (L - 1);
  if (N->CategoryProp() && Cell.Y >= 0) return MousePos.X >= D * L;
  return false;
}

bool TCustomDBVertGridVx::CheckRowDrag(Integer& Origin, Integer& Destination, const TPoint& MousePos) {
  if (!TCustomDBAxisGridVx::CheckRowDrag(Origin, Destination, MousePos)) return false;
  if (!RowCategoriesActive()) return true;
  return CalcDestinationRowDrag(Origin, Destination, MousePos);
}

bool TCustomDBVertGridVx::CalcDestinationRowDrag(Integer& Origin, Integer& Destination, const TPoint& MousePos) {
  Integer O = Origin;
  const bool Result = TCustomDBAxisGridVx::CheckRowDrag(O, Destination, MousePos);
  if (!Result || !RowCategoriesActive()) return Result;
  TDBVertGridCategoryTreeNodeVx* F = FlatNode(this, Origin);
  TDBVertGridCategoryTreeNodeVx* T = FlatNode(this, Destination);
  if (!F || !T) return Result;
  TDBVertGridCategoryTreeListVx* Tree = RowCategories()->CurrentCategoryTree();
  if (F->RowType() == vgctFieldRowVx) {
    if (T->NodeParent() != F->NodeParent()) {
      if (RowCategories()->RowMoveOptions().Contains(crmoFieldRowMoveToOtherCategoryVx) &&
          RowCategories()->CategoryGroupingType() == cgtFieldRowCategoryNameVx) {
        if (Destination == 0 && T->RowType() == vgctCategoryRowVx) Destination = 1;
      } else if (TDBVertGridCategoryTreeNodeVx* P = F->NodeParent()) {
        TDBVertGridCategoryTreeNodeVx* C = Origin < Destination ? LastChild(P) : FirstChild(P);
        if (C) Destination = Tree->FlatIndexOfNode(C);
      }
    }
  } else if (T->NodeParent() == F) {
    Destination = Origin;
  } else if (T->RowType() == vgctFieldRowVx) {
    TDBVertGridCategoryTreeNodeVx* P = T->NodeParent();
    if (P) {
      TDBVertGridCategoryTreeNodeVx* C = Origin < Destination ? LastChild(P) : P;
      if (C) Destination = Tree->FlatIndexOfNode(C);
    }
  } else if (Origin < Destination && T->Expanded()) {
    if (TDBVertGridCategoryTreeNodeVx* C = LastChild(T)) Destination = Tree->FlatIndexOfNode(C);
  }
  return Result;
}

bool TCustomDBVertGridVx::EndRowDrag(Integer& Origin, Integer& Destination, const TPoint& MousePos) {
  bool Result = TCustomDBAxisGridVx::EndRowDrag(Origin, Destination, MousePos);
  if (!RowCategoriesActive()) return Result;
  CalcDestinationRowDrag(Origin, Destination, MousePos);
  TDBVertGridCategoryTreeNodeVx* F = FlatNode(this, Origin);
  TDBVertGridCategoryTreeNodeVx* T = FlatNode(this, Destination);
  if (!F || !T) return Result;
  TDBVertGridCategoryTreeListVx* Tree = RowCategories()->CurrentCategoryTree();
  if (F->RowType() == vgctCategoryRowVx) {
    if (T->RowType() == vgctFieldRowVx) T = T->NodeParent();
    if (T && T->CategoryProp() && F->CategoryProp()) F->CategoryProp()->SetIndex(T->CategoryProp()->Index());
    return false;
  }
  if (F->NodeParent() == T->NodeParent()) return Result;
  TDBVertGridCategoryTreeNodeVx* FP = F->NodeParent();
  // The only row of a category stays where it is.
  if (!FP || FP->Count() <= 1) return false;
  TFieldRowVx* R = F->FieldRow();
  if (!R) return false;
  const bool Down = Origin < Destination;
  Integer NewIndex = R->Index();
  String NewCategory;
  auto CategoryOf = [](TDBVertGridCategoryTreeNodeVx* N) {
    TDBVertGridCategoryTreeNodeVx* C = N->RowType() == vgctCategoryRowVx ? N : N->NodeParent();
    return C ? C->CategoryName() : String();
  };
  if (T->RowType() == vgctFieldRowVx) {
    TFieldRowVx* Q = T->FieldRow();
    NewIndex = Q->Index();
    if (!Down && R->Index() < Q->Index()) --NewIndex;
    NewCategory = CategoryOf(T);
  } else if (Down) {
    if (T->Count() > 0) {
      TDBVertGridCategoryTreeNodeVx* N = T->Expanded() ? FlatNode(this, Tree->FlatIndexOfNode(T) + 1) : FirstChild(T);
      if (N && N->FieldRow()) {
        NewIndex = N->FieldRow()->Index();
        if (R->Index() < NewIndex) --NewIndex;
      }
      NewCategory = N ? CategoryOf(N) : T->CategoryName();
    } else {
      NewCategory = T->CategoryName();
    }
  } else {
    TDBVertGridCategoryTreeNodeVx* P = FlatNode(this, Tree->FlatIndexOfNode(T) - 1);
    if (P && P->RowType() == vgctFieldRowVx && P->FieldRow()) {
      NewIndex = P->FieldRow()->Index();
      if (NewIndex < R->Index()) ++NewIndex;
      NewCategory = CategoryOf(P);
    } else if (P && P->Count() > 0 && FirstChild(P)->FieldRow()) {
      NewIndex = FirstChild(P)->FieldRow()->Index();
      if (R->Index() < NewIndex) --NewIndex;
      NewCategory = P->CategoryName();
    } else if (P) {
      NewCategory = P->CategoryName();
    }
  }
  R->SetIndex(NewIndex);
  R->SetCategoryName(NewCategory);
  return false;
}

}  // namespace vx
