// The two kinds of input of the walk-through: injected on the headless
// backend, and real input from xdotool on a display.

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <ostream>
#include <thread>

#include "demos/common/DemoInput.h"
#include "platform/backend/Backend.h"
#include "platform/backend/GtkBackend.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/rtl/Threads.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Imaging.h"
#include "platform/win/Gdi.h"
#include "platform/win/Headless.h"
#include "platform/rtl/StrUtils.h"
#include "platform/win/Windows.h"

namespace vx::demo {

// Waits for the next modal form, runs the body once it shows and then
// watches that the form goes. It runs from a timer, so that the body runs
// inside the form's modal loop like any input handler.
class TDemoInput::TModalWatch {
 public:
  TModalWatch(TDemoInput* AOwner, std::function<void(TCustomForm*)> ABody)
      : FOwner(AOwner), FBody(std::move(ABody)), FTimer(std::make_unique<TTimer>(nullptr)) {
    FTimer->SetInterval(TickMs);
    FTimer->SetOnTimer([this](TObject*) { Tick(); });
    FTimer->SetEnabled(true);
  }

 private:
  static constexpr Cardinal TickMs = 100;
  // How long a modal form is awaited, and how long it may stay after the body.
  static constexpr Integer AwaitTicks = 300;
  static constexpr Integer StayTicks = 150;

  static TCustomForm* ShownModalForm() {
    for (Integer I = 0; I < Screen()->CustomFormCount(); ++I) {
      TCustomForm* F = Screen()->CustomForms(I);
      if (F->FormState().Contains(fsModal) && F->Visible()) return F;
    }
    return nullptr;
  }
  static bool StillShown(TCustomForm* Form) {
    for (Integer I = 0; I < Screen()->CustomFormCount(); ++I)
      if (Screen()->CustomForms(I) == Form) return Form->Visible();
    return false;
  }
  void Tick() {
    // The body may arm the next watch, which replaces this one.
    std::shared_ptr<TModalWatch> Self = FOwner->FModalWatch;
    ++FTicks;
    if (!FForm) {
      TCustomForm* F = ShownModalForm();
      if (!F) {
        if (FTicks > AwaitTicks) FTimer->SetEnabled(false);
        return;
      }
      FForm = F;
      FTicks = 0;
      FTimer->SetEnabled(false);
      FOwner->FModalHandled = true;
      FBody(F);
      if (FOwner->FModalWatch.get() == this) FTimer->SetEnabled(true);
      return;
    }
    if (!StillShown(FForm)) {
      FTimer->SetEnabled(false);
    } else if (FTicks > StayTicks) {
      FTimer->SetEnabled(false);
      FForm->SetModalResult(mrCancel);
    }
  }

  TDemoInput* FOwner;
  std::function<void(TCustomForm*)> FBody;
  std::unique_ptr<TTimer> FTimer;
  TCustomForm* FForm = nullptr;
  Integer FTicks = 0;
};

void TDemoInput::DuringNextModalForm(std::function<void(TCustomForm* Form)> Body) {
  FModalHandled = false;
  FModalWatch = std::make_shared<TModalWatch>(this, std::move(Body));
  ModalWatchStarted();
}

namespace {

class THeadlessDemoInput : public TDemoInput {
 public:
  explicit THeadlessDemoInput(THeadlessBackend* B) : FBackend(B) {}
  ~THeadlessDemoInput() override {
    if (FIdleSet) FBackend->SetOnIdle(nullptr);
  }

