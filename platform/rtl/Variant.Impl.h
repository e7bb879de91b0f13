#pragma once
// Internals shared by the sources of the Variant unit: the heap data behind
// text, arrays and custom values, and the conversions the operators use.
// Not for use outside Variant*.cpp.

#include <atomic>
#include <vector>

#include "platform/rtl/Variant.h"

namespace vx {

// Immutable text shared by copies.
struct TVarStr {
  std::atomic<Integer> RefCount{1};
  String Value;
  explicit TVarStr(String AValue) : Value(std::move(AValue)) {}
};

struct TVarArrayBound {
  Integer ElementCount;
  Integer LowBound;
};

// The elements of a Variant array, shared by copies until one changes them.
struct TVarArray {
  std::atomic<Integer> RefCount{1};
  TVarType ElementType = varVariant;
  Integer LockCount = 0;
  std::vector<TVarArrayBound> Bounds;
  // varVariant and varOleStr elements.
  std::vector<Variant> Items;
  // Elements of the other types, ElementSize bytes each.
  std::vector<unsigned char> Raw;
  std::size_t ElementSize = 0;

  TVarArray() = default;
  TVarArray(const TVarArray& A)
      : ElementType(A.ElementType), Bounds(A.Bounds), Items(A.Items), Raw(A.Raw),
        ElementSize(A.ElementSize) {}

  bool HoldsVariants() const { return ElementSize == 0; }
  std::size_t Count() const { return HoldsVariants() ? Items.size() : Raw.size() / ElementSize; }
};

// Integer arithmetic is done exactly in 128 bits and narrowed afterwards.
using TVarInt = __int128;

struct VariantImpl {
  // Raw access.
  static TVarType Type(const Variant& V) { return V.FType; }
  static Int64 I64(const Variant& V) { return V.FValue.VInt64; }
  static UInt64 U64(const Variant& V) { return V.FValue.VUInt64; }
  static Double Dbl(const Variant& V) { return V.FValue.VDouble; }
  static Single Sgl(const Variant& V) { return V.FValue.VSingle; }
  static TVarStr* StrRep(const Variant& V) { return static_cast<TVarStr*>(V.FValue.VPointer); }
  static const String& Str(const Variant& V) { return StrRep(V)->Value; }
  static TVarArray* Arr(const Variant& V) { return static_cast<TVarArray*>(V.FValue.VPointer); }
  static TCustomVariantData* Custom(const Variant& V) {
    return static_cast<TCustomVariantData*>(V.FValue.VPointer);
  }

  // Construction of a given type code.
  static Variant MakeInt(TVarType AType, Int64 Value) {
    Variant r;
    r.FType = AType;
    r.FValue.VInt64 = Value;
    return r;
  }
  static Variant MakeUInt64(UInt64 Value) {
    Variant r;
    r.FType = varUInt64;
    r.FValue.VUInt64 = Value;
    return r;
  }
  static Variant MakeDouble(TVarType AType, Double Value) {
    Variant r;
    r.FType = AType;
    r.FValue.VDouble = Value;
    return r;
  }
  static Variant MakeStr(TVarType AType, String Value);
  // The text of the string Variant V under the string type AType, shared.
  static Variant RetypeStr(const Variant& V, TVarType AType) {
    Variant r(V);
    r.FType = AType;
    return r;
  }
  // Takes ownership of A.
  static Variant MakeArray(TVarArray* A);
  static Variant MakeNull() {
    Variant r;
    r.FType = varNull;
    return r;
  }

  // Makes the array of V its own (copying shared elements) and returns it.
  static TVarArray* UniqueArr(Variant& V);

  // Classification of type codes.
  static bool IsStrType(TVarType T) { return T == varUString || T == varString || T == varOleStr; }
  static bool IsIntType(TVarType T) {
    return T == varInteger || T == varInt64 || T == varSmallint || T == varShortInt ||
           T == varByte || T == varWord || T == varLongWord || T == varUInt64;
  }
  static bool IsCustomType(TVarType T) { return T >= CFirstUserType && T <= varTypeMask; }
  static TCustomVariantType* Handler(TVarType T);
  // Element types a Variant array may have.
  static bool IsArrayElementType(TVarType T);

  // Conversions of a single value; Target names the type in error messages.
  [[noreturn]] static void RaiseCastError(TVarType From, TVarType To);
  [[noreturn]] static void RaiseOverflow(TVarType From, TVarType To);
  // Integer value of V (floats rounded, halves to even).
  static TVarInt ToInt(const Variant& V, TVarType Target);
  static Int64 ToIntRange(const Variant& V, TVarType Target, Int64 Min, Int64 Max);
  static Double ToDouble(const Variant& V, TVarType Target);
  static Currency ToCurrency(const Variant& V);
  static Boolean ToBoolean(const Variant& V);
  static String ToStr(const Variant& V, TVarType Target);
  static TDateTime ToDate(const Variant& V);
  // True when S is one of the Boolean texts; Value receives it.
  static bool StrToBoolText(const String& S, bool& Value);
  // Null as Unassigned when NullStrictConvert is off, else the cast error.
  static void CheckNullConvert(TVarType Target);
};

}  // namespace vx
