#pragma once
// The colour the headless screen shows at a point, as the library's TColor
// (0x00BBGGRR) rather than the screen's 0x00RRGGBB, for the tests that read
// what was painted.

#include "platform/backend/HeadlessBackend.h"
#include "platform/rtl/GraphicsTypes.h"

namespace vx::test {

inline TColor ScreenColor(Integer X, Integer Y) {
  const UInt32 P = HeadlessBackend()->ScreenPixel(X, Y);
  return static_cast<TColor>(((P >> 16) & 0xFF) | (P & 0xFF00) | ((P & 0xFF) << 16));
}

}  // namespace vx::test
