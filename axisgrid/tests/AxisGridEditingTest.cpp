// Editing in the axis grid: the characters the editor takes, edit limits,
// Escape with unsaved changes, refreshing the editor under an open list,
// writing the edited text back and taking the focus.

#include <gtest/gtest.h>

#include <vector>

#include "axisgrid/tests/AxisGridTestSupport.h"
#include "platform/rtl/FormatSettings.h"

namespace vx::test {
namespace {

// The test grid with the edited text and the editor lock opened up.
class TEditingTestGrid : public TAxisGridTestGrid {
 public:
  using TAxisGridTestGrid::TAxisGridTestGrid;
  using TCustomDBAxisGridVx::FEditKeyValue;
  using TCustomDBAxisGridVx::FEditText;
  using TCustomDBAxisGridVx::FLockEditorCount;
};

// A second grid on the same form and data source as the fixture's own. Edits opens up protected
// members for the tests, and Grid serves as another control that can take the focus.
class AxisGridEditing : public AxisGridFixture {
 protected:
  void SetUp() override {
    AxisGridFixture::SetUp();
    Edits = new TEditingTestGrid(Form);
    Edits->SetParent(Form);
    Edits->SetBounds(10, 140, 360, 100);
    Edits->SetDataSource(Source);
    Pump();
  }

  // Makes the bar of the field current.
  TAxisBarVx* Select(const String& FieldName) {
    // The field must have a bar, as the result is used without a check. The editing calls in these
    // tests work on the selected bar, so selecting comes first.
    TAxisBarVx* Bar = Edits->GetFieldAxisBars(FieldName);
    Edits->SetSelectedIndex(Bar->Index());
    return Bar;
  }

