// The evaluator: filters over a small table, aggregates, LIKE, malformed data.

#include <gtest/gtest.h>

#include "platform/db/DBConsts.h"
#include "platform/db/tests/ExprTestSupport.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Format.h"

using namespace vx;
using namespace vx::test;

namespace {

// The static is built on the first call and lives until the program ends, so the parsers can be
// given its address. A field's place here is also the place of its value in each row of Records():
// a field inserted in the middle shifts the values after it, so both lists must change together.
// "Unit Price" holds a space, which makes the brackets in the filters necessary.
const TTestFields& Fields() {
  static const TTestFields F({{"Id", ftInteger},          // 1
                              {"Name", ftString},         // 2
                              {"Price", ftFloat},         // 3
                              {"Active", ftBoolean},      // 4
                              {"Born", ftDate},           // 5
                              {"Stamp", ftDateTime},      // 6
                              {"Qty", ftSmallint},        // 7
                              {"Unit Price", ftCurrency}, // 8
                              {"A", ftString},            // 9
                              {"B", ftWideString},        // 10
                              {"Notes", ftMemo},          // 11
                              {"Big", ftLargeint},        // 12
                              {"Amount", ftBCD},          // 13
                              {"T", ftTime}});            // 14
  return F;
}

// These helpers build cell values. A TDateTime counts days, with the time of day as the fraction,
// so a moment is the sum of its date and its time: 12:00 adds 0.5 to the day.
Variant D(Word Y, Word M, Word Day) { return VarFromDateTime(EncodeDate(Y, M, Day)); }
Variant DT(Word Y, Word M, Word Day, Word H, Word Mi, Word S, Word Ms = 0) {
  return VarFromDateTime(EncodeDate(Y, M, Day) + EncodeTime(H, Mi, S, Ms));
}
// The day part stays zero, as the time field T expects a bare time of day.
Variant Tm(Word H, Word Mi, Word S) { return VarFromDateTime(EncodeTime(H, Mi, S, 0)); }
Variant Cur(double V) { return Variant(Currency::FromDouble(V)); }

// The expected lists in the tests hold 0-based positions in this table, so the row with Id 1 is
// record 0. Reordering rows or changing a value can break those lists, and an added row also
// changes the aggregate results.
const std::vector<TTestRecord>& Records() {
  static const std::vector<TTestRecord> R = [] {
    const Variant N = Null();
    std::vector<TTestRecord> V;
    V.emplace_back(std::vector<Variant>{1, "Apple", 5.5, true, D(2020, 1, 15), DT(2020, 1, 15, 10, 30, 0),
                                        short(3), Cur(1.25), "o'k here", "x", "first note",
                                        5000000000LL, Cur(10.5), Tm(8, 0, 0)});
    V.emplace_back(std::vector<Variant>{2, "banana", 12.0, false, D(1999, 12, 31), DT(1999, 12, 31, 23, 59, 59),
                                        short(10), Cur(2.5), "nope", "it's o'k", "", 1LL, Cur(99.99),
                                        Tm(12, 30, 0)});
    // Only Id, Name and Price are set and the rest is Null. The aggregate tests use this row
    // alone, through Qty, as a group without a single value.
    V.emplace_back(std::vector<Variant>{3, "Cherry", 20.0, N, N, N, N, N, N, N, N, N, N, N});
    // Id and Price are Null while Name is empty text, which tells the two apart: Name <> 'Apple'
    // accepts this row, [Price] <> 10 does not. Qty is 0 and Big is -3, so Big / Qty meets a zero
    // divisor here.
    V.emplace_back(std::vector<Variant>{N, "", N, true, D(2021, 6, 1), DT(2021, 6, 1, 0, 0, 0), short(0),
                                        Cur(0), "O'K", "", "x", -3LL, Cur(0), Tm(0, 0, 0)});
    // The 400 milliseconds are all that separates this Stamp from the one in record 0; the
    // whole-second comparison depends on them. Price is exactly 10, the bound that tells > from >=
    // in the comparisons.
    V.emplace_back(std::vector<Variant>{5, "apple pie", 10.0, true, D(2020, 1, 15),
                                        DT(2020, 1, 15, 10, 30, 0, 400), short(7), Cur(10), "100%",
                                        "under_score", "y", 0LL, Cur(-1.5), Tm(23, 59, 59)});
    return V;
  }();
  return R;
}

// Parses the filter once and gives the indexes of the accepted records in table order. The same
// options go to the parser and to both ways of evaluating, since case and partial matching must
// mean the same in each step.
std::vector<int> Matching(const String& Filter, TFilterOptions Options) {
  const TExprParser Parser(&Fields(), Filter, Options, {poExtSyntax});
  // The reusable evaluator keeps decoded constants: run it twice over the
  // table to see that they stay right.
  const TExprEvaluator Evaluator(Parser.FilterData(), Options);
  std::vector<int> Result;
  for (int Pass = 0; Pass < 2; ++Pass)
    for (std::size_t I = 0; I < Records().size(); ++I) {
      // FilterAccepts gets the filter data anew on each call and is the yardstick for the reusable
      // evaluator. EXPECT_EQ does not stop the loop, so one run reports each record on which the
      // two differ.
      const bool Accepted = FilterAccepts(Parser.FilterData(), Records()[I], Options);
      EXPECT_EQ(Evaluator.Accepts(Records()[I]), Accepted) << "record " << I;
      // Indexes are taken from the first pass only; otherwise each accepted record would be listed
      // twice.
      if (Accepted && Pass == 0) Result.push_back(int(I));
    }
  return Result;
}

struct TFilterCase {
  const char* Filter;
  TFilterOptions Options;
  std::vector<int> Expected;  // indexes of the records that pass
};

// The options change the outcome of the same text: Name = 'app*' gives record 4 without options,
// records 0 and 4 with CI, and nothing with NP, where the star is compared as a plain character.
const TFilterOptions CI = {foCaseInsensitive};
const TFilterOptions NP = {foNoPartialCompare};

// The trace adds the filter text to a failure, without which two unequal index lists would not
// show which case they belong to. A failed case does not keep the later ones from running.
void RunCases(const std::vector<TFilterCase>& Cases) {
  for (const TFilterCase& C : Cases) {
    SCOPED_TRACE(C.Filter);
    EXPECT_EQ(Matching(C.Filter, C.Options), C.Expected);
  }
}

// A doubled quote inside a literal stands for one quote, so '*o''k*' looks for o'k: record 0 has
// it in A, record 1 in B, and record 3 has O'K, found only when case is ignored. Comparing with
// the word NULL acts as a blank test, so [Id] = NULL gives record 3 instead of nothing.
TEST(FilterExpr, StringsTheGridsWrite) {
  RunCases({
      {" [Price] > 10 ", {}, {1, 2}},
      {" ([Id] In(1 ,  2)  OR [Id] Is Null) ", {}, {0, 1, 3}},
      {"[A] like '*o''k*' OR [B] like '*o''k*'", {}, {0, 1}},
      {"[A] like '*o''k*' OR [B] like '*o''k*'", CI, {0, 1, 3}},
      {"[Id] = NULL", {}, {3}},
      {"[Id] <> NULL", {}, {0, 1, 2, 4}},
      {"[Unit Price] > 2", {}, {1, 4}},
  });
}

// A comparison with a Null value accepts nothing, even with <>: [Price] <> 10 leaves out record 3,
// and [A] = [B] does not accept record 2, where both are Null. Constants must not be squeezed into
// the field's type: Id = 1.5 matches no record, and 100000 is beyond a Smallint yet Qty < 100000
// holds for each Qty present. Text compares capitals below small letters, so Name > 'b' finds
// banana but not Cherry.
TEST(FilterExpr, Comparisons) {
  RunCases({
      {"[Price] >= 10", {}, {1, 2, 4}},
      {"[Price] < 10", {}, {0}},
      {"[Price] <= 10", {}, {0, 4}},
      {"[Price] <> 10", {}, {0, 1, 2}},
      {"Price = 10", {}, {4}},
      {"Price > 1e1", {}, {1, 2}},
      {"Price > -1", {}, {0, 1, 2, 4}},
      {"10 < Price", {}, {1, 2}},
      {"Id = '2'", {}, {1}},
      {"Id = 1.5", {}, {}},
      {"[Unit Price] = 1.25", {}, {0}},
      {"Big > 4000000000", {}, {0}},
      {"Big < 0", {}, {3}},
      {"Qty < 100000", {}, {0, 1, 3, 4}},
      {"Qty = 3.0", {}, {0}},
      {"Amount > 10", {}, {0, 1}},
      {"Amount = 10.5", {}, {0}},
      {"Amount < 0", {}, {4}},
      {"Name = 'Apple'", {}, {0}},
      {"'Apple' = Name", {}, {0}},
      {"Name = 'apple'", {}, {}},
      {"Name = 'apple'", CI, {0}},
      {"Name <> 'Apple'", {}, {1, 2, 3, 4}},
      {"Name > 'b'", {}, {1}},
      {"Notes = 'first note'", {}, {0}},
      {"B = 'x'", {}, {0}},
      {"[A] = [B]", {}, {}},
      {"[Qty] < [Id] * 2", {}, {4}},
  });
}

// A star at the end of the constant limits = and <> to the text before it. A lone star leaves an
// empty prefix, which fits even the empty Name of record 3, so <> '*' accepts nothing. A prefix
// longer than the value does not match: 'apple pie' is shorter than 'apple pie, and more'.
TEST(FilterExpr, PartialCompare) {
  RunCases({
      {"Name = 'app*'", {}, {4}},
      {"Name = 'app*'", CI, {0, 4}},
      {"Name = 'app*'", NP, {}},
      {"Name <> 'app*'", {}, {0, 1, 2, 3}},
      {"Name = '*'", {}, {0, 1, 2, 3, 4}},
      {"Name <> '*'", {}, {}},
      {"Name = 'apple pie, and more*'", {}, {}},
  });
}

// Logic has three values. NOT ([Id] = 1) leaves out record 3 because its Id is Null and the
// negation of unknown stays unknown. An operand that settles the result wins over Null: in record
// 2 Active is Null, but Price 20 > 15 makes the OR true. In NOT (Active AND Price > 6) records 2
// and 3 stay unknown and fail, while records 0 and 1 have a false operand and pass. AND binds
// tighter than OR.
TEST(FilterExpr, NullAndLogic) {
  RunCases({
      {"Id IS NULL", {}, {3}},
      {"Id is not null", {}, {0, 1, 2, 4}},
      {"Name IS NULL", {}, {3}},  // empty text counts as blank
      {"Qty = 0 OR Qty IS NULL", {}, {2, 3}},
      {"NOT ([Id] = 1)", {}, {1, 2, 4}},
      {"Active", {}, {0, 3, 4}},
      {"NOT Active", {}, {1}},
      {"Active = False", {}, {1}},
      {"Active = 'True'", {}, {0, 3, 4}},
      {"Active AND Price > 6", {}, {4}},
      {"Active OR Price > 15", {}, {0, 2, 3, 4}},
      {"NOT (Active AND Price > 6)", {}, {0, 1}},
      {"Id = 1 AND Name = 'Apple' OR Id = 5", {}, {0, 4}},
      {"Id = 1 OR Id = 2 AND Name = 'x'", {}, {0}},
      {"(Id = 1 OR Id = 2) AND Name = 'banana'", {}, {1}},
      {"nAmE = 'Apple' and iD = 1", {}, {0}},
      {"True", {}, {0, 1, 2, 3, 4}},
      {"1 = 2", {}, {}},
  });
}

// In a LIKE mask % and * stand for a run of characters and _ for exactly one. Case counts unless
// foCaseInsensitive is set, so NOT LIKE '%a%' accepts Apple, which has only a capital A. The Null
// Id of record 3 passes neither IN nor NOT IN.
TEST(FilterExpr, LikeAndIn) {
  RunCases({
      {"Name like 'a%'", {}, {4}},
      {"Name like 'a%'", CI, {0, 4}},
      {"Name like '%e'", {}, {0, 4}},
      {"Name like '_anana'", {}, {1}},
      {"Name like 'b_n%a'", {}, {1}},
      {"Name like 'A*'", {}, {0}},
      {"Name like 'A*'", NP, {}},  // "*" is an ordinary character then
      {"[A] like '*o''k*'", {foCaseInsensitive, foNoPartialCompare}, {}},
      {"Name NOT LIKE '%a%'", {}, {0, 2, 3}},
      {"A like '100%'", {}, {4}},
      {"B like 'under_score'", {}, {4}},
      {"Notes like '%note'", {}, {0}},
      {"[Id] In (1, 3, 5)", {}, {0, 2, 4}},
      {"Id NOT IN (1,3)", {}, {1, 4}},
      {"Name IN ('apple', 'Cherry')", {}, {2}},
      {"Name IN ('apple', 'Cherry')", CI, {0, 2}},
      {"Born IN ('1999-12-31', '2021-06-01')", {}, {1, 3}},
  });
}

// Text constants are read by the type of the field they are compared with. A date without a time
// means midnight, so Stamp >= '2021-06-01' includes record 3, which lies exactly on that bound. A
// time may leave out its seconds.
TEST(FilterExpr, DatesAndTimes) {
  RunCases({
      {"Born = '2020-01-15'", {}, {0, 4}},
      {"Born > '2020-01-01'", {}, {0, 3, 4}},
      {"Stamp = '2020-01-15 10:30:00'", {}, {0, 4}},  // whole seconds
      {"Stamp < '2000-01-01'", {}, {1}},
      {"Stamp >= '2021-06-01'", {}, {3}},
      {"T >= '12:00:00'", {}, {1, 4}},
      {"T = '08:00'", {}, {0}},
  });
}

// SUBSTRING counts from 1 and runs to the end when no length is given: position 3 of banana gives
// 'nana'. A Null operand makes the whole result Null, so Price / Qty skips records 2 and 3. The
// GETDATE case reads the clock, hence a bound far in the past; it uses no field and so accepts the
// Null rows too.
TEST(FilterExpr, FunctionsAndArithmetic) {
  RunCases({
      {"YEAR(Born) = 2020", {}, {0, 4}},
      {"MONTH(Born) = 6", {}, {3}},
      {"DAY(Born) = 31", {}, {1}},
      {"HOUR(Stamp) = 10", {}, {0, 4}},
      {"MINUTE(Stamp) = 59", {}, {1}},
      {"SECOND(Stamp) = 59", {}, {1}},
      {"DATE(Stamp) = '2021-06-01'", {}, {3}},
      {"TIME(Stamp) > '12:00:00'", {}, {1}},
      {"GETDATE() > '2000-01-01'", {}, {0, 1, 2, 3, 4}},
      {"UPPER(Name) = 'APPLE'", {}, {0}},
      {"LOWER(Name) = 'cherry'", {}, {2}},
      {"SUBSTRING(Name, 2, 3) = 'ppl'", {}, {0, 4}},
      {"SUBSTRING(Name, 3) = 'nana'", {}, {1}},
      {"TRIMLEFT(B, 'u') = 'nder_score'", {}, {4}},
      {"TRIMRIGHT(Name, 'e') = 'Appl'", {}, {0}},
      {"TRIM(A, '%') = '100'", {}, {4}},
      {"TRIM(A, 'ab') = 'nope'", {}, {1}},  // a longer trim text trims nothing
      {"Price * 2 > 30", {}, {2}},
      {"Price + 1 = 11", {}, {4}},
      {"Price - 2 < 4", {}, {0}},
      {"Price / 2 = 10", {}, {2}},
      {"[Qty] + [Id] = 12", {}, {1, 4}},
      {"Price / Qty > 1", {}, {0, 1, 4}},
      {"Big / Qty < 0", {}, {}},  // a zero divisor gives no value
      {"NOT (Big / Qty < 0)", {}, {0, 1, 4}},
      {"Name + 'x' = 'Applex'", {}, {0}},
      {"-Price < -15", {}, {2}},
  });
}

TEST(FilterExpr, ValuesOfExpressions) {
  struct {
    const char* Text;
    Variant Expected;
  } Cases[] = {
      {"SUBSTRING(Name, 1, 3)", "App"},
      {"UPPER(Name)", "APPLE"},
      {"Price * 2", 11.0},
      {"Id + 1", 2},
      {"YEAR(Born)", (unsigned short)2020},
      {"Name + '!'", "Apple!"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Text);
    // poDefaultExpr is set here because these texts yield a value and not a condition.
    const TExprParser Parser(&Fields(), C.Text, {}, {poExtSyntax, poDefaultExpr});
    const Variant V = EvaluateExpr(Parser.FilterData(), Records()[0], {});
    // The type is checked as well as the text, because an Integer 11 and a Double 11 read the same
    // once converted. Price * 2 has to stay a Double and Id + 1 an Integer.
    EXPECT_EQ(VarType(V), VarType(C.Expected));
    EXPECT_EQ(VarToStr(V), VarToStr(C.Expected));
  }
}

// -- aggregates

Variant Aggregate(const String& Text, const std::vector<TTestRecord>& Recs) {
  // Evaluates the text over the given records in both ways, the free function and the reusable
  // evaluator, and returns the result of the former. The caller checks the value; this helper only
  // checks that the two agree as text.
  const TExprParser Parser(&Fields(), Text, {}, {poExtSyntax, poAggregate});
  const Variant V = EvaluateAggregate(Parser.FilterData(), TTestRecords(Recs), {});
  const TExprEvaluator Evaluator(Parser.FilterData(), {});
  EXPECT_EQ(VarToStr(Evaluator.Aggregate(TTestRecords(Recs))), VarToStr(V));
  return V;
}

// Null values are skipped and not counted as zero. SUM(Qty * Price) is 16.5 + 120 + 70 = 206.5, as
// records 2 and 3 each lack a factor. AVG(Price) is 47.5 / 4 = 11.875, whereas SUM(Price) /
// COUNT(*) divides by all five rows and gives 9.5.
TEST(FilterExprAggregate, OverTheTable) {
  struct {
    const char* Text;
    String Expected;  // as text; "Null" for Null
  } Cases[] = {
      {"SUM(Qty)", "20"},
      {"SUM(Qty * Price)", "206.5"},
      {"COUNT(Price)", "4"},
      {"COUNT(*)", "5"},
      {"MIN(Name)", ""},
      {"MAX(Name)", "banana"},
      {"MAX(Price)", "20"},
      {"MIN(Price)", "5.5"},
      {"AVG(Price)", "11.875"},
      {"SUM(Price) / COUNT(*)", "9.5"},
      {"MIN(Born)", "12/31/1999"},
      {"COUNT(Id) + 1", "5"},
      {"MAX(Id) > 4", "True"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Text);
    const Variant V = Aggregate(C.Text, Records());
    // MIN(Name) expects the empty text of record 3, so Null has to be ruled out before the texts
    // are compared.
    ASSERT_FALSE(VarIsNull(V));
    // A date is compared by its parts, so the expected month/day/year text does not depend on how
    // VarToStr writes dates.
    if (VarType(V) == varDate) {
      Word Y, M, Dd;
      DecodeDate(V.AsDateTime(), Y, M, Dd);
      EXPECT_EQ(Format("%d/%d/%d", {Integer(M), Integer(Dd), Integer(Y)}), C.Expected);
    } else {
      EXPECT_EQ(VarToStr(V), C.Expected);
    }
  }
}

// COUNT gives 0 when there is nothing to count, while the other aggregates give Null, so a caller
// can tell "no values" from a sum of zero.
TEST(FilterExprAggregate, EmptyAndAllNull) {
  const std::vector<TTestRecord> None;
  EXPECT_EQ(Aggregate("COUNT(*)", None).AsInteger(), 0);
  EXPECT_EQ(Aggregate("COUNT(Id)", None).AsInteger(), 0);
  // Each text is used twice. For the second check the field name is replaced, SUM(Price) becoming
  // SUM(Qty), because record 2 does have a Price of 20 but its Qty is Null.
  for (const char* Text : {"SUM(Price)", "AVG(Price)", "MIN(Price)", "MAX(Price)"}) {
    SCOPED_TRACE(Text);
    EXPECT_TRUE(VarIsNull(Aggregate(Text, None)));
    // Only the record whose values are all Null.
    EXPECT_TRUE(VarIsNull(Aggregate(String(Text).replace(String(Text).find("Price"), 5, "Qty"),
                                    {Records()[2]})));
  }
}

TEST(FilterExprAggregate, NotInFilters) {
  // Data written for an aggregate cannot serve as a filter.
  const TExprParser Parser(&Fields(), "COUNT(*)", {}, {poExtSyntax, poAggregate});
  // The parser is built outside the try block, so the expected error can come only from the
  // evaluation. ADD_FAILURE is reached when nothing is thrown.
  try {
    EvaluateExpr(Parser.FilterData(), Records()[0], {});
    ADD_FAILURE() << "no error";
  } catch (const EDatabaseError& E) {
    EXPECT_EQ(E.Message(), SExprNoAggFilter);
  }
}

// -- LIKE

TEST(FilterExprLike, Matching) {
  // Some rows force the matcher to go back: for "abcbc" and "%bc" the first "bc" is not at the
  // end, so a later one must be tried. "ab" does not fit "a%ab", since one character cannot serve
  // two parts of the mask. In the escapes C3 A9 is é and C3 89 is É in UTF-8. A hex escape
  // swallows all hex digits after it, so a letter from a to f must not follow one directly.
  struct {
    const char* Value;
    const char* Mask;
    bool CaseInsensitive;
    bool Expected;
  } Cases[] = {
      {"abc", "a%c", false, true},     {"abc", "%b%", false, true},      {"abc", "_b_", false, true},
      {"ABC", "a%c", true, true},      {"ABC", "a%c", false, false},     {"ab", "a%b%b", false, false},
      {"ab", "a%ab", false, false},    {"ab", "ab%", false, true},       {"ab", "ab_", false, false},
      {"", "", false, true},           {"", "%", false, true},           {"", "_%", false, false},
      {"", "a", false, false},         {"abc", "", false, false},        {"abcbc", "%bc", false, true},
      {"abcbd", "a%bc%d", false, true}, {"o'k", "*o'k*", false, true},   {"xo'ky", "*o'k*", false, true},
      {"a_c", "a_c", false, true},     {"abc", "abc", false, true},      {"abcd", "abc", false, false},
      {"\xC3\xA9t\xC3\xA9", "_t_", false, true},  // characters, not bytes
      {"\xC3\xA9T\xC3\xA9", "\xC3\x89t%", true, true},
      {"a*c", "a*c", false, true},      {"abc", "a\x2A", false, true},
      {"aXbXc", "a%X%c", false, true}, {"aaa", "a%a%a", false, true},    {"aa", "a%a%a", false, false},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(String(C.Value) + " LIKE " + C.Mask);
    EXPECT_EQ(ExprIsLike(C.Value, C.Mask, C.CaseInsensitive), C.Expected);
  }
}

// The fourth argument turns the star into a plain character, while % and _ keep their meaning: in
// "_*" the underscore takes the a and the star must match itself.
TEST(FilterExprLike, StarAsOrdinaryCharacter) {
  struct {
    const char* Value;
    const char* Mask;
    bool Expected;
  } Cases[] = {{"a*c", "a*c", true}, {"abc", "a*c", false}, {"abc", "a%", true}, {"a*", "_*", true}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(String(C.Value) + " LIKE " + C.Mask);
    EXPECT_EQ(ExprIsLike(C.Value, C.Mask, false, false), C.Expected);
  }
}

// -- malformed data

TExprData Header(std::initializer_list<Byte> Nodes, std::initializer_list<Byte> Literals) {
  // Builds a data block from ten header bytes, the nodes and then the literals. The nodes
  // therefore start at offset 10, and the total size and the start of the literals are filled in
  // once known. Only the low byte of each is written, so a block must stay below 256 bytes. A
  // 14-byte node with two literal bytes gives a literal start of 24 and a size of 26.
  TExprData D = {2, 0, 0, 0, 1, 0, 10, 0, 0, 0};
  D.insert(D.end(), Nodes);
  const std::size_t LitStart = D.size();
  D.insert(D.end(), Literals);
  D[2] = Byte(D.size());
  D[8] = Byte(LitStart);
  return D;
}

// Damaged data must end in an EDatabaseError, not in a read past the buffer or endless recursion.
// The operator messages quote two numbers from the node, its first byte and its operator, so
// <1:77> can be traced back to the bytes. The row with the lower-case 'upper' shows that function
// names are found in any case and reported as written.
TEST(FilterExprEvaluator, MalformedDataRaisesErrors) {
  struct {
    TExprData Data;
    String Message;
  } Cases[] = {
      // unary node with an operator it does not have
      {Header({1, 0, 0, 0, 77, 0, 0, 0, 0, 0}, {}), "Operator <1:77> not supported."},
      {Header({2, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0}, {}), "Operator <2:9> not supported."},
      {Header({3, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {}), "Operator <3:5> not supported."},
      // a function nobody knows
      {Header({10, 0, 0, 0, 35, 0, 0, 0, 0, 0, 0, 0}, {'F', 'O', 'O', 0}), "Unsupported function: FOO"},
      {Header({10, 0, 0, 0, 35, 0, 0, 0, 0, 0, 0, 0}, {'u', 'p', 'p', 'e', 'r', 0}),
       "Incorrect number of arguments in function <upper>"},
      // a constant of type code 3 (a blob)
      {Header({5, 0, 0, 0, 14, 0, 0, 0, 3, 0, 0, 0, 0, 0}, {}), "Unsupported data type: [15]."},
      // a constant whose bytes run past the end
      {Header({5, 0, 0, 0, 14, 0, 0, 0, 6, 0, 4, 0, 0, 0}, {1, 0}), SExprIncorrect},
      // a node that points at itself
      {Header({1, 0, 0, 0, 9, 0, 0, 0, 0, 0}, {}), SExprIncorrect},
      // too short to hold a node
      {TExprData{2, 0, 10, 0, 0, 0, 10, 0, 10, 0}, SExprIncorrect},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Message);
    try {
      EvaluateExpr(C.Data, Records()[0], {});
      ADD_FAILURE() << "no error";
    } catch (const EDatabaseError& E) {
      EXPECT_EQ(E.Message(), C.Message);
    }
  }
}

TEST(FilterExprEvaluator, ConstantsOfEveryCode) {
  // One constant node as the root; literal bytes after it.
  auto Const = [](Word Code, std::initializer_list<Byte> Bytes) {
    const Byte Size = Byte(Bytes.size());
    return Header({5, 0, 0, 0, 14, 0, 0, 0, Byte(Code & 0xFF), Byte(Code >> 8), Size, 0, 0, 0}, Bytes);
  };
  // Rows with equal bytes and different codes check the sign as well as the width: FE FF is -2 as
  // a Smallint and 65534 as a Word, and FB is -5 or 251.
  struct {
    TExprData Data;
    TVarType Type;
    String Text;
  } Cases[] = {
      {Const(1, {'h', 'i', 0}), varUString, "hi"},
      {Const(5, {0xFE, 0xFF}), varSmallint, "-2"},
      {Const(6, {0x10, 0x27, 0, 0}), varInteger, "10000"},
      {Const(13, {0xFF, 0xFF, 0xFF, 0xFF}), varInteger, "-1"},
      {Const(12, {0xFE, 0xFF}), varWord, "65534"},
      {Const(4, {1, 0}), varBoolean, "True"},
      {Const(4, {0, 0}), varBoolean, "False"},
      {Const(7, {0, 0, 0, 0, 0, 0, 0xF8, 0x3F}), varDouble, "1.5"},
      {Const(27, {0, 0, 0xC0, 0x3F}), varSingle, "1.5"},
      {Const(18, {0, 0xF2, 0x05, 0x2A, 0x01, 0, 0, 0}), varInt64, "5000000000"},
      {Const(28, {0xFB}), varShortInt, "-5"},
      {Const(29, {0xFB}), varByte, "251"},
      {Const(0x1007, {4, 0, 'o', 0, 'k', 0}), varUString, "ok"},
      {Const(0x1008, {}), varNull, ""},
      {Const(0, {}), varNull, ""},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Text);
    const Variant V = EvaluateExpr(C.Data, Records()[0], {});
    // The mask removes flag bits, leaving the bare type to compare. For the Null rows this is the
    // whole check, as their text is not looked at.
    EXPECT_EQ(VarType(V) & varTypeMask, C.Type);
    if (!VarIsNull(V)) {
      if (VarIsStr(V)) EXPECT_EQ(V.AsString(), C.Text);
      else EXPECT_EQ(VarToStr(V), C.Text);
    }
  }
}

TEST(FilterExprEvaluator, DateConstantsDecode) {
  // 737439 is 2020-01-15; 37800000 ms is 10:30; date-times are milliseconds on the same scale.
  const TExprParser Date(&Fields(), "Born = '2020-01-15'", {}, {poExtSyntax});
  EXPECT_TRUE(FilterAccepts(Date.FilterData(), Records()[0], {}));
  const TExprParser Stamp(&Fields(), "Stamp = '2020-01-15 10:30'", {}, {poExtSyntax});
  EXPECT_TRUE(FilterAccepts(Stamp.FilterData(), Records()[0], {}));
  // The bound lies one second after the 08:00:00 of record 0, so a time decoded too coarsely would
  // make both sides equal and fail the strict comparison.
  const TExprParser Time(&Fields(), "T < '08:00:01'", {}, {poExtSyntax});
  EXPECT_TRUE(FilterAccepts(Time.FilterData(), Records()[0], {}));
  EXPECT_FALSE(FilterAccepts(Time.FilterData(), Records()[1], {}));
}

}  // namespace
