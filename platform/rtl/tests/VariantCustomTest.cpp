// Custom Variant types: a small rational-number type shows the hook.

#include <gtest/gtest.h>

#include <functional>
#include <numeric>

#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/rtl/tests/VariantTestHelpers.h"

namespace vx {
namespace {

struct TRationalData : TCustomVariantData {
  Int64 Num = 0;
  Int64 Den = 1;
  TRationalData(Int64 ANum, Int64 ADen) : Num(ANum), Den(ADen) {}
  std::unique_ptr<TCustomVariantData> Clone() const override {
    return std::make_unique<TRationalData>(*this);
  }
};

const TRationalData& Rat(const Variant& V) { return dynamic_cast<const TRationalData&>(*V.CustomData()); }

// Rationals: made from integers, Unassigned and "n/d" text; shown as "n/d"
// and as floats; + - * and comparison. Floats are refused as operands.
class TRationalVariantType : public TCustomVariantType {
  VX_CLASS(TRationalVariantType, TCustomVariantType)
 public:
  TRationalVariantType() = default;
  explicit TRationalVariantType(TVarType Requested) : TCustomVariantType(Requested) {}

  Variant Make(Int64 Num, Int64 Den) const {
    Int64 g = std::gcd(Num, Den);
    if (g == 0) g = 1;
    if (Den < 0) g = -g;
    return Variant::FromCustom(VarType(), std::make_unique<TRationalData>(Num / g, Den / g));
  }

  int Copies = 0;

