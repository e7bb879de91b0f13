// Themes, colour approach, gradients, clip bracketing, the shared alpha
// bitmap and the progress bar.

#include <gtest/gtest.h>

#include "platform/vcl/Themes.h"
#include "platform/win/Gdi.h"
#include "platform/win/Regions.h"
#include "toolctrls/ToolCtrlsVx.h"
#include "toolctrls/tests/ToolCtrlsTestSupport.h"

namespace vx {
namespace {

using test::Rgb;

TEST(ThemesTest, ClassicByDefaultAndThemedWithThemedServices) {
  EXPECT_FALSE(ThemesEnabled());
  EXPECT_FALSE(ThemedSelectionEnabled());
  EXPECT_FALSE(CustomStyleActive());
  test::TThemeScope Theme;
  EXPECT_TRUE(ThemesEnabled());
  EXPECT_TRUE(ThemedSelectionEnabled());
  EXPECT_FALSE(CustomStyleActive());
  // Themed selection needs Windows 6.0.
  SetWindowsVersionVx({5, 1});
  EXPECT_FALSE(ThemedSelectionEnabled());
  SetWindowsVersionVx({6, 0});
  EXPECT_TRUE(ThemedSelectionEnabled());
  SetWindowsVersionVx(TWindowsVersionVx());
}

TEST(ThemesTest, WindowsVersionIsTen) {
  EXPECT_EQ(WindowsVersionVx().Major, 10);
  EXPECT_TRUE(CheckWin32VersionVx(6, 0));
  EXPECT_TRUE(CheckWin32VersionVx(10, 0));
  EXPECT_FALSE(CheckWin32VersionVx(10, 1));
  EXPECT_FALSE(CheckWin32VersionVx(11));
}

TEST(ApproachToColorTest, Table) {
  struct {
    TColor From, To;
    Integer Percent;
    TColor Expected;
  } Cases[] = {
      {Rgb(10, 20, 30), Rgb(200, 100, 0), 0, Rgb(10, 20, 30)},
      {Rgb(10, 20, 30), Rgb(200, 100, 0), 100, Rgb(200, 100, 0)},
      {Rgb(0, 0, 0), Rgb(255, 255, 255), 50, Rgb(128, 128, 128)},  // 127.5 rounds to the even 128
      {Rgb(0, 0, 0), Rgb(5, 7, 9), 50, Rgb(2, 4, 4)},              // 2.5 -> 2, 3.5 -> 4, 4.5 -> 4
      {Rgb(100, 100, 100), Rgb(200, 0, 0), 200, Rgb(255, 0, 0)},  // clamped
      {Rgb(100, 100, 100), Rgb(200, 0, 0), -100, Rgb(0, 200, 200)},
      {clBlack, clWhite, 30, Rgb(76, 76, 76)},
  };
  for (const auto& C : Cases) EXPECT_EQ(ApproachToColorVx(C.From, C.To, C.Percent), C.Expected);
  // System colours are resolved first.
  EXPECT_EQ(ApproachToColorVx(clBtnFace, clBtnFace, 0), static_cast<TColor>(ColorToRGB(clBtnFace)));
}

TEST(GradientTest, VerticalGradientRowByRow) {
  test::TPaintBitmap B(6, 6);
  FillGradientVx(B.Canvas(), TRect(1, 1, 5, 5), Rgb(0, 0, 0), Rgb(30, 60, 90));
  // Four rows: 0, 1/3, 2/3 and the whole way, each over the full width.
  const TColor Rows[] = {Rgb(0, 0, 0), Rgb(10, 20, 30), Rgb(20, 40, 60), Rgb(30, 60, 90)};
  for (Integer Y = 0; Y < 4; ++Y) {
    EXPECT_EQ(B.Count(TRect(1, 1 + Y, 5, 2 + Y), Rows[Y]), 4) << Y;
  }
  EXPECT_EQ(B.Count(TRect(0, 0, 6, 1), clWhite), 6);
  EXPECT_EQ(B.Count(TRect(5, 0, 6, 6), clWhite), 6);
  EXPECT_EQ(B.Canvas()->Pen()->Color(), Rgb(30, 60, 90));
  // One row takes the top colour; an empty rectangle draws nothing; a
  // rectangle one pixel wide is a line.
  B.Clear(clWhite);
  FillGradientVx(B.Canvas(), TRect(0, 0, 3, 1), clRed, clBlue);
  FillGradientVx(B.Canvas(), TRect(0, 3, 3, 3), clRed, clBlue);
  FillGradientVx(B.Canvas(), TRect(4, 2, 5, 5), clRed, clBlue);
  EXPECT_EQ(B.Count(TRect(0, 0, 3, 1), clRed), 3);
  EXPECT_EQ(B.Count(TRect(0, 1, 4, 6), clWhite), 20);
  EXPECT_EQ(B.Pixel(4, 2), clRed);
  EXPECT_EQ(B.Pixel(4, 4), clBlue);
}

TEST(GradientTest, PointPairsStepAcrossThePairsAndGoToTheCapturedAlphaBitmap) {
  test::TPaintBitmap B(10, 4);
  const TPointArrayVx Points = {{0, 0}, {4, 0}, {0, 1}, {4, 1}, {0, 2}, {4, 2}};
  FillGradientVx(B.Canvas(), TPoint(2, 1), Points, 5, Rgb(0, 0, 0), Rgb(100, 0, 200));
  EXPECT_EQ(B.Count(TRect(2, 1, 6, 2), Rgb(0, 0, 0)), 4);
  EXPECT_EQ(B.Count(TRect(2, 2, 6, 3), Rgb(50, 0, 100)), 4);
  EXPECT_EQ(B.Count(TRect(2, 3, 6, 4), Rgb(100, 0, 200)), 4);
  EXPECT_EQ(B.CountOther(TRect(0, 0, 10, 4), clWhite), 12);

  // While the alpha bitmap is captured the lines go there, one shorter at
  // the end, and the canvas stays untouched.
  B.Clear(clWhite);
  TCacheAlphaBitmapVx* A = GetCacheAlphaBitmap(10, 4);
  A->Capture();
  FillGradientVx(B.Canvas(), TPoint(2, 1), Points, 1, clRed, clRed);
  A->Release();
  EXPECT_EQ(B.CountOther(TRect(0, 0, 10, 4), clWhite), 0);
  const UInt32* Row = static_cast<const UInt32*>(A->ScanLine(1));
  EXPECT_EQ(Row[1], 0u);
  for (Integer X = 2; X <= 5; ++X) EXPECT_EQ(Row[X], 0xFFFF0000u) << X;
  EXPECT_EQ(Row[6], 0u);
  FreeCacheAlphaBitmap();
}

TEST(ClipRectangleTest, SelectIntersectsAndRestoreGivesTheOldClipBack) {
  test::TPaintBitmap B(20, 20);
  TCanvas* C = B.Canvas();
  const HDC DC = C->Handle();
  HRGN Saved = SelectClipRectangleVx(C, TRect(2, 2, 10, 10));
  EXPECT_EQ(Saved, nullptr);  // there was no clip
  HRGN Inner = SelectClipRectangleVx(C, TRect(5, 5, 15, 15));
  ASSERT_NE(Inner, nullptr);
  C->Brush()->SetColor(clRed);
  C->FillRect(TRect(0, 0, 20, 20));
  EXPECT_EQ(B.InkBounds(), TRect(5, 5, 10, 10));
  RestoreClipRectangleVx(C, Inner);
  TRect Box;
  GetClipBox(DC, &Box);
  EXPECT_EQ(Box, TRect(2, 2, 10, 10));
  RestoreClipRectangleVx(C, Saved);
  HRGN Probe = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetClipRgn(DC, Probe), 0);
  DeleteObject(Probe);
}

TEST(CacheAlphaBitmapTest, GrowsNeverShrinksAndIsCapturedOnce) {
  FreeCacheAlphaBitmap();
  EXPECT_FALSE(CacheAlphaBitmapInUse());
  TCacheAlphaBitmapVx* A = GetCacheAlphaBitmap(8, 4);
  EXPECT_EQ(A->PixelFormat(), pf32bit);
  EXPECT_EQ(A->AlphaFormat(), afDefined);
  EXPECT_EQ(GetCacheAlphaBitmap(4, 6), A);
  EXPECT_EQ(A->Width(), 8);
  EXPECT_EQ(A->Height(), 6);
  A->Capture();
  EXPECT_TRUE(CacheAlphaBitmapInUse());
  try {
    A->Capture();
    FAIL() << "a second capture must raise";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "CacheAlphaBitmap have captured");
  }
  EXPECT_TRUE(A->Captured());  // the flag stays set
  A->Release();
  EXPECT_FALSE(CacheAlphaBitmapInUse());
  FreeCacheAlphaBitmap();
}

