// The "Customer" form of vx-screenshot driven end to end on the headless
// backend: real controls, input injected as the user gives it, the modal
// loop, and what the screen shows.

#include <ostream>
#include <string>
#include <vector>

#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Mask.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/tests/FormsTestSupport.h"
#include "platform/win/SystemInfo.h"
#include "tools/vx-screenshot/FormScene.h"

namespace vx::test {
namespace {

// Builds a fresh customer form for each test, feeds it keys, text and clicks through the headless
// backend, and checks focus, control states, modal results and screen pixels. The input helpers
// inject an event and then call Run, so the next check sees its effect. ShowModal does not return
// until the dialog ends, so modal tests go through RunModal, which injects their input from the
// idle handler. S holds the form and pointers to its controls, which are good until TearDown
// deletes the form.
class FormSceneTest : public TFormsTest {
 protected:
  void SetUp() override {
    TFormsTest::SetUp();
    S = BuildCustomerForm(App, 60, 40);
  }
  void TearDown() override {
    // The form goes before the base fixture is torn down, because it was built on that fixture's
    // App.
    delete S.Form;
    TFormsTest::TearDown();
  }

  void ShowForm() {
    S.Form->Show();
    Run();
  }
  void Run() { App->ProcessMessages(); }
  void Key(Word K, TKeyModifiers M = {}) {
    Headless->KeyPress(K, M);
    Run();
  }
  void Type(const String& Text) {
    Headless->TypeText(Text);
    Run();
  }
  void ClickAt(TControl* C, Integer X, Integer Y) {
    // The point is converted to screen coordinates because the backend injects input as the mouse
    // would, with no target control.
    Headless->Click(bmbLeft, C->ClientToScreen(TPoint(X, Y)));
    Run();
  }
  // The screen colour at a client point of a control, as a TColor.
  TColor At(TControl* C, Integer X, Integer Y) {
    Run();
    return Pixel(C, X, Y);
  }
  // Reads without running the queue, so CountColor can settle the painting once and then sample
  // many pixels of the same picture.
  TColor Pixel(TControl* C, Integer X, Integer Y) const {
    const TPoint P = C->ClientToScreen(TPoint(X, Y));
    const UInt32 Px = Headless->ScreenPixel(P.X, P.Y);
    // The screen keeps red in the high byte of its three, a TColor in the low one, so red and blue
    // change places: 0xFF0000 becomes 0x0000FF. Green stays, and the top byte is dropped.
    return static_cast<TColor>(((Px >> 16) & 0xFF) | (Px & 0xFF00) | ((Px & 0xFF) << 16));
  }
  // Runs the form modally, calling Step with the count of idle turns so far;
  // a loop that would not end gets mrAbort after a while.
  TModalResult RunModal(std::function<void(Integer)> Step) {
    Integer Turn = 0;
    // Step is copied into the handler, but Turn is captured by reference and lives in this call
    // only.
    Headless->SetOnIdle([this, Step, &Turn] {
      // The result is set before Step runs, so a stuck dialog ends with mrAbort and fails the
      // comparison instead of hanging the test run.
      if (Turn > 50) S.Form->SetModalResult(mrAbort);
      Step(Turn++);
    });
    const TModalResult R = S.Form->ShowModal();
    // The handler refers to the local Turn, so it must be removed before this function returns.
    Headless->SetOnIdle(nullptr);
    return R;
  }
  // Resolves system colour indexes to RGB, the form in which Pixel returns what is on the screen.
  static TColor Sys(TColor C) { return static_cast<TColor>(ColorToRGB(C)); }
  // How many pixels of the client rectangle R of C have colour Color.
  Integer CountColor(TControl* C, const TRect& R, TColor Color) {
    Run();
    Integer N = 0;
    for (Integer Y = R.Top; Y < R.Bottom; ++Y)
      for (Integer X = R.Left; X < R.Right; ++X)
        if (Pixel(C, X, Y) == Color) ++N;
    // Right and Bottom are exclusive, so a rectangle filled with Color gives exactly Width times
    // Height.
    return N;
  }
  // The box of a check box as the class library draws it: 13 pixels,
  // at the left and centred vertically.
  TRect CheckBoxBox(TCheckBox* C) const {
    // A client height of 17, for example, puts the top of the box at (17 - 13) / 2 = 2.
    const Integer Top = (C->ClientHeight() - 13) / 2;
    return TRect(0, Top, 13, Top + 13);
  }
  // The focused control, by its name (the radio group's buttons have none).
  String FocusedName() {
    TWinControl* C = S.Form->ActiveControl();
    if (!C) return "(none)";
    // The group's buttons are compared by pointer and reported by index, so the second one reads
    // "Payment[1]".
    for (Integer I = 0; I < S.Payment->ButtonCount(); ++I)
      if (C == S.Payment->Buttons(I)) return "Payment[" + std::to_string(I) + "]";
    return C->Name();
  }

