// Lines, shapes, fills and raster operations, checked pixel by pixel.

#include <gtest/gtest.h>

#include "platform/win/Gdi.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/WinError.h"
#include "platform/win/tests/GdiTestHelpers.h"

namespace vx {
namespace {

using testing::clBlackRGB;
using testing::clBlueRGB;
using testing::clRedRGB;
using testing::clWhiteRGB;
using testing::TDibCanvas;

// The unnamed namespace keeps this type apart from the TLineCase of the hostile input tests, which
// has other fields. Moved out of it, the two would clash in one program.
struct TLineCase {
  const char* Name;
  TPoint From, To;
};

class GdiLineEnds : public ::testing::TestWithParam<TLineCase> {};

// Checks three things for each direction: both ends, the number of pixels between them, and the
// current position, which moves to the end point although that pixel is not drawn.
TEST_P(GdiLineEnds, FirstPixelDrawnLastPixelLeftOut) {
  const TLineCase& C = GetParam();
  TDibCanvas Canvas(40, 40);
  MoveToEx(Canvas.DC(), C.From.X, C.From.Y, nullptr);
  ASSERT_TRUE(LineTo(Canvas.DC(), C.To.X, C.To.Y));
  EXPECT_EQ(Canvas.Pixel(C.From.X, C.From.Y), clBlackRGB) << C.Name;
  EXPECT_EQ(Canvas.Pixel(C.To.X, C.To.Y), clWhiteRGB) << C.Name;
  // One pixel per step along the major axis, the end left out.
  const Integer Steps = std::max(std::abs(C.To.X - C.From.X), std::abs(C.To.Y - C.From.Y));
  EXPECT_EQ(Canvas.Count(clBlackRGB), Steps) << C.Name;
  TPoint Pos;
  GetCurrentPositionEx(Canvas.DC(), &Pos);
  EXPECT_EQ(Pos, C.To);
}

// Lines towards lower coordinates are listed as well, because leaving out the last pixel must
// follow the drawing direction and not the smaller or larger coordinate.
INSTANTIATE_TEST_SUITE_P(Directions, GdiLineEnds,
                         ::testing::Values(TLineCase{"right", {5, 10}, {25, 10}}, TLineCase{"left", {25, 10}, {5, 10}},
                                           TLineCase{"down", {7, 3}, {7, 30}}, TLineCase{"up", {7, 30}, {7, 3}},
                                           TLineCase{"diagonal", {2, 2}, {20, 20}},
                                           TLineCase{"steep", {30, 2}, {25, 35}},
                                           TLineCase{"shallow back", {35, 20}, {3, 12}}));

TEST(GdiLines, PolylineDrawsEveryVertexButTheLast) {
  TDibCanvas C(30, 30);
  const TPoint P[] = {{2, 2}, {20, 2}, {20, 20}, {2, 20}};
  ASSERT_TRUE(Polyline(C.DC(), P, 4));
  EXPECT_EQ(C.Pixel(2, 2), clBlackRGB);
  EXPECT_EQ(C.Pixel(20, 2), clBlackRGB);
  EXPECT_EQ(C.Pixel(20, 20), clBlackRGB);
  EXPECT_EQ(C.Pixel(2, 20), clWhiteRGB);
  // Each segment leaves out its end, but the next one begins there, so no corner is missing or
  // counted twice: three segments of 18 pixels make 54.
  EXPECT_EQ(C.Count(clBlackRGB), 18 * 3);
  // One point makes no line, and a null array is refused whatever the count says.
  EXPECT_FALSE(Polyline(C.DC(), P, 1));
  EXPECT_FALSE(Polyline(C.DC(), nullptr, 4));
}

TEST(GdiLines, PolyPolylineDrawsEachLineApart) {
  TDibCanvas C(30, 30);
  const TPoint P[] = {{0, 0}, {10, 0}, {0, 5}, {0, 15}};
  const DWORD Counts[] = {2, 2};
  ASSERT_TRUE(PolyPolyline(C.DC(), P, Counts, 2));
  // Two lines of 10 pixels each. A segment joining the end of the first to the start of the second
  // would raise the count.
  EXPECT_EQ(C.Count(clBlackRGB), 20);
  EXPECT_EQ(C.Pixel(0, 4), clWhiteRGB);
}

struct TRectCase {
  const char* Name;
  Integer PenStock;  // NULL_PEN or BLACK_PEN
  // Compared with the bounds of everything that is not background. Under the null pen nothing is
  // black, so there it is the extent of the red fill.
  TRect Outline;     // expected black pixels' bounds
  Integer RedCount;  // filled interior pixels
};

class GdiRectangleFill : public ::testing::TestWithParam<TRectCase> {};

// The right and bottom edges are excluded, so (5, 5, 15, 12) covers 10 x 7 pixels. A black outline
// leaves 8 x 5 = 40 for the brush. With the null pen the fill loses one more column and row and
// covers 9 x 6 = 54.
TEST_P(GdiRectangleFill, OutlineOnInnerPixelsAndNullPenIsOneSmaller) {
  const TRectCase& T = GetParam();
  TDibCanvas C(40, 40);
  HBRUSH Red = CreateSolidBrush(clRedRGB);
  SelectObject(C.DC(), GetStockObject(T.PenStock));
  HGDIOBJ Old = SelectObject(C.DC(), Red);
  ASSERT_TRUE(Rectangle(C.DC(), 5, 5, 15, 12));
  EXPECT_EQ(C.InkBounds(), T.Outline) << T.Name;
  EXPECT_EQ(C.Count(clRedRGB), T.RedCount) << T.Name;
  // Puts the old brush back so that the red one is no longer selected when it is deleted.
  SelectObject(C.DC(), Old);
  DeleteObject(Red);
}

INSTANTIATE_TEST_SUITE_P(Pens, GdiRectangleFill,
                         ::testing::Values(TRectCase{"black pen", BLACK_PEN, TRect(5, 5, 15, 12), 8 * 5},
                                           TRectCase{"null pen", NULL_PEN, TRect(5, 5, 14, 11), 9 * 6}));

TEST(GdiShapes, EllipseStaysInsideItsRectangle) {
  TDibCanvas C(40, 40);
  SelectObject(C.DC(), GetStockObject(NULL_BRUSH));
  ASSERT_TRUE(Ellipse(C.DC(), 4, 6, 24, 30));
  // Bounds equal to the rectangle given mean that the curve touches all four sides and that right
  // and bottom are excluded.
  EXPECT_EQ(C.InkBounds(), TRect(4, 6, 24, 30));
  // The centre is not painted with a hollow brush; the middle of each side is.
  EXPECT_EQ(C.Pixel(14, 18), clWhiteRGB);
  EXPECT_EQ(C.Pixel(14, 6), clBlackRGB);
  EXPECT_EQ(C.Pixel(4, 18), clBlackRGB);
  // The right side is excluded, so the outermost column is 23 and not 24; 18 is halfway between 6
  // and 30.
  EXPECT_EQ(C.Pixel(23, 18), clBlackRGB);
}

TEST(GdiShapes, RoundRectAndPolygonFill) {
  TDibCanvas C(40, 40);
  HBRUSH Blue = CreateSolidBrush(clBlueRGB);
  SelectObject(C.DC(), Blue);
  // Without an outline every coloured pixel comes from the fill.
  SelectObject(C.DC(), GetStockObject(NULL_PEN));
  ASSERT_TRUE(RoundRect(C.DC(), 2, 2, 22, 22, 10, 10));
  EXPECT_EQ(C.Pixel(12, 12), clBlueRGB);
  EXPECT_EQ(C.Pixel(2, 2), clWhiteRGB);  // the corner is rounded off
  C.Clear(clWhiteRGB);
  // The long side runs along x + y = 20, so (1, 1) lies inside and (18, 18) well outside.
  const TPoint Tri[] = {{0, 0}, {20, 0}, {0, 20}};
  ASSERT_TRUE(Polygon(C.DC(), Tri, 3));
  EXPECT_EQ(C.Pixel(1, 1), clBlueRGB);
  EXPECT_EQ(C.Pixel(18, 18), clWhiteRGB);
  DeleteObject(Blue);
}

TEST(GdiShapes, WidePenIsWider) {
  TDibCanvas C(40, 40);
  HPEN Wide = CreatePen(PS_SOLID, 5, clBlackRGB);
  SelectObject(C.DC(), Wide);
  MoveToEx(C.DC(), 5, 20, nullptr);
  LineTo(C.DC(), 35, 20);
  // Five rows thick around y = 20.
  for (Integer Y = 18; Y <= 22; ++Y) EXPECT_EQ(C.Pixel(20, Y), clBlackRGB) << Y;
  EXPECT_EQ(C.Pixel(20, 16), clWhiteRGB);
  EXPECT_EQ(C.Pixel(20, 24), clWhiteRGB);
  SelectObject(C.DC(), GetStockObject(BLACK_PEN));
  DeleteObject(Wide);
}

TEST(GdiShapes, DottedCosmeticPen) {
  TDibCanvas C(60, 10);
  LOGBRUSH LB;
  LB.lbColor = clBlackRGB;
  // PS_ALTERNATE sets every other pixel, beginning with the first, so the even X are black.
  HPEN Alt = ExtCreatePen(PS_COSMETIC | PS_ALTERNATE, 1, &LB, 0, nullptr);
  ASSERT_NE(Alt, nullptr);
  SelectObject(C.DC(), Alt);
  SetBkMode(C.DC(), TRANSPARENT);
  MoveToEx(C.DC(), 0, 5, nullptr);
  LineTo(C.DC(), 20, 5);
  for (Integer X = 0; X < 20; ++X) EXPECT_EQ(C.Pixel(X, 5), X % 2 ? clWhiteRGB : clBlackRGB) << X;
  HPEN Dot = CreatePen(PS_DOT, 0, clBlackRGB);
  SelectObject(C.DC(), Dot);
  SetBkMode(C.DC(), OPAQUE);
  SetBkColor(C.DC(), clRedRGB);
  MoveToEx(C.DC(), 0, 7, nullptr);
  LineTo(C.DC(), 12, 7);
  // Dots of three, with the gaps in the background colour.
  EXPECT_EQ(C.Count(TRect(0, 7, 12, 8), clBlackRGB), 6);
  EXPECT_EQ(C.Count(TRect(0, 7, 12, 8), clRedRGB), 6);
  SelectObject(C.DC(), GetStockObject(BLACK_PEN));
  DeleteObject(Alt);
  DeleteObject(Dot);
  // Bad pen descriptions fail as in Windows.
  EXPECT_EQ(ExtCreatePen(PS_COSMETIC | PS_SOLID, 3, &LB, 0, nullptr), nullptr);
  EXPECT_EQ(ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE, 3, &LB, 0, nullptr), nullptr);
  EXPECT_EQ(ExtCreatePen(PS_GEOMETRIC | PS_SOLID, 3, nullptr, 0, nullptr), nullptr);
  EXPECT_EQ(CreatePen(99, 1, 0), nullptr);
}

// Drawing anything twice with an XOR pen leaves the background as it was.
struct TXorCase {
  const char* Name;
  // A plain function pointer, so the lambdas in the table must not capture anything. Each has to
  // leave the DC as it found it where that affects drawing, because it runs twice.
  void (*Draw)(HDC);
};

class GdiXorTwice : public ::testing::TestWithParam<TXorCase> {};

TEST_P(GdiXorTwice, RestoresTheBackground) {
  TDibCanvas C(50, 50, RGB(10, 120, 200));
  HPEN Pen = CreatePen(PS_SOLID, 0, RGB(255, 255, 255));
  SelectObject(C.DC(), Pen);
  SelectObject(C.DC(), GetStockObject(NULL_BRUSH));
  SetROP2(C.DC(), R2_XORPEN);
  GetParam().Draw(C.DC());
  // Shows that the shape has drawn at all, or the check after the second drawing would pass for a
  // call that does nothing. XOR with white turns (10, 120, 200) into (245, 135, 55).
  EXPECT_GT(C.Count(RGB(245, 135, 55)), 0) << "drawn once: inverted pixels " << GetParam().Name;
  GetParam().Draw(C.DC());
  EXPECT_EQ(C.Count(RGB(10, 120, 200)), 50 * 50) << GetParam().Name;
  SelectObject(C.DC(), GetStockObject(BLACK_PEN));
  DeleteObject(Pen);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, GdiXorTwice,
    ::testing::Values(
        TXorCase{"line",
                 [](HDC DC) {
                   // LineTo moves the current position, so the start is set again in each drawing.
                   // Otherwise the second line would begin where the first ended and would not
                   // cancel it.
                   MoveToEx(DC, 3, 40, nullptr);
                   LineTo(DC, 45, 7);
                 }},
        TXorCase{"polyline",
                 [](HDC DC) {
                   const TPoint P[] = {{5, 5}, {40, 5}, {40, 40}, {5, 45}};
                   Polyline(DC, P, 4);
                 }},
        TXorCase{"rectangle", [](HDC DC) { Rectangle(DC, 4, 4, 30, 44); }},
        TXorCase{"ellipse", [](HDC DC) { Ellipse(DC, 2, 3, 47, 41); }},
        TXorCase{"focus rect",
                 [](HDC DC) {
                   const TRect R(3, 3, 40, 30);
                   // Takes no pen from the caller and inverts by itself, so it has to cancel in
                   // the same way as shapes drawn with the XOR pen.
                   DrawFocusRect(DC, &R);
                 }},
        TXorCase{"pattern invert",
                 [](HDC DC) {
                   // PATINVERT combines the brush with the screen by XOR, so the brush must be
                   // white to give the full inverse that the test looks for.
                   SelectObject(DC, GetStockObject(WHITE_BRUSH));
                   PatBlt(DC, 5, 5, 20, 20, PATINVERT);
                   // The hollow brush goes back in so that the DC is the same for the second
                   // drawing.
                   SelectObject(DC, GetStockObject(NULL_BRUSH));
                 }}));

TEST(GdiRop, NotInvertsAndNopLeavesAlone) {
  TDibCanvas C(20, 20, RGB(0, 255, 0));
  SetROP2(C.DC(), R2_NOT);
  MoveToEx(C.DC(), 0, 5, nullptr);
  LineTo(C.DC(), 10, 5);
  // R2_NOT ignores the pen colour and flips the screen: (0, 255, 0) becomes (255, 0, 255).
  EXPECT_EQ(C.Pixel(3, 5), RGB(255, 0, 255));
  SetROP2(C.DC(), R2_NOP);
  // Starts at (10, 5), where the last line ended. It must change nothing, so of the 400 pixels
  // just the 10 inverted ones differ.
  LineTo(C.DC(), 10, 15);
  EXPECT_EQ(C.Count(RGB(0, 255, 0)), 400 - 10);
  // 0 is no valid mode: the call returns 0 and the mode set before stays in force.
  EXPECT_EQ(SetROP2(C.DC(), 0), 0);
  EXPECT_EQ(GetROP2(C.DC()), R2_NOP);
}

TEST(GdiFill, FillRectFrameRectAndSystemColourBrushes) {
  TDibCanvas C(30, 30);
  const TRect R(5, 5, 15, 12);
  HBRUSH Red = CreateSolidBrush(clRedRGB);
  EXPECT_EQ(FrameRect(C.DC(), &R, Red), 1);
  EXPECT_EQ(C.InkBounds(), R);
  // The frame is one pixel thick inside a 10 x 7 rectangle: two rows of 10 and two columns of the
  // 5 rows between them, 30 in all.
  EXPECT_EQ(C.Count(clRedRGB), 2 * 10 + 2 * 5);
  EXPECT_EQ(C.Pixel(6, 6), clWhiteRGB);
  // COLOR_* + 1 stands for the system colour.
  EXPECT_EQ(FillRect(C.DC(), &R, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)), 1);
  // All 70 pixels, so the fill has also covered the red frame.
  EXPECT_EQ(C.Count(GetSysColor(COLOR_BTNFACE)), 70);
  // FillRect paints whatever the raster operation.
  SetROP2(C.DC(), R2_XORPEN);
  EXPECT_EQ(FillRect(C.DC(), &R, Red), 1);
  // An XOR of red with the button colour would not give plain red, so a full count shows that the
  // mode was ignored.
  EXPECT_EQ(C.Count(clRedRGB), 70);
  DeleteObject(Red);
  EXPECT_EQ(FillRect(C.DC(), &R, Red), 0) << "a deleted brush";
  EXPECT_EQ(FillRect(C.DC(), nullptr, reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
}

TEST(GdiFill, HatchAndPatternBrushes) {
  TDibCanvas C(16, 16);
  HBRUSH Hatch = CreateHatchBrush(HS_CROSS, clBlueRGB);
  SetBkColor(C.DC(), clRedRGB);
  const TRect R(0, 0, 16, 16);
  FillRect(C.DC(), &R, Hatch);
  // In each 8 x 8 cell a row and a column share one pixel, which gives 15. Four cells have 60, and
  // the other 196 pixels take the background colour.
  EXPECT_EQ(C.Count(clBlueRGB), 16 * 4 - 4);  // two lines each way per 8 x 8 cell
  EXPECT_EQ(C.Count(clRedRGB), 256 - 60);
  // A monochrome pattern takes the text colour for 0 bits and the background for 1 bits.
  const WORD Bits[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
  // Each WORD is one row, padded to 16 bits. On a little-endian machine its low byte comes first
  // and holds the 8 pixels.
  HBITMAP Mono = CreateBitmap(8, 8, 1, 1, Bits);
  HBRUSH Pat = CreatePatternBrush(Mono);
  DeleteObject(Mono);  // the brush keeps its own copy
  SetTextColor(C.DC(), clBlueRGB);
  SetBkColor(C.DC(), clRedRGB);
  // Repainted white so that pixels the pattern misses cannot pass as leftovers of the hatch.
  C.Clear(clWhiteRGB);
  FillRect(C.DC(), &R, Pat);
  // The pattern alternates pixel by pixel, so each colour gets half of the 256 pixels.
  EXPECT_EQ(C.Count(clBlueRGB), 128);
  EXPECT_EQ(C.Count(clRedRGB), 128);
  EXPECT_EQ(C.Pixel(0, 0), clRedRGB);
  EXPECT_EQ(C.Pixel(1, 0), clBlueRGB);
  DeleteObject(Hatch);
  DeleteObject(Pat);
  EXPECT_EQ(CreateHatchBrush(17, 0), nullptr);
  EXPECT_EQ(CreatePatternBrush(nullptr), nullptr);
}

TEST(GdiFill, InvertRectAndPatBlt) {
  TDibCanvas C(20, 20, RGB(0, 0, 0));
  const TRect R(0, 0, 10, 10);
  EXPECT_TRUE(InvertRect(C.DC(), &R));
  EXPECT_EQ(C.Count(clWhiteRGB), 100);
  EXPECT_TRUE(PatBlt(C.DC(), 10, 10, -5, -5, WHITENESS));  // negative sizes count backwards
  EXPECT_EQ(C.Count(TRect(5, 5, 10, 10), clWhiteRGB), 25);
  EXPECT_TRUE(PatBlt(C.DC(), 0, 0, 20, 20, BLACKNESS));
  EXPECT_EQ(C.Count(clBlackRGB), 400);
  // PatBlt has no source bitmap, so it must refuse an operation that reads one.
  EXPECT_FALSE(PatBlt(C.DC(), 0, 0, 5, 5, SRCCOPY)) << "an operation with a source";
}

TEST(GdiPixels, SetAndGetPixel) {
  TDibCanvas C(10, 10);
  EXPECT_EQ(SetPixel(C.DC(), 3, 4, RGB(1, 2, 3)), RGB(1, 2, 3));
  EXPECT_EQ(GetPixel(C.DC(), 3, 4), RGB(1, 2, 3));
  EXPECT_EQ(C.Pixel(3, 4), RGB(1, 2, 3));
  // Valid columns are 0 to 9, so 10 is the first one outside.
  EXPECT_EQ(GetPixel(C.DC(), 10, 4), CLR_INVALID);
  EXPECT_EQ(SetPixel(C.DC(), -1, 4, 0), CLR_INVALID);
  // The clip leaves x and y of 0 and 1. Pixel (3, 4) was readable above and now counts as outside,
  // though the bitmap still holds it.
  IntersectClipRect(C.DC(), 0, 0, 2, 2);
  EXPECT_EQ(GetPixel(C.DC(), 3, 4), CLR_INVALID) << "outside the clip";
  EXPECT_TRUE(SetPixelV(C.DC(), 1, 1, RGB(9, 9, 9)));
}

// Every call on a DC or object that is not there fails cleanly.
TEST(GdiBadHandles, FailWithoutCrashing) {
  // A number that was never a handle. It must be looked up and rejected, since using it as a
  // pointer would crash.
  HDC Bad = reinterpret_cast<HDC>(static_cast<UINT_PTR>(0x12345678));
  // A handle that was valid once; deleting the DC must make it fail like one that never existed.
  HDC Gone = CreateCompatibleDC(nullptr);
  DeleteDC(Gone);
  // The calls report failure in different ways: FALSE, 0, a null object or CLR_INVALID. Each is
  // checked by its own convention for a null, an invented and a deleted DC.
  for (HDC DC : {static_cast<HDC>(nullptr), Bad, Gone}) {
    const TRect R(0, 0, 5, 5);
    TPoint P[2] = {{0, 0}, {5, 5}};
    EXPECT_FALSE(LineTo(DC, 5, 5));
    EXPECT_FALSE(MoveToEx(DC, 1, 1, nullptr));
    EXPECT_FALSE(Rectangle(DC, 0, 0, 5, 5));
    EXPECT_FALSE(Ellipse(DC, 0, 0, 5, 5));
    EXPECT_FALSE(Polyline(DC, P, 2));
    EXPECT_EQ(FillRect(DC, &R, reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
    EXPECT_EQ(FrameRect(DC, &R, reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
    EXPECT_FALSE(InvertRect(DC, &R));
    EXPECT_FALSE(DrawFocusRect(DC, &R));
    EXPECT_EQ(GetPixel(DC, 0, 0), CLR_INVALID);
    EXPECT_EQ(SetPixel(DC, 0, 0, 0), CLR_INVALID);
    EXPECT_EQ(SelectObject(DC, GetStockObject(BLACK_PEN)), nullptr);
    EXPECT_EQ(SetTextColor(DC, 0), CLR_INVALID);
    EXPECT_EQ(SetBkMode(DC, OPAQUE), 0);
    EXPECT_EQ(SaveDC(DC), 0);
    EXPECT_FALSE(RestoreDC(DC, -1));
    EXPECT_EQ(GetDeviceCaps(DC, LOGPIXELSX), 0);
    EXPECT_FALSE(DeleteDC(DC));
  }
  // Read after the loop, so it shows the error left by the calls on the last of the three handles.
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  // A deleted object cannot be selected; the DC keeps what it had.
  TDibCanvas C(10, 10);
  HPEN Pen = CreatePen(PS_SOLID, 0, clRedRGB);
  DeleteObject(Pen);
  EXPECT_EQ(SelectObject(C.DC(), Pen), nullptr);
  // The black pen is what a new DC starts with, so the failed selection has not left it without a
  // pen.
  EXPECT_EQ(GetCurrentObject(C.DC(), OBJ_PEN), GetStockObject(BLACK_PEN));
}

TEST(GdiObjects, DeletingASelectedPenKeepsTheDCWorking) {
  TDibCanvas C(10, 10);
  HPEN Pen = CreatePen(PS_SOLID, 0, clRedRGB);
  SelectObject(C.DC(), Pen);
  // The delete succeeds while the pen is selected, yet the next line is still red. The DC must
  // therefore keep the pen's data alive beyond its handle.
  EXPECT_TRUE(DeleteObject(Pen));
  MoveToEx(C.DC(), 0, 0, nullptr);
  EXPECT_TRUE(LineTo(C.DC(), 5, 0));
  EXPECT_EQ(C.Pixel(2, 0), clRedRGB);
}

TEST(GdiObjects, GetObjectDescribesEachKind) {
  HPEN Pen = CreatePen(PS_DASH, 0, RGB(1, 2, 3));
  LOGPEN LP;
  // GetObject returns the number of bytes written, so comparing it with the structure size also
  // proves that the handle was taken for the right kind of object.
  ASSERT_EQ(GetObject(Pen, sizeof(LP), &LP), Integer(sizeof(LP)));
  EXPECT_EQ(LP.lopnStyle, PS_DASH);
  EXPECT_EQ(LP.lopnColor, RGB(1, 2, 3));
  HBRUSH Br = CreateHatchBrush(HS_VERTICAL, RGB(4, 5, 6));
  LOGBRUSH LB;
  ASSERT_EQ(GetObject(Br, sizeof(LB), &LB), Integer(sizeof(LB)));
  EXPECT_EQ(LB.lbStyle, BS_HATCHED);
  EXPECT_EQ(LB.lbHatch, ULONG_PTR(HS_VERTICAL));
  LOGFONT LF;
  // A negative height asks for a character height instead of a cell height. The sign has to
  // survive the round trip.
  LF.lfHeight = -13;
  std::strcpy(LF.lfFaceName, "Tahoma");
  HFONT F = CreateFontIndirect(&LF);
  LOGFONT Back;
  ASSERT_EQ(GetObject(F, sizeof(Back), &Back), Integer(sizeof(LOGFONT)));
  EXPECT_EQ(Back.lfHeight, -13);
  EXPECT_STREQ(Back.lfFaceName, "Tahoma");
  HBITMAP B = CreateBitmap(7, 3, 1, 32, nullptr);
  BITMAP BM;
  ASSERT_EQ(GetObject(B, sizeof(BM), &BM), Integer(sizeof(BM)));
  EXPECT_EQ(BM.bmWidth, 7);
  EXPECT_EQ(BM.bmHeight, 3);
  EXPECT_EQ(BM.bmBitsPixel, 32);
  // A buffer too small for the structure gets 0 and no partial result.
  EXPECT_EQ(GetObject(B, 2, &BM), 0) << "too small a buffer";
  // A null buffer asks for the size needed.
  EXPECT_EQ(GetObject(Pen, 0, nullptr), Integer(sizeof(LOGPEN)));
  // The casts give the list a single element type, which the loop over the braces needs.
  for (HGDIOBJ O : {HGDIOBJ(Pen), HGDIOBJ(Br), HGDIOBJ(F), HGDIOBJ(B)}) DeleteObject(O);
  // The same call succeeded above, so the deletion alone makes it fail.
  EXPECT_EQ(GetObject(Pen, sizeof(LP), &LP), 0) << "deleted";
}

TEST(GdiDC, SaveAndRestoreState) {
  TDibCanvas C(10, 10);
  SetTextColor(C.DC(), RGB(1, 1, 1));
  // SaveDC returns the number of the saved state, counted from 1, and RestoreDC takes that number
  // back.
  const Integer Level = SaveDC(C.DC());
  EXPECT_EQ(Level, 1);
  SetTextColor(C.DC(), RGB(2, 2, 2));
  SelectObject(C.DC(), GetStockObject(WHITE_PEN));
  IntersectClipRect(C.DC(), 0, 0, 3, 3);
  EXPECT_EQ(SaveDC(C.DC()), 2);
  SetTextColor(C.DC(), RGB(3, 3, 3));
  // Going back to level 1 skips and discards level 2: the text colour is (1, 1, 1) from the first
  // save, not (2, 2, 2) from the second.
  EXPECT_TRUE(RestoreDC(C.DC(), Level));
  EXPECT_EQ(GetTextColor(C.DC()), RGB(1, 1, 1));
  EXPECT_EQ(GetCurrentObject(C.DC(), OBJ_PEN), GetStockObject(BLACK_PEN));
  TRect Box;
  GetClipBox(C.DC(), &Box);
  // The clip was narrowed after the first save, so the full 10 x 10 box shows that clipping is
  // part of the saved state.
  EXPECT_EQ(Box, TRect(0, 0, 10, 10));
  // A restored level is used up, and level 2 went with it, so nothing is left to restore. Level 0
  // is never a saved state.
  EXPECT_FALSE(RestoreDC(C.DC(), 1)) << "already restored";
  EXPECT_FALSE(RestoreDC(C.DC(), 0));
}

}  // namespace
}  // namespace vx
