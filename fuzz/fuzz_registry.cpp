// libFuzzer target: see RegistryFuzzEntries.h and README.md.
// Corpus: testdata/registry/

#include "fuzz/RegistryFuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  return vx::fuzz::FuzzRegistryStore(Data, Size);
}
