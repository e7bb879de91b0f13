#pragma once
// Global memory handles, as the clipboard passes data. A fixed block's
// handle is its address; a moveable block's handle is a number that
// GlobalLock turns into the address. Unknown or freed handles fail cleanly.

#include "platform/win/WinTypes.h"

namespace vx {

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_NOCOMPACT = 0x0010;
constexpr UINT GMEM_NODISCARD = 0x0020;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GMEM_MODIFY = 0x0080;
constexpr UINT GMEM_DISCARDABLE = 0x0100;
constexpr UINT GMEM_SHARE = 0x2000;
constexpr UINT GMEM_DDESHARE = 0x2000;
constexpr UINT GMEM_INVALID_HANDLE = 0x8000;
constexpr UINT GMEM_LOCKCOUNT = 0x00FF;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;

HGLOBAL GlobalAlloc(UINT Flags, SIZE_T Bytes);
HGLOBAL GlobalReAlloc(HGLOBAL Mem, SIZE_T Bytes, UINT Flags);
// nullptr on success, the handle when it is not a block.
HGLOBAL GlobalFree(HGLOBAL Mem);
LPVOID GlobalLock(HGLOBAL Mem);
// TRUE while still locked; FALSE with ERROR_SUCCESS when now unlocked, with
// ERROR_NOT_LOCKED when it was not locked.
BOOL GlobalUnlock(HGLOBAL Mem);
SIZE_T GlobalSize(HGLOBAL Mem);
// The lock count in the low byte; GMEM_INVALID_HANDLE for a bad handle.
UINT GlobalFlags(HGLOBAL Mem);
HGLOBAL GlobalHandle(LPCVOID Mem);

// Our conveniences: a new moveable block holding Data, and a block's bytes.
HGLOBAL GlobalAllocBytes(const void* Data, SIZE_T Bytes);
bool GlobalBytes(HGLOBAL Mem, TBytes& Out);

}  // namespace vx
