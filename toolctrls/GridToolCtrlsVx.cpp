// The grid's scroll-bar panels and its size-grip panel.

#include "toolctrls/GridToolCtrlsVx.h"

#include <algorithm>

#include "platform/rtl/ScopeGuard.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Themes.h"
#include "platform/win/Gdi.h"
#include "platform/win/Input.h"
#include "platform/win/Regions.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/WindowManager.h"

namespace vx {

// Supplies the window parts a grid uses around and above its cells: scroll-bar panels, a corner
// grip that resizes the surrounding form, and floating windows that give feedback during a drag or
// move. A scroll goes from the bar to its panel's handler and on to the owner interface, after
// which the handler reads the bar's position back. Mouse presses on the bar are first put to the
// owner through the panel. The grip stores the form's bounds and the cursor at the press and works
// out each new size from them. The drag box and the move line are handed out as single instances
// that belong to the application object.
VX_IMPLEMENT_CLASS(TControlScrollBarVx)
VX_IMPLEMENT_CLASS(TGridScrollBarPanelControlVx)
VX_IMPLEMENT_CLASS(TSizeGripPanelVx)

// ---------------------------------------------------------------------------
// TControlScrollBarVx

void TControlScrollBarVx::WndProc(TMessage& Message) {
  // A bar whose parent is not such a panel, or that has no parent, gives null here; the two panel
  // checks below are then skipped and the message is handled as by a plain scroll bar.
  auto* Panel = dynamic_cast<TGridScrollBarPanelControlVx*>(Parent());
  switch (Message.Msg) {
    case WM_MOUSEACTIVATE:
      // Clicking the bar never activates its form (a popup hosting the grid).
      Message.Result = MA_NOACTIVATE;
      return;
    case WM_CANCELMODE:
      // Swallowed only while SetParams is disabling the bar; at other times a cancel mode reaches
      // the base class as usual.
      if (Panel && Panel->IgnoreCancelMode()) return;
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      // A refused press stops here, so the base class never sees it and the bar starts no
      // tracking.
      if (Panel && !Panel->ChildControlCanMouseDown(this)) return;
      break;
    default: break;
  }
  TScrollBar::WndProc(Message);
}

// ---------------------------------------------------------------------------
// TGridScrollBarPanelControlVx

TGridScrollBarPanelControlVx::TGridScrollBarPanelControlVx(TComponent* AOwner, TScrollBarKind AKind,
                                                           IGridScrollBarPanelOwnerVx* Owner)
    : TCustomPanel(AOwner), FKind(AKind), FOwnerGrid(Owner) {
  TControlStyle S = ControlStyle();
  // Without csSetCaption the control's name is not taken over as a caption, which the panel would
  // otherwise draw.
  S -= TControlStyle{csAcceptsControls, csSetCaption};
  SetControlStyle(S);
  FScrollBar = new TControlScrollBarVx(this);
  FScrollBar->SetKind(AKind);
  FScrollBar->SetParent(this);
  // The panel's public SetOnScroll writes to this same event of the bar, so a handler set there
  // takes the place of the forwarding to the owner.
  FScrollBar->SetOnScroll([this](TObject* Sender, TScrollCode Code, Integer& Pos) { OnScrollEvent(Sender, Code, Pos); });
  FScrollBar->SetParentCtl3D(false);
  FScrollBar->SetCtl3D(false);
  FScrollBar->SetTabStop(false);
  // The link to the parent is cut first because the panel itself is double buffered below, and the
  // bar is not to take that over.
  FScrollBar->SetParentDoubleBuffered(false);
  FScrollBar->SetDoubleBuffered(false);
  SetBevelInner(bvNone);
  SetBevelOuter(bvNone);
  SetDoubleBuffered(true);
}

// Loads new limits in an order the bar accepts: the old page is dropped where it would not fit,
// then range and position are set, then the new page. With 0..99 and a page of 20 the bar stays
// enabled; with 0..5 and a page of 10 the page is cut to 6 and the bar is disabled.
void TGridScrollBarPanelControlVx::SetParams(Integer APosition, Integer AMin, Integer AMax, Integer APageSize) {
  // Each call starts from an enabled bar, so one disabled by an earlier call comes back once its
  // range can scroll again.
  FScrollBar->SetEnabled(true);
  if (AMax < FScrollBar->PageSize()) FScrollBar->SetPageSize(0);
  // An inverted range collapses to the single value AMin. The clamps below depend on this, since
  // std::clamp needs its lower bound not to exceed the upper one.
  if (AMax < AMin) AMax = AMin;
  // The bar refuses a page larger than its range, so a page too large for
  // the range is shown as the whole range (the bar is disabled below).
  if (FScrollBar->PageSize() > AMax - AMin + 1) FScrollBar->SetPageSize(0);
  FScrollBar->SetParams(std::clamp(APosition, AMin, AMax), AMin, AMax);
  FScrollBar->SetPageSize(std::clamp(APageSize, 0, AMax - AMin + 1));
  // Both limits are inclusive, so 0..9 holds ten units and a page of 10 shows them all: 9 < 10
  // disables the bar. With 0..10 one unit is left to scroll to and the bar stays enabled.
  if (AMin >= AMax || AMax - AMin < APageSize) {
    // Disabling may send a cancel mode; it must not end a drag elsewhere.
    FIgnoreCancelMode = true;
    // The guard clears the flag even if disabling raises an exception; left set, it would make the
    // bar ignore every later cancel mode.
    TScopeGuard Restore([&] { FIgnoreCancelMode = false; });
    FScrollBar->SetEnabled(false);
  }
}

void TGridScrollBarPanelControlVx::OnScrollEvent(TObject*, TScrollCode ScrollCode, Integer& ScrollPos) {
  Integer Pos = ScrollPos;
  // In a right-to-left layout the horizontal position is counted from the other end: on a bar of
  // 0..100, 30 is reported as 70.
  if (FKind == sbHorizontal && UseRightToLeftAlignment()) Pos = FScrollBar->Max() - Pos;
  if (FOwnerGrid) FOwnerGrid->ScrollBarMessage(ScrollBatCode(), static_cast<Integer>(ScrollCode), Pos, true);
  // The caller gets the position the bar has after the owner was told, not the one the user asked
  // for. The bar thus follows what the owner set during the call, and stays where it is if the
  // owner did nothing.
  ScrollPos = FScrollBar->Position();
}

bool TGridScrollBarPanelControlVx::ChildControlCanMouseDown(TControl* Control) {
  // Without an owner every press is allowed.
  return FOwnerGrid ? FOwnerGrid->ChildControlCanMouseDown(Control) : true;
}

void TGridScrollBarPanelControlVx::SetKeepMaxSizeInDefault(bool Value) {
  if (Value == FKeepMaxSizeInDefault) return;
  FKeepMaxSizeInDefault = Value;
  Realign();
}

// The width left after taking off two scroll-bar thicknesses: 200 wide with a metric of 17 gives
// 166. The result is not clamped, so a very narrow panel yields a negative number.
Integer TGridScrollBarPanelControlVx::MaxSizeForExtraPanel() { return Width() - 2 * GetSystemMetrics(SM_CYHSCROLL); }

void TGridScrollBarPanelControlVx::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  // Layout arithmetic in a small grid can give negative sizes; they become zero here.
  TCustomPanel::SetBounds(ALeft, ATop, std::max(0, AWidth), std::max(0, AHeight));
}

