/*
 * Checks the calendar arithmetic on TDateTime, a double whose whole part counts days from
 * 1899-12-30 and whose fraction is the time of day. The delicate rule is the sign: on negative
 * days the fraction still runs forward from midnight, so -1.25 is 06:00 on 1899-12-29, and plain
 * addition gives wrong answers there. Many tests render results through Text, which relies on the
 * decoders alone, so the encoding and decoding tests carry the later ones. Two kinds of shared
 * state, the process-wide format settings and the installed clock, are changed and put back by the
 * tests that need them; the time zone is handled the same way.
 */
#include <gtest/gtest.h>

#include "platform/rtl/tests/TestHelpers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/rtl/Clock.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/tests/FormatTestSupport.h"

namespace vx {
namespace {

// The instant as "yyyy-mm-dd hh:nn:ss.zzz", built from the decoders alone.
String Text(TDateTime V) {
  Word y, m, d, h, n, s, z;
  // Comparing this text checks seven fields at once and makes a failure readable, at the price of
  // hiding differences below a millisecond.
  DecodeDateTime(V, y, m, d, h, n, s, z);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04u-%02u-%02u %02u:%02u:%02u.%03u", y, m, d, h, n, s, z);
  return buf;
}

// The error texts name the fields with the process-wide separators: pin them.
class TInvariantSettingsScope {
 public:
  // FSaved is initialised before the body runs, so it holds the earlier settings and not the
  // defaults assigned here.
  TInvariantSettingsScope() : FSaved(FormatSettings()) { FormatSettings() = TFormatSettings{}; }
  // Restoring in the destructor also covers a test that is left early by an exception.
  ~TInvariantSettingsScope() { FormatSettings() = FSaved; }

