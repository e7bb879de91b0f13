// Text output: the cell writers, rotated and stacked text, the measurer
// with word wrap, the painter of search hits and the right-to-left test.
// Text is UTF-8; positions, lengths and widths go per character (code
// point), so a character of several bytes is one width.

#include <algorithm>
#include <cmath>

#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"
#include "platform/win/Gdi.h"
#include "platform/win/Locale.h"
#include "toolctrls/ToolCtrlsVx.h"
#include "toolctrls/ToolCtrlsVxInternal.h"

namespace vx {

// ---------------------------------------------------------------------------
// The shared off-screen bitmap

namespace {

// Draws and measures text in table cells: straight, turned, stacked and with marked search hits.
// The writers first ask whether the device can show the brush colour exactly; if not, WriteText,
// WriteTextVx and a filling WriteRotatedTextVx draw in an off-screen bitmap and copy the cell from
// there. That bitmap is shared and counted by UsesBitmap and ReleaseBitmap, and TLockedDrawBitmap
// guards its use. MeasureTextVx and DrawHighlightedSubTextVx split text with the same WrapLines,
// so both break lines at the same places for the same width.
TBitmap* GDrawBitmap = nullptr;
// The bitmap exists exactly while this count is above 0.
Integer GUserCount = 0;

// Indexed by TAlignment, so the order left, right, centre must stay as it is. The same holds for
// the next table, which does not break lines at words.
constexpr UINT WriteTextAlignFlags[3] = {DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX,
                                         DT_RIGHT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX,
                                         DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX};
constexpr UINT AlignFlags[3] = {DT_LEFT | DT_EXPANDTABS | DT_NOPREFIX, DT_RIGHT | DT_EXPANDTABS | DT_NOPREFIX,
                                DT_CENTER | DT_EXPANDTABS | DT_NOPREFIX};
constexpr UINT RotatedAlignFlags[3] = {0x850, 0x852, 0x851};
// Indexed by the bool for right-to-left reading.
constexpr UINT RTLFlags[2] = {0, DT_RTLREADING};

// Halving as an unsigned 32-bit shift, as the older writer computes it.
Integer Shr1(Integer V) { return static_cast<Integer>(static_cast<UInt32>(V) >> 1); }

// GetNearestColor returns the colour the device would really show, so equality means that a plain
// fill gives the exact colour.
bool BrushIsDeviceColor(TCanvas* Canvas) {
  const TColorRef Brush = ColorToRGB(Canvas->Brush()->Color());
  return GetNearestColor(Canvas->Handle(), Brush) == Brush;
}

// The shared bitmap, locked and grown to W x H, with the cell canvas's
// font and brush, filled and set to draw text transparently. Without the
// unit started a bitmap of the caller's own stands in.
class TLockedDrawBitmap {
 public:
  TLockedDrawBitmap(TCanvas* Source, Integer W, Integer H) {
    if (!GDrawBitmap) FOwn = std::make_unique<TBitmap>();
    FBitmap = GDrawBitmap ? GDrawBitmap : FOwn.get();
    FBitmap->Canvas()->Lock();
    // The bitmap only grows, which saves a new allocation for each cell. It may thus be larger
    // than W x H, and only that part is filled, so callers must copy no more than that.
    if (W > FBitmap->Width() || H > FBitmap->Height())
      FBitmap->SetSize(std::max(W, FBitmap->Width()), std::max(H, FBitmap->Height()));
    TCanvas* C = FBitmap->Canvas();
    C->Font()->Assign(Source->Font());
    C->Brush()->Assign(Source->Brush());
    C->Brush()->SetStyle(bsSolid);
    C->FillRect(TRect(0, 0, W, H));
    SetBkMode(CanvasDCVx(C), TRANSPARENT);
  }
  // The body runs before the members are destroyed, so a bitmap held in FOwn still exists while it
  // is unlocked.
  ~TLockedDrawBitmap() { FBitmap->Canvas()->Unlock(); }
  // A copy would unlock the same canvas a second time.
  TLockedDrawBitmap(const TLockedDrawBitmap&) = delete;
  TLockedDrawBitmap& operator=(const TLockedDrawBitmap&) = delete;
  TCanvas* Canvas() const { return FBitmap->Canvas(); }

