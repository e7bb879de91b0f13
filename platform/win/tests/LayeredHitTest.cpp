// The mouse passes through the key-coloured pixels of a layered window to
// the window below, as the eye does.

#include "platform/win/tests/WinTestSupport.h"

namespace vx::test {

namespace {

class LayeredHitTest : public TWinTest {
 protected:
  // Both windows cover the same screen square, and Upper, made last, lies over Lower. Answering
  // WM_ERASEBKGND with 1 keeps the default erase from painting over the fills, and the log is
  // cleared last so that the tests count only their own clicks.
  void SetUp() override {
    TWinTest::SetUp();
    Lower = MakeTop(TRect(200, 200, 300, 300));
    Upper = MakeTop(TRect(200, 200, 300, 300), WS_EX_LAYERED);
    Answer(Lower, WM_ERASEBKGND, 1);
    Answer(Upper, WM_ERASEBKGND, 1);
    Drain();
    Fill(TRect(0, 0, 100, 100), RGB(0, 100, 250));
    // FillRect leaves out the right and bottom edges, so this square covers screen pixels 210 to
    // 229 on both axes. That is why 229 falls through and 230 does not.
    Fill(TRect(10, 10, 30, 30), RGB(255, 0, 255));
    Log().Clear();
  }
  void Fill(const TRect& R, COLORREF Color) {
    HDC DC = GetDC(Upper);
    HBRUSH B = CreateSolidBrush(Color);
    FillRect(DC, &R, B);
    DeleteObject(B);
    ReleaseDC(Upper, DC);
  }
  HWND Lower = nullptr, Upper = nullptr;
};

}  // namespace

TEST_F(LayeredHitTest, KeyColouredPixelsPassTheMouseToTheWindowBelow) {
  ASSERT_TRUE(SetLayeredWindowAttributes(Upper, RGB(255, 0, 255), 0, LWA_COLORKEY));
  struct TCase {
    TPoint P;
    bool ToLower;
  } Cases[] = {{{215, 215}, true}, {{210, 210}, true}, {{229, 229}, true}, {{230, 215}, false}, {{250, 250}, false}};
  for (const auto& C : Cases)
    EXPECT_EQ(WindowFromPoint(C.P), C.ToLower ? Lower : Upper) << C.P.X << "," << C.P.Y;
  // A click beside the hole stays with the window, one in it goes below.
  Headless->Click(bmbLeft, {250, 250});
  Drain();
  EXPECT_EQ(Log().Count(Upper, WM_LBUTTONDOWN), 1u);
  Headless->Click(bmbLeft, {215, 215});
  Drain();
  EXPECT_EQ(Log().Count(Lower, WM_LBUTTONDOWN), 1u);
  // Counts add up over both clicks, so a count still at 1 proves that Upper got no copy of the
  // second.
  EXPECT_EQ(Log().Count(Upper, WM_LBUTTONDOWN), 1u);
}

TEST_F(LayeredHitTest, WithoutTheKeyOrTheStyleTheWholeWindowTakesTheMouse) {
  struct TCase {
    DWORD Flags;
  } Cases[] = {{LWA_ALPHA}, {0}};
  for (const auto& C : Cases) {
    ASSERT_TRUE(SetLayeredWindowAttributes(Upper, RGB(255, 0, 255), 200, C.Flags));
    EXPECT_EQ(WindowFromPoint({215, 215}), Upper) << C.Flags;
  }
  // The hole is opened again first, so that only the loss of the style can close it.
  ASSERT_TRUE(SetLayeredWindowAttributes(Upper, RGB(255, 0, 255), 0, LWA_COLORKEY));
  SetWindowLong(Upper, GWL_EXSTYLE, GetWindowLong(Upper, GWL_EXSTYLE) & ~LONG(WS_EX_LAYERED));
  EXPECT_EQ(WindowFromPoint({215, 215}), Upper);
}

}  // namespace vx::test
