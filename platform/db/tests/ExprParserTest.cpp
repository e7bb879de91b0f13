// The parser: the byte layout it writes and the errors it raises.

#include <gtest/gtest.h>

#include <functional>

#include "platform/db/DBConsts.h"
#include "platform/rtl/Format.h"
#include "platform/db/tests/ExprTestSupport.h"

using namespace vx;
using namespace vx::test;

namespace {

// The field table the tests parse against. Its order is part of the expected bytes, because a
// field node holds the field's number: Id is written as 1, Qty as 7 and Amount as 10. A field
// inserted anywhere but at the end shifts those numbers and also the values of the record in the
// depth test. The object is static because parsers are given its address.
const TTestFields& Fields() {
  static const TTestFields F({{"Id", ftInteger},
                              {"Name", ftString},
                              {"Price", ftFloat},
                              {"Active", ftBoolean},
                              {"Born", ftDate},
                              {"Stamp", ftDateTime},
                              {"Qty", ftSmallint},
                              {"Pic", ftBlob},
                              {"Notes", ftMemo},
                              {"Amount", ftBCD}});
  return F;
}

// Extended syntax is on unless the caller passes other parser options. The block is returned by
// value, since the parser is a temporary that is gone when the function returns. A parse error
// passes through as the parser's exception, which the depth test catches.
TExprData Parse(const String& Text, TFilterOptions Options = {}, TParserOptions ParserOptions = {poExtSyntax}) {
  return TExprParser(&Fields(), Text, Options, ParserOptions).FilterData();
}

// Bytes written as a list of little-endian pieces: 1, 2 or 4 bytes each.
struct TPiece {
  // Unsigned, so that the shifts which split it into bytes bring in zeros.
  unsigned Value;
  int Width;
};
// Writes the lowest byte first whatever the machine's own byte order: L(100000) is 0x000186A0 and
// gives A0 86 01 00. Bits beyond a piece's width are dropped, so a value too large for W is cut
// without an error.
TExprData Bytes(std::initializer_list<TPiece> Pieces) {
  TExprData D;
  for (const TPiece& P : Pieces)
    for (int I = 0; I < P.Width; ++I) D.push_back(Byte((P.Value >> (8 * I)) & 0xFF));
  return D;
}
// Two bytes: the header's fields, and the offsets, sizes, type codes and field numbers inside
// nodes.
TPiece W(unsigned V) { return {V, 2}; }
// Four bytes: the two values every node in these cases opens with, and integer or date literals.
TPiece L(unsigned V) { return {V, 4}; }
// One byte, used for the head and the digits of a BCD constant.
TPiece B(unsigned V) { return {V, 1}; }
// A zero-terminated name.
void Name(TExprData& D, const char* S) {
  // Stops at the first zero, so a text with a zero inside cannot be written this way.
  for (; *S; ++S) D.push_back(Byte(*S));
  D.push_back(0);
}
// Used where a literal is not text, such as the integer that follows a field's name. A is taken by
// value, so the caller's block stays as it was.
TExprData Cat(TExprData A, const TExprData& Rest) {
  A.insert(A.end(), Rest.begin(), Rest.end());
  return A;
}

// One text with the options it is parsed under and the complete block expected, header and
// literals included.
struct TLayoutCase {
  const char* Text;
  TFilterOptions Options;
  TParserOptions ParserOptions;
  TExprData Expected;
};

// Works on its own copy and returns it, so calls nest, and the innermost name is written first.
// Adding "Name" and then "ab" puts Name at literal offset 0 and ab at 5, after four letters and a
// zero; the nodes must carry those offsets.
TExprData WithName(TExprData D, const char* S) {
  Name(D, S);
  return D;
}

// A block is a 10-byte header, the nodes, then the literals. After its first word the header holds
// the total size, the node count, the start of the nodes and the start of the literals. Node
// offsets count from the end of the header, literal offsets from the first literal. In "[Id] = 1"
// the nodes take 12 + 12 + 14 = 38 bytes, so the literals start at 48; "Id" with its zero and a
// 4-byte integer add 7, which makes 55. The root node comes first.
std::vector<TLayoutCase> LayoutCases() {
  // Sizes for working out offsets: a unary node takes 10 bytes, a binary, field, function or list
  // node 12, a constant 14 and a compare node 16. A list node holds the offset of its value, then
  // that of the next element, or 0 at the end. In the IN case the element at 24 has its constant
  // at 36 and links to the element at 50, whose constant is at 62.
  std::vector<TLayoutCase> Cases;
  // [Id] = 1: binary node, field node, integer constant; literals "Id", 1.
  Cases.push_back({"[Id] = 1", {}, {poExtSyntax},
                   Cat(WithName(Bytes({W(2), W(55), W(3), W(10), W(48),
                                       L(2), L(3), W(12), W(24),
                                       L(4), L(13), W(1), W(0),
                                       L(5), L(14), W(6), W(4), W(3)}),
                                "Id"),
                       Bytes({L(1)}))});
  // A trailing "*" compares by prefix: a compare node with partial length 2.
  Cases.push_back({"Name = 'ab*'", {}, {poExtSyntax},
                   WithName(WithName(Bytes({W(2), W(60), W(3), W(10), W(52),
                                            L(3), L(3), W(0), W(2), W(16), W(28),
                                            L(4), L(13), W(2), W(0),
                                            L(5), L(14), W(1), W(3), W(5)}),
                                     "Name"),
                            "ab")});
  // Case-insensitive equality: compare node with the flag and no partial length.
  Cases.push_back({"'ab' = Name", {foCaseInsensitive}, {poExtSyntax},
                   WithName(WithName(Bytes({W(2), W(60), W(3), W(10), W(52),
                                            L(3), L(3), W(1), W(0), W(16), W(28),
                                            L(4), L(13), W(2), W(0),
                                            L(5), L(14), W(1), W(3), W(5)}),
                                     "Name"),
                            "ab")});
  // With partial compare off the "*" is part of the text and a plain node is written.
  Cases.push_back({"Name = 'ab*'", {foNoPartialCompare}, {poExtSyntax},
                   WithName(WithName(Bytes({W(2), W(57), W(3), W(10), W(48),
                                            L(2), L(3), W(12), W(24),
                                            L(4), L(13), W(2), W(0),
                                            L(5), L(14), W(1), W(4), W(5)}),
                                     "Name"),
                            "ab*")});
  // IN: the right operand is a chain of list elements.
  Cases.push_back({"[Id] In(1 ,  2)", {}, {poExtSyntax},
                   Cat(WithName(Bytes({W(2), W(97), W(6), W(10), W(86),
                                       L(2), L(31), W(12), W(24),
                                       L(4), L(13), W(1), W(0),
                                       L(11), L(36), W(36), W(50),
                                       L(5), L(14), W(6), W(4), W(3),
                                       L(11), L(36), W(62), W(0),
                                       L(5), L(14), W(6), W(4), W(7)}),
                                "Id"),
                       Bytes({L(1), L(2)}))});
  // A Boolean field as a condition is "= True"; NOT is a unary node.
  Cases.push_back({"NOT Active", {}, {poExtSyntax},
                   Cat(WithName(Bytes({W(2), W(67), W(4), W(10), W(58),
                                       L(1), L(9), W(10),
                                       L(2), L(3), W(22), W(34),
                                       L(4), L(13), W(4), W(0),
                                       L(5), L(14), W(4), W(2), W(7)}),
                                "Active"),
                       Bytes({W(1)}))});
  // A date text beside a date field becomes a day count (2020-01-15 is day 737439).
  Cases.push_back({"Born >= '2020-01-15'", {}, {poExtSyntax},
                   Cat(WithName(Bytes({W(2), W(57), W(3), W(10), W(48),
                                       L(2), L(7), W(12), W(24),
                                       L(4), L(13), W(5), W(0),
                                       L(5), L(14), W(2), W(4), W(5)}),
                                "Born"),
                       Bytes({L(737439)}))});
  // IS NULL: unary "is blank".
  Cases.push_back({"Name is null", {}, {poExtSyntax},
                   WithName(Bytes({W(2), W(37), W(2), W(10), W(32),
                                   L(1), L(1), W(10),
                                   L(4), L(13), W(2), W(0)}),
                            "Name")});
  // A function: the name literal and a list of arguments.
  Cases.push_back({"UPPER(Name) = 'AB'", {}, {poExtSyntax},
                   WithName(WithName(WithName(Bytes({W(2), W(86), W(5), W(10), W(72),
                                                     L(2), L(3), W(12), W(48),
                                                     L(10), L(35), W(0), W(24),
                                                     L(11), L(36), W(36), W(0),
                                                     L(4), L(13), W(2), W(6),
                                                     L(5), L(14), W(1), W(3), W(11)}),
                                              "UPPER"),
                                     "Name"),
                            "AB")});
  // Aggregates: COUNT(*) has no argument list; SUM has one element.
  Cases.push_back({"COUNT(*)", {}, {poExtSyntax, poAggregate},
                   WithName(Bytes({W(2), W(31), W(1), W(10), W(22),
                                   L(10), L(35), W(0), W(0)}),
                            "COUNT(*)")});
  // The function's name is written in capitals however it was typed. The function node at 0 points
  // to the list element at 12, which points to the field at 24 and has no successor. SUM with its
  // zero takes 4 bytes, so Qty is at literal offset 4.
  Cases.push_back({"sum(Qty)", {}, {poExtSyntax, poAggregate},
                   WithName(WithName(Bytes({W(2), W(54), W(3), W(10), W(46),
                                            L(10), L(35), W(0), W(12),
                                            L(11), L(36), W(24), W(0),
                                            L(4), L(13), W(7), W(4)}),
                                     "SUM"),
                            "Qty")});
  // A constant too large for a small integer field is written as a large integer.
  Cases.push_back({"Qty < 100000", {}, {poExtSyntax},
                   Cat(WithName(Bytes({W(2), W(60), W(3), W(10), W(48),
                                       L(2), L(6), W(12), W(24),
                                       L(4), L(13), W(7), W(0),
                                       L(5), L(14), W(18), W(8), W(4)}),
                                "Qty"),
                       Bytes({L(100000), L(0)}))});
  // BCD: precision, sign and places, then digit nibbles ("-12.5" is 125, one place).
  {
    // The constant node gives its size as 34 bytes and its literal offset as 7, after "Amount" and
    // its zero. The total is 48 + 7 + 34 = 89.
    TExprData D = WithName(Bytes({W(2), W(89), W(3), W(10), W(48),
                                   L(2), L(5), W(12), W(24),
                                   L(4), L(13), W(10), W(0),
                                   L(5), L(14), W(8), W(34), W(7)}),
                           "Amount");
    // 3 is the number of digits. In 0x81 the high bit is the minus sign and the low bits the one
    // decimal place. The digits 1, 2, 5 fill the nibbles from the left, and the unused last nibble
    // is 0.
    D = Cat(D, Bytes({B(3), B(0x81), B(0x12), B(0x50)}));
    // The four bytes above and 30 zeros make up the fixed 34; a shorter literal would not match
    // the size in the node or in the header.
    D.resize(D.size() + 30, 0);
    Cases.push_back({"Amount > -12.5", {}, {poExtSyntax}, D});
  }
  // A memo field compares with a plain string constant.
  Cases.push_back({"Notes = 'x'", {}, {poExtSyntax},
                   WithName(WithName(Bytes({W(2), W(56), W(3), W(10), W(48),
                                            L(2), L(3), W(12), W(24),
                                            L(4), L(13), W(9), W(0),
                                            L(5), L(14), W(1), W(2), W(6)}),
                                     "Notes"),
                            "x")});
  return Cases;
}

// The blocks are compared whole, so a wrong offset, count or size fails here even if the
// expression would still evaluate correctly.
TEST(ExprParserLayout, WritesTheDocumentedBytes) {
  for (const TLayoutCase& C : LayoutCases()) {
    SCOPED_TRACE(C.Text);
    // Built directly and not through Parse, because DataSize has to be read from the same parser
    // as the data.
    const TExprParser Parser(&Fields(), C.Text, C.Options, C.ParserOptions);
    EXPECT_EQ(Parser.FilterData(), C.Expected);
    EXPECT_EQ(Parser.DataSize(), Integer(C.Expected.size()));
  }
}

// The type belongs to the whole expression. A comparison is Boolean, and so is a lone Boolean
// field. In these cases SUM and MAX give the type of their field, while COUNT(*) has no field and
// gives Integer.
TEST(ExprParserLayout, ReportsTheValueType) {
  struct {
    const char* Text;
    TParserOptions Options;
    TFieldType Type;
  } Cases[] = {
      {"Id = 1", {poExtSyntax}, ftBoolean},
      {"Active", {poExtSyntax}, ftBoolean},
      {"SUM(Price)", {poExtSyntax, poAggregate}, ftFloat},
      {"MAX(Name)", {poExtSyntax, poAggregate}, ftString},
      {"COUNT(*)", {poExtSyntax, poAggregate}, ftInteger},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Text);
    EXPECT_EQ(TExprParser(&Fields(), C.Text, {}, C.Options).DataType(), C.Type);
  }
}

