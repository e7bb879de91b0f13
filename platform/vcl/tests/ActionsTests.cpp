// Action lists, the link from an action to its menu items, and the standard
// edit actions speaking to the focused window.

#include <gtest/gtest.h>

#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/TypInfo.h"
#include "platform/rtl/tests/TestHelpers.h"
#include "platform/vcl/ActnList.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdActns.h"
#include "platform/win/tests/WinTestSupport.h"

namespace vx {

// A form stand-in for streaming: it writes its components without a parent.
class TActionsTestForm : public TComponent {
  VX_CLASS(TActionsTestForm, TComponent)
 public:
  explicit TActionsTestForm(TComponent* AOwner) : TComponent(AOwner) {}
  void GetChildren(TGetChildProc Proc, TComponent* Root) override {
    for (TComponent* C : std::vector<TComponent*>(Components()))
      if (C->Owner() == Root && !C->HasParent()) Proc(C);
  }
};
VX_IMPLEMENT_CLASS(TActionsTestForm)

namespace {

class ActionsTest : public ::testing::Test {
 protected:
  std::unique_ptr<TComponent> Form = std::make_unique<TComponent>(nullptr);
};

TEST_F(ActionsTest, ListHoldsItsActionsInOrder) {
  auto* List = new TActionList(Form.get());
  auto* A = new TAction(Form.get());
  auto* B = new TAction(Form.get());
  A->SetActionList(List);
  B->SetActionList(List);
  ASSERT_EQ(List->ActionCount(), 2);
  EXPECT_EQ(List->Actions(0), A);
  EXPECT_EQ(B->Index(), 1);
  B->SetIndex(0);
  EXPECT_EQ(List->Actions(0), B);
  ExpectRaises<EListError>([&] { List->Actions(2); }, "List index out of bounds (2)");
  delete A;
  EXPECT_EQ(List->ActionCount(), 1);
  delete List;
  EXPECT_EQ(B->ActionList(), nullptr);
  EXPECT_FALSE(B->HasParent());
}

TEST_F(ActionsTest, TheListIsAskedFirstAndCanTakeOver) {
  auto* List = new TActionList(Form.get());
  auto* A = new TAction(Form.get());
  A->SetActionList(List);
  std::vector<String> Calls;
  bool ListHandles = false;
  List->SetOnExecute([&](TBasicAction* Act, bool& Handled) {
    EXPECT_EQ(Act, A);
    Calls.push_back("list execute");
    Handled = ListHandles;
  });
  List->SetOnUpdate([&](TBasicAction*, bool& Handled) {
    Calls.push_back("list update");
    Handled = false;
  });
  A->SetOnExecute([&](TObject*) { Calls.push_back("action execute"); });
  A->SetOnUpdate([&](TObject*) { Calls.push_back("action update"); });
  EXPECT_TRUE(A->Execute());
  EXPECT_EQ(Calls, (std::vector<String>{"list update", "action update", "list execute", "action execute"}));
  Calls.clear();
  ListHandles = true;
  EXPECT_TRUE(A->Execute());
  EXPECT_EQ(Calls, (std::vector<String>{"list update", "action update", "list execute"}));
  // A suspended list runs nothing.
  Calls.clear();
  List->SetState(asSuspended);
  EXPECT_FALSE(A->Execute());
  EXPECT_TRUE(Calls.empty());
  A->SetEnabled(false);
  List->SetState(asSuspendedEnabled);
  EXPECT_TRUE(A->Enabled());
}

TEST_F(ActionsTest, AKeyMessageRunsTheActionWithThatShortCut) {
  auto* List = new TActionList(Form.get());
  auto* A = new TAction(Form.get());
  A->SetActionList(List);
  A->SetShortCut(ShortCut(VK_F5, {ssAlt}));
  Integer Runs = 0;
  A->SetOnExecute([&](TObject*) { ++Runs; });
  TWMKey Key;
  Key.Msg = WM_SYSKEYDOWN;
  Key.CharCode = VK_F5;
  Key.KeyData = 0x20000000;
  EXPECT_TRUE(List->IsShortCut(Key));
  EXPECT_EQ(Runs, 1);
  // Disabled: found but not run.
  A->SetEnabled(false);
  EXPECT_FALSE(List->IsShortCut(Key));
  Key.CharCode = VK_F6;
  EXPECT_FALSE(List->IsShortCut(Key));
  EXPECT_EQ(Runs, 1);
}

TEST_F(ActionsTest, ImagesAreClearedWhenTheImageListGoes) {
  auto* List = new TActionList(Form.get());
  auto* Images = new TImageList(Form.get());
  Integer Changes = 0;
  List->SetOnChange([&](TObject*) { ++Changes; });
  List->SetImages(Images);
  EXPECT_EQ(Changes, 1);
  delete Images;
  EXPECT_EQ(List->Images(), nullptr);
}

TEST_F(ActionsTest, ActionListsAndLinkedItemsStream) {
  RegisterClass(TActionsTestForm::StaticClass());
  auto F = std::make_unique<TActionsTestForm>(nullptr);
  F->SetName("Form1");
  auto* List = new TActionList(F.get());
  List->SetName("ActionList1");
  auto* A = new TAction(F.get());
  A->SetName("Action1");
  A->SetCaption("&Run");
  A->SetShortCut(ShortCut(VK_F9, {}));
  A->SetActionList(List);
  auto* Menu = new TPopupMenu(F.get());
  Menu->SetName("PopupMenu1");
  auto* Item = new TMenuItem(F.get());
  Item->SetName("Run1");
  Item->SetAction(A);
  Menu->Items()->Add(Item);

  TMemoryStream S;
  WriteComponent(S, F.get());
  F.reset();
  S.SetPosition(0);
  TStringStream T("");
  ObjectBinaryToText(&S, &T);
  // What the action supplies is not stored with the item.
  const String Text = T.DataString();
  const String ItemPart = Text.substr(Text.find("object Run1"));
  EXPECT_EQ(ItemPart.find("Caption"), String::npos) << Text;
  EXPECT_NE(ItemPart.find("Action = Action1"), String::npos) << Text;

  S.SetPosition(0);
  std::unique_ptr<TComponent> Copy(ReadComponent(S, nullptr));
  auto* List2 = dynamic_cast<TActionList*>(Copy->FindComponent("ActionList1"));
  auto* A2 = dynamic_cast<TAction*>(Copy->FindComponent("Action1"));
  auto* Item2 = dynamic_cast<TMenuItem*>(Copy->FindComponent("Run1"));
  ASSERT_TRUE(List2 && A2 && Item2);
  EXPECT_EQ(A2->ActionList(), List2);
  EXPECT_EQ(List2->ActionCount(), 1);
  EXPECT_EQ(Item2->Action(), A2);
  EXPECT_EQ(Item2->Caption(), "&Run");
  EXPECT_EQ(Item2->ShortCut(), ShortCut(VK_F9, {}));
}

class MenuActionLinkTest : public ActionsTest {
 protected:
  void SetUp() override {
    Action = new TAction(Form.get());
    Action->SetCaption("&Bold");
    Action->SetShortCut(ShortCut('B', {ssCtrl}));
    Action->SetChecked(true);
    Action->SetEnabled(false);
    Action->SetHint("Make bold");
    Action->SetImageIndex(3);
    Item = new TMenuItem(Form.get());
    Item->SetAction(Action);
  }
  TAction* Action = nullptr;
  TMenuItem* Item = nullptr;
};

TEST_F(MenuActionLinkTest, AssigningTheActionCopiesItsProperties) {
  EXPECT_EQ(Item->Action(), Action);
  EXPECT_EQ(Item->Caption(), "&Bold");
  EXPECT_EQ(Item->ShortCut(), ShortCut('B', {ssCtrl}));
  EXPECT_TRUE(Item->Checked());
  EXPECT_FALSE(Item->Enabled());
  EXPECT_EQ(Item->Hint(), "Make bold");
  EXPECT_EQ(Item->ImageIndex(), 3);
}

TEST_F(MenuActionLinkTest, ChangesOfTheActionReachTheItem) {
  Action->SetCaption("&Italic");
  Action->SetEnabled(true);
  Action->SetChecked(false);
  Action->SetShortCut(ShortCut('I', {ssCtrl}));
  Action->SetVisible(false);
  EXPECT_EQ(Item->Caption(), "&Italic");
  EXPECT_TRUE(Item->Enabled());
  EXPECT_FALSE(Item->Checked());
  EXPECT_EQ(Item->ShortCut(), ShortCut('I', {ssCtrl}));
  EXPECT_FALSE(Item->Visible());
  // Linked properties are not stored with the item.
  EXPECT_FALSE(IsStoredProp(Item, "Caption"));
  EXPECT_TRUE(IsStoredProp(Item, "Tag"));
}

TEST_F(MenuActionLinkTest, AClickExecutesTheActionUnlessTheItemHasItsOwnHandler) {
  Action->SetEnabled(true);
  Integer Executed = 0, Own = 0;
  TComponent* Executor = nullptr;
  Action->SetOnExecute([&](TObject*) {
    ++Executed;
    Executor = Action->ActionComponent();
  });
  Item->Click();
  EXPECT_EQ(Executed, 1);
  EXPECT_EQ(Executor, Item);
  Item->SetOnClick([&](TObject*) { ++Own; });
  Item->Click();
  EXPECT_EQ(Executed, 1);
  EXPECT_EQ(Own, 1);
}

TEST_F(MenuActionLinkTest, FreeingTheActionUnlinksTheItem) {
  delete Action;
  EXPECT_EQ(Item->Action(), nullptr);
  EXPECT_EQ(Item->Caption(), "&Bold");
  Item->Click();  // nothing to execute, no crash
}

TEST_F(MenuActionLinkTest, UpdatingBeforeAShortCutCanDisableTheItem) {
  auto* Menu = new TMainMenu(Form.get());
  Menu->Items()->Add(Item);
  Action->SetEnabled(true);
  Integer Executed = 0;
  bool Allow = false;
  Action->SetOnUpdate([&](TObject*) { Action->SetEnabled(Allow); });
  Action->SetOnExecute([&](TObject*) { ++Executed; });
  EXPECT_FALSE(Menu->IsShortCut('B', {ssCtrl}));
  EXPECT_FALSE(Item->Enabled());
  Allow = true;
  Action->SetEnabled(true);
  EXPECT_TRUE(Menu->IsShortCut('B', {ssCtrl}));
  EXPECT_EQ(Executed, 1);
}

// An edit window stand-in: answers the edit messages and records them.
class StdActionsTest : public test::TWinTest {
 protected:
  void SetUp() override {
    TWinTest::SetUp();
    Edit = MakeTop(TRect(0, 0, 200, 30));
    Plain = MakeTop(TRect(0, 40, 200, 70));
    Answer(Edit, WM_GETDLGCODE, DLGC_HASSETSEL | DLGC_WANTCHARS);
    Log().Handlers[{Edit, EM_GETSEL}] = [this](HWND, UINT, WPARAM W, LPARAM L, LRESULT& R) {
      if (W) *reinterpret_cast<DWORD*>(W) = SelStart;
      if (L) *reinterpret_cast<DWORD*>(L) = SelEnd;
      R = MAKELONG(SelStart, SelEnd);
      return true;
    };
    Answer(Edit, EM_CANUNDO, 1);
    for (UINT M : {WM_CUT, WM_COPY, WM_PASTE, WM_CLEAR, WM_UNDO, EM_SETSEL}) Answer(Edit, M, 0);
    SetWindowText(Edit, "Hello");
    SetFocus(Edit);
    Log().Clear();
  }
  void TearDown() override {
    Form.reset();
    TWinTest::TearDown();
  }
  template <class A>
  A* Make() {
    return new A(Form.get());
  }
  // The edit messages the edit window got, in order.
  std::vector<UINT> EditCommands() {
    return Log().Messages(Edit, {WM_CUT, WM_COPY, WM_PASTE, WM_CLEAR, WM_UNDO, EM_SETSEL});
  }

