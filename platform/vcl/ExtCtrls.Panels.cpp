// Panels, bevels, shapes, images, radio groups and splitters.

#include <algorithm>

#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrlsInternal.h"
#include "platform/vcl/StdCtrlsPublish.h"
#include "platform/win/Windows.h"

namespace vx {

using namespace stdctrls;

VX_IMPLEMENT_CLASS(TCustomPanel)
VX_IMPLEMENT_CLASS(TPanel)
VX_IMPLEMENT_CLASS(TBevel)
VX_IMPLEMENT_CLASS(TShape)
VX_IMPLEMENT_CLASS(TImage)
VX_IMPLEMENT_CLASS(TCustomRadioGroup)
VX_IMPLEMENT_CLASS(TRadioGroup)
VX_IMPLEMENT_CLASS(TSplitter)

namespace stdctrls {

// Draws up to Width nested one-pixel frames and leaves R as the area inside them, which callers go
// on to use. The top and left strips stop a pixel short, so the top-right and bottom-left corners
// take BottomColor. A 10 by 10 rectangle with Width 2 ends as (2, 2, 8, 8); an R that runs empty
// stops the loop early.
void Frame3D(HDC DC, TRect& R, TColor TopColor, TColor BottomColor, Integer Width) {
  HBRUSH Top = CreateSolidBrush(ColorToRGB(TopColor));
  HBRUSH Bottom = CreateSolidBrush(ColorToRGB(BottomColor));
  for (Integer I = 0; I < Width && !R.IsEmpty(); ++I) {
    const TRect L(R.Left, R.Top, R.Left + 1, R.Bottom - 1), T(R.Left, R.Top, R.Right - 1, R.Top + 1);
    const TRect Rt(R.Right - 1, R.Top, R.Right, R.Bottom), B(R.Left, R.Bottom - 1, R.Right, R.Bottom);
    FillRect(DC, &L, Top);
    FillRect(DC, &T, Top);
    FillRect(DC, &Rt, Bottom);
    FillRect(DC, &B, Bottom);
    InflateRect(R, -1, -1);
  }
  DeleteObject(Top);
  DeleteObject(Bottom);
}

}  // namespace stdctrls

// ---------------------------------------------------------------------------
// TCustomPanel

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner) {
  // Sets the whole style instead of adding to the inherited one. csOpaque holds because Paint
  // covers the full client area with bevels and fill.
  SetControlStyle(TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csOpaque,
                                csDoubleClicks, csReplicatable, csParentBackground});
  SetBounds(0, 0, 185, 41);
  SetColor(clBtnFace);
  SetParentColor(false);
}

// For changes that alter the frame: the children are placed inside the bevels through
// AdjustClientRect, so they have to be realigned as well as the panel repainted.
void TCustomPanel::Changed() {
  Realign();
  Invalidate();
}

void TCustomPanel::SetAlignment(TAlignment Value) {
  FAlignment = Value;
  Invalidate();
}

void TCustomPanel::SetVerticalAlignment(TVerticalAlignment Value) {
  FVerticalAlignment = Value;
  Invalidate();
}

void TCustomPanel::SetBevelInner(TBevelCut Value) {
  FBevelInner = Value;
  Changed();
}

void TCustomPanel::SetBevelOuter(TBevelCut Value) {
  FBevelOuter = Value;
  Changed();
}

void TCustomPanel::SetBevelWidth(TBevelWidth Value) {
  // FrameWidth and Paint use FBevelWidth without a check of their own, so the value passes through
  // ControlExtentInRange before it is stored.
  FBevelWidth = ControlExtentInRange(Value, 1);
  Changed();
}

void TCustomPanel::SetBorderStyle(TBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  // The border is a window style chosen in CreateParams, so a new value shows only once the window
  // is made again. The test above spares that work when nothing changes.
  RecreateWnd();
}

void TCustomPanel::SetShowCaption(bool Value) {
  FShowCaption = Value;
  Invalidate();
}

void TCustomPanel::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  if (FBorderStyle == bsSingle) {
    // A 3D control gets the sunken client edge, a flat one the plain thin border.
    if (Ctl3D()) Params.ExStyle |= WS_EX_CLIENTEDGE; else Params.Style |= WS_BORDER;
  }
}

// Each bevel other than bvNone takes FBevelWidth, bvSpace included: a raised outer and a lowered
// inner bevel of width 2 give 4. This must agree with what Paint draws, or children would overlap
// the bevels.
Integer TCustomPanel::FrameWidth() const {
  return (FBevelOuter != bvNone ? FBevelWidth : 0) + (FBevelInner != bvNone ? FBevelWidth : 0);
}

void TCustomPanel::AdjustClientRect(TRect& Rect) {
  TCustomControl::AdjustClientRect(Rect);
  InflateRect(Rect, -FrameWidth(), -FrameWidth());
}

