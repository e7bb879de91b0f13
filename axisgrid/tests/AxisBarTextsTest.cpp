// The texts and values of a bar's cells: bar types, display and edit
// texts, display formats, key lists, writing values back.

#include "axisgrid/tests/AxisBarCellsTestSupport.h"

namespace vx::test {
VX_IMPLEMENT_CLASS(TCellsTestGrid)

namespace {

using AxisBarValues = AxisBarCellsFixture;

TEST_F(AxisBarValues, BoundBarShowsItsField) {
  TAxisBarVx* B = Bar("NAME");
  ASSERT_EQ(B->Field(), DS->FieldByName("NAME"));
  EXPECT_EQ(B->DisplayText(), "Ann");
  EXPECT_EQ(B->EditText(), "Ann");
  EXPECT_EQ(B->GetBarType(), ctCommon);
}

}  // namespace
}  // namespace vx::test
