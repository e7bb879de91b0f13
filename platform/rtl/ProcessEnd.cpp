/*
 * Holds one process-wide flag that, once set, is never cleared.
 */
#include "platform/rtl/ProcessEnd.h"

namespace vx {

namespace {
bool GProcessEnding = false;
}  // namespace

bool ProcessEnding() { return GProcessEnding; }
void SetProcessEnding() { GProcessEnding = true; }

}  // namespace vx
