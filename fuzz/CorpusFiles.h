#pragma once
// The seed corpus of a fuzz entry, for the tests that replay it in the normal
// test run: the files of testdata/<Name>/ (without its README.md), in order.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/FuzzInvariant.h"

namespace vx::fuzz {

// (file name, bytes) of every input of testdata/<Name>/.
inline std::vector<std::pair<std::string, std::string>> CorpusFiles(const std::string& TestDataDir,
                                                                    const std::string& Name) {
  std::vector<std::filesystem::path> paths;
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(TestDataDir) / Name))
    if (e.is_regular_file() && e.path().filename() != "README.md") paths.push_back(e.path());
  std::sort(paths.begin(), paths.end());
  std::vector<std::pair<std::string, std::string>> r;
  for (const auto& p : paths) {
    std::ifstream in(p, std::ios::binary);
    r.emplace_back(p.filename().string(),
                   std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  }
  return r;
}

// Runs every input of the corpus through Entry; "<file>: <invariant>" for
// each invariant an input broke, and for an input Entry did not take (a
// nonzero result). Count is set to the number of inputs.
inline std::vector<std::string> ReplayCorpus(const std::string& TestDataDir, const std::string& Name,
                                             int (*Entry)(const uint8_t*, size_t), std::size_t& Count) {
  static std::vector<std::string>* Found = nullptr;
  static std::string Current;
  std::vector<std::string> found;
  Found = &found;
  OnStoreInvariantBroken = [](const char* What) { Found->push_back(Current + ": " + What); };
  const auto files = CorpusFiles(TestDataDir, Name);
  Count = files.size();
  for (const auto& [file, data] : files) {
    Current = file;
    if (Entry(reinterpret_cast<const uint8_t*>(data.data()), data.size()) != 0)
      found.push_back(file + ": not taken");
  }
  OnStoreInvariantBroken = nullptr;
  Found = nullptr;
  return found;
}

}  // namespace vx::fuzz