  TEditingTestGrid* Edits = nullptr;
};

TEST_F(AxisGridEditing, AKeyListLetsAnyCharacterIntoANumericField) {
  TAxisBarVx* Bar = Select("ID");
  struct TCase {
    bool WithKeyList;
    Char Key;
    bool Accepted;
  };
  // ID takes digits only, so '7' passes and 'a' does not. One entry in the key list lifts that
  // check, and the typed character need not match the entry: 'a' is accepted with the list holding
  // "1".
  const TCase Cases[] = {
      {false, U'7', true}, {false, U'a', false}, {true, U'a', true}, {true, U'7', true},
  };
  for (const TCase& C : Cases) {
    Bar->KeyList()->Clear();
    if (C.WithKeyList) Bar->KeyList()->Add("1");
    EXPECT_EQ(Edits->CanEditAcceptKey(C.Key), C.Accepted) << C.WithKeyList << " " << static_cast<int>(C.Key);
  }
  // Without an active link nothing is typed.
  Bar->KeyList()->Clear();
  // The list is cleared before closing because default bars can go with the data set, after which
  // Bar must not be used. The same '7' that was accepted above is now refused.
  DS->Close();
  EXPECT_FALSE(Edits->CanEditAcceptKey(U'7'));
}

TEST_F(AxisGridEditing, TheEditLimitIsTheSizeOfStringFields) {
  struct TCase {
    const char* Field;
    bool WithKeyList;
    Integer Limit;
  };
  // Only a string field without a key list reports its size, 20 for NAME. The same field with a
  // key list, and the numeric fields, report 0.
  const TCase Cases[] = {{"NAME", false, 20}, {"NAME", true, 0}, {"ID", false, 0}, {"AMOUNT", false, 0}};
  for (const TCase& C : Cases) {
    TAxisBarVx* Bar = Select(C.Field);
    Bar->KeyList()->Clear();
    if (C.WithKeyList) Bar->KeyList()->Add("x");
    EXPECT_EQ(Edits->GetEditLimit(), C.Limit) << C.Field << " " << C.WithKeyList;
    Bar->KeyList()->Clear();
  }
}

TEST_F(AxisGridEditing, EscapeIsWantedOnlyWhileTheRecordHasUnsavedChanges) {
  // The grid answers 1 when it wants the key for itself. Being in edit mode is not enough: the
  // answer changes only once a field has been given a value, and goes back after Cancel.
  auto WantsEscape = [this] { return Edits->Perform(CM_WANTSPECIALKEY, VK_ESCAPE, 0) == 1; };
  EXPECT_FALSE(WantsEscape()) << "browsing";
  DS->Edit();
  EXPECT_FALSE(WantsEscape()) << "editing, nothing changed yet";
  DS->FieldByName("NAME")->SetAsString("uno");
  EXPECT_TRUE(WantsEscape());
  DS->Cancel();
  EXPECT_FALSE(WantsEscape());
}

TEST_F(AxisGridEditing, WritingBackGoesThroughTheSelectedBar) {
  Select("NAME");
  DS->Edit();
  // The text is put straight into the grid in place of typing. UpdateData then writes it to the
  // field of the selected bar, which needs the data set in edit mode.
  Edits->FEditText = "uno";
  Edits->UpdateData();
  EXPECT_EQ(DS->FieldByName("NAME")->AsString(), "uno");
  DS->Cancel();
}

TEST_F(AxisGridEditing, APickListTextOutsideTheListRaisesNotInListOnceAndIsStillWritten) {
  TAxisBarVx* Bar = Select("NAME");
  Bar->PickList()->Add("one");
  Bar->PickList()->Add("two");
  ASSERT_EQ(Bar->GetBarType(), ctPickList);
  std::vector<String> Asked;
  // The handler leaves its bool argument as it finds it, and the text is written all the same.
  // Comparing the whole list proves that "zwei" raised the event once and "two" not at all.
  Bar->SetOnNotInList([&Asked](TObject*, const String& Text, bool&) { Asked.push_back(Text); });
  DS->Edit();
  Edits->FEditText = "two";
  Edits->UpdateData();
  EXPECT_TRUE(Asked.empty());
  Edits->FEditText = "zwei";
  Edits->UpdateData();
  EXPECT_EQ(Asked, std::vector<String>{"zwei"});
  EXPECT_EQ(DS->FieldByName("NAME")->AsString(), "zwei");
  DS->Cancel();
}

TEST_F(AxisGridEditing, AReadOnlyBarAnswersButLeavesTheDataSetBrowsing) {
  // Customised bars keep a read-only flag of their own.
  Edits->AxisBars()->Clear();
  // The bars are added and named by hand in place of the default ones, so SetReadOnly has a bar of
  // its own to act on.
  for (const char* Name : {"ID", "NAME", "AMOUNT"}) Edits->AxisBars()->Add()->SetFieldName(Name);
  Edits->LayoutChanged();
  TAxisBarVx* Bar = Select("NAME");
  // Binds the field directly if the layout has not done so, as the checks below depend on the bar
  // having one.
  if (!Bar->Field()) Bar->SetField(DS->FieldByName("NAME"));
  Bar->SetReadOnly(true);
  ASSERT_TRUE(Bar->ReadOnly());
  ASSERT_EQ(Bar->Field(), DS->FieldByName("NAME"));
  ASSERT_EQ(Edits->SelectedIndex(), Bar->Index());
  ASSERT_TRUE(Bar->TextEditing());
  ASSERT_TRUE(Bar->Field()->CanModify());
  // A true answer does not mean that editing has begun: here the bar is read-only and the data set
  // stays in dsBrowse. Only the state tells the two cases apart, so it is checked after each call.
  EXPECT_TRUE(Edits->CanEditModifyText());
  EXPECT_EQ(DS->State(), dsBrowse);
  Bar->SetReadOnly(false);
  EXPECT_TRUE(Edits->CanEditModifyText());
  EXPECT_EQ(DS->State(), dsEdit);
  // Back to browse mode, otherwise the state check for the read-only grid would see the edit
  // started above.
  DS->Cancel();
  ASSERT_EQ(DS->State(), dsBrowse);
  // A read-only grid computes nothing.
  Edits->SetReadOnly(true);
  ASSERT_EQ(DS->State(), dsBrowse);
  EXPECT_FALSE(Edits->CanEditModifyText());
  EXPECT_EQ(DS->State(), dsBrowse);
}

TEST_F(AxisGridEditing, AnEditorSetWritableEditsEvenInAReadOnlyGrid) {
  Select("NAME");
  Edits->SetOptions(Edits->Options() + goEditingVx);
  Edits->SetFocus();
  Edits->ShowEditor();
  // The grid hands out its editor as the general in-place edit type, so the cast can give null and
  // is checked before use.
  auto* Editor = dynamic_cast<TDBAxisGridInplaceEdit*>(Edits->InplaceEditor());
  ASSERT_NE(Editor, nullptr);
  ASSERT_TRUE(Editor->Visible());
  Edits->SetReadOnly(true);
  // Here the grid is read-only and the editor writable; further down it is the other way round.
  // Both times the answer follows the editor: true with dsEdit first, then false with dsBrowse.
  Editor->SetReadOnly(false);
  Editor->SetReadOnlyStored(true);
  EXPECT_TRUE(Edits->CanEditModifyText());
  EXPECT_EQ(DS->State(), dsEdit);
  DS->Cancel();
  // Set read-only, it refuses at once.
  Editor->SetReadOnly(true);
  Editor->SetReadOnlyStored(true);
  Edits->SetReadOnly(false);
  EXPECT_FALSE(Edits->CanEditModifyText());
  EXPECT_EQ(DS->State(), dsBrowse);
}

TEST_F(AxisGridEditing, InvalidatingTheEditorKeepsAnOpenListOpen) {
  TAxisBarVx* Bar = Select("NAME");
  Bar->PickList()->Add("one");
  Bar->PickList()->Add("two");
  Edits->SetOptions(Edits->Options() + goEditingVx);
  Edits->SetFocus();
  Edits->ShowEditor();
  auto* Editor = dynamic_cast<TDBAxisGridInplaceEdit*>(Edits->InplaceEditor());
  ASSERT_NE(Editor, nullptr);
  ASSERT_TRUE(Editor->Visible());
  // The list needs the two entries added above and a visible editor before it can be dropped down.
  Editor->DropDown();
  ASSERT_TRUE(Editor->ListVisible());
  Editor->SetReadOnlyStored(true);
  Edits->InvalidateEditor();
  EXPECT_TRUE(Editor->ListVisible());
  EXPECT_FALSE(Editor->LockCloseList()) << "the lock ends with the refresh";
  // An ordinary close must work again. If the refresh left its lock on, the list could not be
  // closed here.
  Editor->CloseUp(false);
  EXPECT_FALSE(Editor->ListVisible());
}

TEST_F(AxisGridEditing, AnInputMethodCompositionStartsInTheEditor) {
  Select("NAME");
  Edits->SetOptions(Edits->Options() + goEditingVx);
  Edits->SetFocus();
  // The editor is hidden although editing is allowed and the grid has the focus, so it is the
  // message alone that brings it up.
  ASSERT_FALSE(Edits->InplaceEditorVisible());
  Edits->Perform(WM_IME_STARTCOMPOSITION, 0, 0);
  EXPECT_TRUE(Edits->InplaceEditorVisible());
}

TEST_F(AxisGridEditing, LockingTheEditorCounts) {
  Edits->LockEditor();
  Edits->LockEditor();
  // Locks nest: two locks and one unlock leave 1, so every LockEditor needs its own UnlockEditor.
  EXPECT_EQ(Edits->FLockEditorCount, 2);
  Edits->UnlockEditor();
  EXPECT_EQ(Edits->FLockEditorCount, 1);
}

TEST_F(AxisGridEditing, AcquireFocusTakesTheFocusOnceAndOnlyWhenAllowed) {
  EXPECT_TRUE(Edits->AcquireFocus());
  EXPECT_TRUE(Edits->Focused());
  EXPECT_TRUE(Edits->AcquireFocus()) << "already focused";
  // Moving the focus to the other grid makes sure that Edits starts the disabled case without it.
  Grid->SetFocus();
  ASSERT_FALSE(Edits->Focused());
  Edits->SetEnabled(false);
  // True therefore does not promise that the grid has the focus; code that needs to know has to
  // ask Focused.
  EXPECT_TRUE(Edits->AcquireFocus()) << "a grid that cannot focus answers true and does nothing";
  EXPECT_FALSE(Edits->Focused());
}

TEST_F(AxisGridEditing, TheBaseAnswersOfTheDescendantsOperations) {
  // The base class answers with a fixed text and refuses the modify questions, so a descendant has
  // to override these to be of use. SetEditText does work in the base: it stores the text in
  // FEditText, from which UpdateData writes.
  EXPECT_EQ(Edits->GetEditMask(1, 1), "Must be rewrited in the inherited class");
  EXPECT_EQ(Edits->GetEditText(1, 1), "Must be rewrited in the inherited class");
  EXPECT_FALSE(Edits->CanEditModify());
  EXPECT_FALSE(Edits->CanEditorMode());
  EXPECT_FALSE(Edits->CanEditModifyColumn(0));
  Edits->SetEditText(1, 1, "typed");
  EXPECT_EQ(Edits->FEditText, "typed");
}

}  // namespace
}  // namespace vx::test

