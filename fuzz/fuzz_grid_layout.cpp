// libFuzzer target: the grids' stored layouts (INI, registry store, settings JSON, streams). See README.md.
// Corpus: testdata/layouts/

#include "fuzz/LayoutFuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  return vx::fuzz::FuzzGridLayout(Data, Size);
}
