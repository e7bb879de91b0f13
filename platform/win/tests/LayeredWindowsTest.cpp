// Layered windows: constant opacity and a colour key on the composed screen.

#include "platform/win/tests/WinTestSupport.h"

namespace vx::test {

namespace {

class LayeredWindowsTest : public TWinTest {
 protected:
  // Two windows on the same place, the upper one layered; both keep what is
  // drawn on them (no erasing).
  void SetUp() override {
    TWinTest::SetUp();
    Below = MakeTop(Bounds(200, 200, 100, 100));
    Above = MakeTop(Bounds(200, 200, 100, 100), WS_EX_LAYERED);
    Answer(Below, WM_ERASEBKGND, 1);
    Answer(Above, WM_ERASEBKGND, 1);
    Drain();
    Fill(Below, TRect(0, 0, 100, 100), RGB(200, 0, 100));
    Fill(Above, TRect(0, 0, 100, 100), RGB(0, 100, 250));
    Fill(Above, TRect(10, 10, 30, 30), RGB(255, 0, 255));
  }

  static void Fill(HWND Wnd, const TRect& R, COLORREF Color) {
    HDC DC = GetDC(Wnd);
    HBRUSH B = CreateSolidBrush(Color);
    FillRect(DC, &R, B);
    DeleteObject(B);
    ReleaseDC(Wnd, DC);
  }

  // The screen through the screen device context (the composed image).
  static COLORREF ScreenDCPixel(Integer X, Integer Y) {
    HDC DC = GetDC(nullptr);
    const COLORREF C = GetPixel(DC, X, Y);
    ReleaseDC(nullptr, DC);
    return C;
  }

  HWND Below = nullptr;
  HWND Above = nullptr;
};

}  // namespace

TEST_F(LayeredWindowsTest, ConstantAlphaBlendsWithTheWindowBelow) {
  EXPECT_EQ(Headless->ScreenPixel(250, 250), 0x0064FAu) << "not yet set: shown plainly";
  struct TCase {
    BYTE Alpha;
    UInt32 Expected;  // 0x00RRGGBB
  };
  // (upper * a + lower * (255 - a)) / 255, rounded, per channel.
  const TCase Cases[] = {
      {255, 0x0064FA}, {0, 0xC80064}, {128, 0x6432AF}, {64, 0x96198A}, {191, 0x324BD4},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(static_cast<int>(C.Alpha));
    ASSERT_TRUE(SetLayeredWindowAttributes(Above, 0, C.Alpha, LWA_ALPHA));
    EXPECT_EQ(Headless->ScreenPixel(250, 250), C.Expected);
    const UInt32 E = C.Expected;
    EXPECT_EQ(ScreenDCPixel(250, 250), RGB((E >> 16) & 0xFF, (E >> 8) & 0xFF, E & 0xFF));
  }
}

TEST_F(LayeredWindowsTest, TheColourKeyCutsAHole) {
  ASSERT_TRUE(SetLayeredWindowAttributes(Above, RGB(255, 0, 255), 255, LWA_COLORKEY));
  EXPECT_EQ(Headless->ScreenPixel(215, 215), 0xC80064u) << "the window below shows through";
  EXPECT_EQ(Headless->ScreenPixel(250, 250), 0x0064FAu);
  EXPECT_EQ(ScreenDCPixel(215, 215), RGB(200, 0, 100));
  // Both at once: the hole stays clear, the rest is blended.
  ASSERT_TRUE(SetLayeredWindowAttributes(Above, RGB(255, 0, 255), 128, LWA_COLORKEY | LWA_ALPHA));
  EXPECT_EQ(Headless->ScreenPixel(215, 215), 0xC80064u);
  EXPECT_EQ(Headless->ScreenPixel(250, 250), 0x6432AFu);
  // Only the colour key: the alpha given is ignored.
  ASSERT_TRUE(SetLayeredWindowAttributes(Above, RGB(255, 0, 255), 0, LWA_COLORKEY));
  EXPECT_EQ(Headless->ScreenPixel(250, 250), 0x0064FAu);
}

TEST_F(LayeredWindowsTest, AttributesReadBackAndNeedTheLayeredStyle) {
  ASSERT_TRUE(SetLayeredWindowAttributes(Above, RGB(1, 2, 3), 77, LWA_ALPHA | LWA_COLORKEY));
  COLORREF Key = 0;
  BYTE Alpha = 0;
  DWORD Flags = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(Above, &Key, &Alpha, &Flags));
  EXPECT_EQ(Key, RGB(1, 2, 3));
  EXPECT_EQ(Alpha, 77);
  EXPECT_EQ(Flags, LWA_ALPHA | LWA_COLORKEY);
  EXPECT_TRUE(GetLayeredWindowAttributes(Above, nullptr, nullptr, nullptr));

