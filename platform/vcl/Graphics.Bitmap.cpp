// TGraphic, TBitmap with its canvas, TIcon, TMetafile and TMetafileCanvas.

#include <algorithm>
#include <cstring>

#include "platform/rtl/Resources.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StoreFiles.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/ImageCodecs.h"
#include "platform/win/Gdi.h"
#include "platform/win/Icons.h"
#include "platform/win/SystemInfo.h"

namespace vx {

// Wraps GDI bitmaps, icons and enhanced metafiles as pictures that load, save, copy and draw
// themselves, and provides the canvases that paint into a bitmap or record a metafile. Edits end
// in Changed, which marks the picture modified and calls its change handler. A bitmap keeps its
// pixels in a bottom-up DIB section reached through both FHandle and FBits, and its canvas DC must
// let go of that section before it is replaced or deleted. Icons keep file bytes and decoded
// pixels and make a handle on demand. A metafile receives its recorded picture when the recording
// canvas is destroyed.
VX_IMPLEMENT_CLASS(TGraphic)
VX_IMPLEMENT_CLASS(TBitmap)
VX_IMPLEMENT_CLASS(TIcon)
VX_IMPLEMENT_CLASS(TMetafile)
VX_IMPLEMENT_CLASS(TMetafileCanvas)

// ---------------------------------------------------------------------------
// TGraphic

void TGraphic::SetSize(Integer AWidth, Integer AHeight) { SetGraphicSize(AWidth, AHeight); }

// Setting true counts as a change and fires the handler; setting false clears the flag silently.
void TGraphic::SetModified(bool Value) {
  if (Value) Changed(this);
  else FModified = false;
}

void TGraphic::SetTransparent(bool Value) {
  if (Value == FTransparent) return;
  FTransparent = Value;
  Changed(this);
}

// The sender is ignored: the handler receives this graphic, even when its canvas reported the
// change.
void TGraphic::Changed(TObject*) {
  FModified = true;
  if (FOnChange) FOnChange(this);
}

void TGraphic::LoadFromFile(const String& FileName) {
  // Other readers may share the file while it loads, but nobody may open it for writing.
  TFileStream S(FileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(&S);
}

void TGraphic::SaveToFile(const String& FileName) {
  WriteFileAtomically(FileName, [this](TStream* Stream) { SaveToStream(Stream); });
}

void TGraphic::DrawTransparent(TCanvas* ACanvas, const TRect& R, Byte Opacity) {
  // Draw on a copy of what is there and blend the copy back.
  if (Empty() || R.IsEmpty()) return;
  TBitmap Copy(R.Width(), R.Height());
  Copy.SetPixelFormat(pf32bit);
  // The background goes in first, so pixels the graphic leaves unpainted blend with themselves and
  // stay as they were. At Opacity 128, a painted 200 over a background of 100 ends near 150, and
  // an untouched 100 stays 100.
  BitBlt(Copy.Canvas()->Handle(), 0, 0, R.Width(), R.Height(), ACanvas->Handle(), R.Left, R.Top, SRCCOPY);
  Copy.Canvas()->StretchDraw(TRect(0, 0, R.Width(), R.Height()), this);
  BLENDFUNCTION B;
  B.SourceConstantAlpha = Opacity;
  AlphaBlend(ACanvas->Handle(), R.Left, R.Top, R.Width(), R.Height(), Copy.Canvas()->Handle(), 0, 0, R.Width(),
             R.Height(), B);
}

// ---------------------------------------------------------------------------
// TBitmap's canvas

class TBitmapCanvas : public TCanvas {
 public:
  explicit TBitmapCanvas(TBitmap* ABitmap) : FBitmap(ABitmap) {}
  ~TBitmapCanvas() override { FreeContext(); }
  // Must run before the bitmap's handle is deleted or selected elsewhere, since GDI lets a bitmap
  // be in one DC at a time. Calling it with no DC does nothing, and the next use of the canvas
  // handle builds a new DC.
  void FreeContext() {
    if (!FDC) return;
    HDC DC = FDC;
    // The canvas drops its handle while the DC still exists; deleting the DC first would leave the
    // canvas holding a dead one.
    SetHandle(nullptr);
    if (FOld) SelectObject(DC, FOld);
    DeleteDC(DC);
    FDC = nullptr;
    FOld = nullptr;
  }

 protected:
  // Selects whatever bitmap is current at this moment. An empty bitmap gets a DC without one, so
  // code that gives the bitmap a new FHandle must call FreeContext for the canvas to pick it up.
  void CreateHandle() override {
    if (FDC) return;
    FDC = CreateCompatibleDC(nullptr);
    if (FBitmap->FHandle) FOld = SelectObject(FDC, FBitmap->FHandle);
    SetHandle(FDC);
  }

 private:
  // Not owned: the bitmap owns this canvas and destroys it first.
  TBitmap* FBitmap;
  HDC FDC = nullptr;
  // The bitmap the DC was created with, put back before the DC is deleted so that FHandle is free
  // again.
  HGDIOBJ FOld = nullptr;
};

// ---------------------------------------------------------------------------
// TBitmap

namespace {

// The two 16-bit formats share a bit count, so MakeDib and FormatOfDib tell them apart by the
// colour masks. Formats not listed count as 32 bits.
Integer BitCountOf(TPixelFormat F) {
  switch (F) {
    case pf1bit: return 1;
    case pf4bit: return 4;
    case pf8bit: return 8;
    case pf15bit:
    case pf16bit: return 16;
    case pf24bit: return 24;
    default: return 32;
  }
}

// The colour table of a format: black and white, the 16 VGA colours, or
// a 6 x 6 x 6 cube with greys.
std::vector<RGBQUAD> DefaultColors(Integer BitCount) {
  std::vector<RGBQUAD> C;
  if (BitCount == 1) {
    C = {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
  } else if (BitCount == 4) {
    static const BYTE Vga[16][3] = {{0, 0, 0},     {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                                    {0, 0, 128},   {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                                    {128, 128, 128}, {255, 0, 0}, {0, 255, 0},   {255, 255, 0},
                                    {0, 0, 255},   {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
    // The table above is written red first, while RGBQUAD stores blue first.
    for (const auto& V : Vga) C.push_back(RGBQUAD{V[2], V[1], V[0], 0});
  } else if (BitCount == 8) {
    // Channel steps of 51 run from 0 to 255, and a cube colour sits at index 36 * R + 6 * G + B,
    // so pure red (5, 0, 0) is entry 180. The 216 cube colours and 40 greys fill exactly 256
    // entries.
    for (Integer R = 0; R < 6; ++R)
      for (Integer G = 0; G < 6; ++G)
        for (Integer B = 0; B < 6; ++B) C.push_back(RGBQUAD{BYTE(B * 51), BYTE(G * 51), BYTE(R * 51), 0});
    for (Integer I = 0; I < 40; ++I) {
      const BYTE V = static_cast<BYTE>(I * 255 / 39);
      C.push_back(RGBQUAD{V, V, V, 0});
    }
  }
  return C;
}

// A bottom-up DIB section of the format, with its colour table.
HBITMAP MakeDib(Integer W, Integer H, TPixelFormat Format, const std::vector<RGBQUAD>* Colors, Byte** Bits) {
  const Integer BitCount = BitCountOf(Format);
  // Room for the largest table, 256 colours; the three 16-bit masks fit in the same space.
  std::vector<Byte> Buf(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD), 0);
  auto* Info = reinterpret_cast<BITMAPINFO*>(Buf.data());
  Info->bmiHeader = BITMAPINFOHEADER{};
  Info->bmiHeader.biWidth = W;
  Info->bmiHeader.biHeight = H;
  Info->bmiHeader.biBitCount = static_cast<WORD>(BitCount);
  // A 16-bit DIB without masks is read as 5-5-5, so the 5-6-5 layout has to be spelled out.
  if (Format == pf16bit) {
    Info->bmiHeader.biCompression = BI_BITFIELDS;
    const DWORD Masks[3] = {0xF800, 0x07E0, 0x001F};
    std::memcpy(Info->bmiColors, Masks, sizeof(Masks));
  } else if (BitCount <= 8) {
    const std::vector<RGBQUAD> Table = Colors && !Colors->empty() ? *Colors : DefaultColors(BitCount);
    // A table longer than the format can index is cut, for example to 16 entries at 4 bits.
    Info->bmiHeader.biClrUsed = static_cast<DWORD>(std::min<std::size_t>(Table.size(), 1u << BitCount));
    std::memcpy(Info->bmiColors, Table.data(), Info->bmiHeader.biClrUsed * sizeof(RGBQUAD));
  }
  void* P = nullptr;
  HBITMAP B = CreateDIBSection(nullptr, Info, DIB_RGB_COLORS, &P, nullptr, 0);
  *Bits = static_cast<Byte*>(P);
  return B;
}

TPixelFormat FormatOfDib(const DIBSECTION& S) {
  switch (S.dsBm.bmBitsPixel) {
    case 1: return pf1bit;
    case 4: return pf4bit;
    case 8: return pf8bit;
    // Reverses MakeDib: a six-bit green mask means pf16bit, and other 16-bit layouts are reported
    // as pf15bit.
    case 16: return S.dsBmih.biCompression == BI_BITFIELDS && S.dsBitfields[1] == 0x07E0 ? pf16bit : pf15bit;
    case 24: return pf24bit;
    default: return pf32bit;
  }
}

// Copies W x H pixels from one bitmap to another (32-bit to 32-bit byte
// for byte, so that alpha survives).
void CopyPixels(HBITMAP To, HBITMAP From, Integer W, Integer H) {
  // Neither bitmap may be selected in another DC at this point, or SelectObject fails and nothing
  // useful is copied. Callers therefore free the canvas context first.
  HDC A = CreateCompatibleDC(nullptr), B = CreateCompatibleDC(nullptr);
  HGDIOBJ OA = SelectObject(A, To), OB = SelectObject(B, From);
  BitBlt(A, 0, 0, W, H, B, 0, 0, SRCCOPY);
  SelectObject(A, OA);
  SelectObject(B, OB);
  DeleteDC(A);
  DeleteDC(B);
}

// The colour table of a bitmap of 8 bits or fewer, read through a DC that
// holds it (the bitmap's canvas has it selected when it exists).
std::vector<RGBQUAD> ColorTableOf(HDC DC, Integer BitCount) {
  if (BitCount > 8 || !DC) return {};
  std::vector<RGBQUAD> Table(std::size_t(1) << BitCount);
  // GetDIBColorTable returns the number of entries it read. A failure gives zero and thus an empty
  // table, which MakeDib replaces with the default colours.
  Table.resize(GetDIBColorTable(DC, 0, static_cast<UINT>(Table.size()), Table.data()));
  return Table;
}

}  // namespace

TBitmap::TBitmap() = default;

TBitmap::TBitmap(Integer AWidth, Integer AHeight) { SetSize(AWidth, AHeight); }

TBitmap::~TBitmap() {
  // The canvas goes first because its DC may still hold FHandle, and GDI does not delete a bitmap
  // that is selected.
  FCanvas.reset();
  if (FHandle) DeleteObject(FHandle);
}

TCanvas* TBitmap::Canvas() {
  if (!FCanvas) {
    FCanvas = std::make_unique<TBitmapCanvas>(this);
    // Drawing on the canvas reports through the bitmap, so painting marks the picture modified
    // just as a property change does.
    FCanvas->SetOnChange([this](TObject*) { Changed(this); });
  }
  return FCanvas.get();
}

void TBitmap::FreeContext() {
  if (FCanvas) FCanvas->FreeContext();
}

void TBitmap::Changed(TObject* Sender) { TGraphic::Changed(Sender); }

// Replaces the pixels with a new image of the given size and format, carrying over the overlapping
// part when Keep is set. It does not call Changed; callers do that once their own fields are
// settled.
void TBitmap::NewImage(Integer AWidth, Integer AHeight, TPixelFormat Format, bool Keep) {
  // Negative sizes are refused, and so are sizes for which DibImageBytes gives zero. A zero side
  // skips that test because no pixels will be made.
  if (AWidth < 0 || AHeight < 0 || (AWidth > 0 && AHeight > 0 && !DibImageBytes(AWidth, AHeight, BitCountOf(Format))))
    throw EInvalidGraphic(SInvalidImageSize);
  std::vector<RGBQUAD> Colors;
  // The palette is carried over when the bit count stays the same, as in resizing an 8-bit image;
  // going from 24 to 8 bits starts from the default table. It is read through the canvas DC, so
  // this must come before FreeContext.
  if (FHandle && BitCountOf(Format) <= 8 && BitCountOf(Format) == BitCountOf(FPixelFormat))
    Colors = ColorTableOf(Canvas()->Handle(), BitCountOf(FPixelFormat));
  FreeContext();
  HBITMAP New = nullptr;
  Byte* Bits = nullptr;
  if (AWidth > 0 && AHeight > 0) {
    // The old bitmap is still in place here, so a failed allocation leaves the picture's size and
    // pixels as they were.
    New = MakeDib(AWidth, AHeight, Format, &Colors, &Bits);
    if (!New) throw EOutOfResources(SOutOfResources);
    // New pixels are white as in the class library, and transparent black
    // in a 32-bit bitmap, whose fourth byte may be alpha.
    if (Format != pf32bit) {
      HDC DC = CreateCompatibleDC(nullptr);
      HGDIOBJ Old = SelectObject(DC, New);
      PatBlt(DC, 0, 0, AWidth, AHeight, WHITENESS);
      SelectObject(DC, Old);
      DeleteDC(DC);
    }
    // Copies from the top left corner without scaling: going from 100 x 50 to 80 x 70 keeps 80 x
    // 50 pixels and leaves the lower 20 rows at their starting colour.
    if (Keep && FHandle) CopyPixels(New, FHandle, std::min(AWidth, FWidth), std::min(AHeight, FHeight));
  }
  if (FHandle) DeleteObject(FHandle);
  FHandle = New;
  FBits = Bits;
  // A size with one side zero has no pixels but is kept, so that setting
  // Width and then Height makes the image.
  FWidth = AWidth;
  FHeight = AHeight;
  FPixelFormat = Format;
}

// An unchanged size returns early, keeping the pixels and firing no change. Otherwise the image is
// cropped or extended, not stretched.
void TBitmap::SetSize(Integer AWidth, Integer AHeight) {
  if (AWidth == FWidth && AHeight == FHeight) return;
  NewImage(AWidth, AHeight, FPixelFormat, true);
  Changed(this);
}

void TBitmap::SetPixelFormat(TPixelFormat Value) {
  if (Value == FPixelFormat) return;
  if (Value == pfCustom) throw EInvalidGraphic(SInvalidPixelFormat);
  // Pixels are converted by the blit in NewImage. An empty bitmap just records the format for when
  // it gets a size.
  NewImage(FWidth, FHeight, Value, true);
  // An alpha interpretation has no meaning without a fourth byte.
  if (Value != pf32bit) FAlphaFormat = afIgnored;
  Changed(this);
}

// Converts the stored colours when switching between plain and premultiplied alpha. Going to or
// from afIgnored just changes how the same bytes are read.
void TBitmap::SetAlphaFormat(TAlphaFormat Value) {
  if (Value == FAlphaFormat) return;
  if (FHandle && FPixelFormat == pf32bit && Value != afIgnored && FAlphaFormat != afIgnored) {
    // Queued GDI drawing must reach the pixels before they are changed directly.
    GdiFlush();
    const std::size_t N = std::size_t(FWidth) * FHeight;
    for (std::size_t I = 0; I < N; ++I) {
      Byte* P = FBits + I * 4;
      const UInt32 A = P[3];
      for (Integer C = 0; C < 3; ++C) {
        // Premultiplying 200 at alpha 128 gives (200 * 128 + 127) / 255 = 100, and the way back
        // gives (100 * 255 + 64) / 128 = 199, so a round trip can lose a step. Pixels with alpha
        // zero are left alone on the way back, as there is nothing to divide by, and the cap at
        // 255 catches colours larger than their alpha.
        if (Value == afPremultiplied) P[C] = static_cast<Byte>((P[C] * A + 127) / 255);
        else if (A) P[C] = static_cast<Byte>(std::min<UInt32>(255, (P[C] * 255 + A / 2) / A));
      }
    }
  }
  FAlphaFormat = Value;
  Changed(this);
}

// Drops the pixels and the size but keeps the format and transparency settings. No change is
// reported, so callers follow with Changed where needed.
void TBitmap::Clear() {
  FreeContext();
  if (FHandle) DeleteObject(FHandle);
  FHandle = nullptr;
  FBits = nullptr;
  FWidth = FHeight = 0;
}

HBITMAP TBitmap::Handle() { return FHandle; }

// Takes ownership of Value, which must not be selected in a DC. A bottom-up DIB section is adopted
// directly; another kind of bitmap is copied into a new section and then deleted, so Handle may
// afterwards differ from Value.
void TBitmap::SetHandle(HBITMAP Value) {
  if (Value == FHandle) return;
  FreeContext();
  if (!Value) {
    Clear();
    Changed(this);
    return;
  }
  DIBSECTION S;
  const Integer Got = GetObject(Value, sizeof(S), &S);
  // GetObject fills a whole DIBSECTION for a DIB section but just the smaller BITMAP for a device
  // bitmap, so the returned size tells the two apart.
  if (Got == Integer(sizeof(S)) && S.dsBmih.biHeight > 0) {
    // A bottom-up DIB section is taken as it is.
    if (FHandle) DeleteObject(FHandle);
    FHandle = Value;
    FBits = static_cast<Byte*>(S.dsBm.bmBits);
    FWidth = S.dsBm.bmWidth;
    FHeight = S.dsBm.bmHeight;
    FPixelFormat = FormatOfDib(S);
  } else {
    BITMAP B;
    // Tested before Clear, so a handle that is not a bitmap raises an error with the old image
    // still in place.
    if (GetObject(Value, sizeof(B), &B) != Integer(sizeof(B))) throw EInvalidGraphic(SInvalidBitmap);
    TPixelFormat F = pf32bit;
    if (Got == Integer(sizeof(S))) F = FormatOfDib(S);
    else if (B.bmBitsPixel == 1) F = pf1bit;
    // Emptied first so that NewImage finds no old palette to carry over.
    Clear();
    FPixelFormat = F;
    NewImage(B.bmWidth, B.bmHeight, F, false);
    if (FHandle) CopyPixels(FHandle, Value, FWidth, FHeight);
    DeleteObject(Value);
  }
  Changed(this);
}

// The caller becomes the owner and must delete the handle. The bitmap is left empty and no change
// is reported.
HBITMAP TBitmap::ReleaseHandle() {
  FreeContext();
  HBITMAP H = FHandle;
  FHandle = nullptr;
  FBits = nullptr;
  FWidth = FHeight = 0;
  return H;
}

// Row 0 is the top of the picture but lies last in memory: with 10 rows it starts at 9 * Stride.
// The pointer becomes invalid once the size, format or handle changes.
void* TBitmap::ScanLine(Integer Row) {
  if (!FHandle || Row < 0 || Row >= FHeight) throw EInvalidGraphicOperation(SScanLine);
  // GDI may batch drawing calls; without the flush the caller could read old pixels or have its
  // own writes painted over.
  GdiFlush();
  // DIB rows are padded to four bytes, so 5 pixels at 24 bits take 16 bytes, not 15.
  const std::size_t Stride = DibImageBytes(FWidth, 1, BitCountOf(FPixelFormat));
  return FBits + std::size_t(FHeight - 1 - Row) * Stride;
}

// In automatic mode the colour comes from the bottom left pixel, or is white for a monochrome
// image, so it can change as the picture is painted. The result carries a flag in its top byte:
// white returns as 0x02FFFFFF, and code that needs plain RGB masks with 0xFFFFFF.
TColor TBitmap::TransparentColor() {
  TColor C;
  if (FTransparentColor == clDefault) {
    if (Empty()) return clDefault;
    C = Monochrome() ? clWhite : Canvas()->Pixels(0, FHeight - 1);
  } else {
    C = static_cast<TColor>(ColorToRGB(FTransparentColor));
  }
  // Palette-relative, as in the class library.
  return C | 0x02000000;
}

void TBitmap::SetTransparentColor(TColor Value) {
  if (Value == FTransparentColor) return;
  FTransparentColor = Value;
  // The mode follows from the colour, which keeps the two fields in step.
  FTransparentMode = Value == clDefault ? tmAuto : tmFixed;
  Changed(this);
}

void TBitmap::SetTransparentMode(TTransparentMode Value) {
  if (Value == FTransparentMode) return;
  // Both modes are set through the colour: clDefault selects automatic, while fixed stores the
  // colour currently in effect, without its palette flag.
  if (Value == tmAuto) SetTransparentColor(clDefault);
  else SetTransparentColor(TransparentColor() & 0xFFFFFF);
}

void TBitmap::Assign(TPersistent* Source) {
  // Null empties the bitmap, and assigning it to itself does nothing.
  if (!Source || Source == this) {
    if (!Source) {
      Clear();
      Changed(this);
    }
    return;
  }
  if (auto* B = dynamic_cast<TBitmap*>(Source)) {
    // The copy is made first, so that a failure keeps this bitmap.
    HBITMAP New = nullptr;
    Byte* Bits = nullptr;
    if (B->FHandle) {
      std::vector<RGBQUAD> Colors = ColorTableOf(B->Canvas()->Handle(), BitCountOf(B->FPixelFormat));
      New = MakeDib(B->FWidth, B->FHeight, B->FPixelFormat, &Colors, &Bits);
      if (!New) throw EOutOfResources(SOutOfResources);
      GdiFlush();
      // Both sections have the same size and format, hence the same row padding, so the whole
      // image copies as one block.
      std::memcpy(Bits, B->FBits, DibImageBytes(B->FWidth, B->FHeight, BitCountOf(B->FPixelFormat)));
    }
    Clear();
    FPixelFormat = B->FPixelFormat;
    FHandle = New;
    FBits = Bits;
    FWidth = B->FWidth;
    FHeight = B->FHeight;
    FAlphaFormat = B->FAlphaFormat;
    FTransparentColor = B->FTransparentColor;
    FTransparentMode = B->FTransparentMode;
    FHandleType = B->FHandleType;
    // Comes after the other fields because it can fire the change handler itself, which should see
    // the finished copy.
    SetTransparent(B->Transparent());
    Changed(this);
    return;
  }
  if (auto* G = dynamic_cast<TGraphic*>(Source)) {
    // Any other graphic: drawn onto a bitmap of its size.
    Clear();
    FPixelFormat = pf32bit;
    NewImage(G->Width(), G->Height(), pf32bit, false);
    if (FHandle) Canvas()->Draw(0, 0, G);
    // The image starts as transparent black, and colours blended onto it come out already scaled
    // by their alpha, hence the premultiplied format for a transparent source.
    FAlphaFormat = G->Transparent() ? afPremultiplied : afIgnored;
    Changed(this);
    return;
  }
  TGraphic::Assign(Source);
}

// Picks one of three ways: alpha blending for 32-bit images with alpha, a colour key when
// Transparent is set, or a plain stretch using the canvas's CopyMode. Alpha wins over the colour
// key.
void TBitmap::Draw(TCanvas* ACanvas, const TRect& R) {
  if (Empty() || !ACanvas) return;
  HDC Dest = ACanvas->Handle();
  HDC Src = Canvas()->Handle();
  if (FPixelFormat == pf32bit && FAlphaFormat != afIgnored) {
    DrawTransparent(ACanvas, R, 255);
    return;
  }
  if (Transparent()) {
    TransparentBlt(Dest, R.Left, R.Top, R.Width(), R.Height(), Src, 0, 0, FWidth, FHeight,
                   static_cast<UINT>(TransparentColor() & 0xFFFFFF));
    return;
  }
  // COLORONCOLOR drops surplus rows and columns when shrinking instead of combining them. The old
  // mode is restored because the DC belongs to the caller's canvas.
  const Integer OldMode = SetStretchBltMode(Dest, COLORONCOLOR);
  StretchBlt(Dest, R.Left, R.Top, R.Width(), R.Height(), Src, 0, 0, FWidth, FHeight,
             static_cast<DWORD>(ACanvas->CopyMode()));
  SetStretchBltMode(Dest, OldMode);
}

void TBitmap::DrawTransparent(TCanvas* ACanvas, const TRect& R, Byte Opacity) {
  if (Empty() || !ACanvas) return;
  HDC Dest = ACanvas->Handle();
  BLENDFUNCTION B;
  B.SourceConstantAlpha = Opacity;
  // Premultiplied pixels are what AlphaBlend expects, so they go straight through, with Opacity
  // scaling the whole image on top of its own alpha.
  if (FPixelFormat == pf32bit && FAlphaFormat == afPremultiplied) {
    B.AlphaFormat = AC_SRC_ALPHA;
    AlphaBlend(Dest, R.Left, R.Top, R.Width(), R.Height(), Canvas()->Handle(), 0, 0, FWidth, FHeight, B);
    return;
  }
  if (FPixelFormat == pf32bit && FAlphaFormat == afDefined) {
    // AlphaBlend wants premultiplied pixels: blend a premultiplied copy of
    // the part that shows (with a pixel to spare), so that drawing a large
    // image costs what its visible pixels cost.
    TRect Src(0, 0, FWidth, FHeight);
    TRect Box;
    const Integer Kind = GetClipBox(Dest, &Box);
    if (Kind == NULLREGION) return;
    // If the clip box cannot be read, or R has no positive extent, Src stays the whole image.
    if (Kind != RGN_ERROR && R.Width() > 0 && R.Height() > 0) {
      const TRect Shown = TRect::Intersect(TRect(Box.Left - 1, Box.Top - 1, Box.Right + 1, Box.Bottom + 1), R);
      if (Shown.IsEmpty()) return;
      // Maps a destination coordinate to a source pixel, in 64 bits so the product cannot
      // overflow. With R.Left 50, width 200 and a bitmap 1000 wide, a clip from 100 to 150 widens
      // to 99 and 151, which map to 245 and 505; the margins below make that columns 244 up to
      // 507.
      auto Edge = [](Integer V, Integer From, Integer Span, Integer Size) {
        return static_cast<Integer>(std::clamp<Int64>(Int64(V - From) * Size / Span, 0, Size));
      };
      Src = TRect(std::max(0, Edge(Shown.Left, R.Left, R.Width(), FWidth) - 1),
                  std::max(0, Edge(Shown.Top, R.Top, R.Height(), FHeight) - 1),
                  std::min(FWidth, Edge(Shown.Right, R.Left, R.Width(), FWidth) + 2),
                  std::min(FHeight, Edge(Shown.Bottom, R.Top, R.Height(), FHeight) + 2));
    }
    TBitmap Copy;
    Copy.SetPixelFormat(pf32bit);
    // The copy has the full size though just Src gets filled, so the blend below can use the same
    // scaling as for the original.
    Copy.SetSize(FWidth, FHeight);
    GdiFlush();
    for (Integer Y = Src.Top; Y < Src.Bottom; ++Y) {
      const auto* From = static_cast<const UInt32*>(ScanLine(Y));
      auto* To = static_cast<UInt32*>(Copy.ScanLine(Y));
      for (Integer X = Src.Left; X < Src.Right; ++X) To[X] = PremultipliedPixel(From[X]);
    }
    Copy.FAlphaFormat = afPremultiplied;
    B.AlphaFormat = AC_SRC_ALPHA;
    AlphaBlend(Dest, R.Left, R.Top, R.Width(), R.Height(), Copy.Canvas()->Handle(), 0, 0, FWidth, FHeight, B);
    return;
  }
  if (Transparent()) {
    // The base method draws through the canvas onto a copy of the background. Draw sends just
    // 32-bit alpha images back here, and those have returned above, so the two cannot call each
    // other endlessly.
    TGraphic::DrawTransparent(ACanvas, R, Opacity);
    return;
  }
  AlphaBlend(Dest, R.Left, R.Top, R.Width(), R.Height(), Canvas()->Handle(), 0, 0, FWidth, FHeight, B);
}

void TBitmap::Mask(TColor TransparentColor) {
  if (Empty()) return;
  TBitmap M(FWidth, FHeight);
  M.SetPixelFormat(pf1bit);
  HDC Src = Canvas()->Handle();
  // When GDI copies colour to monochrome, pixels equal to the source DC's background colour become
  // white and the rest black. Setting that colour to TransparentColor thus builds the mask in one
  // blit.
  const COLORREF OldBk = SetBkColor(Src, ColorToRGB(TransparentColor) & 0xFFFFFF);
  BitBlt(M.Canvas()->Handle(), 0, 0, FWidth, FHeight, Src, 0, 0, SRCCOPY);
  SetBkColor(Src, OldBk);
  Assign(&M);
}

void TBitmap::LoadFromStream(TStream* Stream) {
  GuardGraphic([&] {
    if (!Stream) throw EArgumentNilException(SParamIsNil, {"Stream"});
    Byte Head[14];
    if (Stream->Read(Head, 14) != 14 || Head[0] != 'B' || Head[1] != 'M') throw EInvalidGraphic(SInvalidBitmap);
    // The file size is little-endian, assembled byte by byte. A value too small for the headers or
    // larger than the stream is replaced by all that remains: 0 with 1000 bytes left becomes 1014.
    // A plausible size is honoured, so data following the bitmap stays unread.
    Int64 Size = Int64(Head[2]) | (Int64(Head[3]) << 8) | (Int64(Head[4]) << 16) | (Int64(Head[5]) << 24);
    const Int64 Rest = Stream->Size() - Stream->Position();
    if (Size < 14 + 40 || Size - 14 > Rest) Size = Rest + 14;
    TBytes Data(static_cast<std::size_t>(Size));
    // The bytes already read go back in front because the decoder takes a complete file.
    std::memcpy(Data.data(), Head, 14);
    if (Stream->Read(Data.data() + 14, Size - 14) != Size - 14) throw EInvalidGraphic(SInvalidBitmap);
    HBITMAP B = CreateBitmapFromBmpFile(Data.data(), Data.size());
    if (!B) throw EInvalidGraphic(SInvalidBitmap);
    DIBSECTION S;
    GetObject(B, sizeof(S), &S);
    if (S.dsBmih.biHeight < 0) {
      // Keep the class library's bottom-up rows: turn a top-down file over.
      const TPixelFormat F = FormatOfDib(S);
      HDC DC = CreateCompatibleDC(nullptr);
      HGDIOBJ Old = SelectObject(DC, B);
      std::vector<RGBQUAD> Colors = ColorTableOf(DC, S.dsBm.bmBitsPixel);
      // The palette has been read, so B is deselected here; it could not be deleted below
      // otherwise.
      SelectObject(DC, Old);
      DeleteDC(DC);
      Byte* Bits = nullptr;
      HBITMAP Up = MakeDib(S.dsBm.bmWidth, S.dsBm.bmHeight, F, &Colors, &Bits);
      // Width and format are unchanged, so one stride serves both images.
      const Integer Stride = S.dsBm.bmWidthBytes;
      for (Integer Y = 0; Y < S.dsBm.bmHeight; ++Y)
        std::memcpy(Bits + std::size_t(Y) * Stride,
                    static_cast<Byte*>(S.dsBm.bmBits) + std::size_t(S.dsBm.bmHeight - 1 - Y) * Stride, std::size_t(Stride));
      DeleteObject(B);
      B = Up;
    }
    // SetHandle leaves the alpha format alone, so a setting from the previous picture would
    // otherwise apply to this one. SetHandle also takes ownership of B and reports the change.
    FAlphaFormat = afIgnored;
    SetHandle(B);
  });
}

void TBitmap::SaveToStream(TStream* Stream) {
  if (!Stream) throw EArgumentNilException(SParamIsNil, {"Stream"});
  // An empty bitmap writes nothing at all, not even a header.
  if (Empty()) return;
  GdiFlush();
  const Integer BitCount = BitCountOf(FPixelFormat);
  const std::vector<RGBQUAD> Colors = ColorTableOf(Canvas()->Handle(), BitCount);
  // The pixel offset depends on what precedes the pixels: 256 colours take 1024 bytes and give 14
  // + 40 + 1024 = 1078, the three 16-bit masks give 66, and 24 or 32 bits give 54.
  const Integer TableBytes = BitCount <= 8 ? Integer(Colors.size() * 4) : (FPixelFormat == pf16bit ? 12 : 0);
  const std::size_t ImageBytes = DibImageBytes(FWidth, FHeight, BitCount);
  const DWORD Offset = 14 + 40 + static_cast<DWORD>(TableBytes);
  const DWORD FileSize = Offset + static_cast<DWORD>(ImageBytes);
  Byte File[14] = {'B', 'M'};
  for (Integer I = 0; I < 4; ++I) {
    File[2 + I] = static_cast<Byte>(FileSize >> (8 * I));
    File[10 + I] = static_cast<Byte>(Offset >> (8 * I));
  }
  Stream->WriteBuffer(File, 14);
  BITMAPINFOHEADER H;
  H.biWidth = FWidth;
  H.biHeight = FHeight;
  H.biBitCount = static_cast<WORD>(BitCount);
  H.biCompression = FPixelFormat == pf16bit ? BI_BITFIELDS : BI_RGB;
  H.biSizeImage = static_cast<DWORD>(ImageBytes);
  H.biXPelsPerMeter = H.biYPelsPerMeter = 3780;  // 96 dpi
  H.biClrUsed = static_cast<DWORD>(Colors.size());
  Stream->WriteBuffer(&H, sizeof(H));
  if (FPixelFormat == pf16bit) {
    const DWORD Masks[3] = {0xF800, 0x07E0, 0x001F};
    Stream->WriteBuffer(Masks, sizeof(Masks));
  } else if (!Colors.empty()) {
    Stream->WriteBuffer(Colors.data(), static_cast<Int64>(Colors.size() * 4));
  }
  // Rows are already bottom-up and padded as the file format wants, so memory goes out unchanged.
  // The fourth byte of 32-bit pixels is written, but FAlphaFormat is not.
  Stream->WriteBuffer(FBits, static_cast<Int64>(ImageBytes));
}

void TBitmap::LoadFromResourceName(HINSTANCE Instance, const String& ResName) {
  TResourceStream S(Instance, ResName, RT_BITMAP);
  LoadFromStream(&S);
}

void TBitmap::LoadFromResourceID(HINSTANCE Instance, Integer ResID) {
  TResourceStream S(Instance, TResourceId::FromId(static_cast<Word>(ResID)), RT_BITMAP);
  LoadFromStream(&S);
}

// ---------------------------------------------------------------------------
// TIcon

TIcon::TIcon() = default;
TIcon::~TIcon() { DropHandle(); }

void TIcon::DropHandle() {
  if (FHandle) DestroyIcon(FHandle);
  FHandle = nullptr;
}

// Makes Index the current image and rebuilds the bitmap that supplies width and height. The old
// handle is destroyed since it shows the previous image; Handle creates the next one when asked.
// An index out of range leaves the icon empty.
void TIcon::ShowImage(std::size_t Index) {
  DropHandle();
  FCurrent = Index;
  FImage.reset();
  if (Index >= FImages.size()) return;
  const TIconImage& Img = FImages[Index];
  auto B = std::make_unique<TBitmap>();
  B->SetPixelFormat(pf32bit);
  B->SetSize(Img.Width, Img.Height);
  for (Integer Y = 0; Y < Img.Height; ++Y) {
    auto* Row = static_cast<UInt32*>(B->ScanLine(Y));
    for (Integer X = 0; X < Img.Width; ++X) {
      const std::size_t I = std::size_t(Y) * Img.Width + X;
      const UInt32 Px = Img.Pixels[I];
      // Without an alpha channel the mask says what shows.
      Row[X] = Img.HasAlpha() ? Px : (Img.Mask[I] ? 0u : (Px | 0xFF000000u));
    }
  }
  // The new bitmap starts as afIgnored, so this labels the pixels as plain alpha without
  // converting them.
  B->SetAlphaFormat(afDefined);
  FImage = std::move(B);
}

void TIcon::Assign(TPersistent* Source) {
  if (auto* I = dynamic_cast<TIcon*>(Source)) {
    if (I == this) return;
    FData = I->FData;
    FImages = I->FImages;
    // The handle is not shared: each icon creates and destroys its own.
    ShowImage(I->FCurrent);
    Changed(this);
    return;
  }
  TGraphic::Assign(Source);
}

Integer TIcon::GetWidth() const { return FImage ? FImage->Width() : 0; }
Integer TIcon::GetHeight() const { return FImage ? FImage->Height() : 0; }

void TIcon::SetSize(Integer AWidth, Integer AHeight) {
  // Icons cannot be resized, but asking for the present size is accepted.
  if (AWidth == Width() && AHeight == Height()) return;
  throw EInvalidGraphicOperation(SChangeIconSize);
}

// Reads to the end of the stream. The old icon is replaced after decoding succeeds, so a bad file
// leaves it unchanged.
void TIcon::LoadFromStream(TStream* Stream) {
  GuardGraphic([&] {
    if (!Stream) throw EArgumentNilException(SParamIsNil, {"Stream"});
    TBytes Data(static_cast<std::size_t>(std::max<Int64>(0, Stream->Size() - Stream->Position())));
    if (!Data.empty()) Stream->ReadBuffer(Data.data(), static_cast<Int64>(Data.size()));
    std::vector<TIconEntry> Entries;
    bool Cursor = false;
    if (!ReadIconDirectory(Data.data(), Data.size(), Entries, Cursor) || Cursor) throw EInvalidGraphic(SInvalidIcon);
    // Only the image that is shown is decoded; the file keeps the others.
    TIconImage Image;
    const TIconEntry& Shown = Entries[BestIconImage(Entries, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON))];
    if (!DecodeIconImage(Data.data(), Data.size(), Shown, Image)) throw EInvalidGraphic(SInvalidIcon);
    FImages.assign(1, std::move(Image));
    FData = std::move(Data);
    ShowImage(0);
    Changed(this);
  });
}

void TIcon::SaveToStream(TStream* Stream) {
  if (!Stream) throw EArgumentNilException(SParamIsNil, {"Stream"});
  // A loaded icon is written back from its original bytes, including the sizes that were not
  // decoded. One taken from a handle has no bytes, so they are encoded once and kept.
  if (FData.empty() && !FImages.empty()) FData = EncodeIconFile(FImages, false);
  if (!FData.empty()) Stream->WriteBuffer(FData.data(), static_cast<Int64>(FData.size()));
}

// Created on first use and still owned by the icon; callers must not destroy it. An empty icon
// gives null.
HICON TIcon::Handle() {
  if (!FHandle && FCurrent < FImages.size()) FHandle = CreateIconFromImage(FImages[FCurrent], true);
  return FHandle;
}

// Takes ownership of Value. Its pixels are read before anything is cleared, so an unreadable icon
// raises an error without losing the old one.
void TIcon::SetHandle(HICON Value) {
  if (Value && Value == FHandle) return;
  TIconImage Img;
  if (Value && !GetIconImage(Value, Img)) throw EInvalidGraphic(SInvalidIcon);
  FData.clear();
  FImages.clear();
  if (Value) FImages.push_back(std::move(Img));
  ShowImage(0);
  // Must follow ShowImage, which destroys whatever FHandle holds.
  FHandle = Value;
  Changed(this);
}

HICON TIcon::ReleaseHandle() {
  // Handle creates the icon if none exists yet. The caller must destroy the result; the pixels
  // stay, so a later Handle call makes a new one.
  HICON H = Handle();
  FHandle = nullptr;
  return H;
}

void TIcon::Draw(TCanvas* ACanvas, const TRect& R) {
  // The call to Handle in the condition also fills FHandle, which the drawing call then uses.
  if (ACanvas && Handle()) DrawIconEx(ACanvas->Handle(), R.Left, R.Top, FHandle, R.Width(), R.Height(), 0, nullptr, DI_NORMAL);
}

// ---------------------------------------------------------------------------
// TMetafile

TMetafile::TMetafile() = default;

TMetafile::~TMetafile() { Clear(); }

void TMetafile::Clear() {
  if (FHandle) DeleteEnhMetaFile(FHandle);
  FHandle = nullptr;
  FWidth = FHeight = 0;
}

void TMetafile::Assign(TPersistent* Source) {
  if (!Source) {
    Clear();
    Changed(this);
    return;
  }
  if (auto* M = dynamic_cast<TMetafile*>(Source)) {
    if (M == this) return;
    Clear();
    // With no file name the copy is made in memory, giving this metafile its own handle to delete.
    if (M->FHandle) FHandle = CopyEnhMetaFile(M->FHandle, nullptr);
    FWidth = M->FWidth;
    FHeight = M->FHeight;
    Changed(this);
    return;
  }
  TGraphic::Assign(Source);
}

// Takes ownership of Value and reads the picture's size from its header, replacing a size set
// earlier.
void TMetafile::SetHandle(HENHMETAFILE Value) {
  if (Value == FHandle) return;
  if (FHandle) DeleteEnhMetaFile(FHandle);
  FHandle = Value;
  ENHMETAHEADER H;
  if (Value && GetEnhMetaFileHeader(Value, sizeof(H), &H)) {
    // A file's frame may span more than an Integer.
    auto Span = [](Integer A, Integer B) {
      // Frame edges are inclusive, so 0 to 2644 spans 2645 units. The difference is taken in 64
      // bits and limited to what an Integer holds.
      return static_cast<Integer>(std::clamp<Int64>(Int64(B) - A + 1, 0, MaxInt));
    };
    FWidth = Span(H.rclFrame.Left, H.rclFrame.Right);
    FHeight = Span(H.rclFrame.Top, H.rclFrame.Bottom);
  }
  Changed(this);
}

Integer TMetafile::MMWidth() const { return FWidth; }
Integer TMetafile::MMHeight() const { return FHeight; }

void TMetafile::SetMMWidth(Integer Value) {
  FWidth = std::max(0, Value);
  Changed(this);
}

void TMetafile::SetMMHeight(Integer Value) {
  FHeight = std::max(0, Value);
  Changed(this);
}

Integer TMetafile::GetWidth() const {
  // FWidth counts hundredths of a millimetre, 2540 to the inch, and adding 1270 rounds to the
  // nearest pixel. At 96 dpi, SetSize stores 100 pixels as 2645, and this gives (2645 * 96 + 1270)
  // / 2540 = 100 again.
  return static_cast<Integer>((Int64(FWidth) * GetDpiForSystem() + 1270) / 2540);
}

Integer TMetafile::GetHeight() const {
  return static_cast<Integer>((Int64(FHeight) * GetDpiForSystem() + 1270) / 2540);
}

// Sets the stated size without touching the recorded picture, which Draw scales to its rectangle
// anyway. Negative sizes become zero.
void TMetafile::SetSize(Integer AWidth, Integer AHeight) {
  const Integer Dpi = static_cast<Integer>(GetDpiForSystem());
  FWidth = static_cast<Integer>(Int64(std::max(0, AWidth)) * 2540 / Dpi);
  FHeight = static_cast<Integer>(Int64(std::max(0, AHeight)) * 2540 / Dpi);
  Changed(this);
}

String TMetafile::Description() const { return FHandle ? GetEnhMetaFileDescriptionText(FHandle) : String(); }

void TMetafile::LoadFromStream(TStream* Stream) {
  GuardGraphic([&] {
    if (!Stream) throw EArgumentNilException(SParamIsNil, {"Stream"});
    TBytes Data(static_cast<std::size_t>(std::max<Int64>(0, Stream->Size() - Stream->Position())));
    if (!Data.empty()) Stream->ReadBuffer(Data.data(), static_cast<Int64>(Data.size()));
    // The system makes its own copy of the bytes, so Data may go away afterwards.
    HENHMETAFILE H = Data.empty() ? nullptr : SetEnhMetaFileBits(static_cast<UINT>(Data.size()), Data.data());
    // A file that cannot be read keeps the picture as it was.
    if (!H) throw EInvalidGraphic(SInvalidMetafile);
    Clear();
    SetHandle(H);
  });
}

void TMetafile::SaveToStream(TStream* Stream) {
  if (!Stream) throw EArgumentNilException(SParamIsNil, {"Stream"});
  if (!FHandle) return;
  // The first call asks for the size alone, the second fetches the bytes; a zero or differing
  // count raises an error before anything is written.
  TBytes Data(GetEnhMetaFileBits(FHandle, 0, nullptr));
  if (Data.empty() || GetEnhMetaFileBits(FHandle, static_cast<UINT>(Data.size()), Data.data()) != Data.size())
    throw EInvalidGraphic(SInvalidMetafile);
  Stream->WriteBuffer(Data.data(), static_cast<Int64>(Data.size()));
}

void TMetafile::Draw(TCanvas* ACanvas, const TRect& R) {
  if (FHandle && ACanvas) PlayEnhMetaFile(ACanvas->Handle(), FHandle, &R);
}

// ---------------------------------------------------------------------------
// TMetafileCanvas

TMetafileCanvas::TMetafileCanvas(TMetafile* AMetafile, HDC ReferenceDevice)
    : TMetafileCanvas(AMetafile, ReferenceDevice, String(), String()) {}

// Starts recording at once. The metafile gets the picture when this canvas is destroyed, so it
// must outlive the canvas.
TMetafileCanvas::TMetafileCanvas(TMetafile* AMetafile, HDC ReferenceDevice, const String& CreatedBy,
                                 const String& Description)
    : FMetafile(AMetafile) {
  if (!AMetafile) throw EArgumentNilException(SParamIsNil, {"AMetafile"});
  TRect Frame;
  if (AMetafile->MMWidth() > 0 && AMetafile->MMHeight() > 0) {
    // Edges are inclusive, hence the minus one that SetHandle's span adds back.
    Frame = TRect(0, 0, AMetafile->MMWidth() - 1, AMetafile->MMHeight() - 1);
  } else {
    // Without a size the picture is as large as the reference device.
    HDC Ref = ReferenceDevice ? ReferenceDevice : CreateIC("DISPLAY", nullptr, nullptr, nullptr);
    const Integer W = GetDeviceCaps(Ref, HORZRES), H = GetDeviceCaps(Ref, VERTRES);
    // A device reporting no resolution counts as 1 dpi, which avoids dividing by zero. On a screen
    // 1920 pixels wide at 96 dpi the frame ends at 1920 * 2540 / 96 - 1 = 50799.
    const Integer DX = std::max(1, GetDeviceCaps(Ref, LOGPIXELSX)), DY = std::max(1, GetDeviceCaps(Ref, LOGPIXELSY));
    Frame = TRect(0, 0, static_cast<Integer>(Int64(W) * 2540 / DX) - 1, static_cast<Integer>(Int64(H) * 2540 / DY) - 1);
    // Just the context created here is deleted; the caller keeps its own.
    if (!ReferenceDevice) DeleteDC(Ref);
  }
  const String Desc = CreatedBy.empty() ? Description : (Description.empty() ? CreatedBy : CreatedBy + ": " + Description);
  HDC DC = CreateEnhMetaFile(ReferenceDevice, nullptr, &Frame, Desc.empty() ? nullptr : Desc.c_str());
  if (!DC) throw EOutOfResources(SOutOfResources);
  SetHandle(DC);
  // Matches the font's resolution to the reference device, so text sizes are worked out for that
  // device.
  if (ReferenceDevice) Font()->SetPixelsPerInch(GetDeviceCaps(ReferenceDevice, LOGPIXELSY));
}

TMetafileCanvas::~TMetafileCanvas() {
  // Asks first whether a handle exists, since Handle could otherwise create one during
  // destruction.
  HDC DC = HandleAllocated() ? Handle() : nullptr;
  SetHandle(nullptr);
  if (DC) {
    // Read before SetHandle, which overwrites both with the size in the recorded header. A size
    // set by the user, even during recording, is put back below; without one the header's size
    // stands.
    const Integer W = FMetafile->MMWidth(), H = FMetafile->MMHeight();
    FMetafile->SetHandle(CloseEnhMetaFile(DC));
    if (W > 0 && H > 0) {
      FMetafile->FWidth = W;
      FMetafile->FHeight = H;
    }
  }
}

}  // namespace vx
