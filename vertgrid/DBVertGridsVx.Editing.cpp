// The vertical grid's editing rules: what the in-place editor of the
// current field row may show, take and change.

#include <algorithm>

#include "platform/db/Fields.h"
#include "vertgrid/DBVertGridsVx.h"

namespace vx {

namespace {

TFieldRowVx* CurrentFieldRow(TCustomDBVertGridVx* Grid) {
  const Integer Index = Grid->GetSelectedIndex();
  return Index >= 0 && Index < Grid->Rows()->Count() ? Grid->Rows()->Items(Index) : nullptr;
}

}  // namespace

bool TCustomDBVertGridVx::CanEditAcceptKey(Char Key) {
  TFieldRowVx* R = CurrentFieldRow(this);
  return DataLink()->Active() && R && R->Field() && R->Field()->IsValidChar(Key);
}

bool TCustomDBVertGridVx::CanEditModify() {
  TFieldRowVx* R = CurrentFieldRow(this);
  if (!R || R->GetBarType() == ctCheckboxes) return false;
  return CanEditModifyText();
}

bool TCustomDBVertGridVx::CanEditShow() {
  if (LayoutLock() != 0 || !TCustomDBAxisGridVx::CanEditShow()) return false;
  if (Selection() && Selection()->SelectionType() != vgstNonVx && OptionsVx().Contains(dgvhClearSelectionVx))
    return false;
  return !SearchEditorMode();
}

Integer TCustomDBVertGridVx::GetEditLimit() {
  TFieldRowVx* R = CurrentFieldRow(this);
  TField* F = R ? R->Field() : nullptr;
  return F && (F->DataType() == ftString || F->DataType() == ftWideString) ? F->Size() : 0;
}

String TCustomDBVertGridVx::GetEditMask(Integer, Integer ARow) {
  TFieldRowVx* R = DataLink()->Active() ? FieldRowAtRow(ARow) : nullptr;
  return R && R->Field() ? R->Field()->EditMask() : String();
}

String TCustomDBVertGridVx::GetEditText(Integer, Integer ARow) {
  TFieldRowVx* R = DataLink()->Active() ? FieldRowAtRow(ARow) : nullptr;
  FEditText = R && R->Field() ? R->Field()->Text() : String();
  return FEditText;
}

TRect TCustomDBVertGridVx::CellEditRect(Integer ACol, Integer ARow) {
  TRect Rect = TCustomDBAxisGridVx::CellEditRect(ACol, ARow);
  if (ACol != DataColOffset()) return Rect;
  if (TFieldRowVx* R = FieldRowAtRow(ARow)) {
    Rect.Left = std::min(Rect.Left + R->GetCellEditorLeftMargin(), Rect.Right);
    Rect.Right = std::max(Rect.Right - R->GetCellEditorRightMargin(), Rect.Left);
  }
  return Rect;
}

}  // namespace vx
