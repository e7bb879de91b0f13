// The spread grid: the cell array against SetGridSize, merging, range
// errors, the colours, and the paint that draws each merged block once.

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "grids/SpreadGridsVx.h"
#include "grids/tests/GridTestErrors.h"
#include "grids/tests/GridTestSupport.h"
#include "platform/vcl/Themes.h"

namespace vx::test {
namespace {

// Counts what a paint draws: the content per cell and the borders per cell.
class TRecordingSpreadGrid : public TCustomSpreadGridVx {
 public:
  using TCustomSpreadGridVx::TCustomSpreadGridVx;
  using TCustomSpreadGridVx::SetCellCanvasParams;
  // Keys are column, then row. Reading with [] adds a zero entry for a missing cell, so a check
  // that a cell was never drawn uses count() instead.
  std::map<std::pair<Integer, Integer>, Integer> Contents, Borders;
  std::map<std::pair<Integer, Integer>, TRect> ContentRects;
  void DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) override {
    ++Contents[{ACol, ARow}];
    // Only the rectangle of the latest draw is kept for each cell.
    ContentRects[{ACol, ARow}] = ARect;
    TCustomSpreadGridVx::DrawCell(ACol, ARow, ARect, AState);
  }
  void DrawBordersForCellArea(Integer ACol, Integer ARow, TRect& ARect, TGridDrawState AState,
                              TGridCellBorderTypesVx B) override {
    ++Borders[{ACol, ARow}];
    // ARect is handed on by reference, so any change the inherited method makes to it still
    // reaches the caller.
    TCustomSpreadGridVx::DrawBordersForCellArea(ACol, ARow, ARect, AState, B);
  }
};

class SpreadGridTest : public GridWindowTest {
 protected:
  // Builds a grid with known pixel sizes: six columns of 40 fit into the width of 300, while
  // thirty rows of 20 need 600 and have to scroll in a height of 120.
  TRecordingSpreadGrid* Make() {
    TRecordingSpreadGrid* G = MakeGrid<TRecordingSpreadGrid>(300, 120);
    // The size comes first, since the loops below address rows and columns that must already
    // exist.
    G->SetGridSize(6, 30);
    for (Integer I = 0; I < 30; ++I) G->SetRowHeights(I, 20);
    for (Integer I = 0; I < 6; ++I) G->SetColWidths(I, 40);
    Drain();
    return G;
  }
};

TEST_F(SpreadGridTest, CellsFollowSetGridSizeAndKeepTheirValues) {
  TRecordingSpreadGrid* G = Make();
  EXPECT_EQ(G->ArrayColCount(), 6);
  EXPECT_EQ(G->ArrayRowCount(), 30);
  G->GetCell(2, 3)->SetValue(Variant(42));
  G->GetCell(5, 29)->SetValue(Variant("far"));
  EXPECT_EQ(G->GetCellDisplayText(2, 3), "42");
  EXPECT_EQ(G->GetCellDisplayText(0, 0), "");
  // Growing keeps the stored values in their places and gives the new cells empty text.
  G->SetGridSize(8, 40);
  EXPECT_EQ(G->GetCellDisplayText(2, 3), "42");
  EXPECT_EQ(G->GetCellDisplayText(5, 29), "far");
  EXPECT_EQ(G->GetCellDisplayText(7, 39), "");
  // Cell (2, 3) is the last one that still fits into 3 columns and 4 rows, so it tests the edge of
  // what shrinking must keep.
  G->SetGridSize(3, 4);
  EXPECT_EQ(G->ArrayColCount(), 3);
  EXPECT_EQ(G->ArrayRowCount(), 4);
  EXPECT_EQ(G->GetCellDisplayText(2, 3), "42");
  // Setting the counts directly leaves the array alone.
  G->SetColCount(10);
  EXPECT_EQ(G->ArrayColCount(), 3);
}

TEST_F(SpreadGridTest, MergeMarksTheBlock) {
  TRecordingSpreadGrid* G = Make();
  // The last two arguments count the extra columns and rows, not the whole block: this one covers
  // columns 1 to 2 and rows 1 to 3.
  G->MergeCells(1, 1, 1, 2);
  EXPECT_EQ(G->GetCell(1, 1)->MergeColCount(), 1);
  EXPECT_EQ(G->GetCell(1, 1)->MergeRowCount(), 2);
  struct TCase {
    Integer Col, Row, ColOfs, RowOfs;
  };
  // The offsets tell how far a covered cell lies from its master at the top left: (2, 3) is 1
  // column and 2 rows away from (1, 1). The master itself and the neighbours outside the block
  // have zeros.
  const TCase Cases[] = {{1, 2, 0, 1}, {1, 3, 0, 2}, {2, 1, 1, 0}, {2, 2, 1, 1}, {2, 3, 1, 2}, {1, 1, 0, 0},
                         {3, 1, 0, 0}, {1, 4, 0, 0}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(testing::Message() << C.Col << "," << C.Row);
    EXPECT_EQ(G->GetCell(C.Col, C.Row)->MasterMergeColOffset(), C.ColOfs);
    EXPECT_EQ(G->GetCell(C.Col, C.Row)->MasterMergeRowOffset(), C.RowOfs);
  }
  // Clearing a covered cell also drops its link to the master.
  G->GetCell(1, 2)->Clear();
  EXPECT_EQ(G->GetCell(1, 2)->MasterMergeRowOffset(), 0);
}

TEST_F(SpreadGridTest, OutsideTheArrayIsAnErrorAndChangesNothing) {
  TRecordingSpreadGrid* G = Make();
  // A valid merge is made first, so that the checks at the end can show it outlives the failing
  // calls.
  G->MergeCells(0, 0, 1, 1);
  const char* Out = "Grid index out of range";
  EXPECT_EQ(ErrorOf([&] { G->GetCell(6, 0); }), Out);
  EXPECT_EQ(ErrorOf([&] { G->GetCell(0, -1); }), Out);
  // The far corner counts too: 4 + 2 = 6 is past the last column, 5. In the next call 28 + 2 = 30
  // is past the last row, 29.
  EXPECT_EQ(ErrorOf([&] { G->MergeCells(4, 0, 2, 0); }), Out);
  EXPECT_EQ(ErrorOf([&] { G->MergeCells(0, 28, 0, 2); }), Out);
  EXPECT_EQ(ErrorOf([&] { G->MergeCells(-1, 0, 1, 1); }), Out);
  // A negative count is refused even though column 1 - 1 = 0 would be in the array.
  EXPECT_EQ(ErrorOf([&] { G->MergeCells(1, 1, -1, 1); }), Out);
  // A refused merge must leave no partial marks, neither on its would-be master nor on cells such
  // as (5, 0) that are in range.
  EXPECT_EQ(G->GetCell(4, 0)->MergeColCount(), 0);
  EXPECT_EQ(G->GetCell(5, 0)->MasterMergeColOffset(), 0);
  EXPECT_EQ(G->GetCell(0, 0)->MergeColCount(), 1);
  EXPECT_EQ(G->GetCell(0, 29)->MasterMergeRowOffset(), 0);
}

TEST_F(SpreadGridTest, BlockWithItsMasterScrolledOutPaintsWholeOnce) {
  TRecordingSpreadGrid* G = Make();
  G->SetFixedRowCount(1);
  G->SetOptions(G->Options() + TGridOptionsVx{goVertLineVx, goHorzLineVx});
  G->GetCell(1, 3)->SetValue(Variant("block"));
  // The block covers columns 1 to 2 and rows 3 to 6, so a top row of 5 hides its upper half.
  G->MergeCells(1, 3, 1, 3);
  G->SetTopRow(5);
  Drain();
  // The counters are emptied after the pending paints have run, so they hold only what the next
  // Invalidate causes.
  G->Contents.clear();
  G->Borders.clear();
  G->Invalidate();
  Drain();
  // The master (row 3) is above the first shown scrolling row (5).
  EXPECT_EQ(G->Contents[std::make_pair(1, 3)], 1);
  // Borders are still drawn cell by cell, once each, including rows 3 and 4 that are scrolled out.
  // The content is drawn for the master alone.
  for (Integer C = 1; C <= 2; ++C)
    for (Integer R = 3; R <= 6; ++R) {
      EXPECT_EQ(G->Borders[std::make_pair(C, R)], 1) << C << "," << R;
      if (!(C == 1 && R == 3)) {
        EXPECT_EQ(G->Contents.count(std::make_pair(C, R)), 0u) << C << "," << R;
      }
    }
  // Two columns of 40 and four rows of 20, less the lines on the right and bottom.
  const TRect B = G->ContentRects[std::make_pair(1, 3)];
  // 2 * 40 - 1 = 79 across and 4 * 20 - 1 = 79 down. The height includes the hidden rows, so the
  // content is laid out for the whole block and not just its visible part.
  EXPECT_EQ(B.Width(), 79);
  EXPECT_EQ(B.Height(), 79);
  // A cell outside the block draws itself.
  EXPECT_EQ(G->Contents[std::make_pair(3, 5)], 1);
}

TEST_F(SpreadGridTest, EmptyMergeChangesNothingVisible) {
  TRecordingSpreadGrid* G = Make();
  // With no extra columns or rows the block is the single cell, which must be drawn once and at
  // its normal size.
  G->MergeCells(2, 2, 0, 0);
  G->Contents.clear();
  G->Invalidate();
  Drain();
  EXPECT_EQ(G->Contents[std::make_pair(2, 2)], 1);
  // The neighbour is an unmerged cell with the same column width and row height, so it serves as
  // the measure.
  const TRect R = G->ContentRects[std::make_pair(2, 2)], Next = G->ContentRects[std::make_pair(3, 2)];
  EXPECT_EQ(R.Width(), Next.Width());
  EXPECT_EQ(R.Height(), Next.Height());
}

TEST_F(SpreadGridTest, CellColours) {
  TRecordingSpreadGrid* G = Make();
  // This makes column 0 a fixed one, while column 2 stays an ordinary data column.
  G->SetFixedColCount(1);
  struct TCase {
    Integer Col;
    TGridDrawState State;
    TColor Brush, Font;
  };
  // A fixed cell and a plain cell differ only in the brush. The current cell gets the highlight
  // brush while focused and the button shadow without the focus, with highlight text in both
  // cases.
  const TCase Cases[] = {
      {0, {}, clMoneyGreen, clWindowText},
      {2, {}, clWindow, clWindowText},
      {2, {gdCurrent, gdFocused}, clHighlight, clHighlightText},
      {2, {gdCurrent}, clBtnShadow, clHighlightText},
  };
  for (const TCase& C : Cases) {
    G->SetCellCanvasParams(C.Col, 3, TRect(0, 0, 10, 10), C.State);
    // The expected colours go through the active style as well, so the test does not depend on the
    // system colours being unchanged by it.
    EXPECT_EQ(G->Canvas()->Brush()->Color(), StyleServices()->GetSystemColor(C.Brush)) << C.Col;
    EXPECT_EQ(G->Canvas()->Font()->Color(), StyleServices()->GetSystemColor(C.Font)) << C.Col;
  }
}

}  // namespace
}  // namespace vx::test
