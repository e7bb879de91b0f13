// The grid's side of its grouping: the members of group navigation, group
// rows and the group panel that an application calls or overrides on the
// grid, forwarding to the grouping part, which the grid makes on first
// need; the host through which the part reaches the grid's own state and
// the grid engine's steps, and the one through which the grouping model
// asks the grid what it needs.

#include "dbgrid/DBGridVx.h"
#include "dbgrid/DBGridVxDrawingInternal.h"

namespace vx {

// Nested in the grid, so it may read the grid's private fields directly. The part owns this host
// and the grid holds the part, so the plain pointer G needs no ownership of its own.
class TCustomDBGridVx::TGroupingHost final : public IDBGridGroupingHostVx {
 public:
  explicit TGroupingHost(TCustomDBGridVx* Grid) : G(Grid) {}

  // The press state is shared with the rest of the grid. The drawing of the panel titles, for one,
  // compares it with dgsGroupPanelTitleDown, so a state set here shows at the next paint.
  void SetDBGridVxState(TDBGridVxState State) override { G->FPress.State = State; }
  TPoint MouseDownPos() const override { return G->FPress.DownPos; }
  Integer PressedDataCol() const override { return G->FPressedDataCol; }
  void SetPressedDataCol(Integer DataCol) override { G->FPressedDataCol = DataCol; }
  // FMoveFromIndex counts raw grid columns, indicator included, so it has to go through RawColumn
  // and must not be used as an index into Columns.
  TColumnVx* ColumnMovedFrom() const override { return G->RawColumn(G->FMoveFromIndex); }

  // Gives out the grid's own flag by reference, so the part can set it and put it back. The
  // model's host below gives out the same flag, which lets part and model see each other's
  // position updates.
  bool& UpdatingDatasetPos() override { return G->FInternalUpdatingDatasetPos; }
  bool AutoShowCurCellLocked() const override { return G->FLockAutoShowCurCell; }

  Integer GroupVisibleCount() override { return G->GroupVisibleCount(); }
  TGroupDataTreeNodeVx* GroupVisibleNode(Integer Index) override { return G->GroupVisibleNode(Index); }

  void MoveColRow(Integer ACol, Integer ARow, bool MoveAnchor, bool Show) override {
    G->MoveColRow(ACol, ARow, MoveAnchor, Show);
  }
  // The qualified call runs the axis grid's version even where the grid overrides CellRect. A
  // plain call would dispatch to the override.
  TRect EngineCellRect(Integer ACol, Integer ARow) override { return G->TCustomDBAxisGridVx::CellRect(ACol, ARow); }
  void SetRowCount(Integer Value) override { G->SetRowCount(Value); }
  void SetContraRowCount(Integer Value) override { G->SetContraRowCount(Value); }
  void UpdateScrollBars() override { G->UpdateScrollBars(); }
  // Qualified for the same reason as EngineCellRect: just the engine's cancel step runs, not an
  // override in the grid.
  void CancelEngineMode() override { G->TCustomDBAxisGridVx::CancelMode(); }
  void StartColMoving(Integer RawCol, Integer X, Integer Y) override { G->StartColMoving(RawCol, X, Y); }
  void SelectNextHorzColumnInRowPanel(bool GoRight) override { G->SelectNextHorzColumnInRowPanel(GoRight); }
  void DoTitleClick(Integer ACol, TColumnVx* Column) override { G->DoTitleClick(ACol, Column); }
  void DropDownInTitleFilterForRect(TColumnVx* Column, const TRect& ARect) override {
    G->FilterRowPart().InTitleDropDownForRect(Column, ARect);
  }

 private:
  TCustomDBGridVx* G;
};

// The grid's answers to its grouping model.
class TCustomDBGridVx::TGroupingModelHost final : public IGridDataGroupsHostVx {
 public:
  // Keeps a plain pointer to the grid, so the grid has to outlive the object that holds this host.
  // Most answers are read from the grid at the moment of the call, with nothing cached here.
  explicit TGroupingModelHost(TCustomDBGridVx* Grid) : G(Grid) {}

