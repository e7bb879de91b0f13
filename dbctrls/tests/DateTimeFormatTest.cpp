// The date-time edit format engine: masks from edit formats, reading the
// masked text back, completing it against today, merging it into a value
// and stepping one element, under the US and German locales on 15 March 2026.

#include <gtest/gtest.h>

#include "dbctrls/tests/DBCtrlsTestSupport.h"
#include "platform/rtl/tests/TestHelpers.h"

namespace vx::test {
namespace {

// The clock is pinned for the whole test because blank parts, two-digit years and zero dates are
// all completed from today.
class DateTimeFormatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(HeadlessBackend(), nullptr);
    Clock = std::make_unique<TScopedNow>(EncodeDateTime(2026, 3, 15, 10, 30, 0, 0));
  }
  std::unique_ptr<TScopedNow> Clock;
};

// Positions are one-based in the text the user sees, not in the mask string with its leading mark
// and escapes; -1 means the format lacks the element. DD/MM/YYYY puts the day at 1, the month at 4
// and the year at 7.
struct TElementCase {
  const char* Format;
  const char* Mask;
  Integer DayPos, DayLen, MonthPos, YearPos, YearLen, HourPos, MinPos, SecPos;
};

TEST_F(DateTimeFormatTest, EditFormatsBecomeMasksWithElementPositions) {
  const TElementCase Cases[] = {
      {"DD/MM/YYYY HH:NN:SS", "!99/99/9999 99:99:99;1; ", 1, 2, 4, 7, 4, 12, 15, 18},
      {"DD/MM/YYYY", "!99/99/9999;1; ", 1, 2, 4, 7, 4, -1, -1, -1},
      {"mm/dd/yy", "!99/99/99;1; ", 4, 2, 1, 7, 2, -1, -1, -1},
      {"HH:NN AA", "!99:99 \\A\\A;1; ", -1, -1, -1, -1, -1, 1, 4, -1},
      // An escaped letter is a constant; two backslashes give one.
      {"\\Y DD\\\\MM", "!Y 99\\99;1; ", 3, 2, 6, -1, -1, -1, -1, -1},
  };
  for (const TElementCase& C : Cases) {
    SCOPED_TRACE(C.Format);
    TDateTimeElementsMaskPosVx P;
    EXPECT_EQ(EditFormatToEditMask(C.Format, P), C.Mask);
    EXPECT_EQ(P.Day.Pos, C.DayPos);
    EXPECT_EQ(P.Day.Length, C.DayLen);
    EXPECT_EQ(P.Month.Pos, C.MonthPos);
    EXPECT_EQ(P.Year.Pos, C.YearPos);
    EXPECT_EQ(P.Year.Length, C.YearLen);
    EXPECT_EQ(P.Hour.Pos, C.HourPos);
    EXPECT_EQ(P.Min.Pos, C.MinPos);
    EXPECT_EQ(P.Sec.Pos, C.SecPos);
    // Real positions start at 1, so a position above 0 is the same as the element being present.
    EXPECT_EQ(P.Sec.Present, C.SecPos > 0);
  }
}

TEST_F(DateTimeFormatTest, BadEditFormatsRaiseAndHandOutNothing) {
  // DDD is reported at its third character, the first one too many. In the last case the backslash
  // turns the first D into a constant, so a single D remains and fails the length check like the
  // one in D/M/YY.
  const struct {
    const char* Format;
    const char* Message;
  } Cases[] = {
      {"D/M/YY", "Invalid datetime format element length: \"D\""},
      {"DD/MM/YYY", "Invalid datetime format element length: \"Y\""},
      {"DDD", "Element in EditFormat: \"DDD\" is too long. Pos: 3"},
      {"DD/MM/DD", "Duplicating datetime format element: \"D\""},
      {"\\DD", "Invalid datetime format element length: \"D\""},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Format);
    TDateTimeElementsMaskPosVx P;
    // A stale position is planted so the test can tell that a failed call resets the elements
    // instead of leaving them untouched.
    P.Day.Pos = 99;
    ExpectRaises<Exception>([&] { EditFormatToEditMask(C.Format, P); }, C.Message);
    EXPECT_FALSE(P.Day.Present);
    EXPECT_EQ(P.Day.Pos, -1);
  }
}

TEST_F(DateTimeFormatTest, DisplayFormatAndSteppingLayout) {
  EXPECT_EQ(DateTimeEditFormatToDisplayFormat("DD.MM.YYYY HH:NN"), "DD'.'MM'.'YYYY' 'HH:NN");
  // A quote inside a constant is doubled, so the blank and 'x' after MM become one quoted run.
  EXPECT_EQ(DateTimeEditFormatToDisplayFormat("dd/mm 'x'"), "DD/MM' ''x'''");
  // Each constant becomes one blank, and an escaped letter is one constant. The layout therefore
  // lines up with the text: \H takes a single blank and HH starts at 13.
  EXPECT_EQ(RemoveNonFormatDateTimeText("dd.mm.yyyy \\Hhh"), "DD MM YYYY  HH");
}

