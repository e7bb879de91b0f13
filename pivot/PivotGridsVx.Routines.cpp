#include "pivot/PivotGridsVx.h"

namespace vx {

}  // namespace vx
