// In-place cell editing: the data grid's editor, when it may show and change
// a cell, where it sits, copying from the previous record, the delete
// question and cancelling an edit.

#include "dbctrls/DBCtrlsVx.h"
#include "dbgrid/DBGridVx.h"
#include "dbgrid/DBGridVxGrouping.h"
#include "platform/db/DBConsts.h"
#include "platform/rtl/ScopeGuard.h"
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
  const TDBGridVxOptions O = Grid->OptionsVx();
  if (Pressed == DBGridVxInplaceSearchKey && O.Contains(dghIncSearch)) {
    if (Grid->InplaceSearching() && O.Contains(dghDialogFind) && DBGridVxFindDialogKey == DBGridVxInplaceSearchKey) {
      Grid->StopInplaceSearch();
      Grid->ExecuteFindDialog(SelText(), String(), Grid->IsFindDialogShowAsModal());
    } else {
      Grid->StartInplaceSearch(String(), -1, ltdAllVx);
    }
    Key = 0;
    return;
  }
  if (Pressed == DBGridVxFindDialogKey && O.Contains(dghDialogFind)) {
    Grid->ExecuteFindDialog(SelText(), String(), Grid->IsFindDialogShowAsModal());
    Key = 0;
    return;
  }
  if (Grid->Search() && Grid->SearchPanel()->Enabled() && Pressed == Grid->SearchPanel()->ShortCut()) {
    Grid->SearchPanel()->SetActive(true);
    Key = 0;
    return;
  }
  TDBAxisGridInplaceEdit::KeyDown(Key, Shift);
}

void TDBGridInplaceEdit::PaintRequiredState(TCanvas* ACanvas) {
  TCustomDBGridVx* Grid = GetGrid();
  TColumnVx* Column = GetColumn();
  if (!Grid || !Column) return;
  bool Draw = false;
  if (Column->HighlightRequired() && Grid->DataLink()->Active()) {
    TDataSet* DS = Grid->DataLink()->DataSet();
    TField* F = Column->Field();
    Draw = DS && (DS->State() == dsEdit || DS->State() == dsInsert) && F && F->Required() && F->IsNull();
  }
  if (Column->OnCheckDrawRequiredState()) Column->OnCheckDrawRequiredState()(Column, Text(), Draw);
  if (!Draw) return;
  PaintRequiredStateMarkVx(ACanvas, CalcEditRect(), ClientRect().Height());
}

void TDBGridInplaceEdit::WMKillFocus(TMessage& Message) {
  TDBAxisGridInplaceEdit::WMKillFocus(Message);
  TCustomDBGridVx* Grid = GetGrid();
  const HWND To = reinterpret_cast<HWND>(Message.WParam);
  if (Grid && Grid->InTitleFilterListboxVisible() && !(Grid->HandleAllocated() && To == Grid->Handle()))
    Grid->InTitleFilterListboxCloseUp(false);
}

void TDBGridInplaceEdit::Paint() {
  TDBAxisGridInplaceEdit::Paint();
  PaintRequiredState(Canvas());
}

// --- the grid's editing rules ------------------------------------------------------

TInplaceEdit* TCustomDBGridVx::CreateEditor() { return new TDBGridInplaceEdit(this); }

