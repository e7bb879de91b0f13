// Moving among the shown rows of a grouped grid (records, group rows and
// group footer rows) with the data set kept in step, the keys and clicks
// on group and footer rows, inserting so that a new record lands in the
// user's group, and the group panel above the titles: its layout, its
// title buttons and dragging titles into, within and out of it.

#include <algorithm>
#include <cstdlib>

#include "dbgrid/DBGridFilterDropDownFormsVx.h"
#include "dbgrid/DBGridVx.h"
#include "dbgrid/DBGridVxToolCtrls.h"
#include "foundation/VexorLangConsts.h"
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

// Sets a flag for as long as it lives, also when the work raises.
class TFlagScopeVx {
 public:
  explicit TFlagScopeVx(bool& Flag) : FFlag(Flag), FOld(Flag) { FFlag = true; }
  ~TFlagScopeVx() { FFlag = FOld; }
  TFlagScopeVx(const TFlagScopeVx&) = delete;
  TFlagScopeVx& operator=(const TFlagScopeVx&) = delete;

 private:
  bool& FFlag;
  bool FOld;
};

bool IsShiftOnly(TShiftState Shift, TShiftStateItem E) {
  const TShiftState Mods = Shift * TShiftState{ssShift, ssCtrl, ssAlt};
  return Mods == TShiftState{E};
}
bool NoModifiers(TShiftState Shift) { return (Shift * TShiftState{ssShift, ssCtrl, ssAlt}).Empty(); }
}  // namespace

// ---------------------------------------------------------------------------
// The current node

Integer TCustomDBGridVx::GroupFlatIndexOf(TGroupDataTreeNodeVx* Node) {
  TGridGroupDataTreeVx* Tree = DataGrouping() ? DataGrouping()->GroupDataTree() : nullptr;
  return Tree && Node ? Tree->IndexOfVisibleNode(Node) : -1;
}

bool TCustomDBGridVx::GroupNodeInTree(TGroupDataTreeNodeVx* Node) {
  TGridGroupDataTreeVx* Tree = DataGrouping() ? DataGrouping()->GroupDataTree() : nullptr;
  if (!Tree || !Node) return false;
  for (TBaseTreeNodeVx* N = Tree->GetFirst(); N; N = Tree->GetNext(N))
    if (N == Node) return true;
  return false;
}

TGroupDataTreeNodeVx* TCustomDBGridVx::GroupNodeRecord(TGroupDataTreeNodeVx* Node) {
  TGridGroupDataTreeVx* Tree = DataGrouping() ? DataGrouping()->GroupDataTree() : nullptr;
  if (!Tree || !Node) return nullptr;
  switch (Node->NodeType()) {
    case dntDataSetRecordVx: return Node;
    case dntDataGroupVx:
      // Its first record, down through the first data children.
      while (Node && Node->NodeType() != dntDataSetRecordVx) Node = Node->Count() > 0 ? Node->DataItem(0) : nullptr;
      return Node;
    case dntDataGroupFooterVx:
      // The last record of its group: the nearest record before it.
      for (TBaseTreeNodeVx* N = Tree->GetPrevious(Node); N; N = Tree->GetPrevious(N))
        if (static_cast<TGroupDataTreeNodeVx*>(N)->NodeType() == dntDataSetRecordVx)
          return static_cast<TGroupDataTreeNodeVx*>(N);
      return nullptr;
  }
  return nullptr;
}

void TCustomDBGridVx::SetCurGroupDataNode(TGroupDataTreeNodeVx* Node, bool ShowCurCell) {
  TGroupDataTreeNodeVx* Old = FCurGroupDataNode;
  const Integer OldTop = TopRow();
  if (Node && GroupNodeInTree(Node)) {
    FCurGroupDataNode = Node;
    TBaseTreeNodeVx* Root = DataGrouping()->GroupDataTree()->Root();
    bool Expanded = false;
    for (TBaseTreeNodeVx* P = Node->TBaseTreeNodeVx::Parent(); P && P != Root; P = P->Parent())
      if (!P->Expanded()) {
        P->SetExpanded(true);
        Expanded = true;
      }
    if (Expanded) DataGroupsVisibleChanged();
  } else {
    FCurGroupDataNode = nullptr;
  }
  if (!HandleAllocated() || RowCount() <= FixedRowCount()) return;
  Integer Target = GetTopDataOffset() + std::max(0, GroupFlatIndexOf(FCurGroupDataNode));
  if (Target >= RowCount()) Target = FixedRowCount();
  const bool RowNode = FCurGroupDataNode && FCurGroupDataNode->NodeType() != dntDataSetRecordVx;
  if (Target != Row()) {
    InvalidateRow(Row());
    if (RowNode) HideEditor();
    const bool MoveAnchor = !FLockAutoShowCurCell && !RowPanelActive() && !RowNode && FCurGroupDataNode &&
                            ShowCurCell && !FOptions.Contains(dgRowSelect);
    const Integer ACol = std::max(Col(), std::min(FixedColCount(), ColCount() - 1));
    MoveColRow(ACol, Target, MoveAnchor, ShowCurCell && !FLockAutoShowCurCell);
    InvalidateEditor();
    InvalidateRow(Row());
    UpdateDatasetPosFromRowPos();
  }
  const Integer Sel = SelectedIndex();
  if (Sel >= 0 && Sel < VisibleColumns()->Count()) {
    const TAxisBarVxType T = VisibleColumns()->Columns(Sel)->GetBarType();
    if (T != ctCheckboxes && T != ctKeyImageList && !RowNode && FOptions.Contains(dgAlwaysShowEditor) &&
        FFilterCol < 0)
      ShowEditor();
    if (InplaceEditor() && InplaceEditor()->Visible() && GetEditText(Col(), Row()) != InplaceEditor()->EditText())
      InvalidateEditor();
  }
  if (TopRow() != OldTop && HaveHideDuplicates()) {
    InvalidateRow(OldTop);
    InvalidateRow(TopRow());
  }
  if (Old != FCurGroupDataNode) {
    if (TDBGridVxScrollBarPanelControl* H = DBGridHorzScrollBarPanelControl(); H && H->Visible()) H->DataSetChanged();
  }
}

