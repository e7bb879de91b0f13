#pragma once
// How long a column's filter text may be, and how many NOTs it may hold in
// a row. The parser of filter texts (ParseSTFilterExpressionVx) refuses
// longer texts before parsing, and a restored layout ignores them; parsing
// takes time and memory linear in the length whatever the text holds.

#include "platform/rtl/Types.h"

namespace vx {

// The longest filter text of a column, in bytes: room for the IN list of a
// filter list with tens of thousands of values ticked.
inline constexpr Integer MaxSTFilterTextLengthVx = 1024 * 1024;
// "Filter text is too long", the message of the Exception a longer text raises.
extern const char* const SSTFilterTextTooLongVx;
// The most NOTs in a row ("not not x", "! ! x"), each negating the lexeme
// after it, that the parser reads; a longer run raises "Error in
// expression: " followed by the text.
inline constexpr Integer MaxSTFilterNotRunVx = 32;

}  // namespace vx
