// The grouping part of a data grid: moving among the shown rows of a
// grouped grid (records, group rows and group footer rows) with the data
// set kept in step, the keys and clicks on group and footer rows, inserting
// so that a new record lands in the user's group, and the group panel above
// the titles: its layout, its title buttons and dragging titles into,
// within and out of it.

#include "dbgrid/DBGridGroupingPartVx.h"

#include <algorithm>
#include <cstdlib>

#include "dbgrid/DBGridFilterDropDownFormsVx.h"
#include "dbgrid/DBGridVx.h"
#include "dbgrid/DBGridVxToolCtrls.h"
#include "foundation/VexorLangConsts.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Messages.h"
#include "platform/win/ScrollBars.h"
#include "platform/win/WindowManager.h"
#include "toolctrls/GridToolCtrlsVx.h"

namespace vx {

namespace {
// A pressed panel title becomes a drag once the mouse leaves this square.
constexpr Integer GroupTitleMoveThreshold = 3;


// Mouse button states in Shift are masked out first: Ctrl with the left button held counts as Ctrl
// alone, Ctrl with Shift does not.
bool IsShiftOnly(TShiftState Shift, TShiftStateItem E) {
  const TShiftState Mods = Shift * TShiftState{ssShift, ssCtrl, ssAlt};
  return Mods == TShiftState{E};
}
bool NoModifiers(TShiftState Shift) { return (Shift * TShiftState{ssShift, ssCtrl, ssAlt}).Empty(); }

// The right and bottom edges are outside: a rectangle from 10 to 20 contains 10 but not 20, so
// rectangles that touch do not both claim a point.
bool InRect(const TRect& R, Integer X, Integer Y) { return X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom; }
}  // namespace

// The part owns the host and merely refers to the grid, which has to outlive it.
TDBGridGroupingPartVx::TDBGridGroupingPartVx(TCustomDBGridVx* Grid, std::unique_ptr<IDBGridGroupingHostVx> Host)
    : FGrid(Grid), FHost(std::move(Host)) {}

TDBGridGroupingPartVx::~TDBGridGroupingPartVx() = default;

TGridGroupDataTreeVx* TDBGridGroupingPartVx::Tree() const {
  TDBGridVxDataGroupsVx* G = FGrid->DataGrouping();
  return G ? G->GroupDataTree() : nullptr;
}

bool TDBGridGroupingPartVx::Works() const {
  TDBGridVxDataGroupsVx* G = FGrid->DataGrouping();
  return G && G->IsGroupingWorks();
}

// ---------------------------------------------------------------------------
// The current node

Integer TDBGridGroupingPartVx::FlatIndexOf(TGroupDataTreeNodeVx* Node) const {
  TGridGroupDataTreeVx* T = Tree();
  // Gives -1 without a tree or a node. Callers that need a row, such as SetCurNode, raise that to
  // 0.
  return T && Node ? T->IndexOfVisibleNode(Node) : -1;
}

// Compares pointers without reading through Node, so a node that may already be gone can be asked
// about. The walk is linear in the size of the tree.
bool TDBGridGroupingPartVx::InTree(TGroupDataTreeNodeVx* Node) const {
  TGridGroupDataTreeVx* T = Tree();
  if (!T || !Node) return false;
  for (TBaseTreeNodeVx* N = T->GetFirst(); N; N = T->GetNext(N))
    if (N == Node) return true;
  return false;
}

// Finds the record that stands for a shown row, so that the data set has a position while the user
// is on a group or footer row. The result can be null.
TGroupDataTreeNodeVx* TDBGridGroupingPartVx::RecordOf(TGroupDataTreeNodeVx* Node) const {
  TGridGroupDataTreeVx* T = Tree();
  if (!T || !Node) return nullptr;
  switch (Node->NodeType()) {
    case dntDataSetRecordVx: return Node;
    case dntDataGroupVx:
      // Its first record, down through the first data children.
      while (Node && Node->NodeType() != dntDataSetRecordVx) Node = Node->Count() > 0 ? Node->DataItem(0) : nullptr;
      // Null when the descent meets a group with no data children.
      return Node;
    case dntDataGroupFooterVx:
      // The last record of its group: the nearest record before it.
      for (TBaseTreeNodeVx* N = T->GetPrevious(Node); N; N = T->GetPrevious(N))
        if (static_cast<TGroupDataTreeNodeVx*>(N)->NodeType() == dntDataSetRecordVx)
          return static_cast<TGroupDataTreeNodeVx*>(N);
      // No record comes before the footer.
      return nullptr;
  }
  return nullptr;
}

// Makes Node current and brings the rest in line: opens its parents, moves the grid row, positions
// the data set and refreshes the editor. A node that is not in the tree counts as null. Use
// CheckSetCurNode where collapsed groups must stay collapsed.
void TDBGridGroupingPartVx::SetCurNode(TGroupDataTreeNodeVx* Node, bool ShowCurCell) {
  TCustomDBGridVx* G = FGrid;
  TGroupDataTreeNodeVx* Old = FCurNode;
  const Integer OldTop = G->TopRow();
  if (Node && InTree(Node)) {
    FCurNode = Node;
    // The root is left out of the climb; it is not a group that can be opened by the user.
    TBaseTreeNodeVx* Root = Tree()->Root();
    bool Expanded = false;
    for (TBaseTreeNodeVx* P = Node->TBaseTreeNodeVx::Parent(); P && P != Root; P = P->Parent())
      if (!P->Expanded()) {
        P->SetExpanded(true);
        Expanded = true;
      }
    // Reported once, after all parents are open and before the row is computed below, because
    // FlatIndexOf works on the shown list.
    if (Expanded) G->DataGroupsVisibleChanged();
  } else {
    FCurNode = nullptr;
  }
  // Without a window or data rows there is no grid row to move, so just the current node has
  // changed.
  if (!G->HandleAllocated() || G->RowCount() <= G->FixedRowCount()) return;
  // With a data offset of 1, the node at shown index 4 gives row 5. A null node counts as index 0
  // and gives the first data row.
  Integer Target = G->GetTopDataOffset() + std::max(0, FlatIndexOf(FCurNode));
  if (Target >= G->RowCount()) Target = G->FixedRowCount();
  const bool RowNode = FCurNode && FCurNode->NodeType() != dntDataSetRecordVx;
  if (Target != G->Row()) {
    G->InvalidateRow(G->Row());
    // Group and footer rows have no field to edit in place.
    if (RowNode) G->HideEditor();
    // The selection anchor follows only when a record becomes current in plain cell mode and the
    // current cell may be shown.
    const bool MoveAnchor = !FHost->AutoShowCurCellLocked() && !G->RowPanelActive() && !RowNode && FCurNode &&
                            ShowCurCell && !G->Options().Contains(dgRowSelect);
    // Keeps the column out of the fixed ones where there is another: with 1 fixed column of 6,
    // column 0 becomes 1. With nothing but fixed columns the last one is the limit.
    const Integer ACol = std::max(G->Col(), std::min(G->FixedColCount(), G->ColCount() - 1));
    FHost->MoveColRow(ACol, Target, MoveAnchor, ShowCurCell && !FHost->AutoShowCurCellLocked());
    G->InvalidateEditor();
    G->InvalidateRow(G->Row());
    // Does nothing when the move came from the data set, since RowPosFromDatasetPos holds the flag
    // that is tested there.
    DatasetPosFromRowPos();
  }
  const Integer Sel = G->SelectedIndex();
  if (Sel >= 0 && Sel < G->VisibleColumns()->Count()) {
    const TAxisBarVxType T = G->VisibleColumns()->Columns(Sel)->GetBarType();
    // Checkbox and image list columns are left without a permanent editor, as are group and footer
    // rows and a grid whose filter cell is being edited.
    if (T != ctCheckboxes && T != ctKeyImageList && !RowNode && G->Options().Contains(dgAlwaysShowEditor) &&
        G->FilterCol() < 0)
      G->ShowEditor();
    // Even on an unchanged row the editor may show the text of an earlier record, so the texts are
    // compared and the editor is refreshed if they differ.
    if (G->InplaceEditor() && G->InplaceEditor()->Visible() &&
        G->GetEditText(G->Col(), G->Row()) != G->InplaceEditor()->EditText())
      G->InvalidateEditor();
  }
  if (G->TopRow() != OldTop && G->HaveHideDuplicates()) {
    G->InvalidateRow(OldTop);
    G->InvalidateRow(G->TopRow());
  }
  if (Old != FCurNode) {
    if (TDBGridVxScrollBarPanelControl* H = G->DBGridHorzScrollBarPanelControl(); H && H->Visible())
      H->DataSetChanged();
  }
}

// Once FCurNode is cleared, MovesAmongGroupRows answers false and MoveBy steps the data set
// directly, until SetCurNode picks a node again.
void TDBGridGroupingPartVx::NodeDeleting(const TBaseTreeNodeVx* Node) {
  if (FCurNode && Node && FCurNode->HasParentOf(Node)) FCurNode = nullptr;
}

// Makes Node current without opening groups. For a record inside a collapsed group the climb stops
// at the first node whose path is shown, and that group becomes current.
void TDBGridGroupingPartVx::CheckSetCurNode(TGroupDataTreeNodeVx* Node, bool ShowCurCell) {
  if (!Node) {
    SetCurNode(nullptr, ShowCurCell);
    return;
  }
  TGridGroupDataTreeVx* T = Tree();
  // A node inside a collapsed group: its nearest shown group stands for it.
  while (T && Node->TBaseTreeNodeVx::Parent() && Node->TBaseTreeNodeVx::Parent() != T->Root() &&
         !T->GetPathVisible(Node, true))
    Node = Node->Parent();
  SetCurNode(Node, ShowCurCell);
}

void TDBGridGroupingPartVx::GotoRecordViewNo(Integer ViewNo, bool Force) {
  TGridGroupDataTreeVx* T = Tree();
  TGroupDataTreeNodeVx* Found = T ? T->GetNodeByRecordViewNo(ViewNo) : nullptr;
  // Force opens the groups around the record; otherwise a collapsed group stands for it. A record
  // without a node clears the current node either way.
  if (Force)
    SetCurNode(Found, true);
  else
    CheckSetCurNode(Found, true);
}

void TDBGridGroupingPartVx::RowPosFromDatasetPos() {
  IMemTableVx* MemTable = FGrid->MemTable();
  if (FHost->UpdatingDatasetPos() || FLockRowPosFromDatasetPos > 0 || !MemTable) return;
  // While the flag is up, DatasetPosFromRowPos returns at once, so following the data set does not
  // move it again.
  TScopedFlag Guard(FHost->UpdatingDatasetPos());
  GotoRecordViewNo(MemTable->GetInstantReadCurRowNum(), false);
}

// The opposite direction to RowPosFromDatasetPos. Both use the same flag, so neither can start the
// other.
void TDBGridGroupingPartVx::DatasetPosFromRowPos() {
  TCustomDBGridVx* G = FGrid;
  if (!G->DataLink() || !G->DataLink()->Active() || FHost->UpdatingDatasetPos() || !Works() || !FCurNode)
    return;
  TGroupDataTreeNodeVx* Rec = RecordOf(FCurNode);
  TDataSet* DS = G->DataLink()->DataSet();
  if (!Rec || !DS) return;
  TScopedFlag Guard(FHost->UpdatingDatasetPos());
  const Integer ViewNo = Rec->DataSetRecordViewNo();
  // View numbers start at 0 and RecNo at 1, so view number 4 is record 5. From record 2 that is
  // MoveBy(3); without a valid record number the position is set directly.
  if (DS->RecNo() < 1)
    DS->SetRecNo(ViewNo + 1);
  else if (ViewNo + 1 != DS->RecNo())
    DS->MoveBy(ViewNo + 1 - DS->RecNo());
}

// ---------------------------------------------------------------------------
// Moving, inserting and appending

Integer TDBGridGroupingPartVx::MoveBy(Integer Distance, bool AllowAppend) {
  TCustomDBGridVx* G = FGrid;
  TAxisGridDataLinkVx* Link = G->DataLink();
  if (!Works() || !FCurNode) {
    // Without group rows the rows are the records.
    if (!Link || !Link->Active()) return 0;
    const Integer Moved = Link->DataSet()->MoveBy(Distance);
    if (AllowAppend && Link->Eof()) Link->DataSet()->Append();
    return Moved;
  }
  FCurListEof = false;
  const Integer B = FlatIndexOf(FCurNode);
  // Brings a pending edit into the record first, so that the Modified test below takes it into
  // account.
  if (Link->Active()) Link->UpdateRecord();
  TDataSet* DS = Link->DataSet();
  if (Distance != 0 && Link->Active() &&
      (DS->State() == dsEdit || DS->State() == dsInsert || DS->State() == dsSetKey)) {
    // A changed record is posted before the row is left, and an untouched one is cancelled, so a
    // new record nobody filled in does not stay behind.
    if (DS->Modified())
      DS->Post();
    else
      DS->Cancel();
  }
  const Integer Count = FHost->GroupVisibleCount();
  if (Count == 0) {
    FCurListBof = FCurListEof = true;
    return 0;
  }
  IMemTableVx* MemTable = G->MemTable();
  if (Distance > 0) {
    FCurListBof = false;
    if (B + Distance >= Count) {
      FCurListEof = true;
      // Being on the last shown row already is required. A longer jump merely stops there: with 10
      // rows, index 7 and a distance of 5, the distance is cut to 10 - 7 - 1 = 2.
      if (FCurNode->NodeType() == dntDataSetRecordVx && B == Count - 1 && MemTable) {
        // The new record goes right after this one, in its groups.
        const Integer Cur = MemTable->GetInstantReadCurRowNum();
        Variant Key = G->DataGrouping()->GetKeyValueForViewRecNo(Cur);
        const Integer Hi = VarArrayHighBound(Key, 1);
        // The other elements of the key stay as they are, which keeps the groups. The last one
        // becomes Cur + 1, for example 5 when the current view number is 4.
        VarArrayPut(Key, Variant(Cur + 1), {Hi});
        G->DataGrouping()->SetInsertingKeyValue(Key);
        if (!AllowAppend) return 0;
        // At the end of the view the record is appended. Otherwise Insert puts it before the next
        // record, which is right after this one.
        if (Cur == MemTable->InstantReadRowCount() - 1) {
          G->DataAppend();
        } else {
          DS->Next();
          DS->Insert();
        }
        return 0;
      }
      Distance = Count - B - 1;
    }
  } else if (Distance < 0 && B + Distance < 0) {
    FCurListBof = true;
    // From index 3 a distance of -5 would give -2, so it becomes -3 and ends on index 0.
    Distance = -B;
  }
  SetCurNode(FHost->GroupVisibleNode(B + Distance), true);
  // SetCurNode positions the data set when the grid row changes; this call covers a move where the
  // row number stayed the same.
  DatasetPosFromRowPos();
  return Distance;
}

bool TDBGridGroupingPartVx::MovesAmongGroupRows() const { return Works() && FCurNode; }

void TDBGridGroupingPartVx::First() { FGrid->DataGroupsMoveBy(-FlatIndexOf(FCurNode), false); }

void TDBGridGroupingPartVx::Last() {
  // Goes one past the end on purpose: with 10 shown rows and index 4 the distance is 6, which
  // MoveBy cuts to 5 while marking the end of the list. The false argument asks for no new record.
  FGrid->DataGroupsMoveBy(FHost->GroupVisibleCount() - FlatIndexOf(FCurNode), false);
}

// Takes the grouping key of the current record before an insert, so the new record starts in the
// same groups. A negative row number means there is no record, and no key is set.
void TDBGridGroupingPartVx::PrepareInsert() {
  TCustomDBGridVx* G = FGrid;
  IMemTableVx* MemTable = G->MemTable();
  if (!Works() || !MemTable) return;
  const Integer Cur = MemTable->GetInstantReadCurRowNum();
  if (Cur >= 0) G->DataGrouping()->SetInsertingKeyValue(G->DataGrouping()->GetKeyValueForViewRecNo(Cur));
}

// ---------------------------------------------------------------------------
// The shown rows

void TDBGridGroupingPartVx::ShownRowsChanged() {
  if (FInShownRowsChanged) return;
  // The heights below may rebuild the shown list, which tells the grid again.
  TScopedFlag Busy(FInShownRowsChanged);
  TCustomDBGridVx* G = FGrid;
  const Integer Count = FHost->GroupVisibleCount();
  IMemTableVx* MemTable = G->MemTable();
  // A missing memory table counts as an empty one.
  const bool EmptyTable = !MemTable || MemTable->InstantReadRowCount() == 0;
  // An empty table keeps one empty row.
  const Integer Rows = std::max<Integer>(1, Count + (EmptyTable ? 1 : 0));
  const Integer Top = G->GetTopDataOffset();
  if (G->RowCount() != Top + Rows) {
    // The current row is moved inside before the count shrinks: with an offset of 1 and 4 rows
    // left, row 7 becomes row 4, the last one.
    if (G->Row() >= Top + Rows) FHost->MoveColRow(G->Col(), Top + Rows - 1, false, false);
    FHost->SetRowCount(Top + Rows);
  }
  FHost->SetContraRowCount(G->GetFullFooterRowCount());
  // Heights are computed after the row counts are set, and the scroll bars after the heights.
  G->UpdateAllDataRowHeights();
  FHost->UpdateScrollBars();
  G->Invalidate();
}

// ---------------------------------------------------------------------------
// Keys on group and footer rows

void TDBGridGroupingPartVx::SetLevelExpanded(Integer TreeLevel, bool Expanded) {
  TGridGroupDataTreeVx* T = Tree();
  if (!T) return;
  if (Expanded)
    T->ExpandLevel(TreeLevel);
  else
    T->CollapseLevel(TreeLevel);
}

// Tab on a group row goes to the next or previous shown row. On a footer row it steps through the
// tab stops first and changes rows when they run out.
void TDBGridGroupingPartVx::RowTab(bool GoForward, bool FooterRow) {
  TCustomDBGridVx* G = FGrid;
  const Integer Offset = G->IndicatorOffset();
  // Looks for a tab stop from the first data column rightwards, or from the last column leftwards.
  // Gives -1 when no column takes part.
  const auto TabCol = [G, Offset](bool First) {
    for (Integer I = 0; I < G->ColCount() - Offset; ++I) {
      const Integer Raw = First ? Offset + I : G->ColCount() - 1 - I;
      if (Raw >= Offset && G->GetTabStops(Raw)) return Raw;
    }
    return -1;
  };
  G->CheckClearSelection();
  G->BeginLayout();
  // The layout is released on each way out, including the early return for group rows.
  TScopeGuard Layout([G] { G->EndLayout(); });
  if (!FooterRow) {
    G->MoveBy(GoForward ? 1 : -1);
    // The move may have changed FCurNode, so its type is read afterwards. A group row keeps the
    // column as it was.
    if (FCurNode && FCurNode->NodeType() != dntDataGroupVx) {
      const Integer Raw = TabCol(GoForward);
      if (Raw >= 0) G->SetCol(Raw);
    }
    return;
  }
  Integer Next = -1;
  for (Integer Raw = G->Col() + (GoForward ? 1 : -1); Raw >= Offset && Raw < G->ColCount(); Raw += GoForward ? 1 : -1)
    if (G->GetTabStops(Raw)) {
      Next = Raw;
      break;
    }
  if (Next >= 0) {
    G->SetCol(Next);
  } else {
    G->MoveBy(GoForward ? 1 : -1);
    // Going forward enters the new row at its first tab stop, going back at its last.
    const Integer Raw = TabCol(GoForward);
    if (Raw >= 0) G->SetCol(Raw);
  }
}

void TDBGridGroupingPartVx::RowMoveKey(Word Key) {
  // At least 1, so the page keys still move when no data row is visible.
  const Integer Page = std::max(1, FGrid->VisibleDataRowCount());
  switch (Key) {
    case VK_PRIOR: FGrid->MoveBy(-Page); break;
    case VK_NEXT: FGrid->MoveBy(Page); break;
    case VK_UP: FGrid->MoveBy(-1); break;
    case VK_DOWN: FGrid->MoveBy(1); break;
    default: break;
  }
}

void TDBGridGroupingPartVx::RowInsertKey(TGroupDataTreeNodeVx* Node) {
  TCustomDBGridVx* G = FGrid;
  // Requires an open, modifiable data set and a grid that allows editing; otherwise the key does
  // nothing.
  if (!G->DataLink()->Active() || !G->DataLink()->DataSet()->CanModify() || G->ReadOnly() ||
      !G->Options().Contains(dgEditing))
    return;
  G->CheckClearSelection();
  // A group of the last level (or its first footer) takes a record at its end.
  if (Node && Node->CanAppendDataRec()) Node->AppendDataRec(G->MemTable(), G->DataLink()->DataSet());
}

// Handles the keys that group and footer rows share. The result says whether the key belongs here,
// not whether it did something: Ctrl+Down changes nothing but still returns true, so callers do
// not go on with it.
bool TDBGridGroupingPartVx::RowKeyDown(Word Key, TShiftState Shift, bool FooterRow) {
  const bool Plain = NoModifiers(Shift);
  switch (Key) {
    case VK_TAB:
      if (!Shift.Contains(ssAlt)) RowTab(!Shift.Contains(ssShift), FooterRow);
      return true;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
    case VK_DOWN:
      if (Plain) RowMoveKey(Key);
      return true;
    case VK_INSERT:
      if (Plain) RowInsertKey(FCurNode);
      return true;
    default: return false;
  }
}

void TDBGridGroupingPartVx::GroupRowKeyDown(Word& Key, TShiftState Shift) {
  TCustomDBGridVx* G = FGrid;
  TGroupDataTreeNodeVx* Node = FCurNode;
  // Shared keys are dealt with first. The switch below gets the expanding keys, Escape and the
  // horizontal arrows.
  if (!Node || RowKeyDown(Key, Shift, false)) return;
  const bool Ctrl = IsShiftOnly(Shift, ssCtrl);
  const bool Plain = NoModifiers(Shift);
  const Integer Level = Node->Level();
  switch (Key) {
    // With Ctrl the whole tree level takes the opposite of this node's state, so nodes that
    // differed from it end up alike. Without modifiers only this node is toggled.
    case VK_MULTIPLY:
      if (Ctrl)
        SetLevelExpanded(Level, !Node->Expanded());
      else if (Plain) {
        Node->SetExpanded(!Node->Expanded());
        G->DataGroupsVisibleChanged();
      }
      break;
    case VK_ADD:
    case VK_SUBTRACT:
      if (Ctrl)
        SetLevelExpanded(Level, Key == VK_ADD);
      else if (Plain) {
        Node->SetExpanded(Key == VK_ADD);
        G->DataGroupsVisibleChanged();
      }
      break;
    case VK_ESCAPE: {
      if (!Plain) break;
      // Drops the pending data edit and the selection. An editor that is meant to stay shown is
      // left in place.
      G->DataLink()->Reset();
      G->ClearSelection();
      if (!G->Options().Contains(dgAlwaysShowEditor)) G->HideEditor();
      const TDBGridVxState S = G->DBGridVxState();
      // A sizing or dragging operation under way is ended through WM_CANCELMODE, the system's
      // message for giving up such modes.
      if (G->GridState() == gsRowSizingVx || G->GridState() == gsColSizingVx || G->GridState() == gsColMovingVx ||
          S == TDBGridVxState::dgsColSizing || S == TDBGridVxState::dgsRowMoving ||
          S == TDBGridVxState::dgsGroupPanelTitleMoving)
        SendMessage(G->Handle(), WM_CANCELMODE, 0, 0);
      break;
    }
    case VK_LEFT:
      if (!Plain) break;
      // Left collapses an open group, and once it is closed the same key scrolls the grid to the
      // left. Right does the reverse.
      if (Node->Expanded()) {
        Node->SetExpanded(false);
        G->DataGroupsVisibleChanged();
        // The shown list has just changed, so the node is made current again to put the grid on
        // its new row.
        CheckSetCurNode(Node, true);
      } else {
        G->ScrollBarMessage(SB_HORZ, SB_LINEUP, 0, false);
      }
      break;
    case VK_RIGHT:
      if (!Plain) break;
      if (Node->Expanded()) {
        G->ScrollBarMessage(SB_HORZ, SB_LINEDOWN, 0, false);
      } else {
        Node->SetExpanded(true);
        G->DataGroupsVisibleChanged();
        CheckSetCurNode(Node, true);
      }
      break;
    default: break;
  }
}

void TDBGridGroupingPartVx::FooterRowKeyDown(Word& Key, TShiftState Shift) {
  TCustomDBGridVx* G = FGrid;
  if (!FCurNode || RowKeyDown(Key, Shift, true)) return;
  const bool Plain = NoModifiers(Shift);
  switch (Key) {
    case VK_HOME:
    case VK_END:
      // With 5 visible columns Home asks for column 0 with direction 1, and End for column 4 with
      // direction -1.
      if (Plain && G->VisibleColumns()->Count() > 0)
        G->MoveCol(Key == VK_HOME ? 0 : G->VisibleColumns()->Count() - 1, Key == VK_HOME ? 1 : -1, false);
      break;
    case VK_LEFT:
    case VK_RIGHT:
      if (Plain && !G->Options().Contains(dgRowSelect)) {
        G->CheckClearSelection();
        // In cell-to-cell mode the row panel's own layout decides which column comes next.
        if (G->GridRowPanel()->Active() && G->GridRowPanel()->NavKeysNavigationType() == rpntCellToCellVx) {
          FHost->SelectNextHorzColumnInRowPanel(Key == VK_RIGHT);
        } else {
          // In row panel mode every column shares one engine column, so the
          // selected column is the one to step from.
          const Integer Step = Key == VK_LEFT ? -1 : 1;
          G->MoveCol(G->SelectedIndex() + Step, Step, false);
        }
      }
      break;
    default: break;
  }
}

// ---------------------------------------------------------------------------
// Mouse on group rows

TRect TDBGridGroupingPartVx::GroupCellRect(Integer ACol, Integer ARow) {
  // Gives the part of a group row that lies over the scrolling columns, indented by its level.
  // ACol affects only the engine rectangle it starts from, since both horizontal edges are
  // replaced.
  TCustomDBGridVx* G = FGrid;
  TRect R = FHost->EngineCellRect(ACol, ARow);
  TGridAxisDataVx* H = G->HorzAxis();
  // From the first scrolling data column (scrolled with the grid) to the
  // last visible one.
  R.Left = static_cast<Integer>(H->FixedBoundary() - H->RolStartVisPos());
  R.Right = std::min(H->RolInClientBoundary(), G->ClientWidth());
  TGroupDataTreeNodeVx* Node = FHost->GroupVisibleNode(ARow - G->GetTopDataOffset());
  // Level 1 has no indent; level 3 is moved in by two units.
  if (Node && Node->Level() > 1) R.Left += (Node->Level() - 1) * IndentUnit(G);
  // Mirrored for right to left: in a client width of 500, edges 40 and 300 become 200 and 460.
  if (G->UseRightToLeftAlignment()) R = TRect(G->ClientWidth() - R.Right, R.Top, G->ClientWidth() - R.Left, R.Bottom);
  return R;
}

void TDBGridGroupingPartVx::GroupCellMouseDown(TShiftState Shift, Integer X, Integer Y, TGroupDataTreeNodeVx* Node) {
  TCustomDBGridVx* G = FGrid;
  // Editing in the filter row is ended before the click can move the grid.
  if (G->FilterCol() >= 0) G->StopEditFilter();
  const TGridCoord Cell = G->MouseCoord(X, Y);
  const TRect R = G->CalcRectForGroupCell(Cell.X, Cell.Y);
  const Integer U = IndentUnit(G);
  const bool RTL = G->UseRightToLeftAlignment();
  // The expand sign takes one indent unit at the leading edge, which is the right edge in a
  // right-to-left grid.
  const bool InSign = RTL ? X > R.Right - U && X <= R.Right : X >= R.Left && X < R.Left + U;
  if (InSign) {
    TGroupDataTreeNodeVx* Current = FCurNode;
    TRowDetailPanelVx* P = G->RowDetailPanel();
    const bool PanelShown = P && P->Visible();
    // The detail panel is hidden while the rows beneath it shift, and is shown again below if the
    // same node is still current.
    if (PanelShown) P->SetVisible(false);
    if (Shift.Contains(ssCtrl)) {
      SetLevelExpanded(Node->Level(), !Node->Expanded());
    } else {
      Node->SetExpanded(!Node->Expanded());
      G->DataGroupsVisibleChanged();
    }
    // Collapsing may have hidden the current node, in which case the nearest shown group takes
    // over.
    CheckSetCurNode(FCurNode, false);
    if (PanelShown && FCurNode == Current) P->SetVisible(true);
    return;
  }
  // Clicking beside the sign moves by the row difference: from row 3 to row 7 that is MoveBy(4).
  if (RTL ? X < R.Right - U : X > R.Left + U) G->MoveBy(Cell.Y - G->Row());
}

// Toggles the bookmarks of the gathered records as one. If at least one is selected the selected
// ones are removed, otherwise all are added: with 2 of 5 selected, one click leaves none and the
// next selects all 5.
void TDBGridGroupingPartVx::IndicatorMouseDown(TGroupDataTreeNodeVx* Node) {
  TCustomDBGridVx* G = FGrid;
  IMemTableVx* MemTable = G->MemTable();
  if (!Node || !G->CanSelectType(gstRecordBookmarks) || !MemTable) return;
  TGridGroupDataTreeVx* T = Tree();
  std::vector<TGroupDataTreeNodeVx*> Records;
  for (TBaseTreeNodeVx* N = T->GetNext(Node); N && Node->HasParentOf(N->Parent()); N = T->GetNext(N)) {
    auto* R = static_cast<TGroupDataTreeNodeVx*>(N);
    if (R->NodeType() == dntDataSetRecordVx) Records.push_back(R);
  }
  TBookmarkListVx* Rows = G->SelectedRows();
  TDataSet* DS = G->DataSet();
  // Reads the bookmark through the memory table's instant read mode, without a data set move. The
  // guard leaves that mode after the return value has been taken.
  const auto ReadBookmark = [&](TGroupDataTreeNodeVx* R) {
    MemTable->InstantReadEnter(R->DataSetRecordViewNo());
    TScopeGuard Leave([MemTable] { MemTable->InstantReadLeave(); });
    return DS->Bookmark();
  };
  bool Any = false;
  // The decision is made before anything changes, since the loop below alters the list it is based
  // on.
  for (TGroupDataTreeNodeVx* R : Records)
    if (Rows->IndexOf(ReadBookmark(R)) >= 0) {
      Any = true;
      break;
    }
  {
    Rows->BeginUpdate();
    // Groups the changes to the selection into one update, closed by the guard even on an
    // exception.
    TScopeGuard Update([Rows] { Rows->EndUpdate(); });
    for (TGroupDataTreeNodeVx* R : Records) {
      const TBookmark B = ReadBookmark(R);
      const Integer I = Rows->IndexOf(B);
      if (Any && I >= 0)
        Rows->DeleteItem(I);
      else if (!Any && I < 0)
        Rows->AppendItem(B);
    }
  }
  G->Invalidate();
}

// ---------------------------------------------------------------------------
// The group panel

void TDBGridGroupingPartVx::PanelMetrics(Integer& W, Integer& S) {
  TCanvas* C = FGrid->Canvas();
  C->Font()->Assign(FGrid->Font());
  W = C->TextWidth("o");
  // The gap is two thirds of a letter's width in whole numbers: 7 gives 14 / 3 = 4. The canvas is
  // left with the grid's font, which callers may replace.
  S = W * 2 / 3;
}

// The stored rectangle is relative to the panel and laid out left to right. The panel's top and
// the right-to-left mirroring are applied here, so use this for comparing with mouse positions.
TRect TDBGridGroupingPartVx::PanelTitleRect(TGridDataGroupLevelVx* Level) {
  TDBGridVxDataGroupsVx* D = FGrid->DataGrouping();
  TRect R = Level->GroupPanelRect();
  R = TRect(R.Left, R.Top + D->Top(), R.Right, R.Bottom + D->Top());
  const Integer W = FGrid->ClientWidth();
  if (FGrid->UseRightToLeftAlignment()) R = TRect(W - R.Right, R.Top, W - R.Left, R.Bottom);
  return R;
}

// Lays out the panel titles as a staircase and stores each rectangle in its level, where
// PanelTitleRect and MoveLineInfo read it.
void TDBGridGroupingPartVx::ResetPanel() {
  TCustomDBGridVx* G = FGrid;
  TDBGridVxDataGroupsVx* D = G->DataGrouping();
  Integer W = 0, S = 0;
  PanelMetrics(W, S);
  const Integer TextH = G->CalcHeightForTextLines(G->TitleParams()->Font(), 1, 7);
  // The titles are one text line high, or lower if the grid's own title row is. A title row height
  // of 0 is ignored.
  const Integer H = G->TitleRowHeight() > 0 ? std::min(G->TitleRowHeight(), TextH) : TextH;
  TCanvas* C = G->Canvas();
  Integer Left = W, Top = S;
  for (Integer I = 0; I < D->ActiveGroupLevelsCount(); ++I) {
    TGridDataGroupLevelVx* L = D->ActiveGroupLevels(I);
    TColumnVx* Column = L->Column();
    // A level without a column gets no rectangle and leaves no gap in the staircase.
    if (!Column) continue;
    const String Text =
        G->Center() ? G->Center()->GetColumnTextForGroupingBar(G, Column) : Column->Title()->Caption();
    C->Font()->Assign(G->Font());
    Integer Width = C->TextWidth(Text) + Column->Title()->ImageAreaWidth() + W + G->Interlinear() + 7 + 16;
    TSTColumnFilterVx* F = Column->STFilter();
    if (F && G->STFilter()->Visible() && G->STFilter()->Location() == stflInTitleFilterVx && F->Visible())
      Width += Column->Title()->GetFilterButtonAreaWidth();
    const TRect R(Left, Top, Left + Width, Top + H + 2);
    L->SetGroupPanelRect(R);
    Left = R.Right + S;
    // Each title starts half a title lower than the one before: with H = 18 the rectangle is 20
    // high and the next top is 10 further down.
    Top = Top + (R.Bottom - R.Top) / 2;
  }
}

// Finds the title under the mouse and then chooses between its filter button, an immediate drag,
// and a press whose meaning MouseMove or MouseUp settles later.
void TDBGridGroupingPartVx::PanelMouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TCustomDBGridVx* G = FGrid;
  TDBGridVxDataGroupsVx* D = G->DataGrouping();
  if (Button != mbLeft || !D) return;
  const bool Designing = G->ComponentState().Contains(csDesigning);
  for (Integer I = 0; I < D->ActiveGroupLevelsCount(); ++I) {
    TGridDataGroupLevelVx* L = D->ActiveGroupLevels(I);
    TColumnVx* Column = L->Column();
    if (!Column) continue;
    TRect R = PanelTitleRect(L);
    // The one-pixel border does not react to the mouse.
    R = TRect(R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1);
    if (!InRect(R, X, Y)) continue;
    TRect Btn;
    if (!Designing && G->STFilter()->Visible() && G->STFilter()->Location() == stflInTitleFilterVx &&
        G->CheckTitleCellFilterButtonPos(TPoint(X, Y), R, Column, Btn)) {
      if (G->InTitleFilterListboxVisible()) {
        // Closing runs the form's cancel path, which forgets the column and level.
        if (TDBGridFilterDropDownForm* F = DBGridFilterDropDownFormProc ? DBGridFilterDropDownFormProc() : nullptr)
          F->Close();
        // Clears the column and level even if there was no form to close.
        G->SetInTitleFilterListbox(nullptr, nullptr);
      } else {
        // A grouped column is usually hidden: the form opens under its panel title.
        FHost->DropDownInTitleFilterForRect(Column, R);
        // The level is noted only if the form did open.
        if (G->InTitleFilterListboxVisible()) G->SetInTitleFilterListbox(Column, L);
      }
      G->Invalidate();
      return;
    }
    // A title that is not a button has no click to wait for, so dragging starts at once. At design
    // time this holds for each title.
    if (!Column->Title()->TitleButton() || Designing) {
      FMovingIndex = I;
      G->StartGroupPanelTitleMovingMode(Shift, X, Y);
      return;
    }
    // Without the mouse capture the release might go elsewhere, so the title is not shown as
    // pressed.
    if (G->MouseCapture()) {
      FPressedLevelIdx = I;
      FHost->SetPressedDataCol(-1);
      FPanelTitleButtonDown = true;
      FHost->SetDBGridVxState(TDBGridVxState::dgsGroupPanelTitleDown);
      G->Invalidate();
    }
    return;
  }
}

