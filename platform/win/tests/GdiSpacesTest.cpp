// Coordinate spaces, clipping and regions painted on a DC.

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

// Created on the first call and then shared by the tests of this program file, so a test must not
// delete it.
HBRUSH RedBrush() {
  static HBRUSH B = CreateSolidBrush(clRedRGB);
  return B;
}

// One mapping and a rectangle before and after it. A device coordinate is (logical - WinOrg) *
// VpExt / WinExt + VpOrg, worked out separately for x and y.
struct TZoomCase {
  const char* Name;
  TSize WinExt, VpExt;
  TPoint WinOrg, VpOrg;
  TRect Logical;
  TRect Device;
};

class GdiAnisotropic : public ::testing::TestWithParam<TZoomCase> {};

TEST_P(GdiAnisotropic, FillRectLandsOnTheMappedPixels) {
  const TZoomCase& T = GetParam();
  TDibCanvas C(100, 100);
  // The mode comes before the extents, since a fixed mode such as MM_TEXT ignores them. The value
  // returned is the mode that was set before.
  ASSERT_EQ(SetMapMode(C.DC(), MM_ANISOTROPIC), MM_TEXT);
  SetWindowExtEx(C.DC(), T.WinExt.cx, T.WinExt.cy, nullptr);
  SetViewportExtEx(C.DC(), T.VpExt.cx, T.VpExt.cy, nullptr);
  SetWindowOrgEx(C.DC(), T.WinOrg.X, T.WinOrg.Y, nullptr);
  SetViewportOrgEx(C.DC(), T.VpOrg.X, T.VpOrg.Y, nullptr);
  FillRect(C.DC(), &T.Logical, RedBrush());
  EXPECT_EQ(C.InkBounds(), T.Device) << T.Name;
  // Bounds alone would accept a rectangle with holes; the right bounds together with the full
  // pixel count mean that it is solid.
  EXPECT_EQ(C.Count(clRedRGB), T.Device.Width() * T.Device.Height()) << T.Name;
  // LPtoDP and DPtoLP agree with the pixels.
  TPoint P[1] = {T.Logical.TopLeft()};
  LPtoDP(C.DC(), P, 1);
  EXPECT_EQ(P[0].X, T.Device.Left) << T.Name;
  // When y grows upwards the logical top lands on the lower device edge: in the "y up" case 0 maps
  // to 90, which is Device.Bottom.
  EXPECT_TRUE(P[0].Y == T.Device.Top || P[0].Y == T.Device.Bottom) << T.Name;
  DPtoLP(C.DC(), P, 1);
  EXPECT_EQ(P[0], T.Logical.TopLeft()) << T.Name;
}

// The coordinates divide evenly, so rounding plays no part and DPtoLP can return the exact logical
// point. At 150% the edges are 2 * 3 / 2 = 3 and 12 * 3 / 2 = 18; with origins, x = 20 gives (20 -
// 10) * 2 + 20 = 40; with y up, 10 gives 10 * -10 / 10 + 90 = 80.
INSTANTIATE_TEST_SUITE_P(
    Zooms, GdiAnisotropic,
    ::testing::Values(TZoomCase{"200%", {100, 100}, {200, 200}, {}, {}, {5, 5, 15, 10}, {10, 10, 30, 20}},
                      TZoomCase{"150%", {2, 2}, {3, 3}, {}, {}, {2, 2, 12, 12}, {3, 3, 18, 18}},
                      TZoomCase{"50%", {2, 2}, {1, 1}, {}, {}, {10, 20, 50, 60}, {5, 10, 25, 30}},
                      TZoomCase{"origins", {1, 1}, {2, 2}, {10, 10}, {20, 0}, {10, 10, 20, 15}, {20, 0, 40, 10}},
                      TZoomCase{"y up", {10, 10}, {10, -10}, {}, {0, 90}, {0, 0, 10, 10}, {0, 80, 10, 90}}));

