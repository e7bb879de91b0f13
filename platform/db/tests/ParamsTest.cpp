/*
 * Tests parameters from the SQL text that names them to the values they carry. ParseSQL replaces
 * named markers by question marks and, on request, rebuilds the list from them. In a single TParam
 * the data type and the value belong together: the typed setters set both, SetValue sets the type
 * just while it is unknown, AssignValue chooses it from the value, and SetDataType converts the
 * value already there. Many cases also check that a call that raises leaves the earlier state in
 * place. The TParams tests cover lookup by name, moving between lists, access to several names at
 * once and comparison.
 */
#include "platform/db/Params.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/rtl/Component.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"

namespace vx {
namespace {

// Fixed settings with a point as decimal separator, so that texts such as "0.1" read and print the
// same under any locale.
TFormatSettings Dot() { return TFormatSettings::Invariant(); }

// ---------------------------------------------------------------------------
// ParseSQL

struct ParseCase {
  // Names holds one entry for each marker in order of appearance, repeats included. In "a=:x or
  // b=:x" the name x is listed twice, so that the list index always matches the position of the
  // question mark.
  const char* SQL;
  const char* Expected;
  std::vector<String> Names;
};

class ParseSQLTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseSQLTest, ReplacesMarkersAndCreatesParams) {
  const ParseCase& C = GetParam();
  TParams Params;
  // An old entry shows the difference between the two modes: the first call returns the new text
  // but keeps the list, the second drops "old" and builds the list anew.
  Params.CreateParam(ftInteger, "old", ptInput);
  EXPECT_EQ(Params.ParseSQL(C.SQL, false), C.Expected);
  ASSERT_EQ(Params.Count(), 1);  // without DoCreate the list stays

  EXPECT_EQ(Params.ParseSQL(C.SQL, true), C.Expected);
  ASSERT_EQ(Params.Count(), Integer(C.Names.size())) << C.SQL;
  for (std::size_t i = 0; i < C.Names.size(); ++i) {
    EXPECT_EQ(Params[Integer(i)]->Name(), C.Names[i]) << C.SQL;
    // The text says nothing about types, so both stay unknown until a value or a caller sets them.
    EXPECT_EQ(Params[Integer(i)]->DataType(), ftUnknown);
    EXPECT_EQ(Params[Integer(i)]->ParamType(), ptUnknown);
  }
}

// Quoted text and comments are copied unread: a doubled quote stays inside its string, a line
// comment ends at the line break, and an open block comment runs to the end. A double colon gives
// one plain colon, so a::int becomes a:int. A quoted name loses its quotes and doubled ones inside
// are halved, giving a"b. A colon before an equals sign or a blank is no marker, and names may
// contain _, $ and letters beyond ASCII.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseSQLTest,
    ::testing::Values(
        ParseCase{"select * from t where a = :a and b=:b", "select * from t where a = ? and b=?", {"a", "b"}},
        ParseCase{"insert into t values(:id,:name)", "insert into t values(?,?)", {"id", "name"}},
        ParseCase{"where x = :p)", "where x = ?)", {"p"}},
        ParseCase{"where a=:x or b=:x", "where a=? or b=?", {"x", "x"}},
        ParseCase{"where s = ':notparam' and x = :x", "where s = ':notparam' and x = ?", {"x"}},
        ParseCase{"select 'it''s :no', :yes", "select 'it''s :no', ?", {"yes"}},
        ParseCase{"where \"col:umn\" = :v", "where \"col:umn\" = ?", {"v"}},
        ParseCase{"where d > '12:30' and t=:t", "where d > '12:30' and t=?", {"t"}},
        ParseCase{"select 1 -- :c comment\nfrom t where y=:y", "select 1 -- :c comment\nfrom t where y=?", {"y"}},
        ParseCase{"/* :z\n:w */ select :p1", "/* :z\n:w */ select ?", {"p1"}},
        ParseCase{"select :a /* unterminated :b", "select ? /* unterminated :b", {"a"}},
        ParseCase{"select a::int from t where b = :b", "select a:int from t where b = ?", {"b"}},
        ParseCase{"where x = :\"my param\"", "where x = ?", {"my param"}},
        ParseCase{"where x = :\"a\"\"b\" + 1", "where x = ? + 1", {"a\"b"}},
        ParseCase{"x := 1; y : z", "x := 1; y : z", {}},
        ParseCase{"where a = :_p1$ and b = :Ünï", "where a = ? and b = ?", {"_p1$", "Ünï"}},
        ParseCase{"", "", {}}));

