// Replays the fixed corpora of testdata/<format>/ through the entry points
// of the image fuzzers, the inputs that once broke the loaders included.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/ImageFuzzEntries.h"

namespace vx {
namespace {

String Broken;

struct TImageCorpus {
  const char* Folder;
  int (*Entry)(const uint8_t* Data, size_t Size);
};

class ImageCorpus : public ::testing::TestWithParam<TImageCorpus> {};

TEST_P(ImageCorpus, EveryInputLoadsOrIsRefusedAndDraws) {
  const std::filesystem::path Dir = std::filesystem::path(VEXOR_TESTDATA_DIR) / GetParam().Folder;
  std::vector<std::filesystem::path> Files;
  for (const auto& Entry : std::filesystem::directory_iterator(Dir))
    if (Entry.is_regular_file() && Entry.path().filename() != "README.md") Files.push_back(Entry.path());
  std::sort(Files.begin(), Files.end());
  ASSERT_GE(Files.size(), 2u) << "the corpus is missing";
  fuzz::OnImageInvariantBroken = [](const char* What) { Broken = What; };
  for (const auto& File : Files) {
    SCOPED_TRACE(File.filename().string());
    std::ifstream In(File, std::ios::binary);
    const String Data((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    Broken.clear();
    EXPECT_EQ(GetParam().Entry(reinterpret_cast<const uint8_t*>(Data.data()), Data.size()), 0);
    EXPECT_EQ(Broken, "");
  }
  fuzz::OnImageInvariantBroken = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Formats, ImageCorpus,
                         ::testing::Values(TImageCorpus{"bmp", fuzz::FuzzBmp}, TImageCorpus{"png", fuzz::FuzzPng},
                                           TImageCorpus{"jpeg", fuzz::FuzzJpeg}, TImageCorpus{"gif", fuzz::FuzzGif},
                                           TImageCorpus{"icon", fuzz::FuzzIcon}, TImageCorpus{"emf", fuzz::FuzzEmf}),
                         [](const auto& Info) { return String(Info.param.Folder); });

}  // namespace
}  // namespace vx