TEST_F(DateTimeFormatTest, ReadingOneElement) {
  // Blanks are dropped wherever they stand, so " 1 2" reads as 12. The result -1 covers an empty
  // element as well as a sign, a letter or a number that is too large.
  const struct {
    const char* Text;
    Integer Value;
  } Cases[] = {{" 1 2", 12}, {"07", 7}, {"  ", -1}, {"", -1}, {"-1", -1}, {"1a", -1}, {"99999999999", -1}};
  for (const auto& C : Cases) EXPECT_EQ(StrToWordCheck(C.Text), C.Value) << C.Text;
}

TEST_F(DateTimeFormatTest, TwoDigitYearsFallIntoTheCenturyWindow) {
  EXPECT_EQ(CurrentYear(), 2026);
  EXPECT_EQ(ExpandYear(25), 2025);
  // With today in 2026 the hundred-year window runs from 1966 to 2065, so the neighbours 65 and 66
  // come out 99 years apart.
  EXPECT_EQ(ExpandYear(65), 2065);
  EXPECT_EQ(ExpandYear(66), 1966);
  EXPECT_EQ(ExpandYear(70), 1970);
  EXPECT_EQ(ExpandYear(1970), 1970);
  // CenturyOffset is a global that other tests read too, so it is put back. A failing EXPECT does
  // not leave the test, so the restoring line is still reached.
  const Byte Saved = CenturyOffset;
  CenturyOffset = 0;
  EXPECT_EQ(ExpandYear(99), 2099);
  CenturyOffset = Saved;
  // A four-digit element of 0025 is a year below 100 too.
  TDateTimeElementsMaskPosVx P;
  EditFormatToEditMask("DD/MM/YYYY", P);
  TDateTimeStampVx S;
  EXPECT_TRUE(DateTimeStrToDate("01/02/0025", P, S));
  EXPECT_EQ(S.Year, 2025);
}

TEST_F(DateTimeFormatTest, BlankPartsAreCompletedFromToday) {
  TDateTimeElementsMaskPosVx P;
  EditFormatToEditMask("DD/MM/YYYY", P);
  TDateTimeStampVx S;
  EXPECT_FALSE(DateTimeStrToDate("  /12/    ", P, S));
  EXPECT_EQ(S.Day, -1);
  EXPECT_EQ(S.Month, 12);
  EXPECT_EQ(S.Year, -1);
  const TDateTime Old = EncodeDateTime(2020, 5, 5, 8, 45, 30, 250);
  Variant V = VarFromDateTime(Old);
  // V is both input and output. The blank day and year come from today, 15 and 2026, and the typed
  // month 12 stays. The format has no time elements, so 8:45 and the 250 milliseconds are carried
  // over from the old value.
  EXPECT_TRUE(DateTimeStampToVarValue(S, P, V, true, false));
  Word Y, M, D, H, N, Sec, MS;
  DecodeDateTime(V.AsDateTime(), Y, M, D, H, N, Sec, MS);
  EXPECT_EQ(Y, 2026);
  EXPECT_EQ(M, 12);
  EXPECT_EQ(D, 15);
  EXPECT_EQ(H, 8);
  EXPECT_EQ(N, 45);
  EXPECT_EQ(MS, 250);
  // Without correction the blank day and year make no date.
  V = VarFromDateTime(Old);
  EXPECT_FALSE(DateTimeStampToVarValue(S, P, V, false, false));
  EXPECT_TRUE(VarIsNull(V));
  // Nothing entered at all: no value, and that is fine.
  EXPECT_FALSE(DateTimeStrToDate("  /  /    ", P, S));
  V = VarFromDateTime(Old);
  // Reading returns false for a blank text as well as for an incomplete one. The merge tells them
  // apart: both leave Null in V, but only the blank text gives true, so a caller has to look at
  // the result too.
  EXPECT_TRUE(DateTimeStampToVarValue(S, P, V, false, false));
  EXPECT_TRUE(VarIsNull(V));
}

TEST_F(DateTimeFormatTest, ImpossibleDaysAreClampedOnlyWithCorrection) {
  TDateTimeElementsMaskPosVx P;
  EditFormatToEditMask("DD/MM/YYYY", P);
  TDateTimeStampVx S;
  // Reading does not consult the calendar, so 31 February passes here. The merge then lowers it to
  // 29, as 2024 is a leap year, or refuses it.
  ASSERT_TRUE(DateTimeStrToDate("31/02/2024", P, S));
  Variant V = Null();
  EXPECT_TRUE(DateTimeStampToVarValue(S, P, V, true, false));
  EXPECT_EQ(V.AsDateTime(), EncodeDate(2024, 2, 29));
  V = Null();
  EXPECT_FALSE(DateTimeStampToVarValue(S, P, V, false, false));
  EXPECT_TRUE(VarIsNull(V));
}

