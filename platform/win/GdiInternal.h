#pragma once
// Internals of the drawing layer, shared by its sources in platform/win and
// by nothing above it.
//
// A DC turns every drawing call into device-space primitives (rectangles,
// paths, one-pixel lines, text runs, images) and hands them to its device:
// a raster device paints them into a cairo surface (a window's backend
// surface, a bitmap, a PDF page), a recording device keeps them for an
// enhanced metafile. Replaying a metafile sends the recorded primitives,
// transformed, to another DC's device. Device coordinates are pixels of
// the DC: (0, 0) is the top-left pixel of its window, bitmap or page.

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/win/Gdi.h"
#include "platform/win/Painting.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _PangoLayout PangoLayout;

namespace vx {

class TAtomicFileWriter;
class TBackendSurface;

namespace gdi {

// A coordinate or size from a double, rounded half up and kept within
// +-2^30 so that the sum or difference of two stays an Integer; NaN is 0.
// Every conversion of transformed or file-given values to pixels goes
// through it, so that no hostile metafile or transform overflows.
inline Integer RoundCoord(double V) {
  if (!(V == V)) return 0;
  const double W = V + 0.5;
  if (W >= -1073741824.0 && W <= 1073741823.0) {
    // floor by truncation: every coordinate of every call comes here, and
    // std::floor is a library call on the baseline instruction set.
    const Integer I = static_cast<Integer>(W);
    return static_cast<double>(I) > W ? I - 1 : I;
  }
  return static_cast<Integer>(std::clamp(std::floor(W), -1073741824.0, 1073741823.0));
}

// R grown by D on every side, its edges kept in RoundCoord's range.
inline TRect GrownRect(const TRect& R, double D) {
  return TRect(RoundCoord(R.Left - D), RoundCoord(R.Top - D), RoundCoord(R.Right + D), RoundCoord(R.Bottom + D));
}

// An affine map, cairo's layout: x' = XX x + XY y + X0, y' = YX x + YY y + Y0.
struct TMatrix {
  double XX = 1, YX = 0, XY = 0, YY = 1, X0 = 0, Y0 = 0;
  void Apply(double& X, double& Y) const {
    const double NX = XX * X + XY * Y + X0;
    Y = YX * X + YY * Y + Y0;
    X = NX;
  }
  void ApplyDistance(double& X, double& Y) const {
    const double NX = XX * X + XY * Y;
    Y = YX * X + YY * Y;
    X = NX;
  }
  double Det() const { return XX * YY - XY * YX; }
  bool IsIdentity() const { return XX == 1 && YX == 0 && XY == 0 && YY == 1 && X0 == 0 && Y0 == 0; }
  // No rotation or shear: rectangles stay rectangles.
  bool IsAxisAligned() const { return YX == 0 && XY == 0; }
  // A then B.
  static TMatrix Then(const TMatrix& A, const TMatrix& B);
  bool Invert(TMatrix& Out) const;
  static TMatrix Translation(double DX, double DY) { return {1, 0, 0, 1, DX, DY}; }
  static TMatrix Scaling(double SX, double SY) { return {SX, 0, 0, SY, 0, 0}; }
};

// A path in device coordinates.
struct TPath {
  enum TOp : Byte { opMove, opLine, opCurve, opClose };
  std::vector<TOp> Ops;
  std::vector<double> Coords;  // 2 per move/line, 6 per curve
  void MoveTo(double X, double Y);
  void LineTo(double X, double Y);
  void CurveTo(double X1, double Y1, double X2, double Y2, double X3, double Y3);
  void Close();
  bool Empty() const { return Ops.empty(); }
  void Transform(const TMatrix& M);
  // Adds an ellipse (four curves) centred at (CX, CY).
  void AddEllipse(double CX, double CY, double RX, double RY);
  void AddRect(double L, double T, double R, double B);
  // Bounds of the control points, grown to whole pixels.
  TRect Bounds() const;
  // Polylines that follow the path within Tolerance pixels.
  std::vector<std::vector<std::pair<double, double>>> Flatten(double Tolerance) const;
};

// Pixels of a bitmap. Bitmaps are kept as 32-bit premultiplied pixels
// (cairo's ARGB32, B G R A in memory); a DIB section of 32 bits is that
// memory itself, other formats keep a 32-bit shadow copy that is brought
// up to date around every drawing call.
class TBitmapData {
 public:
  TBitmapData(Integer AWidth, Integer AHeight, Integer ABitCount, bool ADIB, bool ATopDown);
  ~TBitmapData();
  TBitmapData(const TBitmapData&) = delete;
  TBitmapData& operator=(const TBitmapData&) = delete;

