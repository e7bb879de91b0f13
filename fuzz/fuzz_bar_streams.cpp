// libFuzzer target: the bar-collection streams of the data and vertical grids. See README.md.
// Corpus: testdata/barstreams/

#include "fuzz/LayoutFuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  return vx::fuzz::FuzzBarStreams(Data, Size);
}
