// Speed buttons and bitmap buttons, and the glyph-and-caption layout they share.

#include <algorithm>

#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrlsInternal.h"
#include "platform/vcl/StdCtrlsPublish.h"
#include "platform/win/Windows.h"

namespace vx {

using namespace stdctrls;

VX_IMPLEMENT_CLASS(TSpeedButton)
VX_IMPLEMENT_CLASS(TBitBtn)

// ---------------------------------------------------------------------------
// TButtonGlyph

TButtonGlyph::TButtonGlyph() : FGlyph(std::make_unique<TBitmap>()) {
  // Edits made directly to the bitmap are passed on to the owner's handler, which the buttons use
  // to repaint.
  FGlyph->SetOnChange([this](TObject*) {
    if (FOnChange) FOnChange(nullptr);
  });
}

// The handler refers to this object, so it is detached before the members go away.
TButtonGlyph::~TButtonGlyph() { FGlyph->SetOnChange(nullptr); }

// Only the content is replaced: the bitmap object and its handler stay the same. Null leaves an
// empty glyph and the number of images as it was.
void TButtonGlyph::SetGlyph(TBitmap* Value) {
  if (Value) FGlyph->Assign(Value);
  else {
    TBitmap Empty;
    FGlyph->Assign(&Empty);
  }
  // A glyph of several square images says how many it holds.
  if (Value && Value->Height() > 0 && Value->Width() % Value->Height() == 0) {
    const Integer N = Value->Width() / Value->Height();
    if (N >= 1 && N <= 4) FNumGlyphs = N;
  }
  // Sent once the number of images is final; a notice during Assign would still go with the old
  // one.
  if (FOnChange) FOnChange(nullptr);
}

void TButtonGlyph::SetNumGlyphs(TNumGlyphs Value) {
  if (Value < 1 || Value > 4) throw EInvalidOperation(SInvalidPropertyValue);
  FNumGlyphs = Value;
  if (FOnChange) FOnChange(nullptr);
}

bool TButtonGlyph::HasGlyph() const { return FGlyph->Width() > 0 && FGlyph->Height() > 0; }

TSize TButtonGlyph::GlyphSize() const {
  // The images lie side by side, so a 64 x 16 bitmap with 4 images gives 16 x 16. Both setters
  // keep the divisor between 1 and 4.
  return HasGlyph() ? TSize(FGlyph->Width() / FNumGlyphs, FGlyph->Height()) : TSize();
}

// Places glyph and text inside Client. Across the direction of the layout both are centred; along
// it Margin and Spacing decide, where -1 means that the value is worked out from the free room.
// Positions are relative to Client until the last step. Nothing is clipped here, so content larger
// than Client gives positions outside it.
void TButtonGlyph::CalcLayout(const TRect& Client, TFont* Font, const String& Caption, TButtonLayout Layout,
                              Integer Margin, Integer Spacing, TPoint& GlyphPos, TRect& TextBounds,
                              bool RightToLeft) const {
  // Reading from right to left swaps the two sides; glyph above or below the text is not affected.
  if (RightToLeft) {
    if (Layout == blGlyphLeft) Layout = blGlyphRight;
    else if (Layout == blGlyphRight) Layout = blGlyphLeft;
  }
  const TSize Text = Caption.empty() ? TSize() : MeasureControlText(Font, Caption, DT_SINGLELINE, 0);
  const TSize G = GlyphSize();
  const Integer CW = Client.Width(), CH = Client.Height();
  const bool Horz = Layout == blGlyphLeft || Layout == blGlyphRight;
  TPoint TextPos;
  if (Horz) {
    // The added 1 puts the odd pixel before the content: a glyph 13 high in 22 starts at (9 + 1) /
    // 2 = 5.
    GlyphPos.Y = (CH - G.cy + 1) / 2;
    TextPos.Y = (CH - Text.cy + 1) / 2;
  } else {
    GlyphPos.X = (CW - G.cx + 1) / 2;
    TextPos.X = (CW - Text.cx + 1) / 2;
  }
  // With the glyph or the text missing there is no gap to keep. This also turns an automatic -1
  // into 0, so what is left gets centred.
  if (Text.cx == 0 || G.cx == 0) Spacing = 0;
  const Integer Along = Horz ? CW : CH;
  const Integer GA = Horz ? G.cx : G.cy, TA = Horz ? Text.cx : Text.cy;
  // Take 100 pixels, a glyph of 16 and text of 40. With Spacing 4 the margin is (100 - 60 + 1) / 2
  // = 20. With both automatic, the free 44 is split in three: margin and spacing are 14. With
  // Margin 10 and automatic spacing, the gap is (100 - 26 - 40) / 2 = 17, about the same as what
  // remains behind the text.
  if (Margin == -1) {
    if (Spacing == -1) {
      Margin = (Along - (GA + TA)) / 3;
      Spacing = Margin;
    } else {
      Margin = (Along - (GA + Spacing + TA) + 1) / 2;
    }
  } else if (Spacing == -1) {
    Spacing = (Along - (Margin + GA) - TA) / 2;
  }
  switch (Layout) {
    case blGlyphLeft:
      GlyphPos.X = Margin;
      TextPos.X = GlyphPos.X + G.cx + Spacing;
      break;
    case blGlyphRight:
      // For the right and bottom layouts the margin counts from the far edge and the text goes
      // before the glyph: with 100, 20, 16, 4 and 40 the glyph starts at 64 and the text at 20.
      GlyphPos.X = CW - Margin - G.cx;
      TextPos.X = GlyphPos.X - Spacing - Text.cx;
      break;
    case blGlyphTop:
      GlyphPos.Y = Margin;
      TextPos.Y = GlyphPos.Y + G.cy + Spacing;
      break;
    case blGlyphBottom:
      GlyphPos.Y = CH - Margin - G.cy;
      TextPos.Y = GlyphPos.Y - Spacing - Text.cy;
      break;
  }
  GlyphPos = TPoint(GlyphPos.X + Client.Left, GlyphPos.Y + Client.Top);
  TextBounds = TRect(TextPos.X + Client.Left, TextPos.Y + Client.Top, TextPos.X + Client.Left + Text.cx,
                     TextPos.Y + Client.Top + Text.cy);
}

void TButtonGlyph::DrawGlyph(HDC DC, const TPoint& Pos, TButtonState State) const {
  if (!HasGlyph()) return;
  const TSize G = GlyphSize();
  // The state's numeric value selects the image, and the first image stands in when the bitmap has
  // too few. Emboss is therefore decided from State and the number of images, before Index falls
  // back to 0.
  Integer Index = static_cast<Integer>(State);
  const bool Emboss = State == bsDisabled && FNumGlyphs < 2;
  if (Index >= FNumGlyphs) Index = 0;
  TCanvas* Src = FGlyph->Canvas();
  // The bottom-left pixel's colour is the glyph's transparent colour.
  const TColor Clear = Src->Pixels(0, G.cy - 1);
  for (Integer Y = 0; Y < G.cy; ++Y)
    for (Integer X = 0; X < G.cx; ++X) {
      const TColor C = Src->Pixels(Index * G.cx + X, Y);
      if (C == Clear) continue;
      // The silhouette is drawn twice, light and shifted by one pixel, then dark in place. Going
      // left to right and top to bottom, a later dark pixel covers the light one of its upper left
      // neighbour, so the light colour remains only along the lower right edges.
      if (Emboss) {
        SetPixelV(DC, Pos.X + X + 1, Pos.Y + Y + 1, ColorToRGB(clBtnHighlight));
        SetPixelV(DC, Pos.X + X, Pos.Y + Y, ColorToRGB(clBtnShadow));
      } else {
        SetPixelV(DC, Pos.X + X, Pos.Y + Y, ColorToRGB(C));
      }
    }
}

// Offset moves glyph and text together after the layout, so a pressed button shifts its content
// without changing the arrangement. Returns the rectangle of the text after that shift.
TRect TButtonGlyph::Draw(TCanvas* Canvas, const TRect& Client, const TPoint& Offset, const String& Caption,
                         TButtonLayout Layout, Integer Margin, Integer Spacing, TButtonState State, bool RightToLeft,
                         TFont* Font) const {
  TPoint GlyphPos;
  TRect Text;
  CalcLayout(Client, Font, Caption, Layout, Margin, Spacing, GlyphPos, Text, RightToLeft);
  GlyphPos = TPoint(GlyphPos.X + Offset.X, GlyphPos.Y + Offset.Y);
  OffsetRect(Text, Offset.X, Offset.Y);
  HDC DC = Canvas->Handle();
  DrawGlyph(DC, GlyphPos, State);
  if (!Caption.empty())
    DrawStateText(DC, Font, Caption, Text, DT_SINGLELINE | DT_CENTER | DT_VCENTER, State != bsDisabled, Font->Color());
  return Text;
}

// ---------------------------------------------------------------------------
// TSpeedButton

TSpeedButton::TSpeedButton(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetBounds(0, 0, 23, 22);
  SetControlStyle(TControlStyle{csCaptureMouse, csDoubleClicks, csReplicatable});
  SetParentFont(true);
  SetColor(clBtnFace);
  FGlyph.SetOnChange([this](TObject*) { Invalidate(); });
}

TSpeedButton::~TSpeedButton() { FGlyph.SetOnChange(nullptr); }

void TSpeedButton::Click() { TGraphicControl::Click(); }

// Tells the controls of the parent about this button's group, passing the button itself in LParam.
// Dispatch handles the message in the other speed buttons; a button without group or parent has
// nobody to tell.
void TSpeedButton::UpdateExclusive() {
  if (FGroupIndex == 0 || !Parent()) return;
  TMessage M;
  M.Msg = CM_BUTTONPRESSED;
  M.WParam = static_cast<WPARAM>(FGroupIndex);
  M.LParam = reinterpret_cast<LPARAM>(this);
  Parent()->Broadcast(M);
}

void TSpeedButton::SetDown(bool Value) {
  // A button outside a group cannot stay down.
  if (FGroupIndex == 0) Value = false;
  if (Value == FDown) return;
  // The last button down of a group without AllowAllUp stays down.
  if (FDown && !FAllowAllUp) return;
  // Must be set before the broadcast, because the receivers ask Sender->Down() to decide whether
  // to come up.
  FDown = Value;
  FState = Value ? bsExclusive : bsUp;
  Invalidate();
  if (Value) UpdateExclusive();
}

void TSpeedButton::SetAllowAllUp(bool Value) {
  if (FAllowAllUp == Value) return;
  FAllowAllUp = Value;
  // The others in the group copy the setting from the sender, so it stays the same throughout.
  UpdateExclusive();
}

void TSpeedButton::SetGroupIndex(Integer Value) {
  if (FGroupIndex == Value) return;
  FGroupIndex = Value;
  // Leaving the group releases the button directly; SetDown could refuse. On joining another group
  // while down, the broadcast brings up the button that was down there.
  if (Value == 0 && FDown) {
    FDown = false;
    FState = bsUp;
    Invalidate();
  }
  UpdateExclusive();
}

void TSpeedButton::SetFlat(bool Value) {
  FFlat = Value;
  Invalidate();
}

void TSpeedButton::SetLayout(TButtonLayout Value) {
  FLayout = Value;
  Invalidate();
}

void TSpeedButton::SetMargin(Integer Value) {
  // -1 is the lowest value allowed, since CalcLayout takes it as automatic.
  if (Value < -1) throw EInvalidOperation(SInvalidPropertyValue);
  FMargin = Value;
  Invalidate();
}

void TSpeedButton::SetSpacing(Integer Value) {
  if (Value < -1) throw EInvalidOperation(SInvalidPropertyValue);
  FSpacing = Value;
  Invalidate();
}

void TSpeedButton::SetTransparent(bool Value) {
  FTransparent = Value;
  TControlStyle S = ControlStyle();
  // An opaque control promises to cover its whole area, so the style is the reverse of
  // Transparent; for a flat button, Paint fills the background only when not transparent.
  if (Value) S.Exclude(csOpaque); else S.Include(csOpaque);
  SetControlStyle(S);
  Invalidate();
}

// Repeats the broadcast once loading is done. If two buttons of a group were stored as down, the
// one whose Loaded runs first stays down and the other comes up.
void TSpeedButton::Loaded() {
  TGraphicControl::Loaded();
  if (FDown) {
    FState = bsExclusive;
    UpdateExclusive();
  }
}

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TGraphicControl::MouseDown(Button, Shift, X, Y);
  if (Button == mbLeft && Enabled()) {
    // A button already down keeps its look, but dragging starts for it too, so that a click can
    // release it.
    if (!FDown) {
      FState = bsDown;
      Invalidate();
    }
    FDragging = true;
  }
}

