// Replays the corpus of testdata/settings_json/ through the entry of the
// settings-JSON fuzzer.

#include <gtest/gtest.h>

#include "fuzz/FuzzCorpus.h"
#include "fuzz/SettingsFuzzEntries.h"

TEST(SettingsCorpus, EveryInputKeepsTheInvariants) {
  vx::fuzz::ReplayCorpus("settings_json", {vx::fuzz::FuzzSettingsJson}, 5);
}
