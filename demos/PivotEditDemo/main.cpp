// PivotEditDemo: a pivot grid whose cells write back into the source
// records. With a display it shows its form until the window is closed;
// without one (or with VX_BACKEND=headless) it runs its steps with
// injected input and says what each did. Under a virtual X server,
//   PivotEditDemo --check [--screenshot FILE.png]
// runs the same steps with real input (xdotool).
#include <iostream>

#include "demos/PivotEditDemo/PivotEditDemoSteps.h"
#include "demos/common/DemoInput.h"
#include "platform/vcl/ComCtrls.h"

using namespace vx;
using namespace vx::demo;

namespace {

int RunSteps(bool RealInput, const String& ShotFile) {
  std::unique_ptr<TDemoInput> Input = RealInput ? NewXdotoolDemoInput() : NewHeadlessDemoInput();
  auto* Form = NewForm<pivotedit::TForm1>(nullptr);
  Form->Show();
  Input->Settle({}, 300);
  std::cout << "PivotEditDemo: device loads in a pivot grid that writes back into the records:\n";
  bool All = PrintDemoSteps(std::cout, RunPivotEditDemoSteps(Form, *Input));
  if (!ShotFile.empty()) {
    // The pivot, as a user sees it after the edits.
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
  Application()->SetTitle("PivotEditDemo");
  return RunDemoProgram(argc, argv, "PivotEditDemo", RunSteps,
                        [] { return NewForm<pivotedit::TForm1>(Application()); });
}
