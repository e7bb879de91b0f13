// The menu model: short cuts and their texts, hot keys, the item tree, radio
// groups, automatic checking, short-cut dispatch and streaming.

#include <gtest/gtest.h>

#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/TypInfo.h"
#include "platform/rtl/tests/TestHelpers.h"
#include "platform/vcl/Menus.h"
#include "platform/win/Input.h"
#include "platform/win/Messages.h"

namespace vx {

// A form stand-in that owns the menus of the streaming test.
class TMenusTestForm : public TComponent {
  VX_CLASS(TMenusTestForm, TComponent)
 public:
  explicit TMenusTestForm(TComponent* AOwner) : TComponent(AOwner) {}
  // As a form does: the owned components that no parent writes.
  void GetChildren(TGetChildProc Proc, TComponent* Root) override {
    // Walks a copy of the list, so Proc may add or remove components without upsetting the loop.
    // Skipping those with a parent keeps a menu item from being written twice, since its parent
    // item or menu writes it.
    for (TComponent* C : std::vector<TComponent*>(Components()))
      if (C->Owner() == Root && !C->HasParent()) Proc(C);
  }
};
VX_IMPLEMENT_CLASS(TMenusTestForm)

namespace {

// One row for a check in both directions: Value must format to exactly Text, and Text must parse
// back to Value.
struct TShortCutCase {
  TShortCut Value;
  const char* Text;
};

TEST(MenusShortCut, TextAndBackForEveryKindOfKey) {
  const TShortCutCase Cases[] = {
      {ShortCut('A', {ssCtrl}), "Ctrl+A"},
      {ShortCut('Z', {ssCtrl, ssShift}), "Shift+Ctrl+Z"},
      {ShortCut(VK_DELETE, {ssAlt}), "Alt+Del"},
      {ShortCut(VK_INSERT, {ssShift}), "Shift+Ins"},
      {ShortCut(VK_RETURN, {}), "Enter"},
      {ShortCut(VK_ESCAPE, {}), "Esc"},
      {ShortCut(VK_BACK, {ssAlt}), "Alt+BkSp"},
      {ShortCut(VK_TAB, {ssCtrl}), "Ctrl+Tab"},
      {ShortCut(VK_SPACE, {ssCtrl}), "Ctrl+Space"},
      {ShortCut(VK_PRIOR, {}), "PgUp"},
      {ShortCut(VK_NEXT, {}), "PgDn"},
      {ShortCut(VK_HOME, {}), "Home"},
      {ShortCut(VK_END, {}), "End"},
      {ShortCut(VK_LEFT, {}), "Left"},
      {ShortCut(VK_UP, {}), "Up"},
      {ShortCut(VK_RIGHT, {}), "Right"},
      {ShortCut(VK_DOWN, {ssAlt}), "Alt+Down"},
      {ShortCut(VK_F1, {}), "F1"},
      {ShortCut(VK_F12, {ssCtrl, ssAlt}), "Ctrl+Alt+F12"},
      {ShortCut('5', {ssShift, ssCtrl, ssAlt}), "Shift+Ctrl+Alt+5"},
  };
  // The order in which a row lists its modifiers does not matter, as they form a set. The text
  // puts Shift first, then Ctrl, then Alt, as the last row shows.
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Text);
    EXPECT_EQ(ShortCutToText(C.Value), C.Text);
    EXPECT_EQ(TextToShortCut(C.Text), C.Value);
  }
  // The values that other code stores.
  EXPECT_EQ(ShortCut(VK_DOWN, {ssAlt}), 32808);
  // A modifier is a high bit added to the key code. Alt is 32768 and VK_DELETE is 46, which gives
  // 32814; Ctrl is 16384 and 'F' is 70, which gives 16454.
  EXPECT_EQ(ShortCut(VK_DELETE, {ssAlt}), 32814);
  EXPECT_EQ(ShortCut('F', {ssCtrl}), 16454);
}

