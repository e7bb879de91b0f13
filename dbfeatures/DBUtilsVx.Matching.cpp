// LIKE matching, rough text comparison and the entry points of the text search over a grid's data set.

#include "dbfeatures/DBUtilsVx.h"

#include <cctype>

#include "dbfeatures/DBUtilsVxInternal.h"
#include "foundation/VexorLangConsts.h"
#include "platform/db/LikeMatch.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/win/Windows.h"

namespace vx {

// ---------------------------------------------------------------------------
// Pattern matching and text location

String DefaultMakeStringRoughVx(const String& S) {
  // The base letters of U+00C0 .. U+017F; letters without a decomposition map to themselves.
  static const std::u32string Fold =
      U"AAAAAA\U000000C6CEEEEIIII\U000000D0NOOOOO\U000000D7\U000000D8UUUUY\U000000DE\U000000DFaaaaaa\U000000E6"
      U"ceeeeiiii\U000000F0nooooo\U000000F7\U000000F8uuuuy\U000000FEyAaAaAaCcCcCcCcDd\U00000110\U00000111"
      U"EeEeEeEeEeGgGgGgGgHh\U00000126\U00000127IiIiIiIiI\U00000131\U00000132\U00000133JjKk\U00000138LlLlLl"
      U"\U0000013F\U00000140\U00000141\U00000142NnNnNn\U00000149\U0000014A\U0000014BOoOoOo\U00000152\U00000153"
      U"RrRrRrSsSsSsSsTtTt\U00000166\U00000167UuUuUuUuUuUuWwYyYZzZzZz\U0000017F";
  static const std::u32string Kept = U" !\"#$%&'+,-./:;<=>?[\\]^{}~@";
  std::u32string Result;
  for (char32_t C : Utf8Decode(S)) {
    if (C >= 0xC0 && C < 0xC0 + Fold.size()) C = Fold[C - 0xC0];
    if (C < 0x80) {
      if ((C >= U'0' && C <= U'9') || (C >= U'a' && C <= U'z') || (C >= U'A' && C <= U'Z') ||
          Kept.find(C) != std::u32string::npos)
        Result += C;
      continue;
    }
    // Combining marks, the Latin-1 signs and general punctuation go; other
    // characters are taken as letters.
    const bool Drop = (C >= 0x80 && C < 0xC0) || C == 0xD7 || C == 0xF7 || (C >= 0x300 && C <= 0x36F) ||
                      (C >= 0x2000 && C <= 0x206F);
    if (!Drop) Result += C;
  }
  return Utf8Encode(Result);
}

Integer DefaultCaseInsensitiveStringCompareVx(const String& S1, const String& S2) { return AnsiCompareText(S1, S2); }

Integer DefaultRoughStringCompareVx(const String& S1, const String& S2) {
  if (MakeStringRoughProcVx)
    return DefaultCaseInsensitiveStringCompareVx(MakeStringRoughProcVx(S1), MakeStringRoughProcVx(S2));
  return DefaultCaseInsensitiveStringCompareVx(S1, S2);
}

TRoughStringCompareProcVx RoughStringCompareProcVx = DefaultRoughStringCompareVx;

// SQL's LIKE: "%" any run of characters, "_" exactly one; no escapes.
bool StringIsMatchLikePattern(const String& Value, const String& Pattern, bool CaseInsensitive, const String&,
                              const String&) {
  return MatchLikeText(Value, Pattern, CaseInsensitive);
}

bool DefaultLocateDatasetTextVx(IDBGridFeaturesHostVx* Grid, const String& FieldName, const String& Text,
                                TLocateTextOptionsVx Options, TLocateTextDirectionVx Direction,
                                TLocateTextMatchingVx Matching, Integer TimeOut,
                                const TLocateTextCheckValueEventVx& CheckValueEvent) {
  return Grid && Grid->LocateCellText(FieldName, Text, Options, Direction, Matching, TimeOut, CheckValueEvent);
}

bool LocateDatasetTextVx(IDBGridFeaturesHostVx* Grid, const String& FieldName, const String& Text,
                         TLocateTextOptionsVx Options, TLocateTextDirectionVx Direction,
                         TLocateTextMatchingVx Matching, TLocateTextTreeFindRangeVx TreeFindRange,
                         const TLocateTextCheckValueEventVx& CheckValueEvent) {
  TDatasetFeaturesVx* Features = Grid ? GetDatasetFeaturesForDataSet(Grid->FeaturesDataSet()) : nullptr;
  if (Features)
    return Features->LocateText(Grid, FieldName, Text, Options, Direction, Matching, TreeFindRange, 0,
                                CheckValueEvent);
  return DefaultLocateDatasetTextVx(Grid, FieldName, Text, Options, Direction, Matching, 0, CheckValueEvent);
}

}  // namespace vx
