#pragma once
// How long a column's filter text may be. The parser of filter texts
// (ParseSTFilterExpressionVx) refuses longer ones before parsing, and a
// restored layout ignores them; parsing takes time linear in the length.

#include "platform/rtl/Types.h"

namespace vx {

// The longest filter text of a column, in bytes: room for the IN list of a
// filter list with tens of thousands of values ticked.
inline constexpr Integer MaxSTFilterTextLengthVx = 1024 * 1024;
// "Filter text is too long", the message of the Exception a longer text raises.
extern const char* const SSTFilterTextTooLongVx;

}  // namespace vx