// ---------------------------------------------------------------------------
// TParam values and data types

struct SetterCase {
  const char* Name;
  std::function<void(TParam&)> Set;
  TFieldType DataType;
  // May be nullptr, which skips the text check for that case.
  const char* Text;
};

TEST(TParam, SettersSetTheDataType) {
  // This has to be a real calendar date, because SetAsSQLTimeStamp raises on an impossible one
  // such as 30 February.
  TSQLTimeStamp Stamp;
  Stamp.Year = 2024;
  Stamp.Month = 3;
  Stamp.Day = 5;
  // Raw currency counts ten-thousandths, so 15000 is 1.5. The large integer is 2 to the power of
  // 40, 1099511627776, which would be cut if it passed through 32 bits.
  const SetterCase Cases[] = {
      {"String", [](TParam& P) { P.SetAsString("abc"); }, ftString, "abc"},
      {"WideString", [](TParam& P) { P.SetAsWideString("äbc"); }, ftWideString, "äbc"},
      {"Memo", [](TParam& P) { P.SetAsMemo("line1\nline2"); }, ftMemo, "line1\nline2"},
      {"Integer", [](TParam& P) { P.SetAsInteger(42); }, ftInteger, "42"},
      {"SmallInt", [](TParam& P) { P.SetAsSmallInt(-5); }, ftSmallint, "-5"},
      {"Word", [](TParam& P) { P.SetAsWord(7); }, ftWord, "7"},
      {"LargeInt", [](TParam& P) { P.SetAsLargeInt(1LL << 40); }, ftLargeint, "1099511627776"},
      {"Float", [](TParam& P) { P.SetAsFloat(2.5); }, ftFloat, nullptr},
      {"Currency", [](TParam& P) { P.SetAsCurrency(Currency::FromRaw(15000)); }, ftCurrency, nullptr},
      {"BCD", [](TParam& P) { P.SetAsBCD(Currency::FromRaw(15000)); }, ftBCD, nullptr},
      {"FMTBCD", [](TParam& P) { P.SetAsFMTBCD(StrToBcd("12345678901234567890.12", Dot())); }, ftFMTBcd,
       nullptr},
      {"Boolean", [](TParam& P) { P.SetAsBoolean(true); }, ftBoolean, "True"},
      {"Date", [](TParam& P) { P.SetAsDate(45000); }, ftDate, nullptr},
      {"Time", [](TParam& P) { P.SetAsTime(0.5); }, ftTime, nullptr},
      {"DateTime", [](TParam& P) { P.SetAsDateTime(45000.5); }, ftDateTime, nullptr},
      {"SQLTimeStamp", [Stamp](TParam& P) { P.SetAsSQLTimeStamp(Stamp); }, ftTimeStamp, nullptr},
      {"Bytes", [](TParam& P) { P.SetAsBytes({'h', 'i'}); }, ftVarBytes, "hi"},
      {"Blob", [](TParam& P) { P.SetAsBlob({'o', 'k'}); }, ftBlob, "ok"},
  };
  for (const SetterCase& C : Cases) {
    TParam P(nullptr);
    // A new parameter is unbound; the setter has to change that as well as the type.
    EXPECT_FALSE(P.Bound());
    C.Set(P);
    EXPECT_EQ(P.DataType(), C.DataType) << C.Name;
    EXPECT_TRUE(P.Bound()) << C.Name;
    EXPECT_FALSE(P.IsNull()) << C.Name;
    if (C.Text) {
      EXPECT_EQ(P.AsString(), C.Text) << C.Name;
    }
    // The data type follows the last setter, whatever it was before.
    P.SetAsInteger(1);
    EXPECT_EQ(P.DataType(), ftInteger) << C.Name;
  }
}

