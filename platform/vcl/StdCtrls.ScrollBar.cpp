// The scroll bar control: geometry, drawing, mouse tracking with
// auto-repeat on the clock's timer, keys, and the scroll codes.

#include <algorithm>

#include "platform/rtl/Math.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/StdCtrlsInternal.h"
#include "platform/win/Windows.h"

namespace vx {

using namespace stdctrls;

// Mouse presses, timer ticks and keys are all turned into scroll codes that go through DoScroll,
// which works out a target, lets Scroll adjust it and hands it to SetPosition. That ends in
// SetParams, which keeps the position in range, stores it, repaints and calls Change. The geometry
// is computed afresh from the client area and the range on each call, so drawing and hit testing
// agree. FTracking is the part being held and FHot the part under the mouse, and StopTracking must
// reset both before a new press.
VX_IMPLEMENT_CLASS(TScrollBar)

namespace {
// SetTimer with an id already in use on the window replaces that timer, so one id serves both the
// delay and the repeat.
constexpr UINT_PTR RepeatTimer = 1;
// Holding an arrow or a page area repeats the step after this delay, then at this rate.
constexpr UINT RepeatDelay = 400;
// A hold of one second gives about eight steps: one at the press, one after 400 ms, then one each
// 100 ms.
constexpr UINT RepeatInterval = 100;
}  // namespace

TScrollBar::TScrollBar(TComponent* AOwner) : TCustomControl(AOwner) {
  // csCaptureMouse keeps the moves coming when a drag leaves the bar; csOpaque fits because Paint
  // fills the whole client area.
  SetControlStyle(TControlStyle{csCaptureMouse, csOpaque, csDoubleClicks});
  SetBounds(0, 0, 121, GetSystemMetrics(SM_CYHSCROLL));
  SetTabStop(true);
  SetColor(clScrollBar);
  SetParentColor(false);
}

TScrollBar::~TScrollBar() { StopTracking(); }

void TScrollBar::SetKind(TScrollBarKind Value) {
  if (FKind == Value) return;
  FKind = Value;
  // A bar of 121 by 17 becomes 17 by 121. While loading, the bounds are left alone, so streamed
  // ones are not swapped.
  if (!ComponentState().Contains(csLoading)) SetBounds(Left(), Top(), Height(), Width());
  Invalidate();
}

// The page occupies the end of the range: 0 to 99 with a page of 25 stops at 75, but at 99 without
// a page. The max with FMin covers a page larger than the range, which loading can store
// unchecked.
Integer TScrollBar::MaxPosition() const { return FPageSize > 0 ? std::max(FMin, FMax - FPageSize + 1) : FMax; }

void TScrollBar::SetParams(Integer APosition, Integer AMin, Integer AMax) {
  if (ComponentState().Contains(csLoading)) {
    // Streamed one by one, the values may pass through a bad range: Loaded checks them.
    FPosition = APosition;
    FMin = AMin;
    FMax = AMax;
    return;
  }
  // The test comes before any assignment, so a failed call leaves the bar as it was. A page of 20
  // refuses a range of 0 to 10, which has only 11 positions.
  if (AMax < AMin || (FPageSize > 0 && FPageSize > AMax - AMin + 1)) throw EInvalidOperation(SScrollBarRange);
  FMin = AMin;
  FMax = AMax;
  APosition = std::max(FMin, std::min(APosition, MaxPosition()));
  const bool Changed = APosition != FPosition;
  FPosition = APosition;
  Invalidate();
  // Change runs last, when all fields hold their new values, so a handler may read them or call
  // SetParams again.
  if (Changed) Change();
}

void TScrollBar::Loaded() {
  // The inherited call ends the loading state and must come first; with csLoading still set,
  // SetParams would only store the values again.
  TCustomControl::Loaded();
  SetParams(FPosition, FMin, FMax);
}

void TScrollBar::SetPageSize(Integer Value) {
  if (ComponentState().Contains(csLoading)) {
    FPageSize = Value;
    return;
  }
  if (Value < 0 || Value > FMax - FMin + 1) throw EInvalidOperation(SScrollBarRange);
  FPageSize = Value;
  // A larger page lowers MaxPosition, so the position may have to move: at 95 in 0 to 100, a page
  // of 10 brings it to 91 and runs Change.
  SetParams(FPosition, FMin, FMax);
}

void TScrollBar::Change() {
  if (FOnChange) FOnChange(this);
}

void TScrollBar::Scroll(TScrollCode ScrollCode, Integer& ScrollPos) {
  if (FOnScroll) FOnScroll(this, ScrollCode, ScrollPos);
}

// TrackPos counts only for scPosition and scTrack. scEndScroll proposes the current position, yet
// still reaches the handler.
void TScrollBar::DoScroll(TScrollCode Code, Integer TrackPos) {
  Integer ScrollPos = FPosition;
  switch (Code) {
    case scLineUp: ScrollPos -= FSmallChange; break;
    case scLineDown: ScrollPos += FSmallChange; break;
    case scPageUp: ScrollPos -= FLargeChange; break;
    case scPageDown: ScrollPos += FLargeChange; break;
    case scPosition:
    case scTrack: ScrollPos = TrackPos; break;
    case scTop: ScrollPos = FMin; break;
    case scBottom: ScrollPos = MaxPosition(); break;
    case scEndScroll: break;
  }
  // Limiting before Scroll means the handler is given a reachable position: 98 plus a step of 10
  // is reported as 100 when that is the last one.
  ScrollPos = std::max(FMin, std::min(ScrollPos, MaxPosition()));
  Scroll(Code, ScrollPos);
  // OnScroll may move it anywhere; the range still holds.
  SetPosition(ScrollPos);
}

// ---- geometry: everything is measured along the bar's axis

Integer TScrollBar::ArrowSize() {
  const TRect C = ClientRect();
  const Integer Across = FKind == sbHorizontal ? C.Height() : C.Width();
  const Integer Along = FKind == sbHorizontal ? C.Width() : C.Height();
  // On a bar too short for two square arrows each gets half the length: 20 by 17 gives two of 10
  // and no track.
  return std::min(Across, Along / 2);
}

Integer TScrollBar::TrackLength() {
  const TRect C = ClientRect();
  return std::max(0, (FKind == sbHorizontal ? C.Width() : C.Height()) - 2 * ArrowSize());
}

// Zero means there is no thumb, which also disables the page areas and grays the arrows. With a
// page the length is proportional: a track of 200, a range of 0 to 99 and a page of 25 give 50.
Integer TScrollBar::ThumbLength() {
  const Integer Track = TrackLength();
  if (!Enabled() || FMax <= FMin || MaxPosition() <= FMin) return 0;
  Integer L = FPageSize > 0 ? MulDiv(Track, FPageSize, FMax - FMin + 1)
                            : GetSystemMetrics(FKind == sbHorizontal ? SM_CXHTHUMB : SM_CYVTHUMB);
  // A tiny page still leaves something to grab, but a track shorter than that minimum gets no
  // thumb.
  L = std::max<Integer>(L, 8);
  return L > Track ? 0 : L;
}

namespace {
TRect AlongRect(TScrollBarKind Kind, const TRect& Client, Integer From, Integer To) {
  return Kind == sbHorizontal ? TRect(From, 0, To, Client.Bottom) : TRect(0, From, Client.Right, To);
}
}  // namespace

TRect TScrollBar::ArrowRect(bool Second) {
  const TRect C = ClientRect();
  const Integer A = ArrowSize();
  const Integer Along = FKind == sbHorizontal ? C.Width() : C.Height();
  return Second ? AlongRect(FKind, C, Along - A, Along) : AlongRect(FKind, C, 0, A);
}

TRect TScrollBar::ThumbRect() {
  const Integer L = ThumbLength();
  if (L == 0) return TRect();
  const Integer Range = MaxPosition() - FMin;
  // During a drag the thumb follows the mouse through FTrackPos, even if OnScroll sets a different
  // position.
  const Integer Pos = FTracking == hpThumb ? FTrackPos : FPosition;
  // With arrows of 17, a track of 200, a thumb of 50 and a last position of 75, position 30 starts
  // at 17 + 150 * 30 / 75 = 77.
  const Integer Start = ArrowSize() + (Range > 0 ? MulDiv(TrackLength() - L, Pos - FMin, Range) : 0);
  return AlongRect(FKind, ClientRect(), Start, Start + L);
}

// The inverse of ThumbRect: a start of 77 in that example gives an offset of 60 and position 30.
// Offsets beyond the track are cut, so dragging past an end stays at that end.
Integer TScrollBar::PosFromThumb(Integer ThumbStart) {
  const Integer Room = TrackLength() - ThumbLength();
  if (Room <= 0) return FMin;
  const Integer Offset = std::max(0, std::min(ThumbStart - ArrowSize(), Room));
  return FMin + MulDiv(Offset, MaxPosition() - FMin, Room);
}

TScrollBar::THitPart TScrollBar::HitTest(const TPoint& P) {
  if (!ClientRect().Contains(P)) return hpNone;
  if (ArrowRect(false).Contains(P)) return hpArrow1;
  if (ArrowRect(true).Contains(P)) return hpArrow2;
  const TRect T = ThumbRect();
  if (T.IsEmpty()) return hpNone;
  if (T.Contains(P)) return hpThumb;
  const Integer At = FKind == sbHorizontal ? P.X : P.Y;
  return At < (FKind == sbHorizontal ? T.Left : T.Top) ? hpPage1 : hpPage2;
}

// ---- drawing

void TScrollBar::Paint() {
  TCanvas* C = Canvas();
  HDC DC = C->Handle();
  const TRect Client = ClientRect();
  const bool Active = Enabled() && ThumbLength() > 0;
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Color());
  C->FillRect(Client);
  const TRect T = ThumbRect();
  // The page area held down shows dark.
  if ((FTracking == hpPage1 || FTracking == hpPage2) && FHot == FTracking && !T.IsEmpty()) {
    const TRect A1 = ArrowRect(false), A2 = ArrowRect(true);
    const TRect Page = FTracking == hpPage1
                           ? (FKind == sbHorizontal ? TRect(A1.Right, 0, T.Left, Client.Bottom)
                                                    : TRect(0, A1.Bottom, Client.Right, T.Top))
                           : (FKind == sbHorizontal ? TRect(T.Right, 0, A2.Left, Client.Bottom)
                                                    : TRect(0, T.Bottom, Client.Right, A2.Top));
    C->Brush()->SetColor(cl3DDkShadow);
    C->FillRect(Page);
  }
  for (const bool Second : {false, true}) {
    TRect A = ArrowRect(Second);
    UINT S = FKind == sbHorizontal ? (Second ? DFCS_SCROLLRIGHT : DFCS_SCROLLLEFT)
                                   : (Second ? DFCS_SCROLLDOWN : DFCS_SCROLLUP);
    if (!Active) S |= DFCS_INACTIVE;
    // The arrow looks pressed only while the mouse is over it, and rises when the mouse slides off
    // with the button still down.
    if (FTracking == (Second ? hpArrow2 : hpArrow1) && FHot == FTracking) S |= DFCS_PUSHED | DFCS_FLAT;
    DrawFrameControl(DC, &A, DFC_SCROLL, S);
  }
  if (!T.IsEmpty()) {
    TRect Thumb = T;
    DrawFrameControl(DC, &Thumb, DFC_BUTTON, DFCS_BUTTONPUSH);
    if (Focused()) {
      TRect F = T;
      InflateRect(F, -3, -3);
      C->DrawFocusRect(F);
    }
  }
}