namespace {

bool OnGroupRow(TCustomDBGridVx* Grid) {
  TGroupDataTreeNodeVx* Node = Grid->CurGroupDataNode();
  return Grid->DataGrouping() && Grid->DataGrouping()->IsGroupingWorks() && Node &&
         Node->NodeType() != dntDataSetRecordVx;
}

// The visible column at data column Index, nil out of range.
TColumnVx* EditColumn(const TCustomDBGridVx* Grid, Integer Index) {
  TColumnsVxList* Cols = Grid->VisibleColumns();
  return Index >= 0 && Index < Cols->Count() ? Cols->Columns(Index) : nullptr;
}

// The strip the row detail sign takes before the first column.
Integer DetailSignInset(const TCustomDBGridVx* Grid) {
  return static_cast<Integer>(Round(Grid->ScaleFactor() * 18));
}

// Where the editor goes in the row panel: the column's box in the row's
// panel, inset by the editor margins, beside the detail sign.
TRect RowPanelEditRect(TCustomDBGridVx* Grid) {
  const Integer PanelCol = Grid->InRowPanelCol();
  TColumnVx* Column = EditColumn(Grid, PanelCol);
  const TRect Cell = Grid->CellRect(Grid->FixedColCount(), Grid->Row());
  if (!Column) return Cell;
  const TColumnVxInRowPanelPlacement& P = Column->RowPlacement();
  const bool RightToLeft = Grid->UseRightToLeftAlignment();
  TRect R;
  R.Top = Cell.Top + P.Top;
  R.Bottom = R.Top + P.Height;
  if (RightToLeft) {
    // Mirrored: measured from the right edge, offset by the scroll position.
    R.Right = Grid->ClientWidth() - P.Left + static_cast<Integer>(Grid->HorzAxis()->RolStartVisPos());
    R.Left = R.Right - P.Width;
  } else {
    R.Left = Cell.Left + P.Left;
    R.Right = R.Left + P.Width;
  }
  Integer LeftMargin = Column->GetCellEditorLeftMargin();
  Integer RightMargin = Column->GetCellEditorRightMargin();
  if (RightToLeft) std::swap(LeftMargin, RightMargin);
  R.Left += LeftMargin;
  R.Right -= RightMargin;
  if (PanelCol == 0 && Grid->RowDetailPanel() && Grid->RowDetailPanel()->Active()) {
    const Integer Sign = DetailSignInset(Grid);
    if (R.Width() - Sign > 0) {
      if (RightToLeft)
        R.Right -= Sign;
      else
        R.Left += Sign;
    }
  }
  if (R.Left > R.Right) R.Left = R.Right;
  // A row scrolled under the titles keeps its editor below them.
  const Integer Fixed = Grid->VertAxis()->FixedBoundary();
  if (Grid->Row() >= Grid->TopDataOffset() && R.Top < Fixed) R.Top = Fixed;
  return R;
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
  if (TColumnVx* Column = EditColumn(this, SelectedIndex()); Column && Column->GetBarType() == ctCheckboxes) return false;
  if (InplaceSearching()) return false;
  return CanEditModifyText();
}

bool TCustomDBGridVx::CanEditModifyColumn(Integer Index) {
  TColumnVx* Column = EditColumn(this, Index);
  return Column && Column->CanModify(false) && Options().Contains(dgEditing);
}

// The cell editor and the filter row's editor exclude each other.
bool TCustomDBGridVx::CanEditorMode() { return !FilterEditMode(); }

bool TCustomDBGridVx::CanCharShowEditor(Char Ch) {
  TDBGridSearchPanelVx* Panel = Search() ? Search()->Settings() : nullptr;
  if (Panel && Panel->Enabled() && Panel->Location() == splCellInplaceVx && Panel->PreferSearchToEdit()) return false;
  return TCustomDBAxisGridVx::CanCharShowEditor(Ch);
}

TRect TCustomDBGridVx::CellEditRect(Integer ACol, Integer ARow) {
  TRect R = TCustomDBAxisGridVx::CellEditRect(ACol, ARow);
  const bool RightToLeft = UseRightToLeftAlignment();
  Integer AreaCol = 0, AreaRow = 0;
  const TCellAreaTypeVx Area = GetCellAreaType(ACol, ARow, AreaCol, AreaRow);
  TColumnVx* Column = EditColumn(this, RawToDataColumn(ACol));
  if (Column && Area.HorzType == hctDataVx && Area.VertType == vctDataVx) {
    TRect Cell = CellRect(ACol, ARow);
    Integer LeftMargin = Column->GetCellEditorLeftMargin();
    Integer RightMargin = Column->GetCellEditorRightMargin();
    if (RightToLeft) std::swap(LeftMargin, RightMargin);
    Cell.Left += LeftMargin;
    Cell.Right -= RightMargin;
    if (R.Left < Cell.Left) R.Left = Cell.Left;
    if (R.Right > Cell.Right) R.Right = Cell.Right;
    if (R.Left > R.Right) R.Left = R.Right;
    if (R.Right < R.Left) R.Right = R.Left;
  }
  const bool FirstColumn = ACol == DataToRawColumn(0);
  // The group rows draw their own line under the first column's cells.
  if (DataGrouping() && DataGrouping()->IsGroupingWorksWithLevel() && InstantReadRecordCount() > 0 && FirstColumn &&
      ARow >= TopDataOffset() && FOptions.Contains(dgRowLines))
    R.Bottom -= GridLineWidth();
  // Room left for what is drawn beside the text: only when some text room stays.
  const auto Inset = [&R, RightToLeft](Integer Width) {
    if (Width <= 0 || R.Width() - Width <= 0) return;
    if (RightToLeft)
      R.Right -= Width;
    else
      R.Left += Width;
  };
  if (FirstColumn && ARow == Row() && RowModelViewMode() && MemTable() && MemTable()->MemTableIsTreeList())
    Inset(GetCellTreeElmentsAreaWidth());
  TRowDetailPanelVx* Detail = RowDetailPanel();
  if (FirstColumn && Detail && Detail->Active()) Inset(DetailSignInset(this));
  if (Detail && Detail->Visible() && ARow == Row()) {
    const Integer Height = CalcRowDataRowHeight(ARow - TopDataOffset());
    if (R.Top + Height < R.Bottom) R.Bottom = R.Top + Height;
  }
  return R;
}

void TCustomDBGridVx::EditingChanged() {
  TCustomDBAxisGridVx::EditingChanged();
  if (Options().Contains(dgIndicator)) InvalidateCell(0, Row());
}

void TCustomDBGridVx::CancelEditing() {
  TDataSet* DS = DataLink()->DataSet();
  if (!DS) return;
  TGroupDataTreeNodeVx* Node = CurGroupDataNode();
  TGroupDataTreeNodeVx* Group = Node ? Node->Parent() : nullptr;
  const bool LastOfGroup = Group && Group->Count() > 0 && Group->DataItem(Group->Count() - 1) == Node;
  if (DataGrouping() && DataGrouping()->IsGroupingWorks() && DS->State() == dsInsert && LastOfGroup && !DS->Eof()) {
    // Moving away ends the insertion; the group tree then follows the
    // record the table is on, also when the move fails.
    const bool Own = !FInternalUpdatingDatasetPos;
    FInternalUpdatingDatasetPos = true;
    TScopeGuard Follow([&] {
      if (!Own) return;
      FInternalUpdatingDatasetPos = false;
      if (MemTable()) DataGroupsGotoRecordViewNo(MemTable()->GetInstantReadCurRowNum(), false);
    });
    DS->Prior();
    return;
  }
  DS->Cancel();
}

bool TCustomDBGridVx::DeletePrompt() {
  if (!Options().Contains(dgConfirmDelete)) return true;
  const char* Question =
      FSelection && FSelection->Rows() && FSelection->Rows()->Count() > 1 ? SDeleteMultipleRecordsQuestion : SDeleteRecordQuestion;
  return MessageBox(Handle(), Question, "", MB_OKCANCEL | MB_ICONQUESTION) != IDCANCEL;
}

void TCustomDBGridVx::SetValueFromPrevRecord() {
  if (!DataLink()->Active()) return;
  // The current record's place in the grid's window of records: its view
  // row over an in-memory table (its group node's one when grouped).
  TGroupDataTreeNodeVx* Node = CurGroupDataNode();
  const bool Grouped = RowModelViewMode() && GroupingWorks() && GroupVisibleCount() > 0 && Node;
  Integer Position = DataLink()->ActiveRecord();
  if (Grouped)
    Position = Node->DataSetRecordViewNo();
  else if (RowModelViewMode())
    Position = MemTable()->GetInstantReadCurRowNum();
  TColumnVx* Column = EditColumn(this, SelectedIndex());
  if (Position <= 0 || !Column || !Column->CanModify(true)) return;
  TField* Field = Column->Field();
  if (!Field) return;
  Variant Value;
  String Text;
  const auto Read = [&] {
    if (Field->FieldKind() == fkLookup)
      Value = DataLink()->DataSet()->FieldValues(Field->KeyFields());
    else
      Value = Field->Value();
    Text = Field->AsString();
  };
  if (Grouped) {
    // The previous view row, read through the table itself: the grid's
    // instant read counts group rows.
    MemTable()->InstantReadEnter(Position - 1);
    TScopeGuard OnExit([&] { MemTable()->InstantReadLeave(); });
    Read();
  } else {
    TDBGridInstantReadVx Instant(this, Position - 1);
    if (!Instant.Entered()) return;
    Read();
  }
  Selection()->Clear();
  Column->UpdateDataValues(Text, Value, false);
  SetEditorMode(true);
  if (InplaceEditor()) InplaceEditor()->SelectAll();
}

// --- showing, placing and filling the editor ---------------------------------------

void TCustomDBGridVx::ShowEditor() {
  // Leaving the filter row shows the cell editor again itself.
  if (FilterEditMode()) StopEditFilter();
  // In the row panel the selected column's cell scrolls into view.
  if (RowPanelActive()) ClampInViewRowPanelCell(InRowPanelCol());
  TCustomDBAxisGridVx::ShowEditor();
}

void TCustomDBGridVx::HideEditor() {
  TCustomDBAxisGridVx::HideEditor();
  if (!RowPanelActive()) return;
  InvalidateCell(Col(), Row());
  FGridRowPanel->SetEditorCol(-1);
  FInplaceRow = -1;
}

void TCustomDBGridVx::UpdateEditorMode() {
  if (!FOptions.Contains(dgAlwaysShowEditor) || FilterEditMode() || ComponentState().Contains(csDestroying) ||
      GetSearchPanelInplaceMode())
    HideEditor();
  else
    ShowEditor();
}

void TCustomDBGridVx::UpdateEdit() {
  if (FLockEditorCount > 0) return;
  if (!RowPanelActive()) {
    TCustomDBAxisGridVx::UpdateEdit();
    return;
  }
  // Unlike the engine the row panel would leave a refused editor where it
  // was, over a cell it no longer belongs to: hide it as the engine does.
  if (!CanEditShow()) {
    if (InplaceEditor() && InplaceEditor()->Visible()) HideEdit();
    FGridRowPanel->SetEditorCol(-1);
    FInplaceRow = -1;
    return;
  }
  // Loads the editor for the row panel's current cell and selects its text.
  const auto Load = [this] {
    FGridRowPanel->SetEditorCol(InRowPanelCol());
    FInplaceRow = Row();
    InplaceEditor()->UpdateContents();
    InplaceEditor()->SelectAll();
  };
  if (EnsureInplaceEditCreated()) {
    Load();
  } else if (InRowPanelCol() != InplaceColInRowPanel() || Row() != FInplaceRow) {
    HideEdit();
    Load();
  }
  if (CanEditShow()) InplaceEditor()->Move(RowPanelEditRect(this));
}

void TCustomDBGridVx::UpdateText(bool FromEditChange) {
  if (RowPanelActive()) {
    if (InRowPanelCol() != -1 && FInplaceRow != -1 && InplaceEditor())
      SetEditText(InRowPanelCol(), FInplaceRow, InplaceEditor()->Text());
    return;
  }
  TCustomDBAxisGridVx::UpdateText(FromEditChange);
}

String TCustomDBGridVx::GetEditMask(Integer ACol, Integer) {
  TColumnVx* Column = EditColumn(this, RawToDataColumn(ACol));
  return Column ? Column->GetEditMask() : String();
}

String TCustomDBGridVx::GetEditText(Integer ACol, Integer) {
  if (!DataLink()->Active()) return String();
  TColumnVx* Column = EditColumn(this, RawToDataColumn(ACol));
  return Column ? Column->GetEditText() : String();
}

TField* TCustomDBGridVx::GetColField(Integer Index) {
  if (!DataLink()->Active()) return nullptr;
  TColumnVx* Column = EditColumn(this, Index);
  return Column ? Column->Field() : nullptr;
}

String TCustomDBGridVx::GetFieldValue(Integer ACol) {
  TField* Field = GetColField(ACol);
  return Field ? Field->DisplayText() : String();
}

Integer TCustomDBGridVx::GetSelectedIndex() { return RowPanelActive() ? InRowPanelCol() : RawToDataColumn(Col()); }

void TCustomDBGridVx::SetSelectedIndex(Integer Value) { MoveCol(Value, 0, false); }

}  // namespace vx