 private:
  TFormatSettings FSaved;
};


// Each row is checked in both directions. The row 1900-03-01 = 61 pins 1900 as a common year:
// January 1 is day 2, and 31 + 28 days later is day 61.
TEST(DateUtilsTest, EncodeDateGivesTheDaySerial) {
  const struct { Word Year, Month, Day; double Serial; } cases[] = {
      {1899, 12, 30, 0},       {1899, 12, 31, 1},      {1900, 1, 1, 2},
      {1900, 3, 1, 61},        {1899, 12, 29, -1},     {1899, 11, 29, -31},
      {1970, 1, 1, 25569},     {2000, 1, 1, 36526},    {2000, 2, 29, 36585},
      {2020, 12, 31, 44196},   {2021, 1, 1, 44197},    {2024, 12, 30, 45656},
      {1600, 2, 29, -109512},  {1752, 9, 14, -53797},  {1, 1, 1, -693593},
      {9999, 12, 31, 2958465},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Serial);
    EXPECT_EQ(EncodeDate(c.Year, c.Month, c.Day), c.Serial);
    // Zero is no valid year, month or day, so a decoder that wrote nothing would be noticed.
    Word y = 0, m = 0, d = 0;
    DecodeDate(c.Serial, y, m, d);
    EXPECT_EQ(y, c.Year);
    EXPECT_EQ(m, c.Month);
    EXPECT_EQ(d, c.Day);
  }
}

// Every day of the calendar decodes to the successor of the day before and
// encodes back to itself.
TEST(DateUtilsTest, EveryDayRoundTrips) {
  // The previous day's fields are carried from one round to the next, so each date is checked
  // against its neighbour and not against a second calendar formula.
  Word py, pm, pd, pdow;
  DecodeDateFully(-693593, py, pm, pd, pdow);
  EXPECT_EQ(pdow, 2);  // 0001-01-01 was a Monday
  // Checked by hand: gtest assertions in a loop of 3.6 million days are slow.
  for (Integer day = -693592; day <= 2958465; ++day) {
    Word y, m, d, dow;
    bool leap = DecodeDateFully(day, y, m, d, dow);
    // Three steps count as the next day: one day further in the same month, the first of the next
    // month after the last day of this one, and January 1 after December 31.
    bool successor = (y == py && m == pm && d == pd + 1) ||
                     (y == py && m == pm + 1 && d == 1 && pd == DaysInAMonth(py, pm)) ||
                     (y == py + 1 && m == 1 && d == 1 && pm == 12 && pd == 31);
    // Weekdays run from 1 for Sunday to 7 for Saturday, so the next one is pdow % 7 + 1: 2 gives
    // 3, and 7 wraps to 1.
    if (!successor || dow != pdow % 7 + 1 || leap != IsLeapYear(y) || EncodeDate(y, m, d) != day) {
      ADD_FAILURE() << "day " << day << " decodes to " << y << "-" << m << "-" << d << " dow " << dow;
      // After one wrong day the comparison base is wrong too, so going on would only repeat the
      // failure.
      break;
    }
    py = y, pm = m, pd = d, pdow = dow;
  }
  // This shows that the loop got as far as the last year and did not stop early.
  EXPECT_EQ(py, 9999);
}

TEST(DateUtilsTest, NegativeValuesCountTheTimeForwardFromMidnight) {
  const struct { double Value; const char* Text; } cases[] = {
      {-1.25, "1899-12-29 06:00:00.000"},
      {-1.75, "1899-12-29 18:00:00.000"},
      {-0.5, "1899-12-30 12:00:00.000"},  // day "-0" is day 0
      {0.5, "1899-12-30 12:00:00.000"},
      {-2.0, "1899-12-28 00:00:00.000"},
      {-36522.5, "1800-01-01 12:00:00.000"},
      {-693593.5, "0001-01-01 12:00:00.000"},
      {-693593.99999999, "0001-01-01 23:59:59.999"},
      {2958465.99999999, "9999-12-31 23:59:59.999"},
  };
  for (const auto& c : cases) EXPECT_EQ(Text(c.Value), c.Text) << c.Value;
  // Encoding has to apply the same sign rule: for day -1 the quarter is subtracted, giving -1.25
  // and not -0.75.
  EXPECT_EQ(EncodeDateTime(1899, 12, 29, 6, 0, 0, 0), -1.25);
  EXPECT_EQ(EncodeDateTime(1, 1, 1, 12, 0, 0, 0), -693593.5);
}

TEST(DateUtilsTest, ValuesOutsideTheCalendarRaise) {
  // The first two whole numbers past either end, -693594 and 2958466, sit one day outside
  // 0001-01-01 and 9999-12-31.
  const double bad[] = {-693594, -700000, 2958466, NaN, Infinity, NegInfinity, 1e300};
  for (double v : bad) {
    SCOPED_TRACE(v);
    Word y = 7, m = 7, d = 7;
    EXPECT_THROW(DecodeDate(v, y, m, d), EConvertError);
    // The year keeps its start value, so a failed decode must not have written to it.
    EXPECT_EQ(y, 7);
    EXPECT_THROW(DayOfWeek(v), EConvertError);
    EXPECT_THROW(IncDay(v), EConvertError);
    EXPECT_THROW(DateTimeToTimeStamp(v), EConvertError);
  }
  // There are no date fields to show for such a value, so the message carries the number itself.
  ExpectRaises<EConvertError>([] { YearOf(-700000); }, "'-700000' is not a valid date and time");
  ExpectRaises<EConvertError>([] { YearOf(2958466); }, "'2958466' is not a valid date and time");
}

TEST(DateUtilsTest, LeapYearsAndMonthLengths) {
  const struct { Word Year; bool Leap; } years[] = {
      {1900, false}, {2000, true}, {2004, true}, {2023, false}, {2100, false}, {2400, true}, {1, false}, {4, true}};
  for (const auto& c : years) {
    SCOPED_TRACE(c.Year);
    EXPECT_EQ(IsLeapYear(c.Year), c.Leap);
    EXPECT_EQ(DaysInAYear(c.Year), c.Leap ? 366 : 365);
    EXPECT_EQ(DaysInAMonth(c.Year, 2), c.Leap ? 29 : 28);
    // The first index is the leap flag and the second the month counted from 1, so [1][2] is 29.
    EXPECT_EQ(MonthDays[c.Leap][2], c.Leap ? 29 : 28);
  }
  EXPECT_EQ(MonthDays[0][1], 31);
  EXPECT_EQ(MonthDays[1][12], 31);
  EXPECT_EQ(DaysInMonth(EncodeDate(2023, 4, 10)), 30);
  EXPECT_EQ(DaysInYear(EncodeDate(2000, 7, 1)), 366);
  // A wrong month number here is a range error, unlike the invalid dates below, which raise a
  // conversion error.
  ExpectRaises<ERangeError>([] { DaysInAMonth(2020, 13); }, SRangeError);
  ExpectRaises<ERangeError>([] { DaysInAMonth(2020, 0); }, SRangeError);
}

// The same bad fields go through the raising form, the Try form and, for dates, the validity
// check, so the three cannot drift apart.
TEST(DateUtilsTest, InvalidEncodingsRaiseAndLeaveTheResult) {
  const struct { Word Year, Month, Day; } dates[] = {
      {2023, 2, 29}, {1900, 2, 29}, {0, 1, 1}, {10000, 1, 1}, {2023, 13, 1}, {2023, 0, 1}, {2023, 4, 31}, {2023, 1, 0}};
  for (const auto& c : dates) {
    SCOPED_TRACE(testing::Message() << c.Year << "-" << c.Month << "-" << c.Day);
    ExpectRaises<EConvertError>([&] { EncodeDate(c.Year, c.Month, c.Day); }, SDateEncodeError);
    // The fraction in 123.5 could not come from encoding a date, so finding it afterwards proves
    // that the result was left alone.
    TDateTime v = 123.5;
    EXPECT_FALSE(TryEncodeDate(c.Year, c.Month, c.Day, v));
    EXPECT_EQ(v, 123.5);
    EXPECT_FALSE(IsValidDate(c.Year, c.Month, c.Day));
  }
  // Hour 24 is refused when a time is encoded alone, even as 24:00, because there is no date to
  // carry the extra day into.
  const struct { Word Hour, Min, Sec, MSec; } times[] = {{24, 0, 0, 0}, {0, 60, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 1000}, {25, 0, 0, 0}};
  for (const auto& c : times) {
    SCOPED_TRACE(testing::Message() << c.Hour << ":" << c.Min << ":" << c.Sec << "." << c.MSec);
    ExpectRaises<EConvertError>([&] { EncodeTime(c.Hour, c.Min, c.Sec, c.MSec); }, STimeEncodeError);
    TDateTime v = 0.5;
    EXPECT_FALSE(TryEncodeTime(c.Hour, c.Min, c.Sec, c.MSec, v));
    EXPECT_EQ(v, 0.5);
  }
}

TEST(DateUtilsTest, EncodeDateTimeNamesTheBadFields) {
  // The expected texts contain the default slash, colon and point, so the settings must be pinned
  // before the first message is built.
  TInvariantSettingsScope settings;
  ExpectRaises<EConvertError>([] { EncodeDateTime(2021, 2, 29, 10, 0, 0, 0); },
                              "'2021/2/29 10:0:0.0' is not a valid date and time");
  ExpectRaises<EConvertError>([] { EncodeDateTime(2021, 1, 1, 10, 61, 5, 7); },
                              "'2021/1/1 10:61:5.7' is not a valid date and time");
  // A field left as is shows the base value, or "?" when there is no base date.
  ExpectRaises<EConvertError>([] { RecodeDay(EncodeDate(2021, 2, 1) + 0.5, 30); },
                              "'2021/2/30 12:0:0.0' is not a valid date and time");
  ExpectRaises<EConvertError>([] { RecodeMonth(0, 13); }, "'?/13/? ?:?:?.?' is not a valid date and time");
  // 24:00 is the end of a day and so the start of the next one.
  EXPECT_TRUE(IsValidTime(24, 0, 0, 0));
  // One millisecond past 24:00 is no longer the end of the day, so hour 24 is valid with zeros
  // alone.
  EXPECT_FALSE(IsValidTime(24, 0, 0, 1));
  EXPECT_EQ(EncodeDateTime(2020, 12, 31, 24, 0, 0, 0), EncodeDate(2021, 1, 1));
  // On the last day of the calendar there is no next day for 24:00 to move into.
  EXPECT_THROW(EncodeDateTime(9999, 12, 31, 24, 0, 0, 0), EConvertError);
}

// Rounding happens on the whole instant, so a carry reaches the date: -1.999999999 is day -1 just
// before midnight and becomes day 0 at 00:00. At 0.99999999 about 0.86 ms are missing and the time
// stays at 23:59:59.999.
TEST(DateUtilsTest, DecodeTimeRoundsToTheMillisecond) {
  const struct { double Value; const char* Text; } cases[] = {
      {0.5, "1899-12-30 12:00:00.000"},
      {0.99999999, "1899-12-30 23:59:59.999"},
      {0.999999999, "1899-12-31 00:00:00.000"},  // rounds to midnight: never hour 24
      {-0.999999999, "1899-12-31 00:00:00.000"},
      {-1.999999999, "1899-12-30 00:00:00.000"},
      {1.0 / 3, "1899-12-30 08:00:00.000"},
      {OneMillisecond * 1.4, "1899-12-30 00:00:00.001"},
      {OneMillisecond * 1.6, "1899-12-30 00:00:00.002"},
      {EncodeTime(13, 14, 15, 16), "1899-12-30 13:14:15.016"},
  };
  for (const auto& c : cases) EXPECT_EQ(Text(c.Value), c.Text) << c.Value;
  Word h, n, s, z;
  // Day 44196 is 2020-12-31. The time decoder rounds it to hour 0, so YearOf must round the same
  // way and say 2021, or date and time would describe different instants.
  DecodeTime(44196.999999999, h, n, s, z);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(YearOf(44196.999999999), 2021);
}

TEST(DateUtilsTest, PartsOfAValue) {
  const TDateTime v = DT(2024, 2, 29, 13, 45, 30, 250);
  EXPECT_EQ(YearOf(v), 2024);
  EXPECT_EQ(MonthOf(v), 2);
  EXPECT_EQ(DayOf(v), 29);
  EXPECT_EQ(HourOf(v), 13);
  EXPECT_EQ(MinuteOf(v), 45);
  EXPECT_EQ(SecondOf(v), 30);
  EXPECT_EQ(MilliSecondOf(v), 250);
  // January has 31 days, so February 29 is day 60.
  EXPECT_EQ(DayOfTheYear(v), 60);
  EXPECT_EQ(DayOfTheYear(EncodeDate(2020, 12, 31)), 366);
  EXPECT_TRUE(IsPM(v));
  EXPECT_EQ(DateOf(v), EncodeDate(2024, 2, 29));
  EXPECT_DOUBLE_EQ(TimeOf(v), EncodeTime(13, 45, 30, 250));
  // Splitting -1.25 gives the day -1 and a positive time of 0.25, not -0.25, so the two halves
  // cannot simply be added up again.
  EXPECT_EQ(DateOf(-1.25), -1.0);
  EXPECT_EQ(TimeOf(-1.25), 0.25);

  // The two numberings differ: DayOfWeek starts with Sunday as 1, while DayOfTheWeek uses the
  // named constants of a week that starts on Monday. Day 0 was a Saturday, 7 in the first.
  const struct { double Value; Word DayOfWeek, DayOfTheWeek; } days[] = {
      {EncodeDate(2024, 1, 1), 2, DayMonday}, {EncodeDate(2024, 1, 7), 1, DaySunday},
      {0, 7, DaySaturday},                    {-1.25, 6, DayFriday},
      {-693593, 2, DayMonday},                {2958465, 6, DayFriday}};
  for (const auto& c : days) {
    EXPECT_EQ(DayOfWeek(c.Value), c.DayOfWeek) << c.Value;
    EXPECT_EQ(DayOfTheWeek(c.Value), c.DayOfTheWeek) << c.Value;
  }
}

// An ISO week belongs to the year that holds its Thursday. Friday 2021-01-01 therefore lies in
// week 53 of 2020, and Monday 2024-12-30 already in week 1 of 2025, so the week year can differ
// from the calendar year on either side.
TEST(DateUtilsTest, IsoWeeks) {
  const struct { Word Y, M, D, WeekYear, Week, Day; } cases[] = {
      {2020, 12, 31, 2020, 53, 4}, {2021, 1, 1, 2020, 53, 5},  {2021, 1, 3, 2020, 53, 7},
      {2021, 1, 4, 2021, 1, 1},    {2024, 12, 29, 2024, 52, 7}, {2024, 12, 30, 2025, 1, 1},
      {2008, 12, 29, 2009, 1, 1},  {2010, 1, 3, 2009, 53, 7},   {2026, 1, 1, 2026, 1, 4},
      {2024, 1, 3, 2024, 1, 3},    {1, 1, 1, 1, 1, 1},          {9999, 12, 31, 9999, 52, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Y << "-" << c.M << "-" << c.D);
    // The added 15:30 must not affect the week; encoding the triplet again gives midnight of the
    // same date.
    TDateTime v = DT(c.Y, c.M, c.D, 15, 30);
    Word y = 0, w = 0, d = 0;
    DecodeDateWeek(v, y, w, d);
    EXPECT_EQ(y, c.WeekYear);
    EXPECT_EQ(w, c.Week);
    EXPECT_EQ(d, c.Day);
    Word y2 = 0;
    EXPECT_EQ(WeekOfTheYear(v), c.Week);
    EXPECT_EQ(WeekOfTheYear(v, y2), c.Week);
    EXPECT_EQ(y2, c.WeekYear);
    EXPECT_EQ(EncodeDateWeek(c.WeekYear, c.Week, c.Day), EncodeDate(c.Y, c.M, c.D));
  }
  // A year has 53 weeks if it starts on a Thursday, or on a Wednesday when it is a leap year, as
  // 2020 does.
  const struct { Word Year, Weeks; } years[] = {{2015, 53}, {2020, 53}, {2021, 52}, {2024, 52}, {2026, 53}, {2004, 53}};
  for (const auto& c : years) EXPECT_EQ(WeeksInAYear(c.Year), c.Weeks) << c.Year;
  EXPECT_EQ(WeeksInYear(EncodeDate(2020, 6, 1)), 53);
  EXPECT_EQ(EncodeDateWeek(2021, 1), EncodeDate(2021, 1, 4));  // Monday by default

  // The last row has a valid week and weekday, but December 31, 9999 is a Friday, so the Sunday of
  // that week is past the calendar.
  const struct { Word Year, Week, Day; } bad[] = {{2021, 53, 1}, {2020, 0, 1}, {2020, 1, 0}, {2020, 1, 8}, {0, 1, 1}, {9999, 52, 7}};
  for (const auto& c : bad) {
    char text[80];
    // The text is built from the same fields as the call, in the order year, week, day.
    std::snprintf(text, sizeof text, "(%u, %u, %u) is not a valid DateWeek triplet", c.Year, c.Week, c.Day);
    ExpectRaises<EConvertError>([&] { EncodeDateWeek(c.Year, c.Week, c.Day); }, text);
    TDateTime v = 5;
    EXPECT_FALSE(TryEncodeDateWeek(c.Year, c.Week, v, c.Day));
    EXPECT_EQ(v, 5);
  }
}

TEST(DateUtilsTest, DateDay) {
  // Day 60 is 31 + 29, the leap day; the same number in 2021 would be March 1.
  EXPECT_EQ(EncodeDateDay(2020, 60), EncodeDate(2020, 2, 29));
  EXPECT_EQ(EncodeDateDay(2021, 365), EncodeDate(2021, 12, 31));
  // Day 366 exists in leap years alone, so the limit depends on the year.
  ExpectRaises<EConvertError>([] { EncodeDateDay(2021, 366); }, "(2021, 366) is not a valid DateDay pair");
  Word y, d;
  DecodeDateDay(EncodeDate(2020, 3, 1), y, d);
  EXPECT_EQ(y, 2020);
  EXPECT_EQ(d, 61);
}

// The month is moved first and the day then cut to the length of the target month: 2020-05-31 less
// 13 months lands in April 2019 and becomes the 30th. A day that was cut is not restored, so
// adding and then subtracting a month need not return the start.
TEST(DateUtilsTest, IncMonthClampsTheDayAndKeepsTheTime) {
  const struct { TDateTime From; Integer Months; const char* Text; } cases[] = {
      {DT(2021, 1, 31, 10, 30), 1, "2021-02-28 10:30:00.000"},
      {DT(2020, 1, 31, 10, 30), 1, "2020-02-29 10:30:00.000"},
      {DT(2020, 3, 31), -1, "2020-02-29 00:00:00.000"},
      {DT(2020, 12, 15), 1, "2021-01-15 00:00:00.000"},
      {DT(2020, 1, 15), -1, "2019-12-15 00:00:00.000"},
      {DT(2020, 5, 31), -13, "2019-04-30 00:00:00.000"},
      {DT(2020, 5, 31), 25, "2022-06-30 00:00:00.000"},
      {DT(2020, 5, 31, 1, 2, 3, 4), 0, "2020-05-31 01:02:03.004"},
      {-1.25, -1, "1899-11-29 06:00:00.000"},
      {-1.25, 1, "1900-01-29 06:00:00.000"},
      {DT(1, 1, 1), 12 * 9998 + 11, "9999-12-01 00:00:00.000"},
  };
  for (const auto& c : cases) EXPECT_EQ(Text(IncMonth(c.From, c.Months)), c.Text) << Text(c.From) << " + " << c.Months;
  // A year step clamps too: February 29 plus one year is February 28, while four years on the leap
  // day exists again.
  EXPECT_EQ(Text(IncYear(DT(2020, 2, 29, 12))), "2021-02-28 12:00:00.000");
  EXPECT_EQ(Text(IncYear(DT(2020, 2, 29), 4)), "2024-02-29 00:00:00.000");
  EXPECT_EQ(Text(IncYear(DT(2020, 2, 29), -1)), "2019-02-28 00:00:00.000");
  // Leaving the calendar raises; the result is not held at the first or last date.
  ExpectRaises<EConvertError>([] { IncMonth(DT(1, 1, 1), -1); }, SDateEncodeError);
  ExpectRaises<EConvertError>([] { IncYear(DT(9999, 1, 1)); }, SDateEncodeError);
}

TEST(DateUtilsTest, IncrementsAcrossMonthEndsAndNegativeDates) {
  // The label names the step, since the table holds results already computed and the start value
  // would otherwise not show in a failure.
  const struct { const char* What; TDateTime Result; const char* Text; } cases[] = {
      {"day over a month end", IncDay(DT(2021, 1, 31, 12)), "2021-02-01 12:00:00.000"},
      {"day back over a year end", IncDay(DT(2021, 1, 1, 6), -1), "2020-12-31 06:00:00.000"},
      {"week", IncWeek(DT(2020, 2, 26)), "2020-03-04 00:00:00.000"},
      {"hour over midnight", IncHour(DT(2020, 2, 28, 23, 30)), "2020-02-29 00:30:00.000"},
      {"minutes back", IncMinute(DT(2020, 3, 1), -1), "2020-02-29 23:59:00.000"},
      {"seconds", IncSecond(DT(2020, 12, 31, 23, 59, 59), 2), "2021-01-01 00:00:01.000"},
      {"milliseconds", IncMilliSecond(DT(2020, 12, 31, 23, 59, 59, 999)), "2021-01-01 00:00:00.000"},
      // On negative dates the time still runs forward within the day.
      {"hour on a negative date", IncHour(-1.25), "1899-12-29 07:00:00.000"},
      {"hours into day 0", IncHour(-1.75, 6), "1899-12-30 00:00:00.000"},
      {"hours back from day 0", IncHour(0.25, -12), "1899-12-29 18:00:00.000"},
      {"day across zero", IncDay(-1.25), "1899-12-30 06:00:00.000"},
      {"day back across zero", IncDay(0.25, -1), "1899-12-29 06:00:00.000"},
      {"days far back", IncDay(-1.25, -100000), "1626-03-15 06:00:00.000"},
      {"minute", IncMinute(-1.25, 90), "1899-12-29 07:30:00.000"},
      {"millisecond", IncMilliSecond(-1.0), "1899-12-29 00:00:00.001"},
      {"millisecond back", IncMilliSecond(-1.0, -1), "1899-12-28 23:59:59.999"},
      {"ms to the last instant", IncMilliSecond(DT(9999, 12, 31, 23, 59, 59, 998)), "9999-12-31 23:59:59.999"},
  };
  for (const auto& c : cases) EXPECT_EQ(Text(c.Result), c.Text) << c.What;
  // The start is 18:00 on day -1, and six hours later is midnight of day 0. Adding 0.25 to -1.75
  // would give -1.5, which is noon on day -1.
  EXPECT_EQ(IncHour(-1.75, 6), 0.0);
  // Going back across day 0 turns the sign rule round: 06:00 on day 0 less 12 hours is 18:00 the
  // day before, written as -1.75.
  EXPECT_EQ(IncHour(0.25, -12), -1.75);
  EXPECT_EQ(IncDay(0.25, -1), -1.25);
  ExpectRaises<EConvertError>([] { IncDay(DT(9999, 12, 31)); }, SDateEncodeError);
  ExpectRaises<EConvertError>([] { IncMilliSecond(DT(1, 1, 1), -1); }, SDateEncodeError);
  // A count this large must end in the same exception and not wrap into some valid date.
  ExpectRaises<EConvertError>([] { IncHour(0, INT64_MAX); }, SDateEncodeError);
}

TEST(DateUtilsTest, RecodeReplacesFields) {
  // The last message check below prints date and time separators, so the defaults are pinned here
  // as well.
  TInvariantSettingsScope settings;
  const TDateTime v = DT(2021, 3, 15, 10, 20, 30, 400);
  const struct { TDateTime Result; const char* Text; } cases[] = {
      {RecodeYear(v, 1999), "1999-03-15 10:20:30.400"},
      {RecodeMonth(v, 12), "2021-12-15 10:20:30.400"},
      {RecodeDay(v, 31), "2021-03-31 10:20:30.400"},
      {RecodeHour(v, 23), "2021-03-15 23:20:30.400"},
      {RecodeMinute(v, 0), "2021-03-15 10:00:30.400"},
      {RecodeSecond(v, 59), "2021-03-15 10:20:59.400"},
      {RecodeMilliSecond(v, 999), "2021-03-15 10:20:30.999"},
      {RecodeDate(v, 2000, 2, 29), "2000-02-29 10:20:30.400"},
      {RecodeTime(v, 1, 2, 3, 4), "2021-03-15 01:02:03.004"},
      {RecodeHour(-1.25, 18), "1899-12-29 18:00:00.000"},
      {RecodeDateTime(v, RecodeLeaveFieldAsIs, 1, RecodeLeaveFieldAsIs, 0, RecodeLeaveFieldAsIs,
                      RecodeLeaveFieldAsIs, 0),
       "2021-01-15 00:20:30.000"},
  };
  for (const auto& c : cases) EXPECT_EQ(Text(c.Result), c.Text);
  // Setting 18:00 on day -1 moves the number down from -1.25 to -1.75, because a later time on a
  // negative day is a smaller value.
  EXPECT_EQ(RecodeHour(-1.25, 18), -1.75);
  // Recoding does not clamp: February 29 moved to 2021 raises, where IncYear would give February
  // 28.
  ExpectRaises<EConvertError>([] { RecodeYear(DT(2020, 2, 29), 2021); },
                              "'2021/2/29 0:0:0.0' is not a valid date and time");
  TDateTime r = 7;
  EXPECT_FALSE(TryRecodeDateTime(v, RecodeLeaveFieldAsIs, 2, 30, RecodeLeaveFieldAsIs, RecodeLeaveFieldAsIs,
                                 RecodeLeaveFieldAsIs, RecodeLeaveFieldAsIs, r));
  // All seven fields are given, so nothing of the base value is needed, and yet a NaN base is
  // refused.
  EXPECT_FALSE(TryRecodeDateTime(NaN, 2000, 1, 1, 0, 0, 0, 0, r));
  // Neither failed call may touch r, which still holds its start value.
  EXPECT_EQ(r, 7);
}

// A period ends at its last millisecond, 23:59:59.999, and not at the start of the next one. Weeks
// run from Monday to Sunday; day -1 is a Friday, so its week goes from December 25 to 31.
TEST(DateUtilsTest, StartAndEndOfPeriods) {
  const TDateTime v = DT(2024, 2, 14, 15, 16, 17, 18);  // a Wednesday
  const struct { TDateTime Result; const char* Text; } cases[] = {
      {StartOfTheWeek(v), "2024-02-12 00:00:00.000"},
      {EndOfTheWeek(v), "2024-02-18 23:59:59.999"},
      {StartOfTheWeek(DT(2024, 2, 18, 9)), "2024-02-12 00:00:00.000"},  // Sunday ends the week
      {StartOfTheWeek(DT(2024, 2, 12)), "2024-02-12 00:00:00.000"},
      {StartOfTheMonth(v), "2024-02-01 00:00:00.000"},
      {EndOfTheMonth(v), "2024-02-29 23:59:59.999"},
      {StartOfTheYear(v), "2024-01-01 00:00:00.000"},
      {EndOfTheYear(v), "2024-12-31 23:59:59.999"},
      {StartOfTheDay(v), "2024-02-14 00:00:00.000"},
      {EndOfTheDay(v), "2024-02-14 23:59:59.999"},
      {StartOfTheDay(-1.25), "1899-12-29 00:00:00.000"},
      {EndOfTheDay(-1.25), "1899-12-29 23:59:59.999"},
      {StartOfTheWeek(-1.25), "1899-12-25 00:00:00.000"},
      {EndOfTheWeek(-1.25), "1899-12-31 23:59:59.999"},
      {StartOfAMonth(2023, 2), "2023-02-01 00:00:00.000"},
      {EndOfAMonth(2023, 2), "2023-02-28 23:59:59.999"},
      {EndOfAYear(1), "0001-12-31 23:59:59.999"},
  };
  for (const auto& c : cases) EXPECT_EQ(Text(c.Result), c.Text);
  // The text would also match a value slightly off midnight, so the number itself is checked.
  EXPECT_EQ(StartOfTheDay(-1.25), -1.0);
  EXPECT_THROW(EndOfTheWeek(DT(9999, 12, 31)), EConvertError);  // its Sunday is past the calendar
}

// The counts drop an unfinished unit, so a distance that comes out a hair below a whole unit would
// lose one. The start values have fractions that make such errors likely, and two of them are
// negative.
TEST(DateUtilsTest, WholeUnitsBetweenSurviveFloatingPointError) {
  // Times whose binary fractions do not add up exactly.
  const TDateTime starts[] = {0.1, 0.7, 44196.3, 45000.123456789, DT(2021, 3, 1, 10), -1.1, -36522.9};
  for (TDateTime a : starts) {
    SCOPED_TRACE(a);
    if (a >= 0) {  // plain addition moves a negative value's time the other way
      EXPECT_EQ(DaysBetween(a, a + 1), 1);
      EXPECT_EQ(DaysBetween(a + 3, a), 3);
    }
    EXPECT_EQ(DaysBetween(a, IncDay(a)), 1);
    // The arguments may come in either order; the count is not signed.
    EXPECT_EQ(DaysBetween(IncDay(a, 3), a), 3);
    EXPECT_EQ(HoursBetween(a, IncHour(a, 5)), 5);
    EXPECT_EQ(MinutesBetween(a, IncMinute(a, 10)), 10);
    EXPECT_EQ(SecondsBetween(a, IncSecond(a)), 1);
    // 999 ms must stay below a full second, so the tolerance for rounding error may not be as
    // large as a millisecond.
    EXPECT_EQ(SecondsBetween(a, IncMilliSecond(a, 999)), 0);
    EXPECT_EQ(MilliSecondsBetween(a, IncMilliSecond(a)), 1);
    // Twenty days are two full weeks with six days left over.
    EXPECT_EQ(WeeksBetween(a, IncDay(a, 20)), 2);
  }
  EXPECT_EQ(SecondsBetween(0.1, 0.1 + 10 * OneSecond), 10);
  EXPECT_EQ(MinutesBetween(0.2, 0.2 + OneMinute), 1);
  // Across day 0 the instants are one day apart, though the values differ by 1.5.
  EXPECT_EQ(DaysBetween(-1.25, 0.25), 1);
  EXPECT_EQ(DaysBetween(-1.75, 0.25), 0);
  // From 18:00 on day -1 to 06:00 on day 0 are 12 hours, although the values are 2 apart.
  EXPECT_EQ(HoursBetween(-1.75, 0.25), 12);
  EXPECT_DOUBLE_EQ(HourSpan(-1.75, 0.25), 12);
  EXPECT_DOUBLE_EQ(DaySpan(0.25, -1.25), 1);
  EXPECT_DOUBLE_EQ(MinuteSpan(0, OneHour), 60);
  // The Span forms return a fraction and do not cut it, so an error in the last bits shows and the
  // check needs a margin.
  EXPECT_NEAR(SecondSpan(0.1, 0.1 + OneSecond), 1, 1e-6);
}

// The count is the largest number of months that can be added to the earlier date without passing
// the later one, with the same clamping as IncMonth. January 31 plus one month is February 28, so
// that pair is one month apart, and a day less gives 0. From 2000-02-29 to 2004-02-28 it is 47, as
// 48 months would reach February 29.
TEST(DateUtilsTest, CalendarMonthsAndYearsBetween) {
  const struct { TDateTime A, B; Integer Months, Years; } cases[] = {
      {DT(2021, 2, 1), DT(2021, 3, 1), 1, 0},
      {DT(2021, 1, 31), DT(2021, 2, 28), 1, 0},
      {DT(2021, 1, 31), DT(2021, 2, 27), 0, 0},
      {DT(2020, 1, 15, 10), DT(2020, 2, 15, 9, 59), 0, 0},
      {DT(2020, 1, 15, 10), DT(2020, 2, 15, 10), 1, 0},
      {DT(2020, 1, 15), DT(2021, 1, 15), 12, 1},
      {DT(2001, 1, 1), DT(2002, 1, 1), 12, 1},
      {DT(2000, 2, 29), DT(2001, 2, 28), 12, 1},  // Feb 29 plus a year is Feb 28
      {DT(2000, 2, 29), DT(2004, 2, 28), 47, 3},
      {DT(2000, 3, 1), DT(2001, 2, 28), 11, 0},
      {DT(2020, 5, 5), DT(2020, 5, 5), 0, 0},
      {-1.25, DT(1900, 1, 29, 6), 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Text(c.A) + " .. " + Text(c.B));
    EXPECT_EQ(MonthsBetween(c.A, c.B), c.Months);
    EXPECT_EQ(MonthsBetween(c.B, c.A), c.Months);
    // Full years are full groups of twelve months: 47 months are 3 years and 11 months are none.
    EXPECT_EQ(YearsBetween(c.A, c.B), c.Years);
    EXPECT_EQ(YearsBetween(c.B, c.A), c.Years);
  }
}

// Comparing the doubles directly would order negative days wrongly: -1.25 is the larger number but
// the earlier time. Instants within the same millisecond count as equal, so a quarter of a
// millisecond makes no difference.
TEST(DateUtilsTest, Comparisons) {
  const struct { TDateTime A, B; Integer DateTime, Date, Time; } cases[] = {
      {-1.25, -1.75, LessThanValue, EqualsValue, LessThanValue},  // 06:00 before 18:00 on the same day
      {-1.25, 0.25, LessThanValue, LessThanValue, EqualsValue},
      {0.5, -0.5, EqualsValue, EqualsValue, EqualsValue},          // one instant, written twice
      {DT(2020, 1, 2, 3), DT(2020, 1, 1, 5), GreaterThanValue, GreaterThanValue, LessThanValue},
      {1.0, 1.0 + OneMillisecond / 4, EqualsValue, EqualsValue, EqualsValue},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.A << " vs " << c.B);
    EXPECT_EQ(CompareDateTime(c.A, c.B), c.DateTime);
    EXPECT_EQ(CompareDate(c.A, c.B), c.Date);
    EXPECT_EQ(CompareTime(c.A, c.B), c.Time);
    // The Same functions must agree with the matching Compare result in each row.
    EXPECT_EQ(SameDateTime(c.A, c.B), c.DateTime == EqualsValue);
    EXPECT_EQ(SameDate(c.A, c.B), c.Date == EqualsValue);
    EXPECT_EQ(SameTime(c.A, c.B), c.Time == EqualsValue);
  }
}

