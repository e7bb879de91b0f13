// Themes, colour approach and gradients, clip bracketing, the shared alpha
// bitmap, the progress bar, the graphic-provider registry, pictures of
// image fields and the self-placing picture.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/db/Fields.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/Math.h"
#include "platform/vcl/Themes.h"
#include "platform/win/Gdi.h"
#include "platform/win/UxTheme.h"
#include "toolctrls/ToolCtrlsVx.h"
#include "toolctrls/ToolCtrlsVxInternal.h"

namespace vx {

// Draws themed parts of controls and turns image blobs into pictures, sharing state through
// globals: the Windows version, one alpha bitmap, the provider list and a tree view theme handle.
// GetGraphicForField copies a blob to memory, skips a framework header, lets the registered
// providers choose a graphic class from the lead bytes and falls back to a bitmap. Clip regions
// travel in pairs: what a save call returns goes back to one restore call, which frees it. The
// point-pair gradient writes into the alpha bitmap instead of the canvas while that bitmap is
// captured. InitGraphicProviders has to run before a lookup can find a provider, and registering
// one runs it as well.
VX_IMPLEMENT_CLASS(TCacheAlphaBitmapVx)
VX_IMPLEMENT_CLASS(TGraphicProviderVx)
VX_IMPLEMENT_CLASS(TBMPGraphicProviderVx)
VX_IMPLEMENT_CLASS(TIconGraphicProviderVx)
VX_IMPLEMENT_CLASS(TPictureVx)

// ---------------------------------------------------------------------------
// Windows version

namespace {
// Holds its default value until SetWindowsVersionVx stores one, so version checks made earlier
// compare against that default.
TWindowsVersionVx GWindowsVersion;
}  // namespace

TWindowsVersionVx WindowsVersionVx() { return GWindowsVersion; }
void SetWindowsVersionVx(const TWindowsVersionVx& Value) { GWindowsVersion = Value; }

// Minor counts only when the major numbers are equal: version 10.0 passes a check for 6.1 on its
// major number alone, while 6.0 fails it.
bool CheckWin32VersionVx(Integer Major, Integer Minor) {
  return GWindowsVersion.Major > Major || (GWindowsVersion.Major == Major && GWindowsVersion.Minor >= Minor);
}

// ---------------------------------------------------------------------------
// Themes

bool ThemesEnabled() { return StyleServices()->ThemesEnabled(); }
// Needs both a themed session and version 6.0 or later, so turning themes off disables it on newer
// systems too.
bool ThemedSelectionEnabled() { return ThemesEnabled() && CheckWin32VersionVx(6, 0); }
bool CustomStyleActive() { return TStyleManager::IsCustomStyleActive(); }

// ---------------------------------------------------------------------------
// Colours and gradients

namespace {

// Rounds before clamping, so 255.4 becomes 255 and -0.6 becomes -1 and then 0. The clamp runs on
// the 64-bit result, before the value is narrowed to Integer.
Integer ClampChannel(Double V) { return static_cast<Integer>(std::clamp<Int64>(Round(V), 0, 255)); }

// Channels are kept as Double so that blending loses nothing before the final rounding. ColorToRGB
// comes first because a TColor may name a system colour, whose own bits are not channel values.
struct TRGBChannels {
  Double R, G, B;
  explicit TRGBChannels(TColor Color) {
    const TColorRef C = ColorToRGB(Color);
    R = GetRValue(C);
    G = GetGValue(C);
    B = GetBValue(C);
  }
};

}  // namespace

// Moves each channel Percent of the way to ToColor: from 100 to 200 at 25 percent gives 125. 0
// returns Color as plain RGB and 100 returns ToColor; a Percent outside that range overshoots and
// ClampChannel holds the result within 0 to 255.
TColor ApproachToColorVx(TColor Color, TColor ToColor, Integer Percent) {
  const TRGBChannels C(Color), T(ToColor);
  auto Step = [Percent](Double From, Double To) { return ClampChannel(From + (To - From) * Percent / 100.0); };
  return static_cast<TColor>(RGB(Step(C.R, T.R), Step(C.G, T.G), Step(C.B, T.B)));
}

namespace {

// ClampChannel's rounding (half to even) without its checks: the gradient's
// channels are finite.
Integer GradientChannel(Double V) { return static_cast<Integer>(std::clamp(std::nearbyint(V), 0.0, 255.0)); }

}  // namespace

void StdFillGradientVx(TCanvas* Canvas, const TRect& ARect, TColor TopColor, TColor BottomColor) {
  const Integer N = ARect.Height();
  if (N < 1) return;
  const TRGBChannels Top(TopColor), Bottom(BottomColor);
  // The first row gets TopColor and the last BottomColor, so N rows have N - 1 steps. Red from 200
  // to 100 over 5 rows falls by 25 a row and reaches 100 at I = 4. A single row would divide by
  // zero without the max and is painted in TopColor.
  const Integer Steps = std::max(N - 1, 1);
  const Double SR = (Top.R - Bottom.R) / Steps, SG = (Top.G - Bottom.G) / Steps, SB = (Top.B - Bottom.B) / Steps;
  const auto RowColor = [&](Integer I) {
    return static_cast<TColor>(
        RGB(GradientChannel(Top.R - SR * I), GradientChannel(Top.G - SG * I), GradientChannel(Top.B - SB * I)));
  };
  Canvas->Pen()->SetWidth(1);
  // A solid pen that copies paints each row exactly as a fill of the row
  // does: rows of one colour are then filled at once, and the pen ends in
  // the last row's colour as drawing row by row leaves it.
  TPen* Pen = Canvas->Pen();
  if (ARect.Width() > 1 && Pen->Style() == psSolid && Pen->Mode() == pmCopy) {
    // FillRect here is the GDI call on a raw DC, which bypasses the canvas's own brush; the canvas
    // brush therefore keeps its colour.
    const HDC DC = CanvasDCVx(Canvas);
    TColor Last = clNone;
    for (Integer I = 0; I < N;) {
      const TColor Color = RowColor(I);
      Integer J = I + 1;
      while (J < N && RowColor(J) == Color) ++J;
      const TRect Run(ARect.Left, ARect.Top + I, ARect.Right, ARect.Top + J);
      const HBRUSH Brush = CreateSolidBrush(static_cast<COLORREF>(Color));
      FillRect(DC, &Run, Brush);
      // The brush belongs to this run alone; without the delete each run would leak a GDI handle.
      DeleteObject(Brush);
      Last = Color;
      I = J;
    }
    Pen->SetColor(Last);
    return;
  }
  for (Integer I = 0; I < N; ++I) {
    Pen->SetColor(RowColor(I));
    const Integer Y = ARect.Top + I;
    if (ARect.Width() <= 1) {
      Canvas->MoveTo(ARect.Left, Y);
      Canvas->LineTo(ARect.Right, Y);
    } else {
      // With a pen one pixel wide, a rectangle one row high is all outline, so the pen's colour
      // decides the row and the brush has no interior to fill.
      Canvas->Rectangle(ARect.Left, Y, ARect.Right, Y + 1);
    }
  }
}

void FillGradientVx(TCanvas* Canvas, const TRect& ARect, TColor TopColor, TColor BottomColor) {
  StdFillGradientVx(Canvas, ARect, TopColor, BottomColor);
}

// Points holds the two ends of one line at indexes 2I and 2I + 1, relative to Origin. High is the
// last index to use, not a count: 5 gives three pairs, blended at 0, 0.5 and 1, and -1 gives none.
// The size test in the loop stops early if Points is shorter than High promises.
void FillGradientVx(TCanvas* Canvas, const TPoint& Origin, const TPointArrayVx& Points, Integer High, TColor Color1,
                    TColor Color2) {
  const Integer Pairs = (High + 1) / 2;
  const TRGBChannels C1(Color1), C2(Color2);
  const bool ToAlphaBitmap = CacheAlphaBitmapInUse();
  for (Integer I = 0; I < Pairs && std::size_t(2 * I + 1) < Points.size(); ++I) {
    const Double T = static_cast<Double>(I) / std::max(Pairs - 1, 1);
    const TColor Color = static_cast<TColor>(RGB(ClampChannel(C1.R - (C1.R - C2.R) * T),
                                                 ClampChannel(C1.G - (C1.G - C2.G) * T),
                                                 ClampChannel(C1.B - (C1.B - C2.B) * T)));
    Canvas->Pen()->SetColor(Color);
    const TPoint& P1 = Points[2 * I];
    const TPoint& P2 = Points[2 * I + 1];
    const TPoint From(Origin.X + P1.X, Origin.Y + P1.Y);
    // DrawHorzLine includes its last pixel whereas a GDI polyline leaves out its end point, hence
    // the - 1. From X 10 to 20 both branches paint pixels 10 to 19. The bitmap branch uses P1's
    // row throughout, so it suits horizontal pairs.
    if (ToAlphaBitmap)
      GetCacheAlphaBitmap(0, 0)->DrawHorzLine(From, P2.X - P1.X - 1, Color);
    else
      Canvas->Polyline({From, TPoint(Origin.X + P2.X, Origin.Y + P2.Y)});
  }
}

// ---------------------------------------------------------------------------
// Clipping

HRGN SelectClipRectangleVx(TCanvas* Canvas, const TRect& Rect) {
  const HDC DC = Canvas->Handle();
  HRGN Saved = SaveClipRegionVx(DC);
  IntersectClipRect(DC, Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
  return Saved;
}

void RestoreClipRectangleVx(TCanvas* Canvas, HRGN Rgn) { RestoreClipRegionVx(Canvas->Handle(), Rgn); }

namespace {
// Reaches the canvas's protected RequiredState through a member pointer.
struct TCanvasStateAccess : TCanvas {
  using TCanvas::RequiredState;
};
}  // namespace

// Brings the canvas's font, pen and brush into the DC before handing it out, so that raw GDI calls
// see the current canvas settings.
HDC CanvasDCVx(TCanvas* Canvas) {
  // The using declaration makes the name accessible, yet the pointer's type is still a member of
  // TCanvas. It can therefore be called on an ordinary TCanvas without casting the object to the
  // helper type.
  void (TCanvas::*Required)(TCanvasState) = &TCanvasStateAccess::RequiredState;
  (Canvas->*Required)(TCanvasState{csHandleValid, csFontValid, csPenValid, csBrushValid});
  return Canvas->Handle();
}

HRGN SaveClipRegionVx(HDC DC) {
  // GetClipRgn fills an existing region, so an empty one is created first. It returns 1 only when
  // the DC has a clip region; with none, or on an error, the unused region is deleted and null is
  // returned.
  HRGN Saved = CreateRectRgn(0, 0, 0, 0);
  if (GetClipRgn(DC, Saved) != 1) {
    DeleteObject(Saved);
    return nullptr;
  }
  return Saved;
}

// Consumes Saved: the handle must not be used or restored again. Selecting null removes the clip
// region, which matches a DC that had none when it was saved. SelectClipRgn works on a copy, so
// deleting Saved afterwards leaves the DC's clipping intact.
void RestoreClipRegionVx(HDC DC, HRGN Saved) {
  SelectClipRgn(DC, Saved);
  if (Saved) DeleteObject(Saved);
}

// ---------------------------------------------------------------------------
// The shared alpha bitmap

namespace {
TCacheAlphaBitmapVx* GCacheAlphaBitmap = nullptr;
}  // namespace

// Admits one user at a time. A second capture throws before anything changes, so the first
// holder's claim stands.
void TCacheAlphaBitmapVx::Capture() {
  if (FCaptured) throw Exception(SCacheAlphaBitmapCapturedVx);
  FCaptured = true;
}

void TCacheAlphaBitmapVx::DrawHorzLine(const TPoint& Point, Integer LineWidth, TColor Color) {
  // Rows outside the bitmap and starts beyond its right edge are dropped here, before ScanLine is
  // asked for a row that does not exist.
  if (Point.Y < 0 || Point.Y >= Height() || Point.X >= Width()) return;
  const Integer X0 = std::max(Point.X, 0);
  // X1 is inclusive, so LineWidth 0 paints one pixel and 9 paints ten. At width 100, a start of -5
  // with LineWidth 9 is cut to pixels 0 to 4. A line wholly to the left ends with X1 below X0 and
  // paints nothing.
  const Integer X1 = std::min(Point.X + LineWidth, Width() - 1);
  if (X1 < X0) return;
  const TColorRef C = ColorToRGB(Color);
  // Stores the pixel as alpha, red, green, blue from the high byte down, the reverse of a
  // TColorRef's colour order. Alpha is set to full here because plain GDI line drawing does not
  // supply it.
  const UInt32 Pixel = 0xFF000000u | (UInt32(GetRValue(C)) << 16) | (UInt32(GetGValue(C)) << 8) | GetBValue(C);
  UInt32* Row = static_cast<UInt32*>(ScanLine(Point.Y));
  std::fill(Row + X0, Row + X1 + 1, Pixel);
}

// Creates the bitmap on first use and afterwards only grows it: asking for 100 by 20 and then 50
// by 40 leaves 100 by 40. Callers may thus get a larger bitmap than they asked for, and 0 by 0
// fetches it without resizing. The global keeps ownership, so callers must not delete it.
TCacheAlphaBitmapVx* GetCacheAlphaBitmap(Integer Width, Integer Height) {
  if (!GCacheAlphaBitmap) {
    auto B = std::make_unique<TCacheAlphaBitmapVx>();
    B->SetPixelFormat(pf32bit);
    B->SetAlphaFormat(afDefined);
    SetBkMode(B->Canvas()->Handle(), TRANSPARENT);
    GCacheAlphaBitmap = B.release();
  }
  if (Width > GCacheAlphaBitmap->Width() || Height > GCacheAlphaBitmap->Height())
    GCacheAlphaBitmap->SetSize(std::max(Width, GCacheAlphaBitmap->Width()),
                               std::max(Height, GCacheAlphaBitmap->Height()));
  return GCacheAlphaBitmap;
}

bool CacheAlphaBitmapInUse() { return GCacheAlphaBitmap && GCacheAlphaBitmap->Captured(); }

// Pointers obtained earlier become invalid; a later GetCacheAlphaBitmap starts over with a new
// bitmap.
void FreeCacheAlphaBitmap() { FreeAndNil(GCacheAlphaBitmap); }

// ---------------------------------------------------------------------------
// Progress bar

namespace {

// The bar's share of its span; bounds without a span count as full when
// the value reached the maximum and as empty otherwise.
Double ProgressShare(Double Value, Double MinValue, Double MaxValue) {
  const Double Span = MaxValue - MinValue;
  if (Span <= 0) return Value >= MaxValue ? 1.0 : 0.0;
  return (Value - MinValue) / Span;
}

}  // namespace

// RoundTo takes a power of ten, hence the negated number of places. Value 1 in 0 to 3 with one
// decimal place gives 33.3%. The share is not limited, so a value beyond the bounds shows below 0
// or above 100 percent.
String ProgressBarTextVx(Double Value, Double MinValue, Double MaxValue, const TProgressBarParamsVx& Params) {
  if (Params.TextType == pbttAsPercent)
    return FloatToStr(RoundTo(ProgressShare(Value, MinValue, MaxValue) * 100, -Params.TextDecimalPlaces)) + "%";
  return FloatToStr(RoundTo(Value, -Params.TextDecimalPlaces));
}

void DrawProgressBarVx(Double Value, Double MinValue, Double MaxValue, TCanvas* Canvas, const TRect& ARect,
                       TColor FillColor, TColor FrameColor, TColor BackgroundColor, PProgressBarParamsVx Params) {
  // Works on a copy so that the caller's parameters stay unchanged. Without parameters the canvas
  // font is read now and set again before the text is drawn.
  TProgressBarParamsVx P;
  if (Params) {
    P = *Params;
  } else {
    P.FontName = Canvas->Font()->Name();
    P.FontColor = Canvas->Font()->Color();
    P.FontSize = Canvas->Font()->Size();
    P.FontStyle = Canvas->Font()->Style();
  }
  // clDefault takes the brush's present colour, so this must come before the brush is recoloured
  // below. clNone leaves the background unpainted.
  if (BackgroundColor == clDefault) BackgroundColor = Canvas->Brush()->Color();
  if (BackgroundColor != clNone) {
    Canvas->Brush()->SetColor(CheckSysColor(BackgroundColor));
    Canvas->FillRect(ARect);
  }

  const Double Share = ProgressShare(Value, MinValue, MaxValue);
  // A value below the minimum gives a negative share and thus length 0, not a bar running left. A
  // width of 100 with Indent 2 and a share of 0.5 gives 46.
  const Integer Length = Share > 0 ? static_cast<Integer>(Trunc(Share * (ARect.Width() - 4 * P.Indent))) : 0;
  TRect Bar(ARect.Left + P.Indent, ARect.Top + P.Indent, 0, ARect.Bottom - P.Indent);
  // A value at or above the maximum takes its right edge straight from the rectangle, so neither
  // truncation nor a share above 1 affects a full bar.
  if (Value >= MaxValue)
    Bar.Right = ARect.Right - P.Indent;
  else
    Bar.Right = std::min(ARect.Left + P.Indent + Length, ARect.Right);

  Canvas->Brush()->SetColor(CheckSysColor(FillColor));
  Canvas->Pen()->SetColor(CheckSysColor(FrameColor));
  const TRect Full(Bar.Left, Bar.Top, ARect.Right - P.Indent, Bar.Bottom);
  // pbfstVal frames the filled part alone; the other size type frames the whole span, which takes
  // two shapes, the bar first and the frame over it.
  if (P.FrameFigureType == pbfftRoundRect) {
    if (P.FrameSizeType == pbfstVal) {
      Canvas->RoundRect(Bar, 10, 5);
    } else {
      // The bar is outlined in its own colour so that no frame line shows at its moving end.
      Canvas->Pen()->SetColor(CheckSysColor(FillColor));
      Canvas->RoundRect(Bar, 5, 5);
      // The frame is drawn over the bar, so its interior must stay clear or it would cover what
      // was just filled.
      Canvas->Brush()->SetStyle(bsClear);
      Canvas->Pen()->SetColor(CheckSysColor(FrameColor));
      Canvas->RoundRect(Full, 5, 5);
    }
  } else if (P.FrameSizeType == pbfstVal) {
    Canvas->Rectangle(Bar);
  } else {
    Canvas->FillRect(Bar);
    Canvas->Brush()->SetColor(CheckSysColor(FrameColor));
    Canvas->FrameRect(Full);
  }

  if (!P.ShowText) return;
  const String Text = ProgressBarTextVx(Value, MinValue, MaxValue, P);
  Canvas->Font()->SetName(P.FontName);
  Canvas->Font()->SetColor(P.FontColor);
  Canvas->Font()->SetSize(P.FontSize);
  Canvas->Font()->SetStyle(P.FontStyle);
  Canvas->Brush()->SetStyle(bsClear);
  TSize Extent = Canvas->TextExtent(Text);
  // Applies just when the caller gave no parameters: text as tall as the bar is reduced by one
  // size, once, and may still be too tall. The extent is measured again because the position below
  // depends on it.
  if (!Params && Extent.cy >= ARect.Height() && FillColor != FrameColor) {
    Canvas->Font()->SetSize(Canvas->Font()->Size() - 1);
    Extent = Canvas->TextExtent(Text);
  }
  Integer X;
  switch (P.TextAlignment) {
    case taLeftJustify: X = ARect.Left + P.Indent + 3; break;
    case taRightJustify: X = ARect.Right - Extent.cx - P.Indent - 3; break;
    default: X = ARect.Left + ARect.Width() / 2 - Extent.cx / 2; break;
  }
  const Integer Y = ARect.Top + ARect.Height() / 2 - Extent.cy / 2;
  // Text wider than the bar would start left of it when centred or right-aligned; it is moved so
  // that its beginning stays visible.
  if (X < ARect.Left) X = ARect.Left + 1;
  Canvas->TextRect(TRect(X, Y, X + Extent.cx, Y + Extent.cy), X, Y, Text);
}

// ---------------------------------------------------------------------------
// Graphic providers

HTHEME ExplorerTreeviewTheme = nullptr;

namespace {

// Pairs a provider class, which identifies the entry, with the function that recognises its image
// data.
struct TProviderEntry {
  TGraphicProviderVxClass ProviderClass;
  TGetImageClassForStreamProcVx Proc;
};
// Newest first. A plain pointer, so that providers registering from their
// own start-up find it whatever order the units start in.
std::vector<TProviderEntry>* GProviders = nullptr;

}  // namespace

TGraphicClass TGraphicProviderVx::GetImageClassForStream(const void*) { return nullptr; }

TGraphicClass TBMPGraphicProviderVx::GetImageClassForStream(const void* Start) {
  return Start && GraphicSignature16Vx(Start) == 0x4D42u ? TBitmap::StaticClass() : nullptr;
}

// Claims no data, so a lookup passes on to the next provider.
TGraphicClass TIconGraphicProviderVx::GetImageClassForStream(const void*) { return nullptr; }

void InitGraphicProviders() {
  // An existing list ends the call at once, so repeated calls neither reset the providers nor open
  // the theme a second time.
  if (GProviders) return;
  GProviders = new std::vector<TProviderEntry>{{TBMPGraphicProviderVx::StaticClass(),
                                                &TBMPGraphicProviderVx::GetImageClassForStream}};
  // The popup list of the grids' interaction unit is made here too, once
  // that unit registers it.
  if (ThemesEnabled() && !ExplorerTreeviewTheme) {
    ExplorerTreeviewTheme = OpenThemeData(nullptr, "Explorer::Treeview");
    // Falls back to the plain tree view class if the Explorer variant has no theme data; the
    // handle stays null if both fail.
    if (!ExplorerTreeviewTheme) ExplorerTreeviewTheme = OpenThemeData(nullptr, "Treeview");
  }
}

// Clears both globals after freeing them, so a second call does nothing and a later
// InitGraphicProviders starts again with the bitmap provider alone.
void ReleaseGraphicProviders() {
  delete GProviders;
  GProviders = nullptr;
  if (ExplorerTreeviewTheme) {
    CloseThemeData(ExplorerTreeviewTheme);
    ExplorerTreeviewTheme = nullptr;
  }
}

void RegisterGraphicProviderVx(TGraphicProviderVxClass ProviderClass, TGetImageClassForStreamProcVx Proc) {
  // Creates the list first, which puts the bitmap provider in it before any other and so keeps it
  // last in the search.
  InitGraphicProviders();
  // A class registered twice keeps its first function and its place; the new Proc is ignored.
  for (const TProviderEntry& E : *GProviders)
    if (E.ProviderClass == ProviderClass) return;
  GProviders->insert(GProviders->begin(), TProviderEntry{ProviderClass, Proc});
}

// The first provider to return a class wins, so a newer one can take over data that an older one
// would also accept. Start must point to at least four readable bytes, since providers may read
// that many.
TGraphicClass GetImageClassForStreamVx(const void* Start) {
  if (!Start || !GProviders) return nullptr;
  for (const TProviderEntry& E : *GProviders)
    if (TGraphicClass C = E.Proc(Start)) return C;
  return nullptr;
}

Integer GetGraphicProvidersCount() { return GProviders ? static_cast<Integer>(GProviders->size()) : 0; }

// Index 0 is the newest provider, so registering another shifts the existing indexes up by one.
TGraphicProviderVxClass GetGraphicProviderClass(Integer Index) {
  if (!GProviders || Index < 0 || Index >= GetGraphicProvidersCount()) return nullptr;
  return (*GProviders)[static_cast<std::size_t>(Index)].ProviderClass;
}

// ---------------------------------------------------------------------------
// Pictures of image fields

namespace {

constexpr Integer GraphicHeaderSize = 8;

// The database framework's graphic header: count 1, type 0x0100 and the
// size of what follows.
bool IsGraphicHeader(const Byte* H, Int64 BlobSize) {
  const Word Count = GraphicSignature16Vx(H);
  const Word Type = GraphicSignature16Vx(H + 2);
  const UInt32 Size = GraphicSignature32Vx(H + 4);
  return Count == 1 && Type == 0x0100 && Int64(Size) == BlobSize - GraphicHeaderSize;
}

}  // namespace

// Returns null for a missing field or one that is not a blob, but a graphic object for an empty
// blob. The caller owns the result.
std::unique_ptr<TGraphic> GetGraphicForField(TField* Field) {
  if (!Field || !Field->IsBlob()) return nullptr;
  auto* Blob = dynamic_cast<TBlobField*>(Field);
  if (!Blob) return nullptr;
  TMemoryStream Stream;
  Blob->SaveToStream(&Stream);
  Stream.SetPosition(0);
  const Byte* Data = static_cast<const Byte*>(Stream.Memory());
  Int64 Start = 0;
  if (Blob->GraphicHeader() && Stream.Size() >= GraphicHeaderSize && IsGraphicHeader(Data, Stream.Size()))
    Start = GraphicHeaderSize;
  // LoadFromStream reads from the current position, so this is what makes it skip the header.
  Stream.SetPosition(Start);
  // The providers read four bytes: a shorter image is handed over padded.
  Byte Lead[4] = {};
  if (Stream.Size() > Start)  // an empty stream may have no memory at all
    std::memcpy(Lead, Data + Start, static_cast<std::size_t>(std::min<Int64>(4, Stream.Size() - Start)));
  TGraphicClass GraphicClass = GetImageClassForStreamVx(Lead);
  // Data that no provider recognises is tried as a bitmap, so loading may fail there instead of
  // this function returning null.
  if (!GraphicClass) GraphicClass = TBitmap::StaticClass();
  std::unique_ptr<TGraphic> Graphic(As<TGraphic>(GraphicClass->Create()));
  // An empty blob is an empty picture, as the class library's bitmap reads it.
  if (Stream.Size() > Start) Graphic->LoadFromStream(&Stream);
  if (auto* Bitmap = dynamic_cast<TBitmap*>(Graphic.get())) Bitmap->SetIgnorePalette(true);
  return Graphic;
}

// A field without a graphic passes null on to SetGraphic. The local graphic is destroyed on
// return.
void AssignPictureFromImageField(TField* Field, TPicture* Picture) {
  std::unique_ptr<TGraphic> Graphic = GetGraphicForField(Field);
  Picture->SetGraphic(Graphic.get());
}

std::unique_ptr<TPicture> GetPictureForField(TField* Field) {
  auto Picture = std::make_unique<TPicture>();
  AssignPictureFromImageField(Field, Picture.get());
  return Picture;
}

// ---------------------------------------------------------------------------
// TPictureVx

TRect TPictureVx::GetDestRect(const TRect& SrcRect, TImagePlacementVx Placement) {
  const Integer PW = Width(), PH = Height();
  const Integer RW = SrcRect.Width(), RH = SrcRect.Height();
  Integer W = PW, H = PH;
  // Resolved before anything else so that the sizing and the offset below see the same placement.
  // A picture larger than the rectangle in either direction is fitted; one that fits keeps its
  // size and is centred.
  if (Placement == ipReduceFitVx) Placement = (RW < PW || RH < PH) ? ipFitVx : ipCenterCenterVx;
  // Guards the ratios below against division by zero; an empty picture takes the rectangle's size
  // instead.
  const bool EmptyPicture = PW <= 0 || PH <= 0;
  if (Placement == ipFillVx) {
    if (EmptyPicture) {
      W = RW, H = RH;
    } else {
      W = static_cast<Integer>(Trunc(RH / (Double(PH) / PW)));
      H = RH;
      // Matching the height left a gap at the sides, so the width is matched instead and the
      // height overflows.
      if (W < RW) {
        H = static_cast<Integer>(Trunc((Double(PH) / PW) * RW));
        W = RW;
      }
    }
  } else if (Placement == ipFitVx) {
    if (EmptyPicture) {
      W = RW, H = RH;
    } else {
      H = static_cast<Integer>(Trunc(RW / (Double(PW) / PH)));
      W = RW;
      // Matching the width made the picture too tall, so the height is matched instead and the
      // width shrinks.
      if (H > RH) {
        W = static_cast<Integer>(Trunc(RH * (Double(PW) / PH)));
        H = RH;
      }
    }
  } else if (Placement == ipStretchVx) {
    W = RW, H = RH;
  }
  TRect R(SrcRect.Left, SrcRect.Top, SrcRect.Left + W, SrcRect.Top + H);
  const Integer DX = (RW - W) / 2, DY = (RH - H) / 2;
  TPoint Offset;
  switch (Placement) {
    case ipTopCenterVx: Offset = TPoint(DX, 0); break;
    case ipTopRightVx: Offset = TPoint(RW - W, 0); break;
    case ipCenterLeftVx: Offset = TPoint(0, DY); break;
    case ipCenterCenterVx: Offset = TPoint(DX, DY); break;
    case ipCenterRightVx: Offset = TPoint(RW - W, DY); break;
    case ipBottomLeftVx: Offset = TPoint(0, RH - H); break;
    case ipBottomCenterVx: Offset = TPoint(DX, RH - H); break;
    case ipBottomRightVx: Offset = TPoint(RW - W, RH - H); break;
    // One side matches the rectangle exactly, so centring is needed just along the other. For
    // ipFillVx that offset is zero or negative, for ipFitVx zero or positive.
    case ipFillVx: Offset = H == RH ? TPoint(DX, 0) : TPoint(0, DY); break;
    case ipFitVx: Offset = W == RW ? TPoint(0, DY) : TPoint(DX, 0); break;
    default: break;
  }
  MoveRect(R, R.Left + Offset.X, R.Top + Offset.Y);
  return R;
}

void TPictureVx::PaintTo(TCanvas* Canvas, const TRect& DestRect, TImagePlacementVx Placement, const TPoint&,
                         const TRect&) {
  if (!Graphic()) return;
  const TRect R = GetDestRect(DestRect, Placement);
  // The size test also keeps the loops finite, since a zero width or height would never advance X
  // or Y.
  if (Placement == ipTileVx && Width() > 0 && Height() > 0) {
    // Tiles keep their full size: 40 wide tiles across 100 start at 0, 40 and 80, and the last one
    // ends at 120.
    for (Integer Y = R.Top; Y < DestRect.Bottom; Y += Height())
      for (Integer X = R.Left; X < DestRect.Right; X += Width())
        Canvas->StretchDraw(TRect(X, Y, X + Width(), Y + Height()), Graphic());
    return;
  }
  Canvas->StretchDraw(R, Graphic());
}

}  // namespace vx
