// The canvas: drawing with the font, pen and brush objects on a bitmap.

#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Graphics.h"
#include "platform/win/Gdi.h"

namespace vx {
namespace {

// Draws on a 100 by 60 bitmap of 24 bits per pixel and reads the pixels back to see what the pen,
// brush and font did. C is borrowed from B and lives as long as it does. GoogleTest builds a new
// fixture for each test, so each starts on a white bitmap with default drawing objects. Count over
// the whole bitmap checks two things at once: that a shape has the right area and that nothing of
// that colour landed elsewhere. The last test uses a canvas of its own, with no bitmap behind it.
class CanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    B.SetPixelFormat(pf24bit);
    B.SetSize(100, 60);
    C = B.Canvas();
  }
  // The colour of a pixel, as the canvas reads it.
  TColor At(Integer X, Integer Y) { return C->Pixels(X, Y); }
  // Right and Bottom are excluded, as in Windows rectangles, so TRect(10, 10, 20, 20) covers 100
  // pixels. Only exact colour matches count; blended pixels do not.
  Integer Count(const TRect& R, TColor Color) {
    Integer N = 0;
    for (Integer Y = R.Top; Y < R.Bottom; ++Y)
      for (Integer X = R.Left; X < R.Right; ++X) N += At(X, Y) == Color;
    return N;
  }
  TBitmap B;
  TCanvas* C = nullptr;
};

TEST_F(CanvasTest, NewBitmapsAreWhiteAndFillRectUsesTheBrush) {
  EXPECT_EQ(At(0, 0), clWhite);
  C->Brush()->SetColor(clRed);
  C->FillRect(TRect(10, 10, 20, 20));
  EXPECT_EQ(Count(TRect(0, 0, 100, 60), clRed), 100);
  // Changing the brush after drawing selects the new one on the next call.
  C->Brush()->SetColor(clBlue);
  C->FillRect(TRect(10, 10, 15, 15));
  EXPECT_EQ(Count(TRect(0, 0, 100, 60), clBlue), 25);
  C->Brush()->SetColor(clLime);
  C->FrameRect(TRect(30, 30, 40, 40));
  // The frame is one pixel wide: 10 * 10 less the inner 8 * 8 leaves 36.
  EXPECT_EQ(Count(TRect(0, 0, 100, 60), clLime), 36);
}

TEST_F(CanvasTest, RectangleEllipseAndLinesUseThePen) {
  C->Pen()->SetColor(clRed);
  C->Brush()->SetColor(clBlue);
  C->Rectangle(10, 10, 20, 16);
  EXPECT_EQ(At(10, 10), clRed);
  // Rectangle leaves out its right and bottom coordinates, so the corner at (20, 16) has its last
  // border pixel at (19, 15).
  EXPECT_EQ(At(19, 15), clRed);
  EXPECT_EQ(At(15, 13), clBlue);
  EXPECT_EQ(At(20, 16), clWhite);
  C->MoveTo(30, 5);
  C->LineTo(60, 5);
  EXPECT_EQ(C->PenPos(), TPoint(60, 5));
  // LineTo does not draw its end point: columns 30 to 59 make 30 pixels, although the pen position
  // is 60.
  EXPECT_EQ(Count(TRect(0, 5, 100, 6), clRed), 30);
  C->SetPenPos(TPoint(1, 50));
  C->Pen()->SetWidth(3);
  C->LineTo(40, 50);
  EXPECT_EQ(At(20, 49), clRed);
  EXPECT_EQ(At(20, 51), clRed);
  C->Polyline({TPoint(70, 20), TPoint(90, 20), TPoint(90, 40)});
  EXPECT_EQ(At(90, 30), clRed);
}

