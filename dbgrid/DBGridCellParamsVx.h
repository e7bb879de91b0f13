#pragma once
// The parameter objects the data grid hands its painting and hint layers:
// a data cell's (TColCellParamsVx) and a data cell hint's
// (TDBGridVxDataHintParams).

#include "axisgrid/DBAxisGridsVx.h"

namespace vx {

// The parameter object of a data grid cell: the axis grid's, made by the
// grid's factory so that painting hands the grid's own class around.
class TColCellParamsVx : public TAxisColCellParamsVx {
  VX_CLASS(TColCellParamsVx, TAxisColCellParamsVx)
 public:
  TColCellParamsVx() = default;
  // The flags the painting layers of a data cell hand each other: drawn as
  // selected, background already painted, a themed selection painted.
  using TAxisColCellParamsVx::Highlight;
  using TAxisColCellParamsVx::IsCellFilled;
  using TAxisColCellParamsVx::CellBackgroundDrawnByThemed;
  void SetHighlight(bool Value) { FHighlight = Value; }
  void SetIsCellFilled(bool Value) { FIsCellFilled = Value; }
  void SetCellBackgroundDrawnByThemed(bool Value) { FCellBackgroundDrawnByThemed = Value; }
};

// The spare parameter object the duplicate test of every grid fills for
// the neighbouring row, so that the grid's own, which holds the cell being
// painted, stays untouched. Made on first use, freed when the program ends.
TColCellParamsVx* DBGridVxSpareCellParams();

// The parameters of a data cell's hint in the data grid, filled by the
// grid's and the column's OnDataHintShow and by the default data hint.
class TDBGridVxDataHintParams : public TDBAxisGridDataHintParamsVx {
  VX_CLASS(TDBGridVxDataHintParams, TDBAxisGridDataHintParamsVx)
 public:
  TDBGridVxDataHintParams() = default;
};

}  // namespace vx
