// What the planner's calendar views share: the overlap columns.

#include "planner/PlannerViewsVx.h"

#include <algorithm>
#include <queue>
#include <utility>

namespace vx {

void PlaceSpansInOverlapColumnsVx(const std::vector<TTimeSpanDisplayItemVx*>& Spans,
                                  const std::function<Double(const TTimeSpanDisplayItemVx*)>& StartOf,
                                  const std::function<Double(const TTimeSpanDisplayItemVx*)>& EndOf) {
  // Running: the spans still running as (end, column), the earliest end on
  // top; Free: the columns of the cluster free again, the lowest on top. A
  // span thus costs a logarithm of the cluster's width, not the width.
  // Cluster: every span since the cluster began; their count is set when it
  // closes.
  using TRunning = std::pair<Double, Integer>;
  std::priority_queue<TRunning, std::vector<TRunning>, std::greater<TRunning>> Running;
  std::priority_queue<Integer, std::vector<Integer>, std::greater<Integer>> Free;
  std::vector<TTimeSpanDisplayItemVx*> Cluster;
  Integer Columns = 0;
  const auto CloseCluster = [&] {
    for (TTimeSpanDisplayItemVx* Span : Cluster) Span->SetInCellCols(std::max<Integer>(Columns, 1));
    Cluster.clear();
    Free = {};
    Columns = 0;
  };
  for (TTimeSpanDisplayItemVx* Span : Spans) {
    const Double Start = StartOf(Span);
    // A column is free again once its span ended at or before this start.
    while (!Running.empty() && Start >= Running.top().first) {
      Free.push(Running.top().second);
      Running.pop();
    }
    if (Running.empty()) CloseCluster();
    Integer Column;
    if (Free.empty()) {
      Column = Columns++;
    } else {
      Column = Free.top();
      Free.pop();
    }
    Running.push({EndOf(Span), Column});
    Span->SetInCellFromCol(Column);
    Span->SetInCellToCol(Column);
    Cluster.push_back(Span);
  }
  CloseCluster();
}

}  // namespace vx
