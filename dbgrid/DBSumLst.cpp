#include "dbgrid/DBSumLst.h"

#include "dbgrid/DBGridVx.h"

namespace vx {

}  // namespace vx