void TCustomDBGridVx::GroupNodeDeleting(const TBaseTreeNodeVx* Node) {
  if (FCurGroupDataNode && Node && FCurGroupDataNode->HasParentOf(Node)) FCurGroupDataNode = nullptr;
}

void TCustomDBGridVx::CheckSetCurGroupDataNode(TGroupDataTreeNodeVx* Node, bool ShowCurCell) {
  if (!Node) {
    SetCurGroupDataNode(nullptr, ShowCurCell);
    return;
  }
  TGridGroupDataTreeVx* Tree = DataGrouping() ? DataGrouping()->GroupDataTree() : nullptr;
  // A node inside a collapsed group: its nearest shown group stands for it.
  while (Tree && Node->TBaseTreeNodeVx::Parent() && Node->TBaseTreeNodeVx::Parent() != Tree->Root() &&
         !Tree->GetPathVisible(Node, true))
    Node = Node->Parent();
  SetCurGroupDataNode(Node, ShowCurCell);
}

void TCustomDBGridVx::DataGroupsGotoRecordViewNo(Integer ViewNo, bool Force) {
  TGridGroupDataTreeVx* Tree = DataGrouping() ? DataGrouping()->GroupDataTree() : nullptr;
  TGroupDataTreeNodeVx* Found = Tree ? Tree->GetNodeByRecordViewNo(ViewNo) : nullptr;
  if (Force)
    SetCurGroupDataNode(Found, true);
  else
    CheckSetCurGroupDataNode(Found, true);
}

void TCustomDBGridVx::UpdateRowPosFromDatasetPos() {
  if (FInternalUpdatingDatasetPos || FLockRowPosFromDatasetPos > 0 || !FIntMemTable) return;
  TFlagScopeVx Guard(FInternalUpdatingDatasetPos);
  DataGroupsGotoRecordViewNo(FIntMemTable->GetInstantReadCurRowNum(), false);
}

void TCustomDBGridVx::UpdateDatasetPosFromRowPos() {
  if (!DataLink() || !DataLink()->Active() || FInternalUpdatingDatasetPos || !GroupingWorks() || !FCurGroupDataNode)
    return;
  TGroupDataTreeNodeVx* Rec = GroupNodeRecord(FCurGroupDataNode);
  TDataSet* DS = DataLink()->DataSet();
  if (!Rec || !DS) return;
  TFlagScopeVx Guard(FInternalUpdatingDatasetPos);
  const Integer ViewNo = Rec->DataSetRecordViewNo();
  if (DS->RecNo() < 1)
    DS->SetRecNo(ViewNo + 1);
  else if (ViewNo + 1 != DS->RecNo())
    DS->MoveBy(ViewNo + 1 - DS->RecNo());
}

// ---------------------------------------------------------------------------
// Moving, inserting and appending