TEST(MenusShortCut, ParsingIgnoresCaseAndAcceptsTheCaret) {
  // Ctrl stands before Shift here, the reverse of what ShortCutToText writes, so parsing must take
  // the modifiers in either order.
  EXPECT_EQ(TextToShortCut("ctrl+shift+f5"), ShortCut(VK_F5, {ssCtrl, ssShift}));
  EXPECT_EQ(TextToShortCut("^C"), ShortCut('C', {ssCtrl}));
  EXPECT_EQ(TextToShortCut("alt+del"), ShortCut(VK_DELETE, {ssAlt}));
  // Nothing, or a key without a name, is no short cut.
  for (const char* Bad : {"", "Ctrl+", "Ctrl+Nothing", "Banana"}) {
    SCOPED_TRACE(Bad);
    // A modifier alone must not leave its bit behind: "Ctrl+" gives 0, not 16384.
    EXPECT_EQ(TextToShortCut(Bad), 0);
  }
  // Numeric-keypad digits read as the digits.
  EXPECT_EQ(ShortCutToText(ShortCut(VK_NUMPAD7, {})), "7");
  EXPECT_EQ(ShortCutToText(0), "");
}

TEST(MenusShortCut, KeyAndShiftComeBack) {
  Word Key = 0;
  TShiftState Shift;
  // Splits the value again into the plain key code and the modifier set, both returned through the
  // reference arguments.
  ShortCutToKey(ShortCut(VK_F4, {ssAlt, ssShift}), Key, Shift);
  EXPECT_EQ(Key, VK_F4);
  EXPECT_EQ(Shift, (TShiftState{ssAlt, ssShift}));
  // Keys above one byte have no short cut.
  EXPECT_EQ(ShortCut(0x1FF, {ssCtrl}), 0);
}

TEST(MenusHotkeys, StripAndFind) {
  EXPECT_EQ(StripHotkey("&File"), "File");
  EXPECT_EQ(StripHotkey("Save &As..."), "Save As...");
  // A doubled ampersand stands for one literal ampersand and survives as such; the single one
  // before "Chips" is only a mark and goes.
  EXPECT_EQ(StripHotkey("Fish && &Chips"), "Fish & Chips");
  EXPECT_EQ(GetHotkey("E&xit"), "x");
  EXPECT_EQ(GetHotkey("Fish && Chips"), "");
  EXPECT_EQ(GetHotkey("No hot key"), "");
  // An ampersand at the very end has no character to mark, so there is no hot key and nothing is
  // read past the text.
  EXPECT_EQ(GetHotkey("Trailing&"), "");
  // The hot key is a whole character rather than one byte: this letter takes two bytes in UTF-8.
  EXPECT_EQ(GetHotkey("&Über"), "Ü");
  EXPECT_TRUE(IsHotkey("E&xit", "X"));
  // The marked letter counts, not the first one of the caption.
  EXPECT_FALSE(IsHotkey("E&xit", "e"));
}

class MenusTree : public ::testing::Test {
 protected:
  // Makes a loose item: it has an owner, the fixture's form unless another is given, but no parent
  // until a test adds it somewhere.
  TMenuItem* Item(const String& Caption, TComponent* Owner = nullptr) {
    auto* I = new TMenuItem(Owner ? Owner : FForm.get());
    I->SetCaption(Caption);
    return I;
  }
  // Must stay declared before Form, which is bound to the object it points to; members are
  // initialised in the order of declaration.
  std::unique_ptr<TComponent> FForm = std::make_unique<TComponent>(nullptr);
  TComponent& Form = *FForm;
};

