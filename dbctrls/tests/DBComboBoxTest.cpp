// The data-aware combo box: key items, the limit to the list, incremental
// search and completion by typing, stepping, and the popup list.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "DBCtrlsTestSupport.h"
#include "grids/GridsVx.h"

namespace vx::test {
namespace {

// Republishes LocateStr so that a test can run the search directly, to fill what it keeps of the
// list before a change or to see an exception come out of it, without going through key presses.
class TProbeCombo : public TDBComboBoxVx {
 public:
  explicit TProbeCombo(TComponent* AOwner) : TDBComboBoxVx(AOwner) {}
  using TCustomDBComboBoxVx::LocateStr;
};

// Adds combo building and keyboard input to the form and record of the base fixture. Text and keys
// go to the headless backend, which is told no control, so a test must call Focus on the combo
// before it types or presses.
class DBComboBoxFixture : public DBEditFixture {
 protected:
  // Items and Keys pair up by index: the first key belongs to the first item, and so on. Without
  // Keys the result is a plain combo whose value is its text. The form owns the combo and frees it
  // in TearDown, unless a test deletes it sooner.
  TProbeCombo* MakeCombo(std::initializer_list<const char*> Items, std::initializer_list<const char*> Keys = {}) {
    auto* C = new TProbeCombo(Form);
    C->SetParent(Form);
    C->SetBounds(10, 40, 150, 21);
    for (const char* S : Items) C->Items()->Add(S);
    for (const char* S : Keys) C->KeyItems()->Add(S);
    ProcessPendingMessages();
    return C;
  }
  // The control given is not used to route the text; it only lets a call name the combo that is
  // expected to have the focus.
  void Type(TWinControl* C, const String& Text) {
    Headless->TypeText(Text);
    ProcessPendingMessages();
    (void)C;
  }
  void Press(Word Key, TKeyModifiers Modifiers = {}) {
    Headless->KeyPress(Key, Modifiers);
    ProcessPendingMessages();
  }
};

TEST_F(DBComboBoxFixture, KeyItemsMapValuesToTexts) {
  TProbeCombo* C = MakeCombo({"One", "Two", "Three"}, {"1", "2"});
  EXPECT_TRUE(C->KeyBased());
  // Three texts but two keys: only complete pairs count, so "Three" is out of reach here.
  EXPECT_EQ(C->ItemsCount(), 2);
  // A value with no matching key is kept as it is, "3", while the control shows an empty text and
  // index -1. A look-up that fails must not lose the value.
  C->SetValue(Variant(String("3")));
  EXPECT_EQ(C->Text(), "");
  EXPECT_EQ(C->ItemIndex(), -1);
  EXPECT_EQ(C->Value().AsString(), "3");
  C->SetValue(Variant(String("2")));
  EXPECT_EQ(C->Text(), "Two");
  EXPECT_EQ(C->ItemIndex(), 1);
  C->SetItemIndex(0);
  EXPECT_EQ(C->Value().AsString(), "1");
  // Keys compare with case: "two" is no item text of a key combo either.
  C->SetText("Three");
  EXPECT_EQ(C->Text(), "One");
  C->Clear();
  EXPECT_EQ(C->ItemIndex(), -1);
  EXPECT_EQ(C->Text(), "");
}

TEST_F(DBComboBoxFixture, KeyItemsLimitTheTextUntilANotInListHandlerComes) {
  TProbeCombo* C = MakeCombo({"One"}, {"1"});
  EXPECT_TRUE(C->LimitTextToListValues());
  EXPECT_TRUE(C->ReadOnly() == false);
  // Nothing was set explicitly so far, so the limit follows from the key items. A handler lifts it
  // merely by being assigned; its body is never run here.
  C->SetOnNotInList([](TObject*, const String&, bool&) {});
  EXPECT_FALSE(C->LimitTextToListValues());
  // An explicit setting wins over the handler and is marked as stored. Dropping that mark below
  // returns to the derived answer, which is false because the handler is still assigned.
  C->SetLimitTextToListValues(true);
  EXPECT_TRUE(C->LimitTextToListValues());
  EXPECT_TRUE(C->LimitTextToListValuesStored());
  C->SetLimitTextToListValuesStored(false);
  EXPECT_FALSE(C->LimitTextToListValues());
}

TEST_F(DBComboBoxFixture, TypingInALimitedComboSearchesCaseSensitiveFirst) {
  // Each round starts on "Banana" with the whole text selected. "a" takes "apricot" although
  // "Apple" comes first, because a match in the same case is preferred; "x" starts no item, so
  // index 2 stays; "Ba" arrives as two characters, and the second must extend the first instead of
  // starting a new search.
  const struct {
    const char* Typed;
    const char* Text;
    Integer Index;
  } Cases[] = {{"a", "apricot", 1}, {"A", "Apple", 0}, {"x", "Banana", 2}, {"Ba", "Banana", 2}};
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Typed);
    TProbeCombo* C = MakeCombo({"Apple", "apricot", "Banana"});
    C->SetLimitTextToListValues(true);
    C->SetItemIndex(2);
    Focus(C);
    C->SelectAll();
    Type(C, K.Typed);
    EXPECT_EQ(C->Text(), K.Text);
    EXPECT_EQ(C->ItemIndex(), K.Index);
    // Deleted here because the next round puts its own combo at the same bounds on the same form.
    delete C;
  }
}

