// The data-aware edit's buttons: their controls in the buttons box, what a
// press and a click do, the default actions and the drop-down forms a
// button names.

#include "dbctrls/DBCtrlsVx.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/win/Windows.h"
#include "toolctrls/DropDownFormVx.h"
#include "toolctrls/MemoEditFormsVx.h"

namespace vx {


// ---------------------------------------------------------------- factories and bookkeeping

void TCustomDBEditVx::CreateEditButtonControl(TEditButtonControlVx*& EditButtonControl) {
  // The edit is passed as the constructor argument, and the caller gets a bare pointer through the
  // reference. The style set is changed in a copy and written back, so csReplicatable takes effect
  // only with the SetControlStyle call.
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

// Needs an active data link as well as an enabled edit, so buttons of an enabled edit count as
// disabled while its dataset is closed.
bool TCustomDBEditVx::ButtonEnabled() { return Enabled() && FDataLink->Active(); }

void TCustomDBEditVx::UpdateEditButtonControlList() {
  if (!FButtonsBox || !FEditButtons) return;
  FButtonsBox->BeginLayout();
  {
    // Ends the layout at the closing brace, also when a call in the block throws. The inner block
    // matters: the button height and total width are read only after EndLayout has run.
    TScopeGuard End([&] { FButtonsBox->EndLayout(); });
    // The count has to be set before the list is indexed below, since the assignments expect one
    // line for each button.
    FButtonsBox->SetButtonsCount(FEditButtons->Count() + 1);
    FButtonsBox->SetFlat(FFlat);
    FButtonsBox->SetMaxButtonHeight(ButtonRect().Height());
    TEditButtonControlList& L = FButtonsBox->BtnCtlList();
    L[0].EditButton = FEditButton.get();
    for (Integer I = 0; I < FEditButtons->Count(); ++I) L[static_cast<std::size_t>(I) + 1].EditButton = FEditButtons->EditButton(I);
  }
  FButtonHeight = FButtonsBox->ButtonHeight();
  // No width means there is no button to show. The handle is tested first because asking for
  // Handle() would create a window merely to hide it.
  if (FButtonsBox->ButtonsWidth() <= 0) {
    FButtonsBox->SetVisible(false);
    if (FButtonsBox->HandleAllocated()) ShowWindow(FButtonsBox->Handle(), SW_HIDE);
  } else {
    const TRect R = ButtonRect();
    FButtonsBox->SetBounds(R.Left, R.Top, R.Width(), R.Height());
    FButtonsBox->SetVisible(true);
  }
}

void TCustomDBEditVx::UpdateEditButtonControlsState() {
  if (!FButtonsBox || !FEditButton || !FEditButtons) return;
  FButtonsBox->SetBorderActive(FBorderActive);
  FButtonsBox->UpdateEditButtonControlsState();
  // The flag is a stored result, not worked out on demand. It goes stale when a button gets an
  // event, menu or form, until this method runs again, as it does from EditButtonChanged.
  FEditButton->FParentDefinedDefaultAction = EditButtonDefaultAction(FEditButton.get());
  for (Integer I = 0; I < FEditButtons->Count(); ++I) {
    TEditButtonVx* B = FEditButtons->EditButton(I);
    B->FParentDefinedDefaultAction = EditButtonDefaultAction(B);
  }
}

// The edit's own button has a default action whenever it is visible. An extra button has one only
// if nothing else is set on it: with just a DropdownMenu the result is false, with no event, form,
// class name or menu it is true.
bool TCustomDBEditVx::EditButtonDefaultAction(TEditButtonVx* EditButton) {
  if (EditButton == FEditButton.get()) return EditButton->Visible();
  if (EditButton->OnClick() || EditButton->OnDown()) return false;
  TDropDownFormCallParamsVx* P = EditButton->DropDownFormParams();
  return !P->DropDownForm() && P->DropDownFormClassName().empty() && !EditButton->DropdownMenu();
}

void TCustomDBEditVx::EditButtonChanged(TObject*) {
  // Without a window there is nothing to lay out, and during destruction the buttons may already
  // be going away.
  if (!HandleAllocated() || ComponentState().Contains(csDestroying)) return;
  // The list comes before the states, so that a button just added already has its line when the
  // box updates its controls.
  UpdateEditButtonControlList();
  UpdateEditButtonControlsState();
  SetEditRect();
  Invalidate();
}

TEditButtonVx* TCustomDBEditVx::GetEditButtonByShortCut(TShortCut ShortCut) {
  // Zero stands for "no shortcut" in the VCL. Without this test it would match the first button
  // that has none.
  if (ShortCut == 0) return nullptr;
  // If two buttons share a shortcut, the edit's own button wins, then the lowest index.
  if (FEditButton->ShortCut() == ShortCut) return FEditButton.get();
  for (Integer I = 0; I < FEditButtons->Count(); ++I)
    if (FEditButtons->EditButton(I)->ShortCut() == ShortCut) return FEditButtons->EditButton(I);
  return nullptr;
}

// Gives null when the box does not exist yet or the button has no line in it, so callers must test
// the result.
TEditButtonControlVx* TCustomDBEditVx::GetEditButtonControlByEditButton(TEditButtonVx* Button) {
  if (!FButtonsBox) return nullptr;
  for (const TEditButtonControlLineRec& L : FButtonsBox->BtnCtlList())
    if (L.EditButton == Button) return L.EditButtonControl;
  return nullptr;
}

TEditButtonVx* TCustomDBEditVx::GetFirstDefaultActionEditButton() {
  // A hidden button is passed over even if it has a default action; the edit's own button is asked
  // before the extra ones.
  if (FEditButton->DefaultAction() && FEditButton->Visible()) return FEditButton.get();
  for (Integer I = 0; I < FEditButtons->Count(); ++I) {
    TEditButtonVx* B = FEditButtons->EditButton(I);
    if (B->DefaultAction() && B->Visible()) return B;
  }
  return nullptr;
}

void TCustomDBEditVx::CheckEditButtonsRemoveNotification(TComponent* AComponent) {
  if (ComponentState().Contains(csDestroying) || !AComponent) return;
  // Four separate tests rather than a chain, because the same image list may serve several states
  // of one button, and each reference to it has to be dropped.
  auto CheckButtonRemoveNotification = [AComponent](TEditButtonVx* B) {
    TEditButtonImagesVx* I = B->Images();
    if (I->NormalImages() == AComponent) I->SetNormalImages(nullptr);
    if (I->HotImages() == AComponent) I->SetHotImages(nullptr);
    if (I->PressedImages() == AComponent) I->SetPressedImages(nullptr);
    if (I->DisabledImages() == AComponent) I->SetDisabledImages(nullptr);
  };
  // Either the button or the collection may still be missing when a notification comes in, hence
  // the two null checks.
  if (FEditButton) CheckButtonRemoveNotification(FEditButton.get());
  if (FEditButtons)
    for (Integer I = 0; I < FEditButtons->Count(); ++I) CheckButtonRemoveNotification(FEditButtons->EditButton(I));
}

void TCustomDBEditVx::EditButtonImagesRefComponentNotifyEvent(TObject*, TComponent* RefComponent) {
  // Repaints even when RefComponent is null, since taking an image list away changes the picture
  // too.
  Invalidate();
  if (!RefComponent) return;
  // Asks the image list to tell this edit when it is destroyed; CheckEditButtonsRemoveNotification
  // is the counterpart that clears the references. Asking again for another button does no harm,
  // as the VCL keeps one entry for each pair of components.
  auto UpdateButtonFreeNotifications = [this, RefComponent](TEditButtonVx* B) {
    TEditButtonImagesVx* I = B->Images();
    if (I->NormalImages() == RefComponent || I->HotImages() == RefComponent || I->PressedImages() == RefComponent ||
        I->DisabledImages() == RefComponent)
      RefComponent->FreeNotification(this);
  };
  UpdateButtonFreeNotifications(FEditButton.get());
  for (Integer I = 0; I < FEditButtons->Count(); ++I) UpdateButtonFreeNotifications(FEditButtons->EditButton(I));
}

// The flag, the button and the control are set together here and reset together in
// SetEditButtonClosedUp. EditButtonClick compares its sender with the control kept here to
// recognise a click on the open drop-down's button.
void TCustomDBEditVx::SetEditButtonDroppedDown(TEditButtonVx* EditButton, TEditButtonControlVx* EditButtonControl) {
  FDroppedDown = true;
  FDroppedDownButton = EditButton;
  FDroppedDownButtonControl = EditButtonControl;
  if (EditButtonControl) EditButtonControl->SetAlwaysDown(true);
}

void TCustomDBEditVx::SetEditButtonClosedUp() {
  // The control is let up before its pointer is cleared; the other way round it would stay drawn
  // as pressed.
  if (FDroppedDownButtonControl) FDroppedDownButtonControl->SetAlwaysDown(false);
  FDroppedDown = false;
  FDroppedDownButton = nullptr;
  FDroppedDownButtonControl = nullptr;
}

void TCustomDBEditVx::DropDownAction(TEditButtonVx*, TEditButtonControlVx*, bool&) {
  if (FMRUList && FMRUList->DroppedDown()) FMRUList->CloseUp(false);
}

// Nothing to close at this level, though EditButtonClick calls it when the button of an open
// drop-down is clicked again.
void TCustomDBEditVx::CloseUp(bool) {}

void TCustomDBEditVx::EditButtonMouseUp(TObject* Sender, TMouseButton, TShiftState, Integer X, Integer Y) {
  auto* C = dynamic_cast<TControl*>(Sender);
  // A release outside the control brings no click, so EditButtonClick will not reset the flag.
  // Left set, it would keep the next real click from closing the drop-down.
  if (C && !PointInRect(C->ClientRect(), TPoint(X, Y))) FNoClickCloseUp = false;
}

void TCustomDBEditVx::CMCancelMode(TMessage& Message) {
  if (FMRUList && FMRUList->DroppedDown()) {
    auto* Sender = reinterpret_cast<TControl*>(Message.LParam);
    auto* L = FMRUListControl;
    // The list stays open while the mouse goes to the edit, a control inside it, the list or a
    // control inside the list. A null sender counts as foreign and closes it.
    const bool Ours = Sender == this || (Sender && ContainsControl(Sender)) || (L && Sender == L) ||
                      (L && Sender && L->ContainsControl(Sender));
    if (!Ours) FMRUList->CloseUp(false);
  }
  TCustomMaskEdit::CMCancelMode(Message);
  for (Integer I = 0; I < ControlCount(); ++I) {
    auto* W = dynamic_cast<TWinControl*>(Controls(I));
    // A child window that holds the mouse capture is told to give it up. HandleAllocated comes
    // first so that the comparison does not create a window.
    if (W && W->HandleAllocated() && GetCapture() == W->Handle()) SendMessage(W->Handle(), WM_CANCELMODE, 0, 0);
  }
}

// Lets up every button rather than just the opening one, so the close procedures need not know
// which button opened the form.
void TCustomDBEditVx::ReleaseButtonControls() {
  if (!FButtonsBox) return;
  for (TEditButtonControlLineRec& L : FButtonsBox->BtnCtlList())
    if (L.EditButtonControl) L.EditButtonControl->SetAlwaysDown(false);
}

// Finds the line whose control raised the event: 0 for the edit's own button, I + 1 for extra
// button I, and -1 for a missing box or an unknown sender.
Integer TCustomDBEditVx::LineOfButtonControl(TObject* Sender) const {
  if (!FButtonsBox) return -1;
  const TEditButtonControlList& L = FButtonsBox->BtnCtlList();
  for (std::size_t I = 0; I < L.size(); ++I)
    if (L[I].EditButtonControl == Sender) return static_cast<Integer>(I);
  return -1;
}

// ---------------------------------------------------------------- press and click

bool PopupEditButtonMenuVx(TPopupMenu* Menu, TComponent* PopupComponent, TEditButtonControlVx* C) {
  if (!Menu || !C) return false;
  // The menu hangs from the lower edge of the button. For a control 10 wide and 17 high, a
  // right-aligned menu starts at (10, 17) and any other at (0, 17), before conversion to screen
  // coordinates.
  const TPoint P = C->ClientToScreen(Menu->Alignment() == paRight ? TPoint(C->Width(), C->Height())
                                                                  : TPoint(0, C->Height()));
  // Set before Popup so that the menu's handlers can read it while the menu is open.
  Menu->SetPopupComponent(PopupComponent);
  Menu->Popup(P.X, P.Y);
  // Popup returns once the menu is dismissed, and the menu has taken the mouse release by then.
  // The control is therefore sent a button-up of its own, or it would still think it is pressed.
  KillMouseUp(C);
  C->Perform(WM_LBUTTONUP, 0, 0);
  return true;
}

namespace {
bool PopupButtonMenu(TEditButtonVx* B, TEditButtonControlVx* C) { return PopupEditButtonMenuVx(B->DropdownMenu(), C, C); }
}  // namespace

void TCustomDBEditVx::EditButtonDown(TObject* Sender, bool TopButton, bool& AutoRepeat, bool& Handled) {
  // A press is offered in a fixed order: the event handler, the button's own form, its menu, then
  // the default action. Each step runs only if the ones before it left Handled false.
  Handled = false;
  if (!Focused()) {
    if (CanFocus()) SetFocus();
    // Second attempt, straight through the window handle, for when SetFocus was not possible or
    // did not work.
    if (!Focused() && HandleAllocated()) WinServiceSetFocus(Handle());
  }
  // If the focus still could not be gained, the press is dropped with Handled false and nothing
  // opens.
  if (!Focused()) return;
  const Integer Line = LineOfButtonControl(Sender);
  if (Line < 0) return;
  // The cast relies on the line check above: the sender has just been found among the box's own
  // controls.
  auto* Ctl = static_cast<TEditButtonControlVx*>(Sender);
  // The form is opened without waiting for it, so this callback runs when the form closes, usually
  // long after the press has returned. It therefore captures the edit and none of the locals.
  TDropDownFormCallbackProcVx Callback = [this](TCustomForm* F, bool A, TDynVarsVx* D, TDropDownFormSysParams* S) {
    DropDownFormCallbackProc(F, A, D, S);
  };
  if (Line == 0) {
    if (!Ctl->Enabled()) return;
    if (FOnButtonDown) FOnButtonDown(Sender, TopButton, AutoRepeat, Handled);
    if (!Handled)
      CheckEditButtonDownForDropDownForm(this, FDataLink.get(), Field(), Text(), FEditButton.get(), Ctl,
                                         FOnOpenDropDownForm, Callback, Handled);
    if (!Handled && PopupButtonMenu(FEditButton.get(), Ctl)) Handled = true;
    // An assigned Action takes the place of the default press action on the edit's own button.
    if (!Handled && !FEditButton->Action() && FEditButton->DefaultAction())
      EditButtonDownDefaultAction(FEditButton.get(), Ctl, TopButton, AutoRepeat, Handled);
    return;
  }
  // The box can hold more lines than there are buttons until UpdateEditButtonControlList runs
  // again.
  if (Line - 1 >= FEditButtons->Count()) return;
  TEditButtonVx* B = FEditButtons->EditButton(Line - 1);
  if (B->OnDown()) B->OnDown()(Sender, TopButton, AutoRepeat, Handled);
  if (!Handled)
    CheckEditButtonDownForDropDownForm(this, FDataLink.get(), Field(), Text(), B, Ctl, FOnOpenDropDownForm, Callback,
                                       Handled);
  if (!Handled && PopupButtonMenu(B, Ctl)) Handled = true;
  if (!Handled && B->DefaultAction()) EditButtonDownDefaultAction(B, Ctl, TopButton, AutoRepeat, Handled);
}

void TCustomDBEditVx::EditButtonClick(TObject* Sender) {
  bool Handled = false;
  const Integer Line = LineOfButtonControl(Sender);
  auto* Ctl = static_cast<TEditButtonControlVx*>(Sender);
  if (Line == 0) {
    // The button's own click comes first, then the edit's event, then the default action; Handled
    // stops the chain at any point.
    FEditButton->Click(Sender, Handled);
    if (!Handled && FOnButtonClick) FOnButtonClick(Sender, Handled);
    if (!Handled && FEditButton->DefaultAction() && DBEditVxEditButtonDefaultActionProc)
      EditButtonClickDefaultAction(FEditButton.get(), Ctl, Handled);
  } else if (Line > 0 && Line - 1 < FEditButtons->Count()) {
    TEditButtonVx* B = FEditButtons->EditButton(Line - 1);
    B->Click(Sender, Handled);
    if (!Handled && B->DefaultAction() && DBEditVxEditButtonDefaultActionProc)
      EditButtonClickDefaultAction(B, Ctl, Handled);
  }
  // Clicking the button of an open drop-down closes it. FNoClickCloseUp spares the drop-down for
  // one click only: it is cleared below whatever happened, so the next click closes.
  if (!Handled && FDroppedDown && !FNoClickCloseUp && Sender == FDroppedDownButtonControl) CloseUp(false);
  FNoClickCloseUp = false;
}

void TCustomDBEditVx::EditButtonDownDefaultAction(TEditButtonVx* EditButton, TEditButtonControlVx* EditButtonControl,
                                                  bool, bool&, bool& Handled) {
  // Press and click share one hook, and the fourth argument tells them apart: true for a press,
  // false for a click. With no hook set, Handled stays as it was.
  if (DBEditVxEditButtonDefaultActionProc)
    DBEditVxEditButtonDefaultActionProc(this, EditButton, EditButtonControl, true, Handled);
}

void TCustomDBEditVx::EditButtonClickDefaultAction(TEditButtonVx* EditButton,
                                                   TEditButtonControlVx* EditButtonControl, bool& Handled) {
  if (DBEditVxEditButtonDefaultActionProc)
    DBEditVxEditButtonDefaultActionProc(this, EditButton, EditButtonControl, false, Handled);
}

// ---------------------------------------------------------------- default actions and forms

void DefaultDBEditVxEditButtonDefaultAction(TCustomDBEditVx* EditControl, TEditButtonVx* Button,
                                            TEditButtonControlVx* ButtonControl, bool IsMouseDown, bool& Handled) {
  if (!EditControl || !Button) return;
  // The style decides which event counts: the two drop-down styles act on the press, ellipsis and
  // glyph on the click. Any other pairing falls through with Handled unchanged.
  const TEditButtonStyleVx Style = Button->Style();
  if (IsMouseDown && (Style == ebsDropDownVx || Style == ebsAltDropDownVx)) {
    // The press that closed the form (or one while it is open) opens nothing.
    if (ButtonControl && ButtonControl->AlwaysDown()) return;
    if (EditControl->HandleAllocated() && DropDownJustClosedVx(EditControl->Handle(), Button)) {
      Handled = true;
      return;
    }
    // The shared default form opens the way a button's own form does, so
    // that a read-only edit shows it read-only and its close event gets the
    // opening button and the form.
    TCustomForm* Form = nullptr;
    bool FreeFormOnClose = false;
    EditControl->GetDefaultDropDownForm(Form, FreeFormOnClose);
    // Without a default form the press stays unhandled.
    if (!Form) return;
    const bool ReadOnly = EditControl->ReadOnly() || !EditControl->DataLink()->CanModify();
    OpenDropDownFormOfButton(
        EditControl, EditControl->DataLink(), EditControl->Field(), EditControl->GetVarValue(), Button, ButtonControl,
        Form, FreeFormOnClose, ReadOnly,
        [EditControl](TControl* C, TEditButtonVx* B, TCustomForm*& F, TDynVarsVx* D) {
          EditControl->BeforeShowDefaulEditDropDownForm(dynamic_cast<TWinControl*>(C), B, F, D);
        },
        [EditControl](TCustomForm* F, bool A, TDynVarsVx* D, TDropDownFormSysParams* S) {
          EditControl->DropDownFormCallbackProc(F, A, D, S);
        },
        Handled);
    return;
  }
  if (!IsMouseDown && (Style == ebsEllipsisVx || Style == ebsGlyphVx)) {
    // Set before the hook is tested, so the click counts as dealt with even when no memo dialog is
    // installed.
    Handled = true;
    if (!ShowMemoEditDialogVxProg) return;
    // The dialog works on a copy of the text. The edit changes only if the dialog returns true, so
    // a cancelled dialog leaves it alone.
    String Text = EditControl->Text();
    TRect R = ClientToScreenRect(EditControl);
    const bool ReadOnly = EditControl->ReadOnly() || !EditControl->DataLink()->CanModify();
    if (ShowMemoEditDialogVxProg(Text, R, ReadOnly)) EditControl->SetText(DBCtrlsVx::VarToStr(Variant(Text)));
  }
}

void TCustomDBEditVx::BeforeShowDefaulEditDropDownForm(TWinControl*, TEditButtonVx* Button, TCustomForm*& Form,
                                                       TDynVarsVx* DynParams) {
  // Only ever switches read-only on. The state that OpenDropDownFormOfButton has already given the
  // form is never loosened here.
  if (auto* F = dynamic_cast<TCustomDropDownFormVx*>(Form))
    if (FReadOnly || !FDataLink->CanModify()) F->SetReadOnly(true);
  // Runs last, so a handler sees the form fully set up and may still change its read-only state or
  // put another form in its place.
  if (FOnOpenDropDownForm) FOnOpenDropDownForm(this, Button, Form, DynParams);
}

void TCustomDBEditVx::GetDefaultDropDownForm(TCustomForm*& DropDownForm, bool& FreeFormOnClose) {
  DropDownForm = nullptr;
  TDropDownFormGlobalRefProcVx GetGlobalRef = nullptr;
  // Three things have to hold: a default class is set, the lookup finds it, and it has a function
  // returning its shared instance. Otherwise the form stays null and the caller opens nothing.
  if (DefaultDBEditVxDropDownFormClass && FindDropDownFormClassVx(DefaultDBEditVxDropDownFormClass, GetGlobalRef) &&
      GetGlobalRef)
    DropDownForm = GetGlobalRef();
  // The shared instance serves later drop-downs as well, so closing must not free it.
  if (DropDownForm) FreeFormOnClose = false;
}

void TCustomDBEditVx::DropDownFormCallbackProc(TCustomForm* Form, bool Accept, TDynVarsVx* DynParams,
                                               TDropDownFormSysParams* SysParams) {
  // Done before the write-back, so the button comes up even if storing the value fails.
  ReleaseButtonControls();
  // A read-only edit takes nothing back, whatever the form answers.
  const bool Writable = !FReadOnly && FDataLink->CanModify();
  // The close event receives the reduced Accept too: for a read-only edit it reports false even
  // when the user accepted.
  DefaultDropDownFormCallbackProc(
      this, FDataLink.get(), Form, Accept && Writable, DynParams, SysParams, [this](const Variant& V) { SetValue(V); },
      FOnCloseDropDownForm);
}

void TCustomDBEditVx::DropDownFormCloseProc(TControl* Control, TEditButtonVx* Button, bool Accept, TCustomForm* Form,
                                            TDynVarsVx* DynParams) {
  ReleaseButtonControls();
  if (FOnCloseDropDownForm) FOnCloseDropDownForm(Control, Button, Accept, Form, DynParams);
}

void OpenDropDownFormOfButton(TWinControl* Control, TFieldDataLinkVx* DataLink, TField* Field, const Variant& Value,
                              TEditButtonVx* Button, TEditButtonControlVx* ButtonControl, TCustomForm* Form,
                              bool FreeFormOnClose, bool ReadOnly, const TEditControlShowDropDownFormEventVx& OnOpen,
                              const TDropDownFormCallbackProcVx& CloseCallback, bool& Handled) {
  TDropDownFormCallParamsVx* P = Button->DropDownFormParams();
  // Both objects belong to this function until the form is about to open, so an early return or an
  // exception in OnOpen frees them.
  auto DynParams = std::make_unique<TDynVarsVx>(Control);
  auto SysParams = std::make_unique<TEditControlDropDownFormSysParams>();
  SysParams->FreeFormOnClose = FreeFormOnClose;
  SysParams->FEditControl = Control;
  SysParams->FEditButton = Button;
  TDataSet* DS = DataLink ? DataLink->DataSet() : nullptr;
  // Named fields take precedence over PassParams. With "ID;Name" the form gets two variables, each
  // under its field's name. If names are given but there is no dataset, PassParams decides.
  if (!P->PassFieldNames().empty() && DS) {
    std::vector<TField*> List;
    DS->GetFieldList(List, P->PassFieldNames());
    for (TField* F : List) DynParams->CreateDynVar(F->FieldName(), F->Value());
  } else if (P->PassParams() == pspFieldValueVx) {
    // The value comes from the caller, not from the field, so the form sees what the edit holds at
    // the moment. Without a field the variable has an empty name.
    DynParams->CreateDynVar(Field ? Field->FieldName() : String(), Value);
  } else if (P->PassParams() == pspRecordValuesVx && DS) {
    for (Integer I = 0; I < DS->FieldCount(); ++I) {
      TField* F = DS->Fields()->Fields(I);
      DynParams->CreateDynVar(F->FieldName(), F->Value());
    }
  }
  // Set before OnOpen, which may then override it.
  if (auto* D = Supports<IDropDownFormVx>(static_cast<TObject*>(Form))) D->SetReadOnly(ReadOnly);
  if (OnOpen) OnOpen(Control, Button, Form, DynParams.get());
  // Looked up afresh because OnOpen gets the form by reference and may have replaced or cleared
  // it.
  auto* D = Form ? Supports<IDropDownFormVx>(static_cast<TObject*>(Form)) : nullptr;
  if (!D) {
    // No usable form is left. Handled stays false, so EditButtonDown goes on to the menu or the
    // default action.
    if (FreeFormOnClose) delete Form;
    return;
  }
  if (P->SaveFormSize()) {
    // The form's present size is kept for the close, which stores the user's size and puts this
    // one back. A form 300 wide with a saved width of 420 opens at 420; stretched to 500, it
    // leaves 500 saved and returns to 300. A saved size of 0 means none yet, and the form keeps
    // its own.
    P->OldFormWidth = Form->Width();
    P->OldFormHeight = Form->Height();
    if (P->FormWidth() > 0) Form->SetWidth(P->FormWidth());
    if (P->FormHeight() > 0) Form->SetHeight(P->FormHeight());
  }
  // Marks the form as open for later presses. It has to precede ExecuteNomodal: set afterwards, it
  // would undo the release made by a form that had already closed.
  if (ButtonControl) ButtonControl->SetAlwaysDown(true);
  // From here the two objects travel with the form and come back through CloseCallback, where
  // DefaultDropDownFormCallbackProc frees them.
  TDynVarsVx* Bag = DynParams.release();
  TEditControlDropDownFormSysParams* Sys = SysParams.release();
  try {
    D->ExecuteNomodal(ClientToScreenRect(Control), ButtonControl, P->Align(), Bag, Sys, CloseCallback);
  } catch (...) {
    if (ButtonControl) ButtonControl->SetAlwaysDown(false);
    // The form did not open: nothing will call back.
    if (!Form->Visible()) {
      delete Bag;
      delete Sys;
    }
    throw;
  }
  Handled = true;
}

void CheckEditButtonDownForDropDownForm(TWinControl* Control, TFieldDataLinkVx* DataLink, TField* Field,
                                        const Variant& Value, TEditButtonVx* Button,
                                        TEditButtonControlVx* ButtonControl,
                                        const TEditControlShowDropDownFormEventVx& OnOpen,
                                        const TDropDownFormCallbackProcVx& CloseCallback, bool& Handled) {
  if (!Control || !Button) return;
  // The form is open: its own closing deals with the press.
  if (ButtonControl && ButtonControl->AlwaysDown()) return;
  TObject* ButtonObj = Button;
  if (Control->HandleAllocated() && DropDownJustClosedVx(Control->Handle(), ButtonObj)) {
    // The press that closed the form is used up, so neither the menu nor the default action
    // follows it.
    Handled = true;
    return;
  }
  TDropDownFormCallParamsVx* P = Button->DropDownFormParams();
  TCustomForm* Form = P->DropDownForm();
  bool FreeFormOnClose = false;
  // A form instance set on the button wins; the class name is used only when there is none.
  if (!Form && !P->DropDownFormClassName().empty()) {
    const String Name = P->DropDownFormClassName();
    TClass FormClass = GetClass(Name);
    if (!FormClass) throw Exception("Class '" + Name + "' is not registered");
    TDropDownFormGlobalRefProcVx GetGlobalRef = nullptr;
    FindDropDownFormClassVx(FormClass, GetGlobalRef);
    // An existing shared instance is preferred to making a new form.
    if (GetGlobalRef) Form = GetGlobalRef();
    if (!Form) {
      TObject* Made = FormClass->Create(Control);
      Form = dynamic_cast<TCustomForm*>(Made);
      // A name can be registered for a class that is not a form. The object just made is deleted
      // before the error is raised.
      if (!Form) {
        delete Made;
        throw Exception("Class '" + Name + "' is not registered");
      }
      // Asked again after creation, because making the form may have filled in the class's shared
      // reference. Such a form is kept for reuse; any other is freed when it closes.
      FreeFormOnClose = !(GetGlobalRef && GetGlobalRef());
    }
  }
  if (!Form) return;
  OpenDropDownFormOfButton(Control, DataLink, Field, Value, Button, ButtonControl, Form, FreeFormOnClose,
                           Field && Field->ReadOnly(), OnOpen, CloseCallback, Handled);
}

void DefaultDropDownFormCallbackProc(TWinControl* Control, TFieldDataLinkVx* DataLink, TCustomForm* DropDownForm,
                                     bool Accept, TDynVarsVx* DynParams, TDropDownFormSysParams* SysParams,
                                     const TSetVarValueProcVx& SetValueProc,
                                     const TEditControlCloseDropDownFormEventVx& CloseEvent) {
  // Takes over both objects at once, so they are freed on every way out, including after an
  // exception.
  std::unique_ptr<TDynVarsVx> OwnedParams(DynParams);
  std::unique_ptr<TDropDownFormSysParams> OwnedSys(SysParams);
  // With parameters of another kind the button and its settings are null. Nothing is written back
  // and no size is restored, but the form is still hidden and the close event raised.
  auto* S = dynamic_cast<TEditControlDropDownFormSysParams*>(SysParams);
  TEditButtonVx* Button = S ? S->FEditButton : nullptr;
  TDropDownFormCallParamsVx* P = Button ? Button->DropDownFormParams() : nullptr;
  const bool FreeForm = SysParams && SysParams->FreeFormOnClose;
  try {
    if (Accept && P && DynParams &&
        (P->PassParams() == pspFieldValueVx || P->PassParams() == pspRecordValuesVx ||
         !P->AssignBackFieldNames().empty())) {
      TDataSet* DS = DataLink ? DataLink->DataSet() : nullptr;
      bool Started = false;
      // Only an edit begun here is posted here. From dsBrowse the record goes through Edit, the
      // assignment and Post; if the user was already editing or inserting, the values are set and
      // posting is left to them.
      if (DS && DS->State() != dsEdit && DS->State() != dsInsert) {
        DS->Edit();
        Started = true;
      }
      try {
        if (!P->AssignBackFieldNames().empty()) {
          if (DS) {
            std::vector<TField*> List;
            DS->GetFieldList(List, P->AssignBackFieldNames());
            // Fields for which the form returned no variable keep their value.
            for (TField* F : List)
              if (TDynVarVx* V = DynParams->FindDynVar(F->FieldName())) F->SetValue(V->Value());
          }
        } else if (DynParams->Count() > 0 && SetValueProc) {
          // Without named fields only the first variable counts, even if the values of the whole
          // record were passed.
          SetValueProc(DynParams->Items(0)->Value());
        }
        if (Started) DS->Post();
      } catch (...) {
        // An edit begun here is undone, so that the record stays as it was.
        if (Started && (DS->State() == dsEdit || DS->State() == dsInsert)) DS->Cancel();
        throw;
      }
    }
    // Hidden before the size is put back, so the user does not see the form jump.
    if (DropDownForm) DropDownForm->Hide();
    if (P && DropDownForm && P->SaveFormSize()) {
      P->SetFormWidth(DropDownForm->Width());
      P->SetFormHeight(DropDownForm->Height());
      if (P->OldFormWidth > 0) DropDownForm->SetWidth(P->OldFormWidth);
      if (P->OldFormHeight > 0) DropDownForm->SetHeight(P->OldFormHeight);
    }
    // The opening button and the form that was shown.
    if (CloseEvent) CloseEvent(Control, Button, Accept, DropDownForm, DynParams);
    if (Control && Control->HandleAllocated()) {
      const HWND Wnd = Control->Handle();
      TObject* ButtonObj = Button ? static_cast<TObject*>(Button) : static_cast<TObject*>(Control);
      // Posted rather than sent, so it waits in the queue until this close is over. It carries the
      // window and the button, the same pair DropDownJustClosedVx is asked about on a press;
      // without a button the control stands in.
      PostMessage(Wnd, WM_USER, reinterpret_cast<WPARAM>(Wnd), reinterpret_cast<LPARAM>(ButtonObj));
    }
  } catch (...) {
    // Reported while the form stays in sight; hidden afterwards.
    if (KeepFormVisibleProcVx && DropDownForm) KeepFormVisibleProcVx(DropDownForm, true);
    // The error is shown here and goes no further, so the form's closing code never sees it. If it
    // came from the write-back, the close event and the posted message are skipped.
    Application()->HandleException(Control);
    if (KeepFormVisibleProcVx && DropDownForm) KeepFormVisibleProcVx(DropDownForm, false);
    if (DropDownForm) DropDownForm->Hide();
  }
  // A form made for this run goes; the drop-down form base frees itself.
  if (FreeForm && DropDownForm && !dynamic_cast<TCustomDropDownFormVx*>(DropDownForm)) DropDownForm->Release();
}

}  // namespace vx
