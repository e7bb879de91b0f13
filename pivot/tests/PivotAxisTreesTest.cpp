// The axis grouping trees: building from a key table, numbering the grid
// array's lines, the flat list of visible nodes, sorting and expansion.

#include <gtest/gtest.h>

#include <map>

#include "pivot/PivotGridsVx.h"
#include "pivot/tests/PivotDataSourceFixture.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/RefDataSet.h"
#include "platform/rtl/StringList.h"

namespace vx {
namespace {

Variant E() { return Variant(); }
Variant N() { return Null(); }

// The grid side of a tree: a key table, the actual axis fields and a sparse
// grid array that records what the tree writes.
class TFakeAxisGrid : public IPivotAxisTreeGridVx {
 public:
  struct TCell {
    TPivotAxisTreeNodeVx* Node = nullptr;
    Integer FlatPos = -1;
    bool Sign = false;
    bool Show = false;
    Variant Value;
  };

  // Key fields (text and integers alike as variants) and "%RecType".
  explicit TFakeAxisGrid(std::vector<String> Fields) {
    for (const String& F : Fields) {
      Flds.Add(F);
      Table.FieldDefs()->Add(F, ftVariant);
    }
    Table.FieldDefs()->Add("%RecType", ftInteger);
  }

  // Appends a key record: the keys then the record type.
  void Rec(std::vector<Variant> Keys, Integer RecType) {
    Keys.push_back(RecType);
    Table.AddRecordValues(std::move(Keys));
  }
  void Open() { Table.CreateDataSet(); }

  // A data source's key tables instead of the own one.
  explicit TFakeAxisGrid(TPivotDataSourceVx* ADataSource) : DataSource(ADataSource) {}

  TDataSet* PivotAxisTable(TPivotAxisDirectionVx Dir) const override {
    if (DataSource) return Dir == padVerticalVx ? DataSource->RowsTable() : DataSource->ColsTable();
    return const_cast<TRefDataSet*>(&Table);
  }
  TStringList* PivotActualAxisFlds(TPivotAxisDirectionVx Dir) const override {
    if (DataSource) return Dir == padVerticalVx ? DataSource->ActualRowFlds() : DataSource->ActualColFlds();
    return const_cast<TStringList*>(&Flds);
  }
  Integer PivotValueFieldCount() const override { return ValueCount; }
  bool RowAggrBeforeData() const override { return AggrBefore; }
  Integer StartDataCol() const override { return FirstCol; }
  Integer StartDataRow() const override { return FirstRow; }
  void SetAxisCellTreeNode(TPivotAxisDirectionVx, Integer ACol, Integer ARow, TPivotAxisTreeNodeVx* ANode) override {
    Cells[{ACol, ARow}].Node = ANode;
  }
  void SetAxisCellGroupState(TPivotAxisDirectionVx, Integer ACol, Integer ARow, Integer AFlatNodePos,
                             bool AShowGroupingSign, bool AShowValue) override {
    TCell& C = Cells[{ACol, ARow}];
    C.FlatPos = AFlatNodePos;
    C.Sign = AShowGroupingSign;
    C.Show = AShowValue;
  }
  Variant AxisCellValue(Integer ACol, Integer ARow) const override {
    auto It = Cells.find({ACol, ARow});
    return It == Cells.end() ? Variant() : It->second.Value;
  }
  void RowExpandedChanged(TPivotAxisTreeNodeVx* Node) override { RowChanges.push_back(Node); }
  void ColExpandedChanged(TPivotAxisTreeNodeVx* Node) override { ColChanges.push_back(Node); }

