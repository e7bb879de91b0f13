// DBGridVx: typed characters (editor, in-place search, search panel, check
// boxes), the column moves keys and the mouse share, and the cell hooks.
#include <algorithm>
#include <vector>

#include "dbgrid/DBGridVx.h"
#include "dbgrid/SearchPanelsVx.h"
#include "foundation/VexorVCL.h"
#include "platform/db/Fields.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Themes.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Messages.h"

namespace vx {

namespace {

// Searching must not start while a record is being changed. Entering key values (dsSetKey) counts
// as editing too, since typed text belongs to the fields then.
bool EditingState(TDataSet* DS) {
  const TDataSetState S = DS->State();
  return S == dsEdit || S == dsInsert || S == dsSetKey;
}

// Backspace (8) and everything from the space (32) up count as text. Tab (9), Enter (13) and
// Escape (27) do not, so they keep their normal handling.
bool IsTypedChar(Char Ch) { return Ch == Char(8) || Ch >= Char(32); }

// Check boxes and image lists change by stepping, not by typing.
bool IsSteppedKind(TAxisBarVxType Kind) { return Kind == ctKeyImageList || Kind == ctCheckboxes; }

}  // namespace

// ---------------------------------------------------------------------------
// Characters
// ---------------------------------------------------------------------------

void TCustomDBGridVx::KeyPress(Char& Key) {
  // Enter becomes Tab before the next test, so with dghEnterAsTab the record update below is not
  // triggered by this key.
  if (FOptionsVx.Contains(dghEnterAsTab) && Key == Char(13)) Key = Char(9);
  if (!FOptions.Contains(dgAlwaysShowEditor) && Key == Char(13)) DataLink()->UpdateRecord();
  TCustomDBAxisGridVx::KeyPress(Key);
  // The text is set while WMChar runs. A KeyPress from elsewhere finds it empty and stops here, so
  // it starts no search.
  if (FCompleteKeyPress.empty()) return;
  String Text = FCompleteKeyPress;
  FullKeyPress(Text);
  // FullKeyPress empties the text when it has used it up; Key 0 then tells the callers that
  // nothing is left to handle.
  if (Text.empty()) Key = Char(0);
}

// Decides whether typed text starts or continues a search. An in-place search takes the text and
// clears it; switching on the search panel leaves the text as it is, so KeyPress does not swallow
// the key.
void TCustomDBGridVx::FullKeyPress(String& Text) {
  const bool HaveColumns = VisibleColumns()->Count() > 0;
  // Incremental search wants its option plus a reason: either it is preferred to editing, or the
  // current column cannot be edited anyway.
  bool Search = FOptionsVx.Contains(dghIncSearch) &&
                (FOptionsVx.Contains(dghPreferIncSearch) || (HaveColumns && !CanEditModifyColumn(SelectedIndex())));
  bool Panel = false;
  TDBGridSearchPanelVx* SP = this->Search() ? this->Search()->Settings() : nullptr;
  // The panel mode is already on and its editor sits in the cell, so there is nothing left to
  // switch on.
  const bool PanelInCell = SearchPanelMode() && SP && SP->Location() == splCellInplaceVx;
  // An editor that is always shown or now visible has first claim on the text. The search panel is
  // considered only after incremental search is ruled out, and where the cell could open an editor
  // it also needs PreferSearchToEdit.
  if (!Search || FOptions.Contains(dgAlwaysShowEditor) || InplaceEditorVisible()) {
    Search = false;
    Panel = !PanelInCell && SP && SP->Enabled() && SP->Location() == splCellInplaceVx && HaveColumns &&
            !(CanEditShow() && !SP->PreferSearchToEdit()) && !InplaceEditorVisible();
  }
  if (!(Search || InplaceSearching() || PanelInCell || Panel)) return;
  // The comparison drops empty text and control characters such as backspace. An inactive link or
  // a record being edited also leaves the text alone.
  if (Text < String(" ") || !DataLink()->Active() || EditingState(DataLink()->DataSet())) return;
  if (Search || InplaceSearching()) {
    // A running search goes on with its own time-out; a new one begins with the default.
    const Integer TimeOut = InplaceSearching() ? CurrentInplaceSearchTimeOut() : DBGridVxInplaceSearchTimeOut;
    StartInplaceSearch(Text, TimeOut, ltdAllVx);
    Text.clear();
    return;
  }
  if (Panel) SetSearchPanelMode(true);
}

// Routes a typed character, first match wins: filter editor, stepping of check boxes and image
// lists, search, tree or detail-panel signs, then the inherited handling. The order matters,
// because the inherited handler at the end gets just what no route before it claimed.
void TCustomDBGridVx::WMChar(TMessage& Message) {
  Char Ch = CharFromMessage(Message);
  TColumnVx* Column = nullptr;
  const Integer Sel = SelectedIndex();
  if (Sel >= 0 && Sel < VisibleColumns()->Count()) Column = VisibleColumns()->Columns(Sel);
  TField* Field = Column ? Column->Field() : nullptr;
  if (Field && Ch == Char('.') && dynamic_cast<TNumericField*>(Field)) {
    // Under locales whose thousand separator is '.' (de_DE) the key on the
    // number pad still means the decimal separator in a number column.
    const TFormatSettings& FS = FormatSettings();
    if (FS.DecimalSeparator != Char('.')) {
      // Ch and the message are both changed, since later steps read either one. With ',' as
      // decimal separator, a typed '.' in a number column goes on as ','.
      Ch = FS.DecimalSeparator;
      Message.WParam = static_cast<WPARAM>(Ch);
    }
  }
  // One message carries one whole code point, so there is never a second
  // half to pair with.
  FCompleteKeyPress = CharToStr(Ch);
  // Runs on each of the early returns and on an exception, so the text cannot leak into a later
  // KeyPress.
  TScopeGuard ClearOnExit([this] { FCompleteKeyPress.clear(); });

  // While the filter row is edited typed text goes to its editor.
  if (FilterEditMode() && (Ch == Char(8) || Ch >= Char(32))) {
    // The editor is looked at after this call, not before, as its visibility and handle may be
    // settled by it. The character is posted, so the editor handles it after this method has
    // returned.
    UpdateFilterEdit(true);
    if (FFilterEdit && FFilterEdit->Visible() && FFilterEdit->HandleAllocated())
      PostMessage(FFilterEdit->Handle(), WM_CHAR, static_cast<WPARAM>(Ch), 0);
    return;
  }
  // Space steps the value instead of opening an editor. With row selection the cell is not handled
  // by itself and the key goes on.
  if (Column && IsSteppedKind(Column->GetBarType()) && Ch == Char(' ') && !FOptions.Contains(dgRowSelect)) {
    if (DoKeyPress(Message)) return;
    // The character is read again because a key handler may have replaced it. Shift steps
    // backwards (-1), plain Space forwards (1).
    if (CharFromMessage(Message) == Char(' ')) Column->SetNextFieldValue(GetShiftState().Contains(ssShift) ? -1 : 1);
    return;
  }
  if (!DataLink()->Active()) {
    TCustomDBAxisGridVx::WMChar(Message);
    return;
  }
  TDBGridSearchPanelVx* SP = Search() ? Search()->Settings() : nullptr;
  const bool PanelInCell = SearchPanelMode() && SP && SP->Location() == splCellInplaceVx;
  const bool IncSearch = FOptionsVx.Contains(dghIncSearch);
  // Text meant for a search takes the key handlers alone, whose KeyPress leads to FullKeyPress.
  // Going on to the inherited WMChar would hand it to normal cell input.
  const bool TypedText =
      (InplaceSearching() || PanelInCell || (IncSearch && !CanEditModifyColumn(Sel)) ||
       (IncSearch && FOptionsVx.Contains(dghPreferIncSearch) && !FOptions.Contains(dgAlwaysShowEditor) &&
        !InplaceEditorVisible())) &&
      IsTypedChar(Ch) && !EditingState(DataLink()->DataSet());
  if (TypedText) {
    DoKeyPress(Message);
    return;
  }
  const bool Tree = ViewScroll() && MemTable() && MemTable()->MemTableIsTreeList();
  const bool DetailActive = RowDetailPanel() && RowDetailPanel()->Active();
  // In a tree or with an active detail panel these signs go to the key handlers and are kept from
  // the inherited character handling.
  if ((Tree || DetailActive) && (Ch == Char('*') || Ch == Char('+') || Ch == Char('-'))) {
    DoKeyPress(Message);
    return;
  }
  TCustomDBAxisGridVx::WMChar(Message);
}

// ---------------------------------------------------------------------------
// Focus and dialog codes
// ---------------------------------------------------------------------------

void TCustomDBGridVx::WMGetDlgCode(TMessage& Message) {
  TCustomDBAxisGridVx::WMGetDlgCode(Message);
  // Added after the inherited call, which sets the result. It asks the dialog for character input,
  // so letters typed for the search reach the grid instead of serving as dialog shortcuts.
  if (FOptionsVx.Contains(dghIncSearch) && FOptionsVx.Contains(dghPreferIncSearch))
    Message.Result |= DLGC_WANTCHARS;
}

void TCustomDBGridVx::WMSetFocus(TMessage& Message) {
  if (HandleAllocated() && FOptions.Contains(dgRowSelect)) InvalidateRow(Row());
  TCustomDBAxisGridVx::WMSetFocus(Message);
  // The focus goes on to the editor of the mode the grid is in.
  const HWND From = reinterpret_cast<HWND>(Message.WParam);
  // If the focus comes from the filter editor itself it is not sent back, or the user could not
  // leave that editor for the grid.
  if (FFilterEdit && FFilterEdit->HandleAllocated() && FFilterEdit->Handle() != From && FilterEditMode()) {
    if (FFilterEdit->Visible() && FFilterEdit->CanFocus()) FFilterEdit->SetFocus();
  } else if (SearchPanelMode() && SearchPanelControl() && SearchPanelControl()->Visible()) {
    TWinControl* Find = SearchPanelControl()->FindEditor();
    if (Find && Find->CanFocus()) Find->SetFocus();
  }
}

void TCustomDBGridVx::WMKillFocus(TMessage& Message) {
  const HWND To = reinterpret_cast<HWND>(Message.WParam);
  TInplaceEdit* Editor = InplaceEditor();
  const bool ToEditor = Editor && Editor->HandleAllocated() && To == Editor->Handle();
  // Sort marking ends when the focus leaves, but moving into the grid's own in-place editor does
  // not count as leaving.
  if (SortMarking() && !ToEditor) FinishSortMarking();
  if (HandleAllocated() && FOptions.Contains(dgRowSelect)) InvalidateRow(Row());
  TCustomDBAxisGridVx::WMKillFocus(Message);
  if (InTitleFilterListboxVisible()) InTitleFilterListboxCloseUp(false);
}

void TCustomDBGridVx::WMCancelMode(TMessage& Message) {
  TCustomDBAxisGridVx::WMCancelMode(Message);
  if (InTitleFilterListboxVisible()) InTitleFilterListboxCloseUp(false);
}

void TCustomDBGridVx::CMCancelMode(TMessage& Message) {
  TCustomDBAxisGridVx::CMCancelMode(Message);
  // The message goes straight to the editor's window procedure, so an open filter editor can react
  // to a cancel addressed to the grid.
  if (FFilterEdit) FFilterEdit->WindowProc()(Message);
  // The grid's own cancel closes the in-title list, unless the mouse is on
  // the button that opened it (that press closes it itself).
  if (InTitleFilterListboxVisible() && reinterpret_cast<TControl*>(Message.LParam) == this &&
      !FPress.FilterButtonRect.Contains(SafeGetMouseCursorPos()))
    InTitleFilterListboxCloseUp(false);
}

bool TCustomDBGridVx::SelectCell(Integer ACol, Integer ARow) {
  if (!TCustomDBAxisGridVx::SelectCell(ACol, ARow)) return false;
  // A filter cell whose column has no visible filter is not entered.
  if (TDBGridFilterRowVx::IsFilterCell(this, ARow) && !CanFilterCol(RawToDataColumn(ACol))) return false;
  return true;
}

// ---------------------------------------------------------------------------
// Column moves and cell hooks
// ---------------------------------------------------------------------------

void TCustomDBGridVx::MoveCol(Integer DataCol, Integer Direction, bool Select) {
  // Moves the current column: settle the target, write pending edits, fire the exit event, move,
  // fire the enter event. A rectangle selection starts at the old cell before the move and is
  // extended to the new one after it.
  TAxisGridDataLinkVx* Link = DataLink();
  TDataSet* DS = Link->Active() ? Link->DataSet() : nullptr;
  const bool RectSelect = Select && DS && !FOptions.Contains(dgRowSelect) && CanSelectType(gstRectangle);
  if (RectSelect && FSelection->SelectionType() != gstRectangle) {
    FSelection->Rect()->Clear();
    FSelection->Rect()->Select(RawToDataColumn(Col()), DS->Bookmark(), false);
  }
  TColumnsVxList* Cols = VisibleColumns();
  // The contra columns at the end of the list cannot become current. With 10 columns and 2 contra
  // columns the last target is 7.
  const Integer Last = Cols->Count() - FContraColCount - 1;
  if (Last < 0) return;
  DataCol = std::clamp(DataCol, Integer(0), Last);
  // Hidden columns are stepped over in the given direction: asked for 3 with direction 1 while 3
  // is hidden, the move goes to 4. Direction 0 takes the column as it is.
  if (Direction != 0) {
    while (DataCol >= 0 && DataCol <= Last && !Cols->Columns(DataCol)->Visible()) DataCol += Direction;
    if (DataCol < 0 || DataCol > Last) return;
  }
  if (DataCol != SelectedIndex()) {
    const Integer Before = SelectedIndex();
    // Pending edits are written while the old column is still current, before any handler runs.
    Link->UpdateRecord();
    if (!FInColExit) {
      {
        // If the exit handler itself calls MoveCol, the flag keeps the event from firing again
        // inside its own handler.
        TScopedFlag InColExit(FInColExit);
        ColExit();
      }
      // The handler moved the cell itself.
      if (SelectedIndex() != Before) return;
    }
    if (!FOptions.Contains(dgAlwaysShowEditor)) HideEditor();
    if (RowPanelActive()) {
      // In the row panel the columns share one raw grid column, so the panel remembers the data
      // column and the grid stays on its first scrollable one.
      FGridRowPanel->SetCurrentCol(DataCol);
      SetCol(FixedColCount());
      if (ThemeServices()->ThemesEnabled()) InvalidateRow(0);
    } else if (!FOptions.Contains(dgRowSelect)) {
      SetCol(DataToRawColumn(DataCol));
    }
    TColumnVx* NewColumn = Cols->Columns(DataCol);
    // Check boxes and image lists change by stepping, so no editor is opened for them even when
    // editors are always shown.
    if (!IsSteppedKind(NewColumn->GetBarType()) && FOptions.Contains(dgAlwaysShowEditor)) ShowEditor();
    ColEnter();
  }
  if (RectSelect) FSelection->Rect()->Select(RawToDataColumn(Col()), DS->Bookmark(), true);
  if (InplaceSearching()) StopInplaceSearch();
  if (Cols->Count() > 0) {
    const Integer Now = SelectedIndex();
    if (Now >= 0 && Now < Cols->Count()) Columns()->SetUpDownBaseColumn(Cols->Columns(Now));
  }
}

void TCustomDBGridVx::ColEnter() {
  if (IsSelectionActive()) UpdateIme();
  if (FOnColEnter) FOnColEnter(this);
}

void TCustomDBGridVx::ColExit() {
  if (FOnColExit) FOnColExit(this);
}

void TCustomDBGridVx::CellClick(TColumnVx* Column) {
  if (FOnCellClick) FOnCellClick(Column);
}

void TCustomDBGridVx::ResetTabIndexedColumns() {
  if (!RowPanelActive()) return;
  TDBGridColumnsVx* Cols = Columns();
  std::vector<TColumnVx*> Sorted;
  // The columns are copied first, because setting an index reorders the collection being walked.
  for (Integer I = 0; I < Cols->Count(); ++I) Sorted.push_back(Cols->Columns(I));
  std::sort(Sorted.begin(), Sorted.end(), [](TColumnVx* A, TColumnVx* B) {
    const TColumnVxInRowPanelPlacement& PA = A->RowPlacement();
    const TColumnVxInRowPanelPlacement& PB = B->RowPlacement();
    // Left decides before Top: a column at Left 0, Top 20 comes before one at Left 50, Top 0. At
    // the same place a hidden column goes first.
    if (PA.Left != PB.Left) return PA.Left < PB.Left;
    if (PA.Top != PB.Top) return PA.Top < PB.Top;
    return !A->Visible() && B->Visible();
  });
  Cols->BeginUpdate();
  TScopeGuard End([&] { Cols->EndUpdate(); });
  for (Integer I = 0; I < Integer(Sorted.size()); ++I) Sorted[std::size_t(I)]->SetIndex(I);
}

void TCustomDBGridVx::CMChanged(TMessage& Message) {
  TCustomDBAxisGridVx::CMChanged(Message);
  if (UsesDesignControler() && ComponentState().Contains(csDesigning))
    DBGridVxDesigntControler()->KeyProperyModified(TCMChanged::From(Message).Child);
}

void TCustomDBGridVx::CenterCurRowInView() {
  if (!ViewScroll()) return;
  // Puts half a page above the current row: row 50 with 20 visible rows makes row 40 the top one.
  SetTopRow(Row() - GetVisibleRowCount() / 2);
}

}  // namespace vx
