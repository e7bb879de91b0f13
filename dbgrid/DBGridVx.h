#pragma once
// DBGridVx: the data grid. A data-aware axis grid whose bars are columns:
// columns with widths, titles, sort markers, footers and filters, the column
// collection, multi-level titles built from "|"-separated captions, the
// selection of records, columns, a rectangle or everything, and the grid
// control itself.
//
// Everything here is for the UI thread.

#include <functional>
#include <memory>
#include <vector>

#include "axisgrid/DBAxisGridsVx.h"
#include "foundation/MemTreeVx.h"
#include "foundation/VexorVCL.h"
#include "platform/db/DataSet.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

class TCustomDBGridVx;
class TColumnVx;
class TDBGridColumnVx;
class TDBGridColumnsVx;
class TColumnTitleVx;
class TDBGridVxSelection;

// ===========================================================================
// Column title and title defaults
// ===========================================================================

// ===========================================================================
// Column
// ===========================================================================

// ===========================================================================
// Column collection
// ===========================================================================

// ===========================================================================
// Multi-title tree
// ===========================================================================

// ===========================================================================
// Selection
// ===========================================================================

// ===========================================================================
// The data grid
// ===========================================================================

}  // namespace vx
