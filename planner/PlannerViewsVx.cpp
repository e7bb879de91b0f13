// What the planner's calendar views share: the overlap columns.

#include "planner/PlannerViewsVx.h"

namespace vx {

void PlaceSpansInOverlapColumnsVx(const std::vector<TTimeSpanDisplayItemVx*>& Spans,
                                  const std::function<Double(const TTimeSpanDisplayItemVx*)>& StartOf,
                                  const std::function<Double(const TTimeSpanDisplayItemVx*)>& EndOf) {
  // Slots: the spans still running, by column (nullptr: free). Cluster: every
  // span since the cluster began; their count is set when it closes.
  std::vector<TTimeSpanDisplayItemVx*> Slots;
  std::vector<TTimeSpanDisplayItemVx*> Cluster;
  std::vector<Double> SlotEnds;
  Integer Columns = 1;
  const auto CloseCluster = [&] {
    for (TTimeSpanDisplayItemVx* Span : Cluster) Span->SetInCellCols(Columns);
    Cluster.clear();
    Slots.clear();
    SlotEnds.clear();
    Columns = 1;
  };
  for (TTimeSpanDisplayItemVx* Span : Spans) {
    const Double Start = StartOf(Span);
    bool AnyRunning = false;
    for (size_t I = 0; I < Slots.size(); ++I) {
      if (Slots[I] && Start >= SlotEnds[I]) Slots[I] = nullptr;
      AnyRunning = AnyRunning || Slots[I];
    }
    if (!AnyRunning) CloseCluster();
    size_t Free = 0;
    while (Free < Slots.size() && Slots[Free]) ++Free;
    if (Free == Slots.size()) {
      if (!Slots.empty()) ++Columns;
      Slots.push_back(nullptr);
      SlotEnds.push_back(0);
    }
    Slots[Free] = Span;
    SlotEnds[Free] = EndOf(Span);
    Span->SetInCellFromCol(static_cast<Integer>(Free));
    Span->SetInCellToCol(static_cast<Integer>(Free));
    Cluster.push_back(Span);
  }
  CloseCluster();
}

}  // namespace vx
