#pragma once
// DBSumLst: footer sums of a data set: sum items, their collection and the producer that keeps them.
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
