// Current cell, selection, keyboard, in-place editor and scrolling of the
// grid, driven by injected keys and the virtual clock of the headless screen.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "grids/GridsVx.h"
#include "grids/tests/GridTestSupport.h"
#include "platform/win/Input.h"
#include "platform/win/ScrollBars.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

namespace vx::test {
namespace {

// Drives one grid on the headless screen with keys, typed text, scroll codes and timer ticks, and
// checks the current cell, anchor, editor and scroll position after each. Make builds a grid and
// Setup gives it cells, text handlers, the start cell (1, 1) and the focus, in that order. Key
// presses a key and drains the queue, so the checks that follow see its effect. Both text handlers
// share the fixture's Texts map, which outlives the grids of a test.
class TKeyGrid : public TDrawGridVx {
 public:
  using TDrawGridVx::TDrawGridVx;
  using TCustomDrawGridVx::SetOnGetEditText;
  using TCustomDrawGridVx::SetOnSelectCell;
  using TCustomDrawGridVx::SetOnSetEditText;
  // Columns listed here answer false to GetTabStops; an empty set makes every column a tab stop.
  std::set<Integer> NoTabStop;
  // Returned as the edit limit: -1 makes the cell read-only, 0 leaves it open to typing and
  // pasting.
  Integer Limit = 0;
  bool FullRedraw = true;
  Integer TopLeftCount = 0;
  bool GetTabStops(Integer ACol) override { return !NoTabStop.count(ACol); }
  Integer GetEditLimit() override { return Limit; }
  bool FullRedrawOnScroll() override { return FullRedraw; }
  // Counts first and then calls the inherited method, so the grid still does its own work on a
  // scroll.
  void TopLeftChanged() override {
    ++TopLeftCount;
    TDrawGridVx::TopLeftChanged();
  }
  // Puts the grid straight into a state that otherwise takes a mouse action, such as
  // gsSelectingVx.
  void SetState(TGridStateVx S) { FGridState = S; }
};

class GridKeyboardTest : public GridWindowTest {
 protected:
  TKeyGrid* Make(Integer W = 300, Integer H = 120) { return Setup(MakeGrid<TKeyGrid>(W, H)); }
  // Kept apart from Make so that a grid created on a form gets the same cells and handlers. The
  // grid needs its parent by then, because its window handle is asked for.
  TKeyGrid* Setup(TKeyGrid* G) {
    SetUpInteractionCells(G);
    G->SetOnGetEditText([this](TObject*, Integer C, Integer R, String& V) {
      // A cell that was never written reads "abc". Testing with count first matters: indexing
      // alone would insert an empty entry, and tests that ask whether a cell was written would be
      // misled.
      V = Texts.count({C, R}) ? Texts[{C, R}] : String("abc");
    });
    G->SetOnSetEditText([this](TObject*, Integer C, Integer R, const String& V) {
      // Throws before the map is touched, so a refused write leaves the earlier text in place.
      if (FailWrite) throw Exception("write refused");
      Texts[{C, R}] = V;
    });
    G->MoveCurrent(1, 1, true, true);
    ::vx::SetFocus(G->Handle());
    Drain();
    return G;
  }
  void Key(Word K, TKeyModifiers M = {}) {
    Headless->KeyPress(K, M);
    Drain();
  }
  // Changes a copy and hands the whole set back through SetOptions; altering the copy alone would
  // not reach the grid.
  static void SetOption(TKeyGrid* G, TGridOptionVx O, bool On) {
    TGridOptionsVx Opt = G->Options();
    if (On)
      Opt.Include(O);
    else
      Opt.Exclude(O);
    G->SetOptions(Opt);
  }
  // Keyed by column, then row.
  std::map<std::pair<Integer, Integer>, String> Texts;
  bool FailWrite = false;
};

TEST_F(GridKeyboardTest, MovesOutsideTheGridRaiseAndChangeNothing) {
  TKeyGrid* G = Make();
  // The six ordinary columns are 0 to 5, so the contra column gets index 6.
  G->SetContraColCount(1);
  G->MoveCurrent(2, 3, true, true);
  const struct {
    // Each entry breaks one bound: column -1, row -1, column 6 (the contra column, closed to the
    // current cell) and row 20, one past the last row 19.
    Integer Col, Row;
  } Bad[] = {{-1, 3}, {2, -1}, {6, 3}, {2, 20}};
  for (const auto& B : Bad) {
    try {
      G->MoveCurrent(B.Col, B.Row, true, true);
      // Reached only if the move did not raise.
      ADD_FAILURE() << B.Col << "," << B.Row;
    } catch (const EInvalidGridOperationVx& E) {
      EXPECT_STREQ(E.what(), "Grid index out of range");
    }
    EXPECT_EQ(G->Col(), 2);
    EXPECT_EQ(G->Row(), 3);
    // The extra parentheses keep the macro from splitting the braced value at its comma.
    EXPECT_EQ(G->AnchorCell(), (TGridCoord{2, 3}));
  }
  // The anchor may go into the contra column, not beyond it.
  G->MoveAnchorCell(6, 3, true);
  EXPECT_EQ(G->AnchorCell(), (TGridCoord{6, 3}));
  try {
    G->MoveAnchorCell(7, 3, true);
    ADD_FAILURE();
  } catch (const EInvalidGridOperationVx& E) {
    EXPECT_STREQ(E.what(), "TCustomGridVx.SetAnchorCell: Grid index out of range");
  }
  EXPECT_EQ(G->AnchorCell(), (TGridCoord{6, 3}));
  // The selection runs from the current cell (2, 3) to the last accepted anchor (6, 3); the
  // refused column 7 left no trace.
  EXPECT_EQ(G->Selection(), (TGridRect{2, 3, 6, 3}));
}

TEST_F(GridKeyboardTest, PlainAndControlKeysMoveTheCurrentCell) {
  const struct {
    Word Key;
    TKeyModifiers Mods;
    // Movement stays within columns 1 to 5 and rows 1 to 19, so Home goes to column 1, not to
    // fixed column 0. Tab wraps by row: (5, 3) goes to (1, 4), and Shift+Tab from (1, 1) goes
    // round to the last cell (5, 19). Ctrl with Left or Right leaves the cell alone.
    TGridCoord Start, Expected;
  } Cases[] = {
      {VK_DOWN, {}, {2, 3}, {2, 4}},          {VK_UP, {}, {2, 3}, {2, 2}},
      {VK_UP, {}, {2, 1}, {2, 1}},            {VK_RIGHT, {}, {2, 3}, {3, 3}},
      {VK_LEFT, {}, {1, 3}, {1, 3}},          {VK_HOME, {}, {4, 3}, {1, 3}},
      {VK_END, {}, {2, 3}, {5, 3}},           {VK_HOME, {kmCtrl}, {4, 9}, {1, 1}},
      {VK_END, {kmCtrl}, {2, 3}, {5, 19}},    {VK_LEFT, {kmCtrl}, {3, 3}, {3, 3}},
      {VK_RIGHT, {kmCtrl}, {3, 3}, {3, 3}},   {VK_DOWN, {kmShift}, {2, 3}, {2, 4}},
      {VK_TAB, {}, {5, 3}, {1, 4}},           {VK_TAB, {kmShift}, {1, 4}, {5, 3}},
      {VK_TAB, {kmShift}, {1, 1}, {5, 19}},   {VK_TAB, {kmAlt}, {2, 3}, {2, 3}},
      {VK_NEXT, {}, {2, 19}, {2, 19}},
  };
  TKeyGrid* G = Make();
  // The Tab cases depend on this option.
  SetOption(G, goTabsVx, true);
  for (const auto& C : Cases) {
    // Starts each case from its own cell, whatever the previous key did.
    G->MoveCurrent(C.Start.X, C.Start.Y, true, true);
    Key(C.Key, C.Mods);
    EXPECT_EQ((TGridCoord{G->Col(), G->Row()}), C.Expected) << "key " << C.Key << " from " << C.Start.X << ","
                                                            << C.Start.Y;
    EXPECT_EQ(G->AnchorCell(), C.Expected) << "the anchor follows, key " << C.Key;
  }
}

TEST_F(GridKeyboardTest, ShiftWithRangeSelectMovesOnlyTheAnchor) {
  const struct {
    Word Key;
    // Shift+Tab is the exception in this table: its anchor stays on the start cell (2, 3), so it
    // neither extends the selection nor moves the cell.
    TGridCoord Anchor;
  } Cases[] = {{VK_DOWN, {2, 4}}, {VK_UP, {2, 2}}, {VK_RIGHT, {3, 3}}, {VK_LEFT, {1, 3}}, {VK_TAB, {2, 3}}};
  TKeyGrid* G = Make();
  SetOption(G, goRangeSelectVx, true);
  SetOption(G, goTabsVx, true);
  for (const auto& C : Cases) {
    G->MoveCurrent(2, 3, true, true);
    Key(C.Key, {kmShift});
    EXPECT_EQ(G->Col(), 2);
    EXPECT_EQ(G->Row(), 3);
    EXPECT_EQ(G->AnchorCell(), C.Anchor) << "key " << C.Key;
  }
  // Clamped at the last row.
  G->MoveCurrent(2, 19, true, true);
  Key(VK_DOWN, {kmShift});
  EXPECT_EQ(G->AnchorCell(), (TGridCoord{2, 19}));
}

TEST_F(GridKeyboardTest, PageDownBelowTheTargetMovesOneRow) {
  TKeyGrid* G = Make();
  G->MoveCurrent(2, 1, true, true);
  Key(VK_NEXT);
  // The page length depends on the layout, so only a lower bound is checked: more than one row
  // down from row 1.
  const Integer Target = G->Row();
  EXPECT_GT(Target, 2);
  // A row at or below the page target moves on by one.
  G->SetTopRow(1);
  // With row 1 on top, row 15 lies far below the few rows that fit in 120 pixels, so Page Down
  // steps to 16 instead of going back up to the page target.
  G->MoveCurrent(2, 15, false, false);
  Key(VK_NEXT);
  EXPECT_EQ(G->Row(), 16);
  Key(VK_PRIOR);
  EXPECT_LT(G->Row(), 16);
}

// Shift+Tab searches backward all the way: a column without a tab stop on
// its left is skipped towards the start, never past the start cell.
TEST_F(GridKeyboardTest, ShiftTabSearchesBackwardPastColumnsWithoutTabStops) {
  const struct {
    std::set<Integer> NoStop;
    // In the last case only column 3 is a stop: the search passes 2 and 1 in row 4, wraps to row
    // 3, passes 5 and 4 and ends on (3, 3). In the second case, columns 1 and 2 are skipped and
    // the wrap finds (5, 3).
    TGridCoord Start, Expected;
  } Cases[] = {
      {{2}, {3, 4}, {1, 4}},
      {{1, 2}, {3, 4}, {5, 3}},
      {{4}, {5, 4}, {3, 4}},
      {{1, 2, 4, 5}, {3, 4}, {3, 3}},
  };
  TKeyGrid* G = Make();
  SetOption(G, goTabsVx, true);
  for (const auto& C : Cases) {
    G->NoTabStop = C.NoStop;
    G->MoveCurrent(C.Start.X, C.Start.Y, true, true);
    Key(VK_TAB, {kmShift});
    EXPECT_EQ((TGridCoord{G->Col(), G->Row()}), C.Expected);
    EXPECT_EQ(G->AnchorCell(), C.Expected);
  }
}

TEST_F(GridKeyboardTest, RefusedCellsAreSkippedOrNotEntered) {
  TKeyGrid* G = Make();
  // Refuses the whole of row 4 and the single cell (3, 6).
  G->SetOnSelectCell([](TObject*, Integer C, Integer R, bool& Can) { Can = !(R == 4 || (C == 3 && R == 6)); });
  G->MoveCurrent(2, 3, true, true);
  Key(VK_DOWN);
  // A key move looks further in its direction: from row 3 past refused row 4 to row 5.
  EXPECT_EQ(G->Row(), 5);
  G->MoveCurrent(3, 6, true, true);
  // A direct move to a refused cell does not look for a neighbour; the current cell stays at (2,
  // 5).
  EXPECT_EQ((TGridCoord{G->Col(), G->Row()}), (TGridCoord{2, 5}));
}

TEST_F(GridKeyboardTest, RowSelectLeftAndRightScrollWithoutMovingTheColumn) {
  // Narrower than the default, so that there are columns left to scroll to.
  TKeyGrid* G = Make(200, 120);
  SetOption(G, goRowSelectVx, true);
  G->MoveCurrent(2, 3, true, true);
  Key(VK_RIGHT);
  EXPECT_EQ(G->Col(), 2);
  EXPECT_EQ(G->RolStartVisPosX(), G->GetHorzScrollStep());
  Key(VK_LEFT);
  EXPECT_EQ(G->Col(), 2);
  EXPECT_EQ(G->RolStartVisPosX(), 0);
}

TEST_F(GridKeyboardTest, FocusAndDialogCodes) {
  TKeyGrid* G = Make();
  EXPECT_TRUE(G->HasFocus());
  EXPECT_TRUE(G->IsActiveControl());
  const struct {
    TGridOptionsVx Options;
    // Bits of the dialog code: 1 asks for the arrow keys, 2 for Tab and 0x80 for characters. Tabs
    // give 1 + 2 = 3 and editing gives 0x81. Row selection takes both extras away again, leaving
    // 1.
    LRESULT Code;
  } Cases[] = {{{}, 1}, {{goTabsVx}, 3}, {{goEditingVx}, 0x81}, {{goTabsVx, goEditingVx, goRowSelectVx}, 1}};
  for (const auto& C : Cases) {
    G->SetOptions(C.Options);
    EXPECT_EQ(SendMessage(G->Handle(), WM_GETDLGCODE, 0, 0), C.Code);
  }
}

// ---------------------------------------------------------------------------
// Editor

TEST_F(GridKeyboardTest, EnterTogglesTheEditorAndTypingReplacesTheText) {
  TKeyGrid* G = Make();
  Key(VK_RETURN);
  ASSERT_TRUE(G->EditorMode());
  ASSERT_TRUE(G->InplaceEditor()->Visible());
  EXPECT_EQ(G->InplaceEditor()->Text(), "abc");
  EXPECT_TRUE(G->InplaceEditor()->Focused());
  Key(VK_RETURN);
  EXPECT_FALSE(G->EditorMode());
  EXPECT_FALSE(G->InplaceEditor()->Visible());
  EXPECT_TRUE(G->HasFocus());
  // A letter on the grid opens the editor and replaces the selected text.
  Headless->TypeText("x");
  Drain();
  ASSERT_TRUE(G->EditorMode());
  EXPECT_EQ(G->InplaceEditor()->Text(), "x");
  // The text is written back with each typed character, while the editor is still open.
  EXPECT_EQ((Texts[{1, 1}]), "x");
  Headless->TypeText("y");
  Drain();
  // The first letter replaced the selection and left the caret behind it, so the second one is
  // appended.
  EXPECT_EQ((Texts[{1, 1}]), "xy");
}

TEST_F(GridKeyboardTest, RightAtTheEndOfTheTextLeavesOnlyWithAlwaysShowEditor) {
  for (bool Always : {true, false}) {
    TKeyGrid* G = Make();
    SetOption(G, goAlwaysShowEditorVx, Always);
    G->SetEditorMode(true);
    ASSERT_TRUE(G->InplaceEditor()->Visible());
    Key(VK_RIGHT);  // the whole text is selected: at its right side
    // Without the option the key stays in the editor and the column remains 1; with it the grid
    // moves to column 2 and the editor follows.
    EXPECT_EQ(G->Col(), Always ? 2 : 1) << Always;
    EXPECT_TRUE(G->InplaceEditor()->Visible());
    EXPECT_EQ(G->InplaceCol(), Always ? 2 : 1);
    // Up and Down always belong to the grid.
    Key(VK_DOWN);
    EXPECT_EQ(G->Row(), 2);
  }
}

TEST_F(GridKeyboardTest, AnEditLimitOfMinusOneMakesTheCellReadOnly) {
  TKeyGrid* G = Make();
  G->Limit = -1;
  // A read-only cell still opens its editor; only changes to the text are refused.
  G->SetEditorMode(true);
  ASSERT_TRUE(G->InplaceEditor()->Visible());
  EXPECT_FALSE(G->CanEditModify());
  Headless->TypeText("zz");
  Key(VK_DELETE);
  Key(VK_BACK);
  EXPECT_EQ(G->InplaceEditor()->Text(), "abc");
  // Nothing was written at all, not even the unchanged text.
  EXPECT_FALSE(Texts.count({1, 1}));
}

// Pasting is refused in a read-only cell whichever key asks for it.
TEST_F(GridKeyboardTest, PasteKeysLeaveAReadOnlyCellAlone) {
  const struct {
    Word Key;
    TKeyModifiers Mods;
  } Keys[] = {{VK_INSERT, {kmShift}}, {'V', {kmCtrl}}};
  for (const auto& K : Keys) {
    // Limit 0 is the counterpart that proves both keys do paste when the cell is writable.
    for (const Integer Limit : {-1, 0}) {
      // Texts survives from round to round; text pasted earlier would otherwise appear in place of
      // "abc".
      Texts.clear();
      TKeyGrid* G = Make();
      G->Limit = Limit;
      G->SetEditorMode(true);
      ASSERT_TRUE(G->InplaceEditor()->Visible());
      Clipboard()->SetAsText("pasted");
      Key(K.Key, K.Mods);
      EXPECT_EQ(G->InplaceEditor()->Text(), Limit < 0 ? "abc" : "pasted") << K.Key << " limit " << Limit;
      // Owned is emptied along with the delete, so that it keeps no pointer to the deleted grid.
      delete G;
      Owned.clear();
    }
  }
}

// When writing the text back raises, the editor keeps its cell and text.
TEST_F(GridKeyboardTest, AFailedWriteBackKeepsTheEditorAndTheCell) {
  TKeyGrid* G = Make();
  Headless->TypeText("q");
  Drain();
  ASSERT_TRUE(G->EditorMode());
  // Switched on only after typing, because each typed character is itself a write and would raise
  // here.
  FailWrite = true;
  // The write-back comes before the cell changes, so an exception leaves the current cell, the
  // editor and its text as they were.
  EXPECT_THROW(G->MoveCurrent(3, 4, true, true), Exception);
  EXPECT_EQ((TGridCoord{G->Col(), G->Row()}), (TGridCoord{1, 1}));
  EXPECT_TRUE(G->EditorMode());
  EXPECT_EQ(G->InplaceCol(), 1);
  EXPECT_EQ(G->InplaceRow(), 1);
  EXPECT_TRUE(G->InplaceEditor()->Visible());
  EXPECT_EQ(G->InplaceEditor()->Text(), "q");
  // Closing the editor writes back as well and fails in the same way.
  EXPECT_THROW(G->SetEditorMode(false), Exception);
  EXPECT_TRUE(G->EditorMode());
  FailWrite = false;
  // Once writing works again, the same move goes through and closes the editor.
  G->MoveCurrent(3, 4, true, true);
  EXPECT_EQ((Texts[{1, 1}]), "q");
  EXPECT_FALSE(G->InplaceEditor()->Visible());
}

// Leaving the grid for another control writes the text back and closes
// the editor; the focus moves between grid and editor change nothing else.
TEST_F(GridKeyboardTest, LeavingTheGridWritesBackAndHidesTheEditor) {
  std::unique_ptr<TForm> F(new TForm(Application(), 0));
  F->SetBounds(0, 0, 400, 300);
  // The form is the owner and destroys the grid and the edit with itself, so neither is deleted
  // here.
  auto* G = new TKeyGrid(F.get());
  G->SetBorderStyle(bsNone);
  G->SetBounds(0, 0, 300, 120);
  G->SetParent(F.get());
  auto* E = new TEdit(F.get());
  E->SetBounds(0, 150, 100, 20);
  E->SetParent(F.get());
  F->Show();
  Drain();
  // Runs after the form is shown, since Setup gives the focus to the grid's window.
  Setup(G);
  G->SetFocus();
  Drain();
  Headless->TypeText("w");
  Drain();
  ASSERT_TRUE(G->InplaceEditor()->Visible());
  // The keyboard focus is in the in-place editor, yet the form still counts the grid as its active
  // control.
  EXPECT_EQ(F->ActiveControl(), G);
  // Typing has already stored "w". Clearing the map means that only a write made on leaving can
  // bring it back.
  Texts.clear();
  E->SetFocus();
  Drain();
  EXPECT_EQ((Texts[{1, 1}]), "w");
  EXPECT_FALSE(G->InplaceEditor()->Visible());
  EXPECT_FALSE(G->EditorMode());
  EXPECT_FALSE(G->InternalFocusResetting());
  G->SetFocus();
  Drain();
  EXPECT_TRUE(G->HasFocus());
  // Coming back to the grid does not reopen the editor.
  EXPECT_FALSE(G->InplaceEditor()->Visible());
}

// ---------------------------------------------------------------------------
// Scrolling

TEST_F(GridKeyboardTest, ScrollCodesByCell) {
  TKeyGrid* G = Make();
  const struct {
    Int64 From;
    Integer Code, Pos;
    bool Tracking;
    // Rows are 20 high. Line up from 50 first aligns to 40, then moves a whole row to 20. Thumb
    // tracking counts only with Tracking on, while the final thumb position always counts and
    // lands on a row edge, 71 going to 80. The unknown code 99 changes nothing.
    Int64 Expected;
  } Cases[] = {
      {50, SB_LINEUP, 0, true, 40},       {40, SB_LINEUP, 0, true, 20},  {0, SB_LINEDOWN, 0, true, 20},
      {0, SB_THUMBTRACK, 60, false, 0},   {0, SB_THUMBTRACK, 60, true, 60},
      {0, SB_THUMBPOSITION, 60, false, 60}, {0, SB_THUMBPOSITION, 71, true, 80},
      {100, SB_TOP, 0, true, 0},          {0, 99, 0, true, 0},
  };
  for (const auto& C : Cases) {
    G->VertScrollBar()->SetTracking(C.Tracking);
    G->SetRolStartVisPosY(C.From);
    G->ScrollBarMessage(SB_VERT, C.Code, C.Pos, false);
    EXPECT_EQ(G->RolStartVisPosY(), C.Expected) << "code " << C.Code << " from " << C.From;
  }
}

TEST_F(GridKeyboardTest, HorizontalStepComesFromTheWidth) {
  TKeyGrid* Low = Make(200, 120);
  TKeyGrid* High = Make(200, 300);
  EXPECT_EQ(Low->GetHorzScrollStep(), High->GetHorzScrollStep());
  // One twentieth of the width between fixed and contra columns, but at least 1, so that a very
  // narrow grid still scrolls.
  EXPECT_EQ(Low->GetHorzScrollStep(), std::max(1, (Low->HorzAxis()->ContraStart() - Low->HorzAxis()->FixedBoundary()) / 20));
  Low->ScrollBarMessage(SB_HORZ, SB_LINERIGHT, 0, false);
  EXPECT_EQ(Low->RolStartVisPosX(), Low->GetHorzScrollStep());
}

TEST_F(GridKeyboardTest, PartialScrollRunsTopLeftChangedOnlyWithoutFullRedraw) {
  for (bool Full : {true, false}) {
    TKeyGrid* G = Make();
    G->FullRedraw = Full;
    // Setup moves the current cell, so the count restarts here to cover the scroll alone.
    G->TopLeftCount = 0;
    G->ScrollBarMessage(SB_VERT, SB_LINEDOWN, 0, false);
    EXPECT_EQ(G->RolStartVisPosY(), 20);
    EXPECT_EQ(G->TopLeftCount, Full ? 0 : 1);
  }
}

TEST_F(GridKeyboardTest, KeyboardKeepsTheCurrentCellInView) {
  TKeyGrid* G = Make();
  for (Integer I = 0; I < 10; ++I) Key(VK_DOWN);
  EXPECT_EQ(G->Row(), 11);
  EXPECT_LE(G->TopRow(), 11);
  // The row must be visible in full, not just cut off at the lower edge.
  EXPECT_GE(G->GetLastFullVisibleRow(), 11);
  Key(VK_HOME, {kmCtrl});
  EXPECT_EQ(G->TopRow(), 1);
}

TEST_F(GridKeyboardTest, SelectingBelowTheGridMovesTheAnchorOneRowPerTick) {
  TKeyGrid* G = Make();
  G->MoveCurrent(2, 3, true, true);
  G->SetState(gsSelectingVx);
  ::vx::SetCursorPos(HostX + 100, HostY + 119);
  G->SetGridTimer(true, 60);
  for (Integer Tick = 1; Tick <= 3; ++Tick) {
    // One interval of virtual time gives one tick, so the anchor goes from row 3 to 4, 5 and 6.
    Headless->AdvanceClock(60);
    Drain();
    EXPECT_EQ(G->AnchorCell(), (TGridCoord{2, 3 + Tick}));
  }
  G->SetGridTimer(false, 0);
  Headless->AdvanceClock(60);
  Drain();
  EXPECT_EQ(G->AnchorCell(), (TGridCoord{2, 6}));
  // Switching the timer off leaves the last interval in place, although 0 was passed.
  EXPECT_EQ(G->GridTimerInterval(), 60);
  G->SetGridTimer(true, 0);
  // An interval of 0 is raised to 1 when the timer is switched on.
  EXPECT_EQ(G->GridTimerInterval(), 1);
  G->SetGridTimer(false, 0);
  G->SetState(gsNormalVx);
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

// With the whole text selected the caret is at both sides: with
// goAlwaysShowEditorVx the movement keys go to the grid.
TEST_F(GridKeyboardTest, EditorHandsMovementKeysToTheGrid) {
  const struct {
    Word Key;
    TKeyModifiers Mods;
    // From column 2, Home and Left give 1, End gives 5 and Right gives 3. Ctrl+Right leaves the
    // column at 2, as it does on the grid itself.
    Integer Col;
  } Cases[] = {{VK_HOME, {}, 1}, {VK_LEFT, {}, 1}, {VK_END, {}, 5}, {VK_RIGHT, {}, 3}, {VK_RIGHT, {kmCtrl}, 2}};
  for (const auto& C : Cases) {
    TKeyGrid* G = Make();
    SetOption(G, goAlwaysShowEditorVx, true);
    G->MoveCurrent(2, 1, true, true);
    G->SetEditorMode(true);
    ASSERT_TRUE(G->InplaceEditor()->Visible());
    Key(C.Key, C.Mods);
    EXPECT_EQ(G->Col(), C.Col) << "key " << C.Key;
    EXPECT_EQ(G->InplaceCol(), C.Col);
    EXPECT_TRUE(G->InplaceEditor()->Focused());
  }
}

TEST_F(GridKeyboardTest, RightToLeftMirrorsHorizontalBarCodes) {
  TKeyGrid* G = Make(200, 120);
  G->SetBiDiMode(bdRightToLeft);
  const Integer Step = G->GetHorzScrollStep();
  // With the last argument true the code is mirrored, so line left advances by one step; the same
  // code with false moves back to 0.
  G->ScrollBarMessage(SB_HORZ, SB_LINELEFT, 0, true);
  EXPECT_EQ(G->RolStartVisPosX(), Step);
  G->ScrollBarMessage(SB_HORZ, SB_LINELEFT, 0, false);
  EXPECT_EQ(G->RolStartVisPosX(), 0);
  Integer P, Mn, Mx, Pg;
  G->GetDataForHorzScrollBar(P, Mn, Mx, Pg);
  // Mx - Pg + 1 is the far end of the thumb's travel. Mirrored positions count from there, so 20
  // short of it means a scroll offset of 20.
  G->ScrollBarMessage(SB_HORZ, SB_THUMBPOSITION, Mx - Pg + 1 - 20, true);
  EXPECT_EQ(G->RolStartVisPosX(), 20);
}

}  // namespace
}  // namespace vx::test
