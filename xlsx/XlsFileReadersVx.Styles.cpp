// The XLSX reader: the theme's colour scheme, the indexed palette and the
// styles part.

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Graphics.h"
#include "platform/win/Windows.h"
#include "xlsx/XlsFileReadersVx.Internal.h"
#include "xlsx/XlsFileReadersVx.h"

namespace vx {

using namespace XlsFileReadersVx;

namespace {

// Red sits in the low byte and blue in the third, the reverse of the 0xRRGGBB tables: Rgb(255, 0,
// 0) is 0x0000FF.
constexpr TColor Rgb(unsigned R, unsigned G, unsigned B) { return static_cast<TColor>(R | (G << 8) | (B << 16)); }

// The default palette of the indexedColors element (0xRRGGBB).
constexpr unsigned kDefaultPalette[64] = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,  // 0-7
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,  // 8-15
    0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,  // 16-23
    0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,  // 24-31
    0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,  // 32-39
    0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,  // 40-47
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,  // 48-55
    0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333,  // 56-63
};

// The colours of the usual Office scheme, for theme colours without a scheme.
constexpr TColor kFallbackScheme[12] = {
    Rgb(0, 0, 0),      Rgb(255, 255, 255), Rgb(31, 73, 125),  Rgb(238, 236, 225),
    Rgb(79, 129, 189), Rgb(192, 80, 77),   Rgb(155, 187, 89), Rgb(128, 100, 162),
    Rgb(75, 172, 198), Rgb(247, 150, 70),  Rgb(0, 0, 255),    Rgb(128, 0, 128),
};

// An empty text passes, so a caller must test the length as well, as RGB4HexToColor does. The cast
// keeps isxdigit defined for bytes above 127.
bool IsHex(const String& S) {
  return std::all_of(S.begin(), S.end(), [](char C) { return std::isxdigit(static_cast<unsigned char>(C)) != 0; });
}

// Turns the byte order round: 0xFF6600 splits into 255, 102 and 0 and comes out as the TColor
// 0x0066FF.
TColor FromRRGGBB(unsigned V) { return Rgb((V >> 16) & 0xFF, (V >> 8) & 0xFF, V & 0xFF); }

// "d", "m", "y", "h", "n", "s" make a date or time format, outside quoted
// text, escaped characters, the word General and bracketed codes other than
// elapsed time ("[Red]", "[$-409]" name no date).
bool IsDateTimeFormat(const String& Format) {
  String f = LowerCase(Format);
  // The word goes first because its "n" would pass for minutes below. Each search starts from the
  // front again, since an erasure can join the text on both sides into the same word.
  for (std::size_t at = f.find("general"); at != String::npos; at = f.find("general")) f.erase(at, 7);
  for (std::size_t i = 0; i < f.size(); ++i) {
    const char c = f[i];
    if (c == '"') {
      // Jumps to the closing quote, so the letters of a literal such as "sum" do not count. A
      // quote that is never closed ends the scan, and the format is then no date.
      const std::size_t end = f.find('"', i + 1);
      if (end == String::npos) break;
      i = end;
    } else if (c == '\\' || c == '_' || c == '*') {
      // These three characters take the next one as their operand, so it is passed over: in "\d"
      // the "d" is text.
      ++i;
    } else if (c == '[') {
      const std::size_t end = f.find(']', i + 1);
      if (end == String::npos) break;
      const String code = f.substr(i + 1, end - i - 1);
      // "[h]" and "[mm]" hold nothing but time letters and settle the answer. "[red]" fails on its
      // "r" and is skipped whole, so that its "d" is not seen. The test for an empty code is
      // needed because "[]" has no wrong letter either.
      if (!code.empty() && code.find_first_not_of("hms") == String::npos) return true;
      i = end;
    } else if (c == 'd' || c == 'm' || c == 'y' || c == 'h' || c == 'n' || c == 's') {
      return true;
    }
  }
  return false;
}

}  // namespace

