#pragma once
// The class library's graphics: colours, fonts, pens and brushes, the
// canvas over a device context, and the graphics family (bitmaps, icons,
// metafiles and pictures with their format registry). Everything draws
// through the GDI of platform/win.

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Events.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/GraphicsTypes.h"
#include "platform/rtl/Persistent.h"
#include "platform/rtl/Streams.h"
#include "platform/win/WinTypes.h"

namespace vx {

class TStream;
class TCanvas;
class TBitmap;
class TGraphic;
class TIcon;
class TMetafile;
struct TIconImage;
class TControl;

VX_DECLARE_EXCEPTION(EInvalidGraphic, Exception)
VX_DECLARE_EXCEPTION(EInvalidGraphicOperation, Exception)

// ---------------------------------------------------------------------------
// Colours

using TColorRef = Cardinal;

// The RGB value of a colour: system colours are looked up, clNone and
// clDefault give their own numbers back, as in the class library. The
// colour names (ColorToString, StringToColor, ColorToIdent, IdentToColor,
// GetColorValues) are in platform/rtl/ClassRegistry.h.
TColorRef ColorToRGB(TColor Color);

// ---------------------------------------------------------------------------
// Graphics objects

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle, 4>;
enum TFontPitch { fpDefault, fpVariable, fpFixed };
enum TFontQuality { fqDefault, fqDraft, fqProof, fqNonAntialiased, fqAntialiased, fqClearType, fqClearTypeNatural };
using TFontName = String;
using TFontCharset = Byte;

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame, psUserStyle, psAlternate };
enum TPenMode {
  pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
  pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor
};
enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

// The base of fonts, pens and brushes: OnChange after each change.
class TGraphicsObject : public TPersistent {
  VX_CLASS(TGraphicsObject, TPersistent)
 public:
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }
  const TNotifyEvent& OnChanging() const { return FOnChanging; }
  void SetOnChanging(TNotifyEvent Value) { FOnChanging = std::move(Value); }

 protected:
  virtual void Changed();
  void Changing();

 private:
  TNotifyEvent FOnChange, FOnChanging;
};

// A GDI handle shared by all graphics objects of equal description; the
// last one to let it go deletes it.
class TSharedGdiHandle;

// The description of a font, as the class library's TFontData.
struct TFontData {
  Integer Height = -11;
  TFontPitch Pitch = fpDefault;
  TFontStyles Style;
  TFontCharset Charset = 1;  // DEFAULT_CHARSET
  Integer Orientation = 0;
  TFontQuality Quality = fqDefault;
  String Name = "Tahoma";
};
// The font that new TFont objects start with: Tahoma, 8 points.
const TFontData& DefFontData();

class TFont : public TGraphicsObject {
  VX_CLASS(TFont, TGraphicsObject)
 public:
  TFont();
  ~TFont() override;
  void Assign(TPersistent* Source) override;

  // Made when first asked for; fonts of equal data share one handle.
  HFONT Handle();
  // Takes the handle over: the font's data become the handle's.
  void SetHandle(HFONT Value);
  bool HandleAllocated() const { return FHandle != nullptr; }

  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  // Pixels: negative for the character height, positive for the cell height.
  Integer Height() const { return FData.Height; }
  void SetHeight(Integer Value);
  // Points at PixelsPerInch.
  Integer Size() const;
  void SetSize(Integer Value);
  const String& Name() const { return FData.Name; }
  void SetName(const String& Value);
  TFontStyles Style() const { return FData.Style; }
  void SetStyle(TFontStyles Value);
  TFontPitch Pitch() const { return FData.Pitch; }
  void SetPitch(TFontPitch Value);
  TFontCharset Charset() const { return FData.Charset; }
  void SetCharset(TFontCharset Value);
  // Tenths of a degree, counterclockwise.
  Integer Orientation() const { return FData.Orientation; }
  void SetOrientation(Integer Value);
  TFontQuality Quality() const { return FData.Quality; }
  void SetQuality(TFontQuality Value);
  Integer PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(Integer Value);
  const TFontData& Data() const { return FData; }
  void SetData(const TFontData& Value);

