/*
 * Checks decimal arithmetic, comparison, packing, text, formatting, number conversions and the
 * Variant type built on TBcd. Most tests run a table of texts: B parses an operand with fixed
 * settings, the routine under test runs, and S prints the result for comparison, so a defect in
 * parsing or printing shows up in many tests at once. Tests of refused input usually load the
 * output with a marker value such as 5, 7 or 42 first and check that it survives. Text cannot show
 * how many places a record holds, so the layout and scale tests read the record itself.
 */
#include "platform/db/FMTBcd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/Variant.h"

namespace vx {
namespace {

TFormatSettings Dot() { return TFormatSettings::Invariant(); }

// Both separators are exchanged, not just the decimal one, so '.' stops being a decimal point
// here. The row {"1.5", true} in InvalidTextRaisesAndTryFails depends on that.
TFormatSettings Comma() {
  TFormatSettings F = TFormatSettings::Invariant();
  F.DecimalSeparator = U',';
  F.ThousandSeparator = U'.';
  return F;
}

TBcd B(const String& S) { return StrToBcd(S, Dot()); }
// Printing drops trailing decimal zeros: the text "1.50" comes back as "1.5". Two records that
// differ only in scale therefore look alike through S, and a test that cares about scale has to
// call BcdScale.
String S(const TBcd& V) { return BcdToStr(V, Dot()); }

// ---------------------------------------------------------------------------
// Arithmetic

struct ArithCase {
  // The rows keep bare pointers and own nothing. Texts built at run time must outlive the test
  // run, which is why Nines32, Square and the others below are named constants at namespace scope
  // and not temporaries inside the table.
  const char* A;
  char Op;
  const char* B;
  const char* Expected;
};

class BcdArithmetic : public ::testing::TestWithParam<ArithCase> {};

TEST_P(BcdArithmetic, IsExact) {
  const ArithCase& C = GetParam();
  TBcd R;
  switch (C.Op) {
    case '+': BcdAdd(B(C.A), B(C.B), R); break;
    case '-': BcdSubtract(B(C.A), B(C.B), R); break;
    case '*': BcdMultiply(B(C.A), B(C.B), R); break;
    // Every operator other than '+', '-' and '*' lands here, so a mistyped Op in the table
    // divides.
    default: BcdDivide(B(C.A), B(C.B), R); break;
  }
  EXPECT_EQ(S(R), C.Expected) << C.A << ' ' << C.Op << ' ' << C.B;
}

const String Nines32(32, '9');
// (10^32 - 1)^2 = 10^64 - 2*10^32 + 1, which is 31 nines, an 8, 31 zeros and a 1. That makes
// exactly 64 digits, the most a record can hold, so the product must come out without overflow or
// rounding. The small version is 99 * 99 = 9801.
const String Square = String(31, '9') + "8" + String(31, '0') + "1";
const String Third = "0." + String(63, '3');
// A quotient that does not end is cut at 63 decimals. For 2/3 the next digit would be another 6,
// so the last one kept is rounded up to 7; for 1/3 it stays 3.
const String TwoThirds = "0." + String(62, '6') + "7";
// Rounding works on the magnitude, so the negative quotient has the same digits as the positive
// one.
const String NegTwoThirds = "-" + TwoThirds;

// Zero results must print without a minus, as in -5.5 + 5.5 and 0 * -7. The row 0.3 / 0.1 gives
// exactly 3, where binary doubles give slightly less. Dividing by 0.001 lengthens the integer part
// from 20 to 23 digits.
INSTANTIATE_TEST_SUITE_P(
    Table, BcdArithmetic,
    ::testing::Values(
        ArithCase{"0.1", '+', "0.2", "0.3"},
        ArithCase{"123456789012345678901234567890.123", '+', "0.877", "123456789012345678901234567891"},
        ArithCase{"-5.5", '+', "2.25", "-3.25"},
        ArithCase{"-5.5", '+', "5.5", "0"},
        ArithCase{"1", '-', "1.0001", "-0.0001"},
        ArithCase{"-1", '-', "-1", "0"},
        ArithCase{"0.000000000000000000000000000001", '-', "1", "-0.999999999999999999999999999999"},
        ArithCase{Nines32.c_str(), '*', Nines32.c_str(), Square.c_str()},
        ArithCase{"-1.5", '*', "2", "-3"},
        ArithCase{"-1.5", '*', "-0.5", "0.75"},
        ArithCase{"0", '*', "-7", "0"},
        ArithCase{"1", '/', "3", Third.c_str()},
        ArithCase{"2", '/', "3", TwoThirds.c_str()},
        ArithCase{"-2", '/', "3", NegTwoThirds.c_str()},
        ArithCase{"1", '/', "8", "0.125"},
        ArithCase{"-7", '/', "2", "-3.5"},
        ArithCase{"10", '/', "0.004", "2500"},
        ArithCase{"12345678901234567890", '/', "0.001", "12345678901234567890000"},
        ArithCase{"0.3", '/', "0.1", "3"}));

TEST(BcdArithmeticErrors, OverflowAndDivisionByZero) {
  // 10^40 has 41 digits and fits by itself; its square, 10^80, would need 81.
  const TBcd Big = B("1" + String(40, '0'));
  TBcd R = B("5");
  EXPECT_THROW(BcdMultiply(Big, Big, R), EBcdOverflowException);
  EXPECT_EQ(S(R), "5");  // left as it was
  try {
    // The divisor carries two decimal places but its value is zero, so the zero test has to look
    // at the digits and not at the scale or precision.
    BcdDivide(B("1"), B("0.00"), R);
    FAIL();
  } catch (const EZeroDivide& E) {
    EXPECT_EQ(E.Message(), SDivByZero);
  }
  EXPECT_EQ(S(R), "5");
}

TEST(BcdArithmeticErrors, InvalidRecordsAreRejected) {
  TBcd Bad;
  // One more than the 64 digits a record can hold. The arithmetic must check its operands before
  // it walks their digits.
  Bad.Precision = 65;
  EXPECT_THROW(BcdAdd(Bad, B("1")), EBcdException);
  TBcd Nibble;
  Nibble.Precision = 2;
  // The high half of the byte is a valid digit 1 and the low half, A, is not. Precision is 2, so
  // both halves count as digits, and the message quotes the whole byte in hex.
  Nibble.Fraction[0] = 0x1A;
  try {
    BcdToStr(Nibble);
    FAIL();
  } catch (const EBcdException& E) {
    EXPECT_EQ(E.Message(), "1A is not a valid BCD value");
  }
}

TEST(BcdArithmetic, MultiplyRoundsDecimalsBeyondSixtyFourDigits) {
  // 33 integer digits leave 31 decimals; the 32nd is rounded away from zero.
  const TBcd A = B("1" + String(32, '0') + "." + String(31, '0') + "5");
  EXPECT_EQ(S(BcdMultiply(A, B("1"))), "1" + String(32, '0') + "." + String(30, '0') + "1");
}

// ---------------------------------------------------------------------------
// Comparison, sign, precision and scale

TEST(BcdCompare, ByValue) {
  // Expected is compared exactly, so BcdCompare has to return -1, 0 or 1 and not just some value
  // of the right sign. The pair 2 and 10 catches a comparison that runs along the digits from the
  // left without lining up the decimal point. The last pair differs only in its 30th digit, far
  // beyond what a double can tell apart.
  struct Case {
    const char* A;
    const char* B;
    int Expected;
  } Cases[] = {{"1.5", "1.50", 0},   {"-0", "0", 0},      {"-1", "1", -1},
               {"2", "10", -1},      {"-2", "-10", 1},    {"0.001", "0.0009", 1},
               {"123456789012345678901234567890", "123456789012345678901234567891", -1}};
  EXPECT_EQ(BcdCompare(NullBcd(), B("0.000")), 0);
  EXPECT_EQ(S(NullBcd()), "0");
  EXPECT_TRUE(IsBcdZero(NullBcd()));
  for (const Case& C : Cases) {
    EXPECT_EQ(BcdCompare(B(C.A), B(C.B)), C.Expected) << C.A << " vs " << C.B;
    // Exchanging the operands must flip the sign of the result and leave 0 as it is.
    EXPECT_EQ(BcdCompare(B(C.B), B(C.A)), -C.Expected) << C.B << " vs " << C.A;
  }
}

TEST(BcdLayout, PacksDigitsSignAndPlaces) {
  // Digits are packed two to a byte, the first in the high half, starting at Fraction[0]. "12.34"
  // gives 0x12 0x34 with 4 digits and 2 places. Leading integer zeros are dropped, so "007" is the
  // single digit 7 stored as 0x70. Trailing decimals are kept, so "1.50" has 3 digits and 2
  // places. In "-0.05" the zero after the point counts, giving 2 digits in the byte 0x05.
  struct Case {
    const char* Text;
    int Precision, Places;
    bool Negative;
    Byte First, Second;
    Word IntDigits;
  } Cases[] = {{"12.34", 4, 2, false, 0x12, 0x34, 2},
               {"-1.5", 2, 1, true, 0x15, 0x00, 1},
               {"007", 1, 0, false, 0x70, 0x00, 1},
               {"-0.05", 2, 2, true, 0x05, 0x00, 0},
               {"0", 1, 0, false, 0x00, 0x00, 0},
               {"1.50", 3, 2, false, 0x15, 0x00, 1}};
  for (const Case& C : Cases) {
    const TBcd V = B(C.Text);
    EXPECT_EQ(V.Precision, C.Precision) << C.Text;
    EXPECT_EQ(BcdScale(V), C.Places) << C.Text;
    EXPECT_EQ(IsBcdNegative(V), C.Negative) << C.Text;
    EXPECT_EQ(V.Fraction[0], C.First) << C.Text;
    EXPECT_EQ(V.Fraction[1], C.Second) << C.Text;
    // BcdPrecision counts integer digits and is not the Precision member: "12.34" has 4 - 2 = 2.
    // Zero is the exception to the subtraction, since its record has Precision 1 and no places but
    // 0 integer digits.
    EXPECT_EQ(BcdPrecision(V), C.IntDigits) << C.Text;
  }
}

TEST(NormalizeBcd, FitsPrecisionAndScale) {
  // The value is first rounded to Places, halves away from zero, and must then fit into Precision
  // - Places integer digits. 1234 fails for (5, 2) because only 3 integer digits are left. 999.995
  // fails for the same reason, but only after rounding has turned it into 1000.00. A precision of
  // 0 and a scale larger than the precision are refused outright.
  struct Case {
    const char* In;
    Word Precision, Places;
    bool Ok;
    const char* Out;
  } Cases[] = {{"1.2345", 10, 2, true, "1.23"}, {"1.235", 10, 2, true, "1.24"},
               {"-1.235", 10, 2, true, "-1.24"}, {"123.5", 3, 0, true, "124"},
               {"1234", 5, 2, false, "7"},     {"999.995", 5, 2, false, "7"},
               {"1", 0, 0, false, "7"},        {"1", 4, 5, false, "7"}};
  for (const Case& C : Cases) {
    // The marker 7 is what Out must still hold when the call returns false.
    TBcd Out = B("7");
    EXPECT_EQ(NormalizeBcd(B(C.In), Out, C.Precision, C.Places), C.Ok) << C.In;
    EXPECT_EQ(S(Out), C.Out) << C.In;
    if (C.Ok) {
      // On success the record takes the requested precision and scale, not the smallest that would
      // do: 1.2345 fitted to (10, 2) prints as 1.23 but has Precision 10.
      EXPECT_EQ(Out.Precision, C.Precision) << C.In;
      EXPECT_EQ(BcdScale(Out), C.Places) << C.In;
    }
  }
}

// ---------------------------------------------------------------------------
// Text

TEST(BcdText, RoundTripsWithEitherSeparator) {
  // Surrounding blanks, a leading plus and an exponent in either case are accepted on input and do
  // not come back in the printed text.
  struct Case {
    const char* DotText;
    const char* CommaText;
    const char* Canonical;  // in "." notation
  } Cases[] = {{"1.5", "1,5", "1.5"},
               {" -0.25 ", "-0,25", "-0.25"},
               {"+3", "+3", "3"},
               {"10.00", "10,00", "10"},
               {"1.5E3", "1,5E3", "1500"},
               {"25e-3", "25e-3", "0.025"},
               {"123456789012345678901234567890.123456789", "123456789012345678901234567890,123456789",
                "123456789012345678901234567890.123456789"}};
  for (const Case& C : Cases) {
    EXPECT_EQ(S(StrToBcd(C.DotText, Dot())), C.Canonical) << C.DotText;
    const TBcd V = StrToBcd(C.CommaText, Comma());
    EXPECT_EQ(S(V), C.Canonical) << C.CommaText;
    String Expected = C.Canonical;
    // Replacing the point is enough to get the expected comma text, because BcdToStr writes no
    // thousand separators.
    for (char& Ch : Expected)
      if (Ch == '.') Ch = ',';
    EXPECT_EQ(BcdToStr(V, Comma()), Expected) << C.CommaText;
  }
}

TEST(BcdText, InvalidTextRaisesAndTryFails) {
  // A thousand separator is not accepted in input: "1,5" fails with Dot and "1.5" fails with
  // Comma. "1e+99999" is reported as invalid text, unlike the 65 plain digits in the next test,
  // which raise an overflow.
  struct Case {
    const char* Text;
    bool Comma;
  } Cases[] = {{"", false},   {"abc", false}, {"1.2.3", false}, {"1,5", false}, {"1.5", true},
               {"--1", false}, {"1e", false},  {".", false},     {"1 2", false}, {"1e+99999", false}};
  for (const Case& C : Cases) {
    const TFormatSettings F = C.Comma ? Comma() : Dot();
    TBcd V = B("42");
    EXPECT_FALSE(TryStrToBcd(C.Text, V, F)) << C.Text;
    EXPECT_EQ(S(V), "42") << C.Text;
    try {
      StrToBcd(C.Text, F);
      // ADD_FAILURE records the problem and lets the loop go on to the next row, where FAIL would
      // leave the test at the first one.
      ADD_FAILURE() << C.Text;
    } catch (const EBcdException& E) {
      EXPECT_EQ(E.Message(), String(C.Text) + " is not a valid BCD value");
    }
  }
}

TEST(BcdText, TooManyIntegerDigitsOverflow) {
  const String Huge(65, '1');
  TBcd V = B("1");
  EXPECT_FALSE(TryStrToBcd(Huge, V, Dot()));
  try {
    StrToBcd(Huge, Dot());
    FAIL();
  } catch (const EBcdOverflowException& E) {
    EXPECT_EQ(E.Message(), "BCD overflow");
  }
  // 64 integer digits fit; the decimals are rounded away.
  EXPECT_EQ(S(B(String(64, '1') + ".9")), String(63, '1') + "2");
}

TEST(FormatBCD, MasksOnExactDigits) {
  // Masks round halves away from zero, so "0" turns 2.5 into 3, and a value that rounds to zero
  // loses its minus. Semicolons separate the masks for positive, negative and zero values. A
  // negative section supplies its own sign, hence "(5.00)" with no minus.
  struct Case {
    const char* Mask;
    const char* Value;
    const char* Expected;
  } Cases[] = {{"0.00", "1234.5", "1234.50"},
               {"#,##0.00", "1234567.891", "1,234,567.89"},
               {"#,##0.00", "-1234567.895", "-1,234,567.90"},
               {"0.00;(0.00)", "-5", "(5.00)"},
               {"#.##", "0.5", ".5"},
               {"0.##", "2", "2"},
               {"0", "2.5", "3"},
               {"0", "-0.4", "0"},
               {"0.0;-0.0;'zero'", "0", "zero"},
               {"'Total: '0.0", "7.25", "Total: 7.3"},
               {"000", "7", "007"},
               {"0", "123456789012345678901234567890.5", "123456789012345678901234567891"},
               {"", "1.50", "1.5"}};
  for (const Case& C : Cases) EXPECT_EQ(FormatBCD(C.Mask, B(C.Value), Dot()), C.Expected) << C.Mask;
  // Inside the mask ',' and '.' keep their fixed meaning; the settings decide only which
  // characters are written.
  EXPECT_EQ(FormatBCD("#,##0.00", B("1234.5"), Comma()), "1.234,50");
}

TEST(BcdToStrF, FormatsLikeFloatToStrF) {
  TFormatSettings F = Dot();
  F.CurrencyString = "$";
  F.CurrencyFormat = 0;
  F.NegCurrFormat = 0;
  struct Case {
    const char* Value;
    TFloatFormat Format;
    // With ffGeneral, Precision is the number of significant digits: 2.345 at 3 gives 2.35, and
    // -999.96 at 4 carries over into -1000. The other formats in the table take their number of
    // decimals from Digits. The row with precision 40 shows all 32 digits, so nothing may pass
    // through a double on the way.
    int Precision, Digits;
    const char* Expected;
  } Cases[] = {{"1234.567", ffFixed, 15, 2, "1234.57"},   {"1234.567", ffNumber, 15, 2, "1,234.57"},
               {"1234.567", ffCurrency, 15, 2, "$1,234.57"}, {"-1234.567", ffCurrency, 15, 2, "($1,234.57)"},
               {"1.50", ffGeneral, 15, 0, "1.5"},          {"2.345", ffGeneral, 3, 0, "2.35"},
               {"0.000123456", ffGeneral, 3, 0, "0.000123"}, {"-999.96", ffGeneral, 4, 0, "-1000"},
               {"123456789012345678901234567890.25", ffGeneral, 40, 0, "123456789012345678901234567890.25"},
               {"-0.001", ffFixed, 15, 2, "0.00"},          {"5", ffFixed, 15, 3, "5.000"}};
  for (const Case& C : Cases)
    EXPECT_EQ(BcdToStrF(B(C.Value), C.Format, C.Precision, C.Digits, F), C.Expected) << C.Value;
}

// ---------------------------------------------------------------------------
// Numbers

TEST(BcdNumbers, IntegersRoundHalvesToEvenOrTruncate) {
  // Unlike the decimal rounding in the other tests, conversion to an integer sends halves to the
  // even neighbour: 2.5 gives 2 and 3.5 gives 4, while 2.51 is past the half and gives 3.
  // Truncation goes toward zero, so -2.9 gives -2.
  struct Case {
    const char* Value;
    bool Truncate;
    Int64 Expected;
  } Cases[] = {{"2.5", false, 2}, {"3.5", false, 4}, {"-2.5", false, -2}, {"2.51", false, 3},
               {"2.9", true, 2},  {"-2.9", true, -2}, {"0.4", false, 0},
               {"-9223372036854775808", false, INT64_MIN}, {"9223372036854775807", false, INT64_MAX}};
  for (const Case& C : Cases) EXPECT_EQ(BcdToInt64(B(C.Value), C.Truncate), C.Expected) << C.Value;
  EXPECT_EQ(BcdToInteger(B("-2147483648")), INT32_MIN);
  EXPECT_THROW(BcdToInteger(B("2147483648")), EBcdOverflowException);
  EXPECT_THROW(BcdToInt64(B("9223372036854775808")), EBcdOverflowException);
  EXPECT_EQ(S(IntegerToBcd(-42)), "-42");
  // The lowest Int64 has no positive counterpart, so a conversion that negates first and prints
  // the magnitude afterwards would overflow on this value.
  EXPECT_EQ(S(Int64ToBcd(INT64_MIN)), "-9223372036854775808");
}

TEST(BcdNumbers, DoublesBothWays) {
  struct Case {
    Double Value;
    const char* Text;
  } Cases[] = {{0.1, "0.1"}, {-2.5, "-2.5"}, {1e20, "100000000000000000000"}, {1.25e-10, "0.000000000125"},
               {0, "0"}, {123456.789, "123456.789"}};
  for (const Case& C : Cases) {
    // The double 0.1 must become the decimal 0.1, not the long expansion of the binary number
    // nearest to it. The way back is compared with exact equality, so it has to reach the same
    // double again.
    EXPECT_EQ(S(DoubleToBcd(C.Value)), C.Text);
    EXPECT_EQ(BcdToDouble(B(C.Text)), C.Value) << C.Text;
  }
  EXPECT_THROW(DoubleToBcd(std::numeric_limits<Double>::quiet_NaN()), EBcdException);
  EXPECT_THROW(DoubleToBcd(std::numeric_limits<Double>::infinity()), EBcdException);
}

TEST(BcdNumbers, CurrencyBothWays) {
  struct Case {
    const char* Value;
    // Raw counts ten-thousandths. 1.23455 is 12345.5 of them and becomes 12346, and the negative
    // value mirrors it.
    Int64 Raw;
  } Cases[] = {{"1.23456", 12346}, {"1.23455", 12346}, {"-1.23455", -12346}, {"922337203685477.5807", INT64_MAX}};
  for (const Case& C : Cases) {
    Currency Cur;
    ASSERT_TRUE(BcdToCurr(B(C.Value), Cur)) << C.Value;
    EXPECT_EQ(Cur.Raw(), C.Raw) << C.Value;
  }
  Currency Cur = Currency::FromRaw(7);
  // This is 9223372036854775807.5 ten-thousandths, half a unit above the largest raw value.
  // Rounding makes it one too large, so the range has to be checked on the rounded number. Cur
  // must keep its 7.
  EXPECT_FALSE(BcdToCurr(B("922337203685477.58075"), Cur));
  EXPECT_EQ(Cur.Raw(), 7);
  EXPECT_THROW(BcdToCurrency(B("1e20")), EBcdOverflowException);

  TBcd V;
  ASSERT_TRUE(CurrToBCD(Currency::FromRaw(-12345), V));
  EXPECT_EQ(S(V), "-1.2345");
  // Without explicit arguments the record gets 32 digits and 4 places, whatever the size of the
  // amount.
  EXPECT_EQ(V.Precision, 32);
  EXPECT_EQ(BcdScale(V), 4);
  ASSERT_TRUE(CurrToBCD(Currency::FromRaw(-12355), V, 10, 2));
  EXPECT_EQ(S(V), "-1.24");
  TBcd Kept = B("9");
  // Currency(12345) is the whole amount 12345, while FromRaw(12345) would be 1.2345. It needs 5
  // integer digits, and 4 digits with 2 places leave room for 2.
  EXPECT_FALSE(CurrToBCD(Currency(12345), Kept, 4, 2));
  EXPECT_EQ(S(Kept), "9");
}

// ---------------------------------------------------------------------------
// The Variant type

TEST(BcdVariant, CreatesCastsAndTests) {
  const Variant V = VarFMTBcdCreate(B("12.5"));
  EXPECT_TRUE(VarIsFMTBcd(V));
  EXPECT_FALSE(VarIsFMTBcd(Variant(12.5)));
  EXPECT_GE(VarFMTBcd(), CFirstUserType);
  EXPECT_EQ(VarTypeAsText(VarFMTBcd()), "FMTBcdVariantType");
  EXPECT_EQ(VarToStr(V), "12.5");
  EXPECT_EQ(V.AsDouble(), 12.5);
  EXPECT_EQ(V.AsInteger(), 12);  // halves to even
  EXPECT_EQ(V.AsCurrency().Raw(), 125000);
  EXPECT_TRUE(V.AsBoolean());
  EXPECT_EQ(VarType(VarAsType(V, varInt64)), varInt64);

  EXPECT_EQ(S(VarToBcd(Variant("0.1"))), "0.1");
  EXPECT_EQ(S(VarToBcd(Variant(7))), "7");
  EXPECT_EQ(S(VarToBcd(Variant(Currency::FromRaw(15000)))), "1.5");
  EXPECT_EQ(S(VarToBcd(Variant(0.25))), "0.25");
  EXPECT_EQ(S(VarToBcd(Variant(-3ll))), "-3");
  EXPECT_THROW(VarToBcd(Null()), EVariantTypeCastError);
  EXPECT_THROW(VarToBcd(Variant("x")), EVariantTypeCastError);
  // Null has no BCD value, so VarToBcd raises on it, but casting it to the BCD type is allowed and
  // gives Null again.
  EXPECT_TRUE(VarIsNull(VarAsType(Null(), VarFMTBcd())));

  EXPECT_EQ(VarToStr(VarFMTBcdCreate(String("1.23456"), 10, 2)), "1.23");
  EXPECT_EQ(VarToStr(VarFMTBcdCreate(2.5, 18, 4)), "2.5");
  // Precision 4 with 2 places leaves two integer digits for a five-digit number. This creator
  // raises, where NormalizeBcd would return false.
  EXPECT_THROW(VarFMTBcdCreate(String("12345"), 4, 2), EBcdOverflowException);
  // 70000 is beyond the 32767 of a Smallint. The error here is the one of the Variant layer, not
  // EBcdOverflowException.
  EXPECT_THROW(VarAsType(VarFMTBcdCreate(B("70000")), varSmallint), EVariantOverflowError);
}

TEST(BcdVariant, ArithmeticIsExact) {
  struct Case {
    Variant A;
    TVarOp Op;
    Variant B;
    const char* Expected;
  };
  // The BCD operand stands on the left in some rows and on the right in others, since either side
  // must pull the operation into BCD. A double is taken by its short decimal form, so 0.1 + 0.2
  // gives 0.3 and not the 0.30000000000000004 of binary addition.
  const Case Cases[] = {
      {VarFMTBcdCreate(B("0.1")), opAdd, VarFMTBcdCreate(B("0.2")), "0.3"},
      {VarFMTBcdCreate(B("0.1")), opAdd, Variant(0.2), "0.3"},
      {Variant(0.2), opAdd, VarFMTBcdCreate(B("0.1")), "0.3"},
      {VarFMTBcdCreate(B("10")), opSubtract, Variant(3), "7"},
      {Variant("1.5"), opMultiply, VarFMTBcdCreate(B("3")), "4.5"},
      {VarFMTBcdCreate(B("1")), opDivide, Variant(8), "0.125"},
      {VarFMTBcdCreate(B("123456789012345678901234567890")), opAdd, Variant(1), "123456789012345678901234567891"},
  };
  for (const Case& C : Cases) {
    const Variant R = VarBinaryOp(C.A, C.B, C.Op);
    // The type is checked as well as the text, because a result that had fallen back to a double
    // could still print as "0.3".
    EXPECT_TRUE(VarIsFMTBcd(R)) << C.Expected;
    EXPECT_EQ(VarToStr(R), C.Expected);
  }
  EXPECT_TRUE(VarIsNull(VarFMTBcdCreate(B("1")) + Null()));
  EXPECT_THROW(VarFMTBcdCreate(B("1")) / Variant(0), EZeroDivide);
  EXPECT_THROW(VarBinaryOp(VarFMTBcdCreate(B("1")), Variant(2), opAnd), EVariantInvalidOpError);
  Variant N = -VarFMTBcdCreate(B("2.5"));
  EXPECT_EQ(VarToStr(N), "-2.5");
}

TEST(BcdVariant, ComparesWithOtherTypes) {
  const Variant V = VarFMTBcdCreate(B("1.5"));
  EXPECT_TRUE(V == Variant(1.5));
  EXPECT_TRUE(Variant(1.5) == V);
  EXPECT_TRUE(V == Variant("1.50"));
  EXPECT_TRUE(V < Variant(2));
  EXPECT_TRUE(Variant(2) > V);
  EXPECT_TRUE(V > VarFMTBcdCreate(B("-10")));
  // The operands differ only in their last decimals. Converted to double both would be 1.5 and
  // compare as equal, so this holds only while the comparison stays in BCD.
  EXPECT_EQ(VarCompareValue(V, VarFMTBcdCreate(B("1.4999999999999999999999999"))), vrGreaterThan);
  // A Null has no order relative to a number, so the answer is "not equal" and neither less nor
  // greater.
  EXPECT_EQ(VarCompareValue(V, Null()), vrNotEqual);
  const Variant Copy = V;
  EXPECT_EQ(VarCompareValue(Copy, V), vrEqual);
}

}  // namespace
}  // namespace vx