  Integer Width() const { return FWidth; }
  Integer Height() const { return FHeight; }
  Integer BitCount() const { return FBitCount; }
  bool IsDIB() const { return FDIB; }
  bool TopDown() const { return FTopDown; }
  bool Monochrome() const { return FBitCount == 1 && !FDIB; }
  // The bits the caller of CreateDIBSection sees (nullptr for a DDB).
  Byte* DibBits() { return FDibBits.empty() ? nullptr : FDibBits.data(); }
  Integer DibStride() const { return DibRowBytes(FWidth, FBitCount); }
  std::vector<RGBQUAD>& ColorTable() { return FColors; }
  DWORD* Masks() { return FMasks; }

  // The 32-bit pixel of visual row Y (0 = top).
  UInt32* Row(Integer Y) { return reinterpret_cast<UInt32*>(FRow0 + FStride * Y); }
  const UInt32* Row(Integer Y) const { return reinterpret_cast<const UInt32*>(FRow0 + FStride * Y); }
  // A cairo surface over the pixels (memory order: bottom-up for a
  // bottom-up 32-bit DIB, see StorageFlipped). Owned by this object.
  cairo_surface_t* Surface();
  bool StorageFlipped() const { return FFlipped; }

  // Shadowed formats: DIB bits into the pixels before use, the pixels into
  // the DIB bits after drawing. Monochrome pixels become pure black or white.
  void SyncIn();
  void SyncOut();
  // Brings the pixels up to date and tells cairo they changed.
  void BeginPixels();
  void EndPixels(bool Changed);
  // A copy (pixels only, top-down 32 bits, same format flags).
  std::shared_ptr<TBitmapData> Copy() const;