 private:
  void Modify(const TFontData& Value);
  TFontData FData;
  TColor FColor = clWindowText;
  Integer FPixelsPerInch = 96;
  std::shared_ptr<TSharedGdiHandle> FHandle;
};

class TPen : public TGraphicsObject {
  VX_CLASS(TPen, TGraphicsObject)
 public:
  TPen();
  ~TPen() override;
  void Assign(TPersistent* Source) override;

  HPEN Handle();
  void SetHandle(HPEN Value);
  bool HandleAllocated() const { return FHandle != nullptr; }
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  Integer Width() const { return FWidth; }
  void SetWidth(Integer Value);
  TPenStyle Style() const { return FStyle; }
  void SetStyle(TPenStyle Value);
  // The raster operation of drawing (not part of the handle).
  TPenMode Mode() const { return FMode; }
  void SetMode(TPenMode Value);

 private:
  void Modified();
  TColor FColor = clBlack;
  Integer FWidth = 1;
  TPenStyle FStyle = psSolid;
  TPenMode FMode = pmCopy;
  std::shared_ptr<TSharedGdiHandle> FHandle;  // Handles this object made lately, by resolved colour and the rest of
  // their description: switching among a few colours, as a painter does per
  // cell, finds its handle here instead of in the shared cache.
  struct TRecentHandle {
    long long Key[3]{};
    std::shared_ptr<TSharedGdiHandle> Handle;
  };
  static constexpr unsigned RecentHandleCount = 4;
  TRecentHandle FRecent[RecentHandleCount];
  unsigned FRecentNext = 0;
};

class TBrush : public TGraphicsObject {
  VX_CLASS(TBrush, TGraphicsObject)
 public:
  TBrush();
  ~TBrush() override;
  void Assign(TPersistent* Source) override;

  HBRUSH Handle();
  void SetHandle(HBRUSH Value);
  bool HandleAllocated() const { return FHandle != nullptr; }
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TBrushStyle Style() const { return FStyle; }
  void SetStyle(TBrushStyle Value);
  // A pattern brush: the bitmap is not owned; the brush copies its pixels
  // when its handle is made.
  TBitmap* Bitmap() const { return FBitmap; }
  void SetBitmap(TBitmap* Value);

 private:
  void Modified();
  TColor FColor = clWhite;
  TBrushStyle FStyle = bsSolid;
  TBitmap* FBitmap = nullptr;
  std::shared_ptr<TSharedGdiHandle> FHandle;  // Handles this object made lately, by resolved colour and the rest of
  // their description: switching among a few colours, as a painter does per
  // cell, finds its handle here instead of in the shared cache.
  struct TRecentHandle {
    long long Key[3]{};
    std::shared_ptr<TSharedGdiHandle> Handle;
  };
  static constexpr unsigned RecentHandleCount = 4;
  TRecentHandle FRecent[RecentHandleCount];
  unsigned FRecentNext = 0;
};

// ---------------------------------------------------------------------------
// The canvas

enum TCanvasStates { csHandleValid, csFontValid, csPenValid, csBrushValid };
using TCanvasState = TSet<TCanvasStates, 4>;
enum TCanvasOrientation { coLeftToRight, coRightToLeft };
enum TFillStyle { fsSurface, fsBorder };
enum TFillMode { fmAlternate, fmWinding };
using TCopyMode = LongInt;
constexpr TCopyMode cmBlackness = 0x00000042;
constexpr TCopyMode cmDstInvert = 0x00550009;
constexpr TCopyMode cmMergeCopy = 0x00C000CA;
constexpr TCopyMode cmMergePaint = 0x00BB0226;
constexpr TCopyMode cmNotSrcCopy = 0x00330008;
constexpr TCopyMode cmNotSrcErase = 0x001100A6;
constexpr TCopyMode cmPatCopy = 0x00F00021;
constexpr TCopyMode cmPatInvert = 0x005A0049;
constexpr TCopyMode cmPatPaint = 0x00FB0A09;
constexpr TCopyMode cmSrcAnd = 0x008800C6;
constexpr TCopyMode cmSrcCopy = 0x00CC0020;
constexpr TCopyMode cmSrcErase = 0x00440328;
constexpr TCopyMode cmSrcInvert = 0x00660046;
constexpr TCopyMode cmSrcPaint = 0x00EE0086;
constexpr TCopyMode cmWhiteness = 0x00FF0062;

