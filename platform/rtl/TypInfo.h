#pragma once
// Run-time type information: what the library knows at run time about the
// types of published properties, and the published properties and methods of
// each class. Component streaming, the property filer, storage and the object
// inspector work through it.
//
// Declaring the published interface of a class, in the class's source (at
// namespace vx scope, or at global scope with a qualified class name):
//
//   VX_PUBLISHED(TFoo) {
//     Prop("Width", &TFoo::Width, &TFoo::SetWidth).Default(64);
//     Prop("Caption", &TFoo::Caption, &TFoo::SetCaption);
//     Prop("Color", &TFoo::Color, &TFoo::SetColor).Type(TypeInfoTColor()).Default(clWindow);
//     Prop("Font", &TFoo::Font, &TFoo::SetFont);
//     Prop("Items", &TFoo::Items, &TFoo::SetItems).Stored(&TFoo::IsItemsStored);
//     Event("OnClick", &TFoo::OnClick, &TFoo::SetOnClick);
//     Method("ButtonClick", &TFoo::ButtonClick);
//   }
//
// Properties are listed in declaration order, inherited ones first. A class
// that redeclares an inherited property (Redeclare("Width").Default(80))
// keeps it at the inherited position. The block runs once, on the first query
// about the class or a descendant, so it may use anything that is ready by
// then. Getters and setters must be accessible from the block: public, or the
// class declares `friend class TPublisher<TFoo>;`.
//
// Enumerations used as property types name their members once, next to the
// enumeration (the members must be numbered 0, 1, 2, ... in order):
//
//   enum TAlignment { taLeftJustify, taRightJustify, taCenter };
//   VX_ENUM_NAMES(TAlignment, taLeftJustify, taRightJustify, taCenter)
//
// A set property is a TSet<E, N> over such an enumeration; its type
// information is made from the enumeration's (VX_SET_NAME names it).
//
// Events: the class library's method pointer (object + code) becomes
// TMethod { Data, Name }: an object and the name of a method that its class
// publishes with Method(...). SetMethodProp installs a std::function that
// calls that method on that object; the function remembers the object and the
// name, so GetMethodProp gives them back, also after the event value was
// copied to another component. A function assigned by plain code (a lambda)
// has no name: GetMethodProp answers { nullptr, "" } for it and streaming does
// not write it. The method's signature must be the event's exactly.
//
// Errors: a missing property raises EPropertyError "Property %s does not
// exist"; an access routine used on a property of another kind raises
// EPropertyError "Invalid property type: %s"; a value outside the type's
// range raises ERangeError; an unknown enumeration or set member name raises
// EPropertyConvertError "Invalid property element: %s". A failed call changes
// nothing.

#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/rtl/Currency.h"  // clang checks ExtendedToCurrency's non-dependent call below
#include "platform/rtl/Events.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Types.h"

namespace vx {

class Variant;
class Currency;
class IInterface;
class TComponent;
class TPersistent;

VX_DECLARE_EXCEPTION(EPropertyError, Exception)
VX_DECLARE_EXCEPTION(EPropertyConvertError, Exception)

// The kinds of type, with the class library's ordinals.
enum TTypeKind {
  tkUnknown,
  tkInteger,
  tkChar,
  tkEnumeration,
  tkFloat,
  tkString,
  tkSet,
  tkClass,
  tkMethod,
  tkWChar,
  tkLString,
  tkWString,
  tkVariant,
  tkArray,
  tkRecord,
  tkInterface,
  tkInt64,
  tkDynArray,
  tkUString,
  tkClassRef,
  tkPointer,
  tkProcedure
};
using TTypeKinds = TSet<TTypeKind, 32>;

// Every kind; methods; every kind but methods and tkUnknown (what storage and
// inspectors list); the string kinds.
inline const TTypeKinds tkAny = TTypeKinds::FromBits((UInt64(1) << (tkProcedure + 1)) - 1);
inline const TTypeKinds tkMethods = TTypeKinds{tkMethod};
inline const TTypeKinds tkProperties = tkAny - tkMethods - TTypeKinds{tkUnknown};
inline const TTypeKinds tkStrings = TTypeKinds{tkString, tkLString, tkWString, tkUString};

// The storage of an ordinal type.
enum TOrdType { otSByte, otUByte, otSWord, otUWord, otSLong, otULong };
// The storage of a float type.
// The database framework's field types use the same member names, so the
// float types live in a namespace of their own: write TFloatType::ftDouble.
namespace typinfo {
enum TFloatType { ftSingle, ftDouble, ftExtended, ftComp, ftCurr };
}  // namespace typinfo
using typinfo::TFloatType;

struct TTypeInfo;
using PTypeInfo = const TTypeInfo*;

// The kind-specific part of a type's information.
struct TTypeData {
  // Integer, char and enumeration types (and Int64, whose range is the full
  // 64 bits; UInt64 keeps the bit pattern: MaxValue is -1).
  TOrdType OrdType = otSLong;
  Int64 MinValue = 0;
  Int64 MaxValue = 0;
  // Enumerations: the enumeration whose names these are (the type itself).
  PTypeInfo BaseType = nullptr;
  // Enumerations: the member names by ordinal.
  std::vector<String> NameList;
  // Sets: the type of the elements (an enumeration).
  PTypeInfo CompType = nullptr;
  // Floats.
  TFloatType FloatType = TFloatType::ftDouble;
  // Classes: the class.
  TClass ClassType = nullptr;
};

// The information of one type: its kind, its name and the data of its kind.
// Instances live for the whole program and are compared by address.
struct TTypeInfo {
  TTypeKind Kind = tkUnknown;
  String Name;
  TTypeData TypeData;
};

inline const TTypeData* GetTypeData(PTypeInfo TypeInfo) { return TypeInfo ? &TypeInfo->TypeData : nullptr; }

// A method value: an object and the name of a method its class publishes.
// Unassigned: Data is null and Name empty.
struct TMethod {
  TObject* Data = nullptr;
  String Name;
  bool Assigned() const { return Data != nullptr && !Name.empty(); }
  friend bool operator==(const TMethod&, const TMethod&) = default;
};

namespace detail {
class TPropAccess;
struct TMethodEntry;
struct TClassEntry;
struct TPropAccessFriend;
template <class T>
struct TTypeTag {};
}  // namespace detail

// A published method of a class; what MethodAddress finds. Null: none.
using TMethodCode = const detail::TMethodEntry*;

// The information of one published property.
class TPropInfo {
 public:
  String Name;
  PTypeInfo PropType = nullptr;
  // The declared default of an ordinal property, NoDefault when none.
  Integer Default = NoDefault;
  // The index of an indexed property (IndexedProp), NoIndex otherwise.
  Integer Index = NoIndex;
  // The position among the published properties of the class that declared
  // it, inherited ones counted.
  SmallInt NameIndex = 0;
  // The class that declared (or redeclared) the property.
  TClass ClassType = nullptr;
  // The integers a stream may set (ReadRange); the reader passes over any
  // other value and goes on with the rest of the stream.
  Int64 ReadMin = MinInt64;
  Int64 ReadMax = MaxInt64;

