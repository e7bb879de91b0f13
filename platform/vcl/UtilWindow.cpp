#include "platform/vcl/UtilWindow.h"

#include "platform/win/Windows.h"

namespace vx {

namespace {

constexpr const char* UtilWindowClass = "TPUtilWindow";
using TUtilWindowMethod = std::function<void(TMessage&)>;

LRESULT UtilWindowProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  auto* Method = reinterpret_cast<TUtilWindowMethod*>(GetWindowLongPtr(Wnd, GWLP_USERDATA));
  if (Msg == WM_NCDESTROY && Method) {
    // However the window goes, the method goes with it.
    SetWindowLongPtr(Wnd, GWLP_USERDATA, 0);
    delete Method;
    return DefWindowProc(Wnd, Msg, WParam, LParam);
  }
  if (!Method || !*Method) return DefWindowProc(Wnd, Msg, WParam, LParam);
  TMessage M;
  M.Msg = Msg;
  M.WParam = WParam;
  M.LParam = LParam;
  // The method may free its owner (and with it this window) while it runs:
  // keep it alive until it returns.
  TUtilWindowMethod Keep = *Method;
  Keep(M);
  return M.Result;
}

void RegisterUtilWindowClass() {
  WNDCLASS WC;
  if (GetClassInfo(nullptr, UtilWindowClass, &WC)) return;
  WC = WNDCLASS();
  WC.lpfnWndProc = UtilWindowProc;
  WC.lpszClassName = UtilWindowClass;
  RegisterClass(&WC);
}

}  // namespace

HWND AllocateHWnd(std::function<void(TMessage& Message)> Method) {
  RegisterUtilWindowClass();
  HWND Wnd = CreateWindowEx(WS_EX_TOOLWINDOW, UtilWindowClass, "", WS_POPUP, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                            nullptr, nullptr);
  if (!Wnd) return nullptr;
  SetWindowLongPtr(Wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new TUtilWindowMethod(std::move(Method))));
  return Wnd;
}

void DeallocateHWnd(HWND Wnd) {
  if (!Wnd || !IsWindow(Wnd)) return;
  char Name[32] = {};
  GetClassName(Wnd, Name, sizeof(Name));
  if (String(Name) != UtilWindowClass) return;
  DestroyWindow(Wnd);
}

}  // namespace vx
