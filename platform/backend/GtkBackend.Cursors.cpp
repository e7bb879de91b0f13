// The program's own cursors on GTK: a GdkCursor made from the cursor's
// image, kept per cursor until the program destroys it.
#include "platform/backend/GtkBackend.h"

#ifdef VEXOR_HAVE_GTK
#include <map>

#include "platform/backend/GtkBackendInternal.h"

namespace vx {

namespace {

// Marks that the program's own cursor shows rather than a standard shape.
constexpr Integer kOwnCursorShape = -1;

struct TCursorCache {
  std::map<const void*, GdkCursor*> Made;
  const void* Current = nullptr;
};

TCursorCache& Cache() {
  static auto* C = new TCursorCache;
  return *C;
}

}  // namespace

GdkCursor* TGtkCallbacks::OwnCursor(const TGtkBackend* Backend) {
  if (Backend->FCursorShape != kOwnCursorShape) return nullptr;
  auto It = Cache().Made.find(Cache().Current);
  return It == Cache().Made.end() ? nullptr : GDK_CURSOR(g_object_ref(It->second));
}

void TGtkBackend::SetCursorImage(const void* Cursor, cairo_surface_t* Image, const TPoint& Hot) {
  if (!TGtkCallbacks::OnGtkThread()) return;
  TCursorCache& C = Cache();
  auto It = C.Made.find(Cursor);
  if (It == C.Made.end() && Image) {
    const Integer W = cairo_image_surface_get_width(Image), H = cairo_image_surface_get_height(Image);
    Integer HotX = std::clamp<Integer>(Hot.X, 0, W - 1), HotY = std::clamp<Integer>(Hot.Y, 0, H - 1);
    // The image's pixels are device pixels: on a scaled display a copy says
    // so, keeping the cursor its size (the caller's image stays unscaled).
    // GDK places the hot spot on its own pixels: a transparent margin puts
    // the hot spot on a whole one, so the image's pixels land where they should.
    const Integer S = FScale;
    cairo_surface_t* Shown = Image;
    if (S > 1) {
      const Integer PadX = (S - HotX % S) % S, PadY = (S - HotY % S) % S;
      const Integer W2 = (W + PadX + S - 1) / S * S, H2 = (H + PadY + S - 1) / S * S;
      Shown = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W2, H2);
      cairo_t* Cr = cairo_create(Shown);
      cairo_set_source_surface(Cr, Image, PadX, PadY);
      cairo_paint(Cr);
      cairo_destroy(Cr);
      cairo_surface_set_device_scale(Shown, S, S);
      HotX = (HotX + PadX) / S;
      HotY = (HotY + PadY) / S;
    }
    GdkCursor* Made = gdk_cursor_new_from_surface(gdk_display_get_default(), Shown, HotX, HotY);
    if (Shown != Image) cairo_surface_destroy(Shown);
    if (Made) It = C.Made.emplace(Cursor, Made).first;
  }
  if (It == C.Made.end()) {
    SetCursorShape(32512);
    return;
  }
  if (FCursorShape == kOwnCursorShape && C.Current == Cursor) return;
  C.Current = Cursor;
  FCursorShape = kOwnCursorShape;
  for (TBackendSurface* S : Surfaces()) static_cast<TGtkSurface*>(S)->ApplyCursor();
}

void TGtkBackend::ForgetCursorImage(const void* Cursor) {
  // Made on the GTK thread, freed there only (a cursor of another thread's is kept).
  if (!TGtkCallbacks::OnGtkThread()) return;
  TCursorCache& C = Cache();
  auto It = C.Made.find(Cursor);
  if (It == C.Made.end()) return;
  // Windows showing it hold their own reference.
  g_object_unref(It->second);
  C.Made.erase(It);
  if (C.Current == Cursor) C.Current = nullptr;
}

}  // namespace vx

#else

namespace vx {
void TGtkBackend::SetCursorImage(const void*, cairo_surface_t*, const TPoint&) { SetCursorShape(32512); }
void TGtkBackend::ForgetCursorImage(const void*) {}
}  // namespace vx

#endif