void TGridScrollBarPanelControlVx::Invalidate() {
  TCustomPanel::Invalidate();
  // The children are invalidated one by one so that the bar is repainted together with the panel
  // around it.
  for (Integer I = 0; I < ControlCount(); ++I) Controls(I)->Invalidate();
}

void TGridScrollBarPanelControlVx::Resize() {
  TCustomPanel::Resize();
  if (!HandleAllocated()) return;
  // The bar keeps the thickness its owner asks for even when the panel is thicker, and sits
  // against the outer edge. A box of 17 in a vertical panel 25 wide puts the bar at x = 8; in a
  // panel only 10 wide the bar shrinks to 10 at x = 0.
  const Integer Box = FOwnerGrid ? FOwnerGrid->ScrollBarBoxSize(FKind) : GetSystemMetrics(SM_CYHSCROLL);
  if (FKind == sbVertical) {
    const Integer W = std::min(Box, Width());
    FScrollBar->SetBounds(Width() - W, 0, W, Height());
  } else {
    const Integer H = std::min(Box, Height());
    FScrollBar->SetBounds(0, Height() - H, Width(), H);
  }
}

// ---------------------------------------------------------------------------
// TSizeGripPanelVx

TSizeGripPanelVx::TSizeGripPanelVx(TComponent* AOwner) : TCustomPanel(AOwner) {
  TControlStyle S = ControlStyle();
  S -= TControlStyle{csAcceptsControls};
  SetControlStyle(S);
  // The panel fills its whole client area in Paint and swallows the background erase in WndProc,
  // so nothing of the parent's background is used.
  SetParentBackground(false);
}

