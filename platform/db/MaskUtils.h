#pragma once
// Edit masks: "mask;save;blank". The mask characters are ! > < \ L l A a
// C c 0 9 # : / _; any other character is a literal. The second field is
// '0' when literals are not kept in the value (they are by default), the
// third the character shown for an empty position ('_' by default).

#include <cstddef>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Types.h"

namespace vx {

enum TMaskCaseRule { mcrNone, mcrUpper, mcrLower };

// One position of the text a mask lays out: a literal (Ch is the character
// shown, ':' and '/' already the locale's separators, '_' a space) or an
// input position (Ch is its mask character).
struct TMaskPosition {
  bool Literal = false;
  Char Ch = 0;
  bool Required = false;
  TMaskCaseRule Case = mcrNone;
};

// A mask taken apart: its positions, whether '!' was given, and its fields.
struct TMaskLayout {
  std::vector<TMaskPosition> Pos;
  bool Reverse = false;
  bool Save = true;
  Char Blank = U'_';
  std::size_t InputCount = 0;
};

TMaskLayout MaskParse(const String& EditMask);
// Whether C may stand at an input position of mask character MaskCh.
bool MaskCharFits(Char MaskCh, Char C);
// C in the case the position asks for.
Char MaskApplyCase(TMaskCaseRule Rule, Char C);

// Raised for text that does not fit its mask.
VX_DECLARE_EXCEPTION(EDBEditError, Exception)

// 1-based position of the separator that starts the fields after the mask
// (an escaped ';' is a literal); -1 when there is none.
Integer MaskGetFldSeparator(const String& EditMask);
// Whether literals are kept in the value.
bool MaskGetMaskSave(const String& EditMask);
// The character shown for an empty position.
Char MaskGetMaskBlank(const String& EditMask);

// Value laid out by the mask with its literals, empty positions as spaces.
// Value holds the literals when the mask keeps them and only the entered
// characters otherwise; with '!' a short value fills the last positions.
String FormatMaskText(const String& EditMask, const String& Value);

// The value to store for Text entered through the mask: Text may be laid
// out with the literals (as FormatMaskText gives it) or hold only the
// entered characters. Every required position must be filled and every
// character must fit its position; '>' and '<' set the case. The result
// keeps the literals when the mask says so; otherwise it is the entered
// characters with the padding of empty optional positions trimmed.
// Raises EDBEditError with SMaskErr when the text does not fit.
String MaskApplyText(const String& EditMask, const String& Text);

}  // namespace vx
