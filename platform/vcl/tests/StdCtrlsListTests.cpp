// List boxes and combo boxes on the headless backend: items through the
// LB_* / CB_* messages, keys, mouse, multi-select, the drop-down list and
// AutoComplete.

#include "platform/rtl/Filer.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/tests/TestHelpers.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/tests/FormsTestSupport.h"

namespace vx::test {
namespace {

// Drives list boxes and combo boxes with keys, clicks, typed text and window messages, and checks
// their items, selection, events and pixels. ListTest holds the form and the input helpers;
// ComboTest builds on it with a combo of five fixed items and a counter of its change events.
// Input goes through Headless and takes effect when Run dispatches the messages, so state is read
// after that. Some tests also advance the headless clock, because elapsed time decides whether
// clicks or letters belong together.
class ListTest : public TFormsTest {
 protected:
  void SetUp() override {
    TFormsTest::SetUp();
    Form = MakeForm();
  }
  template <class T>
  T* Add(const TRect& R) {
    auto* C = new T(Form);
    C->SetParent(Form);
    C->SetBounds(R.Left, R.Top, R.Width(), R.Height());
    return C;
  }
  // The form is shown and its messages are handled first, because a control on a hidden form
  // cannot take the focus.
  void Show(TWinControl* Focus) {
    Form->Show();
    Run();
    Focus->SetFocus();
    Run();
  }
  void Run() { App->ProcessMessages(); }
  void Key(Word K, TKeyModifiers M = {}) {
    Headless->KeyPress(K, M);
    Run();
  }
  void Type(const String& S) {
    Headless->TypeText(S);
    Run();
  }
  void ClickAt(TControl* C, const TPoint& P) {
    Headless->Click(bmbLeft, C->ClientToScreen(P));
    Run();
  }
  // Item rectangles are in client coordinates, so the result suits ClickAt and ItemAtPos directly.
  // The middle keeps clear of the borders between rows.
  static TPoint Middle(const TRect& R) { return TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2); }
  // Takes a screen point, not a client one, and lets pending painting finish first. The screen
  // keeps red in bits 16 to 23 while TColor keeps it in the low byte, so red and blue change
  // places: 0xFF8000 becomes 0x0080FF.
  TColor ScreenAt(const TPoint& P) {
    Run();
    const UInt32 Px = Headless->ScreenPixel(P.X, P.Y);
    return static_cast<TColor>(((Px >> 16) & 0xFF) | (Px & 0xFF00) | ((Px & 0xFF) << 16));
  }
  static void Fill(TStrings* S, std::initializer_list<const char*> Items) {
    for (const char* I : Items) S->Add(I);
  }