// Works from the outside in: each bevel shrinks R, the background fills what is left, and the
// caption is aligned within that same rectangle.
void TCustomPanel::Paint() {
  TCanvas* C = Canvas();
  HDC DC = C->Handle();
  TRect R = ClientRect();
  auto Bevel = [&](TBevelCut Cut) {
    if (Cut == bvNone) return;
    const bool Raised = Cut == bvRaised;
    // bvSpace takes its room but is painted in the panel's own colour, so it shows as a plain gap.
    if (Cut == bvSpace) Frame3D(DC, R, Color(), Color(), FBevelWidth);
    else Frame3D(DC, R, Raised ? clBtnHighlight : clBtnShadow, Raised ? clBtnShadow : clBtnHighlight, FBevelWidth);
  };
  Bevel(FBevelOuter);
  Bevel(FBevelInner);
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Color());
  C->FillRect(R);
  if (!FShowCaption) return;
  const String Text = Caption();
  if (Text.empty()) return;
  // Both tables are indexed by the enum values, so their order has to follow the declarations of
  // TAlignment and TVerticalAlignment. DT_VCENTER works only together with DT_SINGLELINE, which is
  // passed below.
  static constexpr UINT HFlags[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
  static constexpr UINT VFlags[] = {DT_TOP, DT_BOTTOM, DT_VCENTER};
  DrawStateText(DC, Font(), Text, R, DT_SINGLELINE | DT_EXPANDTABS | HFlags[FAlignment] | VFlags[FVerticalAlignment],
                Enabled(), Font()->Color());
}

// The caption is drawn by Paint, so a new text needs a repaint to show.
void TCustomPanel::CMTextChanged(TMessage& Message) {
  TCustomControl::CMTextChanged(Message);
  Invalidate();
}

// ---------------------------------------------------------------------------
// TBevel

TBevel::TBevel(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetControlStyle(ControlStyle() + TControlStyle{csReplicatable});
  SetBounds(0, 0, 50, 50);
}

void TBevel::SetShape(TBevelShape Value) {
  if (FShape == Value) return;
  FShape = Value;
  Invalidate();
}

void TBevel::SetStyle(TBevelStyle Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  Invalidate();
}

void TBevel::Paint() {
  HDC DC = Canvas()->Handle();
  const TRect C = ClientRect();
  // The first line is the shadow of a lowered bevel, the highlight of a raised one.
  const TColor C1 = FStyle == bsLowered ? clBtnShadow : clBtnHighlight;
  const TColor C2 = FStyle == bsLowered ? clBtnHighlight : clBtnShadow;
  // Fills a rectangle instead of stroking with a pen, so the exact pixels are given by R and the
  // canvas pen is left alone.
  auto Line = [&](const TRect& R, TColor Color) {
    HBRUSH B = CreateSolidBrush(ColorToRGB(Color));
    FillRect(DC, &R, B);
    DeleteObject(B);
  };
  TRect R = C;
  switch (FShape) {
    case bsBox: Frame3D(DC, R, C1, C2, 1); break;
    case bsFrame: {
      // Two single-colour frames, the second one pixel further right and down, make an etched
      // line. The second is drawn over the first where they cross, so the order matters.
      TRect Outer(C.Left, C.Top, C.Right - 1, C.Bottom - 1);
      Frame3D(DC, Outer, C1, C1, 1);
      TRect Inner(C.Left + 1, C.Top + 1, C.Right, C.Bottom);
      Frame3D(DC, Inner, C2, C2, 1);
      break;
    }
    case bsTopLine:
      Line(TRect(0, 0, C.Right, 1), C1);
      Line(TRect(0, 1, C.Right, 2), C2);
      break;
    case bsBottomLine:
      // The pair takes the last two rows: with a height of 50, row 48 in C1 and row 49 in C2.
      Line(TRect(0, C.Bottom - 2, C.Right, C.Bottom - 1), C1);
      Line(TRect(0, C.Bottom - 1, C.Right, C.Bottom), C2);
      break;
    case bsLeftLine:
      Line(TRect(0, 0, 1, C.Bottom), C1);
      Line(TRect(1, 0, 2, C.Bottom), C2);
      break;
    case bsRightLine:
      Line(TRect(C.Right - 2, 0, C.Right - 1, C.Bottom), C1);
      Line(TRect(C.Right - 1, 0, C.Right, C.Bottom), C2);
      break;
    // Takes up room in the layout and draws nothing.
    case bsSpacer: break;
  }
}

// ---------------------------------------------------------------------------
// TShape

TShape::TShape(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetControlStyle(ControlStyle() + TControlStyle{csReplicatable});
  SetBounds(0, 0, 65, 65);
  FPen = std::make_unique<TPen>();
  FBrush = std::make_unique<TBrush>();
  // A change made directly to the pen or brush does not pass through a setter of the shape, so
  // these handlers bring about the repaint.
  FPen->SetOnChange([this](TObject*) { Invalidate(); });
  FBrush->SetOnChange([this](TObject*) { Invalidate(); });
}

TShape::~TShape() = default;

void TShape::SetShape(TShapeType Value) {
  if (FShape == Value) return;
  FShape = Value;
  Invalidate();
}

