// Objects drawn inside a planner view: the in-grid base of span items, the
// "Prior event" and "Next event" buttons and their placement, and the hint
// that shows an item's times while it is dragged.

#include <algorithm>

#include "foundation/VexorLangConsts.h"
#include "planner/PlannerDataVx.h"
#include "planner/PlannersVx.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/Math.h"
#include "platform/vcl/Forms.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/Windows.h"

namespace vx {

// Places what a planner view draws over its cells and shows buttons that lead from an empty period
// to the nearest event. ResetGridControlsState searches the data source on both sides of the view
// period, greys a button whose search finds nothing, and shows the pair only while the view has no
// span items. Placement runs from the button's Realign back to the view's RealignGridControl,
// because the axes and caption font belong to the view. The move hint is separate: it is shown
// beside the mouse during a drag and hidden when the planner state changes.
VX_IMPLEMENT_CLASS(TInGridControlVx)
VX_IMPLEMENT_CLASS(TPlannerInGridControlVx)

// ---------------------------------------------------------------------------
// In-grid objects

void TInGridControlVx::Assign(TPersistent* Source) {
  // A null source or one of another class yields null here and leaves this object unchanged. FGrid
  // is not copied, so the object stays with its own grid.
  auto* Other = dynamic_cast<TInGridControlVx*>(Source);
  if (!Other) return;
  FHorzLocating = Other->FHorzLocating;
  FVertLocating = Other->FVertLocating;
  FBoundRect = Other->FBoundRect;
}

void TInGridControlVx::GetInGridDrawRect(TRect& ARect) const {
  ARect = FBoundRect;
  if (FHorzLocating == brrlGridRolAreaVx) {
    // Turns a position in the scrolled content into one in the window. With a fixed boundary of 50
    // and a scroll position of 120, DX is -70, so a box stored at 200 is drawn at 130. An axis
    // with any other locating keeps its stored coordinates.
    const Integer DX = FGrid->HorzAxis()->FixedBoundary() - static_cast<Integer>(FGrid->HorzAxis()->RolStartVisPos());
    ARect.Left += DX;
    ARect.Right += DX;
  }
  if (FVertLocating == brrlGridRolAreaVx) {
    const Integer DY = FGrid->VertAxis()->FixedBoundary() - static_cast<Integer>(FGrid->VertAxis()->RolStartVisPos());
    ARect.Top += DY;
    ARect.Bottom += DY;
  }
}

// ---------------------------------------------------------------------------
// The event buttons

namespace {

String GridControlCaption(TPlannerGridControlTypeVx ControlType) {
  TVexorLanguageConsts* L = VexorLanguageConsts();
  return ControlType == pgctPriorEventVx ? L->PlannerPriorEventVx() : L->PlannerNextEventVx();
}

}  // namespace

TPlannerInGridControlVx::TPlannerInGridControlVx(TCustomPlannerViewVx* AGrid, TPlannerGridControlTypeVx AControlType)
    : TCustomControl(AGrid), FGrid(AGrid), FControlType(AControlType) {
  SetDoubleBuffered(true);
  // Shown by the view's state reset, over an empty period only.
  SetVisible(false);
}

void TPlannerInGridControlVx::Realign() { FGrid->RealignGridControl(this); }

// The flag only selects the caption colour in Paint; Click does not consult it and searches anew.
void TPlannerInGridControlVx::SetClickEnabled(bool Value) {
  if (FClickEnabled == Value) return;
  FClickEnabled = Value;
  Invalidate();
}

void TPlannerInGridControlVx::Paint() {
  TCanvas* C = Canvas();
  const TRect R = ClientRect();
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(FGrid->EventNavBoxColor());
  C->FillRect(R);
  C->Brush()->SetColor(FGrid->EventNavBoxBorderColor());
  C->FrameRect(R);
  C->Font()->Assign(FGrid->EventNavBoxFont());
  C->Font()->SetColor(FClickEnabled ? CheckSysColor(C->Font()->Color()) : clGrayText);
  WriteTextVerticalVx(C, R, false, 0, 0, GridControlCaption(FControlType), taCenter, tlCenter, false, false);
}

void TPlannerInGridControlVx::Click() {
  TCustomControl::Click();
  // Without an event in the button's direction the search finds none and
  // nothing moves.
  if (FControlType == pgctPriorEventVx)
    FGrid->GotoPriorEventInThePast();
  else
    FGrid->GotoNextEventInTheFuture();
}

TPlannerInGridControlVx* TCustomPlannerViewVx::GridControls(Integer Index) const {
  // May return null, since DeleteGridControls empties the slots without shortening the list;
  // callers test for it.
  return static_cast<TPlannerInGridControlVx*>(FGridControls.Items(Index));
}

void TCustomPlannerViewVx::CreateGridControls() {
  for (TPlannerGridControlTypeVx Type : {pgctNextEventVx, pgctPriorEventVx}) {
    auto* Button = new TPlannerInGridControlVx(this, Type);
    Button->SetParent(this);
    FGridControls.Add(Button);
  }
}

void TCustomPlannerViewVx::DeleteGridControls() {
  // The list owns the buttons: clearing a slot frees its button.
  for (Integer I = 0; I < FGridControls.Count(); ++I) FGridControls.SetItems(I, nullptr);
}

void TCustomPlannerViewVx::ResetGridControlsState() {
  TDateTime Start, End;
  GetViewPeriod(Start, End);
  TPlannerControlVx* Control = PlannerControl();
  // A view without a planner control has no visibility setting to ask, so emptiness alone decides.
  const bool Show = SpanItemsCount() == 0 && (!Control || Control->EventNavBoxParams()->Visible());
  for (Integer I = 0; I < GridControlsCount(); ++I) {
    TPlannerInGridControlVx* Button = GridControls(I);
    if (!Button) continue;
    const Variant Event = Button->ControlType() == pgctNextEventVx ? GetNextEventAfter(End) : GetNextEventBefore(Start);
    Button->SetClickEnabled(!VarIsNull(Event));
    const bool WasVisible = Button->Visible();
    Button->SetVisible(Show);
    // A button hidden at the last placement has no room yet.
    if (Show != WasVisible) Button->Realign();
  }
}

void TCustomPlannerViewVx::RealignGridControls() {
  for (Integer I = 0; I < GridControlsCount(); ++I)
    if (TPlannerInGridControlVx* Button = GridControls(I)) Button->Realign();
}

// Computes in left-to-right coordinates and mirrors the finished rectangle last. A hidden button
// gets an empty rectangle, which is why it must be realigned when it becomes visible again.
void TCustomPlannerViewVx::RealignGridControl(TPlannerInGridControlVx* Control) {
  if (!HandleAllocated() || !Control) return;
  if (!Control->Visible()) {
    Control->SetBoundsRect(EmptyRect());
    return;
  }
  TCanvas* C = Canvas();
  C->Font()->Assign(EventNavBoxFont());
  const String NextCaption = GridControlCaption(pgctNextEventVx);
  const Integer TextHeight = C->TextHeight(NextCaption);
  // The wider caption sizes both buttons, so they match. The text runs vertically, so its height
  // gives the button's width: captions 60 and 72 wide and 16 high give a button 32 wide and 108
  // high.
  const Integer TextWidth = std::max(C->TextWidth(NextCaption), C->TextWidth(GridControlCaption(pgctPriorEventVx)));
  const Integer Width = 2 * TextHeight;
  const Integer Height = static_cast<Integer>(Round(1.5 * TextWidth));
  // Centres the button in the scrolling area: with a boundary of 40, a contra start of 440 and a
  // height of 108, Top is 40 + (400 - 108) / 2 = 186.
  const Integer Top =
      VertAxis()->FixedBoundary() + (VertAxis()->ContraStart() - VertAxis()->FixedBoundary() - Height) / 2;
  Integer Left;
  if (Control->ControlType() == pgctNextEventVx) {
    Left = HorzAxis()->ContraStart() - Width;
  } else {
    // Over the last line of the fixed columns.
    const Integer Boundary = HorzAxis()->FixedBoundary();
    Left = Boundary > 0 ? Boundary - 1 : 0;
  }
  TRect R(Left, Top, Left + Width, Top + Height);
  if (UseRightToLeftAlignment()) R = RightToLeftReflectRect(ClientRect(), R);
  Control->SetBoundsRect(R);
}

// ---------------------------------------------------------------------------
// The move hint

void TCustomPlannerViewVx::ShowMoveHintWindow(TPlannerDataItemVx* Item, const TPoint& MousePos) {
  if (!Item || !FMoveHintWindow) return;
  const char* Format = Item->InsideDayRange() ? "H:NN" : "DD.MMM H:NN";
  const String Text = FormatDateTime(Format, Item->StartTime()) + " - " + FormatDateTime(Format, Item->EndTime());
  TPoint At = ClientToScreen(MousePos);
  // Moves the hint clear of the mouse pointer by the system cursor's size.
  At.X += GetSystemMetrics(SM_CXCURSOR);
  At.Y += GetSystemMetrics(SM_CYCURSOR);
  // Only the width and height of the calculated rectangle are used; its position comes from At.
  TRect R = FMoveHintWindow->CalcHintRect(Screen()->Width(), Text, nullptr);
  R = TRect(At.X, At.Y, At.X + R.Width(), At.Y + R.Height());
  FMoveHintWindow->ActivateHint(R, Text);
}

void TCustomPlannerViewVx::HideMoveHintWindow() {
  // HandleAllocated is asked before Handle, which would otherwise create a window just to hide it.
  if (!FMoveHintWindow || !FMoveHintWindow->HandleAllocated() || !IsWindowVisible(FMoveHintWindow->Handle())) return;
  ShowWindow(FMoveHintWindow->Handle(), SW_HIDE);
  FMoveHintWindow->SetVisible(false);
}

}  // namespace vx
