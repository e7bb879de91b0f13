// The vertical grid under a custom style on the headless backend: the
// style's cell colours stand in for the system colours the rows keep by
// default, while colours of their own stay.

#include <gtest/gtest.h>

#include <memory>

#include "platform/vcl/Themes.h"
#include "vertgrid/tests/DrawingTestSupport.h"

namespace vx::test {
namespace {

// A custom style with colours of its own for normal and fixed cells.
class TOwnColourStyle : public TPresetStyleServices {
 public:
  // The base takes these two flags the other way round in ThemedLabels; with this pair, SetUp's
  // assertion that a custom style is active has to hold.
  TOwnColourStyle() : TPresetStyleServices(false, true) {}
  // Only the normal fixed cell and the normal data cell are answered here, and the base decides
  // for the rest. Any Which other than ecFillColor counts as the text colour, so a fixed cell
  // gives clPurple for its fill and clYellow for whatever else is asked.
  bool GetElementColor(const TThemedElementDetails& Details, TElementColor Which, TColor& Color) override {
    const bool Fill = Which == ecFillColor;
    if (Details == GetElementDetails(tgFixedCellNormal)) {
      Color = Fill ? clPurple : clYellow;
      return true;
    }
    if (Details == GetElementDetails(tgCellNormal)) {
      Color = Fill ? clTeal : clMaroon;
      return true;
    }
    return TPresetStyleServices::GetElementColor(Details, Which, Color);
  }
};

class StyledDrawing : public Drawing {
 protected:
  void SetUp() override {
    Drawing::SetUp();
    // Installed after the base SetUp has built the grid. The services are shared beyond this
    // fixture, so TearDown has to take them out again or later tests would draw with these
    // colours.
    SetStyleServices(std::make_unique<TOwnColourStyle>());
    ASSERT_TRUE(TStyleManager::IsCustomStyleActive());
    // A solid fill leaves one flat colour behind the text, which the exact pixel comparisons below
    // depend on.
    VG->LabelColParams()->SetFillStyle(cfstSolidVx);
  }
  void TearDown() override {
    SetStyleServices(nullptr);
    Drawing::TearDown();
  }
  // Whether R holds pixels near Color (smoothed text rarely hits it exactly).
  bool Holds(TBitmap* B, const TRect& R, TColor Color) {
    const COLORREF C = ColorToRGB(Color);
    for (Integer X = R.Left; X < R.Right; ++X)
      for (Integer Y = R.Top; Y < R.Bottom; ++Y)
        if (ColourDistance(Pixel(B, X, Y), C) < 24) return true;
    return false;
  }
};

TEST_F(StyledDrawing, TheStylesCellColoursReplaceTheDefaultSystemColoursOnly) {
  // AMOUNT is grid row 2 and gets four colours that differ from each other and from the style's,
  // so a mix-up of label and data or of fill and text shows in the cases.
  Row("AMOUNT")->SetColor(clAqua);
  Row("AMOUNT")->RowLabel()->SetColor(clLime);
  Row("AMOUNT")->RowLabel()->Font()->SetColor(clRed);
  Row("AMOUNT")->Font()->SetColor(clBlue);
  auto B = Shot();
  struct TCase {
    const char* Name;
    Integer Col, Row;
    TColor Fill, Text;
  };
  // Row 0 is the current one: its label takes the grid's current-row look.
  const TCase Cases[] = {
      {"a default label", 0, 1, clPurple, clYellow},
      {"a default data cell", 1, 1, clTeal, clMaroon},
      {"a label of its own colours", 0, 2, clLime, clRed},
      {"a data cell of its own colours", 1, 2, clAqua, clBlue},
  };
  for (const TCase& C : Cases) {
    const TRect R = VG->CellRect(C.Col, C.Row);
    // The sample point lies three pixels inside the right edge at mid height, away from the cell's
    // border and from a short text at the left. The fill must match exactly, whereas the text is
    // searched over the whole cell with a tolerance.
    EXPECT_EQ(Pixel(B.get(), R.Right - 3, R.Top + R.Height() / 2), ColorToRGB(C.Fill)) << C.Name;
    EXPECT_TRUE(Holds(B.get(), R, C.Text)) << C.Name;
  }
}

TEST_F(StyledDrawing, ASelectedLabelDarkensTheStylesFixedColour) {
  VG->SetAllowedSelections({vgstRowsVx});
  // NAME is grid row 1, so its label is the cell (0, 1) read below.
  VG->Selection()->Rows()->AddSelectedRow(Row("NAME"));
  auto B = Shot();
  const TRect R = VG->CellRect(0, 1);
  // The mix is the one a selected label gets without a style, with clPurple in the place of
  // clHighlight.
  EXPECT_EQ(Pixel(B.get(), R.Right - 3, R.Top + R.Height() / 2),
            ColorToRGB(ApproximateColor(RGB(64, 64, 64), clPurple, 63)));
  EXPECT_TRUE(Holds(B.get(), R, clYellow)) << "the caption in the style's fixed text colour";
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

class ThemedLabels : public Drawing {
 protected:
  void SetUp() override {
    Drawing::SetUp();
    auto S = std::make_unique<TPresetStyleServices>(true, false);
    // The raw pointer is taken before the move, because S is empty afterwards.
    Services = S.get();
    SetStyleServices(std::move(S));
    // The expected gradient tops below are mixed with clWhite, so the grid's own colour is pinned
    // to it.
    VG->SetColor(clWhite);
  }
  void TearDown() override {
    SetStyleServices(nullptr);
    Drawing::TearDown();
  }
  // Borrowed, not owned: the object belongs to the installed services, so the pointer is of use
  // only until TearDown replaces them.
  TPresetStyleServices* Services = nullptr;
};

// Row 0 is the current row, row 1 another.
TEST_F(ThemedLabels, TheLabelFillFollowsTheLabelColumnsFillStyle) {
  struct TCase {
    const char* Name;
    TGridCellFillStyleVx Style;
    Integer Row;
    TColor Top;  // the colour the fill starts from at the top
  };
  const TColor Lime = clLime;
  const TCase Cases[] = {
      {"solid", cfstSolidVx, 1, Lime},
      {"gradient", cfstGradientVx, 1, ColorToGray(ApproximateColor(Lime, clWhite, 240))},
      {"gradient, current row", cfstGradientVx, 0, ApproximateColor(Lime, clWhite, 64)},
  };
  // The cases read rows 0 and 1, so both labels get the same base colour and differ only by fill
  // style and by being current.
  Row("ID")->RowLabel()->SetColor(Lime);
  Row("NAME")->RowLabel()->SetColor(Lime);
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    VG->LabelColParams()->SetFillStyle(C.Style);
    auto B = Shot();
    const TRect R = VG->CellRect(0, C.Row);
    const Integer X = R.Right - 3;
    // The top must lie close to the starting colour. The bottom is read two pixels up, above the
    // line where a border may run, and the gradient need not have reached pure lime there, hence
    // the wider tolerance of 40.
    EXPECT_LT(ColourDistance(Pixel(B.get(), X, R.Top), ColorToRGB(C.Top)), 16) << "top";
    EXPECT_LT(ColourDistance(Pixel(B.get(), X, R.Bottom - 2), ColorToRGB(Lime)), 40) << "bottom";
  }
}

TEST_F(ThemedLabels, AThemedLabelFillIsTheHeaderElementReachingTwoPixelsPastTheCell) {
  VG->LabelColParams()->SetFillStyle(cfstThemedVx);
  // Elements recorded by earlier paints are dropped, so a match below can only come from the next
  // shot.
  Services->ClearDrawnElements();
  Shot();
  const TRect R = VG->CellRect(0, 1);
  // For a cell of (0, 18, 100, 36) this gives (0, 18, 102, 38): left and top stay, right and
  // bottom move out by two.
  const TRect Wide(R.Left, R.Top, R.Right + 2, R.Bottom + 2);
  bool Found = false;
  for (const auto& E : Services->DrawnElements())
    if (E.Rect == Wide) {
      Found = true;
      EXPECT_EQ(E.Details, Services->GetElementDetails(thHeaderItemNormal));
      EXPECT_TRUE(E.Clipped);
      EXPECT_EQ(E.Clip, R) << "clipped to the cell";
    }
  // Without this check the test would pass when no element had the wide rectangle, as the loop
  // would then compare nothing.
  EXPECT_TRUE(Found);
}

}  // namespace
}  // namespace vx::test
