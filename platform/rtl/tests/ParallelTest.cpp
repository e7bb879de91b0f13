// Work split over the processors.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/rtl/Parallel.h"

namespace vx {
namespace {

// Each item runs once, over as many ranges as there are processors, and
// the first error of a range reaches the caller after all have ended.
TEST(ParallelFor, EachItemRunsOnceAndAnErrorReachesTheCaller) {
  for (Integer Count : {0, 1, 100, 100000}) {
    std::vector<int> Seen(static_cast<std::size_t>(Count));
    std::atomic<int> Ranges{0};
    ParallelFor(Count, 1000, [&](Integer Begin, Integer End) {
      ++Ranges;
      for (Integer I = Begin; I < End; ++I) ++Seen[static_cast<std::size_t>(I)];
    });
    EXPECT_EQ(std::vector<int>(Seen.size(), 1), Seen) << Count;
    EXPECT_LE(Ranges.load(), std::max<Integer>(1, std::min<Integer>(std::thread::hardware_concurrency(), Count / 1000)));
  }
  std::atomic<Integer> Done{0};
  EXPECT_THROW(ParallelFor(100000, 10, [&](Integer Begin, Integer End) {
                 Done += End - Begin;
                 if (Begin == 0) throw std::runtime_error("first");
               }),
               std::runtime_error);
  EXPECT_GT(Done.load(), 0);
}

// Sorted as std::sort sorts, for inputs smaller and larger than one part.
TEST(ParallelSort, SortsLikeStdSort) {
  std::mt19937 Rng(3);
  for (Integer Count : {0, 5, 1000, 300000}) {
    std::vector<int> V(static_cast<std::size_t>(Count));
    for (int& X : V) X = static_cast<int>(Rng() % 1000);
    std::vector<int> Expected = V;
    std::sort(Expected.begin(), Expected.end());
    ParallelSort(V.begin(), V.end(), std::less<int>(), 1000);
    EXPECT_EQ(Expected, V) << Count;
  }
}

}  // namespace
}  // namespace vx
