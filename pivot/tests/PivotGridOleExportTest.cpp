// The export through the spreadsheet application against the recording
// stand-in of the application: the block of values, borders, colours, texts
// that would be formulas, and the failure without a server.

#include <gtest/gtest.h>

#include <memory>

#include "impexp/tests/OleXlsTestSupport.h"
#include "pivot/tests/PivotGridInteractionTestSupport.h"
#include "platform/vcl/Graphics.h"

namespace vx::pivottest {
namespace {

using test::TFakeExcel;

class PivotGridOleExportTest : public TPivotGridUiFixture {
 protected:
  void SetUp() override {
    TPivotGridUiFixture::SetUp();
    Registration = std::make_unique<TOleServerRegistration>("Excel.Application", Excel.Factory());
  }
  void TearDown() override {
    Registration.reset();
    TPivotGridUiFixture::TearDown();
  }
  // The block put into the sheet.
  Variant Block() const {
    // Other puts to Value may be single values; the first one carrying an array is the block.
    for (const test::TOleCall* C : Excel.Puts("Value"))
      if (VarIsArray(C->PutValue())) return C->PutValue();
    return Unassigned();
  }
  // Joins one block row with bars. Null shows as <null> and Unassigned as ~, so neither can pass
  // for an empty text, which leaves nothing between the bars.
  static String Row(const Variant& B, Integer R) {
    String S;
    for (Integer C = VarArrayLowBound(B, 2); C <= VarArrayHighBound(B, 2); ++C) {
      const Variant V = B.GetElement({R, C});
      S += (C ? "|" : "") + (VarIsNull(V) ? String("<null>") : VarIsEmpty(V) ? String("~") : VarToStr(V));
    }
    return S;
  }
  // The logged form of a range from A1, given as counts: 5 rows and 4 columns end at
  // Cells.Item(5,4).
  String Range(Integer Rows, Integer Cols) const {
    return "Sheet.Range(A1,Sheet.Cells.Item(" + IntToStr(Rows) + "," + IntToStr(Cols) + "))";
  }

