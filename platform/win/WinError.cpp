/*
 * Keeps a separate last-error code for each thread, starting at ERROR_SUCCESS.
 */
#include "platform/win/WinError.h"

namespace vx {

namespace {
thread_local DWORD GLastError = ERROR_SUCCESS;
}

DWORD GetLastError() { return GLastError; }

void SetLastError(DWORD ErrCode) { GLastError = ErrCode; }

}  // namespace vx
