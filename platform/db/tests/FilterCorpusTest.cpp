// Replays the corpus of testdata/filter/ through the entry of the filter
// fuzzer, including the inputs that once broke the parser.

#include <gtest/gtest.h>

#include "fuzz/FilterFuzzEntries.h"
#include "fuzz/FuzzCorpus.h"

TEST(FilterCorpus, EveryInputKeepsTheInvariants) { vx::fuzz::ReplayCorpus("filter", {vx::fuzz::FuzzFilter}, 10); }
