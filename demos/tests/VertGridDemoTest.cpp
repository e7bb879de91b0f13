// VertGridDemo as a user meets it: the form read from its stored form, the
// walk-through with injected input, and the move buttons following the
// current row of the vertical grid.

#include <gtest/gtest.h>

#include "dbgrid/DBGridColumnsVx.h"
#include "dbgrid/DBGridVx.h"
#include "demos/VertGridDemo/VertGridDemoSteps.h"
#include "memtable/MemTableVx.h"
#include "platform/db/Fields.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/tests/FormTearDownSupport.h"
#include "vertgrid/DBVertGridCompanionsVx.h"
#include "vertgrid/DBVertGridRowsVx.h"
#include "vertgrid/DBVertGridsVx.h"

namespace vx::test {
// A namespace of its own: the tests of the demos build in one unit.
namespace vertgrid {

using vertgriddemo::TForm1;

class VertGridDemo : public ::testing::Test {
 protected:
  void SetUp() override {
    Input = demo::NewHeadlessDemoInput();
    ASSERT_NE(Input, nullptr);
    Form = vertgriddemo::CreateForm1(nullptr);
    F = static_cast<TForm1*>(Form);
    Form->Show();
    Input->Settle({}, 200);
  }
  void TearDown() override {
    FreeTestForm(Form);
    Input.reset();
  }

  // A click on the data cell of the vertical grid's row Row.
  void ClickRow(Integer Row) {
    TDBVertGridVx* G = F->DBVertGridVx1;
    const TRect R = G->CellRect(G->ColCount() - 1, Row, false, true);
    Input->Click(G->ClientToScreen(TPoint(R.Right - 12, (R.Top + R.Bottom) / 2)));
    Input->Settle({}, 100);
  }
  Integer CategoryRow(const char* Name) {
    TDBVertGridCategoryTreeListVx* Tree = F->DBVertGridVx1->RowCategories()->CurrentCategoryTree();
    return Tree->FlatIndexOfNode(Tree->CategoryTreeNodeByName(Name));
  }

  TForm* Form = nullptr;
  TForm1* F = nullptr;
  std::unique_ptr<demo::TDemoInput> Input;
};

TEST_F(VertGridDemo, TheStoredFormHoldsThePlacesAndTheWalkThroughPasses) {
  TMemTableVx* T = F->MemTableVx2;
  ASSERT_EQ(T->RecordCount(), 345);
  EXPECT_EQ(T->FieldCount(), 19);
  // Every record is checked or not, nothing in between.
  Integer Checked = 0;
  for (T->First(); !T->Eof(); T->Next()) {
    const String V = T->FieldByName("is_checked")->AsString();
    ASSERT_TRUE(V == "Y" || V == "N") << V;
    Checked += V == "Y";
  }
  EXPECT_GT(Checked, 0);
  EXPECT_LT(Checked, 345);
  T->First();

  // The rows in the stored order, the data grid with is_checked twice, the
  // second one a check box; its group panel takes room above the titles.
  TDBVertGridRowsVx* Rows = F->DBVertGridVx1->Rows();
  ASSERT_EQ(Rows->Count(), 19);
  const char* FirstRows[] = {"gname", "latitude", "geonameid", "asciiname", "longitude", "feature_class"};
  for (Integer I = 0; I < 6; ++I) EXPECT_EQ(Rows->Items(I)->FieldName(), FirstRows[I]);
  TDBGridColumnsVx* Cols = F->DBGridVx1->Columns();
  ASSERT_EQ(Cols->Count(), 20);
  EXPECT_FALSE(Cols->Columns(1)->Checkboxes());
  EXPECT_TRUE(Cols->Columns(2)->Checkboxes());
  EXPECT_EQ(Cols->Columns(2)->KeyList()->Text(), "Y\nN\n");
  EXPECT_GT(F->DBGridVx1->OutBoundaryData()->TopIndent(), 0);

  const String Summary = vertgriddemo::Summary(F);
  EXPECT_EQ(Summary,
            "VertGridDemo: 345 records; vertical grid grouped by category: Main Data 3, Location 2, Code 8, Rest data "
            "6 rows; data grid 20 columns");
  const std::vector<demo::TDemoStepResult> Steps = vertgriddemo::RunSteps(F, *Input);
  ASSERT_EQ(Steps.size(), 9u);
  for (const demo::TDemoStepResult& S : Steps) EXPECT_TRUE(S.Passed) << S.Name << ": " << S.Report;
  // The steps leave the form as they found it.
  EXPECT_EQ(vertgriddemo::Summary(F), Summary);
}

// The move buttons follow the current row, not only the last regrouping:
// a category row made current after a field row enables them again, and
// they move it.
TEST_F(VertGridDemo, MoveButtonsFollowTheCurrentRow) {
  TDBVertGridVx* G = F->DBVertGridVx1;
  ClickRow(CategoryRow("Location") + 1);
  F->RegroupData();
  ASSERT_NE(G->FieldRowAtRow(G->Row()), nullptr);
  EXPECT_FALSE(F->ToolButton5->Enabled());
  EXPECT_FALSE(F->ToolButton7->Enabled());

  ClickRow(CategoryRow("Location"));
  ASSERT_EQ(G->FieldRowAtRow(G->Row()), nullptr);
  EXPECT_TRUE(F->ToolButton5->Enabled());
  EXPECT_TRUE(F->ToolButton7->Enabled());
  F->ToolButton7->Click();
  TDBVertGridCategoryTreeNodeVx* Location = G->RowCategories()->CurrentCategoryTree()->CategoryTreeNodeByName("Location");
  EXPECT_EQ(Location->GetIndex(), 0);
  EXPECT_EQ(G->RowCategories()->CurNode(), Location);
  // Up from the top does nothing.
  F->ToolButton7->Click();
  EXPECT_EQ(Location->GetIndex(), 0);

  ClickRow(CategoryRow("Location") + 1);
  EXPECT_FALSE(F->ToolButton5->Enabled());
  // A click on a disabled move button changes nothing either.
  F->ToolButton5->Click();
  EXPECT_EQ(Location->GetIndex(), 0);
}

}  // namespace vertgrid
}  // namespace vx::test
