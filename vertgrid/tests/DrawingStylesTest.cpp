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
  TOwnColourStyle() : TPresetStyleServices(false, true) {}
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
    SetStyleServices(std::make_unique<TOwnColourStyle>());
    ASSERT_TRUE(TStyleManager::IsCustomStyleActive());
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
    EXPECT_EQ(Pixel(B.get(), R.Right - 3, R.Top + R.Height() / 2), ColorToRGB(C.Fill)) << C.Name;
    EXPECT_TRUE(Holds(B.get(), R, C.Text)) << C.Name;
  }
}

TEST_F(StyledDrawing, ASelectedLabelDarkensTheStylesFixedColour) {
  VG->SetAllowedSelections({vgstRowsVx});
  VG->Selection()->Rows()->AddSelectedRow(Row("NAME"));
  auto B = Shot();
  const TRect R = VG->CellRect(0, 1);
  EXPECT_EQ(Pixel(B.get(), R.Right - 3, R.Top + R.Height() / 2),
            ColorToRGB(ApproximateColor(RGB(64, 64, 64), clPurple, 63)));
  EXPECT_TRUE(Holds(B.get(), R, clYellow)) << "the caption in the style's fixed text colour";
}

}  // namespace
}  // namespace vx::test
