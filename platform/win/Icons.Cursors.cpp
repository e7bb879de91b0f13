// The program's own cursors on the backend: the image of the cursor as
// ARGB pixels with its hot spot.
#include <cairo.h>

#include <algorithm>

#include "platform/backend/Backend.h"
#include "platform/win/Icons.h"

namespace vx {

cairo_surface_t* CursorPicture(const TIconImage& Image) {
  const Integer W = std::max<Integer>(Image.Width, 1), H = std::max<Integer>(Image.Height, 1);
  cairo_surface_t* S = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
  cairo_surface_flush(S);
  Byte* Data = cairo_image_surface_get_data(S);
  const Integer Stride = cairo_image_surface_get_stride(S);
  // An image whose alpha is 0 throughout takes its transparency from the mask.
  bool AlphaUsed = false;
  if (Image.HasAlpha())
    for (UInt32 P : Image.Pixels) AlphaUsed = AlphaUsed || (P >> 24) != 0;
  for (Integer Y = 0; Y < H; ++Y) {
    auto* Row = reinterpret_cast<UInt32*>(Data + Y * Stride);
    for (Integer X = 0; X < W; ++X) {
      const std::size_t I = static_cast<std::size_t>(Y) * Image.Width + X;
      if (Y >= Image.Height || X >= Image.Width || I >= Image.Pixels.size()) {
        Row[X] = 0;
        continue;
      }
      const UInt32 P = Image.Pixels[I];
      const bool Masked = I < Image.Mask.size() && Image.Mask[I];
      if (AlphaUsed) {
        Row[X] = PremultipliedPixel(P);
      } else if (!Masked) {
        Row[X] = 0xFF000000u | (P & 0xFFFFFF);
      } else {
        // Where the screen would be inverted a pointer can only show a
        // colour: black stands out on most backgrounds.
        Row[X] = (P & 0xFFFFFF) ? 0xFF000000u : 0;
      }
    }
  }
  cairo_surface_mark_dirty(S);
  return S;
}

void ShowCursorImage(HCURSOR Cursor) {
  TIconImage Image;
  if (!GetIconImage(Cursor, Image) || Image.Width <= 0 || Image.Height <= 0) {
    Backend().SetCursorShape(32512);
    return;
  }
  cairo_surface_t* S = CursorPicture(Image);
  Backend().SetCursorImage(Cursor, S, TPoint(Image.Hot.X, Image.Hot.Y));
  cairo_surface_destroy(S);
}

}  // namespace vx