void TSpeedButton::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TGraphicControl::MouseMove(Shift, X, Y);
  if (!FDragging) return;
  const bool Inside = ClientRect().Contains(TPoint(X, Y));
  // The look follows the pointer while the button is held: leaving the area raises it, coming back
  // presses it again. A button that is down does not change.
  const TButtonState NewState = FDown ? bsExclusive : (Inside ? bsDown : bsUp);
  if (NewState != FState) {
    FState = NewState;
    Invalidate();
  }
}

void TSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TGraphicControl::MouseUp(Button, Shift, X, Y);
  if (!FDragging) return;
  FDragging = false;
  // Letting go outside the button cancels the click and the change of Down.
  const bool DoClick = ClientRect().Contains(TPoint(X, Y));
  // SetDown may refuse (the group's last button down), so the state follows FDown.
  if (DoClick && FGroupIndex != 0) SetDown(!FDown);
  FState = FDown ? bsExclusive : bsUp;
  Invalidate();
  // Comes last, so that the handler sees the new Down and state.
  if (DoClick) Click();
}

void TSpeedButton::MouseEnter() {
  TGraphicControl::MouseEnter();
  // Only a flat button draws its raised edge depending on the pointer, so others need no repaint.
  if (FFlat && Enabled()) Invalidate();
}