// GDI centres the pen on the outline, so the figure is moved in by half the pen width to keep
// thick lines within the control. At 65 by 65 a pen of 3 gives X = 1 and W = 63, which is
// Rectangle(1, 1, 64, 64).
void TShape::Paint() {
  TCanvas* C = TGraphicControl::Canvas();
  C->SetPen(FPen.get());
  C->SetBrush(FBrush.get());
  const Integer PW = FPen->Width();
  Integer X = PW / 2, Y = PW / 2;
  Integer W = Width() - PW + 1, H = Height() - PW + 1;
  // With a pen width of 0 the + 1 above would make the figure a pixel larger than the control, so
  // it is taken back.
  if (PW == 0) {
    --W;
    --H;
  }
  const Integer S = std::min(W, H);
  // The equal-sided shapes use the shorter side and are centred along the longer one: W 100 and H
  // 60 give S = 60 and move X by 20.
  if (FShape == stSquare || FShape == stRoundSquare || FShape == stCircle) {
    X += (W - S) / 2;
    Y += (H - S) / 2;
    W = H = S;
  }
  switch (FShape) {
    case stRectangle:
    case stSquare: C->Rectangle(X, Y, X + W, Y + H); break;
    case stRoundRect:
    // The corners scale with the shorter side, so they keep their look when the control is
    // resized.
    case stRoundSquare: C->RoundRect(X, Y, X + W, Y + H, S / 4, S / 4); break;
    case stEllipse:
    case stCircle: C->Ellipse(X, Y, X + W, Y + H); break;
  }
}

// ---------------------------------------------------------------------------
// TImage

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetControlStyle(ControlStyle() + TControlStyle{csReplicatable});
  FPicture = std::make_unique<TPicture>();
  // Replacing the picture and editing it in place both arrive at PictureChanged, which adjusts the
  // size and repaints.
  FPicture->SetOnChange([this](TObject* Sender) { PictureChanged(Sender); });
  SetBounds(0, 0, 105, 105);
}

// The handler captures this, so it is removed before the members go; a change reported while the
// picture is torn down must not reach the dying control.
TImage::~TImage() { FPicture->SetOnChange(nullptr); }

// Gives a canvas that draws into the picture, not onto the control. An empty picture first gets a
// bitmap of the control's present size; a graphic that is not a bitmap raises EInvalidOperation.
TCanvas* TImage::Canvas() {
  if (!FPicture->Graphic()) {
    TBitmap B(Width(), Height());
    FPicture->SetGraphic(&B);
  }
  // Asks the picture for its graphic again instead of using B, whose life ended with the block
  // above.
  auto* Bmp = dynamic_cast<TBitmap*>(FPicture->Graphic());
  if (!Bmp) throw EInvalidOperation(SImageCanvasNeedsBitmap);
  return Bmp->Canvas();
}

void TImage::SetCenter(bool Value) {
  FCenter = Value;
  Invalidate();
}

void TImage::SetProportional(bool Value) {
  FProportional = Value;
  Invalidate();
}

void TImage::SetStretch(bool Value) {
  FStretch = Value;
  Invalidate();
}

void TImage::SetTransparent(bool Value) {
  FTransparent = Value;
  // Passes the flag on to the graphic present now; PictureChanged does it for one that is set
  // later.
  if (TGraphic* G = FPicture->Graphic()) G->SetTransparent(Value);
  Invalidate();
}

void TImage::SetAutoSize(bool Value) {
  TGraphicControl::SetAutoSize(Value);
  // Runs the sizing at once, so a picture already loaded sets the bounds without waiting for its
  // next change.
  PictureChanged(this);
}

void TImage::PictureChanged(TObject* Sender) {
  (void)Sender;
  if (TGraphic* G = FPicture->Graphic()) {
    // The test on the graphic's own flag ends the recursion if SetTransparent reports a change in
    // turn.
    if (FTransparent && !G->Transparent()) G->SetTransparent(true);
    // A graphic without a width or height is passed over, so the control keeps its size instead of
    // collapsing.
    if (AutoSize() && G->Width() > 0 && G->Height() > 0) SetBounds(Left(), Top(), G->Width(), G->Height());
  }
  // Drawing a graphic can itself report a change; invalidating then would ask for another paint
  // from inside each paint.
  if (!FDrawing) Invalidate();
}

// Works out where the picture goes in client coordinates. Proportional alone only shrinks a
// picture that is too large; together with Stretch it also enlarges a small one. Stretch alone
// fills the client area and ignores the aspect ratio.
TRect TImage::DestRect() {
  Integer W = FPicture->Width(), H = FPicture->Height();
  const Integer CW = ClientWidth(), CH = ClientHeight();
  if (FStretch || (FProportional && (W > CW || H > CH))) {
    if (FProportional && W > 0 && H > 0) {
      const double Aspect = static_cast<double>(W) / H;
      // Fits the longer side first and corrects if the other overflows. A 200 by 150 picture in a
      // 300 by 100 area starts as 300 by 225, is too high, and ends as 133 by 100.
      if (W > H) {
        W = CW;
        H = static_cast<Integer>(CW / Aspect);
        if (H > CH) {
          H = CH;
          W = static_cast<Integer>(CH * Aspect);
        }
      } else {
        H = CH;
        W = static_cast<Integer>(CH * Aspect);
        if (W > CW) {
          W = CW;
          H = static_cast<Integer>(CW / Aspect);
        }
      }
    } else {
      W = CW;
      H = CH;
    }
  }
  TRect R(0, 0, W, H);
  // The offset is negative when the picture is larger than the control, so both sides are cropped
  // alike.
  if (FCenter) OffsetRect(R, (CW - W) / 2, (CH - H) / 2);
  return R;
}

