#pragma once
// DBGridVxToolCtrls: the data grid's tool windows: the scroll-bar panel and its navigator.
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