void TSpeedButton::MouseLeave() {
  TGraphicControl::MouseLeave();
  if (FFlat && Enabled()) Invalidate();
}

void TSpeedButton::CMEnabledChanged(TMessage& Message) {
  TGraphicControl::CMEnabledChanged(Message);
  Invalidate();
}

void TSpeedButton::CMTextChanged(TMessage& Message) {
  TGraphicControl::CMTextChanged(Message);
  Invalidate();
}

void TSpeedButton::Dispatch(TMessage& Message) {
  if (Message.Msg == CM_BUTTONPRESSED) {
    auto* Sender = reinterpret_cast<TSpeedButton*>(Message.LParam);
    // The broadcast reaches the sender as well, which must not react to itself.
    if (static_cast<Integer>(Message.WParam) == FGroupIndex && Sender && Sender != this) {
      // Changes the fields directly instead of calling SetDown, which would refuse to raise the
      // last button down when AllowAllUp is off. Example: A is down and B is clicked; B sets its
      // own FDown, broadcasts, and A comes up here.
      if (Sender->Down() && FDown) {
        FDown = false;
        FState = bsUp;
        Invalidate();
      }
      FAllowAllUp = Sender->AllowAllUp();
    }
    return;
  }
  if (Message.Msg == CM_DIALOGCHAR) {
    if (IsAccel(static_cast<Word>(Message.WParam), Caption()) && Enabled() && Visible() && Parent() &&
        Parent()->Showing()) {
      Click();
      // Marks the key as handled.
      Message.Result = 1;
    }
    return;
  }
  TGraphicControl::Dispatch(Message);
}

