#pragma once
// A folder of one test's own under the temporary folder, removed with all
// it holds afterwards. mkdtemp makes its name unique across the test
// processes that ctest runs side by side, where addresses (the sanitizers'
// allocator) and times can repeat.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/rtl/Types.h"

namespace vx {

struct TTestDir {
  TTestDir() {
    std::string Template = (std::filesystem::temp_directory_path() / "vx_test_XXXXXX").string();
    if (!::mkdtemp(Template.data())) throw std::runtime_error("no temporary folder for the test");
    Path = Template;
  }
  ~TTestDir() {
    std::error_code Ignored;
    std::filesystem::remove_all(Path, Ignored);
  }
  TTestDir(const TTestDir&) = delete;
  TTestDir& operator=(const TTestDir&) = delete;

  String File(const String& Name) const { return (Path / Name).string(); }
  void Write(const String& Name, const String& Text) const {
    std::ofstream(Path / Name, std::ios::binary) << Text;
  }

  std::filesystem::path Path;
};

}  // namespace vx