// Completes a click on a panel title. A release outside the pressed title cancels it.
void TDBGridGroupingPartVx::PanelTitleUp(Integer X, Integer Y) {
  TCustomDBGridVx* G = FGrid;
  TDBGridVxDataGroupsVx* D = G->DataGrouping();
  const Integer I = FPressedLevelIdx;
  // The pressed state is cleared before the click handler runs, so whatever the handler does finds
  // the grid in its normal state.
  FPressedLevelIdx = -1;
  FPanelTitleButtonDown = false;
  FHost->SetDBGridVxState(TDBGridVxState::dgsNormal);
  G->Invalidate();
  // The levels may have changed while the button was down, so the index is checked again.
  if (!D || I < 0 || I >= D->ActiveGroupLevelsCount()) return;
  TGridDataGroupLevelVx* L = D->ActiveGroupLevels(I);
  if (!InRect(PanelTitleRect(L), X, Y) || !L->Column()) return;
  FHost->DoTitleClick(L->Column()->Index(), L->Column());
  // Each click flips the level's order between ascending and descending.
  L->SetSortOrder(L->SortOrder() == soAscVx ? soDescVx : soAscVx);
  CheckSetCurNode(FCurNode, false);
}

// Finds the gap a dragged title would drop into and where the marker line goes. Index counts the
// titles before the gap, from 0 up to the number of active levels. Only X decides; the staircase
// heights do not matter.
void TDBGridGroupingPartVx::MoveLineInfo(Integer X, TPoint& Pos, Integer& Height, Integer& Index) {
  TCustomDBGridVx* G = FGrid;
  TDBGridVxDataGroupsVx* D = G->DataGrouping();
  const bool RTL = G->UseRightToLeftAlignment();
  // The stored rectangles run left to right, so a right-to-left X is mirrored on the way in and
  // the result is mirrored back at the end.
  if (RTL) X = G->ClientWidth() - X;
  Integer W = 0, S = 0;
  PanelMetrics(W, S);
  TCanvas* C = G->Canvas();
  C->Font()->Assign(G->Font());
  Height = C->TextHeight("Wg") + G->Interlinear() + 3;
  const Integer Top = D ? D->Top() : 0;
  // The position before the first title, also used for an empty panel: with W = 7 it is 7 - 3 = 4.
  Pos = TPoint(W - W / 2, S + Top);
  Index = 0;
  const Integer N = D ? D->ActiveGroupLevelsCount() : 0;
  for (Integer I = 0; I < N; ++I) {
    const TRect R = D->ActiveGroupLevels(I)->GroupPanelRect();
    const TRect Sh(R.Left, R.Top + Top, R.Right, R.Bottom + Top);
    // The middle of a title divides before from after. With titles at 10 to 50 and 54 to 94, X =
    // 60 is past 30 but not past 74, so Index is 1 and the line stands just before the second
    // title.
    if (X < Sh.Left + (Sh.Right - Sh.Left) / 2) break;
    Index = I + 1;
    if (I + 1 < N) {
      const TRect Nx = D->ActiveGroupLevels(I + 1)->GroupPanelRect();
      Pos = TPoint(Nx.Left - W / 2, Nx.Top + Top);
    } else {
      Pos = TPoint(Sh.Right + W / 2, Sh.Top);
    }
  }
  if (RTL) Pos.X = G->ClientWidth() - Pos.X;
}