 private:
  Integer FWidth, FHeight, FBitCount;
  bool FDIB, FTopDown, FFlipped = false;
  std::vector<Byte> FDibBits;
  std::vector<UInt32> FPixels;
  Byte* FRow0 = nullptr;
  std::ptrdiff_t FStride = 0;
  cairo_surface_t* FSurface = nullptr;
  std::vector<RGBQUAD> FColors;
  DWORD FMasks[3] = {0, 0, 0};
  bool Shadowed() const { return FDIB && FBitCount != 32; }
};

// Colour helpers. Pixels are 0xAARRGGBB premultiplied.
constexpr UInt32 PixelOf(COLORREF C) {
  return 0xFF000000u | (UInt32(GetRValue(C)) << 16) | (UInt32(GetGValue(C)) << 8) | GetBValue(C);
}
constexpr COLORREF ColorOfPixel(UInt32 P) { return RGB((P >> 16) & 0xFF, (P >> 8) & 0xFF, P & 0xFF); }
// COLORREF with palette flags (0x01......, 0x02......) as a plain RGB.
COLORREF PlainColor(COLORREF C);
// The result of a binary raster operation (R2_*) on RGB values.
UInt32 Rop2Pixel(Integer Rop2, UInt32 Pen, UInt32 Dst);
// The result of a ternary raster operation on RGB values.
UInt32 Rop3Pixel(DWORD Rop, UInt32 Pat, UInt32 Src, UInt32 Dst);

// What fills an area.
struct TPaint {
  enum TKind : Byte { pkSolid, pkHatch, pkPattern };
  TKind Kind = pkSolid;
  COLORREF Color = 0;
  Integer Hatch = 0;
  bool BkOpaque = true;
  COLORREF BkColor = 0xFFFFFF;
  std::shared_ptr<TBitmapData> Pattern;
  // Monochrome pattern: 0 bits in Fore (the text colour), 1 bits in Back.
  COLORREF MonoFore = 0, MonoBack = 0xFFFFFF;
  // Brush origin in device coordinates.
  TPoint Origin;
  // The pattern's pixel at device (X, Y).
  UInt32 PixelAt(Integer X, Integer Y) const;
};

// A geometric stroke.
struct TStroke {
  double Width = 1;
  UINT Cap = PS_ENDCAP_ROUND;
  UINT Join = PS_JOIN_ROUND;
  std::vector<double> Dashes;  // device units
  TPaint Paint;
};

// One-pixel lines through device pixel coordinates (a pixel's index, not
// its edge). Open lines leave out their last point, as LineTo does.
struct TCosmeticLines {
  std::vector<std::vector<TPoint>> Lines;
  std::vector<bool> Closed;
  COLORREF Color = 0;
  // Style bits from the first pixel on, repeated; empty: solid.
  std::vector<bool> Style;
  bool BkOpaque = false;
  COLORREF BkColor = 0xFFFFFF;
};

// The on and off pixels of a user pen style, from its first pixel: at most
// 16 entries (as ExtCreatePen takes), each run at most 4096 pixels, so that
// a style read from a file cannot ask for billions; empty entries give solid.
std::vector<bool> UserStylePixels(const std::vector<DWORD>& Entries);

// Plain text on image surfaces is blended from the fonts' cached glyph
// masks (the default), pixel for pixel as cairo draws it; off, every text
// goes through cairo. The tests compare the two.
void SetGlyphMaskText(bool On);

// Realized fonts (Fonts.cpp).
class TRealFont;
struct TShapedText;

// A text run placed on the device: the shaped text drawn in local
// coordinates (x along the baseline from the run's start, y down, in
// pixels of the realized font, baseline at y = 0) mapped by Matrix.
struct TTextRun {
  std::shared_ptr<const TShapedText> Text;
  TMatrix Matrix;
  COLORREF Color = 0;
  bool Underline = false;
  bool StrikeOut = false;
};

// An image operation: Source's rectangle SrcRect onto the device
// rectangle Dest (negative sizes mirror), with the raster operation Rop,
// or blended.
struct TImageOp {
  std::shared_ptr<TBitmapData> Source;  // nullptr: no source (PatBlt)
  TRect SrcRect;
  // Destination corners in device coordinates (may be mirrored).
  double DX0 = 0, DY0 = 0, DX1 = 0, DY1 = 0;
  DWORD Rop = SRCCOPY;
  TPaint Pattern;
  // A monochrome source paints 0 bits in MonoFore and 1 bits in MonoBack;
  // a colour source copied to a monochrome device gives 1 where it equals
  // SrcBack.
  COLORREF MonoFore = 0, MonoBack = 0xFFFFFF, SrcBack = 0xFFFFFF;
  enum TMode : Byte { imRop, imAlpha, imTransparent } Mode = imRop;
  BLENDFUNCTION Blend;
  COLORREF TransparentColor = 0;
  bool Smooth = false;  // HALFTONE
};

// Where primitives go.
class TDevice {
 public:
  virtual ~TDevice() = default;
  // Clip: device coordinates; nullptr means the whole device.
  virtual void FillRects(const std::vector<TRect>& Rects, const TPaint& Paint, Integer Rop2,
                         const TRegionData* Clip) = 0;
  virtual void FillRect(const TRect& R, const TPaint& Paint, Integer Rop2, const TRegionData* Clip) {
    FillRects({R}, Paint, Rop2, Clip);
  }
  virtual void FillPath(const TPath& Path, Integer FillMode, const TPaint& Paint, Integer Rop2,
                        const TRegionData* Clip) = 0;
  virtual void StrokePath(const TPath& Path, const TStroke& Stroke, Integer Rop2, const TRegionData* Clip) = 0;
  virtual void Cosmetic(const TCosmeticLines& Lines, Integer Rop2, const TRegionData* Clip) = 0;
  virtual void Text(const TTextRun& Run, const TRegionData* Clip) = 0;
  virtual void Image(const TImageOp& Op, const TRegionData* Clip) = 0;
  // Pixel access; false where there are no pixels (PDF, metafile).
  virtual bool GetPixelAt(Integer X, Integer Y, UInt32& Pixel) { (void)X, (void)Y, (void)Pixel; return false; }
  // A copy of an area of the device's pixels (for blits from this DC).
  virtual std::shared_ptr<TBitmapData> Snapshot(const TRect& R) { (void)R; return nullptr; }
  // The bitmap whose pixels the device paints, when it paints one.
  virtual std::shared_ptr<TBitmapData> PixelBitmap() { return nullptr; }
  virtual bool Monochrome() const { return false; }
};

// The raster device over a cairo surface (Gdi.Render.cpp).
std::unique_ptr<TDevice> CreateSurfaceDevice();
// Points a device made by CreateSurfaceDevice at a target. Origin: where
// device (0, 0) lies in the surface; Bitmap: the bitmap when the surface is
// one's (its pixels are synchronised around each primitive); Scale: device
// units per surface unit for vector surfaces (PDF).
void SetSurfaceDeviceTarget(TDevice& Device, cairo_surface_t* Surface, TPoint Origin,
                            const std::shared_ptr<TBitmapData>& Bitmap, double Scale, bool Vector);

// The screen DC's device: paints on the backend's screen (Gdi.Screen.cpp).
std::unique_ptr<TDevice> CreateScreenDevice();
// Passes primitives to Inner and then tells Painted the device area each
// one may have changed.
std::unique_ptr<TDevice> CreateNotifyingDevice(TDevice& Inner, std::function<void(const TRect&)> Painted);

// A recorded metafile (Gdi.Metafile.cpp).
class TMetaRecording;
std::unique_ptr<TDevice> CreateRecordingDevice(const std::shared_ptr<TMetaRecording>& Recording);
void AddRecordingBounds(TMetaRecording& Recording, const TRect& DeviceBounds);

struct TPenData {
  UINT Style = PS_SOLID;  // the whole style word, with type, caps and joins
  Integer Width = 0;
  COLORREF Color = 0;
  bool Ext = false;
  LOGBRUSH Brush;
  std::vector<DWORD> UserStyle;
  UINT Kind() const { return Style & PS_STYLE_MASK; }
  bool Geometric() const { return (Style & PS_TYPE_MASK) == PS_GEOMETRIC; }
};

class TGdiPen : public TGdiObject {
 public:
  explicit TGdiPen(std::shared_ptr<const TPenData> AData) : FData(std::move(AData)) {}
  DWORD ObjectType() const override { return FData->Ext ? OBJ_EXTPEN : OBJ_PEN; }
  const std::shared_ptr<const TPenData>& Data() const { return FData; }

