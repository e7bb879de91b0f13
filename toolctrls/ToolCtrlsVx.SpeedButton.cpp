// The tool-panel speed button: its own face, per-state images and the
// repeated click while it is held.

#include "platform/vcl/Themes.h"
#include "platform/win/Gdi.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

// Paints a speed button in themed or classic style and repeats its click while it is held.
// DefaultPaint draws in two steps: PaintBackground draws the face and hands the content rectangle
// and the pressed shift to PaintForeground, which places the image. For the repeat, MouseDown
// starts a timer, TimerExpired clicks as long as the button is down, and MouseUp stops the timer.
VX_IMPLEMENT_CLASS(TCustomSpeedButtonVx)

TCustomSpeedButtonVx::TCustomSpeedButtonVx(TComponent* AOwner)
    : TSpeedButton(AOwner), FButtonImages(std::make_unique<TButtonImagesVx>()) {
  SetColor(clMenu);
}

TCustomSpeedButtonVx::~TCustomSpeedButtonVx() = default;

// External images take precedence and are not owned here; the button's own set serves when there
// are none.
TButtonImagesVx* TCustomSpeedButtonVx::GetButtonImages() {
  return FExternalEditButtonImages ? static_cast<TButtonImagesVx*>(FExternalEditButtonImages) : FButtonImages.get();
}

TEditButtonStateVx TCustomSpeedButtonVx::GetState() { return EditButtonStateVx(Enabled(), State(), Down(), MouseInControl()); }

void TCustomSpeedButtonVx::Paint() {
  // A handler replaces the whole default drawing, background included.
  if (FOnPaint)
    FOnPaint(this);
  else
    DefaultPaint();
}

void TCustomSpeedButtonVx::DefaultPaint() {
  TRect R;
  TPoint Offset;
  PaintBackground(R, Offset);
  PaintForeground(R, Offset);
}

void TCustomSpeedButtonVx::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TSpeedButton::MouseDown(Button, Shift, X, Y);
  if (!FAutoRepeat) return;
  // The timer is made on the first press that needs it and kept for later ones. It is disabled
  // before the handler is attached and starts only when the interval is set.
  if (!FRepeatTimer) {
    FRepeatTimer = std::make_unique<TTimer>(nullptr);
    FRepeatTimer->SetEnabled(false);
    FRepeatTimer->SetOnTimer([this](TObject* Sender) { TimerExpired(Sender); });
  }
  FRepeatTimer->SetInterval(EditButtonFirstRepeatIntervalVx);
  FRepeatTimer->SetEnabled(true);
}

void TCustomSpeedButtonVx::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TSpeedButton::MouseUp(Button, Shift, X, Y);
  if (FRepeatTimer) FRepeatTimer->SetEnabled(false);
}

// The first tick ends the initial delay and changes to the repeat interval. A tick while the
// button is not down clicks nothing but leaves the timer running, so the clicks go on when the
// state returns to bsDown.
void TCustomSpeedButtonVx::TimerExpired(TObject*) {
  FRepeatTimer->SetInterval(EditButtonNextRepeatIntervalVx);
  if (State() == bsDown && MouseCapture()) {
    try {
      Click();
    } catch (...) {
      // Without this a failing click would be repeated, and fail again, at each following tick.
      FRepeatTimer->SetEnabled(false);
      throw;
    }
  }
}

void TCustomSpeedButtonVx::PaintBackground(TRect& PaintRect, TPoint& PressOffset) {
  PressOffset = TPoint(0, 0);
  TCanvas* C = Canvas();
  // Taken anew for each painting, since the pressed flat look below may have changed the canvas
  // font's colour.
  C->Font()->Assign(Font());
  const bool Pressed = State() == bsDown || State() == bsExclusive;
  if (ThemesEnabled()) {
    TThemedElementDetails D;
    if (Flat()) {
      // The order matters: disabled wins over pressed, and pressed over the pointer being inside.
      const TThemedToolBar T = !Enabled() ? ttbButtonDisabled
                               : Pressed  ? ttbButtonPressed
                               : MouseInControl() ? ttbButtonHot
                                                  : ttbButtonNormal;
      D = StyleServices()->GetElementDetails(T);
    } else {
      const TThemedButton T = !Enabled() ? tbPushButtonDisabled
                              : Pressed  ? tbPushButtonPressed
                              : MouseInControl() ? tbPushButtonHot
                                                 : tbPushButtonNormal;
      D = StyleServices()->GetElementDetails(T);
    }
    PaintRect = ClientRect();
    StyleServices()->DrawElement(C->Handle(), D, PaintRect);
    TRect Content;
    // When the theme reports no content rectangle, the full client area stays in use.
    if (StyleServices()->GetElementContentRect(C->Handle(), D, PaintRect, Content)) PaintRect = Content;
    if (Pressed && Enabled()) {
      PressOffset = TPoint(1, 0);
      if (Flat()) C->Font()->SetColor(StyleServices()->GetSystemColor(clHighlightText));
    }
    return;
  }
  PaintRect = TRect(0, 0, Width(), Height());
  if (Flat()) {
    // A flat button shows its edge only when pressed, under the pointer or in the designer.
    if (Pressed || (MouseInControl() && Enabled()) || ComponentState().Contains(csDesigning)) {
      UINT Flags = BF_RECT;
      if (!Transparent()) Flags |= BF_MIDDLE;
      DrawEdge(C->Handle(), &PaintRect, Pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, Flags);
    } else if (!Transparent()) {
      C->Brush()->SetColor(Color());
      C->FillRect(PaintRect);
    }
    // Shrinks by one pixel with or without an edge, so the image does not jump when the edge
    // appears.
    PaintRect = TRect(PaintRect.Left + 1, PaintRect.Top + 1, PaintRect.Right - 1, PaintRect.Bottom - 1);
  } else {
    // DFCS_ADJUSTRECT makes DrawFrameControl reduce PaintRect to the area inside the frame.
    UINT St = DFCS_BUTTONPUSH | DFCS_ADJUSTRECT;
    if (Pressed) St |= DFCS_PUSHED;
    DrawFrameControl(C->Handle(), &PaintRect, DFC_BUTTON, St);
  }
  if (Pressed) {
    PressOffset = TPoint(1, 1);
    // A button that stays down gets a lighter face, except a flat one under the pointer.
    if (State() == bsExclusive && (!Flat() || !MouseInControl())) {
      C->Brush()->SetColor(clBtnHighlight);
      C->FillRect(PaintRect);
    }
  }
}

void TCustomSpeedButtonVx::PaintForeground(const TRect& PaintRect, const TPoint& PressOffset) {
  TButtonImagesVx* Imgs = GetButtonImages();
  const TEditButtonStateVx St = GetState();
  TCustomImageList* L = Imgs->GetStateImages(St);
  const TImageIndex Index = Imgs->GetStateIndex(St);
  // The image list for the current state comes first; the resource image is used only if there is
  // no list or no valid index.
  if (L && Index >= 0) {
    DrawClipped(L, nullptr, Canvas(), PaintRect, Index, PressOffset.X, PressOffset.Y, taCenter, PaintRect,
                FForegroundScaleFactor, true);
  } else if (FResourceImageItem) {
    // The graphic is requested with the scale factor already applied, which is why it is then
    // drawn with a factor of 1.0.
    TGraphic* G = FResourceImageItem->GetGraphic(TSize(Width(), Height()), FForegroundScaleFactor, !Enabled(), false);
    if (G)
      DrawClipped(nullptr, G, Canvas(), PaintRect, 0, PressOffset.X, PressOffset.Y, taCenter, PaintRect, 1.0, true);
  }
}

}  // namespace vx
