// The search panel over a grouped in-memory table: a match inside a
// collapsed group makes that group's row current, inside an open one the
// record's own row.

#include <gtest/gtest.h>

#include "dbgrid/DBGridVxGrouping.h"
#include "dbgrid/SearchPanelsVx.h"
#include "dbgrid/tests/GridViewModeTestSupport.h"

namespace vx::test {
namespace {

// Fixture of a grid grouped on one level. A test's search lands either on a group row or on a
// record row, depending on whether the group was expanded before the search.
class SearchPanelGroupingTest : public GridViewModeFixture {
 protected:
  void SetUp() override {
    // The records go into the table before the grid is made, so the grid and its grouping first
    // meet a filled table.
    GridViewModeFixture::SetUp();
    // Ids 1..30 in three groups by Parent = Id mod 3.
    for (Integer I = 1; I <= 30; ++I)
      Table->AppendRecord({Variant(I), Variant(I % 3), Variant(String("Name ") + IntToStr(I))});
    Table->First();
    MakeGrid();
    Grid->Columns()->SetState(csCustomized);
    Grid->DataGrouping()->SetActive(true);
    TGridDataGroupLevelVx* L = Grid->DataGrouping()->GroupLevels()->Add();
    // The column is looked up by field name, so the level does not depend on column order.
    for (Integer I = 0; I < Grid->Columns()->Count(); ++I)
      if (Grid->Columns()->Columns(I)->FieldName() == "Parent") L->SetColumn(Grid->Columns()->Columns(I));
    ProcessPendingMessages();
    ASSERT_EQ(Grid->DataGrouping()->ActiveGroupLevelsCount(), 1);
    Grid->SearchPanel()->SetEnabled(true);
    Grid->SetFocus();
    ProcessPendingMessages();
  }
  TGroupDataTreeNodeVx* Current() { return Grid->DataGrouping()->GetCurDataNode(); }
  // Restarts the find with a time limit of 0, then runs the pending messages before the tests read
  // the current node.
  void Find(const char* Text) {
    Grid->SearchPanel()->SetSearchingText(Text);
    Grid->SearchPanel()->RestartFind(0);
    ProcessPendingMessages();
  }
};

TEST_F(SearchPanelGroupingTest, AMatchInACollapsedGroupMakesItsGroupRowCurrent) {
  Find("Name 17");
  ASSERT_EQ(CurrentId(), 17);
  ASSERT_NE(Current(), nullptr);
  EXPECT_EQ(Current()->NodeType(), dntDataGroupVx) << "the group stays collapsed";
  // 17 mod 3 is 2, the key of the group holding the record.
  EXPECT_EQ(VarToStr(Current()->KeyValue()), "2");
}

TEST_F(SearchPanelGroupingTest, AMatchInAnOpenGroupMakesTheRecordsRowCurrent) {
  // Without this step the match would stop at the group row, as in the test above.
  Grid->DataGrouping()->GroupDataTree()->ExpandLevel(1);
  ProcessPendingMessages();
  Find("Name 22");
  ASSERT_EQ(CurrentId(), 22);
  ASSERT_NE(Current(), nullptr);
  EXPECT_EQ(Current()->NodeType(), dntDataSetRecordVx);
  EXPECT_EQ(Current()->DataSetRecordViewNo(), Table->GetInstantReadCurRowNum());
}

}  // namespace
}  // namespace vx::test
