// What the planner's calendar views share: their registration for forms
// and the overlap columns.

#include "planner/PlannerViewsVx.h"

#include <algorithm>
#include <bit>
#include <queue>
#include <utility>

#include "platform/rtl/ClassRegistry.h"

namespace vx {

namespace {

// Forms that hold the views find their classes from the unit's start-up on.
struct TPlannerViewsUnit {
  TPlannerViewsUnit() {
    RegisterClasses({TPlannerWeekViewVx::StaticClass(), TPlannerDayViewVx::StaticClass(),
                     TPlannerMonthViewVx::StaticClass()});
  }
  ~TPlannerViewsUnit() {
    UnRegisterClasses({TPlannerWeekViewVx::StaticClass(), TPlannerDayViewVx::StaticClass(),
                       TPlannerMonthViewVx::StaticClass()});
  }
};
const TPlannerViewsUnit PlannerViewsUnit;

}  // namespace

void PlaceSpansInOverlapColumnsVx(const std::vector<TTimeSpanDisplayItemVx*>& Spans,
                                  const std::function<Double(const TTimeSpanDisplayItemVx*)>& StartOf,
                                  const std::function<Double(const TTimeSpanDisplayItemVx*)>& EndOf) {
  // Running: the spans still running as (end, column), the earliest end on
  // top; Free: one bit per column of the cluster, set while the column is
  // free again, so the lowest free column is a scan of a few words. A span
  // thus costs a logarithm of the cluster's width, not the width.
  // Cluster: every span since the cluster began; their count is set when it
  // closes.
  using TRunning = std::pair<Double, Integer>;
  std::priority_queue<TRunning, std::vector<TRunning>, std::greater<TRunning>> Running;
  std::vector<UInt64> Free;
  Integer FreeCount = 0;
  std::vector<TTimeSpanDisplayItemVx*> Cluster;
  Integer Columns = 0;
  const auto CloseCluster = [&] {
    for (TTimeSpanDisplayItemVx* Span : Cluster) Span->SetInCellCols(std::max<Integer>(Columns, 1));
    Cluster.clear();
    Free.clear();
    FreeCount = 0;
    Columns = 0;
  };
  const auto TakeLowestFree = [&] {
    size_t Word = 0;
    while (Free[Word] == 0) ++Word;
    const Integer Bit = std::countr_zero(Free[Word]);
    Free[Word] &= Free[Word] - 1;
    --FreeCount;
    return static_cast<Integer>(Word * 64) + Bit;
  };
  for (TTimeSpanDisplayItemVx* Span : Spans) {
    const Double Start = StartOf(Span);
    // A column is free again once its span ended at or before this start.
    while (!Running.empty() && Start >= Running.top().first) {
      const Integer Column = Running.top().second;
      Free[static_cast<size_t>(Column / 64)] |= UInt64(1) << (Column % 64);
      ++FreeCount;
      Running.pop();
    }
    if (Running.empty()) CloseCluster();
    Integer Column;
    if (FreeCount > 0) {
      Column = TakeLowestFree();
    } else {
      Column = Columns++;
      if (static_cast<size_t>(Column / 64) >= Free.size()) Free.push_back(0);
    }
    Running.push({EndOf(Span), Column});
    Span->SetInCellFromCol(Column);
    Span->SetInCellToCol(Column);
    Cluster.push_back(Span);
  }
  CloseCluster();
}

}  // namespace vx