void TSizeGripPanelVx::SetPosition(TSizeGripPosition Value) {
  if (Value == FPosition) return;
  FPosition = Value;
  UpdateWindowRegion();
}

void TSizeGripPanelVx::SetTriangleWindow(bool Value) {
  if (Value == FTriangleWindow) return;
  FTriangleWindow = Value;
  UpdateWindowRegion();
}

// Applies the triangular or the full rectangular shape and then refreshes the cursor. Before the
// handle exists only the cursor is updated; CreateWnd calls this again to apply the shape.
void TSizeGripPanelVx::UpdateWindowRegion() {
  if (HandleAllocated()) {
    HRGN Rgn = nullptr;
    if (FTriangleWindow) {
      const std::vector<TPoint> P = SizeGripTrianglePoints(FPosition, Width(), Height());
      Rgn = CreatePolygonRgn(P.data(), 3, WINDING);
    }
    // A null region removes an earlier triangle and restores the full rectangle. After a
    // successful call the system owns the region, so it must not be deleted or reused here.
    SetWindowRgn(Handle(), Rgn, TRUE);
  }
  UpdateCursor();
}

// Opposite corners share a diagonal, hence one cursor for top left and bottom right and the other
// for the remaining two. An inactive grip shows the default cursor.
void TSizeGripPanelVx::UpdateCursor() {
  if (CheckGripActive())
    SetCursor(FPosition == sgpTopLeft || FPosition == sgpBottomRight ? crSizeNWSE : crSizeNESW);
  else
    SetCursor(crDefault);
}

TWinControl* TSizeGripPanelVx::GetSizableForm() {
  for (TWinControl* C = Parent(); C; C = C->Parent()) {
    if (!C->HandleAllocated()) continue;
    const HWND W = C->Handle();
    const bool Child = (GetWindowLong(W, GWL_STYLE) & WS_CHILD) != 0;
    // A control with no parent control ends the search even if its window has the child style,
    // which is how an MDI child is found.
    if (!C->Parent() || !Child) {
      // A minimised or maximised form ends the search with null; the walk does not go on to a
      // window further out.
      if (IsIconic(W) || IsZoomed(W)) return nullptr;
      return C;
    }
  }
  return nullptr;
}

// Compares the panel's bottom outer corner with that of the form's client area in screen
// coordinates, on the left side for right-to-left layouts. Differences of up to 3 pixels on each
// axis pass: a form corner at x = 803 matches a panel corner at 800, one at 804 does not. A form
// without a sizing frame never matches. FPosition plays no part.
bool TSizeGripPanelVx::CheckInCorner() {
  TWinControl* F = GetSizableForm();
  if (!F || !HandleAllocated() || (GetWindowLong(F->Handle(), GWL_STYLE) & WS_THICKFRAME) == 0) return false;
  const bool RTL = UseRightToLeftAlignment();
  const TPoint Mine = ClientToScreen(TPoint(RTL ? 0 : Width(), Height()));
  const TPoint Form = F->ClientToScreen(TPoint(RTL ? 0 : F->ClientWidth(), F->ClientHeight()));
  return std::abs(Mine.X - Form.X) < 4 && std::abs(Mine.Y - Form.Y) < 4;
}

