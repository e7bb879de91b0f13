#pragma once
// The base of every form that drops down under or over an edit control or
// a grid cell and hands values back: placed beside a screen rectangle, run
// without modality with a completion callback (the way edit buttons open
// it), in a local loop, or as an ordinary dialog. It draws its own border
// and carries two size grips, a sizing bar and a close button.

#include <functional>
#include <memory>

#include "foundation/DynVarsVx.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

class TCustomDropDownFormVx;

enum TDropLayoutVx { dlAboveControlVx, dlUnderControlVx };
VX_ENUM_NAMES(TDropLayoutVx, dlAboveControlVx, dlUnderControlVx)
enum TDropDownFormElementVx { ddfeLeftGripVx, ddfeRightGripVx, ddfeCloseButtonVx, ddfeSizingBarVx };
VX_ENUM_NAMES(TDropDownFormElementVx, ddfeLeftGripVx, ddfeRightGripVx, ddfeCloseButtonVx, ddfeSizingBarVx)
using TDropDownFormElementsVx = TSet<TDropDownFormElementVx, 4>;
VX_SET_NAME(TDropDownFormElementsVx)

using TInitDropDownFormEventVx = std::function<void(TCustomDropDownFormVx* Sender, TDynVarsVx* DynParams)>;
using TPutBackFormParamsEventVx = std::function<void(TCustomDropDownFormVx* Sender, TDynVarsVx* DynParams)>;
using TCustomDropDownFormClassVx = TClass;

// Places Form beside the control's screen rectangle Rect inside the nearest
// monitor's work area: under it (true) or, when it does not fit below and
// there is more room above, above it (false).
bool AdjustDropDownForm(TCustomForm* Form, const TRect& Rect, TDropDownAlign Align);

// The close button of a drop-down form: a drawn button that closes its form.
class TDDFCloseButtonVx : public TWinControl {
  VX_CLASS(TDDFCloseButtonVx, TWinControl)
 public:
  explicit TDDFCloseButtonVx(TComponent* AOwner);
  TSpeedButtonVx* Button() const { return FButton; }

 private:
  void PaintHandler(TObject* Sender);
  void ClickHandler(TObject* Sender);
  TSpeedButtonVx* FButton;
};

// The bar at the bottom (or top) edge of a drop-down form that the user
// drags to change the form's height.
class TDDFSizingBarVx : public TCustomPanel {
  VX_CLASS(TDDFSizingBarVx, TCustomPanel)
 public:
  explicit TDDFSizingBarVx(TComponent* AOwner);
  TWinControl* HostControl() const { return FHostControl; }
  void SetHostControl(TWinControl* Value) { FHostControl = Value; }
  Integer SizingAreaHeight() const { return FSizingAreaHeight; }

 protected:
  void Resize() override;
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

 private:
  bool InSizingArea(Integer Y);
  TWinControl* FHostControl = nullptr;
  Integer FSizingAreaHeight = 10;
  TPoint FPressPoint{-1, -1};
};

// The drop-down form base. The parameter bag, the system parameters and
// the callback of a run are not owned; the close button, the sizing bar and
// the grips are.
class TCustomDropDownFormVx : public TForm, public IDynParamsInteractableVx, public IDropDownFormVx {
  VX_CLASS(TCustomDropDownFormVx, TForm)
 public:
  explicit TCustomDropDownFormVx(TComponent* AOwner);
  TCustomDropDownFormVx(TComponent* AOwner, Integer Dummy);
  ~TCustomDropDownFormVx() override;

  // IDropDownFormVx
  bool Execute(TControl* RelativePosControl, TControl* DownStateControl, TDropDownAlign Align,
               TDynVarsVx* DynParams) override;
  bool GetReadOnly() override { return FReadOnly; }
  void ExecuteNomodal(const TRect& RelativePosRect, TControl* DownStateControl, TDropDownAlign Align,
                      TDynVarsVx* DynParams, TDropDownFormSysParams* SysParams,
                      TDropDownFormCallbackProcVx CallbackProc) override;
  // Ignored during a close; afterwards the control focused when the run
  // began gets the focus back unless the form lost the activation.
  void Close() override;
  void SetReadOnly(bool Value) override { FReadOnly = Value; }
  // IDynParamsInteractableVx
  void SetInDynParams(TDynVarsVx* DynParams) override { FDynParams = DynParams; }
  void GetOutDynParams(TDynVarsVx*& DynParams) override { DynParams = FDynParams; }

  // Drop-down mode off, then the ordinary show.
  void Show();
  // A centred dialog with the caption icons; the results go to the bag on OK.
  Integer ShowModal() override;
  // The shared instance of the class (nil here).
  static TCustomForm* GetGlobalRef() { return nullptr; }