TEST(TParam, GettersConvert) {
  TParam P(nullptr);
  P.SetAsString("12");
  EXPECT_EQ(P.AsInteger(), 12);
  EXPECT_EQ(P.AsLargeInt(), 12);
  EXPECT_EQ(P.AsFloat(), 12);
  P.SetAsFMTBCD(StrToBcd("0.1", Dot()));
  EXPECT_EQ(BcdToStr(P.AsFMTBCD(), Dot()), "0.1");
  // 0.1 times 10000 is 1000 in raw currency units.
  EXPECT_EQ(P.AsCurrency().Raw(), 1000);
  P.SetAsBCD(Currency::FromRaw(12345));
  EXPECT_EQ(P.AsBCD().Raw(), 12345);
  // Raw 12345 is 1.2345, so the four decimals of a currency survive the way to the longer number
  // type.
  EXPECT_EQ(BcdToStr(P.AsFMTBCD(), Dot()), "1.2345");
  // The fraction .25 is 6 o'clock and has an exact binary form, so the comparison needs no
  // tolerance.
  P.SetAsDateTime(45000.25);
  EXPECT_EQ(P.AsDateTime(), 45000.25);
  EXPECT_EQ(P.AsSQLTimeStamp(), DateTimeToSQLTimeStamp(45000.25));
  // The 255 is no valid UTF-8 text on its own, so it shows that the bytes are not passed through a
  // text conversion.
  P.SetAsBytes({1, 2, 255});
  EXPECT_EQ(P.AsBytes(), (TBytes{1, 2, 255}));
  EXPECT_EQ(P.AsBlob(), (TBytes{1, 2, 255}));
  P.SetAsBytes({});
  EXPECT_TRUE(P.AsBytes().empty());
  P.SetAsString("xy");
  EXPECT_EQ(P.AsBytes(), (TBytes{'x', 'y'}));
  // Text that is no number raises instead of giving 0; 0 is the answer for Null, as the next test
  // shows.
  EXPECT_THROW(P.AsInteger(), EVariantTypeCastError);
}

TEST(TParam, NullGivesEmptyValues) {
  TParam P(nullptr);
  EXPECT_TRUE(P.IsNull());
  P.SetAsInteger(5);
  // Clear removes the value but not the data type, so the parameter is still known as an integer.
  P.Clear();
  EXPECT_TRUE(P.IsNull());
  EXPECT_TRUE(VarIsNull(P.Value()));
  EXPECT_EQ(P.DataType(), ftInteger);
  // The getters answer a Null with the zero or empty value of their type and do not raise. A
  // caller that must tell 0 from Null has to ask IsNull().
  EXPECT_EQ(P.AsInteger(), 0);
  EXPECT_EQ(P.AsString(), "");
  EXPECT_FALSE(P.AsBoolean());
  EXPECT_EQ(P.AsFloat(), 0);
  EXPECT_EQ(P.AsDateTime(), 0);
  EXPECT_TRUE(IsSQLTimeStampBlank(P.AsSQLTimeStamp()));
  EXPECT_TRUE(IsBcdZero(P.AsFMTBCD()));
  EXPECT_TRUE(P.AsBytes().empty());
}

TEST(TParam, ValueSetsDataTypeOnlyWhenUnknown) {
  // Plain text gives ftWideString here, while AssignValue gives ftString for it, and a short keeps
  // its own ftSmallint. The two methods follow different tables, so a change to one must not be
  // copied blindly to the other.
  struct Case {
    Variant Value;
    TFieldType Expected;
  } Cases[] = {{Variant(1), ftInteger},
               {Variant(short(1)), ftSmallint},
               {Variant(1LL), ftLargeint},
               {Variant(1.5), ftFloat},
               {Variant(Currency(1)), ftCurrency},
               {Variant(true), ftBoolean},
               {Variant("s"), ftWideString},
               {VarFromDateTime(1), ftDateTime},
               {VarFMTBcdCreate(IntegerToBcd(1)), ftFMTBcd},
               {VarSQLTimeStampCreate(1.0), ftTimeStamp},
               {Null(), ftUnknown}};
  for (const Case& C : Cases) {
    TParam P(nullptr);
    P.SetValue(C.Value);
    EXPECT_EQ(P.DataType(), C.Expected) << VarTypeAsText(C.Value.VType());
    EXPECT_TRUE(P.Bound());
    TParam Typed(nullptr);
    // A type set beforehand wins over the type of the value, so this parameter stays ftMemo in
    // every case.
    Typed.SetDataType(ftMemo);
    Typed.SetValue(C.Value);
    EXPECT_EQ(Typed.DataType(), ftMemo);
  }
  TParam P(nullptr);
  // An unassigned Variant leaves the parameter unbound, whereas Null in the table above counts as
  // a bound value.
  P.SetValue(Variant());
  EXPECT_FALSE(P.Bound());
}

