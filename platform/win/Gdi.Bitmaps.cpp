// Bitmaps: device-dependent bitmaps and DIB sections, their bits, blits,
// stretching, alpha blending and transparent copies.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/rtl/Resources.h"
#include "platform/win/GdiInternal.h"
#include "platform/win/WinError.h"

namespace vx {

namespace gdi {

namespace {

// The depths accepted in a DIB header. DecodeDib and CreateDIBSection test this before
// DibImageBytes or the colour table size is worked out from the depth.
bool ValidBitCount(Integer B) { return B == 1 || B == 4 || B == 8 || B == 16 || B == 24 || B == 32; }

// A DIB's header, colours and bits as a bitmap of its own.
std::shared_ptr<TBitmapData> DecodeDib(const BITMAPINFO* Info, const void* Bits, UINT Usage) {
  // Copies the caller's DIB into a TBitmapData so that SetDIBits and StretchDIBits can read it as
  // 32-bit rows. Returns nullptr for a missing pointer, a header shorter than 40 bytes, a depth or
  // compression not handled, or dimensions for which DibImageBytes gives 0. The callers turn that
  // into ERROR_INVALID_PARAMETER.
  if (!Info || !Bits) return nullptr;
  const BITMAPINFOHEADER& H = Info->bmiHeader;
  if (H.biSize < 40 || !ValidBitCount(H.biBitCount) || (H.biCompression != BI_RGB && H.biCompression != BI_BITFIELDS) ||
      !DibImageBytes(H.biWidth, H.biHeight, H.biBitCount))
    return nullptr;
  // A negative biHeight means a top-down DIB. The height is stored as a magnitude and the
  // direction passed separately as the last argument.
  auto B = std::make_shared<TBitmapData>(H.biWidth, std::abs(H.biHeight), H.biBitCount, true, H.biHeight < 0);
  // Copies as many bytes as the header describes, so Bits must hold the whole image and not just
  // the rows a caller wants.
  std::memcpy(B->DibBits(), Bits, DibImageBytes(H.biWidth, H.biHeight, H.biBitCount));
  const Byte* Table = reinterpret_cast<const Byte*>(Info) + H.biSize;
  if (H.biBitCount <= 8) {
    // biClrUsed of 0 means a full table, for example 1 << 4 = 16 entries at 4 bits. The count is
    // capped at the table's size, so a header that claims more colours cannot write past its end.
    const std::size_t N = std::min<std::size_t>(H.biClrUsed ? H.biClrUsed : (1u << H.biBitCount), B->ColorTable().size());
    for (std::size_t I = 0; I < N; ++I) {
      if (Usage == DIB_PAL_COLORS) {
        const BYTE G = static_cast<BYTE>(reinterpret_cast<const WORD*>(Table)[I]);
        B->ColorTable()[I] = RGBQUAD{G, G, G, 0};
      } else {
        std::memcpy(&B->ColorTable()[I], Table + I * 4, 4);
      }
    }
  } else if (H.biCompression == BI_BITFIELDS && H.biBitCount == 16) {
    // With BI_BITFIELDS a 16-bit DIB has three DWORD channel masks (12 bytes) after the header
    // instead of colours.
    std::memcpy(B->Masks(), Table, 12);
  }
  // Must come last: the 32-bit rows are made from the DIB bits, the colour table and the masks, so
  // these have to be in place first.
  B->SyncIn();
  return B;
}

// Applies an image operation on a DC (logical destination coordinates).
BOOL BlitTo(TDC& D, Integer X, Integer Y, Integer W, Integer H, TImageOp Op, DWORD RopFlags) {
  // Maps the two corners to device space and hands them over as they are: DX1 < DX0 or DY1 < DY0
  // tells the device to mirror. The corners are added up in double, so X + W cannot overflow an
  // Integer.
  const TMatrix& M = D.EdgeMatrix();
  double X0 = X, Y0 = Y, X1 = double(X) + W, Y1 = double(Y) + H;
  M.Apply(X0, Y0);
  M.Apply(X1, Y1);
  // A mirrored DC mirrors bitmaps unless told to keep their orientation.
  if (D.Mirrored() && ((D.S.Layout & LAYOUT_BITMAPORIENTATIONPRESERVED) || (RopFlags & NOMIRRORBITMAP)))
    std::swap(X0, X1);
  Op.DX0 = X0;
  Op.DY0 = Y0;
  Op.DX1 = X1;
  Op.DY1 = Y1;
  // The text and background colours of the destination DC stand for the two colours of a
  // monochrome source, as in GDI.
  Op.MonoFore = PlainColor(D.S.TextColor);
  Op.MonoBack = PlainColor(D.S.BkColor);
  Op.Smooth = D.S.StretchMode == HALFTONE;
  // The brush is set up even for a plain copy, since the raster operation may combine it with the
  // pixels. Without a paintable brush the pattern colour is 0.
  if (!BrushPaint(D, D.S.BrushData, Op.Pattern)) Op.Pattern.Color = 0;
  // DC_BRUSH has no colour of its own; it takes the one kept in the DC, so this has to follow
  // BrushPaint.
  if (D.S.Brush == StockObject(DC_BRUSH)) Op.Pattern.Color = PlainColor(D.S.DCBrushColor);
  TDevice* Dev = D.Device();
  // A DC without a device draws nothing, yet the call still succeeds.
  if (Dev) Dev->Image(Op, D.EffectiveClip());
  return TRUE;
}

// The source of a blit: its pixels and the device rectangle of the
// logical one, normalised; MirrorX/Y when the source map reverses it.
bool BlitSource(TDC& Dest, TDC& S, Integer X, Integer Y, Integer W, Integer H, TImageOp& Op, bool& MirrorX,
                bool& MirrorY) {
  const TMatrix& M = S.EdgeMatrix();
  double X0 = X, Y0 = Y, X1 = double(X) + W, Y1 = double(Y) + H;
  M.Apply(X0, Y0);
  M.Apply(X1, Y1);
  // The direction is noted before the rectangle is normalised. If the map turns X 0..40 into
  // 50..10, MirrorX is set and R spans 10..50; the caller then flips its destination to keep the
  // mirroring.
  MirrorX = X1 < X0;
  MirrorY = Y1 < Y0;
  const TRect R(RoundCoord(std::min(X0, X1)), RoundCoord(std::min(Y0, Y1)), RoundCoord(std::max(X0, X1)),
                RoundCoord(std::max(Y0, Y1)));
  // A source that rounds to no pixels makes the whole blit fail, and no error code is set here.
  if (R.IsEmpty()) return false;
  TDevice* Dev = S.Device();
  if (!Dev) return false;
  std::shared_ptr<TBitmapData> Bitmap = Dev->PixelBitmap();
  // A bitmap in another DC is read in place, without a copy, and SrcRect stays in that bitmap's
  // coordinates.
  if (Bitmap && &Dest != &S) {
    Op.Source = Bitmap;
    Op.SrcRect = R;
  } else {
    // Window pixels, or a copy within one bitmap: take a snapshot first.
    Op.Source = Dev->Snapshot(R);
    if (!Op.Source) return false;
    // The snapshot holds just R, so its rectangle starts at 0, 0.
    Op.SrcRect = TRect(0, 0, R.Width(), R.Height());
  }
  Op.SrcBack = PlainColor(S.S.BkColor);
  return true;
}

// Byte 2 of a ROP code is a truth table indexed by pattern, source and destination bits. Mask 0xCC
// picks the results with the source bit set, 0x33 those with it clear; if both halves agree, the
// source has no effect. SRCCOPY (0xCC) gives 0x33 against 0, so it needs one; PATCOPY (0xF0) gives
// 0x30 against 0x30, so it does not.
bool RopNeedsSource(DWORD Rop) {
  const UInt32 C = (Rop >> 16) & 0xFF;
  return ((C & 0xCC) >> 2) != (C & 0x33);
}

// Draws the classic check boxes, radio buttons and three-state boxes of
// OBM_CHECKBOXES: four columns (normal, checked, pushed, pushed checked).
HBITMAP MakeCheckBoxesBitmap() {
  // Each cell is 13 x 13 pixels, so the bitmap is 52 x 39. The row chooses the kind and the column
  // the state.
  constexpr Integer S = 13;
  HDC DC = CreateCompatibleDC(nullptr);
  HBITMAP B = CreateBitmap(S * 4, S * 3, 1, 32, nullptr);
  HGDIOBJ Old = SelectObject(DC, B);
  const UINT Kinds[3] = {DFCS_BUTTONCHECK, DFCS_BUTTONRADIO, DFCS_BUTTON3STATE};
  const UINT States[4] = {0, DFCS_CHECKED, DFCS_PUSHED, DFCS_PUSHED | DFCS_CHECKED};
  for (Integer Row = 0; Row < 3; ++Row)
    for (Integer Col = 0; Col < 4; ++Col) {
      TRect R(Col * S, Row * S, Col * S + S, Row * S + S);
      DrawFrameControl(DC, &R, DFC_BUTTON, Kinds[Row] | States[Col]);
    }
  // The bitmap is taken out of the DC before the DC goes, as it is returned to the caller, who
  // owns it.
  SelectObject(DC, Old);
  DeleteDC(DC);
  return B;
}

}  // namespace

}  // namespace gdi

using namespace gdi;

// Makes a device-dependent bitmap. Just two forms are stored: 1 bit stays monochrome, any other
// depth becomes 32 bits. With Bits null no pixels are written here.
HBITMAP CreateBitmap(Integer Width, Integer Height, UINT Planes, UINT BitsPerPixel, const void* Bits) {
  // The product is taken in 64 bits: 65536 x 65536 would wrap to 0 in 32 bits and pass the limit.
  if (Width < 0 || Height < 0 || Planes != 1 || BitsPerPixel > 32 || Int64(Width) * Height > MaxBitmapPixels) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // An empty size gives the 1 x 1 monochrome stock bitmap, as in Windows.
  if (Width == 0 || Height == 0) return DefaultBitmap();
  const bool Mono = BitsPerPixel == 1;
  auto Data = std::make_shared<TBitmapData>(Width, Height, Mono ? 1 : 32, false, true);
  if (Bits) {
    const Byte* P = static_cast<const Byte*>(Bits);
    // Rows of CreateBitmap data are padded to 16 bits, unlike the 32 bits of a DIB. Three pixels
    // of 24 bits are 72 bits: (72 + 15) / 16 = 5 words, 10 bytes.
    const std::size_t Stride = static_cast<std::size_t>((Int64(Width) * BitsPerPixel + 15) / 16) * 2;
    for (Integer Y = 0; Y < Height; ++Y) {
      const Byte* Row = P + Stride * std::size_t(Y);
      UInt32* Dst = Data->Row(Y);
      for (Integer X = 0; X < Width; ++X) {
        switch (BitsPerPixel) {
          // The leftmost pixel is the highest bit: X = 10 reads byte 1, shifted right by 5. Pixels
          // are stored as 0xAARRGGBB, and the alpha is forced to opaque in each of these formats.
          case 1: Dst[X] = (Row[X / 8] >> (7 - X % 8)) & 1 ? 0xFFFFFFFFu : 0xFF000000u; break;
          case 24: Dst[X] = 0xFF000000u | (UInt32(Row[X * 3 + 2]) << 16) | (UInt32(Row[X * 3 + 1]) << 8) | Row[X * 3]; break;
          case 32: Dst[X] = 0xFF000000u | (reinterpret_cast<const UInt32*>(Row)[X] & 0xFFFFFF); break;
          default: break;
        }
      }
    }
  }
  return static_cast<HBITMAP>(AddGdiObject(std::make_unique<TGdiBitmap>(Data)));
}

HBITMAP CreateBitmapIndirect(const BITMAP* Bm) {
  if (!Bm) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return CreateBitmap(Bm->bmWidth, Bm->bmHeight, Bm->bmPlanes, Bm->bmBitsPixel, Bm->bmBits);
}

// A memory DC that holds a monochrome bitmap yields another monochrome one, as in Windows. For a
// colour bitmap, pass the window's DC or one with a colour bitmap selected.
HBITMAP CreateCompatibleBitmap(HDC DC, Integer Width, Integer Height) {
  TDC* D = FindDC(DC);
  if (!D) return nullptr;
  const bool Mono = D->Kind == dckMemory && D->S.BitmapData && D->S.BitmapData->Monochrome();
  return CreateBitmap(Width, Height, 1, Mono ? 1 : 32, nullptr);
}

// Like DecodeDib, but the result keeps the DIB's own bits for the caller to write to, and the
// pixels are not filled from outside.
HBITMAP CreateDIBSection(HDC DC, const BITMAPINFO* Info, UINT Usage, void** Bits, HANDLE Section, DWORD Offset) {
  (void)DC;
  (void)Section;
  (void)Offset;
  // Cleared first, so that a failure at any later point leaves the caller with a null pointer.
  if (Bits) *Bits = nullptr;
  if (!Info) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const BITMAPINFOHEADER& H = Info->bmiHeader;
  if (H.biSize < 40 || H.biPlanes != 1 || !ValidBitCount(H.biBitCount) ||
      (H.biCompression != BI_RGB && !(H.biCompression == BI_BITFIELDS && (H.biBitCount == 16 || H.biBitCount == 32))) ||
      !DibImageBytes(H.biWidth, H.biHeight, H.biBitCount)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto Data = std::make_shared<TBitmapData>(H.biWidth, std::abs(H.biHeight), H.biBitCount, true, H.biHeight < 0);
  const Byte* Table = reinterpret_cast<const Byte*>(Info) + H.biSize;
  if (H.biBitCount <= 8) {
    const std::size_t N = std::min<std::size_t>(H.biClrUsed ? H.biClrUsed : (1u << H.biBitCount), Data->ColorTable().size());
    for (std::size_t I = 0; I < N; ++I) {
      if (Usage == DIB_PAL_COLORS) {
        const BYTE G = static_cast<BYTE>(reinterpret_cast<const WORD*>(Table)[I]);
        Data->ColorTable()[I] = RGBQUAD{G, G, G, 0};
      } else {
        std::memcpy(&Data->ColorTable()[I], Table + I * 4, 4);
      }
    }
  } else if (H.biCompression == BI_BITFIELDS && H.biBitCount == 16) {
    std::memcpy(Data->Masks(), Table, 12);
  }
  Data->SyncIn();
  HBITMAP R = static_cast<HBITMAP>(AddGdiObject(std::make_unique<TGdiBitmap>(Data)));
  // The pointer leads into memory owned by the bitmap's data; the caller must not free it or use
  // it after the bitmap is gone.
  if (R && Bits) *Bits = Data->DibBits();
  return R;
}

// Makes a device-dependent bitmap from a DIB header, not a DIB section. Monochrome results only
// from a 1-bit header with no DC. Pixels are set only when CBM_INIT, Bits and Info are all given;
// the result of SetDIBits is not passed on.
HBITMAP CreateDIBitmap(HDC DC, const BITMAPINFOHEADER* Header, DWORD Init, const void* Bits, const BITMAPINFO* Info,
                       UINT Usage) {
  if (!Header) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const bool Mono = Header->biBitCount == 1 && DC == nullptr;
  HBITMAP B = CreateBitmap(Header->biWidth, std::abs(Header->biHeight), 1, Mono ? 1 : 32, nullptr);
  if (!B) return nullptr;
  if ((Init & CBM_INIT) && Bits && Info) SetDIBits(DC, B, 0, static_cast<UINT>(std::abs(Header->biHeight)), Bits, Info, Usage);
  return B;
}

Integer GetDIBits(HDC DC, HBITMAP Bitmap, UINT Start, UINT Lines, void* Bits, BITMAPINFO* Info, UINT Usage) {
  (void)Usage;
  if (DC && !FindDC(DC)) return 0;
  auto B = BitmapDataOf(Bitmap);
  if (!B || !Info) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  BITMAPINFOHEADER& H = Info->bmiHeader;
  // Without Bits this is a query. A biBitCount of 0 asks for the bitmap's format to be filled in;
  // otherwise the caller's header is kept and only biSizeImage is set.
  if (!Bits) {
    if (H.biBitCount == 0) {
      H.biWidth = B->Width();
      H.biHeight = B->Height();
      H.biPlanes = 1;
      H.biBitCount = static_cast<WORD>(B->BitCount() == 1 ? 1 : 32);
      H.biCompression = BI_RGB;
    }
    H.biSizeImage = static_cast<DWORD>(DibImageBytes(B->Width(), B->Height(), H.biBitCount));
    return B->Height();
  }
  // The caller's rows: refused when one would not fit a bitmap.
  const std::size_t Stride = DibImageBytes(H.biWidth, 1, H.biBitCount);
  if (!(H.biBitCount == 1 || H.biBitCount == 24 || H.biBitCount == 32 || H.biBitCount == 16) || !Stride ||
      H.biHeight == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Needed before rows are read. The functions here that change pixels also call EndPixels(true)
  // afterwards; those that only read do not.
  B->BeginPixels();
  // The caller's rows may be wider or narrower than the bitmap: the common width is copied and the
  // rest stays 0 from the memset.
  const Integer W = std::min<Integer>(H.biWidth, B->Width());
  const Integer HH = B->Height();
  const bool BottomUp = H.biHeight > 0;
  if (H.biBitCount == 1) {
    Info->bmiColors[0] = RGBQUAD{0, 0, 0, 0};
    // Room for the second colour is part of a 1-bit header, as in Windows.
    reinterpret_cast<RGBQUAD*>(Info->bmiColors)[1] = RGBQUAD{255, 255, 255, 0};
  }
  Integer Done = 0;
  for (UINT L = Start; L < Start + Lines && L < UINT(HH); ++L) {
    const Integer Visual = BottomUp ? HH - 1 - Integer(L) : Integer(L);
    const UInt32* Src = B->Row(Visual);
    Byte* Dst = static_cast<Byte*>(Bits) + Stride * (L - Start);
    std::memset(Dst, 0, Stride);
    for (Integer X = 0; X < W; ++X) {
      const UInt32 P = Src[X];
      switch (H.biBitCount) {
        case 1:
          // White when the mean channel value is at least 128: grey 128 sums to 384 and sets the
          // bit, grey 127 sums to 381 and does not.
          if ((((P >> 16) & 0xFF) + ((P >> 8) & 0xFF) + (P & 0xFF)) >= 384) Dst[X / 8] |= Byte(0x80 >> (X % 8));
          break;
        case 16: {
          // Five bits per channel, red highest: pure red 0xFF0000 becomes 31 << 10 = 0x7C00. The
          // low byte is stored first.
          const WORD V = static_cast<WORD>((((P >> 19) & 0x1F) << 10) | (((P >> 11) & 0x1F) << 5) | ((P >> 3) & 0x1F));
          Dst[X * 2] = static_cast<Byte>(V);
          Dst[X * 2 + 1] = static_cast<Byte>(V >> 8);
          break;
        }
        case 24:
          Dst[X * 3] = static_cast<Byte>(P);
          Dst[X * 3 + 1] = static_cast<Byte>(P >> 8);
          Dst[X * 3 + 2] = static_cast<Byte>(P >> 16);
          break;
        default: std::memcpy(Dst + X * 4, &P, 4); break;
      }
    }
    ++Done;
  }
  return Done;
}

Integer SetDIBits(HDC DC, HBITMAP Bitmap, UINT Start, UINT Lines, const void* Bits, const BITMAPINFO* Info, UINT Usage) {
  if (DC && !FindDC(DC)) return 0;
  auto B = BitmapDataOf(Bitmap);
  auto Src = DecodeDib(Info, Bits, Usage);
  if (!B || !Src) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  B->BeginPixels();
  const bool BottomUp = Info->bmiHeader.biHeight > 0;
  const Integer HH = B->Height(), SH = Src->Height();
  const Integer W = std::min(B->Width(), Src->Width());
  Integer Done = 0;
  for (UINT L = Start; L < Start + Lines && L < UINT(HH) && L < UINT(SH); ++L) {
    const Integer DstRow = BottomUp ? HH - 1 - Integer(L) : Integer(L);
    const Integer SrcRow = BottomUp ? SH - 1 - Integer(L) : Integer(L);
    UInt32* D = B->Row(DstRow);
    const UInt32* S = Src->Row(SrcRow);
    // A DIB keeps the source's alpha byte; a device-dependent bitmap has to stay opaque.
    for (Integer X = 0; X < W; ++X) D[X] = B->IsDIB() ? S[X] : (S[X] | 0xFF000000u);
    ++Done;
  }
  B->EndPixels(true);
  return Done;
}

UINT GetDIBColorTable(HDC DC, UINT Start, UINT Count, RGBQUAD* Colors) {
  TDC* D = FindDC(DC);
  if (!D || D->Kind != dckMemory || !D->S.BitmapData || !Colors) return 0;
  auto& Table = D->S.BitmapData->ColorTable();
  // Also covers bitmaps with an empty table, and keeps the subtraction below from wrapping. With
  // 256 entries, Start 250 and Count 20 give 6.
  if (Start >= Table.size()) return 0;
  const UINT N = std::min<UINT>(Count, static_cast<UINT>(Table.size()) - Start);
  std::copy_n(Table.begin() + Start, N, Colors);
  return N;
}

UINT SetDIBColorTable(HDC DC, UINT Start, UINT Count, const RGBQUAD* Colors) {
  TDC* D = FindDC(DC);
  if (!D || D->Kind != dckMemory || !D->S.BitmapData || !Colors) return 0;
  auto& Table = D->S.BitmapData->ColorTable();
  if (Start >= Table.size()) return 0;
  const UINT N = std::min<UINT>(Count, static_cast<UINT>(Table.size()) - Start);
  std::copy_n(Colors, N, Table.begin() + Start);
  // The 32-bit rows hold colours already looked up, so they must be made again from the indexes
  // with the new table.
  D->S.BitmapData->SyncIn();
  return N;
}

LONG GetBitmapBits(HBITMAP Bitmap, LONG Count, void* Bits) {
  auto B = BitmapDataOf(Bitmap);
  if (!B || Count < 0 || (Count > 0 && !Bits)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  B->BeginPixels();
  const bool Mono = B->BitCount() == 1;
  // Rows are padded to 16 bits, as CreateBitmap reads them; 32-bit rows need no padding.
  const Integer Stride = Mono ? ((B->Width() + 15) / 16) * 2 : B->Width() * 4;
  LONG Done = 0;
  auto* Out = static_cast<Byte*>(Bits);
  // Only whole rows are copied: for a 32-bit bitmap 10 pixels wide, Count = 100 gives two rows and
  // returns 80.
  for (Integer Y = 0; Y < B->Height() && Done + Stride <= Count; ++Y) {
    Byte* Row = Out + Done;
    std::memset(Row, 0, std::size_t(Stride));
    for (Integer X = 0; X < B->Width(); ++X) {
      const UInt32 P = B->Row(Y)[X];
      if (Mono) {
        if (P & 0xFFFFFF) Row[X / 8] |= Byte(0x80 >> (X % 8));
      } else {
        std::memcpy(Row + X * 4, &P, 4);
      }
    }
    Done += Stride;
  }
  return Done;
}

// The inverse of GetBitmapBits, with the same row layout and the same rule that a partial last row
// is left out. Rows beyond Count keep their pixels.
LONG SetBitmapBits(HBITMAP Bitmap, DWORD Count, const void* Bits) {
  auto B = BitmapDataOf(Bitmap);
  if (!B || (Count > 0 && !Bits)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  B->BeginPixels();
  const bool Mono = B->BitCount() == 1;
  const Integer Stride = Mono ? ((B->Width() + 15) / 16) * 2 : B->Width() * 4;
  LONG Done = 0;
  const auto* In = static_cast<const Byte*>(Bits);
  for (Integer Y = 0; Y < B->Height() && DWORD(Done + Stride) <= Count; ++Y) {
    const Byte* Row = In + Done;
    for (Integer X = 0; X < B->Width(); ++X) {
      if (Mono) {
        B->Row(Y)[X] = (Row[X / 8] >> (7 - X % 8)) & 1 ? 0xFFFFFFFFu : 0xFF000000u;
      } else {
        UInt32 P;
        std::memcpy(&P, Row + X * 4, 4);
        B->Row(Y)[X] = B->IsDIB() ? P : (P | 0xFF000000u);
      }
    }
    Done += Stride;
  }
  B->EndPixels(true);
  return Done;
}

Integer StretchDIBits(HDC DC, Integer XDest, Integer YDest, Integer DestW, Integer DestH, Integer XSrc, Integer YSrc,
                      Integer SrcW, Integer SrcH, const void* Bits, const BITMAPINFO* Info, UINT Usage, DWORD Rop) {
  TDC* D = FindDC(DC);
  if (!D) return 0;
  auto Src = DecodeDib(Info, Bits, Usage);
  if (!Src || SrcW == 0 || SrcH == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  TImageOp Op;
  Op.Source = Src;
  // A bottom-up DIB counts its source rows from the bottom.
  const bool BottomUp = Info->bmiHeader.biHeight > 0;
  // Negative source sizes mean mirroring: the rectangle is normalised here and the destination is
  // turned round below instead.
  const Integer L = std::min(XSrc, XSrc + SrcW), R = std::max(XSrc, XSrc + SrcW);
  Integer T = std::min(YSrc, YSrc + SrcH), B = std::max(YSrc, YSrc + SrcH);
  if (BottomUp) {
    const Integer H = Src->Height();
    // With H = 10, source rows 2 to 5 from the bottom become rows 5 to 8 from the top. The edges
    // swap roles, so both are computed before either is stored.
    const Integer NT = H - B, NB = H - T;
    T = NT;
    B = NB;
  }
  Op.SrcRect = TRect(L, T, R, B);
  Op.Rop = Rop;
  // DestW is negated first, so subtracting it adds the old width: XDest = 5 and DestW = 20 become
  // 25 and -20, the same span drawn from right to left.
  if (SrcW < 0) DestW = -DestW, XDest -= DestW;
  if (SrcH < 0) DestH = -DestH, YDest -= DestH;
  BlitTo(*D, XDest, YDest, DestW, DestH, Op, Rop);
  return std::abs(SrcH);
}

Integer SetDIBitsToDevice(HDC DC, Integer XDest, Integer YDest, DWORD W, DWORD H, Integer XSrc, Integer YSrc,
                          UINT StartScan, UINT Lines, const void* Bits, const BITMAPINFO* Info, UINT Usage) {
  (void)StartScan;
  if (!Info) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Source and destination sizes are equal, so in device units nothing is scaled; the DC's own
  // mapping still applies through BlitTo.
  const Integer R = StretchDIBits(DC, XDest, YDest, static_cast<Integer>(W), static_cast<Integer>(H), XSrc, YSrc,
                                  static_cast<Integer>(W), static_cast<Integer>(H), Bits, Info, Usage, SRCCOPY);
  return R ? static_cast<Integer>(std::min<UINT>(Lines, UINT(std::abs(Info->bmiHeader.biHeight)))) : 0;
}

BOOL StretchBlt(HDC Dest, Integer X, Integer Y, Integer W, Integer H, HDC Src, Integer XSrc, Integer YSrc, Integer SrcW,
                Integer SrcH, DWORD Rop) {
  TDC* D = FindDC(Dest);
  if (!D) return FALSE;
  // The top byte holds flags such as NOMIRRORBITMAP, not part of the operation. They are cut off
  // for Op.Rop, while BlitTo gets the full Rop to test them.
  const DWORD Code = Rop & 0x00FFFFFF;
  TImageOp Op;
  Op.Rop = Code;
  // Src may be null for operations such as PATCOPY; it is looked up only when the source affects
  // the result.
  if (RopNeedsSource(Code)) {
    TDC* S = FindDC(Src);
    if (!S) return FALSE;
    if (SrcW == 0 || SrcH == 0) return FALSE;
    bool MX, MY;
    if (!BlitSource(*D, *S, XSrc, YSrc, SrcW, SrcH, Op, MX, MY)) return FALSE;
    // A mirrored source mirrors the copy.
    if (MX) X += W, W = -W;
    if (MY) Y += H, H = -H;
  }
  return BlitTo(*D, X, Y, W, H, Op, Rop);
}

BOOL BitBlt(HDC Dest, Integer X, Integer Y, Integer W, Integer H, HDC Src, Integer XSrc, Integer YSrc, DWORD Rop) {
  return StretchBlt(Dest, X, Y, W, H, Src, XSrc, YSrc, W, H, Rop);
}

BOOL AlphaBlend(HDC Dest, Integer X, Integer Y, Integer W, Integer H, HDC Src, Integer XSrc, Integer YSrc, Integer SrcW,
                Integer SrcH, BLENDFUNCTION Blend) {
  TDC* D = FindDC(Dest);
  TDC* S = D ? FindDC(Src) : nullptr;
  if (!D || !S) return FALSE;
  if (W < 0 || H < 0 || SrcW < 0 || SrcH < 0 || Blend.BlendOp != AC_SRC_OVER || Blend.BlendFlags != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Empty sizes succeed without drawing, whereas TransparentBlt refuses them.
  if (W == 0 || H == 0 || SrcW == 0 || SrcH == 0) return TRUE;
  TImageOp Op;
  bool MX, MY;
  if (!BlitSource(*D, *S, XSrc, YSrc, SrcW, SrcH, Op, MX, MY)) return FALSE;
  // The source rectangle must lie inside the source bitmap, as in Windows.
  if (S->Kind == dckMemory && S->S.BitmapData) {
    const TRect Bounds(0, 0, S->S.BitmapData->Width(), S->S.BitmapData->Height());
    // The right and bottom edges are compared only when the bitmap is read in place; a snapshot's
    // rectangle is in coordinates of its own.
    if (Op.SrcRect.Left < 0 || Op.SrcRect.Top < 0 || (Op.Source == S->S.BitmapData &&
        (Op.SrcRect.Right > Bounds.Right || Op.SrcRect.Bottom > Bounds.Bottom))) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    // Per-pixel alpha needs an alpha byte, which only 32-bit bitmaps have.
    if ((Blend.AlphaFormat & AC_SRC_ALPHA) && S->S.BitmapData->BitCount() != 32) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
  }
  if (MX) X += W, W = -W;
  if (MY) Y += H, H = -H;
  Op.Mode = TImageOp::imAlpha;
  Op.Blend = Blend;
  return BlitTo(*D, X, Y, W, H, Op, 0);
}

BOOL TransparentBlt(HDC Dest, Integer X, Integer Y, Integer W, Integer H, HDC Src, Integer XSrc, Integer YSrc,
                    Integer SrcW, Integer SrcH, UINT Transparent) {
  TDC* D = FindDC(Dest);
  TDC* S = D ? FindDC(Src) : nullptr;
  if (!D || !S) return FALSE;
  if (W <= 0 || H <= 0 || SrcW <= 0 || SrcH <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  TImageOp Op;
  bool MX, MY;
  if (!BlitSource(*D, *S, XSrc, YSrc, SrcW, SrcH, Op, MX, MY)) return FALSE;
  // In this mode the source colour to leave out goes with the operation; the device does the
  // comparing.
  Op.Mode = TImageOp::imTransparent;
  Op.TransparentColor = Transparent;
  return BlitTo(*D, X, Y, W, H, Op, 0);
}

HBITMAP LoadBitmap(HINSTANCE Instance, LPCSTR Name) {
  // A number without an instance means a system bitmap, of which OBM_CHECKBOXES is drawn on
  // request. A string name without an instance goes on to the resource lookup.
  if (!Instance && IS_INTRESOURCE(Name)) {
    const UINT_PTR Id = reinterpret_cast<UINT_PTR>(Name);
    if (Id == UINT_PTR(OBM_CHECKBOXES)) return MakeCheckBoxesBitmap();
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  HRSRC R = FindResource(Instance, TResourceId(Name), RT_BITMAP);
  if (!R) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  // Without an instance, the module that has the resource must be found, as both loading and
  // sizing need it. The data is read as a complete BMP file, including its file header.
  const void* Data = LockResource(LoadResource(Instance ? Instance : FindResourceModule(TResourceId(Name), RT_BITMAP), R));
  const Cardinal Size = SizeofResource(Instance ? Instance : FindResourceModule(TResourceId(Name), RT_BITMAP), R);
  return CreateBitmapFromBmpFile(Data, Size);
}

HBITMAP CreateBitmapFromBmpFile(const void* Data, std::size_t Size) {
  const Byte* P = static_cast<const Byte*>(Data);
  // The least that can be read below: the 14-byte file header and a 40-byte info header.
  if (!P || Size < 14 + 40 || P[0] != 'B' || P[1] != 'M') {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  // Reads a little-endian DWORD byte by byte, so At need not be aligned.
  auto U32 = [&](std::size_t At) { return DWORD(P[At]) | (DWORD(P[At + 1]) << 8) | (DWORD(P[At + 2]) << 16) | (DWORD(P[At + 3]) << 24); };
  const DWORD Offset = U32(10);
  const DWORD HeaderSize = U32(14);
  if (HeaderSize < 40 || 14 + std::size_t(HeaderSize) > Size || Offset >= Size) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  BITMAPINFOHEADER H;
  std::memcpy(&H, P + 14, sizeof(H));
  // Longer headers are cut to their first 40 bytes. biSize has to say so, because CreateDIBSection
  // looks for the colour table at biSize bytes from the start.
  H.biSize = 40;
  const Integer Colors = DibColorTableSize(H);
  std::vector<Byte> Info(sizeof(BITMAPINFOHEADER) + std::size_t(std::max(Colors, Integer(sizeof(RGBQUAD)))), 0);
  std::memcpy(Info.data(), &H, sizeof(H));
  // In the file the table follows the full header, whatever its length; in Info it is moved up to
  // directly behind the 40 bytes.
  const std::size_t TableAt = 14 + HeaderSize;
  if (TableAt + std::size_t(Colors) > Size) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  std::memcpy(Info.data() + sizeof(H), P + TableAt, std::size_t(Colors));
  // The pixels must be in the file before a bitmap is made for them.
  const std::size_t Need = DibImageBytes(H.biWidth, H.biHeight, H.biBitCount);
  // Offset < Size was checked above, so the subtraction cannot wrap. Need is also the size of the
  // copy into the section's bits below.
  if (!Need || Need > Size - Offset) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  auto* BI = reinterpret_cast<BITMAPINFO*>(Info.data());
  void* Bits = nullptr;
  HBITMAP B = CreateDIBSection(nullptr, BI, DIB_RGB_COLORS, &Bits, nullptr, 0);
  if (!B) return nullptr;
  std::memcpy(Bits, P + Offset, Need);
  // CreateDIBSection made the rows before the pixels were copied in, so they have to be made
  // again.
  if (auto D = BitmapDataOf(B)) D->SyncIn();
  return B;
}

}  // namespace vx