 private:
  std::unique_ptr<TBitmap> FOwn;
  TBitmap* FBitmap = nullptr;
};

}  // namespace

// Each call must be matched by one of ReleaseBitmap; the first user creates the bitmap.
void UsesBitmap() {
  if (GUserCount == 0) GDrawBitmap = new TBitmap;
  ++GUserCount;
}

void ReleaseBitmap() {
  // A surplus call leaves the count at 0. FreeAndNil also clears the pointer, by which
  // TLockedDrawBitmap sees that it needs a bitmap of its own.
  if (GUserCount > 0 && --GUserCount == 0) FreeAndNil(GDrawBitmap);
  FreeCacheAlphaBitmap();
}

TBitmap* DrawBitmap() { return GDrawBitmap; }
Integer DrawBitmapUserCount() { return GUserCount; }

// ---------------------------------------------------------------------------
// Transforms and fonts

bool CanvasHaveWorldTransform(TCanvas* Canvas) {
  XFORM X;
  if (!GetWorldTransform(Canvas->Handle(), &X)) return false;
  return X.eM11 != 1 || X.eM12 != 0 || X.eM21 != 0 || X.eM22 != 1 || X.eDx != 0 || X.eDy != 0;
}

namespace {

// Sine and cosine that are exact at multiples of 90 degrees, so that turned
// text lands on whole pixels.
Double ExactTrig(Double V) {
  const Double R = std::round(V);
  // The cosine of 90 degrees comes out near 6e-17 instead of 0; such a value is replaced by the
  // whole number next to it, any other stays as it is.
  return std::fabs(V - R) < 1e-12 ? R : V;
}

}  // namespace

// Angle is in degrees. With -90 the sine is -1 and a point (x, y) goes to (y, -x), so text that
// ran to the right now runs upwards.
void RotateCanvas(TCanvas* Canvas, Integer Angle) {
  const Double A = Angle * M_PI / 180.0;
  const Double C = ExactTrig(std::cos(A)), S = ExactTrig(std::sin(A));
  XFORM X;
  X.eM11 = static_cast<float>(C);
  X.eM12 = static_cast<float>(S);
  X.eM21 = static_cast<float>(-S);
  X.eM22 = static_cast<float>(C);
  const HDC DC = Canvas->Handle();
  if (CanvasHaveWorldTransform(Canvas)) {
    // Multiplying from the left applies the turn first and the transform already set after it, so
    // an outer shift or scale is kept.
    ModifyWorldTransform(DC, &X, MWT_LEFTMULTIPLY);
  } else {
    // SetWorldTransform fails unless the advanced graphics mode has been set before.
    SetGraphicsMode(DC, GM_ADVANCED);
    SetWorldTransform(DC, &X);
  }
}

// Escapement is in tenths of a degree, 900 for a quarter turn. The caller becomes responsible for
// the returned handle.
HFONT CreateRotatedFont(TFont* Font, Integer Escapement) {
  LOGFONT L;
  L.lfHeight = Font->Height();
  L.lfWidth = 0;
  L.lfEscapement = Escapement;
  L.lfOrientation = Escapement;
  L.lfWeight = Font->Style().Contains(fsBold) ? FW_BOLD : FW_NORMAL;
  L.lfItalic = Font->Style().Contains(fsItalic);
  L.lfUnderline = Font->Style().Contains(fsUnderline);
  L.lfStrikeOut = Font->Style().Contains(fsStrikeOut);
  L.lfCharSet = Font->Charset();
  // Raster fonts cannot be turned freely, so the font mapper is held to TrueType fonts.
  L.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  L.lfClipPrecision = 0;
  L.lfQuality = 0;
  L.lfPitchAndFamily = Font->Pitch() == fpVariable ? VARIABLE_PITCH
                       : Font->Pitch() == fpFixed  ? FIXED_PITCH
                                                   : DEFAULT_PITCH;
  const String Face = SameText(Font->Name(), "Default") ? DefFontData().Name : Font->Name();
  // The face field holds 31 characters and the terminator.
  const String Cut = Copy(Face, 1, 31);
  // Zeroing the field first leaves a terminator behind the name, as at most its size less one byte
  // is copied.
  std::fill(std::begin(L.lfFaceName), std::end(L.lfFaceName), '\0');
  std::copy_n(Cut.data(), std::min<std::size_t>(Cut.size(), sizeof(L.lfFaceName) - 1), L.lfFaceName);
  return CreateFontIndirect(&L);
}

// ---------------------------------------------------------------------------
// The cell writers

void WriteText(TCanvas* ACanvas, const TRect& ARect, Integer DX, Integer DY, const String& Text,
               TAlignment Alignment) {
  // An exact colour allows a single call that fills the cell and writes one clipped line. The
  // bitmap path below also breaks lines at words.
  if (BrushIsDeviceColor(ACanvas)) {
    const Integer TextW = ACanvas->TextWidth(Text);
    Integer X;
    switch (Alignment) {
      case taRightJustify: X = ARect.Right - TextW - 3; break;
      // A cell from 10 to 110 and a text 41 wide give 10 + 50 - 20 = 40. DX plays no part in
      // centred or right-aligned text here.
      case taCenter: X = ARect.Left + Shr1(ARect.Right - ARect.Left) - Shr1(TextW); break;
      default: X = ARect.Left + DX; break;
    }
    WindowsExtTextOut(CanvasDCVx(ACanvas), X, ARect.Top + DY, ETO_CLIPPED | ETO_OPAQUE, &ARect, Text,
                      Utf8Length(Text));
    return;
  }
  const Integer W = ARect.Width(), H = ARect.Height();
  TLockedDrawBitmap B(ACanvas, W, H);
  TRect R(DX, DY, W - 1, H - 1);
  DrawTextVx(CanvasDCVx(B.Canvas()), Text, -1, R, WriteTextAlignFlags[Alignment]);
  ACanvas->CopyRect(ARect, B.Canvas(), TRect(0, 0, W, H));
}

namespace {

struct TTextStepParams {
  Integer DX, DY;
  TAlignment Alignment;
  TTextLayout Layout;
  bool MultyL, EndEllipsis;
  Integer LeftMarg, RightMarg;
  bool RightToLeftReading, ForceSingleLine;
};

// The DrawTextEx step shared by the bitmap and the text-drawing paths.
void DrawTextOnCanvas(TCanvas* Canvas, TRect R, const String& Text, const TTextStepParams& P) {
  // With neither flag the text keeps its own line breaks but is not wrapped.
  UINT Flags = P.MultyL ? DT_WORDBREAK : (P.ForceSingleLine ? DT_SINGLELINE : 0);
  if (P.EndEllipsis) Flags |= DT_END_ELLIPSIS;
  Flags |= AlignFlags[P.Alignment] | RTLFlags[P.RightToLeftReading];
  DRAWTEXTPARAMS Params;
  Params.cbSize = 20;
  Params.iLeftMargin = P.LeftMarg;
  Params.iRightMargin = P.RightMarg;
  if (P.Alignment == taLeftJustify) R.Left += P.DX;
  // Cutting DX off the right side moves centred text left by half of DX.
  if (P.Alignment == taCenter) R.Right -= P.DX;
  const HDC DC = CanvasDCVx(Canvas);
  Integer TextH = 0;
  if (P.Layout != tlTop) {
    // DT_CALCRECT overwrites the rectangle and DrawTextEx may write to the parameters, so the
    // measuring works on copies. A top layout needs no height and skips it.
    TRect Calc = R;
    DRAWTEXTPARAMS CalcParams = Params;
    TextH = DrawTextEx(DC, Text, &Calc, Flags | DT_CALCRECT, &CalcParams);
  }
  const TRect Inset = R;
  switch (P.Layout) {
    case tlTop: R.Top += P.DY; break;
    // In a cell from 0 to 40 a text 16 high starts at 12. In a cell from 0 to 20 a text 48 high
    // starts at -14, which is the case the clipping below handles.
    case tlCenter: R.Top = (R.Bottom + R.Top - TextH) / 2; break;
    case tlBottom: R.Top = R.Bottom - TextH - P.DY; break;
  }
  // Right alignment keeps DX to the edge beside the left margin.
  if (P.Alignment == taRightJustify) Params.iRightMargin = Params.iLeftMargin + P.DX;
  // A text taller than its cell starts above it: keep it inside the cell,
  // unless a transform makes the rectangle no device rectangle.
  HRGN Saved = nullptr;
  bool Restricted = false;
  // DrawTextEx clips to the rectangle it is given, and that now reaches above the cell.
  if (R.Top < Inset.Top && !CanvasHaveWorldTransform(Canvas)) {
    Saved = SaveClipRegionVx(DC);
    Restricted = true;
    IntersectClipRect(DC, Inset.Left, Inset.Top, Inset.Right, Inset.Bottom);
  }
  TScopeGuard Restore([&] {
    // The flag, not the handle, tells whether there is something to undo, so a null Saved is not
    // mistaken for an unchanged clip region.
    if (Restricted) RestoreClipRegionVx(DC, Saved);
  });
  DrawTextEx(DC, Text, &R, Flags, &Params);
}

// The width of a text on the quick path: bold and italic faces overhang,
// so DrawText measures them for alignments that need the true width.
Integer QuickPathTextWidth(TCanvas* Canvas, const String& Text, TAlignment Alignment) {
  const TFontStyles Style = Canvas->Font()->Style();
  if (Alignment != taLeftJustify && (Style.Contains(fsBold) || Style.Contains(fsItalic))) {
    // Without word breaking DT_CALCRECT widens the right side to fit the text; as the left side is
    // 0, R.Right is the width.
    TRect R(0, 0, 1, 0);
    DrawText(CanvasDCVx(Canvas), Text, &R, DT_CALCRECT | DT_NOPREFIX);
    return R.Right;
  }
  return Canvas->TextWidth(Text);
}

}  // namespace

// Takes one of three ways: through the bitmap for a colour the device cannot show, a quick
// TextRect for a plain single line, or DrawTextOnCanvas for wrapping, margins, ellipsis and long
// text. The first two tests decide, so their order matters.
void WriteTextVx(TCanvas* ACanvas, const TRect& ARect, bool FillRect, Integer DX, Integer DY, const String& Text,
                 TAlignment Alignment, TTextLayout Layout, bool MultyL, bool EndEllipsis, Integer LeftMarg,
                 Integer RightMarg, bool RightToLeftReading, bool ForceSingleLine) {
  const TTextStepParams P{DX,       DY,        Alignment,          Layout,         MultyL, EndEllipsis,
                          LeftMarg, RightMarg, RightToLeftReading, ForceSingleLine};
  // A colour the device cannot show goes through the bitmap: the cell is
  // filled there whatever FillRect says.
  if (!BrushIsDeviceColor(ACanvas)) {
    const Integer W = ARect.Width(), H = ARect.Height();
    TLockedDrawBitmap B(ACanvas, W, H);
    DrawTextOnCanvas(B.Canvas(), TRect(0, 0, W, H), Text, P);
    ACanvas->CopyRect(ARect, B.Canvas(), TRect(0, 0, W, H));
    return;
  }

  TBrush* Brush = ACanvas->Brush();
  const TColor SavedColor = Brush->Color();
  const TBrushStyle SavedStyle = Brush->Style();
  // Without FillRect both ways below set the brush to clear; the guard puts style and colour back
  // on every exit.
  TScopeGuard RestoreBrush([&] {
    if (!FillRect) {
      Brush->SetStyle(SavedStyle);
      Brush->SetColor(SavedColor);
    }
  });

  if (!MultyL && LeftMarg == 0 && RightMarg == 0 && !EndEllipsis && Utf8Length(Text) <= 0x8000 && ForceSingleLine) {
    const Integer TextW = QuickPathTextWidth(ACanvas, Text, Alignment);
    Integer X;
    switch (Alignment) {
      case taRightJustify: X = ARect.Right - TextW - DX - 1; break;
      // Shr1 treats its argument as unsigned, so a negative width would become a huge number; an
      // inverted or empty cell therefore uses 0.
      case taCenter: X = ARect.Right > ARect.Left ? ARect.Left + Shr1(ARect.Right - ARect.Left) - Shr1(TextW) : 0; break;
      default: X = ARect.Left + DX; break;
    }
    Integer Y = ARect.Top;
    const Integer TextH = ACanvas->TextHeight(Text);
    // Only a text that fits is centred or set to the bottom; a taller one starts at the top, so
    // its beginning stays readable.
    if (Layout != tlTop && ARect.Height() - DY > TextH)
      Y = Layout == tlCenter ? (ARect.Bottom + ARect.Top - TextH) / 2 - DY : ARect.Bottom - TextH - 2 * DY;
    if (!FillRect) Brush->SetStyle(bsClear);
    if (RightToLeftReading) ACanvas->SetTextFlags(ACanvas->TextFlags() | ETO_RTLREADING);
    ACanvas->TextRect(ARect, X, Y + DY, Text);
    return;
  }

  if (FillRect)
    ACanvas->FillRect(ARect);
  else
    Brush->SetStyle(bsClear);
  DrawTextOnCanvas(ACanvas, ARect, Text, P);
}

Integer WriteTextVerticalVx(TCanvas* ACanvas, const TRect& ARect, bool FillRect, Integer DX, Integer DY,
                            const String& Text, TAlignment Alignment, TTextLayout Layout, bool MultyL,
                            bool EndEllipsis, bool) {
  const HDC DC = ACanvas->Handle();
  // Saving the whole device state also keeps the graphics mode and transform that RotateCanvas
  // changes; the guard brings them back even after an exception.
  const Integer Saved = SaveDC(DC);
  TScopeGuard Restore([&] { RestoreDC(DC, Saved); });
  RotateCanvas(ACanvas, -90);
  // The cell in turned coordinates: (10, 20, 30, 100) becomes (-100, 10, -20, 30). Its first
  // corner (-100, 10) is mapped to (10, 100), the cell's lower left, where the text begins.
  const TRect Turned(-ARect.Bottom, ARect.Left, -ARect.Top, ARect.Left + ARect.Width());
  WriteTextVx(ACanvas, Turned, FillRect, DX, DY, Text, Alignment, Layout, MultyL, EndEllipsis, 0, 0, false, false);
  return 0;
}

// Turns the font instead of the canvas. The result is the length of the text with its overhang,
// the same whether it is drawn or only measured.
Integer WriteRotatedTextVx(TCanvas* ACanvas, const TRect& ARect, bool FillRect, Integer DX, Integer DY,
                           const String& Text, TAlignment Alignment, TTextLayout Layout, Integer Angle, bool,
                           bool CalcTextExtent) {
  const bool DeviceColor = BrushIsDeviceColor(ACanvas);
  // T is the given bottom and B the given top.
  const Integer T = ARect.Bottom, B = ARect.Top;
  TFont SavedFont;
  SavedFont.Assign(ACanvas->Font());
  TScopeGuard RestoreFont([&] { ACanvas->Font()->Assign(&SavedFont); });
  // Angle is in degrees and the font wants tenths, so 90 is passed as 900.
  ACanvas->Font()->SetHandle(CreateRotatedFont(ACanvas->Font(), Angle * 10));

  const HDC DC = CanvasDCVx(ACanvas);
  TEXTMETRIC Metrics;
  GetTextMetrics(DC, &Metrics);
  Integer Overhang = Metrics.tmOverhang;
  if ((Metrics.tmPitchAndFamily & TMPF_TRUETYPE) && Metrics.tmItalic) {
    OUTLINETEXTMETRIC Outline;
    // A slanted TrueType face leans out by its height times the slope. With 16 pixels without the
    // internal leading, a run of 20 and a rise of 100 the overhang is 3. The test for a zero rise
    // prevents a division by zero.
    if (GetOutlineTextMetrics(DC, sizeof(Outline), &Outline) && Outline.otmsCharSlopeRise != 0)
      Overhang = (Metrics.tmHeight - Metrics.tmInternalLeading) * Outline.otmsCharSlopeRun /
                 Outline.otmsCharSlopeRise;
  }
  const TSize Extent = ACanvas->TextExtent(Text);
  const Integer Result = Extent.cx + Overhang;
  // Leaves before anything is painted; the guard still restores the font.
  if (CalcTextExtent) return Result;

  // The turned text's rectangle spans the same pixels as the cell.
  const TRect Cell(ARect.Left, std::min(T, B), ARect.Right, std::max(T, B));
  if (FillRect && !DeviceColor) {
    const Integer W = ARect.Right - ARect.Left, H = T - B;
    TLockedDrawBitmap Bitmap(ACanvas, W, H);
    TRect R(DX, H - 1, W - 1, DY);
    DrawText(CanvasDCVx(Bitmap.Canvas()), Text, &R, RotatedAlignFlags[Alignment]);
    ACanvas->CopyRect(Cell, Bitmap.Canvas(), TRect(0, 0, W, H));
    return Result;
  }
  Integer X, Y;
  switch (Alignment) {
    // For upright text the line height is what takes up room across the cell, hence Extent.cy and
    // not the length.
    case taRightJustify: X = ARect.Right - Extent.cy; break;
    case taCenter: X = ARect.Left + (ARect.Right - ARect.Left) / 2 - (Extent.cy + Metrics.tmOverhang) / 2; break;
    default: X = ARect.Left + DX; break;
  }
  // The text runs up from Y. Measured from the exchanged edges a top or
  // bottom layout would start it outside the cell, so those two take the
  // cell's own top and bottom; the centre is the same either way.
  switch (Layout) {
    // With Top 20, a length of 50 and an overhang of 3 the text starts at 73 and ends at the top
    // edge.
    case tlTop: Y = ARect.Top + Extent.cx + Overhang; break;
    case tlBottom: Y = ARect.Bottom - DY; break;
    // With T 100, B 20 and a total length of 53 this is 100 - 40 + 26 = 86, so the text runs from
    // 86 up to 33, around the middle at 60.
    default: Y = T - (T - B) / 2 + (Extent.cx + Overhang) / 2; break;
  }
  TBrush* Brush = ACanvas->Brush();
  const TBrushStyle SavedStyle = Brush->Style();
  TScopeGuard RestoreBrush([&] { Brush->SetStyle(SavedStyle); });
  if (!FillRect) Brush->SetStyle(bsClear);
  ACanvas->TextRect(Cell, X, Y, Text);
  return Result;
}

// When only measuring, the result is the height of the column, such as 80 for five characters in
// rows of 16; after drawing it is -1.
Integer WriteOneUnderOtherCharsTextVx(TCanvas* ACanvas, const TRect& ARect, bool FillRect, Integer DX, Integer DY,
                                      const String& Text, TAlignment Alignment, TTextLayout Layout,
                                      bool CalcTextExtent) {
  if (FillRect) ACanvas->FillRect(ARect);
  ACanvas->Brush()->SetStyle(bsClear);
  TEXTMETRIC Metrics;
  GetTextMetrics(CanvasDCVx(ACanvas), &Metrics);
  const Integer RowH = Metrics.tmHeight + Metrics.tmExternalLeading;
  const std::u32string Chars = Utf8Decode(Text);
  const Integer Count = static_cast<Integer>(Chars.size());
  if (CalcTextExtent) return Count * RowH;

  // The widest character of the font sets the column width, so that all characters are centred on
  // one axis.
  const Integer CharW = Metrics.tmMaxCharWidth;
  Integer X;
  switch (Alignment) {
    case taRightJustify: X = ARect.Right - CharW - DX; break;
    case taCenter: X = (ARect.Right + ARect.Left - CharW) / 2; break;
    default: X = ARect.Left + DX; break;
  }
  Integer Y;
  switch (Layout) {
    case tlBottom: Y = ARect.Bottom - Count * RowH - DY; break;
    case tlCenter: Y = (ARect.Top + ARect.Bottom - Count * RowH) / 2; break;
    default: Y = ARect.Top + DY; break;
  }
  // The column is not fitted to the cell: centred or bottom text that is too tall starts above it,
  // and the clip cuts it off at the edges.
  HRGN Saved = SelectClipRectangleVx(ACanvas, ARect);
  TScopeGuard Restore([&] { RestoreClipRectangleVx(ACanvas, Saved); });
  for (Char Ch : Chars) {
    // A single line without margins or ellipsis satisfies the quick path of WriteTextVx.
    WriteTextVx(ACanvas, TRect(X, Y, X + CharW, Y + RowH), false, 0, 0, CharToStr(Ch), taCenter, tlCenter, false,
                false, 0, 0, false, true);
    Y += RowH;
  }
  return -1;
}

// ---------------------------------------------------------------------------
// Measuring with word wrap

namespace {

struct TTextLine {
  Integer Start;   // first character, 0-based
  Integer Length;  // in characters
  Integer Width;   // in pixels
};

// The width of each character: the differences of successive extents.
std::vector<Integer> CharWidths(TCanvas* Canvas, const String& Text, TSize& Extent) {
  std::vector<Integer> W = GetTextExtentPointVx(Canvas, Text, Extent);
  // Going backwards, each step subtracts a neighbour that is still a running total: 7, 12, 20
  // becomes 7, 5, 8.
  for (std::size_t I = W.size(); I-- > 1;) W[I] -= W[I - 1];
  return W;
}

// Where the line that starts at Start ends (the start of the next line),
// with its width.
Integer NextLineStart(const std::u32string& T, Integer Start, Integer MaxWidth, Integer& LineWidth,
                      const std::vector<Integer>& W, bool WordWrap) {
  const Integer N = static_cast<Integer>(T.size());
  Integer Width = 0, AfterSpace = -1, AfterSpaceWidth = 0;
  for (Integer I = Start; I < N; ++I) {
    const Char Ch = T[I];
    Width += W[I];
    if (WordWrap && (Ch == 13 || Ch == 10)) {
      LineWidth = Width;
      // A CR LF pair ends the line as one, unless it closes the text.
      if (Ch == 13 && I + 1 < N && T[I + 1] == 10 && I + 1 < N - 1) return I + 2;
      return I + 1;
    }
    if (Ch == U' ') {
      AfterSpace = I + 1;
      AfterSpaceWidth = Width;
    }
    // A word wider than MaxWidth is not split: with no space seen yet the line runs on past the
    // limit to the next space, line break or the end.
    if (Width > MaxWidth && AfterSpace >= 0) {
      if (WordWrap) {
        LineWidth = AfterSpaceWidth;
        return AfterSpace;
      }
      // Without wrapping the line stops at the character that overflows, provided a space came
      // before it.
      LineWidth = Width;
      return I + 1;
    }
  }
  LineWidth = Width;
  return N;
}

std::vector<TTextLine> WrapLines(const std::u32string& T, Integer MaxWidth, const std::vector<Integer>& W,
                                 bool WordWrap) {
  std::vector<TTextLine> Lines;
  const Integer N = static_cast<Integer>(T.size());
  Integer Start = 0;
  for (;;) {
    Integer Width = 0;
    const Integer End = NextLineStart(T, Start, MaxWidth, Width, W, WordWrap);
    Lines.push_back(TTextLine{Start, End - Start, Width});
    // Without wrapping there is one line, and characters after its end belong to none. With
    // wrapping End always lies beyond Start while text is left, so the loop ends.
    if (End >= N || !WordWrap) break;
    Start = End;
  }
  return Lines;
}

// Adds the widths from From up to but not including To; positions outside the text add nothing.
Integer SumWidths(const std::vector<Integer>& W, Integer From, Integer To) {
  Integer S = 0;
  for (Integer I = std::max(From, 0); I < To && I < static_cast<Integer>(W.size()); ++I) S += W[I];
  return S;
}

}  // namespace

void MeasureTextVx(TCanvas* Canvas, Integer MaxWidth, const String& Text, bool WordWrap, TSize& Size) {
  Size = TSize(0, 0);
  if (Text.empty()) return;
  TSize Extent;
  const std::vector<Integer> W = CharWidths(Canvas, Text, Extent);
  const std::vector<TTextLine> Lines = WrapLines(Utf8Decode(Text), MaxWidth, W, WordWrap);
  for (const TTextLine& L : Lines) Size.cx = std::max(Size.cx, L.Width);
  // Each line counts with the height of the unwrapped text: the three lines of the "ab cd ef"
  // example at height 16 give 30 x 48. An empty text has returned 0 x 0 before.
  Size.cy = static_cast<Integer>(Lines.size()) * Extent.cy;
}

// ---------------------------------------------------------------------------
// Search hits

bool CheckRightToLeftFirstCharVx(const String& Text, bool Default) {
  if (Text.empty()) return false;
  WORD Type = C2_NOTAPPLICABLE;
  // LOCALE_INVARIANT is known from Windows 5.1 on.
  const LCID Locale = CheckWin32VersionVx(5, 1) ? LOCALE_INVARIANT : LOCALE_SYSTEM_DEFAULT;
  if (!GetStringTypeEx(Locale, CT_CTYPE2, Text.c_str(), 1, &Type)) return Default;
  if (Type == C2_RIGHTTOLEFT || Type == C2_ARABICNUMBER) return true;
  if (Type == C2_LEFTTORIGHT) return false;
  return Default;
}

// Finds the hits, assigns each to a wrapped line and then paints it again over the text in the
// highlight colour. OutOfViewCount reports the hits that fall in no line or start beyond the right
// or bottom edge.
void DrawHighlightedSubTextVx(TCanvas* Canvas, const TRect& ARect, Integer DX, Integer DY, const String& Text,
                              TAlignment Alignment, TTextLayout Layout, bool MultyL, bool, Integer, Integer, bool,
                              const String& SearchText, bool CaseInsensitive, bool WholeWords, bool FirstHitAtStart,
                              TColor HighlightColor, Integer, TColor, Integer& OutOfViewCount) {
  OutOfViewCount = 0;
  std::vector<Integer> Hits;
  if (!GetAllStrEntry(Text, SearchText, Hits, CaseInsensitive, WholeWords, FirstHitAtStart) || Hits.empty()) return;
  const bool RightToLeft = CheckRightToLeftFirstCharVx(Text, false);
  const Integer CellW = ARect.Width(), CellH = ARect.Height();

  Integer VOffset = DY;
  if (Layout != tlTop) {
    TRect Calc(0, 0, CellW, 0);
    const Integer H = DrawText(CanvasDCVx(Canvas), Text, &Calc, DT_NOPREFIX | DT_CALCRECT | DT_WORDBREAK);
    VOffset = CellH / 2 - H / 2;
  }
  TSize Extent;
  const std::vector<Integer> W = CharWidths(Canvas, Text, Extent);
  const std::u32string Chars = Utf8Decode(Text);
  const std::vector<TTextLine> Lines = WrapLines(Chars, CellW - DX, W, MultyL);
  const Integer LineH = Extent.cy;
  // Every hit is taken to be as many characters long as the search text.
  const Integer HitLength = Utf8Length(SearchText);

  struct THit {
    Integer X, Y, Start, LineWidth, LineOffset;
  };
  std::vector<THit> Painted;
  for (Integer Pos : Hits) {
    bool InLine = false;
    for (std::size_t Li = 0; Li < Lines.size(); ++Li) {
      const TTextLine& L = Lines[Li];
      // Hits count characters from 0, like the line starts, so both compare directly.
      if (Pos < L.Start || Pos >= L.Start + L.Length) continue;
      InLine = true;
      Integer Offset;
      switch (Alignment) {
        // Repeats the placing of WriteTextVx, one extra pixel included, so that the marks lie on
        // the text already drawn.
        case taRightJustify: Offset = CellW - L.Width - DX - 1; break;
        case taCenter: Offset = (CellW - L.Width) / 2; break;
        default: Offset = DX; break;
      }
      Painted.push_back(THit{SumWidths(W, L.Start, Pos), static_cast<Integer>(Li) * LineH, Pos, L.Width, Offset});
    }
    // Happens without wrapping, when the hit lies behind the point where the single line was cut.
    if (!InLine) ++OutOfViewCount;
  }

  TSavedCanvasColorsVx SavedColors(Canvas);
  Canvas->Brush()->SetColor(HighlightColor);
  Canvas->Font()->SetColor(clWindowText);
  for (const THit& H : Painted) {
    const Integer HitW = SumWidths(W, H.Start, H.Start + HitLength);
    TRect R(ARect.Left + H.LineOffset + H.X, ARect.Top + VOffset + H.Y, 0, 0);
    if (RightToLeft) R.Left = ARect.Left + H.LineOffset + H.LineWidth - H.X - HitW;
    R.Right = R.Left + HitW;
    R.Bottom = R.Top + LineH;
    const String Sub = Utf8Encode(Chars.substr(static_cast<std::size_t>(H.Start), static_cast<std::size_t>(HitLength)));
    DrawTextVx(Canvas, Sub, R);
    // A hit that is cut off but starts inside the cell is not counted.
    if (R.Left > ARect.Right || R.Top > ARect.Bottom) ++OutOfViewCount;
  }
}

}  // namespace vx
