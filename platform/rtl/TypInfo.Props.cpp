// The access routines of published properties, enumeration and set names.

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/TypInfo.h"
#include "platform/rtl/Variant.h"

namespace vx {

namespace {

using detail::AccessOf;
using detail::TPropAccess;

// Reads and writes published properties by PPropInfo or by name, converts their values to and from
// text and Variants, and decides whether a value equals its default. Overloads taking a name
// resolve it first and forward to the pointer overload. The typed getters and setters go through
// Reader or Writer, which check arguments, type kind and access direction before handing out the
// accessor. Setters of ordinals, enumerations and sets also pass CheckedOrdinal, so a range error
// arises before the property's setter runs. GetPropValue and SetPropValue dispatch on the type
// kind to these typed routines. No state is kept here; property lists come from
// detail::PropListOf.
const TTypeKinds OrdinalKinds{tkInteger, tkChar, tkWChar, tkEnumeration, tkSet, tkClass, tkInt64};

[[noreturn]] void RaiseUnknownProperty(const String& Name) { throw EPropertyError(SUnknownProperty, {Name}); }

[[noreturn]] void RaiseInvalidType(PPropInfo P) { throw EPropertyError(SInvalidPropertyType, {P->PropType->Name}); }

[[noreturn]] void RaiseRange() { throw ERangeError(SRangeError); }

// Must run before anything dereferences P. The instance is tested first, so when both arguments
// are null the error names Instance.
void CheckArgs(const TObject* Instance, PPropInfo P) {
  if (!Instance) throw EArgumentNilException(SParamIsNil, {"Instance"});
  if (!P) throw EArgumentNilException(SParamIsNil, {"PropInfo"});
}

// The accessors of P for reading, after checking the kind.
const TPropAccess& Reader(TObject* Instance, PPropInfo P, const TTypeKinds& Kinds) {
  CheckArgs(Instance, P);
  // The kind is tested before the direction, so a write-only property of the wrong kind reports
  // its type and not its access.
  if (!Kinds.Contains(P->PropType->Kind)) RaiseInvalidType(P);
  // HasGetter is also false when there is no accessor at all, which is what makes the dereference
  // in the return statement valid.
  if (!P->HasGetter()) throw EPropertyError(SWriteOnlyProperty);
  return *AccessOf(P);
}

// The write-side twin of Reader. The returned reference points into the property info, so it lives
// no longer than that info and its accessor.
const TPropAccess& Writer(TObject* Instance, PPropInfo P, const TTypeKinds& Kinds) {
  CheckArgs(Instance, P);
  if (!Kinds.Contains(P->PropType->Kind)) RaiseInvalidType(P);
  if (!P->HasSetter()) throw EPropertyError(SReadOnlyProperty);
  return *AccessOf(P);
}

// Shared by the overloads taking a name. A null instance and an unknown name both raise here, so
// the pointer overloads receive a valid PropInfo from them.
PPropInfo Find(TObject* Instance, const String& Name) {
  if (!Instance) throw EArgumentNilException(SParamIsNil, {"Instance"});
  return FindPropInfo(Instance, Name);
}

// The set members an ordinal image may hold: bits 0 .. count - 1.
UInt64 SetMask(PTypeInfo SetType) {
  // A component type with MaxValue 2 gives count 3 and the mask (1 << 3) - 1 = 7, one bit per
  // member. Without a component type the count is 0 and so is the mask, which leaves the empty set
  // as the one valid value.
  PTypeInfo comp = SetType->TypeData.CompType;
  Int64 count = comp ? comp->TypeData.MaxValue + 1 : 0;
  // Shifting a 64-bit value by 64 is undefined in C++, so this case has to be settled before the
  // shift below.
  if (count >= 64) return ~UInt64(0);
  return count <= 0 ? 0 : (UInt64(1) << count) - 1;
}

// Value checked against the range of an ordinal property's type.
Int64 CheckedOrdinal(PPropInfo P, Int64 Value) {
  const TTypeData& d = P->PropType->TypeData;
  switch (P->PropType->Kind) {
    case tkInteger:
    case tkChar:
    case tkWChar:
    case tkEnumeration:
      // A Cardinal also takes the 32-bit pattern of a negative Integer,
      // which is how streams of the class library hold large values.
      if (d.OrdType == otULong && P->PropType->Kind == tkInteger && Value < 0 && Value >= INT32_MIN)
        return static_cast<Int64>(static_cast<UInt32>(Value));
      // The bounds are those of the type info. An AnsiChar property takes 0 to 255, so 256 raises.
      // Type() on the builder can narrow them further for a single property.
      if (Value < d.MinValue || Value > d.MaxValue) RaiseRange();
      return Value;
    case tkSet:
      // A bit outside the mask stands for a member that does not exist. With three members the
      // mask is 7, so 5 passes and 8 raises.
      if (static_cast<UInt64>(Value) & ~SetMask(P->PropType)) RaiseRange();
      return Value;
    // Int64 and object values pass unchecked. UInt64 carries the bounds 0 and -1, and as signed
    // numbers no value could satisfy both.
    default:
      return Value;
  }
}

Int64 VariantToInt64(const Variant& V) {
  // Floats truncate, as the class library's Trunc does here.
  if (VarIsFloat(V)) {
    Double d = V.AsDouble();
    // Written as a negated range so that NaN, for which both comparisons are false, raises as
    // well. The upper bound is exclusive because 2^63 does not fit in an Int64, and casting it
    // would be undefined.
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) RaiseRange();
    return static_cast<Int64>(std::trunc(d));
  }
  return V.AsInt64();
}

// Compares identity, not structure: the three date types are aliases of Double with its kind and
// float type, and their own PTypeInfo is what tells them apart.
bool IsDateType(PTypeInfo T) {
  return T == TypeInfoTDateTime() || T == TypeInfoTDate() || T == TypeInfoTTime();
}

// Tests the base type, so an alias made from Boolean also counts as one; the alias copies the base
// pointer.
bool IsBooleanType(PTypeInfo T) { return T->Kind == tkEnumeration && T->TypeData.BaseType == TypeInfo<bool>(); }

}  // namespace

