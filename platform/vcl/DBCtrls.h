#pragma once
// Types of the class library's data-aware controls unit that other units share.

namespace vx {

// How a drop-down window lines up with the control it drops from.
enum TDropDownAlign { daLeft, daRight, daCenter };

}  // namespace vx
