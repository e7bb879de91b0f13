// The temporary folders of test processes: what a killed process left is
// found by its process number, what a running one holds is not.

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "AccessTestSupport.h"

using namespace vx;
using namespace vx::test;

namespace {

TEST(TestFiles, LeftFoldersAreThoseOfGoneProcesses) {
  const pid_t Child = fork();
  ASSERT_GE(Child, 0);
  if (Child == 0) _exit(0);
  int Status = 0;
  ASSERT_EQ(waitpid(Child, &Status, 0), Child);
  const String Base = TempDir() + "/base";
  const String Gone = std::to_string(Child), Alive = std::to_string(getpid());
  struct {
    String Name;
    bool Left;
  } Cases[] = {
      {"vxaccess-" + Gone + "-Ab12", true}, {"vxaccess-" + Alive + "-Ab12", false},
      {"vxaccess-Ab12cd", false},           {"vxaccess-" + Gone + "x", false},
      {"vxpg-p" + Gone, false},             {"vxaccess-", false},
  };
  for (const auto& C : Cases) std::filesystem::create_directories(Base + "/" + C.Name);
  const std::vector<String> Left = LeftFolders(Base, "vxaccess-");
  for (const auto& C : Cases)
    EXPECT_EQ(std::count(Left.begin(), Left.end(), Base + "/" + C.Name), C.Left ? 1 : 0) << C.Name;
  EXPECT_EQ(LeftFolders(Base, "vxpg-p"), std::vector<String>{Base + "/vxpg-p" + Gone});
  // This process's own folder is no leftover, and lies in the base of the run.
  EXPECT_EQ(std::filesystem::path(TempDir()).parent_path().string(), TempBase());
  const std::vector<String> Run = LeftFolders(TempBase(), "vxaccess-");
  EXPECT_EQ(std::count(Run.begin(), Run.end(), TempDir()), 0);
}

}  // namespace
