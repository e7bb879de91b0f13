// libFuzzer target: see FilterFuzzEntries.h and README.md.
// Corpus: testdata/filter/

#include "fuzz/FilterFuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  return vx::fuzz::FuzzFilter(Data, Size);
}
