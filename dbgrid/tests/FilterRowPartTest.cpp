// The grid's filter row is a part the grid makes when it is first used: a
// grid worked without it (keys, clicks, focus in and out, sorting, a
// filter set and removed through the columns) makes none, also with the
// row shown; entering the row makes it once, and the grid keeps it until
// it goes, also while its editor is open.

#include <gtest/gtest.h>

#include "dbgrid/tests/DBGridTestSupport.h"
#include "platform/vcl/StdCtrls.h"

namespace vx::test {
namespace {

class FilterRowPartTest : public DBGridFixture {
 protected:
  void SetUp() override {
    DBGridFixture::SetUp();
    Other = new TEdit(Form);
    Other->SetParent(Form);
    Other->SetBounds(0, 300, 100, 24);
    Grid->SetFocus();
    Pump();
  }
  void Key(Word K, TKeyModifiers M = {}) {
    Headless->KeyPress(K, M);
    Pump();
  }
  // Keys, a click in the data, focus away and back, a sort marker set and
  // cleared: what an application does with a grid whose filter row it does
  // not use. It ends on the first record.
  void WorkWithoutTheFilterRow() {
    Key(VK_DOWN);
    Key(VK_NEXT);
    Key(VK_HOME, TKeyModifiers{kmCtrl});
    Key(VK_DOWN);
    Key(VK_UP);  // back onto the first record, not into the filter row
    Key(VK_RIGHT);
    const TRect Cell = Grid->CellRect(1, Grid->TopDataOffset() + 1);
    Click(bmbLeft, Grid->ClientToScreen(TPoint{(Cell.Left + Cell.Right) / 2, (Cell.Top + Cell.Bottom) / 2}));
    Other->SetFocus();
    Pump();
    Grid->SetFocus();
    Pump();
    TColumnVx* Name = Grid->VisibleColumns()->Columns(1);
    Name->Title()->SetSortMarker(smUpVx);
    Name->Title()->SetSortMarker(smNoneVx);
    Grid->Repaint();
    Pump();
  }
  TEdit* Other = nullptr;
};

TEST_F(FilterRowPartTest, AGridWorkedWithoutItsFilterRowMakesNone) {
  for (const bool Shown : {false, true}) {
    SCOPED_TRACE(Shown ? "row shown" : "row hidden");
    Grid->STFilter()->SetVisible(Shown);
    Pump();
    WorkWithoutTheFilterRow();
    EXPECT_EQ(Grid->FilterRow(), nullptr);
    EXPECT_FALSE(Grid->FilterEditMode());
    EXPECT_FALSE(Grid->InTitleFilterListboxVisible());
    EXPECT_EQ(Grid->InTitleFilterListboxColumn(), nullptr);
    EXPECT_EQ(Grid->InplaceFilterEdit(), nullptr);
  }
  // Asking about the row and taking a list away that never opened make
  // nothing either.
  Grid->SetFilterEditMode(false);
  Grid->StopEditFilter();
  Grid->UpdateFilterEdit(true);
  Grid->SetInTitleFilterListbox(nullptr, nullptr);
  EXPECT_FALSE(Grid->CanFilterEditShow());
  EXPECT_TRUE(Grid->CanFilterCol(1));
  EXPECT_EQ(Grid->GetFilterValue(1), "");
  EXPECT_EQ(Grid->FilterRow(), nullptr);
}

TEST_F(FilterRowPartTest, EnteringTheRowMakesItOnceAndTheGridKeepsIt) {
  Grid->STFilter()->SetVisible(true);
  Pump();
  DS->First();
  Key(VK_UP);
  ASSERT_TRUE(Grid->FilterEditMode());
  TDBGridFilterRowVx* Part = Grid->FilterRow();
  ASSERT_NE(Part, nullptr);
  EXPECT_TRUE(Part->EditMode());
  Key(VK_DOWN);
  EXPECT_FALSE(Grid->FilterEditMode());
  EXPECT_EQ(Grid->FilterRow(), Part);
  WorkWithoutTheFilterRow();
  DS->First();
  Key(VK_UP);
  EXPECT_TRUE(Grid->FilterEditMode());
  EXPECT_EQ(Grid->FilterRow(), Part);
  // The form goes with the editor open.
}

}  // namespace
}  // namespace vx::test
