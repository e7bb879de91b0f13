/*
 * Keeps a display in memory: windows are cairo images listed topmost first, and a picture of the
 * screen is composed from the desktop colour, the visible windows from bottom to top, and an
 * overlay of direct screen drawing. Injected input becomes events that Send hands to the sink at
 * once, on the caller's thread. When a visible window paints, moves or appears, it calls back to
 * erase the overlay there. Two locks are involved, and their order matters: the backend may lock a
 * surface while it holds its own lock, so a surface must release its lock before it calls the
 * backend.
 */
#include "platform/backend/HeadlessBackend.h"

#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "platform/backend/KeyboardLayout.h"
#include "platform/backend/SurfaceImage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StoreFiles.h"
#include "platform/rtl/Streams.h"

namespace vx {

namespace {

constexpr Word kShiftKey = 0x10, kControlKey = 0x11, kMenuKey = 0x12, kPacketKey = 0xE7;
// Bits of the SetLayered flags; both may be set at once.
constexpr UInt32 kLayerColorKey = 1, kLayerAlpha = 2;

// A picture of the screen replaces the file whole, as every saved file does.
bool WritePng(cairo_surface_t* Image, const String& FileName) {
  try {
    WriteFileAtomically(FileName, [Image](TStream* File) {
      // Cairo is C code that an exception must not pass through, so the callback turns a failed
      // write into a status. The test below turns that status back into an exception, which makes
      // WriteFileAtomically leave by the error path.
      auto Write = [](void* Closure, const unsigned char* Data, unsigned int Length) -> cairo_status_t {
        try {
          static_cast<TStream*>(Closure)->WriteBuffer(Data, Int64(Length));
          return CAIRO_STATUS_SUCCESS;
        } catch (const Exception&) {
          return CAIRO_STATUS_WRITE_ERROR;
        }
      };
      if (cairo_surface_write_to_png_stream(Image, Write, File) != CAIRO_STATUS_SUCCESS) throw EWriteError(SWriteError);
    });
    return true;
  } catch (const Exception&) {
    return false;
  }
}

}  // namespace

// One top-level window's image.
class THeadlessSurface : public TBackendSurface {
 public:
  // A new window is white and hidden. It is not yet in the backend's list; CreateSurface enters
  // it.
  THeadlessSurface(THeadlessBackend* ABackend, const TRect& ABounds)
      : FBackend(ABackend), FBounds(ABounds) {
    FImage = NewSurfaceImage(ABounds.Width(), ABounds.Height(), 0xFFFFFF);
  }
  ~THeadlessSurface() override {
    // Leaving the list comes before destroying the image, because composing reads the images of
    // all listed windows. FBackend is null when the backend went first.
    if (FBackend) FBackend->Unregister(this);
    cairo_surface_destroy(FImage);
  }

  TRect Bounds() const override {
    std::unique_lock Guard(FLock);
    return FBounds;
  }
  void SetBounds(const TRect& ABounds) override { Place(ABounds, true); }
  // Requested: the layer asked for it (counted), else the window manager did it.
  void Place(const TRect& ABounds, bool Requested) {
    std::unique_lock Guard(FLock);
    const TRect Old = FBounds;
    // Setting the same rectangle again is not counted.
    if (Requested && !(Old == ABounds)) ++FBoundsRequests;
    // A mere move keeps the image untouched, since its pixels are in window coordinates.
    if (ABounds.Width() != FBounds.Width() || ABounds.Height() != FBounds.Height())
      ResizeSurfaceImage(FImage, ABounds.Width(), ABounds.Height());
    FBounds = ABounds;
    // Cleared takes the backend's lock. Holding FLock across it could deadlock with a thread that
    // composes the screen and waits for Bounds.
    Guard.unlock();
    if (FVisible && !(Old == ABounds)) {
      // Both places lose their screen drawing. A 100 x 50 window moved from (10, 10) to (30, 10)
      // clears (10, 10, 110, 60) and (30, 10, 130, 60).
      Cleared(TRect(0, 0, Old.Width(), Old.Height()), Old.TopLeft());
      Cleared(TRect(0, 0, ABounds.Width(), ABounds.Height()), ABounds.TopLeft());
    }
  }
  bool Visible() const override { return FVisible; }
  void SetVisible(bool AVisible) override {
    if (AVisible == FVisible) return;
    FVisible = AVisible;
    const TRect B = Bounds();
    Cleared(TRect(0, 0, B.Width(), B.Height()), B.TopLeft());
  }
  cairo_surface_t* CairoSurface() override { return FImage; }
  void Changed(const TRect& Area) override { Cleared(Area, Bounds().TopLeft()); }

