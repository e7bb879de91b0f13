// The filter row of a data grid: editing a column's filter text in the row
// under the titles (or in a form opened from the title), the editor's value
// list and keys, and applying the filters.

#include <algorithm>

#include "dbgrid/DBGridFilterDropDownFormsVx.h"
#include "dbgrid/DBGridVx.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/SystemInfo.h"

namespace vx {

namespace {

// Names the grid and the column of an in-title form's run.
class TInTitleFilterSysParamsVx : public TDropDownFormSysParams {
 public:
  // DetachInTitleForm compares this with its own grid, so that a run another grid started on the
  // shared form is left alone.
  TCustomDBGridVx* Grid = nullptr;
  TColumnVx* Column = nullptr;
};

// Stands for identity only: the signature built from it compares addresses and never reads the
// objects behind them.
String AddressText(const void* P) { return IntToHex(reinterpret_cast<NativeInt>(P), 16); }

// What a column's filter list shows besides the data: the data sets and the
// fields, the commands, and the other columns' filters (they narrow a
// table's values). Empty when the list is not kept: its values come from
// elsewhere than the grid's in-memory table or the filter's list source
// (a lookup), or the application fills it.
String FilterListSignature(TCustomDBGridVx* Grid, TColumnVx* Column) {
  TDBGridVxCenter* Center = Grid->Center();
  TSTColumnFilterVx* F = Column->STFilter();
  TField* Field = Column->Field();
  if (!(Grid->MemTable() || F->ListSource()) || !Center || Grid->OnFillSTFilterListValues() ||
      Column->OnFillSTFilterListValues() || Center->OnFillSTFilterListValues() ||
      Column->LookupParams()->LookupActive() || (Field && Field->FieldKind() == fkLookup) ||
      Column->KeyList()->Count() > 0 || Column->PickList()->Count() > 0)
    return String();
  TDataSource* LS = F->ListSource();
  // The separators keep neighbouring parts apart: without the tab, field "AB" with list field "C"
  // would give the same text as "A" with "BC".
  String S = AddressText(Grid->DataSource()) + "\t" + AddressText(Grid->DataLink()->DataSet()) + "\t" +
             AddressText(LS) + "\t" + AddressText(LS ? LS->DataSet() : nullptr) + "\n" + Column->FieldName() +
             "\t" + F->ListField() + "\n";
  TStringList Commands;
  // Both the caption and the item object of a command go in, so a changed caption alone is enough
  // to make the signature differ.
  Center->DefaultFillSTFilterListCommandValues(Grid, Column, &Commands);
  for (Integer I = 0; I < Commands.Count(); ++I)
    S += Commands.Strings(I) + "\t" + AddressText(Commands.Objects(I)) + "\n";
  TColumnsVxList* V = Grid->VisibleColumns();
  // The column's own filter is left out, so typing or ticking in it does not change the signature.
  // The others are added in visible order, so moving a column changes it too.
  for (Integer I = 0; I < V->Count(); ++I)
    if (V->Columns(I) != Column) S += "\f" + V->Columns(I)->FieldName() + "\t" + V->Columns(I)->STFilter()->ExpressionStr();
  return S;
}

// The list width that shows the longest command line.
void WidenForCommands(TStrings* Items, TCustomListboxVx* List, Integer& Width) {
  if (!List) return;
  TCanvas* C = List->Canvas();
  // TextWidth measures with the canvas font, which need not be the list's font before this
  // assignment.
  C->Font()->Assign(List->Font());
  Integer Border = 0;
  if (auto* P = dynamic_cast<TCustomPopupListboxVx*>(List)) Border = P->BorderWidth();
  // The room a line needs besides its text: with a check box of 16, a scroll bar of 17 and a
  // border of 1 it is 16 + 17 + 2 + 4 = 39 pixels.
  const Integer Extra = DefaultCheckBoxWidth + GetSystemMetrics(SM_CXVSCROLL) + 2 * Border + 4;
  for (Integer I = 0; I < Items->Count(); ++I) {
    TObject* O = Items->Objects(I);
    // Value lines are not measured. They have no object right after a fill and the shared value
    // item in a kept list that was prepared before, so both cases are tested.
    if (!O || O == PopupListboxItemVxData()) continue;
    Width = std::max(Width, C->TextWidth(Items->Strings(I)) + Extra);
  }
}

bool CaretAtLeft(TCustomEdit* E) {
  const Integer Start = E->SelStart();
  if (Start < 0) return true;
  const Integer Len = E->SelLength();
  // A fully selected text counts as being at the left end and at the right end. In "abc", a
  // selection of 0 to 3 passes both tests, while selecting only "ab" passes neither and leaves the
  // arrow key to the edit.
  return Start == 0 && (Len == 0 || Len == Utf8Length(E->Text()));
}

bool CaretAtRight(TCustomEdit* E) {
  const Integer Start = E->SelStart();
  const Integer Len = E->SelLength();
  const Integer TextLen = Utf8Length(E->Text());
  // The sum alone is not enough: with only "c" selected in "abc" it is 2 + 1 = 3, yet the key must
  // first collapse that selection.
  return Start + Len == TextLen && (Len == 0 || Start == 0);
}

// The lines without an item object are values: they get the shared value
// item, in one change of the list (a column's values may be a million);
// no line is pressed and none ticked.
void PrepareFilterListLines(TSTColumnFilterVx* Filter, TStrings* Items) {
  Filter->SetPopupListboxDownIndex(-1);
  Items->BeginUpdate();
  for (Integer I = 0; I < Items->Count(); ++I)
    if (!Items->Objects(I)) Items->SetObjects(I, PopupListboxItemVxData());
  Items->EndUpdate();
  // One flag for each line, commands included, so that a line's index serves both lists.
  // UpdateValuesCheckingStateFromFilter only sets ticks, so this clearing has to come before it.
  Filter->ListValuesCheckingState().assign(Items->Count(), false);
}

}  // namespace

TDBGridFilterRowVx::TDBGridFilterRowVx(TCustomDBGridVx* Grid, std::unique_ptr<IDBGridFilterRowHostVx> Host)
    : FGrid(Grid), FHost(std::move(Host)) {}

// The grid's components, the editor among them, go after its filter row:
// the editor must not call back into it.
TDBGridFilterRowVx::~TDBGridFilterRowVx() {
  TInplaceFilterEditVx* E = Editor();
  if (!E) return;
  // The handlers hold the bare host pointer, and the host is freed with FHost once this body ends.
  // The editor is itself found through the host, so this cannot be done later.
  E->SetOnKeyPress(nullptr);
  E->SetOnExit(nullptr);
  E->SetOnCloseUp(nullptr);
  E->SetOnClosingUp(nullptr);
  E->SetOnGetItemsList(nullptr);
}

// ---------------------------------------------------------------------------
// Hit tests

bool TDBGridFilterRowVx::CanFilterCol(TCustomDBGridVx* Grid, Integer Index) {
  TColumnsVxList* V = Grid->VisibleColumns();
  // The range test comes first because the tests after it index the column. Whether the filter row
  // itself is shown is not asked here; StartEdit and UpdateEdit check that themselves.
  return Index >= 0 && Index < V->Count() && V->Columns(Index)->Visible() &&
         V->Columns(Index)->STFilter()->Visible() && Grid->STFilter()->Location() == stflUnderTitleFilterVx;
}

bool TDBGridFilterRowVx::IsFilterCell(TCustomDBGridVx* Grid, Integer ARow) {
  return Grid->STFilter()->Visible() && Grid->STFilter()->Location() == stflUnderTitleFilterVx &&
         ARow == Grid->TopDataOffset() - 1;
}

String TDBGridFilterRowVx::FilterValue(TCustomDBGridVx* Grid, Integer Index) {
  TColumnsVxList* V = Grid->VisibleColumns();
  // Index counts the visible columns, not the grid's full column collection.
  if (Index < 0 || Index >= V->Count()) return String();
  return V->Columns(Index)->STFilter()->ExpressionStr();
}

// ---------------------------------------------------------------------------
// Editing

void TDBGridFilterRowVx::SetEditMode(bool Value) {
  // The flag is not written here but by StartEdit and StopEdit. StartEdit may refuse the column,
  // so the mode can still be off after asking for it.
  if (Value == FEditMode) return;
  if (Value)
    FGrid->StartEditFilter(FGrid->SelectedIndex());
  else
    FGrid->StopEditFilter();
}

bool TDBGridFilterRowVx::CanEditShow() {
  // With dghClearSelection on, the editor shows only while nothing is selected in the grid;
  // without that option a selection does not matter.
  return FEditMode &&
         (FGrid->Selection()->SelectionType() == gstNon || !FGrid->OptionsVx().Contains(dghClearSelection));
}

void TDBGridFilterRowVx::StartEdit(Integer Index) {
  TSTDBGridVxFilter* Settings = FGrid->STFilter();
  if (!Settings->Visible() || !FGrid->CanFilterCol(Index) || Settings->Location() != stflUnderTitleFilterVx) return;
  // Ends a pending record edit before any filter state changes, so an error raised here leaves the
  // earlier filter editing as it was.
  if (FGrid->DataLink()->Active()) FGrid->DataLink()->DataSet()->CheckBrowseMode();
  // Runs for the first edit only. The same editor then moves from column to column, and of the
  // settings read in this method only the button style is taken again on later starts.
  if (!Editor()) {
    TInplaceFilterEditVx* E = FHost->CreateFilterEditor();
    FHost->SetFilterEditor(E);
    E->SetInplaceEditHolder(FGrid);
    E->SetVisible(false);
    E->SetParent(FGrid);
    E->SetBorderStyle(bsNone);
    E->SetFont(Settings->Font());
    E->SetColor(Settings->Color());
    // The handlers call the host, not this object's methods, so that a step overridden in a
    // derived grid is the one that runs.
    IDBGridFilterRowHostVx* Host = FHost.get();
    E->SetOnKeyPress([Host](TObject* Sender, Char& Key) { Host->FilterEditorKeyPress(Sender, Key); });
    E->SetOnExit([Host](TObject* Sender) { Host->FilterEditorExit(Sender); });
    E->SetFlat(FGrid->Flat());
    E->SetTabStop(false);
  }
  TInplaceFilterEditVx* E = Editor();
  E->EditButton()->SetStyle(Settings->FilterButtonDrawBackTime() == edbtAlwaysVx ? ebsDropDownVx
                                                                                  : ebsAltDropDownVx);
  // Must come before SetFilterColumn: hiding stores the editor's text under Col(), and with the
  // new index already set the old column's text would go into the new column.
  if (Col() != Index && Col() >= 0 && E->Visible()) HideEdit();
  FHost->SetFilterColumn(Index);
  // Set before the editor is updated, because UpdateEdit ends filter editing when it finds the
  // mode off.
  FEditMode = true;
  FHost->HideCellEditor();
  const Integer FilterRow = FHost->FilterRowIndex();
  FHost->ShowFilterColumn(Index);
  FHost->InvalidateGridRow(FilterRow);
  FHost->InvalidateGridRow(FGrid->Row());
  FGrid->UpdateFilterEdit(true);
  // Moving to the column may have shown the cell editor again; with the
  // filter editor shown it stays hidden.
  if (FGrid->InplaceEditor() && FGrid->InplaceEditor()->Visible()) FHost->HideCellEditor();
}

void TDBGridFilterRowVx::UpdateEdit(bool RefreshProps) {
  TSTDBGridVxFilter* Settings = FGrid->STFilter();
  // The count is raised while the grid moves or resizes columns, when Col() may not yet match the
  // layout.
  if (Settings->UpdateCount() > 0) return;
  if (!Settings->Visible() || Settings->Location() != stflUnderTitleFilterVx || !FGrid->CanFilterCol(Col()) ||
      !FEditMode) {
    // A column index of -1 also ends here, since CanFilterCol rejects it, so the code below can
    // index the visible columns with Col().
    FGrid->SetFilterEditMode(false);
    return;
  }
  TInplaceFilterEditVx* E = Editor();
  if (!E) return;
  const TRect R = FHost->FilterCellEditRect(Col());
  TColumnVx* Column = FGrid->VisibleColumns()->Columns(Col());
  // While a line of the list is being run the editor only follows its cell; its text, focus and
  // visibility stay as they are.
  if (Column->STFilter()->InFilterListBox()) {
    E->Move(R);
    return;
  }
  if (!FGrid->CanFilterEditShow()) {
    HideEdit();
    return;
  }
  // The focus is taken only from the grid or its cell editor, so a refresh does not pull it away
  // from another control or from an active search panel.
  if (FGrid->HandleAllocated() && !(FGrid->Search() && FGrid->SearchPanel()->Active()) &&
      (FGrid->Focused() || (FGrid->InplaceEditor() && FGrid->InplaceEditor()->Focused())))
    E->SetFocus();
  // Without RefreshProps the text being typed survives, as when only the cell has moved. With it
  // the text is read again from the column's filter and selected, so the next arrow key leaves the
  // cell at once.
  if (RefreshProps) {
    FHost->UpdateFilterEditProps(Col());
    E->SelectAll();
  }
  E->Move(R);
  if (E->HandleAllocated()) E->Perform(EM_SCROLLCARET, 0, 0);
}

void TDBGridFilterRowVx::UpdateEditProps(Integer Index) {
  TInplaceFilterEditVx* E = Editor();
  if (!E || Index < 0 || Index >= FGrid->VisibleColumns()->Count()) return;
  TColumnVx* Column = FGrid->VisibleColumns()->Columns(Index);
  TSTColumnFilterVx* F = Column->STFilter();
  // HideEdit sets the column to null, so it has to be given again each time the editor returns,
  // even for the same column.
  E->SetColumn(Column);
  // The column's list is kept while nothing it shows changed: filling it
  // again would be the cost of the next key press over a large table.
  if (!E->ListKeptFor(Column, FilterListSignature(FGrid, Column))) {
    E->DropList();
    E->Items()->Clear();
  }
  IDBGridFilterRowHostVx* Host = FHost.get();
  E->SetOnCloseUp([Host](TObject* Sender, bool Accept) { Host->FilterEditorCloseUp(Sender, Accept); });
  E->SetOnClosingUp([Host](TObject* Sender, bool& Accept) { Host->FilterEditorClosingUp(Sender, Accept); });
  E->SetOnGetItemsList([Host](TObject* Sender) { Host->FilterEditorGetItemsList(Sender); });
  // The previous column's text and value are emptied before the new ones are set; done afterwards,
  // this would wipe the new text.
  E->SetText("");
  E->SetVariantValue(Null());
  E->EditButton()->SetOnClick(nullptr);
  E->EditButton()->SetVisible(true);
  E->DropDownBox()->SetSizable(true);
  // A column filtered through a key field holds keys as its value and shows the display text; the
  // others have only their text.
  if (!F->CurrentKeyField().empty())
    E->SetKeyDisplayText(F->KeyValues(), F->ExpressionStr());
  else
    E->SetText(F->ExpressionStr());
  // A stored width of 0 starts at 100, which EditorGetItemsList may then widen to fit the command
  // lines.
  E->DropDownBox()->SetWidth(F->DropDownListWidth() > 0 ? F->DropDownListWidth() : 100);
  E->DropDownBox()->SetRows(F->DropDownListRows() > 0 ? F->DropDownListRows() : 17);
}

void TDBGridFilterRowVx::StopEdit() {
  if (FGrid->STFilter()->UpdateCount() > 0) return;
  const bool WasEditing = FEditMode;
  if (WasEditing) {
    // Cleared before HideEdit moves the focus: a StopEdit called from within it finds editing
    // already off and does not restore the cell editor a second time.
    FEditMode = false;
    FHost->InvalidateGridRow(FHost->FilterRowIndex());
    FHost->InvalidateGridRow(FGrid->Row());
  }
  // Runs even when the mode was off, so an editor that is still showing is hidden and its text
  // stored.
  HideEdit();
  // The cell editor comes back where it always shows (showing it stops
  // filter editing, which is off by now).
  if (WasEditing) FHost->RestoreCellEditor();
}

void TDBGridFilterRowVx::HideEdit() {
  TInplaceFilterEditVx* E = Editor();
  if (!E) return;
  E->SetColumn(nullptr);
  if (!E->Visible()) return;
  // The focus goes to the grid while the editor is still visible, and only if the editor had it.
  if (FGrid->Visible() && FGrid->CanFocus() && E->Focused()) FGrid->SetFocus();
  // Hidden before the text is stored, because storing can raise the parser's error; the editor is
  // then gone from the cell either way.
  E->SetVisible(false);
  // A grid that goes keeps no text (nor raises over one that does not parse).
  if (Col() != -1 && !FGrid->GridDestroying()) {
    const Integer C = Col();
    FHost->InvalidateGridCell(C, FHost->FilterRowIndex());
    FGrid->SetFilterValue(C);
  }
}

void TDBGridFilterRowVx::StoreValue(Integer Index) {
  TColumnsVxList* V = FGrid->VisibleColumns();
  TInplaceFilterEditVx* E = Editor();
  if (!E || Index < 0 || Index >= V->Count()) return;
  TColumnVx* Column = V->Columns(Index);
  if (Column->FieldName().empty()) return;
  TSTColumnFilterVx* F = Column->STFilter();
  const String Text = E->Text();
  // Unchanged text is not parsed again, so merely passing through a cell leaves the column's
  // expression alone.
  if (Text == F->ExpressionStr()) return;
  F->InternalSetExpressionStr(Text);
}

// ---------------------------------------------------------------------------
// The value list

void TDBGridFilterRowVx::LoadDropDownFormValues(TSTColumnFilterVx* Filter, TStrings* Items) {
  FGrid->FillSTFilterListValues(Filter->Column(), Items);
  PrepareFilterListLines(Filter, Items);
}

void TDBGridFilterRowVx::LoadPopupListboxValues(TSTColumnFilterVx* Filter, TStrings* Items, TCustomListboxVx* List,
                                                Integer& Width) {
  FGrid->FillSTFilterListValues(Filter->Column(), Items);
  WidenForCommands(Items, List, Width);
  PrepareFilterListLines(Filter, Items);
}

void TDBGridFilterRowVx::EditorGetItemsList() {
  TInplaceFilterEditVx* E = Editor();
  if (!E || Col() < 0 || Col() >= FGrid->VisibleColumns()->Count()) return;
  TColumnVx* Column = FGrid->VisibleColumns()->Columns(Col());
  TSTColumnFilterVx* F = Column->STFilter();
  // The current width is the lower bound; loading the lines can only make it larger.
  Integer Width = E->DropDownBox()->Width();
  TPopupListboxFormVx* Popup = E->GetPopupListbox();
  if (Popup) Popup->SetUseItemObjects(true);
  auto* List = Popup ? static_cast<TCustomListboxVx*>(Popup->ListGrid()) : nullptr;
  const String Signature = FilterListSignature(FGrid, Column);
  if (E->ListKeptFor(Column, Signature)) {
    WidenForCommands(E->Items(), List, Width);
    // A kept list still carries the ticks of its last opening, so they are cleared here and set
    // anew from the filter at the end.
    PrepareFilterListLines(F, E->Items());
  } else {
    E->DropList();
    E->Items()->Clear();
    FGrid->LoadPopupListboxFilterValues(F, E->Items(), List, Width);
    // Recorded only after the fill has succeeded: if filling raises, the list stays dropped and
    // the next opening fills it again.
    E->KeepList(Column, Signature);
  }
  E->DropDownBox()->SetWidth(Width);
  F->UpdateValuesCheckingStateFromFilter(E->Items(), F->ListValuesCheckingState());
}

void TDBGridFilterRowVx::EditorClosingUp(bool& Accept) {
  TInplaceFilterEditVx* E = Editor();
  // HideEdit takes the column away, so a close that arrives after it has no filter to update.
  if (!E || !E->Column()) return;
  TSTColumnFilterVx* F = E->Column()->STFilter();
  F->SetPopupListboxDownIndex(-1);
  TPopupListboxFormVx* Popup = E->GetPopupListbox();
  // The size the user gave the list is kept on the column filter even when the choice is
  // cancelled, and UpdateEditProps reads it back.
  if (E->Visible() && Popup) {
    F->SetDropDownListWidth(Popup->Width());
    F->SetDropDownListRows(Popup->RowCount());
  }
  if (!Accept) return;
  if (Popup) {
    const Integer I = Popup->GetItemIndex();
    TStrings* L = E->Items();
    if (I >= 0 && I < L->Count()) {
      if (auto* Item = dynamic_cast<TCustomListboxItemVx*>(L->Objects(I))) {
        Item->Execute(Popup->ListGrid(), I, TPoint{-1, -1}, TShiftState());
        // The list's text does not replace the editor's.
        Accept = false;
      }
    }
  }
  // Must follow Execute, which clears the other ticks unless this flag is set; reset earlier, it
  // would lose the values gathered with Ctrl+Space.
  F->SetEnterNotClearData(false);
}

void TDBGridFilterRowVx::EditorCloseUp(bool Accept) {
  if (Accept && FGrid->Center() && FGrid->Center()->FilterEditCloseUpApplyFilter()) FGrid->SetDataFilter();
}

// ---------------------------------------------------------------------------
// Keys of the editor

void TDBGridFilterRowVx::EditorKeyPress(Char& Key) {
  TInplaceFilterEditVx* E = Editor();
  if (Key == '\r') {
    FGrid->SetDataFilter();
    Key = 0;
    return;
  }
  // A space is ordinary text unless the list is open and Ctrl is held.
  if (Key != ' ' || !E || !E->ListVisible()) return;
  const TShiftState Shift = GetShiftState();
  if (!Shift.Contains(ssCtrl)) return;
  TPopupListboxFormVx* Popup = E->GetPopupListbox();
  const Integer I = Popup ? Popup->GetItemIndex() : -1;
  TStrings* L = E->Items();
  auto* Item = I >= 0 && I < L->Count() ? dynamic_cast<TPopupListboxItemVx*>(L->Objects(I)) : nullptr;
  // Past this point Popup is not null: without a popup the index is -1 and no item is found.
  if (!Item) return;
  // A line that closes the list is run by closing it as accepted; any other line runs in place and
  // the list stays open.
  if (Item->CloseOnExecute(Popup->ListGrid(), I))
    FGrid->InTitleFilterListboxCloseUp(true);
  else
    Item->Execute(Popup->ListGrid(), I, TPoint{-1, -1}, Shift);
  // Set after the line has run, so the first value replaces the old ticks and later ones join it.
  // Starting with the flag off, Ctrl+Space on A and then on B leaves both A and B ticked.
  if (E->Column()) E->Column()->STFilter()->SetEnterNotClearData(true);
  Popup->SetItemIndex(I);
  Key = 0;
}

void TDBGridFilterRowVx::EditorKeyDown(Word& Key, TShiftState Shift) {
  // In a right-to-left grid the next column lies to the left, so the arrows are swapped before the
  // key table reads them.
  if (FGrid->UseRightToLeftAlignment()) {
    if (Key == VK_LEFT)
      Key = VK_RIGHT;
    else if (Key == VK_RIGHT)
      Key = VK_LEFT;
  }
  // While the list is open the keys belong to it and do not move between the cells.
  if (Editor()->ListVisible()) return;
  if (FilterKeyDown(Key, Shift)) Key = 0;
}

bool TDBGridFilterRowVx::FilterKeyDown(Word& Key, TShiftState Shift) {
  TInplaceFilterEditVx* E = Editor();
  // Shift may also hold mouse button states, which would spoil the Empty and equality tests below.
  const TShiftState Mods = Shift * TShiftState{ssShift, ssCtrl, ssAlt};
  const bool Ctrl = Mods.Contains(ssCtrl);
  switch (Key) {
    case VK_TAB:
      if (!FGrid->Options().Contains(dgTabs)) return false;
      Tab(!Mods.Contains(ssShift), false);
      return true;
    case VK_LEFT:
      if (Ctrl) {
        Tab(true, true);
        return true;
      }
      // False hands the key back to the edit, so the arrow moves the caret until it reaches the
      // end of the text and only then leaves the cell.
      if (!CaretAtLeft(E)) return false;
      Tab(false, false);
      return true;
    case VK_RIGHT:
      if (Ctrl) {
        Tab(false, true);
        return true;
      }
      if (!CaretAtRight(E)) return false;
      Tab(true, false);
      return true;
    case VK_HOME:
      // Plain Home first goes to the start of the text; pressed again there, it goes to the first
      // filterable column. Ctrl+Home goes there directly.
      if (!Ctrl && !CaretAtLeft(E)) return false;
      Tab(true, true);
      return true;
    case VK_END:
      if (!Ctrl && !CaretAtRight(E)) return false;
      Tab(false, true);
      return true;
    case VK_UP:
      // A plain Up is swallowed, as there is no cell above to move to; with a modifier it is
      // passed on.
      return Mods.Empty();
    case VK_DOWN: {
      if (!(Mods.Empty() || Mods == TShiftState{ssCtrl}) || !FGrid->DataLink()->Active()) return false;
      const Integer C = Col();
      if (C >= 0) FGrid->SetSelectedIndex(C);
      // ActiveRecord is the current record's place among the rows shown, so going back by it lands
      // on the top one: from place 4 it moves by -4. With Ctrl the current record stays.
      if (!Ctrl) FGrid->MoveBy(-FGrid->DataLink()->ActiveRecord());
      FGrid->StopEditFilter();
      return true;
    }
    case VK_F2:
      // A start beyond the text with an end of -1 puts the caret after the last character with
      // nothing selected, so the user can go on typing after the existing text.
      E->Perform(EM_SETSEL, 2147483647, -1);
      return true;
    default:
      return false;
  }
}

void TDBGridFilterRowVx::Tab(bool GoForward, bool FirstOrLast) {
  const Integer N = FGrid->VisibleColumns()->Count();
  const Integer Step = GoForward ? 1 : -1;
  const Integer From = Col();
  Integer I;
  if (FirstOrLast) {
    // For a jump, GoForward gives the direction of the search, not of the move: true looks from
    // column 0 upwards for the first filterable column, false from N - 1 downwards for the last.
    I = GoForward ? 0 : N - 1;
  } else {
    I = From + Step;
    // The step wraps at the ends: with 5 columns, going forward from 4 gives 5 and then 0, and
    // going back from 0 gives -1 and then 4.
    if (I >= N) I = 0;
    if (I < 0) I = N - 1;
    if (I == From) return;
  }
  for (; I >= 0 && I < N; I += Step) {
    if (!FirstOrLast && I == From) return;
    if (FGrid->CanFilterCol(I)) {
      // When the search finds the column already being edited, editing is not restarted, which
      // keeps the text and the caret.
      if (I != From) FGrid->StartEditFilter(I);
      return;
    }
  }
}

// ---------------------------------------------------------------------------
// Applying

void TDBGridFilterRowVx::Apply() {
  TInplaceFilterEditVx* E = Editor();
  // Stored before the cleanup guard exists: a text the parser refuses raises here, and no filter
  // is applied.
  if (E && E->Visible() && Col() >= 0) FGrid->SetFilterValue(Col());
  const Int64 HorzPos = FHost->HorzScrollPos();
  auto After = [&] {
    FHost->SetHorzScrollPos(HorzPos);
    FGrid->UpdateFilterEdit(true);
    if (FGrid->SumList() && FGrid->SumList()->Active()) FGrid->SumList()->RecalcAll();
    FGrid->Invalidate();
  };
  // A local filter leaves the data a kept value list shows as it was.
  TInplaceFilterEditVx* OwnFiltering = !FGrid->OnApplyFilter() && FGrid->STFilter()->Local() ? Editor() : nullptr;
  // Runs on an exception too, and after the inner guard has ended the own-filtering count, as that
  // one's scope closes first.
  TScopeGuard Cleanup([&] { After(); });
  if (FGrid->OnApplyFilter()) {
    FGrid->OnApplyFilter()(FGrid);
  } else {
    // Data events between Begin and End do not mark the kept value list as changed. The editor
    // pointer is taken once, so both calls reach the same editor.
    if (OwnFiltering) OwnFiltering->BeginOwnFiltering();
    TScopeGuard Cleanup([&] { if (OwnFiltering) OwnFiltering->EndOwnFiltering(); });
    FHost->DefaultApplyFilter();
  }
}

// ---------------------------------------------------------------------------
// The in-title form

void TDBGridFilterRowVx::InTitleDropDown(TColumnVx* Column) {
  if (!Column) return;
  if (FInTitleListVisible) FGrid->InTitleFilterListboxCloseUp(false);
  if (FGrid->VisibleColumns()->IndexOf(Column) < 0) return;
  InTitleDropDownForRect(Column, FHost->ColumnTitleRect(Column));
  FGrid->InvalidateTitle();
}

void TDBGridFilterRowVx::InTitleDropDownForRect(TColumnVx* Column, const TRect& ARect) {
  if (FGrid->HandleAllocated()) {
    // The click that closed this column's form must not open it again.
    MSG Msg{};
    // PM_NOREMOVE leaves the message queued, so only a click handled before it is dispatched is
    // ignored. A message naming another column does not stop this one from opening.
    if (PeekMessage(&Msg, FGrid->Handle(), TCustomDBGridVx::WM_INTITLEFILTERCLOSED,
                    TCustomDBGridVx::WM_INTITLEFILTERCLOSED, PM_NOREMOVE) &&
        Msg.lParam == reinterpret_cast<LPARAM>(Column))
      return;
  }
  const TPoint TopLeft = FGrid->ClientToScreen(TPoint{ARect.Left, ARect.Top});
  const TRect ScreenRect(TopLeft.X, TopLeft.Y, TopLeft.X + ARect.Width(), TopLeft.Y + ARect.Height());
  if (!DBGridFilterDropDownFormProc) return;
  TDBGridFilterDropDownForm* Form = DBGridFilterDropDownFormProc();
  if (!Form) return;
  // The earlier run of the shared form (this grid's or another's) ends
  // before this one's state is set.
  Form->EndPendingRun();
  Form->SetBiDiMode(FGrid->BiDiMode());
  Form->SetColumn(Column);
  TSTColumnFilterVx* F = Column->STFilter();
  Form->BaseList()->Clear();
  FGrid->FillSTFilterListValues(Column, Form->BaseList());
  Form->InitDataForBaseList();
  F->UpdateValuesCheckingStateFromFilter(Form->BaseList(), Form->ListValuesCheckingState());
  // Params and Sys belong to InTitleFormClosed, which deletes them when the run ends; if the form
  // fails to open, the handler below does.
  auto* Params = new TDynVarsVx(nullptr);
  Params->CreateDynVar("Column", static_cast<TObject*>(Column));
  auto* Sys = new TInTitleFilterSysParamsVx();
  Sys->Grid = FGrid;
  Sys->Column = Column;
  Form->SetReadOnly(false);
  TDropDownFormCallParamsVx* P = F->DropDownFormParams();
  if (P->SaveFormSize()) {
    if (P->FormWidth() > 0) Form->SetWidth(P->FormWidth());
    if (P->FormHeight() > 0) Form->SetHeight(P->FormHeight());
  }
  FGrid->SetInTitleFilterListbox(Column, nullptr);
  // Set before the call: should the form close within it, the callback resets the flag, and
  // setting it afterwards would wrongly turn it on again.
  FInTitleListVisible = true;
  try {
    Form->ExecuteNomodal(ScreenRect, nullptr, FGrid->UseRightToLeftAlignment() ? daRight : daLeft, Params, Sys,
                         [this](TCustomForm* AForm, bool Accept, TDynVarsVx* DynParams,
                                TDropDownFormSysParams* SysParams) {
                           InTitleFormClosed(AForm, Accept, DynParams, SysParams);
                         });
  } catch (...) {
    FInTitleListVisible = false;
    delete Params;
    delete Sys;
    throw;
  }
}

void TDBGridFilterRowVx::InTitleFormClosed(TCustomForm* Form, bool Accept, TDynVarsVx* DynParams,
                                           TDropDownFormSysParams* SysParams) {
  // The message names the column by its address only; it is never reached through it.
  if (auto* Sys = dynamic_cast<TInTitleFilterSysParamsVx*>(SysParams); Sys && Sys->Column && FGrid->HandleAllocated())
    PostMessage(FGrid->Handle(), TCustomDBGridVx::WM_INTITLEFILTERCLOSED, reinterpret_cast<WPARAM>(FGrid->Handle()),
                reinterpret_cast<LPARAM>(Sys->Column));
  delete DynParams;
  delete SysParams;
  FInTitleListVisible = false;
  FGrid->SetInTitleFilterListbox(nullptr, nullptr);
  // The form drops a column that left meanwhile.
  auto* DDForm = dynamic_cast<TDBGridFilterDropDownForm*>(Form);
  // Taken from the form and not from the run's parameters, whose column may have been freed while
  // the form was open.
  TColumnVx* Column = DDForm ? DDForm->Column() : nullptr;
  if (Accept && Column && Column->Grid() == FGrid) {
    Column->STFilter()->UpdateFilterFromValuesCheckingState(DDForm->BaseList(), DDForm->ListValuesCheckingState());
    FGrid->SetDataFilter();
  }
  FGrid->InvalidateTitle();
}

void TDBGridFilterRowVx::DetachInTitleForm() {
  if (!FInTitleListVisible || !DBGridFilterDropDownFormProc) return;
  FInTitleListVisible = false;
  TDBGridFilterDropDownForm* F = DBGridFilterDropDownFormProc();
  // The form may by now be running for another grid, so both the parameter type and the grid are
  // checked before detaching.
  auto* Sys = F ? dynamic_cast<TInTitleFilterSysParamsVx*>(F->SysParams()) : nullptr;
  // The shared form outlives the grid: it must not call back a freed one.
  if (Sys && Sys->Grid == FGrid) F->DetachRun();
}

TColumnVx* TDBGridFilterRowVx::InTitleListColumn() const {
  if (FInTitleListColumnID < 0) return nullptr;
  // An ID that is no longer in the collection finds nothing, so a column deleted meanwhile gives
  // null.
  return static_cast<TColumnVx*>(FGrid->Columns()->FindItemID(FInTitleListColumnID));
}

TGridDataGroupLevelVx* TDBGridFilterRowVx::InTitleListGroupLevel() const {
  if (FInTitleListGroupLevelID < 0 || !InTitleListColumn() || !FGrid->DataGrouping()) return nullptr;
  return static_cast<TGridDataGroupLevelVx*>(
      FGrid->DataGrouping()->GroupLevels()->FindItemID(FInTitleListGroupLevelID));
}

void TDBGridFilterRowVx::SetInTitleList(TColumnVx* Column, TGridDataGroupLevelVx* GroupLevel) {
  FInTitleListColumnID = Column && Column->Grid() == FGrid ? Column->ID() : -1;
  const bool OwnLevel =
      GroupLevel && FGrid->DataGrouping() && GroupLevel->Collection() == FGrid->DataGrouping()->GroupLevels();
  // A level counts only together with a column of this grid, and only if it comes from this grid's
  // own grouping; otherwise both lookups above give null for it or fall back to the column alone.
  FInTitleListGroupLevelID = FInTitleListColumnID >= 0 && OwnLevel ? GroupLevel->ID() : -1;
}

}  // namespace vx
