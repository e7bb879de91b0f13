#include "platform/vcl/ImeSettings.h"

#include "platform/db/Fields.h"

namespace vx {

void ApplyImeMode(HWND Wnd, TImeMode Mode) {
  if (Wnd) ImmAssociateContextEx(Wnd, nullptr, Mode == imDisable ? 0 : IACE_DEFAULT);
}

InputScope FieldInputScope(const TField* Field) {
  // By the field's class: whole numbers, the other numbers, the rest.
  if (dynamic_cast<const TIntegerField*>(Field)) return IS_DIGITS;
  if (dynamic_cast<const TNumericField*>(Field)) return IS_NUMBER;
  return IS_DEFAULT;
}

}  // namespace vx
