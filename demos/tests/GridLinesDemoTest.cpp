// GridLinesDemo as a user meets it: the form read from its stored form, the
// walk-through with injected input, and sorting set by title clicks and
// taken off again.

#include <gtest/gtest.h>

#include "dbgrid/DBGridColumnsVx.h"
#include "dbgrid/DBGridVx.h"
#include "demos/GridLinesDemo/GridLinesDemoSteps.h"
#include "memtable/MemTableVx.h"
#include "platform/db/Fields.h"
#include "platform/vcl/tests/FormTearDownSupport.h"

namespace vx::test {
// A namespace of its own: the tests of the demos build in one unit.
namespace gridlines {

using gridlinesdemo::TForm1;

class GridLinesDemo : public ::testing::Test {
 protected:
  void SetUp() override {
    Input = demo::NewHeadlessDemoInput();
    ASSERT_NE(Input, nullptr);
    F = gridlinesdemo::CreateForm1(nullptr);
    Form = F;
    Form->Show();
    Input->Settle({}, 200);
  }
  void TearDown() override {
    FreeTestForm(Form);
    Input.reset();
  }

  String Names() {
    String S;
    for (F->MemTableVx1->First(); !F->MemTableVx1->Eof(); F->MemTableVx1->Next())
      S += String(S.empty() ? "" : ", ") + F->MemTableVx1->FieldByName("Name")->AsString();
    return S;
  }
  void ClickTitle(TDBGridVx* G, Integer Column) {
    F->ScrollBox1->ScrollInView(G);
    Input->Settle({}, 700);
    const TRect R = G->CellRect(G->DataToRawColumn(Column), 0, false, true);
    Input->Click(G->ClientToScreen(TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2)));
    Input->Settle({}, 100);
  }

  TForm* Form = nullptr;
  TForm1* F = nullptr;
  std::unique_ptr<demo::TDemoInput> Input;
};

TEST_F(GridLinesDemo, TheStoredFormShowsTwoCountriesInEightGridsAndTheWalkThroughPasses) {
  // The scroll box of the stored form fills the form.
  EXPECT_EQ(F->ScrollBox1->Align(), alClient);
  EXPECT_EQ(F->ScrollBox1->Width(), F->ClientWidth());
  EXPECT_EQ(F->ScrollBox1->Height(), F->ClientHeight());
  EXPECT_EQ(F->Caption(), "DBGridVx.ExtendVerLines Demo");
  ASSERT_EQ(Names(), "El Salvador, Jamaica");
  F->MemTableVx1->First();
  EXPECT_EQ(F->MemTableVx1->FieldByName("Area")->AsFloat(), 20865.0);
  F->MemTableVx1->Next();
  EXPECT_EQ(F->MemTableVx1->FieldByName("Area")->AsFloat(), 11424.0);

  // Lines below the last row where the rows have them, but in the third grid.
  for (std::size_t I = 0; I < F->Grids.size(); ++I) {
    SCOPED_TRACE(I + 1);
    const bool InRows = gridlinesdemo::VerticalLineInDataRows(F, F->Grids[I]);
    EXPECT_EQ(InRows, I < 6);
    EXPECT_EQ(gridlinesdemo::VerticalLineInEmptyArea(F, F->Grids[I]), InRows && I != 2);
  }

  EXPECT_EQ(gridlinesdemo::Summary(F),
            "GridLinesDemo: 18 countries stored, 2 with an area below 100000 (El Salvador, Jamaica); 8 grids over "
            "them, 7 extending their vertical lines");
  const std::vector<demo::TDemoStepResult> Steps = gridlinesdemo::RunSteps(F, *Input);
  ASSERT_EQ(Steps.size(), 6u);
  for (const demo::TDemoStepResult& S : Steps) EXPECT_TRUE(S.Passed) << S.Name << ": " << S.Report;
}

// Each click re-sorts the one table under all eight grids; a column whose
// marker goes takes its grid's colour, the design colour of "Capital" is
// not brought back; the other grids' colours stay as they were.
TEST_F(GridLinesDemo, SortMarkersTintOnlyTheirGridAndLeaveTheColourOfTheGridBehind) {
  TDBGridVx* Seventh = F->Grids[6];
  TColumnVx* Capital = Seventh->Columns()->Columns(1);
  ASSERT_EQ(Capital->Color(), gridlinesdemo::SortMarkedColumnColor);
  ClickTitle(Seventh, 1);
  EXPECT_EQ(Names(), "Jamaica, El Salvador");
  EXPECT_EQ(Capital->Color(), gridlinesdemo::SortMarkedColumnColor);
  ClickTitle(Seventh, 3);
  EXPECT_EQ(Capital->Title()->SortMarker(), smNoneVx);
  EXPECT_EQ(Capital->Color(), Seventh->Color());
  EXPECT_EQ(Seventh->Columns()->Columns(3)->Color(), gridlinesdemo::SortMarkedColumnColor);
  // The area's first click sorts the largest first.
  EXPECT_EQ(Names(), "El Salvador, Jamaica");
  for (std::size_t I = 0; I < F->Grids.size(); ++I) {
    if (I == 6) continue;
    EXPECT_EQ(F->Grids[I]->Columns()->Columns(1)->Color(), I == 7 ? 16513010 : 16511978) << I + 1;
  }
  // Not sent by a grid: nothing happens.
  F->DBGridVx1SortMarkingChanged(F->MemTableVx1);
  EXPECT_EQ(Names(), "El Salvador, Jamaica");
}

}  // namespace gridlines
}  // namespace vx::test