TEST(CacheAlphaBitmapTest, HorizontalLinesStayInsideTheBitmap) {
  FreeCacheAlphaBitmap();
  TCacheAlphaBitmapVx* A = GetCacheAlphaBitmap(6, 3);
  struct {
    TPoint P;
    Integer Width;
    Integer Row, From, To;  // painted columns From..To of Row; From > To: none
  } Cases[] = {
      {{1, 0}, 2, 0, 1, 3},    // both ends included
      {{-3, 1}, 5, 1, 0, 2},   // cut at the left
      {{4, 2}, 10, 2, 4, 5},   // cut at the right
      {{6, 0}, 3, 0, 1, 0},    // starts beyond the width
      {{0, 3}, 3, 0, 1, 0},    // row outside
      {{0, -1}, 3, 0, 1, 0},   // row outside
      {{3, 1}, -2, 1, 1, 0},   // ends before it starts
  };
  for (const auto& C : Cases) {
    for (Integer Y = 0; Y < 3; ++Y) std::fill_n(static_cast<UInt32*>(A->ScanLine(Y)), 6, 0u);
    A->DrawHorzLine(C.P, C.Width, Rgb(1, 2, 3));
    Integer Painted = 0;
    for (Integer Y = 0; Y < 3; ++Y)
      for (Integer X = 0; X < 6; ++X) {
        const UInt32 V = static_cast<const UInt32*>(A->ScanLine(Y))[X];
        const bool Expected = Y == C.Row && X >= C.From && X <= C.To;
        EXPECT_EQ(V, Expected ? 0xFF010203u : 0u) << C.P.X << "," << C.P.Y << " at " << X << "," << Y;
        Painted += V != 0;
      }
    EXPECT_EQ(Painted, C.From <= C.To ? C.To - C.From + 1 : 0);
  }
  FreeCacheAlphaBitmap();
}