TEST(TParam, AssignValueChoosesTheSetter) {
  struct Case {
    Variant Value;
    TFieldType Expected;
  } Cases[] = {{Variant(true), ftBoolean},       {Variant(Currency(2)), ftCurrency},
               {Variant("x"), ftString},          {VarFromDateTime(2), ftDateTime},
               {Variant(short(3)), ftInteger},    {Variant(3LL), ftLargeint},
               {Variant(2.5f), ftFloat},          {VarFMTBcdCreate(IntegerToBcd(4)), ftFMTBcd},
               {VarSQLTimeStampCreate(2.0), ftTimeStamp}};
  for (const Case& C : Cases) {
    TParam P(nullptr);
    // The preset type must give way here, in contrast to SetValue, which would keep ftMemo.
    P.SetDataType(ftMemo);
    P.AssignValue(C.Value);
    EXPECT_EQ(P.DataType(), C.Expected) << VarTypeAsText(C.Value.VType());
    // The type may be mapped, as with a short that becomes ftInteger, but the value has to stay
    // the same.
    EXPECT_TRUE(VarSameValue(P.Value(), C.Value));
  }
  TParam P(nullptr);
  P.SetAsInteger(3);
  P.AssignValue(Null());
  EXPECT_TRUE(P.IsNull());
}

TEST(TParam, DataTypeConvertsTheValueOrChangesNothing) {
  TParam P(nullptr);
  P.SetAsString("12");
  P.SetDataType(ftInteger);
  EXPECT_EQ(P.DataType(), ftInteger);
  // The stored Variant itself has become an integer; the conversion happens when the type is set
  // and not on reading.
  EXPECT_EQ(VarType(P.Value()), varInteger);
  P.SetDataType(ftFMTBcd);
  EXPECT_TRUE(VarIsFMTBcd(P.Value()));

  P.SetAsString("abc");
  // The value has to be converted before the new type is stored. In the other order the parameter
  // would be left as ftInteger with the text "abc".
  EXPECT_THROW(P.SetDataType(ftInteger), EVariantTypeCastError);
  EXPECT_EQ(P.DataType(), ftString);
  EXPECT_EQ(P.AsString(), "abc");

  TSQLTimeStamp Bad;
  Bad.Year = 2021;
  // Month 2 with day 30 is impossible in any year, and the setter has to notice it before it
  // replaces type and value.
  Bad.Month = 2;
  Bad.Day = 30;
  EXPECT_THROW(P.SetAsSQLTimeStamp(Bad), EConvertError);
  EXPECT_EQ(P.DataType(), ftString);
  EXPECT_EQ(P.AsString(), "abc");

  TParam Empty(nullptr);
  Empty.SetDataType(ftDate);  // no value to convert
  EXPECT_EQ(Empty.DataType(), ftDate);
  EXPECT_TRUE(Empty.IsNull());
}

