#pragma once
// The walk-through of GridLinesDemo: the steps a user takes through the
// form, run with any input (demos/common/DemoInput.h), and the line that
// sums up what the form shows.

#include <vector>

#include "demos/GridLinesDemo/MainForm.h"
#include "demos/common/DemoInput.h"

namespace vx::gridlinesdemo {

// Makes the form from its stored form (owned by AOwner).
TForm1* CreateForm1(TComponent* AOwner);

// "GridLinesDemo: <stored> countries stored, <shown> with an area below
// 100000 (<names>); 8 grids over them, <n> extending their vertical lines".
String Summary(TForm1* Form);

// Whether a vertical line runs after the first column through the empty
// area below the last row / through the first row, read from what Grid
// shows on the screen (the form scrolls the grid into view).
bool VerticalLineInEmptyArea(TForm1* Form, TDBGridVx* Grid);
bool VerticalLineInDataRows(TForm1* Form, TDBGridVx* Grid);

// Runs the steps on a shown form: the two rows in every grid, the vertical
// lines in their empty areas, a title click sorting the shared table with
// only that grid's marked column tinted, the other direction, a marker
// put on "Capital" in another grid and taken off it again. A step that fails is reported
// and the next one still runs.
std::vector<demo::TDemoStepResult> RunSteps(TForm1* Form, demo::TDemoInput& Input);

}  // namespace vx::gridlinesdemo