// ---- mouse and keys

void TScrollBar::Dispatch(TMessage& Message) {
  if (Message.Msg == WM_TIMER && Message.WParam == RepeatTimer) {
    // A WM_TIMER already queued can arrive after KillTimer; the flag makes it harmless.
    if (FTimerOn) {
      // After the first delay the steps come at the repeat rate.
      SetTimer(Handle(), RepeatTimer, RepeatInterval, nullptr);
      // The step follows SetTimer because a handler may end the tracking, and setting the timer
      // afterwards would revive one that StopTracking had killed.
      RepeatStep();
    }
    return;
  }
  if (Message.Msg == WM_CANCELMODE || Message.Msg == WM_CAPTURECHANGED) {
    // WM_CAPTURECHANGED names the window gaining the capture in LParam; when that is this bar,
    // tracking goes on.
    if (FTracking != hpNone && (Message.Msg == WM_CANCELMODE || reinterpret_cast<HWND>(Message.LParam) != Handle())) {
      // An interrupted drag keeps the last dragged position instead of going back.
      if (FTracking == hpThumb) DoScroll(scPosition, FTrackPos);
      StopTracking();
      DoScroll(scEndScroll);
    }
  }
  TCustomControl::Dispatch(Message);
}

void TScrollBar::RepeatStep() {
  if (FTracking == hpNone || FTracking == hpThumb) return;
  // The hit test is repeated because the thumb moves under a mouse that stands still. On a
  // mismatch only the step is skipped: the timer runs on, and stepping resumes when the mouse is
  // back on the held part.
  FHot = HitTest(FMousePos);
  Invalidate();
  // A page step stops when the thumb has come under the mouse.
  if (FHot != FTracking) return;
  switch (FTracking) {
    case hpArrow1: DoScroll(scLineUp); break;
    case hpArrow2: DoScroll(scLineDown); break;
    case hpPage1: DoScroll(scPageUp); break;
    case hpPage2: DoScroll(scPageDown); break;
    default: break;
  }
}