// A new DC has the stock black pen selected, whose width 0 means one device pixel at whatever
// zoom. The line runs from 2 * 3 = 6 to 12 * 3 = 36 with its end point left out, hence 30 pixels
// in row 15.
TEST(GdiMapping, ZoomedLineWithWidthZeroStaysOnePixel) {
  TDibCanvas C(60, 60);
  SetMapMode(C.DC(), MM_ANISOTROPIC);
  SetWindowExtEx(C.DC(), 1, 1, nullptr);
  SetViewportExtEx(C.DC(), 3, 3, nullptr);
  MoveToEx(C.DC(), 2, 5, nullptr);
  LineTo(C.DC(), 12, 5);
  EXPECT_EQ(C.Count(clBlackRGB), 30);
  EXPECT_EQ(C.InkBounds(), TRect(6, 15, 36, 16));
  // A pen of width 1 scales with the map.
  HPEN One = CreatePen(PS_SOLID, 1, clBlackRGB);
  SelectObject(C.DC(), One);
  C.Clear(clWhiteRGB);
  MoveToEx(C.DC(), 2, 5, nullptr);
  LineTo(C.DC(), 12, 5);
  EXPECT_EQ(C.InkBounds().Height(), 3);
  // The pen has to leave the DC before it can be deleted.
  SelectObject(C.DC(), GetStockObject(BLACK_PEN));
  DeleteObject(One);
}

TEST(GdiMapping, ExtentsAreIgnoredInFixedModesAndIsotropicKeepsTheAspect) {
  TDibCanvas C(10, 10);
  TSize S;
  // In MM_TEXT the call reports success and still changes nothing, as the extents read back below
  // show.
  EXPECT_TRUE(SetWindowExtEx(C.DC(), 5, 5, nullptr));
  GetWindowExtEx(C.DC(), &S);
  EXPECT_EQ(S, TSize(1, 1));
  SetMapMode(C.DC(), MM_ISOTROPIC);
  // In isotropic mode the window extents must be set before the viewport extents, because the
  // viewport is adjusted against them. The scales asked for are 4 across and 2 down; the smaller
  // one is used for both, so 400 x 200 becomes 200 x 200.
  SetWindowExtEx(C.DC(), 100, 100, nullptr);
  SetViewportExtEx(C.DC(), 400, 200, nullptr);
  GetViewportExtEx(C.DC(), &S);
  EXPECT_EQ(S, TSize(200, 200));
  // An extent of zero would leave the mapping without a usable scale.
  EXPECT_FALSE(SetViewportExtEx(C.DC(), 0, 5, nullptr));
  EXPECT_EQ(SetMapMode(C.DC(), 42), 0);
  // The metric modes grow y upwards.
  SetMapMode(C.DC(), MM_LOMETRIC);
  TPoint P[1] = {{254, -254}};
  LPtoDP(C.DC(), P, 1);
  // MM_LOMETRIC counts tenths of a millimetre, so 254 units are one inch, 96 pixels on a DC of 96
  // dots per inch. The negative y comes out positive because device y grows downwards.
  EXPECT_EQ(P[0], TPoint(96, 96));
}

TEST(GdiMapping, WorldTransformNeedsTheAdvancedMode) {
  TDibCanvas C(60, 60);
  // A point maps to x' = x * eM11 + y * eM21 + eDx and y' = x * eM12 + y * eM22 + eDy.
  XFORM Rotate;
  Rotate.eM11 = 0;
  Rotate.eM12 = 1;
  Rotate.eM21 = -1;
  Rotate.eM22 = 0;
  Rotate.eDx = 40;
  EXPECT_FALSE(SetWorldTransform(C.DC(), &Rotate));
  ASSERT_EQ(SetGraphicsMode(C.DC(), GM_ADVANCED), GM_COMPATIBLE);
  ASSERT_TRUE(SetWorldTransform(C.DC(), &Rotate));
  // (x, y) -> (40 - y, x): a wide rectangle becomes a tall one.
  const TRect R(0, 0, 20, 5);
  FillRect(C.DC(), &R, RedBrush());
  const TRect Ink = C.InkBounds();
  // x' runs from 40 - 5 = 35 to 40 and y' from 0 to 20, so width and height change places.
  EXPECT_EQ(Ink.Width(), 5);
  EXPECT_EQ(Ink.Height(), 20);
  EXPECT_EQ(Ink.Right, 40);
  // Leaving the advanced mode needs the identity first.
  EXPECT_EQ(SetGraphicsMode(C.DC(), GM_COMPATIBLE), 0);
  EXPECT_TRUE(ModifyWorldTransform(C.DC(), nullptr, MWT_IDENTITY));
  XFORM X;
  GetWorldTransform(C.DC(), &X);
  EXPECT_EQ(X.eM11, 1.0f);
  EXPECT_EQ(SetGraphicsMode(C.DC(), GM_COMPATIBLE), GM_ADVANCED);
  // Left multiplication applies the new transform first.
  SetGraphicsMode(C.DC(), GM_ADVANCED);
  XFORM Move;
  Move.eDx = 10;
  XFORM Scale;
  Scale.eM11 = Scale.eM22 = 2;
  SetWorldTransform(C.DC(), &Scale);
  // The move comes first and the scale second: x goes 1, 11, 22 and y goes 1, 1, 2. The other
  // order would give x = 1 * 2 + 10 = 12. Only eDx of Move is assigned, so the result also depends
  // on a new XFORM starting as the identity.
  ModifyWorldTransform(C.DC(), &Move, MWT_LEFTMULTIPLY);
  TPoint P[1] = {{1, 1}};
  LPtoDP(C.DC(), P, 1);
  EXPECT_EQ(P[0], TPoint(22, 2));
  XFORM Singular;
  Singular.eM11 = Singular.eM22 = 0;
  // With both scales at zero the matrix has no inverse, so device points could not be mapped back.
  EXPECT_FALSE(SetWorldTransform(C.DC(), &Singular));
}

