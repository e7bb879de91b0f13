#pragma once
// Variant: a value of one of the run-time library's basic types, Null,
// Unassigned (Empty), a Variant array or a value of a registered custom type,
// converting between them by the class library's rules.
//
// Numbers, booleans and dates live inside the Variant (no allocation); text,
// arrays and custom values are held on the heap. Text and arrays are shared
// between copies until one of them is changed, so copying any Variant is cheap.
//
// Conversions follow the class library: Unassigned converts to 0, "" and
// False; Null raises EVariantTypeCastError unless NullStrictConvert() is
// off; True is -1 as a number and "True" as text; floats become integers by
// rounding halves to even; text is parsed with the process-wide
// FormatSettings(). Values that do not fit the target raise
// EVariantOverflowError.

#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/rtl/Currency.h"
#include "platform/rtl/Object.h"
#include "platform/rtl/Types.h"

namespace vx {

using TVarType = Word;

constexpr TVarType varEmpty = 0x0000;
constexpr TVarType varNull = 0x0001;
constexpr TVarType varSmallint = 0x0002;
constexpr TVarType varInteger = 0x0003;
constexpr TVarType varSingle = 0x0004;
constexpr TVarType varDouble = 0x0005;
constexpr TVarType varCurrency = 0x0006;
constexpr TVarType varDate = 0x0007;
constexpr TVarType varOleStr = 0x0008;
constexpr TVarType varDispatch = 0x0009;
constexpr TVarType varError = 0x000A;
constexpr TVarType varBoolean = 0x000B;
constexpr TVarType varVariant = 0x000C;
constexpr TVarType varUnknown = 0x000D;
constexpr TVarType varDecimal = 0x000E;
constexpr TVarType varShortInt = 0x0010;
constexpr TVarType varByte = 0x0011;
constexpr TVarType varWord = 0x0012;
constexpr TVarType varLongWord = 0x0013;
constexpr TVarType varUInt32 = 0x0013;
constexpr TVarType varInt64 = 0x0014;
constexpr TVarType varUInt64 = 0x0015;
constexpr TVarType varRecord = 0x0024;
constexpr TVarType varStrArg = 0x0048;
constexpr TVarType varObject = 0x0049;
constexpr TVarType varUStrArg = 0x004A;
constexpr TVarType varString = 0x0100;
constexpr TVarType varAny = 0x0101;
constexpr TVarType varUString = 0x0102;
constexpr TVarType varTypeMask = 0x0FFF;
constexpr TVarType varArray = 0x2000;
constexpr TVarType varByRef = 0x4000;

// Codes from here up to varTypeMask are handed to custom Variant types.
constexpr TVarType CFirstUserType = 0x010F;

// The error code that marks an omitted optional parameter (EmptyParam).
constexpr Integer VAR_PARAMNOTFOUND = Integer(0x80020004u);

// Operators passed to custom Variant types.
using TVarOp = Integer;
constexpr TVarOp opAdd = 0;
constexpr TVarOp opSubtract = 1;
constexpr TVarOp opMultiply = 2;
constexpr TVarOp opDivide = 3;
constexpr TVarOp opIntDivide = 4;
constexpr TVarOp opModulus = 5;
constexpr TVarOp opShiftLeft = 6;
constexpr TVarOp opShiftRight = 7;
constexpr TVarOp opAnd = 8;
constexpr TVarOp opOr = 9;
constexpr TVarOp opXor = 10;
constexpr TVarOp opCompare = 11;
constexpr TVarOp opNegate = 12;
constexpr TVarOp opNot = 13;
constexpr TVarOp opCmpEQ = 14;
constexpr TVarOp opCmpNE = 15;
constexpr TVarOp opCmpLT = 16;
constexpr TVarOp opCmpLE = 17;
constexpr TVarOp opCmpGT = 18;
constexpr TVarOp opCmpGE = 19;

enum TVariantRelationship { vrEqual, vrLessThan, vrGreaterThan, vrNotEqual };
enum TVarCompareResult { crLessThan, crEqual, crGreaterThan };

// How comparisons treat Null. ncrError raises EVariantInvalidNullOpError;
// ncrStrict makes every comparison with Null false (even Null = Null and
// Null <> 1); ncrLoose makes Null equal only to Null in =, <> and compares it
// as Unassigned (0, "", False) in <, <=, >, >=.
enum TNullCompareRule { ncrError, ncrStrict, ncrLoose };

// The value a custom Variant type keeps inside a Variant. The Variant owns it
// and clones it when it is copied; cleanup belongs in the destructor.
class TCustomVariantData {
 public:
  virtual ~TCustomVariantData() = default;
  virtual std::unique_ptr<TCustomVariantData> Clone() const = 0;
};

// A value whose type is decided at run time: what fields, parameters, keys
// and cells hold. Copies are independent values.
class Variant {
 public:
  // Unassigned.
  Variant() noexcept { FValue.VInt64 = 0; }
  Variant(bool V) noexcept : FType(varBoolean) { FValue.VInt64 = V ? -1 : 0; }
  Variant(signed char V) noexcept : FType(varShortInt) { FValue.VInt64 = V; }
  Variant(unsigned char V) noexcept : FType(varByte) { FValue.VInt64 = V; }
  Variant(short V) noexcept : FType(varSmallint) { FValue.VInt64 = V; }
  Variant(unsigned short V) noexcept : FType(varWord) { FValue.VInt64 = V; }
  Variant(int V) noexcept : FType(varInteger) { FValue.VInt64 = V; }
  Variant(unsigned V) noexcept : FType(varLongWord) { FValue.VInt64 = V; }
  Variant(long V) noexcept : FType(varInt64) { FValue.VInt64 = V; }
  Variant(long long V) noexcept : FType(varInt64) { FValue.VInt64 = V; }
  Variant(unsigned long V) noexcept : FType(varUInt64) { FValue.VUInt64 = V; }
  Variant(unsigned long long V) noexcept : FType(varUInt64) { FValue.VUInt64 = V; }
  Variant(float V) noexcept : FType(varSingle) { FValue.VInt64 = 0; FValue.VSingle = V; }
  Variant(double V) noexcept : FType(varDouble) { FValue.VDouble = V; }
  Variant(long double V) noexcept : FType(varDouble) { FValue.VDouble = static_cast<double>(V); }
  Variant(const Currency& V) noexcept : FType(varCurrency) { FValue.VInt64 = V.Raw(); }
  // Text; a null pointer is "".
  Variant(const String& V);
  Variant(String&& V);
  Variant(const char* V);
  Variant(char* V) : Variant(static_cast<const char*>(V)) {}
  // A one-character text; a char is the code point of its byte (Latin-1).
  Variant(char V);
  Variant(char16_t V);
  Variant(char32_t V);
  // Keeps pointers from turning into Booleans.
  template <typename T>
  Variant(T*) = delete;
  Variant(std::nullptr_t) = delete;

