// Replays the fixed corpora of testdata/<format>/ through the entry points
// of the image fuzzers, the inputs that once broke the loaders included.

#include <gtest/gtest.h>

#include "fuzz/FuzzCorpus.h"
#include "fuzz/ImageFuzzEntries.h"

namespace vx {
namespace {

struct TImageCorpus {
  const char* Folder;
  fuzz::TFuzzEntry Entry;
};

class ImageCorpus : public ::testing::TestWithParam<TImageCorpus> {};

TEST_P(ImageCorpus, EveryInputLoadsOrIsRefusedAndDraws) { fuzz::ReplayCorpus(GetParam().Folder, {GetParam().Entry}, 3); }

INSTANTIATE_TEST_SUITE_P(Formats, ImageCorpus,
                         ::testing::Values(TImageCorpus{"bmp", fuzz::FuzzBmp}, TImageCorpus{"png", fuzz::FuzzPng},
                                           TImageCorpus{"jpeg", fuzz::FuzzJpeg}, TImageCorpus{"gif", fuzz::FuzzGif},
                                           TImageCorpus{"icon", fuzz::FuzzIcon}, TImageCorpus{"emf", fuzz::FuzzEmf}),
                         [](const auto& Info) { return String(Info.param.Folder); });

}  // namespace
}  // namespace vx
