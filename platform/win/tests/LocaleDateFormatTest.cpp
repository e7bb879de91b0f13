// Dates as the locale writes them, and the user's own changes to the
// regional settings.

#include <cstring>

#include "platform/win/Locale.h"
#include "platform/win/tests/WinTestSupport.h"

namespace vx::test {

namespace {

// The weekday given is Wednesday (0 is Sunday), while the rows for 5 March 2024 expect Tuesday.
// They pass only if the weekday is worked out from year, month and day.
SYSTEMTIME Day(WORD Y, WORD M, WORD D) {
  SYSTEMTIME T;
  T.wYear = Y, T.wMonth = M, T.wDay = D;
  T.wDayOfWeek = 3;  // wrong on purpose: it is not read
  return T;
}

// A failed call returns 0 and becomes a text that no row expects, so it shows up as an ordinary
// mismatch. A null Format leaves the choice of format to Flags and the locale.
String DateText(LCID Locale, DWORD Flags, const SYSTEMTIME& T, const char* Format) {
  char Buffer[256] = {};
  const Integer N = GetDateFormat(Locale, Flags, &T, Format, Buffer, sizeof Buffer);
  return N > 0 ? String(Buffer) : String("<failed>");
}

// One date and the text it must give. With a null Picture the locale's own format is used: the
// long date or year and month if Flags ask for it, otherwise the short date.
struct TPictureCase {
  LCID Locale;
  DWORD Flags;
  WORD Y, M, D;
  const char* Picture;
  const char* Expected;
};

class DatePictureTest : public ::testing::TestWithParam<TPictureCase> {};

// Every change to the user locale is taken back, so that the other tests
// see the built-in en-US.
class UserLocaleTest : public TWinTest {
 protected:
  // Choosing a locale also drops changes made to single items, so this one call undoes both
  // SetUserDefaultLCID and SetLocaleInfo. Without it a changed weekday or clock would leak into
  // later tests, which expect the en-US values.
  void TearDown() override {
    SetUserDefaultLCID(0x0409);
    TWinTest::TearDown();
  }
};

}  // namespace

TEST_P(DatePictureTest, WritesThePicture) {
  const TPictureCase& C = GetParam();
  EXPECT_EQ(DateText(C.Locale, C.Flags, Day(C.Y, C.M, C.D), C.Picture), C.Expected)
      << (C.Picture ? C.Picture : "(locale format)");
}

// The quoted row is the least obvious. In '''s' the outer quotes delimit literal text and the
// doubled quote inside gives one apostrophe, hence 's. The era gg writes nothing, so the result
// ends in the space before it. Five y's give the same four-digit year as yyyy.
INSTANTIATE_TEST_SUITE_P(
    Pictures, DatePictureTest,
    ::testing::Values(
        TPictureCase{0x0409, 0, 2024, 3, 5, "d", "5"}, TPictureCase{0x0409, 0, 2024, 3, 5, "dd", "05"},
        TPictureCase{0x0409, 0, 2024, 3, 5, "ddd", "Tue"}, TPictureCase{0x0409, 0, 2024, 3, 5, "dddd", "Tuesday"},
        TPictureCase{0x0409, 0, 2024, 3, 5, "M", "3"}, TPictureCase{0x0409, 0, 2024, 3, 5, "MM", "03"},
        TPictureCase{0x0409, 0, 2024, 3, 5, "MMM", "Mar"}, TPictureCase{0x0409, 0, 2024, 3, 5, "MMMM", "March"},
        TPictureCase{0x0409, 0, 2009, 3, 5, "y", "9"}, TPictureCase{0x0409, 0, 2009, 3, 5, "yy", "09"},
        TPictureCase{0x0409, 0, 2009, 3, 5, "yyyy", "2009"}, TPictureCase{0x0409, 0, 2009, 3, 5, "yyyyy", "2009"},
        TPictureCase{0x0409, 0, 2024, 12, 30, "d MMMM yyyy", "30 December 2024"},
        TPictureCase{0x0409, 0, 2024, 3, 1, "'Day' d '''s' gg", "Day 1 's "},
        TPictureCase{0x0407, 0, 2024, 3, 3, "dddd, d. MMMM", "Sonntag, 3. M\xC3\xA4rz"},
        TPictureCase{0x0409, DATE_SHORTDATE, 2024, 3, 5, nullptr, "3/5/2024"},
        TPictureCase{0x0409, DATE_LONGDATE, 2024, 3, 5, nullptr, "Tuesday, March 5, 2024"},
        TPictureCase{0x0409, 0, 2024, 3, 5, nullptr, "3/5/2024"},
        TPictureCase{0x0809, DATE_LONGDATE | DATE_USE_ALT_CALENDAR, 2024, 2, 29, nullptr, "29 February 2024"},
        TPictureCase{0x0407, DATE_SHORTDATE, 2024, 3, 5, nullptr, "05.03.2024"},
        TPictureCase{0x040C, DATE_YEARMONTH, 2024, 8, 5, nullptr, "ao\xC3\xBBt 2024"}));

TEST(DateFormatTest, BuffersAndFailures) {
  const SYSTEMTIME T = Day(2024, 3, 5);
  // March has five letters, so the size is 6 with the terminator, and the buffer of 5 in the next
  // call is one too small.
  EXPECT_EQ(GetDateFormat(0x0409, 0, &T, "MMMM", nullptr, 0), 6) << "the size with the terminator";
  char B[8];
  EXPECT_EQ(GetDateFormat(0x0409, 0, &T, "MMMM", B, 5), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  // Format flags choose among the locale's own formats, so they cannot go with a picture, nor can
  // two of them go together.
  EXPECT_EQ(GetDateFormat(0x0409, DATE_LONGDATE, &T, "d", B, sizeof B), 0) << "a picture and a format flag";
  EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);
  EXPECT_EQ(GetDateFormat(0x0409, DATE_LONGDATE | DATE_SHORTDATE, &T, nullptr, B, sizeof B), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);
  // 2023 is no leap year, there is no month 13, April has 30 days and days start at 1. The picture
  // "d" needs only the day, yet the whole date is checked.
  for (const SYSTEMTIME& Bad : {Day(2023, 2, 29), Day(2024, 13, 1), Day(2024, 4, 31), Day(2024, 1, 0)}) {
    EXPECT_EQ(GetDateFormat(0x0409, 0, &Bad, "d", B, sizeof B), 0) << Bad.wMonth << "/" << Bad.wDay;
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  }
  EXPECT_EQ(GetDateFormat(0x1234, 0, &T, "d", B, sizeof B), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  // A null date means the current day, so the text is not fixed and only its length of four digits
  // can be tested.
  EXPECT_GT(GetDateFormat(LOCALE_USER_DEFAULT, 0, nullptr, "yyyy", B, sizeof B), 0) << "today";
  EXPECT_EQ(std::strlen(B), 4u);
}

// Weekdays count from 0 for Monday to 6 for Sunday, so "5" moves the start of the week from the
// built-in Sunday to Saturday.
TEST_F(UserLocaleTest, FirstWeekdayChangeIsSeenAndAnnounced) {
  HWND W = MakeTop(Bounds(0, 0, 10, 10));
  Log().Clear();
  ASSERT_TRUE(SetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_IFIRSTDAYOFWEEK, "5"));
  EXPECT_EQ(GetLocaleInfoString(LOCALE_USER_DEFAULT, LOCALE_IFIRSTDAYOFWEEK), "5");
  EXPECT_EQ(GetLocaleInfoString(0x0409, LOCALE_IFIRSTDAYOFWEEK), "5") << "the user's LCID is the user locale";
  // LOCALE_NOUSEROVERRIDE reads past the user's change to the built-in value, which stays intact
  // underneath.
  EXPECT_EQ(GetLocaleInfoString(0x0409, LOCALE_IFIRSTDAYOFWEEK | LOCALE_NOUSEROVERRIDE), "6");
  EXPECT_EQ(GetLocaleInfoString(0x0809, LOCALE_IFIRSTDAYOFWEEK), "0") << "other locales keep theirs";
  // Asserted, not merely expected, because the next line takes the first logged entry.
  ASSERT_EQ(Log().Count(W, WM_SETTINGCHANGE), 1u);
  const TLoggedMessage M = Log().Of(WM_SETTINGCHANGE)[0];
  EXPECT_EQ(M.WParam, 0u);
  EXPECT_STREQ(reinterpret_cast<const char*>(M.LParam), "intl");
  // Choosing a locale again drops the user's changes.
  ASSERT_TRUE(SetUserDefaultLCID(0x0409));
  EXPECT_EQ(GetLocaleInfoString(LOCALE_USER_DEFAULT, LOCALE_IFIRSTDAYOFWEEK), "6");
}

TEST_F(UserLocaleTest, ClockChangeMovesTheTimeFormats) {
  // Starts from en-GB, which has a 24-hour clock, so that "0" is a real change. Both the long and
  // the short time format must follow it.
  ASSERT_TRUE(SetUserDefaultLCID(0x0809));
  ASSERT_TRUE(SetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_ITIME, "0"));
  EXPECT_EQ(GetLocaleInfoString(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT), "hh:mm:ss tt");
  EXPECT_EQ(GetLocaleInfoString(LOCALE_USER_DEFAULT, LOCALE_SSHORTTIME), "hh:mm tt");
  EXPECT_EQ(GetLocaleInfoString(LOCALE_USER_DEFAULT, LOCALE_ITIME), "0");
  ASSERT_TRUE(SetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_ITIME, "1"));
  EXPECT_EQ(GetLocaleInfoString(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT), "HH:mm:ss");
  // A format says which clock it is, where the marker stands and the leading zero.
  ASSERT_TRUE(SetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, "tt h:mm:ss"));
  // The link also works backwards, from format to items: the small h means a 12-hour clock, tt in
  // front puts the marker first, and a single h means no leading zero.
  EXPECT_EQ(GetLocaleInfoString(LOCALE_USER_DEFAULT, LOCALE_ITIME), "0");
  EXPECT_EQ(GetLocaleInfoString(LOCALE_USER_DEFAULT, LOCALE_ITIMEMARKPOSN), "1");
  EXPECT_EQ(GetLocaleInfoString(LOCALE_USER_DEFAULT, LOCALE_ITLZERO), "0");
}