  void Click(const TPoint& P) override {
    FBackend->Click(bmbLeft, P);
    Pump();
  }
  void DoubleClick(const TPoint& P) override {
    // A gesture of its own, not the second half of an earlier click.
    FBackend->AdvanceClock(1000);
    FBackend->DoubleClick(bmbLeft, P);
    Pump();
  }
  void AnswerNextMessage(const String&, Word VirtualKey) override {
    // The real message form shows, and the key goes to it.
    THeadlessBackend* B = FBackend;
    HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::Form([B, VirtualKey](TForm*) { B->KeyPress(VirtualKey); }));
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
  void DragSlowly(const TPoint& From, const TPoint& To, Integer Ms) override {
    FBackend->MouseMove(From);
    Settle({}, Ms);
    FBackend->MouseDown(bmbLeft, From);
    Settle({}, Ms);
    constexpr Integer Steps = 6;
    for (Integer I = 1; I <= Steps; ++I) {
      FBackend->MouseMove(TPoint(From.X + (To.X - From.X) * I / Steps, From.Y + (To.Y - From.Y) * I / Steps));
      Settle({}, Ms);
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

 protected:
  // A modal loop waits for input that only the clock brings here: time
  // runs on in its idle steps.
  void ModalWatchStarted() override {
    if (FIdleSet) return;
    FIdleSet = true;
    THeadlessBackend* B = FBackend;
    FBackend->SetOnIdle([B] { B->AdvanceClock(50); });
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
  bool FIdleSet = false;
};

class TXdotoolDemoInput : public TDemoInput {
 public:
  ~TXdotoolDemoInput() override {
    if (FAnswer.joinable()) FAnswer.join();
  }
  void Click(const TPoint& P) override { Xdo("mousemove " + At(P) + " click 1"); }
  void DoubleClick(const TPoint& P) override { Xdo("mousemove " + At(P) + " click --repeat 2 --delay 60 1"); }
  void AnswerNextMessage(const String& Caption, Word VirtualKey) override {
    // The dialog's own loop runs while it shows: a thread of its own waits
    // for it, gives it the keyboard (there may be no window manager) and
    // presses the key. The dialog is the window of that caption that was
    // not there yet: the main window may carry the same caption.
    if (FAnswer.joinable()) FAnswer.join();
    const String Search = "xdotool search --onlyvisible --name '^" + Caption + "$' 2>/dev/null";
    // The windows of that caption are taken here, before the step can show
    // the dialog: the thread may start only once it is there.
    const String Script = "Old='" + WindowIds(Search) + "'; Found=; for I in $(seq 40); do for W in $(" +
                          Search + "); do case \"$Old\" in *\" $W \"*) ;; *) xdotool windowfocus --sync $W " +
                          ">/dev/null 2>&1 && Found=$W;; esac; done; [ -n \"$Found\" ] && break; sleep 0.25; done; " +
                          "sleep 0.5; xdotool key " + KeyName(VirtualKey);
    FAnswer = std::thread([Script] {
      const String Command = "timeout 20 sh -c \"" + EscapeForDoubleQuotes(Script) + "\"";
      (void)std::system(Command.c_str());
    });
  }
  void Drag(const TPoint& From, const TPoint& To) override {
    Xdo("mousemove " + At(From));
    Xdo("mousedown 1");
    constexpr Integer Steps = 6;
    for (Integer I = 1; I <= Steps; ++I)
      Xdo("mousemove " + At(TPoint(From.X + (To.X - From.X) * I / Steps, From.Y + (To.Y - From.Y) * I / Steps)));
    Xdo("mouseup 1");
  }
  void DragSlowly(const TPoint& From, const TPoint& To, Integer Ms) override {
    Xdo("mousemove " + At(From));
    Xdo("mousedown 1");
    Settle({}, Ms);
    constexpr Integer Steps = 6;
    for (Integer I = 1; I <= Steps; ++I) {
      Xdo("mousemove " + At(TPoint(From.X + (To.X - From.X) * I / Steps, From.Y + (To.Y - From.Y) * I / Steps)));
      Settle({}, Ms);
    }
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
  static String EscapeForDoubleQuotes(const String& S) {
    String R;
    for (char C : S) {
      if (C == '"' || C == '$' || C == '\\' || C == '`') R += '\\';
      R += C;
    }
    return R;
  }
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
  // The window ids a search command prints, each between blanks.
  static String WindowIds(const String& Search) {
    String Ids = " ";
    if (FILE* Out = ::popen(Search.c_str(), "r")) {
      char Line[64];
      while (std::fgets(Line, sizeof Line, Out)) {
        String Id(Line);
        while (!Id.empty() && (Id.back() == '\n' || Id.back() == '\r')) Id.pop_back();
        if (!Id.empty() && Id.find_first_not_of("0123456789") == String::npos) Ids += Id + " ";
      }
      ::pclose(Out);
    }
    return Ids;
  }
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
  std::thread FAnswer;
};

}  // namespace

std::unique_ptr<TDemoInput> NewHeadlessDemoInput() {
  THeadlessBackend* B = HeadlessBackend();
  if (!B) return nullptr;
  return std::make_unique<THeadlessDemoInput>(B);
}

std::unique_ptr<TDemoInput> NewXdotoolDemoInput() { return std::make_unique<TXdotoolDemoInput>(); }

void TDemoStepLog::Step(const char* Name, const std::function<bool()>& Body) {
  TDemoStepResult R;
  R.Name = Name;
  FSeen.clear();
  try {
    R.Passed = Body();
  } catch (const std::exception& E) {
    R.Passed = false;
    FSeen += String(FSeen.empty() ? "" : "; ") + "error: " + E.what();
  }
  R.Report = FSeen;
  FResults.push_back(R);
}

bool TDemoStepLog::Saw(bool Ok, const String& What) {
  FSeen += (FSeen.empty() ? "" : "; ") + What + (Ok ? "" : " (wrong)");
  return Ok;
}

bool PrintDemoSteps(std::ostream& Out, const std::vector<TDemoStepResult>& Steps) {
  bool All = true;
  for (const TDemoStepResult& R : Steps) {
    Out << (R.Passed ? "  ok   " : "  FAIL ") << R.Name << ": " << R.Report << "\n";
    All &= R.Passed;
  }
  return All;
}

int RunDemoProgram(int argc, char** argv, const char* ProgramName,
                   const std::function<int(bool RealInput, const String& ShotFile)>& Steps,
                   const std::function<TForm*()>& MainForm) {
  bool Check = false;
  String Shot;
  for (int I = 1; I < argc; ++I) {
    const String A = argv[I];
    if (A == "--check") Check = true;
    else if (A == "--screenshot" && I + 1 < argc) Shot = argv[++I];
  }
  try {
    const bool Display = UseDisplayBackend();
    Application()->Initialize();
    if (Check) {
      if (!Display) {
        std::cout << "no display: nothing to check\n";
        return 77;
      }
      return Steps(true, Shot);
    }
    if (!Display) return Steps(false, Shot);
    TForm* Form = MainForm();
    Application()->SetMainForm(Form);
    Form->Show();
    Application()->Run();
    return 0;
  } catch (const std::exception& E) {
    std::cerr << ProgramName << ": " << E.what() << "\n";
    return 1;
  }
}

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