// A time stamp holds milliseconds since midnight and a day number in which 0001-01-01 is 1. For
// -1.25 that is 6 * 3600 * 1000 = 21600000 on the day before day 0, so the time is positive on
// negative days too.
TEST(DateUtilsTest, TimeStamps) {
  const struct { TDateTime Value; Integer Time, Date; } cases[] = {
      {0, 0, DateDelta}, {-1.25, 21600000, DateDelta - 1}, {-693593, 0, 1}, {2958465.5, 43200000, 3652059}};
  for (const auto& c : cases) {
    TTimeStamp ts = DateTimeToTimeStamp(c.Value);
    EXPECT_EQ(ts.Time, c.Time) << c.Value;
    EXPECT_EQ(ts.Date, c.Date) << c.Value;
    EXPECT_EQ(TimeStampToDateTime(ts), c.Value);
    EXPECT_EQ(MSecsToTimeStamp(TimeStampToMSecs(ts)), ts);
  }
  ExpectRaises<EConvertError>([] { TimeStampToDateTime({-1, 5}); }, "'5.-1' is not a valid timestamp");
  // The valid times end one millisecond before MSecsPerDay; the message prints the day first and
  // then the time.
  ExpectRaises<EConvertError>([] { TimeStampToDateTime({MSecsPerDay, 5}); }, "'5.86400000' is not a valid timestamp");
  // Day numbers start at 1, so 0 is already before the calendar.
  ExpectRaises<EConvertError>([] { TimeStampToDateTime({0, 0}); }, "'0.0' is not a valid timestamp");
}

