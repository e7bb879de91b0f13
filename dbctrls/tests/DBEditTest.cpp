// The data-aware edit over a reference data set: what it shows focused and
// unfocused, when and how it posts, failed posts, the keys it handles
// itself, the clipboard and a control without its own value.

#include <gtest/gtest.h>

#include "dbctrls/tests/DBCtrlsTestSupport.h"
#include "platform/db/DBTypes.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/TypInfo.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/Mask.h"

namespace vx::test {
namespace {

// Each test binds an edit to a field of a small data set, or leaves it unbound, and follows a text
// in both directions. Keyboard input first puts the data set into edit state and reaches the field
// on leaving the edit or on the data set's post; text set by code is written immediately. Handlers
// on the field and the edit change, refuse or take over that write, which shows what remains on
// screen after a failure. Most tests start from the record whose NAME is "seven" and move the
// focus between the edit and another control to trigger the update.
class DBEditTest : public DBEditFixture {};

TEST_F(DBEditTest, ShowsTheDisplayTextUnfocusedAndTheEditTextFocused) {
  TField* Day = DS->FieldByName("DAY");
  // The handler marks the two kinds of text, so the edit's content tells which one it asked for.
  // AsString does not pass through the handler, which is why it can be used inside it.
  Day->SetOnGetText([](TField* F, String& Text, bool DisplayText) {
    Text = (DisplayText ? "shown " : "edit ") + F->AsString();
  });
  TProbeEdit* E = MakeEdit("DAY");
  const String Plain = Day->AsString();
  EXPECT_EQ(E->Text(), "shown " + Plain);
  Focus(E);
  EXPECT_EQ(E->Text(), "edit " + Plain);
  Focus(Other);
  EXPECT_EQ(E->Text(), "shown " + Plain);
  // The caption label follows the field.
  EXPECT_EQ(E->ControlLabel()->Caption(), "DAY");
}

TEST_F(DBEditTest, PostsTypedTextOnExitOnPostAndOnSetText) {
  TProbeEdit* E = MakeEdit("NAME");
  Focus(E);
  // Gaining the focus selects the whole text, so the "x" replaces "seven" instead of being added
  // to it.
  Headless->TypeText("x");
  ProcessPendingMessages();
  EXPECT_EQ(DS->State(), dsEdit);
  EXPECT_EQ(E->Text(), "x");
  Focus(Other);
  EXPECT_EQ(DS->FieldByName("NAME")->AsString(), "x");
  // The data set's own post asks the edit first.
  Focus(E);
  // End removes the selection made on focusing; without it "yz" would replace the "x".
  Headless->KeyPress(VK_END);
  Headless->TypeText("yz");
  ProcessPendingMessages();
  // The edit still has the focus here, so the text has to be fetched by the post itself and not by
  // leaving the control.
  DS->Post();
  EXPECT_EQ(DS->FieldByName("NAME")->AsString(), "xyz");
  // Text written by code goes to the field at once.
  Focus(Other);
  E->SetText("coded");
  EXPECT_EQ(DS->FieldByName("NAME")->AsString(), "coded");
  EXPECT_EQ(DS->State(), dsEdit);
  // Posting ends the edit state, so the value set next has to start a new edit by itself.
  DS->Post();
  E->SetValue(Variant(String("valued")));
  EXPECT_EQ(DS->FieldByName("NAME")->AsString(), "valued");
  EXPECT_FALSE(E->Modified());
}

TEST_F(DBEditTest, AHandledUpdateWritesNothingButClearsTheModifiedFlag) {
  TProbeEdit* E = MakeEdit("NAME");
  Integer Calls = 0;
  // Reporting the update as handled makes the edit skip its own write, so the field keeps "seven"
  // while the modified flag is still cleared.
  E->SetOnUpdateData([&](TObject*, bool& Handled) {
    ++Calls;
    Handled = true;
  });
  Focus(E);
  Headless->TypeText("q");
  ProcessPendingMessages();
  ASSERT_TRUE(E->Modified());
  E->UpdateData();
  EXPECT_EQ(Calls, 1);
  EXPECT_FALSE(E->Modified());
  EXPECT_EQ(DS->FieldByName("NAME")->AsString(), "seven");
}

TEST_F(DBEditTest, SettingTheTextInsideTheUpdateHandlerPostsThatText) {
  TProbeEdit* E = MakeEdit("NAME");
  // SetText is called while the outer SetText is still updating. The inner call must not run the
  // handler again, or the two would call each other without end.
  E->SetOnUpdateData([&](TObject*, bool&) { E->SetText(UpperCase(E->Text())); });
  E->SetText("loud");
  EXPECT_EQ(DS->FieldByName("NAME")->AsString(), "LOUD");
}

TEST_F(DBEditTest, EscapeRestoresTheFieldAndSelectsIt) {
  TProbeEdit* E = MakeEdit("NAME");
  Focus(E);
  Headless->TypeText("abc");
  ProcessPendingMessages();
  ASSERT_EQ(E->Text(), "abc");
  Headless->KeyPress(VK_ESCAPE);
  ProcessPendingMessages();
  EXPECT_EQ(E->Text(), "seven");
  // The restored text is selected as a whole, so the next typed character replaces it.
  EXPECT_EQ(E->SelText(), "seven");
}

TEST_F(DBEditTest, CtrlASelectsAllButCtrlShiftADoesNot) {
  TProbeEdit* E = MakeEdit("NAME");
  Focus(E);
  const struct {
    TKeyModifiers Mods;
    String Selected;
  } Cases[] = {{{kmCtrl}, "seven"}, {{kmCtrl, kmShift}, ""}};
  for (const auto& C : Cases) {
    // Each round starts with the caret at 2 and nothing selected, so an empty selection afterwards
    // means that the key did nothing. The text check proves that no "A" was typed.
    E->SetSelStart(2);
    E->SetSelLength(0);
    Headless->KeyPress('A', C.Mods);
    ProcessPendingMessages();
    EXPECT_EQ(E->SelText(), C.Selected);
    EXPECT_EQ(E->Text(), "seven");
  }
}

TEST_F(DBEditTest, AStringFieldGivesItsSizeToMaxLength) {
  TProbeEdit* E = MakeEdit("NAME");
  // The limit is the size of the string field: 20 for NAME and 10 for CODE. The integer field ID
  // has none, which gives 0, no limit.
  EXPECT_EQ(E->MaxLength(), 20);
  // Rebinding forgets the old field's size first.
  E->SetDataField("CODE");
  EXPECT_EQ(E->MaxLength(), 10);
  E->SetDataField("ID");
  EXPECT_EQ(E->MaxLength(), 0);
  // A limit of its own stays.
  E->SetMaxLength(5);
  E->SetDataField("NAME");
  // The limit set by hand wins over the 20 that the field would give.
  EXPECT_EQ(E->MaxLength(), 5);
}

TEST_F(DBEditTest, AFailedPostOnExitKeepsTheTextSelectedAndTheFocus) {
  TField* Name = DS->FieldByName("NAME");
  // Only the text "bad" is refused; other values are written as usual.
  Name->SetOnSetText([](TField* F, const String& Text) {
    if (Text == "bad") throw EDatabaseError("no bad names");
    F->SetAsString(Text);
  });
  TProbeEdit* E = MakeEdit("NAME");
  Focus(E);
  E->SelectAll();
  Headless->TypeText("bad");
  ProcessPendingMessages();
  try {
    // SetFocus is called directly, so the exception raised by the failed update comes out of this
    // call and can be caught here.
    Other->SetFocus();
    ADD_FAILURE() << "leaving did not fail";
  } catch (const EDatabaseError& Err) {
    EXPECT_EQ(Err.Message(), "no bad names");
  }
  ProcessPendingMessages();
  EXPECT_TRUE(E->Focused());
  EXPECT_EQ(E->Text(), "bad");
  // The refused text stays on screen and selected, ready to be corrected, while the field still
  // holds "seven".
  EXPECT_EQ(E->SelText(), "bad");
  // The data set keeps its state and its record.
  EXPECT_EQ(DS->State(), dsEdit);
  EXPECT_EQ(Name->AsString(), "seven");
  EXPECT_EQ(DS->RecNo(), 1);
}

TEST_F(DBEditTest, AFailedSetTextShowsTheFieldAgain) {
  TField* Name = DS->FieldByName("NAME");
  Name->SetOnSetText([](TField*, const String&) { throw EDatabaseError("refused"); });
  TProbeEdit* E = MakeEdit("NAME");
  // Unlike a failed exit, a failed write from code does not keep the refused text: the edit goes
  // back to the field's value.
  EXPECT_THROW(E->SetText("other"), EDatabaseError);
  EXPECT_EQ(E->Text(), "seven");
  EXPECT_THROW(E->SetValue(Variant(String("again"))), EDatabaseError);
  EXPECT_EQ(E->Text(), "seven");
}

TEST_F(DBEditTest, AFieldNameWithoutADataSourceTouchesNoDataSet) {
  auto* E = new TDBEditVx(Form);
  E->SetParent(Form);
  E->SetDataField("NAME");
  ProcessPendingMessages();
  // A field name alone makes the edit count as bound, even though there is no data source to read
  // from or write to.
  EXPECT_FALSE(E->DataIndepended());
  E->SetText("alone");
  EXPECT_EQ(E->Text(), "alone");
  // Undo and Clear may change the text, but the data set must neither enter edit state nor lose
  // its value.
  E->Undo();
  E->Clear();
  EXPECT_EQ(E->Text(), "");
  EXPECT_EQ(DS->State(), dsBrowse);
  EXPECT_EQ(DS->FieldByName("NAME")->AsString(), "seven");
}

TEST_F(DBEditTest, AnUnboundEditKeepsItsOwnValue) {
  TProbeEdit* E = MakeEdit();
  EXPECT_TRUE(E->DataIndepended());
  EXPECT_TRUE(E->IsEmpty());
  E->SetText("own");
  // Without a field the value is kept in the data link, which then takes the place of the field.
  EXPECT_EQ(E->DataLink()->DataIndependentValue.AsString(), "own");
  EXPECT_TRUE(E->IsTextStored());
  Focus(E);
  Headless->KeyPress(VK_END);
  Headless->TypeText("er");
  ProcessPendingMessages();
  // As with a bound edit, typed text reaches the stored value on leaving the control.
  Focus(Other);
  EXPECT_EQ(E->DataLink()->DataIndependentValue.AsString(), "owner");
  EXPECT_EQ(E->Text(), "owner");
}

TEST_F(DBEditTest, AnEditMaskSetWhileLoadingKeepsTheLoadedText) {
  TProbeEdit* E = MakeEdit();
  E->Loading();
  // The qualified call sets the inherited text and passes by the edit's own SetText, the way a
  // text arrives before loading has finished.
  E->TCustomMaskEdit::SetText("1234");
  // The mask asks for two digits, a dash and two digits. The 1 keeps literals in the text and "_"
  // marks blanks, so "1234" becomes "12-34" with the dash included in the value.
  E->SetEditMask("99-99;1;_");
  E->Loaded();
  EXPECT_EQ(E->Text(), "12-34");
  EXPECT_TRUE(E->IsEditMaskStored());
  EXPECT_EQ(E->DataLink()->DataIndependentValue.AsString(), "12-34");
  // Only the blanks and literals: empty.
  E->SetText("");
  EXPECT_TRUE(E->IsEmpty());
}

TEST_F(DBEditTest, ABoundEditAtDesignTimeIgnoresText) {
  TProbeEdit* E = MakeEdit("NAME");
  // The design flag is set just around the call, so the checks read the edit in its normal state.
  E->SetDesigning(true);
  E->SetText("design");
  E->SetDesigning(false);
  EXPECT_EQ(DS->FieldByName("NAME")->AsString(), "seven");
  EXPECT_EQ(E->Text(), "seven");
}

TEST_F(DBEditTest, PastingLinesIntoAnAutoSizeEditJoinsThemWithBlanks) {
  TProbeEdit* E = MakeEdit();
  Focus(E);
  Clipboard()->SetAsText("a\r\nb\r\n");
  E->Perform(WM_PASTE, 0, 0);
  // The break between the lines becomes one blank and the one at the end is dropped, leaving three
  // characters with the caret behind them.
  EXPECT_EQ(E->Text(), "a b");
  EXPECT_EQ(E->SelStart(), 3);
  // The limit counts characters, not bytes.
  E->SetText("");
  E->SetMaxLength(3);
  Clipboard()->SetAsText("\xC3\xA4\xC3\xB6\r\n\xC3\xBC\r\n");
  E->Perform(WM_PASTE, 0, 0);
  // Joined, the text has four characters, two letters, a blank and a letter. The limit of 3 keeps
  // the first three, which are five bytes long.
  EXPECT_EQ(E->Text(), "\xC3\xA4\xC3\xB6 ");
}

TEST_F(DBEditTest, TheClipboardFixupTable) {
  TProbeEdit P(nullptr);
  // CR and LF in either order count as one break and give one blank, as does each of them alone.
  // Breaks at the end leave nothing behind.
  const struct {
    const char* In;
    const char* Out;
  } Cases[] = {{"a\r\nb", "a b"}, {"a\n\rb", "a b"}, {"a\nb\rc", "a b c"}, {"a\r\n\r\n", "a"}, {"ab", "ab"}};
  for (const auto& C : Cases) EXPECT_EQ(P.FixClipboardText(C.In), C.Out) << C.In;
}

TEST_F(DBEditTest, ReadOnlyAndRejectedCharacters) {
  DS->FieldByName("ID")->SetAlignment(taRightJustify);
  TProbeEdit* E = MakeEdit("ID");
  Focus(E);
  E->SelectAll();
  // The whole text is selected, so a refused letter must not delete the selection or put the data
  // set into edit state.
  Headless->TypeText("x");
  ProcessPendingMessages();
  // An integer field refuses letters.
  EXPECT_EQ(E->Text(), "7");
  EXPECT_EQ(DS->State(), dsBrowse);
  E->SetReadOnly(true);
  Headless->TypeText("9");
  ProcessPendingMessages();
  EXPECT_EQ(E->Text(), "7");
  EXPECT_EQ(DS->State(), dsBrowse);
  E->SetReadOnly(false);
  // The selection made at the start still holds, so the "9" replaces the "7" and the result is not
  // "79".
  Headless->TypeText("9");
  ProcessPendingMessages();
  EXPECT_EQ(E->Text(), "9");
  EXPECT_EQ(DS->State(), dsEdit);
}

TEST_F(DBEditTest, TheDataLinkQueryAnswersWithTheWholePointer) {
  TProbeEdit* E = MakeEdit("NAME");
  const LRESULT R = E->Perform(CM_GETDATALINK, 0, 0);
  // The pointer travels in an LRESULT, which is as wide as a pointer. Squeezing it through a
  // 32-bit integer on the way would break the comparison in a 64-bit build.
  EXPECT_EQ(reinterpret_cast<TFieldDataLinkVx*>(R), E->DataLink());
}

TEST_F(DBEditTest, PublishedPropertiesAndTheirStoredRules) {
  TProbeEdit* E = MakeEdit();
  const struct {
    const char* Name;
    bool Published;
  } Props[] = {{"AlwaysShowBorder", true}, {"DataField", true},  {"DataSource", true}, {"EditButtons", true},
               {"EmptyDataInfo", true},    {"Flat", true},       {"HighlightRequired", true}, {"Images", true},
               {"MRUList", true},          {"ReadOnly", true},   {"Tooltips", true},   {"WantReturns", true},
               {"ControlLabel", true},     {"ControlLabelLocation", true}, {"Alignment", true}, {"Text", true}};
  for (const auto& P : Props) EXPECT_EQ(IsPublishedProp(E, P.Name), P.Published) << P.Name;
  // The alignment counts as stored only once it has been set, and the text of an unbound edit only
  // once there is one.
  EXPECT_FALSE(IsStoredProp(E, "Alignment"));
  E->SetAlignment(taCenter);
  EXPECT_TRUE(IsStoredProp(E, "Alignment"));
  EXPECT_FALSE(IsStoredProp(E, "Text"));
  E->SetText("x");
  EXPECT_TRUE(IsStoredProp(E, "Text"));
  EXPECT_FALSE(IsStoredProp(E, "EditMask"));
}

TEST_F(DBEditTest, AKeyPressSeesTheWholeCharacterItIsHandling) {
  TProbeEdit* E = MakeEdit();
  std::vector<String> Seen;
  // The handler records the character at the moment of the key press, because afterwards the edit
  // reports an empty string.
  E->SetOnKeyPress([&](TObject*, Char&) { Seen.push_back(E->GetCompleteKeyPress()); });
  Focus(E);
  Headless->TypeText("a\xC3\xA4\xE2\x82\xAC");
  ProcessPendingMessages();
  // In UTF-8 the three characters take 1, 2 and 3 bytes. Three entries show that the handler runs
  // once for each character and not for each byte.
  EXPECT_EQ(Seen, (std::vector<String>{"a", "\xC3\xA4", "\xE2\x82\xAC"}));
  EXPECT_EQ(E->GetCompleteKeyPress(), "");
  EXPECT_EQ(E->Text(), "a\xC3\xA4\xE2\x82\xAC");
}

TEST_F(DBEditTest, WithFarEastSupportTheWindowIsWritableForAnInputMethodOnEnter) {
  TSysLocale Saved = SysLocale();
  TProbeEdit* E = MakeEdit("NAME");
  // A bound edit keeps its inner window read-only while the data set is only browsing, independent
  // of its own ReadOnly property.
  ASSERT_TRUE(E->TCustomMaskEdit::ReadOnly());
  SysLocale().FarEast = true;
  Focus(E);
  EXPECT_FALSE(E->TCustomMaskEdit::ReadOnly());
  // The window becomes writable without starting an edit, so merely entering the control does not
  // touch the record.
  EXPECT_EQ(DS->State(), dsBrowse);
  Focus(Other);
  // The edit's own ReadOnly takes precedence over the support for input methods.
  E->SetReadOnly(true);
  Focus(E);
  EXPECT_TRUE(E->TCustomMaskEdit::ReadOnly());
  SysLocale() = Saved;
  // Without it the window stays read-only until the first key.
  Focus(Other);
  E->SetReadOnly(false);
  Focus(E);
  EXPECT_TRUE(E->TCustomMaskEdit::ReadOnly());
}

TEST_F(DBEditTest, UndoOfAnUnfocusedEditPostsAtOnce) {
  TProbeEdit* E = MakeEdit("NAME");
  Focus(E);
  E->SelectAll();
  Headless->TypeText("new");
  ProcessPendingMessages();
  Focus(Other);
  ASSERT_EQ(DS->FieldByName("NAME")->AsString(), "new");
  // Focused the undo only changes the text; unfocused it posts.
  E->Undo();
  // The field is compared with whatever the edit shows after the undo, so the check does not
  // depend on which earlier text comes back.
  EXPECT_EQ(DS->FieldByName("NAME")->AsString(), E->Text());
  EXPECT_EQ(DS->State(), dsEdit);
}

}  // namespace
}  // namespace vx::test
