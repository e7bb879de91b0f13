#pragma once
// Realized fonts and shaped text, shared by the drawing sources of
// platform/win. A realized font is a logical font at one device size; it
// keeps its metrics, the advance of every character asked for and the
// texts it shaped, so that measuring and drawing the same text again does
// not shape it again.

#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/win/Gdi.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_font_face cairo_font_face_t;
typedef struct _cairo_scaled_font cairo_scaled_font_t;
typedef struct _cairo_font_options cairo_font_options_t;
typedef struct _PangoLayout PangoLayout;
typedef struct _PangoFontDescription PangoFontDescription;

namespace vx::gdi {

class TRealFont;

// A text shaped in one realized font. Simple text (characters of the
// font's own, no right-to-left or combining marks) is a list of glyphs with
// their pen positions, without kerning, as GDI places them; other text is
// a pango layout.
struct TShapedText {
  std::shared_ptr<TRealFont> Font;
  String Text;
  bool Complex = false;
  bool RightToLeft = false;
  PangoLayout* Layout = nullptr;
  double LayoutBaseline = 0;
  std::vector<UInt32> Glyphs;
  std::vector<double> GlyphX;
  // Per code point, the extent from the start to after it (pixels).
  std::vector<Integer> Caret;
  // Complex text placed with explicit advances: the glyphs of each font at
  // their pen positions (pixels, baseline at y = 0), drawn instead of Layout.
  struct TPlacedGlyphs {
    cairo_scaled_font_t* Font = nullptr;  // referenced
    std::vector<UInt32> Glyphs;
    std::vector<double> X, Y;
  };
  std::vector<TPlacedGlyphs> Placed;
  Integer Width = 0;
  TShapedText() = default;
  TShapedText(const TShapedText&) = delete;
  TShapedText& operator=(const TShapedText&) = delete;
  ~TShapedText();
};

class TRealFont : public std::enable_shared_from_this<TRealFont> {
 public:
  // Use RealizeFont.
  TRealFont() = default;
  ~TRealFont();
  TRealFont(const TRealFont&) = delete;
  TRealFont& operator=(const TRealFont&) = delete;

  LOGFONT Log;
  // Em height in device pixels and the horizontal stretch (lfWidth).
  Integer EmPx = 12;
  double XScale = 1;
  String Family;
  String Style;
  // Metrics in device pixels.
  TEXTMETRIC TM;
  OUTLINETEXTMETRIC OTM;
  double UnderlinePos = 1, UnderlineSize = 1, StrikePos = 3, StrikeSize = 1;

  cairo_font_face_t* Face = nullptr;
  cairo_scaled_font_t* Scaled = nullptr;
  PangoFontDescription* Desc = nullptr;

  // The glyph and advance of a character; Found is false when the font
  // does not have it.
  struct TGlyph {
    UInt32 Index = 0;
    Integer Advance = 0;
    bool Found = false;
  };
  TGlyph Glyph(Char C);
  // The text shaped (cached). The caller holds FontLock() or not: the
  // cache locks itself.
  std::shared_ptr<const TShapedText> Shape(const String& Text, bool RightToLeft);
  // Width in pixels of Text.
  Integer Width(const String& Text) { return Shape(Text, false)->Width; }

  // The coverage of a glyph drawn with its origin on a whole pixel, as the
  // image compositor draws it: 8-bit alpha, row by row, its first pixel at
  // (Left, Top) from the origin. Kept for the font's life, so that text
  // drawn again is blended from the cache instead of going through cairo.
  // nullptr when the cache is full (the caller draws through cairo).
  struct TGlyphMask {
    Integer Left = 0, Top = 0, Width = 0, Height = 0;
    std::vector<Byte> Alpha;
  };
  const TGlyphMask* Mask(UInt32 Index);

 private:
  friend std::shared_ptr<TRealFont> RealizeFont(const LOGFONT& Log, double DeviceHeight, double XScale);
  std::shared_ptr<const TShapedText> ShapeCached(const String& Text, bool RightToLeft);
  std::shared_ptr<const TShapedText> ShapeSimple(const String& Text, const std::u32string& Chars);
  std::shared_ptr<const TShapedText> ShapeComplex(const String& Text, bool RightToLeft);
  std::unordered_map<Char, TGlyph> FGlyphs;
  TGlyph FAscii[128];
  bool FAsciiDone[128] = {};
  // Most recently used texts first.
  std::list<std::pair<String, std::shared_ptr<const TShapedText>>> FRecent;
  std::unordered_map<String, decltype(FRecent)::iterator> FIndex;
  std::list<std::pair<String, std::shared_ptr<const TShapedText>>> FRecentRtl;
  std::unordered_map<String, decltype(FRecent)::iterator> FIndexRtl;
  std::mutex FMaskLock;
  std::unordered_map<UInt32, std::unique_ptr<TGlyphMask>> FMasks;
  // The masks of the first glyph indexes, published once made: text drawn
  // again finds them without the lock (masks are never removed).
  static constexpr UInt32 kQuickMasks = 512;
  std::atomic<const TGlyphMask*> FQuickMasks[kQuickMasks] = {};
};

// The realized font of a logical font whose height (lfHeight's magnitude,
// or the default height for 0) is DeviceHeight device pixels: an em height
// for a negative lfHeight, a cell height otherwise. XScale stretches it
// horizontally (lfWidth, anisotropic mapping). Cached.
std::shared_ptr<TRealFont> RealizeFont(const LOGFONT& Log, double DeviceHeight, double XScale);
// Simple text placed anew: each code point advances by its entry of
// Advances (pixels, logical order).
std::shared_ptr<const TShapedText> PlaceSimple(const std::shared_ptr<TRealFont>& Font, const String& Text,
                                               const std::vector<double>& Advances);
// Complex text placed anew: each cluster (in visual order, left to right)
// advances by the sum of Advances (pixels, one per code point in logical
// order) of its code points, as ExtTextOut places text with explicit
// advances; a right-to-left run thus starts with its first character at
// the right. Glyphs keep their place inside their cluster.
std::shared_ptr<const TShapedText> PlaceComplex(const TShapedText& Shaped, const std::vector<double>& Advances);
// The font options every text is drawn with.
const cairo_font_options_t* TextFontOptions();
// Draws a shaped text (local coordinates, baseline at y = 0) on cr.
void ShowShapedText(cairo_t* Cr, const TShapedText& Text);

}  // namespace vx::gdi
