// libFuzzer target: the rich-text reader and the round trip of what it read
// through the writer. See README.md.
// Corpus: testdata/richtext/

#include "fuzz/RichTextFuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  return vx::fuzz::FuzzRichTextReader(Data, Size);
}
