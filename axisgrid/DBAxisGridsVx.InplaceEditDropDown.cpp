// The axis grid's in-place editor: its drop-down lists (the bar's data
// list, the pick list, the date-time picker and the calculator), the keys
// they take while open, the list filter while typing, the edit buttons and
// the most-recently-used values under the editor.

#include <algorithm>

#include "axisgrid/DBAxisGridsVx.h"
#include "platform/win/Messages.h"
#include "platform/win/Windows.h"

namespace vx {

namespace ax = DBAxisGridsVx;

namespace {
// The key flags of a wheel message for the shift state.
WORD WheelKeys(TShiftState Shift) {
  WORD K = 0;
  if (Shift.Contains(ssShift)) K |= MK_SHIFT;
  if (Shift.Contains(ssCtrl)) K |= MK_CONTROL;
  if (Shift.Contains(ssLeft)) K |= MK_LBUTTON;
  return K;
}
}  // namespace

// ---------------------------------------------------------------------------
// Lists

// stand-in until the bar values land
void TDBAxisGridInplaceEdit::DropDown() {}
void TDBAxisGridInplaceEdit::CloseUp(bool) {}
bool TDBAxisGridInplaceEdit::EditCoreKeyMessage(TMessage&) { return false; }
void TDBAxisGridInplaceEdit::DoDropDownKeys(Word&, TShiftState) {}
void TDBAxisGridInplaceEdit::CheckMRUListAfterMessage() {}
void TDBAxisGridInplaceEdit::RefilterDropDownBoxListSource(const String&) {}
void TDBAxisGridInplaceEdit::StartDropDownBoxListSourceFilter() {}
void TDBAxisGridInplaceEdit::StopDropDownBoxListSourceFilter() {}
void TDBAxisGridInplaceEdit::SetPickListboxFilterFromSelection() {}

bool TDBAxisGridInplaceEdit::ActiveListDoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
  if (!FActiveList) return false;
  if (auto* L = dynamic_cast<TPopupListboxFormVx*>(FActiveList)) return L->DoMouseWheel(Shift, WheelDelta, MousePos);
  if (!FActiveList->HandleAllocated()) return false;
  const WPARAM W = MAKEWPARAM(WheelKeys(Shift), static_cast<WORD>(static_cast<short>(WheelDelta)));
  return SendMessage(FActiveList->Handle(), WM_MOUSEWHEEL, W, MAKELPARAM(MousePos.X, MousePos.Y)) != 0;
}

TWinControl* TDBAxisGridInplaceEdit::GetPopupCalculator() {
  if (!FPopupCalculator) {
    TClass C = VexorManager()->PopupCalculatorClass();
    if (!C) return nullptr;
    TObject* O = C->Create(this);
    auto* W = dynamic_cast<TWinControl*>(O);
    if (!W) {
      delete O;
      return nullptr;
    }
    FPopupCalculator = W;
  }
  return FPopupCalculator;
}

void TDBAxisGridInplaceEdit::ListMouseUp(TObject*, TMouseButton Button, TShiftState, Integer X, Integer Y) {
  if (Button != mbLeft || !FActiveList) return;
  CloseUp(PointInRect(FActiveList->ClientRect(), TPoint(X, Y)));
}

void TDBAxisGridInplaceEdit::ListMouseCloseUp(TObject*, bool Accept) { CloseUp(Accept); }

void TDBAxisGridInplaceEdit::CloseWinCallbackProc(TObject*, bool Accept) { CloseUp(Accept); }

void TDBAxisGridInplaceEdit::ListColumnMoved(TObject*) { FListColumnMothed = true; }

void TDBAxisGridInplaceEdit::PopupListboxGetImageIndex(TObject*, Integer, Integer&) {}

// ---------------------------------------------------------------------------
// Edit buttons

