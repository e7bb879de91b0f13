// The engine layer's own rules: the :NAME scan, declared types, ISO dates,
// password masking, the engine registry.

#include <gtest/gtest.h>

#include <cctype>

#include "platform/access/AccessEngine.h"

using namespace vx;

namespace {

// Text is the SQL expected after the rewrite. Names holds the expected names once each, in order
// of first appearance and without the colon.
struct TScanCase {
  const char* SQL;
  TEngineParamStyle Style;
  const char* Text;
  std::vector<String> Names;
};

// One test body serves the whole table of cases, so a new rule for the scan needs only a new
// TScanCase row.
class ParamScan : public ::testing::TestWithParam<TScanCase> {};

TEST_P(ParamScan, RewritesMarkersOnly) {
  const TScanCase& C = GetParam();
  const TSQLParamScan S = ScanSQLParams(C.SQL, C.Style);
  EXPECT_EQ(S.Text, C.Text);
  EXPECT_EQ(S.Names, C.Names);
}

// In the second case :X becomes $1, :x reuses $1 because names match regardless of case, and :Y
// becomes $2; Names keeps the first spelling, X. Quoted text, comments and dollar-quoted bodies
// pass through unchanged, but a quoted name right after the colon is a marker and loses its quotes
// in Names. A double colon is a PostgreSQL cast, and a colon directly after a word, as in a:b,
// starts no marker.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParamScan,
    ::testing::Values(
        TScanCase{"SELECT * FROM T WHERE A = :A AND B = :b", epsPositional,
                  "SELECT * FROM T WHERE A = ? AND B = ?", {"A", "b"}},
        TScanCase{"WHERE A = :X OR B = :x OR C = :Y", epsNumberedDollar, "WHERE A = $1 OR B = $1 OR C = $2", {"X", "Y"}},
        TScanCase{"WHERE A = :X OR B = :X", epsNumberedQuestion, "WHERE A = ?1 OR B = ?1", {"X"}},
        TScanCase{"WHERE \"my col\" = :\"my name\"", epsPositional, "WHERE \"my col\" = ?", {"my name"}},
        TScanCase{"SELECT 'a :b', 'it''s :c', :d", epsPositional, "SELECT 'a :b', 'it''s :c', ?", {"d"}},
        TScanCase{"SELECT \":q\" FROM T", epsPositional, "SELECT \":q\" FROM T", {}},
        TScanCase{"-- :a\n/* :b */ SELECT :c", epsPositional, "-- :a\n/* :b */ SELECT ?", {"c"}},
        TScanCase{"SELECT :a::int, x::text", epsNumberedDollar, "SELECT $1::int, x::text", {"a"}},
        TScanCase{"DO $$ BEGIN :a; END $$; SELECT :b", epsNumberedDollar, "DO $$ BEGIN :a; END $$; SELECT $1", {"b"}},
        TScanCase{"AS $fn$ :a $fn$ , :b", epsPositional, "AS $fn$ :a $fn$ , ?", {"b"}},
        TScanCase{"SELECT $1, :a", epsNumberedDollar, "SELECT $1, $1", {"a"}},
        TScanCase{"SELECT '12:30', x FROM t WHERE y = :p.", epsPositional, "SELECT '12:30', x FROM t WHERE y = ?.", {"p"}},
        TScanCase{"SELECT a:b", epsPositional, "SELECT a:b", {}}),
    [](const auto& Info) { return "Case" + std::to_string(Info.index); });

TEST(ParamScan, PositionalListsEachOccurrence) {
  const TSQLParamScan S = ScanSQLParams(":a, :b, :A", epsPositional);
  // A positional marker carries no number, so Positions maps each ? to an index in Names. Here :a
  // gives 0, :b gives 1, and :A gives 0 again because it is the same name as :a.
  EXPECT_EQ(S.Positions, (std::vector<Integer>{0, 1, 0}));
}

// Size means the length for character types but the scale for exact numerics, whose digit count
// goes in Precision: VARCHAR(20) has Size 20, while NUMERIC(10,2) has Size 2 and Precision 10.
struct TTypeCase {
  const char* Decl;
  TFieldType Type;
  Integer Size;
  Integer Precision;
};

class DeclaredType : public ::testing::TestWithParam<TTypeCase> {};

TEST_P(DeclaredType, FollowsTheTypeTable) {
  TEngineColumn C;
  DeclaredTypeToColumn(GetParam().Decl, C);
  EXPECT_EQ(C.DataType, GetParam().Type) << GetParam().Decl;
  EXPECT_EQ(C.Size, GetParam().Size) << GetParam().Decl;
  EXPECT_EQ(C.Precision, GetParam().Precision) << GetParam().Decl;
}