void TDBGridGroupingPartVx::StartTitleMoving(Integer X) {
  TCustomDBGridVx* G = FGrid;
  // The engine's own mode, such as a column move, is ended before the panel's state is set.
  if (G->GridState() != gsNormalVx) FHost->CancelEngineMode();
  TPoint Pos;
  Integer Height = 0, Index = 0;
  MoveLineInfo(X, Pos, Height, Index);
  GetMoveLineVx()->StartShow(G->ClientToScreen(Pos), true, Height, G);
  FHost->SetDBGridVxState(TDBGridVxState::dgsGroupPanelTitleMoving);
}

void TDBGridGroupingPartVx::DragTitleMoving(TShiftState Shift, Integer X, Integer Y) {
  TCustomDBGridVx* G = FGrid;
  // Inside the band the line follows the mouse, and is shown first if it is not visible yet.
  if (Y < G->OutBoundaryData()->TopIndent()) {
    TPoint Pos;
    Integer Height = 0, Index = 0;
    MoveLineInfo(X, Pos, Height, Index);
    TGridMoveLineVx* L = GetMoveLineVx();
    if (L->Visible())
      L->MoveToFor(G->ClientToScreen(Pos));
    else
      L->StartShow(G->ClientToScreen(Pos), true, Height, G);
    return;
  }
  // Leaving the band downwards goes back to moving a grid column.
  const Integer Moving = FMovingIndex;
  G->StopGroupPanelTitleMovingMode(Shift, X, Y, false);
  TDBGridVxDataGroupsVx* D = G->DataGrouping();
  TColumnVx* Column = nullptr;
  if (Moving >= 0 && D && Moving < D->ActiveGroupLevelsCount())
    Column = D->ActiveGroupLevels(Moving)->Column();
  else if (Moving < 0)
    Column = FHost->ColumnMovedFrom();
  if (!Column) return;
  if (G->RowPanelActive()) {
    FMovingIndex = Moving;
    G->StartRowPanelTitleCellDrag(Shift, X, Y, Column->Index());
    // Set again so that the index holds even if starting the drag has changed it.
    FMovingIndex = Moving;
    return;
  }
  // A hidden column keeps its raw column (of the empty width).
  const Integer Raw = G->DataToRawColumn(Column->Index());
  if (Raw < G->FixedColCount() || Raw >= G->ColCount()) return;
  FMovingIndex = Moving;
  FHost->StartColMoving(Raw, X, Y);
}

