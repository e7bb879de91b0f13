/*
 * Checks region arithmetic on two levels: the value type TRegionData, and the HRGN calls that
 * reach regions through handles. The value tests compare area, bounds and complexity, so they
 * don't depend on how a region is split into rectangles. The handle test runs as one sequence in
 * which D is refilled, moved and queried, and each step relies on what the step before left in D.
 */
#include <gtest/gtest.h>

#include "platform/win/Regions.h"
#include "platform/win/WinError.h"

namespace vx {

TEST(RegionsTest, CombinationsKeepOneCanonicalForm) {
  // A and B are 100 pixels each and share the 25 pixels from (5,5) to (10,10), so OR gives 100 +
  // 100 - 25 = 175 and XOR gives 175 - 25 = 150.
  const TRegionData A(TRect(0, 0, 10, 10));
  const TRegionData B(TRect(5, 5, 15, 15));
  struct TCase {
    Integer Mode;
    Integer Area;
    Integer Complexity;
    TRect Box;
  };
  const TCase Cases[] = {
      {RGN_OR, 175, COMPLEXREGION, {0, 0, 15, 15}},   {RGN_AND, 25, SIMPLEREGION, {5, 5, 10, 10}},
      {RGN_DIFF, 75, COMPLEXREGION, {0, 0, 10, 10}},  {RGN_XOR, 150, COMPLEXREGION, {0, 0, 15, 15}},
      {RGN_COPY, 100, SIMPLEREGION, {0, 0, 10, 10}},
  };
  for (const TCase& C : Cases) {
    const TRegionData R = A.Combine(B, C.Mode);
    Integer Area = 0;
    // The sum equals the covered area only if the rectangles don't overlap, so a pixel listed
    // twice shows up here as too large an area.
    for (const TRect& X : R.Rects()) Area += X.Width() * X.Height();
    EXPECT_EQ(Area, C.Area) << C.Mode;
    EXPECT_EQ(R.Complexity(), C.Complexity) << C.Mode;
    EXPECT_EQ(R.Bounds(), C.Box) << C.Mode;
  }
  // Two halves make the whole, whichever way they are cut.
  const TRegionData Halves = TRegionData(TRect(0, 0, 5, 10)).Union(TRegionData(TRect(5, 0, 10, 10)));
  const TRegionData Rows = TRegionData(TRect(0, 0, 10, 4)).Union(TRegionData(TRect(0, 4, 10, 10)));
  EXPECT_EQ(Halves, A);
  EXPECT_EQ(Rows, A);
  EXPECT_EQ(Halves.Complexity(), SIMPLEREGION);
  EXPECT_TRUE(A.Subtract(A).IsEmpty());
  EXPECT_EQ(A.Subtract(A).Complexity(), NULLREGION);
  // A rectangle of zero width holds no pixels and gives the empty region.
  EXPECT_TRUE(TRegionData(TRect(5, 5, 5, 10)).IsEmpty());
}

TEST(RegionsTest, HitTestsAndOffsets) {
  TRegionData R = TRegionData::FromRects({{0, 0, 10, 10}, {20, 0, 30, 10}});
  struct TCase {
    TPoint P;
    bool In;
  };
  // Right and bottom edges lie outside: x = 9 is in the first rectangle, x = 10 is not.
  for (const TCase& C : {TCase{{0, 0}, true}, TCase{{9, 9}, true}, TCase{{10, 5}, false}, TCase{{25, 5}, true},
                         TCase{{15, 5}, false}, TCase{{5, 10}, false}, TCase{{-1, 0}, false}})
    EXPECT_EQ(R.Contains(C.P), C.In) << C.P.X << "," << C.P.Y;
  EXPECT_TRUE(R.Intersects(TRect(9, 9, 21, 10)));
  // This rectangle fills the gap between the two exactly, and touching edges don't count as an
  // intersection.
  EXPECT_FALSE(R.Intersects(TRect(10, 0, 20, 10)));
  R.Offset(5, -5);
  EXPECT_EQ(R.Bounds(), TRect(5, -5, 35, 5));
  EXPECT_EQ(R.RectCount(), 2u);
}

TEST(RegionsTest, ShapesCoverThePixelsInside) {
  const TRegionData E = TRegionData::Ellipse(TRect(0, 0, 100, 50));
  EXPECT_TRUE(E.Contains({50, 25}));
  EXPECT_FALSE(E.Contains({1, 1}));
  EXPECT_EQ(E.Bounds(), TRect(0, 0, 100, 50));
  const std::vector<TPoint> Triangle = {{0, 0}, {10, 0}, {0, 10}};
  const TRegionData T = TRegionData::Polygon(Triangle, ALTERNATE);
  EXPECT_TRUE(T.Contains({1, 1}));
  EXPECT_FALSE(T.Contains({8, 8}));
  Integer Area = 0;
  for (const TRect& X : T.Rects()) Area += X.Width() * X.Height();
  // The exact area is 10 * 10 / 2 = 50; the margin allows for pixels that the slanted edge cuts.
  EXPECT_NEAR(Area, 50, 6);
  // A star drawn in one stroke: its middle is outside under ALTERNATE, inside under WINDING.
  const std::vector<TPoint> Star = {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
  EXPECT_FALSE(TRegionData::Polygon(Star, ALTERNATE).Contains({50, 50}));
  EXPECT_TRUE(TRegionData::Polygon(Star, WINDING).Contains({50, 50}));
  const TRegionData RR = TRegionData::RoundRect(TRect(0, 0, 40, 40), 20, 20);
  EXPECT_FALSE(RR.Contains({0, 0}));
  EXPECT_TRUE(RR.Contains({20, 0}));
  EXPECT_TRUE(RR.Contains({20, 20}));
}

TEST(RegionsTest, HandlesFailCleanly) {
  HRGN A = CreateRectRgn(0, 0, 10, 10);
  HRGN B = CreateRectRgn(10, 10, 0, 0);  // corners in either order
  ASSERT_NE(A, nullptr);
  EXPECT_TRUE(EqualRgn(A, B));
  HRGN D = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(CombineRgn(D, A, B, RGN_DIFF), NULLREGION);
  EXPECT_EQ(CombineRgn(D, A, nullptr, RGN_COPY), SIMPLEREGION);
  // An unknown mode leaves D as the copy of A made just before, which the moved box below
  // confirms.
  EXPECT_EQ(CombineRgn(D, A, B, 99), RGN_ERROR);
  EXPECT_EQ(OffsetRgn(D, 5, 5), SIMPLEREGION);
  TRect Box;
  EXPECT_EQ(GetRgnBox(D, &Box), SIMPLEREGION);
  EXPECT_EQ(Box, TRect(5, 5, 15, 15));
  EXPECT_TRUE(PtInRegion(D, 5, 5));
  EXPECT_FALSE(PtInRegion(D, 15, 15));
  EXPECT_TRUE(DeleteObject(A));
  EXPECT_FALSE(DeleteObject(A));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  // A deleted source makes the whole call fail, even though B and D are still live.
  EXPECT_EQ(CombineRgn(D, A, B, RGN_OR), RGN_ERROR);
  EXPECT_EQ(GetRgnBox(A, &Box), RGN_ERROR);
  EXPECT_FALSE(PtInRegion(A, 1, 1));
  EXPECT_EQ(GetObjectType(A), 0u);
  EXPECT_EQ(GetObjectType(D), OBJ_REGION);
  EXPECT_EQ(CreatePolygonRgn(nullptr, 3, ALTERNATE), nullptr);
  EXPECT_EQ(CreateRectRgnIndirect(nullptr), nullptr);
  DeleteObject(B);
  DeleteObject(D);
}

}  // namespace vx
