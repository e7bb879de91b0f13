// The planner end to end: the walk-through's form (2,000 appointments of
// three resources in an in-memory table) driven by injected input on the
// headless backend, step by step.

#include <gtest/gtest.h>

#include "demos/planner/PlannerDemo.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/tests/FormTearDownSupport.h"
#include "platform/win/Headless.h"

namespace vx::test {
namespace {

class PlannerWalkThrough : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessDialogResponder()->Reset();
    Input = demo::NewHeadlessDemoInput();
    ASSERT_NE(Input, nullptr);
  }
  void TearDown() override {
    FreeTestForm(Form);
    Input.reset();
    HeadlessDialogResponder()->Reset();
  }
  TForm* Form = nullptr;
  std::unique_ptr<demo::TDemoInput> Input;
};

TEST_F(PlannerWalkThrough, EveryStepPasses) {
  auto* F = demo::CreatePlannerDemoForm(nullptr);
  Form = F;
  Form->Show();
  Input->Settle({}, 200);
  const std::vector<demo::TDemoStepResult> Steps = demo::RunPlannerDemoSteps(F, *Input);
  const std::vector<const char*> Names = {"the week",        "new appointment", "move and stretch", "delete",
                                          "calendar picker", "month view",      "year view",        "hoursline view",
                                          "print the week"};
  ASSERT_EQ(Steps.size(), Names.size());
  for (std::size_t I = 0; I < Steps.size(); ++I) {
    EXPECT_EQ(Steps[I].Name, Names[I]);
    EXPECT_TRUE(Steps[I].Passed) << Steps[I].Name << ": " << Steps[I].Report;
  }
}

}  // namespace
}  // namespace vx::test
