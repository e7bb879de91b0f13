// libFuzzer target: icon and cursor files: their directory, the image
// LoadImage would choose made an icon and a cursor and drawn, and TIcon's
// load of the file. See README.md.
// Corpus: testdata/icon/

#include "fuzz/ImageFuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) { return vx::fuzz::FuzzIcon(Data, Size); }