  Variant(const Variant& V) : FType(V.FType), FValue(V.FValue) {
    if (OwnsData()) CopyOwned(V);
  }
  Variant(Variant&& V) noexcept : FType(V.FType), FValue(V.FValue) { V.FType = varEmpty; }
  Variant& operator=(const Variant& V) {
    if (!OwnsData() && !V.OwnsData()) {
      FType = V.FType;
      FValue = V.FValue;
    } else if (this != &V) {
      Variant T(V);
      Swap(T);
    }
    return *this;
  }
  Variant& operator=(Variant&& V) noexcept {
    if (this != &V) {
      if (OwnsData()) ReleaseOwned();
      FType = V.FType;
      FValue = V.FValue;
      V.FType = varEmpty;
    }
    return *this;
  }
  ~Variant() {
    if (OwnsData()) ReleaseOwned();
  }

  void Swap(Variant& V) noexcept {
    std::swap(FType, V.FType);
    std::swap(FValue, V.FValue);
  }

  // The type code, with varArray for arrays.
  TVarType VType() const { return FType; }
  // Makes the Variant Unassigned (a custom value through its type's Clear).
  void Clear();

  // The implicit conversions of the class library. Each raises
  // EVariantTypeCastError when the value cannot be converted and
  // EVariantOverflowError when it does not fit.
  Integer AsInteger() const;
  Int64 AsInt64() const;
  Double AsDouble() const;
  Currency AsCurrency() const;
  Boolean AsBoolean() const;
  String AsString() const;
  TDateTime AsDateTime() const;
  // The text a string Variant holds, read in place; null for other types.
  const String* StringData() const;

