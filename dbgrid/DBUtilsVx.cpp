#include "dbgrid/DBUtilsVx.h"

#include "dbgrid/DBGridVx.h"

namespace vx {

}  // namespace vx
