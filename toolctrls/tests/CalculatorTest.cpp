// The calculator: its buttons from the form resource, the engine by tables
// of key sequences, the clipboard and the wheel, and the two popups.

#include <gtest/gtest.h>

#include "platform/backend/HeadlessBackend.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/tests/TestHelpers.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Headless.h"
#include "platform/win/Windows.h"
#include "toolctrls/CalculatorVx.h"

namespace vx::test {
namespace {

// Feeds the keys of a sequence; "\r" is Enter, "\b" backspace.
void Type(TCalculatorVx& C, const String& Keys) {
  // Each byte goes in as one key, so a sequence has to be ASCII. The step through unsigned char
  // keeps a byte of 0x80 or more from widening as a negative number where char is signed.
  for (char K : Keys) C.ProcessKey(static_cast<Char>(static_cast<unsigned char>(K)));
}

TEST(Calculator, ButtonsComeFromTheFormResource) {
  TCalculatorVx C(nullptr);
  EXPECT_EQ(C.ClientWidth(), 233);
  EXPECT_EQ(C.ClientHeight(), 154);
  EXPECT_EQ(C.TextHeight(), 13);
  EXPECT_EQ(C.DisplayText(), "0");
  Integer Buttons = 0;
  // The buttons are counted among the components the calculator owns; the cast passes over those
  // of another class, so the expected 23 is the number of buttons alone.
  for (Integer I = 0; I < C.ComponentCount(); ++I)
    if (auto* B = dynamic_cast<TSpeedButtonVx*>(C.Components(I))) {
      ++Buttons;
      EXPECT_EQ(B->Style(), ebsGlyphVx);
      EXPECT_TRUE(B->Flat());
      const String Cap = B->Caption();
      // A caption outside this list must be blue. The caption is added to the failure text, since
      // the loop index would not tell which button was wrong.
      const bool Red = Cap == "Cancel" || Cap == "+" || Cap == "-" || Cap == "*" || Cap == "/" || Cap == "Ok" ||
                       Cap == "<-" || Cap == "C";
      EXPECT_EQ(B->Font()->Color(), Red ? clRed : clBlue) << Cap;
    }
  EXPECT_EQ(Buttons, 23);
  EXPECT_EQ(C.EqualButton()->Caption(), "Ok");
  EXPECT_EQ(C.EqualButton()->Tag(), 23);
  // A button's Tag is its index into TagToCharArray, which holds the key it stands for. The Ok
  // button has Tag 23 and so the key '=', whatever caption it shows at the time.
  EXPECT_EQ(TagToCharArray[C.EqualButton()->Tag()], U'=');
  EXPECT_EQ(GetClass("TSpeedButtonVx"), TSpeedButtonVx::StaticClass());
  // The font and the display's frame come from the resource too.
  EXPECT_EQ(C.Font()->Name(), "Tahoma");
  // A negative height measures the characters without their internal leading: 8 points at 96 dpi
  // are 8 * 96 / 72 = 10.67, rounded to 11 pixels.
  EXPECT_EQ(C.Font()->Height(), -11);
  EXPECT_EQ(C.Font()->Color(), clWindowText);
  EXPECT_EQ(C.Panel()->BorderWidth(), 2);
  EXPECT_EQ(C.TextBox()->BoundsRect(), TRect(0, 0, 218, 17));
}

// Percent depends on the pending operator: 200+10% adds a tenth of 200 and gives 220, while 50*10%
// gives 5. A second operator computes the first one, so 9*9-1= goes through 81 to 80. After an
// error, digits and operators are ignored until C clears it.
TEST(Calculator, KeySequences) {
  const struct {
    const char* Keys;
    const char* Display;
    // The caption expected on the equal button: "=" once the second operand has a digit, otherwise
    // "Ok". After "5+." it is still "Ok", and the 5 in "5+.5" turns it to "=".
    const char* Equal;
  } Cases[] = {
      {"5+3", "3", "="},
      {"5+3=", "8", "Ok"},
      {"200+10%", "220", "Ok"},
      {"50*10%", "5", "Ok"},
      {"1/0=", "Error", "Ok"},
      {"1/0=5+", "Error", "Ok"},
      {"1/0=5C", "0", "Ok"},
      {"5+.", "0.", "Ok"},
      {"5+.5", "0.5", "="},
      {"5+.5=", "5.5", "Ok"},
      {"0-5", "5", "="},
      {"0-5=", "-5", "Ok"},
      {"0*7=", "0", "Ok"},
      {"12\b", "1", "Ok"},
      {"1\b", "0", "Ok"},
      {"5I\b", "0", "Ok"},
      {"4S", "2", "Ok"},
      {"4IS", "Error", "Ok"},
      {"4R", "0.25", "Ok"},
      {"0R", "Error", "Ok"},
      {"3I", "-3", "Ok"},
      {"9*9-1=", "80", "Ok"},
      {"1234567890123456789", "123456789012345", "Ok"},
      {"1.23456789012345678", "1.2345678901234", "Ok"},
      {"2/3=", "0.666666666666667", "Ok"},
      {"7x", "7", "Ok"},
      {"7c", "0", "Ok"},
      {"8\x1b", "0", "Ok"},
  };
  FormatSettings().DecimalSeparator = U'.';
  for (const auto& C : Cases) {
    // A new calculator for each row, so that a pending operator or an error state does not leak
    // into the next sequence.
    TCalculatorVx Calc(nullptr);
    Type(Calc, C.Keys);
    EXPECT_EQ(Calc.DisplayText(), C.Display) << C.Keys;
    EXPECT_EQ(Calc.EqualButton()->Caption(), C.Equal) << C.Keys;
  }
}

TEST(Calculator, DigitsStopAt15CharactersAnd16WithALeadingMinus) {
  TCalculatorVx C(nullptr);
  Type(C, "12345678901234");
  // The 14 digits and the minus make 15 characters. The 5 is still taken, as the sign raises the
  // limit to 16, and the 6 and 7 are dropped.
  C.SetDisplayText("-" + C.DisplayText());
  Type(C, "567");
  EXPECT_EQ(C.DisplayText(), "-123456789012345");
  EXPECT_EQ(C.DisplayText().size(), 16u);
}

TEST(Calculator, TheLocaleDecimalSeparator) {
  // The format settings are shared by the whole process, so a copy is kept here and assigned back
  // at the end; otherwise later tests would read and show numbers with a comma.
  TFormatSettings Saved = FormatSettings();
  FormatSettings().DecimalSeparator = U',';
  TCalculatorVx C(nullptr);
  // The point and the comma typed in a row leave one separator in the number, so the second
  // operand is 1,25 and the sum 1,5 + 1,25 = 2,75.
  Type(C, "1,5+1.,25=");
  EXPECT_EQ(C.DisplayText(), "2,75");
  FormatSettings() = Saved;
}

TEST(Calculator, ButtonsSendTheirKeys) {
  TCalculatorVx C(nullptr);
  // The click handler is called directly with the button as its sender, so neither a window nor
  // the mouse is needed. The number in a component's name is not the digit it types; what counts
  // is the result, 5.
  for (const char* Name : {"SpeedButton5", "SpeedButton13", "SpeedButton6", "spEqual"})
    C.SpeedButtonClick(C.FindComponent(Name));
  EXPECT_EQ(C.DisplayText(), "5");
}

// Gives the tests that need real windows, focus or the clipboard a visible host form on the
// headless backend. Controls created with Host as their owner are freed with it in TearDown.
class CalculatorScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Headless = HeadlessBackend();
    // A fatal failure in SetUp keeps the test body from running, so the tests can use Headless
    // without checking it again.
    ASSERT_NE(Headless, nullptr);
    Host = new TForm(nullptr, 0);
    Host->SetBounds(100, 100, 400, 300);
    Host->Show();
    ProcessPendingMessages();
  }
  void TearDown() override {
    Headless->SetOnIdle(nullptr);
    delete Host;
    // A test may end with the mouse captured or messages still queued. Both are cleared after the
    // host is gone, so that the next test starts with an empty queue.
    ReleaseCapture();
    ProcessPendingMessages();
    MSG M;
    while (PeekMessage(&M, nullptr, 0, 0, PM_REMOVE)) {
    }
  }
  THeadlessBackend* Headless = nullptr;
  TForm* Host = nullptr;
};