  explicit operator bool() const { return AsBoolean(); }
  explicit operator Integer() const { return AsInteger(); }
  explicit operator Int64() const { return AsInt64(); }
  explicit operator Double() const { return AsDouble(); }
  explicit operator Currency() const { return AsCurrency(); }
  explicit operator String() const { return AsString(); }

  // Elements of a Variant array, one index per dimension. A wrong number of
  // indexes raises EVariantInvalidArgError, an index outside the bounds
  // EVariantBadIndexError, a Variant that is no array EVariantNotAnArrayError.
  // A value stored into an array of a basic element type is converted to it.
  Variant GetElement(std::initializer_list<Integer> Indices) const;
  void SetElement(std::initializer_list<Integer> Indices, const Variant& Value);
  Variant GetElement(const Integer* Indices, Integer Count) const;
  void SetElement(const Integer* Indices, Integer Count, const Variant& Value);

  // An element of a one-dimensional array, readable and assignable.
  class TElementRef {
   public:
    TElementRef(Variant& AArray, Integer AIndex) : FArray(AArray), FIndex(AIndex) {}
    TElementRef& operator=(const Variant& Value) {
      FArray.SetElement({FIndex}, Value);
      return *this;
    }
    TElementRef& operator=(const TElementRef& Other) { return *this = Other.Get(); }
    operator Variant() const { return Get(); }
    Variant Get() const { return FArray.GetElement({FIndex}); }

   private:
    Variant& FArray;
    Integer FIndex;
  };
  Variant operator[](Integer Index) const { return GetElement({Index}); }
  TElementRef operator[](Integer Index) { return TElementRef(*this, Index); }

  // A value of the custom Variant type AVarType, which must be registered
  // (EVariantBadVarTypeError otherwise). Data must not be null.
  static Variant FromCustom(TVarType AVarType, std::unique_ptr<TCustomVariantData> Data);
  // The custom value, or null when the Variant holds none.
  const TCustomVariantData* CustomData() const;
  TCustomVariantData* CustomData();

 private:
  friend struct VariantImpl;

  // Text, arrays and custom values own heap data.
  bool OwnsData() const { return FType == varOleStr || FType >= varString; }
  void CopyOwned(const Variant& Source);
  void ReleaseOwned() noexcept;

