// Enhanced metafiles: recorded drawing replayed onto other DCs, mapped
// from the picture frame onto a rectangle.

#include <gtest/gtest.h>

#include "platform/win/Gdi.h"
#include "platform/win/WinError.h"
#include "platform/win/tests/GdiTestHelpers.h"

namespace vx {
namespace {

using testing::clBlackRGB;
using testing::clBlueRGB;
using testing::clRedRGB;
using testing::clWhiteRGB;
using testing::TDibCanvas;

// A 40 x 20 picture (frame given in 0.01 mm at 96 dpi): a red square at
// (0, 0)-(10, 10), a blue one at (30, 10)-(40, 20) and a black line.
HENHMETAFILE MakePicture() {
  // Inclusive edges in 0.01 mm: 40 * 2540 / 96 is 1058 in integer arithmetic, so the right edge is
  // 1057. The caller owns the returned metafile.
  const TRect Frame(0, 0, 40 * 2540 / 96 - 1, 20 * 2540 / 96 - 1);
  HDC DC = CreateEnhMetaFile(nullptr, nullptr, &Frame, "squares");
  HBRUSH Red = CreateSolidBrush(clRedRGB), Blue = CreateSolidBrush(clBlueRGB);
  const TRect A(0, 0, 10, 10), B(30, 10, 40, 20);
  FillRect(DC, &A, Red);
  FillRect(DC, &B, Blue);
  DeleteObject(Red);  // drawing already recorded does not need the brush
  DeleteObject(Blue);
  MoveToEx(DC, 0, 15, nullptr);
  // LineTo leaves out its end point, so the line covers x = 0 to 19 in row 15, drawn with the DC's
  // default black pen.
  LineTo(DC, 20, 15);
  return CloseEnhMetaFile(DC);
}

TEST(GdiMetafile, ReplaysAtItsSize) {
  HENHMETAFILE M = MakePicture();
  ASSERT_NE(M, nullptr);
  // The canvas is larger than the picture, so anything drawn outside the target rectangle would
  // widen the measured bounds.
  TDibCanvas C(100, 50);
  const TRect R(0, 0, 40, 20);
  ASSERT_TRUE(PlayEnhMetaFile(C.DC(), M, &R));
  EXPECT_EQ(C.Bounds(clRedRGB), TRect(0, 0, 10, 10));
  EXPECT_EQ(C.Bounds(clBlueRGB), TRect(30, 10, 40, 20));
  EXPECT_EQ(C.Bounds(clBlackRGB), TRect(0, 15, 20, 16));
  DeleteEnhMetaFile(M);
}

struct TPlayCase {
  const char* Name;
  // Target is the rectangle passed to the play call; Red and Blue are where the two squares must
  // then lie, in canvas pixels.
  TRect Target;
  TRect Red, Blue;
};

class GdiMetafileScaled : public ::testing::TestWithParam<TPlayCase> {};

// Each axis scales on its own. In "wide", 40 x 20 becomes 160 x 20 at (10, 10), so the blue
// square's x range 30 to 40 maps to 10 + 30 * 4 = 130 up to 170, while its height stays 10.
TEST_P(GdiMetafileScaled, MapsTheFrameOntoTheRectangle) {
  const TPlayCase& T = GetParam();
  HENHMETAFILE M = MakePicture();
  TDibCanvas C(200, 100);
  ASSERT_TRUE(PlayEnhMetaFile(C.DC(), M, &T.Target));
  EXPECT_EQ(C.Bounds(clRedRGB), T.Red) << T.Name;
  EXPECT_EQ(C.Bounds(clBlueRGB), T.Blue) << T.Name;
  // The one-pixel line stays one pixel high.
  EXPECT_EQ(C.Bounds(clBlackRGB).Height(), 1) << T.Name;
  DeleteEnhMetaFile(M);
}

INSTANTIATE_TEST_SUITE_P(Rectangles, GdiMetafileScaled,
                         ::testing::Values(TPlayCase{"double", {0, 0, 80, 40}, {0, 0, 20, 20}, {60, 20, 80, 40}},
                                           TPlayCase{"moved", {50, 30, 90, 50}, {50, 30, 60, 40}, {80, 40, 90, 50}},
                                           TPlayCase{"wide", {10, 10, 170, 30}, {10, 10, 50, 20}, {130, 20, 170, 30}},
                                           TPlayCase{"half", {0, 0, 20, 10}, {0, 0, 5, 5}, {15, 5, 20, 10}}));

TEST(GdiMetafile, PlaybackKeepsTheTargetStateAndClip) {
  HENHMETAFILE M = MakePicture();
  TDibCanvas C(100, 50);
  SetTextColor(C.DC(), RGB(1, 2, 3));
  // The clip keeps only x below 5: it cuts the red square to half its width and removes the blue
  // one, which starts at x = 30.
  IntersectClipRect(C.DC(), 0, 0, 5, 50);
  const TRect R(0, 0, 40, 20);
  PlayEnhMetaFile(C.DC(), M, &R);
  EXPECT_EQ(C.Bounds(clRedRGB), TRect(0, 0, 5, 10));
  EXPECT_EQ(C.Count(clBlueRGB), 0);
  EXPECT_EQ(GetTextColor(C.DC()), RGB(1, 2, 3));
  // The target's own mapping applies too.
  SelectClipRgn(C.DC(), nullptr);
  // Red left over from the first play would otherwise stretch the bounds measured after the
  // second.
  C.Clear(clWhiteRGB);
  SetViewportOrgEx(C.DC(), 10, 5, nullptr);
  PlayEnhMetaFile(C.DC(), M, &R);
  EXPECT_EQ(C.Bounds(clRedRGB), TRect(10, 5, 20, 15));
  DeleteEnhMetaFile(M);
}

TEST(GdiMetafile, HeaderFrameAndBounds) {
  HENHMETAFILE M = MakePicture();
  ENHMETAHEADER H;
  ASSERT_EQ(GetEnhMetaFileHeader(M, sizeof(H), &H), sizeof(H));
  // Bounds in the header are inclusive, so a picture 40 x 20 pixels in size ends at 39 and 19.
  EXPECT_EQ(H.rclBounds, TRect(0, 0, 39, 19));
  EXPECT_EQ(H.rclFrame.Right, 40 * 2540 / 96 - 1);
  EXPECT_GT(H.nRecords, 3u);
  EXPECT_EQ(GetEnhMetaFileDescriptionText(M), "squares");
  // The copy has to be taken while M is still valid; afterwards it must not depend on M.
  HENHMETAFILE Copy = CopyEnhMetaFile(M, nullptr);
  DeleteEnhMetaFile(M);
  EXPECT_EQ(GetEnhMetaFileHeader(M, sizeof(H), &H), 0u) << "deleted";
  const TRect R(0, 0, 40, 20);
  TDibCanvas C(40, 20);
  EXPECT_FALSE(PlayEnhMetaFile(C.DC(), M, &R));
  EXPECT_TRUE(PlayEnhMetaFile(C.DC(), Copy, &R)) << "the copy lives on";
  EXPECT_EQ(C.Bounds(clRedRGB), TRect(0, 0, 10, 10));
  DeleteEnhMetaFile(Copy);
}

TEST(GdiMetafile, WithoutAFrameTheBoundsAreThePicture) {
  // With no frame given, the drawn bounds, x 20 to 29 and y 10 to 19, are what gets mapped onto
  // the target, so the empty margin to the left and above disappears.
  HDC DC = CreateEnhMetaFile(nullptr, nullptr, nullptr, nullptr);
  HBRUSH Red = CreateSolidBrush(clRedRGB);
  const TRect A(20, 10, 30, 20);
  FillRect(DC, &A, Red);
  DeleteObject(Red);
  HENHMETAFILE M = CloseEnhMetaFile(DC);
  TDibCanvas C(100, 100);
  const TRect R(0, 0, 50, 50);  // the 10 x 10 picture at five times its size
  PlayEnhMetaFile(C.DC(), M, &R);
  EXPECT_EQ(C.Bounds(clRedRGB), R);
  DeleteEnhMetaFile(M);
  EXPECT_EQ(CloseEnhMetaFile(C.DC()), nullptr) << "not a metafile DC";
}

TEST(GdiMetafile, TextAndBitmapsAreRecorded) {
  TDibCanvas Src(4, 4, clBlueRGB);
  HDC DC = CreateEnhMetaFile(nullptr, nullptr, nullptr, nullptr);
  HFONT F = testing::TestFont("Arial", 12);
  SelectObject(DC, F);
  SetBkMode(DC, OPAQUE);
  // The opaque background fills the whole text cell with red, which gives the text a rectangle
  // that can be compared with its measured extent.
  SetBkColor(DC, clRedRGB);
  TextOut(DC, 0, 0, "Text");
  TSize S;
  // Measured while the font is still selected into the recording DC, so the extent belongs to the
  // text just drawn.
  GetTextExtentPoint32(DC, "Text", &S);
  BitBlt(DC, 0, 20, 4, 4, Src.DC(), 0, 0, SRCCOPY);
  Src.Clear(clWhiteRGB);  // the metafile keeps the pixels it copied
  HENHMETAFILE M = CloseEnhMetaFile(DC);
  // The font is still selected until the recording DC is closed, so it is deleted only after that.
  DeleteObject(F);
  ENHMETAHEADER H;
  GetEnhMetaFileHeader(M, sizeof(H), &H);
  TDibCanvas C(200, 100);
  // Adding 1 turns the inclusive bounds into an exclusive rectangle of the same size, so the
  // picture plays back unscaled.
  const TRect R(0, 0, H.rclBounds.Right + 1, H.rclBounds.Bottom + 1);
  PlayEnhMetaFile(C.DC(), M, &R);
  EXPECT_EQ(C.Bounds(clRedRGB), TRect(0, 0, S.cx, S.cy));
  EXPECT_EQ(C.Bounds(clBlueRGB), TRect(0, 20, 4, 24));
  DeleteEnhMetaFile(M);
}

}  // namespace
}  // namespace vx
