// The calculator control, its engine, and the two popups that hold it.

#include "toolctrls/CalculatorVx.h"

#include <algorithm>
#include <cmath>

#include "foundation/VexorLangConsts.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/Themes.h"
#include "platform/win/Gdi.h"
#include "platform/win/Windows.h"

namespace vx {

// Turns keys, button clicks and wheel steps into a running calculation shown in a label, and
// offers the value through a popup control or a popup form. Typed characters and button tags meet
// in ProcessKey, which shows the key to a handler before DefaultProcessKey acts on it. The display
// text is itself the current number; FStatus tells whether the next digit starts a new one, while
// FOperator and FOperand hold the pending left side. Both popups read the equal button's caption
// to tell whether Enter computes or closes. The control closes through its owner, the form through
// a modal result and a stored callback.
VX_IMPLEMENT_CLASS(TCalculatorVx)
VX_IMPLEMENT_CLASS(TPopupCalculatorVx)
VX_IMPLEMENT_CLASS(TPopupCalculatorFormVx)

VX_PUBLISHED(TCalculatorVx) {
  using C = TCalculatorVx;
  Prop("BorderStyle", &C::BorderStyle, &C::SetBorderStyle).Default(bsNone);
  Prop("ClientHeight", &C::ClientHeightProp, &C::SetClientHeightProp).Stored(false);
  Prop("ClientWidth", &C::ClientWidthProp, &C::SetClientWidthProp).Stored(false);
  Prop("Color", &C::Color, &C::SetColor).Type(TypeInfoTColor());
  Prop("Font", &C::Font, &C::SetFont);
  Prop("OldCreateOrder", &C::OldCreateOrder, &C::SetOldCreateOrder).Stored(false);
  Prop("PixelsPerInch", &C::GetPixelsPerInch, &C::SetPixelsPerInch).Stored(false);
  Prop("Flat", &C::Flat, &C::SetFlat).Default(true);
  // No setter: the status follows from the keys and can't be assigned.
  Prop("Status", &C::Status, nullptr).Stored(false);
  // Published by name so that the button events in the component resource can be bound to it.
  Method("SpeedButtonClick", &C::SpeedButtonClick);
}

// Indexed by a button's Tag, so the order must match the tags in the resource: tag 6 sends C, tag
// 18 the backspace character 8, tag 23 the equals sign. Entry 0 stands for no key.
const Char TagToCharArray[24] = {0,    U'7', U'8', U'9', U'/', U'S', U'C', U'4', U'5', U'6', U'*', U'%',
                                 U'A', U'1', U'2', U'3', U'-', U'R', 8,    U'0', U'I', U'.', U'+', U'='};

namespace {

constexpr Char KeyEnter = 13;
constexpr Char KeyEscape = 27;
constexpr Char KeyBackspace = 8;
// Ctrl+C and Ctrl+V reach KeyPress as the control characters 3 and 22.
constexpr Char KeyCopy = 3;
constexpr Char KeyPaste = 22;
// The same 15 digits that SetDisplayValue formats to, so a typed number keeps its digits when it
// is shown again.
constexpr Integer MaxDigits = 15;

bool IsOperationKey(Char K) {
  return K == KeyEnter || K == U'%' || K == U'*' || K == U'+' || K == U'-' || K == U'/' || K == U'=';
}

// The display's text in characters.
std::u32string Chars(const String& S) { return Utf8Decode(S); }

}  // namespace

TCalculatorVx::TCalculatorVx(TComponent* AOwner) : TCustomControlVx(AOwner) {
  FPixelsPerInch = Screen()->PixelsPerInch();
  // Builds the child controls from the component resource; the lookups below find them by name, so
  // renaming one there makes the constructor throw.
  InitInheritedComponent(this, TCustomControl::StaticClass());
  FPanel = dynamic_cast<TPanel*>(FindComponent("Panel1"));
  FTextBox = dynamic_cast<TLabel*>(FindComponent("TextBox"));
  FEqual = dynamic_cast<TSpeedButtonVx*>(FindComponent("spEqual"));
  if (!FPanel || !FTextBox || !FEqual) throw EResNotFound("Resource TCALCULATORVX not found");
  FPanel->SetParentBackground(false);
  for (Integer I = 0; I < ComponentCount(); ++I) {
    auto* B = dynamic_cast<TSpeedButtonVx*>(Components(I));
    if (!B) continue;
    B->SetStyle(ebsGlyphVx);
    B->SetActive(!ThemesEnabled());
    B->SetAdvancedPaint(false);
    B->Font()->SetColor(clBlue);
    const String C = B->Caption();
    if (C == "Cancel" || C == "+" || C == "-" || C == "*" || C == "/" || C == "Ok" || C == "<-" || C == "C")
      B->Font()->SetColor(clRed);
  }
}

void TCalculatorVx::DefineProperties(TFiler* Filer) {
  TCustomControlVx::DefineProperties(Filer);
  // Read only, never written. The value goes straight into the field and not through
  // SetTextHeight, so loading it does not scale the control.
  Filer->DefineProperty("TextHeight", [this](TReader* R) { FTextHeight = R->ReadInteger(); }, nullptr, false);
}

String TCalculatorVx::DisplayText() const { return FTextBox->Caption(); }
void TCalculatorVx::SetDisplayText(const String& Value) { FTextBox->SetCaption(Value); }

Double TCalculatorVx::DisplayValue() const {
  // The label holds the error message in this state, which StrToFloat could not convert.
  if (FStatus == csErrorVx) return 0;
  return StrToFloat(Trim(DisplayText()));
}

// Large and small results come out with an exponent, which is why the digit branch of
// DefaultProcessKey looks for an E.
void TCalculatorVx::SetDisplayValue(Double Value) { SetDisplayText(FloatToStrF(Value, ffGeneral, 15, 0)); }

void TCalculatorVx::Clear() {
  FStatus = csFirstVx;
  SetDisplayValue(0);
  // The equals sign as operator means that nothing is pending: OperationStep computes nothing for
  // it and the button reads Ok.
  FOperator = U'=';
  FOperand = 0;
  UpdateEqualButton();
}

// Called before an edit. A result or an operand already used is replaced by "0", and a number
// being typed is left alone.
void TCalculatorVx::CheckFirst() {
  if (FStatus != csFirstVx) return;
  FStatus = csValidVx;
  SetDisplayText("0");
}

void TCalculatorVx::Error() {
  FStatus = csErrorVx;
  SetDisplayText(VexorLanguageConsts()->CalculatorError());
}

void TCalculatorVx::DoCopy() { Clipboard()->SetAsText(DisplayText()); }

void TCalculatorVx::Paste() {
  if (!Clipboard()->HasFormat(CF_TEXT)) return;
  // A text that is no number raises before the display changes.
  SetDisplayValue(StrToFloat(Trim(Clipboard()->AsText())));
}

// "=" whatever the operand, so that a first operand of 0 is computed too
// (an operand-is-not-zero test made "0 - 5" close with 5).
void TCalculatorVx::UpdateEqualButton() {
  // After "5 +" the status is csFirstVx, so the caption is Ok and Enter in a popup takes the 5.
  // After "5 + 3" it is "=", the first Enter shows 8 and turns it back to Ok, and a second one
  // closes.
  const bool Pending = FOperator == U'*' || FOperator == U'+' || FOperator == U'-' || FOperator == U'/';
  FEqual->SetCaption(FStatus == csValidVx && Pending ? "=" : "Ok");
}

void TCalculatorVx::ProcessKey(Char Key) {
  // Letters are folded to capitals so that a typed c or s does the same as the C or S button. The
  // handler gets the key by reference and may replace it, or set it to 0 to stop it here.
  if (Key >= U'a' && Key <= U'z') Key = Key - U'a' + U'A';
  if (FOnProcessKey) FOnProcessKey(this, Key);
  if (Key != 0) DefaultProcessKey(Key);
}

// Applies the pending operator, then makes Key the pending one. Evaluation runs strictly from left
// to right: 2 + 3 * 4 = shows 5 at the star and 20 at the end.
void TCalculatorVx::OperationStep(Char Key) {
  // With no new number typed since the last operator nothing is computed; the new operator just
  // replaces the old one, so "5 + *" goes on as "5 *".
  if (FStatus == csValidVx) {
    FStatus = csFirstVx;
    Double V = DisplayValue();
    if (Key == U'%') {
      // For * and / the percentage is a plain factor: 200 * 10 % gives 200 * 0.1 = 20. For + and -
      // it is a share of the left operand: 200 + 10 % gives 200 + 20 = 220.
      if (FOperator == U'*' || FOperator == U'/')
        V = V / 100;
      else if (FOperator == U'+' || FOperator == U'-')
        V = FOperand * V / 100;
    }
    switch (FOperator) {
      case U'*': SetDisplayValue(FOperand * V); break;
      case U'+': SetDisplayValue(FOperand + V); break;
      case U'-': SetDisplayValue(FOperand - V); break;
      case U'/':
        if (V != 0)
          SetDisplayValue(FOperand / V);
        else
          Error();
        break;
      default: break;
    }
  }
  FOperator = Key;
  // Read after the display was updated, so the result becomes the next left operand. After a
  // division by zero DisplayValue gives 0 here.
  FOperand = DisplayValue();
}

void TCalculatorVx::DefaultProcessKey(Char Key) {
  // An error locks the calculator until C arrives. Other keys become 0, which matches no branch
  // below.
  if (FStatus == csErrorVx && Key != U'C') Key = 0;
  const Char Sep = FormatSettings().DecimalSeparator;
  // Tested before the operators. The key must be the separator of the current format settings,
  // since DisplayValue converts the text back with StrToFloat; a second separator in one number is
  // ignored.
  if (Key == Sep && (Key == U'.' || Key == U',')) {
    CheckFirst();
    if (DisplayText().find(Utf8Encode(std::u32string(1, Sep))) == String::npos)
      SetDisplayText(DisplayText() + Utf8Encode(std::u32string(1, Sep)));
    return;
  }
  if (Key == KeyCopy) {
    DoCopy();
  } else if (Key == KeyBackspace) {
    // A result can't be shortened digit by digit: CheckFirst makes it "0" first. The display never
    // becomes empty or a lone minus here, so both "7" and "-7" end as "0", while "-12" becomes
    // "-1".
    CheckFirst();
    std::u32string T = Chars(DisplayText());
    if (T.size() == 1 || (T.size() == 2 && T[0] == U'-'))
      SetDisplayText("0");
    else if (!T.empty())
      SetDisplayText(Utf8Encode(T.substr(0, T.size() - 1)));
  } else if (IsOperationKey(Key)) {
    OperationStep(Key);
  } else if (Key == KeyPaste) {
    Paste();
  } else if (Key == KeyEscape || Key == U'C') {
    Clear();
  } else if (Key >= U'0' && Key <= U'9') {
    CheckFirst();
    // Drops the single zero so that 0 followed by 5 reads "5" and not "05".
    if (DisplayText() == "0") SetDisplayText("");
    const std::u32string T = Chars(DisplayText());
    if (T.find(U'E') == std::u32string::npos) {
      const size_t Minus = T.find(U'-');
      // The minus sign doesn't use up a place: "-12" may grow to 16 characters. The decimal
      // separator does, leaving 14 digits beside it. A text with an exponent takes no more digits,
      // as they would land in the exponent.
      const size_t Limit = MaxDigits + (Minus == std::u32string::npos ? 0 : Minus + 1);
      if (T.size() < Limit) SetDisplayText(DisplayText() + Utf8Encode(std::u32string(1, Key)));
    }
  } else if (Key == U'I') {
    // The status stays as it is, so 12 being typed turns into -12 and the next digit 3 gives -123.
    SetDisplayValue(-DisplayValue());
  } else if (Key == U'R') {
    if (FStatus == csFirstVx || FStatus == csValidVx) {
      // The reciprocal counts as a result, so the next digit starts a new number.
      FStatus = csFirstVx;
      const Double V = DisplayValue();
      if (V == 0)
        Error();
      else
        SetDisplayValue(1 / V);
    }
  } else if (Key == U'S') {
    if (FStatus == csFirstVx || FStatus == csValidVx) {
      FStatus = csFirstVx;
      const Double V = DisplayValue();
      if (V < 0)
        Error();
      else
        SetDisplayValue(std::sqrt(V));
    }
  }
  UpdateEqualButton();
}

void TCalculatorVx::KeyPress(Char& Key) {
  // The inherited call runs first, and ProcessKey gets whatever it leaves in Key.
  TCustomControlVx::KeyPress(Key);
  ProcessKey(Key);
}

void TCalculatorVx::KeyDown(Word& Key, TShiftState Shift) {
  TCustomControlVx::KeyDown(Key, Shift);
  // Delete produces no character message, so KeyPress never sees it and it is turned into C here.
  if (Key == VK_DELETE) ProcessKey(U'C');
}

void TCalculatorVx::SpeedButtonClick(TObject* Sender) {
  const Integer Tag = static_cast<TComponent*>(Sender)->Tag();
  // The range test keeps a button with another tag from reading past the table.
  if (Tag >= 0 && Tag < 24) ProcessKey(TagToCharArray[Tag]);
}

bool TCalculatorVx::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
  // The wheel steps the value by one unless the inherited handler took the event. In the error
  // state a step would overwrite the message, starting from 0. The result is true in either case.
  if (!TCustomControlVx::DoMouseWheelDown(Shift, MousePos) && FStatus != csErrorVx)
    SetDisplayValue(DisplayValue() - 1);
  return true;
}

