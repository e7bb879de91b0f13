// The style registry of a workbook and its style objects.

#include <functional>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "xlsx/XlsMemFilesVx.h"

namespace vx {

// One shared object is kept for each distinct number format, font, fill, border and cell style, so
// equal formatting can be recognised by its pointer and referred to by its list position. The
// GetOrCreate methods turn their arguments into a key and pass it to FindOrAdd, which returns the
// object indexed under that key or makes, numbers and lists a new one. Parts come first: a cell
// style points to a format, font, fill and border already listed in the same registry. The
// registry deletes the listed objects when it is destroyed; the hash indexes merely point to them.
VX_IMPLEMENT_CLASS(TXlsFileStyleNumberFormatVx)
VX_IMPLEMENT_CLASS(TXlsFileStyleFont)
VX_IMPLEMENT_CLASS(TXlsFileStyleFill)
VX_IMPLEMENT_CLASS(TXlsFileStyleLineVx)
VX_IMPLEMENT_CLASS(TXlsFileStyleLinesVx)
VX_IMPLEMENT_CLASS(TXlsFileCellStyle)
VX_IMPLEMENT_CLASS(TXlsFileStylesVx)

const String& XlsFileCellLineStyleNameVx(TXlsFileCellLineStyleVx Style) {
  // The position in the table is the enum value, so both must keep the same order. A value beyond
  // the table makes at() throw std::out_of_range. The table is static, so the returned reference
  // stays valid.
  static const std::array<String, 14> Names{"",       "thin",       "medium",     "thick",
                                            "double", "dashDot",    "dashDotDot", "dashed",
                                            "dotted", "hair",       "mediumDashDot", "mediumDashDotDot",
                                            "mediumDashed", "slantDashDot"};
  return Names.at(static_cast<std::size_t>(Style));
}

const String& XlsFileFillPatternTypeNameVx(TXlsFileStyleFillPatternTypeVx PatternType) {
  // Indexed by enum value like the line styles: a new pattern type needs its name at the matching
  // position.
  static const std::array<String, 19> Names{
      "none",         "solid",          "mediumGray",    "darkGray",   "lightGray",
      "darkHorizontal", "darkVertical", "darkDown",      "darkUp",     "darkGrid",
      "darkTrellis",  "lightHorizontal", "lightVertical", "lightDown", "lightUp",
      "lightGrid",    "lightTrellis",   "gray125",       "gray0625"};
  return Names.at(static_cast<std::size_t>(PatternType));
}

TXlsFileCellHorzAlign AlignmentToXlsFileCellHorzAlign(TAlignment Alignment) {
  switch (Alignment) {
    case taLeftJustify: return chaLeftVx;
    case taRightJustify: return chaRightVx;
    case taCenter: return chaCenterVx;
  }
  // Reached only by a value outside the three cases above, such as one cast from an integer.
  return chaUnassignedVx;
}

// ---------------------------------------------------------------------------
// Style objects

TXlsFileStyleNumberFormatVx::TXlsFileStyleNumberFormatVx(Integer AFormatId, const String& AFormatStr)
    : FFormatId(AFormatId), FFormatStr(AFormatStr), FIsStandardFormat(AFormatId <= 163) {}

TXlsFileStyleLinesVx::TXlsFileStyleLinesVx()
    : FBottom(new TXlsFileStyleLineVx),
      FDiagonalDown(new TXlsFileStyleLineVx),
      FDiagonalUp(new TXlsFileStyleLineVx),
      FLeft(new TXlsFileStyleLineVx),
      FRight(new TXlsFileStyleLineVx),
      FTop(new TXlsFileStyleLineVx) {}

TXlsFileStyleLinesVx::~TXlsFileStyleLinesVx() = default;

// ---------------------------------------------------------------------------
// Hash indexes. Each key holds exactly what its GetOrCreate operation
// compares, so a lookup answers the first (and only) match of a list scan.

namespace {

// The running seed takes part in each step, so the order of the values counts: swapping the
// colours of two border sides normally gives another hash.
inline void HashCombine(std::size_t& Seed, std::size_t Value) {
  Seed ^= Value + 0x9E3779B97F4A7C15ull + (Seed << 6) + (Seed >> 2);
}

template <typename... T>
std::size_t HashOf(const T&... Values) {
  std::size_t Seed = 0;
  (HashCombine(Seed, std::hash<T>()(Values)), ...);
  return Seed;
}

// Name forms that compare equal without regard to case.
String FontNameKey(const String& Name) { return AnsiUpperCase(Name); }

// "[n]" with n from 0 to 163 asks for the built-in format n. Larger numbers
// would give ids that custom formats take too, so they stay custom codes.
bool IsBuiltInFormatRequest(const String& FormatStr, Integer& Id) {
  // Three to five characters leave room for one to three digits, so N stays at or below 999 and
  // cannot overflow.
  if (FormatStr.size() < 3 || FormatStr.size() > 5 || FormatStr.front() != '[' || FormatStr.back() != ']')
    return false;
  Integer N = 0;
  for (std::size_t I = 1; I + 1 < FormatStr.size(); ++I) {
    const char C = FormatStr[I];
    // Bracketed codes such as "[h]" or "[Red]" leave here and are treated as custom formats.
    if (C < '0' || C > '9') return false;
    N = N * 10 + (C - '0');
  }
  // "[163]" is still a built-in request, "[164]" is not. Id is written only on success, so the
  // caller's value survives a refusal.
  if (N > 163) return false;
  Id = N;
  return true;
}

}  // namespace

struct TXlsFileStylesVx::TFontKey {
  // Holds the result of FontNameKey, not the name as given, so "calibri" and "Calibri" lead to the
  // same font.
  String Name;
  Integer Size;
  TColor Color;
  bool IsBold, IsItalic, IsUnderline;
  friend bool operator==(const TFontKey&, const TFontKey&) = default;
};

struct TXlsFileStylesVx::TFillKey {
  TColor Color, PatternColor;
  TXlsFileStyleFillPatternTypeVx PatternType;
  friend bool operator==(const TFillKey&, const TFillKey&) = default;
};

struct TXlsFileStylesVx::TBorderKey {
  // Colour and style of left, right, top, bottom, diagonal down, diagonal up.
  std::array<TColor, 6> Colors;
  std::array<TXlsFileCellLineStyleVx, 6> Styles;
  friend bool operator==(const TBorderKey&, const TBorderKey&) = default;
};

struct TXlsFileStylesVx::TCellStyleKey {
  // The four parts are compared by address. That is enough because each part is itself registered
  // once per distinct value.
  const TXlsFileStyleNumberFormatVx* NumberFormat;
  const TXlsFileStyleFont* Font;
  const TXlsFileStyleFill* Fill;
  const TXlsFileStyleLinesVx* Border;
  TXlsFileCellHorzAlign HorzAlign;
  TXlsFileCellVertAlign VertAlign;
  bool WrapText;
  Integer Rotation;
  Integer Indent;
  TXlsFileCharsFlowDirectionVx CharsFlowDirection;
  friend bool operator==(const TCellStyleKey&, const TCellStyleKey&) = default;
};

// Each overload must hash nothing that the key's comparison ignores, or equal keys could land in
// different buckets and be registered twice. A field added to a key is compared automatically, but
// has to be added here by hand to take part in the hash.
struct TXlsFileStylesVx::TKeyHash {
  std::size_t operator()(const TFontKey& K) const {
    return HashOf(K.Name, K.Size, K.Color, K.IsBold, K.IsItalic, K.IsUnderline);
  }
  std::size_t operator()(const TFillKey& K) const {
    return HashOf(K.Color, K.PatternColor, static_cast<int>(K.PatternType));
  }
  std::size_t operator()(const TBorderKey& K) const {
    std::size_t Seed = 0;
    for (std::size_t I = 0; I < 6; ++I) {
      HashCombine(Seed, std::hash<TColor>()(K.Colors[I]));
      HashCombine(Seed, std::hash<int>()(K.Styles[I]));
    }
    return Seed;
  }
  std::size_t operator()(const TCellStyleKey& K) const {
    return HashOf(K.NumberFormat, K.Font, K.Fill, K.Border, static_cast<int>(K.HorzAlign),
                  static_cast<int>(K.VertAlign), K.WrapText, K.Rotation, K.Indent,
                  static_cast<int>(K.CharsFlowDirection));
  }
};

struct TXlsFileStylesVx::TIndexes {
  // The mapped pointers do not own their objects, and an entry must exist for exactly those
  // objects that are in the matching list.
  std::unordered_map<String, TXlsFileStyleNumberFormatVx*> NumberFormats;
  std::unordered_map<TFontKey, TXlsFileStyleFont*, TKeyHash> Fonts;
  std::unordered_map<TFillKey, TXlsFileStyleFill*, TKeyHash> Fills;
  std::unordered_map<TBorderKey, TXlsFileStyleLinesVx*, TKeyHash> Borders;
  std::unordered_map<TCellStyleKey, TXlsFileCellStyle*, TKeyHash> CellStyles;
};

// ---------------------------------------------------------------------------
// TXlsFileStylesVx

TXlsFileStylesVx::TXlsFileStylesVx() : FIndexes(std::make_unique<TIndexes>()) {
  // The defaults are registered first and so take position 0 in their lists. The number format
  // also has to be there before any custom one, because custom ids are computed from the length of
  // the list.
  const TXlsFileStyleNumberFormatVx* Format = GetOrCreateNumberFormat("");
  const TXlsFileStyleFont* Font = GetOrCreateFont("Calibri", 11, clNone, false, false, false);
  const TXlsFileStyleFill* Fill = GetOrCreateFill(clNone, clNone, fptNoneVx);
  // The result is dropped because only the position counts: spreadsheet programs expect the first
  // two fills of a workbook to be none and gray125, so this call must directly follow the one for
  // the empty fill.
  GetOrCreateFill(clNone, clNone, fptGray125Vx);
  const TXlsFileStyleLinesVx* Border = GetOrCreateBorder(clNone, clsNoneVx, clNone, clsNoneVx, clNone, clsNoneVx,
                                                         clNone, clsNoneVx, clNone, clsNoneVx, clNone, clsNoneVx);
  GetOrCreateCellStyle(Format, Font, Fill, Border, chaUnassignedVx, cvaUnassignedVx, false, 0, 0, chfdHorizontalVx);
}

template <typename T>
void TXlsFileStylesVx::FreeObjects(TObjectListVx& List) {
  // The list stores plain object pointers, so T must be the type that was added to it. The objects
  // are deleted here, which relies on the list not deleting them itself.
  for (Integer I = 0; I < List.Count(); ++I) delete static_cast<T*>(List.Items(I));
  List.Clear();
}

TXlsFileStylesVx::~TXlsFileStylesVx() {
  // Cell styles go first because they point to the objects in the other lists. The indexes still
  // hold the old addresses until they are destroyed, but nothing follows them any more.
  FreeObjects<TXlsFileCellStyle>(FCellStyles);
  FreeObjects<TXlsFileStyleFont>(FFonts);
  FreeObjects<TXlsFileStyleFill>(FFills);
  FreeObjects<TXlsFileStyleLinesVx>(FBorders);
  FreeObjects<TXlsFileStyleNumberFormatVx>(FNumberFormats);
}

// Make runs only when the key is new, and before the object is listed, so inside it the list's
// count is still the position the object will get. If Make throws, neither the index nor the list
// has been touched.
template <typename T, typename TMap, typename TKey, typename TMake>
const T* TXlsFileStylesVx::FindOrAdd(TMap& Index, TObjectListVx& List, TKey&& Key, TMake&& Make) {
  auto Found = Index.find(Key);
  if (Found != Index.end()) return Found->second;
  T* Object = Make();
  // The position is stored in the object so that Listed can later check membership without a
  // search.
  Object->FIndex = List.Count();
  auto Added = Index.end();
  try {
    // The key may be moved from here on, which is why Make and the lookup come earlier. If
    // List.Add fails after this step, the new entry has to be erased again, or the index would
    // point to a deleted object.
    Added = Index.emplace(std::forward<TKey>(Key), Object).first;
    List.Add(Object);
  } catch (...) {
    // Out of memory: the registry stays as it was.
    if (Added != Index.end()) Index.erase(Added);
    delete Object;
    throw;
  }
  return Object;
}

const TXlsFileStyleNumberFormatVx* TXlsFileStylesVx::GetOrCreateNumberFormat(const String& FormatStr) {
  return FindOrAdd<TXlsFileStyleNumberFormatVx>(FIndexes->NumberFormats, FNumberFormats, FormatStr, [&] {
    Integer Id = 0;
    // An empty code keeps id 0 and a built-in request keeps the id it names. Other codes get the
    // list's count plus 163: with one format listed the next custom id is 1 + 163 = 164, the first
    // one above the standard range. Built-in requests lengthen the list too, so custom ids can
    // have gaps but do not repeat.
    if (!FormatStr.empty() && !IsBuiltInFormatRequest(FormatStr, Id)) Id = FNumberFormats.Count() + 163;
    return new TXlsFileStyleNumberFormatVx(Id, FormatStr);
  });
}

const TXlsFileStyleFont* TXlsFileStylesVx::GetOrCreateFont(const String& FontName, Integer FontSize, TColor FontColor,
                                                           bool FontIsBold, bool FontIsItalic, bool FontIsUnderline) {
  return FindOrAdd<TXlsFileStyleFont>(
      FIndexes->Fonts, FFonts, TFontKey{FontNameKey(FontName), FontSize, FontColor, FontIsBold, FontIsItalic, FontIsUnderline},
      [&] {
        auto* Font = new TXlsFileStyleFont();
        // Keeps the spelling of the first request; later requests that differ only in case get
        // this font back.
        Font->FName = FontName;
        Font->FSize = FontSize;
        Font->FColor = FontColor;
        Font->FIsBold = FontIsBold;
        Font->FIsItalic = FontIsItalic;
        Font->FIsUnderline = FontIsUnderline;
        return Font;
      });
}

const TXlsFileStyleFill* TXlsFileStylesVx::GetOrCreateFill(TColor FillColor, TColor FillPatternColor,
                                                           TXlsFileStyleFillPatternTypeVx FillPatternType) {
  return FindOrAdd<TXlsFileStyleFill>(FIndexes->Fills, FFills, TFillKey{FillColor, FillPatternColor, FillPatternType},
                                      [&] {
                                        auto* Fill = new TXlsFileStyleFill();
                                        Fill->FColor = FillColor;
                                        Fill->FPatternColor = FillPatternColor;
                                        Fill->FPatternType = FillPatternType;
                                        return Fill;
                                      });
}

const TXlsFileStyleLinesVx* TXlsFileStylesVx::GetOrCreateBorder(
    TColor LeftLineColor, TXlsFileCellLineStyleVx LeftLineStyle, TColor RightLineColor,
    TXlsFileCellLineStyleVx RightLineStyle, TColor TopLineColor, TXlsFileCellLineStyleVx TopLineStyle,
    TColor BottomLineColor, TXlsFileCellLineStyleVx BottomLineStyle, TColor DiagonalDownLineColor,
    TXlsFileCellLineStyleVx DiagonalDownLineStyle, TColor DiagonalUpLineColor,
    TXlsFileCellLineStyleVx DiagonalUpLineStyle) {
  // These names index both arrays of the key, so they must follow the order in which the arrays
  // are filled.
  enum { L, R, T, B, DD, DU };
  TBorderKey Key{{LeftLineColor, RightLineColor, TopLineColor, BottomLineColor, DiagonalDownLineColor,
                  DiagonalUpLineColor},
                 {LeftLineStyle, RightLineStyle, TopLineStyle, BottomLineStyle, DiagonalDownLineStyle,
                  DiagonalUpLineStyle}};
  // A line without a style is not drawn, so its colour is dropped and borders that look alike
  // share one key. This must precede the diagonal check, where the colour of an absent diagonal
  // would otherwise count as a conflict.
  for (std::size_t I = 0; I < 6; ++I)
    if (Key.Styles[I] == clsNoneVx) Key.Colors[I] = clNone;
  // The two diagonals may differ only if one of them is absent. The check throws before anything
  // is registered.
  if (Key.Colors[DD] != clNone && Key.Colors[DU] != clNone && Key.Colors[DD] != Key.Colors[DU])
    throw Exception("TXlsFileStylesVx.GetOrCreateBorder: DiagonalDownLineColor <> DiagonalUpLineColor.");
  if (Key.Styles[DD] != clsNoneVx && Key.Styles[DU] != clsNoneVx && Key.Styles[DD] != Key.Styles[DU])
    throw Exception("TXlsFileStylesVx.GetOrCreateBorder: DiagonalDownLineStyle <> DiagonalUpLineStyle.");

  // Key is passed as a named variable and therefore copied into the index, while the function
  // below reads its cleaned-up colours rather than the original arguments.
  return FindOrAdd<TXlsFileStyleLinesVx>(FIndexes->Borders, FBorders, Key, [&] {
    auto* Border = new TXlsFileStyleLinesVx();
    // The order must match the key's arrays, since the loop below pairs them by position.
    TXlsFileStyleLineVx* Lines[6] = {Border->FLeft.get(),   Border->FRight.get(),        Border->FTop.get(),
                                     Border->FBottom.get(), Border->FDiagonalDown.get(), Border->FDiagonalUp.get()};
    for (std::size_t I = 0; I < 6; ++I) {
      Lines[I]->FColor = Key.Colors[I];
      Lines[I]->FStyle = Key.Styles[I];
    }
    return Border;
  });
}

const TXlsFileCellStyle* TXlsFileStylesVx::GetOrCreateCellStyle(
    const TXlsFileStyleNumberFormatVx* ANumberFormat, const TXlsFileStyleFont* AFont, const TXlsFileStyleFill* AFill,
    const TXlsFileStyleLinesVx* ABorder, TXlsFileCellHorzAlign AHorzAlign, TXlsFileCellVertAlign AVertAlign,
    bool AWrapText, Integer ARotation, Integer AIndent, TXlsFileCharsFlowDirectionVx ACharsFlowDirection) {
  // The null tests come first in each pair because the position is read from the object itself.
  // Parts of another registry are refused: they would be freed with that registry, and their
  // positions would mean nothing in these lists.
  const bool Owned = ANumberFormat && Listed(FNumberFormats, ANumberFormat, ANumberFormat->FIndex) && AFont &&
                     Listed(FFonts, AFont, AFont->Index()) && AFill && Listed(FFills, AFill, AFill->Index()) &&
                     ABorder && Listed(FBorders, ABorder, ABorder->Index());
  if (!Owned) throw Exception("TXlsFileStylesVx.GetOrCreateCellStyle: a style object of another registry");

  const TCellStyleKey Key{ANumberFormat, AFont, AFill, ABorder, AHorzAlign, AVertAlign,
                          AWrapText,     ARotation, AIndent, ACharsFlowDirection};
  return FindOrAdd<TXlsFileCellStyle>(FIndexes->CellStyles, FCellStyles, Key, [&] {
    // The style is given this registry, which is how a cell range later finds where to create the
    // style's replacement.
    auto* Style = new TXlsFileCellStyle(this);
    Style->FNumberFormat = ANumberFormat;
    Style->FFont = AFont;
    Style->FFill = AFill;
    Style->FBorder = ABorder;
    Style->FHorzAlign = AHorzAlign;
    Style->FVertAlign = AVertAlign;
    Style->FWrapText = AWrapText;
    Style->FRotation = ARotation;
    Style->FIndent = AIndent;
    Style->FCharsFlowDirection = ACharsFlowDirection;
    return Style;
  });
}

// Takes constant time: the object's own position is looked up and the addresses are compared. The
// bounds are tested first because another registry's object may carry a position this list does
// not have.
bool TXlsFileStylesVx::Listed(const TObjectListVx& List, const TObject* Object, Integer Index) {
  return Index >= 0 && Index < List.Count() && List.Items(Index) == Object;
}

// The index is the position FindOrAdd stored in the object. It is not checked here, and the cast
// is valid because each list receives objects of one type only.
const TXlsFileCellStyle* TXlsFileStylesVx::GetCellStyle(Integer Index) const {
  return static_cast<const TXlsFileCellStyle*>(FCellStyles.Items(Index));
}

const TXlsFileStyleFont* TXlsFileStylesVx::GetFont(Integer Index) const {
  return static_cast<const TXlsFileStyleFont*>(FFonts.Items(Index));
}

const TXlsFileStyleFill* TXlsFileStylesVx::GetFill(Integer Index) const {
  return static_cast<const TXlsFileStyleFill*>(FFills.Items(Index));
}

const TXlsFileStyleLinesVx* TXlsFileStylesVx::GetBorder(Integer Index) const {
  return static_cast<const TXlsFileStyleLinesVx*>(FBorders.Items(Index));
}

// Expects the list position, not the format id: a custom format registered right after the default
// has position 1 but id 164.
const TXlsFileStyleNumberFormatVx* TXlsFileStylesVx::GetNumberFormat(Integer Index) const {
  return static_cast<const TXlsFileStyleNumberFormatVx*>(FNumberFormats.Items(Index));
}

}  // namespace vx
