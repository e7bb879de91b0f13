// libFuzzer target: the binary component stream reader and the conversion
// of binary streams to text. See README.md.
// Corpus: testdata/streams/

#include "fuzz/StreamFuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  return vx::fuzz::FuzzBinaryReader(Data, Size);
}
