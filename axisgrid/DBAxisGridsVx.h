#pragma once
// DBAxisGridsVx: the data-aware axis grid. A grid whose one axis runs along
// the fields of a data set as bars (the data grid's columns, the vertical
// grid's rows) and whose other axis runs along records. This header holds the
// grid's data link and field map, the in-cell place boxes, the bars with
// their titles, defaults, edit buttons and cell buttons, the bar collection
// and its streams, the replaceable grid center, the line parameters and the
// border, the grid control itself (layout, data binding, cell drawing,
// in-cell controls, mouse, editing) and its data-aware in-place editor.
//
// Everything here is for the UI thread.

#include <functional>
#include <memory>
#include <vector>

#include "dbctrls/DBCtrlsVx.h"
#include "dbctrls/DBLookupUtilsVx.h"
#include "foundation/VexorVCL.h"
#include "grids/GridsVx.h"
#include "platform/db/DataLinks.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Variant.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Graphics.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

class TCustomDBAxisGridVx;
class TAxisGridDataLinkVx;
class TInCellPlaceBoxVx;
class TCellPlaceBoxVisibleListVx;
class TAxisBarVx;
class TAxisBarTitleVx;
class TAxisBarEditButtonVx;
class TAxisBarMainEditButtonVx;
class TAxisBarVisibleEditButtonVx;
class TAxisBarEditButtonsVx;
class TCellButtonVx;
class TCellButtonsVx;
class TGridAxisBarsVx;
class TBaseColumnsVx;
class TAxisBarDefValuesVx;
class TCustomColumnDefValuesVx;
class TColumnDropDownBoxVx;
class TDBAxisGridVxCenter;
class TDBAxisGridLineParamsVx;
class TControlBorderVx;
class TAxisColCellParamsVx;
class TDBAxisGridDataHintParamsVx;
class TDBAxisGridInplaceEdit;
class TDBAxisGridnplaceEditCoreControl;

// ===========================================================================
// Unit routines and the grid error
// ===========================================================================

// ===========================================================================
// Cell drawing: types and painting routines of the unit
// ===========================================================================

// ===========================================================================
// The in-cell control contract
// ===========================================================================

// ===========================================================================
// In-cell place boxes
// ===========================================================================

// ===========================================================================
// Data link and field map
// ===========================================================================

// ===========================================================================
// Bar edit buttons and drop-down call parameters
// ===========================================================================

// ===========================================================================
// Cell buttons
// ===========================================================================

// ===========================================================================
// Bar title
// ===========================================================================

// ===========================================================================
// Column drop-down box settings
// ===========================================================================

// ===========================================================================
// Grid-wide bar defaults and bar lists
// ===========================================================================

// ===========================================================================
// Axis bar: assigned values and the bar's own types
// ===========================================================================

// ===========================================================================
// Axis bar: types of the bar's values and its data list box
// ===========================================================================

// ===========================================================================
// Axis bar
// ===========================================================================

class TAxisBarVx : public TCollectionItem {
  VX_CLASS(TAxisBarVx, TCollectionItem)
 public:
  // --- binding, assigned values and defaults -------------------------------

  // --- display text, edit text, values and lookups -------------------------

  // --- value stepping, check boxes, clipboard and popup menu ---------------
};

// ===========================================================================
// Bar collection and its streams
// ===========================================================================

// ===========================================================================
// Axis grid center, line parameters and border
// ===========================================================================

// ===========================================================================
// The axis grid
// ===========================================================================

class TCustomDBAxisGridVx : public TCustomGridVx {
  VX_CLASS(TCustomDBAxisGridVx, TCustomGridVx)
 public:
  // --- construction, layout and data binding -------------------------------

  // --- cell drawing --------------------------------------------------------

  // --- in-cell controls, mouse, links and hints ----------------------------

  // --- editing, keyboard, focus and IME ------------------------------------
};

// ===========================================================================
// Data-aware in-place editor
// ===========================================================================

// ===========================================================================
// Unit start-up
// ===========================================================================

}  // namespace vx
