// libFuzzer target: GIF files as TGIFImage, loaded and drawn. See README.md.
// Corpus: testdata/gif/

#include "fuzz/ImageFuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) { return vx::fuzz::FuzzGif(Data, Size); }
