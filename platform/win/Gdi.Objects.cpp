// GDI objects: bitmap storage, stock objects, pens, brushes, fonts,
// palettes, GetObject and SelectObject.

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>

#include "platform/win/GdiInternal.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/WinError.h"

namespace vx {

namespace gdi {

// ---------------------------------------------------------------------------
// Colours and raster operations

COLORREF PlainColor(COLORREF C) {
  // PALETTERGB (0x02......) is the colour itself; PALETTEINDEX (0x01..) is
  // an entry of the default palette, which the true-colour devices here
  // do not have: take the low byte as grey.
  if ((C >> 24) == 0x01) {
    // Palette index 7, for example, comes out as RGB(7, 7, 7).
    const BYTE I = static_cast<BYTE>(C & 0xFF);
    return RGB(I, I, I);
  }
  // Dropping the top byte makes PALETTERGB and plain RGB values alike: 0x02FF8040 becomes
  // 0xFF8040.
  return C & 0xFFFFFF;
}

// Combines pen and destination on the low 24 bits only. R2_NOP hands Dst back whole, high byte
// included, while the other modes return an opaque pixel; an unknown mode acts as R2_COPYPEN. With
// P = 0xFF00FF and D = 0x0000FF, R2_MASKPENNOT gives 0xFFFF0000.
UInt32 Rop2Pixel(Integer Rop2, UInt32 Pen, UInt32 Dst) {
  const UInt32 P = Pen & 0xFFFFFF, D = Dst & 0xFFFFFF;
  UInt32 R;
  switch (Rop2) {
    case R2_BLACK: R = 0; break;
    case R2_NOTMERGEPEN: R = ~(P | D); break;
    case R2_MASKNOTPEN: R = ~P & D; break;
    case R2_NOTCOPYPEN: R = ~P; break;
    case R2_MASKPENNOT: R = P & ~D; break;
    case R2_NOT: R = ~D; break;
    case R2_XORPEN: R = P ^ D; break;
    case R2_NOTMASKPEN: R = ~(P & D); break;
    case R2_MASKPEN: R = P & D; break;
    case R2_NOTXORPEN: R = ~(P ^ D); break;
    case R2_NOP: return Dst;
    case R2_MERGENOTPEN: R = ~P | D; break;
    case R2_MERGEPENNOT: R = P | ~D; break;
    case R2_MERGEPEN: R = P | D; break;
    case R2_WHITE: R = 0xFFFFFF; break;
    default: R = P; break;  // R2_COPYPEN
  }
  // The inverting modes also set the top byte of R, so it is masked off before the opaque alpha
  // goes in.
  return 0xFF000000u | (R & 0xFFFFFF);
}

UInt32 Rop3Pixel(DWORD Rop, UInt32 Pat, UInt32 Src, UInt32 Dst) {
  // Only bits 16 to 23 choose the operation; SRCCOPY, 0x00CC0020, yields 0xCC. The cases below are
  // shortcuts for common codes and must give the same colour bits as the general loop.
  const UInt32 Code = (Rop >> 16) & 0xFF;
  switch (Code) {
    case 0xCC: return Src;
    case 0x00: return 0xFF000000u;
    case 0xFF: return 0xFFFFFFFFu;
    case 0xF0: return 0xFF000000u | Pat;
    case 0xAA: return Dst;
    case 0x55: return 0xFF000000u | ~Dst;
    case 0x66: return 0xFF000000u | (Src ^ Dst);
    case 0x88: return 0xFF000000u | (Src & Dst);
    case 0xEE: return 0xFF000000u | (Src | Dst);
    case 0x5A: return 0xFF000000u | (Pat ^ Dst);
    default: break;
  }
  // The general case, bit by bit: the result bit for pattern p, source s
  // and destination d is bit (p << 2 | s << 1 | d) of the code.
  const UInt32 P = Pat, S = Src, D = Dst;
  UInt32 R = 0;
  for (Integer I = 0; I < 8; ++I) {
    // Each set bit of the code adds the pixels bits where pattern, source and destination match
    // that combination. Code 0xB8 has bits 3, 4, 5 and 7 set, which works out to the pattern where
    // the source bit is 0 and the destination where it is 1.
    if (!(Code & (1u << I))) continue;
    const UInt32 PP = (I & 4) ? P : ~P;
    const UInt32 SS = (I & 2) ? S : ~S;
    const UInt32 DD = (I & 1) ? D : ~D;
    R |= PP & SS & DD;
  }
  return 0xFF000000u | (R & 0xFFFFFF);
}

// Gives the brush colour at one device position. A result of 0, with zero alpha, stands for the
// gaps of a hatch whose background is not opaque, so callers have to tell it apart from opaque
// black, 0xFF000000.
UInt32 TPaint::PixelAt(Integer X, Integer Y) const {
  switch (Kind) {
    case pkSolid: return PixelOf(Color);
    case pkHatch: {
      // The second modulo keeps the cell position in 0..7 left of or above the origin, where %
      // gives a negative result: for X - Origin.X = -3 it goes -3, then 5, then 5.
      const Integer HX = ((X - Origin.X) % 8 + 8) % 8, HY = ((Y - Origin.Y) % 8 + 8) % 8;
      bool On = false;
      switch (Hatch) {
        case HS_HORIZONTAL: On = HY == 7; break;
        case HS_VERTICAL: On = HX == 7; break;
        case HS_FDIAGONAL: On = HX == HY; break;
        case HS_BDIAGONAL: On = HX + HY == 7; break;
        case HS_CROSS: On = HX == 7 || HY == 7; break;
        case HS_DIAGCROSS: On = HX == HY || HX + HY == 7; break;
        default: On = true; break;
      }
      if (On) return PixelOf(Color);
      return BkOpaque ? PixelOf(BkColor) : 0;
    }
    case pkPattern: {
      // Besides giving a fallback colour, this test keeps the modulo below from dividing by zero
      // on an empty pattern.
      if (!Pattern || Pattern->Width() <= 0 || Pattern->Height() <= 0) return PixelOf(Color);
      const Integer W = Pattern->Width(), H = Pattern->Height();
      const Integer PX = ((X - Origin.X) % W + W) % W, PY = ((Y - Origin.Y) % H + H) % H;
      const UInt32 P = Pattern->Row(PY)[PX];
      // Monochrome patterns carry no colours of their own: black pixels take MonoFore and others
      // MonoBack, which BrushPaint fills from the text and background colours of the DC.
      if (Pattern->Monochrome()) return PixelOf((P & 0xFFFFFF) ? MonoBack : MonoFore);
      return 0xFF000000u | (P & 0xFFFFFF);
    }
  }
  return PixelOf(Color);
}

// ---------------------------------------------------------------------------
// Bitmap storage

TBitmapData::TBitmapData(Integer AWidth, Integer AHeight, Integer ABitCount, bool ADIB, bool ATopDown)
    : FWidth(std::max(0, AWidth)), FHeight(std::max(0, AHeight)), FBitCount(ABitCount), FDIB(ADIB), FTopDown(ATopDown) {
  // Row order is a choice for DIBs only; the flag is forced here whatever the caller passed.
  if (!FDIB) FTopDown = true;
  const std::size_t Count = std::size_t(FWidth) * std::size_t(FHeight);
  if (FDIB) {
    FDibBits.assign(std::size_t(DibStride()) * std::size_t(FHeight), 0);
    // Indexed depths get a full table: 2, 16 or 256 entries for 1, 4 or 8 bits.
    if (FBitCount <= 8) FColors.assign(std::size_t(1) << FBitCount, RGBQUAD{});
  }
  // A 32-bit DIB already has the layout that drawing uses, so its rows point straight into
  // FDibBits. The other formats draw in FPixels, and SyncIn and SyncOut convert between the two.
  if (FDIB && FBitCount == 32) {
    const std::ptrdiff_t Stride = std::ptrdiff_t(FWidth) * 4;
    if (FTopDown) {
      FRow0 = FDibBits.data();
      FStride = Stride;
    } else {
      // In a bottom-up DIB the top picture row is stored last, so rows start there and step
      // backwards. With width 2 and height 3 the stride is 8: row 0 lies at offset 16, row 2 at
      // offset 0. The max keeps the offset from going negative when the height is 0.
      FRow0 = FDibBits.data() + Stride * std::max(0, FHeight - 1);
      FStride = -Stride;
      FFlipped = true;
    }
  } else {
    // Device-dependent bitmaps are opaque black; shadows are filled from
    // the DIB bits before use.
    FPixels.assign(Count, FDIB ? 0u : 0xFF000000u);
    // FRow0, and later the cairo surface, keep raw pointers into these vectors, so neither FPixels
    // nor FDibBits may be resized after construction.
    FRow0 = reinterpret_cast<Byte*>(FPixels.data());
    FStride = std::ptrdiff_t(FWidth) * 4;
  }
  if (FDIB && FBitCount == 16) {
    // Without other masks a 16-bit DIB is 5-5-5, with red in the high bits.
    FMasks[0] = 0x7C00;
    FMasks[1] = 0x03E0;
    FMasks[2] = 0x001F;
  }
  // Entry 0 stays black and entry 1 becomes white, so a new 1-bit DIB is usable before a colour
  // table is set.
  if (FDIB && FBitCount == 1 && FColors.size() == 2) FColors[1] = RGBQUAD{255, 255, 255, 0};
}

TBitmapData::~TBitmapData() {
  // The surface borrows the pixel memory. This body runs before the member vectors are freed, so
  // the reference is dropped while the memory still exists.
  if (FSurface) cairo_surface_destroy(FSurface);
}

// Creates the cairo surface on first use and keeps it for the life of the bitmap. The object owns
// the reference, so callers must not destroy it; an empty bitmap yields null.
cairo_surface_t* TBitmapData::Surface() {
  if (!FSurface && FWidth > 0 && FHeight > 0) {
    // For a flipped DIB the surface starts at the lowest address and runs forward, so it is upside
    // down compared with Row(): at height 10, picture row 0 is surface row 9. Code that draws
    // through cairo has to allow for FFlipped.
    Byte* Memory = FFlipped ? FDibBits.data() : FRow0;
    FSurface = cairo_image_surface_create_for_data(Memory, CAIRO_FORMAT_ARGB32, FWidth, FHeight, FWidth * 4);
  }
  return FSurface;
}

namespace {

// Where a colour mask's field starts and how many bits it has (its lowest
// run of set bits; a mask from a file may be as wide as 32 bits).
void MaskField(DWORD Mask, Integer& Shift, Integer& Bits) {
  // Mask must be nonzero, since the first loop runs until it meets a set bit; Expand and Compress
  // both return early for zero. For 0x03E0 the result is Shift 5 and Bits 5.
  Shift = 0;
  while (!((Mask >> Shift) & 1)) ++Shift;
  Bits = 0;
  while (Shift + Bits < 32 && ((Mask >> (Shift + Bits)) & 1)) ++Bits;
}

// Scales one masked field to 8 bits. Fields of 8 bits or more keep their top 8; narrower ones are
// scaled with rounding so that full intensity reaches 255. In a 5-bit field, 31 gives 255 and 16
// gives (16 * 255 + 15) / 31 = 132.
UInt32 Expand(DWORD V, DWORD Mask) {
  if (!Mask) return 0;
  Integer Shift, Bits;
  MaskField(Mask, Shift, Bits);
  const DWORD X = (V & Mask) >> Shift;
  if (Bits >= 8) return (X >> (Bits - 8)) & 0xFF;
  const DWORD Max = (1u << Bits) - 1;
  return Max ? (X * 255 + Max / 2) / Max : 0;
}

// The reverse of Expand, also rounding to nearest, so that a narrow field survives a round trip:
// 132 in 5 bits gives (132 * 31 + 127) / 255 = 16 again.
DWORD Compress(UInt32 C8, DWORD Mask) {
  if (!Mask) return 0;
  Integer Shift, Bits;
  MaskField(Mask, Shift, Bits);
  const DWORD X = Bits >= 8 ? (C8 << (Bits - 8)) : (C8 * ((1u << Bits) - 1) + 127) / 255;
  return (X << Shift) & Mask;
}

}  // namespace

// Decodes the DIB bits into the 32-bit shadow. Whatever the shadow held is overwritten, so changes
// made there must have gone through SyncOut first.
void TBitmapData::SyncIn() {
  if (!Shadowed()) return;
  const Integer Stride = DibStride();
  for (Integer Y = 0; Y < FHeight; ++Y) {
    // The shadow is top-down whatever the DIB order: in a bottom-up DIB of 10 rows, picture row 0
    // is read from stored row 9.
    const Byte* Src = FDibBits.data() + std::size_t(FTopDown ? Y : FHeight - 1 - Y) * Stride;
    UInt32* Dst = Row(Y);
    for (Integer X = 0; X < FWidth; ++X) {
      UInt32 P = 0;
      switch (FBitCount) {
        case 1:
        case 4:
        case 8: {
          const Integer Bit = X * FBitCount;
          // The leftmost pixel sits in the highest bits of its byte. At 4 bits, X = 1 gives Bit =
          // 4 and a shift of 0, the low half of byte 0.
          const Integer Index = (Src[Bit / 8] >> (8 - FBitCount - Bit % 8)) & ((1 << FBitCount) - 1);
          // The table may hold fewer entries than the depth can address; an index past its end
          // decodes as black instead of reading outside it.
          const RGBQUAD Q = std::size_t(Index) < FColors.size() ? FColors[Index] : RGBQUAD{};
          P = 0xFF000000u | (UInt32(Q.rgbRed) << 16) | (UInt32(Q.rgbGreen) << 8) | Q.rgbBlue;
          break;
        }
        case 16: {
          const DWORD V = Src[X * 2] | (DWORD(Src[X * 2 + 1]) << 8);
          P = 0xFF000000u | (Expand(V, FMasks[0]) << 16) | (Expand(V, FMasks[1]) << 8) | Expand(V, FMasks[2]);
          break;
        }
        case 24: P = 0xFF000000u | (UInt32(Src[X * 3 + 2]) << 16) | (UInt32(Src[X * 3 + 1]) << 8) | Src[X * 3]; break;
        default: break;
      }
      Dst[X] = P;
    }
  }
}

void TBitmapData::SyncOut() {
  if (!FDIB && FBitCount == 1) {
    // A monochrome bitmap holds black and white only.
    for (UInt32& P : FPixels) {
      // The threshold is about half of the largest sum, 765: grey 128 adds up to 384 and turns
      // white, grey 127 gives 381 and turns black.
      const UInt32 Sum = ((P >> 16) & 0xFF) + ((P >> 8) & 0xFF) + (P & 0xFF);
      P = Sum >= 384 ? 0xFFFFFFFFu : 0xFF000000u;
    }
    return;
  }
  if (!Shadowed()) return;
  const Integer Stride = DibStride();
  // Remembers the last colour matched, so a run of equal pixels costs one table search. The start
  // value has its top byte set and can't equal a 24-bit colour, which forces a search for the
  // first pixel.
  UInt32 LastPixel = 0xFFFFFFFF;
  Integer LastIndex = 0;
  for (Integer Y = 0; Y < FHeight; ++Y) {
    Byte* Dst = FDibBits.data() + std::size_t(FTopDown ? Y : FHeight - 1 - Y) * Stride;
    const UInt32* Src = Row(Y);
    for (Integer X = 0; X < FWidth; ++X) {
      const UInt32 P = Src[X];
      const UInt32 R = (P >> 16) & 0xFF, G = (P >> 8) & 0xFF, B = P & 0xFF;
      switch (FBitCount) {
        case 1:
        case 4:
        case 8: {
          Integer Index = LastIndex;
          if ((P & 0xFFFFFF) != LastPixel) {
            Integer Best = 0;
            Int64 BestDist = INT64_MAX;
            for (std::size_t I = 0; I < FColors.size(); ++I) {
              const Int64 DR = Int64(FColors[I].rgbRed) - R, DG = Int64(FColors[I].rgbGreen) - G,
                          DB = Int64(FColors[I].rgbBlue) - B;
              const Int64 D = DR * DR + DG * DG + DB * DB;
              // The strict comparison keeps the lowest index among equally near entries. With an
              // empty table the index stays 0.
              if (D < BestDist) BestDist = D, Best = static_cast<Integer>(I);
            }
            Index = Best;
            LastPixel = P & 0xFFFFFF;
            LastIndex = Best;
          }
          const Integer Bit = X * FBitCount;
          const Integer Shift = 8 - FBitCount - Bit % 8;
          const Byte Mask = static_cast<Byte>(((1 << FBitCount) - 1) << Shift);
          // Only this pixel's bits change; its neighbours in the same byte are kept. At 4 bits, X
          // = 2 lands in byte 1 with shift 4 and mask 0xF0.
          Dst[Bit / 8] = static_cast<Byte>((Dst[Bit / 8] & ~Mask) | ((Index << Shift) & Mask));
          break;
        }
        case 16: {
          // With the 5-5-5 masks pure red becomes 31 << 10 = 0x7C00, stored low byte first as 00
          // 7C.
          const DWORD V = Compress(R, FMasks[0]) | Compress(G, FMasks[1]) | Compress(B, FMasks[2]);
          Dst[X * 2] = static_cast<Byte>(V & 0xFF);
          Dst[X * 2 + 1] = static_cast<Byte>(V >> 8);
          break;
        }
        case 24:
          Dst[X * 3] = static_cast<Byte>(B);
          Dst[X * 3 + 1] = static_cast<Byte>(G);
          Dst[X * 3 + 2] = static_cast<Byte>(R);
          break;
        default: break;
      }
    }
  }
}

// Call this before touching pixels through Row(). It brings in what was written to the DIB bits
// and has cairo finish pending drawing into the memory. Pair it with EndPixels.
void TBitmapData::BeginPixels() {
  SyncIn();
  if (FSurface) cairo_surface_flush(FSurface);
}

void TBitmapData::EndPixels(bool Changed) {
  // Passing false after a mere read saves the conversion and leaves the DIB bits untouched; after
  // a write it would leave them, and cairo, with the old picture.
  if (!Changed) return;
  SyncOut();
  if (FSurface) cairo_surface_mark_dirty(FSurface);
}

// The copy is a top-down device-dependent bitmap of 1 or 32 bits, so a DIB's own format and colour
// table are not carried over. It shares no memory with the source.
std::shared_ptr<TBitmapData> TBitmapData::Copy() const {
  auto R = std::make_shared<TBitmapData>(FWidth, FHeight, Monochrome() ? 1 : 32, false, true);
  // Reading needs the shadow brought up to date first, hence the cast in a const method.
  const_cast<TBitmapData*>(this)->BeginPixels();
  // Rows are copied singly because the source may run bottom-up, with a negative stride.
  for (Integer Y = 0; Y < FHeight; ++Y) std::memcpy(R->Row(Y), Row(Y), std::size_t(FWidth) * 4);
  return R;
}

// ---------------------------------------------------------------------------
// Stock objects

namespace {

std::mutex& StockLock() {
  // The mutex is never deleted, so it can still be locked by code that runs during static
  // destruction at exit.
  static auto* M = new std::mutex;
  return *M;
}

// Indexed by the stock object constants. Slot 9 belongs to none of them and stays null.
HGDIOBJ GStock[20] = {};
HGDIOBJ GDefaultBitmap = nullptr;
// Set once the stock objects exist; they never change after that, so the
// many lookups of drawing calls read them without the lock.
std::atomic<bool> GStockReady{false};

HPEN MakePen(UINT Style, Integer Width, COLORREF Color, bool Stock) {
  auto D = std::make_shared<TPenData>();
  D->Style = Style;
  D->Width = Width;
  D->Color = Color;
  return static_cast<HPEN>(AddGdiObject(std::make_unique<TGdiPen>(D), Stock));
}

HBRUSH MakeBrush(UINT Style, COLORREF Color, bool Stock) {
  LOGBRUSH L;
  L.lbStyle = Style;
  L.lbColor = Color;
  return static_cast<HBRUSH>(AddGdiObject(std::make_unique<TGdiBrush>(L), Stock));
}

HFONT MakeFont(LONG Height, LONG Weight, BYTE Pitch, const char* Face, bool Stock) {
  LOGFONT L;
  L.lfHeight = Height;
  L.lfWeight = Weight;
  L.lfCharSet = ANSI_CHARSET;
  L.lfPitchAndFamily = Pitch;
  // The face names passed in are short literals, so strncpy also writes the terminating zero.
  std::strncpy(L.lfFaceName, Face, LF_FACESIZE - 1);
  return static_cast<HFONT>(AddGdiObject(std::make_unique<TGdiFont>(L), Stock));
}

// The caller must hold StockLock.
void MakeStockLocked() {
  // Repeats the check under the lock: a thread that waited while another built the objects leaves
  // here. WHITE_BRUSH is filled first, so a nonnull slot proves completion only to a holder of the
  // lock.
  if (GStock[WHITE_BRUSH]) return;
  GStock[WHITE_BRUSH] = MakeBrush(BS_SOLID, RGB(255, 255, 255), true);
  GStock[LTGRAY_BRUSH] = MakeBrush(BS_SOLID, RGB(192, 192, 192), true);
  GStock[GRAY_BRUSH] = MakeBrush(BS_SOLID, RGB(128, 128, 128), true);
  GStock[DKGRAY_BRUSH] = MakeBrush(BS_SOLID, RGB(64, 64, 64), true);
  GStock[BLACK_BRUSH] = MakeBrush(BS_SOLID, RGB(0, 0, 0), true);
  GStock[NULL_BRUSH] = MakeBrush(BS_NULL, 0, true);
  GStock[WHITE_PEN] = MakePen(PS_SOLID, 0, RGB(255, 255, 255), true);
  GStock[BLACK_PEN] = MakePen(PS_SOLID, 0, RGB(0, 0, 0), true);
  GStock[NULL_PEN] = MakePen(PS_NULL, 0, 0, true);
  GStock[OEM_FIXED_FONT] = MakeFont(12, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Terminal", true);
  GStock[ANSI_FIXED_FONT] = MakeFont(12, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier", true);
  GStock[ANSI_VAR_FONT] = MakeFont(12, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif", true);
  GStock[SYSTEM_FONT] = MakeFont(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System", true);
  GStock[DEVICE_DEFAULT_FONT] = MakeFont(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System", true);
  std::vector<PALETTEENTRY> Pal;
  static const BYTE Default[20][3] = {{0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},
                                      {0, 0, 128},     {128, 0, 128},   {0, 128, 128},   {192, 192, 192},
                                      {192, 220, 192}, {166, 202, 240}, {255, 251, 240}, {160, 160, 164},
                                      {128, 128, 128}, {255, 0, 0},     {0, 255, 0},     {255, 255, 0},
                                      {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
  for (const auto& C : Default) Pal.push_back(PALETTEENTRY{C[0], C[1], C[2], 0});
  GStock[DEFAULT_PALETTE] = AddGdiObject(std::make_unique<TGdiPalette>(Pal), true);
  GStock[SYSTEM_FIXED_FONT] = MakeFont(16, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier", true);
  // A negative height asks for the character height, where the positive ones above ask for the
  // cell height.
  GStock[DEFAULT_GUI_FONT] = MakeFont(-11, FW_NORMAL, DEFAULT_PITCH, "MS Shell Dlg", true);
  GStock[DC_BRUSH] = MakeBrush(BS_SOLID, RGB(255, 255, 255), true);
  GStock[DC_PEN] = MakePen(PS_SOLID, 0, 0, true);
  GDefaultBitmap =
      AddGdiObject(std::make_unique<TGdiBitmap>(std::make_shared<TBitmapData>(1, 1, 1, false, true)), true);
  // This has to stay the last step. The release store pairs with the acquire load in MakeStock, so
  // a thread that sees true also sees the filled slots and GDefaultBitmap.
  GStockReady.store(true, std::memory_order_release);
}

void MakeStock() {
  if (GStockReady.load(std::memory_order_acquire)) return;
  std::lock_guard G(StockLock());
  MakeStockLocked();
}

}  // namespace

// Returns null for an index out of range or an unfilled slot and sets no error code;
// GetStockObject adds that for API callers.
HGDIOBJ StockObject(Integer Index) {
  if (Index < 0 || Index >= 20) return nullptr;
  MakeStock();
  return GStock[Index];
}

HBITMAP DefaultBitmap() {
  MakeStock();
  return static_cast<HBITMAP>(GDefaultBitmap);
}

// Hands out the bitmap's own storage, or null if the handle is no bitmap. Code that needs pixels
// independent of later drawing takes a Copy().
std::shared_ptr<TBitmapData> BitmapDataOf(HBITMAP Bitmap) {
  auto* B = FindGdiObjectAs<TGdiBitmap>(Bitmap, OBJ_BITMAP);
  return B ? B->Data() : nullptr;
}

COLORREF SysColor(Integer Index) { return GetSysColor(Index); }

Integer ScreenDpi() { return static_cast<Integer>(GetDpiForSystem()); }

bool ResolveBrush(HBRUSH Brush, TBrushInfo& Info) {
  const UINT_PTR V = reinterpret_cast<UINT_PTR>(Brush);
  // Window code may pass a system colour index plus one in place of a handle: COLOR_WINDOW + 1 is
  // 6 and resolves to colour 5. Zero is left out and goes through the normal lookup.
  if (V >= 1 && V <= COLOR_MAX_INDEX + 1) {
    Info = TBrushInfo{};
    Info.Log.lbStyle = BS_SOLID;
    Info.Log.lbColor = GetSysColor(static_cast<Integer>(V - 1));
    return true;
  }
  auto* B = FindGdiObjectAs<TGdiBrush>(Brush, OBJ_BRUSH);
  if (!B) return false;
  Info = TBrushInfo{};
  Info.Log = B->Log();
  // Pattern brushes never have these styles; plain brushes are the common
  // case of every fill and need no type test.
  if (Info.Log.lbStyle == BS_SOLID || Info.Log.lbStyle == BS_NULL || Info.Log.lbStyle == BS_HATCHED) return true;
  // These brushes took their own copy of the pixels when they were created, so the bitmap handle
  // in the log is not consulted.
  if (auto* P = dynamic_cast<TGdiPatternBrush*>(B)) {
    Info.Pattern = P->Pattern();
  } else if (Info.Log.lbStyle == BS_PATTERN || Info.Log.lbStyle == BS_PATTERN8X8) {
    // Made by CreateBrushIndirect: the bitmap is the caller's; take its pixels now.
    if (auto Data = BitmapDataOf(reinterpret_cast<HBITMAP>(Info.Log.lbHatch))) Info.Pattern = Data->Copy();
    else Info.Log.lbStyle = BS_SOLID;
  }
  return true;
}

// Turns a resolved brush into the form TPaint::PixelAt reads, returning false only for the null
// brush, where there is nothing to paint. DC colours and brush origin are captured by value, so a
// TPaint must be rebuilt after they change.
bool BrushPaint(TDC& D, const TBrushInfo& Brush, TPaint& Paint) {
  Paint = TPaint{};
  Paint.Origin = D.S.BrushOrg;
  Paint.BkOpaque = D.S.BkMode == OPAQUE;
  Paint.BkColor = PlainColor(D.S.BkColor);
  Paint.MonoFore = PlainColor(D.S.TextColor);
  Paint.MonoBack = PlainColor(D.S.BkColor);
  switch (Brush.Log.lbStyle) {
    case BS_NULL: return false;
    case BS_HATCHED:
      Paint.Kind = TPaint::pkHatch;
      Paint.Color = PlainColor(Brush.Log.lbColor);
      Paint.Hatch = static_cast<Integer>(Brush.Log.lbHatch);
      return true;
    case BS_PATTERN:
    case BS_PATTERN8X8:
    case BS_DIBPATTERN:
    case BS_DIBPATTERNPT:
    case BS_DIBPATTERN8X8:
      if (Brush.Pattern) {
        Paint.Kind = TPaint::pkPattern;
        Paint.Pattern = Brush.Pattern;
        return true;
      }
      // A pattern style that arrives without pixels paints black.
      Paint.Color = 0;
      return true;
    default:
      Paint.Color = PlainColor(Brush.Log.lbColor);
      return true;
  }
}

}  // namespace gdi

using namespace gdi;

// ---------------------------------------------------------------------------
// Creating objects

HGDIOBJ GetStockObject(Integer Index) {
  HGDIOBJ R = StockObject(Index);
  if (!R) SetLastError(ERROR_INVALID_PARAMETER);
  return R;
}

HPEN CreatePen(Integer Style, Integer Width, COLORREF Color) {
  const UINT Kind = static_cast<UINT>(Style) & PS_STYLE_MASK;
  if (Style < 0 || static_cast<UINT>(Style) > PS_INSIDEFRAME) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto D = std::make_shared<TPenData>();
  // Negative widths count as 0. Widths 0 and 1 keep the requested style, while from 2 upwards the
  // pen becomes geometric, so PS_DASH with width 3 loses its dashes.
  D->Width = std::max(0, Width);
  D->Color = Color;
  // Wide pens are geometric with round ends and joins; styled wide pens
  // draw solid, as in Windows.
  if (D->Width > 1) D->Style = PS_GEOMETRIC | PS_ENDCAP_ROUND | PS_JOIN_ROUND | (Kind == PS_INSIDEFRAME ? PS_INSIDEFRAME : (Kind == PS_NULL ? PS_NULL : PS_SOLID));
  else D->Style = Kind;
  D->Brush.lbStyle = BS_SOLID;
  D->Brush.lbColor = Color;
  return static_cast<HPEN>(AddGdiObject(std::make_unique<TGdiPen>(D)));
}

HPEN CreatePenIndirect(const LOGPEN* Log) {
  if (!Log) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Only the X part of the width counts. A style too large for Integer turns negative in the cast
  // and is rejected by CreatePen.
  return CreatePen(static_cast<Integer>(Log->lopnStyle), Log->lopnWidth.X, Log->lopnColor);
}

HPEN ExtCreatePen(DWORD Style, DWORD Width, const LOGBRUSH* Brush, DWORD StyleCount, const DWORD* StyleEntries) {
  const UINT Kind = Style & PS_STYLE_MASK;
  const bool Geometric = (Style & PS_TYPE_MASK) == PS_GEOMETRIC;
  // A user style needs 1 to 16 entries, and any other style must come with neither a count nor an
  // array.
  const bool BadUserStyle = Kind == PS_USERSTYLE ? (StyleCount == 0 || StyleCount > 16 || !StyleEntries)
                                                 : (StyleCount != 0 || StyleEntries != nullptr);
  // Cosmetic pens must be 1 wide and can't be PS_INSIDEFRAME, PS_ALTERNATE is for cosmetic pens
  // only, and style bits outside the four known groups are refused.
  if (!Brush || Kind > PS_ALTERNATE || BadUserStyle || (!Geometric && Width != 1) ||
      (!Geometric && (Kind == PS_INSIDEFRAME)) || (Geometric && Kind == PS_ALTERNATE) ||
      (Style & ~(PS_STYLE_MASK | PS_ENDCAP_MASK | PS_JOIN_MASK | PS_TYPE_MASK)) != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto D = std::make_shared<TPenData>();
  D->Style = Style;
  D->Width = static_cast<Integer>(Width);
  // Makes GetObject answer with an EXTLOGPEN instead of a LOGPEN.
  D->Ext = true;
  D->Brush = *Brush;
  D->Color = Brush->lbColor;
  // The dash lengths are copied, so the caller may free its array after the call.
  if (Kind == PS_USERSTYLE) D->UserStyle.assign(StyleEntries, StyleEntries + StyleCount);
  return static_cast<HPEN>(AddGdiObject(std::make_unique<TGdiPen>(D)));
}

HBRUSH CreateHatchBrush(Integer Hatch, COLORREF Color) {
  if (Hatch < HS_HORIZONTAL || Hatch > HS_DIAGCROSS) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  LOGBRUSH L;
  L.lbStyle = BS_HATCHED;
  L.lbColor = Color;
  L.lbHatch = static_cast<ULONG_PTR>(Hatch);
  return CreateBrushIndirect(&L);
}

HBRUSH CreatePatternBrush(HBITMAP Bitmap) {
  auto Data = BitmapDataOf(Bitmap);
  if (!Data || Data->Width() <= 0 || Data->Height() <= 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  LOGBRUSH L;
  L.lbStyle = BS_PATTERN;
  L.lbHatch = reinterpret_cast<ULONG_PTR>(Bitmap);
  // The brush paints from its own snapshot, so the bitmap may be redrawn or deleted afterwards;
  // lbHatch merely records the handle.
  return static_cast<HBRUSH>(AddGdiObject(std::make_unique<TGdiPatternBrush>(L, Data->Copy())));
}

HBRUSH CreateDIBPatternBrushPt(const void* PackedDIB, UINT Usage) {
  if (!PackedDIB) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const auto* Info = static_cast<const BITMAPINFO*>(PackedDIB);
  const BITMAPINFOHEADER& H = Info->bmiHeader;
  // A negative height is valid and means top-down rows, so only zero is refused.
  if (H.biWidth <= 0 || H.biHeight == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // In a packed DIB the pixels follow directly after the header and its colour table.
  const Byte* Bits = static_cast<const Byte*>(PackedDIB) + H.biSize + DibColorTableSize(H);
  HBITMAP B = CreateDIBitmap(nullptr, &H, CBM_INIT, Bits, Info, Usage);
  if (!B) return nullptr;
  auto Data = BitmapDataOf(B);
  LOGBRUSH L;
  L.lbStyle = BS_DIBPATTERNPT;
  L.lbHatch = reinterpret_cast<ULONG_PTR>(PackedDIB);
  HBRUSH R = static_cast<HBRUSH>(AddGdiObject(std::make_unique<TGdiPatternBrush>(L, Data->Copy())));
  // The bitmap was only a means of decoding the DIB. It can go because the brush holds a copy of
  // its pixels.
  DeleteObject(B);
  return R;
}

HFONT CreateFontIndirect(const LOGFONT* Log) {
  if (!Log) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  LOGFONT L = *Log;
  // Works on a local copy so that the name can be terminated without writing to the caller's
  // structure.
  L.lfFaceName[LF_FACESIZE - 1] = 0;
  return static_cast<HFONT>(AddGdiObject(std::make_unique<TGdiFont>(L)));
}

HFONT CreateFont(Integer Height, Integer Width, Integer Escapement, Integer Orientation, Integer Weight, DWORD Italic,
                 DWORD Underline, DWORD StrikeOut, DWORD CharSet, DWORD OutPrecision, DWORD ClipPrecision,
                 DWORD Quality, DWORD PitchAndFamily, LPCSTR FaceName) {
  LOGFONT L;
  L.lfHeight = Height;
  L.lfWidth = Width;
  L.lfEscapement = Escapement;
  L.lfOrientation = Orientation;
  L.lfWeight = Weight;
  // Any nonzero flag is stored as 1; a plain cast to BYTE would turn 0x100 into 0.
  L.lfItalic = Italic ? 1 : 0;
  L.lfUnderline = Underline ? 1 : 0;
  L.lfStrikeOut = StrikeOut ? 1 : 0;
  L.lfCharSet = static_cast<BYTE>(CharSet);
  L.lfOutPrecision = static_cast<BYTE>(OutPrecision);
  L.lfClipPrecision = static_cast<BYTE>(ClipPrecision);
  L.lfQuality = static_cast<BYTE>(Quality);
  L.lfPitchAndFamily = static_cast<BYTE>(PitchAndFamily);
  if (FaceName) std::strncpy(L.lfFaceName, FaceName, LF_FACESIZE - 1);
  // For a name of 31 characters or more strncpy writes no terminator, so this relies on
  // CreateFontIndirect to set the last byte.
  return CreateFontIndirect(&L);
}

HPALETTE CreatePalette(const LOGPALETTE* Log) {
  if (!Log || Log->palVersion != 0x300 || Log->palNumEntries == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::vector<PALETTEENTRY> E(Log->palPalEntry, Log->palPalEntry + Log->palNumEntries);
  return static_cast<HPALETTE>(AddGdiObject(std::make_unique<TGdiPalette>(std::move(E))));
}

UINT GetPaletteEntries(HPALETTE Pal, UINT Start, UINT Count, PALETTEENTRY* Entries) {
  auto* P = FindGdiObjectAs<TGdiPalette>(Pal, OBJ_PAL);
  if (!P) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  const UINT N = static_cast<UINT>(P->Entries().size());
  // Without a buffer the answer is the size of the whole palette, whatever Start and Count say.
  if (!Entries) return N;
  if (Start >= N) return 0;
  // Start is below N here, so the subtraction can't wrap. With N = 20, Start = 15 and Count = 10,
  // five entries are copied.
  const UINT C = std::min(Count, N - Start);
  std::copy_n(P->Entries().begin() + Start, C, Entries);
  return C;
}

HPALETTE SelectPalette(HDC DC, HPALETTE Pal, BOOL ForceBackground) {
  (void)ForceBackground;
  TDC* D = FindDC(DC);
  if (!D) return nullptr;
  // The handle is checked before the swap, so a failed call leaves the selected palette in place.
  if (!FindGdiObjectAs<TGdiPalette>(Pal, OBJ_PAL)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  HPALETTE Old = D->S.Palette;
  D->S.Palette = Pal;
  return Old;
}

// No entries are ever remapped, so a valid DC reports 0 changed entries.
UINT RealizePalette(HDC DC) {
  if (!FindDC(DC)) return GDI_ERROR;
  return 0;
}

// Returns the number of bytes written, or the size needed if Buffer is null; 0 means failure with
// the last error set. The object's class decides which structure is filled.
Integer GetObject(HGDIOBJ Obj, Integer Size, void* Buffer) {
  TGdiObject* O = FindGdiObject(Obj);
  if (!O) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  auto Put = [&](const void* Data, Integer Need) -> Integer {
    if (!Buffer) return Need;
    if (Size < Need) {
      // Windows copies what fits for a few types; a short buffer is an error here.
      SetLastError(ERROR_INSUFFICIENT_BUFFER);
      return 0;
    }
    std::memcpy(Buffer, Data, std::size_t(Need));
    return Need;
  };
  if (auto* P = dynamic_cast<TGdiPen*>(O)) {
    const TPenData& D = *P->Data();
    if (!D.Ext) {
      LOGPEN L;
      L.lopnStyle = D.Kind() == PS_INSIDEFRAME ? PS_INSIDEFRAME : (D.Style & PS_STYLE_MASK);
      L.lopnWidth = TPoint(D.Width, 0);
      L.lopnColor = D.Color;
      return Put(&L, sizeof(L));
    }
    EXTLOGPEN L;
    L.elpPenStyle = D.Style;
    L.elpWidth = static_cast<DWORD>(D.Width);
    L.elpBrushStyle = D.Brush.lbStyle;
    L.elpColor = D.Brush.lbColor;
    L.elpHatch = D.Brush.lbHatch;
    L.elpNumEntries = static_cast<DWORD>(D.UserStyle.size());
    // The copy relies on the limit of 16 entries in ExtCreatePen; raising that limit means
    // checking the size of elpStyleEntry as well.
    std::copy(D.UserStyle.begin(), D.UserStyle.end(), L.elpStyleEntry);
    return Put(&L, sizeof(L));
  }
  if (auto* B = dynamic_cast<TGdiBrush*>(O)) {
    LOGBRUSH L = B->Log();
    return Put(&L, sizeof(L));
  }
  if (auto* F = dynamic_cast<TGdiFont*>(O)) return Put(&F->Log(), sizeof(LOGFONT));
  if (auto* Bm = dynamic_cast<TGdiBitmap*>(O)) {
    TBitmapData& D = *Bm->Data();
    BITMAP B;
    B.bmWidth = D.Width();
    B.bmHeight = D.Height();
    B.bmPlanes = 1;
    B.bmBitsPixel = static_cast<WORD>(D.BitCount());
    if (D.IsDIB()) {
      B.bmWidthBytes = D.DibStride();
      // This is the live pixel memory and not a copy, so it is valid only as long as the bitmap.
      B.bmBits = D.DibBits();
    } else {
      // Device-dependent rows are padded to 16 bits.
      B.bmWidthBytes = ((D.Width() * D.BitCount() + 15) / 16) * 2;
    }
    // A DIB fills the larger DIBSECTION only if the buffer has room for it; a caller that passes
    // the size of a BITMAP gets just that part.
    if (D.IsDIB() && Buffer && Size >= Integer(sizeof(DIBSECTION))) {
      DIBSECTION S;
      S.dsBm = B;
      S.dsBmih.biWidth = D.Width();
      // The sign carries the row order: a top-down DIB of 10 rows reports -10.
      S.dsBmih.biHeight = D.TopDown() ? -D.Height() : D.Height();
      S.dsBmih.biBitCount = static_cast<WORD>(D.BitCount());
      S.dsBmih.biCompression = D.BitCount() == 16 ? BI_BITFIELDS : BI_RGB;
      S.dsBmih.biSizeImage = static_cast<DWORD>(D.DibStride() * D.Height());
      S.dsBmih.biClrUsed = static_cast<DWORD>(D.ColorTable().size());
      std::copy_n(D.Masks(), 3, S.dsBitfields);
      return Put(&S, sizeof(S));
    }
    // With no buffer, Size still tells which structure the caller means, so the answer matches
    // what a real call would write.
    if (!Buffer && D.IsDIB() && Size >= Integer(sizeof(DIBSECTION))) return sizeof(DIBSECTION);
    return Put(&B, sizeof(B));
  }
  if (auto* Pal = dynamic_cast<TGdiPalette*>(O)) {
    // A palette reports only its entry count, as one WORD; the colours come from
    // GetPaletteEntries.
    const WORD N = static_cast<WORD>(Pal->Entries().size());
    return Put(&N, sizeof(N));
  }
  SetLastError(ERROR_INVALID_HANDLE);
  return 0;
}

}  // namespace vx
