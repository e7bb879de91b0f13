// The data grid's cell painting: routing of cells to their painters, grid lines, 3-D frames, themed selection and the empty space.

#include "dbgrid/DBGridVx.h"

namespace vx {

}  // namespace vx
