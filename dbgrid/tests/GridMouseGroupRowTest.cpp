// A release on a group row of a grouped grid over an in-memory table only
// ends a drag: it gives no cell click.

#include <gtest/gtest.h>

#include "dbgrid/tests/PaintTestSupport.h"

namespace vx::test {
namespace {

// Clicks a group row and then a record row of the same grid with one shared counter, so the record
// row proves that the handler is wired and the zero from the group row means something.
class GridMouseGroupRowTest : public GridPaintFixture {};

TEST_F(GridMouseGroupRowTest, AReleaseOnAGroupRowGivesNoCellClick) {
  OpenTable(12);
  TCustomDBGridVx* G = MakeGrid(600, 400);
  G->DataGrouping()->SetDefaultStateExpanded(true);
  G->DataGrouping()->SetActive(true);
  TColumnVx* Cat = nullptr;
  for (Integer I = 0; I < G->Columns()->Count(); ++I)
    if (G->Columns()->Columns(I)->FieldName() == "cat") Cat = G->Columns()->Columns(I);
  ASSERT_NE(Cat, nullptr);
  G->DataGrouping()->GroupLevels()->Add()->SetColumn(Cat);
  ProcessPendingMessages();
  Integer Clicks = 0;
  G->SetOnCellClick([&](TColumnVx*) { ++Clicks; });
  TGridGroupDataTreeVx* Tree = G->DataGrouping()->GroupDataTree();
  Integer GroupRow = -1, RecordRow = -1;
  for (Integer I = 0; I < Tree->FlatVisibleCount(); ++I) {
    const TGroupDataTreeNodeTypeVx Kind = Tree->FlatVisibleItem(I)->NodeType();
    if (Kind == dntDataGroupVx && GroupRow < 0) GroupRow = G->TopDataOffset() + I;
    if (Kind == dntDataSetRecordVx && RecordRow < 0) RecordRow = G->TopDataOffset() + I;
  }
  ASSERT_GE(GroupRow, 0);
  ASSERT_GE(RecordRow, 0);
  const auto Click = [&](Integer Row) {
    const TRect R = G->CellRect(G->DataToRawColumn(G->Columns()->Count() - 1), Row);
    const TPoint P = G->ClientToScreen(TPoint(R.Right - 4, (R.Top + R.Bottom) / 2));
    // Two seconds between presses keep the second from pairing with the first as a double click.
    HeadlessBackend()->AdvanceClock(2000);
    HeadlessBackend()->MouseMove(P);
    HeadlessBackend()->MouseDown(bmbLeft, P);
    ProcessPendingMessages();
    HeadlessBackend()->MouseUp(bmbLeft, P);
    ProcessPendingMessages();
  };
  Click(GroupRow);
  EXPECT_EQ(Clicks, 0);
  EXPECT_FALSE(G->MouseCapture());
  // Clicks is not reset, so the 1 expected below covers both presses.
  Click(RecordRow);
  EXPECT_EQ(Clicks, 1) << "a record row still clicks";
}

}  // namespace
}  // namespace vx::test
