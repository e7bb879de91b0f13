// The message dialog as a real form: its controls, keys, clicks and pixels.

#include <memory>

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/tests/FormsTestSupport.h"

namespace vx::test {
namespace {

// Runs message dialogs as real forms and checks their controls, input and pixels. Tests build a
// form with CreateMessageDialog or let MessageDlg show one, look its controls up by component name
// through Find, and feed input from the headless backend's idle handler, because ShowModal doesn't
// return until the dialog ends. The scripted dialog responder is reset before and after each test,
// so no queued answer or logged question passes from one test to the next.
class DialogsFormTest : public TFormsTest {
 protected:
  void SetUp() override {
    TFormsTest::SetUp();
    HeadlessDialogResponder()->Reset();
  }
  void TearDown() override {
    HeadlessDialogResponder()->Reset();
    TFormsTest::TearDown();
  }
  // Gives null both for a missing component and for one that is not a TControl, so tests can use
  // it to check that a control is absent.
  static TControl* Find(TForm* F, const char* Name) { return dynamic_cast<TControl*>(F->FindComponent(Name)); }
};

TEST_F(DialogsFormTest, HoldsIconTextAndButtonsWithTheirCaptions) {
  std::unique_ptr<TForm> F(CreateMessageDialog("Save the changes?", mtConfirmation, mbYesNoCancel));
  EXPECT_EQ(F->Caption(), "Confirm");
  ASSERT_NE(Find(F.get(), "Image"), nullptr);
  ASSERT_NE(Find(F.get(), "Message"), nullptr);
  EXPECT_EQ(Find(F.get(), "Message")->Caption(), "Save the changes?");
  const std::pair<const char*, const char*> Buttons[] = {{"Yes", "&Yes"}, {"No", "&No"}, {"Cancel", "Cancel"}};
  // Starts below zero so that a first button placed at 0 still counts as further right.
  Integer LastLeft = -1;
  for (auto& [Name, Caption] : Buttons) {
    TControl* B = Find(F.get(), Name);
    ASSERT_NE(B, nullptr) << Name;
    EXPECT_EQ(B->Caption(), Caption);
    EXPECT_GT(B->Left(), LastLeft);  // in the order of the set
    LastLeft = B->Left();
    EXPECT_LE(B->Left() + B->Width(), F->ClientWidth());
  }
  EXPECT_EQ(Find(F.get(), "OK"), nullptr);
  EXPECT_EQ(F->ActiveControl(), Find(F.get(), "Yes"));
}

TEST_F(DialogsFormTest, CustomDialogsHaveNoIconAndTheApplicationTitle) {
  App->SetTitle("Orders");
  std::unique_ptr<TForm> F(CreateMessageDialog("Done.", mtCustom, TMsgDlgButtons{mbOK}));
  EXPECT_EQ(F->Caption(), "Orders");
  EXPECT_EQ(Find(F.get(), "Image"), nullptr);
  // The delete frees the form should the call return instead of raising.
  ExpectRaises<EInvalidOperation>([] { delete CreateMessageDialog("x", mtError, TMsgDlgButtons()); },
                                  "A message dialog needs at least one button");
}

TEST_F(DialogsFormTest, ClickingAButtonEndsTheModalLoop) {
  std::unique_ptr<TForm> F(CreateMessageDialog("Delete?", mtWarning, mbYesNo));
  TControl* No = Find(F.get(), "No");
  bool Clicked = false;
  // Must be set before ShowModal, which blocks this function. The flag keeps later idle calls from
  // clicking again.
  Headless->SetOnIdle([&] {
    if (Clicked) return;
    Clicked = true;
    Headless->Click(bmbLeft, No->ClientToScreen(TPoint(5, 5)));
  });
  EXPECT_EQ(F->ShowModal(), mrNo);
}

struct TKeyCase {
  const char* Name;
  TMsgDlgButtons Buttons;
  // A button outside Buttons, as mbHelp is in the cases below, names no usable default; Enter then
  // presses Yes or OK.
  TMsgDlgBtn Default;
  Word Key;
  TModalResult Result;
};

class DialogsFormKeys : public DialogsFormTest, public ::testing::WithParamInterface<TKeyCase> {};

TEST_P(DialogsFormKeys, EnterAndEscapePressTheDefaultAndCancelButtons) {
  const TKeyCase& C = GetParam();
  std::unique_ptr<TForm> F(CreateMessageDialog("?", mtConfirmation, C.Buttons, C.Default));
  Integer Step = 0;
  Headless->SetOnIdle([&] {
    if (Step++ == 0) Headless->KeyPress(C.Key);
  });
  EXPECT_EQ(F->ShowModal(), C.Result);
}

// Escape presses Cancel where there is one. With only Yes and No it presses No, so the same key
// gives mrCancel in one case and mrNo in the other.
INSTANTIATE_TEST_SUITE_P(Keys, DialogsFormKeys,
                         ::testing::Values(TKeyCase{"EnterYes", mbYesNoCancel, mbHelp, VK_RETURN, mrYes},
                                           TKeyCase{"EnterDefaultNo", mbYesNoCancel, mbNo, VK_RETURN, mrNo},
                                           TKeyCase{"EscapeCancel", mbYesNoCancel, mbHelp, VK_ESCAPE, mrCancel},
                                           TKeyCase{"EscapeNo", mbYesNo, mbHelp, VK_ESCAPE, mrNo},
                                           TKeyCase{"EnterOk", mbOKCancel, mbHelp, VK_RETURN, mrOk}),
                         [](const ::testing::TestParamInfo<TKeyCase>& I) { return I.param.Name; });

TEST_F(DialogsFormTest, MessageDlgShowsTheRealFormWhenTheScriptAsks) {
  HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::Form([&](TForm* F) {
    EXPECT_EQ(F->Caption(), "Error");
    EXPECT_EQ(F->ActiveControl(), Find(F, "Retry"));
    // Step lives inside the handler because this callback has returned by the time the handler
    // runs; a local captured by reference would be gone.
    Headless->SetOnIdle([this, Step = 0]() mutable {
      if (Step++ == 0) Headless->KeyPress(VK_RETURN);
    });
  }));
  EXPECT_EQ(MessageDlg("It failed.", mtError, mbAbortRetryIgnore, 0, mbRetry), mrRetry);
  ASSERT_EQ(HeadlessDialogResponder()->Questions().size(), 1u);
  EXPECT_EQ(HeadlessDialogResponder()->Questions()[0].Text, "It failed.");
}

// The screen's 0xRRGGBB of a colour.
UInt32 ScreenRgb(TColor Color) {
  // ColorToRGB turns system colours such as clBtnFace into real ones. Its result has red in the
  // low byte, so red and blue change places: 0x0000FF becomes 0xFF0000.
  const TColorRef C = ColorToRGB(Color);
  return ((C & 0xFF) << 16) | (C & 0xFF00) | ((C >> 16) & 0xFF);
}

TEST_F(DialogsFormTest, TheIconAndButtonsArePainted) {
  std::unique_ptr<TForm> F(CreateMessageDialog("Careful.", mtError, TMsgDlgButtons{mbOK}));
  // Show returns at once, unlike ShowModal, and Drain then handles the pending messages, so the
  // pixels are read after painting.
  F->Show();
  Drain();
  TControl* Icon = Find(F.get(), "Image");
  // The red disc of the error icon, left of its white cross.
  const TPoint P = Icon->ClientToScreen(TPoint(6, 16));
  EXPECT_EQ(Headless->ScreenPixel(P.X, P.Y), ScreenRgb(clRed));
  // The button face is the classic one.
  TControl* Ok = Find(F.get(), "OK");
  const TPoint Q = Ok->ClientToScreen(TPoint(Ok->Width() / 2, 4));
  EXPECT_EQ(Headless->ScreenPixel(Q.X, Q.Y), ScreenRgb(clBtnFace));
  F->Hide();
}

}  // namespace
}  // namespace vx::test