TEST(TParam, AssignCopiesAndKeepsAKnownParamType) {
  TParams Params;
  TParam* Source = Params.CreateParam(ftInteger, "Src", ptOutput);
  Source->SetAsInteger(7);
  Source->SetSize(4);
  Source->SetPrecision(10);
  Source->SetNumericScale(2);

  TParam A(nullptr);
  // A has no parameter type yet and so takes ptOutput from the source along with the rest.
  A.Assign(Source);
  EXPECT_EQ(A.Name(), "Src");
  EXPECT_EQ(A.DataType(), ftInteger);
  EXPECT_EQ(A.ParamType(), ptOutput);
  EXPECT_EQ(A.AsInteger(), 7);
  EXPECT_TRUE(A.Bound());
  EXPECT_EQ(A.Size(), 4);
  EXPECT_EQ(A.Precision(), 10);
  EXPECT_EQ(A.NumericScale(), 2);
  EXPECT_TRUE(A.IsEqual(Source));

  TParam B(nullptr);
  B.SetParamType(ptInput);
  B.Assign(Source);
  EXPECT_EQ(B.ParamType(), ptInput);
  // The parameter type is the one thing in which B differs from the source, so it counts in the
  // comparison.
  EXPECT_FALSE(B.IsEqual(Source));

  // A string list is accepted as a source and becomes a memo. Its text ends with a line break,
  // which Trim removes before the comparison.
  TStringList Lines;
  Lines.Add("a");
  A.Assign(&Lines);
  EXPECT_EQ(A.DataType(), ftMemo);
  EXPECT_EQ(Trim(A.AsString()), "a");

  TParams Other;
  // A whole list is no source for a single parameter. The error leaves the memo from the step
  // before untouched.
  EXPECT_THROW(A.Assign(&Other), EConvertError);
  EXPECT_EQ(A.DataType(), ftMemo);
}

TEST(TParam, DisplayName) {
  TParams Params;
  TParam* P = Params.CreateParam(ftString, "", ptInput);
  // Without a name the class name stands in, so that a list of parameters has no blank entries.
  EXPECT_EQ(P->DisplayName(), "TParam");
  P->SetName("City");
  EXPECT_EQ(P->DisplayName(), "City");
  EXPECT_EQ(P->Params(), &Params);
}

// ---------------------------------------------------------------------------
// TParams

TEST(TParams, FindAndParamByName) {
  TParams Params;
  TParam* A = Params.CreateParam(ftInteger, "Alpha", ptInput);
  TParam* B = Params.CreateParam(ftString, "Beta", ptOutput);
  // Names are found without regard to case. FindParam answers nullptr for an unknown name, while
  // ParamByName raises.
  EXPECT_EQ(Params.FindParam("ALPHA"), A);
  EXPECT_EQ(Params.ParamByName("beta"), B);
  EXPECT_EQ(B->ParamType(), ptOutput);
  EXPECT_EQ(B->DataType(), ftString);
  EXPECT_EQ(Params.FindParam("Gamma"), nullptr);
  try {
    Params.ParamByName("Gamma");
    // Reached just when no exception came; without it the test would pass silently in that case.
    FAIL();
  } catch (const EDatabaseError& E) {
    EXPECT_EQ(E.Message(), "Parameter 'Gamma' not found");
  }

  TComponent Query(nullptr);
  Query.SetName("Query1");
  TParams Owned(&Query);
  EXPECT_EQ(Owned.GetOwner(), &Query);
  try {
    Owned.ParamByName("x");
    FAIL();
  } catch (const EDatabaseError& E) {
    // The name of the owner goes in front of the message. The list without an owner above gives
    // the bare text.
    EXPECT_EQ(E.Message(), "Query1: Parameter 'x' not found");
  }
}

TEST(TParams, AddAndRemove) {
  TParams Params, Other;
  TParam* P = Other.CreateParam(ftInteger, "p", ptInput);
  // A parameter belongs to one list at a time, so adding it here takes it out of Other.
  Params.AddParam(P);
  EXPECT_EQ(Params.Count(), 1);
  EXPECT_EQ(Other.Count(), 0);
  Params.RemoveParam(P);
  EXPECT_EQ(Params.Count(), 0);
  EXPECT_EQ(P->Collection(), nullptr);
  // RemoveParam detaches the parameter without freeing it. No list owns it now, so the caller must
  // delete it.
  delete P;
}

