#pragma once
// The entry of the INI-file fuzzer: the input is an INI file. Both file
// classes read it; TMemIniFile adds a key and saves, and everything it read
// must read the same from the saved file, with the new key beside it. A
// value with a line break must be refused. Only the library's exceptions may
// leave.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <utility>

#include "fuzz/FuzzSupport.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"

namespace vx::fuzz {

// A directory of this process for the files a fuzz entry works on, removed
// again when the process ends; in memory where the system has such a place,
// as every save flushes its file to disk.
inline const String& FuzzDirectory() {
  struct TFuzzDirectory {
    TFuzzDirectory() {
      char shm[] = "/dev/shm/vx_fuzz_XXXXXX";
      char tmp[] = "/tmp/vx_fuzz_XXXXXX";
      const char* made = ::mkdtemp(shm);
      if (!made) made = ::mkdtemp(tmp);
      if (!made) std::abort();
      Path = made;
    }
    ~TFuzzDirectory() {
      std::error_code ec;
      std::filesystem::remove_all(Path, ec);
    }
    String Path;
  };
  static const TFuzzDirectory Dir;
  return Dir.Path;
}

inline void WriteFuzzFile(const String& Name, const uint8_t* Data, size_t Size) {
  std::FILE* f = std::fopen(Name.c_str(), "wb");
  if (!f) std::abort();
  if (Size && std::fwrite(Data, 1, Size, f) != Size) std::abort();
  std::fclose(f);
}

using TIniContents = std::map<std::pair<String, String>, String>;

// Every (section, key) with its value, as Ini's own lookups find them.
inline TIniContents ReadIniContents(TCustomIniFile& Ini) {
  TIniContents r;
  TStringList sections;
  Ini.ReadSections(&sections);
  for (Integer s = 0; s < sections.Count() && s < 2000; ++s) {
    TStringList keys;
    Ini.ReadSection(sections.Strings(s), &keys);
    for (Integer k = 0; k < keys.Count() && k < 2000; ++k)
      r[{sections.Strings(s), keys.Strings(k)}] = Ini.ReadString(sections.Strings(s), keys.Strings(k), "\x01missing");
  }
  return r;
}

inline int FuzzIniFile(const uint8_t* Data, size_t Size) {
  const String file = FuzzDirectory() + "/fuzz.ini";
  WriteFuzzFile(file, Data, Size);
  try {
    TIniFile direct(file);
    ReadIniContents(direct);
    TMemIniFile ini(file);
    TIniContents before = ReadIniContents(ini);
    for (const auto& [name, value] : before)
      if (value == "\x01missing") InvariantBroken("a listed key does not read");
    const String input(reinterpret_cast<const char*>(Data), Size);
    // Part of the input as a value: with a line break it must be refused.
    const String value = Utf8Sanitize(input.substr(0, 64));
    bool refused = false;
    try {
      ini.WriteString("Fuzz Section", "Fuzz Key", value);
    } catch (const EIniFileException&) {
      refused = true;
    }
    if (refused != (value.find_first_of("\r\n") != String::npos))
      InvariantBroken("a value with a line break was written, or one without was refused");
    if (refused) ini.WriteString("Fuzz Section", "Fuzz Key", "plain");
    ini.UpdateFile();
    TMemIniFile back(file);
    TIniContents after = ReadIniContents(back);
    if (back.ReadString("Fuzz Section", "Fuzz Key", "\x01missing") != (refused ? String("plain") : Trim(value)))
      InvariantBroken("the new key did not read back");
    // Names compare as the file compares them.
    auto fold = [](const String& S) { return IsValidUtf8(S) ? AnsiLowerCase(AnsiUpperCase(S)) : S; };
    for (const auto& [name, old] : before) {
      if (fold(name.first) == fold("Fuzz Section") && fold(name.second) == fold("Fuzz Key")) continue;
      auto it = after.find(name);
      if (it == after.end() || it->second != old) InvariantBroken("a key changed when another was saved");
    }
  } catch (const Exception&) {
  }
  return 0;
}

}  // namespace vx::fuzz