Integer TCustomDBGridVx::DataGroupsMoveBy(Integer Distance, bool AllowAppend) {
  TAxisGridDataLinkVx* Link = DataLink();
  if (!GroupingWorks() || !FCurGroupDataNode) {
    // Without group rows the rows are the records.
    if (!Link || !Link->Active()) return 0;
    const Integer Moved = Link->DataSet()->MoveBy(Distance);
    if (AllowAppend && Link->Eof()) Link->DataSet()->Append();
    return Moved;
  }
  FCurGroupDataListEof = false;
  const Integer B = GroupFlatIndexOf(FCurGroupDataNode);
  if (Link->Active()) Link->UpdateRecord();
  TDataSet* DS = Link->DataSet();
  if (Distance != 0 && Link->Active() &&
      (DS->State() == dsEdit || DS->State() == dsInsert || DS->State() == dsSetKey)) {
    if (DS->Modified())
      DS->Post();
    else
      DS->Cancel();
  }
  const Integer Count = GroupVisibleCount();
  if (Count == 0) {
    FCurGroupDataListBof = FCurGroupDataListEof = true;
    return 0;
  }
  if (Distance > 0) {
    FCurGroupDataListBof = false;
    if (B + Distance >= Count) {
      FCurGroupDataListEof = true;
      if (FCurGroupDataNode->NodeType() == dntDataSetRecordVx && B == Count - 1 && FIntMemTable) {
        // The new record goes right after this one, in its groups.
        const Integer Cur = FIntMemTable->GetInstantReadCurRowNum();
        Variant Key = DataGrouping()->GetKeyValueForViewRecNo(Cur);
        const Integer Hi = VarArrayHighBound(Key, 1);
        VarArrayPut(Key, Variant(Cur + 1), {Hi});
        DataGrouping()->SetInsertingKeyValue(Key);
        if (!AllowAppend) return 0;
        if (Cur == FIntMemTable->InstantReadRowCount() - 1) {
          DataAppend();
        } else {
          TFlagScopeVx Adding(FDataAdding);
          DS->Next();
          DS->Insert();
        }
        return 0;
      }
      Distance = Count - B - 1;
    }
  } else if (Distance < 0 && B + Distance < 0) {
    FCurGroupDataListBof = true;
    Distance = -B;
  }
  SetCurGroupDataNode(GroupVisibleNode(B + Distance), true);
  UpdateDatasetPosFromRowPos();
  return Distance;
}

void TCustomDBGridVx::DataFirst() {
  if (GroupingWorks() && FCurGroupDataNode) {
    DataGroupsMoveBy(-GroupFlatIndexOf(FCurGroupDataNode), false);
    return;
  }
  if (DataLink()->Active()) DataLink()->DataSet()->First();
}

void TCustomDBGridVx::DataLast() {
  if (GroupingWorks() && FCurGroupDataNode) {
    DataGroupsMoveBy(GroupVisibleCount() - GroupFlatIndexOf(FCurGroupDataNode), false);
    return;
  }
  if (DataLink()->Active()) DataLink()->DataSet()->Last();
}

void TCustomDBGridVx::DataInsert() {
  if (!DataLink()->Active()) return;
  if (GroupingWorks() && FIntMemTable) {
    // Into the current record's groups, just before it.
    const Integer Cur = FIntMemTable->GetInstantReadCurRowNum();
    if (Cur >= 0) DataGrouping()->SetInsertingKeyValue(DataGrouping()->GetKeyValueForViewRecNo(Cur));
  }
  TFlagScopeVx Adding(FDataAdding);
  DataLink()->DataSet()->Insert();
}

void TCustomDBGridVx::DataAppend() {
  if (!DataLink()->Active()) return;
  TFlagScopeVx Adding(FDataAdding);
  DataLink()->DataSet()->Append();
}

// ---------------------------------------------------------------------------
// Keys on group and footer rows

void TCustomDBGridVx::SetGroupLevelExpanded(Integer TreeLevel, bool Expanded) {
  TGridGroupDataTreeVx* Tree = DataGrouping() ? DataGrouping()->GroupDataTree() : nullptr;
  if (!Tree) return;
  if (Expanded)
    Tree->ExpandLevel(TreeLevel);
  else
    Tree->CollapseLevel(TreeLevel);
}

void TCustomDBGridVx::GroupRowTab(bool GoForward, bool FooterRow) {
  const auto TabCol = [this](bool First) {
    for (Integer I = 0; I < ColCount() - FIndicatorOffset; ++I) {
      const Integer Raw = First ? FIndicatorOffset + I : ColCount() - 1 - I;
      if (Raw >= FIndicatorOffset && GetTabStops(Raw)) return Raw;
    }
    return -1;
  };
  CheckClearSelection();
  BeginLayout();
  try {
    if (!FooterRow) {
      MoveBy(GoForward ? 1 : -1);
      if (FCurGroupDataNode && FCurGroupDataNode->NodeType() != dntDataGroupVx) {
        const Integer Raw = TabCol(GoForward);
        if (Raw >= 0) SetCol(Raw);
      }
    } else {
      Integer Next = -1;
      for (Integer Raw = Col() + (GoForward ? 1 : -1); Raw >= FIndicatorOffset && Raw < ColCount();
           Raw += GoForward ? 1 : -1)
        if (GetTabStops(Raw)) {
          Next = Raw;
          break;
        }
      if (Next >= 0) {
        SetCol(Next);
      } else {
        MoveBy(GoForward ? 1 : -1);
        const Integer Raw = TabCol(GoForward);
        if (Raw >= 0) SetCol(Raw);
      }
    }
  } catch (...) {
    EndLayout();
    throw;
  }
  EndLayout();
}

