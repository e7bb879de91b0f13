// libFuzzer target: JPEG files as TJPEGImage, loaded and drawn. See README.md.
// Corpus: testdata/jpeg/

#include "fuzz/ImageFuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) { return vx::fuzz::FuzzJpeg(Data, Size); }