// ---------------------------------------------------------------------------
// Lists and lookup

TPropList GetPropInfos(TClass AClass) { return detail::PropListOf(AClass); }

// A null or non-class type info yields an empty list and does not raise.
TPropList GetPropInfos(PTypeInfo TypeInfo) {
  if (!TypeInfo || TypeInfo->Kind != tkClass) return {};
  return GetPropInfos(TypeInfo->TypeData.ClassType);
}

// Without SortList the order is that of the class table, inherited properties first. Sorting
// ignores case, and the result is a separate list the caller may change freely.
TPropList GetPropList(TClass AClass, TTypeKinds TypeKinds, bool SortList) {
  TPropList all = GetPropInfos(AClass);
  TPropList r;
  for (PPropInfo p : all)
    if (TypeKinds.Contains(p->PropType->Kind)) r.push_back(p);
  if (SortList)
    std::stable_sort(r.begin(), r.end(), [](PPropInfo a, PPropInfo b) { return CompareText(a->Name, b->Name) < 0; });
  return r;
}

TPropList GetPropList(PTypeInfo TypeInfo, TTypeKinds TypeKinds, bool SortList) {
  if (!TypeInfo || TypeInfo->Kind != tkClass) return {};
  return GetPropList(TypeInfo->TypeData.ClassType, TypeKinds, SortList);
}

// Uses the run-time class of the instance, so properties published by descendants of the static
// type are included.
TPropList GetPropList(const TObject* Instance, TTypeKinds TypeKinds, bool SortList) {
  if (!Instance) return {};
  return GetPropList(Instance->ClassType(), TypeKinds, SortList);
}

// Counts inherited properties too; a property redeclared in a descendant takes the place of the
// inherited one and counts once.
Integer GetPropCount(TClass AClass) { return static_cast<Integer>(GetPropInfos(AClass).size()); }

PPropInfo GetPropInfo(TClass AClass, const String& PropName, TTypeKinds AKinds) {
  // The first match by name, ignoring case, settles the search. If its kind is not in AKinds the
  // result is null, the same answer as for an unknown name.
  for (PPropInfo p : GetPropInfos(AClass))
    if (SameText(p->Name, PropName)) return AKinds.Contains(p->PropType->Kind) ? p : nullptr;
  return nullptr;
}

PPropInfo GetPropInfo(PTypeInfo TypeInfo, const String& PropName, TTypeKinds AKinds) {
  if (!TypeInfo || TypeInfo->Kind != tkClass) return nullptr;
  return GetPropInfo(TypeInfo->TypeData.ClassType, PropName, AKinds);
}

// A null instance gives null here, whereas FindPropInfo raises for it.
PPropInfo GetPropInfo(const TObject* Instance, const String& PropName, TTypeKinds AKinds) {
  if (!Instance) return nullptr;
  return GetPropInfo(Instance->ClassType(), PropName, AKinds);
}

// The raising form of GetPropInfo: its result is not null, so callers may dereference it directly.
PPropInfo FindPropInfo(TClass AClass, const String& PropName) {
  PPropInfo p = GetPropInfo(AClass, PropName);
  if (!p) RaiseUnknownProperty(PropName);
  return p;
}

PPropInfo FindPropInfo(const TObject* Instance, const String& PropName) {
  if (!Instance) throw EArgumentNilException(SParamIsNil, {"Instance"});
  return FindPropInfo(Instance->ClassType(), PropName);
}

bool IsPublishedProp(TClass AClass, const String& PropName) { return GetPropInfo(AClass, PropName) != nullptr; }
// A null instance answers false, unlike PropType below, which raises for it.
bool IsPublishedProp(const TObject* Instance, const String& PropName) {
  return GetPropInfo(Instance, PropName) != nullptr;
}

// Raises for an unknown name, so PropIsType raises too and does not answer false.
TTypeKind PropType(TClass AClass, const String& PropName) { return FindPropInfo(AClass, PropName)->PropType->Kind; }
TTypeKind PropType(const TObject* Instance, const String& PropName) {
  return FindPropInfo(Instance, PropName)->PropType->Kind;
}
bool PropIsType(TClass AClass, const String& PropName, TTypeKind TypeKind) {
  return PropType(AClass, PropName) == TypeKind;
}
bool PropIsType(const TObject* Instance, const String& PropName, TTypeKind TypeKind) {
  return PropType(Instance, PropName) == TypeKind;
}

