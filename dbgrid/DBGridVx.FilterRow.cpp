// The grid's side of its filter row: the filter-row members an application
// calls or overrides on the grid, forwarding to the filter row, which the
// grid makes on first need, and the host through which the filter row
// reaches the grid's layout and overridable steps.

#include <algorithm>

#include "dbgrid/DBGridVx.h"
#include "dbgrid/DBGridVxSimpleFilterDlg.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/Input.h"

namespace vx {

// Nested in the grid so that it can reach the grid's private members. It keeps no state but the
// pointer back: the editor and the filter column live in the grid, and both sides read and write
// the same two fields.
class TCustomDBGridVx::TFilterRowHost final : public IDBGridFilterRowHostVx {
 public:
  explicit TFilterRowHost(TCustomDBGridVx* Grid) : G(Grid) {}

  TInplaceFilterEditVx* FilterEditor() const override { return G->FFilterEdit; }
  void SetFilterEditor(TInplaceFilterEditVx* Editor) override { G->FFilterEdit = Editor; }
  Integer FilterColumn() const override { return G->FFilterCol; }
  void SetFilterColumn(Integer DataCol) override { G->FFilterCol = DataCol; }

  TInplaceFilterEditVx* CreateFilterEditor() override { return G->CreateFilterEditor(); }
  void UpdateFilterEditProps(Integer DataCol) override { G->UpdateFilterEditProps(DataCol); }
  // The editor's events go to the grid's own methods rather than straight back to the filter row,
  // so an override there sees them first; the grid's bodies then hand them on to the filter row.
  void FilterEditorKeyPress(TObject* Sender, Char& Key) override { G->OnFilterKeyPress(Sender, Key); }
  void FilterEditorExit(TObject*) override {}
  void FilterEditorGetItemsList(TObject* Sender) override { G->OnFilterGetItemsList(Sender); }
  void FilterEditorClosingUp(TObject* Sender, bool& Accept) override { G->OnFilterClosingUp(Sender, Accept); }
  void FilterEditorCloseUp(TObject* Sender, bool Accept) override { G->OnFilterCloseUp(Sender, Accept); }
  void DefaultApplyFilter() override { G->DefaultApplyFilter(); }

  // The filter row is the last row above the data: with a top data offset of 2 it is row 1.
  Integer FilterRowIndex() override { return G->TopDataOffset() - 1; }
  void ShowFilterColumn(Integer DataCol) override;
  TRect FilterCellEditRect(Integer DataCol) override;
  TRect ColumnTitleRect(TColumnVx* Column) override;
  void InvalidateGridRow(Integer Row) override { G->InvalidateRow(Row); }
  void InvalidateGridCell(Integer DataCol, Integer Row) override {
    // Data columns count from 0 after the indicator, raw columns include it: with an offset of 1,
    // data column 3 is raw column 4.
    G->InvalidateCell(DataCol + G->FIndicatorOffset, Row);
  }
  Int64 HorzScrollPos() override { return G->RolStartVisPosX(); }
  void SetHorzScrollPos(Int64 Pos) override { G->SetLeftPos(Pos); }
  void HideCellEditor() override { G->HideEditor(); }
  // Without dgAlwaysShowEditor, or when the grid refuses editor mode, a cell editor hidden by
  // HideCellEditor stays hidden.
  void RestoreCellEditor() override {
    if (G->FOptions.Contains(dgAlwaysShowEditor) && G->CanEditorMode()) G->ShowEditor();
  }

