// The screen DC draws above every window; what it draws stays until a
// window paints there, and reading from it gives the screen as it shows.

#include "platform/win/Gdi.h"
#include "platform/win/tests/GdiTestHelpers.h"
#include "platform/win/tests/WinTestSupport.h"

namespace vx::test {

namespace {

class GdiScreenDC : public TWinTest {
 protected:
  void SetUp() override {
    TWinTest::SetUp();
    Top = MakeTop(TRect(100, 100, 300, 250));
    Drain();
    // The class background is the window colour: white.
    ASSERT_EQ(Headless->ScreenPixel(150, 150), 0xFFFFFFu);
  }
  UInt32 At(Integer X, Integer Y) { return Headless->ScreenPixel(X, Y); }
  HWND Top = nullptr;
};

// The screen DCs the class library asks for.
enum TScreenDCKind { sdGetDC, sdDesktopWindowDC, sdDisplay };

HDC OpenScreenDC(TScreenDCKind K) {
  switch (K) {
    case sdGetDC: return GetDC(nullptr);
    case sdDesktopWindowDC: return GetWindowDC(GetDesktopWindow());
    default: return CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  }
}

void CloseScreenDC(TScreenDCKind K, HDC DC) {
  if (K == sdDisplay) DeleteDC(DC);
  else ReleaseDC(K == sdGetDC ? nullptr : GetDesktopWindow(), DC);
}

}  // namespace

TEST_F(GdiScreenDC, EveryScreenDCDrawsAboveTheWindows) {
  for (TScreenDCKind K : {sdGetDC, sdDesktopWindowDC, sdDisplay}) {
    SCOPED_TRACE(int(K));
    HDC DC = OpenScreenDC(K);
    ASSERT_NE(DC, nullptr);
    HBRUSH B = CreateSolidBrush(RGB(255, 0, 0));
    // Across the window's edge: over the window and over the desktop.
    const TRect R(90, 90, 120, 120);
    EXPECT_NE(FillRect(DC, &R, B), 0);
    DeleteObject(B);
    CloseScreenDC(K, DC);
    EXPECT_EQ(At(95, 95), 0xFF0000u);
    EXPECT_EQ(At(110, 110), 0xFF0000u);
    EXPECT_EQ(At(120, 120), 0xFFFFFFu);
    EXPECT_EQ(At(89, 89), 0x3A6EA5u) << "the desktop";
    // The window repaints and the drawing goes where it paints.
    RedrawWindow(Top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_EQ(At(110, 110), 0xFFFFFFu);
    EXPECT_EQ(At(95, 95), 0xFF0000u) << "no window painted the desktop part";
    // Cleared for the next case.
    HDC Again = GetDC(nullptr);
    const TRect All(0, 0, 400, 400);
    HBRUSH Desktop = CreateSolidBrush(RGB(0x3A, 0x6E, 0xA5));
    FillRect(Again, &All, Desktop);
    DeleteObject(Desktop);
    ReleaseDC(nullptr, Again);
    RedrawWindow(Top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_EQ(At(95, 95), 0x3A6EA5u);
  }
}

TEST_F(GdiScreenDC, XorLinesTwiceLeaveTheScreenAsItWas) {
  HDC DC = GetDC(nullptr);
  const std::vector<TPoint> Probe = {{80, 150}, {100, 150}, {150, 150}, {299, 150}, {320, 150}};
  std::vector<UInt32> Before;
  for (const TPoint& P : Probe) Before.push_back(At(P.X, P.Y));
  for (Integer Mode : {R2_XORPEN, R2_NOT}) {
    SCOPED_TRACE(Mode);
    SetROP2(DC, Mode);
    HPEN Pen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    HGDIOBJ Old = SelectObject(DC, Pen);
    MoveToEx(DC, 50, 150, nullptr);
    LineTo(DC, 350, 150);
    // Inverted: black over the white window, the complement over the desktop.
    EXPECT_EQ(At(150, 150), 0x000000u);
    EXPECT_EQ(At(80, 150), 0x3A6EA5u ^ 0xFFFFFFu);
    EXPECT_EQ(At(150, 151), 0xFFFFFFu) << "one pixel wide";
    MoveToEx(DC, 50, 150, nullptr);
    LineTo(DC, 350, 150);
    for (std::size_t I = 0; I < Probe.size(); ++I) EXPECT_EQ(At(Probe[I].X, Probe[I].Y), Before[I]) << I;
    SelectObject(DC, Old);
    DeleteObject(Pen);
  }
  // A focus-rectangle rubber band, drawn and taken back.
  const TRect Band(60, 60, 200, 180);
  DrawFocusRect(DC, &Band);
  EXPECT_NE(At(60, 100), 0x3A6EA5u);
  DrawFocusRect(DC, &Band);
  EXPECT_EQ(At(60, 100), 0x3A6EA5u);
  EXPECT_EQ(At(199, 120), 0xFFFFFFu);
  ReleaseDC(nullptr, DC);
}

TEST_F(GdiScreenDC, ReadingGivesTheComposedScreen) {
  HDC DC = GetDC(nullptr);
  // The window, the desktop, and drawing on the screen above them.
  EXPECT_EQ(GetPixel(DC, 150, 150), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(DC, 10, 10), RGB(0x3A, 0x6E, 0xA5));
  SetPixel(DC, 160, 160, RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(DC, 160, 160), RGB(0, 255, 0));
  EXPECT_EQ(At(160, 160), 0x00FF00u);
  EXPECT_EQ(GetPixel(DC, -1, 0), CLR_INVALID);
  // A copy of the screen into a bitmap.
  testing::TDibCanvas Copy(20, 20, RGB(1, 2, 3));
  ASSERT_NE(BitBlt(Copy.DC(), 0, 0, 20, 20, DC, 90, 150, SRCCOPY), 0);
  EXPECT_EQ(Copy.Pixel(0, 5), RGB(0x3A, 0x6E, 0xA5));
  EXPECT_EQ(Copy.Pixel(15, 5), RGB(255, 255, 255));
  EXPECT_EQ(Copy.Pixel(0, 10), RGB(0x3A, 0x6E, 0xA5));
  EXPECT_EQ(Copy.Pixel(19, 19), RGB(255, 255, 255));
  ASSERT_NE(BitBlt(Copy.DC(), 0, 0, 20, 20, DC, 150, 150, SRCCOPY), 0);
  EXPECT_EQ(Copy.Pixel(10, 10), RGB(0, 255, 0));
  ReleaseDC(nullptr, DC);
}

TEST_F(GdiScreenDC, ABitmapBlittedOntoTheScreenAndBack) {
  // What a drag image does: save the background, draw, restore.
  HDC DC = GetDC(nullptr);
  testing::TDibCanvas Saved(40, 40);
  BitBlt(Saved.DC(), 0, 0, 40, 40, DC, 80, 80, SRCCOPY);
  testing::TDibCanvas Image(40, 40, RGB(0, 0, 255));
  BitBlt(DC, 80, 80, 40, 40, Image.DC(), 0, 0, SRCCOPY);
  EXPECT_EQ(At(85, 85), 0x0000FFu);
  EXPECT_EQ(At(110, 110), 0x0000FFu);
  BitBlt(DC, 80, 80, 40, 40, Saved.DC(), 0, 0, SRCCOPY);
  EXPECT_EQ(At(85, 85), 0x3A6EA5u);
  EXPECT_EQ(At(110, 110), 0xFFFFFFu);
  ReleaseDC(nullptr, DC);
  const std::string File = ::testing::TempDir() + "/screen-dc.png";
  EXPECT_TRUE(Headless->SaveScreenAreaToPng(TRect(80, 80, 120, 120), File));
}

TEST_F(GdiScreenDC, AWindowMovedAwayTakesTheDrawingWithIt) {
  HDC DC = GetDC(nullptr);
  const TRect R(150, 150, 160, 160);
  HBRUSH B = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(DC, &R, B);
  DeleteObject(B);
  ReleaseDC(nullptr, DC);
  EXPECT_EQ(At(155, 155), 0xFF0000u);
  SetWindowPos(Top, nullptr, 500, 500, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  Drain();
  EXPECT_EQ(At(155, 155), 0x3A6EA5u);
  EXPECT_EQ(At(555, 555), 0xFFFFFFu);
}

}  // namespace vx::test