  SetLastError(0);
  EXPECT_FALSE(SetLayeredWindowAttributes(Below, 0, 128, LWA_ALPHA));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  SetLastError(0);
  EXPECT_FALSE(GetLayeredWindowAttributes(Below, &Key, &Alpha, &Flags));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  SetLastError(0);
  EXPECT_FALSE(SetLayeredWindowAttributes(Above, 0, 128, 0x10));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_FALSE(SetLayeredWindowAttributes(nullptr, 0, 128, LWA_ALPHA));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);

  // Dropping the style forgets the attributes and shows the window plainly.
  ASSERT_TRUE(SetLayeredWindowAttributes(Above, 0, 0, LWA_ALPHA));
  EXPECT_EQ(Headless->ScreenPixel(250, 250), 0xC80064u);
  SetWindowLong(Above, GWL_EXSTYLE, GetWindowLong(Above, GWL_EXSTYLE) & ~LONG(WS_EX_LAYERED));
  EXPECT_EQ(Headless->ScreenPixel(250, 250), 0x0064FAu);
  SetWindowLong(Above, GWL_EXSTYLE, GetWindowLong(Above, GWL_EXSTYLE) | LONG(WS_EX_LAYERED));
  ASSERT_TRUE(GetLayeredWindowAttributes(Above, &Key, &Alpha, &Flags));
  EXPECT_EQ(Flags, 0u);
  EXPECT_EQ(Alpha, 255);
}

// The mouse passes through the key-coloured pixels, as the eye does.
TEST_F(LayeredWindowsTest, KeyColouredPixelsPassTheMouseToTheWindowBelow) {
  ASSERT_TRUE(SetLayeredWindowAttributes(Above, RGB(255, 0, 255), 0, LWA_COLORKEY));
  struct TCase {
    TPoint P;
    bool ToBelow;
  } Cases[] = {{{215, 215}, true}, {{210, 210}, true}, {{229, 229}, true}, {{230, 215}, false}, {{250, 250}, false}};
  for (const auto& C : Cases)
    EXPECT_EQ(WindowFromPoint(C.P), C.ToBelow ? Below : Above) << C.P.X << "," << C.P.Y;
  // A click beside the hole stays with the window, one in it goes below.
  Log().Clear();
  Headless->Click(bmbLeft, {250, 250});
  Drain();
  EXPECT_EQ(Log().Count(Above, WM_LBUTTONDOWN), 1u);
  Headless->Click(bmbLeft, {215, 215});
  Drain();
  EXPECT_EQ(Log().Count(Below, WM_LBUTTONDOWN), 1u);
  EXPECT_EQ(Log().Count(Above, WM_LBUTTONDOWN), 1u);
}

TEST_F(LayeredWindowsTest, WithoutTheKeyOrTheStyleTheWholeWindowTakesTheMouse) {
  struct TCase {
    DWORD Flags;
  } Cases[] = {{LWA_ALPHA}, {0}};
  for (const auto& C : Cases) {
    ASSERT_TRUE(SetLayeredWindowAttributes(Above, RGB(255, 0, 255), 200, C.Flags));
    EXPECT_EQ(WindowFromPoint({215, 215}), Above) << C.Flags;
  }
  ASSERT_TRUE(SetLayeredWindowAttributes(Above, RGB(255, 0, 255), 0, LWA_COLORKEY));
  SetWindowLong(Above, GWL_EXSTYLE, GetWindowLong(Above, GWL_EXSTYLE) & ~LONG(WS_EX_LAYERED));
  EXPECT_EQ(WindowFromPoint({215, 215}), Above);
}

}  // namespace vx::test