// ---------------------------------------------------------------------------
// Progress bar

TEST(ProgressBarTest, TextOfTheValue) {
  TProgressBarParamsVx P;
  struct {
    Double Value, Min, Max;
    TProgressBarTextTypeVx Type;
    Byte Decimals;
    const char* Expected;
  } Cases[] = {
      {50, 0, 100, pbttAsPercent, 0, "50%"},
      {1, 0, 3, pbttAsPercent, 1, "33.3%"},
      {2.5, 0, 10, pbttAsPercent, 0, "25%"},
      {12.345, 0, 100, pbttAsValue, 2, "12.34"},  // halves to even
      {7, 0, 100, pbttAsValue, 0, "7"},
      // The minimum counts: the share is measured from it.
      {150, 100, 200, pbttAsPercent, 0, "50%"},
      {100, 100, 200, pbttAsPercent, 0, "0%"},
      {-5, -10, 10, pbttAsPercent, 0, "25%"},
      // Bounds without a span divide by nothing.
      {5, 5, 5, pbttAsPercent, 0, "100%"},
      {4, 5, 5, pbttAsPercent, 0, "0%"},
      {2, 9, 3, pbttAsPercent, 0, "0%"},
      {8, 9, 3, pbttAsPercent, 0, "100%"},
  };
  for (const auto& C : Cases) {
    P.TextType = C.Type;
    P.TextDecimalPlaces = C.Decimals;
    EXPECT_EQ(ProgressBarTextVx(C.Value, C.Min, C.Max, P), C.Expected) << C.Value << " in " << C.Min << ".." << C.Max;
  }
}