// An index outside the table is no error: 65 gives white, anything else black. ReadStyles calls
// this for 0 to 65 when the file brings no palette.
TColor GetColorByIndex(Integer Index) {
  if (Index >= 0 && Index < 64) return FromRRGGBB(kDefaultPalette[Index]);
  if (Index == 65) return Rgb(255, 255, 255);
  return clBlack;
}

TColor RGB4HexToColor(const String& Hex) {
  // Checked before the conversion because stoul throws on text without digits. At most eight hex
  // digits also fit 32 bits, so it cannot overflow.
  if ((Hex.size() != 8 && Hex.size() != 6) || !IsHex(Hex)) return clBlack;
  // With eight digits the first two are the alpha, which the mask below drops: "FF1F497D" and
  // "1F497D" both give 31, 73, 125.
  const unsigned long v = std::stoul(Hex, nullptr, 16);
  return FromRRGGBB(static_cast<unsigned>(v & 0xFFFFFF));
}

// Converts the colour to hue, saturation and lightness, moves the lightness alone and converts
// back. Tint is a percentage from -100 to 100, so a fraction from the file has to be multiplied by
// 100 first.
TColor ChangeRelativeColorLuminance(TColor Color, Single Tint) {
  // A negative TColor names a system colour and holds no RGB value of its own, so it is resolved
  // before its bytes are taken apart.
  const TColorRef ref = Color < 0 ? ColorToRGB(Color) : static_cast<TColorRef>(Color);
  const double r = (ref & 0xFF) / 255.0, g = ((ref >> 8) & 0xFF) / 255.0, b = ((ref >> 16) & 0xFF) / 255.0;
  const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
  double h = 0, s = 0, l = (mx + mn) / 2;
  // For a grey the three channels are equal: hue and saturation stay 0, and the divisions by d are
  // avoided.
  if (mx != mn) {
    const double d = mx - mn;
    s = l > 0.5 ? d / (2 - mx - mn) : d / (mx + mn);
    if (mx == r)
      h = (g - b) / d + (g < b ? 6 : 0);
    else if (mx == g)
      h = (b - r) / d + 2;
    else
      h = (r - g) / d + 4;
    // Until here the hue counts sixths of the colour circle. The 6 added in the red case keeps it
    // from going negative when blue exceeds green.
    h /= 6;
  }
  const double t = std::clamp(static_cast<double>(Tint), -100.0, 100.0);
  // A positive tint covers that share of the way to white, a negative one that share of the way to
  // black. Lightness 0.4 becomes 0.7 at 50 and 0.2 at -50. With the clamp above, the result stays
  // within 0 to 1.
  l = t > 0 ? l + (1 - l) / 100 * t : l + l / 100 * t;
  // Gives one channel from the low level p, the high level q and a position on the circle. Red and
  // blue are asked for a third of a turn to either side of the hue, hence the wrap into 0 to 1 at
  // the start.
  auto hue = [](double p, double q, double x) {
    if (x < 0) x += 1;
    if (x > 1) x -= 1;
    if (x < 1.0 / 6) return p + (q - p) * 6 * x;
    if (x < 0.5) return q;
    if (x < 2.0 / 3) return p + (q - p) * (2.0 / 3 - x) * 6;
    return p;
  };
  // A colour without saturation has its lightness in the three channels, so black at a tint of 50
  // becomes 128, 128, 128.
  double r2 = l, g2 = l, b2 = l;
  if (s != 0) {
    const double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
    const double p = 2 * l - q;
    r2 = hue(p, q, h + 1.0 / 3);
    g2 = hue(p, q, h);
    b2 = hue(p, q, h - 1.0 / 3);
  }
  // The clamp takes up rounding errors just outside 0 to 1, which would otherwise spill into the
  // neighbouring byte when Rgb packs the channels.
  auto byte = [](double v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  return Rgb(byte(r2), byte(g2), byte(b2));
}

// Names are compared exactly, case included, and an unknown one throws, which ends the reading of
// the package. ReadBorders calls this for a non-empty style only, so a side without a style does
// not fail.
TXlsFileCellLineStyleVx BorderStyleNameToBorderStyle(const String& Name) {
  static const struct {
    const char* Name;
    TXlsFileCellLineStyleVx Style;
  } kStyles[] = {
      {"none", clsNoneVx},         {"thin", clsThinVx},
      {"medium", clsMediumVx},     {"dashed", clsDashedVx},
      {"dotted", clsDottedVx},     {"thick", clsThickVx},
      {"double", clsDoubleVx},     {"hair", clsHairVx},
      {"mediumDashed", clsMediumDashedVx}, {"dashDot", clsDashDotVx},
      {"mediumDashDot", clsMediumDashDotVx}, {"dashDotDot", clsDashDotDotVx},
      {"mediumDashDotDot", clsMediumDashDotDotVx}, {"slantDashDot", clsSlantDashDotVx},
  };
  if (Name.empty()) throw Exception("BorderStyle is not assigned\"");
  for (const auto& s : kStyles)
    if (Name == s.Name) return s.Style;
  throw Exception("Unexpected BorderStyle \"" + Name + "\"");
}

// More lenient than the border styles: an unknown name does not throw. The empty text of a
// patternFill without patternType takes the same way out.
TXlsFileStyleFillPatternTypeVx PatternTypeNameToPatternType(const String& Name) {
  static const struct {
    const char* Name;
    TXlsFileStyleFillPatternTypeVx Pattern;
  } kPatterns[] = {
      {"none", fptNoneVx},
      {"solid", fptSolidVx},
      {"mediumGray", fptMediumGrayVx},
      {"darkGray", fptDarkGrayVx},
      {"lightGray", fptLightGrayVx},
      {"darkHorizontal", fptDarkHorizontalVx},
      {"darkVertical", fptDarkVerticalVx},
      {"darkDown", fptDarkDownVx},
      {"darkUp", fptDarkUpVx},
      {"darkGrid", fptDarkGridVx},
      {"darkTrellis", fptDarkTrellisVx},
      {"lightHorizontal", fptLightHorizontalVx},
      {"lightVertical", fptLightVerticalVx},
      {"lightDown", fptLightDownVx},
      {"lightUp", fptLightUpVx},
      {"lightGrid", fptLightGridVx},
      {"lightTrellis", fptLightTrellisVx},
      {"gray125", fptGray125Vx},
      {"gray0625", fptGray0625Vx},
  };
  for (const auto& p : kPatterns)
    if (Name == p.Name) return p.Pattern;
  // The schema's default; a pattern not in the schema paints nothing either.
  return fptNoneVx;
}

// ---------------------------------------------------------------------------
// Collections

void TXlsReaderStyleBorderVx::SetLineStyle(TXlsReaderBorderLineVx Line, TXlsFileCellLineStyleVx Value) {
  FLines[Line].Style = Value;
  // Assigned tells a side that was given a style, even "none", from one the file left open.
  // ReadBorders stores a colour without coming through here, so a colour alone does not set it.
  FLines[Line].Assigned = true;
}

// The flag decides and not the style: a left side given as "none" counts, while top, bottom and
// diagonal lines do not.
bool TXlsReaderStyleBorderVx::HasSideLines() const {
  return FLines[blLeftVx].Assigned || FLines[blRightVx].Assigned;
}

// Measures "0" in the first font of the styles part, on a screen device context. Without fonts the
// canvas measures with the font it starts with.
Integer TXlsReaderStyleFonts::GetMaximumDigitWidth() const {
  // A canvas of its own, so the shared screen canvas keeps its font.
  HDC DC = GetDC(nullptr);
  // Declared before the canvas and so destroyed after it: the device context outlives its user and
  // is given back even when the measuring throws.
  struct TReleaseDC {
    HDC DC;
    ~TReleaseDC() { ReleaseDC(nullptr, DC); }
  } Release{DC};
  TCanvas Canvas;
  Canvas.SetHandle(DC);
  if (Count() > 0) {
    Canvas.Font()->SetName(Items(0)->Name());
    Canvas.Font()->SetSize(Items(0)->Size());
  }
  const Integer Width = Canvas.TextWidth("0");
  // The canvas lets go of the handle before Release returns it to the system.
  Canvas.SetHandle(nullptr);
  return Width;
}

// Ids are compared as text, so both sides must be written alike. The readers below pass them
// through IntToStr for that reason. Null means that the id is not known yet, and the callers then
// add it.
TXlsReaderNumFormatVx* TXlsReaderNumFormatsVx::FormatById(const String& AFormatId) const {
  for (Integer i = 0; i < Count(); ++i)
    if (Items(i)->NumFormatId() == AFormatId) return Items(i);
  return nullptr;
}

// The collections receive a pointer to an object still under construction, and members are built
// in the order of their declaration. Their constructors may store the pointer but should not
// follow it.
TXlsReaderStyleSheetVx::TXlsReaderStyleSheetVx(TXlsFileReaderVx* FileReader)
    : FFonts(std::make_unique<TXlsReaderStyleFonts>(this)),
      FBorders(std::make_unique<TXlsReaderStyleBordersVx>(this)),
      FCellFormats(std::make_unique<TXlsReaderCellFormatsVx>(this)),
      FFileReader(FileReader),
      FFills(std::make_unique<TXlsReaderStyleFillsVx>(this)),
      FNumFormats(std::make_unique<TXlsReaderNumFormatsVx>(this)) {}

// ---------------------------------------------------------------------------
// Colours

TColor TXlsFileReaderVx::GetIndexedColor(Integer ColorIndex) const {
  // These two are answered before the palette is consulted, so a palette in the file cannot change
  // them. They stay system colours rather than fixed RGB values.
  if (ColorIndex == 64) return clWindowText;
  if (ColorIndex == 65) return clWindow;
  // Beyond a short palette, and negative, as beyond the full one.
  if (ColorIndex >= 0 && ColorIndex < 64 && ColorIndex < static_cast<Integer>(FIndexedColors.size()))
    return FIndexedColors[static_cast<std::size_t>(ColorIndex)];
  return clBlack;
}

// The index counts in the scheme's own order, so a theme number from the file must go through the
// swap in GetColorByColorAttributes first. A scheme that is too short is completed from the
// fallback: with four entries, index 4 gives 79, 129, 189.
TColor TXlsFileReaderVx::GetColorSchemeColorByIndex(Integer ColorSchemeIndex) const {
  if (ColorSchemeIndex >= 0 && ColorSchemeIndex < FClrScheme->Count())
    return FClrScheme->Items(ColorSchemeIndex)->Color();
  if (ColorSchemeIndex >= 0 && ColorSchemeIndex < 12) return kFallbackScheme[ColorSchemeIndex];
  return clBlack;
}

TColor TXlsFileReaderVx::GetColorByColorAttributes(const String& sAuto, const String& sIndexed, const String& sRgb,
                                                   const String& sTheme, const String& sTint) const {
  (void)sAuto;
  // Parses into 64 bits and tests the range before narrowing, so that an oversized number is
  // reported and does not wrap into another valid index.
  auto integer = [](const String& Text, const char* Name) {
    Int64 v = 0;
    if (!TryParseInt(Text, v) || v < -MaxInt || v > MaxInt)
      throw Exception("XLSX colour attribute '" + String(Name) + "' is not an integer: '" + Text + "'");
    return static_cast<Integer>(v);
  };
  // The order of the tests is the order of precedence: indexed, then theme, then rgb. With none of
  // them the colour is black.
  if (!sIndexed.empty()) return GetIndexedColor(integer(sIndexed, "indexed"));
  if (!sTheme.empty()) {
    const Integer t = integer(sTheme, "theme");
    static constexpr Integer kSwap[4] = {1, 0, 3, 2};  // the file's light/dark order
    // The first four numbers are exchanged in pairs: theme="1" reads scheme entry 0, the first
    // dark colour, and theme="0" reads entry 1. From 4 on, number and entry agree.
    TColor c = GetColorSchemeColorByIndex(t >= 0 && t < 4 ? kSwap[t] : t);
    Double tint = 0;
    if (!sTint.empty() && !TryParseDouble(sTint, tint))
      throw Exception("XLSX colour attribute 'tint' is not a number: '" + sTint + "'");
    // The file states a fraction, the callee wants a percentage: "-0.25" is passed as -25. Without
    // a tint the call is left out, so that a system colour is not turned into plain RGB.
    if (!sTint.empty()) c = ChangeRelativeColorLuminance(c, static_cast<Single>(tint * 100));
    return c;
  }
  if (!sRgb.empty()) return RGB4HexToColor(sRgb);
  return clBlack;
}

TColor TXlsFileReaderVx::GetColorByNode(TXmlNode Node) const {
  return GetColorByColorAttributes(Node.Attribute("auto"), Node.Attribute("indexed"), Node.Attribute("rgb"),
                                   Node.Attribute("theme"), Node.Attribute("tint"));
}

// ---------------------------------------------------------------------------
// Theme

void TXlsFileReaderVx::ReadTheme() {
  // Without a theme the scheme stays empty and the fallback serves.
  const TXlsReaderRelStructureItemVx* rel = FRelStructure->GetItemById("theme", "");
  // An external theme is ignored here, whereas RelationshipMember throws for an external target.
  // The fallback scheme makes the theme dispensable.
  if (!rel || rel->TargetMode() == "External") return;
  // Targets count from the folder of the workbook part: "theme/theme1.xml" becomes
  // "xl/theme/theme1.xml".
  const String part = XlsxResolveTargetVx("xl/workbook.xml", rel->FileTarget());
  if (!HasMember(part)) return;
  std::unique_ptr<TXmlDocument> doc = ReadPart(part);
  TXmlNode root = doc->DocumentElement();
  if (root.Name() != "a:theme") return;
  TXmlNode scheme = root.FindChild("a:themeElements").FindChild("a:clrScheme");
  for (TXmlNode el = scheme.FirstChild(); el; el = el.NextSibling())
    for (TXmlNode c = el.FirstChild(); c; c = c.NextSibling()) {
      const String name = c.Name();
      if (name != "a:sysClr" && name != "a:srgbClr") continue;
      // The position in this list is the index that GetColorSchemeColorByIndex uses, so entries
      // must be added in document order.
      TXlsReaderClrSchemeItemVx* item = FClrScheme->Add();
      item->FItemName = el.Name();
      const String val = c.Attribute("val");
      // The two window colours are kept as system colours and resolved when used. Another system
      // colour takes the RGB value stored beside it in lastClr, or black without one.
      if (name == "a:sysClr" && val == "windowText")
        item->FColor = clWindowText;
      else if (name == "a:sysClr" && val == "window")
        item->FColor = clWindow;
      else if (name == "a:sysClr")
        item->FColor = c.HasAttribute("lastClr") ? RGB4HexToColor(c.Attribute("lastClr")) : clBlack;
      else
        item->FColor = val.size() == 6 ? RGB4HexToColor(val) : clBlack;
    }
}

// ---------------------------------------------------------------------------
// Styles

void TXlsFileReaderVx::ReadFont(TXmlNode Node, TXlsReaderStyleFont* Font) const {
  TAttrReader attrs("xl/styles.xml");
  for (TXmlNode c = Node.FirstChild(); c; c = c.NextSibling()) {
    const String name = c.Name();
    if (name == "sz") {
      // Clamping comes before the cast, so a huge number cannot overflow the Integer. In the
      // default rounding mode a half goes to the even neighbour: 10.5 becomes 10 and 11.5 becomes
      // 12.
      Font->FSize = static_cast<Integer>(
          std::nearbyint(std::clamp(attrs.Number(c, "val"), XlsxMinFontSizeVx, XlsxMaxFontSizeVx)));
    } else if (name == "color") {
      // The automatic colour, and the theme's first dark colour untinted (the
      // text colour of the default font), are the model's automatic colour.
      const bool automatic = XlsxBoolAttrVx(c, "auto", false) ||
                             (c.Attribute("theme") == "1" && c.Attribute("tint").empty() &&
                              c.Attribute("rgb").empty() && c.Attribute("indexed").empty());
      // A tint takes theme="1" out of the automatic case: with the fallback scheme, tint="0.5"
      // turns black into 128, 128, 128.
      Font->FColor = automatic ? clNone : GetColorByNode(c);
    } else if (name == "name" || name == "rFont") {
      // The fonts of the styles part call the typeface "name", the run properties of a rich string
      // "rFont". ReadSharedString sends the latter through here too.
      Font->FName = XlsxDecodeTextVx(attrs.Required(c, "val"));
    } else if (name == "family") {
      Font->FFamily = attrs.Required(c, "val");
    } else if (name == "scheme") {
      Font->FScheme = attrs.Required(c, "val");
    } else if (name == "b" || name == "i" || name == "u") {
      // An element without val is on; "u" names its kind of underline.
      const bool on = name == "u" ? c.Attribute("val") != "none" : XlsxBoolAttrVx(c, "val", true);
      const TFontStyle fs = name == "b" ? fsBold : (name == "i" ? fsItalic : fsUnderline);
      // Switching off removes the style again, so of two elements with the same name the later one
      // wins.
      if (on)
        Font->FStyle += fs;
      else
        Font->FStyle -= fs;
    }
  }
}

// Must run after ReadTheme, because theme colours are resolved to TColor values on the spot, and
// before ReadSharedStrings, whose text runs draw on the same palette.
void TXlsFileReaderVx::ReadStyles() {
  const TXlsReaderRelStructureItemVx* rel = FRelStructure->GetItemById("styles", "");
  const String part = rel ? RelationshipMember(rel) : String("xl/styles.xml");
  std::unique_ptr<TXmlDocument> doc = ReadPart(part);
  TAttrReader attrs(part);
  TXmlNode root = doc->DocumentElement();
  // A foreign root is replaced by an empty node, which leaves the loops below nothing to read. The
  // default palette is still set up.
  if (root.Name() != "styleSheet") root = TXmlNode();

  // A pass of its own for the palette: the colors element stands behind fonts, fills and borders
  // in the part, yet these need the palette as soon as they are read.
  for (TXmlNode colors = root.FirstChild(); colors; colors = colors.NextSibling()) {
    if (colors.Name() != "colors") continue;
    for (TXmlNode ic = colors.FirstChild(); ic; ic = ic.NextSibling()) {
      if (ic.Name() != "indexedColors") continue;
      // Entries start out black and number at most 64. A child that is no rgbColor, or has an
      // empty rgb, keeps the black but still uses up its index.
      FIndexedColors.assign(static_cast<std::size_t>(std::min<Integer>(ic.ChildCount(), 64)), clBlack);
      std::size_t j = 0;
      for (TXmlNode c = ic.FirstChild(); c && j < FIndexedColors.size(); c = c.NextSibling(), ++j)
        if (c.Name() == "rgbColor") {
          const String rgb = attrs.Required(c, "rgb");
          if (!rgb.empty()) FIndexedColors[j] = RGB4HexToColor(rgb);
        }
    }
  }
  // Also reached when the file has an indexedColors element without children, since the assignment
  // above then leaves the palette empty.
  if (FIndexedColors.empty())
    for (Integer i = 0; i < 66; ++i) FIndexedColors.push_back(GetColorByIndex(i));

  // Goes through the part in document order. ReadCellXfs looks its ids up in what has been
  // collected so far, so it depends on number formats, fonts, fills and borders standing before
  // cellXfs, as the schema orders them.
  for (TXmlNode n = root.FirstChild(); n; n = n.NextSibling()) {
    const String name = n.Name();
    if (name == "numFmts")
      ReadNumFmts(n);
    else if (name == "fonts")
      for (TXmlNode f = n.FirstChild(); f; f = f.NextSibling()) {
        // An empty font element is added too, because fontId counts positions.
        if (f.Name() == "font") ReadFont(f, FStyleSheet->Fonts()->Add());
      }
    else if (name == "fills")
      ReadFills(n);
    else if (name == "borders")
      ReadBorders(n);
    else if (name == "cellXfs")
      ReadCellXfs(n);
  }
}

namespace {
// The type is judged by the converted format and not by the file's code, so IsDateTimeFormat has
// to know the letters of the converted form, such as "n".
void SetDisplayFormat(String& Display, TVarType& VarType, const String& Id, const String& Code) {
  Display = XlsxNumFormatToVCLFormat(Id, Code);
  VarType = IsDateTimeFormat(Display) ? varDate : varDouble;
}
}  // namespace

void TXlsFileReaderVx::ReadNumFmts(TXmlNode Node) {
  TAttrReader attrs("xl/styles.xml");
  for (TXmlNode n = Node.FirstChild(); n; n = n.NextSibling()) {
    if (n.Name() != "numFmt") continue;
    // Going through an integer gives each id one spelling: "0164" is stored as "164", which is
    // also what ReadCellXfs searches for.
    const String id = IntToStr(attrs.Int(n, "numFmtId"));
    const String code = XlsxDecodeTextVx(attrs.Required(n, "formatCode"));
    // A repeated id overwrites the earlier entry instead of adding a second one that FormatById
    // would never reach.
    TXlsReaderNumFormatVx* f = FStyleSheet->NumFormats()->FormatById(id);
    if (!f) f = FStyleSheet->NumFormats()->Add();
    f->FNumFormatStr = code;
    f->FNumFormatId = id;
    SetDisplayFormat(f->FVCLDisplayFormat, f->FVarType, id, code);
    f->FIsStandardNumFormat = false;
  }
}

void TXlsFileReaderVx::ReadFills(TXmlNode Node) {
  for (TXmlNode n = Node.FirstChild(); n; n = n.NextSibling()) {
    if (n.Name() != "fill") continue;
    // Added before its content is looked at, so that a fill without a patternFill, such as a
    // gradient, still holds its place in the count of fillId.
    TXlsReaderStyleFillVx* fill = FStyleSheet->Fills()->Add();
    for (TXmlNode p = n.FirstChild(); p; p = p.NextSibling()) {
      if (p.Name() != "patternFill") continue;
      fill->FPatternType = PatternTypeNameToPatternType(p.Attribute("patternType"));
      // A missing colour element has to mean no colour. Left to GetColorByNode, a colour without
      // attributes would be black.
      fill->FForegroundColor = fill->FBackgroundColor = clNone;
      for (TXmlNode c = p.FirstChild(); c; c = c.NextSibling()) {
        if (c.Name() == "fgColor") fill->FForegroundColor = GetColorByNode(c);
        if (c.Name() == "bgColor") fill->FBackgroundColor = GetColorByNode(c);
      }
    }
  }
}

void TXlsFileReaderVx::ReadBorders(TXmlNode Node) {
  for (TXmlNode n = Node.FirstChild(); n; n = n.NextSibling()) {
    if (n.Name() != "border") continue;
    TXlsReaderStyleBorderVx* border = FStyleSheet->Borders()->Add();
    // The two directions are attributes of the border, while style and colour stand in its one
    // diagonal child, so that child can set two lines, one or none.
    const bool up = XlsxBoolAttrVx(n, "diagonalUp", false);
    const bool down = XlsxBoolAttrVx(n, "diagonalDown", false);
    for (TXmlNode side = n.FirstChild(); side; side = side.NextSibling()) {
      const String name = side.Name();
      TColor color = clNone;
      for (TXmlNode c = side.FirstChild(); c; c = c.NextSibling())
        if (c.Name() == "color") color = GetColorByNode(c);
      const String style = side.Attribute("style");
      // Stores the colour in any case, but calls SetLineStyle only for a style that is present. An
      // empty "left" element therefore leaves the side unassigned.
      auto setLine = [&](TXlsReaderBorderLineVx Line) {
        border->FLines[Line].Color = color;
        if (!style.empty()) border->SetLineStyle(Line, BorderStyleNameToBorderStyle(style));
      };
      if (name == "left")
        setLine(blLeftVx);
      else if (name == "right")
        setLine(blRightVx);
      else if (name == "top")
        setLine(blTopVx);
      else if (name == "bottom")
        setLine(blBottomVx);
      else if (name == "diagonal" && !style.empty()) {
        if (up) setLine(blDiagonalUpVx);
        if (down) setLine(blDiagonalDownVx);
      }
    }
  }
}

void TXlsFileReaderVx::ReadCellXfs(TXmlNode Node) {
  TAttrReader attrs("xl/styles.xml");
  TXlsReaderStyleSheetVx& ss = *FStyleSheet;
  for (TXmlNode n = Node.FirstChild(); n; n = n.NextSibling()) {
    if (n.Name() != "xf") continue;
    // Cells refer to these entries by position, so each xf yields exactly one, in document order.
    TXlsReaderCellFormatItemVx* xf = ss.CellFormats()->Add();
    if (n.HasAttribute("numFmtId")) {
      const String id = IntToStr(attrs.Int(n, "numFmtId"));
      xf->FFormat = ss.NumFormats()->FormatById(id);
      // An id that numFmts did not define is taken for a built-in one and entered with an empty
      // code. Later entries with the same id find it: ten xf elements with numFmtId 14 share one
      // format.
      if (!xf->FFormat) {
        TXlsReaderNumFormatVx* f = ss.NumFormats()->Add();
        f->FNumFormatId = id;
        SetDisplayFormat(f->FVCLDisplayFormat, f->FVarType, id, String());
        f->FIsStandardNumFormat = true;
        xf->FFormat = f;
      }
    }
    // A missing fontId, borderId or fillId counts as 0, the first entry of its collection.
    xf->FFont = ss.Fonts()->GetFont(attrs.Int(n, "fontId", 0));
    xf->FBorder = ss.Borders()->GetBorder(attrs.Int(n, "borderId", 0));
    xf->FFill = ss.Fills()->GetFill(attrs.Int(n, "fillId", 0));
    for (TXmlNode al = n.FirstChild(); al; al = al.NextSibling()) {
      if (al.Name() != "alignment") continue;
      const String v = al.Attribute("vertical");
      // Absent is the model's unassigned: the format's default, bottom.
      xf->FVerticalAlignment = v == "center"   ? cvaCenterVx
                               : v == "top"    ? cvaTopVx
                               : v == "bottom" ? cvaBottomVx
                               : v.empty()     ? cvaUnassignedVx
                                               : cvaBottomVx;
      const String h = al.Attribute("horizontal");
      // Other values of the attribute, "justify" or "fill" for instance, are treated like a
      // missing one.
      xf->FHorizontalAlignment = h == "center" ? chaCenterVx
                                 : h == "left" ? chaLeftVx
                                 : h == "right" ? chaRightVx
                                                : chaUnassignedVx;
      xf->FIndent = attrs.Int(al, "indent", 0);
      xf->FTextRotation = attrs.Int(al, "textRotation", 0);
      // The value is already stored at this point, but PartError throws and ends the reading, so
      // no sheet is loaded with a rotation out of range.
      if ((xf->FTextRotation < 0 || xf->FTextRotation > 180) && xf->FTextRotation != 255)
        PartError(attrs.Part(), "text rotation " + IntToStr(xf->FTextRotation) + " is outside 0 to 180 and 255");
      xf->FWordWrap = XlsxBoolAttrVx(al, "wrapText", false);
    }
  }
}

}  // namespace vx
