// The in-memory table view mode: one grid row per row of the table's view,
// each read through a paired instant read; and the tree area of tree-shaped
// views.

#include <algorithm>
#include <utility>

#include "dbgrid/DBGridVx.h"
#include "platform/db/DataLinks.h"
#include "platform/rtl/Math.h"
#include "platform/win/Gdi.h"
#include "platform/win/GdiObjects.h"
#include "platform/win/Regions.h"

namespace vx {

namespace {

// Runs a clean-up when the scope ends, on every path.
template <class F>
class TViewModeScopeExit {
 public:
  explicit TViewModeScopeExit(F Fn) : FFn(std::move(Fn)) {}
  ~TViewModeScopeExit() { FFn(); }
  TViewModeScopeExit(const TViewModeScopeExit&) = delete;
  TViewModeScopeExit& operator=(const TViewModeScopeExit&) = delete;

 private:
  F FFn;
};

// Raises a guard flag for the scope and gives back its old value.
class TGuardFlag {
 public:
  explicit TGuardFlag(bool& AFlag) : FFlag(AFlag), FOld(AFlag) { FFlag = true; }
  ~TGuardFlag() { FFlag = FOld; }
  TGuardFlag(const TGuardFlag&) = delete;
  TGuardFlag& operator=(const TGuardFlag&) = delete;