// Ends the drag and, if accepted, either moves a level within the panel or groups by a column
// brought from the grid.
void TDBGridGroupingPartVx::StopTitleMoving(Integer X, bool Accept) {
  TCustomDBGridVx* G = FGrid;
  TPoint Pos;
  Integer Height = 0, To = 0;
  MoveLineInfo(X, Pos, Height, To);
  // The line, the state and the index are reset before Accept is looked at, so a refused drop
  // cleans up as well.
  GetMoveLineVx()->Hide();
  FHost->SetDBGridVxState(TDBGridVxState::dgsNormal);
  const Integer M = FMovingIndex;
  FMovingIndex = -1;
  if (!Accept) return;
  TDBGridVxDataGroupsVx* D = G->DataGrouping();
  if (!D) return;
  TGridDataGroupLevelsVx* Levels = D->GroupLevels();
  const auto HidePanel = [G] {
    if (TRowDetailPanelVx* P = G->RowDetailPanel(); P && P->Visible()) P->SetVisible(false);
  };
  if (M >= 0) {
    if (M >= D->ActiveGroupLevelsCount()) return;
    // To is a gap counted with the moved title still in place. Moving title 0 to gap 2 means index
    // 1 once it has left its old position.
    if (M < To) --To;
    // The gaps on both sides of a title lead here: for title 1, gap 2 becomes 1 and gap 1 is 1
    // already.
    if (To == M) return;
    HidePanel();
    D->ActiveGroupLevels(M)->SetIndex(std::clamp(To, 0, Levels->Count() - 1));
    return;
  }
  TDBGridColumnsVx* Columns = G->Columns();
  const Integer Pressed = FHost->PressedDataCol();
  // In row panel mode the engine has no column of its own to name, so the pressed data column is
  // used.
  TColumnVx* Column = G->RowPanelActive()
                          ? (Pressed >= 0 && Pressed < Columns->Count() ? Columns->Columns(Pressed) : nullptr)
                          : FHost->ColumnMovedFrom();
  if (!Column) return;
  TGridDataGroupLevelVx* Existing = nullptr;
  // Searches all levels, not just the active ones, so a column that already has a level is moved
  // rather than grouped twice.
  for (Integer I = 0; I < Levels->Count(); ++I)
    if (Levels->Items(I)->Column() == Column) Existing = Levels->Items(I);
  HidePanel();
  if (!Existing) {
    // Checked before a level is added, so the exception leaves no empty level behind.
    if (G->Center() && !G->Center()->ColumnValueTypeIsComparable(G, Column))
      throw EInvalidGridOperationVx(VexorLanguageConsts()->GroupingByThisColumnIsNotPossibleVx());
    TGridDataGroupLevelVx* L = Levels->Add();
    // The level gets its place before its column, so it is already in position when the column is
    // bound.
    L->SetIndex(std::clamp(To, 0, Levels->Count() - 1));
    L->SetColumn(Column);
    // The column is hidden once it is grouped, unless it is the last visible one.
    if (G->VisibleColumns()->Count() > 1) Column->SetVisible(false);
    return;
  }
  if (Existing->Index() < To) --To;
  Existing->SetIndex(std::clamp(To, 0, Levels->Count() - 1));
}