void TImage::Paint() {
  TGraphic* G = FPicture->Graphic();
  if (!G || G->Empty()) return;
  FDrawing = true;
  // The base class's Canvas is named because TImage::Canvas would give the picture's own bitmap.
  TGraphicControl::Canvas()->StretchDraw(DestRect(), G);
  FDrawing = false;
}

// ---------------------------------------------------------------------------
// TCustomRadioGroup

// A radio button of a radio group: its clicks become the group's choice.
class TGroupButton : public TRadioButton {
  VX_CLASS(TGroupButton, TRadioButton)
 public:
  // Created without an owner, so nobody but the group frees it; the group does so in UpdateButtons
  // and its destructor.
  explicit TGroupButton(TCustomRadioGroup* AGroup) : TRadioButton(nullptr), FGroup(AGroup) {}
  // The button's own click handling comes first, then the group reads its checked state and
  // updates the choice.
  void Click() override {
    TRadioButton::Click();
    FGroup->ButtonClicked(this);
  }

 protected:
  // Activation is dropped when the group may not be modified, so the checked button and the item
  // index stay as they are.
  void Activate() override {
    if (FGroup->CanModify()) TRadioButton::Activate();
  }
  // The group sees the characters typed on its buttons.
  void KeyPress(Char& Key) override {
    TRadioButton::KeyPress(Key);
    // Key is passed by reference and 0 means it was used up, so the group is not told of it.
    if (Key != 0) FGroup->KeyPress(Key);
  }

 private:
  // Not owned. The group deletes its buttons before it goes, so the pointer stays good for the
  // button's life.
  TCustomRadioGroup* FGroup;
};

VX_IMPLEMENT_CLASS(TGroupButton)

TCustomRadioGroup::TCustomRadioGroup(TComponent* AOwner) : TCustomGroupBox(AOwner) {
  SetControlStyle(TControlStyle{csSetCaption, csDoubleClicks, csParentBackground});
  FItems = std::make_unique<TStringList>();
  FItems->SetOnChange([this](TObject*) {
    // While loading, the index may be set before the items it refers to; Loaded checks it and
    // builds the buttons once at the end.
    if (ComponentState().Contains(csLoading)) return;
    // Keeps the choice within the list: index 4 falls to 2 when three items remain, and to -1 when
    // none do. It has to precede UpdateButtons, which checks the button at this index.
    if (FItemIndex >= FItems->Count()) FItemIndex = FItems->Count() - 1;
    UpdateButtons();
    ItemsChanged();
  });
}

TCustomRadioGroup::~TCustomRadioGroup() {
  // Stops list changes from rebuilding buttons during destruction. The buttons have no owner and
  // are deleted here by hand.
  FItems->SetOnChange(nullptr);
  for (TRadioButton* B : FButtons) delete B;
  FButtons.clear();
}

TRadioButton* TCustomRadioGroup::Buttons(Integer Index) const {
  if (Index < 0 || Index >= ButtonCount()) throw EListError(SListIndexError, {Index});
  return FButtons[static_cast<std::size_t>(Index)];
}

// Turns a button's click into the new item index and then fires the group's own Click. Clicks that
// arise while UpdateButtons sets the states are ignored, as are those of a button that is not
// checked.
void TCustomRadioGroup::ButtonClicked(TRadioButton* Button) {
  if (FUpdating) return;
  const auto It = std::find(FButtons.begin(), FButtons.end(), Button);
  if (It == FButtons.end() || !Button->Checked()) return;
  FItemIndex = static_cast<Integer>(It - FButtons.begin());
  Click();
}

void TCustomRadioGroup::SetItemIndex(Integer Value) {
  if (ComponentState().Contains(csLoading)) {
    // Stored unchecked, since the buttons may not exist yet; Loaded limits it to the number of
    // items.
    FItemIndex = Value;
    return;
  }
  // The upper limit is applied first, so a group without buttons gives -1; with 3 buttons a Value
  // of 9 becomes 2. After loading, this keeps FItemIndex a valid index into FButtons or negative.
  Value = std::max(-1, std::min(Value, ButtonCount() - 1));
  if (FItemIndex == Value) return;
  if (FItemIndex >= 0) FButtons[static_cast<std::size_t>(FItemIndex)]->SetChecked(false);
  FItemIndex = Value;
  if (FItemIndex >= 0) FButtons[static_cast<std::size_t>(FItemIndex)]->SetChecked(true);
}

void TCustomRadioGroup::SetColumns(Integer Value) {
  // At least one column is needed because ArrangeButtons divides by FColumns.
  Value = std::max(1, std::min(Value, 16));
  if (FColumns == Value) return;
  FColumns = Value;
  ArrangeButtons();
  Invalidate();
}

