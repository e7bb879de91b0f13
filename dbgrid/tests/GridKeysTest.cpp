// Key commands of the data grid, pressed on the headless keyboard over the
// hundred-record data set: record and column moves, wrapping tabs, Esc,
// appending at the end, the clipboard and delete keys and the shortcut stage.

#include <gtest/gtest.h>

#include <vector>

#include "dbgrid/DBGridVx.h"
#include "dbgrid/DBUtilsVx.h"
#include "dbgrid/tests/DBGridTestSupport.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Input.h"

namespace vx::test {
namespace {

// Both overrides record their arguments and do not call the base, so a test can tell which of the
// two entry points a shortcut reached, and no dialog is run. Because no search really starts
// either, a test that needs a running one has to set that state itself through
// SetInplaceSearchState.
class TKeysGrid : public TDBGridTestGrid {
 public:
  using TDBGridTestGrid::TDBGridTestGrid;
  void ExecuteFindDialog(const String& Text, const String& FieldName, bool Modal) override {
    FindDialogCalls.push_back({Text, FieldName, Modal});
  }
  void StartInplaceSearch(const String& S, Integer TimeOut, TLocateTextDirectionVx Direction) override {
    SearchStarts.push_back({S, TimeOut, Direction});
  }
  struct TFindCall {
    String Text, FieldName;
    bool Modal;
  };
  struct TSearchStart {
    String Text;
    Integer TimeOut;
    TLocateTextDirectionVx Direction;
  };
  std::vector<TFindCall> FindDialogCalls;
  std::vector<TSearchStart> SearchStarts;
};

// The clipboard actions the keys reach, recorded.
std::vector<String> GActions;

// Each test gets a focused grid with recorded clipboard actions. Tests press keys through Key()
// and then look at the data set, the grid or the recorded calls.
class GridKeysTest : public DBGridFixture {
 protected:
  // The grid is given its parent before SetFocus, because a control without a window cannot take
  // the focus. The keys go to the focused control, so without the last two steps they would not
  // reach this grid.
  void SetUp() override {
    DBGridFixture::SetUp();
    Keys = new TKeysGrid(Form);
    Keys->SetParent(Form);
    Keys->SetBounds(10, 10, 400, 240);
    Keys->SetDataSource(Source);
    Pump();
    Keys->SetFocus();
    Pump();
    // GActions lives at namespace scope and outlasts the fixture, so entries of an earlier test
    // would otherwise show up in this one.
    GActions.clear();
    // The action hooks are shared by the whole process. They are saved before the recorders
    // replace them, so that TearDown can put them back for later tests.
    SavedCut = DBGridVx_DoCutAction();
    SavedCopy = DBGridVx_DoCopyAction();
    SavedDelete = DBGridVx_DoDeleteAction();
    DBGridVx_DoCutAction() = [](TCustomDBGridVx*, bool) { GActions.push_back("cut"); };
    DBGridVx_DoCopyAction() = [](TCustomDBGridVx*, bool) { GActions.push_back("copy"); };
    // The recorder deletes nothing. DeleteKeys relies on this when it expects the record count to
    // stay the same after the delete action has run.
    DBGridVx_DoDeleteAction() = [](TCustomDBGridVx*, bool) { GActions.push_back("delete"); };
  }
  void TearDown() override {
    DBGridVx_DoCutAction() = SavedCut;
    DBGridVx_DoCopyAction() = SavedCopy;
    DBGridVx_DoDeleteAction() = SavedDelete;
    DBGridFixture::TearDown();
  }
  // The pump lets queued messages run, so a caller can check the outcome as soon as this returns.
  void Key(Word K, TKeyModifiers M = {}) {
    Headless->KeyPress(K, M);
    Pump();
  }
  Integer CurrentId() { return DS->FieldByName("ID")->AsInteger(); }
  // The options are written as a whole set, so the current set is read, changed by one member and
  // written back. The other options keep their values.
  void SetOptionVx(TDBGridVxOption O, bool On) {
    TDBGridVxOptions V = Keys->OptionsVx();
    if (On)
      V.Include(O);
    else
      V.Exclude(O);
    Keys->SetOptionsVx(V);
  }
  void SetOption(TDBGridOption O, bool On) {
    TDBGridOptions V = Keys->Options();
    if (On)
      V.Include(O);
    else
      V.Exclude(O);
    Keys->SetOptions(V);
  }