bool IsStoredProp(TObject* Instance, PPropInfo PropInfo) {
  CheckArgs(Instance, PropInfo);
  // A predicate takes precedence over the constant; the constant is consulted when there is no
  // predicate.
  if (PropInfo->HasStoredProc()) {
    // The predicate belongs to the declaring class.
    if (!Instance->InheritsFrom(PropInfo->ClassType)) throw EInvalidCast(SInvalidCast);
    return PropInfo->FStoredProc(Instance);
  }
  return PropInfo->StoredConst();
}

bool IsStoredProp(TObject* Instance, const String& PropName) { return IsStoredProp(Instance, Find(Instance, PropName)); }

// ---------------------------------------------------------------------------
// Ordinals, enumerations, sets

Int64 GetOrdProp(TObject* Instance, PPropInfo PropInfo) {
  // OrdinalKinds includes tkClass, so an object property can be read here as well; the thunk
  // accessor then returns the pointer as a number.
  return Reader(Instance, PropInfo, OrdinalKinds).GetOrd(Instance, PropInfo->Index);
}
Int64 GetOrdProp(TObject* Instance, const String& PropName) { return GetOrdProp(Instance, Find(Instance, PropName)); }

void SetOrdProp(TObject* Instance, PPropInfo PropInfo, Int64 Value) {
  const TPropAccess& a = Writer(Instance, PropInfo, OrdinalKinds);
  // The checked value may differ from the argument: -1 given to a Cardinal property arrives at the
  // setter as 4294967295.
  a.SetOrd(Instance, PropInfo->Index, CheckedOrdinal(PropInfo, Value));
}
void SetOrdProp(TObject* Instance, const String& PropName, Int64 Value) {
  SetOrdProp(Instance, Find(Instance, PropName), Value);
}

String GetEnumProp(TObject* Instance, PPropInfo PropInfo) {
  Int64 v = Reader(Instance, PropInfo, {tkEnumeration}).GetOrd(Instance, PropInfo->Index);
  // A stored value outside the enumeration raises in GetEnumName, so reading as text can fail
  // where GetOrdProp succeeds.
  return GetEnumName(PropInfo->PropType, static_cast<Integer>(v));
}
String GetEnumProp(TObject* Instance, const String& PropName) { return GetEnumProp(Instance, Find(Instance, PropName)); }

void SetEnumProp(TObject* Instance, PPropInfo PropInfo, const String& Value) {
  const TPropAccess& a = Writer(Instance, PropInfo, {tkEnumeration});
  // GetEnumValue reports an unknown name as -1, and the test below turns that into a conversion
  // error before the setter is called.
  Integer v = GetEnumValue(PropInfo->PropType, Value);
  if (v < 0) throw EPropertyConvertError(SInvalidPropertyElement, {Value});
  a.SetOrd(Instance, PropInfo->Index, CheckedOrdinal(PropInfo, v));
}
void SetEnumProp(TObject* Instance, const String& PropName, const String& Value) {
  SetEnumProp(Instance, Find(Instance, PropName), Value);
}

String GetSetProp(TObject* Instance, PPropInfo PropInfo, bool Brackets) {
  // The bits are validated in SetToString, so a stored value with a bit beyond the last member
  // raises there.
  Int64 v = Reader(Instance, PropInfo, {tkSet}).GetOrd(Instance, PropInfo->Index);
  return SetToString(PropInfo->PropType, v, Brackets);
}
String GetSetProp(TObject* Instance, const String& PropName, bool Brackets) {
  return GetSetProp(Instance, Find(Instance, PropName), Brackets);
}

void SetSetProp(TObject* Instance, PPropInfo PropInfo, const String& Value) {
  const TPropAccess& a = Writer(Instance, PropInfo, {tkSet});
  // The text is parsed completely before SetOrd is called, so a wrong name leaves the property as
  // it was.
  a.SetOrd(Instance, PropInfo->Index, CheckedOrdinal(PropInfo, StringToSet(PropInfo->PropType, Value)));
}
void SetSetProp(TObject* Instance, const String& PropName, const String& Value) {
  SetSetProp(Instance, Find(Instance, PropName), Value);
}

String GetEnumName(PTypeInfo TypeInfo, Integer Value) {
  if (!TypeInfo) throw EArgumentNilException(SParamIsNil, {"TypeInfo"});
  switch (TypeInfo->Kind) {
    case tkInteger:
    case tkInt64:
      return IntToStr(Value);
    case tkEnumeration: {
      PTypeInfo base = TypeInfo->TypeData.BaseType ? TypeInfo->TypeData.BaseType : TypeInfo;
      // Decided before the range check, so a Boolean holding any value but 0, such as 255, is
      // named "True" and does not raise.
      if (base == vx::TypeInfo<bool>()) return Value != 0 ? "True" : "False";
      // An alias may have a narrower range than its base, so the bounds come from the type itself
      // while the names come from the base.
      if (Value < TypeInfo->TypeData.MinValue || Value > TypeInfo->TypeData.MaxValue) RaiseRange();
      const auto& names = base->TypeData.NameList;
      // The names are indexed by the ordinal itself, not by its distance from MinValue. This keeps
      // the index inside the list even if the bounds reach further than the names.
      if (Value < 0 || static_cast<std::size_t>(Value) >= names.size()) RaiseRange();
      return names[static_cast<std::size_t>(Value)];
    }
    default:
      throw EPropertyError(SInvalidPropertyType, {TypeInfo->Name});
  }
}