 private:
  std::shared_ptr<const TPenData> FData;
};

// A brush with a private copy of its pattern bitmap.
class TGdiPatternBrush : public TGdiBrush {
 public:
  TGdiPatternBrush(const LOGBRUSH& ALog, std::shared_ptr<TBitmapData> APattern)
      : TGdiBrush(ALog), FPattern(std::move(APattern)) {}
  const std::shared_ptr<TBitmapData>& Pattern() const { return FPattern; }

 private:
  std::shared_ptr<TBitmapData> FPattern;
};

class TGdiFont : public TGdiObject {
 public:
  explicit TGdiFont(const LOGFONT& ALog) : FLog(ALog) {}
  DWORD ObjectType() const override { return OBJ_FONT; }
  const LOGFONT& Log() const { return FLog; }

 private:
  LOGFONT FLog;
};

class TGdiBitmap : public TGdiObject {
 public:
  explicit TGdiBitmap(std::shared_ptr<TBitmapData> AData) : FData(std::move(AData)) {}
  DWORD ObjectType() const override { return OBJ_BITMAP; }
  const std::shared_ptr<TBitmapData>& Data() const { return FData; }
  // The memory DC that holds it (a bitmap is in one DC at a time).
  HDC SelectedIn = nullptr;

 private:
  std::shared_ptr<TBitmapData> FData;
};

class TGdiPalette : public TGdiObject {
 public:
  explicit TGdiPalette(std::vector<PALETTEENTRY> AEntries) : FEntries(std::move(AEntries)) {}
  DWORD ObjectType() const override { return OBJ_PAL; }
  const std::vector<PALETTEENTRY>& Entries() const { return FEntries; }

