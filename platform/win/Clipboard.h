#pragma once
// The clipboard: one per process, opened by one thread at a time, holding
// data by format. Data handed to SetClipboardData belongs to the clipboard
// from then on (global memory handles, or GDI handles for CF_BITMAP and
// CF_PALETTE) and is freed when the clipboard is emptied. CF_TEXT (code
// page 1252), CF_OEMTEXT and CF_UNICODETEXT (UTF-16) are made from one
// another on request, as in Windows. The backend's system clipboard gets
// the contents when the clipboard is closed after a change and gives them
// back when someone else changed it. Text lines there end with LF alone,
// as other Linux programs write them: text from there has each lone LF made
// CR LF, and text going there has each CR LF made LF.

#include "platform/win/WinTypes.h"

namespace vx {

constexpr UINT CF_TEXT = 1;
constexpr UINT CF_BITMAP = 2;
constexpr UINT CF_METAFILEPICT = 3;
constexpr UINT CF_SYLK = 4;
constexpr UINT CF_DIF = 5;
constexpr UINT CF_TIFF = 6;
constexpr UINT CF_OEMTEXT = 7;
constexpr UINT CF_DIB = 8;
constexpr UINT CF_PALETTE = 9;
constexpr UINT CF_PENDATA = 10;
constexpr UINT CF_RIFF = 11;
constexpr UINT CF_WAVE = 12;
constexpr UINT CF_UNICODETEXT = 13;
constexpr UINT CF_ENHMETAFILE = 14;
constexpr UINT CF_HDROP = 15;
constexpr UINT CF_LOCALE = 16;
constexpr UINT CF_DIBV5 = 17;
constexpr UINT CF_OWNERDISPLAY = 0x0080;
constexpr UINT CF_DSPTEXT = 0x0081;
constexpr UINT CF_DSPBITMAP = 0x0082;
constexpr UINT CF_DSPMETAFILEPICT = 0x0083;
constexpr UINT CF_DSPENHMETAFILE = 0x008E;
constexpr UINT CF_PRIVATEFIRST = 0x0200;
constexpr UINT CF_PRIVATELAST = 0x02FF;
constexpr UINT CF_GDIOBJFIRST = 0x0300;
constexpr UINT CF_GDIOBJLAST = 0x03FF;

// Fails (ERROR_ACCESS_DENIED) while another thread has it open.
BOOL OpenClipboard(HWND NewOwner);
BOOL CloseClipboard();
// Frees the contents; the window that opened the clipboard becomes its
// owner, the previous owner gets WM_DESTROYCLIPBOARD.
BOOL EmptyClipboard();
// Data nullptr promises the format: the owner gets WM_RENDERFORMAT when
// someone asks for it. Global memory formats need a valid global handle,
// CF_BITMAP and CF_PALETTE a GDI object of that type.
HANDLE SetClipboardData(UINT Format, HANDLE Data);
// The clipboard keeps the handle: do not free it.
HANDLE GetClipboardData(UINT Format);
BOOL IsClipboardFormatAvailable(UINT Format);
Integer CountClipboardFormats();
UINT EnumClipboardFormats(UINT Format);
// The same number for the same name (case-insensitive), from 0xC000 on.
UINT RegisterClipboardFormat(LPCSTR FormatName);
Integer GetClipboardFormatName(UINT Format, LPSTR FormatName, Integer MaxCount);
HWND GetClipboardOwner();
HWND GetOpenClipboardWindow();
DWORD GetClipboardSequenceNumber();

}  // namespace vx