TEST(ExprParserLayout, DefaultFieldMapByOrdinal) {
  const TFieldMap& M = DefaultFieldMap();
  // Indexed by the ordinal of the field type, so a type inserted in the middle of the enumeration
  // shifts every later entry. If FieldTypeCount grows, the missing entries at the end are filled
  // with 0 and the map is expected to hold 0 there.
  const Byte Expected[FieldTypeCount] = {0,  1, 5, 6,  12, 4, 7, 7, 8,  2,  10, 11, 9,  15, 6,  3,  3, 3,
                                         3,  3, 3, 3,  17, 1, 1, 18, 20, 21, 22, 23, 3,  3,  0,  0, 0, 1,
                                         24, 25, 26, 3, 24, 1, 6, 28, 29, 7,  0,  0,  0,  36, 0,  27};
  for (int I = 0; I < FieldTypeCount; ++I) EXPECT_EQ(M[I], Expected[I]) << "ordinal " << I;
}

TEST(ExprParserLayout, UsesTheGivenFieldMap) {
  // A copy, so the change below does not reach the default map that other parsers use.
  TFieldMap Map = DefaultFieldMap();
  Map[ftInteger] = 13;  // the other code that decodes as a 32-bit integer
  // The map is passed by address and has to live as long as the parser may read it.
  const TExprParser Parser(&Fields(), "Id = 1", {}, {poExtSyntax}, &Map);
  const TExprData& D = Parser.FilterData();
  // The constant node is the third node, at 10 + 24; its type code follows the header.
  EXPECT_EQ(D[10 + 24 + 8], 13);
}

