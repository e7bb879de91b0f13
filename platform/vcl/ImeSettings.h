#pragma once
// How a control's input-method settings reach the window system: the mode
// decides whether its window composes at all, a bound field what text the
// window takes (the input method hears both while the window has the focus).

#include "platform/vcl/Controls.h"
#include "platform/win/Imm.h"

namespace vx {

class TField;

// imDisable takes the input method away from Wnd; every other mode gives it
// back (the others have no equivalent beyond that here).
void ApplyImeMode(HWND Wnd, TImeMode Mode);
// Digits for whole numbers, a number for the other numeric fields, free
// text for the rest (and for no field).
InputScope FieldInputScope(const TField* Field);

}  // namespace vx
