#pragma once
// The memo editor popup: a drop-down form with a multi-line text box and
// OK and Cancel buttons for editing a long text of an edit control or a
// grid cell. It drops down under its owner or runs as a modal dialog, takes
// the text from a parameter bag and hands the edited text back the same
// way. One instance serves the whole application; ShowMemoEditDialogVxProg
// opens it modally for a plain string. The components come from the form
// resource "TMEMOEDITWINVX".

#include "foundation/DynVarsVx.h"
#include "platform/rtl/Types.h"
#include "toolctrls/DropDownFormVx.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

class TMemo;
class TBevel;
class TPanel;
class TSpeedButton;

class TMemoEditWinVx : public TCustomDropDownFormVx {
  VX_CLASS(TMemoEditWinVx, TCustomDropDownFormVx)
 public:
  explicit TMemoEditWinVx(TComponent* AOwner);
  TMemoEditWinVx(TComponent* AOwner, Integer Dummy);
  ~TMemoEditWinVx() override;
  // Reads the form resource (EResNotFound without it), then finds the
  // components it made.
  void AfterConstruction() override;

  // The shared instance, made on first use with the application as owner.
  static TCustomForm* GetGlobalRef();

  // The form's events, as the resource names them.
  void CustomDropDownFormVxCreate(TObject* Sender);
  // No parameter: the pass mode is by field names and the memo keeps its
  // text; one or more: the memo shows the first as text.
  void CustomDropDownFormVxInitForm(TCustomDropDownFormVx* Sender, TDynVarsVx* DynParams);
  // The memo's whole text goes into the first parameter (nothing when the
  // bag has none).
  void CustomDropDownFormVxReturnParams(TCustomDropDownFormVx* Sender, TDynVarsVx* DynParams);
  void sbOkClick(TObject* Sender);
  void sbCancelClick(TObject* Sender);

  TDropDownPassParamsVx PassParams() const { return FPassParams; }
  TMemo* Memo1() const { return FMemo1; }
  TBevel* Bevel1() const { return FBevel1; }
  TPanel* Panel1() const { return FPanel1; }
  TSpeedButton* sbOk() const { return FsbOk; }
  TSpeedButton* sbCancel() const { return FsbCancel; }

 private:
  void FindComponents();
  TDropDownPassParamsVx FPassParams = pspByFieldNamesVx;
  // Owned by the form, made by the resource.
  TMemo* FMemo1 = nullptr;
  TBevel* FBevel1 = nullptr;
  TPanel* FPanel1 = nullptr;
  TSpeedButton* FsbOk = nullptr;
  TSpeedButton* FsbCancel = nullptr;
};

// The shared memo editor, or nil before its first use (and after the
// application freed it).
TMemoEditWinVx* MemoEditWinVx();

// Shows a text modally in a memo editor. Rect is handed on and not used.
// True with the edited text in Text when the user pressed OK.
using TShowMemoEditDialogVxProc = bool (*)(String& Text, TRect& Rect, bool ReadOnly);
extern TShowMemoEditDialogVxProc ShowMemoEditDialogVxProg;

// The shared memo editor as a modal dialog with Text as its one parameter.
// False without showing anything when the form takes no parameter bag.
bool DefaultShowMemoEditDialogVx(String& Text, TRect& Rect, bool ReadOnly);

// The unit's start-up and shut-down, counted like the drop-down form's.
void MemoEditFormsVxInitialization();
void MemoEditFormsVxFinalization();

}  // namespace vx