// Message is compared in full, including the position, so a change in wording or in the counting
// of positions shows up here.
struct TErrorCase {
  const char* Text;
  TParserOptions Options;
  const char* Message;
};

// F is the syntax of a filter and A that of an aggregate expression. Cases with empty options show
// what is refused without poExtSyntax: arithmetic and function calls.
TEST(ExprParserErrors, RaiseDatabaseErrorsWithFixedTexts) {
  const TParserOptions F = {poExtSyntax};
  const TParserOptions A = {poExtSyntax, poAggregate};
  // Positions count from 1 and point at the start of the offending token. When the text ends too
  // early they point just past it: "Id = 1 AND" has 10 characters and reports 11. They count
  // characters, not bytes: in the case with the two-byte \xC3\xA9 inside quotes, '#' is the 13th
  // byte but is reported at 12.
  const TErrorCase Cases[] = {
      {"", F, "Expression expected but nothing found at position 1"},
      {"[Id] = ", F, "Expression expected but nothing found at position 8"},
      {"Id = 1 AND", F, "Expression expected but nothing found at position 11"},
      {"Id = )", F, "Expression expected but ')' found at position 6"},
      {"[Id = 1", F, "Unterminated field name at position 1"},
      {"Name = 'abc", F, "Unterminated string constant at position 8"},
      {"Id = 1 # 2", F, "Invalid filter expression character: '#' at position 8"},
      {"Name = '\xC3\xA9' # 1", F, "Invalid filter expression character: '#' at position 12"},
      {"Name = \xC3\xA9", F, "Field '\xC3\xA9' not found"},
      {"(Id = 1", F, "')' expected but nothing found at position 8"},
      {"Id In 1", F, "'(' expected but '1' found at position 7"},
      {"Id In (1 2)", F, "')' or ',' expected but '2' found at position 10"},
      {"Id In ()", F, "IN predicate list may not be empty at position 8"},
      {"Id = 1 Name", F, "Filter expression incorrectly terminated at position 8"},
      {"Nope = 1", F, "Field 'Nope' not found"},
      {"[Pic] = 'x'", F, "Field 'Pic' cannot be used in a filter expression"},
      {"Id > NULL", F, "NULL only allowed with '=' and '<>' at position 6"},
      {"NULL = Id", F, "NULL only allowed with '=' and '<>' at position 1"},
      {"Id IS 5", F, "Invalid use of keyword at position 7"},
      {"Id = AND", F, "Invalid use of keyword at position 6"},
      {"Name AND Id = 1", F, "Field 'Name' is not of type Boolean"},
      {"Name", F, "Field 'Name' is not of type Boolean"},
      {"Id + 1", F, "Type mismatch in expression"},
      {"(Id = 1) = 2", F, "Type mismatch in expression"},
      {"(Id = 1) + 2 = 3", F, "Type mismatch in expression"},
      {"Name - 'a' = 'b'", F, "Type mismatch in expression"},
      {"Id = 'abc'", F, "Constant is not correct type Integer"},
      {"Price = 'abc'", F, "Constant is not correct type Float"},
      {"Born = 'not a date'", F, "Constant is not correct type Date"},
      {"Active = 'maybe'", F, "Constant is not correct type Boolean"},
      {"Amount = '1x'", F, "Constant is not correct type BCD"},
      {"Id = True", F, "Type mismatch in expression"},
      {"Id = 99999999999999999999", F, "Constant out of range at position 6"},
      {"Id + 1 = 2", {}, "Arithmetic in filter expressions not supported at position 4"},
      {"UPPER(Name) = 'A'", {}, "Arithmetic in filter expressions not supported at position 1"},
      {"SUM(Id) > 1", F, "Aggregate expressions not allowed in filters"},
      {"UPPER(Name, 1) = 'A'", F, "Incorrect number of arguments in function <UPPER>"},
      {"SUBSTRING(Name) = 'A'", F, "Incorrect number of arguments in function <SUBSTRING>"},
      {"GETDATE(1) > 0", F, "Incorrect number of arguments in function <GETDATE>"},
      {"Id + 1", A, "Expression is not an aggregate expression"},
      {"SUM(Id) + Id", A, "Operation cannot mix aggregate value with record-varying value"},
      {"SUM(MAX(Id))", A, "Operation cannot mix aggregate value with record-varying value"},
      {"COUNT(* 1)", A, "')' expected but '1' found at position 9"},
  };
  for (const TErrorCase& C : Cases) {
    SCOPED_TRACE(C.Text);
    try {
      // Parsing happens in the constructor, so building the object is enough to raise the error.
      TExprParser Parser(&Fields(), C.Text, {}, C.Options);
      // Reached only if nothing was raised. It records a failure without ending the test, so the
      // remaining cases still run.
      ADD_FAILURE() << "no error";
    } catch (const EDatabaseError& E) {
      // Only EDatabaseError is caught; an exception of another type leaves the loop and fails the
      // test.
      EXPECT_EQ(E.Message(), C.Message);
    }
  }
}