bool TCalculatorVx::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
  if (!TCustomControlVx::DoMouseWheelUp(Shift, MousePos) && FStatus != csErrorVx)
    SetDisplayValue(DisplayValue() + 1);
  return true;
}

void TCalculatorVx::SetBorderStyle(TFormBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  // The border is a window style that CreateParams sets, so an existing window has to be made
  // again to show it.
  RecreateWnd();
}

void TCalculatorVx::CreateParams(TCreateParams& Params) {
  TCustomControlVx::CreateParams(Params);
  if (FBorderStyle == bsSingle) {
    if (Ctl3D()) {
      Params.ExStyle |= WS_EX_CLIENTEDGE;
    } else {
      Params.Style |= WS_BORDER;
    }
  }
}

Integer TCalculatorVx::GetBorderSize() {
  TRect R(0, 0, 0, 0);
  // Growing an empty rectangle by the window's frame leaves just the frame, so the height is the
  // top and bottom borders together: 2 for a one-pixel border.
  AdjustWindowRectEx(&R, static_cast<DWORD>(GetWindowLong(Handle(), GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLong(Handle(), GWL_EXSTYLE)));
  return R.Bottom - R.Top;
}

void TCalculatorVx::CreateWnd() {
  TCustomControlVx::CreateWnd();
  // Runs for every new window handle, so the system colours are applied again after RecreateWnd.
  SetColor(CheckSysColor(clBtnFace));
  FPanel->SetColor(CheckSysColor(clWindow));
  FTextBox->SetColor(CheckSysColor(clWindow));
  FTextBox->Font()->SetColor(CheckSysColor(clWindowText));
}

void TCalculatorVx::CMBiDiModeChanged(TMessage& Message) {
  TCustomControlVx::CMBiDiModeChanged(Message);
  FTextBox->SetAlignment(UseRightToLeftAlignment() ? taLeftJustify : taRightJustify);
}

Integer TCalculatorVx::GetPixelsPerInch() const { return FPixelsPerInch ? FPixelsPerInch : Screen()->PixelsPerInch(); }

void TCalculatorVx::SetPixelsPerInch(Integer Value) {
  // Accepts 0, which means that the screen's resolution is used, or a value above 35; others are
  // ignored without an error.
  if (Value == GetPixelsPerInch() || !(Value == 0 || Value > 35)) return;
  if (ComponentState().Contains(csLoading) && FPixelsPerInch == 0) return;
  FPixelsPerInch = Value;
}

void TCalculatorVx::SetTextHeight(Integer Value) {
  if (Value == FTextHeight) return;
  // Scales by the ratio of new to old height, so going from 13 to 26 doubles the control. With no
  // known old height there is no ratio and the value is just remembered.
  if (FTextHeight > 0) ChangeScale(Value, FTextHeight);
  FTextHeight = Value;
}

// ---------------------------------------------------------------- popup control

TPopupCalculatorVx::TPopupCalculatorVx(TComponent* AOwner) : TCalculatorVx(AOwner) {
  SetControlStyle(ControlStyle() + TControlStyle{csReplicatable});
  SetCtl3D(true);
  SetParentCtl3D(false);
  SetTabStop(false);
  SetVisible(false);
  // The desktop as parent lets the popup reach beyond the form that owns it. It must be set before
  // HandleNeeded below, since a child window can't be created without a parent.
  SetParentWindow(GetDesktopWindow());
  // Ctl3D is on from the start, so the border it asks for is there before
  // the first window is made.
  FBorderWidth = Ctl3D() ? 2 : 0;
  if (auto* W = dynamic_cast<TWinControl*>(AOwner); W && W->HandleAllocated()) HandleNeeded();
}

void TPopupCalculatorVx::CreateParams(TCreateParams& Params) {
  TCalculatorVx::CreateParams(Params);
  // Without Ctl3D the system draws a thin border. With it, WMNCCalcSize reserves FBorderWidth
  // pixels and DrawBorder paints them.
  if (!Ctl3D()) Params.Style |= WS_BORDER;
  Params.ExStyle |= WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
  Params.WindowClass.style |= CS_SAVEBITS | CS_DROPSHADOW;
}

void TPopupCalculatorVx::WMNCCalcSize(TMessage& Message) {
  TCalculatorVx::WMNCCalcSize(Message);
  ShrinkPopupClientRect(Message, FBorderWidth);
}

void TPopupCalculatorVx::WMNCPaint(TMessage& Message) {
  TCalculatorVx::WMNCPaint(Message);
  DrawBorder();
}

void TPopupCalculatorVx::DrawBorder() {
  if (!Ctl3D() || !HandleAllocated()) return;
  HDC DC = GetWindowDC(Handle());
  if (!DC) return;
  TRect R;
  GetWindowRect(Handle(), &R);
  // The rectangle comes in screen coordinates, but a window DC has its origin at the window's
  // corner. The dark frame takes the outer pixel and the raised edge the next one, together the 2
  // pixels of FBorderWidth.
  R = TRect(0, 0, R.Width(), R.Height());
  FrameRect(DC, &R, GetSysColorBrush(COLOR_3DDKSHADOW));
  R = TRect(R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1);
  DrawEdge(DC, &R, BDR_RAISEDINNER, BF_RECT);
  ReleaseDC(Handle(), DC);
}

void TPopupCalculatorVx::CMCtl3DChanged(TMessage& Message) {
  TCalculatorVx::CMCtl3DChanged(Message);
  // The width is updated before the window is recreated, because WMNCCalcSize reads it while the
  // new window is made.
  FBorderWidth = Ctl3D() ? 2 : 0;
  RecreateWnd();
}

void TPopupCalculatorVx::CloseUp(bool Accept) {
  // The popup doesn't hide itself: the owner does the closing if it implements IComboEditVx, and
  // with any other owner nothing happens.
  if (auto* C = Supports<IComboEditVx>(static_cast<TObject*>(Owner()))) C->CloseUp(Accept);
}

void TPopupCalculatorVx::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    // A click on the popup must not activate it, or the editor that opened it would lose the
    // activation.
    case WM_MOUSEACTIVATE: Message.Result = MA_NOACTIVATE; return;
    case WM_GETDLGCODE:
      TCalculatorVx::Dispatch(Message);
      // Added to the inherited answer, so that arrows, Tab and characters come here and don't move
      // the focus in a dialog.
      Message.Result |= DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS;
      return;
    case CM_WANTSPECIALKEY:
      if (Message.WParam == VK_RETURN || Message.WParam == VK_ESCAPE) {
        CloseUp(Message.WParam == VK_RETURN);
        // A nonzero result reports the key as handled, so the form doesn't also press its default
        // or cancel button.
        Message.Result = 1;
        return;
      }
      break;
    case WM_USER + 101: CloseUp(false); return;
    default: break;
  }
  TCalculatorVx::Dispatch(Message);
}

