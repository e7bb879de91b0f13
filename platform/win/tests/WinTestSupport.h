#pragma once
// Shared by the window tests: a window class whose procedure records every
// message and lets a test answer chosen messages, and a fixture that leaves
// no window, timer, capture or queued message behind.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "platform/backend/HeadlessBackend.h"
#include "platform/win/Headless.h"
#include "platform/win/Windows.h"

namespace vx::test {

struct TLoggedMessage {
  HWND Wnd;
  UINT Msg;
  WPARAM WParam;
  LPARAM LParam;
};

// What the test window procedure does with a message: return a result
// (true) or fall back to DefWindowProc (false).
using TMessageHandler = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT&)>;

class TMessageLog {
 public:
  static TMessageLog& Instance() {
    static TMessageLog L;
    return L;
  }
  std::vector<TLoggedMessage> Entries;
  std::map<std::pair<HWND, UINT>, TMessageHandler> Handlers;
  std::map<UINT, TMessageHandler> AnyWindowHandlers;

  void Clear() { Entries.clear(); }
  // The messages of one window (all windows when Wnd is nullptr), in order,
  // leaving out the ones in Skip.
  std::vector<UINT> Messages(HWND Wnd = nullptr, const std::vector<UINT>& Only = {}) const {
    std::vector<UINT> R;
    for (const auto& E : Entries) {
      if (Wnd && E.Wnd != Wnd) continue;
      if (!Only.empty() && std::find(Only.begin(), Only.end(), E.Msg) == Only.end()) continue;
      R.push_back(E.Msg);
    }
    return R;
  }
  std::vector<TLoggedMessage> Of(UINT Msg) const {
    std::vector<TLoggedMessage> R;
    for (const auto& E : Entries)
      if (E.Msg == Msg) R.push_back(E);
    return R;
  }
  std::size_t Count(HWND Wnd, UINT Msg) const {
    std::size_t N = 0;
    for (const auto& E : Entries)
      if (E.Msg == Msg && (!Wnd || E.Wnd == Wnd)) ++N;
    return N;
  }
};

inline LRESULT LoggingProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  TMessageLog& L = TMessageLog::Instance();
  L.Entries.push_back({Wnd, Msg, WParam, LParam});
  LRESULT R = 0;
  auto It = L.Handlers.find({Wnd, Msg});
  if (It != L.Handlers.end() && It->second(Wnd, Msg, WParam, LParam, R)) return R;
  auto A = L.AnyWindowHandlers.find(Msg);
  if (A != L.AnyWindowHandlers.end() && A->second(Wnd, Msg, WParam, LParam, R)) return R;
  return DefWindowProc(Wnd, Msg, WParam, LParam);
}

inline const char* kLogClass = "VxTestLog";
inline const char* kLogDblClass = "VxTestLogDbl";

class TWinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static bool Registered = false;
    if (!Registered) {
      WNDCLASS WC;
      WC.lpfnWndProc = LoggingProc;
      WC.lpszClassName = kLogClass;
      WC.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_WINDOW + 1));
      WC.hCursor = LoadCursor(nullptr, IDC_ARROW);
      RegisterClass(&WC);
      WC.lpszClassName = kLogDblClass;
      WC.style = CS_DBLCLKS;
      RegisterClass(&WC);
      Registered = true;
    }
    Headless = HeadlessBackend();
    ASSERT_NE(Headless, nullptr);
    Headless->MouseMove({1919, 1079});
    Drain();
    Log().Clear();
  }

  void TearDown() override {
    Log().Handlers.clear();
    Log().AnyWindowHandlers.clear();
    ReleaseCapture();
    for (auto It = Made.rbegin(); It != Made.rend(); ++It)
      if (IsWindow(*It)) DestroyWindow(*It);
    Made.clear();
    SetFocus(nullptr);
    Drain();
    // A quit left for a loop that never came.
    MSG M;
    while (PeekMessage(&M, nullptr, 0, 0, PM_REMOVE)) {
    }
    Log().Clear();
  }

  static TMessageLog& Log() { return TMessageLog::Instance(); }

  HWND Make(DWORD Style, const TRect& R, HWND Parent = nullptr, DWORD ExStyle = 0, const char* Class = nullptr,
            const char* Text = "") {
    HWND H = CreateWindowEx(ExStyle, Class ? Class : kLogClass, Text, Style, R.Left, R.Top, R.Width(), R.Height(),
                            Parent, nullptr, nullptr, nullptr);
    if (H) Made.push_back(H);
    return H;
  }
  // A visible top-level popup (no frame): client and window coincide.
  HWND MakeTop(const TRect& R, DWORD ExStyle = 0, const char* Class = nullptr) {
    return Make(WS_POPUP | WS_VISIBLE, R, nullptr, ExStyle, Class);
  }
  HWND MakeChild(HWND Parent, const TRect& R, DWORD Style = 0, const char* Class = nullptr) {
    return Make(WS_CHILD | WS_VISIBLE | Style, R, Parent, 0, Class);
  }

  // Runs the loop until nothing is left.
  static Integer Drain() { return ProcessPendingMessages(); }

  void Answer(HWND Wnd, UINT Msg, LRESULT Result) {
    Log().Handlers[{Wnd, Msg}] = [Result](HWND, UINT, WPARAM, LPARAM, LRESULT& R) {
      R = Result;
      return true;
    };
  }

  THeadlessBackend* Headless = nullptr;
  std::vector<HWND> Made;
};

}  // namespace vx::test
