// Colour arithmetic, points and rectangles, messages and the placement of
// drop-down windows.

#include <algorithm>
#include <cmath>

#include "platform/rtl/Math.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Themes.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/SystemInfo.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

// ---------------------------------------------------------------------------
// Colours

namespace {

// Offers helpers that keep no state between calls: colour mixing and HSL conversion, rectangle
// tests and right-to-left mirroring, an index-based quicksort, message helpers and the placing of
// drop-down windows. Colour changes split a TColor with Channels, compute on the numbers and pack
// the result with FromChannels; the HSL ones go through ToHSL and FromHSL in between.
// AlignDropDownWindow works out the master's screen rectangle and leaves placing and resizing to
// AlignDropDownWindowRect.
struct TRGBVx {
  Integer R, G, B;
};

TRGBVx Channels(TColor Color) {
  const TColorRef C = ColorToRGB(Color);
  return {GetRValue(C), GetGValue(C), GetBValue(C)};
}

TColor FromChannels(Integer R, Integer G, Integer B) {
  return static_cast<TColor>(RGB(static_cast<Byte>(R), static_cast<Byte>(G), static_cast<Byte>(B)));
}

// ToHSL yields values from 0 to 1; hue is a fraction of a full turn, so red is 0, green 1/3 and
// blue 2/3.
struct THSLVx {
  Double H, S, L;
};

THSLVx ToHSL(const TRGBVx& C) {
  const Double R = C.R / 255.0, G = C.G / 255.0, B = C.B / 255.0;
  const Double Hi = std::max({R, G, B}), Lo = std::min({R, G, B});
  THSLVx Result{0, 0, (Hi + Lo) / 2};
  const Double D = Hi - Lo;
  // Greys have no hue, and the divisions below would be by zero.
  if (D == 0) return Result;
  Result.S = Result.L > 0.5 ? D / (2 - Hi - Lo) : D / (Hi + Lo);
  // The strongest channel picks the third of the circle. Adding 6 keeps the red third from going
  // negative: magenta gives -1 + 6 = 5, a hue of 5/6.
  if (Hi == R)
    Result.H = (G - B) / D + (G < B ? 6 : 0);
  else if (Hi == G)
    Result.H = (B - R) / D + 2;
  else
    Result.H = (R - G) / D + 4;
  Result.H /= 6;
  return Result;
}

Double HueToChannel(Double P, Double Q, Double T) {
  // T is wrapped by one turn at most, which is enough for a hue from 0 to 1 shifted by a third.
  if (T < 0) T += 1;
  if (T > 1) T -= 1;
  if (T < 1.0 / 6) return P + (Q - P) * 6 * T;
  if (T < 1.0 / 2) return Q;
  if (T < 2.0 / 3) return P + (Q - P) * (2.0 / 3 - T) * 6;
  return P;
}

TColor FromHSL(const THSLVx& C) {
  const Double S = std::clamp(C.S, 0.0, 1.0), L = std::clamp(C.L, 0.0, 1.0);
  auto Byte255 = [](Double V) { return static_cast<Integer>(std::lround(std::clamp(V, 0.0, 1.0) * 255)); };
  if (S == 0) return FromChannels(Byte255(L), Byte255(L), Byte255(L));
  const Double Q = L < 0.5 ? L * (1 + S) : L + S - L * S;
  const Double P = 2 * L - Q;
  return FromChannels(Byte255(HueToChannel(P, Q, C.H + 1.0 / 3)), Byte255(HueToChannel(P, Q, C.H)),
                      Byte255(HueToChannel(P, Q, C.H - 1.0 / 3)));
}

}  // namespace

TColor CheckSysColor(TColor Color) {
  if ((Color & clSystemColor) != clSystemColor) return Color;
  return StyleServices()->GetSystemColor(Color);
}

TColor ApproximateColor(TColor FromColor, TColor ToColor, Double Quota) {
  const TRGBVx A = Channels(CheckSysColor(FromColor)), B = Channels(CheckSysColor(ToColor));
  // Quota runs from 0 for FromColor to 255 for ToColor: a channel going from 100 to 200 at 128
  // moves by 50 to 150.
  auto Mix = [Quota](Integer C1, Integer C2) {
    return std::clamp<Integer>(C1 + static_cast<Integer>(Trunc((C2 - C1) / 255.0 * Quota)), 0, 255);
  };
  return FromChannels(Mix(A.R, B.R), Mix(A.G, B.G), Mix(A.B, B.B));
}

Integer GetColorLuminance(TColor Color) {
  const TRGBVx C = Channels(Color);
  // The weights add up to 256, so the shift by 8 leaves white at exactly 255.
  return (C.R * 77 + C.G * 150 + C.B * 29) >> 8;
}

