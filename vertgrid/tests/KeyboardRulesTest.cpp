// The vertical grid's key rules: Tab between rows, records and controls,
// the record keys and their options, Enter and Escape, the typed
// characters, and the checks that enable the clipboard and selection keys.

#include <gtest/gtest.h>

#include <memory>

#include "platform/db/DBConsts.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Headless.h"
#include "platform/win/Input.h"
#include "vertgrid/tests/VertGridTestSupport.h"

namespace vx::test {
namespace {

// Rows ID, NAME, AMOUNT, NOTE (grid rows 0 to 3) over records 7 and 8.
class VertGridKeyRules : public VertGridFixture {
 protected:
  // The tables below use fixed row numbers and record IDs, so the counts are asserted here: a
  // fatal failure in SetUp keeps the test body from running on other data.
  void SetUp() override {
    VertGridFixture::SetUp();
    BindWithRows();
    ASSERT_EQ(Grid->RowCount(), 4);
    ASSERT_EQ(DS->RecordCount(), 2);
  }
  // Calls the key handler directly, so no character message follows. KeyDown takes the key by
  // reference and may zero it. That change is lost in this by-value copy, so a test that checks it
  // must call KeyDown itself.
  void Press(Word Key, TShiftState Shift = {}) { Grid->KeyDown(Key, Shift); }
  // Reads the whole set, changes one member and writes the set back, so the other options keep
  // their state.
  void SetOptionVx(TDBVHGridOptionVx Option, bool On) {
    TDBVHGridOptionsVx O = Grid->OptionsVx();
    if (On)
      O.Include(Option);
    else
      O.Exclude(Option);
    Grid->SetOptionsVx(O);
  }
  Integer RecordId() { return DS->FieldByName("ID")->AsInteger(); }
  // Scans from the first record and stops at the end if the ID is missing. The assertion then
  // fails, but it returns only from this helper, and the calling test goes on.
  void GoToRecord(Integer Id) {
    DS->First();
    while (!DS->Eof() && RecordId() != Id) DS->Next();
    ASSERT_EQ(RecordId(), Id);
  }
};

TEST_F(VertGridKeyRules, TabMovesRecordsOrRowsAsTheOptionsSay) {
  struct TCase {
    const char* Name;
    bool TabToNextRow, RowsAreTabControls;
    TShiftState Shift;
    Integer StartRecord, StartRow;
    Integer Record, Row;
  };
  // With row Tab on, the records form one long chain: Tab on row 3 of record 7 goes to row 0 of
  // record 8, and Shift+Tab there goes back to row 3 of record 7. On row 0 of record 7 there is
  // nothing before, so the position stays.
  const TCase Cases[] = {
      {"Tab fetches the next record", false, false, {}, 7, 1, 8, 1},
      {"Shift+Tab fetches the previous record", false, false, {ssShift}, 8, 1, 7, 1},
      {"Tab with the rows as tab controls", false, true, {}, 7, 1, 7, 1},
      {"Alt+Tab", false, false, {ssAlt}, 7, 1, 7, 1},
      {"row Tab moves down", true, false, {}, 7, 1, 7, 2},
      {"row Shift+Tab moves up", true, false, {ssShift}, 7, 2, 7, 1},
      {"row Tab off the last row", true, false, {}, 7, 3, 8, 0},
      {"row Shift+Tab off the first row", true, false, {ssShift}, 8, 0, 7, 3},
      {"row Shift+Tab on the first record", true, false, {ssShift}, 7, 0, 7, 0},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // One grid serves all the cases, so both options are written each time, off as well as on.
    // Otherwise a case would inherit them from the one before.
    SetOptionVx(dgvhTabToNextRowVx, C.TabToNextRow);
    SetOptionVx(dgvhRowsIsTabControlsVx, C.RowsAreTabControls);
    GoToRecord(C.StartRecord);
    Grid->SetRow(C.StartRow);
    Press(VK_TAB, C.Shift);
    EXPECT_EQ(RecordId(), C.Record);
    EXPECT_EQ(Grid->Row(), C.Row);
    // Moving by Tab must leave no edit or insert open on the record it reaches.
    EXPECT_EQ(DS->State(), dsBrowse);
  }
}

// With both options on, Tab still walks the rows, but past the last one it leaves the grid. With
// row Tab alone, the same key goes on to record 8, as the table in the test above shows.
TEST_F(VertGridKeyRules, RowTabOffTheLastRowHandsTheFocusToTheNextControl) {
  auto* Next = new TEdit(Form);
  Next->SetParent(Form);
  Next->SetBounds(320, 10, 100, 24);
  SetOptionVx(dgvhTabToNextRowVx, true);
  SetOptionVx(dgvhRowsIsTabControlsVx, true);
  Grid->SetFocus();
  Pump();
  // Starting one row above the last separates the two outcomes: the first Tab goes from row 2 to
  // row 3 and keeps the focus, and only the second one leaves.
  Grid->SetRow(2);
  Press(VK_TAB);
  EXPECT_EQ(Grid->Row(), 3);
  EXPECT_FALSE(Next->Focused());
  Press(VK_TAB);
  Pump();
  EXPECT_TRUE(Next->Focused());
  EXPECT_EQ(RecordId(), 7) << "no record move";
}

TEST_F(VertGridKeyRules, RecordKeysDoNothingWhileTheRowsAreTabControls) {
  struct TCase {
    const char* Name;
    Word Key;
    TShiftState Shift;
    Integer StartRecord;
    // While the rows are tab controls, StartRecord is expected instead and the count stays 2.
    Integer Record;  // with record keys on
    Integer Count;
  };
  const TCase Cases[] = {
      {"Home", VK_HOME, {}, 8, 7, 2},          {"End", VK_END, {}, 7, 8, 2},
      {"Left", VK_LEFT, {}, 8, 7, 2},          {"Right", VK_RIGHT, {}, 7, 8, 2},
      {"Ctrl+Left", VK_LEFT, {ssCtrl}, 8, 7, 2}, {"Ctrl+Right", VK_RIGHT, {ssCtrl}, 7, 8, 2},
      {"Ctrl+Delete", VK_DELETE, {ssCtrl}, 7, 8, 1},
  };
  // Ctrl+Delete needs the delete action enabled. Confirmation is switched off below so that the
  // key acts without a question.
  Grid->SetEditActions({geaDeleteVx});
  SetOption(dgvhConfirmDelete, false);
  for (bool RowsAreTabControls : {true, false}) {
    for (const TCase& C : Cases) {
      SCOPED_TRACE(testing::Message() << C.Name << (RowsAreTabControls ? " with" : " without")
                                      << " rows as tab controls");
      SetOptionVx(dgvhRowsIsTabControlsVx, RowsAreTabControls);
      GoToRecord(C.StartRecord);
      Press(C.Key, C.Shift);
      EXPECT_EQ(RecordId(), RowsAreTabControls ? C.StartRecord : C.Record);
      EXPECT_EQ(DS->RecordCount(), RowsAreTabControls ? 2 : C.Count);
      // Puts back the record that Ctrl+Delete removed. Append adds it at the end, so record 7 now
      // follows 8. Ctrl+Delete is the last case of the last pass, so no later case meets the
      // changed order; a case added after it would.
      if (DS->RecordCount() == 1) {
        DS->Append();
        DS->FieldByName("ID")->SetAsInteger(7);
        DS->Post();
      }
    }
  }
}

// Under right-to-left reading, Right goes to the previous record, from 8 to 7, and Left to the
// next, from 7 to 8. Holding Ctrl does not change the direction.
TEST_F(VertGridKeyRules, RightToLeftReadingExchangesLeftAndRight) {
  struct TCase {
    const char* Name;
    TBiDiMode Mode;
    Word Key;
    TShiftState Shift;
    Integer StartRecord, Record;
  };
  const TCase Cases[] = {
      {"Right, left to right", bdLeftToRight, VK_RIGHT, {}, 7, 8},
      {"Right, right to left", bdRightToLeft, VK_RIGHT, {}, 8, 7},
      {"Left, right to left", bdRightToLeft, VK_LEFT, {}, 7, 8},
      {"Ctrl+Left, right to left", bdRightToLeft, VK_LEFT, {ssCtrl}, 7, 8},
      {"Ctrl+Right, right to left", bdRightToLeft, VK_RIGHT, {ssCtrl}, 8, 7},
  };
  SetOption(dgvhEditing, false);
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // The mode stays on the grid after a case, so each case sets its own before pressing the key.
    Grid->SetBiDiMode(C.Mode);
    GoToRecord(C.StartRecord);
    Press(C.Key, C.Shift);
    EXPECT_EQ(RecordId(), C.Record);
    EXPECT_EQ(DS->State(), dsBrowse);
  }
}

TEST_F(VertGridKeyRules, CtrlDeleteAsksWithConfirmDelete) {
  Grid->SetEditActions({geaDeleteVx});
  SetOption(dgvhConfirmDelete, true);
  HeadlessDialogResponder()->Reset();
  // The answer is queued before the key press because the question is asked and answered inside
  // that call. Cancel keeps both records; OK, queued next, leaves one.
  HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::ButtonPress(mbCancel));
  Press(VK_DELETE, {ssCtrl});
  EXPECT_EQ(DS->RecordCount(), 2);
  HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::ButtonPress(mbOK));
  Press(VK_DELETE, {ssCtrl});
  EXPECT_EQ(DS->RecordCount(), 1);
  // Two questions prove that the cancelled press asked as well. The assertion also guards the
  // index on the next line.
  ASSERT_EQ(HeadlessDialogResponder()->Questions().size(), 2u);
  EXPECT_EQ(HeadlessDialogResponder()->Questions()[0].Text, SDeleteRecordQuestion);
}

