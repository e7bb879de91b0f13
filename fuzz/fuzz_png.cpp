// libFuzzer target: PNG files as TPngImage, loaded and drawn. See README.md.
// Corpus: testdata/png/

#include "fuzz/ImageFuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) { return vx::fuzz::FuzzPng(Data, Size); }