void TCustomDBGridVx::GroupRowMoveKey(Word Key) {
  const Integer Page = std::max(1, VisibleDataRowCount());
  switch (Key) {
    case VK_PRIOR: MoveBy(-Page); break;
    case VK_NEXT: MoveBy(Page); break;
    case VK_UP: MoveBy(-1); break;
    case VK_DOWN: MoveBy(1); break;
    default: break;
  }
}

void TCustomDBGridVx::GroupRowInsertKey(TGroupDataTreeNodeVx* Node) {
  if (!DataLink()->Active() || !DataLink()->DataSet()->CanModify() || ReadOnly() || !FOptions.Contains(dgEditing))
    return;
  CheckClearSelection();
  // A group of the last level (or its first footer) takes a record at its end.
  if (Node && Node->CanAppendDataRec()) {
    TFlagScopeVx Adding(FDataAdding);
    Node->AppendDataRec(FIntMemTable, DataLink()->DataSet());
  }
}

void TCustomDBGridVx::KeyDownInGroupDataNode(Word& Key, TShiftState Shift) {
  TGroupDataTreeNodeVx* Node = FCurGroupDataNode;
  if (!Node) return;
  const bool Ctrl = IsShiftOnly(Shift, ssCtrl);
  const bool Plain = NoModifiers(Shift);
  const Integer Level = Node->Level();
  switch (Key) {
    case VK_MULTIPLY:
      if (Ctrl)
        SetGroupLevelExpanded(Level, !Node->Expanded());
      else if (Plain) {
        Node->SetExpanded(!Node->Expanded());
        DataGroupsVisibleChanged();
      }
      break;
    case VK_ADD:
    case VK_SUBTRACT:
      if (Ctrl)
        SetGroupLevelExpanded(Level, Key == VK_ADD);
      else if (Plain) {
        Node->SetExpanded(Key == VK_ADD);
        DataGroupsVisibleChanged();
      }
      break;
    case VK_TAB:
      if (!Shift.Contains(ssAlt)) GroupRowTab(!Shift.Contains(ssShift), false);
      break;
    case VK_ESCAPE:
      if (!Plain) break;
      DataLink()->Reset();
      ClearSelection();
      if (!FOptions.Contains(dgAlwaysShowEditor)) HideEditor();
      if (GridState() == gsRowSizingVx || GridState() == gsColSizingVx || GridState() == gsColMovingVx ||
          FDBGridVxState == TDBGridVxState::dgsColSizing || FDBGridVxState == TDBGridVxState::dgsRowMoving ||
          FDBGridVxState == TDBGridVxState::dgsGroupPanelTitleMoving)
        SendMessage(Handle(), WM_CANCELMODE, 0, 0);
      break;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
    case VK_DOWN:
      if (Plain) GroupRowMoveKey(Key);
      break;
    case VK_LEFT:
      if (!Plain) break;
      if (Node->Expanded()) {
        Node->SetExpanded(false);
        DataGroupsVisibleChanged();
        CheckSetCurGroupDataNode(Node, true);
      } else {
        ScrollBarMessage(SB_HORZ, SB_LINEUP, 0, false);
      }
      break;
    case VK_RIGHT:
      if (!Plain) break;
      if (Node->Expanded()) {
        ScrollBarMessage(SB_HORZ, SB_LINEDOWN, 0, false);
      } else {
        Node->SetExpanded(true);
        DataGroupsVisibleChanged();
        CheckSetCurGroupDataNode(Node, true);
      }
      break;
    case VK_INSERT:
      if (Plain) GroupRowInsertKey(Node);
      break;
    default: break;
  }
}

void TCustomDBGridVx::KeyDownInGroupFooterNode(Word& Key, TShiftState Shift) {
  TGroupDataTreeNodeVx* Node = FCurGroupDataNode;
  if (!Node) return;
  const bool Plain = NoModifiers(Shift);
  switch (Key) {
    case VK_TAB:
      if (!Shift.Contains(ssAlt)) GroupRowTab(!Shift.Contains(ssShift), true);
      break;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
    case VK_DOWN:
      if (Plain) GroupRowMoveKey(Key);
      break;
    case VK_HOME:
    case VK_END:
      if (Plain && VisibleColumns()->Count() > 0)
        MoveCol(Key == VK_HOME ? 0 : VisibleColumns()->Count() - 1, Key == VK_HOME ? 1 : -1, false);
      break;
    case VK_LEFT:
    case VK_RIGHT:
      if (Plain && !FOptions.Contains(dgRowSelect)) {
        CheckClearSelection();
        if (GridRowPanel()->Active() && GridRowPanel()->NavKeysNavigationType() == rpntCellToCellVx) {
          SelectNextHorzColumnInRowPanel(Key == VK_RIGHT);
        } else {
          // In row panel mode every column shares one engine column, so the
          // selected column is the one to step from.
          const Integer Step = Key == VK_LEFT ? -1 : 1;
          MoveCol(SelectedIndex() + Step, Step, false);
        }
      }
      break;
    case VK_INSERT:
      if (Plain) GroupRowInsertKey(Node);
      break;
    default: break;
  }
}