// A format with a month but no day keeps the old day; a day the new month
// does not have is lowered to the month's last day.
TEST_F(DateTimeFormatTest, AKeptDayIsLoweredToTheLastDayOfTheNewMonth) {
  TDateTimeElementsMaskPosVx P;
  EXPECT_EQ(EditFormatToEditMask("MM/YYYY", P), "!99/9999;1; ");
  TDateTimeStampVx S;
  ASSERT_TRUE(DateTimeStrToDate("02/2024", P, S));
  Variant V = VarFromDateTime(EncodeDateTime(2024, 1, 31, 12, 0, 0, 0));
  // Correction is off, yet day 31 becomes 29, because it was kept from the old value. A typed 31
  // would be refused, as in the test above.
  EXPECT_TRUE(DateTimeStampToVarValue(S, P, V, false, false));
  EXPECT_EQ(V.AsDateTime(), EncodeDateTime(2024, 2, 29, 12, 0, 0, 0));
  // The encoder itself still refuses impossible parts.
  EXPECT_THROW(EncodeDateTimeVx(2024, 2, 31, 0, 0, 0, 0), EConvertError);
  // Zero in all three date parts means no date, which leaves 6 of 24 hours, or 0.25.
  EXPECT_EQ(EncodeDateTimeVx(0, 0, 0, 6, 0, 0, 0), 0.25);
}

TEST_F(DateTimeFormatTest, ATimeOnlyEditOfNoValueGivesATimeOnTheFirstOfJanuary1900) {
  TDateTimeElementsMaskPosVx P;
  EditFormatToEditMask("HH:NN", P);
  TDateTimeStampVx S;
  ASSERT_TRUE(DateTimeStrToDate("06:30", P, S));
  Variant V = Null();
  EXPECT_TRUE(DateTimeStampToVarValue(S, P, V, false, false));
  EXPECT_EQ(V.AsDateTime(), EncodeDateTime(1900, 1, 1, 6, 30, 0, 0));
}

TEST_F(DateTimeFormatTest, EncodingParts) {
  TDateTime D = 0;
  EXPECT_TRUE(DoEncodeDate(2024, 2, 29, D));
  EXPECT_EQ(D, EncodeDate(2024, 2, 29));
  EXPECT_FALSE(DoEncodeDate(2023, 2, 29, D));
  EXPECT_FALSE(DoEncodeDate(0, 1, 1, D));
  EXPECT_FALSE(DoEncodeTime(24, 0, 0, 0, D));
  EXPECT_TRUE(DoEncodeTime(12, 0, 0, 0, D));
  EXPECT_EQ(D, 0.5);
  // With -1 in all date parts only the time is encoded, 18/24 = 0.75. A -1 in just one part, as in
  // the two calls below, is refused.
  EXPECT_TRUE(DoEncodeDateTime(-1, -1, -1, 18, 0, 0, D));
  EXPECT_EQ(D, 0.75);
  EXPECT_FALSE(DoEncodeDateTime(2024, -1, 1, 0, 0, 0, D));
  EXPECT_FALSE(DoEncodeDateTime(2024, 1, 1, -1, 0, 0, D));
  // Parts are limited one by one without carrying: 75 minutes become 59 and add nothing to the
  // hour.
  Integer H = -3, N = 75, Sec = 60;
  CorrectTime(H, N, Sec);
  EXPECT_EQ(H, 0);
  EXPECT_EQ(N, 59);
  EXPECT_EQ(Sec, 59);
  const TDateTimeStampVx None = VarToDateTimeStamp(Null());
  EXPECT_EQ(None.Year, -1);
  EXPECT_EQ(None.Second, -1);
  const TDateTimeStampVx S = VarToDateTimeStamp(VarFromDateTime(EncodeDateTime(2024, 3, 4, 5, 6, 7, 8)));
  EXPECT_EQ(S.Year, 2024);
  EXPECT_EQ(S.Second, 7);
}

// Pos may lie anywhere in an element or on a separator. ResultPos and ResultLen give the whole
// element that was stepped, ready to be selected.
struct TStepCase {
  const char* Format;
  const char* Text;
  Integer Pos;
  bool Up;
  const char* Result;
  Integer ResultPos, ResultLen;
};

