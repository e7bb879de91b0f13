// The grid's in-memory table view mode is a part the grid makes when it
// first fetches or draws over a table: a grid without a table (unbound, or
// told not to use the table's interface) makes none however it is worked,
// and its tree area stays empty; a grid over a table makes it once and keeps
// it when it is rebound to no table and back.

#include <gtest/gtest.h>

#include "dbgrid/tests/GridViewModeTestSupport.h"
#include "platform/win/Input.h"

namespace vx::test {
namespace {

class ViewModePartTest : public GridViewModeFixture {
 protected:
  // Keys, a repaint and a press where a tree area would be.
  void Work() {
    Grid->SetFocus();
    ProcessPendingMessages();
    for (Word K : {VK_DOWN, VK_NEXT, VK_END, VK_HOME}) {
      HeadlessBackend()->KeyPress(K, {});
      ProcessPendingMessages();
    }
    Grid->Repaint();
    ProcessPendingMessages();
    const TRect Cell = Grid->CellRect(Grid->DataToRawColumn(0), Top(), false, false);
    EXPECT_FALSE(Grid->CellTreeElementMouseDown(Cell.Left + 2, Cell.Top + 2, false));
    EXPECT_EQ(Grid->GetCellTreeElmentsAreaWidth(), 0);
    Grid->FetchRecordsInView();
    EXPECT_FALSE(Grid->FetchingRecords());
  }
};

TEST_F(ViewModePartTest, AGridWithoutATableMakesNone) {
  AppendExpandedTree({{1, 0}, {2, 1}, {3, 0}});
  for (const bool Bound : {true, false}) {
    SCOPED_TRACE(Bound ? "bound, not using the table's interface" : "unbound");
    delete Grid;
    Grid = new TViewModeTestGrid(Form);
    Grid->SetTryUseMemTableInt(!Bound);
    Grid->SetParent(Form);
    Grid->SetBounds(10, 10, 400, 240);
    if (Bound) Grid->SetDataSource(Source);
    ProcessPendingMessages();
    ASSERT_EQ(Grid->MemTable(), nullptr);
    Work();
    EXPECT_EQ(Grid->ViewModePart(), nullptr);
  }
}

TEST_F(ViewModePartTest, AGridOverATableMakesItOnceAndKeepsIt) {
  AppendExpandedTree({{1, 0}, {2, 1}, {3, 0}});
  MakeGrid();
  ASSERT_NE(Grid->MemTable(), nullptr);
  TDBGridViewModeVx* Part = Grid->ViewModePart();
  ASSERT_NE(Part, nullptr);
  EXPECT_EQ(Grid->GetCellTreeElmentsAreaWidth(), Grid->TreeSlotWidth());
  // Rebound to nothing: no tree area, no press on it, the same part.
  Grid->SetDataSource(nullptr);
  ProcessPendingMessages();
  Work();
  EXPECT_EQ(Grid->ViewModePart(), Part);
  Grid->SetDataSource(Source);
  ProcessPendingMessages();
  EXPECT_EQ(Grid->ViewModePart(), Part);
  EXPECT_EQ(Grid->GetCellTreeElmentsAreaWidth(), Grid->TreeSlotWidth());
}

// The tree element of the row being read: one over a table, none without
// one, whether the grid never had a table or was rebound to none.
TEST_F(ViewModePartTest, NoTableMeansNoTreeNodeElement) {
  AppendExpandedTree({{1, 0}, {2, 1}, {3, 0}});
  Grid = new TViewModeTestGrid(Form);
  Grid->SetParent(Form);
  Grid->SetBounds(10, 10, 400, 240);
  ProcessPendingMessages();
  ASSERT_EQ(Grid->MemTable(), nullptr);
  EXPECT_FALSE(Grid->GetTreeNodeElement().has_value());
  EXPECT_EQ(Grid->ViewModePart(), nullptr);

  Grid->SetDataSource(Source);
  ProcessPendingMessages();
  ASSERT_NE(Grid->MemTable(), nullptr);
  EXPECT_TRUE(Grid->GetTreeNodeElement().has_value());

  Grid->SetDataSource(nullptr);
  ProcessPendingMessages();
  EXPECT_FALSE(Grid->GetTreeNodeElement().has_value());
  ASSERT_NE(Grid->ViewModePart(), nullptr);
  EXPECT_FALSE(Grid->ViewModePart()->NodeElement().has_value());
}

}  // namespace
}  // namespace vx::test