  std::unique_ptr<TComponent> Form = std::make_unique<TComponent>(nullptr);
  HWND Edit = nullptr, Plain = nullptr;
  DWORD SelStart = 1, SelEnd = 4;
};

TEST_F(StdActionsTest, EachActionSendsItsMessageToTheFocusedEdit) {
  struct TCase {
    TEditAction* Action;
    UINT Msg;
  };
  const TCase Cases[] = {{Make<TEditCut>(), WM_CUT},     {Make<TEditCopy>(), WM_COPY},
                         {Make<TEditPaste>(), WM_PASTE}, {Make<TEditSelectAll>(), EM_SETSEL},
                         {Make<TEditUndo>(), WM_UNDO},   {Make<TEditDelete>(), WM_CLEAR}};
  // Paste wants text on the clipboard.
  HGLOBAL Text = GlobalAlloc(GMEM_MOVEABLE, 2);
  auto* P = static_cast<char*>(GlobalLock(Text));
  P[0] = 'x';
  P[1] = 0;
  GlobalUnlock(Text);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  SetClipboardData(CF_TEXT, Text);
  CloseClipboard();
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Action->ClassName());
    Log().Clear();
    EXPECT_TRUE(C.Action->HandlesTarget(nullptr));
    EXPECT_TRUE(C.Action->Execute());
    EXPECT_EQ(EditCommands(), (std::vector<UINT>{C.Msg}));
    if (C.Msg == EM_SETSEL) {
      // Select All selects everything.
      const auto Sel = Log().Of(EM_SETSEL);
      ASSERT_EQ(Sel.size(), 1u);
      EXPECT_EQ(Sel[0].WParam, 0u);
      EXPECT_EQ(Sel[0].LParam, -1);
    }
  }
}