// A null field source is allowed: it makes names unknown and does not stop the parser from
// working.
TEST(ExprParserErrors, NoFieldsMeansEveryFieldIsUnknown) {
  try {
    TExprParser Parser(nullptr, "Id = 1", {}, {poExtSyntax});
    ADD_FAILURE() << "no error";
  } catch (const EDatabaseError& E) {
    EXPECT_EQ(E.Message(), "Field 'Id' not found");
  }
  // Constants alone need no fields.
  EXPECT_GT(TExprParser(nullptr, "1 = 1", {}, {poExtSyntax}).DataSize(), 0);
}

TEST(ExprParserErrors, TooLargeForTheLayout) {
  // Node offsets are 16-bit: a list this long cannot be written.
  String Text = "Id In (1";
  // With the first element this makes 6001. Each needs a list node of 12 bytes and a constant node
  // of 14, so the nodes alone take 6001 * 26 = 156,026 bytes, far beyond the 65,535 a 16-bit
  // offset can reach.
  for (int I = 0; I < 6000; ++I) Text += ", 1";
  Text += ")";
  try {
    TExprParser Parser(&Fields(), Text, {}, {poExtSyntax});
    ADD_FAILURE() << "no error";
  } catch (const EDatabaseError& E) {
    EXPECT_EQ(E.Message(), SExprTooLarge);
  }
  // A list that fits is fine.
  Text = "Id In (1";
  // 1001 elements take 1001 * 26 = 26,026 bytes of nodes, well within 16 bits.
  for (int I = 0; I < 1000; ++I) Text += ", 1";
  EXPECT_NO_THROW(Parse(Text + ")"));
}

