// The expression evaluator: filters over one record and aggregates over a
// records view, parsed against a data set with the record store's fields.

#include <gtest/gtest.h>

#include "memtable/MemTableViewsVx.h"
#include "memtable/tests/MemTableTestUtil.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/RefDataSet.h"
#include "platform/rtl/DateUtils.h"

namespace vx {
namespace {

using mttest::TStoreFixture;

// Parses filter and aggregate texts and evaluates them against records in a small store. The
// fixture declares the same five fields twice in the same order: in the store, which holds the
// values, and in a data set, which the parser works against. Filter checks append one record and
// test that record alone, while aggregates run over a view of the whole store, so records left by
// earlier calls in a test count there. Other tests hand the evaluator expression bytes built by
// hand, or call the pattern matcher directly.
class Expr : public ::testing::Test {
 protected:
  // Append takes values by position, so the store's fields must keep the order Id, Name, Code,
  // Qty, D. A new field belongs in both lists.
  void SetUp() override {
    S.Add<TMTNumericDataFieldVx>("Id")->SetNumericDataType(fdtIntegerVx);
    S.Add<TMTStringDataFieldVx>("Name");
    S.Add<TMTStringDataFieldVx>("Code");
    S.Add<TMTNumericDataFieldVx>("Qty")->SetNumericDataType(fdtIntegerVx);
    S.Add<TMTDateTimeDataFieldVx>("D");
    DS.FieldDefs()->Add("Id", ftInteger);
    DS.FieldDefs()->Add("Name", ftString, 40);
    DS.FieldDefs()->Add("Code", ftString, 40);
    DS.FieldDefs()->Add("Qty", ftInteger);
    DS.FieldDefs()->Add("D", ftDateTime);
    DS.CreateDataSet();
    V.SetMemTableData(S.Store.get());
  }
  // The wildcard switch is global. Clearing it after each test keeps one that ends early from
  // changing how later tests read an underscore.
  void TearDown() override { UnuseOneCharLikeWildcardVx = false; }
  // Parses before appending, so a text that fails to parse leaves no record behind. Each call
  // builds a new parser, so options changed on the data set between calls take effect. Exceptions
  // pass through to the caller.
  bool Accepts(const String& Filter, const Variant& Name, const Variant& Code = Null(), const Variant& Qty = Null(),
               const Variant& D = Null()) {
    TDataSetExprParserVx P(&DS, dsptFilterVx);
    P.ParseExpression(Filter);
    TMemoryRecordVx* R = S.Append({1, Name, Code, Qty, D});
    return P.IsCurRecordInFilter(R);
  }
  Variant Aggregate(const String& Text) {
    TDataSetExprParserVx P(&DS, dsptAggregateVx);
    P.ParseExpression(Text);
    return P.CalcAggregateValue(&V);
  }
  // Returns a fixed text when nothing is thrown, so a missing error shows up as a failed
  // comparison.
  String ErrorOf(const String& Filter, const Variant& Name) {
    try {
      Accepts(Filter, Name);
    } catch (const Exception& E) {
      return E.Message();
    }
    return "no error";
  }
  TStoreFixture S;
  TRefDataSet DS{nullptr};
  TRecordsViewVx V{nullptr};
};

// Name, Code and Qty are plain values here, never Null; Null operands have tests of their own.
struct TFilterCase {
  const char* Filter;
  const char* Name;
  const char* Code;
  int Qty;
  bool Expected;
};

TEST_F(Expr, FiltersOverOneRecord) {
  // Some rows guard less obvious rules. Pattern 'XX%AB%B%C' fails on "XXABC" because the one B is
  // already used by AB, while 'a%b%c' takes "abc" since a percent sign may match nothing. Trimming
  // with '00' removes nothing, as only a single character is stripped. Division keeps fractions: 3
  // / 2 is 1.5, not 1.
  const TFilterCase Cases[] = {
      {"Name like 'Jo%'", "John", "", 0, true},
      {"Name like 'Jo%'", "Ajo", "", 0, false},
      {"Name like '%son'", "Johnson", "", 0, true},
      {"Name like 'J_hn'", "John", "", 0, true},
      {"Name like 'a%b%c'", "aXbYc", "", 0, true},
      {"Name like 'a%b%c'", "abc", "", 0, true},
      {"Name like 'a%b%c'", "acb", "", 0, false},
      {"Name like 'XX%AB%B%C'", "XXABC", "", 0, false},
      {"Name like '%%%'", "", "", 0, true},
      {"Name like 'jo%'", "John", "", 0, false},
      {"Name like 'Jo%'", "Jo", "", 0, true},
      {"Name like 'Jo%'", "J", "", 0, false},
      {"Name like 'Jo%'", "", "", 0, false},
      {"Name like 'Jo%'", "Jo\xC3\xA9", "", 0, true},
      {"Name like 'J\xC3\xA9%'", "J\xC3\xA9r\xC3\xB4me", "", 0, true},
      {"Name like 'J\xC3\xA9%'", "Je", "", 0, false},
      {"Qty >= 3", "", "", 3, true},
      {"Qty <> 3", "", "", 3, false},
      {"Qty > 2.5", "", "", 3, true},
      {"Qty < 2.5", "", "", 3, false},
      {"Qty / 2 > 1.25", "", "", 3, true},
      {"(Qty > 2) and (Qty < 4)", "", "", 3, true},
      {"(Qty > 3) or (Qty < 3)", "", "", 3, false},
      {"Qty in (1, 2, 3)", "", "", 2, true},
      {"Qty in (1, 2, 3)", "", "", 4, false},
      {"SUBSTRING(Name, 2) = 'ello'", "Hello", "", 0, true},
      {"SUBSTRING(Name, 2, 3) = 'ell'", "Hello", "", 0, true},
      {"TRIM(Code, '0') = '123'", "", "0012300", 0, true},
      {"TRIMLEFT(Code, '0') = '12300'", "", "0012300", 0, true},
      {"TRIMRIGHT(Code, '0') = '00123'", "", "0012300", 0, true},
      {"TRIM(Code, '00') = '0012300'", "", "0012300", 0, true},
      {"TRIM(Code) = '0012300'", "", "  0012300 ", 0, true},
      {"UPPER(SUBSTRING(Name, 2, 3)) = 'ELL'", "Hello", "", 0, true},
      {"SUBSTRING(UPPER(Name), 1, 2) = 'HE'", "Hello", "", 0, true},
      {"LOWER(Name) = 'hello'", "HeLLo", "", 0, true},
      {"Name + Code = 'ab'", "a", "b", 0, true},
      {"Qty * 2 + 1 = 7", "", "", 3, true},
      {"Qty / 2 = 1.5", "", "", 3, true},
      {"(Qty > 2) and (Name = 'x')", "x", "", 3, true},
      {"(Qty > 5) or (Name <> 'x')", "x", "", 3, false},
      {"Name > 'abc'", "abd", "", 0, true},
      {"Name <= 'abc'", "abd", "", 0, false},
      {"Qty in (1, 2) and SUBSTRING(Name, 1, 1) in ('a', 'b')", "bob", "", 2, true},
  };
  for (const TFilterCase& C : Cases) {
    EXPECT_EQ(Accepts(C.Filter, C.Name, C.Code, C.Qty), C.Expected) << C.Filter << " of " << C.Name << "/" << C.Code;
  }
}

TEST_F(Expr, NullOperands) {
  // A Null side drops out of a text sum: Null plus "x" gives "x", not Null.
  EXPECT_TRUE(Accepts("Name + Code = 'x'", Null(), "x"));
  EXPECT_TRUE(Accepts("Name is null", Null()));
  EXPECT_TRUE(Accepts("Name is null", ""));
  EXPECT_FALSE(Accepts("Name is not null", ""));
  // Functions of Null are Null, and a Null result does not pass.
  EXPECT_FALSE(Accepts("UPPER(Name) = 'X'", Null()));
  // Text comparison reads Null as empty text.
  EXPECT_TRUE(Accepts("UPPER(Name) = ''", Null()));
}

// And / or over a Null flag and comparisons, nested: a Null flag never
// passes by itself, the other side of an or decides, and every mix of
// comparisons read in place and general values keeps that.
TEST(ExprLogic, AndOrOverANullFlagAndComparisons) {
  // Uses its own store because the shared fixture has no Boolean field.
  TStoreFixture S;
  S.Add<TMTBooleanDataFieldVx>("Flag");
  S.Add<TMTNumericDataFieldVx>("Qty")->SetNumericDataType(fdtIntegerVx);
  TRefDataSet DS(nullptr);
  DS.FieldDefs()->Add("Flag", ftBoolean);
  DS.FieldDefs()->Add("Qty", ftInteger);
  DS.CreateDataSet();
  // With Qty at 3 the comparisons are fixed: above 2 and below 4 are true, above 5 and unequal to
  // 3 are false. Only the Null flag is left to test.
  TMemoryRecordVx* R = S.Append({Null(), 3});
  struct TCase {
    const char* Filter;
    bool Expected;
  };
  // Operands appear in both orders, so the result may not depend on which side is evaluated first.
  // In "((Qty > 2) and Flag) or (Qty > 5)" the left side is true and Null, which does not pass,
  // and the right side is false, so the record is refused.
  const TCase Cases[] = {
      {"Flag and (Qty > 2)", false},
      {"(Qty > 2) and Flag", false},
      {"(Qty > 5) and Flag", false},
      {"Flag or (Qty > 2)", true},
      {"(Qty > 2) or Flag", true},
      {"Flag or (Qty > 5)", false},
      {"((Qty > 2) and (Qty < 4)) or Flag", true},
      {"((Qty > 2) and Flag) or (Qty > 5)", false},
      {"((Qty > 2) or (Qty > 5)) and ((Qty < 4) and (Qty <> 3))", false},
      {"((Qty > 2) or (Qty > 5)) and ((Qty < 4) or (Qty <> 3))", true},
  };
  for (const TCase& C : Cases) {
    TDataSetExprParserVx P(&DS, dsptFilterVx);
    P.ParseExpression(C.Filter);
    EXPECT_EQ(P.IsCurRecordInFilter(R), C.Expected) << C.Filter;
  }
}

TEST_F(Expr, CaseInsensitiveOptionOfTheDataSet) {
  EXPECT_FALSE(Accepts("Name = 'JOHN'", "John"));
  // The option reaches equality, like and in lists alike.
  DS.SetFilterOptions({foCaseInsensitive});
  EXPECT_TRUE(Accepts("Name = 'JOHN'", "John"));
  EXPECT_TRUE(Accepts("Name like 'JO%'", "John"));
  EXPECT_TRUE(Accepts("Name in ('JOHN', 'X')", "John"));
}

TEST_F(Expr, UnderscoreCanBeAnOrdinaryCharacter) {
  UnuseOneCharLikeWildcardVx = true;
  EXPECT_FALSE(Accepts("Name like 'J_hn'", "John"));
  EXPECT_TRUE(Accepts("Name like 'J_hn'", "J_hn"));
  // The direct call must follow the same switch as a parsed filter.
  EXPECT_FALSE(IsLike("John", "J_hn", false));
  UnuseOneCharLikeWildcardVx = false;
  EXPECT_TRUE(IsLike("John", "J_hn", false));
}

TEST_F(Expr, DateTimesEqualToTheSecond) {
  const TDateTime Base = EncodeDate(2024, 1, 2) + EncodeTime(10, 0, 0, 0);
  // The value lies 0.3 seconds after 10:00:00. It still equals that second, both with = and in a
  // list, but not the next one.
  const Variant WithMs = VarFromDateTime(Base + EncodeTime(0, 0, 0, 300));
  EXPECT_TRUE(Accepts("D = '2024-01-02 10:00:00'", "", Null(), Null(), WithMs));
  EXPECT_TRUE(Accepts("D in ('2024-01-02 10:00:00', '2024-01-03')", "", Null(), Null(), WithMs));
  EXPECT_FALSE(Accepts("D = '2024-01-02 10:00:01'", "", Null(), Null(), WithMs));
  EXPECT_TRUE(Accepts("YEAR(D) = 2024 and MONTH(D) = 1 and DAY(D) = 2 and HOUR(D) = 10", "", Null(), Null(), WithMs));
}

TEST_F(Expr, EvaluationErrors) {
  // SUBSTRING works with two or three arguments and UPPER with one; any mismatch is reported with
  // the function's name.
  EXPECT_EQ(ErrorOf("SUBSTRING(Name) = 'a'", "x"), "Incorrect number of arguments in function <SUBSTRING>");
  EXPECT_EQ(ErrorOf("UPPER(Name, Name) = 'a'", "x"), "Incorrect number of arguments in function <UPPER>");

}

// Expression bytes written by hand: nodes from position 10, then literals.
struct TBytesBuilder {
  std::vector<Byte> Nodes, Literals;
  // Writes class and operator as four bytes each and every operand as two, low byte first. A node
  // with two operands therefore takes 12 bytes. The result is an offset among the nodes, without
  // the header.
  Word Node(Cardinal Class, Cardinal Op, std::initializer_list<Word> Operands) {
    const Word Offset = Word(Nodes.size());
    for (Cardinal V : {Class, Op})
      for (int K = 0; K < 4; ++K) Nodes.push_back(Byte(V >> (8 * K)));
    for (Word W : Operands) {
      Nodes.push_back(Byte(W));
      Nodes.push_back(Byte(W >> 8));
    }
    return Offset;
  }
  // Returns the offset within the literals and ends the text with a zero. After "Median", which
  // takes 7 bytes, the next text would start at 7.
  Word Text(const String& S) {
    const Word Offset = Word(Literals.size());
    Literals.insert(Literals.end(), S.begin(), S.end());
    Literals.push_back(0);
    return Offset;
  }
  TExprData Data() const {
    TExprData D(10, 0);
    // Literals follow the nodes, and their start goes into header bytes 8 and 9, low byte first.
    // With one 12-byte node it is 10 + 12 = 22, so byte 8 is 22 and byte 9 is 0. Call this after
    // all nodes are added, because each one moves the start.
    const Word LiteralStart = Word(10 + Nodes.size());
    D[8] = Byte(LiteralStart);
    D[9] = Byte(LiteralStart >> 8);
    D.insert(D.end(), Nodes.begin(), Nodes.end());
    D.insert(D.end(), Literals.begin(), Literals.end());
    return D;
  }
};

TEST_F(Expr, ErrorsOfNodesTheParserDoesNotWrite) {
  struct TCase {
    const char* What;
    std::function<void(TBytesBuilder&)> Build;
    const char* Message;
  };
  const TCase Cases[] = {
      {"unary minus", [](TBytesBuilder& B) { B.Node(nodeUNARY, canMINUS, {0}); }, "Operator <1:15> not supported."},
      {"binary mod", [](TBytesBuilder& B) { B.Node(nodeBINARY, canMOD, {0, 0}); }, "Operator <2:20> not supported."},
      {"unknown function",
       [](TBytesBuilder& B) {
         // The operand is the name's offset among the literals, which is how the evaluator finds
         // the text for its message.
         const Word Name = B.Text("Median");
         B.Node(nodeFUNC, canFUNC2, {Name, 0});
       },
       "Unsupported function: Median"},
      {"blob constant",
       [](TBytesBuilder& B) {
         const Word At = B.Text("xy");
         // The second operand is the literal's length: "xy" and its closing zero make 3.
         B.Node(nodeCONST, canCONST2, {3, 3, At});
       },
       "Unsupported data type: [15]."},
  };
  for (const TCase& C : Cases) {
    TBytesBuilder B;
    C.Build(B);
    try {
      // Evaluation starts at position 10, right behind the header. No view is passed, since none
      // of these nodes is an aggregate.
      GetNodeResult(&DS, nullptr, S.Append({1}), B.Data(), 10);
      ADD_FAILURE() << C.What;
    } catch (const Exception& E) {
      EXPECT_EQ(E.Message(), C.Message) << C.What;
    }
  }
  // Codes above the wide-string code, and a class without evaluation, give Null.
  TBytesBuilder B;
  B.Node(nodeCONST, canCONST2, {4104, 0, 0});
  EXPECT_TRUE(VarIsNull(GetNodeResult(&DS, nullptr, nullptr, B.Data(), 10)));
  TBytesBuilder W;
  // The literal starts with its length in bytes, low byte first: 4 bytes for two characters of two
  // bytes each. With the length itself that makes the 6 given in the node. It is set directly
  // because Text would add a closing zero.
  W.Literals = {4, 0, 'h', 0, 'i', 0};
  W.Node(nodeCONST, canCONST2, {4103, 6, 0});
  EXPECT_EQ(VarToStr(GetNodeResult(&DS, nullptr, nullptr, W.Data(), 10)), "hi");
}

TEST_F(Expr, NoExpression) {
  TDataSetExprParserVx P(&DS, dsptFilterVx);
  EXPECT_FALSE(P.HasData());
  // Without an expression the parser accepts no record, and an aggregate gives False instead of
  // Null.
  EXPECT_FALSE(P.IsCurRecordInFilter(S.Append({1})));
  EXPECT_EQ(P.CalcAggregateValue(&V).AsBoolean(), false);
  P.ParseExpression("Qty = 1");
  const TExprData Before = P.ExprData();
  EXPECT_THROW(P.ParseExpression("Nope = 1"), Exception);
  // A failed parse must leave the previous expression whole, so the parser can go on being used
  // with it.
  EXPECT_EQ(P.ExprData(), Before);
}

TEST_F(Expr, AggregatesOverTheView) {
  // Over no records a count is 0, while a sum or minimum has no value and gives Null.
  EXPECT_EQ(Aggregate("COUNT(*)").AsInteger(), 0);
  EXPECT_TRUE(VarIsNull(Aggregate("SUM(Qty)")));
  EXPECT_TRUE(VarIsNull(Aggregate("MIN(Qty)")));
  // Quantities Null, 1 and 3 separate the two counts: COUNT(Qty) skips the Null and gives 2,
  // COUNT(*) gives 3. AVG divides by the former, 4 / 2 = 2, while SUM(Qty) / COUNT(*) gives 4 / 3.
  for (const Variant& Q : {Variant(Null()), Variant(1), Variant(3)}) S.Append({1, "n", "c", Q});
  struct {
    const char* Text;
    double Expected;
  } Cases[] = {
      {"SUM(Qty)", 4}, {"COUNT(Qty)", 2}, {"AVG(Qty)", 2}, {"MIN(Qty)", 1}, {"MAX(Qty)", 3},
      {"COUNT(*)", 3}, {"SUM(Qty * 2)", 8}, {"SUM(Qty) / COUNT(*)", 4.0 / 3},
  };
  for (auto& C : Cases) EXPECT_DOUBLE_EQ(Aggregate(C.Text).AsDouble(), C.Expected) << C.Text;
  // Adds a second name to the three "n" records, so the text minimum and maximum differ.
  S.Append({2, "a", "c", Null()});
  EXPECT_EQ(VarToStr(Aggregate("MIN(Name)")), "a");
  EXPECT_EQ(VarToStr(Aggregate("MAX(Name)")), "n");
}

}  // namespace
}  // namespace vx
