// Replays the fixed corpus of testdata/streams/ through the entry points of
// the stream fuzzers: every file goes to both, binary streams and form texts
// alike, including the inputs that once broke them.

#include <gtest/gtest.h>

#include "fuzz/FuzzCorpus.h"
#include "fuzz/StreamFuzzEntries.h"

namespace vx {
namespace {

TEST(StreamCorpus, EveryInputPassesBothFuzzEntries) {
  fuzz::ReplayCorpus("streams", {fuzz::FuzzBinaryReader, fuzz::FuzzTextToBinary}, 20);
}

// The seeds that are whole streams load, so the fuzzers start from inputs
// that reach the component reader.
TEST(StreamCorpus, TheSeedStreamsLoad) {
  fuzz::RegisterFuzzClasses();
  Integer Loaded = 0;
  for (const auto& File : fuzz::CorpusFiles("streams")) {
    const String Name = File.filename().string();
    if (Name.rfind("seed-", 0) != 0) continue;
    SCOPED_TRACE(Name);
    const String Data = fuzz::ReadCorpusFile(File);
    TBytesStream In(TBytes(Data.begin(), Data.end()));
    TMemoryStream Binary;
    const TStreamOriginalFormat Format = TestStreamFormat(&In);
    if (Format == sofText || Format == sofUTF8Text) {
      ObjectTextToBinary(&In, &Binary);
    } else {
      Binary.LoadFromStream(&In);
    }
    Binary.SetPosition(0);
    TFuzzRoot Root(nullptr);
    ReadComponent(Binary, &Root);
    ++Loaded;
  }
  EXPECT_GE(Loaded, 6);
}

}  // namespace
}  // namespace vx