TEST_F(CanvasTest, XorPenModeDrawnTwiceRestores) {
  C->Brush()->SetColor(clYellow);
  C->FillRect(TRect(0, 0, 100, 60));
  C->Pen()->SetMode(pmXor);
  C->Pen()->SetColor(clWhite);
  // XOR with white inverts the bits of a pixel, so the second pass undoes the first. The crossing
  // at (50, 30) is inverted by both lines and is already restored after each pass.
  for (Integer Pass = 0; Pass < 2; ++Pass) {
    C->MoveTo(50, 0);
    C->LineTo(50, 60);
    C->MoveTo(0, 30);
    C->LineTo(100, 30);
  }
  EXPECT_EQ(Count(TRect(0, 0, 100, 60), clYellow), 6000);
}

TEST_F(CanvasTest, TextOutUsesTheFontAndMovesThePen) {
  C->Font()->SetName("Arial");
  C->Font()->SetHeight(-12);
  C->Font()->SetColor(clRed);
  C->Brush()->SetStyle(bsClear);
  const TSize S = C->TextExtent("Hello");
  EXPECT_GT(S.cx, 20);
  EXPECT_EQ(C->TextWidth("Hello"), S.cx);
  EXPECT_EQ(C->TextHeight("Hello"), S.cy);
  C->TextOut(10, 10, "Hello");
  EXPECT_EQ(C->PenPos(), TPoint(10 + S.cx, 10));
  EXPECT_GT(Count(TRect(10, 10, 10 + S.cx, 10 + S.cy), clRed), 10);
  EXPECT_EQ(Count(TRect(0, 0, 10, 60), clRed), 0);
  // A solid brush paints the text cell.
  C->Brush()->SetColor(clBlue);
  C->TextOut(10, 30, "Hello");
  EXPECT_GT(Count(TRect(10, 30, 10 + S.cx, 30 + S.cy), clBlue), 20);
}

