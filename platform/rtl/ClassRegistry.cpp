/*
 * Two mutex-guarded registries live here, one of classes found by name or alias, the other of name
 * converters for integer types, along with the constant colour and cursor tables. Registering
 * classes first collects the class and its unregistered ancestors into a pending list, raises on a
 * name clash, and only then touches the shared list. The helpers inside the list types take no
 * lock themselves, so the public functions lock before calling them. Colour and cursor conversions
 * read the constant tables directly, without going through the converter registry.
 */
#include "platform/rtl/ClassRegistry.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Persistent.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/TypInfo.h"

namespace vx {

// ---------------------------------------------------------------------------
// Classes by name

namespace {

struct TAlias {
  String Name;
  TClass Class;
};

struct TClassList {
  std::mutex Lock;
  std::vector<TClass> Classes;
  std::vector<TAlias> Aliases;

  // Call with Lock held; the mutex is not recursive, so locking here would deadlock the callers.
  // Class names are searched before aliases.
  TClass Find(const String& Name) const {
    for (TClass c : Classes)
      if (c->ClassNameIs(Name)) return c;
    for (const TAlias& a : Aliases)
      if (SameText(a.Name, Name)) return a.Class;
    return nullptr;
  }
  bool Registered(TClass C) const { return std::find(Classes.begin(), Classes.end(), C) != Classes.end(); }

