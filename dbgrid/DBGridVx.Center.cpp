#include "dbgrid/DBGridVx.h"

namespace vx {

void TCustomDBGridVx::CreateCenterCompanions() {}

void TCustomDBGridVx::DestroyCenterCompanions() {}

}  // namespace vx
