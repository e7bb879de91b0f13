#pragma once
// The steps a user takes through PivotEditDemo, run with any input
// (demos/common/DemoInput.h): injected on the headless backend or real
// input from xdotool on a display. They read the components' state
// directly to check what each did.

#include <vector>

#include "demos/PivotEditDemo/MainForm.h"
#include "demos/common/DemoInput.h"

namespace vx::demo {

// Runs the steps on a shown form. A step that fails is reported and the
// next one still runs.
std::vector<TDemoStepResult> RunPivotEditDemoSteps(pivotedit::TForm1* Form, TDemoInput& Input);

}  // namespace vx::demo
