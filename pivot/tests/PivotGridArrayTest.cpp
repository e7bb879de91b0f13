// The pivot grid array: layout of captions, axis cells and value cells,
// grand totals, subtotals, merged groups, expansion and the placeholder.

#include "pivot/tests/PivotGridFixture.h"

namespace vx::pivotgridtest {
namespace {

using Lines = std::vector<String>;

// The derived class only gives these tests their own suite name; loading, building and reading
// cells come from the fixture.
class PivotGridArrayTest : public PivotGridFixture {};

TEST_F(PivotGridArrayTest, OneRowAndOneColumnFieldShowTotalsOnBothAxes) {
  // The arguments are the row fields, the column fields and the value fields. ShownRows gives one
  // string per visible row with the cells parted by bars, so each expected line can be read as a
  // row of the grid.
  Build({"Country"}, {"Year"}, {{"Amount", svtSumVx}});
  EXPECT_EQ(ShownRows(), (Lines{"|Year||", "Country|2020|2021|Grand Total", "A|30.00|30.00|60.00",
                                "B|40.00|50.00|90.00", "Grand Total|70.00|80.00|150.00"}));
  // Row 0 of the array holds the column captions, the row captions sit in
  // the last column axis row.
  EXPECT_EQ(Grid->StartDataCol(), 1);
  EXPECT_EQ(Grid->StartDataRow(), 2);
  EXPECT_EQ(Vis(1, 0)->CelType, sctFieldNameForColVx);
  EXPECT_EQ(Vis(0, 1)->CelType, sctFieldNameForRowVx);
  // Column 3 of row 2 is the grand total of A; the plain data cell checked last is A in 2020.
  EXPECT_EQ(Vis(3, 2)->CelType, sctHorzAggregateData);
  EXPECT_NE(Vis(1, 4)->CelType, sctDataVx);
  EXPECT_NE(Vis(1, 4)->CelType, sctEmptyVx);
  EXPECT_EQ(Vis(1, 2)->CelType, sctDataVx);
}

// A key table of one key and its grand total would only repeat the key.
struct TSingleKeyCase {
  const char* Label;
  std::vector<TSaleRow> Sales;
  // The expected visibility of each total. The grand total column adds up the column keys, so a
  // single year hides it, and a single country hides the grand total row.
  bool GrandColumn;
  bool GrandRow;
};

TEST_F(PivotGridArrayTest, ASingleKeyShowsNoGrandTotalOnItsAxis) {
  const std::vector<TSingleKeyCase> Cases = {
      {"one year", {{"A", 2020, 1, 1}, {"B", 2020, 1, 2}}, false, true},
      {"one country", {{"A", 2020, 1, 1}, {"A", 2021, 1, 2}}, true, false},
      {"two of each", {{"A", 2020, 1, 1}, {"B", 2021, 1, 2}}, true, true},
  };
  for (const TSingleKeyCase& Case : Cases) {
    Load(Case.Sales);
    Build({"Country"}, {"Year"}, {{"Amount", svtSumVx}});
    // The option is still switched on, so a missing total is due to the number of keys and not to
    // the setting.
    ASSERT_TRUE(Grid->Options().Contains(pgoGrandTotalColumnVx));
    EXPECT_EQ(Grid->GrandTotalColVisible(), Case.GrandColumn) << Case.Label;
    EXPECT_EQ(Grid->GrandTotalRowVisible(), Case.GrandRow) << Case.Label;
    const Lines Rows = ShownRows();
    // The shown text is searched as well, because the visibility flags and the layout have to
    // agree.
    const bool AnyGrand = std::any_of(Rows.begin(), Rows.end(), [](const String& L) {
      return L.find("Grand Total") != String::npos;
    });
    EXPECT_EQ(AnyGrand, Case.GrandColumn || Case.GrandRow) << Case.Label;
  }
}

TEST_F(PivotGridArrayTest, GrandTotalOptionsTakeEffectAtTheNextRebuild) {
  Build({"Country"}, {"Year"}, {{"Amount", svtSumVx}});
  TPivotGridOptionsVx O = Grid->Options();
  O.Exclude(pgoGrandTotalRowVx);
  O.Exclude(pgoGrandTotalColumnVx);
  // Setting the options leaves the present layout alone: the caption row, the axis row, A, B and
  // the grand total still make five rows until the rebuild.
  Grid->SetOptions(O);
  EXPECT_EQ(Grid->VisPivotRowCount(), 5);
  Grid->RebuildGrid();
  EXPECT_EQ(ShownRows(), (Lines{"|Year|", "Country|2020|2021", "A|30.00|30.00", "B|40.00|50.00"}));
}

TEST_F(PivotGridArrayTest, TwoValueFieldsAddACaptionRowAndSpanEachKeyOverTwoColumns) {
  Build({"Country"}, {"Year"}, {{"Amount", svtSumVx}});
  EXPECT_EQ(Grid->ValsCapDeltaRow(), 0);
  EXPECT_EQ(Grid->StartDataRow(), 2);
  Build({"Country"}, {"Year"}, {{"Amount", svtSumVx}, {"Amount", svtCountVx}});
  // The second value field needs a row of value captions below the years, which pushes the data
  // from row 2 to row 3. With two columns for each of 2020, 2021 and the grand total, plus the
  // country column, the grid is seven columns wide.
  EXPECT_EQ(Grid->ValsCapDeltaRow(), 1);
  EXPECT_EQ(Grid->StartDataRow(), 3);
  EXPECT_EQ(ShownRows(), (Lines{"|Year|||||", "|2020||2021||Grand Total|",
                                "Country|Amount|Amount|Amount|Amount|Amount|Amount", "A|30.00|2|30.00|1|60.00|3",
                                "B|40.00|1|50.00|1|90.00|2", "Grand Total|70.00|3|80.00|2|150.00|5"}));
  // The key's second column has no value of its own and no line between.
  EXPECT_FALSE(Vis(1, 1)->DrawRightLine);
  EXPECT_TRUE(Vis(2, 1)->DrawRightLine);
  EXPECT_EQ(Vis(2, 1)->CelType, sctEmptyVx);
  EXPECT_EQ(Vis(1, 2)->CelType, sctValuesColCaptionVx);
}

TEST_F(PivotGridArrayTest, SubtotalRowsLabelOnlyTheColumnOfTheirLevel) {
  Build({"Country", "Year"}, {"Quarter"}, {{"Amount", svtSumVx}});
  // The subtotal of A adds its years per quarter: 10 and 30 give 40, and 20 stands alone, which
  // makes 60. A combination without sales, such as A in quarter 2 of 2021, stays blank and does
  // not show a zero.
  EXPECT_EQ(ShownRows(), (Lines{"||Quarter||", "Country|Year|1|2|Grand Total", "A|2020|10.00|20.00|30.00",
                                "|2021|30.00||30.00", "A Total||40.00|20.00|60.00", "B|2020|40.00||40.00",
                                "|2021|50.00||50.00", "B Total||90.00||90.00",
                                "Grand Total||130.00|20.00|150.00"}));
  // "A Total" spreads over the year column: no line between the two.
  TPivotCellVx* Subtotal = Vis(0, 4);
  EXPECT_FALSE(Subtotal->DrawRightLine);
  EXPECT_TRUE(Vis(1, 4)->DrawRightLine);
  EXPECT_TRUE(VarIsEmpty(Vis(1, 4)->Value));
  // The merged country group hides the lines between its rows, down to
  // its subtotal.
  EXPECT_FALSE(Vis(0, 2)->DrawDownLine);
  EXPECT_FALSE(Vis(0, 3)->DrawDownLine);
  EXPECT_TRUE(Vis(0, 4)->DrawDownLine);
  EXPECT_TRUE(Vis(1, 2)->DrawDownLine);
  // The second row of the group points back to row 2, where the group starts, and suppresses its
  // own value, so the country appears once.
  EXPECT_EQ(Vis(0, 3)->MasterRow, 2);
  EXPECT_FALSE(Vis(0, 3)->ShowValue);
}

TEST_F(PivotGridArrayTest, SubtotalsBeforeDataStandAboveTheirGroupsAndTheGrandTotalStaysLast) {
  // Set before Build, so that the first layout already has the subtotals on top.
  Grid->SetRowAggrBeforeData(true);
  Build({"Country", "Year"}, {"Quarter"}, {{"Amount", svtSumVx}});
  const Lines Rows = ShownRows();
  ASSERT_EQ(Rows.size(), 9u);
  EXPECT_EQ(Rows[2], "A Total||40.00|20.00|60.00");
  // The subtotal row above labels the group; its first member row does not
  // repeat the label or the sign.
  EXPECT_EQ(Rows[3], "|2020|10.00|20.00|30.00");
  EXPECT_TRUE(Vis(0, 2)->ShowGroupingSign);
  EXPECT_FALSE(Vis(0, 3)->ShowGroupingSign);
  EXPECT_EQ(Rows[4], "|2021|30.00||30.00");
  // Collapsed and expanded again through the subtotal row's sign.
  Grid->SetAxisRowExpandedState(Vis(0, 2), false);
  // With A reduced to its subtotal in row 2, the subtotal of B moves up to row 3.
  EXPECT_EQ(ShownRows()[3], "B Total||90.00||90.00");
  Grid->SetAxisRowExpandedState(Vis(0, 2), true);
  EXPECT_EQ(ShownRows()[3], "|2020|10.00|20.00|30.00");
  // Rows was taken before the collapse, so these indexes still count the fully expanded grid: two
  // heading rows, two groups of three rows and the grand total.
  EXPECT_EQ(Rows[5], "B Total||90.00||90.00");
  EXPECT_EQ(Rows[8], "Grand Total||130.00|20.00|150.00");
}

TEST_F(PivotGridArrayTest, CollapsingAGroupShowsItsSubtotalInItsPlace) {
  Build({"Country", "Year"}, {"Quarter"}, {{"Amount", svtSumVx}});
  // The first row of an expanded group carries the sign, and that cell is the handle for
  // collapsing the group.
  TPivotCellVx* A = Vis(0, 2);
  ASSERT_TRUE(A->ShowGroupingSign);
  Grid->SetAxisRowExpandedState(A, false);
  EXPECT_EQ(ShownRows(), (Lines{"||Quarter||", "Country|Year|1|2|Grand Total", "A Total||40.00|20.00|60.00",
                                "B|2020|40.00||40.00", "|2021|50.00||50.00", "B Total||90.00||90.00",
                                "Grand Total||130.00|20.00|150.00"}));
  // The subtotal row now carries the sign, otherwise there would be no cell left from which to
  // expand the group.
  EXPECT_TRUE(Vis(0, 2)->ShowGroupingSign);
  // The flag lives with the key value, so it survives a rebuild.
  Grid->RebuildGrid();
  EXPECT_EQ(ShownRows()[2], "A Total||40.00|20.00|60.00");
  // The cell is looked up anew, because visible row 2 now shows the subtotal and no longer the
  // cell held in A.
  Grid->SetAxisRowExpandedState(Vis(0, 2), true);
  EXPECT_EQ(Grid->VisPivotRowCount(), 9);
}

TEST_F(PivotGridArrayTest, CollapsingALevelFromItsCaptionCollapsesEveryGroup) {
  Build({"Country", "Year"}, {"Quarter"}, {{"Amount", svtSumVx}});
  TPivotCellVx* Caption = Vis(0, 1);
  // The caption holds the number of the level it stands for, and that number is what
  // SetColLevelExpanded takes.
  ASSERT_EQ(Caption->VertAggrLevelRow, 1);
  ASSERT_TRUE(Caption->Expanded);
  Grid->SetColLevelExpanded(Caption->VertAggrLevelRow, false);
  EXPECT_EQ(ShownRows(), (Lines{"||Quarter||", "Country|Year|1|2|Grand Total", "A Total||40.00|20.00|60.00",
                                "B Total||90.00||90.00", "Grand Total||130.00|20.00|150.00"}));
  // The caption's own sign has to follow the level, or the next click would start from the wrong
  // state.
  EXPECT_FALSE(Vis(0, 1)->Expanded);
  Grid->SetColLevelExpanded(1, true);
  EXPECT_EQ(Grid->VisPivotRowCount(), 9);
  EXPECT_TRUE(Vis(0, 1)->Expanded);
}

TEST_F(PivotGridArrayTest, GroupsOfTheSameKeyUnderDifferentParentsShareOneFlag) {
  // Year under Country: 2020 occurs under A and under B.
  Build({"Year", "Country"}, {"Quarter"}, {{"Amount", svtSumVx}});
  Build({"Country", "Year", "Quarter"}, {}, {{"Amount", svtSumVx}});
  // Counted after the second Build, which replaces the layout of the first.
  const Integer Before = Grid->VisPivotRowCount();
  // The first 2020 row under A.
  TPivotCellVx* Year2020 = nullptr;
  // Finds the topmost row whose year cell has a sign and reads 2020; the loop stops at the first
  // hit, so the collapse is asked for under one country only.
  for (Integer Y = Grid->StartDataRow(); Y < Grid->VisPivotRowCount() && !Year2020; ++Y)
    if (Vis(1, Y)->ShowGroupingSign && VarToStr(Vis(1, Y)->Value) == "2020") Year2020 = Vis(1, Y);
  ASSERT_NE(Year2020, nullptr);
  Grid->SetAxisRowExpandedState(Year2020, false);
  // Both 2020 groups collapse: A 2020 (two quarters) and B 2020 (one).
  EXPECT_EQ(Grid->VisPivotRowCount(), Before - 3);
  Integer Collapsed = 0;
  for (Integer Y = Grid->StartDataRow(); Y < Grid->VisPivotRowCount(); ++Y)
    if (Shown(1, Y) == "2020 Total") ++Collapsed;
  EXPECT_EQ(Collapsed, 2);
}

TEST_F(PivotGridArrayTest, AnEmptyOrUnboundGridShowsThePlaceholder) {
  // The placeholder has a fixed size of three columns by four rows, in the visible counts and in
  // the array alike, with its cells typed like those of a real pivot but without values.
  auto Check = [this](const char* Label) {
    EXPECT_EQ(Grid->FullVisPivotColCount(), 3) << Label;
    EXPECT_EQ(Grid->VisPivotRowCount(), 4) << Label;
    EXPECT_EQ(Grid->PivotGridArray.ColCount(), 3) << Label;
    EXPECT_EQ(Grid->PivotGridArray.RowCount(), 4) << Label;
    EXPECT_EQ(Vis(1, 0)->CelType, sctFieldNameForColVx) << Label;
    EXPECT_EQ(Vis(0, 1)->CelType, sctFieldNameForRowVx) << Label;
    EXPECT_EQ(Vis(1, 1)->CelType, sctAxisValueVx) << Label;
    EXPECT_EQ(Vis(0, 2)->CelType, sctAxisValueVx) << Label;
    EXPECT_EQ(Vis(1, 2)->CelType, sctDataVx) << Label;
    EXPECT_FALSE(Vis(1, 2)->ShowValue) << Label;
    EXPECT_EQ(Vis(2, 3)->CelType, sctEmptyVx) << Label;
    EXPECT_EQ(Grid->FixedColCount(), 1) << Label;
  };
  Check("bound, not built");
  Build({"Country"}, {"Year"}, {{"Amount", svtSumVx}});
  // A full build comes first, so the check also shows that nothing of the old layout is left after
  // the source is taken away.
  Grid->SetPivotDataSource(nullptr);
  Grid->RebuildGrid();
  Check("unbound");
  // A position outside the placeholder is answered with an empty cell.
  EXPECT_EQ(Vis(7, 9)->CelType, sctEmptyVx);
}

TEST_F(PivotGridArrayTest, NoRecordsLeaveTheCaptionsAlone) {
  Load({});
  Build({"Country"}, {"Year"}, {{"Amount", svtSumVx}});
  // A built pivot without records is not the placeholder: it keeps only the rows that hold the
  // field captions, two here instead of four.
  EXPECT_EQ(ShownRows(), (Lines{"|Year", "Country|"}));
  EXPECT_FALSE(Grid->GrandTotalRowVisible());
}

TEST_F(PivotGridArrayTest, ChangedFieldsAndACancelledBuildEmptyTheGrid) {
  Build({"Country"}, {"Year"}, {{"Amount", svtSumVx}});
  Integer Definitions = 0;
  // The counter is read before the second Build, so only the call to PivotFieldsChanged can have
  // raised it.
  Grid->SetOnGridDefinitionChanged([&](TObject*) { ++Definitions; });
  Grid->PivotFieldsChanged(DS);
  EXPECT_EQ(Grid->VisPivotRowCount(), 4);
  EXPECT_EQ(Definitions, 1);
  Build({"Country"}, {"Year"}, {{"Amount", svtSumVx}});
  EXPECT_EQ(Grid->VisPivotRowCount(), 5);
  // A cancelled build falls back to the four rows of the placeholder and does not keep the five
  // rows of the earlier result.
  Grid->PivotDataChangingCanceled(DS);
  EXPECT_EQ(Grid->VisPivotRowCount(), 4);
}

TEST_F(PivotGridArrayTest, VisibleColumnsMapThroughTheColumnTree) {
  Build({"Country"}, {"Year", "Quarter"}, {{"Amount", svtSumVx}});
  // Columns: 2020/1, 2020/2, 2020 Total, 2021/1, 2021 Total, Grand Total.
  EXPECT_EQ(Grid->VisPivotColCount(), 7);
  Integer X, Y;
  // X and Y are filled in by the call. With everything expanded, the visible column and the array
  // column are the same.
  Grid->VisPivotPosToSrcArrayPos(6, 3, X, Y);
  EXPECT_EQ(X, 6);  // the grand total maps to the last data column
  TPivotCellVx* Year2020 = Vis(1, 1);
  ASSERT_TRUE(Year2020->ShowGroupingSign);
  Grid->SetAxisColExpandedState(Year2020, false);
  EXPECT_EQ(Grid->VisPivotColCount(), 5);
  EXPECT_EQ(Shown(1, 1), "2020 Total");
  EXPECT_EQ(Shown(1, 3), "30.00");
  // Collapsing hides the two quarters of 2020 without removing them from the array, so visible
  // column 4 now leads to array column 6, where the grand total still stands.
  Grid->VisPivotPosToSrcArrayPos(4, 3, X, Y);
  EXPECT_EQ(X, 6);
  EXPECT_EQ(Shown(4, 3), "60.00");
}

TEST_F(PivotGridArrayTest, CollapsingAColumnLevelFromItsCaptionCollapsesEveryColumnGroup) {
  Build({"Country"}, {"Year", "Quarter"}, {{"Amount", svtSumVx}});
  TPivotCellVx* Caption = Vis(1, 0);
  ASSERT_EQ(Caption->CelType, sctFieldNameForColVx);
  ASSERT_EQ(Caption->HorzAggrLevelCol, 1);
  ASSERT_TRUE(Caption->Expanded);
  Grid->SetRowLevelExpanded(Caption->HorzAggrLevelCol, false);
  // 2020 Total, 2021 Total, Grand Total.
  EXPECT_EQ(Grid->VisPivotColCount(), 4);
  EXPECT_EQ(Shown(1, 1), "2020 Total");
  EXPECT_EQ(Shown(2, 1), "2021 Total");
  EXPECT_EQ(Shown(3, 2), "Grand Total") << "in the last column axis row";
  EXPECT_EQ(Shown(1, 3), "30.00");
  EXPECT_FALSE(Vis(1, 0)->Expanded) << "the caption shows the level collapsed";
  EXPECT_EQ(Vis(2, 0)->CelType, sctFieldNameForColVx) << "the Quarter caption stays in its place";
  Grid->SetRowLevelExpanded(1, true);
  EXPECT_EQ(Grid->VisPivotColCount(), 7);
  EXPECT_TRUE(Vis(1, 0)->Expanded);
}

TEST_F(PivotGridArrayTest, ASubtotalPassOutOfLevelOrderRaisesTheAlgorithmicError) {
  Build({"Country"}, {"Year"}, {{"Amount", svtSumVx}});
  TMemTableVx* Trans = DS->TransResultAggrTable();
  Trans->First();
  Trans->Edit();
  // Gives the first result record a level that does not fit the pass reading it. Edit and Post are
  // needed to change the record, and RebuildGrid then lays out the table as it stands, without
  // computing it anew.
  Trans->FieldByName("ForGridAggrLevel")->SetAsInteger(3);
  Trans->Post();
  try {
    Grid->RebuildGrid();
    FAIL() << "no error";
  } catch (const EPivotGridVx& E) {
    // The message names the level found, 3, and the pass that met it, 1.
    EXPECT_EQ(E.Message(), "Algorithmic error: ForGridAggrLevel=3: i=1");
  }
}

// A pivot of many row and column keys holds objects only for the cells
// that were written or read: the axes and what was painted.
TEST_F(PivotGridArrayTest, CellsAreMadeOnFirstAccessOnly) {
  std::vector<String> Names;
  for (Integer I = 0; I < 300; ++I) Names.push_back("C" + IntToStr(1000 + I));
  std::vector<TSaleRow> Sales;
  // The c_str() pointers are taken only after Names is complete, since growing the vector could
  // invalidate them.
  for (Integer I = 0; I < 300; ++I)
    for (Integer Y = 0; Y < 100; ++Y) Sales.push_back({Names[static_cast<std::size_t>(I)].c_str(), 1900 + Y, 1, 1.0 * I});
  Load(Sales);
  Build({"Country"}, {"Year"}, {{"Amount", svtSumVx}});
  // Painting reads the cells in view, so these are part of the count below.
  Grid->Repaint();
  const Integer Dense = Grid->PivotGridArray.ColCount() * Grid->PivotGridArray.RowCount();
  EXPECT_EQ(Dense, (1 + 101 + 1) * (1 + 1 + 301));
  // The array spans 103 by 303 cells, 31,209 in all, so fewer than 3,120 may exist as objects.
  EXPECT_LT(Grid->AllocatedCellCount(), Dense / 10);
  // A cell read late reads as it would have been built.
  EXPECT_EQ(Shown(100, 301), "299.00");
  EXPECT_EQ(Shown(101, 2), "0.00") << "the grand-total column of C1000";
  // The amounts 0 to 299 add up to 44,850 per year, times 100 years.
  EXPECT_EQ(Shown(101, 302), "4,485,000.00");
  // Sorting by a data column reads its values without making its cells.
  const Integer Before = Grid->AllocatedCellCount();
  // Row 200 belongs to the country with amount 198. The value has to come from the data behind the
  // cell, so the count of cells may not grow.
  EXPECT_EQ(Grid->AxisCellValue(50, 200).AsInteger(), 198);
  EXPECT_EQ(Grid->AllocatedCellCount(), Before);
}

}  // namespace
}  // namespace vx::pivotgridtest
