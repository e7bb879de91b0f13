/*
 * Answers Win32-style questions about metrics, system parameters, colours and monitors from the
 * backend's monitor list and from the settings kept in WinState. The monitor list is fetched anew
 * by the calls that need it and turned into handles, work areas and a DPI, and sizes are kept for
 * 96 DPI and scaled on the way out. Settings that can be changed are guarded by SettingsMutex,
 * which is not recursive, so helpers that lock it must be called without it and those named Locked
 * with it. Setters let go of the mutex before they broadcast, because window procedures may ask
 * for the same settings again.
 */
#include "platform/win/SystemInfo.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "platform/backend/Backend.h"
#include "platform/rtl/Interfaces.h"
#include "platform/win/GdiObjects.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Messages.h"
#include "platform/win/WinError.h"
#include "platform/win/WinState.h"
#include "platform/win/WindowManager.h"

namespace vx {

using namespace winstate;

namespace {

// Windows 10's default colours, with the classic (Windows 2000) caption
// colours since frames are drawn the classic way.
constexpr COLORREF kDefaultColors[31] = {
    RGB(200, 200, 200),  // COLOR_SCROLLBAR
    RGB(0, 0, 0),        // COLOR_BACKGROUND
    RGB(10, 36, 106),    // COLOR_ACTIVECAPTION
    RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
    RGB(240, 240, 240),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(100, 100, 100),  // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
    RGB(180, 180, 180),  // COLOR_ACTIVEBORDER
    RGB(244, 247, 252),  // COLOR_INACTIVEBORDER
    RGB(171, 171, 171),  // COLOR_APPWORKSPACE
    RGB(0, 120, 215),    // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(240, 240, 240),  // COLOR_BTNFACE
    RGB(160, 160, 160),  // COLOR_BTNSHADOW
    RGB(109, 109, 109),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(212, 208, 200),  // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
    RGB(105, 105, 105),  // COLOR_3DDKSHADOW
    RGB(227, 227, 227),  // COLOR_3DLIGHT
    RGB(0, 0, 0),        // COLOR_INFOTEXT
    RGB(255, 255, 225),  // COLOR_INFOBK
    RGB(0, 0, 0),        // (unused)
    RGB(0, 102, 204),    // COLOR_HOTLIGHT
    RGB(166, 202, 240),  // COLOR_GRADIENTACTIVECAPTION
    RGB(192, 192, 192),  // COLOR_GRADIENTINACTIVECAPTION
    RGB(0, 120, 215),    // COLOR_MENUHILIGHT
    RGB(240, 240, 240),  // COLOR_MENUBAR
};

// Set once the colours hold their defaults. Painting asks for system
// colours many times per cell, so GetSysColor reads them without the
// settings mutex; they are only written under it, one atomic word each.
std::atomic<bool> ColorsReady{false};

// The caller must hold SettingsMutex. The first call fills in the default colours, so code that
// reaches the colour table through here never sees it empty.
TSysSettings& SettingsColorsLocked() {
  TSysSettings& S = WinState().Settings;
  if (!S.ColorsSet) {
    std::copy(std::begin(kDefaultColors), std::end(kDefaultColors), S.Colors);
    S.ColorsSet = true;
    // Stored after the copy with release order: a thread that sees true through the acquire load
    // in GetSysColor also sees the whole table filled.
    ColorsReady.store(true, std::memory_order_release);
  }
  return S;
}

// Never returns an empty list: a backend that reports no monitors gets one primary monitor of its
// screen size. PrimaryIndex, VirtualScreen and their callers rely on this when they index the list
// without a check.
std::vector<TBackendMonitor> MonitorList() {
  auto M = Backend().Monitors();
  if (M.empty()) {
    TBackendMonitor One;
    const TSize S = Backend().ScreenSize();
    One.Bounds = TRect(0, 0, S.cx, S.cy);
    One.WorkArea = One.Bounds;
    One.Primary = true;
    One.DeviceName = "\\\\.\\DISPLAY1";
    M.push_back(One);
  }
  return M;
}

// Falls back to the first monitor when none is marked primary, so the result is a valid index for
// any non-empty list.
std::size_t PrimaryIndex(const std::vector<TBackendMonitor>& M) {
  for (std::size_t I = 0; I < M.size(); ++I)
    if (M[I].Primary) return I;
  return 0;
}

// A monitor without a positive DPI of its own takes the backend's screen DPI. The floor of 1 keeps
// the result usable as a scale, and GetSystemMetricsForDpi treats 0 as an error.
UINT MonitorDpi(const TBackendMonitor& M) {
  return static_cast<UINT>(std::max(1, M.Dpi > 0 ? M.Dpi : Backend().ScreenDpi()));
}

// A work area set through SPI_SETWORKAREA replaces the backend's for the primary monitor only.
// This locks SettingsMutex itself, so calling it with the mutex held would deadlock.
TRect WorkAreaOf(const std::vector<TBackendMonitor>& M, std::size_t I) {
  if (I == PrimaryIndex(M)) {
    std::lock_guard<std::mutex> L(WinState().SettingsMutex);
    if (WinState().Settings.WorkAreaSet) return WinState().Settings.WorkArea;
  }
  return M[I].WorkArea;
}

// The smallest rectangle around all monitors. It starts from the first one and not from zero, so a
// layout that lies wholly to one side of the origin is not stretched to include it. Monitors at
// 0..1920 and -1280..0 give a left edge of -1280 and a width of 3200.
TRect VirtualScreen(const std::vector<TBackendMonitor>& M) {
  TRect R = M[0].Bounds;
  for (const auto& X : M) {
    R.Left = std::min(R.Left, X.Bounds.Left);
    R.Top = std::min(R.Top, X.Bounds.Top);
    R.Right = std::max(R.Right, X.Bounds.Right);
    R.Bottom = std::max(R.Bottom, X.Bounds.Bottom);
  }
  return R;
}

// A handle is just the position in the list in disguise: index 0 gives 0x10001, index 1 gives
// 0x10003. It is never null, but it names whatever monitor holds that position when it is used, so
// it does not follow a monitor through a change of the list.
HMONITOR MonitorHandle(std::size_t I) { return reinterpret_cast<HMONITOR>(static_cast<UINT_PTR>(0x10001 + I * 2)); }

bool MonitorIndex(HMONITOR H, const std::vector<TBackendMonitor>& M, std::size_t& I) {
  const UINT_PTR V = reinterpret_cast<UINT_PTR>(H);
  if (V < 0x10001 || ((V - 0x10001) & 1)) return false;
  I = (V - 0x10001) / 2;
  return I < M.size();
}

// Metrics that are sizes, scaled with the resolution.
Integer BaseMetric(Integer Index, bool& Scales) {
  // Set before the first switch, since its cases return directly. An index that matches none of
  // them falls through to the values below, which are counts and flags and must not grow with the
  // DPI.
  Scales = true;
  switch (Index) {
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return 17;
    case SM_CYCAPTION: return 23;
    case SM_CXBORDER:
    case SM_CYBORDER:
    case SM_CXFOCUSBORDER:
    case SM_CYFOCUSBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CYMENU: return 20;
    case SM_CXMIN:
    case SM_CXMINTRACK: return 136;
    case SM_CYMIN:
    case SM_CYMINTRACK: return 39;
    case SM_CXSIZE: return 36;
    case SM_CYSIZE: return 22;
    case SM_CXFRAME:
    case SM_CYFRAME:
    case SM_CXPADDEDBORDER: return 4;
    case SM_CXICONSPACING:
    case SM_CYICONSPACING: return 75;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXMINSPACING:
    case SM_CXMINIMIZED: return 160;
    case SM_CYMINSPACING:
    case SM_CYMINIMIZED: return 28;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CYSMCAPTION: return 17;
    case SM_CXSMSIZE:
    case SM_CYSMSIZE: return 22;
    case SM_CXMENUSIZE:
    case SM_CYMENUSIZE: return 19;
    case SM_CXDRAG:
    case SM_CYDRAG: return 4;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK: return 15;
    default: break;
  }
  Scales = false;
  switch (Index) {
    case SM_MOUSEPRESENT:
    case SM_MOUSEWHEELPRESENT:
    case SM_MOUSEHORIZONTALWHEELPRESENT:
    case SM_SAMEDISPLAYFORMAT: return 1;
    case SM_CMOUSEBUTTONS: return 5;
    case SM_ARRANGE: return 8;
    case SM_NETWORK: return 3;
    default: return 0;
  }
}

Integer Scale(Integer V, UINT Dpi) {
  // Halves away from zero, as MulDiv rounds.
  const Int64 N = static_cast<Int64>(V) * Dpi;
  return static_cast<Integer>(N >= 0 ? (N + 48) / 96 : -((-N + 48) / 96));
}

void DefaultFont(LOGFONT& F, UINT Dpi) {
  F = LOGFONT{};
  // A negative height asks for the character height without internal leading, as GDI defines it. 9
  // points are 12 pixels at 96 DPI, so this is -12 there and -18 at 144 DPI.
  F.lfHeight = -Scale(12, Dpi);  // 9 points
  F.lfWeight = 400;
  F.lfCharSet = 1;  // DEFAULT_CHARSET
  F.lfQuality = 5;  // CLEARTYPE_QUALITY
  std::strcpy(F.lfFaceName, "Segoe UI");
}

// The metric for these monitors (the backend is asked for them once per call).
Integer MetricForDpi(Integer Index, UINT Dpi, const std::vector<TBackendMonitor>& Mons) {
  // Screen and work area sizes are already in the monitors' pixels and are returned unscaled; only
  // the frame and caption parts added to or taken from them depend on Dpi.
  const std::size_t P = PrimaryIndex(Mons);
  const TRect Primary = Mons[P].Bounds;
  const TRect Work = WorkAreaOf(Mons, P);
  const TRect Virt = VirtualScreen(Mons);
  const Integer Frame = Scale(8, Dpi);
  switch (Index) {
    case SM_CXSCREEN: return Primary.Width();
    case SM_CYSCREEN: return Primary.Height();
    case SM_CXFULLSCREEN: return Work.Width();
    // Takes off a caption, the same 23 that BaseMetric has for SM_CYCAPTION. A work area 1040 high
    // at 144 DPI gives 1040 - 35 = 1005.
    case SM_CYFULLSCREEN: return Work.Height() - Scale(23, Dpi);
    case SM_XVIRTUALSCREEN: return Virt.Left;
    case SM_YVIRTUALSCREEN: return Virt.Top;
    case SM_CXVIRTUALSCREEN: return Virt.Width();
    case SM_CYVIRTUALSCREEN: return Virt.Height();
    case SM_CMONITORS: return static_cast<Integer>(Mons.size());
    case SM_CXMAXTRACK: return Virt.Width() + 2 * Frame + 4;
    case SM_CYMAXTRACK: return Virt.Height() + 2 * Frame + 4;
    // A maximized window is larger than the work area by a frame on both sides: a work area 1920
    // wide at 96 DPI gives 1920 + 16 = 1936.
    case SM_CXMAXIMIZED: return Work.Width() + 2 * Frame;
    case SM_CYMAXIMIZED: return Work.Height() + 2 * Frame;
    case SM_CXDOUBLECLK: {
      // Can be locked here because WorkAreaOf above has already released the mutex.
      std::lock_guard<std::mutex> L(WinState().SettingsMutex);
      return Scale(WinState().Settings.DoubleClickWidth, Dpi);
    }
    case SM_CYDOUBLECLK: {
      std::lock_guard<std::mutex> L(WinState().SettingsMutex);
      return Scale(WinState().Settings.DoubleClickHeight, Dpi);
    }
    case SM_SWAPBUTTON: {
      // SwapMouseButton returns the previous state, so the state is read by setting FALSE, and the
      // second call puts it back.
      const BOOL Old = SwapMouseButton(FALSE);
      SwapMouseButton(Old);
      return Old;
    }
    default: break;
  }
  bool Scales;
  const Integer V = BaseMetric(Index, Scales);
  return Scales ? Scale(V, Dpi) : V;
}

}  // namespace

Integer GetSystemMetricsForDpi(Integer Index, UINT Dpi) {
  // A DPI of 0 would scale sizes down to nothing, so it is reported as an error instead.
  if (Dpi == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return MetricForDpi(Index, Dpi, MonitorList());
}

Integer GetSystemMetrics(Integer Index) {
  // One list serves both the DPI and the metric, so the two cannot come from different monitor
  // layouts.
  const auto M = MonitorList();
  return MetricForDpi(Index, MonitorDpi(M[PrimaryIndex(M)]), M);
}

UINT GetDpiForSystem() {
  const auto M = MonitorList();
  return MonitorDpi(M[PrimaryIndex(M)]);
}

BOOL SystemParametersInfo(UINT Action, UINT uiParam, void* pvParam, UINT WinIni) {
  // Checks the output pointer and records the error. PutBool and PutUint go through it, so a Get
  // action that uses them needs no check of its own.
  auto Need = [&]() {
    if (!pvParam) SetLastError(ERROR_INVALID_PARAMETER);
    return pvParam != nullptr;
  };
  auto PutBool = [&](bool V) {
    if (!Need()) return FALSE;
    *static_cast<BOOL*>(pvParam) = V ? TRUE : FALSE;
    return TRUE;
  };
  auto PutUint = [&](UINT V) {
    if (!Need()) return FALSE;
    *static_cast<UINT*>(pvParam) = V;
    return TRUE;
  };
  // Worked out before the switch, while no lock is held. Get actions return from inside the
  // switch; Set actions break out of it to reach the notification at the end.
  const UINT Dpi = GetDpiForSystem();
  BOOL Result = TRUE;
  bool Changed = false;
  switch (Action) {
    case SPI_GETBEEP: return PutBool(true);
    case SPI_GETMOUSE: {
      if (!Need()) return FALSE;
      Integer* P = static_cast<Integer*>(pvParam);
      P[0] = 6;
      P[1] = 10;
      P[2] = 1;
      return TRUE;
    }
    case SPI_GETBORDER: return PutUint(1);
    case SPI_GETKEYBOARDSPEED: return PutUint(31);
    case SPI_GETKEYBOARDDELAY: return PutUint(1);
    case SPI_ICONHORIZONTALSPACING:
    case SPI_ICONVERTICALSPACING:
      if (!pvParam) return TRUE;  // a set without a pointer: accepted, nothing kept
      return PutUint(static_cast<UINT>(Scale(75, Dpi)));
    case SPI_GETSCREENSAVETIMEOUT: return PutUint(0);
    case SPI_GETSCREENSAVEACTIVE:
    case SPI_GETMENUDROPALIGNMENT:
    case SPI_GETSCREENREADER:
    case SPI_GETSHOWSOUNDS:
    case SPI_GETKEYBOARDPREF:
    case SPI_GETSNAPTODEFBUTTON:
    case SPI_GETACTIVEWINDOWTRACKING:
    case SPI_GETFLATMENU:
    case SPI_GETMOUSESONAR:
    case SPI_GETKEYBOARDCUES:
      return PutBool(false);
    case SPI_GETICONTITLEWRAP:
    case SPI_GETDRAGFULLWINDOWS:
    case SPI_GETFONTSMOOTHING:
    case SPI_GETMENUANIMATION:
    case SPI_GETCOMBOBOXANIMATION:
    case SPI_GETLISTBOXSMOOTHSCROLLING:
    case SPI_GETGRADIENTCAPTIONS:
    case SPI_GETHOTTRACKING:
    case SPI_GETMENUFADE:
    case SPI_GETSELECTIONFADE:
    case SPI_GETTOOLTIPANIMATION:
    case SPI_GETTOOLTIPFADE:
    case SPI_GETCURSORSHADOW:
    case SPI_GETMOUSEVANISH:
    case SPI_GETDROPSHADOW:
    case SPI_GETUIEFFECTS:
    case SPI_GETCLIENTAREAANIMATION:
      return PutBool(true);
    case SPI_GETFONTSMOOTHINGTYPE: return PutUint(2);  // ClearType
    case SPI_SETDOUBLECLKWIDTH: {
      std::lock_guard<std::mutex> L(WinState().SettingsMutex);
      // Kept as a 96-DPI size and scaled only when SM_CXDOUBLECLK is read: 4 stored here reads
      // back as 6 at 144 DPI.
      WinState().Settings.DoubleClickWidth = static_cast<Integer>(uiParam);
      Changed = true;
      break;
    }
    case SPI_SETDOUBLECLKHEIGHT: {
      std::lock_guard<std::mutex> L(WinState().SettingsMutex);
      WinState().Settings.DoubleClickHeight = static_cast<Integer>(uiParam);
      Changed = true;
      break;
    }
    case SPI_SETDOUBLECLICKTIME:
      SetDoubleClickTime(uiParam);
      Changed = true;
      break;
    case SPI_GETICONTITLELOGFONT:
      if (!Need()) return FALSE;
      DefaultFont(*static_cast<LOGFONT*>(pvParam), Dpi);
      return TRUE;
    case SPI_GETNONCLIENTMETRICS: {
      if (!Need()) return FALSE;
      auto* M = static_cast<NONCLIENTMETRICS*>(pvParam);
      // The size must match exactly, since the whole structure is written below. Its default
      // initializer already sets the right value.
      if (M->cbSize != sizeof(NONCLIENTMETRICS)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
      }
      M->iBorderWidth = 1;
      // These come from GetSystemMetrics, so they are scaled for the primary monitor, as the fonts
      // below are through Dpi.
      M->iScrollWidth = GetSystemMetrics(SM_CXVSCROLL);
      M->iScrollHeight = GetSystemMetrics(SM_CYHSCROLL);
      M->iCaptionWidth = GetSystemMetrics(SM_CXSIZE);
      M->iCaptionHeight = GetSystemMetrics(SM_CYSIZE);
      M->iSmCaptionWidth = GetSystemMetrics(SM_CXSMSIZE);
      M->iSmCaptionHeight = GetSystemMetrics(SM_CYSMSIZE);
      M->iMenuWidth = GetSystemMetrics(SM_CXMENUSIZE);
      M->iMenuHeight = GetSystemMetrics(SM_CYMENUSIZE);
      M->iPaddedBorderWidth = GetSystemMetrics(SM_CXPADDEDBORDER);
      for (LOGFONT* F : {&M->lfCaptionFont, &M->lfSmCaptionFont, &M->lfMenuFont, &M->lfStatusFont, &M->lfMessageFont})
        DefaultFont(*F, Dpi);
      return TRUE;
    }
    case SPI_GETICONMETRICS: {
      if (!Need()) return FALSE;
      auto* M = static_cast<ICONMETRICS*>(pvParam);
      if (M->cbSize != sizeof(ICONMETRICS)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
      }
      // 75 at 144 DPI is 112.5, which Scale rounds to 113.
      M->iHorzSpacing = M->iVertSpacing = Scale(75, Dpi);
      M->iTitleWrap = 1;
      DefaultFont(M->lfFont, Dpi);
      return TRUE;
    }
    case SPI_SETWORKAREA: {
      std::lock_guard<std::mutex> L(WinState().SettingsMutex);
      TSysSettings& S = WinState().Settings;
      if (pvParam) {
        S.WorkArea = *static_cast<const TRect*>(pvParam);
        S.WorkAreaSet = true;
      } else {
        // A null pointer drops the override, and WorkAreaOf goes back to the work area the backend
        // reports.
        S.WorkAreaSet = false;
      }
      Changed = true;
      break;
    }
    case SPI_GETWORKAREA: {
      if (!Need()) return FALSE;
      // Goes through WorkAreaOf, so a work area set by SPI_SETWORKAREA is what comes back. No lock
      // may be held here, because WorkAreaOf takes it.
      const auto Mons = MonitorList();
      *static_cast<TRect*>(pvParam) = WorkAreaOf(Mons, PrimaryIndex(Mons));
      return TRUE;
    }
    case SPI_GETHIGHCONTRAST: {
      if (!Need()) return FALSE;
      auto* H = static_cast<HIGHCONTRAST*>(pvParam);
      if (H->cbSize != sizeof(HIGHCONTRAST)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
      }
      H->dwFlags = 0;
      H->lpszDefaultScheme = nullptr;
      return TRUE;
    }
    case SPI_GETANIMATION: {
      if (!Need()) return FALSE;
      auto* A = static_cast<ANIMATIONINFO*>(pvParam);
      if (A->cbSize != sizeof(ANIMATIONINFO)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
      }
      A->iMinAnimate = 1;
      return TRUE;
    }
    case SPI_GETDEFAULTINPUTLANG:
      if (!Need()) return FALSE;
      *static_cast<HKL*>(pvParam) = reinterpret_cast<HKL>(static_cast<UINT_PTR>(0x04090409));
      return TRUE;
    case SPI_GETMOUSEHOVERWIDTH:
    case SPI_GETMOUSEHOVERHEIGHT: return PutUint(4);
    case SPI_GETMOUSEHOVERTIME:
    case SPI_GETMENUSHOWDELAY: return PutUint(400);
    case SPI_GETWHEELSCROLLLINES: {
      UINT V;
      {
        // The lock covers only the copy; the caller's memory is written after it is released.
        std::lock_guard<std::mutex> L(WinState().SettingsMutex);
        V = WinState().Settings.WheelLines;
      }
      return PutUint(V);
    }
    case SPI_SETWHEELSCROLLLINES: {
      std::lock_guard<std::mutex> L(WinState().SettingsMutex);
      WinState().Settings.WheelLines = uiParam;
      Changed = true;
      break;
    }
    case SPI_GETWHEELSCROLLCHARS: {
      UINT V;
      {
        std::lock_guard<std::mutex> L(WinState().SettingsMutex);
        V = WinState().Settings.WheelChars;
      }
      return PutUint(V);
    }
    case SPI_SETWHEELSCROLLCHARS: {
      std::lock_guard<std::mutex> L(WinState().SettingsMutex);
      WinState().Settings.WheelChars = uiParam;
      Changed = true;
      break;
    }
    case SPI_GETMOUSESPEED: return PutUint(10);
    case SPI_GETFOREGROUNDLOCKTIMEOUT: return PutUint(200000);
    case SPI_GETCARETWIDTH:
    case SPI_GETFOCUSBORDERWIDTH:
    case SPI_GETFOCUSBORDERHEIGHT: return PutUint(1);
    default:
      SetLastError(ERROR_INVALID_SPI_VALUE);
      return FALSE;
  }
  // Leaving a case by break has already released its lock, so a window that reads settings while
  // handling the message does not deadlock. Only the SPIF_SENDCHANGE bit causes the broadcast.
  if (Changed && (WinIni & SPIF_SENDCHANGE)) SendMessage(HWND_BROADCAST, WM_SETTINGCHANGE, Action, 0);
  return Result;
}

COLORREF GetSysColor(Integer Index) {
  if (Index < 0 || Index > COLOR_MAX_INDEX) return 0;
  TSysSettings& S = WinState().Settings;
  // Only the first use takes the mutex. After that a colour is one atomic load, which may run
  // beside SetSysColors and gives either the old colour or the new one, never a mixture.
  if (!ColorsReady.load(std::memory_order_acquire)) {
    std::lock_guard<std::mutex> L(WinState().SettingsMutex);
    SettingsColorsLocked();
  }
  return std::atomic_ref<COLORREF>(S.Colors[Index]).load(std::memory_order_relaxed);
}

HBRUSH GetSysColorBrush(Integer Index) {
  if (Index < 0 || Index > COLOR_MAX_INDEX) return nullptr;
  std::lock_guard<std::mutex> L(WinState().SettingsMutex);
  TSysSettings& S = SettingsColorsLocked();
  // Brushes are made on first request and kept, so an index keeps the same handle from then on.
  // The mutex stops two threads from each making one.
  if (!S.Brushes[Index]) {
    LOGBRUSH LB;
    LB.lbStyle = BS_SOLID;
    LB.lbColor = S.Colors[Index];
    S.Brushes[Index] = static_cast<HBRUSH>(AddGdiObject(std::make_unique<TGdiBrush>(LB), true));
  }
  return S.Brushes[Index];
}

BOOL SetSysColors(Integer Count, const Integer* Elements, const COLORREF* Colors) {
  // Null arrays are accepted when Count is 0; the call then changes nothing but still sends the
  // broadcast.
  if (Count < 0 || (Count > 0 && (!Elements || !Colors))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  {
    std::lock_guard<std::mutex> L(WinState().SettingsMutex);
    TSysSettings& S = SettingsColorsLocked();
    for (Integer I = 0; I < Count; ++I) {
      const Integer E = Elements[I];
      // A bad index is skipped without failing the call, and the other entries still take effect.
      // If an index appears twice, the later colour wins.
      if (E < 0 || E > COLOR_MAX_INDEX) continue;
      // Keeps only the three colour bytes, so 0x02123456 is stored as 0x00123456. The store is
      // atomic because GetSysColor reads without the mutex.
      std::atomic_ref<COLORREF>(S.Colors[E]).store(Colors[I] & 0xFFFFFF, std::memory_order_relaxed);
      if (S.Brushes[E]) {
        // The stock brush follows its colour, as in Windows.
        if (auto* B = FindGdiObjectAs<TGdiBrush>(S.Brushes[E], OBJ_BRUSH)) {
          // The brush object is replaced in place and only its colour differs, so handles that
          // callers got from GetSysColorBrush stay valid and paint with the new colour.
          LOGBRUSH LB = B->Log();
          LB.lbColor = S.Colors[E];
          *B = TGdiBrush(LB);
        }
      }
    }
  }
  // Sent after the mutex is released, because a window that fetches new brushes in response locks
  // it again in GetSysColorBrush.
  SendMessage(HWND_BROADCAST, WM_SYSCOLORCHANGE, 0, 0);
  return TRUE;
}

// Picks the monitor that shares the largest area with R; Flags matters only when there is none.
// With monitors at 0..1920 and 1920..3840, a rectangle from 1800 to 2200 overlaps them by 120 and
// 280 columns, so the second wins. Equal shares go to the monitor listed first.
HMONITOR MonitorFromRect(const TRect* R, DWORD Flags) {
  if (!R) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const auto M = MonitorList();
  Int64 BestArea = 0;
  // The list size stands for no match yet.
  std::size_t Best = M.size();
  for (std::size_t I = 0; I < M.size(); ++I) {
    const TRect& B = M[I].Bounds;
    // Each side is cut off at 0 before multiplying; otherwise a rectangle that misses the monitor
    // both across and down would have two negative sides and a positive area.
    const Int64 W = std::max(0, std::min(B.Right, R->Right) - std::max(B.Left, R->Left));
    const Int64 H = std::max(0, std::min(B.Bottom, R->Bottom) - std::max(B.Top, R->Top));
    if (W * H > BestArea) {
      BestArea = W * H;
      Best = I;
    }
  }
  // An empty rectangle counts by its corner.
  if (Best == M.size() && R->IsEmpty())
    for (std::size_t I = 0; I < M.size(); ++I)
      if (M[I].Bounds.Contains(R->TopLeft())) Best = I;
  if (Best < M.size()) return MonitorHandle(Best);
  if (Flags == MONITOR_DEFAULTTOPRIMARY) return MonitorHandle(PrimaryIndex(M));
  if (Flags == MONITOR_DEFAULTTONEAREST) {
    Int64 BestDist = -1;
    for (std::size_t I = 0; I < M.size(); ++I) {
      const TRect& B = M[I].Bounds;
      // Right and bottom edges are exclusive, so the + 1 measures to the last pixel inside. A
      // rectangle starting at 2000 beside a monitor that ends at 1920 is 81 away, and one that
      // only touches the edge is 1 away. Squared distances are enough for comparing, and a tie
      // keeps the earlier monitor.
      const Int64 DX = std::max({0, B.Left - R->Right + 1, R->Left - B.Right + 1});
      const Int64 DY = std::max({0, B.Top - R->Bottom + 1, R->Top - B.Bottom + 1});
      const Int64 D = DX * DX + DY * DY;
      if (BestDist < 0 || D < BestDist) {
        BestDist = D;
        Best = I;
      }
    }
    // The list is never empty, so the loop has set Best to a valid index.
    return MonitorHandle(Best);
  }
  return nullptr;
}

HMONITOR MonitorFromPoint(POINT Pt, DWORD Flags) {
  // A point becomes a one-pixel rectangle. Since right edges are exclusive, a point at X = 1920
  // belongs to the monitor that starts there and not to the one that ends there.
  const TRect R(Pt.X, Pt.Y, Pt.X + 1, Pt.Y + 1);
  return MonitorFromRect(&R, Flags);
}

HMONITOR MonitorFromWindow(HWND Wnd, DWORD Flags) {
  TRect R;
  // Without a window rectangle there is nothing to measure from, so MONITOR_DEFAULTTONEAREST also
  // ends at the primary monitor.
  if (!GetWindowRect(Wnd, &R)) {
    if (Flags == MONITOR_DEFAULTTONULL) return nullptr;
    const auto M = MonitorList();
    return MonitorHandle(PrimaryIndex(M));
  }
  // A minimized window counts by the place it will be restored to. If the placement cannot be
  // read, its current rectangle is used.
  if (IsIconic(Wnd)) {
    WINDOWPLACEMENT P;
    if (GetWindowPlacement(Wnd, &P)) R = P.rcNormalPosition;
  }
  return MonitorFromRect(&R, Flags);
}

BOOL GetMonitorInfo(HMONITOR Monitor, MONITORINFO* Info) {
  // cbSize must be set before the call: it tells which of the two structures Info points to, and
  // the cast to MONITORINFOEX below depends on it.
  if (!Info || (Info->cbSize != sizeof(MONITORINFO) && Info->cbSize != sizeof(MONITORINFOEX))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const auto M = MonitorList();
  std::size_t I;
  // Fails as well for a handle whose position no longer exists because the list has become
  // shorter.
  if (!MonitorIndex(Monitor, M, I)) {
    SetLastError(ERROR_INVALID_MONITOR_HANDLE);
    return FALSE;
  }
  Info->rcMonitor = M[I].Bounds;
  Info->rcWork = WorkAreaOf(M, I);
  Info->dwFlags = M[I].Primary ? MONITORINFOF_PRIMARY : 0;
  if (Info->cbSize == sizeof(MONITORINFOEX)) {
    auto* X = static_cast<MONITORINFOEX*>(Info);
    std::memset(X->szDevice, 0, sizeof X->szDevice);
    // Copies at most 31 characters into the cleared buffer, so a longer device name is cut short
    // and still ends in a zero byte.
    std::strncpy(X->szDevice, M[I].DeviceName.c_str(), CCHDEVICENAME - 1);
  }
  return TRUE;
}

HRESULT GetDpiForMonitor(HMONITOR Monitor, MONITOR_DPI_TYPE DpiType, UINT* DpiX, UINT* DpiY) {
  const Integer Type = static_cast<Integer>(DpiType);
  // The type is only checked for its range; the three types get the same answer. Errors are given
  // by the result alone, and the last error is left as it was.
  if (!DpiX || !DpiY || Type < MDT_EFFECTIVE_DPI || Type > MDT_RAW_DPI) return E_INVALIDARG;
  const auto M = MonitorList();
  std::size_t I;
  if (!MonitorIndex(Monitor, M, I)) return E_INVALIDARG;
  *DpiX = *DpiY = MonitorDpi(M[I]);
  return S_OK;
}

BOOL EnumDisplayMonitors(HDC DC, const TRect* Clip, MONITORENUMPROC Proc, LPARAM Data) {
  (void)DC;
  if (!Proc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The loop runs over this copy, and no lock is held around Proc, so the callback may call
  // GetMonitorInfo or GetDpiForMonitor.
  const auto M = MonitorList();
  for (std::size_t I = 0; I < M.size(); ++I) {
    TRect R = M[I].Bounds;
    if (Clip) {
      R = TRect(std::max(R.Left, Clip->Left), std::max(R.Top, Clip->Top), std::min(R.Right, Clip->Right),
                std::min(R.Bottom, Clip->Bottom));
      // A monitor outside Clip gives an empty intersection and is not reported. For a monitor at
      // 1920..3840 and a clip of 0..2000, Proc is given 1920..2000.
      if (R.IsEmpty()) continue;
    }
    // Proc stops the enumeration by returning FALSE, which is then also the result of the whole
    // call.
    if (!Proc(MonitorHandle(I), nullptr, &R, Data)) return FALSE;
  }
  return TRUE;
}

namespace winstate {

// Gives code outside this unit the settings with the colours already filled in. The caller must
// hold SettingsMutex for as long as it uses the reference.
TSysSettings& SettingsLocked() { return SettingsColorsLocked(); }

}  // namespace winstate

}  // namespace vx
