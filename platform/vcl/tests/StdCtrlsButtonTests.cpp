// Push buttons, check boxes, radio buttons, labels, static texts and group
// boxes on the headless backend: keys, mouse, dialog keys and characters,
// modal results, and their classic drawing.

#include "platform/rtl/Filer.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/tests/TestHelpers.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/tests/FormsTestSupport.h"
#include "platform/win/SystemInfo.h"

namespace vx::test {
namespace {

// Drives push buttons, check boxes, radio buttons, labels, static texts and group boxes with
// simulated input, then checks their events, states and screen pixels. A test typically places
// controls on the shared Form, shows it and focuses a control, because input needs a visible form.
// Keys and mouse actions enter through Headless, and Run dispatches the pending messages before an
// expectation reads the outcome. Mouse input is given in screen coordinates and pixel checks in
// client coordinates, so the helpers convert between them. The streaming test shows no form and
// works on the components alone.
class StdCtrlsTest : public TFormsTest {
 protected:
  void SetUp() override {
    TFormsTest::SetUp();
    Form = MakeForm();
  }
  // Form owns the new control, so a test need not delete it; Parent decides where it sits and, for
  // radio buttons, which group it joins. R holds edges rather than sizes: TRect(10, 10, 85, 35)
  // makes a control 75 wide and 25 high.
  template <class T>
  T* Add(const char* AName, const TRect& R, TWinControl* Parent = nullptr) {
    auto* C = new T(Form);
    C->SetName(AName);
    C->SetParent(Parent ? Parent : Form);
    C->SetBounds(R.Left, R.Top, R.Width(), R.Height());
    return C;
  }
  void ShowForm() {
    Form->Show();
    Run();
  }
  // Handlers and repaints may still be queued after an input call, so a test that talks to
  // Headless directly has to call this before it checks anything.
  void Run() { App->ProcessMessages(); }
  void Key(Word K, TKeyModifiers M = {}) {
    Headless->KeyPress(K, M);
    Run();
  }
  void ClickAt(TControl* C, Integer X, Integer Y) {
    Headless->Click(bmbLeft, C->ClientToScreen(TPoint(X, Y)));
    Run();
  }
  // The screen colour at a client point of a control, as a TColor.
  TColor At(TControl* C, Integer X, Integer Y) { return ScreenColorAt(C, X, Y); }
  // System colours such as clBtnFace are symbolic values, while a screen pixel is plain RGB. Both
  // sides have to be resolved before they can be compared.
  static TColor Sys(TColor C) { return static_cast<TColor>(ColorToRGB(C)); }