  static constexpr Integer NoDefault = Integer(0x80000000u);
  static constexpr Integer NoIndex = Integer(0x80000000u);

  TPropInfo() = default;
  TPropInfo(const TPropInfo&) = default;
  TPropInfo& operator=(const TPropInfo&) = delete;

  // Whether the property can be read (has a getter) and written (has a setter).
  bool HasGetter() const;
  bool HasSetter() const;
  // The stored rule is a constant (StoredConst) unless a predicate is set.
  bool HasStoredProc() const { return static_cast<bool>(FStoredProc); }
  bool StoredConst() const { return FStored; }

 private:
  friend class TPropBuilder;
  friend struct detail::TPropAccessFriend;
  friend bool IsStoredProp(TObject* Instance, const TPropInfo* PropInfo);
  std::shared_ptr<const detail::TPropAccess> FAccess;
  std::function<bool(TObject*)> FStoredProc;
  bool FStored = true;
};
using PPropInfo = const TPropInfo*;
// A list of published properties (GetPropList, GetPropInfos).
using TPropList = std::vector<PPropInfo>;

// ---------------------------------------------------------------------------
// Type information of types

// The type information of T: integers, Boolean, chars, floats, Currency,
// String, Variant, enumerations declared with VX_ENUM_NAMES, TSet over them,
// pointers to classes (T*), to interfaces (I*) and std::function events.
template <class T>
PTypeInfo TypeInfo();

// The type information of a class (its ClassInfo), made on first use.
PTypeInfo ClassTypeInfo(TClass AClass);

// Type information for names that are aliases in C++ (TDateTime is Double,
// TColor is Integer): use them with Prop(...).Type(...), so that storage and
// streaming see the declared type (IdentToColor applies to TColor).
PTypeInfo TypeInfoTDateTime();
PTypeInfo TypeInfoTDate();
PTypeInfo TypeInfoTTime();
PTypeInfo TypeInfoTColor();
PTypeInfo TypeInfoTCursor();
// Type information named AName with the kind and data of ABase; the same
// pointer for the same name and base every time. For a unit's own alias types.
PTypeInfo MakeAliasTypeInfo(const String& AName, PTypeInfo ABase);

// Enumeration names. GetEnumName gives the decimal number for an integer
// type and raises ERangeError for a value outside an enumeration; GetEnumValue
// is case-insensitive, -1 when the name is no member (for an integer type it
// parses the number).
String GetEnumName(PTypeInfo TypeInfo, Integer Value);
Integer GetEnumValue(PTypeInfo TypeInfo, const String& Name);
Integer GetEnumNameCount(PTypeInfo TypeInfo);

// Sets as text: "a,b" or with Brackets "[a,b]", members in ordinal order.
// StringToSet accepts brackets and blanks; an unknown member name raises
// EPropertyConvertError. Value holds the members as bits (ordinal i is bit i).
String SetToString(PTypeInfo TypeInfo, Int64 Value, bool Brackets = false);
String SetToString(PPropInfo PropInfo, Int64 Value, bool Brackets = false);
Int64 StringToSet(PTypeInfo TypeInfo, const String& Value);
Int64 StringToSet(PPropInfo PropInfo, const String& Value);

template <class E, std::size_t N>
String SetToString(const TSet<E, N>& Value, bool Brackets = false) {
  return SetToString(TypeInfo<TSet<E, N>>(), static_cast<Int64>(Value.ToBits()), Brackets);
}
template <class S>
S StringToSet(const String& Value) {
  return S::FromBits(static_cast<UInt64>(StringToSet(TypeInfo<S>(), Value)));
}

// ---------------------------------------------------------------------------
// Published properties and methods

// The published properties in declaration order, inherited ones first. For a
// type that is no class: none.
TPropList GetPropInfos(PTypeInfo TypeInfo);
TPropList GetPropInfos(TClass AClass);
// The published properties whose kind is in TypeKinds, sorted by name (letter
// case ignored) when SortList is set, else in declaration order.
TPropList GetPropList(PTypeInfo TypeInfo, TTypeKinds TypeKinds = tkAny, bool SortList = true);
TPropList GetPropList(TClass AClass, TTypeKinds TypeKinds = tkAny, bool SortList = true);
TPropList GetPropList(const TObject* Instance, TTypeKinds TypeKinds = tkAny, bool SortList = true);
Integer GetPropCount(TClass AClass);

// The property of the name (letter case ignored) and of a kind in AKinds, or null.
PPropInfo GetPropInfo(PTypeInfo TypeInfo, const String& PropName, TTypeKinds AKinds = tkAny);
PPropInfo GetPropInfo(TClass AClass, const String& PropName, TTypeKinds AKinds = tkAny);
PPropInfo GetPropInfo(const TObject* Instance, const String& PropName, TTypeKinds AKinds = tkAny);
// As GetPropInfo, raising EPropertyError "Property %s does not exist" when there is none.
PPropInfo FindPropInfo(TClass AClass, const String& PropName);
PPropInfo FindPropInfo(const TObject* Instance, const String& PropName);

bool IsPublishedProp(TClass AClass, const String& PropName);
bool IsPublishedProp(const TObject* Instance, const String& PropName);
// The kind of the named property (EPropertyError when there is none).
TTypeKind PropType(TClass AClass, const String& PropName);
TTypeKind PropType(const TObject* Instance, const String& PropName);
bool PropIsType(TClass AClass, const String& PropName, TTypeKind TypeKind);
bool PropIsType(const TObject* Instance, const String& PropName, TTypeKind TypeKind);

// The stored rule of the property for Instance (true without one).
bool IsStoredProp(TObject* Instance, PPropInfo PropInfo);
bool IsStoredProp(TObject* Instance, const String& PropName);

// What a writer compares against: the ancestor being written against (or
// null), the root being written, the root the lookups are made from and the
// ancestor of the root.
using TGetLookupInfoEvent = std::function<void(TPersistent*& Ancestor, TPersistent*& Root,
                                               TComponent*& LookupRoot, TComponent*& RootAncestor)>;
// Whether the property holds its default, so that a writer leaves it out.
// Without a valid ancestor: ordinals equal to a declared default (never
// without one), floats and Int64 0, strings empty, Variants unassigned,
// events without a name (or a name the lookup root does not publish), object
// properties nil, or a component that is no sub-component and has no name;
// other persistent objects are left to the caller (false). With an ancestor
// the value is compared with the ancestor's, components by owner and name. A
// property that cannot be read, or not written and is no sub-component, is
// default.
bool IsDefaultPropertyValue(TObject* Instance, PPropInfo PropInfo, TGetLookupInfoEvent OnGetLookupInfo = nullptr);

// Ordinals: integers, chars, enumerations, sets (as bits), classes (the
// object's address) and Int64. A value outside the type's range raises
// ERangeError (a Cardinal also takes the 32-bit pattern of a negative value).
Int64 GetOrdProp(TObject* Instance, PPropInfo PropInfo);
Int64 GetOrdProp(TObject* Instance, const String& PropName);
void SetOrdProp(TObject* Instance, PPropInfo PropInfo, Int64 Value);
void SetOrdProp(TObject* Instance, const String& PropName, Int64 Value);

String GetEnumProp(TObject* Instance, PPropInfo PropInfo);
String GetEnumProp(TObject* Instance, const String& PropName);
// Takes a member name, letter case ignored.
void SetEnumProp(TObject* Instance, PPropInfo PropInfo, const String& Value);
void SetEnumProp(TObject* Instance, const String& PropName, const String& Value);

String GetSetProp(TObject* Instance, PPropInfo PropInfo, bool Brackets = false);
String GetSetProp(TObject* Instance, const String& PropName, bool Brackets = false);
void SetSetProp(TObject* Instance, PPropInfo PropInfo, const String& Value);
void SetSetProp(TObject* Instance, const String& PropName, const String& Value);

// With MinClass, an object not of that class reads as nil.
TObject* GetObjectProp(TObject* Instance, PPropInfo PropInfo, TClass MinClass = nullptr);
TObject* GetObjectProp(TObject* Instance, const String& PropName, TClass MinClass = nullptr);
// An object not of the property's class raises EPropertyError "Invalid
// property value" (the property is unchanged).
void SetObjectProp(TObject* Instance, PPropInfo PropInfo, TObject* Value);
void SetObjectProp(TObject* Instance, const String& PropName, TObject* Value);
TClass GetObjectPropClass(PPropInfo PropInfo);
TClass GetObjectPropClass(TObject* Instance, const String& PropName);

// Any string kind.
String GetStrProp(TObject* Instance, PPropInfo PropInfo);
String GetStrProp(TObject* Instance, const String& PropName);
void SetStrProp(TObject* Instance, PPropInfo PropInfo, const String& Value);
void SetStrProp(TObject* Instance, const String& PropName, const String& Value);
inline String GetWideStrProp(TObject* Instance, PPropInfo PropInfo) { return GetStrProp(Instance, PropInfo); }
inline String GetWideStrProp(TObject* Instance, const String& PropName) { return GetStrProp(Instance, PropName); }
inline void SetWideStrProp(TObject* Instance, PPropInfo PropInfo, const String& Value) { SetStrProp(Instance, PropInfo, Value); }
inline void SetWideStrProp(TObject* Instance, const String& PropName, const String& Value) { SetStrProp(Instance, PropName, Value); }
inline String GetUnicodeStrProp(TObject* Instance, PPropInfo PropInfo) { return GetStrProp(Instance, PropInfo); }
inline void SetUnicodeStrProp(TObject* Instance, PPropInfo PropInfo, const String& Value) { SetStrProp(Instance, PropInfo, Value); }

// Every float type (Single, Double, Extended, Currency).
Extended GetFloatProp(TObject* Instance, PPropInfo PropInfo);
Extended GetFloatProp(TObject* Instance, const String& PropName);
void SetFloatProp(TObject* Instance, PPropInfo PropInfo, Extended Value);
void SetFloatProp(TObject* Instance, const String& PropName, Extended Value);

Int64 GetInt64Prop(TObject* Instance, PPropInfo PropInfo);
Int64 GetInt64Prop(TObject* Instance, const String& PropName);
void SetInt64Prop(TObject* Instance, PPropInfo PropInfo, Int64 Value);
void SetInt64Prop(TObject* Instance, const String& PropName, Int64 Value);

Variant GetVariantProp(TObject* Instance, PPropInfo PropInfo);
Variant GetVariantProp(TObject* Instance, const String& PropName);
void SetVariantProp(TObject* Instance, PPropInfo PropInfo, const Variant& Value);
void SetVariantProp(TObject* Instance, const String& PropName, const Variant& Value);

TMethod GetMethodProp(TObject* Instance, PPropInfo PropInfo);
TMethod GetMethodProp(TObject* Instance, const String& PropName);
// Value.Data's class must publish Value.Name with the event's signature
// (EPropertyError "Invalid property value" otherwise); an unassigned Value
// clears the event.
void SetMethodProp(TObject* Instance, PPropInfo PropInfo, const TMethod& Value);
void SetMethodProp(TObject* Instance, const String& PropName, const TMethod& Value);

// Interface properties (I* with I derived from IInterface). The setter's
// interface is queried with dynamic_cast; one of another interface raises
// EPropertyError "Invalid property value".
IInterface* GetInterfaceProp(TObject* Instance, PPropInfo PropInfo);
IInterface* GetInterfaceProp(TObject* Instance, const String& PropName);
void SetInterfaceProp(TObject* Instance, PPropInfo PropInfo, IInterface* Value);
void SetInterfaceProp(TObject* Instance, const String& PropName, IInterface* Value);

// Any property as a Variant: enumerations and sets as their names with
// PreferStrings, else as numbers; Boolean as a Boolean; TDateTime as a date;
// Currency as currency; an object as its address. Events and interfaces raise
// EPropertyError "Invalid property type: %s".
Variant GetPropValue(TObject* Instance, PPropInfo PropInfo, bool PreferStrings = true);
Variant GetPropValue(TObject* Instance, const String& PropName, bool PreferStrings = true);
// Text converts to enumerations (names), sets ("[a,b]") and chars (the first
// character); numbers are range-checked. Conversion errors of the Variant
// propagate.
void SetPropValue(TObject* Instance, PPropInfo PropInfo, const Variant& Value);
void SetPropValue(TObject* Instance, const String& PropName, const Variant& Value);

// Published methods (Method(...) in VX_PUBLISHED), looked up in the class and
// its ancestors, letter case ignored. Null / empty when there is none.
TMethodCode MethodAddress(TClass AClass, const String& Name);
String MethodName(TClass AClass, TMethodCode Code);
// The published method names of the class and its ancestors, own ones first.
std::vector<String> GetMethodNames(TClass AClass);

// ---------------------------------------------------------------------------
// Declaring published properties (VX_PUBLISHED)

// Refines the property just declared; returned by Prop, Event, Redeclare.
class TPropBuilder {
 public:
  explicit TPropBuilder(TPropInfo* Info) : FInfo(Info) {}
  // An ordinal default (enumeration members, Booleans and chars convert);
  // -2^31 .. 2^32 - 1, kept as the Integer of that bit pattern.
  TPropBuilder& Default(Int64 Value);
  template <class E, std::size_t N>
  TPropBuilder& Default(const TSet<E, N>& Value) {
    return Default(static_cast<Int64>(Value.ToBits()));
  }
  TPropBuilder& NoDefault();
  TPropBuilder& Stored(bool Value);
  // A predicate of the class (a const member function returning bool).
  template <class B>
  TPropBuilder& Stored(bool (B::*Pred)() const) {
    return StoredFn([Pred](TObject* Obj) { return (CastTo<B>(Obj)->*Pred)(); });
  }
  TPropBuilder& StoredFn(std::function<bool(TObject*)> Pred);
  // The values of an integer property that a stream may set: a stream is
  // outside input, and a value beyond is ignored as an unknown value would
  // be. Code still sets any value through the setter, which has its own rule.
  TPropBuilder& ReadRange(Int64 Min, Int64 Max);
  // Declares the property's type as ATypeInfo, which must have the same kind
  // and storage as the C++ type (TypeInfoTColor() for an Integer).
  TPropBuilder& Type(PTypeInfo ATypeInfo);
  PPropInfo Info() const { return FInfo; }