  TFakeExcel Excel;
  // Held by pointer so that a test can drop the registration early; declared after Excel, it is
  // also destroyed before it.
  std::unique_ptr<TOleServerRegistration> Registration;
};

// Rows Country, columns Year; one country key: 3 columns (caption, 2020,
// 2021... ) as the grid lays them out.
TEST_F(PivotGridOleExportTest, TheGridFillsTheRangeWithCaptionsTextsAndNumbersAsNumbers) {
  // Two countries over two years give 5 rows (the Year caption, the captions with the years, A, B,
  // Grand Total) and 4 columns (Country, 2020, 2021, Grand Total).
  Load({{"A", 2020, 1, 10}, {"A", 2021, 1, 20.5}, {"B", 2021, 1, 5}});
  Build({"Country"}, {"Year"}, {{"Amount", svtSumVx}});
  const Integer Rows = Grid->FullRowCount(), Cols = Grid->FullColCount();
  ASSERT_EQ(Rows, 5);
  ASSERT_EQ(Cols, 4);
  const Variant App = ExportPivotGridVxToOleExcel(Grid, {});
  EXPECT_TRUE(VarIsDispatch(App));
  const std::vector<String> L = Excel.Lines();
  const std::vector<String> Start = {"App.Application", "App.Application.EnableEvents = False",
                                     "App.Visible = True", "App.WorkBooks", "App.WorkBooks.Add",
                                     "App.WorkBooks.Add.ActiveSheet"};
  ASSERT_GE(L.size(), Start.size());
  EXPECT_EQ(std::vector<String>(L.begin(), L.begin() + 6), Start);
  EXPECT_GE(Excel.Find(Range(Rows, Cols) + ".Value = <array>"), 0);
  const Variant B = Block();
  ASSERT_EQ(VarArrayHighBound(B, 1), Rows - 1);
  ASSERT_EQ(VarArrayHighBound(B, 2), Cols - 1);
  EXPECT_EQ(Row(B, 0), "|Year|~|~");
  EXPECT_EQ(Row(B, 1), "Country|2020|2021|Grand Total");
  EXPECT_EQ(Row(B, 2), "A|10|20.5|30.5");
  // B has no record in 2020: the cell stays Null instead of becoming 0.
  EXPECT_EQ(Row(B, 3), "B|<null>|5|5");
  EXPECT_EQ(Row(B, 4), "Grand Total|10|25.5|35.5");
  // Row turns everything into text, so the number's type needs its own check.
  EXPECT_EQ(VarType(B.GetElement({2, 1})), varDouble);
  for (Integer Edge : {1, 2, 3, 4, 9, 10})
    EXPECT_GE(Excel.Find(Range(Rows, Cols) + ".Borders(" + IntToStr(Edge) + ").LineStyle = 1"), 0) << Edge;
  const String Axis = IntToStr(Integer(ColorToRGB(Grid->GridCellParams()->ActualAxisColor())));
  // The axis colour covers the fixed rows over the full width and the fixed columns over the full
  // height.
  EXPECT_GE(Excel.Find(Range(Grid->FixedRowCount(), Cols) + ".Interior.Color = " + Axis), 0);
  EXPECT_GE(Excel.Find(Range(Rows, Grid->FixedColCount()) + ".Interior.Color = " + Axis), 0);
}

TEST_F(PivotGridOleExportTest, AnEmptyGridFillsA1ToC4) {
  // Without a data source the grid still has 3 columns and 4 rows, and the export covers them all.
  Grid->SetPivotDataSource(nullptr);
  Pump();
  ASSERT_EQ(Grid->FullColCount(), 3);
  ASSERT_EQ(Grid->FullRowCount(), 4);
  ExportPivotGridVxToOleExcel(Grid, {});
  EXPECT_GE(Excel.Find(Range(4, 3) + ".Value = <array>"), 0);
  EXPECT_GE(Excel.Find(Range(Grid->FixedRowCount(), 3) + ".Interior.Color = " +
                       IntToStr(Integer(ColorToRGB(Grid->GridCellParams()->ActualAxisColor())))),
            0);
}

// Keys and captions went in as they are, so that "=1+2" became a formula.
TEST_F(PivotGridOleExportTest, TextsThatWouldBeFormulasArriveWithAnApostrophe) {
  // One key for each leading character that gets an apostrophe, and -5, which also starts with a
  // minus but reads as a number and stays unchanged.
  Load({{"=1+2", 2020, 1, 1}, {"-x", 2020, 1, 2}, {"'q", 2020, 1, 3}, {"@w", 2020, 1, 4}, {"-5", 2020, 1, 5}});
  Build({"Country"}, {"Year"}, {{"Amount", svtSumVx}});
  ExportPivotGridVxToOleExcel(Grid, {});
  const Variant B = Block();
  std::vector<String> Keys;
  // The last visible row is the grand total, not a key.
  for (Integer R = Grid->StartDataRow(); R < Grid->VisPivotRowCount() - 1; ++R) Keys.push_back(VarToStr(B.GetElement({R, 0})));
  // Sorting makes the comparison independent of the order in which the grid lists the keys.
  std::sort(Keys.begin(), Keys.end());
  EXPECT_EQ(Keys, (std::vector<String>{"''q", "'-x", "'=1+2", "'@w", "-5"}));
}

TEST_F(PivotGridOleExportTest, TheOptionsColourAggregatesAndWriteDataAsDisplayTexts) {
  Build({"Country"}, {"Year"}, {{"Amount", svtSumVx}});
  ExportPivotGridVxToOleExcel(Grid, TPivotGridExportAsOLEXLSOptionsVx{pgxlsColoredVx, pgxlsDataAsEditText});
  const Variant B = Block();
  // A, 2020: 10 + 20 as the grid shows it.
  EXPECT_EQ(VarToStr(B.GetElement({2, 1})), "30.00");
  EXPECT_TRUE(VarIsStr(B.GetElement({2, 1})));
  const String Aggr = IntToStr(Integer(ColorToRGB(Grid->GridCellParams()->ActualDataAggregateColor())));
  // The count of visible rows is also the one-based sheet number of the last one, the grand total;
  // sheet column 2 is the first data column.
  const Integer LastRow = Grid->VisPivotRowCount();
  EXPECT_GE(Excel.Find("Sheet.Range(Sheet.Cells.Item(" + IntToStr(LastRow) + ",2),Sheet.Cells.Item(" +
                       IntToStr(LastRow) + ",2)).Interior.Color = " + Aggr),
            0);
}

TEST_F(PivotGridOleExportTest, WithoutAServerItRaisesInvalidClassString) {
  Registration.reset();
  RegisterOleServer("Excel.Application", nullptr);
  Build({"Country"}, {"Year"}, {{"Amount", svtSumVx}});
  const Integer Rows = Grid->VisPivotRowCount();
  try {
    ExportPivotGridVxToOleExcel(Grid, {});
    ADD_FAILURE() << "no error";
  } catch (const EOleSysError& E) {
    EXPECT_EQ(E.Message(), "Invalid class string");
  }
  EXPECT_EQ(Grid->VisPivotRowCount(), Rows);
  EXPECT_TRUE(Excel.Calls.empty());
}

}  // namespace
}  // namespace vx::pivottest