// ---------------------------------------------------------------------------
// Mouse on group rows

TRect TCustomDBGridVx::CalcRectForGroupCell(Integer ACol, Integer ARow) {
  TRect R = TCustomDBAxisGridVx::CellRect(ACol, ARow);
  TGridAxisDataVx* H = HorzAxis();
  // From the first scrolling data column (scrolled with the grid) to the
  // last visible one.
  R.Left = static_cast<Integer>(H->FixedBoundary() - H->RolStartVisPos());
  R.Right = std::min(H->RolInClientBoundary(), ClientWidth());
  TGroupDataTreeNodeVx* Node = GroupVisibleNode(ARow - GetTopDataOffset());
  if (Node && Node->Level() > 1) R.Left += (Node->Level() - 1) * GroupIndentUnit();
  if (UseRightToLeftAlignment()) R = TRect(ClientWidth() - R.Right, R.Top, ClientWidth() - R.Left, R.Bottom);
  return R;
}

void TCustomDBGridVx::MouseDownInGroupDataCell(TMouseButton, TShiftState Shift, Integer X, Integer Y,
                                               TGroupDataTreeNodeVx* Node) {
  if (FFilterCol >= 0) StopEditFilter();
  const TGridCoord Cell = MouseCoord(X, Y);
  const TRect R = CalcRectForGroupCell(Cell.X, Cell.Y);
  const Integer U = GroupIndentUnit();
  const bool RTL = UseRightToLeftAlignment();
  const bool InSign = RTL ? X > R.Right - U && X <= R.Right : X >= R.Left && X < R.Left + U;
  if (InSign) {
    TGroupDataTreeNodeVx* Current = FCurGroupDataNode;
    TRowDetailPanelVx* P = RowDetailPanel();
    const bool PanelShown = P && P->Visible();
    if (PanelShown) P->SetVisible(false);
    if (Shift.Contains(ssCtrl)) {
      SetGroupLevelExpanded(Node->Level(), !Node->Expanded());
    } else {
      Node->SetExpanded(!Node->Expanded());
      DataGroupsVisibleChanged();
    }
    CheckSetCurGroupDataNode(FCurGroupDataNode, false);
    if (PanelShown && FCurGroupDataNode == Current) P->SetVisible(true);
    return;
  }
  if (RTL ? X < R.Right - U : X > R.Left + U) MoveBy(Cell.Y - Row());
}

void TCustomDBGridVx::GroupHeaderIndicatorCellMouseDown(TMouseButton, TShiftState, Integer, Integer,
                                                        const TGridCoord&, TGroupDataTreeNodeVx* Node) {
  if (!Node || !CanSelectType(gstRecordBookmarks) || !FIntMemTable) return;
  TGridGroupDataTreeVx* Tree = DataGrouping()->GroupDataTree();
  std::vector<TGroupDataTreeNodeVx*> Records;
  for (TBaseTreeNodeVx* N = Tree->GetNext(Node); N && Node->HasParentOf(N->Parent()); N = Tree->GetNext(N)) {
    auto* G = static_cast<TGroupDataTreeNodeVx*>(N);
    if (G->NodeType() == dntDataSetRecordVx) Records.push_back(G);
  }
  TBookmarkListVx* Rows = SelectedRows();
  TDataSet* DS = DataSet();
  const auto ReadBookmark = [&](TGroupDataTreeNodeVx* G) {
    FIntMemTable->InstantReadEnter(G->DataSetRecordViewNo());
    TBookmark B;
    try {
      B = DS->Bookmark();
    } catch (...) {
      FIntMemTable->InstantReadLeave();
      throw;
    }
    FIntMemTable->InstantReadLeave();
    return B;
  };
  bool Any = false;
  for (TGroupDataTreeNodeVx* G : Records)
    if (Rows->IndexOf(ReadBookmark(G)) >= 0) {
      Any = true;
      break;
    }
  Rows->BeginUpdate();
  try {
    for (TGroupDataTreeNodeVx* G : Records) {
      const TBookmark B = ReadBookmark(G);
      const Integer I = Rows->IndexOf(B);
      if (Any && I >= 0)
        Rows->DeleteItem(I);
      else if (!Any && I < 0)
        Rows->AppendItem(B);
    }
  } catch (...) {
    Rows->EndUpdate();
    throw;
  }
  Rows->EndUpdate();
  Invalidate();
}

