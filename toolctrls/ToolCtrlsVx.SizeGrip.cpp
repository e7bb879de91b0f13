// The size grip of drop-down forms.

#include "platform/rtl/ClassRegistry.h"
#include "platform/vcl/Themes.h"
#include "platform/win/Input.h"
#include "platform/win/Regions.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/WindowManager.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

// Lets the user resize a host control by dragging a small grip that sits in one of its corners.
// FPosition holds the corner; changing it recreates the window, and CreateWnd then calls
// UpdateWindowRegion, which sets the grip's shape, place and cursor together. MouseDown records
// the host's sizes and the screen point of the press. MouseMove works out the new size from those
// records, reports a change through ParentResized and moves the grip back into its corner.
// FInternalMove is raised while the grip places itself, and MouseMove does nothing during that
// time.
VX_IMPLEMENT_CLASS(TSizeGripVx)

namespace {
// Lookup by name for streamed forms.
struct TSizeGripVxRegistrar {
  TSizeGripVxRegistrar() { RegisterClass(TSizeGripVx::StaticClass()); }
};
// Constructing this constant during static initialization is what registers the class, so nothing
// has to call the registration by hand.
const TSizeGripVxRegistrar SizeGripVxRegistrar;

// The two corners on the falling diagonal share one cursor, the other two share the mirrored one.
TCursor CornerCursor(TSizeGripPosition P) {
  return P == sgpTopLeft || P == sgpBottomRight ? crSizeNWSE : crSizeNESW;
}
}  // namespace

// Moves the corner along one axis only. A corner already on the wanted side comes back unchanged:
// sgcpToLeft turns sgpTopRight into sgpTopLeft but leaves sgpBottomLeft alone.
TSizeGripPosition ChangedSizeGripPosition(TSizeGripPosition P, TSizeGripChangePosition N) {
  switch (N) {
    case sgcpToLeft:
      return P == sgpTopRight ? sgpTopLeft : P == sgpBottomRight ? sgpBottomLeft : P;
    case sgcpToRight:
      return P == sgpTopLeft ? sgpTopRight : P == sgpBottomLeft ? sgpBottomRight : P;
    case sgcpToTop:
      return P == sgpBottomRight ? sgpTopRight : P == sgpBottomLeft ? sgpTopLeft : P;
    case sgcpToBottom:
      return P == sgpTopRight ? sgpBottomRight : P == sgpTopLeft ? sgpBottomLeft : P;
  }
  return P;
}

// The right angle lies in the grip's own corner and the long side faces the inside of the host.
// The two top shapes are pulled in by one pixel: for a 17 x 17 grip at sgpTopLeft the points are
// (16,0), (0,0) and (0,16).
std::vector<TPoint> SizeGripTrianglePoints(TSizeGripPosition P, Integer W, Integer H) {
  switch (P) {
    case sgpBottomRight: return {TPoint(0, H), TPoint(W, H), TPoint(W, 0)};
    case sgpBottomLeft: return {TPoint(W, H), TPoint(0, H), TPoint(0, 0)};
    case sgpTopLeft: return {TPoint(W - 1, 0), TPoint(0, 0), TPoint(0, H - 1)};
    case sgpTopRight: return {TPoint(W, H - 1), TPoint(W, 0), TPoint(1, 0)};
  }
  return {};
}

TSizeGripVx::TSizeGripVx(TComponent* AOwner) : TCustomControlVx(AOwner) {
  TControlStyle S = ControlStyle();
  S += TControlStyle{csCaptureMouse, csReplicatable, csParentBackground};
  SetControlStyle(S);
  // The system's scroll bar sizes make the grip fill the square where two scroll bars meet.
  SetWidth(GetSystemMetrics(SM_CXVSCROLL));
  SetHeight(GetSystemMetrics(SM_CYVSCROLL));
  SetColor(clBtnFace);
  SetCursor(crSizeNWSE);
}

void TSizeGripVx::SetPosition(TSizeGripPosition Value) {
  if (Value == FPosition) return;
  FPosition = Value;
  // The new window passes through CreateWnd, which applies region, place and cursor. Without a
  // handle only the field changes, and the first CreateWnd does the rest.
  if (HandleAllocated()) RecreateWndHandle();
}

void TSizeGripVx::SetTriangleWindow(bool Value) {
  if (Value == FTriangleWindow) return;
  FTriangleWindow = Value;
  UpdateWindowRegion();
}

void TSizeGripVx::ChangePosition(TSizeGripChangePosition NewPosition) {
  SetPosition(ChangedSizeGripPosition(FPosition, NewPosition));
}

// IsWindowVisible also looks at the parent windows, so with a handle the answer is false while the
// host is hidden.
bool TSizeGripVx::GetVisible() { return HandleAllocated() ? IsWindowVisible(Handle()) != 0 : Visible(); }

