// VertGridDemo: a vertical grid beside a data grid over 345 places. With a
// display the form shows until it is closed; without one (or with
// VX_BACKEND=headless) the walk-through runs with injected input and says
// what each step did. Under a virtual X server,
//   VertGridDemo --check [--screenshot FILE.png]
// runs the same steps with real input (xdotool).
#include <iostream>

#include "demos/VertGridDemo/VertGridDemoSteps.h"

using namespace vx;
using namespace vx::demo;
using namespace vx::vertgriddemo;

namespace {

int Walk(bool RealInput, const String& ShotFile) {
  std::unique_ptr<TDemoInput> Input = RealInput ? NewXdotoolDemoInput() : NewHeadlessDemoInput();
  std::unique_ptr<TForm1> Form(CreateForm1(nullptr));
  Form->Show();
  Input->Settle({}, 300);
  // What the form starts with; the steps leave it as they found it.
  const String Line = Summary(Form.get());
  bool All = PrintDemoSteps(std::cout, RunSteps(Form.get(), *Input));
  if (!ShotFile.empty()) {
    // The picture shows the form, not the hint of the last button pressed.
    Application()->CancelHint();
    Input->Settle({}, 300);
    const bool Shot = SaveScreenPicture(Form.get(), ShotFile);
    std::cout << (Shot ? "  ok   screenshot written to " : "  FAIL screenshot to ") << ShotFile << "\n";
    All &= Shot;
  }
  std::cout << Line << "\n" << (All ? "Every step passed." : "Some steps failed.") << "\n";
  return All ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  return RunDemoProgram(argc, argv, "VertGridDemo", Walk, [] { return CreateForm1(Application()); });
}
