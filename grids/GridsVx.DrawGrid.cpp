// The draw grid: the base grid driven through events.

#include "grids/GridsVx.h"
#include "platform/rtl/ScopeGuard.h"

namespace vx {

// Hands the grid's painting, selection and editing to event handlers, each tested before it is
// called. Without a handler, painting falls back to the base class, a selection is allowed, the
// edit queries answer an empty string and an edited text is dropped. The scroll bar's class
// follows from its direction.
TGridScrollBarVx* TCustomDrawGridVx::CreateScrollBar(TScrollBarKind Kind) {
  if (Kind == sbHorizontal) return new TDrawGridHorzScrollBarVx(this, Kind);
  return new TDrawGridScrollBarVx(this, Kind);
}

void TCustomDrawGridVx::DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) {
  if (!FOnDrawCell) {
    TCustomGridVx::DrawCell(ACol, ARow, ARect, AState);
    return;
  }
  // The handler always draws in unmirrored device coordinates.
  TRect R = ARect;
  // The reflection is suspended only for a right-to-left grid. Mirrored records whether that
  // happened, so the guard resumes it only then, also when the handler throws.
  const bool Mirrored = UseRightToLeftAlignment() && CheckStartTmpCancelCanvasRTLReflecting(R);
  TScopeGuard Stop([&] {
    if (Mirrored) StopTmpCancelCanvasRTLReflecting();
  });
  FOnDrawCell(this, ACol, ARow, R, AState);
}

bool TCustomDrawGridVx::SelectCell(Integer ACol, Integer ARow) {
  bool CanSelect = true;
  if (FOnSelectCell) FOnSelectCell(this, ACol, ARow, CanSelect);
  return CanSelect;
}

String TCustomDrawGridVx::GetEditText(Integer ACol, Integer ARow) {
  String V;
  if (FOnGetEditText) FOnGetEditText(this, ACol, ARow, V);
  return V;
}

String TCustomDrawGridVx::GetEditMask(Integer ACol, Integer ARow) {
  String V;
  if (FOnGetEditMask) FOnGetEditMask(this, ACol, ARow, V);
  return V;
}

void TCustomDrawGridVx::SetEditText(Integer ACol, Integer ARow, const String& Value) {
  if (FOnSetEditText) FOnSetEditText(this, ACol, ARow, Value);
}

void TCustomDrawGridVx::ColumnMoved(Integer FromIndex, Integer ToIndex) {
  TCustomGridVx::ColumnMoved(FromIndex, ToIndex);
  if (FOnColumnMoved) FOnColumnMoved(this, FromIndex, ToIndex);
}

void TCustomDrawGridVx::RowMoved(Integer FromIndex, Integer ToIndex) {
  if (FOnRowMoved) FOnRowMoved(this, FromIndex, ToIndex);
}

void TCustomDrawGridVx::TopLeftChanged() {
  TCustomGridVx::TopLeftChanged();
  if (FOnTopLeftChanged) FOnTopLeftChanged(this);
}

void TCustomDrawGridVx::MouseToCell(Integer X, Integer Y, Integer& ACol, Integer& ARow) {
  // One lookup gives both indexes, in the grid's own cell coordinates.
  const TGridCoord C = MouseCoord(X, Y);
  ACol = C.X;
  ARow = C.Y;
}

}  // namespace vx
