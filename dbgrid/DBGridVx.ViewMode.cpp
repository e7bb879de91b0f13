// The grid's side of the in-memory table view mode: the table interface
// and the receiver registration, the table's view events (the group tree
// follows them), the instant reads through which the grid reads any row, and
// the view mode members an application calls or overrides on the grid,
// forwarding to the view mode, which the grid makes when it first fetches
// or draws over a table, with the host through which it reaches the grid.

#include <algorithm>
#include <utility>

#include "dbgrid/DBGridRecordFilterVx.h"
#include "dbgrid/DBGridViewModeVx.h"
#include "dbgrid/DBGridVx.h"
#include "platform/db/DataLinks.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/Math.h"
#include "platform/win/Gdi.h"

namespace vx {

namespace {

// The height one data row takes in view mode.
Integer ViewRowHeight(TCustomDBGridVx* G) {
  // A height of 0 or less counts as not set, so the default height is used instead. The result is
  // at least 1 even when both are 0.
  return std::max(1, G->StdDefaultRowHeight() > 0 ? G->StdDefaultRowHeight() : G->GetDefaultRowHeight());
}

// The group tree follows a view event of the table while grouping works.
void GroupTreeViewDataEvent(TCustomDBGridVx* G, Integer RowNum, TMTViewEventTypeVx Event) {
  TDBGridVxDataGroupsVx* Grouping = G->DataGrouping();
  TGridGroupDataTreeVx* Tree = Grouping ? Grouping->GroupDataTree() : nullptr;
  IMemTableVx* Table = G->MemTable();
  // Without a tree, a table or working grouping the event is dropped here, so callers need not
  // check for these first.
  if (!Tree || !Table || !Grouping->IsGroupingWorks()) return;
  switch (Event) {
    case mtRowInsertedVx:
      // A negative row number names no particular row, as in the -1 that CheckIMemTable sends, so
      // there is no single node to update.
      if (RowNum >= 0) Tree->RecordInserted(RowNum);
      break;
    case mtRowChangedVx:
      if (RowNum >= 0) Tree->RecordChanged(RowNum);
      break;
    case mtRowDeletedVx:
      if (RowNum >= 0) Tree->RecordDeleted(RowNum);
      break;
    case mtRowMovedVx:
    case mtViewDataChangedVx:
      // A move is handled like a change of the whole view, because the old row number is not
      // passed to this function. While the tree has an update open, the rebuild is skipped.
      if (Tree->UpdateCount() == 0) Tree->RebuildDataTreeEx(Table);
      break;
  }
}

}  // namespace

// Being nested in the grid class, the host can reach members that outside code cannot. The view
// mode thus depends on the host interface alone. The host keeps a plain pointer and does not own
// the grid.
class TCustomDBGridVx::TViewModeHost final : public IDBGridViewModeHostVx {
 public:
  explicit TViewModeHost(TCustomDBGridVx* Grid) : G(Grid) {}

  TRect UnmirroredCellRect(Integer ACol, Integer ARow) override { return G->CellRect(ACol, ARow, false, false); }
  TGridCoord CellAt(Integer X, Integer Y) override { return G->CalcCoordFromPoint(X, Y); }
  // The vx:: is needed: inside this class the plain name would find this member, which takes no
  // argument, instead of the function at the top.
  Integer ViewRowHeight() override { return vx::ViewRowHeight(G); }
  void LockPaint() override { G->LockPaint(); }
  void UnlockPaint() override { G->UnlockPaint(); }
  // Returns the previous setting, so that a caller can put it back afterwards and nested holds do
  // not cancel each other.
  bool HoldAutoShowCurCell(bool Hold) override { return std::exchange(G->FLockAutoShowCurCell, Hold); }
  void SafeSetTopRow(Integer Row) override { G->SafeSetTopRow(Row); }
  bool UpdatingDatasetPos() const override { return G->FInternalUpdatingDatasetPos; }
  // Either flag makes the heights outdated: changed column widths, or the mark that
  // MTViewDataEvent leaves for a tree-shaped table. RowHeightsUpdated clears both together.
  bool RowHeightsOutdated() const override { return G->FColWidthsChanged || G->FUpdatingDataRowHeightsNeeded; }
  void RowHeightsUpdated() override {
    G->FColWidthsChanged = false;
    G->FUpdatingDataRowHeightsNeeded = false;
  }