// The values reach beyond the 32-bit range: 2038-01-19 03:14:08 is 2147483648, one more than a
// signed 32-bit count can hold, and dates before 1970 are negative.
TEST(DateUtilsTest, UnixTime) {
  const struct { TDateTime Value; Int64 Unix; } cases[] = {
      {UnixDateDelta, 0},
      {DT(2000, 1, 1), 946684800},
      {DT(1969, 12, 31, 23, 59, 59), -1},
      {DT(1969, 12, 31, 23, 59, 59, 500), 0},  // cut toward zero
      {DT(2038, 1, 19, 3, 14, 8), 2147483648LL},
      {DT(1, 1, 1), -62135596800LL},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DateTimeToUnix(c.Value), c.Unix) << Text(c.Value);
    // The fraction of a second is lost on the way to Unix time, so the way back is checked for
    // whole seconds alone.
    if (MilliSecondOf(c.Value) == 0) {
      EXPECT_EQ(UnixToDateTime(c.Unix), c.Value) << c.Unix;
    }
  }
  EXPECT_THROW(UnixToDateTime(INT64_MAX), EConvertError);

  // Local conversions follow the process's time zone.
  const char* old = std::getenv("TZ");
  // The text is copied because a later setenv may change or free the storage that getenv points
  // to.
  String saved = old ? old : "";
  // The zone is one hour ahead of UTC in winter and two in summer; in this notation a minus sign
  // means east. A spelled-out rule needs no zone database on the machine.
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  // The C library has to reread TZ, or it could keep using the zone it already knows.
  tzset();
  // Noon in July is 10:00 UTC and noon in January 11:00, so the offset must come from the date
  // converted and not from today's.
  EXPECT_EQ(DateTimeToUnix(DT(2021, 7, 1, 12), false), DateTimeToUnix(DT(2021, 7, 1, 10)));
  EXPECT_EQ(DateTimeToUnix(DT(2021, 1, 1, 12), false), DateTimeToUnix(DT(2021, 1, 1, 11)));
  EXPECT_EQ(UnixToDateTime(DateTimeToUnix(DT(2021, 7, 1, 10)), false), DT(2021, 7, 1, 12));
  // An unset TZ is not the same as an empty one, so a variable that was missing before is removed
  // again.
  if (old)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