TEST_F(CalculatorScreenTest, PastingANumberOrRefusingText) {
  TCalculatorVx C(nullptr);
  Type(C, "12");
  Clipboard()->SetAsText(" 3.5 ");
  // Key 22 is Ctrl+V and key 3 further down is Ctrl+C, as control characters. The pasted number
  // replaces the typed 12, and the blanks around it are dropped.
  C.ProcessKey(22);
  EXPECT_EQ(C.DisplayText(), "3.5");
  Clipboard()->SetAsText("abc");
  // Text that is no number raises the conversion error before the display is touched, so the
  // earlier 3.5 is still there to be copied.
  EXPECT_THROW(C.ProcessKey(22), EConvertError);
  EXPECT_EQ(C.DisplayText(), "3.5");
  C.ProcessKey(3);
  EXPECT_EQ(Clipboard()->AsText(), "3.5");
}

TEST_F(CalculatorScreenTest, ClickedButtonsAndTheWheel) {
  auto* C = new TCalculatorVx(Host);
  C->SetParent(Host);
  ProcessPendingMessages();
  for (const char* Name : {"SpeedButton9", "SpeedButton15", "SpeedButton5", "spEqual"}) {
    auto* B = static_cast<TControl*>(C->FindComponent(Name));
    // The backend takes screen coordinates, hence the conversion of a point inside the button. The
    // messages are processed after each click so that one key is complete before the next begins.
    Headless->Click(bmbLeft, B->ClientToScreen(TPoint(5, 5)));
    ProcessPendingMessages();
  }
  EXPECT_EQ(C->DisplayText(), "15");
  // Wheel messages go to the window with the focus, so the calculator has to take it first.
  C->SetFocus();
  ProcessPendingMessages();
  const TPoint P = C->ClientToScreen(TPoint(100, 10));
  // One notch of the wheel is 120 and changes the value by 1: up one notch makes 15 into 16, and
  // the -240 below is two notches down, to 14.
  Headless->Wheel(120, P);
  ProcessPendingMessages();
  EXPECT_EQ(C->DisplayText(), "16");
  Headless->Wheel(-240, P);
  ProcessPendingMessages();
  EXPECT_EQ(C->DisplayText(), "14");
}