TEST_F(CanvasTest, TextRectClipsAndFills) {
  C->Font()->SetName("Arial");
  C->Brush()->SetColor(clAqua);
  C->TextRect(TRect(10, 10, 30, 25), 12, 10, "WWWWWWWWWW");
  EXPECT_EQ(At(10, 24), clAqua);
  for (Integer Y = 0; Y < 60; ++Y) EXPECT_EQ(At(31, Y), clWhite);
  // With a format: DrawText placement.
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(clLime);
  TRect R(0, 30, 100, 60);
  String Text = "Mid";
  C->TextRect(R, Text, TTextFormat{tfCenter, tfVerticalCenter, tfSingleLine});
  const TSize S = C->TextExtent("Mid");
  const Integer L = (100 - S.cx) / 2, T = 30 + (30 - S.cy) / 2;
  // DrawText fills just the cell of the centred text, not all of R: its top-left pixel is lime and
  // the one to its left is still white.
  EXPECT_EQ(At(L, T), clLime);
  EXPECT_EQ(At(L - 1, T), clWhite);
  TRect Calc(0, 0, 10, 0);
  String Two = "one two";
  // tfCalcRect measures instead of drawing and writes the result to Calc. At a width of 10 the
  // text breaks at the space, giving two lines.
  C->TextRect(Calc, Two, TTextFormat{tfCalcRect, tfWordBreak});
  EXPECT_EQ(Calc.Height(), 2 * S.cy);
  EXPECT_EQ(TextFormatFlags(TTextFormat{tfCenter, tfSingleLine, tfNoPrefix}), DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
}

TEST_F(CanvasTest, PixelsCopyRectAndDraw) {
  C->SetPixels(3, 4, clRed);
  EXPECT_EQ(At(3, 4), clRed);
  EXPECT_EQ(C->Pixels(-1, 0), static_cast<TColor>(CLR_INVALID));
  TBitmap Src(10, 10);
  Src.Canvas()->Brush()->SetColor(clBlue);
  Src.Canvas()->FillRect(TRect(0, 0, 10, 10));
  C->Draw(50, 20, &Src);
  EXPECT_EQ(Count(TRect(0, 0, 100, 60), clBlue), 100);
  C->StretchDraw(TRect(0, 40, 40, 60), &Src);
  // The 10 by 10 source is stretched to 40 by 20, which is 800 pixels.
  EXPECT_EQ(Count(TRect(0, 40, 40, 60), clBlue), 800);
  C->CopyRect(TRect(80, 0, 85, 5), Src.Canvas(), TRect(0, 0, 5, 5));
  EXPECT_EQ(Count(TRect(80, 0, 85, 5), clBlue), 25);
  C->Draw(0, 0, nullptr);  // nothing to draw
  // Opacity blends.
  C->Brush()->SetColor(clWhite);
  C->FillRect(TRect(0, 0, 100, 60));
  TBitmap Black(4, 4);
  Black.Canvas()->Brush()->SetColor(clBlack);
  Black.Canvas()->FillRect(TRect(0, 0, 4, 4));
  C->Draw(0, 0, &Black, 128);
  const TColor Half = At(1, 1);
  // Black at opacity 128 of 255 over white leaves 255 - 128 = 127; the tolerance allows for
  // rounding in the blend.
  EXPECT_NEAR(GetRValue(Half), 127, 2);
}

TEST_F(CanvasTest, FocusRectTwiceRestoresAndClipRect) {
  C->Brush()->SetColor(clSilver);
  C->FillRect(TRect(0, 0, 100, 60));
  C->DrawFocusRect(TRect(5, 5, 50, 30));
  EXPECT_LT(Count(TRect(0, 0, 100, 60), clSilver), 6000);
  C->DrawFocusRect(TRect(5, 5, 50, 30));
  EXPECT_EQ(Count(TRect(0, 0, 100, 60), clSilver), 6000);
  EXPECT_EQ(C->ClipRect(), TRect(0, 0, 100, 60));
  IntersectClipRect(C->Handle(), 10, 10, 20, 20);
  // The clip was changed through GDI behind the canvas, so ClipRect has to ask the device context
  // rather than remember a value.
  EXPECT_EQ(C->ClipRect(), TRect(10, 10, 20, 20));
}

TEST_F(CanvasTest, LockingAndRefresh) {
  C->Lock();
  C->Lock();
  EXPECT_EQ(C->LockCount(), 2);
  // TryLock succeeds because this thread already holds the lock, and it adds a third level. That
  // is why three Unlock calls follow.
  EXPECT_TRUE(C->TryLock());
  C->Unlock();
  C->Unlock();
  C->Unlock();
  EXPECT_EQ(C->LockCount(), 0);
  C->Brush()->SetColor(clRed);
  C->FillRect(TRect(0, 0, 2, 2));
  C->Refresh();
  // Refresh takes the canvas's own brush out of the device context and leaves a stock one there.
  // The next FillRect has to select the red brush again, which the pixel at (3, 3) shows.
  EXPECT_EQ(GetCurrentObject(C->Handle(), OBJ_BRUSH), GetStockObject(HOLLOW_BRUSH));
  C->FillRect(TRect(2, 2, 4, 4));
  EXPECT_EQ(At(3, 3), clRed);
  Integer Changes = 0;
  C->SetOnChange([&](TObject*) { ++Changes; });
  C->FillRect(TRect(0, 0, 1, 1));
  C->Rectangle(0, 0, 5, 5);
  EXPECT_EQ(Changes, 2);
}

TEST(Canvas, WithoutAHandleItCannotDraw) {
  TCanvas C;
  EXPECT_FALSE(C.HandleAllocated());
  try {
    C.FillRect(TRect(0, 0, 5, 5));
    FAIL() << "no exception";
  } catch (const EInvalidOperation& E) {
    EXPECT_EQ(E.Message(), "Canvas does not allow drawing");
  }
  // A handle given from outside is used and not freed.
  HDC DC = CreateCompatibleDC(nullptr);
  C.SetHandle(DC);
  EXPECT_EQ(C.Handle(), DC);
  C.SetHandle(nullptr);
  // GetObjectType would return 0 for a deleted handle, so this shows that the canvas only let go
  // of it.
  EXPECT_EQ(GetObjectType(DC), OBJ_MEMDC);
  DeleteDC(DC);
}

}  // namespace
}  // namespace vx
