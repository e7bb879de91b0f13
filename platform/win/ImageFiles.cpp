// Image files into pixels: PNG through libpng's simplified reader, JPEG and
// GIF through gdk-pixbuf, each refused above the bitmap pixel budget before
// its pixels are allocated.

#include "platform/win/ImageFiles.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <png.h>

#include <cstring>

#include "platform/win/Gdi.h"

namespace vx {

namespace {

constexpr Byte kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

bool Fits(Int64 Width, Int64 Height) { return Width > 0 && Height > 0 && Width <= MaxBitmapPixels / Height; }

TImageFileResult DecodePng(const Byte* Data, std::size_t Size, TImagePixels& Out) {
  Integer W, H;
  if (!PngImageSize(Data, Size, W, H)) return ifrDamaged;
  if (!Fits(W, H)) return ifrTooLarge;
  // Deflate packs at most 1032 bytes into one: data too short for the rows
  // the header promises (at one bit a pixel, each with its filter byte) is
  // cut short, and is refused before the rows are allocated.
  if (Int64(H) * (1 + (Int64(W) + 7) / 8) / 1032 > Int64(Size)) return ifrDamaged;
  png_image Image;
  std::memset(&Image, 0, sizeof(Image));
  Image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&Image, Data, Size)) return ifrDamaged;
  if (Image.width != png_uint_32(W) || Image.height != png_uint_32(H)) {
    png_image_free(&Image);
    return ifrDamaged;
  }
  const bool Alpha = (Image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  // B, G, R, A in memory: 0xAARRGGBB on this little-endian layout.
  Image.format = PNG_FORMAT_BGRA;
  std::vector<UInt32> Pixels(std::size_t(W) * std::size_t(H));
  // The reader fails, rather than leaving rows blank, when the image data
  // ends before the last row.
  if (!png_image_finish_read(&Image, nullptr, Pixels.data(), 0, nullptr)) return ifrDamaged;
  Out.Width = W;
  Out.Height = H;
  Out.Alpha = Alpha;
  Out.Pixels = std::move(Pixels);
  return ifrDecoded;
}

// What a JPEG file's markers tell before it is decoded: the frame's size,
// and whether the end marker follows the first scan (libjpeg itself makes
// up the missing rest of a cut file in grey).
struct TJpegLayout {
  Integer Width = 0, Height = 0;
  bool Arithmetic = false;
  bool Complete = false;
};

TJpegLayout ReadJpegLayout(const Byte* Data, std::size_t Size) {
  TJpegLayout L;
  std::size_t At = 2;
  while (At + 4 <= Size && Data[At] == 0xFF) {
    const Byte Marker = Data[At + 1];
    if (Marker == 0xFF) {
      ++At;
      continue;
    }
    const std::size_t Length = (std::size_t(Data[At + 2]) << 8) | Data[At + 3];
    if (Length < 2) return L;
    // Start of frame: precision, height, width.
    const bool Frame = Marker >= 0xC0 && Marker <= 0xCF && Marker != 0xC4 && Marker != 0xC8 && Marker != 0xCC;
    if (Frame && Length >= 7 && At + 9 <= Size) {
      L.Height = (Integer(Data[At + 5]) << 8) | Data[At + 6];
      L.Width = (Integer(Data[At + 7]) << 8) | Data[At + 8];
      L.Arithmetic = Marker >= 0xC9;
    }
    At += 2 + Length;
    if (Marker != 0xDA) continue;
    // Entropy-coded data escapes 0xFF, so the end marker cannot occur in it.
    for (; At + 1 < Size; ++At)
      if (Data[At] == 0xFF && Data[At + 1] == 0xD9) {
        L.Complete = true;
        break;
      }
    return L;
  }
  return L;
}

// A GIF file's blocks walked before it is decoded: the logical screen and
// every frame must have a size and fit the budget (the decoder allocates
// the screen whatever the frames, and trips over frames of no size).
TImageFileResult CheckGifLayout(const Byte* Data, std::size_t Size) {
  if (Size < 13) return ifrDamaged;
  const auto U16 = [&](std::size_t At) { return Integer(Data[At]) | (Integer(Data[At + 1]) << 8); };
  if (!U16(6) || !U16(8)) return ifrDamaged;
  if (!Fits(U16(6), U16(8))) return ifrTooLarge;
  auto Table = [&](Byte Flags) { return (Flags & 0x80) ? std::size_t(3) << ((Flags & 7) + 1) : 0; };
  std::size_t At = 13 + Table(Data[10]);
  // Data sub-blocks up to their empty terminator; false when they run out.
  auto SkipBlocks = [&]() {
    while (At < Size) {
      const std::size_t N = Data[At++];
      if (N == 0) return true;
      At += N;
    }
    return false;
  };
  while (At < Size) {
    const Byte Kind = Data[At];
    if (Kind == 0x3B) return ifrDecoded;
    if (Kind == 0x21) {
      At += 2;
      if (!SkipBlocks()) break;
    } else if (Kind == 0x2C) {
      if (At + 11 > Size) break;
      const Integer W = U16(At + 5), H = U16(At + 7);
      if (!W || !H) return ifrDamaged;
      if (!Fits(W, H)) return ifrTooLarge;
      At += 10 + Table(Data[At + 9]) + 1;
      if (!SkipBlocks()) break;
    } else {
      return ifrDamaged;
    }
  }
  // Cut short: the decoder tells whether a whole frame came before the cut.
  return ifrDecoded;
}

struct TLoaderState {
  bool TooLarge = false;
};

void SizePrepared(GdkPixbufLoader* Loader, gint Width, gint Height, gpointer User) {
  if (Fits(Width, Height)) return;
  static_cast<TLoaderState*>(User)->TooLarge = true;
  // What the headers did not tell (a frame larger than the screen): a size
  // of nothing makes the loader stop before it allocates the image.
  gdk_pixbuf_loader_set_size(Loader, 0, 0);
}

TImageFileResult DecodeWithPixbuf(const char* Type, const Byte* Data, std::size_t Size, TImagePixels& Out) {
  GdkPixbufLoader* Loader = gdk_pixbuf_loader_new_with_type(Type, nullptr);
  if (!Loader) return ifrUnknown;
  TLoaderState State;
  g_signal_connect(Loader, "size-prepared", G_CALLBACK(SizePrepared), &State);
  bool Ok = gdk_pixbuf_loader_write(Loader, Data, Size, nullptr);
  Ok = gdk_pixbuf_loader_close(Loader, nullptr) && Ok;
  GdkPixbuf* P = Ok && !State.TooLarge ? gdk_pixbuf_loader_get_pixbuf(Loader) : nullptr;
  TImageFileResult Result = State.TooLarge ? ifrTooLarge : ifrDamaged;
  if (P && gdk_pixbuf_get_colorspace(P) == GDK_COLORSPACE_RGB && gdk_pixbuf_get_bits_per_sample(P) == 8 &&
      Fits(gdk_pixbuf_get_width(P), gdk_pixbuf_get_height(P))) {
    const Integer W = gdk_pixbuf_get_width(P), H = gdk_pixbuf_get_height(P);
    const Integer Channels = gdk_pixbuf_get_n_channels(P), Stride = gdk_pixbuf_get_rowstride(P);
    const bool Alpha = gdk_pixbuf_get_has_alpha(P);
    const guchar* Pixels = gdk_pixbuf_read_pixels(P);
    Out.Width = W;
    Out.Height = H;
    Out.Alpha = Alpha;
    Out.Pixels.resize(std::size_t(W) * std::size_t(H));
    UInt32* D = Out.Pixels.data();
    for (Integer Y = 0; Y < H; ++Y) {
      const guchar* S = Pixels + std::size_t(Y) * std::size_t(Stride);
      for (Integer X = 0; X < W; ++X, S += Channels)
        *D++ = (UInt32(Alpha ? S[3] : 255) << 24) | (UInt32(S[0]) << 16) | (UInt32(S[1]) << 8) | S[2];
    }
    Result = ifrDecoded;
  }
  g_object_unref(Loader);
  return Result;
}

}  // namespace

