// Replays the corpora of testdata/inifile/ and testdata/registry/ through the
// entries of the INI-file and registry-store fuzzers, including the inputs
// that once broke them.

#include <gtest/gtest.h>

#include "fuzz/CorpusFiles.h"
#include "fuzz/IniFileFuzz.h"
#include "fuzz/RegistryFuzz.h"

namespace vx {
namespace {

struct TStoreCorpus {
  const char* Name;
  int (*Entry)(const uint8_t*, size_t);
};

class StoreCorpus : public ::testing::TestWithParam<TStoreCorpus> {
 protected:
  void TearDown() override { SetRegistryStoreDirectory(String()); }
};

TEST_P(StoreCorpus, EveryInputKeepsTheInvariants) {
  std::size_t count = 0;
  EXPECT_EQ(fuzz::ReplayCorpus(VEXOR_TESTDATA_DIR, GetParam().Name, GetParam().Entry, count),
            std::vector<std::string>());
  EXPECT_GE(count, 5u) << "the corpus is missing";
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreCorpus,
                         ::testing::Values(TStoreCorpus{"inifile", fuzz::FuzzIniFile},
                                           TStoreCorpus{"registry", fuzz::FuzzRegistryStore}),
                         [](const auto& Info) { return String(Info.param.Name); });

}  // namespace
}  // namespace vx
