// Labels, static texts, push buttons, check boxes, radio buttons and group
// boxes, drawn in the classic look.

#include <algorithm>

#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/StdCtrlsInternal.h"
#include "platform/win/Windows.h"

namespace vx {

// Draws and drives the windowless label, the static text, the push, check and radio buttons and
// the group box. The text helpers at the top measure and draw the captions for the whole family. A
// button keeps its press state in TButtonControl: mouse, space bar and button messages change it,
// a completed press ends in Activate, and the descendants paint from the state. Accelerators
// arrive as CM_DIALOGCHAR; the control that takes one sets Result to 1, and one that does not
// leaves Result alone so that the search can go on.
VX_IMPLEMENT_CLASS(TCustomLabel)
VX_IMPLEMENT_CLASS(TLabel)
VX_IMPLEMENT_CLASS(TCustomStaticText)
VX_IMPLEMENT_CLASS(TStaticText)
VX_IMPLEMENT_CLASS(TButtonControl)
VX_IMPLEMENT_CLASS(TCustomButton)
VX_IMPLEMENT_CLASS(TButton)
VX_IMPLEMENT_CLASS(TCustomCheckBox)
VX_IMPLEMENT_CLASS(TCheckBox)
VX_IMPLEMENT_CLASS(TRadioButton)
VX_IMPLEMENT_CLASS(TCustomGroupBox)
VX_IMPLEMENT_CLASS(TGroupBox)

// ---------------------------------------------------------------------------
// Text helpers shared by the standard controls

bool IsAccel(Word VK, const String& Str) { return VK != 0 && IsHotkey(Str, CharToStr(static_cast<Char>(VK))); }

namespace stdctrls {

// R is passed by reference because DT_CALCRECT makes DrawText write the measured size into it.
// Font and background mode are put back before returning; the text colour stays set to Color.
Integer DrawControlText(HDC DC, TFont* Font, const String& Text, TRect& R, UINT Flags, TColor Color) {
  HGDIOBJ Old = SelectObject(DC, Font->Handle());
  SetTextColor(DC, ColorToRGB(Color));
  const Integer OldMode = SetBkMode(DC, TRANSPARENT);
  const Integer H = DrawText(DC, Text, &R, Flags);
  SetBkMode(DC, OldMode);
  // A font cannot be deleted while a DC still has it selected, so the former object goes back in.
  SelectObject(DC, Old);
  return H;
}

void DrawStateText(HDC DC, TFont* Font, const String& Text, TRect R, UINT Flags, bool Enabled, TColor Color) {
  if (Enabled) {
    DrawControlText(DC, Font, Text, R, Flags, Color);
    return;
  }
  // The classic engraved look of disabled text.
  TRect Shifted = R;
  OffsetRect(Shifted, 1, 1);
  // The light copy goes down first, one pixel right and down, and the dark copy at R covers it
  // where they overlap. In the other order the highlight would cut into the letters.
  DrawControlText(DC, Font, Text, Shifted, Flags, clBtnHighlight);
  DrawControlText(DC, Font, Text, R, Flags, clBtnShadow);
}

// Measures on a memory DC, so no window is needed. MaxWidth matters with DT_WORDBREAK, where the
// text wraps at it; without wrapping, DrawText widens the rectangle to the text.
TSize MeasureControlText(TFont* Font, const String& Text, UINT Flags, Integer MaxWidth) {
  HDC DC = CreateCompatibleDC(nullptr);
  TRect R(0, 0, MaxWidth > 0 ? MaxWidth : 0, 0);
  // Empty text, or a lone "&" taken as a prefix, has nothing to draw and would measure without a
  // height. A blank stands in, so the result keeps the height of one line.
  const String S = Text.empty() || ((Flags & DT_NOPREFIX) == 0 && Text[0] == '&' && Text.size() == 1) ? " " : Text;
  DrawControlText(DC, Font, S, R, Flags | DT_CALCRECT, clWindowText);
  DeleteDC(DC);
  return TSize{R.Width(), R.Height()};
}

Integer FontHeight(TFont* Font) { return MeasureControlText(Font, "0", DT_SINGLELINE, 0).cy; }

}  // namespace stdctrls

using namespace stdctrls;

namespace {

// Side in pixels of the square for the check or radio mark. PaintCheckControl leaves 4 pixels
// beside it, so a caption right of the box starts at 13 + 4 = 17.
constexpr Integer CheckSize = 13;

UINT AlignmentFlags(TAlignment A) {
  switch (A) {
    case taRightJustify: return DT_RIGHT;
    case taCenter: return DT_CENTER;
    default: return DT_LEFT;
  }
}

// Where a caption of height TextH goes in R for a layout.
void LayoutText(TRect& R, Integer TextH, TTextLayout Layout) {
  // Top moves first and Bottom is derived from it. With R from 0 to 40 and a text height of 16,
  // centring gives 12 to 28 and bottom layout 24 to 40. A text of height 60 centred there starts
  // at -10 and is cut at both ends.
  if (Layout == tlCenter) R.Top += (R.Height() - TextH) / 2;
  else if (Layout == tlBottom) R.Top = R.Bottom - TextH;
  R.Bottom = R.Top + TextH;
}

}  // namespace

// ---------------------------------------------------------------------------
// TCustomLabel

TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
  // csOpaque says that the label paints its whole area. SetTransparent takes it out and puts it
  // back, and the style has to stay in step with what Paint fills.
  SetControlStyle(ControlStyle() + TControlStyle{csOpaque, csReplicatable});
  SetBounds(0, 0, 65, 17);
  // The base version is named on purpose: this class's SetAutoSize would also run AdjustBounds and
  // measure a label still under construction.
  TControl::SetAutoSize(true);
}

