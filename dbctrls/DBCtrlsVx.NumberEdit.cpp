// The data-aware number edit: number texts of the current locale, the value
// with its range and rounding, typing, stepping and pasting.

#include <cmath>

#include "dbctrls/DBCtrlsVx.h"
#include "dbctrls/DBCtrlsVxInternal.h"
#include "foundation/VexorVCL.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/TypInfo.h"
#include "platform/vcl/StdCtrlsPublish.h"
#include "platform/win/Windows.h"

namespace vx {

VX_IMPLEMENT_CLASS(TCustomDBNumberEditVx)
VX_IMPLEMENT_CLASS(TDBNumberEditVx)

// ---------------------------------------------------------------- number texts

namespace {

bool IsDigit(Char C) { return C >= U'0' && C <= U'9'; }

std::u32string Chars(const String& S) { return Utf8Decode(S); }

}  // namespace

String TextToValText(const String& Text) {
  const TFormatSettings& FS = FormatSettings();
  const Char Dec = FS.DecimalSeparator, Thou = FS.ThousandSeparator, Alt = VexorManager()->AltDecimalSeparator();
  const std::u32string T = Chars(Text);
  bool AltCounts = false;
  if (Alt != 0 && T.find(Dec) == std::u32string::npos) AltCounts = std::count(T.begin(), T.end(), Alt) == 1;
  std::u32string R;
  bool Sign = false, Digit = false, Exp = false;
  for (Char C : T) {
    if (C == Dec || (AltCounts && C == Alt)) {
      R += C;
    } else if ((C == U'+' || C == U'-') && !Sign && !Digit) {
      Sign = true;
      R += C;
    } else if ((C == U'E' || C == U'e') && !Exp) {
      Exp = true;
      R += C;
    } else if (IsDigit(C)) {
      Digit = true;
      R += C;
    }
  }
  if (Thou != Dec) std::erase(R, Thou);
  if (AltCounts && Alt != Dec && Alt != Thou) std::replace(R.begin(), R.end(), Alt, Dec);
  return Utf8Encode(R);
}

String FormatFloatStr(const String& S, bool Thousands) {
  const TFormatSettings& FS = FormatSettings();
  std::u32string T = Chars(S);
  std::u32string Sign;
  if (!T.empty() && (T[0] == U'+' || T[0] == U'-')) {
    Sign = T.substr(0, 1);
    T.erase(0, 1);
  }
  std::size_t End = T.find(FS.DecimalSeparator);
  const std::size_t E = T.find_first_of(U"Ee");
  if (E < End) End = E;
  if (End == std::u32string::npos) End = T.size();
  std::u32string Int = T.substr(0, End);
  const std::u32string Rest = T.substr(End);
  if (Thousands) {
    std::u32string Grouped;
    const std::size_t N = Int.size();
    for (std::size_t I = 0; I < N; ++I) {
      if (I > 0 && (N - I) % 3 == 0) Grouped += FS.ThousandSeparator;
      Grouped += Int[I];
    }
    Int = Grouped;
  }
  return Utf8Encode(Sign + Int + Rest);
}

String DisplayFormatToEditFormat(const String& Format) {
  String R;
  char Quote = 0;
  bool ExpMark = false, ExpPlus = false;
  int ExpZeros = 0;
  for (char C : Format) {
    if (Quote) {
      if (C == Quote) Quote = 0;
      continue;
    }
    if (C == '\'' || C == '"') {
      Quote = C;
      continue;
    }
    if (C == ';') break;
    if (C == 'E' || C == 'e') {
      ExpMark = true;
      ExpPlus = false;
      R += C;
      continue;
    }
    if (C == '+' && ExpMark) {
      ExpPlus = true;
      R += C;
      continue;
    }
    if (C == '0' && ExpMark && ExpPlus) {
      // The first zero right after an exponent mark is not edited.
      ExpMark = ExpPlus = false;
      if (++ExpZeros >= 5) break;
      continue;
    }
    ExpMark = ExpPlus = false;
    if (C == '#' || C == ',' || C == '.' || C == '0') R += C;
  }
  return R;
}

String CurrencyEditFormat() { return ",#." + String(FormatSettings().CurrencyDecimals, '0'); }

bool IsValidFloat(const String& S, Double& Value) {
  const Char Dec = FormatSettings().DecimalSeparator;
  for (Char C : Chars(S))
    if (C != Dec && C != U'+' && C != U'-' && C != U'E' && C != U'e' && !IsDigit(C)) return false;
  if (S == "+" || S == "-") {
    Value = 0;
    return true;
  }
  if (S.size() > 127) return false;
  return TryStrToFloat(S, Value);
}

Integer IntDigitsInText(const String& S) {
  Integer N = 0;
  for (Char C : Chars(S)) {
    if (C == FormatSettings().DecimalSeparator) break;
    if (IsDigit(C)) ++N;
  }
  return N;
}

// ---------------------------------------------------------------- control

VX_PUBLISHED(TDBNumberEditVx) {
  using C = TDBNumberEditVx;
  VX_PUBLISH_DBEDIT(C);
  Prop("currency", &C::Currency, &C::SetCurrency).StoredFn([](TObject* O) {
    return static_cast<C*>(O)->IsCurrencyStored();
  });
  Prop("DecimalPlaces", &C::DecimalPlaces, &C::SetDecimalPlaces).Default(2);
  Prop("DisplayFormat", &C::DisplayFormat, &C::SetDisplayFormat).StoredFn([](TObject* O) {
    return static_cast<C*>(O)->IsDisplayFormatStored();
  });
  Prop("Increment", &C::Increment, &C::SetIncrement).StoredFn([](TObject* O) {
    return static_cast<C*>(O)->Increment() != 1.0;
  });
  Prop("MaxValue", &C::MaxValue, &C::SetMaxValue).StoredFn([](TObject* O) {
    return static_cast<C*>(O)->IsMaxValueStored();
  });
  Prop("MinValue", &C::MinValue, &C::SetMinValue).StoredFn([](TObject* O) {
    return static_cast<C*>(O)->IsMinValueStored();
  });
  Prop("Value", &C::Value, &C::SetValue).StoredFn([](TObject* O) { return static_cast<C*>(O)->IsTextStored(); });
}

TCustomDBNumberEditVx::TCustomDBNumberEditVx(TComponent* AOwner) : TCustomDBEditVx(AOwner) {
  // The main button is the calculator's drop-down button.
  RecreateFactoryParts();
  TControlStyle Style = ControlStyle();
  Style.Exclude(csSetCaption);
  SetControlStyle(Style);
  SetMaxLength(0);
  FDecimalPlaces = 2;
  FIncrement = 1.0;
  FValue = Null();
  DataChanged();
}

// -- properties with field defaults

String TCustomDBNumberEditVx::DisplayFormat() {
  if (FNumberAssigned.Contains(evDisplayFormatVx)) return FDisplayFormat;
  TField* F = Field();
  if (auto* N = dynamic_cast<TNumericField*>(F)) return N->DisplayFormat();
  if (auto* D = dynamic_cast<TDateTimeField*>(F)) return D->DisplayFormat();
  if (auto* T = dynamic_cast<TSQLTimeStampField*>(F)) return T->DisplayFormat();
  if (auto* A = dynamic_cast<TAggregateField*>(F)) return A->DisplayFormat();
  return String();
}

bool TCustomDBNumberEditVx::Currency() {
  if (FNumberAssigned.Contains(evCurrencyVx)) return FCurrency;
  TField* F = Field();
  if (auto* B = dynamic_cast<TFMTBCDField*>(F)) return B->IsCurrency();
  if (auto* B = dynamic_cast<TBCDField*>(F)) return B->IsCurrency();
  if (auto* L = dynamic_cast<TFloatField*>(F)) return L->IsCurrency();
  if (auto* A = dynamic_cast<TAggregateField*>(F)) return A->IsCurrency();
  return false;
}

Double TCustomDBNumberEditVx::MaxValue() {
  if (FNumberAssigned.Contains(evMaxValueVx)) return FMaxValue;
  TField* F = Field();
  if (auto* I = dynamic_cast<TIntegerField*>(F)) return static_cast<Double>(I->MaxValue());
  if (auto* B = dynamic_cast<TBCDField*>(F)) return B->MaxValue().ToDouble();
  if (auto* L = dynamic_cast<TFloatField*>(F)) return L->MaxValue();
  return 0;
}

Double TCustomDBNumberEditVx::MinValue() {
  if (FNumberAssigned.Contains(evMinValueVx)) return FMinValue;
  TField* F = Field();
  if (auto* I = dynamic_cast<TIntegerField*>(F)) return static_cast<Double>(I->MinValue());
  if (auto* B = dynamic_cast<TBCDField*>(F)) return B->MinValue().ToDouble();
  if (auto* L = dynamic_cast<TFloatField*>(F)) return L->MinValue();
  return 0;
}

void TCustomDBNumberEditVx::SetDisplayFormat(const String& Value) {
  if (FNumberAssigned.Contains(evDisplayFormatVx) && Value == FDisplayFormat) return;
  FDisplayFormat = Value;
  FNumberAssigned.Include(evDisplayFormatVx);
  Invalidate();
  DataChanged();
}

void TCustomDBNumberEditVx::SetCurrency(bool Value) {
  if (FNumberAssigned.Contains(evCurrencyVx) && Value == FCurrency) return;
  FCurrency = Value;
  FNumberAssigned.Include(evCurrencyVx);
  Invalidate();
  DataChanged();
}

void TCustomDBNumberEditVx::SetMaxValue(Double Value) {
  if (FNumberAssigned.Contains(evMaxValueVx) && Value == FMaxValue) return;
  FMaxValue = Value;
  FNumberAssigned.Include(evMaxValueVx);
  if (!ComponentState().Contains(csLoading) && DataIndepended()) UpdateData();
}

void TCustomDBNumberEditVx::SetMinValue(Double Value) {
  if (FNumberAssigned.Contains(evMinValueVx) && Value == FMinValue) return;
  FMinValue = Value;
  FNumberAssigned.Include(evMinValueVx);
  if (!ComponentState().Contains(csLoading) && DataIndepended()) UpdateData();
}

void TCustomDBNumberEditVx::SetDecimalPlaces(Cardinal Value) {
  if (FDecimalPlaces == Value) return;
  FDecimalPlaces = Value;
  DataChanged();
  Invalidate();
}

// -- value

Double TCustomDBNumberEditVx::CheckValue(Double X) {
  if (FMaxValue > FMinValue) {
    if (X < FMinValue) X = FMinValue;
    if (X > FMaxValue) X = FMaxValue;
  } else if (FMaxValue < FMinValue) {
    if (FMaxValue == 0) {
      if (X < FMinValue) X = FMinValue;
    } else if (FMinValue == 0) {
      if (X > FMaxValue) X = FMaxValue;
    }
  }
  if (FDecimalPlaces <= 37) {
    if (FDecimalPlaces > 0) {
      Double P = 10;
      for (Cardinal I = 1; I < FDecimalPlaces; ++I) P *= 10;
      X = static_cast<Double>(Round(X * P)) / P;
    } else {
      X = static_cast<Double>(Round(X));
    }
  }
  return X;
}

void TCustomDBNumberEditVx::DataChanged() {
  const String DF = DisplayFormat();
  FEditFormat = DF.empty() && Currency() ? CurrencyEditFormat() : DisplayFormatToEditFormat(DF);
  if (TField* F = Field()) {
    bool Handled = false;
    Variant V;
    if (OnGetFieldData()) OnGetFieldData()(this, V, Handled);
    if (Handled) {
      InternalSetValue(V);
    } else {
      if (!IsAlignmentStored() && F->Alignment() != Alignment() && HandleAllocated()) RecreateWnd();
      InternalSetValue(F->Value());
    }
  } else if (DataIndepended()) {
    InternalSetValue(FDataLink->DataIndependentValue);
  } else {
    InternalSetValue(Null());
  }
  UpdateControlReadOnly();
  SetModified(false);
}

void TCustomDBNumberEditVx::InternalSetControlText(const String& Text) { InternalSetTextOnce(FNumberTextSetting, Text); }

void TCustomDBNumberEditVx::InternalSetValue(const Variant& AValue) {
  if (VarIsNullOrEmpty(AValue)) {
    FValue = Null();
    InternalSetControlText(String());
    return;
  }
  FValue = Variant(AValue.AsDouble());
  FDataLink->Modified();
  if (Focused() && FDataLink->CanModify())
    ReformatEditText(FormatFloat(FEditFormat, FValue.AsDouble()));
  else
    InternalSetControlText(GetDisplayText());
}

String TCustomDBNumberEditVx::GetDisplayText() {
  if (VarIsNullOrEmpty(FValue)) return String();
  const Double V = FValue.AsDouble();
  const String DF = DisplayFormat();
  if (!DF.empty()) return FormatFloat(DF, V);
  if (Currency()) {
    const vx::Currency C = vx::Currency::FromDouble(std::round(V * 10000) / 10000);
    return CurrToStrF(C, ffCurrency, FormatSettings().CurrencyDecimals);
  }
  return FloatToStr(V);
}

void TCustomDBNumberEditVx::InternalSetText(const String& AText) {
  if (AText.empty())
    InternalSetValue(Null());
  else
    InternalSetValue(Variant(static_cast<Double>(StrToFloat(TextToValText(AText)))));
}

void TCustomDBNumberEditVx::InternalUpdatePostData() { FDataLink->SetValue(FValue); }

void TCustomDBNumberEditVx::UpdateValueFromText() {
  const String T = TextToValText(Text());
  if (T.empty()) {
    FValue = Null();
    InternalSetControlText(String());
  } else if (T == "+" || T == "-") {
    FValue = Variant(CheckValue(0));
  } else {
    FValue = Variant(CheckValue(static_cast<Double>(StrToFloat(T))));
  }
}

void TCustomDBNumberEditVx::Change() {
  if (!FNumberTextSetting) {
    ReformatEditText(Text());
    UpdateValueFromText();
  }
  TCustomDBEditVx::Change();
}

void TCustomDBNumberEditVx::ReformatEditText(const String& AText) {
  String T = AText;
  const Integer L = static_cast<Integer>(Chars(T).size());
  const Integer Caret = HandleAllocated() ? SelStart() : 0;
  if (!T.empty() && T != "-") T = TextToValText(T);
  T = FormatFloatStr(T, FEditFormat.find(',') != String::npos);
  if (T == Text()) return;
  InternalSetControlText(T);
  if (Focused() && !ComponentState().Contains(csDesigning)) {
    const Integer NewLen = static_cast<Integer>(Chars(T).size());
    SetSelStart(std::max<Integer>(0, Caret + NewLen - L));
    SetSelLength(0);
  }
}

TAlignment TCustomDBNumberEditVx::DefaultAlignment() {
  return DataIndepended() ? taRightJustify : TCustomDBEditVx::DefaultAlignment();
}

void TCustomDBNumberEditVx::CreateParams(TCreateParams& Params) {
  TCustomDBEditVx::CreateParams(Params);
  Params.Style &= ~DWORD(ES_LEFT | ES_RIGHT | ES_CENTER);
  TAlignment A = Alignment();
  if (UseRightToLeftAlignment() && A != taCenter) A = A == taLeftJustify ? taRightJustify : taLeftJustify;
  Params.Style |= A == taLeftJustify ? ES_LEFT : (A == taRightJustify ? ES_RIGHT : ES_CENTER);
}

void TCustomDBNumberEditVx::IncrementValue(bool IsIncrease) {
  if (FIncrement == 0 || !EditCanModify()) return;
  Double V;
  if (VarIsNullOrEmpty(FValue))
    V = FIncrement;
  else
    V = FValue.AsDouble() + (IsIncrease ? FIncrement : -FIncrement);
  InternalSetValue(Variant(CheckValue(V)));
  if (Focused()) SelectAll();
}

// -- keys, wheel, paste

bool TCustomDBNumberEditVx::IsValidChar(Char Key) {
  const Char Dec = FormatSettings().DecimalSeparator;
  const bool NoSelection = SelLength() == 0;
  if (IsDigit(Key) && NoSelection && IntDigitsInText(Text()) >= 17 - static_cast<Integer>(FDecimalPlaces)) return false;
  if (Key == Dec && FDecimalPlaces == 0) return false;
  std::u32string T = Chars(Text());
  const std::size_t Start = std::min<std::size_t>(static_cast<std::size_t>(SelStart()), T.size());
  const std::size_t Len = std::min<std::size_t>(static_cast<std::size_t>(SelLength()), T.size() - Start);
  T.replace(Start, Len, 1, Key);
  const String Candidate = TextToValText(Utf8Encode(T));
  const std::u32string C = Chars(Candidate);
  const std::size_t D = C.find(Dec);
  if (D != std::u32string::npos) {
    std::size_t End = C.find_first_of(U"Ee", D);
    if (End == std::u32string::npos) End = C.size();
    if (End - D - 1 > FDecimalPlaces) return false;
  }
  if (Candidate.empty()) return true;
  Double V = 0;
  if (!IsValidFloat(Candidate, V)) return false;
  if (V < 0 && FMinValue >= 0 && FMaxValue > 0) return false;
  if (Candidate[0] == '-' && FMinValue >= 0 && FMaxValue > 0) return false;
  return true;
}

void TCustomDBNumberEditVx::KeyPress(Char& Key) {
  if (FCalculatorVisible && (Key == 13 || Key == 27)) {
    CloseUp(Key == 13);
    Key = 0;
    return;
  }
  if (Key == 8 && SelLength() == 0 && SelStart() > 0) {
    const std::u32string T = Chars(Text());
    const std::size_t P = static_cast<std::size_t>(SelStart());
    if (P <= T.size() && T[P - 1] == FormatSettings().ThousandSeparator) {
      SetSelStart(SelStart() - 1);
      Key = 0;
      return;
    }
  }
  if (Key == U'.' || Key == U',') Key = FormatSettings().DecimalSeparator;
  if (Key >= 32 && !IsValidChar(Key)) {
    Key = 0;
    return;
  }
  if (Key == 27) {
    Reset();
    Key = 0;
    return;
  }
  TCustomDBEditVx::KeyPress(Key);
}

void TCustomDBNumberEditVx::KeyDown(Word& Key, TShiftState Shift) {
  TCustomDBEditVx::KeyDown(Key, Shift);
  if ((Key == VK_UP || Key == VK_DOWN) && !ReadOnly()) {
    IncrementValue(Key == VK_UP);
    Key = 0;
  }
}

bool TCustomDBNumberEditVx::CanStep() { return !ReadOnly() && FDataLink->Edit(); }

bool TCustomDBNumberEditVx::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
  return TCustomDBEditVx::DoMouseWheelDown(Shift, MousePos) ||
         StepOnWheelVx(Shift, [this] { return CanStep(); }, [this] { IncrementValue(false); });
}

