// The data grid's in-memory table view mode: the rows of the table's view,
// fetching the records in view and the tree area of tree-shaped views.

#include "dbgrid/DBGridViewModeVx.h"

#include <algorithm>

#include "dbgrid/DBGridVx.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/Gdi.h"
#include "platform/win/GdiObjects.h"
#include "platform/win/Regions.h"

namespace vx {

namespace {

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

// True when the grid has a grouping object and that object reports grouping as working. The row
// model and Scroll both branch on it.
bool GroupingWorks(TCustomDBGridVx* G) { return G->DataGrouping() && G->DataGrouping()->IsGroupingWorks(); }

// Contra rows are addressed right after the normal rows, from RowCount() on, so the heights land
// on the wrong rows if the row count changes afterwards. A footer row without a calculated height
// above zero takes ViewRowHeight.
void SetViewFooterRowHeights(TCustomDBGridVx* G, Integer ViewRowHeight) {
  const std::vector<Integer>* Calculated = G->FooterParams() ? &G->FooterParams()->FCalculatedRowHeights : nullptr;
  const Integer N = G->ContraRowCount();
  for (Integer I = 0; I < N; ++I) {
    const bool Known = Calculated && I < static_cast<Integer>(Calculated->size()) && (*Calculated)[I] > 0;
    G->SetCellRowHeights(G->RowCount() + I, Known ? (*Calculated)[I] : ViewRowHeight);
  }
}

// The row count for Rows data rows: the current row first moves inside.
void SetViewDataRowCount(TCustomDBGridVx* G, Integer Rows) {
  // An empty view still keeps one data row: 0 rows under 2 title rows give 0 raised to 1, plus 2,
  // so a count of 3.
  const Integer NewCount = std::max<Integer>(Rows, 1) + G->GetTopDataOffset();
  if (NewCount == G->RowCount()) return;
  // This has to come before the count shrinks, or the current row would lie past the last row.
  if (G->Row() >= NewCount) G->MoveColRow(G->Col(), NewCount - 1, false, false);
  G->SetRowCount(NewCount);
}

// Puts the current cell on row ARow (column ACol), scrolled into view
// unless the grid holds that back.
void MoveViewCurrentRow(TCustomDBGridVx* G, Integer ACol, Integer ARow) {
  // When the grid holds auto show back, the move changes the current cell but leaves the scroll
  // position as it is.
  const bool Clamp = !G->LockAutoShowCurCell();
  if (ACol < G->FixedColCount() && G->FixedColCount() < G->ColCount()) {
    // A fixed column cannot be entered on its own: pass the first data
    // column, then come back.
    G->MoveColRow(G->FixedColCount(), ARow, false, Clamp);
  }
  G->MoveColRow(ACol, ARow, false, Clamp);
}

// The flat group row that shows a view record, -1 for none.
Integer GroupRowOfViewRecNo(TCustomDBGridVx* G, Integer ViewRecNo) {
  // A linear walk over the visible nodes, so a record inside a collapsed group is not found and
  // gives -1, as does a negative ViewRecNo. The result counts from the first data row; callers add
  // GetTopDataOffset().
  TGridGroupDataTreeVx* Tree = G->DataGrouping() ? G->DataGrouping()->GroupDataTree() : nullptr;
  if (!Tree || ViewRecNo < 0) return -1;
  for (Integer I = 0; I < Tree->FlatVisibleCount(); ++I) {
    TGroupDataTreeNodeVx* N = Tree->FlatVisibleItem(I);
    if (N->NodeType() == dntDataSetRecordVx && N->DataSetRecordViewNo() == ViewRecNo) return I;
  }
  return -1;
}

}  // namespace

TDBGridViewModeVx::TDBGridViewModeVx(TCustomDBGridVx* Grid, std::unique_ptr<IDBGridViewModeHostVx> Host)
    : FGrid(Grid), FHost(std::move(Host)) {}

TDBGridViewModeVx::~TDBGridViewModeVx() = default;

// ---------------------------------------------------------------------------
// The row model

void TDBGridViewModeVx::UpdateRowCount() {
  // Order matters here: fixed and frozen rows first, then the row count, then the current row, and
  // the fetch last, because it measures the finished layout.
  TCustomDBGridVx* G = FGrid;
  TAxisGridDataLinkVx* Link = G->DataLink();
  if (!Link) return;
  // The data set itself only needs the current record.
  Link->SetBufferCount(1);
  const Integer Top = G->GetTopDataOffset();
  const Integer SubTitles = G->GetSubTitleRows();
  // The frozen count is dropped to zero while the total and fixed counts change, then set again
  // from the new numbers, at most the fixed count.
  G->SetFrozenRowCount(0);
  // There has to be a row below the fixed ones before the fixed count is set to Top.
  if (G->RowCount() <= Top) G->SetRowCount(Top + 1);
  G->SetFixedRowCount(Top);
  G->SetFrozenRowCount(std::min(SubTitles, Top));
  const Integer Titles = G->GetTitleRows();
  // Row 0 takes the title height and the row right after the titles takes the filter height. It is
  // a lambda because it runs again once the default height has been set.
  const auto FixedHeights = [&] {
    if (Titles > 0 && G->TitleRowHeight() > 0) G->SetCellRowHeights(0, G->TitleRowHeight());
    if (SubTitles > 0 && G->STFilter()) G->SetRowHeights(Titles, G->STFilter()->RowFullRowHeight());
  };
  FixedHeights();
  G->SetContraRowCount(G->FooterRowCount());
  SetViewFooterRowHeights(G, FHost->ViewRowHeight());

  const bool TableInUse = G->MemTableSupport();
  // While grouping works, this method leaves the row count and the current row alone; the fixed
  // rows, the footer and the fetch are still handled.
  const bool Grouping = GroupingWorks(G);
  if (TableInUse && !Grouping) {
    // The default fills the rows that have no height of their own yet.
    G->SetDefaultRowHeight(FHost->ViewRowHeight());
    // Applied again so that the title and filter rows keep their own heights whatever the new
    // default did to them.
    FixedHeights();
    SetViewDataRowCount(G, Link->Active() ? G->MemTable()->InstantReadRowCount() : 0);
    // The footer rows start at RowCount(), which may just have moved, so their heights are set
    // again at the new place.
    SetViewFooterRowHeights(G, FHost->ViewRowHeight());
  }

  // Heights are measured when the grid has a window and its data rows match the table's records
  // one to one. Otherwise the outdated flag stays set and a later call does the work.
  if (G->HandleAllocated() && TableInUse && Link->Active() && FHost->RowHeightsOutdated() &&
      G->RowCount() - Top == G->InstantReadRecordCount()) {
    G->UpdateAllDataRowHeights();
    FHost->RowHeightsUpdated();
  }

  if (TableInUse && Link->Active() && !Grouping) {
    // The table counts from 0 and the grid includes its fixed rows, so record 4 under one title
    // row is grid row 5. A negative number, or one beyond the last row, falls back to the first
    // data row.
    const Integer Cur = G->MemTable()->GetInstantReadCurRowNum();
    if (G->Row() - Top != Cur) {
      // The row being left is repainted as well as the one entered, since both change their look
      // as current row.
      G->InvalidateRow(G->Row());
      Integer Target = Cur < 0 ? G->FixedRowCount() : Cur + Top;
      if (Target >= G->RowCount()) Target = G->FixedRowCount();
      MoveViewCurrentRow(G, G->Col(), Target);
      G->InvalidateRow(G->Row());
    }
  }
  FetchRecordsInView();
  G->UpdateScrollBars();
  G->Invalidate();
}

void TDBGridViewModeVx::Scroll(Integer Distance) {
  TCustomDBGridVx* G = FGrid;
  TAxisGridDataLinkVx* Link = G->DataLink();
  if (!Link) return;
  IMemTableVx* Table = G->MemTable();
  // Grouped rows do not match record numbers, so this branch looks the rows up in the group tree
  // instead of adding the top offset.
  if (Link->Active() && GroupingWorks(G)) {
    if (Distance != 0 && Table) {
      const Integer Cur = Table->GetInstantReadCurRowNum();
      // Both the record now current and the one left are repainted: at record 7 after a Distance
      // of 2, these are 7 and 5. A record that no visible group row shows is skipped.
      for (Integer ViewRecNo : {Cur, Cur - Distance}) {
        const Integer Row = GroupRowOfViewRecNo(G, ViewRecNo);
        if (Row >= 0) G->InvalidateRow(Row + G->GetTopDataOffset());
      }
    }
    // The current node follows the record (its shown group when collapsed).
    if (!FHost->UpdatingDatasetPos() && Table && G->HandleAllocated()) G->UpdateRowPosFromDatasetPos();
  } else if (G->MemTableSupport() && Link->Active()) {
    // Taken before the move, so this is the row that stops being current.
    G->InvalidateRow(G->Row());
    if (G->HandleAllocated() && !G->ComponentState().Contains(csLoading)) {
      const Integer OldTopRow = G->TopRow();
      const Integer Top = G->GetTopDataOffset();
      const Integer Cur = Table->GetInstantReadCurRowNum();
      Integer Target = Cur < 0 ? G->FixedRowCount() : Cur + Top;
      if (Target >= G->RowCount()) Target = G->FixedRowCount();
      // With the row panel active the current cell goes to the first column after the fixed ones.
      const Integer TargetCol = G->RowPanelActive() ? G->FixedColCount() : G->Col();
      if (Target != G->Row() || TargetCol != G->Col()) {
        // The editor belongs to the old cell, so it is hidden before the move, unless the grid
        // shows it permanently.
        if (!G->Options().Contains(dgAlwaysShowEditor)) G->HideEditor();
        MoveViewCurrentRow(G, TargetCol, Target);
        G->InvalidateEditor();
        G->InvalidateRow(Target);
      } else if (!FFetchingRecords && !G->LockAutoShowCurCell()) {
        // The current cell has not changed but may be scrolled out of sight. A running fetch or a
        // hold on auto show leaves the scroll position alone.
        G->ClampInView(TGridCoord{G->Col(), G->Row()}, false, true);
      }
      // The record can change under an unmoved cell, so an open editor is compared with the cell's
      // text and refreshed when the two differ.
      if (G->InplaceEditor() && G->InplaceEditor()->Visible() &&
          G->GetEditText(G->Col(), G->Row()) != G->InplaceEditor()->EditText())
        G->InvalidateEditor();
      // A hidden duplicate shows again in the row that came to the top.
      if (G->TopRow() != OldTopRow && G->HaveHideDuplicates()) {
        G->InvalidateRow(G->TopRow());
        G->InvalidateRow(OldTopRow);
      }
    }
  }
  G->InvalidateFooter();
  G->UpdateScrollBars();
}

// ---------------------------------------------------------------------------
// Fetching

void TDBGridViewModeVx::FetchRecordsInView() {
  IMemTableVx* Table = FGrid->MemTable();
  // The flag stops the nested call that a fetch causes when it inserts rows. Without a window
  // there is no client area to measure.
  if (FFetchingRecords || !FGrid->HandleAllocated() || !Table) return;
  FFetchingRecords = true;
  // The guard clears the flag even when the fetch throws; a flag left set would block later
  // fetches.
  TScopeGuard Done([this] { FFetchingRecords = false; });
  TGridAxisDataVx* Axis = FGrid->VertAxis();
  // The row positions are brought up to date first, since the boundary read next depends on them.
  Axis->CheckUpdateRolCelPosArr();
  // RowsEnd is where the rows stop in the client area, ContraStart where the footer begins. A gap
  // of 50 pixels with rows of 20 asks for 50 / 20 + 1 = 3 records. With no gap, one more record is
  // asked for when the last row is fully visible.
  const Integer RowsEnd = Axis->RolInClientBoundary();
  const Integer ContraStart = Axis->ContraStart();
  if (RowsEnd < ContraStart)
    Table->FetchRecords((ContraStart - RowsEnd) / FHost->ViewRowHeight() + 1);
  else if (RowsEnd == ContraStart && FGrid->GetLastFullVisibleRow() == FGrid->RowCount() - 1)
    Table->FetchRecords(1);
}

// ---------------------------------------------------------------------------
// The tree area

Integer TDBGridViewModeVx::TreeSlotWidth(TCustomDBGridVx* Grid) {
  // At a scale of 1.5 a slot is 27 pixels wide. Drawing and hit testing both use this width, so
  // they stay in step.
  return static_cast<Integer>(Round(Grid->ScaleFactor() * 18));
}

Integer TDBGridViewModeVx::TreeAreaWidth() {
  IMemTableVx* Table = FGrid->MemTable();
  if (!Table || !Table->MemTableIsTreeList()) return 0;
  // A node on level 3 with slots of 18 pixels takes 54; a level below zero takes nothing.
  return std::max(0, Table->GetTreeNodeLevel() * TreeSlotWidth(FGrid));
}

std::optional<TTreeElementVx> TDBGridViewModeVx::NodeElement() {
  IMemTableVx* Table = FGrid->MemTable();
  if (!Table) return std::nullopt;
  const Integer Level = Table->GetTreeNodeLevel();
  // N means that a sibling follows further down, so the line goes on below; P means that one comes
  // before.
  const bool N = Table->ParentHasNextSibling(Level);
  const bool P = Table->ParentHasPriorSibling(Level);
  if (Table->GetTreeNodeHasChields()) {
    const bool E = Table->GetTreeNodeExpanded();
    // Below the top level there is a parent above, so the line upwards is drawn whatever P says,
    // and N alone decides about the line downwards.
    if (Level > 1) return N ? (E ? tehMinusUpDown : tehPlusUpDown) : (E ? tehMinusUp : tehPlusUp);
    if (N && P) return E ? tehMinusUpDown : tehPlusUpDown;
    if (P) return E ? tehMinusUp : tehPlusUp;
    if (N) return E ? tehMinusDown : tehPlusDown;
    // A single top level node has nothing to connect to above or below, so its box gets just the
    // horizontal line.
    return E ? tehMinusHLine : tehPlusHLine;
  }
  // Nodes without children follow the same rules, with a crossing in place of the box.
  if (Level > 1) return N ? tehCrossUpDown : tehCrossUp;
  if (N && P) return tehCrossUpDown;
  if (P) return tehCrossUp;
  if (N) return tehCrossDown;
  return tehHLine;
}

void TDBGridViewModeVx::DrawOneElement(TCanvas* Canvas, const TRect& Slot, TTreeElementVx Element,
                                       TColor Background) {
  Canvas->Brush()->SetColor(Background);
  Canvas->FillRect(Slot);
  // Rows of an odd height (the engine's, grid line included) shift the
  // dots' phase with every row scrolled: flipping it by the top row keeps
  // the lines in step with what a pixel scroll moved.
  const bool BackDot = (FGrid->DefaultRowHeight() % 2 != 0) && (FGrid->TopRow() % 2 != 0);
  const TTreeViewGlyphStyleVx Glyphs = FGrid->TreeViewParams()->GetActualGlyphStyle();
  const Double Scale = FGrid->ScaleFactor();
  Canvas->Pen()->SetColor(CheckSysColor(clBtnShadow));
  FGrid->DrawGridTreeElement(Canvas, Slot, Element, BackDot, Scale, Scale, Glyphs);
  if (FGrid->Options().Contains(dgRowLines) && TreeElementGoesDown(Element)) {
    // The line goes on through the grid line under the row.
    const TRect Strip(Slot.Left, Slot.Bottom, Slot.Right, Slot.Bottom + 1);
    // Brush and pen are set again here instead of relying on what the drawing of the element left
    // in them.
    Canvas->Brush()->SetColor(Background);
    Canvas->FillRect(Strip);
    Canvas->Pen()->SetColor(CheckSysColor(clBtnShadow));
    FGrid->DrawGridTreeElement(Canvas, Strip, tehVLine, BackDot, Scale, Scale, Glyphs);
  }
}

void TDBGridViewModeVx::DrawTreeArea(TCanvas* Canvas, const TRect& ARect, bool DrawLines, bool ContinuationOnly) {
  IMemTableVx* Table = FGrid->MemTable();
  if (!Table || !Table->MemTableIsTreeList()) return;
  // The caller passes the background in the canvas's brush. The drawing below changes that brush,
  // and the last line puts the colour back.
  const TColor Background = Canvas->Brush()->Color();
  const Integer S = TreeSlotWidth(FGrid);
  const Integer Level = Table->GetTreeNodeLevel();
  const bool Lines = FGrid->TreeViewParams()->ShowTreeLines();
  const bool RowLines = FGrid->Options().Contains(dgRowLines);
  const HDC DC = Canvas->Handle();
  HRGN SavedClip = nullptr;
  bool Clipped = false;
  // Restores the clip region the device context had before. A null region removes clipping, which
  // is right when there was none. SelectClipRgn works on a copy, so the saved region can be
  // deleted here.
  TScopeGuard Unclip([&] {
    if (!Clipped) return;
    SelectClipRgn(DC, SavedClip);
    if (SavedClip) DeleteObject(SavedClip);
  });
  const auto ClipIfBeyond = [&](const TRect& Slot) {
    // Clipping is set up once, at the first slot that sticks out past the area's right edge, as
    // deep levels do in a narrow column.
    if (Clipped || Slot.Right <= ARect.Right) return;
    SavedClip = CreateRectRgn(0, 0, 0, 0);
    // GetClipRgn returns 1 when a region is set. For other results the empty region is dropped,
    // and null stands for no clipping.
    if (GetClipRgn(DC, SavedClip) != 1) {
      DeleteObject(SavedClip);
      SavedClip = nullptr;
    }
    Clipped = true;
    // The extra pixel at the bottom keeps the grid line under the row inside the clip, where
    // DrawOneElement continues the tree line.
    IntersectClipRect(DC, ARect.Left, ARect.Top, ARect.Right, ARect.Bottom + 1);
  };
  const auto SlotRect = [&](Integer K) {
    // Slots count from 1: with a left edge of 10 and a slot width of 18, slot 2 spans 28 to 46.
    return TRect(ARect.Left + (K - 1) * S, ARect.Top, ARect.Left + K * S, ARect.Bottom);
  };

  // Ancestor slots: a line where the ancestor has a sibling further down.
  for (Integer K = 1; K < Level; ++K) {
    const TRect Slot = SlotRect(K);
    ClipIfBeyond(Slot);
    if (Lines && Table->ParentHasNextSibling(K)) {
      DrawOneElement(Canvas, Slot, tehVLine, Background);
    } else {
      Canvas->Brush()->SetColor(Background);
      Canvas->FillRect(Slot);
    }
  }

  // The grid line under the area gives way where a tree line goes on down.
  TDBGridLineParamsVx* LineParams = const_cast<TDBGridLineParamsVx*>(FGrid->GridLineParams());
  // View rows count from 0, so in a view of 10 rows the last is 9. Under it the grid line stays
  // whole when the grid draws its boundaries.
  const bool LastRow = Table->InstantReadViewRow() >= Table->InstantReadRowCount() - 1;
  const bool Boundaries = LineParams && LineParams->GridBoundaries();
  if (RowLines && DrawLines && !(LastRow && Boundaries)) {
    Canvas->Brush()->SetColor(Background);
    // The first slot is cleared below in any case; further slots are cleared as far as the next
    // row's level reaches. Going from level 4 to level 3, slots 2 and 3 are cleared and slot 4
    // keeps its grid line. A negative next level clears them all.
    const Integer NextLevel = Table->GetNextVisibleTreeNodeLevel();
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
    // The table is there (checked above), so the row has its element.
    const TTreeElementVx Own = *NodeElement();
    // An Integer, not the enum, because -1 stands for drawing no element and just filling the
    // slot.
    Integer Drawn = Own;
    if (!Lines) Drawn = TreeElementWithoutLines(Own);
    // This overrides the choice above: just the vertical line is kept, and only for elements that
    // run both up and down.
    if (ContinuationOnly)
      Drawn = Lines && (Own == tehMinusUpDown || Own == tehPlusUpDown || Own == tehCrossUpDown) ? tehVLine : -1;
    if (Drawn >= 0) {
      DrawOneElement(Canvas, Slot, static_cast<TTreeElementVx>(Drawn), Background);
    } else {
      Canvas->Brush()->SetColor(Background);
      Canvas->FillRect(Slot);
    }
    if (DrawLines && LineParams->DataHorzLines()) {
      // The area is closed towards the cell's content.
      Canvas->Brush()->SetColor(LineParams->GetDataHorzColor());
      Canvas->FillRect(TRect(Slot.Right - 1, Slot.Top, Slot.Right, Slot.Bottom));
    }
  }
  Canvas->Brush()->SetColor(Background);
}

bool TDBGridViewModeVx::TreeAreaMouseDown(Integer X, Integer Y, bool CheckOnly) {
  IMemTableVx* Table = FGrid->MemTable();
  TDBGridVxDataGroupsVx* Grouping = FGrid->DataGrouping();
  // A working grouping turns the tree area off for the mouse, even over a tree-shaped table.
  if (!Table || !Table->MemTableIsTreeList() || (Grouping && Grouping->IsGroupingWorks())) return false;
  TDataSet* DS = FGrid->DataSet();
  if (!DS || !DS->Active() || FGrid->VisibleColumns()->Count() == 0) return false;
  const TGridCoord Cell = FHost->CellAt(X, Y);
  const Integer Top = FGrid->GetTopDataOffset();
  // The tree area belongs to the first data column, and the row has to be a data row, not a title
  // or a footer.
  if (Cell.X != FGrid->DataToRawColumn(0) || Cell.Y < Top || Cell.Y >= FGrid->RowCount()) return false;
  const Integer DataRow = Cell.Y - Top;
  // The grid keeps one data row even for an empty view, so a cell can be hit that has no record
  // behind it.
  if (DataRow >= Table->InstantReadRowCount()) return false;

  // Top row and record are remembered now, because expanding or collapsing changes the row numbers
  // below the node.
  const Integer OldTopRow = FGrid->TopRow();
  TObject* const RecObj = Table->GetRecObject();
  Integer AreaWidth = 0;
  bool Expanded = false;
  {
    // The pressed row need not be the current one. It is read through an instant read, which ends
    // before anything is changed; the guard leaves just when an enter took place.
    const bool ReadOther = DataRow != Table->GetInstantReadCurRowNum();
    if (ReadOther) Table->InstantReadEnter(DataRow);
    TScopeGuard Leave([&] {
      if (ReadOther) Table->InstantReadLeave();
    });
    AreaWidth = FGrid->GetCellTreeElmentsAreaWidth();
    Expanded = Table->GetTreeNodeExpanded();
  }
  const TRect CellR = FHost->UnmirroredCellRect(Cell.X, Cell.Y);
  Integer InX = X;
  // Mirrors the point into the unmirrored cell: in a cell from 100 to 200, X = 195 becomes 104.
  if (FGrid->UseRightToLeftAlignment()) InX = CellR.Left + CellR.Right - 1 - X;
  if (InX < CellR.Left || InX >= CellR.Left + AreaWidth) return false;
  if (CheckOnly) return true;

  // A pending edit is settled before the tree changes, as the steps below may move the data set.
  FGrid->DataLink()->UpdateRecord();
  DS->CheckBrowseMode();
  DS->DisableControls();
  bool ControlsEnabled = false;
  // Covers an exception before the regular enable further down. DisableControls calls are counted,
  // so they have to be matched exactly once.
  TScopeGuard Enable([&] {
    if (!ControlsEnabled) DS->EnableControls();
  });
  Integer GoTo = 0;
  // The last slot of the area is the node's own. A press on an ancestor's slot changes no node,
  // leaves GoTo at 0 and still counts as handled.
  if (InX >= CellR.Left + AreaWidth - TreeSlotWidth(FGrid))
    GoTo = Table->IMemTableSetTreeNodeExpanded(DataRow, !Expanded);
  {
    FHost->LockPaint();
    // Keeps the moves below from scrolling the current cell into view, which would lose the top
    // row. The former state is given back by the guard.
    const bool Held = FHost->HoldAutoShowCurCell(true);
    TScopeGuard Unlock([&] {
      FHost->UnlockPaint();
      FHost->HoldAutoShowCurCell(Held);
    });
    // A record number comes back when the change hid the current record.
    if (GoTo <= 0 || DS->RecNo() == GoTo)
      Table->SetToRec(RecObj);
    else
      DS->SetRecNo(GoTo);
    // Set before the call, so that the guard does not enable a second time. Enabling happens under
    // the paint lock, which hides the grid's intermediate states.
    ControlsEnabled = true;
    DS->EnableControls();
    // Collapsing can leave fewer rows than the old top row: with row 40 on top and 25 rows left,
    // row 24 is used.
    FHost->SafeSetTopRow(std::min(OldTopRow, std::max(FGrid->FixedRowCount(), FGrid->RowCount() - 1)));
  }
  FGrid->Invalidate();
  FGrid->UpdateScrollBars();
  return true;
}

void TDBGridInstantReadsVx::Enter(TKind Kind, Integer SavedPosition, TGroupDataTreeNodeVx* Node) {
  // The nodes are borrowed, not owned. A node should come with the two group kinds alone, because
  // Leave takes one off just for those.
  if (Node) FDataNodes.push_back(Node);
  FFrames.push_back({Kind, SavedPosition});
}

std::optional<TDBGridInstantReadsVx::TFrame> TDBGridInstantReadsVx::Leave() {
  if (FFrames.empty()) return std::nullopt;
  const TFrame Frame = FFrames.back();
  FFrames.pop_back();
  // The node list can be empty while group reads are still open, since ForgetDataNodes clears it
  // without touching the frames.
  if ((Frame.Kind == irkGroupVx || Frame.Kind == irkGroupFooterVx) && !FDataNodes.empty()) FDataNodes.pop_back();
  return Frame;
}

}  // namespace vx