void TPopupCalculatorVx::KeyDown(Word& Key, TShiftState Shift) {
  TCalculatorVx::KeyDown(Key, Shift);
  if (Key == VK_ESCAPE) {
    CloseUp(false);
    Key = 0;
  }
}

void TPopupCalculatorVx::ProcessKey(Char Key) {
  // Checked before the inherited call, so a key that closes the popup never reaches the
  // OnProcessKey handler or the engine. While the caption is "=" the key goes on and computes.
  if ((Key == KeyEnter || Key == U'=') && EqualButton()->Caption() == "Ok") {
    CloseUp(true);
    return;
  }
  TCalculatorVx::ProcessKey(Key);
}

bool TPopupCalculatorVx::GetEnterCanClose() { return EqualButton()->Caption() == "Ok"; }

// The value of either popup: the error Variant in the error state.
static Variant CalculatorValue(TCalculatorVx* C) {
  if (C->Status() == csErrorVx) return VarAsError(-1);
  return Variant(C->DisplayValue());
}

static void SetCalculatorValue(TCalculatorVx* C, const Variant& V) {
  // Clears a pending operator or an error left from the last use. The status is then csFirstVx, so
  // the first digit typed replaces the value given here. Null and empty variants show as 0.
  C->Clear();
  C->SetDisplayValue(VarIsNullOrEmpty(V) ? 0.0 : static_cast<Double>(V));
}