void TSpeedButton::Paint() {
  TCanvas* C = Canvas();
  HDC DC = C->Handle();
  // The disabled look is settled when painting, and a drag in progress is dropped. Once enabled
  // again, the state is rebuilt from FDown, as bsDisabled has replaced the earlier one.
  if (!Enabled()) {
    FState = bsDisabled;
    FDragging = false;
  } else if (FState == bsDisabled) {
    FState = FDown && FGroupIndex != 0 ? bsExclusive : bsUp;
  }
  const bool Sunk = FState == bsDown || FState == bsExclusive;
  TRect R = ClientRect();
  if (!FFlat) {
    DrawFrameControl(DC, &R, DFC_BUTTON, DFCS_BUTTONPUSH | (Sunk ? DFCS_PUSHED : 0));
  } else {
    if (!FTransparent) {
      C->Brush()->SetStyle(bsSolid);
      C->Brush()->SetColor(Color());
      C->FillRect(R);
    }
    TRect E = R;
    if (Sunk) DrawEdge(DC, &E, BDR_SUNKENOUTER, BF_RECT);
    else if (FMouseInControl && Enabled()) DrawEdge(DC, &E, BDR_RAISEDINNER, BF_RECT);
  }
  TRect Inner = R;
  InflateRect(Inner, -1, -1);
  // The light face lies two pixels inside the border. A flat button under the pointer goes without
  // it.
  if (FState == bsExclusive && (!FFlat || !FMouseInControl)) {
    // A button held down in its group shows the light face.
    TRect Face = Inner;
    InflateRect(Face, -1, -1);
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(clBtnHighlight);
    C->FillRect(Face);
  }
  // Content moves one pixel right and down with the sunken face.
  const TPoint Offset = Sunk ? TPoint(1, 1) : TPoint(0, 0);
  FGlyph.Draw(C, Inner, Offset, Caption(), FLayout, FMargin, FSpacing, FState, UseRightToLeftAlignment(), Font());
}