// ---------------------------------------------------------------------------
// The mouse steps

bool TDBGridGroupingPartVx::InPanelTitleMode(TCustomDBGridVx* Grid) {
  const TDBGridVxState S = Grid->DBGridVxState();
  return S == TDBGridVxState::dgsGroupPanelTitleMoving || S == TDBGridVxState::dgsGroupPanelTitleDown;
}

Integer TDBGridGroupingPartVx::IndentUnit(TCustomDBGridVx* Grid) {
  // 18 pixels at a scale of 1, and 27 at 1.5.
  return static_cast<Integer>(Round(18 * Grid->ScaleFactor()));
}

Integer TDBGridGroupingPartVx::FirstColumnIndent(TCustomDBGridVx* Grid) {
  TDBGridVxDataGroupsVx* G = Grid->DataGrouping();
  const Integer N = G && G->IsGroupingWorks() ? G->ActiveGroupLevelsCount() : 0;
  if (N == 0) return 0;
  const Integer U = IndentUnit(Grid);
  // With 3 levels and a unit of 18 the indent is 54 when data rows are shifted under their group
  // row, and 36 when they are not.
  return G->ShiftFolldataGroupRow() ? N * U : (N - 1) * U;
}

// A column title dragged up into the shown panel.
bool TDBGridGroupingPartVx::DragsTitleIntoPanel(TCustomDBGridVx* Grid, Integer Y) {
  TDBGridVxDataGroupsVx* D = Grid->DataGrouping();
  return Grid->GridState() == gsColMovingVx && D && D->GroupPanelVisible() && Y >= 0 &&
         Y < Grid->OutBoundaryData()->TopIndent() && !Grid->RowPanelActive();
}

