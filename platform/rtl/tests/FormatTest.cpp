/*
 * Runs Format over tables of cases and compares the text it returns or the EConvertError it
 * raises. The macros CASE and ERR wrap each call in a lambda, so that argument lists of different
 * types and lengths fit one table, and the parameterised tests FormatCases and FormatErrors run
 * those lambdas. The single tests at the end of each part cover other settings, variants, the
 * width limit and the process-wide settings. The tables pass US() explicitly, so the locale of the
 * machine does not matter to them.
 */
#include "platform/rtl/Format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>

#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/tests/FormatTestSupport.h"
#include "platform/rtl/Variant.h"

namespace vx {
namespace {


// Run holds the complete call with its arguments, so the call happens when the test runs and not
// when the table is built.
struct FormatCase {
  const char* Name;
  std::function<String()> Run;
  const char* Expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FormatCase. Without it a failure would show the bytes of the struct instead of the name.
void PrintTo(const FormatCase& C, std::ostream* Os) { *Os << C.Name; }

class FormatCases : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatCases, Formats) { EXPECT_EQ(GetParam().Run(), GetParam().Expected); }

// The lambdas of the tables capture nothing; they can name these values only because they are
// namespace-scope constants.
const String kAbc = "abc";
const String kUmlauts = "äöü";
// Currency counts in ten-thousandths: 12345678 / 10000 = 1234.5678.
const Currency kCurr = Currency::FromRaw(12345678);  // 1234.5678
const Currency kHalfCurr = Currency::FromRaw(12345);  // 1.2345, exactly a half at three decimals

// The variadic part becomes the braced argument list, which is empty when no arguments follow
// Expected. Fmt must be a literal or another constant, because the lambda has no captures.
#define CASE(Name, Fmt, Expected, ...) \
  FormatCase { Name, [] { return Format(Fmt, {__VA_ARGS__}, US()); }, Expected }

// Width is the least length of the whole text, precision the least number of digits without the
// sign: "%-6.3d" of -5 gives "-005" and then two blanks. %u and %x take the size of the argument,
// so -1 is 4294967295 as a 32-bit integer and 18446744073709551615 as Int64. Hex digits are upper
// case for both %x and %X.
INSTANTIATE_TEST_SUITE_P(
    Integers, FormatCases,
    ::testing::Values(CASE("d", "%d", "42", 42), CASE("d negative", "%d", "-42", -42), CASE("d zero", "%d", "0", 0),
                      CASE("d min int", "%d", "-2147483648", INT_MIN),
                      CASE("d int64", "%d", "9223372036854775807", INT64_MAX),
                      CASE("d int64 min", "%d", "-9223372036854775808", INT64_MIN),
                      CASE("d width", "[%5d]", "[   42]", 42), CASE("d left", "[%-5d]", "[42   ]", 42),
                      CASE("d width smaller than text", "[%1d]", "[12345]", 12345),
                      CASE("d precision pads zeros", "%.5d", "00042", 42),
                      CASE("d precision after minus", "%.3d", "-005", -5),
                      CASE("d precision and width", "[%6.3d]", "[   005]", 5),
                      CASE("d precision and left", "[%-6.3d]", "[-005  ]", -5),
                      CASE("d precision shorter than number", "%.2d", "12345", 12345),
                      CASE("upper-case type", "%D", "7", 7), CASE("u", "%u", "42", 42),
                      CASE("u of negative is 32-bit", "%u", "4294967295", -1),
                      CASE("u of negative int64 is 64-bit", "%u", "18446744073709551615", Int64(-1)),
                      CASE("u precision", "%.4u", "0042", 42), CASE("x", "%x", "FF", 255),
                      CASE("x upper", "%X", "ABCDEF", 0xABCDEF), CASE("x precision", "%.4x", "00FF", 255),
                      CASE("x width", "[%4x]", "[  1F]", 31), CASE("x negative 32-bit", "%x", "FFFFFFFF", -1),
                      CASE("x negative 64-bit", "%x", "FFFFFFFFFFFFFFFF", Int64(-1)),
                      CASE("unsigned arguments", "%d %u", "4000000000 4000000000", 4000000000u, 4000000000u)));

// For strings the precision cuts the text, and both width and precision count characters, not
// bytes: "%.2s" of "äöü" gives two letters, which take four bytes in UTF-8. A null char pointer is
// an empty text, whereas a bare nullptr is refused in the error table below.
INSTANTIATE_TEST_SUITE_P(
    Strings, FormatCases,
    ::testing::Values(CASE("String", "%s", "abc", kAbc), CASE("literal", "%s!", "hello!", "hello"),
                      CASE("null char pointer", "[%s]", "[]", static_cast<const char*>(nullptr)),
                      CASE("char", "%s", "A", 'A'), CASE("wide char", "%s", "€", U'€'),
                      CASE("width", "[%5s]", "[  abc]", kAbc), CASE("left", "[%-5s]", "[abc  ]", kAbc),
                      CASE("precision truncates", "%.2s", "ab", kAbc),
                      CASE("precision longer", "%.10s", "abc", kAbc),
                      CASE("precision zero", "[%.0s]", "[]", kAbc),
                      CASE("width counts characters", "[%5s]", "[  äöü]", kUmlauts),
                      CASE("precision counts characters", "%.2s", "äö", kUmlauts),
                      CASE("width and precision", "[%-4.1s]", "[ä   ]", kUmlauts),
                      CASE("empty format", "", "", 1), CASE("text only", "no args", "no args"),
                      CASE("percent", "100%%", "100%"), CASE("percent between", "%d%%%d", "1%2", 1, 2),
                      CASE("several", "%s=%d (%x)", "abc=10 (A)", kAbc, 10, 10),
                      CASE("unused arguments are fine", "%d", "1", 1, 2, 3)));

// An index also moves the position for the specifiers after it: "%s %s %0:s %s" takes the
// arguments 0, 1, 0 and 1. A star takes its number from the next argument before the value is
// taken, so in "[%*.*f]" 7 is the width, 3 the precision and 1.5 the value, giving "1.500" after
// two blanks.
INSTANTIATE_TEST_SUITE_P(
    IndexAndStar, FormatCases,
    ::testing::Values(CASE("index", "%1:s %0:s", "b a", "a", "b"),
                      CASE("index sets the next argument", "%1:s %s", "b c", "a", "b", "c"),
                      CASE("index back to the start", "%s %s %0:s %s", "a b a b", "a", "b"),
                      CASE("index with width", "[%1:-3d]", "[2  ]", 1, 2),
                      CASE("star width", "[%*d]", "[   42]", 5, 42),
                      CASE("star left", "[%-*d]", "[42   ]", 5, 42),
                      CASE("negative star width justifies left", "[%*d]", "[42   ]", -5, 42),
                      CASE("star precision", "%.*d", "007", 3, 7),
                      CASE("star width and precision", "[%*.*f]", "[  1.500]", 7, 3, 1.5),
                      CASE("star precision of string", "%.*s", "ab", 2, kAbc),
                      CASE("star index", "%*:s", "b", 1, "b")));

// Without a precision, %f, %n and %m give two decimals, and %e and %g fifteen significant digits.
// For %e and %g the precision counts all digits, not the decimals: "%.3e" of 12345.678 is
// "1.23E+004". Halves round away from zero, a value that rounds to zero loses its sign, and %f of
// 1e20 changes to the general form.
INSTANTIATE_TEST_SUITE_P(
    Floats, FormatCases,
    ::testing::Values(CASE("f", "%f", "3.14", 3.14159), CASE("f precision", "%.3f", "3.142", 3.14159),
                      CASE("f no decimals", "%.0f", "3", 2.5), CASE("f half away from zero", "%.0f", "-3", -2.5),
                      CASE("f width", "[%8.2f]", "[    3.14]", 3.14159),
                      CASE("f left", "[%-8.2f]", "[3.14    ]", 3.14159), CASE("f negative", "%f", "-0.50", -0.5),
                      CASE("f rounds to zero without sign", "%f", "0.00", -0.001),
                      CASE("f large", "%.1f", "123456789012345680.0", 123456789012345678.0),
                      CASE("f too large goes general", "%f", "1E20", 1e20),
                      CASE("f float argument", "%.1f", "0.5", 0.5f),
                      CASE("e", "%e", "1.00000000000000E+003", 1000.0),
                      CASE("e precision", "%.3e", "1.23E+004", 12345.678),
                      CASE("e negative small", "%.2e", "-1.2E-004", -0.00012),
                      CASE("e zero", "%.4e", "0.000E+000", 0.0), CASE("e large exponent", "%.2e", "1.0E+300", 1e300),
                      CASE("g", "%g", "0.1", 0.1), CASE("g integer value", "%g", "123456789", 123456789.0),
                      CASE("g large", "%g", "1E20", 1e20), CASE("g small", "%g", "1E-7", 1e-7),
                      CASE("g precision", "%.3g", "1.23E3", 1234.0), CASE("g fifteen digits", "%g", "0.333333333333333", 1.0 / 3),
                      CASE("n", "%n", "1,234,567.89", 1234567.891), CASE("n no decimals", "%.0n", "1,234,568", 1234567.891),
                      CASE("n negative", "%n", "-1,000.00", -1000.0), CASE("n small", "%.1n", "12.3", 12.34),
                      CASE("m", "%m", "$12.50", 12.5), CASE("m negative", "%m", "($1,234.50)", -1234.5),
                      CASE("m precision", "%.0m", "$13", 12.5), CASE("m width", "[%8m]", "[  $12.50]", 12.5),
                      CASE("NaN", "%f", "NAN", NAN), CASE("infinity", "%e", "INF", INFINITY),
                      CASE("minus infinity", "[%5g]", "[ -INF]", -INFINITY)));

// Currency is formatted from its exact decimal value. At three decimals 1.2345 is a true half
// there and goes up to 1.235, while the nearest double lies just below the half and gives 1.234.
// The two limits have 19 digits, more than a double can carry.
INSTANTIATE_TEST_SUITE_P(
    CurrencyArguments, FormatCases,
    ::testing::Values(CASE("m", "%m", "$1,234.57", kCurr), CASE("f exact", "%.4f", "1234.5678", kCurr),
                      CASE("f exact half rounds away", "%.3f", "1.235", kHalfCurr),
                      CASE("double half is below", "%.3f", "1.234", 1.2345),
                      CASE("n", "%.1n", "1,234.6", kCurr), CASE("e", "%.5e", "1.2346E+003", kCurr),
                      CASE("g", "%g", "1234.5678", kCurr),
                      CASE("largest", "%.4f", "922337203685477.5807", MaxCurrency),
                      CASE("smallest", "%.4f", "-922337203685477.5808", MinCurrency)));

// A pointer is sixteen hex digits with leading zeros; a larger width adds blanks before them.
INSTANTIATE_TEST_SUITE_P(
    Pointers, FormatCases,
    ::testing::Values(CASE("null", "%p", "0000000000000000", nullptr),
                      CASE("pointer", "%p", "0000000000001234", reinterpret_cast<void*>(0x1234)),
                      CASE("pointer width", "[%18p]", "[  00000000DEADBEEF]", reinterpret_cast<void*>(0xDEADBEEF))));

#undef CASE

TEST(FormatTest, UsesTheSettingsGiven) {
  EXPECT_EQ(Format("%.2f|%n|%m|%e", {1234.5, 1234.5, -1234.5, 1.5}, German()),
            "1234,50|1.234,50|-1.234,50 €|1,50000000000000E+000");
  EXPECT_EQ(Format("%m", {12.5}, TFormatSettings::Invariant()), "¤12.50");
  // The raw value -5 is -0.0005, a half at three decimals. It rounds away from zero to 0.001, and
  // the invariant negative format puts it in parentheses.
  EXPECT_EQ(Format("%.3m", {Currency::FromRaw(-5)}, TFormatSettings::Invariant()), "(¤0.001)");
}

// A Variant goes through %s even when it holds an integer, while a plain integer argument for %s
// raises an error.
TEST(FormatTest, VariantArgumentsFormatAsText) {
  Variant i(42);
  Variant s(String("text"));
  EXPECT_EQ(Format("%s|%s|%5s", {i, s, i}, US()), "42|text|   42");
}

// The widest width and precision that Format still takes.
TEST(FormatTest, WidthsUpTo65536Pad) {
  // The first character that is not padding must be at index 65535, so the text is 65535 pads and
  // one final character.
  auto Expect = [](const String& S, char Pad, const char* Tail) {
    EXPECT_EQ(S.size(), 65536u);
    EXPECT_EQ(S.find_first_not_of(Pad), 65535u);
    EXPECT_EQ(S.substr(65535), Tail);
  };
  Expect(Format("%65536d", {7}, US()), ' ', "7");
  Expect(Format("%*s", {65536, "a"}, US()), ' ', "a");
  Expect(Format("%.65536d", {7}, US()), '0', "7");
}

// Without a settings argument Format reads FormatSettings().
TEST(FormatTest, ProcessWideSettings) {
  TFormatSettings saved = FormatSettings();
  FormatSettings().DecimalSeparator = U',';
  // The text is made before the settings are put back and compared afterwards. 2.25 is exact in
  // binary, so it is a true half and rounds to 2.3.
  String r = Format("%.1f", {2.25});
  FormatSettings() = saved;
  EXPECT_EQ(r, "2,3");
}

// Text is a message template with one "%s", which the test replaces by Fmt. Run takes the format
// as a parameter, so the call and the expected message use the same string.
struct ErrorCase {
  const char* Fmt;
  std::function<String(const char*)> Run;
  const char* Text;  // SInvalidFormat, SArgumentMissing or SFormatTooWide
};

class FormatErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(FormatErrors, RaiseConvertErrorWithTheWholeFormat) {
  const ErrorCase& c = GetParam();
  String expected = String(c.Text);
  // The template is filled in by text replacement, so the expected message does not depend on
  // Format itself. For "%d %d" it reads "No argument for format '%d %d'": the message quotes the
  // whole format, not just the failing specifier.
  expected.replace(expected.find("%s"), 2, c.Fmt);
  try {
    c.Run(c.Fmt);
    // Reached when Run returns normally. An exception of another type passes the catch below, and
    // GoogleTest reports it as a failure.
    FAIL() << "no exception for " << c.Fmt;
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), expected);
  }
}

