// The grid's row detail panel is a part the grid makes when the panel is
// first switched on: a grid worked without it (keys, paging, clicks, a
// resize and a repaint) makes none and its rows keep the data height; the
// first switch makes it once, and the grid keeps it over opening and
// closing by the sign and the panel switched off and on.

#include <gtest/gtest.h>

#include "dbgrid/tests/DBGridTestSupport.h"
#include "platform/win/Input.h"

namespace vx::test {
namespace {

class DetailPanelPartTest : public DBGridFixture {
 protected:
  void SetUp() override {
    DBGridFixture::SetUp();
    Grid->SetFocus();
    Pump();
  }
  void Key(Word K) {
    Headless->KeyPress(K, {});
    Pump();
  }
  // A click on the detail panel's sign of the current row.
  void ClickSign() {
    const TRect Cell = Grid->CellRect(Grid->IndicatorOffset(), Grid->Row());
    Click(bmbLeft, Grid->ClientToScreen(TPoint(Cell.Left + Grid->DetailPanelSignWidth() / 2,
                                               (Cell.Top + Cell.Bottom) / 2)));
  }
  bool EveryDataRowHasTheDataHeight() {
    for (Integer R = Grid->TopDataOffset(); R < Grid->RowCount(); ++R)
      if (Grid->RowHeights(R) != Grid->DefaultRowHeight()) return false;
    return true;
  }
};

TEST_F(DetailPanelPartTest, AGridWhosePanelIsNeverSwitchedOnMakesNone) {
  Key(VK_DOWN);
  Key(VK_NEXT);
  Key(VK_END);
  Key(VK_HOME);
  const TRect Cell = Grid->CellRect(Grid->IndicatorOffset(), Grid->TopDataOffset() + 2);
  Click(bmbLeft, Grid->ClientToScreen(TPoint(Cell.Left + 3, (Cell.Top + Cell.Bottom) / 2)));
  Grid->SetBounds(Grid->Left(), Grid->Top(), Grid->Width() + 30, Grid->Height() - 40);
  Grid->Repaint();
  Pump();
  // Settings that do not switch it on.
  Grid->RowDetailPanel()->SetHeight(60);
  Grid->RowDetailPanel()->SetVisible(true);
  Pump();
  EXPECT_EQ(Grid->DetailPanelPart(), nullptr);
  EXPECT_FALSE(Grid->RowDetailPanelControl()->Visible());
  EXPECT_TRUE(EveryDataRowHasTheDataHeight());
}

TEST_F(DetailPanelPartTest, SwitchingOnMakesItOnceAndTheGridKeepsIt) {
  Grid->RowDetailPanel()->SetActive(true);
  Pump();
  TDBGridDetailPanelVx* Part = Grid->DetailPanelPart();
  ASSERT_NE(Part, nullptr);
  EXPECT_EQ(Part->OpenRow(), -1);
  ClickSign();
  ASSERT_TRUE(Grid->RowDetailPanel()->Visible());
  EXPECT_TRUE(Grid->RowDetailPanelControl()->Visible());
  EXPECT_EQ(Part->OpenRow(), Grid->Row());
  EXPECT_GT(Grid->RowHeights(Grid->Row()), Grid->DefaultRowHeight());
  ClickSign();
  EXPECT_FALSE(Grid->RowDetailPanel()->Visible());
  EXPECT_EQ(Part->OpenRow(), -1);
  EXPECT_TRUE(EveryDataRowHasTheDataHeight());
  // Open, then switched off: the row gets its height back, the part stays.
  ClickSign();
  ASSERT_TRUE(Grid->RowDetailPanel()->Visible());
  Grid->RowDetailPanel()->SetActive(false);
  Pump();
  EXPECT_EQ(Grid->DetailPanelPart(), Part);
  EXPECT_FALSE(Grid->RowDetailPanelControl()->Visible());
  EXPECT_TRUE(EveryDataRowHasTheDataHeight());
  Grid->RowDetailPanel()->SetActive(true);
  Pump();
  EXPECT_EQ(Grid->DetailPanelPart(), Part);
  // The form goes with the part made.
}

}  // namespace
}  // namespace vx::test