TEST_F(DBComboBoxFixture, BackspaceInALimitedComboWidensTheSelection) {
  TProbeCombo* C = MakeCombo({"Apple", "Banana"});
  C->SetLimitTextToListValues(true);
  C->SetItemIndex(0);
  Focus(C);
  C->SelectAll();
  // The text has to stay an item of the list, so Backspace cannot shorten it. It moves the start
  // of the selection instead: from all of "Apple" selected to just "e", which leaves "Appl" as the
  // part that counts as typed, and then to "le".
  Press(VK_BACK);
  EXPECT_EQ(C->Text(), "Apple");
  EXPECT_EQ(C->SelText(), "e");
  Press(VK_BACK);
  EXPECT_EQ(C->SelText(), "le");
}

TEST_F(DBComboBoxFixture, TypingAtTheEndCompletesExceptAfterAFullStop) {
  TProbeCombo* C = MakeCombo({"Apple", "Banana", "Ban.x"});
  Focus(C);
  // "Banana" and "Ban.x" both begin with "Ban", and the earlier item wins. The three typed
  // characters stay in front and the added "ana" is selected, so the next key replaces it.
  Type(C, "Ban");
  EXPECT_EQ(C->Text(), "Banana");
  EXPECT_EQ(C->SelText(), "ana");
  EXPECT_EQ(C->ItemIndex(), 1);
  C->SetText("");
  Focus(C);
  // "Ban." is the beginning of "Ban.x", yet the text must stay as typed after the full stop. The
  // "q" then matches no item; as this combo is not limited, the text remains and only the index
  // falls to -1.
  Type(C, "Ban.");
  EXPECT_EQ(C->Text(), "Ban.");
  Type(C, "q");
  EXPECT_EQ(C->Text(), "Ban.q");
  EXPECT_EQ(C->ItemIndex(), -1);
}

