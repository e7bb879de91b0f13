/*
 * Gives the column filter's create and destroy hooks empty bodies.
 */
#include "dbgrid/DBGridVx.h"

namespace vx {

void TCustomDBGridVx::CreateColumnFilterCompanions() {}

void TCustomDBGridVx::DestroyColumnFilterCompanions() {}

}  // namespace vx