// ---------------------------------------------------------------------------
// The group panel

void TCustomDBGridVx::GroupPanelMetrics(Integer& W, Integer& S) {
  TCanvas* C = Canvas();
  C->Font()->Assign(Font());
  W = C->TextWidth("o");
  S = W * 2 / 3;
}

void TCustomDBGridVx::ResetGroupPanel() {
  TDBGridVxDataGroupsVx* G = DataGrouping();
  if (!HandleAllocated() || !G) return;
  TMeasureDCLoanVx Loan(this);
  Integer W = 0, S = 0;
  GroupPanelMetrics(W, S);
  const Integer TextH = CalcHeightForTextLines(TitleParams()->Font(), 1, 7);
  const Integer H = FTitleRowHeight > 0 ? std::min(FTitleRowHeight, TextH) : TextH;
  TCanvas* C = Canvas();
  Integer Left = W, Top = S;
  for (Integer I = 0; I < G->ActiveGroupLevelsCount(); ++I) {
    TGridDataGroupLevelVx* L = G->ActiveGroupLevels(I);
    TColumnVx* Column = L->Column();
    if (!Column) continue;
    const String Text = Center() ? Center()->GetColumnTextForGroupingBar(this, Column) : Column->Title()->Caption();
    C->Font()->Assign(Font());
    Integer Width = C->TextWidth(Text) + Column->Title()->ImageAreaWidth() + W + Interlinear() + 7 + 16;
    TSTColumnFilterVx* F = Column->STFilter();
    if (F && STFilter()->Visible() && STFilter()->Location() == stflInTitleFilterVx && F->Visible())
      Width += Column->Title()->GetFilterButtonAreaWidth();
    const TRect R(Left, Top, Left + Width, Top + H + 2);
    L->SetGroupPanelRect(R);
    Left = R.Right + S;
    Top = Top + (R.Bottom - R.Top) / 2;
  }
}

void TCustomDBGridVx::MouseDownInOutBoundary(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TDBGridVxDataGroupsVx* G = DataGrouping();
  if (Button != mbLeft || !G) return;
  const bool Designing = ComponentState().Contains(csDesigning);
  const bool RTL = UseRightToLeftAlignment();
  for (Integer I = 0; I < G->ActiveGroupLevelsCount(); ++I) {
    TGridDataGroupLevelVx* L = G->ActiveGroupLevels(I);
    TColumnVx* Column = L->Column();
    if (!Column) continue;
    TRect R = L->GroupPanelRect();
    R = TRect(R.Left, R.Top + G->Top(), R.Right, R.Bottom + G->Top());
    if (RTL) R = TRect(ClientWidth() - R.Right, R.Top, ClientWidth() - R.Left, R.Bottom);
    R = TRect(R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1);
    if (!(X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom)) continue;
    TRect Btn;
    if (!Designing && STFilter()->Visible() && STFilter()->Location() == stflInTitleFilterVx &&
        CheckTitleCellFilterButtonPos(TPoint(X, Y), R, Column, Btn)) {
      if (InTitleFilterListboxVisible()) {
        // Closing runs the form's cancel path, which forgets the column and level.
        if (TDBGridFilterDropDownForm* F = DBGridFilterDropDownFormProc ? DBGridFilterDropDownFormProc() : nullptr)
          F->Close();
        SetInTitleFilterListbox(nullptr, nullptr);
      } else {
        // A grouped column is usually hidden: the form opens under its panel title.
        InTitleFilterDropDownFormForRect(Column, R);
        if (InTitleFilterListboxVisible()) SetInTitleFilterListbox(Column, L);
      }
      Invalidate();
      return;
    }
    if (!Column->Title()->TitleButton() || Designing) {
      FGroupDataMovingIndex = I;
      StartGroupPanelTitleMovingMode(Shift, X, Y);
      return;
    }
    if (MouseCapture()) {
      FPressedDataGroupLevelIdx = I;
      FPressedDataCol = -1;
      FGroupPanelTitleButtonDown = true;
      FDBGridVxState = TDBGridVxState::dgsGroupPanelTitleDown;
      Invalidate();
    }
    return;
  }
}

void TCustomDBGridVx::GroupPanelTitleUp(TMouseButton, TShiftState, Integer X, Integer Y) {
  TDBGridVxDataGroupsVx* G = DataGrouping();
  const Integer I = FPressedDataGroupLevelIdx;
  FPressedDataGroupLevelIdx = -1;
  FGroupPanelTitleButtonDown = false;
  FDBGridVxState = TDBGridVxState::dgsNormal;
  Invalidate();
  if (!G || I < 0 || I >= G->ActiveGroupLevelsCount()) return;
  TGridDataGroupLevelVx* L = G->ActiveGroupLevels(I);
  TRect R = L->GroupPanelRect();
  R = TRect(R.Left, R.Top + G->Top(), R.Right, R.Bottom + G->Top());
  if (UseRightToLeftAlignment()) R = TRect(ClientWidth() - R.Right, R.Top, ClientWidth() - R.Left, R.Bottom);
  if (!(X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom) || !L->Column()) return;
  DoTitleClick(L->Column()->Index(), L->Column());
  L->SetSortOrder(L->SortOrder() == soAscVx ? soDescVx : soAscVx);
  CheckSetCurGroupDataNode(FCurGroupDataNode, false);
}

