// Painting of the data grid's record cells.

#include "dbgrid/DBGridVx.h"

namespace vx {

void TCustomDBGridVx::DrawDataCell(Integer, Integer, Integer, Integer, const TRect&, TGridDrawState, TCellAreaTypeVx) {}

}  // namespace vx
