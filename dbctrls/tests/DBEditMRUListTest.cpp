// The data-aware edit's recent-values list: opening and filtering while
// typing, the keys it takes while open, accepting and closing.

#include <gtest/gtest.h>

#include "DBCtrlsTestSupport.h"
#include "grids/GridsVx.h"

namespace vx::test {
namespace {

// Typed characters, special keys and mouse clicks are sent to a focused edit, and the drop-down
// list of recent values is checked after the message queue has run. Typing opens the list and
// narrows it to items that begin with the text, while text set by code leaves it closed. The list
// never needs the focus: the edit passes arrows, Enter and the wheel on to it and takes over the
// chosen item. The fixture fills the list before it focuses the edit, so tests can type straight
// away.
class TMRUProbeEdit : public TDBEditVx {
 public:
  explicit TMRUProbeEdit(TComponent* AOwner) : TDBEditVx(AOwner) {}
  using TCustomDBEditVx::FilterMRUItem;
};

class DBEditMRUFixture : public DBEditFixture {
 protected:
  TMRUProbeEdit* MakeMRUEdit() {
    auto* E = new TMRUProbeEdit(Form);
    E->SetParent(Form);
    E->SetBounds(10, 10, 150, 21);
    ProcessPendingMessages();
    E->MRUList()->SetActive(true);
    // Two items share the prefix "ap" and one does not, so the counts tell the cases apart: "a"
    // gives 2, "apr" or "b" gives 1 and an empty prefix gives 3.
    for (const char* S : {"apple", "apricot", "banana"}) E->MRUList()->Items()->Add(S);
    Focus(E);
    return E;
  }
  TPopupListboxFormVx* List(TCustomDBEditVx* E) { return static_cast<TPopupListboxFormVx*>(E->GetMRUListControl()); }
  // The text arrives as keyboard input, which is what opens the list; SetText would not.
  void Type(const String& Text) {
    Headless->TypeText(Text);
    ProcessPendingMessages();
  }
  void Press(Word Key, TKeyModifiers Modifiers = {}) {
    Headless->KeyPress(Key, Modifiers);
    ProcessPendingMessages();
  }
};

TEST_F(DBEditMRUFixture, TypingFiltersTheListByThePrefix) {
  TMRUProbeEdit* E = MakeMRUEdit();
  Type("a");
  // An ASSERT, because the checks on the list's contents mean nothing while it is closed.
  ASSERT_TRUE(E->MRUList()->DroppedDown());
  EXPECT_EQ(List(E)->Items()->Count(), 2);
  EXPECT_EQ(List(E)->RowCount(), 2);
  EXPECT_TRUE(List(E)->Visible());
  // The edit keeps the focus while the list shows.
  EXPECT_TRUE(E->Focused());
  Type("pr");
  EXPECT_EQ(List(E)->Items()->Count(), 1);
  // No item begins with "aprx", and an empty result closes the list instead of showing it blank.
  // The typed text is kept.
  Type("x");
  EXPECT_FALSE(E->MRUList()->DroppedDown());
  EXPECT_FALSE(List(E)->Visible());
  EXPECT_EQ(E->Text(), "aprx");
}

TEST_F(DBEditMRUFixture, CodeSettingTheTextDoesNotOpenTheList) {
  TMRUProbeEdit* E = MakeMRUEdit();
  E->SetText("a");
  ProcessPendingMessages();
  EXPECT_FALSE(E->MRUList()->DroppedDown());
}

TEST_F(DBEditMRUFixture, BackspaceErasingThePrefixKeepsTheListOpen) {
  TMRUProbeEdit* E = MakeMRUEdit();
  Type("b");
  ASSERT_TRUE(E->MRUList()->DroppedDown());
  EXPECT_EQ(List(E)->Items()->Count(), 1);
  Press(VK_BACK);
  EXPECT_EQ(E->Text(), "");
  ASSERT_TRUE(E->MRUList()->DroppedDown());
  // The empty prefix matches each item, so the list grows from "banana" back to all 3.
  EXPECT_EQ(List(E)->Items()->Count(), 3);
  // Erased by other means the blank text closes the list.
  Type("b");
  E->SelectAll();
  Press(VK_DELETE);
  EXPECT_EQ(E->Text(), "");
  EXPECT_FALSE(E->MRUList()->DroppedDown());
}

TEST_F(DBEditMRUFixture, TheWheelGoesToTheOpenListAndLeavesTheText) {
  TMRUProbeEdit* E = MakeMRUEdit();
  Type("a");
  ASSERT_TRUE(E->MRUList()->DroppedDown());
  // The list answers it; the edit reports it handled.
  const LRESULT R = E->Perform(CM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<Word>(-WHEEL_DELTA)), 0);
  EXPECT_NE(R, 0);
  EXPECT_TRUE(E->MRUList()->DroppedDown());
  EXPECT_EQ(E->Text(), "a");
  // Closed, the edit has no use for the wheel.
  Press(VK_ESCAPE);
  // An answer of 0 means the message was not handled, so it remains free for others.
  EXPECT_EQ(E->Perform(CM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<Word>(-WHEEL_DELTA)), 0), 0);
  EXPECT_EQ(E->Text(), "a");
}