  TVarType FType = varEmpty;
  union {
    Int64 VInt64;  // every integer type, Boolean (-1 / 0), Currency (scaled), Error
    UInt64 VUInt64;
    Double VDouble;  // Double and Date
    Single VSingle;
    void* VPointer;  // text, array or custom data
  } FValue;
};

// ---------------------------------------------------------------------------
// Null, Unassigned and the type tests

inline Variant Unassigned() { return Variant(); }
Variant Null();
// The value that marks an omitted optional parameter.
Variant EmptyParam();
// An error value (varError) carrying the code.
Variant VarAsError(Integer AResult);
// A date-time (varDate).
Variant VarFromDateTime(TDateTime DateTime);

inline TVarType VarType(const Variant& V) { return V.VType(); }
inline bool VarIsEmpty(const Variant& V) { return V.VType() == varEmpty; }
inline bool VarIsNull(const Variant& V) { return V.VType() == varNull; }
inline bool VarIsNullOrEmpty(const Variant& V) { return V.VType() <= varNull; }
inline bool VarIsArray(const Variant& V) { return (V.VType() & varArray) != 0; }
inline bool VarIsType(const Variant& V, TVarType AVarType) { return V.VType() == AVarType; }
bool VarIsType(const Variant& V, std::initializer_list<TVarType> AVarTypes);
// Unassigned, or a custom value its type calls clear.
bool VarIsClear(const Variant& V);
bool VarIsEmptyParam(const Variant& V);
bool VarIsError(const Variant& V);
// True for an error value; AResult receives its code.
bool VarIsError(const Variant& V, Integer& AResult);
// Integer types and Boolean.
bool VarIsOrdinal(const Variant& V);
// Single, Double and Currency.
bool VarIsFloat(const Variant& V);
bool VarIsNumeric(const Variant& V);
bool VarIsStr(const Variant& V);

bool VarTypeIsOrdinal(TVarType AVarType);
bool VarTypeIsFloat(TVarType AVarType);
bool VarTypeIsNumeric(TVarType AVarType);
bool VarTypeIsStr(TVarType AVarType);

// "Integer", "UnicodeString", "Array Variant"; a custom type by its class
// name without the leading T; an unknown code as "$0123".
String VarTypeAsText(TVarType AVarType);

// ---------------------------------------------------------------------------
// Conversions

// Source converted to AVarType (varArray | type converts every element).
// Raises EVariantTypeCastError, EVariantOverflowError, or
// EVariantBadVarTypeError for a code that names no type.
Variant VarAsType(const Variant& Source, TVarType AVarType);
// Dest becomes Source converted; Dest is left as it was when that fails.
void VarCast(Variant& Dest, const Variant& Source, TVarType AVarType);
inline void VarClear(Variant& V) { V.Clear(); }
inline void VarCopy(Variant& Dest, const Variant& Source) { Dest = Source; }

// Text of V; Null gives NullAsStringValue() ("" by default).
String VarToStr(const Variant& V);
String VarToStrDef(const Variant& V, const String& ADefault);
inline String VarToWideStr(const Variant& V) { return VarToStr(V); }
TDateTime VarToDateTime(const Variant& V);

// When on (the default), converting Null to a number, Boolean, date or text
// raises EVariantTypeCastError; when off Null converts as Unassigned does.
bool NullStrictConvert();
void SetNullStrictConvert(bool Value);
// The text VarToStr gives for Null (and conversions when NullStrictConvert is off).
String NullAsStringValue();
void SetNullAsStringValue(const String& Value);
// How =, <> (equality) and <, <=, >, >= (magnitude) treat Null; both ncrLoose by default.
TNullCompareRule NullEqualityRule();
void SetNullEqualityRule(TNullCompareRule Value);
TNullCompareRule NullMagnitudeRule();
void SetNullMagnitudeRule(TNullCompareRule Value);

// ---------------------------------------------------------------------------
// Comparison
//
// Numbers compare by value across their types, text ordinally (code point
// order), text against a number as a number, against a date as a date and
// against a Boolean as a Boolean (text that does not convert raises
// EVariantTypeCastError); False is less than True; a Boolean against a number
// is -1 or 0. Unassigned compares as 0, "" or False. Arrays cannot be
// compared (EVariantInvalidOpError).

// Unassigned equals only Unassigned and Null only Null; either against any
// other value gives vrNotEqual, as do values that are unordered (NaN).
TVariantRelationship VarCompareValue(const Variant& A, const Variant& B);
// VarCompareValue(A, B) == vrEqual.
bool VarSameValue(const Variant& A, const Variant& B);

// Null follows NullEqualityRule() and NullMagnitudeRule().
bool operator==(const Variant& A, const Variant& B);
bool operator!=(const Variant& A, const Variant& B);
bool operator<(const Variant& A, const Variant& B);
bool operator<=(const Variant& A, const Variant& B);
bool operator>(const Variant& A, const Variant& B);
bool operator>=(const Variant& A, const Variant& B);

// ---------------------------------------------------------------------------
// Arithmetic
//
// Null in any operand gives Null; Unassigned acts as 0 (as "" added to text,
// as False with a Boolean) and an operation on Unassigned alone gives
// Unassigned. Text + text concatenates; otherwise text takes part as a
// Double and a Boolean as -1 or 0. Integers give Integer, or Int64 / UInt64 when the result needs it
// (EVariantOverflowError past those); a float operand gives Double (Single
// when both are Single); Currency with integers or Currency stays Currency;
// a date plus or minus a number stays a date, date minus date is a Double.
// "/" gives Double (Currency for Currency over Currency or an integer);
// div and mod work on integers. Division by zero raises EZeroDivide ("/")
// or EDivByZero (div, mod).

Variant operator+(const Variant& A, const Variant& B);
Variant operator-(const Variant& A, const Variant& B);
Variant operator*(const Variant& A, const Variant& B);
Variant operator/(const Variant& A, const Variant& B);
Variant operator%(const Variant& A, const Variant& B);  // mod
Variant operator-(const Variant& A);
// and, or, xor, not: on Booleans when either operand is one, else bitwise on integers.
Variant operator&(const Variant& A, const Variant& B);
Variant operator|(const Variant& A, const Variant& B);
Variant operator^(const Variant& A, const Variant& B);
Variant operator~(const Variant& A);
Variant operator<<(const Variant& A, const Variant& B);  // shl
Variant operator>>(const Variant& A, const Variant& B);  // shr

Variant VarDiv(const Variant& A, const Variant& B);
inline Variant VarMod(const Variant& A, const Variant& B) { return A % B; }
inline Variant VarAnd(const Variant& A, const Variant& B) { return A & B; }
inline Variant VarOr(const Variant& A, const Variant& B) { return A | B; }
inline Variant VarXor(const Variant& A, const Variant& B) { return A ^ B; }
inline Variant VarNot(const Variant& A) { return ~A; }
// The operation Op (opAdd .. opXor) of A and B.
Variant VarBinaryOp(const Variant& A, const Variant& B, TVarOp Op);

// The compound forms leave A unchanged when the operation raises.
inline Variant& operator+=(Variant& A, const Variant& B) { return A = A + B; }
inline Variant& operator-=(Variant& A, const Variant& B) { return A = A - B; }
inline Variant& operator*=(Variant& A, const Variant& B) { return A = A * B; }
inline Variant& operator/=(Variant& A, const Variant& B) { return A = A / B; }

// ---------------------------------------------------------------------------
// Variant arrays
//
// Bounds are pairs of low and high bound, one pair per dimension (at most
// 64). Elements of a basic type start at zero, varOleStr elements at "",
// varVariant elements Unassigned. In memory (VarArrayLock) the first index
// varies fastest and elements have their native size (Smallint 2 bytes,
// Boolean a 2-byte -1 / 0, Currency the scaled Int64, Date a double);
// varVariant and varOleStr arrays hold Variants.

// Raises EVariantArrayCreateError for an odd or empty bounds list, a high
// bound below low - 1, or an element type an array cannot have.
Variant VarArrayCreate(std::initializer_list<Integer> Bounds, TVarType AVarType);
Variant VarArrayCreate(const std::vector<Integer>& Bounds, TVarType AVarType);
// A varVariant array of the values, bounds 0 .. count - 1.
Variant VarArrayOf(std::initializer_list<Variant> Values);
Variant VarArrayOf(const std::vector<Variant>& Values);

// 0 for a Variant that is no array.
Integer VarArrayDimCount(const Variant& A);
// Dim is 1-based; a dimension the array does not have raises
// EVariantBadIndexError, a Variant that is no array EVariantNotAnArrayError.
Integer VarArrayLowBound(const Variant& A, Integer Dim);
Integer VarArrayHighBound(const Variant& A, Integer Dim);
// Changes the high bound of the last dimension, keeping the elements that
// stay. Raises EVariantArrayLockedError while the array is locked.
void VarArrayRedim(Variant& A, Integer HighBound);
inline Variant VarArrayGet(const Variant& A, std::initializer_list<Integer> Indices) {
  return A.GetElement(Indices);
}
inline void VarArrayPut(Variant& A, const Variant& Value, std::initializer_list<Integer> Indices) {
  A.SetElement(Indices, Value);
}
// The elements in memory. The pointer stays valid until VarArrayUnlock as
// long as A is neither assigned nor destroyed; copies of A taken meanwhile
// have their own elements. Unlocking an unlocked array raises
// EVariantUnexpectedError.
Pointer VarArrayLock(Variant& A);
void VarArrayUnlock(Variant& A);

// ---------------------------------------------------------------------------
// Custom Variant types
//
// A custom type registers a type code at construction (the next free one from
// CFirstUserType, or the one it asks for) and gives it up when destroyed.
// Its values live in Variants as TCustomVariantData. Operations that meet a
// custom value call its type: conversions (Cast into the type, CastTo out of
// it), copies, comparisons and arithmetic. For an operation with a value of
// another type, the custom operand's type is first asked (RightPromotion when
// it is the left operand, LeftPromotion when it is the right one) to which
// type the other operand is converted; its BinaryOp or CompareOp then gets
// both.

class TCustomVariantType : public TObject {
  VX_CLASS(TCustomVariantType, TObject)
 public:
  // Raise EVariantError when every code is taken, or when RequestedVarType
  // is below CFirstUserType, above varTypeMask or already used.
  TCustomVariantType();
  explicit TCustomVariantType(TVarType RequestedVarType);
  ~TCustomVariantType() override;
  TCustomVariantType(const TCustomVariantType&) = delete;
  TCustomVariantType& operator=(const TCustomVariantType&) = delete;