TEST_F(MenusTree, AddInsertDeleteRemoveAndClear) {
  TPopupMenu* Menu = new TPopupMenu(&Form);
  TMenuItem* Root = Menu->Items();
  TMenuItem* A = Item("&Alpha");
  TMenuItem* B = Item("Beta");
  TMenuItem* C = Item("Gamma");
  Root->Add(A);
  Root->Add(C);
  Root->Insert(1, B);
  ASSERT_EQ(Root->Count(), 3);
  EXPECT_EQ(Root->Items(1), B);
  EXPECT_EQ(B->Parent(), Root);
  EXPECT_EQ(B->MenuIndex(), 1);
  EXPECT_EQ(B->GetParentMenu(), Menu);
  // Find compares captions without regard to case or to the hot-key mark, so "alpha" matches
  // "&Alpha".
  EXPECT_EQ(Root->Find("alpha"), A);
  EXPECT_EQ(Root->Find("Delta"), nullptr);

  // Moves the item among its siblings: Alpha, Beta, Gamma becomes Gamma, Alpha, Beta. The
  // Delete(0) below therefore takes out Gamma.
  C->SetMenuIndex(0);
  EXPECT_EQ(Root->IndexOf(C), 0);
  Root->Delete(0);
  EXPECT_EQ(C->Parent(), nullptr);
  EXPECT_EQ(Root->Count(), 2);
  Root->Remove(A);
  EXPECT_EQ(Root->Count(), 1);
  // Taken out, not freed: they can go back in.
  Root->Add(C);
  // The root now holds Beta, Gamma, Alpha, which is why the sub-item is looked for under index 2.
  Root->Add(A);
  A->Add(Item("Sub"));
  EXPECT_TRUE(Root->Items(2)->Count() == 1);

  // Unlike Delete and Remove, Clear destroys the items. The form goes from five components (the
  // menu, three items and the sub-item) to the menu alone, so A, B and C must not be used after
  // this.
  Root->Clear();
  EXPECT_EQ(Root->Count(), 0);
  // The cleared items were freed and left their owner.
  EXPECT_EQ(Form.ComponentCount(), 1);
}

TEST_F(MenusTree, ErrorsKeepTheTreeAsItWas) {
  TPopupMenu* Menu = new TPopupMenu(&Form);
  TMenuItem* Root = Menu->Items();
  TMenuItem* A = Item("A");
  Root->Add(A);
  TMenuItem* Loose = Item("Loose");
  ExpectRaises<EMenuError>([&] { Root->Add(A); }, SMenuReinserted);
  // With one item in the root, an insert may go to index 0 or 1, the latter meaning the end; 2 is
  // already out of range. Delete accepts only 0.
  ExpectRaises<EMenuError>([&] { Root->Insert(2, Loose); }, SMenuIndexError);
  ExpectRaises<EMenuError>([&] { Root->Insert(-1, Loose); }, SMenuIndexError);
  ExpectRaises<EMenuError>([&] { Root->Delete(1); }, SMenuIndexError);
  ExpectRaises<EMenuError>([&] { Root->Delete(-1); }, SMenuIndexError);
  ExpectRaises<EMenuError>([&] { Root->Items(5); }, SMenuIndexError);
  ExpectRaises<EMenuError>([&] { Root->Remove(Loose); }, SMenuNotFound);
  // An item cannot go under itself or its own sub-items, nor can a menu's root.
  TMenuItem* Sub = Item("Sub");
  A->Add(Sub);
  ExpectRaises<EMenuError>([&] { Sub->Add(A); }, SMenuReinserted);
  ExpectRaises<EMenuError>([&] { Loose->Add(Menu->Items()); }, SMenuReinserted);
  // The counts are those left by the two calls that succeeded: A under the root and Sub under A.
  // The calls that raised moved nothing.
  EXPECT_EQ(Root->Count(), 1);
  EXPECT_EQ(A->Count(), 1);
  EXPECT_EQ(Loose->Count(), 0);
}

TEST_F(MenusTree, FreeingAnItemTakesItOutAndFreesItsSubItems) {
  TMenuItem* Parent = Item("Parent");
  TMenuItem* Child = Item("Child");
  TMenuItem* Grand = Item("Grand");
  Parent->Add(Child);
  Child->Add(Grand);
  // The form owns all three items, yet Grand goes with Child because it sits below it in the tree.
  // Of the three only Parent is left.
  delete Child;
  EXPECT_EQ(Parent->Count(), 0);
  EXPECT_EQ(Form.ComponentCount(), 1);
  EXPECT_EQ(Form.Components(0), Parent);
}