bool TSizeGripPanelVx::CheckGripActive() {
  switch (FGripActiveStatus) {
    case gasNeverVx: return false;
    case gasAlwaysVx: return true;
    default: return CheckInCorner();
  }
}

void TSizeGripPanelVx::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  TCustomPanel::SetBounds(ALeft, ATop, std::max(0, AWidth), std::max(0, AHeight));
}

void TSizeGripPanelVx::CreateWnd() {
  TCustomPanel::CreateWnd();
  UpdateWindowRegion();
  Invalidate();
}

void TSizeGripPanelVx::WndProc(TMessage& Message) {
  if (Message.Msg == WM_ERASEBKGND) {
    // Reports the background as erased; Paint covers every pixel anyway, and erasing first would
    // only add flicker.
    Message.Result = 1;
    return;
  }
  TCustomPanel::WndProc(Message);
  // Moving or resizing the panel can bring it into the form's corner or out of it, so the cursor
  // is chosen again once the base class has handled the change.
  if (Message.Msg == WM_WINDOWPOSCHANGED || Message.Msg == WM_SIZE) UpdateCursor();
}

void TSizeGripPanelVx::Paint() {
  TCanvas* C = Canvas();
  const TRect R(0, 0, ClientWidth(), ClientHeight());
  C->Brush()->SetColor(StyleServices()->GetSystemColor(clBtnFace));
  C->Brush()->SetStyle(bsSolid);
  C->FillRect(R);
  // An inactive grip is just a blank square in the button-face colour.
  if (!CheckGripActive()) return;
  if (ThemesEnabled()) {
    const TThemedScrollBar E = FPosition == sgpBottomLeft || FPosition == sgpTopLeft ? tsSizeBoxLeftAlign
                                                                                     : tsSizeBoxRightAlign;
    StyleServices()->DrawElement(C->Handle(), StyleServices()->GetElementDetails(E), R, nullptr);
    return;
  }
  TRect F = R;
  const UINT State = FPosition == sgpTopLeft || FPosition == sgpBottomLeft ? DFCS_SCROLLSIZEGRIPRIGHT : DFCS_SCROLLSIZEGRIP;
  if (FPosition == sgpBottomLeft || FPosition == sgpBottomRight) {
    DrawFrameControl(C->Handle(), &F, DFC_SCROLL, State);
    return;
  }
  // The classic grip only points down: for a top corner it is drawn into a
  // bitmap that goes onto the canvas upside down.
  const Integer W = R.Width(), H = R.Height();
  // With no area there is nothing to draw, and the mapping extents below would be zero.
  if (W <= 0 || H <= 0) return;
  TBitmap B;
  B.SetSize(W, H);
  B.Canvas()->Brush()->SetColor(Color());
  B.Canvas()->Brush()->SetStyle(bsSolid);
  B.Canvas()->FillRect(R);
  DrawFrameControl(B.Canvas()->Handle(), &F, DFC_SCROLL, State);
  HDC DC = C->Handle();
  // The mode comes first because the extents set below take effect only in a scalable mapping
  // mode. For the same reason Reset puts the extents back before it restores the old mode.
  const Integer OldMode = SetMapMode(DC, MM_ANISOTROPIC);
  const auto Reset = [&] {
    SetWindowOrgEx(DC, 0, 0, nullptr);
    SetWindowExtEx(DC, W, H, nullptr);
    SetViewportExtEx(DC, W, H, nullptr);
    SetMapMode(DC, OldMode);
  };
  // With this origin and a negative height a logical y lands on H - y: for H = 17, row 0 goes to
  // 17 and row 17 to 0, which turns the bitmap over. Horizontal positions are unchanged.
  SetWindowOrgEx(DC, 0, H, nullptr);
  SetWindowExtEx(DC, W, -H, nullptr);
  SetViewportExtEx(DC, W, H, nullptr);
  TScopeGuard OnExit([&] { Reset(); });
  C->Draw(0, 0, &B);
}