bool TDBGridGroupingPartVx::TakesMouseDown(TCustomDBGridVx* Grid, Integer Y) {
  TDBGridVxDataGroupsVx* D = Grid->DataGrouping();
  if (!D) return false;
  // Wider than what MouseDown handles: while grouping works, any Y is accepted, and MouseDown then
  // returns false for clicks it leaves alone.
  return (D->GroupPanelVisible() && Y >= 0 && Y < Grid->OutBoundaryData()->TopIndent() && Y >= D->Top()) ||
         D->IsGroupingWorks();
}

bool TDBGridGroupingPartVx::TakesMouseMove(TCustomDBGridVx* Grid, Integer Y) {
  return InPanelTitleMode(Grid) || DragsTitleIntoPanel(Grid, Y);
}

bool TDBGridGroupingPartVx::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TCustomDBGridVx* G = FGrid;
  TDBGridVxDataGroupsVx* D = G->DataGrouping();
  if (!D) return false;
  // The panel is tried before the rows and needs no working grouping, so its titles react even
  // with the data set closed.
  if (D->GroupPanelVisible() && Y >= 0 && Y < G->OutBoundaryData()->TopIndent() && Y >= D->Top()) {
    G->MouseDownInOutBoundary(Button, Shift, X, Y);
    return true;
  }
  if (!Works() || !G->DataLink()->Active() || Button != mbLeft) return false;
  const TGridCoord Cell = G->MouseCoord(X, Y);
  const Integer DataRow = Cell.Y - G->GetTopDataOffset();
  if (Cell.Y < G->GetTopDataOffset() || Cell.Y >= G->RowCount() || Cell.X < 0) return false;
  TGroupDataTreeNodeVx* Node = FHost->GroupVisibleNode(DataRow);
  // Record and footer rows are left to the grid's ordinary mouse handling.
  if (!Node || Node->NodeType() != dntDataGroupVx) return false;
  // A click in the indicator column concerns the selection of the group's records, not its
  // expansion.
  if (Cell.X < G->IndicatorOffset()) {
    G->GroupHeaderIndicatorCellMouseDown(Button, Shift, X, Y, Cell, Node);
    return true;
  }
  G->MouseDownInGroupDataCell(Button, Shift, X, Y, Node);
  return true;
}