TColor MightierColor(TColor Color1, TColor Color2) {
  // The darker colour wins; on a tie it is Color1.
  return GetColorLuminance(Color2) < GetColorLuminance(Color1) ? Color2 : Color1;
}

TColor ColorToGray(TColor Color) {
  const Integer L = GetColorLuminance(Color);
  return FromChannels(L, L, L);
}

TColor ChangeColorSaturation(TColor Color, Integer Saturation) {
  THSLVx C = ToHSL(Channels(Color));
  // Saturation counts in 256ths and FromHSL clamps it. A grey has hue 0, so raising its saturation
  // tints it red.
  C.S = Saturation / 256.0;
  return FromHSL(C);
}

TColor ChangeColorLuminance(TColor Color, Integer Luminance) {
  THSLVx C = ToHSL(Channels(Color));
  C.L = Luminance / 256.0;
  return FromHSL(C);
}

void ColorToHSLVx(TColor Color, Double& Hue, Double& Saturation, Double& Lightness) {
  const THSLVx C = ToHSL(Channels(Color));
  Hue = C.H, Saturation = C.S, Lightness = C.L;
}

TColor HSLToColorVx(Double Hue, Double Saturation, Double Lightness) {
  return FromHSL({Hue, Saturation, Lightness});
}

// ---------------------------------------------------------------------------
// Points and rectangles

TPoint ApproximatePoint(const TPoint& P1, const TPoint& P2, Double Ratio) {
  return TPoint(P1.X + static_cast<Integer>(Trunc((P2.X - P1.X) * Ratio)),
                P1.Y + static_cast<Integer>(Trunc((P2.Y - P1.Y) * Ratio)));
}

bool PointInRect(const TRect& R, const TPoint& P) {
  return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom;
}

bool RectIntersected(const TRect& R1, const TRect& R2) {
  // Rectangles that merely touch count as intersecting, unlike the half-open test in PointInRect.
  return !(R2.Right < R1.Left || R2.Left > R1.Right || R2.Bottom < R1.Top || R2.Top > R1.Bottom);
}

void SwapInt(Integer& A, Integer& B) { std::swap(A, B); }

void SwapForRTLClient(Integer& A, Integer& B, Integer Width) {
  // Mirrors a range and keeps A as its left end: with Width 100, 10 to 30 becomes 70 to 90. The
  // old A is saved because the first assignment overwrites it.
  const Integer OldA = A;
  A = Width - B;
  B = Width - OldA;
}

void SwapForRTLClient(TRect& R, Integer Width) { SwapForRTLClient(R.Left, R.Right, Width); }

void ShiftForRTLClient(Integer& A, Integer Width) { A = Width - A; }

TSizeGripPosition ChangeRightToLeftSizeGripPosition(TSizeGripPosition Position) {
  switch (Position) {
    case sgpTopLeft: return sgpTopRight;
    case sgpTopRight: return sgpTopLeft;
    case sgpBottomRight: return sgpBottomLeft;
    case sgpBottomLeft: return sgpBottomRight;
  }
  return Position;
}

TRect ClientToScreenRect(TControl* Control) {
  const TPoint P = Control->ClientToScreen(TPoint(0, 0));
  return Bounds(P.X, P.Y, Control->Width(), Control->Height());
}

void AbstractQuickSort(void* Data, Integer L, Integer R, const TAbstractQuickSortCompareVx& Compare,
                       const TAbstractQuickSortExchangeVx& Exchange) {
  // An empty range has no pivot to read.
  if (L >= R) return;
  Integer I;
  do {
    I = L;
    Integer J = R;
    // The pivot is kept as a position, since elements are reachable only through the callbacks.
    // Compare must give 0 for an element against itself, or the scans could run past the pivot.
    Integer P = (L + R) >> 1;
    do {
      while (Compare(Data, I, P) < 0) ++I;
      while (Compare(Data, J, P) > 0) --J;
      if (I <= J) {
        if (I != J) Exchange(Data, I, J);
        // The pivot travels with the exchange.
        if (P == I)
          P = J;
        else if (P == J)
          P = I;
        ++I;
        --J;
      }
    } while (I <= J);
    // Recursion takes the left part, the outer loop goes on with the right one.
    if (L < J) AbstractQuickSort(Data, L, J, Compare, Exchange);
    L = I;
  } while (I < R);
}

// ---------------------------------------------------------------------------
// Messages

