// Variant, field and date routines of the tool controls.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/db/DB.h"
#include "platform/db/FMTBcd.h"
#include "platform/db/Fields.h"
#include "platform/db/RefDataSet.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/tests/TestHelpers.h"
#include "platform/win/Locale.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {
namespace {

// Checks the variant, field and date helpers mostly by walking tables of cases, with a trace on
// each row so that a failure names the row it came from. GermanLocaleTest swaps the process-wide
// format settings for German ones before each test and puts them back afterwards, and
// FieldDisplayTest builds on it. Under those settings, text meant to be locale independent shows a
// decimal comma as soon as it follows the process. Besides results, the tests pin down which
// inputs raise, with which exception, and what is left unchanged after a failure.
Variant IntArray(std::initializer_list<Integer> Values, Integer Low = 0) {
  // Bounds are inclusive, so two values with Low = 1 give the range 1..2. Elements are variants,
  // which lets these arrays be nested or compared with ones that hold nulls.
  Variant A = VarArrayCreate({Low, Low + Integer(Values.size()) - 1}, varVariant);
  Integer I = Low;
  for (Integer V : Values) A[I++] = Variant(V);
  return A;
}

// Runs every case under the German locale's settings (decimal comma, day
// first), restoring the process-wide ones afterwards.
class GermanLocaleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The copy has to be taken before the next line overwrites the settings. TearDown also runs
    // after a skipped SetUp, so FSaved must already hold the old settings by then.
    FSaved = FormatSettings();
    FormatSettings() = TFormatSettings::Create("de_DE.UTF-8");
    // The separator shows whether the German settings really took effect. Skipping here keeps the
    // test body from running and failing on every expected comma.
    if (FormatSettings().DecimalSeparator != U',') GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  }
  void TearDown() override { FormatSettings() = FSaved; }

 private:
  TFormatSettings FSaved;
};

// ---------------------------------------------------------------------------
// Equality and order

TEST(VarEqualsTest, Table) {
  // Equality here is stricter than conversion: empty does not equal 0, although integer 5 equals
  // double 5.0. Arrays need the same bounds as well as the same elements, so {1, 2} at 0..1
  // differs from {1, 2} at 1..2. A pair that cannot be converted, such as "abc" and 5, gives false
  // instead of raising. Two arrays without elements count as unequal.
  struct {
    const char* Name;
    Variant A, B;
    bool Expected;
  } Cases[] = {
      {"equal integers", 5, 5, true},
      {"integer and double", 5, 5.0, true},
      {"different", 5, 6, false},
      {"empty and zero", Variant(), 0, false},
      {"zero and empty", 0, Variant(), false},
      {"empty and empty", Variant(), Variant(), true},
      {"null and null", Null(), Null(), true},
      {"null and value", Null(), 1, false},
      {"text and number that cannot convert", "abc", 5, false},
      {"equal arrays", IntArray({1, 2}), IntArray({1, 2}), true},
      {"arrays differ", IntArray({1, 2}), IntArray({1, 3}), false},
      {"arrays of other bounds", IntArray({1, 2}), IntArray({1, 2}, 1), false},
      {"array and scalar", IntArray({1}), 1, false},
      {"scalar and array", 1, IntArray({1}), false},
      {"empty arrays", VarArrayCreate({0, -1}, varVariant), VarArrayCreate({0, -1}, varVariant), false},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(VarEquals(C.A, C.B), C.Expected);
  }
}

TEST(VarEqualsTest, NeverRaisesOnTwoDimensionalArrays) {
  // Both arrays have the same bounds and unset elements, yet the answer must be false: being
  // two-dimensional is enough to make them unequal.
  Variant A = VarArrayCreate({0, 1, 0, 1}, varVariant);
  Variant B = VarArrayCreate({0, 1, 0, 1}, varVariant);
  EXPECT_NO_THROW(EXPECT_FALSE(VarEquals(A, B)));
}