// The numeric rows mark the border between ftBCD and ftFMTBcd. numeric(18, 4) still fits ftBCD,
// NUMERIC(19,2) leaves it through its precision and DECIMAL(10,5) through its scale. Type names
// match in either case, and an unrecognised one such as GEOMETRY gives ftUnknown instead of an
// exception.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeclaredType,
    ::testing::Values(TTypeCase{"SMALLINT", ftSmallint, 0, 0}, TTypeCase{"int2", ftSmallint, 0, 0},
                      TTypeCase{"INTEGER", ftInteger, 0, 0}, TTypeCase{"int4", ftInteger, 0, 0},
                      TTypeCase{"BIGINT", ftLargeint, 0, 0}, TTypeCase{"NUMERIC(10,2)", ftBCD, 2, 10},
                      TTypeCase{"numeric(18, 4)", ftBCD, 4, 18}, TTypeCase{"NUMERIC(19,2)", ftFMTBcd, 2, 19},
                      TTypeCase{"DECIMAL(10,5)", ftFMTBcd, 5, 10}, TTypeCase{"REAL", ftFloat, 0, 0},
                      TTypeCase{"DOUBLE", ftFloat, 0, 0}, TTypeCase{"float4", ftSingle, 0, 0},
                      TTypeCase{"BOOLEAN", ftBoolean, 0, 0}, TTypeCase{"VARCHAR(20)", ftString, 20, 0},
                      TTypeCase{"CHAR(3)", ftFixedChar, 3, 0}, TTypeCase{"bpchar(3)", ftFixedChar, 3, 0},
                      TTypeCase{"TEXT", ftMemo, 0, 0}, TTypeCase{"BLOB", ftBlob, 0, 0},
                      TTypeCase{"bytea", ftBlob, 0, 0}, TTypeCase{"DATE", ftDate, 0, 0},
                      TTypeCase{"TIME", ftTime, 0, 0}, TTypeCase{"TIMESTAMP", ftDateTime, 0, 0},
                      TTypeCase{"timestamptz", ftDateTime, 0, 0}, TTypeCase{"GEOMETRY", ftUnknown, 0, 0}),
    [](const auto& Info) {
      // GoogleTest accepts only letters, digits and underscores in test names, so NUMERIC(10,2),
      // at index 5, becomes NUMERIC102_5. The index keeps names unique when two declarations strip
      // to the same text.
      String N;
      for (char C : String(Info.param.Decl))
        if (std::isalnum(static_cast<unsigned char>(C))) N += C;
      return N + "_" + std::to_string(Info.index);
    });

TEST(IsoDates, RoundTrip) {
  // A leap day with milliseconds checks both the calendar and the fraction on the way in and out.
  const TDateTime D = ISOToDateTime("2024-02-29 13:45:07.250");
  EXPECT_EQ(DateTimeToISO(D), "2024-02-29 13:45:07.250");
  // 1899-12-30 is day zero of TDateTime, so this value is 0 and must still print as a date; the
  // 1850 date below is a negative value.
  EXPECT_EQ(DateToISO(ISOToDateTime("1899-12-30")), "1899-12-30");
  EXPECT_EQ(TimeToISO(ISOToDateTime("23:59:59")), "23:59:59");
  // The T separator is accepted on input, but output uses a space and leaves out a zero fraction.
  EXPECT_EQ(DateTimeToISO(ISOToDateTime("2020-01-02T03:04:05")), "2020-01-02 03:04:05");
  EXPECT_EQ(DateToISO(ISOToDateTime("1850-06-01")), "1850-06-01");
  // These are a day that does not exist, plain words, month and day without leading zeros, and an
  // hour out of range. Each must raise rather than be adjusted to a nearby date.
  for (const char* Bad : {"2024-02-30", "yesterday", "2024-1-1", "25:00:00"})
    EXPECT_THROW(ISOToDateTime(Bad), EConvertError) << Bad;
}

TEST(EngineValues, TextBothWays) {
  // The raw value of a Currency counts ten-thousandths, so -123450 is -12.3450, and the text drops
  // the trailing zero.
  EXPECT_EQ(EngineValueToText(Variant(Currency::FromRaw(-123450)), ftBCD), "-12.345");
  EXPECT_EQ(EngineTextToValue("-12.345", ftBCD, 10, 4).AsCurrency().Raw(), -123450);
  // The fifth decimal is rounded, not cut off: 12.34567 becomes 12.3457, raw 123457, where cutting
  // would give 123456.
  EXPECT_EQ(EngineTextToValue("12.34567", ftBCD, 10, 4).AsCurrency().Raw(), 123457);
  EXPECT_EQ(EngineValueToText(Variant(0.1), ftFloat), "0.1");
  // The caller supplies the words for true and false, since engines spell them differently.
  EXPECT_EQ(EngineValueToText(Variant(true), ftBoolean, "t", "f"), "t");
  EXPECT_TRUE(EngineTextToValue("t", ftBoolean, 0, 0).AsBoolean());
  EXPECT_THROW(EngineTextToValue("maybe", ftBoolean, 0, 0), EConvertError);
}

TEST(Passwords, MaskedInAnyText) {
  // The braces in the second case protect a semicolon that belongs to the password, so masking
  // must run to the closing brace. Quotes do the same for spaces in the third. The last case shows
  // that the word "passwords" without an assignment is left alone.
  struct {
    const char* In;
    const char* Out;
  } Cases[] = {
      {"host=/tmp user=u password=secret dbname=x", "host=/tmp user=u password=*** dbname=x"},
      {"DRIVER={SQLite3};Database=a.db;PWD={se;cret};UID=x", "DRIVER={SQLite3};Database=a.db;PWD=***;UID=x"},
      {"Password = 'a b c'", "Password = ***"},
      {"no secrets here; passwords are fine", "no secrets here; passwords are fine"},
  };
  for (const auto& C : Cases) EXPECT_EQ(MaskPasswords(C.In), C.Out);
  // The exception masks its own text, so code that raises it need not call MaskPasswords first.
  EXPECT_EQ(EEngineError("failed: pwd=abc", "1").Message(), "failed: pwd=***");
}

TEST(EngineRegistry, FindsByNameAndRaisesForOthers) {
  EXPECT_NE(FindAccessEngine("sqlite"), nullptr);
  // Lookup ignores case and gives the same engine object for both spellings.
  EXPECT_EQ(FindAccessEngine("SQLITE"), FindAccessEngine("sqlite"));
  EXPECT_EQ(FindAccessEngine("NOSUCH"), nullptr);
  // AccessEngine raises for an unknown name where FindAccessEngine returns null, so only callers
  // of the latter need a null check.
  EXPECT_THROW(AccessEngine("NOSUCH"), EDatabaseError);
}

}  // namespace
