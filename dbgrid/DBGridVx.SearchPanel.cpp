#include "dbgrid/DBGridVx.h"

namespace vx {

}  // namespace vx
