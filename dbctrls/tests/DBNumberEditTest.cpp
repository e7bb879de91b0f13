// The data-aware number edit: number texts under en_US and de_DE, range
// and rounding, typing, stepping and pasting.

#include <gtest/gtest.h>

#include "DBCtrlsTestSupport.h"
#include "platform/vcl/Clipbrd.h"

namespace vx::test {
namespace {

// Checks how text and numbers turn into each other, first in the free conversion functions and
// then in a live edit. The plain tests call the conversions directly and need no form. The
// fixture's tests send keys or a paste to a focused edit, run the pending messages, and then
// compare the text with the value. The two can differ on purpose, since the text shows what was
// typed while the value is held to the limits. Separators come from global settings, so tests that
// need German ones install the locale for a scope.
class DBNumberEditFixture : public DBEditFixture {
 protected:
  TDBNumberEditVx* MakeNumber() {
    auto* N = new TDBNumberEditVx(Form);
    N->SetParent(Form);
    N->SetBounds(10, 40, 150, 21);
    ProcessPendingMessages();
    return N;
  }
  void Type(TDBNumberEditVx* N, const String& Text) {
    Focus(N);
    Headless->TypeText(Text);
    ProcessPendingMessages();
  }
  static Double ValueOf(TDBNumberEditVx* N) { return N->Value().AsDouble(); }
};

TEST(NumberTexts, EditFormatsKeepWhatTheUserEdits) {
  // Grouping and decimals stay, while literals, the currency sign and the negative section go. The
  // apostrophe inside double quotes opens no literal of its own. An exponent keeps one digit, and
  // a date-time format gives an empty text.
  const struct {
    const char* Display;
    const char* Edit;
  } Cases[] = {
      {"#,##0.00 \xE2\x82\xAC", "#,##0.00"},
      {",0.00;(,0.00)", ",0.00"},
      {"0.00 'kg'", "0.00"},
      {"\"it's\" 0", "0"},
      {"0.0E+00", "0.0E+0"},
      {"hh:nn", ""},
  };
  for (const auto& C : Cases) EXPECT_EQ(DisplayFormatToEditFormat(C.Display), C.Edit) << C.Display;
}

TEST(NumberTexts, TextsBecomeNumberTextsOfTheLocale) {
  // The manager outlives this test, so its separator is saved here and put back after the block. A
  // skip returns before the separator is changed and leaves nothing to restore.
  const Char SavedAlt = VexorManager()->AltDecimalSeparator();
  {
    TScopedLocale De("de_DE.UTF-8");
    if (!De.Installed) GTEST_SKIP() << "de_DE not installed";
    VexorManager()->SetAltDecimalSeparator(U'.');
    // The full stop groups thousands here and is dropped even in "12.5", although it is also the
    // alternative decimal separator. Only a minus in front survives, so "-1-2" becomes "-12".
    const struct {
      const char* Text;
      const char* Expected;
    } Cases[] = {{"1.234,5", "1234,5"}, {"12.5", "125"}, {"-1-2 \xE2\x82\xAC", "-12"}, {"1,5e-3", "1,5e3"}};
    for (const auto& C : Cases) EXPECT_EQ(TextToValText(C.Text), C.Expected) << C.Text;
    // Blank thousands: a single full stop is the decimal separator, two are dropped.
    FormatSettings().ThousandSeparator = U' ';
    EXPECT_EQ(TextToValText("12.5"), "12,5");
    EXPECT_EQ(TextToValText("1 2.2.3"), "1223");
    // The full stop has to be the thousand separator again, as the grouping below inserts it. Only
    // the digits before the decimal separator or the exponent are grouped.
    FormatSettings().ThousandSeparator = U'.';
    EXPECT_EQ(FormatFloatStr("-1234567,25", true), "-1.234.567,25");
    EXPECT_EQ(FormatFloatStr("12345E10", true), "12.345E10");
  }
  VexorManager()->SetAltDecimalSeparator(SavedAlt);
}

TEST_F(DBNumberEditFixture, RangeAndRoundingOfTheOwnLimits) {
  TDBNumberEditVx* N = MakeNumber();
  // A limit of 0 next to a contradicting one does not count: with 10 and 0 only the minimum holds,
  // with 0 and -5 only the maximum. Equal limits set no range, so 99 passes 3 and 3. Halves go to
  // the even digit as judged in decimal, 0.25 to 0.2 and 0.35 to 0.4, and 40 places leave the
  // value unrounded.
  const struct {
    Double Min, Max;
    Cardinal Places;
    Double In, Out;
  } Cases[] = {
      {0, 100, 2, 150, 100},  {0, 100, 2, -3, 0},     {10, 0, 2, 5, 10},    {10, 0, 2, 500, 500},
      {0, -5, 2, 3, -5},      {0, -5, 2, -50, -50},   {3, 3, 2, 99, 99},    {0, 0, 1, 0.25, 0.2},
      {0, 0, 1, 0.35, 0.4},   {0, 0, 0, 2.5, 2},      {0, 0, 40, 0.123456789, 0.123456789},
  };
  for (const auto& C : Cases) {
    N->SetMinValue(C.Min);
    N->SetMaxValue(C.Max);
    N->SetDecimalPlaces(C.Places);
    EXPECT_DOUBLE_EQ(N->CheckValue(C.In), C.Out) << C.Min << ".." << C.Max << " " << C.In;
  }
}

TEST_F(DBNumberEditFixture, TypingIsCheckedAgainstTheNumberItWouldMake) {
  TDBNumberEditVx* N = MakeNumber();
  N->SetMinValue(0);
  N->SetMaxValue(100);
  Type(N, "1");
  Headless->KeyPress(VK_HOME);
  // With the caret at the start the minus would make -1, below the minimum of 0, so the key is
  // refused.
  Headless->TypeText("-");
  ProcessPendingMessages();
  EXPECT_EQ(N->Text(), "1");
  N->SetText("");
  Type(N, "150");
  // The text may exceed the maximum while typing; only the value is cut to 100.
  EXPECT_EQ(N->Text(), "150");
  EXPECT_DOUBLE_EQ(ValueOf(N), 100);

  // Two decimals at most; none with no decimal places.
  N->SetText("");
  Type(N, "1.234");
  EXPECT_EQ(N->Text(), "1.23");
  N->SetDecimalPlaces(0);
  N->SetText("");
  // The full stop is refused but the 5 after it is taken, which gives "75".
  Type(N, "7.5");
  EXPECT_EQ(N->Text(), "75");
}

TEST_F(DBNumberEditFixture, StepsFromNullGiveTheIncrementEitherWay) {
  for (Word Key : {Word(VK_UP), Word(VK_DOWN)}) {
    // Each key gets a new edit, so both start from null. The first step gives 0.5 even for the
    // down key, and only the second one moves by direction, to 1.0 or 0.0.
    TDBNumberEditVx* N = MakeNumber();
    N->SetIncrement(0.5);
    Focus(N);
    ASSERT_TRUE(VarIsNull(N->Value()));
    Headless->KeyPress(Key);
    ProcessPendingMessages();
    EXPECT_DOUBLE_EQ(ValueOf(N), 0.5);
    Headless->KeyPress(Key);
    ProcessPendingMessages();
    EXPECT_DOUBLE_EQ(ValueOf(N), Key == VK_UP ? 1.0 : 0.0);
  }
}

TEST_F(DBNumberEditFixture, GroupsWhileTypingAndShowsTheDisplayFormatUnfocused) {
  TDBNumberEditVx* N = MakeNumber();
  N->SetDisplayFormat("#,##0.00 \xE2\x82\xAC");
  EXPECT_EQ(N->EditFormat(), "#,##0.00");
  Type(N, "1234567");
  EXPECT_EQ(N->Text(), "1,234,567");
  EXPECT_EQ(N->SelStart(), 9);
  // The caret keeps its distance from the end.
  N->SetSelStart(1);
  Headless->TypeText("9");
  ProcessPendingMessages();
  EXPECT_EQ(N->Text(), "19,234,567");
  EXPECT_EQ(N->SelStart(), 2);
  Focus(Other);
  EXPECT_EQ(N->Text(), "19,234,567.00 \xE2\x82\xAC");
}

TEST_F(DBNumberEditFixture, UnderGermanSettingsAFullStopEntersAComma) {
  TScopedLocale De("de_DE.UTF-8");
  if (!De.Installed) GTEST_SKIP() << "de_DE not installed";
  TDBNumberEditVx* N = MakeNumber();
  Type(N, "3.25");
  // The full stop is the thousand separator here, yet typing it gives 3.25 and not 325.
  EXPECT_EQ(N->Text(), "3,25");
  EXPECT_DOUBLE_EQ(ValueOf(N), 3.25);
}

TEST_F(DBNumberEditFixture, APasteThatDoesNotConvertPutsTheOldTextBackAndRaises) {
  TDBNumberEditVx* N = MakeNumber();
  Type(N, "42");
  Clipboard()->SetAsText("12.5");
  N->Perform(WM_PASTE, 0, 0);
  // The paste replaces the whole text; inserted at the caret it would have made 4212.5.
  EXPECT_DOUBLE_EQ(ValueOf(N), 12.5);
  Clipboard()->SetAsText("E");
  EXPECT_THROW(N->Perform(WM_PASTE, 0, 0), EConvertError);
  EXPECT_EQ(N->Text(), "12.5");
  EXPECT_DOUBLE_EQ(ValueOf(N), 12.5);
  EXPECT_EQ(N->SelLength(), static_cast<Integer>(N->Text().size()));
  EXPECT_TRUE(N->Focused());
}

TEST_F(DBNumberEditFixture, TheCalculatorTakesTheKeysAndGivesItsValueBackOnEnter) {
  TDBNumberEditVx* N = MakeNumber();
  Type(N, "5");
  // Escape comes first because it must leave the 5 in place for the second pass, where Return
  // takes over 5 * 2 = 10.
  for (Word Close : {Word(VK_ESCAPE), Word(VK_RETURN)}) {
    N->DropDown();
    ASSERT_TRUE(N->CalculatorVisible());
    EXPECT_TRUE(N->DroppedDown());
    Headless->TypeText("*2=");
    ProcessPendingMessages();
    // The keys went to the calculator, so the edit keeps its text until the popup closes.
    EXPECT_EQ(N->Text(), "5");
    Headless->KeyPress(Close);
    ProcessPendingMessages();
    EXPECT_FALSE(N->CalculatorVisible());
    EXPECT_DOUBLE_EQ(ValueOf(N), Close == VK_RETURN ? 10.0 : 5.0);
  }
}

}  // namespace
}  // namespace vx::test
