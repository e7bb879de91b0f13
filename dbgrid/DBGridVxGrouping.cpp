#include "dbgrid/DBGridVxGrouping.h"

#include "dbgrid/DBGridVx.h"

namespace vx {

}  // namespace vx
