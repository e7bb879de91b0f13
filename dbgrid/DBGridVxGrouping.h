#pragma once
// DBGridVxGrouping: the data grid's grouping model: group levels, the group data tree and its nodes.
//
// This header does not include dbgrid/DBGridVx.h (which includes it): the
// grid classes are declared ahead where needed.
//
// Everything here is for the UI thread.

#include "foundation/VexorVCL.h"

namespace vx {

class TCustomDBGridVx;
class TColumnVx;

}  // namespace vx