TEST_F(MenusTree, RedundantSeparatorsAreNotShown) {
  TPopupMenu* Menu = new TPopupMenu(&Form);
  TMenuItem* Root = Menu->Items();
  std::vector<TMenuItem*> Items;
  // By index: 0 leads and is dropped, 2 is kept, and 3 repeats it. With item 4 hidden, 5 also
  // follows a separator and is dropped, and 7 trails. Of a run, the first separator is the one
  // kept.
  for (const char* C : {"-", "A", "-", "-", "Hidden", "-", "B", "-"}) {
    Items.push_back(Item(C));
    Root->Add(Items.back());
  }
  Items[4]->SetVisible(false);
  // Shown: A, one separator, B.
  EXPECT_EQ(Root->ShownItems(), (std::vector<TMenuItem*>{Items[1], Items[2], Items[6]}));
  EXPECT_EQ(GetMenuItemCount(Root->Handle()), 3);
  // Positions in the handle count shown items only, so position 2 is "B", although its index in
  // the item tree is 6.
  EXPECT_EQ(GetMenuItemID(Root->Handle(), 2), Items[6]->Command());
  // With the reduction off, separators stay as they were added: eight items less the hidden one
  // make seven.
  Menu->SetAutoLineReduction(maManual);
  EXPECT_EQ(Root->ShownItems().size(), 7u);
}

TEST_F(MenusTree, RadioItemsOfAGroupExcludeEachOther) {
  TMenuItem* Parent = Item("Parent");
  TMenuItem* R1 = Item("One");
  TMenuItem* R2 = Item("Two");
  TMenuItem* Other = Item("Other group");
  TMenuItem* Plain = Item("Plain check");
  for (TMenuItem* I : {R1, R2, Other}) {
    I->SetRadioItem(true);
    I->SetGroupIndex(1);
    Parent->Add(I);
  }
  Other->SetGroupIndex(2);
  // Shares the group number of the radio items without being one, to show that the number alone
  // does not make an item exclusive.
  Plain->SetGroupIndex(1);
  Parent->Add(Plain);
  // Plain and Other are checked first, so that checking R1 and R2 afterwards would turn them off
  // if the exclusion reached too far.
  Plain->SetChecked(true);
  Other->SetChecked(true);
  R1->SetChecked(true);
  R2->SetChecked(true);
  EXPECT_FALSE(R1->Checked());
  EXPECT_TRUE(R2->Checked());
  EXPECT_TRUE(Other->Checked());
  // Only radio items take part.
  EXPECT_TRUE(Plain->Checked());
  // Moving a checked radio item into the group turns the group's other one off.
  Other->SetGroupIndex(1);
  EXPECT_FALSE(R2->Checked());
  EXPECT_TRUE(Other->Checked());
}

TEST_F(MenusTree, ClickTogglesAutoCheckAndCallsOnClick) {
  TMenuItem* Parent = Item("Parent");
  TMenuItem* Check = Item("Check");
  TMenuItem* Radio1 = Item("Radio 1");
  TMenuItem* Radio2 = Item("Radio 2");
  Parent->Add({Check, Radio1, Radio2});
  Check->SetAutoCheck(true);
  for (TMenuItem* R : {Radio1, Radio2}) {
    R->SetAutoCheck(true);
    R->SetRadioItem(true);
  }
  std::vector<bool> Seen;
  // Records the state the handler sees. The check mark is toggled before OnClick runs, so the two
  // clicks record true and then false.
  Check->SetOnClick([&](TObject* S) { Seen.push_back(static_cast<TMenuItem*>(S)->Checked()); });
  Check->Click();
  Check->Click();
  EXPECT_EQ(Seen, (std::vector<bool>{true, false}));
  // Neither radio item is given a group index, so both share the default group and exclude each
  // other.
  Radio1->Click();
  Radio2->Click();
  EXPECT_FALSE(Radio1->Checked());
  EXPECT_TRUE(Radio2->Checked());
  // A checked radio item stays checked when clicked again.
  Radio2->Click();
  EXPECT_TRUE(Radio2->Checked());
  // Disabled items do nothing.
  Check->SetEnabled(false);
  // Neither the toggle nor the handler runs, so Seen keeps its two entries.
  Check->Click();
  EXPECT_EQ(Seen.size(), 2u);
}