 private:
  std::vector<PALETTEENTRY> FEntries;
};

// The brush a DC paints with, resolved when it is selected.
struct TBrushInfo {
  LOGBRUSH Log;
  std::shared_ptr<TBitmapData> Pattern;
  bool Null() const { return Log.lbStyle == BS_NULL; }
};
// The brush of a handle (COLOR_* + 1 is the system colour); false for a bad one.
bool ResolveBrush(HBRUSH Brush, TBrushInfo& Info);

enum TDCKind { dckWindow, dckMemory, dckScreen, dckInfo, dckPrinter, dckMeta };

// What SaveDC saves.
struct TDCState {
  HPEN Pen = nullptr;
  std::shared_ptr<const TPenData> PenData;
  HBRUSH Brush = nullptr;
  TBrushInfo BrushData;
  HFONT Font = nullptr;
  LOGFONT FontLog;
  HBITMAP Bitmap = nullptr;
  std::shared_ptr<TBitmapData> BitmapData;
  HPALETTE Palette = nullptr;
  COLORREF TextColor = 0;
  COLORREF BkColor = 0xFFFFFF;
  COLORREF DCBrushColor = 0xFFFFFF;
  COLORREF DCPenColor = 0;
  Integer BkMode = OPAQUE;
  Integer Rop2 = R2_COPYPEN;
  Integer PolyFillMode = ALTERNATE;
  Integer StretchMode = BLACKONWHITE;
  UINT TextAlign = 0;
  Integer CharExtra = 0;
  Integer MapMode = MM_TEXT;
  TPoint WinOrg, VpOrg;
  TSize WinExt{1, 1}, VpExt{1, 1};
  Integer GraphicsMode = GM_COMPATIBLE;
  XFORM World;
  DWORD Layout = 0;
  TPoint CurPos;
  TPoint BrushOrg;
  bool HasClip = false;
  TRegionData Clip;  // device coordinates
  // While a metafile plays: the map from the metafile's device to this
  // one's, and the area the playback may paint.
  TMatrix Play;
  bool HasMetaClip = false;
  TRegionData MetaClip;
};

class TPrinterJob;

// A device context.
class TDC : public TGdiObject {
 public:
  TDC(TDCKind AKind);
  ~TDC() override;
  DWORD ObjectType() const override;

  TDCKind Kind = dckMemory;
  HDC Handle = nullptr;
  TDCState S;
  std::vector<TDCState> Saved;
  // Window DCs: what the window manager handed out, and whether the window
  // has gone since.
  TWindowDCInfo WindowInfo;
  bool WindowDropped = false;
  // Metafile DCs.
  std::shared_ptr<TMetaRecording> Recording;
  // Printer DCs.
  std::unique_ptr<TPrinterJob> Printer;
  Integer DpiX = 96, DpiY = 96;
  // Device size in pixels (mirroring, HORZRES).
  Integer Width = 0, Height = 0;
  Integer BitsPixel = 32;

