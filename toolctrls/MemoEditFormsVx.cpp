// The memo editor popup: its parameter bag in and out, OK and Cancel in
// both run modes, the shared instance and the modal dialog routine.

#include "toolctrls/MemoEditFormsVx.h"

#include <memory>

#include "foundation/VexorLangConsts.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/Resources.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Imaging.h"
#include "platform/vcl/StdCtrls.h"

namespace vx {

VX_IMPLEMENT_CLASS(TMemoEditWinVx)

VX_PUBLISHED(TMemoEditWinVx) {
  using C = TMemoEditWinVx;
  Event("OnInitForm", &C::OnInitForm, &C::SetOnInitForm);
  Event("OnReturnParams", &C::OnReturnParams, &C::SetOnReturnParams);
  Method("CustomDropDownFormVxCreate", &C::CustomDropDownFormVxCreate);
  Method("CustomDropDownFormVxInitForm", &C::CustomDropDownFormVxInitForm);
  Method("CustomDropDownFormVxReturnParams", &C::CustomDropDownFormVxReturnParams);
  Method("sbOkClick", &C::sbOkClick);
  Method("sbCancelClick", &C::sbCancelClick);
}

namespace {

TMemoEditWinVx* SharedMemoEditWin = nullptr;

// A speed button's glyph from a picture of the library's resources; a
// missing picture leaves the button without one.
void LoadGlyph(TSpeedButton* Button, const String& Name) {
  HINSTANCE Module = FindResourceHInstance(FindClassHInstance(TMemoEditWinVx::StaticClass()));
  if (!Button || !FindResource(Module, Name, "VXIMAGES")) return;
  TResourceStream Stream(Module, Name, "VXIMAGES");
  TPngImage Png;
  Png.LoadFromStream(&Stream);
  Button->SetGlyph(Png.Bitmap());
}

}  // namespace

TMemoEditWinVx::TMemoEditWinVx(TComponent* AOwner) : TCustomDropDownFormVx(AOwner) {}

TMemoEditWinVx::TMemoEditWinVx(TComponent* AOwner, Integer Dummy) : TCustomDropDownFormVx(AOwner, Dummy) {}

TMemoEditWinVx::~TMemoEditWinVx() {
  if (SharedMemoEditWin == this) SharedMemoEditWin = nullptr;
}

void TMemoEditWinVx::FindComponents() {
  FMemo1 = dynamic_cast<TMemo*>(FindComponent("Memo1"));
  FBevel1 = dynamic_cast<TBevel*>(FindComponent("Bevel1"));
  FPanel1 = dynamic_cast<TPanel*>(FindComponent("Panel1"));
  FsbOk = dynamic_cast<TSpeedButton*>(FindComponent("sbOk"));
  FsbCancel = dynamic_cast<TSpeedButton*>(FindComponent("sbCancel"));
}

void TMemoEditWinVx::AfterConstruction() {
  TCustomDropDownFormVx::AfterConstruction();
  FindComponents();
}

TCustomForm* TMemoEditWinVx::GetGlobalRef() {
  // Owned by the application, but not its main form: closing the editor
  // must not end the program.
  if (!SharedMemoEditWin) SharedMemoEditWin = NewForm<TMemoEditWinVx>(Application());
  return SharedMemoEditWin;
}

TMemoEditWinVx* MemoEditWinVx() { return SharedMemoEditWin; }

void TMemoEditWinVx::CustomDropDownFormVxCreate(TObject*) {
  FindComponents();
  TVexorLanguageConsts* Texts = VexorLanguageConsts();
  if (FsbOk) FsbOk->SetCaption(Texts->OKButtonVx());
  if (FsbCancel) FsbCancel->SetCaption(Texts->CancelButtonVx());
  SetCaption(Texts->MemoEditWin_Caption());
  LoadGlyph(FsbOk, "MEMOEDITOK");
  LoadGlyph(FsbCancel, "MEMOEDITCANCEL");
}

void TMemoEditWinVx::CustomDropDownFormVxInitForm(TCustomDropDownFormVx*, TDynVarsVx* DynParams) {
  const Integer Count = DynParams ? DynParams->Count() : 0;
  if (Count == 0) {
    FPassParams = pspByFieldNamesVx;
  } else {
    FPassParams = Count == 1 ? pspFieldValueVx : pspRecordValuesVx;
    if (FMemo1) FMemo1->SetText(DynParams->Items(0)->AsString());
  }
  if (FsbOk) FsbOk->SetEnabled(!ReadOnly());
  if (FMemo1) FMemo1->SetReadOnly(ReadOnly());
}

void TMemoEditWinVx::CustomDropDownFormVxReturnParams(TCustomDropDownFormVx*, TDynVarsVx* DynParams) {
  if (!DynParams || DynParams->Count() == 0 || !FMemo1) return;
  DynParams->Items(0)->SetAsString(FMemo1->Text());
}

void TMemoEditWinVx::sbOkClick(TObject*) {
  SetModalResult(mrOk);
  if (DropDownMode()) Close();
}

void TMemoEditWinVx::sbCancelClick(TObject*) {
  SetModalResult(mrCancel);
  if (DropDownMode()) Close();
}

// ---------------------------------------------------------------- the dialog routine

TShowMemoEditDialogVxProc ShowMemoEditDialogVxProg = nullptr;

bool DefaultShowMemoEditDialogVx(String& Text, TRect&, bool ReadOnly) {
  TCustomForm* Form = TMemoEditWinVx::GetGlobalRef();
  auto* Interactable = Supports<IDynParamsInteractableVx>(static_cast<TObject*>(Form));
  if (!Interactable) return false;
  auto Bag = std::make_unique<TDynVarsVx>(nullptr);
  Bag->CreateDynVar("", Text);
  Interactable->SetInDynParams(Bag.get());
  if (auto* DropDown = Supports<IDropDownFormVx>(static_cast<TObject*>(Form))) DropDown->SetReadOnly(ReadOnly);
  // The form keeps the bag only for this run.
  struct TForgetBag {
    IDynParamsInteractableVx* Form;
    ~TForgetBag() { Form->SetInDynParams(nullptr); }
  } Forget{Interactable};
  if (Form->ShowModal() != mrOk) return false;
  TDynVarsVx* Out = nullptr;
  Interactable->GetOutDynParams(Out);
  if (!Out || Out->Count() == 0) return false;
  Text = Out->Items(0)->AsString();
  return true;
}

// ---------------------------------------------------------------- unit

namespace {

Integer MemoEditFormsVxStartCount = 0;

struct TMemoEditFormsVxUnit {
  TMemoEditFormsVxUnit() { MemoEditFormsVxInitialization(); }
  ~TMemoEditFormsVxUnit() { MemoEditFormsVxFinalization(); }
};
const TMemoEditFormsVxUnit MemoEditFormsVxUnit;

}  // namespace

void MemoEditFormsVxInitialization() {
  if (MemoEditFormsVxStartCount++ > 0) return;
  DropDownFormVxInitialization();
  RegisterClass(TSpeedButton::StaticClass());
  if (!GetClass(TMemoEditWinVx::StaticClass()->ClassName())) RegisterClass(TMemoEditWinVx::StaticClass());
  RegisterDropDownFormClassVx(TMemoEditWinVx::StaticClass(), &TMemoEditWinVx::GetGlobalRef);
  ShowMemoEditDialogVxProg = DefaultShowMemoEditDialogVx;
}

void MemoEditFormsVxFinalization() {
  if (MemoEditFormsVxStartCount == 0 || --MemoEditFormsVxStartCount > 0) return;
  ShowMemoEditDialogVxProg = nullptr;
  UnregisterDropDownFormClassVx(TMemoEditWinVx::StaticClass());
  if (GetClass(TMemoEditWinVx::StaticClass()->ClassName()) == TMemoEditWinVx::StaticClass())
    UnRegisterClass(TMemoEditWinVx::StaticClass());
  DropDownFormVxFinalization();
}

}  // namespace vx