TEST_F(MenusTree, ShortCutsAndCommandsFindTheirItems) {
  TMainMenu* Menu = new TMainMenu(&Form);
  TMenuItem* File = Item("&File");
  TMenuItem* Open = Item("&Open");
  TMenuItem* Hidden = Item("Hidden");
  Menu->Items()->Add(File);
  File->Add({Open, Hidden});
  Open->SetShortCut(ShortCut('O', {ssCtrl}));
  Hidden->SetShortCut(ShortCut('H', {ssCtrl}));
  Hidden->SetVisible(false);
  Integer Clicks = 0;
  Open->SetOnClick([&](TObject*) { ++Clicks; });
  // IsShortCut does more than ask: on a match it clicks the item, and the result tells whether the
  // key was used.
  EXPECT_TRUE(Menu->IsShortCut('O', {ssCtrl}));
  EXPECT_EQ(Clicks, 1);
  // The modifiers must match exactly; the letter alone does not reach an item bound to Ctrl+O.
  EXPECT_FALSE(Menu->IsShortCut('O', {}));
  EXPECT_FALSE(Menu->IsShortCut('H', {ssCtrl}));
  // Under a disabled parent the item is out of reach.
  File->SetEnabled(false);
  EXPECT_FALSE(Menu->IsShortCut('O', {ssCtrl}));
  File->SetEnabled(true);

  // A key message: Alt comes from the key data.
  Open->SetShortCut(ShortCut('X', {ssAlt}));
  TWMKey Key;
  Key.Msg = WM_SYSKEYDOWN;
  Key.CharCode = 'X';
  // Bit 29 of the key data is set while Alt is held down. With it cleared below, the same key is a
  // plain X and finds nothing.
  Key.KeyData = 0x20000000;
  EXPECT_TRUE(Menu->IsShortCut(Key));
  EXPECT_EQ(Clicks, 2);
  Key.KeyData = 0;
  EXPECT_FALSE(Menu->IsShortCut(Key));
  // Gives the counter a known start, so the single click made by DispatchCommand brings it to 2.
  Clicks = 1;

  EXPECT_NE(Open->Command(), Hidden->Command());
  EXPECT_EQ(Menu->FindItem(Open->Command(), fkCommand), Open);
  EXPECT_TRUE(Menu->DispatchCommand(Open->Command()));
  EXPECT_EQ(Clicks, 2);
  EXPECT_FALSE(Menu->DispatchCommand(0));

  // The Windows-style handles count the visible items.
  EXPECT_EQ(GetMenuItemCount(File->Handle()), 1);
  EXPECT_EQ(GetMenuItemID(File->Handle(), 0), Open->Command());
  // An item that opens a submenu has no command identifier to give, and the answer is -1 as an
  // unsigned number.
  EXPECT_EQ(GetMenuItemID(Menu->Handle(), 0), 0xFFFFFFFFu);
  EXPECT_EQ(GetSubMenu(Menu->Handle(), 0), File->Handle());
  EXPECT_EQ(GetMenuItemCount(nullptr), -1);
}

TEST_F(MenusTree, ChangesReachTheMenu) {
  TPopupMenu* Menu = new TPopupMenu(&Form);
  std::vector<std::pair<TMenuItem*, bool>> Changes;
  Menu->SetOnChange([&](TObject*, TMenuItem* Source, bool Rebuild) { Changes.push_back({Source, Rebuild}); });
  TMenuItem* A = Item("A");
  Menu->Items()->Add(A);
  // Drops what adding the item reported, leaving just the two changes made below.
  Changes.clear();
  A->SetCaption("B");
  A->SetChecked(true);
  ASSERT_EQ(Changes.size(), 2u);
  // A new caption asks for a rebuild of the menu, while a new check mark does not.
  EXPECT_EQ(Changes[0], std::make_pair(A, true));
  EXPECT_EQ(Changes[1], std::make_pair(A, false));
}

