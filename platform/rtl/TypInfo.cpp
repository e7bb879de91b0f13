// Type information of types, and the table of published properties and
// methods per class. The access routines are in TypInfo.Props.cpp.

#include "platform/rtl/TypInfo.h"

#include <cxxabi.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <mutex>
#include <unordered_map>

#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Variant.h"

namespace vx {

// Holds the run-time type descriptions and, per class, the table of published properties and
// methods. Two process-wide stores keep the data, each behind its own mutex: one for type infos
// made at run time, one for class entries. A TPublishRegistrar just records a publishing block;
// the first lookup runs BuildFull, which builds the parent, runs the blocks through TPublisherBase
// and merges the results into one list. TPropBuilder refines a property after it is added. Values
// travel through TPropAccess, whose thunk form carries them over one typed channel. A rebuild
// retires earlier infos instead of destroying them, so pointers handed out stay valid.
VX_IMPLEMENT_CLASS(EPropertyError)
VX_IMPLEMENT_CLASS(EPropertyConvertError)

namespace detail {

// ---------------------------------------------------------------------------
// Type information of types

namespace {

// Type information made at run time lives here for the whole program, so
// that every PTypeInfo handed out stays valid.
struct TTypeStore {
  // Not recursive: a function holding it must not call another that takes it, or the thread blocks
  // itself. That is why aliases get their base type info as a finished argument.
  std::mutex Lock;
  // Owns the infos; the maps below hold plain pointers into it. Growth moves the unique_ptr
  // elements and not the infos, so addresses stay fixed.
  std::vector<std::unique_ptr<TTypeInfo>> Infos;
  std::unordered_map<TClass, PTypeInfo> Classes;
  std::unordered_map<std::type_index, PTypeInfo> Interfaces;
  // Keyed by signature and name, so two event types with the same signature but different names
  // have separate infos.
  std::map<std::pair<std::type_index, String>, PTypeInfo> Methods;
  std::map<std::pair<String, PTypeInfo>, PTypeInfo> Aliases;

