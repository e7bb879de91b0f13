// In-place cell editing: the data grid's editor, when it may show and change
// a cell, where it sits, copying from the previous record, the delete
// question and cancelling an edit.

#include "dbgrid/DBGridVx.h"
#include "dbgrid/DBGridVxGrouping.h"
#include "platform/db/DBConsts.h"
#include "platform/vcl/Menus.h"
#include "platform/win/Input.h"
#include "platform/win/MessageBox.h"

namespace vx {

VX_IMPLEMENT_CLASS(TDBGridInplaceEdit)

// --- the editor --------------------------------------------------------------

TDBGridInplaceEdit::TDBGridInplaceEdit(TComponent* AOwner) : TDBAxisGridInplaceEdit(AOwner) {}

TCustomDBGridVx* TDBGridInplaceEdit::GetGrid() const { return dynamic_cast<TCustomDBGridVx*>(TDBAxisGridInplaceEdit::GetGrid()); }

TColumnVx* TDBGridInplaceEdit::GetColumn() const { return dynamic_cast<TColumnVx*>(GetAxisBar()); }

void TDBGridInplaceEdit::KeyDown(Word& Key, TShiftState Shift) {
  TCustomDBGridVx* Grid = GetGrid();
  if (!Grid) {
    TDBAxisGridInplaceEdit::KeyDown(Key, Shift);
    return;
  }
  const TShortCut Pressed = ShortCut(Key, Shift);
  const bool ToGrid = (Key == VK_RETURN && Grid->OptionsVx().Contains(dghEnterAsTab) && !(MRUListControl() && MRUListControl()->Visible())) ||
                      Pressed == DBGridVxSetValueFromPrevRecordKey;
  if (ToGrid) {
    Grid->KeyDown(Key, Shift);
    Key = 0;
    return;
  }
  // after merge: the in-cell search, find dialog and search panel keys.
  TDBAxisGridInplaceEdit::KeyDown(Key, Shift);
}

// --- the grid's editing rules ------------------------------------------------------

TInplaceEdit* TCustomDBGridVx::CreateEditor() { return new TDBGridInplaceEdit(this); }

namespace {

bool OnGroupRow(TCustomDBGridVx* Grid) {
  TGroupDataTreeNodeVx* Node = Grid->CurGroupDataNode();
  return Grid->DataGrouping() && Grid->DataGrouping()->IsGroupingWorks() && Node &&
         Node->NodeType() != dntDataSetRecordVx;
}

}  // namespace

bool TCustomDBGridVx::CanEditShow() {
  if (!TCustomDBAxisGridVx::CanEditShow()) return false;
  // An editor over a cell of a rectangle the next keystroke clears would
  // edit a cell the user did not mean.
  if (FSelection && FSelection->SelectionType() != gstNon && FOptionsVx.Contains(dghClearSelection) &&
      FAllowedSelections.Contains(gstRectangle))
    return false;
  return !OnGroupRow(this);
}

bool TCustomDBGridVx::CanEditModify() {
  if (OnGroupRow(this)) return false;
  const Integer Index = SelectedIndex();
  if (Index >= 0 && Index < Columns()->Count() && Columns()->Columns(Index)->GetBarType() == ctCheckboxes) return false;
  if (InplaceSearching()) return false;
  return CanEditModifyText();
}

bool TCustomDBGridVx::CanEditModifyColumn(Integer Index) {
  return Index >= 0 && Index < Columns()->Count() && Columns()->Columns(Index)->CanModify(false) &&
         Options().Contains(dgEditing);
}

// The cell editor and the filter row's editor exclude each other.
bool TCustomDBGridVx::CanEditorMode() { return !(FilterEdit() && FilterEdit()->Visible()); }

bool TCustomDBGridVx::CanCharShowEditor(Char Ch) {
  TDBGridSearchPanelVx* Panel = SearchPanel();
  if (Panel && Panel->Enabled() && Panel->Location() == splCellInplaceVx && Panel->PreferSearchToEdit()) return false;
  return TCustomDBAxisGridVx::CanCharShowEditor(Ch);
}

TRect TCustomDBGridVx::CellEditRect(Integer ACol, Integer ARow) {
  TRect R = TCustomDBAxisGridVx::CellEditRect(ACol, ARow);
  const Integer DataCol = RawToDataColumn(ACol);
  if (DataCol >= 0 && DataCol < Columns()->Count() && ARow >= TopDataOffset()) {
    TColumnVx* Column = Columns()->Columns(DataCol);
    TRect Cell = CellRect(ACol, ARow);
    Integer LeftMargin = Column->GetCellEditorLeftMargin();
    Integer RightMargin = Column->GetCellEditorRightMargin();
    if (UseRightToLeftAlignment()) std::swap(LeftMargin, RightMargin);
    Cell.Left += LeftMargin;
    Cell.Right -= RightMargin;
    if (R.Left < Cell.Left) R.Left = Cell.Left;
    if (R.Right > Cell.Right) R.Right = Cell.Right;
    if (R.Left > R.Right) R.Left = R.Right;
    if (R.Right < R.Left) R.Right = R.Left;
  }
  return R;
}

void TCustomDBGridVx::EditingChanged() {
  TCustomDBAxisGridVx::EditingChanged();
  if (Options().Contains(dgIndicator)) InvalidateCell(0, Row());
}

void TCustomDBGridVx::CancelEditing() {
  if (TDataSet* DS = DataLink()->DataSet()) DS->Cancel();
}

bool TCustomDBGridVx::DeletePrompt() {
  if (!Options().Contains(dgConfirmDelete)) return true;
  const char* Question =
      FSelection && FSelection->Rows() && FSelection->Rows()->Count() > 1 ? SDeleteMultipleRecordsQuestion : SDeleteRecordQuestion;
  return MessageBox(Handle(), Question, "", MB_OKCANCEL | MB_ICONQUESTION) != IDCANCEL;
}

void TCustomDBGridVx::SetValueFromPrevRecord() {
  if (!DataLink()->Active()) return;
  const Integer Position = DataLink()->ActiveRecord();
  const Integer Index = SelectedIndex();
  if (Position <= 0 || Index < 0 || Index >= Columns()->Count()) return;
  TColumnVx* Column = Columns()->Columns(Index);
  if (!Column->CanModify(true)) return;
  Variant Value;
  String Text;
  {
    TDBGridInstantReadVx Read(this, Position - 1);
    if (!Read.Entered()) return;
    TField* Field = Column->Field();
    if (!Field) return;
    if (Field->FieldKind() == fkLookup)
      Value = DataLink()->DataSet()->FieldValues(Field->KeyFields());
    else
      Value = Field->Value();
    Text = Field->AsString();
  }
  Selection()->Clear();
  Column->UpdateDataValues(Text, Value, false);
  SetEditorMode(true);
  if (InplaceEditor()) InplaceEditor()->SelectAll();
}

}  // namespace vx
