#pragma once
// The bounds of the data grid's row panel, which places a record's cells on
// several lines: what TColumnVx's InRowLinePos and InRowLineHeight may be.

#include "platform/rtl/Types.h"

namespace vx {

// The lines a row panel may have: a column's InRowLinePos lies below it and
// its InRowLineHeight does not exceed it. The column's setters raise
// EInvalidGridOperationVx with SInRowLineOutOfRangeVx beyond; a value beyond
// in a stored layout or a column stream is ignored.
inline constexpr Integer MaxInRowPanelLinesVx = 256;
inline constexpr const char* SInRowLineOutOfRangeVx = "Row panel line out of range";

}  // namespace vx
