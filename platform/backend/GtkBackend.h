#pragma once
// The display backend on GTK 3: every top-level window of the window manager
// is an undecorated GTK window showing the window's cairo image (the layer
// paints its own frame, as Windows does), the window system's input comes
// back as backend events, GTK's main loop is the wait of the message loop,
// and the clipboard is the system's CLIPBOARD selection.
//
// GTK is used from the thread that created the backend only; WakeUp is the
// one call other threads make. No GTK header is included here.

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/backend/Backend.h"

namespace vx {

class TGtkSurface;
struct TGtkClipboardState;

class TGtkBackend : public TBackend {
 public:
  // Uses the default display: construct only when Available() said yes.
  TGtkBackend();
  ~TGtkBackend() override;
  TGtkBackend(const TGtkBackend&) = delete;
  TGtkBackend& operator=(const TGtkBackend&) = delete;

  // True when GTK can open a display (initialises GTK on first call).
  static bool Available();
  // The display backend of the process, made on first use (GTK is driven
  // from one thread, with one input-method context): ask Available() first.
  static TGtkBackend& Instance();

  // TBackend
  String Name() const override { return "gtk"; }
  TSize ScreenSize() const override;
  Integer ScreenDpi() const override;
  std::vector<TBackendMonitor> Monitors() const override;
  std::unique_ptr<TBackendSurface> CreateSurface(const TRect& Bounds) override;
  void RestackSurfaces(const std::vector<TBackendSurface*>& TopToBottom) override;
  void SetEventSink(TBackendEventSink* Sink) override;
  void ProcessEvents() override;
  bool WaitForEvents(UInt32 TimeoutMs) override;
  void WakeUp() override;
  cairo_surface_t* ScreenImage(const TRect& Area) override;
  void DrawOnScreen(const TRect& Area, cairo_surface_t* Image) override;
  void SetCursorShape(Integer Shape) override;
  void SetCursorImage(const void* Cursor, cairo_surface_t* Image, const TPoint& Hot) override;  // GtkBackend.Cursors.cpp
  void ForgetCursorImage(const void* Cursor) override;
  void SetTextInputRect(const TRect& ScreenRect) override;  // GtkBackend.Input.cpp
  void SetPointerPos(const TPoint& P) override;
  void SetClipboard(const std::vector<TBackendClipboardItem>& Items) override;
  std::vector<TBackendClipboardItem> Clipboard() const override;
  UInt64 ClipboardSequence() const override;
  TClock* BackendClock() override { return nullptr; }
  // GTK's own dialogs (GtkBackend.Dialogs.cpp).
  TNativeDialogs* NativeDialogs() override;

  // Device pixels per GDK pixel: the display's scale factor. The layer works
  // in device pixels, as Windows does per monitor; GDK in its own.
  Integer ScaleFactor() const { return FScale; }
  // The surfaces, topmost first.
  std::vector<TBackendSurface*> Surfaces() const;
  // The X window id of a surface's GTK window (0 when not realised or not on X11).
  static unsigned long NativeWindow(TBackendSurface* Surface);
  // Events that arrived from GTK but were not yet given to the sink.
  std::size_t PendingEvents() const;
  // The GTK target names a clipboard format is offered as.
  static std::vector<String> ClipboardTargets(UInt32 Format, const String& FormatName);

 private:
  friend class TGtkSurface;
  friend struct TGtkCallbacks;
  // Events go through a queue so that GTK callbacks running inside nested
  // waits (clipboard transfers) never call into the window manager.
  void Queue(const TBackendEvent& Event);
  void Deliver();
  void Iterate(bool MayBlock);
  void Unregister(TGtkSurface* Surface);

  mutable std::mutex FLock;
  std::deque<TBackendEvent> FPending;
  std::vector<TGtkSurface*> FSurfaces;  // topmost first
  TBackendEventSink* FSink = nullptr;
  std::atomic<bool> FWoken{false};
  Integer FCursorShape = 0;
  std::atomic<Integer> FScale{1};  // GtkBackend.Screen.cpp keeps it up to date
  bool FDelivering = false;
  std::unique_ptr<TGtkClipboardState> FClip;
  std::shared_ptr<TNativeDialogs> FDialogs;  // made on first use
};

// Installs the display backend unless VX_BACKEND=headless is set, no
// display can be opened or windows exist already on the headless backend
// (nothing changes then); true when the display backend is in use.
// TApplication::Initialize calls it; a program may call it earlier itself.
bool UseDisplayBackend();

}  // namespace vx
