// Bar edit buttons: the main button and the further buttons of a bar, the
// drop-down form parameters of bar buttons, and the bar's own handling of
// its buttons (sizes, the buttons box, clicks and presses).

#include "axisgrid/DBAxisGridsVx.h"

namespace vx {

VX_IMPLEMENT_CLASS(TAxisBarEditButtonVx)
VX_IMPLEMENT_CLASS(TAxisBarVisibleEditButtonVx)
VX_IMPLEMENT_CLASS(TAxisBarMainEditButtonVx)
VX_IMPLEMENT_CLASS(TAxisGridDropDownFormSysParams)
VX_IMPLEMENT_CLASS(TAxisBarDropDownFormCallParamsVx)

VX_PUBLISHED(TAxisBarVisibleEditButtonVx) {
  Redeclare("ShortCut").Default(DropDownShortCutVx);
  Redeclare("Visible").Default(true);
}

VX_PUBLISHED(TAxisBarMainEditButtonVx) {
  using C = TAxisBarMainEditButtonVx;
  Redeclare("Visible").StoredFn([](TObject* O) { return dynamic_cast<C*>(O)->VisibleStored(); });
  // Follows from whether Visible is stored; never written itself.
  Prop("VisibleStored", &C::VisibleStored, &C::SetVisibleStored).Stored(false);
}

// ---------------------------------------------------------------- buttons

TAxisBarEditButtonVx::TAxisBarEditButtonVx(TCollection* Collection) : TEditButtonVx(Collection) {
  if (Collection) FAxisBar = As<TAxisBarVx>(dynamic_cast<TObject*>(Collection->Owner()));
  InitBarParams();
}

TAxisBarEditButtonVx::TAxisBarEditButtonVx(TWinControl* EditControl) : TEditButtonVx(EditControl) {
  InitBarParams();
}

TAxisBarEditButtonVx::TAxisBarEditButtonVx(TAxisBarVx* AxisBar, std::nullptr_t)
    : TEditButtonVx(static_cast<TWinControl*>(nullptr)), FAxisBar(AxisBar) {
  InitBarParams();
}

void TAxisBarEditButtonVx::InitBarParams() { RecreateDropDownFormParams(); }

TDropDownFormCallParamsVx* TAxisBarEditButtonVx::CreateDropDownFormParams() {
  return new TAxisBarDropDownFormCallParamsVx(this);
}

bool TAxisBarEditButtonVx::IsMouseDownPassToEditor() { return true; }

void TAxisBarEditButtonVx::MouseDown(Integer, Integer, TInCellPlaceBoxVx*, TMouseButton, TShiftState, Integer,
                                     Integer) {}
void TAxisBarEditButtonVx::MouseUp(Integer, Integer, TInCellPlaceBoxVx*, TMouseButton, TShiftState, Integer,
                                   Integer) {}
void TAxisBarEditButtonVx::MouseClick(Integer, Integer, TInCellPlaceBoxVx*, TMouseButton, TShiftState, Integer,
                                      Integer) {}
void TAxisBarEditButtonVx::CancelMode(TInCellPlaceBoxVx*) {}

void TAxisBarEditButtonVx::Draw(TCanvas*, const TGridCoord&, const TGridCoord&, TAxisBarVx*, const TRect&,
                                TAxisColCellParamsVx*, TInCellPlaceBoxVx*) {}

TAxisBarVisibleEditButtonVx::TAxisBarVisibleEditButtonVx(TCollection* Collection)
    : TAxisBarEditButtonVx(Collection) {
  SetShortCut(DropDownShortCutVx);
  SetVisible(true);
}

TAxisBarVisibleEditButtonVx::TAxisBarVisibleEditButtonVx(TWinControl* EditControl)
    : TAxisBarEditButtonVx(EditControl) {
  SetShortCut(DropDownShortCutVx);
  SetVisible(true);
}

// ---------------------------------------------------------------- main button

TAxisBarMainEditButtonVx::TAxisBarMainEditButtonVx(TAxisBarVx* AxisBar) : TAxisBarEditButtonVx(AxisBar, nullptr) {}

bool TAxisBarMainEditButtonVx::GetVisible() { return FVisibleStored ? FVisible : DefaultVisible(); }

void TAxisBarMainEditButtonVx::SetVisible(bool Value) {
  if (FVisibleStored && FVisible == Value) return;
  SetVisibleStored(true);
  FVisible = Value;
  Changed();
}

void TAxisBarMainEditButtonVx::SetVisibleStored(bool Value) {
  if (Value == FVisibleStored) return;
  FVisibleStored = Value;
  FVisible = DefaultVisible();
}

bool TAxisBarMainEditButtonVx::DefaultVisible() { return false; }

TCellButtonStyleVx TAxisBarMainEditButtonVx::AxisBarButtonStyle() {
  if (!FVisibleStored) return cbsAuto;
  if (!FVisible) return cbsNone;
  switch (Style()) {
    case ebsDropDownVx: return cbsDropDown;
    case ebsEllipsisVx: return cbsEllipsis;
    case ebsUpDownVx: return cbsUpDown;
    case ebsAltDropDownVx: return cbsAltDropDown;
    case ebsAltUpDownVx: return cbsAltUpDown;
    default: return cbsAuto;
  }
}

void TAxisBarMainEditButtonVx::SetAxisBarButtonStyle(TCellButtonStyleVx Value) {
  if (Value == AxisBarButtonStyle()) return;
  auto ShowWith = [this](TEditButtonStyleVx S) {
    SetStyle(S);
    SetVisible(true);
  };
  switch (Value) {
    case cbsAuto: SetVisibleStored(false); break;
    case cbsNone:
      SetStyle(ebsDropDownVx);
      SetVisible(false);
      break;
    case cbsEllipsis: ShowWith(ebsEllipsisVx); break;
    case cbsUpDown: ShowWith(ebsUpDownVx); break;
    case cbsDropDown: ShowWith(ebsDropDownVx); break;
    case cbsAltUpDown: ShowWith(ebsAltUpDownVx); break;
    case cbsAltDropDown: ShowWith(ebsAltDropDownVx); break;
  }
}

TEditButtonDrawBackTimeVx TAxisBarMainEditButtonVx::DefaultDrawBackTime() { return edbtAlwaysVx; }

// ---------------------------------------------------------------- drop-down parameters

TAxisBarDropDownFormCallParamsVx::TAxisBarDropDownFormCallParamsVx(TAxisBarEditButtonVx* EditButton)
    : FEditButton(EditButton) {}

Variant TAxisBarDropDownFormCallParamsVx::GetControlValue() { return Unassigned(); }
void TAxisBarDropDownFormCallParamsVx::SetControlValue(const Variant&) {}

void TAxisBarDropDownFormCallParamsVx::InitDropDownForm(TCustomForm*& Form, TDynVarsVx* DynParams,
                                                        TDropDownFormSysParams* SysParams) {
  TDropDownFormCallParamsVx::InitDropDownForm(Form, DynParams, SysParams);
}

TDropDownFormSysParams* TAxisBarDropDownFormCallParamsVx::CreateSysParams() {
  return new TAxisGridDropDownFormSysParams;
}

void TAxisBarDropDownFormCallParamsVx::InitSysParams(TDropDownFormSysParams* SysParams) {
  TDropDownFormCallParamsVx::InitSysParams(SysParams);
  if (auto* P = dynamic_cast<TAxisGridDropDownFormSysParams*>(SysParams)) {
    P->FAxisBar = FEditButton ? FEditButton->AxisBar() : nullptr;
    P->FEditButton = FEditButton;
    P->FEditorScreenRect = GetEditControlScreenRect();
    P->FPlaceBox = FPlaceBox;
  }
}

void TAxisBarDropDownFormCallParamsVx::BeforeOpenDropDownForm(TCustomForm* Form, TDynVarsVx* DynParams,
                                                              TDropDownFormSysParams* SysParams) {
  TDropDownFormCallParamsVx::BeforeOpenDropDownForm(Form, DynParams, SysParams);
}

void TAxisBarDropDownFormCallParamsVx::AfterCloseDropDownForm(bool Accept, TCustomForm* Form, TDynVarsVx* DynParams,
                                                              TDropDownFormSysParams* SysParams) {
  TDropDownFormCallParamsVx::AfterCloseDropDownForm(Accept, Form, DynParams, SysParams);
}

// ---------------------------------------------------------------- the bar's buttons

Integer TAxisBarVx::CalcInplaceEditorButtonHeight() { return 0; }
Integer TAxisBarVx::InplaceEditorButtonHeight() { return 0; }
Integer TAxisBarVx::InplaceEditorButtonWidth() { return 0; }
bool TAxisBarVx::IsDrawEditButton(Integer, Integer) { return false; }
bool TAxisBarVx::IsEditButtonsBoxRequired() { return false; }
void TAxisBarVx::AfterCloseDropDownForm(TControl*, TEditButtonVx*, bool, TCustomForm*, TDynVarsVx*) {}
void TAxisBarVx::BeforeShowDropDownForm(TControl*, TEditButtonVx*, TCustomForm*&, TDynVarsVx*) {}
void TAxisBarVx::EditButtonClick(TObject*) {}
void TAxisBarVx::EditButtonDown(TObject*, bool, bool&, bool& Handled) { Handled = false; }
void TAxisBarVx::EditButtonMouseMove(TObject*, TShiftState, Integer, Integer) {}
void TAxisBarVx::EditButtonMouseUp(TObject*, TMouseButton, TShiftState, Integer, Integer) {}
void TAxisBarVx::GetDefaultDropDownForm(TCustomForm*& Form, bool&) { Form = nullptr; }
void TAxisBarVx::UpdateEditButtonControlList(TEditButtonsBoxVx*, const TRect&) {}
void TAxisBarVx::UpdateEditButtonControlsState(TEditButtonsBoxVx*, const TRect&) {}
void TAxisBarVx::UpdateEditButtonsBox(TEditButtonsBoxVx*, const TRect&) {}
Integer TAxisBarVx::EditButtonsWidth() { return 0; }
Integer TAxisBarVx::EditButtonWidth(TEditButtonVx*) { return 0; }
Integer TAxisBarVx::GetCellEditorLeftMargin() { return 0; }
Integer TAxisBarVx::GetCellEditorRightMargin() { return 0; }
bool TAxisBarVx::GetEditButtonPressed() { return false; }
void TAxisBarVx::SetEditButtonPressed(bool) {}

}  // namespace vx