 private:
  TCustomDBGridVx* G;
};

void TCustomDBGridVx::TFilterRowHost::ShowFilterColumn(Integer DataCol) {
  G->BeginUpdate();
  G->LockPaint();
  // Runs on every way out, an exception included, and releases in the reverse order of the two
  // calls above.
  TScopeGuard Cleanup([&] { G->UnlockPaint(); G->EndUpdate(); });
  TColumnVx* Column = G->VisibleColumns()->Columns(DataCol);
  if (Column->STFilter()->Visible()) {
    const Integer RawCol = DataCol + G->FIndicatorOffset;
    if (G->FOptions.Contains(dgRowSelect)) {
      // Under row select only the view scrolls. With left column 3, five visible columns and raw
      // column 9, 9 >= 8 holds and the left column becomes 9 - 5 + 1 = 5, which makes 9 the last
      // one shown. The max keeps the left column from landing among the fixed ones.
      if (RawCol < G->LeftCol() && RawCol >= G->FixedColCount())
        G->SetLeftCol(RawCol);
      else if (RawCol >= G->LeftCol() + G->GetVisibleColCount())
        G->SetLeftCol(std::max(G->FixedColCount(), RawCol - G->GetVisibleColCount() + 1));
    } else {
      // The current column moves to DataCol, but the filter column must come out as it went in,
      // whatever the move does to it.
      const Integer Keep = G->FFilterCol;
      G->MoveCol(DataCol, 0, false);
      G->FFilterCol = Keep;
    }
  }
}

TRect TCustomDBGridVx::TFilterRowHost::FilterCellEditRect(Integer DataCol) {
  const Integer FilterRow = FilterRowIndex();
  TRect R;
  if (G->RowPanelActive()) {
    // The column's own box of the panel, in the filter row.
    R = G->RowPanelCellClientRect(G->VisibleColumns()->Columns(DataCol), G->CellRect(G->FIndicatorOffset, FilterRow),
                                  true);
  } else {
    R = G->CellEditRect(DataCol + G->FIndicatorOffset, FilterRow);
  }
  // The first data column's editor also covers the group indent and the detail sign. With a left
  // edge of 50, an indent of 18 and a sign 14 wide, the edge goes to 18, and to 19 after the pixel
  // added below.
  if (DataCol == 0 && !G->RowPanelActive()) {
    if (G->DataGrouping() && G->DataGrouping()->IsGroupingWorks()) R.Left -= G->FExtraFirstColumnWidth;
    if (G->RowDetailPanel() && G->RowDetailPanel()->Active()) R.Left -= G->DetailPanelSignWidth();
  }
  R.Left += 1;
  return R;
}

TRect TCustomDBGridVx::TFilterRowHost::ColumnTitleRect(TColumnVx* Column) {
  // In the row panel the form opens under the column's own title cell.
  if (G->RowPanelActive()) return G->RowPanelCellClientRect(Column, G->CellRect(G->FIndicatorOffset, 0), true);
  // The index counts visible columns only, as the raw columns do; row 0 is the title.
  return G->CellRect(G->VisibleColumns()->IndexOf(Column) + G->FIndicatorOffset, 0);
}

// Makes the filter row on the first call, so the result is always valid. Methods that only ask
// about state test FFilterRow instead, so that a question doesn't create one.
TDBGridFilterRowVx& TCustomDBGridVx::FilterRowPart() {
  if (!FFilterRow) FFilterRow = std::make_unique<TDBGridFilterRowVx>(this, std::make_unique<TFilterRowHost>(this));
  return *FFilterRow;
}

// ---------------------------------------------------------------------------
// Settings and companions

void TCustomDBGridVx::CreateColumnFilterCompanions() {
  FSTFilter = std::make_unique<TSTDBGridVxFilter>(this);
  InstallDBGridVxSimpleFilterDialog();
}

// Walks all columns, not just the visible ones, so a hidden column's filter is cleared too. It
// makes no call to ApplyFilter itself.
void TCustomDBGridVx::ClearFilter() {
  TDBGridColumnsVx* Cols = Columns();
  for (Integer I = 0; I < Cols->Count(); ++I) Cols->Columns(I)->STFilter()->Clear();
}

void TCustomDBGridVx::InvalidateTitle() {
  if (!HandleAllocated()) return;
  const Integer Rows = TopDataOffset();
  // The grid rectangle includes its last row and column, hence the - 1 on both. The filter row,
  // being the last row above the data, is repainted along with the titles.
  if (Rows > 0) InvalidateRect(TGridRect{0, 0, ColCount() - 1, Rows - 1});
}

// ---------------------------------------------------------------------------
// Editing the filter row

TInplaceFilterEditVx* TCustomDBGridVx::CreateFilterEditor() { return new TInplaceFilterEditVx(this); }

TInplaceFilterEditVx* TCustomDBGridVx::InplaceFilterEdit() const { return FFilterEdit; }

bool TCustomDBGridVx::CanFilterCol(Integer Index) { return TDBGridFilterRowVx::CanFilterCol(this, Index); }

String TCustomDBGridVx::GetFilterValue(Integer Index) { return TDBGridFilterRowVx::FilterValue(this, Index); }

void TCustomDBGridVx::SetFilterEditMode(bool Value) {
  // An unchanged value stops here, before FilterRowPart could create a filter row for nothing.
  if (Value != FilterEditMode()) FilterRowPart().SetEditMode(Value);
}

bool TCustomDBGridVx::CanFilterEditShow() { return FFilterRow && FFilterRow->CanEditShow(); }

void TCustomDBGridVx::StartEditFilter(Integer Index) { FilterRowPart().StartEdit(Index); }

// Without a filter row nothing edits: no mode to leave, no editor to hide.
void TCustomDBGridVx::UpdateFilterEdit(bool RefreshProps) {
  if (FFilterRow) FFilterRow->UpdateEdit(RefreshProps);
}

void TCustomDBGridVx::UpdateFilterEditProps(Integer Index) { FilterRowPart().UpdateEditProps(Index); }

void TCustomDBGridVx::StopEditFilter() {
  // The editor pointer belongs to the grid and can be set while there is no filter row yet; the
  // row is then made in order to stop the edit. With neither present there is nothing to stop.
  if (FFilterRow || FFilterEdit) FilterRowPart().StopEdit();
}

void TCustomDBGridVx::SetFilterValue(Integer Col) {
  if (FFilterEdit) FilterRowPart().StoreValue(Col);
}

void TCustomDBGridVx::OnFilterChange(TObject*) {
  // A negative filter column means there is no column to store a value for.
  if (FFilterCol >= 0) SetFilterValue(FFilterCol);
}

// ---------------------------------------------------------------------------
// The value list

void TCustomDBGridVx::LoadPopupListboxFilterValues(TSTColumnFilterVx* Filter, TStrings* Items,
                                                   TCustomListboxVx* List, Integer& Width) {
  FilterRowPart().LoadPopupListboxValues(Filter, Items, List, Width);
}

void TCustomDBGridVx::OnFilterGetItemsList(TObject*) { FilterRowPart().EditorGetItemsList(); }

void TCustomDBGridVx::OnFilterClosingUp(TObject*, bool& Accept) { FilterRowPart().EditorClosingUp(Accept); }

void TCustomDBGridVx::OnFilterCloseUp(TObject*, bool Accept) { FilterRowPart().EditorCloseUp(Accept); }

// ---------------------------------------------------------------------------
// Keys of the filter editor

void TCustomDBGridVx::OnFilterKeyPress(TObject*, Char& Key) { FilterRowPart().EditorKeyPress(Key); }

void TCustomDBGridVx::InplaceEditKeyPress(TWinControl* Control, Char& Key) {
  TCustomDBAxisGridVx::InplaceEditKeyPress(Control, Key);
  // The base class sees the tab first; it is then swallowed for the filter editor alone, and other
  // editors keep theirs.
  if (Key == '\t' && Control && Control == FFilterEdit) Key = 0;
}

void TCustomDBGridVx::InplaceEditKeyDown(TWinControl* Control, Word& Key, TShiftState Shift) {
  TCustomDBAxisGridVx::InplaceEditKeyDown(Control, Key, Shift);
  // A key the base class has already used arrives here as 0 and must not be handled a second time
  // by the filter row.
  if (Key == 0 || !Control || Control != FFilterEdit) return;
  FilterRowPart().EditorKeyDown(Key, Shift);
}

// ---------------------------------------------------------------------------
// Applying

void TCustomDBGridVx::ApplyFilter() { SetDataFilter(); }

void TCustomDBGridVx::SetDataFilter() { FilterRowPart().Apply(); }

// ---------------------------------------------------------------------------
// The in-title form

void TCustomDBGridVx::DropDownInTitleFilter(TColumnVx* Column) { InTitleFilterListboxDropDown(Column); }

void TCustomDBGridVx::InTitleFilterListboxDropDown(TColumnVx* Column) {
  // A null column is ignored and makes no filter row.
  if (Column) FilterRowPart().InTitleDropDown(Column);
}

void TCustomDBGridVx::InTitleFilterListboxCloseUp(bool) {}

TColumnVx* TCustomDBGridVx::InTitleFilterListboxColumn() const {
  return FFilterRow ? FFilterRow->InTitleListColumn() : nullptr;
}

TGridDataGroupLevelVx* TCustomDBGridVx::InTitleFilterListboxGroupLevel() const {
  return FFilterRow ? FFilterRow->InTitleListGroupLevel() : nullptr;
}

void TCustomDBGridVx::SetInTitleFilterListbox(TColumnVx* Column, TGridDataGroupLevelVx* GroupLevel) {
  // Clearing the list on a grid without a filter row is a no-op. A group level passed with a null
  // column is dropped as well in that case.
  if (FFilterRow || Column) FilterRowPart().SetInTitleList(Column, GroupLevel);
}

}  // namespace vx