// The parser counts depth as the evaluator does and stops at its limit, with
// the position: 20,000 nested brackets (40 KB of typed filter text) once
// crashed it, and a long chain of operators made a tree the evaluator refused.
TEST(ExprParserErrors, DepthStopsAtTheEvaluatorsLimit) {
  auto repeat = [](const char* S, int N) {
    String r;
    for (int I = 0; I < N; ++I) r += S;
    return r;
  };
  // Name only labels a failure. Text builds the expression for a given nesting, so the same case
  // gives both the deepest accepted text and the first refused one.
  struct TDepthCase {
    const char* Name;
    std::function<String(int)> Text;
    int Deepest;  // the largest N that parses
  };
  // Deepest is the limit less the levels the rest of the expression uses. In "chain" the
  // comparison at the top and the operand at the bottom take two levels, which leaves MaxExprDepth
  // - 2 for the additions. In "NOT" the field's "= True" and its operands take the two. Brackets
  // write no node but are still counted, one level each.
  const TDepthCase Cases[] = {
      {"brackets", [&](int N) { return repeat("(", N) + "Id = 1" + repeat(")", N); }, MaxExprDepth},
      {"NOT", [&](int N) { return repeat("NOT ", N) + "Active"; }, MaxExprDepth - 2},
      {"signs", [&](int N) { return "Id = " + repeat("-", N) + "Id"; }, MaxExprDepth - 2},
      {"chain", [&](int N) { return "Id" + repeat(" + 1", N) + " > 0"; }, MaxExprDepth - 2},
      {"calls", [&](int N) { return repeat("UPPER(", N) + "Name" + repeat(")", N) + " = 'A'"; }, MaxExprDepth - 2},
      {"IN", [&](int N) { return "Id" + repeat(" + 1", N) + " IN (1, 2)"; }, MaxExprDepth - 2},
      // "<> '*'" is written with one level more.
      {"not like", [&](int N) { return "Name" + repeat(" + 'a'", N) + " <> '*'"; }, MaxExprDepth - 3},
  };
  // One value for each entry of Fields(), in the same order, since values are picked by field
  // number. Born, Stamp and Pic are null.
  const TTestRecord Record({Variant(1), Variant(String("a")), Variant(1.5), Variant(true), Variant(), Variant(),
                            Variant(1), Variant(), Variant(String("n")), Variant(1)});
  // The message up to the position, which differs from case to case.
  const String Prefix = Format(SExprTooDeep, {MaxExprDepth}) + " at position ";
  for (const TDepthCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    const TExprData Data = Parse(C.Text(C.Deepest));
    // Evaluating the deepest accepted tree shows that the two limits agree: a parser that allowed
    // more than the evaluator would fail here.
    EXPECT_NO_THROW(EvaluateExpr(Data, Record, {}));
    try {
      // One level more has to be refused while parsing, before anything is evaluated.
      Parse(C.Text(C.Deepest + 1));
      ADD_FAILURE() << "no error";
    } catch (const EDatabaseError& E) {
      // rfind with start 0 can match only at the beginning, so this tests that the message starts
      // with Prefix.
      EXPECT_EQ(E.Message().rfind(Prefix, 0), 0u) << E.Message();
    }
  }
  try {
    Parse(repeat("(", 20000) + "Id = 1" + repeat(")", 20000));
    ADD_FAILURE() << "no error";
  } catch (const EDatabaseError& E) {
    // The error comes at the first bracket over the limit and not after all 20,000 have been read.
    // Bracket number 1001 is character 1001, as the brackets open the text.
    EXPECT_EQ(E.Message(), Prefix + "1001");
  }
  // Long lists are no nesting: too large for the layout, not too deep.
  try {
    // The 200,001 elements are linked one after another, and that chain must not count as depth.
    Parse("Id IN (" + repeat("1, ", 200000) + "1)");
    ADD_FAILURE() << "no error";
  } catch (const EDatabaseError& E) {
    EXPECT_EQ(E.Message(), SExprTooLarge);
  }
}

TEST(ExprParserSyntax, AcceptsTheSpellingsTheGridsWrite) {
  // Covers keywords and field names in any case, spaces around brackets and commas, doubled quotes
  // inside a string, numbers such as .5 and 1.5e2, and the NOT forms of IN and LIKE.
  const char* Accepted[] = {
      " [Price] > 10 ",
      " ([Id] In(1 ,  2)  OR [Id] Is Null) ",
      "[Name] like '*o''k*' OR [Notes] like '*o''k*'",
      "[Id] = NULL",
      "[Id] <> NULL",
      "Id is not null",
      "\"Name\" = 'x'",
      "name LIKE 'a%' and not (price < 1.5e2)",
      "Id NOT IN (1, 2)",
      "Name NOT LIKE 'x_'",
      "-Price < -1",
      "Price > .5",
      "TRIM(Name, 'x') = 'a' AND YEAR(Born) = 2020 AND GETDATE() > '2000-01-01'",
  };
  for (const char* Text : Accepted) {
    SCOPED_TRACE(Text);
    // Checks acceptance only; the bytes written and the results are not looked at.
    EXPECT_NO_THROW(Parse(Text));
  }
}

}  // namespace