  TPivotDataSourceVx* DataSource = nullptr;
  TRefDataSet Table{nullptr};
  TStringList Flds;
  Integer ValueCount = 1;
  bool AggrBefore = false;
  Integer FirstCol = 2;
  Integer FirstRow = 3;
  TCell& Cell(Integer ACol, Integer ARow) { return Cells[{ACol, ARow}]; }
  std::map<std::pair<Integer, Integer>, TCell> Cells;
  std::vector<TPivotAxisTreeNodeVx*> RowChanges;
  std::vector<TPivotAxisTreeNodeVx*> ColChanges;
};

// The listing of WriteTree as one text per line.
std::vector<String> Listing(TPivotAxisGroupingTreeVx& Tree, bool AggrBefore) {
  TStringList L;
  Tree.WriteTree(&L, AggrBefore);
  std::vector<String> R;
  for (Integer I = 0; I < L.Count(); ++I) R.push_back(L.Strings(I));
  return R;
}

std::vector<String> FlatTexts(TPivotAxisGroupingTreeVx& Tree) {
  std::vector<String> R;
  for (Integer I = 0; I < Tree.FlatListCount(); ++I) R.push_back(Tree.FlatList(I)->Text());
  return R;
}

// Rows (A,1), (A,2), subtotal A, (B,1), subtotal B, grand total.
class AxisTreeAB : public ::testing::Test {
 protected:
  void SetUp() override {
    G.Rec({"A", 1}, 0);
    G.Rec({"A", 2}, 0);
    G.Rec({"A", E()}, 1);
    G.Rec({"B", 1}, 0);
    G.Rec({"B", E()}, 1);
    G.Rec({E(), E()}, 2);
    G.Open();
    Tree.BuildTree();
  }
  TPivotAxisTreeNodeVx* A() const { return Tree.Root()->Items(0); }
  TPivotAxisTreeNodeVx* B() const { return Tree.Root()->Items(1); }

