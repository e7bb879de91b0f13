// Work split over the processors: a loop over ranges of items and a sort.
// Both return when all of the work is done and raise the first error any
// part raised; with too little work for two parts they run on the calling
// thread alone.

#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/rtl/Types.h"

namespace vx {

// Runs Body over the items [0, Count) in consecutive ranges of at least
// MinChunk items, on up to the processor count of threads of which the
// calling one is the first. Body must touch only what its range owns.
void ParallelFor(Integer Count, Integer MinChunk, const std::function<void(Integer Begin, Integer End)>& Body);

// How many parts of at least MinChunk items Count splits into: at most the
// processor count, 1 when there is too little work for two.
Integer ParallelPartCount(Integer Count, Integer MinChunk);

// Sorts [First, Last) by Less as std::sort does (not stable): parts of at
// least MinChunk items are sorted side by side, then merged pairwise.
template <typename TIter, typename TLess>
void ParallelSort(TIter First, TIter Last, TLess Less, Integer MinChunk = 1 << 15) {
  const Integer N = static_cast<Integer>(Last - First);
  const Integer Parts = ParallelPartCount(N, MinChunk);
  if (Parts < 2) {
    std::sort(First, Last, Less);
    return;
  }
  std::vector<Integer> Bound(static_cast<std::size_t>(Parts) + 1);
  for (Integer P = 0; P <= Parts; ++P) Bound[static_cast<std::size_t>(P)] = static_cast<Integer>(Int64(N) * P / Parts);
  auto At = [&](Integer P) { return First + Bound[static_cast<std::size_t>(P)]; };
  ParallelFor(Parts, 1, [&](Integer B, Integer E) {
    for (Integer P = B; P < E; ++P) std::sort(At(P), At(P + 1), Less);
  });
  for (Integer Width = 1; Width < Parts; Width *= 2) {
    const Integer Pairs = (Parts + 2 * Width - 1) / (2 * Width);
    ParallelFor(Pairs, 1, [&](Integer B, Integer E) {
      for (Integer Pair = B; Pair < E; ++Pair) {
        const Integer Lo = Pair * 2 * Width, Mid = std::min(Lo + Width, Parts), Hi = std::min(Lo + 2 * Width, Parts);
        if (Mid < Hi) std::inplace_merge(At(Lo), At(Mid), At(Hi), Less);
      }
    });
  }
}

}  // namespace vx