bool TCustomDBNumberEditVx::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
  return TCustomDBEditVx::DoMouseWheelUp(Shift, MousePos) ||
         StepOnWheelVx(Shift, [this] { return CanStep(); }, [this] { IncrementValue(true); });
}

void TCustomDBNumberEditVx::EditButtonDownDefaultAction(TEditButtonVx* EditButton,
                                                        TEditButtonControlVx* EditButtonControl, bool TopButton,
                                                        bool& AutoRepeat, bool& Handled) {
  if (StepOnUpDownButtonVx(EditButton, [this] { return CanStep(); }, [&] { IncrementValue(TopButton); }, Handled))
    return;
  // Any other button opens the popup; while it shows, the click that
  // follows closes it.
  (void)AutoRepeat;
  if (FDroppedDown) return;
  DropDownAction(EditButton, EditButtonControl, Handled);
  FNoClickCloseUp = true;
}

// -- stepping edits

bool StepOnWheelVx(TShiftState Shift, const std::function<bool()>& CanStep, const std::function<void()>& Step) {
  if (!Shift.Empty() || !CanStep()) return false;
  Step();
  return true;
}

bool StepOnUpDownButtonVx(TEditButtonVx* EditButton, const std::function<bool()>& CanStep,
                          const std::function<void()>& Step, bool& Handled) {
  if (!EditButton || (EditButton->Style() != ebsUpDownVx && EditButton->Style() != ebsAltUpDownVx)) return false;
  if (CanStep()) Step();
  Handled = true;
  return true;
}