 private:
  template <class B>
  static B* CastTo(TObject* Obj);
  TPropInfo* FInfo;
};

namespace detail {

[[noreturn]] void RaiseInstanceClass(const TObject* Obj);
[[noreturn]] void RaiseInvalidPropertyValue();

// The accessors of one property, type-erased into the channel of its kind.
// The base raises for every channel; an implementation overrides its own.
class TPropAccess {
 public:
  virtual ~TPropAccess() = default;
  virtual bool CanGet() const = 0;
  virtual bool CanSet() const = 0;
  virtual Int64 GetOrd(TObject* Obj, Integer Index) const;
  virtual void SetOrd(TObject* Obj, Integer Index, Int64 Value) const;
  virtual Extended GetFloat(TObject* Obj, Integer Index) const;
  virtual void SetFloat(TObject* Obj, Integer Index, Extended Value) const;
  virtual String GetStr(TObject* Obj, Integer Index) const;
  virtual void SetStr(TObject* Obj, Integer Index, const String& Value) const;
  // Through an out parameter, so that this header needs no complete Variant.
  virtual void GetVariant(TObject* Obj, Integer Index, Variant& Out) const;
  virtual void SetVariant(TObject* Obj, Integer Index, const Variant& Value) const;
  virtual TObject* GetObject(TObject* Obj, Integer Index) const;
  virtual void SetObject(TObject* Obj, Integer Index, TObject* Value) const;
  virtual TMethod GetMethod(TObject* Obj, Integer Index) const;
  virtual void SetMethod(TObject* Obj, Integer Index, const TMethod& Value) const;
  virtual IInterface* GetInterface(TObject* Obj, Integer Index) const;
  virtual void SetInterface(TObject* Obj, Integer Index, IInterface* Value) const;
};

// A published method: its name, class and signature, and how to make the
// event value that calls it on an object of the class (a TMethodClosure
// naming Code, made where the method is published).
template <class Sig>
using TMethodBinder = std::function<std::function<Sig>(TObject* Data, TMethodCode Code)>;
struct TMethodEntry {
  String Name;
  TClass ClassType = nullptr;
  std::type_index Signature = typeid(void);
  std::shared_ptr<const void> Binder;  // a TMethodBinder<Signature>
};

// What SetMethodProp stores: the object and the method it calls.
template <class Sig>
struct TMethodClosure;
template <class R, class... A>
struct TMethodClosure<R(A...)> {
  TObject* Data = nullptr;
  TMethodCode Code = nullptr;
  std::function<R(A...)> Call;
  R operator()(A... Args) const { return Call(std::forward<A>(Args)...); }
};

template <class F>
struct TEventSig;
template <class Sig>
struct TEventSig<std::function<Sig>> {
  using type = Sig;
};

template <class T>
inline constexpr bool IsSetType = false;
template <class E, std::size_t N>
inline constexpr bool IsSetType<TSet<E, N>> = true;
template <class T>
inline constexpr bool IsEventType = false;
template <class Sig>
inline constexpr bool IsEventType<std::function<Sig>> = true;

template <class T>
constexpr bool IsOrdinalValue() {
  return std::is_integral_v<T> || std::is_enum_v<T> || IsSetType<T>;
}
template <class T>
constexpr bool IsObjectPointer() {
  if constexpr (std::is_pointer_v<T>)
    return std::is_base_of_v<TObject, std::remove_cv_t<std::remove_pointer_t<T>>>;
  else
    return false;
}
template <class T>
constexpr bool IsInterfacePointer() {
  if constexpr (std::is_pointer_v<T> && !IsObjectPointer<T>())
    return std::is_base_of_v<IInterface, std::remove_cv_t<std::remove_pointer_t<T>>>;
  else
    return false;
}

// Hooks for the channels whose types are only declared here: defined in the
// source, instantiated for Variant and Currency there.
Extended CurrencyToExtended(const Currency& Value);
Currency ExtendedToCurrency(Extended Value);
TMethod MethodOfClosure(TObject* Data, TMethodCode Code);
// For the access routines: the whole list of a class, and a property's accessors.
TPropList PropListOf(TClass AClass);
const TPropAccess* AccessOf(PPropInfo P);
const TMethodEntry* CheckMethod(const TMethod& Value, const std::type_index& Signature);

template <class C, class T>
class TPropAccessImpl final : public TPropAccess {
 public:
  using TGetter = std::function<T(C*, Integer)>;
  using TSetter = std::function<void(C*, Integer, T)>;
  TPropAccessImpl(TGetter G, TSetter S) : FGet(std::move(G)), FSet(std::move(S)) {}

