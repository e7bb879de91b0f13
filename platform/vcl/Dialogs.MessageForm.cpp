// The message dialog as a real form: icon, text and buttons. The buttons
// and the text are small controls of this file, so that the dialog does not
// depend on the standard controls.

#include <algorithm>

#include "platform/rtl/RtlConsts.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Windows.h"

namespace vx {

namespace {

// A push button: a click (mouse, Space, or Enter and Escape as the default
// and the cancel button) ends the dialog with its modal result.
class TMessageButton : public TCustomControl {
  VX_CLASS(TMessageButton, TCustomControl)
 public:
  // The tab stop lets the keyboard reach the button. The size is only a starting value, since
  // CreateMessageDialog sets the bounds again when it lays out the row.
  explicit TMessageButton(TComponent* AOwner) : TCustomControl(AOwner) {
    SetTabStop(true);
    SetBounds(0, 0, 75, 25);
  }
  // While this stays mrNone, Click leaves the form's modal result alone, so the dialog stays open.
  TModalResult ModalResult = mrNone;
  bool Default = false;
  bool Cancel = false;

  // Mouse, Space and Enter or Escape all end here. Setting the form's modal result is what ends a
  // modal dialog, so nothing is closed or freed directly and the inherited Click can still run on
  // a live button.
  void Click() override {
    if (TCustomForm* F = GetParentForm(this))
      if (ModalResult != mrNone) F->SetModalResult(ModalResult);
    TCustomControl::Click();
  }

 protected:
  void Paint() override {
    TRect R = ClientRect();
    HDC DC = Canvas()->Handle();
    DrawFrameControl(DC, &R, DFC_BUTTON, DFCS_BUTTONPUSH | (FDown ? DFCS_PUSHED : 0));
    if (Focused() || Default) {
      TRect F = ClientRect();
      Canvas()->Brush()->SetColor(clWindowFrame);
      Canvas()->FrameRect(F);
    }
    Canvas()->Font()->Assign(Font());
    // A clear brush keeps the text from filling its background over the button face drawn above.
    Canvas()->Brush()->SetStyle(bsClear);
    String Text = Caption();
    TRect T = ClientRect();
    // The caption moves one pixel right and down with the pushed frame, so the face seems to sink.
    if (FDown) {
      T.Left += 1;
      T.Top += 1;
      T.Right += 1;
      T.Bottom += 1;
    }
    Canvas()->TextRect(T, Text, TTextFormat{tfCenter, tfVerticalCenter, tfSingleLine});
    if (Focused()) {
      TRect Focus = Rect(4, 4, Width() - 4, Height() - 4);
      Canvas()->DrawFocusRect(Focus);
    }
  }
  // Only the look and the focus change here. FDown makes Paint draw the pushed state until MouseUp
  // clears it.
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override {
    if (Button == mbLeft) {
      FDown = true;
      if (CanFocus()) SetFocus();
      Invalidate();
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
  }
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override {
    // FDown is tested so that a release without a matching left press here causes no repaint.
    if (Button == mbLeft && FDown) {
      FDown = false;
      Invalidate();
    }
    TCustomControl::MouseUp(Button, Shift, X, Y);
  }
  // Acts on the press of the key, not on its release. Key is zeroed before Click to mark it as
  // used, and the inherited handler is skipped.
  void KeyDown(Word& Key, TShiftState Shift) override {
    if (Key == VK_SPACE || Key == VK_RETURN) {
      Key = 0;
      Click();
      return;
    }
    TCustomControl::KeyDown(Key, Shift);
  }
  // Enter counts for the default or the focused button, Escape only for the cancel button, and
  // both only without Shift, Ctrl or Alt. A result of 1 reports the key as handled; other keys go
  // on to the inherited handler.
  void CMDialogKey(TMessage& Message) override {
    const Word Key = static_cast<Word>(Message.WParam);
    if (((Key == VK_RETURN && (Default || Focused())) || (Key == VK_ESCAPE && Cancel)) &&
        KeyDataToShiftState(static_cast<LongInt>(Message.LParam)).Empty() && CanFocus()) {
      Click();
      Message.Result = 1;
      return;
    }
    TCustomControl::CMDialogKey(Message);
  }

 private:
  bool FDown = false;
};

// The message text, broken into lines at the dialog's width.
class TMessageText : public TGraphicControl {
  VX_CLASS(TMessageText, TGraphicControl)
 public:
  explicit TMessageText(TComponent* AOwner) : TGraphicControl(AOwner) {}

