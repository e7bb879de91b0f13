#include "dbgrid/DBGridVx.h"

namespace vx {

void TCustomDBGridVx::CreateDetailPanelCompanions() {}

void TCustomDBGridVx::DestroyDetailPanelCompanions() {}

}  // namespace vx
