// The data-aware radio group: the button whose value equals the field's
// text is selected; choosing a button writes its value as the field's text.

#include "dbctrls/DBCtrlsVx.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/TypInfo.h"
#include "platform/vcl/StdCtrlsPublish.h"
#include "platform/win/Windows.h"

namespace vx {

// Keeps a group of radio buttons and a data field in step through FValue, the text both sides
// share. Notifications from the data link enter at DataChanged and reach the buttons through
// InternalSetValue and SelectButtonOf; a user's choice enters at Click and travels through
// SetValue and UpdateData to the field. FInSetValue marks selections made by code so that Click
// ignores them, and SetValue writes nothing while FDataPosting is set. Buttons are matched by
// GetButtonValue, so a change to the items or values calls for a new selection.
VX_IMPLEMENT_CLASS(TCustomDBRadioGroupVx)
VX_IMPLEMENT_CLASS(TDBRadioGroupVx)

VX_PUBLISHED(TDBRadioGroupVx) {
  using C = TDBRadioGroupVx;
  VX_PUBLISH_CONTROL(C);
  VX_PUBLISH_FOCUS(C, false);
  VX_PUBLISH_MOUSE_EVENTS(C);
  Prop("Caption", &C::Caption, &C::SetCaption);
  Prop("Columns", &C::Columns, &C::SetColumns).Default(1);
  Prop("DataField", &C::DataField, &C::SetDataField);
  Prop("DataSource", &C::DataSource, &C::SetDataSource);
  Prop("Items", &C::Items, &C::SetItems);
  Prop("ReadOnly", &C::ReadOnly, &C::SetReadOnly).Default(false);
  Prop("Values", &C::Values, &C::SetValues);
  Event("OnChange", &C::OnChange, &C::SetOnChange);
  Event("OnClick", &C::OnClick, &C::SetOnClick);
  Event("OnGetFieldData", &C::OnGetFieldData, &C::SetOnGetFieldData);
  Event("OnUpdateData", &C::OnUpdateData, &C::SetOnUpdateData);
}

TCustomDBRadioGroupVx::TCustomDBRadioGroupVx(TComponent* AOwner) : TCustomRadioGroup(AOwner) {
  FDataLink.reset(CreateDataLink());
  FDataLink->SetControl(this);
  FDataLink->SetOnDataChange([this](TObject*) { DataChanged(); });
  FDataLink->SetOnUpdateData([this](TObject*) { UpdateData(); });
  FDynProps = std::make_unique<TDynVarsVx>(this);
  FValues = std::make_unique<TStringList>();
  FValues->SetOnChange([this](TObject*) { ReselectBoundButton(); });
}

// The callbacks are cleared first, because detaching the data source could otherwise call back
// into a control that is being taken apart.
TCustomDBRadioGroupVx::~TCustomDBRadioGroupVx() {
  FDataLink->SetOnDataChange(nullptr);
  FDataLink->SetOnUpdateData(nullptr);
  FValues->SetOnChange(nullptr);
  if (!FDataLink->DataSourceFixed()) FDataLink->SetDataSource(nullptr);
  FDataLink.reset();
  FDynProps.reset();
  FValues.reset();
}

// An empty or absent entry in Values falls back to the item's caption: with Items "Yes", "No" and
// Values "Y", button 0 stands for "Y" and button 1 for "No". An index outside both lists gives an
// empty string.
String TCustomDBRadioGroupVx::GetButtonValue(Integer Index) const {
  if (Index >= 0 && Index < FValues->Count() && !FValues->Strings(Index).empty()) return FValues->Strings(Index);
  if (Index >= 0 && Index < Items()->Count()) return Items()->Strings(Index);
  return String();
}

void TCustomDBRadioGroupVx::SetValue(const String& Value) {
  if (ComponentState().Contains(csDesigning) && !DataIndepended()) return;
  const bool Unbound = !BeginControlValueChangeVx(FDataLink.get());
  InternalSetValue(Value);
  if (Unbound || FDataPosting) return;
  // A failed write resets the link before the exception goes on to the caller.
  try {
    UpdateData();
  } catch (...) {
    FDataLink->Reset();
    throw;
  }
}

void TCustomDBRadioGroupVx::InternalSetValue(const String& Value) {
  // An equal value ends here without OnChange, which also stops the round trip when the field
  // reports back the text just written.
  if (Value == FValue) return;
  if (ComponentState().Contains(csDestroying)) {
    FValue = Value;
    return;
  }
  SelectButtonOf(Value);
  // FValue is stored before Change, so an OnChange handler already reads the new value.
  FValue = Value;
  Change();
}

void TCustomDBRadioGroupVx::SelectButtonOf(const String& Value) {
  FInSetValue = true;
  TScopeGuard Done([&] { FInSetValue = false; });
  const Integer Old = ItemIndex();
  const bool HadFocus = Old >= 0 && Old < ButtonCount() && Buttons(Old)->Focused();
  // The first match wins when two buttons share a value; without a match the index stays -1 and no
  // button is selected.
  Integer Index = -1;
  for (Integer I = 0; I < Items()->Count(); ++I) {
    if (GetButtonValue(I) == Value) {
      Index = I;
      break;
    }
  }
  SetItemIndex(Index);
  // Focus follows the selection only if the old button had it, so a record change does not pull
  // focus away from another control.
  if (HadFocus && Index >= 0 && Index < ButtonCount() && Buttons(Index)->CanFocus()) Buttons(Index)->SetFocus();
}

void TCustomDBRadioGroupVx::ItemsChanged() {
  TCustomRadioGroup::ItemsChanged();
  ReselectBoundButton();
}

void TCustomDBRadioGroupVx::ReselectBoundButton() {
  // A group without a field or a value of its own keeps the button code chose.
  if (Field() || !FValue.empty()) SelectButtonOf(FValue);
}

void TCustomDBRadioGroupVx::Change() {
  if (FOnChange) FOnChange(this);
}

void TCustomDBRadioGroupVx::Click() {
  if (FInSetValue) return;
  TCustomRadioGroup::Click();
  if (ItemIndex() >= 0) SetValue(GetButtonValue(ItemIndex()));
  if (FDataLink->Editing()) FDataLink->Modified();
}

void TCustomDBRadioGroupVx::DataChanged() {
  if (TField* F = Field()) {
    bool Handled = false;
    Variant V;
    if (FOnGetFieldData) FOnGetFieldData(this, V, Handled);
    if (!Handled) V = F->Text();
    InternalSetValue(DBCtrlsVx::VarToStr(V));
  } else if (DataIndepended()) {
    InternalSetValue(DBCtrlsVx::VarToStr(FDataLink->DataIndependentValue));
  } else {
    InternalSetValue(String());
  }
}

bool TCustomDBRadioGroupVx::PostDataEvent() { return RunUpdateDataEventVx(this, FOnUpdateData, FDataPosting); }

void TCustomDBRadioGroupVx::UpdateData() {
  // A true result means the event has dealt with the data, so the default write of FValue is
  // skipped.
  if (!PostDataEvent()) InternalUpdatePostData();
}

void TCustomDBRadioGroupVx::InternalUpdatePostData() { FDataLink->SetText(FValue); }

bool TCustomDBRadioGroupVx::CanModify() { return FDataLink->Edit(); }

void TCustomDBRadioGroupVx::KeyPress(Char& Key) {
  TCustomRadioGroup::KeyPress(Key);
  if (Key == 8 || Key == ' ')
    FDataLink->Edit();
  else if (Key == 27)
    FDataLink->Reset();
}

void TCustomDBRadioGroupVx::CMExit(TMessage& Message) {
  try {
    FDataLink->UpdateRecord();
  } catch (...) {
    // With no button selected, the first one takes the focus back. The rethrow skips the base exit
    // handling.
    const Integer I = ItemIndex() >= 0 ? ItemIndex() : 0;
    if (I < ButtonCount() && Buttons(I)->CanFocus()) Buttons(I)->SetFocus();
    throw;
  }
  TCustomRadioGroup::CMExit(Message);
}

void TCustomDBRadioGroupVx::SetItems(TStrings* Value) {
  TCustomRadioGroup::SetItems(Value);
  // The value may stay the same while its button moved.
  SelectButtonOf(FValue);
  DataChanged();
}

void TCustomDBRadioGroupVx::SetValues(TStrings* Value) {
  FValues->Assign(Value);
  // InternalSetValue returns early on an unchanged value, so DataChanged alone would not move the
  // selection to the button that now carries it.
  SelectButtonOf(FValue);
  DataChanged();
}

void TCustomDBRadioGroupVx::SetDataSource(TDataSource* Value) { SetControlDataSourceVx(this, FDataLink.get(), Value); }

void TCustomDBRadioGroupVx::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomRadioGroup::Notification(AComponent, Operation);
  if (Operation == opRemove && FDataLink && AComponent == FDataLink->DataSource()) SetDataSource(nullptr);
}

void TCustomDBRadioGroupVx::Dispatch(TMessage& Message) {
  if (Message.Msg == CM_GETDATALINK) {
    Message.Result = static_cast<LRESULT>(ObjectToIntPtr(FDataLink.get()));
    return;
  }
  TCustomRadioGroup::Dispatch(Message);
}

bool TCustomDBRadioGroupVx::ExecuteAction(TBasicAction* Action) {
  return TCustomRadioGroup::ExecuteAction(Action) || (FDataLink && FDataLink->ExecuteAction(Action));
}

bool TCustomDBRadioGroupVx::UpdateAction(TBasicAction* Action) {
  return TCustomRadioGroup::UpdateAction(Action) || (FDataLink && FDataLink->UpdateAction(Action));
}

}  // namespace vx
