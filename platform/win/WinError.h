#pragma once
// The calling thread's last-error code; the Windows error numbers that the
// window functions set when they fail come from ErrorCodes.h.

#include "platform/rtl/ErrorCodes.h"
#include "platform/win/WinTypes.h"

namespace vx {

// The calling thread's last error; every window function that fails sets it.
DWORD GetLastError();
void SetLastError(DWORD ErrCode);

}  // namespace vx
