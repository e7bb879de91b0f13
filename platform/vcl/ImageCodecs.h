#pragma once
// Image files for the graphics classes of this folder.

#include <functional>

#include "platform/rtl/Types.h"

namespace vx {

class TBitmap;

// Decodes a PNG, JPEG or GIF file (its first frame) into a pf32bit bitmap;
// images with transparency get afDefined (straight alpha). Format is the
// decoder's name ("png"). Data no decoder reads, a damaged or truncated
// image and one above the bitmap pixel budget raise EInvalidGraphic, and
// Out is left as it was.
void DecodeImage(const Byte* Data, std::size_t Size, TBitmap& Out, String& Format);
// Encodes a bitmap as "png" or "jpeg" (Quality 1..100 for JPEG); false when
// it cannot.
bool EncodeImage(TBitmap& Bitmap, const char* Format, Integer Quality, TBytes& Out);

// Runs a graphic's load or draw so that only the library's exceptions leave
// it, for callers that catch Exception (a blob field, an image list): memory
// that runs out raises EOutOfMemory, any other standard exception
// EInvalidGraphic.
void GuardGraphic(const std::function<void()>& Fn);

}  // namespace vx
