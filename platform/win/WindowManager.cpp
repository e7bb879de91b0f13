/*
 * Keeps the tree of windows and their classes and carries out the Win32 window calls on it, from
 * registration and creation through placement and hit testing to destruction. The window state
 * sits in one TWinState behind its Lock: functions ending in Locked expect the lock to be held,
 * and the public calls take it. Handles resolve to TWnd objects through a slot table, and as a
 * message may destroy the very window it is sent to, callers let go of the lock before sending and
 * look the handle up again afterwards. ShowWindow, MoveWindow and the deferred calls end in
 * SetWindowPos, which updates the window, its surface and the areas to repaint and then reports
 * the change. Only windows directly under the desktop have a backend surface; the others are
 * rectangles relative to their parent's client area.
 */
#include "platform/win/WindowManager.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "platform/rtl/StrUtils.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Messages.h"
#include "platform/win/NonClient.h"
#include "platform/win/Painting.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/WinError.h"
#include "platform/win/WinState.h"

namespace vx {

using namespace winstate;

namespace winstate {

TWinState& WinState() {
  // Never destroyed: thread exits and other units' static destructors may
  // still reach it.
  static TWinState* S = new TWinState;
  return *S;
}

// The kernel's thread id, asked for once per thread and then kept.
DWORD CurrentThreadId() {
  static thread_local DWORD Id = static_cast<DWORD>(::gettid());
  return Id;
}

namespace {

// The highest slot number, 524287. It fills 19 bits and so also serves as the mask that cuts the
// slot out of a handle.
constexpr UInt32 kMaxSlots = (1u << 19) - 1;
// A freed slot is used again only while more than this many are waiting, which keeps a stale
// handle from soon meeting a new window in its slot.
constexpr std::size_t kReuseAfter = 4096;

// R moved by DX, DY. Window coordinates saturate: a control 2^31 - 1 wide
// offset by its parent's place still has a rectangle, never a wrapped one.
TRect OffsetSaturated(const TRect& R, Int64 DX, Int64 DY) {
  // DX and DY are 64-bit, so the sums cannot overflow before they are clamped. An edge at
  // 2147483647 moved by 10 stays there, while a left edge at 0 becomes 10.
  return {SaturatedInteger(R.Left + DX), SaturatedInteger(R.Top + DY), SaturatedInteger(R.Right + DX),
          SaturatedInteger(R.Bottom + DY)};
}

// Bit 0 stays clear, bits 1 to 19 hold the slot and bits 20 to 30 the generation. Slot 5 in
// generation 3 gives 0x300000 | 0xA = 0x30000A.
UINT_PTR EncodeHandle(UInt32 Slot, UInt32 Gen) { return (UINT_PTR(Gen & 0x7FF) << 20) | (UINT_PTR(Slot) << 1); }

// A name given as a string or as an atom in a pointer.
String NameOf(LPCSTR Name) {
  if (!Name) return {};
  // An atom becomes its number as text, so atom 49 and the string "#49" name the same thing.
  if (IS_INTRESOURCE(Name)) return "#" + std::to_string(reinterpret_cast<UINT_PTR>(Name));
  return Name;
}

// Copies UTF-8 Text into Buffer of Size bytes, cutting only between
// characters; returns the bytes copied without the terminator.
Integer CopyText(const String& Text, LPSTR Buffer, Integer Size) {
  // One byte is kept for the terminator, so Size 1 gives an empty string and returns 0. A
  // character of several bytes that does not fit whole is left out whole.
  if (!Buffer || Size <= 0) return 0;
  std::size_t N = std::min<std::size_t>(Text.size(), static_cast<std::size_t>(Size - 1));
  while (N > 0 && N < Text.size() && (static_cast<unsigned char>(Text[N]) & 0xC0) == 0x80) --N;
  std::memcpy(Buffer, Text.data(), N);
  Buffer[N] = 0;
  return static_cast<Integer>(N);
}

// An atom picks exactly one class and the instance is ignored; a name goes through the order of
// preference below. The result stays valid while the list grows, as each class is held by its own
// pointer, and ends with UnregisterClass.
TWndClass* FindClassLocked(LPCSTR Name, HINSTANCE Instance) {
  TWinState& S = WinState();
  if (!Name) return nullptr;
  if (IS_INTRESOURCE(Name)) {
    const ATOM A = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(Name));
    for (auto& C : S.Classes)
      if (C->Atom == A) return C.get();
    return nullptr;
  }
  // Instance handles mean little in one binary: an exact match is preferred,
  // then global and system classes, then any class of that name.
  TWndClass* Any = nullptr;
  TWndClass* Global = nullptr;
  for (auto& C : S.Classes) {
    if (!SameText(C->Name, Name)) continue;
    if (C->Instance == Instance) return C.get();
    // A later global or system class replaces an earlier one here, whereas Any keeps the first
    // match.
    if ((C->Style & CS_GLOBALCLASS) || C->System) Global = C.get();
    if (!Any) Any = C.get();
  }
  return Global ? Global : Any;
}

// Takes over the window and stores its handle in it. Returns null when no slot is left, and the
// window is then destroyed with the parameter, so the caller must not touch a raw pointer it kept.
HWND AllocHandleLocked(std::unique_ptr<TWnd> W) {
  TWinState& S = WinState();
  // Slot 0 is reserved and never given out, so a null handle cannot resolve to a window.
  if (S.Slots.empty()) S.Slots.resize(1);
  UInt32 Slot;
  // Freed slots are taken oldest first by moving FreeHead along. The used front part is cut off
  // only after 65536 entries, so a single allocation does not shift the list.
  if (S.FreeSlots.size() - S.FreeHead > kReuseAfter) {
    Slot = S.FreeSlots[S.FreeHead++];
    if (S.FreeHead > 65536) {
      S.FreeSlots.erase(S.FreeSlots.begin(), S.FreeSlots.begin() + static_cast<std::ptrdiff_t>(S.FreeHead));
      S.FreeHead = 0;
    }
  } else {
    if (S.Slots.size() > kMaxSlots) return nullptr;
    Slot = static_cast<UInt32>(S.Slots.size());
    S.Slots.emplace_back();
  }
  TSlot& E = S.Slots[Slot];
  // The new generation makes handles from the slot's earlier windows fail. It runs from 1 to 2047
  // and skips 0: 2047 + 1 masks to 0 and becomes 1.
  E.Generation = (E.Generation + 1) & 0x7FF;
  if (E.Generation == 0) E.Generation = 1;
  const HWND H = reinterpret_cast<HWND>(EncodeHandle(Slot, E.Generation));
  W->Handle = H;
  E.Wnd = std::move(W);
  return H;
}

// The root windows have nothing to draw, so paint and erase messages are reported as done.
// Everything else gets the default handling.
LRESULT DesktopProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  switch (Msg) {
    case WM_PAINT:
    case WM_ERASEBKGND:
    case WM_NCPAINT:
      return 1;
    default:
      return DefWindowProc(Wnd, Msg, WParam, LParam);
  }
}

// Gives a root window a system class of its own. CreateWindowEx and UnregisterClass refuse system
// classes, so programs can neither make more such windows nor remove the class.
HWND MakeRootLocked(const char* ClassName, DWORD Style) {
  TWinState& S = WinState();
  auto C = std::make_unique<TWndClass>();
  C->Name = ClassName;
  C->Atom = S.NextAtom++;
  C->WndProc = DesktopProc;
  C->System = true;
  auto W = std::make_unique<TWnd>();
  W->Class = C.get();
  W->WndProc = DesktopProc;
  W->Style = Style;
  W->Text = "";
  C->WindowCount = 1;
  S.Classes.push_back(std::move(C));
  return AllocHandleLocked(std::move(W));
}

}  // namespace

TRect ScreenRectLocked() {
  const TSize Sz = Backend().ScreenSize();
  return {0, 0, Sz.cx, Sz.cy};
}