// ---------------------------------------------------------------------------
// The input method

namespace vx::test {
namespace {

class AxisGridEditingIme : public AxisGridFixture {
 protected:
  void SetUp() override {
    AxisGridFixture::SetUp();
    // The locale flag is shared by the whole process, so the old value is kept and put back in
    // TearDown; otherwise later tests would run as on a Far East system.
    SavedFarEast = SysLocale().FarEast;
    SysLocale().FarEast = true;
    Ime = new TAxisGridTestGrid(Form);
    // The grid's own settings, which its window remembers when it is made.
    Ime->SetImeName("Grid IME");
    Ime->SetImeMode(imClose);
    Ime->SetParent(Form);
    Ime->SetBounds(10, 140, 360, 100);
    Ime->SetDataSource(Source);
    Pump();
    ASSERT_TRUE(Ime->HandleAllocated());
    // Only the NAME bar gets settings of its own, and only after the window exists, so what the
    // grid has remembered stays "Grid IME" and imClose.
    Ime->GetFieldAxisBars("NAME")->SetImeName("Name IME");
    Ime->GetFieldAxisBars("NAME")->SetImeMode(imHira);
  }
  void TearDown() override {
    SysLocale().FarEast = SavedFarEast;
    AxisGridFixture::TearDown();
  }
  void Select(const String& FieldName) { Ime->SetSelectedIndex(Ime->GetFieldAxisBars(FieldName)->Index()); }
  bool SavedFarEast = false;
  TAxisGridTestGrid* Ime = nullptr;
};

TEST_F(AxisGridEditingIme, TheSelectedBarsOwnImeReplacesTheGridsOnAFarEastSystem) {
  Select("NAME");
  Ime->SetIme();
  EXPECT_EQ(Ime->ImeName(), "Name IME");
  EXPECT_EQ(Ime->ImeMode(), imHira);
  // The ID bar has no settings of its own, so SetIme goes back to the remembered ones and does not
  // keep those of the bar selected before.
  Select("ID");
  Ime->SetIme();
  EXPECT_EQ(Ime->ImeName(), "Grid IME");
  EXPECT_EQ(Ime->ImeMode(), imClose);

  // The grid is at "Grid IME" when the flag goes off, so finding that name after selecting NAME
  // shows that SetIme did nothing.
  SysLocale().FarEast = false;
  Select("NAME");
  Ime->SetIme();
  EXPECT_EQ(Ime->ImeName(), "Grid IME") << "elsewhere nothing changes";
}

TEST_F(AxisGridEditingIme, FocusBackFromTheGridsOwnEditorKeepsTheImeSettings) {
  Select("NAME");
  Ime->SetOptions(Ime->Options() + goEditingVx);
  Ime->SetFocus();
  Ime->ShowEditor();
  TInplaceEdit* Editor = Ime->InplaceEditor();
  ASSERT_NE(Editor, nullptr);
  ASSERT_TRUE(Editor->EditCoreControl()->HandleAllocated());
  // A marker that matches neither the grid's nor the bar's name: if the settings were applied
  // again, it would be overwritten.
  Ime->SetImeName("typed by hand");
  // The message carries the window that loses the focus. Coming from the grid's own editor the
  // marker survives; coming from the other grid the selected bar's "Name IME" is applied again.
  Ime->Perform(WM_SETFOCUS, reinterpret_cast<WPARAM>(Editor->EditCoreControl()->Handle()), 0);
  EXPECT_EQ(Ime->ImeName(), "typed by hand");
  Ime->Perform(WM_SETFOCUS, reinterpret_cast<WPARAM>(Grid->Handle()), 0);
  EXPECT_EQ(Ime->ImeName(), "Name IME");
  EXPECT_EQ(Editor->ImeName(), "Name IME") << "the editor follows the grid";
}

}  // namespace
}  // namespace vx::test
