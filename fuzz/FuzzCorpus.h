#pragma once
// Replays a seed corpus of testdata/<folder>/ through fuzz entries inside a
// GoogleTest program, so that every normal test run keeps the inputs that
// once broke a parser fixed. For test programs only.

#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"

namespace vx::fuzz {

// The files of testdata/<Folder>/ in name order, without its README.md.
inline std::vector<std::filesystem::path> CorpusFiles(const char* Folder) {
  std::vector<std::filesystem::path> Files;
  const std::filesystem::path Dir = std::filesystem::path(VEXOR_TESTDATA_DIR) / Folder;
  for (const auto& Entry : std::filesystem::directory_iterator(Dir))
    if (Entry.is_regular_file() && Entry.path().filename() != "README.md") Files.push_back(Entry.path());
  std::sort(Files.begin(), Files.end());
  return Files;
}

inline std::string ReadCorpusFile(const std::filesystem::path& Path) {
  std::ifstream In(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

// Feeds every file of testdata/<Folder>/ to each entry: each must return 0,
// keep its invariants and let no exception out. MinFiles guards against a
// corpus that went missing.
inline void ReplayCorpus(const char* Folder, std::initializer_list<TFuzzEntry> Entries, size_t MinFiles) {
  const auto Files = CorpusFiles(Folder);
  ASSERT_GE(Files.size(), MinFiles) << "the corpus testdata/" << Folder << "/ is missing";
  static std::string Broken;
  OnInvariantBroken = [](const char* What) { Broken = What; };
  for (const auto& File : Files) {
    SCOPED_TRACE(File.filename().string());
    const std::string Data = ReadCorpusFile(File);
    const auto* Bytes = reinterpret_cast<const uint8_t*>(Data.data());
    for (TFuzzEntry Entry : Entries) {
      Broken.clear();
      try {
        EXPECT_EQ(Entry(Bytes, Data.size()), 0);
      } catch (const std::exception& E) {
        ADD_FAILURE() << "an exception escaped: " << E.what();
      } catch (...) {
        ADD_FAILURE() << "an exception escaped";
      }
      EXPECT_EQ(Broken, "");
    }
  }
  OnInvariantBroken = nullptr;
}

}  // namespace vx::fuzz
