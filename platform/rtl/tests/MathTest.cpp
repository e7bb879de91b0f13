/*
 * Checks the numeric helpers of Math.h, mostly by tables: a row holds an input with its expected
 * result, and one loop runs the function under test on the rows. Finite results are mostly
 * compared exactly, so a function has to return the very number in the row. Inputs without a valid
 * answer go through ExpectRaises, which takes the exception type, the call and the message text.
 * The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "platform/rtl/tests/TestHelpers.h"

#include <cmath>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/RtlConsts.h"

namespace vx {
namespace {

// The expected values are Int64 even for Ceil and Floor, so that a row can hold a result that no
// Integer can. The loop compares Ceil with MaxInt to find such a row.
struct RoundCase {
  long double Value;
  Int64 Round, Trunc, Ceil, Floor;
};

// Round takes an exact half to the even neighbour (2.5 gives 2, 3.5 gives 4), Trunc cuts toward
// zero, Ceil goes up and Floor goes down, so -2.5 gives -2, -2, -2 and -3. The rows 2.4999 and
// 2.5001 sit just beside a half and must round to the nearer side.
TEST(MathTest, IntegerRoundings) {
  const RoundCase cases[] = {
      {2.5L, 2, 2, 3, 2},       {3.5L, 4, 3, 4, 3},       {-2.5L, -2, -2, -2, -3},
      {-3.5L, -4, -3, -3, -4},  {0.5L, 0, 0, 1, 0},       {-0.5L, 0, 0, 0, -1},
      {1.5L, 2, 1, 2, 1},       {2.4999L, 2, 2, 3, 2},    {2.5001L, 3, 2, 3, 2},
      {-2.5001L, -3, -2, -2, -3}, {0.0L, 0, 0, 0, 0},     {7.0L, 7, 7, 7, 7},
      {-7.0L, -7, -7, -7, -7},  {1e15L + 0.5L, 1000000000000000, 1000000000000000, 1000000000000001, 1000000000000000},
      {2147483646.5L, 2147483646, 2147483646, 2147483647, 2147483646},
  };
  for (const RoundCase& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.Value));
    EXPECT_EQ(Round(c.Value), c.Round);
    EXPECT_EQ(Trunc(c.Value), c.Trunc);
    // A result that does not fit an Integer must raise rather than wrap. The row 1e15 + 0.5 takes
    // the else branch, and its Ceil is then checked through Ceil64.
    if (c.Ceil <= MaxInt) {
      EXPECT_EQ(Ceil(c.Value), c.Ceil);
      EXPECT_EQ(Floor(c.Value), c.Floor);
    } else {
      ExpectRaises<EInvalidOp>([&] { Ceil(c.Value); }, SInvalidOp);
    }
    EXPECT_EQ(Ceil64(c.Value), c.Ceil);
    EXPECT_EQ(Floor64(c.Value), c.Floor);
  }
}

TEST(MathTest, RoundingOutsideTheRangeRaises) {
  // The last entry is 2 to the 63rd, one more than the largest Int64, so a check that accepts the
  // limit itself fails here.
  const long double bad[] = {NaN, Infinity, NegInfinity, 1e19L, -1e19L, 9223372036854775808.0L};
  for (long double v : bad) {
    SCOPED_TRACE(static_cast<double>(v));
    ExpectRaises<EInvalidOp>([&] { Round(v); }, SInvalidOp);
    ExpectRaises<EInvalidOp>([&] { Trunc(v); }, SInvalidOp);
  }
  // Int64 reaches one further down than up: minus 2 to the 63rd fits, while the same magnitude
  // with a plus sign raised in the loop.
  EXPECT_EQ(Round(-9223372036854775808.0L), INT64_MIN);
  // The range applies to the rounded result: 2147483647.5 goes up to 2147483648 and -2147483648.5
  // down to -2147483649, both one step outside 32 bits.
  ExpectRaises<EInvalidOp>([] { Ceil(2147483647.5L); }, SInvalidOp);
  ExpectRaises<EInvalidOp>([] { Floor(-2147483648.5L); }, SInvalidOp);
  EXPECT_EQ(Floor(-2147483648.0L), INT32_MIN);
}

// Frac is what Int cuts off and carries the sign of the input, so the two add up to the value
// again: -2.75 splits into -2.0 and -0.75.
TEST(MathTest, IntAndFracKeepTheSign) {
  const struct { long double Value, Int, Frac; } cases[] = {
      {2.75L, 2.0L, 0.75L}, {-2.75L, -2.0L, -0.75L}, {0.25L, 0.0L, 0.25L}, {-5.0L, -5.0L, 0.0L}};
  for (const auto& c : cases) {
    EXPECT_EQ(Int(c.Value), c.Int);
    EXPECT_EQ(Frac(c.Value), c.Frac);
  }
}

// A half goes away from zero here, not to the even neighbour as in Round: 10 / 4 is 2.5 and gives
// 3, while 9 / 4 is 2.25 and gives 2. The sign follows from all three arguments, so 5 * 1 / -2
// gives -3.
TEST(MathTest, MulDivRoundsHalvesAwayFromZero) {
  const struct { Integer Number, Numerator, Denominator, Result; } cases[] = {
      {5, 1, 2, 3},          {-5, 1, 2, -3},        {5, 1, -2, -3},     {-5, -1, 2, 3},
      {7, 1, 2, 4},          {3, 1, 2, 2},          {10, 1, 4, 3},      {9, 1, 4, 2},
      {-10, 1, 4, -3},       {-9, 1, 4, -2},        {96, 120, 96, 120}, {100, 144, 96, 150},
      {0, 5, 3, 0},          {1, 1, 3, 0},          {2, 1, 3, 1},
      // The product exceeds 32 bits; the quotient does not.
      {2000000000, 3, 4, 1500000000}, {-2000000000, 3, 4, -1500000000},
      {MaxInt, MaxInt, MaxInt, MaxInt},
      // Failures are -1, as the Windows function reports them.
      {1, 1, 0, -1},         {MaxInt, 2, 1, -1},    {INT32_MIN, -1, 1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Number << " * " << c.Numerator << " / " << c.Denominator);
    EXPECT_EQ(MulDiv(c.Number, c.Numerator, c.Denominator), c.Result);
  }
}

// Digit is the power of ten of the unit to round to: -2 means hundredths, 0 whole numbers and 3
// thousands.
struct DecimalRoundCase {
  double Value;
  Integer Digit;
  double RoundTo, SimpleRoundTo;
};

TEST(MathTest, RoundToAndSimpleRoundTo) {
  const DecimalRoundCase cases[] = {
      // Halves: RoundTo to even, SimpleRoundTo away from zero.
      {1.235, -2, 1.24, 1.24},
      {1.245, -2, 1.24, 1.25},
      {-1.235, -2, -1.24, -1.24},
      {-1.245, -2, -1.24, -1.25},
      {2.675, -2, 2.68, 2.68},  // binary value 2.67499999..., written as a half
      {0.125, -2, 0.12, 0.13},
      {2.5, 0, 2, 3},
      {3.5, 0, 4, 4},
      {-2.5, 0, -2, -3},
      // Not halves.
      {1.234, -2, 1.23, 1.23},
      {1.2351, -2, 1.24, 1.24},
      {-1.236, -2, -1.24, -1.24},  // SimpleRoundTo must not cut toward zero
      {-1.231, -2, -1.23, -1.23},
      {0.1 + 0.2, -2, 0.3, 0.3},
      // Positive digits round to tens, hundreds, thousands.
      {1234567, 3, 1235000, 1235000},
      {1234500, 3, 1234000, 1235000},
      {1235500, 3, 1236000, 1236000},
      {-1500, 3, -2000, -2000},
      {-2500, 3, -2000, -3000},
      {450, 2, 400, 500},
      // Carries into a new digit; values too small for the unit.
      {9.995, -2, 10.0, 10.0},
      {99.96, -1, 100.0, 100.0},
      {0.004, -2, 0.0, 0.0},
      {0.005, -2, 0.0, 0.01},
      {0.0049, -2, 0.0, 0.0},
      {0.0000001, -2, 0.0, 0.0},
      {0.0, -2, 0.0, 0.0},
      // Nothing below the unit: unchanged.
      {1.5, -5, 1.5, 1.5},
      {1e300, -2, 1e300, 1e300},
      {123.0, 0, 123.0, 123.0},
  };
  // 1.245 lies half way between 1.24 and 1.25: RoundTo picks the even last digit and gives 1.24,
  // SimpleRoundTo moves away from zero and gives 1.25. For 1.235 both rules lead to 1.24. The
  // exact comparison also demands that 0.1 + 0.2, a double slightly above 0.3, comes back as the
  // double written 0.3.
  for (const DecimalRoundCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Value << " digit " << c.Digit);
    EXPECT_EQ(RoundTo(c.Value, c.Digit), c.RoundTo);
    EXPECT_EQ(SimpleRoundTo(c.Value, c.Digit), c.SimpleRoundTo);
  }
  // The double for 1.005 lies slightly below the half, yet it must round as its decimal text
  // reads.
  EXPECT_EQ(SimpleRoundTo(1.005), 1.01);  // the default digit is -2
}

TEST(MathTest, RoundToRejectsBadArguments) {
  ExpectRaises<ERangeError>([] { RoundTo(1.0, 38); }, SRangeError);
  ExpectRaises<ERangeError>([] { RoundTo(1.0, -38); }, SRangeError);
  ExpectRaises<ERangeError>([] { SimpleRoundTo(1.0, 40); }, SRangeError);
  ExpectRaises<EInvalidOp>([] { RoundTo(NaN, -2); }, SInvalidOp);
  ExpectRaises<EInvalidOp>([] { SimpleRoundTo(Infinity, -2); }, SInvalidOp);
  // Digits 37 and -37 are still accepted, so 38 is the first one refused on either side. 1.5 is
  // far below half of 1e37 and becomes 0.
  EXPECT_EQ(RoundTo(1.5, 37), 0.0);
  EXPECT_EQ(RoundTo(1.25e-37, -37), 1e-37);
}

// An Epsilon of 0 selects the default tolerance. In the table CompareValue gives EqualsValue
// exactly where SameValue is true, so a change to the tolerance must reach both functions.
TEST(MathTest, SameValueAndCompareValue) {
  const struct { double A, B, Epsilon; bool Same; TValueRelationship Relation; } cases[] = {
      {1.0, 1.0, 0, true, EqualsValue},
      {1.0, 1.0 + 1e-13, 0, true, EqualsValue},
      {1.0, 1.0 + 1e-11, 0, false, LessThanValue},
      {1e6, 1e6 + 1e-7, 0, true, EqualsValue},     // the tolerance grows with the magnitude
      {1e6, 1e6 + 1e-5, 0, false, LessThanValue},
      {0.0, 1e-13, 0, true, EqualsValue},           // but never below DoubleResolution
      {2.0, 1.0, 0, false, GreaterThanValue},
      {1.0, 1.05, 0.1, true, EqualsValue},
      {1.0, 1.2, 0.1, false, LessThanValue},
      {Infinity, Infinity, 0, true, EqualsValue},
      {NegInfinity, Infinity, 0, false, LessThanValue},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.A << " vs " << c.B);
    EXPECT_EQ(SameValue(c.A, c.B, c.Epsilon), c.Same);
    EXPECT_EQ(CompareValue(c.A, c.B, c.Epsilon), c.Relation);
  }
  // NaN differs even from itself. Equal infinities count as the same in the table, although their
  // difference is NaN, so subtracting alone cannot decide that case.
  EXPECT_FALSE(SameValue(NaN, NaN));
  EXPECT_EQ(CompareValue(1, 2), LessThanValue);
  EXPECT_EQ(CompareValue(Int64(5), Int64(5)), EqualsValue);
  EXPECT_EQ(CompareValue(Int64(7), Int64(-7)), GreaterThanValue);
  EXPECT_TRUE(IsZero(1e-13));
  EXPECT_FALSE(IsZero(1e-11));
  EXPECT_TRUE(IsZero(0.05, 0.1));
}

TEST(MathTest, Classification) {
  EXPECT_TRUE(IsNan(NaN));
  EXPECT_FALSE(IsNan(Infinity));
  EXPECT_TRUE(IsInfinite(Infinity));
  EXPECT_TRUE(IsInfinite(NegInfinity));
  EXPECT_FALSE(IsInfinite(MaxDouble));
  EXPECT_GT(MinDouble, 0.0);
  // Halving gives 0 only when MinDouble is the smallest denormal and not the smallest normal
  // number.
  EXPECT_EQ(MinDouble / 2, 0.0);
  EXPECT_TRUE(std::isinf(MaxDouble * 2));
}

TEST(MathTest, MinMaxSignRanges) {
  EXPECT_EQ(Min(3, -4), -4);
  EXPECT_EQ(Max(3, -4), 3);
  // The first operand needs more than 32 bits. Narrowed to an Integer it would become 0 and win
  // against 5.
  EXPECT_EQ(Min(Int64(1) << 40, Int64(5)), 5);
  EXPECT_EQ(Max(2.5, 2.25), 2.5);
  // Sign uses no tolerance: 1e-300 is positive, although IsZero would accept it. Negative zero
  // counts as zero.
  const struct { double Value; TValueSign Sign; } signs[] = {{-3.5, -1}, {0.0, 0}, {-0.0, 0}, {1e-300, 1}};
  for (const auto& s : signs) EXPECT_EQ(Sign(s.Value), s.Sign);
  EXPECT_EQ(Sign(-7), NegativeValue);
  EXPECT_EQ(Sign(Int64(0)), ZeroValue);

  const struct { Integer Value, Min, Max, Result; } ranges[] = {
      {5, 1, 10, 5}, {-5, 1, 10, 1}, {50, 1, 10, 10}, {3, 3, 3, 3}};
  for (const auto& r : ranges) {
    EXPECT_EQ(EnsureRange(r.Value, r.Min, r.Max), r.Result);
    // A value lies in the range exactly when EnsureRange returns it unchanged, so the same rows
    // serve both functions. The row with 3 three times shows that the ends belong to the range.
    EXPECT_EQ(InRange(r.Value, r.Min, r.Max), r.Value == r.Result);
  }
  EXPECT_EQ(EnsureRange(2.5, 0.0, 1.0), 1.0);
  EXPECT_EQ(EnsureRange(Int64(-9), Int64(0), Int64(4)), 0);
  ExpectRaises<EInvalidArgument>([] { EnsureRange(5, 10, 1); }, SArgumentInvalid);
  ExpectRaises<EInvalidArgument>([] { EnsureRange(0.5, 1.0, 0.0); }, SArgumentInvalid);
}

TEST(MathTest, Powers) {
  const struct { double Base, Exponent, Result; } cases[] = {
      {2, 10, 1024},   {2, -2, 0.25},  {10, 22, 1e22}, {-2, 3, -8},   {-2, 2, 4},
      {9, 0.5, 3},     {5, 0, 1},      {0, 0, 1},      {0, 3, 0},     {10, -1, 0.1},
      {1.5, 2, 2.25},  {4, -0.5, 0.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Base << " ^ " << c.Exponent);
    EXPECT_DOUBLE_EQ(Power(c.Base, c.Exponent), c.Result);
    // IntPower takes whole exponents only, so the rows with 0.5 and -0.5 are left to Power.
    if (std::trunc(c.Exponent) == c.Exponent) {
      EXPECT_DOUBLE_EQ(IntPower(c.Base, static_cast<Integer>(c.Exponent)), c.Result);
    }
  }
  // Inverting 2 to the 1074th would not do, since that power overflows to infinity and its inverse
  // is 0. The result has to reach the smallest denormal.
  EXPECT_EQ(IntPower(2, -1074), MinDouble);
  // A result too small for a double quietly becomes 0, while one too large raises EOverflow.
  EXPECT_EQ(IntPower(10, -400), 0.0);
  ExpectRaises<EInvalidOp>([] { Power(-8, 1.0 / 3); }, SInvalidOp);
  ExpectRaises<EZeroDivide>([] { Power(0, -1); }, SZeroDivide);
  ExpectRaises<EZeroDivide>([] { IntPower(0, -2); }, SZeroDivide);
  ExpectRaises<EOverflow>([] { Power(10, 400); }, SOverflow);
  ExpectRaises<EOverflow>([] { IntPower(10, 309); }, SOverflow);
  ExpectRaises<EOverflow>([] { Power(10, 308.5); }, SOverflow);
  EXPECT_TRUE(IsNan(Power(NaN, 2)));
}

// The quotient is cut toward zero and the remainder has the sign of the dividend, so quotient
// times divisor plus remainder gives the dividend: -7 by 2 is -3 and -1.
TEST(MathTest, DivMod) {
  const struct { Integer Dividend, Divisor, Quotient, Remainder; } cases[] = {
      {7, 2, 3, 1}, {-7, 2, -3, -1}, {7, -2, -3, 1}, {-7, -2, 3, -1}, {0, 5, 0, 0}, {6, 3, 2, 0}};
  for (const auto& c : cases) {
    // 99 is no result in the table, so an output that was never written shows up.
    Integer q = 99, r = 99;
    DivMod(c.Dividend, c.Divisor, q, r);
    EXPECT_EQ(q, c.Quotient);
    EXPECT_EQ(r, c.Remainder);
    Int64 q64 = 99, r64 = 99;
    DivMod(Int64(c.Dividend), Int64(c.Divisor), q64, r64);
    EXPECT_EQ(q64, c.Quotient);
    EXPECT_EQ(r64, c.Remainder);
  }
  Word q = 1, r = 2;
  DivMod(Cardinal(100000), Word(7), q, r);
  EXPECT_EQ(q, 14285);
  EXPECT_EQ(r, 5);
  // The quotient 100000 does not fit a Word, whose largest value is 65535.
  ExpectRaises<EIntOverflow>([&] { DivMod(Cardinal(100000), Word(1), q, r); }, SIntOverflow);
  EXPECT_EQ(q, 14285);  // untouched by the failed call
  ExpectRaises<EDivByZero>([&] { DivMod(Cardinal(5), Word(0), q, r); }, SDivByZero);
  Integer iq = 0, ir = 0;
  ExpectRaises<EDivByZero>([&] { DivMod(5, 0, iq, ir); }, SDivByZero);
  // The true quotient is 2147483648, one more than an Integer holds. The plain C++ division is
  // undefined for this pair, so it must be caught before dividing.
  ExpectRaises<EIntOverflow>([&] { DivMod(INT32_MIN, -1, iq, ir); }, SIntOverflow);
}

}  // namespace
}  // namespace vx
