/*
 * Records which parts of windows need painting, sends the messages that get them painted, and
 * hands out device contexts clipped to what a window may draw on. RedrawWindow and the invalidate
 * and validate calls end in RedrawTreeLocked, which updates the region and flags in each TWnd and
 * wakes the owning thread; FindPaintWindowLocked finds such a window, and BeginPaint takes over
 * its region and returns a DC limited to it. The window state, the DC table and the globals here
 * are used under the WinState lock, which functions named Locked expect to be held. Messages are
 * sent with that lock released, so windows are looked up again by handle afterwards.
 */
#include "platform/win/Painting.h"

#include <algorithm>
#include <map>

#include "platform/backend/Backend.h"
#include "platform/win/GdiObjects.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Messages.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/WinError.h"
#include "platform/win/WinState.h"
#include "platform/win/WindowManager.h"

namespace vx {

using namespace winstate;

namespace {

// The provider is stored with each DC so that the DC goes back to its maker even after
// SetWindowDCProvider has installed another one.
struct TDCEntry {
  TWindowDCInfo Info;
  TWindowDCProvider* Provider = nullptr;  // the one that made it, if any
};

// Device contexts handed out, by handle. Guarded by the window lock.
std::map<HDC, TDCEntry>& DCs() {
  // Never freed, so the table can still be used while static objects are destroyed at exit.
  static auto* M = new std::map<HDC, TDCEntry>;
  return *M;
}

// Null means that no provider is installed and HandOutDC makes placeholder handles.
TWindowDCProvider* GProvider = nullptr;
UINT_PTR GPlaceholderSerial = 0;
// The one window LockWindowUpdate has locked, or null. MakeInfoLocked gives it and its descendants
// an empty clip.
HWND GLockedWindow = nullptr;

// A COLORREF has red in the low byte, a surface pixel has it in the third: RGB(255, 128, 0) is
// 0x0080FF as a COLORREF and becomes 0xFF8000.
UInt32 ToPixel(COLORREF C) { return (UInt32(GetRValue(C)) << 16) | (UInt32(GetGValue(C)) << 8) | GetBValue(C); }

TRect Offset(const TRect& R, Integer DX, Integer DY) { return {R.Left + DX, R.Top + DY, R.Right + DX, R.Bottom + DY}; }

TRegionData ClientExtent(const TWnd* W) { return TRegionData(TRect(0, 0, W->ClientRect.Width(), W->ClientRect.Height())); }

bool IsRootLocked(const TWnd* W) {
  const TWinState& S = WinState();
  return W->Handle == S.Desktop || W->Handle == S.MessageRoot;
}

// Whether Area (client coordinates of the parent) covers any non-client
// pixel of the child C.
bool TouchesFrame(const TWnd* C, const TRegionData& Area) {
  const TRect WR = C->WindowRect;
  const TRect CR = Offset(C->ClientRect, WR.Left, WR.Top);
  if (WR == CR) return false;
  return !Area.Intersect(TRegionData(WR)).Subtract(TRegionData(CR)).IsEmpty();
}

// Only wakes the thread that owns W; what has to be painted stays recorded in the window.
void MarkPaintLocked(TWnd* W) {
  if (TThreadQueue* Q = QueueOfLocked(W->ThreadId)) WakeQueueLocked(*Q, QS_PAINT);
}

// Applies invalidation and validation to W (Area in its client
// coordinates, nullptr for all of it) and, as the flags say, its children.
// Collects the windows touched, parents first.
void RedrawTreeLocked(TWnd* W, const TRegionData* Area, UINT Flags, HWND Skip, std::vector<HWND>* Touched) {
  // Returning here also skips all descendants. A window with redraw switched off refuses
  // invalidation for its whole subtree, but can still be validated.
  if (IsRootLocked(W) || !IsVisibleLocked(W)) return;
  if (W->RedrawOff && (Flags & (RDW_INVALIDATE | RDW_INTERNALPAINT))) return;
  if (Touched) Touched->push_back(W->Handle);
  const TRegionData Extent = ClientExtent(W);
  const TRegionData Part = Area ? Area->Intersect(Extent) : Extent;
  if (Flags & RDW_INVALIDATE) {
    TRegionData Vis = VisibleRegionLocked(W, true, false, false);
    // The visible region is in screen coordinates and Part in client coordinates, so the client
    // origin is subtracted before they are intersected. Pixels that cannot be seen are not
    // recorded.
    const TPoint O = ScreenClientRectLocked(W).TopLeft();
    Vis.Offset(-O.X, -O.Y);
    const TRegionData Add = Part.Intersect(Vis);
    if (!Add.IsEmpty()) {
      W->Update = W->Update.Union(Add);
      if ((Flags & RDW_ERASE) && !(Flags & RDW_NOERASE)) W->EraseNeeded = true;
      MarkPaintLocked(W);
    }
    // Without an Area the frame is marked only if the window has one, that is, if its client area
    // is smaller than the window. With an Area, the loop over the children below decides this for
    // each child.
    if ((Flags & RDW_FRAME) && !Area && !(W->WindowRect == Offset(W->ClientRect, W->WindowRect.Left, W->WindowRect.Top)))
      W->FrameNeeded = true;
  }
  if (Flags & RDW_INTERNALPAINT) {
    W->InternalPaint = true;
    MarkPaintLocked(W);
  }
  if (Flags & RDW_VALIDATE) {
    W->Update = Area ? W->Update.Subtract(*Area) : TRegionData();
    // Once nothing is left to update there is nothing to erase either, so the flag goes even
    // without RDW_NOERASE.
    if ((Flags & RDW_NOERASE) || W->Update.IsEmpty()) W->EraseNeeded = false;
    if (Flags & RDW_NOFRAME) W->FrameNeeded = false;
    if (Flags & RDW_NOINTERNALPAINT) W->InternalPaint = false;
  }
  // RDW_ALLCHILDREN wins over RDW_NOCHILDREN. With neither, children are included unless W has
  // WS_CLIPCHILDREN.
  const bool Include =
      (Flags & RDW_ALLCHILDREN) || (!(Flags & RDW_NOCHILDREN) && !(W->Style & WS_CLIPCHILDREN));
  if (!Include) return;
  for (HWND H : std::vector<HWND>(W->Children)) {
    if (H == Skip) continue;
    TWnd* C = FindWndLocked(H);
    if (!C || !(C->Style & WS_VISIBLE)) continue;
    if (Area && !Area->Intersects(C->WindowRect)) continue;
    // The child's client origin in client coordinates of the parent. With WindowRect.Left 50 and
    // ClientRect.Left 2 it is 52, so x = 60 in the parent is x = 8 in the child.
    const TPoint O(C->WindowRect.Left + C->ClientRect.Left, C->WindowRect.Top + C->ClientRect.Top);
    if (Area) {
      TRegionData Sub = *Area;
      Sub.Offset(-O.X, -O.Y);
      // This has to be tested here, in parent coordinates, because the recursive call cuts the
      // area down to the child's client extent and no longer sees the frame.
      if ((Flags & RDW_INVALIDATE) && (Flags & RDW_FRAME) && TouchesFrame(C, *Area)) C->FrameNeeded = true;
      RedrawTreeLocked(C, &Sub, Flags, Skip, Touched);
    } else {
      RedrawTreeLocked(C, nullptr, Flags, Skip, Touched);
    }
  }
}

// Describes how to draw on W. Origin and Clip are relative to the top-level window, whose surface
// its children share: with that window at (100,100) on the screen and the client area of W at
// (130,150), Origin is (30,50). The desktop gets a clip but no surface; a window whose top-level
// window has no surface gets neither.
TWindowDCInfo MakeInfoLocked(TWnd* W, bool Whole, DWORD Flags) {
  TWindowDCInfo Info;
  Info.Wnd = W->Handle;
  Info.WholeWindow = Whole;
  if (W->Handle == WinState().Desktop) {
    Info.Clip = TRegionData(ScreenRectLocked());
    return Info;
  }
  TWnd* T = TopLevelOfLocked(W);
  if (!T || !T->Surface) return Info;
  Info.Surface = T->Surface.get();
  const TPoint Top = ScreenWindowRectLocked(T).TopLeft();
  const TPoint O = Whole ? ScreenWindowRectLocked(W).TopLeft() : ScreenClientRectLocked(W).TopLeft();
  Info.Origin = TPoint(O.X - Top.X, O.Y - Top.Y);
  // Clipping applies if either the caller or the window's style asks for it. Children are never
  // cut out of a whole-window DC.
  const bool ClipChildren = (Flags & DCX_CLIPCHILDREN) || (W->Style & WS_CLIPCHILDREN);
  const bool ClipSiblings = (Flags & DCX_CLIPSIBLINGS) || (W->Style & WS_CLIPSIBLINGS);
  TRegionData Vis = VisibleRegionLocked(W, !Whole, ClipChildren && !Whole, ClipSiblings);
  Vis.Offset(-Top.X, -Top.Y);
  if (GLockedWindow && (GLockedWindow == W->Handle || IsDescendantLocked(GLockedWindow, W->Handle))) Vis = {};
  Info.Clip = Vis;
  return Info;
}

// Registers a DC for Info, asking the provider for its handle.
HDC HandOutDC(TLock& L, const TWindowDCInfo& Info) {
  TWindowDCProvider* P = GProvider;
  HDC H = nullptr;
  if (P) {
    // The provider runs without the window lock. Windows may change or go meanwhile, so callers
    // must not use a TWnd pointer from before this call.
    L.unlock();
    H = P->CreateWindowDC(Info);
    L.lock();
    if (!H) return nullptr;
  } else {
    // Placeholder handles end in binary 01, apart from GDI object handles.
    GPlaceholderSerial += 1;
    // Serial 1 gives handle 5, serial 2 gives 9.
    H = reinterpret_cast<HDC>((GPlaceholderSerial << 2) | 1);
  }
  DCs()[H] = TDCEntry{Info, P};
  return H;
}

// Fills each rectangle of Area, given in surface coordinates, then reports the change once with
// the bounding box.
void FillClipped(TBackendSurface* S, const TRegionData& Area, COLORREF Color) {
  if (!S || Area.IsEmpty()) return;
  const UInt32 Px = ToPixel(Color);
  for (const TRect& R : Area.Rects()) S->FillRect(R, Px);
  S->Changed(Area.Bounds());
}

// Erases only the invalid part, as the DC is cut to the update region, and leaves that region
// pending for WM_PAINT. If the window answers zero, EraseNeeded stays set and BeginPaint asks
// again.
void EraseNow(HWND Wnd) {
  HDC DC = GetDCEx(Wnd, nullptr, DCX_INTERSECTUPDATE | DCX_CACHE);
  const LRESULT R = SendMessage(Wnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(DC), 0);
  ReleaseDC(Wnd, DC);
  TLock L(WinState().Lock);
  if (TWnd* W = FindWndLocked(Wnd); W && R) W->EraseNeeded = false;
}

// Sends what RDW_UPDATENOW / RDW_ERASENOW ask for to the touched windows.
void PaintNow(const std::vector<HWND>& Windows, bool Update) {
  // Handles are passed rather than pointers, because a message sent to one window may destroy or
  // hide another further down the list.
  for (HWND H : Windows) {
    bool Frame, Erase, Paint;
    {
      TLock L(WinState().Lock);
      TWnd* W = FindWndLocked(H);
      if (!W || !IsVisibleLocked(W)) continue;
      Frame = W->FrameNeeded;
      Erase = W->EraseNeeded;
      Paint = !W->Update.IsEmpty() || W->InternalPaint;
      // When WM_PAINT is about to be sent, the frame flag is left for BeginPaint, which sends
      // WM_NCPAINT and WM_ERASEBKGND itself. Otherwise it is cleared here, before the message goes
      // out below.
      if (Frame && !(Update && Paint)) W->FrameNeeded = false;
    }
    if (Update && Paint) {
      SendMessage(H, WM_PAINT, 0, 0);
      continue;
    }
    if (Frame) SendMessage(H, WM_NCPAINT, 1, 0);
    if (Erase) EraseNow(H);
  }
}

// Copies the region behind the handle. False for null and for a handle without region data.
bool RegionArg(HRGN Rgn, TRegionData& Out) {
  if (!Rgn) return false;
  TRegionData* D = RegionDataOf(Rgn);
  if (!D) return false;
  Out = *D;
  return true;
}

}  // namespace

namespace winstate {

// Searches depth first and pushes in reverse, so that the first window in order is popped first:
// with top-level windows A and B and a child C of A, the order is A, C, B. Parents thus come
// before their children. A window being painted is passed over, but its children are still
// searched; a hidden one ends the search of its subtree.
HWND FindPaintWindowLocked(DWORD ThreadId, HWND Filter) {
  std::vector<HWND> Stack;
  const auto Tops = TopLevelWindowsLocked();
  for (auto It = Tops.rbegin(); It != Tops.rend(); ++It) Stack.push_back(*It);
  while (!Stack.empty()) {
    const HWND H = Stack.back();
    Stack.pop_back();
    TWnd* W = FindWndLocked(H);
    if (!W || !(W->Style & WS_VISIBLE)) continue;
    if (W->ThreadId == ThreadId && (!W->Update.IsEmpty() || W->InternalPaint) && !W->InPaint &&
        (!Filter || H == Filter || IsDescendantLocked(Filter, H)) && IsVisibleLocked(W))
      return H;
    for (auto C = W->Children.rbegin(); C != W->Children.rend(); ++C) Stack.push_back(*C);
  }
  return nullptr;
}

bool AnyPaintPendingLocked(DWORD ThreadId) { return FindPaintWindowLocked(ThreadId, nullptr) != nullptr; }

void DropPaintStateLocked(TWnd* W) {
  W->Update = {};
  // DCs of the window stay registered until released, but no longer draw.
  for (auto& E : DCs())
    if (E.second.Info.Wnd == W->Handle) {
      E.second.Info.Surface = nullptr;
      E.second.Info.Clip = {};
      // This notice comes with the window lock held, unlike the provider's other calls. The
      // provider must not release the DC from within it, as erasing the entry would break the walk
      // over the table.
      if (E.second.Provider) E.second.Provider->WindowDCDropped(E.first);
    }
  // Otherwise the lock would outlive its window and LockWindowUpdate would refuse every other
  // window.
  if (GLockedWindow == W->Handle) GLockedWindow = nullptr;
}

void ExposeAreaLocked(const TRegionData& ScreenArea, HWND Except) {
  TWnd* W = FindWndLocked(Except);
  // Only child windows matter here: they share a surface, so an area that Except gives up must be
  // repainted by its parent and the parent's other children.
  if (!W || IsTopLevelLocked(W) || ScreenArea.IsEmpty()) return;
  TWnd* P = FindWndLocked(W->Parent);
  if (!P) return;
  TRegionData Area = ScreenArea;
  const TPoint O = ScreenClientRectLocked(P).TopLeft();
  Area.Offset(-O.X, -O.Y);
  RedrawTreeLocked(P, &Area, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN, Except, nullptr);
}

void InvalidateWholeLocked(TWnd* W, bool Children) {
  RedrawTreeLocked(W, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | (Children ? RDW_ALLCHILDREN : RDW_NOCHILDREN),
                   nullptr, nullptr);
}

bool EraseBackground(HWND Wnd, HDC DC) {
  TLock L(WinState().Lock);
  TWnd* W = FindWndLocked(Wnd);
  if (!W || !W->Class || !W->Class->Background) return false;
  COLORREF Color;
  // Only a solid brush is handled; false tells the caller that nothing was filled.
  if (!BrushSolidColor(W->Class->Background, Color)) return false;
  TWindowDCInfo Info;
  auto It = DCs().find(DC);
  // A DC that belongs to this window brings its own clip, so a DC from BeginPaint limits the fill
  // to the region being painted. With any other handle the visible client area is filled.
  if (It != DCs().end() && It->second.Info.Wnd == Wnd)
    Info = It->second.Info;
  else
    Info = MakeInfoLocked(W, false, 0);
  FillClipped(Info.Surface, Info.Clip, Color);
  return true;
}

}  // namespace winstate

BOOL RedrawWindow(HWND Wnd, const TRect* Update, HRGN UpdateRgn, UINT Flags) {
  TLock L(WinState().Lock);
  EnsureInitLocked();
  std::vector<HWND> Targets;
  // For no window or the desktop, the area is in screen coordinates and is shifted for each
  // top-level window: x = 120 becomes 20 in a window whose client area starts at 100.
  const bool All = !Wnd || Wnd == WinState().Desktop;
  if (All) {
    Targets = TopLevelWindowsLocked();
    Flags |= RDW_ALLCHILDREN;
  } else {
    if (!CheckWndLocked(Wnd)) return FALSE;
    Targets.push_back(Wnd);
  }
  TRegionData Area;
  bool HasArea = false;
  // A region takes precedence over a rectangle. With neither, whole windows are meant.
  if (UpdateRgn) {
    if (!RegionArg(UpdateRgn, Area)) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    HasArea = true;
  } else if (Update) {
    Area = TRegionData(*Update);
    HasArea = true;
  }
  std::vector<HWND> Touched;
  for (HWND H : Targets) {
    TWnd* W = FindWndLocked(H);
    if (!W) continue;
    if (HasArea) {
      TRegionData A = Area;
      if (All) {
        const TPoint O = ScreenClientRectLocked(W).TopLeft();
        A.Offset(-O.X, -O.Y);
      }
      RedrawTreeLocked(W, &A, Flags, nullptr, &Touched);
    } else {
      RedrawTreeLocked(W, nullptr, Flags, nullptr, &Touched);
    }
  }
  // PaintNow sends messages and takes the lock itself, so it must be released here.
  L.unlock();
  if (Flags & (RDW_UPDATENOW | RDW_ERASENOW)) PaintNow(Touched, (Flags & RDW_UPDATENOW) != 0);
  return TRUE;
}

BOOL InvalidateRect(HWND Wnd, const TRect* R, BOOL Erase) {
  // Without a window Erase is ignored: all top-level windows and their children are invalidated
  // and erased at once.
  if (!Wnd) return RedrawWindow(nullptr, R, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ERASENOW);
  return RedrawWindow(Wnd, R, nullptr, RDW_INVALIDATE | (Erase ? RDW_ERASE : 0u));
}

BOOL InvalidateRgn(HWND Wnd, HRGN Rgn, BOOL Erase) {
  if (!Rgn) return InvalidateRect(Wnd, nullptr, Erase);
  if (!Wnd) return RedrawWindow(nullptr, nullptr, Rgn, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ERASENOW);
  return RedrawWindow(Wnd, nullptr, Rgn, RDW_INVALIDATE | (Erase ? RDW_ERASE : 0u));
}

BOOL ValidateRect(HWND Wnd, const TRect* R) {
  // As documented: no window means that every window is invalidated and redrawn.
  if (!Wnd) return InvalidateRect(nullptr, nullptr, TRUE);
  return RedrawWindow(Wnd, R, nullptr, RDW_VALIDATE | RDW_NOCHILDREN);
}

BOOL ValidateRgn(HWND Wnd, HRGN Rgn) {
  if (!Rgn) return ValidateRect(Wnd, nullptr);
  if (!Wnd) return InvalidateRect(nullptr, nullptr, TRUE);
  return RedrawWindow(Wnd, nullptr, Rgn, RDW_VALIDATE | RDW_NOCHILDREN);
}

BOOL UpdateWindow(HWND Wnd) {
  // Checked first because RedrawWindow takes a null handle to mean all windows.
  if (!IsWindow(Wnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // No invalidating flag is given, so the tree walk only collects the visible windows, and those
  // with a pending update get WM_PAINT.
  return RedrawWindow(Wnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

BOOL GetUpdateRect(HWND Wnd, TRect* R, BOOL Erase) {
  bool NotEmpty, NeedErase;
  {
    TLock L(WinState().Lock);
    TWnd* W = CheckWndLocked(Wnd);
    if (!W) return FALSE;
    NotEmpty = !W->Update.IsEmpty();
    NeedErase = W->EraseNeeded || W->FrameNeeded;
    // The bounding box and the result describe the state before any erasing below; the region
    // stays pending.
    if (R) *R = W->Update.Bounds();
  }
  if (Erase && NotEmpty && NeedErase) PaintNow({Wnd}, false);
  return NotEmpty ? TRUE : FALSE;
}

Integer GetUpdateRgn(HWND Wnd, HRGN Rgn, BOOL Erase) {
  Integer Result;
  bool NeedErase;
  {
    TLock L(WinState().Lock);
    TWnd* W = CheckWndLocked(Wnd);
    if (!W) return RGN_ERROR;
    TRegionData* D = RegionDataOf(Rgn);
    if (!D) {
      SetLastError(ERROR_INVALID_HANDLE);
      return RGN_ERROR;
    }
    *D = W->Update;
    // The caller's region has been overwritten with a copy, and the window keeps its own until it
    // is painted or validated.
    Result = D->Complexity();
    NeedErase = !W->Update.IsEmpty() && (W->EraseNeeded || W->FrameNeeded);
  }
  if (Erase && NeedErase) PaintNow({Wnd}, false);
  return Result;
}

HDC BeginPaint(HWND Wnd, PAINTSTRUCT* Paint) {
  if (!Paint) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  bool Frame;
  {
    TLock L(WinState().Lock);
    TWnd* W = CheckWndLocked(Wnd);
    if (!W) return nullptr;
    Frame = W->FrameNeeded;
    // Cleared before the message is sent, so that a nested paint call from the handler does not
    // send it again.
    W->FrameNeeded = false;
  }
  if (Frame) SendMessage(Wnd, WM_NCPAINT, 1, 0);
  TLock L(WinState().Lock);
  TWnd* W = FindWndLocked(Wnd);
  if (!W) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  // Read after WM_NCPAINT, so anything the handler invalidated is part of this paint.
  const TRegionData Region = W->Update.Intersect(ClientExtent(W));
  const bool Erase = W->EraseNeeded;
  // Cleared before the erase message and the caller's drawing, so an invalidation made during them
  // counts towards the next paint instead of being lost.
  W->Update = {};
  W->EraseNeeded = false;
  W->InternalPaint = false;
  TThreadQueue* Q = QueueOfLocked(W->ThreadId);
  const bool HideTheCaret = Q && Q->Caret.Wnd == Wnd;
  TWindowDCInfo Info = MakeInfoLocked(W, false, 0);
  TRegionData Own = Region;
  // The update region is in client coordinates and the clip in surface coordinates; adding Origin
  // brings them together.
  Own.Offset(Info.Origin.X, Info.Origin.Y);
  Info.Clip = Info.Clip.Intersect(Own);
  HDC DC = HandOutDC(L, Info);
  L.unlock();
  if (HideTheCaret) HideCaret(Wnd);
  *Paint = PAINTSTRUCT{};
  Paint->hdc = DC;
  Paint->rcPaint = Region.Bounds();
  // Tells EndPaint to show the caret again only if it was hidden here.
  Paint->rgbReserved[0] = HideTheCaret ? 1 : 0;
  // fErase becomes TRUE when the handler returns zero, which leaves erasing the background to the
  // caller.
  if (Erase && DC) Paint->fErase = SendMessage(Wnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(DC), 0) ? FALSE : TRUE;
  return DC;
}

BOOL EndPaint(HWND Wnd, const PAINTSTRUCT* Paint) {
  if (!Paint) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  ReleaseDC(Wnd, Paint->hdc);
  if (Paint->rgbReserved[0]) ShowCaret(Wnd);
  return TRUE;
}

BOOL LockWindowUpdate(HWND Wnd) {
  HWND Unlocked = nullptr;
  {
    TLock L(WinState().Lock);
    if (Wnd) {
      if (!CheckWndLocked(Wnd)) return FALSE;
      // Only one window can be locked at a time; locking the same one again succeeds.
      if (GLockedWindow && GLockedWindow != Wnd) return FALSE;
      GLockedWindow = Wnd;
      return TRUE;
    }
    Unlocked = GLockedWindow;
    GLockedWindow = nullptr;
  }
  // Drawing done under the lock had an empty clip and is lost, so the whole subtree is
  // invalidated. The test matters, as a null handle would redraw all windows.
  if (Unlocked) RedrawWindow(Unlocked, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  return TRUE;
}

Integer ScrollWindowEx(HWND Wnd, Integer DX, Integer DY, const TRect* Scroll, const TRect* Clip, HRGN UpdateRgn,
                       TRect* UpdateRect, UINT Flags) {
  TLock L(WinState().Lock);
  TWnd* W = CheckWndLocked(Wnd);
  if (!W) return RGN_ERROR;
  if (UpdateRgn && !RegionDataOf(UpdateRgn)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return RGN_ERROR;
  }
  const TRegionData Extent = ClientExtent(W);
  const TRegionData Src = Scroll ? Extent.Intersect(TRegionData(*Scroll)) : Extent;
  const TRegionData ClipArea = Clip ? Extent.Intersect(TRegionData(*Clip)) : Extent;
  const TRegionData Moving = Src.Intersect(ClipArea);
  // In a 100 by 100 client area scrolled by DY = -10, Moving is (0,0,100,100), Dest is clipped to
  // (0,0,100,90), and (0,90,100,100) is left uncovered.
  TRegionData Dest = Src;
  Dest.Offset(DX, DY);
  Dest = Dest.Intersect(ClipArea);
  // The uncovered area: what scrolls away and nothing scrolls into.
  TRegionData Uncovered = Moving.Subtract(Dest);
  // Pixels move in the surface when the window can be seen.
  if (IsVisibleLocked(W) && !Moving.IsEmpty() && (DX || DY)) {
    // Children are cut out of the clip, so pixels of W beneath a child count as not visible below.
    TWindowDCInfo Info = MakeInfoLocked(W, false, DCX_CLIPCHILDREN);
    if (Info.Surface) {
      // Parts that were not visible cannot be copied: they become invalid at their new place.
      TRegionData VisClient = Info.Clip;
      VisClient.Offset(-Info.Origin.X, -Info.Origin.Y);
      TRegionData Hidden = Moving.Subtract(VisClient);
      Hidden.Offset(DX, DY);
      Uncovered = Uncovered.Union(Hidden.Intersect(ClipArea));
      const TRect Box = Moving.Bounds();
      Info.Surface->ScrollRect(Offset(Box, Info.Origin.X, Info.Origin.Y), DX, DY);
      Info.Surface->Changed(Offset(Box, Info.Origin.X, Info.Origin.Y));
    }
  }
  // The pending update region inside the scrolled area moves with it.
  if (!W->Update.IsEmpty()) {
    // An update pending in rows 40 to 50 moves to rows 30 to 40 with DY = -10. What leaves the
    // clip area is dropped, and what lay outside the scrolled area stays.
    TRegionData Inside = W->Update.Intersect(Src);
    TRegionData Rest = W->Update.Subtract(Src);
    Inside.Offset(DX, DY);
    W->Update = Rest.Union(Inside.Intersect(ClipArea));
  }
  std::vector<HWND> Children;
  if (Flags & SW_SCROLLCHILDREN) {
    // Children are only collected here; they are moved at the end, after the lock is released.
    // Without a Scroll rectangle all of them move.
    for (HWND H : W->Children) {
      TWnd* C = FindWndLocked(H);
      if (C && (!Scroll || TRegionData(*Scroll).Intersects(C->WindowRect))) Children.push_back(H);
    }
  } else {
    // Children that the moved pixels ran over must repaint.
    for (HWND H : W->Children) {
      TWnd* C = FindWndLocked(H);
      if (C && (C->Style & WS_VISIBLE) && Moving.Intersects(C->WindowRect)) InvalidateWholeLocked(C, true);
    }
  }
  if (Flags & SW_INVALIDATE) {
    // Children are left out because they are either moved or invalidated separately.
    const UINT RF = RDW_INVALIDATE | ((Flags & SW_ERASE) ? RDW_ERASE : 0u) | RDW_NOCHILDREN;
    RedrawTreeLocked(W, &Uncovered, RF, nullptr, nullptr);
  }
  if (UpdateRgn)
    if (TRegionData* D = RegionDataOf(UpdateRgn)) *D = Uncovered;
  if (UpdateRect) *UpdateRect = Uncovered.Bounds();
  const Integer Result = Uncovered.Complexity();
  L.unlock();
  for (HWND H : Children) {
    TRect R;
    {
      // The position is read again for each child, since moving an earlier one may have moved or
      // destroyed this one.
      TLock L2(WinState().Lock);
      TWnd* C = FindWndLocked(H);
      if (!C) continue;
      R = C->WindowRect;
    }
    SetWindowPos(H, nullptr, R.Left + DX, R.Top + DY, 0, 0, SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  return Result;
}

BOOL ScrollWindow(HWND Wnd, Integer DX, Integer DY, const TRect* Scroll, const TRect* Clip) {
  // Children move along only when the whole client area scrolls; with a Scroll rectangle they stay
  // and are repainted where pixels ran over them.
  const UINT Flags = SW_INVALIDATE | SW_ERASE | (Scroll ? 0u : SW_SCROLLCHILDREN);
  return ScrollWindowEx(Wnd, DX, DY, Scroll, Clip, nullptr, nullptr, Flags) != RGN_ERROR ? TRUE : FALSE;
}

HDC GetDCEx(HWND Wnd, HRGN Clip, DWORD Flags) {
  TLock L(WinState().Lock);
  EnsureInitLocked();
  TWnd* W = Wnd ? CheckWndLocked(Wnd) : FindWndLocked(WinState().Desktop);
  if (!W) return nullptr;
  TWindowDCInfo Info = MakeInfoLocked(W, (Flags & DCX_WINDOW) != 0, Flags);
  // Without a surface, as for the desktop, the clip region, the update flags and DCX_VALIDATE have
  // no effect.
  if (Info.Surface) {
    const TPoint O = Info.Origin;
    auto InSurface = [&](TRegionData R) {
      R.Offset(O.X, O.Y);
      return R;
    };
    if (Clip && (Flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN))) {
      if (TRegionData* D = RegionDataOf(Clip))
        Info.Clip = (Flags & DCX_INTERSECTRGN) ? Info.Clip.Intersect(InSurface(*D)) : Info.Clip.Subtract(InSurface(*D));
    }
    if (Flags & (DCX_INTERSECTUPDATE | DCX_EXCLUDEUPDATE)) {
      TRegionData U = W->Update;
      // The update region is in client coordinates, but a whole-window DC starts at the window's
      // corner: with a border of 2, x = 0 becomes 2.
      if (Flags & DCX_WINDOW) U.Offset(W->ClientRect.Left, W->ClientRect.Top);
      Info.Clip = (Flags & DCX_INTERSECTUPDATE) ? Info.Clip.Intersect(InSurface(U)) : Info.Clip.Subtract(InSurface(U));
    }
    if (Flags & DCX_VALIDATE) W->Update = {};
  }
  return HandOutDC(L, Info);
}

HDC GetDC(HWND Wnd) { return GetDCEx(Wnd, nullptr, 0); }

HDC GetWindowDC(HWND Wnd) { return GetDCEx(Wnd, nullptr, DCX_WINDOW); }

Integer ReleaseDC(HWND Wnd, HDC DC) {
  (void)Wnd;
  TLock L(WinState().Lock);
  auto It = DCs().find(DC);
  if (It == DCs().end()) return 0;
  TWindowDCProvider* P = It->second.Provider;
  if (P) {
    // The provider still finds the DC's information while it lets it go.
    L.unlock();
    P->ReleaseWindowDC(DC);
    L.lock();
  }
  // Erased by handle, not through It, because the entry may have gone while the lock was released.
  DCs().erase(DC);
  return 1;
}

HWND WindowFromDC(HDC DC) {
  TLock L(WinState().Lock);
  auto It = DCs().find(DC);
  return It == DCs().end() ? nullptr : It->second.Info.Wnd;
}

// DCs already handed out keep a plain pointer to the old provider, which must live until they are
// released. The returned value lets the caller put it back.
TWindowDCProvider* SetWindowDCProvider(TWindowDCProvider* Provider) {
  TLock L(WinState().Lock);
  TWindowDCProvider* Old = GProvider;
  GProvider = Provider;
  return Old;
}

bool GetWindowDCInfo(HDC DC, TWindowDCInfo& Info) {
  TLock L(WinState().Lock);
  auto It = DCs().find(DC);
  if (It == DCs().end()) return false;
  Info = It->second.Info;
  return true;
}

bool GetWindowPaintTarget(HWND Wnd, bool WholeWindow, TWindowDCInfo& Info) {
  TLock L(WinState().Lock);
  TWnd* W = CheckWndLocked(Wnd);
  if (!W) return false;
  // Registers no DC, so there is nothing to release. The result is a snapshot and does not follow
  // the window when it later moves or is covered.
  Info = MakeInfoLocked(W, WholeWindow, 0);
  return true;
}

}  // namespace vx
