/*
 * Checks edit masks at three levels: splitting a mask into its fields, laying out a stored value
 * for display, and turning entered text back into a stored value. A mask is a pattern followed by
 * a save flag and a blank character, split by semicolons. The flag decides whether literals belong
 * to the stored value, and the blank marks an unfilled position in the entered text. Formatting
 * and applying also read the date and time separators from the global format settings, so a test
 * that changes those has to put them back.
 */
#include "platform/db/MaskUtils.h"

#include <gtest/gtest.h>

#include "platform/db/DBConsts.h"
#include "platform/rtl/FormatSettings.h"

namespace vx {
namespace {

// The separator position is 1-based and counts characters, not bytes: in "ä0;1;é" it is 3 although
// ä takes two bytes. It is -1 when there is none. A backslash makes the next character a literal,
// so in \; the semicolon does not split, but in \\; it does. Only a flag of 0 turns saving off
// here; a missing or empty one leaves it on.
TEST(MaskFieldsTest, SeparatorSaveFlagAndBlank) {
  struct Case {
    const char* Mask;
    Integer Sep;
    bool Save;
    Char Blank;
  };
  const Case Cases[] = {
      {"", -1, true, U'_'},
      {"000", -1, true, U'_'},
      {"000;0;_", 4, false, U'_'},
      {"000;1;*", 4, true, U'*'},
      {"000;0", 4, false, U'_'},
      {"000;", 4, true, U'_'},
      {"0\\;0;0; ", 5, false, U' '},
      {"\\\\;0;#", 3, false, U'#'},
      {"ä0;1;é", 3, true, U'é'},
  };
  for (const Case& C : Cases) {
    EXPECT_EQ(MaskGetFldSeparator(C.Mask), C.Sep) << C.Mask;
    EXPECT_EQ(MaskGetMaskSave(C.Mask), C.Save) << C.Mask;
    EXPECT_EQ(MaskGetMaskBlank(C.Mask), C.Blank) << C.Mask;
  }
}

struct FormatCase {
  const char* Mask;
  const char* Value;
  const char* Expected;
};

class FormatMaskTextTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatMaskTextTest, LaysOutTheValue) {
  const FormatCase& C = GetParam();
  EXPECT_EQ(FormatMaskText(C.Mask, C.Value), C.Expected) << C.Mask << " / " << C.Value;
}

// Unfilled positions come out as spaces and not as the mask's blank: "55512" gives "(555)12 -
// ". With a save flag of 1 the value may come with or without its literals and gives the same
// text.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatMaskTextTest,
    ::testing::Values(
        FormatCase{"!\\(999\\)000-0000;0;_", "5551234567", "(555)123-4567"},
        FormatCase{"\\(999\\)000-0000;0;_", "55512", "(555)12 -    "},
        FormatCase{"!999;0;_", "7", "  7"},                      // '!' fills the last positions
        FormatCase{"999;0;_", "7", "7  "},
        FormatCase{"000;0;_", "12345", "123"},                   // excess is dropped
        FormatCase{"\\(999\\)000-0000;1;_", "(555)123-4567", "(555)123-4567"},
        FormatCase{"\\(999\\)000-0000;1;_", "5551234567", "(555)123-4567"},
        FormatCase{"00/00/00;1;_", "12/31/99", "12/31/99"},
        FormatCase{"00:00;0", "1230", "12:30"},
        FormatCase{"LL_00;0;_", "AB12", "AB 12"},                // '_' is a space
        FormatCase{">LL<ll;0;_", "abCD", "abCD"},                // case is not changed here
        FormatCase{"\\0\\\\0;0;_", "5", "0\\5"},
        FormatCase{"", "free text", "free text"},
        FormatCase{"ää00;0;_", "12", "ää12"}));

// Expected is the stored value, which may differ from the text even when that is accepted.
struct ApplyCase {
  const char* Mask;
  const char* Text;
  const char* Expected;  // nullptr: rejected
};