TEST(TParams, ParamValuesWithSeveralNames) {
  TParams Params;
  Params.CreateParam(ftInteger, "a", ptInput)->SetAsInteger(1);
  Params.CreateParam(ftString, "b", ptInput)->SetAsString("two");
  Params.CreateParam(ftFloat, "c", ptInput)->SetAsFloat(3.5);

  EXPECT_EQ(Params.ParamValues("A").AsInteger(), 1);
  // The result follows the order of the names in the string and not that of the list, and blanks
  // around a name are ignored: c, a, b give 3.5, 1 and "two".
  const Variant V = Params.ParamValues("c; a ;b");
  ASSERT_TRUE(VarIsArray(V));
  EXPECT_EQ(VarArrayHighBound(V, 1), 2);
  EXPECT_EQ(V[0].AsDouble(), 3.5);
  EXPECT_EQ(V[1].AsInteger(), 1);
  EXPECT_EQ(V[2].AsString(), "two");

  Params.SetParamValues("a;b", VarArrayOf({Variant(10), Variant("twenty")}));
  EXPECT_EQ(Params.ParamByName("a")->AsInteger(), 10);
  EXPECT_EQ(Params.ParamByName("b")->AsString(), "twenty");
  // A single name takes the value as it is, with no array around it.
  Params.SetParamValues("c", Variant(4.5));
  EXPECT_EQ(Params.ParamByName("c")->AsFloat(), 4.5);

  // Bad input changes nothing.
  EXPECT_THROW(Params.SetParamValues("a;nope", VarArrayOf({Variant(0), Variant(0)})), EDatabaseError);
  // Three names with two values; a and b must not be written before the missing third value is
  // noticed.
  EXPECT_THROW(Params.SetParamValues("a;b;c", VarArrayOf({Variant(0), Variant(0)})), EVariantBadIndexError);
  EXPECT_THROW(Params.SetParamValues("a;b", Variant(0)), EVariantNotAnArrayError);
  EXPECT_THROW(Params.ParamValues("a;nope"), EDatabaseError);
  EXPECT_EQ(Params.ParamByName("a")->AsInteger(), 10);
  EXPECT_EQ(Params.ParamByName("b")->AsString(), "twenty");
  EXPECT_EQ(Params.ParamByName("c")->AsFloat(), 4.5);
}

TEST(TParams, AssignValuesAndIsEqual) {
  TParams Target, Source;
  Target.ParseSQL("select * from t where id = :id and name = :name", true);
  Source.CreateParam(ftInteger, "ID", ptInput)->SetAsInteger(5);
  Source.CreateParam(ftString, "other", ptInput)->SetAsString("x");
  // Values go over by name, without regard to case: ID reaches id and gives it the type ftInteger.
  // The name parameter has no partner and stays Null, and "other" is not added to the target.
  Target.AssignValues(&Source);
  EXPECT_EQ(Target.ParamByName("id")->AsInteger(), 5);
  EXPECT_EQ(Target.ParamByName("id")->DataType(), ftInteger);
  EXPECT_TRUE(Target.ParamByName("name")->IsNull());
  EXPECT_EQ(Target.FindParam("other"), nullptr);

  TParams Copy;
  Copy.Assign(&Target);
  EXPECT_TRUE(Copy.IsEqual(&Target));
  Copy.ParamByName("name")->SetAsString("n");
  EXPECT_FALSE(Copy.IsEqual(&Target));
  Target.ParamByName("name")->SetAsString("n");
  EXPECT_TRUE(Copy.IsEqual(&Target));
  // Byte values are compared by content: two separate arrays holding 1 and 2 are equal, and a
  // change in the last byte makes them differ.
  Copy.ParamByName("id")->SetAsBytes({1, 2});
  Target.ParamByName("id")->SetAsBytes({1, 2});
  EXPECT_TRUE(Copy.IsEqual(&Target));
  Target.ParamByName("id")->SetAsBytes({1, 3});
  EXPECT_FALSE(Copy.IsEqual(&Target));
  Copy.CreateParam(ftInteger, "extra", ptInput);
  EXPECT_FALSE(Copy.IsEqual(&Target));
}

}  // namespace
}  // namespace vx
