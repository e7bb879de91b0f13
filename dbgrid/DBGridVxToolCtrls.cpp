#include "dbgrid/DBGridVxToolCtrls.h"

#include "dbgrid/DBGridVx.h"

namespace vx {

}  // namespace vx
