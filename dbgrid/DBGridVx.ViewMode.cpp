// The grid's side of the in-memory table view mode: the table interface
// and the receiver registration, the row model of view mode, the table's
// view events, the instant reads through which the grid reads any row, and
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
  return std::max(1, G->StdDefaultRowHeight() > 0 ? G->StdDefaultRowHeight() : G->GetDefaultRowHeight());
}

void SetViewFooterRowHeights(TCustomDBGridVx* G) {
  const std::vector<Integer>* Calculated = G->FooterParams() ? &G->FooterParams()->FCalculatedRowHeights : nullptr;
  const Integer N = G->ContraRowCount();
  for (Integer I = 0; I < N; ++I) {
    const bool Known = Calculated && I < static_cast<Integer>(Calculated->size()) && (*Calculated)[I] > 0;
    G->SetCellRowHeights(G->RowCount() + I, Known ? (*Calculated)[I] : ViewRowHeight(G));
  }
}

// The row count for Rows data rows: the current row first moves inside.
void SetViewDataRowCount(TCustomDBGridVx* G, Integer Rows) {
  const Integer NewCount = std::max<Integer>(Rows, 1) + G->GetTopDataOffset();
  if (NewCount == G->RowCount()) return;
  if (G->Row() >= NewCount) G->MoveColRow(G->Col(), NewCount - 1, false, false);
  G->SetRowCount(NewCount);
}

// Puts the current cell on row ARow (column ACol), scrolled into view
// unless the grid holds that back.
void MoveViewCurrentRow(TCustomDBGridVx* G, Integer ACol, Integer ARow) {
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
  TGridGroupDataTreeVx* Tree = G->DataGrouping() ? G->DataGrouping()->GroupDataTree() : nullptr;
  if (!Tree || ViewRecNo < 0) return -1;
  for (Integer I = 0; I < Tree->FlatVisibleCount(); ++I) {
    TGroupDataTreeNodeVx* N = Tree->FlatVisibleItem(I);
    if (N->NodeType() == dntDataSetRecordVx && N->DataSetRecordViewNo() == ViewRecNo) return I;
  }
  return -1;
}

}  // namespace

class TCustomDBGridVx::TViewModeHost final : public IDBGridViewModeHostVx {
 public:
  explicit TViewModeHost(TCustomDBGridVx* Grid) : G(Grid) {}

  TRect UnmirroredCellRect(Integer ACol, Integer ARow) override { return G->CellRect(ACol, ARow, false, false); }
  TGridCoord CellAt(Integer X, Integer Y) override { return G->CalcCoordFromPoint(X, Y); }
  Integer ViewRowHeight() override { return vx::ViewRowHeight(G); }
  void LockPaint() override { G->LockPaint(); }
  void UnlockPaint() override { G->UnlockPaint(); }
  bool HoldAutoShowCurCell(bool Hold) override { return std::exchange(G->FLockAutoShowCurCell, Hold); }
  void SafeSetTopRow(Integer Row) override { G->SafeSetTopRow(Row); }

 private:
  TCustomDBGridVx* G;
};

