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
    GdkCursor* Made = gdk_cursor_new_from_surface(gdk_display_get_default(), Image,
                                                  std::clamp<Integer>(Hot.X, 0, W - 1),
                                                  std::clamp<Integer>(Hot.Y, 0, H - 1));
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
