#pragma once
// Running a shell command from a test, for the tests that read the library's
// output back with other programs.

#include <cstdio>
#include <string>

namespace vx::test {

// The command's standard output; Ok tells whether it ran and exited with 0.
inline std::string RunCommand(const std::string& Command, bool& Ok) {
  std::string Out;
  Ok = false;
  FILE* P = ::popen(Command.c_str(), "r");
  if (!P) return Out;
  char Buffer[4096];
  std::size_t N;
  while ((N = std::fread(Buffer, 1, sizeof Buffer, P)) > 0) Out.append(Buffer, N);
  Ok = ::pclose(P) == 0;
  return Out;
}

// S in single quotes for the shell.
inline std::string ShellQuoted(const std::string& S) {
  std::string Q = "'";
  for (char C : S) Q += C == '\'' ? std::string("'\\''") : std::string(1, C);
  return Q + "'";
}

}  // namespace vx::test