TDBGridViewModeVx& TCustomDBGridVx::ViewModeWork() {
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
    if (TObject* Filter = FRecordFilter ? FRecordFilter->TakeViewFilter() : nullptr) Old->RevokeExtraFilter(Filter);
  }
  if (New) {
    MTViewDataEvent(-1, mtViewDataChangedVx, -1);
  } else if (DataGrouping() && DataGrouping()->Active() && DataGrouping()->GroupDataTree()) {
    // Without the table no record node can stay, and a group without
    // records goes with them.
    FInstantReads.ForgetDataNodes();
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

void TCustomDBGridVx::GoToGroupRowOfCurrentRecord() {
  if (!FIntMemTable || !HandleAllocated() || FInternalUpdatingDatasetPos) return;
  // The current node follows the record (its shown group when collapsed).
  UpdateRowPosFromDatasetPos();
}

// ---------------------------------------------------------------------------
// The row model of view mode
// ---------------------------------------------------------------------------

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
  SetContraRowCount(FooterRowCount());
  SetViewFooterRowHeights(this);

  const bool TableInUse = MemTableSupport();
  const bool Grouping = GroupingWorks();
  if (TableInUse && !Grouping) {
    // The default fills the rows that have no height of their own yet.
    SetDefaultRowHeight(ViewRowHeight(this));
    FixedHeights();
    SetViewDataRowCount(this, Link->Active() ? FIntMemTable->InstantReadRowCount() : 0);
    SetViewFooterRowHeights(this);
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
      MoveViewCurrentRow(this, Col(), Target);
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
        const Integer Row = GroupRowOfViewRecNo(this, ViewRecNo);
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
        MoveViewCurrentRow(this, TargetCol, Target);
        InvalidateEditor();
        InvalidateRow(Target);
      } else if (!FetchingRecords() && !FLockAutoShowCurCell) {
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

// Without a table there is nothing to fetch and no view mode is made.
void TCustomDBGridVx::FetchRecordsInView() {
  if (FIntMemTable) ViewModeWork().FetchRecordsInView();
}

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

  const bool WasWhole = std::exchange(FWholeGridChanged, true);
  TScopeGuard Whole([this, WasWhole] { FWholeGridChanged = WasWhole; });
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
  using R = TDBGridInstantReadsVx;
  if (ViewScroll() && FIntMemTable) {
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
    if (!Footer) FIntMemTable->InstantReadEnter(Node->DataSetRecordViewNo());
    FInstantReads.Enter(Footer ? R::irkGroupFooterVx : R::irkGroupVx, Saved, Node);
    return true;
  }
  TAxisGridDataLinkVx* Link = DataLink();
  if (!Link || !Link->Active() || DataRow < 0 || DataRow >= Link->RecordCount()) return false;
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
      if (DataLink() && DataLink()->Active()) DataLink()->SetActiveRecord(Frame->SavedPosition);
      break;
    case TDBGridInstantReadsVx::irkGroupFooterVx: break;
    case TDBGridInstantReadsVx::irkTableVx:
    case TDBGridInstantReadsVx::irkGroupVx:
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
  if (FSelection && DS && DS->Active() && FSelection->DataCellSelected(RawToDataColumn(ACol), DS->Bookmark()) &&
      Style())
    Style()->HighlightDataCellColor(this, ACol, ARow, RawToDataColumn(ACol), ARow - GetTopDataOffset(), String(),
                                    State, true, Background, C->Font());
  const TColor OldBrush = C->Brush()->Color();
  const TColor OldPen = C->Pen()->Color();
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
  LPtoDP(DC, Corners, 2);
  TRect R(std::min(Corners[0].X, Corners[1].X), Corners[0].Y, std::max(Corners[0].X, Corners[1].X), Corners[1].Y);
  const Integer W = ClientWidth();
  const Integer H = ClientHeight();
  TCustomGridVx::ChangeGridOrientation(Canvas, false, W, H);
  const DWORD OldLayout = SetLayout(DC, LAYOUT_RTL);
  TScopeGuard Back([&] {
    SetLayout(DC, OldLayout == GDI_ERROR ? 0 : OldLayout);
    TCustomGridVx::ChangeGridOrientation(Canvas, true, W, H);
  });
  const TRect Mirrored(W - R.Right, R.Top, W - R.Left, R.Bottom);
  DrawTreeElement(Canvas, Mirrored, Element, BackDot, ScaleX, ScaleY, true, false, GlyphStyle);
}

bool TCustomDBGridVx::CellTreeElementMouseDown(Integer X, Integer Y, bool CheckOnly) {
  return FIntMemTable && ViewModeWork().TreeAreaMouseDown(X, Y, CheckOnly);
}

}  // namespace vx