  bool CanGet() const override { return static_cast<bool>(FGet); }
  bool CanSet() const override { return static_cast<bool>(FSet); }

  Int64 GetOrd(TObject* Obj, Integer Index) const override {
    if constexpr (IsSetType<T>)
      return static_cast<Int64>(Get(Obj, Index).ToBits());
    else if constexpr (std::is_same_v<T, char>)
      return static_cast<Int64>(static_cast<unsigned char>(Get(Obj, Index)));
    else if constexpr (IsOrdinalValue<T>())
      return static_cast<Int64>(Get(Obj, Index));
    else if constexpr (IsObjectPointer<T>())
      return static_cast<Int64>(reinterpret_cast<NativeInt>(static_cast<TObject*>(Get(Obj, Index))));
    else
      return TPropAccess::GetOrd(Obj, Index);
  }
  void SetOrd(TObject* Obj, Integer Index, Int64 Value) const override {
    if constexpr (IsSetType<T>)
      Set(Obj, Index, T::FromBits(static_cast<UInt64>(Value)));
    else if constexpr (std::is_same_v<T, bool>)
      Set(Obj, Index, Value != 0);
    else if constexpr (IsOrdinalValue<T>())
      Set(Obj, Index, static_cast<T>(Value));
    else if constexpr (IsObjectPointer<T>())
      SetObject(Obj, Index, reinterpret_cast<TObject*>(static_cast<NativeInt>(Value)));
    else
      TPropAccess::SetOrd(Obj, Index, Value);
  }
  Extended GetFloat(TObject* Obj, Integer Index) const override {
    if constexpr (std::is_floating_point_v<T>)
      return static_cast<Extended>(Get(Obj, Index));
    else if constexpr (std::is_same_v<T, Currency>)
      return CurrencyToExtended(Get(Obj, Index));
    else
      return TPropAccess::GetFloat(Obj, Index);
  }
  void SetFloat(TObject* Obj, Integer Index, Extended Value) const override {
    if constexpr (std::is_floating_point_v<T>)
      Set(Obj, Index, static_cast<T>(Value));
    else if constexpr (std::is_same_v<T, Currency>)
      Set(Obj, Index, ExtendedToCurrency(Value));
    else
      TPropAccess::SetFloat(Obj, Index, Value);
  }
  String GetStr(TObject* Obj, Integer Index) const override {
    if constexpr (std::is_same_v<T, String>)
      return Get(Obj, Index);
    else
      return TPropAccess::GetStr(Obj, Index);
  }
  void SetStr(TObject* Obj, Integer Index, const String& Value) const override {
    if constexpr (std::is_same_v<T, String>)
      Set(Obj, Index, Value);
    else
      TPropAccess::SetStr(Obj, Index, Value);
  }
  void GetVariant(TObject* Obj, Integer Index, Variant& Out) const override {
    if constexpr (std::is_same_v<T, Variant>)
      Out = Get(Obj, Index);
    else
      TPropAccess::GetVariant(Obj, Index, Out);
  }
  void SetVariant(TObject* Obj, Integer Index, const Variant& Value) const override {
    if constexpr (std::is_same_v<T, Variant>)
      Set(Obj, Index, Value);
    else
      TPropAccess::SetVariant(Obj, Index, Value);
  }
  TObject* GetObject(TObject* Obj, Integer Index) const override {
    if constexpr (IsObjectPointer<T>())
      return const_cast<TObject*>(static_cast<const TObject*>(Get(Obj, Index)));
    else
      return TPropAccess::GetObject(Obj, Index);
  }
  // Value as the property's class; another class raises "Invalid property value".
  template <typename P, typename B>
  static P* CheckedCast(B* Value) {
    if (!Value) return nullptr;
    P* v = dynamic_cast<P*>(Value);
    if (!v) RaiseInvalidPropertyValue();
    return v;
  }
  void SetObject(TObject* Obj, Integer Index, TObject* Value) const override {
    if constexpr (IsObjectPointer<T>()) {
      Set(Obj, Index, CheckedCast<std::remove_cv_t<std::remove_pointer_t<T>>>(Value));
    } else {
      TPropAccess::SetObject(Obj, Index, Value);
    }
  }
  TMethod GetMethod(TObject* Obj, Integer Index) const override {
    if constexpr (IsEventType<T>) {
      using Sig = typename TEventSig<T>::type;
      T f = Get(Obj, Index);
      if (const auto* c = f.template target<TMethodClosure<Sig>>()) return MethodOfClosure(c->Data, c->Code);
      return TMethod{};
    } else {
      return TPropAccess::GetMethod(Obj, Index);
    }
  }
  void SetMethod(TObject* Obj, Integer Index, const TMethod& Value) const override {
    if constexpr (IsEventType<T>) {
      using Sig = typename TEventSig<T>::type;
      if (!Value.Assigned()) {
        Set(Obj, Index, T());
        return;
      }
      const TMethodEntry* e = CheckMethod(Value, typeid(Sig));
      const auto& bind = *static_cast<const TMethodBinder<Sig>*>(e->Binder.get());
      Set(Obj, Index, bind(Value.Data, e));
    } else {
      TPropAccess::SetMethod(Obj, Index, Value);
    }
  }
  IInterface* GetInterface(TObject* Obj, Integer Index) const override {
    if constexpr (IsInterfacePointer<T>())
      return const_cast<IInterface*>(static_cast<const IInterface*>(Get(Obj, Index)));
    else
      return TPropAccess::GetInterface(Obj, Index);
  }
  void SetInterface(TObject* Obj, Integer Index, IInterface* Value) const override {
    if constexpr (IsInterfacePointer<T>()) {
      Set(Obj, Index, CheckedCast<std::remove_cv_t<std::remove_pointer_t<T>>>(Value));
    } else {
      TPropAccess::SetInterface(Obj, Index, Value);
    }
  }