// Sends no scroll code, so callers follow it with scEndScroll where one is due; the destructor
// sends none.
void TScrollBar::StopTracking() {
  if (FTimerOn && HandleAllocated()) KillTimer(Handle(), RepeatTimer);
  FTimerOn = false;
  FTracking = FHot = hpNone;
  Invalidate();
}

void TScrollBar::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft && Enabled()) {
    if (TabStop() && CanFocus() && !Focused()) SetFocus();
    FMousePos = TPoint(X, Y);
    FTracking = FHot = HitTest(FMousePos);
    if (FTracking == hpThumb) {
      const TRect T = ThumbRect();
      FThumbGrab = FKind == sbHorizontal ? X - T.Left : Y - T.Top;
      FTrackPos = FPosition;
      Invalidate();
    } else if (FTracking != hpNone) {
      RepeatStep();
      // The first step has already run OnScroll, which may have ended the tracking; a timer
      // started then would have nothing to repeat.
      if (FTracking != hpNone) {
        FTimerOn = true;
        SetTimer(Handle(), RepeatTimer, RepeatDelay, nullptr);
      }
    }
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TScrollBar::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  FMousePos = TPoint(X, Y);
  if (FTracking == hpThumb) {
    const Integer NewPos = PosFromThumb((FKind == sbHorizontal ? X : Y) - FThumbGrab);
    // Several pixels can map to one position, so scTrack is sent only when the position differs.
    if (NewPos != FTrackPos) {
      FTrackPos = NewPos;
      Invalidate();
      DoScroll(scTrack, NewPos);
    }
  } else if (FTracking != hpNone) {
    // Moving only updates the pressed look; the steps themselves come from the timer.
    const THitPart Hot = HitTest(FMousePos);
    if (Hot != FHot) {
      FHot = Hot;
      Invalidate();
    }
  }
  TCustomControl::MouseMove(Shift, X, Y);
}