TEST_F(DateTimeFormatTest, SteppingOneElement) {
  TScopedLocale Us("en_US.UTF-8");
  // The stepped element wraps within its own range and nothing carries over: 10:59:59 stepped up
  // at the minutes gives 10:00:59, with the hour unchanged. A blank hour stepped down starts from
  // the top, at 23.
  const TStepCase Cases[] = {
      {"DD/MM/YYYY", "31/01/2024", 2, true, "01/01/2024", 1, 2},
      {"DD/MM/YYYY", "01/01/2024", 1, false, "31/01/2024", 1, 2},
      {"DD/MM/YYYY", "31/12/2024", 5, true, "31/01/2024", 4, 2},
      {"DD/MM/YYYY", "31/12/9999", 9, true, "31/12/0001", 7, 4},
      {"DD/MM/YYYY", "31/12/0001", 7, false, "31/12/9999", 7, 4},
      // The separator moves on to the next element.
      {"DD/MM/YYYY", "31/12/2024", 3, true, "31/01/2024", 4, 2},
      // Two-character years keep their width.
      {"DD/MM/YY", "15/03/99", 7, true, "15/03/00", 7, 2},
      {"DD/MM/YY", "15/03/00", 8, false, "15/03/99", 7, 2},
      {"HH:NN:SS", "  :15:00", 1, false, "23:15:00", 1, 2},
      {"HH:NN:SS", "10:59:59", 4, true, "10:00:59", 4, 2},
      {"HH:NN:SS", "10:59:59", 7, true, "10:59:00", 7, 2},
      // Positions past the end are the last element.
      {"DD/MM/YY", "15/03/20", 40, true, "15/03/21", 7, 2},
  };
  for (const TStepCase& C : Cases) {
    SCOPED_TRACE(String(C.Format) + " " + C.Text + " " + IntToStr(C.Pos));
    // Pos goes in as the caret and comes back as the element's start, so the case's value is
    // copied first.
    Integer Pos = C.Pos, Len = 0;
    EXPECT_EQ(IncrementStrDateAtPos(C.Text, RemoveNonFormatDateTimeText(C.Format), C.Up, Pos, Len), C.Result);
    EXPECT_EQ(Pos, C.ResultPos);
    EXPECT_EQ(Len, C.ResultLen);
  }
}

TEST_F(DateTimeFormatTest, DefaultFormatsFollowTheLocale) {
  const struct {
    const char* Locale;
    TDateOrder Order;
    const char* Four;
    const char* Two;
    Integer ElementAt5;
  } Cases[] = {{"en_US.UTF-8", doMDY, "MM/DD/YYYY", "MM/DD/YY", 4},
               {"de_DE.UTF-8", doDMY, "DD/MM/YYYY", "DD/MM/YY", 4}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Locale);
    TScopedLocale L(C.Locale);
    // GTEST_SKIP returns from the whole test, so when a locale is missing the checks after the
    // loop do not run either.
    if (!L.Installed) GTEST_SKIP() << C.Locale << " is not installed";
    EXPECT_EQ(GetDateOrder(FormatSettings().ShortDateFormat), C.Order);
    EXPECT_EQ(DefDateFormat(true), C.Four);
    EXPECT_EQ(DefDateFormat(false), C.Two);
    Integer Pos = 5, Len = 0;
    GetFormatElementAtPos("", Pos, Len, true);
    EXPECT_EQ(Pos, C.ElementAt5);
    EXPECT_EQ(Len, 2);
  }
  EXPECT_EQ(GetDateOrder("yyyy-mm-dd"), doYMD);
  // A format without any date letters falls back to day, month, year.
  EXPECT_EQ(GetDateOrder("hh:nn"), doDMY);
  EXPECT_EQ(DefTimeFormat(), "HH:NN:SS");
  EXPECT_EQ(DaysPerMonth(2024, 2), 29);
  // 2100 is divisible by 100 but not by 400, so it is no leap year.
  EXPECT_EQ(DaysPerMonth(2100, 2), 28);
}

TEST_F(DateTimeFormatTest, CorrectDateUsesTodayAndClamps) {
  // Zeros are taken from today and values that are too large are lowered. The day's limit follows
  // from the corrected month and year: month 13 becomes 12 and then day 40 becomes 31, while year
  // 25 becomes 2025, whose February ends on the 28th.
  const struct {
    Integer Y, M, D, EY, EM, ED;
  } Cases[] = {{0, 0, 0, 2026, 3, 15}, {2024, 13, 40, 2024, 12, 31}, {25, 2, 30, 2025, 2, 28}, {10000, 1, 1, 9999, 1, 1}};
  for (const auto& C : Cases) {
    Integer Y = C.Y, M = C.M, D = C.D;
    CorrectDate(Y, M, D);
    EXPECT_EQ(Y, C.EY);
    EXPECT_EQ(M, C.EM);
    EXPECT_EQ(D, C.ED);
  }
}

}  // namespace
}  // namespace vx::test
