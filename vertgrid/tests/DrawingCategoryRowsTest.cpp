// Category rows of the vertical grid on the headless backend: the band's
// indentation boxes, its text rectangle and a themed selection inside it.

#include <gtest/gtest.h>

#include <vector>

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

// Rows: 0 category, 1 ID, 2 NAME, 3 category, 4 AMOUNT, 5 NOTE.
TEST_F(CategoryDrawing, AnIndentedLabelHasItsOwnLeftLineAndWithRowLinesABottomLine) {
  const COLORREF Line = ColorToRGB(clRed);
  VG->LabelColParams()->SetHorzLineColor(clRed);
  ASSERT_NE(VG->FieldRowAtRow(1), nullptr);
  for (bool RowLines : {true, false}) {
    SCOPED_TRACE(RowLines ? "with row lines" : "without row lines");
    SetDrawingOption(dgvhRowLines, RowLines);
    auto B = Shot();
    // Row lines take part in the rows' heights, and so in the boxes' width.
    const Integer D = VG->DefaultRowHeight();
    const TRect Cell = VG->CellRect(0, 1);
    EXPECT_EQ(Pixel(B.get(), Cell.Left + D, Cell.Top + Cell.Height() / 2), Line) << "the left line after the box";
    EXPECT_NE(Pixel(B.get(), Cell.Left + D + 1, Cell.Top + Cell.Height() / 2), Line);
    EXPECT_EQ(Pixel(B.get(), Cell.Left + D + 10, Cell.Bottom - 1) == Line, RowLines) << "the label's bottom line";
    EXPECT_NE(Pixel(B.get(), Cell.Left + D / 2, Cell.Bottom - 1), Line) << "ID is not the last of its category";
  }
}

class FocusedCategoryDrawing : public CategoryDrawing {
 protected:
  void SetUp() override {
    CategoryDrawing::SetUp();
    VG->SetOptions(VG->Options() - TDBVHGridOptions{dgvhAlwaysShowEditor, dgvhEditing});
    VG->SetFocus();
    Pump();
  }
};

TEST_F(FocusedCategoryDrawing, TheCurrentCategoryRowFramesItsTextWhileTheGridHasTheFocus) {
  ASSERT_TRUE(VG->Focused());
  const Integer D = VG->DefaultRowHeight();
  const TRect Band = VG->CellRect(0, 3);
  ASSERT_EQ(VG->FieldRowAtRow(3), nullptr);
  // The frame's left side: 2 pixels left of the text, which starts 2 pixels
  // into the text rectangle after the level's box.
  const Integer FrameX = Band.Left + D;
  const auto FrameColumn = [&](TBitmap* B) {
    std::vector<COLORREF> P;
    for (Integer Y = Band.Top + 1; Y < Band.Bottom - 2; ++Y) P.push_back(Pixel(B, FrameX, Y));
    return P;
  };
  VG->SetRow(4);
  Pump();
  ASSERT_NE(VG->RowCategories()->CurNode(), VG->RowCategories()->CurrentCategoryTree()->GetFlatItem(3));
  const std::vector<COLORREF> Plain = FrameColumn(Shot().get());
  VG->SetRow(3);
  Pump();
  ASSERT_EQ(VG->RowCategories()->CurNode(), VG->RowCategories()->CurrentCategoryTree()->GetFlatItem(3));
  EXPECT_NE(FrameColumn(Shot().get()), Plain) << "the current category row is framed";
}

}  // namespace
}  // namespace vx::test