// Brings the buttons in line with the items. Existing buttons are reused and only the difference
// is created or deleted at the end, then captions and states are set for all of them.
void TCustomRadioGroup::UpdateButtons() {
  const std::size_t N = static_cast<std::size_t>(FItems->Count());
  while (FButtons.size() > N) {
    delete FButtons.back();
    FButtons.pop_back();
  }
  while (FButtons.size() < N) {
    auto* B = new TGroupButton(this);
    B->SetParent(this);
    FButtons.push_back(B);
  }
  // Setting the checked states must not count as the user's choice, so ButtonClicked is muted
  // until the loop is done.
  FUpdating = true;
  for (std::size_t I = 0; I < N; ++I) {
    FButtons[I]->SetCaption(FItems->Strings(static_cast<Integer>(I)));
    FButtons[I]->SetEnabled(Enabled());
    FButtons[I]->SetChecked(static_cast<Integer>(I) == FItemIndex);
  }
  FUpdating = false;
  ArrangeButtons();
  Invalidate();
}

void TCustomRadioGroup::ArrangeButtons() {
  // Nothing to place, and PerCol below would be 0 and used as a divisor.
  if (FButtons.empty()) return;
  const Integer N = ButtonCount();
  // Rounds up, and the buttons run down each column: 5 items in 2 columns give PerCol 3, so item 4
  // lands in column 1, row 1.
  const Integer PerCol = (N + FColumns - 1) / FColumns;
  const Integer TextH = FontHeight(Font());
  const Integer ButtonW = (Width() - 10) / FColumns;
  const Integer Room = Height() - TextH - 5;
  // With a Room of 100 and 3 rows each button is 33 high. The pixels left over are split, half of
  // them going above the first row.
  const Integer ButtonH = std::max(1, Room / PerCol);
  const Integer TopMargin = TextH + 1 + (Room % PerCol) / 2;
  for (Integer I = 0; I < N; ++I) {
    Integer L = (I / PerCol) * ButtonW + 8;
    // Mirrors the column position for right-to-left layout, so the first column is at the right.
    if (UseRightToLeftAlignment()) L = ClientWidth() - L - ButtonW;
    FButtons[static_cast<std::size_t>(I)]->SetBounds(L, (I % PerCol) * ButtonH + TopMargin, ButtonW, ButtonH);
  }
}

void TCustomRadioGroup::Loaded() {
  TCustomGroupBox::Loaded();
  // The items are complete now, so the index stored during loading can be limited to them before
  // the buttons are built from it.
  if (FItemIndex >= FItems->Count()) FItemIndex = FItems->Count() - 1;
  UpdateButtons();
}

void TCustomRadioGroup::WMSize(TMessage& Message) {
  TCustomGroupBox::WMSize(Message);
  ArrangeButtons();
}

void TCustomRadioGroup::CMEnabledChanged(TMessage& Message) {
  TCustomGroupBox::CMEnabledChanged(Message);
  for (TRadioButton* B : FButtons) B->SetEnabled(Enabled());
}

// Row height and top margin depend on the height of the font, so the buttons are placed anew.
void TCustomRadioGroup::CMFontChanged(TMessage& Message) {
  TCustomGroupBox::CMFontChanged(Message);
  ArrangeButtons();
}

// ---------------------------------------------------------------------------
// TSplitter

TSplitter::TSplitter(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetBounds(0, 0, 3, 100);
  SetAlign(alLeft);
  SetCursor(crHSplit);
}

TSplitter::~TSplitter() {
  // Covers a splitter destroyed in the middle of a drag, when the screen DC and the brush are
  // still held.
  ReleaseLineDC();
  if (FBrush) DeleteObject(FBrush);
}

void TSplitter::SetBeveled(bool Value) {
  FBeveled = Value;
  Invalidate();
}

void TSplitter::SetMinSize(Integer Value) { FMinSize = std::max(1, Value); }

void TSplitter::RequestAlign() {
  TGraphicControl::RequestAlign();
  // Only the two split cursors are switched with the alignment; another cursor set on the splitter
  // is kept.
  if (Cursor() != crHSplit && Cursor() != crVSplit) return;
  SetCursor(Align() == alTop || Align() == alBottom ? crVSplit : crHSplit);
}

void TSplitter::Notification(TComponent* AComponent, TOperation Operation) {
  TGraphicControl::Notification(AComponent, Operation);
  // The control can be freed during a drag. MouseDown asked for this notice, and the sizing code
  // tests FControl for null.
  if (Operation == opRemove && AComponent == FControl) FControl = nullptr;
}

// Finds the neighbour to resize by testing the point one pixel outside the splitter, on the side
// it is aligned to: with alLeft and Left 100 that is x = 99. Hidden and disabled controls are
// skipped, and an unaligned splitter has no neighbour.
TControl* TSplitter::ResizeControl() {
  TWinControl* P = Parent();
  if (!P) return nullptr;
  TPoint Pt(Left(), Top());
  switch (Align()) {
    case alLeft: --Pt.X; break;
    case alRight: Pt.X += Width(); break;
    case alTop: --Pt.Y; break;
    case alBottom: Pt.Y += Height(); break;
    default: return nullptr;
  }
  for (TControl* C : P->ControlList()) {
    if (C == this || !C->Visible() || !C->Enabled()) continue;
    TRect R = C->BoundsRect();
    // A control closed to size 0 contains no point. Widening its rectangle by a pixel lets it be
    // found, so it can be dragged open again.
    if (R.Width() == 0) {
      if (Align() == alTop || Align() == alLeft) --R.Left; else ++R.Right;
    }
    if (R.Height() == 0) {
      if (Align() == alTop || Align() == alLeft) --R.Top; else ++R.Bottom;
    }
    if (R.Contains(Pt)) return C;
  }
  return nullptr;
}

