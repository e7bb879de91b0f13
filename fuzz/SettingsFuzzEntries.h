#pragma once
// The entry of the settings-JSON fuzzer: the input is the JSON text of a
// settings keeper. Whatever reads must write JSON that reads back to a
// keeper writing the very same text. Only the library's exceptions may leave.

#include <cstdint>

#include "foundation/SettingsKeepersVx.h"
#include "fuzz/FuzzSupport.h"
#include "platform/rtl/Exceptions.h"

namespace vx::fuzz {

inline int FuzzSettingsJson(const uint8_t* Data, size_t Size) {
  const String json(reinterpret_cast<const char*>(Data), Size);
  TSettingsKeeperVx keeper;
  try {
    JSONStringToSettingsKeeper(&keeper, json);
  } catch (const Exception&) {
    return 0;  // refused, with what was read before kept
  }
  const String written = SettingsKeeperToJSONString(&keeper);
  TSettingsKeeperVx again;
  try {
    JSONStringToSettingsKeeper(&again, written);
  } catch (const Exception&) {
    InvariantBroken("written settings did not read back");
    return 0;
  }
  if (SettingsKeeperToJSONString(&again) != written) InvariantBroken("settings read back differently");
  return 0;
}

}  // namespace vx::fuzz
