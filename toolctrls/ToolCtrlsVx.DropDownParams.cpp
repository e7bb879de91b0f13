// Drop-down form call parameters: how an edit button opens a drop-down
// form, passes values in and takes them back.

#include <map>

#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Windows.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

// Opens a drop-down form for an edit control, hands it values in a bag of named variables and
// writes the accepted ones back. CheckShowDropDownForm picks or creates the form, fills the bag,
// applies the remembered size and starts the form without waiting for it. When the form closes,
// DropDownFormCallbackProc takes the bag back, stores the data, restores the form's size and posts
// a message that DropDownJustClosedVx can find. A separate registry says which form classes may be
// named as drop-down forms and whether they offer a shared instance.
VX_IMPLEMENT_CLASS(TDropDownFormSysParams)
VX_IMPLEMENT_CLASS(TEditControlDropDownFormSysParams)
VX_IMPLEMENT_CLASS(TDropDownFormCallParamsVx)

VX_PUBLISHED(TDropDownFormCallParamsVx) {
  using C = TDropDownFormCallParamsVx;
  Prop("Align", &C::Align, &C::SetAlign).Default(daCenter);
  Prop("AssignBackFieldNames", &C::AssignBackFieldNames, &C::SetAssignBackFieldNames);
  Prop("DropDownForm", &C::DropDownForm, &C::SetDropDownForm);
  Prop("DropDownFormClassName", &C::DropDownFormClassName, &C::SetDropDownFormClassName);
  // Only sizes above zero are applied when the form opens, so -1 means the form keeps its own
  // size. DropDownFormCallbackProc replaces the value with the size the form had at closing while
  // SaveFormSize is on.
  Prop("FormHeight", &C::FormHeight, &C::SetFormHeight).Default(-1);
  Prop("FormWidth", &C::FormWidth, &C::SetFormWidth).Default(-1);
  Prop("PassFieldNames", &C::PassFieldNames, &C::SetPassFieldNames);
  Prop("PassParams", &C::PassParams, &C::SetPassParams).Default(pspFieldValueVx);
  Prop("SaveFormSize", &C::SaveFormSize, &C::SetSaveFormSize).Default(true);
}

// ---------------------------------------------------------------- form classes

namespace {
// The map is built on first use, so other units can register their classes during static
// initialisation in whatever order they start.
std::map<TClass, TDropDownFormGlobalRefProcVx>& FormClasses() {
  static std::map<TClass, TDropDownFormGlobalRefProcVx> Map;
  return Map;
}
}  // namespace

// Registering a class again replaces its entry. GetGlobalRef may be null: the class is then
// accepted but has no shared instance.
void RegisterDropDownFormClassVx(TClass FormClass, TDropDownFormGlobalRefProcVx GetGlobalRef) {
  FormClasses()[FormClass] = GetGlobalRef;
}

void UnregisterDropDownFormClassVx(TClass FormClass) { FormClasses().erase(FormClass); }

// Looks from the class up through its ancestors, so a descendant of a registered form is accepted
// and the nearest entry wins. GetGlobalRef is left untouched when nothing is found.
bool FindDropDownFormClassVx(TClass FormClass, TDropDownFormGlobalRefProcVx& GetGlobalRef) {
  for (TClass C = FormClass; C; C = C->ClassParent()) {
    auto It = FormClasses().find(C);
    if (It != FormClasses().end()) {
      GetGlobalRef = It->second;
      return true;
    }
  }
  return false;
}

// Tells whether the message posted at the end of DropDownFormCallbackProc is still waiting.
// PM_NOREMOVE leaves it in the queue, so asking twice gives the same answer until it is
// dispatched.
bool DropDownJustClosedVx(HWND Wnd, TObject* ButtonObj) {
  MSG M;
  if (!PeekMessage(&M, Wnd, WM_USER, WM_USER, PM_NOREMOVE)) return false;
  // Window and button together identify the message, so other uses of WM_USER and other buttons of
  // the same control do not match.
  return M.wParam == reinterpret_cast<WPARAM>(Wnd) && M.lParam == reinterpret_cast<LPARAM>(ButtonObj);
}

// ---------------------------------------------------------------- parameters

void TDropDownFormCallParamsVx::Changed() {
  if (FOnChanged) FOnChanged(this);
}

