#pragma once
// Shared by the in-place editor's two sources: the grid's fields that hold
// the value being edited.

#include "axisgrid/DBAxisGridsVx.h"

namespace vx::inplaceedit {

// stand-in until the grid lets its editor reach the edited text, key and
// selection state.
String& GridEditText(TCustomDBAxisGridVx* Grid);
Variant& GridEditKeyValue(TCustomDBAxisGridVx* Grid);
bool GridSelectionActive(TCustomDBAxisGridVx* Grid);

}  // namespace vx::inplaceedit