Integer GetEnumValue(PTypeInfo TypeInfo, const String& Name) {
  if (!TypeInfo) throw EArgumentNilException(SParamIsNil, {"TypeInfo"});
  // An integer type has no names, so the text is parsed as a number. This lets sets over integer
  // types be read from text such as "1,3".
  if (TypeInfo->Kind == tkInteger) return StrToInt(Name);
  // The result -1 stands both for a type without names and for a name that is not found; callers
  // test for a negative value.
  if (TypeInfo->Kind != tkEnumeration) return -1;
  PTypeInfo base = TypeInfo->TypeData.BaseType ? TypeInfo->TypeData.BaseType : TypeInfo;
  const auto& names = base->TypeData.NameList;
  // Matching ignores case, and the loop index is the ordinal to return. Members outside the type's
  // own bounds are not found even when the base names them.
  for (Int64 i = TypeInfo->TypeData.MinValue; i <= TypeInfo->TypeData.MaxValue; ++i)
    if (i >= 0 && static_cast<std::size_t>(i) < names.size() && SameText(names[static_cast<std::size_t>(i)], Name))
      return static_cast<Integer>(i);
  return -1;
}

// A span of ordinals and not the length of the name list: bounds 0 to 4 give 5. Other kinds give
// 0.
Integer GetEnumNameCount(PTypeInfo TypeInfo) {
  if (!TypeInfo || TypeInfo->Kind != tkEnumeration) return 0;
  return static_cast<Integer>(TypeInfo->TypeData.MaxValue - TypeInfo->TypeData.MinValue + 1);
}

String SetToString(PTypeInfo TypeInfo, Int64 Value, bool Brackets) {
  if (!TypeInfo) throw EArgumentNilException(SParamIsNil, {"TypeInfo"});
  if (TypeInfo->Kind != tkSet || !TypeInfo->TypeData.CompType)
    throw EPropertyError(SInvalidPropertyType, {TypeInfo->Name});
  UInt64 bits = static_cast<UInt64>(Value);
  // Stray bits raise before any text is built. The loop below therefore meets just bits the mask
  // allows.
  if (bits & ~SetMask(TypeInfo)) RaiseRange();
  String r;
  // Bit i stands for ordinal i, so members appear in ascending order: the value 5 (bits 0 and 2)
  // gives the first and third names, joined by a comma without a blank.
  for (Integer i = 0; i < 64; ++i)
    if (bits & (UInt64(1) << i)) {
      if (!r.empty()) r += ',';
      r += GetEnumName(TypeInfo->TypeData.CompType, i);
    }
  return Brackets ? "[" + r + "]" : r;
}

String SetToString(PPropInfo PropInfo, Int64 Value, bool Brackets) {
  if (!PropInfo) throw EArgumentNilException(SParamIsNil, {"PropInfo"});
  return SetToString(PropInfo->PropType, Value, Brackets);
}

Int64 StringToSet(PTypeInfo TypeInfo, const String& Value) {
  if (!TypeInfo) throw EArgumentNilException(SParamIsNil, {"TypeInfo"});
  if (TypeInfo->Kind != tkSet || !TypeInfo->TypeData.CompType)
    throw EPropertyError(SInvalidPropertyType, {TypeInfo->Name});
  // Names are separated by commas and blanks; a leading "[" and any "]" are
  // skipped, as the class library's reader of set text does.
  auto isSep = [](char c) { return c == ',' || c == ' ' || c == '\t' || c == ']'; };
  // This loop accepts blanks before and after the opening bracket.
  std::size_t i = 0;
  while (i < Value.size() && (Value[i] == '[' || Value[i] == ' ' || Value[i] == '\t')) ++i;
  UInt64 bits = 0;
  // Each pass takes one name and then its run of separators, so i always advances. For "[a, b]"
  // the passes give "a" and "b"; a name given twice sets the same bit again.
  while (i < Value.size()) {
    std::size_t start = i;
    while (i < Value.size() && !isSep(Value[i])) ++i;
    String name = Value.substr(start, i - start);
    while (i < Value.size() && isSep(Value[i])) ++i;
    // A text that starts with a separator gives an empty first name. "[]" takes this path and ends
    // with the empty set.
    if (name.empty()) continue;
    Integer v = GetEnumValue(TypeInfo->TypeData.CompType, name);
    if (v < 0) throw EPropertyConvertError(SInvalidPropertyElement, {name});
    // The image has 64 bits, so a larger ordinal has no place in it, and the shift below would be
    // undefined.
    if (v >= 64) RaiseRange();
    bits |= UInt64(1) << v;
  }
  return static_cast<Int64>(bits);
}

Int64 StringToSet(PPropInfo PropInfo, const String& Value) {
  if (!PropInfo) throw EArgumentNilException(SParamIsNil, {"PropInfo"});
  return StringToSet(PropInfo->PropType, Value);
}

