// The vertical grid's keyboard: the key map of a record form (Up and Down
// between field rows, Left and Right between records), tab handling, the
// typed characters of numeric and check box rows, and the action checks.

#include <memory>

#include "platform/db/DBConsts.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/Clipboard.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/win/Input.h"
#include "vertgrid/DBVertGridsVx.h"

namespace vx {

namespace {

// Turns keystrokes into moves between field rows, moves between records, selection changes and
// clipboard actions. KeyDown is the hub: it lets the event handler see the key first, swaps Left
// and Right for right-to-left layouts, then branches on Ctrl into two key maps. The maps call the
// record and tab methods, and the action checks decide whether a clipboard, delete or select-all
// key may act. Two fields link the stages of one keystroke: FKeyShift, stored by KeyDown, is read
// by WMChar, and FIsESCKey, set there for Escape, is cleared by KeyPress.
bool ExactlyShift(TShiftState Shift) { return Shift == TShiftState{ssShift}; }
bool ExactlyCtrl(TShiftState Shift) { return Shift == TShiftState{ssCtrl}; }

// Releases the grid's update lock also when a record move raises.
class TUpdateLockVx {
 public:
  explicit TUpdateLockVx(TCustomDBAxisGridVx* Grid) : FGrid(Grid) { FGrid->BeginUpdate(); }
  ~TUpdateLockVx() { FGrid->EndUpdate(); }
  // A copy would call EndUpdate a second time for a single BeginUpdate.
  TUpdateLockVx(const TUpdateLockVx&) = delete;
  TUpdateLockVx& operator=(const TUpdateLockVx&) = delete;