TEST(DBVarCompareValueTest, Table) {
  // Null sorts before any value in the table, also inside an array: {Null, 1} against {0, 1} is
  // decided by the first pair. Arrays compare element by element and the first difference wins, so
  // {2, 0} is greater than {1, 3} although 0 is less than 3. Where no order exists, as between an
  // array and a scalar or between two empty arrays, the result is vrNotEqual.
  struct {
    const char* Name;
    Variant A, B;
    TVariantRelationship Expected;
  } Cases[] = {
      {"null before value", Null(), 5, vrLessThan},
      {"value after null", 5, Null(), vrGreaterThan},
      {"null and null", Null(), Null(), vrEqual},
      {"less", 1, 2, vrLessThan},
      {"greater", "b", "a", vrGreaterThan},
      {"equal", 2.5, 2.5, vrEqual},
      {"arrays, second element decides", IntArray({1, 2}), IntArray({1, 3}), vrLessThan},
      {"arrays, first element decides", IntArray({2, 0}), IntArray({1, 3}), vrGreaterThan},
      {"equal arrays", IntArray({1, 2}), IntArray({1, 2}), vrEqual},
      {"null element sorts first", VarArrayOf({Null(), 1}), VarArrayOf({0, 1}), vrLessThan},
      {"array and scalar", IntArray({1}), 1, vrNotEqual},
      {"empty arrays", VarArrayCreate({0, -1}, varVariant), VarArrayCreate({0, -1}, varVariant), vrNotEqual},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(DBVarCompareValue(C.A, C.B), C.Expected);
  }
}

TEST(DBVarCompareValueTest, ComparisonErrorsPassThrough) {
  // VarEquals answers false for this same pair. Callers that order values have to be ready for the
  // exception.
  EXPECT_THROW(DBVarCompareValue("abc", 5), EVariantTypeCastError);
  // Arrays of other bounds are compared as whole values, which arrays cannot be.
  EXPECT_THROW(DBVarCompareValue(IntArray({1, 2}), IntArray({1, 2}, 1)), EVariantError);
}

// ---------------------------------------------------------------------------
// Text of values

