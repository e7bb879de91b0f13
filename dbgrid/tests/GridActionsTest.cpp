// The data grid's selection walks (Shift ranges, anti-selection, rectangles),
// the allowed selection kinds, and the standard edit actions.
#include <gtest/gtest.h>

#include <vector>

#include "dbgrid/DBGridVx.h"
#include "dbgrid/DBUtilsVx.h"
#include "dbgrid/tests/DBGridTestSupport.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/StdActns.h"

namespace vx::test {
namespace {

// Drives the grid through DoSelection, the action methods and the option setters, then reads the
// result back from the selection, the current record and the update lock. The fixture turns
// dgMultiSelect on, and its helpers turn Shift steps into DoSelection calls and the selected
// bookmarks back into record IDs. The edit action fixture builds on it and also focuses the grid,
// since an action is refused without focus. Table-driven cases share one grid, so they reset the
// selection or the options before they act.
class GridSelectionTest : public DBGridFixture {
 protected:
  // The base SetUp comes first because dgMultiSelect is added to the options the grid already has.
  // Without that option the grid allows no selection kind but gstNon.
  void SetUp() override {
    DBGridFixture::SetUp();
    Grid->SetOptions(Grid->Options() + dgMultiSelect);
  }

  // The IDs of the selected records, in record order.
  std::vector<Integer> SelectedIds() {
    std::vector<Integer> Ids;
    // Probing the IDs in ascending order makes the result independent of the order in which
    // records were selected, so tests can compare whole vectors. With nothing selected the vector
    // is empty.
    for (Integer Id = 1; Id <= RecordTotal; ++Id)
      if (Grid->SelectedRows()->IndexOf(BookmarkOf(Id)) >= 0) Ids.push_back(Id);
    return Ids;
  }

  Integer CurrentId() { return DS->FieldByName("ID")->AsInteger(); }