class MaskApplyTextTest : public ::testing::TestWithParam<ApplyCase> {};

TEST_P(MaskApplyTextTest, ValidatesAndGivesTheStoredValue) {
  const ApplyCase& C = GetParam();
  if (C.Expected) {
    EXPECT_EQ(MaskApplyText(C.Mask, C.Text), C.Expected) << C.Mask << " / " << C.Text;
  } else {
    // Checking the message as well as the class keeps another edit error from passing as a mask
    // rejection.
    try {
      MaskApplyText(C.Mask, C.Text);
      ADD_FAILURE() << "accepted " << C.Mask << " / " << C.Text;
    } catch (const EDBEditError& E) {
      EXPECT_EQ(E.Message(), SMaskErr);
    }
  }
}

// A blank before filled positions is stored as a space to keep the rest in place: "(___)123-4567"
// becomes "   1234567". Excess input is an error here, although FormatMaskText drops it.
INSTANTIATE_TEST_SUITE_P(
    Table, MaskApplyTextTest,
    ::testing::Values(
        // literals kept or not, input with or without them
        ApplyCase{"\\(999\\)000-0000;1;_", "(555)123-4567", "(555)123-4567"},
        ApplyCase{"\\(999\\)000-0000;1;_", "5551234567", "(555)123-4567"},
        ApplyCase{"\\(999\\)000-0000;0;_", "(555)123-4567", "5551234567"},
        ApplyCase{"\\(999\\)000-0000;0;_", "5551234567", "5551234567"},
        // optional positions may stay empty, required ones may not
        ApplyCase{"\\(999\\)000-0000;0;_", "(___)123-4567", "   1234567"},
        ApplyCase{"\\(999\\)000-0000;0;_", "(555)12_-4567", nullptr},
        ApplyCase{"999;0;_", "1", "1"},
        ApplyCase{"!999;0;_", "1", "1"},
        ApplyCase{"!999;1;_", "1", "  1"},
        ApplyCase{"000;0;_", "12", nullptr},
        ApplyCase{"000;0;_", "1234", nullptr},
        // character classes
        ApplyCase{"LLL;0;_", "abc", "abc"},
        ApplyCase{"LLL;0;_", "ab1", nullptr},
        ApplyCase{"AAA;0;_", "a1Z", "a1Z"},
        ApplyCase{"AAA;0;_", "a-Z", nullptr},
        ApplyCase{"CCC;0;_", "a-%", "a-%"},
        ApplyCase{"000;0;_", "1a3", nullptr},
        ApplyCase{"###;0;_", "+1-", "+1-"},
        ApplyCase{"###;0;_", "*", nullptr},
        ApplyCase{"LL;0;_", "äß", "äß"},
        // case rules
        ApplyCase{">LL<LL;0;_", "abCD", "ABcd"},
        ApplyCase{">L<>L;0;_", "ab", "Ab"},
        ApplyCase{">LL;0;_", "äb", "ÄB"},
        // a custom blank
        ApplyCase{"999;0;*", "1*3", "1 3"},
        ApplyCase{"", "anything", "anything"}));

TEST(MaskLocaleTest, SeparatorsComeFromTheFormatSettings) {
  TFormatSettings& FS = FormatSettings();
  // This is a full copy, whereas FS refers to the shared settings themselves.
  const TFormatSettings Saved = FS;
  FS.DateSeparator = U'.';
  FS.TimeSeparator = U'h';
  EXPECT_EQ(FormatMaskText("00/00;0", "1231"), "12.31");
  EXPECT_EQ(FormatMaskText("00:00;0", "1230"), "12h30");
  EXPECT_EQ(MaskApplyText("00/00;1", "12.31"), "12.31");
  // The tables above expect / and : as separators, so the old settings must return. The checks are
  // EXPECT and not ASSERT, because a failed ASSERT would leave the test before this line.
  FS = Saved;
}

}  // namespace
}  // namespace vx
