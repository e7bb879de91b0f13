// The pivot grid array: layout of captions, axis cells and value cells,
// grand totals, subtotals, merged groups, expansion and the placeholder.

#include "pivot/tests/PivotGridFixture.h"

namespace vx::pivotgridtest {
namespace {

using Lines = std::vector<String>;

class PivotGridArrayTest : public PivotGridFixture {};

TEST_F(PivotGridArrayTest, OneRowAndOneColumnFieldShowTotalsOnBothAxes) {
  Build({"Country"}, {"Year"}, {{"Amount", svtSumVx}});
  EXPECT_EQ(ShownRows(), (Lines{"|Year||", "Country|2020|2021|Grand Total", "A|30.00|30.00|60.00",
                                "B|40.00|50.00|90.00", "Grand Total|70.00|80.00|150.00"}));
}

}  // namespace
}  // namespace vx::pivotgridtest
