// Variant values, type tests and conversions.

#include "platform/rtl/Variant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/rtl/DateFormat.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/tests/VariantTestHelpers.h"

namespace vx {
namespace {

// ---------------------------------------------------------------------------
// Construction and type tests

class VariantTest : public VariantDotDecimalTest {};

// Each row builds its value through the constructor under test, so the expected type shows which
// overload the argument picks. An unsuffixed 5 is an Integer while 5LL is an Int64, a long double
// is held as a Double, and a char or a char32_t literal becomes text, not a number, unlike
// ShortInt and Byte.
TEST_F(VariantTest, ConstructorsPickTheTypeOfTheValue) {
  struct Case {
    Variant V;
    TVarType Type;
  };
  const Case Cases[] = {
      {Variant(), varEmpty},
      {Null(), varNull},
      {Variant(true), varBoolean},
      {Variant(ShortInt(-5)), varShortInt},
      {Variant(Byte(5)), varByte},
      {Variant(SmallInt(5)), varSmallint},
      {Variant(Word(5)), varWord},
      {Variant(5), varInteger},
      {Variant(5u), varLongWord},
      {Variant(Int64(5)), varInt64},
      {Variant(5LL), varInt64},
      {Variant(UInt64(5)), varUInt64},
      {Variant(1.5f), varSingle},
      {Variant(1.5), varDouble},
      {Variant(1.5L), varDouble},
      {Variant(Currency(5)), varCurrency},
      {VarFromDateTime(45000.5), varDate},
      {Variant(String("x")), varUString},
      {Variant("x"), varUString},
      {Variant('x'), varUString},
      {Variant(U'\u00e9'), varUString},
      {VarAsError(5), varError},
  };
  // The expected type's name is added to the message, because a failed comparison of type codes
  // would not otherwise say which row it came from in readable form.
  for (const Case& c : Cases) EXPECT_EQ(VarType(c.V), c.Type) << VarTypeAsText(c.Type);
  EXPECT_EQ(Variant(U'\u00e9').AsString(), "\u00e9");
  EXPECT_EQ(Variant('x').AsString(), "x");
  // The char 0xE9 stands for the code point of the same number, U+00E9. Where char is signed its
  // value is -23, so it has to be widened as an unsigned byte (233) to give this result.
  EXPECT_EQ(Variant('\xE9').AsString(), "\u00e9");
  // A null character pointer gives empty text. The cast is what selects the const char* overload.
  EXPECT_EQ(Variant(static_cast<const char*>(nullptr)).AsString(), "");
  // Reading the value back shows that the sign survives the one-byte type: the same bits taken as
  // an unsigned byte would give 251.
  EXPECT_EQ(Variant(ShortInt(-5)).AsInteger(), -5);
  // The largest UInt64 has its top bit set, so it would be written as "-1" if it went through a
  // signed 64-bit integer on the way to text.
  EXPECT_EQ(Variant(UInt64(UINT64_MAX)).AsString(), "18446744073709551615");
}

// The rows fix how the predicates overlap. Boolean counts as ordinal and numeric, Currency counts
// as a float, and a date is neither ordinal, float nor numeric. Null is not "clear", although
// VarIsNullOrEmpty accepts it.
TEST_F(VariantTest, TypePredicates) {
  struct Case {
    Variant V;
    // The flags are filled by position, so a new one needs a value at the same place in every row
    // below.
    bool Empty, Null, Clear, Ordinal, Float, Numeric, Str, Array;
  };
  const Case Cases[] = {
      {Variant(), true, false, true, false, false, false, false, false},
      {Null(), false, true, false, false, false, false, false, false},
      {Variant(1), false, false, false, true, false, true, false, false},
      {Variant(UInt64(1)), false, false, false, true, false, true, false, false},
      {Variant(true), false, false, false, true, false, true, false, false},
      {Variant(1.5), false, false, false, false, true, true, false, false},
      {Variant(1.5f), false, false, false, false, true, true, false, false},
      {Variant(Currency(1)), false, false, false, false, true, true, false, false},
      {VarFromDateTime(1), false, false, false, false, false, false, false, false},
      {Variant("a"), false, false, false, false, false, false, true, false},
      {VarAsType(Variant("a"), varOleStr), false, false, false, false, false, false, true, false},
      {VarArrayOf({1}), false, false, false, false, false, false, false, true},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(VarTypeAsText(c.V.VType()));
    EXPECT_EQ(VarIsEmpty(c.V), c.Empty);
    EXPECT_EQ(VarIsNull(c.V), c.Null);
    // This predicate has no column of its own: it has to be the union of the first two.
    EXPECT_EQ(VarIsNullOrEmpty(c.V), c.Empty || c.Null);
    EXPECT_EQ(VarIsClear(c.V), c.Clear);
    EXPECT_EQ(VarIsOrdinal(c.V), c.Ordinal);
    EXPECT_EQ(VarIsFloat(c.V), c.Float);
    EXPECT_EQ(VarIsNumeric(c.V), c.Numeric);
    EXPECT_EQ(VarIsStr(c.V), c.Str);
    EXPECT_EQ(VarIsArray(c.V), c.Array);
  }
  // VarIsType compares the exact type. An Integer holding 1 is not an Int64, although the value
  // would fit, and the list form is true as soon as one entry matches.
  EXPECT_TRUE(VarIsType(Variant(1), varInteger));
  EXPECT_FALSE(VarIsType(Variant(1), varInt64));
  EXPECT_TRUE(VarIsType(Variant(1), {varSmallint, varInteger}));
  EXPECT_FALSE(VarIsType(Variant(1), {varSmallint, varInt64}));
  // The empty parameter is a value of type Error, but not every Error is one: VarAsError(1) is
  // refused, and so is an unassigned value.
  EXPECT_TRUE(VarIsEmptyParam(EmptyParam()));
  EXPECT_FALSE(VarIsEmptyParam(VarAsError(1)));
  EXPECT_FALSE(VarIsEmptyParam(Variant()));
  EXPECT_TRUE(VarIsError(EmptyParam()));
}

// The array and by-reference flags become a prefix before the name of the element type. A code
// with no name is written as "$" and four upper-case hex digits, so 0x000F gives "$000F".
TEST_F(VariantTest, TypeNames) {
  struct Case {
    TVarType Type;
    const char* Text;
  };
  const Case Cases[] = {
      {varEmpty, "Empty"},        {varNull, "Null"},         {varSmallint, "Smallint"},
      {varInteger, "Integer"},    {varSingle, "Single"},     {varDouble, "Double"},
      {varCurrency, "Currency"},  {varDate, "Date"},         {varOleStr, "OleStr"},
      {varDispatch, "Dispatch"},  {varError, "Error"},       {varBoolean, "Boolean"},
      {varVariant, "Variant"},    {varUnknown, "Unknown"},   {varShortInt, "ShortInt"},
      {varByte, "Byte"},          {varWord, "Word"},         {varLongWord, "LongWord"},
      {varInt64, "Int64"},        {varUInt64, "UInt64"},     {varString, "String"},
      {varAny, "Any"},            {varUString, "UnicodeString"},
      {varArray | varVariant, "Array Variant"},
      {varByRef | varInteger, "ByRef Integer"},
      {0x000F, "$000F"},          {0x0FFE, "$0FFE"},
  };
  for (const Case& c : Cases) EXPECT_EQ(VarTypeAsText(c.Type), c.Text);
}

TEST_F(VariantTest, CopiesAreIndependentValues) {
  Variant a("text");
  Variant b = a;
  // Assigning a value of another type to the copy must not touch the text held by the original.
  b = 5;
  EXPECT_EQ(a.AsString(), "text");
  // The moved-from variant has to end up Empty. That is stricter than the usual C++ rule, which
  // leaves a moved-from object with some valid but unspecified value.
  Variant c = std::move(a);
  EXPECT_TRUE(VarIsEmpty(a));
  EXPECT_EQ(c.AsString(), "text");
  c = c;  // self-assignment keeps the value
  EXPECT_EQ(c.AsString(), "text");
  c.Clear();
  EXPECT_TRUE(VarIsEmpty(c));
  Variant d;
  // The destination comes first, and the source may be a temporary.
  VarCopy(d, Variant(2.5));
  EXPECT_EQ(d.AsDouble(), 2.5);
  VarClear(d);
  EXPECT_TRUE(VarIsEmpty(d));
}

// ---------------------------------------------------------------------------
// Conversions

// Every basic type that a value can be converted to, with its name.
const TVarType BasicTypes[] = {varSmallint, varInteger, varSingle, varDouble, varCurrency,
                               varDate,     varOleStr,  varBoolean, varShortInt, varByte,
                               varWord,     varLongWord, varInt64,  varUInt64,  varString,
                               varUString};

// The tests below use this to choose the check: text results are compared through AsString, the
// others mostly through AsDouble.
bool IsStringType(TVarType T) { return T == varOleStr || T == varString || T == varUString; }

// The value one, held by every basic type, converts to one in every other
// (True being the Boolean that one becomes).
TEST_F(VariantTest, OneConvertsBetweenEveryPairOfBasicTypes) {
  for (TVarType From : BasicTypes) {
    // The sources other than Boolean are themselves made by a conversion from Integer 1, so the
    // outer loop already exercises one row of the table.
    Variant Source = From == varBoolean ? Variant(true) : VarAsType(Variant(1), From);
    // A source of the wrong type would make the whole inner loop test some other pair, so the test
    // stops here instead of going on.
    ASSERT_EQ(VarType(Source), From);
    for (TVarType To : BasicTypes) {
      SCOPED_TRACE(VarTypeAsText(From) + " -> " + VarTypeAsText(To));
      // Boolean to Boolean and Boolean to text are left out of this branch, as they give True and
      // "True" and fit the general checks further down.
      if (From == varBoolean && To != varBoolean && !IsStringType(To)) {
        // True is -1, which only the signed types hold.
        bool Signed = To == varSmallint || To == varInteger || To == varSingle || To == varDouble ||
                      To == varCurrency || To == varDate || To == varShortInt || To == varInt64;
        // A fractional or date target holds -1 as well as a signed integer does. The unsigned
        // ones, Byte, Word, LongWord and UInt64, have to report an overflow and not wrap round,
        // which for a Byte would give 255.
        if (Signed)
          EXPECT_EQ(VarAsType(Source, To).AsDouble(), -1.0);
        else
          EXPECT_THROW(VarAsType(Source, To), EVariantOverflowError);
        // The checks after this point expect 1, which would be wrong for the -1 that came out of
        // True.
        continue;
      }
      // Text becomes a date only when it is one ("1" is not).
      if (IsStringType(From) && To == varDate) continue;
      // The pair where both types are equal is included, so converting to the type already held is
      // covered too.
      Variant R = VarAsType(Source, To);
      EXPECT_EQ(VarType(R), To);
      // A Boolean result needs its own check because True read as a Double is -1, not 1. For text
      // results the expected form depends on the source: a date is written as a date, True as
      // "True" and a number as "1".
      if (To == varBoolean)
        EXPECT_TRUE(R.AsBoolean());
      else if (IsStringType(To))
        EXPECT_EQ(R.AsString(), From == varDate ? DateTimeToStr(1.0)
                                : From == varBoolean ? String("True")
                                                     : String("1"));
      else
        EXPECT_EQ(R.AsDouble(), 1.0);
    }
  }
}

TEST_F(VariantTest, UnassignedConvertsToZeroEmptyTextAndFalse) {
  for (TVarType To : BasicTypes) {
    SCOPED_TRACE(VarTypeAsText(To));
    Variant R = VarAsType(Variant(), To);
    EXPECT_EQ(VarType(R), To);
    // Only text needs a separate branch: False and the zero date both read as 0.0, whereas empty
    // text raises a cast error when it is converted to Double.
    if (IsStringType(To))
      EXPECT_EQ(R.AsString(), "");
    else
      EXPECT_EQ(R.AsDouble(), 0.0);
  }
  EXPECT_EQ(Variant().AsInteger(), 0);
  EXPECT_EQ(Variant().AsString(), "");
  EXPECT_FALSE(Variant().AsBoolean());
  EXPECT_EQ(Variant().AsDateTime(), 0.0);
  // Null and Empty are valid targets too. Unassigned can be turned into Null, and converting to
  // varEmpty discards whatever value was there, here the 5.
  EXPECT_TRUE(VarIsNull(VarAsType(Variant(), varNull)));
  EXPECT_TRUE(VarIsEmpty(VarAsType(Variant(5), varEmpty)));
}

// The two Null settings are shared by the whole process, so a test that changes them would affect
// those that run after it. Tests that touch them belong in this fixture.
class NullConvertTest : public ::testing::Test {
 protected:
  // Google Test runs this even after a fatal assertion in the test body, so strict conversion and
  // the empty Null text are put back in that case too.
  void TearDown() override {
    SetNullStrictConvert(true);
    SetNullAsStringValue("");
  }
};

// This test does not switch strict mode on itself. It relies on that being the current state,
// which is also what TearDown restores.
TEST_F(NullConvertTest, NullRaisesForEveryBasicType) {
  for (TVarType To : BasicTypes) {
    EXPECT_TRUE(Raises([&] { VarAsType(Null(), To); }, "EVariantTypeCastError",
                       "Could not convert variant of type (Null) into type (" + VarTypeAsText(To) + ")"));
  }
  // The accessors have to fail with the same message as VarAsType, naming the type they convert
  // to: AsString reports UnicodeString, and both AsDateTime and VarToDateTime report Date.
  struct Case {
    std::function<void()> F;
    const char* Text;
  };
  const Case Accessors[] = {
      {[] { (void)Null().AsInteger(); }, "Could not convert variant of type (Null) into type (Integer)"},
      {[] { (void)Null().AsInt64(); }, "Could not convert variant of type (Null) into type (Int64)"},
      {[] { (void)Null().AsDouble(); }, "Could not convert variant of type (Null) into type (Double)"},
      {[] { (void)Null().AsCurrency(); }, "Could not convert variant of type (Null) into type (Currency)"},
      {[] { (void)Null().AsBoolean(); }, "Could not convert variant of type (Null) into type (Boolean)"},
      {[] { (void)Null().AsString(); }, "Could not convert variant of type (Null) into type (UnicodeString)"},
      {[] { (void)Null().AsDateTime(); }, "Could not convert variant of type (Null) into type (Date)"},
      {[] { (void)VarToDateTime(Null()); }, "Could not convert variant of type (Null) into type (Date)"},
  };
  for (const Case& c : Accessors) EXPECT_TRUE(Raises(c.F, "EVariantTypeCastError", c.Text));
  // Null itself stays Null, and VarToStr has its own rule.
  EXPECT_TRUE(VarIsNull(VarAsType(Null(), varNull)));
  // Asking for varVariant needs no conversion, so strict mode does not raise here.
  EXPECT_TRUE(VarIsNull(VarAsType(Null(), varVariant)));
  // VarToStr returns the configured Null text, empty here, even in strict mode, where AsString
  // raises.
  EXPECT_EQ(VarToStr(Null()), "");
  // The default replaces Null alone. An unassigned value still gives empty text and not "none", as
  // the next check shows.
  EXPECT_EQ(VarToStrDef(Null(), "none"), "none");
  EXPECT_EQ(VarToStrDef(Variant(), "none"), "");
  EXPECT_EQ(VarToStrDef(Variant(5), "none"), "5");
}

TEST_F(NullConvertTest, NullConvertsAsUnassignedWhenNotStrict) {
  SetNullStrictConvert(false);
  // A visible marker tells the configured Null text apart from the empty text that an unassigned
  // value gives.
  SetNullAsStringValue("<null>");
  EXPECT_EQ(Null().AsInteger(), 0);
  EXPECT_EQ(Null().AsDouble(), 0.0);
  EXPECT_FALSE(Null().AsBoolean());
  EXPECT_EQ(Null().AsString(), "<null>");
  EXPECT_EQ(VarToStr(Null()), "<null>");
  EXPECT_TRUE(SameVariant(VarAsType(Null(), varInteger), Variant(0)));
}

// One row of a conversion table. A row that should succeed stops after Expected, and one that
// should fail passes {} there and fills in both error fields.
struct CastCase {
  Variant Source;
  TVarType Target;
  Variant Expected;  // when no error is given
  // This field decides which branch CheckCasts takes: null means that the conversion must succeed.
  const char* ErrorClass = nullptr;
  const char* ErrorText = nullptr;
};

// Runs each row through both VarAsType, which returns the result, and VarCast, which writes it to
// a destination, so the two cannot drift apart.
void CheckCasts(const std::vector<CastCase>& Cases) {
  for (const CastCase& c : Cases) {
    SCOPED_TRACE(::testing::PrintToString(c.Source) + " -> " + VarTypeAsText(c.Target));
    if (c.ErrorClass) {
      EXPECT_TRUE(Raises([&] { VarAsType(c.Source, c.Target); }, c.ErrorClass, c.ErrorText));
      // VarCast leaves its destination alone when the cast fails.
      Variant Dest("kept");
      // Any exception will do here, since the class and the text were checked just above. What
      // matters is the destination afterwards.
      EXPECT_ANY_THROW(VarCast(Dest, c.Source, c.Target));
      EXPECT_EQ(Dest.AsString(), "kept");
    } else {
      EXPECT_TRUE(SameVariant(VarAsType(c.Source, c.Target), c.Expected));
      Variant Dest;
      VarCast(Dest, c.Source, c.Target);
      EXPECT_TRUE(SameVariant(Dest, c.Expected));
    }
  }
}

// Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Currency follows the same rule
// on a raw count of ten-thousandths: 25000 is 2.5 and gives 2, while -25001 is -2.5001, past the
// half, and gives -3. Conversion to Boolean does not round first: raw 1, or 0.0001, is True.
TEST_F(VariantTest, NumericConversionsRoundAndCheckTheRange) {
  const char* Ovf = "EVariantOverflowError";
  // The range is checked on the rounded value: 2147483647.5 rounds to 2147483648, one more than an
  // Integer holds. For Currency the scaled value must fit in 64 bits: 2^60 fits an Int64, but 2^60
  // times 10000 does not. NaN and infinity are reported as overflows, not as failed casts.
  CheckCasts({
      // Floats become integers by rounding halves to even.
      {Variant(2.5), varInteger, Variant(2)},
      {Variant(3.5), varInteger, Variant(4)},
      {Variant(-2.5), varInteger, Variant(-2)},
      {Variant(2.4999), varInteger, Variant(2)},
      {Variant(2.5f), varSmallint, VarAsType(Variant(2), varSmallint)},
      {Variant(Currency::FromRaw(25000)), varInteger, Variant(2)},
      {Variant(Currency::FromRaw(35000)), varInteger, Variant(4)},
      {Variant(Currency::FromRaw(-25001)), varInteger, Variant(-3)},
      {VarFromDateTime(45000.75), varInteger, Variant(45001)},
      {Variant(true), varInteger, Variant(-1)},
      {Variant(false), varInteger, Variant(0)},
      {Variant(true), varDouble, Variant(-1.0)},
      {Variant(7), varBoolean, Variant(true)},
      {Variant(0.0), varBoolean, Variant(false)},
      {Variant(Currency::FromRaw(1)), varBoolean, Variant(true)},
      {Variant(Int64(1) << 40), varDouble, Variant(1099511627776.0)},
      {Variant(1.25), varCurrency, Variant(Currency::FromRaw(12500))},
      {Variant(7), varCurrency, Variant(Currency(7))},
      {Variant(Currency::FromRaw(12500)), varDouble, Variant(1.25)},
      {Variant(45000.5), varDate, VarFromDateTime(45000.5)},
      {VarFromDateTime(45000.5), varDouble, Variant(45000.5)},
      {Variant(INT32_MAX), varUInt64, Variant(UInt64(INT32_MAX))},
      {Variant(UInt64(UINT64_MAX)), varDouble, Variant(18446744073709551615.0)},
      // Out of range.
      {Variant(300), varByte, {}, Ovf, "Overflow while converting variant of type (Integer) into type (Byte)"},
      {Variant(-1), varByte, {}, Ovf, "Overflow while converting variant of type (Integer) into type (Byte)"},
      {Variant(-1), varLongWord, {}, Ovf, "Overflow while converting variant of type (Integer) into type (LongWord)"},
      {Variant(-1), varUInt64, {}, Ovf, "Overflow while converting variant of type (Integer) into type (UInt64)"},
      {Variant(128), varShortInt, {}, Ovf, "Overflow while converting variant of type (Integer) into type (ShortInt)"},
      {Variant(40000), varSmallint, {}, Ovf, "Overflow while converting variant of type (Integer) into type (Smallint)"},
      {Variant(70000), varWord, {}, Ovf, "Overflow while converting variant of type (Integer) into type (Word)"},
      {Variant(Int64(1) << 31), varInteger, {}, Ovf, "Overflow while converting variant of type (Int64) into type (Integer)"},
      {Variant(UInt64(UINT64_MAX)), varInt64, {}, Ovf, "Overflow while converting variant of type (UInt64) into type (Int64)"},
      {Variant(1e10), varInteger, {}, Ovf, "Overflow while converting variant of type (Double) into type (Integer)"},
      {Variant(2147483647.5), varInteger, {}, Ovf, "Overflow while converting variant of type (Double) into type (Integer)"},
      {Variant(std::nan("")), varInteger, {}, Ovf, "Overflow while converting variant of type (Double) into type (Integer)"},
      {Variant(1e300), varInt64, {}, Ovf, "Overflow while converting variant of type (Double) into type (Int64)"},
      {Variant(1e39), varSingle, {}, Ovf, "Overflow while converting variant of type (Double) into type (Single)"},
      {Variant(1e20), varCurrency, {}, Ovf, "Overflow while converting variant of type (Double) into type (Currency)"},
      {Variant(Int64(1) << 60), varCurrency, {}, Ovf, "Overflow while converting variant of type (Int64) into type (Currency)"},
      {Variant(std::numeric_limits<double>::infinity()), varDate, {}, Ovf, "Overflow while converting variant of type (Double) into type (Date)"},
  });
  // The accessor applies the same range check as VarAsType: 3e9 is above 2147483647, so it raises
  // instead of being cut down to 32 bits.
  EXPECT_TRUE(Raises([] { (void)Variant(3e9).AsInteger(); }, Ovf,
                     "Overflow while converting variant of type (Double) into type (Integer)"));
  EXPECT_EQ(Variant(3e9).AsInt64(), 3000000000LL);
}

// Text that is not a number raises a cast error, while a well-formed number that is too large,
// such as "99999999999" for Integer, raises an overflow. Empty text is not zero, unlike an
// unassigned value.
TEST_F(VariantTest, TextConversions) {
  const char* Cast = "EVariantTypeCastError";
  // Text for an integer may have a leading space, a "$" for hex, a fraction or an exponent: "1.5"
  // is rounded to 2. The largest UInt64 must be parsed as an integer, since a Double would round
  // it up to 2^64, out of range. A Single is written with its own precision, so 0.1f gives "0.1"
  // and not the longer digits of its Double value. Date rows build their text with DateTimeToStr,
  // so they follow the current date format.
  CheckCasts({
      {Variant("12"), varInteger, Variant(12)},
      {Variant(" -12"), varInteger, Variant(-12)},
      {Variant("$FF"), varInteger, Variant(255)},
      {Variant("1.5"), varInteger, Variant(2)},
      {Variant("1e3"), varInteger, Variant(1000)},
      {Variant("18446744073709551615"), varUInt64, Variant(UInt64(UINT64_MAX))},
      {Variant("1.5"), varDouble, Variant(1.5)},
      {Variant("1.25"), varCurrency, Variant(Currency::FromRaw(12500))},
      {Variant("True"), varBoolean, Variant(true)},
      {Variant("false"), varBoolean, Variant(false)},
      {Variant("0"), varBoolean, Variant(false)},
      {Variant("2"), varBoolean, Variant(true)},
      {Variant(12), varUString, Variant("12")},
      {Variant(-12), varOleStr, VarAsType(Variant("-12"), varOleStr)},
      {Variant(true), varUString, Variant("True")},
      {Variant(false), varString, VarAsType(Variant("False"), varString)},
      {Variant(1.5), varUString, Variant("1.5")},
      {Variant(0.1f), varUString, Variant("0.1")},
      {Variant(Currency::FromRaw(12500)), varUString, Variant("1.25")},
      {Variant("x"), varOleStr, VarAsType(Variant("x"), varOleStr)},
      {VarAsType(Variant("x"), varOleStr), varUString, Variant("x")},
      {VarFromDateTime(45000.5), varUString, Variant(DateTimeToStr(45000.5))},
      {Variant(DateTimeToStr(45000.5)), varDate, VarFromDateTime(45000.5)},
      // Text that is no value of the type.
      {Variant("abc"), varInteger, {}, Cast, "Could not convert variant of type (UnicodeString) into type (Integer)"},
      {Variant(""), varDouble, {}, Cast, "Could not convert variant of type (UnicodeString) into type (Double)"},
      {Variant("12x"), varInt64, {}, Cast, "Could not convert variant of type (UnicodeString) into type (Int64)"},
      {Variant("abc"), varCurrency, {}, Cast, "Could not convert variant of type (UnicodeString) into type (Currency)"},
      {Variant("maybe"), varBoolean, {}, Cast, "Could not convert variant of type (UnicodeString) into type (Boolean)"},
      {Variant("not a date"), varDate, {}, Cast, "Could not convert variant of type (UnicodeString) into type (Date)"},
      {VarAsType(Variant("abc"), varOleStr), varInteger, {}, Cast, "Could not convert variant of type (OleStr) into type (Integer)"},
      {Variant("99999999999"), varInteger, {}, "EVariantOverflowError", "Overflow while converting variant of type (UnicodeString) into type (Integer)"},
  });
}

// Two kinds of failure are kept apart. A known type with no conversion from the source, including
// an array type, gives a cast error that names both types. An unknown type code, or one with the
// by-reference flag, is refused as an invalid variant type.
TEST_F(VariantTest, ConversionsThatCannotBeMade) {
  const char* Cast = "EVariantTypeCastError";
  CheckCasts({
      {VarAsError(5), varInteger, {}, Cast, "Could not convert variant of type (Error) into type (Integer)"},
      {VarAsError(5), varUString, {}, Cast, "Could not convert variant of type (Error) into type (UnicodeString)"},
      {Variant(5), varError, {}, Cast, "Could not convert variant of type (Integer) into type (Error)"},
      {Variant(5), varDispatch, {}, Cast, "Could not convert variant of type (Integer) into type (Dispatch)"},
      {VarArrayOf({1}), varInteger, {}, Cast, "Could not convert variant of type (Array Variant) into type (Integer)"},
      {Variant(1), varArray | varInteger, {}, Cast, "Could not convert variant of type (Integer) into type (Array Integer)"},
      {Variant(5), 0x000F, {}, "EVariantBadVarTypeError", "Invalid variant type"},
      {Variant(5), 0x0FF0, {}, "EVariantBadVarTypeError", "Invalid variant type"},
      {Variant(5), varByRef | varInteger, {}, "EVariantBadVarTypeError", "Invalid variant type"},
  });
  EXPECT_TRUE(Raises([] { (void)VarArrayOf({1}).AsString(); }, Cast,
                     "Could not convert variant of type (Array Variant) into type (UnicodeString)"));
  // The leniency of VarToStr covers Null and unassigned values, but not Error values such as the
  // empty parameter.
  EXPECT_TRUE(Raises([] { (void)VarToStr(EmptyParam()); }, Cast,
                     "Could not convert variant of type (Error) into type (UnicodeString)"));
  // The same type and varVariant hand the value back.
  EXPECT_TRUE(SameVariant(VarAsType(Variant(5), varVariant), Variant(5)));
  // An Error can be the target when the source is one already, although the Integer 5 above cannot
  // be turned into one.
  EXPECT_TRUE(SameVariant(VarAsType(VarAsError(5), varError), VarAsError(5)));
}

// The operators convert as the accessors do, so the text "42" is parsed anew for each numeric type
// and does not have to be a number already.
TEST_F(VariantTest, ExplicitConversionOperators) {
  Variant V("42");
  EXPECT_EQ(static_cast<Integer>(V), 42);
  EXPECT_EQ(static_cast<Int64>(V), 42);
  EXPECT_EQ(static_cast<Double>(V), 42.0);
  EXPECT_EQ(static_cast<Currency>(V), Currency(42));
  EXPECT_EQ(static_cast<String>(Variant(7)), "7");
  EXPECT_TRUE(static_cast<bool>(Variant("True")));
  // A condition may use an explicit bool operator without a cast, so this checks that a variant
  // can stand directly in an if.
  if (Variant(0)) ADD_FAILURE() << "0 is False";
}

// Text is parsed and written with the process-wide format settings.
class VariantFormatSettingsTest : public VariantDotDecimalTest {};

// Text with the other separator must be refused, not read with the separator skipped: "1,5" under
// a "." setting is an error and not 15.
TEST_F(VariantFormatSettingsTest, DecimalSeparatorOfTheProcess) {
  struct Case {
    Char Separator;
    const char* Text;
    bool Parses;
    // Not used by the rows that must fail to parse, which is why they carry 0.
    double Value;
  };
  const Case Cases[] = {
      {U'.', "1.5", true, 1.5},   {U'.', "1,5", false, 0},  {U'.', "-0.25", true, -0.25},
      {U',', "1,5", true, 1.5},   {U',', "1.5", false, 0},  {U',', "-0,25", true, -0.25},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(String(c.Text) + " with separator " + (c.Separator == U'.' ? "." : ","));
    FormatSettings().DecimalSeparator = c.Separator;
    // The thousand separator is swapped along with the decimal one, so that the two differ for
    // each row. The settings last from one row to the next, so both are set every time.
    FormatSettings().ThousandSeparator = c.Separator == U'.' ? U',' : U'.';
    Variant V(c.Text);
    if (c.Parses) {
      EXPECT_EQ(V.AsDouble(), c.Value);
      EXPECT_EQ(VarAsType(V, varCurrency).AsDouble(), c.Value);
      // Arithmetic converts a text operand by the same settings, so "1,5" plus 1 gives 2.5 when
      // the separator is a comma.
      EXPECT_EQ(V + 1, Variant(c.Value + 1));
    } else {
      EXPECT_TRUE(Raises([&] { (void)V.AsDouble(); }, "EVariantTypeCastError",
                         "Could not convert variant of type (UnicodeString) into type (Double)"));
    }
  }
  // The remaining checks cover the writing direction, where the separator must show up in the text
  // of both a Double and a Currency.
  FormatSettings().DecimalSeparator = U',';
  EXPECT_EQ(Variant(1.5).AsString(), "1,5");
  EXPECT_EQ(VarToStr(Variant(Currency::FromRaw(12500))), "1,25");
  // Parsing and rounding work together here: "2,5" is read as 2.5, and the half goes to the even
  // 2.
  EXPECT_EQ(Variant("2,5").AsInteger(), 2);
  // Changing the setting back has to take effect on the very next conversion, so the separator may
  // not be remembered from an earlier one.
  FormatSettings().DecimalSeparator = U'.';
  EXPECT_EQ(Variant(1.5).AsString(), "1.5");
}

}  // namespace
}  // namespace vx