TEST_F(DBEditMRUFixture, ArrowsMoveInTheListAndEnterTakesTheItem) {
  TMRUProbeEdit* E = MakeMRUEdit();
  Type("a");
  // The caret is remembered to show that the arrow keys move in the list and not in the text.
  const Integer Caret = E->SelStart();
  // No row is selected at first: the first press goes to row 0 and the second to row 1, which is
  // "apricot".
  Press(VK_DOWN);
  Press(VK_DOWN);
  EXPECT_EQ(List(E)->GetItemIndex(), 1);
  EXPECT_EQ(E->SelStart(), Caret);
  Press(VK_RETURN);
  EXPECT_FALSE(E->MRUList()->DroppedDown());
  EXPECT_EQ(E->Text(), "apricot");
  // The accepted text is selected as a whole, so further typing would replace it.
  EXPECT_EQ(E->SelText(), "apricot");
}

TEST_F(DBEditMRUFixture, AClickOnARowTakesItsItem) {
  TMRUProbeEdit* E = MakeMRUEdit();
  Type("a");
  ASSERT_TRUE(E->MRUList()->DroppedDown());
  TPopupListboxGridVx* G = List(E)->ListGrid();
  const Integer RowH = List(E)->GetItemHeight();
  // The point is the middle of the second row: for a row height of 16 that is y = 24. In the list
  // filtered by "a" this row holds "apricot".
  Headless->Click(bmbLeft, G->ClientToScreen(TPoint(10, RowH + RowH / 2)));
  ProcessPendingMessages();
  EXPECT_FALSE(E->MRUList()->DroppedDown());
  EXPECT_EQ(E->Text(), "apricot");
  EXPECT_TRUE(E->Focused());
}

TEST_F(DBEditMRUFixture, EscapeClosesWithoutChangingTheText) {
  TMRUProbeEdit* E = MakeMRUEdit();
  Type("a");
  // A row is selected before Escape, so the test also proves that the selection is not taken over
  // on closing.
  Press(VK_DOWN);
  Press(VK_ESCAPE);
  EXPECT_FALSE(E->MRUList()->DroppedDown());
  EXPECT_EQ(E->Text(), "a");
  // The character "(" has code 0x28, the same number as VK_DOWN. It must arrive as text and not as
  // an arrow key.
  Type("(");
  EXPECT_EQ(E->Text(), "a(");
}

TEST_F(DBEditMRUFixture, LeavingTheEditClosesTheList) {
  TMRUProbeEdit* E = MakeMRUEdit();
  Type("a");
  ASSERT_TRUE(E->MRUList()->DroppedDown());
  // Losing the focus closes the list like Escape does: nothing is accepted and the text stays "a".
  Focus(Other);
  EXPECT_FALSE(E->MRUList()->DroppedDown());
  EXPECT_EQ(E->Text(), "a");
}

TEST_F(DBEditMRUFixture, TheFilterRuleComparesThePrefixByTheListsCase) {
  TMRUProbeEdit* E = MakeMRUEdit();
  E->SetText("Ap");
  const struct {
    bool CaseSensitive;
    const char* Item;
    bool Accept;
  } Cases[] = {{false, "apple", true}, {true, "apple", false}, {true, "Apple", true}, {false, "banana", false}};
  for (const auto& K : Cases) {
    E->MRUList()->SetCaseSensitive(K.CaseSensitive);
    // The flag starts with the opposite of the expected answer, so a filter that leaves it
    // untouched fails.
    bool Accept = !K.Accept;
    E->FilterMRUItem(K.Item, Accept);
    EXPECT_EQ(Accept, K.Accept) << K.Item;
  }
  // "Apple" passes the prefix rule for the text "Ap", so the refusal can come only from the
  // handler, which has the last word.
  E->MRUList()->SetOnFilterItem([](TObject*, bool& Accept) { Accept = false; });
  bool Accept = true;
  E->FilterMRUItem("Apple", Accept);
  EXPECT_FALSE(Accept);
}

TEST_F(DBEditMRUFixture, NoFieldValuesWithoutTheFillRoutine) {
  TProbeEdit* E = MakeEdit("NAME");
  // The data-set features install the routine when their units start.
  const auto Installed = DBEditVxFillFieldUniqueValuesProc();
  // The accessor returns a reference to a global pointer. It is put back before the check, so
  // other tests find the routine installed.
  DBEditVxFillFieldUniqueValuesProc() = nullptr;
  TStringList Items;
  E->MRUListFillAutogenItems(E->MRUList(), &Items);
  DBEditVxFillFieldUniqueValuesProc() = Installed;
  EXPECT_EQ(Items.Count(), 0);
}

}  // namespace
}  // namespace vx::test
