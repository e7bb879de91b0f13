#pragma once
// The entry points of the image fuzzers (BMP, PNG, JPEG, GIF, icons and
// cursors, enhanced metafiles), shared by the libFuzzer targets and by the
// corpus test that replays testdata/<format>/ in every normal test run (see
// FuzzSupport.h).
//
// Each entry loads its input as the library's graphic of that format and
// draws what loads, stretched and at its own size, and checks what must
// hold for any input: nothing but the library's exceptions comes out, a
// refused file keeps the graphic as it was, and what loads saves and loads
// again.

#include <cstdint>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Imaging.h"
#include "platform/win/Gdi.h"
#include "platform/win/Icons.h"

namespace vx::fuzz {

// Loads Data into a graphic that already holds a 2 x 3 picture.
inline bool LoadGraphic(TGraphic& G, const uint8_t* Data, size_t Size) {
  const Integer W = G.Width(), H = G.Height();
  TMemoryStream S;
  if (Size) S.WriteBuffer(Data, static_cast<Int64>(Size));
  S.SetPosition(0);
  try {
    G.LoadFromStream(&S);
    return true;
  } catch (const Exception&) {
    if (G.Width() != W || G.Height() != H) InvariantBroken("a refused file changed the graphic");
    return false;
  }
}

// Draws a graphic stretched onto a small bitmap and at its own size, as far
// as it shows there.
inline void DrawGraphic(TGraphic& G) {
  TBitmap Target(24, 16);
  try {
    Target.Canvas()->StretchDraw(TRect(0, 0, 24, 16), &G);
    Target.Canvas()->Draw(-3, -2, &G);
  } catch (const Exception&) {
  }
}

// What loaded saves, and the saved file loads again to the same size.
template <typename T>
void CheckSavedLoads(T& G) {
  TMemoryStream Saved;
  try {
    G.SaveToStream(&Saved);
  } catch (const Exception&) {
    return;  // formats this library cannot write
  }
  T Again;
  Saved.SetPosition(0);
  try {
    Again.LoadFromStream(&Saved);
  } catch (const Exception&) {
    InvariantBroken("a loaded graphic saved a file that does not load");
    return;
  }
  if (Again.Width() != G.Width() || Again.Height() != G.Height())
    InvariantBroken("a saved graphic loaded at another size");
}

template <typename T>
int FuzzGraphic(const uint8_t* Data, size_t Size) {
  T G;
  // A picture to keep: a bitmap, or the graphic loaded from one.
  TBitmap Start(2, 3);
  if (!dynamic_cast<TIcon*>(static_cast<TGraphic*>(&G)) && !dynamic_cast<TMetafile*>(static_cast<TGraphic*>(&G))) {
    try {
      G.Assign(&Start);
    } catch (const Exception&) {
    }
  }
  if (!LoadGraphic(G, Data, Size)) return 0;
  DrawGraphic(G);
  CheckSavedLoads(G);
  return 0;
}

inline int FuzzBmp(const uint8_t* Data, size_t Size) { return FuzzGraphic<TBitmap>(Data, Size); }
inline int FuzzPng(const uint8_t* Data, size_t Size) { return FuzzGraphic<TPngImage>(Data, Size); }
inline int FuzzJpeg(const uint8_t* Data, size_t Size) { return FuzzGraphic<TJPEGImage>(Data, Size); }
inline int FuzzGif(const uint8_t* Data, size_t Size) { return FuzzGraphic<TGIFImage>(Data, Size); }
inline int FuzzEmf(const uint8_t* Data, size_t Size) { return FuzzGraphic<TMetafile>(Data, Size); }

// Icons and cursors: the directory, the image LoadImage would choose made
// an icon and a cursor and drawn, and TIcon's load of icon files.
inline int FuzzIcon(const uint8_t* Data, size_t Size) {
  std::vector<TIconEntry> Entries;
  bool Cursor = false;
  if (ReadIconDirectory(Data, Size, Entries, Cursor)) {
    if (Entries.empty()) InvariantBroken("a directory was read without entries");
    for (const Integer Side : {16, 32, 48}) {
      TIconImage Image;
      if (!DecodeIconImage(Data, Size, Entries[BestIconImage(Entries, Side, Side)], Image)) continue;
      if (Image.Pixels.size() != std::size_t(Image.Width) * std::size_t(Image.Height) ||
          Image.Mask.size() != Image.Pixels.size())
        InvariantBroken("a decoded icon image has pixels of another size");
      HDC DC = CreateCompatibleDC(nullptr);
      HBITMAP B = CreateBitmap(20, 20, 1, 32, nullptr);
      HGDIOBJ Old = SelectObject(DC, B);
      for (const bool AsIcon : {true, false}) {
        HICON H = CreateIconFromImage(Image, AsIcon);
        if (!H) continue;
        DrawIconEx(DC, -2, -2, H, 0, 0, 0, nullptr, DI_NORMAL);
        DrawIconEx(DC, 0, 0, H, 20, 20, 0, nullptr, DI_NORMAL);
        DestroyIcon(H);
      }
      SelectObject(DC, Old);
      DeleteObject(B);
      DeleteDC(DC);
    }
  }
  TIcon I;
  if (LoadGraphic(I, Data, Size)) {
    if (Cursor) InvariantBroken("a cursor file loaded as an icon");
    DrawGraphic(I);
    CheckSavedLoads(I);
  }
  return 0;
}

}  // namespace vx::fuzz