  TPersistent* GridOwner() override { return G; }
  String GridName() override { return G->Name(); }
  TComponentState GridComponentState() override { return G->ComponentState(); }
  bool GridDestroying() override { return G->GridDestroying(); }
  bool GridHandleAllocated() override { return G->HandleAllocated(); }
  TColor GridColor() override { return G->Color(); }
  TFont* GridFont() override { return G->Font(); }
  IMemTableVx* MemTable() override { return G->MemTable(); }
  TDataSet* DataSet() override { return G->DataSet(); }

  Integer ColumnCount() override { return G->Columns()->Count(); }
  TColumnVx* Column(Integer Index) override { return G->Columns()->Columns(Index); }
  // Membership is decided by the owning collection, so a column of another grid is refused even if
  // it shows the same field. Column must not be null.
  bool IsGridColumn(const TColumnVx* Column) override { return Column->Collection() == G->Columns(); }
  bool ColumnsCustomized() override { return G->Columns()->State() == csCustomized; }
  TField* ColumnField(TColumnVx* Column) override { return Column->Field(); }
  String ColumnFieldName(const TColumnVx* Column) override { return Column->FieldName(); }
  String ColumnDisplayFormat(const TColumnVx* Column) override { return Column->DisplayFormat(); }

  void Invalidate() override { G->Invalidate(); }
  void LayoutChanged() override { G->LayoutChanged(); }
  void GroupPanelVisibleChanged() override { G->GroupPanelVisibleChanged(); }
  void DataGroupsVisibleChanged() override { G->DataGroupsVisibleChanged(); }
  // Asks the existing part instead of making one: a part that was never made can't hold the node,
  // and a node may be deleted while the grid is being taken down.
  void GroupNodeDeleting(const TBaseTreeNodeVx* Node) override {
    if (G->FGroupingPart) G->FGroupingPart->NodeDeleting(Node);
  }
  void GotoRecordViewNo(Integer ViewNo) override { G->DataGroupsGotoRecordViewNo(ViewNo, false); }
  bool& UpdatingDatasetPos() override { return G->FInternalUpdatingDatasetPos; }

  Integer CurRecordRowHeight() override { return G->CalcRowForCurRecordHeight(); }
  Integer GroupNodeHeight(TGroupDataTreeNodeVx* Node) override { return G->CalcHeightForGroupNode(Node); }
  void UpdateDataRowHeight(Integer Index) override { G->UpdateDataRowHeight(Index); }

  Integer SelectedRowCount() override { return G->SelectedRows()->Count(); }
  // Find also reports a position, which isn't needed here. Index is there just to receive it.
  bool IsSelectedRow(const TBookmark& Bookmark) override {
    Integer Index = 0;
    return G->SelectedRows()->Find(Bookmark, Index);
  }