 private:
  bool& FFlag;
  bool FOld;
};

// The elements whose tree line goes on into the row below.
bool TreeElementGoesDown(TTreeElementVx E) {
  switch (E) {
    case tehMinusUpDown:
    case tehMinusDown:
    case tehPlusUpDown:
    case tehPlusDown:
    case tehCrossUpDown:
    case tehCrossDown:
    case tehVLine: return true;
    default: return false;
  }
}

// Without tree lines only the boxes stay; -1: nothing is drawn.
Integer TreeElementWithoutLines(TTreeElementVx E) {
  switch (E) {
    case tehMinusUpDown:
    case tehMinusUp:
    case tehMinusDown: return tehMinus;
    case tehPlusUpDown:
    case tehPlusUp:
    case tehPlusDown:
    case tehPlus: return tehPlus;
    default: return -1;
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// The table interface and the receiver registration
// ---------------------------------------------------------------------------

void TCustomDBGridVx::SetTryUseMemTableInt(bool Value) {
  if (Value == FTryUseMemTableInt) return;
  FTryUseMemTableInt = Value;
  CheckIMemTable();
}

void TCustomDBGridVx::CheckIMemTable() {
  IMemTableVx* New = nullptr;
  TAxisGridDataLinkVx* Link = DataLink();
  if (FTryUseMemTableInt && Link && Link->Active()) {
    TDataSet* DS = Link->DataSet();
    if (DS && !DS->ComponentState().Contains(csDestroying)) New = Supports<IMemTableVx>(DS);
  }
  IMemTableVx* Old = FIntMemTable;
  if (New == Old) return;
  if (New) New->RegisterEventReceiver(this);
  FIntMemTable = New;
  if (Old) {
    Old->UnregisterEventReceiver(this);
    if (FFilterObj) {
      TObject* Filter = std::exchange(FFilterObj, nullptr);
      Old->RevokeExtraFilter(Filter);
    }
  }
  if (New) {
    MTViewDataEvent(-1, mtViewDataChangedVx, -1);
  } else if (DataGrouping() && DataGrouping()->Active() && DataGrouping()->GroupDataTree()) {
    // Without the table no record node can stay, and a group without
    // records goes with them.
    FInstantReadDataNodes.clear();
    TGridGroupDataTreeVx* Tree = DataGrouping()->GroupDataTree();
    Tree->DeleteRecordNodes();
    Tree->DeleteEmptyNodes();
    Tree->RebuildFlatVisibleList();
  }
}

bool TCustomDBGridVx::ViewScroll() {
  return TCustomDBAxisGridVx::ViewScroll() && (!Center() || Center()->TryUseViewScroll());
}

bool TCustomDBGridVx::GroupingWorks() { return DataGrouping() && DataGrouping()->IsGroupingWorks(); }

// The shown group rows are the tree's flat list.
Integer TCustomDBGridVx::GroupVisibleCount() {
  TGridGroupDataTreeVx* Tree = DataGrouping() ? DataGrouping()->GroupDataTree() : nullptr;
  return Tree ? Tree->FlatVisibleCount() : 0;
}

TGroupDataTreeNodeVx* TCustomDBGridVx::GroupVisibleNode(Integer Index) {
  TGridGroupDataTreeVx* Tree = DataGrouping() ? DataGrouping()->GroupDataTree() : nullptr;
  return Tree ? Tree->FlatVisibleItem(Index) : nullptr;
}

Integer TCustomDBGridVx::GroupRowOfViewRecNo(Integer ViewRecNo) {
  TGridGroupDataTreeVx* Tree = DataGrouping() ? DataGrouping()->GroupDataTree() : nullptr;
  if (!Tree || ViewRecNo < 0) return -1;
  for (Integer I = 0; I < Tree->FlatVisibleCount(); ++I) {
    TGroupDataTreeNodeVx* N = Tree->FlatVisibleItem(I);
    if (N->NodeType() == dntDataSetRecordVx && N->DataSetRecordViewNo() == ViewRecNo) return I;
  }
  return -1;
}

void TCustomDBGridVx::GoToGroupRowOfCurrentRecord() {
  if (!FIntMemTable || !HandleAllocated() || FInternalUpdatingDatasetPos) return;
  // The current node follows the record (its shown group when collapsed).
  UpdateRowPosFromDatasetPos();
}

// ---------------------------------------------------------------------------
// The row model of view mode
// ---------------------------------------------------------------------------

Integer TCustomDBGridVx::ViewModeRowHeight() {
  return std::max(1, FStdDefaultRowHeight > 0 ? FStdDefaultRowHeight : GetDefaultRowHeight());
}

Integer TCustomDBGridVx::ViewModeFooterRowCount() { return FooterRowCount(); }

void TCustomDBGridVx::ViewModeSetFooterRowHeights() {
  const std::vector<Integer>* Calculated = FooterParams() ? &FooterParams()->FCalculatedRowHeights : nullptr;
  const Integer N = ContraRowCount();
  for (Integer I = 0; I < N; ++I) {
    const bool Known = Calculated && I < static_cast<Integer>(Calculated->size()) && (*Calculated)[I] > 0;
    SetCellRowHeights(RowCount() + I, Known ? (*Calculated)[I] : ViewModeRowHeight());
  }
}

void TCustomDBGridVx::ViewModeSetDataRowCount(Integer Rows) {
  const Integer NewCount = std::max<Integer>(Rows, 1) + GetTopDataOffset();
  if (NewCount == RowCount()) return;
  if (Row() >= NewCount) MoveColRow(Col(), NewCount - 1, false, false);
  SetRowCount(NewCount);
}

void TCustomDBGridVx::ViewModeMoveCurrentRow(Integer ACol, Integer ARow) {
  const bool Clamp = !FLockAutoShowCurCell;
  if (ACol < FixedColCount() && FixedColCount() < ColCount()) {
    // A fixed column cannot be entered on its own: pass the first data
    // column, then come back.
    MoveColRow(FixedColCount(), ARow, false, Clamp);
    MoveColRow(ACol, ARow, false, Clamp);
  } else {
    MoveColRow(ACol, ARow, false, Clamp);
  }
}

void TCustomDBGridVx::MTUpdateRowCount() {
  TAxisGridDataLinkVx* Link = DataLink();
  if (!Link) return;
  // The data set itself only needs the current record.
  Link->SetBufferCount(1);
  const Integer Top = GetTopDataOffset();
  const Integer SubTitles = GetSubTitleRows();
  SetFrozenRowCount(0);
  if (RowCount() <= Top) SetRowCount(Top + 1);
  SetFixedRowCount(Top);
  SetFrozenRowCount(std::min(SubTitles, Top));
  const Integer Titles = GetTitleRows();
  const auto FixedHeights = [&] {
    if (Titles > 0 && FTitleRowHeight > 0) SetCellRowHeights(0, FTitleRowHeight);
    if (SubTitles > 0 && STFilter()) SetRowHeights(Titles, STFilter()->RowFullRowHeight());
  };
  FixedHeights();
  SetContraRowCount(ViewModeFooterRowCount());
  ViewModeSetFooterRowHeights();

  const bool TableInUse = MemTableSupport();
  const bool Grouping = GroupingWorks();
  if (TableInUse && !Grouping) {
    // The default fills the rows that have no height of their own yet.
    SetDefaultRowHeight(ViewModeRowHeight());
    FixedHeights();
    ViewModeSetDataRowCount(Link->Active() ? FIntMemTable->InstantReadRowCount() : 0);
    ViewModeSetFooterRowHeights();
  }

  if (HandleAllocated() && TableInUse && Link->Active() && (FColWidthsChanged || FUpdatingDataRowHeightsNeeded) &&
      RowCount() - Top == InstantReadRecordCount()) {
    UpdateAllDataRowHeights();
    FColWidthsChanged = false;
    FUpdatingDataRowHeightsNeeded = false;
  }

  if (TableInUse && Link->Active() && !Grouping) {
    const Integer Cur = FIntMemTable->GetInstantReadCurRowNum();
    if (Row() - Top != Cur) {
      InvalidateRow(Row());
      Integer Target = Cur < 0 ? FixedRowCount() : Cur + Top;
      if (Target >= RowCount()) Target = FixedRowCount();
      ViewModeMoveCurrentRow(Col(), Target);
      InvalidateRow(Row());
    }
  }
  FetchRecordsInView();
  UpdateScrollBars();
  Invalidate();
}

void TCustomDBGridVx::MTScroll(Integer Distance) {
  TAxisGridDataLinkVx* Link = DataLink();
  if (!Link) return;
  if (Link->Active() && GroupingWorks()) {
    if (Distance != 0 && FIntMemTable) {
      const Integer Cur = FIntMemTable->GetInstantReadCurRowNum();
      for (Integer ViewRecNo : {Cur, Cur - Distance}) {
        const Integer Row = GroupRowOfViewRecNo(ViewRecNo);
        if (Row >= 0) InvalidateRow(Row + GetTopDataOffset());
      }
    }
    if (!FInternalUpdatingDatasetPos) GoToGroupRowOfCurrentRecord();
  } else if (MemTableSupport() && Link->Active()) {
    InvalidateRow(Row());
    if (HandleAllocated() && !ComponentState().Contains(csLoading)) {
      const Integer OldTopRow = TopRow();
      const Integer Top = GetTopDataOffset();
      const Integer Cur = FIntMemTable->GetInstantReadCurRowNum();
      Integer Target = Cur < 0 ? FixedRowCount() : Cur + Top;
      if (Target >= RowCount()) Target = FixedRowCount();
      const Integer TargetCol = RowPanelActive() ? FixedColCount() : Col();
      if (Target != Row() || TargetCol != Col()) {
        if (!FOptions.Contains(dgAlwaysShowEditor)) HideEditor();
        ViewModeMoveCurrentRow(TargetCol, Target);
        InvalidateEditor();
        InvalidateRow(Target);
      } else if (!FFetchingRecords && !FLockAutoShowCurCell) {
        ClampInView(TGridCoord{Col(), Row()}, false, true);
      }
      if (InplaceEditor() && InplaceEditor()->Visible() && GetEditText(Col(), Row()) != InplaceEditor()->EditText())
        InvalidateEditor();
      // A hidden duplicate shows again in the row that came to the top.
      if (TopRow() != OldTopRow && HaveHideDuplicates()) {
        InvalidateRow(TopRow());
        InvalidateRow(OldTopRow);
      }
    }
  }
  InvalidateFooter();
  UpdateScrollBars();
}

void TCustomDBGridVx::FetchRecordsInView() {
  // Fetching inserts rows, and inserted rows lay the grid out again.
  if (FFetchingRecords || !HandleAllocated() || !FIntMemTable) return;
  TGuardFlag Guard(FFetchingRecords);
  TGridAxisDataVx* Axis = VertAxis();
  Axis->CheckUpdateRolCelPosArr();
  const Integer RowsEnd = Axis->RolInClientBoundary();
  const Integer ContraStart = Axis->ContraStart();
  if (RowsEnd < ContraStart)
    FIntMemTable->FetchRecords((ContraStart - RowsEnd) / ViewModeRowHeight() + 1);
  else if (RowsEnd == ContraStart && GetLastFullVisibleRow() == RowCount() - 1)
    FIntMemTable->FetchRecords(1);
}

// ---------------------------------------------------------------------------
// The table's view events
// ---------------------------------------------------------------------------

void TCustomDBGridVx::MTViewDataEvent(Integer RowNum, TMTViewEventTypeVx Event, Integer OldRowNum) {
  if (GridDestroying() || !ViewScroll()) return;
  const bool Grouping = GroupingWorks();
  // A tree's rows come and go with expanding and collapsing: a row event
  // there says too little, the whole view is read again instead.
  if (Event != mtViewDataChangedVx && FIntMemTable && FIntMemTable->MemTableIsTreeList() && !Grouping) {
    if (FOptionsVx.Contains(dghAutoFitRowHeight)) FUpdatingDataRowHeightsNeeded = true;
    return;
  }
  for (Integer I = 0; I < Columns()->Count(); ++I) Columns()->Columns(I)->MTViewDataEvent(RowNum, Event, OldRowNum);

  const Integer Top = GetTopDataOffset();
  const Integer TableRows = FIntMemTable ? FIntMemTable->InstantReadRowCount() : 0;
  switch (Event) {
    case mtRowInsertedVx:
      if (Grouping) {
        GroupTreeViewDataEvent(RowNum, Event);
        Invalidate();
      } else if (TableRows > 1 && RowNum >= 0) {
        // The row an empty table shows takes the first record instead.
        SetRowCount(RowCount() + 1);
        MoveRow(RowCount() - 1, std::min(RowNum + Top, RowCount() - 1));
        InvalidateGrid();
      }
      if (!Grouping && RowNum >= 0) UpdateDataRowHeight(RowNum);
      return;
    case mtRowChangedVx:
      if (Grouping) {
        GroupTreeViewDataEvent(RowNum, Event);
        Invalidate();
      } else if (RowNum >= 0 && RowNum + Top < RowCount()) {
        UpdateDataRowHeight(RowNum);
        InvalidateRow(RowNum + Top);
      }
      return;
    case mtRowDeletedVx:
      if (!Grouping && TableRows >= 1 && RowNum >= 0 && RowNum + Top < RowCount() && RowCount() - Top > 1) {
        DeleteRow(RowNum + Top);
        InvalidateGrid();
      } else if (Grouping) {
        GroupTreeViewDataEvent(RowNum, Event);
        Invalidate();
      }
      return;
    case mtRowMovedVx: {
      if (Grouping) {
        GroupTreeViewDataEvent(RowNum, Event);
        Invalidate();
        return;
      }
      const Integer From = OldRowNum + Top, To = RowNum + Top;
      if (OldRowNum >= 0 && RowNum >= 0 && From < RowCount() && To < RowCount() && From != To) {
        MoveRow(From, To);
        InvalidateGrid();
      }
      return;
    }
    case mtViewDataChangedVx: break;
  }

  TGuardFlag Whole(FWholeGridChanged);
  if (Grouping) {
    if (TRowDetailPanelVx* P = RowDetailPanel(); P && P->Active() && P->Visible()) P->SetVisible(false);
    GroupTreeViewDataEvent(RowNum, Event);
    if (DataLink()->Active() && !FInternalUpdatingDatasetPos) GoToGroupRowOfCurrentRecord();
    DataChanged();
    UpdateAllDataRowHeights();
    UpdateScrollBars();
  } else {
    if (TRowDetailPanelVx* P = RowDetailPanel(); P && P->Active() && P->Visible()) P->SetVisible(false);
    const Integer Rows = MemTableSupport() ? std::max<Integer>(TableRows, 1) : 1;
    if (RowCount() != Top + Rows) SetRowCount(Top + Rows);
    DataChanged();
    UpdateAllDataRowHeights();
  }
  if (SumList() && SumList()->Active()) SumList()->RecalcAllSilently();
}

// ---------------------------------------------------------------------------
// Instant reads
// ---------------------------------------------------------------------------

TDBGridInstantReadVx::TDBGridInstantReadVx(TCustomDBGridVx* AGrid, Integer DataRow)
    : FGrid(AGrid), FEntered(AGrid->InstantReadRecordEnter(DataRow)) {}

TDBGridInstantReadVx::~TDBGridInstantReadVx() {
  if (FEntered) FGrid->InstantReadRecordLeave();
}

bool TCustomDBGridVx::InstantReadRecordEnter(Integer DataRow) {
  if (ViewScroll() && FIntMemTable) {
    const bool Grouped = GroupingWorks() && GroupVisibleCount() > 0;
    if (!Grouped) {
      if (DataRow < 0 || DataRow >= FIntMemTable->InstantReadRowCount()) return false;
      const Integer Saved = FIntMemTable->GetInstantReadCurRowNum();
      FIntMemTable->InstantReadEnter(DataRow);
      FInstantReadFrames.push_back({irkTableVx, Saved});
      FOldActiveRecord = Saved;
      return true;
    }
    TGroupDataTreeNodeVx* Node = GroupVisibleNode(DataRow);
    if (!Node) return false;
    const Integer Saved = FIntMemTable->GetInstantReadCurRowNum();
    const bool Footer = Node->NodeType() == dntDataGroupFooterVx;
    if (!Footer) FIntMemTable->InstantReadEnter(Node->DataSetRecordViewNo());
    FInstantReadDataNodes.push_back(Node);
    FInstantReadFrames.push_back({Footer ? irkGroupFooterVx : irkGroupVx, Saved});
    FOldActiveRecord = Saved;
    return true;
  }
  TAxisGridDataLinkVx* Link = DataLink();
  if (!Link || !Link->Active() || DataRow < 0 || DataRow >= Link->RecordCount()) return false;
  const Integer Saved = Link->ActiveRecord();
  Link->SetActiveRecord(DataRow);
  FInstantReadFrames.push_back({irkLinkVx, Saved});
  FOldActiveRecord = Saved;
  return true;
}

void TCustomDBGridVx::InstantReadRecordLeave() {
  if (FInstantReadFrames.empty()) return;
  const TInstantReadFrameVx Frame = FInstantReadFrames.back();
  FInstantReadFrames.pop_back();
  // Each read gives back what its own enter took, whatever the mode is by now.
  TViewModeScopeExit Done([this] {
    FOldActiveRecord = FInstantReadFrames.empty() ? -1 : FInstantReadFrames.back().SavedPosition;
  });
  switch (Frame.Kind) {
    case irkLinkVx:
      if (DataLink() && DataLink()->Active()) DataLink()->SetActiveRecord(Frame.SavedPosition);
      break;
    case irkTableVx:
      if (FIntMemTable) FIntMemTable->InstantReadLeave();
      break;
    case irkGroupVx:
    case irkGroupFooterVx:
      if (!FInstantReadDataNodes.empty()) FInstantReadDataNodes.pop_back();
      if (Frame.Kind == irkGroupVx && FIntMemTable) FIntMemTable->InstantReadLeave();
      break;
  }
}

Integer TCustomDBGridVx::InstantReadRecordCount() {
  if (FIntMemTable && DataSetActive()) return GroupingWorks() ? GroupVisibleCount() : FIntMemTable->InstantReadRowCount();
  return DataLink() ? DataLink()->RecordCount() : 0;
}

TGroupDataTreeNodeVx* TCustomDBGridVx::InstantReadCurDataNode() const {
  return FInstantReadDataNodes.empty() ? nullptr : FInstantReadDataNodes.back();
}

bool TCustomDBGridVx::IsCurrentRow(Integer DataRow) {
  TDataSet* DS = DataSet();
  if (ViewScroll() && FIntMemTable) {
    if (GroupingWorks()) {
      const Integer Count = GroupVisibleCount();
      if (Count > 0) {
        if (DataRow >= Count) return false;
        TGroupDataTreeNodeVx* Node = GroupVisibleNode(DataRow);
        return Node && Node->NodeType() == dntDataSetRecordVx &&
               Node->DataSetRecordViewNo() == FIntMemTable->GetInstantReadCurRowNum() &&
               DataRow == Row() - GetTopDataOffset();
      }
    }
    return DS && !DS->IsEmpty() && DataRow == FIntMemTable->GetInstantReadCurRowNum();
  }
  return DS && !DS->IsEmpty() && DataLink()->Active() && DataRow == DataLink()->ActiveRecord();
}

void TCustomDBGridVx::LookupStateChanged(TAxisBarVx* Column) {
  auto* C = dynamic_cast<TColumnVx*>(Column);
  TDBGridColumnLookupDataVx* L = C ? C->LookupParams() : nullptr;
  if (L) {
    std::vector<Variant>& Cache = L->LookupValues();
    if (L->LookupActive() && DataLink()->Active() && FIntMemTable)
      Cache.assign(static_cast<std::size_t>(std::max<Integer>(0, FIntMemTable->InstantReadRowCount())), Variant());
    else
      Cache.clear();
  }
  Invalidate();
}

// ---------------------------------------------------------------------------
// The tree area
// ---------------------------------------------------------------------------

Integer TCustomDBGridVx::TreeSlotWidth() { return static_cast<Integer>(Round(ScaleFactor() * 18)); }

Integer TCustomDBGridVx::GetCellTreeElmentsAreaWidth() {
  if (!FIntMemTable || !FIntMemTable->MemTableIsTreeList()) return 0;
  return std::max(0, FIntMemTable->GetTreeNodeLevel() * TreeSlotWidth());
}

TTreeElementVx TCustomDBGridVx::GetTreeNodeElement() {
  const Integer Level = FIntMemTable->GetTreeNodeLevel();
  const bool N = FIntMemTable->ParentHasNextSibling(Level);
  const bool P = FIntMemTable->ParentHasPriorSibling(Level);
  if (FIntMemTable->GetTreeNodeHasChields()) {
    const bool E = FIntMemTable->GetTreeNodeExpanded();
    if (Level > 1) return N ? (E ? tehMinusUpDown : tehPlusUpDown) : (E ? tehMinusUp : tehPlusUp);
    if (N && P) return E ? tehMinusUpDown : tehPlusUpDown;
    if (P) return E ? tehMinusUp : tehPlusUp;
    if (N) return E ? tehMinusDown : tehPlusDown;
    return E ? tehMinusHLine : tehPlusHLine;
  }
  if (Level > 1) return N ? tehCrossUpDown : tehCrossUp;
  if (N && P) return tehCrossUpDown;
  if (P) return tehCrossUp;
  if (N) return tehCrossDown;
  return tehHLine;
}

void TCustomDBGridVx::DrawCellTreeArea(Integer ACol, Integer ARow, TGridDrawState State, const TRect& ARect) {
  TCanvas* C = Canvas();
  TColor Background = InternalColor();
  TDataSet* DS = DataSet();
  if (FSelection && DS && DS->Active() && FSelection->DataCellSelected(RawToDataColumn(ACol), DS->Bookmark()) &&
      Style())
    Style()->HighlightDataCellColor(this, ACol, ARow, RawToDataColumn(ACol), ARow - GetTopDataOffset(), String(),
                                    State, true, Background, C->Font());
  const TColor OldBrush = C->Brush()->Color();
  const TColor OldPen = C->Pen()->Color();
  TViewModeScopeExit Restore([&] {
    C->Brush()->SetColor(OldBrush);
    C->Pen()->SetColor(OldPen);
  });
  C->Brush()->SetColor(Background);
  C->Pen()->SetColor(Background);
  DrawTreeArea(C, ARect, true, false);
}

void TCustomDBGridVx::DrawOneTreeElement(TCanvas* Canvas, const TRect& Slot, TTreeElementVx Element,
                                         TColor Background) {
  Canvas->Brush()->SetColor(Background);
  Canvas->FillRect(Slot);
  // Rows of an odd height (the engine's, grid line included) shift the
  // dots' phase with every row scrolled: flipping it by the top row keeps
  // the lines in step with what a pixel scroll moved.
  const bool BackDot = (DefaultRowHeight() % 2 != 0) && (TopRow() % 2 != 0);
  const TTreeViewGlyphStyleVx Glyphs = TreeViewParams()->GetActualGlyphStyle();
  const Double Scale = ScaleFactor();
  Canvas->Pen()->SetColor(CheckSysColor(clBtnShadow));
  DrawGridTreeElement(Canvas, Slot, Element, BackDot, Scale, Scale, Glyphs);
  if (FOptions.Contains(dgRowLines) && TreeElementGoesDown(Element)) {
    // The line goes on through the grid line under the row.
    const TRect Strip(Slot.Left, Slot.Bottom, Slot.Right, Slot.Bottom + 1);
    Canvas->Brush()->SetColor(Background);
    Canvas->FillRect(Strip);
    Canvas->Pen()->SetColor(CheckSysColor(clBtnShadow));
    DrawGridTreeElement(Canvas, Strip, tehVLine, BackDot, Scale, Scale, Glyphs);
  }
}

void TCustomDBGridVx::DrawTreeArea(TCanvas* Canvas, const TRect& ARect, bool DrawLines, bool ContinuationOnly) {
  if (!FIntMemTable || !FIntMemTable->MemTableIsTreeList()) return;
  const TColor Background = Canvas->Brush()->Color();
  const Integer S = TreeSlotWidth();
  const Integer Level = FIntMemTable->GetTreeNodeLevel();
  const bool Lines = TreeViewParams()->ShowTreeLines();
  const HDC DC = Canvas->Handle();
  HRGN SavedClip = nullptr;
  bool Clipped = false;
  TViewModeScopeExit Unclip([&] {
    if (!Clipped) return;
    SelectClipRgn(DC, SavedClip);
    if (SavedClip) DeleteObject(SavedClip);
  });
  const auto ClipIfBeyond = [&](const TRect& Slot) {
    if (Clipped || Slot.Right <= ARect.Right) return;
    SavedClip = CreateRectRgn(0, 0, 0, 0);
    if (GetClipRgn(DC, SavedClip) != 1) {
      DeleteObject(SavedClip);
      SavedClip = nullptr;
    }
    Clipped = true;
    IntersectClipRect(DC, ARect.Left, ARect.Top, ARect.Right, ARect.Bottom + 1);
  };
  const auto SlotRect = [&](Integer K) { return TRect(ARect.Left + (K - 1) * S, ARect.Top, ARect.Left + K * S, ARect.Bottom); };

  // Ancestor slots: a line where the ancestor has a sibling further down.
  for (Integer K = 1; K < Level; ++K) {
    const TRect Slot = SlotRect(K);
    ClipIfBeyond(Slot);
    if (Lines && FIntMemTable->ParentHasNextSibling(K)) {
      DrawOneTreeElement(Canvas, Slot, tehVLine, Background);
    } else {
      Canvas->Brush()->SetColor(Background);
      Canvas->FillRect(Slot);
    }
  }

  // The grid line under the area gives way where a tree line goes on down.
  const TDBGridLineParamsVx* LineParams = GridLineParams();
  const bool LastRow = FIntMemTable->InstantReadViewRow() >= FIntMemTable->InstantReadRowCount() - 1;
  const bool Boundaries = LineParams && const_cast<TDBGridLineParamsVx*>(LineParams)->GridBoundaries();
  if (FOptions.Contains(dgRowLines) && DrawLines && !(LastRow && Boundaries)) {
    Canvas->Brush()->SetColor(Background);
    const Integer NextLevel = FIntMemTable->GetNextVisibleTreeNodeLevel();
    if (Level >= 0) {
      const TRect Under = SlotRect(1);
      Canvas->FillRect(TRect(Under.Left, ARect.Bottom, std::min(Under.Right, ARect.Right), ARect.Bottom + 1));
    }
    for (Integer K = 1; K < Level; ++K)
      if (NextLevel < 0 || K < NextLevel) {
        const TRect Under = SlotRect(K + 1);
        if (Under.Left >= ARect.Right) break;
        Canvas->FillRect(TRect(Under.Left, ARect.Bottom, std::min(Under.Right, ARect.Right), ARect.Bottom + 1));
      }
  }

  // The node's own element.
  if (Level >= 1) {
    const TRect Slot = SlotRect(Level);
    ClipIfBeyond(Slot);
    const TTreeElementVx Own = GetTreeNodeElement();
    Integer Drawn = Own;
    if (!Lines) Drawn = TreeElementWithoutLines(Own);
    if (ContinuationOnly)
      Drawn = Lines && (Own == tehMinusUpDown || Own == tehPlusUpDown || Own == tehCrossUpDown) ? tehVLine : -1;
    if (Drawn >= 0) {
      DrawOneTreeElement(Canvas, Slot, static_cast<TTreeElementVx>(Drawn), Background);
    } else {
      Canvas->Brush()->SetColor(Background);
      Canvas->FillRect(Slot);
    }
    if (DrawLines && const_cast<TDBGridLineParamsVx*>(LineParams)->DataHorzLines()) {
      // The area is closed towards the cell's content.
      Canvas->Brush()->SetColor(const_cast<TDBGridLineParamsVx*>(LineParams)->GetDataHorzColor());
      Canvas->FillRect(TRect(Slot.Right - 1, Slot.Top, Slot.Right, Slot.Bottom));
    }
  }
  Canvas->Brush()->SetColor(Background);
}

void TCustomDBGridVx::DrawGridTreeElement(TCanvas* Canvas, const TRect& Rect, TTreeElementVx Element, bool BackDot,
                                          Double ScaleX, Double ScaleY, TTreeViewGlyphStyleVx GlyphStyle) {
  if (!UseRightToLeftAlignment()) {
    DrawTreeElement(Canvas, Rect, Element, BackDot, ScaleX, ScaleY, false, false, GlyphStyle);
    return;
  }
  // The canvas is mirrored: draw in device coordinates with the DC's own
  // right-to-left layout, so that the glyph is not mirrored twice.
  const HDC DC = Canvas->Handle();
  TPoint Corners[2] = {TPoint(Rect.Left, Rect.Top), TPoint(Rect.Right, Rect.Bottom)};
  LPtoDP(DC, Corners, 2);
  TRect R(std::min(Corners[0].X, Corners[1].X), Corners[0].Y, std::max(Corners[0].X, Corners[1].X), Corners[1].Y);
  const Integer W = ClientWidth();
  const Integer H = ClientHeight();
  TCustomGridVx::ChangeGridOrientation(Canvas, false, W, H);
  const DWORD OldLayout = SetLayout(DC, LAYOUT_RTL);
  TViewModeScopeExit Back([&] {
    SetLayout(DC, OldLayout == GDI_ERROR ? 0 : OldLayout);
    TCustomGridVx::ChangeGridOrientation(Canvas, true, W, H);
  });
  const TRect Mirrored(W - R.Right, R.Top, W - R.Left, R.Bottom);
  DrawTreeElement(Canvas, Mirrored, Element, BackDot, ScaleX, ScaleY, true, false, GlyphStyle);
}

bool TCustomDBGridVx::CellTreeElementMouseDown(Integer X, Integer Y, bool CheckOnly) {
  if (!FIntMemTable || !FIntMemTable->MemTableIsTreeList() || GroupingWorks()) return false;
  TDataSet* DS = DataSet();
  if (!DS || !DS->Active() || VisibleColumns()->Count() == 0) return false;
  const TGridCoord Cell = CalcCoordFromPoint(X, Y);
  const Integer Top = GetTopDataOffset();
  if (Cell.X != DataToRawColumn(0) || Cell.Y < Top || Cell.Y >= RowCount()) return false;
  const Integer DataRow = Cell.Y - Top;
  if (DataRow >= FIntMemTable->InstantReadRowCount()) return false;

  const Integer OldTopRow = TopRow();
  TObject* const RecObj = FIntMemTable->GetRecObject();
  Integer AreaWidth = 0;
  bool Expanded = false;
  {
    const bool ReadOther = DataRow != FIntMemTable->GetInstantReadCurRowNum();
    if (ReadOther) FIntMemTable->InstantReadEnter(DataRow);
    TViewModeScopeExit Leave([&] {
      if (ReadOther) FIntMemTable->InstantReadLeave();
    });
    AreaWidth = GetCellTreeElmentsAreaWidth();
    Expanded = FIntMemTable->GetTreeNodeExpanded();
  }
  const TRect CellR = CellRect(Cell.X, Cell.Y, false, false);
  Integer InX = X;
  if (UseRightToLeftAlignment()) InX = CellR.Left + CellR.Right - 1 - X;
  if (InX < CellR.Left || InX >= CellR.Left + AreaWidth) return false;
  if (CheckOnly) return true;

  DataLink()->UpdateRecord();
  DS->CheckBrowseMode();
  DS->DisableControls();
  bool ControlsEnabled = false;
  TViewModeScopeExit Enable([&] {
    if (!ControlsEnabled) DS->EnableControls();
  });
  Integer GoTo = 0;
  if (InX >= CellR.Left + AreaWidth - TreeSlotWidth())
    GoTo = FIntMemTable->IMemTableSetTreeNodeExpanded(DataRow, !Expanded);
  {
    LockPaint();
    TGuardFlag NoAutoShow(FLockAutoShowCurCell);
    TViewModeScopeExit Unlock([this] { UnlockPaint(); });
    // A record number comes back when the change hid the current record.
    if (GoTo <= 0 || DS->RecNo() == GoTo)
      FIntMemTable->SetToRec(RecObj);
    else
      DS->SetRecNo(GoTo);
    ControlsEnabled = true;
    DS->EnableControls();
    SafeSetTopRow(std::min(OldTopRow, std::max(FixedRowCount(), RowCount() - 1)));
  }
  Invalidate();
  UpdateScrollBars();
  return true;
}

}  // namespace vx