bool TSplitter::CanResize(Integer& NewSize) {
  bool Accept = true;
  // The handler gets NewSize by reference, so it can change the size as well as refuse it.
  if (FOnCanResize) FOnCanResize(this, NewSize, Accept);
  return Accept;
}

// The handler is asked first and the least size is applied to its answer. With FMinSize 30 a size
// of 20 becomes 0 under AutoSnap and otherwise 30, or FMaxSize if that is smaller.
bool TSplitter::DoCanResize(Integer& NewSize) {
  if (!CanResize(NewSize)) return false;
  // Below the least size the control closes (AutoSnap) or stays at it.
  if (NewSize < FMinSize) NewSize = FAutoSnap ? 0 : std::min(FMinSize, FMaxSize);
  return true;
}

// Turns a mouse position into the control's new size and the splitter's shift. From 100, a move of
// 20 to the right gives size 120 for alLeft and 80 for alRight, with Split 20 for both. Limiting
// the size limits Split too, so the line stops where the control does.
void TSplitter::CalcSplitSize(Integer X, Integer Y, Integer& NewSize, Integer& Split) {
  const bool Horz = Align() == alLeft || Align() == alRight;
  const Integer S = Horz ? X - FDownPos.X : Y - FDownPos.Y;
  NewSize = (Align() == alLeft || Align() == alTop) ? FOldSize + S : FOldSize - S;
  NewSize = std::max(0, std::min(NewSize, FMaxSize));
  Split = (Align() == alLeft || Align() == alTop) ? NewSize - FOldSize : FOldSize - NewSize;
}

// PATINVERT inverts the pixels, so a second call at the same place erases the line and
// FLineVisible flips along. FSplit must therefore not change between drawing and erasing.
void TSplitter::DrawLine() {
  if (!FLineDC) return;
  FLineVisible = !FLineVisible;
  const bool Horz = Align() == alLeft || Align() == alRight;
  const Integer X = Horz ? Left() + FSplit : Left();
  const Integer Y = Horz ? Top() : Top() + FSplit;
  HGDIOBJ Old = SelectObject(FLineDC, FBrush);
  PatBlt(FLineDC, FLineOrigin.X + X, FLineOrigin.Y + Y, Width(), Height(), PATINVERT);
  SelectObject(FLineDC, Old);
}

void TSplitter::ReleaseLineDC() {
  if (FLineDC) ReleaseDC(nullptr, FLineDC);
  FLineDC = nullptr;
}

// Starts a drag: finds the neighbour, works out how far it may grow and, for the line styles,
// draws the first line. Without a neighbour nothing starts.
void TSplitter::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TGraphicControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  FControl = ResizeControl();
  if (!FControl) return;
  FControl->FreeNotification(this);
  FDownPos = TPoint(X, Y);
  TWinControl* P = Parent();
  const bool Horz = Align() == alLeft || Align() == alRight;
  // Room the control may take: the parent less the other side-aligned
  // controls (this one included) and the least size of what is left.
  FMaxSize = (Horz ? P->ClientWidth() : P->ClientHeight()) - FMinSize;
  for (TControl* C : P->ControlList()) {
    if (!C->Visible()) continue;
    if (Horz && (C->Align() == alLeft || C->Align() == alRight)) FMaxSize -= C->Width();
    if (!Horz && (C->Align() == alTop || C->Align() == alBottom)) FMaxSize -= C->Height();
  }
  FOldSize = Horz ? FControl->Width() : FControl->Height();
  // The loop also took off the control's own size, so it is added back. A parent of 400 with a
  // control of 100, a splitter of 3 and a least size of 30 gives 267 + 100 = 367.
  FMaxSize = std::max(FMaxSize + FOldSize, 0);
  FNewSize = FOldSize;
  FSplit = 0;
  FSizing = true;
  if (FResizeStyle == rsLine || FResizeStyle == rsPattern) {
    if (!FBrush)
      FBrush = CreateSolidBrush(FResizeStyle == rsPattern ? RGB(0x80, 0x80, 0x80) : RGB(0xFF, 0xFF, 0xFF));
    // The screen's DC, clipped to the parent: the line runs over the
    // windowed neighbours too, which a window DC would leave out.
    P->HandleNeeded();
    // The line is drawn in screen coordinates while Left and Top are relative to the parent, so
    // DrawLine adds this origin.
    FLineOrigin = P->ClientToScreen(TPoint(0, 0));
    FLineDC = GetDC(nullptr);
    IntersectClipRect(FLineDC, FLineOrigin.X, FLineOrigin.Y, FLineOrigin.X + P->ClientWidth(),
                      FLineOrigin.Y + P->ClientHeight());
    DrawLine();
  }
}