// ---------------------------------------------------------------------------
// TBitBtn

TBitBtn::TBitBtn(TComponent* AOwner) : TButton(AOwner) {
  FGlyph.SetOnChange([this](TObject*) { Invalidate(); });
}

TBitBtn::~TBitBtn() { FGlyph.SetOnChange(nullptr); }

void TBitBtn::SetGlyph(TBitmap* Value) {
  FGlyph.SetGlyph(Value);
}

void TBitBtn::SetKind(TBitBtnKind Value) {
  FKind = Value;
  struct TKindInfo {
    const char* Caption;
    TModalResult Result;
    bool Default, Cancel;
  };
  // Indexed by the numeric value of the kind, so the rows must stay in the order of TBitBtnKind,
  // with one row for each value.
  static const TKindInfo Kinds[] = {
      {nullptr, mrNone, false, false},       {SMsgDlgOK, mrOk, true, false},
      {SMsgDlgCancel, mrCancel, false, true}, {SMsgDlgHelp, mrNone, false, false},
      {SMsgDlgYes, mrYes, true, false},      {SMsgDlgNo, mrNo, false, true},
      {SMsgDlgClose, mrNone, false, false},  {SMsgDlgAbort, mrAbort, false, false},
      {SMsgDlgRetry, mrRetry, false, false}, {SMsgDlgIgnore, mrIgnore, false, false},
      {SMsgDlgAll, mrAll, false, false}};
  const TKindInfo& K = Kinds[Value];
  // A kind without caption changes nothing else: caption, modal result and the two flags stay as
  // they are.
  if (!K.Caption) return;
  // A streamed caption is the form's own; the kind's only fills an empty one.
  if (!ComponentState().Contains(csLoading) || Caption().empty()) SetCaption(K.Caption);
  // These are set even when a loaded caption was kept, so a change of kind replaces all three.
  SetModalResult(K.Result);
  SetDefault(K.Default);
  SetCancel(K.Cancel);
}

// With a parent form, the close kind closes it and does not go on to TButton::Click. Without one
// it acts like any other button.
void TBitBtn::Click() {
  if (FKind == bkClose)
    if (TCustomForm* Form = GetParentForm(this)) {
      Form->Close();
      return;
    }
  TButton::Click();
}

void TBitBtn::SetLayout(TButtonLayout Value) {
  FLayout = Value;
  Invalidate();
}