// ---------------------------------------------------------------------------
// Objects, strings, floats, Int64, Variants, methods, interfaces

TObject* GetObjectProp(TObject* Instance, PPropInfo PropInfo, TClass MinClass) {
  TObject* v = Reader(Instance, PropInfo, {tkClass}).GetObject(Instance, PropInfo->Index);
  // An object of another class is answered with null, just like an empty property; the caller
  // cannot tell the two apart. A null MinClass turns the filter off.
  if (v && MinClass && !v->InheritsFrom(MinClass)) return nullptr;
  return v;
}
TObject* GetObjectProp(TObject* Instance, const String& PropName, TClass MinClass) {
  return GetObjectProp(Instance, Find(Instance, PropName), MinClass);
}

void SetObjectProp(TObject* Instance, PPropInfo PropInfo, TObject* Value) {
  Writer(Instance, PropInfo, {tkClass}).SetObject(Instance, PropInfo->Index, Value);
}
void SetObjectProp(TObject* Instance, const String& PropName, TObject* Value) {
  SetObjectProp(Instance, Find(Instance, PropName), Value);
}

// Gives the class from the property's type info, not that of the object currently held, so no
// getter runs.
TClass GetObjectPropClass(PPropInfo PropInfo) {
  if (!PropInfo) throw EArgumentNilException(SParamIsNil, {"PropInfo"});
  if (PropInfo->PropType->Kind != tkClass) RaiseInvalidType(PropInfo);
  return PropInfo->PropType->TypeData.ClassType;
}
TClass GetObjectPropClass(TObject* Instance, const String& PropName) {
  return GetObjectPropClass(Find(Instance, PropName));
}

String GetStrProp(TObject* Instance, PPropInfo PropInfo) {
  return Reader(Instance, PropInfo, tkStrings).GetStr(Instance, PropInfo->Index);
}
String GetStrProp(TObject* Instance, const String& PropName) { return GetStrProp(Instance, Find(Instance, PropName)); }

void SetStrProp(TObject* Instance, PPropInfo PropInfo, const String& Value) {
  Writer(Instance, PropInfo, tkStrings).SetStr(Instance, PropInfo->Index, Value);
}
void SetStrProp(TObject* Instance, const String& PropName, const String& Value) {
  SetStrProp(Instance, Find(Instance, PropName), Value);
}

Extended GetFloatProp(TObject* Instance, PPropInfo PropInfo) {
  return Reader(Instance, PropInfo, {tkFloat}).GetFloat(Instance, PropInfo->Index);
}
Extended GetFloatProp(TObject* Instance, const String& PropName) {
  return GetFloatProp(Instance, Find(Instance, PropName));
}

void SetFloatProp(TObject* Instance, PPropInfo PropInfo, Extended Value) {
  const TPropAccess& a = Writer(Instance, PropInfo, {tkFloat});
  // The check below covers Single and Double. 1e39 for a Single exceeds FLT_MAX (about 3.4e38) and
  // raises, while infinity and NaN are passed on unchanged.
  TFloatType ft = PropInfo->PropType->TypeData.FloatType;
  // A finite value too large for the storage is an overflow, not infinity.
  if (std::isfinite(Value)) {
    if ((ft == TFloatType::ftSingle && std::fabs(Value) > FLT_MAX) || (ft == TFloatType::ftDouble && std::fabs(Value) > DBL_MAX))
      throw EOverflow(SOverflow);
  }
  a.SetFloat(Instance, PropInfo->Index, Value);
}
void SetFloatProp(TObject* Instance, const String& PropName, Extended Value) {
  SetFloatProp(Instance, Find(Instance, PropName), Value);
}

Int64 GetInt64Prop(TObject* Instance, PPropInfo PropInfo) {
  // Accepts tkInt64 alone, while GetOrdProp reads the 32-bit kinds as well. A UInt64 comes back as
  // its bit pattern, so large values look negative.
  return Reader(Instance, PropInfo, {tkInt64}).GetOrd(Instance, PropInfo->Index);
}
Int64 GetInt64Prop(TObject* Instance, const String& PropName) {
  return GetInt64Prop(Instance, Find(Instance, PropName));
}

void SetInt64Prop(TObject* Instance, PPropInfo PropInfo, Int64 Value) {
  // Goes straight to the accessor, since CheckedOrdinal would return an Int64 unchanged anyway.
  Writer(Instance, PropInfo, {tkInt64}).SetOrd(Instance, PropInfo->Index, Value);
}
void SetInt64Prop(TObject* Instance, const String& PropName, Int64 Value) {
  SetInt64Prop(Instance, Find(Instance, PropName), Value);
}

Variant GetVariantProp(TObject* Instance, PPropInfo PropInfo) {
  Variant v;
  Reader(Instance, PropInfo, {tkVariant}).GetVariant(Instance, PropInfo->Index, v);
  return v;
}
Variant GetVariantProp(TObject* Instance, const String& PropName) {
  return GetVariantProp(Instance, Find(Instance, PropName));
}

void SetVariantProp(TObject* Instance, PPropInfo PropInfo, const Variant& Value) {
  Writer(Instance, PropInfo, {tkVariant}).SetVariant(Instance, PropInfo->Index, Value);
}
void SetVariantProp(TObject* Instance, const String& PropName, const Variant& Value) {
  SetVariantProp(Instance, Find(Instance, PropName), Value);
}

