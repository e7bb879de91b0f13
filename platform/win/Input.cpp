/*
 * Turns backend events into Win32-style input messages and keeps the state behind them, along with
 * cursor and icon handles and carets. The sink updates the asynchronous key table and the cursor
 * position and appends raw events to one thread queue; CookInputLocked later picks the target
 * window and fills in the message, and ApplyInputStateLocked brings the queue's own key table up
 * to date. Focus, active window, capture, caret and mouse tracking live per thread queue.
 * Functions ending in Locked expect WinState().Lock to be held; where hooks or window procedures
 * run, the lock is released, so window pointers must be looked up again afterwards.
 */
#include "platform/win/Input.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>

#include "platform/backend/Backend.h"
#include "platform/backend/KeyboardLayout.h"
#include "platform/win/Icons.h"
#include "platform/win/Imm.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Messages.h"
#include "platform/win/Painting.h"
#include "platform/win/ShellApi.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/WinError.h"
#include "platform/win/WinState.h"
#include "platform/win/WindowManager.h"

namespace vx {

using namespace winstate;

namespace {

// Handles stored in a queue can outlive their window, so they go through here before use. Null is
// answered without a lookup.
TWnd* ValidLocked(HWND H) { return H ? FindWndLocked(H) : nullptr; }

bool IsModifierFamily(Word Key, Word Generic, Word Left, Word Right) {
  return Key == Generic || Key == Left || Key == Right;
}

// Keeps the generic and the left/right codes of Shift, Ctrl and Alt in step.
void SetKeyDown(BYTE* Keys, Word Key, bool Down, bool Extended, Word Scan, bool Toggle) {
  // The toggle bit flips only when the key goes from up to down, so auto-repeat leaves it alone.
  // Caps Lock from 0x00: press gives 0x81, a repeat stays 0x81, release gives 0x01, the next press
  // gives 0x80.
  auto Set = [&](Word K) {
    if (Down) {
      if (Toggle && !(Keys[K] & 0x80)) Keys[K] ^= 1;
      Keys[K] |= 0x80;
    } else {
      Keys[K] &= static_cast<BYTE>(~0x80);
    }
  };
  struct TFamily {
    Word Generic, Left, Right;
  };
  static const TFamily kFamilies[] = {{VK_SHIFT, VK_LSHIFT, VK_RSHIFT},
                                      {VK_CONTROL, VK_LCONTROL, VK_RCONTROL},
                                      {VK_MENU, VK_LMENU, VK_RMENU}};
  for (const TFamily& F : kFamilies) {
    if (!IsModifierFamily(Key, F.Generic, F.Left, F.Right)) continue;
    Word Side = Key;
    if (Key == F.Generic) {
      // The right Shift key is recognised by its scan code 0x36, while right Ctrl and right Alt
      // are marked by the extended flag.
      const bool RightSide = F.Generic == VK_SHIFT ? Scan == 0x36 : Extended;
      Side = RightSide ? F.Right : F.Left;
    }
    Set(Side);
    // The generic code stays down while either side is held: with both Shift keys down, releasing
    // the left one leaves VK_SHIFT at 0x80.
    const bool Any = (Keys[F.Left] & 0x80) || (Keys[F.Right] & 0x80);
    // Must come before the next statement, which overwrites the down bit tested here. Pressing the
    // second key of a pair does not flip the toggle again.
    if (Down && Toggle && !(Keys[F.Generic] & 0x80)) Keys[F.Generic] ^= 1;
    Keys[F.Generic] = static_cast<BYTE>((Keys[F.Generic] & 1) | (Any ? 0x80 : 0));
    return;
  }
  Set(Key);
}

// The result indexes the 256-entry key tables. Whatever is not one of the first four buttons
// counts as VK_XBUTTON2.
Word ButtonKey(TBackendMouseButton B) {
  switch (B) {
    case bmbLeft: return VK_LBUTTON;
    case bmbRight: return VK_RBUTTON;
    case bmbMiddle: return VK_MBUTTON;
    case bmbX1: return VK_XBUTTON1;
    default: return VK_XBUTTON2;
  }
}

// Atomic because SwapMouseButton changes it without taking the state lock, while InjectLocked
// reads it.
std::atomic<bool> GSwapButtons{false};

// Builds the MK_ flags from the asynchronous table, so callers that change a button's state must
// do so before calling.
WPARAM MouseKeysLocked() {
  const BYTE* K = WinState().AsyncKeys;
  WPARAM W = 0;
  if (K[VK_LBUTTON] & 0x80) W |= MK_LBUTTON;
  if (K[VK_RBUTTON] & 0x80) W |= MK_RBUTTON;
  if (K[VK_MBUTTON] & 0x80) W |= MK_MBUTTON;
  if (K[VK_XBUTTON1] & 0x80) W |= MK_XBUTTON1;
  if (K[VK_XBUTTON2] & 0x80) W |= MK_XBUTTON2;
  if (K[VK_SHIFT] & 0x80) W |= MK_SHIFT;
  if (K[VK_CONTROL] & 0x80) W |= MK_CONTROL;
  return W;
}

// The queue that input of a kind goes to.
TThreadQueue* KeyboardQueueLocked() {
  TWinState& S = WinState();
  // The order is foreground thread, then main thread, then the calling thread. The last step
  // returns a reference's address, so the result is never null.
  if (TThreadQueue* Q = QueueOfLocked(S.ForegroundThread); Q && Q->Alive) return Q;
  for (auto& E : S.Queues)
    if (E.second->IsMain && E.second->Alive) return E.second.get();
  return &CurrentQueueLocked();
}

TThreadQueue* MouseQueueLocked(const TPoint& P) {
  TWinState& S = WinState();
  // Capture outranks geometry: the foreground thread's capture is tried first, then that of
  // another queue, and only then the window under the point.
  if (TThreadQueue* F = QueueOfLocked(S.ForegroundThread); F && ValidLocked(F->Capture)) return F;
  for (auto& E : S.Queues)
    if (ValidLocked(E.second->Capture)) return E.second.get();
  // Purely geometric, without asking window procedures. HTTRANSPARENT answers are dealt with
  // later, when CookMouseLocked runs for the chosen queue.
  const HWND H = GeometricHitLocked(P, {}, false);
  TWnd* W = ValidLocked(H);
  // Over no window the event still goes somewhere, so that the window the
  // mouse left hears of it.
  if (!W) return KeyboardQueueLocked();
  TThreadQueue* Q = QueueOfLocked(W->ThreadId);
  return Q && Q->Alive ? Q : KeyboardQueueLocked();
}

// Takes the event by value and stamps it. The serial lets CookInputLocked find the same entry
// again after the lock has been released; the time is when the event was queued.
void PushInputLocked(TThreadQueue& Q, TInputEvent E, UINT Bits) {
  E.Serial = Q.NextSerial++;
  E.Time = static_cast<DWORD>(NowTicks());
  Q.Input.push_back(E);
  WakeQueueLocked(Q, Bits);
}

// Enters and leaves with L held. Cases that call out of this unit copy what they need, release L
// for the call and take it again before returning.
void InjectLocked(TLock& L, const TBackendEvent& E) {
  TWinState& S = WinState();
  switch (E.Kind) {
    case bekKeyDown:
    case bekKeyUp: {
      const bool Down = E.Kind == bekKeyDown;
      TInputEvent I;
      I.Raw = E;
      // Fills in the copy, since E is const; the code below reads scan code and extended flag from
      // I.Raw. VK_PACKET carries a character instead of a physical key, so it gets no scan code.
      if (I.Raw.ScanCode == 0 && E.VirtualKey != VK_PACKET)
        I.Raw.ScanCode = UsLayoutKeyToScanCode(E.VirtualKey, I.Raw.Extended);
      const bool ModifierUp = !Down && (IsModifierFamily(E.VirtualKey, VK_MENU, VK_LMENU, VK_RMENU) ||
                                        IsModifierFamily(E.VirtualKey, VK_CONTROL, VK_LCONTROL, VK_RCONTROL));
      // The state before the change is kept because releasing Alt or Ctrl must still report that
      // modifier as down. Tapping Alt alone thus gives a release with AltDown true, which
      // CookKeyLocked turns into WM_SYSKEYUP instead of WM_KEYUP.
      const bool AltBefore = S.AsyncKeys[VK_MENU] & 0x80, CtrlBefore = S.AsyncKeys[VK_CONTROL] & 0x80;
      if (E.VirtualKey != VK_PACKET && E.VirtualKey < 256) {
        // Read before SetKeyDown changes the table. For a repeated press it is true and becomes
        // bit 30 of lParam.
        I.WasDown = S.AsyncKeys[E.VirtualKey] & 0x80;
        // Toggling is off here: toggle bits are kept only in the per-queue table, through
        // ApplyInputStateLocked.
        SetKeyDown(S.AsyncKeys, E.VirtualKey, Down, I.Raw.Extended, I.Raw.ScanCode, false);
        // Stays set after the key is released, until GetAsyncKeyState reads and clears it, so a
        // quick tap between two polls is still noticed.
        if (Down) S.AsyncPressed[E.VirtualKey] = 1;
      }
      I.AltDown = ModifierUp ? AltBefore : (S.AsyncKeys[VK_MENU] & 0x80) != 0;
      I.CtrlDown = ModifierUp ? CtrlBefore : (S.AsyncKeys[VK_CONTROL] & 0x80) != 0;
      I.ShiftDown = S.AsyncKeys[VK_SHIFT] & 0x80;
      if (TThreadQueue* Q = KeyboardQueueLocked()) PushInputLocked(*Q, I, QS_KEY);
      return;
    }
    case bekMouseMove: {
      S.CursorPos = E.ScreenPos;
      TThreadQueue* Q = MouseQueueLocked(E.ScreenPos);
      if (!Q) return;
      // Moves not yet looked at merge into the latest one, as in Windows.
      if (!Q->Input.empty()) {
        TInputEvent& Last = Q->Input.back();
        // Only the last entry may absorb a move, so moves do not slip past a click queued between
        // them. A cooked entry already has its message, and one being cooked has been copied, so
        // changes to either would not reach the message.
        if (Last.Raw.Kind == bekMouseMove && !Last.Cooked && !Last.Cooking) {
          Last.Raw.ScreenPos = E.ScreenPos;
          Last.Time = static_cast<DWORD>(NowTicks());
          Last.Buttons = MouseKeysLocked();
          WakeQueueLocked(*Q, QS_MOUSEMOVE);
          return;
        }
      }
      TInputEvent I;
      I.Raw = E;
      I.Buttons = MouseKeysLocked();
      PushInputLocked(*Q, I, QS_MOUSEMOVE);
      return;
    }
    case bekMouseDown:
    case bekMouseUp: {
      S.CursorPos = E.ScreenPos;
      TBackendEvent R = E;
      // Swapping happens before the key table is touched, so state and messages agree: with
      // swapping on, a physical left press sets VK_RBUTTON and arrives as a right-button message.
      if (GSwapButtons && (R.Button == bmbLeft || R.Button == bmbRight))
        R.Button = R.Button == bmbLeft ? bmbRight : bmbLeft;
      TThreadQueue* Q = MouseQueueLocked(E.ScreenPos);
      const Word K = ButtonKey(R.Button);
      if (R.Kind == bekMouseDown) {
        S.AsyncKeys[K] |= 0x80;
        S.AsyncPressed[K] = 1;
      } else {
        S.AsyncKeys[K] &= static_cast<BYTE>(~0x80);
      }
      if (!Q) return;
      TInputEvent I;
      I.Raw = R;
      // Taken after the table changed, so a press includes its own MK_ flag and a release does
      // not.
      I.Buttons = MouseKeysLocked();
      PushInputLocked(*Q, I, QS_MOUSEBUTTON);
      return;
    }
    case bekMouseWheel:
    case bekMouseHWheel: {
      S.CursorPos = E.ScreenPos;
      TInputEvent I;
      I.Raw = E;
      I.Buttons = MouseKeysLocked();
      // The wheel follows the focus and not the pointer, hence the keyboard queue; CookMouseLocked
      // then targets the focus or the active window.
      if (TThreadQueue* Q = KeyboardQueueLocked()) PushInputLocked(*Q, I, QS_MOUSEBUTTON);
      return;
    }
    case bekCloseRequest: {
      const HWND H = E.Surface ? static_cast<HWND>(E.Surface->Owner()) : nullptr;
      L.unlock();
      // Sent as the same command the system menu's Close item gives, so the window procedure
      // decides whether the window really closes.
      if (H) PostMessage(H, WM_SYSCOMMAND, SC_CLOSE, 0);
      L.lock();
      return;
    }
    case bekExposed: {
      const HWND H = E.Surface ? static_cast<HWND>(E.Surface->Owner()) : nullptr;
      TWnd* W = ValidLocked(H);
      if (!W) return;
      TRect A = E.Area;
      // Shifts the area to the client origin that RedrawWindow expects. With ClientRect starting
      // at (8, 30), an exposed corner at (0, 0) becomes (-8, -30), so frame parts have negative
      // coordinates and RDW_FRAME covers them.
      A = TRect(A.Left - W->ClientRect.Left, A.Top - W->ClientRect.Top, A.Right - W->ClientRect.Left,
                A.Bottom - W->ClientRect.Top);
      L.unlock();
      RedrawWindow(H, &A, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
      L.lock();
      return;
    }
    case bekDisplayChanged:
      L.unlock();
      DisplayChanged();
      L.lock();
      return;
    case bekImeStartComposition:
    case bekImeComposition:
    case bekImeResult:
    case bekImeEndComposition: {
      const TThreadQueue* Q = KeyboardQueueLocked();
      // The focus handle is read under the lock and passed on as a plain value, possibly null.
      const HWND Focus = Q ? Q->Focus : nullptr;
      L.unlock();
      ImeBackendEvent(Focus, E);
      L.lock();
      return;
    }
    case bekDropFiles: {
      const TPoint At = E.ScreenPos;
      const std::vector<String> Files = E.Files;
      L.unlock();
      DropFilesAt(At, Files);
      L.lock();
      return;
    }
    case bekBoundsChanged:
    case bekStateChanged:
    case bekFocusIn:
    case bekFocusOut: {
      const HWND H = E.Surface ? static_cast<HWND>(E.Surface->Owner()) : nullptr;
      L.unlock();
      if (E.Kind == bekBoundsChanged) WindowSystemMoved(H, E.Area);
      else if (E.Kind == bekStateChanged) WindowSystemStateChanged(H, E.State);
      else WindowSystemFocus(H, E.Kind == bekFocusIn);
      L.lock();
      return;
    }
  }
}

class TWinEventSink : public TBackendEventSink {
 public:
  // Takes the lock itself, so callers such as SetCursorPos release theirs first. Initialisation is
  // ensured here because an event may arrive before other calls have done it.
  void HandleBackendEvent(const TBackendEvent& Event) override {
    TLock L(WinState().Lock);
    EnsureInitLocked();
    InjectLocked(L, Event);
  }
};

TWinEventSink& Sink() {
  // Never freed, so the pointer handed to the backend stays valid until the process ends.
  static auto* S = new TWinEventSink;
  return *S;
}

struct TButtonMessages {
  UINT Down, Up, Dbl;
};

// Both X buttons share the default set; for client messages CookMouseLocked tells them apart in
// the high word of wParam. For moves the result is not used.
TButtonMessages ButtonMessages(TBackendMouseButton B, bool Client) {
  switch (B) {
    case bmbLeft:
      return Client ? TButtonMessages{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK}
                    : TButtonMessages{WM_NCLBUTTONDOWN, WM_NCLBUTTONUP, WM_NCLBUTTONDBLCLK};
    case bmbRight:
      return Client ? TButtonMessages{WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK}
                    : TButtonMessages{WM_NCRBUTTONDOWN, WM_NCRBUTTONUP, WM_NCRBUTTONDBLCLK};
    case bmbMiddle:
      return Client ? TButtonMessages{WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK}
                    : TButtonMessages{WM_NCMBUTTONDOWN, WM_NCMBUTTONUP, WM_NCMBUTTONDBLCLK};
    default:
      return Client ? TButtonMessages{WM_XBUTTONDOWN, WM_XBUTTONUP, WM_XBUTTONDBLCLK}
                    : TButtonMessages{WM_NCXBUTTONDOWN, WM_NCXBUTTONUP, WM_NCXBUTTONDBLCLK};
  }
}

// Runs the hooks with the lock released, so a window or queue entry may change during the call.
// The event is dropped only if a hook both handled it and returned nonzero. Without hooks the lock
// is kept throughout.
bool HookEats(TLock& L, Integer Type, WPARAM W, LPARAM LP) {
  if (CurrentQueueLocked().Hooks.empty()) return false;
  L.unlock();
  bool Handled = false;
  const LRESULT R = CallHooks(Type, HC_ACTION, W, LP, Handled);
  L.lock();
  return Handled && R != 0;
}

// A leave request is used up by its message. The window and the client or non-client choice are
// read before the flags are cleared, and a hover still pending keeps the rest of the record alive.
void PostLeaveLocked(TThreadQueue& Q) {
  MSG M;
  M.hwnd = Q.Track.Wnd;
  M.message = (Q.Track.Flags & TME_NONCLIENT) ? WM_NCMOUSELEAVE : WM_MOUSELEAVE;
  M.time = static_cast<DWORD>(NowTicks());
  M.pt = WinState().CursorPos;
  Q.Track.Flags &= ~(TME_LEAVE | TME_NONCLIENT);
  if (!(Q.Track.Flags & TME_HOVER)) Q.Track = TMouseTrack{};
  PostLocked(Q, M);
}

// Fills E.Msg for a key event or marks it eaten. E is CookInputLocked's copy and not the queue
// entry, because the hook call at the end releases the lock.
void CookKeyLocked(TInputEvent& E, TThreadQueue& Q, TLock& L) {
  const Word Key = E.Raw.VirtualKey;
  const bool Down = E.Raw.Kind == bekKeyDown;
  HWND Target = ValidLocked(Q.Focus) ? Q.Focus : nullptr;
  // Alt makes a system key, but not together with Ctrl, so AltGr, which arrives as Ctrl+Alt, still
  // gives ordinary WM_KEYDOWN messages. F10 is a system key by itself.
  bool Sys = (E.AltDown && !E.CtrlDown) || Key == VK_F10;
  if (!Target) {
    // Without a focus, keys go to the active window as system keys.
    Target = ValidLocked(Q.Active) ? Q.Active : nullptr;
    Sys = true;
  }
  if (!Target) {
    // With neither focus nor active window nobody can receive the key; marking it eaten lets
    // CookInputLocked go on to the next event.
    E.Eaten = true;
    return;
  }
  // Win32 layout: repeat count in bits 0 to 15, scan code from bit 16, extended in 24, Alt in 29,
  // previous state in 30, release in 31. Releasing A, scan code 0x1E, without Alt gives
  // 0xC01E0001.
  LPARAM LP = 1 | (static_cast<LPARAM>(E.Raw.ScanCode & 0xFF) << 16);
  if (E.Raw.Extended) LP |= 1 << 24;
  if (Sys && E.AltDown) LP |= 1 << 29;
  // A release counts as previously down whatever WasDown says.
  if (!Down || E.WasDown) LP |= 1 << 30;
  if (!Down) LP |= static_cast<LPARAM>(1u << 31);
  E.Msg = MSG{};
  E.Msg.hwnd = Target;
  E.Msg.message = Sys ? (Down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (Down ? WM_KEYDOWN : WM_KEYUP);
  E.Msg.wParam = Key;
  E.Msg.lParam = LP;
  E.Msg.time = E.Time;
  E.Msg.pt = WinState().CursorPos;
  // wParam has room only for the VK_PACKET code, so the character itself travels in lPrivate.
  E.Msg.lPrivate = Key == VK_PACKET ? static_cast<DWORD>(E.Raw.Character) : 0;
  if (HookEats(L, WH_KEYBOARD, Key, LP)) E.Eaten = true;
}

// Finds the window under the pointer, lets a press activate it, asks for the cursor, detects
// double clicks and updates tracking, in that order. The lock is released several times on the
// way, so the target is checked again after the messages sent here. Like CookKeyLocked, it works
// on a copy.
void CookMouseLocked(TInputEvent& E, TThreadQueue& Q, TLock& L) {
  const TPoint P = E.Raw.ScreenPos;
  const auto Kind = E.Raw.Kind;
  E.Msg = MSG{};
  E.Msg.time = E.Time;
  E.Msg.pt = P;
  if (Kind == bekMouseWheel || Kind == bekMouseHWheel) {
    HWND Target = ValidLocked(Q.Focus) ? Q.Focus : (ValidLocked(Q.Active) ? Q.Active : nullptr);
    if (!Target) {
      E.Eaten = true;
      return;
    }
    E.Msg.hwnd = Target;
    E.Msg.message = Kind == bekMouseWheel ? WM_MOUSEWHEEL : WM_MOUSEHWHEEL;
    // The cast to WORD keeps the sign in the high word: a delta of -120 is stored as 0xFF88.
    E.Msg.wParam = MAKEWPARAM(static_cast<WORD>(E.Buttons), static_cast<WORD>(E.Raw.WheelDelta));
    E.Msg.lParam = PointToLParam(P);
    return;
  }
  const bool Captured = ValidLocked(Q.Capture) != nullptr;
  HWND Target = nullptr;
  LRESULT Hit = HTCLIENT;
  bool TopDisabled = false;
  if (Captured) {
    // Under capture there is no hit test. Hit stays HTCLIENT, so the window gets client messages
    // even for points outside it, possibly with negative coordinates.
    Target = Q.Capture;
  } else {
    // Windows that answered HTTRANSPARENT. Each such answer adds one, so the next pass finds the
    // window beneath it and the loop moves on.
    std::set<HWND> Excluded;
    for (;;) {
      const HWND H = GeometricHitLocked(P, Excluded, false);
      TWnd* W = ValidLocked(H);
      // Ends with no target when nothing is left under the point or the next window belongs to
      // another thread.
      if (!W || W->ThreadId != Q.ThreadId) break;
      TWnd* T = TopLevelOfLocked(W);
      // A disabled top-level window is not hit-tested. It still gets WM_SETCURSOR with HTERROR
      // further down, which tells it about the click, and then the event is eaten.
      if (T && (T->Style & WS_DISABLED)) {
        Target = H;
        TopDisabled = true;
        Hit = HTERROR;
        break;
      }
      L.unlock();
      Hit = SendMessage(H, WM_NCHITTEST, 0, PointToLParam(P));
      L.lock();
      if (Hit == HTTRANSPARENT) {
        Excluded.insert(H);
        continue;
      }
      Target = H;
      break;
    }
  }
  // W and T above may be stale after the unlocked hit test, so the target is looked up afresh from
  // its handle.
  TWnd* TW = ValidLocked(Target);
  if (!TW) {
    // The pointer has left this queue's windows, so a pending leave request is due now although
    // the event itself is dropped.
    if (Q.Track.Wnd && (Q.Track.Flags & TME_LEAVE)) PostLeaveLocked(Q);
    Q.LastMouseWnd = nullptr;
    E.Eaten = true;
    return;
  }
  const bool Client = Hit == HTCLIENT;
  const TButtonMessages BM = ButtonMessages(E.Raw.Button, Client);
  UINT Msg = Kind == bekMouseMove ? (Client ? WM_MOUSEMOVE : WM_NCMOUSEMOVE) : Kind == bekMouseDown ? BM.Down : BM.Up;
  bool Eat = TopDisabled;
  if (Kind == bekMouseDown && !Captured && !TopDisabled) {
    TWnd* Top = TopLevelOfLocked(TW);
    // Only a press on a top-level window that is not yet active asks for activation. Handle and
    // style are copied first, as Top may be destroyed while the message runs.
    if (Top && Q.Active != Top->Handle) {
      const HWND TopH = Top->Handle;
      const bool NoActivate = (Top->ExStyle & WS_EX_NOACTIVATE) != 0;
      L.unlock();
      const LRESULT MA = SendMessage(Target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(TopH),
                                     MAKELPARAM(static_cast<WORD>(Hit), static_cast<WORD>(Msg)));
      // The answer decides two things separately: the ACTIVATE values activate the window, the
      // ANDEAT values swallow the click. MA_NOACTIVATE therefore delivers the click without
      // activating. WS_EX_NOACTIVATE blocks activation but not delivery.
      if ((MA == MA_ACTIVATE || MA == MA_ACTIVATEANDEAT) && !NoActivate) ActivateWindowImpl(TopH, WA_CLICKACTIVE, true);
      L.lock();
      if (MA == MA_ACTIVATEANDEAT || MA == MA_NOACTIVATEANDEAT) Eat = true;
    }
  }
  // The window chooses its cursor before it gets the move or click. While the mouse is captured it
  // is not asked.
  if (!Captured) {
    L.unlock();
    SendMessage(Target, WM_SETCURSOR, reinterpret_cast<WPARAM>(Target),
                MAKELPARAM(static_cast<WORD>(Hit), static_cast<WORD>(Msg)));
    L.lock();
  }
  // The activation and cursor handlers may have destroyed the window.
  TW = ValidLocked(Target);
  if (!TW || Eat) {
    E.Eaten = true;
    return;
  }
  if (Kind == bekMouseDown) {
    TSysSettings St;
    {
      // SettingsMutex is taken while the state lock is held, so code holding SettingsMutex must
      // not wait for the state lock, or the two could deadlock.
      std::lock_guard<std::mutex> SL(WinState().SettingsMutex);
      St.DoubleClickTime = WinState().Settings.DoubleClickTime;
      St.DoubleClickWidth = WinState().Settings.DoubleClickWidth;
      St.DoubleClickHeight = WinState().Settings.DoubleClickHeight;
    }
    // Non-client areas give double clicks regardless of class; client areas need CS_DBLCLKS.
    const bool Allowed = !Client || (TW->Class && (TW->Class->Style & CS_DBLCLKS));
    // Comparing the down message checks the button and also client against non-client, since these
    // have different codes. The box is centred on the first press: a width of 4 allows 2 pixels
    // either way.
    const bool Double = Allowed && Q.LastClickMsg == BM.Down && Q.LastClickWnd == Target &&
                        E.Time - Q.LastClickTime <= St.DoubleClickTime &&
                        std::abs(P.X - Q.LastClickPos.X) <= St.DoubleClickWidth / 2 &&
                        std::abs(P.Y - Q.LastClickPos.Y) <= St.DoubleClickHeight / 2;
    if (Double) {
      Msg = BM.Dbl;
      Q.LastClickMsg = 0;  // a third press starts anew
    } else {
      Q.LastClickMsg = BM.Down;
      Q.LastClickWnd = Target;
      Q.LastClickTime = E.Time;
      Q.LastClickPos = P;
    }
  }
  E.Msg.hwnd = Target;
  E.Msg.message = Msg;
  if (Client) {
    // MK_ flags go in the low word; for X button presses and releases the high word names the
    // button.
    WPARAM W = E.Buttons & 0xFFFF;
    if (E.Raw.Button == bmbX1 || E.Raw.Button == bmbX2)
      if (Kind != bekMouseMove) W |= WPARAM(E.Raw.Button == bmbX1 ? XBUTTON1 : XBUTTON2) << 16;
    E.Msg.wParam = W;
    const TPoint O = ScreenClientRectLocked(TW).TopLeft();
    // Client messages carry client coordinates, non-client ones below carry screen coordinates and
    // the hit code.
    E.Msg.lParam = PointToLParam({P.X - O.X, P.Y - O.Y});
  } else {
    E.Msg.wParam = static_cast<WPARAM>(Hit);
    E.Msg.lParam = PointToLParam(P);
  }
  // Mouse-leave and hover tracking.
  if (Q.Track.Wnd && (Q.Track.Flags & TME_LEAVE)) {
    const bool WantClient = !(Q.Track.Flags & TME_NONCLIENT);
    // Moving from the client area to the frame of the same window also ends a client request, and
    // the other way round.
    if (Target != Q.Track.Wnd || Client != WantClient) PostLeaveLocked(Q);
  }
  if (Q.Track.Wnd && (Q.Track.Flags & TME_HOVER)) {
    // Moves of up to 2 pixels do not disturb a hover. The reference point changes only on a
    // restart, so a slow drift adds up: three moves of 1 pixel in one direction start the wait
    // again.
    if (std::abs(P.X - Q.Track.HoverPoint.X) > 2 || std::abs(P.Y - Q.Track.HoverPoint.Y) > 2) {
      Q.Track.HoverPoint = P;
      Q.Track.HoverStart = NowTicks();
    }
  }
  Q.LastMouseWnd = Target;
  MOUSEHOOKSTRUCT MH;
  MH.pt = P;
  MH.hwnd = Target;
  MH.wHitTestCode = static_cast<UINT>(Hit);
  // Runs last, after click and tracking state were updated, so a press eaten by the hook still
  // counts as the first of a double click. MH lives on the stack and is valid only during the
  // call.
  if (HookEats(L, WH_MOUSE, Msg, reinterpret_cast<LPARAM>(&MH))) E.Eaten = true;
}

// Handles for cursors and icons: standard ones are fixed, made ones counted.
struct TCursorRec {
  // Zero marks a cursor or icon made by the program. DestroyCursor and SetCursor rely on this, and
  // the ids in the standard tables are all nonzero.
  Integer StandardId = 0;
  bool Icon = false;
  TPoint Hot;
  TSize Size;
  // Filled only by CreateCursor; empty planes make GetCursorPlanes report failure.
  std::vector<BYTE> AndPlane, XorPlane;
};

// Access requires WinState().Lock. The map is never freed, so it can still be used during static
// destruction.
std::map<UINT_PTR, TCursorRec>& Cursors() {
  static auto* M = new std::map<UINT_PTR, TCursorRec>;
  return *M;
}
// Starts well above the standard handles, the highest of which is 0x7F8B8 for id 32651, so the two
// ranges do not meet.
UINT_PTR GNextCursor = 0x1000000;
TCursorResourceLoader GCursorLoader = nullptr;
TCursorResourceLoader GIconLoader = nullptr;
TCursorDestroyHook GCursorDestroyHook = nullptr;

constexpr Integer kStandardCursors[] = {32512, 32513, 32514, 32515, 32516, 32640, 32641, 32642,
                                        32643, 32644, 32645, 32646, 32648, 32649, 32650, 32651};
constexpr Integer kStandardIcons[] = {32512, 32513, 32514, 32515, 32516, 32517, 32518};

// Shifting frees the low bits for a tag, so a cursor and an icon with the same id differ: 32512
// gives 0x7F008 as a cursor and 0x7F004 as an icon. The same id always gives the same handle.
UINT_PTR StandardHandle(Integer Id, bool Icon) { return (UINT_PTR(Id) << 4) | (Icon ? 0x4 : 0x8); }

// A made cursor or icon gets the next handle.
HCURSOR AddCursor(TCursorRec R) {
  TLock L(WinState().Lock);
  // Steps of 16 leave the low four bits for the tag; the first handle is 0x1000018. Made icons get
  // the same tag as cursors, so the Icon field tells them apart and not the handle.
  GNextCursor += 16;
  const UINT_PTR H = GNextCursor | 0x8;
  Cursors()[H] = std::move(R);
  return reinterpret_cast<HCURSOR>(H);
}

}  // namespace

namespace winstate {

// Does its work once, guarded by BackendAttached. The hook gives a backend installed later the
// same sink, so events keep arriving after a change.
void AttachBackendLocked() {
  TWinState& S = WinState();
  if (S.BackendAttached) return;
  S.BackendAttached = true;
  Backend().SetEventSink(&Sink());
  SetBackendChangedHook([](TBackend& B) { B.SetEventSink(&Sink()); });
}

// Cooks events in order until one is ready for delivery or none is left. Eaten events are passed
// over, so at most one uneaten event is cooked ahead.
void CookInputLocked(TThreadQueue& Q, TLock& L) {
  for (;;) {
    TInputEvent* Next = nullptr;
    for (TInputEvent& E : Q.Input) {
      if (E.Cooking) return;  // a window procedure peeks while an earlier event is cooked
      // An event finds its window when the ones before it have been taken:
      // the press of a click may hand the capture (or the focus) to another
      // window, which then gets the release.
      if (E.Cooked && !E.Eaten) return;
      if (!E.Cooked) {
        Next = &E;
        break;
      }
    }
    if (!Next) return;
    // Set in the queue before the lock can be released: it makes a nested call return at once and
    // keeps InjectLocked from merging a new move into this event.
    Next->Cooking = true;
    // While the lock is released new input may be appended and entries may move, so Next must not
    // be used after this point.
    TInputEvent Copy = *Next;
    if (Copy.Raw.Kind == bekKeyDown || Copy.Raw.Kind == bekKeyUp)
      CookKeyLocked(Copy, Q, L);
    else
      CookMouseLocked(Copy, Q, L);
    // The entry is found again by serial. If it has gone meanwhile, the result is dropped.
    for (TInputEvent& E : Q.Input)
      if (E.Serial == Copy.Serial) {
        E.Msg = Copy.Msg;
        E.Eaten = Copy.Eaten;
        E.Cooked = true;
        E.Cooking = false;
        break;
      }
  }
}

// Updates the table that GetKeyState reads, whereas GetAsyncKeyState reads the one InjectLocked
// changes as events arrive. Unlike keys, mouse buttons get no toggle bit here.
void ApplyInputStateLocked(TThreadQueue& Q, const TInputEvent& E) {
  switch (E.Raw.Kind) {
    case bekKeyDown:
    case bekKeyUp:
      if (E.Raw.VirtualKey != VK_PACKET && E.Raw.VirtualKey < 256)
        SetKeyDown(Q.KeyState, E.Raw.VirtualKey, E.Raw.Kind == bekKeyDown, E.Raw.Extended, E.Raw.ScanCode, true);
      break;
    case bekMouseDown:
      Q.KeyState[ButtonKey(E.Raw.Button)] |= 0x80;
      break;
    case bekMouseUp:
      Q.KeyState[ButtonKey(E.Raw.Button)] &= static_cast<BYTE>(~0x80);
      break;
    default:
      break;
  }
}

// Posts a hover message once the pointer has rested long enough; a start at 1000 with a time of
// 400 is due from 1400. CookMouseLocked moves the start forward when the pointer moves.
void CheckMouseHoverLocked(TThreadQueue& Q) {
  TMouseTrack& T = Q.Track;
  if (!T.Wnd || !(T.Flags & TME_HOVER)) return;
  TWnd* W = ValidLocked(T.Wnd);
  if (!W) {
    // The window is gone, so the whole request goes with it.
    T = TMouseTrack{};
    return;
  }
  if (NowTicks() - T.HoverStart < T.HoverTime) return;
  const TPoint P = WinState().CursorPos;
  MSG M;
  M.hwnd = T.Wnd;
  M.time = static_cast<DWORD>(NowTicks());
  M.pt = P;
  if (T.Flags & TME_NONCLIENT) {
    M.message = WM_NCMOUSEHOVER;
    M.wParam = HTCLIENT;
    M.lParam = PointToLParam(P);
  } else {
    M.message = WM_MOUSEHOVER;
    M.wParam = MouseKeysLocked();
    const TPoint O = ScreenClientRectLocked(W).TopLeft();
    M.lParam = PointToLParam({P.X - O.X, P.Y - O.Y});
  }
  // A hover request is used up by its message, while a leave request for the same window stays in
  // force.
  T.Flags &= ~TME_HOVER;
  if (!(T.Flags & TME_LEAVE)) T = TMouseTrack{};
  PostLocked(Q, M);
}

// Clears the window from the input state of every queue without sending messages. The click
// message is cleared with the click window, so the next press cannot count as the second of a
// pair.
void ForgetInputStateLocked(TWnd* W) {
  const HWND H = W->Handle;
  for (auto& E : WinState().Queues) {
    TThreadQueue& Q = *E.second;
    if (Q.Focus == H) Q.Focus = nullptr;
    if (Q.Active == H) Q.Active = nullptr;
    if (Q.Capture == H) Q.Capture = nullptr;
    if (Q.Caret.Wnd == H) Q.Caret = TCaretState{};
    if (Q.LastClickWnd == H) {
      Q.LastClickWnd = nullptr;
      Q.LastClickMsg = 0;
    }
    if (Q.LastMouseWnd == H) Q.LastMouseWnd = nullptr;
    if (Q.Track.Wnd == H) Q.Track = TMouseTrack{};
  }
}

// Returns the previously active window, or null when there was none or the change was refused. The
// order is hook, messages to the old window, state change, WM_ACTIVATEAPP, messages to the new
// window, then the focus. The lock is released around these calls, so handles are checked again
// between the steps. A null Wnd deactivates.
HWND ActivateWindowImpl(HWND Wnd, WORD How, bool Mouse) {
  TLock L(WinState().Lock);
  EnsureInitLocked();
  TThreadQueue& Q = CurrentQueueLocked();
  const HWND Old = ValidLocked(Q.Active) ? Q.Active : nullptr;
  if (Wnd) {
    TWnd* W = CheckWndLocked(Wnd);
    if (!W) return nullptr;
    // A child stands for its top-level window; the desktop itself cannot be activated.
    TWnd* T = TopLevelOfLocked(W);
    if (!T || T->Handle == WinState().Desktop || T->Parent != WinState().Desktop) return nullptr;
    if (T->ThreadId != CurrentThreadId()) {
      SetLastError(ERROR_ACCESS_DENIED);
      return nullptr;
    }
    // Disabled windows (the owners of modal windows, say) are not activated.
    if (T->Style & WS_DISABLED) return nullptr;
    Wnd = T->Handle;
    if (Wnd == Old) return Old;
  }
  if (!Wnd && !Old) return nullptr;
  L.unlock();
  if (Wnd) {
    CBTACTIVATESTRUCT CS{Mouse ? TRUE : FALSE, Old};
    bool Handled = false;
    // The hook may veto the change, and at this point nothing has been altered or announced yet.
    if (CallHooks(WH_CBT, HCBT_ACTIVATE, reinterpret_cast<WPARAM>(Wnd), reinterpret_cast<LPARAM>(&CS), Handled) != 0)
      return nullptr;
  }
  if (Old && IsWindow(Old)) {
    // Q.Active still names the old window during these two messages; it changes only after they
    // return.
    SendMessage(Old, WM_NCACTIVATE, FALSE, reinterpret_cast<LPARAM>(Wnd));
    SendMessage(Old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(Old) ? 1 : 0), reinterpret_cast<LPARAM>(Wnd));
  }
  std::vector<HWND> Mine;
  bool AppChange;
  L.lock();
  {
    TThreadQueue& Q2 = CurrentQueueLocked();
    // The old window's handlers may have destroyed the new one. The change then goes through as a
    // plain deactivation.
    if (Wnd && !ValidLocked(Wnd)) Wnd = nullptr;
    // True only when going between having an active window and having none: from none to B it is
    // set, from A to B it is not.
    AppChange = (Q2.Active == nullptr || !ValidLocked(Q2.Active)) != (Wnd == nullptr);
    Q2.Active = Wnd;
    if (Wnd) WinState().ForegroundThread = CurrentThreadId();
    // Handles are collected under the lock and the messages sent after it is released, since
    // handlers may change the window list.
    if (AppChange)
      for (HWND H : TopLevelWindowsLocked())
        if (TWnd* X = FindWndLocked(H); X && X->ThreadId == CurrentThreadId()) Mine.push_back(H);
  }
  L.unlock();
  for (HWND H : Mine) SendMessage(H, WM_ACTIVATEAPP, Wnd ? TRUE : FALSE, 0);
  if (Wnd && IsWindow(Wnd)) {
    // SWP_NOACTIVATE keeps raising the window from starting another activation.
    SetWindowPos(Wnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SendMessage(Wnd, WM_NCACTIVATE, TRUE, reinterpret_cast<LPARAM>(Old));
    SendMessage(Wnd, WM_ACTIVATE, MAKEWPARAM(How, IsIconic(Wnd) ? 1 : 0), reinterpret_cast<LPARAM>(Old));
    PresentActivatedWindow(Wnd, false);
  }
  // The focus stays inside the active window.
  L.lock();
  TThreadQueue& Q3 = CurrentQueueLocked();
  const HWND F = ValidLocked(Q3.Focus) ? Q3.Focus : nullptr;
  const bool Inside = F && Q3.Active && (F == Q3.Active || IsDescendantLocked(Q3.Active, F));
  L.unlock();
  // The focus is outside the active window, as when switching from one top-level window to
  // another. Clearing it does not lead back here, since SetFocusImpl activates only for a non-null
  // window.
  if (F && !Inside) SetFocusImpl(nullptr);
  return Old;
}

// Does nothing unless Leaving is this thread's active window. The owner is preferred, which
// returns from a dialog to the window behind it; otherwise the first usable top-level window is
// taken. If none is usable, Pick stays null and the thread ends up without an active window.
void ActivateOtherWindow(HWND Leaving) {
  HWND Pick = nullptr;
  {
    TLock L(WinState().Lock);
    TThreadQueue& Q = CurrentQueueLocked();
    if (Q.Active != Leaving) return;
    auto Usable = [&](TWnd* X) {
      return X && X->Handle != Leaving && X->Parent == WinState().Desktop && (X->Style & WS_VISIBLE) &&
             !(X->Style & (WS_DISABLED | WS_MINIMIZE)) && !X->Destroying && !(X->ExStyle & WS_EX_NOACTIVATE) &&
             X->ThreadId == CurrentThreadId() && X->Owner != Leaving;
    };
    TWnd* L0 = FindWndLocked(Leaving);
    if (L0 && Usable(ValidLocked(L0->Owner))) {
      Pick = L0->Owner;
    } else {
      for (HWND H : TopLevelWindowsLocked())
        if (Usable(FindWndLocked(H))) {
          Pick = H;
          break;
        }
    }
  }
  ActivateWindowImpl(Pick, WA_ACTIVE, false);
}

// Returns the window that had the focus before, or null on failure or refusal. The top-level
// window is activated first if need be, and hooks and handlers on the way may veto or redirect the
// change.
HWND SetFocusImpl(HWND Wnd) {
  TLock L(WinState().Lock);
  EnsureInitLocked();
  TThreadQueue& Q = CurrentQueueLocked();
  const HWND Before = ValidLocked(Q.Focus) ? Q.Focus : nullptr;
  HWND Top = nullptr;
  if (Wnd) {
    TWnd* W = CheckWndLocked(Wnd);
    if (!W) return nullptr;
    if (W->ThreadId != CurrentThreadId()) {
      SetLastError(ERROR_ACCESS_DENIED);
      return nullptr;
    }
    // Setting the same focus again sends nothing and calls no hook.
    if (Wnd == Before) return Before;
    TWnd* T = TopLevelOfLocked(W);
    Top = T ? T->Handle : nullptr;
  } else if (!Before) {
    return nullptr;
  }
  L.unlock();
  bool Handled = false;
  if (CallHooks(WH_CBT, HCBT_SETFOCUS, reinterpret_cast<WPARAM>(Wnd), reinterpret_cast<LPARAM>(Before), Handled) != 0)
    return nullptr;
  if (Wnd && Top && Top != GetActiveWindow()) {
    ActivateWindowImpl(Top, WA_ACTIVE, false);
    // A hook or handler may have prevented the activation, and the focus must not go into an
    // inactive window.
    if (GetActiveWindow() != Top) return nullptr;
  }
  L.lock();
  TThreadQueue& Q2 = CurrentQueueLocked();
  const HWND Old = ValidLocked(Q2.Focus) ? Q2.Focus : nullptr;
  // A handler run by the activation may already have set this focus; sending the messages again
  // would repeat them.
  if (Old == Wnd) return Before;
  if (Wnd && !ValidLocked(Wnd)) return nullptr;
  // The new window holds the focus while the old one hears that it lost it.
  Q2.Focus = Wnd;
  L.unlock();
  if (Old) SendMessage(Old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(Wnd), 0);
  L.lock();
  // A WM_KILLFOCUS handler may have moved the focus or destroyed the window, in which case
  // WM_SETFOCUS would be wrong. For a null Wnd this is false, so the last step tests for null
  // separately.
  const bool Still = CurrentQueueLocked().Focus == Wnd && ValidLocked(Wnd);
  L.unlock();
  if (Wnd && Still) SendMessage(Wnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(Old), 0);
  // After WM_SETFOCUS, which may have set what the window takes as text.
  if (!Wnd || Still) ImeFocusChanged(Wnd);
  return Before;
}

}  // namespace winstate

SHORT GetKeyState(Integer VirtKey) {
  if (VirtKey < 0 || VirtKey > 255) return 0;
  TLock L(WinState().Lock);
  const BYTE K = CurrentQueueLocked().KeyState[VirtKey];
  // Down sets the high bits, which makes the result negative, and the toggle is bit 0: a held key
  // that is toggled on gives 0xFF81.
  return static_cast<SHORT>(((K & 0x80) ? 0xFF80 : 0) | (K & 1));
}

SHORT GetAsyncKeyState(Integer VirtKey) {
  if (VirtKey < 0 || VirtKey > 255) return 0;
  TLock L(WinState().Lock);
  TWinState& S = WinState();
  const bool Down = S.AsyncKeys[VirtKey] & 0x80;
  const bool Pressed = S.AsyncPressed[VirtKey];
  // Reading uses up the pressed mark, which the threads share: after a quick tap the first call
  // returns 1 and the next 0.
  S.AsyncPressed[VirtKey] = 0;
  return static_cast<SHORT>((Down ? 0x8000 : 0) | (Pressed ? 1 : 0));
}

// The buffer must hold 256 bytes, one for each virtual key.
BOOL GetKeyboardState(BYTE* KeyState) {
  if (!KeyState) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  TLock L(WinState().Lock);
  std::memcpy(KeyState, CurrentQueueLocked().KeyState, 256);
  return TRUE;
}

// Reads 256 bytes and replaces only the calling thread's table; GetAsyncKeyState is not affected.
BOOL SetKeyboardState(const BYTE* KeyState) {
  if (!KeyState) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  TLock L(WinState().Lock);
  std::memcpy(CurrentQueueLocked().KeyState, KeyState, 256);
  return TRUE;
}

UINT MapVirtualKey(UINT Code, UINT MapType) {
  bool Ext = false;
  switch (MapType) {
    case MAPVK_VK_TO_VSC:
      return Code < 256 ? UsLayoutKeyToScanCode(static_cast<Word>(Code), Ext) : 0;
    case MAPVK_VSC_TO_VK:
    case MAPVK_VSC_TO_VK_EX: {
      // A prefix in the high byte, as in 0xE01D, marks the extended key; the scan code itself is
      // the low byte.
      Word K = UsLayoutScanCodeToKey(static_cast<Word>(Code & 0xFF), (Code & 0xE000) == 0xE000);
      // The EX variant reports left and right keys separately, with 0x36 as the right Shift; the
      // plain one folds VK_RSHIFT into VK_SHIFT.
      if (MapType == MAPVK_VSC_TO_VK_EX) {
        if (K == VK_SHIFT) K = (Code & 0xFF) == 0x36 ? VK_RSHIFT : VK_LSHIFT;
        if (K == VK_CONTROL) K = VK_LCONTROL;
        if (K == VK_MENU) K = VK_LMENU;
      } else {
        if (K == VK_RSHIFT) K = VK_SHIFT;
      }
      return K;
    }
    case MAPVK_VK_TO_CHAR: {
      // Letter keys map to their capital letters, the same value as their key codes; the other
      // keys give their unshifted character.
      if (Code >= 'A' && Code <= 'Z') return Code;
      return static_cast<UINT>(UsLayoutKeyToChar(static_cast<Word>(Code), false, false, true));
    }
    default:
      return 0;
  }
}

// The key code is in the low byte, Shift is bit 8 and Ctrl is bit 9. Characters 1 to 26 for which
// the layout has no key become Ctrl plus a letter: 3 gives 'C' with 0x200, that is 0x243.
// Otherwise the result is -1.
SHORT VkKeyScan(Char Ch) {
  Word Key;
  bool Shift;
  if (UsLayoutCharToKey(Ch, Key, Shift)) return static_cast<SHORT>(Key | (Shift ? 0x100 : 0));
  if (Ch >= 1 && Ch <= 26) return static_cast<SHORT>(('A' + Ch - 1) | 0x200);
  return -1;
}

Integer ToUnicode(UINT VirtKey, UINT ScanCode, const BYTE* KeyState, char* Buffer, Integer BufferSize, UINT Flags) {
  (void)ScanCode;
  (void)Flags;
  if (!KeyState || !Buffer || BufferSize <= 0 || VirtKey > 255) return 0;
  const bool Shift = KeyState[VK_SHIFT] & 0x80, Ctrl = KeyState[VK_CONTROL] & 0x80, Alt = KeyState[VK_MENU] & 0x80;
  Char C = 0;
  // Ctrl with a letter gives a control character, so Ctrl+C gives 3. Ctrl together with Alt
  // matches neither branch and produces nothing, while Alt alone leaves the ordinary character.
  if (Ctrl && !Alt) {
    if (VirtKey >= 'A' && VirtKey <= 'Z') C = VirtKey - 'A' + 1;
  } else if (!Ctrl) {
    C = UsLayoutKeyToChar(static_cast<Word>(VirtKey), Shift, KeyState[VK_CAPITAL] & 1, KeyState[VK_NUMLOCK] & 1);
  }
  if (!C) return 0;
  // The layout types only ASCII: one byte each.
  if (BufferSize < 2) return 0;
  Buffer[0] = static_cast<char>(C);
  Buffer[1] = 0;
  return 1;
}

namespace {
std::atomic<UINT_PTR>& ActiveKeyboardLayout() {
  static std::atomic<UINT_PTR> Layout{0x04090409};
  return Layout;
}
}  // namespace

// One layout value serves the whole process, so the thread makes no difference.
HKL GetKeyboardLayout(DWORD ThreadId) {
  (void)ThreadId;
  return reinterpret_cast<HKL>(ActiveKeyboardLayout().load());
}

// Returns the previous handle. A null layout is refused and leaves the value as it was. The key
// translation functions above do not consult this value.
HKL ActivateKeyboardLayout(HKL Layout, UINT Flags) {
  (void)Flags;
  if (!Layout) return nullptr;
  return reinterpret_cast<HKL>(ActiveKeyboardLayout().exchange(reinterpret_cast<UINT_PTR>(Layout)));
}

HWND SetFocus(HWND Wnd) { return SetFocusImpl(Wnd); }

HWND GetFocus() {
  TLock L(WinState().Lock);
  TThreadQueue& Q = CurrentQueueLocked();
  return ValidLocked(Q.Focus) ? Q.Focus : nullptr;
}

HWND SetActiveWindow(HWND Wnd) { return ActivateWindowImpl(Wnd, WA_ACTIVE, false); }

HWND GetActiveWindow() {
  TLock L(WinState().Lock);
  TThreadQueue& Q = CurrentQueueLocked();
  return ValidLocked(Q.Active) ? Q.Active : nullptr;
}

BOOL SetForegroundWindow(HWND Wnd) {
  {
    TLock L(WinState().Lock);
    TWnd* W = CheckWndLocked(Wnd);
    if (!W) return FALSE;
    if (W->ThreadId != CurrentThreadId()) {
      // Another thread's window: it becomes the foreground thread's active window.
      TWnd* T = TopLevelOfLocked(W);
      TThreadQueue* Q = QueueOfLocked(W->ThreadId);
      if (!T || !Q) return FALSE;
      // This path changes only the state; no hook is called and no activation message is sent.
      Q->Active = T->Handle;
      WinState().ForegroundThread = W->ThreadId;
      return TRUE;
    }
  }
  // Called after the block has released the lock, because activation runs hooks and window
  // procedures.
  ActivateWindowImpl(Wnd, WA_ACTIVE, false);
  return GetActiveWindow() != nullptr ? TRUE : FALSE;
}

HWND GetForegroundWindow() {
  TLock L(WinState().Lock);
  TThreadQueue* Q = QueueOfLocked(WinState().ForegroundThread);
  return Q && ValidLocked(Q->Active) ? Q->Active : nullptr;
}

// Returns the window that had the capture. The new capture is in place before the old window hears
// of it, so GetCapture in its handler already returns the new one. Capturing again with the same
// window sends nothing.
HWND SetCapture(HWND Wnd) {
  TLock L(WinState().Lock);
  TWnd* W = CheckWndLocked(Wnd);
  if (!W) return nullptr;
  if (W->ThreadId != CurrentThreadId()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  TThreadQueue& Q = CurrentQueueLocked();
  const HWND Old = ValidLocked(Q.Capture) ? Q.Capture : nullptr;
  Q.Capture = Wnd;
  L.unlock();
  if (Old && Old != Wnd) SendMessage(Old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(Wnd));
  return Old;
}

BOOL ReleaseCapture() {
  TLock L(WinState().Lock);
  TThreadQueue& Q = CurrentQueueLocked();
  const HWND Old = ValidLocked(Q.Capture) ? Q.Capture : nullptr;
  // Cleared before the message goes out, so a handler that calls ReleaseCapture again finds
  // nothing to release.
  Q.Capture = nullptr;
  L.unlock();
  if (Old) SendMessage(Old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() {
  TLock L(WinState().Lock);
  TThreadQueue& Q = CurrentQueueLocked();
  return ValidLocked(Q.Capture) ? Q.Capture : nullptr;
}

UINT GetDoubleClickTime() {
  std::lock_guard<std::mutex> L(WinState().SettingsMutex);
  return WinState().Settings.DoubleClickTime;
}

BOOL SetDoubleClickTime(UINT Interval) {
  std::lock_guard<std::mutex> L(WinState().SettingsMutex);
  // Zero restores 500 and larger values are capped, so 9000 becomes 5000.
  WinState().Settings.DoubleClickTime = Interval == 0 ? 500 : std::min<UINT>(Interval, 5000);
  return TRUE;
}

// Returns the previous setting. Events already queued keep the button they were given on arrival.
BOOL SwapMouseButton(BOOL Swap) {
  return GSwapButtons.exchange(Swap != 0) ? TRUE : FALSE;
}

BOOL GetCursorPos(POINT* P) {
  if (!P) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  TLock L(WinState().Lock);
  *P = WinState().CursorPos;
  return TRUE;
}

BOOL SetCursorPos(Integer X, Integer Y) {
  TLock L(WinState().Lock);
  EnsureInitLocked();
  const TRect Screen = ScreenRectLocked();
  // Right and Bottom are exclusive, so on a screen 1920 wide X ends at 1919. The inner max keeps
  // the limits in order for an empty screen, as std::clamp requires.
  const TPoint P(std::clamp(X, Screen.Left, std::max(Screen.Left, Screen.Right - 1)),
                 std::clamp(Y, Screen.Top, std::max(Screen.Top, Screen.Bottom - 1)));
  L.unlock();
  Backend().SetPointerPos(P);
  TBackendEvent E;
  E.Kind = bekMouseMove;
  E.ScreenPos = P;
  // Feeds the move in directly, so CursorPos is up to date when this returns. The sink takes the
  // lock itself, which is why it was released above.
  Sink().HandleBackendEvent(E);
  return TRUE;
}

// Runs its own message loop under capture and returns TRUE once a move leaves the drag box. A
// button release or Escape ends it with FALSE.
BOOL DragDetect(HWND Wnd, POINT P) {
  if (!IsWindow(Wnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  const Integer DX = GetSystemMetrics(SM_CXDRAG), DY = GetSystemMetrics(SM_CYDRAG);
  TPoint Screen = P;
  ClientToScreen(Wnd, &Screen);
  // The extra 1 makes up for the exclusive right and bottom edges: with DX 4 around X = 100 the
  // box covers 96 to 104.
  const TRect Drag(Screen.X - DX, Screen.Y - DY, Screen.X + DX + 1, Screen.Y + DY + 1);
  SetCapture(Wnd);
  BOOL Result = FALSE;
  for (;;) {
    MSG M;
    if (!PeekMessage(&M, nullptr, 0, 0, PM_REMOVE)) break;
    if (M.message == WM_MOUSEMOVE && !Drag.Contains(M.pt)) {
      Result = TRUE;
      break;
    }
    if (M.message == WM_LBUTTONUP || M.message == WM_RBUTTONUP) break;
    if (M.message == WM_KEYDOWN && M.wParam == VK_ESCAPE) break;
    if (M.message == WM_QUIT) {
      // PeekMessage removed the quit message, so it is posted again for the outer message loop.
      PostQuitMessage(static_cast<Integer>(M.wParam));
      break;
    }
    // Only messages outside the keyboard and mouse ranges are dispatched; other input taken here
    // is dropped.
    if (M.message < WM_KEYFIRST || (M.message > WM_KEYLAST && M.message < WM_MOUSEFIRST) || M.message > WM_MOUSELAST)
      DispatchMessage(&M);
  }
  // A dispatched handler may have passed the capture on, and then it is left alone.
  if (GetCapture() == Wnd) ReleaseCapture();
  return Result;
}

BOOL TrackMouseEvent(TRACKMOUSEEVENT* Track) {
  if (!Track || Track->cbSize != sizeof(TRACKMOUSEEVENT)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  TLock L(WinState().Lock);
  TThreadQueue& Q = CurrentQueueLocked();
  // A query only reports the current request, with flags 0 if there is none, and changes nothing.
  if (Track->dwFlags & TME_QUERY) {
    Track->dwFlags = Q.Track.Wnd ? Q.Track.Flags : 0;
    Track->hwndTrack = Q.Track.Wnd;
    Track->dwHoverTime = Q.Track.HoverTime;
    return TRUE;
  }
  TWnd* W = CheckWndLocked(Track->hwndTrack);
  if (!W) return FALSE;
  if (Track->dwFlags & TME_CANCEL) {
    if (Q.Track.Wnd == Track->hwndTrack) {
      // Only the kinds named in the call are cancelled: cancelling the leave keeps a pending
      // hover, and the record is reset when neither remains.
      Q.Track.Flags &= ~(Track->dwFlags & (TME_HOVER | TME_LEAVE));
      if (!(Q.Track.Flags & (TME_HOVER | TME_LEAVE))) Q.Track = TMouseTrack{};
    }
    return TRUE;
  }
  // Each queue tracks one window. A request for another window replaces the old one, while flags
  // for the same window add up over several calls.
  if (Q.Track.Wnd != Track->hwndTrack) Q.Track = TMouseTrack{};
  Q.Track.Wnd = Track->hwndTrack;
  Q.Track.Flags |= Track->dwFlags & (TME_HOVER | TME_LEAVE | TME_NONCLIENT);
  if (Track->dwFlags & TME_HOVER) {
    // HOVER_DEFAULT stands for 400 here.
    Q.Track.HoverTime = Track->dwHoverTime == HOVER_DEFAULT ? 400 : Track->dwHoverTime;
    Q.Track.HoverStart = NowTicks();
    Q.Track.HoverPoint = WinState().CursorPos;
  }
  if (Track->dwFlags & TME_LEAVE) {
    // Not over the window now: the leave comes at once.
    const TPoint P = WinState().CursorPos;
    const HWND Under = GeometricHitLocked(P, {}, false);
    const bool InClient = ScreenClientRectLocked(W).Contains(P);
    const bool WantClient = !(Track->dwFlags & TME_NONCLIENT);
    if (Under != Track->hwndTrack || InClient != WantClient) PostLeaveLocked(Q);
  }
  return TRUE;
}

namespace {

// A standard cursor or icon by its id, or one the program's resource loader makes.
HCURSOR LoadCursorOrIcon(HINSTANCE Instance, LPCSTR Name, bool Icon) {
  if (Instance) {
    TCursorResourceLoader Loader;
    {
      TLock L(WinState().Lock);
      // The loader is copied under the lock but called without it, since it may create cursors
      // through functions that take the lock themselves.
      Loader = Icon ? GIconLoader : GCursorLoader;
    }
    HCURSOR C = Loader ? Loader(Instance, Name) : nullptr;
    if (!C) SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return C;
  }
  if (IS_INTRESOURCE(Name)) {
    const Integer Id = static_cast<Integer>(reinterpret_cast<UINT_PTR>(Name));
    const Integer* First = Icon ? std::begin(kStandardIcons) : std::begin(kStandardCursors);
    const Integer* Last = Icon ? std::end(kStandardIcons) : std::end(kStandardCursors);
    if (std::find(First, Last, Id) != Last) {
      TLock L(WinState().Lock);
      const UINT_PTR H = StandardHandle(Id, Icon);
      // The first load creates the entry and later loads find it, so standard handles are shared;
      // DestroyCursor leaves them in place.
      TCursorRec& R = Cursors()[H];
      R.StandardId = Id;
      R.Icon = Icon;
      return reinterpret_cast<HCURSOR>(H);
    }
  }
  SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
  return nullptr;
}

}  // namespace

HCURSOR LoadCursor(HINSTANCE Instance, LPCSTR CursorName) { return LoadCursorOrIcon(Instance, CursorName, false); }

HICON LoadIcon(HINSTANCE Instance, LPCSTR IconName) { return LoadCursorOrIcon(Instance, IconName, true); }

HCURSOR CreateCursor(HINSTANCE Instance, Integer HotX, Integer HotY, Integer Width, Integer Height,
                     const void* AndPlane, const void* XorPlane) {
  (void)Instance;
  // The hot spot must lie inside the image, and the size limit also bounds how much is read from
  // the two planes.
  if (Width <= 0 || Height <= 0 || Width > 256 || Height > 256 || !AndPlane || !XorPlane || HotX < 0 ||
      HotY < 0 || HotX >= Width || HotY >= Height) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Rows of one bit per pixel are padded to 16 bits: a width of 17 takes 4 bytes a row, so 32 rows
  // read 128 bytes from each plane. The caller must supply that much.
  const std::size_t RowBytes = static_cast<std::size_t>((Width + 15) / 16 * 2);
  const std::size_t Bytes = RowBytes * static_cast<std::size_t>(Height);
  TCursorRec R;
  R.Hot = {HotX, HotY};
  R.Size = {Width, Height};
  // Both planes are copied, so the caller's buffers need not outlive the call.
  R.AndPlane.assign(static_cast<const BYTE*>(AndPlane), static_cast<const BYTE*>(AndPlane) + Bytes);
  R.XorPlane.assign(static_cast<const BYTE*>(XorPlane), static_cast<const BYTE*>(XorPlane) + Bytes);
  return AddCursor(std::move(R));
}

BOOL DestroyCursor(HCURSOR Cursor) {
  TCursorDestroyHook Hook;
  {
    TLock L(WinState().Lock);
    auto It = Cursors().find(reinterpret_cast<UINT_PTR>(Cursor));
    if (It == Cursors().end()) {
      SetLastError(ERROR_INVALID_CURSOR_HANDLE);
      return FALSE;
    }
    if (It->second.StandardId) return TRUE;  // shared
    Cursors().erase(It);
    // Keeps GetCursor from returning a handle that no longer exists.
    if (WinState().Cursor == Cursor) WinState().Cursor = nullptr;
    Hook = GCursorDestroyHook;
  }
  // Hook and backend are called after the entry is gone and the lock released, so a hook that
  // looks the handle up no longer finds it.
  if (Hook) Hook(Cursor);
  Backend().ForgetCursorImage(Cursor);
  return TRUE;
}

// Registers only hot spot and size. No planes are stored, so GetCursorPlanes returns false for
// such a handle.
HCURSOR NewImageCursorHandle(bool Icon, POINT Hot, SIZE Size) {
  TCursorRec R;
  R.Icon = Icon;
  R.Hot = Hot;
  R.Size = Size;
  return AddCursor(std::move(R));
}

void SetCursorDestroyHook(TCursorDestroyHook Hook) {
  TLock L(WinState().Lock);
  GCursorDestroyHook = Hook;
}

// Copies both planes out under the lock. On false the output vectors are left untouched.
bool GetCursorPlanes(HCURSOR Cursor, std::vector<BYTE>& AndPlane, std::vector<BYTE>& XorPlane) {
  TLock L(WinState().Lock);
  auto It = Cursors().find(reinterpret_cast<UINT_PTR>(Cursor));
  if (It == Cursors().end() || It->second.AndPlane.empty()) return false;
  AndPlane = It->second.AndPlane;
  XorPlane = It->second.XorPlane;
  return true;
}

bool GetCursorHandleInfo(HCURSOR Cursor, TCursorHandleInfo& Info) {
  TLock L(WinState().Lock);
  auto It = Cursors().find(reinterpret_cast<UINT_PTR>(Cursor));
  if (It == Cursors().end()) return false;
  Info.Icon = It->second.Icon;
  Info.StandardId = It->second.StandardId;
  Info.Hot = It->second.Hot;
  Info.Size = It->second.Size;
  return true;
}

BOOL DestroyIcon(HICON Icon) { return DestroyCursor(Icon); }

// Returns the previous cursor. An unknown handle gives null and leaves the current cursor as it
// was; a null handle is allowed. The display is updated only on a change, and after the lock is
// released.
HCURSOR SetCursor(HCURSOR Cursor) {
  Integer Shape = 0;
  HCURSOR Old;
  {
    TLock L(WinState().Lock);
    EnsureInitLocked();
    Old = WinState().Cursor;
    if (Cursor && !Cursors().count(reinterpret_cast<UINT_PTR>(Cursor))) {
      SetLastError(ERROR_INVALID_CURSOR_HANDLE);
      return nullptr;
    }
    WinState().Cursor = Cursor;
    // Shape stays 0 both for a null cursor and for the program's own, so the branch below also
    // tests the handle.
    if (Cursor) Shape = Cursors()[reinterpret_cast<UINT_PTR>(Cursor)].StandardId;
  }
  if (Old != Cursor) {
    if (Cursor && !Shape)
      ShowCursorImage(Cursor);  // one of the program's own
    else
      Backend().SetCursorShape(Shape);
  }
  return Old;
}

HCURSOR GetCursor() {
  TLock L(WinState().Lock);
  return WinState().Cursor;
}

Integer ShowCursor(BOOL Show) {
  TLock L(WinState().Lock);
  Integer& C = WinState().CursorShowCount;
  // Calls nest: two hides need two shows to bring the count back.
  C += Show ? 1 : -1;
  return C;
}

// Gives 0 for unknown handles, for icons and for cursors the program made.
Integer StandardCursorId(HCURSOR Cursor) {
  TLock L(WinState().Lock);
  auto It = Cursors().find(reinterpret_cast<UINT_PTR>(Cursor));
  return It == Cursors().end() || It->second.Icon ? 0 : It->second.StandardId;
}

void SetCursorResourceLoader(TCursorResourceLoader Loader) {
  TLock L(WinState().Lock);
  GCursorLoader = Loader;
}

void SetIconResourceLoader(TCursorResourceLoader Loader) {
  TLock L(WinState().Lock);
  GIconLoader = Loader;
}

BOOL CreateCaret(HWND Wnd, HBITMAP Bitmap, Integer Width, Integer Height) {
  TLock L(WinState().Lock);
  TWnd* W = CheckWndLocked(Wnd);
  if (!W) return FALSE;
  if (W->ThreadId != CurrentThreadId()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  TCaretState& C = CurrentQueueLocked().Caret;
  // Each queue has one caret, so creating another discards the old one with its position and hide
  // count.
  C = TCaretState{};
  C.Wnd = Wnd;
  C.Bitmap = Bitmap;
  // A width or height that is not positive falls back to the system border size.
  C.Size = {Width > 0 ? Width : GetSystemMetrics(SM_CXBORDER), Height > 0 ? Height : GetSystemMetrics(SM_CYBORDER)};
  return TRUE;
}

BOOL DestroyCaret() {
  TLock L(WinState().Lock);
  TCaretState& C = CurrentQueueLocked().Caret;
  if (!C.Wnd) return FALSE;
  C = TCaretState{};
  return TRUE;
}

BOOL ShowCaret(HWND Wnd) {
  TLock L(WinState().Lock);
  TCaretState& C = CurrentQueueLocked().Caret;
  // A null Wnd means whichever window holds the thread's caret.
  if (!C.Wnd || (Wnd && Wnd != C.Wnd)) return FALSE;
  // The count does not go below zero, so extra shows are not saved up: after two hides the caret
  // needs two shows.
  if (C.HideCount > 0) --C.HideCount;
  return TRUE;
}

BOOL HideCaret(HWND Wnd) {
  TLock L(WinState().Lock);
  TCaretState& C = CurrentQueueLocked().Caret;
  if (!C.Wnd || (Wnd && Wnd != C.Wnd)) return FALSE;
  ++C.HideCount;
  return TRUE;
}

BOOL SetCaretPos(Integer X, Integer Y) {
  HWND Wnd;
  TSize Size;
  {
    TLock L(WinState().Lock);
    TCaretState& C = CurrentQueueLocked().Caret;
    if (!C.Wnd) return FALSE;
    C.Pos = {X, Y};
    Wnd = C.Wnd;
    Size = C.Size;
  }
  // Called outside the lock with copies, because the caret may change once the lock is released.
  ImeCaretMoved(Wnd, TPoint(X, Y), Size);  // the input method composes there
  return TRUE;
}

BOOL GetCaretPos(POINT* P) {
  if (!P) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  TLock L(WinState().Lock);
  const TCaretState& C = CurrentQueueLocked().Caret;
  *P = C.Wnd ? C.Pos : TPoint();
  return C.Wnd ? TRUE : FALSE;
}

UINT GetCaretBlinkTime() {
  std::lock_guard<std::mutex> L(WinState().SettingsMutex);
  return WinState().Settings.CaretBlinkTime;
}

BOOL SetCaretBlinkTime(UINT Milliseconds) {
  std::lock_guard<std::mutex> L(WinState().SettingsMutex);
  WinState().Settings.CaretBlinkTime = Milliseconds;
  return TRUE;
}

// Reports another thread's input state without changing it. Handles whose window is gone are
// reported as null.
BOOL GetGUIThreadInfo(DWORD ThreadId, GUITHREADINFO* Info) {
  if (!Info || Info->cbSize != sizeof(GUITHREADINFO)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  TLock L(WinState().Lock);
  // Zero asks for the foreground thread, or for the calling thread if there is none.
  if (ThreadId == 0) ThreadId = WinState().ForegroundThread ? WinState().ForegroundThread : CurrentThreadId();
  // Called only for its effect: it returns a reference, so the calling thread has a queue
  // afterwards and the lookup below can find it.
  if (ThreadId == CurrentThreadId()) CurrentQueueLocked();
  TThreadQueue* Q = QueueOfLocked(ThreadId);
  if (!Q) {
    SetLastError(ERROR_INVALID_THREAD_ID);
    return FALSE;
  }
  *Info = GUITHREADINFO{};
  Info->hwndActive = ValidLocked(Q->Active) ? Q->Active : nullptr;
  Info->hwndFocus = ValidLocked(Q->Focus) ? Q->Focus : nullptr;
  Info->hwndCapture = ValidLocked(Q->Capture) ? Q->Capture : nullptr;
  if (ValidLocked(Q->Caret.Wnd)) {
    Info->hwndCaret = Q->Caret.Wnd;
    Info->rcCaret = Bounds(Q->Caret.Pos.X, Q->Caret.Pos.Y, Q->Caret.Size.cx, Q->Caret.Size.cy);
    // Set only while no HideCaret call is outstanding.
    if (Q->Caret.HideCount == 0) Info->flags |= GUI_CARETBLINKING;
  }
  return TRUE;
}

// Accepts any type and reports success without making a sound.
BOOL MessageBeep(UINT Type) {
  (void)Type;
  return TRUE;
}

}  // namespace vx