enum TTextFormats {
  tfBottom, tfCalcRect, tfCenter, tfEditControl, tfEndEllipsis, tfPathEllipsis, tfExpandTabs, tfExternalLeading,
  tfLeft, tfModifyString, tfNoClip, tfNoPrefix, tfRight, tfRtlReading, tfSingleLine, tfTop, tfVerticalCenter,
  tfWordBreak, tfHidePrefix, tfNoFullWidthCharBreak, tfPrefixOnly, tfTabStop, tfWordEllipsis, tfComposited
};
using TTextFormat = TSet<TTextFormats, 32>;
// Vertical placement of text in a rectangle, as the class library's controls use it.
enum TTextLayout { tlTop, tlCenter, tlBottom };
// The DrawText flags of a text format.
UINT TextFormatFlags(TTextFormat Format);

// Drawing on a device context with the class library's font, pen and
// brush objects, which it selects into the DC when a call needs them.
class TCanvas : public TPersistent {
  VX_CLASS(TCanvas, TPersistent)
 public:
  TCanvas();
  ~TCanvas() override;

  // Made by CreateHandle when first needed; setting it does not take
  // ownership.
  HDC Handle();
  void SetHandle(HDC Value);
  bool HandleAllocated() const { return FHandle != nullptr; }

  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* Value) { FFont->Assign(Value); }
  TPen* Pen() const { return FPen.get(); }
  void SetPen(TPen* Value) { FPen->Assign(Value); }
  TBrush* Brush() const { return FBrush.get(); }
  void SetBrush(TBrush* Value) { FBrush->Assign(Value); }
  TPoint PenPos();
  void SetPenPos(TPoint Value);
  TCopyMode CopyMode() const { return FCopyMode; }
  void SetCopyMode(TCopyMode Value) { FCopyMode = Value; }
  // In logical coordinates.
  TRect ClipRect();
  // ExtTextOut options of TextOut and TextRect (ETO_RTLREADING, ...).
  Integer TextFlags() const { return FTextFlags; }
  void SetTextFlags(Integer Value) { FTextFlags = Value; }
  TCanvasOrientation CanvasOrientation();

  // Locking for drawing from several threads.
  void Lock();
  void Unlock();
  bool TryLock();
  Integer LockCount() const { return FLockCount; }

  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }
  const TNotifyEvent& OnChanging() const { return FOnChanging; }
  void SetOnChanging(TNotifyEvent Value) { FOnChanging = std::move(Value); }

  void Arc(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3, Integer X4, Integer Y4);
  void Chord(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3, Integer X4, Integer Y4);
  void Pie(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3, Integer X4, Integer Y4);
  void CopyRect(const TRect& Dest, TCanvas* Canvas, const TRect& Source);
  void Draw(Integer X, Integer Y, TGraphic* Graphic);
  void Draw(Integer X, Integer Y, TGraphic* Graphic, Byte Opacity);
  void StretchDraw(const TRect& R, TGraphic* Graphic);
  void StretchDraw(const TRect& R, TGraphic* Graphic, Byte Opacity);
  void DrawFocusRect(const TRect& R);
  void Ellipse(Integer X1, Integer Y1, Integer X2, Integer Y2);
  void Ellipse(const TRect& R) { Ellipse(R.Left, R.Top, R.Right, R.Bottom); }
  void FillRect(const TRect& R);
  void FrameRect(const TRect& R);
  void LineTo(Integer X, Integer Y);
  void MoveTo(Integer X, Integer Y);
  void Polygon(const std::vector<TPoint>& Points);
  void Polyline(const std::vector<TPoint>& Points);
  void Rectangle(Integer X1, Integer Y1, Integer X2, Integer Y2);
  void Rectangle(const TRect& R) { Rectangle(R.Left, R.Top, R.Right, R.Bottom); }
  void RoundRect(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3);
  void RoundRect(const TRect& R, Integer CX, Integer CY) { RoundRect(R.Left, R.Top, R.Right, R.Bottom, CX, CY); }
  // Forgets the selected objects, so that the next call selects them again.
  void Refresh();
  TSize TextExtent(const String& Text);
  Integer TextHeight(const String& Text) { return TextExtent(Text).cy; }
  Integer TextWidth(const String& Text) { return TextExtent(Text).cx; }
  void TextOut(Integer X, Integer Y, const String& Text);
  // Text at (X, Y) clipped to R; the background is filled unless the
  // brush is clear.
  void TextRect(const TRect& R, Integer X, Integer Y, const String& Text);
  // DrawTextEx with the format's flags; tfCalcRect measures into R, and
  // tfModifyString gives the shown text (ellipses) back in Text.
  void TextRect(TRect& R, String& Text, TTextFormat Format = TTextFormat());
  TColor Pixels(Integer X, Integer Y);
  void SetPixels(Integer X, Integer Y, TColor Value);

 protected:
  virtual void CreateHandle() {}
  virtual void Changed();
  virtual void Changing();
  void RequiredState(TCanvasState State);
  void DeselectHandles();

 private:
  void FontChanged(TObject*);
  void PenChanged(TObject*);
  void BrushChanged(TObject*);
  HDC FHandle = nullptr;
  TCanvasState FState;
  std::unique_ptr<TFont> FFont;
  std::unique_ptr<TPen> FPen;
  std::unique_ptr<TBrush> FBrush;
  TPoint FPenPos;
  TCopyMode FCopyMode = cmSrcCopy;
  Integer FTextFlags = 0;
  std::recursive_mutex FLock;
  Integer FLockCount = 0;
  TNotifyEvent FOnChange, FOnChanging;
};