  // The classes RegisterClass adds for C (C and its ancestors up to
  // TPersistent that are not registered yet), after checking that none of
  // them clashes with a registered class of the same name or with Pending.
  void Collect(TClass C, std::vector<TClass>& Pending) const {
    // Walks from C towards the root. TObject is never added, so a class that does not descend from
    // TPersistent brings in its ancestors below TObject.
    for (; C && C != TObject::StaticClass(); C = C->ClassParent()) {
      // The ancestors of a class met here were dealt with when it was collected, so the walk can
      // stop. With an empty registry TOwnedCollection yields TOwnedCollection, TCollection and
      // TPersistent; with TCollection already registered it yields only itself.
      if (Registered(C) || std::find(Pending.begin(), Pending.end(), C) != Pending.end()) break;
      TClass other = Find(C->ClassName());
      // Two classes of one name passed in the same call clash here, although neither is in Classes
      // yet.
      for (TClass p : Pending)
        if (!other && p->ClassNameIs(C->ClassName())) other = p;
      if (other && other != C) throw EFilerError(SDuplicateClass, {C->ClassName()});
      Pending.push_back(C);
      if (C == TPersistent::StaticClass()) break;
    }
  }
};

TClassList& ClassList() {
  // Being a local static, the list is made on first use, so static initialisers in other source
  // files can register classes whatever order they run in.
  static TClassList L;
  return L;
}

void CheckClass(TClass AClass) {
  if (!AClass) throw EArgumentNilException(SParamIsNil, {"AClass"});
}

}  // namespace

void RegisterClass(TClass AClass) { RegisterClasses({AClass}); }

void RegisterClasses(std::initializer_list<TClass> AClasses) {
  // Nulls are rejected before anything is collected, so a null late in the list also registers
  // nothing.
  for (TClass c : AClasses) CheckClass(c);
  TClassList& l = ClassList();
  // Held across both the check and the insertion; otherwise another thread could register a
  // clashing name in between.
  std::lock_guard<std::mutex> lock(l.Lock);
  // Everything is checked first, so that a clash registers nothing.
  std::vector<TClass> pending;
  for (TClass c : AClasses) l.Collect(c, pending);
  l.Classes.insert(l.Classes.end(), pending.begin(), pending.end());
}

void RegisterClassAlias(TClass AClass, const String& Alias) {
  CheckClass(AClass);
  TClassList& l = ClassList();
  std::lock_guard<std::mutex> lock(l.Lock);
  std::vector<TClass> pending;
  l.Collect(AClass, pending);
  // The alias is compared with registered names, aliases and the classes still pending. If it
  // already finds AClass, by its own name or by an earlier call, no second alias is stored; if it
  // finds another class, even an ancestor of AClass, it raises.
  TClass other = l.Find(Alias);
  for (TClass p : pending)
    if (!other && p->ClassNameIs(Alias)) other = p;
  if (other && other != AClass) throw EFilerError(SDuplicateClass, {Alias});
  // Comes after the alias check, so a clashing alias leaves AClass and its ancestors unregistered
  // too.
  l.Classes.insert(l.Classes.end(), pending.begin(), pending.end());
  if (!other) l.Aliases.push_back({Alias, AClass});
}

void UnRegisterClass(TClass AClass) { UnRegisterClasses({AClass}); }

void UnRegisterClasses(std::initializer_list<TClass> AClasses) {
  TClassList& l = ClassList();
  std::lock_guard<std::mutex> lock(l.Lock);
  for (TClass c : AClasses) {
    // Null is skipped here, whereas registering a null class raises.
    if (!c) continue;
    std::erase(l.Classes, c);
    // Aliases go with their class; one left behind would still make Find return it.
    std::erase_if(l.Aliases, [c](const TAlias& a) { return a.Class == c; });
  }
}

TClass GetClass(const String& AClassName) {
  TClassList& l = ClassList();
  std::lock_guard<std::mutex> lock(l.Lock);
  return l.Find(AClassName);
}

TClass FindClass(const String& ClassName) {
  // GetClass has released the lock by the time the exception is raised.
  TClass c = GetClass(ClassName);
  if (!c) throw EClassNotFound(SClassNotFound, {ClassName});
  return c;
}

// ---------------------------------------------------------------------------
// Identifier maps

bool IdentToInt(const String& Ident, Integer& Int, std::span<const TIdentMapEntry> Map) {
  for (const TIdentMapEntry& e : Map)
    if (SameText(e.Name, Ident)) {
      Int = e.Value;
      return true;
    }
  return false;
}

bool IntToIdent(Integer Int, String& Ident, std::span<const TIdentMapEntry> Map) {
  for (const TIdentMapEntry& e : Map)
    if (e.Value == Int) {
      Ident = e.Name;
      return true;
    }
  return false;
}

namespace {

// Order matters: IntToIdent returns the first entry with a matching value, and GetColorValues
// reports names in this order. A second name for a value belongs after the preferred one.
const TIdentMapEntry Colors[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"},
    {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clActiveBorder, "clActiveBorder"},
    {clActiveCaption, "clActiveCaption"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clBackground, "clBackground"},
    {clBtnFace, "clBtnFace"},
    {clBtnHighlight, "clBtnHighlight"},
    {clBtnShadow, "clBtnShadow"},
    {clBtnText, "clBtnText"},
    {clCaptionText, "clCaptionText"},
    {clDefault, "clDefault"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"},
    {clGrayText, "clGrayText"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clHotLight, "clHotLight"},
    {clInactiveBorder, "clInactiveBorder"},
    {clInactiveCaption, "clInactiveCaption"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clInfoBk, "clInfoBk"},
    {clInfoText, "clInfoText"},
    {clMenu, "clMenu"},
    {clMenuBar, "clMenuBar"},
    {clMenuHighlight, "clMenuHighlight"},
    {clMenuText, "clMenuText"},
    {clNone, "clNone"},
    {clScrollBar, "clScrollBar"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clWindowText, "clWindowText"},
};

// Searched from the top like Colors, so the first name listed for a value is the one written out.
const TIdentMapEntry Cursors[] = {
    {crDefault, "crDefault"},
    {crNone, "crNone"},
    {crArrow, "crArrow"},
    {crCross, "crCross"},
    {crIBeam, "crIBeam"},
    {crSize, "crSize"},
    {crSizeNESW, "crSizeNESW"},
    {crSizeNS, "crSizeNS"},
    {crSizeNWSE, "crSizeNWSE"},
    {crSizeWE, "crSizeWE"},
    {crUpArrow, "crUpArrow"},
    {crHourGlass, "crHourGlass"},
    {crDrag, "crDrag"},
    {crNoDrop, "crNoDrop"},
    {crHSplit, "crHSplit"},
    {crVSplit, "crVSplit"},
    {crMultiDrag, "crMultiDrag"},
    {crSQLWait, "crSQLWait"},
    {crNo, "crNo"},
    {crAppStart, "crAppStart"},
    {crHelp, "crHelp"},
    {crHandPoint, "crHandPoint"},
    {crSizeAll, "crSizeAll"},
};

struct TIntConst {
  const TTypeInfo* IntegerType;
  TIdentToInt IdentToInt;
  TIntToIdent IntToIdent;
};

// Registrations are kept oldest first, and a new one for the same type does not replace the old
// one. Taking the newest out therefore brings the previous one back into effect.
struct TIntConstList {
  std::mutex Lock;
  std::vector<TIntConst> Items;

  // The latest registration for the type; an alias made again elsewhere
  // under the same name counts as the same type.
  const TIntConst* Find(const TTypeInfo* T) const {
    if (!T) return nullptr;
    // The same type pointer wins over a match by kind and name, even when the name match was
    // registered later.
    for (auto it = Items.rbegin(); it != Items.rend(); ++it)
      if (it->IntegerType == T) return &*it;
    for (auto it = Items.rbegin(); it != Items.rend(); ++it)
      if (it->IntegerType->Kind == T->Kind && SameText(it->IntegerType->Name, T->Name)) return &*it;
    return nullptr;
  }
};

// Filled with the colour and cursor maps on first use.
TIntConstList& IntConsts() {
  static TIntConstList L;
  // Runs once, and other threads wait for it, so no lock is needed here. It pushes straight into L
  // because RegisterIntegerConsts calls IntConsts, which would re-enter this initialisation while
  // it is still running.
  static const bool Filled = [] {
    L.Items.push_back({TypeInfoTColor(), IdentToColor, ColorToIdent});
    L.Items.push_back({TypeInfoTCursor(), IdentToCursor, CursorToIdent});
    return true;
  }();
  (void)Filled;
  return L;
}

}  // namespace

void RegisterIntegerConsts(const TTypeInfo* AIntegerType, TIdentToInt AIdentToInt, TIntToIdent AIntToIdent) {
  // The name pass of Find dereferences each stored IntegerType, so a null must not get into the
  // list.
  if (!AIntegerType) throw EArgumentNilException(SParamIsNil, {"AIntegerType"});
  TIntConstList& l = IntConsts();
  std::lock_guard<std::mutex> lock(l.Lock);
  l.Items.push_back({AIntegerType, std::move(AIdentToInt), std::move(AIntToIdent)});
}

void UnregisterIntegerConsts(const TTypeInfo* AIntegerType) {
  TIntConstList& l = IntConsts();
  std::lock_guard<std::mutex> lock(l.Lock);
  // Matches by pointer only, without the fallback to kind and name that Find has. An unknown or
  // null type changes nothing.
  for (auto it = l.Items.rbegin(); it != l.Items.rend(); ++it)
    if (it->IntegerType == AIntegerType) {
      // The base of a reverse iterator lies one past its element, hence the extra step. With three
      // items and a match at index 2, it.base() is index 3 and std::next(it).base() is index 2,
      // the one to erase.
      l.Items.erase(std::next(it).base());
      return;
    }
}

TIdentToInt FindIdentToInt(const TTypeInfo* AIntegerType) {
  TIntConstList& l = IntConsts();
  std::lock_guard<std::mutex> lock(l.Lock);
  const TIntConst* c = l.Find(AIntegerType);
  // The function is copied out while the lock is held, so the caller can run it without the lock
  // and after the registration is gone.
  return c ? c->IdentToInt : TIdentToInt();
}

TIntToIdent FindIntToIdent(const TTypeInfo* AIntegerType) {
  TIntConstList& l = IntConsts();
  std::lock_guard<std::mutex> lock(l.Lock);
  const TIntConst* c = l.Find(AIntegerType);
  return c ? c->IntToIdent : TIntToIdent();
}

// The spans view tables with static storage, so they stay valid for the whole run.
std::span<const TIdentMapEntry> ColorIdentMap() { return Colors; }
std::span<const TIdentMapEntry> CursorIdentMap() { return Cursors; }

bool ColorToIdent(Integer Color, String& Ident) { return IntToIdent(Color, Ident, Colors); }
bool IdentToColor(const String& Ident, Integer& Color) { return IdentToInt(Ident, Color, Colors); }

String ColorToString(TColor Color) {
  String s;
  if (ColorToIdent(Color, s)) return s;
  // A value without a name keeps its leading zeros: 0x123456 becomes "$00123456", which
  // StringToColor takes through its number branch.
  return "$" + IntToHex(Color, 8);
}

TColor StringToColor(const String& S) {
  Integer v = 0;
  // Names are tried first; only text that matches none is parsed as a number.
  if (IdentToColor(S, v)) return v;
  return StrToInt(S);
}

void GetColorValues(const std::function<void(const String&)>& Proc) {
  // No lock is held during the calls, so Proc may use either registry.
  for (const TIdentMapEntry& e : Colors) Proc(e.Name);
}

bool CursorToIdent(Integer Cursor, String& Ident) { return IntToIdent(Cursor, Ident, Cursors); }
bool IdentToCursor(const String& Ident, Integer& Cursor) { return IdentToInt(Ident, Cursor, Cursors); }

String CursorToString(TCursor Cursor) {
  String s;
  if (CursorToIdent(Cursor, s)) return s;
  return IntToStr(static_cast<Integer>(Cursor));
}

TCursor StringToCursor(const String& S) {
  Integer v = 0;
  if (IdentToCursor(S, v)) return static_cast<TCursor>(v);
  v = StrToInt(S);
  // Checked before narrowing: "40000" parses as an Integer but exceeds INT16_MAX (32767), so it
  // raises instead of turning into some other cursor number.
  if (v < INT16_MIN || v > INT16_MAX) throw EConvertError(SInvalidInteger, {S});
  return static_cast<TCursor>(v);
}

void GetCursorValues(const std::function<void(const String&)>& Proc) {
  for (const TIdentMapEntry& e : Cursors) Proc(e.Name);
}

}  // namespace vx
