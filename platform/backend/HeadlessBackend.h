#pragma once
// The headless backend: an off-screen screen of a size the test chooses
// (1920 x 1080 at 96 DPI unless told otherwise), top-level windows as
// in-memory images, input that tests inject, a virtual clock that tests
// advance and a clipboard kept in the process. Nothing happens by itself:
// input arrives only when injected, time moves only when advanced, and a
// wait for events returns at once (or after the idle-wait limit of real
// time, for tests whose other threads post messages).
//
// Injected input goes straight to the window manager, which queues it as
// Windows queues hardware input; the messages reach window procedures when
// the test runs the message loop (ProcessPendingMessages in platform/win).

#include <condition_variable>
#include <functional>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/backend/Backend.h"
#include "platform/backend/VirtualClock.h"

namespace vx {

class THeadlessSurface;

// Modifier keys that an injected key press holds down.
enum TKeyModifier { kmShift, kmCtrl, kmAlt };
using TKeyModifiers = TSet<TKeyModifier, 8>;

class THeadlessBackend : public TBackend {
 public:
  explicit THeadlessBackend(TSize AScreenSize = {1920, 1080}, Integer ADpi = 96);
  ~THeadlessBackend() override;
  THeadlessBackend(const THeadlessBackend&) = delete;
  THeadlessBackend& operator=(const THeadlessBackend&) = delete;

  // TBackend
  String Name() const override { return "headless"; }
  TSize ScreenSize() const override;
  Integer ScreenDpi() const override;
  std::vector<TBackendMonitor> Monitors() const override;
  std::unique_ptr<TBackendSurface> CreateSurface(const TRect& Bounds) override;
  void RestackSurfaces(const std::vector<TBackendSurface*>& TopToBottom) override;
  void SetEventSink(TBackendEventSink* Sink) override;
  void ProcessEvents() override {}
  bool WaitForEvents(UInt32 TimeoutMs) override;
  void WakeUp() override;
  cairo_surface_t* ScreenImage(const TRect& Area) override;
  void DrawOnScreen(const TRect& Area, cairo_surface_t* Image) override;
  void SetCursorShape(Integer Shape) override;
  void SetPointerPos(const TPoint& P) override;
  void SetClipboard(const std::vector<TBackendClipboardItem>& Items) override;
  std::vector<TBackendClipboardItem> Clipboard() const override;
  UInt64 ClipboardSequence() const override;
  TClock* BackendClock() override { return &FClock; }

  // The screen. Without monitors set, the screen is one primary monitor
  // whose work area leaves a 40-pixel task bar at the bottom. A monitor of
  // Dpi 0 has the screen's DPI. Every change is reported as a display
  // change (bekDisplayChanged), as a real display reports a new setting;
  // the window manager decides what windows hear of it.
  void SetScreenSize(TSize ASize);
  void SetScreenDpi(Integer ADpi);
  void SetMonitors(const std::vector<TBackendMonitor>& AMonitors);
  // The colour of the screen where no window is (0x00RRGGBB).
  void SetDesktopColor(UInt32 Color);

  // Time.
  TVirtualClock& VirtualClock() { return FClock; }
  void AdvanceClock(UInt64 Ms) { FClock.Advance(Ms); }

  // How long WaitForEvents may block in real time when nothing is pending
  // (0: not at all; INFINITE_WAIT: until WakeUp). For tests with threads.
  void SetIdleWaitLimit(UInt32 Ms);
  // Called by WaitForEvents when nothing is pending, before it gives up, so
  // that a test can feed a modal loop (inject input, advance the clock);
  // WaitForEvents then reports that something may have arrived.
  void SetOnIdle(std::function<void()> Handler);

  // Keyboard input as a US keyboard produces it. Key codes are Windows'
  // virtual-key codes.
  void KeyDown(Word Key);
  void KeyUp(Word Key);
  // Presses and releases Key with the modifiers held around it.
  void KeyPress(Word Key, TKeyModifiers Modifiers = {});
  // Types each character of UTF-8 Text: characters of the US layout as
  // their keys (with Shift where needed), others as VK_PACKET key presses
  // that carry the character.
  void TypeText(const String& Text);

  // Mouse input, in screen coordinates. Presses and releases first move
  // the pointer to P when it is elsewhere.
  void MouseMove(const TPoint& P);
  void MouseDown(TBackendMouseButton Button, const TPoint& P);
  void MouseUp(TBackendMouseButton Button, const TPoint& P);
  void Click(TBackendMouseButton Button, const TPoint& P);
  // Two clicks without time between them; whether they make a double click
  // is the window manager's decision (interval, rectangle, class style).
  void DoubleClick(TBackendMouseButton Button, const TPoint& P);
  // Delta in wheel units (120 per notch); positive rolls away from the user.
  void Wheel(Integer Delta, const TPoint& P);
  void HWheel(Integer Delta, const TPoint& P);
  // Asks the window of a surface to close, as a click on its close box would.
  void RequestClose(TBackendSurface* Surface);
  // Drops files from another program at a screen point, as a file manager
  // would: the window there that accepts files gets WM_DROPFILES.
  void DropFiles(const TPoint& P, std::vector<String> Files);

