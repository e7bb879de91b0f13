// Device contexts of windows paint into their top-level window's surface,
// at the window's offset, clipped to what can be seen and, inside
// BeginPaint, to the update region.

#include <gtest/gtest.h>

#include "platform/backend/Backend.h"
#include "platform/win/Gdi.h"
#include "platform/win/Headless.h"
#include "platform/win/Messages.h"
#include "platform/win/Painting.h"
#include "platform/win/WindowManager.h"

namespace vx {
namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);

LRESULT PaintRedProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Msg == WM_PAINT) {
    PAINTSTRUCT PS;
    HDC DC = BeginPaint(Wnd, &PS);
    HBRUSH B = CreateSolidBrush(kRed);
    TRect All(0, 0, 1000, 1000);
    FillRect(DC, &All, B);
    DeleteObject(B);
    EndPaint(Wnd, &PS);
    return 0;
  }
  if (Msg == WM_ERASEBKGND) return 1;
  return DefWindowProc(Wnd, Msg, WParam, LParam);
}

// Every test gets a fresh popup of 200 by 150 and reads back what was drawn through SurfacePixel,
// whose coordinates count from the popup's own corner, not from the screen. Pending messages are
// processed after creation and destruction, so painting left over from one step does not mix with
// the next.
class GdiWindowDC : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fixture object is new for each test but this flag lasts as long as the process, so the
    // two classes are registered once.
    static bool Registered = false;
    if (!Registered) {
      WNDCLASS C;
      // This class paints red in WM_PAINT, while the plain one below leaves painting to
      // DefWindowProc and has a white background, so red shows who drew.
      C.lpfnWndProc = PaintRedProc;
      C.lpszClassName = "GdiWindowDCTest";
      RegisterClass(&C);
      WNDCLASS Plain;
      Plain.lpfnWndProc = DefWindowProc;
      Plain.hbrBackground = reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
      Plain.lpszClassName = "GdiWindowDCPlain";
      RegisterClass(&Plain);
      Registered = true;
    }
    // WS_CLIPCHILDREN keeps the popup's own DC off its children, which
    // ParentDCLeavesClippedChildrenAlone depends on.
    Top = CreateWindowEx(0, "GdiWindowDCPlain", "top", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 100, 100, 200, 150,
                         nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(Top, nullptr);
    ProcessPendingMessages();
  }
  void TearDown() override {
    DestroyWindow(Top);
    ProcessPendingMessages();
  }
  // The colour of a pixel of the top-level window's surface.
  COLORREF SurfacePixel(Integer X, Integer Y) {
    TWindowDCInfo Info;
    // Without a surface the answer is CLR_INVALID, which has its top byte set and so equals no
    // colour that RGB can make.
    if (!GetWindowPaintTarget(Top, true, Info) || !Info.Surface) return CLR_INVALID;
    // The surface keeps red in bits 16 to 23, whereas a COLORREF keeps it in the lowest byte, so
    // 0x00FF0000 becomes RGB(255, 0, 0).
    const UInt32 P = Info.Surface->Pixel(X, Y);
    return RGB((P >> 16) & 0xFF, (P >> 8) & 0xFF, P & 0xFF);
  }
  HWND Top = nullptr;
};

