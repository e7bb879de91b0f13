#pragma once
// Types of the class library's data-aware controls unit that other units share.

#include "platform/rtl/TypInfo.h"

namespace vx {

// How a drop-down window lines up with the control it drops from.
enum TDropDownAlign { daLeft, daRight, daCenter };
VX_ENUM_NAMES(TDropDownAlign, daLeft, daRight, daCenter)

}  // namespace vx
