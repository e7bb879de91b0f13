/*
 * Makes and resizes the cairo images that surfaces draw into; the caller owns the result.
 */
#include "platform/backend/SurfaceImage.h"

#include <cairo.h>

#include <algorithm>

namespace vx {

cairo_surface_t* NewSurfaceImage(Integer W, Integer H, UInt32 Fill) {
  cairo_surface_t* S = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(W, 1), std::max(H, 1));
  cairo_t* Cr = cairo_create(S);
  // Setting an RGB source leaves alpha at 1, which keeps the image opaque.
  cairo_set_source_rgb(Cr, ((Fill >> 16) & 0xFF) / 255.0, ((Fill >> 8) & 0xFF) / 255.0, (Fill & 0xFF) / 255.0);
  cairo_paint(Cr);
  cairo_destroy(Cr);
  return S;
}

void ResizeSurfaceImage(cairo_surface_t*& Image, Integer W, Integer H) {
  cairo_surface_t* Next = NewSurfaceImage(W, H, 0xFFFFFF);
  cairo_t* Cr = cairo_create(Next);
  cairo_set_source_surface(Cr, Image, 0, 0);
  cairo_paint(Cr);
  cairo_destroy(Cr);
  // Released only now, because the paint above still reads the old pixels.
  cairo_surface_destroy(Image);
  Image = Next;
}

}  // namespace vx
