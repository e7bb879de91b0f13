// A window's own scroll bars: settings, drawing and mouse tracking.

#include <gtest/gtest.h>

#include "platform/win/tests/WinTestSupport.h"

namespace vx::test {
namespace {

// The window is 200 by 200 with its corner at screen point (100,100), which is where the literal
// 100 and 200 in the tests come from. Pixel and ThumbTop work in window coordinates, while OnBar
// turns a window row into the screen point the mouse calls need.
class ScrollBarsTest : public TWinTest {
 protected:
  void SetUp() override {
    TWinTest::SetUp();
    Wnd = Make(WS_POPUP | WS_VISIBLE | WS_VSCROLL, TRect(100, 100, 300, 300));
    ASSERT_NE(Wnd, nullptr);
    VW = GetSystemMetrics(SM_CXVSCROLL);
    Arrow = GetSystemMetrics(SM_CYVSCROLL);
    // Creating the window logs messages of its own; they are run and dropped here so that a test
    // sees only what it caused.
    Drain();
    Log().Clear();
  }

  // Sets range, page and position in one call, so they are clamped against each other and not
  // against older values. Extra adds further mask bits such as SIF_DISABLENOSCROLL.
  void SetInfo(Integer Min, Integer Max, UINT Page, Integer Pos, UINT Extra = 0) {
    SCROLLINFO SI;
    SI.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | Extra;
    SI.nMin = Min;
    SI.nMax = Max;
    SI.nPage = Page;
    SI.nPos = Pos;
    SetScrollInfo(Wnd, SB_VERT, &SI, TRUE);
  }
  SCROLLINFO Info() const {
    SCROLLINFO SI;
    SI.fMask = SIF_ALL;
    EXPECT_TRUE(GetScrollInfo(Wnd, SB_VERT, &SI));
    return SI;
  }
  COLORREF Pixel(Integer X, Integer Y) const {
    // The bar lies outside the client area, so the pixel is read through the window DC.
    HDC DC = GetWindowDC(Wnd);
    const COLORREF C = GetPixel(DC, X, Y);
    ReleaseDC(Wnd, DC);
    return C;
  }
  // Screen point of a window point on the bar's middle column.
  TPoint OnBar(Integer Y) const { return {100 + 200 - VW / 2, 100 + Y}; }
  // Top of the thumb: the first row of the track whose two middle pixels
  // match (the track is checkered).
  Integer ThumbTop() const {
    const Integer X = 200 - VW / 2;
    // The scan leaves out both arrow buttons, whose plain faces would also give two equal
    // neighbours. A result of -1 means no thumb was found.
    for (Integer Y = Arrow; Y < 200 - Arrow; ++Y)
      if (Pixel(X, Y) == Pixel(X + 1, Y)) return Y;
    return -1;
  }
  std::vector<WORD> Codes() const {
    std::vector<WORD> R;
    // The low word of WParam is the scroll code; for the thumb codes the high word carries the
    // position.
    for (const auto& E : Log().Of(WM_VSCROLL)) R.push_back(LOWORD(E.WParam));
    return R;
  }