// Once a handle exists only the window is shown or hidden; the inherited setter is used just
// before that.
void TSizeGripVx::SetVisible(bool Value) {
  if (HandleAllocated())
    ShowWindow(Handle(), Value ? SW_SHOW : SW_HIDE);
  else
    TCustomControlVx::SetVisible(Value);
}

void TSizeGripVx::CreateHandle() {
  TWinControl* H = HostControl();
  // Must run before the inherited call, so that the window is created inside the host when that is
  // not the Parent.
  if (H && H != Parent()) SetParentWindow(H->Handle());
  TCustomControlVx::CreateHandle();
}

void TSizeGripVx::CreateWnd() {
  TCustomControlVx::CreateWnd();
  UpdateWindowRegion();
}

// The single place that brings shape, place and cursor in line with FPosition and FTriangleWindow.
// Without a handle it does nothing.
void TSizeGripVx::UpdateWindowRegion() {
  if (!HandleAllocated()) return;
  HRGN Rgn = nullptr;
  if (FTriangleWindow) {
    const std::vector<TPoint> P = SizeGripTrianglePoints(FPosition, Width(), Height());
    Rgn = CreatePolygonRgn(P.data(), 3, WINDING);
  }
  // A null region gives the window its full rectangle again. After a successful call the system
  // owns the region, so it must not be deleted here.
  SetWindowRgn(Handle(), Rgn, TRUE);
  UpdatePosition();
  SetCursor(CornerCursor(FPosition));
}

void TSizeGripVx::UpdatePosition() {
  TWinControl* H = HostControl();
  if (!HandleAllocated() || !H) return;
  FInternalMove = true;
  const TRect R = GetAdjustedClientRect(H);
  switch (FPosition) {
    case sgpTopLeft: SetBounds(R.Left, R.Top, Width(), Height()); break;
    case sgpTopRight: SetBounds(R.Right - Width(), R.Top, Width(), Height()); break;
    case sgpBottomRight: SetBounds(R.Right - Width(), R.Bottom - Height(), Width(), Height()); break;
    case sgpBottomLeft: SetBounds(R.Left, R.Bottom - Height(), Width(), Height()); break;
  }
  FInternalMove = false;
}

void TSizeGripVx::ParentResized() {
  if (FParentResized) FParentResized(this);
}

void TSizeGripVx::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TCustomControlVx::MouseDown(Button, Shift, X, Y);
  TPoint P;
  GetCursorPos(&P);
  FInitScreenMousePos = P;
  // Resets the last seen point, so that the first move is not compared with one left from an
  // earlier drag.
  FOldMouseMovePos = TPoint(-1, -1);
  // FParentRect is no rectangle here: Left and Top hold the client width and height, Right and
  // Bottom the outer ones. MouseMove reads them back in that sense.
  if (TWinControl* H = HostControl()) FParentRect = TRect(H->ClientWidth(), H->ClientHeight(), H->Width(), H->Height());
}