class ProgressBarPaintTest : public ::testing::Test {
 protected:
  // The bar's right edge: the first column of the middle row, from the
  // left inset on, that is not the fill colour.
  Integer BarRight(Double Value, Double Min, Double Max, TProgressBarFrameSizeTypeVx SizeType = pbfstVal) {
    test::TPaintBitmap B(110, 20);
    TProgressBarParamsVx P;
    P.ShowText = false;
    P.FrameSizeType = SizeType;
    P.Indent = 1;
    DrawProgressBarVx(Value, Min, Max, B.Canvas(), TRect(0, 0, 104, 20), clRed, clBlue, clWhite, &P);
    Integer X = 1;
    while (X < 110 && B.Pixel(X, 10) != clWhite) ++X;
    return X;
  }
};

TEST_F(ProgressBarPaintTest, TheBarIsMeasuredFromTheMinimum) {
  // Inner width 104 - 4 = 100: the bar reaches 1 + L (outline included).
  EXPECT_EQ(BarRight(50, 0, 100), 1 + 50);
  EXPECT_EQ(BarRight(25, 0, 100), 1 + 25);
  EXPECT_EQ(BarRight(150, 100, 200), 1 + 50);
  EXPECT_EQ(BarRight(110, 100, 200), 1 + 10);
  // At or beyond the maximum the bar fills the whole inner width.
  EXPECT_EQ(BarRight(100, 0, 100), 104 - 1);
  EXPECT_EQ(BarRight(300, 100, 200), 104 - 1);
  // Equal bounds raise nothing: full at the maximum, empty below it.
  EXPECT_EQ(BarRight(5, 5, 5), 104 - 1);
  EXPECT_LE(BarRight(4, 5, 5), 2);
}

TEST_F(ProgressBarPaintTest, FullFrameAndBackground) {
  test::TPaintBitmap B(60, 20, clGreen);
  TProgressBarParamsVx P;
  P.ShowText = false;
  P.FrameSizeType = pbfstFull;
  DrawProgressBarVx(25, 0, 100, B.Canvas(), TRect(0, 0, 54, 20), clRed, clBlue, clWhite, &P);
  // The background fills the rectangle, the frame runs over the full width
  // and the bar fills a quarter of the inner width.
  EXPECT_EQ(B.Pixel(0, 0), clWhite);
  EXPECT_EQ(B.Pixel(1, 1), clBlue);
  EXPECT_EQ(B.Pixel(52, 10), clBlue);
  EXPECT_EQ(B.Pixel(53, 10), clWhite);
  EXPECT_EQ(B.Pixel(5, 10), clRed);
  EXPECT_EQ(B.Pixel(20, 10), clWhite);
  EXPECT_EQ(B.Pixel(56, 10), clGreen);
  // clNone leaves the background.
  B.Clear(clGreen);
  DrawProgressBarVx(25, 0, 100, B.Canvas(), TRect(0, 0, 54, 20), clRed, clBlue, clNone, &P);
  EXPECT_EQ(B.Pixel(0, 0), clGreen);
  EXPECT_EQ(B.Pixel(20, 10), clGreen);
}

TEST_F(ProgressBarPaintTest, TextIsCentredWithTheDefaults) {
  test::TPaintBitmap B(120, 30);
  B.Canvas()->Font()->SetColor(clBlack);
  B.Canvas()->Font()->SetSize(8);
  DrawProgressBarVx(50, 0, 100, B.Canvas(), TRect(0, 0, 120, 30), clWhite, clWhite, clWhite, nullptr);
  const TSize Extent = B.Canvas()->TextExtent("50%");
  const TRect Ink = B.InkBounds();
  ASSERT_FALSE(Ink.Width() <= 0);
  // The text's extent is centred; its ink lies inside it.
  const Integer X = 60 - Extent.cx / 2, Y = 15 - Extent.cy / 2;
  EXPECT_GE(Ink.Left, X);
  EXPECT_LE(Ink.Right, X + Extent.cx);
  EXPECT_GE(Ink.Top, Y);
  EXPECT_LE(Ink.Bottom, Y + Extent.cy);
  EXPECT_NEAR((Ink.Left + Ink.Right) / 2, 60, 3);
}

}  // namespace
}  // namespace vx
