// The storable property editors and their "Stored" check box.

#include "design/StorablePropsDesignIntfVx.h"

#include "design/VexorReg.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/TypInfo.h"
#include "platform/vcl/StdCtrls.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

// Adds a nested check-box row under a property in the inspector and ties it to a Boolean property
// named after the main one plus a suffix. The main editors announce sub-properties, and their
// GetProperties share one helper that creates the nested editor only when the first edited object
// has a fitting companion. The nested editor looks that companion up again by name for its reads
// and writes, unless it was given a getter and setter. A static registrar enters the main editors
// in the catalogue during static initialisation.
VX_IMPLEMENT_CLASS(TDefaultStateSubPropertyVx)
VX_IMPLEMENT_CLASS(TStoreableBoolProperty)
VX_IMPLEMENT_CLASS(TStoreableEnumProperty)
VX_IMPLEMENT_CLASS(TStoreableColorProperty)
VX_IMPLEMENT_CLASS(TStoreableStringProperty)

namespace {

// Used both to build the companion's name and as the caption of the nested row, so a change here
// alters both.
const char* const StoredSuffix = "Stored";

// Accepts null, so a failed lookup can be passed straight in. tkEnumeration covers other
// enumerations too; the base type check narrows it to bool.
bool IsBooleanWithAccessors(PPropInfo P) {
  return P && P->PropType && P->PropType->Kind == tkEnumeration &&
         GetTypeData(P->PropType)->BaseType == TypeInfo<bool>() && P->HasGetter() && P->HasSetter();
}

// What the four main editors share: the sub-property when the first object
// has the companion.
TPropertyAttributes WithSubProperties(TPropertyAttributes Base) { return Base.Include(paSubProperties); }

// For a property "Color" this looks for "ColorStored". Without that companion Proc is not called,
// so the main editor simply has no nested row.
void GetStoredSubProperty(TPropertyEditor* Editor, const TGetPropProc& Proc) {
  if (Editor->PropCount() == 0 || !Editor->GetComponent(0)) return;
  const String Name = Editor->GetName();
  if (!StoredCompanionOf(Editor->GetComponent(0), Name)) return;
  Proc(std::make_unique<TDefaultStateSubPropertyVx>(Editor, Name + StoredSuffix));
}

// The editors join the catalogue the package's storable rows name.
struct TStorableEditorsRegistrar {
  // The keys are plain strings: renaming a class does not change the name it is registered under.
  TStorableEditorsRegistrar() {
    RegisterVexorPropertyEditor("TStoreableBoolProperty", TPropertyEditorClass::Of<TStoreableBoolProperty>());
    RegisterVexorPropertyEditor("TStoreableEnumProperty", TPropertyEditorClass::Of<TStoreableEnumProperty>());
    RegisterVexorPropertyEditor("TStoreableColorProperty", TPropertyEditorClass::Of<TStoreableColorProperty>());
    RegisterVexorPropertyEditor("TStoreableStringProperty", TPropertyEditorClass::Of<TStoreableStringProperty>());
  }
} StorableEditorsRegistrar;

}  // namespace

PPropInfo StoredCompanionOf(TPersistent* Instance, const String& PropertyName) {
  if (!Instance) return nullptr;
  PPropInfo P = GetPropInfo(Instance, PropertyName + StoredSuffix);
  return IsBooleanWithAccessors(P) ? P : nullptr;
}

// ---------------------------------------------------------------------------
// TDefaultStateSubPropertyVx

TDefaultStateSubPropertyVx::TDefaultStateSubPropertyVx(TPropertyEditor* Parent, const String& AStoredProperyName)
    : TNestedProperty(Parent), FStoredProperyName(AStoredProperyName) {}

// With these callables set, reads and writes bypass the companion lookup.
TDefaultStateSubPropertyVx::TDefaultStateSubPropertyVx(TPropertyEditor* Parent, TGetBooleanValueVx AGetDefValueProc,
                                                       TSetBooleanValueVx ASetDefValueProc)
    : TNestedProperty(Parent),
      FGetDefValueProc(std::move(AGetDefValueProc)),
      FSetDefValueProc(std::move(ASetDefValueProc)) {}

PPropInfo TDefaultStateSubPropertyVx::Companion() const {
  TPersistent* First = PropCount() > 0 ? GetComponent(0) : nullptr;
  if (!First) return nullptr;
  PPropInfo P = vx::GetPropInfo(First, FStoredProperyName);
  return IsBooleanWithAccessors(P) ? P : nullptr;
}

// The getter takes precedence. Without a getter or a companion the value reads as false.
bool TDefaultStateSubPropertyVx::ReadValue() {
  if (FGetDefValueProc) return FGetDefValueProc();
  PPropInfo P = Companion();
  return P && GetOrdProp(GetComponent(0), P) != 0;
}

