#pragma once
// Helpers shared by the sources of the tool controls unit; not for use
// outside toolctrls/.

namespace vx::detail {

// Runs Body, then Cleanup on every path, as a try/finally does. When Body
// raises, its error is the one reported, even if Cleanup raises too.
template <typename B, typename C>
void WithCleanupVx(B&& Body, C&& Cleanup) {
  try {
    Body();
  } catch (...) {
    try {
      Cleanup();
    } catch (...) {
    }
    throw;
  }
  Cleanup();
}

}  // namespace vx::detail