TMethod GetMethodProp(TObject* Instance, PPropInfo PropInfo) {
  return Reader(Instance, PropInfo, {tkMethod}).GetMethod(Instance, PropInfo->Index);
}
TMethod GetMethodProp(TObject* Instance, const String& PropName) {
  return GetMethodProp(Instance, Find(Instance, PropName));
}

void SetMethodProp(TObject* Instance, PPropInfo PropInfo, const TMethod& Value) {
  Writer(Instance, PropInfo, {tkMethod}).SetMethod(Instance, PropInfo->Index, Value);
}
void SetMethodProp(TObject* Instance, const String& PropName, const TMethod& Value) {
  SetMethodProp(Instance, Find(Instance, PropName), Value);
}

IInterface* GetInterfaceProp(TObject* Instance, PPropInfo PropInfo) {
  return Reader(Instance, PropInfo, {tkInterface}).GetInterface(Instance, PropInfo->Index);
}
IInterface* GetInterfaceProp(TObject* Instance, const String& PropName) {
  return GetInterfaceProp(Instance, Find(Instance, PropName));
}

void SetInterfaceProp(TObject* Instance, PPropInfo PropInfo, IInterface* Value) {
  Writer(Instance, PropInfo, {tkInterface}).SetInterface(Instance, PropInfo->Index, Value);
}
void SetInterfaceProp(TObject* Instance, const String& PropName, IInterface* Value) {
  SetInterfaceProp(Instance, Find(Instance, PropName), Value);
}

// ---------------------------------------------------------------------------
// Any property as a Variant

Variant GetPropValue(TObject* Instance, PPropInfo PropInfo, bool PreferStrings) {
  // Needed ahead of the typed getters' own checks, because the type is read from PropInfo on the
  // next line.
  CheckArgs(Instance, PropInfo);
  PTypeInfo t = PropInfo->PropType;
  switch (t->Kind) {
    case tkInteger:
      // A Cardinal must stay unsigned: 4294967295 cast to Integer would end up in the Variant as
      // -1.
      if (t->TypeData.OrdType == otULong) return Variant(static_cast<unsigned>(GetOrdProp(Instance, PropInfo)));
      return Variant(static_cast<Integer>(GetOrdProp(Instance, PropInfo)));
    case tkChar:
    case tkWChar: {
      Int64 c = GetOrdProp(Instance, PropInfo);
      // With PreferStrings the code point is passed as char32_t to select the character form of
      // Variant; otherwise the caller gets its number.
      if (PreferStrings) return Variant(static_cast<char32_t>(c));
      return Variant(static_cast<Integer>(c));
    }
    case tkEnumeration:
      // Tested before PreferStrings, so a Boolean property gives a Boolean Variant in both modes.
      if (IsBooleanType(t)) return Variant(GetOrdProp(Instance, PropInfo) != 0);
      if (PreferStrings) return Variant(GetEnumProp(Instance, PropInfo));
      return Variant(static_cast<Integer>(GetOrdProp(Instance, PropInfo)));
    case tkSet:
      if (PreferStrings) return Variant(GetSetProp(Instance, PropInfo));
      return Variant(static_cast<Int64>(GetOrdProp(Instance, PropInfo)));
    case tkFloat: {
      Extended f = GetFloatProp(Instance, PropInfo);
      // Has to come before the tests of FloatType: the date types are aliases of Double and would
      // otherwise end up as plain numbers.
      if (IsDateType(t)) return VarFromDateTime(static_cast<TDateTime>(f));
      if (t->TypeData.FloatType == TFloatType::ftCurr) return Variant(detail::ExtendedToCurrency(f));
      if (t->TypeData.FloatType == TFloatType::ftSingle) return Variant(static_cast<float>(f));
      return Variant(static_cast<double>(f));
    }
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString:
      return Variant(GetStrProp(Instance, PropInfo));
    case tkVariant:
      return GetVariantProp(Instance, PropInfo);
    case tkInt64:
      // The getter returns the bit pattern as Int64; the cast restores values from 2^63 upwards.
      if (t->TypeData.OrdType == otULong) return Variant(static_cast<UInt64>(GetInt64Prop(Instance, PropInfo)));
      return Variant(static_cast<Int64>(GetInt64Prop(Instance, PropInfo)));
    case tkClass:
      // The object's address as a number. SetPropValue has no counterpart and raises for tkClass,
      // so this value cannot be written back through it.
      return Variant(static_cast<Int64>(GetOrdProp(Instance, PropInfo)));
    default:
      RaiseInvalidType(PropInfo);
  }
}

Variant GetPropValue(TObject* Instance, const String& PropName, bool PreferStrings) {
  return GetPropValue(Instance, Find(Instance, PropName), PreferStrings);
}

