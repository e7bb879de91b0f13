#include "dbgrid/DBGridVx.h"

namespace vx {

void TCustomDBGridVx::CreateGroupingCompanions() {}

void TCustomDBGridVx::DestroyGroupingCompanions() {}

}  // namespace vx
