// Keyboard navigation and commands of the data grid: the shortcut keys first,
// then the tables with and without Ctrl.

#include "dbgrid/DBGridVx.h"
#include "dbgrid/DBUtilsVx.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/Menus.h"
#include "platform/win/Input.h"

namespace vx {

namespace {

// Left and Right are not in the set. KeyDownWithCtrl clears the selection for these keys when
// Shift is up, so copy, cut and delete must not match here: they work on that selection.
bool IsCtrlShiftArrowOrPage(Word Key) {
  return Key == VK_PRIOR || Key == VK_NEXT || Key == VK_END || Key == VK_HOME || Key == VK_UP || Key == VK_DOWN;
}

// A shift state reduced to the modifiers a shortcut holds.
TShiftState ModifiersOf(TShiftState Shift) {
  // A shift state can also hold mouse buttons. Dropping them lets the result be compared for
  // equality or packed by ShortCut without a held button spoiling the match.
  TShiftState R;
  if (Shift.Contains(ssShift)) R.Include(ssShift);
  if (Shift.Contains(ssCtrl)) R.Include(ssCtrl);
  if (Shift.Contains(ssAlt)) R.Include(ssAlt);
  return R;
}

bool NoModifier(TShiftState Shift) { return ModifiersOf(Shift).Empty(); }

// Backspace removes one whole character: the text is UTF-8, so a character
// beyond the basic plane (a surrogate pair elsewhere) goes at once.
void DropLastCodePoint(String& Text) {
  while (!Text.empty() && (static_cast<unsigned char>(Text.back()) & 0xC0) == 0x80) Text.pop_back();
  // The loop has removed the continuation bytes, so the lead byte is left. For the bytes 61 C3 A9
  // the loop takes A9, this line takes C3, and 61 remains. An empty text stays empty.
  if (!Text.empty()) Text.pop_back();
}

}  // namespace

// ---------------------------------------------------------------------------
// Helpers of the key tables
// ---------------------------------------------------------------------------

// The steps of KeyDown and the moves they make.
class TCustomDBGridVx::TKeySteps {
 public:
  static bool RowHaveDetailPanel(TCustomDBGridVx& G);
  static bool CanAppendByKey(TCustomDBGridVx& G);
  // Down key: cancels an untouched insert, extends or resets the selection,
  // appends at the end where editing allows it.
  static void KeyNextRow(TCustomDBGridVx& G, bool Select, TShiftState Shift);
  static void KeyPriorRow(TCustomDBGridVx& G, bool Select, TShiftState Shift);
  static void KeyTab(TCustomDBGridVx& G, bool GoForward);
  static bool KeyCheckIsFilter(TCustomDBGridVx& G, Word Key, TShiftState Shift);
  static void FocusToDetailPanel(TCustomDBGridVx& G);
  static void KeyDownShortCuts(TCustomDBGridVx& G, Word& Key, TShiftState Shift, bool& Done);
  static void KeyDownWithCtrl(TCustomDBGridVx& G, Word& Key, TShiftState Shift);
  static void KeyVertMoveInRowPanel(TCustomDBGridVx& G, bool Up, TShiftState Shift);
  static void KeyDownWithoutCtrl(TCustomDBGridVx& G, Word& Key, TShiftState Shift);
};

bool TCustomDBGridVx::TKeySteps::RowHaveDetailPanel(TCustomDBGridVx& G) {
  bool Have = true;
  // Without a handler each row counts as having a panel. A handler starts from true and has to
  // clear the flag to refuse.
  if (G.OnCheckRowHaveDetailPanel()) G.OnCheckRowHaveDetailPanel()(&G, Have);
  return Have;
}

// The data set is used without a null check. KeyDown returns on an inactive link before any path
// leads here, and a new caller has to keep to that.
bool TCustomDBGridVx::TKeySteps::CanAppendByKey(TCustomDBGridVx& G) {
  TDataSet* DS = G.DataLink()->DataSet();
  return DS->CanModify() && !G.ReadOnly() && G.Options().Contains(dgEditing) &&
         G.AllowedOperations().Contains(alopAppendVx);
}

void TCustomDBGridVx::TKeySteps::KeyNextRow(TCustomDBGridVx& G, bool Select, TShiftState Shift) {
  TDataSet* DS = G.DataLink()->DataSet();
  // Both flags are asked, so an insert counts as untouched only when neither the data set nor the
  // link knows of a change.
  if (DS->State() == dsInsert && !DS->Modified() && !G.DataLink()->IsModified()) {
    // On an untouched row at the end, Down does nothing. Cancelling there would make repeated
    // presses remove and append the same empty row in turn.
    if (G.DataLink()->Eof()) return;
    DS->Cancel();
    return;
  }
  // Select counts only while Shift is held. Without Shift the move passes false, whatever the
  // caller asked for.
  if (Shift.Contains(ssShift))
    G.DoSelection(Select, 1, false, !G.AllowedSelections().Contains(gstRectangle));
  else
    G.DoSelection(false, 1, false, true);
  // Grouped, the end is the last shown row, not the data set's last record.
  if (CanAppendByKey(G) && (G.GroupingWorks() && G.CurGroupDataNode() ? G.GetEof() : G.DataLink()->Eof())) {
    // The end is tested after the move above, so this is reached only when that move has left the
    // grid at the end. With grouping the step goes through the group rows and not straight to
    // Append.
    if (G.GroupingWorks())
      G.DataGroupsMoveBy(1, true);
    else
      DS->Append();
  }
}

void TCustomDBGridVx::TKeySteps::KeyPriorRow(TCustomDBGridVx& G, bool Select, TShiftState Shift) {
  TDataSet* DS = G.DataLink()->DataSet();
  // Unlike Down, Up cancels an untouched insert only at the end of the data. An empty row inserted
  // between records is left by the ordinary move below.
  if (DS->State() == dsInsert && !DS->Modified() && G.DataLink()->Eof() && !G.DataLink()->IsModified()) {
    DS->Cancel();
    return;
  }
  if (Shift.Contains(ssShift))
    G.DoSelection(Select, -1, false, !G.AllowedSelections().Contains(gstRectangle));
  else
    G.DoSelection(false, -1, false, true);
}

// Moves to the next tab stop and changes the row when there is none left in that direction. The
// column is chosen inside one update block, and the editor is refreshed after that block has
// closed.
void TCustomDBGridVx::TKeySteps::KeyTab(TCustomDBGridVx& G, bool GoForward) {
  G.CheckClearSelection();
  TColumnVx* Current = G.SelectedIndex() >= 0 && G.SelectedIndex() < G.VisibleColumns()->Count()
                           ? G.VisibleColumns()->Columns(G.SelectedIndex())
                           : nullptr;
  G.BeginUpdate();
  {
    TScopeGuard Cleanup([&] { G.EndUpdate(); });
    TColumnVx* Next = G.Columns()->GetNextTabColumn(Current, GoForward);
    // Getting the same column back means that the row has no further tab stop. With a single tab
    // stop, each Tab therefore changes the row. A null Current with no column found takes the same
    // path.
    if (Next == Current) {
      if (GoForward) {
        // The row moves first and the column is chosen afterwards, so the first tab stop is
        // entered on the row that was reached.
        KeyNextRow(G, false, {});
        Next = G.Columns()->GetFirstTabColumn();
      } else {
        // The empty shift state matters here: backward tabbing holds Shift, and passing it on
        // would send KeyPriorRow into its selection branch.
        KeyPriorRow(G, false, {});
        // Mirror of the forward wrap: the row reached is entered at its last
        // tab stop (grouping takes it only on record rows).
        TGroupDataTreeNodeVx* Node = G.GroupingWorks() ? G.DataGrouping()->GetCurDataNode() : nullptr;
        // On a group row Next stays equal to Current, so the selected column does not change.
        if (!Node || Node->NodeType() != dntDataGroupVx) Next = G.Columns()->GetLastTabColumn();
      }
    }
    if (Next) {
      const Integer I = G.VisibleColumns()->IndexOf(Next);
      // A column that is not in the visible list gives -1 and leaves the selection as it is.
      if (I >= 0) G.SetSelectedIndex(I);
    }
  }
  if (G.EditorMode()) G.UpdateEdit();
}

// Lets Up leave the data for the filter row under the titles. It runs before KeyDown has checked
// that the link is active, so it makes that check itself.
bool TCustomDBGridVx::TKeySteps::KeyCheckIsFilter(TCustomDBGridVx& G, Word Key, TShiftState Shift) {
  if (Key != VK_UP || !G.STFilter()->Visible() || G.STFilter()->Location() != stflUnderTitleFilterVx ||
      !G.DataLink()->Active())
    return false;
  // Plain Up opens the filter only at the beginning of the data; elsewhere it falls through to the
  // row move. Ctrl+Up opens it from any record, so with this filter row shown it does not reach
  // the table with Ctrl.
  if (!G.DataLink()->Bof() && !Shift.Contains(ssCtrl)) return false;
  G.StartEditFilter(G.SelectedIndex());
  return true;
}

void TCustomDBGridVx::TKeySteps::FocusToDetailPanel(TCustomDBGridVx& G) {
  if (G.ComponentState().Contains(csLoading) || G.ComponentState().Contains(csDesigning)) return;
  TRowDetailPanelControlVx* Panel = G.RowDetailPanelControl();
  if (!Panel) return;
  // The panel's active control decides alone. If it cannot take the focus, the focus stays where
  // it is and the tab order is not searched.
  if (TWinControl* C = G.RowDetailPanel()->ActiveControl()) {
    if (C->CanFocus()) C->SetFocus();
    return;
  }
  std::vector<TWinControl*> List;
  // Without an active control the first one in tab order that can take the focus and is a tab stop
  // gets it. If there is none, nothing changes.
  Panel->GetTabOrderList(List);
  for (TWinControl* C : List) {
    if (C->CanFocus() && C->TabStop()) {
      C->SetFocus();
      return;
    }
  }
}

// ---------------------------------------------------------------------------
// KeyDown, KeyUp
// ---------------------------------------------------------------------------

void TCustomDBGridVx::KeyDown(Word& Key, TShiftState Shift) {
  // Set anew on each key press, before the handler and the moves run: true with Ctrl held, or when
  // the options do not include clearing the selection.
  FShiftRange.AntiSelection = Shift.Contains(ssCtrl) || !OptionsVx().Contains(dghClearSelection);
  // The handler runs first and sees the physical key, before Left and Right are exchanged. Setting
  // Key to 0 ends the processing here.
  if (OnKeyDown()) OnKeyDown()(this, Key, Shift);
  if (Key == 0) return;
  if (TKeySteps::KeyCheckIsFilter(*this, Key, Shift)) {
    Key = 0;
    return;
  }
  // Exchanged once, ahead of the shortcuts and both tables, so all of them work with the reading
  // direction: a pressed Left arrives there as VK_RIGHT. Further exchanges down the line would
  // undo this one.
  if (UseRightToLeftAlignment()) {
    if (Key == VK_LEFT)
      Key = VK_RIGHT;
    else if (Key == VK_RIGHT)
      Key = VK_LEFT;
  }
  // Everything below relies on an active link and uses its data set without asking again.
  if (!DataLink()->Active() || !CanGridAcceptKey(Key, Shift)) return;
  if (GroupingWorks()) {
    if (TGroupDataTreeNodeVx* Node = DataGrouping()->GetCurDataNode(); Node && Node->NodeType() != dntDataSetRecordVx) {
      // The search panel opens from group rows too (after grouping the
      // current row usually is one); they take every other key themselves.
      if (Search() && SearchPanel()->Enabled() &&
          ShortCut(Key, ModifiersOf(Shift)) == SearchPanel()->ShortCut()) {
        SearchPanel()->SetActive(true);
        Key = 0;
        return;
      }
      // Group and footer rows have their own key handling and do not reach the shortcuts or the
      // tables. A node of another kind falls through to them.
      if (Node->NodeType() == dntDataGroupVx) {
        KeyDownInGroupDataNode(Key, Shift);
        return;
      }
      if (Node->NodeType() == dntDataGroupFooterVx) {
        KeyDownInGroupFooterNode(Key, Shift);
        return;
      }
    }
  }
  bool Done = false;
  TKeySteps::KeyDownShortCuts(*this, Key, Shift, Done);
  // There are two ways to stop: Key at 0 means the key was used up, while Done keeps the tables
  // from acting and leaves Key for whoever called KeyDown.
  if (Done || Key == 0) return;
  if (Shift.Contains(ssCtrl))
    TKeySteps::KeyDownWithCtrl(*this, Key, Shift);
  else
    TKeySteps::KeyDownWithoutCtrl(*this, Key, Shift);
}

// Tries the shortcuts as one chain in which the first matching branch wins, so the order of the
// branches is their priority. The two search modes come last because they take plain keys such as
// Backspace and Escape.
void TCustomDBGridVx::TKeySteps::KeyDownShortCuts(TCustomDBGridVx& G, Word& Key, TShiftState Shift, bool& Done) {
  // Key and modifiers are packed into one value, so a match is exact: a shortcut of Ctrl+F is not
  // triggered by Ctrl+Shift+F.
  const TShortCut SC = ShortCut(Key, ModifiersOf(Shift));
  TColumnVx* Selected = G.SelectedIndex() >= 0 && G.SelectedIndex() < G.VisibleColumns()->Count()
                            ? G.VisibleColumns()->Columns(G.SelectedIndex())
                            : nullptr;
  auto OpenFindDialog = [&G] { G.ExecuteFindDialog(String(), String(), G.IsFindDialogShowAsModal()); };

  if (G.STFilter()->Visible() && G.STFilter()->Location() == stflInTitleFilterVx && Selected &&
      Selected->STFilter()->Visible() && SC == DBGridVxShowInTitleFilterBox) {
    G.DropDownInTitleFilter(Selected);
    Key = 0;
  } else if (G.Search() && G.SearchPanel()->Enabled() && SC == G.SearchPanel()->ShortCut()) {
    G.SearchPanel()->SetActive(true);
    Key = 0;
  } else if (SC == DBGridVxSetValueFromPrevRecordKey) {
    G.SetValueFromPrevRecord();
    Key = 0;
  } else if (SC == DBGridVxInplaceSearchKey && G.OptionsVx().Contains(dghIncSearch)) {
    // Both commands may share one key. The first press then starts the in-place search, and a
    // second press during the search ends it and opens the dialog.
    if (G.InplaceSearching() && G.OptionsVx().Contains(dghDialogFind) &&
        DBGridVxFindDialogKey == DBGridVxInplaceSearchKey) {
      G.StopInplaceSearch();
      OpenFindDialog();
    } else {
      G.StartInplaceSearch(String(), -1, ltdAllVx);
    }
    Key = 0;
  } else if (SC == DBGridVxFindDialogKey && G.OptionsVx().Contains(dghDialogFind)) {
    // A key shared with the in-place search gets here only when dghIncSearch is off, since the
    // branch above takes it otherwise.
    OpenFindDialog();
    Key = 0;
  } else if (Selected && Selected->CellButtons() && Selected->CellButtons()->GetButtonByShortCut(SC)) {
    Selected->CellButtons()->GetButtonByShortCut(SC)->DoDownUpAction();
    Key = 0;
  } else if (G.InplaceSearching() && !(G.InplaceEditor() && G.InplaceEditor()->Visible())) {
    // Key is left as it is on purpose: the search ends and the key goes on to the tables. F2, for
    // example, ends the search and then opens the editor in the same press.
    if (NoModifier(Shift) && (Key == VK_RETURN || Key == VK_ESCAPE || Key == VK_F2)) {
      G.StopInplaceSearch();
    } else if (NoModifier(Shift) && Key == VK_BACK) {
      String Text = G.InplaceSearchText();
      DropLastCodePoint(Text);
      G.SetInplaceSearchState(true, Text);
      G.InvalidateRow(G.Row());
      if (G.InplaceSearchTimer()) {
        // Switching the timer off and on again restarts its interval, so each Backspace gives the
        // full time once more. With a timeout of 0 or less it stays off.
        G.InplaceSearchTimer()->SetEnabled(false);
        G.InplaceSearchTimer()->SetEnabled(G.CurrentInplaceSearchTimeOut() > 0);
      }
      Key = 0;
    } else if (SC == DBGridVxInplaceSearchNextKey) {
      G.StartInplaceSearch(String(), G.CurrentInplaceSearchTimeOut(), ltdDownVx);
      Key = 0;
    } else if (SC == DBGridVxInplaceSearchPriorKey) {
      G.StartInplaceSearch(String(), G.CurrentInplaceSearchTimeOut(), ltdUpVx);
      Key = 0;
    }
  } else if (G.Search() && G.SearchPanel()->Location() == splCellInplaceVx && G.SearchPanel()->Active()) {
    if (NoModifier(Shift) && Key == VK_F2) {
      G.SetEditorMode(true);
      Key = 0;
    } else if (NoModifier(Shift) && (Key == VK_RETURN || Key == VK_ESCAPE)) {
      G.SearchPanel()->CancelSearchPanelMode();
      Key = 0;
    } else if (NoModifier(Shift) && Key == VK_BACK) {
      String Text = G.SearchPanel()->SearchingText();
      DropLastCodePoint(Text);
      G.SearchPanel()->SetSearchingText(Text);
      Key = 0;
    } else if (NoModifier(Shift) && Key == VK_DOWN) {
      // While the panel works inside the cells, Up and Down step between matches and not between
      // rows.
      G.SearchPanel()->FindNext();
      Key = 0;
    } else if (NoModifier(Shift) && Key == VK_UP) {
      G.SearchPanel()->FindPrev();
      Key = 0;
    }
    // Plain Left and Right go on to the tables and move the column. Any other key stops here,
    // handled or not: a letter keeps its value in Key but triggers no grid command.
    if (!(NoModifier(Shift) && (Key == VK_LEFT || Key == VK_RIGHT))) Done = true;
  }
}

void TCustomDBGridVx::TKeySteps::KeyDownWithCtrl(TCustomDBGridVx& G, Word& Key, TShiftState Shift) {
  TDataSet* DS = G.DataLink()->DataSet();
  const bool RangeSelect = Shift.Contains(ssShift) && G.Options().Contains(dgMultiSelect);
  // Only the vertical moves without Shift drop the selection. Shift extends it, and the clipboard
  // and delete commands still need it.
  if (!Shift.Contains(ssShift) && IsCtrlShiftArrowOrPage(Key)) G.CheckClearSelection();
  switch (Key) {
    case VK_PRIOR:
    case VK_UP:
      // ActiveRecord is the current record's place in the link's buffer, so moving back by it
      // reaches the first buffered record: from place 4 the move is -4.
      if (RangeSelect)
        G.DoSelection(true, -G.DataLink()->ActiveRecord(), false, false);
      else
        G.MoveBy(-G.DataLink()->ActiveRecord());
      break;
    case VK_NEXT:
    PageDown:
    {
      // The distance to the last buffered record. With 10 buffered records and the current one at
      // place 4 it is 10 - 4 - 1 = 5, which ends at place 9.
      const Integer Distance = G.DataLink()->BufferCount() - G.DataLink()->ActiveRecord() - 1;
      if (RangeSelect)
        G.DoSelection(true, Distance, false, false);
      else
        G.MoveBy(Distance);
    }
      break;
    case VK_DOWN:
      if (G.RowDetailPanel()->Active() && RowHaveDetailPanel(G)) {
        // The panel is shown before the focus moves, because a control in a hidden panel cannot
        // take the focus.
        G.RowDetailPanel()->SetVisible(true);
        FocusToDetailPanel(G);
        break;
      }
      // Without a detail panel for this row, Ctrl+Down does the same as Ctrl+Page Down.
      goto PageDown;
    case VK_END:
      if (RangeSelect)
        G.DoSelection(true, 1, true, false);
      else
        G.DataLast();
      break;
    case VK_HOME:
      if (RangeSelect)
        G.DoSelection(true, -1, true, false);
      else
        G.DataFirst();
      break;
    case VK_LEFT:
      G.MoveCol(0, 1, false);
      break;
    case VK_RIGHT:
      G.MoveCol(G.VisibleColumns()->Count() - 1, -1, false);
      break;
    case VK_INSERT:
    case 'C':
      // The command runs through a hook that may be unset. Whether or not it runs, the break leads
      // to Key = 0 and the key counts as used.
      if (G.EditActions().Contains(geaCopyVx) && G.CheckCopyAction() && DBGridVx_DoCopyAction())
        DBGridVx_DoCopyAction()(&G, false);
      break;
    case 'X':
      if (G.EditActions().Contains(geaCutVx) && G.CheckCutAction() && DBGridVx_DoCutAction())
        DBGridVx_DoCutAction()(&G, false);
      break;
    case 'V':
      // During an in-place search the clipboard text becomes search text and the data is not
      // touched.
      if (G.InplaceSearching()) {
        G.StartInplaceSearch(Clipboard()->AsText(), G.CurrentInplaceSearchTimeOut(), ltdAllVx);
      } else if (G.EditActions().Contains(geaPasteVx) && G.CheckPasteAction() && DBGridVx_DoPasteAction()) {
        DBGridVx_DoPasteAction()(&G, false);
      }
      break;
    case VK_DELETE:
      // A selection is handed to the delete hook where that action is enabled. Otherwise the
      // command deletes records, which needs a writable, non-empty data set and the delete
      // operation allowed.
      if (G.EditActions().Contains(geaDeleteVx) && G.Selection()->SelectionType() != gstNon) {
        if (G.CheckDeleteAction() && DBGridVx_DoDeleteAction()) DBGridVx_DoDeleteAction()(&G, false);
      } else if (!G.ReadOnly() && !DS->IsEmpty() && DS->CanModify() && G.AllowedOperations().Contains(alopDeleteVx)) {
        // A refused prompt leaves the switch and not the method, so the key is still used up.
        if (!G.DeletePrompt()) break;
        // Selected record bookmarks are deleted together; with none, the current record goes.
        if (G.Selection()->SelectionType() != gstRecordBookmarks || G.Selection()->Rows()->Count() == 0)
          DS->Delete();
        else
          G.Selection()->Rows()->Delete();
      }
      break;
    case 'A':
      // Ctrl has to be the only modifier. Ctrl+Alt+A or Ctrl+Shift+A selects nothing, though the
      // key is still consumed.
      if (ModifiersOf(Shift) == TShiftState{ssCtrl}) {
        if (G.EditActions().Contains(geaSelectAllVx) && G.CheckSelectAllAction())
          G.Selection()->SelectAll();
        else if (G.DataLink()->Active() && G.AllowedSelections().Contains(gstRecordBookmarks))
          G.Selection()->Rows()->SelectAll();
      }
      break;
    default:
      // Returns past the final assignment, so an unknown key keeps its value for the caller.
      return;
  }
  Key = 0;
}

// Moves up or down between the cells of one record in the row panel, and into the neighbouring
// record from its top or bottom cell.
void TCustomDBGridVx::TKeySteps::KeyVertMoveInRowPanel(TCustomDBGridVx& G, bool Up, TShiftState Shift) {
  TDBGridColumnsVx* Cols = G.Columns();
  TColumnVx* Selected = G.SelectedIndex() >= 0 && G.SelectedIndex() < G.VisibleColumns()->Count()
                            ? G.VisibleColumns()->Columns(G.SelectedIndex())
                            : nullptr;
  // Read before the selection changes and stored again at the end, so the column changes in
  // between do not lose the column that a run of Up and Down began in.
  TColumnVx* Base = Cols->UpDownBaseColumn() ? Cols->UpDownBaseColumn() : Selected;
  TColumnVx* Candidate = Cols->GetNextVertColumn(Selected, !Up);
  auto Select = [&G](TColumnVx* C) {
    const Integer I = C ? G.VisibleColumns()->IndexOf(C) : -1;
    if (I >= 0) G.SetSelectedIndex(I);
  };
  if (Up) {
    // A different candidate lies within the same record and is simply selected. The same column
    // means the top cell was reached, and a new record is tried unless the data is at its
    // beginning.
    if (Candidate != Selected || G.DataLink()->Bof()) {
      Select(Candidate);
    } else {
      Select(Cols->GetBottomColumn(Candidate));
      KeyPriorRow(G, true, Shift);
      // The bottom cell was selected in expectation of the record above. If the move ended at the
      // beginning of the data, the selection goes back to the cell it came from.
      if (G.DataLink()->Bof()) Select(Candidate);
    }
  } else {
    if (Candidate != Selected) {
      Select(Candidate);
    } else if (!G.DataLink()->Eof()) {
      Select(Cols->GetTopColumn(Candidate));
      // Held only for the row move. The guard clears it even if that move throws, for instance
      // when the current record cannot be posted.
      G.FLockAutoShowCurCell = true;
      {
        TScopeGuard Cleanup([&] { G.FLockAutoShowCurCell = false; });
        KeyNextRow(G, true, Shift);
      }
      if (G.DataLink()->Eof()) Select(Candidate);
    }
  }
  Cols->SetUpDownBaseColumn(Base);
}

void TCustomDBGridVx::SelectNextHorzColumnInRowPanel(bool GoRight) {
  const Integer Sel = SelectedIndex();
  TColumnVx* Current = Sel >= 0 && Sel < VisibleColumns()->Count() ? VisibleColumns()->Columns(Sel) : nullptr;
  // Current may be null when no valid column is selected. A missing or hidden result leaves the
  // selection alone.
  TColumnVx* Next = Columns()->GetNextHorzColumn(Current, GoRight, false, false);
  const Integer I = Next ? VisibleColumns()->IndexOf(Next) : -1;
  if (I >= 0) SetSelectedIndex(I);
}

void TCustomDBGridVx::TKeySteps::KeyDownWithoutCtrl(TCustomDBGridVx& G, Word& Key, TShiftState Shift) {
  TDataSet* DS = G.DataLink()->DataSet();
  const bool RangeSelect = Shift.Contains(ssShift) && G.Options().Contains(dgMultiSelect);
  const bool CellToCell = G.GridRowPanel()->Active() && G.GridRowPanel()->NavKeysNavigationType() == rpntCellToCellVx;
  const Integer LastCol = G.VisibleColumns()->Count() - 1;
  switch (Key) {
    case VK_TAB:
      // Alt+Tab belongs to the system, so the key is left unconsumed.
      if (Shift.Contains(ssAlt)) return;
      KeyTab(G, !Shift.Contains(ssShift));
      break;
    case VK_RETURN:
      // Unless Enter acts as Tab, the key passes through untouched.
      if (!G.OptionsVx().Contains(dghEnterAsTab)) return;
      KeyTab(G, !Shift.Contains(ssShift));
      break;
    case VK_ESCAPE: {
      G.DataLink()->Reset();
      G.Selection()->Clear();
      if (!G.Options().Contains(dgAlwaysShowEditor)) G.HideEditor();
      // Both states are read before WM_CANCELMODE is sent, since handling that message may end the
      // drag or sizing; the row drag is tested again afterwards.
      const TGridStateVx S = G.GridState();
      const TDBGridVxState Own = G.DBGridVxState();
      if (S == gsRowSizingVx || S == gsColSizingVx || S == gsColMovingVx || Own == TDBGridVxState::dgsColSizing ||
          Own == TDBGridVxState::dgsRowMoving || Own == TDBGridVxState::dgsGroupPanelTitleMoving)
        G.Perform(WM_CANCELMODE, 0, 0);
      // A cancelled row drag moves nothing; cancelled live sizing lets the view scroll again.
      if (Own == TDBGridVxState::dgsRowMoving) G.StopTracking();
      if (G.FPointer) G.FPointer->UnlockLiveSizingHorzScrolling();
      break;
    }
    case VK_PRIOR:
    case VK_NEXT: {
      // One page is the number of visible data rows: with 20 of them the keys move by -20 and 20.
      const Integer Distance = Key == VK_PRIOR ? -G.VisibleDataRowCount() : G.VisibleDataRowCount();
      if (RangeSelect) {
        G.DoSelection(true, Distance, false, !G.AllowedSelections().Contains(gstRectangle));
      } else {
        G.CheckClearSelection();
        // With view scrolling the records are fetched before moving down, so the move finds them
        // in the table.
        if (Key == VK_NEXT && G.ViewScroll() && G.MemTable()) G.FetchRecordsInView();
        G.MoveBy(Distance);
      }
      break;
    }
    case VK_END:
      // Under row select, or with one visible column, there is no column to go to and End moves to
      // the last record. With five visible columns LastCol is 4 and End moves to that column.
      if (G.Options().Contains(dgRowSelect)) {
        DS->Last();
      } else if (LastCol == 0) {
        if (RangeSelect) {
          G.DoSelection(true, 1, true, false);
        } else {
          G.CheckClearSelection();
          DS->Last();
        }
      } else {
        G.MoveCol(LastCol, -1, RangeSelect);
      }
      break;
    case VK_HOME:
      if (G.Options().Contains(dgRowSelect)) {
        DS->First();
      } else if (LastCol == 0) {
        if (RangeSelect) {
          G.DoSelection(true, -1, true, false);
        } else {
          G.CheckClearSelection();
          DS->First();
        }
      } else {
        G.MoveCol(0, 1, RangeSelect);
      }
      break;
    case VK_LEFT:
    case VK_RIGHT: {
      const bool Right = Key == VK_RIGHT;
      if (G.Options().Contains(dgRowSelect)) {
        // The qualified name calls the base version directly. This method then returns at once, so
        // the base alone decides what becomes of Key.
        G.TCustomDBAxisGridVx::KeyDown(Key, Shift);
        return;
      }
      if (RangeSelect) {
        G.MoveCol(G.SelectedIndex() + (Right ? 1 : -1), Right ? 1 : -1, true);
      } else if (CellToCell) {
        G.CheckClearSelection();
        G.SelectNextHorzColumnInRowPanel(Right);
      } else {
        G.CheckClearSelection();
        G.MoveCol(G.SelectedIndex() + (Right ? 1 : -1), Right ? 1 : -1, false);
      }
      break;
    }
    case VK_UP:
      if (CellToCell)
        KeyVertMoveInRowPanel(G, true, Shift);
      else
        KeyPriorRow(G, true, Shift);
      break;
    case VK_DOWN:
      // An open detail panel takes the focus on Down before any row move is considered. Ctrl+Down
      // is the key that also opens it.
      if (G.RowDetailPanel()->Active() && G.RowDetailPanel()->Visible())
        FocusToDetailPanel(G);
      else if (CellToCell)
        KeyVertMoveInRowPanel(G, false, Shift);
      else
        KeyNextRow(G, true, Shift);
      break;
    case VK_INSERT:
      if (!Shift.Contains(ssShift)) {
        if (DS->CanModify() && !G.ReadOnly() && G.Options().Contains(dgEditing)) {
          G.CheckClearSelection();
          // Inserting at the current place is preferred; appending is used only where inserting is
          // not allowed.
          if (G.AllowedOperations().Contains(alopInsertVx))
            G.DataInsert();
          else if (G.AllowedOperations().Contains(alopAppendVx))
            G.DataAppend();
        }
      } else if (G.EditActions().Contains(geaPasteVx) && G.CheckPasteAction() && DBGridVx_DoPasteAction()) {
        DBGridVx_DoPasteAction()(&G, false);
      }
      break;
    case VK_DELETE:
      if (Shift.Contains(ssShift) && G.EditActions().Contains(geaCutVx) && G.CheckCutAction() && DBGridVx_DoCutAction())
        DBGridVx_DoCutAction()(&G, false);
      break;
    case VK_MULTIPLY:
    case VK_ADD:
    case VK_SUBTRACT: {
      if (G.ViewScroll() && G.MemTable() && G.MemTable()->MemTableIsTreeList()) {
        // The row is counted from the first data row: grid row 3 below one title row is view row
        // 2.
        const Integer ViewRow = G.Row() - G.GetTopDataOffset();
        const bool Expanded = G.MemTable()->GetTreeNodeExpanded(ViewRow);
        // The multiply key toggles, plus expands and minus collapses: for minus, the comparison
        // with VK_ADD gives false.
        const bool Value = Key == VK_MULTIPLY ? !Expanded : Key == VK_ADD;
        G.MemTable()->IMemTableSetTreeNodeExpanded(ViewRow, Value);
      } else if (G.RowDetailPanel()->Active() && RowHaveDetailPanel(G)) {
        const bool Value = Key == VK_MULTIPLY ? !G.RowDetailPanel()->Visible() : Key == VK_ADD;
        G.RowDetailPanel()->SetVisible(Value);
      }
      break;
    }
    case VK_F2:
      G.SetEditorMode(true);
      break;
    default:
      return;
  }
  Key = 0;
}

void TCustomDBGridVx::KeyUp(Word& Key, TShiftState Shift) {
  // Releasing Ctrl finishes the sort marking, before the base class sees the key.
  if (Key == VK_CONTROL && SortMarking()) FinishSortMarking();
  TCustomDBAxisGridVx::KeyUp(Key, Shift);
}

}  // namespace vx