 private:
  static C* Cast(TObject* Obj) {
    C* c = dynamic_cast<C*>(Obj);
    if (!c) RaiseInstanceClass(Obj);
    return c;
  }
  T Get(TObject* Obj, Integer Index) const { return FGet(Cast(Obj), Index); }
  void Set(TObject* Obj, Integer Index, T Value) const { FSet(Cast(Obj), Index, std::move(Value)); }

  TGetter FGet;
  TSetter FSet;
};

// The argument type of a one-argument setter member function.
template <class S>
struct TSetterArg;
template <class B, class A>
struct TSetterArg<void (B::*)(A)> {
  using type = std::decay_t<A>;
};
template <class B, class A>
struct TSetterArg<void (B::*)(Integer, A)> {
  using type = std::decay_t<A>;
};

// The channel through which the access routines reach a property of type T;
// tcNone for a type no routine reaches.
enum TThunkChannel { tcNone, tcOrd, tcFloat, tcStr, tcVariant, tcObject, tcMethod, tcInterface };
template <class T>
constexpr TThunkChannel ThunkChannelOf() {
  if constexpr (IsOrdinalValue<T>())
    return tcOrd;
  else if constexpr (std::is_floating_point_v<T> || std::is_same_v<T, Currency>)
    return tcFloat;
  else if constexpr (std::is_same_v<T, String>)
    return tcStr;
  else if constexpr (std::is_same_v<T, Variant>)
    return tcVariant;
  else if constexpr (IsObjectPointer<T>())
    return tcObject;
  else if constexpr (IsEventType<T>)
    return tcMethod;
  else if constexpr (IsInterfacePointer<T>())
    return tcInterface;
  else
    return tcNone;
}

// The accessors of one property as two plain functions over the value of
// its channel (Int64, Extended, String, Variant, TObject*, TMethod or
// IInterface*), with the getter and setter kept as bytes beside them. One
// class serves every property, so that a published block instantiates two
// small functions per accessor type instead of a class per property type.
class TThunkPropAccess final : public TPropAccess {
 public:
  // Copies the callable's bytes; it must be trivially copyable and fit.
  static constexpr std::size_t FnSize = 3 * sizeof(void*);
  using TGetThunk = void (*)(const void* Fn, TObject* Obj, Integer Index, void* Out);
  using TSetThunk = void (*)(const void* Fn, TObject* Obj, Integer Index, const void* Value);
  TThunkPropAccess(TThunkChannel Channel, TGetThunk Get, TSetThunk Set) : FChannel(Channel), FGet(Get), FSet(Set) {}
  void* GetterBytes() { return FGetFn; }
  void* SetterBytes() { return FSetFn; }

