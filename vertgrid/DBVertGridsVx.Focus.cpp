// Focus leaving the vertical grid, and its data-set actions.
#include "platform/db/DataSet.h"
#include "vertgrid/DBVertGridsVx.h"

namespace vx {

bool TCustomDBVertGridVx::ExecuteAction(TBasicAction* Action) {
  return DataLink() && DataLink()->ExecuteAction(Action);
}

bool TCustomDBVertGridVx::UpdateAction(TBasicAction* Action) {
  return DataLink() && DataLink()->UpdateAction(Action);
}

void TCustomDBVertGridVx::DoExit() {
  TAxisGridDataLinkVx* Link = DataLink();
  if (Link && Link->Active()) {
    try {
      TDataSet* DS = Link->DataSet();
      if (FOptions.Contains(dgvhCancelOnExit) && DS->State() == dsInsert && !DS->Modified() && !Link->IsModified())
        DS->Cancel();
      else
        Link->UpdateRecord();
    } catch (...) {
      if (CanFocus()) SetFocus();
      throw;
    }
  }
  TCustomDBAxisGridVx::DoExit();
}

}  // namespace vx