  bool IsClear(const Variant& V) const override { return Rat(V).Num == 0; }
  void Cast(Variant& Dest, const Variant& Source) override {
    if (VarIsOrdinal(Source) || VarIsEmpty(Source)) {
      Dest = Make(Source.AsInt64(), 1);
    } else if (VarIsStr(Source)) {
      String S = Source.AsString();
      Integer Slash = Pos("/", S);
      Int64 N = 0, D = 1;
      if (Slash == 0 || !TryStrToInt64(vx::Copy(S, 1, Slash - 1), N) ||
          !TryStrToInt64(vx::Copy(S, Slash + 1, MaxInt), D) || D == 0)
        RaiseCastError();
      Dest = Make(N, D);
    } else {
      RaiseCastError();
    }
  }
  void CastTo(Variant& Dest, const Variant& Source, TVarType AVarType) override {
    const TRationalData& R = Rat(Source);
    if (VarTypeIsStr(AVarType))
      Dest = VarAsType(Variant(IntToStr(R.Num) + "/" + IntToStr(R.Den)), AVarType);
    else if (AVarType == varDouble || AVarType == varSingle)
      Dest = VarAsType(Variant(Double(R.Num) / Double(R.Den)), AVarType);
    else
      RaiseCastError();
  }
  void Copy(Variant& Dest, const Variant& Source, bool Indirect) override {
    ++Copies;
    inherited::Copy(Dest, Source, Indirect);
  }
  void BinaryOp(Variant& Left, const Variant& Right, TVarOp Operator) override {
    const TRationalData& a = Rat(Left);
    const TRationalData& b = Rat(Right);
    switch (Operator) {
      case opAdd: Left = Make(a.Num * b.Den + b.Num * a.Den, a.Den * b.Den); break;
      case opSubtract: Left = Make(a.Num * b.Den - b.Num * a.Den, a.Den * b.Den); break;
      case opMultiply: Left = Make(a.Num * b.Num, a.Den * b.Den); break;
      default: inherited::BinaryOp(Left, Right, Operator);
    }
  }
  void UnaryOp(Variant& Right, TVarOp Operator) override {
    if (Operator != opNegate) inherited::UnaryOp(Right, Operator);
    Right = Make(-Rat(Right).Num, Rat(Right).Den);
  }
  void Compare(const Variant& Left, const Variant& Right, TVarCompareResult& Relationship) override {
    const TRationalData& a = Rat(Left);
    const TRationalData& b = Rat(Right);
    Int64 x = a.Num * b.Den, y = b.Num * a.Den;
    Relationship = x < y ? crLessThan : x > y ? crGreaterThan : crEqual;
  }
  bool LeftPromotion(const Variant& V, TVarOp Operator, TVarType& RequiredVarType) override {
    return !VarIsFloat(V) && inherited::LeftPromotion(V, Operator, RequiredVarType);
  }
  bool RightPromotion(const Variant& V, TVarOp Operator, TVarType& RequiredVarType) override {
    return !VarIsFloat(V) && inherited::RightPromotion(V, Operator, RequiredVarType);
  }
};
VX_IMPLEMENT_CLASS(TRationalVariantType)

// A type that overrides nothing.
class TPlainVariantType : public TCustomVariantType {
  VX_CLASS(TPlainVariantType, TCustomVariantType)
};
VX_IMPLEMENT_CLASS(TPlainVariantType)

struct TPlainData : TCustomVariantData {
  std::unique_ptr<TCustomVariantData> Clone() const override { return std::make_unique<TPlainData>(); }
};

TEST(VariantCustomTest, RegistrationAndLookup) {
  TRationalVariantType T;
  EXPECT_GE(T.VarType(), CFirstUserType);
  EXPECT_LE(T.VarType(), varTypeMask);
  TCustomVariantType* Found = nullptr;
  EXPECT_TRUE(FindCustomVariantType(T.VarType(), Found));
  EXPECT_EQ(Found, &T);
  EXPECT_TRUE(FindCustomVariantType("trationalvarianttype", Found));
  EXPECT_EQ(Found, &T);
  EXPECT_FALSE(FindCustomVariantType("TNoSuchType", Found));
  EXPECT_FALSE(FindCustomVariantType(varInteger, Found));
  EXPECT_EQ(VarTypeAsText(T.VarType()), "RationalVariantType");
  EXPECT_EQ(VarTypeAsText(varArray | T.VarType()), "Array RationalVariantType");
  {
    TRationalVariantType Second;
    EXPECT_NE(Second.VarType(), T.VarType());
  }
  // A destroyed type gives its code back.
  TVarType Code = T.VarType();
  {
    TPlainVariantType P;
    EXPECT_GT(P.VarType(), Code);
  }
  EXPECT_FALSE(FindCustomVariantType("TPlainVariantType", Found));
}

TEST(VariantCustomTest, RegistrationErrors) {
  TRationalVariantType T(0x0200);
  EXPECT_EQ(T.VarType(), 0x0200);
  struct Case {
    TVarType Requested;
    const char* Text;
  };
  const Case Cases[] = {
      {0x0200, "Custom variant type ($0200) already used by TRationalVariantType"},
      {0x0102, "Custom variant type ($0102) is not usable"},
      {varInteger, "Custom variant type ($0003) is not usable"},
      {0x1000, "Custom variant type ($1000) is out of range"},
  };
  for (const Case& c : Cases) {
    EXPECT_TRUE(Raises([&] { TRationalVariantType Other(c.Requested); }, "EVariantError", c.Text));
  }
  TCustomVariantType* Found = nullptr;
  EXPECT_TRUE(FindCustomVariantType(0x0200, Found));
  EXPECT_EQ(Found, &T);
}

TEST(VariantCustomTest, ValuesConvertThroughTheirType) {
  TRationalVariantType T;
  const TVarType R = T.VarType();
  Variant Half = T.Make(1, 2);
  EXPECT_EQ(VarType(Half), R);
  EXPECT_FALSE(VarIsClear(Half));
  EXPECT_TRUE(VarIsClear(T.Make(0, 5)));
  EXPECT_EQ(Half.AsString(), "1/2");
  EXPECT_EQ(VarToStr(Half), "1/2");
  EXPECT_EQ(Half.AsDouble(), 0.5);
  EXPECT_TRUE(SameVariant(VarAsType(Half, varOleStr), VarAsType(Variant("1/2"), varOleStr)));
  EXPECT_TRUE(SameVariant(VarAsType(Half, varVariant), Half));
  EXPECT_EQ(VarAsType(Variant(3), R).AsString(), "3/1");
  EXPECT_EQ(VarAsType(Variant("2/4"), R).AsString(), "1/2");
  EXPECT_EQ(VarAsType(Variant(), R).AsString(), "0/1");
  struct Case {
    const char* Name;
    std::function<void()> F;
  };
  const Case Refused[] = {
      {"to Integer", [&] { (void)Half.AsInteger(); }},
      {"to Boolean", [&] { (void)Half.AsBoolean(); }},
      {"from Double", [&] { VarAsType(Variant(1.5), R); }},
      {"from bad text", [&] { VarAsType(Variant("1/0"), R); }},
  };
  for (const Case& c : Refused) {
    SCOPED_TRACE(c.Name);
    EXPECT_TRUE(Raises(c.F, "EVariantTypeCastError", "Invalid variant type conversion"));
  }
}

TEST(VariantCustomTest, CopiesGoThroughTheTypeAndAreIndependent) {
  TRationalVariantType T;
  Variant A = T.Make(1, 3);
  int Before = T.Copies;
  Variant B = A;
  EXPECT_EQ(T.Copies, Before + 1);
  static_cast<TRationalData*>(B.CustomData())->Num = 2;
  EXPECT_EQ(A.AsString(), "1/3");
  EXPECT_EQ(B.AsString(), "2/3");
  Variant Moved = std::move(B);
  EXPECT_EQ(T.Copies, Before + 1);
  EXPECT_EQ(Moved.AsString(), "2/3");
  // Inside an array the values are copied with the array.
  Variant Arr = VarArrayOf({A, Moved});
  Variant Arr2 = Arr;
  Arr2[0] = T.Make(5, 1);
  EXPECT_EQ(Variant(Arr[0]).AsString(), "1/3");
  A.Clear();
  EXPECT_TRUE(VarIsEmpty(A));
  EXPECT_EQ(Variant(1).CustomData(), nullptr);
  EXPECT_TRUE(Raises([&] { Variant::FromCustom(T.VarType(), nullptr); }, "EVariantInvalidArgError",
                     "Invalid argument"));
  EXPECT_TRUE(Raises([&] { Variant::FromCustom(varInteger, std::make_unique<TRationalData>(1, 1)); },
                     "EVariantBadVarTypeError", "Invalid variant type"));
}

TEST(VariantCustomTest, Arithmetic) {
  TRationalVariantType T;
  const Variant Half = T.Make(1, 2);
  const char* InvalidOp = "EVariantInvalidOpError";
  struct Case {
    const char* Name;
    std::function<Variant()> F;
    const char* Expected;  // the text of the result; "Null" for Null
    const char* ErrorClass = nullptr;
    const char* ErrorText = nullptr;
  };
  const Case Cases[] = {
      {"1/2 + 1", [&] { return Half + 1; }, "3/2"},
      {"1 + 1/2", [&] { return Variant(1) + Half; }, "3/2"},
      {"1/2 * 1/2", [&] { return Half * Half; }, "1/4"},
      {"1/2 - 1/2", [&] { return Half - Half; }, "0/1"},
      {"'1/3' + 1/2", [&] { return Variant("1/3") + Half; }, "5/6"},
      {"Unassigned + 1/2", [&] { return Variant() + Half; }, "1/2"},
      {"-1/2", [&] { return -Half; }, "-1/2"},
      {"Null + 1/2", [&] { return Null() + Half; }, "Null"},
      {"1/2 * Null", [&] { return Half * Null(); }, "Null"},
      {"1/2 / 1/2", [&] { return Half / Half; }, nullptr, InvalidOp, "Invalid variant operation"},
      {"not 1/2", [&] { return ~Half; }, nullptr, InvalidOp, "Invalid variant operation"},
      {"1/2 + 1.5 (no promotion)", [&] { return Half + Variant(1.5); }, nullptr, InvalidOp,
       "Invalid variant operation"},
      {"1.5 + 1/2 (no promotion)", [&] { return Variant(1.5) + Half; }, nullptr, InvalidOp,
       "Invalid variant operation"},
      {"1/2 + 'x'", [&] { return Half + Variant("x"); }, nullptr, "EVariantTypeCastError",
       "Invalid variant type conversion"},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.Name);
    if (c.ErrorClass) {
      EXPECT_TRUE(Raises(c.F, c.ErrorClass, c.ErrorText));
    } else {
      Variant R = c.F();
      if (String(c.Expected) == "Null") {
        EXPECT_TRUE(VarIsNull(R));
      } else {
        EXPECT_EQ(VarType(R), T.VarType());
        EXPECT_EQ(R.AsString(), c.Expected);
      }
    }
  }
}

TEST(VariantCustomTest, Comparison) {
  TRationalVariantType T;
  const Variant Half = T.Make(1, 2);
  struct Case {
    Variant A, B;
    TVariantRelationship Rel;
  };
  const Case Cases[] = {
      {Half, T.Make(2, 4), vrEqual},
      {Half, Variant(1), vrLessThan},
      {Variant(1), Half, vrGreaterThan},
      {Variant(0), Half, vrLessThan},
      {Half, Variant("1/3"), vrGreaterThan},
      {Half, Null(), vrNotEqual},
      {Variant(), Half, vrNotEqual},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(::testing::PrintToString(c.A) + " vs " + ::testing::PrintToString(c.B));
    EXPECT_EQ(VarCompareValue(c.A, c.B), c.Rel);
    if (c.Rel != vrNotEqual) {
      EXPECT_EQ(c.A == c.B, c.Rel == vrEqual);
      EXPECT_EQ(c.A < c.B, c.Rel == vrLessThan);
      EXPECT_EQ(c.A >= c.B, c.Rel != vrLessThan);
    }
  }
  EXPECT_FALSE(Half == Null());
  EXPECT_TRUE(Null() < Half);
  EXPECT_TRUE(Raises([&] { VarCompareValue(Half, Variant(0.5)); }, "EVariantInvalidOpError",
                     "Invalid variant operation"));
}

TEST(VariantCustomTest, DefaultsOfAPlainType) {
  TPlainVariantType P;
  Variant V = Variant::FromCustom(P.VarType(), std::make_unique<TPlainData>());
  Variant Copy = V;  // the default Copy clones the data
  EXPECT_EQ(VarType(Copy), P.VarType());
  EXPECT_NE(Copy.CustomData(), V.CustomData());
  EXPECT_FALSE(VarIsClear(V));
  const char* InvalidOp = "EVariantInvalidOpError";
  const char* InvalidOpText = "Invalid variant operation";
  EXPECT_TRUE(Raises([&] { (void)(V + V); }, InvalidOp, InvalidOpText));
  EXPECT_TRUE(Raises([&] { (void)(-V); }, InvalidOp, InvalidOpText));
  EXPECT_TRUE(Raises([&] { (void)(V == V); }, InvalidOp, InvalidOpText));
  EXPECT_TRUE(Raises([&] { VarCompareValue(V, V); }, InvalidOp, InvalidOpText));
  EXPECT_TRUE(Raises([&] { (void)V.AsString(); }, "EVariantTypeCastError", "Invalid variant type conversion"));
  EXPECT_TRUE(Raises([&] { VarAsType(Variant(1), P.VarType()); }, "EVariantTypeCastError",
                     "Invalid variant type conversion"));
  V.Clear();
  EXPECT_TRUE(VarIsEmpty(V));
}

TEST(VariantCustomTest, ValuesOutliveTheirType) {
  Variant V;
  TVarType Code = 0;
  {
    TRationalVariantType T;
    Code = T.VarType();
    V = T.Make(1, 2);
  }
  // Still copyable and destroyable; no longer convertible.
  Variant Copy = V;
  EXPECT_EQ(VarType(Copy), Code);
  EXPECT_EQ(Rat(Copy).Num, 1);
  String Name = VarTypeAsText(Code);
  EXPECT_EQ(Name, "$" + IntToHex(Integer(Code), 4));
  EXPECT_TRUE(Raises([&] { (void)V.AsString(); }, "EVariantTypeCastError",
                     "Could not convert variant of type (" + Name + ") into type (UnicodeString)"));
  EXPECT_TRUE(Raises([&] { (void)(V + 1); }, "EVariantInvalidOpError", "Invalid variant operation"));
  EXPECT_TRUE(Raises([&] { VarAsType(Variant(1), Code); }, "EVariantBadVarTypeError", "Invalid variant type"));
}

}  // namespace
}  // namespace vx
