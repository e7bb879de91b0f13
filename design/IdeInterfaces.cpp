// The editor bases and the default property editors of the type kinds.

#include "design/IdeInterfaces.h"

#include <algorithm>

#include "design/DesignerHost.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/vcl/Clipbrd.h"

namespace vx {

// Turns property values into editable text and back for each type kind, and supplies the base
// behaviour of component, selection, module and window editors. A property editor holds one
// instance and property pair per selected object: SetPropEntry must fill every pair first, then
// Initialize records the original values that Revert writes back. Reads go through one checked
// entry, while writes go through SetEach, which applies the value to all entries and then tells
// the designer. AllEqual decides whether a multiple selection shows a value or a blank. Set and
// class properties hand out further editors for their parts, and bad text is refused with
// EDesignError before anything is written.
VX_IMPLEMENT_CLASS(EDesignError)
VX_IMPLEMENT_CLASS(TPropertyEditor)
VX_IMPLEMENT_CLASS(TOrdinalProperty)
VX_IMPLEMENT_CLASS(TIntegerProperty)
VX_IMPLEMENT_CLASS(TCharProperty)
VX_IMPLEMENT_CLASS(TEnumProperty)
VX_IMPLEMENT_CLASS(TBoolProperty)
VX_IMPLEMENT_CLASS(TInt64Property)
VX_IMPLEMENT_CLASS(TFloatProperty)
VX_IMPLEMENT_CLASS(TStringProperty)
VX_IMPLEMENT_CLASS(TNestedProperty)
VX_IMPLEMENT_CLASS(TSetElementProperty)
VX_IMPLEMENT_CLASS(TSetProperty)
VX_IMPLEMENT_CLASS(TClassProperty)
VX_IMPLEMENT_CLASS(TComponentProperty)
VX_IMPLEMENT_CLASS(TComponentNameProperty)
VX_IMPLEMENT_CLASS(TMethodProperty)
VX_IMPLEMENT_CLASS(TVariantProperty)
VX_IMPLEMENT_CLASS(TCursorProperty)
VX_IMPLEMENT_CLASS(TComponentEditor)
VX_IMPLEMENT_CLASS(TDefaultEditor)
VX_IMPLEMENT_CLASS(TSelectionEditor)
VX_IMPLEMENT_CLASS(TCustomModule)
VX_IMPLEMENT_CLASS(TDesignWindow)
VX_IMPLEMENT_CLASS(TDSDesigner)

namespace {

constexpr const char* SInvalidPropertyValue = "Invalid property value";
// Filled with the lower and upper bound of the property's type.
constexpr const char* SOutOfRange = "Value must be between %d and %d";
constexpr const char* SEditorIndex = "Property editor index out of range";
constexpr const char* SUnknownValue = "(Unknown)";

// The designer's selection list.
class TDesignerSelections : public IDesignerSelections {
 public:
  // Keeps the list free of duplicates: adding A, B and A again returns 0, 1 and 0, and Count()
  // stays 2.
  Integer Add(TPersistent* Item) override {
    const Integer I = IndexOf(Item);
    if (I >= 0) return I;
    FItems.push_back(Item);
    return Count() - 1;
  }
  Integer Count() const override { return static_cast<Integer>(FItems.size()); }
  TPersistent* Items(Integer Index) const override {
    if (Index < 0 || Index >= Count()) throw EListError("List index out of bounds (%d)", {Index});
    return FItems[static_cast<std::size_t>(Index)];
  }
  // Order counts: A, B does not equal B, A. The counts are compared first, which keeps Items(I)
  // within the other list's range.
  bool Equals(const IDesignerSelections* List) const override {
    if (!List || List->Count() != Count()) return false;
    for (Integer I = 0; I < Count(); ++I)
      if (List->Items(I) != FItems[static_cast<std::size_t>(I)]) return false;
    return true;
  }
  void Clear() override { FItems.clear(); }
  Integer IndexOf(TPersistent* Item) const override {
    auto It = std::find(FItems.begin(), FItems.end(), Item);
    return It == FItems.end() ? -1 : static_cast<Integer>(It - FItems.begin());
  }
  // An item that is not in the list is ignored.
  void Remove(TPersistent* Item) override { std::erase(FItems, Item); }

