#pragma once
// The walk-through of VertGridDemo: the steps a user takes through the
// form, run with any input (demos/common/DemoInput.h), and the line that
// sums up what the form holds.

#include <vector>

#include "demos/common/DemoInput.h"
#include "demos/VertGridDemo/MainForm.h"

namespace vx::vertgriddemo {

// Makes the form from its stored form (owned by AOwner).
TForm1* CreateForm1(TComponent* AOwner);

// "VertGridDemo: <records> records; vertical grid grouped by category:
// <category> <rows> rows, ...; data grid <columns> columns", the categories
// in the order the grid shows them.
String Summary(TForm1* Form);

// Runs the steps on a shown form: the start state, dragging a row into
// another category and back, releasing "Group by Category", grouping by
// empty or filled value and by data type, grouping by category again,
// moving the first category up and the last one down (nothing moves), one
// place down and back, and sorting the rows by caption and releasing it. A
// step that fails is reported and the next one still runs.
std::vector<demo::TDemoStepResult> RunSteps(TForm1* Form, demo::TDemoInput& Input);

}  // namespace vx::vertgriddemo