  TVarType VarType() const { return FVarType; }

  // False by default.
  virtual bool IsClear(const Variant& V) const;
  // Dest becomes Source converted into this type; the default raises the cast error.
  virtual void Cast(Variant& Dest, const Variant& Source);
  // Dest becomes Source (of this type) converted to AVarType; the default raises the cast error.
  virtual void CastTo(Variant& Dest, const Variant& Source, TVarType AVarType);
  // V becomes Unassigned.
  virtual void Clear(Variant& V);
  // Dest (Unassigned) becomes a copy of Source; the default clones the data.
  virtual void Copy(Variant& Dest, const Variant& Source, bool Indirect);
  // Left becomes Left Operator Right; the default raises EVariantInvalidOpError.
  virtual void BinaryOp(Variant& Left, const Variant& Right, TVarOp Operator);
  virtual void UnaryOp(Variant& Right, TVarOp Operator);
  // The default answers through Compare.
  virtual bool CompareOp(const Variant& Left, const Variant& Right, TVarOp Operator);
  // The default raises EVariantInvalidOpError.
  virtual void Compare(const Variant& Left, const Variant& Right, TVarCompareResult& Relationship);
  // The defaults ask for this type and accept.
  virtual bool LeftPromotion(const Variant& V, TVarOp Operator, TVarType& RequiredVarType);
  virtual bool RightPromotion(const Variant& V, TVarOp Operator, TVarType& RequiredVarType);

 protected:
  [[noreturn]] void RaiseInvalidOp() const;
  [[noreturn]] void RaiseCastError() const;

 private:
  void Register(TVarType AVarType);
  TVarType FVarType = 0;
};

bool FindCustomVariantType(TVarType AVarType, TCustomVariantType*& CustomVariantType);
// By class name, ignoring ASCII case.
bool FindCustomVariantType(const String& TypeName, TCustomVariantType*& CustomVariantType);

}  // namespace vx