  TKeysGrid* Keys = nullptr;
  TDBGridVxEditActionProcVx SavedCut, SavedCopy, SavedDelete;
};

// StartId and Id are record IDs. They equal the one-based position in the data set, and the keys
// are pressed in the order listed.
struct TMoveCase {
  const char* Name;
  Integer StartId;
  std::vector<std::pair<Word, TKeyModifiers>> Keys;
  Integer Id;
};

class GridKeysMoveTest : public GridKeysTest, public ::testing::WithParamInterface<TMoveCase> {};

TEST_P(GridKeysMoveTest, MovesTheRecord) {
  const TMoveCase& C = GetParam();
  DS->First();
  // From the first record, StartId 50 moves by 49 and lands on ID 50, while StartId 1 moves by 0.
  DS->MoveBy(C.StartId - 1);
  Pump();
  for (const auto& [K, M] : C.Keys) Key(K, M);
  EXPECT_EQ(CurrentId(), C.Id);
  EXPECT_NE(DS->State(), dsInsert) << "no key of these appends";
}

// The last argument turns Name into the test's suffix. The names must therefore be unique in the
// suite and hold no spaces or punctuation, or GoogleTest rejects them.
INSTANTIATE_TEST_SUITE_P(
    Keys, GridKeysMoveTest,
    ::testing::Values(TMoveCase{"DownDown", 1, {{VK_DOWN, {}}, {VK_DOWN, {}}}, 3},
                      TMoveCase{"DownUp", 5, {{VK_DOWN, {}}, {VK_UP, {}}}, 5},
                      TMoveCase{"UpOnFirstStays", 1, {{VK_UP, {}}}, 1},
                      TMoveCase{"CtrlEnd", 1, {{VK_END, {kmCtrl}}}, 100},
                      TMoveCase{"CtrlHome", 50, {{VK_HOME, {kmCtrl}}}, 1}),
    [](const auto& I) { return String(I.param.Name); });

TEST_F(GridKeysTest, PageKeysMoveByTheVisibleRows) {
  // The page size follows from the grid's height, so it is read and not written as a number. With
  // more than one row a page move differs from a single step: with 8 rows, Page Down goes from ID
  // 1 to ID 9 and Page Up returns to 1.
  const Integer Rows = Keys->VisibleDataRowCount();
  ASSERT_GT(Rows, 1);
  Key(VK_NEXT);
  EXPECT_EQ(CurrentId(), 1 + Rows);
  Key(VK_PRIOR);
  EXPECT_EQ(CurrentId(), 1);
}

TEST_F(GridKeysTest, EndAndHomeMoveBetweenTheFirstAndLastColumn) {
  // The indexes 0, 1 and 2 below hold only for three visible columns, so the test stops if there
  // are more or fewer.
  ASSERT_EQ(Keys->VisibleColumns()->Count(), 3);
  // Starting in the middle leaves both End and Home a distance to travel.
  Keys->SetSelectedIndex(1);
  Key(VK_END);
  EXPECT_EQ(Keys->SelectedIndex(), 2);
  Key(VK_HOME);
  EXPECT_EQ(Keys->SelectedIndex(), 0);
  Key(VK_RIGHT);
  EXPECT_EQ(Keys->SelectedIndex(), 1);
  Key(VK_LEFT, {kmCtrl});
  EXPECT_EQ(Keys->SelectedIndex(), 0);
  // This is the telling Ctrl press: from column 0 it must reach 2, where a plain Right would stop
  // at 1. Ctrl+Left above went from 1 to 0, which a plain Left would do too.
  Key(VK_RIGHT, {kmCtrl});
  EXPECT_EQ(Keys->SelectedIndex(), 2);
  EXPECT_EQ(CurrentId(), 1) << "column moves keep the record";
}

TEST_F(GridKeysTest, RightToLeftSwapsLeftAndRight) {
  // Column indexes keep their logical order when the grid is mirrored. Column 2 is then drawn to
  // the left of column 1, so Left raises the index and Right lowers it.
  Keys->SetBiDiMode(bdRightToLeft);
  Keys->SetSelectedIndex(1);
  Key(VK_LEFT);
  EXPECT_EQ(Keys->SelectedIndex(), 2);
  Key(VK_RIGHT);
  EXPECT_EQ(Keys->SelectedIndex(), 1);
}

TEST_F(GridKeysTest, TabWrapsToTheNextAndPriorRecord) {
  // Without dgTabs the Tab key leaves the grid for the next control and does not walk the columns.
  SetOption(dgTabs, true);
  // The record is ID 5 and the column is the last one, so the very next Tab has to wrap. It goes
  // from record 5, column 2 to record 6, column 0, and Shift+Tab goes the same way back.
  DS->MoveBy(4);
  Keys->SetSelectedIndex(2);
  Key(VK_TAB);
  EXPECT_EQ(CurrentId(), 6);
  EXPECT_EQ(Keys->SelectedIndex(), 0);
  Key(VK_TAB, {kmShift});
  EXPECT_EQ(CurrentId(), 5);
  EXPECT_EQ(Keys->SelectedIndex(), 2) << "the backward wrap takes the last tab column";
}

// Appends is the expected outcome of the three conditions before it. Each refusing case differs
// from "All" in one flag, so a failure points at the condition that is not respected.
struct TAppendCase {
  const char* Name;
  bool Editing, AppendAllowed, ReadOnly, Appends;
};

class GridKeysAppendTest : public GridKeysTest, public ::testing::WithParamInterface<TAppendCase> {};

TEST_P(GridKeysAppendTest, DownOnTheLastRecordAppendsOnlyWhereEditingAllowsIt) {
  const TAppendCase& C = GetParam();
  SetOption(dgEditing, C.Editing);
  TDBGridVxAllowedOperations Ops = Keys->AllowedOperations();
  if (C.AppendAllowed)
    Ops.Include(alopAppendVx);
  else
    Ops.Exclude(alopAppendVx);
  Keys->SetAllowedOperations(Ops);
  Keys->SetReadOnly(C.ReadOnly);
  DS->Last();
  Pump();
  Key(VK_DOWN);
  EXPECT_EQ(DS->State() == dsInsert, C.Appends);
  // Where nothing was appended there is no record to cancel, and Up would simply move to ID 99.
  if (!C.Appends) return;
  Key(VK_UP);
  EXPECT_EQ(DS->State(), dsBrowse) << "the untouched appended record is cancelled";
  EXPECT_EQ(DS->RecordCount(), RecordTotal);
  EXPECT_EQ(CurrentId(), 100);
}

INSTANTIATE_TEST_SUITE_P(Keys, GridKeysAppendTest,
                         ::testing::Values(TAppendCase{"All", true, true, false, true},
                                           TAppendCase{"NoEditing", false, true, false, false},
                                           TAppendCase{"NoAppend", true, false, false, false},
                                           TAppendCase{"ReadOnly", true, true, true, false}),
                         [](const auto& I) { return String(I.param.Name); });

TEST_F(GridKeysTest, EscRevertsTheRecordClearsTheSelectionAndHidesTheEditor) {
  SetOption(dgEditing, true);
  // With this option on, the editor is shown without F2, and EditorMode would say nothing about
  // what F2 and Esc do.
  SetOption(dgAlwaysShowEditor, false);
  Keys->Selection()->SelectAll();
  ASSERT_NE(Keys->Selection()->SelectionType(), gstNon);
  Key(VK_F2);
  EXPECT_TRUE(Keys->EditorMode());
  // The change is made through the data set and not typed into the editor, so Esc has to cancel
  // the record itself to bring "Name 1" back.
  DS->Edit();
  DS->FieldByName("NAME")->SetAsString("changed");
  Key(VK_ESCAPE);
  EXPECT_EQ(DS->State(), dsBrowse);
  EXPECT_EQ(DS->FieldByName("NAME")->AsString(), "Name 1");
  EXPECT_EQ(Keys->Selection()->SelectionType(), gstNon);
  EXPECT_FALSE(Keys->EditorMode());
}

TEST_F(GridKeysTest, CtrlAWithShiftDoesNothing) {
  Keys->SetEditActions({geaSelectAllVx});
  // The refused combination comes first. After a plain Ctrl+A the selection would already be
  // gstAll, and a wrongly accepted Shift could not be told apart.
  Key('A', {kmCtrl, kmShift});
  EXPECT_EQ(Keys->Selection()->SelectionType(), gstNon);
  Key('A', {kmCtrl});
  EXPECT_EQ(Keys->Selection()->SelectionType(), gstAll);
}

TEST_F(GridKeysTest, DeleteKeys) {
  Keys->SetEditActions({geaCutVx, geaCopyVx, geaDeleteVx});
  TDBGridVxAllowedOperations Ops = Keys->AllowedOperations();
  Ops.Include(alopDeleteVx);
  Keys->SetAllowedOperations(Ops);
  Key(VK_DELETE);
  EXPECT_EQ(DS->RecordCount(), RecordTotal) << "plain Delete does nothing";
  EXPECT_TRUE(GActions.empty());
  // Without a selection Ctrl+Delete deletes the current record.
  SetOption(dgConfirmDelete, false);
  Key(VK_DELETE, {kmCtrl});
  EXPECT_EQ(DS->RecordCount(), RecordTotal - 1);
  // ID 1 was deleted, so the record after it has become the current one.
  EXPECT_EQ(CurrentId(), 2);
  // With one, Shift+Delete cuts and Ctrl+Delete runs the delete action.
  Keys->Selection()->SelectAll();
  Key(VK_DELETE, {kmShift});
  Key(VK_DELETE, {kmCtrl});
  EXPECT_EQ(GActions, (std::vector<String>{"cut", "delete"}));
  // Both keys went to the recorders, so the count is still the one left by the single real delete
  // above.
  EXPECT_EQ(DS->RecordCount(), RecordTotal - 1);
}

// The search and the dialog share the shortcut Ctrl+F, so the two options decide which one a press
// reaches. This test leaves the dialog as the only choice.
TEST_F(GridKeysTest, CtrlFOpensTheFindDialogWithoutIncrementalSearch) {
  SetOptionVx(dghIncSearch, false);
  SetOptionVx(dghDialogFind, true);
  Key('F', {kmCtrl});
  // The size is asserted and not just expected, because the next lines read element 0.
  ASSERT_EQ(Keys->FindDialogCalls.size(), 1u);
  EXPECT_EQ(Keys->FindDialogCalls[0].Text, "");
  EXPECT_EQ(Keys->FindDialogCalls[0].FieldName, "");
  EXPECT_TRUE(Keys->SearchStarts.empty());
}

TEST_F(GridKeysTest, CtrlFStartsTheIncrementalSearchFirst) {
  SetOptionVx(dghIncSearch, true);
  SetOptionVx(dghDialogFind, true);
  Key('F', {kmCtrl});
  ASSERT_EQ(Keys->SearchStarts.size(), 1u);
  EXPECT_EQ(Keys->SearchStarts[0].TimeOut, -1);
  EXPECT_EQ(Keys->SearchStarts[0].Direction, ltdAllVx);
  EXPECT_TRUE(Keys->FindDialogCalls.empty());
  // A second Ctrl+F while the search runs switches to the dialog.
  Keys->SetInplaceSearchState(true, "Na");
  // The recorder started no real search, so the running state was set by hand before this press.
  // SearchStarts staying at 1 shows that the second press did not begin another search.
  Key('F', {kmCtrl});
  EXPECT_EQ(Keys->FindDialogCalls.size(), 1u);
  EXPECT_EQ(Keys->SearchStarts.size(), 1u);
}

TEST_F(GridKeysTest, CtrlDownOpensTheDetailPanelAndFocusesItsFirstTabStop) {
  // The panel has to be active before its control is used as the parent of the edit below.
  Keys->RowDetailPanel()->SetActive(true);
  Pump();
  ASSERT_NE(Keys->RowDetailPanelControl(), nullptr);
  // The edit is the one control the test puts into the panel, which makes it the tab stop that
  // Ctrl+Down should focus.
  auto* E = new TEdit(Form);
  E->SetParent(Keys->RowDetailPanelControl());
  Pump();
  Key(VK_DOWN, {kmCtrl});
  EXPECT_TRUE(Keys->RowDetailPanel()->Visible());
  EXPECT_TRUE(E->Focused());
  EXPECT_EQ(CurrentId(), 1) << "the record stays";
}

TEST_F(GridKeysTest, CtrlDownRefusedByTheRowMovesToTheLastRowOfThePage) {
  Keys->RowDetailPanel()->SetActive(true);
  // The handler denies every row a detail panel, although the panel feature itself is active.
  Keys->SetOnCheckRowHaveDetailPanel([](TCustomDBGridVx*, bool& Have) { Have = false; });
  Pump();
  Key(VK_DOWN, {kmCtrl});
  EXPECT_FALSE(Keys->RowDetailPanel()->Visible());
  // The first record sits in the first buffer row, so the last row of the page holds the ID equal
  // to the buffer count: with 8 buffered records it is ID 8. Page Down goes one further, to 1 plus
  // the visible rows.
  EXPECT_EQ(CurrentId(), Keys->DataLink()->BufferCount());
}

TEST_F(GridKeysTest, ReleasingCtrlAppliesTheSortMarkingOnce) {
  Integer Applied = 0;
  Keys->SetOnSortMarkingChanged([&](TObject*) { ++Applied; });
  SetOptionVx(dghAutoSortMarking, true);
  Keys->SortMarkingTitleClick(Keys->VisibleColumns()->Columns(0), true);
  Keys->SortMarkingTitleClick(Keys->VisibleColumns()->Columns(1), true);
  ASSERT_TRUE(Keys->SortMarking());
  // Both title clicks have only collected marks so far. The event is held back until Ctrl is
  // released.
  EXPECT_EQ(Applied, 0);
  // Down and up are sent apart with a pump between them, so the grid handles the press before the
  // release that applies the marks.
  Headless->KeyDown(VK_CONTROL);
  Pump();
  Headless->KeyUp(VK_CONTROL);
  Pump();
  EXPECT_EQ(Applied, 1);
  EXPECT_FALSE(Keys->SortMarking());
  // This is a full press and release with no marking pending, so the counter must not move.
  Headless->KeyPress(VK_CONTROL);
  Pump();
  EXPECT_EQ(Applied, 1) << "a later Ctrl release applies nothing";
}

TEST_F(GridKeysTest, TheShortcutsAreSetAtStartUp) {
  EXPECT_EQ(DBGridVxInplaceSearchKey, ShortCut('F', {ssCtrl}));
  // This is the same key as the search shortcut above. The two Ctrl+F tests depend on that, since
  // they tell the actions apart by options and search state alone.
  EXPECT_EQ(DBGridVxFindDialogKey, ShortCut('F', {ssCtrl}));
  EXPECT_EQ(DBGridVxInplaceSearchNextKey, ShortCut(VK_RETURN, {ssCtrl}));
  EXPECT_EQ(DBGridVxInplaceSearchPriorKey, ShortCut(VK_RETURN, {ssCtrl, ssShift}));
  EXPECT_EQ(DBGridVxSetValueFromPrevRecordKey, ShortCut(222, {ssCtrl}));
  EXPECT_EQ(DBGridVxShowInTitleFilterBox, ShortCut('T', {ssCtrl}));
  EXPECT_EQ(DBGridVxInplaceSearchTimeOut, 1500);
}

TEST_F(GridKeysTest, EscDuringColumnSizingCancelsTheSizing) {
  Integer CancelModes = 0;
  const TWndMethod Old = Keys->WindowProc();
  // The wrapper counts WM_CANCELMODE and hands every message on to the old procedure, so the grid
  // behaves as before. It refers to the local CancelModes, which is why the old procedure must be
  // set again before the test returns.
  Keys->SetWindowProc([&, Old](TMessage& M) {
    if (M.Msg == WM_CANCELMODE) ++CancelModes;
    Old(M);
  });
  const Integer Width = Keys->ColWidths(2);
  const TRect R = Keys->CellRect(2, 0);
  // The point is one pixel inside the right edge of the title cell and halfway down, where a press
  // starts column sizing. A cell from 100 to 180 across and 0 to 20 down gives (179, 10).
  const TPoint Edge = Keys->ClientToScreen(TPoint(R.Right - 1, (R.Top + R.Bottom) / 2));
  Headless->MouseMove(Edge);
  Headless->MouseDown(bmbLeft, Edge);
  Pump();
  ASSERT_EQ(Keys->GridState(), gsColSizingVx);
  // The drag goes 30 pixels to the right, so a sizing that was applied after all would show as a
  // different width.
  Headless->MouseMove(TPoint(Edge.X + 30, Edge.Y));
  Pump();
  Key(VK_ESCAPE);
  EXPECT_EQ(CancelModes, 1);
  EXPECT_EQ(Keys->GridState(), gsNormalVx);
  // The button is still down when Esc is pressed. Its later release must not complete the sizing
  // that Esc has ended.
  Headless->MouseUp(bmbLeft, TPoint(Edge.X + 30, Edge.Y));
  Pump();
  EXPECT_EQ(Keys->ColWidths(2), Width) << "a cancelled sizing keeps the width";
  Keys->SetWindowProc(Old);
}

TEST_F(GridKeysTest, ShiftArrowsExtendAndShrinkARowRange) {
  Keys->SetOptions(Keys->Options() + dgMultiSelect);
  Keys->SetAllowedSelections({gstRecordBookmarks, gstColumns, gstAll});
  // From ID 1 the three presses extend the range to 1..4 with record 4 current. The Shift+Up after
  // them goes back to 3 and drops 4 from the range.
  for (Integer I = 0; I < 3; ++I) Key(VK_DOWN, {kmShift});
  Key(VK_UP, {kmShift});
  std::vector<Integer> Selected;
  // The scan runs past ID 4, the furthest record reached, so a row selected by mistake beyond the
  // range is found as well.
  for (Integer Id = 1; Id <= 6; ++Id)
    if (Keys->Selection()->Rows()->IndexOf(BookmarkOf(Id)) >= 0) Selected.push_back(Id);
  EXPECT_EQ(Selected, (std::vector<Integer>{1, 2, 3})) << "the anchor and the first two records passed";
  EXPECT_EQ(CurrentId(), 3);
}

}  // namespace
}  // namespace vx::test
