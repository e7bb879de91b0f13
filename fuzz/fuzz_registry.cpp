// libFuzzer target: see RegistryFuzz.h.

#include "fuzz/RegistryFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) { return vx::fuzz::FuzzRegistryStore(Data, Size); }
