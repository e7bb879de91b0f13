// Speed buttons and bitmap buttons: groups of switches, flat hot tracking,
// glyph layout and the standard kinds.

#include "platform/rtl/tests/TestHelpers.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/tests/FormsTestSupport.h"

namespace vx::test {
namespace {

// Puts speed and bitmap buttons on a headless form, injects mouse and key input, and checks
// states, click counts and pixels. Speed builds a button on the shared Form whose OnClick adds to
// Clicks, and ClickOn sends it a full click. Injected input takes effect when Run pumps the
// message queue, so a test calls Run between an injected event and the expectation that depends on
// it. Tests that click or read pixels show the form first. SetUp runs the base fixture before it
// makes the form.
class ButtonsTest : public TFormsTest {
 protected:
  void SetUp() override {
    TFormsTest::SetUp();
    Form = MakeForm();
  }
  TSpeedButton* Speed(Integer X, Integer Group = 0) {
    auto* B = new TSpeedButton(Form);
    B->SetParent(Form);
    B->SetBounds(X, 10, 23, 22);
    B->SetGroupIndex(Group);
    B->SetOnClick([this](TObject*) { ++Clicks; });
    return B;
  }
  void Run() { App->ProcessMessages(); }
  void ClickOn(TControl* C) {
    Headless->Click(bmbLeft, C->ClientToScreen(TPoint(5, 5)));
    Run();
  }
  TColor At(TControl* C, Integer X, Integer Y) { return ScreenColorAt(C, X, Y); }
  // Turns a system colour such as clBtnFace into its RGB value, because pixels read back from the
  // screen are plain RGB. Literal colours such as clRed are compared directly.
  static TColor Sys(TColor C) { return static_cast<TColor>(ColorToRGB(C)); }
  TForm* Form = nullptr;
  Integer Clicks = 0;
};

TEST_F(ButtonsTest, PlainSpeedButtonClicksAndComesBackUp) {
  auto* B = Speed(10);
  Form->Show();
  Run();
  Headless->MouseDown(bmbLeft, B->ClientToScreen(TPoint(5, 5)));
  Run();
  EXPECT_EQ(B->State(), bsDown);
  Headless->MouseUp(bmbLeft, B->ClientToScreen(TPoint(5, 5)));
  Run();
  EXPECT_EQ(B->State(), bsUp);
  EXPECT_EQ(Clicks, 1);
  B->SetDown(true);  // only a grouped button stays down
  EXPECT_FALSE(B->Down());
}

TEST_F(ButtonsTest, ReleasingJustOutsideTheButtonDoesNotClick) {
  // The button is in a group, so a release wrongly taken as a click would leave it down. On a
  // plain button Down would be false either way.
  auto* B = Speed(10, 1);
  Form->Show();
  Run();
  // The first row below the button is outside it, as the first column right of it is.
  for (const TPoint P : {TPoint(5, B->Height()), TPoint(B->Width(), 5)}) {
    Headless->MouseDown(bmbLeft, B->ClientToScreen(TPoint(5, 5)));
    Run();
    Headless->MouseMove(B->ClientToScreen(P));
    Run();
    // The button already comes up while the mouse is still held, as soon as the pointer leaves it.
    EXPECT_EQ(B->State(), bsUp);
    Headless->MouseUp(bmbLeft, B->ClientToScreen(P));
    Run();
    EXPECT_FALSE(B->Down());
    EXPECT_EQ(B->State(), bsUp);
  }
  EXPECT_EQ(Clicks, 0);
}

TEST_F(ButtonsTest, GroupedButtonsHoldOneDown) {
  auto* A = Speed(10, 1);
  auto* B = Speed(40, 1);
  auto* Other = Speed(70, 2);
  // A button of group 2 that is already down shows that clicks in group 1 leave other groups
  // alone.
  Other->SetDown(true);
  Form->Show();
  Run();
  ClickOn(A);
  EXPECT_TRUE(A->Down());
  EXPECT_EQ(A->State(), bsExclusive);
  ClickOn(B);
  EXPECT_TRUE(B->Down());
  EXPECT_FALSE(A->Down());
  EXPECT_TRUE(Other->Down());
  // Without AllowAllUp the last one down stays down.
  ClickOn(B);
  EXPECT_TRUE(B->Down());
  // The third click changed no state, yet OnClick still came.
  EXPECT_EQ(Clicks, 3);
  // AllowAllUp spreads to the group and lets it come up.
  A->SetAllowAllUp(true);
  EXPECT_TRUE(B->AllowAllUp());
  ClickOn(B);
  EXPECT_FALSE(B->Down());
  EXPECT_FALSE(A->Down());
}

TEST_F(ButtonsTest, FlatButtonShowsItsEdgeOnlyUnderTheMouse) {
  auto* B = Speed(10);
  B->SetFlat(true);
  B->SetTransparent(false);
  Form->Show();
  Run();
  EXPECT_EQ(At(B, 0, 0), Sys(clBtnFace));
  Headless->MouseMove(B->ClientToScreen(TPoint(10, 10)));
  Run();
  EXPECT_TRUE(B->MouseInControl());
  EXPECT_EQ(At(B, 0, 0), Sys(clBtnHighlight));
  // The button is 23 by 22, so (22, 21) is its last pixel and lies on the dark bottom-right edge.
  EXPECT_EQ(At(B, 22, 21), Sys(clBtnShadow));
  Headless->MouseMove(TPoint(1900, 1000));
  Run();
  EXPECT_EQ(At(B, 0, 0), Sys(clBtnFace));
}

TEST_F(ButtonsTest, GlyphLayoutPlacesGlyphAndCaption) {
  TButtonGlyph G;
  TBitmap Bmp(32, 16);  // two 16x16 images
  G.SetGlyph(&Bmp);
  // The count was not set: a 32 wide, 16 high bitmap is taken as 32 / 16 = 2 square images.
  EXPECT_EQ(G.NumGlyphs(), 2);
  EXPECT_EQ(G.GlyphSize(), TSize(16, 16));
  TFont Font;
  struct TCase {
    TButtonLayout Layout;
    Integer Margin, Spacing;
    bool GlyphFirst, Horizontal;
  };
  const TCase Cases[] = {{blGlyphLeft, -1, 4, true, true},
                         {blGlyphRight, -1, 4, false, true},
                         {blGlyphTop, 2, 4, true, false},
                         {blGlyphBottom, 2, -1, false, false}};
  const TRect Client(0, 0, 120, 80);
  for (const TCase& C : Cases) {
    SCOPED_TRACE(static_cast<int>(C.Layout));
    TPoint GP;
    TRect Text;
    G.CalcLayout(Client, &Font, "Caption", C.Layout, C.Margin, C.Spacing, GP, Text, false);
    if (C.Horizontal) {
      EXPECT_EQ(C.GlyphFirst, GP.X < Text.Left);
      if (C.Spacing >= 0) {
        EXPECT_EQ(C.GlyphFirst ? Text.Left - (GP.X + 16) : GP.X - Text.Right, C.Spacing);
      }
      // Margin -1 centres the pair.
      const Integer L = std::min(GP.X, Text.Left), R = std::max(GP.X + 16, Text.Right);
      // Compares the free space on both sides of the pair. An odd remainder cannot be halved
      // evenly, so a difference of one pixel is allowed.
      EXPECT_LE(std::abs(L - (Client.Right - R)), 1);
    } else {
      EXPECT_EQ(C.GlyphFirst, GP.Y < Text.Top);
      // The margin is measured from the edge the glyph is next to. With blGlyphBottom and a client
      // height of 80, a margin of 2 puts the glyph at Y = 62, since 80 - (62 + 16) = 2.
      EXPECT_EQ(C.GlyphFirst ? GP.Y : Client.Bottom - (GP.Y + 16), C.Margin);
    }
  }
  ExpectRaises<EInvalidOperation>([&] { G.SetNumGlyphs(5); }, "Invalid property value");
}

TEST_F(ButtonsTest, SpeedButtonDrawsItsGlyph) {
  auto* B = Speed(10);
  B->SetBounds(10, 10, 40, 40);
  TBitmap Bmp(16, 16);
  Bmp.Canvas()->Brush()->SetColor(clFuchsia);
  Bmp.Canvas()->FillRect(TRect(0, 0, 16, 16));
  Bmp.Canvas()->Brush()->SetColor(clRed);
  Bmp.Canvas()->FillRect(TRect(4, 4, 12, 12));
  B->SetGlyph(&Bmp);
  Form->Show();
  Run();
  // A 16 pixel glyph centred in 40 pixels starts at 12. Point (20, 20) is then glyph pixel (8, 8)
  // in the red square, and (13, 13) is glyph pixel (1, 1) in the fuchsia border.
  EXPECT_EQ(At(B, 20, 20), clRed);
  // The glyph's bottom-left colour is transparent.
  EXPECT_EQ(At(B, 13, 13), Sys(clBtnFace));
  B->SetEnabled(false);
  EXPECT_NE(At(B, 20, 20), clRed);
}

TEST_F(ButtonsTest, BitBtnKindsGiveCaptionResultAndRole) {
  struct TCase {
    TBitBtnKind Kind;
    const char* Caption;
    TModalResult Result;
    bool Default, Cancel;
  };
  const TCase Cases[] = {{bkOK, "OK", mrOk, true, false},          {bkCancel, "Cancel", mrCancel, false, true},
                         {bkYes, "&Yes", mrYes, true, false},      {bkNo, "&No", mrNo, false, true},
                         {bkRetry, "&Retry", mrRetry, false, false}, {bkAll, "&All", mrAll, false, false}};
  for (const TCase& C : Cases) {
    auto* B = new TBitBtn(Form);
    B->SetKind(C.Kind);
    EXPECT_EQ(B->Caption(), C.Caption);
    EXPECT_EQ(B->ModalResult(), C.Result);
    EXPECT_EQ(B->Default(), C.Default);
    EXPECT_EQ(B->Cancel(), C.Cancel);
    delete B;
  }
}

TEST_F(ButtonsTest, BitBtnInAModalFormEndsItWithItsResult) {
  TForm* F = MakeForm();
  auto* Yes = new TBitBtn(F);
  Yes->SetParent(F);
  Yes->SetBounds(10, 10, 75, 25);
  Yes->SetKind(bkYes);
  auto* No = new TBitBtn(F);
  No->SetParent(F);
  No->SetBounds(100, 10, 75, 25);
  No->SetKind(bkNo);
  bool Done = false;
  // ShowModal does not return until the form ends, so the key has to come from the idle callback
  // that runs inside it. Done keeps later idle calls from pressing it again. Escape goes to the
  // button with Cancel set, which bkNo does, hence mrNo.
  Headless->SetOnIdle([&] {
    if (Done) return;
    Done = true;
    Headless->KeyPress(VK_ESCAPE);
  });
  EXPECT_EQ(F->ShowModal(), mrNo);
  // The callback refers to the local Done, so it must be removed before the test returns.
  Headless->SetOnIdle(nullptr);
  // bkClose closes the form when clicked.
  auto* Close = new TBitBtn(Form);
  Close->SetParent(Form);
  Close->SetKind(bkClose);
  Form->Show();
  Run();
  EXPECT_TRUE(Form->Visible());
  Close->Click();
  Run();
  EXPECT_FALSE(Form->Visible());
}

}  // namespace
}  // namespace vx::test
