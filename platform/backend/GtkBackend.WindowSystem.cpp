// What the window system does to the GTK windows on its own: moves and
// resizes (configure notices), minimising and maximising (window-state
// notices) and the keyboard focus, as backend events; and the layer's
// requests the other way (state, presenting). Notices that only confirm
// what the layer asked are dropped, so that nothing goes round in circles.
#include "platform/backend/GtkBackend.h"
#include "platform/backend/HeadlessBackend.h"

#ifdef VEXOR_HAVE_GTK
#include <algorithm>

#include "platform/backend/GtkBackendInternal.h"
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif
#endif

namespace vx {

// Whether windows exist on the headless backend in use.
bool HeadlessHasWindows() {
  THeadlessBackend* H = HeadlessBackend();
  return H && !H->Surfaces().empty();
}

#ifdef VEXOR_HAVE_GTK

using namespace gtkimpl;

namespace {

// Waiting before the loss of the keyboard is told: when the focus moves
// between two windows of the program, the gain follows at once and the
// program as a whole never lost it.
constexpr guint kFocusOutDelayMs = 60;

struct TFocusState {
  guint Timer = 0;
  TGtkSurface* Surface = nullptr;
};

TFocusState& Focus() {
  static TFocusState S;
  return S;
}

TBackendWindowState StateOf(GdkWindowState S) {
  if (S & GDK_WINDOW_STATE_ICONIFIED) return bwsMinimized;
  if (S & GDK_WINDOW_STATE_FULLSCREEN) return bwsFullScreen;
  if (S & GDK_WINDOW_STATE_MAXIMIZED) return bwsMaximized;
  return bwsNormal;
}

void QueueFor(TGtkSurface* S, TBackendEventKind Kind) {
  if (!S->FBackend) return;
  TBackendEvent E;
  E.Kind = Kind;
  E.Surface = S;
  E.Area = S->FBounds;
  E.State = S->FState;
  TGtkCallbacks::Queue(S->FBackend, E);
}

// Takes a rectangle the window system gave: the image follows (pixels
// kept), and nothing is asked of GTK.
void Adopt(TGtkSurface* S, const TRect& R) {
  S->FAdopting = true;
  S->SetBounds(R);
  S->FAdopting = false;
}

gboolean OnConfigure(GtkWidget* W, GdkEventConfigure* Ev, gpointer Data) {
  auto* S = static_cast<TGtkSurface*>(Data);
  GdkWindow* G = gtk_widget_get_window(W);
  if (!G || !S->FVisible || !S->Placeable()) return FALSE;
  // The state may change with the size (a maximise): it is told first, so
  // that the layer keeps the restored rectangle.
  const TBackendWindowState St = StateOf(gdk_window_get_state(G));
  if (St != S->FState && !(St == bwsMaximized && S->FState == bwsFullScreen)) {
    S->FState = St;
    QueueFor(S, bekStateChanged);
    if (!S->Placeable()) return FALSE;
  }
  // Only X11 tells where a window is (asked of the server: GDK rounds it to
  // its own pixels); elsewhere the size alone is news. GDK counts Scale
  // device pixels as one: a place is the layer's while the window shows the
  // image there, a size while it is the window asked for.
  const Integer Scale = S->Scale();
  TPoint Origin = S->WindowOrigin();
#ifdef GDK_WINDOWING_X11
  if (GDK_IS_X11_WINDOW(G)) {
    ::Window Child = 0;
    int X = 0, Y = 0;
    XTranslateCoordinates(GDK_WINDOW_XDISPLAY(G), GDK_WINDOW_XID(G), gdk_x11_get_default_root_xwindow(), 0, 0, &X,
                          &Y, &Child);
    Origin = TPoint(X, Y);
  }
#endif
  if (Scale > 1 && !(Origin == S->FOrigin)) {
    // The image keeps its place on the screen where it can: drawn anew into the moved window.
    S->FOrigin = Origin;
    gtk_widget_queue_draw(W);
  }
  TRect R(Origin.X, Origin.Y, Origin.X + Ev->width * Scale, Origin.Y + Ev->height * Scale);
  const TRect Before = S->FShown;
  S->FShown = R;
  // GTK windows are at least 1 x 1 pixels, whatever the layer asked.
  auto SameSize = [&](const TRect& A) {
    const TRect Asked = ToLogical(A, Scale);
    return std::max(Asked.Width(), 1) == Ev->width && std::max(Asked.Height(), 1) == Ev->height;
  };
  auto SamePlace = [&](const TRect& A) {
    const Integer DX = A.Left - Origin.X, DY = A.Top - Origin.Y;
    return DX >= 0 && DX < Scale && DY >= 0 && DY < Scale;
  };
  if (SamePlace(S->FBounds) && SameSize(S->FBounds)) {
    // Where the layer wants the window: every request is answered.
    S->FAsked.clear();
    return FALSE;
  }
  // GTK moves and resizes in separate steps: a notice made of a position and
  // a size the layer asked for (or had) is on the way to its request.
  auto Known = [&](auto Same) {
    return Same(Before) || Same(S->FBounds) || std::any_of(S->FAsked.begin(), S->FAsked.end(), Same);
  };
  const bool OwnPlace = Known(SamePlace), OwnSize = Known(SameSize);
  if (!S->FAsked.empty() && OwnPlace && OwnSize) return FALSE;
  S->FAsked.clear();
  if (Scale > 1) {
    // What only rounds the layer's own place or size keeps its device pixels.
    if (SamePlace(S->FBounds))
      R = TRect(S->FBounds.Left, S->FBounds.Top, S->FBounds.Left + R.Width(), S->FBounds.Top + R.Height());
    if (SameSize(S->FBounds)) R = TRect(R.Left, R.Top, R.Left + S->FBounds.Width(), R.Top + S->FBounds.Height());
  }
  Adopt(S, R);
  QueueFor(S, bekBoundsChanged);
  return FALSE;
}

gboolean OnWindowState(GtkWidget*, GdkEventWindowState* Ev, gpointer Data) {
  auto* S = static_cast<TGtkSurface*>(Data);
  // A hidden window's state is the layer's alone.
  if (Ev->new_window_state & GDK_WINDOW_STATE_WITHDRAWN) return FALSE;
  const TBackendWindowState St = StateOf(Ev->new_window_state);
  if (St == S->FState || (St == bwsMaximized && S->FState == bwsFullScreen)) return FALSE;
  S->FState = St;
  QueueFor(S, bekStateChanged);
  return FALSE;
}

// Whether a window of this process (the layer's or a GTK dialog) has the
// keyboard, or the process holds it by a grab.
bool ProgramHasKeyboard() {
  bool Active = false;
  GList* All = gtk_window_list_toplevels();
  for (GList* I = All; I; I = I->next)
    if (gtk_window_is_active(GTK_WINDOW(I->data))) Active = true;
  g_list_free(All);
  if (Active) return true;
  GdkDisplay* D = gdk_display_get_default();
  GdkSeat* Seat = D ? gdk_display_get_default_seat(D) : nullptr;
  GdkDevice* Keyboard = Seat ? gdk_seat_get_keyboard(Seat) : nullptr;
  return Keyboard && gdk_display_device_is_grabbed(D, Keyboard);
}

void CancelFocusOut() {
  TFocusState& F = Focus();
  if (F.Timer) g_source_remove(F.Timer);
  F.Timer = 0;
  F.Surface = nullptr;
}

gboolean FocusOutDue(gpointer) {
  TFocusState& F = Focus();
  TGtkSurface* S = F.Surface;
  F.Timer = 0;
  F.Surface = nullptr;
  if (!S || !S->FBackend || ProgramHasKeyboard()) return G_SOURCE_REMOVE;
  // Only a surface that still exists is named.
  const std::vector<TBackendSurface*> All = S->FBackend->Surfaces();
  if (std::find(All.begin(), All.end(), S) != All.end()) QueueFor(S, bekFocusOut);
  return G_SOURCE_REMOVE;
}

gboolean OnFocusChange(GtkWidget*, GdkEventFocus* Ev, gpointer Data) {
  auto* S = static_cast<TGtkSurface*>(Data);
  CancelFocusOut();
  if (Ev->in) {
    QueueFor(S, bekFocusIn);
  } else {
    Focus().Surface = S;
    Focus().Timer = g_timeout_add(kFocusOutDelayMs, FocusOutDue, nullptr);
  }
  return FALSE;
}

gboolean OnMapped(GtkWidget*, GdkEvent*, gpointer Data) {
  auto* S = static_cast<TGtkSurface*>(Data);
  if (S->FPresentOnMap) {
    S->FPresentOnMap = false;
    S->Present();
  }
  return FALSE;
}

}  // namespace

void TGtkSurface::Asked(const TRect& ABounds) {
  if (!Placeable()) return;
  if (FAsked.empty() && FShown.IsEmpty()) FShown = FBounds;
  FAsked.push_back(ABounds);
  // Requests the window system never answers (it refused them) do not pile up.
  if (FAsked.size() > 16) FAsked.erase(FAsked.begin());
}

void TGtkSurface::SetWindowState(TBackendWindowState State) {
  // The layer knows no full-screen state: maximised is what it calls it.
  if (State == bwsMaximized && FState == bwsFullScreen) return;
  if (State == FState) return;
  const TBackendWindowState Old = FState;
  FState = State;
  GtkWindow* W = GTK_WINDOW(FWindow);
  if (Old == bwsMinimized) gtk_window_deiconify(W);
  if (Old == bwsFullScreen) gtk_window_unfullscreen(W);
  if (Old == bwsMaximized) gtk_window_unmaximize(W);
  if (State == bwsMinimized) gtk_window_iconify(W);
  if (State == bwsMaximized) gtk_window_maximize(W);
  if (State == bwsFullScreen) gtk_window_fullscreen(W);
}

void TGtkSurface::Present() {
  if (!FVisible) return;
  GtkWindow* W = GTK_WINDOW(FWindow);
  if (!gtk_window_get_accept_focus(W)) return;
  if (!gtk_widget_get_mapped(FWindow)) {
    // The window system can focus a window only once it shows.
    FPresentOnMap = true;
    return;
  }
  // Asked even when GTK thinks the window active: with the focus following
  // the pointer it may be, without holding the keyboard.
  // With the time of now: the X server ignores a focus request older than
  // the last focus change, and GTK's own idea of the time is the last input.
  guint32 Time = GDK_CURRENT_TIME;
#ifdef GDK_WINDOWING_X11
  if (GdkWindow* G = gtk_widget_get_window(FWindow); G && GDK_IS_X11_WINDOW(G)) Time = gdk_x11_get_server_time(G);
#endif
  gtk_window_present_with_time(W, Time);
  // Presenting raises the window too: the windows the layer keeps above it go back there.
  if (!FBackend) return;
  const std::vector<TBackendSurface*> All = FBackend->Surfaces();
  auto Me = std::find(All.begin(), All.end(), this);
  for (auto It = std::make_reverse_iterator(Me); It != All.rend(); ++It)
    if (GdkWindow* G = gtk_widget_get_window(static_cast<TGtkSurface*>(*It)->FWindow)) gdk_window_raise(G);
}

void TGtkCallbacks::ConnectWindowSystem(TGtkSurface* Surface) {
  GtkWidget* W = Surface->FWindow;
  g_signal_connect(W, "configure-event", G_CALLBACK(OnConfigure), Surface);
  g_signal_connect(W, "window-state-event", G_CALLBACK(OnWindowState), Surface);
  g_signal_connect(W, "focus-in-event", G_CALLBACK(OnFocusChange), Surface);
  g_signal_connect(W, "focus-out-event", G_CALLBACK(OnFocusChange), Surface);
  g_signal_connect(W, "map-event", G_CALLBACK(OnMapped), Surface);
  // A surface going away takes its pending loss of the keyboard with it.
  g_signal_connect(W, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer Data) {
                     if (Focus().Surface == Data) CancelFocusOut();
                   }), Surface);
}

#endif  // VEXOR_HAVE_GTK

}  // namespace vx