TEST_F(GdiWindowDC, ChildDCPaintsAtItsOffsetClippedToTheChild) {
  HWND Child = CreateWindowEx(0, "GdiWindowDCPlain", "child", WS_CHILD | WS_VISIBLE, 20, 30, 50, 40, Top, nullptr,
                              nullptr, nullptr);
  ProcessPendingMessages();
  HDC DC = GetDC(Child);
  ASSERT_NE(DC, nullptr);
  EXPECT_EQ(WindowFromDC(DC), Child);
  EXPECT_EQ(GetObjectType(DC), OBJ_DC);
  HBRUSH B = CreateSolidBrush(kRed);
  // The rectangle reaches past the child on every side, so only the DC's clipping can limit the
  // red.
  TRect All(-100, -100, 1000, 1000);
  FillRect(DC, &All, B);
  DeleteObject(B);
  // The child covers x 20 to 69 and y 30 to 69 of the surface. The checks take its first and last
  // pixel, then the columns just outside, 70 and 19.
  EXPECT_EQ(SurfacePixel(20, 30), kRed);
  EXPECT_EQ(SurfacePixel(69, 69), kRed);
  EXPECT_NE(SurfacePixel(70, 30), kRed);
  EXPECT_NE(SurfacePixel(19, 30), kRed);
  TRect Box;
  // The box comes in the child's own coordinates, so it starts at 0, 0 and not at 20, 30.
  GetClipBox(DC, &Box);
  EXPECT_EQ(Box, TRect(0, 0, 50, 40));
  EXPECT_EQ(ReleaseDC(Child, DC), 1);
  // A released DC is gone: drawing on it fails.
  EXPECT_EQ(FillRect(DC, &All, reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
  DestroyWindow(Child);
}

TEST_F(GdiWindowDC, ParentDCLeavesClippedChildrenAlone) {
  HWND Child = CreateWindowEx(0, "GdiWindowDCPlain", "child", WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, Top, nullptr,
                              nullptr, nullptr);
  ProcessPendingMessages();
  HDC DC = GetDC(Top);
  HBRUSH B = CreateSolidBrush(kRed);
  // The fill covers the whole popup. The child occupies 10 to 29 both ways, so (5, 5) turns red
  // and (15, 15) must not.
  TRect All(0, 0, 200, 150);
  FillRect(DC, &All, B);
  DeleteObject(B);
  ReleaseDC(Top, DC);
  EXPECT_EQ(SurfacePixel(5, 5), kRed);
  EXPECT_NE(SurfacePixel(15, 15), kRed);
  DestroyWindow(Child);
}

TEST_F(GdiWindowDC, BeginPaintClipsToTheUpdateRegion) {
  HWND W = CreateWindowEx(0, "GdiWindowDCTest", "paint", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, Top, nullptr, nullptr,
                          nullptr);
  ProcessPendingMessages();
  // Repaint the whole window white, then invalidate a part only.
  HDC DC = GetDC(W);
  TRect All(0, 0, 100, 100);
  FillRect(DC, &All, reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  ReleaseDC(W, DC);
  // Right and bottom are exclusive: the part holds x 10 to 29 and y 10 to 19, which makes (29, 19)
  // its last pixel and (30, 10) the first one outside.
  const TRect Part(10, 10, 30, 20);
  InvalidateRect(W, &Part, FALSE);
  // UpdateWindow has WM_PAINT handled before it returns, so the pixels can be read without
  // processing the queue. PaintRedProc fills far more than the part, and the white left around it
  // proves the clip.
  UpdateWindow(W);
  EXPECT_EQ(SurfacePixel(10, 10), kRed);
  EXPECT_EQ(SurfacePixel(29, 19), kRed);
  EXPECT_EQ(SurfacePixel(30, 10), RGB(255, 255, 255));
  EXPECT_EQ(SurfacePixel(50, 50), RGB(255, 255, 255));
  DestroyWindow(W);
}

TEST_F(GdiWindowDC, ADCOfADestroyedWindowDrawsNothing) {
  HWND Child = CreateWindowEx(0, "GdiWindowDCPlain", "child", WS_CHILD | WS_VISIBLE, 0, 0, 30, 30, Top, nullptr,
                              nullptr, nullptr);
  HDC DC = GetDC(Child);
  // The window goes while its DC is still held. The fill below reports success, yet no black may
  // reach the surface where the child was.
  DestroyWindow(Child);
  TRect All(0, 0, 30, 30);
  // The DC stays valid until released, but paints nowhere.
  EXPECT_NE(FillRect(DC, &All, reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
  EXPECT_NE(SurfacePixel(5, 5), RGB(0, 0, 0));
  ReleaseDC(Child, DC);
}

TEST_F(GdiWindowDC, ScreenDCMeasuresText) {
  // A null window asks for the DC of the screen, which is released with a null window too.
  HDC Screen = GetDC(nullptr);
  ASSERT_NE(Screen, nullptr);
  TSize S;
  EXPECT_TRUE(GetTextExtentPoint32(Screen, "Screen", &S));
  EXPECT_GT(S.cx, 0);
  EXPECT_EQ(GetDeviceCaps(Screen, LOGPIXELSX), 96);
  EXPECT_EQ(GetDeviceCaps(Screen, HORZRES), Backend().ScreenSize().cx);
  ReleaseDC(nullptr, Screen);
}

TEST_F(GdiWindowDC, MirroredWindowsGetMirroredDCs) {
  HWND Rtl = CreateWindowEx(WS_EX_LAYOUTRTL, "GdiWindowDCPlain", "rtl", WS_CHILD | WS_VISIBLE, 0, 0, 100, 50, Top,
                            nullptr, nullptr, nullptr);
  ProcessPendingMessages();
  HDC DC = GetDC(Rtl);
  EXPECT_EQ(GetLayout(DC), LAYOUT_RTL);
  HBRUSH B = CreateSolidBrush(kRed);
  // In a mirrored DC x counts from the right edge. The child is 100 wide, so x 0 to 9 lands on
  // surface columns 90 to 99, which is why (95, 5) is red and (5, 5) is not.
  TRect R(0, 0, 10, 10);
  FillRect(DC, &R, B);
  DeleteObject(B);
  ReleaseDC(Rtl, DC);
  EXPECT_EQ(SurfacePixel(95, 5), kRed);
  EXPECT_NE(SurfacePixel(5, 5), kRed);
  DestroyWindow(Rtl);
}

}  // namespace
}  // namespace vx
