// Replays the fixed corpus of testdata/richtext/ through the entry of the
// rich-text fuzzer, including the inputs that once broke the reader.

#include <gtest/gtest.h>

#include "fuzz/FuzzCorpus.h"
#include "fuzz/RichTextFuzzEntries.h"

namespace vx {
namespace {

TEST(RichTextCorpus, EveryInputPassesTheFuzzEntry) {
  fuzz::ReplayCorpus("richtext", {fuzz::FuzzRichTextReader}, 10);
}

// The seeds read, so the fuzzer starts from inputs that reach past the header.
TEST(RichTextCorpus, TheSeedsRead) {
  Integer Read = 0;
  for (const auto& File : fuzz::CorpusFiles("richtext")) {
    if (File.filename().string().rfind("seed-", 0) != 0) continue;
    SCOPED_TRACE(File.filename().string());
    TRichTextDoc Doc;
    Doc.ReadRtf(fuzz::ReadCorpusFile(File));
    EXPECT_GT(Doc.Length(), 0);
    ++Read;
  }
  EXPECT_GE(Read, 5);
}

}  // namespace
}  // namespace vx