// The canvas of a control: its DC comes from the controls unit, which
// sets the hooks that find and give back a control's DC.
class TControlCanvas : public TCanvas {
  VX_CLASS(TControlCanvas, TCanvas)
 public:
  TControlCanvas() = default;
  ~TControlCanvas() override;
  TControl* Control() const { return FControl; }
  void SetControl(TControl* Value);
  // A canvas over a plain window (when there is no control).
  HWND Window() const { return FWindow; }
  void SetWindow(HWND Value);
  // Gives the DC back; the next drawing call gets a new one.
  void FreeHandle();
  // ETO_RTLREADING when the control reads right to left.
  void UpdateTextFlags();

  using TGetControlDC = std::function<HDC(TControl* Control)>;
  using TReleaseControlDC = std::function<void(TControl* Control, HDC DC)>;
  using TControlRightToLeft = std::function<bool(TControl* Control)>;
  static void SetControlHooks(TGetControlDC Get, TReleaseControlDC Release, TControlRightToLeft RightToLeft);

 protected:
  void CreateHandle() override;

 private:
  TControl* FControl = nullptr;
  HWND FWindow = nullptr;
  HDC FDeviceContext = nullptr;
};

// ---------------------------------------------------------------------------
// Graphics

// A picture that can draw itself on a canvas and live in a stream. Blob
// fields and other stream-minded holders take its bytes through
// IStreamPersist.
class TGraphic : public TPersistent, public IStreamPersist {
  VX_CLASS(TGraphic, TPersistent)
 public:
  TGraphic() = default;
  ~TGraphic() override = default;

  bool Empty() const { return GetEmpty(); }
  Integer Width() const { return GetWidth(); }
  void SetWidth(Integer Value) { SetSize(Value, Height()); }
  Integer Height() const { return GetHeight(); }
  void SetHeight(Integer Value) { SetSize(Width(), Value); }
  virtual void SetSize(Integer AWidth, Integer AHeight);
  bool Modified() const { return FModified; }
  void SetModified(bool Value);
  bool Transparent() const { return GetTransparent(); }
  void SetTransparent(bool Value);
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

