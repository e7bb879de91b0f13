#pragma once
// Event types shared across the run-time library. Events are method pointers in
// the class library; here they are std::function values held by property.

#include <functional>

#include "platform/rtl/Types.h"

namespace vx {

class TObject;

using TNotifyEvent = std::function<void(TObject* Sender)>;

// The keys and buttons held down with a key or mouse event. Kept here, below
// both the controls and the menus, as the class library keeps it in Classes.
enum TShiftStateItem { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble, ssTouch, ssPen, ssCommand,
                       ssHorizontal };
using TShiftState = TSet<TShiftStateItem, 16>;

// Horizontal alignment of text, shared by fields and controls (Classes in the
// class library).
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

}  // namespace vx
