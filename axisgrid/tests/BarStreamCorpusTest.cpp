// The seed corpus of the bar-collection stream fuzzer, replayed in every test
// run: each stream loads or is refused leaving the bars as they were.

#include <gtest/gtest.h>

#include "fuzz/FuzzCorpus.h"
#include "fuzz/LayoutFuzzEntries.h"

namespace vx::test {
namespace {

TEST(BarStreamCorpus, EveryStreamLoadsOrIsRefusedLeavingTheBarsAsTheyWere) {
  fuzz::ReplayCorpus("barstreams", {fuzz::FuzzBarStreams}, 6);
}

}  // namespace
}  // namespace vx::test