  // Without a center the name is an empty string, so callers have to cope with a function that has
  // no name.
  String GroupFooterFunctionName(TGroupFooterValueTypeVx ValueType) override {
    return G->Center() ? G->Center()->GetGroupFooterFunctionNames(ValueType) : String();
  }
  // The column's handler runs first and the grid's follows unless Processed has become true.
  // AValue and Processed are passed by reference, so the grid's handler sees what the column's
  // handler left in them. While the grid is loading neither runs and both stay as they came in.
  void FooterItemAggregateValue(TColumnVx* Column, TGridDataGroupFooterVx* GroupFooter,
                                TGridDataGroupFooterColumnItemVx* FooterColumnItem, Variant& AValue,
                                TGroupDataTreeNodeVx* Node, bool& Processed) override {
    if (G->GridLoading()) return;
    if (Column && Column->OnDataGroupFooterAggregateValue())
      Column->OnDataGroupFooterAggregateValue()(G, Column, GroupFooter, FooterColumnItem, AValue, Node, Processed);
    if (!Processed && G->OnDataGroupFooterAggregateValue())
      G->OnDataGroupFooterAggregateValue()(G, Column, GroupFooter, FooterColumnItem, AValue, Node, Processed);
  }
  // Same order as for the aggregate value, but the handlers get no node here, so they can work
  // just from the accumulated value and the footer's column item.
  void FooterItemFinalizeValue(TColumnVx* Column, TGridDataGroupFooterVx* GroupFooter,
                               TGridDataGroupFooterColumnItemVx* FooterColumnItem, Variant& AValue,
                               bool& Processed) override {
    if (G->GridLoading()) return;
    if (Column && Column->OnDataGroupFooterFinalizeValue())
      Column->OnDataGroupFooterFinalizeValue()(G, Column, GroupFooter, FooterColumnItem, AValue, Processed);
    if (!Processed && G->OnDataGroupFooterFinalizeValue())
      G->OnDataGroupFooterFinalizeValue()(G, Column, GroupFooter, FooterColumnItem, AValue, Processed);
  }
  // Same order again. DisplayValue is a second result beside AValue: a column handler that sets
  // the text but leaves Processed false lets the grid's handler replace it.
  void FooterItemToDisplayText(TColumnVx* Column, TGridDataGroupFooterVx* GroupFooter,
                               TGridDataGroupFooterColumnItemVx* FooterColumnItem, Variant& AValue,
                               String& DisplayValue, bool& Processed) override {
    if (G->GridLoading()) return;
    if (Column && Column->OnDataGroupFooterToDisplayText())
      Column->OnDataGroupFooterToDisplayText()(G, Column, GroupFooter, FooterColumnItem, AValue, DisplayValue,
                                               Processed);
    if (!Processed && G->OnDataGroupFooterToDisplayText())
      G->OnDataGroupFooterToDisplayText()(G, Column, GroupFooter, FooterColumnItem, AValue, DisplayValue, Processed);
  }

