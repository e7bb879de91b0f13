// libFuzzer target: BMP files as TBitmap, loaded and drawn. See README.md.
// Corpus: testdata/bmp/

#include "fuzz/ImageFuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) { return vx::fuzz::FuzzBmp(Data, Size); }
