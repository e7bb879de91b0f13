#pragma once
// PivotGridsVx: the pivot grid. The engine below the control (pivot fields
// and value definitions, the data source with its working tables, the
// aggregation tables, aggregate calculators and the axis grouping trees)
// and the unit's shared routines.
//
// Everything here is for the UI thread.

#include "foundation/VexorVCL.h"

namespace vx {

// ===========================================================================
// Unit routines
// ===========================================================================
// (block of h55a)

// (end of unit routines)

// ===========================================================================
// Pivot fields (least)
// ===========================================================================
// (block of h55b)

// (end of pivot fields (least))

// ===========================================================================
// Aggregate function calculators
// ===========================================================================
// (block of h55b)

// (end of aggregate function calculators)

}  // namespace vx