void TScrollBar::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft && FTracking != hpNone) {
    // Saved first because StopTracking clears FTracking. Once it has, ThumbRect reads FPosition
    // again, so the final scPosition shows where the bar really ended.
    const bool Thumb = FTracking == hpThumb;
    const Integer Pos = FTrackPos;
    StopTracking();
    if (Thumb) DoScroll(scPosition, Pos);
    DoScroll(scEndScroll);
  }
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TScrollBar::KeyDown(Word& Key, TShiftState Shift) {
  // The inherited call runs first, so a key handler that sets Key to 0 prevents the scrolling.
  TCustomControl::KeyDown(Key, Shift);
  TScrollCode Code;
  switch (Key) {
    case VK_UP:
    case VK_LEFT: Code = scLineUp; break;
    case VK_DOWN:
    case VK_RIGHT: Code = scLineDown; break;
    case VK_PRIOR: Code = scPageUp; break;
    case VK_NEXT: Code = scPageDown; break;
    case VK_HOME: Code = scTop; break;
    case VK_END: Code = scBottom; break;
    default: return;
  }
  Key = 0;
  // A held key repeats KeyDown, and this flag lets KeyUp close the whole run with a single
  // scEndScroll.
  FKeyScrolling = true;
  DoScroll(Code);
}

void TScrollBar::KeyUp(Word& Key, TShiftState Shift) {
  TCustomControl::KeyUp(Key, Shift);
  // Without a scroll begun here, a key released after being pressed in another control is ignored.
  if (FKeyScrolling) {
    switch (Key) {
      case VK_UP: case VK_LEFT: case VK_DOWN: case VK_RIGHT:
      case VK_PRIOR: case VK_NEXT: case VK_HOME: case VK_END:
        FKeyScrolling = false;
        Key = 0;
        DoScroll(scEndScroll);
        break;
      default: break;
    }
  }
}

// Otherwise dialog navigation would use the arrow keys to move the focus and KeyDown would not see
// them.
void TScrollBar::WMGetDlgCode(TMessage& Message) { Message.Result = DLGC_WANTARROWS; }

}  // namespace vx