void TSizeGripPanelVx::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TCustomPanel::MouseDown(Button, Shift, X, Y);
  TWinControl* F = GetSizableForm();
  // A drag begins only if the panel holds the mouse capture, the grip is active and there is a
  // form to resize. Otherwise FMouseMousePos keeps its value of (-1, -1), which MouseMove takes as
  // no drag.
  if (GetCapture() == Handle() && CheckGripActive() && F) {
    FInitFormSize = TPoint(F->Width(), F->Height());
    FInitFormPos = TPoint(F->Left(), F->Top());
    TPoint P;
    // Screen coordinates are needed because the panel can move with the form's edge during the
    // drag, which would shift client coordinates under a cursor that stands still.
    GetCursorPos(&P);
    FMouseMousePos = P;
  }
}

void TSizeGripPanelVx::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TCustomPanel::MouseMove(Shift, X, Y);
  if (GetCapture() != Handle() || FMouseMousePos == TPoint(-1, -1)) return;
  TPoint P;
  GetCursorPos(&P);
  if (P == FMouseMousePos) return;
  TWinControl* F = GetSizableForm();
  if (!F) return;
  // The offsets are measured from the press, not from the last move, and are applied to the stored
  // bounds, so rounding or size limits met on the way do not add up.
  const Integer DX = P.X - FMouseMousePos.X, DY = P.Y - FMouseMousePos.Y;
  const TPoint& S = FInitFormSize;
  const TPoint& O = FInitFormPos;
  switch (FPosition) {
    // Position and size change by opposite amounts so that the far corner stays put. A form at
    // (100, 100) sized 400 x 300 and dragged by (10, 20) becomes (110, 120) sized 390 x 280; its
    // bottom right stays at (500, 400).
    case sgpTopLeft: F->SetBounds(O.X + DX, O.Y + DY, S.X - DX, S.Y - DY); break;
    case sgpTopRight: F->SetBounds(O.X, O.Y + DY, S.X + DX, S.Y - DY); break;
    case sgpBottomRight: F->SetBounds(O.X, O.Y, S.X + DX, S.Y + DY); break;
    case sgpBottomLeft: F->SetBounds(O.X + DX, O.Y, S.X - DX, S.Y + DY); break;
  }
  // Repaints the form at once, so its contents keep up with the drag instead of waiting for the
  // message queue to empty.
  F->Update();
}

void TSizeGripPanelVx::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TCustomPanel::MouseUp(Button, Shift, X, Y);
  FMouseMousePos = TPoint(-1, -1);
}

}  // namespace vx

// ---------------------------------------------------------------------------
// Drag and move feedback windows

#include "platform/win/Painting.h"

namespace vx {

VX_IMPLEMENT_CLASS(TGridDragWinVx)
VX_IMPLEMENT_CLASS(TGridDragBoxVx)
VX_IMPLEMENT_CLASS(TGridDragFormVx)
VX_IMPLEMENT_CLASS(TGridMoveLineVx)

TGridDragWinVx::TGridDragWinVx(TComponent* AOwner) : TCustomControl(AOwner) {
  SetColor(cl3DDkShadow);
  SetBorderWidth(0);
  SetVisible(false);
  // The window has no parent control, so it needs a handle to be created under. As CreateParams
  // makes it a popup, the application window becomes its owner and does not clip it.
  SetParentWindow(Application()->Handle());
}

void TGridDragWinVx::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  // Assigned rather than combined, so the child style and any border styles set by the base class
  // are gone.
  Params.Style = WS_POPUP;
  Params.WindowClass.style |= CS_SAVEBITS;
  Params.ExStyle |= WS_EX_TOOLWINDOW | WS_EX_LAYERED;
  if (UseRightToLeftReading()) Params.ExStyle |= WS_EX_RTLREADING;
}

void TGridDragWinVx::CreateWnd() {
  TCustomControl::CreateWnd();
  // A layered window stays invisible until its attributes are set, so this must follow every
  // creation of the handle. It also applies values that were set before the handle existed.
  SetLayeredAttribs();
}

void TGridDragWinVx::SetAlphaBlendValue(Byte Value) {
  FAlphaBlendValue = Value;
  SetLayeredAttribs();
}

void TGridDragWinVx::SetTransparentColorValue(TColor Value) {
  FTransparentColorValue = Value;
  SetLayeredAttribs();
}

