#pragma once
// Image files read into pixels: PNG through libpng, JPEG and GIF (its first
// frame) through gdk-pixbuf. These are the only decoders of image files in
// the library: the picture formats of platform/vcl and the PNG images of
// icons and cursors use them. Each learns the image's size before it
// allocates and refuses an image of more than MaxBitmapPixels pixels, and
// each refuses an image it could not decode to its end (a truncated or
// damaged file), so that a damaged file is neither shown blank nor saved.

#include <cstddef>
#include <vector>

#include "platform/rtl/Types.h"

namespace vx {

// The pixels of a decoded image: straight-alpha 0xAARRGGBB, top row first.
struct TImagePixels {
  Integer Width = 0, Height = 0;
  // The file has transparency (an alpha channel or a transparent colour).
  bool Alpha = false;
  std::vector<UInt32> Pixels;
};

enum TImageFileResult { ifrDecoded, ifrUnknown, ifrTooLarge, ifrDamaged };

// The decoder that reads a file, by its first bytes: "png", "jpeg", "gif",
// or an empty string.
String ImageFileFormat(const Byte* Data, std::size_t Size);
// The size a PNG file's header gives, read without decoding; false when
// the data does not start with a PNG signature and header.
bool PngImageSize(const Byte* Data, std::size_t Size, Integer& Width, Integer& Height);
// Decodes a PNG, JPEG or GIF file. Format is set to the decoder's name
// whatever the result; Out holds the image only with ifrDecoded.
TImageFileResult DecodeImageFile(const Byte* Data, std::size_t Size, TImagePixels& Out, String& Format);

}  // namespace vx