TEST_F(VertGridKeyRules, EnterToTheNextRowSkipsHiddenRowsBothWays) {
  SetOptionVx(dgvhEnterToNextRowVx, true);
  struct TCase {
    const char* Name;
    TShiftState Shift;
    // Hidden is the row given height 0, or -1 for none. With row 1 hidden, Enter on row 0 lands on
    // row 2, and Shift+Enter on row 2 lands on row 0.
    Integer Start, Hidden, Expected;
  };
  const TCase Cases[] = {
      {"Enter onto a hidden row", {}, 0, 1, 2},
      {"Shift+Enter onto a hidden row", {ssShift}, 2, 1, 0},
      {"Shift+Enter on the first row", {ssShift}, 0, -1, 0},
      {"Enter on the last row", {}, 3, -1, 3},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // Works the heights out afresh, so that a row hidden by one case does not stay hidden in the
    // next.
    Grid->UpdateRowHeights();
    Grid->SetRow(C.Start);
    if (C.Hidden >= 0) Grid->SetRowHeights(C.Hidden, 0);
    // A local variable is needed to see the key zeroed through the reference. It is expected to be
    // 0 even on the first and last rows, where the row cannot change.
    Word Key = VK_RETURN;
    Grid->KeyDown(Key, C.Shift);
    EXPECT_EQ(Grid->Row(), C.Expected);
    EXPECT_EQ(Key, 0) << "the key is used up";
  }
}