  // Brings the device up to date (window surfaces, bitmap selection) and
  // returns it; nullptr when nothing can be drawn.
  TDevice* Device();
  // The area drawing may change (device coordinates), nullptr: all of the
  // device. Valid until the clip or the target changes.
  const TRegionData* EffectiveClip();
  void ClipChanged() { FClipValid = false; }
  // The map from logical to device coordinates for edges of areas, and the
  // one for points (pixel indexes: one less in x when mirrored).
  const TMatrix& EdgeMatrix();
  TMatrix PointMatrix();
  void TransformChanged() { FMatrixValid = false; }
  // Logical to device, rounded as GDI rounds.
  TPoint ToDevicePoint(Integer X, Integer Y);
  // A logical rectangle as device edges (normalised); false when the map
  // is not axis-aligned.
  bool ToDeviceRect(const TRect& R, TRect& Out);
  TPath RectPath(const TRect& R);
  // The area of the device, device coordinates.
  TRect DeviceRect() const { return TRect(0, 0, Width, Height); }
  bool Mirrored() const { return (S.Layout & LAYOUT_RTL) != 0; }

  // The realized font last used, for the font and scales it was made for.
  std::shared_ptr<TRealFont> CachedFont;
  LOGFONT CachedLog;
  double CachedSX = 0, CachedSY = 0;

 private:
  std::unique_ptr<TDevice> FDevice;
  // Window DCs: FDevice wrapped to tell the surface what changed.
  std::unique_ptr<TDevice> FNotifying;
  cairo_surface_t* FDeviceSurface = nullptr;
  bool FClipValid = false;
  bool FHasEffectiveClip = false;
  TRegionData FEffectiveClip;
  bool FMatrixValid = false;
  TMatrix FEdge;
};

// The DC of a handle, nullptr (last error set) for a bad one.
TDC* FindDC(HDC DC);
// Stock objects, made on first use.
HGDIOBJ StockObject(Integer Index);
// Selects the DC's default objects into a new DC.
void InitDCObjects(TDC& D);
// The paint of the DC's selected brush; false for a null brush.
bool BrushPaint(TDC& D, const TBrushInfo& Brush, TPaint& Paint);
// The DC's stock bitmap (1 x 1 monochrome).
HBITMAP DefaultBitmap();
std::shared_ptr<TBitmapData> BitmapDataOf(HBITMAP Bitmap);
// System colour as RGB.
COLORREF SysColor(Integer Index);
// The device's resolution in pixels per inch.
Integer ScreenDpi();

// Printer jobs (Gdi.DC.cpp). The document goes to a TAtomicFileWriter of
// the output file that only EndDoc commits: an aborted or failed job, or a
// DC deleted while printing, leaves the file as it was.
class TPrinterJob {
 public:
  String Output;
  String DocName;
  double PaperWidthMM = 210, PaperHeightMM = 297;
  // The unprintable margin on each side, in device pixels.
  Integer OffsetX = 0, OffsetY = 0;
  bool InDoc = false, InPage = false;
  Integer Pages = 0;
  cairo_surface_t* Surface = nullptr;
  std::unique_ptr<TAtomicFileWriter> File;
  bool WriteFailed = false;  // the file took fewer bytes than the surface gave
  ~TPrinterJob();
};

// Text (Gdi.Text.cpp / Fonts.cpp).
// The realized font of the DC's selected font for its current transform.
std::shared_ptr<TRealFont> DCFont(TDC& D);
// Draws Text at logical (X, Y) with the DC's alignment, colours and mode;
// Dx optional per-code-point advances in logical units.
BOOL DCTextOut(TDC& D, Integer X, Integer Y, UINT Options, const TRect* R, const String& Text, const Integer* Dx);
// Logical width of Text in the DC's font.
Integer DCTextWidth(TDC& D, const String& Text);

// The lock that guards the object table's drawing state shared between
// threads (font cache).
std::recursive_mutex& FontLock();

}  // namespace gdi
}  // namespace vx
