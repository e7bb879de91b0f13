// Resolution per monitor: the DPI of a window, and what the window manager
// does when the backend's monitors change (windows hear of it as Windows
// tells them: WM_DISPLAYCHANGE, WM_SETTINGCHANGE, WM_DPICHANGED).

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/rtl/Interfaces.h"
#include "platform/rtl/Math.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Messages.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/WinState.h"
#include "platform/win/WindowManager.h"

namespace vx {

using namespace winstate;

namespace {

UINT DpiOfMonitor(HMONITOR Monitor) {
  UINT X = 0, Y = 0;
  if (GetDpiForMonitor(Monitor, MDT_EFFECTIVE_DPI, &X, &Y) != S_OK) return GetDpiForSystem();
  return X;
}

// One monitor as windows were last told about it.
struct TKnownMonitor {
  TRect Bounds;
  TRect WorkArea;
  bool Primary = false;
  UINT Dpi = 0;
  bool operator==(const TKnownMonitor&) const = default;
};

BOOL CollectMonitor(HMONITOR Handle, HDC, LPRECT, LPARAM Data) {
  MONITORINFO Info;
  if (!GetMonitorInfo(Handle, &Info)) return TRUE;
  TKnownMonitor M;
  M.Bounds = Info.rcMonitor;
  M.WorkArea = Info.rcWork;
  M.Primary = (Info.dwFlags & MONITORINFOF_PRIMARY) != 0;
  M.Dpi = DpiOfMonitor(Handle);
  reinterpret_cast<std::vector<TKnownMonitor>*>(Data)->push_back(M);
  return TRUE;
}

std::vector<TKnownMonitor> CurrentMonitors() {
  std::vector<TKnownMonitor> List;
  EnumDisplayMonitors(nullptr, nullptr, CollectMonitor, reinterpret_cast<LPARAM>(&List));
  return List;
}

struct TDpiState {
  std::mutex Lock;
  bool Known = false;
  std::vector<TKnownMonitor> Monitors;
  // Windows whose WM_DPICHANGED is being handled: the rectangle they take
  // meanwhile must not start another change (the scaled rectangle may lean
  // back onto the old monitor, and the two would take turns for ever).
  std::vector<HWND> Changing;
};

TDpiState& DpiState() {
  static auto* S = new TDpiState;
  return *S;
}

class TChangingGuard {
 public:
  explicit TChangingGuard(HWND Wnd) : FWnd(Wnd) {
    std::lock_guard<std::mutex> L(DpiState().Lock);
    DpiState().Changing.push_back(Wnd);
  }
  ~TChangingGuard() {
    std::lock_guard<std::mutex> L(DpiState().Lock);
    auto& C = DpiState().Changing;
    C.erase(std::find(C.begin(), C.end(), FWnd));
  }
  TChangingGuard(const TChangingGuard&) = delete;
  TChangingGuard& operator=(const TChangingGuard&) = delete;

 private:
  HWND FWnd;
};

bool IsChanging(HWND Wnd) {
  std::lock_guard<std::mutex> L(DpiState().Lock);
  const auto& C = DpiState().Changing;
  return std::find(C.begin(), C.end(), Wnd) != C.end();
}

// A window that no monitor shows any more comes back onto the nearest
// monitor's work area, keeping its size.
void KeepOnScreen(HWND Wnd) {
  if (IsIconic(Wnd)) return;
  TRect R;
  if (!GetWindowRect(Wnd, &R) || MonitorFromRect(&R, MONITOR_DEFAULTTONULL)) return;
  MONITORINFO Info;
  if (!GetMonitorInfo(MonitorFromRect(&R, MONITOR_DEFAULTTONEAREST), &Info)) return;
  const TRect& W = Info.rcWork;
  const Integer X = std::clamp(R.Left, W.Left, std::max(W.Left, W.Right - R.Width()));
  const Integer Y = std::clamp(R.Top, W.Top, std::max(W.Top, W.Bottom - R.Height()));
  SetWindowPos(Wnd, nullptr, X, Y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

UINT GetDpiForWindow(HWND Wnd) {
  {
    TLock L(WinState().Lock);
    TWnd* W = CheckWndLocked(Wnd);
    if (!W) return 0;
    if (TWnd* Top = TopLevelOfLocked(W); Top && Top->Dpi) return Top->Dpi;
  }
  return DpiOfMonitor(MonitorFromWindow(Wnd, MONITOR_DEFAULTTONEAREST));
}

namespace winstate {

UINT DpiForRect(const TRect& R) { return DpiOfMonitor(MonitorFromRect(&R, MONITOR_DEFAULTTONEAREST)); }

void CheckWindowDpi(HWND Wnd) {
  if (IsChanging(Wnd)) return;
  // The monitor with the largest share of the window decides, as for
  // MonitorFromWindow, so that GetDpiForWindow and the monitor agree.
  const UINT New = DpiOfMonitor(MonitorFromWindow(Wnd, MONITOR_DEFAULTTONEAREST));
  UINT Old;
  TRect R;
  {
    TLock L(WinState().Lock);
    TWnd* W = FindWndLocked(Wnd);
    if (!W || !W->Surface || W->Destroying) return;
    Old = W->Dpi;
    W->Dpi = New;
    if (Old == 0 || Old == New) return;
    R = W->WindowRect;
  }
  // The suggestion keeps the top-left corner and scales the size.
  TRect Suggested(R.Left, R.Top, R.Left + MulDiv(R.Width(), static_cast<Integer>(New), static_cast<Integer>(Old)),
                  R.Top + MulDiv(R.Height(), static_cast<Integer>(New), static_cast<Integer>(Old)));
  TChangingGuard Guard(Wnd);
  SendMessage(Wnd, WM_DPICHANGED, MAKEWPARAM(static_cast<WORD>(New), static_cast<WORD>(New)),
              reinterpret_cast<LPARAM>(&Suggested));
}

void DisplayChanged() {
  const std::vector<TKnownMonitor> Now = CurrentMonitors();
  bool Changed, WorkChanged;
  {
    TDpiState& S = DpiState();
    std::lock_guard<std::mutex> L(S.Lock);
    Changed = !S.Known || S.Monitors != Now;
    WorkChanged = !S.Known || S.Monitors.size() != Now.size();
    for (std::size_t I = 0; !WorkChanged && I < Now.size(); ++I)
      WorkChanged = S.Monitors[I].WorkArea != Now[I].WorkArea;
    S.Monitors = Now;
    S.Known = true;
  }
  if (Changed && !Now.empty()) {
    const auto P = std::find_if(Now.begin(), Now.end(), [](const TKnownMonitor& M) { return M.Primary; });
    const TRect& Primary = (P != Now.end() ? *P : Now.front()).Bounds;
    SendMessage(HWND_BROADCAST, WM_DISPLAYCHANGE, 32,
                MAKELPARAM(static_cast<WORD>(Primary.Width()), static_cast<WORD>(Primary.Height())));
    if (WorkChanged) SendMessage(HWND_BROADCAST, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
  }
  std::vector<HWND> Tops;
  {
    TLock L(WinState().Lock);
    for (HWND H : TopLevelWindowsLocked())
      if (TWnd* W = FindWndLocked(H); W && W->Surface) Tops.push_back(H);
  }
  for (HWND H : Tops)
    if (IsWindow(H)) KeepOnScreen(H);
  for (HWND H : Tops)
    if (IsWindow(H)) CheckWindowDpi(H);
}

}  // namespace winstate

}  // namespace vx