 protected:
  void Paint() override {
    Canvas()->Font()->Assign(Font());
    Canvas()->Brush()->SetStyle(bsClear);
    TRect R = ClientRect();
    String Text = Caption();
    // Word breaking and no-prefix must match the DrawText flags used for measuring in
    // CreateMessageDialog, or the lines would break differently from the measured size. No-prefix
    // also shows an "&" in the message as it is.
    Canvas()->TextRect(R, Text, TTextFormat{tfWordBreak, tfNoPrefix, tfLeft});
  }
};

// The dialog type's icon, drawn the classic way: a yellow triangle with
// "!", a red disc with a white cross, a blue disc with "i" or "?".
class TMessageIcon : public TGraphicControl {
  VX_CLASS(TMessageIcon, TGraphicControl)
 public:
  TMessageIcon(TComponent* AOwner, TMsgDlgType AType) : TGraphicControl(AOwner), FType(AType) {
    SetBounds(0, 0, 32, 32);
  }
  TMsgDlgType DlgType() const { return FType; }

 protected:
  void Paint() override {
    TCanvas* C = Canvas();
    C->Pen()->SetColor(clBlack);
    if (FType == mtWarning) {
      C->Brush()->SetColor(clYellow);
      C->Polygon({{15, 1}, {30, 29}, {1, 29}});
    } else {
      C->Brush()->SetColor(FType == mtError ? clRed : clBlue);
      C->Ellipse(1, 1, 31, 31);
    }
    C->Font()->SetStyle(TFontStyles{fsBold});
    // A negative height asks for the character height, 18 pixels here, without the internal
    // leading.
    C->Font()->SetHeight(-18);
    C->Font()->SetColor(FType == mtWarning ? clBlack : clWhite);
    C->Brush()->SetStyle(bsClear);
    const char* Glyph = FType == mtWarning ? "!" : FType == mtError ? "X" : FType == mtInformation ? "i" : "?";
    String Text = Glyph;
    // The triangle is widest at its base, so its glyph is centred between 6 and 32, at about 19,
    // instead of at 16 as in the discs.
    TRect R = Rect(0, FType == mtWarning ? 6 : 0, 32, 32);
    C->TextRect(R, Text, TTextFormat{tfCenter, tfVerticalCenter, tfSingleLine});
  }