  // The caller must hold Lock.
  PTypeInfo Keep(std::unique_ptr<TTypeInfo> Info) {
    Infos.push_back(std::move(Info));
    return Infos.back().get();
  }
};

// Created on first use, so it is ready even when called while other static objects are still being
// constructed.
TTypeStore& Store() {
  static TTypeStore S;
  return S;
}

TTypeInfo OrdinalInfo(TTypeKind Kind, const char* Name, TOrdType OrdType, Int64 Min, Int64 Max) {
  TTypeInfo t;
  t.Kind = Kind;
  t.Name = Name;
  t.TypeData.OrdType = OrdType;
  t.TypeData.MinValue = Min;
  t.TypeData.MaxValue = Max;
  return t;
}

// The last part of a qualified name, without blanks.
String Unqualified(String S) {
  // Blanks go first, so "ns :: Color" becomes "ns::Color" and then "Color". The last "::" decides,
  // whatever the depth of nesting.
  String r;
  for (char c : S)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') r += c;
  std::size_t p = r.rfind("::");
  return p == String::npos ? r : r.substr(p + 2);
}

}  // namespace

PTypeInfo IntegerTypeInfo(int Size, bool Signed) {
  static const TTypeInfo Infos[8] = {
      OrdinalInfo(tkInteger, "ShortInt", otSByte, INT8_MIN, INT8_MAX),
      OrdinalInfo(tkInteger, "Byte", otUByte, 0, UINT8_MAX),
      OrdinalInfo(tkInteger, "SmallInt", otSWord, INT16_MIN, INT16_MAX),
      OrdinalInfo(tkInteger, "Word", otUWord, 0, UINT16_MAX),
      OrdinalInfo(tkInteger, "Integer", otSLong, INT32_MIN, INT32_MAX),
      OrdinalInfo(tkInteger, "Cardinal", otULong, 0, UINT32_MAX),
      OrdinalInfo(tkInt64, "Int64", otSLong, INT64_MIN, INT64_MAX),
      // The class library keeps UInt64's bit pattern: 0 .. -1.
      OrdinalInfo(tkInt64, "UInt64", otULong, 0, -1),
  };
  // Pairs of signed and unsigned entries, one row per size: size 4 unsigned gives row 2 and index
  // 5, "Cardinal". Sizes other than 1, 2 and 4 that exceed 1 fall into the 64-bit row, so the
  // table order must match this formula.
  int row = Size <= 1 ? 0 : Size == 2 ? 1 : Size == 4 ? 2 : 3;
  return &Infos[row * 2 + (Signed ? 0 : 1)];
}

PTypeInfo BooleanTypeInfo() {
  static const PTypeInfo Info = [] {
    auto t = std::make_unique<TTypeInfo>(OrdinalInfo(tkEnumeration, "Boolean", otUByte, 0, 1));
    t->TypeData.NameList = {"False", "True"};
    // The type is its own base. The pointer survives the move into the store, because moving a
    // unique_ptr leaves the object where it is.
    t->TypeData.BaseType = t.get();
    TTypeStore& s = Store();
    std::lock_guard<std::mutex> lock(s.Lock);
    return s.Keep(std::move(t));
  }();
  return Info;
}

PTypeInfo AnsiCharTypeInfo() {
  static const TTypeInfo Info = OrdinalInfo(tkChar, "AnsiChar", otUByte, 0, 255);
  return &Info;
}

PTypeInfo WideCharTypeInfo() {
  static const TTypeInfo Info = OrdinalInfo(tkWChar, "WideChar", otUWord, 0, 0xFFFF);
  return &Info;
}

PTypeInfo CharTypeInfo() {
  // Covers whole Unicode code points up to 0x10FFFF, which needs 32-bit storage, while WideChar
  // above stops at 0xFFFF.
  static const TTypeInfo Info = OrdinalInfo(tkWChar, "Char", otULong, 0, 0x10FFFF);
  return &Info;
}

PTypeInfo FloatTypeInfo(TFloatType FloatType) {
  static const std::array<TTypeInfo, 5> Infos = [] {
    // The position is the numeric value of TFloatType, so the names must keep the order of that
    // enumeration; a new float type needs an entry here and a larger array.
    const char* names[5] = {"Single", "Double", "Extended", "Comp", "Currency"};
    std::array<TTypeInfo, 5> a;
    for (int i = 0; i < 5; ++i) {
      a[i].Kind = tkFloat;
      a[i].Name = names[i];
      a[i].TypeData.FloatType = static_cast<TFloatType>(i);
    }
    return a;
  }();
  return &Infos[FloatType];
}

PTypeInfo StringTypeInfo() {
  static const TTypeInfo Info = [] {
    TTypeInfo t;
    t.Kind = tkUString;
    t.Name = "string";
    return t;
  }();
  return &Info;
}

PTypeInfo VariantTypeInfo() {
  static const TTypeInfo Info = [] {
    TTypeInfo t;
    t.Kind = tkVariant;
    t.Name = "Variant";
    return t;
  }();
  return &Info;
}

PTypeInfo InterfaceTypeInfo(const std::type_index& Type, const char* MangledName) {
  TTypeStore& s = Store();
  std::lock_guard<std::mutex> lock(s.Lock);
  // Search and insertion happen under one lock, so two threads asking for the same interface get
  // the same info.
  auto it = s.Interfaces.find(Type);
  if (it != s.Interfaces.end()) return it->second;
  auto t = std::make_unique<TTypeInfo>();
  t->Kind = tkInterface;
  int status = 0;
  char* demangled = abi::__cxa_demangle(MangledName, nullptr, nullptr, &status);
  // Falls back to the raw name when demangling fails, so the type still has a name.
  t->Name = Unqualified(status == 0 && demangled ? demangled : MangledName);
  // __cxa_demangle allocates its result with malloc. The name was copied above, and freeing null
  // after a failure does nothing.
  std::free(demangled);
  PTypeInfo p = s.Keep(std::move(t));
  s.Interfaces.emplace(Type, p);
  return p;
}

PTypeInfo MethodTypeInfo(const std::type_index& Signature, const char* Name) {
  TTypeStore& s = Store();
  std::lock_guard<std::mutex> lock(s.Lock);
  auto key = std::make_pair(Signature, String(Name));
  auto it = s.Methods.find(key);
  if (it != s.Methods.end()) return it->second;
  auto t = std::make_unique<TTypeInfo>();
  t->Kind = tkMethod;
  t->Name = Name;
  PTypeInfo p = s.Keep(std::move(t));
  s.Methods.emplace(key, p);
  return p;
}

// Not cached: two calls with equal arguments return different infos, so a caller that compares
// pointers must keep the result. CompType must not be null when Name is null, because its name is
// then used.
PTypeInfo SetTypeInfo(PTypeInfo CompType, std::size_t Capacity, const char* Name) {
  auto t = std::make_unique<TTypeInfo>();
  t->Kind = tkSet;
  t->Name = Name ? String(Name) : "set of " + CompType->Name;
  // Capacity counts members, one bit each: 8 fit in a byte, 9 need a word, and anything above 16
  // is marked otULong, sets beyond 32 members included.
  t->TypeData.OrdType = Capacity <= 8 ? otUByte : Capacity <= 16 ? otUWord : otULong;
  t->TypeData.CompType = CompType;
  TTypeStore& s = Store();
  std::lock_guard<std::mutex> lock(s.Lock);
  return s.Keep(std::move(t));
}

// Builds an enumeration with ordinals 0 to Count - 1 from a comma-separated list of names, which
// must be in ordinal order. As with sets, a new info is made on each call.
PTypeInfo MakeEnumTypeInfo(const char* TypeName, const char* Names, std::size_t Count) {
  auto t = std::make_unique<TTypeInfo>();
  t->Kind = tkEnumeration;
  t->Name = Unqualified(TypeName);
  TTypeData& d = t->TypeData;
  String all(Names);
  std::size_t start = 0;
  while (start <= all.size()) {
    // For "ns::A, ns::B" the passes give "A" and "B". The last name has no comma after it, so the
    // end of the text takes its place; setting start beyond the size then ends the loop.
    std::size_t comma = all.find(',', start);
    if (comma == String::npos) comma = all.size();
    String n = Unqualified(all.substr(start, comma - start));
    // Skips the empty piece that a trailing comma leaves.
    if (!n.empty()) d.NameList.push_back(n);
    start = comma + 1;
  }
  // Forces the list to match the bounds set below: missing names become empty strings and surplus
  // ones are dropped.
  d.NameList.resize(Count);
  // The largest ordinal is Count - 1, so 256 members still fit in a byte.
  d.OrdType = Count <= 256 ? otUByte : Count <= 65536 ? otUWord : otULong;
  d.MinValue = 0;
  d.MaxValue = static_cast<Int64>(Count) - 1;
  d.BaseType = t.get();
  TTypeStore& s = Store();
  std::lock_guard<std::mutex> lock(s.Lock);
  return s.Keep(std::move(t));
}

}  // namespace detail

PTypeInfo ClassTypeInfo(TClass AClass) {
  if (!AClass) return nullptr;
  detail::TTypeStore& s = detail::Store();
  std::lock_guard<std::mutex> lock(s.Lock);
  // One info per class, so class types may be compared by pointer. A null class gives null above.
  auto it = s.Classes.find(AClass);
  if (it != s.Classes.end()) return it->second;
  auto t = std::make_unique<TTypeInfo>();
  t->Kind = tkClass;
  t->Name = AClass->ClassName();
  t->TypeData.ClassType = AClass;
  PTypeInfo p = s.Keep(std::move(t));
  s.Classes.emplace(AClass, p);
  return p;
}

PTypeInfo MakeAliasTypeInfo(const String& AName, PTypeInfo ABase) {
  if (!ABase) throw EArgumentNilException(SParamIsNil, {"ABase"});
  detail::TTypeStore& s = detail::Store();
  std::lock_guard<std::mutex> lock(s.Lock);
  auto key = std::make_pair(AName, ABase);
  auto it = s.Aliases.find(key);
  if (it != s.Aliases.end()) return it->second;
  // Copies kind, bounds and base pointer, but has an address of its own. That address is what sets
  // TDateTime apart from Double; the same name and base give the same alias again.
  auto t = std::make_unique<TTypeInfo>(*ABase);
  t->Name = AName;
  // An alias of an enumeration keeps naming its members through the base.
  PTypeInfo p = s.Keep(std::move(t));
  s.Aliases.emplace(key, p);
  return p;
}

PTypeInfo TypeInfoTDateTime() {
  // Looked up once and then kept, so comparing against it costs no lock.
  static const PTypeInfo P = MakeAliasTypeInfo("TDateTime", TypeInfo<Double>());
  return P;
}
PTypeInfo TypeInfoTDate() {
  static const PTypeInfo P = MakeAliasTypeInfo("TDate", TypeInfo<Double>());
  return P;
}
PTypeInfo TypeInfoTTime() {
  static const PTypeInfo P = MakeAliasTypeInfo("TTime", TypeInfo<Double>());
  return P;
}
PTypeInfo TypeInfoTColor() {
  static const PTypeInfo P = MakeAliasTypeInfo("TColor", TypeInfo<Integer>());
  return P;
}
PTypeInfo TypeInfoTCursor() {
  // Based on SmallInt, so Type() accepts it for a 16-bit signed property and rejects it for an
  // Integer one.
  static const PTypeInfo P = MakeAliasTypeInfo("TCursor", TypeInfo<SmallInt>());
  return P;
}

// ---------------------------------------------------------------------------
// Published properties and methods per class

namespace detail {

// What the table knows about one class. Published tells whether the blocks have run, FullValid
// whether the merged list is current; the two are separate so that a list can be merged again
// without running the blocks.
struct TClassEntry {
  TClass ClassType = nullptr;
  // The VX_PUBLISHED blocks of the class, in registration order.
  std::vector<TPublishProc> Procs;
  // Set while the blocks are running as well, not just afterwards.
  bool Published = false;
  // The properties declared by this class itself; Full points to them and to those of the
  // ancestors.
  std::vector<std::unique_ptr<TPropInfo>> Own;
  std::vector<std::unique_ptr<TMethodEntry>> Methods;
  // The whole list, inherited properties first; valid while FullValid.
  TPropList Full;
  bool FullValid = false;
  // The inherited list, while the blocks run (for Redeclare).
  const TPropList* Inherited = nullptr;
  // Properties of an earlier build, kept because lists handed out may hold them.
  std::vector<std::unique_ptr<TPropInfo>> Retired;
  std::vector<std::unique_ptr<TMethodEntry>> RetiredMethods;

