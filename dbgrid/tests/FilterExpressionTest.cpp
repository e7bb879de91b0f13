// The column filter expression: parsing filter texts into conditions, the
// errors of bad texts, the operator texts and the field-type map.

#include <gtest/gtest.h>

#include <cstring>

#include "dbgrid/DBUtilsVx.h"
#include "dbfeatures/DBUtilsVxFilterText.h"
#include "dbfeatures/DBUtilsVxInternal.h"
#include "foundation/VexorLangConsts.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateUtils.h"

namespace vx {
namespace {

// A readable form of an operand: Null, 'text', #number, [a,b].
String Describe(const Variant& V) {
  // Unassigned and Null are told apart, because the parser has to leave an unused operand Null. An
  // operand that was merely never set would show as a mismatch.
  if (VarIsEmpty(V)) return "Unassigned";
  if (VarIsNull(V)) return "Null";
  if (VarIsArray(V)) {
    String S = "[";
    // The bounds are read from the array, so the first element is recognised whatever the lower
    // bound is. The elements 1, 2 and Null come out as [#1,#2,Null].
    for (Integer i = VarArrayLowBound(V, 1); i <= VarArrayHighBound(V, 1); ++i) {
      if (i > VarArrayLowBound(V, 1)) S += ",";
      S += Describe(VarArrayGet(V, {i}));
    }
    return S + "]";
  }
  // Quotes inside the text are not doubled, so the value O'Brien reads as 'O'Brien' in the
  // expected column.
  if (VarIsStr(V)) return "'" + VarToStr(V) + "'";
  // Only doubles get the "#". A number of another variant type falls through to "?", so the
  // expected texts check the type along with the value.
  if (VarType(V) == varDouble) return "#" + VarToStr(V);
  return "?" + VarToStr(V);
}

// One row: the text, column type and default operator go in, and the rest is the expected
// expression. Both operands are written in Describe's notation. Result is true just where a second
// condition was read.
struct ParseCase {
  const char* Text;
  TSTOperandTypeVx Type;
  TSTFilterDefaultOperatorVx Default;
  TSTFilterOperatorVx Operator1;
  const char* Operand1;
  TSTFilterOperatorVx Relation;
  TSTFilterOperatorVx Operator2;
  const char* Operand2;
  bool Result;
};

// GoogleTest calls this to show a failing row by its filter text instead of its raw bytes.
void PrintTo(const ParseCase& C, std::ostream* OS) { *OS << '"' << C.Text << '"'; }

// With fdoAuto the column type chooses the operator of a bare value: "abc" in a string column
// gives foLike, "5" in a number column gives foEqual. A NULL after "=" or "<>" moves into the
// operator as foNull or foNotNull, and the operand stays Null. Where the parser gives up on the
// syntax, as with "> null", the whole text becomes a foLike operand, even in a number column.
const ParseCase ParseCases[] = {
    // Empty and blank texts.
    {"", botString, fdoAuto, foNon, "Null", foNon, foNon, "Null", false},
    {"   ", botNumber, fdoAuto, foNon, "Null", foNon, foNon, "Null", false},
    // Bare values and the default operators' wildcards.
    {"abc", botString, fdoAuto, foLike, "'abc'", foNon, foNon, "Null", false},
    {"abc", botString, fdoContains, foLike, "'%abc%'", foNon, foNon, "Null", false},
    {"abc", botString, fdoBeginsWith, foLike, "'abc%'", foNon, foNon, "Null", false},
    {"abc", botString, fdoDoesntEndWith, foNotLike, "'%abc'", foNon, foNon, "Null", false},
    {"%abc", botString, fdoEndsWith, foLike, "'%abc'", foNon, foNon, "Null", false},
    // A value the user began with "%" is a complete pattern.
    {"%abc", botString, fdoContains, foLike, "'%abc'", foNon, foNon, "Null", false},
    {"abc", botString, fdoEqual, foEqual, "'abc'", foNon, foNon, "Null", false},
    {"5", botNumber, fdoAuto, foEqual, "#5", foNon, foNon, "Null", false},
    {"  7  ", botNumber, fdoGreaterThan, foGreaterThan, "#7", foNon, foNon, "Null", false},
    // Operators.
    {"= 5", botNumber, fdoAuto, foEqual, "#5", foNon, foNon, "Null", false},
    {"<>5", botNumber, fdoAuto, foNotEqual, "#5", foNon, foNon, "Null", false},
    {"!= 3", botNumber, fdoAuto, foNotEqual, "#3", foNon, foNon, "Null", false},
    {"> 2", botNumber, fdoAuto, foGreaterThan, "#2", foNon, foNon, "Null", false},
    {"<2", botNumber, fdoAuto, foLessThan, "#2", foNon, foNon, "Null", false},
    {"~ a%", botString, fdoAuto, foLike, "'a%'", foNon, foNon, "Null", false},
    {"like 'a%'", botString, fdoAuto, foLike, "'a%'", foNon, foNon, "Null", false},
    {"!~ x%", botString, fdoAuto, foNotLike, "'x%'", foNon, foNon, "Null", false},
    {"not like x", botString, fdoAuto, foNotLike, "'x'", foNon, foNon, "Null", false},
    // A blank not followed by an operator does not end a value.
    {"= 5 xyz", botString, fdoAuto, foEqual, "'5 xyz'", foNon, foNon, "Null", false},
    // In lists. A list element starts right after the comma, so a blank there
    // makes the element raw text up to the closing bracket.
    {"in (1,2,null)", botNumber, fdoAuto, foIn, "[#1,#2,Null]", foNon, foNon, "Null", false},
    {"IN(1)", botNumber, fdoAuto, foIn, "#1", foNon, foNon, "Null", false},
    {"not in ('a','b')", botString, fdoAuto, foNotIn, "['a','b']", foNon, foNon, "Null", false},
    {"in ('a', 'b')", botString, fdoAuto, foIn, "['a',' 'b'']", foNon, foNon, "Null", false},
    {"in ('a,b','c')", botString, fdoAuto, foIn, "['a,b','c']", foNon, foNon, "Null", false},
    // An IN list left open gives up on the syntax.
    {"in (1,2", botNumber, fdoAuto, foLike, "'in (1,2'", foNon, foNon, "Null", false},
    // Null tests.
    {"= null", botString, fdoAuto, foNull, "Null", foNon, foNon, "Null", false},
    {"<> NULL", botNumber, fdoAuto, foNotNull, "Null", foNon, foNon, "Null", false},
    {"> null", botNumber, fdoAuto, foLike, "'> null'", foNon, foNon, "Null", false},
    {"in (null)", botNumber, fdoAuto, foIn, "Null", foNon, foNon, "Null", false},
    // Two conditions.
    {">= 10 AND <= 20", botNumber, fdoAuto, foGreaterOrEqual, "#10", foAND, foLessOrEqual, "#20", true},
    {"=Null OR =5", botNumber, fdoAuto, foNull, "Null", foOR, foEqual, "#5", true},
    {"~ a% | = b", botString, fdoAuto, foLike, "'a%'", foOR, foEqual, "'b'", true},
    {"a & b", botString, fdoAuto, foLike, "'a'", foAND, foLike, "'b'", true},
    // The default operator applies to the first condition only.
    {"abc or def", botString, fdoContains, foLike, "'%abc%'", foOR, foLike, "'def'", true},
    {"= 1 or in (2,3)", botNumber, fdoAuto, foEqual, "#1", foOR, foIn, "[#2,#3]", true},
    {"= 1 or = null", botNumber, fdoAuto, foEqual, "#1", foOR, foNull, "Null", true},
    // After an IN list the NULL of the second condition is still a keyword.
    {"in (1,2) OR = null", botNumber, fdoAuto, foIn, "[#1,#2]", foOR, foNull, "Null", true},
    // Quotes: two single quotes read as one.
    {"'O''Brien'", botString, fdoAuto, foLike, "'O'Brien'", foNon, foNon, "Null", false},
    {"= 'O''Brien'", botString, fdoAuto, foEqual, "'O'Brien'", foNon, foNon, "Null", false},
    {"= ''''", botString, fdoAuto, foEqual, "'''", foNon, foNon, "Null", false},
    {"in ('O''Brien','x')", botString, fdoAuto, foIn, "['O'Brien','x']", foNon, foNon, "Null", false},
    {"= 'a b' AND <> 'c'", botString, fdoAuto, foEqual, "'a b'", foAND, foNotEqual, "'c'", true},
    // NOW stays a text in date columns.
    {"= now", botDateTime, fdoAuto, foEqual, "'now'", foNon, foNon, "Null", false},
};

class ParseFilterText : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseFilterText, FillsTheExpression) {
  const ParseCase& C = GetParam();
  TSTFilterExpressionVx E;
  E.ExpressionType = C.Type;
  // Leftovers from an earlier parse: the parser has to reset each field it does not fill. For the
  // empty text both of these must come back as Null and foNon.
  E.Operand1 = "left over";
  E.Operator2 = foEqual;
  const bool Result = ParseSTFilterExpressionVx(C.Text, E, C.Default);
  EXPECT_EQ(E.ExpressionType, C.Type) << "the caller's type is kept";
  EXPECT_EQ(E.Operator1, C.Operator1);
  EXPECT_EQ(Describe(E.Operand1), C.Operand1);
  EXPECT_EQ(E.Relation, C.Relation);
  EXPECT_EQ(E.Operator2, C.Operator2);
  EXPECT_EQ(Describe(E.Operand2), C.Operand2);
  EXPECT_EQ(Result, C.Result);
}

// Each row runs as a test of its own, so one failing text does not hide the rest.
INSTANTIATE_TEST_SUITE_P(Texts, ParseFilterText, ::testing::ValuesIn(ParseCases));

// Message is the complete expected text: the fixed part followed by the filter text without its
// outer blanks.
struct ErrorCase {
  const char* Text;
  TSTOperandTypeVx Type;
  const char* Message;
};

void PrintTo(const ErrorCase& C, std::ostream* OS) { *OS << '"' << C.Text << '"'; }

// In "= 'a'' " the two quotes after the a read as one quote inside the value, so the string is
// still open at the end and the error is an absent quote. The message ends in = 'a'' because the
// trailing blank is trimmed first. "= 5 = 6" fails differently: a second operator needs an AND or
// OR before it.
const ErrorCase ErrorCases[] = {
    {"in 1, 2", botNumber, "'(' expected: in 1, 2"},
    {"= 5 OR", botNumber, "Error in expression: = 5 OR"},
    {"  = 5 OR  ", botNumber, "Error in expression: = 5 OR"},
    {"= 5 = 6", botNumber, "Unexpected AND or OR: = 5 = 6"},
    {"(1)", botNumber, "Error in expression: (1)"},
    {"'abc", botString, "Quote is absent: 'abc"},
    {"= '", botString, "Quote is absent: = '"},
    {"= 'a'' ", botString, "Quote is absent: = 'a''"},
    {"=", botNumber, "Unexpected expression after operator: ="},
    {"= 5 AND > null", botNumber, "Unexpected expression before Null: = 5 AND > null"},
    {"= 5 AND ( x", botNumber, "Incorrect expression: = 5 AND ( x"},
    {"= 5 AND <>", botNumber, "Unexpected expression after operator: = 5 AND <>"},
    // A relation cannot open a condition.
    {"AND 5", botNumber, "Error in expression: AND 5"},
    {"or 'x'", botString, "Error in expression: or 'x'"},
};

class ParseBadFilterText : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ParseBadFilterText, RaisesTheFixedTextAndTheWholeText) {
  const ErrorCase& C = GetParam();
  TSTFilterExpressionVx E;
  E.ExpressionType = C.Type;
  try {
    // FAIL returns from the test and throws nothing, so the handler below sees only what the
    // parser raised.
    ParseSTFilterExpressionVx(C.Text, E, fdoAuto);
    FAIL() << "no error for " << C.Text;
  } catch (const Exception& Ex) {
    EXPECT_EQ(Ex.Message(), C.Message);
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, ParseBadFilterText, ::testing::ValuesIn(ErrorCases));

// 64-bit keys beyond the doubles' exact integers keep every digit; other
// numbers are doubles.
TEST(ParseFilterTextConversion, LargeIntegralKeysStayExact) {
  // 9007199254740992 is 2 to the 53rd, up to which a double holds each integer exactly. The next
  // integer, ending in 3, would round to it and find the wrong key, so it becomes an Int64. The
  // one ending in 2 stays a double and shows only 15 digits as text.
  const struct {
    const char* Text;
    TVarType Type;
    const char* Value;
  } Cases[] = {
      {"= 9007199254740993", varInt64, "9007199254740993"},
      {"= -9007199254740993", varInt64, "-9007199254740993"},
      {"= 9007199254740992", varDouble, "9.00719925474099E15"},
      {"= 10", varDouble, "10"},
      {"= 1.5", varDouble, "1.5"},
  };
  for (const auto& C : Cases) {
    TSTFilterExpressionVx E;
    E.ExpressionType = botNumber;
    ParseSTFilterExpressionVx(C.Text, E, fdoAuto);
    EXPECT_EQ(VarType(E.Operand1), C.Type) << C.Text;
    EXPECT_EQ(VarToStr(E.Operand1), C.Value) << C.Text;
  }
  TSTFilterExpressionVx E;
  E.ExpressionType = botNumber;
  ParseSTFilterExpressionVx("= 9007199254740993", E, fdoAuto);
  // The digits also have to survive into the local filter text, where the final 3 decides which
  // record matches.
  EXPECT_EQ(GetOneExpressionAsLocalFilterString(E.Operator1, E.Operand1, "ID", nullptr, nullptr, true, ncsAsIsNullVx,
                                                true),
            " [ID] = 9007199254740993");
}

TEST(ParseFilterTextConversion, NumbersAndDatesThatDoNotConvertRaise) {
  TSTFilterExpressionVx E;
  E.ExpressionType = botNumber;
  // The operator was read, so the value must convert to the column's type. There is no falling
  // back to a text match as for "> null".
  EXPECT_THROW(ParseSTFilterExpressionVx("= abc", E, fdoAuto), Exception);
  E.ExpressionType = botDateTime;
  EXPECT_THROW(ParseSTFilterExpressionVx("> yesterday", E, fdoAuto), Exception);
  // A string column takes any text.
  E.ExpressionType = botString;
  EXPECT_NO_THROW(ParseSTFilterExpressionVx("= abc", E, fdoAuto));
}

TEST(ParseFilterTextConversion, DatesBecomeDateTimes) {
  TSTFilterExpressionVx E;
  E.ExpressionType = botDateTime;
  // The text is made with the date format in force, so the test does not depend on the regional
  // settings.
  const String Text = DateTimeToStr(EncodeDate(2021, 3, 4));
  ParseSTFilterExpressionVx(">= " + Text, E, fdoAuto);
  EXPECT_EQ(E.Operator1, foGreaterOrEqual);
  // The operand is a real date value, not the text, so later comparisons go by time.
  EXPECT_EQ(VarType(E.Operand1), varDate);
  EXPECT_DOUBLE_EQ(VarToDateTime(E.Operand1), EncodeDate(2021, 3, 4));
}

TEST(ParseFilterTextRobustness, ALongRunOfNotsIsAnErrorNotACrash) {
  String Text = "a";
  // The text is 20,001 characters long. A text of 60,002 is accepted further down, so it is the
  // run of NOTs that raises here and not the length.
  for (int i = 0; i < 5000; ++i) Text += " not";
  TSTFilterExpressionVx E;
  E.ExpressionType = botString;
  EXPECT_THROW(ParseSTFilterExpressionVx(Text, E, fdoAuto), Exception);
}

// Texts whose values a naive look-ahead re-reads to the end at every blank,
// and runs of brackets and operators as long as a layout may hold: each
// lexeme is read a bounded number of times, so the work grows with the
// length only, and no text exhausts the stack.
struct HostileText {
  const char* Name;
  String (*Make)(std::size_t Length);
  TSTFilterOperatorVx Operator1;  // foNon: the parse raises Message
  const char* Message;
};

// Whole units are added while they fit, so the result stays within Length if Head does.
// Repeat("a", " ! b", 10) grows from 1 to 5 to 9 characters and stops, as 13 would be too many.
// Unit must not be empty, or the loop would not end.
String Repeat(const String& Head, const String& Unit, std::size_t Length) {
  String S = Head;
  while (S.size() + Unit.size() <= Length) S += Unit;
  return S;
}

// The makers that add a closing character pass N - 1 to Repeat, which leaves room for it within
// the limit. Their lambdas capture nothing, as they have to convert to plain function pointers.
const HostileText HostileTexts[] = {
    {"blanks, commas, NOTs and stars",
     [](std::size_t N) { return Repeat("a", "  !    ,   " + String(120, '*') + "  ", N - 1) + "b"; }, foLike, ""},
    {"NOTs between words", [](std::size_t N) { return Repeat("a", " ! b", N); }, foLike, ""},
    {"quoted strings after blanks", [](std::size_t N) { return Repeat("a", " 'b", N - 1) + "'"; }, foLike, ""},
    {"list values that open quoted strings",
     [](std::size_t N) { return Repeat("in (x", " 'a',b", N - 1) + ")"; }, foLike, ""},
    {"a long IN list", [](std::size_t N) { return Repeat("in (0", ",'x y'", N - 1) + ")"; }, foIn, ""},
    {"NOTs after a value", [](std::size_t N) { return Repeat("a", " not", N); }, foNon, "Error in expression: "},
    {"opening brackets", [](std::size_t N) { return String(N, '('); }, foNon, "Error in expression: "},
    {"NOT signs", [](std::size_t N) { return String(N, '!'); }, foNon, "Error in expression: "},
    {"an operand of NOTs", [](std::size_t N) { return Repeat("=", " !", N); }, foNon, "Error in expression: "},
    {"a NOT LIKE operand of NOTs", [](std::size_t N) { return Repeat("not like", " not", N); }, foNon,
     "Error in expression: "},
};

// The row's name is printed because the texts themselves can be as long as the limit.
void PrintTo(const HostileText& C, std::ostream* OS) { *OS << C.Name; }

class ParseHostileFilterText : public ::testing::TestWithParam<HostileText> {};

TEST_P(ParseHostileFilterText, ReadsEachLexemeABoundedNumberOfTimes) {
  const HostileText& C = GetParam();
  // Two lengths, so that the bound is shown to hold both for a moderate text and for the longest
  // one allowed.
  for (const std::size_t Length : {std::size_t(2000), std::size_t(MaxSTFilterTextLengthVx)}) {
    const String Text = C.Make(Length);
    // A longer text would be refused for its length, and the read count would then say nothing
    // about the parser.
    ASSERT_LE(Text.size(), std::size_t(MaxSTFilterTextLengthVx));
    TSTFilterExpressionVx E;
    E.ExpressionType = botString;
    // The counter runs on from one parse to the next, so only the difference belongs to this text.
    const Int64 Before = dbutils::FilterLexemeReads();
    try {
      ParseSTFilterExpressionVx(Text, E, fdoAuto);
      EXPECT_EQ(E.Operator1, C.Operator1) << Length;
    } catch (const Exception& X) {
      // An exception is right only for rows that expect foNon. The message is cut to 40 characters
      // to keep a failure readable.
      EXPECT_EQ(C.Operator1, foNon) << X.Message().substr(0, 40);
      EXPECT_EQ(X.Message().substr(0, std::strlen(C.Message)), C.Message);
    }
    // The allowance is one read per character plus 100, so 2,100 for a text of 2,000. Reading to
    // the end again at each of its 499 " ! b" units would take over 100,000.
    ASSERT_LE(dbutils::FilterLexemeReads() - Before, Int64(Text.size()) + 100) << Length;
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, ParseHostileFilterText, ::testing::ValuesIn(HostileTexts));

// A NOT looked at behind a value sees only the NOTs in a row after it, not
// those of the values it ends.
TEST(ParseFilterTextRobustness, NotsSpreadOverAValueCountOnlyInARow) {
  String Text = "a";
  // Twice as many NOTs as one run may hold, but a "b" stands after each, so no run is longer than
  // one. None of them starts an operator, and the whole text is a single value.
  for (int i = 0; i < 2 * MaxSTFilterNotRunVx; ++i) Text += " ! b";
  TSTFilterExpressionVx E;
  E.ExpressionType = botString;
  ParseSTFilterExpressionVx(Text, E, fdoAuto);
  EXPECT_EQ(E.Operator1, foLike);
  EXPECT_EQ(VarToStr(E.Operand1), Text);


  String Run = "a";
  // Exactly as many NOTs in a row as the limit allows. The " x" added below ends the run, and all
  // of it is still part of the value.
  for (int i = 0; i < MaxSTFilterNotRunVx; ++i) Run += " not";
  ParseSTFilterExpressionVx(Run + " x", E, fdoAuto);
  EXPECT_EQ(E.Operator1, foLike) << "the longest run reads";
  EXPECT_EQ(VarToStr(E.Operand1), Run + " x");
  try {
    // One NOT more than the limit turns the same kind of text into an error that quotes it whole.
    ParseSTFilterExpressionVx(Run + " not x", E, fdoAuto);
    FAIL() << "a run past the limit reads";
  } catch (const Exception& X) {
    EXPECT_EQ(X.Message(), "Error in expression: " + Run + " not x");
  }
}

TEST(ParseFilterTextRobustness, ALongBlankRunInsideAValueIsPartOfTheValue) {
  const String Text = "a" + String(60000, ' ') + "b";
  TSTFilterExpressionVx E;
  E.ExpressionType = botString;
  // False because there is one condition only. The 60,000 blanks are not followed by an operator,
  // so they do not end the value, and none of them may be lost.
  EXPECT_FALSE(ParseSTFilterExpressionVx(Text, E, fdoAuto));
  EXPECT_EQ(E.Operator1, foLike);
  EXPECT_EQ(VarToStr(E.Operand1), Text);
}

TEST(ParseFilterTextRobustness, ATextBeyondTheLimitIsRefusedWithItsOwnMessage) {
  TSTFilterExpressionVx E;
  E.ExpressionType = botString;
  // The two quotes and the x's between them add up to exactly the limit.
  const String AtLimit = "'" + String(std::size_t(MaxSTFilterTextLengthVx) - 2, 'x') + "'";
  EXPECT_NO_THROW(ParseSTFilterExpressionVx(AtLimit, E, fdoAuto));
  try {
    // One trailing blank is enough to pass the limit, although trimming would remove it: the
    // length is judged on the text as given. This message does not repeat the filter text.
    ParseSTFilterExpressionVx(AtLimit + " ", E, fdoAuto);
    FAIL() << "no error";
  } catch (const Exception& X) {
    EXPECT_EQ(X.Message(), "Filter text is too long");
  }
}

// The words of the syntax in another language work beside the English ones.
class LocalisedFilterWords : public ::testing::Test {
 protected:
  // The words and the operator map are shared by the whole process. They are saved here and put
  // back in TearDown, which also runs after a failed assertion, so later tests find the texts they
  // expect.
  void SetUp() override {
    SavedAnd = SAndOperatorVx;
    SavedNull = SNullConstVx;
    SavedMap = STFilterOperatorsStrMapVx;
  }
  void TearDown() override {
    SAndOperatorVx = SavedAnd;
    SNullConstVx = SavedNull;
    STFilterOperatorsStrMapVx = SavedMap;
  }
  String SavedAnd, SavedNull;
  std::array<String, STFilterOperatorCountVx> SavedMap;
};

TEST_F(LocalisedFilterWords, ParserReadsBothLanguages) {
  SAndOperatorVx = "Und";
  SNullConstVx = "Nichts";
  TSTFilterExpressionVx E;
  E.ExpressionType = botNumber;
  // "UND" matches the word "Und", so case does not matter. The operator map is not rebuilt in this
  // test, which shows that the parser does not wait for that.
  EXPECT_TRUE(ParseSTFilterExpressionVx("> 1 UND < 5", E, fdoAuto));
  EXPECT_EQ(E.Relation, foAND);
  // The English "and" still works next to the translated null word, and "= nichts" gives foNull
  // just as "= null" does.
  EXPECT_TRUE(ParseSTFilterExpressionVx("> 1 and = nichts", E, fdoAuto));
  EXPECT_EQ(E.Relation, foAND);
  EXPECT_EQ(E.Operator2, foNull);
}

TEST_F(LocalisedFilterWords, OperatorTextsTakeTheNonEmptyTexts) {
  // These are the texts before the map is rebuilt. Rebuilding replaces "!In" by "Not In", but
  // keeps "~" because an empty text does not overwrite an entry.
  EXPECT_EQ(STFilterOperatorsStrMapVx[foLike], "~");
  EXPECT_EQ(STFilterOperatorsStrMapVx[foNotIn], "!In");
  SAndOperatorVx = "UND";
  // The map does not follow the word variables by itself. The changed AND word shows in it only
  // after this call.
  InitSTFilterOperatorsStrMap();
  EXPECT_EQ(STFilterOperatorsStrMapVx[foLike], "~") << "the like text is empty";
  EXPECT_EQ(STFilterOperatorsStrMapVx[foIn], "In");
  EXPECT_EQ(STFilterOperatorsStrMapVx[foNotIn], "Not In");
  EXPECT_EQ(STFilterOperatorsStrMapVx[foAND], "UND");
  EXPECT_EQ(STFilterOperatorsStrMapVx[foNotNull], "Null");
  EXPECT_EQ(STFilterOperatorsStrMapVx[foEqualToNull], "Null");
}

TEST(ClearFilterExpression, KeepsTheType) {
  TSTFilterExpressionVx E;
  // Each field gets a value other than its cleared one, so a field that was passed over would
  // show.
  E.ExpressionType = botDateTime;
  E.Operator1 = foIn;
  E.Operand1 = VarArrayOf({1, 2});
  E.Relation = foOR;
  E.Operator2 = foEqual;
  E.Operand2 = 3;
  ClearSTFilterExpression(E);
  EXPECT_EQ(E.ExpressionType, botDateTime);
  EXPECT_EQ(E.Operator1, foNon);
  EXPECT_EQ(E.Relation, foNon);
  EXPECT_EQ(E.Operator2, foNon);
  // The operands are cleared to Null, not to Unassigned, which matches what the parser leaves in
  // an unused operand.
  EXPECT_TRUE(VarIsNull(E.Operand1));
  EXPECT_TRUE(VarIsNull(E.Operand2));
}

TEST(FieldTypeMap, OperandTypesOfFieldTypes) {
  // Some neighbouring types differ: ftGraphic maps to a string operand while ftBlob has none, and
  // ftTimeStamp is a date and time while ftOraTimeStamp has none.
  const std::pair<TFieldType, TSTOperandTypeVx> Cases[] = {
      {ftString, botString},     {ftWideMemo, botString},    {ftGuid, botString},      {ftInteger, botNumber},
      {ftAutoInc, botNumber},    {ftFMTBcd, botNumber},      {ftSingle, botNumber},    {ftDate, botDateTime},
      {ftTimeStamp, botDateTime}, {ftBoolean, botBoolean},   {ftBlob, botNon},         {ftBytes, botNon},
      {ftOraTimeStamp, botNon},  {ftUnknown, botNon},        {ftGraphic, botString},   {ftLongWord, botNumber}};
  for (const auto& [Type, Expected] : Cases) EXPECT_EQ(STFldTypeMapVx[Type], Expected) << int(Type);
}

TEST(FilterOperatorTexts, SQLTexts) {
  // These are the operators as SQL spells them, apart from the map of display texts, where
  // foNotNull reads "Null". Here its entry is the complete test, IS NOT NULL. foValue has no SQL
  // text.
  EXPECT_EQ(STFilterOperatorsSQLStrMapVx[foNotLike], "NOT LIKE");
  EXPECT_EQ(STFilterOperatorsSQLStrMapVx[foNotNull], "IS NOT NULL");
  EXPECT_EQ(STFilterOperatorsSQLStrMapVx[foNotEqualToNull], "<> NULL");
  EXPECT_EQ(STFilterOperatorsSQLStrMapVx[foValue], "");
}

}  // namespace
}  // namespace vx