// The exception passes out of the key handler before the row changes. The second press must call
// the event again, which would not happen if the grid still took itself to be inside the first
// exit; hence two exits in all.
TEST_F(VertGridKeyRules, ARowExitEventThatRaisesKeepsTheRowAndRunsAgainNextTime) {
  Grid->SetRow(0);
  Integer Exits = 0;
  bool Raise = true;
  Grid->SetOnRowExit([&](TObject*) {
    ++Exits;
    if (Raise) throw EInvalidOperation("refused");
  });
  EXPECT_THROW(Press(VK_DOWN), EInvalidOperation);
  EXPECT_EQ(Grid->Row(), 0);
  Raise = false;
  Press(VK_DOWN);
  EXPECT_EQ(Exits, 2) << "the exit event runs again after a failure";
  EXPECT_EQ(Grid->Row(), 1);
}

TEST_F(VertGridKeyRules, EscapeMarksItselfUnderAKoreanLocaleUntilTheNextCharacter) {
  // A copy, not a reference: the loop writes to the shared locale through SysLocale(), and the
  // saved value must not change with it.
  const TSysLocale Saved = SysLocale();
  // With editing on, a typed character can open the in-place editor, and this test is only about
  // the Escape mark.
  SetOption(dgvhEditing, false);
  struct TCase {
    const char* Name;
    Word Language;
    bool Marked;
  };
  const TCase Cases[] = {{"Korean", LANG_KOREAN, true}, {"English", LANG_ENGLISH, false},
                         {"Japanese", LANG_JAPANESE, false}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    SysLocale().PriLangID = C.Language;
    Press(VK_ESCAPE);
    EXPECT_EQ(Grid->IsESCKey(), C.Marked);
    // Any mark must be gone after one character. For the unmarked languages, this checks that the
    // character does not set it.
    Grid->Perform(WM_CHAR, static_cast<WPARAM>(U'x'), 0);
    EXPECT_FALSE(Grid->IsESCKey());
  }
  // The checks in the loop are non-fatal, so the locale is restored even after one of them fails.
  SysLocale() = Saved;
}

