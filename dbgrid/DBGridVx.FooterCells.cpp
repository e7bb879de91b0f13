// Painting of the data grid's footer cells.

#include "dbgrid/DBGridVx.h"

namespace vx {

void TCustomDBGridVx::DrawFooterCell(Integer, Integer, Integer, Integer, const TRect&, TGridDrawState, TCellAreaTypeVx) {}

}  // namespace vx
