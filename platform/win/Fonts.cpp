/*
 * Turns logical font descriptions into realized fonts with Windows-style metrics, and shapes,
 * places and draws text with them. RealizeFont picks a face through Pango and fontconfig, reads
 * its tables through FreeType and caches the result. Shape then measures a string either glyph by
 * glyph or through a Pango layout, and ShowShapedText draws whichever form it is given. The font
 * system is built on first use, so a configuration file has to be chosen before any other call
 * here needs it. One recursive lock guards that system and the glyph and shape caches, while glyph
 * masks have a lock of their own.
 */
#include "platform/win/Fonts.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <tuple>

#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include "platform/rtl/Resources.h"
#include "platform/rtl/StrUtils.h"
#include "platform/win/FontsInternal.h"
#include "platform/win/GdiInternal.h"

namespace vx {

namespace gdi {

namespace {

constexpr std::size_t kShapeCacheSize = 512;

// Identifies a realized font. Sizes are stored as integers so that tiny floating-point differences
// do not create separate fonts: a height of 12.5 pixels is kept as 800 sixty-fourths. CellHeight
// is needed because the same number gives a different em size when it means the whole cell.
struct TFontKey {
  String Face;
  LONG Weight;
  BYTE Italic, CharSet, PitchAndFamily;
  bool CellHeight;
  Int64 Height64, Width64, Aspect1024;
  friend bool operator<(const TFontKey& A, const TFontKey& B) {
    return std::tie(A.Face, A.Weight, A.Italic, A.CharSet, A.PitchAndFamily, A.CellHeight, A.Height64, A.Width64,
                    A.Aspect1024) < std::tie(B.Face, B.Weight, B.Italic, B.CharSet, B.PitchAndFamily, B.CellHeight,
                                             B.Height64, B.Width64, B.Aspect1024);
  }
};

struct TFontSystem {
  FcConfig* Config = nullptr;
  PangoFontMap* Map = nullptr;
  PangoContext* Context = nullptr;
  PangoContext* ContextRtl = nullptr;
  cairo_font_options_t* Options = nullptr;
  String Source;
  // Underline and strike-out do not change the realized font; the key
  // leaves them out and TextMetrics puts them back.
  std::map<TFontKey, std::shared_ptr<TRealFont>> Fonts;
  UInt64 Shapes = 0;
};

String& ConfigFileOverride() {
  static String* S = new String;
  return *S;
}

// Set once System has been built and read under FontLock; from then on SetFontConfigurationFile
// refuses, as the configuration is already loaded.
bool GInitialized = false;

// Tries in turn the file set by the program, the one from the environment, the compiled-in
// resource and the machine's configuration. The word "system" goes straight to the last. A file
// that cannot be parsed falls through to the resource, and Source records which one was really
// used.
FcConfig* LoadConfiguration(String& Source) {
  String File = ConfigFileOverride();
  if (File.empty())
    if (const char* Env = std::getenv("VEXOR_FONTCONFIG_FILE")) File = Env;
  if (File == "system") {
    Source = "system";
    return FcInitLoadConfigAndFonts();
  }
  if (!File.empty()) {
    FcConfig* C = FcConfigCreate();
    if (FcConfigParseAndLoad(C, reinterpret_cast<const FcChar8*>(File.c_str()), FcTrue) && FcConfigBuildFonts(C)) {
      Source = File;
      return C;
    }
    FcConfigDestroy(C);
  }
  if (HRSRC R = FindResource(HInstance(), TResourceId("fonts"), TResourceId("FONTS"))) {
    const void* Data = LockResource(LoadResource(HInstance(), R));
    // Copied into a String because the parser expects zero-terminated text, while a resource is
    // only known by its size.
    const String Text(static_cast<const char*>(Data), SizeofResource(HInstance(), R));
    FcConfig* C = FcConfigCreate();
    if (FcConfigParseAndLoadFromMemory(C, reinterpret_cast<const FcChar8*>(Text.c_str()), FcTrue) &&
        FcConfigBuildFonts(C)) {
      Source = "(compiled-in)";
      return C;
    }
    FcConfigDestroy(C);
  }
  // Without the project's configuration the machine's own is better than none.
  Source = "system";
  return FcInitLoadConfigAndFonts();
}

// Built on the first call and kept for the life of the process. The two contexts differ only in
// base direction, so that a layout's paragraph direction follows the caller's choice instead of
// being guessed from the text.
TFontSystem& System() {
  static TFontSystem* F = [] {
    auto* S = new TFontSystem;
    S->Config = LoadConfiguration(S->Source);
    S->Map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(S->Map), S->Config);
    S->Options = cairo_font_options_create();
    cairo_font_options_set_antialias(S->Options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(S->Options, CAIRO_HINT_STYLE_SLIGHT);
    // With hinted metrics cairo rounds advances to whole pixels, which fits the integer widths and
    // carets used for simple text.
    cairo_font_options_set_hint_metrics(S->Options, CAIRO_HINT_METRICS_ON);
    cairo_font_options_set_subpixel_order(S->Options, CAIRO_SUBPIXEL_ORDER_DEFAULT);
    S->Context = pango_font_map_create_context(S->Map);
    pango_cairo_context_set_font_options(S->Context, S->Options);
    pango_context_set_base_dir(S->Context, PANGO_DIRECTION_LTR);
    S->ContextRtl = pango_font_map_create_context(S->Map);
    pango_cairo_context_set_font_options(S->ContextRtl, S->Options);
    pango_context_set_base_dir(S->ContextRtl, PANGO_DIRECTION_RTL);
    GInitialized = true;
    return S;
  }();
  return *F;
}

// Folds ASCII only, leaving UTF-8 bytes alone. It is used for the cache key, so "Arial" and
// "ARIAL" share one font.
String Lower(const String& S) {
  String R = S;
  for (char& C : R)
    if (C >= 'A' && C <= 'Z') C = static_cast<char>(C - 'A' + 'a');
  return R;
}

// The family name fontconfig is asked for.
String RequestedFamily(const LOGFONT& Log) {
  // The length is bounded because a name that fills the array has no closing zero.
  const String Face(Log.lfFaceName, strnlen(Log.lfFaceName, LF_FACESIZE));
  if (!Face.empty()) return Face;
  const BYTE Family = Log.lfPitchAndFamily & 0xF0;
  if ((Log.lfPitchAndFamily & 3) == FIXED_PITCH || Family == FF_MODERN) return "monospace";
  if (Family == FF_ROMAN) return "serif";
  return "sans-serif";
}

// Characters that need real shaping, right-to-left ordering or combining.
bool NeedsShaping(Char C) {
  if (C < 0x300) return false;
  if (C < 0x370) return true;                   // combining diacritics
  if (C >= 0x0590 && C < 0x1E00) return true;   // Hebrew, Arabic, Indic, Thai, ...
  if (C >= 0x1AB0 && C < 0x1B00) return true;
  if (C >= 0x1DC0 && C < 0x1E00) return true;
  if (C >= 0x200B && C <= 0x200F) return true;  // zero-width and direction marks
  if (C >= 0x202A && C <= 0x202E) return true;
  if (C >= 0x2066 && C <= 0x2069) return true;
  if (C >= 0x20D0 && C < 0x2100) return true;
  if (C >= 0xFB1D && C < 0xFE00) return true;
  if (C >= 0xFE20 && C < 0xFE30) return true;
  if (C >= 0xFE70 && C < 0xFF00) return true;
  // Surrogate values and everything beyond 0xFFFF, emoji among them, go to Pango; the rest of
  // 0xE000 to 0xFFFF does not.
  if (C >= 0xD800) return C < 0xE000 || C >= 0x10000;
  return false;
}

}  // namespace

// Recursive because functions that hold it call others that take it again: ShapeCached calls Glyph
// for each character.
std::recursive_mutex& FontLock() {
  static auto* M = new std::recursive_mutex;
  return *M;
}

const cairo_font_options_t* TextFontOptions() {
  std::lock_guard G(FontLock());
  return System().Options;
}

// Releases the layout and the font references that PlaceComplex took for its runs.
TShapedText::~TShapedText() {
  if (Layout) g_object_unref(Layout);
  for (TPlacedGlyphs& P : Placed)
    if (P.Font) cairo_scaled_font_destroy(P.Font);
}

TRealFont::~TRealFont() {
  if (Scaled) cairo_scaled_font_destroy(Scaled);
  if (Face) cairo_font_face_destroy(Face);
  if (Desc) pango_font_description_free(Desc);
}

// Returns the cached coverage bitmap of a glyph, making it on first use. nullptr means the caller
// has to draw through cairo; a glyph without ink gives a mask of zero size instead. Masks are
// never removed while the font lives, so the pointers stay valid without the lock.
const TRealFont::TGlyphMask* TRealFont::Mask(UInt32 Index) {
  // A few thousand glyphs of a few hundred bytes each; beyond that (large
  // scripts in many sizes) drawing goes through cairo as before.
  // Big glyphs (display sizes) are drawn through cairo too.
  constexpr std::size_t MaxMasks = 4096;
  constexpr double MaxSide = 128;
  // Low glyph numbers are read without locking. The acquire load pairs with the release store at
  // the end, so a thread that sees the pointer also sees the finished mask.
  if (Index < kQuickMasks)
    if (const TGlyphMask* Quick = FQuickMasks[Index].load(std::memory_order_acquire)) return Quick;
  std::lock_guard G(FMaskLock);
  auto It = FMasks.find(Index);
  if (It != FMasks.end()) return It->second.get();
  if (FMasks.size() >= MaxMasks || !Scaled) return nullptr;
  cairo_glyph_t Gl{Index, 0, 0};
  cairo_text_extents_t E;
  cairo_scaled_font_glyph_extents(Scaled, &Gl, 1, &E);
  // Written as a negation so that a NaN extent is turned away too. The nullptr is cached, which
  // saves measuring the glyph again.
  if (!(E.width < MaxSide && E.height < MaxSide)) return FMasks.emplace(Index, nullptr).first->second.get();
  auto M = std::make_unique<TGlyphMask>();
  if (E.width > 0 && E.height > 0) {
    // Hinting and antialiasing may reach a pixel past the ink box.
    M->Left = Integer(std::floor(E.x_bearing)) - 2;
    M->Top = Integer(std::floor(E.y_bearing)) - 2;
    M->Width = Integer(std::ceil(E.x_bearing + E.width)) + 2 - M->Left;
    M->Height = Integer(std::ceil(E.y_bearing + E.height)) + 2 - M->Top;
    cairo_surface_t* S = cairo_image_surface_create(CAIRO_FORMAT_A8, M->Width, M->Height);
    cairo_t* Cr = cairo_create(S);
    cairo_set_scaled_font(Cr, Scaled);
    cairo_set_source_rgba(Cr, 1, 1, 1, 1);
    // Moves the glyph so that the corner at Left, Top lands on pixel 0, 0. With an x bearing of
    // 0.4 and a width of 5.2, Left is -2 and Width 10, and the origin is drawn at x 2.
    Gl.x = -M->Left;
    Gl.y = -M->Top;
    cairo_show_glyphs(Cr, &Gl, 1);
    cairo_destroy(Cr);
    cairo_surface_flush(S);
    const Byte* Data = cairo_image_surface_get_data(S);
    const int Stride = cairo_image_surface_get_stride(S);
    // Keep only the rows and columns that have coverage.
    Integer X0 = M->Width, X1 = 0, Y0 = M->Height, Y1 = 0;
    // X1 and Y1 end one past the last covered pixel. If coverage spans columns 2 to 7, X0 is 2 and
    // X1 is 8, so a Left of -2 becomes 0 and the width 6. With no coverage X0 stays above X1 and
    // the mask is left empty.
    for (Integer Y = 0; Y < M->Height; ++Y)
      for (Integer X = 0; X < M->Width; ++X)
        if (Data[std::ptrdiff_t(Y) * Stride + X]) {
          X0 = std::min(X0, X), X1 = std::max(X1, X + 1);
          Y0 = std::min(Y0, Y), Y1 = std::max(Y1, Y + 1);
        }
    if (X0 < X1) {
      M->Alpha.resize(std::size_t(X1 - X0) * std::size_t(Y1 - Y0));
      for (Integer Y = Y0; Y < Y1; ++Y)
        std::memcpy(M->Alpha.data() + std::size_t(Y - Y0) * std::size_t(X1 - X0),
                    Data + std::ptrdiff_t(Y) * Stride + X0, std::size_t(X1 - X0));
      M->Left += X0, M->Top += Y0, M->Width = X1 - X0, M->Height = Y1 - Y0;
    } else {
      M->Width = M->Height = 0;
    }
    cairo_surface_destroy(S);
  } else {
    M->Width = M->Height = 0;
  }
  const TGlyphMask* Made = FMasks.emplace(Index, std::move(M)).first->second.get();
  if (Index < kQuickMasks) FQuickMasks[Index].store(Made, std::memory_order_release);
  return Made;
}

// Looks up one character in this face alone, without fallback. Found false makes ShapeCached use
// Pango, which can take the character from another font. Misses are cached as well. ASCII has its
// own array so that common text avoids the map.
TRealFont::TGlyph TRealFont::Glyph(Char C) {
  std::lock_guard G(FontLock());
  if (C < 128 && FAsciiDone[C]) return FAscii[C];
  if (C >= 128) {
    auto It = FGlyphs.find(C);
    if (It != FGlyphs.end()) return It->second;
  }
  TGlyph R;
  if (C >= 0x20 && C != 0x7F) {
    // The FreeType face is shared with cairo and may be used only between lock and unlock; the
    // extents call comes after the unlock since cairo locks the face itself.
    if (FT_Face Ft = cairo_ft_scaled_font_lock_face(Scaled)) {
      R.Index = FT_Get_Char_Index(Ft, C);
      cairo_ft_scaled_font_unlock_face(Scaled);
    }
    R.Found = R.Index != 0;
    if (R.Found) {
      cairo_glyph_t Gl{R.Index, 0, 0};
      cairo_text_extents_t E;
      cairo_scaled_font_glyph_extents(Scaled, &Gl, 1, &E);
      R.Advance = static_cast<Integer>(std::lround(E.x_advance));
    }
  } else {
    R.Found = true;  // control characters take no room
  }
  if (C < 128) {
    FAscii[C] = R;
    FAsciiDone[C] = true;
  } else {
    FGlyphs[C] = R;
  }
  return R;
}

std::shared_ptr<const TShapedText> TRealFont::Shape(const String& Text, bool RightToLeft) {
  // A text is mostly measured and then drawn, so the thread keeps its last
  // result and the calls after the first skip the lock and the lookup. A
  // shaped text depends on its font, text and direction alone, and it holds
  // its font: the font seen here cannot be another at the same address.
  struct TLastShaped {
    const TRealFont* Font = nullptr;
    bool RightToLeft = false;
    std::shared_ptr<const TShapedText> Shaped;
  };
  thread_local TLastShaped Last;
  // Shaped is dereferenced only after Font matched, and Font is set only together with it, so the
  // empty initial state is never touched.
  if (Last.Font == this && Last.RightToLeft == RightToLeft && Last.Shaped->Text == Text) return Last.Shaped;
  std::shared_ptr<const TShapedText> R = ShapeCached(Text, RightToLeft);
  if (R->Font.get() == this) {
    Last.Font = this;
    Last.RightToLeft = RightToLeft;
    Last.Shaped = R;
  }
  return R;
}

// Keeps the most recently used results, up to kShapeCacheSize for each direction of each font. The
// list holds them in order of use and the map finds an entry by its text.
std::shared_ptr<const TShapedText> TRealFont::ShapeCached(const String& Text, bool RightToLeft) {
  std::lock_guard G(FontLock());
  auto& Recent = RightToLeft ? FRecentRtl : FRecent;
  auto& Index = RightToLeft ? FIndexRtl : FIndex;
  auto It = Index.find(Text);
  if (It != Index.end()) {
    // Splicing moves the node without copying it, so the iterator stored in the map stays valid.
    Recent.splice(Recent.begin(), Recent, It->second);
    return It->second->second;
  }
  std::u32string Chars = Utf8Decode(Text);
  // Right-to-left text always takes the Pango route. For the rest, a single character that needs
  // shaping or is absent from the face sends the whole string there.
  bool Complex = RightToLeft;
  for (Char C : Chars) {
    if (Complex) break;
    if (NeedsShaping(C) || !Glyph(C).Found) Complex = true;
  }
  std::shared_ptr<const TShapedText> R = Complex ? ShapeComplex(Text, RightToLeft) : ShapeSimple(Text, Chars);
  System().Shapes++;
  Recent.emplace_front(Text, R);
  Index[Text] = Recent.begin();
  if (Recent.size() > kShapeCacheSize) {
    // The map entry goes first, as its key is read from the list node removed next. Callers still
    // holding the evicted result keep it alive through their shared pointer.
    Index.erase(Recent.back().first);
    Recent.pop_back();
  }
  return R;
}

// Places glyphs one after another by their rounded advances. Caret holds the right edge of each
// character: advances 7 and 3 give GlyphX 0 and 7, Caret 7 and 10, and Width 10. Characters with
// glyph 0, such as control characters, get a caret but no glyph, so Glyphs can be shorter than
// Caret.
std::shared_ptr<const TShapedText> TRealFont::ShapeSimple(const String& Text, const std::u32string& Chars) {
  auto R = std::make_shared<TShapedText>();
  R->Font = shared_from_this();
  R->Text = Text;
  R->Glyphs.reserve(Chars.size());
  R->GlyphX.reserve(Chars.size());
  R->Caret.reserve(Chars.size());
  Integer X = 0;
  for (Char C : Chars) {
    const TGlyph Gl = Glyph(C);
    if (Gl.Index != 0) {
      R->Glyphs.push_back(Gl.Index);
      R->GlyphX.push_back(X);
    }
    X += Gl.Advance;
    R->Caret.push_back(X);
  }
  R->Width = X;
  return R;
}

// Lets Pango handle ordering, combining and font fallback, and keeps the layout for drawing. Desc
// carries no horizontal stretch, so each width read from the layout is multiplied by XScale. Runs
// under the lock taken by ShapeCached.
std::shared_ptr<const TShapedText> TRealFont::ShapeComplex(const String& Text, bool RightToLeft) {
  TFontSystem& Sys = System();
  auto R = std::make_shared<TShapedText>();
  R->Font = shared_from_this();
  R->Text = Text;
  R->Complex = true;
  R->RightToLeft = RightToLeft;
  R->Layout = pango_layout_new(RightToLeft ? Sys.ContextRtl : Sys.Context);
  pango_layout_set_font_description(R->Layout, Desc);
  pango_layout_set_auto_dir(R->Layout, FALSE);
  // Keeps line breaks from splitting the layout; PlaceComplex reads its first line only.
  pango_layout_set_single_paragraph_mode(R->Layout, TRUE);
  pango_layout_set_text(R->Layout, Text.data(), static_cast<int>(Text.size()));
  PangoRectangle Logical;
  pango_layout_get_extents(R->Layout, nullptr, &Logical);
  // Pango counts in units of 1/1024 pixel: a logical width of 10240 with an XScale of 1.5 gives 15
  // pixels.
  R->Width = static_cast<Integer>(std::lround(Logical.width * XScale / PANGO_SCALE));
  R->LayoutBaseline = pango_layout_get_baseline(R->Layout) / double(PANGO_SCALE);
  double Sum = 0;
  std::size_t Pos = 0;
  while (Pos < Text.size()) {
    const std::size_t Start = Pos;
    Utf8NextCodePoint(Text, Pos);
    PangoRectangle CharRect;
    pango_layout_index_to_pos(R->Layout, static_cast<int>(Start), &CharRect);
    // Pango gives a negative width for right-to-left characters, hence the absolute value. The sum
    // follows the order of the text, not the order on screen, so Caret holds running extents, one
    // per code point.
    Sum += std::abs(CharRect.width) * XScale / PANGO_SCALE;
    R->Caret.push_back(static_cast<Integer>(std::lround(Sum)));
  }
  // Rounding of the sum could leave the last caret short of the full width.
  if (!R->Caret.empty()) R->Caret.back() = std::max(R->Caret.back(), R->Width);
  return R;
}

// Places the glyphs by the caller's advances instead of the font's. A character beyond the end of
// Advances takes no room. Positions are summed unrounded and only the caret is rounded, so
// rounding errors do not add up along the line.
std::shared_ptr<const TShapedText> PlaceSimple(const std::shared_ptr<TRealFont>& Font, const String& Text,
                                               const std::vector<double>& Advances) {
  auto P = std::make_shared<TShapedText>();
  P->Font = Font;
  P->Text = Text;
  const std::u32string Chars = Utf8Decode(Text);
  double XPos = 0;
  for (std::size_t I = 0; I < Chars.size(); ++I) {
    const TRealFont::TGlyph G = Font->Glyph(Chars[I]);
    if (G.Index) {
      P->Glyphs.push_back(G.Index);
      P->GlyphX.push_back(XPos);
    }
    XPos += I < Advances.size() ? Advances[I] : 0;
    P->Caret.push_back(RoundCoord(XPos));
  }
  P->Width = RoundCoord(XPos);
  return P;
}

// Spreads already shaped text over the caller's advances while keeping Pango's glyph choice. The
// advances belong to code points and the glyphs to clusters, so each cluster moves as a unit and
// takes the sum of the advances of its code points. The result keeps glyphs and fonts but no
// layout.
std::shared_ptr<const TShapedText> PlaceComplex(const TShapedText& Shaped, const std::vector<double>& Advances) {
  std::lock_guard G(FontLock());
  auto R = std::make_shared<TShapedText>();
  R->Font = Shaped.Font;
  R->Text = Shaped.Text;
  R->Complex = true;
  R->RightToLeft = Shaped.RightToLeft;
  const String& Text = Shaped.Text;
  // The code point of every byte, and the extents in logical order.
  std::vector<std::size_t> CpOfByte(Text.size() + 1, 0);
  std::size_t Count = 0;
  for (std::size_t Pos = 0; Pos < Text.size();) {
    const std::size_t Start = Pos;
    Utf8NextCodePoint(Text, Pos);
    // Every byte of a character maps to its index, and the extra last entry holds the count. For
    // "aé", which has three bytes, the table is 0, 1, 1, 2.
    for (std::size_t B = Start; B < Pos && B < Text.size(); ++B) CpOfByte[B] = Count;
    ++Count;
  }
  CpOfByte[Text.size()] = Count;
  auto AdvanceOf = [&](std::size_t Cp) { return Cp < Advances.size() ? Advances[Cp] : 0.0; };
  double Sum = 0;
  for (std::size_t I = 0; I < Count; ++I) R->Caret.push_back(RoundCoord(Sum += AdvanceOf(I)));
  const double XScale = Shaped.Font->XScale;
  double X = 0;
  PangoLayoutLine* Line = Shaped.Layout ? pango_layout_get_line_readonly(Shaped.Layout, 0) : nullptr;
  // Pango lists the runs from left to right as displayed, so X can simply grow across them even
  // when the text direction changes.
  for (GSList* L = Line ? Line->runs : nullptr; L; L = L->next) {
    auto* Run = static_cast<PangoGlyphItem*>(L->data);
    PangoGlyphString* GS = Run->glyphs;
    const int RunStart = Run->item->offset, RunEnd = Run->item->offset + Run->item->length;
    TShapedText::TPlacedGlyphs Out;
    // Takes a reference of its own, because the result may outlive the layout that the run belongs
    // to. A run can use a fallback font, so the font is stored per run.
    Out.Font = cairo_scaled_font_reference(pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(Run->item->analysis.font)));
    // The run's cluster starts, to know where each cluster ends.
    std::vector<int> Starts;
    for (int I = 0; I < GS->num_glyphs; ++I) Starts.push_back(RunStart + GS->log_clusters[I]);
    // In right-to-left runs the clusters come in falling byte order; sorted starts let the search
    // below find the end of a cluster in both directions.
    std::sort(Starts.begin(), Starts.end());
    Starts.erase(std::unique(Starts.begin(), Starts.end()), Starts.end());
    double Orig = 0;  // pen position in the original run, pixels
    for (int I = 0; I < GS->num_glyphs;) {
      const int Cluster = GS->log_clusters[I];
      const double ClusterLeft = Orig;
      int J = I;
      for (; J < GS->num_glyphs && GS->log_clusters[J] == Cluster; ++J) {
        const PangoGlyphInfo& Gi = GS->glyphs[J];
        if (Gi.glyph != PANGO_GLYPH_EMPTY && !(Gi.glyph & PANGO_GLYPH_UNKNOWN_FLAG)) {
          Out.Glyphs.push_back(Gi.glyph);
          // Keeps a glyph's offset inside its cluster and only moves the cluster. If the first
          // glyph is 10 pixels wide, the second is placed at X + 10 plus its own offset.
          Out.X.push_back(X + (Orig - ClusterLeft) + Gi.geometry.x_offset * XScale / PANGO_SCALE);
          Out.Y.push_back(Gi.geometry.y_offset / double(PANGO_SCALE));
        }
        // Advances for skipped glyphs as well, so that the ones after them keep their place within
        // the cluster.
        Orig += Gi.geometry.width * XScale / PANGO_SCALE;
      }
      const int From = RunStart + Cluster;
      auto Next = std::upper_bound(Starts.begin(), Starts.end(), From);
      // A cluster ends where the next higher start begins, and the last one at the end of the run.
      // With starts 0 and 3 and a run end of 5, the cluster at 0 ends at 3 and the one at 3 ends
      // at 5.
      const int To = Next == Starts.end() ? RunEnd : *Next;
      for (std::size_t Cp = CpOfByte[std::size_t(std::clamp(From, 0, int(Text.size())))];
           Cp < CpOfByte[std::size_t(std::clamp(To, 0, int(Text.size())))]; ++Cp)
        X += AdvanceOf(Cp);
      I = J;
    }
    R->Placed.push_back(std::move(Out));
  }
  R->Width = RoundCoord(Sum);
  return R;
}

// Draws with the baseline origin at 0, 0 of the current transformation. Placed runs come first,
// since they replace a layout; then simple glyphs, then the Pango layout.
void ShowShapedText(cairo_t* Cr, const TShapedText& Text) {
  TRealFont& F = *Text.Font;
  if (!Text.Placed.empty()) {
    std::lock_guard G(FontLock());
    cairo_save(Cr);
    cairo_scale(Cr, F.XScale, 1);
    for (const TShapedText::TPlacedGlyphs& P : Text.Placed) {
      if (P.Glyphs.empty() || !P.Font) continue;
      std::vector<cairo_glyph_t> Gl(P.Glyphs.size());
      // The scale set above stretches the glyph shapes, but the positions are already final, so
      // they are divided first: X 30 with an XScale of 1.5 becomes 20, which is drawn at 30.
      for (std::size_t I = 0; I < Gl.size(); ++I) Gl[I] = cairo_glyph_t{P.Glyphs[I], P.X[I] / F.XScale, P.Y[I]};
      cairo_set_scaled_font(Cr, P.Font);
      cairo_show_glyphs(Cr, Gl.data(), static_cast<int>(Gl.size()));
    }
    cairo_restore(Cr);
    return;
  }
  if (!Text.Complex) {
    if (Text.Glyphs.empty()) return;
    std::vector<cairo_glyph_t> Gl(Text.Glyphs.size());
    for (std::size_t I = 0; I < Gl.size(); ++I) Gl[I] = cairo_glyph_t{Text.Glyphs[I], Text.GlyphX[I], 0};
    // No scaling here: the horizontal stretch is already part of the matrix from which RealizeFont
    // made Scaled.
    cairo_set_scaled_font(Cr, F.Scaled);
    cairo_show_glyphs(Cr, Gl.data(), static_cast<int>(Gl.size()));
    return;
  }
  // Text placed by its advances keeps no layout: with no runs it shows nothing.
  if (!Text.Layout) return;
  std::lock_guard G(FontLock());
  cairo_save(Cr);
  cairo_scale(Cr, F.XScale, 1);
  // Pango draws from the top of the layout, so it is raised by the baseline to put the baseline at
  // y 0.
  cairo_move_to(Cr, 0, -Text.LayoutBaseline);
  pango_cairo_show_layout(Cr, Text.Layout);
  cairo_restore(Cr);
}

// Finds or makes the font for a description at a given pixel height. It first loads the face at a
// nominal size to read its tables in font units, then derives the em size, the horizontal scale,
// the metrics and the cairo font from them. Entries are never dropped from the cache.
std::shared_ptr<TRealFont> RealizeFont(const LOGFONT& Log, double DeviceHeight, double XScale) {
  std::lock_guard G(FontLock());
  TFontSystem& Sys = System();
  DeviceHeight = std::max(1.0, std::abs(DeviceHeight));
  // The negated test also catches NaN, which would otherwise end up in the key and the font
  // matrix.
  if (!(XScale > 0.01 && XScale < 100)) XScale = 1;
  const LONG Weight = Log.lfWeight <= 0 ? FW_NORMAL : std::clamp<LONG>(Log.lfWeight, 100, 1000);
  const String Family = RequestedFamily(Log);
  // A zero lfHeight leaves no ratio between logical and device units, so lfWidth is ignored in
  // that case. Otherwise lfWidth 5 with lfHeight -10 at 20 device pixels and an XScale of 1 asks
  // for an average width of 10 pixels.
  const double LogHeight = Log.lfHeight == 0 ? 0 : std::abs(double(Log.lfHeight));
  // lfWidth is in the same logical units as lfHeight.
  const double DeviceWidth = Log.lfWidth != 0 && LogHeight > 0 ? std::abs(double(Log.lfWidth)) * DeviceHeight / LogHeight * XScale : 0;
  TFontKey Key{Lower(Family), Weight, BYTE(Log.lfItalic ? 1 : 0), Log.lfCharSet, Log.lfPitchAndFamily,
               Log.lfHeight >= 0, std::llround(DeviceHeight * 64), std::llround(DeviceWidth * 64),
               std::llround(XScale * 1024)};
  auto Found = Sys.Fonts.find(Key);
  if (Found != Sys.Fonts.end()) return Found->second;

  auto F = std::make_shared<TRealFont>();
  // The first request's description. Later ones differing only in underline or strike-out share
  // this font, so those two flags say nothing about the current request.
  F->Log = Log;
  PangoFontDescription* Desc = pango_font_description_new();
  pango_font_description_set_family(Desc, Family.c_str());
  pango_font_description_set_weight(Desc, static_cast<PangoWeight>(Weight));
  pango_font_description_set_style(Desc, Log.lfItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  // The size matters little here, since only values in font units are read from this font; the
  // real size is worked out below.
  pango_font_description_set_absolute_size(Desc, 64.0 * PANGO_SCALE);
  PangoFont* PF = pango_font_map_load_font(Sys.Map, Sys.Context, Desc);
  // Fallback values in font units, used as far as the face or one of its tables cannot be read.
  double UnitsPerEm = 2048, WinAscent = 1854, WinDescent = 434, AvgWidth = 1000, MaxAdvance = 2000;
  double HheaAscent = 1854, HheaDescent = -434, LineGap = 0, UlPos = -200, UlSize = 150, StPos = 500, StSize = 100;
  double XHeight = 1000, CapHeight = 1400, ItalicAngle = 0, SlopeRise = 1, SlopeRun = 0;
  FT_BBox Box{0, 0, 0, 0};
  UInt32 ActualWeight = static_cast<UInt32>(Weight), FsSelection = 0, FsType = 0;
  bool Fixed = false;
  PANOSE Panose;
  if (PF) {
    cairo_scaled_font_t* Base = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(PF));
    if (Base) {
      // Holds the face beyond the release of the Pango font below.
      F->Face = cairo_font_face_reference(cairo_scaled_font_get_font_face(Base));
      if (FT_Face Ft = cairo_ft_scaled_font_lock_face(Base)) {
        UnitsPerEm = Ft->units_per_EM ? Ft->units_per_EM : 2048;
        Box = Ft->bbox;
        Fixed = FT_IS_FIXED_WIDTH(Ft);
        HheaAscent = Ft->ascender;
        HheaDescent = Ft->descender;
        // FreeType's ascender and descender stand in until the OS/2 table replaces them.
        // FreeType's descent is negative below the baseline while WinDescent counts downwards as
        // positive, hence the sign change.
        WinAscent = Ft->ascender;
        WinDescent = -Ft->descender;
        UlPos = Ft->underline_position;
        UlSize = Ft->underline_thickness;
        MaxAdvance = Ft->max_advance_width;
        if (Ft->family_name) F->Family = Ft->family_name;
        if (Ft->style_name) F->Style = Ft->style_name;
        if (auto* Hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(Ft, FT_SFNT_HHEA))) {
          LineGap = Hhea->Line_Gap;
          SlopeRise = Hhea->caret_Slope_Rise;
          SlopeRun = Hhea->caret_Slope_Run;
          MaxAdvance = Hhea->advance_Width_Max;
        }
        // FreeType reports version 0xFFFF when the font has no OS/2 table. The x-height and cap
        // height exist only from version 2 on.
        if (auto* Os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(Ft, FT_SFNT_OS2)); Os2 && Os2->version != 0xFFFF) {
          WinAscent = Os2->usWinAscent;
          WinDescent = Os2->usWinDescent;
          AvgWidth = Os2->xAvgCharWidth;
          StPos = Os2->yStrikeoutPosition;
          StSize = Os2->yStrikeoutSize;
          ActualWeight = Os2->usWeightClass;
          FsSelection = Os2->fsSelection;
          FsType = Os2->fsType;
          if (Os2->version >= 2) {
            XHeight = Os2->sxHeight;
            CapHeight = Os2->sCapHeight;
          }
          std::memcpy(&Panose, Os2->panose, sizeof(Panose));
        }
        if (auto* Post = static_cast<TT_Postscript*>(FT_Get_Sfnt_Table(Ft, FT_SFNT_POST)))
          ItalicAngle = Post->italicAngle / 65536.0;
        cairo_ft_scaled_font_unlock_face(Base);
      }
    }
    g_object_unref(PF);
  }
  // Guards the division below against a font whose tables give no cell height.
  if (WinAscent + WinDescent <= 0) WinAscent = UnitsPerEm, WinDescent = 0;
  // lfHeight > 0 asks for the cell height (ascent + descent), < 0 for the em.
  const double Em = Log.lfHeight < 0 ? DeviceHeight : DeviceHeight * UnitsPerEm / (WinAscent + WinDescent);
  F->EmPx = std::max<Integer>(1, static_cast<Integer>(std::lround(Em)));
  // Uses the rounded em, so the metrics agree with the glyphs really drawn. In the example above
  // ascent is 19 and descent 4, which makes tmHeight 23, not 24.
  const double Scale = F->EmPx / UnitsPerEm;
  F->XScale = XScale;
  // An explicit width replaces the given scale, which DeviceWidth already includes. The stretch is
  // chosen so that the average character becomes DeviceWidth wide: 10 pixels wanted against a
  // natural 10.25 gives about 0.975.
  if (DeviceWidth > 0 && AvgWidth > 0) F->XScale = DeviceWidth / (AvgWidth * Scale);
  const double XS = F->XScale;
  if (F->Family.empty()) F->Family = Family;

  TEXTMETRIC& TM = F->TM;
  TM.tmAscent = static_cast<LONG>(std::lround(WinAscent * Scale));
  TM.tmDescent = static_cast<LONG>(std::lround(WinDescent * Scale));
  TM.tmHeight = TM.tmAscent + TM.tmDescent;
  TM.tmInternalLeading = std::max<LONG>(0, TM.tmHeight - F->EmPx);
  TM.tmExternalLeading = std::max<LONG>(
      0, static_cast<LONG>(std::lround((HheaAscent - HheaDescent + LineGap - (WinAscent + WinDescent)) * Scale)));
  TM.tmAveCharWidth = std::max<LONG>(1, static_cast<LONG>(std::lround(AvgWidth * Scale * XS)));
  TM.tmMaxCharWidth = std::max<LONG>(1, static_cast<LONG>(std::lround(MaxAdvance * Scale * XS)));
  TM.tmWeight = static_cast<LONG>(ActualWeight ? ActualWeight : Weight);
  // When bold was requested but the face found is lighter, the requested weight is reported.
  if (Weight >= 600 && TM.tmWeight < 600) TM.tmWeight = Weight;
  TM.tmOverhang = 0;
  TM.tmDigitizedAspectX = 96;
  TM.tmDigitizedAspectY = 96;
  TM.tmFirstChar = 0x20;
  TM.tmLastChar = 0xFFFC;
  TM.tmDefaultChar = 0x1F;
  TM.tmBreakChar = 0x20;
  TM.tmItalic = Log.lfItalic ? 255 : 0;
  TM.tmUnderlined = Log.lfUnderline ? 255 : 0;
  TM.tmStruckOut = Log.lfStrikeOut ? 255 : 0;
  BYTE FamilyBits = FF_SWISS;
  // Derived from the resolved family name, not the requested one. The test for "Sans" keeps names
  // with "Sans Serif" from counting as roman.
  if (Fixed || F->Family.find("Mono") != String::npos) FamilyBits = FF_MODERN;
  else if (F->Family.find("Serif") != String::npos && F->Family.find("Sans") == String::npos) FamilyBits = FF_ROMAN;
  // In the Windows metrics TMPF_FIXED_PITCH has the opposite sense to its name: the bit is set for
  // variable-pitch fonts.
  TM.tmPitchAndFamily = static_cast<BYTE>(FamilyBits | TMPF_TRUETYPE | TMPF_VECTOR | (Fixed ? 0 : TMPF_FIXED_PITCH));
  TM.tmCharSet = Log.lfCharSet == DEFAULT_CHARSET ? ANSI_CHARSET : Log.lfCharSet;

  // Font units count upwards, so an underline at -200 becomes a positive distance below the
  // baseline: with an em of 21, 200 * 21 / 2048 rounds to 2. The minimum of 1 keeps lines visible
  // at small sizes.
  F->UnderlinePos = std::max(1.0, std::round(-UlPos * Scale));
  F->UnderlineSize = std::max(1.0, std::round(UlSize * Scale));
  F->StrikePos = std::max(1.0, std::round(StPos * Scale));
  F->StrikeSize = std::max(1.0, std::round(StSize * Scale));

  OUTLINETEXTMETRIC& O = F->OTM;
  O.otmTextMetrics = TM;
  O.otmPanoseNumber = Panose;
  O.otmfsSelection = FsSelection;
  O.otmfsType = FsType;
  const bool Slanted = SlopeRun != 0 || Log.lfItalic;
  O.otmsCharSlopeRise = Slanted && SlopeRise != 0 ? static_cast<Integer>(SlopeRise) : 1;
  O.otmsCharSlopeRun = static_cast<Integer>(SlopeRun);
  // Italic was asked for but the face itself is upright, so its own caret slope would be vertical.
  if (Log.lfItalic && SlopeRun == 0) {
    // A synthesised slant of about 12 degrees.
    O.otmsCharSlopeRise = 100;
    O.otmsCharSlopeRun = 21;
  }
  // Windows gives the angle in tenths of a degree, so -12 degrees is reported as -120.
  O.otmItalicAngle = static_cast<Integer>(std::lround(ItalicAngle * 10));
  O.otmEMSquare = static_cast<UINT>(UnitsPerEm);
  O.otmAscent = static_cast<Integer>(std::lround(HheaAscent * Scale));
  O.otmDescent = static_cast<Integer>(std::lround(HheaDescent * Scale));
  O.otmLineGap = static_cast<UINT>(std::lround(std::max(0.0, LineGap) * Scale));
  O.otmsCapEmHeight = static_cast<UINT>(std::lround(CapHeight * Scale));
  O.otmsXHeight = static_cast<UINT>(std::lround(XHeight * Scale));
  // The y axis of the font box points up, so the top of the rectangle comes from yMax and the
  // bottom from yMin.
  O.otmrcFontBox = TRect(static_cast<Integer>(std::lround(Box.xMin * Scale)), static_cast<Integer>(std::lround(Box.yMax * Scale)),
                         static_cast<Integer>(std::lround(Box.xMax * Scale)), static_cast<Integer>(std::lround(Box.yMin * Scale)));
  O.otmMacAscent = O.otmAscent;
  O.otmMacDescent = O.otmDescent;
  O.otmMacLineGap = O.otmLineGap;
  O.otmusMinimumPPEM = 9;
  const Integer SubSize = static_cast<Integer>(std::lround(F->EmPx * 0.65));
  O.otmptSubscriptSize = TPoint(SubSize, SubSize);
  O.otmptSubscriptOffset = TPoint(0, static_cast<Integer>(std::lround(F->EmPx * 0.14)));
  O.otmptSuperscriptSize = TPoint(SubSize, SubSize);
  O.otmptSuperscriptOffset = TPoint(0, static_cast<Integer>(std::lround(F->EmPx * 0.48)));
  O.otmsStrikeoutSize = static_cast<UINT>(F->StrikeSize);
  O.otmsStrikeoutPosition = static_cast<Integer>(F->StrikePos);
  O.otmsUnderscoreSize = static_cast<Integer>(F->UnderlineSize);
  // Turned negative again, as the outline metrics count upwards from the baseline while
  // UnderlinePos counts downwards.
  O.otmsUnderscorePosition = -static_cast<Integer>(F->UnderlinePos);

  if (F->Face) {
    cairo_matrix_t FontMatrix, Ctm;
    // The stretch goes into the font matrix with an identity transformation, so extents read from
    // Scaled are already in final pixels.
    cairo_matrix_init_scale(&FontMatrix, F->EmPx * XS, F->EmPx);
    cairo_matrix_init_identity(&Ctm);
    F->Scaled = cairo_scaled_font_create(F->Face, &FontMatrix, &Ctm, Sys.Options);
  } else {
    // No font at all: a toy face keeps drawing possible.
    F->Face = cairo_toy_font_face_create("sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_matrix_t FontMatrix, Ctm;
    cairo_matrix_init_scale(&FontMatrix, F->EmPx * XS, F->EmPx);
    cairo_matrix_init_identity(&Ctm);
    F->Scaled = cairo_scaled_font_create(F->Face, &FontMatrix, &Ctm, Sys.Options);
  }
  // Names the family actually found, so that layouts use the same face as the simple path, and
  // sets the rounded em size. The font takes over Desc and frees it in its destructor.
  pango_font_description_set_family(Desc, F->Family.c_str());
  pango_font_description_set_absolute_size(Desc, double(F->EmPx) * PANGO_SCALE);
  F->Desc = Desc;
  Sys.Fonts.emplace(Key, F);
  return F;
}

}  // namespace gdi