// Mirroring treats edges and pixels differently on this canvas of width 100. A rectangle's edge x
// goes to 100 - x, so 0 to 10 becomes 90 to 100, while a pixel x goes to 99 - x, so the line's
// pixels 0 to 4 become 99 to 95 and point 0 becomes 99.
TEST(GdiMapping, RightToLeftLayoutMirrorsAreasLinesAndBitmapsButNotText) {
  TDibCanvas C(100, 30);
  EXPECT_EQ(SetLayout(C.DC(), LAYOUT_RTL), 0u);
  EXPECT_EQ(GetLayout(C.DC()), LAYOUT_RTL);
  const TRect R(0, 0, 10, 10);
  FillRect(C.DC(), &R, RedBrush());
  EXPECT_EQ(C.Bounds(clRedRGB), TRect(90, 0, 100, 10));
  MoveToEx(C.DC(), 0, 15, nullptr);
  LineTo(C.DC(), 5, 15);
  EXPECT_EQ(C.Bounds(clBlackRGB), TRect(95, 15, 100, 16));
  TPoint P[1] = {{0, 0}};
  LPtoDP(C.DC(), P, 1);
  EXPECT_EQ(P[0], TPoint(99, 0));
  // Text keeps reading left to right; its start is at the right.
  C.Clear(clWhiteRGB);
  HFONT F = testing::TestFont("Arial", 12);
  SelectObject(C.DC(), F);
  SetBkColor(C.DC(), clBlueRGB);
  TSize S;
  GetTextExtentPoint32(C.DC(), "LR", &S);
  TextOut(C.DC(), 0, 0, "LR");
  // Nothing sets the background mode here: a new DC starts as OPAQUE, so the blue background marks
  // the text cell.
  EXPECT_EQ(C.Bounds(clBlueRGB), TRect(100 - S.cx, 0, 100, S.cy));
  // The "L" (a tall stem at its left) is at the left of the cell: glyphs are not mirrored.
  Integer StemInk = 0;
  // Looks at eight rows of the second column of the cell. A mirrored "L" would have its stem at
  // the other side and leave this column mostly blue.
  for (Integer Y = 2; Y < 10; ++Y) StemInk += C.Pixel(100 - S.cx + 1, Y) != clBlueRGB;
  EXPECT_GE(StemInk, 6);
  SelectObject(C.DC(), GetStockObject(SYSTEM_FONT));
  DeleteObject(F);
}

