// The data grid's link in its data set's record filter, shared by the column
// filters and the search panel: TDBGridRecordFilterVx hooks the data set (or
// the grid's in-memory view) while either needs it, asks both for each
// record, and gives back what the data set had when both stop. The grid
// (dbgrid/DBGridVx.h) owns it, makes it on first need and forwards its
// public record-filter members to it; this header does not include the grid's.

#pragma once

#include <memory>
#include <utility>

#include "platform/db/DataSet.h"

namespace vx {

class TCustomDBGridVx;
class TDatasetFeaturesVx;
class TDBGridVxSelection;

// The record filter of one data grid. A filtering pass that lasts longer
// than a second shows the wait cursor until it ends; the sum list is
// recalculated after each pass. It needs only the grid's public members.
class TDBGridRecordFilterVx {
 public:
  explicit TDBGridRecordFilterVx(TCustomDBGridVx* Grid);
  ~TDBGridRecordFilterVx();
  TDBGridRecordFilterVx(const TDBGridRecordFilterVx&) = delete;
  TDBGridRecordFilterVx& operator=(const TDBGridRecordFilterVx&) = delete;

  // The data set the hook filters; nil while none.
  TDataSet* DataSet() const { return FDataSet; }
  bool FilteringInProgress() const { return FInProgress; }

  // Hooks while the search panel or the column filters need it (refreshing
  // a hook already on the grid's data set) and unhooks otherwise.
  void CheckSetReturn();
  // Filters the data set again through the hook; nothing without one.
  void Refresh();
  // Accept for one record: the search panel's test, then the column filters'.
  void FilterRecord(TDataSet* DataSet, bool& Accept);
  // As the grid goes: the data set is unhooked (the hook's end filters it
  // again without the grid).
  void ReleaseDataSetHook() { FDataSetHook.reset(); }
  // The in-memory view's extra filter, given up to the grid, which revokes
  // it from the table it leaves; nil while none.
  TObject* TakeViewFilter() { return std::exchange(FViewFilter, nullptr); }

 private:
  void Install();
  void Uninstall();
  void RevokeViewFilter();
  // Runs one filtering pass.
  template <class F>
  void Pass(F&& Filter);
  // Counts a record of a pass; starts the wait cursor after 1000 ms.
  void CheckWait();
  void EndPass();
  bool ColumnFiltersAccept(TDataSet* DataSet);

  TCustomDBGridVx* FGrid;
  // The grid's column selection as the hook went on (empty unless it held
  // columns): the columns the search filter looks in.
  std::unique_ptr<TDBGridVxSelection> FSearchSelection;
  // The link in the data set's record-filter chain, or the extra filter of
  // the grid's in-memory view; empty while none.
  std::unique_ptr<TComponent> FDataSetHook;
  TObject* FViewFilter = nullptr;
  TDataSet* FDataSet = nullptr;
  TDatasetFeaturesVx* FFeatures = nullptr;
  bool FInProgress = false;
  Cardinal FStartTime = 0;
  bool FWaitStarted = false;
};

}  // namespace vx
