// Tool bars and their buttons.

#include <algorithm>

#include "platform/rtl/RtlConsts.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/StdCtrlsInternal.h"
#include "platform/win/Windows.h"

namespace vx {

using namespace stdctrls;

// Lays out and paints a row of buttons, with other controls allowed between them, and keeps
// grouped check buttons exclusive. A button finds its bar through its parent at each use, and
// SetParent enters it into or takes it out of the bar's FButtons, whose order decides both index
// and group. Changes to a button's bounds, style or shown caption lead to ArrangeButtons, which
// places the controls again from left to right. FArranging keeps that pass from starting itself
// again through the buttons' own SetBounds.
VX_IMPLEMENT_CLASS(TToolButton)
VX_IMPLEMENT_CLASS(TToolBar)

namespace {
constexpr Integer SeparatorWidth = 8;
}  // namespace

// ---------------------------------------------------------------------------
// TToolButton

TToolButton::TToolButton(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetControlStyle(TControlStyle{csCaptureMouse, csSetCaption, csClickEvents});
  SetBounds(0, 0, 23, 22);
}

TToolButton::~TToolButton() {
  // FButtons holds plain pointers, so the button has to leave the list here; the next layout pass
  // would otherwise touch a destroyed object.
  if (TToolBar* B = ToolBar()) B->RemoveButton(this);
}

TToolBar* TToolButton::ToolBar() const { return dynamic_cast<TToolBar*>(Parent()); }

void TToolButton::SetParent(TWinControl* AParent) {
  if (AParent == Parent()) return;
  // ToolBar() is derived from Parent(), so the old bar must be left before the inherited call
  // changes the parent, and the new one can be joined only after it.
  if (TToolBar* Old = ToolBar()) Old->RemoveButton(this);
  TGraphicControl::SetParent(AParent);
  if (TToolBar* New = ToolBar()) New->InsertButton(this);
}

void TToolButton::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  TGraphicControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  // Outside a layout pass, a new size makes the bar lay out again, which gives an ordinary button
  // the common width back, while a separator or divider keeps the width set here.
  if (TToolBar* B = ToolBar(); B && !B->FArranging) B->ArrangeButtons();
}

Integer TToolButton::Index() const {
  TToolBar* B = ToolBar();
  if (!B) return -1;
  auto It = std::find(B->FButtons.begin(), B->FButtons.end(), this);
  return It == B->FButtons.end() ? -1 : static_cast<Integer>(It - B->FButtons.begin());
}

void TToolButton::SetStyle(TToolButtonStyle Value) {
  if (FStyle == Value) return;
  const bool WasSeparator = FStyle == tbsSeparator || FStyle == tbsDivider;
  FStyle = Value;
  const bool IsSeparator = FStyle == tbsSeparator || FStyle == tbsDivider;
  // The inherited SetBounds skips the layout that the override would start; the call below does it
  // once. No width is needed when changing back, as ArrangeButtons gives ordinary buttons the
  // common width.
  if (IsSeparator && !WasSeparator) TGraphicControl::SetBounds(Left(), Top(), SeparatorWidth, Height());
  if (TToolBar* B = ToolBar()) B->ArrangeButtons();
  Invalidate();
}

// A group is the unbroken run of grouped check buttons around this one. With grouped check buttons
// at 0, 1 and 3 and a separator at 2, button 1 gets {0, 1} and button 3 only itself. A button that
// is not grouped, not a check button or not on a bar forms a group of one.
std::vector<TToolButton*> TToolButton::Group() {
  std::vector<TToolButton*> G;
  TToolBar* B = ToolBar();
  if (!B || !FGrouped || FStyle != tbsCheck) {
    G.push_back(this);
    return G;
  }
  const Integer I = Index();
  auto InGroup = [&](Integer J) {
    TToolButton* X = B->FButtons[J];
    return X->FGrouped && X->FStyle == tbsCheck;
  };
  Integer First = I, Last = I;
  while (First > 0 && InGroup(First - 1)) --First;
  while (Last + 1 < B->ButtonCount() && InGroup(Last + 1)) ++Last;
  for (Integer J = First; J <= Last; ++J) G.push_back(B->FButtons[J]);
  return G;
}