void TDropDownFormCallParamsVx::SetDropDownForm(TCustomForm* Value) {
  if (FDropDownForm == Value) return;
  FDropDownForm = Value;
  Changed();
}

void TDropDownFormCallParamsVx::SetDropDownFormClassName(const String& Value) {
  if (FDropDownFormClassName == Value) return;
  FDropDownFormClassName = Value;
  Changed();
}

// Without a getter the result is an unassigned Variant; a getter that sets nothing yields Null.
// Callers can tell the two apart.
Variant TDropDownFormCallParamsVx::GetControlValue() {
  TGetVarValueProcVx Get = GetOnGetVarValueProc();
  if (!Get) return Variant();
  Variant V = Null();
  Get(V);
  return V;
}

void TDropDownFormCallParamsVx::SetControlValue(const Variant& Value) {
  if (TSetVarValueProcVx Set = GetOnSetVarValueProc()) Set(Value);
}

bool TDropDownFormCallParamsVx::GetControlReadOnly() {
  TField* F = GetField();
  bool ReadOnly = F && F->ReadOnly();
  // The event is asked only when the field is already read-only, so a handler can lift the
  // restriction but cannot impose one. Without a field the answer is false.
  if (F && ReadOnly && FOnCheckDataIsReadOnly) FOnCheckDataIsReadOnly(ReadOnly);
  return ReadOnly;
}

// A live edit control gives its present place on screen; the stored rectangle is used only when
// there is none.
TRect TDropDownFormCallParamsVx::GetEditControlScreenRect() {
  if (TWinControl* C = GetEditControl()) return ClientToScreenRect(C);
  return FEditControlScreenRect;
}

TDropDownFormSysParams* TDropDownFormCallParamsVx::CreateSysParams() { return new TEditControlDropDownFormSysParams; }

// Parameters of another class pass through unchanged. The button noted here is what the closing
// message later names.
void TDropDownFormCallParamsVx::InitSysParams(TDropDownFormSysParams* SysParams) {
  if (auto* S = dynamic_cast<TEditControlDropDownFormSysParams*>(SysParams)) {
    S->FEditControl = GetEditControl();
    S->FEditButton = GetEditButton();
  }
}

// Form is passed by reference, so the open handler may supply or exchange it. It runs after
// FillPassParams and can therefore read or add to the values in the bag.
void TDropDownFormCallParamsVx::InitDropDownForm(TCustomForm*& Form, TDynVarsVx* DynParams,
                                                 TDropDownFormSysParams*) {
  if (TEditControlShowDropDownFormEventVx Open = GetOnOpenDropDownFormProc())
    Open(GetEditControl(), GetEditButton(), Form, DynParams);
}

void TDropDownFormCallParamsVx::BeforeOpenDropDownForm(TCustomForm* Form, TDynVarsVx*, TDropDownFormSysParams*) {
  if (TEditButtonControlVx* B = GetEditButtonControl()) B->SetAlwaysDown(true);
  if (auto* I = Supports<IDropDownFormVx>(static_cast<TObject*>(Form))) I->SetReadOnly(GetControlReadOnly());
}

// Sources are tried in order: the event, the form set directly, then the class name.
// FreeFormOnClose comes back true only for a form created here for one run, or when the event says
// so.
TCustomForm* TDropDownFormCallParamsVx::GetActualDropDownForm(bool& FreeFormOnClose) {
  TCustomForm* Form = nullptr;
  if (FOnGetActualDropDownFormProc) {
    FOnGetActualDropDownFormProc(Form, FreeFormOnClose);
    return Form;
  }
  FreeFormOnClose = false;
  if (FDropDownForm) return FDropDownForm;
  if (FDropDownFormClassName.empty()) return nullptr;
  TClass FormClass = GetClass(FDropDownFormClassName);
  if (!FormClass) throw Exception(Format(SClassNotRegisteredVx, {FDropDownFormClassName}));
  TDropDownFormGlobalRefProcVx GetGlobalRef = nullptr;
  if (!FindDropDownFormClassVx(FormClass, GetGlobalRef))
    throw Exception(Format(SNotDropDownFormClassVx, {FDropDownFormClassName}));
  // An instance that already exists is reused and is not freed on closing.
  if (GetGlobalRef)
    if (TCustomForm* Shared = GetGlobalRef()) return Shared;
  Form = static_cast<TCustomForm*>(FormClass->Create(GetEditControl()));
  // If creating the form made it the shared instance, it must outlive this run; otherwise nobody
  // else holds it and it is marked to be freed.
  if (!GetGlobalRef || GetGlobalRef() != Form) FreeFormOnClose = true;
  return Form;
}