TEST_F(VertGridKeyRules, EscapeHidesTheEditorUnlessItIsAlwaysShown) {
  for (bool Always : {false, true}) {
    SCOPED_TRACE(Always ? "always shown" : "shown on demand");
    SetOption(dgvhAlwaysShowEditor, Always);
    Grid->SetFocus();
    Grid->SetRow(1);
    Grid->ShowEditor();
    // Without this, a hidden editor after Escape would prove nothing, since it might never have
    // been shown.
    ASSERT_TRUE(Grid->InplaceEditorVisible());
    Press(VK_ESCAPE);
    EXPECT_EQ(Grid->InplaceEditorVisible(), Always);
  }
}

TEST_F(VertGridKeyRules, AFullStopTypedWithEditingReachesTheEditorAsTheSeparator) {
  const Char Saved = FormatSettings().DecimalSeparator;
  FormatSettings().DecimalSeparator = U',';
  SetOption(dgvhAlwaysShowEditor, false);
  Grid->SetFocus();
  // The editor must start hidden, because the typed character itself is expected to open it.
  Grid->HideEditor();
  Grid->SetSelectedIndex(RowOf("AMOUNT")->Index());
  Grid->Perform(WM_CHAR, static_cast<WPARAM>(U'.'), 0);
  ASSERT_TRUE(Grid->InplaceEditorVisible());
  MSG M{};
  // The grid passes the character on as a message posted to the editor, so the test looks for it
  // in the queue. Pumping messages first would deliver it and leave nothing to find. The full stop
  // has become a comma, the separator set above.
  ASSERT_TRUE(PeekMessage(&M, Grid->InplaceEditor()->Handle(), WM_CHAR, WM_CHAR, PM_NOREMOVE));
  EXPECT_EQ(M.wParam, static_cast<WPARAM>(U','));
  FormatSettings().DecimalSeparator = Saved;
}

