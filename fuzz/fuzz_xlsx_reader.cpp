// libFuzzer target: see XlsxFuzzEntries.h and README.md.
// Corpus: testdata/xlsx_reader/

#include "fuzz/XlsxFuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  return vx::fuzz::FuzzXlsxReader(Data, Size);
}
