// Variant conversions: the typed accessors, VarAsType and VarToStr.

#include <cfloat>
#include <cmath>

#include "platform/rtl/DateFormat.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Variant.Impl.h"

namespace vx {

namespace {

using VI = VariantImpl;

// Floats become integers by rounding halves to even; anything past the
// 128-bit range (or not a number) cannot fit any target.
TVarInt RoundFloat(Double X, TVarType From, TVarType Target) {
  if (!std::isfinite(X) || std::fabs(X) >= 1e38) VI::RaiseOverflow(From, Target);
  return static_cast<TVarInt>(std::nearbyint(X));
}

TVarInt RoundCurrency(Int64 Raw) {
  TVarInt q = Raw / Currency::Scale;
  Int64 r = Raw % Currency::Scale;
  Int64 a = r < 0 ? -r : r;
  if (a > Currency::Scale / 2 || (a == Currency::Scale / 2 && (q & 1) != 0)) q += r < 0 ? -1 : 1;
  return q;
}

// The value the custom type gives for Target; it must be of a basic type.
Variant CustomCastTo(const Variant& V, TVarType Target) {
  TCustomVariantType* Handler = VI::Handler(VI::Type(V));
  if (!Handler) VI::RaiseCastError(VI::Type(V), Target);
  Variant Dest;
  Handler->CastTo(Dest, V, Target);
  if (VI::IsCustomType(VI::Type(Dest)) || (VI::Type(Dest) & varArray))
    VI::RaiseCastError(VI::Type(V), Target);
  return Dest;
}

}  // namespace

void VariantImpl::RaiseCastError(TVarType From, TVarType To) {
  throw EVariantTypeCastError(SVarTypeCouldNotConvert, {VarTypeAsText(From), VarTypeAsText(To)});
}

void VariantImpl::RaiseOverflow(TVarType From, TVarType To) {
  throw EVariantOverflowError(SVarTypeConvertOverflow, {VarTypeAsText(From), VarTypeAsText(To)});
}

void VariantImpl::CheckNullConvert(TVarType Target) {
  if (NullStrictConvert()) RaiseCastError(varNull, Target);
}

bool VariantImpl::StrToBoolText(const String& S, bool& Value) {
  if (TryStrToBool(S, Value)) return true;
  Double D = 0;
  if (TryStrToFloat(S, D)) {
    Value = D != 0;
    return true;
  }
  return false;
}

TVarInt VariantImpl::ToInt(const Variant& V, TVarType Target) {
  TVarType T = Type(V);
  switch (T) {
    case varEmpty:
      return 0;
    case varNull:
      CheckNullConvert(Target);
      return 0;
    case varSmallint: case varInteger: case varShortInt: case varByte: case varWord:
    case varLongWord: case varInt64: case varBoolean:
      return I64(V);
    case varUInt64:
      return U64(V);
    case varSingle:
      return RoundFloat(Sgl(V), T, Target);
    case varDouble: case varDate:
      return RoundFloat(Dbl(V), T, Target);
    case varCurrency:
      return RoundCurrency(I64(V));
    case varOleStr: case varString: case varUString: {
      const String& S = Str(V);
      Int64 I = 0;
      if (TryStrToInt64(S, I)) return I;
      UInt64 U = 0;
      if (TryStrToUInt64(S, U)) return U;
      Double D = 0;
      if (TryStrToFloat(S, D)) return RoundFloat(D, T, Target);
      RaiseCastError(T, Target);
    }
    default:
      if (IsCustomType(T)) return ToInt(CustomCastTo(V, Target), Target);
      RaiseCastError(T, Target);
  }
}

Int64 VariantImpl::ToIntRange(const Variant& V, TVarType Target, Int64 Min, Int64 Max) {
  TVarInt I = ToInt(V, Target);
  if (I < Min || I > Max) RaiseOverflow(Type(V), Target);
  return static_cast<Int64>(I);
}

Double VariantImpl::ToDouble(const Variant& V, TVarType Target) {
  TVarType T = Type(V);
  switch (T) {
    case varEmpty:
      return 0;
    case varNull:
      CheckNullConvert(Target);
      return 0;
    case varSmallint: case varInteger: case varShortInt: case varByte: case varWord:
    case varLongWord: case varInt64: case varBoolean:
      return static_cast<Double>(I64(V));
    case varUInt64:
      return static_cast<Double>(U64(V));
    case varSingle:
      return Sgl(V);
    case varDouble: case varDate:
      return Dbl(V);
    case varCurrency:
      return static_cast<Double>(I64(V)) / Currency::Scale;
    case varOleStr: case varString: case varUString: {
      Double D = 0;
      if (!TryStrToFloat(Str(V), D)) RaiseCastError(T, Target);
      return D;
    }
    default:
      if (IsCustomType(T)) return ToDouble(CustomCastTo(V, Target), Target);
      RaiseCastError(T, Target);
  }
}

Currency VariantImpl::ToCurrency(const Variant& V) {
  TVarType T = Type(V);
  switch (T) {
    case varEmpty:
      return Currency();
    case varNull:
      CheckNullConvert(varCurrency);
      return Currency();
    case varSmallint: case varInteger: case varShortInt: case varByte: case varWord:
    case varLongWord: case varInt64: case varBoolean: case varUInt64: {
      TVarInt I = T == varUInt64 ? TVarInt(U64(V)) : TVarInt(I64(V));
      TVarInt R = I * Currency::Scale;
      if (R < INT64_MIN || R > INT64_MAX) RaiseOverflow(T, varCurrency);
      return Currency::FromRaw(static_cast<Int64>(R));
    }
    case varCurrency:
      return Currency::FromRaw(I64(V));
    case varSingle: case varDouble: case varDate: {
      Double D = T == varSingle ? Double(Sgl(V)) : Dbl(V);
      // The range of the scaled 64-bit integer.
      if (!std::isfinite(D) || std::fabs(D) >= 922337203685477.5807) RaiseOverflow(T, varCurrency);
      return Currency::FromDouble(D);
    }
    case varOleStr: case varString: case varUString: {
      Currency C;
      if (!TryStrToCurr(Str(V), C)) RaiseCastError(T, varCurrency);
      return C;
    }
    default:
      if (IsCustomType(T)) return ToCurrency(CustomCastTo(V, varCurrency));
      RaiseCastError(T, varCurrency);
  }
}

Boolean VariantImpl::ToBoolean(const Variant& V) {
  TVarType T = Type(V);
  switch (T) {
    case varEmpty:
      return false;
    case varNull:
      CheckNullConvert(varBoolean);
      return false;
    case varSmallint: case varInteger: case varShortInt: case varByte: case varWord:
    case varLongWord: case varInt64: case varBoolean: case varCurrency:
      return I64(V) != 0;
    case varUInt64:
      return U64(V) != 0;
    case varSingle:
      return Sgl(V) != 0;
    case varDouble: case varDate:
      return Dbl(V) != 0;
    case varOleStr: case varString: case varUString: {
      bool B = false;
      if (!StrToBoolText(Str(V), B)) RaiseCastError(T, varBoolean);
      return B;
    }
    default:
      if (IsCustomType(T)) return ToBoolean(CustomCastTo(V, varBoolean));
      RaiseCastError(T, varBoolean);
  }
}

String VariantImpl::ToStr(const Variant& V, TVarType Target) {
  TVarType T = Type(V);
  switch (T) {
    case varEmpty:
      return String();
    case varNull:
      CheckNullConvert(Target);
      return NullAsStringValue();
    case varSmallint: case varInteger: case varShortInt: case varByte: case varWord:
    case varLongWord: case varInt64:
      return IntToStr(I64(V));
    case varUInt64:
      return UIntToStr(U64(V));
    case varBoolean:
      return BoolToStr(I64(V) != 0, true);
    case varSingle:
      // Single precision shows the digits a Single has, not those of its
      // widened double (0.1 and not 0.100000001490116).
      return FloatToStrF(Sgl(V), ffGeneral, 7, 0);
    case varDouble:
      return FloatToStr(Dbl(V));
    case varCurrency:
      return CurrToStr(Currency::FromRaw(I64(V)));
    case varDate:
      return DateTimeToStr(Dbl(V));
    case varOleStr: case varString: case varUString:
      return Str(V);
    default:
      if (IsCustomType(T)) return ToStr(CustomCastTo(V, Target), Target);
      RaiseCastError(T, Target);
  }
}

TDateTime VariantImpl::ToDate(const Variant& V) {
  TVarType T = Type(V);
  if (IsStrType(T)) {
    TDateTime D = 0;
    if (!TryStrToDateTime(Str(V), D)) RaiseCastError(T, varDate);
    return D;
  }
  if (IsCustomType(T)) return ToDate(CustomCastTo(V, varDate));
  Double D = ToDouble(V, varDate);
  if (!std::isfinite(D)) RaiseOverflow(T, varDate);
  return D;
}

// ---------------------------------------------------------------------------
// Accessors

Integer Variant::AsInteger() const {
  if (FType == varInteger) return static_cast<Integer>(FValue.VInt64);
  return static_cast<Integer>(VI::ToIntRange(*this, varInteger, INT32_MIN, INT32_MAX));
}

Int64 Variant::AsInt64() const {
  if (FType == varInt64 || FType == varInteger) return FValue.VInt64;
  return VI::ToIntRange(*this, varInt64, INT64_MIN, INT64_MAX);
}

Double Variant::AsDouble() const {
  if (FType == varDouble) return FValue.VDouble;
  return VI::ToDouble(*this, varDouble);
}

Currency Variant::AsCurrency() const { return VI::ToCurrency(*this); }

Boolean Variant::AsBoolean() const { return VI::ToBoolean(*this); }

String Variant::AsString() const {
  if (VI::IsStrType(FType)) return VI::Str(*this);
  return VI::ToStr(*this, varUString);
}

TDateTime Variant::AsDateTime() const { return VI::ToDate(*this); }

// ---------------------------------------------------------------------------
// VarAsType and friends

namespace {

Variant CastArray(const Variant& Source, TVarType AVarType) {
  TVarType Element = AVarType & varTypeMask;
  if (!(VI::Type(Source) & varArray) || !VI::IsArrayElementType(Element))
    VI::RaiseCastError(VI::Type(Source), AVarType);
  const TVarArray& Src = *VI::Arr(Source);
  Integer Dims = Integer(Src.Bounds.size());
  std::vector<Integer> Bounds;
  for (const TVarArrayBound& B : Src.Bounds) {
    Bounds.push_back(B.LowBound);
    Bounds.push_back(B.LowBound + B.ElementCount - 1);
  }
  Variant Result = VarArrayCreate(Bounds, Element);
  // Walk every index tuple, the first index fastest (the storage order).
  std::vector<Integer> Index(Dims);
  for (Integer d = 0; d < Dims; ++d) Index[d] = Src.Bounds[d].LowBound;
  std::size_t Count = Src.Count();
  for (std::size_t n = 0; n < Count; ++n) {
    Result.SetElement(Index.data(), Dims, Source.GetElement(Index.data(), Dims));
    for (Integer d = 0; d < Dims; ++d) {
      if (++Index[d] < Src.Bounds[d].LowBound + Src.Bounds[d].ElementCount) break;
      Index[d] = Src.Bounds[d].LowBound;
    }
  }
  return Result;
}

}  // namespace

Variant VarAsType(const Variant& Source, TVarType AVarType) {
  TVarType From = VI::Type(Source);
  if (AVarType == From) return Source;
  if (AVarType & varByRef || (AVarType & ~(varTypeMask | varArray)))
    throw EVariantBadVarTypeError(SVarBadType);
  if (AVarType & varArray) return CastArray(Source, AVarType);
  if (From & varArray) VI::RaiseCastError(From, AVarType);

  if (VI::IsCustomType(AVarType)) {
    TCustomVariantType* Handler = VI::Handler(AVarType);
    if (!Handler) throw EVariantBadVarTypeError(SVarBadType);
    Variant Dest;
    Handler->Cast(Dest, Source);
    return Dest;
  }
  if (VI::IsCustomType(From)) {
    if (AVarType == varVariant) return Source;
    TCustomVariantType* Handler = VI::Handler(From);
    if (!Handler) VI::RaiseCastError(From, AVarType);
    Variant Dest;
    Handler->CastTo(Dest, Source, AVarType);
    return Dest;
  }

  switch (AVarType) {
    case varEmpty:
      return Variant();
    case varNull:
      return Null();
    case varVariant:
      return Source;
    case varSmallint:
      return VI::MakeInt(AVarType, VI::ToIntRange(Source, AVarType, INT16_MIN, INT16_MAX));
    case varInteger:
      return VI::MakeInt(AVarType, VI::ToIntRange(Source, AVarType, INT32_MIN, INT32_MAX));
    case varShortInt:
      return VI::MakeInt(AVarType, VI::ToIntRange(Source, AVarType, INT8_MIN, INT8_MAX));
    case varByte:
      return VI::MakeInt(AVarType, VI::ToIntRange(Source, AVarType, 0, UINT8_MAX));
    case varWord:
      return VI::MakeInt(AVarType, VI::ToIntRange(Source, AVarType, 0, UINT16_MAX));
    case varLongWord:
      return VI::MakeInt(AVarType, VI::ToIntRange(Source, AVarType, 0, UINT32_MAX));
    case varInt64:
      return VI::MakeInt(AVarType, VI::ToIntRange(Source, AVarType, INT64_MIN, INT64_MAX));
    case varUInt64: {
      TVarInt I = VI::ToInt(Source, AVarType);
      if (I < 0 || I > TVarInt(UINT64_MAX)) VI::RaiseOverflow(From, AVarType);
      return VI::MakeUInt64(static_cast<UInt64>(I));
    }
    case varSingle: {
      Double D = VI::ToDouble(Source, AVarType);
      if (std::isfinite(D) && std::fabs(D) > FLT_MAX) VI::RaiseOverflow(From, AVarType);
      return Variant(static_cast<Single>(D));
    }
    case varDouble:
      return VI::MakeDouble(varDouble, VI::ToDouble(Source, AVarType));
    case varCurrency:
      return Variant(VI::ToCurrency(Source));
    case varDate:
      return VI::MakeDouble(varDate, VI::ToDate(Source));
    case varBoolean:
      return Variant(VI::ToBoolean(Source));
    case varOleStr: case varString: case varUString:
      // Every string type holds the same UTF-8: a long text is not copied.
      if (VI::IsStrType(From)) return VI::RetypeStr(Source, AVarType);
      return VI::MakeStr(AVarType, VI::ToStr(Source, AVarType));
    case varDispatch: case varError: case varUnknown: case varDecimal: case varRecord:
    case varStrArg: case varObject: case varUStrArg: case varAny:
      VI::RaiseCastError(From, AVarType);
    default:
      throw EVariantBadVarTypeError(SVarBadType);
  }
}

void VarCast(Variant& Dest, const Variant& Source, TVarType AVarType) {
  Variant R = VarAsType(Source, AVarType);
  Dest = std::move(R);
}

String VarToStr(const Variant& V) {
  if (VI::IsStrType(VI::Type(V))) return VI::Str(V);
  if (VI::Type(V) == varNull) return NullAsStringValue();
  return VI::ToStr(V, varUString);
}

String VarToStrDef(const Variant& V, const String& ADefault) {
  if (VI::Type(V) == varNull) return ADefault;
  return VarToStr(V);
}

TDateTime VarToDateTime(const Variant& V) { return VI::ToDate(V); }

}  // namespace vx