  TCustomerForm S;
};

// ---------------------------------------------------------------------------
// Focus and tab order

TEST_F(FormSceneTest, TheFocusStartsInTheNameEdit) {
  ShowForm();
  EXPECT_EQ(S.Form->ActiveControl(), S.Name);
  EXPECT_TRUE(S.Name->Focused());
  EXPECT_EQ(GetFocus(), S.Name->Handle());
}

// Only the checked button of a group is a tab stop: Tab enters the group there.
TEST_F(FormSceneTest, OnlyTheCheckedRadioItemIsATabStop) {
  EXPECT_FALSE(S.Payment->Buttons(0)->TabStop());
  // The form starts with the second item checked; the tab stop then has to move along with the
  // choice.
  EXPECT_TRUE(S.Payment->Buttons(1)->TabStop());
  EXPECT_FALSE(S.Payment->Buttons(2)->TabStop());
  S.Payment->SetItemIndex(2);
  EXPECT_FALSE(S.Payment->Buttons(1)->TabStop());
  EXPECT_TRUE(S.Payment->Buttons(2)->TabStop());
}

TEST_F(FormSceneTest, TabVisitsTheControlsInTabOrderAndShiftTabGoesBack) {
  ShowForm();
  // The order starts after Name, which has the focus at first, and ends with it, so the twelve
  // steps close the circle. The radio group counts as one stop, at its checked button.
  const std::vector<String> Forward = {"Phone",  "Notes",  "Active", "Newsletter", "Payment[1]", "Country",
                                       "Groups", "Rating", "Pages",  "Ok",         "Cancel",     "Name"};
  for (const String& Expected : Forward) {
    Key(VK_TAB);
    EXPECT_EQ(FocusedName(), Expected);
    EXPECT_EQ(GetFocus(), S.Form->ActiveControl()->Handle()) << Expected;
  }
  // The focus is on Name, the last entry, so the way back starts one entry earlier, at Cancel, and
  // runs to Phone. The extra key after the loop returns to Name.
  for (auto It = Forward.rbegin() + 1; It != Forward.rend(); ++It) {
    Key(VK_TAB, TKeyModifiers{kmShift});
    EXPECT_EQ(FocusedName(), *It);
  }
  Key(VK_TAB, TKeyModifiers{kmShift});
  EXPECT_EQ(FocusedName(), "Name");
}

TEST_F(FormSceneTest, TabSendsExitEnterAndTheFocusMessagesInOrder) {
  std::vector<String> Log;
  for (TWinControl* C : std::vector<TWinControl*>{S.Name, S.Phone}) {
    C->SetOnEnter([&Log, C](TObject*) { Log.push_back(C->Name() + ":Enter"); });
    C->SetOnExit([&Log, C](TObject*) { Log.push_back(C->Name() + ":Exit"); });
    // The replacement sees each message first and must pass it on to WndProc, or the control would
    // no longer react to any message.
    C->SetWindowProc([&Log, C](TMessage& M) {
      if (M.Msg == WM_SETFOCUS) Log.push_back(C->Name() + ":WM_SETFOCUS");
      if (M.Msg == WM_KILLFOCUS) Log.push_back(C->Name() + ":WM_KILLFOCUS");
      C->WndProc(M);
    });
  }
  ShowForm();
  // Showing the form focuses the name edit, which writes entries of its own; only those of the Tab
  // are wanted.
  Log.clear();
  Key(VK_TAB);
  // Both window messages come before the two events: the focus has already changed when OnExit of
  // the old control runs.
  EXPECT_EQ(Log, (std::vector<String>{"Name:WM_KILLFOCUS", "Phone:WM_SETFOCUS", "Name:Exit", "Phone:Enter"}));
  // A Tab that moved the focus types nothing into either edit.
  EXPECT_EQ(S.Name->Text(), "Ada Lovelace");
  EXPECT_EQ(S.Phone->EditText(), "(___) ___-____");
  // The handlers hold the local log: the form's teardown must not reach them.
  for (TWinControl* C : std::vector<TWinControl*>{S.Name, S.Phone}) {
    C->SetWindowProc(nullptr);
    C->SetOnEnter(nullptr);
    C->SetOnExit(nullptr);
  }
}

TEST_F(FormSceneTest, TabIntoTheEditSelectsItsText) {
  ShowForm();
  // Leaves the edit and comes back with Tab, so the selection comes from entering by keyboard
  // rather than from showing the form.
  Key(VK_TAB, TKeyModifiers{kmShift});
  Key(VK_TAB);
  ASSERT_EQ(FocusedName(), "Name");
  EXPECT_EQ(S.Name->SelStart(), 0);
  // 12 is the whole of "Ada Lovelace", the space included.
  EXPECT_EQ(S.Name->SelLength(), 12);
}

// ---------------------------------------------------------------------------
// Default and cancel buttons in the modal loop

struct TModalKeyCase {
  // Also becomes the last part of the test's name, so it must be unique and hold only letters,
  // digits or underscores.
  const char* Name;
  const char* Focus;  // the control that has the focus when the key comes
  Word Key;
  TModalResult Result;
};
// Lets googletest print the case by name instead of dumping the bytes of the struct.
void PrintTo(const TModalKeyCase& C, std::ostream* Os) { *Os << C.Name; }

class FormSceneModalKeys : public FormSceneTest, public ::testing::WithParamInterface<TModalKeyCase> {};

TEST_P(FormSceneModalKeys, EnterAndEscapeEndTheModalLoop) {
  const TModalKeyCase& C = GetParam();
  // The case holds a component name rather than a pointer, because the parameters are created
  // before any form exists.
  auto* Focus = static_cast<TWinControl*>(S.Form->FindComponent(C.Focus));
  ASSERT_NE(Focus, nullptr);
  S.Form->SetActiveControl(Focus);
  EXPECT_EQ(RunModal([&](Integer Turn) {
              // The key is sent once, on the first idle turn, when the dialog is already up and
              // waiting for input.
              if (Turn == 0) Headless->KeyPress(C.Key);
            }),
            C.Result);
  // Ending the modal loop hides the form but does not destroy it; TearDown still does that.
  EXPECT_FALSE(S.Form->Visible());
}

// Enter goes to the default button unless another button has the focus, hence mrCancel on the
// focused Cancel. Escape gives mrCancel even when Ok has the focus.
INSTANTIATE_TEST_SUITE_P(Keys, FormSceneModalKeys,
                         ::testing::Values(TModalKeyCase{"EnterInTheEdit", "Name", VK_RETURN, mrOk},
                                           TModalKeyCase{"EscapeInTheEdit", "Name", VK_ESCAPE, mrCancel},
                                           TModalKeyCase{"EnterInTheMaskEdit", "Phone", VK_RETURN, mrOk},
                                           TModalKeyCase{"EnterInTheList", "Groups", VK_RETURN, mrOk},
                                           TModalKeyCase{"EscapeInTheCombo", "Country", VK_ESCAPE, mrCancel},
                                           TModalKeyCase{"EnterOnTheFocusedCancel", "Cancel", VK_RETURN, mrCancel},
                                           TModalKeyCase{"EscapeOnTheFocusedOk", "Ok", VK_ESCAPE, mrCancel}),
                         [](const ::testing::TestParamInfo<TModalKeyCase>& I) { return I.param.Name; });

// A memo that wants returns wants all the dialog keys, Escape too, as in
// the class library.
TEST_F(FormSceneTest, EnterAndEscapeInTheMemoStayInTheMemo) {
  S.Form->SetActiveControl(S.Notes);
  // No line count can be -1, so the test also fails if one of the keys ends the dialog before turn
  // 2.
  Integer LinesAfterKeys = -1;
  EXPECT_EQ(RunModal([&](Integer Turn) {
              if (Turn == 0) Headless->KeyPress(VK_RETURN);
              if (Turn == 1) Headless->KeyPress(VK_ESCAPE);
              if (Turn == 2) {
                // Turn 2 is reached only if neither key closed the dialog. The click on Cancel
                // then ends it, so mrCancel comes from the mouse and not from Escape.
                LinesAfterKeys = S.Notes->Lines()->Count();
                Headless->Click(bmbLeft, S.Cancel->ClientToScreen(TPoint(10, 10)));
              }
            }),
            mrCancel);
  // The count includes the line that Enter started in the memo.
  EXPECT_EQ(LinesAfterKeys, 4);
}

TEST_F(FormSceneTest, ClickingOkEndsTheModalLoopWithItsResult) {
  EXPECT_EQ(RunModal([&](Integer Turn) {
              if (Turn == 0) Headless->Click(bmbLeft, S.Ok->ClientToScreen(TPoint(10, 10)));
            }),
            mrOk);
}

TEST_F(FormSceneTest, WhatWasTypedIsThereWhenEnterEndsTheDialog) {
  String NameAtEnd, PhoneAtEnd;
  // Enter in the edit clicks the default button, so this handler sees the values while the dialog
  // is still closing.
  S.Ok->SetOnClick([&](TObject*) {
    NameAtEnd = S.Name->Text();
    PhoneAtEnd = S.Phone->Text();
  });
  EXPECT_EQ(RunModal([&](Integer Turn) {
              // One input per idle turn lets the form handle each before the next arrives; the Tab
              // must have moved the focus before the digits are typed. "Grace" replaces the old
              // name because the edit's text is selected when it gets the focus.
              if (Turn == 0) Headless->TypeText("Grace");
              if (Turn == 1) Headless->KeyPress(VK_TAB);
              if (Turn == 2) Headless->TypeText("0123456789");
              if (Turn == 3) Headless->KeyPress(VK_RETURN);
            }),
            mrOk);
  EXPECT_EQ(NameAtEnd, "Grace");
  // Only the digits were typed; the mask supplies the brackets, the space and the dash.
  EXPECT_EQ(PhoneAtEnd, "(012) 345-6789");
  EXPECT_EQ(S.Name->Text(), "Grace");
}

// ---------------------------------------------------------------------------
// Typing

TEST_F(FormSceneTest, TypingReplacesTheSelectedTextOfTheEdit) {
  std::vector<String> Changes;
  S.Name->SetOnChange([&](TObject*) { Changes.push_back(S.Name->Text()); });
  ShowForm();
  S.Name->SelectAll();
  Type("Grace Hopper");
  EXPECT_EQ(S.Name->Text(), "Grace Hopper");
  EXPECT_TRUE(S.Name->Modified());
  ASSERT_FALSE(Changes.empty());
  // Only the last change is compared, so the test does not depend on how many change events the
  // typing causes.
  EXPECT_EQ(Changes.back(), "Grace Hopper");
  Key(VK_BACK);
  EXPECT_EQ(S.Name->Text(), "Grace Hoppe");
}

struct TMaskTypingCase {
  const char* Name;
  const char* Typed;
  const char* EditText;
  const char* Text;  // the value: the literals kept (";1"), blanks as spaces
};
void PrintTo(const TMaskTypingCase& C, std::ostream* Os) { *Os << C.Name; }

class FormSceneMaskTyping : public FormSceneTest, public ::testing::WithParamInterface<TMaskTypingCase> {};

TEST_P(FormSceneMaskTyping, TheMaskEditTakesDigitsOnly) {
  const TMaskTypingCase& C = GetParam();
  ShowForm();
  // Phone follows Name in the tab order, so a single Tab reaches it.
  Key(VK_TAB);
  ASSERT_TRUE(S.Phone->Focused());
  Type(C.Typed);
  EXPECT_EQ(S.Phone->EditText(), C.EditText);
  EXPECT_EQ(S.Phone->Text(), C.Text);
}

// The mask has ten places. A refused letter does not use one up, so "55a5x123b4567" gives the same
// number as the digits alone, and of the twelve digits in the longest case the last two are
// dropped.
INSTANTIATE_TEST_SUITE_P(
    Typing, FormSceneMaskTyping,
    ::testing::Values(TMaskTypingCase{"AllDigits", "5551234567", "(555) 123-4567", "(555) 123-4567"},
                      TMaskTypingCase{"LettersRefused", "55a5x123b4567", "(555) 123-4567", "(555) 123-4567"},
                      TMaskTypingCase{"OnlyLetters", "abc", "(___) ___-____", "(   )    -    "},
                      TMaskTypingCase{"Partial", "555", "(555) ___-____", "(555)    -    "},
                      TMaskTypingCase{"TooMany", "555123456789", "(555) 123-4567", "(555) 123-4567"}),
    [](const ::testing::TestParamInfo<TMaskTypingCase>& I) { return I.param.Name; });

// ---------------------------------------------------------------------------
// Accelerators

struct TAccelCase {
  const char* Name;
  Word Key;
  const char* Focused;
};
void PrintTo(const TAccelCase& C, std::ostream* Os) { *Os << C.Name; }

class FormSceneAccelerators : public FormSceneTest, public ::testing::WithParamInterface<TAccelCase> {};

TEST_P(FormSceneAccelerators, AltAndTheUnderlinedLetterFocusTheLabelsControl) {
  const TAccelCase& C = GetParam();
  ShowForm();
  Key(VK_TAB);  // away from the name edit first
  // Alt with the letter moves the focus to the control that belongs to the label, since a label
  // cannot take the focus itself.
  Key(C.Key, TKeyModifiers{kmAlt});
  EXPECT_EQ(FocusedName(), C.Focused);
}

// The letters are virtual key codes, which for A to Z equal the capital letters, whatever the case
// in the caption.
INSTANTIATE_TEST_SUITE_P(Keys, FormSceneAccelerators,
                         ::testing::Values(TAccelCase{"Name", 'N', "Name"}, TAccelCase{"Phone", 'P', "Phone"},
                                           TAccelCase{"Notes", 'O', "Notes"}, TAccelCase{"Country", 'C', "Country"},
                                           TAccelCase{"Groups", 'G', "Groups"}),
                         [](const ::testing::TestParamInfo<TAccelCase>& I) { return I.param.Name; });

TEST_F(FormSceneTest, AltAndALetterNoControlHasChangesNothing) {
  ShowForm();
  Key('Z', TKeyModifiers{kmAlt});
  EXPECT_EQ(FocusedName(), "Name");
  // The text is checked as well as the focus: a letter with Alt must not be typed into the edit.
  EXPECT_EQ(S.Name->Text(), "Ada Lovelace");
}

TEST_F(FormSceneTest, TheAcceleratorOfACheckBoxFocusesAndTogglesIt) {
  ShowForm();
  Key('A', TKeyModifiers{kmAlt});
  EXPECT_EQ(FocusedName(), "Active");
  // The box starts checked, so one toggle clears it.
  EXPECT_EQ(S.Active->State(), cbUnchecked);
}

TEST_F(FormSceneTest, TheAcceleratorOfARadioItemChecksIt) {
  ShowForm();
  Key('K', TKeyModifiers{kmAlt});
  // For a radio item the accelerator both checks it and moves the focus to it, as a click would.
  EXPECT_EQ(S.Payment->ItemIndex(), 2);
  EXPECT_EQ(FocusedName(), "Payment[2]");
}

// ---------------------------------------------------------------------------
// Mouse

TEST_F(FormSceneTest, ClickingTheCheckBoxesCyclesTheirStates) {
  ShowForm();
  // x = 6 is about the middle of the 13 pixel box.
  ClickAt(S.Active, 6, 8);
  EXPECT_EQ(S.Active->State(), cbUnchecked);
  EXPECT_TRUE(S.Active->Focused());
  ClickAt(S.Active, 60, 8);  // on the caption
  EXPECT_EQ(S.Active->State(), cbChecked);
  // With AllowGrayed: grayed, checked, unchecked, grayed again.
  const std::vector<TCheckBoxState> Cycle = {cbChecked, cbUnchecked, cbGrayed};
  for (TCheckBoxState Expected : Cycle) {
    ClickAt(S.Newsletter, 6, 8);
    EXPECT_EQ(S.Newsletter->State(), Expected);
  }
}

TEST_F(FormSceneTest, ClickingARadioItemChecksItAlone) {
  Integer Clicks = 0;
  S.Payment->SetOnClick([&](TObject*) { ++Clicks; });
  ShowForm();
  TRadioButton* Invoice = S.Payment->Buttons(0);
  ClickAt(Invoice, 6, Invoice->ClientHeight() / 2);
  EXPECT_EQ(S.Payment->ItemIndex(), 0);
  EXPECT_TRUE(Invoice->Checked());
  EXPECT_FALSE(S.Payment->Buttons(1)->Checked());
  EXPECT_FALSE(S.Payment->Buttons(2)->Checked());
  EXPECT_TRUE(Invoice->Focused());
  // The old button loses its check in the same click, but the group reports one click and not one
  // for each button that changed.
  EXPECT_EQ(Clicks, 1);
}

TEST_F(FormSceneTest, ArrowsMoveTheCheckThroughTheRadioGroup) {
  ShowForm();
  // Starts from the checked item, the second one. Down then leads to index 2, and two steps up
  // lead through 1 to 0.
  S.Payment->Buttons(1)->SetFocus();
  Run();
  Key(VK_DOWN);
  EXPECT_EQ(S.Payment->ItemIndex(), 2);
  EXPECT_EQ(FocusedName(), "Payment[2]");
  Key(VK_UP);
  Key(VK_UP);
  EXPECT_EQ(S.Payment->ItemIndex(), 0);
  EXPECT_EQ(FocusedName(), "Payment[0]");
}

TEST_F(FormSceneTest, SpaceTogglesTheFocusedCheckBox) {
  ShowForm();
  S.Active->SetFocus();
  Run();
  // The space bar acts on the focused control, so the focus has to be there before the key is
  // sent.
  Key(VK_SPACE);
  EXPECT_EQ(S.Active->State(), cbUnchecked);
  Key(VK_SPACE);
  EXPECT_EQ(S.Active->State(), cbChecked);
}

TEST_F(FormSceneTest, ClickingTheSecondTabShowsItsPage) {
  ShowForm();
  // The rectangle is in the client coordinates of the page control, so its centre can be passed to
  // ClickAt unchanged.
  const TRect Tab = S.Pages->TabRect(1);
  ClickAt(S.Pages, (Tab.Left + Tab.Right) / 2, (Tab.Top + Tab.Bottom) / 2);
  EXPECT_EQ(S.Pages->ActivePage(), S.HistoryPage);
  EXPECT_TRUE(S.HistoryPage->Visible());
  // Showing a page hides the one that was active; the two are not left stacked on each other.
  EXPECT_FALSE(S.GeneralPage->Visible());
}

// ---------------------------------------------------------------------------
// What the screen shows

TEST_F(FormSceneTest, ButtonsHaveTheButtonFaceAndTheEditsTheWindowColour) {
  ShowForm();
  EXPECT_EQ(At(S.Ok, 8, 6), Sys(clBtnFace));
  EXPECT_EQ(At(S.Cancel, 8, 6), Sys(clBtnFace));
  // A spot near the lower left corner of the form, where its own background shows.
  EXPECT_EQ(At(S.Form, 4, S.Form->ClientHeight() - 4), Sys(clBtnFace));
  // Right of the text: the window colour, inside the border.
  EXPECT_EQ(At(S.Name, S.Name->ClientWidth() - 4, S.Name->ClientHeight() / 2), Sys(clWindow));
  EXPECT_EQ(At(S.Phone, S.Phone->ClientWidth() - 4, S.Phone->ClientHeight() / 2), Sys(clWindow));
  EXPECT_EQ(At(S.Notes, S.Notes->ClientWidth() - 4, S.Notes->ClientHeight() - 4), Sys(clWindow));
  // The focused edit shows its selected text highlighted.
  EXPECT_GT(CountColor(S.Name, TRect(2, 2, 40, S.Name->ClientHeight() - 2), Sys(clHighlight)), 20);
}

TEST_F(FormSceneTest, TheCheckMarkIsDrawnOnlyWhenChecked) {
  ShowForm();
  const TRect Box = CheckBoxBox(S.Active);
  // Two pixels of frame on each side come off the 13 pixel box, which leaves 9 by 9 for the mark.
  const TRect Inside(Box.Left + 2, Box.Top + 2, Box.Right - 2, Box.Bottom - 2);
  // A lower bound rather than an exact count, so the test does not fix the shape of the mark.
  EXPECT_GT(CountColor(S.Active, Inside, Sys(clWindowText)), 6);
  EXPECT_EQ(At(S.Active, Inside.Left, Inside.Top), Sys(clWindow));
  ClickAt(S.Active, 6, 8);
  ASSERT_EQ(S.Active->State(), cbUnchecked);
  EXPECT_EQ(CountColor(S.Active, Inside, Sys(clWindowText)), 0);
  // All 81 inner pixels must have the window colour, so no trace of the old mark may remain after
  // repainting.
  EXPECT_EQ(CountColor(S.Active, Inside, Sys(clWindow)), Inside.Width() * Inside.Height());
}

TEST_F(FormSceneTest, TheGrayedCheckBoxHasAGrayMarkOnTheButtonFace) {
  ShowForm();
  const TRect Box = CheckBoxBox(S.Newsletter);
  const TRect Inside(Box.Left + 2, Box.Top + 2, Box.Right - 2, Box.Bottom - 2);
  // The grayed mark is drawn in the shadow colour, so no pixel of the normal text colour may
  // appear, unlike in a checked box.
  EXPECT_EQ(CountColor(S.Newsletter, Inside, Sys(clWindowText)), 0);
  EXPECT_EQ(At(S.Newsletter, Inside.Left, Inside.Top), Sys(clBtnFace));
  EXPECT_GT(CountColor(S.Newsletter, Inside, Sys(clBtnShadow)), 6);
}

TEST_F(FormSceneTest, TheSelectedListItemIsHighlighted) {
  ShowForm();
  const TRect Item = S.Groups->ItemRect(1);
  // Sampled four pixels from the right edge at half height, away from the item's text, so the
  // background colour is what gets read.
  EXPECT_EQ(At(S.Groups, Item.Right - 4, (Item.Top + Item.Bottom) / 2), Sys(clHighlight));
  // The next item is the counterpart: the highlight must cover the selected row and no more.
  const TRect Other = S.Groups->ItemRect(2);
  EXPECT_EQ(At(S.Groups, Other.Right - 4, (Other.Top + Other.Bottom) / 2), Sys(clWindow));
}

}  // namespace
}  // namespace vx::test
