#pragma once
// Shared by the controls tests: a top-level host window that roots the
// controls under test (their ParentWindow), probe controls that log what
// they get, and helpers to run the queue and read the screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/tests/ScreenColorTestSupport.h"
#include "platform/vcl/Controls.h"
#include "platform/win/Headless.h"
#include "platform/win/Windows.h"

namespace vx::test {

// What the probes saw, as "Name:what" lines.
inline std::vector<std::string>& ControlLog() {
  static std::vector<std::string> L;
  return L;
}
inline void LogLine(const std::string& S) { ControlLog().push_back(S); }

// A windowed control that paints itself with its colour and logs focus,
// key and dialog messages.
class TProbe : public TCustomControl {
  VX_CLASS(TProbe, TCustomControl)
 public:
  explicit TProbe(TComponent* AOwner = nullptr) : TCustomControl(AOwner) {
    SetOnEnter([this](TObject*) { LogLine(Name() + ":Enter"); });
    SetOnExit([this](TObject*) { LogLine(Name() + ":Exit"); });
  }
  LRESULT DlgCode = 0;
  bool LogMessages = true;
  Integer Paints = 0;

 protected:
  void WndProc(TMessage& M) override {
    if (LogMessages) {
      switch (M.Msg) {
        case WM_SETFOCUS: LogLine(Name() + ":WM_SETFOCUS"); break;
        case WM_KILLFOCUS: LogLine(Name() + ":WM_KILLFOCUS"); break;
        case CN_KEYDOWN: LogLine(Name() + ":CN_KEYDOWN"); break;
        case CM_CHILDKEY: LogLine(Name() + ":CM_CHILDKEY"); break;
        case CM_DIALOGKEY: LogLine(Name() + ":CM_DIALOGKEY " + std::to_string(M.WParam)); break;
        case CM_WANTSPECIALKEY: LogLine(Name() + ":CM_WANTSPECIALKEY"); break;
        case WM_GETDLGCODE: LogLine(Name() + ":WM_GETDLGCODE"); break;
        default: break;
      }
    }
    TCustomControl::WndProc(M);
  }
  void WMGetDlgCode(TMessage& M) override { M.Result = DlgCode; }
  void KeyDown(Word& Key, TShiftState Shift) override {
    LogLine(Name() + ":KeyDown " + std::to_string(Key));
    TCustomControl::KeyDown(Key, Shift);
  }
  void Paint() override {
    ++Paints;
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(ClientRect());
  }
};

// A graphic control that fills itself with its colour.
class TBox : public TGraphicControl {
  VX_CLASS(TBox, TGraphicControl)
 public:
  explicit TBox(TComponent* AOwner = nullptr) : TGraphicControl(AOwner) {}
  Integer Paints = 0;

 protected:
  void Paint() override {
    ++Paints;
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(ClientRect());
  }
};

class ControlsTest : public ::testing::Test {
 protected:
  static constexpr Integer HostX = 100, HostY = 100;

  void SetUp() override {
    static bool Registered = false;
    if (!Registered) {
      WNDCLASS WC;
      WC.lpfnWndProc = DefWindowProc;
      WC.lpszClassName = "VxControlsTestHost";
      RegisterClass(&WC);
      Registered = true;
    }
    Headless = HeadlessBackend();
    ASSERT_NE(Headless, nullptr);
    Headless->MouseMove({1919, 1079});
    Host = CreateWindowEx(0, "VxControlsTestHost", "", WS_POPUP | WS_VISIBLE, HostX, HostY, 400, 300, nullptr,
                          nullptr, nullptr, nullptr);
    ASSERT_NE(Host, nullptr);
    SetActiveWindow(Host);
    Drain();
    ControlLog().clear();
  }

  void TearDown() override {
    ReleaseCapture();
    delete Root;
    Root = nullptr;
    if (IsWindow(Host)) DestroyWindow(Host);
    SetFocus(nullptr);
    Drain();
    ControlLog().clear();
  }

  // A root control that fills the host window.
  template <class T = TProbe>
  T* MakeRoot(const char* AName = "Root") {
    auto* R = new T(nullptr);
    R->SetName(AName);
    R->SetBounds(0, 0, 400, 300);
    R->SetParentWindow(Host);
    Root = R;
    return R;
  }

  template <class T>
  T* Add(TWinControl* Parent, const char* AName, const TRect& R) {
    auto* C = new T(nullptr);
    C->SetName(AName);
    C->SetBounds(R.Left, R.Top, R.Width(), R.Height());
    C->SetParent(Parent);
    return C;
  }

  static void Drain() { ProcessPendingMessages(); }

  // The screen colour at a point of the root's client area, as a TColor.
  TColor At(Integer X, Integer Y) {
    Drain();
    return ScreenColor(HostX + X, HostY + Y);
  }

  TPoint Screen(Integer X, Integer Y) const { return TPoint(HostX + X, HostY + Y); }

  THeadlessBackend* Headless = nullptr;
  HWND Host = nullptr;
  TWinControl* Root = nullptr;
};

}  // namespace vx::test
