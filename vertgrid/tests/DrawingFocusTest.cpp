// The focused vertical grid on the headless backend: the focus frame of the
// current data cell and the current row's label colours.

#include <gtest/gtest.h>

#include "platform/vcl/Forms.h"
#include "vertgrid/tests/DrawingTestSupport.h"

namespace vx::test {
namespace {

class FocusedDrawing : public Drawing {
 protected:
  void SetUp() override {
    Drawing::SetUp();
    // The grid itself holds the focus, not a shown editor.
    VG->SetOptions(VG->Options() - TDBVHGridOptions{dgvhAlwaysShowEditor, dgvhEditing});
    VG->SetFocus();
    Pump();
  }
  // The pixels along the inside of cell R that a focus frame would change.
  std::vector<COLORREF> Ring(TBitmap* B, const TRect& R) {
    std::vector<COLORREF> P;
    for (Integer X = R.Left + 1; X < R.Right - 1; ++X) {
      P.push_back(Pixel(B, X, R.Top));
      P.push_back(Pixel(B, X, R.Bottom - 2));
    }
    return P;
  }
};

TEST_F(FocusedDrawing, TheCurrentDataCellShowsAFocusFrameOnlyWhenEverythingAsksForIt) {
  ASSERT_TRUE(VG->Focused());
  ASSERT_EQ(Form->ActiveControl(), VG);
  const Integer Current = VG->Row();
  const TRect Cell = VG->CellRect(1, Current);
  VG->SelectionDrawParams()->SetDrawFocusFrame(false);
  const std::vector<COLORREF> Plain = Ring(Shot().get(), Cell);
  struct TCase {
    const char* Name;
    bool FocusFrame, DefaultDrawing, Locked;
    bool Framed;
  };
  const TCase Cases[] = {
      {"focus frame asked for", true, true, false, true},
      {"no focus frame in the draw parameters", false, true, false, false},
      {"default drawing off", true, false, false, false},
  };
  for (const TCase& C : Cases) {
    VG->SelectionDrawParams()->SetDrawFocusFrame(C.FocusFrame);
    VG->SetDefaultDrawing(C.DefaultDrawing);
    const std::vector<COLORREF> Now = Ring(Shot().get(), Cell);
    EXPECT_EQ(Now != Plain, C.Framed) << C.Name;
  }
  VG->SetDefaultDrawing(true);
  VG->SelectionDrawParams()->SetDrawFocusFrame(true);
  // Another cell of the same grid never carries the frame.
  const TRect Other = VG->CellRect(1, Current + 1);
  VG->SelectionDrawParams()->SetDrawFocusFrame(false);
  const std::vector<COLORREF> OtherPlain = Ring(Shot().get(), Other);
  VG->SelectionDrawParams()->SetDrawFocusFrame(true);
  EXPECT_EQ(Ring(Shot().get(), Other), OtherPlain);
}

TEST_F(FocusedDrawing, TheCurrentRowsLabelTakesTheInactiveSelectionColourWhileFocused) {
  const Integer Current = VG->Row();
  const TRect Label = VG->CellRect(0, Current), Other = VG->CellRect(0, Current + 1);
  VG->LabelColParams()->SetFillStyle(cfstSolidVx);
  auto B = Shot();
  const COLORREF Inactive = ColorToRGB(VG->GetSelectionInactiveColor());
  EXPECT_EQ(Pixel(B.get(), Label.Right - 3, Label.Top + Label.Height() / 2), Inactive);
  // The short caption is smoothed: its strokes come close to white.
  ASSERT_EQ(ColorToRGB(clHighlightText), ColorToRGB(clWhite));
  Integer Bright = 0;
  for (Integer X = Label.Left; X < Label.Right; ++X)
    for (Integer Y = Label.Top; Y < Label.Bottom; ++Y) {
      const COLORREF P = Pixel(B.get(), X, Y);
      if (GetRValue(P) > 0xF0 && GetGValue(P) > 0xF0 && GetBValue(P) > 0xF0) ++Bright;
    }
  EXPECT_GT(Bright, 5) << "the caption in the highlight text colour";
  EXPECT_NE(Pixel(B.get(), Other.Right - 3, Other.Top + Other.Height() / 2), Inactive);
}

}  // namespace
}  // namespace vx::test
