// libFuzzer target: the data grid's paste of ZIVEDOD cells and of UTF-16 and
// ANSI text, and the ZIVEDOD reader routines. See README.md.
// Corpus: testdata/zivedod/

#include "fuzz/ClipboardPasteFuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  return vx::fuzz::FuzzClipboardPaste(Data, Size);
}
