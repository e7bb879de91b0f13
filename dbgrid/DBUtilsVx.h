#pragma once
// DBUtilsVx: data-set features for the data grids: the features registry and base strategy, the column filter expression, its parser and filter strings.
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
