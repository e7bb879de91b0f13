// PivotEditDemo: a pivot grid whose cells write back into the source
// records. With a display it shows its form until the window is closed;
// without one (or with VX_BACKEND=headless) it runs its steps with
// injected input and says what each did. Under a virtual X server,
//   PivotEditDemo --check [--screenshot FILE.png]
// runs the same steps with real input (xdotool).
#include "demos/PivotEditDemo/PivotEditDemoSteps.h"
#include "demos/common/DemoForm.h"
#include "platform/vcl/ComCtrls.h"

using namespace vx;
using namespace vx::demo;
using pivotedit::TForm1;

int main(int argc, char** argv) {
  Application()->SetTitle("PivotEditDemo");
  const auto Steps = [](bool RealInput, const String& ShotFile) {
    return RunDemoFormSteps(
        RealInput, ShotFile, "PivotEditDemo: device loads in a pivot grid that writes back into the records:",
        [] { return NewForm<TForm1>(nullptr); },
        [](TForm* F, TDemoInput& In) { return RunPivotEditDemoSteps(static_cast<TForm1*>(F), In); },
        // The pivot, as a user sees it after the edits.
        [](TForm* F) { static_cast<TForm1*>(F)->PageControl1->SetActivePage(static_cast<TForm1*>(F)->TabSheet1); });
  };
  return RunDemoProgram(argc, argv, "PivotEditDemo", Steps, [] { return NewForm<TForm1>(Application()); });
}
