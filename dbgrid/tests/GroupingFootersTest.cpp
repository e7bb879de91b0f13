// Group footers: the values counted over the tree, their texts, the hooks
// through which the application takes a step over, the aggregate menu, the
// footer rows shown and the items following the grid's columns.

#include "dbgrid/tests/GroupingTreeSupport.h"
#include "platform/rtl/Filer.h"
#include "platform/vcl/Menus.h"

namespace vx::test {
namespace {

// Groups the records by Dept, sets the Amount item of one shared footer up in different ways, and
// checks the values and texts found at the tree's footer nodes. Group comes first in a test,
// because it makes the grid and sets the two pointers that Value and Text depend on. The tests
// then change Item or Footer in place and read again from the same tree. The streaming tests near
// the end write that grid out, read it into a second one over the same data source, and repeat the
// checks there.
class GroupingFootersTest : public GroupingTreeFixture {
 protected:
  // One level by Dept, a shared footer and its item for Amount.
  void Group(const std::vector<std::vector<Variant>>& Rows) {
    AddRecords(Rows);
    MakeGrid();
    AddLevel("Dept");
    Groups->SetActive(true);
    // The footer is added while grouping is already on, and the tests use its nodes straight after
    // Group, so adding a footer has to bring its nodes into the live tree.
    Footer = Groups->Footers()->Add();
    // A new footer already has items for the grid's columns, so the Amount item is looked up
    // rather than added.
    Item = Footer->ColumnItems()->Items(Footer->ColumnItems()->ItemIndexByColumn(Col("Amount")));
  }

  // The footer node of the Index-th group.
  TGroupDataTreeNodeVx* FooterNode(Integer Group) { return Tree()->Root()->DataItem(Group)->FooterItem(0); }
  // The root has a footer node of its own, counted over the records of all groups.
  TGroupDataTreeNodeVx* GrandTotal() { return Tree()->Root()->FooterItem(0); }
  // Asks Item, which belongs to the shared footer. The value of a level's own footer has to be
  // read through that footer's items or through the node.
  Variant Value(TGroupDataTreeNodeVx* FooterNode) { return Item->AggrValue(FooterNode); }
  // Counts and then formats, the two steps an application can take over separately, so a wrong
  // text can be traced by checking Value alone.
  String Text(TGroupDataTreeNodeVx* FooterNode) { return Item->ConvertToDisplayText(Value(FooterNode)); }

