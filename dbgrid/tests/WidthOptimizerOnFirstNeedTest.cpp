// The grid's width optimiser is made when widths are first fitted: a grid
// worked without fitting (keys, clicks, a column resized, painting) makes
// none; fitting the grid's columns, the selected ones or one column makes
// it once.

#include <gtest/gtest.h>

#include <functional>

#include "dbgrid/DBGridWidthOptimizerVx.h"
#include "dbgrid/tests/DBGridTestSupport.h"

namespace vx::test {
namespace {

class WidthOptimizerOnFirstNeedTest : public DBGridFixture {};

TEST_F(WidthOptimizerOnFirstNeedTest, AGridWorkedWithoutFittingWidthsMakesNone) {
  Grid->SetFocus();
  Pump();
  for (const Word K : {VK_DOWN, VK_NEXT, VK_RIGHT}) {
    Headless->KeyPress(K, {});
    Pump();
  }
  const TRect Cell = Grid->CellRect(1, Grid->TopDataOffset() + 1);
  Click(bmbLeft, Grid->ClientToScreen(TPoint{(Cell.Left + Cell.Right) / 2, (Cell.Top + Cell.Bottom) / 2}));
  TColumnVx* Name = Grid->Columns()->Columns(1);
  Name->SetWidth(Name->Width() + 30);
  Grid->Repaint();
  Pump();
  EXPECT_EQ(Grid->WidthOptimizer(), nullptr);
}

struct TFitCase {
  const char* Name;
  std::function<void(TCustomDBGridVx* G)> Fit;
};

class WidthOptimizerMadeBy : public WidthOptimizerOnFirstNeedTest, public ::testing::WithParamInterface<TFitCase> {};

TEST_P(WidthOptimizerMadeBy, EachWayOfFittingMakesItOnce) {
  TColumnVx* Name = Grid->Columns()->Columns(1);
  Name->SetWidth(300);
  ASSERT_EQ(Grid->WidthOptimizer(), nullptr);
  GetParam().Fit(Grid);
  TDBGridWidthOptimizerVx* Made = Grid->WidthOptimizer();
  ASSERT_NE(Made, nullptr);
  // Fitted: "Name 100" needs far less than the width it had.
  EXPECT_LT(Name->Width(), 300);
  Grid->OptimizeAllColsWidth(-1, 0);
  EXPECT_EQ(Grid->WidthOptimizer(), Made);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, WidthOptimizerMadeBy,
    ::testing::Values(TFitCase{"AllColumns", [](TCustomDBGridVx* G) { G->OptimizeAllColsWidth(-1, 0); }},
                      TFitCase{"SelectedColumns",
                               [](TCustomDBGridVx* G) { G->OptimizeSelectedColsWidth(G->Columns()->Columns(1), 0); }},
                      TFitCase{"OneColumn", [](TCustomDBGridVx* G) { G->Columns()->Columns(1)->OptimizeWidth(); }}),
    [](const ::testing::TestParamInfo<TFitCase>& Info) { return std::string(Info.param.Name); });

}  // namespace
}  // namespace vx::test