 private:
  TCustomDBGridVx* G;
};

// The host class is known in this source file alone, so the caller gets it as the interface. Each
// call makes a new host, owned by the caller.
std::unique_ptr<IGridDataGroupsHostVx> TCustomDBGridVx::MakeGroupingModelHost() {
  return std::make_unique<TGroupingModelHost>(this);
}

// Can be called from const methods, which is why the grid is cast to non-const for the part and
// its host. The first call makes the part and later calls return the same one. Code that merely
// asks about grouping tests FGroupingPart itself, so that a question doesn't create the part.
TDBGridGroupingPartVx& TCustomDBGridVx::EnsureGroupingPart() const {
  auto* Self = const_cast<TCustomDBGridVx*>(this);
  if (!FGroupingPart)
    FGroupingPart = std::make_unique<TDBGridGroupingPartVx>(Self, std::make_unique<TGroupingHost>(Self));
  return *FGroupingPart;
}

// ---------------------------------------------------------------------------
// The current node

void TCustomDBGridVx::SetCurGroupDataNode(TGroupDataTreeNodeVx* Node, bool ShowCurCell) {
  EnsureGroupingPart().SetCurNode(Node, ShowCurCell);
}

void TCustomDBGridVx::DataGroupsGotoRecordViewNo(Integer ViewNo, bool Force) {
  EnsureGroupingPart().GotoRecordViewNo(ViewNo, Force);
}

void TCustomDBGridVx::UpdateRowPosFromDatasetPos() { EnsureGroupingPart().RowPosFromDatasetPos(); }

// Without a current node there is no record to move to.
void TCustomDBGridVx::UpdateDatasetPosFromRowPos() {
  if (FGroupingPart) FGroupingPart->DatasetPosFromRowPos();
}

// ---------------------------------------------------------------------------
// Moving, inserting and appending

Integer TCustomDBGridVx::DataGroupsMoveBy(Integer Distance, bool AllowAppend) {
  return EnsureGroupingPart().MoveBy(Distance, AllowAppend);
}

// The part decides whether moves go by shown group rows or by records. If there is no part, or it
// declines, the dataset moves directly, and with an inactive link nothing happens.
void TCustomDBGridVx::DataFirst() {
  if (FGroupingPart && FGroupingPart->MovesAmongGroupRows()) {
    FGroupingPart->First();
    return;
  }
  if (DataLink()->Active()) DataLink()->DataSet()->First();
}

// Mirrors DataFirst. The early return matters: falling through would move the dataset a second
// time, after the part has already chosen the row.
void TCustomDBGridVx::DataLast() {
  if (FGroupingPart && FGroupingPart->MovesAmongGroupRows()) {
    FGroupingPart->Last();
    return;
  }
  if (DataLink()->Active()) DataLink()->DataSet()->Last();
}

// PrepareInsert has to come before Insert: until then the dataset still stands on the existing
// record, while after Insert it stands on the new one.
void TCustomDBGridVx::DataInsert() {
  if (!DataLink()->Active()) return;
  if (GroupingWorks()) EnsureGroupingPart().PrepareInsert();
  DataLink()->DataSet()->Insert();
}

// Goes straight to the dataset whether or not grouping works; there is no preparing step as in
// DataInsert.
void TCustomDBGridVx::DataAppend() {
  if (DataLink()->Active()) DataLink()->DataSet()->Append();
}

// ---------------------------------------------------------------------------
// Keys on group and footer rows

void TCustomDBGridVx::KeyDownInGroupDataNode(Word& Key, TShiftState Shift) {
  if (FGroupingPart) FGroupingPart->GroupRowKeyDown(Key, Shift);
}

void TCustomDBGridVx::KeyDownInGroupFooterNode(Word& Key, TShiftState Shift) {
  if (FGroupingPart) FGroupingPart->FooterRowKeyDown(Key, Shift);
}

// ---------------------------------------------------------------------------
// Mouse on group rows

TRect TCustomDBGridVx::CalcRectForGroupCell(Integer ACol, Integer ARow) {
  return EnsureGroupingPart().GroupCellRect(ACol, ARow);
}

// The button isn't passed on, so the part can't tell left from right. A caller that cares has to
// check it before coming here.
void TCustomDBGridVx::MouseDownInGroupDataCell(TMouseButton, TShiftState Shift, Integer X, Integer Y,
                                               TGroupDataTreeNodeVx* Node) {
  EnsureGroupingPart().GroupCellMouseDown(Shift, X, Y, Node);
}

void TCustomDBGridVx::GroupHeaderIndicatorCellMouseDown(TMouseButton, TShiftState, Integer, Integer,
                                                        const TGridCoord&, TGroupDataTreeNodeVx* Node) {
  EnsureGroupingPart().IndicatorMouseDown(Node);
}

// ---------------------------------------------------------------------------
// The group panel

void TCustomDBGridVx::MouseDownInOutBoundary(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  EnsureGroupingPart().PanelMouseDown(Button, Shift, X, Y);
}

void TCustomDBGridVx::GroupPanelTitleUp(TMouseButton, TShiftState, Integer X, Integer Y) {
  EnsureGroupingPart().PanelTitleUp(X, Y);
}

void TCustomDBGridVx::StartGroupPanelTitleMovingMode(TShiftState, Integer X, Integer) {
  EnsureGroupingPart().StartTitleMoving(X);
}

void TCustomDBGridVx::DragGroupPanelTitleMovingMode(TShiftState Shift, Integer X, Integer Y) {
  EnsureGroupingPart().DragTitleMoving(Shift, X, Y);
}

// Accept is passed on to tell the part whether the move is to be carried out or dropped. Of the
// position just X goes along, as at the start of the move; the dragging step in between gets Y and
// the shift state as well.
void TCustomDBGridVx::StopGroupPanelTitleMovingMode(TShiftState, Integer X, Integer, bool Accept) {
  EnsureGroupingPart().StopTitleMoving(X, Accept);
}

// The value -1 means that no title is being moved, which is already so while there is no part.
// Thus -1 on a fresh grid makes nothing, while 2 makes the part and stores the index.
void TCustomDBGridVx::SetGroupDataMovingIndex(Integer Value) {
  if (FGroupingPart || Value != -1) EnsureGroupingPart().SetMovingIndex(Value);
}

// ---------------------------------------------------------------------------
// The mouse steps

bool TCustomDBGridVx::GroupMouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  return TDBGridGroupingPartVx::InPanelTitleMode(this) && EnsureGroupingPart().MouseUp(Button, Shift, X, Y);
}

}  // namespace vx