  void FillRect(const TRect& Area, UInt32 Color) override {
    std::unique_lock Guard(FLock);
    const TRect R = TRect::Intersect(Area, Extent());
    if (R.IsEmpty()) return;
    // Cairo requires a flush before its pixels are touched directly and mark_dirty after writing
    // them; the other methods that write pixels keep to the same pair.
    cairo_surface_flush(FImage);
    unsigned char* Data = cairo_image_surface_get_data(FImage);
    const int Stride = cairo_image_surface_get_stride(FImage);
    // The top byte of Color is dropped and the pixel made opaque: 0x12FF0000 is stored as
    // 0xFFFF0000.
    const UInt32 Pixel = 0xFF000000u | (Color & 0xFFFFFF);
    for (Integer Y = R.Top; Y < R.Bottom; ++Y) {
      UInt32* Row = reinterpret_cast<UInt32*>(Data + Y * Stride);
      std::fill(Row + R.Left, Row + R.Right, Pixel);
    }
    cairo_surface_mark_dirty(FImage);
    // The position is read under the same lock as the painting, so a move by another thread cannot
    // come between them.
    const TPoint At = FBounds.TopLeft();
    Guard.unlock();
    Cleared(R, At);
  }

  // Shifts the pixels inside Area; what would leave it is dropped, and the strip left behind keeps
  // its old pixels for the caller to repaint. With Area (0, 0, 100, 50) and DY 10, the source is
  // (0, 0, 100, 40): rows 0 to 39 land on 10 to 49, and rows 0 to 9 stay.
  void ScrollRect(const TRect& Area, Integer DX, Integer DY) override {
    std::unique_lock Guard(FLock);
    const TRect R = TRect::Intersect(Area, Extent());
    if (R.IsEmpty() || (DX == 0 && DY == 0)) return;
    // The part of R whose pixels land inside R.
    const TRect Src = TRect::Intersect(R, TRect(R.Left - DX, R.Top - DY, R.Right - DX, R.Bottom - DY));
    // A shift as large as the area leaves nothing to move, for example DY 60 over 50 rows.
    if (Src.IsEmpty()) return;
    cairo_surface_flush(FImage);
    unsigned char* Data = cairo_image_surface_get_data(FImage);
    const int Stride = cairo_image_surface_get_stride(FImage);
    const Integer W = Src.Width();
    // In a sideways scroll both ranges lie in the same row and may overlap, which memmove allows
    // and memcpy does not.
    auto Move = [&](Integer Y) {
      UInt32* From = reinterpret_cast<UInt32*>(Data + Y * Stride) + Src.Left;
      UInt32* To = reinterpret_cast<UInt32*>(Data + (Y + DY) * Stride) + Src.Left + DX;
      std::memmove(To, From, static_cast<std::size_t>(W) * sizeof(UInt32));
    };
    // Rows are taken from the side they move towards, so none is overwritten before it is read.
    // With DY 10 in ascending order, row 0 would overwrite row 10 before row 10 was copied.
    if (DY > 0)
      for (Integer Y = Src.Bottom - 1; Y >= Src.Top; --Y) Move(Y);
    else
      for (Integer Y = Src.Top; Y < Src.Bottom; ++Y) Move(Y);
    cairo_surface_mark_dirty(FImage);
    const TPoint At = FBounds.TopLeft();
    Guard.unlock();
    // The whole clipped area counts as painted, including the strip that kept its pixels.
    Cleared(R, At);
  }

  UInt32 Pixel(Integer X, Integer Y) const override {
    std::unique_lock Guard(FLock);
    // A point outside gives 0, which a caller cannot tell from black.
    if (!Extent().Contains({X, Y})) return 0;
    cairo_surface_flush(FImage);
    const unsigned char* Data = cairo_image_surface_get_data(FImage);
    const int Stride = cairo_image_surface_get_stride(FImage);
    return reinterpret_cast<const UInt32*>(Data + Y * Stride)[X] & 0xFFFFFF;
  }

  void SetLayered(Byte Alpha, UInt32 ColorKey, UInt32 Flags) override {
    std::unique_lock Guard(FLock);
    FLayerAlpha = Alpha;
    FLayerKey = ColorKey & 0xFFFFFF;
    // Unknown bits are dropped. Flags of 0 make the window an ordinary opaque one again, whatever
    // alpha and key are stored.
    FLayerFlags = Flags & (kLayerAlpha | kLayerColorKey);
    const TRect B = FBounds;
    Guard.unlock();
    Cleared(TRect(0, 0, B.Width(), B.Height()), B.TopLeft());
  }
  bool Layered() const {
    std::unique_lock Guard(FLock);
    return FLayerFlags != 0;
  }
  // Blends the image onto Out (which shows Area of the screen) with the
  // constant alpha and colour key; exact integer rounding, so that screen
  // pixels are predictable.
  void BlendOnto(cairo_surface_t* Out, const TRect& Area) const {
    std::unique_lock Guard(FLock);
    const TRect R = TRect::Intersect(Area, FBounds);
    if (R.IsEmpty()) return;
    cairo_surface_flush(FImage);
    cairo_surface_flush(Out);
    const unsigned char* Src = cairo_image_surface_get_data(FImage);
    const int SrcStride = cairo_image_surface_get_stride(FImage);
    unsigned char* Dst = cairo_image_surface_get_data(Out);
    const int DstStride = cairo_image_surface_get_stride(Out);
    // Without the alpha flag A is 255, and the formula below then yields the window's own colour
    // exactly.
    const UInt32 A = (FLayerFlags & kLayerAlpha) ? FLayerAlpha : 255;
    for (Integer Y = R.Top; Y < R.Bottom; ++Y) {
      // Both row pointers are shifted so that a screen X indexes them directly. For a window at
      // (100, 50), screen point (105, 52) reads row 2, and From[105] is column 5.
      const UInt32* From = reinterpret_cast<const UInt32*>(Src + (Y - FBounds.Top) * SrcStride) - FBounds.Left;
      UInt32* To = reinterpret_cast<UInt32*>(Dst + (Y - Area.Top) * DstStride) - Area.Left;
      for (Integer X = R.Left; X < R.Right; ++X) {
        const UInt32 S = From[X] & 0xFFFFFF;
        // The key is compared with the unblended colour; a match leaves what the windows below put
        // into Out.
        if ((FLayerFlags & kLayerColorKey) && S == FLayerKey) continue;
        const UInt32 D = To[X] & 0xFFFFFF;
        UInt32 P = 0xFF000000u;
        for (int Shift = 0; Shift < 24; Shift += 8) {
          // Adding 127 rounds to the nearest value. With S 200, D 100 and A 128 the sum is 38300,
          // and 38427 / 255 gives 150. The largest result is 255, so no channel spills into the
          // next.
          const UInt32 SC = (S >> Shift) & 0xFF, DC = (D >> Shift) & 0xFF;
          P |= ((SC * A + DC * (255 - A) + 127) / 255) << Shift;
        }
        To[X] = P;
      }
    }
    cairo_surface_mark_dirty(Out);
  }

