// vexor-demos: lists the walk-throughs and the demo programs and starts the
// one chosen, as a process of its own, from this program's folder. Without
// a display (or with VX_BACKEND=headless) it runs every program headless in
// turn, prints their steps and summaries and exits with 1 when one fails.
// Under a virtual X server,
//   vexor-demos --check [--screenshot FILE.png]
// clicks the VertGridDemo entry with real input (xdotool) and waits for
// that program's window, then ends it.
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <iostream>

#include "demos/common/DemoInput.h"
#include "demos/launcher/Launcher.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/StdCtrls.h"

using namespace vx;
using namespace vx::demo;
using namespace vx::launcher;

namespace {

using TClock = std::chrono::steady_clock;
const TClock::time_point Started = TClock::now();

Integer MsSince(TClock::time_point T) {
  return static_cast<Integer>(std::chrono::duration_cast<std::chrono::milliseconds>(TClock::now() - T).count());
}

// Whether a window of the process Pid shows on the display.
bool WindowShown(pid_t Pid) {
  const String Command = "xdotool search --onlyvisible --pid " + IntToStr(static_cast<Integer>(Pid)) + " 2>/dev/null";
  FILE* P = popen(Command.c_str(), "r");
  if (!P) return false;
  char Buf[64];
  const bool Found = std::fgets(Buf, sizeof Buf, P) != nullptr;
  pclose(P);
  return Found;
}

int Check(const String& ShotFile) {
  std::unique_ptr<TDemoInput> Input = NewXdotoolDemoInput();
  std::unique_ptr<TLauncherForm> Form(new TLauncherForm(nullptr, ProgramFolder(), DemoPrograms()));
  Form->Show();
  Input->Settle({}, 200);
  std::cout << "  ok   the launcher's window shows " << Form->List()->Items()->Count() << " programs ("
            << MsSince(Started) << " ms after start)\n";
  Integer Entry = -1;
  for (std::size_t I = 0; I < Form->Programs().size(); ++I)
    if (Form->Programs()[I].Program == "VertGridDemo") Entry = static_cast<Integer>(I);
  if (Entry < 0) {
    std::cout << "  FAIL no VertGridDemo entry\n";
    return 1;
  }
  const TRect R = Form->List()->ItemRect(Entry);
  const TClock::time_point Clicked = TClock::now();
  Input->Click(Form->List()->ClientToScreen(TPoint(R.Left + 60, (R.Top + R.Bottom) / 2)));
  bool Ok = !Form->Running().empty();
  std::cout << (Ok ? "  ok   " : "  FAIL ") << "a click on the VertGridDemo entry:" << Form->Status()->Caption() << "\n";
  if (Ok) {
    const pid_t Pid = Form->Running().back();
    TClock::time_point LastLook = TClock::time_point();
    const bool Shown = Input->Settle(
        [&] {
          if (TClock::now() - LastLook < std::chrono::milliseconds(100)) return false;
          LastLook = TClock::now();
          return WindowShown(Pid);
        },
        15000);
    std::cout << (Shown ? "  ok   " : "  FAIL ") << "VertGridDemo's window "
              << (Shown ? "shows " + IntToStr(MsSince(Clicked)) + " ms after the click" : "did not show") << "\n";
    Ok &= Shown;
    const bool LauncherOpen = Form->Visible();
    std::cout << (LauncherOpen ? "  ok   " : "  FAIL ") << "the launcher stays open\n";
    Ok &= LauncherOpen;
    if (!ShotFile.empty()) {
      const bool Shot = SaveScreenPicture(Form.get(), ShotFile);
      std::cout << (Shot ? "  ok   screenshot written to " : "  FAIL screenshot to ") << ShotFile << "\n";
      Ok &= Shot;
    }
    kill(Pid, SIGTERM);
    int Status = 0;
    waitpid(Pid, &Status, 0);
  }
  std::cout << (Ok ? "Every step passed." : "Some steps failed.") << "\n";
  return Ok ? 0 : 1;
}

int Walk(bool RealInput, const String& ShotFile) {
  if (RealInput) return Check(ShotFile);
  return RunAllHeadless(ProgramFolder(), DemoPrograms(), std::cout) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  return RunDemoProgram(argc, argv, "vexor-demos", Walk,
                        [] { return new TLauncherForm(Application(), ProgramFolder(), DemoPrograms()); });
}
