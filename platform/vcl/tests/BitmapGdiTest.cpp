// Plain GDI calls on the device context of a bitmap's canvas draw into the
// bitmap: what they draw shows in Pixels, ScanLine and saved images.

#include <gtest/gtest.h>

#include "platform/rtl/Streams.h"
#include "platform/vcl/Graphics.h"
#include "platform/win/Gdi.h"

namespace vx {
namespace {

class BitmapGdi : public ::testing::TestWithParam<TPixelFormat> {
 protected:
  void SetUp() override {
    B.SetPixelFormat(GetParam());
    B.SetSize(40, 20);
    // A 32-bit bitmap starts transparent black: make every format start white.
    PatBlt(B.Canvas()->Handle(), 0, 0, 40, 20, WHITENESS);
  }
  // The colour of a pixel as read through the bitmap's own scan line.
  TColor Scan(Integer X, Integer Y) {
    if (GetParam() != pf24bit && GetParam() != pf32bit) return B.Canvas()->Pixels(X, Y);
    const Byte* Row = static_cast<const Byte*>(B.ScanLine(Y));
    const Integer Step = GetParam() == pf32bit ? 4 : 3;
    const Byte* P = Row + X * Step;
    return RGB(P[2], P[1], P[0]);
  }
  TBitmap B;
};

TEST_P(BitmapGdi, FillRectLineAndTextShowInThePixels) {
  HDC DC = B.Canvas()->Handle();
  HBRUSH Red = CreateSolidBrush(clRed);
  TRect R(0, 0, 10, 10);
  FillRect(DC, &R, Red);
  DeleteObject(Red);
  HPEN Blue = CreatePen(PS_SOLID, 1, clBlue);
  HGDIOBJ Old = SelectObject(DC, Blue);
  MoveToEx(DC, 12, 15, nullptr);
  LineTo(DC, 30, 15);
  SelectObject(DC, Old);
  DeleteObject(Blue);
  EXPECT_EQ(B.Canvas()->Pixels(5, 5), clRed);
  EXPECT_EQ(B.Canvas()->Pixels(20, 15), clBlue);
  EXPECT_EQ(B.Canvas()->Pixels(20, 5), clWhite);
  EXPECT_EQ(Scan(5, 5), clRed);
  EXPECT_EQ(Scan(20, 15), clBlue);
  // Text in black on the white part leaves dark pixels in its box.
  SetBkMode(DC, TRANSPARENT);
  SetTextColor(DC, clBlack);
  TextOut(DC, 12, 0, "WW", 2);
  Integer Dark = 0;
  for (Integer Y = 0; Y < 12; ++Y)
    for (Integer X = 12; X < 40; ++X)
      if (Scan(X, Y) != clWhite) ++Dark;
  EXPECT_GT(Dark, 0);
  // A saved copy has what was drawn.
  TMemoryStream S;
  B.SaveToStream(&S);
  S.SetPosition(0);
  TBitmap Copy;
  Copy.LoadFromStream(&S);
  EXPECT_EQ(Copy.Canvas()->Pixels(5, 5), clRed);
  EXPECT_EQ(Copy.Canvas()->Pixels(20, 15), clBlue);
  // Drawn onto another canvas, the bitmap brings what GDI put in it.
  TBitmap Other;
  Other.SetPixelFormat(pf24bit);
  Other.SetSize(40, 20);
  Other.Canvas()->Draw(0, 0, &B);
  EXPECT_EQ(Other.Canvas()->Pixels(5, 5), clRed);
  EXPECT_EQ(Other.Canvas()->Pixels(20, 15), clBlue);
}

TEST_P(BitmapGdi, CanvasAndGdiDrawingMix) {
  B.Canvas()->Brush()->SetColor(clLime);
  B.Canvas()->FillRect(TRect(0, 0, 40, 20));
  HDC DC = B.Canvas()->Handle();
  PatBlt(DC, 0, 0, 5, 5, BLACKNESS);
  EXPECT_EQ(Scan(2, 2), clBlack);
  B.Canvas()->SetPixels(3, 3, clRed);
  EXPECT_EQ(GetPixel(DC, 3, 3), static_cast<COLORREF>(clRed));
  EXPECT_EQ(Scan(10, 10), clLime);
}

// Width and then Height: the width set first is kept while there are no
// pixels yet, and the second call makes the image.
TEST(BitmapGdiStock, WidthThenHeightMakeTheImageForAStockBrush) {
  TBitmap B;
  B.SetWidth(200);
  EXPECT_EQ(B.Width(), 200);
  EXPECT_TRUE(B.Empty());
  B.SetHeight(100);
  EXPECT_FALSE(B.Empty());
  EXPECT_EQ(B.Width(), 200);
  EXPECT_EQ(B.Height(), 100);
  TBitmap Copy;
  TBitmap Half;
  Half.SetHeight(7);
  Copy.Assign(&Half);
  EXPECT_EQ(Copy.Height(), 7) << "an empty bitmap's size is copied too";
  B.Canvas()->Brush()->SetColor(clWhite);
  B.Canvas()->FillRect(TRect(0, 0, 200, 100));
  HDC DC = B.Canvas()->Handle();
  const TRect R(0, 0, 50, 5);
  FillRect(DC, &R, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  Integer Black = 0;
  for (Integer Y = 0; Y < 5; ++Y)
    for (Integer X = 0; X < 50; ++X)
      if (GetPixel(DC, X, Y) == 0) ++Black;
  EXPECT_EQ(Black, 250);
  EXPECT_EQ(B.Canvas()->Pixels(25, 2), clBlack);
  EXPECT_EQ(B.Canvas()->Pixels(25, 5), clWhite);
}

INSTANTIATE_TEST_SUITE_P(Formats, BitmapGdi, ::testing::Values(pfDevice, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit));

}  // namespace
}  // namespace vx
