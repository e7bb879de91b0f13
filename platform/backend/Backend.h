#pragma once
// The backend is where windows really appear. The window manager of
// platform/win owns every window handle, the message queues, focus, capture
// and z-order; a backend supplies only what it cannot: the screen and its
// monitors, one pixel surface per top-level window, input events, the event
// loop's wait and wake-up, and the system clipboard. The headless backend
// (the default) keeps all of that in memory for tests; a display backend
// implements the same interface over a real window system.
//
// No header of this folder includes cairo: the drawing layer reaches a
// surface's pixels through the cairo_surface_t pointer declared below.

#include <functional>
#include <memory>
#include <vector>

#include "platform/rtl/Types.h"

typedef struct _cairo_surface cairo_surface_t;

namespace vx {

class TClock;
class TNativeDialogs;

// How a top-level window shows: restored, as an icon, maximised or covering the screen.
enum TBackendWindowState { bwsNormal, bwsMinimized, bwsMaximized, bwsFullScreen };

// The pixels of one top-level window: a 32-bit image (cairo's ARGB32, alpha
// opaque) as large as the window, placed on the screen at Bounds().
class TBackendSurface {
 public:
  virtual ~TBackendSurface() = default;

  // Screen rectangle of the window. Changing the size keeps the pixels at
  // the top-left corner and fills new areas with white.
  virtual TRect Bounds() const = 0;
  virtual void SetBounds(const TRect& ABounds) = 0;
  virtual bool Visible() const = 0;
  virtual void SetVisible(bool AVisible) = 0;

  // For the drawing layer; valid until the next SetBounds that resizes.
  virtual cairo_surface_t* CairoSurface() = 0;
  // Tells the backend that an area (surface coordinates) changed, so that a
  // display backend can show it; the headless backend needs no telling.
  virtual void Changed(const TRect& Area) = 0;

  // Plain pixel services, in surface coordinates; colours are 0x00RRGGBB.
  virtual void FillRect(const TRect& Area, UInt32 Color) = 0;
  // Moves the pixels of Area by (DX, DY); pixels moved outside Area are
  // dropped, the uncovered part keeps its old pixels.
  virtual void ScrollRect(const TRect& Area, Integer DX, Integer DY) = 0;
  // 0 outside the surface.
  virtual UInt32 Pixel(Integer X, Integer Y) const = 0;

  // The WS_* and WS_EX_* bits of the window, so that a display backend can
  // show popups and hints without activation, keep topmost windows above and
  // so on. The headless backend has no use for them.
  virtual void SetWindowStyle(UInt32 Style, UInt32 ExStyle) {
    (void)Style;
    (void)ExStyle;
  }

  // Layered window: Flags holds LWA_COLORKEY (1: pixels of ColorKey,
  // 0x00RRGGBB, show what lies below) and LWA_ALPHA (2: the whole window
  // shows with constant Alpha). Flags 0 shows the window plainly.
  virtual void SetLayered(Byte Alpha, UInt32 ColorKey, UInt32 Flags) {
    (void)Alpha;
    (void)ColorKey;
    (void)Flags;
  }

  // Minimised, maximised or restored as the window manager shows the window;
  // Present raises it and gives it the keyboard (the window manager
  // activated it). A display backend asks the window system; the headless
  // backend remembers. The layer knows no full-screen state: bwsMaximized
  // leaves a full-screen window as it is.
  virtual void SetWindowState(TBackendWindowState State) { (void)State; }
  virtual void Present() {}

  // The window manager's cookie (its window handle).
  void* Owner() const { return FOwner; }
  void SetOwner(void* AOwner) { FOwner = AOwner; }

 private:
  void* FOwner = nullptr;
};

// One monitor of the screen.
struct TBackendMonitor {
  TRect Bounds;
  TRect WorkArea;
  bool Primary = false;
  String DeviceName;
  // Pixels per inch of the monitor (0: the backend's ScreenDpi).
  Integer Dpi = 0;
};

// Mouse buttons as the backend reports them.
enum TBackendMouseButton { bmbLeft, bmbRight, bmbMiddle, bmbX1, bmbX2 };

enum TBackendEventKind {
  bekKeyDown,      // VirtualKey (and ScanCode, Extended); Character for VK_PACKET
  bekKeyUp,
  bekMouseMove,    // ScreenPos
  bekMouseDown,    // ScreenPos, Button
  bekMouseUp,
  bekMouseWheel,   // ScreenPos, WheelDelta (positive: away from the user)
  bekMouseHWheel,  // ScreenPos, WheelDelta (positive: to the right)
  bekCloseRequest, // Surface: the user asked to close the window
  bekExposed,      // Surface, Area: a display backend lost pixels there
  bekDisplayChanged,  // the monitors, their work areas or resolutions changed
  bekImeStartComposition,  // the input method began composing
  bekImeComposition,       // Text: the composition as it stands (UTF-8), ImeCursor: caret in it (characters)
  bekImeResult,            // Text: the composed text the input method commits
  bekImeEndComposition,    // composing ended
  bekBoundsChanged,   // Surface, Area: the window system moved or sized the window (screen rectangle)
  bekStateChanged,    // Surface, State: the window system minimised, maximised or restored it
  bekFocusIn,         // Surface: the window system gave the window the keyboard
  bekFocusOut,        // Surface: the window lost the keyboard to another program
  bekDropFiles,       // ScreenPos, Files: files dropped from another program
};

// An input or window event from the backend, in screen coordinates.
struct TBackendEvent {
  TBackendEventKind Kind = bekMouseMove;
  Word VirtualKey = 0;
  Word ScanCode = 0;
  bool Extended = false;
  Char Character = 0;
  TPoint ScreenPos;
  TBackendMouseButton Button = bmbLeft;
  Integer WheelDelta = 0;
  TBackendSurface* Surface = nullptr;
  TRect Area;
  TBackendWindowState State = bwsNormal;
  String Text;  // bekImeComposition, bekImeResult
  Integer ImeCursor = 0;  // bekImeComposition
  std::vector<String> Files;  // bekDropFiles: full paths, as the file system names them
};

// Who receives the backend's events: the window manager.
class TBackendEventSink {
 public:
  virtual ~TBackendEventSink() = default;
  virtual void HandleBackendEvent(const TBackendEvent& Event) = 0;
};

// One format of the system clipboard: the number and name the window
// manager uses, and the bytes as Windows keeps them for that format.
struct TBackendClipboardItem {
  UInt32 Format = 0;
  String FormatName;
  TBytes Data;
};

// The interface every backend implements.
class TBackend {
 public:
  virtual ~TBackend() = default;