  cairo_surface_t* Image() const { return FImage; }
  // Called when the backend goes before its surfaces; afterwards neither painting nor the
  // destructor calls back.
  void Detach() { FBackend = nullptr; }

  void SetWindowState(TBackendWindowState AState) override {
    // A request to maximize does not end full screen; any other state replaces it.
    if (!(AState == bwsMaximized && FState == bwsFullScreen)) FState = AState;
  }
  void Present() override { ++FPresents; }
  // SimulateWindowManagerState writes this directly, past the full-screen rule above.
  TBackendWindowState FState = bwsNormal;
  Integer FPresents = 0;
  Integer FBoundsRequests = 0;

 private:
  // Reads FBounds without locking, so the caller must hold FLock.
  TRect Extent() const { return {0, 0, FBounds.Width(), FBounds.Height()}; }
  // The window painted Area (surface coordinates; the surface lies at At):
  // drawing on the screen above it goes. Called without FLock held.
  void Cleared(const TRect& Area, TPoint At) {
    if (FBackend && FVisible && !Area.IsEmpty())
      FBackend->ClearOverlay(TRect(Area.Left + At.X, Area.Top + At.Y, Area.Right + At.X, Area.Bottom + At.Y));
  }

  THeadlessBackend* FBackend;
  mutable std::mutex FLock;
  // Its width and height must match FImage, because clipping to them is what keeps direct pixel
  // access inside the image.
  TRect FBounds;
  bool FVisible = false;
  cairo_surface_t* FImage = nullptr;
  Byte FLayerAlpha = 255;
  UInt32 FLayerKey = 0;
  UInt32 FLayerFlags = 0;
};

THeadlessBackend::THeadlessBackend(TSize AScreenSize, Integer ADpi)
    : FScreenSize(AScreenSize), FDpi(ADpi) {}

THeadlessBackend::~THeadlessBackend() {
  // Callers own the surfaces, which may outlive the backend, so each must lose its pointer to it.
  for (THeadlessSurface* S : FSurfaces) S->Detach();
  if (FOverlay) cairo_surface_destroy(FOverlay);
}

TSize THeadlessBackend::ScreenSize() const {
  std::unique_lock Guard(FLock);
  return FScreenSize;
}

Integer THeadlessBackend::ScreenDpi() const {
  std::unique_lock Guard(FLock);
  return FDpi;
}

std::vector<TBackendMonitor> THeadlessBackend::Monitors() const {
  std::unique_lock Guard(FLock);
  // A list set by the test wins; otherwise one monitor is built on each call and so follows the
  // current screen size.
  if (!FMonitors.empty()) return FMonitors;
  TBackendMonitor M;
  M.Bounds = TRect(0, 0, FScreenSize.cx, FScreenSize.cy);
  // A screen 1080 high gets a work area down to 1040; one only 30 high gets 0 instead of -10.
  M.WorkArea = TRect(0, 0, FScreenSize.cx, std::max(0, FScreenSize.cy - 40));
  M.Primary = true;
  M.DeviceName = "\\\\.\\DISPLAY1";
  return {M};
}

void THeadlessBackend::SetScreenSize(TSize ASize) {
  {
    // The inner block ends the lock before the event goes out: FLock is not recursive, Send takes
    // it, and the sink may ask for the new size. The other setters and input methods use the same
    // pattern.
    std::unique_lock Guard(FLock);
    FScreenSize = ASize;
  }
  DisplayChanged();
}

void THeadlessBackend::SetScreenDpi(Integer ADpi) {
  {
    std::unique_lock Guard(FLock);
    FDpi = ADpi;
  }
  DisplayChanged();
}

void THeadlessBackend::SetMonitors(const std::vector<TBackendMonitor>& AMonitors) {
  {
    std::unique_lock Guard(FLock);
    // An empty list brings back the single default monitor.
    FMonitors = AMonitors;
  }
  DisplayChanged();
}

void THeadlessBackend::DisplayChanged() {
  TBackendEvent E;
  E.Kind = bekDisplayChanged;
  Send(E);
}

void THeadlessBackend::SetDesktopColor(UInt32 Color) {
  std::unique_lock Guard(FLock);
  FDesktopColor = Color & 0xFFFFFF;
}

std::unique_ptr<TBackendSurface> THeadlessBackend::CreateSurface(const TRect& Bounds) {
  auto S = std::make_unique<THeadlessSurface>(this, Bounds);
  std::unique_lock Guard(FLock);
  // New windows start on top. The list holds plain pointers; the surface's destructor takes its
  // own out.
  FSurfaces.insert(FSurfaces.begin(), S.get());
  return S;
}

void THeadlessBackend::Unregister(THeadlessSurface* Surface) {
  std::unique_lock Guard(FLock);
  FSurfaces.erase(std::remove(FSurfaces.begin(), FSurfaces.end(), Surface), FSurfaces.end());
}

// Pointers not in FSurfaces are ignored, and a repeated one counts at its first place. With
// windows 1, 2, 3, 4 and the request 3, 1, 3 the new order is 3, 1, 2, 4.
void THeadlessBackend::RestackSurfaces(const std::vector<TBackendSurface*>& TopToBottom) {
  std::unique_lock Guard(FLock);
  std::vector<THeadlessSurface*> Next;
  for (TBackendSurface* S : TopToBottom) {
    auto It = std::find(FSurfaces.begin(), FSurfaces.end(), S);
    if (It != FSurfaces.end() && std::find(Next.begin(), Next.end(), *It) == Next.end())
      Next.push_back(*It);
  }
  // Surfaces the caller did not name keep their order, below the others.
  for (THeadlessSurface* S : FSurfaces)
    if (std::find(Next.begin(), Next.end(), S) == Next.end()) Next.push_back(S);
  FSurfaces = std::move(Next);
}

std::vector<TBackendSurface*> THeadlessBackend::Surfaces() const {
  std::unique_lock Guard(FLock);
  return {FSurfaces.begin(), FSurfaces.end()};
}

void THeadlessBackend::SetEventSink(TBackendEventSink* Sink) {
  std::unique_lock Guard(FLock);
  FSink = Sink;
}

// Tries three things in turn: a wake-up already pending, the idle handler, then a wait in real
// time. True means only that the caller should look again.
bool THeadlessBackend::WaitForEvents(UInt32 TimeoutMs) {
  std::function<void()> Idle;
  {
    std::unique_lock Guard(FLock);
    if (FWakePending) {
      // The flag is used up here, so several WakeUp calls before one wait count as one.
      FWakePending = false;
      return true;
    }
    // Copied so that it runs without the lock: a handler that injects input needs FLock itself.
    Idle = FOnIdle;
  }
  if (Idle) {
    Idle();
    // With a handler set the real wait below is not reached, even when the handler did nothing.
    return true;
  }
  std::unique_lock Guard(FLock);
  // Virtual time does not pass while we wait; only real wake-ups count.
  const UInt32 Limit = std::min(TimeoutMs, FIdleWaitLimit);
  // The shorter of the two times applies: a timeout of 5000 under a limit of 100 waits 100 ms. The
  // default limit of 0 never blocks.
  if (Limit == 0) return false;
  if (Limit == INFINITE_WAIT)
    FWakeSignal.wait(Guard, [this] { return FWakePending; });
  else
    FWakeSignal.wait_for(Guard, std::chrono::milliseconds(Limit), [this] { return FWakePending; });
  // The predicate makes the wait ignore spurious wake-ups and notice a WakeUp that came while the
  // handler was being looked up.
  const bool Woken = FWakePending;
  FWakePending = false;
  return Woken;
}

void THeadlessBackend::WakeUp() {
  {
    std::unique_lock Guard(FLock);
    // Set under the lock, so a waiter cannot test the flag, miss the change and then sleep through
    // the notification.
    FWakePending = true;
  }
  FWakeSignal.notify_all();
}

void THeadlessBackend::SetIdleWaitLimit(UInt32 Ms) {
  std::unique_lock Guard(FLock);
  FIdleWaitLimit = Ms;
}

void THeadlessBackend::SetOnIdle(std::function<void()> Handler) {
  std::unique_lock Guard(FLock);
  FOnIdle = std::move(Handler);
}

void THeadlessBackend::SetCursorShape(Integer Shape) {
  std::unique_lock Guard(FLock);
  FCursorShape = Shape;
  // Dropping the image tells CursorImage's callers that a standard shape is showing.
  FCursorImage = TCursorImage();
}

Integer THeadlessBackend::CursorShape() const {
  std::unique_lock Guard(FLock);
  return FCursorShape;
}

void THeadlessBackend::SetPointerPos(const TPoint& P) {
  std::unique_lock Guard(FLock);
  // Only the position is stored; unlike MouseMove, no event is sent.
  FPointer = P;
}

TPoint THeadlessBackend::PointerPos() const {
  std::unique_lock Guard(FLock);
  return FPointer;
}

void THeadlessBackend::SetClipboard(const std::vector<TBackendClipboardItem>& Items) {
  std::unique_lock Guard(FLock);
  FClipboard = Items;
  // Rises on each call, even when the same items are set again, so a reader can notice a new
  // clipboard without comparing contents.
  ++FClipboardSequence;
}

std::vector<TBackendClipboardItem> THeadlessBackend::Clipboard() const {
  std::unique_lock Guard(FLock);
  return FClipboard;
}

UInt64 THeadlessBackend::ClipboardSequence() const {
  std::unique_lock Guard(FLock);
  return FClipboardSequence;
}

void THeadlessBackend::Send(const TBackendEvent& Event) {
  TBackendEventSink* Sink;
  {
    std::unique_lock Guard(FLock);
    // The sink is copied under the lock and called outside it, because its handler may call back
    // into the backend. Without a sink the event is dropped.
    Sink = FSink;
  }
  if (Sink) Sink->HandleBackendEvent(Event);
}

void THeadlessBackend::KeyDown(Word Key) {
  {
    std::unique_lock Guard(FLock);
    // The key is recorded before the event is sent. Calling again without KeyUp changes nothing in
    // the set but sends another press.
    FKeysDown.Include(Key);
  }
  TBackendEvent E;
  E.Kind = bekKeyDown;
  E.VirtualKey = Key;
  E.ScanCode = UsLayoutKeyToScanCode(Key, E.Extended);
  Send(E);
}

void THeadlessBackend::KeyUp(Word Key) {
  {
    std::unique_lock Guard(FLock);
    FKeysDown.Exclude(Key);
  }
  TBackendEvent E;
  E.Kind = bekKeyUp;
  E.VirtualKey = Key;
  E.ScanCode = UsLayoutKeyToScanCode(Key, E.Extended);
  Send(E);
}

// Modifiers are released in the reverse order of pressing. Key 0x41 with Ctrl and Shift sends down
// 0x11, 0x10, 0x41, then up 0x41, 0x10, 0x11.
void THeadlessBackend::KeyPress(Word Key, TKeyModifiers Modifiers) {
  if (Modifiers.Contains(kmCtrl)) KeyDown(kControlKey);
  if (Modifiers.Contains(kmAlt)) KeyDown(kMenuKey);
  if (Modifiers.Contains(kmShift)) KeyDown(kShiftKey);
  KeyDown(Key);
  KeyUp(Key);
  if (Modifiers.Contains(kmShift)) KeyUp(kShiftKey);
  if (Modifiers.Contains(kmAlt)) KeyUp(kMenuKey);
  if (Modifiers.Contains(kmCtrl)) KeyUp(kControlKey);
}

void THeadlessBackend::TypeText(const String& Text) {
  std::size_t I = 0;
  while (I < Text.size()) {
    // Decode one UTF-8 sequence; a broken byte stands for itself (U+FFFD would hide it).
    const unsigned char B = static_cast<unsigned char>(Text[I]);
    // The lead byte gives the length and the first bits, and each further byte adds six. For E2 82
    // AC, C goes from 0x02 to 0x82 to 0x20AC.
    Char C = B;
    std::size_t Len = 1;
    if (B >= 0xC0 && B < 0xE0) Len = 2, C = B & 0x1F;
    else if (B >= 0xE0 && B < 0xF0) Len = 3, C = B & 0x0F;
    else if (B >= 0xF0 && B < 0xF8) Len = 4, C = B & 0x07;
    if (Len > 1) {
      bool Ok = I + Len <= Text.size();
      for (std::size_t K = 1; Ok && K < Len; ++K) {
        const unsigned char T = static_cast<unsigned char>(Text[I + K]);
        if ((T & 0xC0) != 0x80) Ok = false;
        else C = (C << 6) | (T & 0x3F);
      }
      // A sequence that is cut short or has a wrong following byte yields U+FFFD and uses up one
      // byte; decoding resumes at the next.
      if (!Ok) Len = 1, C = 0xFFFD;
    }
    I += Len;
    if (C == '\n' && I >= 2 && Text[I - 2] == '\r') continue;  // CR LF is one Enter
    Word Key;
    bool Shift;
    if (UsLayoutCharToKey(C, Key, Shift)) {
      KeyPress(Key, Shift ? TKeyModifiers{kmShift} : TKeyModifiers{});
    } else {
      // No layout key is involved, so FKeysDown stays unchanged. The release reuses the event and
      // carries the same character.
      TBackendEvent E;
      E.Kind = bekKeyDown;
      E.VirtualKey = kPacketKey;
      E.Character = C;
      Send(E);
      E.Kind = bekKeyUp;
      Send(E);
    }
  }
}

void THeadlessBackend::MouseMove(const TPoint& P) {
  {
    std::unique_lock Guard(FLock);
    // Stored before sending, so a handler that asks for PointerPos gets the position in the event.
    // The event goes out even if the pointer did not move.
    FPointer = P;
  }
  TBackendEvent E;
  E.Kind = bekMouseMove;
  E.ScreenPos = P;
  Send(E);
}

// Event is taken by value because the position is filled in here. A pointer already at P causes no
// move event, so DoubleClick sends at most one move before its four button events.
void THeadlessBackend::SendPointerEvent(TBackendEvent Event, const TPoint& P) {
  if (PointerPos() != P) MouseMove(P);
  Event.ScreenPos = P;
  Send(Event);
}

void THeadlessBackend::MouseDown(TBackendMouseButton Button, const TPoint& P) {
  TBackendEvent E;
  E.Kind = bekMouseDown;
  E.Button = Button;
  SendPointerEvent(E, P);
}

void THeadlessBackend::MouseUp(TBackendMouseButton Button, const TPoint& P) {
  TBackendEvent E;
  E.Kind = bekMouseUp;
  E.Button = Button;
  SendPointerEvent(E, P);
}

void THeadlessBackend::Click(TBackendMouseButton Button, const TPoint& P) {
  MouseDown(Button, P);
  MouseUp(Button, P);
}

void THeadlessBackend::DoubleClick(TBackendMouseButton Button, const TPoint& P) {
  Click(Button, P);
  Click(Button, P);
}

void THeadlessBackend::Wheel(Integer Delta, const TPoint& P) {
  TBackendEvent E;
  E.Kind = bekMouseWheel;
  E.WheelDelta = Delta;
  SendPointerEvent(E, P);
}

void THeadlessBackend::HWheel(Integer Delta, const TPoint& P) {
  TBackendEvent E;
  E.Kind = bekMouseHWheel;
  E.WheelDelta = Delta;
  SendPointerEvent(E, P);
}

void THeadlessBackend::SimulateWindowManagerBounds(TBackendSurface* Surface, const TRect& ABounds) {
  auto* S = dynamic_cast<THeadlessSurface*>(Surface);
  // A null surface, or one of another backend, is ignored and sends no event.
  if (!S) return;
  // The surface has its new bounds before the sink hears of them, and the change is not counted as
  // the layer's request.
  S->Place(ABounds, false);
  TBackendEvent E;
  E.Kind = bekBoundsChanged;
  E.Surface = Surface;
  E.Area = ABounds;
  Send(E);
}

void THeadlessBackend::SimulateWindowManagerState(TBackendSurface* Surface, TBackendWindowState State) {
  auto* S = dynamic_cast<THeadlessSurface*>(Surface);
  if (!S) return;
  S->FState = State;
  TBackendEvent E;
  E.Kind = bekStateChanged;
  E.Surface = Surface;
  E.State = State;
  Send(E);
}

// Only an event is sent; the backend keeps no record of which window is active.
void THeadlessBackend::SimulateActivation(TBackendSurface* Surface, bool Active) {
  TBackendEvent E;
  E.Kind = Active ? bekFocusIn : bekFocusOut;
  E.Surface = Surface;
  Send(E);
}

TBackendWindowState THeadlessBackend::SurfaceState(TBackendSurface* Surface) {
  auto* S = dynamic_cast<THeadlessSurface*>(Surface);
  // Null and foreign surfaces count as normal here, and as 0 in the two counters below.
  return S ? S->FState : bwsNormal;
}

Integer THeadlessBackend::PresentCount(TBackendSurface* Surface) {
  auto* S = dynamic_cast<THeadlessSurface*>(Surface);
  return S ? S->FPresents : 0;
}

Integer THeadlessBackend::BoundsRequestCount(TBackendSurface* Surface) {
  auto* S = dynamic_cast<THeadlessSurface*>(Surface);
  return S ? S->FBoundsRequests : 0;
}

// The surface stays as it is; closing is up to whoever handles the event.
void THeadlessBackend::RequestClose(TBackendSurface* Surface) {
  TBackendEvent E;
  E.Kind = bekCloseRequest;
  E.Surface = Surface;
  Send(E);
}

void THeadlessBackend::DropFiles(const TPoint& P, std::vector<String> Files) {
  TBackendEvent E;
  E.Kind = bekDropFiles;
  // The drop point travels in the event alone; the stored pointer position does not change.
  E.ScreenPos = P;
  E.Files = std::move(Files);
  Send(E);
}

// Looks from the top down, first at the overlay, then at the windows, and composes only where a
// layered window is hit.
UInt32 THeadlessBackend::ScreenPixel(Integer X, Integer Y) const {
  std::unique_lock Guard(FLock);
  if (FOverlay && FOverlayBounds.Contains({X, Y}) && X < cairo_image_surface_get_width(FOverlay) &&
      Y < cairo_image_surface_get_height(FOverlay)) {
    cairo_surface_flush(FOverlay);
    const unsigned char* Data = cairo_image_surface_get_data(FOverlay);
    const UInt32 P = reinterpret_cast<const UInt32*>(Data + Y * cairo_image_surface_get_stride(FOverlay))[X];
    // FOverlayBounds is a box around the drawing and may include untouched pixels. Those are 0,
    // while drawn ones are opaque, so the alpha byte tells them apart.
    if (P >> 24) return P & 0xFFFFFF;
  }
  for (THeadlessSurface* S : FSurfaces) {
    if (!S->Visible()) continue;
    const TRect B = S->Bounds();
    if (!B.Contains({X, Y})) continue;
    if (!S->Layered()) return S->Pixel(X - B.Left, Y - B.Top);
    // What shows through a layered window needs the windows below.
    cairo_surface_t* Out = ComposeLocked(TRect(X, Y, X + 1, Y + 1), false);
    // The image is one pixel, so its colour is the first word of the data. The caller of
    // ComposeLocked must destroy the image.
    const UInt32 P = *reinterpret_cast<const UInt32*>(cairo_image_surface_get_data(Out)) & 0xFFFFFF;
    cairo_surface_destroy(Out);
    return P;
  }
  // Windows were tried first, so one reaching past the screen edge still shows its colour there;
  // elsewhere outside the screen the result is 0.
  if (X < 0 || Y < 0 || X >= FScreenSize.cx || Y >= FScreenSize.cy) return 0;
  return FDesktopColor;
}

bool THeadlessBackend::SaveArea(const TRect& Area, const String& FileName) const {
  if (Area.IsEmpty()) return false;
  std::unique_lock Guard(FLock);
  cairo_surface_t* Out = ComposeLocked(Area, true);
  const bool Ok = WritePng(Out, FileName);
  cairo_surface_destroy(Out);
  return Ok;
}

// The caller must already hold FLock, which this method relies on but does not take, and it owns
// the returned image.
cairo_surface_t* THeadlessBackend::ComposeLocked(const TRect& Area, bool WithOverlay) const {
  cairo_surface_t* Out = NewSurfaceImage(Area.Width(), Area.Height(), FDesktopColor);
  cairo_t* Cr = cairo_create(Out);
  // FSurfaces is topmost first, so walking it backwards paints the lowest window first.
  for (auto It = FSurfaces.rbegin(); It != FSurfaces.rend(); ++It) {
    THeadlessSurface* S = *It;
    if (!S->Visible()) continue;
    if (S->Layered()) {
      // This writes Out's pixels directly in between cairo drawing, which works because BlendOnto
      // flushes Out first and marks it dirty afterwards.
      S->BlendOnto(Out, Area);
      continue;
    }
    const TRect B = S->Bounds();
    cairo_surface_flush(S->Image());
    // Screen positions become positions in Out: a window at (100, 50) in an Area starting at (80,
    // 40) is drawn at (20, 10).
    cairo_set_source_surface(Cr, S->Image(), B.Left - Area.Left, B.Top - Area.Top);
    cairo_rectangle(Cr, B.Left - Area.Left, B.Top - Area.Top, B.Width(), B.Height());
    cairo_fill(Cr);
  }
  if (WithOverlay && FOverlay && !TRect::Intersect(Area, FOverlayBounds).IsEmpty()) {
    cairo_surface_flush(FOverlay);
    // The overlay starts at the screen's origin, so only Area is subtracted. Its transparent
    // pixels let the windows show.
    cairo_set_source_surface(Cr, FOverlay, -Area.Left, -Area.Top);
    cairo_paint(Cr);
  }
  cairo_destroy(Cr);
  cairo_surface_flush(Out);
  return Out;
}

cairo_surface_t* THeadlessBackend::ScreenImage(const TRect& Area) {
  std::unique_lock Guard(FLock);
  return ComposeLocked(Area, true);
}

// Stores only the pixels of Image that differ from the windows below. Drawing a part of the screen
// back as it was thus removes the earlier drawing there.
void THeadlessBackend::DrawOnScreen(const TRect& Area, cairo_surface_t* Image) {
  std::unique_lock Guard(FLock);
  const TRect R = TRect::Intersect(Area, TRect(0, 0, FScreenSize.cx, FScreenSize.cy));
  if (R.IsEmpty() || !Image) return;
  FOverlayUsed.store(true, std::memory_order_release);
  // After a change of screen size the old drawing is discarded, not scaled or moved.
  if (FOverlay && (cairo_image_surface_get_width(FOverlay) != FScreenSize.cx ||
                   cairo_image_surface_get_height(FOverlay) != FScreenSize.cy)) {
    cairo_surface_destroy(FOverlay);
    FOverlay = nullptr;
    FOverlayBounds = {};
  }
  if (!FOverlay) {
    FOverlay = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(FScreenSize.cx, 1), std::max(FScreenSize.cy, 1));
    FOverlayBounds = {};
  }
  // Composed without the overlay, since the comparison must be with the windows themselves, not
  // with earlier drawing.
  cairo_surface_t* Under = ComposeLocked(R, false);
  cairo_surface_flush(Image);
  cairo_surface_flush(FOverlay);
  const unsigned char* Drawn = cairo_image_surface_get_data(Image);
  const int DrawnStride = cairo_image_surface_get_stride(Image);
  const int DW = cairo_image_surface_get_width(Image), DH = cairo_image_surface_get_height(Image);
  const unsigned char* Below = cairo_image_surface_get_data(Under);
  const int BelowStride = cairo_image_surface_get_stride(Under);
  unsigned char* Over = cairo_image_surface_get_data(FOverlay);
  const int OverStride = cairo_image_surface_get_stride(FOverlay);
  bool Any = false;
  for (Integer Y = R.Top; Y < R.Bottom; ++Y) {
    // Image begins at Area's corner, not at the clipped one: with Area.Left -10, screen column 0
    // takes image column 10. Where Image is smaller than Area, the overlay stays as it was.
    const Integer IY = Y - Area.Top;
    if (IY < 0 || IY >= DH) continue;
    const UInt32* D = reinterpret_cast<const UInt32*>(Drawn + IY * DrawnStride);
    const UInt32* B = reinterpret_cast<const UInt32*>(Below + (Y - R.Top) * BelowStride);
    UInt32* O = reinterpret_cast<UInt32*>(Over + Y * OverStride);
    for (Integer X = R.Left; X < R.Right; ++X) {
      const Integer IX = X - Area.Left;
      if (IX < 0 || IX >= DW) continue;
      // Both sides are made opaque, so only the colours are compared and each stored pixel has
      // full alpha.
      const UInt32 P = D[IX] | 0xFF000000u;
      if (P == (B[X - R.Left] | 0xFF000000u)) {
        O[X] = 0;
      } else {
        O[X] = P;
        Any = true;
      }
    }
  }
  cairo_surface_mark_dirty(FOverlay);
  cairo_surface_destroy(Under);
  // The box grows to hold all of R, even if few pixels changed: (10, 10, 20, 20) and (40, 5, 50,
  // 15) give (10, 5, 50, 20).
  if (Any)
    FOverlayBounds = FOverlayBounds.IsEmpty() ? R
                                              : TRect(std::min(FOverlayBounds.Left, R.Left), std::min(FOverlayBounds.Top, R.Top),
                                                      std::max(FOverlayBounds.Right, R.Right),
                                                      std::max(FOverlayBounds.Bottom, R.Bottom));
}

