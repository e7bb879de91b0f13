#pragma once
// Dropped files, as the shell hands them to a window: a window that accepts
// files (DragAcceptFiles, the WS_EX_ACCEPTFILES style) gets WM_DROPFILES
// with a drop handle when files from another program are dropped on it or
// on a child that does not accept them itself. The backend reports the drop
// (the display backend from the window system, the headless one from a
// test); the window frees the handle with DragFinish.

#include <vector>

#include "platform/rtl/Types.h"
#include "platform/win/WinTypes.h"

namespace vx {

VX_DECLARE_HANDLE(HDROP)

// Sets or clears WS_EX_ACCEPTFILES.
void DragAcceptFiles(HWND Wnd, BOOL Accept);
// File = 0xFFFFFFFF: the number of files. Buffer nullptr: the length of
// file File's name in bytes, without the terminating zero. Otherwise copies
// the name (UTF-8, cut at Size - 1 bytes on a character boundary, zero
// ended) and answers the bytes copied. 0 for a bad handle or index.
UINT DragQueryFile(HDROP Drop, UINT File, char* Buffer, UINT Size);
// Where the files were dropped, in the client coordinates of the window
// that got the message; TRUE when that is inside its client area.
BOOL DragQueryPoint(HDROP Drop, TPoint* Point);
// Frees the drop handle; later queries of it answer 0.
void DragFinish(HDROP Drop);

// The drop of Files at ScreenPos, as the backend reports it: the window
// under the point, or its nearest ancestor, that accepts files gets
// WM_DROPFILES posted; false when none does (nothing is posted then).
bool DropFilesAt(const TPoint& ScreenPos, const std::vector<String>& Files);

}  // namespace vx