  TForm* Form = nullptr;
};

// ---------------------------------------------------------------------------
// List box

TEST_F(ListTest, ItemsGoThroughTheListMessages) {
  auto* L = Add<TListBox>(TRect(10, 10, 130, 110));
  TStrings* S = L->Items();
  Fill(S, {"one", "two", "three"});
  EXPECT_EQ(L->Perform(LB_GETCOUNT), 3);
  S->Insert(0, "zero");
  EXPECT_EQ(S->Strings(0), "zero");
  EXPECT_EQ(S->IndexOf("TWO"), 2);  // found without case, as the list window does
  // The list stores just the address of this object as item data, so a local variable will do as
  // long as it outlives the checks.
  TObject Tag;
  S->SetObjects(1, &Tag);
  EXPECT_EQ(reinterpret_cast<TObject*>(L->Perform(LB_GETITEMDATA, 1)), &Tag);
  // Replacing the text of an item must carry its object over, as the check on Objects(1) shows.
  S->SetStrings(1, "uno");
  EXPECT_EQ(S->Strings(1), "uno");
  EXPECT_EQ(S->Objects(1), &Tag);
  S->Delete(0);
  EXPECT_EQ(S->Text(), "uno\ntwo\nthree\n");
  ExpectRaises<EStringListError>([&] { (void)S->Strings(5); }, "List index out of bounds (5)");
  ExpectRaises<EStringListError>([&] { S->Delete(-1); }, "List index out of bounds (-1)");
  // The bare message reports a bad index through its return value, where the item list raises an
  // exception.
  EXPECT_EQ(L->Perform(LB_GETTEXTLEN, 7), LB_ERR);
  // Sorting applies to the existing items and to later additions: uno, two, three become three,
  // two, uno, and "alpha" then goes in at the front.
  L->SetSorted(true);
  S->Add("alpha");
  EXPECT_EQ(S->Strings(0), "alpha");
  EXPECT_EQ(S->Strings(1), "three");
  S->Clear();
  EXPECT_EQ(S->Count(), 0);
  EXPECT_EQ(L->ItemIndex(), -1);
}

TEST_F(ListTest, SelectionFollowsTheKeys) {
  auto* L = Add<TListBox>(TRect(10, 10, 130, 10 + 5 * 13 + 4));
  Fill(L->Items(), {"a0", "a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9", "b0", "b1"});
  Integer Clicks = 0;
  L->SetOnClick([&](TObject*) { ++Clicks; });
  Show(L);
  // Paging moves by one row less than fits, so one row stays in view. A client height of 65 with
  // rows of 13 gives 65 / 13 - 1 = 4. It is computed from the real sizes, so the steps do not
  // depend on the font.
  const Integer Page = L->ClientHeight() / L->ItemHeight() - 1;
  ASSERT_GT(Page, 0);
  struct TStep {
    Word Key;
    Integer Index;
  };
  // Nothing is selected at first, so the first Down picks item 0. Up at the top and Down at the
  // bottom stay put, and Right acts like Down. With a page of 4, the Page Down steps lead to 4 and
  // 8, and Page Up from 11 leads to 7.
  const TStep Steps[] = {{VK_DOWN, 0},         {VK_DOWN, 1},        {VK_UP, 0},  {VK_UP, 0},
                         {VK_NEXT, Page},      {VK_NEXT, 2 * Page}, {VK_END, 11}, {VK_DOWN, 11},
                         {VK_PRIOR, 11 - Page}, {VK_HOME, 0},       {VK_RIGHT, 1}};
  Integer Expected = 0;
  Integer Last = -1;
  for (const TStep& S : Steps) {
    Key(S.Key);
    EXPECT_EQ(L->ItemIndex(), S.Index) << "key " << S.Key;
    // OnClick is expected just when the index changes, so the keys that hit an end do not count.
    if (S.Index != Last) ++Expected;
    Last = S.Index;
    // Page + 1 rows are visible, so the selected row must lie between Top and Top + Page; this
    // shows that the list scrolled along.
    const Integer Top = L->TopIndex();
    EXPECT_LE(Top, S.Index);
    EXPECT_GT(Top + Page + 1, S.Index);
  }
  EXPECT_EQ(Clicks, Expected);
  // Typing jumps to the next item with that first letter.
  Key('B');
  EXPECT_EQ(L->ItemIndex(), 10);
  // Setting it in code does not run OnClick.
  L->SetItemIndex(3);
  // The one extra event comes from typing B; SetItemIndex adds none.
  EXPECT_EQ(Clicks, Expected + 1);
  // An index beyond the last item clears the selection instead of stopping at the end.
  L->SetItemIndex(99);
  EXPECT_EQ(L->ItemIndex(), -1);
}

TEST_F(ListTest, MouseSelectsAndDoubleClicks) {
  auto* L = Add<TListBox>(TRect(10, 10, 130, 110));
  Fill(L->Items(), {"a", "b", "c", "d"});
  Integer Clicks = 0, DblClicks = 0;
  L->SetOnClick([&](TObject*) { ++Clicks; });
  L->SetOnDblClick([&](TObject*) { ++DblClicks; });
  Form->Show();
  Run();
  ClickAt(L, Middle(L->ItemRect(2)));
  EXPECT_EQ(L->ItemIndex(), 2);
  EXPECT_TRUE(L->Focused());
  EXPECT_EQ(Clicks, 1);
  EXPECT_EQ(L->ItemAtPos(Middle(L->ItemRect(3)), true), 3);
  // Four short rows end well above y 95, so this point is inside the list box but on no item.
  EXPECT_EQ(L->ItemAtPos(TPoint(5, 95), true), -1);
  // Moves the clock on so that the earlier single click is not taken as part of the double click
  // that follows.
  Headless->AdvanceClock(1000);
  Headless->DoubleClick(bmbLeft, L->ClientToScreen(Middle(L->ItemRect(1))));
  Run();
  EXPECT_EQ(L->ItemIndex(), 1);
  EXPECT_EQ(DblClicks, 1);
  // The selected item is drawn in the highlight colour.
  const TRect R = L->ItemRect(1);
  // The sample lies near the row's right edge, clear of the one-letter text, so it hits plain
  // background.
  EXPECT_EQ(ScreenAt(L->ClientToScreen(TPoint(R.Right - 3, R.Top + 2))), static_cast<TColor>(ColorToRGB(clHighlight)));
  const TRect R3 = L->ItemRect(3);
  EXPECT_EQ(ScreenAt(L->ClientToScreen(TPoint(R3.Right - 3, R3.Top + 2))), static_cast<TColor>(ColorToRGB(clWindow)));
}

TEST_F(ListTest, ExtendedMultiSelectWithShiftAndCtrl) {
  auto* L = Add<TListBox>(TRect(10, 10, 130, 150));
  Fill(L->Items(), {"a", "b", "c", "d", "e", "f"});
  L->SetMultiSelect(true);
  Form->Show();
  Run();
  ClickAt(L, Middle(L->ItemRect(1)));
  // ClickAt takes no modifiers, so Shift is held down around it. The plain click on 1 set the
  // anchor, and the click on 3 selects 1 to 3.
  Headless->KeyDown(VK_SHIFT);
  ClickAt(L, Middle(L->ItemRect(3)));
  Headless->KeyUp(VK_SHIFT);
  Run();
  EXPECT_EQ(L->SelCount(), 3);
  for (Integer I = 0; I < 6; ++I) EXPECT_EQ(L->Selected(I), I >= 1 && I <= 3) << I;
  Headless->KeyDown(VK_CONTROL);
  // Ctrl toggles single items and keeps the rest: adding 5 and removing 2 turns 1, 2, 3 into 1, 3,
  // 5, so the count is 3 again.
  ClickAt(L, Middle(L->ItemRect(5)));
  ClickAt(L, Middle(L->ItemRect(2)));
  Headless->KeyUp(VK_CONTROL);
  Run();
  EXPECT_EQ(L->SelCount(), 3);
  EXPECT_TRUE(L->Selected(5));
  EXPECT_FALSE(L->Selected(2));
  EXPECT_EQ(L->ItemIndex(), 2);  // the caret
  // Shift+Down extends from the anchor, a plain arrow starts anew.
  Key(VK_DOWN, {kmShift});
  EXPECT_TRUE(L->Selected(2));
  EXPECT_TRUE(L->Selected(3));
  EXPECT_EQ(L->SelCount(), 2);
  Key(VK_DOWN);
  EXPECT_EQ(L->SelCount(), 1);
  EXPECT_TRUE(L->Selected(4));
  L->SelectAll();
  EXPECT_EQ(L->SelCount(), 6);
  L->DeleteSelected();
  EXPECT_EQ(L->Count(), 0);
  ExpectRaises<EListError>([&] { (void)L->Selected(0); }, "List index out of bounds (0)");
}

TEST_F(ListTest, PlainMultiSelectTogglesWithSpace) {
  auto* L = Add<TListBox>(TRect(10, 10, 130, 150));
  Fill(L->Items(), {"a", "b", "c"});
  L->SetMultiSelect(true);
  // In this mode the arrows move just the caret, and Space toggles the item under it. Hence item
  // 1, which the caret passes over, stays unselected.
  L->SetExtendedSelect(false);
  Show(L);
  Key(VK_SPACE);
  Key(VK_DOWN);
  Key(VK_DOWN);
  Key(VK_SPACE);
  EXPECT_TRUE(L->Selected(0));
  EXPECT_FALSE(L->Selected(1));
  EXPECT_TRUE(L->Selected(2));
  Key(VK_SPACE);
  EXPECT_FALSE(L->Selected(2));
  EXPECT_EQ(L->SelCount(), 1);
  EXPECT_EQ(L->Perform(LB_SETCURSEL, 1), LB_ERR);  // single-selection message
}

TEST_F(ListTest, OwnerDrawnItemsAreDrawnByTheEvent) {
  auto* L = Add<TListBox>(TRect(10, 10, 130, 110));
  Fill(L->Items(), {"a", "b"});
  L->SetStyle(lbOwnerDrawFixed);
  std::vector<Integer> Drawn;
  L->SetOnDrawItem([&](TWinControl*, Integer Index, TRect Rect, TOwnerDrawState State) {
    Drawn.push_back(Index);
    // The handler runs for each item drawn, so this checks the selected flag on every call, not
    // just on the last one.
    EXPECT_EQ(State.Contains(odSelected), Index == 1);
    L->Canvas()->Brush()->SetColor(clRed);
    L->Canvas()->FillRect(Rect);
  });
  L->SetItemIndex(1);
  Form->Show();
  Run();
  EXPECT_NE(std::find(Drawn.begin(), Drawn.end(), 0), Drawn.end());
  EXPECT_EQ(ScreenAt(L->ClientToScreen(Middle(L->ItemRect(0)))), clRed);
}

// ---------------------------------------------------------------------------
// Combo box

class ComboTest : public ListTest {
 protected:
  TComboBox* MakeCombo(TComboBoxStyle Style) {
    auto* C = Add<TComboBox>(TRect(10, 10, 160, 31));
    C->SetStyle(Style);
    Fill(C->Items(), {"alpha", "beta", "bravo", "gamma", "delta"});
    C->SetOnChange([this](TObject*) { ++Changes; });
    return C;
  }
  // The point of an item of the open list, on the screen.
  TPoint ListItemPoint(TComboBox* C, Integer Index) {
    // The list opens directly below the combo with a border of one pixel, followed by rows of
    // ItemHeight. With a height of 21 and rows of 13, item 2 is at y 21 + 1 + 26 + 6 = 54. This
    // holds while the list is not scrolled.
    return C->ClientToScreen(TPoint(20, C->Height() + 1 + Index * C->ItemHeight() + C->ItemHeight() / 2));
  }
  Integer Changes = 0;
};

TEST_F(ComboTest, DropDownListOpensAndClosesWithTheKeys) {
  auto* C = MakeCombo(csDropDownList);
  Integer Drops = 0, Ups = 0;
  C->SetOnDropDown([&](TObject*) { ++Drops; });
  C->SetOnCloseUp([&](TObject*) { ++Ups; });
  Show(C);
  struct TStep {
    Word Key;
    TKeyModifiers Mods;
    bool Dropped;
    Integer Index;
  };
  // While the list is open, the arrows move just its highlight and ItemIndex keeps its value. Two
  // Downs reach item 1 and Enter takes it over; after F4, Down and Escape the index is still 1.
  // With the list closed, Down, End and Home choose at once.
  const TStep Steps[] = {
      {VK_DOWN, {kmAlt}, true, -1}, {VK_DOWN, {}, true, -1},   {VK_DOWN, {}, true, -1},
      {VK_RETURN, {}, false, 1},    {VK_F4, {}, true, 1},      {VK_DOWN, {}, true, 1},
      {VK_ESCAPE, {}, false, 1},    {VK_DOWN, {}, false, 2},   {VK_UP, {kmAlt}, true, 2},
      {VK_UP, {kmAlt}, false, 2},   {VK_END, {}, false, 4},    {VK_HOME, {}, false, 0},
  };
  for (const TStep& S : Steps) {
    Key(S.Key, S.Mods);
    EXPECT_EQ(C->DroppedDown(), S.Dropped) << "key " << S.Key;
    EXPECT_EQ(C->ItemIndex(), S.Index) << "key " << S.Key;
  }
  // The list opens by Alt+Down, F4 and Alt+Up, and closes by Enter, Escape and the second Alt+Up.
  EXPECT_EQ(Drops, 3);
  EXPECT_EQ(Ups, 3);
  EXPECT_EQ(C->Text(), "alpha");
  EXPECT_EQ(Changes, 4);  // Enter, Down, End, Home chose an item
}

TEST_F(ComboTest, TheOpenListIsAPopupDrawnBelowTheCombo) {
  auto* C = MakeCombo(csDropDownList);
  C->SetItemIndex(2);
  Show(C);
  C->SetDroppedDown(true);
  Run();
  ASSERT_TRUE(C->DroppedDown());
  const TColor Hi = static_cast<TColor>(ColorToRGB(clHighlight));
  const TPoint P = ListItemPoint(C, 2);
  // The x is taken near the combo's right side, beyond the item's text, so the sample shows the
  // row's background.
  EXPECT_EQ(ScreenAt(TPoint(C->ClientToScreen(TPoint(C->Width() - 25, 0)).X, P.Y)), Hi);
  EXPECT_NE(ScreenAt(TPoint(P.X + 100, ListItemPoint(C, 0).Y)), Hi);
  // Clicking an item chooses it and closes the list.
  Headless->MouseMove(ListItemPoint(C, 3));
  Run();
  Headless->Click(bmbLeft, ListItemPoint(C, 3));
  Run();
  EXPECT_FALSE(C->DroppedDown());
  EXPECT_EQ(C->ItemIndex(), 3);
  EXPECT_EQ(C->Text(), "gamma");
  EXPECT_EQ(Changes, 1);
  // A click on the combo opens it, one outside closes it unchanged.
  ClickAt(C, TPoint(20, 10));
  EXPECT_TRUE(C->DroppedDown());
  // The point lies right of the 150 wide combo and clear of its list, so the click dismisses the
  // list without choosing anything.
  Headless->Click(bmbLeft, C->ClientToScreen(TPoint(300, 150)));
  Run();
  EXPECT_FALSE(C->DroppedDown());
  EXPECT_EQ(C->ItemIndex(), 3);
}

TEST_F(ComboTest, EnterClosesTheListInsteadOfClickingTheDefaultButton) {
  auto* C = MakeCombo(csDropDownList);
  auto* B = Add<TButton>(TRect(10, 100, 85, 125));
  B->SetDefault(true);
  Integer Clicks = 0;
  B->SetOnClick([&](TObject*) { ++Clicks; });
  Show(C);
  Key(VK_F4);
  // The open list uses up this Enter. The next one finds the list closed and therefore reaches the
  // default button.
  Key(VK_RETURN);
  EXPECT_FALSE(C->DroppedDown());
  EXPECT_EQ(Clicks, 0);
  Key(VK_RETURN);
  EXPECT_EQ(Clicks, 1);
  // Escape closes an open list, not the form's cancel button's business.
  auto* Esc = Add<TButton>(TRect(100, 100, 175, 125));
  Esc->SetCancel(true);
  Integer Cancels = 0;
  Esc->SetOnClick([&](TObject*) { ++Cancels; });
  Key(VK_F4);
  Key(VK_ESCAPE);
  EXPECT_FALSE(C->DroppedDown());
  EXPECT_EQ(Cancels, 0);
  Key(VK_ESCAPE);
  EXPECT_EQ(Cancels, 1);
}

TEST_F(ComboTest, TabMovesThroughTheComboAsOneStop) {
  auto* Before = Add<TEdit>(TRect(10, 50, 110, 74));
  auto* C = MakeCombo(csDropDown);
  auto* After = Add<TEdit>(TRect(10, 90, 110, 114));
  // Tab orders are set explicitly, so the path is Before, C, After whatever the order of creation.
  C->SetTabOrder(1);
  After->SetTabOrder(2);
  Before->SetTabOrder(0);
  Show(Before);
  Key(VK_TAB);
  // The focus sits in the edit inside the combo. If combo and edit were separate stops, the next
  // Tab would not reach After.
  EXPECT_TRUE(C->EditControl()->Focused());
  Key(VK_TAB);
  EXPECT_TRUE(After->Focused());
  Key(VK_TAB, {kmShift});
  EXPECT_TRUE(C->EditControl()->Focused());
  Key(VK_TAB, {kmShift});
  EXPECT_TRUE(Before->Focused());
}

TEST_F(ComboTest, AutoCompleteOfTheDropDownListTakesQuickTypingAsOnePrefix) {
  auto* C = MakeCombo(csDropDownList);
  Show(C);
  Type("b");
  EXPECT_EQ(C->Text(), "beta");
  // Coming right after "b", this letter extends the prefix to "br", which skips "beta" and finds
  // "bravo".
  Type("r");
  EXPECT_EQ(C->Text(), "bravo");
  // The pause ends the prefix, so "g" starts a new search instead of extending "br".
  Headless->AdvanceClock(600);
  Type("g");
  EXPECT_EQ(C->Text(), "gamma");
  Headless->AdvanceClock(600);
  Type("x");
  // No item starts with "x", so the choice stays as it was.
  EXPECT_EQ(C->Text(), "gamma");
  // Without AutoComplete each letter goes to the next item starting with it.
  C->SetAutoComplete(false);
  // The search starts after "gamma", finds no match in "delta" and wraps round to "beta". The
  // second "b" goes on from there to "bravo" and does not form the prefix "bb".
  Type("b");
  EXPECT_EQ(C->Text(), "beta");
  Type("b");
  EXPECT_EQ(C->Text(), "bravo");
}

TEST_F(ComboTest, DropDownEditCompletesWhatIsTyped) {
  auto* C = MakeCombo(csDropDown);
  ASSERT_NE(C->EditControl(), nullptr);
  Show(C);
  EXPECT_TRUE(C->EditControl()->Focused());
  Type("br");
  EXPECT_EQ(C->Text(), "bravo");
  // The typed "br" stays in front and the completed "avo" is selected, so the next letter
  // overwrites it.
  EXPECT_EQ(C->SelStart(), 2);
  EXPECT_EQ(C->SelLength(), 3);
  EXPECT_EQ(C->ItemIndex(), 2);
  Type("x");  // replaces the completed part
  EXPECT_EQ(C->Text(), "brx");
  EXPECT_EQ(C->ItemIndex(), -1);
  // Deleting must not complete again; otherwise "br" would turn back into "bravo" and the user
  // could not shorten the text.
  Key(VK_BACK);
  EXPECT_EQ(C->Text(), "br");
  // Typing b, r and x and pressing Backspace make at least four changes.
  EXPECT_GE(Changes, 4);
  // Down chooses the next item into the edit.
  C->SetItemIndex(0);
  // From item 0, Down moves to "beta" and selects all four of its letters, so typing would replace
  // the whole text.
  Key(VK_DOWN);
  EXPECT_EQ(C->Text(), "beta");
  EXPECT_EQ(C->SelLength(), 4);
  C->SetText("free text");
  EXPECT_EQ(C->Text(), "free text");
  EXPECT_EQ(C->ItemIndex(), -1);
}

TEST_F(ComboTest, ComboMessagesAndText) {
  auto* C = MakeCombo(csDropDownList);
  EXPECT_EQ(C->Perform(CB_GETCOUNT), 5);
  // A start of -1 searches from the first item, and the comparison ignores case.
  EXPECT_EQ(C->Perform(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("GAMMA")), 3);
  // The search begins after the given index, so "beta" at 1 is passed over and "bravo" at 2 is
  // found.
  EXPECT_EQ(C->Perform(CB_FINDSTRING, 1, reinterpret_cast<LPARAM>("b")), 2);
  EXPECT_EQ(C->Perform(CB_SETCURSEL, 9), CB_ERR);
  EXPECT_EQ(C->ItemIndex(), -1);
  // Without an edit, setting the text means choosing the item of that text.
  C->SetText("delta");
  EXPECT_EQ(C->ItemIndex(), 4);
  C->SetText("no such item");  // a list-only combo keeps its choice
  EXPECT_EQ(C->ItemIndex(), 4);
  // Deleting the chosen item leaves no choice, so the text becomes empty too.
  C->Items()->Delete(4);
  EXPECT_EQ(C->ItemIndex(), -1);
  EXPECT_EQ(C->Text(), "");
  ExpectRaises<EInvalidOperation>([&] { C->SetDropDownCount(0); }, "Invalid property value");
  ExpectRaises<EInvalidOperation>([&] { C->SetItemHeight(0); }, "Invalid property value");
  EXPECT_EQ(Changes, 0);  // none of that was the user's choice
}

TEST_F(ListTest, SortingKeepsTheSelectedItemSelected) {
  // "b" and "B" sort as equals: the selection follows the very item chosen,
  // not the first one of the same text.
  auto* L = Add<TListBox>(TRect(10, 10, 130, 110));
  auto* C = Add<TComboBox>(TRect(10, 120, 130, 141));
  for (TStrings* S : {L->Items(), C->Items()}) Fill(S, {"d", "b", "a", "B", "c"});
  // Index 3 is "B". Sorting keeps equal texts in their former order, so "b" lands at 1 and "B" at
  // 2, whereas looking the text up again without case would stop at 1.
  L->SetItemIndex(3);
  C->SetItemIndex(3);
  L->SetSorted(true);
  C->SetSorted(true);
  for (TStrings* S : {L->Items(), C->Items()}) EXPECT_EQ(S->Text(), "a\nb\nB\nc\nd\n");
  EXPECT_EQ(L->ItemIndex(), 2);
  EXPECT_EQ(C->ItemIndex(), 2);
  // With nothing selected, sorting must not select anything. "0" is added while sorting is off, so
  // switching it on again has an item to move to the front.
  L->SetItemIndex(-1);
  L->SetSorted(false);
  L->Items()->Add("0");
  L->SetSorted(true);
  EXPECT_EQ(L->Items()->Strings(0), "0");
  EXPECT_EQ(L->ItemIndex(), -1);
}

TEST_F(ComboTest, OwnerDrawnComboDrawsItsTextAreaAndListThroughTheEvent) {
  auto* C = MakeCombo(csOwnerDrawFixed);
  EXPECT_EQ(C->EditControl(), nullptr);
  std::vector<std::pair<Integer, bool>> Drawn;  // index, drawn as the text area
  C->SetOnDrawItem([&](TWinControl*, Integer Index, TRect Rect, TOwnerDrawState State) {
    // One event serves both the closed combo's text area and the rows of its list; odComboBoxEdit
    // tells the two apart.
    Drawn.emplace_back(Index, State.Contains(odComboBoxEdit));
    C->Canvas()->Brush()->SetColor(Index == 1 ? clLime : clYellow);
    C->Canvas()->FillRect(Rect);
  });
  C->SetItemIndex(1);
  Form->Show();
  Run();
  EXPECT_EQ(ScreenAt(C->ClientToScreen(TPoint(20, C->Height() / 2))), clLime);
  C->SetDroppedDown(true);
  Run();
  EXPECT_EQ(ScreenAt(ListItemPoint(C, 0)), clYellow);
  EXPECT_EQ(ScreenAt(ListItemPoint(C, 1)), clLime);
  bool Edit = false, List = false;
  // The conditional picks which of the two flags to set, so one pass over the calls shows whether
  // both areas were drawn.
  for (const auto& [I, InEdit] : Drawn) (InEdit ? Edit : List) = true;
  EXPECT_TRUE(Edit);
  EXPECT_TRUE(List);
  // Closes the popup before Drawn, which the handler holds by reference, goes out of scope.
  C->SetDroppedDown(false);
}

TEST_F(ComboTest, SimpleComboShowsItsListBelowTheEdit) {
  auto* C = Add<TComboBox>(TRect(10, 10, 160, 130));
  C->SetStyle(csSimple);
  Fill(C->Items(), {"one", "two", "three"});
  Integer Selects = 0;
  C->SetOnSelect([&](TObject*) { ++Selects; });
  Form->Show();
  Run();
  // In this style the list is permanently visible, so there is nothing to drop down and the
  // request has no effect.
  C->SetDroppedDown(true);
  EXPECT_FALSE(C->DroppedDown());
  // The list begins a little below the edit, so its first row is found from the edit's bottom plus
  // 6. One full row and a half further down is the middle of item 1.
  const Integer ListTop = C->EditControl()->Top() + C->EditControl()->Height() + 6;
  ClickAt(C, TPoint(20, ListTop + C->ItemHeight() + C->ItemHeight() / 2));
  EXPECT_EQ(C->ItemIndex(), 1);
  EXPECT_EQ(C->Text(), "two");
  EXPECT_EQ(Selects, 1);
}

TEST_F(ComboTest, ItemsAndTheChosenOneStreamAndReadBack) {
  auto* L = Add<TListBox>(TRect(10, 10, 130, 110));
  Fill(L->Items(), {"x", "y", "z"});
  L->SetItemIndex(2);
  auto* C = MakeCombo(csDropDownList);
  C->SetItemIndex(3);
  C->SetDropDownCount(4);
  for (TWinControl* Src : std::initializer_list<TWinControl*>{L, C}) {
    TMemoryStream S;
    WriteComponent(S, Src);
    S.SetPosition(0);
    // The copy has neither owner nor parent, so its properties must read back without a form, and
    // the loop has to delete it.
    auto* Copy = static_cast<TWinControl*>(Src->ClassType()->Create(nullptr));
    ReadComponent(S, Copy);
    if (auto* LB = dynamic_cast<TListBox*>(Copy)) {
      EXPECT_EQ(LB->Items()->Text(), "x\ny\nz\n");
      // An index can be chosen just when its item exists, so this also shows that the items were
      // in place when the index took effect.
      EXPECT_EQ(LB->ItemIndex(), 2);
    } else if (auto* CB = dynamic_cast<TComboBox*>(Copy)) {
      EXPECT_EQ(CB->Style(), csDropDownList);
      EXPECT_EQ(CB->Items()->Count(), 5);
      EXPECT_EQ(CB->ItemIndex(), 3);
      // The text follows from the restored index: item 3 of the five is "gamma".
      EXPECT_EQ(CB->Text(), "gamma");
      EXPECT_EQ(CB->DropDownCount(), 4);
    }
    delete Copy;
  }
}

}  // namespace
}  // namespace vx::test