  void LoadFromStream(TStream* Stream) override = 0;
  void SaveToStream(TStream* Stream) override = 0;
  void LoadFromFile(const String& FileName);
  void SaveToFile(const String& FileName);

 protected:
  friend class TCanvas;
  friend class TPicture;
  virtual void Draw(TCanvas* ACanvas, const TRect& R) = 0;
  // The base draws into a copy and blends it; graphics that can blend override.
  virtual void DrawTransparent(TCanvas* ACanvas, const TRect& R, Byte Opacity);
  virtual bool GetEmpty() const = 0;
  virtual Integer GetWidth() const = 0;
  virtual Integer GetHeight() const = 0;
  virtual void SetGraphicSize(Integer AWidth, Integer AHeight) = 0;
  virtual bool GetTransparent() const { return FTransparent; }
  virtual void Changed(TObject* Sender);

 private:
  bool FModified = false;
  bool FTransparent = false;
  TNotifyEvent FOnChange;
};

using TGraphicClass = TClass;

enum TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };
// How a pf32bit bitmap's fourth byte counts: not at all, as straight alpha,
// or as alpha with the colours premultiplied by it.
enum TAlphaFormat { afIgnored, afDefined, afPremultiplied };
enum TBitmapHandleType { bmDIB, bmDDB };
enum TTransparentMode { tmAuto, tmFixed };

class TBitmapCanvas;

// A bitmap: a DIB section of its pixel format, bottom-up as in the class
// library, with a canvas that draws on it.
class TBitmap : public TGraphic {
  VX_CLASS(TBitmap, TGraphic)
 public:
  TBitmap();
  TBitmap(Integer AWidth, Integer AHeight);
  ~TBitmap() override;
  void Assign(TPersistent* Source) override;

  TCanvas* Canvas();
  HBITMAP Handle();
  // Takes over the bitmap (a DIB section or any other bitmap, copied into one).
  void SetHandle(HBITMAP Value);
  // Gives the handle to the caller, who then owns it; the bitmap is empty.
  HBITMAP ReleaseHandle();
  bool HandleAllocated() const { return FHandle != nullptr; }
  TBitmapHandleType HandleType() const { return FHandleType; }
  void SetHandleType(TBitmapHandleType Value) { FHandleType = Value; }
  TPixelFormat PixelFormat() const { return FPixelFormat; }
  void SetPixelFormat(TPixelFormat Value);
  TAlphaFormat AlphaFormat() const { return FAlphaFormat; }
  // Moving between afDefined and afPremultiplied converts the pixels.
  void SetAlphaFormat(TAlphaFormat Value);
  bool Monochrome() const { return FPixelFormat == pf1bit; }
  void SetMonochrome(bool Value) { SetPixelFormat(Value ? pf1bit : pfDevice); }
  bool IgnorePalette() const { return FIgnorePalette; }
  void SetIgnorePalette(bool Value) { FIgnorePalette = Value; }
  // Row 0 is the top; rows lie bottom-up in memory, as in the class
  // library. Raises EInvalidGraphicOperation "Scan line index out of range".
  void* ScanLine(Integer Row);
  // tmAuto: the colour of the bottom-left pixel.
  TColor TransparentColor();
  void SetTransparentColor(TColor Value);
  TTransparentMode TransparentMode() const { return FTransparentMode; }
  void SetTransparentMode(TTransparentMode Value);
  void SetSize(Integer AWidth, Integer AHeight) override;
  // The BMP format.
  void LoadFromStream(TStream* Stream) override;
  void SaveToStream(TStream* Stream) override;
  // A bitmap resource (a BMP file); EResNotFound when there is none.
  void LoadFromResourceName(HINSTANCE Instance, const String& ResName);
  void LoadFromResourceID(HINSTANCE Instance, Integer ResID);
  void Dormant() {}
  void FreeImage() {}
  // Pixels of TransparentColor become white, all others black, in a pf1bit image.
  void Mask(TColor TransparentColor);

