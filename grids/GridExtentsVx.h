#pragma once
// The extents a grid's layout may hold: what a stored layout or a stream may
// set as a width or height in pixels, or as the text lines of a row. The
// grids' readers ignore a value beyond (as they ignore an unknown name) and
// their setters bring one set from code into range.

#include "platform/rtl/Types.h"

namespace vx {

inline constexpr Integer MaxGridExtentVx = 32767;       // a width or height in pixels
inline constexpr Integer MaxGridTextLinesVx = 256;      // text lines of a row
inline constexpr Integer MaxGridDropDownRowsVx = 1024;  // rows of a drop-down list
inline constexpr Integer MaxGridFooterRowsVx = 1024;    // footer rows under the data

// A value set from code brought into 0 .. the limit.
constexpr Integer GridExtentInRangeVx(Integer Value) {
  return Value < 0 ? 0 : Value > MaxGridExtentVx ? MaxGridExtentVx : Value;
}
constexpr Integer GridTextLinesInRangeVx(Integer Value) {
  return Value < 0 ? 0 : Value > MaxGridTextLinesVx ? MaxGridTextLinesVx : Value;
}
constexpr Integer GridDropDownRowsInRangeVx(Integer Value) {
  return Value < 0 ? 0 : Value > MaxGridDropDownRowsVx ? MaxGridDropDownRowsVx : Value;
}
// A drop-down list's width: -1 sizes the list to its columns; any other
// width below 1 is the editor's, as 0 is.
constexpr Integer GridDropDownWidthInRangeVx(Integer Value) {
  return Value < -1 ? 0 : Value > MaxGridExtentVx ? MaxGridExtentVx : Value;
}

}  // namespace vx
