// The two kinds of input of the walk-through: injected on the headless
// backend, and real input from xdotool on a display.

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "demos/common/DemoInput.h"
#include "platform/backend/Backend.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/rtl/Threads.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Imaging.h"
#include "platform/win/Gdi.h"
#include "platform/win/Headless.h"
#include "platform/rtl/StrUtils.h"
#include "platform/win/Windows.h"

namespace vx::demo {

namespace {

class THeadlessDemoInput : public TDemoInput {
 public:
  explicit THeadlessDemoInput(THeadlessBackend* B) : FBackend(B) {}

  void Click(const TPoint& P) override {
    FBackend->Click(bmbLeft, P);
    Pump();
  }
  void Drag(const TPoint& From, const TPoint& To) override {
    FBackend->MouseMove(From);
    Pump();
    FBackend->MouseDown(bmbLeft, From);
    Pump();
    constexpr Integer Steps = 6;
    for (Integer I = 1; I <= Steps; ++I) {
      FBackend->MouseMove(TPoint(From.X + (To.X - From.X) * I / Steps, From.Y + (To.Y - From.Y) * I / Steps));
      Pump();
    }
    FBackend->MouseUp(bmbLeft, To);
    Pump();
  }
  void Key(Word VirtualKey, bool Ctrl, bool Shift) override {
    TKeyModifiers M;
    if (Ctrl) M.Include(kmCtrl);
    if (Shift) M.Include(kmShift);
    FBackend->KeyPress(VirtualKey, M);
    Pump();
  }
  void Type(const String& Text) override {
    FBackend->TypeText(Text);
    Pump();
  }
  void Wheel(const TPoint& P, Integer Notches) override {
    FBackend->MouseMove(P);
    Pump();
    FBackend->Wheel(Notches * 120, P);
    Pump();
  }
  bool Settle(const std::function<bool()>& Done, Integer Ms) override {
    // Time moves only when advanced: in steps of 50 ms, with the worker
    // threads' synchronised calls run between them.
    for (Integer T = 0; T <= Ms; T += 50) {
      Pump();
      if (Done && Done()) return true;
      FBackend->AdvanceClock(50);
    }
    Pump();
    return !Done || Done();
  }

 private:
  // Runs the message loop and the calls worker threads hand to the main
  // thread, for as long as they keep coming (up to 50 ms of real time).
  static void Pump() {
    const auto End = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
    Integer Idle = 0;
    while (Idle < 3 && std::chrono::steady_clock::now() < End) {
      const bool Ran = CheckSynchronize(1);
      const bool Handled = ProcessPendingMessages() > 0;
      Idle = Ran || Handled ? 0 : Idle + 1;
    }
  }
  THeadlessBackend* FBackend;
};

class TXdotoolDemoInput : public TDemoInput {
 public:
  void Click(const TPoint& P) override { Xdo("mousemove " + At(P) + " click 1"); }
  void Drag(const TPoint& From, const TPoint& To) override {
    Xdo("mousemove " + At(From));
    Xdo("mousedown 1");
    constexpr Integer Steps = 6;
    for (Integer I = 1; I <= Steps; ++I)
      Xdo("mousemove " + At(TPoint(From.X + (To.X - From.X) * I / Steps, From.Y + (To.Y - From.Y) * I / Steps)));
    Xdo("mouseup 1");
  }
  void Key(Word VirtualKey, bool Ctrl, bool Shift) override {
    String Name = KeyName(VirtualKey);
    if (Shift) Name = "shift+" + Name;
    if (Ctrl) Name = "ctrl+" + Name;
    Xdo("key " + Name);
  }
  void Type(const String& Text) override { Xdo("type --delay 20 '" + Text + "'"); }
  void Wheel(const TPoint& P, Integer Notches) override {
    const String Button = Notches > 0 ? " click 4" : " click 5";
    String Args = "mousemove " + At(P);
    for (Integer I = 0; I < std::abs(Notches); ++I) Args += Button;
    Xdo(Args);
  }
  bool Settle(const std::function<bool()>& Done, Integer Ms) override {
    const auto End = std::chrono::steady_clock::now() + std::chrono::milliseconds(Ms);
    for (;;) {
      Application()->ProcessMessages();
      if (Done && Done()) return true;
      if (std::chrono::steady_clock::now() >= End) break;
      Backend().WaitForEvents(10);
    }
    return !Done || Done();
  }

 private:
  static String At(const TPoint& P) { return IntToStr(P.X) + " " + IntToStr(P.Y); }
  static String KeyName(Word VirtualKey) {
    switch (VirtualKey) {
      case VK_RETURN: return "Return";
      case VK_DOWN: return "Down";
      case VK_UP: return "Up";
      case VK_LEFT: return "Left";
      case VK_RIGHT: return "Right";
      case VK_SUBTRACT: return "KP_Subtract";
      case VK_ADD: return "KP_Add";
      case VK_NEXT: return "Next";
      case VK_PRIOR: return "Prior";
      case VK_ESCAPE: return "Escape";
      case VK_TAB: return "Tab";
      case VK_HOME: return "Home";
      case VK_END: return "End";
      case VK_DELETE: return "Delete";
      case VK_BACK: return "BackSpace";
      case VK_F2: return "F2";
      case VK_MULTIPLY: return "KP_Multiply";
      default: break;
    }
    if ((VirtualKey >= 'A' && VirtualKey <= 'Z') || (VirtualKey >= '0' && VirtualKey <= '9'))
      return String(1, static_cast<char>(VirtualKey + (VirtualKey >= 'A' ? 'a' - 'A' : 0)));
    return "0x" + IntToHex(VirtualKey, 2);
  }
  // Runs xdotool beside the message loop, then lets the windows settle.
  void Xdo(const String& Args) {
    std::atomic<bool> Finished{false};
    std::thread T([&] {
      const String Command = "xdotool " + Args;
      (void)std::system(Command.c_str());
      Finished = true;
    });
    Settle([&] { return bool(Finished); }, 10000);
    T.join();
    Settle({}, 120);
  }
};

}  // namespace

std::unique_ptr<TDemoInput> NewHeadlessDemoInput() {
  THeadlessBackend* B = HeadlessBackend();
  if (!B) return nullptr;
  return std::make_unique<THeadlessDemoInput>(B);
}

std::unique_ptr<TDemoInput> NewXdotoolDemoInput() { return std::make_unique<TXdotoolDemoInput>(); }

bool SaveScreenPicture(TWinControl* Control, const String& FileName) {
  TRect R;
  GetWindowRect(Control->Handle(), &R);
  TBitmap Bmp;
  Bmp.SetSize(R.Width(), R.Height());
  HDC Screen = GetDC(nullptr);
  const bool Copied = BitBlt(Bmp.Canvas()->Handle(), 0, 0, R.Width(), R.Height(), Screen, R.Left, R.Top, SRCCOPY);
  ReleaseDC(nullptr, Screen);
  if (!Copied) return false;
  TPngImage Png;
  Png.Assign(&Bmp);
  Png.SaveToFile(FileName);
  return true;
}

}  // namespace vx::demo