// A form run in which Enter computes while "=" shows, then closes.
TEST_F(CalculatorScreenTest, PopupFormEnterComputesThenCloses) {
  // In "0-5" an operation is pending, so the first Enter computes -5 and leaves the form open; the
  // second closes it with Accept true. With "7" nothing is pending and the first Enter closes.
  const struct {
    const char* Keys;
    bool Closed;
    Integer Value;
  } Cases[] = {{"0-5\r", false, -5}, {"0-5\r\r", true, -5}, {"5+3\r\r", true, 8}, {"7\r", true, 7}};
  for (const auto& C : Cases) {
    TPopupCalculatorFormVx F(nullptr);
    std::vector<bool> Closes;
    F.SetValue(0);
    F.Show(TPoint(200, 200), [&](TWinControl*, bool Accept) { Closes.push_back(Accept); });
    ProcessPendingMessages();
    EXPECT_TRUE(F.Visible());
    Type(*F.Calculator(), C.Keys);
    ProcessPendingMessages();
    EXPECT_EQ(Closes.size(), C.Closed ? 1u : 0u) << C.Keys;
    if (C.Closed) {
      EXPECT_TRUE(Closes[0]);
    }
    EXPECT_EQ(F.GetValue(), Variant(Double(C.Value))) << C.Keys;
    if (!C.Closed) F.Close();
  }
}