// Typing searches the items as they are after any change of the list: the
// list and every item added, moved, replaced or dropped on the way, inside
// an update or not, and a batch that fails and puts the old items back.
TEST_F(DBComboBoxFixture, TypingSearchesTheItemsAsTheyAreAfterEveryChange) {
  // Every case starts from Apple, Apricot, Banana. Change alters the list, Typed is then entered
  // into the empty combo, and Text is the item that must come up, or an empty text when no item
  // fits.
  const struct {
    const char* What;
    std::function<void(TStrings*)> Change;
    const char* Typed;
    const char* Text;
  } Cases[] = {
      {"as made", [](TStrings*) {}, "B", "Banana"},
      {"one added", [](TStrings* L) { L->Add("Cherry"); }, "C", "Cherry"},
      {"one put in front", [](TStrings* L) { L->Insert(0, "Avocado"); }, "A", "Avocado"},
      {"one dropped", [](TStrings* L) { L->Delete(0); }, "A", "Apricot"},
      {"one replaced", [](TStrings* L) { L->SetStrings(2, "Cherry"); }, "C", "Cherry"},
      {"two swapped", [](TStrings* L) { L->Exchange(0, 1); }, "A", "Apricot"},
      {"sorted",
       [](TStrings* L) {
         L->Add("Aardvark");
         // Sort belongs to the string list class, not to its TStrings base, hence the cast.
         // "Aardvark" was added last and is found first only if the search follows the new order.
         static_cast<TStringList*>(L)->Sort();
       },
       "A", "Aardvark"},
      {"filled again inside an update",
       [](TStrings* L) {
         // Clearing and filling happen between the two update calls, so the combo must not go on
         // searching the three old items once EndUpdate is reached.
         L->BeginUpdate();
         L->Clear();
         L->Add("Damson");
         L->Add("Elder");
         L->EndUpdate();
       },
       "E", "Elder"},
      {"taken from another list",
       [](TStrings* L) {
         // This list is gone when the lambda returns, so the combo can find "Fig" afterwards only
         // in its own items.
         TStringList Other;
         Other.Add("Fig");
         L->Assign(&Other);
       },
       "F", "Fig"},
      {"appended at once",
       [](TStrings* L) {
         TStringList More;
         More.Add("Kiwi");
         More.Add("Lime");
         L->AppendStrings(&More, nullptr);
       },
       "L", "Lime"},
      {"appended to itself inside an update",
       [](TStrings* L) {
         L->BeginUpdate();
         // Source and target are the same list, so the append must stop at the three items it
         // began with. That gives six, and index 4 is the second "Apricot", which becomes "Mango".
         L->AppendStrings(L, nullptr);
         L->SetStrings(4, "Mango");
         L->EndUpdate();
       },
       "M", "Mango"},
      {"a failed batch",
       [](TStrings* L) {
         auto* SL = static_cast<TStringList*>(L);
         // A sorted list that refuses duplicates takes "Grape" and then throws on "Banana", which
         // it already holds. The whole batch has to be undone, so typing "G" afterwards finds
         // nothing.
         SL->SetDuplicates(dupError);
         SL->SetSorted(true);
         TStringList More;
         More.Add("Grape");
         More.Add("Banana");
         EXPECT_THROW(L->AddStrings(&More), EStringListError);
       },
       "G", ""},
      {"of other case and beyond ASCII", [](TStrings* L) { L->Add("\xC3\x84pfel"); }, "\xC3\xA4", "\xC3\x84pfel"},
  };
  // The last case types a small letter outside ASCII and expects an item that begins with its
  // capital, so the fallback that ignores case has to work on whole characters, not on single
  // bytes.
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.What);
    TProbeCombo* C = MakeCombo({"Apple", "Apricot", "Banana"});
    C->SetLimitTextToListValues(true);
    // Searched once, so that what it keeps of the list must follow the change.
    C->LocateStr("A", true);
    K.Change(C->Items());
    // The search just made may have left an item selected. Going back to no item gives an empty
    // text, so what is typed stands alone, and the failed batch can be checked against an empty
    // result.
    C->SetItemIndex(-1);
    Focus(C);
    Type(C, K.Typed);
    EXPECT_EQ(C->Text(), K.Text);
    delete C;
  }
}

TEST_F(DBComboBoxFixture, StepsStopAtTheEndsOfTheList) {
  TProbeCombo* C = MakeCombo({"One", "Two", "Three"});
  Focus(C);
  // From no item at all, index -1, a step with true lands on the last item, 2. A step with false
  // goes the other way and has nowhere to go from there, so it neither wraps to 0 nor clears the
  // index.
  C->SelectNextValue(true);
  EXPECT_EQ(C->ItemIndex(), 2);
  C->SelectNextValue(false);
  EXPECT_EQ(C->ItemIndex(), 2);
  C->SetItemIndex(0);
  Press(VK_UP);
  EXPECT_EQ(C->ItemIndex(), 0);
  Press(VK_DOWN);
  EXPECT_EQ(C->Text(), "Two");
  // The wheel distance is a signed value in the high word; the cast to Word keeps its bits while
  // MAKEWPARAM packs it. A negative distance steps forward, from "Two" to "Three".
  C->Perform(CM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<Word>(-WHEEL_DELTA)), 0);
  EXPECT_EQ(C->Text(), "Three");
  // Read-only blocks stepping as well as typing: VK_UP would otherwise go back to "Two".
  C->SetReadOnly(true);
  Press(VK_UP);
  EXPECT_EQ(C->Text(), "Three");
}

