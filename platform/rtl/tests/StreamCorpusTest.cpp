// Replays the fixed corpus of testdata/streams/ through the entry points of
// the stream fuzzers: every file goes to both, binary streams and form texts
// alike, including the inputs that once broke them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/FuzzEntries.h"

namespace vx {
namespace {

std::vector<std::filesystem::path> CorpusFiles() {
  std::vector<std::filesystem::path> Files;
  const std::filesystem::path Dir = std::filesystem::path(VEXOR_TESTDATA_DIR) / "streams";
  for (const auto& Entry : std::filesystem::directory_iterator(Dir))
    if (Entry.is_regular_file() && Entry.path().filename() != "README.md") Files.push_back(Entry.path());
  std::sort(Files.begin(), Files.end());
  return Files;
}

String ReadFile(const std::filesystem::path& Path) {
  std::ifstream In(Path, std::ios::binary);
  return String(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

String Broken;

TEST(StreamCorpus, EveryInputPassesBothFuzzEntries) {
  const auto Files = CorpusFiles();
  ASSERT_GE(Files.size(), 20u) << "the corpus is missing";
  fuzz::OnInvariantBroken = [](const char* What) { Broken = What; };
  for (const auto& File : Files) {
    SCOPED_TRACE(File.filename().string());
    const String Data = ReadFile(File);
    const auto* P = reinterpret_cast<const uint8_t*>(Data.data());
    Broken.clear();
    EXPECT_EQ(fuzz::FuzzBinaryReader(P, Data.size()), 0);
    EXPECT_EQ(Broken, "");
    Broken.clear();
    EXPECT_EQ(fuzz::FuzzTextToBinary(P, Data.size()), 0);
    EXPECT_EQ(Broken, "");
  }
  fuzz::OnInvariantBroken = nullptr;
}

// The seeds that are whole streams load, so the fuzzers start from inputs
// that reach the component reader.
TEST(StreamCorpus, TheSeedStreamsLoad) {
  fuzz::RegisterFuzzClasses();
  Integer Loaded = 0;
  for (const auto& File : CorpusFiles()) {
    const String Name = File.filename().string();
    if (Name.rfind("seed-", 0) != 0) continue;
    SCOPED_TRACE(Name);
    const String Data = ReadFile(File);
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