void TCustomLabel::SetFocusControl(TWinControl* Value) {
  if (FFocusControl == Value) return;
  // The pointer is not owned. The free notification is moved from the old control to the new one,
  // so that Notification hears when the present one is destroyed.
  if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
  FFocusControl = Value;
  if (Value) Value->FreeNotification(this);
}

void TCustomLabel::Notification(TComponent* AComponent, TOperation Operation) {
  TGraphicControl::Notification(AComponent, Operation);
  // Without this the next accelerator would call CanFocus on a control that no longer exists.
  if (Operation == opRemove && AComponent == FFocusControl) FFocusControl = nullptr;
}

void TCustomLabel::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout Value) {
  if (FLayout == Value) return;
  FLayout = Value;
  Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool Value) {
  if (FShowAccelChar == Value) return;
  FShowAccelChar = Value;
  // The width depends on this setting: "&Name" is measured as "Name" with a prefix and with the
  // ampersand without one.
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::SetTransparent(bool Value) {
  if (FTransparent == Value) return;
  FTransparent = Value;
  TControlStyle S = ControlStyle();
  if (Value) S.Exclude(csOpaque); else S.Include(csOpaque);
  SetControlStyle(S);
  Invalidate();
}

void TCustomLabel::SetWordWrap(bool Value) {
  if (FWordWrap == Value) return;
  FWordWrap = Value;
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::SetAutoSize(bool Value) {
  // The value is stored before AdjustBounds, which reads it back through AutoSize. Switched off,
  // AdjustBounds returns at once and the label keeps its present size.
  TGraphicControl::SetAutoSize(Value);
  AdjustBounds();
}

void TCustomLabel::Loaded() {
  TGraphicControl::Loaded();
  // AdjustBounds does nothing while csLoading is set, so the size for the loaded caption, font and
  // wrapping is worked out here.
  AdjustBounds();
}

UINT TCustomLabel::DrawTextBiDiModeFlags(UINT Flags) const {
  if (UseRightToLeftReading()) Flags |= DT_RTLREADING;
  return Flags;
}

// Works in two modes: with DT_CALCRECT it changes Rect and draws nothing, otherwise it draws and
// leaves the caller's Rect as it is. Paint and AdjustBounds both measure through it, so size and
// drawing follow the same prefix and reading-order rules.
void TCustomLabel::DoDrawText(TRect& Rect, UINT Flags) {
  String Text = Caption();
  if ((Flags & DT_CALCRECT) != 0 && (Text.empty() || (FShowAccelChar && Text == "&"))) Text.assign(1, ' ');
  if (!FShowAccelChar) Flags |= DT_NOPREFIX;
  Flags = DrawTextBiDiModeFlags(Flags);
  if (Flags & DT_CALCRECT) {
    // The width coming in is the wrap limit, and Left and Top stay. A caption that wraps into two
    // lines of 13 pixels in a width of 100 comes back as wide as its longer line and 26 high.
    const TSize S = MeasureControlText(Font(), Text, Flags & ~DT_CALCRECT, Rect.Width());
    Rect.Right = Rect.Left + S.cx;
    Rect.Bottom = Rect.Top + S.cy;
    return;
  }
  DrawStateText(Canvas()->Handle(), Font(), Text, Rect, Flags, Enabled(), Font()->Color());
}

void TCustomLabel::Paint() {
  TCanvas* C = Canvas();
  const TRect Client = ClientRect();
  if (!FTransparent) {
    C->Brush()->SetColor(Color());
    C->Brush()->SetStyle(bsSolid);
    C->FillRect(Client);
  }
  UINT Flags = DT_EXPANDTABS | AlignmentFlags(FAlignment) | (FWordWrap ? DT_WORDBREAK : 0);
  TRect R = Client;
  if (FLayout != tlTop) {
    // Measuring shrinks the rectangle to the text, so it is done on a copy. R has to keep the full
    // client width for DT_RIGHT and DT_CENTER to align against.
    TRect Calc = Client;
    DoDrawText(Calc, Flags | DT_CALCRECT);
    LayoutText(R, Calc.Height(), FLayout);
  }
  DoDrawText(R, Flags);
}

void TCustomLabel::AdjustBounds() {
  if (ComponentState().Contains(csLoading) || !AutoSize()) return;
  TRect R = ClientRect();
  DoDrawText(R, DT_EXPANDTABS | (FWordWrap ? DT_WORDBREAK : 0) | DT_CALCRECT);
  // The edge the caption is aligned to stays in place. For a label at Left 100, width 65, whose
  // text now needs 41, right alignment moves it to 124 and keeps the right edge at 165; centring
  // moves it to 112.
  Integer X = Left();
  if (FAlignment == taRightJustify) X += Width() - R.Width();
  else if (FAlignment == taCenter) X += (Width() - R.Width()) / 2;
  SetBounds(X, Top(), R.Width(), R.Height());
}

void TCustomLabel::CMTextChanged(TMessage& Message) {
  TGraphicControl::CMTextChanged(Message);
  // Invalidate runs while the label still has its old bounds, so the place of a longer former
  // caption is repainted too. It is also needed when the new text happens to have the same size.
  Invalidate();
  AdjustBounds();
}

void TCustomLabel::CMFontChanged(TMessage& Message) {
  TGraphicControl::CMFontChanged(Message);
  AdjustBounds();
}

void TCustomLabel::Dispatch(TMessage& Message) {
  if (Message.Msg == CM_DIALOGCHAR) {
    // The label cannot take the focus itself and passes it to FFocusControl, which is tested for
    // null before CanFocus is asked. Without a match the message ends here with Result unchanged.
    if (FFocusControl && Enabled() && FShowAccelChar && IsAccel(static_cast<Word>(Message.WParam), Caption()) &&
        FFocusControl->CanFocus()) {
      FFocusControl->SetFocus();
      Message.Result = 1;
    }
    return;
  }
  TGraphicControl::Dispatch(Message);
}

// ---------------------------------------------------------------------------
// TCustomStaticText

TCustomStaticText::TCustomStaticText(TComponent* AOwner) : TCustomControl(AOwner) {
  SetControlStyle(TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csReplicatable, csDoubleClicks});
  SetBounds(0, 0, 65, 17);
}

void TCustomStaticText::SetFocusControl(TWinControl* Value) {
  if (FFocusControl == Value) return;
  if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
  FFocusControl = Value;
  if (Value) Value->FreeNotification(this);
}

void TCustomStaticText::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FFocusControl) FFocusControl = nullptr;
}