TEST_F(DBComboBoxFixture, BoundComboPostsTheKeyOfThePickedItem) {
  TProbeCombo* C = MakeCombo({"Seven", "Eight"}, {"7", "8"});
  C->SetDataSource(Source);
  C->SetDataField("ID");
  // The record's ID is 7, which matches the key "7" at index 0. Picking index 1 below sends the
  // key "8" into the integer field, not the text "Eight".
  EXPECT_EQ(C->Text(), "Seven");
  C->SetItemIndex(1);
  EXPECT_EQ(DS->FieldByName("ID")->AsInteger(), 8);
}

TEST_F(DBComboBoxFixture, ListOpensAndAcceptsWhileTheEditKeepsTheFocus) {
  TProbeCombo* C = MakeCombo({"One", "Two", "Three"});
  bool Closed = false, Accepted = false;
  // Accepted holds the answer of the latest closing, so it is true after Return and must turn
  // false after Escape.
  C->SetOnCloseUp([&](TObject*, bool Accept) {
    Closed = true;
    Accepted = Accept;
  });
  Focus(C);
  Press(VK_DOWN, {kmAlt});
  ASSERT_TRUE(C->ListVisible());
  EXPECT_TRUE(C->Focused());
  // The combo shows no item yet, so the first press goes to row 0 and the second to row 1. The
  // edit receives both keys and passes them on to the list.
  Press(VK_DOWN);
  Press(VK_DOWN);
  EXPECT_EQ(C->GetPopupListbox()->GetItemIndex(), 1);
  Press(VK_RETURN);
  EXPECT_FALSE(C->ListVisible());
  EXPECT_TRUE(Closed);
  EXPECT_TRUE(Accepted);
  EXPECT_EQ(C->Text(), "Two");
  Press(VK_DOWN, {kmAlt});
  ASSERT_TRUE(C->ListVisible());
  Press(VK_DOWN);
  // Escape closes the list without taking its item or undoing the pick.
  Press(VK_ESCAPE);
  EXPECT_FALSE(C->ListVisible());
  EXPECT_FALSE(Accepted);
  EXPECT_EQ(C->Text(), "Two");
  // Leaving the control closes the list.
  C->DropDown();
  // Moving the focus to the plain edit is enough; no key or CloseUp call is needed.
  Focus(Other);
  EXPECT_FALSE(C->ListVisible());
}

TEST_F(DBComboBoxFixture, AClickOnARowOfTheListPicksIt) {
  TProbeCombo* C = MakeCombo({"One", "Two", "Three"});
  Focus(C);
  C->DropDown();
  TPopupListboxGridVx* G = C->GetPopupListbox()->ListGrid();
  const Integer RowH = C->GetPopupListbox()->GetItemHeight();
  // Click takes screen coordinates, so the point is converted from the grid. Two full rows plus
  // half a row is the middle of the row with index 2, "Three", clear of the borders between rows.
  Headless->Click(bmbLeft, G->ClientToScreen(TPoint(10, 2 * RowH + RowH / 2)));
  ProcessPendingMessages();
  EXPECT_FALSE(C->ListVisible());
  EXPECT_EQ(C->Text(), "Three");
  EXPECT_TRUE(C->Focused());
}

// With a field name but no data source there is nothing to write to: the
// index changes only the control.
TEST_F(DBComboBoxFixture, ItemIndexWithAFieldNameButNoSourceChangesOnlyTheControl) {
  TProbeCombo* C = MakeCombo({"One", "Two"});
  // The form's data source exists but is not given to the combo, so the record must still read
  // "seven" at the end.
  C->SetDataField("NAME");
  C->SetItemIndex(1);
  EXPECT_EQ(C->Text(), "Two");
  EXPECT_EQ(DS->FieldByName("NAME")->AsString(), "seven");
}

