#include <gtest/gtest.h>

#include "platform/rtl/Types.h"

namespace vx {
namespace {

enum TColorPart { cpRed, cpGreen, cpBlue, cpAlpha };
using TColorParts = TSet<TColorPart>;

TEST(TSetTest, IncludeExcludeContains) {
  TColorParts s;
  EXPECT_TRUE(s.Empty());
  s.Include(cpGreen).Include(cpAlpha);
  EXPECT_TRUE(s.Contains(cpGreen));
  EXPECT_FALSE(s.Contains(cpRed));
  EXPECT_EQ(s.Count(), 2u);
  s.Exclude(cpGreen);
  EXPECT_FALSE(s.Contains(cpGreen));
  EXPECT_EQ(s.Members(), std::vector<TColorPart>{cpAlpha});
}

TEST(TSetTest, Operators) {
  TColorParts a{cpRed, cpGreen};
  TColorParts b{cpGreen, cpBlue};
  EXPECT_EQ(a + b, (TColorParts{cpRed, cpGreen, cpBlue}));
  EXPECT_EQ(a - b, (TColorParts{cpRed}));
  EXPECT_EQ(a * b, (TColorParts{cpGreen}));
  EXPECT_TRUE((TColorParts{cpGreen}) <= a);
  EXPECT_FALSE(b <= a);
  a += cpAlpha;
  EXPECT_TRUE(a.Contains(cpAlpha));
}

TEST(TSetTest, BitsRoundTrip) {
  TColorParts s{cpRed, cpBlue};
  EXPECT_EQ(s.ToBits(), 0b101u);
  EXPECT_EQ(TColorParts::FromBits(0b101), s);
}

TEST(TSetTest, OutOfRangeMembersAreIgnored) {
  TSet<int, 8> s;
  s.Include(-1).Include(8).Include(7);
  EXPECT_EQ(s.Count(), 1u);
  EXPECT_FALSE(s.Contains(-1));
  EXPECT_TRUE(s.Contains(7));
}

TEST(TRectTest, Geometry) {
  TRect r = Bounds(10, 20, 30, 40);
  EXPECT_EQ(r, Rect(10, 20, 40, 60));
  EXPECT_EQ(r.Width(), 30);
  EXPECT_EQ(r.Height(), 40);
  EXPECT_TRUE(r.Contains(Point(10, 20)));
  EXPECT_FALSE(r.Contains(Point(40, 20)));  // right edge is outside
  EXPECT_TRUE(Rect(5, 5, 5, 10).IsEmpty());
}

}  // namespace
}  // namespace vx