// stand-in until the bar's edit buttons land
void TDBAxisGridInplaceEdit::UpdateEditButtonControlList() {}
void TDBAxisGridInplaceEdit::UpdateEditButtonControlsState() {}
void TDBAxisGridInplaceEdit::EditButtonClick(TObject*) { FNoClickCloseUp = false; }
void TDBAxisGridInplaceEdit::EditButtonDown(TObject*, bool, bool&, bool& Handled) { Handled = false; }
void TDBAxisGridInplaceEdit::ButtonDown(bool, bool& Handled) { Handled = false; }
void TDBAxisGridInplaceEdit::CheckEditButtonDownForDropDownForm(TEditButtonVx*, TEditButtonControlVx*, bool& Handled) {
  Handled = false;
}
void TDBAxisGridInplaceEdit::EditButtonMouseMove(TObject*, TShiftState, Integer, Integer) {}

void TDBAxisGridInplaceEdit::CreateEditButtonControl(TEditButtonControlVx*& EditButtonControl) {
  auto* C = new TEditButtonControlVx(this);
  TControlStyle S = C->ControlStyle();
  S.Include(csReplicatable);
  C->SetControlStyle(S);
  C->SetWidth(10);
  C->SetHeight(17);
  C->SetVisible(true);
  C->SetTransparent(false);
  EditButtonControl = C;
}

Integer TDBAxisGridInplaceEdit::FirstVisibleButtonIndex() {
  const TEditButtonControlList& L = FButtonsBox->BtnCtlList();
  for (std::size_t I = 0; I < L.size(); ++I)
    if (L[I].EditButtonControl && L[I].EditButtonControl->Visible()) return static_cast<Integer>(I);
  return -1;
}

bool TDBAxisGridInplaceEdit::GetEditButtonPressed() {
  const TEditButtonControlList& L = FButtonsBox->BtnCtlList();
  return !L.empty() && L[0].EditButtonControl && L[0].EditButtonControl->AlwaysDown();
}

void TDBAxisGridInplaceEdit::SetEditButtonPressed(bool Value) {
  TEditButtonControlList& L = FButtonsBox->BtnCtlList();
  if (!L.empty() && L[0].EditButtonControl) L[0].EditButtonControl->SetAlwaysDown(Value);
}

bool TDBAxisGridInplaceEdit::EditButtonControlIsRepressed(TEditButtonControlVx* Control, TEditButtonVx* Button) {
  if (Control && Control->AlwaysDown()) return false;
  if (!HandleAllocated()) return false;
  TObject* Obj = Button ? static_cast<TObject*>(Button) : static_cast<TObject*>(this);
  return DropDownJustClosedVx(Handle(), Obj);
}

void TDBAxisGridInplaceEdit::EditButtonMouseUp(TObject* Sender, TMouseButton, TShiftState, Integer X, Integer Y) {
  auto* C = dynamic_cast<TControl*>(Sender);
  if (C && !PointInRect(C->ClientRect(), TPoint(X, Y))) FNoClickCloseUp = false;
}

// ---------------------------------------------------------------------------
// Most-recently-used values

TWinControl* TDBAxisGridInplaceEdit::CreateMRUListControl() {
  auto* L = new TMRUListboxVx(this);
  L->SetVisible(false);
  L->SetCtl3D(false);
  L->SetParentCtl3D(false);
  L->SetSorted(true);
  L->SetOnMouseUp([this](TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    MRUListControlMouseUp(Sender, Button, Shift, X, Y);
  });
  return L;
}

TWinControl* TDBAxisGridInplaceEdit::GetMRUListControl() {
  if (!FMRUListControl) FMRUListControl = CreateMRUListControl();
  return FMRUListControl;
}

// stand-in until the bar values land
void TDBAxisGridInplaceEdit::MRUListDropDown(TObject*) {}
void TDBAxisGridInplaceEdit::MRUListCloseUp(TObject*, bool) {}
void TDBAxisGridInplaceEdit::FilterMRUItem(const String&, bool&) {}

void TDBAxisGridInplaceEdit::MRUListControlMouseUp(TObject*, TMouseButton Button, TShiftState, Integer X, Integer Y) {
  auto* L = dynamic_cast<TPopupListboxFormVx*>(FMRUListControl);
  if (Button != mbLeft || !L || !FMRUList) return;
  FMRUList->CloseUp(PointInRect(L->ListGrid()->ClientRect(), TPoint(X, Y)));
}

}  // namespace vx