  TDropDownFormElementsVx FormElements() const { return FFormElements; }
  void SetFormElements(TDropDownFormElementsVx Value) { FFormElements = Value; }
  bool DropDownMode() const { return FDropDownMode; }
  void SetDropDownMode(bool Value);
  Integer BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(Integer Value) { FBorderWidth = Value; }
  const TDropDownFormCallbackProcVx& CallbackProc() const { return FCallbackProc; }
  // The system parameters of the current run (nil between runs).
  TDropDownFormSysParams* SysParams() const { return FSysParams; }
  // The owner of the current run goes away: its callback is dropped (what
  // the run was handed is freed with it) and the focus will not go back to
  // it; the form then closes without calling anybody.
  void DetachRun();
  // A non-modal run still pending ends as cancelled: its callback gets what
  // the run was handed, as on a close. The form itself stays as it is.
  // Opening the form again does this first, so a shared form taken over by
  // another caller tells the earlier one it closed.
  void EndPendingRun();
  bool KeepFormVisible() const { return FKeepFormVisible; }
  void SetKeepFormVisible(bool Value) { FKeepFormVisible = Value; }
  bool ReadOnly() const { return FReadOnly; }
  TRect ControlClientRect();
  TDropLayoutVx Layout() const { return FLayout; }
  const TInitDropDownFormEventVx& OnInitForm() const { return FOnInitForm; }
  void SetOnInitForm(const TInitDropDownFormEventVx& Value) { FOnInitForm = Value; }
  const TPutBackFormParamsEventVx& OnReturnParams() const { return FOnReturnParams; }
  void SetOnReturnParams(const TPutBackFormParamsEventVx& Value) { FOnReturnParams = Value; }

  TDDFCloseButtonVx* CloseButton() const { return FCloseButton; }
  TDDFSizingBarVx* SizingBar() const { return FSizingBar; }
  TSizeGripVx* RightGrip() const { return FSizeGrip; }
  TSizeGripVx* LeftGrip() const { return FSizeGrip2; }

 protected:
  virtual void DrawBorder(const TRect& Rect);
  virtual void InitElements();
  virtual void InitForm(TObject* Sender, TDynVarsVx* DynParams);
  virtual void ReturnParams(TObject* Sender, TDynVarsVx* DynParams);
  virtual void UpdateSize() {}
  void AdjustClientRect(TRect& Rect) override;
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void Loaded() override;
  void Paint() override;
  void DoClose(TCloseAction& Action) override;
  void WMActivate(TMessage& Message) override;
  void WMSize(TMessage& Message) override;
  void Dispatch(TMessage& Message) override;

 private:
  void InitializeNewForm();
  void PlaceGrips(bool Under);
  // Hands the pending non-modal run back to its callback.
  void FinishRun(bool Accept);
  void ShowGrips();
  TDropDownFormElementsVx FFormElements{ddfeLeftGripVx, ddfeRightGripVx, ddfeCloseButtonVx, ddfeSizingBarVx};
  bool FDropDownMode = true;
  Integer FBorderWidth = 1;
  bool FKeepFormVisible = false;
  bool FReadOnly = false;
  bool FModalMode = false;
  bool FClosing = false;
  bool FClosingByDeactivate = false;
  bool FShowing = false;
  TDropLayoutVx FLayout = dlUnderControlVx;
  TDynVarsVx* FDynParams = nullptr;
  TDropDownFormSysParams* FSysParams = nullptr;
  TDropDownFormCallbackProcVx FCallbackProc;
  TCustomForm* FMasterActiveForm = nullptr;
  TWinControl* FMasterFocusControl = nullptr;
  TDDFCloseButtonVx* FCloseButton = nullptr;
  TDDFSizingBarVx* FSizingBar = nullptr;
  TSizeGripVx* FSizeGrip = nullptr;
  TSizeGripVx* FSizeGrip2 = nullptr;
  TInitDropDownFormEventVx FOnInitForm;
  TPutBackFormParamsEventVx FOnReturnParams;
};

// Set at unit start-up to OpenDropDownForm, which does nothing; the library
// never calls it.
using TOpenDropDownFormProcVx = void (*)(TDropDownFormCallParamsVx* Params);
extern TOpenDropDownFormProcVx OpenDropDownFormProc;
void OpenDropDownForm(TDropDownFormCallParamsVx* Params);

// The unit's start-up and shut-down, counted: only the first start-up and
// the last shut-down register and unregister the base class.
void DropDownFormVxInitialization();
void DropDownFormVxFinalization();

}  // namespace vx
