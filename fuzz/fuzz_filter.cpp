// libFuzzer target: see FilterFuzz.h.

#include "fuzz/FilterFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) { return vx::fuzz::FuzzFilter(Data, Size); }
