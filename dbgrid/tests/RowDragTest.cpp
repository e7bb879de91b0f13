// Dragging data rows by their indicator cells, injected on the headless
// backend: which presses start a drag, the drop through OnMoveRecords, the
// drop on the source row, Esc, scrolling below the last row, the tree
// levels of a drop over a tree-shaped in-memory table on a scaled grid,
// where a drop goes (the handler, the in-memory table, the grid's center),
// and the window offset the default move computes for itself.

#include <gtest/gtest.h>

#include <vector>

#include "dbgrid/tests/DBGridTestSupport.h"
#include "dbgrid/tests/GridViewModeTestSupport.h"
#include "platform/win/Input.h"

namespace vx::test {
namespace {

// One request as the grid made it. The bookmarks are copied out of the grid's list, so a test can
// compare them after the handler has returned.
struct TMoveCall {
  std::vector<TBookmark> Bookmarks;
  Integer ToRecNo;
  Integer TreeLevel;
  bool CheckOnly;
};

// Records every move request and agrees to all of them.
void RecordMoves(TCustomDBGridVx* G, std::vector<TMoveCall>& Calls) {
  // The handler keeps a reference to Calls, so the vector has to stay alive for as long as the
  // grid may still ask about a move.
  G->SetOnMoveRecords([&Calls](TObject*, TBMListVx* List, Integer ToRecNo, Integer TreeLevel, bool CheckOnly) {
    TMoveCall C{{}, ToRecNo, TreeLevel, CheckOnly};
    for (Integer I = 0; I < List->Count(); ++I) C.Bookmarks.push_back(List->Items(I));
    Calls.push_back(C);
    // True accepts the place for a check and the move for a real request, so whatever limits a
    // drag in these tests comes from the grid itself.
    return true;
  });
}

// Skips the checks made while the mouse travels and returns the first real request, or nullptr
// when nothing was dropped. The result points into Calls and is invalid once that vector is
// cleared or grows.
const TMoveCall* FinalMove(const std::vector<TMoveCall>& Calls) {
  for (const TMoveCall& C : Calls)
    if (!C.CheckOnly) return &C;
  return nullptr;
}

class RowDragTest : public DBGridFixture {
 protected:
  // Starts on the first record with row dragging switched on, so data row n shows ID n + 1. The
  // tests count on that when they turn rows into record numbers.
  void SetUp() override {
    DBGridFixture::SetUp();
    Grid->SetOptionsVx(Grid->OptionsVx() + dghRecordMoving);
    DS->First();
    RecordMoves(Grid, Calls);
    Pump();
  }
  // Middle of the indicator cell of a data row, counted from 0 below the titles and returned in
  // screen coordinates, which the injected mouse events take.
  TPoint Indicator(Integer DataRow) {
    const TRect R = Grid->CellRect(0, Grid->TopDataOffset() + DataRow);
    return Grid->ClientToScreen(TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
  }
  void Press(const TPoint& P, Word HeldKey = 0) {
    // Two seconds lie well beyond the usual double-click time, so repeated presses on the same
    // cell in a loop remain separate single clicks.
    Headless->AdvanceClock(2000);
    // The key goes down before the button so that the press already sees the modifier. Release
    // lets it go only after the button-up has been processed.
    if (HeldKey) Headless->KeyDown(HeldKey);
    Headless->MouseMove(P);
    Headless->MouseDown(bmbLeft, P);
    Pump();
  }
  void Release(const TPoint& P, Word HeldKey = 0) {
    Headless->MouseUp(bmbLeft, P);
    Pump();
    if (HeldKey) Headless->KeyUp(HeldKey);
    Pump();
  }
  bool Dragging() { return Grid->DBGridVxState() == TDBGridVxState::dgsRowMoving; }
  std::vector<TMoveCall> Calls;
};

TEST_F(RowDragTest, WithoutRowSelectionAnyIndicatorPressDragsThatRecord) {
  // Read before the drag starts: data row 2 holds ID 3, the record whose bookmark the drop must
  // carry.
  const Integer Source = BufferedId(2);
  Press(Indicator(2));
  ASSERT_TRUE(Dragging());
  EXPECT_TRUE(Grid->RowMovingLineVisible());
  Headless->MouseMove(Indicator(4));
  Pump();
  Headless->MouseMove(Indicator(5));
  Pump();
  EXPECT_EQ(Grid->RowMovingDestRow(), Grid->TopDataOffset() + 5);
  Release(Indicator(5));
  EXPECT_FALSE(Dragging());
  EXPECT_FALSE(Grid->RowMovingLineVisible());
  const TMoveCall* Move = FinalMove(Calls);
  ASSERT_NE(Move, nullptr);
  ASSERT_EQ(Move->Bookmarks.size(), 1u);
  EXPECT_EQ(Move->Bookmarks[0], BookmarkOf(Source));
  // The comparison works because IDs run along with record numbers here: data row 5 holds ID 6 and
  // is record 6.
  EXPECT_EQ(Move->ToRecNo, BufferedId(5));
  // A flat data set has no tree, and the request says so with level -1.
  EXPECT_EQ(Move->TreeLevel, -1);
}

TEST_F(RowDragTest, WithASelectionOnlyAPlainPressOnASelectedRecordDrags) {
  Grid->SetOptions(Grid->Options() + dgMultiSelect);
  Pump();
  // IDs 2 and 3 sit in data rows 1 and 2, so the table's row 5, with ID 6, is the unselected one.
  for (Integer Id : {2, 3}) Grid->SelectedRows()->AppendBookmark(BookmarkOf(Id));
  struct TCase {
    const char* Name;
    Integer DataRow;
    Word HeldKey;
    bool Drags;
  };
  const TCase Cases[] = {
      {"selected", 1, 0, true},
      {"unselected", 5, 0, false},
      {"selected with Ctrl", 1, VK_CONTROL, false},
      {"selected with Shift", 2, VK_SHIFT, false},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Calls.clear();
    Press(Indicator(C.DataRow), C.HeldKey);
    EXPECT_EQ(Dragging(), C.Drags);
    Release(Indicator(C.DataRow), C.HeldKey);
    EXPECT_FALSE(Dragging());
    // Keep the selection for the next press.
    Grid->SelectedRows()->Clear();
    // A press that does not drag works on the selection instead, so the two bookmarks are put back
    // before the next case and before the final drop.
    for (Integer Id : {2, 3}) Grid->SelectedRows()->AppendBookmark(BookmarkOf(Id));
  }
  // A drop moves the whole selection.
  Calls.clear();
  // The press is on record 2 alone, yet record 3 has to travel with it because both are selected.
  Press(Indicator(1));
  Headless->MouseMove(Indicator(6));
  Pump();
  Release(Indicator(6));
  const TMoveCall* Move = FinalMove(Calls);
  ASSERT_NE(Move, nullptr);
  EXPECT_EQ(Move->Bookmarks, (std::vector<TBookmark>{BookmarkOf(2), BookmarkOf(3)}));
}

TEST_F(RowDragTest, ADropOnTheSourceRowDoesNothing) {
  Press(Indicator(2));
  // The detour over row 4 makes the grid ask about at least one place. That separates a drop that
  // was cancelled from a drag that never got going.
  Headless->MouseMove(Indicator(4));
  Pump();
  Headless->MouseMove(Indicator(2));
  Pump();
  Release(Indicator(2));
  EXPECT_EQ(FinalMove(Calls), nullptr);
  EXPECT_FALSE(Calls.empty()) << "the places passed were checked";
}

TEST_F(RowDragTest, EscEndsTheDragWithoutMoving) {
  Press(Indicator(2));
  Headless->MouseMove(Indicator(5));
  Pump();
  // Esc arrives while the button is still down. The later release then finds no drag and must not
  // turn into a drop.
  Headless->KeyPress(VK_ESCAPE);
  Pump();
  EXPECT_FALSE(Dragging());
  EXPECT_FALSE(Grid->GridTimerEnabled());
  Release(Indicator(5));
  EXPECT_EQ(FinalMove(Calls), nullptr);
}

TEST_F(RowDragTest, ARefusedPlaceKeepsThePreviousDestination) {
  // Replaces the recorder from SetUp, so Calls stays empty in this test. Record number 7 is the
  // one place refused.
  Grid->SetOnMoveRecords([](TObject*, TBMListVx*, Integer ToRecNo, Integer, bool) { return ToRecNo != 7; });
  const Integer Refused = BufferedId(6);
  ASSERT_EQ(Refused, 7);
  Press(Indicator(2));
  Headless->MouseMove(Indicator(4));
  Pump();
  // Row 4 asked for record 5 and was accepted; row 6 asks for record 7 and is refused, so the
  // destination stays at row 4 although the mouse has moved on.
  Headless->MouseMove(Indicator(6));
  Pump();
  EXPECT_EQ(Grid->RowMovingDestRow(), Grid->TopDataOffset() + 4);
  Release(Indicator(6));
}

TEST_F(RowDragTest, HoldingBelowTheLastRowScrollsOneRecordATick) {
  Press(Indicator(2));
  const TRect Data = Grid->DataRect();
  const TPoint Below = Grid->ClientToScreen(TPoint(5, Data.Bottom + 20));
  Headless->MouseMove(Below);
  Pump();
  ASSERT_TRUE(Grid->GridTimerEnabled());
  EXPECT_EQ(Grid->GridTimerInterval(), 60);
  // Grid row of the last data row. The destination stays pinned there while the records move up
  // beneath it.
  const Integer Last = Grid->TopDataOffset() + Grid->DataRowCount() - 1;
  for (Integer Tick = 0; Tick < 3; ++Tick) {
    const Integer Top = BufferedId(0);
    // Exactly one timer interval, so one tick fires and the first buffered record advances by one,
    // for example from ID 1 to ID 2.
    Headless->AdvanceClock(60);
    Pump();
    EXPECT_EQ(BufferedId(0), Top + 1) << "tick " << Tick;
    EXPECT_EQ(Grid->RowMovingDestRow(), Last);
  }
  Release(Below);
  EXPECT_FALSE(Grid->GridTimerEnabled());
}

// The default move works out the window's middle afresh: a saved offset of
// another window size must not put the active record outside the buffer.
TEST_F(RowDragTest, TheDefaultMoveIgnoresAnOffsetSavedForAnotherWindow) {
  Grid->SetHeight(600);
  Pump();
  DS->First();
  // Record 50 is far enough from the start for the tall window to hold a full buffer with the
  // active record well down in it.
  DS->MoveBy(49);
  Pump();
  // Brings the active record to the last buffer row: with 20 buffered rows and row 12 active, the
  // distance is 20 - 1 - 12 = 7.
  Grid->MoveBy(Grid->DataLink()->RecordCount() - 1 - Grid->DataLink()->ActiveRecord());
  Pump();
  Grid->SaveBookmark();
  ASSERT_GT(Grid->LookedOffset(), 5);
  // The low window buffers fewer rows, so the offset saved above now lies below the active row.
  // The assertion on Active confirms this before the move is tried.
  Grid->SetHeight(100);
  Pump();
  const Integer Current = DS->FieldByName("ID")->AsInteger();
  const Integer Active = Grid->DataLink()->ActiveRecord();
  ASSERT_LT(Active, Grid->LookedOffset());
  TBMListVx List;
  // The moved record is the current one, so afterwards both its ID and its row in the buffer must
  // be what they were.
  List.AppendItem(DS->Bookmark());
  EXPECT_NO_THROW(Grid->DefaultMoveDataRows(&List, 1, -1, false));
  EXPECT_EQ(DS->FieldByName("ID")->AsInteger(), Current);
  EXPECT_EQ(Grid->DataLink()->ActiveRecord(), Active);
}

// Over an in-memory table the view scrolls instead of the record.
class RowDragViewModeTest : public GridViewModeFixture {};

TEST_F(RowDragViewModeTest, HoldingBelowTheLastRowScrollsTheViewATick) {
  AppendRecords(1, 100);
  Table->First();
  MakeGrid();
  Grid->SetOptionsVx(Grid->OptionsVx() + dghRecordMoving);
  std::vector<TMoveCall> Calls;
  RecordMoves(Grid, Calls);
  ProcessPendingMessages();
  const TRect R = Grid->CellRect(0, Top() + 1);
  HeadlessBackend()->AdvanceClock(2000);
  // The press is on the second record while the first is current, so the later check on CurrentId
  // also shows that dragging does not select the source.
  HeadlessBackend()->MouseDown(bmbLeft, Grid->ClientToScreen(TPoint(R.Left + 3, R.Top + 3)));
  ProcessPendingMessages();
  ASSERT_EQ(Grid->DBGridVxState(), TDBGridVxState::dgsRowMoving);
  const TPoint Below = Grid->ClientToScreen(TPoint(R.Left + 3, Grid->DataRect().Bottom + 20));
  HeadlessBackend()->MouseMove(Below);
  ProcessPendingMessages();
  for (Integer Tick = 0; Tick < 3; ++Tick) {
    const Integer TopRow = Grid->TopRow();
    HeadlessBackend()->AdvanceClock(60);
    ProcessPendingMessages();
    EXPECT_EQ(Grid->TopRow(), TopRow + 1) << "tick " << Tick;
    EXPECT_EQ(Grid->RowMovingDestRow(), Grid->GetLastFullVisibleRow());
    EXPECT_EQ(CurrentId(), 1) << "the current record stays";
  }
  HeadlessBackend()->MouseUp(bmbLeft, Below);
  ProcessPendingMessages();
  const TMoveCall* Move = FinalMove(Calls);
  ASSERT_NE(Move, nullptr);
  // Top() is the grid row of record 1 even after scrolling, so the record number follows from the
  // row: a destination at Top() + 9 is record 10.
  EXPECT_EQ(Move->ToRecNo, Grid->RowMovingDestRow() - Top() + 1);
}

// Over a tree-shaped in-memory table:
// 1 Root1 ─ 2 Child ─ 3 Leaf
// 4 Root2 ─ 5 Other
class RowDragTreeTest : public GridViewModeFixture {
 protected:
  void SetUp() override {
    GridViewModeFixture::SetUp();
    // The pairs are ID and parent ID, with 0 for a root. The rows appear in this order, so data
    // row 2 is Leaf.
    AppendExpandedTree({{1, 0}, {2, 1}, {3, 2}, {4, 0}, {5, 4}});
    MakeGrid();
    Grid->SetOptionsVx(Grid->OptionsVx() + dghRecordMoving);
    RecordMoves(Grid, Calls);
    ProcessPendingMessages();
  }
  // X is a client coordinate chosen by the caller and the height comes from the row, so a test can
  // change the level of a drop without changing its place.
  TPoint Screen(Integer X, Integer DataRow) {
    const TRect R = Grid->CellRect(0, Top() + DataRow);
    return Grid->ClientToScreen(TPoint(X, (R.Top + R.Bottom) / 2));
  }
  Integer IndicatorX() {
    const TRect R = Grid->CellRect(0, Top());
    return (R.Left + R.Right) / 2;
  }
  std::vector<TMoveCall> Calls;
};

TEST_F(RowDragTreeTest, TheLevelDeepensAtMostOneBelowThePreviousNode) {
  ASSERT_EQ(DataRows(), 5);
  // Drag Root1 below Leaf (level 3); the next node, Root2, is at level 1.
  HeadlessBackend()->AdvanceClock(2000);
  HeadlessBackend()->MouseDown(bmbLeft, Screen(IndicatorX(), 0));
  ProcessPendingMessages();
  ASSERT_EQ(Grid->DBGridVxState(), TDBGridVxState::dgsRowMoving);
  EXPECT_EQ(Grid->RowMovingSourceLevel(), 1);
  // Levels are measured from the left edge of the first data column, not from the indicator where
  // the drag began.
  const Integer X0 = Grid->CellRect(Grid->DataToRawColumn(0), Top()).Left;
  const Integer S = 18;
  struct TCase {
    Integer X;
    Integer Level;
  };
  // The level is the number of whole 18-pixel steps from X0, kept within 1 to 4: offset 9 gives 0
  // and is raised to 1, 37 gives 2, 55 gives 3, 73 gives 4, and 126 gives 7 and is cut to 4.
  const TCase Cases[] = {{X0 + S / 2, 1}, {X0 + 2 * S + 1, 2}, {X0 + 3 * S + 1, 3}, {X0 + 4 * S + 1, 4}, {X0 + 7 * S, 4}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.X - X0);
    HeadlessBackend()->MouseMove(Screen(C.X, 2));
    ProcessPendingMessages();
    EXPECT_EQ(Grid->RowMovingDestRow(), Top() + 2);
    EXPECT_EQ(Grid->RowMovingDestLevel(), C.Level);
  }
  HeadlessBackend()->MouseUp(bmbLeft, Screen(X0 + 7 * S, 2));
  ProcessPendingMessages();
  const TMoveCall* Move = FinalMove(Calls);
  ASSERT_NE(Move, nullptr);
  EXPECT_EQ(Move->TreeLevel, 4);
  // Record 3 is Leaf, the node the drop goes below; level 4 makes the dragged node its child.
  EXPECT_EQ(Move->ToRecNo, 3);
}

// 1 Root1 ─ 2 Child ─ 3 Leaf
// 4 Root2
class TreeRecordDrag : public GridViewModeFixture {
 protected:
  // Builds the table but no grid, because the tests create their own, one of them a new grid for
  // each scale.
  void SetUp() override {
    GridViewModeFixture::SetUp();
    AppendExpandedTree({{1, 0}, {2, 1}, {3, 2}, {4, 0}});
  }
  TPoint Screen(Integer X, Integer DataRow) {
    const TRect R = Grid->CellRect(0, Top() + DataRow);
    return Grid->ClientToScreen(TPoint(X, (R.Top + R.Bottom) / 2));
  }
};

TEST_F(TreeRecordDrag, TheIndentStepIsEighteenPixelsScaledWithHalvesToEven) {
  struct TCase {
    Integer M, D;  // the scale
    Integer Step;  // Round(18 * M / D), halves to even
  };
  // 22.5 and 40.5 round down to the even neighbour; 27 is exact.
  const TCase Cases[] = {{1, 1, 18}, {5, 4, 22}, {9, 4, 40}, {3, 2, 27}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(testing::Message() << C.M << "/" << C.D);
    // A new grid starts unscaled, so the factor checked below is this case's alone and not a
    // product of earlier ones.
    MakeGrid();
    Grid->ScaleBy(C.M, C.D);
    Grid->SetOptionsVx(Grid->OptionsVx() + dghRecordMoving);
    // Every place is accepted: the levels are the grid's geometry alone.
    Grid->SetOnMoveRecords([](TObject*, TBMListVx*, Integer, Integer, bool) { return true; });
    ProcessPendingMessages();
    ASSERT_DOUBLE_EQ(Grid->ScaleFactor(), static_cast<Double>(C.M) / C.D);
    ASSERT_EQ(DataRows(), 4);
    // Root1 dragged below Leaf (level 3): levels 1 to 4 are open to it.
    const TRect Ind = Grid->CellRect(0, Top());
    HeadlessBackend()->AdvanceClock(2000);
    HeadlessBackend()->MouseMove(Screen((Ind.Left + Ind.Right) / 2, 0));
    HeadlessBackend()->MouseDown(bmbLeft, Screen((Ind.Left + Ind.Right) / 2, 0));
    ProcessPendingMessages();
    ASSERT_EQ(Grid->DBGridVxState(), TDBGridVxState::dgsRowMoving);
    const Integer X0 = Grid->CellRect(Grid->DataToRawColumn(0), Top()).Left;
    // The points lie on both sides of a level's border. With step 22, offset 43 is level 1 and 44
    // is level 2; a step of 22.5 or 23 would still give level 1 at 44.
    const struct {
      Integer Offset;
      Integer Level;
    } Points[] = {{2 * C.Step - 1, 1}, {2 * C.Step, 2}, {3 * C.Step - 1, 2}, {3 * C.Step, 3}, {4 * C.Step, 4}};
    for (const auto& P : Points) {
      SCOPED_TRACE(P.Offset);
      HeadlessBackend()->MouseMove(Screen(X0 + P.Offset, 2));
      ProcessPendingMessages();
      EXPECT_EQ(Grid->RowMovingDestRow(), Top() + 2);
      EXPECT_EQ(Grid->RowMovingDestLevel(), P.Level);
    }
    // Esc ends the drag before the button comes up, so no drop changes the table that the next
    // case reads.
    HeadlessBackend()->KeyPress(VK_ESCAPE);
    HeadlessBackend()->MouseUp(bmbLeft, Screen(X0, 2));
    ProcessPendingMessages();
    delete Grid;
    // Clears the fixture's pointer so that nothing after the loop can reach the deleted grid.
    Grid = nullptr;
  }
}

// The handler when there is one, else the in-memory table itself.
TEST_F(TreeRecordDrag, ADropGoesToTheHandlerElseToTheInMemoryTable) {
  MakeGrid();
  ProcessPendingMessages();
  // Moves the table to its fourth record to fetch the bookmark, and leaves it there.
  const TBookmark Root2 = [&] {
    Table->First();
    Table->MoveBy(3);
    return Table->Bookmark();
  }();
  // Reads the IDs in table order. It leaves the table at its end, so code that needs a current
  // record must position it again.
  const auto Order = [&] {
    std::vector<Integer> R;
    for (Table->First(); !Table->Eof(); Table->Next()) R.push_back(CurrentId());
    return R;
  };
  ASSERT_EQ(Order(), (std::vector<Integer>{1, 2, 3, 4}));
  Integer Asked = 0;
  Grid->SetOnMoveRecords([&](TObject*, TBMListVx*, Integer, Integer, bool) {
    ++Asked;
    return true;
  });
  TBMListVx List;
  List.AppendItem(Root2);
  // Data row 0 at level 1 as a real move. The handler returns true without touching the table, so
  // the order has to stay the same.
  EXPECT_TRUE(Grid->MoveDataRows(&List, 0, 1, false));
  EXPECT_EQ(Asked, 1);
  EXPECT_EQ(Order(), (std::vector<Integer>{1, 2, 3, 4})) << "the handler alone decides";
  Grid->SetOnMoveRecords(nullptr);
  EXPECT_TRUE(Grid->MoveDataRows(&List, 0, 1, false));
  EXPECT_EQ(Order(), (std::vector<Integer>{4, 1, 2, 3})) << "Root2 before Root1";
}

// A node dropped inside its own subtree would become its own parent or
// ancestor: the table refuses it and the records stay as they were.
TEST_F(TreeRecordDrag, ARecordDroppedInsideItsOwnSubtreeIsRefused) {
  MakeGrid();
  ProcessPendingMessages();
  // Pairs of ID and parent in table order, so a comparison notices a changed position as well as a
  // changed parent.
  const auto Parents = [&] {
    std::vector<std::pair<Integer, Integer>> R;
    for (Table->First(); !Table->Eof(); Table->Next())
      R.push_back({CurrentId(), Table->FieldByName("Parent")->AsInteger()});
    return R;
  };
  const auto Before = Parents();
  // Parents() has run to the end of the table; without this step the bookmark below would not be
  // Root1's.
  Table->First();
  TBMListVx List;
  List.AppendItem(Table->Bookmark());  // Root1
  struct TCase {
    Integer Level;  // below Leaf, data row 2
    bool Allowed;
  };
  // Level 2 would be beside Child, under Root1 itself; level 3 under Leaf.
  const TCase Cases[] = {{2, false}, {3, false}, {4, false}, {1, true}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Level);
    // Below Leaf, level 2 means Root1 as parent, level 3 Child and level 4 Leaf, all inside the
    // moved subtree. Level 1 has no parent, so Root1 may stay a root there.
    EXPECT_EQ(Grid->MoveDataRows(&List, 2, C.Level, true), C.Allowed);
    if (C.Allowed) continue;
    // The real request must be refused like the check, and without a partial change. The allowed
    // case skips this, so the tree is never altered.
    EXPECT_FALSE(Grid->MoveDataRows(&List, 2, C.Level, false));
    EXPECT_EQ(Parents(), Before);
  }
}

// A center that records the moves it is asked for.
class TMoveRecordingCenter : public TDBGridVxCenter {
 public:
  // Keeps the number of bookmarks rather than the list, which belongs to the caller. A center is
  // given no tree level.
  bool MoveRecords(TCustomDBGridVx*, TBMListVx* BookmarkList, Integer ToRecNo, bool CheckOnly) override {
    Calls.push_back({BookmarkList->Count(), ToRecNo, CheckOnly});
    return true;
  }
  struct TCall {
    Integer Count;
    Integer ToRecNo;
    bool CheckOnly;
  };
  std::vector<TCall> Calls;
};

class CenterRecordDrop : public DBGridFixture {
 protected:
  void TearDown() override {
    // The grid merely borrows Center, a member destroyed before those of the base fixture, so the
    // link is cut while both still exist.
    if (Grid) Grid->SetCenter(nullptr);
    DBGridFixture::TearDown();
  }
  TMoveRecordingCenter Center;
};

// Over another data set the center moves the records; a handler comes first.
TEST_F(CenterRecordDrop, ADropOverAnotherDataSetGoesToTheCenterUnlessAHandlerTakesIt) {
  Grid->SetCenter(&Center);
  TBMListVx List;
  List.AppendItem(BookmarkOf(5));
  List.AppendItem(BookmarkOf(6));
  EXPECT_TRUE(Grid->MoveDataRows(&List, 1, -1, true));
  EXPECT_TRUE(Grid->MoveDataRows(&List, 1, -1, false));
  // Both the check and the move reach the center. The size is asserted first because the lines
  // below index the vector.
  ASSERT_EQ(Center.Calls.size(), 2u);
  EXPECT_TRUE(Center.Calls[0].CheckOnly);
  EXPECT_FALSE(Center.Calls[1].CheckOnly);
  EXPECT_EQ(Center.Calls[1].Count, 2);
  EXPECT_EQ(Center.Calls[1].ToRecNo, 2) << "data row 1 of the window from the first record";
  // A refusal by the handler is final: the grid returns false and does not fall back on the
  // center, whose count stays at 2.
  Grid->SetOnMoveRecords([](TObject*, TBMListVx*, Integer, Integer, bool) { return false; });
  EXPECT_FALSE(Grid->MoveDataRows(&List, 1, -1, false));
  EXPECT_EQ(Center.Calls.size(), 2u);
}

}  // namespace
}  // namespace vx::test
