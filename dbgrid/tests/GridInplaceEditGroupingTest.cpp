// Cancelling an edit in a grouped grid: a record inserted as the last of
// its group is given up by moving away, and the group tree follows the
// record the table is on.

#include <gtest/gtest.h>

#include "dbgrid/tests/GroupingTreeSupport.h"

namespace vx::test {
namespace {

class GridInplaceEditGroupingTest : public GroupingTreeFixture {};

TEST_F(GridInplaceEditGroupingTest, CancellingAnInsertAtTheEndOfAGroupMovesAwayAndFollowsTheTree) {
  AddRecords({{"B", 1, 0}, {"B", 1, 0}, {"A", 1, 0}});
  MakeGrid();
  AddLevel("Dept");
  Groups->SetActive(true);
  ProcessPendingMessages();
  TGroupDataTreeNodeVx* B = Tree()->Root()->DataItem(1);
  B->AppendDataRec(Grid->MemTable(), Table);
  ProcessPendingMessages();
  ASSERT_EQ(Table->State(), dsInsert);
  // The grid's current row is the new record's, as the grid's own append leaves it.
  Grid->DataGroupsGotoRecordViewNo(Grid->MemTable()->GetInstantReadCurRowNum(), true);
  ASSERT_NE(Grid->CurGroupDataNode(), nullptr);
  ASSERT_TRUE(Grid->CurGroupDataNode()->RecordNodeLastInGroup());
  ASSERT_FALSE(Table->Eof());
  Grid->CancelEditing();
  ProcessPendingMessages();
  EXPECT_EQ(Table->State(), dsBrowse);
  EXPECT_EQ(Table->RecordCount(), 3) << "the untouched insert is gone";
  TGroupDataTreeNodeVx* Now = Grid->CurGroupDataNode();
  ASSERT_NE(Now, nullptr);
  EXPECT_EQ(Now->NodeType(), dntDataSetRecordVx);
  EXPECT_EQ(Now->DataSetRecordViewNo(), Grid->MemTable()->GetInstantReadCurRowNum())
      << "the tree is on the table's record";
}

TEST_F(GridInplaceEditGroupingTest, CancellingAnEditElsewhereCancelsIt) {
  AddRecords({{"B", 1, 0}, {"A", 1, 0}});
  MakeGrid();
  AddLevel("Dept");
  Groups->SetActive(true);
  ProcessPendingMessages();
  Table->Edit();
  Table->FieldByName("Amount")->SetAsInteger(7);
  Grid->CancelEditing();
  EXPECT_EQ(Table->State(), dsBrowse);
  EXPECT_EQ(Table->FieldByName("Amount")->AsInteger(), 0);
}

}  // namespace
}  // namespace vx::test