void TCustomStaticText::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  Invalidate();
}

void TCustomStaticText::SetLayout(TTextLayout Value) {
  if (FLayout == Value) return;
  FLayout = Value;
  Invalidate();
}

void TCustomStaticText::SetBorderStyle(TStaticBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  // The border is part of the window style that CreateParams supplies, so the window is made again
  // to show it.
  RecreateWnd();
}

void TCustomStaticText::SetShowAccelChar(bool Value) {
  if (FShowAccelChar == Value) return;
  FShowAccelChar = Value;
  Invalidate();
}

void TCustomStaticText::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  if (FBorderStyle == sbsSingle) Params.Style |= WS_BORDER;
  else if (FBorderStyle == sbsSunken) Params.ExStyle |= WS_EX_STATICEDGE;
}

void TCustomStaticText::Paint() {
  TCanvas* C = Canvas();
  const TRect Client = ClientRect();
  C->Brush()->SetColor(Color());
  C->Brush()->SetStyle(bsSolid);
  C->FillRect(Client);
  const UINT Flags = DT_EXPANDTABS | DT_WORDBREAK | AlignmentFlags(FAlignment) | (FShowAccelChar ? 0 : DT_NOPREFIX);
  TRect R = Client;
  // The text always wraps here, so its height depends on the client width, which goes in as the
  // limit. The measured height is used and the measured width dropped, leaving R its full width
  // for the alignment.
  if (FLayout != tlTop) LayoutText(R, MeasureControlText(Font(), Caption(), Flags, R.Width()).cy, FLayout);
  DrawStateText(C->Handle(), Font(), Caption(), R, Flags, Enabled(), Font()->Color());
}

