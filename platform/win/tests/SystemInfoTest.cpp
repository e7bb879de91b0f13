/*
 * Checks the system-wide answers a program reads: metrics, parameters, colours and monitors,
 * against the fixed values of a simulated 1920 by 1080 screen at 96 dpi. Several tests also change
 * a setting and look for its effect elsewhere, such as in a logged broadcast, an existing brush or
 * the double-click time. These settings outlive a single test and the fixture doesn't reset them,
 * so a test that changes one puts the usual value back itself.
 */
#include "platform/win/tests/WinTestSupport.h"

namespace vx::test {

namespace {

class SystemInfoTest : public TWinTest {};

}  // namespace

TEST_F(SystemInfoTest, MetricsOfA96DpiScreen) {
  struct TCase {
    Integer Index;
    Integer Value;
  };
  // Some values follow from others. The full-screen client height is the work area's 1040 less the
  // 23 of the caption. A maximized window sticks out by frame and padding, 4 + 4 on each side,
  // which gives 1920 + 16 = 1936 and 1040 + 16 = 1056. An unknown index gives 0.
  const TCase Cases[] = {
      {SM_CXSCREEN, 1920},  {SM_CYSCREEN, 1080},  {SM_CXVSCROLL, 17},   {SM_CYHSCROLL, 17},
      {SM_CYCAPTION, 23},   {SM_CXBORDER, 1},     {SM_CXEDGE, 2},       {SM_CXFRAME, 4},
      {SM_CXDLGFRAME, 3},   {SM_CXDOUBLECLK, 4},  {SM_CYDOUBLECLK, 4},  {SM_CXDRAG, 4},
      {SM_CXSMICON, 16},    {SM_CXICON, 32},      {SM_CMONITORS, 1},    {SM_MOUSEWHEELPRESENT, 1},
      {SM_CXFULLSCREEN, 1920}, {SM_CYFULLSCREEN, 1040 - 23}, {SM_CXMAXIMIZED, 1936}, {SM_CYMAXIMIZED, 1056},
      {SM_CXVIRTUALSCREEN, 1920}, {SM_SWAPBUTTON, 0}, {SM_CXPADDEDBORDER, 4}, {-1, 0}, {9999, 0},
  };
  for (const TCase& C : Cases) EXPECT_EQ(GetSystemMetrics(C.Index), C.Value) << C.Index;
  // Sizes scale with the resolution, counts do not.
  EXPECT_EQ(GetSystemMetricsForDpi(SM_CXVSCROLL, 144), 26);
  // A size is multiplied by dpi / 96 and rounded: 23 * 2 = 46 here, and 17 * 1.5 = 25.5 becomes 26
  // above. The number of mouse buttons stays 5.
  EXPECT_EQ(GetSystemMetricsForDpi(SM_CYCAPTION, 192), 46);
  EXPECT_EQ(GetSystemMetricsForDpi(SM_CMOUSEBUTTONS, 192), 5);
  EXPECT_EQ(GetDpiForSystem(), 96u);
}

TEST_F(SystemInfoTest, SystemParameters) {
  TRect Work;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &Work, 0));
  EXPECT_EQ(Work, TRect(0, 0, 1920, 1040));
  UINT Lines = 0;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &Lines, 0));
  EXPECT_EQ(Lines, 3u);
  // The set action takes its value in the second argument, while the get action writes through the
  // pointer.
  ASSERT_TRUE(SystemParametersInfo(SPI_SETWHEELSCROLLLINES, 5, nullptr, 0));
  SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &Lines, 0);
  EXPECT_EQ(Lines, 5u);
  SystemParametersInfo(SPI_SETWHEELSCROLLLINES, 3, nullptr, 0);
  BOOL Flag = FALSE;
  EXPECT_TRUE(SystemParametersInfo(SPI_GETDRAGFULLWINDOWS, 0, &Flag, 0));
  EXPECT_TRUE(Flag);
  // Flag is still TRUE from the call before, so reading FALSE proves that this call wrote it.
  EXPECT_TRUE(SystemParametersInfo(SPI_GETFLATMENU, 0, &Flag, 0));
  EXPECT_FALSE(Flag);
  NONCLIENTMETRICS NCM;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof NCM, &NCM, 0));
  EXPECT_STREQ(NCM.lfMessageFont.lfFaceName, "Segoe UI");
  // A negative height gives the character height without the internal leading: 12 pixels, or 9
  // points at 96 dpi.
  EXPECT_EQ(NCM.lfMessageFont.lfHeight, -12);
  EXPECT_EQ(NCM.iScrollWidth, 17);
  // Failures.
  NCM.cbSize = 4;
  // The size inside the structure is what gets checked, and one that fits no known layout is
  // refused.
  EXPECT_FALSE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, 0, &NCM, 0));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_FALSE(SystemParametersInfo(SPI_GETWORKAREA, 0, nullptr, 0));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_FALSE(SystemParametersInfo(0xFFFF, 0, &Flag, 0));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_SPI_VALUE);
  // Double-click settings reach the input side.
  ASSERT_TRUE(SystemParametersInfo(SPI_SETDOUBLECLICKTIME, 300, nullptr, 0));
  EXPECT_EQ(GetDoubleClickTime(), 300u);
  SystemParametersInfo(SPI_SETDOUBLECLICKTIME, 0, nullptr, 0);
  EXPECT_EQ(GetDoubleClickTime(), 500u) << "0 restores the default";
}

