// The planner walk-through. With a display it shows the planner over 2,000
// appointments until the window is closed; without one (or with
// VX_BACKEND=headless) it runs the steps with injected input and says what
// each did. Under a virtual X server,
//   vexor-planner-demo --check [--screenshot FILE.png]
// runs the same steps with real input (xdotool) and keeps a picture of the
// planner as the steps leave it.
#include <iostream>

#include "demos/planner/PlannerDemo.h"

using namespace vx;
using namespace vx::demo;

namespace {

int RunSteps(bool RealInput, const String& ShotFile) {
  std::unique_ptr<TDemoInput> Input = RealInput ? NewXdotoolDemoInput() : NewHeadlessDemoInput();
  TPlannerDemoForm* Form = CreatePlannerDemoForm(nullptr);
  Form->Show();
  Input->Settle({}, 300);
  std::cout << "The planner over " << PlannerDemoItemCount << " appointments in memory:\n";
  bool All = PrintDemoSteps(std::cout, RunPlannerDemoSteps(Form, *Input));
  if (!ShotFile.empty()) {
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
  return RunDemoProgram(argc, argv, "vexor-planner-demo", RunSteps, [] { return CreatePlannerDemoForm(Application()); });
}