// A check box row FLAG, a text row TEXT and an image row N over a one-record
// data set.
class VertGridSpaceKey : public VertGridKeyRules {
 protected:
  // The base setup builds the grid over its own data set, and then the source is switched to
  // Flags. The old rows are cleared and new ones added from the new fields, giving FLAG row 0,
  // TEXT row 1 and N row 2. The inherited DS still points at the first data set, so RecordId and
  // GoToRecord do not follow Flags.
  void SetUp() override {
    VertGridKeyRules::SetUp();
    Flags = new TRefDataSet(Form);
    Flags->FieldDefs()->Add("FLAG", ftBoolean);
    Flags->FieldDefs()->Add("TEXT", ftString, 10);
    Flags->FieldDefs()->Add("N", ftInteger);
    Flags->AddRecordValues({Variant(false), Variant(String("t")), Variant(1)});
    Flags->Open();
    Source->SetDataSet(Flags);
    Grid->Rows()->Clear();
    Grid->Rows()->AddAllRows(true);
    Pump();
    Grid->Rows()->Items(0)->SetCheckboxes(true);
    ASSERT_EQ(Grid->Rows()->Items(0)->GetBarType(), ctCheckboxes);
    // N shows one of three images.
    Images = std::make_unique<TImageList>(nullptr);
    Images->SetSize(16, 16);
    TBitmap B;
    B.SetSize(16, 16);
    // The pictures are all the same, as only their number matters: N starts at 1, so it has
    // another image to step to.
    for (Integer I = 0; I < 3; ++I) Images->Add(&B, nullptr);
    Grid->Rows()->Items(2)->SetImageList(Images.get());
    ASSERT_EQ(Grid->Rows()->Items(2)->GetBarType(), ctKeyImageList);
  }
  // The row was given a plain pointer to a list that the fixture owns. It is detached first, while
  // the rows still exist and before the list is destroyed with the fixture.
  void TearDown() override {
    Grid->Rows()->Items(2)->SetImageList(nullptr);
    VertGridKeyRules::TearDown();
  }
  // The check box's value and the image row's, as one number each.
  Integer Value(Integer Row) {
    return Row == 0 ? Flags->FieldByName("FLAG")->AsBoolean() : Flags->FieldByName("N")->AsInteger();
  }
  std::unique_ptr<TImageList> Images;
  TRefDataSet* Flags = nullptr;
};

// A space arrives as a key down and then a character, and both are sent here. The value must step
// once the event has let the character through, and the event must run once for the pair, not once
// for each half.
TEST_F(VertGridSpaceKey, SpaceStepsOnlyACheckBoxRowTheKeyPressEventLetsThrough) {
  struct TCase {
    const char* Name;
    Integer Row;
    bool EventTakesIt;
    bool Steps;
  };
  const TCase Cases[] = {
      {"check box row", 0, false, true},
      {"check box row, event takes the space", 0, true, false},
      {"image row", 2, false, true},
      {"image row, event takes the space", 2, true, false},
      {"text row", 1, false, false},
  };
  Integer Events = 0;
  bool Take = false;
  // Setting the key to 0 is how the event takes the character.
  Grid->SetOnKeyPress([&](TObject*, Char& Key) {
    ++Events;
    if (Take) Key = 0;
  });
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Grid->SetSelectedIndex(C.Row);
    Take = C.EventTakesIt;
    Events = 0;
    // The text row has no value of its own in Value, so the check box is watched instead: a space
    // typed in TEXT must leave FLAG alone. Only a difference is tested, not which value follows.
    const Integer Before = Value(C.Row == 1 ? 0 : C.Row);
    Word Key = VK_SPACE;
    Grid->KeyDown(Key, {});
    Grid->Perform(WM_CHAR, static_cast<WPARAM>(U' '), 0);
    EXPECT_EQ(Value(C.Row == 1 ? 0 : C.Row) != Before, C.Steps);
    if (C.Row != 1) {
      EXPECT_EQ(Events, 1) << "the key press event runs once";
    }
    // An editor opened by the space must not carry over into the next case.
    Grid->HideEditor();
  }
}

// --- action checks -----------------------------------------------------------

// What a case's settings reach.
struct TActionParts {
  TVertGridTestGrid* Grid;
  TRefDataSet* DS;
};

struct TActionCase {
  const char* Name;
  // A plain function pointer, so the lambdas in the table cannot capture anything. They reach the
  // grid and the data set through the argument.
  void (*Prepare)(const TActionParts& F);
  bool Copy, Cut, Delete, Paste, SelectAll;
};

// Gives the unrestricted case something to call, so the test need not check for a null pointer.
void Nothing(const TActionParts&) {}