  virtual String Name() const = 0;

  // The screen: its size in pixels, its resolution and its monitors (the
  // first primary one lies at (0, 0)).
  virtual TSize ScreenSize() const = 0;
  virtual Integer ScreenDpi() const = 0;
  virtual std::vector<TBackendMonitor> Monitors() const = 0;

  // A surface for a new top-level window, hidden; the caller owns it.
  virtual std::unique_ptr<TBackendSurface> CreateSurface(const TRect& Bounds) = 0;
  // The stacking order of all surfaces, topmost first.
  virtual void RestackSurfaces(const std::vector<TBackendSurface*>& TopToBottom) = 0;

  // Events go to Sink (nullptr: dropped).
  virtual void SetEventSink(TBackendEventSink* Sink) = 0;
  // Delivers the window system's pending events to the sink, without waiting.
  virtual void ProcessEvents() = 0;
  // Waits for up to TimeoutMs (INFINITE_WAIT: no limit) of the clock's time
  // until an event arrives or WakeUp is called, delivering events as they
  // come; true when something arrived. The headless backend waits at most
  // its idle-wait limit of real time (0 by default: it does not wait).
  virtual bool WaitForEvents(UInt32 TimeoutMs) = 0;
  // Ends a WaitForEvents in progress or the next one. Any thread may call it.
  virtual void WakeUp() = 0;

  // Drawing on the screen itself (the screen DC: drag images, rubber bands,
  // XOR lines). ScreenImage returns Area of the screen as it shows, earlier
  // drawing on the screen included, as a new ARGB32 image the caller
  // destroys. DrawOnScreen takes such an image of Area back after the caller
  // drew on it: the pixels that differ from the windows below are shown
  // above all windows until a window paints there again; the others show
  // the windows (so inverting twice leaves the screen as it was).
  virtual cairo_surface_t* ScreenImage(const TRect& Area) = 0;
  virtual void DrawOnScreen(const TRect& Area, cairo_surface_t* Image) = 0;

  // The standard cursor shape (an IDC_* number) to show.
  virtual void SetCursorShape(Integer Shape) = 0;
  // A cursor of the program's own: Image is ARGB32 (premultiplied), Hot its
  // hot spot; Cursor names it so that a backend may keep what it made of
  // it until ForgetCursorImage. A backend without images shows the arrow.
  virtual void SetCursorImage(const void* Cursor, cairo_surface_t* Image, const TPoint& Hot) {
    (void)Cursor;
    (void)Image;
    (void)Hot;
    SetCursorShape(32512);
  }
  virtual void ForgetCursorImage(const void* Cursor) { (void)Cursor; }
  // Where text is being typed (screen coordinates: the caret), so that an
  // input method places its composition window there.
  virtual void SetTextInputRect(const TRect& ScreenRect) { (void)ScreenRect; }
  // Moves the system pointer (the headless backend only remembers it).
  virtual void SetPointerPos(const TPoint& P) = 0;

  // The system clipboard: replaced as a whole; the sequence number changes
  // with every change, including changes made outside the process.
  virtual void SetClipboard(const std::vector<TBackendClipboardItem>& Items) = 0;
  virtual std::vector<TBackendClipboardItem> Clipboard() const = 0;
  virtual UInt64 ClipboardSequence() const = 0;

  // The clock that tick counts and timers read while this backend is in use
  // (nullptr: the real clock).
  virtual TClock* BackendClock() = 0;

  // The window system's own common and message dialogs (NativeDialogs.h);
  // nullptr when the backend has none.
  virtual TNativeDialogs* NativeDialogs() { return nullptr; }
};

constexpr UInt32 INFINITE_WAIT = 0xFFFFFFFF;

// The backend in use: the headless backend unless another was installed.
TBackend& Backend();
// Installs ABackend (not owned; nullptr restores the default headless one)
// and returns the previous one. Do it before the first window is made: the
// surfaces of existing windows belong to the backend that made them.
TBackend* SetBackend(TBackend* ABackend);

// Called with the new backend whenever SetBackend changes it, so that the
// window manager can re-attach its event sink.
void SetBackendChangedHook(std::function<void(TBackend&)> Hook);

}  // namespace vx
