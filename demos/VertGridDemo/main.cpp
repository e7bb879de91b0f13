// VertGridDemo: a vertical grid beside a data grid over 345 places. With a
// display the form shows until it is closed; without one (or with
// VX_BACKEND=headless) the walk-through runs with injected input and says
// what each step did. Under a virtual X server,
//   VertGridDemo --check [--screenshot FILE.png]
// runs the same steps with real input (xdotool).
#include "demos/VertGridDemo/VertGridDemoSteps.h"
#include "demos/common/DemoForm.h"

using namespace vx;
using namespace vx::demo;
using namespace vx::vertgriddemo;

int main(int argc, char** argv) {
  const auto Steps = [](bool RealInput, const String& ShotFile) {
    return RunDemoFormSteps(
        RealInput, ShotFile, "VertGridDemo: a vertical grid beside a data grid over the same places:",
        [] { return CreateForm1(nullptr); },
        [](TForm* F, TDemoInput& In) { return RunSteps(static_cast<TForm1*>(F), In); },
        // The form, not the hint of the last button pressed.
        [](TForm*) { Application()->CancelHint(); }, [](TForm* F) { return Summary(static_cast<TForm1*>(F)); });
  };
  return RunDemoProgram(argc, argv, "VertGridDemo", Steps, [] { return CreateForm1(Application()); });
}
