// Overlap columns: which column each span of one resource takes and how
// many columns its cluster ends with.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "planner/PlannerViewsVx.h"

namespace vx {
namespace {

// Feeds lists of timed spans to PlaceSpansInOverlapColumnsVx and compares the column and the
// cluster's column count that each span ends with. Each case holds the times with the expected
// result beside them, in placement order. The test makes one display item per entry and passes
// pointers to them, with two lambdas that read the times back. Results are matched by index, so
// items and entries must stay in the same order.
struct TTimedSpan {
  Double Start, End;
  Integer Column, Columns;
};

struct OverlapCase {
  const char* Name;
  std::vector<TTimedSpan> Spans;  // in the order they are placed
};

class OverlapColumns : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(OverlapColumns, EachSpanTakesTheFirstFreeColumnAndItsClustersCount) {
  const OverlapCase& Case = GetParam();
  std::vector<std::unique_ptr<TTimeSpanDisplayItemVx>> Owned;
  std::vector<TTimeSpanDisplayItemVx*> Spans;
  for (const TTimedSpan& S : Case.Spans) {
    Owned.push_back(std::make_unique<TTimeSpanDisplayItemVx>(nullptr, nullptr));
    Owned.back()->SetStartTime(S.Start);
    Owned.back()->SetEndTime(S.End);
    // Owned may reallocate while it grows, but the items stay where they are on the heap, so these
    // pointers remain valid.
    Spans.push_back(Owned.back().get());
  }
  PlaceSpansInOverlapColumnsVx(
      Spans, [](const TTimeSpanDisplayItemVx* S) { return S->StartTime(); },
      [](const TTimeSpanDisplayItemVx* S) { return S->EndTime(); });
  for (size_t I = 0; I < Spans.size(); ++I) {
    SCOPED_TRACE(I);
    EXPECT_EQ(Spans[I]->InCellFromCol(), Case.Spans[I].Column);
    // A span takes a single column, so its first and last column are equal.
    EXPECT_EQ(Spans[I]->InCellToCol(), Case.Spans[I].Column);
    // In the first case 11-13 gets column 0 back from 9-11, yet all three spans count 2 columns
    // because 10-12 links them; 14-15 starts a new cluster with 1.
    EXPECT_EQ(Spans[I]->InCellCols(), Case.Spans[I].Columns);
  }
}

// Hours of one day.
INSTANTIATE_TEST_SUITE_P(
    Clusters, OverlapColumns,
    ::testing::Values(
        OverlapCase{"ThreeOverlappingThenOneApart", {{9, 11, 0, 2}, {10, 12, 1, 2}, {11, 13, 0, 2}, {14, 15, 0, 1}}},
        OverlapCase{"TouchingSpansShareTheFirstColumn", {{9, 10, 0, 1}, {10, 11, 0, 1}, {11, 12, 0, 1}}},
        OverlapCase{"ALongSpanKeepsItsColumnWhileOthersCome",
                    {{8, 18, 0, 3}, {9, 12, 1, 3}, {10, 11, 2, 3}, {12, 13, 1, 3}, {17, 19, 1, 3}}},
        OverlapCase{"AFreedLowColumnIsTakenFirst", {{8, 10, 0, 3}, {8, 12, 1, 3}, {9, 12, 2, 3}, {10, 11, 0, 3}}},
        OverlapCase{"ZeroLengthSpansDoNotOverlapWhatStartsThen", {{10, 10, 0, 1}, {10, 11, 0, 1}}},
        OverlapCase{"NoSpans", {}}),
    [](const ::testing::TestParamInfo<OverlapCase>& Info) { return std::string(Info.param.Name); });

}  // namespace
}  // namespace vx
