// libFuzzer target: see IniFileFuzz.h.

#include "fuzz/IniFileFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) { return vx::fuzz::FuzzIniFile(Data, Size); }