void TCustomDBGridVx::GetGroupMoveLineInfo(Integer X, Integer Y, TPoint& Pos, Integer& Height, Integer& Index) {
  (void)Y;
  TDBGridVxDataGroupsVx* G = DataGrouping();
  const bool RTL = UseRightToLeftAlignment();
  if (RTL) X = ClientWidth() - X;
  Integer W = 0, S = 0;
  GroupPanelMetrics(W, S);
  TCanvas* C = Canvas();
  C->Font()->Assign(Font());
  Height = C->TextHeight("Wg") + Interlinear() + 3;
  const Integer Top = G ? G->Top() : 0;
  Pos = TPoint(W - W / 2, S + Top);
  Index = 0;
  const Integer N = G ? G->ActiveGroupLevelsCount() : 0;
  for (Integer I = 0; I < N; ++I) {
    const TRect R = G->ActiveGroupLevels(I)->GroupPanelRect();
    const TRect Sh(R.Left, R.Top + Top, R.Right, R.Bottom + Top);
    if (X < Sh.Left + (Sh.Right - Sh.Left) / 2) break;
    Index = I + 1;
    if (I + 1 < N) {
      const TRect Nx = G->ActiveGroupLevels(I + 1)->GroupPanelRect();
      Pos = TPoint(Nx.Left - W / 2, Nx.Top + Top);
    } else {
      Pos = TPoint(Sh.Right + W / 2, Sh.Top);
    }
  }
  if (RTL) Pos.X = ClientWidth() - Pos.X;
}

void TCustomDBGridVx::StartGroupPanelTitleMovingMode(TShiftState, Integer X, Integer Y) {
  if (GridState() != gsNormalVx) TCustomDBAxisGridVx::CancelMode();
  TPoint Pos;
  Integer Height = 0, Index = 0;
  GetGroupMoveLineInfo(X, Y, Pos, Height, Index);
  GetMoveLineVx()->StartShow(ClientToScreen(Pos), true, Height, this);
  FDBGridVxState = TDBGridVxState::dgsGroupPanelTitleMoving;
}

void TCustomDBGridVx::DragGroupPanelTitleMovingMode(TShiftState Shift, Integer X, Integer Y) {
  if (Y < OutBoundaryData()->TopIndent()) {
    TPoint Pos;
    Integer Height = 0, Index = 0;
    GetGroupMoveLineInfo(X, Y, Pos, Height, Index);
    TGridMoveLineVx* L = GetMoveLineVx();
    if (L->Visible())
      L->MoveToFor(ClientToScreen(Pos));
    else
      L->StartShow(ClientToScreen(Pos), true, Height, this);
    return;
  }
  // Leaving the band downwards goes back to moving a grid column.
  const Integer Moving = FGroupDataMovingIndex;
  StopGroupPanelTitleMovingMode(Shift, X, Y, false);
  TDBGridVxDataGroupsVx* G = DataGrouping();
  TColumnVx* Column = nullptr;
  if (Moving >= 0 && G && Moving < G->ActiveGroupLevelsCount())
    Column = G->ActiveGroupLevels(Moving)->Column();
  else if (Moving < 0)
    Column = RawColumn(FMoveFromIndex);
  if (!Column) return;
  if (RowPanelActive()) {
    FGroupDataMovingIndex = Moving;
    StartRowPanelTitleCellDrag(Shift, X, Y, Column->Index());
    FGroupDataMovingIndex = Moving;
    return;
  }
  // A hidden column keeps its raw column (of the empty width).
  const Integer Raw = DataToRawColumn(Column->Index());
  if (Raw < FixedColCount() || Raw >= ColCount()) return;
  FGroupDataMovingIndex = Moving;
  StartColMoving(Raw, X, Y);
}

