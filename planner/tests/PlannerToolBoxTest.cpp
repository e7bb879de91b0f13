// The planner tool box on a shown control: its layout at 100 and 150
// percent, left to right and right to left, the period buttons clicked
// with the mouse and the tinted face of a pressed button.

#include <gtest/gtest.h>

#include "planner/tests/PlannerControlTestSupport.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Windows.h"

namespace vx::test {

namespace {

// Works the tool box the way a user does: mouse input goes in at screen coordinates through
// Headless, and results are read back from captions, bounds and screen pixels. Centre and ColorAt
// convert from a control's client coordinates first. Messages are pumped after input, so that the
// control has handled it before anything is checked.
class PlannerToolBoxTest : public PlannerControlOnForm {
 protected:
  TPlannerToolBoxVx* Box() { return Control->ToolBox(); }
  TPoint Centre(TControl* C) { return C->ClientToScreen(TPoint(C->Width() / 2, C->Height() / 2)); }
  void ClickAt(const TPoint& P) {
    Headless->Click(bmbLeft, P);
    ProcessPendingMessages();
  }
  // The screen colour of a point of C as a TColor.
  TColor ColorAt(TControl* C, Integer X, Integer Y) {
    const TPoint S = C->ClientToScreen(TPoint(X, Y));
    const UInt32 RGB = Headless->ScreenPixel(S.X, S.Y);
    // ScreenPixel has red in the third byte, a TColor has it in the lowest, so red and blue change
    // places: 0x112233 becomes 0x332211.
    return static_cast<TColor>(((RGB & 0xFF) << 16) | (RGB & 0xFF00) | ((RGB >> 16) & 0xFF));
  }
};

}  // namespace

TEST_F(PlannerToolBoxTest, ButtonsAndLabelFollowScaleAndReadingOrder) {
  AddView("Day1");
  Control->SetCurrentTime(March15);
  struct TCase {
    const char* Name;
    bool Scaled;
    bool RightToLeft;
    Integer Side, Indent;
  };
  const TCase Cases[] = {
      {"100 %, left to right", false, false, 24, 10},
      {"100 %, right to left", false, true, 24, 10},
      {"150 %, left to right", true, false, 36, 15},
      {"150 %, right to left", true, true, 36, 15},
  };
  bool Scaled = false;
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // Scaling multiplies the present size and nothing scales back, so it runs once and the 150
    // percent rows must stay last. A second call would turn 24 into 36 and then 54.
    if (C.Scaled && !Scaled) {
      // A height of its own, so that the check below shows the label taking its font from the tool
      // box at one and a half times the height, not from this -5.
      Box()->PeriodInfo()->Font()->SetHeight(-5);
      Control->ScaleBy(3, 2);
      Scaled = true;
      EXPECT_EQ(Box()->PeriodInfo()->Font()->Height(), Box()->Font()->Height() * 3 / 2);
    }
    Control->SetBiDiMode(C.RightToLeft ? bdRightToLeft : bdLeftToRight);
    Box()->UpdatePeriodInfo();
    TSpeedButtonVx* Prior = Box()->PriorPriodButton();
    TSpeedButtonVx* Next = Box()->NextPriodButton();
    TLabel* Info = Box()->PeriodInfo();
    EXPECT_EQ(Prior->Width(), C.Side);
    EXPECT_EQ(Prior->Height(), C.Side);
    EXPECT_EQ(Next->Width(), C.Side);
    EXPECT_EQ(Next->Height(), C.Side);
    EXPECT_EQ(Prior->Top(), (Box()->Height() - C.Side) / 2);
    EXPECT_EQ(Next->Top(), Prior->Top());
    if (!C.RightToLeft) {
      EXPECT_EQ(Prior->Left(), C.Indent);
      EXPECT_EQ(Next->Left(), Prior->Left() + C.Side);
      // At 100 percent the three lefts are 10, 34 and 68, at 150 percent 15, 51 and 102.
      EXPECT_EQ(Info->Left(), Next->Left() + C.Side + C.Indent);
    } else {
      // Mirrored, the distances run from the right edge: with a client width of 300 at 100
      // percent, Prior starts at 266 and Next at 242. The label ends right at Next, without an
      // indent between them.
      EXPECT_EQ(Prior->Left() + C.Side, Box()->ClientWidth() - C.Indent);
      EXPECT_EQ(Next->Left() + C.Side, Prior->Left());
      EXPECT_EQ(Info->Left() + Info->Width(), Next->Left());
    }
    EXPECT_EQ(Info->Caption(), DateRangeToStr(March15, March15 + 1));
  }
}

TEST_F(PlannerToolBoxTest, ClickingNextTwiceMovesTwoPeriodsAndTheCaptionFollows) {
  AddView("Week1", 7);
  Control->SetCurrentTime(March15);
  ProcessPendingMessages();
  TLabel* Info = Box()->PeriodInfo();
  EXPECT_EQ(Info->Caption(), DateRangeToStr(March15, March15 + 7));
  for (Integer Click = 1; Click <= 2; ++Click) {
    SCOPED_TRACE(Click);
    // The centre is worked out anew for each click, so a button that moved with the caption is
    // still hit.
    ClickAt(Centre(Box()->NextPriodButton()));
    EXPECT_EQ(Control->CurrentTime(), March15 + 7 * Click);
    EXPECT_EQ(Info->Caption(), DateRangeToStr(March15 + 7 * Click, March15 + 7 * (Click + 1)));
  }
  ClickAt(Centre(Box()->PriorPriodButton()));
  EXPECT_EQ(Control->CurrentTime(), March15 + 7);
  EXPECT_EQ(Info->Caption(), DateRangeToStr(March15 + 7, March15 + 14));
}

TEST_F(PlannerToolBoxTest, APressedButtonShowsTheHighlightTintedFace) {
  AddView("Day1");
  ProcessPendingMessages();
  TSpeedButtonVx* Prior = Box()->PriorPriodButton();
  const TColor Tint = ApproximateColor(clHighlight, clBtnFace, 200);
  // With equal colours the pixel checks below could not tell a pressed button from a released one.
  ASSERT_NE(Tint, ColorToRGB(clBtnFace));
  // A corner lies well away from the arrow in the middle.
  Prior->Repaint();
  ProcessPendingMessages();
  EXPECT_NE(ColorAt(Prior, 2, 2), Tint);
  // Only the press is sent. A whole click would have released the button before its pixels are
  // read.
  Headless->MouseDown(bmbLeft, Centre(Prior));
  ProcessPendingMessages();
  Prior->Repaint();
  ProcessPendingMessages();
  EXPECT_EQ(ColorAt(Prior, 2, 2), Tint);
  // The opposite corner, also two pixels in: a button 24 wide is read at 21, its last column being
  // 23.
  EXPECT_EQ(ColorAt(Prior, Prior->Width() - 3, Prior->Height() - 3), Tint);
  EXPECT_NE(ColorAt(Prior, Prior->Width() / 2, Prior->Height() / 2), Tint) << "the arrow is drawn over the face";
  Headless->MouseUp(bmbLeft, Centre(Prior));
  ProcessPendingMessages();
  Prior->Repaint();
  ProcessPendingMessages();
  EXPECT_NE(ColorAt(Prior, 2, 2), Tint);
}

}  // namespace vx::test