TEST_F(CalculatorScreenTest, PopupFormEscapeClosesWithoutAcceptAndErrorsGiveTheErrorVariant) {
  TPopupCalculatorFormVx F(nullptr);
  std::vector<bool> Closes;
  F.Show(TPoint(200, 200), [&](TWinControl*, bool Accept) { Closes.push_back(Accept); });
  Type(*F.Calculator(), "1/0=");
  EXPECT_EQ(F.GetValue().VType(), varError);
  Type(*F.Calculator(), "\x1b");
  // The bare calculator takes this key as a clear; in the popup form it closes with Accept false
  // instead.
  EXPECT_EQ(Closes, std::vector<bool>{false});
  // Its size follows the calculator's.
  EXPECT_EQ(F.ClientWidth(), 2 * F.BorderWidth() + F.Calculator()->Width());
  EXPECT_EQ(DefaultPopupCalculatorClassVx(), TPopupCalculatorFormVx::StaticClass());
}

// An owner edit that closes the popup calculator.
class TComboOwner : public TWinControl, public IComboEditVx {
  VX_CLASS(TComboOwner, TWinControl)
 public:
  explicit TComboOwner(TComponent* AOwner) : TWinControl(AOwner) {}
  // Records the request in place of closing anything, so the test can check both how often the
  // popup asked and with which Accept.
  void CloseUp(bool Accept) override { Closes.push_back(Accept); }
  std::vector<bool> Closes;
};

}  // namespace
VX_IMPLEMENT_CLASS(TComboOwner)
namespace {

TEST_F(CalculatorScreenTest, PopupControlClosesThroughItsOwner) {
  auto* Owner = new TComboOwner(Host);
  Owner->SetParent(Host);
  auto* P = new TPopupCalculatorVx(Owner);
  P->SetValue(4);
  EXPECT_FALSE(P->CanFocus());
  Type(*P, "+1");
  // With "4+1" pending, Enter must compute and not close. Once 5 is shown nothing is pending, and
  // the next "=" asks the owner to close with Accept true.
  EXPECT_FALSE(P->GetEnterCanClose());
  Type(*P, "\r");
  EXPECT_TRUE(Owner->Closes.empty());
  EXPECT_EQ(P->DisplayText(), "5");
  Type(*P, "=");
  EXPECT_EQ(Owner->Closes, std::vector<bool>{true});
  // This message is the popup's request to close without accepting; it reaches the owner as
  // CloseUp(false).
  SendMessage(P->Handle(), WM_USER + 101, 0, 0);
  EXPECT_EQ(Owner->Closes, (std::vector<bool>{true, false}));
  EXPECT_EQ(P->GetValue(), Variant(5.0));

  // Without IComboEditVx the request is dropped.
  TComponent Plain(nullptr);
  // Declared after its owner and so destroyed first. In the other order Plain would try to free
  // this object, which lives on the stack.
  TPopupCalculatorVx Lonely(&Plain);
  EXPECT_NO_THROW(Type(Lonely, "\r"));
}

// The popup control's own non-client border: 2 pixels with Ctl3D, a dark
// frame with a raised edge inside it; without Ctl3D only the plain border.
TEST_F(CalculatorScreenTest, PopupControlBorder) {
  // A screen pixel is 0xRRGGBB and a COLORREF is 0xBBGGRR, so red and blue trade places: 0x112233
  // becomes 0x332211.
  const auto ScreenColor = [&](Integer X, Integer Y) {
    const UInt32 P = Headless->ScreenPixel(X, Y);
    return static_cast<COLORREF>(((P >> 16) & 0xFF) | (P & 0xFF00) | ((P & 0xFF) << 16));
  };
  const struct {
    bool Ctl3D;
    Integer Inset;
  } Cases[] = {{true, 2}, {false, 1}};
  for (const auto& C : Cases) {
    auto* P = new TPopupCalculatorVx(Host);
    if (!C.Ctl3D) P->SetCtl3D(false);
    P->HandleNeeded();
    SetWindowPos(P->Handle(), nullptr, 20, 30, 240, 160, SWP_NOZORDER | SWP_NOACTIVATE);
    P->Show(TPoint(20, 30), nullptr);
    ProcessPendingMessages();
    TRect W, R;
    GetWindowRect(P->Handle(), &W);
    GetClientRect(P->Handle(), &R);
    // The border takes its inset from both sides: a window 240 wide has a client width of 236 with
    // Ctl3D and 238 without.
    EXPECT_EQ(R.Width(), W.Width() - 2 * C.Inset) << C.Ctl3D;
    EXPECT_EQ(R.Height(), W.Height() - 2 * C.Inset) << C.Ctl3D;
    EXPECT_EQ(P->ClientToScreen(TPoint(0, 0)), TPoint(W.Left + C.Inset, W.Top + C.Inset)) << C.Ctl3D;
    if (C.Ctl3D) {
      const COLORREF Dark = GetSysColor(COLOR_3DDKSHADOW);
      // Two opposite corners and a point on the top and left edges sample the outer ring. The ring
      // inside it is light at the left and top and shadowed at the right and bottom, which makes
      // the edge look raised.
      for (const TPoint& Q : {TPoint(W.Left, W.Top), TPoint(W.Right - 1, W.Bottom - 1),
                              TPoint(W.Left + 50, W.Top), TPoint(W.Left, W.Top + 50)})
        EXPECT_EQ(ScreenColor(Q.X, Q.Y), Dark) << Q.X << "," << Q.Y;
      EXPECT_EQ(ScreenColor(W.Left + 1, W.Top + 40), GetSysColor(COLOR_BTNHIGHLIGHT));
      EXPECT_EQ(ScreenColor(W.Left + 40, W.Top + 1), GetSysColor(COLOR_BTNHIGHLIGHT));
      EXPECT_EQ(ScreenColor(W.Right - 2, W.Top + 40), GetSysColor(COLOR_BTNSHADOW));
      EXPECT_EQ(ScreenColor(W.Left + 40, W.Bottom - 2), GetSysColor(COLOR_BTNSHADOW));
    }
    // Turning Ctl3D over changes the border of the new window.
    P->SetCtl3D(!C.Ctl3D);
    P->HandleNeeded();
    SetWindowPos(P->Handle(), nullptr, 20, 30, 240, 160, SWP_NOZORDER | SWP_NOACTIVATE);
    GetWindowRect(P->Handle(), &W);
    GetClientRect(P->Handle(), &R);
    EXPECT_EQ(R.Width(), W.Width() - 2 * (C.Ctl3D ? 1 : 2)) << C.Ctl3D;
    delete P;
  }
}

// The display keeps to the reading side: right-justified left to right,
// left-justified right to left.
TEST(Calculator, DisplayFollowsTheReadingOrder) {
  TCalculatorVx C(nullptr);
  EXPECT_EQ(C.TextBox()->Alignment(), taRightJustify);
  const struct {
    TBiDiMode Mode;
    TAlignment Expected;
  } Cases[] = {{bdRightToLeft, taLeftJustify}, {bdLeftToRight, taRightJustify},
               {bdRightToLeftNoAlign, taRightJustify}, {bdRightToLeft, taLeftJustify}};
  // The rows run on one calculator, so each mode is reached from the one before it. The NoAlign
  // mode reads right to left but leaves the justification at the right.
  for (const auto& K : Cases) {
    C.SetBiDiMode(K.Mode);
    EXPECT_EQ(C.TextBox()->Alignment(), K.Expected) << static_cast<int>(K.Mode);
  }
}

}  // namespace
}  // namespace vx::test
