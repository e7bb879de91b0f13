// Replays the corpus of testdata/filter/ through the entry of the filter
// fuzzer, including the inputs that once broke the parser.

#include <gtest/gtest.h>

#include "fuzz/CorpusFiles.h"
#include "fuzz/FilterFuzz.h"

TEST(FilterCorpus, EveryInputKeepsTheInvariants) {
  std::size_t count = 0;
  EXPECT_EQ(vx::fuzz::ReplayCorpus(VEXOR_TESTDATA_DIR, "filter", vx::fuzz::FuzzFilter, count),
            std::vector<std::string>());
  EXPECT_GE(count, 10u) << "the corpus is missing";
}