  // Playing the window manager: moves or sizes a window's surface, changes
  // its state, gives it the keyboard or takes it away (to another program),
  // as a user or a tiling window manager would, and tells the layer.
  void SimulateWindowManagerBounds(TBackendSurface* Surface, const TRect& ABounds);
  void SimulateWindowManagerState(TBackendSurface* Surface, TBackendWindowState State);
  void SimulateActivation(TBackendSurface* Surface, bool Active);
  // What the layer asked of a surface: the state it shows, how often it was
  // presented, how often its bounds were set to a new rectangle.
  static TBackendWindowState SurfaceState(TBackendSurface* Surface);
  static Integer PresentCount(TBackendSurface* Surface);
  static Integer BoundsRequestCount(TBackendSurface* Surface);

  TPoint PointerPos() const;
  Integer CursorShape() const;
  // The program's own cursor last shown (SetCursorImage); Cursor is
  // nullptr once a standard shape replaced it.
  struct TCursorImage {
    const void* Cursor = nullptr;
    TSize Size;
    TPoint Hot;
    std::vector<UInt32> Pixels;  // premultiplied ARGB, top row first
  };
  TCursorImage CursorImage() const;
  void SetCursorImage(const void* Cursor, cairo_surface_t* Image, const TPoint& Hot) override;
  void ForgetCursorImage(const void* Cursor) override;
  // Cursors forgotten so far (ForgetCursorImage), oldest first.
  std::vector<const void*> ForgottenCursors() const;
  void SetTextInputRect(const TRect& ScreenRect) override;
  TRect TextInputRect() const;
  // An input method's composition, as a display's would report it: begin
  // (and go on) composing Text with the caret at Cursor, commit Text, end.
  void ImeCompose(const String& Text, Integer Cursor);
  void ImeCommit(const String& Text);
  void ImeEnd();

  // Pictures. The screen is the desktop colour with the visible surfaces
  // drawn bottom to top, and what was drawn on the screen above them. False when the file cannot be written or the
  // area is empty.
  bool SaveScreenToPng(const String& FileName) const;
  bool SaveScreenAreaToPng(const TRect& Area, const String& FileName) const;
  bool SaveSurfaceToPng(TBackendSurface* Surface, const String& FileName) const;
  // Part of a surface (surface coordinates, clipped to it).
  bool SaveSurfaceAreaToPng(TBackendSurface* Surface, const TRect& Area, const String& FileName) const;
  // The screen's colour at a point (0x00RRGGBB), as SaveScreenToPng would show it.
  UInt32 ScreenPixel(Integer X, Integer Y) const;
  // Surfaces, topmost first.
  std::vector<TBackendSurface*> Surfaces() const;

  // No native dialogs of its own; a test may lend it some (not owned;
  // nullptr takes them back) to stand for a display's.
  TNativeDialogs* NativeDialogs() override { return FNativeDialogs; }
  void SetNativeDialogs(TNativeDialogs* Dialogs) { FNativeDialogs = Dialogs; }

 private:
  TNativeDialogs* FNativeDialogs = nullptr;
  friend class THeadlessSurface;
  void Send(const TBackendEvent& Event);
  void DisplayChanged();
  // Moves the pointer to P first when it is elsewhere, then sends a mouse event there.
  void SendPointerEvent(TBackendEvent Event, const TPoint& P);
  void Unregister(THeadlessSurface* Surface);
  bool SaveArea(const TRect& Area, const String& FileName) const;
  // A new image of Area: the desktop and the visible surfaces, with the
  // screen drawing above them when WithOverlay.
  cairo_surface_t* ComposeLocked(const TRect& Area, bool WithOverlay) const;
  // A window painted there (screen coordinates): the screen drawing goes.
  void ClearOverlay(const TRect& Area);

  mutable std::mutex FLock;
  std::condition_variable FWakeSignal;
  bool FWakePending = false;
  UInt32 FIdleWaitLimit = 0;
  std::function<void()> FOnIdle;
  TSize FScreenSize;
  Integer FDpi;
  std::vector<TBackendMonitor> FMonitors;
  UInt32 FDesktopColor = 0x3A6EA5;
  std::vector<THeadlessSurface*> FSurfaces;  // topmost first
  // What was drawn on the screen: screen-sized, transparent where nothing
  // was; FOverlayBounds holds every pixel that is not.
  cairo_surface_t* FOverlay = nullptr;
  TRect FOverlayBounds;
  // Whether anything was ever drawn on the screen: until then the windows'
  // painting need not take the lock to clear the overlay.
  std::atomic<bool> FOverlayUsed{false};
  TBackendEventSink* FSink = nullptr;
  TVirtualClock FClock;
  std::vector<TBackendClipboardItem> FClipboard;
  UInt64 FClipboardSequence = 1;
  Integer FCursorShape = 0;
  TCursorImage FCursorImage;
  std::vector<const void*> FForgottenCursors;
  TRect FTextInputRect;
  bool FComposing = false;
  TPoint FPointer;
  TSet<Word, 256> FKeysDown;
};

// The backend in use as the headless backend, or nullptr when another is.
THeadlessBackend* HeadlessBackend();

}  // namespace vx
