// libFuzzer target: see MemTableFuzzEntries.h and README.md.
// Corpus: testdata/memtable_stream/

#include "fuzz/MemTableFuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  return vx::fuzz::FuzzMemTableStream(Data, Size);
}
