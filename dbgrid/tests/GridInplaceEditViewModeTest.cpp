// Copying the previous record's value over an in-memory table: the grid's
// window of records is the table's whole view, so the record above the top
// visible row is still the previous one.

#include <gtest/gtest.h>

#include "dbgrid/tests/GridViewModeTestSupport.h"

namespace vx::test {
namespace {

class GridInplaceEditViewModeTest : public GridViewModeFixture {};

TEST_F(GridInplaceEditViewModeTest, ValueFromPrevRecordReadsTheViewRowAbove) {
  AppendRecords(1, 40);
  MakeGrid();
  ASSERT_TRUE(Grid->ViewScroll());
  Grid->SetOptions(Grid->Options() + dgEditing);
  Grid->SetFocus();
  Table->First();
  Table->MoveBy(19);
  ProcessPendingMessages();
  Grid->SetTopRow(Grid->Row());
  ProcessPendingMessages();
  ASSERT_EQ(CurrentId(), 20);
  ASSERT_EQ(Grid->TopRow(), Grid->Row()) << "the current record is the top visible row";
  for (Integer I = 0; I < Grid->VisibleColumns()->Count(); ++I)
    if (Grid->VisibleColumns()->Columns(I)->FieldName() == "Name") Grid->SetSelectedIndex(I);
  Grid->SetValueFromPrevRecord();
  EXPECT_EQ(CurrentId(), 20) << "the table did not move";
  ASSERT_NE(Grid->InplaceEditor(), nullptr);
  EXPECT_TRUE(Grid->EditorMode());
  EXPECT_EQ(Grid->InplaceEditor()->Text(), "Name 19");
}

TEST_F(GridInplaceEditViewModeTest, ValueFromPrevRecordDoesNothingOnTheFirstViewRow) {
  AppendRecords(1, 5);
  MakeGrid();
  Grid->SetOptions(Grid->Options() + dgEditing);
  Table->First();
  ProcessPendingMessages();
  Grid->SetValueFromPrevRecord();
  EXPECT_FALSE(Grid->EditorMode());
  EXPECT_EQ(Table->State(), dsBrowse);
}

}  // namespace
}  // namespace vx::test