TEST_F(SystemInfoTest, SettingChangesAreBroadcastWhenAsked) {
  HWND W = MakeTop(Bounds(0, 0, 10, 10));
  Log().Clear();
  // Three lines is already the default, so the broadcast follows from the flag and not from a
  // difference in value. WParam tells the windows which setting was written.
  SystemParametersInfo(SPI_SETWHEELSCROLLLINES, 3, nullptr, SPIF_SENDCHANGE);
  ASSERT_EQ(Log().Count(W, WM_SETTINGCHANGE), 1u);
  EXPECT_EQ(Log().Of(WM_SETTINGCHANGE)[0].WParam, SPI_SETWHEELSCROLLLINES);
}

TEST_F(SystemInfoTest, SystemColoursAndBrushes) {
  struct TCase {
    Integer Index;
    COLORREF Color;
  };
  // An index outside the table gives 0, which is also black; only the brush call below, with its
  // null result, tells the two apart.
  for (const TCase& C : {TCase{COLOR_WINDOW, RGB(255, 255, 255)}, TCase{COLOR_BTNFACE, RGB(240, 240, 240)},
                         TCase{COLOR_HIGHLIGHT, RGB(0, 120, 215)}, TCase{COLOR_WINDOWTEXT, 0},
                         TCase{COLOR_INFOBK, RGB(255, 255, 225)}, TCase{-1, 0}, TCase{31, 0}})
    EXPECT_EQ(GetSysColor(C.Index), C.Color) << C.Index;
  HBRUSH B = GetSysColorBrush(COLOR_BTNFACE);
  ASSERT_NE(B, nullptr);
  // Asking twice gives the same handle, so callers share one brush per colour.
  EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), B);
  EXPECT_EQ(GetObjectType(B), OBJ_BRUSH);
  // Deleting a system brush reports success but leaves it usable, so code that deletes each brush
  // it was given does no harm.
  EXPECT_TRUE(DeleteObject(B));
  EXPECT_EQ(GetObjectType(B), OBJ_BRUSH) << "stock brushes stay";
  EXPECT_EQ(GetSysColorBrush(99), nullptr);
  HWND W = MakeTop(Bounds(0, 0, 10, 10));
  Log().Clear();
  const Integer E = COLOR_BTNFACE;
  const COLORREF Red = RGB(255, 0, 0);
  ASSERT_TRUE(SetSysColors(1, &E, &Red));
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), Red);
  COLORREF Now;
  // B was fetched before the change, yet it now paints in the new colour, so a handle kept by a
  // window class stays up to date.
  ASSERT_TRUE(BrushSolidColor(B, Now));
  EXPECT_EQ(Now, Red) << "the stock brush follows";
  EXPECT_EQ(Log().Count(W, WM_SYSCOLORCHANGE), 1u);
  const COLORREF Face = RGB(240, 240, 240);
  SetSysColors(1, &E, &Face);
  EXPECT_FALSE(SetSysColors(1, nullptr, nullptr));
}

