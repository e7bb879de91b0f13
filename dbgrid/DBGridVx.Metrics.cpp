// Row heights, title heights and the indicator width.

#include "dbgrid/DBGridVx.h"

namespace vx {

}  // namespace vx
