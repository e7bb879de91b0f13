#include "dbgrid/DBGridVx.h"

namespace vx {

void TCustomDBGridVx::CreateParamsCompanions() {}

void TCustomDBGridVx::DestroyParamsCompanions() {}

}  // namespace vx
