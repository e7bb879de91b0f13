#pragma once
// Icons and cursors made from images: a colour bitmap and an AND mask, as
// Windows keeps them, drawn with DrawIconEx; .ico and .cur files (a
// directory of BMP or PNG images) read and written; LoadImage from files
// and from resources (an ICON or GROUP_ICON resource is an .ico file, a
// CURSOR or GROUP_CURSOR resource a .cur file).
//
// Handles are the window layer's cursor handles (platform/win/Input.h):
// SetCursor takes a cursor made here, DestroyIcon and DestroyCursor free
// either. Standard icons and cursors (IDI_*, IDC_*) draw as plain pictures.

#include <vector>

#include "platform/win/Gdi.h"
#include "platform/win/Input.h"

typedef struct _cairo_surface cairo_surface_t;

namespace vx {

struct ICONINFO {
  BOOL fIcon = TRUE;
  // Cursors only; an icon's hot spot is its centre.
  DWORD xHotspot = 0;
  DWORD yHotspot = 0;
  // Monochrome: 1 where the AND mask keeps the screen. Without a colour
  // bitmap it is twice as high: the AND mask above the XOR mask.
  HBITMAP hbmMask = nullptr;
  HBITMAP hbmColor = nullptr;
};

// The bitmaps are copied: the caller still owns them.
HICON CreateIconIndirect(const ICONINFO* Info);
// New bitmaps the caller deletes.
BOOL GetIconInfo(HICON Icon, ICONINFO* Info);
HICON CopyIcon(HICON Icon);

constexpr UINT DI_MASK = 0x0001;
constexpr UINT DI_IMAGE = 0x0002;
constexpr UINT DI_NORMAL = 0x0003;
constexpr UINT DI_COMPAT = 0x0004;
constexpr UINT DI_DEFAULTSIZE = 0x0008;
constexpr UINT DI_NOMIRROR = 0x0010;

// Draws at the icon's own size (SM_CXICON with DI_DEFAULTSIZE) when Width
// and Height are 0, else stretched. FlickerFreeBrush fills the rectangle
// first. Images with alpha are blended; others go through the mask.
BOOL DrawIconEx(HDC DC, Integer X, Integer Y, HICON Icon, Integer Width, Integer Height, UINT StepIfAniCur,
                HBRUSH FlickerFreeBrush, UINT Flags);
// DrawIconEx at the system's icon size.
BOOL DrawIcon(HDC DC, Integer X, Integer Y, HICON Icon);

constexpr UINT IMAGE_BITMAP = 0;
constexpr UINT IMAGE_ICON = 1;
constexpr UINT IMAGE_CURSOR = 2;

constexpr UINT LR_DEFAULTCOLOR = 0x0000;
constexpr UINT LR_MONOCHROME = 0x0001;
constexpr UINT LR_LOADFROMFILE = 0x0010;
constexpr UINT LR_LOADTRANSPARENT = 0x0020;
constexpr UINT LR_DEFAULTSIZE = 0x0040;
constexpr UINT LR_CREATEDIBSECTION = 0x2000;
constexpr UINT LR_SHARED = 0x8000;

// With Instance nullptr and an integer name: a standard icon, cursor or
// bitmap. Otherwise the resource Name of Instance (or, with
// LR_LOADFROMFILE, the file Name): the image of the size Width x Height
// (0: the resource's first size, or the system size with LR_DEFAULTSIZE),
// scaled when no image has that size. nullptr with
// ERROR_RESOURCE_NAME_NOT_FOUND, ERROR_FILE_NOT_FOUND or ERROR_INVALID_DATA.
HANDLE LoadImage(HINSTANCE Instance, LPCSTR Name, UINT Type, Integer Width, Integer Height, UINT Flags);

// One image of an .ico or .cur file: straight-alpha pixels (0xAARRGGBB,
// top row first) and the AND mask (one byte per pixel, 1: the screen shows
// through, inverted where the colour is not black). An image of fewer than
// 32 bits, or one whose alpha is 0 throughout, takes its transparency from
// the mask alone and has opaque pixels.
struct TIconImage {
  Integer Width = 0, Height = 0;
  Integer BitCount = 32;
  POINT Hot;  // cursors
  std::vector<UInt32> Pixels;
  std::vector<Byte> Mask;
  bool HasAlpha() const { return BitCount == 32; }
};

// A straight-alpha ARGB pixel with its colour multiplied by its alpha.
inline UInt32 PremultipliedPixel(UInt32 Px) {
  const UInt32 A = Px >> 24;
  auto Mul = [A](UInt32 C) { return (C * A + 127) / 255; };
  return (A << 24) | (Mul((Px >> 16) & 0xFF) << 16) | (Mul((Px >> 8) & 0xFF) << 8) | Mul(Px & 0xFF);
}

// The limits of an .ico or .cur file: images in the directory, pixels of
// one image, pixels of all images together.
constexpr Integer MaxIconImages = 256;
constexpr Integer MaxIconSide = 1024;
constexpr Int64 MaxIconFilePixels = Int64(1) << 24;

// One entry of an .ico or .cur file as its image's own header describes
// it, read without decoding the image.
struct TIconEntry {
  Integer Width = 0, Height = 0;
  Integer BitCount = 32;
  POINT Hot;  // cursors
  std::size_t Offset = 0, Bytes = 0;
  bool Png = false;
};

// The directory of an .ico or .cur file; false, and nothing in Entries, for
// bytes that are not one (a bad directory, an entry outside the data, an
// image header that is not a BMP or PNG one, an image beyond the limits).
bool ReadIconDirectory(const Byte* Data, std::size_t Size, std::vector<TIconEntry>& Entries, bool& Cursor);
// Decodes the image of one entry of the directory read from Data; false
// when it does not decode.
bool DecodeIconImage(const Byte* Data, std::size_t Size, const TIconEntry& Entry, TIconImage& Image);
// Every image of an .ico or .cur file; false, and nothing in Images, for
// bytes that are not one or an image that does not decode.
bool DecodeIconFile(const Byte* Data, std::size_t Size, std::vector<TIconImage>& Images, bool& Cursor);
// An .ico (or .cur) file of 32-bit BMP images.
TBytes EncodeIconFile(const std::vector<TIconImage>& Images, bool Cursor);
// The index of the image that suits Width x Height best: that size with
// the most colours, else the nearest larger size, else the largest.
std::size_t BestIconImage(const std::vector<TIconImage>& Images, Integer Width, Integer Height);
std::size_t BestIconImage(const std::vector<TIconEntry>& Entries, Integer Width, Integer Height);
// An icon or cursor of an image; nullptr for an empty one.
HICON CreateIconFromImage(const TIconImage& Image, bool Icon);
// The image of an icon or cursor; false for a bad handle.
bool GetIconImage(HICON Icon, TIconImage& Image);
// For SetCursor: shows a cursor that is not a standard one through the
// backend, as its pixels and hot spot (the arrow when it has no image).
void ShowCursorImage(HCURSOR Cursor);
// The premultiplied ARGB32 picture of a cursor image, as a pointer shows it:
// masked pixels transparent, inverted ones black; the caller destroys it.
cairo_surface_t* CursorPicture(const TIconImage& Image);

}  // namespace vx