void TCustomStaticText::CMDialogChar(TMessage& Message) {
  if (FFocusControl && Enabled() && FShowAccelChar && IsAccel(static_cast<Word>(Message.WParam), Caption()) &&
      FFocusControl->CanFocus()) {
    FFocusControl->SetFocus();
    Message.Result = 1;
  }
}

void TCustomStaticText::CMTextChanged(TMessage& Message) {
  TCustomControl::CMTextChanged(Message);
  Invalidate();
}

// ---------------------------------------------------------------------------
// TButtonControl

TButtonControl::TButtonControl(TComponent* AOwner) : TCustomControl(AOwner) {
  // Clicks come from the press logic below, not from TControl's mouse-up.
  SetControlStyle(TControlStyle{csCaptureMouse, csSetCaption, csReplicatable});
}

void TButtonControl::SetWordWrap(bool Value) {
  if (FWordWrap == Value) return;
  FWordWrap = Value;
  Invalidate();
}

// FPressed is the look alone; FMouseDown and FSpaceDown record what holds the button down. The
// early return keeps mouse moves inside a pressed button from repainting it.
void TButtonControl::SetPressed(bool Value) {
  if (FPressed == Value) return;
  FPressed = Value;
  Invalidate();
}

void TButtonControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  // Other mouse buttons and a disabled control go straight to the inherited handling. FMouseDown
  // then stays false, and MouseUp does not count the release as a click.
  if (Button == mbLeft && Enabled()) {
    if (CanFocus() && !Focused()) SetFocus();
    FMouseDown = true;
    SetPressed(true);
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TButtonControl::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  // Dragging out of the button lifts it and dragging back presses it again, as FMouseDown lasts
  // until the release. csCaptureMouse in the constructor keeps the moves coming from outside the
  // bounds.
  if (FMouseDown) SetPressed(ClientRect().Contains(TPoint(X, Y)));
  TCustomControl::MouseMove(Shift, X, Y);
}

void TButtonControl::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft && FMouseDown) {
    FMouseDown = false;
    // Inside has to be worked out before SetPressed changes FPressed. The press is over before
    // Activate runs, so a click handler that opens a dialog leaves a released button behind. The
    // button stays down if the space bar still holds it.
    const bool Inside = FPressed && ClientRect().Contains(TPoint(X, Y));
    SetPressed(FSpaceDown);
    if (Inside) Activate();
  }
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TButtonControl::KeyDown(Word& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  // The inherited call comes first, so a key handler that sets Key to 0 stops the press. Alt+Space
  // is left alone because it opens the window menu. Key is cleared to show that it was used.
  if (Key == VK_SPACE && !Shift.Contains(ssAlt)) {
    FSpaceDown = true;
    SetPressed(true);
    Key = 0;
  }
}

void TButtonControl::KeyUp(Word& Key, TShiftState Shift) {
  TCustomControl::KeyUp(Key, Shift);
  // The click comes with the release, and only if the press began here: a space bar pressed in
  // another control and released in this one finds FSpaceDown false. The look stays pressed while
  // the mouse still holds the button.
  if (Key == VK_SPACE && FSpaceDown) {
    FSpaceDown = false;
    SetPressed(FMouseDown);
    Key = 0;
    Activate();
  }
}

void TButtonControl::WMKillFocus(TMessage& Message) {
  // The key release will go to another window, so the space press is dropped without a click. A
  // mouse press goes on, since it is ended by MouseUp.
  FSpaceDown = false;
  if (!FMouseDown) SetPressed(false);
  TCustomControl::WMKillFocus(Message);
}

void TButtonControl::CMDialogChar(TMessage& Message) {
  if (IsAccel(static_cast<Word>(Message.WParam), Caption()) && CanFocus()) {
    SetFocus();
    Activate();
    Message.Result = 1;
    return;
  }
  TCustomControl::CMDialogChar(Message);
}

void TButtonControl::CMTextChanged(TMessage& Message) {
  TCustomControl::CMTextChanged(Message);
  Invalidate();
}

void TButtonControl::CMEnabledChanged(TMessage& Message) {
  TCustomControl::CMEnabledChanged(Message);
  Invalidate();
}

void TButtonControl::CMFocusChanged(TMessage& Message) {
  Invalidate();
  TCustomControl::CMFocusChanged(Message);
}

