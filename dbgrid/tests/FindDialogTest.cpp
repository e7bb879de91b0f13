// The find dialog over the hundred-record data set (NAME "Name <ID>"): the
// columns it offers, repeated "Find next" presses with direction All, Ctrl
// reversing the direction, the tree range row, a freed grid, row-select
// mode's last column, the modal opening and each matching choice.

#include <gtest/gtest.h>

#include "dbgrid/DBGridVxFindDlgs.h"
#include "dbgrid/tests/DBGridTestSupport.h"
#include "dbgrid/tests/GridViewModeTestSupport.h"
#include "foundation/VexorLangConsts.h"
#include "platform/win/Input.h"

namespace vx::test {
namespace {

// Drives the one find dialog the application owns by calling its event handlers directly, then
// reads the ID of the current record to see where a search stopped. A search test places the
// cursor, opens the dialog through ExecuteDBGridVxFindDialogProc, sets the combo boxes, calls the
// change handlers by hand and presses "Find next" through bFindClick. A modal opening does not
// return until the dialog closes, so there an idle callback plays the user from inside the loop.
// Because the same dialog serves one test after another, the fixtures hide it at the end and
// searches set their criteria anew.
constexpr Integer FindInName = 1;
// Like the other constants here, an item index in one of the dialog's combo boxes, so it depends
// on the order of the items there.
constexpr Integer MatchFromBeginning = 2;
constexpr Integer DirectionUp = 0, DirectionDown = 1, DirectionAll = 2;

class FindDialogTest : public DBGridFixture {
 protected:
  // The dialog belongs to the application and not to the grid's form, so it would stay on screen
  // for the next test. The pointer is null when no dialog has been made yet.
  void TearDown() override {
    if (TDBGridVxFindDlg* D = DBGridVxFindDlg()) D->Hide();
    DBGridFixture::TearDown();
  }
  // Opens the dialog modeless for the grid and sets the criteria.
  TDBGridVxFindDlg* Open(const String& Text, Integer FindIn, Integer Matching, Integer Direction) {
    ExecuteDBGridVxFindDialogProc(Grid, Text, String(), TColumnFieldsArrVx(), false);
    TDBGridVxFindDlg* D = DBGridVxFindDlg();
    EXPECT_NE(D, nullptr);
    D->cbFindIn->SetItemIndex(FindIn);
    // The handler is called by hand so that the dialog takes over the column just chosen; the list
    // of columns to search is read from it afterwards.
    D->cbFindInChange(nullptr);
    D->cbMatchinType->SetItemIndex(Matching);
    D->cbFindDirection->SetItemIndex(Direction);
    // Marks the next press as a first try again. Without it a dialog reused from an earlier search
    // could go on from the old hit instead of starting afresh.
    D->cbTextChange(nullptr);
    D->cbCharCase->SetChecked(false);
    D->cbUseFormat->SetChecked(false);
    return D;
  }
  Integer CurrentId() { return DS->FieldByName("ID")->AsInteger(); }
  // Relies on the IDs running from 1 in record order: GoTo(50) moves 49 records on from the first.
  void GoTo(Integer Id) {
    DS->First();
    DS->MoveBy(Id - 1);
    Pump();
  }
};

TEST_F(FindDialogTest, OneDialogOwnedByTheApplicationListsTheVisibleColumnsAndAll) {
  Grid->SetSelectedIndex(1);
  ExecuteDBGridVxFindDialogProc(Grid, "abc", String(), TColumnFieldsArrVx(), false);
  TDBGridVxFindDlg* D = DBGridVxFindDlg();
  ASSERT_NE(D, nullptr);
  EXPECT_EQ(D->Owner(), Application());
  EXPECT_TRUE(D->Visible());
  EXPECT_EQ(D->FormStyle(), fsStayOnTop);
  EXPECT_EQ(D->cbText->Text(), "abc");
  EXPECT_EQ(D->Caption(), "Find text");
  TStrings* Items = D->cbFindIn->Items();
  ASSERT_EQ(Items->Count(), 4);
  EXPECT_EQ(Items->Strings(0), "ID");
  EXPECT_EQ(Items->Strings(2), "AMOUNT");
  EXPECT_EQ(Items->Strings(3), "<All>");
  EXPECT_EQ(D->cbFindIn->ItemIndex(), 1) << "the current column";
  EXPECT_TRUE(D->IsFirstTry());
  ExecuteDBGridVxFindDialogProc(Grid, "abc", String(), TColumnFieldsArrVx(), false);
  EXPECT_EQ(DBGridVxFindDlg(), D) << "the same dialog again";
}

// The start at 50 tells direction All from Down: going down from 50, the first name beginning with
// "Name 1" would be "Name 100", while All begins at the first record and finds 1. Later presses
// must go on from the hit, giving 10, 11 and 12, instead of finding 1 again.
TEST_F(FindDialogTest, DirectionAllGoesOnDownwardsFromTheHit) {
  GoTo(50);
  TDBGridVxFindDlg* D = Open("Name 1", FindInName, MatchFromBeginning, DirectionAll);
  const Integer Expected[] = {1, 10, 11, 12};
  for (const Integer Id : Expected) {
    D->bFindClick(nullptr);
    EXPECT_EQ(CurrentId(), Id);
    EXPECT_FALSE(D->IsFirstTry());
  }
  // A new text starts afresh from the first record.
  D->cbText->SetText("Name 2");
  D->cbTextChange(nullptr);
  EXPECT_TRUE(D->IsFirstTry());
  // Going on from record 12 would find "Name 20" first, so a hit on 2 proves the restart.
  D->bFindClick(nullptr);
  EXPECT_EQ(CurrentId(), 2);
  EXPECT_GE(D->cbText->Items()->IndexOf("Name 1"), 0) << "the history keeps the texts";
}

TEST_F(FindDialogTest, CtrlReversesTheDirection) {
  struct TCase {
    const char* Name;
    Integer Direction;
    bool Ctrl;
    Integer Expected;
  };
  // From record 50 "Name 4..." lies at 49 upwards and, wrapping, at 4 downwards.
  const TCase Cases[] = {
      {"down", DirectionDown, false, 4},
      {"down with Ctrl", DirectionDown, true, 49},
      {"up", DirectionUp, false, 49},
      {"up with Ctrl", DirectionUp, true, 4},
      {"all with Ctrl", DirectionAll, true, 49},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    GoTo(50);
    TDBGridVxFindDlg* D = Open("Name 4", FindInName, MatchFromBeginning, C.Direction);
    // The click handler receives only a sender, so Ctrl has to be held down as keyboard state
    // during the press. It is released before the next case, which may expect the plain direction.
    if (C.Ctrl) Headless->KeyDown(VK_CONTROL);
    Pump();
    D->bFindClick(nullptr);
    if (C.Ctrl) Headless->KeyUp(VK_CONTROL);
    Pump();
    EXPECT_EQ(CurrentId(), C.Expected);
  }
}

TEST_F(FindDialogTest, EnterFindsAndEscapeCloses) {
  GoTo(50);
  TDBGridVxFindDlg* D = Open("Name 7", FindInName, MatchFromBeginning, DirectionDown);
  // FormKeyDown takes the key by reference and sets it to 0 once it has used it, so the variable
  // needs a new value before the Escape step.
  Word Key = VK_RETURN;
  D->FormKeyDown(D, Key, TShiftState());
  EXPECT_EQ(CurrentId(), 70);
  EXPECT_EQ(Key, 0);
  Key = VK_ESCAPE;
  D->FormKeyDown(D, Key, TShiftState());
  EXPECT_FALSE(D->Visible());
}

TEST_F(FindDialogTest, WithoutAnOpenDataSetOnlyTheTextIsRecorded) {
  GoTo(50);
  TDBGridVxFindDlg* D = Open("Name 9", FindInName, MatchFromBeginning, DirectionDown);
  DS->Close();
  D->cbText->SetText("Name 99");
  // With the data set closed there is nothing to search, yet the press must still put the text
  // into the history list.
  D->bFindClick(nullptr);
  EXPECT_GE(D->cbText->Items()->IndexOf("Name 99"), 0);
  DS->Open();
}

TEST_F(FindDialogTest, AfterTheGridIsFreedFindNextOnlyRecordsTheText) {
  TDBGridVxFindDlg* D = Open("Name 3", FindInName, MatchFromBeginning, DirectionDown);
  ASSERT_EQ(D->Grid(), Grid);
  delete Grid;
  // The fixture's pointer would otherwise keep the address of the freed grid.
  Grid = nullptr;
  EXPECT_EQ(D->Grid(), nullptr);
  EXPECT_EQ(D->cbFindIn->Items()->Count(), 0) << "its columns are gone with it";
  D->cbText->SetText("after the grid");
  EXPECT_NO_THROW(D->bFindClick(nullptr));
  EXPECT_GE(D->cbText->Items()->IndexOf("after the grid"), 0);
}

// In row-select mode the list holds only columns: its last item is a column,
// never all of them.
TEST_F(FindDialogTest, InRowSelectModeTheLastColumnIsOnlyThatColumn) {
  Grid->SetOptions(Grid->Options() + dgRowSelect);
  Pump();
  GoTo(50);
  ExecuteDBGridVxFindDialogProc(Grid, "Name 53", String(), TColumnFieldsArrVx(), false);
  TDBGridVxFindDlg* D = DBGridVxFindDlg();
  ASSERT_EQ(D->cbFindIn->Items()->Count(), 3);
  // Index 2 is AMOUNT in both modes, but only here is it also the last item. Outside row-select
  // mode "<All>" follows it at index 3.
  D->cbFindIn->SetItemIndex(2);
  D->cbFindInChange(nullptr);
  EXPECT_FALSE(D->AllColumnsChosen());
  ASSERT_EQ(D->FindColumnsList().size(), 1u);
  EXPECT_EQ(D->FindColumnsList()[0]->FieldName(), "AMOUNT");
  D->cbMatchinType->SetItemIndex(0);
  D->cbFindDirection->SetItemIndex(DirectionDown);
  D->bFindClick(nullptr);
  EXPECT_EQ(CurrentId(), 50) << "no AMOUNT holds the text";
  // Outside row-select mode "<All>" does search every column.
  Grid->SetOptions(Grid->Options() - dgRowSelect);
  Pump();
  D = Open("Name 53", 3, 0, DirectionDown);
  EXPECT_TRUE(D->AllColumnsChosen());
  EXPECT_EQ(D->FindColumnsList().size(), 3u);
  D->bFindClick(nullptr);
  EXPECT_EQ(CurrentId(), 53);
}

TEST_F(FindDialogTest, TheModalDialogIsShownInItsOwnLoop) {
  GoTo(50);
  Integer Shown = 0;
  // The modal loop waits for input: the test plays the user there.
  Headless->SetOnIdle([&] {
    TDBGridVxFindDlg* D = DBGridVxFindDlg();
    if (!D || !D->Visible() || Shown > 0) return;
    ++Shown;
    EXPECT_EQ(D->FormStyle(), fsNormal);
    D->cbFindIn->SetItemIndex(FindInName);
    D->cbFindInChange(nullptr);
    D->cbMatchinType->SetItemIndex(MatchFromBeginning);
    D->cbFindDirection->SetItemIndex(DirectionDown);
    D->bFindClick(nullptr);
    D->bCancelClick(nullptr);
  });
  ExecuteDBGridVxFindDialogProc(Grid, "Name 8", String(), TColumnFieldsArrVx(), true);
  // The callback holds references to this test's locals and must not outlive them.
  Headless->SetOnIdle(nullptr);
  EXPECT_EQ(Shown, 1);
  EXPECT_EQ(CurrentId(), 80);
  EXPECT_FALSE(DBGridVxFindDlg()->Visible());
}

// Ctrl+F in the grid opens the library's dialog, modal, for that grid.
TEST_F(FindDialogTest, CtrlFInTheGridOpensTheDialogForIt) {
  // Incremental search is switched off along with switching the find dialog on, leaving the dialog
  // as the one search option of the two. Seen doubles as the guard that makes the callback act
  // once, and fsNormal marks the modal form as against fsStayOnTop for a modeless one.
  Grid->SetOptionsVx(Grid->OptionsVx() + dghDialogFind - dghIncSearch);
  Grid->SetFocus();
  Pump();
  TCustomDBGridVx* Seen = nullptr;
  bool Modal = false;
  Headless->SetOnIdle([&] {
    TDBGridVxFindDlg* D = DBGridVxFindDlg();
    if (!D || !D->Visible() || Seen) return;
    Seen = D->Grid();
    Modal = D->FormStyle() == fsNormal;
    D->Close();
  });
  Headless->KeyPress('F', {kmCtrl});
  Pump();
  Headless->SetOnIdle(nullptr);
  EXPECT_EQ(Seen, Grid);
  EXPECT_TRUE(Modal);
}

class FindDialogTreeTest : public GridViewModeFixture {
 protected:
  void TearDown() override {
    if (TDBGridVxFindDlg* D = DBGridVxFindDlg()) D->Hide();
    GridViewModeFixture::TearDown();
  }
};

TEST_F(FindDialogTreeTest, TheTreeRangeRowShowsOnlyForTreeTables) {
  AppendRecords(1, 5);
  MakeGrid();
  ExecuteDBGridVxFindDialogProc(Grid, "", String(), TColumnFieldsArrVx(), false);
  TDBGridVxFindDlg* D = DBGridVxFindDlg();
  EXPECT_FALSE(D->dbcTreeFindRange->Visible());
  EXPECT_FALSE(D->Label4->Visible());
  // The form is cut off exactly where the hidden row would begin, so hiding the row also shortens
  // the window.
  EXPECT_EQ(D->ClientHeight(), D->dbcTreeFindRange->Top());
  const Integer Short = D->Height();
  Table->TreeList()->SetKeyFieldName("Id");
  Table->TreeList()->SetRefParentFieldName("Parent");
  Table->TreeList()->SetActive(true);
  ProcessPendingMessages();
  // Opening again is what makes the same dialog look at the grid's table anew; D stays valid
  // because the dialog is reused.
  ExecuteDBGridVxFindDialogProc(Grid, "", String(), TColumnFieldsArrVx(), false);
  EXPECT_TRUE(D->dbcTreeFindRange->Visible());
  EXPECT_TRUE(D->Label4->Visible());
  EXPECT_GT(D->Height(), Short);
  EXPECT_EQ(D->dbcTreeFindRange->Items()->Strings(3), "In current node");
}

class FindDialogChoices : public DBGridFixture {
 protected:
  void TearDown() override {
    if (TDBGridVxFindDlg* D = DBGridVxFindDlg()) D->Hide();
    DBGridFixture::TearDown();
  }
};

// "Name 6" shows the difference between the choices: as a whole field it passes the last record
// and ends at 6, while as a beginning it already matches "Name 60" on the way down.
TEST_F(FindDialogChoices, EachMatchingChoiceSearchesAsItsTextSays) {
  struct TCase {
    const char* Choice;
    const char* Text;
    Integer Found;  // the ID found from record 50 downwards, 0 for none
  };
  // Downwards from record 50, going on from the first record past the last.
  const TCase Cases[] = {
      {"From any part of field", "ame 6", 60},  {"Whole field", "ame 6", 0},
      {"Whole field", "Name 6", 6},             {"Whole field", "Name 60", 60},
      {"From beging of field", "ame 6", 0},     {"From beging of field", "Name 6", 60},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(testing::Message() << C.Choice << " / " << C.Text);
    DS->First();
    DS->MoveBy(49);
    Pump();
    ExecuteDBGridVxFindDialogProc(Grid, C.Text, String(), TColumnFieldsArrVx(), false);
    TDBGridVxFindDlg* D = DBGridVxFindDlg();
    ASSERT_NE(D, nullptr);
    D->cbFindIn->SetItemIndex(1);  // NAME
    D->cbFindInChange(nullptr);
    const Integer Choice = D->cbMatchinType->Items()->IndexOf(C.Choice);
    // IndexOf gives -1 for a text that is not in the list; the test stops there instead of running
    // with no choice set.
    ASSERT_GE(Choice, 0);
    D->cbMatchinType->SetItemIndex(Choice);
    D->cbFindDirection->SetItemIndex(D->cbFindDirection->Items()->IndexOf("Down"));
    D->cbCharCase->SetChecked(false);
    D->cbUseFormat->SetChecked(false);
    D->cbTextChange(nullptr);
    D->bFindClick(nullptr);
    const Integer Id = DS->FieldByName("ID")->AsInteger();
    // A search without a hit leaves the cursor on 50, which is read as 0. For this reason no case
    // may expect record 50 itself.
    EXPECT_EQ(Id == 50 ? 0 : Id, C.Found);
  }
}

}  // namespace
}  // namespace vx::test