String ImageFileFormat(const Byte* Data, std::size_t Size) {
  if (!Data) return String();
  if (Size >= 8 && std::memcmp(Data, kPngSignature, 8) == 0) return "png";
  if (Size >= 3 && Data[0] == 0xFF && Data[1] == 0xD8 && Data[2] == 0xFF) return "jpeg";
  if (Size >= 6 && (std::memcmp(Data, "GIF87a", 6) == 0 || std::memcmp(Data, "GIF89a", 6) == 0)) return "gif";
  return String();
}

bool PngImageSize(const Byte* Data, std::size_t Size, Integer& Width, Integer& Height) {
  // The signature, then the IHDR chunk: length 13, type, width, height.
  if (!Data || Size < 24 || std::memcmp(Data, kPngSignature, 8) != 0 || std::memcmp(Data + 12, "IHDR", 4) != 0)
    return false;
  auto U32 = [&](std::size_t At) {
    return (UInt32(Data[At]) << 24) | (UInt32(Data[At + 1]) << 16) | (UInt32(Data[At + 2]) << 8) | Data[At + 3];
  };
  const UInt32 W = U32(16), H = U32(20);
  // PNG sizes are at most 2^31 - 1.
  if (W == 0 || H == 0 || W > 0x7FFFFFFFu || H > 0x7FFFFFFFu) return false;
  Width = static_cast<Integer>(W);
  Height = static_cast<Integer>(H);
  return true;
}

TImageFileResult DecodeImageFile(const Byte* Data, std::size_t Size, TImagePixels& Out, String& Format) {
  Format = ImageFileFormat(Data, Size);
  TImagePixels Image;
  TImageFileResult R = ifrUnknown;
  if (Format == "png") R = DecodePng(Data, Size, Image);
  else if (Format == "jpeg") {
    const TJpegLayout L = ReadJpegLayout(Data, Size);
    // Huffman codes take at least a bit for each 8 x 8 block: data too short
    // for that is cut short, and libjpeg would fill a huge image in grey.
    const Int64 Blocks = (Int64(L.Width) + 7) / 8 * ((Int64(L.Height) + 7) / 8);
    if (!L.Complete || L.Width <= 0 || L.Height <= 0) R = ifrDamaged;
    else if (!Fits(L.Width, L.Height)) R = ifrTooLarge;
    else if (!L.Arithmetic && Blocks / 8 > Int64(Size)) R = ifrDamaged;
    else R = DecodeWithPixbuf("jpeg", Data, Size, Image);
  } else if (Format == "gif") {
    R = CheckGifLayout(Data, Size);
    if (R == ifrDecoded) R = DecodeWithPixbuf("gif", Data, Size, Image);
  }
  if (R == ifrDecoded) Out = std::move(Image);
  return R;
}

}  // namespace vx