 private:
  TMsgDlgType FType;
};

// A button's component name: its enumeration name without "mb" ("Yes", "NoToAll").
String ButtonName(TMsgDlgBtn B) { return GetEnumName(TypeInfo<TMsgDlgBtn>(), Integer(B)).substr(2); }

// Pixel sizes of the layout, at 96 pixels per inch.
constexpr Integer Margin = 12, IconTextGap = 12, ButtonGap = 6, ButtonWidth = 75, ButtonHeight = 25;
constexpr Integer TextGapToButtons = 14, MaxTextWidth = 360;

}  // namespace

VX_IMPLEMENT_CLASS(TMessageButton)
VX_IMPLEMENT_CLASS(TMessageText)
VX_IMPLEMENT_CLASS(TMessageIcon)

TForm* CreateMessageDialog(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons) {
  return CreateMessageDialog(Msg, DlgType, Buttons, mbHelp);
}

// The caller owns the returned form, which has no owner. The form in turn owns the icon, text and
// buttons, so deleting it frees them too.
TForm* CreateMessageDialog(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                           TMsgDlgBtn DefaultButton) {
  if (Buttons.Empty()) throw EInvalidOperation(SDlgBadMessageButtons);
  auto* F = new TForm(nullptr);
  try {
    F->SetBorderStyle(bsDialog);
    F->SetPosition(poScreenCenter);
    F->SetCaption(MessageDialogTitle(DlgType));

    // Measure the text with the form's font, broken at the widest line allowed.
    TRect TextRect = Rect(0, 0, MaxTextWidth, 0);
    {
      // The screen's DC serves for measuring, as the form needs no window for it. The old font
      // goes back in before the release, because a font must not stay selected in a DC.
      HDC DC = GetDC(nullptr);
      HGDIOBJ Old = SelectObject(DC, F->Font()->Handle());
      // DT_CALCRECT draws nothing and only adjusts the rectangle: short text narrows it, and a
      // single word wider than MaxTextWidth widens it.
      vx::DrawText(DC, Msg, &TextRect, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_LEFT);
      SelectObject(DC, Old);
      ReleaseDC(nullptr, DC);
    }
    // At least one pixel each way, so an empty message still gives a usable size.
    const Integer TextW = std::max<Integer>(TextRect.Right, 1), TextH = std::max<Integer>(TextRect.Bottom, 1);

    Integer TextLeft = Margin;
    Integer Top = Margin;
    if (DlgType != mtCustom) {
      auto* Icon = new TMessageIcon(F, DlgType);
      Icon->SetName("Image");
      Icon->SetParent(F);
      Icon->SetBounds(Margin, Margin, 32, 32);
      TextLeft = Margin + 32 + IconTextGap;
    }
    auto* Text = new TMessageText(F);
    Text->SetName("Message");
    Text->SetParent(F);
    Text->SetCaption(Msg);
    const Integer IconH = DlgType != mtCustom ? 32 : 0;
    // Text lower than the icon is centred beside it: with a height of 16 it starts at 12 + (32 -
    // 16) / 2 = 20. Taller text starts at the top margin.
    Text->SetBounds(TextLeft, Top + std::max<Integer>(0, (IconH - TextH) / 2), TextW, TextH);

    const std::vector<TMsgDlgBtn> Order = MessageDialogButtons(Buttons);
    const Integer N = Integer(Order.size());
    const Integer ButtonsW = N * ButtonWidth + (N - 1) * ButtonGap;
    // The wider of text and button row decides. With an icon, text 200 wide and three buttons, the
    // text ends at 56 + 200 = 256 and the row (3 * 75 + 2 * 6 = 237) at 249, so the width is 256 +
    // 12 = 268.
    const Integer ContentW = std::max(TextLeft + TextW, Margin + ButtonsW) + Margin;
    const Integer ButtonTop = Top + std::max(IconH, TextH) + TextGapToButtons;
    F->SetClientWidth(ContentW);
    F->SetClientHeight(ButtonTop + ButtonHeight + Margin);

    const TMsgDlgBtn Def = DefaultMessageButton(Buttons, DefaultButton);
    const TMsgDlgBtn Esc = CancelMessageButton(Buttons);
    // Centres the row; in the example above, (268 - 237) / 2 gives 15.
    Integer X = (ContentW - ButtonsW) / 2;
    for (TMsgDlgBtn B : Order) {
      auto* Btn = new TMessageButton(F);
      Btn->SetName(ButtonName(B));
      Btn->SetParent(F);
      Btn->SetCaption(ButtonCaption(B));
      Btn->ModalResult = ModalResultOfButton(B);
      Btn->Default = B == Def;
      Btn->Cancel = B == Esc;
      Btn->SetBounds(X, ButtonTop, ButtonWidth, ButtonHeight);
      // Done after SetParent, since the active control has to be on the form.
      if (B == Def) F->SetActiveControl(Btn);
      X += ButtonWidth + ButtonGap;
    }
  } catch (...) {
    // Frees the half-built form with the controls it already owns, then passes the exception on.
    delete F;
    throw;
  }
  return F;
}

}  // namespace vx