// Brings the window's layered style in line with the two stored values. The defaults, opacity 200
// and a black key, use both flags; a value of clNoTransparentColorVx leaves only the opacity.
void TGridDragWinVx::SetLayeredAttribs() {
  if (ComponentState().Contains(csDesigning) || !HandleAllocated()) return;
  const bool Keyed = FTransparentColorValue != clNoTransparentColorVx;
  const LONG_PTR Ex = GetWindowLongPtr(Handle(), GWL_EXSTYLE);
  if (FAlphaBlendValue == 255 && !Keyed) {
    // Fully opaque without a key: a plain window.
    SetWindowLongPtr(Handle(), GWL_EXSTYLE, Ex & ~static_cast<LONG_PTR>(WS_EX_LAYERED));
    RedrawWindow(Handle(), nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
    return;
  }
  // The style may have been removed by an earlier fully opaque setting, and the attributes can be
  // set only on a layered window.
  if (!(Ex & WS_EX_LAYERED)) SetWindowLongPtr(Handle(), GWL_EXSTYLE, Ex | WS_EX_LAYERED);
  DWORD Flags = 0;
  if (FAlphaBlendValue != 255) Flags |= LWA_ALPHA;
  if (Keyed) Flags |= LWA_COLORKEY;
  SetLayeredWindowAttributes(Handle(), Keyed ? ColorToRGB(FTransparentColorValue) : 0, FAlphaBlendValue, Flags);
}

void TGridDragWinVx::StartShow(const TPoint& Pos, Integer AWidth, Integer AHeight) {
  // The bounds are set before the window is shown, so it does not flash up at its previous place.
  SetBounds(Pos.X, Pos.Y, AWidth, AHeight);
  SetVisible(true);
  // Raises the window above the others without activating it, so focus and keyboard input stay
  // where they are during the drag.
  SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
}

// Keeps the current width, which is zero after TemporaryHide; use the overload with both sizes
// then.
void TGridDragWinVx::StartShow(const TPoint& Pos, Integer AHeight) { StartShow(Pos, Width(), AHeight); }

void TGridDragWinVx::MoveToFor(const TPoint& NewPos) { SetBounds(NewPos.X, NewPos.Y, Width(), Height()); }

void TGridDragWinVx::MoveToFor(const TPoint& NewPos, Integer NewWidth, Integer NewHeight) {
  SetBounds(NewPos.X, NewPos.Y, NewWidth, NewHeight);
}

void TGridDragWinVx::Show() { throw Exception("Show is not supported. Use StartShow"); }

// The window stays visible in name but has no area, and its former size is not kept. Bringing it
// back takes a StartShow or MoveToFor that is given both sizes.
void TGridDragWinVx::TemporaryHide() { SetBounds(Left(), Top(), 0, 0); }

void TGridDragBoxVx::Paint() {
  Canvas()->Brush()->SetColor(clGray);
  Canvas()->FillRect(ClientRect());
}

void TGridDragFormVx::SetAlphaBlendValue(Byte Value) {
  TPopupInactiveFormVx::SetAlphaBlendValue(Value);
  if (Value != 255) SetAlphaBlend(true);
}

void TGridDragFormVx::MoveToFor(const TPoint& NewPos) { SetBounds(NewPos.X, NewPos.Y, Width(), Height()); }

void TGridDragFormVx::MoveToFor(const TPoint& NewPos, Integer NewWidth, Integer NewHeight) {
  SetBounds(NewPos.X, NewPos.Y, NewWidth, NewHeight);
}

void TGridDragFormVx::StartShow(const TPoint& Pos, Integer AWidth, Integer AHeight) {
  SetBounds(Pos.X, Pos.Y, AWidth, AHeight);
  Show();
}

void TGridDragFormVx::StartShow(const TPoint& Pos, Integer AHeight) { StartShow(Pos, Width(), AHeight); }

TGridMoveLineVx::TGridMoveLineVx(TComponent* AOwner) : TGridDragFormVx(AOwner) {
  // Paint fills the background with this colour and it is also the transparent key set below, so
  // the two must stay equal. A white line colour would vanish in the same way.
  SetColor(clWhite);
  SetBounds(Left(), Top(), 7, 7);
  SetAlphaBlendValue(255);
  // The white background is keyed out: only the line shows.
  SetTransparentColorValue(clWhite);
  SetTransparentColor(true);
  SetDropShadow(false);
}

// The window is larger than the line to make room for the arrowheads: 7 pixels across and 4 more
// at each end. A vertical line at (100, 50) of size 200 gives a window at (97, 46), 7 x 208. Its
// stem, at x = 3 from y = 4 to 203, covers screen x = 100 and y = 50 to 249.
void TGridMoveLineVx::StartShow(const TPoint& Pos, bool AIsVert, Integer Size, TWinControl*) {
  FIsVert = AIsVert;
  if (AIsVert)
    TGridDragFormVx::StartShow(TPoint(Pos.X - 3, Pos.Y - 4), 7, Size + 8);
  else
    TGridDragFormVx::StartShow(TPoint(Pos.X - 3, Pos.Y - 4), Size + 8, 7);
}

// Uses the same offsets as StartShow, and the two must be changed together or the line would jump
// on the first move. The size stays as StartShow set it.
void TGridMoveLineVx::MoveToFor(const TPoint& NewPos) { TGridDragFormVx::MoveToFor(TPoint(NewPos.X - 3, NewPos.Y - 4)); }

void TGridMoveLineVx::Paint() {
  TCanvas* C = Canvas();
  C->Brush()->SetColor(Color());
  C->FillRect(ClientRect());
  C->Pen()->SetColor(FLineColor);
  // Two-point segments: their end points are not painted.
  const auto Seg = [C](Integer X1, Integer Y1, Integer X2, Integer Y2) {
    C->Polyline({TPoint(X1, Y1), TPoint(X2, Y2)});
  };
  if (FIsVert) {
    const Integer H = ClientHeight();
    // The rows are 7, 5, 3 and 1 pixels wide, which makes an arrowhead pointing down at the stem.
    // The loop after the stem draws the reverse, 1 to 7, pointing up.
    for (Integer I = 0; I < 4; ++I) Seg(I, I, 7 - I, I);
    Seg(3, 4, 3, H - 4);
    for (Integer I = 0; I < 4; ++I) Seg(3 - I, H - 4 + I, 4 + I, H - 4 + I);
  } else {
    const Integer W = ClientWidth();
    // The same figure turned on its side: columns of 7, 5, 3 and 1 pixels on the left, and of 1 to
    // 7 on the right.
    for (Integer I = 0; I < 4; ++I) Seg(I, I, I, 7 - I);
    Seg(4, 3, W - 4, 3);
    for (Integer I = 0; I < 4; ++I) Seg(W - 4 + I, 3 - I, W - 4 + I, 4 + I);
  }
}

namespace {
// The instance owned by the application object, made again (and set up by
// Setup) when that object freed it or is a new one.
template <class T, class S>
T* ApplicationSingleInstance(T*& Instance, S&& Setup) {
  TApplication* App = Application();
  // The stored pointer is only compared with the application's components and never followed, so
  // it may point to an object already freed. On the first request it is null and the loop is
  // skipped.
  for (Integer I = 0; Instance && I < App->ComponentCount(); ++I)
    if (App->Components(I) == Instance) return Instance;
  Instance = new T(App);
  Setup(Instance);
  return Instance;
}
}  // namespace

TGridDragBoxVx* GetDragBoxVx() {
  static TGridDragBoxVx* Box = nullptr;
  // The class default keys out black; the box drops the key and is shown with the constant opacity
  // alone.
  return ApplicationSingleInstance(Box, [](TGridDragBoxVx* B) { B->SetTransparentColorValue(clNoTransparentColorVx); });
}

TGridMoveLineVx* GetMoveLineVx() {
  static TGridMoveLineVx* Line = nullptr;
  // The constructor already sets colour, key and size, so no further setup is needed.
  return ApplicationSingleInstance(Line, [](TGridMoveLineVx*) {});
}

}  // namespace vx
