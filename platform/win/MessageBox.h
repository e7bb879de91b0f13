#pragma once
// Message boxes: the MB_ flags and the ID answers, with Windows' numbers
// (an answer ID equals the class library's modal result of that button).
// MessageBox itself asks the box that the class library installs
// (SetMessageBoxHandler); without one it answers as a closed box would:
// IDCANCEL when the box has a Cancel button, else its first button.

#include "platform/win/WinTypes.h"

#include <functional>
#include <vector>

namespace vx {

constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_OKCANCEL = 0x00000001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x00000002;
constexpr UINT MB_YESNOCANCEL = 0x00000003;
constexpr UINT MB_YESNO = 0x00000004;
constexpr UINT MB_RETRYCANCEL = 0x00000005;
constexpr UINT MB_CANCELTRYCONTINUE = 0x00000006;
constexpr UINT MB_TYPEMASK = 0x0000000F;
constexpr UINT MB_ICONHAND = 0x00000010;
constexpr UINT MB_ICONQUESTION = 0x00000020;
constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
constexpr UINT MB_ICONASTERISK = 0x00000040;
constexpr UINT MB_USERICON = 0x00000080;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONMASK = 0x000000F0;
constexpr UINT MB_DEFBUTTON1 = 0x00000000;
constexpr UINT MB_DEFBUTTON2 = 0x00000100;
constexpr UINT MB_DEFBUTTON3 = 0x00000200;
constexpr UINT MB_DEFBUTTON4 = 0x00000300;
constexpr UINT MB_DEFMASK = 0x00000F00;
constexpr UINT MB_APPLMODAL = 0x00000000;
constexpr UINT MB_SYSTEMMODAL = 0x00001000;
constexpr UINT MB_TASKMODAL = 0x00002000;
constexpr UINT MB_HELP = 0x00004000;
constexpr UINT MB_NOFOCUS = 0x00008000;
constexpr UINT MB_SETFOREGROUND = 0x00010000;
constexpr UINT MB_DEFAULT_DESKTOP_ONLY = 0x00020000;
constexpr UINT MB_TOPMOST = 0x00040000;
constexpr UINT MB_RIGHT = 0x00080000;
constexpr UINT MB_RTLREADING = 0x00100000;

constexpr Integer IDOK = 1;
constexpr Integer IDCANCEL = 2;
constexpr Integer IDABORT = 3;
constexpr Integer IDRETRY = 4;
constexpr Integer IDIGNORE = 5;
constexpr Integer IDYES = 6;
constexpr Integer IDNO = 7;
constexpr Integer IDCLOSE = 8;
constexpr Integer IDHELP = 9;
constexpr Integer IDTRYAGAIN = 10;
constexpr Integer IDCONTINUE = 11;

// The IDs of a box's buttons, in the order the box shows them.
std::vector<Integer> MessageBoxButtonIDs(UINT Type);

Integer MessageBox(HWND Wnd, LPCSTR Text, LPCSTR Caption, UINT Type);

// Who shows message boxes; nullptr: nobody (MessageBox answers alone).
using TMessageBoxHandler = std::function<Integer(HWND Wnd, const String& Text, const String& Caption, UINT Type)>;
void SetMessageBoxHandler(TMessageBoxHandler Handler);
TMessageBoxHandler GetMessageBoxHandler();

}  // namespace vx