  TForm* Form = nullptr;
};

// ---------------------------------------------------------------------------
// Push buttons

TEST_F(StdCtrlsTest, ButtonClicksOnMouseUpInsideOnly) {
  auto* B = Add<TButton>("B", TRect(10, 10, 85, 35));
  Integer Clicks = 0;
  B->SetOnClick([&](TObject*) { ++Clicks; });
  ShowForm();
  ClickAt(B, 10, 10);
  EXPECT_EQ(Clicks, 1);
  EXPECT_TRUE(B->Focused());
  // Pressed, dragged off and released outside: no click.
  Headless->MouseDown(bmbLeft, B->ClientToScreen(TPoint(5, 5)));
  Run();
  EXPECT_TRUE(B->Pressed());
  // The button is 75 wide, so client x 200 lies outside it. The button shows as released although
  // the mouse button is still down, and the later release there must not count as a click.
  Headless->MouseMove(B->ClientToScreen(TPoint(200, 5)));
  Run();
  EXPECT_FALSE(B->Pressed());
  Headless->MouseUp(bmbLeft, B->ClientToScreen(TPoint(200, 5)));
  Run();
  EXPECT_EQ(Clicks, 1);
}

TEST_F(StdCtrlsTest, ButtonSpaceClicksOnKeyUp) {
  auto* B = Add<TButton>("B", TRect(10, 10, 85, 35));
  Integer Clicks = 0;
  B->SetOnClick([&](TObject*) { ++Clicks; });
  ShowForm();
  B->SetFocus();
  Run();
  // Key down and key up are sent apart here, because the Key helper sends both and would hide the
  // pressed state between them.
  Headless->KeyDown(VK_SPACE);
  Run();
  EXPECT_TRUE(B->Pressed());
  EXPECT_EQ(Clicks, 0);
  Headless->KeyUp(VK_SPACE);
  Run();
  EXPECT_FALSE(B->Pressed());
  EXPECT_EQ(Clicks, 1);
  // Perform calls the control directly instead of queueing, so the click has been counted when it
  // returns and no Run is needed.
  EXPECT_EQ(B->Perform(BM_CLICK), 0);
  EXPECT_EQ(Clicks, 2);
}

TEST_F(StdCtrlsTest, EnterAndEscapeReachTheDefaultAndCancelButtons) {
  auto* Edit = Add<TEdit>("E", TRect(10, 10, 110, 34));
  auto* Ok = Add<TButton>("Ok", TRect(10, 50, 85, 75));
  auto* Cancel = Add<TButton>("Cancel", TRect(100, 50, 175, 75));
  Edit->SetText("");
  Ok->SetDefault(true);
  Cancel->SetCancel(true);
  Integer OkClicks = 0, CancelClicks = 0;
  Ok->SetOnClick([&](TObject*) { ++OkClicks; });
  Cancel->SetOnClick([&](TObject*) { ++CancelClicks; });
  ShowForm();
  Edit->SetFocus();
  Run();
  // An edit does not handle Enter as a button would, so the default button is the active one while
  // the edit has the focus.
  EXPECT_TRUE(Ok->Active());
  Key(VK_RETURN);
  EXPECT_EQ(OkClicks, 1);
  Key(VK_ESCAPE);
  EXPECT_EQ(CancelClicks, 1);
  // Both keys were spent on the buttons; neither may leave a character in the edit.
  EXPECT_EQ(Edit->Text(), "");
  // A focused button takes over Enter from the default one.
  Cancel->SetFocus();
  Run();
  EXPECT_FALSE(Ok->Active());
  EXPECT_TRUE(Cancel->Active());
  // Enter now goes to the focused Cancel button: its count rises from 1 to 2 and the count of Ok
  // stays at 1.
  Key(VK_RETURN);
  EXPECT_EQ(OkClicks, 1);
  EXPECT_EQ(CancelClicks, 2);
  Edit->SetFocus();
  Run();
  EXPECT_TRUE(Ok->Active());
  // A disabled default button ignores Enter.
  Ok->SetEnabled(false);
  Key(VK_RETURN);
  EXPECT_EQ(OkClicks, 1);
}

TEST_F(StdCtrlsTest, ClickSetsTheFormsModalResult) {
  auto* B = Add<TButton>("B", TRect(10, 10, 85, 35));
  B->SetModalResult(mrRetry);
  ShowForm();
  // The form is shown without a modal loop, so this isolates the step in which a click copies the
  // button's modal result to its form.
  B->Click();
  EXPECT_EQ(Form->ModalResult(), mrRetry);
}

TEST_F(StdCtrlsTest, ShowModalReturnsTheModalResultOfTheButtonPressed) {
  struct TCase {
    const char* Name;
    Word Key;  // 0: a mouse click on the OK button
    TModalResult Expected;
  };
  const TCase Cases[] = {{"Enter", VK_RETURN, mrOk}, {"Escape", VK_ESCAPE, mrCancel}, {"Click", 0, mrOk}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TForm* F = MakeForm();
    auto* Ok = new TButton(F);
    Ok->SetParent(F);
    Ok->SetBounds(10, 10, 75, 25);
    Ok->SetCaption("OK");
    Ok->SetDefault(true);
    Ok->SetModalResult(mrOk);
    auto* Cancel = new TButton(F);
    Cancel->SetParent(F);
    Cancel->SetBounds(100, 10, 75, 25);
    Cancel->SetCaption("Cancel");
    Cancel->SetCancel(true);
    Cancel->SetModalResult(mrCancel);
    // ShowModal does not return until the form closes, so the input has to come from the idle
    // handler inside its loop. Idle can occur more than once; the flag is set before the input is
    // sent, so that even a nested idle call sends nothing more.
    bool Done = false;
    Headless->SetOnIdle([&] {
      if (Done) return;
      Done = true;
      if (C.Key) Headless->KeyPress(C.Key);
      else Headless->Click(bmbLeft, Ok->ClientToScreen(TPoint(5, 5)));
    });
    EXPECT_EQ(F->ShowModal(), C.Expected);
    // The handler refers to Done, Ok and C of this pass, so it is removed before the form is
    // deleted and those variables go out of scope.
    Headless->SetOnIdle(nullptr);
    delete F;
  }
}

TEST_F(StdCtrlsTest, ButtonAcceleratorClicksWithoutFocus) {
  auto* Edit = Add<TEdit>("E", TRect(10, 10, 110, 34));
  auto* B = Add<TButton>("B", TRect(10, 50, 85, 75));
  B->SetCaption("&Save");
  Integer Clicks = 0;
  B->SetOnClick([&](TObject*) { ++Clicks; });
  ShowForm();
  Edit->SetFocus();
  Run();
  // The accelerator clicks a push button but leaves the focus in the edit. A check box, by
  // contrast, also takes the focus.
  Key('S', {kmAlt});
  EXPECT_EQ(Clicks, 1);
  EXPECT_TRUE(Edit->Focused());
}

// ---------------------------------------------------------------------------
// Check boxes

TEST_F(StdCtrlsTest, CheckBoxSpaceAndClicksCycleTheStates) {
  // States lists what is expected after Space, a mouse click and Space again, starting from
  // unchecked. With grayed allowed the cycle is unchecked, grayed, checked, unchecked; otherwise
  // the box just toggles.
  struct TCase {
    bool AllowGrayed;
    TCheckBoxState States[3];
  };
  const TCase Cases[] = {{false, {cbChecked, cbUnchecked, cbChecked}},
                         {true, {cbGrayed, cbChecked, cbUnchecked}}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.AllowGrayed);
    auto* Box = Add<TCheckBox>(C.AllowGrayed ? "Gray" : "Plain", TRect(10, 10, 150, 27));
    Box->SetAllowGrayed(C.AllowGrayed);
    Integer Clicks = 0;
    Box->SetOnClick([&](TObject*) { ++Clicks; });
    ShowForm();
    Box->SetFocus();
    Run();
    Key(VK_SPACE);
    EXPECT_EQ(Box->State(), C.States[0]);
    ClickAt(Box, 5, 8);
    EXPECT_EQ(Box->State(), C.States[1]);
    Key(VK_SPACE);
    EXPECT_EQ(Box->State(), C.States[2]);
    // Three inputs give three events, so keyboard and mouse each run OnClick once per change.
    EXPECT_EQ(Clicks, 3);
    // Deleting the box frees its place for the next pass, which uses the same rectangle, and drops
    // the handler that refers to this pass's Clicks.
    delete Box;
  }
}

TEST_F(StdCtrlsTest, CheckBoxStateAndButtonMessages) {
  auto* Box = Add<TCheckBox>("Box", TRect(10, 10, 150, 27));
  Integer Clicks = 0;
  Box->SetOnClick([&](TObject*) { ++Clicks; });
  Box->SetChecked(true);
  EXPECT_EQ(Box->State(), cbChecked);
  EXPECT_EQ(Clicks, 1);  // setting it runs OnClick, as the class library does
  // Setting the value it already has is no change, so OnClick does not run again.
  Box->SetChecked(true);
  EXPECT_EQ(Clicks, 1);
  EXPECT_EQ(Box->Perform(BM_GETCHECK), static_cast<LRESULT>(BST_CHECKED));
  // The message reaches the grayed state although this test does not call SetAllowGrayed. Checked
  // is false for that state, so State is needed to tell grayed from unchecked.
  Box->Perform(BM_SETCHECK, BST_INDETERMINATE);
  EXPECT_EQ(Box->State(), cbGrayed);
  EXPECT_FALSE(Box->Checked());
  EXPECT_EQ(Box->Perform(BM_GETCHECK), static_cast<LRESULT>(BST_INDETERMINATE));
}

TEST_F(StdCtrlsTest, CheckBoxAcceleratorFocusesAndToggles) {
  auto* Edit = Add<TEdit>("E", TRect(10, 10, 110, 34));
  auto* Box = Add<TCheckBox>("Box", TRect(10, 50, 150, 67));
  Box->SetCaption("&Bold");
  ShowForm();
  Edit->SetFocus();
  Run();
  Key('B', {kmAlt});
  EXPECT_TRUE(Box->Checked());
  EXPECT_TRUE(Box->Focused());
}

// ---------------------------------------------------------------------------
// Radio buttons

TEST_F(StdCtrlsTest, CheckingARadioButtonUnchecksItsSiblingsOnly) {
  auto* Group = Add<TGroupBox>("G", TRect(10, 10, 200, 120));
  auto* A = Add<TRadioButton>("A", TRect(8, 20, 120, 37), Group);
  auto* B = Add<TRadioButton>("B", TRect(8, 40, 120, 57), Group);
  auto* Other = Add<TRadioButton>("Other", TRect(10, 130, 120, 147));
  // Other is checked before A and has the form as its parent, not the group box. If checking a
  // button cleared the whole form rather than its siblings, Other would lose its mark here.
  Other->SetChecked(true);
  A->SetChecked(true);
  EXPECT_TRUE(A->Checked());
  ShowForm();
  ClickAt(B, 5, 8);
  EXPECT_TRUE(B->Checked());
  EXPECT_FALSE(A->Checked());
  EXPECT_TRUE(Other->Checked());
  // Only the checked one of a group is a tab stop.
  EXPECT_TRUE(B->TabStop());
  EXPECT_FALSE(A->TabStop());
}

TEST_F(StdCtrlsTest, ArrowsMoveFocusAndCheckWithinTheGroup) {
  auto* A = Add<TRadioButton>("A", TRect(10, 10, 120, 27));
  auto* B = Add<TRadioButton>("B", TRect(10, 30, 120, 47));
  auto* C = Add<TRadioButton>("C", TRect(10, 50, 120, 67));
  Integer Clicks = 0;
  // The three buttons share one counter, so an event from a button that is being unchecked would
  // show up in the total as well.
  for (TRadioButton* R : {A, B, C}) R->SetOnClick([&](TObject*) { ++Clicks; });
  ShowForm();
  A->SetFocus();
  Run();
  struct TStep {
    Word Key;
    TRadioButton* Expected;
  };
  // Down and Right go forward, Up and Left go back, and both ends wrap: Down from C leads to A,
  // and Up from A leads to C.
  const TStep Steps[] = {{VK_DOWN, B}, {VK_RIGHT, C}, {VK_DOWN, A}, {VK_UP, C}, {VK_LEFT, B}};
  for (const TStep& S : Steps) {
    Key(S.Key);
    EXPECT_TRUE(S.Expected->Focused()) << S.Expected->Name();
    EXPECT_TRUE(S.Expected->Checked()) << S.Expected->Name();
    for (TRadioButton* R : {A, B, C}) EXPECT_EQ(R->Checked(), R == S.Expected) << R->Name();
  }
  // Five steps give five events: the newly checked button reports a click, while the one losing
  // its mark adds nothing.
  EXPECT_EQ(Clicks, 5);
}

// ---------------------------------------------------------------------------
// Labels, static texts and group boxes

TEST_F(StdCtrlsTest, LabelAcceleratorFocusesItsFocusControl) {
  auto* First = Add<TEdit>("First", TRect(10, 10, 110, 34));
  auto* Name = Add<TEdit>("Name", TRect(80, 50, 180, 74));
  auto* L = new TLabel(Form);
  L->SetParent(Form);
  L->SetBounds(10, 54, 60, 17);
  L->SetCaption("&Name:");
  L->SetFocusControl(Name);
  ShowForm();
  First->SetFocus();
  Run();
  // A label cannot take the focus itself, so its accelerator hands it to the focus control.
  Key('N', {kmAlt});
  EXPECT_TRUE(Name->Focused());
  // Without the accelerator shown, Alt+N does nothing.
  First->SetFocus();
  Run();
  // The focus was put back on First beforehand; had it stayed on Name, the next check could not
  // tell whether Alt+N was ignored.
  L->SetShowAccelChar(false);
  Key('N', {kmAlt});
  EXPECT_TRUE(First->Focused());
  // The focus control going away leaves no dangling reference.
  delete Name;
  EXPECT_EQ(L->FocusControl(), nullptr);
}

TEST_F(StdCtrlsTest, LabelAutoSizeFitsTheCaption) {
  auto* L = new TLabel(Form);
  L->SetParent(Form);
  // These bounds are far larger than the caption needs, so a width below 100 shows that setting
  // the caption resized the label. The limits are ranges because the exact width depends on the
  // font.
  L->SetBounds(10, 10, 200, 50);
  L->SetCaption("Hello");
  const Integer W = L->Width();
  EXPECT_GT(W, 10);
  EXPECT_LT(W, 100);
  EXPECT_LT(L->Height(), 30);
  L->SetCaption("Hello, wide world");
  EXPECT_GT(L->Width(), W);
  // Auto-sizing is switched off before the bounds are set again, or the caption "x" would shrink
  // the label and the width of 200 would be lost.
  L->SetAutoSize(false);
  L->SetBounds(10, 10, 200, 50);
  L->SetCaption("x");
  EXPECT_EQ(L->Width(), 200);
}

TEST_F(StdCtrlsTest, LabelLayoutPlacesTheTextVertically) {
  // InkTop and InkBottom tell whether text is expected in the first and the last 20 of the label's
  // 90 rows.
  struct TCase {
    TTextLayout Layout;
    bool InkTop, InkBottom;
  };
  const TCase Cases[] = {{tlTop, true, false}, {tlCenter, false, false}, {tlBottom, false, true}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(static_cast<int>(C.Layout));
    auto* L = new TLabel(Form);
    L->SetParent(Form);
    // With auto-sizing on, the label would shrink to the height of its text and the three layouts
    // would look alike.
    L->SetAutoSize(false);
    L->SetBounds(10, 10, 60, 90);
    L->SetCaption("MMMM");
    L->SetColor(clWhite);
    L->Font()->SetColor(clBlack);
    L->SetLayout(C.Layout);
    ShowForm();
    // Scans rows Y0 up to but not including Y1. Any pixel that is not the white background counts
    // as text, so blended edge pixels count too.
    auto InkIn = [&](Integer Y0, Integer Y1) {
      for (Integer Y = Y0; Y < Y1; ++Y)
        for (Integer X = 0; X < 40; ++X)
          if (At(L, X, Y) != clWhite) return true;
      return false;
    };
    EXPECT_EQ(InkIn(0, 20), C.InkTop);
    EXPECT_EQ(InkIn(70, 90), C.InkBottom);
    // Centred text expects no ink in either band, which an empty label would satisfy as well; this
    // makes sure that something was drawn.
    EXPECT_TRUE(InkIn(0, 90));
    delete L;
  }
}

TEST_F(StdCtrlsTest, StaticTextAcceleratorFocusesItsFocusControl) {
  auto* First = Add<TEdit>("First", TRect(10, 10, 110, 34));
  auto* Target = Add<TEdit>("Target", TRect(80, 50, 180, 74));
  auto* S = Add<TStaticText>("S", TRect(10, 54, 60, 71));
  S->SetCaption("&Target");
  S->SetFocusControl(Target);
  ShowForm();
  First->SetFocus();
  Run();
  Key('T', {kmAlt});
  EXPECT_TRUE(Target->Focused());
}

TEST_F(StdCtrlsTest, GroupBoxAcceleratorFocusesItsFirstControl) {
  auto* Outside = Add<TEdit>("Outside", TRect(10, 150, 110, 174));
  auto* G = Add<TGroupBox>("G", TRect(10, 10, 200, 120));
  G->SetCaption("&Options");
  auto* Inner = Add<TEdit>("Inner", TRect(10, 30, 100, 54), G);
  ShowForm();
  Outside->SetFocus();
  Run();
  // A group box passes the focus on to a control inside it. Outside holds the focus beforehand, so
  // Inner gains it through the accelerator.
  Key('O', {kmAlt});
  EXPECT_TRUE(Inner->Focused());
  // Aligned children keep clear of the caption's band.
  Inner->SetAlign(alTop);
  EXPECT_GT(Inner->Top(), 8);
}

// ---------------------------------------------------------------------------
// Drawing

TEST_F(StdCtrlsTest, ButtonFaceEdgesAndFocusRectangle) {
  auto* Other = Add<TEdit>("E", TRect(10, 100, 110, 124));
  auto* B = Add<TButton>("B", TRect(10, 10, 90, 40));
  // Without a caption no text can cover the sampled pixels. The button is 80 by 30, so its bottom
  // right pixel is (79, 29).
  B->SetCaption("");
  ShowForm();
  // The focus goes elsewhere first, because a focused button is drawn with an extra frame that
  // replaces the outer edge.
  Other->SetFocus();
  Run();
  // Raised: light top-left, dark bottom-right, the face inside.
  EXPECT_EQ(At(B, 15, 15), Sys(clBtnFace));
  EXPECT_EQ(At(B, 0, 0), Sys(clBtnHighlight));
  EXPECT_EQ(At(B, 1, 1), Sys(cl3DLight));
  EXPECT_EQ(At(B, 79, 29), Sys(cl3DDkShadow));
  EXPECT_EQ(At(B, 78, 28), Sys(clBtnShadow));
  // Focused: the dark default frame round it and a dotted focus rectangle inside.
  B->SetFocus();
  Run();
  EXPECT_EQ(At(B, 0, 0), Sys(clWindowFrame));
  EXPECT_EQ(At(B, 79, 15), Sys(clWindowFrame));
  Integer Dots = 0;
  // The row covers 72 pixels. A dotted line colours about half of them, so the limits of 20 and 60
  // rule out both a missing line and a solid one.
  for (Integer X = 4; X < 76; ++X)
    if (At(B, X, 4) != Sys(clBtnFace)) ++Dots;
  EXPECT_GT(Dots, 20);
  EXPECT_LT(Dots, 60);
  // Pressed: the face is drawn flat, shadow frame inside the dark one.
  Headless->MouseDown(bmbLeft, B->ClientToScreen(TPoint(40, 15)));
  Run();
  EXPECT_EQ(At(B, 1, 1), Sys(clBtnShadow));
  EXPECT_EQ(At(B, 2, 2), Sys(clBtnFace));
  Headless->MouseUp(bmbLeft, B->ClientToScreen(TPoint(40, 15)));
  Run();
}

TEST_F(StdCtrlsTest, CheckMarkAndRadioDotAreDrawnWhenChecked) {
  auto* Box = Add<TCheckBox>("Box", TRect(10, 10, 150, 27));
  auto* Radio = Add<TRadioButton>("Radio", TRect(10, 40, 150, 57));
  ShowForm();
  // Counts nearly black pixels, with all three channels below 0x40, in the inner 7 by 7 of a 13
  // pixel mark centred vertically. With a height of 17, Y0 is 2, so rows 5 to 11 and columns 3 to
  // 9 are read.
  auto Dark = [&](TControl* C) {
    Integer N = 0;
    const Integer Y0 = (C->Height() - 13) / 2;
    for (Integer Y = Y0 + 3; Y < Y0 + 10; ++Y)
      for (Integer X = 3; X < 10; ++X) {
        const TColor P = At(C, X, Y);
        if ((P & 0xFF) < 0x40 && ((P >> 8) & 0xFF) < 0x40 && ((P >> 16) & 0xFF) < 0x40) ++N;
      }
    return N;
  };
  EXPECT_EQ(Dark(Box), 0);
  EXPECT_EQ(Dark(Radio), 0);
  // The inside of an unchecked box is the window colour.
  EXPECT_EQ(At(Box, 6, 8), Sys(clWindow));
  Box->SetChecked(true);
  Radio->SetChecked(true);
  EXPECT_GT(Dark(Box), 5);
  EXPECT_GT(Dark(Radio), 5);
  // Grayed: a check mark, but not in the window text colour's black.
  Box->SetState(cbGrayed);
  EXPECT_EQ(Dark(Box), 0);
  Integer Gray = 0;
  // The mark may be drawn in either of two system greys, so both are counted.
  for (Integer Y = 4; Y < 13; ++Y)
    for (Integer X = 3; X < 10; ++X)
      if (At(Box, X, Y) == Sys(clBtnShadow) || At(Box, X, Y) == Sys(clGrayText)) ++Gray;
  EXPECT_GT(Gray, 5);
}

TEST_F(StdCtrlsTest, GroupBoxDrawsAnEtchedFrameBelowItsCaption) {
  auto* G = Add<TGroupBox>("G", TRect(10, 10, 200, 120));
  G->SetCaption("Title");
  ShowForm();
  // The etched line: shadow, then highlight; broken by the caption near the left.
  const Integer H = G->Height();
  Integer LineY = -1;
  // The frame's row depends on the caption's height, so it is searched for at x 150, well to the
  // right of the short caption. LineY stays -1 when nothing is found, which the assertion below
  // rejects too.
  for (Integer Y = 0; Y < 20 && LineY < 0; ++Y)
    if (At(G, 150, Y) == Sys(clBtnShadow)) LineY = Y;
  ASSERT_GE(LineY, 3);
  EXPECT_EQ(At(G, 150, LineY + 1), Sys(clBtnHighlight));
  EXPECT_EQ(At(G, 0, 60), Sys(clBtnShadow));
  EXPECT_EQ(At(G, 1, 60), Sys(clBtnHighlight));
  // The etched pair keeps its order at the bottom: with a height of 110, shadow is in row 108 and
  // highlight in row 109.
  EXPECT_EQ(At(G, 100, H - 2), Sys(clBtnShadow));
  EXPECT_EQ(At(G, 100, H - 1), Sys(clBtnHighlight));
  Integer Broken = 0;
  // The caption interrupts the line somewhere in these 20 columns. More than five differing pixels
  // suffice, as the exact gap depends on the font.
  for (Integer X = 10; X < 30; ++X)
    if (At(G, X, LineY) != Sys(clBtnShadow)) ++Broken;
  EXPECT_GT(Broken, 5);
  EXPECT_EQ(At(G, 100, 60), Sys(clBtnFace));
}

// ---------------------------------------------------------------------------
// Streaming

TEST_F(StdCtrlsTest, PublishedPropertiesStreamAndReadBack) {
  auto* B = Add<TButton>("OkButton", TRect(10, 10, 85, 35));
  B->SetCaption("OK");
  B->SetDefault(true);
  B->SetModalResult(mrOk);
  auto* Box = Add<TCheckBox>("Box", TRect(10, 50, 150, 67));
  Box->SetAllowGrayed(true);
  Box->SetState(cbGrayed);
  Box->SetAlignment(taLeftJustify);
  auto* L = new TLabel(Form);
  L->SetCaption("&Name");
  L->SetLayout(tlCenter);
  EXPECT_EQ(GetEnumProp(Box, "State"), "cbGrayed");
  // The list type is spelled out because three different pointer types give the compiler no common
  // type to deduce.
  for (TComponent* C : std::initializer_list<TComponent*>{B, Box, L}) {
    TMemoryStream S;
    WriteComponent(S, C);
    // Writing leaves the position at the end of the stream, so it must return to the start before
    // reading.
    S.SetPosition(0);
    // Creating through the class reference yields the same class as the source. The copy has no
    // owner, so the loop deletes it, and the values checked below must come from the stream
    // because no setter is called on it.
    TComponent* Copy = static_cast<TComponent*>(C->ClassType()->Create(nullptr));
    ReadComponent(S, Copy);
    if (auto* CB = dynamic_cast<TButton*>(Copy)) {
      EXPECT_EQ(CB->Caption(), "OK");
      EXPECT_TRUE(CB->Default());
      EXPECT_EQ(CB->ModalResult(), mrOk);
    } else if (auto* CX = dynamic_cast<TCheckBox*>(Copy)) {
      EXPECT_EQ(CX->State(), cbGrayed);
      EXPECT_TRUE(CX->AllowGrayed());
      EXPECT_EQ(CX->Alignment(), taLeftJustify);
    } else if (auto* CL = dynamic_cast<TLabel*>(Copy)) {
      EXPECT_EQ(CL->Caption(), "&Name");
      EXPECT_EQ(CL->Layout(), tlCenter);
    } else {
      // Without this branch a copy of an unexpected class would skip the checks and the test would
      // still pass.
      ADD_FAILURE() << "not read back";
    }
    delete Copy;
  }
}

}  // namespace
}  // namespace vx::test
