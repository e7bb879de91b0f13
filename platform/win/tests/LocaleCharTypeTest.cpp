/*
 * Checks the bidirectional classes that GetStringTypeEx reports for UTF-8 text under CT_CTYPE2. A
 * table of single characters feeds one parameterised test, and two plain tests cover whole strings
 * and refused arguments. Output slots are mostly preset to 0xFFFF, which no expected class equals,
 * so a slot left unwritten can be told from one that was filled.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/win/Locale.h"
#include "platform/win/WinError.h"

namespace vx {

namespace {

struct TCharTypeCase {
  const char* Text;
  WORD Expected;
};

class CharType2Test : public ::testing::TestWithParam<TCharTypeCase> {};

}  // namespace

TEST_P(CharType2Test, FirstCharacterHasItsBidirectionalClass) {
  const TCharTypeCase& C = GetParam();
  WORD Type = 0xFFFF;
  // The count of 1 means one character, not one byte: the emoji row passes four bytes and still
  // expects a single type.
  ASSERT_TRUE(GetStringTypeEx(LOCALE_INVARIANT, CT_CTYPE2, C.Text, 1, &Type));
  EXPECT_EQ(Type, C.Expected) << C.Text;
}

INSTANTIATE_TEST_SUITE_P(
    Classes, CharType2Test,
    ::testing::Values(TCharTypeCase{"A", C2_LEFTTORIGHT}, TCharTypeCase{"\xC3\xA9", C2_LEFTTORIGHT},  // é
                      TCharTypeCase{"\xD7\x90", C2_RIGHTTOLEFT},                                    // Hebrew alef
                      TCharTypeCase{"\xD8\xA8", C2_RIGHTTOLEFT},                                    // Arabic beh
                      TCharTypeCase{"\xD9\xA3", C2_ARABICNUMBER},  // Arabic-Indic digit three
                      TCharTypeCase{"7", C2_EUROPENUMBER}, TCharTypeCase{"+", C2_EUROPESEPARATOR},
                      TCharTypeCase{"$", C2_EUROPETERMINATOR}, TCharTypeCase{",", C2_COMMONSEPARATOR},
                      TCharTypeCase{"\n", C2_BLOCKSEPARATOR}, TCharTypeCase{"\t", C2_SEGMENTSEPARATOR},
                      TCharTypeCase{" ", C2_WHITESPACE}, TCharTypeCase{"!", C2_OTHERNEUTRAL},
                      TCharTypeCase{"\xCC\x81", C2_NOTAPPLICABLE},        // combining acute accent
                      TCharTypeCase{"\xE2\x80\xAB", C2_NOTAPPLICABLE},    // right-to-left embedding
                      TCharTypeCase{"\xF0\x9F\x98\x80", C2_OTHERNEUTRAL}  // emoji beyond the BMP
                      ));

TEST(CharType2, OneTypePerCodePointWhateverItsByteCount) {
  // "a", Hebrew alef (2 bytes), "1", an emoji (4 bytes).
  const char* Text = "a\xD7\x90" "1\xF0\x9F\x98\x80";
  // Eight bytes make four code points, so four slots are filled. The last two must keep 0xFFFF,
  // which shows that with a count of -1 the terminator gets no type and nothing is written beyond
  // the text.
  std::vector<WORD> Types(6, 0xFFFF);
  ASSERT_TRUE(GetStringTypeEx(LOCALE_USER_DEFAULT, CT_CTYPE2, Text, -1, Types.data()));
  EXPECT_EQ(Types, (std::vector<WORD>{C2_LEFTTORIGHT, C2_RIGHTTOLEFT, C2_EUROPENUMBER, C2_OTHERNEUTRAL, 0xFFFF,
                                      0xFFFF}));
  // A count beyond the text's end leaves no slot unwritten.
  std::vector<WORD> Padded(3, 0xFFFF);
  ASSERT_TRUE(GetStringTypeEx(LOCALE_USER_DEFAULT, CT_CTYPE2, "a", 3, Padded.data()));
  EXPECT_EQ(Padded, (std::vector<WORD>{C2_LEFTTORIGHT, C2_NOTAPPLICABLE, C2_NOTAPPLICABLE}));
}

TEST(CharType2, BadArgumentsFailWithTheirErrors) {
  WORD Type = 0;
  // Of the negative counts only -1 stands for terminated text, so -2 is refused just as 0 is.
  // CT_CTYPE1 and CT_CTYPE3 are refused as flags, not as parameters.
  struct TBadCase {
    DWORD InfoType;
    const char* Text;
    Integer Count;
    WORD* Out;
    DWORD Error;
  } Cases[] = {
      {CT_CTYPE1, "a", 1, &Type, ERROR_INVALID_FLAGS}, {CT_CTYPE3, "a", 1, &Type, ERROR_INVALID_FLAGS},
      {CT_CTYPE2, nullptr, 1, &Type, ERROR_INVALID_PARAMETER}, {CT_CTYPE2, "a", 1, nullptr, ERROR_INVALID_PARAMETER},
      {CT_CTYPE2, "a", 0, &Type, ERROR_INVALID_PARAMETER}, {CT_CTYPE2, "a", -2, &Type, ERROR_INVALID_PARAMETER},
  };
  for (const TBadCase& C : Cases) {
    // Clears the error left by the previous row, which could otherwise satisfy this one.
    SetLastError(0);
    EXPECT_FALSE(GetStringTypeEx(LOCALE_INVARIANT, C.InfoType, C.Text, C.Count, C.Out));
    EXPECT_EQ(GetLastError(), C.Error);
  }
}

}  // namespace vx