TEST_F(SystemInfoTest, MonitorsAndWorkAreas) {
  TBackendMonitor Left, Right;
  Left.Bounds = TRect(0, 0, 1920, 1080);
  Left.WorkArea = TRect(0, 0, 1920, 1040);
  Left.Primary = true;
  Left.DeviceName = "\\\\.\\DISPLAY1";
  // The second screen starts where the first ends and is 1280 wide, so the virtual screen is 1920
  // + 1280 = 3200. Primary is not set on it, which is why its dwFlags is 0 below.
  Right.Bounds = TRect(1920, 0, 3200, 1024);
  Right.WorkArea = TRect(1920, 0, 3200, 1024);
  Right.DeviceName = "\\\\.\\DISPLAY2";
  Headless->SetMonitors({Left, Right});
  EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 2);
  EXPECT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), 3200);
  const HMONITOR M1 = MonitorFromPoint({10, 10}, MONITOR_DEFAULTTONULL);
  const HMONITOR M2 = MonitorFromPoint({2000, 10}, MONITOR_DEFAULTTONULL);
  ASSERT_NE(M1, nullptr);
  ASSERT_NE(M2, nullptr);
  EXPECT_NE(M1, M2);
  struct TCase {
    TPoint P;
    DWORD Flags;
    HMONITOR Expected;
  };
  // The point at x = 5000 lies on neither screen, so the flag alone decides: nothing, the primary
  // one, or the nearest, which is the right one. At x = -50 the nearest is the left one.
  for (const TCase& C : {TCase{{5000, 10}, MONITOR_DEFAULTTONULL, nullptr}, TCase{{5000, 10}, MONITOR_DEFAULTTOPRIMARY, M1},
                         TCase{{5000, 10}, MONITOR_DEFAULTTONEAREST, M2}, TCase{{-50, 500}, MONITOR_DEFAULTTONEAREST, M1}})
    EXPECT_EQ(MonitorFromPoint(C.P, C.Flags), C.Expected);
  // 120 columns of this rectangle are on the left screen and 580 on the right one.
  const TRect Mostly(1800, 0, 2500, 100);
  EXPECT_EQ(MonitorFromRect(&Mostly, MONITOR_DEFAULTTONULL), M2) << "the monitor with the larger share";
  HWND W = MakeTop(Bounds(2100, 100, 200, 200));
  EXPECT_EQ(MonitorFromWindow(W, MONITOR_DEFAULTTONULL), M2);
  MONITORINFOEX Info;
  ASSERT_TRUE(GetMonitorInfo(M2, &Info));
  EXPECT_EQ(Info.rcMonitor, Right.Bounds);
  EXPECT_EQ(Info.dwFlags, 0u);
  EXPECT_STREQ(Info.szDevice, "\\\\.\\DISPLAY2");
  MONITORINFO Plain;
  ASSERT_TRUE(GetMonitorInfo(M1, &Plain));
  EXPECT_EQ(Plain.dwFlags, MONITORINFOF_PRIMARY);
  EXPECT_EQ(Plain.rcWork, Left.WorkArea);
  Plain.cbSize = 3;
  EXPECT_FALSE(GetMonitorInfo(M1, &Plain));
  // The right size is restored so that the next call can fail only because of the handle.
  Plain.cbSize = sizeof Plain;
  EXPECT_FALSE(GetMonitorInfo(reinterpret_cast<HMONITOR>(static_cast<UINT_PTR>(0x77)), &Plain));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_MONITOR_HANDLE);
  Integer Count = 0;
  // A lambda that converts to a plain callback can't capture, so the counter travels as a pointer
  // in the LPARAM. Returning TRUE keeps the enumeration going.
  EnumDisplayMonitors(
      nullptr, nullptr, [](HMONITOR, HDC, LPRECT, LPARAM L) -> BOOL {
        ++*reinterpret_cast<Integer*>(L);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&Count));
  EXPECT_EQ(Count, 2);
  // An empty list brings back the single default screen for the tests that follow.
  Headless->SetMonitors({});
  EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 1);
}

}  // namespace vx::test
