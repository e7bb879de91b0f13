// The data-aware edit's buttons: which line routes where, short cuts,
// default actions, drop-down forms named by a button (found by class name,
// made per opening or shared, kept in size, closed by the press that would
// reopen them), the close event and failures writing the result back, and
// the memo editor behind an ellipsis button.

#include <gtest/gtest.h>

#include "dbctrls/tests/DBCtrlsTestSupport.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/vcl/StdCtrls.h"
#include "toolctrls/MemoEditFormsVx.h"

namespace vx::test {

// Supplies the class object behind StaticClass, which the registrations below need. It stands
// outside the unnamed namespace because the class is declared in vx::test itself, and it may
// appear in one source file only.
VX_IMPLEMENT_CLASS(TEditTestDropDownForm)

namespace {

// Holds one edit bound to NAME and the means to press its buttons, open a recording form and find
// it again. Press works on the button control directly, so most tests need no mouse.
class DBEditButtonsTest : public DBEditFixture {
 protected:
  void SetUp() override {
    DBEditFixture::SetUp();
    RegisterClass(TEditTestDropDownForm::StaticClass());
    // The class registry finds the form by its name; this second registration adds the function
    // that returns a shared instance. While that function gives null, each opening makes a form of
    // its own.
    RegisterDropDownFormClassVx(TEditTestDropDownForm::StaticClass(), &TEditTestDropDownForm::GetGlobalRef);
    // The counters are static and would carry over from the test before.
    TEditTestDropDownForm::Made = TEditTestDropDownForm::Freed = TEditTestDropDownForm::Opened = 0;
    TEditTestDropDownForm::Shared = nullptr;
    E = MakeEdit("NAME", TRect(10, 10, 210, 31));
  }
  void TearDown() override {
    // A test's handler may refer to its locals, which are gone by now, so it is removed before
    // anything else can raise.
    Application()->SetOnException(nullptr);
    DBEditFixture::TearDown();
    // The shared memo form does not belong to the test form and has to be freed separately, after
    // the edits that open it are gone.
    delete MemoEditWinVx();
    UnregisterDropDownFormClassVx(TEditTestDropDownForm::StaticClass());
    UnRegisterClass(TEditTestDropDownForm::StaticClass());
    ProcessPendingMessages();
  }
  TEditButtonControlVx* Control(TEditButtonVx* B) { return E->GetEditButtonControlByEditButton(B); }
  // Presses the button control as the mouse does, without the release.
  bool Press(TEditButtonVx* B) {
    TEditButtonControlVx* C = Control(B);
    bool AutoRepeat = false, Handled = false;
    // Handled tells that the press was dealt with, not that a form opened: a press just after
    // closing also returns true.
    E->EditButtonDown(C, true, AutoRepeat, Handled);
    return Handled;
  }
  // An extra button that opens Form, with the edit focused.
  TEditButtonVx* AddButtonOpening(TCustomForm* DropDown) {
    TEditButtonVx* B = E->EditButtons()->Add();
    B->DropDownFormParams()->SetDropDownForm(DropDown);
    // Lets the new button get its control on the edit, which Press looks up.
    ProcessPendingMessages();
    Focus(E);
    return B;
  }
  // Gives null when some other form is active, so a caller checks the result before using it.
  TEditTestDropDownForm* OpenForm() {
    return dynamic_cast<TEditTestDropDownForm*>(Screen()->ActiveCustomForm());
  }
  TProbeEdit* E = nullptr;
};

TEST_F(DBEditButtonsTest, LineZeroIsTheMainButtonAndLineIPlusOneItemI) {
  E->EditButton()->SetVisible(true);
  TEditButtonVx* Extra0 = E->EditButtons()->Add();
  TEditButtonVx* Extra1 = E->EditButtons()->Add();
  ProcessPendingMessages();
  ASSERT_EQ(E->ButtonsBox()->ButtonsCount(), 3);
  std::vector<String> Log;
  E->SetOnButtonDown([&](TObject*, bool, bool&, bool& H) {
    Log.push_back("edit down");
    H = true;
  });
  E->SetOnButtonClick([&](TObject*, bool&) { Log.push_back("edit click"); });
  Extra1->SetOnDown([&](TObject*, bool, bool&, bool& H) {
    Log.push_back("extra1 down");
    H = true;
  });
  Extra1->SetOnClick([&](TObject*, bool& H) {
    Log.push_back("extra1 click");
    H = true;
  });
  const TEditButtonControlList& L = E->ButtonsBox()->BtnCtlList();
  EXPECT_EQ(L[1].EditButton, Extra0);
  for (Integer Line : {0, 2}) {
    const TPoint At = L[static_cast<std::size_t>(Line)].EditButtonControl->ClientToScreen(TPoint(3, 3));
    Headless->Click(bmbLeft, At);
    ProcessPendingMessages();
  }
  EXPECT_EQ(Log, (std::vector<String>{"edit down", "edit click", "extra1 down", "extra1 click"}));
  EXPECT_TRUE(E->Focused());
}

TEST_F(DBEditButtonsTest, AShortCutPressesAndClicksTheButtonOfItsLine) {
  Integer Downs = 0, Clicks = 0, ExtraClicks = 0;
  E->EditButton()->SetShortCut(DropDownShortCutVx);
  E->SetOnButtonDown([&](TObject*, bool Top, bool&, bool& H) {
    // The main button has one area, so a press by short cut must not be reported as one on a top
    // half.
    EXPECT_FALSE(Top);
    ++Downs;
    H = true;
  });
  E->SetOnButtonClick([&](TObject*, bool& H) {
    ++Clicks;
    H = true;
  });
  TEditButtonVx* Extra = E->EditButtons()->Add();
  Extra->SetShortCut(ShortCut(VK_F4, {}));
  Extra->SetOnClick([&](TObject*, bool& H) {
    ++ExtraClicks;
    H = true;
  });
  ProcessPendingMessages();
  Focus(E);
  // The main button answers even while it is hidden.
  Headless->KeyPress(VK_DOWN, {kmAlt});
  // This key belongs to the extra button and must not count for the main one: each counter ends at
  // exactly 1.
  Headless->KeyPress(VK_F4);
  ProcessPendingMessages();
  EXPECT_EQ(Downs, 1);
  EXPECT_EQ(Clicks, 1);
  EXPECT_EQ(ExtraClicks, 1);
  // A disabled button's short cut does nothing.
  Extra->SetEnabled(false);
  Headless->KeyPress(VK_F4);
  ProcessPendingMessages();
  EXPECT_EQ(ExtraClicks, 1);
}

TEST_F(DBEditButtonsTest, WhichButtonsHaveADefaultAction) {
  TEditButtonVx* Main = E->EditButton();
  TEditButtonVx* Plain = E->EditButtons()->Add();
  TEditButtonVx* Handled = E->EditButtons()->Add();
  // An empty handler that does not even set its flag is enough to take the default action away.
  Handled->SetOnClick([](TObject*, bool&) {});
  TEditButtonVx* Named = E->EditButtons()->Add();
  Named->DropDownFormParams()->SetDropDownFormClassName("TEditTestDropDownForm");
  // Brings the button controls and the DefaultAction answers up to date with the properties just
  // set.
  E->UpdateEditButtonControlsState();
  EXPECT_FALSE(Main->DefaultAction());
  EXPECT_TRUE(Plain->DefaultAction());
  EXPECT_FALSE(Handled->DefaultAction());
  EXPECT_FALSE(Named->DefaultAction());
  Main->SetVisible(true);
  E->UpdateEditButtonControlsState();
  EXPECT_TRUE(Main->DefaultAction());
  EXPECT_EQ(E->GetFirstDefaultActionEditButton(), Main);
  // A hidden collection button is skipped.
  Main->SetVisible(false);
  Plain->SetVisible(false);
  E->UpdateEditButtonControlsState();
  // Handled and Named are still visible, but one has a handler and the other a form, so neither
  // can stand in for the hidden Plain.
  EXPECT_EQ(E->GetFirstDefaultActionEditButton(), nullptr);
  Plain->SetVisible(true);
  EXPECT_EQ(E->GetFirstDefaultActionEditButton(), Plain);
}

TEST_F(DBEditButtonsTest, AnUnregisteredFormClassRaisesAndNothingOpens) {
  TEditButtonVx* B = E->EditButtons()->Add();
  // Setting an unknown name raises nothing; the class is looked up when the button is pressed.
  B->DropDownFormParams()->SetDropDownFormClassName("TNoSuchFormVx");
  ProcessPendingMessages();
  Focus(E);
  try {
    Press(B);
    ADD_FAILURE() << "no error";
  } catch (const Exception& Err) {
    EXPECT_EQ(Err.Message(), "Class 'TNoSuchFormVx' is not registered");
  }
  // The button is held down only for a form that really opened, so after the error it must not
  // stay pressed.
  EXPECT_FALSE(Control(B)->AlwaysDown());
  EXPECT_EQ(TEditTestDropDownForm::Opened, 0);
}

TEST_F(DBEditButtonsTest, AFormClassWithoutASharedInstanceIsMadePerOpeningAndFreedOnClose) {
  TEditButtonVx* B = E->EditButtons()->Add();
  B->DropDownFormParams()->SetDropDownFormClassName("TEditTestDropDownForm");
  ProcessPendingMessages();
  Focus(E);
  for (Integer Run = 1; Run <= 2; ++Run) {
    ASSERT_TRUE(Press(B));
    TEditTestDropDownForm* F = OpenForm();
    ASSERT_NE(F, nullptr);
    EXPECT_TRUE(Control(B)->AlwaysDown());
    F->Finish(false);
    // The form is still running Finish when its callback closes it, so Freed is read after the
    // messages are processed. F must not be used from here on.
    ProcessPendingMessages();
    EXPECT_EQ(TEditTestDropDownForm::Made, Run);
    EXPECT_EQ(TEditTestDropDownForm::Freed, Run);
    EXPECT_FALSE(Control(B)->AlwaysDown());
  }
  // A shared instance is used again and stays.
  auto* Shared = new TEditTestDropDownForm(Form);
  TEditTestDropDownForm::Shared = Shared;
  ASSERT_TRUE(Press(B));
  Shared->Finish(false);
  ProcessPendingMessages();
  // Two forms came from the openings and the third was made by the test. Freed stays at 2 because
  // closing a shared instance must not destroy it.
  EXPECT_EQ(TEditTestDropDownForm::Made, 3);
  EXPECT_EQ(TEditTestDropDownForm::Freed, 2);
}

TEST_F(DBEditButtonsTest, ThePressThatClosedTheFormDoesNotReopenIt) {
  auto* F = new TEditTestDropDownForm(Form);
  TEditButtonVx* B = AddButtonOpening(F);
  ASSERT_TRUE(Press(B));
  EXPECT_EQ(TEditTestDropDownForm::Opened, 1);
  // While it is open a press leaves it to the form.
  EXPECT_FALSE(Press(B));
  // The form closes as the press takes the activation; the press that
  // follows finds the just-closed message and opens nothing.
  F->Finish(false);
  // No messages were processed since the form closed, so the mark of the closing is still waiting.
  // The press uses it up: handled, but nothing opens.
  EXPECT_TRUE(Press(B));
  EXPECT_EQ(TEditTestDropDownForm::Opened, 1);
  // Clears what is left of the closing, so the next press counts as a new one and opens the form a
  // second time.
  ProcessPendingMessages();
  EXPECT_TRUE(Press(B));
  EXPECT_EQ(TEditTestDropDownForm::Opened, 2);
  F->Finish(false);
}

TEST_F(DBEditButtonsTest, TheCloseEventGetsTheOpeningButtonAndTheFormShown) {
  TEditButtonVx* B = E->EditButtons()->Add();
  B->DropDownFormParams()->SetDropDownFormClassName("TEditTestDropDownForm");
  ProcessPendingMessages();
  TEditButtonVx* ClosedButton = nullptr;
  TCustomForm* ClosedForm = nullptr;
  Integer Closes = 0;
  E->SetOnCloseDropDownForm([&](TControl* C, TEditButtonVx* Btn, bool, TCustomForm* F, TDynVarsVx*) {
    EXPECT_EQ(C, E);
    ClosedButton = Btn;
    ClosedForm = F;
    ++Closes;
  });
  Focus(E);
  ASSERT_TRUE(Press(B));
  TEditTestDropDownForm* Shown = OpenForm();
  ASSERT_NE(Shown, nullptr);
  Shown->Finish(false);
  // The event comes during Finish, before messages are processed. The form pointer is compared
  // here and not later, since this form was made for the opening and is freed after it.
  EXPECT_EQ(Closes, 1);
  EXPECT_EQ(ClosedButton, B);
  EXPECT_EQ(ClosedForm, Shown);
  ProcessPendingMessages();
}

TEST_F(DBEditButtonsTest, TheValueComesBackOnAcceptAndAFailureKeepsTheOldValue) {
  auto* F = new TEditTestDropDownForm(Form);
  TEditButtonVx* B = AddButtonOpening(F);
  ASSERT_TRUE(Press(B));
  // The edit passes exactly one parameter, named after its field and holding its current value.
  // The form returns its result by changing that same parameter.
  ASSERT_EQ(F->DynParams->Count(), 1);
  EXPECT_EQ(F->DynParams->Items(0)->Name(), "NAME");
  EXPECT_EQ(F->DynParams->Items(0)->AsString(), "seven");
  F->DynParams->Items(0)->SetValue(String("picked"));
  F->Finish(true);
  EXPECT_EQ(DS->FieldByName("NAME")->AsString(), "picked");
  // Accepting writes the value and also posts the record, so the data set is not left in edit
  // mode.
  EXPECT_EQ(DS->State(), dsBrowse);
  EXPECT_EQ(E->Text(), "picked");
  // Lets the notice of this closing pass; otherwise the next press would be taken for the one that
  // closed the form, and nothing would open.
  ProcessPendingMessages();
  // A field that refuses the value: reported with the form still shown.
  DS->FieldByName("NAME")->SetOnSetText([](TField*, const String&) { throw EDatabaseError("refused"); });
  std::vector<String> Reported;
  bool ShownDuringReport = false;
  // The failure is reported through the application and does not leave Finish, so the handler
  // records both the message and whether the form was still on screen.
  Application()->SetOnException([&](TObject*, Exception* Err) {
    Reported.push_back(Err->Message());
    ShownDuringReport = F->Visible();
  });
  ASSERT_TRUE(Press(B));
  F->DynParams->Items(0)->SetValue(String("other"));
  EXPECT_NO_THROW(F->Finish(true));
  EXPECT_EQ(Reported, (std::vector<String>{"refused"}));
  EXPECT_TRUE(ShownDuringReport);
  EXPECT_FALSE(F->Visible());
  // After the refusal the edit is cancelled: text and field keep the value accepted before, and
  // the data set is back in browse state.
  EXPECT_EQ(E->Text(), "picked");
  EXPECT_EQ(DS->FieldByName("NAME")->AsString(), "picked");
  EXPECT_EQ(DS->State(), dsBrowse);
}

TEST_F(DBEditButtonsTest, TheFormReopensInTheSizeTheUserLeftIt) {
  auto* F = new TEditTestDropDownForm(Form);
  TEditButtonVx* B = AddButtonOpening(F);
  ASSERT_TRUE(Press(B));
  // Stands for a user resizing the form. On closing, 240 by 130 goes to the button, and the form
  // returns to its own 150 by 90, as other buttons may use it too.
  F->SetBounds(F->Left(), F->Top(), 240, 130);
  F->Finish(false);
  // The shared form is back in its own size; the button remembers the user's.
  EXPECT_EQ(F->Width(), 150);
  EXPECT_EQ(F->Height(), 90);
  EXPECT_EQ(B->DropDownFormParams()->FormWidth(), 240);
  ProcessPendingMessages();
  ASSERT_TRUE(Press(B));
  EXPECT_EQ(F->Width(), 240);
  EXPECT_EQ(F->Height(), 130);
  F->Finish(false);
}

TEST_F(DBEditButtonsTest, TheEllipsisButtonEditsTheTextInTheMemoEditor) {
  E->EditButton()->SetVisible(true);
  E->EditButton()->SetStyle(ebsEllipsisVx);
  ProcessPendingMessages();
  auto* Memo = static_cast<TMemoEditWinVx*>(TMemoEditWinVx::GetGlobalRef());
  String Shown;
  bool Done = false;
  // The editor holds up the code that opened it until it is closed, so the idle callback plays the
  // user: it reads the text, changes it and presses OK.
  Headless->SetOnIdle([&] {
    // Idle comes many times, also before the editor is up and after it was answered. Both
    // conditions together let the steps run exactly once.
    if (Done || !Memo->Visible()) return;
    Done = true;
    Shown = Memo->Memo1()->Lines()->Text();
    Memo->Memo1()->Lines()->SetText("edited");
    Memo->sbOkClick(Memo->sbOk());
  });
  const TPoint At = Control(E->EditButton())->ClientToScreen(TPoint(3, 3));
  Headless->Click(bmbLeft, At);
  ProcessPendingMessages();
  // The callback refers to locals of this test and must not outlive them.
  Headless->SetOnIdle(nullptr);
  EXPECT_TRUE(Done);
  // Compares the first five characters only, because the text of a line list can end with a line
  // break that the field does not have.
  EXPECT_EQ(Shown.substr(0, 5), "seven");
  EXPECT_EQ(E->Text(), "edited");
  EXPECT_EQ(DS->FieldByName("NAME")->AsString(), "edited");
}

TEST_F(DBEditButtonsTest, TheMemoEditorRoutineIsReplaceable) {
  E->EditButton()->SetVisible(true);
  E->EditButton()->SetStyle(ebsGlyphVx);
  ProcessPendingMessages();
  const TShowMemoEditDialogVxProc Saved = ShowMemoEditDialogVxProg;
  // Static, so that the replacement routine can set it without capturing anything.
  static bool AskedReadOnly = false;
  ShowMemoEditDialogVxProg = [](String& Text, TRect&, bool ReadOnly) {
    AskedReadOnly = ReadOnly;
    Text += "!";
    return true;
  };
  bool Handled = false;
  // Calls the default action directly. The routine appends "!" and returns true for accepted, so
  // "seven" becomes "seven!".
  DefaultDBEditVxEditButtonDefaultAction(E, E->EditButton(), Control(E->EditButton()), false, Handled);
  EXPECT_TRUE(Handled);
  EXPECT_FALSE(AskedReadOnly);
  EXPECT_EQ(E->Text(), "seven!");
  E->SetReadOnly(true);
  // The second call is about the flag alone: an edit that is read-only must hand that on to the
  // routine.
  DefaultDBEditVxEditButtonDefaultAction(E, E->EditButton(), Control(E->EditButton()), false, Handled);
  EXPECT_TRUE(AskedReadOnly);
  // The routine is a global variable, so the standard one is put back for the tests after this.
  ShowMemoEditDialogVxProg = Saved;
}

TEST_F(DBEditButtonsTest, ADropDownButtonWithoutAFormOpensTheSharedMemoForm) {
  E->EditButton()->SetVisible(true);
  ProcessPendingMessages();
  Focus(E);
  // The button names no form and keeps its standard style, so the press falls back to the shared
  // memo form, which opens without holding up the test.
  ASSERT_TRUE(Press(E->EditButton()));
  auto* Memo = static_cast<TMemoEditWinVx*>(TMemoEditWinVx::GetGlobalRef());
  EXPECT_TRUE(Memo->Visible());
  EXPECT_TRUE(Control(E->EditButton())->AlwaysDown());
  TEditButtonVx* ClosedButton = nullptr;
  TCustomForm* ClosedForm = nullptr;
  // Assigned after the form has opened: the event is looked up at closing, so it still gets the
  // button and the form.
  E->SetOnCloseDropDownForm([&](TControl*, TEditButtonVx* Btn, bool, TCustomForm* F, TDynVarsVx*) {
    ClosedButton = Btn;
    ClosedForm = F;
  });
  Memo->Memo1()->Lines()->SetText("dropped");
  Memo->sbOkClick(Memo->sbOk());
  ProcessPendingMessages();
  EXPECT_EQ(ClosedButton, E->EditButton());
  EXPECT_EQ(ClosedForm, Memo);
  EXPECT_FALSE(Memo->Visible());
  EXPECT_FALSE(Control(E->EditButton())->AlwaysDown());
  EXPECT_EQ(DS->FieldByName("NAME")->AsString(), "dropped");
}

// Real clicks: the one that opens the shared memo form, the one that
// closes it by taking the activation back (and so opens nothing), the next
// that opens it again.
TEST_F(DBEditButtonsTest, RealClicksOnTheButtonOfTheOpenMemoForm) {
  E->EditButton()->SetVisible(true);
  ProcessPendingMessages();
  auto* Memo = static_cast<TMemoEditWinVx*>(TMemoEditWinVx::GetGlobalRef());
  TEditButtonControlVx* C = Control(E->EditButton());
  // The middle of the button, in screen coordinates, where a real click goes.
  const TPoint At = C->ClientToScreen(TPoint(C->Width() / 2, C->Height() / 2));
  for (bool Shown : {true, false, true, false}) {
    Headless->Click(bmbLeft, At);
    // Processing messages after each click ends the closing completely, so the third click opens
    // the form and is not mistaken for the one that closed it.
    ProcessPendingMessages();
    EXPECT_EQ(Memo->Visible(), Shown);
    EXPECT_EQ(C->AlwaysDown(), Shown);
  }
}

TEST_F(DBEditButtonsTest, AReadOnlyEditOpensTheMemoFormReadOnlyAndTakesNothingBack) {
  E->EditButton()->SetVisible(true);
  E->SetReadOnly(true);
  ProcessPendingMessages();
  Focus(E);
  ASSERT_TRUE(Press(E->EditButton()));
  auto* Memo = static_cast<TMemoEditWinVx*>(TMemoEditWinVx::GetGlobalRef());
  ASSERT_TRUE(Memo->Visible());
  EXPECT_TRUE(Memo->ReadOnly());
  // Setting the lines by code gets past the read-only memo, so there is a changed text when OK is
  // pressed. The edit itself has to refuse it, and "seven" stays in both field and text.
  Memo->Memo1()->Lines()->SetText("changed");
  Memo->sbOkClick(Memo->sbOk());
  ProcessPendingMessages();
  EXPECT_EQ(DS->FieldByName("NAME")->AsString(), "seven");
  EXPECT_EQ(E->Text(), "seven");
}

}  // namespace
}  // namespace vx::test
