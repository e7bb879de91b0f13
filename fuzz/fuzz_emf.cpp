// libFuzzer target: enhanced metafiles as TMetafile, loaded and drawn. See README.md.
// Corpus: testdata/emf/

#include "fuzz/ImageFuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) { return vx::fuzz::FuzzEmf(Data, Size); }