void SetPropValue(TObject* Instance, PPropInfo PropInfo, const Variant& Value) {
  CheckArgs(Instance, PropInfo);
  PTypeInfo t = PropInfo->PropType;
  switch (t->Kind) {
    case tkInteger:
      // Fractions are cut off before the range check: for a Byte property 255.9 becomes 255 and
      // passes, while 256.0 raises.
      SetOrdProp(Instance, PropInfo, VariantToInt64(Value));
      break;
    case tkChar:
    case tkWChar:
      if (VarIsStr(Value)) {
        String s = VarToStr(Value);
        // An empty string holds no character to assign, so it raises before the decoder is called.
        if (s.empty()) detail::RaiseInvalidPropertyValue();
        std::size_t pos = 0;
        // Takes the first code point of the text and ignores the rest, so "AB" sets 65. A code
        // point above the type's maximum raises in SetOrdProp.
        SetOrdProp(Instance, PropInfo, static_cast<Int64>(Utf8NextCodePoint(s, pos)));
      } else {
        SetOrdProp(Instance, PropInfo, VariantToInt64(Value));
      }
      break;
    case tkEnumeration:
      // Text is looked up as a member name, so the string "1" raises for an ordinary enumeration
      // although the number 1 is accepted.
      if (VarIsStr(Value))
        SetEnumProp(Instance, PropInfo, VarToStr(Value));
      else if (VarType(Value) == varBoolean)
        SetOrdProp(Instance, PropInfo, Value.AsBoolean() ? 1 : 0);
      else
        SetOrdProp(Instance, PropInfo, VariantToInt64(Value));
      break;
    case tkSet:
      // Text takes the route of SetSetProp, with or without brackets; any other Variant is read as
      // the bit image, so 5 selects members 0 and 2.
      if (VarIsStr(Value))
        SetSetProp(Instance, PropInfo, VarToStr(Value));
      else
        SetOrdProp(Instance, PropInfo, VariantToInt64(Value));
      break;
    case tkFloat:
      // Dates and Currency are converted by their own routes. Currency goes by way of its Extended
      // form, not through Double, which could not hold all its digits for large amounts.
      if (IsDateType(t))
        SetFloatProp(Instance, PropInfo, VarToDateTime(Value));
      else if (t->TypeData.FloatType == TFloatType::ftCurr)
        SetFloatProp(Instance, PropInfo, Value.AsCurrency().ToExtended());
      else
        SetFloatProp(Instance, PropInfo, Value.AsDouble());
      break;
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString:
      SetStrProp(Instance, PropInfo, VarToStr(Value));
      break;
    case tkVariant:
      SetVariantProp(Instance, PropInfo, Value);
      break;
    case tkInt64:
      SetInt64Prop(Instance, PropInfo, VariantToInt64(Value));
      break;
    default:
      // An object or method cannot be made from a Variant safely.
      RaiseInvalidType(PropInfo);
  }
}

void SetPropValue(TObject* Instance, const String& PropName, const Variant& Value) {
  SetPropValue(Instance, Find(Instance, PropName), Value);
}

// ---------------------------------------------------------------------------
// Defaults

namespace {

// The answer of the OnGetLookupInfo event, gathered for the default tests. With all pointers null,
// as when no event is given, the declared defaults apply.
struct TLookupInfo {
  // The object whose property values replace the declared defaults while AncestorValid is true.
  TPersistent* Ancestor = nullptr;
  TPersistent* Root = nullptr;
  // Its class is asked whether it publishes a handler that a method property refers to.
  TComponent* LookupRoot = nullptr;
  TComponent* RootAncestor = nullptr;
  // Must be true before Ancestor is dereferenced; the tests below rely on it alone.
  bool AncestorValid = false;
};

// A null or non-component object answers false, because dynamic_cast gives null for both.
bool IsSubComponent(TObject* Obj) {
  auto* c = dynamic_cast<TComponent*>(Obj);
  return c && c->ComponentStyle().Contains(csSubComponent);
}

// Pairs a component of the ancestor root with its counterpart in the present root: each is owned
// by its own root and both have the same name, ignoring case. Two different objects named
// "Button1" can thus count as the same reference.
bool ObjectAncestorMatch(const TLookupInfo& L, TComponent* AncestorValue, TComponent* Value) {
  return AncestorValue && AncestorValue->Owner() == L.RootAncestor && Value &&
         static_cast<TPersistent*>(Value->Owner()) == L.Root &&
         SameText(AncestorValue->Name(), Value->Name());
}

bool IsDefaultObjectProp(TObject* Instance, PPropInfo P, const TLookupInfo& L) {
  TObject* value = GetObjectProp(Instance, P);
  auto isDefault = [&] {
    // Stays null without a valid ancestor, so the value is then default exactly when it is null.
    TObject* ancestorValue = nullptr;
    if (L.AncestorValid) {
      ancestorValue = GetObjectProp(L.Ancestor, P);
      if (ObjectAncestorMatch(L, dynamic_cast<TComponent*>(ancestorValue), dynamic_cast<TComponent*>(value)))
        ancestorValue = value;
    }
    return value == ancestorValue;
  };
  // An empty property is still a change when the ancestor holds an object there.
  if (!value) return isDefault();
  // An object that is not a TPersistent has no published properties to compare and counts as
  // default.
  if (!Is<TPersistent>(value)) return true;
  auto* comp = dynamic_cast<TComponent*>(value);
  if (comp && !comp->ComponentStyle().Contains(csSubComponent)) {
    // A reference to a component can only be written when it has a name.
    if (!isDefault() && !comp->Name().empty()) return false;
    return true;
  }
  // Sub-objects are compared by the caller, property by property.
  return false;
}

// Compares method entries, not TMethod values: the objects of an instance and its ancestor differ
// even when both use the same handler.
bool IsDefaultMethodProp(TObject* Instance, PPropInfo P, const TLookupInfo& L) {
  TMethod value = GetMethodProp(Instance, P);
  // Looked up by name in the class of the target object. An unassigned value, or a name that class
  // does not publish, gives null.
  TMethodCode code = value.Assigned() ? MethodAddress(value.Data->ClassType(), value.Name) : nullptr;
  TMethodCode ancestorCode = nullptr;
  if (L.AncestorValid) {
    TMethod a = GetMethodProp(L.Ancestor, P);
    ancestorCode = a.Assigned() ? MethodAddress(a.Data->ClassType(), a.Name) : nullptr;
  }
  // Also covers the case that neither side has a resolvable handler. If the ancestor has one and
  // this object has none, the result is false, so the cleared handler is noticed.
  if (code == ancestorCode) return true;
  // A handler the lookup root does not publish cannot be written by name.
  return code && L.LookupRoot && MethodName(L.LookupRoot->ClassType(), code).empty();
}

}  // namespace

