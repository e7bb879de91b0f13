/*
 * Both companion hooks are empty, so calling either changes nothing.
 */
#include "dbgrid/DBGridVx.h"

namespace vx {

void TCustomDBGridVx::CreateFilterListItemsCompanions() {}

void TCustomDBGridVx::DestroyFilterListItemsCompanions() {}

}  // namespace vx
