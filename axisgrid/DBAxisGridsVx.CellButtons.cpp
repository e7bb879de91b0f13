// Cell buttons: buttons drawn inside every data cell of a bar, pressed
// with the mouse without the in-place editor, with their repeat and
// re-press timer.

#include "axisgrid/DBAxisGridsVx.h"
#include "platform/win/MessageQueue.h"

namespace vx {

namespace {
// Rebuilds R from its old edges in a single assignment, so the width and height stay the same; DX
// and DY may be negative.
void ShiftRect(TRect& R, Integer DX, Integer DY) { R = TRect{R.Left + DX, R.Top + DY, R.Right + DX, R.Bottom + DY}; }

// The grid's mouse-down place box, reached as the grid's descendants do.
struct TGridMouseDown : TCustomDBAxisGridVx {
  // Naming the member through the derived struct satisfies the protected access rule, while the
  // pointer still has the base class type and so applies to any grid without a cast. It returns a
  // reference because MouseDown assigns through it.
  static TInCellPlaceBoxVx*& PlaceBox(TCustomDBAxisGridVx* G) {
    return G->*(&TGridMouseDown::FMouseDownInCellPlaceBox);
  }
};
}  // namespace

VX_IMPLEMENT_CLASS(TCellButtonDrawParamsVx)
VX_IMPLEMENT_CLASS(TCellButtonMouseParamsVx)
VX_IMPLEMENT_CLASS(TCellButtonVx)
VX_IMPLEMENT_CLASS(TCellButtonsVx)

VX_PUBLISHED(TCellButtonVx) {
  using C = TCellButtonVx;
  Prop("HorzPlacement", &C::HorzPlacement, &C::SetHorzPlacement).Default(ebhpRightVx);
  Prop("Pressable", &C::Pressable, &C::SetPressable).Default(true);
}

TCellButtonVx::TCellButtonVx(TCollection* Collection)
    : TAxisBarVisibleEditButtonVx(Collection),
      FButtonDrawParams(std::make_unique<TCellButtonDrawParamsVx>()),
      FCellButtonMouseParams(std::make_unique<TCellButtonMouseParamsVx>()) {}

TCellButtonVx::~TCellButtonVx() = default;

void TCellButtonVx::SetHorzPlacement(TEditButtonHorzPlacementVx Value) {
  if (Value == FHorzPlacement) return;
  FHorzPlacement = Value;
  Changed();
}

// Only stores the flag and does not repaint; the callers here invalidate the cell themselves after
// changing it.
void TCellButtonVx::SetPersistentDown(bool Value) {
  if (Value != FPersistentDown) FPersistentDown = Value;
}

// The timer is created on first use, so buttons that are never pressed don't own one. The same
// timer serves both the auto-repeat and the re-press wait, which therefore can't run at once.
TTimer* TCellButtonVx::GetTimer() {
  if (!FTimer) {
    FTimer = std::make_unique<TTimer>(nullptr);
    FTimer->SetEnabled(false);
  }
  return FTimer.get();
}

void TCellButtonVx::StopTimer() {
  if (!FTimer) return;
  FTimer->SetEnabled(false);
  FTimer->SetOnTimer(nullptr);
}

// Starts or re-paces the auto-repeat. The handler captures this, which holds because the button
// owns the timer and destroys it with itself.
void TCellButtonVx::ResetTimer(Cardinal Interval) {
  TTimer* T = GetTimer();
  // A timer already running at this interval is left alone, so the current countdown is not
  // restarted.
  if (T->Enabled() && T->Interval() == Interval && T->OnTimer()) return;
  if (T->Enabled()) T->SetEnabled(false);
  T->SetOnTimer([this](TObject* Sender) { MouseDownTimerEvent(Sender); });
  T->SetInterval(Interval);
  T->SetEnabled(true);
}

// Opens a window of 100 ms after a dropdown menu closes, during which a press on the same box does
// not open the menu again. If the timer is already running, nothing changes.
void TCellButtonVx::SetTimerForRepress(TInCellPlaceBoxVx* PlaceBox) {
  TTimer* T = GetTimer();
  if (T->Enabled()) return;
  FWaitingForRepress = true;
  FPressedPlaceBox = PlaceBox;
  T->SetOnTimer([this](TObject* Sender) { WaitForRepressTimerEvent(Sender); });
  T->SetInterval(100);
  T->SetEnabled(true);
}

void TCellButtonVx::WaitForRepressTimerEvent(TObject*) {
  StopTimer();
  FWaitingForRepress = false;
}

// The stored box is only compared by address, never dereferenced, and it counts only while the
// wait is on.
bool TCellButtonVx::PlaceBoxIsWatingRepressed(TInCellPlaceBoxVx* PlaceBox) const {
  return FWaitingForRepress && PlaceBox == FPressedPlaceBox;
}

TCustomDBAxisGridVx* TCellButtonVx::Grid() const { return AxisBar() ? AxisBar()->Grid() : nullptr; }

// The handler receives the computed default by reference and has the last word, even when the
// default is false. It runs on each paint as well as on each press, so it should be quick.
bool TCellButtonVx::GetEnabledState() {
  TCustomDBAxisGridVx* G = Grid();
  bool Result = G && G->DataLink()->Active() && Enabled();
  if (FOnGetEnabledState) FOnGetEnabledState(G, AxisBar(), this, Result);
  return Result;
}

void TCellButtonVx::Draw(TCanvas* Canvas, const TGridCoord& Cell, const TGridCoord& AreaCell, TAxisBarVx* Bar,
                         const TRect& CellRect, TAxisColCellParamsVx* CellParams, TInCellPlaceBoxVx* PlaceBox) {
  TCustomDBAxisGridVx* G = Bar->Grid();
  if (!G) return;
  TCellButtonDrawParamsVx* P = FButtonDrawParams.get();
  TRect R = PlaceBox->CtrlClientRect();
  // The place box rectangle is relative to its cell. A box at 80,0,100,20 in a cell whose corner
  // is 200,40 becomes 280,40,300,60.
  ShiftRect(R, CellRect.Left, CellRect.Top);
  // One parameter object per button is reused for all cells, so values left from the previous cell
  // must be overwritten before the handler sees them.
  P->FMasterRect = CellRect;
  P->HotTrack = G->IsMouseInRect(R);
  P->Transparency = P->HotTrack ? 0 : G->GetDataEditButtonTransparency(Cell.X, Cell.Y, Bar, CellParams, this);
  TEditButtonDrawBackTimeVx BackTime = DrawBackTime();
  switch (BackTime) {
    case edbtAlwaysVx: P->DrawButtonBack = true; break;
    case edbtNeverVx:
      P->DrawButtonBack = false;
      P->Transparency = 0;
      break;
    case edbtWhenHotVx:
      P->DrawButtonBack = P->HotTrack;
      P->Transparency = 0;
      break;
  }
  // For up-down styles the held value names the half, 1 for up and 2 for down; other styles have a
  // single part, 1.
  Integer Held = IsUpDownStyleVx(Style()) ? FUpDownButtonNum : 1;
  P->DownButton = PlaceBox == TGridMouseDown::PlaceBox(G) && Cell == G->MouseDownCell() ? Held : 0;
  // Only the row is compared, so a persistently down button shows as held in the grid's current
  // row, whatever the mouse is doing. This comes after the switch because it overrides the
  // background and transparency chosen there.
  if (FPersistentDown && Cell.Y == G->Row()) {
    P->DownButton = Held;
    if (BackTime != edbtNeverVx) P->DrawButtonBack = true;
    P->Transparency = 0;
  }
  // Pressed is taken before DownButton is cleared for buttons that aren't pressable, so a draw
  // handler can still tell that the mouse is down on one.
  P->Pressed = P->DownButton >= 1;
  if (!FPressable) P->DownButton = 0;
  P->Enabled = GetEnabledState();
  TEditButtonStateVx State = P->Enabled ? ebstNormalVx : ebstDisabledVx;
  P->ImageList = Images()->GetStateImages(State);
  P->ImageIndex = Images()->GetStateIndex(State);
  bool Handled = false;
  if (FOnDraw) FOnDraw(G, Bar, this, Canvas, Cell, AreaCell, R, P, Handled);
  if (!Handled) DefaultDrawEditButton(Bar, Canvas, Cell, AreaCell, R, P);
}

void TCellButtonVx::DefaultDrawEditButton(TAxisBarVx* Bar, TCanvas* Canvas, const TGridCoord&, const TGridCoord&,
                                          const TRect& ARect, TCellButtonDrawParamsVx* P) {
  TCustomDBAxisGridVx* G = Bar->Grid();
  if (!G) return;
  G->PaintInplaceButton(Bar, Canvas, Style(), ARect, P->MasterRect(), P->DownButton, P->HotTrack, G->Flat(),
                        P->Enabled, clNone, nullptr, P->Transparency, P->ImageList, P->ImageIndex, P->DrawButtonBack);
}

// Offers the press to one consumer after another: OnDown, the mouse-down event, a dropdown form,
// the dropdown menu, up-down stepping, then the grid's default action. Handled ends the chain, so
// the order of the blocks is the priority.
void TCellButtonVx::MouseDown(Integer Col, Integer Row, TInCellPlaceBoxVx* PlaceBox, TMouseButton Button,
                              TShiftState Shift, Integer X, Integer Y) {
  if (!GetEnabledState()) return;
  TCustomDBAxisGridVx* G = Grid();
  TAxisBarVx* Bar = AxisBar();
  bool Handled = false;
  TRect CellRect = G->CellAxisBarRect(Col, Row, Bar);
  TRect ScreenRect = CellRect;
  TPoint Origin = G->ClientToScreen(TPoint{0, 0});
  ShiftRect(ScreenRect, Origin.X, Origin.Y);
  // Draw compares against this box to show the button held, and MouseUp to accept the release as a
  // click.
  TGridMouseDown::PlaceBox(G) = PlaceBox;
  G->InvalidateCell(Col, Row);
  bool AutoRepeat = false;
  if (OnDown()) OnDown()(this, true, AutoRepeat, Handled);
  if (!Handled && FOnMouseDown) {
    Handled = false;
    TCellButtonMouseParamsVx* M = FCellButtonMouseParams.get();
    M->FCell = TGridCoord{Col, Row};
    M->FCellRect = CellRect;
    M->FAutoRepeat = AutoRepeat;
    M->FTopButton = true;
    M->FButtonRect = PlaceBox->CtrlClientRect();
    FOnMouseDown(G, Bar, this, Button, Shift, TPoint{X, Y}, M, Handled);
  }
  if (!Handled && !G->PlaceBoxIsRepressed(PlaceBox)) {
    bool Opened = false;
    G->CheckInGridEditButtonDownForDropDownForm(PlaceBox, this, Bar, ScreenRect, Opened);
    if (Opened) {
      Handled = true;
      // Unlike the menu branch below, this one returns with the button still down, since the form
      // stays open after the call.
      SetPersistentDown(true);
      G->InvalidateCell(Col, Row);
    }
  }
  if (!Handled && DropdownMenu() && !PlaceBoxIsWatingRepressed(PlaceBox)) {
    TPopupMenu* Menu = DropdownMenu();
    TRect BR = PlaceBox->CtrlClientRect();
    // The menu hangs from the bottom of the cell, at the button's left edge. With the cell at
    // screen X 300 and the button at 80 to 100 inside it, X is 380, or 400 for a right-aligned
    // menu.
    TPoint P{ScreenRect.Left + BR.Left, ScreenRect.Bottom};
    if (Menu->Alignment() == paRight) P.X += BR.Width();
    SetPersistentDown(true);
    G->InvalidateCell(Col, Row);
    Menu->Popup(P.X, P.Y);
    SetPersistentDown(false);
    G->InvalidateCell(Col, Row);
    // The menu's own message loop takes the real button release, so the grid is sent one to end
    // its mouse-down state. SendMessage returns only after it is processed, before the re-press
    // wait begins.
    if (G->HandleAllocated()) SendMessage(G->Handle(), WM_LBUTTONUP, 0, 0);
    Handled = true;
    SetTimerForRepress(PlaceBox);
  }
  if (!Handled && DefaultAction()) CheckUpDownComboMouseDown(Col, Row, PlaceBox, Button, Shift, X, Y, Handled);
  if (!Handled && DefaultAction() && !G->PlaceBoxIsRepressed(PlaceBox)) {
    G->EditButtonDefaultAction(nullptr, PlaceBox, this, nullptr, ScreenRect, Bar, true, Handled);
    if (Handled) G->InvalidateCell(Col, Row);
  }
}

void TCellButtonVx::CheckUpDownComboMouseDown(Integer, Integer, TInCellPlaceBoxVx* PlaceBox, TMouseButton,
                                              TShiftState, Integer, Integer Y, bool& Handled) {
  if (!IsUpDownStyleVx(Style())) return;
  Integer H = PlaceBox->CtrlClientRect().Height();
  // With H = 21, H / 2 is 10: Y from 0 to 9 picks 1, Y from 12 picks 2, and 10 and 11 belong to
  // neither half.
  if (Y < H / 2)
    FUpDownButtonNum = 1;
  else if (Y > H - H / 2)
    FUpDownButtonNum = 2;
  else
    FUpDownButtonNum = 0;
  // The first step happens at once; the timer adds more after the longer first interval.
  RepeatMouseDown();
  ResetTimer(EditButtonFirstRepeatIntervalVx);
  Handled = true;
}

void TCellButtonVx::RepeatMouseDown() {
  TAxisBarVx* Bar = AxisBar();
  if (!Bar) return;
  Bar->SetNextFieldValue(FUpDownButtonNum == 1 ? Bar->Increment() : -Bar->Increment());
}

void TCellButtonVx::MouseDownTimerEvent(TObject*) {
  // The first tick switches the timer from the initial delay to the repeat pace; later ticks find
  // the new interval and skip this.
  if (FTimer && FTimer->Interval() == EditButtonFirstRepeatIntervalVx) ResetTimer(EditButtonNextRepeatIntervalVx);
  RepeatMouseDown();
  if (!IsUpDownStyleVx(Style())) StopTimer();
}

void TCellButtonVx::MouseUp(Integer Col, Integer Row, TInCellPlaceBoxVx* PlaceBox, TMouseButton Button,
                            TShiftState Shift, Integer X, Integer Y) {
  // A running re-press wait must survive the release, or the menu could reopen at once; only the
  // auto-repeat is stopped.
  if (FTimer && FTimer->Enabled() && !FWaitingForRepress) StopTimer();
  TCustomDBAxisGridVx* G = Grid();
  TAxisBarVx* Bar = AxisBar();
  bool Handled = false;
  if (G && PlaceBox == TGridMouseDown::PlaceBox(G)) {
    TRect BR = PlaceBox->CtrlClientRect();
    // X and Y are relative to the button, so for a width of 20, X = 19 is a click and X = 20 is
    // not.
    if (X >= 0 && Y >= 0 && X < BR.Width() && Y < BR.Height()) {
      Handled = false;
      Click(this, Handled);
      if (!Handled && FOnMouseClick) {
        TCellButtonMouseParamsVx* M = FCellButtonMouseParams.get();
        M->FCell = TGridCoord{Col, Row};
        M->FCellRect = G->CellRectAbs(Col, Row, false);
        M->FAutoRepeat = false;
        M->FTopButton = true;
        M->FButtonRect = BR;
        FOnMouseClick(G, Bar, this, Button, Shift, TPoint{X, Y}, M, Handled);
      }
    }
  }
  if (G && !Handled && DefaultAction() && !G->PlaceBoxIsRepressed(PlaceBox)) {
    TRect R = G->CellRectAbs(Col, Row, false);
    TPoint Origin = G->ClientToScreen(TPoint{0, 0});
    ShiftRect(R, Origin.X, Origin.Y);
    // Passes false where MouseDown passes true, which lets the grid tell the release from the
    // press.
    G->EditButtonDefaultAction(nullptr, PlaceBox, this, nullptr, R, Bar, false, Handled);
    if (Handled) G->InvalidateCell(Col, Row);
  }
  FUpDownButtonNum = 0;
}

// Simulates a full click on the current cell without the mouse. The point 0,0 lies in the upper
// half, so an up-down button steps up once, and MouseUp then stops the repeat.
void TCellButtonVx::DoDownUpAction() {
  TCustomDBAxisGridVx* G = Grid();
  if (!G) return;
  TInCellPlaceBoxVx* Root = G->GetCellPlaceBox(G->Col(), G->Row());
  TInCellPlaceBoxVx* Box = Root ? Root->FindChildBoxByControl(this) : nullptr;
  if (!Box) return;
  MouseDown(G->Col(), G->Row(), Box, mbLeft, TShiftState(), 0, 0);
  MouseUp(G->Col(), G->Row(), Box, mbLeft, TShiftState(), 0, 0);
}

bool TCellButtonVx::IsMouseDownPassToEditor() { return false; }

void TCellButtonVx::MouseClick(Integer, Integer, TInCellPlaceBoxVx*, TMouseButton, TShiftState, Integer, Integer) {}

void TCellButtonVx::CancelMode(TInCellPlaceBoxVx*) { FUpDownButtonNum = 0; }

// ---------------------------------------------------------------- collection

TCellButtonsVx::TCellButtonsVx(TPersistent* Owner, TCollectionItemClass ItemClass)
    : TEditButtonsVx(Owner, ItemClass) {}

// The cast is unchecked, so ItemClass must be TCellButtonVx or a class derived from it.
TCellButtonVx* TCellButtonsVx::Items(Integer Index) const { return static_cast<TCellButtonVx*>(EditButton(Index)); }

void TCellButtonsVx::SetItems(Integer Index, TCellButtonVx* Value) { SetEditButton(Index, Value); }

// If several buttons share a shortcut, the one with the lowest index wins; null means no match.
TCellButtonVx* TCellButtonsVx::GetButtonByShortCut(TShortCut ShortCut) const {
  for (Integer i = 0; i < Count(); ++i)
    if (Items(i)->ShortCut() == ShortCut) return Items(i);
  return nullptr;
}

}  // namespace vx