TEST_F(UserLocaleTest, RefusedChangesChangeNothing) {
  HWND W = MakeTop(Bounds(0, 0, 10, 10));
  Log().Clear();
  struct TCase {
    LCID Locale;
    LCTYPE Item;
    const char* Value;
    DWORD Error;
  };
  // Weekdays end at 6 and the clock is 0 or 1, so "7" and "2" are out of range. 0x0407 is not the
  // user's locale here, and only that one can be changed. The locale name is not a settable item,
  // which is reported as a flags error instead.
  for (const TCase& C : {TCase{LOCALE_USER_DEFAULT, LOCALE_IFIRSTDAYOFWEEK, "7", ERROR_INVALID_PARAMETER},
                         TCase{LOCALE_USER_DEFAULT, LOCALE_IFIRSTDAYOFWEEK, "", ERROR_INVALID_PARAMETER},
                         TCase{LOCALE_USER_DEFAULT, LOCALE_ITIME, "2", ERROR_INVALID_PARAMETER},
                         TCase{LOCALE_USER_DEFAULT, LOCALE_IFIRSTDAYOFWEEK, nullptr, ERROR_INVALID_PARAMETER},
                         TCase{0x0407, LOCALE_IFIRSTDAYOFWEEK, "3", ERROR_INVALID_PARAMETER},
                         TCase{LOCALE_USER_DEFAULT, LOCALE_SNAME, "xx-XX", ERROR_INVALID_FLAGS}}) {
    EXPECT_FALSE(SetLocaleInfo(C.Locale, C.Item, C.Value)) << C.Item << " " << (C.Value ? C.Value : "null");
    EXPECT_EQ(GetLastError(), C.Error);
  }
  // These are the built-in en-US values, so no refused row left a partial change, and windows are
  // not told of one either.
  EXPECT_EQ(GetLocaleInfoString(LOCALE_USER_DEFAULT, LOCALE_IFIRSTDAYOFWEEK), "6");
  EXPECT_EQ(GetLocaleInfoString(LOCALE_USER_DEFAULT, LOCALE_ITIME), "0");
  EXPECT_EQ(Log().Count(W, WM_SETTINGCHANGE), 0u);
}

TEST_F(UserLocaleTest, DatesFollowTheUsersFormats) {
  ASSERT_TRUE(SetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, "yyyy-MM-dd"));
  // The null format matters: the user's short date is only consulted when no picture is given. The
  // same call with LOCALE_NOUSEROVERRIDE falls back to the built-in order.
  EXPECT_EQ(DateText(LOCALE_USER_DEFAULT, DATE_SHORTDATE, Day(2024, 3, 5), nullptr), "2024-03-05");
  EXPECT_EQ(DateText(LOCALE_USER_DEFAULT, DATE_SHORTDATE | LOCALE_NOUSEROVERRIDE, Day(2024, 3, 5), nullptr),
            "3/5/2024");
}

}  // namespace vx::test
