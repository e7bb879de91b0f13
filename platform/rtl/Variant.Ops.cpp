// Variant comparison and arithmetic. Comparison sits on the sorting and
// painting paths of the grids, so the common same-type cases are answered
// before any general dispatch.

#include <cfloat>
#include <cmath>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Variant.Impl.h"

namespace vx {

namespace {

using VI = VariantImpl;

// How a value takes part in an operation.
enum TKind : Byte { kEmpty, kNull, kInt, kBool, kSingle, kDouble, kCurrency, kDate, kStr, kOther };

// Custom values land in kOther too, so callers dispatch them by type code before asking for a
// kind. The kind drops the width and sign of integers: IntOf goes back to the type code for
// UInt64, and results that depend on width ask IsWide.
TKind KindOf(TVarType T) {
  switch (T) {
    case varEmpty: return kEmpty;
    case varNull: return kNull;
    case varSmallint: case varInteger: case varShortInt: case varByte: case varWord:
    case varLongWord: case varInt64: case varUInt64:
      return kInt;
    case varBoolean: return kBool;
    case varSingle: return kSingle;
    case varDouble: return kDouble;
    case varCurrency: return kCurrency;
    case varDate: return kDate;
    case varOleStr: case varString: case varUString: return kStr;
    default: return kOther;  // arrays, custom values, errors
  }
}

[[noreturn]] void RaiseInvalidOp() { throw EVariantInvalidOpError(SInvalidVarOp); }

// The answer when a NaN is involved. It lies outside -1..1, so code that flips a result for
// swapped operands must let it through unchanged.
constexpr int Unordered = 2;

// Uses < alone, so two values that cannot be ordered would come out as 0. Floats therefore go
// through CmpDouble, which tells NaN apart from equality.
template <typename T>
int Cmp3(T A, T B) {
  return A < B ? -1 : (B < A ? 1 : 0);
}

int CmpDouble(Double A, Double B) {
  if (A < B) return -1;
  if (A > B) return 1;
  if (A == B) return 0;
  return Unordered;
}

// An integer against a float, exactly (no rounding of large integers).
int CmpIntDouble(TVarInt I, Double D) {
  // The order of the checks matters. Converting a NaN or a double outside the 128-bit range to
  // TVarInt is undefined, so NaN, infinities and huge values are answered before the cast. The
  // limits sit just inside 2^127, far beyond any 64-bit operand.
  if (std::isnan(D)) return Unordered;
  if (D >= 1.7e38) return -1;
  if (D <= -1.7e38) return 1;
  Double T = std::trunc(D);
  TVarInt TI = static_cast<TVarInt>(T);
  if (I != TI) return I < TI ? -1 : 1;
  // The whole parts are equal here, so the fraction decides. trunc cuts toward zero, which leaves
  // F with the sign of D: for I = -2 and D = -2.5, T is -2 and F is -0.5, so the result is 1, as
  // -2 is the larger.
  Double F = D - T;
  return F > 0 ? -1 : (F < 0 ? 1 : 0);
}

int CmpStr(const String& A, const String& B) {
  // compare may return a number of any size. It is reduced to its sign because a raw 2 would read
  // as Unordered, and VarCompareValue matches -1, 0 and 1 exactly.
  int c = A.compare(B);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// The integer value of an integer or Boolean Variant.
TVarInt IntOf(const Variant& V) {
  // UInt64 needs its own branch: read through the signed field, values from 2^63 up would turn
  // negative.
  return VI::Type(V) == varUInt64 ? TVarInt(VI::U64(V)) : TVarInt(VI::I64(V));
}

// A number, Boolean or date as a double (no text).
Double NumAsDouble(const Variant& V, TKind K) {
  switch (K) {
    case kSingle: return VI::Sgl(V);
    case kDouble: case kDate: return VI::Dbl(V);
    case kCurrency: return Double(VI::I64(V)) / Currency::Scale;
    default: return Double(IntOf(V));
  }
}

// The stand-in for Unassigned against a value of kind Other.
const Variant& EmptyAs(TKind Other, bool Logical) {
  // Static, because callers receive a reference that must outlive this call. Zero is an Integer,
  // so it does not widen the result of integer arithmetic.
  static const Variant Zero(0);
  static const Variant EmptyText{String()};
  static const Variant False(false);
  if (Other == kStr) return EmptyText;
  // Outside comparison and and/or/xor, Unassigned beside a Boolean is the number 0, so Unassigned
  // + True gives 0 + -1 = -1.
  if (Other == kBool && Logical) return False;
  return Zero;
}

// Three-way comparison of two values that are neither Null, custom nor
// arrays: -1, 0, 1 or Unordered.
int CompareValues(const Variant& A, const Variant& B) {
  TKind ka = KindOf(VI::Type(A));
  TKind kb = KindOf(VI::Type(B));
  // Callers settle Null, arrays and custom values first; what still arrives here, such as an error
  // code, has no order and raises.
  if (ka == kOther || kb == kOther || ka == kNull || kb == kNull) RaiseInvalidOp();
  if (ka == kEmpty || kb == kEmpty) {
    if (ka == kEmpty && kb == kEmpty) return 0;
    if (ka == kEmpty) return CompareValues(EmptyAs(kb, true), B);
    return CompareValues(A, EmptyAs(ka, true));
  }
  if (ka == kStr || kb == kStr) {
    if (ka == kStr && kb == kStr) return CmpStr(VI::Str(A), VI::Str(B));
    // Text takes the other operand's side: Boolean, date, or number.
    TKind Other = ka == kStr ? kb : ka;
    if (Other == kBool) return Cmp3(int(VI::ToBoolean(A)), int(VI::ToBoolean(B)));
    if (Other == kDate) return CmpDouble(VI::ToDate(A), VI::ToDate(B));
    // Currency met by text is compared as a double as well, not on its exact scaled value.
    return CmpDouble(VI::ToDouble(A, varDouble), VI::ToDouble(B, varDouble));
  }
  // Compared as truth values, so False sorts before True. The stored numbers would give the
  // opposite order, because True counts as -1. This has to come before Booleans are turned into
  // integers below.
  if (ka == kBool && kb == kBool) return Cmp3(VI::I64(A) != 0, VI::I64(B) != 0);
  // A Boolean against a number is -1 or 0.
  if (ka == kBool) ka = kInt;
  if (kb == kBool) kb = kInt;
  if (ka == kInt && kb == kInt) return Cmp3(IntOf(A), IntOf(B));
  // Currency against Currency or an integer exactly, on the scaled values.
  if ((ka == kCurrency || ka == kInt) && (kb == kCurrency || kb == kInt)) {
    // The integer is scaled up rather than the Currency scaled down, so no fraction is lost. The
    // product is formed in 128 bits, which leaves room above a full 64-bit operand.
    TVarInt x = ka == kCurrency ? TVarInt(VI::I64(A)) : IntOf(A) * Currency::Scale;
    TVarInt y = kb == kCurrency ? TVarInt(VI::I64(B)) : IntOf(B) * Currency::Scale;
    return Cmp3(x, y);
  }
  if (ka == kInt) return CmpIntDouble(IntOf(A), NumAsDouble(B, kb));
  if (kb == kInt) {
    int c = CmpIntDouble(IntOf(B), NumAsDouble(A, ka));
    // The operands were swapped for the call, so the sign is turned back. Unordered is exempt: -2
    // would pass for "less than" in ApplyCompare.
    return c == Unordered ? c : -c;
  }
  return CmpDouble(NumAsDouble(A, ka), NumAsDouble(B, kb));
}

// Same-type cases answered without dispatch. False when not handled.
inline bool FastCompare(const Variant& A, const Variant& B, int& Result) {
  TVarType T = VI::Type(A);
  TVarType TB = VI::Type(B);
  if (T != TB) {
    // Integers and doubles met together in numeric columns.
    bool IntA = T == varInteger || T == varInt64, IntB = TB == varInteger || TB == varInt64;
    // Both types keep their value in the same 64-bit field, so they compare directly without
    // widening.
    if (IntA && IntB) {
      Result = Cmp3(VI::I64(A), VI::I64(B));
      return true;
    }
    if (IntA && TB == varDouble) {
      Result = CmpIntDouble(VI::I64(A), VI::Dbl(B));
      return true;
    }
    if (IntB && T == varDouble) {
      int c = CmpIntDouble(VI::I64(B), VI::Dbl(A));
      Result = c == Unordered ? c : -c;
      return true;
    }
    return false;
  }
  // UInt64 is left to the general path because a signed comparison would misplace values from 2^63
  // up. Boolean is left out as well, since its order is by truth value and not by stored number.
  // Two Currency values share one scale, so their raw integers suffice.
  switch (T) {
    case varInteger: case varInt64: case varSmallint: case varShortInt: case varByte:
    case varWord: case varLongWord: case varCurrency:
      Result = Cmp3(VI::I64(A), VI::I64(B));
      return true;
    case varDouble: case varDate:
      Result = CmpDouble(VI::Dbl(A), VI::Dbl(B));
      return true;
    case varUString: case varOleStr: case varString:
      Result = CmpStr(VI::Str(A), VI::Str(B));
      return true;
    default:
      return false;
  }
}

bool ApplyCompare(int c, TVarOp Op) {
  // With a NaN on either side only <> holds; =, <, <=, > and >= are all false.
  if (c == Unordered) return Op == opCmpNE;
  switch (Op) {
    case opCmpEQ: return c == 0;
    case opCmpNE: return c != 0;
    case opCmpLT: return c < 0;
    case opCmpLE: return c <= 0;
    case opCmpGT: return c > 0;
    case opCmpGE: return c >= 0;
    default: RaiseInvalidOp();
  }
}

TCustomVariantType* HandlerOrFail(TVarType T) {
  TCustomVariantType* H = VI::Handler(T);
  if (!H) RaiseInvalidOp();
  return H;
}

// A comparison where either side is custom: the custom side's type decides
// to what the other side is converted and then answers.
bool CustomCompareOp(const Variant& A, const Variant& B, TVarOp Op) {
  TVarType ta = VI::Type(A), tb = VI::Type(B);
  TVarType Required = 0;
  if (VI::IsCustomType(ta)) {
    TCustomVariantType* H = HandlerOrFail(ta);
    // The left operand's type is asked first, even when both are custom. If it declines, the right
    // one gets its turn, and if neither accepts, the operation is invalid. Required is filled in
    // by the promotion call and is read only after it returned true.
    if (H->RightPromotion(B, opCompare, Required)) {
      if (tb == Required) return H->CompareOp(A, B, Op);
      return H->CompareOp(A, VarAsType(B, Required), Op);
    }
  }
  if (VI::IsCustomType(tb)) {
    TCustomVariantType* H = HandlerOrFail(tb);
    if (H->LeftPromotion(A, opCompare, Required)) {
      if (ta == Required) return H->CompareOp(A, B, Op);
      return H->CompareOp(VarAsType(A, Required), B, Op);
    }
  }
  RaiseInvalidOp();
}

bool IsCustomPair(TVarType ta, TVarType tb) { return VI::IsCustomType(ta) || VI::IsCustomType(tb); }

bool CompareOp(const Variant& A, const Variant& B, TVarOp Op);

bool NullCompare(const Variant& A, const Variant& B, TVarOp Op) {
  bool Equality = Op == opCmpEQ || Op == opCmpNE;
  // Equality and ordering follow separate settings, so Null = x may be allowed while Null < x
  // raises.
  switch (Equality ? NullEqualityRule() : NullMagnitudeRule()) {
    case ncrError:
      throw EVariantInvalidNullOpError(SInvalidVarNullOp);
    case ncrStrict:
      // False for every operator, <> included: under this rule neither Null = Null nor Null <>
      // Null holds.
      return false;
    case ncrLoose:
    default:
      if (Equality) {
        // Null equals Null and nothing else, not even Unassigned.
        bool Same = VI::Type(A) == VI::Type(B);
        // With both Nulls replaced, the second pass through CompareOp cannot come back here. Null
        // < 5 is answered as Unassigned < 5, that is 0 < 5.
        return Op == opCmpEQ ? Same : !Same;
      }
      // Magnitude: Null stands for Unassigned.
      return CompareOp(VI::Type(A) == varNull ? Variant() : A, VI::Type(B) == varNull ? Variant() : B,
                       Op);
  }
}

bool CompareOp(const Variant& A, const Variant& B, TVarOp Op) {
  int c;
  if (FastCompare(A, B, c)) return ApplyCompare(c, Op);
  TVarType ta = VI::Type(A), tb = VI::Type(B);
  // Null is checked before arrays and custom values, so a Null beside one of them follows the Null
  // rules first. Only under the loose magnitude rule does the other operand get looked at again by
  // CompareOp.
  if (ta == varNull || tb == varNull) return NullCompare(A, B, Op);
  if ((ta | tb) & varArray) RaiseInvalidOp();
  if (IsCustomPair(ta, tb)) return CustomCompareOp(A, B, Op);
  return ApplyCompare(CompareValues(A, B), Op);
}

// ---------------------------------------------------------------------------
// Arithmetic

bool IsWide(TVarType T) { return T == varInt64 || T == varUInt64; }

// An integer result: Integer when both operands were narrower than 64 bits
// and it fits, else Int64, else UInt64.
Variant IntResult(TVarInt R, bool Wide) {
  // Integer 2147483647 + 1 no longer fits and becomes the Int64 2147483648. With Wide set, even a
  // result of 1 stays an Int64. UInt64 is used just for values above the Int64 maximum; anything
  // beyond that, or below the Int64 minimum, raises.
  if (!Wide && R >= INT32_MIN && R <= INT32_MAX) return Variant(Integer(R));
  if (R >= INT64_MIN && R <= INT64_MAX) return Variant(Int64(R));
  if (R >= 0 && R <= TVarInt(UINT64_MAX)) return VI::MakeUInt64(UInt64(R));
  throw EVariantOverflowError(SVarOverflow);
}

[[noreturn]] void RaiseZeroDivide(Double Dividend) {
  // 0 / 0 and NaN / 0 have no meaningful result and raise EInvalidOp, while any other dividend
  // raises EZeroDivide.
  if (Dividend == 0 || std::isnan(Dividend)) throw EInvalidOp(SInvalidOp);
  throw EZeroDivide(SZeroDivide);
}

Double FloatOp(Double x, Double y, TVarOp Op) {
  Double r = 0;
  switch (Op) {
    case opAdd: r = x + y; break;
    case opSubtract: r = x - y; break;
    case opMultiply: r = x * y; break;
    case opDivide:
      if (y == 0) RaiseZeroDivide(x);
      r = x / y;
      break;
    default: RaiseInvalidOp();
  }
  // An infinity counts as overflow only when it arose from finite operands. One that was already
  // in x or y is passed on, and so is a NaN.
  if (std::isinf(r) && std::isfinite(x) && std::isfinite(y)) throw EOverflow(SOverflow);
  return r;
}

Currency CurrencyOf(const Variant& V, TKind K) {
  if (K == kCurrency) return Currency::FromRaw(VI::I64(V));
  return VI::ToCurrency(V);
}

// + - * / of numbers (text already converted, Booleans as integers).
Variant Arith(const Variant& A, TKind ka, const Variant& B, TKind kb, TVarOp Op) {
  TVarType ta = VI::Type(A), tb = VI::Type(B);
  // The order of the branches sets the result type: date first, then Single with Single, then any
  // float, then Currency, then integers. Currency times Double is therefore a Double, and Currency
  // times Integer a Currency.
  if (ka == kDate || kb == kDate) {
    Double r = FloatOp(NumAsDouble(A, ka), NumAsDouble(B, kb), Op);
    bool OneDate = (ka == kDate) != (kb == kDate);
    // A sum with a date is a date, and so is a difference with one date in it. Date minus date is
    // a plain Double number of days, and products and quotients are Doubles too.
    bool KeepsDate = Op == opAdd || (Op == opSubtract && OneDate);
    return VI::MakeDouble(KeepsDate ? varDate : varDouble, r);
  }
  if (ka == kSingle && kb == kSingle) {
    Double r = FloatOp(VI::Sgl(A), VI::Sgl(B), Op);
    // The operation ran in double precision, where a product such as 1e30 * 1e30 is still finite.
    // It has to be checked against the Single range before it is narrowed.
    if (std::isfinite(r) && std::fabs(r) > FLT_MAX) throw EOverflow(SOverflow);
    return Variant(Single(r));
  }
  if (ka == kSingle || ka == kDouble || kb == kSingle || kb == kDouble)
    return VI::MakeDouble(varDouble, FloatOp(NumAsDouble(A, ka), NumAsDouble(B, kb), Op));
  if (ka == kCurrency || kb == kCurrency) {
    Currency x = CurrencyOf(A, ka), y = CurrencyOf(B, kb);
    switch (Op) {
      case opAdd: return Variant(x + y);
      case opSubtract: return Variant(x - y);
      case opMultiply: return Variant(x * y);
      case opDivide:
        if (y.Raw() == 0) RaiseZeroDivide(Double(x.Raw()));
        return Variant(x / y);
      default: RaiseInvalidOp();
    }
  }
  TVarInt x = IntOf(A), y = IntOf(B), r = 0;
  switch (Op) {
    case opAdd: r = x + y; break;
    case opSubtract: r = x - y; break;
    case opMultiply:
      // Sums and differences of 64-bit values cannot leave 128 bits, but the product of two large
      // UInt64 values can, so only multiplication needs the check.
      if (__builtin_mul_overflow(x, y, &r)) throw EVariantOverflowError(SVarOverflow);
      break;
    case opDivide:
      // / on integers yields a Double, so 7 / 2 is 3.5; VarDiv gives the whole quotient 3.
      return VI::MakeDouble(varDouble, FloatOp(Double(x), Double(y), opDivide));
    default: RaiseInvalidOp();
  }
  return IntResult(r, IsWide(ta) || IsWide(tb));
}

Variant IntegerOp(const Variant& A, const Variant& B, TVarOp Op) {
  TVarType ta = VI::Type(A), tb = VI::Type(B);
  // Floats and text are turned into integers here, halves to even: 7.5 mod 4 is worked out as 8
  // mod 4 and gives 0.
  TVarInt x = VI::ToInt(A, varInt64), y = VI::ToInt(B, varInt64);
  bool Wide = IsWide(ta) || IsWide(tb);
  switch (Op) {
    case opIntDivide:
      if (y == 0) throw EDivByZero(SDivByZero);
      // Rounds toward zero, so -7 div 2 is -3, and the remainder below takes the sign of the
      // dividend: -7 mod 2 is -1. In 128 bits the Int64 minimum divided by -1 does not trap; it
      // comes out as the UInt64 2^63.
      return IntResult(x / y, Wide);
    case opModulus:
      if (y == 0) throw EDivByZero(SDivByZero);
      return IntResult(x % y, Wide);
    case opShiftLeft: case opShiftRight: {
      if (Wide) {
        UInt64 u = UInt64(x);
        // The count is masked to the operand width, because shifting by the full width or more is
        // undefined in C++. A 32-bit shift by 33 thus shifts by 1.
        unsigned s = unsigned(y & 63);
        u = Op == opShiftLeft ? u << s : u >> s;
        return ta == varUInt64 ? VI::MakeUInt64(u) : Variant(Int64(u));
      }
      Cardinal u = Cardinal(x);
      unsigned s = unsigned(y & 31);
      // Right shifts work on the unsigned pattern and fill with zeros: Integer -1 shr 1 is
      // 2147483647, not -1. Unsigned operands keep the result positive through IntResult, while
      // the others reinterpret the 32 bits as a signed Integer.
      u = Op == opShiftLeft ? u << s : u >> s;
      bool Unsigned = ta == varByte || ta == varWord || ta == varLongWord;
      return Unsigned ? IntResult(u, false) : Variant(Integer(u));
    }
    case opAnd: case opOr: case opXor: {
      TVarInt r = Op == opAnd ? (x & y) : Op == opOr ? (x | y) : (x ^ y);
      return IntResult(r, Wide);
    }
    default: RaiseInvalidOp();
  }
}

Variant CustomBinaryOp(const Variant& A, const Variant& B, TVarOp Op) {
  TVarType ta = VI::Type(A), tb = VI::Type(B);
  TVarType Required = 0;
  if (VI::IsCustomType(ta)) {
    TCustomVariantType* H = HandlerOrFail(ta);
    if (H->RightPromotion(B, Op, Required)) {
      // The handler writes its result into its left operand, so it gets a copy and A stays
      // untouched.
      Variant Left(A);
      if (tb == Required)
        H->BinaryOp(Left, B, Op);
      else
        H->BinaryOp(Left, VarAsType(B, Required), Op);
      return Left;
    }
  }
  if (VI::IsCustomType(tb)) {
    TCustomVariantType* H = HandlerOrFail(tb);
    if (H->LeftPromotion(A, Op, Required)) {
      // Here the right operand's type does the work, so A is first brought to the type it asked
      // for, and that converted value becomes the result.
      Variant Left = ta == Required ? A : VarAsType(A, Required);
      H->BinaryOp(Left, B, Op);
      return Left;
    }
  }
  RaiseInvalidOp();
}

bool IsLogicalOp(TVarOp Op) { return Op == opAnd || Op == opOr || Op == opXor; }

}  // namespace

// ---------------------------------------------------------------------------
// Public comparison

TVariantRelationship VarCompareValue(const Variant& A, const Variant& B) {
  int c;
  TVarType ta = VI::Type(A), tb = VI::Type(B);
  // Unassigned and Null are the two lowest type codes. They equal only their own kind here,
  // whatever the Null settings are: Null matches Null, and Unassigned differs from 0 although the
  // = operator calls those equal.
  if (ta <= varNull || tb <= varNull) return ta == tb ? vrEqual : vrNotEqual;
  if (!FastCompare(A, B, c)) {
    if ((ta | tb) & varArray) RaiseInvalidOp();
    if (IsCustomPair(ta, tb)) {
      // The custom type is asked up to twice, for equality and then for less. Whatever is neither
      // is reported as greater, so a custom pair does not yield vrNotEqual.
      if (CustomCompareOp(A, B, opCmpEQ)) return vrEqual;
      return CustomCompareOp(A, B, opCmpLT) ? vrLessThan : vrGreaterThan;
    }
    c = CompareValues(A, B);
  }
  switch (c) {
    case -1: return vrLessThan;
    case 0: return vrEqual;
    case 1: return vrGreaterThan;
    // Reached for Unordered, so a NaN is not equal even to itself, and VarSameValue returns false
    // for it.
    default: return vrNotEqual;
  }
}

bool VarSameValue(const Variant& A, const Variant& B) { return VarCompareValue(A, B) == vrEqual; }

bool operator==(const Variant& A, const Variant& B) { return CompareOp(A, B, opCmpEQ); }
bool operator!=(const Variant& A, const Variant& B) { return CompareOp(A, B, opCmpNE); }
bool operator<(const Variant& A, const Variant& B) { return CompareOp(A, B, opCmpLT); }
bool operator<=(const Variant& A, const Variant& B) { return CompareOp(A, B, opCmpLE); }
bool operator>(const Variant& A, const Variant& B) { return CompareOp(A, B, opCmpGT); }
bool operator>=(const Variant& A, const Variant& B) { return CompareOp(A, B, opCmpGE); }

// ---------------------------------------------------------------------------
// Public arithmetic

Variant VarBinaryOp(const Variant& A, const Variant& B, TVarOp Op) {
  TVarType ta = VI::Type(A), tb = VI::Type(B);
  // The range tests here and below rely on the order of the TVarOp members. Two 32-bit operands
  // cannot overflow Int64, since even the largest product is 2^62, so the result only has to be
  // checked for fitting an Integer.
  if (ta == varInteger && tb == varInteger && Op >= opAdd && Op <= opMultiply) {
    Int64 x = VI::I64(A), y = VI::I64(B);
    Int64 r = Op == opAdd ? x + y : Op == opSubtract ? x - y : x * y;
    if (r >= INT32_MIN && r <= INT32_MAX) return Variant(Integer(r));
    return Variant(r);
  }
  if (Op < opAdd || Op > opXor) RaiseInvalidOp();
  // Null wins over everything that follows, so Null with an array or a custom value is Null and
  // not an error.
  if (ta == varNull || tb == varNull) return Null();
  if ((ta | tb) & varArray) RaiseInvalidOp();
  if (IsCustomPair(ta, tb)) return CustomBinaryOp(A, B, Op);

  bool Logical = IsLogicalOp(Op);
  if (ta == varEmpty || tb == varEmpty) {
    if (ta == varEmpty && tb == varEmpty) {
      if (Op != opDivide && Op != opIntDivide && Op != opModulus) return Variant();
      // The divisions are repeated with zeros so that they raise their usual errors: EInvalidOp
      // for /, EDivByZero for div and mod.
      return VarBinaryOp(Variant(0), Variant(0), Op);
    }
    bool ToText = Op == opAdd;
    if (ta == varEmpty) {
      TKind kb = KindOf(tb);
      // Beside text, Unassigned is the empty string for + and 0 for the rest: Unassigned + "abc"
      // is "abc", and Unassigned - "3" is the Double -3.
      return VarBinaryOp(kb == kStr && !ToText ? EmptyAs(kInt, Logical) : EmptyAs(kb, Logical), B, Op);
    }
    TKind ka = KindOf(ta);
    return VarBinaryOp(A, ka == kStr && !ToText ? EmptyAs(kInt, Logical) : EmptyAs(ka, Logical), Op);
  }

  TKind ka = KindOf(ta), kb = KindOf(tb);
  if (ka == kOther || kb == kOther) RaiseInvalidOp();

  // One Boolean operand is enough to make and/or/xor logical; the other side is converted and the
  // result is a Boolean. Without one, they work bitwise on integers.
  if (Logical && (ka == kBool || kb == kBool)) {
    bool x = VI::ToBoolean(A), y = VI::ToBoolean(B);
    return Variant(Op == opAnd ? (x && y) : Op == opOr ? (x || y) : (x != y));
  }
  if (Op >= opIntDivide) return IntegerOp(A, B, Op);

  if (ka == kStr && kb == kStr && Op == opAdd) {
    // Two texts are joined even if both look like numbers: "1" + "2" is "12", while "1" + 2 goes
    // on to the numeric path and gives 3. Mixed string types become varUString.
    TVarType T = ta == tb ? ta : varUString;
    return VI::MakeStr(T, VI::Str(A) + VI::Str(B));
  }
  // Text takes part as a Double, a Boolean as -1 or 0.
  if (ka == kStr || kb == kStr) {
    Variant x = ka == kStr ? VI::MakeDouble(varDouble, VI::ToDouble(A, varDouble)) : A;
    Variant y = kb == kStr ? VI::MakeDouble(varDouble, VI::ToDouble(B, varDouble)) : B;
    // The kind is passed beside the value because a Boolean is relabelled as kInt while its
    // Variant keeps its type. "3" * True is therefore 3 * -1 = -3.
    return Arith(x, ka == kStr ? kDouble : (ka == kBool ? kInt : ka), y,
                 kb == kStr ? kDouble : (kb == kBool ? kInt : kb), Op);
  }
  return Arith(A, ka == kBool ? kInt : ka, B, kb == kBool ? kInt : kb, Op);
}

Variant operator+(const Variant& A, const Variant& B) { return VarBinaryOp(A, B, opAdd); }
Variant operator-(const Variant& A, const Variant& B) { return VarBinaryOp(A, B, opSubtract); }
Variant operator*(const Variant& A, const Variant& B) { return VarBinaryOp(A, B, opMultiply); }
Variant operator/(const Variant& A, const Variant& B) { return VarBinaryOp(A, B, opDivide); }
Variant operator%(const Variant& A, const Variant& B) { return VarBinaryOp(A, B, opModulus); }
Variant operator&(const Variant& A, const Variant& B) { return VarBinaryOp(A, B, opAnd); }
Variant operator|(const Variant& A, const Variant& B) { return VarBinaryOp(A, B, opOr); }
Variant operator^(const Variant& A, const Variant& B) { return VarBinaryOp(A, B, opXor); }
Variant operator<<(const Variant& A, const Variant& B) { return VarBinaryOp(A, B, opShiftLeft); }
Variant operator>>(const Variant& A, const Variant& B) { return VarBinaryOp(A, B, opShiftRight); }
Variant VarDiv(const Variant& A, const Variant& B) { return VarBinaryOp(A, B, opIntDivide); }

namespace {

Variant UnaryOp(const Variant& A, TVarOp Op) {
  TVarType T = VI::Type(A);
  // Both come back unchanged, so the negative of Unassigned is Unassigned and not 0.
  if (T == varNull || T == varEmpty) return A;
  if (T & varArray) RaiseInvalidOp();
  if (VI::IsCustomType(T)) {
    Variant R(A);
    HandlerOrFail(T)->UnaryOp(R, Op);
    return R;
  }
  TKind K = KindOf(T);
  if (K == kOther) RaiseInvalidOp();
  if (Op == opNegate) {
    switch (K) {
      // Negation can change the type: the Integer -2147483648 gives an Int64, True gives the
      // Integer 1, and a UInt64 above 2^63 raises an overflow.
      case kInt: case kBool: return IntResult(-IntOf(A), IsWide(T));
      case kSingle: return Variant(-VI::Sgl(A));
      case kDouble: return VI::MakeDouble(varDouble, -VI::Dbl(A));
      case kDate: return VI::MakeDouble(varDate, -VI::Dbl(A));
      case kCurrency: return Variant(-Currency::FromRaw(VI::I64(A)));
      // Text is what remains here, and its negative is a Double.
      default: return VI::MakeDouble(varDouble, -VI::ToDouble(A, varDouble));
    }
  }
  // not
  switch (T) {
    case varBoolean: return Variant(VI::I64(A) == 0);
    // Inverting the 64-bit field also sets the bits above the type's width, and the mask clears
    // them: for the Byte 5, ~5 is -6, and & 0xFF leaves 250. MakeInt keeps the operand's type,
    // which IntResult would not.
    case varByte: return VI::MakeInt(T, ~VI::I64(A) & 0xFF);
    case varWord: return VI::MakeInt(T, ~VI::I64(A) & 0xFFFF);
    case varLongWord: return VI::MakeInt(T, ~VI::I64(A) & 0xFFFFFFFF);
    case varUInt64: return VI::MakeUInt64(~VI::U64(A));
    default: break;
  }
  if (K == kStr) {
    // Text that is a number is negated bitwise; a Boolean text logically.
    const String& S = VI::Str(A);
    Int64 I = 0;
    Double D = 0;
    bool B = false;
    if (!TryStrToInt64(S, I) && !TryStrToFloat(S, D) && VI::StrToBoolText(S, B)) return Variant(!B);
  }
  // Signed integers, floats and numeric text end here. A float is rounded first, so not 2.5
  // becomes ~2 = -3, and a Smallint comes back as an Integer.
  return IntResult(~VI::ToInt(A, varInt64), IsWide(T));
}

}  // namespace

Variant operator-(const Variant& A) { return UnaryOp(A, opNegate); }
Variant operator~(const Variant& A) { return UnaryOp(A, opNot); }

}  // namespace vx