void TBitBtn::SetMargin(Integer Value) {
  if (Value < -1) throw EInvalidOperation(SInvalidPropertyValue);
  FMargin = Value;
  Invalidate();
}

void TBitBtn::SetSpacing(Integer Value) {
  if (Value < -1) throw EInvalidOperation(SInvalidPropertyValue);
  FSpacing = Value;
  Invalidate();
}

void TBitBtn::Paint() {
  TCanvas* C = Canvas();
  const TRect Room = DrawButtonFace(C);
  // Disabled takes precedence over pressed. The state picks the glyph's image and the text's look;
  // the offset stays zero here.
  const TButtonState State = !Enabled() ? bsDisabled : (Pressed() ? bsDown : bsUp);
  FGlyph.Draw(C, Room, TPoint(), Caption(), FLayout, FMargin, FSpacing, State, UseRightToLeftAlignment(), Font());
  if (Focused()) {
    TRect F = ClientRect();
    InflateRect(F, -4, -4);
    C->DrawFocusRect(F);
  }
}

// ---------------------------------------------------------------------------
// Published properties

namespace {
// Registers both classes during static initialization through the object declared with the type.
struct TButtonsRegistrar {
  TButtonsRegistrar() { RegisterClasses({TSpeedButton::StaticClass(), TBitBtn::StaticClass()}); }
} ButtonsRegistrar;
}  // namespace

VX_PUBLISHED(TSpeedButton) {
  VX_PUBLISH_CONTROL(TSpeedButton);
  VX_PUBLISH_MOUSE_EVENTS(TSpeedButton);
  // The group comes before Down, which only a grouped button can be.
  Prop("AllowAllUp", &TSpeedButton::AllowAllUp, &TSpeedButton::SetAllowAllUp).Default(false);
  Prop("GroupIndex", &TSpeedButton::GroupIndex, &TSpeedButton::SetGroupIndex).Default(0);
  // SetDown turns true into false while GroupIndex is 0, so a Down applied before the group would
  // be lost.
  Prop("Down", &TSpeedButton::Down, &TSpeedButton::SetDown).Default(false);
  Prop<String>("Caption", &TSpeedButton::Caption, &TSpeedButton::SetCaption);
  Prop("Flat", &TSpeedButton::Flat, &TSpeedButton::SetFlat).Default(false);
  Prop("Glyph", &TSpeedButton::Glyph, &TSpeedButton::SetGlyph);
  Prop("Layout", &TSpeedButton::Layout, &TSpeedButton::SetLayout).Default(blGlyphLeft);
  Prop("Margin", &TSpeedButton::Margin, &TSpeedButton::SetMargin).Default(-1);
  // Listed after Glyph because SetGlyph may derive a number from the shape of the image; a number
  // applied afterwards prevails.
  Prop("NumGlyphs", &TSpeedButton::NumGlyphs, &TSpeedButton::SetNumGlyphs).Default(1);
  Prop("Spacing", &TSpeedButton::Spacing, &TSpeedButton::SetSpacing).Default(4);
  Prop("Transparent", &TSpeedButton::Transparent, &TSpeedButton::SetTransparent).Default(true);
}

VX_PUBLISHED(TBitBtn) {
  // While loading, Kind fills only an empty caption: a streamed caption stays.
  Prop("Kind", &TBitBtn::Kind, &TBitBtn::SetKind).Default(bkCustom);
  Prop("Glyph", &TBitBtn::Glyph, &TBitBtn::SetGlyph);
  Prop("Layout", &TBitBtn::Layout, &TBitBtn::SetLayout).Default(blGlyphLeft);
  Prop("Margin", &TBitBtn::Margin, &TBitBtn::SetMargin).Default(-1);
  // As in TSpeedButton, follows Glyph so that an explicit number replaces a derived one.
  Prop("NumGlyphs", &TBitBtn::NumGlyphs, &TBitBtn::SetNumGlyphs).Default(1);
  Prop("Spacing", &TBitBtn::Spacing, &TBitBtn::SetSpacing).Default(4);
}

}  // namespace vx
