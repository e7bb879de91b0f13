// Resolution per monitor: GetDpiForMonitor/GetDpiForWindow, WM_DPICHANGED
// when a window comes onto a monitor of another DPI, and what windows hear
// when the monitors change.
#include "platform/rtl/Interfaces.h"
#include "platform/win/tests/WinTestSupport.h"

namespace vx::test {

namespace {

// The two monitors meet at x 1920, and their resolutions differ by a factor of 1.5, which the
// expected sizes below build on. The left one's work area ends 40 pixels above its lower edge.
const TBackendMonitor kLeft{TRect(0, 0, 1920, 1080), TRect(0, 0, 1920, 1040), true, "\\\\.\\DISPLAY1", 96};
const TBackendMonitor kRight{TRect(1920, 0, 3840, 1080), TRect(1920, 0, 3840, 1080), false, "\\\\.\\DISPLAY2", 144};

struct TDpiChange {
  WPARAM WParam;
  TRect Suggested;
};

class DpiTest : public TWinTest {
 protected:
  void SetUp() override {
    TWinTest::SetUp();
    Headless->SetMonitors({kLeft, kRight});
    // Setting the monitors can itself announce a change; draining and clearing lets the tests
    // count from zero.
    Drain();
    Log().Clear();
  }
  // The backend goes back to 96 DPI and an empty monitor list, as later tests would otherwise
  // inherit this layout.
  void TearDown() override {
    TWinTest::TearDown();
    Headless->SetScreenDpi(96);
    Headless->SetMonitors({});
    Drain();
    Log().Clear();
  }
  // Records the WM_DPICHANGED a window gets; Take makes it apply the suggestion.
  void Record(HWND W, bool Take = false) {
    // The rectangle is copied because LPARAM only points to it. With Take, SetWindowPos runs
    // inside the message, so a change it set off would show up as a second entry in Changes.
    Log().Handlers[{W, WM_DPICHANGED}] = [this, Take](HWND H, UINT, WPARAM WP, LPARAM LP, LRESULT& R) {
      const TRect S = *reinterpret_cast<const TRect*>(LP);
      Changes.push_back({WP, S});
      if (Take) SetWindowPos(H, nullptr, S.Left, S.Top, S.Width(), S.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
      R = 0;
      return true;
    };
  }
  static TRect WindowRect(HWND W) {
    TRect R;
    GetWindowRect(W, &R);
    return R;
  }
  static void MoveTo(HWND W, Integer X, Integer Y) {
    SetWindowPos(W, nullptr, X, Y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  std::vector<TDpiChange> Changes;
};

// Asks for no fallback monitor, so a point outside them all fails the S_OK check instead of
// quietly reporting a neighbour's value.
UINT MonitorDpiAt(const TPoint& P) {
  UINT X = 0, Y = 0;
  EXPECT_EQ(GetDpiForMonitor(MonitorFromPoint(P, MONITOR_DEFAULTTONULL), MDT_EFFECTIVE_DPI, &X, &Y), S_OK);
  EXPECT_EQ(X, Y);
  return X;
}

}  // namespace

TEST_F(DpiTest, EachMonitorHasItsOwnResolution) {
  EXPECT_EQ(MonitorDpiAt({10, 10}), 96u);
  EXPECT_EQ(MonitorDpiAt({2000, 10}), 144u);
  EXPECT_EQ(GetDpiForSystem(), 96u) << "the primary monitor's";
  UINT X = 0, Y = 0;
  const HMONITOR Right = MonitorFromPoint({2000, 10}, MONITOR_DEFAULTTONULL);
  for (MONITOR_DPI_TYPE T : {MDT_EFFECTIVE_DPI, MDT_ANGULAR_DPI, MDT_RAW_DPI}) {
    ASSERT_EQ(GetDpiForMonitor(Right, T, &X, &Y), S_OK) << T;
    EXPECT_EQ(X, 144u) << T;
  }
  struct TCase {
    HMONITOR Monitor;
    Integer Type;
    UINT* DX;
    UINT* DY;
  };
  const HMONITOR Bad = reinterpret_cast<HMONITOR>(static_cast<UINT_PTR>(0x77));
  // An unknown and a null monitor, a type one past the last (the three valid ones are 0 to 2), and
  // a missing output pointer on either side.
  for (const TCase& C : {TCase{Bad, MDT_EFFECTIVE_DPI, &X, &Y}, TCase{nullptr, MDT_EFFECTIVE_DPI, &X, &Y},
                         TCase{Right, 3, &X, &Y}, TCase{Right, MDT_EFFECTIVE_DPI, nullptr, &Y},
                         TCase{Right, MDT_EFFECTIVE_DPI, &X, nullptr}})
    EXPECT_EQ(GetDpiForMonitor(C.Monitor, static_cast<MONITOR_DPI_TYPE>(C.Type), C.DX, C.DY), E_INVALIDARG);
}

TEST_F(DpiTest, AMonitorWithoutItsOwnDpiHasTheScreens) {
  TBackendMonitor Plain = kRight;
  // Zero stands for "no resolution of its own"; the screen's value then applies, to the primary
  // monitor as well.
  Plain.Dpi = 0;
  TBackendMonitor Primary = kLeft;
  Primary.Dpi = 0;
  Headless->SetMonitors({Primary, Plain});
  Headless->SetScreenDpi(120);
  EXPECT_EQ(MonitorDpiAt({2000, 10}), 120u);
  EXPECT_EQ(GetDpiForSystem(), 120u);
  // A scroll bar 17 pixels wide at 96 DPI scales to 17 * 120 / 96 = 21.25, cut to 21.
  EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 21) << "metrics follow the system DPI";
}

TEST_F(DpiTest, AWindowHasTheResolutionOfItsMonitor) {
  struct TCase {
    TRect Bounds;
    UINT Dpi;
  };
  // The monitor with the larger share of the window decides. From x 1800 to 2100, 120 pixels lie
  // left and 180 right, giving 144; from 1700 to 2000 it is 220 against 80, giving 96. At x 5000
  // the window touches neither monitor and gets the nearest one's value.
  for (const TCase& C : {TCase{Bounds(100, 100, 300, 200), 96}, TCase{Bounds(2000, 100, 300, 200), 144},
                         TCase{Bounds(1800, 100, 300, 200), 144} /* mostly on the right */,
                         TCase{Bounds(1700, 100, 300, 200), 96}, TCase{Bounds(5000, 100, 300, 200), 144}}) {
    HWND W = MakeTop(C.Bounds);
    EXPECT_EQ(GetDpiForWindow(W), C.Dpi) << C.Bounds.Left;
    // With its parent at x 1800 this child lies wholly on the left monitor, yet it must report
    // 144.
    HWND Child = MakeChild(W, Bounds(0, 0, 10, 10));
    EXPECT_EQ(GetDpiForWindow(Child), C.Dpi) << "a child has its top-level window's";
  }
  EXPECT_EQ(GetDpiForWindow(reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x4321))), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

TEST_F(DpiTest, MovingToAMonitorOfAnotherDpiSendsDpiChanged) {
  HWND W = MakeTop(Bounds(100, 100, 400, 300));
  Record(W);
  struct TCase {
    TPoint To;
    bool Changes;
    UINT Dpi;
    TRect Suggested;
  };
  // The moves build on one another, so a message is due only when the monitor differs from that of
  // the previous row. Going right, 400 x 300 grows by 1.5 to 600 x 450; going back, it shrinks by
  // 96 / 144 to 267 x 200, the width rounded up from 266.67.
  const TCase Cases[] = {
      {{300, 200}, false, 96, {}},
      {{2000, 100}, true, 144, TRect(2000, 100, 2600, 550)},  // scaled around the top-left corner
      {{2500, 300}, false, 144, {}},
      {{1000, 300}, true, 96, TRect(1000, 300, 1267, 500)},
  };
  TRect Size = Bounds(0, 0, 400, 300);
  for (const TCase& C : Cases) {
    Changes.clear();
    MoveTo(W, C.To.X, C.To.Y);
    ASSERT_EQ(Changes.size(), C.Changes ? 1u : 0u) << C.To.X;
    if (C.Changes) {
      EXPECT_EQ(Changes[0].WParam, MAKEWPARAM(static_cast<WORD>(C.Dpi), static_cast<WORD>(C.Dpi)));
      EXPECT_EQ(Changes[0].Suggested, C.Suggested);
    }
    EXPECT_EQ(GetDpiForWindow(W), C.Dpi);
    // Nobody took the suggestion: the window keeps its size.
    EXPECT_EQ(WindowRect(W), Bounds(C.To.X, C.To.Y, Size.Width(), Size.Height()));
  }
}

TEST_F(DpiTest, DefWindowProcLeavesTheWindowAsItIs) {
  HWND W = MakeTop(Bounds(100, 100, 400, 300));
  // No handler is recorded for this window, so the message gets the default treatment.
  MoveTo(W, 2000, 100);
  EXPECT_EQ(Log().Count(W, WM_DPICHANGED), 1u);
  EXPECT_EQ(WindowRect(W), Bounds(2000, 100, 400, 300));
}

TEST_F(DpiTest, TakingASuggestionThatLeansBackDoesNotStartAnotherChange) {
  // The larger monitor lies left of the primary one: the suggestion, grown
  // to the right, lies mostly on the old monitor again.
  const TBackendMonitor LeftHigh{TRect(-1920, 0, 0, 1080), TRect(-1920, 0, 0, 1080), false, "\\\\.\\DISPLAY2", 144};
  Headless->SetMonitors({kLeft, LeftHigh});
  HWND W = MakeTop(Bounds(300, 100, 400, 300));
  Record(W, true);
  // At x -250 the 400 pixels split into 250 on the left monitor and 150 on the primary, so the
  // window changes to 144. The suggestion is 600 wide: still 250 on the left, but now 350 on the
  // primary. Judging the monitor afresh while the suggestion is applied would switch back to 96
  // and send a second message.
  MoveTo(W, -250, 100);
  ASSERT_EQ(Changes.size(), 1u);
  EXPECT_EQ(Changes[0].Suggested, TRect(-250, 100, 350, 550));
  EXPECT_EQ(WindowRect(W), TRect(-250, 100, 350, 550));
  EXPECT_EQ(GetDpiForWindow(W), 144u) << "the window keeps the DPI it was told";
}

TEST_F(DpiTest, NewMonitorsAreAnnouncedToEveryTopLevelWindow) {
  HWND A = MakeTop(Bounds(100, 100, 200, 200));
  HWND B = MakeTop(Bounds(2000, 100, 200, 200));
  HWND Hidden = Make(WS_POPUP, Bounds(300, 300, 50, 50));
  HWND Child = MakeChild(A, Bounds(0, 0, 20, 20));
  TBackendMonitor Big = kLeft;
  Big.Bounds = TRect(0, 0, 2560, 1440);
  Big.WorkArea = TRect(0, 0, 2560, 1400);
  TBackendMonitor Right = kRight;
  Right.Bounds = Right.WorkArea = TRect(2560, 0, 4480, 1080);
  Headless->SetMonitors({Big, Right});
  for (HWND W : {A, B, Hidden}) {
    const auto All = Log().Of(WM_DISPLAYCHANGE);
    const auto It = std::find_if(All.begin(), All.end(), [&](const TLoggedMessage& M) { return M.Wnd == W; });
    ASSERT_NE(It, All.end());
    // WPARAM carries the colour depth in bits per pixel, LPARAM the primary monitor's new width
    // and height.
    EXPECT_EQ(It->WParam, 32u);
    EXPECT_EQ(It->LParam, MAKELPARAM(2560, 1440));
    // The order matters too: the display change comes before the work-area notice.
    EXPECT_EQ(Log().Messages(W, {WM_DISPLAYCHANGE, WM_SETTINGCHANGE}),
              (std::vector<UINT>{WM_DISPLAYCHANGE, WM_SETTINGCHANGE}));
  }
  EXPECT_EQ(Log().Count(Child, WM_DISPLAYCHANGE), 0u) << "top-level windows only";
  for (const auto& M : Log().Of(WM_SETTINGCHANGE)) EXPECT_EQ(M.WParam, SPI_SETWORKAREA);
  // B was at x 2000, now on the primary monitor of 96 DPI.
  EXPECT_EQ(Log().Count(B, WM_DPICHANGED), 1u);
  EXPECT_EQ(Log().Count(A, WM_DPICHANGED), 0u);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 2560);
  TRect Work;
  SystemParametersInfo(SPI_GETWORKAREA, 0, &Work, 0);
  EXPECT_EQ(Work, Big.WorkArea);
}

TEST_F(DpiTest, WhatWindowsHearDependsOnWhatChanged) {
  HWND A = MakeTop(Bounds(100, 100, 200, 200));
  HWND B = MakeTop(Bounds(2000, 100, 200, 200));
  struct TCase {
    const char* Name;
    TBackendMonitor Left, Right;
    std::size_t Display, Setting, DpiA, DpiB;
  };
  TBackendMonitor RightAt192 = kRight;
  RightAt192.Dpi = 192;
  TBackendMonitor LeftWork = kLeft;
  LeftWork.WorkArea = TRect(0, 40, 1920, 1080);
  const TCase Cases[] = {
      {"the same monitors", kLeft, kRight, 0, 0, 0, 0},
      {"a resolution", kLeft, RightAt192, 1, 0, 0, 1},
      {"a work area", LeftWork, RightAt192, 1, 1, 0, 0},
  };
  // Each row is compared with the layout the row before it left behind, the first with that of
  // SetUp. The last row keeps the right monitor at 192 DPI, so the work area is its sole
  // difference. A display change is announced in both changed rows, a setting change just for the
  // work area.
  for (const TCase& C : Cases) {
    Log().Clear();
    Headless->SetMonitors({C.Left, C.Right});
    EXPECT_EQ(Log().Count(A, WM_DISPLAYCHANGE), C.Display) << C.Name;
    EXPECT_EQ(Log().Count(A, WM_SETTINGCHANGE), C.Setting) << C.Name;
    EXPECT_EQ(Log().Count(A, WM_DPICHANGED), C.DpiA) << C.Name;
    EXPECT_EQ(Log().Count(B, WM_DPICHANGED), C.DpiB) << C.Name;
  }
  EXPECT_EQ(GetDpiForWindow(B), 192u);
}

TEST_F(DpiTest, AChangedScreenDpiReachesWindowsOfMonitorsWithoutTheirOwn) {
  // With no monitors listed, the screen's own DPI is the one that counts.
  Headless->SetMonitors({});
  HWND W = MakeTop(Bounds(100, 100, 400, 300));
  Record(W);
  Headless->SetScreenDpi(120);
  ASSERT_EQ(Changes.size(), 1u);
  EXPECT_EQ(Changes[0].WParam, MAKEWPARAM(120, 120));
  // The factor is 120 / 96 = 1.25: 400 x 300 becomes 500 x 375, with the top-left corner kept at
  // 100, 100.
  EXPECT_EQ(Changes[0].Suggested, TRect(100, 100, 600, 475));
  EXPECT_EQ(GetDpiForWindow(W), 120u);
  EXPECT_EQ(Log().Count(W, WM_DISPLAYCHANGE), 1u);
}

TEST_F(DpiTest, AWindowOfARemovedMonitorComesBack) {
  HWND W = MakeTop(Bounds(2500, 200, 400, 300));
  HWND Straddling = MakeTop(Bounds(1800, 500, 400, 300));
  Record(W);
  Headless->SetMonitors({kLeft});
  // The right edge of the work area less the width gives 1920 - 400 = 1520; y 200 already fits and
  // stays.
  EXPECT_EQ(WindowRect(W), Bounds(1520, 200, 400, 300)) << "onto the nearest work area, keeping its size";
  EXPECT_EQ(WindowRect(Straddling), Bounds(1800, 500, 400, 300)) << "still partly visible: left alone";
  ASSERT_EQ(Changes.size(), 1u);
  EXPECT_EQ(Changes[0].WParam, MAKEWPARAM(96, 96));
  EXPECT_EQ(GetDpiForWindow(W), 96u);
  // This window had 280 of its 400 pixels on the removed monitor, so its resolution changes
  // although it is not moved.
  EXPECT_EQ(GetDpiForWindow(Straddling), 96u);
}

}  // namespace vx::test