// Runs its body once. Desktop doubles as the sign that this has happened, and it is set before the
// backend is attached, so a nested call returns at once.
void EnsureInitLocked() {
  TWinState& S = WinState();
  if (S.Desktop) return;
  S.Desktop = MakeRootLocked("#32769", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
  S.MessageRoot = MakeRootLocked("Message", WS_POPUP | WS_CLIPCHILDREN);
  const TRect Screen = ScreenRectLocked();
  for (HWND H : {S.Desktop, S.MessageRoot}) {
    TWnd* W = FindWndLocked(H);
    W->WindowRect = Screen;
    W->ClientRect = TRect(0, 0, Screen.Width(), Screen.Height());
  }
  AttachBackendLocked();
}

// Returns null for anything but a live handle and leaves the last error alone. Handle 0x30000A
// fails once slot 5 has moved on to generation 4, and special values such as HWND_BOTTOM (1) fail
// for being odd. The pointer may be used only until the lock is let go.
TWnd* FindWndLocked(HWND Wnd) {
  TWinState& S = WinState();
  const UINT_PTR V = reinterpret_cast<UINT_PTR>(Wnd);
  if ((V & 1) != 0) return nullptr;
  const UInt32 Slot = static_cast<UInt32>((V >> 1) & kMaxSlots);
  const UInt32 Gen = static_cast<UInt32>((V >> 20) & 0x7FF);
  if (Slot == 0 || Slot >= S.Slots.size() || (V >> 31) != 0) return nullptr;
  TSlot& E = S.Slots[Slot];
  if (!E.Wnd || (E.Generation & 0x7FF) != Gen) return nullptr;
  return E.Wnd.get();
}

// The entry check of the public calls: it sets up the root windows on first use and records the
// error that FindWndLocked keeps quiet about.
TWnd* CheckWndLocked(HWND Wnd) {
  EnsureInitLocked();
  TWnd* W = FindWndLocked(Wnd);
  if (!W) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return W;
}

// The backend takes colours as 0x00RRGGBB.
static void ApplyLayerLocked(TWnd* W) {
  if (!W->Surface) return;
  const COLORREF K = W->LayerKey;
  // COLORREF holds blue in the high byte, so red and blue change places: pure red 0x0000FF becomes
  // 0xFF0000.
  const UInt32 Key = ((K & 0xFF) << 16) | (K & 0xFF00) | ((K >> 16) & 0xFF);
  W->Surface->SetLayered(W->LayerAlpha, Key, W->LayerFlags);
}

// Looks at the parent, not at the style. The two roots have no parent and so do not count as
// top-level, which is why loops that climb also test Parent.
bool IsTopLevelLocked(const TWnd* W) {
  const TWinState& S = WinState();
  return W->Parent == S.Desktop || W->Parent == S.MessageRoot;
}

// Returns the window itself when it is top-level or a root, and null when a parent handle on the
// way no longer resolves.
TWnd* TopLevelOfLocked(TWnd* W) {
  while (W && W->Parent && !IsTopLevelLocked(W)) W = FindWndLocked(W->Parent);
  return W;
}

// A window is not its own descendant, and owners do not count. The comparison comes before the
// top-level test, so the desktop is found as an ancestor too.
bool IsDescendantLocked(HWND Ancestor, HWND Wnd) {
  if (!Ancestor || !Wnd || Ancestor == Wnd) return false;
  TWnd* W = FindWndLocked(Wnd);
  while (W && W->Parent) {
    if (W->Parent == Ancestor) return true;
    if (IsTopLevelLocked(W)) return false;
    W = FindWndLocked(W->Parent);
  }
  return false;
}

// WS_VISIBLE must be set on the window and on each ancestor up to the top-level one; a single
// hidden parent hides the whole branch.
bool IsVisibleLocked(const TWnd* W) {
  const TWinState& S = WinState();
  while (W) {
    if (!(W->Style & WS_VISIBLE)) return false;
    if (W->Handle == S.Desktop) return true;
    if (W->Parent == S.MessageRoot) return false;  // message-only windows are never seen
    if (W->Parent == S.Desktop || !W->Parent) return true;
    W = FindWndLocked(W->Parent);
  }
  return false;
}

// One disabled ancestor disables the branch, whereas IsWindowEnabled looks at the window alone.
bool IsEnabledTreeLocked(const TWnd* W) {
  while (W) {
    if (W->Style & WS_DISABLED) return false;
    if (IsTopLevelLocked(W) || !W->Parent) return true;
    W = FindWndLocked(W->Parent);
  }
  return false;
}

// WindowRect is in screen coordinates for a top-level window and in the parent's client
// coordinates for a child. With ClientOriginLocked this climbs level by level: a child at (10, 10)
// in a window at (100, 100) whose client area starts at (4, 23) lands at (114, 133).
TRect ScreenWindowRectLocked(const TWnd* W) {
  const TWinState& S = WinState();
  if (W->Handle == S.Desktop || W->Handle == S.MessageRoot) return ScreenRectLocked();
  TRect R = W->WindowRect;
  if (!IsTopLevelLocked(W)) {
    if (TWnd* P = FindWndLocked(W->Parent)) {
      const TPoint O = ClientOriginLocked(P);
      R = OffsetSaturated(R, O.X, O.Y);
    }
  }
  return R;
}

// ClientRect is relative to the window's own corner, so its left and top are the frame's thickness
// there and not zero.
TPoint ClientOriginLocked(const TWnd* W) {
  const TRect R = ScreenWindowRectLocked(W);
  return {SaturatedAdd(R.Left, W->ClientRect.Left), SaturatedAdd(R.Top, W->ClientRect.Top)};
}

TRect ScreenClientRectLocked(const TWnd* W) {
  const TWinState& S = WinState();
  if (W->Handle == S.Desktop || W->Handle == S.MessageRoot) return ScreenRectLocked();
  const TPoint O = ClientOriginLocked(W);
  return {O.X, O.Y, SaturatedAdd(O.X, W->ClientRect.Width()), SaturatedAdd(O.Y, W->ClientRect.Height())};
}

namespace {

// The window's own region (window coordinates) moved to the screen, or the
// whole window rectangle.
TRegionData WindowShapeLocked(const TWnd* W) {
  const TRect R = ScreenWindowRectLocked(W);
  TRegionData Shape(R);
  if (W->WindowRgn) {
    if (TRegionData* D = RegionDataOf(W->WindowRgn)) {
      // The region is copied before it is moved, so the stored one stays in window coordinates. A
      // region handle that does not resolve leaves the full rectangle.
      TRegionData Own = *D;
      Own.Offset(R.Left, R.Top);
      Shape = Shape.Intersect(Own);
    }
  }
  return Shape;
}

// Removes from Area the siblings above W that are visible, when W clips them.
void ClipSiblingsAboveLocked(const TWnd* W, TRegionData& Area) {
  // Each top-level window draws on a surface of its own, so the windows above it take nothing from
  // its area.
  if (!(W->Style & WS_CLIPSIBLINGS) || IsTopLevelLocked(W)) return;
  TWnd* P = FindWndLocked(W->Parent);
  if (!P) return;
  for (HWND H : P->Children) {
    // Children are listed topmost first, so those after W lie below it and do not cover it.
    if (H == W->Handle) break;
    TWnd* Sib = FindWndLocked(H);
    if (Sib && (Sib->Style & WS_VISIBLE)) Area = Area.Subtract(WindowShapeLocked(Sib));
  }
}

}  // namespace

// The part of W that can be drawn, in screen coordinates. It starts from the window's shape, then
// loses what its siblings cover, what lies outside each ancestor's client area and region, and
// what covers those ancestors; its own children come off last. A hidden window gives an empty
// region.
TRegionData VisibleRegionLocked(const TWnd* W, bool Client, bool ClipChildren, bool ClipSiblings) {
  if (!IsVisibleLocked(W)) return {};
  TRegionData Area = WindowShapeLocked(W);
  if (Client) Area = Area.Intersect(TRegionData(ScreenClientRectLocked(W)));
  if (ClipSiblings) ClipSiblingsAboveLocked(W, Area);
  const TWnd* C = W;
  while (!IsTopLevelLocked(C)) {
    TWnd* P = FindWndLocked(C->Parent);
    if (!P) break;
    Area = Area.Intersect(TRegionData(ScreenClientRectLocked(P)));
    if (P->WindowRgn) Area = Area.Intersect(WindowShapeLocked(P));
    if (ClipSiblings) ClipSiblingsAboveLocked(P, Area);
    C = P;
  }
  if (ClipChildren) {
    for (HWND H : W->Children) {
      TWnd* Ch = FindWndLocked(H);
      if (Ch && (Ch->Style & WS_VISIBLE)) Area = Area.Subtract(WindowShapeLocked(Ch));
    }
  }
  return Area;
}

// Topmost first. It is a copy, so callers may reorder or destroy windows while they go through it.
std::vector<HWND> TopLevelWindowsLocked() {
  EnsureInitLocked();
  TWnd* D = FindWndLocked(WinState().Desktop);
  return D ? D->Children : std::vector<HWND>{};
}

// Tells the backend the order of the surfaces, topmost first. It is called after changes to the
// desktop's list of children, which is where that order is kept.
void RestackSurfacesLocked() {
  std::vector<TBackendSurface*> Order;
  for (HWND H : TopLevelWindowsLocked())
    if (TWnd* W = FindWndLocked(H); W && W->Surface) Order.push_back(W->Surface.get());
  Backend().RestackSurfaces(Order);
}

// Takes the window out of everything that can still name it and then destroys it, without sending
// a message. Children are walked on a copy, as each freed child removes itself from the list. W is
// a dead pointer on return, so callers keep the handle if they need it.
void FreeWindowLocked(TWnd* W) {
  TWinState& S = WinState();
  const HWND H = W->Handle;
  if (TWnd* P = FindWndLocked(W->Parent)) {
    auto& C = P->Children;
    C.erase(std::remove(C.begin(), C.end(), H), C.end());
  }
  // Children still attached (made during destruction and never destroyed)
  // go with it.
  for (HWND Ch : std::vector<HWND>(W->Children))
    if (TWnd* CW = FindWndLocked(Ch)) FreeWindowLocked(CW);
  // Owned windows lose their owner rather than point at a dead handle.
  for (auto& E : S.Slots)
    if (E.Wnd && E.Wnd->Owner == H) E.Wnd->Owner = nullptr;
  KillWindowTimersLocked(H);
  ForgetInputStateLocked(W);
  DropPaintStateLocked(W);
  // Posted messages for it are flushed, as DestroyWindow does in Windows.
  if (TThreadQueue* Q = QueueOfLocked(W->ThreadId)) {
    auto& P = Q->Posted;
    P.erase(std::remove_if(P.begin(), P.end(), [H](const MSG& M) { return M.hwnd == H; }), P.end());
    // Input already turned into a message for this window is marked as eaten and keeps its place
    // in the queue, unlike posted messages, which are erased.
    auto& In = Q->Input;
    for (auto& E : In)
      if (E.Cooked && E.Msg.hwnd == H) E.Eaten = true;
  }
  // The window owns its region since SetWindowRgn, so it is deleted here.
  if (W->WindowRgn) DeleteObject(W->WindowRgn);
  if (W->Class) --W->Class->WindowCount;
  const UInt32 Slot = static_cast<UInt32>((reinterpret_cast<UINT_PTR>(H) >> 1) & kMaxSlots);
  // The slot is emptied before the surface is destroyed, so the old handle already fails to
  // resolve by then. The generation moves on only when the slot is given out again.
  std::unique_ptr<TWnd> Doomed = std::move(S.Slots[Slot].Wnd);
  S.FreeSlots.push_back(Slot);
  Doomed.reset();  // destroys the surface
  RestackSurfacesLocked();
}

}  // namespace winstate