TEST(GdiClip, ClipRegionsLimitPainting) {
  TDibCanvas C(50, 50);
  HRGN Rgn = CreateRectRgn(10, 10, 20, 20);
  EXPECT_EQ(SelectClipRgn(C.DC(), Rgn), SIMPLEREGION);
  DeleteObject(Rgn);  // the DC keeps a copy
  const TRect All(0, 0, 50, 50);
  FillRect(C.DC(), &All, RedBrush());
  EXPECT_EQ(C.Bounds(clRedRGB), TRect(10, 10, 20, 20));
  TRect Box;
  EXPECT_EQ(GetClipBox(C.DC(), &Box), SIMPLEREGION);
  EXPECT_EQ(Box, TRect(10, 10, 20, 20));
  TRect In(15, 15, 30, 30), Out(30, 30, 40, 40);
  EXPECT_TRUE(RectVisible(C.DC(), &In));
  EXPECT_FALSE(RectVisible(C.DC(), &Out));
  EXPECT_TRUE(PtVisible(C.DC(), 12, 12));
  EXPECT_FALSE(PtVisible(C.DC(), 25, 12));
  // Excluding makes a hole; intersecting narrows.
  C.Clear(clWhiteRGB);
  // The clip is 10 x 10 pixels less a hole of 2 x 2. That is no longer one rectangle, so the
  // result is COMPLEXREGION and 96 pixels get painted.
  EXPECT_EQ(ExcludeClipRect(C.DC(), 12, 12, 14, 14), COMPLEXREGION);
  FillRect(C.DC(), &All, RedBrush());
  EXPECT_EQ(C.Count(clRedRGB), 100 - 4);
  // Only column 10 of the old clip is left of x = 11. The hole began at 12, so the clip is a plain
  // rectangle again, 1 x 10 pixels.
  EXPECT_EQ(IntersectClipRect(C.DC(), 0, 0, 11, 50), SIMPLEREGION);
  C.Clear(clWhiteRGB);
  FillRect(C.DC(), &All, RedBrush());
  EXPECT_EQ(C.Count(clRedRGB), 10);
  // GetClipRgn copies the clip region out; no clip gives 0.
  HRGN Out2 = CreateRectRgn(0, 0, 0, 0);
  // The region passed in must already exist; its contents are replaced. The result tells whether
  // there is a clip (1) or none (0), not what kind of region it is.
  EXPECT_EQ(GetClipRgn(C.DC(), Out2), 1);
  TRect RB;
  GetRgnBox(Out2, &RB);
  EXPECT_EQ(RB, TRect(10, 10, 11, 20));
  // A null region takes the clip away, after which the whole canvas can be painted.
  EXPECT_EQ(SelectClipRgn(C.DC(), nullptr), SIMPLEREGION);
  EXPECT_EQ(GetClipRgn(C.DC(), Out2), 0);
  DeleteObject(Out2);
  // A valid handle of the wrong kind of object is refused.
  EXPECT_EQ(SelectClipRgn(C.DC(), reinterpret_cast<HRGN>(GetStockObject(BLACK_PEN))), RGN_ERROR);
  // For ExtSelectClipRgn a null region has a meaning only with RGN_COPY.
  EXPECT_EQ(ExtSelectClipRgn(C.DC(), nullptr, RGN_AND), RGN_ERROR);
}

struct TCombineCase {
  Integer Mode;
  Integer Pixels;
};

class GdiExtSelectClip : public ::testing::TestWithParam<TCombineCase> {};

// A is the current clip and B the new region, each 20 x 20 = 400 pixels, sharing 10 x 10 = 100. So
// AND leaves 100, OR 400 + 400 - 100 = 700, XOR 700 - 100 = 600, DIFF (A without B) 300 and COPY
// just B, 400.
TEST_P(GdiExtSelectClip, CombinesWithTheCurrentClip) {
  TDibCanvas C(40, 40);
  HRGN A = CreateRectRgn(0, 0, 20, 20), B = CreateRectRgn(10, 10, 30, 30);
  SelectClipRgn(C.DC(), A);
  EXPECT_NE(ExtSelectClipRgn(C.DC(), B, GetParam().Mode), RGN_ERROR);
  const TRect All(0, 0, 40, 40);
  FillRect(C.DC(), &All, RedBrush());
  EXPECT_EQ(C.Count(clRedRGB), GetParam().Pixels) << GetParam().Mode;
  DeleteObject(A);
  DeleteObject(B);
}

INSTANTIATE_TEST_SUITE_P(Modes, GdiExtSelectClip,
                         ::testing::Values(TCombineCase{RGN_AND, 100}, TCombineCase{RGN_OR, 700},
                                           TCombineCase{RGN_XOR, 600}, TCombineCase{RGN_DIFF, 300},
                                           TCombineCase{RGN_COPY, 400}));

TEST(GdiClip, ClipIsInDeviceUnitsAndFollowsSaveDC) {
  TDibCanvas C(40, 40);
  SetMapMode(C.DC(), MM_ANISOTROPIC);
  SetViewportExtEx(C.DC(), 2, 2, nullptr);
  // Saved after the zoom was set, so RestoreDC takes back the clip and the zoom of 2 stays.
  const Integer Saved = SaveDC(C.DC());
  IntersectClipRect(C.DC(), 0, 0, 5, 5);  // logical: 10 x 10 device pixels
  const TRect All(0, 0, 40, 40);
  FillRect(C.DC(), &All, RedBrush());
  EXPECT_EQ(C.Bounds(clRedRGB), TRect(0, 0, 10, 10));
  TRect Box;
  GetClipBox(C.DC(), &Box);
  // The box is reported in logical units: 10 device pixels at a zoom of 2 are 5.
  EXPECT_EQ(Box, TRect(0, 0, 5, 5));
  RestoreDC(C.DC(), Saved);
  C.Clear(clWhiteRGB);
  FillRect(C.DC(), &All, RedBrush());
  EXPECT_EQ(C.Count(clRedRGB), 40 * 40);
}

