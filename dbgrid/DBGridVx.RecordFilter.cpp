// The grid's side of its record filter: the members an application calls or
// overrides on the grid, forwarding to the record filter, which the grid
// makes on first need.

#include "dbgrid/DBGridRecordFilterVx.h"
#include "dbgrid/DBGridVx.h"

namespace vx {

TDBGridRecordFilterVx& TCustomDBGridVx::RecordFilterPart() {
  if (!FRecordFilter) FRecordFilter = std::make_unique<TDBGridRecordFilterVx>(this);
  return *FRecordFilter;
}

void TCustomDBGridVx::ApplyFilterViaDataSetFilterEvent() {
  if (STFilter()->IsEmpty())
    STFilter()->SetDataSetFilterEventNeeded(false);
  else if (STFilter()->DataSetFilterEventNeeded())
    RecordFilterPart().Refresh();
  else
    STFilter()->SetDataSetFilterEventNeeded(true);
}

void TCustomDBGridVx::CheckSetReturnDataSetEventFilter() { RecordFilterPart().CheckSetReturn(); }

TDataSet* TCustomDBGridVx::EventFilterDataSet() const { return FRecordFilter ? FRecordFilter->DataSet() : nullptr; }

bool TCustomDBGridVx::SearchFilteringInProgress() const {
  return FRecordFilter && FRecordFilter->FilteringInProgress();
}

}  // namespace vx
