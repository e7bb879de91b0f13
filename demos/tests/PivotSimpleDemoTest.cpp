// PivotGridVx.SimpleDemo as its program makes it: the orders of its stored
// form, the walk-through of the program, and circles that only detail
// cells ever carry, read from the headless screen.

#include <gtest/gtest.h>

#include "dbctrls/DBCtrlsVx.h"
#include "demos/PivotSimpleDemo/PivotSimpleDemoSteps.h"
#include "demos/tests/DemoTestSupport.h"
#include "memtable/MemTableVx.h"
#include "pivot/PivotGridsVx.h"
#include "platform/db/Fields.h"
#include "platform/vcl/StdCtrls.h"

namespace vx::demotest {
// A namespace of its own: the tests of the demos build in one unit.
namespace pivotsimple {

using demo::pivotsimple::TForm1;

class PivotSimpleDemoTest : public TDemoFormFixture<TForm1> {
 protected:
  void BuildByTheButtons() {
    for (TButton* B : {Form->bAddFields, Form->bDefDefaultStruct, Form->bLoadSourceData, Form->Button4}) B->Click();
    Input->Settle({}, 200);
  }
};

TEST_F(PivotSimpleDemoTest, TheStoredFormHolds205OrdersAndSomeSumsPass100000) {
  TMemTableVx* T = Form->MemTableVx1;
  ASSERT_TRUE(T->Active());
  EXPECT_EQ(T->RecordCount(), 205);
  ASSERT_EQ(T->FieldCount(), 21);
  for (Integer I = 0; I < T->FieldCount(); ++I) EXPECT_EQ(T->Fields()->Fields(I)->DisplayLabel(), T->Fields()->Fields(I)->FieldName());
  BuildByTheButtons();
  const demo::TPivotCircleCount C = demo::CountPivotCircles(Form);
  EXPECT_GT(C.Above, 0) << "a carrier's year paid in one way passes 100000";
  EXPECT_EQ(C.Circled, C.Above);
}

TEST_F(PivotSimpleDemoTest, TheWalkThroughPasses) {
  EXPECT_TRUE(AllStepsPassed(demo::RunPivotSimpleDemoSteps(Form, *Input)));
}

// With the threshold at 0 every detail cell passes it, and so does every
// total: only the detail cells carry a circle.
TEST_F(PivotSimpleDemoTest, NoCellOfAnotherGroupLevelCarriesACircleWhateverItsValue) {
  BuildByTheButtons();
  Form->DBNumberEditVx1->SetValue(Variant(0.0));
  Input->Settle({}, 200);
  ASSERT_EQ(Form->Threshold(), 0);
  const demo::TPivotCircleCount C = demo::CountPivotCircles(Form);
  EXPECT_GT(C.TotalsAbove, 0);
  EXPECT_GT(C.Circled, 0);
  EXPECT_EQ(C.Circled, C.Above);
  EXPECT_EQ(C.WronglyCircled, 0);
}

}  // namespace pivotsimple
}  // namespace vx::demotest
