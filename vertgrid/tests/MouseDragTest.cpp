// Dragging over the vertical grid: a drag from a data cell selects the data
// cells of the rows between (scrolling on the virtual clock beyond the
// rows), a drag from a label cell moves the current row, cancel mode ends
// either; the base grid's timed scroll steps records; a moved grid row
// moves its field row.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/win/Headless.h"
#include "platform/win/Input.h"
#include "platform/win/Messages.h"
#include "vertgrid/tests/VertGridTestSupport.h"

namespace vx::test {
namespace {

// Sends mouse messages straight to the grid and reads back its tracking flag, selecting state,
// selection, current row and scroll position. A test reads as a press, some moves and a release,
// with cells turned into client points on the way. SetUp binds the rows, focuses the grid and puts
// the current row at 0, which serves as the anchor of most drags. Timed scrolling is driven by
// advancing the virtual clock, so positions can be compared to the pixel. The last tests leave
// selecting aside and check record steps and the moving of rows.
class VertGridMouseDrag : public VertGridFixture {
 protected:
  void SetUp() override {
    VertGridFixture::SetUp();
    BindWithRows();
    Grid->SetFocus();
    Pump();
    Grid->MoveCurRow(0, 0);
  }
  // DX and DY count from the cell's top left corner. DX matters in a label cell, where the same
  // press moves the current row or selects rows depending on whether it hits the row selection
  // strip. The rectangle is read on each call, so the point follows a grid that has scrolled or
  // changed its size.
  TPoint At(Integer ACol, Integer ARow, Integer DX = 30, Integer DY = 4) {
    const TRect R = Grid->CellRect(ACol, ARow);
    return TPoint(R.Left + DX, R.Top + DY);
  }
  // MAKELPARAM keeps 16 bits of each coordinate. A point above the grid, such as Y = -10, works
  // because mouse coordinates are read back as signed words.
  void Send(UINT Msg, WPARAM Keys, const TPoint& P) { Grid->Perform(Msg, Keys, MAKELPARAM(P.X, P.Y)); }
  void Down(const TPoint& P) { Send(WM_LBUTTONDOWN, MK_LBUTTON, P); }
  void Move(const TPoint& P) { Send(WM_MOUSEMOVE, MK_LBUTTON, P); }
  // The key state of a release no longer holds the left button.
  void Up(const TPoint& P) { Send(WM_LBUTTONUP, 0, P); }
  // The grid rows whose data cell is selected.
  std::vector<Integer> SelectedDataRows() {
    std::vector<Integer> Rows;
    for (Integer R = 0; R < Grid->RowCount(); ++R)
      if (Grid->Selection()->IsCellSelected(Grid->DataColOffset(), R)) Rows.push_back(R);
    return Rows;
  }
};

TEST_F(VertGridMouseDrag, ADragFromADataCellSelectsTheCellsOfTheRowsBetween) {
  Grid->SetAllowedSelections({vgstRectangleVx});
  ASSERT_EQ(Grid->RowCount(), 4);
  Down(At(1, 0));
  EXPECT_TRUE(Grid->Tracking());
  EXPECT_EQ(Grid->VertGridState(), vdgsNormalVx) << "no rectangle before the mouse leaves the row";
  struct TStep {
    Integer Row;
    std::vector<Integer> Selected;
  };
  // The drag goes out, back, onto the anchor and out again, which selects three rows, two, none
  // and then all four. The state stays dgsRectSelecting even while the rectangle is empty.
  const TStep Steps[] = {
      {2, {0, 1, 2}}, {1, {0, 1}},
      // Back on the pressed row the rectangle shrinks to nothing.
      {0, {}},        {3, {0, 1, 2, 3}},
  };
  for (const TStep& S : Steps) {
    SCOPED_TRACE(testing::Message() << "over row " << S.Row);
    Move(At(1, S.Row));
    EXPECT_EQ(Grid->VertGridState(), dgsRectSelecting);
    EXPECT_EQ(SelectedDataRows(), S.Selected);
    EXPECT_EQ(Grid->Row(), 0) << "the current row stays the anchor";
  }
  // The release is over the same row as the last step, so it must not change the rectangle.
  Up(At(1, 3));
  EXPECT_FALSE(Grid->Tracking());
  EXPECT_EQ(Grid->VertGridState(), vdgsNormalVx);
  EXPECT_EQ(Grid->Selection()->SelectionType(), vgstRectangleVx);
  EXPECT_EQ(SelectedDataRows(), (std::vector<Integer>{0, 1, 2, 3})) << "the release keeps the rectangle";
  EXPECT_FALSE(Grid->Selection()->IsCellSelected(0, 1)) << "label cells are never in a rectangle";
}

TEST_F(VertGridMouseDrag, WhatAPressTracksDependsOnItsColumnAndTheAllowedSelections) {
  struct TCase {
    const char* Name;
    TDBVertGridAllowedSelectionsVx Allowed;
    Integer Col;
    bool Tracks;
    Integer RowAfterMove;  // after a move over row 2
    TDBVertGridStateVx State;
  };
  // Each case presses on row 0 and moves over row 2. From a data cell the current row stays at 0
  // whether or not a rectangle starts; from a label cell it follows the mouse to 2, since X = 5
  // misses the selection strip.
  const TCase Cases[] = {
      {"data cell, rectangles allowed", {vgstRectangleVx}, 1, true, 0, dgsRectSelecting},
      {"data cell, rows only", {vgstRowsVx}, 1, false, 0, vdgsNormalVx},
      {"label cell, rows only", {vgstRowsVx}, 0, true, 2, vdgsNormalVx},
      {"label cell, rectangles allowed", {vgstRectangleVx}, 0, true, 2, vdgsNormalVx},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // The cases share one grid, and the label cases leave it on row 2, so the selection and the
    // current row are reset first.
    Grid->ClearSelection();
    Grid->MoveCurRow(0, 0);
    Grid->SetAllowedSelections(C.Allowed);
    // Left of the row selection strip.
    Down(At(C.Col, 0, 5));
    EXPECT_EQ(Grid->Tracking(), C.Tracks);
    Move(At(C.Col, 2, 5));
    EXPECT_EQ(Grid->Row(), C.RowAfterMove);
    EXPECT_EQ(Grid->VertGridState(), C.State);
    Up(At(C.Col, 2, 5));
    EXPECT_FALSE(Grid->Tracking());
  }
}

TEST_F(VertGridMouseDrag, BelowTheRowsTheRectangleReachesTheLastRowAndTheGridScrollsOnTheClock) {
  Grid->SetAllowedSelections({vgstRectangleVx});
  // Room for a little more than one row.
  Grid->SetHeight(Grid->RowHeights(0) + Grid->RowHeights(0) / 2 + 4);
  Pump();
  const Integer Bottom = Grid->VertAxis()->GridClientStop();
  // With less than three row heights in view the last row is out of sight. It can be selected
  // below only because a point under the rows counts as the last row.
  ASSERT_LT(Bottom, Grid->RowHeights(0) * 3);
  Down(At(1, 0));
  // Ten pixels past the edge is the distance that sets the scroll step.
  Move(TPoint(40, Bottom + 10));
  EXPECT_EQ(SelectedDataRows(), (std::vector<Integer>{0, 1, 2, 3}));
  ASSERT_NE(Grid->AutoScrollTimer(), nullptr);
  EXPECT_TRUE(Grid->AutoScrollTimer()->Enabled());
  EXPECT_EQ(Grid->AutoScrollTimer()->Interval(), 150u);
  // The first 10 pixels are scrolled by the move itself, before the timer has ticked.
  const Int64 Scrolled = Grid->VertAxis()->RolStartVisPos();
  EXPECT_EQ(Scrolled, 10) << "10 pixels below the rows scroll 10 pixels";
  // 149 and then 2 make 151, just past one interval of 150 and far from the second at 300, so
  // exactly one more step is due: from 10 to 20.
  AdvanceTimeAndProcess(149);
  EXPECT_EQ(Grid->VertAxis()->RolStartVisPos(), Scrolled) << "not before the interval";
  AdvanceTimeAndProcess(2);
  EXPECT_EQ(Grid->VertAxis()->RolStartVisPos(), Scrolled + 10);
  Up(TPoint(40, Bottom + 10));
  EXPECT_FALSE(Grid->AutoScrollTimer()->Enabled());
  EXPECT_EQ(Grid->Row(), 0);
}

TEST_F(VertGridMouseDrag, AboveTheRowsARowSelectionScrollsUpByTheDistanceOnEachTick) {
  Grid->SetAllowedSelections({vgstRowsVx});
  // With a label column of 20 pixels, X = 15 falls on the row selection strip, and the press
  // starts a row selection.
  Grid->SetLabelColWidth(20);
  Grid->SetHeight(Grid->RowHeights(0) + 4);
  Pump();
  // The place really reached is read back, as the scroll may stop short of the 1000 asked for. It
  // must be at least 30 for the steps of 10 below to be exact.
  Grid->SafeScrollData(0, 1000);
  const Int64 Start = Grid->VertAxis()->RolStartVisPos();
  ASSERT_GE(Start, 30);
  const Integer Top = Grid->TopRow();
  // The top row may be partly scrolled out of view, so the press is placed 3 pixels above its
  // lower edge instead of near its upper one.
  Down(At(0, Top, 15, Grid->RowHeights(Top) - 3));
  ASSERT_EQ(Grid->VertGridState(), dgsRowSelecting);
  Move(TPoint(15, -10));
  EXPECT_EQ(Grid->VertAxis()->RolStartVisPos(), Start - 10);
  EXPECT_EQ(Grid->AutoScrollTimer()->Interval(), 150u);
  AdvanceTimeAndProcess(150);
  EXPECT_EQ(Grid->VertAxis()->RolStartVisPos(), Start - 20);
  // While the timer runs a move only notes the mouse; the next tick scrolls
  // by the new distance, and from 40 pixels on the timer fires on every tick.
  Move(TPoint(15, -40));
  EXPECT_EQ(Grid->VertAxis()->RolStartVisPos(), Start - 20);
  // This tick scrolls by 40, on top of the 20 already done. With Start at 100 the position goes
  // from 80 to 40; with Start at 45 it would go from 25 to 0, which is why the expected value is
  // limited at 0.
  AdvanceTimeAndProcess(150);
  EXPECT_EQ(Grid->VertAxis()->RolStartVisPos(), std::max<Int64>(0, Start - 60));
  // The computed interval is 0 at this distance, but the timer reports 1, so the two are checked
  // separately.
  EXPECT_EQ(TCustomDBVertGridVx::AutoScrollInterval(40), 0);
  EXPECT_EQ(Grid->AutoScrollTimer()->Interval(), 1u);
  // A row drag applies its pending range on release, so the selected rows are asked for after it.
  Up(TPoint(15, -40));
  EXPECT_EQ(Grid->Selection()->Rows()->IsRowSeleced(0), true) << "the rows up to the top row are selected";
  EXPECT_EQ(Grid->Selection()->Rows()->IsRowSeleced(Top), true);
}

TEST_F(VertGridMouseDrag, CancelModeEndsEitherSelectingDrag) {
  struct TCase {
    const char* Name;
    TDBVertGridAllowedSelectionsVx Allowed;
    TPoint From;  // column, and X in it
  };
  const TCase Cases[] = {
      {"rows from the label strip", {vgstRowsVx}, TPoint(0, 15)},
      {"rectangle from a data cell", {vgstRectangleVx}, TPoint(1, 30)},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Grid->ClearSelection();
    Grid->MoveCurRow(0, 0);
    Grid->SetAllowedSelections(C.Allowed);
    // The narrow label column puts X = 15 on the selection strip for the first case.
    Grid->SetLabelColWidth(20);
    Down(At(C.From.X, 0, C.From.Y));
    Move(At(C.From.X, 2, C.From.Y));
    ASSERT_TRUE(Grid->Tracking());
    ASSERT_NE(Grid->VertGridState(), vdgsNormalVx);
    // The cancel arrives with the button still down. The move and the release that follow must
    // find no drag left to carry on or finish.
    Grid->Perform(WM_CANCELMODE, 0, 0);
    EXPECT_FALSE(Grid->Tracking());
    EXPECT_EQ(Grid->VertGridState(), vdgsNormalVx);
    // A later move follows nothing.
    Move(At(C.From.X, 3, C.From.Y));
    EXPECT_EQ(Grid->Row(), 0);
    EXPECT_FALSE(Grid->Selection()->Rows()->IsRowSeleced(3));
    Up(At(C.From.X, 3, C.From.Y));
  }
  // The rows' pending range is dropped, not applied.
  EXPECT_EQ(Grid->Selection()->Rows()->Count(), 0);
}

TEST_F(VertGridMouseDrag, TimedScrollStepsRecordsUpAndDownOnly) {
  for (Integer I = 0; I < 3; ++I)
    DS->AppendRecord({Variant(9 + I), Variant(String("x")), Variant(1.0), Variant(String("n"))});
  DS->First();
  Pump();
  struct TStep {
    UInt32 Directions;  // 1 left, 2 right, 4 up, 8 down
    Integer RecNo;
  };
  // The directions are bits. From record 1 the steps go 2, 3 and back to 2; left and right alone
  // change nothing, and combined with up or down they are ignored. A further step up on record 1
  // stays there.
  const TStep Steps[] = {{8, 2}, {8, 3}, {4, 2}, {1, 2}, {2, 2}, {4 | 1, 1}, {4, 1}, {8 | 2, 2}};
  for (const TStep& S : Steps) {
    SCOPED_TRACE(testing::Message() << "directions " << S.Directions);
    Grid->TimedScroll(S.Directions);
    EXPECT_EQ(DS->RecNo(), S.RecNo);
  }
  // Without a live link the base grid takes every direction.
  Grid->SetDataSource(nullptr);
  EXPECT_NO_THROW(Grid->TimedScroll(4 | 8));
  // The last step left the table on record 2, and the detached grid can no longer move it.
  EXPECT_EQ(DS->RecNo(), 2);
}

TEST_F(VertGridMouseDrag, AMovedGridRowMovesItsFieldRow) {
  std::vector<std::pair<Integer, Integer>> Events;
  Grid->SetOnRowMoved([&](TObject* Sender, Integer From, Integer To) {
    EXPECT_EQ(Sender, Grid);
    Events.emplace_back(From, To);
  });
  TFieldRowVx* Amount = RowOf("AMOUNT");
  ASSERT_EQ(Amount->Index(), 2);
  // Moving AMOUNT from 2 to 0 pushes ID down to 1. The second move, from 0 to 3, takes AMOUNT to
  // the end and lets the others close up.
  Grid->RowMoved(2, 0);
  EXPECT_EQ(Amount->Index(), 0);
  EXPECT_EQ(RowOf("ID")->Index(), 1);
  Grid->RowMoved(0, 3);
  EXPECT_EQ(Amount->Index(), 3);
  Grid->RowMoved(1, 7);  // no such row: nothing moves
  // The refused move must not raise the event either, so two pairs are recorded and not three.
  EXPECT_EQ(Events, (std::vector<std::pair<Integer, Integer>>{{2, 0}, {0, 3}}));
  Pump();
  EXPECT_EQ(Grid->FieldRowAtRow(3), Amount) << "the layout keeps the new order";
}

TEST_F(VertGridMouseDrag, WithRowMovesALabelCellDragsItsRowToAnotherPlace) {
  // With this option a press on a label cell starts a row move instead of a drag of the current
  // row. The base grid's GridState tells of it, not VertGridState.
  SetOption(dgvhRowMove, true);
  Pump();
  std::vector<std::pair<Integer, Integer>> Events;
  Grid->SetOnRowMoved([&](TObject*, Integer From, Integer To) { Events.emplace_back(From, To); });
  TFieldRowVx* Id = RowOf("ID");
  Down(At(0, 0, 20));
  EXPECT_EQ(Grid->GridState(), gsRowMovingVx);
  // The base grid follows the screen cursor on its timer.
  const TPoint Screen = Grid->ClientToScreen(At(0, 2, 20));
  // The cursor has to be in place before the clock runs, since the mouse message alone does not
  // tell the timer where the row is being dragged.
  SetCursorPos(Screen.X, Screen.Y);
  Move(At(0, 2, 20));
  AdvanceTimeAndProcess(70);
  Up(At(0, 2, 20));
  EXPECT_EQ(Grid->GridState(), gsNormalVx);
  EXPECT_EQ(Events, (std::vector<std::pair<Integer, Integer>>{{0, 2}}));
  EXPECT_EQ(Id->Index(), 2);
  Pump();
  EXPECT_EQ(Grid->FieldRowAtRow(2), Id);
  // The label text is compared too, so that the cells drawn agree with the new order of the field
  // rows.
  EXPECT_EQ(Grid->GetCellText(0, 2), Id->RowLabel()->Caption());
}

}  // namespace
}  // namespace vx::test
