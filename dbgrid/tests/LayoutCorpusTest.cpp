// The seed corpus of the grid layout fuzzer, replayed in every test run: each
// stored layout, hostile ones included, restores or is refused with the grid
// still painting and laying out.

#include <gtest/gtest.h>

#include "fuzz/FuzzCorpus.h"
#include "fuzz/LayoutFuzzEntries.h"

namespace vx::test {
namespace {

TEST(LayoutCorpus, EveryStoredLayoutRestoresOrIsRefusedLeavingTheGridUsable) {
  fuzz::ReplayCorpus("layouts", {fuzz::FuzzGridLayout}, 19);
}

}  // namespace
}  // namespace vx::test