void TDropDownFormCallParamsVx::FillPassParams(TDynVarsVx* DynParams) {
  TDataLink* Link = GetDataLink();
  TDataSet* DataSet = Link ? Link->DataSet() : nullptr;
  switch (FPassParams) {
    case pspByFieldNamesVx:
      if (!FPassFieldNames.empty() && DataSet) {
        std::vector<TField*> List;
        DataSet->GetFieldList(List, FPassFieldNames);
        for (TField* F : List) DynParams->CreateDynVar(F->FieldName(), F->Value());
      }
      break;
    case pspFieldValueVx: {
      TField* F = GetField();
      // One variable carries the control's value. Its name is empty when the control has no field.
      DynParams->CreateDynVar(F ? F->FieldName() : String(), GetControlValue());
      break;
    }
    case pspRecordValuesVx:
      // Without a data set there is nothing to pass.
      if (DataSet)
        for (Integer I = 0; I < DataSet->FieldCount(); ++I) {
          TField* F = DataSet->Fields()->Fields(I);
          DynParams->CreateDynVar(F->FieldName(), F->Value());
        }
      break;
    // Nothing is added here, so the bag reaches the open handler empty.
    case pspCustomValuesVx: break;
  }
}

void TDropDownFormCallParamsVx::GetDataFromPassParams(TDynVarsVx* DynParams) {
  // Leaves before touching the data set when no setting calls for a value to go back.
  if (FPassParams != pspFieldValueVx && FPassParams != pspRecordValuesVx && FAssignBackFieldNames.empty()) return;
  TDataLink* Link = GetDataLink();
  TDataSet* DataSet = Link ? Link->DataSet() : nullptr;
  // Without a data set nothing can be assigned back by field names.
  if (!FAssignBackFieldNames.empty() && !DataSet) return;
  // Remembers whether the edit began here. If the user was already editing or inserting, the
  // record is neither posted nor cancelled by this method.
  bool EditStarted = false;
  if (DataSet && DataSet->State() != dsEdit && DataSet->State() != dsInsert) {
    DataSet->Edit();
    EditStarted = true;
  }
  try {
    if (!FAssignBackFieldNames.empty()) {
      std::vector<TField*> List;
      DataSet->GetFieldList(List, FAssignBackFieldNames);
      // A field whose name the bag lacks keeps its value: the bag's dummy
      // variable would clear it.
      for (TField* F : List)
        if (TDynVarVx* V = DynParams->FindDynVar(F->FieldName())) F->SetValue(V->Value());
    } else if (DynParams->Count() > 0) {
      // Without field names the bag's first variable goes to the control, which matches the single
      // variable FillPassParams adds for a field value.
      SetControlValue(DynParams->Items(0)->Value());
    }
    if (EditStarted) DataSet->Post();
  } catch (...) {
    // An edit begun here and not finished is undone, so that the record
    // stays as it was.
    if (EditStarted && (DataSet->State() == dsEdit || DataSet->State() == dsInsert)) DataSet->Cancel();
    throw;
  }
}

