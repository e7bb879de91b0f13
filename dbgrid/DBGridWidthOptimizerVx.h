#pragma once
// The data grid's width optimiser (TDBGridWidthOptimizerVx): fitting
// column widths to their content, that is the title, the data texts of the
// records walked through the data set, and the footers. The grid
// (dbgrid/DBGridVx.h) owns its width optimiser, makes it when widths are
// first fitted and forwards its public width members to it; this header
// does not include the grid's.

#include <memory>

#include "grids/GridsVx.h"

namespace vx {

class TColumnVx;
class TColumnsVxList;
class TCustomDBGridVx;
class TFont;

// What the width optimiser asks of the grid that owns it beyond the grid's
// public members: the grid's overridable measuring steps, the footer
// parameters it hands a footer's text, font, colour and alignment to, and
// whether its footers may wrap words.
class IDBGridWidthOptimizerHostVx {
 public:
  virtual ~IDBGridWidthOptimizerHostVx() = default;

  // Each widens W to what Column's title, current record's cell or footers
  // need.
  virtual void CalcTitleWidth(TColumnVx* Column, Integer& W) = 0;
  virtual void CalcDataWidth(TColumnVx* Column, Integer& W) = 0;
  virtual void CalcFooterWidth(TColumnVx* Column, Integer& W) = 0;
  virtual void GetFooterParams(Integer DataCol, Integer Row, TColumnVx* Column, TFont* AFont, TColor& Background,
                               TAlignment& Alignment, TGridDrawState State, String& Text) = 0;
  virtual bool AllowWordWrap() const = 0;
};

// The width optimiser of one data grid. It keeps no state of its own: a
// fit measures every listed column's title, walks the records (with the
// data set's controls disabled, the current record kept) measuring their
// cells up to each column's MaxWidth, then adds the footers and sets the
// widths in one layout update. The optimiser holds its host for the
// grid's protected side and the grid itself for the public one, whose
// OptimizeColsWidth the list-making operations call.
class TDBGridWidthOptimizerVx {
 public:
  TDBGridWidthOptimizerVx(TCustomDBGridVx* Grid, std::unique_ptr<IDBGridWidthOptimizerHostVx> Host);
  ~TDBGridWidthOptimizerVx();
  TDBGridWidthOptimizerVx(const TDBGridWidthOptimizerVx&) = delete;
  TDBGridWidthOptimizerVx& operator=(const TDBGridWidthOptimizerVx&) = delete;

  // Fits the listed columns. CheckRowCount below 0 reads every record,
  // MaxWaitingTime of 0 or less sets no time limit; nothing changes with
  // an inactive data link. Whatever fails, the current record comes back,
  // the layout update ends and the data set's controls are enabled again.
  void OptimizeColsWidth(TColumnsVxList* ColumnsList, Integer CheckRowCount, Integer MaxWaitingTime);
  // Every column of the grid.
  void OptimizeAllColsWidth(Integer CheckRowCount, Integer MaxWaitingTime);
  // The selected columns (every column with everything selected), and
  // Column when it is not among them; every record.
  void OptimizeSelectedColsWidth(TColumnVx* Column, Integer MaxWaitingTime);

  // The grid's measuring steps by default: each widens W to what Column's
  // title, current record's cell or footers need.
  void CalcTitleWidth(TColumnVx* Column, Integer& W);
  void CalcDataWidth(TColumnVx* Column, Integer& W);
  void CalcFooterWidth(TColumnVx* Column, Integer& W);

 private:
  TCustomDBGridVx* FGrid;
  std::unique_ptr<IDBGridWidthOptimizerHostVx> FHost;
};

}  // namespace vx