TEST(GdiRegions, FillFrameInvertAndPaint) {
  TDibCanvas C(40, 40);
  HRGN Rgn = CreateRectRgn(5, 5, 25, 15);
  HRGN Other = CreateRectRgn(15, 10, 35, 30);
  // The target may be one of the sources. The regions overlap in x 15 to 25 and y 10 to 15, 50
  // pixels that must be counted once: 200 + 400 - 50.
  CombineRgn(Rgn, Rgn, Other, RGN_OR);
  EXPECT_TRUE(FillRgn(C.DC(), Rgn, RedBrush()));
  EXPECT_EQ(C.Count(clRedRGB), 200 + 400 - 50);
  C.Clear(clWhiteRGB);
  EXPECT_TRUE(FrameRgn(C.DC(), Rgn, RedBrush(), 1, 1));
  // The frame follows the outline of the union, inside it.
  EXPECT_EQ(C.Pixel(5, 5), clRedRGB);
  EXPECT_EQ(C.Pixel(6, 6), clWhiteRGB);
  EXPECT_EQ(C.Pixel(34, 29), clRedRGB);
  // This point lies where the two rectangles overlapped; it stays white because the edges inside
  // the union are not framed.
  EXPECT_EQ(C.Pixel(20, 12), clWhiteRGB);
  EXPECT_EQ(C.Pixel(24, 5), clRedRGB);
  C.Clear(clBlackRGB);
  EXPECT_TRUE(InvertRgn(C.DC(), Other));
  EXPECT_EQ(C.Count(clWhiteRGB), 400);
  SelectObject(C.DC(), RedBrush());
  C.Clear(clWhiteRGB);
  EXPECT_TRUE(PaintRgn(C.DC(), Other));
  EXPECT_EQ(C.Count(clRedRGB), 400);
  // Takes the shared red brush out of the DC again.
  SelectObject(C.DC(), GetStockObject(WHITE_BRUSH));
  // Regions are in logical units: they follow the mapping.
  C.Clear(clWhiteRGB);
  SetViewportOrgEx(C.DC(), 5, 0, nullptr);
  FillRgn(C.DC(), Other, RedBrush());
  // The viewport origin shifts the region by 5 pixels: 15 to 35 becomes 20 to 40, which just
  // reaches the canvas edge.
  EXPECT_EQ(C.Bounds(clRedRGB), TRect(20, 10, 40, 30));
  DeleteObject(Rgn);
  DeleteObject(Other);
  EXPECT_FALSE(FillRgn(C.DC(), Rgn, RedBrush())) << "a deleted region";
  EXPECT_FALSE(FrameRgn(C.DC(), nullptr, RedBrush(), 1, 1));
}

TEST(GdiRegions, RoundAndPolygonRegionsClip) {
  TDibCanvas C(40, 40);
  const TPoint Tri[] = {{0, 0}, {30, 0}, {0, 30}};
  HRGN Poly = CreatePolygonRgn(Tri, 3, ALTERNATE);
  SelectClipRgn(C.DC(), Poly);
  const TRect All(0, 0, 40, 40);
  FillRect(C.DC(), &All, RedBrush());
  EXPECT_EQ(C.Pixel(1, 1), clRedRGB);
  EXPECT_EQ(C.Pixel(20, 20), clWhiteRGB);
  // The pixels on the slanted edge are left out: row 0 has 29 pixels, row 1 has 28 and so on down
  // to 0, together 435 = 450 - 15.
  EXPECT_EQ(C.Count(clRedRGB), 30 * 30 / 2 - 15);
  DeleteObject(Poly);
  HRGN Round = CreateRoundRectRgn(0, 0, 20, 20, 10, 10);
  C.Clear(clWhiteRGB);
  SelectClipRgn(C.DC(), Round);
  FillRect(C.DC(), &All, RedBrush());
  // The corner pixel lies outside the rounding arc, so the clip keeps it white.
  EXPECT_EQ(C.Pixel(0, 0), clWhiteRGB);
  EXPECT_EQ(C.Pixel(10, 10), clRedRGB);
  DeleteObject(Round);
}

}  // namespace
}  // namespace vx
