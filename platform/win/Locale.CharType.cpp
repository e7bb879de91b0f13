// GetStringTypeEx: the bidirectional character types come from FriBidi's
// tables of the Unicode bidirectional classes, the same ones pango lays text
// out with, so the answer agrees with how the text is drawn.

#include <fribidi.h>

#include "platform/rtl/StrUtils.h"
#include "platform/win/Locale.h"
#include "platform/win/WinError.h"

namespace vx {

namespace {

WORD CharTypeBidi(Char Ch) {
  switch (fribidi_get_bidi_type(static_cast<FriBidiChar>(Ch))) {
    case FRIBIDI_TYPE_LTR_VAL: return C2_LEFTTORIGHT;
    case FRIBIDI_TYPE_RTL_VAL:
    case FRIBIDI_TYPE_AL_VAL: return C2_RIGHTTOLEFT;
    case FRIBIDI_TYPE_EN_VAL: return C2_EUROPENUMBER;
    case FRIBIDI_TYPE_ES_VAL: return C2_EUROPESEPARATOR;
    case FRIBIDI_TYPE_ET_VAL: return C2_EUROPETERMINATOR;
    case FRIBIDI_TYPE_AN_VAL: return C2_ARABICNUMBER;
    case FRIBIDI_TYPE_CS_VAL: return C2_COMMONSEPARATOR;
    case FRIBIDI_TYPE_BS_VAL: return C2_BLOCKSEPARATOR;
    case FRIBIDI_TYPE_SS_VAL: return C2_SEGMENTSEPARATOR;
    case FRIBIDI_TYPE_WS_VAL: return C2_WHITESPACE;
    case FRIBIDI_TYPE_ON_VAL: return C2_OTHERNEUTRAL;
    // Marks, boundary neutrals and the explicit embeddings, overrides and
    // isolates have no direction of their own.
    default: return C2_NOTAPPLICABLE;
  }
}

}  // namespace

BOOL GetStringTypeEx(LCID Locale, DWORD InfoType, LPCSTR Src, Integer Count, WORD* CharType) {
  (void)Locale;  // the Unicode types are the same in every locale
  if (!Src || !CharType || Count == 0 || Count < -1) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (InfoType != CT_CTYPE2) {
    SetLastError(ERROR_INVALID_FLAGS);
    return FALSE;
  }
  const String Text(Src);
  std::size_t Offset = 0;
  Integer Done = 0;
  while ((Count < 0 || Done < Count) && Offset < Text.size())
    CharType[Done++] = CharTypeBidi(Utf8NextCodePoint(Text, Offset));
  // Characters asked for beyond the terminator (NUL is a boundary neutral)
  // get no direction.
  for (; Count > 0 && Done < Count; ++Done) CharType[Done] = C2_NOTAPPLICABLE;
  return TRUE;
}

}  // namespace vx
