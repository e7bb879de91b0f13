// The row model over an in-memory table's view: saved positions keep the
// record and the top row, record numbers are view rows, and the scroll bar
// of an extended-scrolling table is the engine's.

#include "dbgrid/tests/GridViewModeTestSupport.h"

namespace vx::test {
namespace {

class GridRowsViewMode : public GridViewModeFixture {
 protected:
  void SetUp() override {
    GridViewModeFixture::SetUp();
    AppendRecords(1, 200);
    Table->First();
    MakeGrid();
    ASSERT_TRUE(Grid->RowModelViewMode());
  }
  // Makes record Id current with TopId the first row on screen.
  void Show(Integer TopId, Integer Id) {
    Table->Locate("Id", Variant(Id), TLocateOptions{});
    ProcessPendingMessages();
    Grid->SafeSetTopRow(Top() + TopId - 1);
    ProcessPendingMessages();
    ASSERT_EQ(Grid->TopRow(), Top() + TopId - 1);
    ASSERT_EQ(CurrentId(), Id);
  }
};

TEST_F(GridRowsViewMode, AllViewRowsAreRowsAndTheirNumbersAreTheRows) {
  EXPECT_EQ(DataRows(), 200);
  EXPECT_EQ(Grid->DataLink()->BufferCount(), 1);
  EXPECT_EQ(Grid->DataRowToRecNo(0), 1);
  EXPECT_EQ(Grid->DataRowToRecNo(149), 150);
}

TEST_F(GridRowsViewMode, ABookmarkComesBackWithItsTopRow) {
  Show(50, 55);
  Grid->SaveBookmark();
  EXPECT_EQ(Grid->LookedOffset(), 5);
  EXPECT_EQ(Grid->LookedTopPos(), Top() + 49);
  Table->Last();
  ProcessPendingMessages();
  ASSERT_NE(Grid->TopRow(), Top() + 49);
  Grid->RestoreBookmark();
  EXPECT_EQ(CurrentId(), 55);
  EXPECT_EQ(Grid->TopRow(), Top() + 49);
  EXPECT_FALSE(Grid->PaintLocked());
}

TEST_F(GridRowsViewMode, KeyValuesComeBackAtTheSameDistanceFromTheTop) {
  Show(100, 108);
  Grid->SaveVertPos("Id");
  EXPECT_EQ(Grid->LookedKeyValue().AsInteger(), 108);
  EXPECT_EQ(Grid->LookedOffset(), 8);
  Table->First();
  ProcessPendingMessages();
  Grid->RestoreVertPos("Id");
  EXPECT_EQ(CurrentId(), 108);
  EXPECT_EQ(Grid->Row() - Grid->TopRow(), 8);
  EXPECT_FALSE(Grid->PaintLocked());
  // A key no longer in the table moves nothing and still unlocks painting.
  Table->Locate("Id", Variant(108), TLocateOptions{});
  Table->Delete();
  Table->First();
  ProcessPendingMessages();
  Grid->RestoreVertPos("Id");
  EXPECT_EQ(CurrentId(), 1);
  EXPECT_FALSE(Grid->PaintLocked());
}

TEST_F(GridRowsViewMode, ExtendedScrollingGivesTheEnginesPixelBar) {
  ASSERT_NE(Grid->Center(), nullptr);
  ASSERT_TRUE(Grid->ExtendedScrolling());
  Integer Pos = -1, Min = -1, Max = -1, Page = -1;
  Grid->GetDataForVertScrollBar(Pos, Min, Max, Page);
  EXPECT_EQ(Min, 0);
  EXPECT_GT(Max, 200 * 10);
  EXPECT_GT(Page, 0);
}

}  // namespace
}  // namespace vx::test
