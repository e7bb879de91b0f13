// Keyboard navigation and commands of the data grid: the shortcut keys first,
// then the tables with and without Ctrl.

#include "dbgrid/DBGridVx.h"
#include "dbgrid/DBUtilsVx.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/Menus.h"
#include "platform/win/Input.h"

namespace vx {

namespace {

bool IsCtrlShiftArrowOrPage(Word Key) {
  return Key == VK_PRIOR || Key == VK_NEXT || Key == VK_END || Key == VK_HOME || Key == VK_UP || Key == VK_DOWN;
}

// A shift state reduced to the modifiers a shortcut holds.
TShiftState ModifiersOf(TShiftState Shift) {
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
  if (!Text.empty()) Text.pop_back();
}

}  // namespace

// ---------------------------------------------------------------------------
// Entry points filled by the filter row, the in-place search and the find
// dialog (grouping fills its own with the group rows).
// ---------------------------------------------------------------------------


// ---------------------------------------------------------------------------
// Helpers of the key tables
// ---------------------------------------------------------------------------

bool TCustomDBGridVx::RowHaveDetailPanel() {
  bool Have = true;
  if (OnCheckRowHaveDetailPanel()) OnCheckRowHaveDetailPanel()(this, Have);
  return Have;
}

bool TCustomDBGridVx::CanAppendByKey() {
  TDataSet* DS = DataLink()->DataSet();
  return DS->CanModify() && !ReadOnly() && Options().Contains(dgEditing) &&
         AllowedOperations().Contains(alopAppendVx);
}

void TCustomDBGridVx::KeyNextRow(bool Select, TShiftState Shift) {
  TDataSet* DS = DataLink()->DataSet();
  if (DS->State() == dsInsert && !DS->Modified() && !DataLink()->IsModified()) {
    if (DataLink()->Eof()) return;
    DS->Cancel();
    return;
  }
  if (Shift.Contains(ssShift))
    DoSelection(Select, 1, false, !AllowedSelections().Contains(gstRectangle));
  else
    DoSelection(false, 1, false, true);
  // Grouped, the end is the last shown row, not the data set's last record.
  if (CanAppendByKey() && (GroupingWorks() && CurGroupDataNode() ? GetEof() : DataLink()->Eof())) {
    if (GroupingWorks())
      DataGroupsMoveBy(1, true);
    else
      DS->Append();
  }
}

void TCustomDBGridVx::KeyPriorRow(bool Select, TShiftState Shift) {
  TDataSet* DS = DataLink()->DataSet();
  if (DS->State() == dsInsert && !DS->Modified() && DataLink()->Eof() && !DataLink()->IsModified()) {
    DS->Cancel();
    return;
  }
  if (Shift.Contains(ssShift))
    DoSelection(Select, -1, false, !AllowedSelections().Contains(gstRectangle));
  else
    DoSelection(false, -1, false, true);
}

void TCustomDBGridVx::KeyTab(bool GoForward) {
  CheckClearSelection();
  TColumnVx* Current = SelectedIndex() >= 0 && SelectedIndex() < VisibleColumns()->Count()
                           ? VisibleColumns()->Columns(SelectedIndex())
                           : nullptr;
  BeginUpdate();
  try {
    TColumnVx* Next = Columns()->GetNextTabColumn(Current, GoForward);
    if (Next == Current) {
      if (GoForward) {
        KeyNextRow(false, {});
        Next = Columns()->GetFirstTabColumn();
      } else {
        KeyPriorRow(false, {});
        // Mirror of the forward wrap: the row reached is entered at its last
        // tab stop (grouping takes it only on record rows).
        TGroupDataTreeNodeVx* Node = GroupingWorks() ? DataGrouping()->GetCurDataNode() : nullptr;
        if (!Node || Node->NodeType() != dntDataGroupVx) Next = Columns()->GetLastTabColumn();
      }
    }
    if (Next) {
      const Integer I = VisibleColumns()->IndexOf(Next);
      if (I >= 0) SetSelectedIndex(I);
    }
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
  if (EditorMode()) UpdateEdit();
}

bool TCustomDBGridVx::KeyCheckIsFilter(Word Key, TShiftState Shift) {
  if (Key != VK_UP || !STFilter()->Visible() || STFilter()->Location() != stflUnderTitleFilterVx ||
      !DataLink()->Active())
    return false;
  if (!DataLink()->Bof() && !Shift.Contains(ssCtrl)) return false;
  StartEditFilter(SelectedIndex());
  return true;
}

void TCustomDBGridVx::FocusToDetailPanel() {
  if (ComponentState().Contains(csLoading) || ComponentState().Contains(csDesigning)) return;
  TRowDetailPanelControlVx* Panel = RowDetailPanelControl();
  if (!Panel) return;
  if (TWinControl* C = RowDetailPanel()->ActiveControl()) {
    if (C->CanFocus()) C->SetFocus();
    return;
  }
  std::vector<TWinControl*> List;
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
  FShiftRange.AntiSelection = Shift.Contains(ssCtrl) || !OptionsVx().Contains(dghClearSelection);
  if (OnKeyDown()) OnKeyDown()(this, Key, Shift);
  if (Key == 0) return;
  if (KeyCheckIsFilter(Key, Shift)) {
    Key = 0;
    return;
  }
  if (UseRightToLeftAlignment()) {
    if (Key == VK_LEFT)
      Key = VK_RIGHT;
    else if (Key == VK_RIGHT)
      Key = VK_LEFT;
  }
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
  KeyDownShortCuts(Key, Shift, Done);
  if (Done || Key == 0) return;
  if (Shift.Contains(ssCtrl))
    KeyDownWithCtrl(Key, Shift);
  else
    KeyDownWithoutCtrl(Key, Shift);
}

void TCustomDBGridVx::KeyDownShortCuts(Word& Key, TShiftState Shift, bool& Done) {
  const TShortCut SC = ShortCut(Key, ModifiersOf(Shift));
  TColumnVx* Selected = SelectedIndex() >= 0 && SelectedIndex() < VisibleColumns()->Count()
                            ? VisibleColumns()->Columns(SelectedIndex())
                            : nullptr;
  auto OpenFindDialog = [this] { ExecuteFindDialog(String(), String(), IsFindDialogShowAsModal()); };

  if (STFilter()->Visible() && STFilter()->Location() == stflInTitleFilterVx && Selected &&
      Selected->STFilter()->Visible() && SC == DBGridVxShowInTitleFilterBox) {
    DropDownInTitleFilter(Selected);
    Key = 0;
  } else if (Search() && SearchPanel()->Enabled() && SC == SearchPanel()->ShortCut()) {
    SearchPanel()->SetActive(true);
    Key = 0;
  } else if (SC == DBGridVxSetValueFromPrevRecordKey) {
    SetValueFromPrevRecord();
    Key = 0;
  } else if (SC == DBGridVxInplaceSearchKey && OptionsVx().Contains(dghIncSearch)) {
    if (InplaceSearching() && OptionsVx().Contains(dghDialogFind) &&
        DBGridVxFindDialogKey == DBGridVxInplaceSearchKey) {
      StopInplaceSearch();
      OpenFindDialog();
    } else {
      StartInplaceSearch(String(), -1, ltdAllVx);
    }
    Key = 0;
  } else if (SC == DBGridVxFindDialogKey && OptionsVx().Contains(dghDialogFind)) {
    OpenFindDialog();
    Key = 0;
  } else if (Selected && Selected->CellButtons() && Selected->CellButtons()->GetButtonByShortCut(SC)) {
    Selected->CellButtons()->GetButtonByShortCut(SC)->DoDownUpAction();
    Key = 0;
  } else if (InplaceSearching() && !(InplaceEditor() && InplaceEditor()->Visible())) {
    if (NoModifier(Shift) && (Key == VK_RETURN || Key == VK_ESCAPE || Key == VK_F2)) {
      StopInplaceSearch();
    } else if (NoModifier(Shift) && Key == VK_BACK) {
      String Text = InplaceSearchText();
      DropLastCodePoint(Text);
      SetInplaceSearchState(true, Text);
      InvalidateRow(Row());
      if (InplaceSearchTimer()) {
        InplaceSearchTimer()->SetEnabled(false);
        InplaceSearchTimer()->SetEnabled(CurrentInplaceSearchTimeOut() > 0);
      }
      Key = 0;
    } else if (SC == DBGridVxInplaceSearchNextKey) {
      StartInplaceSearch(String(), CurrentInplaceSearchTimeOut(), ltdDownVx);
      Key = 0;
    } else if (SC == DBGridVxInplaceSearchPriorKey) {
      StartInplaceSearch(String(), CurrentInplaceSearchTimeOut(), ltdUpVx);
      Key = 0;
    }
  } else if (Search() && SearchPanel()->Location() == splCellInplaceVx && SearchPanel()->Active()) {
    if (NoModifier(Shift) && Key == VK_F2) {
      SetEditorMode(true);
      Key = 0;
    } else if (NoModifier(Shift) && (Key == VK_RETURN || Key == VK_ESCAPE)) {
      SearchPanel()->CancelSearchPanelMode();
      Key = 0;
    } else if (NoModifier(Shift) && Key == VK_BACK) {
      String Text = SearchPanel()->SearchingText();
      DropLastCodePoint(Text);
      SearchPanel()->SetSearchingText(Text);
      Key = 0;
    } else if (NoModifier(Shift) && Key == VK_DOWN) {
      SearchPanel()->FindNext();
      Key = 0;
    } else if (NoModifier(Shift) && Key == VK_UP) {
      SearchPanel()->FindPrev();
      Key = 0;
    }
    if (!(NoModifier(Shift) && (Key == VK_LEFT || Key == VK_RIGHT))) Done = true;
  }
}

void TCustomDBGridVx::KeyDownWithCtrl(Word& Key, TShiftState Shift) {
  TDataSet* DS = DataLink()->DataSet();
  const bool RangeSelect = Shift.Contains(ssShift) && Options().Contains(dgMultiSelect);
  if (!Shift.Contains(ssShift) && IsCtrlShiftArrowOrPage(Key)) CheckClearSelection();
  switch (Key) {
    case VK_PRIOR:
    case VK_UP:
      if (RangeSelect)
        DoSelection(true, -DataLink()->ActiveRecord(), false, false);
      else
        MoveBy(-DataLink()->ActiveRecord());
      break;
    case VK_NEXT:
    PageDown:
    {
      const Integer Distance = DataLink()->BufferCount() - DataLink()->ActiveRecord() - 1;
      if (RangeSelect)
        DoSelection(true, Distance, false, false);
      else
        MoveBy(Distance);
    }
      break;
    case VK_DOWN:
      if (RowDetailPanel()->Active() && RowHaveDetailPanel()) {
        RowDetailPanel()->SetVisible(true);
        FocusToDetailPanel();
        break;
      }
      goto PageDown;
    case VK_END:
      if (RangeSelect)
        DoSelection(true, 1, true, false);
      else
        DataLast();
      break;
    case VK_HOME:
      if (RangeSelect)
        DoSelection(true, -1, true, false);
      else
        DataFirst();
      break;
    case VK_LEFT:
      MoveCol(0, 1, false);
      break;
    case VK_RIGHT:
      MoveCol(VisibleColumns()->Count() - 1, -1, false);
      break;
    case VK_INSERT:
    case 'C':
      if (EditActions().Contains(geaCopyVx) && CheckCopyAction() && DBGridVx_DoCopyAction())
        DBGridVx_DoCopyAction()(this, false);
      break;
    case 'X':
      if (EditActions().Contains(geaCutVx) && CheckCutAction() && DBGridVx_DoCutAction())
        DBGridVx_DoCutAction()(this, false);
      break;
    case 'V':
      if (InplaceSearching()) {
        StartInplaceSearch(Clipboard()->AsText(), CurrentInplaceSearchTimeOut(), ltdAllVx);
      } else if (EditActions().Contains(geaPasteVx) && CheckPasteAction() && DBGridVx_DoPasteAction()) {
        DBGridVx_DoPasteAction()(this, false);
      }
      break;
    case VK_DELETE:
      if (EditActions().Contains(geaDeleteVx) && Selection()->SelectionType() != gstNon) {
        if (CheckDeleteAction() && DBGridVx_DoDeleteAction()) DBGridVx_DoDeleteAction()(this, false);
      } else if (!ReadOnly() && !DS->IsEmpty() && DS->CanModify() && AllowedOperations().Contains(alopDeleteVx)) {
        if (!DeletePrompt()) break;
        if (Selection()->SelectionType() != gstRecordBookmarks || Selection()->Rows()->Count() == 0)
          DS->Delete();
        else
          Selection()->Rows()->Delete();
      }
      break;
    case 'A':
      if (ModifiersOf(Shift) == TShiftState{ssCtrl}) {
        if (EditActions().Contains(geaSelectAllVx) && CheckSelectAllAction())
          Selection()->SelectAll();
        else if (DataLink()->Active() && AllowedSelections().Contains(gstRecordBookmarks))
          Selection()->Rows()->SelectAll();
      }
      break;
    default:
      return;
  }
  Key = 0;
}

void TCustomDBGridVx::KeyVertMoveInRowPanel(bool Up, TShiftState Shift) {
  TDBGridColumnsVx* Cols = Columns();
  TColumnVx* Selected = SelectedIndex() >= 0 && SelectedIndex() < VisibleColumns()->Count()
                            ? VisibleColumns()->Columns(SelectedIndex())
                            : nullptr;
  TColumnVx* Base = Cols->UpDownBaseColumn() ? Cols->UpDownBaseColumn() : Selected;
  TColumnVx* Candidate = Cols->GetNextVertColumn(Selected, !Up);
  auto Select = [this](TColumnVx* C) {
    const Integer I = C ? VisibleColumns()->IndexOf(C) : -1;
    if (I >= 0) SetSelectedIndex(I);
  };
  if (Up) {
    if (Candidate != Selected || DataLink()->Bof()) {
      Select(Candidate);
    } else {
      Select(Cols->GetBottomColumn(Candidate));
      KeyPriorRow(true, Shift);
      if (DataLink()->Bof()) Select(Candidate);
    }
  } else {
    if (Candidate != Selected) {
      Select(Candidate);
    } else if (!DataLink()->Eof()) {
      Select(Cols->GetTopColumn(Candidate));
      FLockAutoShowCurCell = true;
      try {
        KeyNextRow(true, Shift);
      } catch (...) {
        FLockAutoShowCurCell = false;
        throw;
      }
      FLockAutoShowCurCell = false;
      if (DataLink()->Eof()) Select(Candidate);
    }
  }
  Cols->SetUpDownBaseColumn(Base);
}

void TCustomDBGridVx::SelectNextHorzColumnInRowPanel(bool GoRight) {
  const Integer Sel = SelectedIndex();
  TColumnVx* Current = Sel >= 0 && Sel < VisibleColumns()->Count() ? VisibleColumns()->Columns(Sel) : nullptr;
  TColumnVx* Next = Columns()->GetNextHorzColumn(Current, GoRight, false, false);
  const Integer I = Next ? VisibleColumns()->IndexOf(Next) : -1;
  if (I >= 0) SetSelectedIndex(I);
}

void TCustomDBGridVx::KeyDownWithoutCtrl(Word& Key, TShiftState Shift) {
  TDataSet* DS = DataLink()->DataSet();
  const bool RangeSelect = Shift.Contains(ssShift) && Options().Contains(dgMultiSelect);
  const bool CellToCell =
      GridRowPanel()->Active() && GridRowPanel()->NavKeysNavigationType() == rpntCellToCellVx;
  const Integer LastCol = VisibleColumns()->Count() - 1;
  switch (Key) {
    case VK_TAB:
      if (Shift.Contains(ssAlt)) return;
      KeyTab(!Shift.Contains(ssShift));
      break;
    case VK_RETURN:
      if (!OptionsVx().Contains(dghEnterAsTab)) return;
      KeyTab(!Shift.Contains(ssShift));
      break;
    case VK_ESCAPE: {
      DataLink()->Reset();
      Selection()->Clear();
      if (!Options().Contains(dgAlwaysShowEditor)) HideEditor();
      const TGridStateVx S = GridState();
      const TDBGridVxState Own = DBGridVxState();
      if (S == gsRowSizingVx || S == gsColSizingVx || S == gsColMovingVx || Own == TDBGridVxState::dgsColSizing ||
          Own == TDBGridVxState::dgsRowMoving || Own == TDBGridVxState::dgsGroupPanelTitleMoving)
        Perform(WM_CANCELMODE, 0, 0);
      // A cancelled row drag moves nothing; cancelled live sizing lets the view scroll again.
      if (Own == TDBGridVxState::dgsRowMoving) StopTracking();
      if (FPointer) FPointer->UnlockLiveSizingHorzScrolling();
      break;
    }
    case VK_PRIOR:
    case VK_NEXT: {
      const Integer Distance = Key == VK_PRIOR ? -VisibleDataRowCount() : VisibleDataRowCount();
      if (RangeSelect) {
        DoSelection(true, Distance, false, !AllowedSelections().Contains(gstRectangle));
      } else {
        CheckClearSelection();
        if (Key == VK_NEXT && ViewScroll() && MemTable()) FetchRecordsInView();
        MoveBy(Distance);
      }
      break;
    }
    case VK_END:
      if (Options().Contains(dgRowSelect)) {
        DS->Last();
      } else if (LastCol == 0) {
        if (RangeSelect) {
          DoSelection(true, 1, true, false);
        } else {
          CheckClearSelection();
          DS->Last();
        }
      } else {
        MoveCol(LastCol, -1, RangeSelect);
      }
      break;
    case VK_HOME:
      if (Options().Contains(dgRowSelect)) {
        DS->First();
      } else if (LastCol == 0) {
        if (RangeSelect) {
          DoSelection(true, -1, true, false);
        } else {
          CheckClearSelection();
          DS->First();
        }
      } else {
        MoveCol(0, 1, RangeSelect);
      }
      break;
    case VK_LEFT:
    case VK_RIGHT: {
      const bool Right = Key == VK_RIGHT;
      if (Options().Contains(dgRowSelect)) {
        TCustomDBAxisGridVx::KeyDown(Key, Shift);
        return;
      }
      if (RangeSelect) {
        MoveCol(SelectedIndex() + (Right ? 1 : -1), Right ? 1 : -1, true);
      } else if (CellToCell) {
        CheckClearSelection();
        SelectNextHorzColumnInRowPanel(Right);
      } else {
        CheckClearSelection();
        MoveCol(SelectedIndex() + (Right ? 1 : -1), Right ? 1 : -1, false);
      }
      break;
    }
    case VK_UP:
      if (CellToCell)
        KeyVertMoveInRowPanel(true, Shift);
      else
        KeyPriorRow(true, Shift);
      break;
    case VK_DOWN:
      if (RowDetailPanel()->Active() && RowDetailPanel()->Visible())
        FocusToDetailPanel();
      else if (CellToCell)
        KeyVertMoveInRowPanel(false, Shift);
      else
        KeyNextRow(true, Shift);
      break;
    case VK_INSERT:
      if (!Shift.Contains(ssShift)) {
        if (DS->CanModify() && !ReadOnly() && Options().Contains(dgEditing)) {
          CheckClearSelection();
          if (AllowedOperations().Contains(alopInsertVx))
            DataInsert();
          else if (AllowedOperations().Contains(alopAppendVx))
            DataAppend();
        }
      } else if (EditActions().Contains(geaPasteVx) && CheckPasteAction() && DBGridVx_DoPasteAction()) {
        DBGridVx_DoPasteAction()(this, false);
      }
      break;
    case VK_DELETE:
      if (Shift.Contains(ssShift) && EditActions().Contains(geaCutVx) && CheckCutAction() && DBGridVx_DoCutAction())
        DBGridVx_DoCutAction()(this, false);
      break;
    case VK_MULTIPLY:
    case VK_ADD:
    case VK_SUBTRACT: {
      if (ViewScroll() && MemTable() && MemTable()->MemTableIsTreeList()) {
        const Integer ViewRow = Row() - GetTopDataOffset();
        const bool Expanded = MemTable()->GetTreeNodeExpanded(ViewRow);
        const bool Value = Key == VK_MULTIPLY ? !Expanded : Key == VK_ADD;
        MemTable()->IMemTableSetTreeNodeExpanded(ViewRow, Value);
      } else if (RowDetailPanel()->Active() && RowHaveDetailPanel()) {
        const bool Value = Key == VK_MULTIPLY ? !RowDetailPanel()->Visible() : Key == VK_ADD;
        RowDetailPanel()->SetVisible(Value);
      }
      break;
    }
    case VK_F2:
      SetEditorMode(true);
      break;
    default:
      return;
  }
  Key = 0;
}

void TCustomDBGridVx::KeyUp(Word& Key, TShiftState Shift) {
  if (Key == VK_CONTROL && SortMarking()) FinishSortMarking();
  TCustomDBAxisGridVx::KeyUp(Key, Shift);
}

}  // namespace vx