  HWND Wnd = nullptr;
  Integer VW = 0, Arrow = 0;
};

struct TClampCase {
  Integer Min, Max;
  UINT Page;
  Integer Pos;
  Integer WantMin, WantMax;
  UINT WantPage;
  Integer WantPos;
};

TEST_F(ScrollBarsTest, SettingsAreClampedAsInWindows) {
  // The highest position is nMax - nPage + 1 when there is a page: 100 - 10 + 1 = 91, so 95
  // becomes 91. A page is cut to the number of units in the range: 0 to 9 has ten, so 20 becomes
  // 10 and the only position left is 9 - 10 + 1 = 0.
  const TClampCase Cases[] = {
      {0, 100, 10, 95, 0, 100, 10, 91},   // the last page ends at nMax
      {0, 100, 0, 150, 0, 100, 0, 100},   // no page: up to nMax
      {0, 100, 0, -5, 0, 100, 0, 0},
      {0, 100, 1, 100, 0, 100, 1, 100},   // a one-unit page changes nothing
      {0, 9, 20, 5, 0, 9, 10, 0},         // the page is cut to the range
      {10, 20, 2, 5, 10, 20, 2, 10},
      {-50, 50, 0, -60, -50, 50, 0, -50},
      {5, 1, 0, 3, 0, 0, 0, 0},           // an inverted range scrolls nothing
  };
  for (const TClampCase& C : Cases) {
    // Some cases leave nothing to scroll. The extra flag keeps the bar in place for them, where it
    // would otherwise be hidden.
    SetInfo(C.Min, C.Max, C.Page, C.Pos, SIF_DISABLENOSCROLL);
    const SCROLLINFO SI = Info();
    EXPECT_EQ(SI.nMin, C.WantMin) << C.Min << ".." << C.Max;
    EXPECT_EQ(SI.nMax, C.WantMax) << C.Min << ".." << C.Max;
    EXPECT_EQ(SI.nPage, C.WantPage) << C.Min << ".." << C.Max;
    EXPECT_EQ(SI.nPos, C.WantPos) << C.Min << ".." << C.Max;
    // With no drag going on, the track position equals the settled position.
    EXPECT_EQ(SI.nTrackPos, C.WantPos);
  }
}

TEST_F(ScrollBarsTest, PositionAndRangeFunctions) {
  SetInfo(0, 50, 0, 10);
  // The result is the previous position, 10, while the 80 asked for is stored as 50, the end of
  // the range.
  EXPECT_EQ(SetScrollPos(Wnd, SB_VERT, 80, TRUE), 10);
  EXPECT_EQ(GetScrollPos(Wnd, SB_VERT), 50);
  EXPECT_TRUE(SetScrollRange(Wnd, SB_VERT, 0, 20, TRUE));
  Integer Min = -1, Max = -1;
  EXPECT_TRUE(GetScrollRange(Wnd, SB_VERT, &Min, &Max));
  EXPECT_EQ(Min, 0);
  EXPECT_EQ(Max, 20);
  // Narrowing the range pulls the stored position along, from 50 to 20.
  EXPECT_EQ(GetScrollPos(Wnd, SB_VERT), 20);
  // Too wide a range is refused and changes nothing.
  EXPECT_FALSE(SetScrollRange(Wnd, SB_VERT, -2, 0x7FFFFFFF, TRUE));
  // From -2 to 0x7FFFFFFF is a distance of 0x80000001, more than a signed 32-bit number can hold.
  EXPECT_EQ(GetLastError(), ERROR_INVALID_SCROLLBAR_RANGE);
  EXPECT_TRUE(GetScrollRange(Wnd, SB_VERT, &Min, &Max));
  EXPECT_EQ(Max, 20);
  // No scroll-bar control here, and no window at all.
  SCROLLINFO SI;
  SI.fMask = SIF_ALL;
  EXPECT_FALSE(GetScrollInfo(Wnd, SB_CTL, &SI));
  EXPECT_EQ(GetLastError(), ERROR_NO_SCROLLBARS);
  EXPECT_FALSE(GetScrollInfo(reinterpret_cast<HWND>(0x7777), SB_VERT, &SI));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
  SI.cbSize = 3;
  EXPECT_FALSE(GetScrollInfo(Wnd, SB_VERT, &SI));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(ScrollBarsTest, NothingToScrollHidesOrDisablesTheBar) {
  // A page of 20 covers all eleven units from 0 to 10, so the bar goes away and its style bit with
  // it. A range that can scroll brings both back.
  SetInfo(0, 10, 20, 0);
  EXPECT_EQ(GetWindowLong(Wnd, GWL_STYLE) & WS_VSCROLL, 0);
  SetInfo(0, 100, 20, 0);
  EXPECT_NE(GetWindowLong(Wnd, GWL_STYLE) & WS_VSCROLL, 0);
  TRect C;
  GetClientRect(Wnd, &C);
  EXPECT_EQ(C.Width(), 200 - VW);
  // The same settings with this flag keep the bar visible but disabled, which is why disabling it
  // again below reports no change.
  SetInfo(0, 10, 20, 0, SIF_DISABLENOSCROLL);
  EXPECT_NE(GetWindowLong(Wnd, GWL_STYLE) & WS_VSCROLL, 0);
  EXPECT_FALSE(EnableScrollBar(Wnd, SB_VERT, ESB_DISABLE_BOTH));  // already so
  EXPECT_TRUE(ShowScrollBar(Wnd, SB_BOTH, TRUE));
  EXPECT_NE(GetWindowLong(Wnd, GWL_STYLE) & WS_HSCROLL, 0);
  EXPECT_TRUE(ShowScrollBar(Wnd, SB_BOTH, FALSE));
  EXPECT_EQ(GetWindowLong(Wnd, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL), 0);
}

TEST_F(ScrollBarsTest, ArrowsShowTheirGlyphActiveOrGreyed) {
  SetInfo(0, 100, 0, 0);
  auto CountIn = [&](const TRect& R, COLORREF Color) {
    Integer N = 0;
    for (Integer Y = R.Top; Y < R.Bottom; ++Y)
      for (Integer X = R.Left; X < R.Right; ++X) N += Pixel(X, Y) == Color;
    return N;
  };
  const TRect Up(200 - VW, 0, 200, Arrow), Down(200 - VW, 200 - Arrow, 200, 200);
  EXPECT_GT(CountIn(Up, GetSysColor(COLOR_BTNTEXT)), 3);
  EXPECT_GT(CountIn(Down, GetSysColor(COLOR_BTNTEXT)), 3);
  EXPECT_TRUE(EnableScrollBar(Wnd, SB_VERT, ESB_DISABLE_UP));
  // A greyed arrow is drawn without the button text colour, so a count of zero shows that the
  // glyph changed; the other arrow must keep its own.
  EXPECT_EQ(CountIn(Up, GetSysColor(COLOR_BTNTEXT)), 0);
  EXPECT_GT(CountIn(Down, GetSysColor(COLOR_BTNTEXT)), 3);
  // The track is checkered between the arrows.
  const Integer X = 200 - VW / 2, Y = Arrow + 60;
  const COLORREF A = Pixel(X, Y), B = Pixel(X + 1, Y);
  EXPECT_NE(A, B);
  // Either pixel may be the light one, as the test doesn't fix where the checker pattern starts.
  EXPECT_TRUE((A == GetSysColor(COLOR_3DHILIGHT) && B == GetSysColor(COLOR_SCROLLBAR)) ||
              (B == GetSysColor(COLOR_3DHILIGHT) && A == GetSysColor(COLOR_SCROLLBAR)));
}

TEST_F(ScrollBarsTest, ThumbSitsInProportionToThePosition) {
  const Integer Track = 200 - 2 * Arrow;
  // The range 0 to 124 has 125 units and a page of 25, so the last position is 100. With arrows 17
  // pixels high the track is 166, the thumb 166 * 25 / 125 = 33 and the free way 133; position 50
  // then puts the thumb at 17 + 66 = 83.
  const Integer Thumb = Track * 25 / 125;
  for (Integer Pos : {0, 50, 100}) {
    SetInfo(0, 124, 25, Pos);
    EXPECT_EQ(ThumbTop(), Arrow + (Track - Thumb) * Pos / 100) << Pos;
  }
}

TEST_F(ScrollBarsTest, ArrowClickRepeatsOnTheTimerClock) {
  SetInfo(0, 100, 10, 50);
  Headless->MouseDown(bmbLeft, OnBar(200 - Arrow / 2));
  Drain();
  EXPECT_EQ(Codes(), (std::vector<WORD>{SB_LINEDOWN}));
  // The first code comes with the press and the first repeat after 400 ms, so one millisecond
  // earlier there is still just one.
  AdvanceTimeAndProcess(399);
  EXPECT_EQ(Codes().size(), 1u);
  // This brings the total to 550 ms, with repeats at 400, 450, 500 and 550: four more codes, five
  // in all.
  AdvanceTimeAndProcess(1 + 3 * 50);
  EXPECT_EQ(Codes(), (std::vector<WORD>(5, SB_LINEDOWN)));
  Headless->MouseUp(bmbLeft, OnBar(200 - Arrow / 2));
  Drain();
  // Long enough for several repeats, so a timer that outlived the release would add codes after
  // SB_ENDSCROLL.
  AdvanceTimeAndProcess(500);
  std::vector<WORD> Want(5, SB_LINEDOWN);
  Want.push_back(SB_ENDSCROLL);
  EXPECT_EQ(Codes(), Want);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ScrollBarsTest, ClicksOnArrowsAndPageAreas) {
  SetInfo(0, 100, 10, 50);
  const Integer Top = ThumbTop();
  // The page-up case needs some track above the thumb; with the thumb against the arrow, that
  // click would land on the thumb.
  ASSERT_GT(Top, Arrow);
  struct TCase {
    Integer Y;
    WORD Code;
  };
  const TCase Cases[] = {{Arrow / 2, SB_LINEUP}, {200 - Arrow / 2, SB_LINEDOWN}, {Arrow + 2, SB_PAGEUP},
                         {200 - Arrow - 2, SB_PAGEDOWN}};
  for (const TCase& C : Cases) {
    Log().Clear();
    Headless->Click(bmbLeft, OnBar(C.Y));
    Drain();
    EXPECT_EQ(Codes(), (std::vector<WORD>{C.Code, SB_ENDSCROLL})) << C.Y;
  }
  // The window decides what a click does to the position.
  EXPECT_EQ(GetScrollPos(Wnd, SB_VERT), 50);
  // A greyed arrow does not go down; the other one still does.
  EnableScrollBar(Wnd, SB_VERT, ESB_DISABLE_UP);
  // Cleared before the clock moves, so a repeat left running by the earlier clicks would show up
  // too. A greyed arrow sends nothing at all, not even SB_ENDSCROLL.
  Log().Clear();
  AdvanceTimeAndProcess(1000);
  Headless->Click(bmbLeft, OnBar(Arrow / 2));
  Drain();
  EXPECT_TRUE(Codes().empty());
  AdvanceTimeAndProcess(1000);
  Headless->Click(bmbLeft, OnBar(200 - Arrow / 2));
  Drain();
  EXPECT_EQ(Codes(), (std::vector<WORD>{SB_LINEDOWN, SB_ENDSCROLL}));
}

TEST_F(ScrollBarsTest, CancelModeEndsTracking) {
  SetInfo(0, 100, 10, 50);
  Headless->MouseDown(bmbLeft, OnBar(200 - Arrow / 2));
  Drain();
  // Cancelling ends the scroll at once, with the button still down: SB_ENDSCROLL is sent, the
  // repeat stops and the capture is released.
  SendMessage(Wnd, WM_CANCELMODE, 0, 0);
  AdvanceTimeAndProcess(1000);
  EXPECT_EQ(Codes(), (std::vector<WORD>{SB_LINEDOWN, SB_ENDSCROLL}));
  EXPECT_EQ(GetCapture(), nullptr);
  // The button is still held in the backend, so it is let go before the next test.
  Headless->MouseUp(bmbLeft, OnBar(200 - Arrow / 2));
  Drain();
}

TEST_F(ScrollBarsTest, PageRepeatStopsWhenTheThumbReachesTheMouse) {
  SetInfo(0, 100, 10, 0);
  // The bar only reports the clicks, so the handler has to move the position itself; otherwise the
  // thumb would stay put and the repeat would have no reason to stop.
  Log().Handlers[{Wnd, WM_VSCROLL}] = [](HWND H, UINT, WPARAM W, LPARAM, LRESULT& R) {
    if (LOWORD(W) == SB_PAGEDOWN) SetScrollPos(H, SB_VERT, GetScrollPos(H, SB_VERT) + 10, TRUE);
    R = 0;
    return true;
  };
  Headless->MouseDown(bmbLeft, OnBar(100));
  Drain();
  // Two seconds allow over thirty repeats, enough to run to the last position, 91, if nothing
  // stopped them. The mouse is halfway down the bar, so the thumb gets there near position 50.
  AdvanceTimeAndProcess(2000);
  Headless->MouseUp(bmbLeft, OnBar(100));
  Drain();
  const auto C = Codes();
  ASSERT_GE(C.size(), 2u);
  EXPECT_EQ(C.back(), SB_ENDSCROLL);
  // Stopped with the thumb under the mouse, far from the end.
  EXPECT_LT(GetScrollPos(Wnd, SB_VERT), 70);
  EXPECT_GT(GetScrollPos(Wnd, SB_VERT), 30);
}

TEST_F(ScrollBarsTest, DraggingTheThumbTracksAndDropsThePosition) {
  SetInfo(0, 124, 25, 0);
  const Integer Track = 200 - 2 * Arrow;
  const Integer Thumb = Track * 25 / 125;
  const Integer Grab = Arrow + Thumb / 2;
  Headless->MouseDown(bmbLeft, OnBar(Grab));
  Drain();
  // Pressing the thumb only takes hold of it; codes begin once the mouse moves.
  EXPECT_TRUE(Codes().empty());
  const Integer Free = Track - Thumb;
  Headless->MouseMove(OnBar(Grab + Free / 2));
  Drain();
  ASSERT_EQ(Codes(), (std::vector<WORD>{SB_THUMBTRACK}));
  const Integer Mid = HIWORD(Log().Of(WM_VSCROLL)[0].WParam);
  // Half of the free way stands for half of 100, give or take one for whole-pixel rounding.
  EXPECT_NEAR(Mid, 50, 1);
  SCROLLINFO SI = Info();
  EXPECT_EQ(SI.nTrackPos, Mid);
  EXPECT_EQ(SI.nPos, 0);  // the window moves it, not the bar
  // The thumb is drawn at the dragged place although nPos is still 0.
  EXPECT_EQ(ThumbTop(), Arrow + Free / 2);
  // Far past the end: the last position.
  Headless->MouseMove(OnBar(400));
  // Row 400 is below the window, so these events arrive only because the bar holds the capture.
  // The position stops at 124 - 25 + 1 = 100.
  Headless->MouseUp(bmbLeft, OnBar(400));
  Drain();
  const auto M = Log().Of(WM_VSCROLL);
  ASSERT_EQ(Codes(), (std::vector<WORD>{SB_THUMBTRACK, SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL}));
  EXPECT_EQ(HIWORD(M[1].WParam), 100);
  EXPECT_EQ(HIWORD(M[2].WParam), 100);
  SI = Info();
  // No handler stored the dropped position, so the track position falls back to nPos once the drag
  // is over.
  EXPECT_EQ(SI.nTrackPos, SI.nPos);
  EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace
}  // namespace vx::test
