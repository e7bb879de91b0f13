/*
 * Gives names to a sparse selection of Windows system error codes as typed compile-time constants.
 * They are namespaced constants and not macros, so these lines do not parse in a translation unit
 * where the macros of winerror.h are already defined. The numbers are fixed by Windows and may be
 * compared with stored or returned codes, so a value must not be renumbered.
 */
#pragma once
// The Windows error numbers, one definition for every part of the library
// that reports them: the registry store's LastError and the window
// functions' GetLastError. Windows declares them as long literals, so they
// are Integer here and compare cleanly with a LONG or a DWORD.

#include "platform/rtl/Types.h"

namespace vx {

inline constexpr Integer ERROR_SUCCESS = 0;
inline constexpr Integer ERROR_INVALID_FUNCTION = 1;
inline constexpr Integer ERROR_FILE_NOT_FOUND = 2;
inline constexpr Integer ERROR_ACCESS_DENIED = 5;
inline constexpr Integer ERROR_INVALID_HANDLE = 6;
inline constexpr Integer ERROR_NOT_ENOUGH_MEMORY = 8;
inline constexpr Integer ERROR_INVALID_DATA = 13;
// A code of its own beside ERROR_NOT_ENOUGH_MEMORY (8): a test for one does not match the other.
inline constexpr Integer ERROR_OUTOFMEMORY = 14;
inline constexpr Integer ERROR_NOT_SUPPORTED = 50;
inline constexpr Integer ERROR_INVALID_PARAMETER = 87;
inline constexpr Integer ERROR_INSUFFICIENT_BUFFER = 122;
inline constexpr Integer ERROR_NOT_LOCKED = 158;
// Windows registry queries report a buffer that is too small with this code and not with
// ERROR_INSUFFICIENT_BUFFER (122).
inline constexpr Integer ERROR_MORE_DATA = 234;
inline constexpr Integer ERROR_NOACCESS = 998;
inline constexpr Integer ERROR_INVALID_FLAGS = 1004;
inline constexpr Integer ERROR_CANTWRITE = 1013;
inline constexpr Integer ERROR_MESSAGE_SYNC_ONLY = 1159;
inline constexpr Integer ERROR_INVALID_WINDOW_HANDLE = 1400;
inline constexpr Integer ERROR_INVALID_MENU_HANDLE = 1401;
inline constexpr Integer ERROR_INVALID_CURSOR_HANDLE = 1402;
inline constexpr Integer ERROR_INVALID_HOOK_HANDLE = 1404;
inline constexpr Integer ERROR_TLW_WITH_WSCHILD = 1406;
inline constexpr Integer ERROR_CANNOT_FIND_WND_CLASS = 1407;
inline constexpr Integer ERROR_WINDOW_OF_OTHER_THREAD = 1408;
inline constexpr Integer ERROR_CLASS_ALREADY_EXISTS = 1410;
// Windows reports a missing class with this code from class queries and unregistration, while
// window creation reports 1407.
inline constexpr Integer ERROR_CLASS_DOES_NOT_EXIST = 1411;
inline constexpr Integer ERROR_CLASS_HAS_WINDOWS = 1412;
inline constexpr Integer ERROR_INVALID_INDEX = 1413;
inline constexpr Integer ERROR_CLIPBOARD_NOT_OPEN = 1418;
inline constexpr Integer ERROR_INVALID_HOOK_FILTER = 1426;
inline constexpr Integer ERROR_INVALID_FILTER_PROC = 1427;
inline constexpr Integer ERROR_HOOK_NOT_INSTALLED = 1431;
inline constexpr Integer ERROR_INVALID_SPI_VALUE = 1439;
inline constexpr Integer ERROR_INVALID_GW_COMMAND = 1443;
inline constexpr Integer ERROR_INVALID_THREAD_ID = 1444;
inline constexpr Integer ERROR_NO_SCROLLBARS = 1447;
inline constexpr Integer ERROR_INVALID_SCROLLBAR_RANGE = 1448;
inline constexpr Integer ERROR_INVALID_SHOWWIN_COMMAND = 1449;
inline constexpr Integer ERROR_TIMEOUT = 1460;
inline constexpr Integer ERROR_INVALID_MONITOR_HANDLE = 1461;
inline constexpr Integer ERROR_RESOURCE_NAME_NOT_FOUND = 1814;
inline constexpr Integer ERROR_NOT_ENOUGH_QUOTA = 1816;

}  // namespace vx
