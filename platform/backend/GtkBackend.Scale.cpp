// Scaled displays on GTK. The layer's coordinates are device pixels (it
// scales its forms itself by the monitor's DPI), GDK's are logical pixels of
// Scale device pixels each: every place where the two meet converts, and a
// surface's image is shown one image pixel per device pixel.
#include "platform/backend/GtkBackend.h"

#ifdef VEXOR_HAVE_GTK
#include "platform/backend/GtkBackendInternal.h"

#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#include <X11/extensions/shape.h>
#endif

namespace vx {

using namespace gtkimpl;

namespace {

// On X11 GDK has one factor for the whole display. On Wayland each monitor
// has its own: the primary's stands for all of them here.
Integer DisplayScale() {
  GdkDisplay* D = gdk_display_get_default();
  if (!D) return 1;
  GdkMonitor* M = gdk_display_get_primary_monitor(D);
  if (!M && gdk_display_get_n_monitors(D) > 0) M = gdk_display_get_monitor(D, 0);
  return std::max(M ? gdk_monitor_get_scale_factor(M) : 1, 1);
}

}  // namespace

Integer TGtkSurface::Scale() const {
  // A surface outliving its backend asks its own window.
  return FBackend ? FBackend->FScale.load() : std::max(gtk_widget_get_scale_factor(FWindow), 1);
}

void TGtkSurface::MoveWindow(const TRect& Window) {
  gtk_window_move(GTK_WINDOW(FWindow), Window.Left, Window.Top);
  FOrigin = ToDevice(Window.TopLeft(), Scale());
}

void TGtkSurface::SourceImage(cairo_t* Cr) const {
  cairo_surface_flush(FImage);
  const Integer S = Scale();
  if (S == 1) {
    cairo_set_source_surface(Cr, FImage, 0, 0);
    return;
  }
  const TPoint Off = ImageOffset();
  cairo_scale(Cr, 1.0 / S, 1.0 / S);
  cairo_set_source_surface(Cr, FImage, Off.X, Off.Y);
  // The window covers whole logical pixels: where it reaches past the image
  // (and is not cut away, see FitShape), the image's edge goes on.
  cairo_pattern_set_extend(cairo_get_source(Cr), CAIRO_EXTEND_PAD);
}

void TGtkSurface::FitShape() {
#ifdef GDK_WINDOWING_X11
  if (FCutKnown && FCut.IsEmpty() && Scale() == 1) return;
  GdkWindow* G = gtk_widget_get_window(FWindow);
  if (!G || !GDK_IS_X11_WINDOW(G)) return;
  // A colour key's shape is the key's (GtkBackend.Layered.cpp): once it goes,
  // nothing is known of the window's shape.
  if (TGtkCallbacks::Keyed(this)) {
    FCutKnown = false;
    return;
  }
  const Integer S = Scale();
  const TPoint Off = ImageOffset();
  const Integer W = FBounds.Width(), H = FBounds.Height();
  // Whole GDK pixels cover the image and up to a device pixel more: the X
  // server cuts that away, its pixels are device pixels.
  const bool Covers = S == 1 || (Off.X == 0 && Off.Y == 0 && gdk_window_get_width(G) * S == W &&
                                 gdk_window_get_height(G) * S == H);
  const TRect Cut = Covers || W <= 0 || H <= 0 ? TRect() : TRect(Off.X, Off.Y, Off.X + W, Off.Y + H);
  if (FCutKnown && Cut == FCut) return;
  FCut = Cut;
  FCutKnown = true;
  Display* D = GDK_WINDOW_XDISPLAY(G);
  if (Cut.IsEmpty()) {
    XShapeCombineMask(D, GDK_WINDOW_XID(G), ShapeBounding, 0, 0, 0, ShapeSet);
    return;
  }
  XRectangle R{static_cast<short>(Cut.Left), static_cast<short>(Cut.Top), static_cast<unsigned short>(W),
               static_cast<unsigned short>(H)};
  XShapeCombineRectangles(D, GDK_WINDOW_XID(G), ShapeBounding, 0, 0, &R, 1, ShapeSet, YXBanded);
#endif
}

void TGtkCallbacks::RefreshScale(TGtkBackend* Backend) {
  const Integer S = DisplayScale();
  if (S == Backend->FScale.load()) return;
  Backend->FScale = S;
  // The windows keep their device rectangles: in GDK's pixels they change.
  for (TBackendSurface* B : Backend->Surfaces()) {
    auto* Surface = static_cast<TGtkSurface*>(B);
    if (Surface->Placeable()) {
      const TRect W = Surface->WindowRect();
      Surface->Asked(Surface->FBounds);
      gtk_window_resize(GTK_WINDOW(Surface->FWindow), std::max(W.Width(), 1), std::max(W.Height(), 1));
      Surface->MoveWindow(W);
    }
    gtk_widget_queue_draw(Surface->FWindow);
  }
}

}  // namespace vx

#endif
