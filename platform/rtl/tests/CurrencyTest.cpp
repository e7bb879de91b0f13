/*
 * Checks a fixed-point money type whose value is an Int64 count of ten-thousandths, so 1.2345 is
 * held as 12345. Most cases build operands from such counts and compare counts again, which keeps
 * binary floating point out of the expected results. Sums and differences must be exact, while
 * conversions from double, products and quotients round a half to the even neighbour. A result
 * outside Int64 must raise instead of wrapping. The static assertions at the end guard the
 * constructors at compile time.
 */
#include <gtest/gtest.h>

#include "platform/rtl/tests/TestHelpers.h"

#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/RtlConsts.h"

namespace vx {
namespace {

// Takes the stored count as it is, without scaling: Raw(7) is 0.0007, while Currency(7) holds
// 70000.
Currency Raw(Int64 R) { return Currency::FromRaw(R); }

TEST(CurrencyTest, FromDoubleRoundsTheFourthDecimalHalvesToEven) {
  const struct { double Value; Int64 Raw; } cases[] = {
      {1.0, 10000},         {1.2345, 12345},       {-1.2345, -12345},
      {0.00005, 0},         {0.00015, 2},          {0.00025, 2},          {-0.00015, -2},
      {1.23455, 12346},     {1.23465, 12346},      {0.00004999, 0},       {0.000051, 1},
      {0.1 + 0.2, 3000},    {1e-10, 0},            {123456789.1234, 1234567891234},
      {922337203685477.0, 922337203685477LL * 10000},
      {-922337203685477.0, -922337203685477LL * 10000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Value);
    EXPECT_EQ(Currency::FromDouble(c.Value).Raw(), c.Raw);
  }
}

TEST(CurrencyTest, FromDoubleRejectsWhatDoesNotFit) {
  // Times 10000, 922337203685478 gives 9223372036854780000, just past INT64_MAX at
  // 9223372036854775807; one less still fits.
  const double bad[] = {NaN, Infinity, NegInfinity, 1e15, -1e15, 922337203685478.0, 1e300};
  for (double v : bad) {
    SCOPED_TRACE(v);
    ExpectRaises<EOverflow>([&] { Currency::FromDouble(v); }, SOverflow);
  }
}

TEST(CurrencyTest, FromInt64) {
  EXPECT_EQ(Currency::FromInt64(-42).Raw(), -420000);
  EXPECT_EQ(Currency::FromInt64(922337203685477LL).Raw(), 9223372036854770000LL);
  ExpectRaises<EOverflow>([] { Currency::FromInt64(922337203685478LL); }, SOverflow);
  ExpectRaises<EOverflow>([] { Currency::FromInt64(INT64_MIN); }, SOverflow);
  EXPECT_EQ(Currency(7).Raw(), 70000);
  // Trunc cuts toward zero: -1.2345 gives -1, where a floor would give -2.
  EXPECT_EQ(Raw(-12345).Trunc(), -1);
  EXPECT_DOUBLE_EQ(Raw(12345).ToDouble(), 1.2345);
}

TEST(CurrencyTest, AdditionAndSubtractionAreExact) {
  // 0.1 added ten times is exactly 1, unlike in binary floating point.
  Currency sum;
  for (int i = 0; i < 10; ++i) sum += Raw(1000);
  EXPECT_EQ(sum, Currency(1));

  const struct { Int64 A, B, Sum, Difference; } cases[] = {
      {12345, 1, 12346, 12344},
      {-5, 5, 0, -10},
      {INT64_MAX - 1, 1, INT64_MAX, INT64_MAX - 2},
      {INT64_MIN + 1, -1, INT64_MIN, INT64_MIN + 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ((Raw(c.A) + Raw(c.B)).Raw(), c.Sum);
    EXPECT_EQ((Raw(c.A) - Raw(c.B)).Raw(), c.Difference);
  }
}

TEST(CurrencyTest, OverflowRaisesAndLeavesTheOperand) {
  Currency c = MaxCurrency;
  ExpectRaises<EOverflow>([&] { c += Raw(1); }, SOverflow);
  // The sum has to be checked before it is stored, or c would keep a wrong value after the
  // exception.
  EXPECT_EQ(c, MaxCurrency);
  ExpectRaises<EOverflow>([] { MinCurrency - Raw(1); }, SOverflow);
  // Int64 has one more negative value than positive ones, so the lowest amount has no negation.
  ExpectRaises<EOverflow>([] { -MinCurrency; }, SOverflow);
  ExpectRaises<EOverflow>([] { MaxCurrency * Currency(2); }, SOverflow);
  ExpectRaises<EOverflow>([] { MaxCurrency / Raw(5000); }, SOverflow);
  EXPECT_EQ((-MaxCurrency).Raw(), -INT64_MAX);
}

TEST(CurrencyTest, ProductsAndQuotientsRoundHalvesToEven) {
  const struct { Int64 A, B, Product; } products[] = {
      {15000, 15000, 22500},     // 1.5 * 1.5 = 2.25
      {1, 5000, 0},              // 0.0001 * 0.5 = 0.00005 -> 0
      {3, 5000, 2},              // 0.00015 -> 0.0002
      {5, 5000, 2},              // 0.00025 -> 0.0002
      {-3, 5000, -2},
      {1, 5001, 1},              // just above the half
      {12345, -10000, -12345},
      {100000000000LL, 100000000000LL, 1000000000000000000LL},  // 1e7 * 1e7, past 64 bits inside
      {INT64_MAX, 10000, INT64_MAX},
  };
  for (const auto& c : products) {
    SCOPED_TRACE(testing::Message() << c.A << " * " << c.B);
    // In units a product is A * B / 10000: 3 * 5000 / 10000 is 1.5 and rounds to 2.
    EXPECT_EQ((Raw(c.A) * Raw(c.B)).Raw(), c.Product);
    EXPECT_EQ((Raw(c.B) * Raw(c.A)).Raw(), c.Product);
  }
  const struct { Int64 A, B, Quotient; } quotients[] = {
      {10000, 30000, 3333},      // 1 / 3
      {20000, 30000, 6667},      // 2 / 3
      {-20000, 30000, -6667},
      {1, 20000, 0},             // 0.00005 -> 0
      {3, 20000, 2},             // 0.00015 -> 0.0002
      {5, 20000, 2},             // 0.00025 -> 0.0002
      {70000, -20000, -35000},
      {INT64_MAX, 10000, INT64_MAX},
      {INT64_MAX, INT64_MAX, 10000},
      {INT64_MIN, -20000, INT64_MIN / -2},
  };
  for (const auto& c : quotients) {
    SCOPED_TRACE(testing::Message() << c.A << " / " << c.B);
    // In units a quotient is A * 10000 / B, so INT64_MAX / 10000 passes 64 bits on the way
    // although its result fits.
    EXPECT_EQ((Raw(c.A) / Raw(c.B)).Raw(), c.Quotient);
  }
}

TEST(CurrencyTest, DivisionByZeroRaises) {
  Currency c(5);
  ExpectRaises<EZeroDivide>([&] { c /= Currency(); }, SZeroDivide);
  EXPECT_EQ(c, Currency(5));
  ExpectRaises<EZeroDivide>([] { Currency() / Currency(); }, SZeroDivide);
}

TEST(CurrencyTest, Ordering) {
  EXPECT_LT(Raw(-1), Raw(0));
  EXPECT_GT(MaxCurrency, Currency(1));
  EXPECT_EQ(Currency::FromDouble(2.5), Raw(25000));
}

}  // namespace
}  // namespace vx

namespace vx {
// A double must not reach the integer constructor and lose its fraction.
static_assert(!std::is_constructible_v<Currency, double>);
// Explicit construction and implicit conversion are separate routes, so both are closed to double;
// int must stay open for Currency(7).
static_assert(!std::is_convertible_v<double, Currency>);
static_assert(std::is_constructible_v<Currency, int>);
}  // namespace vx