void BroadcastPerformMessageFor(TComponent* Owner, TClass ControlClass, UINT Msg, WPARAM WParam, LPARAM LParam) {
  for (Integer I = 0; I < Owner->ComponentCount(); ++I) {
    TComponent* Component = Owner->Components(I);
    if (Component->InheritsFrom(ControlClass))
      if (auto* Control = dynamic_cast<TControl*>(Component)) Control->Perform(Msg, WParam, LParam);
    // The walk continues below components of other classes too. A handler must not free the
    // component it was called for, as that component is used again here.
    BroadcastPerformMessageFor(Component, ControlClass, Msg, WParam, LParam);
  }
}

bool CheckPostApplicationMessage(UINT Msg, WPARAM WParam, LPARAM LParam) {
  MSG M;
  // Posts nothing while such a message already waits in the thread's queue; the waiting one keeps
  // its own parameters.
  if (PeekMessage(&M, nullptr, Msg, Msg, PM_NOREMOVE)) return true;
  return PostMessage(Application()->Handle(), Msg, WParam, LParam);
}

bool IsDoubleClickMessage(const TPoint& P1, const TPoint& P2, Int64 ElapsedMs) {
  return ElapsedMs <= Int64(GetDoubleClickTime()) && std::abs(P1.X - P2.X) <= GetSystemMetrics(SM_CXDOUBLECLK) &&
         std::abs(P1.Y - P2.Y) <= GetSystemMetrics(SM_CYDOUBLECLK);
}

// ---------------------------------------------------------------------------
// Drop-down placement

TPoint AlignDropDownWindowRect(const TRect& MasterAbsRect, TWinControl* DropDownWin, TDropDownAlign Align) {
  const TRect& A = MasterAbsRect;
  MONITORINFO Info;
  TRect Work = A;
  if (HMONITOR Monitor = MonitorFromRect(&A, MONITOR_DEFAULTTONEAREST); Monitor && GetMonitorInfo(Monitor, &Info))
    Work = Info.rcWork;
  const Integer H = DropDownWin->Height(), W = DropDownWin->Width();
  TPoint Result;

  // Above is chosen if the window fits there but not below, or if it fits on neither side and
  // there is more room above. With a work area of 0 to 1000 and a master from 600 to 620, a height
  // of 500 goes to Y = 100; 700 is cut to 600 and starts at 0.
  const bool Above = (A.Bottom + H > Work.Bottom && A.Top - H >= Work.Top) ||
                     (A.Top - H < Work.Top && Work.Bottom - A.Bottom < A.Top - Work.Top);
  if (Above) {
    if (A.Top - H < Work.Top) DropDownWin->SetHeight(A.Top - Work.Top);
    Result.Y = A.Top - DropDownWin->Height();
    DropDownWin->Perform(CMSetSizeGripChangePosition, sgcpToTop, 0);
  } else {
    if (A.Bottom + H > Work.Bottom) DropDownWin->SetHeight(Work.Bottom - A.Bottom);
    Result.Y = A.Bottom;
    DropDownWin->Perform(CMSetSizeGripChangePosition, sgcpToBottom, 0);
  }

  switch (Align) {
    // For a master from 100 to 180 and W = 120, daRight gives 60, lining up the right edges, and
    // daCenter 80.
    case daRight: Result.X = A.Left - (W - A.Width()); break;
    case daCenter: Result.X = A.Left - (W - A.Width()) / 2; break;
    default: Result.X = A.Left; break;
  }
  if (Work.Width() < DropDownWin->Width()) DropDownWin->SetWidth(Work.Width());
  const Integer Width = DropDownWin->Width();
  // A window pushed in from a screen edge gets its size grip on the side facing away from that
  // edge.
  if (Result.X + Width > Work.Right) {
    Result.X = Work.Right - Width;
    DropDownWin->Perform(CMSetSizeGripChangePosition, sgcpToLeft, 0);
  } else if (Result.X < Work.Left) {
    Result.X = Work.Left;
    DropDownWin->Perform(CMSetSizeGripChangePosition, sgcpToRight, 0);
  } else {
    DropDownWin->Perform(CMSetSizeGripChangePosition, Align == daRight ? sgcpToLeft : sgcpToRight, 0);
  }
  return Result;
}

TPoint AlignDropDownWindow(TWinControl* MasterWin, TWinControl* DropDownWin, TDropDownAlign Align) {
  TRect R = ClientToScreenRect(MasterWin);
  // ClientToScreenRect starts at the client origin, which lies inside any border; converting Left
  // and Top through the parent gives the outer corner.
  if (TWinControl* Parent = MasterWin->Parent()) {
    const TPoint P = Parent->ClientToScreen(TPoint(MasterWin->Left(), MasterWin->Top()));
    R = Bounds(P.X, P.Y, MasterWin->Width(), MasterWin->Height());
  }
  return AlignDropDownWindowRect(R, DropDownWin, Align);
}

}  // namespace vx