TEST_F(StdActionsTest, UpdateFollowsSelectionUndoAndReadOnly) {
  auto* Cut = Make<TEditCut>();
  auto* Copy = Make<TEditCopy>();
  auto* Del = Make<TEditDelete>();
  auto* Undo = Make<TEditUndo>();
  auto* All = Make<TEditSelectAll>();
  for (TEditAction* A : std::vector<TEditAction*>{Cut, Copy, Del, Undo, All}) A->Update();
  EXPECT_TRUE(Cut->Enabled());
  EXPECT_TRUE(Copy->Enabled());
  EXPECT_TRUE(Del->Enabled());
  EXPECT_TRUE(Undo->Enabled());
  EXPECT_TRUE(All->Enabled());
  // Nothing selected, nothing to undo.
  SelStart = SelEnd = 2;
  Answer(Edit, EM_CANUNDO, 0);
  for (TEditAction* A : std::vector<TEditAction*>{Cut, Copy, Del, Undo}) A->Update();
  EXPECT_FALSE(Cut->Enabled());
  EXPECT_FALSE(Copy->Enabled());
  EXPECT_FALSE(Del->Enabled());
  EXPECT_FALSE(Undo->Enabled());
  // A read-only edit copies but does not cut.
  SelEnd = 5;
  SetWindowLong(Edit, GWL_STYLE, GetWindowLong(Edit, GWL_STYLE) | ES_READONLY);
  Cut->Update();
  Copy->Update();
  EXPECT_FALSE(Cut->Enabled());
  EXPECT_TRUE(Copy->Enabled());
}

TEST_F(StdActionsTest, WithoutAnEditInFocusTheyAreDisabledAndSendNothing) {
  auto* Cut = Make<TEditCut>();
  SetFocus(Plain);
  Log().Clear();
  EXPECT_FALSE(Cut->HandlesTarget(nullptr));
  Cut->Update();
  EXPECT_FALSE(Cut->Enabled());
  EXPECT_FALSE(Cut->Execute());
  EXPECT_TRUE(EditCommands().empty());
  // A fixed control is the only target.
  SetFocus(Edit);
  Cut->SetControl(Plain);
  EXPECT_FALSE(Cut->HandlesTarget(nullptr));
}

TEST_F(StdActionsTest, AMenuItemOfAnEditActionCutsTheFocusedText) {
  auto* Cut = Make<TEditCut>();
  Cut->SetCaption("Cu&t");
  auto* Item = new TMenuItem(Form.get());
  Item->SetAction(Cut);
  Item->Click();
  EXPECT_EQ(EditCommands(), (std::vector<UINT>{WM_CUT}));
  EXPECT_EQ(Item->Caption(), "Cu&t");
}

}  // namespace
}  // namespace vx