namespace {

// Frame widths of a window of these styles.
TRect FrameOf(DWORD Style, DWORD ExStyle) {
  // The frame adds up from the outside in. An outer frame of 4, a client edge of 2 and a caption
  // of 19 give 6 at the left, right and bottom and 25 at the top; scroll bars then widen their own
  // sides.
  Integer B = winstate::OuterFrameWidth(Style, ExStyle);
  if (ExStyle & WS_EX_CLIENTEDGE) B += GetSystemMetrics(SM_CXEDGE);
  if (ExStyle & WS_EX_STATICEDGE) B += GetSystemMetrics(SM_CXBORDER);
  TRect F(B, B, B, B);
  if ((Style & WS_CAPTION) == WS_CAPTION)
    F.Top += GetSystemMetrics((ExStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
  if (Style & WS_VSCROLL) {
    if (ExStyle & WS_EX_LEFTSCROLLBAR)
      F.Left += GetSystemMetrics(SM_CXVSCROLL);
    else
      F.Right += GetSystemMetrics(SM_CXVSCROLL);
  }
  if (Style & WS_HSCROLL) F.Bottom += GetSystemMetrics(SM_CYHSCROLL);
  return F;
}

// The z-order slot of a window among its siblings; topmost top-level
// windows stay above the others and owned windows above their owners.
void PlaceInZOrderLocked(TWnd* W, HWND After, bool OwnerOrder) {
  TWinState& S = WinState();
  TWnd* P = FindWndLocked(W->Parent);
  if (!P) return;
  auto& C = P->Children;
  // W leaves the list first, so the positions worked out below are those of a list without it, and
  // it cannot end up in there twice.
  C.erase(std::remove(C.begin(), C.end(), W->Handle), C.end());
  const bool Desk = P->Handle == S.Desktop;
  // On the desktop, topmost windows form one run at the front, and the length of that run is the
  // first place an ordinary window may take. Among child windows there is no such run and the
  // answer is 0.
  auto FirstNonTopmost = [&]() -> std::size_t {
    if (!Desk) return 0;
    std::size_t I = 0;
    while (I < C.size()) {
      TWnd* X = FindWndLocked(C[I]);
      if (!X || !(X->ExStyle & WS_EX_TOPMOST)) break;
      ++I;
    }
    return I;
  };
  std::size_t Pos;
  if (After == HWND_TOPMOST) {
    // Only desktop children get the style bit; for a child window HWND_TOPMOST just means the
    // front.
    if (Desk) W->ExStyle |= WS_EX_TOPMOST;
    Pos = 0;
  } else if (After == HWND_NOTOPMOST) {
    W->ExStyle &= ~WS_EX_TOPMOST;
    Pos = FirstNonTopmost();
  } else if (After == HWND_BOTTOM) {
    W->ExStyle &= ~WS_EX_TOPMOST;  // a window sent to the bottom loses topmost
    Pos = C.size();
  } else if (After == HWND_TOP) {
    // An ordinary window brought to the top stops below the topmost ones, while a topmost one goes
    // to the very front.
    Pos = (Desk && !(W->ExStyle & WS_EX_TOPMOST)) ? FirstNonTopmost() : 0;
  } else {
    auto It = std::find(C.begin(), C.end(), After);
    // After is the window that will lie directly above W, hence the + 1. If it is not in the list,
    // W starts from the front.
    Pos = It == C.end() ? 0 : static_cast<std::size_t>(It - C.begin()) + 1;
    if (Desk) {
      // Each kind is held on its side of the border. With two topmost windows, an ordinary one
      // asked to go behind the first gets 1 raised to 2, and a topmost one asked to go to 5 is
      // brought back to 2.
      const std::size_t Band = FirstNonTopmost();
      if (W->ExStyle & WS_EX_TOPMOST)
        Pos = std::min(Pos, Band);
      else
        Pos = std::max(Pos, Band);
    }
  }
  C.insert(C.begin() + static_cast<std::ptrdiff_t>(std::min(Pos, C.size())), W->Handle);
  // Each pass looks for an owned window below its owner, moves it to the owner's place and starts
  // again, as the move shifts the indexes: [A, B] with B owned by A becomes [B, A]. The number of
  // passes is bounded by the length of the list, so windows that own each other in a circle cannot
  // keep this running.
  if (Desk && OwnerOrder) {
    // Owned windows go just above their owner, keeping their order.
    for (std::size_t Pass = 0; Pass < C.size(); ++Pass) {
      bool Moved = false;
      for (std::size_t I = 0; I < C.size() && !Moved; ++I) {
        TWnd* X = FindWndLocked(C[I]);
        if (!X || !X->Owner) continue;
        auto OwnerIt = std::find(C.begin(), C.end(), X->Owner);
        if (OwnerIt == C.end()) continue;
        const std::size_t O = static_cast<std::size_t>(OwnerIt - C.begin());
        if (O < I) {
          const HWND H = C[I];
          C.erase(C.begin() + static_cast<std::ptrdiff_t>(I));
          C.insert(C.begin() + static_cast<std::ptrdiff_t>(O), H);
          Moved = true;
        }
      }
      if (!Moved) break;
    }
  }
}

// Gives the place as WindowRect holds it, so a child's is relative to its parent. Callers fill in
// hwndInsertAfter and flags.
WINDOWPOS CurrentPosLocked(const TWnd* W) {
  WINDOWPOS P;
  P.hwnd = W->Handle;
  P.x = W->WindowRect.Left;
  P.y = W->WindowRect.Top;
  P.cx = W->WindowRect.Width();
  P.cy = W->WindowRect.Height();
  return P;
}

// Lets go of the lock while sending and holds it again on return. Any TWnd pointer the caller had
// may be dead by then and must be looked up again.
void NotifyParentsLocked(TLock& L, HWND Wnd, WORD Event) {
  // WM_PARENTNOTIFY climbs the ancestors until a window that does not want it.
  TWnd* W = FindWndLocked(Wnd);
  if (!W || IsTopLevelLocked(W)) return;
  const WPARAM WP = MAKEWPARAM(Event, static_cast<WORD>(W->Id));
  std::vector<HWND> Targets;
  TWnd* C = W;
  // WS_EX_NOPARENTNOTIFY on a window keeps its parent from being told and ends the climb there.
  // The targets are collected before the first send, as handlers may change the tree.
  while (C && !IsTopLevelLocked(C) && !(C->ExStyle & WS_EX_NOPARENTNOTIFY)) {
    Targets.push_back(C->Parent);
    C = FindWndLocked(C->Parent);
  }
  L.unlock();
  for (HWND T : Targets) SendMessage(T, WM_PARENTNOTIFY, WP, reinterpret_cast<LPARAM>(Wnd));
  L.lock();
}

// Like NotifyParentsLocked it unlocks around the messages. The position sent is the client area's
// corner in the parent's coordinates, not the window's.
void SendSizeMoveLocked(TLock& L, HWND Wnd, bool MoveFirst) {
  TWnd* W = FindWndLocked(Wnd);
  if (!W) return;
  WPARAM Kind = SIZE_RESTORED;
  if (W->Style & WS_MINIMIZE) Kind = SIZE_MINIMIZED;
  else if (W->Style & WS_MAXIMIZE) Kind = SIZE_MAXIMIZED;
  const LPARAM Size = MAKELPARAM(static_cast<WORD>(W->ClientRect.Width()), static_cast<WORD>(W->ClientRect.Height()));
  const TPoint O = OffsetSaturated(W->ClientRect, W->WindowRect.Left, W->WindowRect.Top).TopLeft();
  const LPARAM Pos = PointToLParam(O);
  L.unlock();
  if (MoveFirst) SendMessage(Wnd, WM_MOVE, 0, Pos);
  SendMessage(Wnd, WM_SIZE, Kind, Size);
  if (!MoveFirst) SendMessage(Wnd, WM_MOVE, 0, Pos);
  L.lock();
}

// Default size and position of overlapped windows made with CW_USEDEFAULT.
Integer GCascade = 0;

}  // namespace

TRect NonClientFrame(DWORD Style, DWORD ExStyle) { return FrameOf(Style, ExStyle); }

ATOM RegisterClassEx(const WNDCLASSEX* WndClass) {
  // The name must be a real, nonempty string; an atom is refused. cbSize must match exactly.
  if (!WndClass || WndClass->cbSize != sizeof(WNDCLASSEX) || !WndClass->lpszClassName ||
      IS_INTRESOURCE(WndClass->lpszClassName) || !*WndClass->lpszClassName || WndClass->cbClsExtra < 0 ||
      WndClass->cbWndExtra < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  TLock L(WinState().Lock);
  EnsureInitLocked();
  TWinState& S = WinState();
  for (auto& C : S.Classes)
    if (!C->System && SameText(C->Name, WndClass->lpszClassName) && C->Instance == WndClass->hInstance) {
      SetLastError(ERROR_CLASS_ALREADY_EXISTS);
      return 0;
    }
  auto C = std::make_unique<TWndClass>();
  C->Name = WndClass->lpszClassName;
  C->Atom = S.NextAtom++;
  C->Style = WndClass->style;
  C->WndProc = WndClass->lpfnWndProc;
  C->ClsExtra = WndClass->cbClsExtra;
  C->WndExtra = WndClass->cbWndExtra;
  C->Instance = WndClass->hInstance;
  C->Icon = WndClass->hIcon;
  C->IconSm = WndClass->hIconSm;
  C->Cursor = WndClass->hCursor;
  C->Background = WndClass->hbrBackground;
  // The menu name is kept as text of the class's own, so the caller's string need not outlive the
  // call.
  C->MenuName = NameOf(WndClass->lpszMenuName);
  C->Extra.assign(static_cast<std::size_t>(WndClass->cbClsExtra), 0);
  const ATOM A = C->Atom;
  S.Classes.push_back(std::move(C));
  return A;
}

ATOM RegisterClass(const WNDCLASS* WndClass) {
  if (!WndClass) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // cbSize is not set in this function, so the size check in RegisterClassEx relies on WNDCLASSEX
  // filling it by default. No small icon is passed on, as WNDCLASS has none.
  WNDCLASSEX X;
  X.style = WndClass->style;
  X.lpfnWndProc = WndClass->lpfnWndProc;
  X.cbClsExtra = WndClass->cbClsExtra;
  X.cbWndExtra = WndClass->cbWndExtra;
  X.hInstance = WndClass->hInstance;
  X.hIcon = WndClass->hIcon;
  X.hCursor = WndClass->hCursor;
  X.hbrBackground = WndClass->hbrBackground;
  X.lpszMenuName = WndClass->lpszMenuName;
  X.lpszClassName = WndClass->lpszClassName;
  return RegisterClassEx(&X);
}

BOOL UnregisterClass(LPCSTR ClassName, HINSTANCE Instance) {
  TLock L(WinState().Lock);
  EnsureInitLocked();
  TWndClass* C = FindClassLocked(ClassName, Instance);
  if (!C || C->System) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  // Windows hold a plain pointer to their class, so the class must stay until the last of them has
  // been freed and the count is back to 0.
  if (C->WindowCount > 0) {
    SetLastError(ERROR_CLASS_HAS_WINDOWS);
    return FALSE;
  }
  auto& Cs = WinState().Classes;
  Cs.erase(std::remove_if(Cs.begin(), Cs.end(), [C](const auto& P) { return P.get() == C; }), Cs.end());
  return TRUE;
}

namespace {

void FillClassInfo(const TWndClass* C, WNDCLASSEX& X) {
  X.style = C->Style;
  X.lpfnWndProc = C->WndProc;
  X.cbClsExtra = C->ClsExtra;
  X.cbWndExtra = C->WndExtra;
  X.hInstance = C->Instance;
  X.hIcon = C->Icon;
  X.hIconSm = C->IconSm;
  X.hCursor = C->Cursor;
  X.hbrBackground = C->Background;
  // The strings point into the class and are good until it is unregistered. A menu given as an
  // atom comes back in its "#n" text form, an empty one as null.
  X.lpszMenuName = C->MenuName.empty() ? nullptr : C->MenuName.c_str();
  X.lpszClassName = C->Name.c_str();
}

}  // namespace

BOOL GetClassInfoEx(HINSTANCE Instance, LPCSTR ClassName, WNDCLASSEX* WndClass) {
  if (!WndClass) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  TLock L(WinState().Lock);
  EnsureInitLocked();
  TWndClass* C = FindClassLocked(ClassName, Instance);
  if (!C) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  FillClassInfo(C, *WndClass);
  // Success is the class atom, so callers should test for nonzero and not for TRUE.
  return C->Atom;
}

BOOL GetClassInfo(HINSTANCE Instance, LPCSTR ClassName, WNDCLASS* WndClass) {
  if (!WndClass) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  WNDCLASSEX X;
  const BOOL R = GetClassInfoEx(Instance, ClassName, &X);
  if (!R) return FALSE;
  WndClass->style = X.style;
  WndClass->lpfnWndProc = X.lpfnWndProc;
  WndClass->cbClsExtra = X.cbClsExtra;
  WndClass->cbWndExtra = X.cbWndExtra;
  WndClass->hInstance = X.hInstance;
  WndClass->hIcon = X.hIcon;
  WndClass->hCursor = X.hCursor;
  WndClass->hbrBackground = X.hbrBackground;
  WndClass->lpszMenuName = X.lpszMenuName;
  WndClass->lpszClassName = X.lpszClassName;
  return R;
}

Integer GetClassName(HWND Wnd, LPSTR ClassName, Integer MaxCount) {
  TLock L(WinState().Lock);
  TWnd* W = CheckWndLocked(Wnd);
  if (!W) return 0;
  if (!ClassName || MaxCount <= 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  return CopyText(W->Class->Name, ClassName, MaxCount);
}

// Negative indexes name fields of the class, others are byte offsets into its extra bytes. The
// class is shared, so all its windows give the same answer.
ULONG_PTR GetClassLongPtr(HWND Wnd, Integer Index) {
  TLock L(WinState().Lock);
  TWnd* W = CheckWndLocked(Wnd);
  if (!W) return 0;
  const TWndClass* C = W->Class;
  switch (Index) {
    case GCLP_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(C->Background);
    case GCLP_HCURSOR: return reinterpret_cast<ULONG_PTR>(C->Cursor);
    case GCLP_HICON: return reinterpret_cast<ULONG_PTR>(C->Icon);
    case GCLP_HICONSM: return reinterpret_cast<ULONG_PTR>(C->IconSm);
    case GCLP_HMODULE: return reinterpret_cast<ULONG_PTR>(C->Instance);
    case GCL_CBWNDEXTRA: return static_cast<ULONG_PTR>(C->WndExtra);
    case GCL_CBCLSEXTRA: return static_cast<ULONG_PTR>(C->ClsExtra);
    case GCLP_WNDPROC: return reinterpret_cast<ULONG_PTR>(C->WndProc);
    case GCL_STYLE: return C->Style;
    case GCW_ATOM: return C->Atom;
    default: break;
  }
  // The whole value must lie inside the extra bytes: with 16 of them and 8-byte values, offsets 0
  // to 8 pass. memcpy is used because the offset need not be aligned.
  if (Index >= 0 && static_cast<std::size_t>(Index) + sizeof(ULONG_PTR) <= C->Extra.size()) {
    ULONG_PTR V;
    std::memcpy(&V, C->Extra.data() + Index, sizeof V);
    return V;
  }
  SetLastError(ERROR_INVALID_INDEX);
  return 0;
}

// Stores NewLong in a pointer-valued slot and returns what it held, as the
// Set...LongPtr functions do.
namespace {
// T comes from the slot itself, so one body serves handles and window procedures alike.
template <typename T>
ULONG_PTR ExchangeHandle(T& Slot, LONG_PTR NewLong) {
  const ULONG_PTR Old = reinterpret_cast<ULONG_PTR>(Slot);
  Slot = reinterpret_cast<T>(NewLong);
  return Old;
}
}  // namespace

ULONG_PTR SetClassLongPtr(HWND Wnd, Integer Index, LONG_PTR NewLong) {
  TLock L(WinState().Lock);
  TWnd* W = CheckWndLocked(Wnd);
  if (!W) return 0;
  TWndClass* C = W->Class;
  ULONG_PTR Old = 0;
  switch (Index) {
    case GCLP_HBRBACKGROUND:
      return ExchangeHandle(C->Background, NewLong);
    case GCLP_HCURSOR:
      return ExchangeHandle(C->Cursor, NewLong);
    case GCLP_HICON:
      return ExchangeHandle(C->Icon, NewLong);
    case GCLP_HICONSM:
      return ExchangeHandle(C->IconSm, NewLong);
    // Windows copy the procedure when they are created, so a new one here reaches only windows
    // made later. The other fields are read through the class and change for its existing windows
    // too.
    case GCLP_WNDPROC:
      return ExchangeHandle(C->WndProc, NewLong);
    case GCL_STYLE:
      Old = C->Style;
      C->Style = static_cast<UINT>(NewLong);
      return Old;
    default: break;
  }
  if (Index >= 0 && static_cast<std::size_t>(Index) + sizeof(ULONG_PTR) <= C->Extra.size()) {
    std::memcpy(&Old, C->Extra.data() + Index, sizeof Old);
    std::memcpy(C->Extra.data() + Index, &NewLong, sizeof NewLong);
    return Old;
  }
  SetLastError(ERROR_INVALID_INDEX);
  return 0;
}

// Keeps the low 32 bits only, so fields that hold pointers or handles need GetClassLongPtr.
DWORD GetClassLong(HWND Wnd, Integer Index) { return static_cast<DWORD>(GetClassLongPtr(Wnd, Index)); }

DWORD SetClassLong(HWND Wnd, Integer Index, LONG NewLong) {
  return static_cast<DWORD>(SetClassLongPtr(Wnd, Index, NewLong));
}

// Settles class, parent, styles and place, puts the window into the tree while still hidden, and
// only then sends messages: the hook, WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE,
// WM_SIZE and WM_MOVE, with showing as the last step. The handle works from the first message on.
// Any handler may destroy the window, so it is looked up again after the sends and the result can
// be null.
HWND CreateWindowEx(DWORD ExStyle, LPCSTR ClassName, LPCSTR WindowName, DWORD Style, Integer X, Integer Y,
                    Integer Width, Integer Height, HWND Parent, HMENU Menu, HINSTANCE Instance, LPVOID Param) {
  TLock L(WinState().Lock);
  EnsureInitLocked();
  TWinState& S = WinState();
  CurrentQueueLocked();
  TWndClass* C = FindClassLocked(ClassName, Instance);
  if (!C || C->System) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  HWND RealParent = S.Desktop;
  HWND Owner = nullptr;
  // Parent has three meanings: HWND_MESSAGE puts the window under the message root, WS_CHILD makes
  // Parent the real parent, and otherwise it names the owner.
  if (Parent == HWND_MESSAGE) {
    RealParent = S.MessageRoot;
    Style &= ~WS_CHILD;
  } else if (Style & WS_CHILD) {
    if (!Parent) {
      SetLastError(ERROR_TLW_WITH_WSCHILD);
      return nullptr;
    }
    if (!CheckWndLocked(Parent)) return nullptr;
    RealParent = Parent;
  } else if (Parent && Parent != S.Desktop) {
    TWnd* P = CheckWndLocked(Parent);
    if (!P) return nullptr;
    // Only a top-level window can be an owner: passing a button's handle makes the window that
    // holds the button the owner.
    TWnd* Top = TopLevelOfLocked(P);
    Owner = Top ? Top->Handle : nullptr;
  }
  const bool TopLevel = RealParent == S.Desktop;
  const bool Overlapped = TopLevel && !(Style & (WS_POPUP | WS_CHILD));
  if (Overlapped) {
    // Overlapped windows always have a caption and clip their siblings.
    Style |= WS_CAPTION | WS_CLIPSIBLINGS;
    ExStyle |= WS_EX_WINDOWEDGE;
  }
  if (TopLevel) Style |= WS_CLIPSIBLINGS;
  // For X and Width the default also decides Y and Height, which are then ignored.
  if (Overlapped && (X == CW_USEDEFAULT || Width == CW_USEDEFAULT)) {
    const TRect Screen = ScreenRectLocked();
    if (X == CW_USEDEFAULT) {
      // Each defaulted window steps 26 further right and down, so the third lands at 26 * 2 + 26 =
      // 78, and the ninth starts over at 26. The default size is three quarters of the screen:
      // 1440 by 810 on 1920 by 1080.
      X = 26 * (GCascade % 8) + 26;
      Y = X;
      ++GCascade;
    }
    if (Width == CW_USEDEFAULT) {
      Width = Screen.Width() * 3 / 4;
      Height = Screen.Height() * 3 / 4;
    }
  }
  // Popups and children have no default placement, so CW_USEDEFAULT falls back to 0 for them.
  if (X == CW_USEDEFAULT) X = Y = 0;
  if (Y == CW_USEDEFAULT) Y = 0;
  if (Width == CW_USEDEFAULT) Width = Height = 0;
  if (Height == CW_USEDEFAULT) Height = 0;
  Width = std::max(Width, 0);
  Height = std::max(Height, 0);

  auto W = std::make_unique<TWnd>();
  W->Class = C;
  // WS_VISIBLE is held back, so the creation messages run on a hidden window and ShowWindow at the
  // end performs a real change. Style itself keeps the bit.
  W->Style = Style & ~WS_VISIBLE;
  W->ExStyle = ExStyle;
  W->WndProc = C->WndProc;
  W->Parent = RealParent;
  W->Owner = Owner;
  W->WindowRect = Bounds(X, Y, Width, Height);
  // Until WM_NCCALCSIZE has been answered, the client area covers the whole window.
  W->ClientRect = TRect(0, 0, Width, Height);
  W->NormalRect = W->WindowRect;
  // For a child window the Menu parameter carries its control id.
  W->Id = (Style & WS_CHILD) ? reinterpret_cast<LONG_PTR>(Menu) : 0;
  W->Instance = Instance;
  W->Extra.assign(static_cast<std::size_t>(C->WndExtra), 0);
  W->ThreadId = CurrentThreadId();
  // Raw outlives the move into the slot table and is usable while the lock is held; past the
  // unlock only the handle H is used.
  TWnd* Raw = W.get();
  const HWND H = AllocHandleLocked(std::move(W));
  if (!H) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  ++C->WindowCount;
  TWnd* P = FindWndLocked(RealParent);
  // A new child goes to the end of the list and so lies below its siblings. A top-level window is
  // moved to the top right after.
  P->Children.push_back(H);
  if (TopLevel) PlaceInZOrderLocked(Raw, HWND_TOP, true);
  if (TopLevel) {
    Raw->Surface = Backend().CreateSurface(Raw->WindowRect);
    Raw->Surface->SetOwner(H);
    Raw->Dpi = DpiForRect(Raw->WindowRect);
    Raw->Surface->SetWindowStyle(Raw->Style, Raw->ExStyle);
    RestackSurfacesLocked();
  }

  CREATESTRUCT CS;
  CS.lpCreateParams = Param;
  CS.hInstance = Instance;
  CS.hMenu = Menu;
  CS.hwndParent = Parent == HWND_MESSAGE ? nullptr : Parent;
  CS.x = X;
  CS.y = Y;
  CS.cx = Width;
  CS.cy = Height;
  CS.style = static_cast<LONG>(Style);
  CS.lpszName = WindowName;
  CS.lpszClass = ClassName;
  CS.dwExStyle = ExStyle;
  L.unlock();

  // Gives up on a half-made window without WM_DESTROY. A hook's refusal frees it silently, as it
  // has not seen WM_NCCREATE; a refusal from WM_NCCREATE is still followed by WM_NCDESTROY,
  // provided the window exists.
  auto Abandon = [&](bool SendNcDestroy) -> HWND {
    if (SendNcDestroy) SendMessage(H, WM_NCDESTROY, 0, 0);
    TLock L2(WinState().Lock);
    if (TWnd* Dead = FindWndLocked(H)) FreeWindowLocked(Dead);
    return nullptr;
  };

  CBT_CREATEWND Cbt{&CS, TopLevel ? HWND_TOP : HWND_BOTTOM};
  bool Handled = false;
  if (CallHooks(WH_CBT, HCBT_CREATEWND, reinterpret_cast<WPARAM>(H), reinterpret_cast<LPARAM>(&Cbt), Handled) != 0)
    return Abandon(false);

  // This message arrives ahead of WM_NCCREATE, so a window procedure must cope with it before it
  // has set up any data for the window.
  if (HasTrackingSize(Style)) {
    MINMAXINFO MM;
    MM.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    MM.ptMaxTrackSize = {GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
    SendMessage(H, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&MM));
    TLock L2(WinState().Lock);
    if (TWnd* Me = FindWndLocked(H)) {
      TRect& R = Me->WindowRect;
      const Integer Cx = std::clamp(R.Width(), std::min(MM.ptMinTrackSize.X, MM.ptMaxTrackSize.X), MM.ptMaxTrackSize.X);
      const Integer Cy = std::clamp(R.Height(), std::min(MM.ptMinTrackSize.Y, MM.ptMaxTrackSize.Y), MM.ptMaxTrackSize.Y);
      R = Bounds(R.Left, R.Top, Cx, Cy);
      // CS follows the clamped size, so WM_NCCREATE and WM_CREATE report the size the window
      // really has.
      CS.cx = Cx;
      CS.cy = Cy;
      if (Me->Surface) Me->Surface->SetBounds(R);
    }
  }
  if (!SendMessage(H, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&CS))) return Abandon(IsWindow(H));
  {
    TLock L2(WinState().Lock);
    TWnd* Me = FindWndLocked(H);
    if (!Me) return nullptr;
    TRect R = Me->WindowRect;
    L2.unlock();
    // With FALSE the message takes one rectangle: the window's goes in, the client area comes out
    // in the same coordinates.
    SendMessage(H, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&R));
    L2.lock();
    Me = FindWndLocked(H);
    if (!Me) return nullptr;
    R.Right = std::max(R.Right, R.Left);
    R.Bottom = std::max(R.Bottom, R.Top);
    // Stored relative to the window's corner: an answer of (104, 123, 296, 196) for a window at
    // (100, 100) is kept as (4, 23, 196, 96).
    Me->ClientRect = TRect(R.Left - Me->WindowRect.Left, R.Top - Me->WindowRect.Top,
                           R.Right - Me->WindowRect.Left, R.Bottom - Me->WindowRect.Top);
  }
  // From here on a failure needs the full DestroyWindow, since the handler may already have made
  // children or other state that WM_DESTROY cleans up.
  if (SendMessage(H, WM_CREATE, 0, reinterpret_cast<LPARAM>(&CS)) == -1) {
    DestroyWindow(H);
    return nullptr;
  }
  L.lock();
  if (!FindWndLocked(H)) return nullptr;
  NotifyParentsLocked(L, H, static_cast<WORD>(WM_CREATE));
  SendSizeMoveLocked(L, H, false);
  // Style is the local value, which still has the WS_VISIBLE bit that was kept out of the window.
  const bool Show = FindWndLocked(H) != nullptr && (Style & WS_VISIBLE);
  L.unlock();
  if (Show) {
    if (Style & WS_MAXIMIZE)
      ShowWindow(H, SW_SHOWMAXIMIZED);
    else if (Style & WS_MINIMIZE)
      ShowWindow(H, SW_SHOWMINIMIZED);
    else
      ShowWindow(H, SW_SHOW);
  }
  return IsWindow(H) ? H : nullptr;
}

HWND CreateWindow(LPCSTR ClassName, LPCSTR WindowName, DWORD Style, Integer X, Integer Y, Integer Width,
                  Integer Height, HWND Parent, HMENU Menu, HINSTANCE Instance, LPVOID Param) {
  return CreateWindowEx(0, ClassName, WindowName, Style, X, Y, Width, Height, Parent, Menu, Instance, Param);
}

namespace {

// Sends WM_DESTROY from the parent down to its children. DestroySent makes sure that no window
// gets it twice. The children are read after the message, as the handler may have destroyed some
// or added others.
void SendDestroyDown(HWND Wnd) {
  {
    TLock L(WinState().Lock);
    TWnd* W = FindWndLocked(Wnd);
    if (!W || W->DestroySent) return;
    W->Destroying = true;
    W->DestroySent = true;
    // The caret of a window being destroyed goes with it.
    if (TThreadQueue* Q = QueueOfLocked(W->ThreadId); Q && Q->Caret.Wnd == Wnd) Q->Caret = TCaretState{};
  }
  SendMessage(Wnd, WM_DESTROY, 0, 0);
  std::vector<HWND> Kids;
  {
    TLock L(WinState().Lock);
    if (TWnd* W = FindWndLocked(Wnd)) Kids = W->Children;
  }
  for (HWND K : Kids) SendDestroyDown(K);
}

// The way back up: children get WM_NCDESTROY and are freed before their parent. The window is
// freed after its own message, so its handle still works inside the handler.
void SendNcDestroyUp(HWND Wnd) {
  std::vector<HWND> Kids;
  {
    TLock L(WinState().Lock);
    TWnd* W = FindWndLocked(Wnd);
    if (!W) return;
    Kids = W->Children;
  }
  for (HWND K : Kids) {
    SendDestroyDown(K);  // children made while their parent was dying
    SendNcDestroyUp(K);
  }
  SendMessage(Wnd, WM_NCDESTROY, 0, 0);
  TLock L(WinState().Lock);
  if (TWnd* W = FindWndLocked(Wnd)) FreeWindowLocked(W);
}

}  // namespace

// Only the thread that created a window may destroy it. The order is hook, parents, owned windows,
// hiding, then activation, focus and capture moved elsewhere, and last the destroy messages and
// the release of the window. Everything up to WM_DESTROY thus still finds the whole branch alive.
BOOL DestroyWindow(HWND Wnd) {
  TLock L(WinState().Lock);
  TWinState& S = WinState();
  TWnd* W = CheckWndLocked(Wnd);
  if (!W) return FALSE;
  if (Wnd == S.Desktop || Wnd == S.MessageRoot || W->ThreadId != CurrentThreadId()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  // A second call, such as one from the window's own WM_DESTROY handler, reports success and
  // leaves the work to the first.
  if (W->Destroying) return TRUE;
  L.unlock();

  bool Handled = false;
  if (CallHooks(WH_CBT, HCBT_DESTROYWND, reinterpret_cast<WPARAM>(Wnd), 0, Handled) != 0) return FALSE;
  L.lock();
  W = FindWndLocked(Wnd);
  if (!W || W->Destroying) return W ? TRUE : FALSE;
  // Set again after the hook, which ran without the lock. DestroySent stays clear until WM_DESTROY
  // goes out, so SendDestroyDown does not mistake this window for one already told.
  W->Destroying = true;
  NotifyParentsLocked(L, Wnd, static_cast<WORD>(WM_DESTROY));

  // Owned windows first.
  std::vector<HWND> Owned;
  for (HWND H : TopLevelWindowsLocked())
    if (TWnd* X = FindWndLocked(H); X && X->Owner == Wnd) Owned.push_back(H);
  W = FindWndLocked(Wnd);
  const bool Child = W && !IsTopLevelLocked(W);
  const bool Visible = W && (W->Style & WS_VISIBLE);
  L.unlock();
  for (HWND H : Owned) DestroyWindow(H);

  if (Visible) {
    // ShowWindow sends WM_SHOWWINDOW and hands the focus to the parent; a top-level window is
    // hidden through SetWindowPos alone.
    if (Child)
      ShowWindow(Wnd, SW_HIDE);
    else
      SetWindowPos(Wnd, nullptr, 0, 0, 0, 0,
                   SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  }
  L.lock();
  W = FindWndLocked(Wnd);
  if (!W) return TRUE;
  TThreadQueue& Q = CurrentQueueLocked();
  // Noted before activation is passed on, as that step can itself move the focus and the capture.
  const bool WasActive = Q.Active == Wnd;
  const bool FocusInside = Q.Focus == Wnd || IsDescendantLocked(Wnd, Q.Focus);
  const HWND Capture = (Q.Capture == Wnd || IsDescendantLocked(Wnd, Q.Capture)) ? Q.Capture : nullptr;
  const HWND Parent = W->Parent;
  L.unlock();
  if (WasActive) ActivateOtherWindow(Wnd);
  {
    TLock L2(WinState().Lock);
    TThreadQueue& Q2 = CurrentQueueLocked();
    // Checked a second time: if activating another window has already taken the focus out, it must
    // not be moved again. A child gives it to its parent, a top-level window to nobody.
    const bool StillInside = Q2.Focus == Wnd || IsDescendantLocked(Wnd, Q2.Focus);
    L2.unlock();
    if (FocusInside && StillInside) SetFocusImpl(Child ? Parent : nullptr);
  }
  if (Capture) {
    L.lock();
    TThreadQueue& Q3 = CurrentQueueLocked();
    // The capture is dropped only if the same window still has it, and that window, possibly a
    // descendant, is told after the lock is released.
    const bool Still = Q3.Capture == Capture;
    if (Still) Q3.Capture = nullptr;
    L.unlock();
    if (Still) SendMessage(Capture, WM_CAPTURECHANGED, 0, 0);
  }
  ClipboardWindowDestroying(Wnd);
  SendDestroyDown(Wnd);
  SendNcDestroyUp(Wnd);
  return TRUE;
}

// Leaves the last error alone on a dead handle, unlike calls that go through CheckWndLocked.
BOOL IsWindow(HWND Wnd) {
  TLock L(WinState().Lock);
  EnsureInitLocked();
  return FindWndLocked(Wnd) ? TRUE : FALSE;
}

BOOL IsChild(HWND Parent, HWND Wnd) {
  TLock L(WinState().Lock);
  EnsureInitLocked();
  TWnd* W = FindWndLocked(Wnd);
  // Only the WS_CHILD chain counts, as in Windows.
  while (W && (W->Style & WS_CHILD) && !IsTopLevelLocked(W)) {
    if (W->Parent == Parent) return TRUE;
    W = FindWndLocked(W->Parent);
  }
  return FALSE;
}

BOOL IsWindowVisible(HWND Wnd) {
  TLock L(WinState().Lock);
  TWnd* W = CheckWndLocked(Wnd);
  return W && IsVisibleLocked(W) ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND Wnd) {
  TLock L(WinState().Lock);
  TWnd* W = CheckWndLocked(Wnd);
  return W && !(W->Style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL IsIconic(HWND Wnd) {
  TLock L(WinState().Lock);
  TWnd* W = CheckWndLocked(Wnd);
  return W && (W->Style & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND Wnd) {
  TLock L(WinState().Lock);
  TWnd* W = CheckWndLocked(Wnd);
  return W && (W->Style & WS_MAXIMIZE) ? TRUE : FALSE;
}

BOOL IsWindowUnicode(HWND Wnd) { return IsWindow(Wnd); }

// Returns whether the window was disabled before, not whether the call worked.
BOOL EnableWindow(HWND Wnd, BOOL Enable) {
  TLock L(WinState().Lock);
  TWnd* W = CheckWndLocked(Wnd);
  if (!W) return FALSE;
  const bool WasDisabled = (W->Style & WS_DISABLED) != 0;
  // No change, no messages: enabling an enabled window or disabling a disabled one ends here.
  if (WasDisabled == !Enable) return WasDisabled ? TRUE : FALSE;
  L.unlock();
  // Sent while the window is still enabled, so it can let go of the mouse and end what it was
  // doing first.
  if (!Enable) SendMessage(Wnd, WM_CANCELMODE, 0, 0);
  L.lock();
  W = FindWndLocked(Wnd);
  if (!W) return WasDisabled ? TRUE : FALSE;
  if (Enable)
    W->Style &= ~WS_DISABLED;
  else
    W->Style |= WS_DISABLED;
  TThreadQueue* Q = QueueOfLocked(W->ThreadId);
  // Covers focus on the window or on anything inside it. It is worked out before WM_ENABLE, whose
  // handler may change the tree, and the focus then goes to no window at all.
  const bool LoseFocus = !Enable && Q && (Q->Focus == Wnd || IsDescendantLocked(Wnd, Q->Focus));
  L.unlock();
  SendMessage(Wnd, WM_ENABLE, Enable ? TRUE : FALSE, 0);
  if (LoseFocus) SetFocusImpl(nullptr);
  return WasDisabled ? TRUE : FALSE;
}

HWND GetDesktopWindow() {
  TLock L(WinState().Lock);
  EnsureInitLocked();
  return WinState().Desktop;
}

HWND GetParent(HWND Wnd) {
  TLock L(WinState().Lock);
  TWnd* W = CheckWndLocked(Wnd);
  if (!W) return nullptr;
  if (!IsTopLevelLocked(W)) return W->Parent;
  // For a top-level window the answer is its owner, and only for popups; an owned overlapped
  // window gives null.
  return (W->Style & WS_POPUP) ? W->Owner : nullptr;
}

// Moves a window to another place in the tree and returns its old parent. Null means the desktop.
// WS_CHILD and WS_POPUP stay as they are, so the caller changes them where needed.
HWND SetParent(HWND Wnd, HWND NewParent) {
  TLock L(WinState().Lock);
  TWinState& S = WinState();
  TWnd* W = CheckWndLocked(Wnd);
  if (!W) return nullptr;
  HWND NP = NewParent ? NewParent : S.Desktop;
  if (NewParent == HWND_MESSAGE) NP = S.MessageRoot;
  TWnd* P = CheckWndLocked(NP);
  if (!P) return nullptr;
  // A window placed under its own descendant would form a circle cut off from the desktop.
  if (NP == Wnd || IsDescendantLocked(Wnd, NP) || Wnd == S.Desktop) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const HWND Old = W->Parent;
  if (Old == NP) return Old;
  const bool Visible = IsVisibleLocked(W);
  // Must run before Parent changes, as the visible area is worked out by climbing the current
  // parents.
  if (Visible) ExposeAreaLocked(VisibleRegionLocked(W, false, false, false), Wnd);
  if (TWnd* OP = FindWndLocked(Old)) {
    auto& C = OP->Children;
    C.erase(std::remove(C.begin(), C.end(), Wnd), C.end());
  }
  W->Parent = NP;
  // The front of the list is the top, so the window lies above its new siblings.
  P->Children.insert(P->Children.begin(), Wnd);
  const bool TopNow = NP == S.Desktop;
  // A surface comes and goes with being a child of the desktop. A new one knows nothing of the
  // window yet, so owner, style, layering and visibility are all handed over.
  if (TopNow && !W->Surface) {
    W->Surface = Backend().CreateSurface(W->WindowRect);
    W->Surface->SetOwner(Wnd);
    W->Surface->SetWindowStyle(W->Style, W->ExStyle);
    ApplyLayerLocked(W);
    W->Surface->SetVisible((W->Style & WS_VISIBLE) != 0);
  } else if (!TopNow && W->Surface) {
    W->Surface.reset();
  }
  if (TopNow) PlaceInZOrderLocked(W, HWND_TOP, true);
  RestackSurfacesLocked();
  // A child cannot be the active window, so its new top-level window takes that place, without
  // activation messages.
  if (TThreadQueue* Q = QueueOfLocked(W->ThreadId); Q && Q->Active == Wnd && !TopNow) {
    TWnd* T = TopLevelOfLocked(W);
    Q->Active = T ? T->Handle : nullptr;
  }
  if (IsVisibleLocked(W)) InvalidateWholeLocked(W, true);
  return Old;
}

HWND GetAncestor(HWND Wnd, UINT Flags) {
  TLock L(WinState().Lock);
  TWinState& S = WinState();
  TWnd* W = CheckWndLocked(Wnd);
  if (!W) return nullptr;
  if (Wnd == S.Desktop || Wnd == S.MessageRoot) return nullptr;
  switch (Flags) {
    case GA_PARENT: return W->Parent;
    case GA_ROOT: return TopLevelOfLocked(W)->Handle;
    case GA_ROOTOWNER: {
      TWnd* T = TopLevelOfLocked(W);
      // Owners can be set freely, so a circle is possible; the set ends the climb when a window
      // comes round again.
      std::set<HWND> Seen;
      while (T && T->Owner && Seen.insert(T->Handle).second) {
        TWnd* O = FindWndLocked(T->Owner);
        if (!O) break;
        T = TopLevelOfLocked(O);
      }
      return T ? T->Handle : nullptr;
    }
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
  }
}

HWND GetWindow(HWND Wnd, UINT Cmd) {
  TLock L(WinState().Lock);
  TWnd* W = CheckWndLocked(Wnd);
  if (!W) return nullptr;
  auto Siblings = [&]() -> const std::vector<HWND>* {
    TWnd* P = FindWndLocked(W->Parent);
    return P ? &P->Children : nullptr;
  };
  switch (Cmd) {
    case GW_HWNDFIRST:
    case GW_HWNDLAST: {
      const auto* Sib = Siblings();
      // The desktop has no parent and so no siblings, and it counts as its own first and last.
      if (!Sib || Sib->empty()) return Sib ? nullptr : Wnd;
      return Cmd == GW_HWNDFIRST ? Sib->front() : Sib->back();
    }
    case GW_HWNDNEXT:
    case GW_HWNDPREV: {
      const auto* Sib = Siblings();
      if (!Sib) return nullptr;
      auto It = std::find(Sib->begin(), Sib->end(), Wnd);
      if (It == Sib->end()) return nullptr;
      // The list runs from top to bottom, so the next window is the one directly below.
      if (Cmd == GW_HWNDNEXT) return (It + 1) == Sib->end() ? nullptr : *(It + 1);
      return It == Sib->begin() ? nullptr : *(It - 1);
    }
    case GW_OWNER: return W->Owner;
    case GW_CHILD: return W->Children.empty() ? nullptr : W->Children.front();
    case GW_ENABLEDPOPUP:
      // Finds the topmost window that is visible, enabled and owned by Wnd directly; windows owned
      // at second hand are not considered.
      for (HWND H : TopLevelWindowsLocked()) {
        TWnd* X = FindWndLocked(H);
        if (X && X->Owner == Wnd && (X->Style & WS_VISIBLE) && !(X->Style & WS_DISABLED)) return H;
      }
      return nullptr;
    default:
      SetLastError(ERROR_INVALID_GW_COMMAND);
      return nullptr;
  }
}

HWND GetTopWindow(HWND Wnd) {
  if (!Wnd) Wnd = GetDesktopWindow();
  return GetWindow(Wnd, GW_CHILD);
}

HWND GetNextWindow(HWND Wnd, UINT Cmd) { return GetWindow(Wnd, Cmd); }

namespace {

// Lists each window before its own children and goes through a branch completely before the next
// sibling. The lock must be held.
void CollectDescendants(HWND Wnd, std::vector<HWND>& Out) {
  TWnd* W = FindWndLocked(Wnd);
  if (!W) return;
  for (HWND H : W->Children) {
    Out.push_back(H);
    CollectDescendants(H, Out);
  }
}

// Works through a copied list without holding the lock, so the callback may create or destroy
// windows. Handles that died meanwhile are skipped, and windows made meanwhile are not visited. A
// zero from the callback stops the walk and makes the result FALSE.
BOOL Enumerate(const std::vector<HWND>& List, WNDENUMPROC Proc, LPARAM Param) {
  if (!Proc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  for (HWND H : List)
    if (IsWindow(H) && !Proc(H, Param)) return FALSE;
  return TRUE;
}

}  // namespace

BOOL EnumWindows(WNDENUMPROC Proc, LPARAM Param) {
  std::vector<HWND> List;
  {
    TLock L(WinState().Lock);
    List = TopLevelWindowsLocked();
  }
  return Enumerate(List, Proc, Param);
}

BOOL EnumChildWindows(HWND Parent, WNDENUMPROC Proc, LPARAM Param) {
  std::vector<HWND> List;
  {
    TLock L(WinState().Lock);
    EnsureInitLocked();
    // Without a parent the list covers the entire desktop tree, top-level windows included.
    if (!Parent) {
      for (HWND H : TopLevelWindowsLocked()) {
        List.push_back(H);
        CollectDescendants(H, List);
      }
    } else {
      if (!CheckWndLocked(Parent)) return FALSE;
      CollectDescendants(Parent, List);
    }
  }
  return Enumerate(List, Proc, Param);
}

BOOL EnumThreadWindows(DWORD ThreadId, WNDENUMPROC Proc, LPARAM Param) {
  std::vector<HWND> List;
  {
    TLock L(WinState().Lock);
    for (HWND H : TopLevelWindowsLocked())
      if (TWnd* W = FindWndLocked(H); W && W->ThreadId == ThreadId) List.push_back(H);
  }
  return Enumerate(List, Proc, Param);
}

// Searches direct children only, topmost first. A null class or window name matches everything,
// and a class name that is not registered ends the search with null.
HWND FindWindowEx(HWND Parent, HWND ChildAfter, LPCSTR ClassName, LPCSTR WindowName) {
  TLock L(WinState().Lock);
  EnsureInitLocked();
  TWinState& S = WinState();
  HWND P = Parent ? Parent : S.Desktop;
  if (Parent == HWND_MESSAGE) P = S.MessageRoot;
  TWnd* PW = CheckWndLocked(P);
  if (!PW) return nullptr;
  TWndClass* C = nullptr;
  if (ClassName) {
    C = FindClassLocked(ClassName, nullptr);
    if (!C) return nullptr;
  }
  bool Started = ChildAfter == nullptr;
  for (HWND H : PW->Children) {
    // All windows up to and including ChildAfter are passed over, so if it is not a child here
    // nothing is found. Passing the last result back in finds the next match.
    if (!Started) {
      Started = H == ChildAfter;
      continue;
    }
    TWnd* W = FindWndLocked(H);
    if (!W) continue;
    // Classes are compared by name, so windows of a class with the same name from another instance
    // match as well.
    if (C && !SameText(W->Class->Name, C->Name)) continue;
    if (WindowName && !SameText(W->Text, WindowName)) continue;
    return H;
  }
  return nullptr;
}

HWND FindWindow(LPCSTR ClassName, LPCSTR WindowName) { return FindWindowEx(nullptr, nullptr, ClassName, WindowName); }

DWORD GetWindowThreadProcessId(HWND Wnd, DWORD* ProcessId) {
  TLock L(WinState().Lock);
  TWnd* W = CheckWndLocked(Wnd);
  if (!W) return 0;
  if (ProcessId) *ProcessId = static_cast<DWORD>(::getpid());
  return W->ThreadId;
}

DWORD GetCurrentThreadId() { return CurrentThreadId(); }

DWORD GetCurrentProcessId() { return static_cast<DWORD>(::getpid()); }

LONG_PTR GetWindowLongPtr(HWND Wnd, Integer Index) {
  TLock L(WinState().Lock);
  TWnd* W = CheckWndLocked(Wnd);
  if (!W) return 0;
  switch (Index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(W->WndProc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(W->Instance);
    case GWLP_HWNDPARENT:
      // One index, two meanings: the owner of a top-level window, the parent of a child.
      return reinterpret_cast<LONG_PTR>(IsTopLevelLocked(W) ? W->Owner : W->Parent);
    case GWLP_ID: return W->Id;
    case GWL_STYLE: return static_cast<LONG_PTR>(W->Style);
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(W->ExStyle);
    case GWLP_USERDATA: return W->UserData;
    default: break;
  }
  if (Index >= 0 && static_cast<std::size_t>(Index) + sizeof(LONG_PTR) <= W->Extra.size()) {
    LONG_PTR V;
    std::memcpy(&V, W->Extra.data() + Index, sizeof V);
    return V;
  }
  SetLastError(ERROR_INVALID_INDEX);
  return 0;
}

LONG_PTR SetWindowLongPtr(HWND Wnd, Integer Index, LONG_PTR NewLong) {
  TLock L(WinState().Lock);
  TWnd* W = CheckWndLocked(Wnd);
  if (!W) return 0;
  LONG_PTR Old = 0;
  switch (Index) {
    case GWLP_WNDPROC:
      return static_cast<LONG_PTR>(ExchangeHandle(W->WndProc, NewLong));
    case GWLP_HINSTANCE:
      return static_cast<LONG_PTR>(ExchangeHandle(W->Instance, NewLong));
    case GWLP_HWNDPARENT: {
      // A child's parent is reported but not changed here; that takes SetParent.
      if (!IsTopLevelLocked(W)) return reinterpret_cast<LONG_PTR>(W->Parent);
      Old = reinterpret_cast<LONG_PTR>(W->Owner);
      HWND NewOwner = reinterpret_cast<HWND>(NewLong);
      TWnd* O = NewOwner ? FindWndLocked(NewOwner) : nullptr;
      if (O) O = TopLevelOfLocked(O);
      // The owner is raised to its top-level window. A dead handle, null or the window itself
      // leaves it without an owner. The z-order is not touched.
      W->Owner = (O && O != W) ? O->Handle : nullptr;
      return Old;
    }
    case GWLP_ID:
      Old = W->Id;
      W->Id = NewLong;
      return Old;
    case GWLP_USERDATA:
      Old = W->UserData;
      W->UserData = NewLong;
      return Old;
    case GWL_STYLE:
    case GWL_EXSTYLE: {
      // The handler of WM_STYLECHANGING may edit styleNew, so the style is taken from SS after the
      // send and not from NewLong.
      STYLESTRUCT SS;
      SS.styleOld = Index == GWL_STYLE ? W->Style : W->ExStyle;
      SS.styleNew = static_cast<DWORD>(NewLong);
      L.unlock();
      SendMessage(Wnd, WM_STYLECHANGING, static_cast<WPARAM>(Index), reinterpret_cast<LPARAM>(&SS));
      L.lock();
      W = FindWndLocked(Wnd);
      if (!W) return 0;
      if (Index == GWL_STYLE) {
        W->Style = SS.styleNew;
      } else {
        W->ExStyle = SS.styleNew;
        // Dropping WS_EX_LAYERED forgets the stored opacity and key, so setting the bit again
        // later starts from a fully opaque window.
        if (!(W->ExStyle & WS_EX_LAYERED) && W->LayerFlags) {
          W->LayerAlpha = 255;
          W->LayerKey = 0;
          W->LayerFlags = 0;
          ApplyLayerLocked(W);
        }
      }
      // Changing WS_VISIBLE this way shows or hides the surface directly, without WM_SHOWWINDOW or
      // activation.
      if (W->Surface) W->Surface->SetVisible((W->Style & WS_VISIBLE) != 0);
      L.unlock();
      SendMessage(Wnd, WM_STYLECHANGED, static_cast<WPARAM>(Index), reinterpret_cast<LPARAM>(&SS));
      return static_cast<LONG_PTR>(SS.styleOld);
    }
    default: break;
  }
  if (Index >= 0 && static_cast<std::size_t>(Index) + sizeof(LONG_PTR) <= W->Extra.size()) {
    std::memcpy(&Old, W->Extra.data() + Index, sizeof Old);
    std::memcpy(W->Extra.data() + Index, &NewLong, sizeof NewLong);
    return Old;
  }
  SetLastError(ERROR_INVALID_INDEX);
  return 0;
}

LONG GetWindowLong(HWND Wnd, Integer Index) {
  if (Index >= 0) {
    // Extra bytes are read four at a time here.
    TLock L(WinState().Lock);
    TWnd* W = CheckWndLocked(Wnd);
    if (!W) return 0;
    // The bound is for a LONG: with 8 extra bytes offsets 0 to 4 pass, while the 8-byte
    // GetWindowLongPtr accepts only 0.
    if (static_cast<std::size_t>(Index) + sizeof(LONG) > W->Extra.size()) {
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
    }
    LONG V;
    std::memcpy(&V, W->Extra.data() + Index, sizeof V);
    return V;
  }
  return static_cast<LONG>(GetWindowLongPtr(Wnd, Index));
}

LONG SetWindowLong(HWND Wnd, Integer Index, LONG NewLong) {
  if (Index >= 0) {
    TLock L(WinState().Lock);
    TWnd* W = CheckWndLocked(Wnd);
    if (!W) return 0;
    if (static_cast<std::size_t>(Index) + sizeof(LONG) > W->Extra.size()) {
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
    }
    LONG Old;
    std::memcpy(&Old, W->Extra.data() + Index, sizeof Old);
    std::memcpy(W->Extra.data() + Index, &NewLong, sizeof NewLong);
    return Old;
  }
  // Styles are unsigned 32-bit values; keep them from sign extension.
  const LONG_PTR V = (Index == GWL_STYLE || Index == GWL_EXSTYLE)
                         ? static_cast<LONG_PTR>(static_cast<DWORD>(NewLong))
                         : static_cast<LONG_PTR>(NewLong);
  return static_cast<LONG>(SetWindowLongPtr(Wnd, Index, V));
}

BOOL SetLayeredWindowAttributes(HWND Wnd, COLORREF Key, BYTE Alpha, DWORD Flags) {
  TLock L(WinState().Lock);
  TWnd* W = CheckWndLocked(Wnd);
  if (!W) return FALSE;
  // The window must already have WS_EX_LAYERED, and unknown flags are refused before anything is
  // stored.
  if (!(W->ExStyle & WS_EX_LAYERED) || (Flags & ~(LWA_COLORKEY | LWA_ALPHA))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Kept in the window as well as passed to the surface, so that SetParent can apply them to a new
  // surface and GetLayeredWindowAttributes can report them.
  W->LayerAlpha = Alpha;
  W->LayerKey = Key & 0xFFFFFF;
  W->LayerFlags = Flags;
  ApplyLayerLocked(W);
  return TRUE;
}

BOOL GetLayeredWindowAttributes(HWND Wnd, COLORREF* Key, BYTE* Alpha, DWORD* Flags) {
  TLock L(WinState().Lock);
  TWnd* W = CheckWndLocked(Wnd);
  if (!W) return FALSE;
  if (!(W->ExStyle & WS_EX_LAYERED)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (Key) *Key = W->LayerKey;
  if (Alpha) *Alpha = W->LayerAlpha;
  if (Flags) *Flags = W->LayerFlags;
  return TRUE;
}

Integer GetWindowText(HWND Wnd, LPSTR Buffer, Integer MaxCount) {
  if (!Buffer || MaxCount <= 0) {
    if (!IsWindow(Wnd)) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  // Ended first, so the caller has a valid empty string even when the handle is dead or the window
  // ignores WM_GETTEXT.
  Buffer[0] = 0;
  if (!IsWindow(Wnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  // The text is asked for by message, which lets a control supply its own instead of the stored
  // title.
  return static_cast<Integer>(SendMessage(Wnd, WM_GETTEXT, static_cast<WPARAM>(MaxCount), reinterpret_cast<LPARAM>(Buffer)));
}

Integer GetWindowTextLength(HWND Wnd) {
  if (!IsWindow(Wnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  return static_cast<Integer>(SendMessage(Wnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL SetWindowText(HWND Wnd, LPCSTR Text) {
  if (!IsWindow(Wnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  return SendMessage(Wnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Text ? Text : "")) ? TRUE : FALSE;
}

String GetWindowTextString(HWND Wnd) {
  const Integer Len = GetWindowTextLength(Wnd);
  if (Len <= 0) return {};
  // One byte more than the length, as GetWindowText needs room for the terminator.
  String S(static_cast<std::size_t>(Len) + 1, '\0');
  const Integer N = GetWindowText(Wnd, S.data(), Len + 1);
  // Cut to what was really copied: the text may have changed since its length was asked for.
  S.resize(static_cast<std::size_t>(std::max(N, 0)));
  return S;
}

BOOL SetProp(HWND Wnd, LPCSTR Name, HANDLE Data) {
  TLock L(WinState().Lock);
  TWnd* W = CheckWndLocked(Wnd);
  if (!W) return FALSE;
  if (!Name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Atoms and strings share one list in text form. A name that is already there gets the new
  // value, so each name has one entry. The window just holds the value and does not own what it
  // refers to.
  const String N = NameOf(Name);
  for (auto& P : W->Props)
    if (SameText(P.first, N)) {
      P.second = Data;
      return TRUE;
    }
  W->Props.emplace_back(N, Data);
  return TRUE;
}

HANDLE GetProp(HWND Wnd, LPCSTR Name) {
  TLock L(WinState().Lock);
  TWnd* W = CheckWndLocked(Wnd);
  if (!W || !Name) return nullptr;
  const String N = NameOf(Name);
  for (auto& P : W->Props)
    if (SameText(P.first, N)) return P.second;
  return nullptr;
}

HANDLE RemoveProp(HWND Wnd, LPCSTR Name) {
  TLock L(WinState().Lock);
  TWnd* W = CheckWndLocked(Wnd);
  if (!W || !Name) return nullptr;
  const String N = NameOf(Name);
  for (auto It = W->Props.begin(); It != W->Props.end(); ++It)
    if (SameText(It->first, N)) {
      HANDLE D = It->second;
      W->Props.erase(It);
      return D;
    }
  return nullptr;
}

// The single path for moving, sizing, restacking, showing and hiding. It asks with
// WM_WINDOWPOSCHANGING, lets WM_NCCALCSIZE work out the client area, stores the result in window
// and surface, marks areas for repainting, settles activation and reports with
// WM_WINDOWPOSCHANGED. Nothing is written to the window before the first two messages are over, so
// a handler that destroys it leaves no half-made change.
BOOL SetWindowPos(HWND Wnd, HWND InsertAfter, Integer X, Integer Y, Integer CX, Integer CY, UINT Flags) {
  TLock L(WinState().Lock);
  TWinState& S = WinState();
  TWnd* W = CheckWndLocked(Wnd);
  if (!W) return FALSE;
  if (Wnd == S.Desktop || Wnd == S.MessageRoot) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  // HWND_TOP is null, so a call that passes no window to go behind falls under the special values
  // too.
  const bool Special = InsertAfter == HWND_TOP || InsertAfter == HWND_BOTTOM || InsertAfter == HWND_TOPMOST ||
                       InsertAfter == HWND_NOTOPMOST;
  if (!(Flags & SWP_NOZORDER) && !Special) {
    TWnd* A = CheckWndLocked(InsertAfter);
    if (!A) return FALSE;
    // The z-order exists only among siblings, so a window with another parent cannot serve as the
    // reference.
    if (A->Parent != W->Parent) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    if (InsertAfter == Wnd) Flags |= SWP_NOZORDER;
  }
  // A show or hide that changes nothing is dropped.
  if ((Flags & SWP_SHOWWINDOW) && (W->Style & WS_VISIBLE)) Flags &= ~SWP_SHOWWINDOW;
  if ((Flags & SWP_HIDEWINDOW) && !(W->Style & WS_VISIBLE)) Flags &= ~SWP_HIDEWINDOW;
  WINDOWPOS WP = CurrentPosLocked(W);
  WP.hwndInsertAfter = InsertAfter;
  WP.flags = Flags;
  if (!(Flags & SWP_NOMOVE)) {
    WP.x = X;
    WP.y = Y;
  }
  if (!(Flags & SWP_NOSIZE)) {
    WP.cx = std::max(CX, 0);
    WP.cy = std::max(CY, 0);
  }
  L.unlock();
  // WP belongs to the handler for the duration of the message. Place, size and flags are read back
  // from it below, and the original arguments for them no longer count.
  if (!(Flags & SWP_NOSENDCHANGING)) SendMessage(Wnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&WP));
  L.lock();
  W = FindWndLocked(Wnd);
  if (!W) return FALSE;
  Flags = WP.flags;
  const TRect OldWindow = W->WindowRect;
  // The client area in the parent's coordinates, which is the form WM_NCCALCSIZE uses and the one
  // compared with the new area further down.
  const TRect OldClientInParent = OffsetSaturated(W->ClientRect, OldWindow.Left, OldWindow.Top);
  TRect NewWindow = OldWindow;
  if (!(Flags & SWP_NOMOVE)) NewWindow = Bounds(WP.x, WP.y, NewWindow.Width(), NewWindow.Height());
  // Clamped a second time, as the handler may have put in a negative size.
  if (!(Flags & SWP_NOSIZE)) NewWindow = Bounds(NewWindow.Left, NewWindow.Top, std::max(WP.cx, 0), std::max(WP.cy, 0));
  const bool Sized = NewWindow.Width() != OldWindow.Width() || NewWindow.Height() != OldWindow.Height();
  const bool Moved = NewWindow.Left != OldWindow.Left || NewWindow.Top != OldWindow.Top;
  // Without a new calculation the client area just travels along: when the window goes from (100,
  // 100) to (150, 120), a client corner at (104, 123) goes to (154, 143).
  TRect NewClient = OffsetSaturated(OldClientInParent, Int64(NewWindow.Left) - OldWindow.Left,
                                    Int64(NewWindow.Top) - OldWindow.Top);
  // SWP_FRAMECHANGED forces the question at an unchanged size, which is how a new style with a
  // different frame takes effect.
  if (Sized || (Flags & SWP_FRAMECHANGED)) {
    NCCALCSIZE_PARAMS NC;
    NC.rgrc[0] = NewWindow;
    NC.rgrc[1] = OldWindow;
    NC.rgrc[2] = OldClientInParent;
    NC.lppos = &WP;
    L.unlock();
    SendMessage(Wnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&NC));
    L.lock();
    W = FindWndLocked(Wnd);
    if (!W) return FALSE;
    NewClient = NC.rgrc[0];
    // A handler may answer with crossed edges; these become an empty client area.
    NewClient.Right = std::max(NewClient.Right, NewClient.Left);
    NewClient.Bottom = std::max(NewClient.Bottom, NewClient.Top);
  }
  const bool WasVisible = IsVisibleLocked(W);
  const bool Top = IsTopLevelLocked(W);
  // Taken while the old rectangles are still in place, as they are needed to tell what the window
  // uncovers. A top-level window has its own surface and uncovers nothing here.
  TRegionData OldArea;
  if (WasVisible && !Top && !(Flags & SWP_NOREDRAW) && (Moved || Sized || (Flags & SWP_HIDEWINDOW) || !(Flags & SWP_NOZORDER)))
    OldArea = VisibleRegionLocked(W, false, false, false);

  W->WindowRect = NewWindow;
  W->ClientRect = OffsetSaturated(NewClient, -Int64(NewWindow.Left), -Int64(NewWindow.Top));
  bool ZChanged = false;
  if (!(Flags & SWP_NOZORDER)) {
    TWnd* P = FindWndLocked(W->Parent);
    // The lists are compared as a whole, because ordering owned windows can move others besides W.
    const std::vector<HWND> Before = P ? P->Children : std::vector<HWND>{};
    PlaceInZOrderLocked(W, InsertAfter, !(Flags & SWP_NOOWNERZORDER));
    ZChanged = P && P->Children != Before;
  }
  if (Flags & SWP_SHOWWINDOW) W->Style |= WS_VISIBLE;
  if (Flags & SWP_HIDEWINDOW) W->Style &= ~WS_VISIBLE;
  if (W->Surface) {
    W->Surface->SetWindowStyle(W->Style, W->ExStyle);
    W->Surface->SetWindowState(StateOfStyle(W->Style));
    // A rectangle the window system already shows is not asked for again.
    if (!(W->Surface->Bounds() == NewWindow)) W->Surface->SetBounds(NewWindow);
    W->Surface->SetVisible((W->Style & WS_VISIBLE) != 0);
  }
  if (Top && (ZChanged || (Flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)))) RestackSurfacesLocked();
  const bool NowVisible = IsVisibleLocked(W);
  if (Flags & SWP_FRAMECHANGED) W->FrameNeeded = true;
  if (!(Flags & SWP_NOREDRAW)) {
    if (!OldArea.IsEmpty() && (Moved || Sized || !NowVisible || ZChanged)) ExposeAreaLocked(OldArea, Wnd);
    // A top-level window that merely moved keeps its pixels on its surface. A child shares its
    // parent's, so it has to be drawn again at the new place.
    if (NowVisible && (!WasVisible || Sized || (!Top && (Moved || ZChanged)))) InvalidateWholeLocked(W, true);
    else if (NowVisible && (Flags & SWP_FRAMECHANGED)) W->FrameNeeded = true;
  }
  const TThreadQueue* Q = QueueOfLocked(W->ThreadId);
  const bool WasActive = Q && Q->Active == Wnd;
  // Activation needs a reason, being shown or restacked, and a visible top-level window of this
  // thread that is not active yet. WS_EX_NOACTIVATE and SWP_NOACTIVATE both rule it out.
  const bool Activate = !(Flags & SWP_NOACTIVATE) && Top && NowVisible && !(W->ExStyle & WS_EX_NOACTIVATE) &&
                        W->ThreadId == CurrentThreadId() && !WasActive && W->Parent == S.Desktop &&
                        ((Flags & SWP_SHOWWINDOW) || !(Flags & SWP_NOZORDER));
  // Only a window being hidden passes activation on; a hidden window may be active.
  const bool PassOn = WasActive && WasVisible && !NowVisible;

  // The report says what really happened: a move to the same place comes back with SWP_NOMOVE. The
  // two client bits are worked out afresh, and DefWindowProc decides by them whether to send
  // WM_MOVE and WM_SIZE.
  UINT Done = Flags & ~(SWP_NOCLIENTSIZE | SWP_NOCLIENTMOVE);
  if (!Moved) Done |= SWP_NOMOVE;
  if (!Sized) Done |= SWP_NOSIZE;
  if (!ZChanged) Done |= SWP_NOZORDER;
  if (NewClient.Width() == OldClientInParent.Width() && NewClient.Height() == OldClientInParent.Height())
    Done |= SWP_NOCLIENTSIZE;
  if (NewClient.Left == OldClientInParent.Left && NewClient.Top == OldClientInParent.Top) Done |= SWP_NOCLIENTMOVE;
  // Restacking to the same place or moving by nothing produces no message.
  const bool Changed = Moved || Sized || ZChanged || (Flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW | SWP_FRAMECHANGED)) ||
                       !(Done & SWP_NOCLIENTSIZE) || !(Done & SWP_NOCLIENTMOVE);
  WINDOWPOS Final = CurrentPosLocked(W);
  Final.hwndInsertAfter = InsertAfter;
  Final.flags = Done;
  L.unlock();
  // Only the handle and copies are used past the unlock. Activation comes before
  // WM_WINDOWPOSCHANGED, so its handler already sees the new active window.
  if (Activate) ActivateWindowImpl(Wnd, WA_ACTIVE, false);
  if (PassOn) ActivateOtherWindow(Wnd);
  if (Changed) SendMessage(Wnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&Final));
  if (Top && (Moved || Sized)) CheckWindowDpi(Wnd);
  return TRUE;
}

BOOL MoveWindow(HWND Wnd, Integer X, Integer Y, Integer Width, Integer Height, BOOL Repaint) {
  return SetWindowPos(Wnd, nullptr, X, Y, Width, Height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (Repaint ? 0u : SWP_NOREDRAW));
}

// Translates a show command into style bits, a rectangle and flags, which SetWindowPos then
// applies. The result tells whether the window was visible before, not whether the call worked.
BOOL ShowWindow(HWND Wnd, Integer CmdShow) {
  TLock L(WinState().Lock);
  TWnd* W = CheckWndLocked(Wnd);
  if (!W) return FALSE;
  if (CmdShow < SW_HIDE || CmdShow > SW_FORCEMINIMIZE) {
    SetLastError(ERROR_INVALID_SHOWWIN_COMMAND);
    return FALSE;
  }
  if (CmdShow == SW_SHOWDEFAULT) CmdShow = SW_SHOWNORMAL;
  const bool WasVisible = (W->Style & WS_VISIBLE) != 0;
  const bool Child = !IsTopLevelLocked(W);
  // Size and place are left alone until a case sets Placed, after which both bits are taken out
  // again.
  UINT Flags = SWP_NOSIZE | SWP_NOMOVE;
  bool Show = true;
  TRect Place = W->WindowRect;
  bool Placed = false;
  // Saves the rectangle only from the normal state. A window that is maximized, then minimized,
  // then restored thus returns to where it was before the first step.
  auto RememberNormal = [&] {
    if (!(W->Style & (WS_MINIMIZE | WS_MAXIMIZE))) W->NormalRect = W->WindowRect;
  };
  switch (CmdShow) {
    case SW_HIDE:
      Show = false;
      Flags |= SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER;
      break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWNOACTIVATE:
      // Only a window coming back from minimized or maximized is moved; a normal one is shown
      // where it stands.
      if (W->Style & (WS_MINIMIZE | WS_MAXIMIZE)) {
        W->Style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
        Place = W->NormalRect;
        Placed = true;
      }
      Flags |= SWP_SHOWWINDOW;
      if (CmdShow == SW_SHOWNOACTIVATE) Flags |= SWP_NOACTIVATE | SWP_NOZORDER;
      break;
    case SW_SHOW:
      Flags |= SWP_SHOWWINDOW;
      break;
    case SW_SHOWNA:
      Flags |= SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER;
      break;
    case SW_SHOWMAXIMIZED: {
      RememberNormal();
      W->Style = (W->Style & ~WS_MINIMIZE) | WS_MAXIMIZE;
      TRect Work = ScreenRectLocked();
      MONITORINFO MI;
      // The lock is let go for the monitor lookup, so the window has to be found again. If no
      // monitor answers, the whole screen stays the target.
      L.unlock();
      if (GetMonitorInfo(MonitorFromRect(&Place, MONITOR_DEFAULTTOPRIMARY), &MI)) Work = MI.rcWork;
      L.lock();
      W = FindWndLocked(Wnd);
      if (!W) return FALSE;
      if (Child) {
        TWnd* P = FindWndLocked(W->Parent);
        // A child is maximized inside its parent: it fills the parent's client area, whose
        // coordinates start at 0.
        Work = P ? TRect(0, 0, P->ClientRect.Width(), P->ClientRect.Height()) : Work;
      }
      const TRect F = FrameOf(W->Style & ~(WS_VSCROLL | WS_HSCROLL), W->ExStyle);
      // A resizable window is enlarged by its frame, which then lies outside the work area. A work
      // area of (0, 0, 1920, 1040) and a frame of 4 give (-4, -4, 1924, 1044). The caption stays
      // inside, as only the left width is used.
      const Integer B = (W->Style & WS_THICKFRAME) ? F.Left : 0;
      Place = TRect(Work.Left - B, Work.Top - B, Work.Right + B, Work.Bottom + B);
      Placed = true;
      Flags |= SWP_SHOWWINDOW | SWP_FRAMECHANGED;
      break;
    }
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
      RememberNormal();
      W->Style = (W->Style & ~WS_MAXIMIZE) | WS_MINIMIZE;
      // A minimized window keeps WS_VISIBLE and is parked far off the screen. The normal rectangle
      // was saved just above and brings it back.
      Place = Bounds(-32000, -32000, GetSystemMetrics(SM_CXMINIMIZED), GetSystemMetrics(SM_CYMINIMIZED));
      Placed = true;
      Flags |= SWP_SHOWWINDOW | SWP_FRAMECHANGED | SWP_NOACTIVATE;
      break;
    default:
      break;
  }
  // Showing or hiding a child neither activates it nor changes its order among its siblings.
  if (Child) Flags |= SWP_NOACTIVATE | SWP_NOZORDER;
  if (Placed) Flags &= ~(SWP_NOSIZE | SWP_NOMOVE);
  const bool Minimized = (W->Style & WS_MINIMIZE) != 0;
  L.unlock();
  // Sent only when visibility changes, and before it does. The handler may destroy the window,
  // hence the test that follows.
  if (Show != WasVisible) SendMessage(Wnd, WM_SHOWWINDOW, Show ? TRUE : FALSE, 0);
  if (IsWindow(Wnd))
    SetWindowPos(Wnd, HWND_TOP, Place.Left, Place.Top, Place.Width(), Place.Height(), Flags);
  if (Minimized) {
    // SetWindowPos hands activation on only for windows being hidden, and a minimized one still
    // counts as visible, so it is done here.
    if (GetActiveWindow() == Wnd) ActivateOtherWindow(Wnd);
  }
  if (!Show) {
    // The focus leaves a window that is hidden, for its parent.
    L.lock();
    TWnd* Me = FindWndLocked(Wnd);
    TThreadQueue* Q = Me ? QueueOfLocked(Me->ThreadId) : nullptr;
    const bool Inside = Q && (Q->Focus == Wnd || IsDescendantLocked(Wnd, Q->Focus));
    HWND Parent = (Me && Child) ? Me->Parent : nullptr;
    L.unlock();
    if (Inside) SetFocusImpl(Parent);
  }
  return WasVisible ? TRUE : FALSE;
}

BOOL BringWindowToTop(HWND Wnd) {
  return SetWindowPos(Wnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL GetWindowPlacement(HWND Wnd, WINDOWPLACEMENT* Placement) {
  if (!Placement) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  TLock L(WinState().Lock);
  TWnd* W = CheckWndLocked(Wnd);
  if (!W) return FALSE;
  Placement->length = sizeof(WINDOWPLACEMENT);
  Placement->flags = 0;
  if (!(W->Style & WS_VISIBLE))
    Placement->showCmd = SW_HIDE;
  else if (W->Style & WS_MINIMIZE)
    Placement->showCmd = SW_SHOWMINIMIZED;
  else if (W->Style & WS_MAXIMIZE)
    Placement->showCmd = SW_SHOWMAXIMIZED;
  else
    Placement->showCmd = SW_SHOWNORMAL;
  Placement->ptMinPosition = {-1, -1};
  Placement->ptMaxPosition = {-1, -1};
  // NormalRect is up to date only while the window is minimized or maximized; otherwise the
  // current rectangle is the normal one.
  Placement->rcNormalPosition = (W->Style & (WS_MINIMIZE | WS_MAXIMIZE)) ? W->NormalRect : W->WindowRect;
  return TRUE;
}

BOOL SetWindowPlacement(HWND Wnd, const WINDOWPLACEMENT* Placement) {
  if (!Placement || Placement->length != sizeof(WINDOWPLACEMENT)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  {
    TLock L(WinState().Lock);
    TWnd* W = CheckWndLocked(Wnd);
    if (!W) return FALSE;
    // Stored before the show command, because ShowWindow takes the place from here when it
    // restores the window. A minimized or maximized window is not moved directly.
    W->NormalRect = Placement->rcNormalPosition;
    if (W->Style & (WS_MINIMIZE | WS_MAXIMIZE)) return ShowWindow(Wnd, static_cast<Integer>(Placement->showCmd)), TRUE;
  }
  const TRect& R = Placement->rcNormalPosition;
  SetWindowPos(Wnd, nullptr, R.Left, R.Top, R.Width(), R.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(Wnd, static_cast<Integer>(Placement->showCmd));
  return TRUE;
}

namespace {

// The positions gathered by DeferWindowPos, in the order of the calls. No window moves until
// EndDeferWindowPos.
struct TDeferredPos {
  std::vector<WINDOWPOS> Items;
};
// Guards the deferred sets alone. DeferWindowPos takes the window state's lock while holding this
// one, so code that holds the state's lock must not take this one.
std::mutex GDeferLock;
std::map<UINT_PTR, std::unique_ptr<TDeferredPos>> GDeferred;
UINT_PTR GDeferSerial = 0x1000;

}  // namespace

// NumWindows is only checked for being negative; the set grows as needed whatever was announced.
HDWP BeginDeferWindowPos(Integer NumWindows) {
  if (NumWindows < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::unique_lock G(GDeferLock);
  // Every set gets a new number, the first being 0x1004, so the handle of a finished set is not
  // found again.
  GDeferSerial += 4;
  GDeferred[GDeferSerial] = std::make_unique<TDeferredPos>();
  return reinterpret_cast<HDWP>(GDeferSerial);
}

HDWP DeferWindowPos(HDWP WinPosInfo, HWND Wnd, HWND InsertAfter, Integer X, Integer Y, Integer CX, Integer CY,
                    UINT Flags) {
  std::unique_lock G(GDeferLock);
  auto It = GDeferred.find(reinterpret_cast<UINT_PTR>(WinPosInfo));
  if (It == GDeferred.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (!IsWindow(Wnd)) {
    // Windows frees the whole set when one entry is bad.
    GDeferred.erase(It);
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  It->second->Items.push_back(WINDOWPOS{Wnd, InsertAfter, X, Y, CX, CY, Flags});
  return WinPosInfo;
}

// The set leaves the map before any window moves. The lock is therefore free while handlers run,
// and a second call with the same handle fails. One entry that fails does not stop the rest, but
// it turns the result to FALSE.
BOOL EndDeferWindowPos(HDWP WinPosInfo) {
  std::unique_ptr<TDeferredPos> D;
  {
    std::unique_lock G(GDeferLock);
    auto It = GDeferred.find(reinterpret_cast<UINT_PTR>(WinPosInfo));
    if (It == GDeferred.end()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    D = std::move(It->second);
    GDeferred.erase(It);
  }
  BOOL Ok = TRUE;
  for (const WINDOWPOS& P : D->Items)
    if (!SetWindowPos(P.hwnd, P.hwndInsertAfter, P.x, P.y, P.cx, P.cy, P.flags)) Ok = FALSE;
  return Ok;
}

BOOL GetWindowRect(HWND Wnd, TRect* R) {
  TLock L(WinState().Lock);
  TWnd* W = CheckWndLocked(Wnd);
  if (!W) return FALSE;
  if (!R) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *R = ScreenWindowRectLocked(W);
  return TRUE;
}

BOOL GetClientRect(HWND Wnd, TRect* R) {
  TLock L(WinState().Lock);
  TWnd* W = CheckWndLocked(Wnd);
  if (!W) return FALSE;
  if (!R) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const TRect C = ScreenClientRectLocked(W);
  *R = TRect(0, 0, C.Width(), C.Height());
  return TRUE;
}

BOOL ClientToScreen(HWND Wnd, TPoint* P) {
  TLock L(WinState().Lock);
  TWnd* W = CheckWndLocked(Wnd);
  if (!W || !P) return FALSE;
  const TPoint O = ScreenClientRectLocked(W).TopLeft();
  P->X = SaturatedAdd(P->X, O.X);
  P->Y = SaturatedAdd(P->Y, O.Y);
  return TRUE;
}

BOOL ScreenToClient(HWND Wnd, TPoint* P) {
  TLock L(WinState().Lock);
  TWnd* W = CheckWndLocked(Wnd);
  if (!W || !P) return FALSE;
  const TPoint O = ScreenClientRectLocked(W).TopLeft();
  // The difference is taken in 64 bits and then clamped, so points at the far ends of the range do
  // not wrap round.
  P->X = SaturatedInteger(Int64(P->X) - O.X);
  P->Y = SaturatedInteger(Int64(P->Y) - O.Y);
  return TRUE;
}

Integer MapWindowPoints(HWND From, HWND To, TPoint* Points, UINT Count) {
  TLock L(WinState().Lock);
  EnsureInitLocked();
  // A null window stands for the screen, whose origin is the (0, 0) these start with.
  TPoint A, B;
  if (From) {
    TWnd* W = CheckWndLocked(From);
    if (!W) return 0;
    A = ScreenClientRectLocked(W).TopLeft();
  }
  if (To) {
    TWnd* W = CheckWndLocked(To);
    if (!W) return 0;
    B = ScreenClientRectLocked(W).TopLeft();
  }
  // Every point moves by the same step. From a client origin at (104, 123) to one at (54, 23) the
  // step is (50, 100), so (5, 5) becomes (55, 105).
  const Integer DX = SaturatedInteger(Int64(A.X) - B.X), DY = SaturatedInteger(Int64(A.Y) - B.Y);
  if (Points)
    for (UINT I = 0; I < Count; ++I) {
      Points[I].X = SaturatedAdd(Points[I].X, DX);
      Points[I].Y = SaturatedAdd(Points[I].Y, DY);
    }
  // An offset of zero is a valid result and looks just like failure, so the cleared error lets the
  // caller tell the two apart.
  SetLastError(ERROR_SUCCESS);
  return MAKELONG(static_cast<WORD>(DX), static_cast<WORD>(DY));
}

BOOL AdjustWindowRectEx(TRect* R, DWORD Style, BOOL Menu, DWORD ExStyle) {
  if (!R) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The reverse of the client calculation, with scroll bars left out of the frame. For a frame of
  // 4 and a top of 23, the client area (0, 0, 200, 100) becomes (-4, -23, 204, 104), and a menu
  // bar pushes the top up further.
  const TRect F = FrameOf(Style & ~(WS_VSCROLL | WS_HSCROLL), ExStyle);
  R->Left -= F.Left;
  R->Top -= F.Top + (Menu ? GetSystemMetrics(SM_CYMENU) : 0);
  R->Right += F.Right;
  R->Bottom += F.Bottom;
  return TRUE;
}

BOOL AdjustWindowRect(TRect* R, DWORD Style, BOOL Menu) { return AdjustWindowRectEx(R, Style, Menu, 0); }

namespace {

bool ShapeContainsLocked(const TWnd* W, const TPoint& P) {
  const TRect R = ScreenWindowRectLocked(W);
  if (!R.Contains(P)) return false;
  // A region that resolves settles the question alone, in window coordinates, and the colour key
  // is then not looked at.
  if (W->WindowRgn)
    if (TRegionData* D = RegionDataOf(W->WindowRgn)) return D->Contains({P.X - R.Left, P.Y - R.Top});
  // A layered window's key-coloured pixels let the mouse through.
  if ((W->ExStyle & WS_EX_LAYERED) && (W->LayerFlags & LWA_COLORKEY) && W->Surface) {
    const COLORREF K = W->LayerKey;
    // The key is put into the backend's order of red and blue, as that is how Pixel gives its
    // colours.
    const UInt32 Key = ((K & 0xFF) << 16) | (K & 0xFF00) | ((K >> 16) & 0xFF);
    if (W->Surface->Pixel(P.X - R.Left, P.Y - R.Top) == Key) return false;
  }
  return true;
}

}  // namespace

namespace winstate {

// The deepest visible window under P (screen coordinates) by geometry,
// passing over Excluded windows and (inside a top-level window) disabled
// ones. A disabled top-level window is passed over too when SkipDisabledTop.
HWND GeometricHitLocked(const TPoint& P, const std::set<HWND>& Excluded, bool SkipDisabledTop) {
  // The first top-level window that passes is the topmost one. If none does, Cur stays null and so
  // does the result.
  TWnd* Cur = nullptr;
  for (HWND H : TopLevelWindowsLocked()) {
    TWnd* W = FindWndLocked(H);
    if (!W || !(W->Style & WS_VISIBLE) || Excluded.count(H) || !ShapeContainsLocked(W, P)) continue;
    if (SkipDisabledTop && (W->Style & WS_DISABLED)) continue;
    Cur = W;
    break;
  }
  // Goes down one level at a time through the topmost child under the point, and stops where the
  // point is on a frame or no child matches.
  while (Cur) {
    if (!ScreenClientRectLocked(Cur).Contains(P)) break;
    TWnd* Next = nullptr;
    for (HWND H : Cur->Children) {
      TWnd* C = FindWndLocked(H);
      if (!C || !(C->Style & WS_VISIBLE) || Excluded.count(H) || !ShapeContainsLocked(C, P)) continue;
      Next = C;
      break;
    }
    // A disabled child ends the search at its parent; siblings lying below it are not tried.
    if (!Next || (Next->Style & WS_DISABLED)) break;
    Cur = Next;
  }
  return Cur ? Cur->Handle : nullptr;
}

}  // namespace winstate

// Searches by geometry and then asks the window. One that answers HTTRANSPARENT is excluded and
// the search starts again, so every further round has one window fewer to find.
HWND WindowFromPoint(POINT P) {
  std::set<HWND> Excluded;
  for (;;) {
    TLock L(WinState().Lock);
    EnsureInitLocked();
    const HWND H = GeometricHitLocked(P, Excluded, true);
    if (!H) return nullptr;
    TWnd* W = FindWndLocked(H);
    const bool Own = W->ThreadId == CurrentThreadId();
    L.unlock();
    // Windows of other threads are returned without being asked.
    if (!Own) return H;
    if (SendMessage(H, WM_NCHITTEST, 0, PointToLParam(P)) != HTTRANSPARENT) return H;
    Excluded.insert(H);
  }
}

HWND ChildWindowFromPointEx(HWND Parent, POINT P, UINT Flags) {
  TLock L(WinState().Lock);
  TWnd* W = CheckWndLocked(Parent);
  if (!W) return nullptr;
  const TPoint O = ScreenClientRectLocked(W).TopLeft();
  const TPoint Screen(SaturatedAdd(P.X, O.X), SaturatedAdd(P.Y, O.Y));
  // P is in client coordinates, but the test covers the parent's whole window: a point on its
  // frame gives the parent, one outside gives null.
  if (!ScreenWindowRectLocked(W).Contains(Screen)) return nullptr;
  for (HWND H : W->Children) {
    TWnd* C = FindWndLocked(H);
    if (!C) continue;
    if ((Flags & CWP_SKIPINVISIBLE) && !(C->Style & WS_VISIBLE)) continue;
    if ((Flags & CWP_SKIPDISABLED) && (C->Style & WS_DISABLED)) continue;
    if ((Flags & CWP_SKIPTRANSPARENT) && (C->ExStyle & WS_EX_TRANSPARENT)) continue;
    if (ShapeContainsLocked(C, Screen)) return H;
  }
  return Parent;
}

HWND ChildWindowFromPoint(HWND Parent, POINT P) { return ChildWindowFromPointEx(Parent, P, CWP_ALL); }

HWND RealChildWindowFromPoint(HWND Parent, POINT P) {
  return ChildWindowFromPointEx(Parent, P, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
}

// On success the window takes over Rgn, and the caller must neither change nor delete it. Null
// takes the region away and makes the window a full rectangle again.
Integer SetWindowRgn(HWND Wnd, HRGN Rgn, BOOL Redraw) {
  TLock L(WinState().Lock);
  TWnd* W = CheckWndLocked(Wnd);
  if (!W) return 0;
  // Refused before the old region is touched, so the window keeps its shape and the caller keeps
  // the handle.
  if (Rgn && !RegionDataOf(Rgn)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  const bool Visible = IsVisibleLocked(W);
  TRegionData Old;
  // The visible area under the old shape, needed to repaint what the new shape uncovers. It has to
  // be taken before WindowRgn changes.
  if (Visible && Redraw && !IsTopLevelLocked(W)) Old = VisibleRegionLocked(W, false, false, false);
  if (W->WindowRgn && W->WindowRgn != Rgn) DeleteObject(W->WindowRgn);
  W->WindowRgn = Rgn;
  if (Visible && Redraw) {
    if (!Old.IsEmpty()) ExposeAreaLocked(Old, Wnd);
    InvalidateWholeLocked(W, true);
  }
  return 1;
}

// Copies into a region the caller already has, so the window's own stays private to it. A window
// without a region gives RGN_ERROR.
Integer GetWindowRgn(HWND Wnd, HRGN Rgn) {
  TLock L(WinState().Lock);
  TWnd* W = CheckWndLocked(Wnd);
  if (!W) return RGN_ERROR;
  TRegionData* Dest = RegionDataOf(Rgn);
  TRegionData* Src = W->WindowRgn ? RegionDataOf(W->WindowRgn) : nullptr;
  if (!Dest || !Src) return RGN_ERROR;
  *Dest = *Src;
  return Dest->Complexity();
}

// Calls the procedure directly, on the current thread and without hooks. It lets a replacement
// procedure pass messages on to the one SetWindowLongPtr returned.
LRESULT CallWindowProc(WNDPROC Proc, HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (!Proc) return 0;
  return Proc(Wnd, Msg, WParam, LParam);
}

}  // namespace vx
