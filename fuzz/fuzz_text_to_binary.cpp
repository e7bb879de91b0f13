// libFuzzer target: the form-file parser and the conversion of text to
// binary streams. See README.md.
// Corpus: testdata/streams/

#include "fuzz/StreamFuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  return vx::fuzz::FuzzTextToBinary(Data, Size);
}
