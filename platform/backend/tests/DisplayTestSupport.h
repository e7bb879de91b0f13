#pragma once
// What the real-window tests of the components share (Xvfb in the test run,
// with VX_DISPLAY_TESTS set by the xvfb entry): the reason to skip where
// there is no display or no xdotool, the message loop run for a while, and
// real input from xdotool beside that loop.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "platform/backend/Backend.h"
#include "platform/backend/GtkBackend.h"
#include "platform/vcl/Forms.h"

namespace vx::displaytest {

inline bool HaveProgram(const char* Name) {
  // Appended piece by piece: gcc 12 at -O2 warns falsely about a chain of +.
  String Command = "command -v ";
  Command += Name;
  Command += " > /dev/null 2>&1";
  return std::system(Command.c_str()) == 0;
}

// The point as xdotool's mousemove takes it.
inline String At(const TPoint& P) { return std::to_string(P.X) + " " + std::to_string(P.Y); }

// Why a real-window test cannot run here; nothing when it can.
inline std::optional<String> SkipReason() {
  if (!std::getenv("VX_DISPLAY_TESTS")) return String("display tests run under xvfb (VX_DISPLAY_TESTS=1)");
  const char* D = std::getenv("DISPLAY");
  if (!D || !*D || !UseDisplayBackend()) return String("no display (install xvfb-run)");
  if (!HaveProgram("xdotool")) return String("xdotool is needed");
  return std::nullopt;
}

// Runs the layer's messages until Done or Ms milliseconds passed.
inline void Pump(const std::function<bool()>& Done, Integer Ms) {
  const auto End = std::chrono::steady_clock::now() + std::chrono::milliseconds(Ms);
  while (std::chrono::steady_clock::now() < End) {
    Application()->ProcessMessages();
    if (Done()) return;
    Backend().WaitForEvents(10);
  }
}

// Real input: runs the xdotool command beside the message loop, then lets
// the windows settle until Done (or for Settle milliseconds).
inline void Xdo(const String& Args, const std::function<bool()>& Done = [] { return false; }, Integer Settle = 400) {
  std::atomic<bool> Finished{false};
  std::thread T([&] {
    (void)std::system(("xdotool " + Args).c_str());
    Finished = true;
  });
  Pump([&] { return bool(Finished); }, 10000);
  T.join();
  Pump(Done, Settle);
}

}  // namespace vx::displaytest
