// Variant comparison and arithmetic.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/rtl/Variant.h"
#include "platform/rtl/tests/VariantTestHelpers.h"

namespace vx {
namespace {

const char* RelText(TVariantRelationship R) {
  switch (R) {
    case vrEqual: return "vrEqual";
    case vrLessThan: return "vrLessThan";
    case vrGreaterThan: return "vrGreaterThan";
    default: return "vrNotEqual";
  }
}

Variant OleStr(const char* S) { return VarAsType(Variant(S), varOleStr); }

// ---------------------------------------------------------------------------
// Comparison

struct CompareCase {
  Variant A, B;
  TVariantRelationship Rel;  // VarCompareValue(A, B)
  bool Eq, Lt, Gt;           // A == B, A < B, A > B with the default Null rules
  // <= and >= follow from < and >, except for unordered values (NaN).
};

class VariantCompareTest : public VariantDotDecimalTest {};

TEST_F(VariantCompareTest, Table) {
  const double NaN = std::nan("");
  const CompareCase Cases[] = {
      // Unassigned and Null: VarCompareValue only pairs them with their own
      // kind; the operators see Unassigned as 0 / "" / False, Null as equal
      // only to Null and, in magnitude, as Unassigned.
      {Variant(), Variant(), vrEqual, true, false, false},
      {Null(), Null(), vrEqual, true, false, false},
      {Variant(), Null(), vrNotEqual, false, false, false},
      {Null(), Variant(5), vrNotEqual, false, true, false},
      {Variant(5), Null(), vrNotEqual, false, false, true},
      {Null(), Variant(-5), vrNotEqual, false, false, true},
      {Null(), Variant(0), vrNotEqual, false, false, false},
      {Null(), Variant(""), vrNotEqual, false, false, false},
      {Null(), Variant("a"), vrNotEqual, false, true, false},
      {Variant(), Variant(0), vrNotEqual, true, false, false},
      {Variant(), Variant(5), vrNotEqual, false, true, false},
      {Variant(), Variant(-5), vrNotEqual, false, false, true},
      {Variant(), Variant(""), vrNotEqual, true, false, false},
      {Variant(), Variant("a"), vrNotEqual, false, true, false},
      {Variant(), Variant(false), vrNotEqual, true, false, false},
      // Numbers across their types.
      {Variant(1), Variant(2), vrLessThan, false, true, false},
      {Variant(2), Variant(2.0), vrEqual, true, false, false},
      {Variant(2.5), Variant(2), vrGreaterThan, false, false, true},
      {Variant(Byte(200)), Variant(ShortInt(-1)), vrGreaterThan, false, false, true},
      {Variant(UInt64(UINT64_MAX)), Variant(Int64(-1)), vrGreaterThan, false, false, true},
      {Variant(UInt64(UINT64_MAX)), Variant(Int64(INT64_MAX)), vrGreaterThan, false, false, true},
      {Variant(Int64(1) << 53) + 1, Variant(9007199254740992.0), vrGreaterThan, false, false, true},
      {Variant(0.5f), Variant(0.5), vrEqual, true, false, false},
      {Variant(Currency::FromRaw(15000)), Variant(1.5), vrEqual, true, false, false},
      {Variant(Currency(2)), Variant(2), vrEqual, true, false, false},
      {Variant(Currency::FromRaw(10001)), Variant(1), vrGreaterThan, false, false, true},
      {Variant(Currency::FromRaw(-10001)), Variant(Currency::FromRaw(-10000)), vrLessThan, false, true, false},
      {Variant(NaN), Variant(1.0), vrNotEqual, false, false, false},
      {Variant(1), Variant(NaN), vrNotEqual, false, false, false},
      // Text, ordinally.
      {Variant("abc"), Variant("abd"), vrLessThan, false, true, false},
      {Variant("B"), Variant("a"), vrLessThan, false, true, false},
      {Variant("\u00e9"), Variant("z"), vrGreaterThan, false, false, true},
      {Variant("abc"), Variant("abc"), vrEqual, true, false, false},
      {Variant("ab"), Variant("abc"), vrLessThan, false, true, false},
      {OleStr("x"), Variant("x"), vrEqual, true, false, false},
      // Text against a number is a number.
      {Variant("10"), Variant(9), vrGreaterThan, false, false, true},
      {Variant("1.5"), Variant(1.5), vrEqual, true, false, false},
      {Variant(3), Variant("20"), vrLessThan, false, true, false},
      // Booleans: False before True; against a number True is -1.
      {Variant(true), Variant(false), vrGreaterThan, false, false, true},
      {Variant(true), Variant(-1), vrEqual, true, false, false},
      {Variant(true), Variant(1), vrLessThan, false, true, false},
      {Variant("True"), Variant(true), vrEqual, true, false, false},
      {Variant("false"), Variant(true), vrLessThan, false, true, false},
      // Dates as their numbers.
      {VarFromDateTime(45000.5), VarFromDateTime(45000), vrGreaterThan, false, false, true},
      {VarFromDateTime(1), Variant(1), vrEqual, true, false, false},
      {VarFromDateTime(2), Variant(1.5), vrGreaterThan, false, false, true},
  };
  for (const CompareCase& c : Cases) {
    SCOPED_TRACE(::testing::PrintToString(c.A) + " vs " + ::testing::PrintToString(c.B));
    EXPECT_STREQ(RelText(VarCompareValue(c.A, c.B)), RelText(c.Rel));
    EXPECT_EQ(VarSameValue(c.A, c.B), c.Rel == vrEqual);
    EXPECT_EQ(c.A == c.B, c.Eq);
    EXPECT_EQ(c.A != c.B, !c.Eq);
    EXPECT_EQ(c.A < c.B, c.Lt);
    EXPECT_EQ(c.A > c.B, c.Gt);
    bool Unordered = c.Rel == vrNotEqual && !VarIsNullOrEmpty(c.A) && !VarIsNullOrEmpty(c.B);
    EXPECT_EQ(c.A <= c.B, !Unordered && !c.Gt);
    EXPECT_EQ(c.A >= c.B, !Unordered && !c.Lt);
  }
}

TEST_F(VariantCompareTest, ValuesThatCannotBeCompared) {
  struct Case {
    Variant A, B;
    const char* ErrorClass;
    const char* Text;
  };
  const Case Cases[] = {
      {Variant("abc"), Variant(1), "EVariantTypeCastError",
       "Could not convert variant of type (UnicodeString) into type (Double)"},
      {Variant(1), Variant("x1"), "EVariantTypeCastError",
       "Could not convert variant of type (UnicodeString) into type (Double)"},
      {Variant("maybe"), Variant(true), "EVariantTypeCastError",
       "Could not convert variant of type (UnicodeString) into type (Boolean)"},
      {VarArrayOf({1}), VarArrayOf({1}), "EVariantInvalidOpError", "Invalid variant operation"},
      {VarArrayOf({1}), Variant(1), "EVariantInvalidOpError", "Invalid variant operation"},
      {VarAsError(1), Variant(1), "EVariantInvalidOpError", "Invalid variant operation"},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(::testing::PrintToString(c.A) + " vs " + ::testing::PrintToString(c.B));
    EXPECT_TRUE(Raises([&] { VarCompareValue(c.A, c.B); }, c.ErrorClass, c.Text));
    EXPECT_TRUE(Raises([&] { (void)(c.A == c.B); }, c.ErrorClass, c.Text));
    EXPECT_TRUE(Raises([&] { (void)(c.A < c.B); }, c.ErrorClass, c.Text));
  }
  // Null and Unassigned settle VarCompareValue before the array is looked at.
  EXPECT_EQ(VarCompareValue(VarArrayOf({1}), Null()), vrNotEqual);
}

class NullRuleTest : public ::testing::Test {
 protected:
  void TearDown() override {
    SetNullEqualityRule(ncrLoose);
    SetNullMagnitudeRule(ncrLoose);
  }
};

TEST_F(NullRuleTest, RulesDecideComparisonsWithNull) {
  EXPECT_EQ(NullEqualityRule(), ncrLoose);
  EXPECT_EQ(NullMagnitudeRule(), ncrLoose);
  using Cmp = std::function<bool(const Variant&, const Variant&)>;
  struct Case {
    TNullCompareRule Equality, Magnitude;
    const char* Name;
    Cmp Op;
    Variant A, B;
    int Expected;  // 0 false, 1 true, -1 raises
  };
  const Cmp Eq = [](const Variant& a, const Variant& b) { return a == b; };
  const Cmp Ne = [](const Variant& a, const Variant& b) { return a != b; };
  const Cmp Lt = [](const Variant& a, const Variant& b) { return a < b; };
  const Cmp Ge = [](const Variant& a, const Variant& b) { return a >= b; };
  const Case Cases[] = {
      {ncrStrict, ncrLoose, "strict: Null = Null", Eq, Null(), Null(), 0},
      {ncrStrict, ncrLoose, "strict: Null <> Null", Ne, Null(), Null(), 0},
      {ncrStrict, ncrLoose, "strict: Null <> 1", Ne, Null(), Variant(1), 0},
      {ncrStrict, ncrLoose, "strict equality keeps loose magnitude", Lt, Null(), Variant(1), 1},
      {ncrError, ncrLoose, "error: Null = 1", Eq, Null(), Variant(1), -1},
      {ncrError, ncrLoose, "error: 1 = Null", Eq, Variant(1), Null(), -1},
      {ncrError, ncrLoose, "error equality keeps loose magnitude", Ge, Null(), Null(), 1},
      {ncrLoose, ncrStrict, "strict: Null < 1", Lt, Null(), Variant(1), 0},
      {ncrLoose, ncrStrict, "strict: Null >= Null", Ge, Null(), Null(), 0},
      {ncrLoose, ncrStrict, "strict magnitude keeps loose equality", Eq, Null(), Null(), 1},
      {ncrLoose, ncrError, "error: Null < 1", Lt, Null(), Variant(1), -1},
      {ncrLoose, ncrError, "error: 1 >= Null", Ge, Variant(1), Null(), -1},
      {ncrLoose, ncrLoose, "loose: Null >= Null", Ge, Null(), Null(), 1},
      {ncrLoose, ncrLoose, "loose: 1 >= Null", Ge, Variant(1), Null(), 1},
      {ncrLoose, ncrLoose, "loose: -1 >= Null", Ge, Variant(-1), Null(), 0},
      {ncrLoose, ncrLoose, "loose: Null < 'a'", Lt, Null(), Variant("a"), 1},
      {ncrLoose, ncrLoose, "loose: Null = 0", Eq, Null(), Variant(0), 0},
      {ncrLoose, ncrLoose, "loose: Null <> 0", Ne, Null(), Variant(0), 1},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.Name);
    SetNullEqualityRule(c.Equality);
    SetNullMagnitudeRule(c.Magnitude);
    if (c.Expected < 0)
      EXPECT_TRUE(Raises([&] { c.Op(c.A, c.B); }, "EVariantInvalidNullOpError",
                         "Invalid NULL variant operation"));
    else
      EXPECT_EQ(c.Op(c.A, c.B), c.Expected == 1);
    // VarCompareValue has its own fixed rule.
    EXPECT_EQ(VarCompareValue(c.A, c.B), c.A.VType() == c.B.VType() ? vrEqual : vrNotEqual);
  }
}

// ---------------------------------------------------------------------------
// Arithmetic

struct ArithCase {
  const char* Name;
  std::function<Variant()> F;
  Variant Expected;  // type and value, when no error is given
  const char* ErrorClass = nullptr;
  const char* ErrorText = nullptr;
};

void CheckArith(const std::vector<ArithCase>& Cases) {
  for (const ArithCase& c : Cases) {
    SCOPED_TRACE(c.Name);
    if (c.ErrorClass)
      EXPECT_TRUE(Raises(c.F, c.ErrorClass, c.ErrorText));
    else
      EXPECT_TRUE(SameVariant(c.F(), c.Expected));
  }
}

class VariantArithTest : public VariantDotDecimalTest {};

TEST_F(VariantArithTest, PromotionOfNumbers) {
  const Variant I1(1), I2(2), I7(7);
  const char* Ovf = "EVariantOverflowError";
  CheckArith({
      {"1 + 2", [&] { return I1 + I2; }, Variant(3)},
      {"MaxInt + 1 widens", [] { return Variant(MaxInt) + Variant(1); }, Variant(Int64(2147483648LL))},
      {"-MaxInt - 2 widens", [] { return Variant(-MaxInt) - Variant(2); }, Variant(Int64(-2147483649LL))},
      {"MaxInt * MaxInt widens", [] { return Variant(MaxInt) * Variant(MaxInt); },
       Variant(Int64(4611686014132420609LL))},
      {"Smallint + Byte", [] { return Variant(SmallInt(1)) + Variant(Byte(2)); }, Variant(3)},
      {"Int64 + Integer", [] { return Variant(Int64(1)) + Variant(2); }, Variant(Int64(3))},
      {"LongWord + LongWord", [] { return Variant(4000000000u) + Variant(4000000000u); },
       Variant(Int64(8000000000LL))},
      {"Int64 max + 1 is UInt64", [] { return Variant(MaxInt64) + Variant(1); },
       Variant(UInt64(9223372036854775808ULL))},
      {"UInt64 max + 1", [] { return Variant(UInt64(UINT64_MAX)) + Variant(1); }, {}, Ovf, "Variant overflow"},
      {"Int64 min - 1", [] { return Variant(MinInt64) - Variant(1); }, {}, Ovf, "Variant overflow"},
      {"Int64 max * Int64 max", [] { return Variant(MaxInt64) * Variant(MaxInt64); }, {}, Ovf, "Variant overflow"},
      {"1 + 2.5", [&] { return I1 + Variant(2.5); }, Variant(3.5)},
      {"Single + Single", [] { return Variant(1.5f) + Variant(1.0f); }, Variant(2.5f)},
      {"Single + Integer", [] { return Variant(1.5f) + Variant(1); }, Variant(2.5)},
      {"Currency + Integer", [] { return Variant(Currency::FromRaw(12500)) + Variant(1); },
       Variant(Currency::FromRaw(22500))},
      {"Currency * Currency", [] { return Variant(Currency(3)) * Variant(Currency::FromRaw(5000)); },
       Variant(Currency::FromRaw(15000))},
      {"Currency + Double", [] { return Variant(Currency(1)) + Variant(0.5); }, Variant(1.5)},
      {"True + True", [] { return Variant(true) + Variant(true); }, Variant(-2)},
      {"2 - 5", [&] { return I2 - Variant(5); }, Variant(-3)},
      {"1e308 * 10", [] { return Variant(1e308) * Variant(10); }, {}, "EOverflow", "Floating point overflow"},
      {"Single overflow", [] { return Variant(3e38f) * Variant(10.0f); }, {}, "EOverflow", "Floating point overflow"},
  });
}

TEST_F(VariantArithTest, Division) {
  const Variant I7(7);
  const char* Div0 = "EDivByZero";
  CheckArith({
      {"7 / 2", [&] { return I7 / Variant(2); }, Variant(3.5)},
      {"6 / 2 is a Double", [] { return Variant(6) / Variant(2); }, Variant(3.0)},
      {"7 / 0", [&] { return I7 / Variant(0); }, {}, "EZeroDivide", "Floating point division by zero"},
      {"7.5 / 0.0", [] { return Variant(7.5) / Variant(0.0); }, {}, "EZeroDivide", "Floating point division by zero"},
      {"0 / 0", [] { return Variant(0) / Variant(0); }, {}, "EInvalidOp", "Invalid floating point operation"},
      {"Currency / Currency", [] { return Variant(Currency(10)) / Variant(Currency(4)); },
       Variant(Currency::FromRaw(25000))},
      {"Currency / Integer", [] { return Variant(Currency(10)) / Variant(4); }, Variant(Currency::FromRaw(25000))},
      {"Currency / 0", [] { return Variant(Currency(10)) / Variant(0); }, {}, "EZeroDivide",
       "Floating point division by zero"},
      {"7 div 2", [&] { return VarDiv(I7, Variant(2)); }, Variant(3)},
      {"-7 div 2", [] { return VarDiv(Variant(-7), Variant(2)); }, Variant(-3)},
      {"7.5 div 2 rounds first", [] { return VarDiv(Variant(7.5), Variant(2)); }, Variant(4)},
      {"Int64 div", [] { return VarDiv(Variant(Int64(1) << 40), Variant(2)); }, Variant(Int64(1) << 39)},
      {"7 mod 3", [&] { return I7 % Variant(3); }, Variant(1)},
      {"-7 mod 3", [] { return Variant(-7) % Variant(3); }, Variant(-1)},
      {"'7' mod 4", [] { return Variant("7") % Variant(4); }, Variant(3)},
      {"7 div 0", [&] { return VarDiv(I7, Variant(0)); }, {}, Div0, "Division by zero"},
      {"7 mod 0", [&] { return VarMod(I7, Variant(0)); }, {}, Div0, "Division by zero"},
      {"7 div Unassigned", [&] { return VarDiv(I7, Variant()); }, {}, Div0, "Division by zero"},
      {"7 / Unassigned", [&] { return I7 / Variant(); }, {}, "EZeroDivide", "Floating point division by zero"},
  });
}

TEST_F(VariantArithTest, TextNullUnassignedAndDates) {
  const char* Cast = "EVariantTypeCastError";
  CheckArith({
      {"text + text concatenates", [] { return Variant("ab") + Variant("cd"); }, Variant("abcd")},
      {"OleStr + OleStr", [] { return OleStr("a") + OleStr("b"); }, OleStr("ab")},
      {"'1' + 2 adds", [] { return Variant("1") + Variant(2); }, Variant(3.0)},
      {"2 * '1.5'", [] { return Variant(2) * Variant("1.5"); }, Variant(3.0)},
      {"'5' - '2' subtracts", [] { return Variant("5") - Variant("2"); }, Variant(3.0)},
      {"'abc' + 1", [] { return Variant("abc") + Variant(1); }, {}, Cast,
       "Could not convert variant of type (UnicodeString) into type (Double)"},
      {"Null + 1", [] { return Null() + Variant(1); }, Null()},
      {"1 + Null", [] { return Variant(1) + Null(); }, Null()},
      {"Null + 'a'", [] { return Null() + Variant("a"); }, Null()},
      {"Null * Unassigned", [] { return Null() * Variant(); }, Null()},
      {"Null / 0", [] { return Null() / Variant(0); }, Null()},
      {"Null and True", [] { return Null() & Variant(true); }, Null()},
      {"-Null", [] { return -Null(); }, Null()},
      {"not Null", [] { return ~Null(); }, Null()},
      {"Unassigned + 1", [] { return Variant() + Variant(1); }, Variant(1)},
      {"Unassigned + 'a'", [] { return Variant() + Variant("a"); }, Variant("a")},
      {"'a' + Unassigned", [] { return Variant("a") + Variant(); }, Variant("a")},
      {"'5' - Unassigned", [] { return Variant("5") - Variant(); }, Variant(5.0)},
      {"Unassigned - 5", [] { return Variant() - Variant(5); }, Variant(-5)},
      {"Unassigned * 1.5", [] { return Variant() * Variant(1.5); }, Variant(0.0)},
      {"Unassigned + Unassigned", [] { return Variant() + Variant(); }, Variant()},
      {"-Unassigned", [] { return -Variant(); }, Variant()},
      {"date + 1", [] { return VarFromDateTime(45000) + Variant(1); }, VarFromDateTime(45001)},
      {"date + 0.25", [] { return VarFromDateTime(45000) + Variant(0.25); }, VarFromDateTime(45000.25)},
      {"date - 1", [] { return VarFromDateTime(45000) - Variant(1); }, VarFromDateTime(44999)},
      {"date - date", [] { return VarFromDateTime(45000.5) - VarFromDateTime(45000); }, Variant(0.5)},
      {"date * 2", [] { return VarFromDateTime(2) * Variant(2); }, Variant(4.0)},
      {"array + 1", [] { return VarArrayOf({1}) + Variant(1); }, {}, "EVariantInvalidOpError",
       "Invalid variant operation"},
      {"error + 1", [] { return VarAsError(1) + Variant(1); }, {}, "EVariantInvalidOpError",
       "Invalid variant operation"},
  });
}

TEST_F(VariantArithTest, LogicalAndUnary) {
  CheckArith({
      {"True and False", [] { return Variant(true) & Variant(false); }, Variant(false)},
      {"True or False", [] { return Variant(true) | Variant(false); }, Variant(true)},
      {"True xor True", [] { return Variant(true) ^ Variant(true); }, Variant(false)},
      {"'True' and True", [] { return Variant("True") & Variant(true); }, Variant(true)},
      {"True and 0", [] { return Variant(true) & Variant(0); }, Variant(false)},
      {"Unassigned or True", [] { return Variant() | Variant(true); }, Variant(true)},
      {"12 and 10", [] { return Variant(12) & Variant(10); }, Variant(8)},
      {"12 or 3", [] { return Variant(12) | Variant(3); }, Variant(15)},
      {"12 xor 10", [] { return Variant(12) ^ Variant(10); }, Variant(6)},
      {"Int64 and", [] { return Variant(Int64(-1)) & Variant(Int64(1) << 40); }, Variant(Int64(1) << 40)},
      {"1 shl 4", [] { return Variant(1) << Variant(4); }, Variant(16)},
      {"256 shr 4", [] { return Variant(256) >> Variant(4); }, Variant(16)},
      {"Int64 shl", [] { return Variant(Int64(1)) << Variant(40); }, Variant(Int64(1) << 40)},
      {"-5", [] { return -Variant(5); }, Variant(-5)},
      {"-(-MaxInt - 1) widens", [] { return -Variant(-MaxInt - 1); }, Variant(Int64(2147483648LL))},
      {"-1.5", [] { return -Variant(1.5); }, Variant(-1.5)},
      {"-Single", [] { return -Variant(1.5f); }, Variant(-1.5f)},
      {"-Currency", [] { return -Variant(Currency(2)); }, Variant(Currency(-2))},
      {"-date", [] { return -VarFromDateTime(2); }, VarFromDateTime(-2)},
      {"-'2'", [] { return -Variant("2"); }, Variant(-2.0)},
      {"-True", [] { return -Variant(true); }, Variant(1)},
      {"not True", [] { return ~Variant(true); }, Variant(false)},
      {"not 0", [] { return ~Variant(0); }, Variant(-1)},
      {"not Byte 0", [] { return ~Variant(Byte(0)); }, Variant(Byte(255))},
      {"not Word 1", [] { return ~Variant(Word(1)); }, Variant(Word(65534))},
      {"not 'False'", [] { return ~Variant("False"); }, Variant(true)},
      {"not '5'", [] { return ~Variant("5"); }, Variant(-6)},
      {"not array", [] { return ~VarArrayOf({1}); }, {}, "EVariantInvalidOpError", "Invalid variant operation"},
  });
}

TEST_F(VariantArithTest, CompoundAssignmentLeavesTheValueWhenItFails) {
  Variant V(10);
  V += 5;
  EXPECT_TRUE(SameVariant(V, Variant(15)));
  V -= Variant(2.5);
  EXPECT_TRUE(SameVariant(V, Variant(12.5)));
  V *= 2;
  EXPECT_TRUE(SameVariant(V, Variant(25.0)));
  V /= 5;
  EXPECT_TRUE(SameVariant(V, Variant(5.0)));
  EXPECT_THROW(V /= 0, EZeroDivide);
  EXPECT_TRUE(SameVariant(V, Variant(5.0)));
  EXPECT_THROW(V += "x", EVariantTypeCastError);
  EXPECT_TRUE(SameVariant(V, Variant(5.0)));
  Variant S("a");
  S += "b";
  S += Variant();
  EXPECT_TRUE(SameVariant(S, Variant("ab")));
}

TEST_F(VariantArithTest, BinaryOpRejectsOperatorsThatAreNoArithmetic) {
  for (TVarOp Op : {opCompare, opNegate, opNot, opCmpEQ, TVarOp(-1), TVarOp(100)}) {
    SCOPED_TRACE(Op);
    EXPECT_TRUE(Raises([&] { VarBinaryOp(Variant(1), Variant(2), Op); }, "EVariantInvalidOpError",
                       "Invalid variant operation"));
  }
}

}  // namespace
}  // namespace vx
