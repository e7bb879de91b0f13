// The data grid's footers: the sum list that keeps the footer sums, the
// footer and indicator parameters, the texts of column footers, the
// grouping's grand-total rows above them and the steps of footer and
// indicator cell painting that need only the grid's public side. The grid
// (dbgrid/DBGridVx.h) makes its footers together with itself, owns them
// and forwards its public footer members to them; this header does not
// include the grid's.

#pragma once

#include <memory>
#include <utility>

#include "grids/GridsVx.h"

namespace vx {

class TColumnVx;
class TCustomDBGridVx;
class TDBGridFooterParamsVx;
class TDBGridIndicatorParamsVx;
class TDBGridVxSumList;
class TGroupDataTreeNodeVx;

// What the footers ask of the grid that owns them beyond its public
// members: its overridable answers to the sum list's notifications and
// whether grouping shows its tree.
class IDBGridFootersHostVx {
 public:
  virtual ~IDBGridFootersHostVx() = default;

  virtual void SumListChanged(TObject* Sender) = 0;
  virtual void SumListRecalcAll(TObject* Sender) = 0;
  virtual void SumListAfterRecalcAll(TObject* Sender) = 0;
  // Grouping is active and its tree is built (the grand totals exist).
  virtual bool GroupingWorks() = 0;
};

// The footers of one data grid. They are made with the grid, not on first
// need: the stream reads the sum list and both parameter objects as the
// grid's sub-properties, and each column footer read adds its sum item to
// the list.
class TDBGridFootersVx {
 public:
  TDBGridFootersVx(TCustomDBGridVx* Grid, std::unique_ptr<IDBGridFootersHostVx> Host);
  ~TDBGridFootersVx();
  TDBGridFootersVx(const TDBGridFootersVx&) = delete;
  TDBGridFootersVx& operator=(const TDBGridFootersVx&) = delete;

  TDBGridVxSumList* SumList() const { return FSumList.get(); }
  // Copies the settings of Value (not its items, data set or events) and
  // binds the list to the grid's data set.
  void AssignSumList(TDBGridVxSumList* Value);
  // The sum list follows the data set of the grid's data source.
  void UpdateSumListDataSet();
  // The grid's Loaded: lets the sum list finish what loading held back.
  void Loaded();
  // The grid is going: the data set gets its events back now; the list
  // stays until the columns, whose footers hold its items, are gone.
  void StopSumList();

  TDBGridIndicatorParamsVx* IndicatorParams() const { return FIndicatorParams.get(); }
  TDBGridFooterParamsVx* FooterParams() const { return FFooterParams.get(); }
  // Set while the grid changes the footer font itself, so that the font's
  // change handler leaves ParentFont alone.
  bool SelfChangingFooterFont() const { return FSelfChangingFooterFont; }
  void SetSelfChangingFooterFont(bool Value) { FSelfChangingFooterFont = Value; }

  // Raised with the sum list as sender around its full recalculation.
  const TNotifyEvent& OnSumListRecalcAll() const { return FOnSumListRecalcAll; }
  void SetOnSumListRecalcAll(TNotifyEvent Value) { FOnSumListRecalcAll = std::move(Value); }
  const TNotifyEvent& OnSumListAfterRecalcAll() const { return FOnSumListAfterRecalcAll; }
  void SetOnSumListAfterRecalcAll(TNotifyEvent Value) { FOnSumListAfterRecalcAll = std::move(Value); }

  // The text of column footer row Row (from 0) of Column, by its value type.
  String FooterValue(Integer Row, TColumnVx* Column) const;
  // The root's footer node shown in grand-total row Index (the visible
  // root footers in order, while grouping works); nil for none.
  TGroupDataTreeNodeVx* GrandTotalFooterNode(Integer Index);
  Integer GrandTotalRowCount();

  // The width of the row mark at the right of indicator cells: 11 with
  // dgIndicator (0 without), 2 less while record numbers show.
  Integer IndicatorMarkWidth() const;
  // Whether the row being read counts as selected for the indicator.
  bool RowIsMultiSelected() const;
  // Paints the background of a footer cell on the grid's canvas; returns
  // the rectangle left for text.
  TRect DrawFooterCellBackground(const TRect& ARect, TGridDrawState State, bool The3D, bool ByThemes,
                                 bool MultiSelected);

 private:
  TCustomDBGridVx* FGrid;
  std::unique_ptr<IDBGridFootersHostVx> FHost;
  std::unique_ptr<TDBGridVxSumList> FSumList;
  std::unique_ptr<TDBGridIndicatorParamsVx> FIndicatorParams;
  std::unique_ptr<TDBGridFooterParamsVx> FFooterParams;
  TNotifyEvent FOnSumListRecalcAll;
  TNotifyEvent FOnSumListAfterRecalcAll;
  bool FSelfChangingFooterFont = false;
};

}  // namespace vx
