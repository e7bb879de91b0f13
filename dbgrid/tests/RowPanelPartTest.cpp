// The grid's row panel is a part the grid makes when the panel is first
// pressed: a grid worked without the panel makes none, and so does one
// with the panel on that is only painted, keyed through, hovered and asked
// where its cells are; the first press on the panel makes it once, and the
// grid keeps it over drags, sizings and the panel switched off and on.

#include <gtest/gtest.h>

#include "dbgrid/tests/DBGridTestSupport.h"
#include "platform/win/Input.h"

namespace vx::test {
namespace {

class RowPanelPartTest : public DBGridFixture {
 protected:
  void SetUp() override {
    DBGridFixture::SetUp();
    Grid->SetOptionsVx(Grid->OptionsVx() + dghColumnMove);
    Grid->SetFocus();
    Pump();
  }
  void Key(Word K) {
    Headless->KeyPress(K, {});
    Pump();
  }
  TPoint Screen(Integer X, Integer Y) { return Grid->ClientToScreen(TPoint(X, Y)); }
  // A client point inside the title cell of column I of the panel.
  TPoint PanelTitle(Integer I) {
    const TRect M = Grid->RowPanelMasterCellRect(0);
    const TColumnVxInRowPanelPlacement& P = Grid->Columns()->Columns(I)->RowPlacement();
    return TPoint(M.Left + P.Left + 8, M.Top + P.Top + 4);
  }
  // Keys, the mouse moved over the titles and the data, a repaint and the
  // panel's hit tests: nothing that presses the panel.
  void WorkWithoutPressing() {
    Key(VK_DOWN);
    Key(VK_NEXT);
    Key(VK_RIGHT);
    Key(VK_HOME);
    for (Integer I = 0; I < Grid->Columns()->Count(); ++I) {
      Headless->MouseMove(Screen(PanelTitle(I).X, PanelTitle(I).Y));
      Pump();
    }
    const TRect Data = Grid->CellRect(Grid->IndicatorOffset(), Grid->TopDataOffset() + 1);
    Headless->MouseMove(Screen(Data.Left + 5, Data.Top + 3));
    Pump();
    Grid->Repaint();
    Pump();
    const TPoint P = PanelTitle(1);
    const TRect M = Grid->RowPanelMasterCellRect(0);
    TColumnVx* Hit = Grid->GetColumnInRowPanelAtPos(TPoint(P.X - M.Left, P.Y - M.Top), true);
    if (Grid->RowPanelActive()) {
      EXPECT_EQ(Hit, Grid->Columns()->Columns(1));
    }
    TGridStateVx State = gsNormalVx;
    Integer Index = -1, Pos = 0, Ofs = 0;
    Grid->CalcSizingStateForRowPanel(P.X, P.Y, State, Index, Pos, Ofs);
    Grid->ClampInViewRowPanelCell(2);
  }
};

TEST_F(RowPanelPartTest, AGridWhosePanelIsNeverPressedMakesNone) {
  // Without the panel: clicks in the titles and the data as well.
  WorkWithoutPressing();
  const TRect Title = Grid->CellRect(Grid->IndicatorOffset() + 1, 0);
  Click(bmbLeft, Screen((Title.Left + Title.Right) / 2, (Title.Top + Title.Bottom) / 2));
  const TRect Cell = Grid->CellRect(Grid->IndicatorOffset() + 1, Grid->TopDataOffset() + 1);
  Click(bmbLeft, Screen((Cell.Left + Cell.Right) / 2, (Cell.Top + Cell.Bottom) / 2));
  EXPECT_EQ(Grid->RowPanelPart(), nullptr);
  // With the panel on, only painted, keyed through and hovered.
  Grid->GridRowPanel()->SetActive(true);
  Pump();
  ASSERT_TRUE(Grid->RowPanelActive());
  WorkWithoutPressing();
  EXPECT_FALSE(Grid->RowPanelTitleCellDragging());
  EXPECT_EQ(Grid->RowPanelPart(), nullptr);
}

TEST_F(RowPanelPartTest, TheFirstPressMakesItOnceAndTheGridKeepsItOverDragsAndSizings) {
  Grid->GridRowPanel()->SetActive(true);
  Pump();
  const TPoint First = PanelTitle(0);
  Click(bmbLeft, Screen(First.X, First.Y));
  TDBGridRowPanelVx* Part = Grid->RowPanelPart();
  ASSERT_NE(Part, nullptr);
  // A title cell dragged to the front of its line and dropped.
  const TPoint From = PanelTitle(2);
  Headless->MouseDown(bmbLeft, Screen(From.X, From.Y));
  Pump();
  Headless->MouseMove(Screen(From.X - 10, From.Y));
  Pump();
  EXPECT_TRUE(Grid->RowPanelTitleCellDragging());
  Headless->MouseMove(Screen(First.X - 6, First.Y));
  Pump();
  Headless->MouseUp(bmbLeft, Screen(First.X - 6, First.Y));
  Pump();
  EXPECT_FALSE(Grid->RowPanelTitleCellDragging());
  EXPECT_EQ(Grid->GridState(), gsNormalVx);
  EXPECT_EQ(Grid->RowPanelPart(), Part);
  // The first cell sized at its right edge.
  TColumnVx* Sized = Grid->Columns()->Columns(0);
  const TRect M = Grid->RowPanelMasterCellRect(0);
  const Integer Right = M.Left + Sized->RowPlacement().Left + Sized->RowPlacement().Width;
  const Integer Y = M.Top + Sized->RowPlacement().Top + 4;
  const Integer Before = Sized->Width();
  Headless->MouseDown(bmbLeft, Screen(Right, Y));
  Pump();
  Headless->MouseMove(Screen(Right + 20, Y));
  Pump();
  Headless->MouseUp(bmbLeft, Screen(Right + 20, Y));
  Pump();
  EXPECT_EQ(Sized->Width(), Before + 20);
  EXPECT_EQ(Grid->RowPanelPart(), Part);
  // Off and on again: the same part.
  Grid->GridRowPanel()->SetActive(false);
  Pump();
  Grid->GridRowPanel()->SetActive(true);
  Pump();
  Click(bmbLeft, Screen(PanelTitle(1).X, PanelTitle(1).Y));
  EXPECT_EQ(Grid->RowPanelPart(), Part);
  // The form goes with the part made.
}

}  // namespace
}  // namespace vx::test