// Handled is set only after the form has opened; when no usable form turns up it keeps the
// caller's value.
void TDropDownFormCallParamsVx::CheckShowDropDownForm(bool& Handled) {
  TWinControl* Owner = GetEditControl();
  bool FreeFormOnClose = false;
  TCustomForm* Form = GetActualDropDownForm(FreeFormOnClose);
  // Smart pointers hold the bag and the system parameters until the form starts, so an exception
  // in the steps between frees them.
  std::unique_ptr<TDynVarsVx> DynParams = std::make_unique<TDynVarsVx>(Owner);
  std::unique_ptr<TDropDownFormSysParams> SysParams(CreateSysParams());
  SysParams->FreeFormOnClose = FreeFormOnClose;
  InitSysParams(SysParams.get());
  FillPassParams(DynParams.get());
  InitDropDownForm(Form, DynParams.get(), SysParams.get());
  IDropDownFormVx* DropDown = Form ? Supports<IDropDownFormVx>(static_cast<TObject*>(Form)) : nullptr;
  if (!DropDown) {
    // A form made for this run that cannot serve goes too.
    if (Form && FreeFormOnClose) delete Form;
    return;
  }
  // The form's own size is kept aside because the form may be shared. A form 300 wide with
  // FormWidth 420 opens at 420; if the user stretches it to 500, the callback stores 500 and sets
  // the form back to 300.
  if (FSaveFormSize) {
    OldFormWidth = Form->Width();
    if (FFormWidth > 0) Form->SetWidth(FFormWidth);
    OldFormHeight = Form->Height();
    if (FFormHeight > 0) Form->SetHeight(FFormHeight);
  }
  BeforeOpenDropDownForm(Form, DynParams.get(), SysParams.get());
  // From here on the bag and the system parameters belong to the run, which
  // hands them back to DropDownFormCallbackProc.
  TDynVarsVx* D = DynParams.release();
  TDropDownFormSysParams* S = SysParams.release();
  try {
    DropDown->ExecuteNomodal(GetEditControlScreenRect(), nullptr, FAlign, D, S,
                             [this](TCustomForm* F, bool Accept, TDynVarsVx* DP, TDropDownFormSysParams* SP) {
                               DropDownFormCallbackProc(F, Accept, DP, SP);
                             });
  } catch (...) {
    // The form did not open: nothing will call back.
    if (Form->Visible()) throw;
    delete D;
    delete S;
    throw;
  }
  Handled = true;
}

void TDropDownFormCallParamsVx::DropDownFormCallbackProc(TCustomForm* Form, bool Accept, TDynVarsVx* DynParams,
                                                         TDropDownFormSysParams* SysParams) {
  // Ownership is taken before anything can fail, so both objects are freed on each way out.
  std::unique_ptr<TDynVarsVx> OwnedParams(DynParams);
  std::unique_ptr<TDropDownFormSysParams> OwnedSys(SysParams);
  TWinControl* EditControl = GetEditControl();
  try {
    // Data is written before the form is hidden, so a failed write leaves the form on screen with
    // the user's input.
    if (Accept) GetDataFromPassParams(DynParams);
    Form->Hide();
    if (FSaveFormSize) {
      FFormWidth = Form->Width();
      if (OldFormWidth > 0) Form->SetWidth(OldFormWidth);
      FFormHeight = Form->Height();
      if (OldFormHeight > 0) Form->SetHeight(OldFormHeight);
    }
    if (TEditControlCloseDropDownFormEventVx Close = GetOnCloseDropDownFormProc())
      Close(EditControl, nullptr, Accept, Form, DynParams);
    AfterCloseDropDownForm(Accept, Form, DynParams, SysParams);
    if (EditControl) {
      auto* S = dynamic_cast<TEditControlDropDownFormSysParams*>(SysParams);
      TObject* ButtonObj = S && S->FEditButton ? static_cast<TObject*>(S->FEditButton) : EditControl;
      const HWND Wnd = EditControl->Handle();
      // Posted and not sent, because DropDownJustClosedVx has to find it waiting in the queue.
      // With no button known, the edit control itself stands in for it.
      PostMessage(Wnd, WM_USER, reinterpret_cast<WPARAM>(Wnd), reinterpret_cast<LPARAM>(ButtonObj));
    }
  } catch (...) {
    // Reported with the form kept open by the report's message box.
    struct TKeepVisible {
      TCustomForm* Form;
      // The hook is optional. Turning it off in the destructor ends the hold even if reporting the
      // error throws.
      explicit TKeepVisible(TCustomForm* F) : Form(F) {
        if (KeepFormVisibleProcVx) KeepFormVisibleProcVx(Form, true);
      }
      ~TKeepVisible() {
        if (KeepFormVisibleProcVx) KeepFormVisibleProcVx(Form, false);
      }
    } Keep(Form);
    // The exception is reported here and does not travel on into the form that made the call.
    Application()->HandleException(EditControl);
  }
}

TKeepFormVisibleProcVx KeepFormVisibleProcVx = nullptr;

}  // namespace vx