bool IsDefaultPropertyValue(TObject* Instance, PPropInfo PropInfo, TGetLookupInfoEvent OnGetLookupInfo) {
  CheckArgs(Instance, PropInfo);
  TLookupInfo L;
  if (OnGetLookupInfo) OnGetLookupInfo(L.Ancestor, L.Root, L.LookupRoot, L.RootAncestor);
  // Ancestor values count only when the root descends from the class of the root ancestor;
  // otherwise the declared defaults are used.
  L.AncestorValid = L.Ancestor && L.RootAncestor && L.Root && L.Root->InheritsFrom(L.RootAncestor->ClassType());

  // A value that cannot be read cannot be compared, and the getters below would raise for it.
  if (!PropInfo->HasGetter()) return true;
  // A read-only property has nothing to assign, except when it holds a subcomponent, whose own
  // properties may have changed. Such an object goes on to the tkClass case.
  if (!PropInfo->HasSetter() &&
      !(PropInfo->PropType->Kind == tkClass && IsSubComponent(GetObjectProp(Instance, PropInfo))))
    return true;

  PTypeInfo t = PropInfo->PropType;
  switch (t->Kind) {
    case tkInteger:
    case tkChar:
    case tkWChar:
    case tkEnumeration:
    case tkSet: {
      Int64 v = GetOrdProp(Instance, PropInfo);
      // The ancestor's value outranks the declared default: with Default(0), a 0 here and a 5 in
      // the ancestor is not default.
      if (L.AncestorValid) return v == GetOrdProp(L.Ancestor, PropInfo);
      // Without a declared default an ordinal is reported as changed whatever its value, even 0.
      if (PropInfo->Default == TPropInfo::NoDefault) return false;
      // A Cardinal's default is held as an Integer.
      if (t->Kind == tkInteger && t->TypeData.OrdType == otULong)
        return static_cast<UInt32>(v) == static_cast<UInt32>(PropInfo->Default);
      // The default has room for 32 members, so higher bits must be clear. With default 1, the
      // value 2^32 + 1 has equal low halves but a member at bit 32, and is not default.
      if (t->Kind == tkSet) return static_cast<UInt32>(v) == static_cast<UInt32>(PropInfo->Default) && (v >> 32) == 0;
      return v == PropInfo->Default;
    }
    case tkFloat: {
      Extended v = GetFloatProp(Instance, PropInfo);
      // An exact comparison; NaN equals nothing, so a NaN value is never default.
      if (L.AncestorValid) return v == GetFloatProp(L.Ancestor, PropInfo);
      return v == 0;
    }
    case tkInt64: {
      Int64 v = GetInt64Prop(Instance, PropInfo);
      if (L.AncestorValid) return v == GetInt64Prop(L.Ancestor, PropInfo);
      // Unlike the smaller ordinals, an Int64 without a declared default is compared with 0.
      return v == (PropInfo->Default == TPropInfo::NoDefault ? 0 : PropInfo->Default);
    }
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString: {
      String v = GetStrProp(Instance, PropInfo);
      if (L.AncestorValid) return v == GetStrProp(L.Ancestor, PropInfo);
      return v.empty();
    }
    case tkClass:
      return IsDefaultObjectProp(Instance, PropInfo, L);
    case tkMethod:
      return IsDefaultMethodProp(Instance, PropInfo, L);
    case tkVariant: {
      Variant v = GetVariantProp(Instance, PropInfo);
      if (L.AncestorValid) return VarSameValue(v, GetVariantProp(L.Ancestor, PropInfo));
      return VarIsClear(v);
    }
    case tkInterface: {
      // Compared by pointer, so two interfaces of one object count as different when their
      // pointers differ.
      IInterface* v = GetInterfaceProp(Instance, PropInfo);
      if (L.AncestorValid) return v == GetInterfaceProp(L.Ancestor, PropInfo);
      return v == nullptr;
    }
    // Kinds without a comparison above count as default.
    default:
      return true;
  }
}

}  // namespace vx
