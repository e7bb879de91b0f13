// Replays the corpus of testdata/column_filter/ through the entry of the
// column filter fuzzer, including the inputs that once broke the parser or
// the LIKE matching.

#include <gtest/gtest.h>

#include "fuzz/ColumnFilterFuzzEntries.h"
#include "fuzz/FuzzCorpus.h"

TEST(ColumnFilterCorpus, EveryInputKeepsTheInvariants) {
  vx::fuzz::ReplayCorpus("column_filter", {vx::fuzz::FuzzColumnFilter}, 12);
}