  bool CanGet() const override { return FGet != nullptr; }
  bool CanSet() const override { return FSet != nullptr; }
  Int64 GetOrd(TObject* Obj, Integer Index) const override;
  void SetOrd(TObject* Obj, Integer Index, Int64 Value) const override;
  Extended GetFloat(TObject* Obj, Integer Index) const override;
  void SetFloat(TObject* Obj, Integer Index, Extended Value) const override;
  String GetStr(TObject* Obj, Integer Index) const override;
  void SetStr(TObject* Obj, Integer Index, const String& Value) const override;
  void GetVariant(TObject* Obj, Integer Index, Variant& Out) const override;
  void SetVariant(TObject* Obj, Integer Index, const Variant& Value) const override;
  TObject* GetObject(TObject* Obj, Integer Index) const override;
  void SetObject(TObject* Obj, Integer Index, TObject* Value) const override;
  TMethod GetMethod(TObject* Obj, Integer Index) const override;
  void SetMethod(TObject* Obj, Integer Index, const TMethod& Value) const override;
  IInterface* GetInterface(TObject* Obj, Integer Index) const override;
  void SetInterface(TObject* Obj, Integer Index, IInterface* Value) const override;

 private:
  bool Is(TThunkChannel Channel) const { return FChannel == Channel; }
  void Get(TObject* Obj, Integer Index, void* Out) const { FGet(FGetFn, Obj, Index, Out); }
  void Set(TObject* Obj, Integer Index, const void* Value) const { FSet(FSetFn, Obj, Index, Value); }

  TThunkChannel FChannel;
  TGetThunk FGet;
  TSetThunk FSet;
  alignas(void*) unsigned char FGetFn[FnSize] = {};
  alignas(void*) unsigned char FSetFn[FnSize] = {};
};

template <class F>
constexpr bool FitsThunk() {
  return std::is_same_v<F, std::nullptr_t> ||
         (std::is_trivially_copyable_v<F> && sizeof(F) <= TThunkPropAccess::FnSize && alignof(F) <= alignof(void*));
}

template <class C>
C* ThunkTarget(TObject* Obj) {
  C* c = dynamic_cast<C*>(Obj);
  if (!c) RaiseInstanceClass(Obj);
  return c;
}

template <class P, class B>
P* ThunkCheckedCast(B* Value) {
  if (!Value) return nullptr;
  P* v = dynamic_cast<P*>(Value);
  if (!v) RaiseInvalidPropertyValue();
  return v;
}

// Reads the property through the getter stored at Fn into the channel value at Out.
template <class C, class V, bool Indexed, class G>
void ThunkGet(const void* Fn, TObject* Obj, Integer Index, void* Out) {
  const G& g = *std::launder(static_cast<const G*>(Fn));
  C* c = ThunkTarget<C>(Obj);
  V v = [&]() -> V {
    if constexpr (Indexed)
      return std::invoke(g, c, Index);
    else
      return std::invoke(g, c);
  }();
  constexpr TThunkChannel Ch = ThunkChannelOf<V>();
  if constexpr (Ch == tcOrd) {
    if constexpr (IsSetType<V>)
      *static_cast<Int64*>(Out) = static_cast<Int64>(v.ToBits());
    else if constexpr (std::is_same_v<V, char>)
      *static_cast<Int64*>(Out) = static_cast<Int64>(static_cast<unsigned char>(v));
    else
      *static_cast<Int64*>(Out) = static_cast<Int64>(v);
  } else if constexpr (Ch == tcFloat) {
    if constexpr (std::is_same_v<V, Currency>)
      *static_cast<Extended*>(Out) = CurrencyToExtended(v);
    else
      *static_cast<Extended*>(Out) = static_cast<Extended>(v);
  } else if constexpr (Ch == tcStr || Ch == tcVariant) {
    *static_cast<V*>(Out) = std::move(v);
  } else if constexpr (Ch == tcObject) {
    *static_cast<TObject**>(Out) = const_cast<TObject*>(static_cast<const TObject*>(v));
  } else if constexpr (Ch == tcInterface) {
    *static_cast<IInterface**>(Out) = const_cast<IInterface*>(static_cast<const IInterface*>(v));
  } else if constexpr (Ch == tcMethod) {
    using Sig = typename TEventSig<V>::type;
    const auto* cl = v.template target<TMethodClosure<Sig>>();
    *static_cast<TMethod*>(Out) = cl ? MethodOfClosure(cl->Data, cl->Code) : TMethod{};
  }
}

// Writes the channel value at Value through the setter stored at Fn.
template <class C, class V, bool Indexed, class S>
void ThunkSet(const void* Fn, TObject* Obj, Integer Index, const void* Value) {
  const S& s = *std::launder(static_cast<const S*>(Fn));
  constexpr TThunkChannel Ch = ThunkChannelOf<V>();
  auto v = [&]() -> V {
    if constexpr (Ch == tcOrd) {
      Int64 i = *static_cast<const Int64*>(Value);
      if constexpr (IsSetType<V>)
        return V::FromBits(static_cast<UInt64>(i));
      else if constexpr (std::is_same_v<V, bool>)
        return i != 0;
      else
        return static_cast<V>(i);
    } else if constexpr (Ch == tcFloat) {
      Extended e = *static_cast<const Extended*>(Value);
      if constexpr (std::is_same_v<V, Currency>)
        return ExtendedToCurrency(e);
      else
        return static_cast<V>(e);
    } else if constexpr (Ch == tcStr || Ch == tcVariant) {
      return *static_cast<const V*>(Value);
    } else if constexpr (Ch == tcObject) {
      return ThunkCheckedCast<std::remove_cv_t<std::remove_pointer_t<V>>>(*static_cast<TObject* const*>(Value));
    } else if constexpr (Ch == tcInterface) {
      return ThunkCheckedCast<std::remove_cv_t<std::remove_pointer_t<V>>>(*static_cast<IInterface* const*>(Value));
    } else if constexpr (Ch == tcMethod) {
      using Sig = typename TEventSig<V>::type;
      const TMethod& m = *static_cast<const TMethod*>(Value);
      if (!m.Assigned()) return V();
      const TMethodEntry* e = CheckMethod(m, typeid(Sig));
      const auto& bind = *static_cast<const TMethodBinder<Sig>*>(e->Binder.get());
      return bind(m.Data, e);
    }
  }();
  C* c = ThunkTarget<C>(Obj);
  if constexpr (Indexed)
    std::invoke(s, c, Index, std::move(v));
  else
    std::invoke(s, c, std::move(v));
}

// The accessors of a property of C with value type V over Getter and Setter.
template <class C, class V, bool Indexed, class G, class S>
std::shared_ptr<const TPropAccess> MakeThunkAccess(const G& Getter, const S& Setter) {
  TThunkPropAccess::TGetThunk get = nullptr;
  TThunkPropAccess::TSetThunk set = nullptr;
  if constexpr (!std::is_same_v<G, std::nullptr_t>) get = &ThunkGet<C, V, Indexed, G>;
  if constexpr (!std::is_same_v<S, std::nullptr_t>) set = &ThunkSet<C, V, Indexed, S>;
  auto a = std::make_shared<TThunkPropAccess>(ThunkChannelOf<V>(), get, set);
  if constexpr (!std::is_same_v<G, std::nullptr_t>) ::new (a->GetterBytes()) G(Getter);
  if constexpr (!std::is_same_v<S, std::nullptr_t>) ::new (a->SetterBytes()) S(Setter);
  return a;
}

// Collects what a VX_PUBLISHED block declares for one class.
class TPublisherBase {
 public:
  explicit TPublisherBase(TClassEntry* Entry) : FEntry(Entry) {}

