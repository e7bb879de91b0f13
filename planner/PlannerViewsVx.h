#pragma once
// The planner's calendar views: the week view (days side by side, one row
// per bar interval of the day, an hours column and an all-day row), the day
// view (the week view with one day column) and the month view (six week
// rows of seven days, one line per item piece in a day cell).
//
// Each view lays its span items out itself: overlapping items share the
// width of their column (or the height of the all-day row, or the lines of
// a day cell) by the overlap columns below, and the views compute the new
// times of a dragged item from the mouse.

#include <functional>
#include <vector>

#include "planner/PlannersVx.h"

namespace vx {

// Overlap columns of one resource's spans, taken in the given order with
// the times StartOf and EndOf give: each span takes the first free column
// of its cluster (a column is free again once its span ended at or before
// the new start, so touching spans do not overlap), a new column is opened
// for the whole cluster only when none is free, and every span of a cluster
// ends with the cluster's largest column count (InCellCols); InCellFromCol
// and InCellToCol are its column.
void PlaceSpansInOverlapColumnsVx(const std::vector<TTimeSpanDisplayItemVx*>& Spans,
                                  const std::function<Double(const TTimeSpanDisplayItemVx*)>& StartOf,
                                  const std::function<Double(const TTimeSpanDisplayItemVx*)>& EndOf);

// ---------------------------------------------------------------------------
// Week and day views

// (the week and day view classes)

// ---------------------------------------------------------------------------
// The month view
//
// Six week rows from the locale's first day of the week on or before the
// first of the month; an item is cut into one piece per week row it meets.

// (the month view class)

}  // namespace vx