void THeadlessBackend::ClearOverlay(const TRect& Area) {
  // The acquire load pairs with the release store in DrawOnScreen. The flag is not reset, so after
  // the first drawing each call takes the lock.
  if (!FOverlayUsed.load(std::memory_order_acquire)) return;
  std::unique_lock Guard(FLock);
  if (!FOverlay) return;
  // FOverlayBounds lies within the overlay image, so this clipping also keeps the row writes below
  // in its memory.
  const TRect R = TRect::Intersect(Area, FOverlayBounds);
  if (R.IsEmpty()) return;
  cairo_surface_flush(FOverlay);
  unsigned char* Data = cairo_image_surface_get_data(FOverlay);
  const int Stride = cairo_image_surface_get_stride(FOverlay);
  for (Integer Y = R.Top; Y < R.Bottom; ++Y) {
    UInt32* Row = reinterpret_cast<UInt32*>(Data + Y * Stride);
    std::fill(Row + R.Left, Row + R.Right, 0u);
  }
  cairo_surface_mark_dirty(FOverlay);
  // A partial clear leaves the box too large, which does no harm: it need only contain the
  // drawing.
  if (R == FOverlayBounds) FOverlayBounds = {};
}

bool THeadlessBackend::SaveScreenToPng(const String& FileName) const {
  // ScreenSize locks and unlocks before SaveArea locks again; holding FLock here would deadlock.
  return SaveArea(TRect(0, 0, ScreenSize().cx, ScreenSize().cy), FileName);
}

