// The data-aware edit's most-recently-used list: where the list's requests
// and the user's text changes arrive. The list window itself is not made
// here yet: dropping down and closing up only keep the list's state.

#include "dbctrls/DBCtrlsVx.h"
#include "platform/db/DataSet.h"

namespace vx {

void TCustomDBEditVx::MRUListDropDown(TObject*) {}

void TCustomDBEditVx::MRUListCloseUp(TObject*, bool) {
  if (FMRUList) FMRUList->SetDroppedDown(false);
}

TFillFieldUniqueValuesProcVx DBEditVxFillFieldUniqueValuesProc;

void TCustomDBEditVx::MRUListFillAutogenItems(TMRUListVx*, TStrings* AutogenItems) {
  TField* F = Field();
  if (!F || !F->DataSet() || !F->DataSet()->Active() || !DBEditVxFillFieldUniqueValuesProc) return;
  DBEditVxFillFieldUniqueValuesProc(F, AutogenItems);
}

void TCustomDBEditVx::UserChange() {}

}  // namespace vx
