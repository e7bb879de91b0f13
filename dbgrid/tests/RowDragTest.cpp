// Dragging data rows by their indicator cells, injected on the headless
// backend: which presses start a drag, the drop through OnMoveRecords, the
// drop on the source row, Esc, scrolling below the last row, the tree
// levels of a drop over a tree-shaped in-memory table, and the window
// offset the default move computes for itself.

#include <gtest/gtest.h>

#include <vector>

#include "dbgrid/tests/DBGridTestSupport.h"
#include "dbgrid/tests/GridViewModeTestSupport.h"
#include "platform/win/Input.h"

namespace vx::test {
namespace {

struct TMoveCall {
  std::vector<TBookmark> Bookmarks;
  Integer ToRecNo;
  Integer TreeLevel;
  bool CheckOnly;
};

// Records every move request and agrees to all of them.
void RecordMoves(TCustomDBGridVx* G, std::vector<TMoveCall>& Calls) {
  G->SetOnMoveRecords([&Calls](TObject*, TBMListVx* List, Integer ToRecNo, Integer TreeLevel, bool CheckOnly) {
    TMoveCall C{{}, ToRecNo, TreeLevel, CheckOnly};
    for (Integer I = 0; I < List->Count(); ++I) C.Bookmarks.push_back(List->Items(I));
    Calls.push_back(C);
    return true;
  });
}

const TMoveCall* FinalMove(const std::vector<TMoveCall>& Calls) {
  for (const TMoveCall& C : Calls)
    if (!C.CheckOnly) return &C;
  return nullptr;
}

class RowDragTest : public DBGridFixture {
 protected:
  void SetUp() override {
    DBGridFixture::SetUp();
    Grid->SetOptionsVx(Grid->OptionsVx() + dghRecordMoving);
    DS->First();
    RecordMoves(Grid, Calls);
    Pump();
  }
  TPoint Indicator(Integer DataRow) {
    const TRect R = Grid->CellRect(0, Grid->TopDataOffset() + DataRow);
    return Grid->ClientToScreen(TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
  }
  void Press(const TPoint& P, Word HeldKey = 0) {
    Headless->AdvanceClock(2000);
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
  EXPECT_EQ(Move->ToRecNo, BufferedId(5));
  EXPECT_EQ(Move->TreeLevel, -1);
}

TEST_F(RowDragTest, WithASelectionOnlyAPlainPressOnASelectedRecordDrags) {
  Grid->SetOptions(Grid->Options() + dgMultiSelect);
  Pump();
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
    for (Integer Id : {2, 3}) Grid->SelectedRows()->AppendBookmark(BookmarkOf(Id));
  }
  // A drop moves the whole selection.
  Calls.clear();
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
  Headless->KeyPress(VK_ESCAPE);
  Pump();
  EXPECT_FALSE(Dragging());
  EXPECT_FALSE(Grid->GridTimerEnabled());
  Release(Indicator(5));
  EXPECT_EQ(FinalMove(Calls), nullptr);
}

TEST_F(RowDragTest, ARefusedPlaceKeepsThePreviousDestination) {
  Grid->SetOnMoveRecords([](TObject*, TBMListVx*, Integer ToRecNo, Integer, bool) { return ToRecNo != 7; });
  const Integer Refused = BufferedId(6);
  ASSERT_EQ(Refused, 7);
  Press(Indicator(2));
  Headless->MouseMove(Indicator(4));
  Pump();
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
  const Integer Last = Grid->TopDataOffset() + Grid->DataRowCount() - 1;
  for (Integer Tick = 0; Tick < 3; ++Tick) {
    const Integer Top = BufferedId(0);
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
  DS->MoveBy(49);
  Pump();
  Grid->MoveBy(Grid->DataLink()->RecordCount() - 1 - Grid->DataLink()->ActiveRecord());
  Pump();
  Grid->SaveBookmark();
  ASSERT_GT(Grid->LookedOffset(), 5);
  Grid->SetHeight(100);
  Pump();
  const Integer Current = DS->FieldByName("ID")->AsInteger();
  const Integer Active = Grid->DataLink()->ActiveRecord();
  ASSERT_LT(Active, Grid->LookedOffset());
  TBMListVx List;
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
  EXPECT_EQ(Move->ToRecNo, Grid->RowMovingDestRow() - Top() + 1);
}

// Over a tree-shaped in-memory table:
// 1 Root1 ─ 2 Child ─ 3 Leaf
// 4 Root2 ─ 5 Other
class RowDragTreeTest : public GridViewModeFixture {
 protected:
  void SetUp() override {
    GridViewModeFixture::SetUp();
    AppendExpandedTree({{1, 0}, {2, 1}, {3, 2}, {4, 0}, {5, 4}});
    MakeGrid();
    Grid->SetOptionsVx(Grid->OptionsVx() + dghRecordMoving);
    RecordMoves(Grid, Calls);
    ProcessPendingMessages();
  }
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
  const Integer X0 = Grid->CellRect(Grid->DataToRawColumn(0), Top()).Left;
  const Integer S = 18;
  struct TCase {
    Integer X;
    Integer Level;
  };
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
  EXPECT_EQ(Move->ToRecNo, 3);
}

}  // namespace
}  // namespace vx::test