bool THeadlessBackend::SaveScreenAreaToPng(const TRect& Area, const String& FileName) const {
  return SaveArea(Area, FileName);
}

bool THeadlessBackend::SaveSurfaceToPng(TBackendSurface* Surface, const String& FileName) const {
  auto* S = dynamic_cast<THeadlessSurface*>(Surface);
  if (!S) return false;
  cairo_surface_flush(S->Image());
  // The window's own pixels are written, even if it is hidden or covered, without alpha, colour
  // key or overlay.
  return WritePng(S->Image(), FileName);
}

bool THeadlessBackend::SaveSurfaceAreaToPng(TBackendSurface* Surface, const TRect& Area,
                                            const String& FileName) const {
  auto* S = dynamic_cast<THeadlessSurface*>(Surface);
  if (!S) return false;
  const TRect B = S->Bounds();
  const TRect R = TRect::Intersect(Area, TRect(0, 0, B.Width(), B.Height()));
  if (R.IsEmpty()) return false;
  // WritePng saves a whole image, so the part is first copied into one of its own size.
  cairo_surface_t* Out = NewSurfaceImage(R.Width(), R.Height(), 0xFFFFFF);
  cairo_t* Cr = cairo_create(Out);
  cairo_surface_flush(S->Image());
  // The shift puts R's corner at (0, 0): for R starting at (20, 10), window pixel (25, 12) lands
  // at (5, 2).
  cairo_set_source_surface(Cr, S->Image(), -R.Left, -R.Top);
  cairo_paint(Cr);
  cairo_destroy(Cr);
  const bool Ok = WritePng(Out, FileName);
  cairo_surface_destroy(Out);
  return Ok;
}

}  // namespace vx