void TButtonControl::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case BM_CLICK:
      if (Enabled()) Activate();
      return;
    case BM_GETCHECK: Message.Result = GetChecked() ? BST_CHECKED : BST_UNCHECKED; return;
    // Two states are known here, so a value other than BST_CHECKED unchecks. TCustomCheckBox takes
    // this message earlier for its third state.
    case BM_SETCHECK: SetChecked(Message.WParam == BST_CHECKED); return;
    case BM_GETSTATE:
      Message.Result = (GetChecked() ? BST_CHECKED : 0) | (FPressed ? BST_PUSHED : 0) | (Focused() ? BST_FOCUS : 0);
      return;
    // Changes the look without setting FMouseDown or FSpaceDown, so a later release does not turn
    // it into a click.
    case BM_SETSTATE: SetPressed(Message.WParam != 0); return;
    default: break;
  }
  TCustomControl::Dispatch(Message);
}

void TButtonControl::DrawCaption(TCanvas* ACanvas, TRect R, UINT Flags) {
  // DT_SINGLELINE has to go as well, since it would keep DrawText from breaking the lines.
  if (FWordWrap) Flags = (Flags & ~DT_SINGLELINE) | DT_WORDBREAK;
  DrawStateText(ACanvas->Handle(), Font(), Caption(), R, Flags, Enabled(), Font()->Color());
}

// ---------------------------------------------------------------------------
// TCustomButton

TCustomButton::TCustomButton(TComponent* AOwner) : TButtonControl(AOwner) {
  SetTabStop(true);
  SetBounds(0, 0, 75, 25);
  // DrawButtonFace takes clBtnFace to mean no colour of its own and leaves the system's face as
  // drawn. ParentColor is off so that a coloured parent does not change that.
  SetColor(clBtnFace);
  SetParentColor(false);
}

void TCustomButton::Click() {
  if (TCustomForm* Form = GetParentForm(this))
    if (FModalResult != mrNone) Form->SetModalResult(FModalResult);
  TButtonControl::Click();
}

void TCustomButton::SetButtonStyle(bool ADefault) {
  // FActive marks the button that Enter clicks now and that wears the dark frame. FDefault marks
  // the one that gets this role while no push button has the focus.
  if (FActive == ADefault) return;
  FActive = ADefault;
  Invalidate();
}

void TCustomButton::SetDefault(bool Value) {
  FDefault = Value;
  TWinControl* Root = GetRootParent(this);
  TWinControl* Focus = Root ? Root->FocusedControl() : nullptr;
  // A focused push button holds the active role, whatever FDefault says. If Cancel has the focus,
  // making OK the default does not activate OK yet; CMFocusChanged does so once the focus moves on
  // to, say, an edit. Without a root parent FDefault decides.
  if (Focus && Focus->InheritsFrom(TCustomButton::StaticClass())) SetButtonStyle(Focus == this);
  else SetButtonStyle(FDefault);
}

void TCustomButton::CMFocusChanged(TMessage& Message) {
  // The cast gives null for a control that is not a push button. On an edit or a check box the
  // default button is therefore active, and on another push button this one steps back.
  auto* Focus = dynamic_cast<TCustomButton*>(MessageControl(Message));
  SetButtonStyle(Focus ? Focus == this : FDefault);
  TButtonControl::CMFocusChanged(Message);
}

void TCustomButton::CMDialogKey(TMessage& Message) {
  const Word Key = static_cast<Word>(Message.WParam);
  // Enter follows FActive, so it clicks the focused push button before the default one; Escape
  // follows FCancel wherever the focus is. With Shift, Ctrl or Alt held the key goes to the
  // inherited handling.
  if (((Key == VK_RETURN && FActive) || (Key == VK_ESCAPE && FCancel)) &&
      KeyDataToShiftState(static_cast<LongInt>(Message.LParam)).Empty() && CanFocus()) {
    Click();
    Message.Result = 1;
    return;
  }
  TButtonControl::CMDialogKey(Message);
}

