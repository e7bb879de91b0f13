/*
 * Saves chosen properties of a component and its nested children to a stream and puts them back,
 * picking them by paths such as "Panel1.<P>.Caption". The writer turns the list of paths into
 * nested records, and the reader walks those records recursively, looking up each child by name
 * under the component it has just read. Both sides first offer a property to an interceptor
 * registered for the object's class, then to its published properties, then to the ones it defines
 * itself. The reader hands values to an interceptor one at a time and lets it apply them together
 * once the component's property list has ended. Writer and reader share the dotted names, the
 * "__Item" segments for collection items and the order of the list ends, so a change to one side
 * needs the same change in the other.
 */
#include "foundation/PropFilerVx.h"

#include <algorithm>

#include "foundation/VexorVCL.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Collection.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/Variant.h"
#include "platform/vcl/Forms.h"
#include "platform/win/WindowManager.h"

namespace vx {

VX_IMPLEMENT_CLASS(TStoragePropertyInterceptor)
VX_IMPLEMENT_CLASS(TFormStoragePropertyInterceptor)
VX_IMPLEMENT_CLASS(TPropWriterVx)
VX_IMPLEMENT_CLASS(TPropReaderVx)

VX_PUBLISHED(TFormStoragePropertyInterceptor) {
  using C = TFormStoragePropertyInterceptor;
  // There is no getter here or on WindowState, so CanRead refuses them and the writer falls
  // through to the form's own property, while the reader still goes through these setters.
  Prop<TWinControl*>("ActiveControl", nullptr, &C::SetActiveControl);
  Prop("Height", &C::GetHeight, &C::SetHeight);
  Prop("Left", &C::GetLeft, &C::SetLeft);
  Prop("PixelsPerInch", &C::GetPixelsPerInch, &C::SetPixelsPerInch);
  Prop("Top", &C::GetTop, &C::SetTop);
  Prop("Width", &C::GetWidth, &C::SetWidth);
  Prop<TWindowState>("WindowState", nullptr,
                     [](C* c, TWindowState Value) { c->SetWindowState(static_cast<int>(Value)); });
}

// While this is false, TPropReaderVx::Error reports every read error as handled, so a bad value is
// dropped and reading goes on with the next property.
bool IsRaiseReadErrorVx = false;

namespace {

// Divides a stored path: component names stand before it, property names after it. In
// "Panel1.<P>.Columns.<ForAllItems>.Width" the component is Panel1 and the property is the Width
// of each item in Columns. A path that begins with it belongs to the owner itself.
const char* const PropToken = "<P>";
const char* const ForAllItemsToken = "<ForAllItems>";
// Left without its closing bracket because it is matched as a prefix of "<Item0>", "<Item12>" and
// so on; "<ForAllItems>" does not begin with it.
const char* const ItemToken = "<Item";

struct TInterceptorEntry {
  TClass Target;
  TReadPropertyInterceptorClass Interceptor;
};
// A function-local static is built on first use, so registrations made while other static objects
// are being constructed find a live vector, whatever the order of initialisation.
std::vector<TInterceptorEntry>& InterceptorRegistry() {
  static std::vector<TInterceptorEntry> registry;
  return registry;
}

// "<Item12>" -> 12; the class library's conversion error otherwise.
Integer ItemIndexOf(const String& Token) {
  // Five characters of prefix and one closing bracket are cut away: "<Item12>" has 8 characters,
  // so 2 are taken from position 5. The size test keeps the unsigned subtraction from wrapping on
  // a bare "<Item".
  return StrToInt(Token.substr(5, Token.size() >= 6 ? Token.size() - 6 : 0));
}

bool IsItemToken(const String& Token) { return StartsStr(ItemToken, Token); }

// Splits "A.B.C" into "A" and "B.C".
String SplitToken(const String& S, String& Rest) {
  const auto dot = S.find('.');
  if (dot == String::npos) {
    Rest.clear();
    return S;
  }
  Rest = S.substr(dot + 1);
  return S.substr(0, dot);
}

// "A.B.C" gives three parts and an empty string gives none. A trailing dot adds no empty part,
// since the loop ends as soon as the rest is empty.
std::vector<String> SplitAll(const String& S) {
  std::vector<String> parts;
  String rest = S;
  while (!rest.empty()) {
    // SplitToken assigns its second argument before it takes the head from the first, so the two
    // must be different strings.
    String next;
    parts.push_back(SplitToken(rest, next));
    rest = next;
  }
  return parts;
}

// The interceptor of Instance in List, made when there is none yet, when it
// has a property Name that Usable accepts; otherwise nil.
TStoragePropertyInterceptor* FindInterceptor(std::vector<std::unique_ptr<TStoragePropertyInterceptor>>& List,
                                             TPersistent* Instance, const String& Name, bool (*Usable)(PPropInfo)) {
  TReadPropertyInterceptorClass cls = GetInterceptorForTarget(Instance->ClassType());
  if (!cls) return nullptr;
  TStoragePropertyInterceptor* interceptor = nullptr;
  // One interceptor serves an instance for as long as the list lives, so the values read for a
  // form gather in one object before Readed applies them. The list owns it, and it stays there
  // even if this particular property turns out not to be usable.
  for (auto& i : List)
    if (i->Target() == Instance) interceptor = i.get();
  if (!interceptor) {
    List.emplace_back(cls.Create(Instance));
    interceptor = List.back().get();
  }
  PPropInfo p = GetPropInfo(interceptor, Name);
  return p && Usable(p) && interceptor->NeedIntercept() ? interceptor : nullptr;
}

bool IsSubComponent(TObject* Obj) {
  auto* c = dynamic_cast<TComponent*>(Obj);
  return c && c->ComponentStyle().Contains(csSubComponent);
}

// A persistent object whose properties are streamed inline.
bool IsInlineObject(TObject* Obj) {
  // Fonts, collections and subcomponents belong to the object that exposes them, so their contents
  // are written in place. Any other component is written as a reference by name.
  return dynamic_cast<TPersistent*>(Obj) && (!dynamic_cast<TComponent*>(Obj) || IsSubComponent(Obj));
}

}  // namespace

bool CanRead(PPropInfo PropInfo) { return PropInfo && PropInfo->HasGetter(); }
bool CanWrite(PPropInfo PropInfo) { return PropInfo && PropInfo->HasSetter(); }

String GetNextPointSeparatedToken(const String& S) {
  String rest;
  return SplitToken(S, rest);
}

// List receives names with the child pointers beside them and takes no ownership. With RootRule
// the children are asked for relative to the component that owns them: an inline component, such
// as a frame, is its own root, another nested component uses its Owner, and Root itself keeps
// Root. A null Component leaves the list empty.
void GetComponentChildListVx(TComponent* Component, TComponent* Root, TStrings* List, bool RootRule) {
  List->Clear();
  if (!Component) return;
  TComponent* root = Root;
  if (RootRule) {
    if (Component->ComponentState().Contains(csInline))
      root = Component;
    else if (Component != Root)
      root = Component->Owner();
  }
  TFilerAccess access(Component);
  access.GetChildren([List](TComponent* Child) { List->AddObject(Child->Name(), Child); }, root);
}

// The name is compared without regard to case and the first match wins. Both the writer and the
// reader resolve path segments here, so they agree on which children can be reached.
TComponent* FindChildComponent(TComponent* Component, TComponent* Root, const String& Name, bool RootRule) {
  TStringList children;
  GetComponentChildListVx(Component, Root, &children, RootRule);
  for (Integer i = 0; i < children.Count(); ++i)
    if (SameText(children.Strings(i), Name)) return static_cast<TComponent*>(children.Objects(i));
  return nullptr;
}

void RegisterReadPropertyInterceptor(TClass TargetClass, const TReadPropertyInterceptorClass& Interceptor) {
  auto& r = InterceptorRegistry();
  // Any earlier entry for the same class is removed first, so there is at most one per target and
  // the latest registration wins.
  r.erase(std::remove_if(r.begin(), r.end(), [&](const TInterceptorEntry& e) { return e.Target == TargetClass; }),
          r.end());
  r.push_back({TargetClass, Interceptor});
}

void UnregisterReadPropertyInterceptor(TClass TargetClass, TClass InterceptorClass) {
  auto& r = InterceptorRegistry();
  r.erase(std::remove_if(r.begin(), r.end(),
                         [&](const TInterceptorEntry& e) {
                           // Both classes must match. If B has replaced A for a target,
                           // unregistering A leaves B in place.
                           return e.Target == TargetClass && e.Interceptor.Class == InterceptorClass;
                         }),
          r.end());
}

// Picks the registration nearest to AClass in its ancestry. For a class derived from TForm, an
// entry for TForm is 1 step away and one for TCustomForm is 2, so the TForm entry is used. Classes
// are matched by name, and the result is empty when no ancestor is registered.
TReadPropertyInterceptorClass GetInterceptorForTarget(TClass AClass) {
  TReadPropertyInterceptorClass best;
  Integer bestSteps = -1;
  for (const auto& e : InterceptorRegistry()) {
    Integer steps = 0;
    for (TClass c = AClass; c; c = c->ClassParent(), ++steps)
      if (SameText(c->ClassName(), e.Target->ClassName())) {
        if (bestSteps < 0 || steps < bestSteps) {
          best = e.Interceptor;
          bestSteps = steps;
        }
        // The first hit on the way up is this entry's shortest distance, so higher ancestors need
        // no look.
        break;
      }
  }
  return best;
}

// ---------------------------------------------------------------------------
// TFormStoragePropertyInterceptor

TFormStoragePropertyInterceptor::TFormStoragePropertyInterceptor(TObject* ATarget)
    : TStoragePropertyInterceptor(ATarget) {
  // The fields start from the form's present state because Readed applies all of them, including
  // those for which the stream held no value.
  const TRect r = NormalPlacement();
  FLeft = r.Left;
  FTop = r.Top;
  FWidth = r.Right - r.Left;
  FHeight = r.Bottom - r.Top;
  // Starting from the current density means that no scaling takes place unless a different value
  // is read.
  FPixelsPerInch = Screen()->PixelsPerInch();
  if (auto* form = dynamic_cast<TCustomForm*>(ATarget)) {
    FWindowState = form->WindowState();
    FActiveControl = form->ActiveControl();
  }
}

// Gives the rectangle the form has when restored, so a maximised form is saved with its normal
// size rather than the size of the screen. Before the window handle exists, the form's own bounds
// are used; a target that is not a form gives an empty rectangle.
TRect TFormStoragePropertyInterceptor::NormalPlacement() const {
  auto* form = dynamic_cast<TCustomForm*>(FTarget);
  if (!form) return TRect();
  if (form->WindowState() != wsNormal && form->HandleAllocated()) {
    WINDOWPLACEMENT wp;
    if (GetWindowPlacement(form->Handle(), &wp)) return wp.rcNormalPosition;
  }
  return TRect(form->Left(), form->Top(), form->Left() + form->Width(), form->Top() + form->Height());
}

Integer TFormStoragePropertyInterceptor::GetLeft() const { return NormalPlacement().Left; }
Integer TFormStoragePropertyInterceptor::GetTop() const { return NormalPlacement().Top; }
Integer TFormStoragePropertyInterceptor::GetWidth() const {
  const TRect r = NormalPlacement();
  return r.Right - r.Left;
}
Integer TFormStoragePropertyInterceptor::GetHeight() const {
  const TRect r = NormalPlacement();
  return r.Bottom - r.Top;
}

void TFormStoragePropertyInterceptor::SetLeft(Integer Value) {
  FLeft = Value;
  // Only Left and Top set this flag. Reading just a size leaves the form's centring in force.
  FPosPresent = true;
}

void TFormStoragePropertyInterceptor::SetTop(Integer Value) {
  FTop = Value;
  FPosPresent = true;
}

// Called by the reader after the last property of the form's record, because the bounds depend on
// values that may arrive in any order: the density, the window state and the four coordinates.
void TFormStoragePropertyInterceptor::Readed() {
  auto* form = dynamic_cast<TCustomForm*>(FTarget);
  if (!form) return;
  const Integer ppi = Screen()->PixelsPerInch();
  // Bounds saved at another density are converted to the current one: a width of 200 saved at 96
  // becomes 300 at 144. A density of zero or less is ignored, which also keeps the divisor valid.
  if (FPixelsPerInch > 0 && FPixelsPerInch != ppi) {
    FHeight = MulDiv(FHeight, ppi, FPixelsPerInch);
    FLeft = MulDiv(FLeft, ppi, FPixelsPerInch);
    FTop = MulDiv(FTop, ppi, FPixelsPerInch);
    FWidth = MulDiv(FWidth, ppi, FPixelsPerInch);
  }
  form->SetWindowState(static_cast<TWindowState>(FWindowState));
  if (FActiveControl) form->SetActiveControl(FActiveControl);
  if (FWindowState != wsNormal && form->HandleAllocated()) {
    WINDOWPLACEMENT wp;
    // The placement is fetched first so that only the restored rectangle changes and the other
    // fields go back as they were. Going through the placement lets a maximised or minimised form
    // keep its state while its normal bounds are replaced.
    GetWindowPlacement(form->Handle(), &wp);
    wp.rcNormalPosition = TRect(FLeft, FTop, FLeft + FWidth, FTop + FHeight);
    SetWindowPlacement(form->Handle(), &wp);
  } else {
    form->SetBounds(FLeft, FTop, FWidth, FHeight);
  }
  // A restored position must not be centred over again.
  if ((form->Position() == poScreenCenter || form->Position() == poDesktopCenter) &&
      !form->ComponentState().Contains(csDesigning) && FPosPresent)
    form->SetPosition(poDesigned);
}

// ---------------------------------------------------------------------------
// TPropWriterVx

struct TPropWriterVx::TDefined {
  String Name;
  TWriterProc WriteData;
  TStreamProc WriteBinary;
  // Tells which of the two procedures above is filled in: WriteBinary when true, WriteData when
  // false.
  bool Binary = false;
};

TPropWriterVx::TPropWriterVx(TStream* Stream, Integer BufSize) : TWriter(Stream, BufSize) {}
TPropWriterVx::~TPropWriterVx() = default;

// FPropPath holds the enclosing segments with their trailing dot, so inside a Font the name "Size"
// is written as "Font.Size".
void TPropWriterVx::WritePropName(const String& Name) { WriteStr(FPropPath + Name); }

// Nothing is written at this point. The definition is kept in FDefnPropList, so the caller can
// list the names or write just the one it was asked for. The last flag is ignored.
void TPropWriterVx::DefineProperty(const String& Name, const TReaderProc&, const TWriterProc& WriteData, bool) {
  auto d = std::make_unique<TDefined>();
  d->Name = Name;
  d->WriteData = WriteData;
  FDefnPropList.push_back(std::move(d));
}

void TPropWriterVx::DefineBinaryProperty(const String& Name, const TStreamProc&, const TStreamProc& WriteData,
                                         bool) {
  auto d = std::make_unique<TDefined>();
  d->Name = Name;
  d->WriteBinary = WriteData;
  d->Binary = true;
  FDefnPropList.push_back(std::move(d));
}

// Refills the list for one instance and discards what an earlier call collected, so entries must
// be used before this runs for another object.
void TPropWriterVx::DefineObjectProperties(TPersistent* Instance) {
  FDefnPropList.clear();
  if (Instance) TFilerAccess(Instance).DefineProperties(this);
}

// Each record is a class name, a name, a property list and a child list, both lists closed by a
// list end. The order of PropList matters: entries of one component must be adjacent and come
// before those of its children, because values are written for the last component in
// FCurRootsList.
void TPropWriterVx::WriteOwnerProperties(TComponent* Owner, TStrings* PropList) {
  SetRoot(Owner);
  WriteSignature();
  WriteStr(Owner->ClassName());
  WriteStr(Owner->Name());
  FCurRootsList.clear();
  FInterceptorList.clear();
  // The owner's own entries, such as "<P>.Caption", go first wherever they stand in the list,
  // since its property list has to be closed before any child record begins.
  for (Integer i = 0; i < PropList->Count(); ++i) {
    const String entry = PropList->Strings(i);
    if (entry.find('.') == String::npos) throw Exception("Component name is empty.");
    String rest;
    if (SplitToken(entry, rest) == PropToken) SaveObjectProperyValue(Owner, rest, entry);
  }
  // The handler runs while the owner's property list is still open, so custom name and value pairs
  // written here become part of it.
  if (FOnWriteOwnerProps) FOnWriteOwnerProps(this);
  WriteListEnd();
  for (Integer i = 0; i < PropList->Count(); ++i) {
    const String entry = PropList->Strings(i);
    String rest;
    if (SplitToken(entry, rest) == PropToken) continue;
    String path = entry;
    TComponent* current = Owner;
    bool found = true;
    // Walks the component names up to "<P>". For "Panel1.Button1.<P>.Caption", level 1 is Panel1,
    // level 2 is Button1, and level 3 stops with "Caption" left in rest. FCurRootsList holds the
    // chain of records still open, so names shared with the previous entry write nothing.
    for (std::size_t level = 1;; ++level) {
      const String token = SplitToken(path, rest);
      if (token == PropToken) break;
      if (token.empty()) throw Exception("Component name is empty.");
      current = FindChildComponent(current, Owner, token, true);
      if (!current) {
        // A component that can no longer be found drops its entry without an error.
        found = false;
        break;
      }
      if (FCurRootsList.size() < level) {
        // Going one level deeper closes the property list of the parent, whose child list then
        // begins. For the first child of the owner that list has been closed already.
        if (!FCurRootsList.empty()) WriteListEnd();
        WriteStr(current->ClassName());
        WriteStr(current->Name());
        FCurRootsList.push_back(current);
      } else if (FCurRootsList[level - 1]->Name() != token) {
        // This closes the property list of the deepest open record; the loop then closes one child
        // list for each record left behind. Moving from Panel1.Button1 to Button3 writes three
        // list ends: Button1's properties, Button1's children and Panel1's children.
        WriteListEnd();
        while (FCurRootsList.size() >= level) {
          WriteListEnd();
          FCurRootsList.pop_back();
        }
        WriteStr(current->ClassName());
        WriteStr(current->Name());
        FCurRootsList.push_back(current);
      }
      if (rest.empty()) throw Exception("Property name is empty.");
      path = rest;
    }
    if (found) SaveObjectProperyValue(FCurRootsList.back(), rest, entry);
  }
  // Closes what the last entry left open. After Panel1.Button1 that makes four list ends:
  // Button1's properties, the child lists of Button1 and Panel1, and the owner's child list.
  WriteListEnd();
  for (std::size_t i = 0; i < FCurRootsList.size(); ++i) WriteListEnd();
  WriteListEnd();
  FCurRootsList.clear();
  FlushBuffer();
  FInterceptorList.clear();
}

TStoragePropertyInterceptor* TPropWriterVx::CheckInterceptor(TPersistent* Instance, const String& Name) {
  return FindInterceptor(FInterceptorList, Instance, Name, CanRead);
}

// Handles the first segment of Path and passes the remainder on, so nested objects and items
// recurse back into this method with a longer FPropPath.
void TPropWriterVx::SaveObjectProperyValue(TPersistent* Instance, const String& Path, const String& FullPath) {
  if (Path.empty()) throw Exception("Property name is empty.");
  String rest;
  const String token = SplitToken(Path, rest);
  if (token != ForAllItemsToken && !IsItemToken(token)) {
    if (TStoragePropertyInterceptor* interceptor = CheckInterceptor(Instance, token)) {
      // The value comes from the interceptor instead of the instance, which is how a form's Left
      // is saved from its normal placement.
      WritePublished(interceptor, GetPropInfo(interceptor, token), rest, FullPath);
      return;
    }
    if (PPropInfo p = GetPropInfo(Instance, token)) {
      WritePublished(Instance, p, rest, FullPath);
      return;
    }
    // The definitions are collected only when the name is not a published property, and only the
    // matching one is run.
    DefineObjectProperties(Instance);
    for (auto& d : FDefnPropList)
      if (SameText(d->Name, token)) {
        if (d->Binary) {
          WritePropName(d->Name);
          WriteBinary(d->WriteBinary);
        } else if (d->WriteData) {
          WritePropName(d->Name);
          d->WriteData(this);
        }
        return;
      }
    throw Exception("Invalide property name: " + token);
  }
  auto* collection = dynamic_cast<TCollection*>(Instance);
  if (!collection) throw Exception("Component type is not Collection.");
  if (IsItemToken(token)) {
    const Integer index = ItemIndexOf(token);
    collection->Items(index);  // the list-index error for an index out of range
    WriteCollectionItem(collection, index, rest, FullPath);
    return;
  }
  for (Integer i = 0; i < collection->Count(); ++i) WriteCollectionItem(collection, i, rest, FullPath);
}

void TPropWriterVx::WriteCollectionItem(TCollection* Collection, Integer Index, const String& Rest,
                                        const String& FullPath) {
  TCollectionItem* item = Collection->Items(Index);
  const String saved = FPropPath;
  // The brackets of the stored path are not used in the stream: item 3 of Columns is written as
  // "Columns.__Item3.Width". IsStored turns the segment back into "<Item3>" for its comparison.
  FPropPath += "__Item" + IntToStr(item->Index()) + ".";
  if (!Rest.empty()) {
    SaveObjectProperyValue(item, Rest, FullPath);
  } else {
    WriteAllProperties(item);
  }
  FPropPath = saved;
}

// Collects paths that SaveObjectProperyValue accepts, descending into nested objects to give names
// such as "Font.Size".
void TPropWriterVx::BuildPropsList(TPersistent* Instance, TStrings* List) {
  for (PPropInfo p : GetPropList(Instance, tkProperties, true)) {
    if (p->PropType->Kind != tkClass) {
      List->Add(p->Name);
      continue;
    }
    TObject* obj = CanRead(p) ? GetObjectProp(Instance, p) : nullptr;
    // Only persistent objects that are not components are expanded. Nil objects and components,
    // subcomponents included, add no name.
    if (!obj || dynamic_cast<TComponent*>(obj) || !dynamic_cast<TPersistent*>(obj)) continue;
    TStringList inner;
    BuildPropsList(static_cast<TPersistent*>(obj), &inner);
    for (Integer i = 0; i < inner.Count(); ++i) List->Add(p->Name + "." + inner.Strings(i));
    // The collection's own name is added as well, because it is the path that makes WritePublished
    // store the items as a whole.
    if (dynamic_cast<TCollection*>(obj)) List->Add(p->Name);
  }
  // This must follow the recursion above, which refills FDefnPropList for the nested objects.
  DefineObjectProperties(Instance);
  for (auto& d : FDefnPropList)
    if (!d->Binary) List->Add(d->Name);
  for (auto& d : FDefnPropList)
    if (d->Binary) List->Add(d->Name);
}

void TPropWriterVx::WriteAllProperties(TPersistent* Instance) {
  // The names are gathered completely before anything is saved, since saving may refill
  // FDefnPropList.
  TStringList names;
  BuildPropsList(Instance, &names);
  for (Integer i = 0; i < names.Count(); ++i) SaveObjectProperyValue(Instance, names.Strings(i), names.Strings(i));
}

// Builds the name by which the reader finds the component again. A component owned by the root
// gives "Button1", the root itself "Owner", one inside a frame "Frame1.Button1" and one on another
// form "Form2.Button1". A component without a name gives an empty string, and the caller then
// writes no record.
String TPropWriterVx::ComponentReference(TComponent* Component) {
  TComponent* root = Root();
  if (Component->Owner() == root && root) return Component->Name();
  if (Component == root) return "Owner";
  TComponent* owner = Component->Owner();
  if (owner && !owner->Name().empty() && !Component->Name().empty()) {
    // If the root is further up the owner chain, the owner's own reference is used as the prefix,
    // so deeper nesting gives a path of several names.
    for (TComponent* o = owner->Owner(); o; o = o->Owner())
      if (o == root) return ComponentReference(owner) + "." + Component->Name();
    return owner->Name() + "." + Component->Name();
  }
  if (!Component->Name().empty()) return Component->Name() + ".Owner";
  return String();
}

void TPropWriterVx::WritePublished(TObject* Instance, PPropInfo Prop, const String& Rest, const String& FullPath) {
  if (!CanRead(Prop)) return;
  const TTypeKind kind = Prop->PropType->Kind;
  TObject* obj = kind == tkClass ? GetObjectProp(Instance, Prop) : nullptr;
  // A property without a setter is left out unless it holds a subcomponent, whose contents can be
  // restored without assigning the object. ReadPropValueVx makes the same exception.
  if (!CanWrite(Prop) && !(kind == tkClass && IsSubComponent(obj))) return;
  switch (kind) {
    case tkInteger: {
      const Int64 value = GetOrdProp(Instance, Prop);
      WritePropName(Prop->Name);
      String ident;
      // A type with a registered name function is stored as an identifier when the value has a
      // name, otherwise as a plain number; the reader accepts both forms.
      TIntToIdent toIdent = FindIntToIdent(Prop->PropType);
      if (toIdent && toIdent(static_cast<Integer>(value), ident))
        WriteIdent(ident);
      else
        WriteInteger(value);
      break;
    }
    case tkChar:
    case tkWChar:
      WritePropName(Prop->Name);
      WriteChar(static_cast<Char>(GetOrdProp(Instance, Prop)));
      break;
    case tkEnumeration:
      WritePropName(Prop->Name);
      WriteIdent(GetEnumName(Prop->PropType, static_cast<Integer>(GetOrdProp(Instance, Prop))));
      break;
    case tkSet: {
      const Int64 bits = GetOrdProp(Instance, Prop);
      PTypeInfo comp = Prop->PropType->TypeData.CompType;
      WritePropName(Prop->Name);
      WriteValue(vaSet);
      // Each set bit becomes the name of its element and an empty string ends the list: bits 5
      // writes elements 0 and 2, then the terminator. Storing names keeps the value valid if the
      // elements are reordered.
      for (Integer i = 0; i < 32; ++i)
        if (bits & (Int64(1) << i)) WriteStr(GetEnumName(comp, i));
      WriteStr(String());
      break;
    }
    case tkFloat:
      WritePropName(Prop->Name);
      WriteFloat(GetFloatProp(Instance, Prop));
      break;
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString:
      WritePropName(Prop->Name);
      WriteWideString(GetStrProp(Instance, Prop));
      break;
    case tkVariant:
      WritePropName(Prop->Name);
      WriteVariant(GetVariantProp(Instance, Prop));
      break;
    case tkInt64:
      WritePropName(Prop->Name);
      WriteInteger(GetInt64Prop(Instance, Prop));
      break;
    case tkMethod: {
      const TMethod m = GetMethodProp(Instance, Prop);
      WritePropName(Prop->Name);
      if (m.Data && !m.Name.empty())
        WriteIdent(m.Name);
      else
        WriteValue(vaNil);
      break;
    }
    case tkInterface:
      // Only a nil interface can be represented. For any other value not even the name is written,
      // because a name without a value would put the reader out of step.
      if (!GetInterfaceProp(Instance, Prop)) {
        WritePropName(Prop->Name);
        WriteValue(vaNil);
      }
      break;
    case tkClass:
      if (!obj) {
        WritePropName(Prop->Name);
        WriteValue(vaNil);
      } else if (IsInlineObject(obj)) {
        const String saved = FPropPath;
        FPropPath += Prop->Name + ".";
        auto* persistent = static_cast<TPersistent*>(obj);
        if (!Rest.empty())
          SaveObjectProperyValue(persistent, Rest, FullPath);
        else
          WriteAllProperties(persistent);
        // The prefix is restored before the collection's own record, so its name comes out as
        // "Columns" and not "Columns.Columns".
        FPropPath = saved;
        if (Rest.empty())
          if (auto* collection = dynamic_cast<TCollection*>(obj)) {
            WritePropName(Prop->Name);
            WriteCollection(collection);
          }
      } else if (auto* component = dynamic_cast<TComponent*>(obj)) {
        const String ref = ComponentReference(component);
        if (!ref.empty()) {
          WritePropName(Prop->Name);
          WriteIdent(ref);
        }
      }
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------
// TPropReaderVx

TPropReaderVx::TPropReaderVx(TStream* Stream, Integer BufSize) : TReader(Stream, BufSize) {}
TPropReaderVx::~TPropReaderVx() = default;

// The base class gives its handler the first chance. The result decides whether ReadPropertyRecord
// goes on or raises.
bool TPropReaderVx::Error(const String& Message) {
  const bool handled = TReader::Error(Message);
  return !IsRaiseReadErrorVx || handled;
}

void TPropReaderVx::ReadOwnerProperties(TComponent* Component) {
  ReadSignature();
  SetRoot(Component);
  SetOwner(Component);
  SetParent(Component);
  // The path lists the components from the owner down to the current one, without the owner; empty
  // therefore means the owner itself.
  FComponentPath.clear();
  ReadRecord(Component, true);
}

// Reads past a whole record, including its child records, so that the next sibling starts at the
// right place. HeaderRead is true when the caller has already consumed the prefix and both names.
void TPropReaderVx::SkipRecord(bool HeaderRead) {
  TNestingScope scope(this);
  if (!HeaderRead) {
    TFilerFlags flags;
    Integer pos = 0;
    ReadPrefix(flags, pos);
    ReadStr();
    ReadStr();
  }
  while (!EndOfList()) {
    ReadStr();
    SkipValue();
  }
  ReadListEnd();
  while (!EndOfList()) SkipRecord(false);
  ReadListEnd();
}

void TPropReaderVx::ReadRecord(TComponent* Component, bool IsRoot) {
  TNestingScope scope(this);
  TFilerFlags flags;
  Integer pos = 0;
  ReadPrefix(flags, pos);
  ReadStr();  // the class name is not checked
  const String name = ReadStr();
  if (!IsRoot) {
    // The search starts from Parent, which the enclosing call has set to the component whose child
    // list is being read.
    Component = FindChildComponent(Parent(), Root(), name, true);
    if (!Component) {
      // A component that no longer exists: its record is read and dropped.
      SkipRecord(true);
      return;
    }
    FComponentPath.push_back(name);
  }
  // These lists belong to one component's property list. They are empty again before the child
  // records are read, so the recursive calls can reuse them.
  FInterceptorList.clear();
  FCollectionList.clear();
  try {
    while (!EndOfList()) ReadPropertyRecord(Component);
    ReadListEnd();
  } catch (...) {
    // Every BeginUpdate made for this record is balanced on failure too, otherwise the collections
    // would stay locked. The interceptors are dropped without Readed, so a half-read state is not
    // applied.
    for (TCollection* c : FCollectionList) c->EndUpdate();
    FCollectionList.clear();
    FInterceptorList.clear();
    throw;
  }
  for (TCollection* c : FCollectionList) c->EndUpdate();
  FCollectionList.clear();
  // Runs after the collections have finished updating and before any child record is read.
  for (auto it = FInterceptorList.rbegin(); it != FInterceptorList.rend(); ++it) (*it)->Readed();
  FInterceptorList.clear();

  TComponent* savedOwner = Owner();
  TComponent* savedParent = Parent();
  TFilerAccess access(Component);
  SetOwner(access.GetChildOwner());
  SetParent(Component);
  while (!EndOfList()) ReadRecord(nullptr, false);
  ReadListEnd();
  // Owner and parent are put back so that the next sibling is looked up under the same component
  // as this one.
  SetOwner(savedOwner);
  SetParent(savedParent);
  if (!IsRoot) FComponentPath.pop_back();
}

// Without a list every record is accepted. Otherwise some entry must name the current component
// and have property segments that begin the record's name: "Panel1.<P>.Font" accepts "Font.Size"
// on Panel1, but "Panel1.<P>.Font.Size" does not accept "Font".
bool TPropReaderVx::IsStored(const String& RecordName) const {
  if (!FStoredProps) return true;
  std::vector<String> record = SplitAll(RecordName);
  for (String& part : record)
    if (StartsStr("__Item", part)) part = "<Item" + part.substr(6) + ">";
  for (Integer i = 0; i < FStoredProps->Count(); ++i) {
    std::vector<String> entry = SplitAll(FStoredProps->Strings(i));
    auto p = std::find_if(entry.begin(), entry.end(), [](const String& t) { return SameText(t, PropToken); });
    if (p == entry.end()) continue;
    const std::size_t components = static_cast<std::size_t>(p - entry.begin());
    // The depth must be equal, so an entry for Panel1 does not apply to a control inside Panel1.
    if (components != FComponentPath.size()) continue;
    bool same = true;
    for (std::size_t k = 0; k < components && same; ++k) same = SameText(entry[k], FComponentPath[k]);
    if (!same) continue;
    const std::vector<String> props(p + 1, entry.end());
    if (props.empty() || props.size() > record.size()) continue;
    for (std::size_t k = 0; k < props.size() && same; ++k)
      same = SameText(props[k], record[k]) ||
             (props[k] == ForAllItemsToken && StartsStr(ItemToken, record[k]));
    if (same) return true;
  }
  return false;
}

TStoragePropertyInterceptor* TPropReaderVx::CheckInterceptor(TPersistent* Instance, const String& Name) {
  return FindInterceptor(FInterceptorList, Instance, Name, CanWrite);
}

void TPropReaderVx::ReadPropertyRecord(TPersistent* Instance) {
  const String name = ReadStr();
  if (!IsStored(name)) {
    // Custom properties of the owner are the handler's to recognise.
    if (FComponentPath.empty() && Instance == Root() && FOnReadOwnerProp && name.find('.') == String::npos) {
      bool processed = false;
      FOnReadOwnerProp(this, name, processed);
      // A handler that reports the name as processed must have read its value, because nothing is
      // skipped here. One that does not must leave the stream untouched.
      if (processed) return;
    }
    SkipValue();
    return;
  }
  // The position tells whether the failing code got as far as the value. A step that skips the
  // value and then raises has moved it, so the value is not skipped a second time.
  const Int64 valueStart = Position();
  try {
    ReadValueOnto(Instance, name, name);
  } catch (Exception& E) {
    // The stream stays aligned on the next record.
    if (Position() == valueStart) SkipValue();
    String objectName = Instance->ClassName();
    if (auto* c = dynamic_cast<TComponent*>(Instance); c && !c->Name().empty()) objectName = c->Name();
    const String message = Format(SPropertyException, {objectName, ".", name, E.Message()});
    if (Error(message)) return;
    throw EReadError(message);
  }
}

// Follows all segments but the last to find the object that holds the property, then assigns the
// value there. For "Columns.__Item3.Width" it goes from the component to the collection and on to
// item 3, and the value is read for Width.
void TPropReaderVx::ReadValueOnto(TPersistent* Instance, const String& Segments, const String&) {
  std::vector<String> parts = SplitAll(Segments);
  if (parts.empty()) PropertyError(Segments);
  TObject* current = Instance;
  for (std::size_t k = 0; k + 1 < parts.size(); ++k) {
    const String& seg = parts[k];
    auto* collection = dynamic_cast<TCollection*>(current);
    if (collection && StartsStr("__Item", seg)) {
      const Integer index = StrToInt(seg.substr(6));
      // The update is begun once for each collection, however many item records refer to it;
      // ReadRecord ends it after the last property.
      if (std::find(FCollectionList.begin(), FCollectionList.end(), collection) == FCollectionList.end()) {
        collection->BeginUpdate();
        FCollectionList.push_back(collection);
      }
      if (index >= 0 && index < collection->Count()) current = collection->Items(index);
      continue;
    }
    PPropInfo p = GetPropInfo(current, seg);
    if (!p) PropertyError(seg);
    TObject* obj = p->PropType->Kind == tkClass && CanRead(p) ? GetObjectProp(current, p) : nullptr;
    if (!dynamic_cast<TPersistent*>(obj)) {
      SkipValue();
      throw EReadError(SInvalidPropertyPath);
    }
    current = obj;
  }
  const String& last = parts.back();
  auto* persistent = dynamic_cast<TPersistent*>(current);
  if (persistent) {
    if (TStoragePropertyInterceptor* interceptor = CheckInterceptor(persistent, last)) {
      ReadPropValueVx(interceptor, GetPropInfo(interceptor, last));
      return;
    }
  }
  if (current == Instance && FOnReadOwnerProp) {
    bool processed = false;
    FOnReadOwnerProp(this, last, processed);
    if (processed) return;
  }
  if (PPropInfo p = GetPropInfo(current, last)) {
    ReadPropValueVx(current, p);
    return;
  }
  // DefineProperties calls back into the two Define methods below, and the one whose name matches
  // reads the value and clears FPendingName. If the name is still set afterwards, the object does
  // not define such a property.
  FPendingName = last;
  if (persistent) TFilerAccess(persistent).DefineProperties(this);
  if (!FPendingName.empty()) {
    FPendingName.clear();
    PropertyError(last);
  }
}

void TPropReaderVx::DefineProperty(const String& Name, const TReaderProc& ReadData, const TWriterProc&, bool) {
  if (!FPendingName.empty() && SameText(Name, FPendingName) && ReadData) {
    // Cleared before the callback runs, so the name no longer counts as pending even if reading
    // raises or defines further properties.
    FPendingName.clear();
    ReadData(this);
  }
}

void TPropReaderVx::DefineBinaryProperty(const String& Name, const TStreamProc& ReadData, const TStreamProc&,
                                         bool) {
  if (FPendingName.empty() || !SameText(Name, FPendingName) || !ReadData) return;
  FPendingName.clear();
  if (ReadValue() != vaBinary) {
    throw EReadError(SInvalidPropertyValue);
  }
  // The whole block is copied into memory first. The callback may then read less than was stored
  // without disturbing the reader's position.
  const Integer count = ReadLength(1);
  TMemoryStream data;
  data.SetSize(count);
  if (count > 0) Read(data.Memory(), count);
  data.SetPosition(0);
  ReadData(&data);
}

Int64 TPropReaderVx::ReadSetValue(PTypeInfo SetType) {
  if (ReadValue() != vaSet) throw EReadError(SInvalidPropertyValue);
  PTypeInfo comp = SetType->TypeData.CompType;
  Int64 result = 0;
  // An unknown name is only remembered until the terminator has been read, so the stream already
  // stands at the next record when the error is raised. Elements from 32 on do not fit the mask
  // and are passed over.
  bool bad = false;
  for (String name = ReadStr(); !name.empty(); name = ReadStr()) {
    const Integer e = GetEnumValue(comp, name);
    if (e < 0)
      bad = true;
    else if (e < 32)
      result |= Int64(1) << e;
  }
  if (bad) throw EReadError(SInvalidPropertyValue);
  return result;
}

void TPropReaderVx::ReadPropValueVx(TObject* Instance, PPropInfo Prop) {
  const TTypeKind kind = Prop->PropType->Kind;
  // A property without a setter is allowed through only when it holds a subcomponent. In the other
  // cases the value is skipped before raising, which leaves the stream at the next record.
  if (!CanWrite(Prop)) {
    TObject* obj = kind == tkClass && CanRead(Prop) ? GetObjectProp(Instance, Prop) : nullptr;
    if (!IsSubComponent(obj)) {
      SkipValue();
      throw EReadError(SReadOnlyProperty);
    }
  }
  switch (kind) {
    case tkInteger:
      if (NextValue() == vaIdent) {
        const String ident = ReadIdent();
        Integer value = 0;
        TIdentToInt toInt = FindIdentToInt(Prop->PropType);
        if (!toInt || !toInt(ident, value)) throw EReadError(SInvalidPropertyValue);
        SetOrdProp(Instance, Prop, value);
      } else {
        SetOrdProp(Instance, Prop, ReadInteger());
      }
      break;
    case tkChar:
    case tkWChar:
      SetOrdProp(Instance, Prop, static_cast<Byte>(ReadChar()));
      break;
    case tkEnumeration: {
      const Integer value = GetEnumValue(Prop->PropType, ReadIdent());
      if (value < 0) throw EReadError(SInvalidPropertyValue);
      SetOrdProp(Instance, Prop, value);
      break;
    }
    case tkSet:
      SetOrdProp(Instance, Prop, ReadSetValue(Prop->PropType));
      break;
    case tkFloat:
      SetFloatProp(Instance, Prop, ReadFloat());
      break;
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString:
      SetStrProp(Instance, Prop, ReadString());
      break;
    case tkVariant:
      SetVariantProp(Instance, Prop, ReadVariant());
      break;
    case tkInt64:
      SetInt64Prop(Instance, Prop, ReadInt64());
      break;
    case tkMethod:
      SkipValue();
      throw EReadError("Unexpected Kind of Method: \"tkMethod\"");
    case tkInterface:
      // Nil is the only interface value that can be restored; anything else is skipped and the
      // property keeps its value.
      if (NextValue() == vaNil) {
        ReadValue();
        SetInterfaceProp(Instance, Prop, nullptr);
      } else {
        SkipValue();
      }
      break;
    case tkClass: {
      const TValueType next = NextValue();
      if (next == vaNil) {
        ReadValue();
        SetObjectProp(Instance, Prop, nullptr);
      } else if (next == vaCollection) {
        ReadValue();
        auto* collection = dynamic_cast<TCollection*>(GetObjectProp(Instance, Prop));
        if (!collection) throw EReadError(SInvalidPropertyValue);
        collection->BeginUpdate();
        // The guard ends the update when the block is left, also if reading an item raises.
        TScopeGuard End([&] { collection->EndUpdate(); });
        ReadCollection(collection);
      } else {
        const String ident = ReadIdent();
        // The name is looked up inside the root first. Failing that, "Form2.Button1" is split,
        // Form2 is sought among the global components and Button1 inside it. A name that resolves
        // to nothing leaves the property unchanged.
        TComponent* target = FindNestedComponent(Root(), ident);
        if (!target && ident.find('.') != String::npos) {
          String rest;
          const String global = SplitToken(ident, rest);
          if (TComponent* g = FindGlobalComponent(global)) target = FindNestedComponent(g, rest.substr(0, 1024));
        }
        if (target) SetObjectProp(Instance, Prop, target);
      }
      break;
    }
    default:
      SkipValue();
      break;
  }
}

namespace {
// A static object whose constructor registers the form interceptor during static initialisation.
// As the lookup climbs the ancestry, one entry for TCustomForm also covers its descendants that
// have no closer entry.
struct TFormInterceptorRegistration {
  TFormInterceptorRegistration() {
    RegisterReadPropertyInterceptor(TCustomForm::StaticClass(), InterceptorClassOf<TFormStoragePropertyInterceptor>());
  }
} FormInterceptorRegistration;
}  // namespace

}  // namespace vx