bool TDBGridGroupingPartVx::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TCustomDBGridVx* G = FGrid;
  switch (G->DBGridVxState()) {
    case TDBGridVxState::dgsGroupPanelTitleMoving: G->DragGroupPanelTitleMovingMode(Shift, X, Y); return true;
    case TDBGridVxState::dgsGroupPanelTitleDown: {
      const TPoint Down = FHost->MouseDownPos();
      // The limit itself still counts as a click: 3 pixels in either direction do nothing, 4 start
      // the drag.
      if (std::abs(X - Down.X) > GroupTitleMoveThreshold || std::abs(Y - Down.Y) > GroupTitleMoveThreshold) {
        FMovingIndex = FPressedLevelIdx;
        // The press is forgotten here, so the later release ends a drag and is not taken for a
        // title click.
        FPressedLevelIdx = -1;
        FPanelTitleButtonDown = false;
        G->StartGroupPanelTitleMovingMode(Shift, X, Y);
      }
      return true;
    }
    default: break;
  }
  if (!DragsTitleIntoPanel(G, Y)) return false;
  G->HideMove();
  FHost->CancelEngineMode();
  // -1 marks a title that comes from the grid, which is how StopTitleMoving tells a new level from
  // a moved one.
  FMovingIndex = -1;
  G->StartGroupPanelTitleMovingMode(Shift, X, Y);
  return true;
}

