#pragma once
// Checks for every writer of a user's file: a save that fails part way
// leaves the old file byte for byte, and links planted where a temporary
// file could be expected never receive the data. Header only, so that any
// folder's test program can use it.

#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/tests/TestDir.h"

namespace vx::savetest {

// A fresh folder, removed with everything in it, that tells what it holds.
class TSaveDir {
 public:
  String File(const String& Name) const { return FDir.File(Name); }
  String Path() const { return FDir.Path.string(); }
  // The names in the folder, sorted.
  std::vector<String> Names() const {
    std::vector<String> Result;
    for (const auto& E : std::filesystem::directory_iterator(FDir.Path)) Result.push_back(E.path().filename().string());
    std::sort(Result.begin(), Result.end());
    return Result;
  }

 private:
  TTestDir FDir;
};

inline String ReadBytes(const String& Name) {
  std::ifstream F(Name, std::ios::binary);
  return String(std::istreambuf_iterator<char>(F), {});
}

inline void WriteBytes(const String& Name, const String& Data) {
  std::ofstream F(Name, std::ios::binary | std::ios::trunc);
  F << Data;
}

// While it lives, no file of the process grows past Limit bytes: a write
// there fails part way, as it would on a full disk.
class TFileSizeLimit {
 public:
  explicit TFileSizeLimit(rlim_t Limit) {
    struct sigaction Ignore {};
    Ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &Ignore, &FPreviousAction);
    ::getrlimit(RLIMIT_FSIZE, &FPrevious);
    struct rlimit Small = FPrevious;
    Small.rlim_cur = Limit;
    ::setrlimit(RLIMIT_FSIZE, &Small);
  }
  ~TFileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &FPrevious);
    ::sigaction(SIGXFSZ, &FPreviousAction, nullptr);
  }
  TFileSizeLimit(const TFileSizeLimit&) = delete;
  TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

 private:
  struct rlimit FPrevious {};
  struct sigaction FPreviousAction {};
};

// Save writes FileName (more than 4 KiB of it) and raises a vx::Exception
// when it fails. Under a file size limit of 4 KiB the save must raise, and
// the file it would replace must keep every byte, with nothing left beside.
inline void ExpectFailedSaveKeepsOldFile(const std::function<void(const String& FileName)>& Save,
                                         const String& Name = "saved.file") {
  TSaveDir Dir;
  const String FileName = Dir.File(Name);
  String Old(3000, 'o');
  Old.push_back('\0');
  Old.append(7000, 'p');
  WriteBytes(FileName, Old);
  bool Raised = false;
  {
    TFileSizeLimit Limit(4096);
    try {
      Save(FileName);
    } catch (const Exception&) {
      Raised = true;
    }
  }
  EXPECT_TRUE(Raised) << "the save reported success";
  // Compared as a whole: a binary file would make a long message.
  EXPECT_TRUE(ReadBytes(FileName) == Old) << "the old file changed";
  EXPECT_EQ(Dir.Names(), std::vector<String>{Name}) << "something was left beside the file";
}

// Links to a victim file under every name this process's temporary file
// beside FileName could be foreseen to take (its pid and a counter): the
// save must write FileName as a file of its own and leave the victim alone.
inline void ExpectPlantedLinksAreNotFollowed(const std::function<void(const String& FileName)>& Save,
                                             const String& Name = "saved.file") {
  TSaveDir Dir;
  const String FileName = Dir.File(Name);
  const String Victim = Dir.File("victim");
  WriteBytes(Victim, "victim's bytes");
  WriteBytes(FileName, "old");
  constexpr unsigned Planted = 200;
  for (unsigned N = 0; N < Planted; ++N) {
    const String Link = Dir.File("." + Name + "." + std::to_string(::getpid()) + "." + std::to_string(N) + ".tmp");
    ASSERT_EQ(::symlink(Victim.c_str(), Link.c_str()), 0);
  }
  Save(FileName);
  EXPECT_TRUE(ReadBytes(FileName) != "old") << "the file was not saved";
  EXPECT_EQ(ReadBytes(Victim), "victim's bytes");
  struct stat St {};
  ASSERT_EQ(::lstat(FileName.c_str(), &St), 0);
  EXPECT_TRUE(S_ISREG(St.st_mode));
  EXPECT_EQ(Dir.Names().size(), Planted + 2) << "the save left something of its own";
}

}  // namespace vx::savetest