void TToolButton::SetDown(bool Value) {
  if (FDown == Value) return;
  FDown = Value;
  // A grouped button going down takes the others of its group up.
  if (Value)
    for (TToolButton* B : Group())
      if (B != this && B->FDown) {
        B->FDown = false;
        B->Invalidate();
      }
  Invalidate();
}

void TToolButton::SetGrouped(bool Value) {
  if (FGrouped == Value) return;
  FGrouped = Value;
  // Joining a group keeps only one button of it down.
  if (Value && FDown)
    for (TToolButton* B : Group())
      if (B != this && B->FDown) {
        // The newcomer gives way: the button that was already down stays down and this one goes
        // up.
        FDown = false;
        Invalidate();
        break;
      }
}

void TToolButton::SetAllowAllUp(bool Value) {
  // The flag is copied to the whole group, so Click gets the same answer from whichever member is
  // down.
  for (TToolButton* B : Group()) B->FAllowAllUp = Value;
}

void TToolButton::SetImageIndex(Integer Value) {
  if (FImageIndex == Value) return;
  FImageIndex = Value;
  Invalidate();
}

void TToolButton::Click() {
  if (FStyle == tbsSeparator || FStyle == tbsDivider) return;
  // A check button that is up goes down. One that is down comes up only if it stands alone or its
  // group may be all up; otherwise its state stays, but the inherited Click still runs.
  if (FStyle == tbsCheck) {
    if (!FDown) SetDown(true);
    else if (!FGrouped || FAllowAllUp) SetDown(false);
  }
  TGraphicControl::Click();
}

void TToolButton::CMTextChanged(TMessage& Message) {
  TGraphicControl::CMTextChanged(Message);
  // One longer caption can widen all ordinary buttons, so the whole bar is laid out again, but
  // only while captions are shown.
  if (TToolBar* B = ToolBar(); B && B->ShowCaptions()) B->ArrangeButtons();
  Invalidate();
}

void TToolButton::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft && Enabled() && FStyle != tbsSeparator && FStyle != tbsDivider) {
    FPressed = true;
    FHot = true;
    Invalidate();
  }
  TGraphicControl::MouseDown(Button, Shift, X, Y);
}

void TToolButton::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  if (FPressed) {
    // Dragging off a pressed button raises it and dragging back sinks it again, since Paint needs
    // both FPressed and FHot. Moves outside the button arrive because of csCaptureMouse.
    const bool Over = ClientRect().Contains(TPoint(X, Y));
    if (Over != FHot) {
      FHot = Over;
      Invalidate();
    }
  }
  TGraphicControl::MouseMove(Shift, X, Y);
}

void TToolButton::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  // The click itself comes from the control's click handling (csClickEvents).
  if (Button == mbLeft && FPressed) {
    FPressed = false;
    Invalidate();
  }
  TGraphicControl::MouseUp(Button, Shift, X, Y);
}

void TToolButton::MouseEnter() {
  TGraphicControl::MouseEnter();
  FHot = true;
  // Only a flat bar draws a raised edge under the mouse, so other bars skip the repaint.
  if (TToolBar* B = ToolBar(); B && B->Flat()) Invalidate();
}

void TToolButton::MouseLeave() {
  TGraphicControl::MouseLeave();
  FHot = false;
  if (TToolBar* B = ToolBar(); B && B->Flat()) Invalidate();
}