 private:
  TCustomDBGridVx* G;
};

TDBGridViewModeVx& TCustomDBGridVx::ViewModeWork() {
  // Made once on first use and then kept. The grid owns the view mode, which in turn takes over
  // the host, so the host's grid pointer lasts as long as it is needed.
  if (!FViewMode) FViewMode = std::make_unique<TDBGridViewModeVx>(this, std::make_unique<TViewModeHost>(this));
  return *FViewMode;
}

// ---------------------------------------------------------------------------
// The table interface and the receiver registration
// ---------------------------------------------------------------------------

void TCustomDBGridVx::SetTryUseMemTableInt(bool Value) {
  if (Value == FTryUseMemTableInt) return;
  FTryUseMemTableInt = Value;
  CheckIMemTable();
}

// Works out which table the grid should use now and switches to it if that differs. The result is
// null when table use is turned off, the link is inactive, the dataset lacks the interface or the
// dataset is being destroyed.
void TCustomDBGridVx::CheckIMemTable() {
  IMemTableVx* New = nullptr;
  TAxisGridDataLinkVx* Link = DataLink();
  if (FTryUseMemTableInt && Link && Link->Active()) {
    TDataSet* DS = Link->DataSet();
    if (DS && !DS->ComponentState().Contains(csDestroying)) New = Supports<IMemTableVx>(DS);
  }
  IMemTableVx* Old = FIntMemTable;
  // With an unchanged table nothing happens, so repeated calls neither register the grid twice nor
  // reload the view.
  if (New == Old) return;
  if (New) New->RegisterEventReceiver(this);
  // Set before the old table is released and before the event below is sent, since MTViewDataEvent
  // reads its row count through this field.
  FIntMemTable = New;
  if (Old) {
    Old->UnregisterEventReceiver(this);
    // The grid's record filter is taken off the old table too, so that it does not go on filtering
    // a table the grid has left.
    if (TObject* Filter = FRecordFilter ? FRecordFilter->TakeViewFilter() : nullptr) Old->RevokeExtraFilter(Filter);
  }
  if (New) {
    // Both row numbers are -1 because no single row is meant: the grid reads the whole view of the
    // new table.
    MTViewDataEvent(-1, mtViewDataChangedVx, -1);
  } else if (DataGrouping() && DataGrouping()->Active() && DataGrouping()->GroupDataTree()) {
    // Without the table no record node can stay, and a group without
    // records goes with them.
    FInstantReads.ForgetDataNodes();
    // Open instant reads may hold pointers to nodes, so those were forgotten just above, before
    // any node is deleted here. Record nodes go first, as that is what leaves groups empty; the
    // flat list is rebuilt last from what remains.
    TGridGroupDataTreeVx* Tree = DataGrouping()->GroupDataTree();
    Tree->DeleteRecordNodes();
    Tree->DeleteEmptyNodes();
    Tree->RebuildFlatVisibleList();
  }
}

bool TCustomDBGridVx::ViewScroll() {
  // The center can only veto view scrolling. A grid without a center goes by the inherited answer
  // alone.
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

// Without a table there is nothing to fetch and no view mode is made.
void TCustomDBGridVx::FetchRecordsInView() {
  if (FIntMemTable) ViewModeWork().FetchRecordsInView();
}

// Asks without making a view mode: as long as none exists, nothing can be fetching.
bool TCustomDBGridVx::FetchingRecords() const { return FViewMode && FViewMode->FetchingRecords(); }

// ---------------------------------------------------------------------------
// The table's view events
// ---------------------------------------------------------------------------

void TCustomDBGridVx::MTViewDataEvent(Integer RowNum, TMTViewEventTypeVx Event, Integer OldRowNum) {
  if (GridDestroying() || !ViewScroll()) return;
  const bool Grouping = GroupingWorks();
  // A tree's rows come and go with expanding and collapsing: a row event
  // there says too little, the whole view is read again instead.
  if (Event != mtViewDataChangedVx && FIntMemTable && FIntMemTable->MemTableIsTreeList() && !Grouping) {
    // The heights are only marked as outdated here. The view mode learns of it through the host's
    // RowHeightsOutdated.
    if (FOptionsVx.Contains(dghAutoFitRowHeight)) FUpdatingDataRowHeightsNeeded = true;
    return;
  }
  // Columns hear of the event before the grid changes its own rows, so during this call RowCount()
  // still has its old value.
  for (Integer I = 0; I < Columns()->Count(); ++I) Columns()->Columns(I)->MTViewDataEvent(RowNum, Event, OldRowNum);

  // Table row n is shown at grid row n + Top. TableRows is read after the table has changed, so it
  // already counts an inserted row and no longer counts a deleted one.
  const Integer Top = GetTopDataOffset();
  const Integer TableRows = FIntMemTable ? FIntMemTable->InstantReadRowCount() : 0;
  switch (Event) {
    case mtRowInsertedVx:
      if (Grouping) {
        GroupTreeViewDataEvent(this, RowNum, Event);
        Invalidate();
      } else if (TableRows > 1 && RowNum >= 0) {
        // The row an empty table shows takes the first record instead.
        SetRowCount(RowCount() + 1);
        // The new row is added at the end and then moved into place. With Top 1 and three records,
        // RowCount() is 4; inserting at row 1 makes it 5, and row 4 moves to min(1 + 1, 4) = 2.
        MoveRow(RowCount() - 1, std::min(RowNum + Top, RowCount() - 1));
        InvalidateGrid();
      }
      // Also runs for the first record of an empty table, where no row was added but the existing
      // one now has content to measure.
      if (!Grouping && RowNum >= 0) UpdateDataRowHeight(RowNum);
      return;
    case mtRowChangedVx:
      if (Grouping) {
        GroupTreeViewDataEvent(this, RowNum, Event);
        Invalidate();
      } else if (RowNum >= 0 && RowNum + Top < RowCount()) {
        UpdateDataRowHeight(RowNum);
        InvalidateRow(RowNum + Top);
      }
      return;
    case mtRowDeletedVx:
      // The grid keeps at least one data row, so the row of the last record is not removed. With
      // Top 1 and RowCount() 4, deleting record 2 leaves TableRows at 2 and removes grid row 3.
      if (!Grouping && TableRows >= 1 && RowNum >= 0 && RowNum + Top < RowCount() && RowCount() - Top > 1) {
        DeleteRow(RowNum + Top);
        InvalidateGrid();
      } else if (Grouping) {
        GroupTreeViewDataEvent(this, RowNum, Event);
        Invalidate();
      }
      return;
    case mtRowMovedVx: {
      if (Grouping) {
        GroupTreeViewDataEvent(this, RowNum, Event);
        Invalidate();
        return;
      }
      const Integer From = OldRowNum + Top, To = RowNum + Top;
      // Both ends must be rows the grid has, and a move onto the same place is skipped.
      if (OldRowNum >= 0 && RowNum >= 0 && From < RowCount() && To < RowCount() && From != To) {
        MoveRow(From, To);
        InvalidateGrid();
      }
      return;
    }
    case mtViewDataChangedVx: break;
  }

  // The previous value is put back by the guard on every way out, so a nested call does not clear
  // the flag for the outer one.
  const bool WasWhole = std::exchange(FWholeGridChanged, true);
  TScopeGuard Whole([this, WasWhole] { FWholeGridChanged = WasWhole; });
  if (Grouping) {
    if (TRowDetailPanelVx* P = RowDetailPanel(); P && P->Active() && P->Visible()) P->SetVisible(false);
    // The tree is rebuilt before anything below, because the row position, the row count and the
    // heights in grouping mode depend on its list of shown nodes.
    GroupTreeViewDataEvent(this, RowNum, Event);
    // The current node follows the record (its shown group when collapsed).
    if (DataLink()->Active() && !FInternalUpdatingDatasetPos && FIntMemTable && HandleAllocated())
      UpdateRowPosFromDatasetPos();
    DataChanged();
    UpdateAllDataRowHeights();
    UpdateScrollBars();
  } else {
    if (TRowDetailPanelVx* P = RowDetailPanel(); P && P->Active() && P->Visible()) P->SetVisible(false);
    // An empty table still gets one data row: with Top 1 and no records the grid has 2 rows, with
    // five records it has 6.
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
  // A refused enter has stored no frame. Leaving anyway would take away the frame of an outer read
  // that is still open.
  if (FEntered) FGrid->InstantReadRecordLeave();
}

// Moves the data to the given row for reading and stores a frame telling how to get back. A false
// result means that nothing was moved or stored, so InstantReadRecordLeave must not be called for
// it. Reads may be nested and must be left in reverse order.
bool TCustomDBGridVx::InstantReadRecordEnter(Integer DataRow) {
  using R = TDBGridInstantReadsVx;
  if (ViewScroll() && FIntMemTable) {
    // While grouping shows no nodes, DataRow is taken as a table row number instead of an index
    // into the shown nodes.
    const bool Grouped = GroupingWorks() && GroupVisibleCount() > 0;
    if (!Grouped) {
      if (DataRow < 0 || DataRow >= FIntMemTable->InstantReadRowCount()) return false;
      const Integer Saved = FIntMemTable->GetInstantReadCurRowNum();
      FIntMemTable->InstantReadEnter(DataRow);
      FInstantReads.Enter(R::irkTableVx, Saved);
      return true;
    }
    TGroupDataTreeNodeVx* Node = GroupVisibleNode(DataRow);
    if (!Node) return false;
    const Integer Saved = FIntMemTable->GetInstantReadCurRowNum();
    const bool Footer = Node->NodeType() == dntDataGroupFooterVx;
    // A footer does not move the table to a record. Its own frame kind records this, so that
    // leaving does not call the table's InstantReadLeave without a matching enter.
    if (!Footer) FIntMemTable->InstantReadEnter(Node->DataSetRecordViewNo());
    // The node is kept in the frame, which is how InstantReadCurDataNode can tell the node being
    // read.
    FInstantReads.Enter(Footer ? R::irkGroupFooterVx : R::irkGroupVx, Saved, Node);
    return true;
  }
  TAxisGridDataLinkVx* Link = DataLink();
  if (!Link || !Link->Active() || DataRow < 0 || DataRow >= Link->RecordCount()) return false;
  // The link has no enter and leave of its own, so the active record is remembered here and set
  // again on leaving.
  const Integer Saved = Link->ActiveRecord();
  Link->SetActiveRecord(DataRow);
  FInstantReads.Enter(R::irkLinkVx, Saved);
  return true;
}

// Each read gives back what its own enter took, whatever the mode is by now.
void TCustomDBGridVx::InstantReadRecordLeave() {
  const std::optional<TDBGridInstantReadsVx::TFrame> Frame = FInstantReads.Leave();
  if (!Frame) return;
  switch (Frame->Kind) {
    case TDBGridInstantReadsVx::irkLinkVx:
      // If the link was closed during the read, there is no position left to restore.
      if (DataLink() && DataLink()->Active()) DataLink()->SetActiveRecord(Frame->SavedPosition);
      break;
    case TDBGridInstantReadsVx::irkGroupFooterVx: break;
    case TDBGridInstantReadsVx::irkTableVx:
    case TDBGridInstantReadsVx::irkGroupVx:
      // The table may have been let go while the read was open; then the frame is dropped and
      // nothing else is done.
      if (FIntMemTable) FIntMemTable->InstantReadLeave();
      break;
  }
}

Integer TCustomDBGridVx::InstantReadRecordCount() {
  if (FIntMemTable && DataSetActive()) return GroupingWorks() ? GroupVisibleCount() : FIntMemTable->InstantReadRowCount();
  return DataLink() ? DataLink()->RecordCount() : 0;
}

TGroupDataTreeNodeVx* TCustomDBGridVx::InstantReadCurDataNode() const {
  return FInstantReads.CurDataNode();
}

bool TCustomDBGridVx::IsCurrentRow(Integer DataRow) {
  TDataSet* DS = DataSet();
  if (ViewScroll() && FIntMemTable) {
    if (GroupingWorks()) {
      const Integer Count = GroupVisibleCount();
      if (Count > 0) {
        if (DataRow >= Count) return false;
        // Only a record node can be current, not a group header or footer. It must match the
        // table's current row number and also the grid's own row: with a data offset of 1 and
        // Row() 4, only DataRow 3 can pass.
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
    // An active lookup gets one empty value per table row, which drops all cached results and
    // sizes the cache to the table. The lower bound of 0 matters because a negative count cast to
    // size_t would become a huge size.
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

Integer TCustomDBGridVx::TreeSlotWidth() { return TDBGridViewModeVx::TreeSlotWidth(this); }

// Only a tree-shaped table view has a tree area; a grid without a table
// makes no view mode asking.
Integer TCustomDBGridVx::GetCellTreeElmentsAreaWidth() { return FIntMemTable ? ViewModeWork().TreeAreaWidth() : 0; }

std::optional<TTreeElementVx> TCustomDBGridVx::GetTreeNodeElement() {
  if (!MemTable()) return std::nullopt;
  return ViewModeWork().NodeElement();
}

void TCustomDBGridVx::DrawCellTreeArea(Integer ACol, Integer ARow, TGridDrawState State, const TRect& ARect) {
  TCanvas* C = Canvas();
  TColor Background = InternalColor();
  TDataSet* DS = DataSet();
  // The grid's own colour is the starting point. For a selected cell the style is consulted before
  // the colour goes to brush and pen.
  if (FSelection && DS && DS->Active() && FSelection->DataCellSelected(RawToDataColumn(ACol), DS->Bookmark()) &&
      Style())
    Style()->HighlightDataCellColor(this, ACol, ARow, RawToDataColumn(ACol), ARow - GetTopDataOffset(), String(),
                                    State, true, Background, C->Font());
  const TColor OldBrush = C->Brush()->Color();
  const TColor OldPen = C->Pen()->Color();
  // Brush and pen get their old colours back even if the drawing below throws.
  TScopeGuard Restore([&] {
    C->Brush()->SetColor(OldBrush);
    C->Pen()->SetColor(OldPen);
  });
  C->Brush()->SetColor(Background);
  C->Pen()->SetColor(Background);
  DrawTreeArea(C, ARect, true, false);
}

void TCustomDBGridVx::DrawTreeArea(TCanvas* Canvas, const TRect& ARect, bool DrawLines, bool ContinuationOnly) {
  if (FIntMemTable) ViewModeWork().DrawTreeArea(Canvas, ARect, DrawLines, ContinuationOnly);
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
  // Must run while the canvas is still mirrored, since the mapping in force now tells where the
  // rectangle really lies on the device.
  LPtoDP(DC, Corners, 2);
  // Mirroring swaps left and right, so the smaller X is picked anew. In a client width of 200,
  // logical 10 to 26 becomes about 174 to 190.
  TRect R(std::min(Corners[0].X, Corners[1].X), Corners[0].Y, std::max(Corners[0].X, Corners[1].X), Corners[1].Y);
  const Integer W = ClientWidth();
  const Integer H = ClientHeight();
  TCustomGridVx::ChangeGridOrientation(Canvas, false, W, H);
  const DWORD OldLayout = SetLayout(DC, LAYOUT_RTL);
  // Undone in reverse order: first the layout, then the mirrored orientation. If SetLayout failed,
  // its result is not a usable layout, so 0, plain left to right, is set.
  TScopeGuard Back([&] {
    SetLayout(DC, OldLayout == GDI_ERROR ? 0 : OldLayout);
    TCustomGridVx::ChangeGridOrientation(Canvas, true, W, H);
  });
  // Under the right-to-left layout X counts from the right edge, so device 174 to 190 in a width
  // of 200 is given as 10 to 26. Y stays as it is.
  const TRect Mirrored(W - R.Right, R.Top, W - R.Left, R.Bottom);
  DrawTreeElement(Canvas, Mirrored, Element, BackDot, ScaleX, ScaleY, true, false, GlyphStyle);
}

bool TCustomDBGridVx::CellTreeElementMouseDown(Integer X, Integer Y, bool CheckOnly) {
  // Without a table the answer is false and no view mode is made. CheckOnly is passed on
  // unchanged.
  return FIntMemTable && ViewModeWork().TreeAreaMouseDown(X, Y, CheckOnly);
}

}  // namespace vx