  // Shift+Down (positive) or Shift+Up (negative) steps, one record each.
  void ShiftSteps(std::initializer_list<Integer> Steps) {
    // The first argument stands for Shift held. The third, when true, walks to the end instead of
    // stepping, and the fourth chooses whole rows over a cell rectangle.
    for (Integer S : Steps) Grid->DoSelection(true, S, false, true);
  }
};

TEST_F(GridSelectionTest, ShiftRangeGrowsAndShrinksAroundTheAnchor) {
  struct TCase {
    const char* Name;
    Integer StartId;
    std::initializer_list<Integer> Steps;
    std::vector<Integer> Selected;
    Integer Current;
  };
  // In the last case the range starts at 5: +1 selects 5 and 6, -1 drops 6 again, and the next -1
  // passes the anchor and takes in 4, leaving {4, 5} with 4 current.
  const TCase Cases[] = {
      {"three down", 1, {1, 1, 1}, {1, 2, 3, 4}, 4},
      {"three down, one up", 1, {1, 1, 1, -1}, {1, 2, 3}, 3},
      {"down and back to the anchor", 1, {1, 1, -1, -1}, {1}, 1},
      {"across the anchor", 5, {1, -1, -1}, {4, 5}, 4},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // Ends the previous case's range, so that the first step below sets a new anchor at StartId.
    Grid->ClearSelection();
    DS->First();
    DS->MoveBy(C.StartId - 1);
    ShiftSteps(C.Steps);
    EXPECT_EQ(SelectedIds(), C.Selected);
    EXPECT_EQ(CurrentId(), C.Current);
    // The range stays open even when it has shrunk to the anchor alone; a move without Shift is
    // what ends it.
    EXPECT_TRUE(Grid->Selecting());
  }
}

TEST_F(GridSelectionTest, AntiSelectionUnselectsWhatARangeFromASelectedRecordPasses) {
  // Records 1..5 selected beforehand.
  for (Integer Id = 1; Id <= 5; ++Id) {
    // MoveBy is relative, so each round starts again from the first record. SetCurrentRowSelected
    // then acts on the record reached.
    DS->First();
    DS->MoveBy(Id - 1);
    Grid->SelectedRows()->SetCurrentRowSelected(true);
  }
  DS->First();
  // The walk starts on record 1, which is selected, so passing over records unselects them. Three
  // steps reach record 4 and clear 1 to 4, the anchor included, which leaves 5.
  Grid->SetAntiSelection(true);
  ShiftSteps({1, 1, 1});
  EXPECT_EQ(SelectedIds(), (std::vector<Integer>{5}));
  // Going back one restores the record left behind to the anchor's old state.
  ShiftSteps({-1});
  EXPECT_EQ(SelectedIds(), (std::vector<Integer>{4, 5}));
}

TEST_F(GridSelectionTest, MoveWithoutShiftEndsTheRangeAndClearsUnderClearSelection) {
  Grid->SetOptionsVx(Grid->OptionsVx() + dghClearSelection);
  ShiftSteps({1, 1});
  ASSERT_EQ(SelectedIds().size(), 3u);
  // The walk went from record 1 to 3 with Shift. This plain step drops those three records and
  // still moves on to 4.
  Grid->DoSelection(false, 1, false, true);
  EXPECT_TRUE(SelectedIds().empty());
  EXPECT_FALSE(Grid->Selecting());
  EXPECT_EQ(CurrentId(), 4);
}

TEST_F(GridSelectionTest, WalkToTheEndSelectsEverythingAndLeavesControlsEnabled) {
  Grid->DoSelection(true, 1, true, true);
  EXPECT_EQ(SelectedIds().size(), std::size_t(RecordTotal));
  EXPECT_EQ(CurrentId(), RecordTotal);
  // The walk must give back whatever it disabled or locked. A count left above zero would keep the
  // grid or the data set's controls from updating after the walk.
  EXPECT_FALSE(DS->ControlsDisabled());
  EXPECT_EQ(Grid->UpdateLock(), 0);
  // At the end nothing moves and nothing breaks.
  Grid->DoSelection(true, 1, false, true);
  EXPECT_EQ(CurrentId(), RecordTotal);
  EXPECT_EQ(Grid->UpdateLock(), 0);
}

TEST_F(GridSelectionTest, CellModeMakesARectangleUnlessRowsAreSelected) {
  DS->First();
  // One call with 2 walks two records, so the rectangle covers records 1 to 3 in the current
  // column: 2 lies inside, 4 outside.
  Grid->DoSelection(true, 2, false, false);
  EXPECT_EQ(Grid->Selection()->SelectionType(), gstRectangle);
  EXPECT_TRUE(Grid->Selection()->DataCellSelected(Grid->SelectedIndex(), BookmarkOf(2)));
  EXPECT_FALSE(Grid->Selection()->DataCellSelected(Grid->SelectedIndex(), BookmarkOf(4)));

  Grid->ClearSelection();
  // With dgRowSelect the same call, still asking for cells, selects whole rows instead.
  Grid->SetOptions(Grid->Options() + dgRowSelect);
  DS->First();
  Grid->DoSelection(true, 2, false, false);
  EXPECT_NE(Grid->Selection()->SelectionType(), gstRectangle);
  EXPECT_EQ(SelectedIds(), (std::vector<Integer>{1, 2, 3}));
}

TEST_F(GridSelectionTest, CanSelectTypeFollowsOptionsAndAllowedKinds) {
  struct TCase {
    bool MultiSelect, RowSelect;
    TDBGridVxAllowedSelections Allowed;
    bool Rows, Rect, Cols, All;
  };
  const TDBGridVxAllowedSelections Every{gstRecordBookmarks, gstRectangle, gstColumns, gstAll};
  // Without dgMultiSelect each kind but gstNon is refused, whatever the allowed set holds.
  // dgRowSelect rules out rectangles and columns, and the last case shows the allowed set
  // narrowing what the options permit.
  const TCase Cases[] = {
      {true, false, Every, true, true, true, true},
      {true, true, Every, true, false, false, true},
      {false, false, Every, false, false, false, false},
      {true, false, {gstRecordBookmarks}, true, false, false, false},
  };
  for (const TCase& C : Cases) {
    // Both switches are taken out first, so a case does not inherit them from the one before.
    TDBGridOptions O = Grid->Options() - dgMultiSelect - dgRowSelect;
    if (C.MultiSelect) O = O + dgMultiSelect;
    if (C.RowSelect) O = O + dgRowSelect;
    Grid->SetOptions(O);
    Grid->SetAllowedSelections(C.Allowed);
    EXPECT_TRUE(Grid->CanSelectType(gstNon));
    EXPECT_EQ(Grid->CanSelectType(gstRecordBookmarks), C.Rows);
    EXPECT_EQ(Grid->CanSelectType(gstRectangle), C.Rect);
    EXPECT_EQ(Grid->CanSelectType(gstColumns), C.Cols);
    EXPECT_EQ(Grid->CanSelectType(gstAll), C.All);
  }
}

TEST_F(GridSelectionTest, ExcludingTheCurrentKindClearsTheSelection) {
  ShiftSteps({1, 1});
  ASSERT_EQ(Grid->Selection()->SelectionType(), gstRecordBookmarks);
  // Narrowing the set clears nothing as long as the current kind remains in it. The second call
  // leaves gstRecordBookmarks out, and the selection falls back to gstNon.
  Grid->SetAllowedSelections({gstRecordBookmarks, gstAll});
  EXPECT_EQ(SelectedIds().size(), 3u) << "still allowed: kept";
  Grid->SetAllowedSelections({gstRectangle, gstAll});
  EXPECT_TRUE(SelectedIds().empty());
  EXPECT_EQ(Grid->Selection()->SelectionType(), gstNon);
}

// ---------------------------------------------------------------------------
// Edit actions
// ---------------------------------------------------------------------------

class GridEditActionsTest : public GridSelectionTest {
 protected:
  void SetUp() override {
    GridSelectionTest::SetUp();
    Grid->SetFocus();
    // Lets the pending focus messages run before a test relies on Focused().
    Pump();
  }
};

TEST_F(GridEditActionsTest, SelectAllRunsOnlyWhenWantedAndFocused) {
  TEditSelectAll Action(nullptr);
  EXPECT_FALSE(Grid->ExecuteAction(&Action)) << "not among the edit actions";
  Grid->SetEditActions({geaSelectAllVx});
  ASSERT_TRUE(Grid->Focused());
  EXPECT_TRUE(Grid->ExecuteAction(&Action));
  EXPECT_EQ(Grid->Selection()->SelectionType(), gstAll);

  Grid->ClearSelection();
  // A second grid takes the focus.
  TDBGridTestGrid* Other = MakeGrid(true, TRect(10, 260, 410, 380));
  Other->SetFocus();
  Pump();
  ASSERT_FALSE(Grid->Focused());
  // geaSelectAllVx is still set, so the missing focus alone makes the grid refuse.
  EXPECT_FALSE(Grid->ExecuteAction(&Action));
  EXPECT_EQ(Grid->Selection()->SelectionType(), gstNon);
}

TEST_F(GridEditActionsTest, UpdateActionSetsEnabledFromTheCheck) {
  Grid->SetEditActions({geaDeleteVx, geaCopyVx});
  TEditDelete Delete(nullptr);
  TEditCopy Copy(nullptr);
  ShiftSteps({1});
  // The return value says whether the grid takes charge of the action, while Enabled carries the
  // outcome of the check. A read-only grid therefore still answers true for Delete but disables
  // it, and Copy stays enabled.
  EXPECT_TRUE(Grid->UpdateAction(&Delete));
  EXPECT_TRUE(Delete.Enabled());
  Grid->SetReadOnly(true);
  EXPECT_TRUE(Grid->UpdateAction(&Delete));
  EXPECT_FALSE(Delete.Enabled());
  EXPECT_TRUE(Grid->UpdateAction(&Copy));
  EXPECT_TRUE(Copy.Enabled());
  TEditPaste Paste(nullptr);
  EXPECT_FALSE(Grid->UpdateAction(&Paste)) << "paste is not among the edit actions";
}

TEST_F(GridEditActionsTest, CopyCallsTheInstalledProcedure) {
  Integer Calls = 0;
  // The procedure is shared by all grids, and the replacement captures the local Calls by
  // reference, so the old one must be back before this test returns. The checks in between are
  // EXPECTs because a failing ASSERT would return early and skip the restore.
  TDBGridVxEditActionProcVx Saved = DBGridVx_DoCopyAction();
  DBGridVx_DoCopyAction() = [&](TCustomDBGridVx* G, bool) {
    EXPECT_EQ(G, Grid);
    ++Calls;
  };
  Grid->SetEditActions({geaCopyVx});
  TEditCopy Copy(nullptr);
  EXPECT_TRUE(Grid->ExecuteAction(&Copy));
  DBGridVx_DoCopyAction() = Saved;
  EXPECT_EQ(Calls, 1);
}

TEST_F(GridEditActionsTest, DeleteNeedsTheOperationOfTheSelectionKind) {
  struct TCase {
    const char* Name;
    bool Rectangle;
    TDBGridVxAllowedOperations Ops;
    bool Expected;
  };
  // Deleting selected rows removes records and needs alopDeleteVx. Deleting a rectangle empties
  // cells, which counts as an update and needs alopUpdateVx.
  const TCase Cases[] = {
      {"rows, delete allowed", false, {alopDeleteVx}, true},
      {"rows, only update", false, {alopUpdateVx}, false},
      {"rectangle, only update", true, {alopUpdateVx}, true},
      {"rectangle, only delete", true, {alopDeleteVx}, false},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Grid->ClearSelection();
    DS->First();
    Grid->SetAllowedOperations(C.Ops);
    // The fourth argument is true for rows, hence the negation.
    Grid->DoSelection(true, 1, false, !C.Rectangle);
    EXPECT_EQ(Grid->CheckDeleteAction(), C.Expected);
  }
  Grid->ClearSelection();
  EXPECT_FALSE(Grid->CheckDeleteAction()) << "nothing selected";
}

TEST_F(GridEditActionsTest, PasteTakesPlainTextAndNeedsUpdateOutsideInsert) {
  Clipboard()->SetAsText("x");
  Grid->SetAllowedOperations({alopUpdateVx, alopInsertVx});
  EXPECT_TRUE(Grid->CheckPasteAction());
  // On an existing record a paste would change it, so the insert right alone is not enough until
  // the data set is inserting.
  Grid->SetAllowedOperations({alopInsertVx});
  EXPECT_FALSE(Grid->CheckPasteAction());
  DS->Insert();
  EXPECT_TRUE(Grid->CheckPasteAction()) << "inserting needs no update right";
  DS->Cancel();
  Clipboard()->Clear();
  // The update right is back, so the refusal comes from the empty clipboard.
  Grid->SetAllowedOperations({alopUpdateVx});
  EXPECT_FALSE(Grid->CheckPasteAction());
}

TEST(GridClipboardFormat, IsRegisteredOnceUnderItsName) {
  DBGridVxCenter();  // starts the unit
  ASSERT_NE(CF_ZIVEDOD, 0u);
  // Windows returns the existing number when a name is registered again, so equal values show that
  // the unit used this very name. Zero would mean that registration failed.
  EXPECT_EQ(RegisterClipboardFormat("ZIVEDOD"), CF_ZIVEDOD);
}

}  // namespace
}  // namespace vx::test