// A clock that stands still at a chosen instant, so that functions reading the current time have
// exact expected results.
class TPinnedClock : public TClock {
 public:
  explicit TPinnedClock(TDateTime ANow) : FNow(ANow) {}
  TDateTime Now() const override { return FNow; }
  UInt64 TickCount64() const override { return 42; }

 private:
  TDateTime FNow;
};

TEST(DateUtilsTest, NowReadsTheInstalledClock) {
  TPinnedClock fixed(DT(2022, 5, 6, 7, 8, 9, 10));
  // The installed clock is a local object, so the earlier one must be back in place before this
  // function ends.
  TClock* previous = SetClock(&fixed);
  ASSERT_NE(previous, nullptr);
  EXPECT_EQ(&Clock(), &fixed);
  EXPECT_EQ(Text(Now()), "2022-05-06 07:08:09.010");
  // The date functions drop the time of day of the clock, 07:08:09.010, and give a whole number.
  EXPECT_EQ(Date(), EncodeDate(2022, 5, 6));
  EXPECT_EQ(Today(), EncodeDate(2022, 5, 6));
  EXPECT_EQ(Yesterday(), EncodeDate(2022, 5, 5));
  EXPECT_EQ(Tomorrow(), EncodeDate(2022, 5, 7));
  EXPECT_DOUBLE_EQ(Time(), EncodeTime(7, 8, 9, 10));
  EXPECT_DOUBLE_EQ(GetTime(), Time());
  EXPECT_TRUE(IsToday(DT(2022, 5, 6, 23, 59)));
  EXPECT_FALSE(IsToday(DT(2022, 5, 7)));
  EXPECT_EQ(Clock().TickCount64(), 42u);

  // SetClock returns the clock it removes, which here must be the pinned one.
  EXPECT_EQ(SetClock(previous), &fixed);
  EXPECT_NE(&Clock(), &fixed);
  // A null pointer selects the built-in clock, and Clock() still returns a usable object.
  SetClock(nullptr);  // the real clock again
  EXPECT_NE(&Clock(), &fixed);
  TDateTime now = Now();
  EXPECT_GT(now, EncodeDate(2020, 1, 1));
  EXPECT_LE(Clock().TickCount64(), Clock().TickCount64());
}

TEST(DateUtilsTest, ComposeAndReplace) {
  // The day comes from the whole part of the first argument and the time from the size of the
  // second one's fraction, joined under the sign rule: on day -1 the quarter is subtracted. The
  // sign of the time is ignored, so 5 with -0.25 is 5.25.
  EXPECT_EQ(ComposeDateTime(-1, 0.25), -1.25);
  EXPECT_EQ(ComposeDateTime(5.75, 0.25), 5.25);
  EXPECT_EQ(ComposeDateTime(5, -0.25), 5.25);
  TDateTime v = -3.5;
  // Day -3 is kept and the new time is subtracted, giving -3.75.
  ReplaceTime(v, 0.75);
  EXPECT_EQ(v, -3.75);
  // Only the day 10 is taken from 10.1. The time 0.75 stays and is now added, because the new day
  // is positive.
  ReplaceDate(v, 10.1);
  EXPECT_EQ(v, 10.75);
}

}  // namespace
}  // namespace vx
