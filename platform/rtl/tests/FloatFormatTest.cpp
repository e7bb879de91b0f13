/*
 * Checks the conversion of floating point and currency values to text and back, chiefly with
 * tables that pair an input with its exact result. The text side covers the standard formats and
 * picture strings, and the parsing side feeds text to the Try, raising and default-value
 * functions. Nearly all calls are handed their settings, US or German, so the results do not
 * depend on the process-wide ones. Floating point rows round by the binary value that the double
 * really holds, while currency rows work on an integer count of ten-thousandths and stay exact up
 * to the 64-bit limits. Formatting rounds exact halves away from zero; parsing currency rounds
 * them to even.
 */
#include "platform/rtl/FloatFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/tests/FormatTestSupport.h"

namespace vx {
namespace {


// Raw counts ten-thousandths, so Curr(15000) is 1.5 and Curr(-1) is -0.0001.
Currency Curr(Int64 Raw) { return Currency::FromRaw(Raw); }

// A NaN is unequal even to itself, so the tests compare its text or ask std::isnan.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// ---------------------------------------------------------------------------
// FloatToStr

TEST(FloatToStrTest, GeneralWithFifteenDigits) {
  // Fifteen significant digits hide the noise of binary fractions: 0.1 + 0.2 is stored as
  // 0.30000000000000004 and prints as 0.3. Plain notation ends at 15 integer digits, so 1e15 is
  // already written with an exponent, and on the small side 0.00001 is still plain while 1e-6 is
  // not.
  struct {
    double Value;
    const char* Expected;
  } cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {1, "1"},
      {-1.5, "-1.5"},
      {0.1, "0.1"},
      {0.3, "0.3"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {100, "100"},
      {123.456, "123.456"},
      {999999999999999.0, "999999999999999"},
      {1e15, "1E15"},
      {9999999999999999.0, "1E16"},
      {123456789012345678.0, "1.23456789012346E17"},
      {1e100, "1E100"},
      {0.0001, "0.0001"},
      {1e-5, "0.00001"},
      {1.5e-5, "0.000015"},
      {1e-6, "1E-6"},
      {-1.25e-7, "-1.25E-7"},
      {1.7976931348623157e308, "1.79769313486232E308"},
      {4.9406564584124654e-324, "4.94065645841247E-324"},
      {kNaN, "NAN"},
      {kInf, "INF"},
      {-kInf, "-INF"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatToStr(c.Value, US()), c.Expected) << c.Value;
}

// The separator changes in the mantissa of the scientific form as well, and no thousand separator
// is added.
TEST(FloatToStrTest, UsesTheDecimalSeparator) {
  EXPECT_EQ(FloatToStr(-1234.5, German()), "-1234,5");
  EXPECT_EQ(FloatToStr(1.5e-7, German()), "1,5E-7");
}

// ---------------------------------------------------------------------------
// FloatToStrF

struct FloatFCase {
  double Value;
  TFloatFormat Format;
  // The number of significant digits the value is rounded to, counted over the integer and
  // fraction parts together.
  int Precision;
  // Its meaning follows Format: the number of decimals for ffFixed, ffNumber and ffCurrency, the
  // least number of exponent digits for ffGeneral and ffExponent.
  int Digits;
  const char* Expected;
};

// Shows the inputs in a failure message; without it googletest would print the struct as raw
// bytes.
void PrintTo(const FloatFCase& C, std::ostream* Os) {
  *Os << C.Value << " format " << C.Format << " (" << C.Precision << ", " << C.Digits << ")";
}

class FloatToStrFCases : public ::testing::TestWithParam<FloatFCase> {};

// One body serves all the suites below, so a new row needs no test code of its own. The settings
// are the US ones throughout.
TEST_P(FloatToStrFCases, Formats) {
  const FloatFCase& c = GetParam();
  EXPECT_EQ(FloatToStrF(c.Value, c.Format, c.Precision, c.Digits, US()), c.Expected);
}

// The choice between plain and scientific form is made after rounding. 99.5 at two digits becomes
// 100, whose three integer digits exceed the precision, so the result is 1E2. Trailing zeros are
// dropped, and the exponent has no plus sign.
INSTANTIATE_TEST_SUITE_P(
    General, FloatToStrFCases,
    ::testing::Values(FloatFCase{1234.5678, ffGeneral, 15, 0, "1234.5678"},
                      FloatFCase{1234.5678, ffGeneral, 6, 0, "1234.57"},
                      FloatFCase{1234.5678, ffGeneral, 4, 0, "1235"},
                      FloatFCase{1234.5678, ffGeneral, 3, 0, "1.23E3"},
                      FloatFCase{1234.5678, ffGeneral, 3, 2, "1.23E03"},
                      FloatFCase{1234.5678, ffGeneral, 3, 9, "1.23E0003"},  // digits at most 4
                      FloatFCase{99.0, ffGeneral, 2, 0, "99"}, FloatFCase{99.5, ffGeneral, 2, 0, "1E2"},
                      FloatFCase{0.000012345, ffGeneral, 15, 0, "0.000012345"},
                      FloatFCase{0.0000012345, ffGeneral, 15, 0, "1.2345E-6"},
                      FloatFCase{0.0000012345, ffGeneral, 15, 3, "1.2345E-006"},
                      FloatFCase{0.5, ffGeneral, 1, 0, "0.5"}, FloatFCase{0.96, ffGeneral, 1, 0, "1"},
                      FloatFCase{0.0, ffGeneral, 15, 0, "0"}, FloatFCase{-0.0, ffGeneral, 15, 0, "0"},
                      // Rounded from the 18 digits ...315, as the class library rounds.
                      FloatFCase{1.0 / 3, ffGeneral, 17, 0, "0.33333333333333332"},
                      FloatFCase{1.0 / 3, ffGeneral, 30, 0, "0.333333333333333315"}));

// Here the mantissa is padded to the full precision and the exponent always has a sign. Rounding
// can move the exponent: 9.99 at two digits becomes 10, written as 1.0E+01.
INSTANTIATE_TEST_SUITE_P(
    Exponent, FloatToStrFCases,
    ::testing::Values(FloatFCase{1234.5678, ffExponent, 6, 2, "1.23457E+03"},
                      FloatFCase{1234.5678, ffExponent, 6, 0, "1.23457E+3"},
                      FloatFCase{1234.5678, ffExponent, 6, 4, "1.23457E+0003"},
                      FloatFCase{1234.5678, ffExponent, 15, 3, "1.23456780000000E+003"},
                      FloatFCase{-0.00012345, ffExponent, 3, 1, "-1.23E-4"},
                      FloatFCase{0.0, ffExponent, 4, 2, "0.000E+00"}, FloatFCase{1.0, ffExponent, 1, 0, "1E+0"},
                      FloatFCase{9.99, ffExponent, 2, 2, "1.0E+01"},
                      FloatFCase{1e-300, ffExponent, 3, 2, "1.00E-300"}));

// Precision is applied before the decimals are filled in: 1234.5678 at five digits is 1234.6, then
// padded to 1234.60. When the integer part alone needs more digits than that, the general form
// takes over. A result that rounds to zero loses its minus sign.
INSTANTIATE_TEST_SUITE_P(
    Fixed, FloatToStrFCases,
    ::testing::Values(FloatFCase{1234.5678, ffFixed, 15, 2, "1234.57"},
                      FloatFCase{1234.5678, ffFixed, 15, 0, "1235"},
                      FloatFCase{1234.5678, ffFixed, 15, 6, "1234.567800"},
                      FloatFCase{1234.5678, ffFixed, 5, 2, "1234.60"},  // precision limits the digits
                      FloatFCase{1234.5678, ffFixed, 4, 2, "1235.00"},
                      FloatFCase{1234.5678, ffFixed, 3, 2, "1.23E3"},  // too many integer digits
                      FloatFCase{0.5, ffFixed, 15, 0, "1"}, FloatFCase{-0.5, ffFixed, 15, 0, "-1"},
                      FloatFCase{0.45, ffFixed, 15, 0, "0"}, FloatFCase{-0.001, ffFixed, 15, 2, "0.00"},
                      FloatFCase{1e-10, ffFixed, 15, 4, "0.0000"}, FloatFCase{0.0, ffFixed, 15, 3, "0.000"},
                      FloatFCase{1.005, ffFixed, 15, 2, "1.00"},  // the double lies below 1.005
                      FloatFCase{0.125, ffFixed, 15, 2, "0.13"},  // an exact half rounds away
                      FloatFCase{-0.125, ffFixed, 15, 2, "-0.13"},
                      FloatFCase{99.996, ffFixed, 15, 2, "100.00"},
                      FloatFCase{1.5, ffFixed, 15, 25, "1.500000000000000000"}));  // at most 18 decimals

// The groups are formed from the rounded digits, so 999.999 at two decimals gains a fourth integer
// digit and with it a separator.
INSTANTIATE_TEST_SUITE_P(
    Number, FloatToStrFCases,
    ::testing::Values(FloatFCase{1234567.891, ffNumber, 15, 2, "1,234,567.89"},
                      FloatFCase{-1234.5, ffNumber, 15, 0, "-1,235"}, FloatFCase{123.0, ffNumber, 15, 2, "123.00"},
                      FloatFCase{1000.0, ffNumber, 15, 1, "1,000.0"}, FloatFCase{999.999, ffNumber, 15, 2, "1,000.00"},
                      FloatFCase{100000.0, ffNumber, 15, 0, "100,000"},
                      FloatFCase{0.5, ffNumber, 15, 2, "0.50"}));

// The US settings put negative amounts in parentheses. The sign is judged after rounding, so
// -0.004 at two decimals is plain $0.00.
INSTANTIATE_TEST_SUITE_P(
    Currency, FloatToStrFCases,
    ::testing::Values(FloatFCase{1234.5, ffCurrency, 15, 2, "$1,234.50"},
                      FloatFCase{-1234.5, ffCurrency, 15, 2, "($1,234.50)"},
                      FloatFCase{0.004, ffCurrency, 15, 2, "$0.00"},
                      FloatFCase{-0.004, ffCurrency, 15, 2, "$0.00"},  // no negative zero
                      FloatFCase{12.345, ffCurrency, 15, 0, "$12"}));

// NaN and infinity bypass the format altogether: no decimals, no currency symbol, and a plain
// minus sign for negative infinity.
INSTANTIATE_TEST_SUITE_P(
    NotANumber, FloatToStrFCases,
    ::testing::Values(FloatFCase{kNaN, ffGeneral, 15, 0, "NAN"}, FloatFCase{kNaN, ffExponent, 15, 0, "NAN"},
                      FloatFCase{kNaN, ffFixed, 15, 2, "NAN"}, FloatFCase{kNaN, ffNumber, 15, 2, "NAN"},
                      FloatFCase{kNaN, ffCurrency, 15, 2, "NAN"}, FloatFCase{kInf, ffGeneral, 15, 0, "INF"},
                      FloatFCase{kInf, ffExponent, 15, 0, "INF"}, FloatFCase{-kInf, ffFixed, 15, 2, "-INF"},
                      FloatFCase{-kInf, ffNumber, 15, 2, "-INF"}, FloatFCase{kInf, ffCurrency, 15, 2, "INF"}));

TEST(FloatToStrFTest, CurrencyFormats) {
  const char* positive[4] = {"$1.50", "1.50$", "$ 1.50", "1.50 $"};
  // The position in the array is the value of NegCurrFormat, so the order of these strings
  // matters, as it does for the four positive ones.
  const char* negative[16] = {"($1.50)", "-$1.50",  "$-1.50",  "$1.50-",  "(1.50$)", "-1.50$",
                              "1.50-$",  "1.50$-",  "-1.50 $", "-$ 1.50", "1.50 $-", "$ 1.50-",
                              "$ -1.50", "1.50- $", "($ 1.50)", "(1.50 $)"};
  TFormatSettings fs = US();
  for (int i = 0; i < 4; ++i) {
    fs.CurrencyFormat = static_cast<Byte>(i);
    EXPECT_EQ(FloatToStrF(1.5, ffCurrency, 15, 2, fs), positive[i]) << "CurrencyFormat " << i;
  }
  // CurrencyFormat still holds 3 from the loop above, yet format 0 must give ($1.50): negative
  // amounts take their layout from NegCurrFormat alone.
  for (int i = 0; i < 16; ++i) {
    fs.NegCurrFormat = static_cast<Byte>(i);
    EXPECT_EQ(FloatToStrF(-1.5, ffCurrency, 15, 2, fs), negative[i]) << "NegCurrFormat " << i;
  }
}

TEST(FloatToStrFTest, SettingsWithMultiByteSeparators) {
  TFormatSettings fs = German();
  // U+202F takes three bytes in UTF-8, so the separator has to be inserted as a whole character
  // and not as a single char.
  fs.ThousandSeparator = U'\u202F';
  EXPECT_EQ(FloatToStrF(-1234567.5, ffCurrency, 15, 2, fs), "-1\u202F234\u202F567,50 €");
  EXPECT_EQ(FloatToStrF(1234.5, ffNumber, 15, 1, fs), "1\u202F234,5");
}

// The value is read as 0.Digits times ten to the Exponent: 123.456 gives "123456" and 3, and
// -0.00125 gives "125" and -2. Trailing zeros are cut, so 999.5 at three digits becomes "1" with
// exponent 4. Zero has no digits and the exponent 0.
TEST(FloatToDecimalTest, DigitsAndExponent) {
  struct {
    double Value;
    // Decimals limits the digits after the point; 9999 is large enough to leave Precision as the
    // sole limit.
    int Precision, Decimals;
    const char* Digits;
    int Exponent;
    bool Negative;
  } cases[] = {
      {123.456, 15, 9999, "123456", 3, false}, {-0.00125, 15, 9999, "125", -2, true},
      {0.0, 15, 9999, "", 0, false},           {2.5, 1, 9999, "3", 1, false},
      {0.6, 15, 0, "1", 1, false},             {0.4, 15, 0, "", 0, false},
      {999.5, 3, 9999, "1", 4, false},         {1.0 / 3, 18, 9999, "333333333333333315", 0, false},
  };
  for (const auto& c : cases) {
    TFloatRec r;
    FloatToDecimal(r, c.Value, c.Precision, c.Decimals);
    EXPECT_STREQ(r.Digits, c.Digits) << c.Value;
    EXPECT_EQ(r.Exponent, c.Exponent) << c.Value;
    EXPECT_EQ(r.Negative, c.Negative) << c.Value;
  }
  TFloatRec r;
  FloatToDecimal(r, kNaN, 15, 9999);
  // Special values are told by their exponent: -0x8000 marks a NaN and 0x7FFF an infinity, with
  // the sign of the infinity in Negative. A caller must look at the exponent before it uses the
  // digits.
  EXPECT_EQ(r.Exponent, -0x8000);
  FloatToDecimal(r, -kInf, 15, 9999);
  EXPECT_EQ(r.Exponent, 0x7FFF);
  EXPECT_TRUE(r.Negative);
  // The smallest currency value is the hard case, as its magnitude of 2^63 does not fit a signed
  // 64-bit integer. All 19 digits must appear, 15 of them before the point.
  FloatToDecimal(r, MinCurrency, 19, 4);
  EXPECT_STREQ(r.Digits, "9223372036854775808");
  EXPECT_EQ(r.Exponent, 15);
  EXPECT_TRUE(r.Negative);
}

// Values whose short decimal form ends in a half: the binary value decides.
TEST(FloatToStrFTest, HalvesFollowTheBinaryValue) {
  // 2.5 and 0.25 are exact in binary and so are true halves, rounded away from zero. 2.675 is
  // stored slightly below its decimal form and gives 2.67, while 0.05 is stored slightly above and
  // gives 0.1. With 22 integer digits, 1e21 exceeds the precision of 18 and falls back to the
  // general form.
  struct {
    double Value;
    int Decimals;
    const char* Expected;
  } cases[] = {
      {2.5, 0, "3"},           {3.5, 0, "4"},      {-2.5, 0, "-3"},       {0.285, 2, "0.28"},
      {1.015, 2, "1.01"},      {1.025, 2, "1.02"}, {1.035, 2, "1.03"},    {1.045, 2, "1.04"},
      {2.675, 2, "2.67"},      {1.45, 1, "1.4"},   {1.55, 1, "1.6"},      {8.5, 0, "9"},
      {0.5, 0, "1"},           {1.5, 0, "2"},      {0.05, 1, "0.1"},      {0.15, 1, "0.1"},
      {0.25, 1, "0.3"},        {0.35, 1, "0.3"},   {1e21 + 0.0, 0, "1E21"}, {5e-5, 4, "0.0001"},
      {123456.785, 2, "123456.79"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatToStrF(c.Value, ffFixed, 18, c.Decimals, US()), c.Expected) << c.Value;
}

// ---------------------------------------------------------------------------
// FormatFloat

struct FormatFloatCase {
  // Up to three sections separated by semicolons, for positive, negative and zero values. In each,
  // 0 is a digit that is always written and # one that appears when the number has it.
  const char* Format;
  double Value;
  const char* Expected;
};

// The quotes make an empty pattern, or one with spaces at its ends, visible in the failure
// message.
void PrintTo(const FormatFloatCase& C, std::ostream* Os) { *Os << "\"" << C.Format << "\" of " << C.Value; }

class FormatFloatCases : public ::testing::TestWithParam<FormatFloatCase> {};

TEST_P(FormatFloatCases, Formats) {
  const FormatFloatCase& c = GetParam();
  EXPECT_EQ(FormatFloat(c.Format, c.Value, US()), c.Expected);
}

// With # on both sides of the point nothing is forced out: 0.5 gives ".5", 12.999 gives "13"
// without a point, and 0 gives an empty string. An empty pattern means the general format and not
// empty output.
INSTANTIATE_TEST_SUITE_P(
    Placeholders, FormatFloatCases,
    ::testing::Values(FormatFloatCase{"0", 2.5, "3"}, FormatFloatCase{"0", -2.5, "-3"},
                      FormatFloatCase{"0", 0.4, "0"}, FormatFloatCase{"0", 12345, "12345"},
                      FormatFloatCase{"000", 7, "007"}, FormatFloatCase{"0.00", 1.005, "1.00"},
                      FormatFloatCase{"0.00", 0.125, "0.13"}, FormatFloatCase{"0.00", 3, "3.00"},
                      FormatFloatCase{"0.0#", 1.5, "1.5"}, FormatFloatCase{"0.0#", 1.234, "1.23"},
                      FormatFloatCase{"0.0#", 2, "2.0"}, FormatFloatCase{"#.##", 0.5, ".5"},
                      FormatFloatCase{"#.##", 1, "1"}, FormatFloatCase{"#.##", 1.234, "1.23"},
                      FormatFloatCase{"#.##", 12.999, "13"}, FormatFloatCase{"#.##", 0, ""},
                      FormatFloatCase{"#", 0, ""}, FormatFloatCase{"#0.###", 0.0005, "0.001"},
                      FormatFloatCase{"0.000", 0.05, "0.050"}, FormatFloatCase{"", 1.5, "1.5"},
                      FormatFloatCase{"", 1e20, "1E20"}));

// A comma before the point switches grouping on for the whole integer part, always in threes.
// Forced zeros are grouped too, so "0,000" turns 12 into 0,012.
INSTANTIATE_TEST_SUITE_P(
    Thousands, FormatFloatCases,
    ::testing::Values(FormatFloatCase{"#,##0.00", 1234567.891, "1,234,567.89"},
                      FormatFloatCase{"#,##0.00", 0, "0.00"}, FormatFloatCase{"#,##0.00", -1234.5, "-1,234.50"},
                      FormatFloatCase{"#,##0.00", 999.999, "1,000.00"}, FormatFloatCase{"#,##0", 12, "12"},
                      FormatFloatCase{"#,###", 1234567, "1,234,567"}, FormatFloatCase{"0,000", 12, "0,012"},
                      FormatFloatCase{"0,0", 1234567, "1,234,567"},  // the place of the comma does not matter
                      FormatFloatCase{"#0,", 1234, "1,234"},
                      FormatFloatCase{"0.0,0", 1.25, "1.25"}));  // a comma after the point writes nothing

// The first section's rounding decides whether a value counts as zero. Under "0;-0.0" the value
// -0.25 rounds to 0 there and is written as 0, although the negative section has a decimal place
// for it. A value that stays nonzero is rounded again by its own section. Empty sections fall back
// to the first, and a quoted semicolon does not split the pattern.
INSTANTIATE_TEST_SUITE_P(
    Sections, FormatFloatCases,
    ::testing::Values(FormatFloatCase{"#,##0.00;(#,##0.00);zero", 1234.567, "1,234.57"},
                      FormatFloatCase{"#,##0.00;(#,##0.00);zero", -1234.567, "(1,234.57)"},
                      FormatFloatCase{"#,##0.00;(#,##0.00);zero", 0, "zero"},
                      FormatFloatCase{"#,##0.00;(#,##0.00);zero", 0.001, "zero"},
                      FormatFloatCase{"#,##0.00;(#,##0.00);zero", -0.004, "zero"},
                      FormatFloatCase{"#,##0.00;(#,##0.00);zero", -0.005, "(0.01)"},
                      FormatFloatCase{"0.00;;zero", -5, "-5.00"},   // empty negative section
                      FormatFloatCase{"0.00;(0.00);", 0, "0.00"},   // empty zero section
                      FormatFloatCase{"0;neg", -5, "neg"}, FormatFloatCase{"0;-0.0", -0.25, "0"},
                      FormatFloatCase{"0;(0)", -0.4, "0"},  // rounds to zero in the positive section
                      FormatFloatCase{"0.0;0", -1.25, "1"},  // the negative section rounds on its own
                      FormatFloatCase{"'a;b'0;(0)", -3, "(3)"}, FormatFloatCase{"0;(0);z;ignored", 0, "z"}));

// A minus sign needs a nonzero digit to go with it: both a true -0.0 and a value that rounds to
// zero are written without one, also in scientific form.
INSTANTIATE_TEST_SUITE_P(
    NegativeZero, FormatFloatCases,
    ::testing::Values(FormatFloatCase{"0.00", -0.0, "0.00"}, FormatFloatCase{"0.00", -0.001, "0.00"},
                      FormatFloatCase{"0.0;(0.0)", -0.01, "0.0"}, FormatFloatCase{"#,##0", -0.4, "0"},
                      FormatFloatCase{"0.00E+00", -0.0, "0.00E+00"}));

// E+ always writes the sign of the exponent, E- just a minus, and the zeros after it set the least
// number of exponent digits. The integer placeholders set where the point goes: "00.0E+0" takes
// two digits before it, so 12345 becomes 12.3E+3.
INSTANTIATE_TEST_SUITE_P(
    Scientific, FormatFloatCases,
    ::testing::Values(FormatFloatCase{"0.###E+00", 12345, "1.235E+04"},
                      FormatFloatCase{"0.###E+00", 0.00012345, "1.234E-04"},  // the double lies below the half
                      FormatFloatCase{"0.###E+00", 0.00012355, "1.235E-04"},
                      FormatFloatCase{"0.###E+00", 1, "1E+00"}, FormatFloatCase{"0.###E+00", 0, "0E+00"},
                      FormatFloatCase{"0.00E-0", 12345, "1.23E4"}, FormatFloatCase{"0.00E-0", 0.012345, "1.23E-2"},
                      FormatFloatCase{"0.00e+000", 1.5, "1.50e+000"}, FormatFloatCase{"00.0E+0", 12345, "12.3E+3"},
                      FormatFloatCase{"0.0E+0000", 1e-300, "1.0E-0300"},
                      FormatFloatCase{"0.0E+00000", 1.5, "1.5E+0000"},  // four exponent digits at most
                      FormatFloatCase{"0.00E+00", -12345, "-1.23E+04"},
                      FormatFloatCase{"0.0E+0 'm'", 1500, "1.5E+3 m"},
                      FormatFloatCase{"0.0Ex", 1.5, "1.5Ex"}));  // E without a sign is text

// Quoted text is copied as it is, even where it holds #, 0 or E+0. Literals between placeholders
// split the digits without changing them, so "00-00" writes 1234 as 12-34. The minus sign goes in
// front of the whole text, before a leading literal such as $.
INSTANTIATE_TEST_SUITE_P(
    Literals, FormatFloatCases,
    ::testing::Values(FormatFloatCase{"'Total: '#,##0", 1234, "Total: 1,234"}, FormatFloatCase{"\"x\"0", 5, "x5"},
                      FormatFloatCase{"0' %'", 12, "12 %"}, FormatFloatCase{"'#0.'0", 5, "#0.5"},
                      FormatFloatCase{"0 \"E+0\"", 5, "5 E+0"}, FormatFloatCase{"00-00", 1234, "12-34"},
                      FormatFloatCase{"(###) ###-####", 5551234567.0, "(555) 123-4567"},
                      FormatFloatCase{"$#,##0.00", -5, "-$5.00"}, FormatFloatCase{"0 kg", 5, "5 kg"},
                      FormatFloatCase{"0'unterminated", 5, "5unterminated"},
                      FormatFloatCase{"€ 0.0", 2.25, "€ 2.3"}));

// 1e17 still has its 18 digits written out, while 1e20 gives up the pattern for the general form.
// The double nearest 123456789012345678 is 123456789012345680, which is why the row ends in 680.
// Infinity does not use the negative section, so no parentheses appear.
INSTANTIATE_TEST_SUITE_P(
    LargeAndSpecial, FormatFloatCases,
    ::testing::Values(FormatFloatCase{"#,##0.00", 1e20, "1E20"}, FormatFloatCase{"0", 1e17, "100000000000000000"},
                      FormatFloatCase{"#,##0", 123456789012345678.0, "123,456,789,012,345,680"},
                      FormatFloatCase{"0.00", 1e-20, "0.00"}, FormatFloatCase{"0.00E+00", 1e300, "1.00E+300"},
                      FormatFloatCase{"0.00", kNaN, "NAN"}, FormatFloatCase{"0.00", kInf, "INF"},
                      FormatFloatCase{"0.00;(0.00)", -kInf, "-INF"}));

TEST(FormatFloatTest, UsesTheSettingsGiven) {
  // In the pattern the comma always stands for grouping and the point for the decimal place; the
  // settings decide which characters are written for them.
  EXPECT_EQ(FormatFloat("#,##0.00", 1234.5, German()), "1.234,50");
  EXPECT_EQ(FormatFloat("0.00E+00", 1234.5, German()), "1,23E+03");
  // The overload without settings reads the process-wide FormatSettings(), so the test changes
  // that shared object and needs a copy to restore.
  TFormatSettings saved = FormatSettings();
  FormatSettings().DecimalSeparator = U',';
  String r = FormatFloat("0.0", 0.25);
  // Put back before the check, so that later tests in the same process see the usual separator.
  FormatSettings() = saved;
  EXPECT_EQ(r, "0,3");
}

// ---------------------------------------------------------------------------
// Currency

TEST(CurrencyTextTest, CurrToStr) {
  // The two limits have 19 significant digits, more than a double can hold, so these rows fail if
  // the conversion passes through floating point.
  struct {
    Int64 Raw;
    const char* Expected;
  } cases[] = {
      {0, "0"},
      {15000, "1.5"},
      {12345, "1.2345"},
      {-1, "-0.0001"},
      {1000000, "100"},
      {INT64_MAX, "922337203685477.5807"},
      {INT64_MIN, "-922337203685477.5808"},
  };
  for (const auto& c : cases) EXPECT_EQ(CurrToStr(Curr(c.Raw), US()), c.Expected) << c.Raw;
  EXPECT_EQ(CurrToStr(Curr(-15000), German()), "-1,5");
}

// There is no precision argument, because all 19 digits of a currency value count. The scientific
// row shows it: 12345 is written with one digit before the point and 18 after it.
TEST(CurrencyTextTest, CurrToStrF) {
  struct {
    Int64 Raw;
    TFloatFormat Format;
    // As with FloatToStrF, this is the number of decimals or, for ffExponent, the least number of
    // exponent digits.
    int Digits;
    const char* Expected;
  } cases[] = {
      {12345678, ffFixed, 2, "1234.57"},
      {12345678, ffFixed, 0, "1235"},
      {12345, ffFixed, 3, "1.235"},  // exact: 1.2345 is a half
      {-12345, ffFixed, 3, "-1.235"},
      {12345678, ffNumber, 2, "1,234.57"},
      {12345678, ffCurrency, 2, "$1,234.57"},
      {-12345678, ffCurrency, 2, "($1,234.57)"},
      {-10, ffCurrency, 2, "$0.00"},
      {INT64_MAX, ffNumber, 4, "922,337,203,685,477.5807"},
      {INT64_MIN, ffFixed, 4, "-922337203685477.5808"},
      {INT64_MIN, ffFixed, 2, "-922337203685477.58"},
      {12345678, ffGeneral, 0, "1234.5678"},
      {123450000, ffExponent, 2, "1.234500000000000000E+04"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CurrToStrF(Curr(c.Raw), c.Format, c.Digits, US()), c.Expected) << c.Raw << " " << c.Format;
}

// The pattern is applied to the integer count, so 1.2345 is a true half and gives 1.235 at three
// decimals. The raw value 40 is 0.004, which rounds to zero at two decimals and selects the third
// section.
TEST(CurrencyTextTest, FormatCurrIsExact) {
  struct {
    const char* Format;
    Int64 Raw;
    const char* Expected;
  } cases[] = {
      {"#,##0.00", 12345678, "1,234.57"},
      {"0.000", 12345, "1.235"},
      {"0.0000", INT64_MIN, "-922337203685477.5808"},
      {"#,##0.00;(#,##0.00);-", -12345678, "(1,234.57)"},
      {"#,##0.00;(#,##0.00);-", 40, "-"},
      {"0.00E+00", 12345678, "1.23E+03"},
      {"", 12345678, "1234.5678"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatCurr(c.Format, Curr(c.Raw), US()), c.Expected) << c.Format;
  // The double nearest 1.2345 lies below the half.
  EXPECT_EQ(FormatFloat("0.000", 1.2345, US()), "1.234");
}

// ---------------------------------------------------------------------------
// Parsing

struct ParseCase {
  const char* Text;
  // When this is false, Value is not looked at and the output variable has to stay untouched.
  bool Ok;
  double Value;
};

// Runs each text through TryStrToFloat with the given settings and checks the return value and the
// result together.
void CheckFloatParsing(const TFormatSettings& FS, const std::initializer_list<ParseCase>& Cases) {
  for (const auto& c : Cases) {
    // No row parses to -999, so finding it again after a failed call proves that the output was
    // not written.
    Extended v = -999;
    bool ok = TryStrToFloat(c.Text, v, FS);
    EXPECT_EQ(ok, c.Ok) << "\"" << c.Text << "\"";
    if (!c.Ok) {
      EXPECT_EQ(v, -999) << "changed on failure: \"" << c.Text << "\"";
      continue;
    }
    // Equality would fail for a NaN, even a correct one.
    if (std::isnan(c.Value))
      EXPECT_TRUE(std::isnan(static_cast<double>(v))) << c.Text;
    else
      EXPECT_EQ(static_cast<double>(v), c.Value) << "\"" << c.Text << "\"";
  }
}

TEST(StrToFloatTest, PointSettings) {
  // White space is allowed around the number but not inside it. A point needs a digit on one side
  // at least, and an exponent needs digits of its own. The range is treated unevenly: 1e-400 is
  // accepted as zero, while 1e400 is refused and does not become infinity. INF and NAN match in
  // any case, but not when spelled out as "infinity".
  CheckFloatParsing(US(), {
                              {"1.5", true, 1.5},
                              {" 1.5 ", true, 1.5},
                              {"\t-1.5\n", true, -1.5},
                              {"+1.5", true, 1.5},
                              {"0", true, 0},
                              {"-0", true, -0.0},
                              {"1e3", true, 1000},
                              {"1E-3", true, 0.001},
                              {"1.5e+2", true, 150},
                              {"1.", true, 1},
                              {".5", true, 0.5},
                              {"0.1", true, 0.1},
                              {"00012.50", true, 12.5},
                              {"123456789012345678901234567890", true, 1.2345678901234568e29},
                              {"1.7976931348623157e308", true, 1.7976931348623157e308},
                              {"1e-400", true, 0},
                              {"INF", true, kInf},
                              {"-inf", true, -kInf},
                              {"NaN", true, kNaN},
                              {"", false, 0},
                              {"   ", false, 0},
                              {"abc", false, 0},
                              {"1,5", false, 0},
                              {"1,000.5", false, 0},
                              {"1.5.5", false, 0},
                              {"1e", false, 0},
                              {"1e+", false, 0},
                              {"e5", false, 0},
                              {".", false, 0},
                              {"-", false, 0},
                              {"--1", false, 0},
                              {"+-1", false, 0},
                              {"1 000", false, 0},
                              {"1.5x", false, 0},
                              {"1.5 e3", false, 0},
                              {"0x10", false, 0},
                              {"1e400", false, 0},
                              {"-1e400", false, 0},
                              {"infinity", false, 0},
                          });
}

TEST(StrToFloatTest, CommaSettings) {
  // The German thousand separator is the point, and it is refused here even in a correctly grouped
  // number like 1.234,5: parsing knows the decimal separator alone.
  CheckFloatParsing(German(), {
                                  {"1,5", true, 1.5},
                                  {"-0,25e2", true, -25},
                                  {",5", true, 0.5},
                                  {"1234,5", true, 1234.5},
                                  {"1.5", false, 0},
                                  {"1.234,5", false, 0},
                                  {"1,2,3", false, 0},
                              });
  TFormatSettings fs = German();
  fs.DecimalSeparator = U'٫';  // Arabic decimal separator, two bytes
  // With another separator set, the comma is no longer accepted. The parser must match all the
  // bytes of the character, not just the first.
  CheckFloatParsing(fs, {{"1٫5", true, 1.5}, {"1,5", false, 0}});
}

TEST(StrToFloatTest, ErrorsAndDefaults) {
  try {
    StrToFloat("1,5x", US());
    // Reached when no exception came, and then fails the test; without it a call that returned
    // normally would pass unnoticed.
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'1,5x' is not a valid floating point value");
  }
  EXPECT_EQ(StrToFloat("2.5", US()), 2.5L);
  // The default is returned when the text does not parse; the next line shows that it is ignored
  // otherwise.
  EXPECT_EQ(StrToFloatDef("x", 7.5L, US()), 7.5L);
  EXPECT_EQ(StrToFloatDef("1.25", 7.5L, US()), 1.25L);
  double d = 3;
  // The overload for double keeps the same promise as the wider one: on failure the 3 stays in d.
  EXPECT_FALSE(TryStrToFloat("x", d, US()));
  EXPECT_EQ(d, 3);
  EXPECT_TRUE(TryStrToFloat("0.1", d, US()));
  EXPECT_EQ(d, 0.1);
}

TEST(StrToFloatTest, RoundTripsFloatToStr) {
  const double values[] = {0.1, -1234.5678, 1e-7, 1.5e300, 123456789012345.0, kInf, -kInf};
  for (double v : values) {
    Extended r = 0;
    // Seventeen significant digits are enough to tell any two doubles apart, where the 15 of
    // FloatToStr are not. Both directions need the same settings, as the text holds a decimal
    // comma.
    ASSERT_TRUE(TryStrToFloat(FloatToStrF(v, ffGeneral, 17, 0, German()), r, German())) << v;
    EXPECT_EQ(static_cast<double>(r), v);
  }
}

// The decimal text is scaled straight to ten-thousandths, and an exact half goes to the even
// count. 1.23455 is 12345.5 and becomes 12346, while 1.23445 is 12344.5 and becomes 12344; any
// further nonzero digit, as in 1.234450001, breaks the tie upwards. The range is checked after
// rounding: half a unit short of the limit, the negative value rounds to INT64_MIN and fits, but
// the positive one rounds to one past INT64_MAX and is refused.
TEST(StrToCurrTest, ExactScaling) {
  struct {
    const char* Text;
    bool Ok;
    Int64 Raw;
  } cases[] = {
      {"1.2345", true, 12345},
      {" -1.5 ", true, -15000},
      {"0", true, 0},
      {"1.23456", true, 12346},
      {"1.23455", true, 12346},  // a half goes to the even neighbour
      {"1.23445", true, 12344},
      {"1.234450001", true, 12345},
      {"-1.23455", true, -12346},
      {"0.00005", true, 0},
      {"0.00015", true, 2},
      {"0.000051", true, 1},
      {"0.000005", true, 0},
      {"1e2", true, 1000000},
      {"1.5e-3", true, 15},
      {"12345e-8", true, 1},
      {"922337203685477.5807", true, INT64_MAX},
      {"-922337203685477.5808", true, INT64_MIN},
      {"-922337203685477.58075", true, INT64_MIN},
      {"0.10000000000000000000000000001", true, 1000},
      {"922337203685477.5808", false, 0},
      {"922337203685477.58075", false, 0},
      {"12345678901234567890", false, 0},
      {"1e20", false, 0},
      {"1e999999999999", false, 0},
      {"NAN", false, 0},
      {"INF", false, 0},
      {"", false, 0},
      {"1,5", false, 0},
      {"1.5.", false, 0},
      {"$1", false, 0},
  };
  for (const auto& c : cases) {
    // No row has the raw value -77, so it shows whether a failed call has touched the variable.
    Currency v = Curr(-77);
    EXPECT_EQ(TryStrToCurr(c.Text, v, US()), c.Ok) << "\"" << c.Text << "\"";
    EXPECT_EQ(v.Raw(), c.Ok ? c.Raw : -77) << "\"" << c.Text << "\"";
  }
}

TEST(StrToCurrTest, CommaSettingsErrorsAndDefaults) {
  EXPECT_EQ(StrToCurr("1,5", German()).Raw(), 15000);
  EXPECT_EQ(StrToCurr("-0,0001", German()).Raw(), -1);
  // The point is not the German decimal separator, so this text fails to parse and the default of
  // 9 raw units comes back.
  EXPECT_EQ(StrToCurrDef("1.5", Curr(9), German()).Raw(), 9);
  EXPECT_EQ(StrToCurrDef("1,5", Curr(9), German()).Raw(), 15000);
  try {
    StrToCurr("12x", US());
    FAIL();
  } catch (const EConvertError& e) {
    // Currency errors use the same wording as floating point ones, with the rejected text in
    // quotes.
    EXPECT_EQ(e.Message(), "'12x' is not a valid floating point value");
  }
  // What CurrToStr writes reads back.
  for (Int64 raw : {Int64(0), Int64(1), Int64(-12345678), INT64_MAX, INT64_MIN})
    EXPECT_EQ(StrToCurr(CurrToStr(Curr(raw), German()), German()).Raw(), raw);
}

}  // namespace
}  // namespace vx