void TCustomButton::WMGetDlgCode(TMessage& Message) {
  Message.Result = DLGC_BUTTON | (FActive ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
}

void TCustomButton::Dispatch(TMessage& Message) {
  // A push button's accelerator clicks it without taking the focus.
  if (Message.Msg == CM_DIALOGCHAR) {
    if (IsAccel(static_cast<Word>(Message.WParam), Caption()) && CanFocus()) {
      Click();
      Message.Result = 1;
    } else {
      // Goes past TButtonControl::CMDialogChar, which takes the focus for an accelerator.
      TCustomControl::CMDialogChar(Message);
    }
    return;
  }
  TButtonControl::Dispatch(Message);
}

TRect TCustomButton::DrawButtonFace(TCanvas* ACanvas) {
  HDC DC = ACanvas->Handle();
  TRect R = ClientRect();
  if (FActive || Focused()) {
    // The default button's extra dark frame.
    HBRUSH Frame = GetSysColorBrush(COLOR_WINDOWFRAME);
    FrameRect(DC, &R, Frame);
    InflateRect(R, -1, -1);
  }
  if (Pressed() && (FActive || Focused())) {
    // A pressed default button is drawn flat with a shadow frame.
    FrameRect(DC, &R, GetSysColorBrush(COLOR_BTNSHADOW));
    TRect Inner = R;
    InflateRect(Inner, -1, -1);
    FillRect(DC, &Inner, GetSysColorBrush(COLOR_BTNFACE));
  } else {
    DrawFrameControl(DC, &R, DFC_BUTTON, DFCS_BUTTONPUSH | (Pressed() ? DFCS_PUSHED : 0));
  }
  // The system draws the face in its own colour, so another colour is filled in afterwards, two
  // pixels inside so that the edges stay.
  if (Color() != clBtnFace) {
    TRect Face = R;
    InflateRect(Face, -2, -2);
    ACanvas->Brush()->SetColor(Color());
    ACanvas->Brush()->SetStyle(bsSolid);
    ACanvas->FillRect(Face);
  }
  // What is returned is the room for the caption. A default button of 75 by 25 loses one pixel to
  // the frame and two to the edge, leaving 3,3 to 72,22; pressed, it moves to 4,4 to 73,23 and the
  // caption follows the button down.
  TRect Room = R;
  InflateRect(Room, -2, -2);
  if (Pressed()) OffsetRect(Room, 1, 1);
  return Room;
}

void TCustomButton::Paint() {
  TCanvas* C = Canvas();
  const TRect Room = DrawButtonFace(C);
  DrawCaption(C, Room, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  if (Focused()) {
    TRect F = ClientRect();
    InflateRect(F, -4, -4);
    // The focus rectangle is drawn by inversion, so it comes last and once, over the finished
    // caption.
    C->DrawFocusRect(F);
  }
}

// ---------------------------------------------------------------------------
// TCustomCheckBox

TCustomCheckBox::TCustomCheckBox(TComponent* AOwner) : TButtonControl(AOwner) {
  SetTabStop(true);
  SetBounds(0, 0, 97, 17);
}

void TCustomCheckBox::SetState(TCheckBoxState Value) {
  if (FState == Value) return;
  // The new state is in place before Click, so a handler reads the new value. A change made by the
  // program clicks as well, unless clicks are disabled or the form is loading.
  FState = Value;
  Invalidate();
  if (!ClicksDisabled() && !ComponentState().Contains(csLoading)) Click();
}

void TCustomCheckBox::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  Invalidate();
}

void TCustomCheckBox::Toggle() {
  switch (FState) {
    // With AllowGrayed the order is unchecked, grayed, checked, unchecked. Without it the box
    // alternates between two states, and a grayed state set by the program goes to checked.
    case cbUnchecked: SetState(FAllowGrayed ? cbGrayed : cbChecked); break;
    case cbChecked: SetState(cbUnchecked); break;
    case cbGrayed: SetState(cbChecked); break;
  }
}

void TCustomCheckBox::WMGetDlgCode(TMessage& Message) { Message.Result = DLGC_BUTTON; }

void TCustomCheckBox::Dispatch(TMessage& Message) {
  // The check messages are taken before TButtonControl sees them, because its version cannot tell
  // grayed from checked.
  if (Message.Msg == BM_SETCHECK) {
    SetState(Message.WParam == BST_INDETERMINATE ? cbGrayed
                                                 : (Message.WParam == BST_CHECKED ? cbChecked : cbUnchecked));
    return;
  }
  if (Message.Msg == BM_GETCHECK) {
    Message.Result = FState == cbGrayed ? BST_INDETERMINATE : (FState == cbChecked ? BST_CHECKED : BST_UNCHECKED);
    return;
  }
  TButtonControl::Dispatch(Message);
}

namespace stdctrls {

// Draws a check box or radio button: the box (or circle) on the side
// Alignment gives, the caption beside it, the focus rectangle round it.
void PaintCheckControl(TButtonControl* Control, TCanvas* C, UINT BoxState, TAlignment Alignment, bool WordWrap,
                       TColor Color, TFont* Font, const String& Caption, bool Focused) {
  const TRect Client = Control->ClientRect();
  C->Brush()->SetColor(Color);
  C->Brush()->SetStyle(bsSolid);
  C->FillRect(Client);
  // taRightJustify puts the caption right of the box, so the box is on the left; right-to-left
  // alignment swaps the sides. The test is an exclusive or, so taLeftJustify with right-to-left
  // alignment also has the box on the left.
  const bool BoxLeft = (Alignment == taRightJustify) != Control->UseRightToLeftAlignment();
  const Integer BoxTop = (Client.Height() - CheckSize) / 2;
  TRect Box(0, BoxTop, CheckSize, BoxTop + CheckSize);
  if (!BoxLeft) OffsetRect(Box, Client.Right - CheckSize, 0);
  if (!Control->Enabled()) BoxState |= DFCS_INACTIVE;
  if (Control->Pressed()) BoxState |= DFCS_PUSHED;
  DrawFrameControl(C->Handle(), &Box, DFC_BUTTON, BoxState);
  TRect Text = Client;
  // In a control 97 wide the text gets 17 to 97 beside a left box, or 0 to 80 beside a right one.
  if (BoxLeft) Text.Left = CheckSize + 4; else Text.Right = Client.Right - CheckSize - 4;
  const UINT Flags = (WordWrap ? DT_WORDBREAK : DT_SINGLELINE) | (BoxLeft ? DT_LEFT : DT_RIGHT);
  const TSize Ext = MeasureControlText(Font, Caption, Flags, Text.Width());
  TRect TextR = Text;
  TextR.Top = (Client.Height() - Ext.cy) / 2;
  TextR.Bottom = TextR.Top + Ext.cy;
  DrawStateText(C->Handle(), Font, Caption, TextR, Flags, Control->Enabled(), Font->Color());
  if (Focused) {
    TRect F(TextR.Left - 1, TextR.Top - 1, TextR.Left + std::min(Ext.cx, Text.Width()) + 1, TextR.Bottom + 1);
    // The rectangle was built from the left edge, while this text ends at Text.Right. For a text
    // 30 wide in 0 to 80, -1 to 31 moves by 50 and becomes 49 to 81.
    if (!BoxLeft) OffsetRect(F, Text.Right - (TextR.Left + std::min(Ext.cx, Text.Width())), 0);
    F.Top = std::max(F.Top, 0);
    F.Bottom = std::min(F.Bottom, Client.Bottom);
    C->DrawFocusRect(F);
  }
}

}  // namespace stdctrls

void TCustomCheckBox::Paint() {
  UINT S = DFCS_BUTTONCHECK;
  if (FState == cbChecked) S |= DFCS_CHECKED;
  else if (FState == cbGrayed) S = DFCS_BUTTON3STATE | DFCS_CHECKED;
  PaintCheckControl(this, Canvas(), S, FAlignment, WordWrap(), Color(), Font(), Caption(), Focused());
}

// ---------------------------------------------------------------------------
// TRadioButton

TRadioButton::TRadioButton(TComponent* AOwner) : TButtonControl(AOwner) { SetBounds(0, 0, 113, 17); }

void TRadioButton::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  Invalidate();
}