bool TDBGridGroupingPartVx::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TCustomDBGridVx* G = FGrid;
  switch (G->DBGridVxState()) {
    case TDBGridVxState::dgsGroupPanelTitleDown: G->GroupPanelTitleUp(Button, Shift, X, Y); return true;
    case TDBGridVxState::dgsGroupPanelTitleMoving:
      // The drop is accepted if the mouse is released above the lower edge of the band.
      G->StopGroupPanelTitleMovingMode(Shift, X, Y, Y < G->OutBoundaryData()->TopIndent());
      return true;
    default: return false;
  }
}

// ---------------------------------------------------------------------------
// Drawing state

TGroupRowParamsVx* TDBGridGroupingPartVx::RowParams() {
  // Created on first use and owned by this part; the returned pointer stays valid as long as the
  // part does.
  if (!FRowParams) FRowParams = std::make_unique<TGroupRowParamsVx>();
  return FRowParams.get();
}

TGroupFooterParamsVx* TDBGridGroupingPartVx::FooterParams() {
  if (!FFooterParams) FFooterParams = std::make_unique<TGroupFooterParamsVx>();
  return FFooterParams.get();
}

// Returns true the first time a key is seen and false for repeats, until FDrawn is emptied. Keys
// are compared by address and not read.
bool TDBGridGroupingPartVx::MarkDrawn(const void* Key) {
  if (std::find(FDrawn.begin(), FDrawn.end(), Key) != FDrawn.end()) return false;
  FDrawn.push_back(Key);
  return true;
}

}  // namespace vx
