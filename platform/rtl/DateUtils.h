#pragma once
// Date and time routines over TDateTime: days since 1899-12-30, the time of
// day as the fraction. Before 1899-12-30 the integral part counts days back
// and the fraction still counts forward from midnight: -1.25 is 1899-12-29
// 06:00. Every routine here that moves or compares instants converts to a
// linear count of milliseconds first, so it works across that boundary.
//
// Values are resolved to the millisecond, rounded to the nearest (halves to
// even); a time that rounds up to 24:00 belongs to the next day. Dates run
// from 0001-01-01 to 9999-12-31 (TDateTime -693593 to 2958465.99999999);
// decoding a value outside them, NaN or an infinity raises EConvertError.

#include "platform/rtl/Types.h"

namespace vx {

inline constexpr Integer HoursPerDay = 24;
inline constexpr Integer MinsPerHour = 60;
inline constexpr Integer SecsPerMin = 60;
inline constexpr Integer MSecsPerSec = 1000;
inline constexpr Integer MinsPerDay = HoursPerDay * MinsPerHour;
inline constexpr Integer SecsPerHour = SecsPerMin * MinsPerHour;
inline constexpr Integer SecsPerDay = MinsPerDay * SecsPerMin;
inline constexpr Integer MSecsPerDay = SecsPerDay * MSecsPerSec;
inline constexpr Integer DaysPerWeek = 7;
inline constexpr Integer WeeksPerFortnight = 2;
inline constexpr Integer MonthsPerYear = 12;
inline constexpr Integer YearsPerDecade = 10;
inline constexpr Integer YearsPerCentury = 100;
inline constexpr Integer YearsPerMillennium = 1000;
inline constexpr Double ApproxDaysPerMonth = 30.4375;
inline constexpr Double ApproxDaysPerYear = 365.25;

// Days from 0001-01-01 (day 1 of a TTimeStamp) to 1899-12-30, less one.
inline constexpr Integer DateDelta = 693594;
// Days from 1899-12-30 to 1970-01-01.
inline constexpr Integer UnixDateDelta = 25569;

inline constexpr TDateTime OneHour = 1.0 / HoursPerDay;
inline constexpr TDateTime OneMinute = 1.0 / MinsPerDay;
inline constexpr TDateTime OneSecond = 1.0 / SecsPerDay;
inline constexpr TDateTime OneMillisecond = 1.0 / MSecsPerDay;

// 0100-01-01 00:00 and 9999-12-31 23:59:59.999, the range the class library
// promises for TDateTime values. (EncodeDate accepts years from 1.)
inline constexpr TDateTime MinDateTime = -657434.0;
inline constexpr TDateTime MaxDateTime = 2958465.99999999;

// ISO day numbers of DayOfTheWeek.
inline constexpr Word DayMonday = 1;
inline constexpr Word DayTuesday = 2;
inline constexpr Word DayWednesday = 3;
inline constexpr Word DayThursday = 4;
inline constexpr Word DayFriday = 5;
inline constexpr Word DaySaturday = 6;
inline constexpr Word DaySunday = 7;

// The Recode* routines leave a field with this value unchanged.
inline constexpr Word RecodeLeaveFieldAsIs = 0xFFFF;

// The lengths of the months of one year, indexed by month 1..12.
struct TDayTable {
  Word Days[12];
  constexpr Word operator[](Integer Month) const { return Days[Month - 1]; }
};
// MonthDays[IsLeapYear(Year)][Month].
inline constexpr TDayTable MonthDays[2] = {
    {{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}},
    {{31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}},
};

// An instant as milliseconds since midnight and days since 0000-12-31
// (0001-01-01 is day 1).
struct TTimeStamp {
  Integer Time = 0;
  Integer Date = 0;
  friend constexpr bool operator==(const TTimeStamp&, const TTimeStamp&) = default;
};

// Raises EConvertError for a value outside the supported dates.
TTimeStamp DateTimeToTimeStamp(TDateTime DateTime);
// Raises EConvertError for a time outside 0..MSecsPerDay-1 or a date below 1.
TDateTime TimeStampToDateTime(const TTimeStamp& TimeStamp);
// Milliseconds since 0000-12-31 00:00 and back.
Double TimeStampToMSecs(const TTimeStamp& TimeStamp);
TTimeStamp MSecsToTimeStamp(Double MSecs);

bool IsLeapYear(Word Year);
// Days in the month of a year; a month outside 1..12 raises ERangeError.
Word DaysInAMonth(Word AYear, Word AMonth);
Word DaysInMonth(TDateTime AValue);
Word DaysInAYear(Word AYear);
Word DaysInYear(TDateTime AValue);

bool IsValidDate(Word AYear, Word AMonth, Word ADay);
// Also true for 24:00:00.000, the end of a day.
bool IsValidTime(Word AHour, Word AMinute, Word ASecond, Word AMilliSecond);
bool IsValidDateTime(Word AYear, Word AMonth, Word ADay, Word AHour, Word AMinute, Word ASecond,
                     Word AMilliSecond);
bool IsValidDateDay(Word AYear, Word ADayOfYear);
bool IsValidDateWeek(Word AYear, Word AWeekOfYear, Word ADayOfWeek);

// Raises EConvertError (SDateEncodeError) for a year outside 1..9999 or a
// month or day that does not exist.
TDateTime EncodeDate(Word Year, Word Month, Word Day);
bool TryEncodeDate(Word Year, Word Month, Word Day, TDateTime& Date);
void DecodeDate(TDateTime Date, Word& Year, Word& Month, Word& Day);
// Also gives the day of the week (1 = Sunday); returns whether the year is a leap year.
bool DecodeDateFully(TDateTime Date, Word& Year, Word& Month, Word& Day, Word& DOW);

// Hour 0..23, minute and second 0..59, millisecond 0..999; otherwise raises
// EConvertError (STimeEncodeError).
TDateTime EncodeTime(Word Hour, Word Min, Word Sec, Word MSec);
bool TryEncodeTime(Word Hour, Word Min, Word Sec, Word MSec, TDateTime& Time);
void DecodeTime(TDateTime Time, Word& Hour, Word& Min, Word& Sec, Word& MSec);

// Raises EConvertError (SInvalidDateTime, naming the fields) for an invalid combination.
TDateTime EncodeDateTime(Word AYear, Word AMonth, Word ADay, Word AHour, Word AMinute, Word ASecond,
                         Word AMilliSecond);
bool TryEncodeDateTime(Word AYear, Word AMonth, Word ADay, Word AHour, Word AMinute, Word ASecond,
                       Word AMilliSecond, TDateTime& AValue);
void DecodeDateTime(TDateTime AValue, Word& AYear, Word& AMonth, Word& ADay, Word& AHour,
                    Word& AMinute, Word& ASecond, Word& AMilliSecond);

// The date of Date with the time of Time, and the reverse; negative dates keep
// their time fraction counted forward from midnight.
TDateTime ComposeDateTime(TDateTime Date, TDateTime Time);
void ReplaceTime(TDateTime& DateTime, TDateTime NewTime);
void ReplaceDate(TDateTime& DateTime, TDateTime NewDate);

// Local date and time through Clock().
TDateTime Now();
TDateTime Date();
TDateTime Time();
TDateTime GetTime();
TDateTime Today();
TDateTime Yesterday();
TDateTime Tomorrow();
bool IsToday(TDateTime AValue);
bool IsPM(TDateTime AValue);

// 1 = Sunday .. 7 = Saturday.
Word DayOfWeek(TDateTime DateTime);
// ISO 8601: 1 = Monday .. 7 = Sunday.
Word DayOfTheWeek(TDateTime AValue);
// 1 .. 366.
Word DayOfTheYear(TDateTime AValue);

TDateTime DateOf(TDateTime AValue);
TDateTime TimeOf(TDateTime AValue);
Word YearOf(TDateTime AValue);
Word MonthOf(TDateTime AValue);
Word DayOf(TDateTime AValue);
Word HourOf(TDateTime AValue);
Word MinuteOf(TDateTime AValue);
Word SecondOf(TDateTime AValue);
Word MilliSecondOf(TDateTime AValue);

// Months are added on the calendar, the day clamped to the length of the
// target month (Jan 31 + 1 month is Feb 28 or 29); the time is kept.
TDateTime IncMonth(TDateTime DateTime, Integer NumberOfMonths = 1);
TDateTime IncYear(TDateTime AValue, Integer ANumberOfYears = 1);
TDateTime IncWeek(TDateTime AValue, Integer ANumberOfWeeks = 1);
TDateTime IncDay(TDateTime AValue, Integer ANumberOfDays = 1);
TDateTime IncHour(TDateTime AValue, Int64 ANumberOfHours = 1);
TDateTime IncMinute(TDateTime AValue, Int64 ANumberOfMinutes = 1);
TDateTime IncSecond(TDateTime AValue, Int64 ANumberOfSeconds = 1);
TDateTime IncMilliSecond(TDateTime AValue, Int64 ANumberOfMilliSeconds = 1);

// Each field that is not RecodeLeaveFieldAsIs replaces the one of AValue. An
// invalid result raises EConvertError (SInvalidDateTime) naming the fields.
TDateTime RecodeDateTime(TDateTime AValue, Word AYear, Word AMonth, Word ADay, Word AHour,
                         Word AMinute, Word ASecond, Word AMilliSecond);
bool TryRecodeDateTime(TDateTime AValue, Word AYear, Word AMonth, Word ADay, Word AHour,
                       Word AMinute, Word ASecond, Word AMilliSecond, TDateTime& AResult);
TDateTime RecodeYear(TDateTime AValue, Word AYear);
TDateTime RecodeMonth(TDateTime AValue, Word AMonth);
TDateTime RecodeDay(TDateTime AValue, Word ADay);
TDateTime RecodeHour(TDateTime AValue, Word AHour);
TDateTime RecodeMinute(TDateTime AValue, Word AMinute);
TDateTime RecodeSecond(TDateTime AValue, Word ASecond);
TDateTime RecodeMilliSecond(TDateTime AValue, Word AMilliSecond);
TDateTime RecodeDate(TDateTime AValue, Word AYear, Word AMonth, Word ADay);
TDateTime RecodeTime(TDateTime AValue, Word AHour, Word AMinute, Word ASecond, Word AMilliSecond);

// Weeks run Monday to Sunday (ISO 8601). Start* give midnight of the first
// day, End* 23:59:59.999 of the last.
TDateTime StartOfTheWeek(TDateTime AValue);
TDateTime EndOfTheWeek(TDateTime AValue);
TDateTime StartOfTheMonth(TDateTime AValue);
TDateTime EndOfTheMonth(TDateTime AValue);
TDateTime StartOfTheYear(TDateTime AValue);
TDateTime EndOfTheYear(TDateTime AValue);
TDateTime StartOfTheDay(TDateTime AValue);
TDateTime EndOfTheDay(TDateTime AValue);
TDateTime StartOfAYear(Word AYear);
TDateTime EndOfAYear(Word AYear);
TDateTime StartOfAMonth(Word AYear, Word AMonth);
TDateTime EndOfAMonth(Word AYear, Word AMonth);

// ISO 8601 weeks: week 1 holds the year's first Thursday, so the first and
// last days of a year may belong to the neighbouring year's weeks. The
// overloads with AYear give the year the week belongs to.
Word WeekOfTheYear(TDateTime AValue);
Word WeekOfTheYear(TDateTime AValue, Word& AYear);
void DecodeDateWeek(TDateTime AValue, Word& AYear, Word& AWeekOfYear, Word& ADayOfWeek);
// ADayOfWeek is ISO (1 = Monday). Raises EConvertError (SInvalidDateWeek).
TDateTime EncodeDateWeek(Word AYear, Word AWeekOfYear, Word ADayOfWeek = 1);
bool TryEncodeDateWeek(Word AYear, Word AWeekOfYear, TDateTime& AValue, Word ADayOfWeek = 1);
Word WeeksInYear(TDateTime AValue);
Word WeeksInAYear(Word AYear);
// Raises EConvertError (SInvalidDateDay).
TDateTime EncodeDateDay(Word AYear, Word ADayOfYear);
bool TryEncodeDateDay(Word AYear, Word ADayOfYear, TDateTime& AValue);
void DecodeDateDay(TDateTime AValue, Word& AYear, Word& ADayOfYear);

// The distance between two instants as a fraction of the unit, never negative.
Double DaySpan(TDateTime ANow, TDateTime AThen);
Double HourSpan(TDateTime ANow, TDateTime AThen);
Double MinuteSpan(TDateTime ANow, TDateTime AThen);
Double SecondSpan(TDateTime ANow, TDateTime AThen);
Double MilliSecondSpan(TDateTime ANow, TDateTime AThen);
Double WeekSpan(TDateTime ANow, TDateTime AThen);

// Whole units between two instants, never negative, counted on the
// millisecond values so that instants one unit apart give 1.
Int64 MilliSecondsBetween(TDateTime ANow, TDateTime AThen);
Int64 SecondsBetween(TDateTime ANow, TDateTime AThen);
Int64 MinutesBetween(TDateTime ANow, TDateTime AThen);
Int64 HoursBetween(TDateTime ANow, TDateTime AThen);
Integer DaysBetween(TDateTime ANow, TDateTime AThen);
Integer WeeksBetween(TDateTime ANow, TDateTime AThen);
// Whole calendar months and years: how often IncMonth (IncYear) can be applied
// to the earlier instant without passing the later one.
Integer MonthsBetween(TDateTime ANow, TDateTime AThen);
Integer YearsBetween(TDateTime ANow, TDateTime AThen);

// LessThanValue (-1), EqualsValue (0) or GreaterThanValue (1), on the
// millisecond values.
Integer CompareDateTime(TDateTime A, TDateTime B);
Integer CompareDate(TDateTime A, TDateTime B);
Integer CompareTime(TDateTime A, TDateTime B);
bool SameDateTime(TDateTime A, TDateTime B);
bool SameDate(TDateTime A, TDateTime B);
bool SameTime(TDateTime A, TDateTime B);
bool IsSameDay(TDateTime AValue, TDateTime ABasis);

// Seconds since 1970-01-01 00:00 UTC, cut toward zero. With AInputIsUTC false
// AValue is local time and is converted through the process's time zone.
Int64 DateTimeToUnix(TDateTime AValue, bool AInputIsUTC = true);
// With AReturnUTC false the result is converted to local time.
TDateTime UnixToDateTime(Int64 AValue, bool AReturnUTC = true);

}  // namespace vx
