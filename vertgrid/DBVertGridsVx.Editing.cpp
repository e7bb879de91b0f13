// The vertical grid's editing rules: what the in-place editor of the
// current field row may show, take and change.

#include <algorithm>

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "toolctrls/ToolCtrlsVx.h"
#include "vertgrid/DBVertGridsVx.h"

namespace vx {

namespace {

// Yields null when the selected index is -1 or past the last row, as in a grid without rows, so
// callers test the result before use.
TFieldRowVx* CurrentFieldRow(TCustomDBVertGridVx* Grid) {
  const Integer Index = Grid->GetSelectedIndex();
  return Index >= 0 && Index < Grid->Rows()->Count() ? Grid->Rows()->Items(Index) : nullptr;
}

}  // namespace

bool TCustomDBVertGridVx::CanEditAcceptKey(Char Key) {
  TFieldRowVx* R = CurrentFieldRow(this);
  return DataLink()->Active() && R && R->Field() && R->Field()->IsValidChar(Key);
}

// Checkbox rows are refused here, before CanEditModifyText is asked, so their value is not changed
// through the text editor.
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

// Only the two string types give a limit, the field's Size; a missing row, a missing field or
// another type gives 0.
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
  // The text is also kept in FEditText, which becomes empty when the link is inactive or the row
  // has no field, so no text of an earlier row stays behind.
  FEditText = R && R->Field() ? R->Field()->Text() : String();
  return FEditText;
}

TRect TCustomDBVertGridVx::CellEditRect(Integer ACol, Integer ARow) {
  TRect Rect = TCustomDBAxisGridVx::CellEditRect(ACol, ARow);
  if (ACol != DataColOffset()) return Rect;
  if (TFieldRowVx* R = FieldRowAtRow(ARow)) {
    // Both edges are clamped so that wide margins leave an empty rectangle, not an inverted one.
    // With Left 100, Right 120 and margins 30 and 5, Left becomes min(130, 120) = 120 and Right
    // becomes max(115, 120) = 120.
    Rect.Left = std::min(Rect.Left + R->GetCellEditorLeftMargin(), Rect.Right);
    Rect.Right = std::max(Rect.Right - R->GetCellEditorRightMargin(), Rect.Left);
  }
  return Rect;
}

// --- the editor's style -------------------------------------------------

namespace {

// The lookup's key fields in the data set exist and may all change.
bool LookupKeysCanModify(TField* Lookup) {
  TDataSet* DS = Lookup->DataSet();
  if (!DS) return false;
  TFieldsArrVx Keys;
  DS->GetFieldList(Keys, Lookup->KeyFields());
  // A lookup that names no key fields counts as not changeable.
  return !Keys.empty() && FieldsCanModify(Keys);
}

}  // namespace

TEditStyle TCustomDBVertGridVx::GetEditStyle(Integer, Integer) {
  TFieldRowVx* R = CurrentFieldRow(this);
  if (!R) return esSimple;
  const TCellButtonStyleVx Button = R->ButtonStyle();
  // An explicit button style settles the answer before the field is looked at: even a lookup field
  // gets esSimple unless the style is cbsAuto or cbsEllipsis.
  if (Button != cbsAuto) return Button == cbsEllipsis ? esEllipsis : esSimple;
  TField* F = R->Field();
  if (!F) return esSimple;
  if (F->Lookup()) {
    // The row's ReadOnly counts here only if it was assigned on the row itself. The lookup branch
    // always returns, so a pick list on a lookup row is not consulted.
    const bool RowReadOnly = R->AssignedValues().Contains(cvReadOnly) && R->ReadOnly();
    return LookupKeysCanModify(F) && !RowReadOnly && !F->ReadOnly() && DataLink()->Active() &&
                   !DataLink()->ReadOnly()
               ? esPickList
               : esSimple;
  }
  if (R->PickList()->Count() > 0 && !R->ReadOnly()) return esPickList;
  if (F->DataType() == ftReference || F->DataType() == ftDataSet) return esEllipsis;
  return esSimple;
}

// GetEditStyle judges the selected row and ignores the cell passed in, while Own and the lookup
// test use Bar; the two answers belong together when Bar is the selected row.
DBAxisGridsVx::TEditStyle TCustomDBVertGridVx::GetInplaceEditStyle(TAxisBarVx* Bar, Integer ACol, Integer ARow) {
  namespace ax = DBAxisGridsVx;
  const ax::TEditStyle Own = TCustomDBAxisGridVx::GetInplaceEditStyle(Bar, ACol, ARow);
  switch (GetEditStyle(ACol, ARow)) {
    case esEllipsis:
      return ax::esEllipsis;
    case esPickList: {
      TField* F = Bar ? Bar->Field() : nullptr;
      if (F && F->Lookup()) return Own == ax::esAltLookupDataList ? Own : ax::esLookupDataList;
      // An alternative list style survives, any other becomes the plain one: Own of esAltPickList
      // stays, Own of esSimple turns into esPickList.
      return Own == ax::esAltPickList ? Own : ax::esPickList;
    }
    case esSimple:
      break;
  }
  // A simple answer refuses lists of values and the ellipsis; the row keeps
  // the styles the rule does not speak of.
  const bool Refused = Own == ax::esEllipsis || Own == ax::esPickList || Own == ax::esAltPickList ||
                       Own == ax::esLookupDataList || Own == ax::esAltLookupDataList;
  return Refused ? ax::esSimple : Own;
}

}  // namespace vx
