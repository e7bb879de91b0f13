// GridLinesDemo: eight data grids with different grid lines over the
// countries of the Americas smaller than 100000 square kilometres. With a
// display the form shows until it is closed; without one (or with
// VX_BACKEND=headless) the walk-through runs with injected input and says
// what each step did. Under a virtual X server,
//   GridLinesDemo --check [--screenshot FILE.png]
// runs the same steps with real input (xdotool).
#include "demos/GridLinesDemo/GridLinesDemoSteps.h"
#include "demos/common/DemoForm.h"

using namespace vx;
using namespace vx::demo;
using namespace vx::gridlinesdemo;

int main(int argc, char** argv) {
  const auto Steps = [](bool RealInput, const String& ShotFile) {
    return RunDemoFormSteps(
        RealInput, ShotFile, "GridLinesDemo: eight data grids with their own grid lines over one table:",
        [] { return CreateForm1(nullptr); },
        [](TForm* F, TDemoInput& In) { return RunSteps(static_cast<TForm1*>(F), In); },
        // The first grids, without the hint of the last title clicked.
        [](TForm* F) {
          Application()->CancelHint();
          static_cast<TForm1*>(F)->ScrollBox1->VertScrollBar()->SetPosition(0);
        },
        [](TForm* F) { return Summary(static_cast<TForm1*>(F)); });
  };
  return RunDemoProgram(argc, argv, "GridLinesDemo", Steps, [] { return CreateForm1(Application()); });
}