// Succeeds only before the font system exists and only if the file can be opened. Its contents are
// not parsed until first use, and a failure then falls back as described at LoadConfiguration.
bool SetFontConfigurationFile(const String& FileName) {
  std::lock_guard G(gdi::FontLock());
  if (FileName != "system") {
    std::ifstream In(FileName);
    if (!In) return false;
  }
  if (gdi::GInitialized) return false;
  gdi::ConfigFileOverride() = FileName;
  return true;
}

// Builds the font system if needed, so a configuration file can no longer be set after this call.
String FontConfigurationSource() {
  std::lock_guard G(gdi::FontLock());
  return gdi::System().Source;
}

String ResolveFontFamily(const String& FaceName) {
  LOGFONT Log;
  Log.lfHeight = -12;
  std::strncpy(Log.lfFaceName, FaceName.c_str(), LF_FACESIZE - 1);
  return gdi::RealizeFont(Log, 12, 1)->Family;
}

std::vector<String> FontFamilyNames() {
  std::lock_guard G(gdi::FontLock());
  gdi::TFontSystem& Sys = gdi::System();
  // The set removes the duplicates that come from several styles of one family and returns the
  // names sorted.
  std::set<String> Names;
  FcPattern* Pat = FcPatternCreate();
  FcObjectSet* Os = FcObjectSetBuild(FC_FAMILY, nullptr);
  if (FcFontSet* Set = FcFontList(Sys.Config, Pat, Os)) {
    for (int I = 0; I < Set->nfont; ++I) {
      FcChar8* Family = nullptr;
      // Takes the first family name of each font. The string belongs to the pattern, so it is
      // copied before the font set is destroyed.
      if (FcPatternGetString(Set->fonts[I], FC_FAMILY, 0, &Family) == FcResultMatch && Family)
        Names.insert(reinterpret_cast<const char*>(Family));
    }
    FcFontSetDestroy(Set);
  }
  FcObjectSetDestroy(Os);
  FcPatternDestroy(Pat);
  return {Names.begin(), Names.end()};
}

// Counts the texts that really had to be shaped, over all fonts; requests answered from a cache
// are not included.
UInt64 FontCacheShapeCount() {
  std::lock_guard G(gdi::FontLock());
  return gdi::System().Shapes;
}

}  // namespace vx