void TSplitter::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TGraphicControl::MouseMove(Shift, X, Y);
  if (!FSizing || !FControl) return;
  Integer NewSize, Split;
  CalcSplitSize(X, Y, NewSize, Split);
  if (!DoCanResize(NewSize)) return;
  // Erases the old line while FSplit still has its place; it is drawn again after the update.
  if (FLineVisible) DrawLine();
  FNewSize = NewSize;
  // Worked out again because DoCanResize may have changed NewSize, which makes Split out of date.
  FSplit = (Align() == alLeft || Align() == alTop) ? NewSize - FOldSize : FOldSize - NewSize;
  // rsUpdate resizes at each move. The other styles leave the control alone until StopSizing.
  if (FResizeStyle == rsUpdate) UpdateControlSize();
  else if (FLineDC) DrawLine();
}

void TSplitter::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TGraphicControl::MouseUp(Button, Shift, X, Y);
  if (Button == mbLeft && FSizing) StopSizing();
}

void TSplitter::StopSizing() {
  // Cleared first, so mouse moves that arrive while the control is resized no longer count as
  // dragging.
  FSizing = false;
  // Has to come before the DC is released, as DrawLine does nothing without one and the inverted
  // line would stay on the screen.
  if (FLineVisible) DrawLine();
  ReleaseLineDC();
  if (FControl) UpdateControlSize();
  if (FBrush) {
    DeleteObject(FBrush);
    // The next drag makes a new brush, so a changed ResizeStyle gets its own colour.
    FBrush = nullptr;
  }
}

void TSplitter::UpdateControlSize() {
  // A drag that ends at the old size changes nothing and fires no OnMoved. That also holds after
  // rsUpdate, where the last move has already been applied.
  if (FNewSize == FOldSize || !FControl) return;
  TWinControl* P = Parent();
  switch (Align()) {
    case alLeft: FControl->SetWidth(FNewSize); break;
    case alTop: FControl->SetHeight(FNewSize); break;
    case alRight:
      P->DisableAlign();
      // The right edge stays in place, so Left moves by the difference: Left 300 and width 100
      // become 320 and 80. Alignment is held off while the bounds change.
      FControl->SetBounds(FControl->Left() + FControl->Width() - FNewSize, FControl->Top(), FNewSize,
                          FControl->Height());
      P->EnableAlign();
      break;
    case alBottom:
      P->DisableAlign();
      FControl->SetBounds(FControl->Left(), FControl->Top() + FControl->Height() - FNewSize, FControl->Width(),
                          FNewSize);
      P->EnableAlign();
      break;
    default: break;
  }
  // The new size becomes the base for the next CalcSplitSize, which matters while rsUpdate is
  // still dragging.
  FOldSize = FNewSize;
  // The splitter moved with the control: mouse positions relative to it
  // keep measuring from the new size.
  FSplit = 0;
  if (FOnMoved) FOnMoved(this);
}

void TSplitter::Paint() {
  TCanvas* C = Canvas();
  const TRect R = ClientRect();
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Color());
  C->FillRect(R);
  if (!FBeveled) return;
  TRect B = R;
  // The frame is drawn over the filled background, so the fill has to come first.
  Frame3D(C->Handle(), B, clBtnHighlight, clBtnShadow, 1);
}

// ---------------------------------------------------------------------------
// Published properties

namespace {
// The constructor of the static object below registers the classes during program start. The
// custom base classes and TGroupButton are left out of the list.
struct TExtCtrlsPanelsRegistrar {
  TExtCtrlsPanelsRegistrar() {
    RegisterClasses({TPanel::StaticClass(), TBevel::StaticClass(), TShape::StaticClass(), TImage::StaticClass(),
                     TRadioGroup::StaticClass(), TSplitter::StaticClass()});
  }
} ExtCtrlsPanelsRegistrar;
}  // namespace

// The custom class publishes nothing of its own, so each descendant chooses what to show.
VX_PUBLISHED(TCustomPanel) {}