  // Moves ownership without destroying anything, since property lists and method codes held by
  // callers are plain pointers to these objects.
  void Retire() {
    for (auto& p : Own) Retired.push_back(std::move(p));
    for (auto& m : Methods) RetiredMethods.push_back(std::move(m));
    Own.clear();
    Methods.clear();
  }
};

struct TPropAccessFriend {
  static const TPropAccess* Access(PPropInfo P) { return P->FAccess.get(); }
  static void SetAccess(TPropInfo* P, std::shared_ptr<const TPropAccess> A) { P->FAccess = std::move(A); }
};

namespace {

struct TClassTable {
  // Recursive: a block may ask about other classes while it runs.
  std::recursive_mutex Lock;
  std::unordered_map<TClass, std::unique_ptr<TClassEntry>> Entries;
};

TClassTable& Classes() {
  static TClassTable T;
  return T;
}

// Creates the entry on first request. Entries are held by pointer, so the reference stays valid
// while recursion adds more classes to the map.
TClassEntry& EntryOf(TClassTable& T, TClass AClass) {
  auto& e = T.Entries[AClass];
  if (!e) {
    e = std::make_unique<TClassEntry>();
    e->ClassType = AClass;
  }
  return *e;
}

// Returns the merged list of a class, building it when needed. The caller must hold the table
// lock. The recursion ends at the null parent of the root class, for which the list is empty.
const TPropList& BuildFull(TClassTable& T, TClass AClass) {
  static const TPropList Empty;
  if (!AClass) return Empty;
  TClassEntry& e = EntryOf(T, AClass);
  if (e.FullValid) return e.Full;
  // A copy of the parent's list, so the replacements below do not alter what the parent shows.
  TPropList full = BuildFull(T, AClass->ClassParent());
  if (!e.Published) {
    // Set before the blocks run, so a block that asks about its own class does not start them
    // again.
    e.Published = true;
    // Points to a local list and must therefore be cleared on both ways out, normal and by
    // exception.
    e.Inherited = &full;
    try {
      for (TPublishProc p : e.Procs) p(&e);
    } catch (...) {
      // Discards the half-built properties, so that the next lookup runs the blocks from the
      // start; the exception still reaches the caller.
      e.Retire();
      e.Published = false;
      e.Inherited = nullptr;
      throw;
    }
    e.Inherited = nullptr;
  }
  for (const auto& own : e.Own) {
    // A property that repeats an inherited name takes its position, so the list holds each name
    // once and the order of the ancestors is kept. With A, B inherited and B, C declared here, the
    // result is A, B, C, with this class's B.
    auto same = std::find_if(full.begin(), full.end(), [&](PPropInfo p) { return SameText(p->Name, own->Name); });
    if (same != full.end())
      *same = own.get();
    else
      full.push_back(own.get());
  }
  // Only infos declared by this class are numbered. Inherited ones are shared with the ancestor
  // and keep the index they have there.
  for (std::size_t i = 0; i < full.size(); ++i)
    if (full[i]->ClassType == AClass) const_cast<TPropInfo*>(full[i])->NameIndex = static_cast<SmallInt>(i);
  e.Full = std::move(full);
  e.FullValid = true;
  return e.Full;
}

const TMethodEntry* FindMethod(TClassTable& T, TClass AClass, const String& Name) {
  // Makes sure that the blocks of the class and its ancestors have run; otherwise the method lists
  // searched below could still be empty.
  BuildFull(T, AClass);
  // Runs from the class towards the root, so a method published again in a descendant hides the
  // inherited one.
  for (TClass c = AClass; c; c = c->ClassParent()) {
    auto it = T.Entries.find(c);
    if (it == T.Entries.end()) continue;
    for (const auto& m : it->second->Methods)
      if (SameText(m->Name, Name)) return m.get();
  }
  return nullptr;
}

}  // namespace

// Just records the block; it runs at the first lookup. Properties and types the block mentions are
// thus not needed at registration time.
TPublishRegistrar::TPublishRegistrar(TClass (*StaticClass)(), TPublishProc Proc) {
  TClassTable& t = Classes();
  std::lock_guard<std::recursive_mutex> lock(t.Lock);
  TClass c = StaticClass();
  TClassEntry& e = EntryOf(t, c);
  e.Procs.push_back(Proc);
  // A late registration: the class and its descendants are built again.
  e.Published = false;
  e.Retire();
  // Entries do not record their descendants, so all lists are marked stale. Classes whose blocks
  // have already run keep their properties and merge them again at the next lookup.
  for (auto& [cls, entry] : t.Entries) entry->FullValid = false;
}

// FEntry is the class whose blocks are running. The builder returned points to the info on the
// heap, so it stays valid when the vector grows.
TPropBuilder TPublisherBase::AddProp(const char* Name, PTypeInfo PropType, Integer Index,
                                     std::shared_ptr<const TPropAccess> Access) {
  auto p = std::make_unique<TPropInfo>();
  p->Name = Name;
  p->PropType = PropType;
  p->Index = Index;
  p->ClassType = FEntry->ClassType;
  TPropAccessFriend::SetAccess(p.get(), std::move(Access));
  // A second declaration of a name in one class replaces the first.
  auto& own = FEntry->Own;
  auto same = std::find_if(own.begin(), own.end(), [&](const auto& q) { return SameText(q->Name, p->Name); });
  if (same != own.end()) {
    *same = std::move(p);
    return TPropBuilder(same->get());
  }
  own.push_back(std::move(p));
  return TPropBuilder(own.back().get());
}

// Starts from a copy of the inherited info, so accessor, index, default and stored setting carry
// over until the builder changes them. The inherited info itself stays untouched.
TPropBuilder TPublisherBase::RedeclareProp(const char* Name) {
  PPropInfo inherited = nullptr;
  if (FEntry->Inherited)
    for (PPropInfo p : *FEntry->Inherited)
      if (SameText(p->Name, Name)) inherited = p;
  // Raised when no ancestor publishes the name, and also when no block is running, because
  // Inherited is null then.
  if (!inherited) throw EPropertyError(SUnknownProperty, {String(Name)});
  auto p = std::make_unique<TPropInfo>(*inherited);
  p->ClassType = FEntry->ClassType;
  auto& own = FEntry->Own;
  auto same = std::find_if(own.begin(), own.end(), [&](const auto& q) { return SameText(q->Name, p->Name); });
  if (same != own.end()) {
    *same = std::move(p);
    return TPropBuilder(same->get());
  }
  own.push_back(std::move(p));
  return TPropBuilder(own.back().get());
}

// The binder is type-erased; the signature kept beside it is what CheckMethod compares before an
// entry is accepted. A repeated name within the class replaces the earlier entry.
void TPublisherBase::AddMethod(const char* Name, std::type_index Signature, std::shared_ptr<const void> Binder) {
  auto m = std::make_unique<TMethodEntry>();
  m->Name = Name;
  m->ClassType = FEntry->ClassType;
  m->Signature = Signature;
  m->Binder = std::move(Binder);
  auto& own = FEntry->Methods;
  auto same = std::find_if(own.begin(), own.end(), [&](const auto& q) { return SameText(q->Name, m->Name); });
  if (same != own.end())
    *same = std::move(m);
  else
    own.push_back(std::move(m));
}

[[noreturn]] void RaiseInstanceClass(const TObject*) { throw EInvalidCast(SInvalidCast); }
[[noreturn]] void RaiseInvalidPropertyValue() { throw EPropertyError(SInvalidPropertyValue); }

namespace {
// Reached when an accessor is asked for a kind of value it does not carry. The accessor does not
// know its property's type, hence the question mark as its name.
[[noreturn]] void RaiseWrongChannel() { throw EPropertyError(SInvalidPropertyType, {String("?")}); }
}  // namespace

// The base versions all raise, so a subclass overrides just the channels it supports.
Int64 TPropAccess::GetOrd(TObject*, Integer) const { RaiseWrongChannel(); }
void TPropAccess::SetOrd(TObject*, Integer, Int64) const { RaiseWrongChannel(); }
Extended TPropAccess::GetFloat(TObject*, Integer) const { RaiseWrongChannel(); }
void TPropAccess::SetFloat(TObject*, Integer, Extended) const { RaiseWrongChannel(); }
String TPropAccess::GetStr(TObject*, Integer) const { RaiseWrongChannel(); }
void TPropAccess::SetStr(TObject*, Integer, const String&) const { RaiseWrongChannel(); }
void TPropAccess::GetVariant(TObject*, Integer, Variant&) const { RaiseWrongChannel(); }
void TPropAccess::SetVariant(TObject*, Integer, const Variant&) const { RaiseWrongChannel(); }
TObject* TPropAccess::GetObject(TObject*, Integer) const { RaiseWrongChannel(); }
void TPropAccess::SetObject(TObject*, Integer, TObject*) const { RaiseWrongChannel(); }
TMethod TPropAccess::GetMethod(TObject*, Integer) const { RaiseWrongChannel(); }
void TPropAccess::SetMethod(TObject*, Integer, const TMethod&) const { RaiseWrongChannel(); }
IInterface* TPropAccess::GetInterface(TObject*, Integer) const { RaiseWrongChannel(); }
void TPropAccess::SetInterface(TObject*, Integer, IInterface*) const { RaiseWrongChannel(); }

// A channel the property does not have raises as the base does.
Int64 TThunkPropAccess::GetOrd(TObject* Obj, Integer Index) const {
  // An object may also be read as an ordinal, which is what lets GetOrdProp accept class
  // properties.
  if (Is(tcObject)) return static_cast<Int64>(reinterpret_cast<NativeInt>(GetObject(Obj, Index)));
  if (!Is(tcOrd)) return TPropAccess::GetOrd(Obj, Index);
  Int64 v = 0;
  // The thunk receives an untyped pointer, so the variable must have exactly the channel's type:
  // Int64 for ordinals of all sizes, Extended for all floats.
  Get(Obj, Index, &v);
  return v;
}
void TThunkPropAccess::SetOrd(TObject* Obj, Integer Index, Int64 Value) const {
  // The reverse of GetOrd: the number is taken as an object address and handed to the object
  // channel.
  if (Is(tcObject)) return SetObject(Obj, Index, reinterpret_cast<TObject*>(static_cast<NativeInt>(Value)));
  if (!Is(tcOrd)) return TPropAccess::SetOrd(Obj, Index, Value);
  Set(Obj, Index, &Value);
}
Extended TThunkPropAccess::GetFloat(TObject* Obj, Integer Index) const {
  if (!Is(tcFloat)) return TPropAccess::GetFloat(Obj, Index);
  Extended v = 0;
  Get(Obj, Index, &v);
  return v;
}
void TThunkPropAccess::SetFloat(TObject* Obj, Integer Index, Extended Value) const {
  if (!Is(tcFloat)) return TPropAccess::SetFloat(Obj, Index, Value);
  Set(Obj, Index, &Value);
}
String TThunkPropAccess::GetStr(TObject* Obj, Integer Index) const {
  if (!Is(tcStr)) return TPropAccess::GetStr(Obj, Index);
  String v;
  Get(Obj, Index, &v);
  return v;
}
void TThunkPropAccess::SetStr(TObject* Obj, Integer Index, const String& Value) const {
  if (!Is(tcStr)) return TPropAccess::SetStr(Obj, Index, Value);
  Set(Obj, Index, &Value);
}
void TThunkPropAccess::GetVariant(TObject* Obj, Integer Index, Variant& Out) const {
  if (!Is(tcVariant)) return TPropAccess::GetVariant(Obj, Index, Out);
  // Writes directly into the caller's Variant, so no temporary is needed.
  Get(Obj, Index, &Out);
}
void TThunkPropAccess::SetVariant(TObject* Obj, Integer Index, const Variant& Value) const {
  if (!Is(tcVariant)) return TPropAccess::SetVariant(Obj, Index, Value);
  Set(Obj, Index, &Value);
}
TObject* TThunkPropAccess::GetObject(TObject* Obj, Integer Index) const {
  if (!Is(tcObject)) return TPropAccess::GetObject(Obj, Index);
  TObject* v = nullptr;
  // The thunk is given the address of the pointer variable, not the object; the null above is the
  // starting value.
  Get(Obj, Index, &v);
  return v;
}
void TThunkPropAccess::SetObject(TObject* Obj, Integer Index, TObject* Value) const {
  if (!Is(tcObject)) return TPropAccess::SetObject(Obj, Index, Value);
  Set(Obj, Index, &Value);
}
TMethod TThunkPropAccess::GetMethod(TObject* Obj, Integer Index) const {
  if (!Is(tcMethod)) return TPropAccess::GetMethod(Obj, Index);
  TMethod v;
  Get(Obj, Index, &v);
  return v;
}
void TThunkPropAccess::SetMethod(TObject* Obj, Integer Index, const TMethod& Value) const {
  if (!Is(tcMethod)) return TPropAccess::SetMethod(Obj, Index, Value);
  Set(Obj, Index, &Value);
}
IInterface* TThunkPropAccess::GetInterface(TObject* Obj, Integer Index) const {
  if (!Is(tcInterface)) return TPropAccess::GetInterface(Obj, Index);
  IInterface* v = nullptr;
  Get(Obj, Index, &v);
  return v;
}
void TThunkPropAccess::SetInterface(TObject* Obj, Integer Index, IInterface* Value) const {
  if (!Is(tcInterface)) return TPropAccess::SetInterface(Obj, Index, Value);
  Set(Obj, Index, &Value);
}

Extended CurrencyToExtended(const Currency& Value) { return Value.ToExtended(); }

Currency ExtendedToCurrency(Extended Value) {
  // Scaled in extended precision, so that large amounts keep their cents.
  Extended scaled = Value * Currency::Scale;
  // NaN needs a test of its own, since both comparisons are false for it. The upper bound is
  // exclusive because 2^63 does not fit in the raw Int64.
  if (std::isnan(scaled) || scaled < -9223372036854775808.0L || scaled >= 9223372036854775808.0L)
    throw EOverflow(SOverflow);
  // The default rounding mode rounds halves to even, as Currency does.
  return Currency::FromRaw(static_cast<Int64>(std::nearbyintl(scaled)));
}

// Turns an object and a method entry into a TMethod that refers to the method by name. If either
// part is missing the result is unassigned.
TMethod MethodOfClosure(TObject* Data, TMethodCode Code) {
  if (!Data || !Code) return TMethod{};
  return TMethod{Data, Code->Name};
}

const TMethodEntry* CheckMethod(const TMethod& Value, const std::type_index& Signature) {
  // Value.Data must not be null. The lookup starts at the object's run-time class, so a
  // descendant's method of that name is the one checked.
  const TMethodEntry* e = MethodAddress(Value.Data->ClassType(), Value.Name);
  // A method of the right name but another signature is refused, because its binder would be used
  // with the wrong argument types.
  if (!e || e->Signature != Signature) RaiseInvalidPropertyValue();
  return e;
}

TPropList PropListOf(TClass AClass) {
  TClassTable& t = Classes();
  // Returns a copy made under the lock, so callers can walk the list without holding it.
  std::lock_guard<std::recursive_mutex> lock(t.Lock);
  return BuildFull(t, AClass);
}

const TPropAccess* AccessOf(PPropInfo P) { return TPropAccessFriend::Access(P); }

}  // namespace detail

// False without an accessor, so Reader and Writer may dereference the accessor once this test has
// passed.
bool TPropInfo::HasGetter() const { return FAccess && FAccess->CanGet(); }
bool TPropInfo::HasSetter() const { return FAccess && FAccess->CanSet(); }

TPropBuilder& TPropBuilder::Default(Int64 Value) {
  // Admits both the Integer and the Cardinal range, that is -2147483648 to 4294967295.
  if (Value < INT32_MIN || Value > Int64(UINT32_MAX)) throw ERangeError(SRangeError);
  // Keeps the 32-bit pattern: 4294967295 is stored as -1, and IsDefaultPropertyValue compares
  // Cardinals as UInt32 to undo this.
  FInfo->Default = static_cast<Integer>(static_cast<UInt32>(Value));
  return *this;
}

TPropBuilder& TPropBuilder::NoDefault() {
  FInfo->Default = TPropInfo::NoDefault;
  return *this;
}

TPropBuilder& TPropBuilder::Stored(bool Value) {
  FInfo->FStored = Value;
  // Removes an earlier predicate, which would otherwise outrank the constant. The last of Stored
  // and StoredFn to be called decides.
  FInfo->FStoredProc = nullptr;
  return *this;
}

TPropBuilder& TPropBuilder::StoredFn(std::function<bool(TObject*)> Pred) {
  FInfo->FStored = true;
  FInfo->FStoredProc = std::move(Pred);
  return *this;
}

TPropBuilder& TPropBuilder::ReadRange(Int64 Min, Int64 Max) {
  // Min equal to Max is allowed and describes a single value.
  if (Min > Max) throw ERangeError(SRangeError);
  FInfo->ReadMin = Min;
  FInfo->ReadMax = Max;
  return *this;
}

// Exchanges the type info for a compatible one, such as an alias, while the accessor stays the
// same. The checks make sure the new type describes the same storage; on failure the property
// keeps its old type.
TPropBuilder& TPropBuilder::Type(PTypeInfo ATypeInfo) {
  PTypeInfo cur = FInfo->PropType;
  bool same = ATypeInfo && cur && ATypeInfo->Kind == cur->Kind;
  if (same) {
    const TTypeData& a = ATypeInfo->TypeData;
    const TTypeData& b = cur->TypeData;
    switch (cur->Kind) {
      case tkInteger:
      case tkChar:
      case tkWChar:
      case tkInt64:
        // The range may shrink but not grow: a Byte property accepts a type with bounds 0 to 100,
        // but none that reaches 300.
        same = a.OrdType == b.OrdType && a.MinValue >= b.MinValue && a.MaxValue <= b.MaxValue;
        break;
      case tkEnumeration:
        // Enumerations are compared by names and not by pointer, so an alias passes, even one with
        // narrower bounds.
        same = a.NameList == b.NameList;
        break;
      case tkSet:
        same = a.CompType && b.CompType && a.CompType->TypeData.NameList == b.CompType->TypeData.NameList;
        break;
      case tkFloat:
        same = a.FloatType == b.FloatType;
        break;
      case tkClass:
        // A class type may be made more specific, not more general.
        same = a.ClassType && b.ClassType && a.ClassType->InheritsFrom(b.ClassType);
        break;
      // For strings, Variants, methods and interfaces the equal kind tested above is enough.
      default:
        break;
    }
  }
  // Also covers a null argument, which is reported as "nil".
  if (!same) throw EPropertyError(SInvalidPropertyType, {ATypeInfo ? ATypeInfo->Name : String("nil")});
  FInfo->PropType = ATypeInfo;
  return *this;
}

// The address is the entry in the class table and not a code pointer. Null means no class, an
// empty name or an unpublished method.
TMethodCode MethodAddress(TClass AClass, const String& Name) {
  if (!AClass || Name.empty()) return nullptr;
  detail::TClassTable& t = detail::Classes();
  std::lock_guard<std::recursive_mutex> lock(t.Lock);
  return detail::FindMethod(t, AClass, Name);
}

String MethodName(TClass AClass, TMethodCode Code) {
  if (!AClass || !Code) return String();
  // Looks for the publishing class among AClass and its ancestors; an entry of an unrelated class
  // gives an empty string.
  for (TClass c = AClass; c; c = c->ClassParent())
    if (c == Code->ClassType) {
      // Only a method the class still finds under its name (a descendant may
      // have published another method of that name).
      return MethodAddress(AClass, Code->Name) == Code ? Code->Name : String();
    }
  return String();
}

std::vector<String> GetMethodNames(TClass AClass) {
  std::vector<String> r;
  if (!AClass) return r;
  detail::TClassTable& t = detail::Classes();
  std::lock_guard<std::recursive_mutex> lock(t.Lock);
  detail::BuildFull(t, AClass);
  // Names of the class come first, then those of its ancestors. A name already listed is skipped,
  // ignoring case, which matches the method that FindMethod would return.
  for (TClass c = AClass; c; c = c->ClassParent()) {
    auto it = t.Entries.find(c);
    if (it == t.Entries.end()) continue;
    for (const auto& m : it->second->Methods) {
      bool hidden = false;
      for (const String& n : r) hidden = hidden || SameText(n, m->Name);
      if (!hidden) r.push_back(m->Name);
    }
  }
  return r;
}

// The class library publishes a component's Name (written in the object's
// header, so not stored as a property) and Tag.
VX_PUBLISHED(TComponent) {
  // Name is still found by GetPropInfo and can be set by name; Stored(false) just makes
  // IsStoredProp answer false.
  Prop("Name", &TComponent::Name, &TComponent::SetName).Stored(false);
  // With this default, a Tag of 0 counts as unchanged when there is no valid ancestor; without it
  // IsDefaultPropertyValue would report every Tag of an ordinal kind below Int64 as changed.
  Prop("Tag", &TComponent::Tag, &TComponent::SetTag).Default(0);
}

}  // namespace vx
