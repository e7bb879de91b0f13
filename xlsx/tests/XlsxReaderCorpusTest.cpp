// Replays the fixed corpus of testdata/xlsx_reader/ through the entry of the
// XLSX reader's fuzzer: whole packages and single members alike, including
// the inputs that once broke the reader.

#include <gtest/gtest.h>

#include "fuzz/FuzzCorpus.h"
#include "fuzz/XlsxFuzzEntries.h"

namespace vx {
namespace {

TEST(XlsxReaderCorpus, EveryInputLoadsOrIsRefusedAndLeavesTheWorkbook) {
  fuzz::ReplayCorpus("xlsx_reader", {fuzz::FuzzXlsxReader}, 5);
}

}  // namespace
}  // namespace vx