void TSizeGripVx::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TCustomControlVx::MouseMove(Shift, X, Y);
  TWinControl* H = HostControl();
  if (!H || !Shift.Contains(ssLeft) || GetCapture() != Handle() || FInternalMove) return;
  TPoint P;
  // Screen coordinates are needed because the grip itself travels with the host during the drag,
  // which would shift X and Y.
  GetCursorPos(&P);
  if (P == FOldMouseMovePos) return;
  const Integer OldCW = H->ClientWidth(), OldCH = H->ClientHeight();
  const TPoint Origin = H->ClientOrigin();
  const TRect HostRect(Origin.X, Origin.Y, Origin.X + H->Width(), Origin.Y + H->Height());
  MONITORINFO MI;
  GetMonitorInfo(MonitorFromRect(&HostRect, MONITOR_DEFAULTTONEAREST), &MI);
  const TRect Work = MI.rcWork;
  const bool Right = FPosition == sgpTopRight || FPosition == sgpBottomRight;
  const bool Bottom = FPosition == sgpBottomRight || FPosition == sgpBottomLeft;
  const TPoint HostScreen = H->Parent() ? H->Parent()->ClientToScreen(TPoint(H->Left(), H->Top()))
                                        : TPoint(H->Left(), H->Top());
  // One axis at a time: the far side sets the client extent, the near
  // side the outer extent and moves the near edge; both stay in Work.
  struct TAxis {
    Integer InitClient, InitOuter, Press, Now, Pos, Outer, Client, WorkNear, WorkFar;
  };
  // Sizes come from the start of the drag, so single moves do not add up errors. Far: client 200,
  // press 500, now 530 gives 230; with Pos 100 and a frame of 10 the edge would be 340, so a
  // WorkFar of 320 cuts it to 210. Near: outer 210, press 100, now 70 gives 240; the far edge is
  // 310, so a WorkNear of 80 limits it to 230.
  const auto NewExtent = [](const TAxis& A, bool Far) {
    if (Far) {
      Integer C = A.InitClient + A.Now - A.Press;
      const Integer Excess = A.Pos + (A.Outer - A.Client) + C - A.WorkFar;
      return Excess > 0 ? C - Excess : C;
    }
    const Integer W = A.InitOuter + A.Press - A.Now;
    const Integer FarEdge = A.Pos + A.Outer;
    return FarEdge - W < A.WorkNear ? FarEdge - A.WorkNear : W;
  };
  const TAxis AX{FParentRect.Left, FParentRect.Right, FInitScreenMousePos.X, P.X, HostScreen.X,
                 H->Width(), H->ClientWidth(), Work.Left, Work.Right};
  const TAxis AY{FParentRect.Top, FParentRect.Bottom, FInitScreenMousePos.Y, P.Y, HostScreen.Y,
                 H->Height(), H->ClientHeight(), Work.Top, Work.Bottom};
  if (Right) {
    H->SetClientWidth(NewExtent(AX, true));
  } else {
    const Integer W = NewExtent(AX, false);
    // The edge moves by as much as the width grows, which keeps the right edge in place: Left 100
    // and width 210 become Left 70 for a width of 240.
    H->SetBounds(H->Left() - (W - H->Width()), H->Top(), W, H->Height());
  }
  if (Bottom) {
    H->SetClientHeight(NewExtent(AY, true));
  } else {
    const Integer Ht = NewExtent(AY, false);
    H->SetBounds(H->Left(), H->Top() - (Ht - H->Height()), H->Width(), Ht);
  }
  FOldMouseMovePos = P;
  // Comes before UpdatePosition, so the grip is placed by the size the host has after the event
  // handler has run.
  if (H->ClientWidth() != OldCW || H->ClientHeight() != OldCH) ParentResized();
  UpdatePosition();
}

void TSizeGripVx::Paint() {
  TCanvas* C = Canvas();
  const Integer W = Width();
  if (ThemesEnabled() && !TStyleManager::IsCustomStyleActive()) {
    const TThemedScrollBar E = FPosition == sgpBottomLeft || FPosition == sgpTopLeft ? tsSizeBoxLeftAlign
                                                                                     : tsSizeBoxRightAlign;
    const TRect R(0, 0, W, Height());
    StyleServices()->DrawElement(C->Handle(), StyleServices()->GetElementDetails(E), R, nullptr);
    return;
  }
  TColor Face = clBtnFace, Light = clBtnHighlight, Shadow = clBtnShadow;
  if (TStyleManager::IsCustomStyleActive()) {
    // The custom style's colours of the size box, the classic ones where it
    // has none.
    TCustomStyleServices* S = StyleServices();
    const TThemedElementDetails D = S->GetElementDetails(
        FPosition == sgpBottomLeft || FPosition == sgpTopLeft ? tsSizeBoxLeftAlign : tsSizeBoxRightAlign);
    // A colour the style does not supply, or gives as clNone, leaves the classic one in Field.
    const auto Take = [&](TElementColor Which, TColor& Field) {
      TColor X = clNone;
      if (S->GetElementColor(D, Which, X) && X != clNone) Field = X;
    };
    Take(ecFillColor, Face);
    Take(ecEdgeHighLightColor, Light);
    Take(ecEdgeShadowColor, Shadow);
  }
  C->Brush()->SetColor(Face);
  C->FillRect(TRect(0, 0, W, Height()));
  const TColor Colors[4] = {Light, Shadow, Shadow, Face};
  // Diagonal lines toward the corner, four per group.
  for (Integer I = 1; I < W; I += 4)
    for (Integer K = 0; K < 4 && I + K < W + 1; ++K) {
      // D counts the lines from 0, the longest one across the whole grip, and each further line
      // lies one pixel closer to the corner. With W = 17 it runs from 0 to 16, the colours
      // repeating after every fourth line.
      const Integer D = I + K - 1;
      TPoint A, B;
      switch (FPosition) {
        // LineTo leaves out its end point, so the ends lie just past the edge to let the lines
        // reach it.
        case sgpBottomRight: A = TPoint(D, W); B = TPoint(W, D); break;
        case sgpBottomLeft: A = TPoint(0, 1 + D); B = TPoint(W - 1 - D, W); break;
        case sgpTopRight: A = TPoint(W, W - 1 - D); B = TPoint(D, -1); break;
        case sgpTopLeft: A = TPoint(W - 1 - D, -1); B = TPoint(-1, W - 1 - D); break;
      }
      C->Pen()->SetColor(Colors[K]);
      C->MoveTo(A.X, A.Y);
      C->LineTo(B.X, B.Y);
    }
}

}  // namespace vx
