// Painting of the data grid's title cells and multi-level titles.

#include "dbgrid/DBGridVx.h"

namespace vx {

void TCustomDBGridVx::DrawTitleCell(Integer, Integer, Integer, Integer, const TRect&, TGridDrawState, TCellAreaTypeVx) {}

}  // namespace vx
