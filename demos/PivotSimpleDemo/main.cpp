// PivotGridVx.SimpleDemo: the steps of building a pivot grid over orders,
// with circles in the cells above a number. With a display it shows its
// form until the window is closed; without one (or with VX_BACKEND=headless) it runs its steps with
// injected input and says what each did. Under a virtual X server,
//   PivotGridVx.SimpleDemo --check [--screenshot FILE.png]
// runs the same steps with real input (xdotool).
#include <iostream>

#include "demos/PivotSimpleDemo/PivotSimpleDemoSteps.h"
#include "demos/common/DemoInput.h"
#include "platform/vcl/ComCtrls.h"

using namespace vx;
using namespace vx::demo;

namespace {

int RunSteps(bool RealInput, const String& ShotFile) {
  std::unique_ptr<TDemoInput> Input = RealInput ? NewXdotoolDemoInput() : NewHeadlessDemoInput();
  auto* Form = NewForm<pivotsimple::TForm1>(nullptr);
  Form->Show();
  Input->Settle({}, 300);
  std::cout << "PivotGridVx.SimpleDemo: 205 orders in a pivot grid, circles above a number:\n";
  bool All = PrintDemoSteps(std::cout, RunPivotSimpleDemoSteps(Form, *Input));
  if (!ShotFile.empty()) {
    // The pivot with its circles.
    Form->PageControl1->SetActivePage(Form->TabSheet1);
    Input->Settle({}, 300);
    const bool Shot = SaveScreenPicture(Form, ShotFile);
    std::cout << (Shot ? "  ok   screenshot written to " : "  FAIL screenshot to ") << ShotFile << "\n";
    All &= Shot;
  }
  delete Form;
  std::cout << (All ? "Every step passed." : "Some steps failed.") << "\n";
  return All ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Application()->SetTitle("PivotGridVx.SimpleDemo");
  return RunDemoProgram(argc, argv, "PivotGridVx.SimpleDemo", RunSteps,
                        [] { return NewForm<pivotsimple::TForm1>(Application()); });
}