void TRadioButton::SetChecked(bool Value) {
  if (FChecked == Value) return;
  FChecked = Value;
  // Only the checked button of a group is a tab stop: Tab enters the group there.
  SetTabStop(Value);
  Invalidate();
  // An unchecked button stops here, without a click. This also ends the recursion, as the siblings
  // are called with false and never look at their own siblings.
  if (!Value) return;
  if (TWinControl* P = Parent()) {
    // The group is the radio buttons with the same parent, so those in another group box are
    // independent. The siblings are cleared before Click, so the handler finds one button checked.
    const std::vector<TControl*> Siblings = P->ControlList();
    for (TControl* C : Siblings)
      if (auto* R = dynamic_cast<TRadioButton*>(C); R && R != this) R->SetChecked(false);
  }
  if (!ClicksDisabled() && !ComponentState().Contains(csLoading)) Click();
}

void TRadioButton::KeyDown(Word& Key, TShiftState Shift) {
  if ((Key == VK_UP || Key == VK_DOWN || Key == VK_LEFT || Key == VK_RIGHT) && Parent()) {
    // The radio buttons beside this one, in tab order, are the group
    // (tab stops or not: only the checked one is).
    std::vector<TRadioButton*> Radios;
    for (TControl* C : Parent()->ControlList())
      if (auto* R = dynamic_cast<TRadioButton*>(C); R && (R == this || R->CanFocus())) Radios.push_back(R);
    // Equal tab orders keep the order of the control list, as the sort is stable.
    std::stable_sort(Radios.begin(), Radios.end(),
                     [](TRadioButton* A, TRadioButton* B) { return A->TabOrder() < B->TabOrder(); });
    auto It = std::find(Radios.begin(), Radios.end(), this);
    if (It != Radios.end() && Radios.size() > 1) {
      const std::size_t I = static_cast<std::size_t>(It - Radios.begin());
      const bool Forward = Key == VK_DOWN || Key == VK_RIGHT;
      // The step wraps round at both ends. With three buttons, Down from index 2 gives 3 % 3 = 0
      // and Up from index 0 gives (0 + 2) % 3 = 2; adding size - 1 avoids going below zero in an
      // unsigned index.
      TRadioButton* Next = Radios[(I + (Forward ? 1 : Radios.size() - 1)) % Radios.size()];
      Key = 0;
      Next->SetFocus();
      // The check follows the focus as a press would: a group that may not
      // change (read-only data) keeps it where it is.
      Next->Activate();
      return;
    }
    // A button alone in its group still uses up the arrow key.
    Key = 0;
    return;
  }
  TButtonControl::KeyDown(Key, Shift);
}

