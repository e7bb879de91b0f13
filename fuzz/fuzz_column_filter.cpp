// libFuzzer target: the data grid's column filter parser and its LIKE matching. See README.md.
// Corpus: testdata/column_filter/

#include "fuzz/ColumnFilterFuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  return vx::fuzz::FuzzColumnFilter(Data, Size);
}
