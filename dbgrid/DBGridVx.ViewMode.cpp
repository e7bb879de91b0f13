// The in-memory table view mode: one grid row per row of the table's view,
// each read through a paired instant read.

#include "dbgrid/DBGridVx.h"
#include "platform/db/DataLinks.h"

namespace vx {

bool TCustomDBGridVx::InstantReadRecordEnter(Integer DataRowNum) {
  if (ViewScroll() && FIntMemTable) {
    if (DataRowNum < 0 || DataRowNum >= FIntMemTable->InstantReadRowCount()) return false;
    ++FInstantReadDepth;
    FIntMemTable->InstantReadEnter(DataRowNum);
    return true;
  }
  TAxisGridDataLinkVx* Link = DataLink();
  if (!Link->Active() || DataRowNum < 0 || DataRowNum >= Link->RecordCount()) return false;
  if (FInstantReadDepth++ == 0) FInstantReadSavedActive = Link->ActiveRecord();
  Link->SetActiveRecord(DataRowNum);
  return true;
}

void TCustomDBGridVx::InstantReadRecordLeave() {
  if (FInstantReadDepth == 0) return;
  if (ViewScroll() && FIntMemTable) {
    --FInstantReadDepth;
    FIntMemTable->InstantReadLeave();
    return;
  }
  if (--FInstantReadDepth == 0 && DataLink()->Active()) DataLink()->SetActiveRecord(FInstantReadSavedActive);
}

}  // namespace vx