  TFakeAxisGrid G{{"Country", "Year"}};
  TPivotAxisGroupingTreeVx Tree{&G, TPivotAxisTreeNodeVx::StaticClass(), padVerticalVx};
};

TEST_F(AxisTreeAB, SubtotalRecordsMakeNoNodes) {
  ASSERT_EQ(Tree.Root()->Count(), 2);
  EXPECT_EQ(A()->Text(), "A");
  EXPECT_EQ(B()->Text(), "B");
  ASSERT_EQ(A()->Count(), 2);
  ASSERT_EQ(B()->Count(), 1);
  EXPECT_EQ(A()->Items(0)->Text(), "1");
  EXPECT_EQ(A()->Items(1)->Text(), "2");
  EXPECT_EQ(B()->Items(0)->Text(), "1");
  EXPECT_EQ(B()->Items(0)->Count(), 0);
  EXPECT_EQ(A()->Level(), 1);
  EXPECT_EQ(A()->Items(1)->Level(), 2);
  EXPECT_EQ(A()->Items(1)->Owner(), &Tree);
  EXPECT_EQ(A()->Items(1)->Parent(), A());
}

TEST_F(AxisTreeAB, KeyValueHoldsThePrefixThenEmpties) {
  const std::vector<Variant>& KA = A()->KeyValue();
  ASSERT_EQ(KA.size(), 2u);
  EXPECT_EQ(KA[0].AsString(), "A");
  EXPECT_TRUE(VarIsEmpty(KA[1]));
  const std::vector<Variant>& KB1 = B()->Items(0)->KeyValue();
  ASSERT_EQ(KB1.size(), 2u);
  EXPECT_EQ(KB1[0].AsString(), "B");
  EXPECT_EQ(KB1[1].AsInteger(), 1);
}

TEST_F(AxisTreeAB, NewNodesAreExpanded) {
  EXPECT_TRUE(A()->Expanded());
  EXPECT_TRUE(B()->Items(0)->Expanded());
}

TEST_F(AxisTreeAB, RebuildReplacesTheNodes) {
  Tree.BuildTree();
  EXPECT_EQ(Tree.Root()->Count(), 2);
  EXPECT_EQ(A()->Count(), 2);
}

// Each node's line follows the key table: members, then their subtotal.
TEST_F(AxisTreeAB, RowNumbersFollowTheKeyTable) {
  Tree.SetGridArrayAxisNums();
  EXPECT_EQ(Listing(Tree, false), (std::vector<String>{"  1 : 0", "  2 : 1", " A : 2", "  1 : 3", " B : 4"}));
  // Line 0 is (A,1): its own column, and the parent's in the column before.
  EXPECT_EQ(G.Cell(1, 3).Node, A()->Items(0));
  EXPECT_EQ(G.Cell(0, 3).Node, A());
  // The subtotal line of A: both columns belong to A.
  EXPECT_EQ(G.Cell(0, 5).Node, A());
  EXPECT_EQ(G.Cell(1, 5).Node, A());
  EXPECT_EQ(G.Cell(0, 7).Node, B());
}

TEST_F(AxisTreeAB, SubtotalBeforeDataNumbersParentsFirst) {
  G.AggrBefore = true;
  Tree.SetGridArrayAxisNums();
  EXPECT_EQ(Listing(Tree, true), (std::vector<String>{" A : 0", "  1 : 1", "  2 : 2", " B : 3", "  1 : 4"}));
}

TEST_F(AxisTreeAB, CollapsingHidesDescendantsButKeepsTheirNumbers) {
  A()->SetExpanded(false);
  Tree.SetGridArrayAxisNums();
  Tree.BuildFlatList();
  EXPECT_EQ(FlatTexts(Tree), (std::vector<String>{"A", "1", "B"}));
  EXPECT_EQ(Tree.FlatList(0)->AxisPos(), 2);
  EXPECT_EQ(Tree.FlatList(1)->AxisPos(), 3);
  EXPECT_EQ(A()->Items(1)->AxisPos(), 1);
}

// A group's caption and sign show only on its first line.
TEST_F(AxisTreeAB, GroupCaptionsAndSignsOnTheFirstLineOfAGroup) {
  Tree.SetGridArrayAxisNums();
  Tree.BuildFlatList();
  Tree.SetVisArrayGridNums();
  struct TWant {
    Integer Col, Row, Pos;
    bool Sign, Show;
  };
  const TWant Wants[] = {
      {0, 3, 0, true, true},   {1, 3, 0, false, true},   // (A,1)
      {0, 4, 1, false, false}, {1, 4, 0, false, true},   // (A,2)
      {0, 5, 2, false, true},  {1, 5, 0, false, false},  // A's subtotal
      {0, 6, 0, true, true},   {1, 6, 0, false, true},   // (B,1)
      {0, 7, 1, false, true},  {1, 7, 0, false, false},  // B's subtotal
  };
  for (const TWant& W : Wants) {
    SCOPED_TRACE(testing::Message() << "cell " << W.Col << "," << W.Row);
    const TFakeAxisGrid::TCell& C = G.Cell(W.Col, W.Row);
    EXPECT_EQ(C.FlatPos, W.Pos);
    EXPECT_EQ(C.Sign, W.Sign);
    EXPECT_EQ(C.Show, W.Show);
  }
}

TEST_F(AxisTreeAB, SortsSiblingsByTheValuesOfAGridLine) {
  Tree.SetGridArrayAxisNums();
  // Column 4 of the array: A's lines hold 5, 9 and 14, B's 1 and 1.
  const Integer Values[] = {5, 9, 14, 1, 1};
  for (Integer Line = 0; Line < 5; ++Line) G.Cell(4, Line + G.FirstRow).Value = Values[Line];
  Tree.SortData(-1, 4, soDescVx);
  EXPECT_EQ(A()->Text(), "A");
  EXPECT_EQ(A()->Items(0)->Text(), "2");
  Tree.SortData(1, 4, soAscVx);
  EXPECT_EQ(Tree.Root()->Items(0)->Text(), "B");
  EXPECT_EQ(Tree.Root()->Items(0)->Index(), 0);
  EXPECT_EQ(Tree.Root()->Items(1)->Index(), 1);
  // Level 2 sorts only the children of level 1 nodes, the root's stay.
  Tree.SortData(2, 4, soAscVx);
  EXPECT_EQ(Tree.Root()->Items(0)->Text(), "B");
  EXPECT_EQ(Tree.Root()->Items(1)->Items(0)->Text(), "1");
}

TEST_F(AxisTreeAB, UnorderedValuesRaiseAndLeaveTheOrder) {
  Tree.SetGridArrayAxisNums();
  G.Cell(4, 0 + G.FirstRow).Value = 7;
  G.Cell(4, 1 + G.FirstRow).Value = VarArrayOf({1, 2});
  G.Cell(4, 2 + G.FirstRow).Value = 1;
  G.Cell(4, 4 + G.FirstRow).Value = 9;
  try {
    Tree.SortData(-1, 4, soAscVx);
    FAIL() << "no exception";
  } catch (const Exception& Ex) {
    EXPECT_EQ(Ex.Message(), "Error Message");
  }
  // The root's children could be ordered, yet nothing moved.
  EXPECT_EQ(Listing(Tree, false), (std::vector<String>{"  1 : 0", "  2 : 1", " A : 2", "  1 : 3", " B : 4"}));
}

TEST_F(AxisTreeAB, ExpansionNotifiesTheGridUnlessUpdating) {
  A()->SetExpanded(false);
  ASSERT_EQ(G.RowChanges.size(), 1u);
  EXPECT_EQ(G.RowChanges[0], A());
  Tree.BeginUpdate();
  A()->SetExpanded(true);
  Tree.EndUpdate();
  EXPECT_EQ(G.RowChanges.size(), 1u);
  EXPECT_TRUE(G.ColChanges.empty());
}

TEST_F(AxisTreeAB, LevelExpansionChangesEveryNodeOfTheLevelOnce) {
  A()->Items(0)->SetExpanded(false);
  G.RowChanges.clear();
  Tree.SetLevelExpanded(1, false);
  EXPECT_FALSE(A()->Expanded());
  EXPECT_FALSE(B()->Expanded());
  EXPECT_TRUE(A()->Items(1)->Expanded());
  EXPECT_EQ(Tree.GetExpandedCounts(1), 0);
  EXPECT_EQ(Tree.GetExpandedCounts(2), 2);
  ASSERT_EQ(G.RowChanges.size(), 1u);
  EXPECT_EQ(G.RowChanges[0], nullptr);
  Tree.SetLevelExpanded(2, true);
  EXPECT_EQ(Tree.GetExpandedCounts(2), 3);
}

// Expanded flags belong to key values: a level's change reaches the bound
// states, and the nodes take the states' flags back.
TEST_F(AxisTreeAB, BoundKeyValueStatesCarryTheExpandedFlag) {
  TPivotKeyValueStateVx StateA(Variant("A"));
  TPivotKeyValueStateVx StateOne(Variant(1));
  A()->SetPivotKeyValueState(&StateA);
  A()->Items(0)->SetPivotKeyValueState(&StateOne);
  B()->Items(0)->SetPivotKeyValueState(&StateOne);
  Tree.SetLevelExpanded(1, false);
  EXPECT_FALSE(StateA.Expanded());
  // B has no state: its own flag changes.
  EXPECT_FALSE(B()->Expanded());

  StateA.SetExpanded(true);
  StateOne.SetExpanded(false);
  G.RowChanges.clear();
  Tree.UpdateExpandedState();
  EXPECT_TRUE(A()->Expanded());
  EXPECT_FALSE(A()->Items(0)->Expanded());
  EXPECT_FALSE(B()->Items(0)->Expanded());
  // Unbound nodes keep theirs.
  EXPECT_FALSE(B()->Expanded());
  EXPECT_TRUE(A()->Items(1)->Expanded());
  EXPECT_TRUE(G.RowChanges.empty());
}

// A key table in the form the data source writes: the data keys in order,
// each group's subtotals after its last member, the grand total last.
void FillKeyTable(TFakeAxisGrid& G, const std::vector<std::vector<Variant>>& Keys) {
  const Integer L = G.Flds.Count();
  auto Same = [](const Variant& A, const Variant& B) { return VarSameValue(A, B); };
  for (std::size_t I = 0; I < Keys.size(); ++I) {
    G.Rec(Keys[I], 0);
    Integer Equal = 0;
    if (I + 1 < Keys.size())
      while (Equal < L && Same(Keys[I][static_cast<std::size_t>(Equal)], Keys[I + 1][static_cast<std::size_t>(Equal)]))
        ++Equal;
    for (Integer M = L - 2; M >= Equal; --M) {
      std::vector<Variant> Sub(Keys[I].begin(), Keys[I].begin() + M + 1);
      Sub.resize(static_cast<std::size_t>(L));
      G.Rec(Sub, L - 1 - M);
    }
  }
  G.Rec(std::vector<Variant>(static_cast<std::size_t>(L)), L);
}

struct TTreeCase {
  const char* Name;
  std::vector<String> Fields;
  std::vector<std::vector<Variant>> Keys;
  std::vector<String> Listing;  // with numbers, subtotals after members
};

void PrintTo(const TTreeCase& Case, std::ostream* Os) { *Os << Case.Name; }

class AxisTreeShapes : public ::testing::TestWithParam<TTreeCase> {};

TEST_P(AxisTreeShapes, OneNodePerDistinctPrefix) {
  const TTreeCase& C = GetParam();
  TFakeAxisGrid G(C.Fields);
  FillKeyTable(G, C.Keys);
  G.Open();
  TPivotAxisGroupingTreeVx Tree(&G, TPivotAxisTreeNodeVx::StaticClass(), padVerticalVx);
  Tree.BuildTree();
  Tree.SetGridArrayAxisNums();
  EXPECT_EQ(Listing(Tree, false), C.Listing);
  // Every line of the key table but the grand total is one node.
  EXPECT_EQ(static_cast<Integer>(C.Listing.size()) + 1, G.Table.RecordCount());
}

const TTreeCase TreeCases[] = {
    {"OneField", {"F"}, {{"x"}, {"y"}}, {" x : 0", " y : 1"}},
    {"NullKeyShowsAsNull",
     {"F", "G"},
     {{N(), 1}, {N(), 2}, {"B", N()}},
     {"  1 : 0", "  2 : 1", " <Null> : 2", "  <Null> : 3", " B : 4"}},
    // The same inner key under different parents makes separate nodes, and
    // a difference at the top closes every level.
    {"ThreeLevels",
     {"Y", "Q", "M"},
     {{2020, 1, 1}, {2020, 1, 2}, {2020, 2, 1}, {2021, 2, 1}},
     {"   1 : 0", "   2 : 1", "  1 : 2", "   1 : 3", "  2 : 4", " 2020 : 5", "   1 : 6", "  2 : 7", " 2021 : 8"}},
    {"SingleKey", {"A", "B"}, {{"a", "b"}}, {"  b : 0", " a : 1"}},
    // A repeated data key still takes a line of its own.
    {"RepeatedKey", {"A", "B"}, {{"a", 1}, {"a", 1}}, {"  1 : 0", "  1 : 1", " a : 2"}},
};

INSTANTIATE_TEST_SUITE_P(Keys, AxisTreeShapes, ::testing::ValuesIn(TreeCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(AxisTree, EmptyOrClosedTableBuildsNothing) {
  TFakeAxisGrid G({"F"});
  TPivotAxisGroupingTreeVx Tree(&G, TPivotAxisTreeNodeVx::StaticClass(), padVerticalVx);
  Tree.BuildTree();
  EXPECT_EQ(Tree.Root()->Count(), 0);
  G.Open();
  Tree.BuildTree();
  EXPECT_EQ(Tree.Root()->Count(), 0);
  Tree.BuildFlatList();
  EXPECT_EQ(Tree.FlatListCount(), 0);
}

TEST_F(AxisTreeAB, AKeyTableWithoutTheAxisFieldRaisesAndKeepsTheTree) {
  G.Flds.Add("Region");
  EXPECT_THROW(Tree.BuildTree(), Exception);
  EXPECT_EQ(Tree.Root()->Count(), 2);
  EXPECT_EQ(A()->Count(), 2);
}

TEST(AxisTree, RejectsANodeClassOfAnotherKind) {
  TFakeAxisGrid G({"F"});
  EXPECT_THROW(TPivotAxisGroupingTreeVx(&G, TBaseTreeNodeVx::StaticClass(), padVerticalVx), Exception);
}

// Column axis with two value definitions: a key spans two data columns.
TEST(AxisTree, ColumnAxisNumbersByValueColumns) {
  TFakeAxisGrid G({"Year", "Quarter"});
  G.ValueCount = 2;
  FillKeyTable(G, {{2020, 1}, {2020, 2}, {2021, 1}});
  G.Open();
  TPivotAxisGroupingTreeVx Tree(&G, TPivotAxisTreeNodeVx::StaticClass(), padHorizontalVx);
  EXPECT_FALSE(Tree.AxisAggrBeforeData());
  Tree.BuildTree();
  Tree.SetGridArrayAxisNums();
  EXPECT_EQ(Listing(Tree, false),
            (std::vector<String>{"  1 : 0", "  2 : 2", " 2020 : 4", "  1 : 6", " 2021 : 8"}));
  TPivotAxisTreeNodeVx* Y2020 = Tree.Root()->Items(0);
  TPivotAxisTreeNodeVx* Q2 = Y2020->Items(1);
  // Column of (2020,2): key rows 1 and 2, and the value caption row 3 over
  // both of its value columns.
  EXPECT_EQ(G.Cell(G.FirstCol + 2, 2).Node, Q2);
  EXPECT_EQ(G.Cell(G.FirstCol + 2, 1).Node, Y2020);
  EXPECT_EQ(G.Cell(G.FirstCol + 2, 3).Node, Q2);
  EXPECT_EQ(G.Cell(G.FirstCol + 3, 3).Node, Q2);
  // The subtotal column of 2020 belongs to 2020 on both key rows.
  EXPECT_EQ(G.Cell(G.FirstCol + 4, 2).Node, Y2020);
  // The year's caption and sign on its first column only, in key row 1.
  Tree.BuildFlatList();
  Tree.SetVisArrayGridNums();
  EXPECT_TRUE(G.Cell(G.FirstCol + 0, 1).Sign);
  EXPECT_FALSE(G.Cell(G.FirstCol + 2, 1).Show);
  EXPECT_EQ(G.Cell(G.FirstCol + 2, 1).FlatPos, 1);
  EXPECT_TRUE(G.Cell(G.FirstCol + 2, 2).Show);
  // Sorting reads a row of the array at each node's first column.
  G.Cell(G.FirstCol + 0, 5).Value = 1;
  G.Cell(G.FirstCol + 2, 5).Value = 3;
  Tree.SortData(2, 5, soDescVx);
  EXPECT_EQ(Y2020->Items(0), Q2);
  Q2->SetExpanded(false);
  ASSERT_EQ(G.ColChanges.size(), 1u);
  EXPECT_TRUE(G.RowChanges.empty());
}

// The trees over the key tables of a real build.
class AxisTreeOfDataSource : public pivottest::TPivotFixture {};

TEST_F(AxisTreeOfDataSource, RowAndColumnTreesFollowTheKeyTables) {
  Load({{"A", 2020, 1, 10}, {"A", 2020, 2, 20}, {"B", 2021, 1, 30}, {nullptr, 2021, 1, 5}});
  Choose({"Country", "Quarter"}, {"Year"}, {{"Amount", svtSumVx}});
  DS->BuildPivotData();
  TFakeAxisGrid G(DS.get());
  TPivotAxisGroupingTreeVx Rows(&G, TPivotAxisTreeNodeVx::StaticClass(), padVerticalVx);
  Rows.BuildTree();
  Rows.SetGridArrayAxisNums();
  // Null orders first; every subtotal line keeps its place.
  EXPECT_EQ(Listing(Rows, false), (std::vector<String>{"  1 : 0", " <Null> : 1", "  1 : 2", "  2 : 3", " A : 4",
                                                        "  1 : 5", " B : 6"}));
  TPivotAxisGroupingTreeVx Cols(&G, TPivotAxisTreeNodeVx::StaticClass(), padHorizontalVx);
  Cols.BuildTree();
  Cols.SetGridArrayAxisNums();
  EXPECT_EQ(Listing(Cols, false), (std::vector<String>{" 2020 : 0", " 2021 : 1"}));
}

}  // namespace
}  // namespace vx