void TRadioButton::WMGetDlgCode(TMessage& Message) {
  // DLGC_WANTARROWS brings the arrow keys to KeyDown, which moves within the group, instead of
  // leaving them to the dialog's navigation.
  Message.Result = DLGC_BUTTON | DLGC_RADIOBUTTON | DLGC_WANTARROWS;
}

void TRadioButton::Paint() {
  PaintCheckControl(this, Canvas(), DFCS_BUTTONRADIO | (FChecked ? DFCS_CHECKED : 0), FAlignment, WordWrap(),
                    Color(), Font(), Caption(), Focused());
}

// ---------------------------------------------------------------------------
// TCustomGroupBox

TCustomGroupBox::TCustomGroupBox(TComponent* AOwner) : TCustomControl(AOwner) {
  SetControlStyle(TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks,
                                csReplicatable, csParentBackground});
  SetBounds(0, 0, 185, 105);
}

Integer TCustomGroupBox::CaptionHeight() { return FontHeight(Font()); }

void TCustomGroupBox::AdjustClientRect(TRect& Rect) {
  TCustomControl::AdjustClientRect(Rect);
  // Keeps aligned children clear of the caption and the frame. A rectangle of 0,0,185,105 with a
  // caption height of 13 and Ctl3D becomes 2,15,183,103.
  Rect.Top += CaptionHeight();
  InflateRect(Rect, -1, -1);
  if (Ctl3D()) InflateRect(Rect, -1, -1);
}

void TCustomGroupBox::Paint() {
  TCanvas* C = Canvas();
  HDC DC = C->Handle();
  const TRect Client = ClientRect();
  C->Brush()->SetColor(Color());
  C->Brush()->SetStyle(bsSolid);
  C->FillRect(Client);
  const Integer H = CaptionHeight();
  // The top line runs through the middle of the caption: a height of 13 puts it at 5.
  TRect Frame(0, H / 2 - 1, Client.Right, Client.Bottom);
  if (Ctl3D()) DrawEdge(DC, &Frame, EDGE_ETCHED, BF_RECT);
  else FrameRect(DC, &Frame, GetSysColorBrush(COLOR_WINDOWFRAME));
  const String Text = Caption();
  if (Text.empty()) return;
  const TSize Ext = MeasureControlText(Font(), Text, DT_SINGLELINE, 0);
  TRect TextR(8, 0, 8 + Ext.cx, H);
  // Mirrors the 8 pixel indent. In a box 185 wide, a caption of 40 goes from 8 to 48 over to 137
  // to 177.
  if (UseRightToLeftAlignment()) OffsetRect(TextR, Client.Right - 16 - Ext.cx, 0);
  TRect Back(TextR.Left - 1, TextR.Top, TextR.Right + 1, TextR.Bottom);
  // Clears the frame line behind the caption, one pixel wider on both sides. It relies on the
  // brush still holding the background colour set above, and on running after the frame is drawn.
  C->FillRect(Back);
  DrawStateText(DC, Font(), Text, TextR, DT_SINGLELINE | DT_LEFT, Enabled(), Font()->Color());
}

void TCustomGroupBox::CMDialogChar(TMessage& Message) {
  if (IsAccel(static_cast<Word>(Message.WParam), Caption()) && CanFocus()) {
    // The box hands the focus on to the controls in it. Other characters go to the inherited
    // handler.
    SelectFirst();
    Message.Result = 1;
    return;
  }
  TCustomControl::CMDialogChar(Message);
}

void TCustomGroupBox::CMTextChanged(TMessage& Message) {
  TCustomControl::CMTextChanged(Message);
  Invalidate();
}

void TCustomGroupBox::CMFontChanged(TMessage& Message) {
  TCustomControl::CMFontChanged(Message);
  // AdjustClientRect depends on the caption height, so a new font moves the aligned children.
  Realign();
}

}  // namespace vx