Variant TPopupCalculatorVx::GetValue() { return CalculatorValue(this); }
void TPopupCalculatorVx::SetValue(const Variant& Value) { SetCalculatorValue(this, Value); }

void TPopupCalculatorVx::SetTextHeight(const Variant& Value) {
  // Scales from the current font height and not from a stored one, so calling it again with the
  // same height should change little or nothing.
  const Integer H = GetFontHeight(Font());
  if (H > 0) ChangeScale(static_cast<Integer>(Value), H);
}

void TPopupCalculatorVx::Show(const TPoint&, TCloseWinCallbackProcVx) {
  // Position and callback are not used: the window appears at the bounds it already has, without
  // taking the activation.
  SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
               SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  SetVisible(true);
}

void TPopupCalculatorVx::Hide() {
  SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
               SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  SetVisible(false);
}

// ---------------------------------------------------------------- popup form

TPopupCalculatorFormVx::TPopupCalculatorFormVx(TComponent* AOwner) : TCustomDropDownFormVx(AOwner, 0) {
  SetFormElements(TDropDownFormElementsVx{});
  SetBorderWidth(2);
  SetKeyPreview(true);
  SetFormStyle(fsStayOnTop);
  FCalculator = new TCalculatorVx(this);
  FCalculator->SetLeft(0);
  FCalculator->SetTop(0);
  FCalculator->SetParent(this);
  FCalculator->SetDisplayValue(0);
  // The handler sees each key before the calculator does, which lets the form close on a key that
  // would otherwise be computed.
  FCalculator->SetOnProcessKey([this](TObject* S, Char& K) { ProcessCalcKey(S, K); });
  SetActiveControl(FCalculator);
  UpdateSize();
}

