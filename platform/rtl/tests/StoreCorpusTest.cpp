// Replays the corpora of testdata/inifile/ and testdata/registry/ through the
// entries of the INI-file and registry-store fuzzers, including the inputs
// that once broke them.

#include <gtest/gtest.h>

#include "fuzz/FuzzCorpus.h"
#include "fuzz/IniFileFuzzEntries.h"
#include "fuzz/RegistryFuzzEntries.h"

namespace vx {
namespace {

TEST(StoreCorpus, IniFiles) { fuzz::ReplayCorpus("inifile", {fuzz::FuzzIniFile}, 5); }

TEST(StoreCorpus, RegistryStores) {
  fuzz::ReplayCorpus("registry", {fuzz::FuzzRegistryStore}, 5);
  SetRegistryStoreDirectory(String());
}

}  // namespace
}  // namespace vx
