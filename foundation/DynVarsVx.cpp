/*
 * Implements named Variant values and the collection that finds them by scanning its items. A
 * lookup that misses hands out one detached spare variable, and the first name or value set
 * through it sends it by way of MakeMember and CreateDynVarFromDummy into the collection, which
 * then makes a new spare. The setters store first and report afterwards, and the report arrives at
 * the collection's Update, which fires its change event. Names are checked before the item list is
 * touched, so a duplicate-name error leaves the list as it was.
 */
#include "foundation/DynVarsVx.h"

#include <utility>

#include "foundation/VexorVCL.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/TypInfo.h"

namespace vx {

VX_IMPLEMENT_CLASS(TCustomDynVarVx)
VX_IMPLEMENT_CLASS(TCustomDynVarsVx)
VX_IMPLEMENT_CLASS(TDynVarVx)
VX_IMPLEMENT_CLASS(TDynVarsVx)
VX_IMPLEMENT_CLASS(TStringVarVx)
VX_IMPLEMENT_CLASS(TStringVarsVx)

VX_PUBLISHED(TDynVarVx) {
  Prop("Name", &TDynVarVx::Name, &TDynVarVx::SetName);
  Prop("Value", &TDynVarVx::Value, &TDynVarVx::SetValue);
}

VX_PUBLISHED(TStringVarVx) {
  Prop("Name", &TStringVarVx::Name, &TStringVarVx::SetName);
  Prop("Value", &TStringVarVx::Value, &TStringVarVx::SetValue);
}

namespace {
// The function object is allocated on first use and not destroyed, so it can still be called while
// other static objects are being constructed or torn down.
TDynVarsTextProcVx& DuplicateTextProc() {
  static auto* P = new TDynVarsTextProcVx;
  return *P;
}

[[noreturn]] void RaiseDuplicateName(const String& Name) {
  throw Exception(Format(DuplicateVarNameVxText(), {Name}));
}
}  // namespace

TDynVarsTextProcVx SetDuplicateVarNameTextProcVx(TDynVarsTextProcVx Proc) {
  return std::exchange(DuplicateTextProc(), std::move(Proc));
}

String DuplicateVarNameVxText() {
  const auto& P = DuplicateTextProc();
  return P ? P() : String(SDuplicateVarNameVx);
}

// ---------------------------------------------------------------------------
// TCustomDynVarVx

TCustomDynVarVx::TCustomDynVarVx(TCollection* Collection) : TCollectionItem(Collection) {}

// Only a clear or null value is missing: a stored 0 or empty text is a value.
bool TCustomDynVarVx::IsNull() const { return VarIsClear(FData) || VarIsNull(FData); }

// Runs before the setters store anything. It raises if the dummy's label has been taken since the
// lookup: GetDynVar("A"), then CreateDynVar("A", 1), then SetData on the dummy ends in the
// duplicate-name error.
void TCustomDynVarVx::MakeMember() {
  if (FIsDummy && FOwnerWhenDummy) FOwnerWhenDummy->CreateDynVarFromDummy(this);
}

void TCustomDynVarVx::SetName(const String& Value) {
  // A dummy has no collection, so its names are checked against the one that made it. A detached
  // variable that is not a dummy has neither, and takes any name unchecked.
  const TCustomDynVarsVx* Owner = FIsDummy ? FOwnerWhenDummy : VarCollection();
  if (Owner) {
    const TCustomDynVarVx* Found = Owner->FindDynVar(Value);
    // Finding itself is allowed, so a variable can change the case of its own name, from "abc" to
    // "ABC".
    if (Found && Found != this) RaiseDuplicateName(Value);
  }
  MakeMember();
  FName = Value;
  Changed(false);
}

void TCustomDynVarVx::SetData(const Variant& Value) {
  MakeMember();
  FData = Value;
  Changed(false);
}

bool TCustomDynVarVx::AsBoolean() const { return IsNull() ? false : FData.AsBoolean(); }
TDateTime TCustomDynVarVx::AsDateTime() const { return IsNull() ? 0.0 : FData.AsDateTime(); }
Double TCustomDynVarVx::AsFloat() const { return IsNull() ? 0.0 : FData.AsDouble(); }
Currency TCustomDynVarVx::AsCurrency() const { return IsNull() ? Currency() : FData.AsCurrency(); }
Integer TCustomDynVarVx::AsInteger() const { return IsNull() ? 0 : FData.AsInteger(); }

String TCustomDynVarVx::AsString() const {
  if (VarIsClear(FData) || VarIsNull(FData)) return String();
  return VarToStr(FData);
}

TObject* TCustomDynVarVx::AsRefObject() const {
  if (VarIsClear(FData) || VarIsNull(FData)) return nullptr;
  // Only the address is stored. The variable does not own the object or keep it alive, so the
  // object must outlive each use of the result.
  return IntPtrToObject(static_cast<NativeInt>(FData.AsInt64()));
}

void TCustomDynVarVx::SetAsRefObject(TObject* Value) { SetData(Variant(static_cast<Int64>(ObjectToIntPtr(Value)))); }

TCustomDynVarsVx* TCustomDynVarVx::VarCollection() const { return static_cast<TCustomDynVarsVx*>(Collection()); }

// Gives "A=5" for a variable A holding 5, and "(EmptyName)=(Null)" for an unnamed one holding
// Null. The inherited text is used only when both name and value are empty.
String TCustomDynVarVx::GetDisplayName() const {
  if (FName.empty() && VarIsEmpty(FData)) return inherited::GetDisplayName();
  String ValueText;
  if (VarIsEmpty(FData))
    ValueText = "(Empty)";
  else if (VarIsNull(FData))
    ValueText = "(Null)";
  else {
    try {
      ValueText = VarToStr(FData);
    } catch (const Exception&) {
      // A value that has no text form must not break the display of the item, so the failure is
      // shown as a question mark.
      ValueText = "?";
    }
  }
  return (FName.empty() ? String("(EmptyName)") : FName) + "=" + ValueText;
}

bool TCustomDynVarVx::IsEqual(const TCustomDynVarVx* Other) const {
  // Types are compared before values: an integer 1 and the text "1" are unequal here, whatever the
  // Variant comparison would say.
  if (!Other || VarType(FData) != VarType(Other->FData)) return false;
  if (!VarIsClear(FData)) {
    try {
      if (!(FData == Other->FData)) return false;
    } catch (const Exception&) {
      // Values that cannot be compared count as different.
      return false;
    }
  }
  return FName == Other->FName && IsNull() == Other->IsNull();
}

void TCustomDynVarVx::AssignTo(TPersistent* Dest) {
  if (auto* D = dynamic_cast<TCustomDynVarVx*>(Dest)) {
    // The name goes first: if it is taken in the destination's collection, the error comes before
    // the destination's value has changed.
    D->SetName(FName);
    D->SetData(FData);
    return;
  }
  inherited::AssignTo(Dest);
}

// ---------------------------------------------------------------------------
// TCustomDynVarsVx

TCustomDynVarsVx::TCustomDynVarsVx(TPersistent* AOwner) : TCustomDynVarsVx(AOwner, TCustomDynVarVx::StaticClass()) {}

TCustomDynVarsVx::TCustomDynVarsVx(TPersistent* AOwner, TCustomDynVarClassVx ItemClass)
    : TCollection(ItemClass), FOwner(AOwner) {
  // The static casts on items and on the dummy throughout this class rely on this check.
  if (!ItemClass->InheritsFrom(TCustomDynVarVx::StaticClass())) RaiseInvalidCast();
  // NewDummy calls the virtual GetDynVarClass, but during this constructor the call is bound to
  // this class's version, which returns ItemClass(). An override in a derived class takes effect
  // only for dummies made later.
  FDummyVar = NewDummy();
}

TCustomDynVarsVx::~TCustomDynVarsVx() {
  // The items go first, without change events; then the dummy.
  FOnChange = nullptr;
  Clear();
  // The dummy is in no collection, so Clear does not reach it.
  delete FDummyVar;
}

// The null collection keeps the new variable out of the item list, so searches and Count pass it
// by; the two fields set here are its only way back to this object.
TCustomDynVarVx* TCustomDynVarsVx::NewDummy() {
  auto* V = static_cast<TCustomDynVarVx*>(GetDynVarClass()->Create(nullptr));
  V->FIsDummy = true;
  V->FOwnerWhenDummy = this;
  return V;
}

TCustomDynVarVx* TCustomDynVarsVx::FindDynVar(const String& Name) const {
  for (TCollectionItem* Item : *this) {
    auto* V = static_cast<TCustomDynVarVx*>(Item);
    if (SameText(V->FName, Name)) return V;
  }
  return nullptr;
}

// All misses share one dummy. After GetDynVar("A") and GetDynVar("B") both miss, the two results
// are the same pointer, now labelled "B", so a result has to be used before the next miss.
TCustomDynVarVx* TCustomDynVarsVx::GetDynVar(const String& Name) const {
  if (TCustomDynVarVx* V = FindDynVar(Name)) return V;
  // Written directly to the field, because SetName would turn the dummy into a member.
  FDummyVar->FName = Name;
  return FDummyVar;
}

TCustomDynVarVx* TCustomDynVarsVx::CreateDynVar(const String& Name, const Variant& Value) {
  // Checked before Add, so that a refused name leaves no unnamed item behind.
  if (VarExists(Name)) RaiseDuplicateName(Name);
  auto* V = static_cast<TCustomDynVarVx*>(Add());
  V->SetName(Name);
  V->SetData(Value);
  return V;
}

TCustomDynVarVx* TCustomDynVarsVx::CreateDynVar(const String& Name, TObject* AObject) {
  return CreateDynVar(Name, Variant(static_cast<Int64>(ObjectToIntPtr(AObject))));
}

// The check precedes the move, so on an error Var stays where it was. A Var that is already in
// this collection finds its own name and raises too.
void TCustomDynVarsVx::AddDynVar(TCustomDynVarVx* Var) {
  if (VarExists(Var->FName)) RaiseDuplicateName(Var->FName);
  Var->SetCollection(this);
}

void TCustomDynVarsVx::RemoveDynVar(TCustomDynVarVx* Var) {
  // A variable of another collection is left alone. Once detached, Var is the caller's to free.
  if (Var && Var->Collection() == this) Var->SetCollection(nullptr);
}

void TCustomDynVarsVx::DeleteDynVar(TCustomDynVarVx* Var) { delete Var; }

void TCustomDynVarsVx::DeleteDynVar(const String& Name) { delete FindDynVar(Name); }

TCustomDynVarVx* TCustomDynVarsVx::CreateDynVarFromDummy(TCustomDynVarVx* Var) {
  if (Var != FDummyVar) throw Exception(SDummyVarMismatchVx);
  // Raises for a taken name before anything changed: the dummy stays the dummy.
  AddDynVar(FDummyVar);
  // Clearing the flag ends the conversion: later sets on this variable skip MakeMember's work.
  FDummyVar->FIsDummy = false;
  FDummyVar->FOwnerWhenDummy = nullptr;
  FDummyVar = NewDummy();
  // This is the replacement dummy. The pointer the caller passed in is now the member.
  return FDummyVar;
}

// Works through AssignTo, so a match takes the source's spelling of the name as well: "abc" here
// becomes "ABC" if Source has it so. Variables without a namesake are skipped, not added.
void TCustomDynVarsVx::AssignValues(TCustomDynVarsVx* Source) {
  for (TCollectionItem* Item : *Source) {
    auto* S = static_cast<TCustomDynVarVx*>(Item);
    if (TCustomDynVarVx* D = FindDynVar(S->FName)) D->Assign(S);
  }
}

// Compares by position: A=1, B=2 and B=2, A=1 are unequal.
bool TCustomDynVarsVx::IsEqual(const TCustomDynVarsVx* Other) const {
  if (!Other || Count() != Other->Count()) return false;
  for (Integer I = 0; I < Count(); ++I)
    if (!Items(I)->IsEqual(Other->Items(I))) return false;
  return true;
}

void TCustomDynVarsVx::Update(TCollectionItem* /*Item*/) {
  if (FOnChange) FOnChange(this);
}

void TCustomDynVarsVx::AssignTo(TPersistent* Dest) {
  if (auto* D = dynamic_cast<TCustomDynVarsVx*>(Dest)) {
    D->Assign(this);
    return;
  }
  inherited::AssignTo(Dest);
}

// ---------------------------------------------------------------------------
// TStringVarsVx

TStringVarVx* TStringVarsVx::CreateDynVar(const String& Name, const String& Value) {
  // The cast holds because the constructor passes TStringVarVx as the item class.
  return static_cast<TStringVarVx*>(TCustomDynVarsVx::CreateDynVar(Name, Variant(Value)));
}

String TStringVarsVx::GetVarValue(const String& Name) const {
  TStringVarVx* V = FindDynVar(Name);
  if (!V) throw Exception(Format(SDynVarNotExistsVx, {Name, String("TStringVarsVx")}));
  return V->Value();
}

void TStringVarsVx::SetVarValue(const String& Name, const String& Value) {
  TStringVarVx* V = FindDynVar(Name);
  if (!V) throw Exception(Format(SDynVarNotExistsVx, {Name, String("TStringVarsVx")}));
  V->SetValue(Value);
}

String TStringVarsVx::GetAsTextString() const {
  String R;
  for (TCollectionItem* Item : *this) {
    auto* V = static_cast<TStringVarVx*>(Item);
    R += V->Name() + "=" + V->Value() + "\r\n";
  }
  return R;
}

void TStringVarsVx::SetFromTextString(const String& Text) {
  BeginUpdate();
  // CreateDynVar can raise halfway through the text; the guard still pairs BeginUpdate with
  // EndUpdate.
  TScopeGuard End([&] { EndUpdate(); });
  Clear();
  TStringList Lines;
  Lines.SetText(Text);
  for (Integer I = 0; I < Lines.Count(); ++I) {
    const String Line = Lines.Strings(I);
    // Only the first '=' separates, so "a=b=c" gives the name "a" and the value "b=c".
    const auto Eq = Line.find('=');
    if (Eq == String::npos)
      CreateDynVar(String(), String());
    else
      CreateDynVar(Line.substr(0, Eq), Line.substr(Eq + 1));
  }
}

}  // namespace vx
