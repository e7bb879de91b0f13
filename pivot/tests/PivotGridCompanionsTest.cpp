// Companions of the pivot grid: the selection summary, the cell colours and
// fonts with their parent flags, and the draw parameters' font.

#include "pivot/tests/PivotGridFixture.h"
#include "platform/vcl/Graphics.h"

namespace vx::pivotgridtest {
namespace {

class PivotGridCompanionsTest : public PivotGridFixture {
 protected:
  // Country x Year: the 2020 column holds 1 (A), 2 (B) and nothing (C).
  void BuildOneTwoEmpty() {
    // The 5 of C falls in 2021, so C has a row but no value under 2020. The asserts pin column 1,
    // rows 2 to 4, which the callers select. A failed ASSERT leaves just this helper; the calling
    // test still goes on.
    Load({{"A", 2020, 1, 1}, {"B", 2020, 1, 2}, {"C", 2021, 1, 5}});
    Build({"Country"}, {"Year"}, {{"Amount", svtSumVx}});
    ASSERT_EQ(Shown(1, 2), "1.00");
    ASSERT_EQ(Shown(1, 3), "2.00");
    ASSERT_EQ(Shown(1, 4), "");
  }
};

TEST_F(PivotGridCompanionsTest, SelectionSummaryOfNumbersAndAnEmptyCell) {
  BuildOneTwoEmpty();
  // The rectangle is left, top, right, bottom with both ends included: column 1, rows 2 to 4. The
  // empty cell adds to the cell count of 3 but not to the count of 2, so the average is 3 / 2 =
  // 1.5 and the minimum is 1, not 0.
  EXPECT_EQ(PivotGridSelectionSummaryTextVx(Grid, TGridRect{1, 2, 1, 4}),
            "Sum: 3    Count: 2    Min: 1    Max: 2    Average: 1.5    Cell Count: 3");
}

struct TSummaryCase {
  const char* Label;
  std::vector<TSaleRow> Sales;
  TGridRect Selection;
  const char* Expected;
};

TEST_F(PivotGridCompanionsTest, SelectionSummaryParts) {
  // The selection {0, 0, 1, 1} covers 2 x 2 = 4 caption cells. They hold no numbers, so the text
  // shrinks to the cell count.
  const std::vector<TSummaryCase> Cases = {
      // A zero sum still has an average (it used to be left out).
      {"minus one and one", {{"A", 2020, 1, -1}, {"B", 2020, 1, 1}}, {1, 2, 1, 3},
       "Sum: 0    Count: 2    Min: -1    Max: 1    Average: 0    Cell Count: 2"},
      // Fractions show in the minimum, maximum and average too.
      {"fractions", {{"A", 2020, 1, 0.25}, {"B", 2020, 1, 1.5}}, {1, 2, 1, 3},
       "Sum: 1.75    Count: 2    Min: 0.25    Max: 1.5    Average: 0.875    Cell Count: 2"},
      {"captions only", {{"A", 2020, 1, 1}, {"B", 2021, 1, 2}}, {0, 0, 1, 1}, "Cell Count: 4"},
      {"thousands", {{"A", 2020, 1, 1000}, {"B", 2020, 1, 2500}}, {1, 2, 1, 3},
       "Sum: 3,500    Count: 2    Min: 1,000    Max: 2,500    Average: 1,750    Cell Count: 2"},
  };
  for (const TSummaryCase& Case : Cases) {
    Load(Case.Sales);
    Build({"Country"}, {"Year"}, {{"Amount", svtSumVx}});
    EXPECT_EQ(PivotGridSelectionSummaryTextVx(Grid, Case.Selection), Case.Expected) << Case.Label;
  }
}

TEST_F(PivotGridCompanionsTest, TheScrollBarPanelShowsTheSummaryOfAMultiCellSelection) {
  BuildOneTwoEmpty();
  auto* Panel = dynamic_cast<TPivotGridScrollBarPanelControl*>(Grid->HorzScrollBarPanelControl());
  ASSERT_NE(Panel, nullptr);
  // Focusing row 2 and then moving the anchor to row 4 selects the same three cells as the summary
  // test above, so the panel must show the same text.
  Grid->FocusCell(1, 2, true);
  Grid->MoveAnchorCell(1, 4, true);
  Pump();
  EXPECT_EQ(Panel->SelInfoPanel()->AggrText(),
            "Sum: 3    Count: 2    Min: 1    Max: 2    Average: 1.5    Cell Count: 3");
  EXPECT_TRUE(Panel->SelInfoPanel()->HaveData());
  EXPECT_TRUE(Grid->HorzScrollBar()->CheckScrollBarMustBeShown());
  // The summary stands at the start of the bar area, the bar after it.
  ASSERT_TRUE(Panel->HandleAllocated());
  {
    // The width is taken from the panel and not written as a number. What is checked is how the
    // parts join: the summary covers 0 to W and the scroll bar starts at W.
    const Integer W = Panel->SelInfoPanel()->InfoWidth();
    EXPECT_GT(W, 6);
    EXPECT_TRUE(Panel->SelInfoPanel()->Visible());
    EXPECT_EQ(Panel->SelInfoPanel()->Left(), 0);
    EXPECT_EQ(Panel->SelInfoPanel()->Width(), W);
    EXPECT_EQ(Panel->ScrollBar()->Left(), W);
  }
  // Focusing one cell ends the multi-cell selection, and the panel then has no data to show.
  Grid->FocusCell(2, 2, true);
  Pump();
  EXPECT_FALSE(Panel->SelInfoPanel()->HaveData());
}

TEST_F(PivotGridCompanionsTest, TheSubtotalColourOfAWhiteGridIsCream) {
  TPivotGridCellParamsVx* P = Grid->GridCellParams();
  // Cream stands in for white alone: yellow comes through unchanged, and a subtotal colour set
  // explicitly wins over both. TColor keeps blue in the high byte, so 0xF0FBFF is red FF, green
  // FB, blue F0.
  P->SetDataColor(clWhite);
  EXPECT_EQ(P->ActualDataAggregateColor(), static_cast<TColor>(0xF0FBFF));
  P->SetDataColor(clYellow);
  EXPECT_EQ(P->ActualDataAggregateColor(), clYellow);
  P->SetDataAggregateColor(clRed);
  EXPECT_EQ(P->ActualDataAggregateColor(), clRed);
  P->SetAxisColor(clDefault);
  EXPECT_EQ(P->ActualAxisColor(), Grid->FixedColor());
  Grid->SetColor(clWhite);
  // With clDefault the data colour is taken from the grid, white here, and so leads to cream
  // again. The subtotal colour has to go back to clDefault as well, or the red set above would
  // still win.
  P->SetDataColor(clDefault);
  P->SetDataAggregateColor(clDefault);
  EXPECT_EQ(P->ActualDataAggregateColor(), static_cast<TColor>(0xF0FBFF));
}

TEST_F(PivotGridCompanionsTest, ChangingAFontClearsItsParentFlagAndTheFlagRestoresIt) {
  TPivotGridCellParamsVx* P = Grid->GridCellParams();
  ASSERT_TRUE(P->ParentAxisFont());
  TFont Big;
  Big.Assign(Grid->Font());
  Big.SetSize(20);
  P->SetAxisFont(&Big);
  EXPECT_FALSE(P->ParentAxisFont());
  EXPECT_EQ(P->AxisFont()->Size(), 20);
  // A grid font change leaves the changed font alone.
  Grid->Font()->SetSize(11);
  EXPECT_EQ(P->AxisFont()->Size(), 20);
  EXPECT_EQ(P->DataFont()->Size(), 11);
  EXPECT_TRUE(P->ParentDataFont());
  // The subtotal captions follow in bold.
  EXPECT_EQ(P->AxisAggregateFont()->Size(), 11);
  EXPECT_TRUE(P->AxisAggregateFont()->Style().Contains(fsBold));
  // Setting the flag again takes the grid's present size, 11, not the size the axis font had
  // before it was changed.
  P->SetParentAxisFont(true);
  EXPECT_EQ(P->AxisFont()->Size(), 11);
  EXPECT_TRUE(P->ParentAxisFont());
}

TEST_F(PivotGridCompanionsTest, AssigningCellParamsCopiesThem) {
  TPivotGridVx Other(Form);
  Other.GridCellParams()->SetFieldNameColor(clLime);
  TFont F;
  F.SetSize(15);
  Other.GridCellParams()->SetDataFont(&F);
  Grid->SetGridCellParams(Other.GridCellParams());
  EXPECT_EQ(Grid->GridCellParams()->FieldNameColor(), clLime);
  EXPECT_EQ(Grid->GridCellParams()->DataFont()->Size(), 15);
  // The cleared flag has to come over with the font. Were it still set, the next change of the
  // grid's font would replace the 15.
  EXPECT_FALSE(Grid->GridCellParams()->ParentDataFont());
}

TEST_F(PivotGridCompanionsTest, AHandlerThatAssignsTheFontChangesTheFontDrawnWith) {
  TFont Drawn;
  TPivotCellDrawParamsVx Params;
  Params.InitFont(&Drawn);
  TFont Wanted;
  Wanted.SetSize(17);
  Params.SetFont(&Wanted);
  // SetFont writes into the font given to InitFont and keeps the pointer. The drawing code
  // therefore sees size 17 in its own Drawn, and Wanted need not outlive the call.
  EXPECT_EQ(Params.Font(), &Drawn);
  EXPECT_EQ(Drawn.Size(), 17);
}

}  // namespace
}  // namespace vx::pivotgridtest