void TToolButton::Paint() {
  TCanvas* C = Canvas();
  HDC DC = C->Handle();
  const TRect R = ClientRect();
  TToolBar* Bar = ToolBar();
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Bar ? Bar->Color() : Color());
  C->FillRect(R);
  if (FStyle == tbsSeparator) return;
  if (FStyle == tbsDivider) {
    // The etched line sits in the middle: at the default separator width of 8 the rectangle runs
    // from 3 to 5.
    TRect L(R.Width() / 2 - 1, R.Top, R.Width() / 2 + 1, R.Bottom);
    DrawEdge(DC, &L, EDGE_ETCHED, BF_LEFT);
    return;
  }
  const bool Sunk = FDown || (FPressed && FHot);
  const bool Flat = Bar && Bar->Flat();
  TRect E = R;
  if (!Flat) {
    DrawFrameControl(DC, &E, DFC_BUTTON, DFCS_BUTTONPUSH | (Sunk ? DFCS_PUSHED : 0));
  } else if (Sunk) {
    DrawEdge(DC, &E, BDR_SUNKENOUTER, BF_RECT);
  } else if (FHot && Enabled()) {
    DrawEdge(DC, &E, BDR_RAISEDINNER, BF_RECT);
  }
  const Integer Shift = Sunk ? 1 : 0;
  const bool Captions = Bar && Bar->ShowCaptions();
  TCustomImageList* Images = Bar ? Bar->Images() : nullptr;
  Integer TextTop = R.Top + 3;
  if (Images && FImageIndex >= 0 && FImageIndex < Images->Count()) {
    const Integer X = (R.Width() - Images->Width()) / 2 + Shift;
    // With captions the image moves to the top to leave room for text below it; without them it is
    // centred. A sunk button shifts its image by one pixel each way.
    const Integer Y = (Captions ? R.Top + 3 : (R.Height() - Images->Height()) / 2) + Shift;
    Images->Draw(C, X, Y, FImageIndex, Enabled());
    TextTop = Y + Images->Height() + 1;
  }
  if (Captions) {
    TRect T(R.Left + 2 + Shift, TextTop + Shift, R.Right - 2 + Shift, R.Bottom - 2 + Shift);
    DrawStateText(DC, Font(), Caption(), T, DT_SINGLELINE | DT_CENTER | DT_TOP, Enabled(), Font()->Color());
  }
}

// ---------------------------------------------------------------------------
// TToolBar

TToolBar::TToolBar(TComponent* AOwner) : TCustomControl(AOwner), FImageChangeLink(std::make_unique<TChangeLink>()) {
  SetControlStyle(TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque});
  SetBounds(0, 0, 150, 29);
  SetAlign(alTop);
  SetColor(clBtnFace);
  SetParentColor(false);
  FImageChangeLink->SetOnChange([this](TObject* Sender) { ImageListChange(Sender); });
}

TToolBar::~TToolBar() {
  // The link belongs to this bar and is destroyed with it, so the image list must drop its
  // registration first.
  if (FImages) FImages->UnRegisterChanges(FImageChangeLink.get());
  FButtons.clear();
}

TToolButton* TToolBar::Buttons(Integer Index) const {
  if (Index < 0 || Index >= ButtonCount()) throw EListError(SListIndexError, {Index});
  return FButtons[Index];
}

void TToolBar::InsertButton(TToolButton* Button) {
  // A button already in the list is left where it is, so it can't be laid out twice.
  if (std::find(FButtons.begin(), FButtons.end(), Button) != FButtons.end()) return;
  FButtons.push_back(Button);
  ArrangeButtons();
}

void TToolBar::RemoveButton(TToolButton* Button) {
  auto It = std::find(FButtons.begin(), FButtons.end(), Button);
  if (It == FButtons.end()) return;
  FButtons.erase(It);
  ArrangeButtons();
}