void TCustomDBGridVx::StopGroupPanelTitleMovingMode(TShiftState, Integer X, Integer Y, bool Accept) {
  TPoint Pos;
  Integer Height = 0, D = 0;
  GetGroupMoveLineInfo(X, Y, Pos, Height, D);
  GetMoveLineVx()->Hide();
  FDBGridVxState = TDBGridVxState::dgsNormal;
  const Integer M = FGroupDataMovingIndex;
  FGroupDataMovingIndex = -1;
  if (!Accept) return;
  TDBGridVxDataGroupsVx* G = DataGrouping();
  if (!G) return;
  TGridDataGroupLevelsVx* Levels = G->GroupLevels();
  const auto HidePanel = [this] {
    if (TRowDetailPanelVx* P = RowDetailPanel(); P && P->Visible()) P->SetVisible(false);
  };
  if (M >= 0) {
    if (M >= G->ActiveGroupLevelsCount()) return;
    if (M < D) --D;
    if (D == M) return;
    HidePanel();
    G->ActiveGroupLevels(M)->SetIndex(std::clamp(D, 0, Levels->Count() - 1));
    return;
  }
  TColumnVx* Column = RowPanelActive() ? (FPressedDataCol >= 0 && FPressedDataCol < Columns()->Count()
                                              ? Columns()->Columns(FPressedDataCol)
                                              : nullptr)
                                       : RawColumn(FMoveFromIndex);
  if (!Column) return;
  TGridDataGroupLevelVx* Existing = nullptr;
  for (Integer I = 0; I < Levels->Count(); ++I)
    if (Levels->Items(I)->Column() == Column) Existing = Levels->Items(I);
  HidePanel();
  if (!Existing) {
    if (Center() && !Center()->ColumnValueTypeIsComparable(this, Column))
      throw EInvalidGridOperationVx(VexorLanguageConsts()->GroupingByThisColumnIsNotPossibleVx());
    TGridDataGroupLevelVx* L = Levels->Add();
    L->SetIndex(std::clamp(D, 0, Levels->Count() - 1));
    L->SetColumn(Column);
    if (VisibleColumns()->Count() > 1) Column->SetVisible(false);
    return;
  }
  if (Existing->Index() < D) --D;
  Existing->SetIndex(std::clamp(D, 0, Levels->Count() - 1));
}

// ---------------------------------------------------------------------------
// The mouse steps

bool TCustomDBGridVx::GroupMouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TDBGridVxDataGroupsVx* G = DataGrouping();
  if (!G) return false;
  if (G->GroupPanelVisible() && Y >= 0 && Y < OutBoundaryData()->TopIndent() && Y >= G->Top()) {
    MouseDownInOutBoundary(Button, Shift, X, Y);
    return true;
  }
  if (!GroupingWorks() || !DataLink()->Active() || Button != mbLeft) return false;
  const TGridCoord Cell = MouseCoord(X, Y);
  const Integer DataRow = Cell.Y - GetTopDataOffset();
  if (Cell.Y < GetTopDataOffset() || Cell.Y >= RowCount() || Cell.X < 0) return false;
  TGroupDataTreeNodeVx* Node = GroupVisibleNode(DataRow);
  if (!Node || Node->NodeType() != dntDataGroupVx) return false;
  if (Cell.X < FIndicatorOffset) {
    GroupHeaderIndicatorCellMouseDown(Button, Shift, X, Y, Cell, Node);
    return true;
  }
  MouseDownInGroupDataCell(Button, Shift, X, Y, Node);
  return true;
}

bool TCustomDBGridVx::GroupMouseMove(TShiftState Shift, Integer X, Integer Y) {
  switch (FDBGridVxState) {
    case TDBGridVxState::dgsGroupPanelTitleMoving: DragGroupPanelTitleMovingMode(Shift, X, Y); return true;
    case TDBGridVxState::dgsGroupPanelTitleDown:
      if (std::abs(X - FMouseDownPos.X) > GroupTitleMoveThreshold ||
          std::abs(Y - FMouseDownPos.Y) > GroupTitleMoveThreshold) {
        FGroupDataMovingIndex = FPressedDataGroupLevelIdx;
        FPressedDataGroupLevelIdx = -1;
        FGroupPanelTitleButtonDown = false;
        StartGroupPanelTitleMovingMode(Shift, X, Y);
      }
      return true;
    default: break;
  }
  // A column title dragged up into the panel.
  TDBGridVxDataGroupsVx* G = DataGrouping();
  if (GridState() == gsColMovingVx && G && G->GroupPanelVisible() && Y >= 0 && Y < OutBoundaryData()->TopIndent() &&
      !RowPanelActive()) {
    HideMove();
    TCustomDBAxisGridVx::CancelMode();
    FGroupDataMovingIndex = -1;
    StartGroupPanelTitleMovingMode(Shift, X, Y);
    return true;
  }
  return false;
}

bool TCustomDBGridVx::GroupMouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  switch (FDBGridVxState) {
    case TDBGridVxState::dgsGroupPanelTitleDown: GroupPanelTitleUp(Button, Shift, X, Y); return true;
    case TDBGridVxState::dgsGroupPanelTitleMoving:
      StopGroupPanelTitleMovingMode(Shift, X, Y, Y < OutBoundaryData()->TopIndent());
      return true;
    default: return false;
  }
}

}  // namespace vx
