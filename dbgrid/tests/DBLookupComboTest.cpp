// The lookup combo box: typing and completion in both styles, the special
// row's shortcut, Delete, posting into the edited data set, the plain-edit
// case, the drop-down's rows, width, grip and column moves, closing, and
// the auto filter through the data set's hook chain.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "dbgrid/DBLookupVx.h"
#include "dbgrid/tests/DBLookupTestSupport.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/TypInfo.h"
#include "platform/win/Messages.h"

namespace vx::test {
namespace {

// The combo with the steps the tests drive opened up.
class TProbeLookupCombo : public TDBLookupComboboxVx {
 public:
  using TDBLookupComboboxVx::TDBLookupComboboxVx;
  using TCustomDBLookupComboboxVx::KeyDown;
  using TCustomDBLookupComboboxVx::KeyPress;
};

// Adds a combo over the base fixture's list, with ID as the key and NAME as the text shown. Tests
// drive it in two ways: Type sends characters through the headless keyboard to whatever has the
// focus, while Press and PressChar call the combo's own handlers directly and need no message
// pumping.
class LookupComboFixture : public LookupControlFixture {
 protected:
  void SetUp() override {
    // The base comes first because MakeCombo uses the form and the list source it sets up.
    LookupControlFixture::SetUp();
    Combo = MakeCombo(TRect(10, 10, 160, 31));
  }

  // The rectangle gives edges, not sizes: (10, 10, 160, 31) makes a combo 150 wide and 21 high.
  // The form owns the combo, so a test deletes one just when the deletion is what it checks.
  TProbeLookupCombo* MakeCombo(const TRect& R) {
    auto* C = new TProbeLookupCombo(Form);
    C->SetParent(Form);
    C->SetBounds(R.Left, R.Top, R.Width(), R.Height());
    C->SetListSource(ListSrc);
    C->SetKeyField("ID");
    C->SetListField("NAME");
    return C;
  }

  void Focus(TWinControl* C) {
    C->SetFocus();
    ProcessPendingMessages();
  }
  // Characters as the keyboard types them into the focused control.
  void Type(const String& Text) {
    Headless->TypeText(Text);
    ProcessPendingMessages();
  }
  void Press(Word Key, TShiftState Shift = TShiftState()) { Combo->KeyDown(Key, Shift); }
  void PressChar(::vx::Char C) { Combo->KeyPress(C); }
  // The selected part of the text. The selection is applied to code points, so the UTF-8 text is
  // decoded first and encoded again after the cut. The start is capped at the length because
  // substr throws beyond it; a length that is too long is cut by substr itself.
  String Selected() {
    const std::u32string T = Utf8Decode(Combo->Text());
    const auto Start = std::min<std::size_t>(static_cast<std::size_t>(Combo->SelStart()), T.size());
    return Utf8Encode(T.substr(Start, static_cast<std::size_t>(Combo->SelLength())));
  }
  void ShowSpecRow() {
    TSpecRowVx* S = Combo->DropDownBox()->SpecRow();
    S->SetCellsText("(none)");
    S->SetValue(Variant(-1));
    S->SetVisible(true);
  }
  // Walks the data set the normal way, so records hidden by a filter are left out. The data set is
  // left at its end, not where it was.
  std::vector<String> ListNames(TDataSet* DS) {
    std::vector<String> R;
    DS->First();
    while (!DS->Eof()) {
      R.push_back(DS->FieldByName("NAME")->AsString());
      DS->Next();
    }
    return R;
  }