  // Null until Group runs, and set anew each time it is called.
  TGridDataGroupFooterVx* Footer = nullptr;
  TGridDataGroupFooterColumnItemVx* Item = nullptr;
};

// One value type with the texts expected at the three footer nodes of the same five records.
struct TAggregateCase {
  // Becomes the last part of the generated test's name, so it has to be unique in the list and
  // made of letters, digits or underscores.
  const char* Name;
  TGroupFooterValueTypeVx Type;
  const char* OverOneNullTwo;  // group A: 1, Null, 2
  const char* OverNulls;       // group B: Null, Null
  const char* GrandTotal;      // all five
};

// The base is already a test fixture, so only the parameter interface is added; deriving from
// TestWithParam as well would bring in the test base class twice.
class GroupingAggregateTest : public GroupingFootersTest, public ::testing::WithParamInterface<TAggregateCase> {};

TEST_P(GroupingAggregateTest, ValuesOfEveryGroupAndOfTheRoot) {
  const TAggregateCase& C = GetParam();
  // The records of A and B are interleaved, so the groups must be collected by key and not by runs
  // of neighbours: A gets records 1, 2 and 4, B gets 3 and 5.
  Group({{"A", 1, 1}, {"A", 1, Null()}, {"B", 1, Null()}, {"A", 1, 2}, {"B", 1, Null()}});
  // Set for every case, though just the static text may show it: the Sum case still expects 3.
  Item->SetText("total");
  Item->SetValueType(C.Type);
  EXPECT_EQ(Text(FooterNode(0)), C.OverOneNullTwo);
  EXPECT_EQ(Text(FooterNode(1)), C.OverNulls);
  // Nulls count neither in the sum nor in the divisor: over all five records the average is (1 +
  // 2) / 2 = 1.5, not 3 / 5.
  EXPECT_EQ(Text(GrandTotal()), C.GrandTotal);
  ExpectNoInstantRead();
}

INSTANTIATE_TEST_SUITE_P(
    Types, GroupingAggregateTest,
    ::testing::Values(TAggregateCase{"Sum", gfvSumVx, "3", "", "3"}, TAggregateCase{"Avg", gfvAvgVx, "1.5", "", "1.5"},
                      TAggregateCase{"Count", gfvCountVx, "2", "0", "2"},
                      TAggregateCase{"Max", gfvMaxVx, "2", "", "2"}, TAggregateCase{"Min", gfvMinVx, "1", "", "1"},
                      TAggregateCase{"StaticText", gfvStaticTextVx, "total", "total", "total"},
                      TAggregateCase{"Custom", gfvCustomVx, "Custom", "Custom", "Custom"},
                      TAggregateCase{"None", gfvNonVx, "", "", ""}),
    [](const ::testing::TestParamInfo<TAggregateCase>& I) { return String(I.param.Name); });

// A text cannot tell a Null from a value that merely shows nothing, so the Variants themselves are
// checked here.
TEST_F(GroupingFootersTest, ExactValuesBehindTheTexts) {
  Group({{"A", 1, 1}, {"A", 1, Null()}, {"A", 1, 2}, {"B", 1, Null()}});
  Item->SetValueType(gfvSumVx);
  EXPECT_EQ(Value(FooterNode(0)), Variant(3));
  // With nothing but Nulls to add up the sum is Null and not 0, while the count of the same group,
  // further down, is a real 0.
  EXPECT_TRUE(VarIsNull(Value(FooterNode(1))));
  // Setting another type is enough; the next read gives the new aggregate without the test asking
  // for a recount.
  Item->SetValueType(gfvAvgVx);
  // 3 / 2 has an exact binary form, so the comparison needs no tolerance.
  EXPECT_EQ(Value(FooterNode(0)).AsDouble(), 1.5);
  EXPECT_TRUE(VarIsNull(Value(FooterNode(1))));
  Item->SetValueType(gfvCountVx);
  EXPECT_EQ(Value(FooterNode(0)), Variant(2));
  EXPECT_EQ(Value(FooterNode(1)), Variant(0));
}

TEST_F(GroupingFootersTest, AnAverageWithoutFormatShowsOnlyTheDecimalsItHas) {
  Group({{"A", 1, 1}, {"A", 1, 2}, {"B", 1, 1}, {"B", 1, 1}});
  Item->SetValueType(gfvAvgVx);
  EXPECT_EQ(Text(FooterNode(0)), "1.5");
  // (1 + 1) / 2 is whole and gets no decimals, although the other group in the same column shows
  // one.
  EXPECT_EQ(Text(FooterNode(1)), "1");
  // A format given explicitly wins over the shortening, so the whole average now shows both
  // decimals.
  Item->SetDisplayFormat("0.00");
  EXPECT_EQ(Text(FooterNode(1)), "1.00");
}

TEST_F(GroupingFootersTest, FunctionNamesGoBeforeAggregatesOnly) {
  Group({{"A", 1, 1}, {"A", 1, 2}});
  Item->SetValueType(gfvSumVx);
  Item->SetShowFunctionName(true);
  EXPECT_EQ(Text(FooterNode(0)), "Sum = 3");
  Item->SetValueType(gfvAvgVx);
  EXPECT_EQ(Text(FooterNode(0)), "Average = 1.5");
  // ShowFunctionName is still on here, but a static text has no function to name and stays as it
  // was typed.
  Item->SetText("note");
  Item->SetValueType(gfvStaticTextVx);
  EXPECT_EQ(Text(FooterNode(0)), "note");
  // Unstored, the item follows its footer, the footer the defaults.
  Item->SetValueType(gfvCountVx);
  Item->SetShowFunctionNameStored(false);
  EXPECT_EQ(Text(FooterNode(0)), "2");
  // Neither the item nor its footer stores a value now, so the default is looked up when the text
  // is made, and changing it turns 2 into Count = 2.
  Groups->FootersDefValues()->SetShowFunctionName(true);
  EXPECT_EQ(Text(FooterNode(0)), "Count = 2");
}

TEST_F(GroupingFootersTest, TheApplicationTakesOverEachStepThroughColumnThenGrid) {
  Group({{"A", 1, 1}, {"A", 1, 2}});
  Item->SetValueType(gfvCustomVx);
  std::vector<String> Calls;
  Col("Amount")->SetOnDataGroupFooterAggregateValue(
      [&](TCustomDBGridVx*, TColumnVx*, TGridDataGroupFooterVx*, TGridDataGroupFooterColumnItemVx*, Variant& V,
          TGroupDataTreeNodeVx* Node, bool& Processed) {
        Calls.push_back("column");
        // The handler gets the record being counted, not the footer node. A failing ASSERT leaves
        // just this lambda, not the test.
        ASSERT_EQ(Node->NodeType(), dntDataSetRecordVx);
        // V carries the running value from record to record: it is empty at the first one, giving
        // 0 + 10, and 10 at the second, giving 20.
        V = Variant((VarIsEmpty(V) ? 0 : V.AsInteger()) + 10);
        // Ends the step here. Without it the grid's handler would be asked next and would show up
        // in Calls.
        Processed = true;
      });
  Grid->SetOnDataGroupFooterAggregateValue([&](TCustomDBGridVx*, TColumnVx*, TGridDataGroupFooterVx*,
                                               TGridDataGroupFooterColumnItemVx*, Variant&, TGroupDataTreeNodeVx*,
                                               bool&) { Calls.push_back("grid"); });
  // The column has no handler for the text, so this step reaches the grid's handler even though
  // the column took over the counting.
  Grid->SetOnDataGroupFooterToDisplayText([&](TCustomDBGridVx*, TColumnVx*, TGridDataGroupFooterVx* F,
                                              TGridDataGroupFooterColumnItemVx* I, Variant& V, String& Text,
                                              bool& Processed) {
    EXPECT_EQ(F, Footer);
    EXPECT_EQ(I, Item);
    Text = "<" + VarToStr(V) + ">";
    Processed = true;
  });
  // The counting is over when this returns, since Calls is checked before any value is read.
  Groups->FooterValuesChanged();
  // Two records, each counted in the group's footer and the root's.
  EXPECT_EQ(Calls, std::vector<String>(4, "column"));
  EXPECT_EQ(Text(FooterNode(0)), "<20>");
}

TEST_F(GroupingFootersTest, AggregateMenuOffersWhatTheColumnAllowsWithTheirTags) {
  Group({{"A", 1, 1}});
  // Starts as null so that the first call has to create the menu; the second call gets the same
  // menu and appends to it.
  TPopupMenu* Menu = nullptr;
  Grid->RecreateGroupFooterPopupMenu(Item, Menu);
  ASSERT_NE(Menu, nullptr);
  std::vector<std::pair<String, Integer>> Got;
  for (Integer I = 0; I < Menu->Items()->Count(); ++I)
    Got.emplace_back(Menu->Items()->Items(I)->Caption(), Menu->Items()->Items(I)->Tag());
  // The tags do not follow the order of the entries: Max stands second with tag 4, Average fifth
  // with tag 2.
  const std::vector<std::pair<String, Integer>> Numeric = {{"Sum", 1}, {"Max", 4}, {"Min", 5},
                                                           {"Count", 3}, {"Average", 2}, {"(Empty)", 0}};
  EXPECT_EQ(Got, Numeric);

  // A text column: no sum and no average; a second call adds a separator.
  TGridDataGroupFooterColumnItemVx* TextItem =
      Footer->ColumnItems()->Items(Footer->ColumnItems()->ItemIndexByColumn(Col("Dept")));
  Grid->RecreateGroupFooterPopupMenu(TextItem, Menu);
  Got.clear();
  // Skips the six entries of the first call, so that only what the second call appended is
  // compared.
  for (Integer I = Numeric.size(); I < Menu->Items()->Count(); ++I)
    Got.emplace_back(Menu->Items()->Items(I)->Caption(), Menu->Items()->Items(I)->Tag());
  const std::vector<std::pair<String, Integer>> Text = {{"-", 0}, {"Max", 4}, {"Min", 5}, {"Count", 3}, {"(Empty)", 0}};
  EXPECT_EQ(Got, Text);

  // Index 3 is the Count entry from the first call. It must still act on Item although the menu
  // was last extended for TextItem, so an entry keeps to the footer item it was made for.
  Menu->Items()->Items(3)->Click();
  EXPECT_EQ(Item->ValueType(), gfvCountVx);
  EXPECT_EQ(Value(FooterNode(0)), Variant(1));
}

TEST_F(GroupingFootersTest, AFooterHasANodeEverywhereButARowOnlyWhenVisible) {
  Group({{"A", 1, 1}, {"B", 1, 2}});
  Groups->GroupLevels()->Items(0)->ExpandNodes();
  ASSERT_EQ(Dump(), "A{#0 F} B{#1 F} F");
  // The two group rows and their two records; the three footer nodes in the dump take no row yet.
  EXPECT_EQ(Tree()->FlatVisibleCount(), 4);
  Footer->SetVisible(true);
  // A row under each group; the grand total stays with the grid's footer rows.
  EXPECT_EQ(Tree()->FlatVisibleCount(), 6);
  // The order is now A, its record, its footer, then B, so the footer row closes its group at
  // index 2.
  EXPECT_EQ(Tree()->FlatVisibleItem(2)->NodeType(), dntDataGroupFooterVx);
  // In the group row instead with FooterInGroupRow.
  Groups->GroupLevels()->Items(0)->SetFooterInGroupRow(true);
  EXPECT_EQ(Tree()->FlatVisibleCount(), 4);
}

TEST_F(GroupingFootersTest, ALevelsOwnFootersReplaceTheSharedOnes) {
  Group({{"A", 1, 1}});
  TGridDataGroupLevelVx* L = Groups->GroupLevels()->Items(0);
  TGridDataGroupFooterVx* Own = L->Footers()->Add();
  Own->ColumnItems()->Items(Own->ColumnItems()->ItemIndexByColumn(Col("Amount")))->SetValueType(gfvSumVx);
  // Having footers of its own does not switch the level over; while ParentFooters is on, the
  // shared ones stay in use.
  EXPECT_EQ(L->UsedFooters(), Groups->Footers());
  L->SetParentFooters(false);
  // The nodes made so far belong to the shared footer, so they are rebuilt before the node is
  // asked which footer it shows.
  Tree()->RebuildFooters();
  EXPECT_EQ(L->UsedFooters(), L->Footers());
  EXPECT_EQ(FooterNode(0)->DataGroupFooter(), Own);
  // Item is no use here as it belongs to the shared footer, so the value is read from the node by
  // the index of Own's item.
  EXPECT_EQ(FooterNode(0)->FooterValues(Own->ColumnItems()->ItemIndexByColumn(Col("Amount"))), Variant(1));
}

TEST_F(GroupingFootersTest, ItemsMirrorTheGridsColumnsInOrderOnceLoaded) {
  Group({{"A", 1, 1}});
  // As after streaming the grid in.
  Groups->ColumnsLoaded();
  auto Fields = [this] {
    String S;
    for (Integer I = 0; I < Footer->ColumnItems()->Count(); ++I)
      S += Footer->ColumnItems()->Items(I)->FieldName() + ";";
    return S;
  };
  EXPECT_EQ(Fields(), "Id;Dept;Sub;Amount;");
  Col("Amount")->SetIndex(0);
  EXPECT_EQ(Fields(), "Amount;Id;Dept;Sub;");
  // The very same item object has moved along with its column, so the settings made on it stay
  // with Amount.
  EXPECT_EQ(Footer->ColumnItems()->Items(0), Item);
}

// A level's own footer, and any footer of a grouping that is not active,
// must let go of a column that is freed.
TEST_F(GroupingFootersTest, DeletingAColumnLeavesNoItemBoundToIt) {
  // The inactive pass matters because the items must be dropped even when no grouping is at work.
  for (const bool Active : {true, false}) {
    SCOPED_TRACE(Active);
    // Gives each pass a fresh fixture: the first pass discards the one the framework set up, and
    // the framework tears down the one from the last pass.
    TearDown();
    SetUp();
    Group({{"A", 1, 1}});
    TGridDataGroupLevelVx* L = Groups->GroupLevels()->Items(0);
    L->SetParentFooters(false);
    TGridDataGroupFooterVx* Own = L->Footers()->Add();
    Own->ColumnItems()->Items(Own->ColumnItems()->ItemIndexByColumn(Col("Amount")))->SetValueType(gfvSumVx);
    Groups->SetActive(Active);
    TColumnVx* Amount = Col("Amount");
    delete Amount;
    for (TGridDataGroupFootersVx* F : {Groups->Footers(), L->Footers()})
      for (Integer I = 0; I < F->Count(); ++I) {
        EXPECT_EQ(F->Footer(I)->ColumnItems()->ItemIndexByColumn(Amount), -1);
        // Four columns less the deleted one; the items of the others stay.
        EXPECT_EQ(F->Footer(I)->ColumnItems()->Count(), 3);
      }
    // Counts again over what is left, which would reach the freed column if an item still held it.
    Groups->SetActive(true);
    Groups->FooterValuesChanged();
  }
}

TEST_F(GroupingFootersTest, DisplayNamesNameTheGridTheFooterAndTheField) {
  Group({{"A", 1, 1}});
  Grid->SetName("Orders");
  EXPECT_EQ(Footer->DisplayName(), "Orders.DataGrouping.Footers[0]");
  EXPECT_EQ(Item->DisplayName(), "Orders.DataGrouping.Footers[0][Amount]");
  TGridDataGroupFooterVx* Own = Groups->GroupLevels()->Items(0)->Footers()->Add();
  // A level's own footer is named by the grouping alone, without an index, so this name does not
  // tell such footers apart.
  EXPECT_EQ(Own->DisplayName(), "Orders.DataGrouping");
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

TEST_F(GroupingFootersTest, FootersStreamWithTheGridAndBindToItsColumnsWhenLoaded) {
  Group({{"A", 1, 1}, {"A", 1, 2}});
  Grid->SetName("Orders");
  Item->SetValueType(gfvSumVx);
  Item->SetDisplayFormat("0.0");
  Footer->SetVisible(true);
  Footer->SetShowFunctionName(true);
  TMemoryStream S;
  WriteComponent(S, Grid);
  // Writing leaves the position at the end, so reading has to start over from the beginning.
  S.SetPosition(0);
  // The stream carries the name Orders and both grids are owned by Form, where two components
  // cannot share a name.
  Grid->SetName("Written");

  auto* Loaded = new TDBGridVx(Form);
  Loaded->SetParent(Form);
  ReadComponent(S, Loaded);
  Loaded->SetDataSource(Source);
  TDBGridVxDataGroupsVx* G = Loaded->DataGrouping();
  ASSERT_EQ(G->Footers()->Count(), 1);
  TGridDataGroupFooterVx* F = G->Footers()->Footer(0);
  EXPECT_TRUE(F->Visible());
  EXPECT_TRUE(F->ShowFunctionNameStored());
  ASSERT_EQ(F->ColumnItems()->Count(), 4);
  // Items follow the columns Id, Dept, Sub, Amount, so index 3 is Amount.
  TGridDataGroupFooterColumnItemVx* I = F->ColumnItems()->Items(3);
  EXPECT_EQ(I->ValueType(), gfvSumVx);
  EXPECT_EQ(I->DisplayFormat(), "0.0");
  EXPECT_TRUE(G->ColumnsLoadedFlag());
  EXPECT_EQ(I->Column(), Loaded->Columns()->Columns(3));
  EXPECT_EQ(I->FieldName(), "Amount");
  ASSERT_TRUE(G->IsGroupingWorks());
  // Joins three streamed settings: the sum 1 + 2, the item's format, which makes it 3.0, and the
  // function name, which the item takes from its footer.
  EXPECT_EQ(I->ConvertToDisplayText(I->AggrValue(G->GroupDataTree()->Root()->DataItem(0)->FooterItem(0))),
            "Sum = 3.0");
}

}  // namespace
}  // namespace vx::test

#include "platform/rtl/FormText.h"
#include "platform/rtl/tests/FormTextTestSupport.h"

namespace vx::test {
namespace {

// Goes through the text form of the stream, so a test can also search what was written.
class GroupingLevelFootersStreamTest : public GroupingFootersTest {
 protected:
  // A new grid over the same data, read from the text of a grid's stream.
  TCustomDBGridVx* ReadBack(const String& Text) {
    Grid->SetName("Written");
    auto* Loaded = new TDBGridVx(Form);
    Loaded->SetParent(Form);
    ReadFormText(Loaded, Text);
    Loaded->SetDataSource(Source);
    return Loaded;
  }
  static TGridDataGroupFooterColumnItemVx* ItemOf(TGridDataGroupFooterVx* F, TColumnVx* Column) {
    const Integer I = F->ColumnItems()->ItemIndexByColumn(Column);
    // Returns null for a column without an item instead of passing -1 on as an index.
    return I >= 0 ? F->ColumnItems()->Items(I) : nullptr;
  }
  static TColumnVx* ColumnOf(TCustomDBGridVx* G, const char* FieldName) {
    for (Integer I = 0; I < G->Columns()->Count(); ++I)
      if (G->Columns()->Columns(I)->FieldName() == FieldName) return G->Columns()->Columns(I);
    return nullptr;
  }
};

TEST_F(GroupingLevelFootersStreamTest, ALevelsOwnFootersAreWrittenAndReadWithTheLevel) {
  Group({{"A", 1, 1}, {"A", 1, 2}, {"B", 1, 4}});
  Grid->SetName("Orders");
  // The shared footer counts while the level's own one sums, so footers mixed up in the stream
  // would show as a wrong value type.
  Item->SetValueType(gfvCountVx);
  TGridDataGroupLevelVx* L = Groups->GroupLevels()->Items(0);
  L->SetParentFooters(false);
  TGridDataGroupFooterVx* Own = L->Footers()->Add();
  TGridDataGroupFooterColumnItemVx* OwnSum = ItemOf(Own, Col("Amount"));
  OwnSum->SetValueType(gfvSumVx);
  OwnSum->SetDisplayFormat("0.0");
  OwnSum->SetColor(clAqua);
  ItemOf(Own, Col("Id"))->SetValueType(gfvStaticTextVx);
  ItemOf(Own, Col("Id"))->SetText("subtotal");
  const String Text = FormTextOf(Grid);
  EXPECT_NE(Text.find("ParentFooters = False"), String::npos) << Text;

  TCustomDBGridVx* Loaded = ReadBack(Text);
  TDBGridVxDataGroupsVx* G = Loaded->DataGrouping();
  ASSERT_EQ(G->GroupLevels()->Count(), 1);
  TGridDataGroupLevelVx* LL = G->GroupLevels()->Items(0);
  EXPECT_FALSE(LL->ParentFooters());
  ASSERT_EQ(LL->Footers()->Count(), 1);
  ASSERT_EQ(G->Footers()->Count(), 1);
  EXPECT_EQ(ItemOf(G->Footers()->Footer(0), ColumnOf(Loaded, "Amount"))->ValueType(), gfvCountVx);
  TGridDataGroupFooterVx* F = LL->Footers()->Footer(0);
  TGridDataGroupFooterColumnItemVx* Sum = ItemOf(F, ColumnOf(Loaded, "Amount"));
  ASSERT_NE(Sum, nullptr);
  EXPECT_EQ(Sum->ValueType(), gfvSumVx);
  EXPECT_EQ(Sum->DisplayFormat(), "0.0");
  EXPECT_EQ(Sum->Color(), clAqua);
  EXPECT_EQ(Sum->FieldName(), "Amount");
  EXPECT_EQ(ItemOf(F, ColumnOf(Loaded, "Id"))->Text(), "subtotal");
  // The groups show the level's own footer, not the shared one.
  ASSERT_TRUE(G->IsGroupingWorks());
  TGroupDataTreeNodeVx* First = G->GroupDataTree()->Root()->DataItem(0)->FooterItem(0);
  EXPECT_EQ(First->DataGroupFooter(), F);
  // Group A gives 1 + 2 = 3.0 from the level's footer; the shared one would have counted 2.
  EXPECT_EQ(Sum->ConvertToDisplayText(Sum->AggrValue(First)), "3.0");
  // A column added later gets an item in the level's footer too.
  TColumnVx* Added = Loaded->Columns()->Add();
  Added->SetFieldName("Sub");
  EXPECT_NE(ItemOf(F, Added), nullptr);
  EXPECT_NE(ItemOf(G->Footers()->Footer(0), Added), nullptr);
}

// A level using the shared footers writes neither property, so the streams
// stay as they were before, and such a stream reads as it did.
TEST_F(GroupingLevelFootersStreamTest, ALevelWithoutOwnFootersWritesAndReadsAsBefore) {
  Group({{"A", 1, 1}, {"A", 1, 2}});
  Item->SetValueType(gfvSumVx);
  const String Text = FormTextOf(Grid);
  const std::size_t Levels = Text.find("GroupLevels = <");
  ASSERT_NE(Levels, String::npos) << Text;
  // Cuts out just the levels' collection, up to its first closing bracket, because the grouping's
  // shared footers are written elsewhere in the text. One search then covers both Footers and
  // ParentFooters.
  const String LevelText = Text.substr(Levels, Text.find('>', Levels) - Levels);
  EXPECT_EQ(LevelText.find("Footers"), String::npos) << LevelText;

  TCustomDBGridVx* Loaded = ReadBack(Text);
  TDBGridVxDataGroupsVx* G = Loaded->DataGrouping();
  ASSERT_EQ(G->GroupLevels()->Count(), 1);
  TGridDataGroupLevelVx* LL = G->GroupLevels()->Items(0);
  EXPECT_TRUE(LL->ParentFooters());
  EXPECT_EQ(LL->Footers()->Count(), 0);
  EXPECT_EQ(LL->UsedFooters(), G->Footers());
  ASSERT_TRUE(G->IsGroupingWorks());
  TGridDataGroupFooterColumnItemVx* Sum = ItemOf(G->Footers()->Footer(0), ColumnOf(Loaded, "Amount"));
  EXPECT_EQ(Sum->ConvertToDisplayText(Sum->AggrValue(G->GroupDataTree()->Root()->DataItem(0)->FooterItem(0))), "3");
}

}  // namespace
}  // namespace vx::test
