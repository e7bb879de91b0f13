#pragma once
// Shared by the object inspector tests: finding a shown line by its name.

#include "grids/ObjectInspectorVx.h"
#include "platform/win/Headless.h"
#include "platform/win/Windows.h"

namespace vx::test {

// The row of the shown line with this name (-1 when none is shown).
inline Integer InspectorRowOf(TObjectInspectorVx* I, const String& Name) {
  for (Integer R = 0; R < I->RowCount(); ++R)
    if (TPropTreeNodeVx* N = I->GetTreeNodeAt(R))
      if (N->PropName() == Name) return R;
  return -1;
}

// Focuses the inspector on the value cell of the line with this name.
inline void FocusInspectorLine(TObjectInspectorVx* I, const String& Name) {
  ::vx::SetFocus(I->Handle());
  I->FocusCell(1, InspectorRowOf(I, Name), true);
  ProcessPendingMessages();
}

}  // namespace vx::test
