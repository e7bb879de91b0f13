/*
 * Shows window images through GTK windows and turns GTK activity into queued backend events, with
 * do-nothing bodies when GTK is not compiled in. Surfaces paint into a cairo image and ask GTK to
 * redraw the part that changed. GTK callbacks append to FPending through Queue(), and Deliver()
 * later hands the events to the sink from ProcessEvents() or WaitForEvents(). The backend keeps
 * raw pointers to its surfaces, topmost first, and that order decides what covers what in
 * ScreenImage() and DrawOnScreen(). FLock guards the queue, the list and the sink, and is released
 * before the sink or a window raise runs.
 */
#include "platform/backend/GtkBackend.h"

#include <cstdlib>
#include <cstring>
#include <thread>

#ifdef VEXOR_HAVE_GTK
#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif
#endif

#include "platform/backend/GtkBackendInternal.h"

namespace vx {

bool HeadlessHasWindows();  // GtkBackend.WindowSystem.cpp (no X headers there)

namespace {

bool HeadlessRequested() {
  const char* V = std::getenv("VX_BACKEND");
  // The match is exact and case-sensitive; an unset variable or another value leaves the display
  // backend possible.
  return V && std::strcmp(V, "headless") == 0;
}

}  // namespace

#ifndef VEXOR_HAVE_GTK

// Built without GTK: there is no display backend to choose.
struct TGtkClipboardState {};
TGtkBackend::TGtkBackend() {}
// Defaulted here rather than in the header because the unique_ptr member needs TGtkClipboardState
// to be a complete type.
TGtkBackend::~TGtkBackend() = default;
// This answer stops UseDisplayBackend() before it constructs an instance.
bool TGtkBackend::Available() { return false; }
std::unique_ptr<TBackendSurface> TGtkBackend::CreateSurface(const TRect&) { return nullptr; }
void TGtkBackend::RestackSurfaces(const std::vector<TBackendSurface*>&) {}
void TGtkBackend::SetEventSink(TBackendEventSink* Sink) { FSink = Sink; }
void TGtkBackend::ProcessEvents() {}
bool TGtkBackend::WaitForEvents(UInt32) { return false; }
void TGtkBackend::WakeUp() {}
cairo_surface_t* TGtkBackend::ScreenImage(const TRect&) { return nullptr; }
void TGtkBackend::DrawOnScreen(const TRect&, cairo_surface_t*) {}
void TGtkBackend::SetCursorShape(Integer Shape) { FCursorShape = Shape; }
void TGtkBackend::SetPointerPos(const TPoint&) {}
void TGtkBackend::SetClipboard(const std::vector<TBackendClipboardItem>&) {}
std::vector<TBackendClipboardItem> TGtkBackend::Clipboard() const { return {}; }
UInt64 TGtkBackend::ClipboardSequence() const { return 0; }
std::vector<TBackendSurface*> TGtkBackend::Surfaces() const { return {}; }
unsigned long TGtkBackend::NativeWindow(TBackendSurface*) { return 0; }
std::size_t TGtkBackend::PendingEvents() const { return 0; }
std::vector<String> TGtkBackend::ClipboardTargets(UInt32, const String&) { return {}; }
void TGtkBackend::Queue(const TBackendEvent&) {}
void TGtkBackend::Deliver() {}
void TGtkBackend::Iterate(bool) {}
void TGtkBackend::Unregister(TGtkSurface*) {}

#else

using namespace gtkimpl;

namespace {

// A default thread id matches no running thread, so OnGtkThread() is false until Available() or
// the constructor records one.
std::thread::id& GtkThread() {
  static std::thread::id Id;
  return Id;
}

bool OnGtkThread() { return std::this_thread::get_id() == GtkThread(); }

}  // namespace

bool TGtkCallbacks::OnGtkThread() { return vx::OnGtkThread(); }

// --- the surfaces ------------------------------------------------------------

TGtkSurface::TGtkSurface(TGtkBackend* ABackend, const TRect& ABounds) : FBackend(ABackend), FBounds(ABounds) {
  FImage = NewSurfaceImage(ABounds.Width(), ABounds.Height(), 0xFFFFFF);
  FWindow = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  // Comes before anything can realise the window, as GTK takes a widget's visual at realisation.
  TGtkCallbacks::UseScreenVisual(FWindow);
  GtkWindow* W = GTK_WINDOW(FWindow);
  gtk_window_set_decorated(W, FALSE);
  gtk_widget_set_app_paintable(FWindow, TRUE);
  // Logical and rounded outwards: at scale 2, device columns 3 to 8 become logical 1 to 4, so a
  // 5-pixel image sits in a window 6 device pixels wide.
  const TRect Window = WindowRect();
  gtk_window_set_default_size(W, std::max(Window.Width(), 1), std::max(Window.Height(), 1));
  MoveWindow(Window);
  gtk_widget_add_events(FWindow, GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                                     GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK | GDK_SCROLL_MASK |
                                     GDK_ENTER_NOTIFY_MASK | GDK_LEAVE_NOTIFY_MASK | GDK_FOCUS_CHANGE_MASK |
                                     GDK_STRUCTURE_MASK);
  TGtkCallbacks::Connect(FWindow, this, ABackend);
  TGtkCallbacks::ConnectWindowSystem(this);
}

TGtkSurface::~TGtkSurface() {
  // FBackend is null when the backend went first. Leaving the list before the teardown keeps
  // Surfaces() from handing out a dying window.
  if (FBackend) FBackend->Unregister(this);
  FLayered.reset();
  gtk_widget_destroy(FWindow);
  cairo_surface_destroy(FImage);
}

void TGtkSurface::SetBounds(const TRect& ABounds) {
  // Recorded before GTK is asked for anything, so that the resulting configure notices can be
  // recognised as the layer's own.
  if (!(ABounds == FBounds)) Asked(ABounds);
  // Was is computed from the old FBounds, which is why FBounds is assigned only near the end.
  const TRect Was = WindowRect(), Window = ToLogical(ABounds, Scale());
  // The image is compared in device pixels, the window in logical ones. At scale 2, moving the
  // left edge from 2 to 3 keeps logical 1, so GTK gets no move and the redraw alone shows the new
  // offset.
  if (ABounds.Width() != FBounds.Width() || ABounds.Height() != FBounds.Height())
    ResizeSurfaceImage(FImage, ABounds.Width(), ABounds.Height());
  // While minimised or adopting a rectangle from the window system, the image and bounds still
  // change but GTK is not asked to follow.
  if ((Window.Width() != Was.Width() || Window.Height() != Was.Height()) && Placeable())
    gtk_window_resize(GTK_WINDOW(FWindow), std::max(Window.Width(), 1), std::max(Window.Height(), 1));
  if ((Window.Left != Was.Left || Window.Top != Was.Top) && Placeable())
    MoveWindow(Window);
  FBounds = ABounds;
  gtk_widget_queue_draw(FWindow);
}
void TGtkSurface::SetVisible(bool AVisible) {
  if (AVisible == FVisible) return;
  FVisible = AVisible;
  if (AVisible) {
    // SetBounds() may have skipped the move while the window could not be placed, so the position
    // is sent again before showing.
    if (Placeable()) MoveWindow(WindowRect());
    gtk_widget_show(FWindow);
    // Must follow the show: ApplyCursor() needs the GdkWindow, which exists once the widget is
    // realised.
    ApplyCursor();
  } else {
    gtk_widget_hide(FWindow);
  }
}
void TGtkSurface::SetWindowStyle(UInt32 Style, UInt32 ExStyle) {
  if (Style == FStyle && ExStyle == FExStyle) return;
  FStyle = Style;
  FExStyle = ExStyle;
  constexpr UInt32 kPopup = 0x80000000u, kCaption = 0x00C00000u;
  constexpr UInt32 kTopMost = 0x8, kToolWindow = 0x80, kAppWindow = 0x40000, kNoActivate = 0x08000000u;
  GtkWindow* W = GTK_WINDOW(FWindow);
  // kCaption is two bits and both must be set to count. Style 0x80800000 is still a popup,
  // 0x80C00000 is not.
  const bool Popup = (Style & kPopup) && (Style & kCaption) != kCaption;
  // A popup that is also a tool window gives up focus even without the kNoActivate bit.
  const bool NoActivate = (ExStyle & kNoActivate) || (Popup && (ExStyle & kToolWindow));
  // The kind of window can only be told before the window system sees it.
  if (!gtk_widget_get_realized(FWindow))
    gtk_window_set_type_hint(W, NoActivate ? GDK_WINDOW_TYPE_HINT_POPUP_MENU
                                : Popup    ? GDK_WINDOW_TYPE_HINT_UTILITY
                                : (ExStyle & kToolWindow) ? GDK_WINDOW_TYPE_HINT_UTILITY
                                                         : GDK_WINDOW_TYPE_HINT_NORMAL);
  gtk_window_set_accept_focus(W, !NoActivate);
  gtk_window_set_focus_on_map(W, !NoActivate);
  gtk_window_set_keep_above(W, (ExStyle & kTopMost) != 0);
  // kAppWindow outweighs kToolWindow, so ExStyle 0x40080 is listed while 0x80 is not. A popup
  // stays out whichever bits it has.
  const bool InTaskbar = !Popup && (!(ExStyle & kToolWindow) || (ExStyle & kAppWindow));
  gtk_window_set_skip_taskbar_hint(W, !InTaskbar);
  gtk_window_set_skip_pager_hint(W, !InTaskbar);
}
// Area is in image pixels. It is clipped, shifted by the image's offset in the window and rounded
// outwards: at scale 2 with offset 1, columns 1 to 3 become 2 to 4, logical 1 to 2.
void TGtkSurface::Changed(const TRect& Area) {
  const TRect A = TRect::Intersect(Area, TRect(0, 0, FBounds.Width(), FBounds.Height()));
  if (!A.IsEmpty()) {
    const TPoint Off = ImageOffset();
    const TRect W = ToLogical(TRect(A.Left + Off.X, A.Top + Off.Y, A.Right + Off.X, A.Bottom + Off.Y), Scale());
    gtk_widget_queue_draw_area(FWindow, W.Left, W.Top, W.Width(), W.Height());
  }
  if (FLayered && !A.IsEmpty()) TGtkCallbacks::LayeredChanged(this, A);
}

void TGtkSurface::FillRect(const TRect& Area, UInt32 Color) {
  const TRect A = TRect::Intersect(Area, TRect(0, 0, FBounds.Width(), FBounds.Height()));
  if (A.IsEmpty()) return;
  // Direct pixel access has to sit between flush and mark_dirty, or cairo may work from stale
  // contents.
  cairo_surface_flush(FImage);
  for (Integer Y = A.Top; Y < A.Bottom; ++Y)
    for (Integer X = A.Left; X < A.Right; ++X) *PixelAt(FImage, X, Y) = 0xFF000000u | (Color & 0xFFFFFF);
  cairo_surface_mark_dirty(FImage);
  Changed(A);
}
// Moves pixels inside Area only: those pushed past its edge are dropped, and the uncovered strip
// keeps its old contents. A row a b c d scrolled by DX 1 becomes a a b c.
void TGtkSurface::ScrollRect(const TRect& Area, Integer DX, Integer DY) {
  const TRect A = TRect::Intersect(Area, TRect(0, 0, FBounds.Width(), FBounds.Height()));
  if (A.IsEmpty() || (DX == 0 && DY == 0)) return;
  cairo_surface_flush(FImage);
  // Source and target overlap, so the pixels are read from a copy; writing in place could
  // overwrite some before they were moved. The copy is packed at A.Width() per row, without the
  // image's stride.
  const std::vector<UInt32> Copy = [&] {
    std::vector<UInt32> C(static_cast<std::size_t>(A.Width() * A.Height()));
    for (Integer Y = A.Top; Y < A.Bottom; ++Y)
      std::memcpy(&C[(Y - A.Top) * A.Width()], PixelAt(FImage, A.Left, Y), A.Width() * sizeof(UInt32));
    return C;
  }();
  for (Integer Y = A.Top; Y < A.Bottom; ++Y)
    for (Integer X = A.Left; X < A.Right; ++X) {
      const Integer TX = X + DX, TY = Y + DY;
      if (A.Contains({TX, TY})) *PixelAt(FImage, TX, TY) = Copy[(Y - A.Top) * A.Width() + (X - A.Left)];
    }
  cairo_surface_mark_dirty(FImage);
  Changed(A);
}
// The alpha byte is masked off, and a point outside the image gives 0, the same value as a black
// pixel.
UInt32 TGtkSurface::Pixel(Integer X, Integer Y) const {
  if (X < 0 || Y < 0 || X >= cairo_image_surface_get_width(FImage) || Y >= cairo_image_surface_get_height(FImage))
    return 0;
  cairo_surface_flush(FImage);
  return *PixelAt(FImage, X, Y) & 0xFFFFFF;
}

void TGtkSurface::ApplyCursor() {
  GdkWindow* G = gtk_widget_get_window(FWindow);
  // Not realised yet: SetVisible() applies the cursor again after showing the window.
  if (!G) return;
  // The program's own cursor wins over the standard shape. Both calls give a new reference,
  // dropped below because the GdkWindow holds its own.
  GdkCursor* C = TGtkCallbacks::OwnCursor(FBackend);
  if (!C) C = gdk_cursor_new_from_name(gdk_window_get_display(G), CursorName(FBackend->FCursorShape));
  gdk_window_set_cursor(G, C);
  if (C) g_object_unref(C);
}

const char* TGtkSurface::CursorName(Integer Shape) {
  switch (Shape) {
    case 32513: return "text";
    case 32514: return "wait";
    case 32515: return "crosshair";
    case 32516: return "up-arrow";
    case 32642: return "nwse-resize";
    case 32643: return "nesw-resize";
    case 32644: return "ew-resize";
    case 32645: return "ns-resize";
    case 32640:
    case 32646: return "move";
    case 32648: return "not-allowed";
    case 32649: return "pointer";
    case 32650: return "progress";
    case 32651: return "help";
    // Also covers 0, the shape the backend starts with.
    default: return "default";
  }
}

// ---------------------------------------------------------------------------

TGtkBackend::TGtkBackend() : FClip(std::make_unique<TGtkClipboardState>()) {
  // Initialises GTK if nobody has asked yet; the Init calls below depend on it.
  Available();
  // Available() records a thread on its first run only, so the constructing thread is set here as
  // the one that may drive GTK.
  GtkThread() = std::this_thread::get_id();
  TGtkCallbacks::InitInput(this);
  TGtkCallbacks::InitClipboard(this);
  TGtkCallbacks::InitScreen(this);
}

TGtkBackend::~TGtkBackend() {
  TGtkCallbacks::DoneScreen(this);
  TGtkCallbacks::DoneClipboard(this);
  TGtkCallbacks::DoneInput(this);
  std::unique_lock Guard(FLock);
  // Surfaces may outlive the backend; the null pointer makes their destructors skip Unregister().
  for (TGtkSurface* S : FSurfaces) S->FBackend = nullptr;
}

bool TGtkBackend::Available() {
  // Runs once per process, so a failure is remembered too and a display that appears later is not
  // noticed.
  static const bool Ok = [] {
    if (!gtk_init_check(nullptr, nullptr)) return false;
    GtkThread() = std::this_thread::get_id();
    return gdk_display_get_default() != nullptr;
  }();
  return Ok;
}

std::unique_ptr<TBackendSurface> TGtkBackend::CreateSurface(const TRect& Bounds) {
  auto S = std::make_unique<TGtkSurface>(this, Bounds);
  std::unique_lock Guard(FLock);
  // A new surface starts topmost. The list holds a plain pointer while the caller owns the object,
  // whose destructor takes it out again.
  FSurfaces.insert(FSurfaces.begin(), S.get());
  return S;
}

void TGtkBackend::Unregister(TGtkSurface* Surface) {
  std::unique_lock Guard(FLock);
  std::erase(FSurfaces, Surface);
}

std::vector<TBackendSurface*> TGtkBackend::Surfaces() const {
  // Returns a copy, so callers can loop and call GTK without holding FLock.
  std::unique_lock Guard(FLock);
  return {FSurfaces.begin(), FSurfaces.end()};
}

void TGtkBackend::RestackSurfaces(const std::vector<TBackendSurface*>& TopToBottom) {
  std::vector<TGtkSurface*> Next;
  for (TBackendSurface* S : TopToBottom)
    if (auto* G = dynamic_cast<TGtkSurface*>(S)) Next.push_back(G);
  std::unique_lock Guard(FLock);
  if (Next == FSurfaces) return;
  // The given order replaces the whole list, so a surface left out of TopToBottom is no longer
  // returned by Surfaces().
  FSurfaces = Next;
  // FLock is not recursive and Queue() takes it, so it is released before GTK is called.
  Guard.unlock();
  // Raising each window from the bottom up leaves them in the asked order.
  for (auto It = Next.rbegin(); It != Next.rend(); ++It)
    if (GdkWindow* G = gtk_widget_get_window((*It)->FWindow)) gdk_window_raise(G);
}

unsigned long TGtkBackend::NativeWindow(TBackendSurface* Surface) {
  auto* S = dynamic_cast<TGtkSurface*>(Surface);
  if (!S) return 0;
  GdkWindow* G = gtk_widget_get_window(S->FWindow);
#ifdef GDK_WINDOWING_X11
  // Tested at run time as well, since a GTK with X11 support can also run on another display
  // system.
  if (G && GDK_IS_X11_WINDOW(G)) return gdk_x11_window_get_xid(G);
#endif
  return 0;
}

// --- events and the loop ---------------------------------------------------

void TGtkBackend::SetEventSink(TBackendEventSink* Sink) {
  std::unique_lock Guard(FLock);
  FSink = Sink;
}

void TGtkBackend::Queue(const TBackendEvent& Event) {
  std::unique_lock Guard(FLock);
  FPending.push_back(Event);
}

std::size_t TGtkBackend::PendingEvents() const {
  std::unique_lock Guard(FLock);
  return FPending.size();
}

void TGtkBackend::Deliver() {
  // A handler may pump events itself. The nested call returns here and the outer loop delivers
  // what was added, so events keep their order and handlers are not re-entered from the queue.
  if (FDelivering) return;
  FDelivering = true;
  for (;;) {
    std::unique_lock Guard(FLock);
    if (FPending.empty()) break;
    const TBackendEvent E = std::move(FPending.front());
    FPending.pop_front();
    // Read again for every event, so a new sink takes over from the next one. With no sink the
    // event is dropped.
    TBackendEventSink* Sink = FSink;
    Guard.unlock();
    if (Sink) Sink->HandleBackendEvent(E);
  }
  FDelivering = false;
}

void TGtkBackend::Iterate(bool MayBlock) {
  if (!OnGtkThread()) return;
  if (MayBlock) {
    // One blocking turn, which may dispatch something that queues no event; WaitForEvents()
    // therefore calls this in a loop.
    g_main_context_iteration(nullptr, TRUE);
    return;
  }
  // Bounded, so that a source that is always ready cannot hold the loop.
  for (int I = 0; I < 1000 && g_main_context_pending(nullptr); ++I) g_main_context_iteration(nullptr, FALSE);
}

void TGtkBackend::ProcessEvents() {
  // GTK's callbacks fill the queue first and the sink runs afterwards, outside them.
  Iterate(false);
  Deliver();
}

// Returns true for events or a wake-up, false on a timeout or when called from another thread.
bool TGtkBackend::WaitForEvents(UInt32 TimeoutMs) {
  if (!OnGtkThread()) return false;
  Iterate(false);
  if (PendingEvents() > 0) {
    Deliver();
    return true;
  }
  // The exchange consumes the wake-up. The return above leaves it set, so the next wait ends at
  // once.
  if (FWoken.exchange(false)) return true;
  if (TimeoutMs == 0) return false;
  bool TimedOut = false;
  guint Timer = 0;
  if (TimeoutMs != INFINITE_WAIT)
    Timer = g_timeout_add(TimeoutMs, [](gpointer P) -> gboolean {
      *static_cast<bool*>(P) = true;
      return G_SOURCE_REMOVE;
    }, &TimedOut);
  while (!TimedOut && PendingEvents() == 0 && !FWoken.load()) Iterate(true);
  // The timer writes to TimedOut on this stack frame, so it must be gone before returning. Once
  // fired, it has already removed itself.
  if (Timer && !TimedOut) g_source_remove(Timer);
  // With events pending the exchange is not evaluated, and a wake-up is kept for the next call.
  const bool Got = PendingEvents() > 0 || FWoken.exchange(false);
  Deliver();
  return Got;
}

void TGtkBackend::WakeUp() {
  // The flag is set before the loop is woken. The other way round, the waiting thread could test
  // it too early and block again.
  FWoken.store(true);
  g_main_context_wakeup(g_main_context_default());
}

// --- the screen itself -------------------------------------------------------

cairo_surface_t* TGtkBackend::ScreenImage(const TRect& Area) {
  // The screen as this program's windows show it, over a plain desktop: what
  // DrawOnScreen puts back then lands exactly where it was read.
  cairo_surface_t* Img = NewSurfaceImage(Area.Width(), Area.Height(), 0x3A6EA5);
  cairo_t* Cr = cairo_create(Img);
  const std::vector<TBackendSurface*> All = Surfaces();
  // Painted from the bottom up, so higher windows cover lower ones.
  for (auto It = All.rbegin(); It != All.rend(); ++It) {
    auto* S = static_cast<TGtkSurface*>(*It);
    if (!S->FVisible) continue;
    cairo_surface_flush(S->FImage);
    // Screen position relative to Area: a window at 100 read from an area starting at 80 is
    // painted at x 20.
    cairo_set_source_surface(Cr, S->FImage, S->FBounds.Left - Area.Left, S->FBounds.Top - Area.Top);
    cairo_paint(Cr);
  }
  cairo_destroy(Cr);
  return Img;
}

// Walks from the topmost window down and writes a pixel to the first visible window whose bounds
// contain it. Pixels over no window are dropped.
void TGtkBackend::DrawOnScreen(const TRect& Area, cairo_surface_t* Image) {
  if (!Image || Area.IsEmpty()) return;
  cairo_surface_flush(Image);
  std::vector<TRect> Higher;
  for (TBackendSurface* B : Surfaces()) {
    auto* S = static_cast<TGtkSurface*>(B);
    if (!S->FVisible) continue;
    const TRect A = TRect::Intersect(Area, S->FBounds);
    if (!A.IsEmpty()) {
      cairo_surface_flush(S->FImage);
      for (Integer Y = A.Top; Y < A.Bottom; ++Y)
        for (Integer X = A.Left; X < A.Right; ++X) {
          bool Covered = false;
          for (const TRect& R : Higher) Covered = Covered || R.Contains({X, Y});
          // For screen x 120, a window at 100 and an Area starting at 110, image column 10 goes to
          // window column 20.
          if (!Covered)
            *PixelAt(S->FImage, X - S->FBounds.Left, Y - S->FBounds.Top) =
                0xFF000000u | *PixelAt(Image, X - Area.Left, Y - Area.Top);
        }
      cairo_surface_mark_dirty(S->FImage);
      S->Changed(TRect(A.Left - S->FBounds.Left, A.Top - S->FBounds.Top, A.Right - S->FBounds.Left,
                       A.Bottom - S->FBounds.Top));
    }
    // Added after the window's own turn, so that it hides the windows below but not itself.
    Higher.push_back(S->FBounds);
  }
}

void TGtkBackend::SetCursorShape(Integer Shape) {
  if (Shape == FCursorShape) return;
  // Stored before the loop because ApplyCursor() reads it; windows not realised yet pick it up
  // when shown.
  FCursorShape = Shape;
  for (TBackendSurface* S : Surfaces()) static_cast<TGtkSurface*>(S)->ApplyCursor();
}

// At scale 2, device x 5 becomes logical 2, and the pointer lands on device pixel 4.
void TGtkBackend::SetPointerPos(const TPoint& P) {
  // GDK places the pointer on its own pixels: at a scale above 1 the device
  // pixel is the first of the logical one.
  const TPoint L = ToLogical(P, FScale);
  GdkDisplay* D = gdk_display_get_default();
  GdkSeat* Seat = gdk_display_get_default_seat(D);
  // Without a seat or a pointer device the call does nothing.
  if (GdkDevice* Pointer = Seat ? gdk_seat_get_pointer(Seat) : nullptr)
    gdk_device_warp(Pointer, gdk_display_get_default_screen(D), L.X, L.Y);
}

#endif  // VEXOR_HAVE_GTK

bool UseDisplayBackend() {
  if (HeadlessRequested()) return false;
  // Already installed, so repeated calls succeed even when windows exist.
  if (dynamic_cast<TGtkBackend*>(&Backend())) return true;
  // Windows made already keep the headless backend: their surfaces are its own.
  if (HeadlessHasWindows()) return false;
  // Has to precede Instance(), whose constructor uses the default display.
  if (!TGtkBackend::Available()) return false;
  SetBackend(&TGtkBackend::Instance());
  return true;
}

// The first call constructs the backend, and with GTK built in its thread becomes the one GTK is
// driven from.
TGtkBackend& TGtkBackend::Instance() {
  // Never destroyed, as the headless default: windows may outlive main.
  static TGtkBackend* B = new TGtkBackend;
  return *B;
}

}  // namespace vx