TEST_F(MenusTree, BuildersMakeMenusAndFreeItemsOnFailure) {
  Integer Clicks = 0;
  // The flags after the short cut are checked, then enabled. "X" is given as checked and disabled,
  // so the expectations below would notice if the two were swapped.
  TPopupMenu* P = NewPopupMenu(&Form, "Popup1", paRight, false,
                               {NewItem("&Copy", ShortCut('C', {ssCtrl}), false, true,
                                        [&](TObject*) { ++Clicks; }, 0, "Copy1"),
                                NewLine(), NewSubMenu("More", 0, "More1", {NewItem("X", 0, true, false, nullptr, 0, "")})});
  EXPECT_EQ(P->Name(), "Popup1");
  EXPECT_EQ(P->Alignment(), paRight);
  EXPECT_FALSE(P->AutoPopup());
  ASSERT_EQ(P->Items()->Count(), 3);
  EXPECT_TRUE(P->Items(/*root*/)->Items(1)->IsLine());
  EXPECT_TRUE(P->Items()->Items(2)->Items(0)->Checked());
  EXPECT_FALSE(P->Items()->Items(2)->Items(0)->Enabled());
  P->Items()->Items(0)->Click();
  EXPECT_EQ(Clicks, 1);
  // A bad name raises and nothing is left behind.
  const Integer Before = Form.ComponentCount();
  // A component name cannot start with a digit. The separator already exists when NewMenu is
  // entered, so the failing builder has to dispose of it.
  EXPECT_THROW(NewMenu(&Form, "1bad", {NewLine()}), EComponentError);
  EXPECT_EQ(Form.ComponentCount(), Before);
  // An item given twice, or one that has a parent already: the loose ones
  // go, once each, and the placed one stays where it was.
  TMenuItem* Placed = P->Items()->Items(0);
  // The failing NewSubMenu frees this item, so the pointer is dead after the next statement.
  TMenuItem* Twice = NewLine();
  ExpectRaises<EMenuError>([&] { NewSubMenu("S", 0, "", {Twice, Twice}); }, SMenuReinserted);
  ExpectRaises<EMenuError>([&] { NewPopupMenu(&Form, "", paLeft, true, {NewLine(), Placed}); }, SMenuReinserted);
  EXPECT_EQ(Placed->Parent(), P->Items());
  EXPECT_EQ(Form.ComponentCount(), Before);
}

TEST_F(MenusTree, MenusStreamWithTheirItems) {
  // The reader creates the form from the class name in the stream, which it can look up only once
  // the class is registered.
  RegisterClass(TMenusTestForm::StaticClass());
  auto Owner = std::make_unique<TMenusTestForm>(nullptr);
  Owner->SetName("Form1");
  TPopupMenu* Menu = new TPopupMenu(Owner.get());
  Menu->SetName("PopupMenu1");
  TMenuItem* A = Item("&Alpha", Owner.get());
  A->SetName("Alpha1");
  A->SetShortCut(ShortCut('A', {ssCtrl}));
  A->SetChecked(true);
  TMenuItem* B = Item("Beta", Owner.get());
  B->SetName("Beta1");
  TMenuItem* Sub = Item("Sub", Owner.get());
  Sub->SetName("Sub1");
  Sub->SetRadioItem(true);
  Menu->Items()->Add({A, B});
  B->Add(Sub);

  TMemoryStream S;
  WriteComponent(S, Owner.get());
  // Frees the originals before reading, so what is checked below can come only from the stream.
  Owner.reset();

  S.SetPosition(0);
  {
    TStringStream T("");
    ObjectBinaryToText(&S, &T);
    // Sub-items are written inside their parents.
    EXPECT_NE(T.DataString().find("    object Sub1: TMenuItem"), String::npos) << T.DataString();
  }
  // The conversion to text has read the stream to its end, so it is rewound once more.
  S.SetPosition(0);
  // With no existing component passed in, the reader makes a new form, which owns the menu and
  // items found below.
  std::unique_ptr<TComponent> Copy(ReadComponent(S, nullptr));
  ASSERT_NE(Copy, nullptr);
  auto* M = dynamic_cast<TPopupMenu*>(Copy->FindComponent("PopupMenu1"));
  ASSERT_NE(M, nullptr);
  ASSERT_EQ(M->Items()->Count(), 2);
  TMenuItem* A2 = M->Items()->Items(0);
  EXPECT_EQ(A2->Name(), "Alpha1");
  EXPECT_EQ(A2->Caption(), "&Alpha");
  EXPECT_EQ(A2->ShortCut(), ShortCut('A', {ssCtrl}));
  EXPECT_TRUE(A2->Checked());
  ASSERT_EQ(M->Items()->Items(1)->Count(), 1);
  EXPECT_EQ(M->Items()->Items(1)->Items(0)->Name(), "Sub1");
  EXPECT_TRUE(M->Items()->Items(1)->Items(0)->RadioItem());
}

}  // namespace
}  // namespace vx
