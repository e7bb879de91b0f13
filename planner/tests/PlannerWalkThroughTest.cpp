// The planner end to end: the walk-through's form (2,000 appointments of
// three resources in an in-memory table) driven by injected input on the
// headless backend, step by step.

#include <gtest/gtest.h>

#include "demos/planner/PlannerDemo.h"
#include "memtable/MemTableVx.h"
#include "planner/PlannerDataVx.h"
#include "platform/db/Fields.h"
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

// The write-back is all or nothing: a change whose row went from the table
// behind the planner's back is refused with the row's key, the item keeps
// its values and the table its rows.
TEST_F(PlannerWalkThrough, AChangeWhoseRowIsGoneIsRefusedAndLosesNothing) {
  auto* F = demo::CreatePlannerDemoForm(nullptr, 50);
  Form = F;
  TMemTableVx* Table = F->Table();
  TPlannerDataItemVx* Item = F->ItemByID(7);
  ASSERT_NE(Item, nullptr);
  const String Title = Item->Title();
  ASSERT_TRUE(Table->Locate("ItemID", 7, TLocateOptions()));
  Table->Delete();
  try {
    Item->SetTitle("Renamed");
    ADD_FAILURE() << "the change was taken";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "The appointment 7 is not in the table");
  }
  EXPECT_EQ(Item->Title(), Title);
  EXPECT_EQ(Table->RecordCount(), 49);
  EXPECT_EQ(Table->State(), dsBrowse);
  // The other rows still take their changes.
  TPlannerDataItemVx* Other = F->ItemByID(8);
  ASSERT_NE(Other, nullptr);
  Other->SetTitle("Renamed");
  ASSERT_TRUE(Table->Locate("ItemID", 8, TLocateOptions()));
  EXPECT_EQ(Table->FieldByName("Title")->AsString(), "Renamed");
}

}  // namespace
}  // namespace vx::test