  TProbeLookupCombo* Combo = nullptr;
};

// ---------------------------------------------------------------------------
// Typing

TEST_F(LookupComboFixture, InDropDownListStyleNoCharacterGoesInThatDoesNotCompleteToAListValue) {
  // In "blx" the x fits no value that begins with "bl", so it is refused and the result equals
  // that of "bl". A lone "b" stops at Banana, the first match, and the l moves on to Blueberry.
  // Key 0 marks a case where the combo must have no key.
  const struct Case {
    const char* Typed;
    const char* Text;
    Integer Key;
    const char* Tail;  // the completed part, selected
  } Cases[] = {
      {"b", "Banana", 3, "anana"},  {"bl", "Blueberry", 4, "ueberry"}, {"blx", "Blueberry", 4, "ueberry"},
      {"c", "Cherry", 5, "herry"},  {"q", "", 0, ""},                   {"apr", "Apricot", 2, "icot"},
  };
  for (const Case& C : Cases) {
    // Each case starts from no key, or the text completed by the case before would take part in
    // the next search.
    Combo->SetKeyValue(Null());
    Focus(Combo);
    Type(C.Typed);
    EXPECT_EQ(Combo->Text(), C.Text) << C.Typed;
    if (C.Key)
      EXPECT_EQ(Combo->KeyValue().AsInteger(), C.Key) << C.Typed;
    else
      EXPECT_TRUE(VarIsNull(Combo->KeyValue())) << C.Typed;
    EXPECT_EQ(Selected(), C.Tail) << C.Typed;
  }
}

TEST_F(LookupComboFixture, BackspaceWidensTheSelectionInsteadOfDeleting) {
  Focus(Combo);
  Type("bl");
  ASSERT_EQ(Selected(), "ueberry");
  // Character 8 is Backspace. The typed "bl" leaves the selection starting at 2; each press moves
  // the start one to the left, to 1 and then 0, while the text and key 4 stay as they are.
  PressChar(8);
  EXPECT_EQ(Combo->Text(), "Blueberry");
  EXPECT_EQ(Selected(), "lueberry");
  PressChar(8);
  EXPECT_EQ(Selected(), "Blueberry");
  EXPECT_EQ(Combo->KeyValue().AsInteger(), 4);
}

TEST_F(LookupComboFixture, ASearchThatFailsCaseSensitivelyIsRetriedWithoutCase) {
  // "ch" doesn't match "Cherry" by exact case. With the option on, a second search ignoring case
  // finds it; with it off nothing is found, and the list style then takes none of the characters.
  const struct Case {
    bool CaseInsensitive;
    const char* Text;
  } Cases[] = {{true, "Cherry"}, {false, ""}};
  for (const Case& C : Cases) {
    Combo->SetKeyValue(Null());
    Combo->SetCaseInsensitiveTextSearch(C.CaseInsensitive);
    Focus(Combo);
    Type("ch");
    EXPECT_EQ(Combo->Text(), C.Text) << C.CaseInsensitive;
  }
}

TEST_F(LookupComboFixture, InDropDownStyleTheTextIsTypedFreelyAndCompleted) {
  // The free style takes any text but still completes a match: "ch" becomes "Cherry" in the list's
  // own spelling, with the part after the two typed characters selected.
  Combo->SetStyle(csDropDownVx);
  Focus(Combo);
  Type("ch");
  EXPECT_EQ(Combo->Text(), "Cherry");
  EXPECT_EQ(Combo->KeyValue().AsInteger(), 5);
  EXPECT_EQ(Selected(), "erry");
  // Text that is in no record: kept as typed, no key.
  Combo->SelectAll();
  // With everything selected the first character replaces the old text, so nothing of "Cherry" is
  // left to search with, and key 5 must give way to no key.
  Type("kiwi");
  EXPECT_EQ(Combo->Text(), "kiwi");
  EXPECT_TRUE(VarIsNull(Combo->KeyValue()));
}

TEST_F(LookupComboFixture, AFailingLocateWhileTypingPropagatesAndKeepsTheKey) {
  for (TDBLookupComboboxVxStyle Style : {csDropDownListVx, csDropDownVx}) {
    Combo->SetStyle(Style);
    Combo->SetKeyValue(Variant(5));
    Focus(Combo);
    List->FailLocate = true;
    // Perform hands the character straight to the control, so the exception comes back to this
    // call and can be caught here. Posted as a keystroke it would surface in the message loop
    // instead.
    EXPECT_THROW(Combo->Perform(WM_CHAR, 'b', 0), EDatabaseError) << Style;
    List->FailLocate = false;
    EXPECT_EQ(Combo->KeyValue().AsInteger(), 5) << Style;
    // The text is checked in the list style, where it must always match the key. For the free
    // style the test asks just that the key survives.
    if (Style == csDropDownListVx) {
      EXPECT_EQ(Combo->Text(), "Cherry");
    }
  }
}

// ---------------------------------------------------------------------------
// Keys

TEST_F(LookupComboFixture, AltDelChoosesTheSpecialRowsValue) {
  ShowSpecRow();
  Combo->SetKeyValue(Variant(2));
  Focus(Combo);
  // The special row must be visible with its value set beforehand, as ShowSpecRow does: the
  // shortcut takes the row's value -1 as the key and its cell text as the combo's text.
  Press(VK_DELETE, TShiftState{ssAlt});
  EXPECT_EQ(Combo->KeyValue().AsInteger(), -1);
  EXPECT_EQ(Combo->Text(), "(none)");
}

TEST_F(LookupComboFixture, UpAndDownStepThroughTheList) {
  Combo->SetKeyValue(Variant(3));
  Focus(Combo);
  // Starting at key 3, one step down gives 4 and two steps up give 2. Without a key there is no
  // place to step from, so Down takes the first record.
  Press(VK_DOWN);
  EXPECT_EQ(Combo->KeyValue().AsInteger(), 4);
  Press(VK_UP);
  Press(VK_UP);
  EXPECT_EQ(Combo->KeyValue().AsInteger(), 2);
  Combo->SetKeyValue(Null());
  Press(VK_DOWN);
  EXPECT_EQ(Combo->KeyValue().AsInteger(), 1) << "no key: the first record";
}

TEST_F(LookupComboFixture, DeleteClearsARequiredBoundKeyOnlyWithTheWholeTextSelected) {
  MakeEdited();
  const struct Case {
    bool Required;
    bool WholeText;
    bool Cleared;
  } Cases[] = {{true, false, false}, {true, true, true}, {false, false, true}, {false, true, true}};
  // Of the four combinations just one keeps the key: a required field with part of the text
  // selected. Deleting the whole text is taken as a wish to clear the key even where the field is
  // required.
  for (const Case& C : Cases) {
    Edited->FieldByName("FRUIT_ID")->SetRequired(C.Required);
    // Cancel drops the edit of the round before, so each round begins with key 3 and "Banana",
    // whatever the last Delete did.
    Edited->Cancel();
    Edited->Edit();
    Edited->FieldByName("FRUIT_ID")->SetAsInteger(3);
    Combo->SetDataSource(EditSrc);
    Combo->SetDataField("FRUIT_ID");
    Focus(Combo);
    ASSERT_EQ(Combo->Text(), "Banana");
    if (C.WholeText) {
      Combo->SelectAll();
    } else {
      // A caret inside the word with nothing selected stands for the partial case.
      Combo->SetSelStart(2);
      Combo->SetSelLength(0);
    }
    Press(VK_DELETE);
    EXPECT_EQ(VarIsNull(Combo->KeyValue()), C.Cleared) << C.Required << C.WholeText;
    EXPECT_EQ(Combo->Text().empty(), C.Cleared) << C.Required << C.WholeText;
  }
}

// ---------------------------------------------------------------------------
// Binding and posting

TEST_F(LookupComboFixture, WithoutAnyLookupPropertyTheControlEditsPlainText) {
  auto* C = new TProbeLookupCombo(Form);
  C->SetParent(Form);
  C->SetBounds(10, 60, 150, 21);
  // With no list source, key field or list field there is no key to stand for the text, so Value
  // returns the text itself.
  EXPECT_TRUE(C->KeyTextIndependent());
  C->SetText("free text");
  EXPECT_EQ(C->Text(), "free text");
  EXPECT_EQ(C->Value().AsString(), "free text");
  Focus(C);
  C->SelectAll();
  Type("typed");
  EXPECT_EQ(C->Text(), "typed");
}

TEST_F(LookupComboFixture, ABoundLookupFieldDrivesTheListAndReceivesTheChosenKey) {
  MakeEdited();
  auto* C = new TProbeLookupCombo(Form);
  C->SetParent(Form);
  C->SetBounds(10, 60, 150, 21);
  C->SetDataSource(EditSrc);
  // FRUIT is a lookup field, so the combo takes its list and key from the field's own definition.
  // The data it writes goes to the master field FRUIT_ID, not to FRUIT.
  C->SetDataField("FRUIT");
  EXPECT_TRUE(C->LookupMode());
  EXPECT_EQ(C->MasterFieldNames(), "FRUIT_ID");
  EXPECT_EQ(C->KeyField(), "") << "given by the lookup field";
  EXPECT_EQ(C->KeyValue().AsInteger(), 3);
  EXPECT_EQ(C->Text(), "Banana");
  // While the bound lookup field provides the key field, setting another by hand is refused with
  // an exception.
  EXPECT_THROW(C->SetKeyField("NAME"), EDatabaseError);
  // The assignment reaches the record at once, with no Post or change of focus: FRUIT_ID is 6 on
  // the next line.
  C->SetKeyValue(Variant(6));
  EXPECT_EQ(Edited->FieldByName("FRUIT_ID")->AsInteger(), 6);
  EXPECT_EQ(C->Text(), "Date");
}

TEST_F(LookupComboFixture, AChosenKeyIsWrittenIntoTheDataFieldWhenTheEditPosts) {
  MakeEdited();
  Combo->SetDataSource(EditSrc);
  Combo->SetDataField("FRUIT_ID");
  Focus(Combo);
  Type("f");
  EXPECT_EQ(Combo->Text(), "Fig");
  // The focus never leaves the combo here, so Post itself must collect the key that typing chose.
  // Otherwise the record would be posted without the 7.
  Edited->Post();
  EXPECT_EQ(Edited->FieldByName("FRUIT_ID")->AsInteger(), 7);
}

TEST_F(LookupComboFixture, AListLinkedToTheEditedSourceIsCircular) {
  auto* C = new TProbeLookupCombo(Form);
  C->SetParent(Form);
  C->SetDataSource(ListSrc);
  C->SetDataField("ID");
  // Sharing the source raises nothing yet. The check comes when the key field completes the
  // lookup, which is why just that last call is expected to throw.
  C->SetListSource(ListSrc);
  EXPECT_THROW(C->SetKeyField("ID"), EDatabaseError);
}

TEST_F(LookupComboFixture, NotInListMayAddTheTextAndHaveItLookedUpAgain) {
  Combo->SetStyle(csDropDownVx);
  Integer Calls = 0;
  // The handler adds the unknown text as record 8, and Recheck asks the combo to search again.
  // That second search succeeds, so the event is raised once and the key becomes 8. Left false,
  // Recheck would not ask for another search.
  Combo->SetOnNotInList([&](TObject*, const String& NewText, bool& Recheck) {
    ++Calls;
    List->AddRecordValues({Variant(8), Variant(NewText)});
    List->Refresh();
    Recheck = true;
  });
  Focus(Combo);
  Type("Kiwi");
  Combo->UpdateData();
  EXPECT_EQ(Calls, 1);
  EXPECT_EQ(Combo->KeyValue().AsInteger(), 8);
  EXPECT_EQ(Combo->Value().AsInteger(), 8);
}

// The first assignment changes the key from none to 2 and is reported; the second finds the same
// key and raises no event.
TEST_F(LookupComboFixture, AKeyEqualToTheCurrentOneChangesNothing) {
  Integer Changes = 0;
  Combo->SetOnKeyValueChanged([&](TObject*) { ++Changes; });
  Combo->SetKeyValue(Variant(2));
  Combo->SetKeyValue(Variant(2));
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(Combo->Text(), "Apricot");
}

TEST_F(LookupComboFixture, TheDropDownBoxEventsAreTheInnerGridsEvents) {
  Integer Sorted = 0;
  // The combo keeps no copy that could drift from the grid's: a handler set on the combo is found
  // on the inner grid, and clearing it on the combo clears it there. Calling the grid's event
  // directly proves that it is the same handler.
  Combo->SetOnDropDownBoxSortMarkingChanged([&](TObject*) { ++Sorted; });
  ASSERT_TRUE(Combo->GetLookupGridControl()->OnSortMarkingChanged());
  Combo->GetLookupGridControl()->OnSortMarkingChanged()(nullptr);
  EXPECT_EQ(Sorted, 1);
  Combo->SetOnDropDownBoxSortMarkingChanged(nullptr);
  EXPECT_FALSE(Combo->GetLookupGridControl()->OnSortMarkingChanged());
  // The published names reach them.
  EXPECT_NE(GetPropInfo(Combo, "OnDropDownBoxTitleBtnClick"), nullptr);
  EXPECT_NE(GetPropInfo(Combo, "KeyField"), nullptr);
}

TEST_F(LookupComboFixture, AKeyOfTwoFieldsIsAVariantArrayWrittenIntoBothDataFields) {
  auto* Pairs = new TRefDataSet(Form);
  Pairs->FieldDefs()->Add("A", ftInteger);
  Pairs->FieldDefs()->Add("B", ftInteger);
  Pairs->FieldDefs()->Add("NAME", ftString, 20);
  // Neither field is enough alone: A = 1 occurs twice and so does B = 10. A lookup that used just
  // one of them would stop at the wrong record.
  Pairs->AddRecordValues({Variant(1), Variant(10), Variant(String("one-ten"))});
  Pairs->AddRecordValues({Variant(1), Variant(20), Variant(String("one-twenty"))});
  Pairs->AddRecordValues({Variant(2), Variant(10), Variant(String("two-ten"))});
  Pairs->Open();
  auto* PairsSrc = new TDataSource(Form);
  PairsSrc->SetDataSet(Pairs);
  auto* Target = new TRefDataSet(Form);
  Target->FieldDefs()->Add("KA", ftInteger);
  Target->FieldDefs()->Add("KB", ftInteger);
  Target->AddRecordValues({Variant(2), Variant(10)});
  Target->Open();
  auto* TargetSrc = new TDataSource(Form);
  TargetSrc->SetDataSet(Target);

  auto* C = new TProbeLookupCombo(Form);
  C->SetParent(Form);
  C->SetListField("NAME");
  C->SetKeyField("A;B");
  C->SetListSource(PairsSrc);
  C->SetDataSource(TargetSrc);
  // The names are paired by position, A with KA and B with KB. The target's record (2, 10)
  // therefore selects "two-ten".
  C->SetDataField("KA;KB");
  EXPECT_EQ(C->Text(), "two-ten");
  Integer Changes = 0;
  C->SetOnKeyValueChanged([&](TObject*) { ++Changes; });
  C->SetKeyValue(VarArrayOf({Variant(1), Variant(20)}));
  EXPECT_EQ(Target->FieldByName("KA")->AsInteger(), 1);
  EXPECT_EQ(Target->FieldByName("KB")->AsInteger(), 20);
  EXPECT_EQ(C->Text(), "one-twenty");
  EXPECT_TRUE(dblookup::VarEquals(C->KeyValue(), VarArrayOf({Variant(1), Variant(20)})));
  // An equal array is the same key.
  const Integer After = Changes;
  // One assignment may raise the event more than once, so the test asks for at least one and then
  // compares with the count it found. The equal array must leave that count alone.
  ASSERT_GE(After, 1);
  C->SetKeyValue(VarArrayOf({Variant(1), Variant(20)}));
  EXPECT_EQ(Changes, After);
  // A scalar cannot be a key of two fields: never looked up.
  EXPECT_FALSE(C->CompatibleVarValue({Pairs->FieldByName("A"), Pairs->FieldByName("B")}, Variant(1)));
  EXPECT_TRUE(C->CompatibleVarValue({Pairs->FieldByName("A"), Pairs->FieldByName("B")},
                                    VarArrayOf({Variant(1), Variant(10)})));
}

// ---------------------------------------------------------------------------
// The drop-down

TEST_F(LookupComboFixture, TheComboHasItsOwnKeyLinkAndAVisibleDropDownButton) {
  // One link serves both purposes: the data link of the edit and the lookup link are the same
  // object, of the lookup's own link type.
  EXPECT_NE(dynamic_cast<dblookup::TDataSourceLinkVx*>(Combo->DataLink()), nullptr);
  EXPECT_EQ(Combo->LookupDataLink(), Combo->DataLink());
  EXPECT_EQ(Combo->EditButton()->ClassType(), TVisibleEditButtonVx::StaticClass());
  EXPECT_EQ(Combo->EditButton()->ShortCut(), ShortCut(VK_DOWN, TShiftState{ssAlt}));
  ProcessPendingMessages();
  // The button's control is fetched after pending messages have run, so that it has been laid out
  // and has a real width to check.
  TEditButtonControlVx* B = Combo->GetEditButtonControlByEditButton(Combo->EditButton());
  ASSERT_NE(B, nullptr);
  EXPECT_TRUE(B->Visible());
  EXPECT_GT(B->Width(), 0);
  EXPECT_TRUE(B->Enabled()) << "the list is active";
}

// Picked from the list opened by Alt+Down or completed from typing: the key
// goes into the edited record when the combo is left.
TEST_F(LookupComboFixture, AKeyPickedOrTypedIsPostedOnLeaving) {
  // Each entry chooses a key in its own way, then the same steps check it. The second starts after
  // a Post, so typing must put the data set into edit mode by itself.
  const struct {
    const char* Name;
    std::function<void()> Choose;
    Integer Key;
  } Cases[] = {
      {"picked",
       [this] {
         Headless->KeyPress(VK_DOWN, {kmAlt});
         ProcessPendingMessages();
         ASSERT_TRUE(Combo->ListVisible());
         // Setting the list's key just marks a row in the open list. The Enter that follows closes
         // the list and makes the row the combo's key.
         Combo->DataList()->SetKeyValue(Variant(6));
         Headless->KeyPress(VK_RETURN);
         ProcessPendingMessages();
         EXPECT_FALSE(Combo->ListVisible());
       },
       6},
      {"typed", [this] { Type("f"); }, 7},
  };
  MakeEdited();
  Combo->SetDataSource(EditSrc);
  Combo->SetDataField("FRUIT_ID");
  auto* Other = new TEdit(Form);
  Other->SetParent(Form);
  Other->SetBounds(10, 200, 100, 21);
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    Focus(Combo);
    C.Choose();
    EXPECT_EQ(Edited->State(), dsEdit);
    // Moving the focus away is what hands the key to the record. The field is read before Post, so
    // a value written just by posting would not pass.
    Focus(Other);
    EXPECT_EQ(Edited->FieldByName("FRUIT_ID")->AsInteger(), C.Key);
    Edited->Post();
    EXPECT_EQ(Edited->FieldByName("FRUIT_ID")->AsInteger(), C.Key);
    EXPECT_EQ(Combo->KeyValue().AsInteger(), C.Key);
  }
}

TEST_F(LookupComboFixture, TheListOpensWithItsRecordCountUpToRows) {
  const struct Case {
    Integer Records;
    Integer Rows;
    Integer Shown;
  } Cases[] = {{3, 7, 3}, {0, 7, 7}, {7, 4, 4}, {1, 7, 1}};
  for (const Case& C : Cases) {
    TLookupListDataSet* L = MakeList(C.Records);
    auto* S = new TDataSource(Form);
    S->SetDataSet(L);
    TProbeLookupCombo* Cb = MakeCombo(TRect(10, 60, 160, 81));
    Cb->SetListSource(S);
    Cb->DropDownBox()->SetRows(C.Rows);
    Cb->DropDown();
    ASSERT_TRUE(Cb->ListVisible()) << C.Records;
    EXPECT_EQ(Cb->DataList()->RowCount(), C.Shown) << C.Records;
    Cb->CloseUp(false);
  }
}

TEST_F(LookupComboFixture, WidthMinusOneFitsTheColumnsButNeverGoesNarrowerThanTheEdit) {
  Combo->DropDownBox()->SetWidth(-1);
  // An edit of 20 pixels is narrower than the columns, so the width measured at this opening is
  // that of the columns and can serve as the base for the cases below.
  Combo->SetWidth(20);
  Combo->DropDown();
  const Integer Fit = Combo->DataList()->Width();
  const Integer Columns = Combo->DataList()->GetColumnsWidthToFit();
  Combo->CloseUp(false);
  EXPECT_GT(Fit, 20) << "the columns' width";
  EXPECT_GE(Fit, Columns);
  // One width lies 10 below the measured one, where the columns win, and one 60 above, where the
  // edit wins. The loop leaves the edit at Fit + 60, which the setting 0 below relies on.
  for (Integer EditWidth : {Fit - 10, Fit + 60}) {
    Combo->SetWidth(EditWidth);
    Combo->DropDown();
    EXPECT_EQ(Combo->DataList()->Width(), std::max(EditWidth, Fit)) << EditWidth;
    Combo->CloseUp(false);
  }
  // Other widths: 0 takes the edit's, a number of pixels is that width.
  for (const auto& [Setting, Expected] : {std::pair<Integer, Integer>{0, Fit + 60}, {Fit + 100, Fit + 100}}) {
    Combo->DropDownBox()->SetWidth(Setting);
    Combo->DropDown();
    EXPECT_EQ(Combo->DataList()->Width(), Expected) << Setting;
    Combo->CloseUp(false);
  }
}

TEST_F(LookupComboFixture, TheListOpensBelowTheEditOrAboveItNearTheScreensBottom) {
  Combo->DropDown();
  const TPoint Edit = Combo->ClientToScreen(TPoint(0, 0));
  EXPECT_GE(Combo->DataList()->Top(), Edit.Y + Combo->ClientHeight());
  EXPECT_EQ(Combo->DataList()->InnerDataGrid()->SizeGripPostion(), sgpBottomRight);
  Combo->CloseUp(false);
  // A form at the bottom of the screen.
  Form->SetBounds(100, Headless->ScreenSize().cy - 90, 400, 80);
  ProcessPendingMessages();
  Combo->DropDown();
  // The edit's place is read again because the form has moved. With the form 90 pixels from the
  // screen's bottom the list doesn't fit below, so its lower edge must not pass the edit's top,
  // and the grip moves to the upper corner.
  const TPoint Low = Combo->ClientToScreen(TPoint(0, 0));
  EXPECT_LE(Combo->DataList()->Top() + Combo->DataList()->Height(), Low.Y);
  EXPECT_EQ(Combo->DataList()->InnerDataGrid()->SizeGripPostion(), sgpTopRight);
  Combo->CloseUp(false);
}

TEST_F(LookupComboFixture, AGripResizeIsKeptForTheNextOpening) {
  Combo->DropDownBox()->SetSizable(true);
  Combo->DropDown();
  TPopupLookupDataGridBoxVx* Box = Combo->DataList();
  const Integer Row = Box->InnerDataGrid()->GetDataRowHeight();
  // What the grip does: the box loses two rows and grows by 50 pixels.
  Box->SetBounds(Box->Left(), Box->Top(), Box->Width() + 50, Box->Height() - 2 * Row);
  EXPECT_TRUE(Box->SizeGripResized());
  const Integer W = Box->Width();
  Combo->CloseUp(false);
  // Closing writes the new size back into the settings even though no row was accepted: 7 default
  // rows less the 2 removed give 5, and the width becomes a fixed number of pixels in place of 0.
  EXPECT_EQ(Combo->DropDownBox()->Rows(), 7 - 2);
  EXPECT_EQ(Combo->DropDownBox()->Width(), W);
  Combo->DropDown();
  EXPECT_EQ(Combo->DataList()->RowCount(), 5);
  EXPECT_EQ(Combo->DataList()->Width(), W);
  Combo->CloseUp(false);
  // An opening without a resize keeps the settings.
  EXPECT_EQ(Combo->DropDownBox()->Rows(), 5);
}

TEST_F(LookupComboFixture, EscapeLeavesTheKeyAndEnterAcceptsTheHoveredRow) {
  Combo->SetKeyValue(Variant(2));
  Focus(Combo);
  Combo->DropDown();
  ASSERT_TRUE(Combo->ListVisible());
  EXPECT_EQ(Combo->DataList()->KeyValue().AsInteger(), 2);
  // The key of the open list is a mere candidate. Escape (character 27) drops it and leaves the
  // combo on 2, while Enter (character 13) below takes the same candidate 6.
  Combo->DataList()->SetKeyValue(Variant(6));
  PressChar(27);
  EXPECT_FALSE(Combo->ListVisible());
  EXPECT_EQ(Combo->KeyValue().AsInteger(), 2);
  EXPECT_EQ(Combo->Text(), "Apricot");
  Combo->DropDown();
  Combo->DataList()->SetKeyValue(Variant(6));
  PressChar(13);
  EXPECT_FALSE(Combo->ListVisible());
  EXPECT_EQ(Combo->KeyValue().AsInteger(), 6);
  EXPECT_EQ(Combo->Text(), "Date");
}

TEST_F(LookupComboFixture, AReleaseOnADataRowOfTheOpenListAcceptsIt) {
  Focus(Combo);
  Combo->DropDown();
  TPopupInnerDataGridVx* G = Combo->GetLookupGridControl();
  // The offsets skip the indicator column and any title rows, so row 4 of the data is the fifth
  // record, with ID 5. The point is the cell's middle, away from its edges.
  const TRect R = G->CellRect(G->IndicatorOffset(), G->TopDataOffset() + 4);
  const TPoint P((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
  G->MouseMove(TShiftState(), P.X, P.Y);
  G->MouseDown(mbLeft, TShiftState{ssLeft}, P.X, P.Y);
  G->MouseUp(mbLeft, TShiftState(), P.X, P.Y);
  EXPECT_FALSE(Combo->ListVisible());
  EXPECT_EQ(Combo->KeyValue().AsInteger(), 5);
  EXPECT_EQ(Combo->Text(), "Cherry");
}

TEST_F(LookupComboFixture, APressDraggedFromTheEditIntoTheListGoesOnAsAPressInTheList) {
  Focus(Combo);
  Combo->DropDown();
  ASSERT_TRUE(Combo->ListVisible());
  TPopupInnerDataGridVx* G = Combo->GetLookupGridControl();
  const TRect R = G->CellRect(G->IndicatorOffset(), G->TopDataOffset() + 2);
  const TPoint P((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
  const TPoint Q = Combo->ScreenToClient(G->ClientToScreen(P));
  // Capture on the edit stands for a button pressed there and still held, since a window with the
  // capture receives the moves outside it too. The point is turned into the edit's coordinates
  // through the screen, because the message goes to the edit.
  SetCapture(Combo->Handle());
  Combo->Perform(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(Q.X, Q.Y));
  EXPECT_NE(GetCapture(), Combo->Handle()) << "the edit gave the press up";
  // The release lands on data row 2, the third record, so the key becomes 3 although the press
  // began in the edit.
  G->MouseUp(mbLeft, TShiftState(), P.X, P.Y);
  EXPECT_FALSE(Combo->ListVisible());
  EXPECT_EQ(Combo->KeyValue().AsInteger(), 3);
}

TEST_F(LookupComboFixture, MovingAColumnOfTheOpenListChangesListFieldAfterClosing) {
  Combo->SetListField("NAME;ID");
  Combo->DropDown();
  TPopupInnerDataGridVx* G = Combo->GetLookupGridControl();
  ASSERT_EQ(G->Columns()->Count(), 2);
  // The order of the columns reaches ListField when the list closes, even without accepting a row.
  // ListFieldIndex follows its field from 0 to 1; kept at 0 it would make the edit show ID in
  // place of NAME.
  G->MoveColumn(0, 1);
  Combo->CloseUp(false);
  EXPECT_EQ(Combo->ListField(), "ID;NAME");
  EXPECT_EQ(Combo->ListFieldIndex(), 1) << "still the NAME column";
}

// ---------------------------------------------------------------------------
// The auto filter

class LookupComboAutoFilterFixture : public LookupComboFixture {
 protected:
  void SetUp() override {
    LookupComboFixture::SetUp();
    Filtered = MakeList(LookupFruitCount);
    FilteredSrc = new TDataSource(Form);
    FilteredSrc->SetDataSet(Filtered);
    // The drop-down gets a list of its own, separate from the one that the combo's ListSource
    // names, so the filter tests can read Filtered without touching the other data set.
    Combo->DropDownBox()->SetListSource(FilteredSrc);
    Combo->DropDownBox()->SetListSourceAutoFilter(true);
  }
  TLookupListDataSet* Filtered = nullptr;
  TDataSource* FilteredSrc = nullptr;
};

TEST_F(LookupComboAutoFilterFixture, TypingKeepsTheRecordsThatBeginWithOrContainTheText) {
  const struct Case {
    TLSAutoFilterTypeVx Type;
    const char* Typed;
    std::vector<String> Kept;
    bool Marked;
  } Cases[] = {
      {lsftBeginsWithVx, "ap", {"Apple", "Apricot"}, false},
      {lsftBeginsWithVx, "b", {"Banana", "Blueberry"}, false},
      {lsftContainsVx, "an", {"Banana"}, true},
      {lsftContainsVx, "e", {"Apple", "Blueberry", "Cherry", "Date"}, true},
  };
  // A begins-with filter for "ap" keeps Apple and Apricot, so case doesn't count. A contains
  // filter for "e" drops Apricot, Banana and Fig, and it alone marks the found text in the grid.
  for (const Case& C : Cases) {
    Combo->DropDownBox()->SetListSourceAutoFilterType(C.Type);
    Combo->SetKeyValue(Null());
    Focus(Combo);
    Combo->DropDown();
    ASSERT_TRUE(Combo->ListVisible());
    ASSERT_EQ(Combo->ListLink()->DataSource(), FilteredSrc) << "the focused control lists its own source";
    Combo->SetStyle(csDropDownListVx);
    // The contains filter is set directly: typing completes only from the start.
    if (C.Type == lsftContainsVx)
      Combo->RefilterDropDownBoxListSource(C.Typed);
    else
      Type(C.Typed);
    EXPECT_TRUE(Combo->SearchFilterInstalled()) << C.Typed;
    EXPECT_EQ(ListNames(Filtered), C.Kept) << C.Typed;
    EXPECT_EQ(Combo->GetLookupGridControl()->HighlightTextParamsList().size(), C.Marked ? 1u : 0u) << C.Typed;
    Combo->CloseUp(false);
    // The filter lives no longer than the open list: closing must take it off and show all records
    // again, or the next case would start with a shortened list.
    EXPECT_FALSE(Combo->SearchFilterInstalled()) << C.Typed;
    EXPECT_EQ(ListNames(Filtered).size(), std::size_t(LookupFruitCount)) << C.Typed;
  }
}

TEST_F(LookupComboAutoFilterFixture, TwoAutoFiltersOnOneListEndInEitherOrderWithTheApplicationsHandlerBack) {
  Integer AppCalls = 0;
  // The application hides Fig.
  Filtered->SetOnFilterRecord([&](TDataSet* D, bool& Accept) {
    ++AppCalls;
    Accept = D->FieldByName("NAME")->AsString() != "Fig";
  });
  Filtered->SetFiltered(true);
  TProbeLookupCombo* Other = MakeCombo(TRect(10, 60, 160, 81));
  for (bool FirstEndsFirst : {true, false}) {
    Combo->DefaultDropDownBoxApplyTextFilter(Filtered, "NAME", lsftContainsVx, "a");
    Other->DefaultDropDownBoxApplyTextFilter(Filtered, "NAME", lsftContainsVx, "e");
    // Both filters and the application's handler must agree on a record. "a" leaves Apple,
    // Apricot, Banana and Date, and of these just Apple and Date contain an "e".
    EXPECT_EQ(ListNames(Filtered), (std::vector<String>{"Apple", "Date"})) << FirstEndsFirst;
    TProbeLookupCombo* First = FirstEndsFirst ? Combo : Other;
    TProbeLookupCombo* Second = FirstEndsFirst ? Other : Combo;
    // An empty text ends that combo's filter. The rounds swap which combo ends first, so a hook is
    // taken out once from each end of the chain while the other is still in use.
    First->DefaultDropDownBoxApplyTextFilter(Filtered, "NAME", lsftContainsVx, "");
    EXPECT_FALSE(ListNames(Filtered).empty());
    Second->DefaultDropDownBoxApplyTextFilter(Filtered, "NAME", lsftContainsVx, "");
    EXPECT_EQ(DataSetFilterRecordHookCount(Filtered), 0) << FirstEndsFirst;
    AppCalls = 0;
    // With both filters gone one record is still missing, Fig, which the application's own handler
    // hides.
    EXPECT_EQ(ListNames(Filtered).size(), std::size_t(LookupFruitCount - 1)) << FirstEndsFirst;
    // Switching the filter off and on makes the data set ask its handler afresh, so AppCalls shows
    // that the handler is attached again.
    Filtered->SetFiltered(false);
    Filtered->SetFiltered(true);
    EXPECT_GT(AppCalls, 0) << "the application's handler is back";
  }
  // A control that goes while its filter is on takes its filter with it.
  Other->DefaultDropDownBoxApplyTextFilter(Filtered, "NAME", lsftContainsVx, "e");
  // The filter is still on when the combo is deleted. A hook left behind would call into a control
  // that no longer exists at the next filtered read.
  delete Other;
  EXPECT_EQ(DataSetFilterRecordHookCount(Filtered), 0);
}


TEST_F(LookupComboFixture, TheDropDownSettingsArePublishedWithTheirDefaults) {
  const struct {
    const char* Name;
    Integer Default;
  } Defaults[] = {{"Align", daLeft}, {"AutoDrop", 0}, {"Rows", 7}, {"ShowTitles", 0},
                  {"Sizable", 0},    {"Width", 0},    {"RowHeight", 0}};
  TLookupComboboxDropDownBoxVx* Box = Combo->DropDownBox();
  for (const auto& D : Defaults) {
    PPropInfo P = GetPropInfo(Box, D.Name);
    ASSERT_NE(P, nullptr) << D.Name;
    // The declared default and the starting value are checked separately because streaming leaves
    // out a property equal to its default. Were the two to differ, a value set to the default
    // would not be stored and would come back as the other one.
    EXPECT_EQ(P->Default, D.Default) << D.Name;
    EXPECT_EQ(GetOrdProp(Box, P), D.Default) << D.Name << " starts at its default";
  }
  ASSERT_NE(GetPropInfo(Box, "SpecRow"), nullptr);
  ASSERT_NE(GetPropInfo(Box, "Columns"), nullptr);

  // Set through their published names, as a form file or an inspector does.
  SetEnumProp(Box, "Align", "daRight");
  EXPECT_EQ(Box->Align(), daRight);
  const struct {
    const char* Name;
    Integer Value;
  } Values[] = {{"AutoDrop", 1}, {"Rows", 12}, {"ShowTitles", 1}, {"Sizable", 1}, {"Width", -1}};
  // Booleans go through the same ordinal setter as numbers, with 1 for true. The values differ
  // from the defaults above, so a setter that did nothing would be noticed.
  for (const auto& V : Values) SetOrdProp(Box, V.Name, V.Value);
  EXPECT_TRUE(Box->AutoDrop());
  EXPECT_EQ(Box->Rows(), 12);
  EXPECT_TRUE(Box->ShowTitles());
  EXPECT_TRUE(Box->Sizable());
  EXPECT_EQ(Box->Width(), -1);
  EXPECT_EQ(GetObjectProp(Box, "SpecRow"), Box->SpecRow());
}

}  // namespace
}  // namespace vx::test
