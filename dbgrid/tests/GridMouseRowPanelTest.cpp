// Presses, moves and releases of the data grid in row panel mode, injected
// on the headless backend: the grid's mouse handling hands them to the
// panel (a data cell press and its click, a title cell drag).

#include <gtest/gtest.h>

#include <vector>

#include "dbgrid/tests/DBGridTestSupport.h"
#include "platform/win/Input.h"
#include "toolctrls/GridToolCtrlsVx.h"

namespace vx::test {
namespace {

// ID (60) and NAME (100) on line 0, AMOUNT (80) on line 1.
class GridMouseRowPanelTest : public DBGridFixture {
 protected:
  void SetUp() override {
    DBGridFixture::SetUp();
    TDBGridColumnsVx* Cols = Grid->Columns();
    Cols->BeginUpdate();
    Cols->Clear();
    const struct {
      const char* Field;
      Integer Width, Line;
    } Defs[] = {{"ID", 60, 0}, {"NAME", 100, 0}, {"AMOUNT", 80, 1}};
    for (const auto& D : Defs) {
      TColumnVx* C = Cols->Add();
      C->SetFieldName(D.Field);
      C->SetWidth(D.Width);
      C->SetInRowLinePos(D.Line);
    }
    Cols->EndUpdate();
    Grid->GridRowPanel()->SetActive(true);
    Grid->SetOnCellClick([this](TColumnVx* C) { Clicked.push_back(C); });
    Pump();
  }
  // The screen point 5 pixels into a column's data cell in a grid row.
  TPoint DataCellPoint(Integer Index, Integer Row) {
    const TRect M = Grid->RowPanelMasterCellRect(Row);
    const TColumnVxInRowPanelPlacement& P = Grid->Columns()->Columns(Index)->RowPlacement();
    return Grid->ClientToScreen(TPoint(M.Left + P.DataCellLeft + 5, M.Top + P.Top + 3));
  }
  TPoint TitlePoint(Integer Index) {
    const TRect M = Grid->RowPanelMasterCellRect(0);
    const TColumnVxInRowPanelPlacement& P = Grid->Columns()->Columns(Index)->RowPlacement();
    return Grid->ClientToScreen(TPoint(M.Left + P.Left + 10, M.Top + P.Top + 4));
  }
  std::vector<TColumnVx*> Clicked;
};

TEST_F(GridMouseRowPanelTest, AClickOnAPanelCellMakesItCurrentAndClicksItsColumn) {
  const Integer Row = Grid->TopDataOffset() + 2;
  const TPoint P = DataCellPoint(2, Row);
  Headless->AdvanceClock(2000);
  Headless->MouseMove(P);
  Headless->MouseDown(bmbLeft, P);
  Pump();
  Headless->MouseUp(bmbLeft, P);
  Pump();
  EXPECT_EQ(Grid->Row(), Row);
  EXPECT_EQ(Grid->InRowPanelCol(), 2);
  ASSERT_EQ(Clicked.size(), 1u);
  EXPECT_EQ(Clicked[0], Grid->Columns()->Columns(2)) << "the panel's column, not the master cell's";
}

TEST_F(GridMouseRowPanelTest, DraggingATitleCellRunsThePanelsDragNotTheEnginesColumnMove) {
  Grid->SetOptionsVx(Grid->OptionsVx() + dghColumnMove);
  Pump();
  const TPoint From = TitlePoint(0);
  Headless->AdvanceClock(2000);
  Headless->MouseMove(From);
  Headless->MouseDown(bmbLeft, From);
  Pump();
  Headless->MouseMove(TPoint(From.X + 10, From.Y));
  Pump();
  EXPECT_TRUE(Grid->RowPanelTitleCellDragging());
  Headless->MouseMove(TPoint(From.X + 20, From.Y));
  Pump();
  EXPECT_TRUE(Grid->RowPanelTitleCellDragging());
  Headless->MouseUp(bmbLeft, TPoint(From.X + 20, From.Y));
  Pump();
  EXPECT_FALSE(Grid->RowPanelTitleCellDragging());
  EXPECT_EQ(Grid->GridState(), gsNormalVx);
  EXPECT_TRUE(Clicked.empty());
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_FALSE(Grid->MouseTracking());
  EXPECT_EQ(Grid->DBGridVxState(), TDBGridVxState::dgsNormal);
  EXPECT_EQ(vx::Screen()->Cursor(), crDefault);
  EXPECT_FALSE(GetDragBoxVx()->Visible()) << "the drag feedback is gone";
  EXPECT_FALSE(GetMoveLineVx()->Visible());
}

}  // namespace
}  // namespace vx::test