TEST_F(DBComboBoxFixture, TheWheelGoesToTheOpenList) {
  TProbeCombo* C = MakeCombo({"One", "Two", "Three"});
  C->SetItemIndex(0);
  Focus(C);
  C->DropDown();
  // With the list open the wheel leaves the combo's text alone. After the list is closed without
  // accepting, the same message steps the combo itself from "One" to "Two".
  C->Perform(CM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<Word>(-WHEEL_DELTA)), 0);
  EXPECT_EQ(C->Text(), "One");
  C->CloseUp(false);
  C->Perform(CM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<Word>(-WHEEL_DELTA)), 0);
  EXPECT_EQ(C->Text(), "Two");
}

// A limited combo places no caret by mouse; the right button still asks
// for the context menu.
TEST_F(DBComboBoxFixture, ALimitedComboTurnsTheRightButtonIntoAContextMenu) {
  TProbeCombo* C = MakeCombo({"One", "Two"});
  C->SetLimitTextToListValues(true);
  Integer Menus = 0;
  C->SetOnContextPopup([&](TObject*, TPoint, bool& Handled) {
    // Counting, instead of setting a flag, also catches a menu asked for twice by the press and
    // the release of one click.
    ++Menus;
    Handled = true;
  });
  Headless->Click(bmbRight, C->ClientToScreen(TPoint(20, 10)));
  ProcessPendingMessages();
  EXPECT_EQ(Menus, 1);
}

TEST_F(DBComboBoxFixture, FittedListWidthCountsTheWidestItem) {
  TProbeCombo* C = MakeCombo({"a", "a much longer item than the control is wide"});
  // A width of -1 fits the list to its widest item, while 0 further down gives it the width of the
  // control. The same list form serves both openings, so L stays valid in between.
  C->DropDownBox()->SetWidth(-1);
  C->DropDown();
  TPopupListboxFormVx* L = C->GetPopupListbox();
  EXPECT_GT(L->Width(), C->Width());
  C->CloseUp(false);
  C->DropDownBox()->SetWidth(0);
  C->DropDown();
  EXPECT_EQ(L->Width(), C->Width());
  C->CloseUp(false);
}

TEST_F(DBComboBoxFixture, AFittedListMakesRoomForTheImages) {
  const String Long = "a much longer item than the control is wide";
  TProbeCombo* C = MakeCombo({"a", Long.c_str()});
  TImageList Images(nullptr, 16, 16);
  C->SetImages(&Images);
  C->DropDownBox()->SetWidth(-1);
  C->DropDown();
  // Measures the long text with the combo's own font on a screen device context. The canvas must
  // let go of the handle before ReleaseDC gives it back.
  TCanvas Canvas;
  HDC DC = GetDC(nullptr);
  Canvas.SetHandle(DC);
  Canvas.Font()->Assign(C->Font());
  const Integer Widest = Canvas.TextWidth(Long);
  Canvas.SetHandle(nullptr);
  ReleaseDC(nullptr, DC);
  // With images the list needs 25 pixels beyond the widest text; without that room the longest
  // item would be cut off.
  EXPECT_EQ(C->GetPopupListbox()->ClientWidth(), Widest + 25);
  C->CloseUp(false);
  // The image list is a local of this test, while the combo lives until TearDown, so the combo
  // must drop it here.
  C->SetImages(nullptr);
}

