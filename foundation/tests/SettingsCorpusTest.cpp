// Replays the corpus of testdata/settings_json/ through the entry of the
// settings-JSON fuzzer.

#include <gtest/gtest.h>

#include "fuzz/CorpusFiles.h"
#include "fuzz/SettingsFuzz.h"

TEST(SettingsCorpus, EveryInputKeepsTheInvariants) {
  std::size_t count = 0;
  EXPECT_EQ(vx::fuzz::ReplayCorpus(VEXOR_TESTDATA_DIR, "settings_json", vx::fuzz::FuzzSettingsJson, count),
            std::vector<std::string>());
  EXPECT_GE(count, 5u) << "the corpus is missing";
}
