#pragma once
// Image files through gdk-pixbuf, for the graphics classes of this folder.

#include "platform/rtl/Types.h"

namespace vx {

class TBitmap;

// Decodes an image file (PNG, JPEG, GIF's first frame, ICO, ...) into a
// pf32bit bitmap; images with transparency get afDefined (straight alpha).
// Format is the decoder's name ("png"). False for data no decoder reads.
bool DecodeImage(const Byte* Data, std::size_t Size, TBitmap& Out, String& Format);
// Encodes a bitmap as "png" or "jpeg" (Quality 1..100 for JPEG); false when
// it cannot.
bool EncodeImage(TBitmap& Bitmap, const char* Format, Integer Quality, TBytes& Out);

}  // namespace vx
