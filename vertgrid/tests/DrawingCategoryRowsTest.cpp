// Category rows of the vertical grid on the headless backend: the band's
// indentation boxes, its text rectangle and a themed selection inside it.

#include <gtest/gtest.h>

#include "vertgrid/tests/DrawingTestSupport.h"

namespace vx::test {
namespace {

TEST_F(CategoryDrawing, AThemedSelectionFillsTheBandsTextRectangleWithTheGridsThemedBackground) {
  VG->ThemedSelection = [](Integer, Integer ARow) { return ARow == 0; };
  VG->RowCategories()->Font()->SetColor(clBlue);
  auto B = Shot();
  const Integer D = VG->DefaultRowHeight();
  ASSERT_EQ(VG->FieldRowAtRow(0), nullptr) << "row 0 is a category row";
  std::vector<TDrawingGrid::TBackgroundCall> Band;
  for (const auto& C : VG->Backgrounds)
    if (C.Row == 0) Band.push_back(C);
  ASSERT_EQ(Band.size(), 1u) << "once for the band, not per column";
  const TRect Cell = VG->CellRect(0, 0);
  const TRect& R = Band[0].Rect;
  EXPECT_EQ(R.Left, Cell.Left + D) << "the text starts after the level's box";
  EXPECT_EQ(R.Top, Cell.Top);
  EXPECT_EQ(R.Bottom, Cell.Bottom - 1) << "above the band's bottom line";
  EXPECT_GE(R.Right, VG->CellRect(1, 0).Right) << "across the data column";
  EXPECT_GT(CountOf(B.get(), VG->CellRect(1, 0), ColorToRGB(clBlue)), 0) << "the text is still written";

  VG->ThemedSelection = [](Integer, Integer) { return false; };
  Shot();
  EXPECT_TRUE(VG->Backgrounds.empty()) << "no themed background without a themed selection";
}

}  // namespace
}  // namespace vx::test
