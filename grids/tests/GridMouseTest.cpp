// The grid's mouse on the headless screen: cell presses and clicks, sizing
// borders, range selection with the timer, refused double clicks, column
// moves, the wheel, panning and hot tracking.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "grids/GridsVx.h"
#include "grids/tests/GridTestSupport.h"
#include "platform/win/Input.h"
#include "toolctrls/GridToolCtrlsVx.h"

namespace vx::test {
namespace {

// Test grid whose answers to the double-click and hot-track queries come from public fields, so a
// test can change them between two mouse events on the same grid.
class TMouseGrid : public TDrawGridVx {
 public:
  using TDrawGridVx::TDrawGridVx;
  using TCustomDrawGridVx::SetOnColumnMoved;
  using TCustomDrawGridVx::SetOnRowMoved;
  // Columns that refuse double clicks; while the set is empty every column accepts them.
  std::set<Integer> NoDoubleCols;
  bool HotTrack = false;
  Integer DblClicks = 0;
  // Only the column decides; row, button, shift state and positions are ignored.
  bool CheckCellCanSendDoubleClicks(const TGridCoord& C, TMouseButton, TShiftState, const TPoint&,
                                    const TPoint&) override {
    return !NoDoubleCols.count(C.X);
  }
  // The switch alone is not enough: negative indexes, meaning no cell, are refused even while
  // HotTrack is on.
  bool CanHotTackCell(Integer C, Integer R) override { return HotTrack && C >= 0 && R >= 0; }
  void DblClick() override {
    ++DblClicks;
    TDrawGridVx::DblClick();
  }
};

class GridMouseTest : public GridWindowTest {
 protected:
  // Builds the grid for one case and resets everything recorded so far. Without is taken away
  // after Extra is added, so an option named in both ends up off.
  TMouseGrid* Make(TGridOptionsVx Extra = {}, TGridOptionsVx Without = {}) {
    // One grid at a time under the mouse.
    for (TControl* C : Owned) delete C;
    // The pointers were just deleted; left in the list, they would be deleted again by the next
    // call.
    Owned.clear();
    Downs.clear();
    Clicks.clear();
    PlainDowns = 0;
    TMouseGrid* G = MakeGrid<TMouseGrid>(300, 120);
    SetUpInteractionCells(G);
    G->SetOptions(G->Options() + Extra - Without);
    // Every test starts with (1, 1) as the current cell, so a press on (2, 2) is a real change of
    // cell.
    G->MoveCurrent(1, 1, true, true);
    // X and Y arrive relative to the cell: a press at (130, 45) is recorded as {2, 2, 30, 5},
    // since column 2 starts at x 100 and row 2 at y 40.
    G->SetOnCellMouseDown([this](TCustomGridVx*, TGridCoord C, TMouseButton, TShiftState, Integer X, Integer Y, bool&) {
      Downs.push_back({C.X, C.Y, X, Y});
    });
    G->SetOnCellMouseClick([this](TCustomGridVx*, TGridCoord C, TMouseButton, TShiftState, Integer X, Integer Y, bool&) {
      Clicks.push_back({C.X, C.Y, X, Y});
    });
    // Counted apart from the cell events, so a test can tell that a press was swallowed before the
    // ordinary event.
    G->SetOnMouseDown([this](TObject*, TMouseButton, TShiftState, Integer, Integer) { ++PlainDowns; });
    ::vx::SetFocus(G->Handle());
    Drain();
    return G;
  }
  // Tests speak in grid coordinates; the headless mouse wants screen coordinates, so the host's
  // origin is added.
  TPoint Scr(Integer X, Integer Y) const { return TPoint(HostX + X, HostY + Y); }
  // Like Move and Up, drains before returning, so the grid's state can be checked on the next
  // line.
  void Down(Integer X, Integer Y) {
    Headless->MouseDown(bmbLeft, Scr(X, Y));
    Drain();
  }
  void Move(Integer X, Integer Y) {
    Headless->MouseMove(Scr(X, Y));
    Drain();
  }
  void Up(Integer X, Integer Y) {
    Headless->MouseUp(bmbLeft, Scr(X, Y));
    Drain();
  }
  // 60 is also the shortest interval the column move test accepts.
  void Tick() {
    Headless->AdvanceClock(60);
    Drain();
  }
  // Cell indexes first, then the position inside that cell.
  struct TCellEvent {
    Integer Col, Row, X, Y;
    bool operator==(const TCellEvent&) const = default;
  };
  std::vector<TCellEvent> Downs, Clicks;
  Integer PlainDowns = 0;
};

TEST_F(GridMouseTest, ACellClickNeedsPressAndReleaseOnTheSameCell) {
  // Editing is taken out so that the second press, on the cell that is current by then, opens no
  // editor.
  TMouseGrid* G = Make({}, {goEditingVx});
  Down(130, 45);
  // x 180 lies in column 3, so this release belongs to another cell than the press and no click
  // may follow.
  Up(180, 45);
  EXPECT_EQ(Downs, (std::vector<TCellEvent>{{2, 2, 30, 5}}));
  EXPECT_TRUE(Clicks.empty());
  Clicks.clear();
  // Lets enough time pass that the next press at the same spot does not pair with the first as a
  // double click.
  Headless->AdvanceClock(2000);
  Down(130, 45);
  Up(132, 47);
  EXPECT_EQ(Clicks, (std::vector<TCellEvent>{{2, 2, 32, 7}}));
  EXPECT_EQ(G->Col(), 2);
  EXPECT_EQ(G->Row(), 2);
  EXPECT_EQ(G->GridState(), gsNormalVx);
}

// The grab zone is not symmetric: for the line at x 100 it runs from 97 to 104, for the line at y
// 40 from 38 to 43.
TEST_F(GridMouseTest, SizingBordersAreGrabbedAroundTheLine) {
  TMouseGrid* G = Make();
  // Column 1 ends at x 100 in the title row; row 1 ends at y 40 in the fixed column.
  for (Integer X = 95; X <= 106; ++X)
    EXPECT_EQ(G->GetCursorAtPos(TPoint(X, 10)), X >= 97 && X <= 104 ? crHSplit : crDefault) << X;
  for (Integer Y = 36; Y <= 45; ++Y)
    EXPECT_EQ(G->GetCursorAtPos(TPoint(10, Y)), Y >= 38 && Y <= 43 ? crVSplit : crDefault) << Y;
  EXPECT_EQ(G->GetCursorAtPos(TPoint(100, 50)), crDefault) << "not inside the data";
  EXPECT_EQ(G->GetCursorAtPos(TPoint(50, 10)), crDefault) << "not the fixed column's border";
}

// The new width is 50 plus the distance dragged: 99 to 130 gives 50 + 31 = 81, and 102 to 150
// gives 98, so it does not matter where in the grab zone the press falls. Dragging 100 to 52
// leaves 2, which is accepted; 100 to 51 would leave 1, so the old 50 stays.
TEST_F(GridMouseTest, ReleasingASizingLineResizesFromTwoPixels) {
  const struct {
    Integer PressX, ReleaseX, Width;
  } Cases[] = {{99, 130, 81}, {100, 51, 50}, {100, 52, 2}, {102, 150, 98}};
  for (const auto& C : Cases) {
    TMouseGrid* G = Make();
    Down(C.PressX, 10);
    EXPECT_EQ(G->GridState(), gsColSizingVx);
    Move(C.ReleaseX, 10);
    Up(C.ReleaseX, 10);
    EXPECT_EQ(G->ColWidths(1), C.Width) << C.PressX << " to " << C.ReleaseX;
    EXPECT_EQ(G->GridState(), gsNormalVx);
    EXPECT_EQ(PlainDowns, 0) << "a press on a sizing line raises no OnMouseDown";
  }
  TMouseGrid* G = Make();
  Down(10, 40);
  Move(10, 70);
  Up(10, 70);
  // 20 plus the 30 pixels from y 40 to y 70.
  EXPECT_EQ(G->RowHeights(1), 50);
}

TEST_F(GridMouseTest, AClickWithoutRangeSelectionLeavesNoTimerRunning) {
  TMouseGrid* G = Make({}, {goEditingVx, goRangeSelectVx});
  Down(130, 45);
  EXPECT_EQ(G->GridState(), gsNormalVx);
  Up(130, 45);
  EXPECT_FALSE(G->GridTimerEnabled());
}

// The grid is 120 high, so y 130 is outside it. The move itself changes only the anchor's column;
// the row then grows by one per tick, 3, 4, 5, while the current cell stays at (2, 2).
TEST_F(GridMouseTest, RangeSelectionBelowTheGridMovesTheAnchorPerTick) {
  TMouseGrid* G = Make({goRangeSelectVx}, {goEditingVx});
  Down(130, 45);
  EXPECT_EQ(G->GridState(), gsSelectingVx);
  EXPECT_TRUE(G->GridTimerEnabled());
  Move(180, 130);  // below the grid: the anchor keeps its row, takes the column
  EXPECT_EQ(G->AnchorCell(), (TGridCoord{3, 2}));
  for (Integer T = 1; T <= 3; ++T) {
    Tick();
    EXPECT_EQ(G->AnchorCell(), (TGridCoord{3, 2 + T}));
  }
  EXPECT_EQ((TGridCoord{G->Col(), G->Row()}), (TGridCoord{2, 2}));
  Up(180, 130);
  EXPECT_EQ(G->GridState(), gsNormalVx);
  EXPECT_FALSE(G->GridTimerEnabled());
  // One more tick after the release shows that the selection really stopped: the anchor stays on
  // row 5.
  Tick();
  EXPECT_EQ(G->AnchorCell().Y, 5);
}

// The press at (180, 65) hits cell (3, 3). The current cell stays where Make put it, and no
// selecting state is left behind.
TEST_F(GridMouseTest, ShiftClickWithoutRangeSelectMovesOnlyTheAnchor) {
  TMouseGrid* G = Make({}, {goEditingVx});
  Headless->KeyDown(VK_SHIFT);
  Down(180, 65);
  Up(180, 65);
  Headless->KeyUp(VK_SHIFT);
  Drain();
  EXPECT_EQ((TGridCoord{G->Col(), G->Row()}), (TGridCoord{1, 1}));
  EXPECT_EQ(G->AnchorCell(), (TGridCoord{3, 3}));
  EXPECT_EQ(G->GridState(), gsNormalVx);
}

TEST_F(GridMouseTest, RefusedDoubleClicksArriveAsPlainPresses) {
  TMouseGrid* G = Make({}, {goEditingVx});
  // Column 2 refuses, column 3 does not, so one grid shows both outcomes.
  G->NoDoubleCols = {2};
  Headless->DoubleClick(bmbLeft, Scr(130, 45));
  Drain();
  EXPECT_EQ(G->DblClicks, 0);
  // Both halves of the refused double click reach the cell event as presses of their own.
  EXPECT_EQ(Downs.size(), 2u);
  EXPECT_TRUE(G->ControlStyle().Contains(csDoubleClicks)) << "restored";
  Headless->AdvanceClock(2000);
  Headless->DoubleClick(bmbLeft, Scr(180, 45));
  Drain();
  EXPECT_EQ(G->DblClicks, 1);
}

// The first press only moves the current cell from (1, 1) to (2, 2). The second finds the cell
// already current and opens the editor.
TEST_F(GridMouseTest, EditingPressesOpenTheEditorOnlyOnTheCurrentCell) {
  TMouseGrid* G = Make();
  Down(130, 45);
  Up(130, 45);
  EXPECT_EQ(G->Col(), 2);
  EXPECT_FALSE(G->EditorMode());
  Headless->AdvanceClock(2000);  // no double click
  Down(130, 45);
  Up(130, 45);
  EXPECT_TRUE(G->EditorMode());
  ASSERT_NE(G->InplaceEditor(), nullptr);
  EXPECT_TRUE(G->InplaceEditor()->Visible());
  // A quick click into the opened editor is a double click there.
  Headless->Click(bmbLeft, Scr(130, 45));
  Drain();
  EXPECT_EQ(G->DblClicks, 1);
}

TEST_F(GridMouseTest, DraggingAColumnTitleMovesTheColumn) {
  struct TMove {
    Integer From, To;
    bool operator==(const TMove&) const = default;
  };
  // Presses at 75 and 175 are mid-column, clear of the sizing zones. Column 3 spans 150 to 200, so
  // its middle is 175: a drop at 160 puts column 1 at index 2, a drop at 190 at index 3. In the
  // last case column 3 lands at 1 and pushes the current column from 1 to 2.
  const struct {
    Integer PressX, DropX;
    std::vector<TMove> Moves;
    Integer Col;
  } Cases[] = {
      {75, 160, {{1, 2}}, 2},   // before the middle of column 3: lands before it
      {75, 190, {{1, 3}}, 3},   // beyond the middle: after it
      {75, 80, {}, 1},          // on itself: nothing
      {175, 60, {{3, 1}}, 2},   // another column across the current one
  };
  for (const auto& C : Cases) {
    TMouseGrid* G = Make();
    std::vector<TMove> Moves;
    G->SetOnColumnMoved([&](TObject*, Integer F, Integer T) { Moves.push_back({F, T}); });
    Down(C.PressX, 10);
    EXPECT_EQ(G->GridState(), gsColMovingVx);
    Move(C.DropX, 10);
    Tick();
    EXPECT_TRUE(GetMoveLineVx()->Visible());
    Up(C.DropX, 10);
    EXPECT_FALSE(GetMoveLineVx()->Visible());
    EXPECT_EQ(Moves, C.Moves) << C.PressX << " to " << C.DropX;
    EXPECT_EQ(G->Col(), C.Col);
    EXPECT_EQ(G->GridState(), gsNormalVx);
  }
}

// Had the drag still been active, the release at 150 would have made the column 100 wide.
TEST_F(GridMouseTest, CancelModeEndsAStateWithoutApplyingIt) {
  TMouseGrid* G = Make();
  Down(100, 10);
  Move(150, 10);
  G->CancelMode();
  EXPECT_EQ(G->GridState(), gsNormalVx);
  Up(150, 10);
  EXPECT_EQ(G->ColWidths(1), 50);
}

// One wheel step of 120 scrolls one row. Panning adds up pixels against the row height of 20 and
// carries the remainder from event to event.
TEST_F(GridMouseTest, WheelAndPanScroll) {
  TMouseGrid* G = Make();
  Headless->Wheel(-120, Scr(130, 60));
  Drain();
  EXPECT_EQ(G->TopRow(), 2);
  Headless->Wheel(120, Scr(130, 60));
  Drain();
  EXPECT_EQ(G->TopRow(), 1);
  // The content follows the finger: moving up scrolls down.
  bool Handled = false;
  TGestureEventInfo E;
  E.GestureID = igiPanVx;
  E.Location = TPoint(100, 100);
  // The first event only sets the starting point for the distances that follow.
  G->DoGesture(E, Handled);
  EXPECT_TRUE(Handled);
  E.Location = TPoint(100, 55);
  G->DoGesture(E, Handled);
  // 45 pixels make two rows of 20 with 5 left over, so the top row goes from 1 to 3.
  EXPECT_EQ(G->TopRow(), 3);
  E.Location = TPoint(100, 50);  // 5 more with the 5 left over: not yet a row
  G->DoGesture(E, Handled);
  EXPECT_EQ(G->TopRow(), 3);
  E.Location = TPoint(100, 40);
  G->DoGesture(E, Handled);
  // The 10 pixels carried over plus 10 more fill one row.
  EXPECT_EQ(G->TopRow(), 4);
  // A row of height 0 scrolls one line per event instead of dividing by 0.
  G->SetRowHeights(G->TopRow(), 0);
  E.Location = TPoint(100, 30);
  G->DoGesture(E, Handled);
  EXPECT_EQ(G->TopRow(), 5);
}

// (-1, -1) stands for no hot cell. The in-cell position is the mouse minus the cell's origin:
// (131, 46) less (100, 40) is (31, 6).
TEST_F(GridMouseTest, HotTrackingFollowsOnlyCellsThatTakePart) {
  TMouseGrid* G = Make();
  Move(130, 45);
  EXPECT_EQ(G->HotTrackCell(), (TGridCoord{-1, -1}));
  G->HotTrack = true;
  Move(131, 46);
  EXPECT_EQ(G->HotTrackCell(), (TGridCoord{2, 2}));
  EXPECT_EQ(G->HotTrackInCellPos(), TPoint(31, 6));
  Move(181, 66);
  EXPECT_EQ(G->HotTrackCell(), (TGridCoord{3, 3}));
  G->HotTrack = false;
  // Still inside cell (3, 3): a move within the same cell is enough for the grid to ask again and
  // drop it.
  Move(182, 66);
  EXPECT_EQ(G->HotTrackCell(), (TGridCoord{-1, -1}));
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

// Row 4 spans y 80 to 100 and the drop at 85 is in its upper half, yet the row lands at 4. The
// half-way rule seen with column titles does not show here.
TEST_F(GridMouseTest, DraggingARowHeaderMovesTheRow) {
  TMouseGrid* G = Make();
  std::vector<Integer> Moves;
  G->SetOnRowMoved([&](TObject*, Integer F, Integer T) { Moves = {F, T}; });
  Down(10, 45);  // the fixed cell of row 2
  EXPECT_EQ(G->GridState(), gsRowMovingVx);
  Move(10, 85);  // row 4
  Tick();
  EXPECT_EQ(G->MoveToIndex(), 4);
  Up(10, 85);
  EXPECT_EQ(Moves, (std::vector<Integer>{2, 4}));
  EXPECT_EQ(G->GridState(), gsNormalVx);
}

// While a column is moved the interval shortens the farther the mouse is
// beyond the edge, always between 60 and 360 ms.
TEST_F(GridMouseTest, ColumnMoveIntervalFollowsTheDistanceBeyondTheEdge) {
  TMouseGrid* G = Make();
  // Twelve columns reach well past the 300 pixel width, so there is something to scroll to.
  G->SetColCount(12);
  for (Integer I = 6; I < 12; ++I) G->SetColWidths(I, 50);
  Down(125, 10);
  ASSERT_EQ(G->GridState(), gsColMovingVx);
  Integer Last = 0;
  for (Integer Beyond : {5, 40, 150}) {
    Move(G->HorzAxis()->ContraStart() + Beyond, 10);
    Tick();
    const Integer I = G->GridTimerInterval();
    EXPECT_GE(I, 60);
    EXPECT_LE(I, 360);
    // Last is 0 in the first round, when there is nothing to compare with. Equal values pass,
    // because the interval may already sit at its limit.
    if (Last) {
      EXPECT_LE(I, Last) << Beyond;
    }
    Last = I;
  }
  EXPECT_GT(G->RolStartVisPosX(), 0) << "the view scrolled towards the mouse";
  Up(300, 10);
}

}  // namespace
}  // namespace vx::test
