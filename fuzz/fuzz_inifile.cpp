// libFuzzer target: see IniFileFuzzEntries.h and README.md.
// Corpus: testdata/inifile/

#include "fuzz/IniFileFuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  return vx::fuzz::FuzzIniFile(Data, Size);
}
