#include "dbgrid/DBGridVx.h"

namespace vx {

void TCustomDBGridVx::CreateFootersCompanions() {}

void TCustomDBGridVx::DestroyFootersCompanions() {}

}  // namespace vx