 protected:
  void Draw(TCanvas* ACanvas, const TRect& R) override;
  void DrawTransparent(TCanvas* ACanvas, const TRect& R, Byte Opacity) override;
  bool GetEmpty() const override { return FWidth == 0 || FHeight == 0; }
  Integer GetWidth() const override { return FWidth; }
  Integer GetHeight() const override { return FHeight; }
  void SetGraphicSize(Integer AWidth, Integer AHeight) override { SetSize(AWidth, AHeight); }
  void Changed(TObject* Sender) override;

 private:
  friend class TBitmapCanvas;
  void NewImage(Integer AWidth, Integer AHeight, TPixelFormat Format, bool Keep);
  void FreeContext();
  void Clear();
  HBITMAP FHandle = nullptr;
  Byte* FBits = nullptr;
  Integer FWidth = 0, FHeight = 0;
  TPixelFormat FPixelFormat = pfDevice;
  TAlphaFormat FAlphaFormat = afIgnored;
  TBitmapHandleType FHandleType = bmDIB;
  bool FIgnorePalette = false;
  TColor FTransparentColor = clDefault;
  TTransparentMode FTransparentMode = tmAuto;
  std::unique_ptr<TBitmapCanvas> FCanvas;
};

// An icon: a 32-bit image with alpha, loaded from the ICO format.
class TIcon : public TGraphic {
  VX_CLASS(TIcon, TGraphic)
 public:
  TIcon();
  ~TIcon() override;
  void Assign(TPersistent* Source) override;
  // Reads an .ico file; of its images, the one of the system's icon size
  // (or the nearest) is shown. Bad data raises EInvalidGraphic and keeps
  // the icon as it was.
  void LoadFromStream(TStream* Stream) override;
  // Writes the file as it was loaded; an icon from a handle as an .ico
  // file of 32-bit images.
  void SaveToStream(TStream* Stream) override;
  // The image as a pf32bit bitmap with straight alpha (nullptr when empty).
  TBitmap* Bitmap() const { return FImage.get(); }
  void SetSize(Integer AWidth, Integer AHeight) override;
  // The icon's HICON, made on first use (nullptr when empty); the icon
  // keeps owning it. SetHandle takes Value over; ReleaseHandle gives the
  // handle to the caller, who destroys it.
  HICON Handle();
  void SetHandle(HICON Value);
  HICON ReleaseHandle();
  bool HandleAllocated() const { return FHandle != nullptr; }

 protected:
  void Draw(TCanvas* ACanvas, const TRect& R) override;
  bool GetEmpty() const override { return !FImage; }
  Integer GetWidth() const override;
  Integer GetHeight() const override;
  void SetGraphicSize(Integer AWidth, Integer AHeight) override { SetSize(AWidth, AHeight); }
  bool GetTransparent() const override { return true; }

 private:
  // Shows image Index of FImages.
  void ShowImage(std::size_t Index);
  void DropHandle();

  std::unique_ptr<TBitmap> FImage;
  TBytes FData;
  std::vector<TIconImage> FImages;
  std::size_t FCurrent = 0;
  HICON FHandle = nullptr;
};

// A metafile: recorded drawing that replays onto any canvas, scaled into
// the rectangle it is drawn in.
class TMetafile : public TGraphic {
  VX_CLASS(TMetafile, TGraphic)
 public:
  TMetafile();
  ~TMetafile() override;
  void Assign(TPersistent* Source) override;
  void Clear();
  HENHMETAFILE Handle() const { return FHandle; }
  // Takes the handle over.
  void SetHandle(HENHMETAFILE Value);
  bool Enhanced() const { return true; }
  void SetEnhanced(bool) {}
  // Size in 0.01 mm, and in pixels at the screen's resolution.
  Integer MMWidth() const;
  void SetMMWidth(Integer Value);
  Integer MMHeight() const;
  void SetMMHeight(Integer Value);
  String Description() const;
  void SetSize(Integer AWidth, Integer AHeight) override;
  // Metafiles live in memory: both raise EInvalidGraphicOperation.
  void LoadFromStream(TStream* Stream) override;
  void SaveToStream(TStream* Stream) override;

