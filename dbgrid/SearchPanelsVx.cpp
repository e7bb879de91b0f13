#include "dbgrid/SearchPanelsVx.h"

#include "dbgrid/DBGridVx.h"

namespace vx {

}  // namespace vx
