#include <gtest/gtest.h>

#include <cstring>

#include "platform/win/Locale.h"
#include "platform/win/WinError.h"

namespace vx {

namespace {

struct TLocaleCase {
  LCID Locale;
  LCTYPE Item;
  const char* Expected;
};

class LocaleInfoTest : public ::testing::TestWithParam<TLocaleCase> {};

}  // namespace

TEST_P(LocaleInfoTest, ItemsOfTheBuiltInLocales) {
  const TLocaleCase& C = GetParam();
  EXPECT_EQ(GetLocaleInfoString(C.Locale, C.Item), C.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Items, LocaleInfoTest,
    ::testing::Values(TLocaleCase{0x0409, LOCALE_SDECIMAL, "."}, TLocaleCase{0x0409, LOCALE_STHOUSAND, ","},
                      TLocaleCase{0x0409, LOCALE_SSHORTDATE, "M/d/yyyy"},
                      TLocaleCase{0x0409, LOCALE_IFIRSTDAYOFWEEK, "6"},
                      TLocaleCase{0x0409, LOCALE_SDAYNAME1, "Monday"},
                      TLocaleCase{0x0409, LOCALE_SABBREVMONTHNAME12, "Dec"},
                      TLocaleCase{0x0409, LOCALE_S1159, "AM"}, TLocaleCase{0x0409, LOCALE_SNAME, "en-US"},
                      TLocaleCase{0x0407, LOCALE_SDECIMAL, ","}, TLocaleCase{0x0407, LOCALE_STHOUSAND, "."},
                      TLocaleCase{0x0407, LOCALE_SSHORTDATE, "dd.MM.yyyy"},
                      TLocaleCase{0x0407, LOCALE_IFIRSTDAYOFWEEK, "0"},
                      TLocaleCase{0x0407, LOCALE_SMONTHNAME1 + 2, "M\xC3\xA4rz"},
                      TLocaleCase{0x0407, LOCALE_SCURRENCY, "\xE2\x82\xAC"},
                      TLocaleCase{0x0809, LOCALE_SSHORTDATE, "dd/MM/yyyy"},
                      TLocaleCase{0x040C, LOCALE_SDAYNAME7, "dimanche"},
                      TLocaleCase{0x0419, LOCALE_IDEFAULTANSICODEPAGE, "1251"},
                      TLocaleCase{LOCALE_INVARIANT, LOCALE_STIMEFORMAT, "HH:mm:ss"},
                      TLocaleCase{0x0407 | (1 << 16), LOCALE_SDECIMAL, ","}));

TEST(LocaleTest, BuffersAndErrors) {
  EXPECT_EQ(GetLocaleInfo(0x0409, LOCALE_SNAME, nullptr, 0), 6) << "the size with the terminator";
  char B[16];
  EXPECT_EQ(GetLocaleInfo(0x0409, LOCALE_SNAME, B, sizeof B), 6);
  EXPECT_STREQ(B, "en-US");
  EXPECT_EQ(GetLocaleInfo(0x0409, LOCALE_SNAME, B, 5), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(GetLocaleInfo(0x0409, 0x7777, B, sizeof B), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);
  EXPECT_EQ(GetLocaleInfo(0x1234, LOCALE_SNAME, B, sizeof B), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(GetLocaleInfo(0x0409, LOCALE_SNAME, nullptr, 5), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  DWORD N = 0;
  EXPECT_EQ(GetLocaleInfo(0x0409, LOCALE_IFIRSTDAYOFWEEK | LOCALE_RETURN_NUMBER, reinterpret_cast<LPSTR>(&N), sizeof N),
            static_cast<Integer>(sizeof N));
  EXPECT_EQ(N, 6u);
  EXPECT_EQ(GetLocaleInfo(0x0409, LOCALE_ILANGUAGE | LOCALE_RETURN_NUMBER, reinterpret_cast<LPSTR>(&N), sizeof N),
            static_cast<Integer>(sizeof N));
  EXPECT_EQ(N, 0x0409u);
  EXPECT_EQ(GetLocaleInfo(0x0409, LOCALE_SNAME | LOCALE_RETURN_NUMBER, reinterpret_cast<LPSTR>(&N), sizeof N), 0);
}

TEST(LocaleTest, TheUserLocaleCanBeChosen) {
  EXPECT_EQ(GetUserDefaultLCID(), 0x0409u);
  EXPECT_EQ(GetLocaleInfoString(LOCALE_USER_DEFAULT, LOCALE_IFIRSTDAYOFWEEK), "6");
  ASSERT_TRUE(SetUserDefaultLCID(0x0407));
  EXPECT_EQ(GetLocaleInfoString(LOCALE_USER_DEFAULT, LOCALE_IFIRSTDAYOFWEEK), "0");
  EXPECT_EQ(GetThreadLocale(), 0x0407u);
  EXPECT_FALSE(SetUserDefaultLCID(0x1234));
  ASSERT_TRUE(SetUserDefaultLCID(0x0409));
  EXPECT_EQ(LocaleNameToLCID("DE-de", 0), 0x0407u);
  EXPECT_EQ(LocaleNameToLCID("xx-YY", 0), 0u);
  EXPECT_TRUE(IsValidLocale(0x040C, 0));
  EXPECT_FALSE(IsValidLocale(0x0413, 0));
  EXPECT_EQ(GetACP(), 1252u);
  EXPECT_EQ(GetOEMCP(), 437u);
}

struct TCompareCase {
  const char* A;
  Integer CountA;
  const char* B;
  Integer CountB;
  DWORD Flags;
  Integer Expected;
};

class CompareStringTest : public ::testing::TestWithParam<TCompareCase> {};

TEST_P(CompareStringTest, ComparesAsAWordSort) {
  const TCompareCase& C = GetParam();
  EXPECT_EQ(CompareString(LOCALE_USER_DEFAULT, C.Flags, C.A, C.CountA, C.B, C.CountB), C.Expected)
      << C.A << " vs " << C.B;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CompareStringTest,
    ::testing::Values(
        TCompareCase{"abc", -1, "abc", -1, 0, CSTR_EQUAL}, TCompareCase{"abc", -1, "abd", -1, 0, CSTR_LESS_THAN},
        TCompareCase{"abc", 2, "ABD", 2, NORM_IGNORECASE, CSTR_EQUAL},
        TCompareCase{"abc", -1, "ABD", -1, NORM_IGNORECASE, CSTR_LESS_THAN},
        TCompareCase{"abc", 0, "ABD", 0, NORM_IGNORECASE, CSTR_EQUAL},
        TCompareCase{"a", -1, "A", -1, 0, CSTR_LESS_THAN},  // lower case first
        TCompareCase{"A", -1, "b", -1, 0, CSTR_LESS_THAN},  // the letter counts before the case
        TCompareCase{"resume", -1, "r\xC3\xA9sum\xC3\xA9", -1, 0, CSTR_LESS_THAN},
        TCompareCase{"resume", -1, "r\xC3\xA9sum\xC3\xA9", -1, NORM_IGNORENONSPACE, CSTR_EQUAL},
        TCompareCase{"r\xC3\xA9sum\xC3\xA9", -1, "rf", -1, 0, CSTR_LESS_THAN},  // the accent comes after the letter
        TCompareCase{"\xC3\x84rger", -1, "\xC3\xA4rger", -1, NORM_IGNORECASE, CSTR_EQUAL},
        TCompareCase{"coop", -1, "co-op", -1, 0, CSTR_LESS_THAN},
        TCompareCase{"co-op", -1, "coop", -1, SORT_STRINGSORT, CSTR_LESS_THAN},
        TCompareCase{"co-op", -1, "cop", -1, 0, CSTR_LESS_THAN},  // the hyphen weighs nothing here
        TCompareCase{"#1", -1, "1", -1, 0, CSTR_LESS_THAN},       // symbols before digits
        TCompareCase{"9", -1, "a", -1, 0, CSTR_LESS_THAN},        // digits before letters
        TCompareCase{"_x", -1, "ax", -1, 0, CSTR_LESS_THAN},
        TCompareCase{"item10", -1, "item9", -1, 0, CSTR_LESS_THAN},
        TCompareCase{"item10", -1, "item9", -1, SORT_DIGITSASNUMBERS, CSTR_GREATER_THAN},
        TCompareCase{"a-b", -1, "ab", -1, NORM_IGNORESYMBOLS | SORT_STRINGSORT, CSTR_EQUAL},
        TCompareCase{"\xD0\xB0\xD0\xB1", -1, "\xD0\x90\xD0\x91", -1, NORM_IGNORECASE, CSTR_EQUAL},
        TCompareCase{"ab", -1, "abc", -1, 0, CSTR_LESS_THAN}, TCompareCase{"", -1, "", -1, 0, CSTR_EQUAL},
        TCompareCase{"ab", 5, "ab", -1, 0, CSTR_EQUAL}));  // a count past the end stops at the terminator

TEST(LocaleTest, CompareStringRejectsBadArguments) {
  EXPECT_EQ(CompareString(LOCALE_USER_DEFAULT, 0, nullptr, -1, "a", -1), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(CompareString(LOCALE_USER_DEFAULT, 0x40000, "a", -1, "a", -1), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);
  EXPECT_EQ(CompareString(0x1234, 0, "a", -1, "a", -1), 0);
  EXPECT_LT(lstrcmpi("apple", "BANANA"), 0);
  EXPECT_EQ(lstrcmpi("Apple", "aPPLE"), 0);
  EXPECT_GT(lstrcmp("b", "a"), 0);
}

}  // namespace vx
