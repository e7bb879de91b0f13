#pragma once
// The ARGB32 images behind the backends' surfaces (alpha opaque).

#include "platform/backend/Backend.h"

namespace vx {

// A new image of at least 1x1 pixels filled with Fill (0x00RRGGBB).
cairo_surface_t* NewSurfaceImage(Integer W, Integer H, UInt32 Fill);
// Replaces Image by one of W x H that keeps its pixels at the top-left
// corner; new areas are white.
void ResizeSurfaceImage(cairo_surface_t*& Image, Integer W, Integer H);

}  // namespace vx
