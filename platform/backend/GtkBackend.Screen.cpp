// The screen of the GTK backend: monitors, work areas and resolutions as
// GDK reports them (in device pixels), and GDK's notices of their changes as display changes
// (bekDisplayChanged) for the window manager.
#include "platform/backend/GtkBackend.h"

#ifdef VEXOR_HAVE_GTK
#include <string>

#include "platform/backend/GtkBackendInternal.h"
#endif

namespace vx {

#ifndef VEXOR_HAVE_GTK

// Without GTK the screen is empty: no size and no monitors, with only the resolution at its usual
// 96.
TSize TGtkBackend::ScreenSize() const { return {}; }
Integer TGtkBackend::ScreenDpi() const { return 96; }
std::vector<TBackendMonitor> TGtkBackend::Monitors() const { return {}; }

#else

namespace {

// The screen's resolution (Xft.dpi), 96 when GDK does not know it.
Integer BaseResolution() {
  const double R = gdk_screen_get_resolution(gdk_screen_get_default());
  // GDK gives a negative value while no resolution is set. Others are rounded to the nearest whole
  // number: 95.6 becomes 96.
  return R > 0 ? static_cast<Integer>(R + 0.5) : 96;
}

// A base of 96 on a monitor of factor 2 gives 192. A null monitor counts as factor 1, which is how
// ScreenDpi copes when GDK names no primary.
Integer MonitorDpiOf(GdkMonitor* M) { return BaseResolution() * std::max(M ? gdk_monitor_get_scale_factor(M) : 1, 1); }

void OnDisplayChanged(TGtkBackend* Backend) {
  // The scale goes first, so that whoever handles the event and asks for Monitors() gets
  // rectangles in the new device pixels. The event is queued even when the scale stayed the same,
  // since a work area may have changed alone.
  TGtkCallbacks::RefreshScale(Backend);
  TBackendEvent E;
  E.Kind = bekDisplayChanged;
  TGtkCallbacks::Queue(Backend, E);
}

void OnScreenSignal(GdkScreen*, gpointer Backend) { OnDisplayChanged(static_cast<TGtkBackend*>(Backend)); }
// Separate from OnScreenSignal because a notify signal passes a GParamSpec before the user data.
void OnNotify(GObject*, GParamSpec*, gpointer Backend) { OnDisplayChanged(static_cast<TGtkBackend*>(Backend)); }

void WatchMonitor(GdkMonitor* M, TGtkBackend* Backend) {
  for (const char* Signal : {"notify::scale-factor", "notify::workarea", "notify::geometry"})
    g_signal_connect(M, Signal, G_CALLBACK(OnNotify), Backend);
}

void OnMonitorAdded(GdkDisplay*, GdkMonitor* M, gpointer Backend) {
  WatchMonitor(M, static_cast<TGtkBackend*>(Backend));
  OnDisplayChanged(static_cast<TGtkBackend*>(Backend));
}

void OnMonitorRemoved(GdkDisplay*, GdkMonitor* M, gpointer Backend) {
  // Matches the handlers by the Backend pointer WatchMonitor connected them with.
  g_signal_handlers_disconnect_by_data(M, Backend);
  OnDisplayChanged(static_cast<TGtkBackend*>(Backend));
}

}  // namespace

// The handlers hold the bare Backend pointer, so DoneScreen has to run before the backend goes
// away. The scale is read before anything is connected, and without queueing a display change.
void TGtkCallbacks::InitScreen(TGtkBackend* Backend) {
  GdkDisplay* D = gdk_display_get_default();
  GdkScreen* S = gdk_screen_get_default();
  if (!D || !S) return;
  RefreshScale(Backend);
  g_signal_connect(S, "monitors-changed", G_CALLBACK(OnScreenSignal), Backend);
  g_signal_connect(S, "size-changed", G_CALLBACK(OnScreenSignal), Backend);
  g_signal_connect(S, "notify::resolution", G_CALLBACK(OnNotify), Backend);
  if (GtkSettings* Settings = gtk_settings_get_default())
    g_signal_connect(Settings, "notify::gtk-xft-dpi", G_CALLBACK(OnNotify), Backend);
  g_signal_connect(D, "monitor-added", G_CALLBACK(OnMonitorAdded), Backend);
  g_signal_connect(D, "monitor-removed", G_CALLBACK(OnMonitorRemoved), Backend);
  for (int I = 0, N = gdk_display_get_n_monitors(D); I < N; ++I) WatchMonitor(gdk_display_get_monitor(D, I), Backend);
}

void TGtkCallbacks::DoneScreen(TGtkBackend* Backend) {
  GdkDisplay* D = gdk_display_get_default();
  GdkScreen* S = gdk_screen_get_default();
  if (!D || !S) return;
  g_signal_handlers_disconnect_by_data(S, Backend);
  if (GtkSettings* Settings = gtk_settings_get_default()) g_signal_handlers_disconnect_by_data(Settings, Backend);
  g_signal_handlers_disconnect_by_data(D, Backend);
  // Monitors unplugged earlier were already disconnected in OnMonitorRemoved.
  for (int I = 0, N = gdk_display_get_n_monitors(D); I < N; ++I)
    g_signal_handlers_disconnect_by_data(gdk_display_get_monitor(D, I), Backend);
}

// The furthest right and bottom edges, not a sum of sizes: monitors spanning 0 to 1920 and 1920 to
// 3840 give a width of 3840.
TSize TGtkBackend::ScreenSize() const {
  TRect All;
  for (const TBackendMonitor& M : Monitors()) {
    All.Right = std::max(All.Right, M.Bounds.Right);
    All.Bottom = std::max(All.Bottom, M.Bounds.Bottom);
  }
  return {All.Right, All.Bottom};
}

Integer TGtkBackend::ScreenDpi() const {
  return MonitorDpiOf(gdk_display_get_primary_monitor(gdk_display_get_default()));
}

std::vector<TBackendMonitor> TGtkBackend::Monitors() const {
  std::vector<TBackendMonitor> Out;
  GdkDisplay* D = gdk_display_get_default();
  const int N = gdk_display_get_n_monitors(D);
  const Integer Scale = FScale;  // GDK's geometry is in logical pixels
  for (int I = 0; I < N; ++I) {
    GdkMonitor* M = gdk_display_get_monitor(D, I);
    GdkRectangle G, W;
    gdk_monitor_get_geometry(M, &G);
    gdk_monitor_get_workarea(M, &W);
    TBackendMonitor R;
    // With a Scale of 2, a monitor at 1920,0 of 1920 x 1080 becomes 3840,0 to 7680,2160.
    R.Bounds = gtkimpl::ToDevice(TRect(G.x, G.y, G.x + G.width, G.y + G.height), Scale);
    R.WorkArea = gtkimpl::ToDevice(TRect(W.x, W.y, W.x + W.width, W.y + W.height), Scale);
    R.Primary = gdk_monitor_is_primary(M);
    // Numbered in GDK's order, before the primary is moved to the front: the first entry may well
    // be DISPLAY2.
    R.DeviceName = "\\\\.\\DISPLAY" + std::to_string(I + 1);
    R.Dpi = MonitorDpiOf(M);
    Out.push_back(R);
  }
  // The list is never returned empty, and front() below relies on that.
  if (Out.empty()) {
    TBackendMonitor R;
    R.Bounds = R.WorkArea = TRect(0, 0, 1024, 768);
    R.Dpi = BaseResolution();
    Out.push_back(R);
  }
  // The primary monitor comes first, as the layer expects.
  auto P = std::find_if(Out.begin(), Out.end(), [](const TBackendMonitor& M) { return M.Primary; });
  // With no primary reported, the first monitor is marked as one. Otherwise the rotation keeps the
  // others in order: A, B, C with C primary becomes C, A, B.
  if (P == Out.end()) Out.front().Primary = true;
  else std::rotate(Out.begin(), P, P + 1);
  return Out;
}

#endif

}  // namespace vx