void TPopupCalculatorFormVx::ProcessCalcKey(TObject*, Char& Key) {
  // While an operation is pending this is false, and the key passes on to DefaultProcessKey, which
  // computes it.
  if ((Key == KeyEnter || Key == U'=') && GetEnterCanClose()) {
    SetModalResult(mrOk);
    Close();
  } else if (Key == KeyEscape) {
    SetModalResult(mrCancel);
    Close();
  }
}

bool TPopupCalculatorFormVx::GetEnterCanClose() { return FCalculator->EqualButton()->Caption() == "Ok"; }

void TPopupCalculatorFormVx::SetTextHeight(const Variant& Value) {
  const Integer V = static_cast<Integer>(Value);
  if (V == FCalculator->TextHeight()) return;
  FCalculator->SetTextHeight(V);
  UpdateSize();
}

Variant TPopupCalculatorFormVx::GetValue() { return CalculatorValue(FCalculator); }
void TPopupCalculatorFormVx::SetValue(const Variant& Value) { SetCalculatorValue(FCalculator, Value); }

void TPopupCalculatorFormVx::UpdateSize() {
  // Setting the client size realigns the controls, and AlignControls calls back here; the flag
  // ends that loop. The null test covers calls made before the constructor has created the
  // calculator.
  if (FUpdatingSize || !FCalculator) return;
  FUpdatingSize = true;
  TCustomDropDownFormVx::UpdateSize();
  FCalculator->HandleNeeded();
  // Room for the border on both sides: with a BorderWidth of 2 the form is 4 pixels larger than
  // the calculator each way.
  SetClientWidth(2 * BorderWidth() + FCalculator->Width());
  SetClientHeight(2 * BorderWidth() + FCalculator->Height());
  FCalculator->SetBounds(BorderWidth(), BorderWidth(), FCalculator->Width(), FCalculator->Height());
  FUpdatingSize = false;
}