 private:
  TCustomDBAxisGridVx* FGrid;
};


}  // namespace

// --- action checks -----------------------------------------------------------

bool TCustomDBVertGridVx::CheckCopyAction() { return DataLink()->Active() && FEditActions.Contains(geaCopyVx); }

bool TCustomDBVertGridVx::CheckCutAction() {
  if (!DataLink()->Active() || ReadOnly() || !FEditActions.Contains(geaCutVx)) return false;
  TDataSet* DS = DataLink()->DataSet();
  return DS && !DS->IsEmpty() && DS->CanModify();
}

// Deleting needs alopDeleteVx on top of what cutting needs: a writable, non-empty dataset and the
// action enabled in FEditActions.
bool TCustomDBVertGridVx::CheckDeleteAction() {
  if (!DataLink()->Active() || ReadOnly() || !FEditActions.Contains(geaDeleteVx)) return false;
  if (!AllowedOperations().Contains(alopDeleteVx)) return false;
  TDataSet* DS = DataLink()->DataSet();
  return DS && !DS->IsEmpty() && DS->CanModify();
}

// Unlike cut and delete this does not ask for an existing record, so an empty dataset alone does
// not rule out a paste.
bool TCustomDBVertGridVx::CheckPasteAction() {
  if (!FEditActions.Contains(geaPasteVx) || !DataLink()->Active() || ReadOnly()) return false;
  TDataSet* DS = DataLink()->DataSet();
  if (!DS || !DS->CanModify()) return false;
  // A record still being inserted takes a paste without the update permission; changing an
  // existing record needs it.
  if (DS->State() != dsInsert && !AllowedOperations().Contains(alopUpdateVx)) return false;
  return ClipboardHasPasteFormat();
}

bool TCustomDBVertGridVx::CheckSelectAllAction() {
  if (!DataLink()->Active()) return false;
  TDataSet* DS = DataLink()->DataSet();
  return DS && !DS->IsEmpty() && !FAllowedSelections.Empty();
}

// One hit among the registered format, Unicode text and plain text is enough.
bool TCustomDBVertGridVx::ClipboardHasPasteFormat() {
  TClipboard* C = Clipboard();
  return C->HasFormat(C->RegisterFormat("ZIVEDOD")) || C->HasFormat(CF_UNICODETEXT) || C->HasFormat(CF_TEXT);
}

void TCustomDBVertGridVx::DoCopyAction() { DBVertGridVx_DoCopyAction(this, false); }
void TCustomDBVertGridVx::DoCutAction() { DBVertGridVx_DoCutAction(this, false); }
void TCustomDBVertGridVx::DoPasteAction() { DBVertGridVx_DoPasteAction(this, false); }

bool TCustomDBVertGridVx::WantInplaceEditorKey(Word Key, TShiftState Shift) {
  if (Key == VK_END || Key == VK_HOME || Key == VK_LEFT || Key == VK_RIGHT) return false;
  return TCustomDBAxisGridVx::WantInplaceEditorKey(Key, Shift);
}

bool TCustomDBVertGridVx::ConfirmDeleteRecord() {
  if (!FOptions.Contains(dgvhConfirmDelete)) return true;
  // Whatever closes the dialog with a result other than mrCancel counts as consent.
  return MessageDlg(SDeleteRecordQuestion, mtConfirmation, mbOKCancel, 0) != mrCancel;
}

// --- record moves ------------------------------------------------------------

void TCustomDBVertGridVx::NextRecord() {
  // The dataset is used without a null test, so callers must have an active link, which KeyDown
  // checks before it gets here.
  TDataSet* DS = DataLink()->DataSet();
  // A new record that nobody has typed into is dropped instead of stored. At the end of the data
  // it simply stays, so repeated steps forward do not pile up blank records.
  if (DS->State() == dsInsert && !DS->Modified() && !DataLink()->IsModified()) {
    if (DataLink()->Eof()) return;
    DS->Cancel();
  } else {
    {
      TUpdateLockVx Lock(this);
      DataLink()->MoveBy(1);
    }
    // The move ran into the end, so the step turns into a new record if the dataset, the options
    // and the allowed operations permit it. This lock is already released by then.
    if (DataLink()->Eof() && DS->CanModify() && !ReadOnly() && FOptions.Contains(dgvhEditing) &&
        AllowedOperations().Contains(alopAppendVx))
      DS->Append();
  }
}

void TCustomDBVertGridVx::PriorRecord() {
  TDataSet* DS = DataLink()->DataSet();
  // Cancelling an untouched record at the end is the whole step back; a MoveBy(-1) after it would
  // go one record too far.
  if (DS->State() == dsInsert && !DS->Modified() && DataLink()->Eof() && !DataLink()->IsModified()) {
    DS->Cancel();
    return;
  }
  TUpdateLockVx Lock(this);
  DataLink()->MoveBy(-1);
}

void TCustomDBVertGridVx::RowTab(bool Forward) {
  // Comparing the row before and after the move tells whether there was another row to go to. If
  // not, the tab leaves the record or the grid.
  const Integer OldRow = Row();
  if (Forward)
    MoveCurRow(Row() + 1, 1);
  else
    MoveCurRow(Row() - 1, -1);
  if (Row() != OldRow) return;
  if (FOptionsVx.Contains(dgvhRowsIsTabControlsVx)) {
    TCustomForm* Form = GetParentForm(this);
    if (!Form) return;
    // The flag is up just while SelectNext runs, and the guard lowers it even if the focus change
    // raises.
    FActualNextControlSelecting = true;
    {
      TScopeGuard Done([&] { FActualNextControlSelecting = false; });
      Form->SelectNext(Forward ? static_cast<TWinControl*>(FLastTabControl) : FFirstTabControl, Forward, true);
    }
    return;
  }
  if (Forward) {
    NextRecord();
    // Tabbing forwards enters the next record at its first visible row, and backwards the previous
    // one at its last, so the tab order runs on across records.
    if (VisibleFieldRowCount() > 0) SetSelectedIndex(VisibleFieldRow(0)->Index());
  } else {
    PriorRecord();
    // At the beginning of the data there was no previous record to enter, so the current row is
    // kept.
    if (!DataLink()->Bof() && VisibleFieldRowCount() > 0)
      SetSelectedIndex(VisibleFieldRow(VisibleFieldRowCount() - 1)->Index());
  }
}

void TCustomDBVertGridVx::ColTab(bool Forward) {
  // With the grid's one data column a step always passes the column's end:
  // Tab fetches the next record, Shift+Tab the previous one.
  if (FOptionsVx.Contains(dgvhRowsIsTabControlsVx)) return;
  // This lock also spans the Cancel and Append of NextRecord, which run outside that method's own
  // lock.
  TUpdateLockVx Lock(this);
  if (Forward)
    NextRecord();
  else
    PriorRecord();
}

// --- keys ----------------------------------------------------------------

bool TCustomDBVertGridVx::SelectionKey(TShiftState Shift) {
  // Shift must be the sole modifier; with Alt added the key moves the current row instead.
  return ExactlyShift(Shift) &&
         (FAllowedSelections.Contains(vgstRowsVx) || FAllowedSelections.Contains(vgstRectangleVx));
}

void TCustomDBVertGridVx::SelectionMove(Integer Distance) {
  // When both rectangles and rows may be selected the argument is false, so rectangles take
  // precedence. A negative distance goes up.
  Selection()->MoveSelectionShip(!FAllowedSelections.Contains(vgstRectangleVx), Distance);
}

TDBVertGridCategoryTreeNodeVx* TCustomDBVertGridVx::CurrentCategoryRowNode() {
  if (!RowCategoriesActive()) return nullptr;
  TDBVertGridCategoryTreeListVx* Tree = RowCategories()->CurrentCategoryTree();
  // A grid row number doubles as an index into the flat list of tree nodes, so it is checked
  // against that list before use.
  if (!Tree || Row() < 0 || Row() >= Tree->GetFlatItemsCount()) return nullptr;
  TDBVertGridCategoryTreeNodeVx* Node = Tree->GetFlatItem(Row());
  return Node && Node->RowType() == vgctCategoryRowVx ? Node : nullptr;
}

void TCustomDBVertGridVx::KeyDown(Word& Key, TShiftState Shift) {
  FKeyShift = Shift;
  // Calling TWinControl here, not the direct base class, raises OnKeyDown before the grid acts. A
  // handler that sets Key to 0 ends the processing.
  TWinControl::KeyDown(Key, Shift);
  if (Key == 0) return;
  if (!DataLink()->Active() || !CanGridAcceptKey(Key, Shift)) return;
  // From here on Left means the previous record and Right the next one. In a right-to-left grid a
  // pressed Left arrives below as VK_RIGHT and calls NextRecord.
  if (UseRightToLeftAlignment()) {
    if (Key == VK_LEFT)
      Key = VK_RIGHT;
    else if (Key == VK_RIGHT)
      Key = VK_LEFT;
  }
  EditorSearchShortCut(ShortCut(Key, Shift));
  TDataSet* DS = DataLink()->DataSet();
  // End, Home, Left and Right never go to the in-place editor, so a shown
  // editor does not keep them from moving records.
  const bool Records = !FOptionsVx.Contains(dgvhRowsIsTabControlsVx);
  // The page step: with 10 rows visible, Page Down on row 3 aims at row 13.
  const Integer V = GetVisibleRowCount();
  // On a category row Left and Right fold and unfold the category instead of changing the record.
  // Elsewhere this is null and the sign keys do nothing.
  TDBVertGridCategoryTreeNodeVx* CatNode = CurrentCategoryRowNode();
  if (!Shift.Contains(ssCtrl)) {
    switch (Key) {
      case VK_TAB:
        if (Shift.Contains(ssAlt)) break;
        if (FOptionsVx.Contains(dgvhTabToNextRowVx))
          RowTab(!Shift.Contains(ssShift));
        else
          ColTab(!Shift.Contains(ssShift));
        break;
      case VK_RETURN:
        if (FOptionsVx.Contains(dgvhEnterToNextRowVx)) {
          // Backwards the search for a shown row runs upwards too, or a
          // hidden row above would turn the move back onto the current row.
          if (Shift.Contains(ssShift))
            MoveCurRow(Row() - 1, -1);
          else
            MoveCurRow(Row() + 1, 1);
          // Key is consumed here, and KeyPress swallows the carriage return that follows under the
          // same option.
          Key = 0;
        }
        break;
      case VK_ESCAPE:
        ClearSelection();
        // The Korean input method sees the Escape that ended a composition.
        if (SysLocale().PriLangID == LANG_KOREAN) FIsESCKey = true;
        DataLink()->Reset();
        if (!FOptions.Contains(dgvhAlwaysShowEditor)) HideEditor();
        break;
      case VK_PRIOR:
        if (SelectionKey(Shift))
          SelectionMove(-V);
        else
          MoveCurRow(Row() - V, -1);
        break;
      case VK_NEXT:
        // Past the end the search runs upwards to the last row shown.
        if (SelectionKey(Shift))
          SelectionMove(V);
        else
          MoveCurRow(Row() + V, -1);
        break;
      case VK_END:
        if (Records) DS->Last();
        break;
      case VK_HOME:
        if (Records) DS->First();
        break;
      case VK_LEFT:
        if (CatNode)
          CatNode->Collapse();
        else if (Records)
          PriorRecord();
        break;
      case VK_RIGHT:
        if (CatNode)
          CatNode->Expand();
        else if (Records)
          NextRecord();
        break;
      case VK_UP:
        if (SelectionKey(Shift))
          SelectionMove(-1);
        else
          MoveCurRow(Row() - 1, -1);
        break;
      case VK_DOWN:
        if (SelectionKey(Shift))
          SelectionMove(1);
        else
          MoveCurRow(Row() + 1, 1);
        break;
      case VK_INSERT:
        if (DS->CanModify() && !ReadOnly() && FOptions.Contains(dgvhEditing) && Records &&
            AllowedOperations().Contains(alopInsertVx))
          DS->Insert();
        break;
      case VK_MULTIPLY:
        if (CatNode) CatNode->SetExpanded(!CatNode->Expanded());
        break;
      case VK_ADD:
        if (CatNode) CatNode->Expand();
        break;
      case VK_SUBTRACT:
        if (CatNode) CatNode->Collapse();
        break;
      case VK_F2:
        SetEditorMode(true);
        break;
      default:
        break;
    }
    return;
  }
  // With Ctrl held, Left and Right jump to the first and last record where the plain keys go one
  // record.
  switch (Key) {
    case VK_LEFT:
      if (Records) DS->First();
      break;
    case VK_RIGHT:
      if (Records) DS->Last();
      break;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_UP:
    case VK_DOWN: {
      // The base grid's handling would raise OnKeyDown a second time.
      TKeyEvent Saved = OnKeyDown();
      SetOnKeyDown(nullptr);
      {
        // Without the guard an exception in the base handling would leave the grid with no
        // OnKeyDown handler.
        TScopeGuard Restore([&] { SetOnKeyDown(std::move(Saved)); });
        TCustomDBAxisGridVx::KeyDown(Key, Shift);
      }
      break;
    }
    case VK_INSERT:
    case 'C':
      // Ctrl must stand alone because AltGr arrives as Ctrl plus Alt, and a character typed that
      // way must not copy.
      if (CheckCopyAction() && ExactlyCtrl(Shift)) DoCopyAction();
      break;
    case 'X':
      if (CheckCutAction() && ExactlyCtrl(Shift)) DoCutAction();
      break;
    case 'V':
      if (CheckPasteAction() && ExactlyCtrl(Shift)) DoPasteAction();
      break;
    case VK_DELETE:
      // The question comes last, so the user is asked only when the deletion can go ahead.
      if (CheckDeleteAction() && Records && ConfirmDeleteRecord()) DS->Delete();
      break;
    case 'A':
      if (CheckSelectAllAction() && ExactlyCtrl(Shift)) {
        // The widest permitted kind wins and just one branch runs. If none of these three is
        // permitted, nothing is selected.
        if (FAllowedSelections.Contains(vgstAllVx))
          Selection()->SelectAll();
        else if (FAllowedSelections.Contains(vgstRowsVx))
          Selection()->Rows()->SelectAll();
        else if (FAllowedSelections.Contains(vgstRectangleVx))
          Selection()->SelectAllDataCells();
      }
      break;
    case VK_MULTIPLY:
      if (CatNode) {
        if (CatNode->Expanded())
          CatNode->NodeOwner()->CollapseAll();
        else
          CatNode->NodeOwner()->ExpandAll();
      }
      break;
    case VK_ADD:
      if (CatNode) CatNode->NodeOwner()->ExpandAll();
      break;
    case VK_SUBTRACT:
      if (CatNode) CatNode->NodeOwner()->CollapseAll();
      break;
    default:
      break;
  }
}

void TCustomDBVertGridVx::KeyPress(Char& Key) {
  FIsESCKey = false;
  if (Key == U'\r') {
    if (FOptionsVx.Contains(dgvhEnterToNextRowVx)) {
      Key = 0;
      return;
    }
    // Enter stores the pending edit in the field when the editor is not permanently shown, and the
    // key then still goes to the base class.
    if (!FOptions.Contains(dgvhAlwaysShowEditor) && DataLink()->Active()) DataLink()->UpdateRecord();
  }
  TCustomDBAxisGridVx::KeyPress(Key);
}

void TCustomDBVertGridVx::WMChar(TMessage& Message) {
  const Integer Index = GetSelectedIndex();
  TFieldRowVx* R = Index >= 0 && Index < Rows()->Count() ? Rows()->Items(Index) : nullptr;
  Char Ch = CharFromMessage(Message);
  // A full stop typed into a row of any kind of number is the locale's
  // decimal separator, as in the data grid.
  if (R && Ch == U'.' && R->Field() && IsNumericFieldType(R->Field()->DataType())) {
    const Char Sep = FormatSettings().DecimalSeparator;
    // With a comma as separator the typed "." becomes ",". It is written back into the message
    // because the base class reads the character from there.
    if (Sep != U'.' && Sep != 0) {
      Ch = Sep;
      Message.WParam = static_cast<WPARAM>(Ch);
    }
  }
  // Space steps the value forwards and Shift+Space backwards. A character message carries no shift
  // state, hence the one KeyDown stored.
  if (R && Ch == U' ' && (R->GetBarType() == ctKeyImageList || R->GetBarType() == ctCheckboxes)) {
    // The key press events may take the space first; the cell editor does
    // not see it either way.
    if (!DoKeyPress(Message) && CharFromMessage(Message) == U' ')
      R->SetNextFieldValue(FKeyShift.Contains(ssShift) ? -1 : 1);
    return;
  }
  TCustomDBAxisGridVx::WMChar(Message);
}

}  // namespace vx
