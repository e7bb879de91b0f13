// The group data tree over a real in-memory table: building it from the
// levels, the order of the groups, following inserted, changed and deleted
// records, the shown rows and the keys that cannot be compared.

#include "dbgrid/tests/GroupingTreeSupport.h"

namespace vx::test {
namespace {

// Every test here follows one order: records, then MakeGrid, then levels, then SetActive(true).
// MakeGrid has to come before AddLevel because it sets Groups and creates the columns that
// AddLevel looks up by field name.
class GroupingTreeTest : public GroupingTreeFixture {};

struct TTreeShapeCase {
  const char* Name;
  // The Id is not given here. AddRecords puts it in front, counting from 1, so the record shown as
  // #0 has Id 1.
  std::vector<std::vector<Variant>> Rows;  // Dept, Sub, Amount
  TSortOrderVx DeptOrder;
  TSortOrderVx SubOrder;
  const char* Shape;
};

class GroupingTreeShapeTest : public GroupingTreeFixture, public ::testing::WithParamInterface<TTreeShapeCase> {};

// The numbers in Shape are view numbers from 0 in the order of appending, whatever the groups'
// order. Rows B, A, B give "A{1{#1}} B{1{#0 #2}}".
TEST_P(GroupingTreeShapeTest, TwoLevelsGiveOneGroupPerKeyInTheLevelsOrder) {
  const TTreeShapeCase& C = GetParam();
  AddRecords(C.Rows);
  MakeGrid();
  AddLevel("Dept", C.DeptOrder);
  AddLevel("Sub", C.SubOrder);
  Groups->SetActive(true);
  ASSERT_TRUE(Groups->IsGroupingWorks());
  EXPECT_EQ(Dump(), C.Shape);
  ExpectNoInstantRead();
}

// Null sorts below every other key, so it comes first ascending and last descending. In the last
// case seven keys are spread over eight records, and the second D must find its group among the
// others, giving D{1{#4 #7}}. The lambda makes Name part of the test's name, so names must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Shapes, GroupingTreeShapeTest,
    ::testing::Values(
        TTreeShapeCase{"SameFirstKey", {{"A", 1, 0}, {"A", 2, 0}}, soAscVx, soAscVx, "A{1{#0} 2{#1}}"},
        TTreeShapeCase{"RecordsByViewNumber", {{"B", 1, 0}, {"A", 1, 0}, {"B", 1, 0}}, soAscVx, soAscVx,
                       "A{1{#1}} B{1{#0 #2}}"},
        TTreeShapeCase{"Descending", {{"A", 1, 0}, {"B", 2, 0}, {"A", 2, 0}}, soDescVx, soDescVx,
                       "B{2{#1}} A{2{#2} 1{#0}}"},
        TTreeShapeCase{"NullFirstAscending", {{"B", 1, 0}, {Null(), 1, 0}, {"A", 1, 0}}, soAscVx, soAscVx,
                       "null{1{#1}} A{1{#2}} B{1{#0}}"},
        TTreeShapeCase{"NullLastDescending", {{"B", 1, 0}, {Null(), 1, 0}, {"A", 1, 0}}, soDescVx, soAscVx,
                       "B{1{#0}} A{1{#2}} null{1{#1}}"},
        TTreeShapeCase{"ManyGroupsBinarySearch",
                       {{"E", 1, 0}, {"C", 1, 0}, {"G", 1, 0}, {"A", 1, 0}, {"D", 1, 0}, {"F", 1, 0}, {"B", 1, 0},
                        {"D", 1, 0}},
                       soAscVx, soAscVx,
                       "A{1{#3}} B{1{#6}} C{1{#1}} D{1{#4 #7}} E{1{#0}} F{1{#5}} G{1{#2}}"}),
    [](const ::testing::TestParamInfo<TTreeShapeCase>& I) { return String(I.param.Name); });

TEST_F(GroupingTreeTest, WithoutALevelWithAColumnRecordsHangUnderTheRoot) {
  AddRecords({{"A", 1, 0}, {"B", 1, 0}});
  MakeGrid();
  // The level gets no column name, so it yields no key and no group node: the dump has no braces.
  Groups->GroupLevels()->Add();
  Groups->SetActive(true);
  EXPECT_EQ(Dump(), "#0 #1");
  EXPECT_EQ(Tree()->FlatVisibleCount(), 2);
}

TEST_F(GroupingTreeTest, ChangingAKeyMovesTheRecordAndDropsTheEmptiedGroup) {
  AddRecords({{"A", 1, 0}, {"B", 1, 0}, {"B", 2, 0}});
  MakeGrid();
  AddLevel("Dept");
  AddLevel("Sub");
  Groups->SetActive(true);
  ASSERT_EQ(Dump(), "A{1{#0}} B{1{#1} 2{#2}}");

  // The record keeps its place in the table, so it is still #0 under its new key. Both A and its
  // Sub group 1 lose their only record and go, while C is created behind B.
  Table->First();
  Table->Edit();
  Table->FieldByName("Dept")->SetAsString("C");
  Table->Post();
  EXPECT_EQ(Dump(), "B{1{#1} 2{#2}} C{1{#0}}");

  // Into an existing group, after its record of a lower number.
  Table->SetRecNo(3);
  // RecNo counts from 1 and view numbers from 0, so this is record #2. Its old Sub group 2 ends up
  // empty and disappears, but B stays because it still has group 1.
  Table->Edit();
  Table->FieldByName("Sub")->SetAsInteger(1);
  Table->Post();
  EXPECT_EQ(Dump(), "B{1{#1 #2}} C{1{#0}}");
  ExpectNoInstantRead();
}

TEST_F(GroupingTreeTest, DeletingTheLastRecordOfAGroupRemovesItsEmptiedAncestorsAndRenumbers) {
  AddRecords({{"A", 1, 0}, {"B", 1, 0}, {"C", 1, 0}, {"C", 2, 0}});
  MakeGrid();
  AddLevel("Dept");
  AddLevel("Sub");
  Groups->SetActive(true);
  // Held across the delete to prove that the node itself survives: it is child 2 now and must be
  // child 1 afterwards.
  TGroupDataTreeNodeVx* GroupC = Tree()->Root()->DataItem(2);

  // Record #1, the only one in B, so both its Sub group and the Dept group B are emptied.
  Table->SetRecNo(2);
  Table->Delete();
  EXPECT_EQ(Dump(), "A{1{#0}} C{1{#1} 2{#2}}");
  // The surviving groups' numbers dropped with their records'.
  EXPECT_EQ(Tree()->Root()->DataItem(1), GroupC);
  // A group carries the number of the record that made it. For C that was #2, which the delete
  // turned into #1.
  EXPECT_EQ(GroupC->DataSetRecordViewNo(), 1);
  TGroupDataTreeNodeVx* Last = GroupC->DataItem(1)->DataItem(0);
  // A record node's own key is its view number, which is also the last element of its full key,
  // after Dept and Sub. Both must drop from 3 to 2, or lookups by key would miss the record.
  EXPECT_EQ(Last->KeyValue(), Variant(2));
  EXPECT_EQ(Variant(Last->FullKey()[2]), Variant(2));
}

TEST_F(GroupingTreeTest, ARecordInsertedInAGroupTakesItsKeyAndItsPathIsExpanded) {
  AddRecords({{"A", 1, 10}, {"B", 2, 20}});
  MakeGrid();
  AddLevel("Dept");
  AddLevel("Sub");
  Groups->SetActive(true);
  // Collapsed beforehand, so the expanded state checked after the insert can only come from the
  // insert.
  ASSERT_FALSE(Tree()->Root()->DataItem(1)->Expanded());

  // The grid sets the key of the group the user is in before inserting.
  Table->First();
  Variant Key = Groups->GetKeyValueForViewRecNo(1);
  // Elements 0 and 1 of the key are Dept and Sub, taken from record #1. Element 2 is the record
  // number, set to 2 because the appended record becomes #2.
  VarArrayPut(Key, Variant(2), {2});
  Groups->SetInsertingKeyValue(Key);
  Table->Append();
  EXPECT_EQ(Table->FieldByName("Dept")->AsString(), "B");
  EXPECT_EQ(Table->FieldByName("Sub")->AsInteger(), 2);
  // The insert uses the key up, so a later insert does not land in this group by accident. That is
  // why the key is set again before the second Append.
  EXPECT_TRUE(VarIsEmpty(Groups->InsertingKeyValue()));
  // The new record is in the tree while still being edited, before any Post. Cancel therefore has
  // to take it out again.
  EXPECT_EQ(Dump(), "A{1{#0}} B{2{#1 #2}}");
  TGroupDataTreeNodeVx* B = Tree()->Root()->DataItem(1);
  EXPECT_TRUE(B->Expanded());
  EXPECT_TRUE(B->DataItem(0)->Expanded());
  EXPECT_GE(Tree()->IndexOfVisibleRecordViewNo(2), 0);
  Table->Cancel();
  EXPECT_EQ(Dump(), "A{1{#0}} B{2{#1}}");
  ExpectNoInstantRead();

  // Posted, the record stays in the group it was inserted in.
  Groups->SetInsertingKeyValue(Key);
  Table->Append();
  // Amount is not a grouping column, so changing it must not move the record at Post.
  Table->FieldByName("Amount")->SetAsInteger(5);
  Table->Post();
  EXPECT_EQ(Dump(), "A{1{#0}} B{2{#1 #2}}");
  EXPECT_EQ(Tree()->GetNodeByRecordViewNo(2)->FullKey()[0], Variant(String("B")));
  ExpectNoInstantRead();
}

TEST_F(GroupingTreeTest, RebuildKeepsSurvivingGroupsWithTheirStateAndText) {
  AddRecords({{"A", 1, 0}, {"B", 1, 0}});
  MakeGrid();
  AddLevel("Dept");
  Groups->SetActive(true);
  TGroupDataTreeNodeVx* B = Tree()->Root()->DataItem(1);
  Tree()->Expand(B, false);
  B->SetDisplayValue("kept");

  AddRecords({{"C", 1, 0}});
  // Unlike the clearing rebuild below, this one matches groups by key and reuses their nodes, so
  // the pointer B, its expanded state and its text stay valid.
  Tree()->RebuildDataTreeEx(Grid->MemTable());
  EXPECT_EQ(Dump(), "A{#0} B{#1} C{#2}");
  EXPECT_EQ(Tree()->Root()->DataItem(1), B);
  EXPECT_TRUE(B->Expanded());
  EXPECT_EQ(B->DisplayValue(), "kept");
  EXPECT_FALSE(Tree()->Root()->DataItem(2)->Expanded());

  // The clearing rebuild makes every group anew, grand totals included.
  Groups->Footers()->Add();
  Tree()->RebuildDataTree(Grid->MemTable());
  // Each group ends with its own footer, and the last F, directly under the root, is the grand
  // total.
  EXPECT_EQ(Dump(), "A{#0 F} B{#1 F} C{#2 F} F");
  EXPECT_FALSE(Tree()->Root()->DataItem(1)->Expanded());
  ExpectNoInstantRead();
}

TEST_F(GroupingTreeTest, ShownRowsFollowExpandingAndCollapsingLevels) {
  AddRecords({{"A", 1, 0}, {"A", 2, 0}, {"B", 1, 0}});
  MakeGrid();
  AddLevel("Dept");
  auto* Sub = AddLevel("Sub");
  Groups->SetActive(true);
  // Collapsed by default: only the first level's groups show.
  EXPECT_EQ(Tree()->FlatVisibleCount(), 2);
  Groups->GroupLevels()->Items(0)->ExpandNodes();
  // A, its groups 1 and 2, B and its group 1. The records stay hidden because the Sub groups are
  // still collapsed.
  EXPECT_EQ(Tree()->FlatVisibleCount(), 5);
  Sub->ExpandNodes();
  // The three records join the five group rows: A, 1, #0, 2, #1, B, 1, #2. Index 2 is thus a
  // record row.
  EXPECT_EQ(Tree()->FlatVisibleCount(), 8);
  EXPECT_EQ(Tree()->FlatVisibleItem(2)->NodeType(), dntDataSetRecordVx);
  // A group row stands for the record that made it: B for record 2.
  EXPECT_EQ(Tree()->IndexOfVisibleRecordViewNo(2), 5);
  // The search by number stops at the first row with that number, the group row B at 5. The search
  // by node finds the record's own row, the last of the eight.
  EXPECT_EQ(Tree()->IndexOfVisibleNode(Tree()->GetNodeByRecordViewNo(2)), 7);
  Sub->CollapseNodes();
  EXPECT_EQ(Tree()->FlatVisibleCount(), 5);
  // Emptied, the tree shows nothing, and holds no footer count of nodes gone.
  Groups->Footers()->Add();
  ASSERT_EQ(Tree()->Root()->FooterItemCount(), 1);
  Tree()->Clear();
  EXPECT_EQ(Tree()->FlatVisibleCount(), 0);
  EXPECT_EQ(Tree()->Root()->FooterItemCount(), 0);
  EXPECT_EQ(Tree()->Root()->Count(), 0);
}

TEST_F(GroupingTreeTest, SortOrderOfALevelResortsItsGroupsOnly) {
  AddRecords({{"A", 1, 0}, {"A", 2, 0}, {"B", 1, 0}});
  MakeGrid();
  auto* Dept = AddLevel("Dept");
  auto* Sub = AddLevel("Sub");
  Groups->SetActive(true);
  Sub->SetSortOrder(soDescVx);
  // Only the order inside A changes; A still precedes B, as Dept is still ascending.
  EXPECT_EQ(Dump(), "A{2{#1} 1{#0}} B{1{#2}}");
  Dept->SetSortOrder(soDescVx);
  EXPECT_EQ(Dump(), "B{1{#2}} A{2{#1} 1{#0}}");
  // A level without a column has no groups to re-sort.
  auto* Loose = static_cast<TGridDataGroupLevelVx*>(Groups->GroupLevels()->Add());
  Loose->SetSortOrder(soDescVx);
  EXPECT_EQ(Dump(), "B{1{#2}} A{2{#1} 1{#0}}");
}

// Keys the platform's comparison cannot order (a text and a number, which
// it would even call equal) give groups of their own.
TEST_F(GroupingTreeTest, KeysOfDifferentKindsNeverShareAGroup) {
  AddRecords({{"A", 1, 0}, {"A", 2, 0}, {"A", 3, 0}, {"A", 4, 0}});
  MakeGrid();
  auto* L = AddLevel("Sub");
  // Subs 1 and 3 become the text "1", and 2 and 4 the number 1. Both print as "1" in the dump, so
  // the check on VarType is what tells the two groups apart.
  L->SetOnGetKeyValue([](TCustomDBGridVx*, TDBGridVxDataGroupLevelVx*, Variant& Key) {
    Key = Key.AsInteger() % 2 == 1 ? Variant(String("1")) : Variant(1);
  });
  Groups->SetActive(true);
  ASSERT_EQ(Tree()->Root()->Count(), 2);
  EXPECT_EQ(Dump(), "1{#1 #3} 1{#0 #2}");
  EXPECT_NE(VarType(Tree()->Root()->DataItem(0)->KeyValue()), VarType(Tree()->Root()->DataItem(1)->KeyValue()));
  // Comparable keys keep their order.
  EXPECT_LT(CompareGroupKeyValues(Variant(1), Variant(2.5)), 0);
  EXPECT_EQ(CompareGroupKeyValues(Variant(2), Variant(2.0)), 0);
  EXPECT_LT(CompareGroupKeyValues(Null(), Variant(String("a"))), 0);
  // Only inequality is checked, since no order between a text and a number is promised.
  EXPECT_NE(CompareGroupKeyValues(Variant(String("1")), Variant(1)), 0);
}

TEST_F(GroupingTreeTest, ChangedActiveLevelsKeepTheMatchingGroupsAndRefillTheRest) {
  AddRecords({{"A", 1, 0}, {"B", 2, 0}});
  MakeGrid();
  AddLevel("Dept");
  Groups->SetActive(true);
  TGroupDataTreeNodeVx* A = Tree()->Root()->DataItem(0);
  Tree()->Expand(A, false);
  // Adding a level to an active grouping updates the tree at once. A matches on Dept and is kept,
  // while its record moves one level down into a new Sub group.
  AddLevel("Sub");
  EXPECT_EQ(Dump(), "A{1{#0}} B{2{#1}}");
  EXPECT_EQ(Tree()->Root()->DataItem(0), A);
  EXPECT_TRUE(A->Expanded());
  ExpectNoInstantRead();
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

// The Insert key on a group of the last level: the new record comes right
// after the group's last record, in that group.
TEST_F(GroupingTreeTest, AppendingInAGroupPlacesTheRecordAfterItsLastRecord) {
  for (const bool LastOfView : {false, true}) {
    SCOPED_TRACE(LastOfView);
    // Each pass needs an empty table, so the form is freed and made anew. Calls stay paired: the
    // framework's SetUp serves the first TearDown, and its final TearDown frees the last form.
    // LastId runs on, which does not matter because the dump shows no Ids.
    TearDown();
    SetUp();
    if (LastOfView)
      AddRecords({{"A", 1, 0}, {"B", 1, 0}, {"B", 1, 0}});
    else
      AddRecords({{"B", 1, 0}, {"B", 1, 0}, {"A", 1, 0}});
    MakeGrid();
    AddLevel("Dept");
    Groups->SetActive(true);
    TGroupDataTreeNodeVx* B = Tree()->Root()->DataItem(1);
    ASSERT_TRUE(B->CanAppendDataRec());
    EXPECT_FALSE(B->DataItem(0)->CanAppendDataRec());
    B->AppendDataRec(Grid->MemTable(), Table);
    ASSERT_EQ(Table->State(), dsInsert);
    EXPECT_EQ(Table->FieldByName("Dept")->AsString(), "B");
    ASSERT_EQ(B->Count(), 3);
    EXPECT_TRUE(B->DataItem(2)->RecordNodeLastInGroup());
    EXPECT_EQ(B->DataItem(2)->DataSetRecordViewNo(), Table->GetInstantReadCurRowNum());
    // With B first, the new record takes number 2 and pushes A's record from #2 to #3. With B
    // last, it is simply #3.
    EXPECT_EQ(Dump(), LastOfView ? "A{#0} B{#1 #2 #3}" : "A{#3} B{#0 #1 #2}");
    Table->Cancel();
    ExpectNoInstantRead();
  }
}

TEST_F(GroupingTreeTest, SelectionStateOfAGroupCountsItsSelectedRecords) {
  AddRecords({{"A", 1, 0}, {"A", 2, 0}, {"B", 1, 0}});
  MakeGrid();
  AddLevel("Dept");
  AddLevel("Sub");
  Groups->SetActive(true);
  TGroupDataTreeNodeVx* A = Tree()->Root()->DataItem(0);
  // The state is 0 for no selected record, 1 for all and 2 for some. After the first selection A
  // has one of two, hence 2, while its Sub group 1 has its only record, hence 1.
  EXPECT_EQ(A->GetChildSelectionState(), 0);
  Table->First();
  Grid->SelectedRows()->SetCurrentRowSelected(true);
  EXPECT_EQ(A->GetChildSelectionState(), 2);
  EXPECT_EQ(A->DataItem(0)->GetChildSelectionState(), 1);
  Table->Next();
  Grid->SelectedRows()->SetCurrentRowSelected(true);
  EXPECT_EQ(A->GetChildSelectionState(), 1);
  EXPECT_EQ(Tree()->Root()->DataItem(1)->GetChildSelectionState(), 0);
  ExpectNoInstantRead();
}

TEST_F(GroupingTreeTest, RecordRowsTakeTheirRecordsHeight) {
  AddRecords({{"A", 1, 0}, {"A", 2, 0}});
  MakeGrid();
  AddLevel("Dept");
  Groups->SetActive(true);
  TGroupDataTreeNodeVx* R = Tree()->Root()->DataItem(0)->DataItem(1);
  EXPECT_GT(R->RowHeight(), 0);
  R->SetRowHeight(77);
  EXPECT_EQ(R->RowHeight(), 77);
  // Drops the height set by hand, so the next read measures the row again. 77 serves only as a
  // value the measured height does not have.
  R->RowDataChanged();
  EXPECT_NE(R->RowHeight(), 77);
  ExpectNoInstantRead();
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

// The grid's data rows are the tree's shown nodes, one to one.
TEST_F(GroupingTreeTest, TheGridsRowsFollowTheShownNodes) {
  AddRecords({{"A", 1, 0}, {"A", 2, 0}, {"B", 1, 0}});
  MakeGrid();
  AddLevel("Dept");
  Groups->SetActive(true);
  // RowCount includes the rows above the data, so these are taken off before comparing with the
  // tree.
  const auto DataRows = [this] { return Grid->RowCount() - Grid->TopDataOffset(); };
  EXPECT_EQ(DataRows(), 2);
  Groups->GroupLevels()->Items(0)->ExpandNodes();
  EXPECT_EQ(DataRows(), 5);
  Table->Last();
  Table->Delete();
  // Two rows go at once: record #2 and the group B it leaves empty.
  EXPECT_EQ(DataRows(), 3);
  EXPECT_EQ(Dump(), "A{#0 #1}");
}

}  // namespace
}  // namespace vx::test