void TPopupCalculatorFormVx::AlignControls(TControl* AControl, TRect& Rect) {
  TCustomDropDownFormVx::AlignControls(AControl, Rect);
  UpdateSize();
}

void TPopupCalculatorFormVx::DrawBorder(const TRect&) {
  TCanvas* C = Canvas();
  const TRect R = ClientRect();
  C->Pen()->SetColor(StyleServices()->GetSystemColor(cl3DDkShadow));
  C->Brush()->SetStyle(bsClear);
  C->RoundRect(R.Left, R.Top, R.Right, R.Bottom, 0, 0);
  TRect Inner(R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1);
  if (CustomStyleActive())
    StyleServices()->DrawEdge(C->Handle(), StyleServices()->GetElementDetails(tbPushButtonNormal), Inner,
                              TElementEdges{eeRaisedInner}, TElementEdgeFlags{efLeft, efTop, efRight, efBottom});
  else
    DrawEdge(C->Handle(), &Inner, BDR_RAISEDINNER, BF_RECT);
}

void TPopupCalculatorFormVx::Show(const TPoint& Pos, TCloseWinCallbackProcVx CloseCallback) {
  FCloseCallback = std::move(CloseCallback);
  // Both objects are handed to the drop-down call and freed in DropDownFormCallbackProc, so that
  // callback must run once for each Show.
  auto* Bag = new TDynVarsVx(nullptr);
  auto* Sys = new TEditControlDropDownFormSysParams;
  ExecuteNomodal(TRect(Pos, Pos), nullptr, daLeft, Bag, Sys,
                 [this](TCustomForm* F, bool Accept, TDynVarsVx* D, TDropDownFormSysParams* S) {
                   DropDownFormCallbackProc(F, Accept, D, S);
                 });
}

void TPopupCalculatorFormVx::DropDownFormCallbackProc(TCustomForm* Form, bool Accept, TDynVarsVx* DynParams,
                                                      TDropDownFormSysParams* SysParams) {
  delete DynParams;
  delete SysParams;
  // Accept is passed on unchanged; the receiver reads the result itself through GetValue.
  if (FCloseCallback) FCloseCallback(static_cast<TWinControl*>(Form), Accept);
}

// ---------------------------------------------------------------- unit

void RegisterCalculatorVx() { RegisterClass(TSpeedButtonVx::StaticClass()); }

namespace {
struct TCalculatorVxUnit {
  TCalculatorVxUnit() {
    // The resource reader finds classes by name, so the button class has to be registered before
    // the first calculator is built. The static object below does this at program start.
    RegisterCalculatorVx();
    RegisterClass(TPopupCalculatorFormVx::StaticClass());
    RegisterDefaultPopupCalculatorClassVx(TPopupCalculatorFormVx::StaticClass());
  }
};
const TCalculatorVxUnit CalculatorVxUnit;
}  // namespace

}  // namespace vx
