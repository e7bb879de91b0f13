#pragma once
// The pocket calculator that number edits and numeric grid cells drop down
// from their edit button: the calculator control (its buttons and display
// come from the form resource "TCALCULATORVX"), the drop-down form that
// holds one, and the older popup made of the control alone. Both popups
// implement IPopupCalculatorVx.

#include "foundation/VexorVCL.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "toolctrls/DropDownFormVx.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

enum TCalcStateVx { csFirstVx, csValidVx, csErrorVx };
VX_ENUM_NAMES(TCalcStateVx, csFirstVx, csValidVx, csErrorVx)

// The key each button sends, by its Tag.
extern const Char TagToCharArray[24];

// The calculator: a pending operation, an operand and the display, worked
// by the keyboard, its buttons, the mouse wheel and the clipboard.
class TCalculatorVx : public TCustomControlVx {
  VX_CLASS(TCalculatorVx, TCustomControlVx)
 public:
  explicit TCalculatorVx(TComponent* AOwner);

  // Upper-cases letters, lets OnProcessKey change or clear the key, then
  // runs the engine.
  virtual void ProcessKey(Char Key);
  void Clear();
  void SpeedButtonClick(TObject* Sender);

  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle Value);
  bool Flat() const { return FFlat; }
  void SetFlat(bool Value) { FFlat = Value; }
  TCalcStateVx Status() const { return FStatus; }
  const TKeyPressEvent& OnProcessKey() const { return FOnProcessKey; }
  void SetOnProcessKey(const TKeyPressEvent& Value) { FOnProcessKey = Value; }
  String DisplayText() const;
  void SetDisplayText(const String& Value);
  // 0 in the error state; raises the conversion error for a display that is
  // no number.
  Double DisplayValue() const;
  void SetDisplayValue(Double Value);
  Integer TextHeight() const { return FTextHeight; }
  void SetTextHeight(Integer Value);
  Integer GetPixelsPerInch() const;
  void SetPixelsPerInch(Integer Value);
  void SetClientHeightProp(Integer Value) { SetClientHeight(Value); }
  void SetClientWidthProp(Integer Value) { SetClientWidth(Value); }
  Integer ClientHeightProp() { return ClientHeight(); }
  Integer ClientWidthProp() { return ClientWidth(); }
  bool OldCreateOrder() const { return false; }
  void SetOldCreateOrder(bool) {}
  Double Operand() const { return FOperand; }
  Char Operator() const { return FOperator; }
  TSpeedButtonVx* EqualButton() const { return FEqual; }
  TLabel* TextBox() const { return FTextBox; }
  TPanel* Panel() const { return FPanel; }

 protected:
  virtual Integer GetBorderSize();
  virtual void DefaultProcessKey(Char Key);
  void KeyPress(Char& Key) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
  bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void DefineProperties(TFiler* Filer) override;
  void CMBiDiModeChanged(TMessage& Message) override;

 private:
  void CheckFirst();
  void Error();
  void DoCopy();
  void Paste();
  void UpdateEqualButton();
  void OperationStep(Char Key);
  TFormBorderStyle FBorderStyle = bsNone;
  bool FFlat = true;
  TKeyPressEvent FOnProcessKey;
  Double FOperand = 0;
  Char FOperator = U'=';
  Integer FPixelsPerInch = 0;
  TCalcStateVx FStatus = csFirstVx;
  Integer FTextHeight = 0;
  TPanel* FPanel = nullptr;
  TLabel* FTextBox = nullptr;
  TSpeedButtonVx* FEqual = nullptr;
};

// The popup made of the calculator alone: a borderless top-most tool window
// that never takes the focus and closes through its owner's IComboEditVx.
class TPopupCalculatorVx : public TCalculatorVx, public IPopupCalculatorVx {
  VX_CLASS(TPopupCalculatorVx, TCalculatorVx)
 public:
  explicit TPopupCalculatorVx(TComponent* AOwner);
  void ProcessKey(Char Key) override;
  bool CanFocus() override { return false; }

  bool GetEnterCanClose() override;
  bool GetFlat() override { return FOwnFlat; }
  Variant GetValue() override;
  bool WantFocus() override { return false; }
  void SetFlat(bool Value) override { FOwnFlat = Value; }
  void SetValue(const Variant& Value) override;
  void SetTextHeight(const Variant& Value) override;
  void Show(const TPoint& Pos, TCloseWinCallbackProcVx CloseCallback) override;
  void Hide() override;

 protected:
  void KeyDown(Word& Key, TShiftState Shift) override;
  void CreateParams(TCreateParams& Params) override;
  void Dispatch(TMessage& Message) override;
  void WMNCCalcSize(TMessage& Message) override;
  void WMNCPaint(TMessage& Message) override;
  void CMCtl3DChanged(TMessage& Message) override;
  // The 3D frame in the non-client border (with Ctl3D only).
  virtual void DrawBorder();

 private:
  // Asks the owner to close; dropped when the owner cannot.
  void CloseUp(bool Accept);
  bool FOwnFlat = true;
  // The non-client border on every side: 2 with Ctl3D, else 0.
  Integer FBorderWidth = 0;
};

// The drop-down form that holds one calculator; the library settings name
// it as the default popup calculator class.
class TPopupCalculatorFormVx : public TCustomDropDownFormVx, public IPopupCalculatorVx {
  VX_CLASS(TPopupCalculatorFormVx, TCustomDropDownFormVx)
 public:
  explicit TPopupCalculatorFormVx(TComponent* AOwner);

  bool GetEnterCanClose() override;
  bool GetFlat() override { return FCalculator->Flat(); }
  Variant GetValue() override;
  bool WantFocus() override { return true; }
  void SetFlat(bool Value) override { FCalculator->SetFlat(Value); }
  void SetValue(const Variant& Value) override;
  void SetTextHeight(const Variant& Value) override;
  void Show(const TPoint& Pos, TCloseWinCallbackProcVx CloseCallback) override;
  void Hide() override { TCustomForm::Hide(); }

  TCalculatorVx* Calculator() const { return FCalculator; }
  const TCloseWinCallbackProcVx& OnCloseCallback() const { return FCloseCallback; }
  void SetOnCloseCallback(const TCloseWinCallbackProcVx& Value) { FCloseCallback = Value; }

 protected:
  void UpdateSize() override;
  void AlignControls(TControl* AControl, TRect& Rect) override;
  void DrawBorder(const TRect& Rect) override;

 private:
  void ProcessCalcKey(TObject* Sender, Char& Key);
  void DropDownFormCallbackProc(TCustomForm* Form, bool Accept, TDynVarsVx* DynParams,
                                TDropDownFormSysParams* SysParams);
  TCloseWinCallbackProcVx FCloseCallback;
  TCalculatorVx* FCalculator = nullptr;
  bool FUpdatingSize = false;
};

// Registers TSpeedButtonVx with the class registry.
void RegisterCalculatorVx();

}  // namespace vx