 private:
  // Plain pointers, not owned: clearing or destroying the list leaves the objects alive.
  std::vector<TPersistent*> FItems;
};

// tkInt64 is not among them: it has its own accessors, GetInt64Prop and SetInt64Prop, and its own
// editor.
bool IsOrdinalKind(TTypeKind Kind) {
  return Kind == tkInteger || Kind == tkChar || Kind == tkEnumeration || Kind == tkSet || Kind == tkWChar;
}

// Kinds whose values a Variant holds and gives back unchanged.
bool IsRevertibleKind(TTypeKind Kind) {
  return IsOrdinalKind(Kind) || Kind == tkFloat || Kind == tkInt64 || Kind == tkVariant ||
         tkStrings.Contains(Kind);
}

// Whether Value(I) is the same for every instance I of Count.
template <class F>
bool AllInstancesEqual(Integer Count, F Value) {
  // Count must be at least 1, because Value(0) is read unconditionally. With exactly 1 the loop
  // does not run and the result is true.
  const auto First = Value(0);
  for (Integer I = 1; I < Count; ++I)
    if (!(Value(I) == First)) return false;
  return true;
}

}  // namespace

std::unique_ptr<IDesignerSelections> CreateSelectionList() { return std::make_unique<TDesignerSelections>(); }

// ---------------------------------------------------------------------------
// TPropertyEditor

TPropertyEditor::TPropertyEditor(IDesigner* ADesigner, Integer APropCount)
    : FDesigner(ADesigner), FPropList(static_cast<std::size_t>(std::max<Integer>(APropCount, 0))) {}

TPropertyEditor::~TPropertyEditor() = default;

// Fills one of the slots whose number the constructor fixed. Each slot must be filled before a
// value is set, as SetEach passes the pairs on unchecked.
void TPropertyEditor::SetPropEntry(Integer Index, TPersistent* AInstance, PPropInfo APropInfo) {
  if (Index < 0 || Index >= PropCount()) throw EDesignError(SEditorIndex);
  FPropList[static_cast<std::size_t>(Index)] = {AInstance, APropInfo};
}

TPersistent* TPropertyEditor::GetComponent(Integer Index) const { return Entry(Index).Instance; }

// The first entry's property stands for the whole selection; name, type and range are taken from
// it.
PPropInfo TPropertyEditor::GetPropInfo() const { return FPropList.empty() ? nullptr : FPropList[0].PropInfo; }

PTypeInfo TPropertyEditor::GetPropType() const {
  PPropInfo P = GetPropInfo();
  return P ? P->PropType : nullptr;
}

// Must run before the first edit, or Revert would restore an edited value. An entry that cannot be
// read ends the loop early and leaves the list short: with three entries and the second
// unreadable, one value is stored, and Revert sees 1 against 3 and does nothing.
void TPropertyEditor::Initialize() {
  FOriginalValues.clear();
  PTypeInfo T = GetPropType();
  if (!T || !IsRevertibleKind(T->Kind)) return;
  for (const TInstProp& E : FPropList) {
    if (!E.Instance || !E.PropInfo || !E.PropInfo->HasGetter()) return;
    FOriginalValues.push_back(GetPropValue(E.Instance, E.PropInfo, false));
  }
}

void TPropertyEditor::Activate() {}

// The base cannot compare values of an unknown kind, so it vouches only for a single entry.
// Editors that can compare override this.
bool TPropertyEditor::AllEqual() { return PropCount() == 1; }

bool TPropertyEditor::AutoFill() { return GetAttributes().Contains(paValueList); }

// Steps to the next value of the list and wraps at the end. For False, True with True current, the
// match is at index 1, so Next is (1 + 1) % 2 = 0 and False is set. If the current text is not in
// the list, the first value is taken. The comparison ignores case.
void TPropertyEditor::Edit() {
  if (!GetAttributes().Contains(paValueList)) return;
  std::vector<String> Values;
  GetValues([&](const String& S) { Values.push_back(S); });
  if (Values.empty()) return;
  const String Current = GetValue();
  std::size_t Next = 0;
  for (std::size_t I = 0; I < Values.size(); ++I)
    if (SameText(Values[I], Current)) {
      Next = (I + 1) % Values.size();
      break;
    }
  SetValue(Values[Next]);
}

TPropertyAttributes TPropertyEditor::GetAttributes() { return {paMultiSelect, paRevertable}; }

Integer TPropertyEditor::GetEditLimit() { return 255; }

String TPropertyEditor::GetName() {
  PPropInfo P = GetPropInfo();
  return P ? P->Name : String();
}

void TPropertyEditor::GetProperties(const TGetPropProc&) {}

// Placeholder for editors that do not override it; the matching SetValue discards its text.
String TPropertyEditor::GetValue() { return SUnknownValue; }

void TPropertyEditor::GetValues(const TGetStrProc&) {}

void TPropertyEditor::SetValue(const String&) {}

// One entry without an instance, a property or a getter makes the value unavailable for the whole
// selection.
bool TPropertyEditor::ValueAvailable() {
  for (const TInstProp& E : FPropList)
    if (!E.Instance || !E.PropInfo || !E.PropInfo->HasGetter()) return false;
  return true;
}

void TPropertyEditor::Revert() {
  // Runs only if Initialize stored a value for every entry; a partial or missing set changes
  // nothing.
  if (FOriginalValues.size() != FPropList.size()) return;
  // Gives each instance back its own original value, which is why this does not use SetEach, whose
  // setters write one value to all.
  for (std::size_t I = 0; I < FPropList.size(); ++I)
    SetPropValue(FPropList[I].Instance, FPropList[I].PropInfo, FOriginalValues[I]);
  Modified();
}

// Blank when the selected instances differ, so that one instance's value is not shown as if it
// applied to all.
String TPropertyEditor::GetVisualValue() { return AllEqual() ? GetValue() : String(); }

void TPropertyEditor::ListMeasureWidth(const String&, TCanvas*, Integer&) {}

void TPropertyEditor::ListMeasureHeight(const String&, TCanvas*, Integer&) {}

// Draws one pixel in from the top left corner of the rectangle. The last argument is ignored, so a
// selected item looks no different unless an editor overrides this.
void TPropertyEditor::ListDrawValue(const String& Value, TCanvas* ACanvas, const TRect& ARect, bool) {
  if (ACanvas) ACanvas->TextRect(ARect, ARect.Left + 1, ARect.Top + 1, Value);
}

void TPropertyEditor::PropDrawName(TCanvas* ACanvas, const TRect& ARect, bool) {
  if (ACanvas) ACanvas->TextRect(ARect, ARect.Left + 1, ARect.Top + 1, GetName());
}

void TPropertyEditor::PropDrawValue(TCanvas* ACanvas, const TRect& ARect, bool) {
  if (ACanvas) ACanvas->TextRect(ARect, ARect.Left + 1, ARect.Top + 1, GetVisualValue());
}

// An editor without a designer still works; there is just nobody to tell.
void TPropertyEditor::Modified() {
  if (FDesigner) FDesigner->Modified();
}

// Range check shared by GetComponent and the indexed readers. It guards the index only: a slot
// that was never filled is returned as it is.
const TPropertyEditor::TInstProp& TPropertyEditor::Entry(Integer Index) const {
  if (Index < 0 || Index >= PropCount()) throw EDesignError(SEditorIndex);
  return FPropList[static_cast<std::size_t>(Index)];
}

Extended TPropertyEditor::GetFloatValueAt(Integer Index) const {
  const TInstProp& E = Entry(Index);
  return GetFloatProp(E.Instance, E.PropInfo);
}

Int64 TPropertyEditor::GetInt64ValueAt(Integer Index) const {
  const TInstProp& E = Entry(Index);
  return GetInt64Prop(E.Instance, E.PropInfo);
}

TMethod TPropertyEditor::GetMethodValueAt(Integer Index) const {
  const TInstProp& E = Entry(Index);
  return GetMethodProp(E.Instance, E.PropInfo);
}

// Like its siblings, this expects a property of its own kind; the derived editor is responsible
// for calling the accessor that fits.
Int64 TPropertyEditor::GetOrdValueAt(Integer Index) const {
  const TInstProp& E = Entry(Index);
  return GetOrdProp(E.Instance, E.PropInfo);
}

String TPropertyEditor::GetStrValueAt(Integer Index) const {
  const TInstProp& E = Entry(Index);
  return GetStrProp(E.Instance, E.PropInfo);
}

Variant TPropertyEditor::GetVarValue() const { return GetVarValueAt(0); }

Variant TPropertyEditor::GetVarValueAt(Integer Index) const {
  const TInstProp& E = Entry(Index);
  return GetVariantProp(E.Instance, E.PropInfo);
}

TObject* TPropertyEditor::GetObjectValueAt(Integer Index) const {
  const TInstProp& E = Entry(Index);
  return GetObjectProp(E.Instance, E.PropInfo);
}

// Reports the change once, after all instances are written. If Set throws halfway, the earlier
// instances keep the new value and Modified is not reached, so SetValue methods check their text
// before they come here.
void TPropertyEditor::SetEach(const std::function<void(TObject* Instance, PPropInfo PropInfo)>& Set) {
  for (const TInstProp& E : FPropList) Set(E.Instance, E.PropInfo);
  Modified();
}

void TPropertyEditor::SetFloatValue(Extended Value) {
  SetEach([&](TObject* I, PPropInfo P) { SetFloatProp(I, P, Value); });
}

void TPropertyEditor::SetInt64Value(Int64 Value) {
  SetEach([&](TObject* I, PPropInfo P) { SetInt64Prop(I, P, Value); });
}

void TPropertyEditor::SetMethodValue(const TMethod& Value) {
  SetEach([&](TObject* I, PPropInfo P) { SetMethodProp(I, P, Value); });
}

void TPropertyEditor::SetOrdValue(Int64 Value) {
  SetEach([&](TObject* I, PPropInfo P) { SetOrdProp(I, P, Value); });
}

void TPropertyEditor::SetStrValue(const String& Value) {
  SetEach([&](TObject* I, PPropInfo P) { SetStrProp(I, P, Value); });
}

void TPropertyEditor::SetVarValue(const Variant& Value) {
  SetEach([&](TObject* I, PPropInfo P) { SetVariantProp(I, P, Value); });
}

void TPropertyEditor::SetObjectValue(TObject* Value) {
  SetEach([&](TObject* I, PPropInfo P) { SetObjectProp(I, P, Value); });
}

// ---------------------------------------------------------------------------
// Ordinal kinds

bool TOrdinalProperty::AllEqual() {
  // Compares raw ordinals, which serves integer, character, enumeration and set values alike.
  return AllInstancesEqual(PropCount(), [this](Integer I) { return GetOrdValueAt(I); });
}

Integer TOrdinalProperty::GetEditLimit() { return 63; }

TPropertyAttributes TIntegerProperty::GetAttributes() { return {paMultiSelect, paRevertable}; }

String TIntegerProperty::GetValue() { return IntToStr(GetOrdValue()); }

void TIntegerProperty::SetValue(const String& Value) {
  Int64 V = 0;
  // Surrounding spaces are accepted, but the message quotes the text as typed.
  if (!TryStrToInt64(Trim(Value), V)) throw EDesignError("'%s' is not a valid integer value", {Value});
  const TTypeData* D = GetTypeData(GetPropType());
  // A type whose MinValue is above its MaxValue counts as having no range, and the test is
  // skipped. For a range of 0 to 255, 255 passes and 256 is refused.
  if (D && D->MinValue <= D->MaxValue && (V < D->MinValue || V > D->MaxValue))
    throw EDesignError(SOutOfRange, {D->MinValue, D->MaxValue});
  SetOrdValue(V);
}

String TCharProperty::GetValue() {
  const Int64 C = GetOrdValue();
  // Only visible ASCII, 33 to 126, is shown as itself. A space (32) or a control character would
  // be hard to see, so it appears as a code: #32 for the space.
  if (C > 32 && C < 127) return String(1, static_cast<char>(C));
  return Format("#%d", {C});
}

void TCharProperty::SetValue(const String& Value) {
  Int64 C = 0;
  // A single character always means itself, so "#" gives 35 and "5" gives 53, while "#65" is read
  // as a code and gives 65. The text is not trimmed, as a lone space is a valid value. The
  // unsigned cast keeps characters above 127 from turning negative.
  if (Value.size() == 1)
    C = static_cast<unsigned char>(Value[0]);
  else if (Value.size() > 1 && Value[0] == '#' && TryStrToInt64(Value.substr(1), C))
    ;
  else
    throw EDesignError(SInvalidPropertyValue);
  const TTypeData* D = GetTypeData(GetPropType());
  if (D && D->MinValue <= D->MaxValue && (C < D->MinValue || C > D->MaxValue))
    throw EDesignError(SOutOfRange, {D->MinValue, D->MaxValue});
  SetOrdValue(C);
}

TPropertyAttributes TEnumProperty::GetAttributes() { return {paMultiSelect, paValueList, paSortList, paRevertable}; }

String TEnumProperty::GetValue() { return GetEnumName(GetPropType(), static_cast<Integer>(GetOrdValue())); }

// Passes the names in ordinal order, both ends included; paSortList leaves the sorting to whoever
// shows the list.
void TEnumProperty::GetValues(const TGetStrProc& Proc) {
  const TTypeData* D = GetTypeData(GetPropType());
  if (!D) return;
  for (Int64 I = D->MinValue; I <= D->MaxValue; ++I) Proc(GetEnumName(GetPropType(), static_cast<Integer>(I)));
}

void TEnumProperty::SetValue(const String& Value) {
  const Integer V = GetEnumValue(GetPropType(), Value);
  const TTypeData* D = GetTypeData(GetPropType());
  // An unknown name comes back as a negative number. The range test also refuses names that exist
  // in the enumeration but lie outside a subrange type.
  if (V < 0 || (D && (V < D->MinValue || V > D->MaxValue))) throw EDesignError(SInvalidPropertyValue);
  SetOrdValue(V);
}

// Any nonzero ordinal reads as True, while SetValue writes only 1 or 0.
String TBoolProperty::GetValue() { return GetOrdValue() ? "True" : "False"; }

void TBoolProperty::GetValues(const TGetStrProc& Proc) {
  Proc("False");
  Proc("True");
}

void TBoolProperty::SetValue(const String& Value) {
  if (SameText(Value, "True"))
    SetOrdValue(1);
  else if (SameText(Value, "False"))
    SetOrdValue(0);
  else
    throw EDesignError(SInvalidPropertyValue);
}

bool TInt64Property::AllEqual() {
  return AllInstancesEqual(PropCount(), [this](Integer I) { return GetInt64ValueAt(I); });
}

TPropertyAttributes TInt64Property::GetAttributes() { return {paMultiSelect, paRevertable}; }

Integer TInt64Property::GetEditLimit() { return 63; }

String TInt64Property::GetValue() { return IntToStr(GetInt64Value()); }

// Unlike TIntegerProperty there is no range test; any text that fits an Int64 is accepted.
void TInt64Property::SetValue(const String& Value) {
  Int64 V = 0;
  if (!TryStrToInt64(Trim(Value), V)) throw EDesignError("'%s' is not a valid integer value", {Value});
  SetInt64Value(V);
}

// Exact comparison without a tolerance: two values that differ only in their last digits count as
// different, even if their texts look the same.
bool TFloatProperty::AllEqual() {
  return AllInstancesEqual(PropCount(), [this](Integer I) { return GetFloatValueAt(I); });
}

TPropertyAttributes TFloatProperty::GetAttributes() { return {paMultiSelect, paRevertable}; }

String TFloatProperty::GetValue() { return FloatToStr(GetFloatValue()); }

void TFloatProperty::SetValue(const String& Value) {
  Extended V = 0;
  if (!TryStrToFloat(Trim(Value), V)) throw EDesignError("'%s' is not a valid floating point value", {Value});
  SetFloatValue(V);
}

bool TStringProperty::AllEqual() {
  return AllInstancesEqual(PropCount(), [this](Integer I) { return GetStrValueAt(I); });
}

TPropertyAttributes TStringProperty::GetAttributes() { return {paMultiSelect, paRevertable}; }

Integer TStringProperty::GetEditLimit() { return 255; }

String TStringProperty::GetValue() { return GetStrValue(); }

// Stored exactly as typed: no trimming, and empty text is a valid value.
void TStringProperty::SetValue(const String& Value) { SetStrValue(Value); }

// ---------------------------------------------------------------------------
// Nested editors, sets, objects, references, events

TNestedProperty::TNestedProperty(TPropertyEditor* Parent) : TPropertyEditor(Parent->Designer(), Parent->PropCount()) {
  // Takes over the parent's instances and property, so the nested editor reads and writes the
  // objects directly and not through the parent.
  for (Integer I = 0; I < Parent->PropCount(); ++I) SetPropEntry(I, Parent->GetComponent(I), Parent->GetPropInfo());
}

TSetElementProperty::TSetElementProperty(TPropertyEditor* Parent, Integer AElement)
    : TNestedProperty(Parent), FElement(AElement) {}

bool TSetElementProperty::AllEqual() {
  // Looks at this element's bit only. Sets with the ordinals 5 and 4 agree on element 2 and differ
  // on element 0, so one row can show a value while another is blank.
  return AllInstancesEqual(PropCount(), [this](Integer I) { return (GetOrdValueAt(I) >> FElement) & 1; });
}

TPropertyAttributes TSetElementProperty::GetAttributes() { return {paMultiSelect, paValueList, paSortList}; }

String TSetElementProperty::GetName() {
  const TTypeData* D = GetTypeData(GetPropType());
  // Without an element type there is no name to look up, so the element's number is shown.
  return D && D->CompType ? GetEnumName(D->CompType, FElement) : IntToStr(FElement);
}

String TSetElementProperty::GetValue() { return (GetOrdValue() >> FElement) & 1 ? "True" : "False"; }

void TSetElementProperty::GetValues(const TGetStrProc& Proc) {
  Proc("False");
  Proc("True");
}

void TSetElementProperty::SetValue(const String& Value) {
  bool On;
  if (SameText(Value, "True"))
    On = true;
  else if (SameText(Value, "False"))
    On = false;
  else
    throw EDesignError(SInvalidPropertyValue);
  // Shifts an Int64, because a plain int 1 would be too narrow for elements from 31 up.
  const Int64 Bit = Int64(1) << FElement;
  // Reads each instance's own set and changes one bit, so the other elements survive even where
  // the instances differ. With S = 5, switching element 1 on gives 5 | 2 = 7, and switching
  // element 0 off gives 5 & ~1 = 4.
  SetEach([&](TObject* I, PPropInfo P) {
    const Int64 S = GetOrdProp(I, P);
    SetOrdProp(I, P, On ? (S | Bit) : (S & ~Bit));
  });
}

TPropertyAttributes TSetProperty::GetAttributes() { return {paMultiSelect, paSubProperties, paReadOnly, paRevertable}; }

// Makes one nested editor per element, first and last included, and passes its ownership to Proc.
// If the element type is unknown, there are no sub-properties.
void TSetProperty::GetProperties(const TGetPropProc& Proc) {
  const TTypeData* D = GetTypeData(GetPropType());
  const TTypeData* E = D ? GetTypeData(D->CompType) : nullptr;
  if (!E) return;
  for (Int64 I = E->MinValue; I <= E->MaxValue; ++I)
    Proc(std::make_unique<TSetElementProperty>(this, static_cast<Integer>(I)));
}

// Written with brackets, in the form that StringToSet reads back in SetValue.
String TSetProperty::GetValue() { return SetToString(GetPropInfo(), GetOrdValue(), true); }

void TSetProperty::SetValue(const String& Value) { SetOrdValue(StringToSet(GetPropInfo(), Value)); }

TPropertyAttributes TClassProperty::GetAttributes() { return {paMultiSelect, paSubProperties, paReadOnly}; }

// Gathers the objects behind the property and lists the properties of those objects. If one
// instance holds null or an object that is not a TPersistent, nothing is listed at all, since the
// sub-properties could not be applied to the whole selection. An object shared by two instances is
// entered once.
void TClassProperty::GetProperties(const TGetPropProc& Proc) {
  std::unique_ptr<IDesignerSelections> Objects = CreateSelectionList();
  for (Integer I = 0; I < PropCount(); ++I) {
    auto* P = dynamic_cast<TPersistent*>(GetObjectValueAt(I));
    if (!P) return;
    Objects->Add(P);
  }
  GetComponentProperties(Objects.get(), tkProperties, Designer(), Proc);
}

// Shows the declared class in parentheses, such as (TFont), not the class of the object currently
// held.
String TClassProperty::GetValue() {
  const TTypeData* D = GetTypeData(GetPropType());
  return "(" + (D && D->ClassType ? D->ClassType->ClassName() : GetPropType()->Name) + ")";
}

bool TComponentProperty::AllEqual() {
  // Equal means the same object, not objects with equal contents.
  return AllInstancesEqual(PropCount(), [this](Integer I) { return GetObjectValueAt(I); });
}

void TComponentProperty::Edit() { TPropertyEditor::Edit(); }

TPropertyAttributes TComponentProperty::GetAttributes() {
  return {paMultiSelect, paValueList, paSortList, paRevertable};
}

Integer TComponentProperty::GetEditLimit() { return 127; }

String TComponentProperty::GetValue() {
  auto* C = dynamic_cast<TComponent*>(GetObjectValue());
  if (!C) return String();
  // The designer's name is preferred because SetValue looks the text up through the designer
  // again.
  return Designer() ? Designer()->GetComponentName(C) : C->Name();
}

// Offers only components that fit the property's declared class; without a designer the list stays
// empty.
void TComponentProperty::GetValues(const TGetStrProc& Proc) {
  const TTypeData* D = GetTypeData(GetPropType());
  if (Designer() && D && D->ClassType) Designer()->GetComponentNames(D->ClassType, Proc);
}

// Empty text clears the reference. Other text must name a component that the designer knows and
// whose class fits, so without a designer only clearing works.
void TComponentProperty::SetValue(const String& Value) {
  if (Value.empty()) {
    SetObjectValue(nullptr);
    return;
  }
  TComponent* C = Designer() ? Designer()->GetComponent(Value) : nullptr;
  const TTypeData* D = GetTypeData(GetPropType());
  if (!C || (D && D->ClassType && !C->InheritsFrom(D->ClassType))) throw EDesignError(SInvalidPropertyValue);
  SetObjectValue(C);
}

TPropertyAttributes TComponentNameProperty::GetAttributes() { return {}; }

Integer TComponentNameProperty::GetEditLimit() { return 63; }

bool TMethodProperty::AllEqual() {
  return AllInstancesEqual(PropCount(), [this](Integer I) { return GetMethodValueAt(I); });
}

TPropertyAttributes TMethodProperty::GetAttributes() { return {paMultiSelect, paValueList, paSortList, paRevertable}; }

String TMethodProperty::GetValue() { return GetMethodValue().Name; }

// The candidates are the methods of the root's class, since SetValue binds events to the root.
void TMethodProperty::GetValues(const TGetStrProc& Proc) {
  TComponent* Root = Designer() ? Designer()->GetRoot() : nullptr;
  if (!Root) return;
  for (const String& N : GetMethodNames(Root->ClassType())) Proc(N);
}

// Empty text removes the handler. Otherwise the method must already exist; a new name is refused,
// not created. The stored value pairs the root with the method's name.
void TMethodProperty::SetValue(const String& Value) {
  if (Value.empty()) {
    SetMethodValue(TMethod());
    return;
  }
  TComponent* Root = Designer() ? Designer()->GetRoot() : nullptr;
  if (!Root || !Designer()->MethodExists(Value)) throw EDesignError(SInvalidPropertyValue);
  SetMethodValue(TMethod{Root, Value});
}

TPropertyAttributes TVariantProperty::GetAttributes() { return {paMultiSelect, paRevertable}; }

String TVariantProperty::GetValue() { return VarToStr(GetVarValue()); }

// Stores a string whatever the variant held before: typing 5 over a number leaves the text "5",
// not an integer.
void TVariantProperty::SetValue(const String& Value) { SetVarValue(Variant(Value)); }

TPropertyAttributes TCursorProperty::GetAttributes() { return {paMultiSelect, paValueList, paSortList, paRevertable}; }

String TCursorProperty::GetValue() { return CursorToString(static_cast<TCursor>(GetOrdValue())); }

void TCursorProperty::GetValues(const TGetStrProc& Proc) { GetCursorValues(Proc); }

void TCursorProperty::SetValue(const String& Value) {
  TCursor C;
  // Turns the conversion error into EDesignError, so that callers see the same exception as from
  // the other editors.
  try {
    C = StringToCursor(Value);
  } catch (EConvertError&) {
    throw EDesignError(SInvalidPropertyValue);
  }
  SetOrdValue(C);
}

// ---------------------------------------------------------------------------
// Component and selection editors, custom modules

TComponentEditor::TComponentEditor(TComponent* AComponent, IDesigner* ADesigner)
    : FComponent(AComponent), FDesigner(ADesigner) {}

TComponentEditor::~TComponentEditor() = default;

// The first verb is the default action; an editor without verbs does nothing.
void TComponentEditor::Edit() {
  if (GetVerbCount() > 0) ExecuteVerb(0);
}

void TComponentEditor::ExecuteVerb(Integer) {}

String TComponentEditor::GetVerb(Integer) { return String(); }

Integer TComponentEditor::GetVerbCount() { return 0; }

void TComponentEditor::PrepareItem(Integer, TMenuItem*) {}

// Copies only if a designer host is running and the component's owner is the root of one of its
// modules. Otherwise the clipboard keeps its contents.
void TComponentEditor::Copy() {
  if (!FComponent) return;
  TDesignModule* Module = nullptr;
  if (TDesignerHost* Host = TDesignerHost::Running()) Module = Host->FindModuleOfRoot(FComponent->Owner());
  if (Module) Clipboard()->SetAsText(Module->ComponentText(FComponent));
}

// True when the component's direct owner is an inline one, such as a frame placed on a form;
// owners further up are not examined.
bool TComponentEditor::IsInInlined() {
  return FComponent && FComponent->Owner() && FComponent->Owner()->ComponentState().Contains(csInline);
}

// Verbs take precedence. Without them, the component's event properties are offered one by one to
// EditProperty, until it sets Continue to false. The enumeration itself cannot be stopped, so
// later editors are still created and then skipped. Each is freed when the callback returns, so
// EditProperty must not keep the pointer.
void TDefaultEditor::Edit() {
  if (GetVerbCount() > 0) {
    TComponentEditor::Edit();
    return;
  }
  if (!Component()) return;
  std::unique_ptr<IDesignerSelections> List = CreateSelectionList();
  List->Add(Component());
  bool Continue = true;
  GetComponentProperties(List.get(), tkMethods, Designer(), [&](std::unique_ptr<TPropertyEditor> Prop) {
    if (Continue) EditProperty(Prop.get(), Continue);
  });
}

// Leaves Continue untouched, so without an override every event is visited and nothing happens.
void TDefaultEditor::EditProperty(TPropertyEditor*, bool&) {}

TSelectionEditor::TSelectionEditor(IDesigner* ADesigner) : FDesigner(ADesigner) {}

TSelectionEditor::~TSelectionEditor() = default;

void TSelectionEditor::ExecuteVerb(Integer, const IDesignerSelections*) {}

String TSelectionEditor::GetVerb(Integer) { return String(); }

Integer TSelectionEditor::GetVerbCount() { return 0; }

void TSelectionEditor::PrepareItem(Integer, TMenuItem*) {}

void TSelectionEditor::RequiresUnits(const TGetStrProc&) {}

TCustomModule::TCustomModule(TComponent* ARoot, IDesigner* ADesigner) : FRoot(ARoot), FDesigner(ADesigner) {}

TCustomModule::~TCustomModule() = default;

void TCustomModule::ExecuteVerb(Integer) {}

String TCustomModule::GetVerb(Integer) { return String(); }

Integer TCustomModule::GetVerbCount() { return 0; }

TCustomModuleAttributes TCustomModule::GetAttributes() { return {}; }

void TCustomModule::ValidateComponent(TComponent*) {}

// Accepts every class; a module that restricts its contents overrides this.
bool TCustomModule::ValidateComponentClass(TClass) { return true; }

bool TCustomModule::Nestable() { return false; }

// ---------------------------------------------------------------------------
// Design windows and the data-set designer

TDesignWindow::TDesignWindow(TComponent* AOwner) : TForm(AOwner, 0) { RegisterDesignNotification(this); }

// Undoes the registration made in the constructor; without it, notifications would still be sent
// to a destroyed window.
TDesignWindow::~TDesignWindow() { UnregisterDesignNotification(this); }

void TDesignWindow::ItemDeleted(IDesigner*, TPersistent*) {}

void TDesignWindow::ItemInserted(IDesigner*, TPersistent*) {}

void TDesignWindow::ItemsModified(IDesigner*) {}

void TDesignWindow::SelectionChanged(IDesigner*, const IDesignerSelections*) {}

void TDesignWindow::DesignerOpened(IDesigner*, bool) {}

// Reacts only to the window's own designer. The pointer is cleared before Close(), so that code
// running during the close, SetSelection for one, no longer uses a designer that is going away.
void TDesignWindow::DesignerClosed(IDesigner* ADesigner, bool) {
  if (ADesigner && ADesigner == FDesigner) {
    FDesigner = nullptr;
    Close();
  }
}

// Does nothing when the window has no designer or no list is given.
void TDesignWindow::SetSelection(const IDesignerSelections* List) {
  if (FDesigner && List) FDesigner->SetSelections(List);
}

TEditState TDesignWindow::GetEditState() { return TEditState(); }

void TDesignWindow::EditAction(TDesignEditAction) {}

TDSDesigner::TDSDesigner(TDataSet* ADataSet) : FDataSet(ADataSet) {}

TDSDesigner::~TDSDesigner() = default;

bool TDSDesigner::SupportsAggregates() { return false; }

bool TDSDesigner::SupportsInternalCalc() { return false; }

// Empty hook, like the two after it, so a derived designer overrides only what it needs.
void TDSDesigner::BeginUpdateFieldDefs() {}

void TDSDesigner::EndUpdateFieldDefs() {}

void TDSDesigner::DataEvent(Integer, NativeInt) {}

// Climbs the owner chain from Instance to the nearest component, which is Instance itself if it
// already is one. A collection item, for example, leads through its collection to the component
// that owns it. The result is null if the chain ends first or Instance is null.
TComponent* FindOwningComponent(TPersistent* Instance) {
  while (Instance && !dynamic_cast<TComponent*>(Instance)) Instance = Instance->GetOwner();
  // A static_cast is enough, as the loop ends only at a TComponent or at null.
  return static_cast<TComponent*>(Instance);
}

}  // namespace vx