void TToolBar::ArrangeButtons() {
  if (FArranging) return;
  FArranging = true;
  Integer W = FButtonWidth, H = FButtonHeight;
  if (FShowCaptions) {
    // Every button is as wide as the widest caption needs.
    const Integer ImageH = FImages ? FImages->Height() : 0;
    // The 8 pixels are room around the text: a caption 40 wide asks for 48, and a wider
    // FButtonWidth still wins.
    for (TToolButton* B : FButtons)
      if (B->Style() != tbsSeparator && B->Style() != tbsDivider)
        W = std::max(W, MeasureControlText(Font(), B->Caption(), DT_SINGLELINE, 0).cx + 8);
    // Room for the image with the text below it: a 16 pixel image and a 13 pixel font need 37.
    H = std::max(H, ImageH + FontHeight(Font()) + 8);
  }
  // Other controls on the bar (combo boxes, edits) keep their width and
  // their place among the buttons: before the first button that stood to
  // their right.
  std::vector<TControl*> Others;
  for (TControl* C : ControlList())
    if (!dynamic_cast<TToolButton*>(C)) Others.push_back(C);
  std::stable_sort(Others.begin(), Others.end(), [](TControl* A, TControl* B) { return A->Left() < B->Left(); });
  // The number beside each control is its new width, and -1 marks a control that isn't a button
  // and keeps its own size. Button widths are clamped to zero or more, so the two can't be
  // confused.
  std::vector<std::pair<TControl*, Integer>> Order;
  std::size_t Next = 0;
  // Merges the two lists by the places held before this pass. With buttons at 0, 23 and 46 and a
  // combo box 100 wide at 30, the combo goes before the third button; at a button width of 23 and
  // no indent it lands at 46 and that button at 146.
  for (TToolButton* B : FButtons) {
    while (Next < Others.size() && Others[Next]->Left() < B->Left()) Order.emplace_back(Others[Next++], -1);
    Order.emplace_back(B, B->Style() == tbsSeparator || B->Style() == tbsDivider ? B->Width() : W);
  }
  while (Next < Others.size()) Order.emplace_back(Others[Next++], -1);
  Integer X = FIndent;
  for (const auto& [C, BW] : Order) {
    if (BW >= 0) {
      C->SetBounds(X, 0, BW, H);
      // A hidden button still gets bounds but takes no room, so the next control covers its place.
      // A hidden control of another kind isn't moved at all.
      if (C->Visible()) X += BW;
    } else if (C->Visible()) {
      C->SetBounds(X, std::max<Integer>(0, (H - C->Height()) / 2), C->Width(), C->Height());
      X += C->Width();
    }
  }
  FArranging = false;
  Invalidate();
}

void TToolBar::SetButtonWidth(Integer Value) {
  FButtonWidth = std::max<Integer>(Value, 0);
  ArrangeButtons();
}

void TToolBar::SetButtonHeight(Integer Value) {
  FButtonHeight = std::max<Integer>(Value, 0);
  ArrangeButtons();
}

void TToolBar::SetIndent(Integer Value) {
  FIndent = std::max<Integer>(Value, 0);
  ArrangeButtons();
}

void TToolBar::SetFlat(bool Value) {
  FFlat = Value;
  for (TToolButton* B : FButtons) B->Invalidate();
}

void TToolBar::SetShowCaptions(bool Value) {
  FShowCaptions = Value;
  ArrangeButtons();
  for (TToolButton* B : FButtons) B->Invalidate();
}

void TToolBar::SetImages(TCustomImageList* Value) {
  if (!SetImageListReference(FImages, Value, FImageChangeLink.get(), this)) return;
  ArrangeButtons();
  for (TToolButton* B : FButtons) B->Invalidate();
}

void TToolBar::ImageListChange(TObject*) {
  for (TToolButton* B : FButtons) B->Invalidate();
}

void TToolBar::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FImages) {
    FImages = nullptr;
    // With captions shown the row height includes the image height, so losing the list can lower
    // the buttons.
    ArrangeButtons();
  }
}

void TToolBar::Paint() {
  TCanvas* C = Canvas();
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Color());
  C->FillRect(ClientRect());
}

}  // namespace vx