// Each case takes something away from a setup that allows everything. The results are listed as
// copy, cut, delete, paste, select all. Some are less obvious: an empty data set still allows copy
// and paste, withholding the delete operation stops delete but not cut, and select all stays
// available with no edit actions set.
const TActionCase ActionCases[] = {
    {"Everything allowed", Nothing, true, true, true, true, true},
    {"ReadOnlyGrid", [](const TActionParts& F) { F.Grid->SetReadOnly(true); }, true, false, false, false, true},
    {"ReadOnlyDataSet", [](const TActionParts& F) { F.DS->SetReadOnly(true); }, true, false, false, false, true},
    {"EmptyDataSet",
     [](const TActionParts& F) {
       while (!F.DS->IsEmpty()) F.DS->Delete();
     },
     true, false, false, true, false},
    {"NoEditActions", [](const TActionParts& F) { F.Grid->SetEditActions({}); }, false, false, false, false, true},
    {"NoDeleteOperation",
     [](const TActionParts& F) { F.Grid->SetAllowedOperations({alopInsertVx, alopUpdateVx, alopAppendVx}); }, true,
     true, false, true, true},
    {"NoUpdateOperation",
     [](const TActionParts& F) { F.Grid->SetAllowedOperations({alopInsertVx, alopDeleteVx, alopAppendVx}); }, true,
     true, true, false, true},
    {"NoUpdateOperationWhileInserting",
     [](const TActionParts& F) {
       // Withholding updates stops paste on an existing record, but a record being inserted may
       // still be filled, so paste is expected again once Insert has run.
       F.Grid->SetAllowedOperations({alopInsertVx, alopDeleteVx, alopAppendVx});
       F.DS->Insert();
     },
     true, true, true, true, true},
    {"NoTextOnTheClipboard", [](const TActionParts&) { Clipboard()->Clear(); }, true, true, true, false, true},
    {"NoSelectionKinds", [](const TActionParts& F) { F.Grid->SetAllowedSelections({}); }, true, true, true, true,
     false},
    {"ClosedDataSet", [](const TActionParts& F) { F.DS->Close(); }, false, false, false, false, false},
};

class VertGridActionChecks : public VertGridKeyRules, public ::testing::WithParamInterface<TActionCase> {};

TEST_P(VertGridActionChecks, FollowTheGridTheDataSetAndTheClipboard) {
  // Everything is allowed first and the case's Prepare runs last, so that it can take a permission
  // away without being overwritten. The clipboard is shared beyond the fixture, and one case
  // clears it, so its text is set for every case.
  Grid->SetEditActions({geaCutVx, geaCopyVx, geaPasteVx, geaDeleteVx, geaSelectAllVx});
  Grid->SetAllowedOperations({alopInsertVx, alopUpdateVx, alopDeleteVx, alopAppendVx});
  Grid->SetAllowedSelections({vgstRowsVx, vgstRectangleVx, vgstAllVx});
  Clipboard()->SetAsText("value");
  GetParam().Prepare(TActionParts{Grid, DS});
  EXPECT_EQ(Grid->CheckCopyAction(), GetParam().Copy);
  EXPECT_EQ(Grid->CheckCutAction(), GetParam().Cut);
  EXPECT_EQ(Grid->CheckDeleteAction(), GetParam().Delete);
  EXPECT_EQ(Grid->CheckPasteAction(), GetParam().Paste);
  EXPECT_EQ(Grid->CheckSelectAllAction(), GetParam().SelectAll);
  // Drops the record left open by the inserting case before the fixture is torn down.
  if (DS->Active() && DS->State() == dsInsert) DS->Cancel();
}

INSTANTIATE_TEST_SUITE_P(Cases, VertGridActionChecks, ::testing::ValuesIn(ActionCases),
                         [](const auto& Info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so "Everything allowed" becomes "Everything_allowed". The
                           // names must also differ from each other.
                           String N = Info.param.Name;
                           for (auto& Ch : N)
                             if (Ch == ' ') Ch = '_';
                           return N;
                         });

}  // namespace
}  // namespace vx::test