 protected:
  void Draw(TCanvas* ACanvas, const TRect& R) override;
  bool GetEmpty() const override { return FHandle == nullptr && FWidth == 0; }
  Integer GetWidth() const override;
  Integer GetHeight() const override;
  void SetGraphicSize(Integer AWidth, Integer AHeight) override { SetSize(AWidth, AHeight); }
  bool GetTransparent() const override { return true; }

 private:
  friend class TMetafileCanvas;
  HENHMETAFILE FHandle = nullptr;
  Integer FWidth = 0, FHeight = 0;  // 0.01 mm
};

// A canvas that records into a metafile; freeing it completes the metafile.
class TMetafileCanvas : public TCanvas {
  VX_CLASS(TMetafileCanvas, TCanvas)
 public:
  TMetafileCanvas(TMetafile* AMetafile, HDC ReferenceDevice);
  TMetafileCanvas(TMetafile* AMetafile, HDC ReferenceDevice, const String& CreatedBy, const String& Description);
  ~TMetafileCanvas() override;

 private:
  TMetafile* FMetafile;
};

// ---------------------------------------------------------------------------
// Pictures

// Holds one graphic of any registered class; files and streams pick the
// class by extension or by their first bytes.
class TPicture : public TPersistent {
  VX_CLASS(TPicture, TPersistent)
 public:
  TPicture();
  ~TPicture() override;
  void Assign(TPersistent* Source) override;

  TGraphic* Graphic() const { return FGraphic.get(); }
  // A copy of Value, of its class (nullptr clears the picture).
  void SetGraphic(TGraphic* Value);
  // The graphic as a bitmap: any other graphic is replaced by an empty bitmap.
  TBitmap* Bitmap();
  void SetBitmap(TBitmap* Value) { SetGraphic(Value); }
  TIcon* Icon();
  TMetafile* Metafile();
  Integer Width() const { return FGraphic ? FGraphic->Width() : 0; }
  Integer Height() const { return FGraphic ? FGraphic->Height() : 0; }
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

  // By extension; an unknown one raises EInvalidGraphic "Unknown picture
  // file extension (.xyz)".
  void LoadFromFile(const String& FileName);
  void SaveToFile(const String& FileName);
  // By the first bytes; data no registered class recognises raises
  // EInvalidGraphic.
  void LoadFromStream(TStream* Stream);
  void SaveToStream(TStream* Stream);

  // Recognises a class's data by its first bytes.
  using TSignatureTest = bool (*)(const Byte* Data, std::size_t Size);
  static void RegisterFileFormat(const String& Extension, const String& Description, TGraphicClass GraphicClass,
                                 TSignatureTest Test = nullptr);
  static void UnregisterGraphicClass(TGraphicClass GraphicClass);

 protected:
  // Another holder of pictures (a blob field) takes the graphic itself.
  void AssignTo(TPersistent* Dest) override;
  // Forms keep the picture as its graphic's own file data ("Data"), read
  // back by its first bytes; an empty picture writes nothing.
  void DefineProperties(TFiler* Filer) override;

 private:
  void Changed(TObject* Sender);
  void Replace(std::unique_ptr<TGraphic> Graphic);
  std::unique_ptr<TGraphic> FGraphic;
  TNotifyEvent FOnChange;
};

// The extension of a class ("bmp"), the dialog filter of a class and its
// descendants ("All (*.bmp;*.png)|*.bmp;*.png|Bitmaps (*.bmp)|*.bmp"), and
// the file mask alone.
String GraphicExtension(TGraphicClass GraphicClass);
String GraphicFilter(TGraphicClass GraphicClass);
String GraphicFileMask(TGraphicClass GraphicClass);
// A new, empty graphic of the class registered for an extension (with or
// without the dot), or nullptr.
TGraphic* CreateGraphicForExtension(const String& Extension);

}  // namespace vx