 protected:
  TPropBuilder AddProp(const char* Name, PTypeInfo PropType, Integer Index, std::shared_ptr<const TPropAccess> Access);
  TPropBuilder RedeclareProp(const char* Name);
  void AddMethod(const char* Name, std::type_index Signature, std::shared_ptr<const void> Binder);

 private:
  TClassEntry* FEntry;
};

// Runs the block of class C; installed by VX_PUBLISHED.
using TPublishProc = void (*)(TClassEntry* Entry);
struct TPublishRegistrar {
  TPublishRegistrar(TClass (*StaticClass)(), TPublishProc Proc);
};

}  // namespace detail

// The context of a VX_PUBLISHED(C) block: Prop, IndexedProp, Event,
// Redeclare and Method declare what C publishes.
template <class C>
class TPublisher : public detail::TPublisherBase {
 public:
  explicit TPublisher(detail::TClassEntry* Entry) : TPublisherBase(Entry) {}
  static void Run(detail::TClassEntry* Entry) {
    TPublisher p(Entry);
    p.Publish();
  }

 protected:
  // A property read through Getter and written through Setter: member
  // functions (of C or a base), callables taking C*, or nullptr for a
  // read-only (or write-only) property. T is deduced from the getter.
  template <class T = void, class G, class S = std::nullptr_t>
  TPropBuilder Prop(const char* Name, G Getter, S Setter = nullptr) {
    using V = typename ValueType<T, G, S, false>::type;
    return AddAccess<V, false>(Name, TPropInfo::NoIndex, Getter, Setter);
  }
  // A property with an index specifier: Getter(Index) and Setter(Index, Value).
  template <class T = void, class G, class S = std::nullptr_t>
  TPropBuilder IndexedProp(const char* Name, Integer Index, G Getter, S Setter = nullptr) {
    using V = typename ValueType<T, G, S, true>::type;
    return AddAccess<V, true>(Name, Index, Getter, Setter);
  }
  // An event property: the same as Prop, for readability.
  template <class T = void, class G, class S = std::nullptr_t>
  TPropBuilder Event(const char* Name, G Getter, S Setter = nullptr) {
    return Prop<T>(Name, Getter, Setter);
  }
  // Changes an inherited property's default or stored rule for C.
  TPropBuilder Redeclare(const char* Name) { return RedeclareProp(Name); }

  // A published method that events of streamed components can name.
  template <class B, class R, class... A>
  void Method(const char* Name, R (B::*M)(A...)) {
    BindMethod<R, A...>(Name, M);
  }
  template <class B, class R, class... A>
  void Method(const char* Name, R (B::*M)(A...) const) {
    BindMethod<R, A...>(Name, M);
  }

 private:
  // The binder that makes an event value calling Member on the event's data.
  template <class R, class... A, class MP>
  void BindMethod(const char* Name, MP Member) {
    using Sig = R(A...);
    auto binder = std::make_shared<const detail::TMethodBinder<Sig>>(
        [Member](TObject* Data, TMethodCode Code) -> std::function<Sig> {
          C* c = CastData(Data);
          detail::TMethodClosure<Sig> cl;
          cl.Data = Data;
          cl.Code = Code;
          cl.Call = [Member, c](A... a) -> R { return (c->*Member)(std::forward<A>(a)...); };
          return cl;
        });
    AddMethod(Name, typeid(Sig), std::move(binder));
  }
  // Member function pointers and captureless callables go through the shared
  // accessor class; a callable with state keeps an accessor of its own.
  template <class V, bool Indexed, class G, class S>
  TPropBuilder AddAccess(const char* Name, Integer Index, const G& Getter, const S& Setter) {
    if constexpr (detail::ThunkChannelOf<V>() != detail::tcNone && detail::FitsThunk<G>() && detail::FitsThunk<S>()) {
      return AddProp(Name, TypeInfo<V>(), Index, detail::MakeThunkAccess<C, V, Indexed>(Getter, Setter));
    } else {
      typename detail::TPropAccessImpl<C, V>::TGetter g;
      typename detail::TPropAccessImpl<C, V>::TSetter s;
      if constexpr (!std::is_same_v<G, std::nullptr_t>)
        g = [Getter](C* c, [[maybe_unused]] Integer i) -> V {
          if constexpr (Indexed)
            return std::invoke(Getter, c, i);
          else
            return std::invoke(Getter, c);
        };
      if constexpr (!std::is_same_v<S, std::nullptr_t>)
        s = [Setter](C* c, [[maybe_unused]] Integer i, V v) {
          if constexpr (Indexed)
            std::invoke(Setter, c, i, std::move(v));
          else
            std::invoke(Setter, c, std::move(v));
        };
      return AddProp(Name, TypeInfo<V>(), Index,
                     std::make_shared<detail::TPropAccessImpl<C, V>>(std::move(g), std::move(s)));
    }
  }
  template <class T, class G, class S, bool Indexed, class = void>
  struct ValueType {
    using type = T;
  };
  template <class G, class S, bool Indexed>
  struct ValueType<void, G, S, Indexed, std::enable_if_t<!std::is_same_v<G, std::nullptr_t>>> {
    using type = std::decay_t<typename std::conditional_t<Indexed, std::invoke_result<G, C*, Integer>,
                                                          std::invoke_result<G, C*>>::type>;
  };
  template <class G, class S, bool Indexed>
  struct ValueType<void, G, S, Indexed, std::enable_if_t<std::is_same_v<G, std::nullptr_t>>> {
    using type = typename detail::TSetterArg<S>::type;
  };

  static C* CastData(TObject* Data) {
    C* c = dynamic_cast<C*>(Data);
    if (!c) detail::RaiseInstanceClass(Data);
    return c;
  }

