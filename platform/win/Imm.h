#pragma once
// The input-method interface: what an input method is composing, as the
// window with the keyboard focus reads it while it handles WM_IME_*.
//
// The backend reports a composition as it goes; the window with the focus
// hears WM_IME_STARTCOMPOSITION, WM_IME_COMPOSITION (lParam GCS_* tells
// what changed) and WM_IME_ENDCOMPOSITION. Text the input method commits
// comes as WM_IME_COMPOSITION with GCS_RESULTSTR; DefWindowProc turns that
// into one WM_IME_CHAR per character and WM_IME_CHAR into WM_CHAR, so a
// window that knows nothing of input methods still gets the text once.
//
// The program has one input context, shared by its windows; the backend
// learns where the caret is (SetCaretPos, ImmSetCompositionWindow) so that
// the input method shows its window there.

#include "platform/rtl/Interfaces.h"
#include "platform/win/WinTypes.h"

namespace vx {

VX_DECLARE_HANDLE(HIMC)

// WM_IME_COMPOSITION's lParam and ImmGetCompositionString's index.
constexpr DWORD GCS_COMPREADSTR = 0x0001;
constexpr DWORD GCS_COMPREADATTR = 0x0002;
constexpr DWORD GCS_COMPREADCLAUSE = 0x0004;
constexpr DWORD GCS_COMPSTR = 0x0008;
constexpr DWORD GCS_COMPATTR = 0x0010;
constexpr DWORD GCS_COMPCLAUSE = 0x0020;
constexpr DWORD GCS_CURSORPOS = 0x0080;
constexpr DWORD GCS_DELTASTART = 0x0100;
constexpr DWORD GCS_RESULTREADSTR = 0x0200;
constexpr DWORD GCS_RESULTREADCLAUSE = 0x0400;
constexpr DWORD GCS_RESULTSTR = 0x0800;
constexpr DWORD GCS_RESULTCLAUSE = 0x1000;

// The attribute of each composed character (GCS_COMPATTR).
constexpr Byte ATTR_INPUT = 0x00;
constexpr Byte ATTR_TARGET_CONVERTED = 0x01;
constexpr Byte ATTR_CONVERTED = 0x02;
constexpr Byte ATTR_TARGET_NOTCONVERTED = 0x03;

constexpr LONG IMM_ERROR_NODATA = -1;
constexpr LONG IMM_ERROR_GENERAL = -2;

// COMPOSITIONFORM's dwStyle.
constexpr DWORD CFS_DEFAULT = 0x0000;
constexpr DWORD CFS_RECT = 0x0001;
constexpr DWORD CFS_POINT = 0x0002;
constexpr DWORD CFS_FORCE_POSITION = 0x0020;

// Where the composition shows, in client coordinates of the focus window.
struct COMPOSITIONFORM {
  DWORD dwStyle = CFS_DEFAULT;
  POINT ptCurrentPos;
  RECT rcArea;
};

// The context of Wnd (nullptr for a window that does not exist); release
// it with ImmReleaseContext.
HIMC ImmGetContext(HWND Wnd);
BOOL ImmReleaseContext(HWND Wnd, HIMC Imc);
// GCS_COMPSTR and GCS_RESULTSTR: the text as UTF-16 (GCS_COMPATTR: one
// ATTR_* byte per UTF-16 unit), up to BufLen bytes into Buf; with BufLen 0
// the bytes needed. GCS_CURSORPOS and GCS_DELTASTART: the position in
// UTF-16 units. IMM_ERROR_GENERAL for a bad context or index.
LONG ImmGetCompositionStringW(HIMC Imc, DWORD Index, LPVOID Buf, DWORD BufLen);
// The same with the texts as UTF-8 bytes and positions in bytes.
LONG ImmGetCompositionStringA(HIMC Imc, DWORD Index, LPVOID Buf, DWORD BufLen);
BOOL ImmSetCompositionWindow(HIMC Imc, const COMPOSITIONFORM* Form);
BOOL ImmGetCompositionWindow(HIMC Imc, COMPOSITIONFORM* Form);
// Whether the input method is composing at the moment.
BOOL ImmIsComposing(HIMC Imc);

// A null Imc takes the input method from Wnd: its keys arrive without
// composition, and ImmGetContext gives null for it. Returns the context
// the window had (null for a bad window).
HIMC ImmAssociateContext(HWND Wnd, HIMC Imc);
constexpr DWORD IACE_CHILDREN = 0x0001;
constexpr DWORD IACE_DEFAULT = 0x0010;
constexpr DWORD IACE_IGNORENOCONTEXT = 0x0020;
// IACE_DEFAULT gives Wnd the program's context again; otherwise as
// ImmAssociateContext (IACE_CHILDREN: the child windows too).
BOOL ImmAssociateContextEx(HWND Wnd, HIMC Imc, DWORD Flags);

// What text a window takes, as the text services name it; the input
// method hears it while the window has the focus (the scopes that have an
// equivalent there).
enum InputScope { IS_DEFAULT = 0, IS_DIGITS = 28, IS_NUMBER = 29, IS_PASSWORD = 31 };
HRESULT SetInputScope(HWND Wnd, InputScope Scope);
// The scope SetInputScope gave Wnd (IS_DEFAULT when none).
InputScope GetInputScope(HWND Wnd);

// For SetFocus: Wnd (null: none) has the keyboard focus now; the backend
// learns what it takes as text.
void ImeFocusChanged(HWND Wnd);

struct TBackendEvent;
// For the window manager: an input-method event of the backend, for the
// window Focus (nullptr: none has the focus).
void ImeBackendEvent(HWND Focus, const TBackendEvent& Event);
// For DefWindowProc: WM_IME_COMPOSITION and WM_IME_CHAR.
LRESULT ImeDefWindowProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
// For SetCaretPos: the caret of Wnd moved to Pos (client coordinates).
void ImeCaretMoved(HWND Wnd, const TPoint& Pos, const TSize& Size);

}  // namespace vx
