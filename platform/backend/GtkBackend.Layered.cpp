// Layered windows on GTK. Constant alpha is the window's opacity (the
// _NET_WM_WINDOW_OPACITY a compositor honours), or painted straight into an
// RGBA window where the screen is composited. A colour key is the window's
// shape: pixels of the key colour are cut out, for the eye and for the
// mouse. The shape is worked out on draw, for the rows that changed since,
// as runs of the other pixels merged into bands of equal rows.
#include "platform/backend/GtkBackend.h"

#ifdef VEXOR_HAVE_GTK
#include <utility>

#include "platform/backend/GtkBackendInternal.h"

#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#include <X11/extensions/shape.h>
#endif

namespace vx {

using namespace gtkimpl;

namespace {
constexpr UInt32 kColorKey = 1, kAlpha = 2;
}  // namespace

namespace {

void MarkDirty(TLayeredState& L, Integer Top, Integer Bottom) {
  if (L.DirtyTop >= L.DirtyBottom) {
    L.DirtyTop = Top;
    L.DirtyBottom = Bottom;
  } else {
    L.DirtyTop = std::min(L.DirtyTop, Top);
    L.DirtyBottom = std::max(L.DirtyBottom, Bottom);
  }
  L.ShapeValid = false;
}

void RowRuns(cairo_surface_t* Img, Integer Y, Integer W, UInt32 Key, TLayeredState::TRuns& Out) {
  Out.clear();
  const UInt32* P = PixelAt(Img, 0, Y);
  Integer X = 0;
  while (X < W) {
    while (X < W && (P[X] & 0xFFFFFF) == Key) ++X;
    if (X >= W) break;
    const Integer Start = X;
    while (X < W && (P[X] & 0xFFFFFF) != Key) ++X;
    Out.emplace_back(Start, X);
  }
}

// Rectangles of device pixels as GDK's pixels covering them.
std::vector<cairo_rectangle_int_t> LogicalRects(const std::vector<cairo_rectangle_int_t>& Rects, Integer Scale) {
  if (Scale == 1) return Rects;
  std::vector<cairo_rectangle_int_t> Out;
  Out.reserve(Rects.size());
  for (const cairo_rectangle_int_t& R : Rects) {
    const TRect L = ToLogical(TRect(R.x, R.y, R.x + R.width, R.y + R.height), Scale);
    Out.push_back(cairo_rectangle_int_t{L.Left, L.Top, L.Width(), L.Height()});
  }
  return Out;
}

// The window's shape for the eye (nullptr: none), in device pixels of the
// window and the same in GDK's. GDK keeps a toplevel's bounding shape to
// itself at times, so on X11 the server is told directly.
void SetBoundingShape(GtkWidget* Window, const std::vector<cairo_rectangle_int_t>* Rects,
                      const std::vector<cairo_rectangle_int_t>* Logical = nullptr) {
#ifdef GDK_WINDOWING_X11
  GdkWindow* G = gtk_widget_get_window(Window);
  if (G && GDK_IS_X11_WINDOW(G)) {
    Display* D = GDK_WINDOW_XDISPLAY(G);
    if (!Rects) {
      XShapeCombineMask(D, GDK_WINDOW_XID(G), ShapeBounding, 0, 0, 0, ShapeSet);
      return;
    }
    std::vector<XRectangle> X;
    X.reserve(Rects->size());
    for (const cairo_rectangle_int_t& R : *Rects)
      X.push_back(XRectangle{static_cast<short>(R.x), static_cast<short>(R.y), static_cast<unsigned short>(R.width),
                             static_cast<unsigned short>(R.height)});
    XShapeCombineRectangles(D, GDK_WINDOW_XID(G), ShapeBounding, 0, 0, X.data(), static_cast<int>(X.size()),
                            ShapeSet, YXBanded);
    return;
  }
#endif
  if (!Rects) {
    gtk_widget_shape_combine_region(Window, nullptr);
    return;
  }
  cairo_region_t* R = cairo_region_create_rectangles(Logical->data(), static_cast<int>(Logical->size()));
  gtk_widget_shape_combine_region(Window, R);
  cairo_region_destroy(R);
}

void UpdateShape(TGtkSurface* S, TLayeredState& L) {
  cairo_surface_t* Img = S->FImage;
  const Integer W = cairo_image_surface_get_width(Img), H = cairo_image_surface_get_height(Img);
  if (W != L.Width || H != static_cast<Integer>(L.Rows.size())) {
    L.Width = W;
    L.Rows.assign(static_cast<std::size_t>(H), TLayeredState::TRuns());
    MarkDirty(L, 0, H);
  }
  if (L.ShapeValid) return;
  cairo_surface_flush(Img);
  for (Integer Y = std::max<Integer>(L.DirtyTop, 0); Y < std::min(L.DirtyBottom, H); ++Y)
    RowRuns(Img, Y, W, L.Key, L.Rows[static_cast<std::size_t>(Y)]);
  L.DirtyTop = L.DirtyBottom = 0;
  std::vector<cairo_rectangle_int_t> Rects;
  for (Integer Y = 0; Y < H;) {
    Integer Next = Y + 1;
    while (Next < H && L.Rows[static_cast<std::size_t>(Next)] == L.Rows[static_cast<std::size_t>(Y)]) ++Next;
    for (const auto& [X0, X1] : L.Rows[static_cast<std::size_t>(Y)])
      Rects.push_back(cairo_rectangle_int_t{X0, Y, X1 - X0, Next - Y});
    Y = Next;
  }
  // From the image's corner to the window's (they differ by a part of a GDK pixel).
  const TPoint Off = S->ImageOffset();
  for (cairo_rectangle_int_t& R : Rects) {
    R.x += Off.X;
    R.y += Off.Y;
  }
  const std::vector<cairo_rectangle_int_t> Logical = LogicalRects(Rects, S->Scale());
  cairo_region_t* R = cairo_region_create_rectangles(Logical.data(), static_cast<int>(Logical.size()));
  SetBoundingShape(S->FWindow, &Rects, &Logical);
  gtk_widget_input_shape_combine_region(S->FWindow, R);
  cairo_region_destroy(R);
  L.ShapeValid = true;
}

}  // namespace

// GTK chooses a visual that suits GL, other than the root window's; a
// screenshot program reading the root then finds overlapping windows of it
// black. The windows here need nothing but the screen's own.
void TGtkCallbacks::UseScreenVisual(GtkWidget* Window) {
#ifdef GDK_WINDOWING_X11
  GdkScreen* Screen = gtk_widget_get_screen(Window);
  if (!GDK_IS_X11_SCREEN(Screen)) return;
  Display* D = GDK_SCREEN_XDISPLAY(Screen);
  const VisualID Id = XVisualIDFromVisual(DefaultVisual(D, gdk_x11_screen_get_screen_number(Screen)));
  if (GdkVisual* V = gdk_x11_screen_lookup_visual(Screen, Id)) gtk_widget_set_visual(Window, V);
#else
  (void)Window;
#endif
}

void TGtkSurface::SetLayered(Byte Alpha, UInt32 ColorKey, UInt32 Flags) {
  if (!(Flags & (kColorKey | kAlpha))) {
    if (!FLayered) return;
    const bool HadKey = FLayered->Flags & kColorKey;
    FLayered.reset();
    gtk_widget_set_opacity(FWindow, 1.0);
    if (HadKey) {
      SetBoundingShape(FWindow, nullptr);
      gtk_widget_input_shape_combine_region(FWindow, nullptr);
    }
    gtk_widget_queue_draw(FWindow);
    return;
  }
  if (!FLayered) FLayered = std::make_unique<TLayeredState>();
  TLayeredState& L = *FLayered;
  const bool HadKey = L.Flags & kColorKey;
  const bool KeyChanged = !HadKey || L.Key != (ColorKey & 0xFFFFFF);
  L.Alpha = Alpha;
  L.Key = ColorKey & 0xFFFFFF;
  L.Flags = Flags;
  // Painting with alpha needs a window with an alpha channel, which can only
  // be chosen before the window system sees the window.
  GdkScreen* Screen = gtk_widget_get_screen(FWindow);
  GdkVisual* Rgba = gdk_screen_get_rgba_visual(Screen);
  if (!gtk_widget_get_realized(FWindow) && Rgba && gdk_screen_is_composited(Screen))
    gtk_widget_set_visual(FWindow, Rgba);
  L.PaintAlpha = Rgba && gtk_widget_get_visual(FWindow) == Rgba && gdk_screen_is_composited(Screen);
  gtk_widget_set_opacity(FWindow, (Flags & kAlpha) && !L.PaintAlpha ? Alpha / 255.0 : 1.0);
  L.OpacityShown = gtk_widget_get_realized(FWindow);
  if (Flags & kColorKey) {
    if (KeyChanged) {
      L.Rows.clear();
      L.Width = 0;
      L.ShapeValid = false;
    }
  } else if (HadKey) {
    L.Rows.clear();
    L.Width = 0;
    SetBoundingShape(FWindow, nullptr);
    gtk_widget_input_shape_combine_region(FWindow, nullptr);
  }
  gtk_widget_queue_draw(FWindow);
}

bool TGtkCallbacks::DrawLayered(TBackendSurface* Surface, cairo_t* Cr) {
  auto* S = dynamic_cast<TGtkSurface*>(Surface);
  if (!S || !S->FLayered) return false;
  TLayeredState& L = *S->FLayered;
  if (!L.OpacityShown) {
    // Set before the window was made: the window system hears of it now.
    if (GdkWindow* G = gtk_widget_get_window(S->FWindow))
      gdk_window_set_opacity(G, (L.Flags & kAlpha) && !L.PaintAlpha ? L.Alpha / 255.0 : 1.0);
    L.OpacityShown = true;
  }
  if (L.Flags & kColorKey) UpdateShape(S, L);
  cairo_set_operator(Cr, CAIRO_OPERATOR_SOURCE);
  S->SourceImage(Cr);
  if (L.PaintAlpha && (L.Flags & kAlpha))
    cairo_paint_with_alpha(Cr, L.Alpha / 255.0);
  else
    cairo_paint(Cr);
  return true;
}

void TGtkCallbacks::LayeredChanged(TGtkSurface* Surface, const TRect& Area) {
  TLayeredState* L = Surface->FLayered.get();
  if (L && (L->Flags & kColorKey)) MarkDirty(*L, Area.Top, Area.Bottom);
}

bool TGtkCallbacks::Keyed(const TGtkSurface* Surface) {
  return Surface->FLayered && (Surface->FLayered->Flags & kColorKey);
}

}  // namespace vx

#endif