TEST(AnyVarToStrVxTest, Table) {
  // A nested array becomes its own bracketed group inside the outer one, and text elements appear
  // without quotes.
  Variant Nested = VarArrayOf({1, IntArray({2, 3}), "x"});
  struct {
    const char* Name;
    Variant V;
    const char* Expected;
  } Cases[] = {
      {"scalar", 12, "12"},
      {"null", Null(), ""},
      {"flat array", IntArray({1, 2, 3}), "[1, 2, 3]"},
      {"nested array", Nested, "[1, [2, 3], x]"},
      {"empty array", VarArrayCreate({0, -1}, varVariant), "[]"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(AnyVarToStrVx(C.V), C.Expected);
  }
}

TEST_F(GermanLocaleTest, StrictVarToStrVxKeepsMilliseconds) {
  // The 45 milliseconds must come out as ",045": padded to three digits and set off by the
  // locale's decimal separator. With zero milliseconds that part is left out altogether, and
  // VarToStrVx drops it even when it is not zero.
  const TDateTime D = EncodeDateTime(2024, 3, 5, 14, 7, 9, 45);
  EXPECT_EQ(StrictVarToStrVx(VarFromDateTime(D)), "05.03.2024 14:07:09,045");
  EXPECT_EQ(StrictVarToStrVx(VarFromDateTime(TruncDateTimeToSeconds(D))), "05.03.2024 14:07:09");
  EXPECT_EQ(VarToStrVx(VarFromDateTime(D)), "05.03.2024 14:07:09");
  EXPECT_EQ(StrictVarToStrVx(1.5), "1,5");
}

// ---------------------------------------------------------------------------
// Locale-independent text

struct TSysTextCase {
  const char* Name;
  Variant Value;
  // Used in both directions: the text expected from SysVarToStr and the input given to
  // SysStrToVar.
  const char* Text;
};

TEST_F(GermanLocaleTest, SysVarToStrAndBack) {
  const TSysTextCase Cases[] = {
      {"double", 1.5, "1.5"},
      {"negative double", -1234.25, "-1234.25"},
      {"single", Variant(0.1f), "0.1"},
      {"currency", Currency::FromDouble(12.34), "12.34"},
      {"date", VarFromDateTime(EncodeDate(2024, 3, 5)), "2024-03-05"},
      {"date and time", VarFromDateTime(EncodeDateTime(2024, 3, 5, 14, 7, 9, 0)), "2024-03-05 14:07:09"},
      {"integer", 42, "42"},
      {"text", "a,b", "a,b"},
      {"boolean", true, "True"},
      {"bcd", VarFMTBcdCreate(StrToBcd("12.5", TFormatSettings::Invariant())), "12.5"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(SysVarToStr(C.Value), C.Text);
    // Text alone does not tell the type, so the type of the original value is passed along. "42"
    // could just as well be read as a double.
    const Variant Back = SysStrToVar(C.Text, VarType(C.Value));
    // Checked apart from the value, because VarEquals also accepts an integer and a double of the
    // same value.
    EXPECT_EQ(VarType(Back), VarType(C.Value));
    EXPECT_TRUE(VarEquals(Back, C.Value)) << VarToStr(Back);
  }
}

TEST_F(GermanLocaleTest, SysStrToVarReadsEachType) {
  EXPECT_EQ(SysStrToVar("7", varInteger).AsInteger(), 7);
  EXPECT_EQ(SysStrToVar("2.5", varInteger).AsInteger(), 2);  // halves to even
  EXPECT_DOUBLE_EQ(SysStrToVar("2.5", varDouble).AsDouble(), 2.5);
  // Dates count in days, so 06:00:00 adds 6 / 24 = 0.25.
  EXPECT_DOUBLE_EQ(SysStrToVar("2024-03-05 06:00:00", varDate).AsDateTime(), EncodeDate(2024, 3, 5) + 0.25);
  EXPECT_EQ(VarType(SysStrToVar("x", varUString)), varUString);
}

TEST_F(GermanLocaleTest, SysStrToVarRejectsTextOfOtherLocales) {
  // This and the date below are the German spellings, valid under the settings now in force.
  // Accepting them would mean that the process settings had leaked into the conversion.
  EXPECT_THROW(SysStrToVar("1,5", varDouble), EVariantTypeCastError);
  EXPECT_THROW(SysStrToVar("05.03.2024", varDate), EVariantTypeCastError);
  EXPECT_THROW(SysStrToVar("abc", varInteger), EVariantTypeCastError);
  EXPECT_THROW(SysStrToVar("abc", varBoolean), EVariantTypeCastError);
  // The text is a valid number but exceeds the 16-bit maximum of 32767, hence an overflow error
  // and not a cast error.
  EXPECT_THROW(SysStrToVar("70000", varSmallint), EVariantOverflowError);
}

// Records the process-wide decimal separator at the moment a value of this
// type is turned into text.
class TSpyVariantType : public TCustomVariantType {
 public:
  struct TData : TCustomVariantData {
    // The data carries no state, so a fresh object is a full copy.
    std::unique_ptr<TCustomVariantData> Clone() const override { return std::make_unique<TData>(); }
  };
  // The requested type is ignored. The result is plain text that the test can recognise, which
  // proves that the conversion came through here.
  void CastTo(Variant& Dest, const Variant&, TVarType) override {
    SeenSeparator = FormatSettings().DecimalSeparator;
    Dest = Variant("spy");
  }
  // Starts as 0, so finding a comma later means that CastTo really ran.
  Char SeenSeparator = 0;
};

// The process-wide settings belong to every thread: a locale-independent
// text must never switch them, not even for the duration of the call.
TEST_F(GermanLocaleTest, SysConversionsNeverTouchTheProcessSettings) {
  TSpyVariantType Spy;
  EXPECT_EQ(SysVarToStr(Variant::FromCustom(Spy.VarType(), std::make_unique<TSpyVariantType::TData>())), "spy");
  // Looks at the settings in the middle of the call. A routine that switched them and switched
  // them back would pass the before and after comparison below, but not this check.
  EXPECT_EQ(Spy.SeenSeparator, U',');
  // A copy, so later changes to the process settings cannot alter what they are compared with.
  const TFormatSettings Before = FormatSettings();
  SysVarToStr(VarFromDateTime(EncodeDate(2024, 3, 5)));
  SysStrToVar("1.5", varDouble);
  // A failing conversion is included because settings changed for the call could be left behind
  // when an exception cuts it short.
  EXPECT_THROW(SysStrToVar("x", varDouble), EVariantTypeCastError);
  EXPECT_EQ(FormatSettings().DecimalSeparator, Before.DecimalSeparator);
  EXPECT_EQ(FormatSettings().DateSeparator, Before.DateSeparator);
  EXPECT_EQ(FormatSettings().ShortDateFormat, Before.ShortDateFormat);
  EXPECT_EQ(FormatSettings().LongTimeFormat, Before.LongTimeFormat);
}

// ---------------------------------------------------------------------------
// Display text of field values

class FieldDisplayTest : public GermanLocaleTest {
 protected:
  template <typename F>
  F* Make(TFieldType) {
    auto* Field = new F(nullptr);
    // The field is created without an owner, so this list owns it. The returned pointer stays
    // valid until the fixture is destroyed.
    FFields.emplace_back(Field);
    return Field;
  }
  std::vector<std::unique_ptr<TField>> FFields;
};

TEST_F(FieldDisplayTest, ByTypeAndFormat) {
  auto* Int = Make<TIntegerField>(ftInteger);
  auto* IntFormatted = Make<TIntegerField>(ftInteger);
  IntFormatted->SetDisplayFormat("0000");
  auto* Float = Make<TFloatField>(ftFloat);
  auto* Money = Make<TFloatField>(ftFloat);
  Money->SetCurrency(true);
  auto* Bcd = Make<TBCDField>(ftBCD);
  auto* Date = Make<TDateField>(ftDate);
  auto* Time = Make<TTimeField>(ftTime);
  auto* Str = Make<TStringField>(ftString);
  const TDateTime D = EncodeDateTime(2024, 3, 5, 14, 7, 9, 0);
  // A format given by the caller beats the field's own: 12 shows as "0012" through the field's
  // "0000", but as "12,0" when "0.0" is passed. The point in a format is a placeholder and prints
  // as the locale's separator. An empty format leaves the choice to the field, so the same D shows
  // as a date in one field and as a time in another.
  struct {
    const char* Name;
    Variant Value;
    TField* Field;
    const char* Format;
    const char* Expected;
  } Cases[] = {
      {"null", Null(), Int, "", ""},
      {"empty", Variant(), Str, "", ""},
      {"integer", 1234, Int, "", "1234"},
      {"integer, field format", 12, IntFormatted, "", "0012"},
      {"integer, given format wins", 12, IntFormatted, "0.0", "12,0"},
      {"float, general", 2.5, Float, "", "2,5"},
      {"float, currency", 2.5, Money, "", "2,50 €"},
      {"bcd, general", Currency::FromDouble(3.25), Bcd, "", "3,25"},
      {"date, short date", VarFromDateTime(D), Date, "", "05.03.2024"},
      {"time, long time", VarFromDateTime(D), Time, "", "14:07:09"},
      {"date, given format", VarFromDateTime(D), Date, "yyyy", "2024"},
      {"string", "abc", Str, "", "abc"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(FieldValueToDispayValue(C.Value, C.Field, C.Format), C.Expected);
  }
}

TEST(FieldsCanModifyTest, EveryFieldMustBeModifiable) {
  TRefDataSet DS(nullptr);
  DS.FieldDefs()->Add("A", ftInteger);
  DS.FieldDefs()->Add("B", ftInteger);
  DS.Open();
  TFieldsArrVx Both{DS.FieldByName("A"), DS.FieldByName("B")};
  // With no fields there is none that refuses, so the answer is true.
  EXPECT_TRUE(FieldsCanModify(TFieldsArrVx{}));
  EXPECT_TRUE(FieldsCanModify(Both));
  // The array holds pointers, so the change is seen without building it again.
  DS.FieldByName("B")->SetReadOnly(true);
  EXPECT_FALSE(FieldsCanModify(Both));
  TFieldListVx List;
  List.Add(DS.FieldByName("A"));
  EXPECT_TRUE(FieldsCanModify(List));
  // The list passed with A alone; one read-only field is enough to turn the answer.
  List.Add(DS.FieldByName("B"));
  EXPECT_FALSE(FieldsCanModify(List));
}

// ---------------------------------------------------------------------------
// Variant arrays

TVariantArrayVx Ints(std::initializer_list<Integer> Values) {
  TVariantArrayVx A;
  for (Integer V : Values) A.push_back(V);
  return A;
}

std::vector<Integer> AsInts(const TVariantArrayVx& A) {
  std::vector<Integer> R;
  // -99 marks an empty slot. It keeps unset elements apart from real numbers, as no case uses that
  // value.
  for (const Variant& V : A) R.push_back(VarIsEmpty(V) ? -99 : V.AsInteger());
  return R;
}

TEST(VariantArrayRangeTest, InsertAndDelete) {
  // Inserting moves the tail up but does not clear the gap. For {1, 2, 3} with two slots at 0, the
  // values move to 2..4 while slots 0 and 1 still hold 1 and 2, giving {1, 2, 1, 2, 3}. Only slots
  // beyond the old length start out empty, as when inserting at the end. Callers must therefore
  // fill the new slots themselves.
  struct {
    const char* Name;
    bool Insert;
    Integer Start, Amount;
    std::vector<Integer> Expected;
  } Cases[] = {
      {"insert at the end", true, 3, 2, {1, 2, 3, -99, -99}},
      {"insert in the middle, slots keep the old values", true, 1, 1, {1, 2, 2, 3}},
      {"insert at the front", true, 0, 2, {1, 2, 1, 2, 3}},
      {"insert none", true, 1, 0, {1, 2, 3}},
      {"delete in the middle", false, 1, 1, {1, 3}},
      {"delete the tail", false, 1, 2, {1}},
      {"delete all", false, 0, 3, {}},
      {"delete nothing at the end", false, 3, 0, {1, 2, 3}},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    // Built anew for each case, since both routines change the array in place.
    TVariantArrayVx A = Ints({1, 2, 3});
    C.Insert ? ArrayInsertRange(A, C.Start, C.Amount) : ArrayDeleteRange(A, C.Start, C.Amount);
    EXPECT_EQ(AsInts(A), C.Expected);
  }
}

TEST(VariantArrayRangeTest, BadArgumentsRaiseAndChangeNothing) {
  // The limits differ by one step. Inserting may start at the length, 3, but not at 4. Deleting is
  // limited by the sum: 2 + 2 and 3 + 1 both exceed 3, while 3 + 0 is accepted in the table above.
  struct {
    bool Insert;
    Integer Start, Amount;
    const char* Message;
  } Cases[] = {
      {true, 0, -1, "ArrayInsertRange: (Amount < 0)"},
      {true, 4, 1, "ArrayInsertRange: StartIndex > Length(Extents)"},
      {true, -1, 1, "ArrayInsertRange: (StartIndex < 0)"},
      {false, 0, -1, "ArrayDeleteRange: (Amount < 0)"},
      {false, 2, 2, "ArrayDeleteRange: StartIndex + Amount > Length(Extents)"},
      {false, 3, 1, "ArrayDeleteRange: StartIndex + Amount > Length(Extents)"},
      {false, -1, 1, "ArrayDeleteRange: (StartIndex < 0)"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Message);
    TVariantArrayVx A = Ints({1, 2, 3});
    ExpectRaises<Exception>(
        [&] { C.Insert ? ArrayInsertRange(A, C.Start, C.Amount) : ArrayDeleteRange(A, C.Start, C.Amount); },
        C.Message);
    // The arguments must be checked before anything moves; a half-done shift or resize would show
    // here.
    EXPECT_EQ(AsInts(A), (std::vector<Integer>{1, 2, 3}));
  }
}

// ---------------------------------------------------------------------------
// Dates

TEST(DateRoutinesTest, ReplaceTime) {
  // The whole part of Date is kept and only the fraction of Time is used, so 3.5 contributes 0.5.
  // For dates below zero the fraction counts away from zero: -1.25 with 0.5 becomes -1.5, not
  // -0.5. The sign of Time does not matter, so -0.25 gives -1.25.
  struct {
    TDateTime Date, Time, Expected;
  } Cases[] = {
      {45000.75, 0.25, 45000.25},
      {45000.0, 3.5, 45000.5},
      {-1.25, 0.5, -1.5},
      {-1.25, -0.25, -1.25},
      {0.9, 0.0, 0.0},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Date);
    TDateTime D = C.Date;
    ReplaceTime(D, C.Time);
    EXPECT_DOUBLE_EQ(D, C.Expected);
  }
}

TEST(DateRoutinesTest, TruncDateTimeToSeconds) {
  // 999 milliseconds tell cutting off from rounding, which would move on to second 10.
  const TDateTime D = EncodeDateTime(2024, 3, 5, 14, 7, 9, 999);
  EXPECT_DOUBLE_EQ(TruncDateTimeToSeconds(D), EncodeDateTime(2024, 3, 5, 14, 7, 9, 0));
}

TEST(DateRoutinesTest, ParseDateTimeFormatForTimeUnits) {
  using U = TCalendarDateTimeUnitsVx;
  // Here "m" stands for months and "n" for minutes. Quoted text is skipped with either kind of
  // quote, so the letters of 'day' and "Year" add no units, and an unclosed quote swallows the
  // rest, including the d. A lone "a" is no marker; it takes a/p, am/pm or ampm.
  struct {
    const char* Format;
    U Expected;
  } Cases[] = {
      {"hh:nn 'day' AM/PM", U{cdtuHourVx, cdtuMinuteVx, cdtuAmPmVx}},
      {"dd.mm.yyyy", U{cdtuDayVx, cdtuMonthVx, cdtuYearVx}},
      {"h:n:s a/p", U{cdtuHourVx, cdtuMinuteVx, cdtuSecondVx, cdtuAmPmVx}},
      {"hh ampm", U{cdtuHourVx, cdtuAmPmVx}},
      {"\"Year\" yy", U{cdtuYearVx}},
      {"a", U{}},
      {"'unclosed d", U{}},
      {"", U{}},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Format);
    // Starts with a unit in it to prove that the routine replaces the set. If it only added units,
    // the empty format would still report seconds.
    U Units{cdtuSecondVx};
    ParseDateTimeFormatForTimeUnits(C.Format, Units);
    EXPECT_TRUE(Units == C.Expected);
  }
}

TEST(DateRoutinesTest, HoursTimeFormatFollowsTheUserLocale) {
  const LCID Saved = GetUserDefaultLCID();
  struct {
    LCID Locale;
    THoursTimeFormatVx Hours;
  } Cases[] = {{0x0409, htfAmPm12hVx}, {0x0407, htf24hVx}, {0x0809, htf24hVx}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Locale);
    ASSERT_TRUE(SetUserDefaultLCID(C.Locale));
    // Both variables start with the value that is not expected, so a call that leaves either one
    // untouched fails.
    THoursTimeFormatVx Hours = C.Hours == htf24hVx ? htfAmPm12hVx : htf24hVx;
    TAmPmPosVx Pos = appAmPmPrefixVx;
    GetHoursTimeFormat(Hours, Pos);
    EXPECT_EQ(Hours, C.Hours);
    EXPECT_EQ(Pos, appAmPmSuffixVx);
  }
  SetUserDefaultLCID(Saved);
}

}  // namespace
}  // namespace vx
