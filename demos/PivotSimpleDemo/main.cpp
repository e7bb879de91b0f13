// PivotGridVx.SimpleDemo: the steps of building a pivot grid over orders,
// with circles in the cells above a number. With a display it shows its
// form until the window is closed; without one (or with
// VX_BACKEND=headless) it runs its steps with injected input and says what
// each did. Under a virtual X server,
//   PivotGridVx.SimpleDemo --check [--screenshot FILE.png]
// runs the same steps with real input (xdotool).
#include "demos/PivotSimpleDemo/PivotSimpleDemoSteps.h"
#include "demos/common/DemoForm.h"
#include "platform/vcl/ComCtrls.h"

using namespace vx;
using namespace vx::demo;
using pivotsimple::TForm1;

int main(int argc, char** argv) {
  Application()->SetTitle("PivotGridVx.SimpleDemo");
  const auto Steps = [](bool RealInput, const String& ShotFile) {
    return RunDemoFormSteps(
        RealInput, ShotFile, "PivotGridVx.SimpleDemo: 205 orders in a pivot grid, circles above a number:",
        [] { return NewForm<TForm1>(nullptr); },
        [](TForm* F, TDemoInput& In) { return RunPivotSimpleDemoSteps(static_cast<TForm1*>(F), In); },
        // The pivot with its circles.
        [](TForm* F) { static_cast<TForm1*>(F)->PageControl1->SetActivePage(static_cast<TForm1*>(F)->TabSheet1); });
  };
  return RunDemoProgram(argc, argv, "PivotGridVx.SimpleDemo", Steps, [] { return NewForm<TForm1>(Application()); });
}