bool TDefaultStateSubPropertyVx::AllEqual() { return TNestedProperty::AllEqual(); }

TPropertyAttributes TDefaultStateSubPropertyVx::GetAttributes() { return {paValueList, paSortList}; }

String TDefaultStateSubPropertyVx::GetName() { return StoredSuffix; }

// The second argument asks for words instead of numbers, so the value matches an entry from
// GetValues and StrToBool can read it back.
String TDefaultStateSubPropertyVx::GetValue() { return BoolToStr(ReadValue(), true); }

void TDefaultStateSubPropertyVx::GetValues(const TGetStrProc& Proc) {
  Proc(BoolToStr(false, true));
  Proc(BoolToStr(true, true));
}

void TDefaultStateSubPropertyVx::SetValue(const String& Value) {
  // Converted first, so that bad text raises before a write or Modified is reached.
  const bool B = StrToBool(Value);
  if (FSetDefValueProc) {
    FSetDefValueProc(B);
  } else if (PPropInfo P = Companion()) {
    SetOrdProp(GetComponent(0), P, B ? 1 : 0);
  }
  Modified();
}

void TDefaultStateSubPropertyVx::PropDrawName(TCanvas* ACanvas, const TRect& ARect, bool ASelected) {
  TNestedProperty::PropDrawName(ACanvas, ARect, ASelected);
}

TRect TDefaultStateSubPropertyVx::PropDrawValueRect(const TRect& ARect) {
  // The width equals the row height: a cell from 100 to 300 across and 20 to 36 down gives a
  // square from 100 to 116.
  return TRect(ARect.Left, ARect.Top, ARect.Left + ARect.Bottom - ARect.Top, ARect.Bottom);
}

void TDefaultStateSubPropertyVx::PropDrawValue(TCanvas* ACanvas, const TRect& ARect, bool ASelected) {
  if (!ACanvas) return;
  // Differing values win over the value itself and show as grayed.
  const TCheckBoxState State = !AllEqual() ? cbGrayed : ReadValue() ? cbChecked : cbUnchecked;
  DrawCheckBoxVx(ACanvas->Handle(), PropDrawValueRect(ARect), State, !GetAttributes().Contains(paReadOnly), false,
                 false, ASelected);
}

// Press and move leave Handled as the caller set it; the toggle waits for MouseUp.
void TDefaultStateSubPropertyVx::MouseDown(TMouseButton, TShiftState, Integer, Integer, const TRect&, bool&) {}

void TDefaultStateSubPropertyVx::MouseMove(TShiftState, Integer, Integer, const TRect&, bool&) {}

void TDefaultStateSubPropertyVx::MouseUp(TMouseButton, TShiftState, Integer X, Integer Y, const TRect& ItemRect,
                                         bool& Handled) {
  if (GetAttributes().Contains(paReadOnly)) return;
  const Integer Size = ItemRect.Bottom - ItemRect.Top;
  // For an item rectangle 0 to 100 across and 40 to 56 down, Size is 16 and the box spans 102 to
  // 118.
  const TRect Box(ItemRect.Right + 2, ItemRect.Top, ItemRect.Right + 2 + Size, ItemRect.Top + Size);
  if (!Box.Contains(TPoint(X, Y))) return;
  // Toggling through SetValue keeps the write and the Modified call in one place.
  SetValue(BoolToStr(!ReadValue(), true));
  Handled = true;
}

// ---------------------------------------------------------------------------
// The main editors

TPropertyAttributes TStoreableBoolProperty::GetAttributes() {
  // Extends the base set, so the inherited editing style stays.
  return WithSubProperties(TBoolProperty::GetAttributes());
}
void TStoreableBoolProperty::GetProperties(const TGetPropProc& Proc) { GetStoredSubProperty(this, Proc); }

TPropertyAttributes TStoreableEnumProperty::GetAttributes() {
  return WithSubProperties(TEnumProperty::GetAttributes());
}
void TStoreableEnumProperty::GetProperties(const TGetPropProc& Proc) { GetStoredSubProperty(this, Proc); }

TPropertyAttributes TStoreableColorProperty::GetAttributes() {
  return WithSubProperties(TColorProperty::GetAttributes());
}
void TStoreableColorProperty::GetProperties(const TGetPropProc& Proc) { GetStoredSubProperty(this, Proc); }

TPropertyAttributes TStoreableStringProperty::GetAttributes() {
  return WithSubProperties(TStringProperty::GetAttributes());
}
// As in the other main editors, the base GetProperties is not called, so the "Stored" row is the
// only sub-property offered.
void TStoreableStringProperty::GetProperties(const TGetPropProc& Proc) { GetStoredSubProperty(this, Proc); }

}  // namespace vx
