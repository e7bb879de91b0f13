#pragma once
// The parts of a path name that the file classes take apart, in one place.
// Private to the run-time library's sources.

#include "platform/rtl/Types.h"

namespace vx::pathnames {

// The folder of Path: "." without a slash, "/" for a name in the root.
inline String DirectoryOf(const String& Path) {
  const std::size_t slash = Path.find_last_of('/');
  if (slash == String::npos) return ".";
  if (slash == 0) return "/";
  return Path.substr(0, slash);
}

// The name after Path's last slash.
inline String BaseNameOf(const String& Path) {
  const std::size_t slash = Path.find_last_of('/');
  return slash == String::npos ? Path : Path.substr(slash + 1);
}

}  // namespace vx::pathnames