// -- popups

void TPopupPressGuardVx::RememberButton(TControl* ButtonControl) {
  if (!ButtonControl || !ButtonControl->Parent()) return;
  const TPoint TL = ButtonControl->ClientToScreen(TPoint(0, 0));
  IgnoreMouseScreenRect = TRect(TL.X, TL.Y, TL.X + ButtonControl->Width(), TL.Y + ButtonControl->Height());
}

void TPopupPressGuardVx::NoteClose() {
  if ((GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0 && IgnoreMouseScreenRect.Contains(SafeGetMouseCursorPos()))
    IgnoreNextDropDown = true;
}

bool TPopupPressGuardVx::SwallowDropDown(bool PopupShowing) {
  if (PopupShowing || !IgnoreNextDropDown) return false;
  IgnoreNextDropDown = false;
  return true;
}

void TPopupPressGuardVx::DropDownPress(TEditButtonControlVx* ButtonControl, const std::function<bool()>& PopupShowing,
                                       const std::function<void()>& EditStep, const std::function<void()>& Open,
                                       const std::function<void()>& MarkDroppedDown, bool& Handled) {
  Handled = true;
  if (SwallowDropDown(PopupShowing())) return;
  if (ButtonControl) ButtonControl->SetAlwaysDown(true);
  EditStep();
  RememberButton(ButtonControl);
  Open();
  if (PopupShowing()) MarkDroppedDown();
  Handled = true;
}

void TakeFocusBackFromPopupVx(TWinControl* Edit, TWinControl* Popup) {
  if (HWND Cap = GetCapture()) SendMessage(Cap, WM_CANCELMODE, 0, 0);
  if (!Popup || !Popup->HandleAllocated() || !Edit->HandleAllocated()) return;
  const HWND F = GetFocus();
  if (F && (F == Popup->Handle() || GetParent(F) == Popup->Handle()) && Edit->CanFocus()) Edit->SetFocus();
}

// -- calculator

TEditButtonVx* TCustomDBNumberEditVx::CreateEditButton() { return new TDropDownEditButtonVx(static_cast<TWinControl*>(this)); }

void TCustomDBNumberEditVx::SetPopupCalculatorClass(TClass Value) {
  if (Value == FPopupCalculatorClass) return;
  FDropDownCalculator.reset();
  FPopupCalculatorClass = Value;
}

TWinControl* TCustomDBNumberEditVx::GetDropDownCalculator() {
  if (!FDropDownCalculator) {
    TClass C = FPopupCalculatorClass ? FPopupCalculatorClass : VexorManager()->PopupCalculatorClass();
    if (!C) return nullptr;
    TObject* O = C->Create(this);
    auto* W = dynamic_cast<TWinControl*>(O);
    if (!W) {
      delete O;
      return nullptr;
    }
    FDropDownCalculator.reset(W);
  }
  return FDropDownCalculator.get();
}

void TCustomDBNumberEditVx::DropDown() {
  if (FCalculatorVisible) return;
  if (FOnDropDown) FOnDropDown(this);
  TWinControl* W = GetDropDownCalculator();
  IPopupCalculatorVx* Calc = W ? Supports<IPopupCalculatorVx>(W) : nullptr;
  if (!Calc) return;
  W->HandleNeeded();
  Calc->SetValue(VarIsNullOrEmpty(FValue) ? Variant(0.0) : FValue);
  Calc->SetFlat(Flat());
  Calc->SetTextHeight(Variant(GetFontTextHeight(nullptr, Font(), true)));
  const TPoint P = AlignDropDownWindow(this, W, UseRightToLeftAlignment() ? daRight : daLeft);
  W->SetBounds(P.X, P.Y, W->Width(), W->Height());
  Calc->Show(P, [this](TWinControl* Control, bool Accept) { CloseWinCallbackProc(Control, Accept); });
  FCalculatorVisible = true;
  FDroppedDown = true;
  if (HandleAllocated()) HideCaret(Handle());
  SetSelLength(0);
  FPressGuard.IgnoreNextDropDown = false;
}

void TCustomDBNumberEditVx::CloseWinCallbackProc(TWinControl*, bool Accept) {
  FPressGuard.NoteClose();
  CloseUp(Accept);
}

void TCustomDBNumberEditVx::CloseUp(bool Accept) {
  if (!FCalculatorVisible) return;
  FCalculatorVisible = false;
  TWinControl* W = FDropDownCalculator.get();
  IPopupCalculatorVx* Calc = W ? Supports<IPopupCalculatorVx>(W) : nullptr;
  TakeFocusBackFromPopupVx(this, W);
  if (Calc) Calc->Hide();
  if (HandleAllocated()) ShowCaret(Handle());
  FDroppedDown = false;
  TCustomDBEditVx::CloseUp(Accept);
  if (Accept && Calc && !ReadOnly() && FDataLink->Edit()) {
    const Variant V = Calc->GetValue();
    switch (VarType(V)) {
      case varSmallint:
      case varInteger:
      case varSingle:
      case varDouble:
      case varCurrency:
        InternalSetValue(Variant(CheckValue(V.AsDouble())));
        FDataLink->Modified();
        if (Focused()) SelectAll();
        break;
      default: break;
    }
  }
  if (FOnCloseUp) FOnCloseUp(this, Accept);
  SetEditButtonClosedUp();
}

void TCustomDBNumberEditVx::DropDownAction(TEditButtonVx* EditButton, TEditButtonControlVx* EditButtonControl,
                                           bool& Handled) {
  FPressGuard.DropDownPress(
      EditButtonControl, [this] { return FCalculatorVisible; },
      [&] { TCustomDBEditVx::DropDownAction(EditButton, EditButtonControl, Handled); }, [this] { DropDown(); },
      [&] { SetEditButtonDroppedDown(EditButton, EditButtonControl); }, Handled);
}

void TCustomDBNumberEditVx::WndProc(TMessage& Message) {
  if (FCalculatorVisible && FDropDownCalculator && FDropDownCalculator->HandleAllocated() &&
      (Message.Msg == WM_KEYDOWN || Message.Msg == WM_CHAR || Message.Msg == WM_SYSKEYDOWN)) {
    const WPARAM K = Message.WParam;
    if (K == 8 || K == 13 || (K >= 32 && K <= 126)) {
      // Enter and Escape close the calculator from the key press.
      if (!(Message.Msg == WM_CHAR && (K == 13 || K == 27))) {
        Message.Result = SendMessage(FDropDownCalculator->Handle(), Message.Msg, Message.WParam, Message.LParam);
        return;
      }
    }
  }
  if (FCalculatorVisible && Message.Msg == CM_MOUSEWHEEL && FDropDownCalculator) {
    if (FDropDownCalculator->Perform(Message.Msg, Message.WParam, Message.LParam) != 0) {
      Message.Result = 1;
      return;
    }
  }
  TCustomDBEditVx::WndProc(Message);
}

void TCustomDBNumberEditVx::CMWantSpecialKey(TMessage& Message) {
  const Word Key = static_cast<Word>(Message.WParam);
  if ((Key == VK_RETURN || Key == VK_ESCAPE) && FCalculatorVisible) {
    Message.Result = 1;
    return;
  }
  TCustomDBEditVx::CMWantSpecialKey(Message);
}

// The clipboard's whole text replaces the value. A text that does not
// convert puts the old text back, selected and focused, and the error
// passes on, as when code sets Text.
void TCustomDBNumberEditVx::PasteNumber() {
  if (!EditCanModify()) return;
  const String Old = Text();
  try {
    const Double V = CheckValue(static_cast<Double>(StrToFloat(TextToValText(ClipboardText()))));
    SetValue(Variant(V));
    UpdateValueFromText();
  } catch (...) {
    InternalSetControlText(Old);
    UpdateValueFromText();
    SelectAll();
    if (CanFocus()) SetFocus();
    throw;
  }
}

// Another control going into cancel mode closes the calculator; so does
// the edit itself (a press on its text), unlike the other popups.
void TCustomDBNumberEditVx::CMCancelMode(TMessage& Message) {
  auto* Sender = reinterpret_cast<TControl*>(Message.LParam);
  TWinControl* Calc = FDropDownCalculator.get();
  if (FCalculatorVisible &&
      (Sender == this || !(Sender && (Sender == Calc || ContainsControl(Sender) || (Calc && Sender->Parent() == Calc)))))
    CloseUp(false);
  TCustomDBEditVx::CMCancelMode(Message);
}

void TCustomDBNumberEditVx::Dispatch(TMessage& Message) {
  if (Message.Msg == WM_PASTE) {
    PasteNumber();
    return;
  }
  if (Message.Msg == WM_KILLFOCUS && FCalculatorVisible && FDropDownCalculator &&
      FDropDownCalculator->HandleAllocated()) {
    const HWND To = reinterpret_cast<HWND>(Message.WParam);
    if (To != FDropDownCalculator->Handle() && GetParent(To) != FDropDownCalculator->Handle()) CloseUp(false);
  }
  TCustomDBEditVx::Dispatch(Message);
}

}  // namespace vx