  void Publish();
};

template <class B>
B* TPropBuilder::CastTo(TObject* Obj) {
  B* b = dynamic_cast<B*>(Obj);
  if (!b) detail::RaiseInstanceClass(Obj);
  return b;
}

#define VX_TYPINFO_CAT2(a, b) a##b
#define VX_TYPINFO_CAT(a, b) VX_TYPINFO_CAT2(a, b)

// Declares the published properties and methods of ThisClass; follow it with
// the block. Use at namespace vx scope (or at global scope).
#define VX_PUBLISHED(ThisClass)                                                               \
  template <>                                                                                 \
  void ::vx::TPublisher<ThisClass>::Publish();                                                \
  static const ::vx::detail::TPublishRegistrar VX_TYPINFO_CAT(VxPublishedRegistrar_, __COUNTER__)( \
      &ThisClass::StaticClass, &::vx::TPublisher<ThisClass>::Run);                            \
  template <>                                                                                 \
  void ::vx::TPublisher<ThisClass>::Publish()

// ---------------------------------------------------------------------------
// Type information of the basic types and of declared types

namespace detail {

PTypeInfo IntegerTypeInfo(int Size, bool Signed);
PTypeInfo BooleanTypeInfo();
PTypeInfo AnsiCharTypeInfo();
PTypeInfo WideCharTypeInfo();
PTypeInfo CharTypeInfo();
PTypeInfo FloatTypeInfo(TFloatType FloatType);
PTypeInfo StringTypeInfo();
PTypeInfo VariantTypeInfo();
PTypeInfo InterfaceTypeInfo(const std::type_index& Type, const char* MangledName);
PTypeInfo MethodTypeInfo(const std::type_index& Signature, const char* Name);
PTypeInfo SetTypeInfo(PTypeInfo CompType, std::size_t Capacity, const char* Name);

// Names is the stringized member list; qualifiers ("TFoo::") are dropped.
PTypeInfo MakeEnumTypeInfo(const char* TypeName, const char* Names, std::size_t Count);

template <class E, std::size_t N>
constexpr bool IsDenseEnum(const E (&Values)[N]) {
  for (std::size_t i = 0; i < N; ++i)
    if (static_cast<std::size_t>(Values[i]) != i) return false;
  return true;
}

inline PTypeInfo VxTypeInfoOf(TTypeTag<bool>) { return BooleanTypeInfo(); }
inline PTypeInfo VxTypeInfoOf(TTypeTag<char>) { return AnsiCharTypeInfo(); }
inline PTypeInfo VxTypeInfoOf(TTypeTag<char16_t>) { return WideCharTypeInfo(); }
inline PTypeInfo VxTypeInfoOf(TTypeTag<char32_t>) { return CharTypeInfo(); }
inline PTypeInfo VxTypeInfoOf(TTypeTag<float>) { return FloatTypeInfo(TFloatType::ftSingle); }
inline PTypeInfo VxTypeInfoOf(TTypeTag<double>) { return FloatTypeInfo(TFloatType::ftDouble); }
inline PTypeInfo VxTypeInfoOf(TTypeTag<long double>) { return FloatTypeInfo(TFloatType::ftExtended); }
inline PTypeInfo VxTypeInfoOf(TTypeTag<Currency>) { return FloatTypeInfo(TFloatType::ftCurr); }
inline PTypeInfo VxTypeInfoOf(TTypeTag<String>) { return StringTypeInfo(); }
inline PTypeInfo VxTypeInfoOf(TTypeTag<Variant>) { return VariantTypeInfo(); }
inline PTypeInfo VxTypeInfoOf(TTypeTag<TNotifyEvent>) { return MethodTypeInfo(typeid(void(TObject*)), "TNotifyEvent"); }

template <class T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
           !std::is_same_v<T, char16_t> && !std::is_same_v<T, char32_t> && !std::is_same_v<T, wchar_t>)
PTypeInfo VxTypeInfoOf(TTypeTag<T>) {
  return IntegerTypeInfo(static_cast<int>(sizeof(T)), std::is_signed_v<T>);
}

template <class T>
  requires std::is_base_of_v<TObject, T>
PTypeInfo VxTypeInfoOf(TTypeTag<T*>) {
  return ClassTypeInfo(T::StaticClass());
}

template <class T>
  requires(!std::is_base_of_v<TObject, T> && std::is_base_of_v<IInterface, T>)
PTypeInfo VxTypeInfoOf(TTypeTag<T*>) {
  return InterfaceTypeInfo(typeid(T), typeid(T).name());
}

template <class Sig>
PTypeInfo VxTypeInfoOf(TTypeTag<std::function<Sig>>) {
  return MethodTypeInfo(typeid(Sig), "TMethod");
}

template <class E, std::size_t N>
PTypeInfo VxTypeInfoOf(TTypeTag<TSet<E, N>>) {
  static_assert(std::is_enum_v<E>, "a published set is a set over an enumeration");
  static const PTypeInfo Info = SetTypeInfo(TypeInfo<E>(), N, nullptr);
  return Info;
}

template <class T>
PTypeInfo TypeInfoOf() {
  return VxTypeInfoOf(TTypeTag<T>{});
}

}  // namespace detail

template <class T>
PTypeInfo TypeInfo() {
  return detail::TypeInfoOf<std::remove_cv_t<T>>();
}

// Names the members of EnumType for its type information; use it in the
// enumeration's namespace, after the enumeration.
#define VX_ENUM_NAMES(EnumType, ...)                                                               \
  inline ::vx::PTypeInfo VxTypeInfoOf(::vx::detail::TTypeTag<EnumType>) {                         \
    static constexpr EnumType VxValues[] = {__VA_ARGS__};                                          \
    static_assert(::vx::detail::IsDenseEnum(VxValues), #EnumType " must number its members 0, 1, 2, ..."); \
    static const ::vx::PTypeInfo Info =                                                            \
        ::vx::detail::MakeEnumTypeInfo(#EnumType, #__VA_ARGS__, std::size(VxValues));              \
    return Info;                                                                                   \
  }

// Names a set type (using TFontStyles = TSet<TFontStyle, 8>) for its type
// information; use it in the namespace of the set's enumeration.
#define VX_SET_NAME(SetType)                                                                    \
  inline ::vx::PTypeInfo VxTypeInfoOf(::vx::detail::TTypeTag<SetType>) {                        \
    static const ::vx::PTypeInfo Info = ::vx::detail::SetTypeInfo(                              \
        ::vx::TypeInfo<SetType::Element>(), SetType::Capacity, #SetType);                       \
    return Info;                                                                                \
  }

// The alignment's names, shared by the fields and the controls.
VX_ENUM_NAMES(TAlignment, taLeftJustify, taRightJustify, taCenter)

}  // namespace vx
