// Popup menus in real windows on the X server (Xvfb in the test run): the
// menu window draws item bitmaps and owner-drawn items at the heights they
// ask for. Without the display run (VX_DISPLAY_TESTS) they are skipped.

#include <gtest/gtest.h>

#include "platform/backend/tests/DisplayTestSupport.h"
#include "platform/vcl/tests/RealFormTestSupport.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"
#include "platform/win/Windows.h"

namespace vx {
namespace {

using displaytest::At;
using displaytest::Pump;
using displaytest::Xdo;

class MenusRealWindowTest : public displaytest::RealFormTest {
 protected:
  // The colour the screen shows (0x00RRGGBB).
  static UInt32 ScreenRgb(Integer X, Integer Y) {
    HDC DC = GetDC(nullptr);
    const COLORREF C = GetPixel(DC, X, Y);
    ReleaseDC(nullptr, DC);
    return (GetRValue(C) << 16) | (GetGValue(C) << 8) | GetBValue(C);
  }
  static Integer CountRgb(const TRect& R, UInt32 Colour) {
    Integer N = 0;
    for (Integer Y = R.Top; Y < R.Bottom; ++Y)
      for (Integer X = R.Left; X < R.Right; ++X) N += ScreenRgb(X, Y) == Colour;
    return N;
  }
};

TEST_F(MenusRealWindowTest, ThePopupMenuDrawsItsItemsBitmapAndAnOwnerDrawnItemAtItsHeight) {
  auto* Menu = new TPopupMenu(Form);
  auto* Plain = new TMenuItem(Form);
  Plain->SetCaption("&Plain");
  auto* Pictured = new TMenuItem(Form);
  Pictured->SetCaption("Pi&ctured");
  TBitmap B;
  B.SetPixelFormat(pf24bit);
  B.SetSize(20, 24);
  B.Canvas()->Brush()->SetColor(clRed);
  B.Canvas()->FillRect(TRect(0, 0, 20, 24));
  B.Canvas()->Brush()->SetColor(clWhite);
  B.Canvas()->FillRect(TRect(0, 23, 20, 24));  // the transparent colour
  Pictured->SetBitmap(&B);
  auto* Drawn = new TMenuItem(Form);
  Drawn->SetCaption("Drawn");
  Drawn->SetOnMeasureItem([](TObject*, TCanvas*, Integer& W, Integer& H) {
    W = 160;
    H = 44;
  });
  Drawn->SetOnAdvancedDrawItem([](TObject*, TCanvas* C, TRect R, TOwnerDrawState) {
    C->Brush()->SetColor(clLime);
    C->FillRect(R);
  });
  for (TMenuItem* I : {Plain, Pictured, Drawn}) Menu->Items()->Add(I);

  // Looks at the menu while its loop runs, then closes it.
  TRect PicturedR{}, DrawnR{};
  Integer Red = 0, Lime = 0, Ticks = 0;
  TTimer Watch(nullptr);
  Watch.SetInterval(100);
  Watch.SetOnTimer([&](TObject*) {
    HWND W = Menu->WindowHandle();
    if (++Ticks > 50) Menu->CloseMenu();
    if (!W || !IsWindowVisible(W)) return;
    GetMenuItemRect(W, Menu->Handle(), 1, &PicturedR);
    GetMenuItemRect(W, Menu->Handle(), 2, &DrawnR);
    Red = CountRgb(PicturedR, 0xFF0000);
    Lime = CountRgb(DrawnR, 0x00FF00);
    if (Red > 0 && Lime > 0) Menu->CloseMenu();
  });
  Watch.SetEnabled(true);
  const TPoint At = Form->ClientToScreen(TPoint(40, 40));
  Menu->Popup(At.X, At.Y);
  Watch.SetEnabled(false);

  EXPECT_EQ(PicturedR.Height(), 24 + 4);
  EXPECT_EQ(Red, 20 * 23);
  EXPECT_EQ(DrawnR.Height(), 44);
  EXPECT_GE(DrawnR.Width(), 160);
  EXPECT_EQ(Lime, DrawnR.Width() * DrawnR.Height());
}

}  // namespace
}  // namespace vx
