#pragma once
// The steps a user takes through PivotGridVx.SimpleDemo, run with any input
// (demos/common/DemoInput.h): injected on the headless backend or real
// input from xdotool on a display. What the grid draws is read back from
// the screen.

#include <vector>

#include "demos/PivotSimpleDemo/MainForm.h"
#include "demos/common/DemoInput.h"

namespace vx::demo {

// Runs the steps on a shown form. A step that fails is reported and the
// next one still runs.
std::vector<TDemoStepResult> RunPivotSimpleDemoSteps(pivotsimple::TForm1* Form, TDemoInput& Input);

// The detail cells of the pivot shown on the screen, and how many of them
// and of the other cells carry a circle in the form's sign colour there.
struct TPivotCircleCount {
  Integer Shown = 0;           // data cells in full view
  Integer Above = 0;           // detail cells above the threshold
  Integer Circled = 0;         // detail cells with a circle
  Integer WronglyCircled = 0;  // circled but not above, or not detail cells
  Integer TotalsAbove = 0;     // subtotal and total cells above the threshold
};
TPivotCircleCount CountPivotCircles(pivotsimple::TForm1* Form);

}  // namespace vx::demo