VX_PUBLISHED(TPanel) {
  VX_PUBLISH_CONTROL(TPanel);
  VX_PUBLISH_MOUSE_EVENTS(TPanel);
  VX_PUBLISH_FOCUS(TPanel, false);
  Prop("Alignment", &TPanel::Alignment, &TPanel::SetAlignment).Default(taCenter);
  Prop("BevelInner", &TPanel::BevelInner, &TPanel::SetBevelInner).Default(bvNone);
  Prop("BevelOuter", &TPanel::BevelOuter, &TPanel::SetBevelOuter).Default(bvRaised);
  // The lower limit of 1 matches the one SetBevelWidth passes on.
  Prop("BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth).Default(1).ReadRange(1, MaxControlExtent);
  Prop("BorderWidth", &TPanel::BorderWidth, &TPanel::SetBorderWidth).Default(0).ReadRange(0, MaxControlExtent);
  Prop("BorderStyle", &TPanel::BorderStyle, &TPanel::SetBorderStyle).Default(bsNone);
  Prop<String>("Caption", &TPanel::Caption, &TPanel::SetCaption);
  // Color counts as stored only while the panel does not take its parent's colour.
  Prop("Color", &TPanel::Color, &TPanel::SetColor)
      .Type(TypeInfoTColor())
      .StoredFn([](TObject* O) { return !static_cast<TPanel*>(O)->ParentColor(); });
  Prop("ParentColor", &TPanel::ParentColor, &TPanel::SetParentColor).Default(false);
  Prop("FullRepaint", &TPanel::FullRepaint, &TPanel::SetFullRepaint).Default(true);
  Prop("ShowCaption", &TPanel::ShowCaption, &TPanel::SetShowCaption).Default(true);
  Prop("VerticalAlignment", &TPanel::VerticalAlignment, &TPanel::SetVerticalAlignment).Default(taVerticalCenter);
  Event<TNotifyEvent>("OnResize", &TPanel::OnResize, &TPanel::SetOnResize);
}

VX_PUBLISHED(TBevel) {
  Prop("Align", &TBevel::Align, &TBevel::SetAlign).Default(alNone);
  Prop("Anchors", &TBevel::Anchors, &TBevel::SetAnchors).Default(TAnchors{akLeft, akTop});
  Prop("Constraints", &TBevel::Constraints, &TBevel::SetConstraints);
  Prop("ParentShowHint", &TBevel::ParentShowHint, &TBevel::SetParentShowHint).Default(true);
  Prop("Shape", &TBevel::Shape, &TBevel::SetShape).Default(bsBox);
  Prop("ShowHint", &TBevel::ShowHint, &TBevel::SetShowHint).Default(false);
  Prop("Style", &TBevel::Style, &TBevel::SetStyle).Default(bsLowered);
  Prop("Visible", &TBevel::Visible, &TBevel::SetVisible).Default(true);
}

VX_PUBLISHED(TShape) {
  VX_PUBLISH_CONTROL(TShape);
  VX_PUBLISH_MOUSE_EVENTS(TShape);
  Prop("Brush", &TShape::Brush, &TShape::SetBrush);
  Prop("Pen", &TShape::Pen, &TShape::SetPen);
  Prop("Shape", &TShape::Shape, &TShape::SetShape).Default(stRectangle);
}

VX_PUBLISHED(TImage) {
  VX_PUBLISH_CONTROL(TImage);
  VX_PUBLISH_MOUSE_EVENTS(TImage);
  Prop("AutoSize", &TImage::AutoSize, &TImage::SetAutoSize).Default(false);
  Prop("Center", &TImage::Center, &TImage::SetCenter).Default(false);
  Prop("Picture", &TImage::Picture, &TImage::SetPicture);
  Prop("Proportional", &TImage::Proportional, &TImage::SetProportional).Default(false);
  Prop("Stretch", &TImage::Stretch, &TImage::SetStretch).Default(false);
  Prop("Transparent", &TImage::Transparent, &TImage::SetTransparent).Default(false);
}

VX_PUBLISHED(TCustomRadioGroup) {}

VX_PUBLISHED(TRadioGroup) {
  VX_PUBLISH_CONTROL(TRadioGroup);
  VX_PUBLISH_COLOR(TRadioGroup);
  VX_PUBLISH_FOCUS(TRadioGroup, false);
  Prop<String>("Caption", &TRadioGroup::Caption, &TRadioGroup::SetCaption);
  Prop("Columns", &TRadioGroup::Columns, &TRadioGroup::SetColumns).Default(1);
  Prop("Items", &TRadioGroup::Items, &TRadioGroup::SetItems);
  // The order of Items and ItemIndex does not matter while loading, since SetItemIndex keeps the
  // raw value until Loaded.
  Prop("ItemIndex", &TRadioGroup::ItemIndex, &TRadioGroup::SetItemIndex).Default(-1);
  Event<TNotifyEvent>("OnClick", &TRadioGroup::OnClick, &TRadioGroup::SetOnClick);
}

VX_PUBLISHED(TSplitter) {
  Prop("Align", &TSplitter::Align, &TSplitter::SetAlign).Default(alLeft);
  Prop("AutoSnap", &TSplitter::AutoSnap, &TSplitter::SetAutoSnap).Default(true);
  Prop("Beveled", &TSplitter::Beveled, &TSplitter::SetBeveled).Default(false);
  // As for the panel, but ParentColor is true by default here, so the colour is normally the
  // parent's and not stored.
  Prop("Color", &TSplitter::Color, &TSplitter::SetColor)
      .Type(TypeInfoTColor())
      .StoredFn([](TObject* O) { return !static_cast<TSplitter*>(O)->ParentColor(); });
  Prop("Constraints", &TSplitter::Constraints, &TSplitter::SetConstraints);
  Prop("MinSize", &TSplitter::MinSize, &TSplitter::SetMinSize).Default(30);
  Prop("ParentColor", &TSplitter::ParentColor, &TSplitter::SetParentColor).Default(true);
  Prop("ResizeStyle", &TSplitter::ResizeStyle, &TSplitter::SetResizeStyle).Default(rsPattern);
  Prop("Visible", &TSplitter::Visible, &TSplitter::SetVisible).Default(true);
  Event<TCanResizeSplitterEvent>("OnCanResize", &TSplitter::OnCanResize, &TSplitter::SetOnCanResize);
  Event<TNotifyEvent>("OnMoved", &TSplitter::OnMoved, &TSplitter::SetOnMoved);
}

}  // namespace vx
