// libFuzzer target: see SettingsFuzzEntries.h and README.md.
// Corpus: testdata/settings_json/

#include "fuzz/SettingsFuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  return vx::fuzz::FuzzSettingsJson(Data, Size);
}
