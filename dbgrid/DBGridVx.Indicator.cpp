// Painting of the data grid's indicator column.

#include "dbgrid/DBGridVx.h"

namespace vx {

void TCustomDBGridVx::DrawIndicatorCell(Integer, Integer, Integer, Integer, const TRect&, TGridDrawState, TCellAreaTypeVx) {}

}  // namespace vx
