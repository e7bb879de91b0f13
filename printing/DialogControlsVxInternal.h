#pragma once
// Building the controls of the printing unit's dialogs in code.

#include "platform/vcl/Controls.h"

namespace vx {

// A new control of class T owned by Owner, named, on Parent at the bounds.
template <class T>
T* MakeDialogControl(TComponent* Owner, TWinControl* Parent, const char* Name, Integer L, Integer T_, Integer W,
                     Integer H) {
  auto* C = new T(Owner);
  C->SetName(Name);
  C->SetParent(Parent);
  C->SetBounds(L, T_, W, H);
  return C;
}

}  // namespace vx
