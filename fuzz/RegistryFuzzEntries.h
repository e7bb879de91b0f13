#pragma once
// The entry of the registry-store fuzzer: the input is the store file of
// HKEY_CURRENT_USER. A sound store reads, takes a new value and saves; the
// saved file must hold every key and value that was read, and saving it
// again must give the same bytes. A damaged store must answer reads and
// refuse every write with its damage, leaving the file as it was. Only the
// library's exceptions may leave.

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdint>
#include <deque>
#include <map>
#include <tuple>

#include "fuzz/FuzzSupport.h"
#include "fuzz/IniFileFuzzEntries.h"
#include "platform/rtl/Registry.h"
#include "platform/rtl/StoreFiles.h"
#include "platform/rtl/StringList.h"

namespace vx::fuzz {

// Reads values whatever their type.
class TFuzzRegistry : public TRegistry {
 public:
  using TRegistry::GetValue;
};

// Key path -> value name -> (type, data), walked from the root. Every key
// costs a walk down its path, so the walk stops at a depth that keeps inputs
// fast; the second save below still covers the deeper keys.
using TRegContents = std::map<String, std::map<String, std::pair<Cardinal, String>>>;

inline TRegContents ReadRegContents() {
  TRegContents r;
  TFuzzRegistry reg;
  std::deque<std::pair<String, int>> todo{{String(), 0}};
  while (!todo.empty() && r.size() < 1000) {
    const auto [path, depth] = todo.front();
    todo.pop_front();
    if (!reg.OpenKey("\\" + path, false)) continue;
    auto& values = r[path];
    TStringList names;
    reg.GetValueNames(&names);
    for (Integer i = 0; i < names.Count(); ++i) {
      Cardinal type = 0;
      String data;
      if (reg.GetValue(names.Strings(i), type, data)) values[names.Strings(i)] = {type, data};
    }
    TStringList keys;
    reg.GetKeyNames(&keys);
    if (depth < 32)
      for (Integer i = 0; i < keys.Count(); ++i)
        todo.emplace_back(path.empty() ? keys.Strings(i) : path + "\\" + keys.Strings(i), depth + 1);
  }
  return r;
}

inline String ReadWholeFile(const String& Name) {
  String data;
  ReadStoreFile(Name, data);
  return data;
}

// Writes the store file with a modification time of its own, so that the
// store sees each input as a change even within one tick of the clock.
inline void WriteStoreInput(const String& File, const uint8_t* Data, size_t Size) {
  static long long Tick = 0;
  WriteFuzzFile(File, Data, Size);
  ++Tick;
  const struct timespec times[2] = {{Tick / 1000000000, Tick % 1000000000}, {Tick / 1000000000, Tick % 1000000000}};
  ::utimensat(AT_FDCWD, File.c_str(), times, 0);
}

inline bool StoreIsDamaged() {
  TRegistry reg;
  reg.OpenKey("\\", false);
  return reg.LastError() == 1015;  // ERROR_REGISTRY_CORRUPT
}

inline int FuzzRegistryStore(const uint8_t* Data, size_t Size) {
  static const bool Ready = [] {
    SetRegistryStoreDirectory(FuzzDirectory());
    return true;
  }();
  (void)Ready;
  const String file = FuzzDirectory() + "/HKEY_CURRENT_USER.reg";
  WriteStoreInput(file, Data, Size);
  try {
    const TRegContents before = ReadRegContents();
    const String bytes = ReadWholeFile(file);
    TRegistry reg;
    reg.SetLazyWrite(false);
    if (StoreIsDamaged()) {
      bool refused = false;
      try {
        if (reg.OpenKey("\\Fuzz", true)) reg.WriteString("v", "x");
      } catch (const ERegistryException& e) {
        refused = e.Message().rfind("Registry store " + file, 0) == 0;
      }
      if (!refused) InvariantBroken("a damaged store took a write");
      if (ReadWholeFile(file) != bytes) InvariantBroken("a damaged store was changed");
      return 0;
    }
    if (!reg.OpenKey("\\Fuzz New Key", true)) InvariantBroken("a sound store refused a new key");
    reg.WriteString("v", "x");
    if (reg.ReadString("v") != "x" || reg.GetDataType("v") != rdString)
      InvariantBroken("the new value did not read back");
    TRegContents after = ReadRegContents();
    const String added = reg.CurrentPath();  // in the case the key has in the store
    for (const auto& [path, values] : before) {
      if (path == added) continue;
      if (after.count(path) == 0 || after[path] != values) InvariantBroken("a key changed when another was saved");
    }
    // What was saved reads back as it was written: saving again changes no byte.
    const String saved = ReadWholeFile(file);
    const String copy = saved;
    WriteStoreInput(file, reinterpret_cast<const uint8_t*>(copy.data()), copy.size());
    TRegistry again;
    again.SetLazyWrite(false);
    again.OpenKey("\\Fuzz New Key", false);
    again.WriteString("v", "x");
    if (ReadWholeFile(file) != saved) InvariantBroken("a saved store did not save again the same");
  } catch (const Exception&) {
  }
  return 0;
}

}  // namespace vx::fuzz
