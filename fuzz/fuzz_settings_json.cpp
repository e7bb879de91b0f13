// libFuzzer target: see SettingsFuzz.h.

#include "fuzz/SettingsFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) { return vx::fuzz::FuzzSettingsJson(Data, Size); }