TEST_F(DBComboBoxFixture, TheListKeepsTheSizeTheUserGaveIt) {
  TProbeCombo* C = MakeCombo({"One", "Two", "Three", "Four", "Five", "Six"});
  C->DropDownBox()->SetRows(4);
  C->DropDown();
  TPopupListboxFormVx* L = C->GetPopupListbox();
  EXPECT_EQ(L->RowCount(), 4);
  // Closing without a resize by the grip leaves the box as it was.
  C->CloseUp(false);
  EXPECT_EQ(C->DropDownBox()->Rows(), 4);
  EXPECT_EQ(C->DropDownBox()->Width(), 0);
  C->DropDown();
  // Sets by code what dragging the grip would do. The flag is what makes closing copy the 3 rows
  // and the width of 230 into the drop-down box, where the next opening reads them.
  L->SetRowCount(3);
  L->SetWidth(230);
  L->SetSizeGripResized(true);
  C->CloseUp(false);
  EXPECT_EQ(C->DropDownBox()->Rows(), 3);
  EXPECT_EQ(C->DropDownBox()->Width(), 230);
  C->DropDown();
  EXPECT_EQ(L->RowCount(), 3);
  EXPECT_EQ(L->Width(), 230);
  C->CloseUp(false);
}

// A handler that adds the text to the items and asks for a new look-up gets
// the new item's key posted, not the key of the item shown before.
TEST_F(DBComboBoxFixture, NotInListRecheckPostsTheNewKey) {
  TProbeCombo* C = MakeCombo({"One", "Two"}, {"1", "2"});
  C->SetValue(Variant(String("1")));
  // Both lists hold two entries before the call, so the new text and the key "4" both land at
  // index 2 and form a pair. Recheck asks for the look-up to be repeated with them.
  C->SetOnNotInList([&](TObject*, const String& NewText, bool& Recheck) {
    C->Items()->Add(NewText);
    C->KeyItems()->Add("4");
    Recheck = true;
  });
  Focus(C);
  C->SelectAll();
  Type(C, "Four");
  // Typing alone does not call the handler: "Four" is still unknown here. UpdateData is the step
  // that calls it and takes the key.
  EXPECT_EQ(C->ItemIndex(), -1);
  C->UpdateData();
  EXPECT_EQ(C->Value().AsString(), "4");
  // The combo has no data source, so the data link itself holds the value; it must get the new key
  // too.
  EXPECT_EQ(C->DataLink()->DataIndependentValue.AsString(), "4");
}

// A failing step of the search leaves index and text as they were and the
// error reaches the caller.
TEST_F(DBComboBoxFixture, SearchFailureRestoresAndPassesOn) {
  TProbeCombo* C = MakeCombo({"Apple", "Banana"});
  C->SetLimitTextToListValues(true);
  C->SetItemIndex(0);
  // Fails for "Banana" only, so the error comes while the search moves from index 0 to 1, when
  // there is already something to put back.
  C->SetOnGetItemImageIndex([](TObject*, Integer Index, Integer&) {
    if (Index == 1) throw std::runtime_error("image lookup failed");
  });
  EXPECT_THROW(C->LocateStr("B", true), std::runtime_error);
  // Taken away before the checks, so that nothing they set off can throw again.
  C->SetOnGetItemImageIndex(nullptr);
  EXPECT_EQ(C->ItemIndex(), 0);
  EXPECT_EQ(C->Text(), "Apple");
}

// Limited to its list, the combo box takes no mouse text editing: presses
// are dropped, and a right-button release still brings the context menu.
TEST_F(DBComboBoxFixture, LimitedToItsListMousePressesAreDroppedButTheContextMenuComes) {
  TProbeCombo* C = MakeCombo({"One", "Two"});
  C->SetLimitTextToListValues(true);
  std::vector<TPoint> Popups;
  C->SetOnContextPopup([&](TObject*, TPoint At, bool& Handled) {
    Popups.push_back(At);
    Handled = true;
  });
  // Perform hands the messages straight to the control, with points in client coordinates. A left
  // press and release must bring no menu.
  C->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  C->Perform(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_TRUE(Popups.empty());
  // The release alone is enough to ask for the menu; no right-button press comes before it.
  C->Perform(WM_RBUTTONUP, 0, MAKELPARAM(7, 6));
  ASSERT_EQ(Popups.size(), 1U);
  EXPECT_EQ(Popups[0], TPoint(7, 6)) << "the menu's point, back in client coordinates";
}

}  // namespace
}  // namespace vx::test
