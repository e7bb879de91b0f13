// The classic 3-D look of DrawEdge and DrawFrameControl, pixel by pixel.

#include <gtest/gtest.h>

#include "platform/win/Gdi.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/tests/GdiTestHelpers.h"

namespace vx {
namespace {

using testing::TDibCanvas;

// Draws 3-D edges and frame controls on small canvases and compares chosen pixels with the system
// colours. Every canvas starts out in kBack, so a pixel that still has this colour was not
// painted. The tables hold system colour indexes instead of colours; Sys and Expect turn them into
// colours during the test, so the expectations follow whatever GetSysColor returns. The edge tests
// also check how far BF_ADJUST shrinks the rectangle, which callers use as the area left inside
// the border.
constexpr COLORREF kBack = RGB(1, 2, 3);

COLORREF Sys(Integer I) { return GetSysColor(I); }

// One edge style with the colours of its two one-pixel rings and of the area inside them. Colours
// are system colour indexes, and a negative index stands for a pixel that must stay unpainted.
struct TEdgeCase {
  const char* Name;
  UINT Edge, Flags;
  // Colours at the outer top-left, outer bottom-right, inner top-left,
  // inner bottom-right and the middle (kBack: untouched).
  Integer OuterTL, OuterBR, InnerTL, InnerBR, Middle;
  Integer Adjust;  // pixels BF_ADJUST takes from each side
};

class GdiDrawEdge : public ::testing::TestWithParam<TEdgeCase> {};

// The marker for unpainted has to be negative because 0 is itself a valid system colour index.
COLORREF Expect(Integer Index) { return Index < 0 ? kBack : Sys(Index); }

TEST_P(GdiDrawEdge, ClassicColoursOnEachRing) {
  const TEdgeCase& T = GetParam();
  TDibCanvas C(30, 20, kBack);
  // Right and bottom are exclusive, so the outer ring runs through columns 2 and 21 and rows 2 and
  // 16. The inner ring lies one pixel further in, at columns 3 and 20.
  TRect R(2, 2, 22, 17);
  ASSERT_TRUE(DrawEdge(C.DC(), &R, T.Edge, T.Flags | BF_ADJUST));
  EXPECT_EQ(C.Pixel(2, 8), Expect(T.OuterTL)) << T.Name << " left";
  EXPECT_EQ(C.Pixel(10, 2), Expect(T.OuterTL)) << T.Name << " top";
  EXPECT_EQ(C.Pixel(21, 8), Expect(T.OuterBR)) << T.Name << " right";
  EXPECT_EQ(C.Pixel(10, 16), Expect(T.OuterBR)) << T.Name << " bottom";
  EXPECT_EQ(C.Pixel(3, 8), Expect(T.InnerTL)) << T.Name << " inner left";
  EXPECT_EQ(C.Pixel(20, 8), Expect(T.InnerBR)) << T.Name << " inner right";
  EXPECT_EQ(C.Pixel(10, 9), Expect(T.Middle)) << T.Name << " middle";
  // A style with two rings ends at (4, 4, 20, 15), one with a single ring at (3, 3, 21, 16).
  EXPECT_EQ(R, TRect(2 + T.Adjust, 2 + T.Adjust, 22 - T.Adjust, 17 - T.Adjust)) << T.Name;
  // The corners where light meets dark take the dark colour.
  if (T.OuterTL >= 0) {
    EXPECT_EQ(C.Pixel(21, 2), Expect(T.OuterBR)) << T.Name << " top-right corner";
    EXPECT_EQ(C.Pixel(2, 16), Expect(T.OuterBR)) << T.Name << " bottom-left corner";
    EXPECT_EQ(C.Pixel(2, 2), Expect(T.OuterTL)) << T.Name << " top-left corner";
  }
}

constexpr Integer None = -1;

// The EDGE_ styles combine one outer and one inner ring: etched is sunken outside and raised
// inside, bump the reverse. BF_SOFT exchanges the two top-left colours, BF_FLAT and BF_MONO use
// one colour all round a ring, and the middle is painted only with BF_MIDDLE.
INSTANTIATE_TEST_SUITE_P(
    Kinds, GdiDrawEdge,
    ::testing::Values(
        TEdgeCase{"raised outer", BDR_RAISEDOUTER, BF_RECT, COLOR_3DLIGHT, COLOR_3DDKSHADOW, None, None, None, 1},
        TEdgeCase{"sunken outer", BDR_SUNKENOUTER, BF_RECT, COLOR_3DSHADOW, COLOR_3DHILIGHT, None, None, None, 1},
        TEdgeCase{"raised inner", BDR_RAISEDINNER, BF_RECT, COLOR_3DHILIGHT, COLOR_3DSHADOW, None, None, None, 1},
        TEdgeCase{"sunken inner", BDR_SUNKENINNER, BF_RECT, COLOR_3DDKSHADOW, COLOR_3DLIGHT, None, None, None, 1},
        TEdgeCase{"raised", EDGE_RAISED, BF_RECT, COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_3DHILIGHT, COLOR_3DSHADOW, None,
                  2},
        TEdgeCase{"sunken", EDGE_SUNKEN, BF_RECT, COLOR_3DSHADOW, COLOR_3DHILIGHT, COLOR_3DDKSHADOW, COLOR_3DLIGHT, None,
                  2},
        TEdgeCase{"etched", EDGE_ETCHED, BF_RECT, COLOR_3DSHADOW, COLOR_3DHILIGHT, COLOR_3DHILIGHT, COLOR_3DSHADOW, None,
                  2},
        TEdgeCase{"bump", EDGE_BUMP, BF_RECT, COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_3DDKSHADOW, COLOR_3DLIGHT, None, 2},
        TEdgeCase{"raised middle", EDGE_RAISED, BF_RECT | BF_MIDDLE, COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_3DHILIGHT,
                  COLOR_3DSHADOW, COLOR_3DFACE, 2},
        TEdgeCase{"soft raised", EDGE_RAISED, BF_RECT | BF_SOFT, COLOR_3DHILIGHT, COLOR_3DDKSHADOW, COLOR_3DLIGHT,
                  COLOR_3DSHADOW, None, 2},
        TEdgeCase{"flat", EDGE_SUNKEN, BF_RECT | BF_FLAT | BF_MIDDLE, COLOR_3DSHADOW, COLOR_3DSHADOW, COLOR_3DFACE,
                  COLOR_3DFACE, COLOR_3DFACE, 2},
        TEdgeCase{"mono", EDGE_RAISED, BF_RECT | BF_MONO | BF_MIDDLE, COLOR_WINDOWFRAME, COLOR_WINDOWFRAME, COLOR_WINDOW,
                  COLOR_WINDOW, COLOR_WINDOW, 2}));

// A set of side flags and, for each side, whether it must be drawn.
struct TSideCase {
  UINT Sides;
  bool Left, Top, Right, Bottom;
};

class GdiDrawEdgeSides : public ::testing::TestWithParam<TSideCase> {};

TEST_P(GdiDrawEdgeSides, OnlyTheNamedSides) {
  const TSideCase& T = GetParam();
  TDibCanvas C(30, 20, kBack);
  TRect R(2, 2, 22, 17);
  // This style has a single ring, so a side moves by one pixel at most.
  DrawEdge(C.DC(), &R, BDR_RAISEDINNER, T.Sides | BF_ADJUST);
  EXPECT_EQ(C.Pixel(2, 8) != kBack, T.Left);
  EXPECT_EQ(C.Pixel(10, 2) != kBack, T.Top);
  EXPECT_EQ(C.Pixel(21, 8) != kBack, T.Right);
  EXPECT_EQ(C.Pixel(10, 16) != kBack, T.Bottom);
  // The flags count as 0 or 1 here. BF_TOPLEFT gives (3, 3, 22, 17): a side that is not drawn is
  // not moved either.
  EXPECT_EQ(R, TRect(2 + T.Left, 2 + T.Top, 22 - T.Right, 17 - T.Bottom));
}

INSTANTIATE_TEST_SUITE_P(Sides, GdiDrawEdgeSides,
                         ::testing::Values(TSideCase{BF_LEFT, true, false, false, false},
                                           TSideCase{BF_TOP, false, true, false, false},
                                           TSideCase{BF_RIGHT, false, false, true, false},
                                           TSideCase{BF_BOTTOM, false, false, false, true},
                                           TSideCase{BF_TOPLEFT, true, true, false, false},
                                           TSideCase{BF_BOTTOMRIGHT, false, false, true, true},
                                           TSideCase{BF_RECT, true, true, true, true}));

TEST(GdiDrawEdgeDiagonal, DrawsALineCornerToCorner) {
  TDibCanvas C(20, 20, kBack);
  TRect R(0, 0, 10, 10);
  ASSERT_TRUE(DrawEdge(C.DC(), &R, EDGE_RAISED, BF_DIAGONAL_ENDTOPRIGHT));
  // The line runs from the bottom-left pixel (0, 9) to the top-right one (9, 0). The top-left
  // corner is off this diagonal and must stay unpainted.
  EXPECT_NE(C.Pixel(0, 9), kBack);
  EXPECT_NE(C.Pixel(9, 0), kBack);
  EXPECT_EQ(C.Pixel(0, 0), kBack);
  EXPECT_FALSE(DrawEdge(C.DC(), nullptr, EDGE_RAISED, BF_RECT));
  EXPECT_FALSE(DrawEdge(nullptr, &R, EDGE_RAISED, BF_RECT));
}

// One control in one state, judged by a single pixel that is typical of it.
struct TFrameCase {
  const char* Name;
  UINT Type, State;
  // A pixel and the system colour it must have.
  TPoint At;
  Integer Color;
};

class GdiDrawFrameControl : public ::testing::TestWithParam<TFrameCase> {};

TEST_P(GdiDrawFrameControl, ClassicLook) {
  const TFrameCase& T = GetParam();
  TDibCanvas C(16, 16, kBack);
  TRect R(0, 0, 16, 16);
  ASSERT_TRUE(DrawFrameControl(C.DC(), &R, T.Type, T.State)) << T.Name;
  EXPECT_EQ(C.Pixel(T.At.X, T.At.Y), Sys(T.Color)) << T.Name;
}

// Pixels with x = 0 test the frame, those further in the face or the mark. A pushed button has a
// dark outer ring with a lighter shadow inside it, whereas a pushed scroll button has the plain
// shadow colour at its outer edge. Inactive and pushed check boxes both lose the window colour of
// their face.
INSTANTIATE_TEST_SUITE_P(
    Controls, GdiDrawFrameControl,
    ::testing::Values(
        TFrameCase{"check box face", DFC_BUTTON, DFCS_BUTTONCHECK, {4, 4}, COLOR_WINDOW},
        TFrameCase{"check box edge", DFC_BUTTON, DFCS_BUTTONCHECK, {0, 8}, COLOR_3DSHADOW},
        TFrameCase{"inactive check box face", DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_INACTIVE, {4, 4}, COLOR_3DFACE},
        TFrameCase{"pushed check box face", DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_PUSHED, {4, 4}, COLOR_3DFACE},
        TFrameCase{"checked mark", DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED, {6, 9}, COLOR_WINDOWTEXT},
        TFrameCase{"flat check box", DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_FLAT, {0, 8}, COLOR_3DSHADOW},
        TFrameCase{"radio face", DFC_BUTTON, DFCS_BUTTONRADIO, {8, 12}, COLOR_WINDOW},
        TFrameCase{"radio dot", DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED, {8, 8}, COLOR_WINDOWTEXT},
        TFrameCase{"radio outer ring", DFC_BUTTON, DFCS_BUTTONRADIO, {2, 3}, COLOR_3DSHADOW},
        TFrameCase{"push button", DFC_BUTTON, DFCS_BUTTONPUSH, {0, 5}, COLOR_3DHILIGHT},
        TFrameCase{"pushed button", DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED, {0, 5}, COLOR_3DDKSHADOW},
        TFrameCase{"pushed button inner", DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED, {1, 5}, COLOR_3DSHADOW},
        TFrameCase{"scroll button face", DFC_SCROLL, DFCS_SCROLLDOWN, {3, 3}, COLOR_3DFACE},
        TFrameCase{"scroll arrow", DFC_SCROLL, DFCS_SCROLLDOWN, {8, 8}, COLOR_BTNTEXT},
        TFrameCase{"combo arrow", DFC_SCROLL, DFCS_SCROLLCOMBOBOX, {8, 8}, COLOR_BTNTEXT},
        TFrameCase{"inactive arrow", DFC_SCROLL, DFCS_SCROLLUP | DFCS_INACTIVE, {8, 7}, COLOR_3DSHADOW},
        TFrameCase{"pushed scroll frame", DFC_SCROLL, DFCS_SCROLLUP | DFCS_PUSHED, {0, 8}, COLOR_3DSHADOW},
        TFrameCase{"size grip", DFC_SCROLL, DFCS_SCROLLSIZEGRIP, {2, 2}, COLOR_3DFACE}));

TEST(GdiDrawFrameControlArrows, PointTheRightWay) {
  struct TCase {
    UINT State;
    TPoint Wide, Narrow;  // a pixel of the arrow's base and one beside its tip
  };
  // The down arrow is wide at row 6 and narrow at row 9, so (6, 6) is inked and (6, 9) lies beside
  // the tip. The up arrow swaps the two points, and the sideways arrows do the same along x. An
  // arrow drawn the wrong way round fails both checks.
  const TCase Cases[] = {{DFCS_SCROLLDOWN, {6, 6}, {6, 9}},
                         {DFCS_SCROLLUP, {6, 9}, {6, 6}},
                         {DFCS_SCROLLRIGHT, {6, 6}, {9, 6}},
                         {DFCS_SCROLLLEFT, {9, 6}, {6, 6}}};
  for (const TCase& T : Cases) {
    TDibCanvas C(16, 16, kBack);
    TRect R(0, 0, 16, 16);
    DrawFrameControl(C.DC(), &R, DFC_SCROLL, T.State);
    EXPECT_EQ(C.Pixel(T.Wide.X, T.Wide.Y), Sys(COLOR_BTNTEXT)) << T.State;
    EXPECT_NE(C.Pixel(T.Narrow.X, T.Narrow.Y), Sys(COLOR_BTNTEXT)) << T.State;
  }
}

TEST(GdiDrawFrameControlArrows, CheckedAndUncheckedDiffer) {
  TDibCanvas A(13, 13, kBack), B(13, 13, kBack);
  TRect R(0, 0, 13, 13);
  DrawFrameControl(A.DC(), &R, DFC_BUTTON, DFCS_BUTTONCHECK);
  DrawFrameControl(B.DC(), &R, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
  // Subtracting the unchecked box cancels pixels of the text colour that do not belong to the
  // mark. More than ten must remain, so a stray dot is not enough.
  EXPECT_GT(B.Count(Sys(COLOR_WINDOWTEXT)) - A.Count(Sys(COLOR_WINDOWTEXT)), 10);
  // An unknown control type is reported by a false result.
  EXPECT_FALSE(DrawFrameControl(A.DC(), &R, 99, 0));
}

}  // namespace
}  // namespace vx