#define ERR(Fmt, Text, ...) \
  ErrorCase { Fmt, [](const char* F) { return Format(F, {__VA_ARGS__}, US()); }, Text }

const char* const kInvalid = "Format '%s' invalid or incompatible with argument";
const char* const kMissing = "No argument for format '%s'";
const char* const kTooWide = "Width or precision above 65536 in format '%s'";

// Numbers are not converted between kinds: %f refuses the integer 1 and %d refuses 1.5. An
// argument is missing also when a star has used up the last one ("%*d" with just 5) or an index
// has moved past the end ("%1:s %s" with two arguments). 65537 is the first size refused, with
// either sign, and INT32_MIN has no positive counterpart in 32 bits. A width whose digits do not
// fit 32 bits counts as an invalid format, not as too wide.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatErrors,
    ::testing::Values(ERR("%d", kInvalid, "x"), ERR("%d", kInvalid, 1.5), ERR("%d", kInvalid, true),
                      ERR("%d", kInvalid, 'c'), ERR("%u", kInvalid, kAbc), ERR("%x", kInvalid, 2.0),
                      ERR("%f", kInvalid, 1), ERR("%e", kInvalid, Int64(1)), ERR("%m", kInvalid, kAbc),
                      ERR("%g", kInvalid, nullptr), ERR("%s", kInvalid, 1), ERR("%s", kInvalid, 1.0),
                      ERR("%s", kInvalid, false), ERR("%s", kInvalid, nullptr), ERR("%p", kInvalid, 1),
                      ERR("%p", kInvalid, kAbc), ERR("%z", kInvalid, 1), ERR("abc%", kInvalid, 1),
                      ERR("%5", kInvalid, 1), ERR("%-", kInvalid, 1), ERR("%.", kInvalid, 1),
                      ERR("%*d", kInvalid, kAbc, 1), ERR("%.*d", kInvalid, 1.0, 1), ERR("%99999999999d", kInvalid, 1),
                      ERR("%d", kMissing), ERR("%d %d", kMissing, 1), ERR("%2:d", kMissing, 1, 2),
                      ERR("%5:d", kMissing, 1), ERR("%*d", kMissing, 5), ERR("%.*f", kMissing, 2),
                      ERR("%1:s %s", kMissing, "a", "b"),
                      // Widths and precisions that would only allocate gigabytes.
                      ERR("%65537d", kTooWide, 1), ERR("%-2000000000s", kTooWide, "a"),
                      ERR("%.65537s", kTooWide, "a"), ERR("%.2000000000f", kTooWide, 1.0),
                      ERR("%*d", kTooWide, 65537, 1), ERR("%*d", kTooWide, -65537, 1),
                      ERR("%*d", kTooWide, INT32_MIN, 1), ERR("%.*s", kTooWide, 1000000000, "a"),
                      ERR("%0:*.*x", kTooWide, 1, 70000, 1)));

#undef ERR

}  // namespace
}  // namespace vx
