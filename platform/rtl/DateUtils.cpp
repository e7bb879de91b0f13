/*
 * Calendar and clock arithmetic on TDateTime, a floating-point count of days from 1899-12-30 whose
 * fraction runs forward from midnight even when the value is negative. Split checks a value and
 * turns it into a whole day and a millisecond of that day; the date arithmetic works on these
 * integers, and Compose turns them back into a TDateTime. CivilOf and DaysOf convert between day
 * numbers and calendar dates. Try forms answer false on bad input where their partners raise
 * EConvertError. Outside state comes in through the clock, FormatSettings (for error text) and the
 * C library's time zone (for local Unix time).
 */
#include "platform/rtl/DateUtils.h"

#include <cmath>
#include <ctime>
#include <string>
#include <utility>

#include "platform/rtl/Clock.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/RtlConsts.h"

namespace vx {

namespace {

// Days relative to 1899-12-30 of 0001-01-01 and 9999-12-31.
constexpr Int64 MinDay = 1 - DateDelta;
constexpr Int64 MaxDay = 2958465;
// A 64-bit copy, so that products of days and milliseconds are computed in 64 bits; in 32 bits
// they would overflow after 24 days.
constexpr Int64 MSecsPerDay64 = MSecsPerDay;

// An instant split into its day (relative to 1899-12-30, counting back for
// earlier dates) and the milliseconds since that day's midnight.
struct TDayTime {
  Int64 Day = 0;
  // Kept in 0 .. MSecsPerDay - 1, also for days before 1899-12-30.
  Integer MSec = 0;
  // One integer that grows steadily with time, unlike the TDateTime itself, so instants can be
  // subtracted, shifted and compared through it.
  Int64 Linear() const { return Day * MSecsPerDay64 + MSec; }
};

[[noreturn]] void InvalidValue(TDateTime Value) { throw EConvertError(SInvalidDateTimeFloat, {Value}); }
[[noreturn]] void DateEncodeError() { throw EConvertError(SDateEncodeError); }

// The instant Value stands for, to the millisecond. Raises EConvertError
// outside 0001-01-01 .. 9999-12-31.
TDayTime Split(TDateTime Value) {
  // The first test also keeps NaN and huge values away from the integer conversions.
  if (!(Value > MinDay - 2.0 && Value < MaxDay + 2.0)) InvalidValue(Value);
  // Cutting toward zero, not down, fits the format: -1.25 gives day -1 and fraction 0.25, which is
  // 1899-12-29 06:00. Rounding down would give day -2.
  Double ip = std::trunc(Value);
  TDayTime r;
  r.Day = static_cast<Int64>(ip);
  // The sign is dropped because the fraction counts forward from midnight on both sides of day 0;
  // -0.25 and 0.25 are therefore the same instant.
  Int64 ms = Round(static_cast<long double>(std::fabs(Value - ip)) * MSecsPerDay);
  // Adding one is right for negative days too: -1.9999999999 gives day -1 and 86400000 ms, which
  // becomes day 0 at midnight.
  if (ms >= MSecsPerDay) {  // rounds up to midnight: the start of the next day
    ms -= MSecsPerDay;
    ++r.Day;
  }
  r.MSec = static_cast<Integer>(ms);
  // The first test is about two days wide at each end, and rounding can still move the day, so the
  // exact limits are tested only now. A value that rounds up to the midnight after 9999-12-31 is
  // refused here.
  if (r.Day < MinDay || r.Day > MaxDay) InvalidValue(Value);
  return r;
}

// Split throws before the assignment, so Result keeps its old content when false is returned.
bool TrySplit(TDateTime Value, TDayTime& Result) {
  try {
    Result = Split(Value);
    return true;
  } catch (const EConvertError&) {
    return false;
  }
}

// Division rounding down, where the built-in operator cuts toward zero. FloorDiv(-1, 86400000) is
// -1, not 0.
Int64 FloorDiv(Int64 A, Int64 B) {
  Int64 q = A / B;
  if ((A % B != 0) && ((A < 0) != (B < 0))) --q;
  return q;
}

// The inverse of Linear. Rounding the day down keeps MSec from going negative: -1 ms becomes day
// -1 with 86399999 ms, the last millisecond of 1899-12-29.
TDayTime FromLinear(Int64 LinearMSecs) {
  TDayTime r;
  r.Day = FloorDiv(LinearMSecs, MSecsPerDay64);
  r.MSec = static_cast<Integer>(LinearMSecs - r.Day * MSecsPerDay64);
  return r;
}

// The TDateTime of a day and a time of day; the fraction counts forward
// from midnight also on negative days.
TDateTime Compose(Int64 Day, Integer MSec) {
  // The time is subtracted on negative days, so day -1 at 06:00 is -1.25. Adding would give -0.75,
  // which Split reads as 18:00 on day 0.
  Double t = static_cast<Double>(MSec) / MSecsPerDay;
  Double d = static_cast<Double>(Day);
  return Day < 0 ? d - t : d + t;
}

// As Compose, for the result of a calculation: raises when it leaves the dates.
TDateTime ComposeChecked(const TDayTime& Value) {
  if (Value.Day < MinDay || Value.Day > MaxDay) DateEncodeError();
  return Compose(Value.Day, Value.MSec);
}

TDateTime FromLinearChecked(Int64 LinearMSecs) { return ComposeChecked(FromLinear(LinearMSecs)); }

// Days of 0001-01-01 .. the given date, relative to 1899-12-30. The date is valid.
Int64 DaysOf(Integer Year, Integer Month, Integer Day) {
  // Counts the full years before this one, with one extra day for each leap year among them; the
  // months of the year itself are then added from the table, which is read from index 1 for
  // January.
  Int64 i = Year - 1;
  Int64 days = i * 365 + i / 4 - i / 100 + i / 400;
  const TDayTable& table = MonthDays[IsLeapYear(static_cast<Word>(Year))];
  for (Integer m = 1; m < Month; ++m) days += table[m];
  return days + Day - DateDelta;
}

struct TYMD {
  Integer Year = 0;
  Integer Month = 0;
  Integer Day = 0;
};

// The calendar date of a day relative to 1899-12-30 (0001-01-01 or later).
TYMD CivilOf(Int64 Day) {
  // Lengths of 1, 4, 100 and 400 years in days: 365, 1461, 36524 and 146097. A century loses one
  // leap day and each fourth century gets it back.
  constexpr Int64 D1 = 365;
  constexpr Int64 D4 = D1 * 4 + 1;
  constexpr Int64 D100 = D4 * 25 - 1;
  constexpr Int64 D400 = D100 * 4 + 1;
  Int64 t = Day + DateDelta - 1;  // days since 0001-01-01
  TYMD r;
  Int64 y = 1 + (t / D400) * 400;
  t %= D400;
  Int64 i = t / D100;
  t %= D100;
  // Dividing by D100 gives 4 only for the leap day that closes the cycle. With t = 146096, i is 4
  // and t is 0; they are set back to 3 and 36524, and the steps below then arrive at December 31
  // of year 400 instead of January 1 of year 401.
  if (i == 4) {  // the last day of a 400-year cycle
    i = 3;
    t += D100;
  }
  y += i * 100;
  y += (t / D4) * 4;
  t %= D4;
  i = t / D1;
  t %= D1;
  // The same correction within four years: day 1460 of the group divides to 4 and belongs to the
  // fourth year as its day 365, counted from 0.
  if (i == 4) {  // the last day of a leap year
    i = 3;
    t += D1;
  }
  y += i;
  r.Year = static_cast<Integer>(y);
  const TDayTable& table = MonthDays[IsLeapYear(static_cast<Word>(y))];
  Integer m = 1;
  // What is left of t is a zero-based day of the year, less than the year's length, so the loop
  // stops at month 12 at the latest. In January t = 30 stays the 31st, and t = 31 becomes February
  // 1.
  while (t >= table[m]) {
    t -= table[m];
    ++m;
  }
  r.Month = m;
  r.Day = static_cast<Integer>(t) + 1;
  return r;
}

// ISO day of the week, 1 = Monday.
Word IsoDayOfWeek(Int64 Day) {
  // 1899-12-30 (day 0) was a Saturday.
  Int64 k = (Day + 5) % 7;
  // The remainder is negative for days before day -5. Day -6 gives -1, then 6, and so 7, a Sunday.
  if (k < 0) k += 7;
  return static_cast<Word>(k + 1);
}

Int64 LinearOf(TDateTime Value) { return Split(Value).Linear(); }

// The instant as a continuous day count, for the fractional spans.
Double LinearDays(TDateTime Value) {
  // The result keeps parts of a millisecond, since the rounding done by Split is not used; only
  // its range check matters here.
  Split(Value);  // validates
  Double d = std::trunc(Value);
  // Unfolds the negative side: -1.25 becomes -0.75, three quarters of a day before day 0 begins.
  return d + std::fabs(Value - d);
}

String CharUtf8(Char C) {
  // Encodes one code point as one to four UTF-8 bytes, needed because the separators are single
  // characters while String holds bytes. For example 0x20AC becomes E2 82 AC.
  String s;
  if (C < 0x80) {
    s += static_cast<char>(C);
  } else if (C < 0x800) {
    s += static_cast<char>(0xC0 | (C >> 6));
    s += static_cast<char>(0x80 | (C & 0x3F));
  } else if (C < 0x10000) {
    s += static_cast<char>(0xE0 | (C >> 12));
    s += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (C & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (C >> 18));
    s += static_cast<char>(0x80 | ((C >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (C & 0x3F));
  }
  return s;
}

// Raises SInvalidDateTime naming the fields as given; a field left as is
// shows the value of ABaseDate, or "?" when there is no base date.
[[noreturn]] void InvalidDateTimeError(Word AYear, Word AMonth, Word ADay, Word AHour, Word AMinute,
                                       Word ASecond, Word AMilliSecond, TDateTime ABaseDate = 0) {
  // The fields are put into the text without leading zeros and with the process-wide separators.
  // With "-", ":" and "." a failed 30 February at ten o'clock reads "2023-2-30 10:0:0.0".
  Word base[7] = {0, 0, 0, 0, 0, 0, 0};
  if (ABaseDate != 0) DecodeDateTime(ABaseDate, base[0], base[1], base[2], base[3], base[4], base[5], base[6]);
  const Word given[7] = {AYear, AMonth, ADay, AHour, AMinute, ASecond, AMilliSecond};
  auto field = [&](int i) -> String {
    if (given[i] != RecodeLeaveFieldAsIs) return std::to_string(given[i]);
    if (ABaseDate == 0) return SMissingDateTimeField;
    return std::to_string(base[i]);
  };
  const TFormatSettings& fs = FormatSettings();
  String ds = CharUtf8(fs.DateSeparator);
  String ts = CharUtf8(fs.TimeSeparator);
  String text = field(0) + ds + field(1) + ds + field(2) + " " + field(3) + ts + field(4) + ts + field(5) +
                CharUtf8(fs.DecimalSeparator) + field(6);
  throw EConvertError(SInvalidDateTime, {text});
}

}  // namespace

// Time stamps

TTimeStamp DateTimeToTimeStamp(TDateTime DateTime) {
  // The stamp counts days from 1 for 0001-01-01, so adding DateDelta makes any day that Split
  // accepts positive.
  TDayTime v = Split(DateTime);
  return {v.MSec, static_cast<Integer>(v.Day + DateDelta)};
}

TDateTime TimeStampToDateTime(const TTimeStamp& TimeStamp) {
  // The stamp's fields are checked before use because Compose itself checks nothing. Date must be
  // 1 or more and Time must stay below a full day.
  if (TimeStamp.Time < 0 || TimeStamp.Time >= MSecsPerDay || TimeStamp.Date <= 0 ||
      TimeStamp.Date > MaxDay + DateDelta)
    throw EConvertError(SInvalidTimeStamp, {TimeStamp.Date, TimeStamp.Time});
  return Compose(Int64(TimeStamp.Date) - DateDelta, TimeStamp.Time);
}

Double TimeStampToMSecs(const TTimeStamp& TimeStamp) {
  // The date is widened before the multiplication; the total for any calendar date stays below
  // 2^53, so the Double holds it exactly.
  return static_cast<Double>(Int64(TimeStamp.Date) * MSecsPerDay64 + TimeStamp.Time);
}

TTimeStamp MSecsToTimeStamp(Double MSecs) {
  // The smallest value is one full day, because dates start at 1: 86400000 gives date 1, time 0.
  // The test is written as a negation so that NaN fails it before the conversion to an integer.
  if (!(MSecs >= MSecsPerDay64 && MSecs < (MaxDay + DateDelta + 1) * Double(MSecsPerDay)))
    throw EConvertError(SInvalidDateTimeFloat, {MSecs});
  Int64 ms = static_cast<Int64>(MSecs);
  return {static_cast<Integer>(ms % MSecsPerDay64), static_cast<Integer>(ms / MSecsPerDay64)};
}

// Calendar facts

bool IsLeapYear(Word Year) { return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0); }

Word DaysInAMonth(Word AYear, Word AMonth) {
  // The month is checked before it is used as a table index. This raises ERangeError, not the
  // EConvertError of the encoding routines.
  if (AMonth < 1 || AMonth > 12) throw ERangeError(SRangeError);
  return MonthDays[IsLeapYear(AYear)][AMonth];
}

Word DaysInMonth(TDateTime AValue) {
  TYMD d = CivilOf(Split(AValue).Day);
  return DaysInAMonth(static_cast<Word>(d.Year), static_cast<Word>(d.Month));
}

Word DaysInAYear(Word AYear) { return IsLeapYear(AYear) ? 366 : 365; }

Word DaysInYear(TDateTime AValue) { return DaysInAYear(YearOf(AValue)); }

bool IsValidDate(Word AYear, Word AMonth, Word ADay) {
  // The order of the tests matters: the month must be known to be 1 to 12 before the table is read
  // with it.
  return AYear >= 1 && AYear <= 9999 && AMonth >= 1 && AMonth <= 12 && ADay >= 1 &&
         ADay <= MonthDays[IsLeapYear(AYear)][AMonth];
}

bool IsValidTime(Word AHour, Word AMinute, Word ASecond, Word AMilliSecond) {
  // Hour 24 passes only as exactly 24:00:00.000. TryEncodeDateTime accepts that as the next
  // midnight, while TryEncodeTime has its own test and refuses it.
  return (AHour < HoursPerDay && AMinute < MinsPerHour && ASecond < SecsPerMin && AMilliSecond < MSecsPerSec) ||
         (AHour == HoursPerDay && AMinute == 0 && ASecond == 0 && AMilliSecond == 0);
}

bool IsValidDateTime(Word AYear, Word AMonth, Word ADay, Word AHour, Word AMinute, Word ASecond,
                     Word AMilliSecond) {
  return IsValidDate(AYear, AMonth, ADay) && IsValidTime(AHour, AMinute, ASecond, AMilliSecond);
}

bool IsValidDateDay(Word AYear, Word ADayOfYear) {
  return AYear >= 1 && AYear <= 9999 && ADayOfYear >= 1 && ADayOfYear <= DaysInAYear(AYear);
}

bool IsValidDateWeek(Word AYear, Word AWeekOfYear, Word ADayOfWeek) {
  // The year must be tested first, since WeeksInAYear raises for a year outside 1 to 9999 and this
  // function is meant to answer false.
  return AYear >= 1 && AYear <= 9999 && AWeekOfYear >= 1 && AWeekOfYear <= WeeksInAYear(AYear) &&
         ADayOfWeek >= DayMonday && ADayOfWeek <= DaySunday;
}

// Encoding and decoding

bool TryEncodeDate(Word Year, Word Month, Word Day, TDateTime& Date) {
  // Date is written only on success, as in the other TryEncode routines.
  if (!IsValidDate(Year, Month, Day)) return false;
  Date = static_cast<TDateTime>(DaysOf(Year, Month, Day));
  return true;
}

TDateTime EncodeDate(Word Year, Word Month, Word Day) {
  TDateTime r;
  if (!TryEncodeDate(Year, Month, Day, r)) DateEncodeError();
  return r;
}

bool DecodeDateFully(TDateTime Date, Word& Year, Word& Month, Word& Day, Word& DOW) {
  Int64 day = Split(Date).Day;
  TYMD d = CivilOf(day);
  Year = static_cast<Word>(d.Year);
  Month = static_cast<Word>(d.Month);
  Day = static_cast<Word>(d.Day);
  // Shifts the ISO number to one that starts with Sunday: Sunday 7 becomes 1, Monday 1 becomes 2
  // and Saturday 6 becomes 7.
  DOW = static_cast<Word>(IsoDayOfWeek(day) % 7 + 1);
  return IsLeapYear(Year);
}

void DecodeDate(TDateTime Date, Word& Year, Word& Month, Word& Day) {
  Word dow;
  DecodeDateFully(Date, Year, Month, Day, dow);
}

bool TryEncodeTime(Word Hour, Word Min, Word Sec, Word MSec, TDateTime& Time) {
  if (Hour >= HoursPerDay || Min >= MinsPerHour || Sec >= SecsPerMin || MSec >= MSecsPerSec) return false;
  // At most 86399999, so the sum fits an Integer. The result is a plain fraction of a day, from 0
  // up to but not including 1.
  Integer ms = ((Hour * MinsPerHour + Min) * SecsPerMin + Sec) * MSecsPerSec + MSec;
  Time = static_cast<Double>(ms) / MSecsPerDay;
  return true;
}

TDateTime EncodeTime(Word Hour, Word Min, Word Sec, Word MSec) {
  TDateTime r;
  if (!TryEncodeTime(Hour, Min, Sec, MSec, r)) throw EConvertError(STimeEncodeError);
  return r;
}

void DecodeTime(TDateTime Time, Word& Hour, Word& Min, Word& Sec, Word& MSec) {
  // Units are taken off from the smallest up, starting from the rounded millisecond. 23:59:59.9996
  // therefore decodes as 0:00:00.000; DecodeDate uses the same Split and reports the next day, so
  // the two halves agree.
  Integer ms = Split(Time).MSec;
  MSec = static_cast<Word>(ms % MSecsPerSec);
  ms /= MSecsPerSec;
  Sec = static_cast<Word>(ms % SecsPerMin);
  ms /= SecsPerMin;
  Min = static_cast<Word>(ms % MinsPerHour);
  Hour = static_cast<Word>(ms / MinsPerHour);
}

bool TryEncodeDateTime(Word AYear, Word AMonth, Word ADay, Word AHour, Word AMinute, Word ASecond,
                       Word AMilliSecond, TDateTime& AValue) {
  if (!IsValidDateTime(AYear, AMonth, ADay, AHour, AMinute, ASecond, AMilliSecond)) return false;
  TDayTime v;
  v.Day = DaysOf(AYear, AMonth, ADay);
  if (AHour == HoursPerDay) {  // 24:00 is the start of the next day
    // The last day of 9999 has no next midnight within the calendar. The validity test has already
    // made sure that the smaller fields are zero here.
    if (v.Day == MaxDay) return false;
    ++v.Day;
  } else {
    v.MSec = ((AHour * MinsPerHour + AMinute) * SecsPerMin + ASecond) * MSecsPerSec + AMilliSecond;
  }
  AValue = Compose(v.Day, v.MSec);
  return true;
}

TDateTime EncodeDateTime(Word AYear, Word AMonth, Word ADay, Word AHour, Word AMinute, Word ASecond,
                         Word AMilliSecond) {
  TDateTime r;
  if (!TryEncodeDateTime(AYear, AMonth, ADay, AHour, AMinute, ASecond, AMilliSecond, r))
    InvalidDateTimeError(AYear, AMonth, ADay, AHour, AMinute, ASecond, AMilliSecond);
  return r;
}

void DecodeDateTime(TDateTime AValue, Word& AYear, Word& AMonth, Word& ADay, Word& AHour, Word& AMinute,
                    Word& ASecond, Word& AMilliSecond) {
  DecodeDate(AValue, AYear, AMonth, ADay);
  DecodeTime(AValue, AHour, AMinute, ASecond, AMilliSecond);
}

TDateTime ComposeDateTime(TDateTime Date, TDateTime Time) {
  // Works on the floating-point parts directly, without Split, so nothing is rounded and the range
  // is not checked. The time is subtracted for negative dates as in Compose: date -1.25 with time
  // 0.5 gives -1.5, noon of day -1.
  Double d = std::trunc(Date);
  Double t = std::fabs(Time - std::trunc(Time));
  return d < 0 ? d - t : d + t;
}

void ReplaceTime(TDateTime& DateTime, TDateTime NewTime) { DateTime = ComposeDateTime(DateTime, NewTime); }

void ReplaceDate(TDateTime& DateTime, TDateTime NewDate) { DateTime = ComposeDateTime(NewDate, DateTime); }

// The clock

TDateTime Now() { return Clock().Now(); }
// Date and Time each read the clock anew, so two calls in a row can fall on either side of
// midnight. Code that needs both should take one Now() and split it.
TDateTime Date() { return DateOf(Now()); }
TDateTime Time() { return TimeOf(Now()); }
TDateTime GetTime() { return Time(); }
TDateTime Today() { return Date(); }
TDateTime Yesterday() { return Date() - 1; }
TDateTime Tomorrow() { return Date() + 1; }
bool IsToday(TDateTime AValue) { return IsSameDay(AValue, Date()); }
bool IsPM(TDateTime AValue) { return HourOf(AValue) >= 12; }

// Parts of a value

Word DayOfWeek(TDateTime DateTime) { return static_cast<Word>(IsoDayOfWeek(Split(DateTime).Day) % 7 + 1); }

Word DayOfTheWeek(TDateTime AValue) { return IsoDayOfWeek(Split(AValue).Day); }

Word DayOfTheYear(TDateTime AValue) {
  Int64 day = Split(AValue).Day;
  // Day numbers of the same year are subtracted, and one is added so that January 1 is day 1.
  return static_cast<Word>(day - DaysOf(CivilOf(day).Year, 1, 1) + 1);
}

// Uses the rounded day, so a value less than half a millisecond before midnight yields the
// following date, and TimeOf yields 0 for it.
TDateTime DateOf(TDateTime AValue) { return static_cast<Double>(Split(AValue).Day); }

TDateTime TimeOf(TDateTime AValue) { return static_cast<Double>(Split(AValue).MSec) / MSecsPerDay; }

Word YearOf(TDateTime AValue) { return static_cast<Word>(CivilOf(Split(AValue).Day).Year); }
Word MonthOf(TDateTime AValue) { return static_cast<Word>(CivilOf(Split(AValue).Day).Month); }
Word DayOf(TDateTime AValue) { return static_cast<Word>(CivilOf(Split(AValue).Day).Day); }
Word HourOf(TDateTime AValue) { return static_cast<Word>(Split(AValue).MSec / (MSecsPerSec * SecsPerHour)); }
Word MinuteOf(TDateTime AValue) {
  return static_cast<Word>(Split(AValue).MSec / (MSecsPerSec * SecsPerMin) % MinsPerHour);
}
Word SecondOf(TDateTime AValue) { return static_cast<Word>(Split(AValue).MSec / MSecsPerSec % SecsPerMin); }
Word MilliSecondOf(TDateTime AValue) { return static_cast<Word>(Split(AValue).MSec % MSecsPerSec); }

// Moving in time

TDateTime IncMonth(TDateTime DateTime, Integer NumberOfMonths) {
  TDayTime v = Split(DateTime);
  TYMD d = CivilOf(v.Day);
  // Months are counted on one scale so that any shift carries into the year. 2023-01-31 plus 1
  // gives 24277, which divides into year 2023 and month 2; the day is then cut to 28. The time of
  // day is kept.
  Int64 months = Int64(d.Year) * 12 + (d.Month - 1) + NumberOfMonths;
  Int64 year = FloorDiv(months, 12);
  Integer month = static_cast<Integer>(months - year * 12) + 1;
  // Must come before the year is narrowed to Word and used for the table; a wrapped year could
  // pass for a valid one.
  if (year < 1 || year > 9999) DateEncodeError();
  Integer last = MonthDays[IsLeapYear(static_cast<Word>(year))][month];
  v.Day = DaysOf(static_cast<Integer>(year), month, d.Day < last ? d.Day : last);
  return ComposeChecked(v);
}

TDateTime IncYear(TDateTime AValue, Integer ANumberOfYears) {
  // Goes through IncMonth, so February 29 plus one year becomes February 28. The product is formed
  // in 64 bits and must fit the Integer that IncMonth takes.
  Int64 months = Int64(ANumberOfYears) * 12;
  if (months < INT32_MIN || months > INT32_MAX) DateEncodeError();
  return IncMonth(AValue, static_cast<Integer>(months));
}

namespace {
TDateTime IncMSecs(TDateTime AValue, Int64 Count, Int64 Unit) {
  // The shift is made on the linear scale because adding to the TDateTime goes wrong on negative
  // days: -1.25 (06:00) plus 12 hours must be -1.75 (18:00), not -0.75. An overflow of either step
  // is reported like any other result outside the calendar.
  Int64 delta, linear;
  if (__builtin_mul_overflow(Count, Unit, &delta) || __builtin_add_overflow(LinearOf(AValue), delta, &linear))
    DateEncodeError();
  return FromLinearChecked(linear);
}
}  // namespace

TDateTime IncWeek(TDateTime AValue, Integer ANumberOfWeeks) {
  return IncMSecs(AValue, ANumberOfWeeks, DaysPerWeek * MSecsPerDay64);
}
TDateTime IncDay(TDateTime AValue, Integer ANumberOfDays) { return IncMSecs(AValue, ANumberOfDays, MSecsPerDay64); }
TDateTime IncHour(TDateTime AValue, Int64 ANumberOfHours) {
  return IncMSecs(AValue, ANumberOfHours, Int64(SecsPerHour) * MSecsPerSec);
}
TDateTime IncMinute(TDateTime AValue, Int64 ANumberOfMinutes) {
  return IncMSecs(AValue, ANumberOfMinutes, Int64(SecsPerMin) * MSecsPerSec);
}
TDateTime IncSecond(TDateTime AValue, Int64 ANumberOfSeconds) {
  return IncMSecs(AValue, ANumberOfSeconds, MSecsPerSec);
}
TDateTime IncMilliSecond(TDateTime AValue, Int64 ANumberOfMilliSeconds) {
  return IncMSecs(AValue, ANumberOfMilliSeconds, 1);
}

// Recoding

bool TryRecodeDateTime(TDateTime AValue, Word AYear, Word AMonth, Word ADay, Word AHour, Word AMinute,
                       Word ASecond, Word AMilliSecond, TDateTime& AResult) {
  TDayTime base;
  // DecodeDateTime raises on a bad base value, so the value is tested first to let this routine
  // return false instead.
  if (!TrySplit(AValue, base)) return false;
  Word f[7];
  DecodeDateTime(AValue, f[0], f[1], f[2], f[3], f[4], f[5], f[6]);
  const Word given[7] = {AYear, AMonth, ADay, AHour, AMinute, ASecond, AMilliSecond};
  // The replaced fields are judged only together with the ones kept. Nothing is cut to fit: month
  // 2 on a January 31 fails, where IncMonth would move to the end of February.
  for (int i = 0; i < 7; ++i)
    if (given[i] != RecodeLeaveFieldAsIs) f[i] = given[i];
  return TryEncodeDateTime(f[0], f[1], f[2], f[3], f[4], f[5], f[6], AResult);
}

TDateTime RecodeDateTime(TDateTime AValue, Word AYear, Word AMonth, Word ADay, Word AHour, Word AMinute,
                         Word ASecond, Word AMilliSecond) {
  TDateTime r;
  if (!TryRecodeDateTime(AValue, AYear, AMonth, ADay, AHour, AMinute, ASecond, AMilliSecond, r)) {
    Split(AValue);  // an invalid base value is reported as such
    InvalidDateTimeError(AYear, AMonth, ADay, AHour, AMinute, ASecond, AMilliSecond, AValue);
  }
  return r;
}

namespace {
constexpr Word AsIs = RecodeLeaveFieldAsIs;
}

TDateTime RecodeYear(TDateTime AValue, Word AYear) {
  return RecodeDateTime(AValue, AYear, AsIs, AsIs, AsIs, AsIs, AsIs, AsIs);
}
TDateTime RecodeMonth(TDateTime AValue, Word AMonth) {
  return RecodeDateTime(AValue, AsIs, AMonth, AsIs, AsIs, AsIs, AsIs, AsIs);
}
TDateTime RecodeDay(TDateTime AValue, Word ADay) {
  return RecodeDateTime(AValue, AsIs, AsIs, ADay, AsIs, AsIs, AsIs, AsIs);
}
TDateTime RecodeHour(TDateTime AValue, Word AHour) {
  return RecodeDateTime(AValue, AsIs, AsIs, AsIs, AHour, AsIs, AsIs, AsIs);
}
TDateTime RecodeMinute(TDateTime AValue, Word AMinute) {
  return RecodeDateTime(AValue, AsIs, AsIs, AsIs, AsIs, AMinute, AsIs, AsIs);
}
TDateTime RecodeSecond(TDateTime AValue, Word ASecond) {
  return RecodeDateTime(AValue, AsIs, AsIs, AsIs, AsIs, AsIs, ASecond, AsIs);
}
TDateTime RecodeMilliSecond(TDateTime AValue, Word AMilliSecond) {
  return RecodeDateTime(AValue, AsIs, AsIs, AsIs, AsIs, AsIs, AsIs, AMilliSecond);
}
TDateTime RecodeDate(TDateTime AValue, Word AYear, Word AMonth, Word ADay) {
  return RecodeDateTime(AValue, AYear, AMonth, ADay, AsIs, AsIs, AsIs, AsIs);
}
TDateTime RecodeTime(TDateTime AValue, Word AHour, Word AMinute, Word ASecond, Word AMilliSecond) {
  return RecodeDateTime(AValue, AsIs, AsIs, AsIs, AHour, AMinute, ASecond, AMilliSecond);
}

// Start and end of periods

namespace {
constexpr Integer LastMSec = MSecsPerDay - 1;
// Checked because a period can reach beyond the calendar: 9999-12-31 is a Friday, so the end of
// its week raises EConvertError.
TDateTime DayAt(Int64 Day, Integer MSec) { return ComposeChecked({Day, MSec}); }
}  // namespace

TDateTime StartOfTheWeek(TDateTime AValue) {
  Int64 day = Split(AValue).Day;
  return DayAt(day - (IsoDayOfWeek(day) - 1), 0);
}
TDateTime EndOfTheWeek(TDateTime AValue) {
  Int64 day = Split(AValue).Day;
  return DayAt(day + (DaySunday - IsoDayOfWeek(day)), LastMSec);
}
TDateTime StartOfTheMonth(TDateTime AValue) {
  TYMD d = CivilOf(Split(AValue).Day);
  return DayAt(DaysOf(d.Year, d.Month, 1), 0);
}
TDateTime EndOfTheMonth(TDateTime AValue) {
  TYMD d = CivilOf(Split(AValue).Day);
  return DayAt(DaysOf(d.Year, d.Month, MonthDays[IsLeapYear(static_cast<Word>(d.Year))][d.Month]), LastMSec);
}
TDateTime StartOfTheYear(TDateTime AValue) { return StartOfAYear(YearOf(AValue)); }
TDateTime EndOfTheYear(TDateTime AValue) { return EndOfAYear(YearOf(AValue)); }
TDateTime StartOfTheDay(TDateTime AValue) { return DayAt(Split(AValue).Day, 0); }
TDateTime EndOfTheDay(TDateTime AValue) { return DayAt(Split(AValue).Day, LastMSec); }

TDateTime StartOfAYear(Word AYear) { return EncodeDate(AYear, 1, 1); }
// EncodeDate returns a whole number of days, so the cast loses nothing and only the time of day
// has to be put in.
TDateTime EndOfAYear(Word AYear) { return DayAt(static_cast<Int64>(EncodeDate(AYear, 12, 31)), LastMSec); }
TDateTime StartOfAMonth(Word AYear, Word AMonth) { return EncodeDate(AYear, AMonth, 1); }
TDateTime EndOfAMonth(Word AYear, Word AMonth) {
  // Tested here so that a bad month raises EConvertError; DaysInAMonth would raise ERangeError.
  if (AMonth < 1 || AMonth > 12) DateEncodeError();
  return DayAt(static_cast<Int64>(EncodeDate(AYear, AMonth, DaysInAMonth(AYear, AMonth))), LastMSec);
}

// ISO weeks

namespace {
// Monday of week 1 of a year: the week that holds January 4.
Int64 FirstIsoMonday(Integer Year) {
  // The Monday may lie in the previous December. January 4 of 2026 is a Sunday, so week 1 begins
  // on 2025-12-29.
  Int64 jan4 = DaysOf(Year, 1, 4);
  return jan4 - (IsoDayOfWeek(jan4) - 1);
}
}  // namespace

void DecodeDateWeek(TDateTime AValue, Word& AYear, Word& AWeekOfYear, Word& ADayOfWeek) {
  Int64 day = Split(AValue).Day;
  ADayOfWeek = IsoDayOfWeek(day);
  // A week belongs to the year that holds its Thursday.
  Int64 thursday = day - ADayOfWeek + DayThursday;
  Integer year = CivilOf(thursday).Year;
  AYear = static_cast<Word>(year);
  // AYear can differ from the calendar year. 2021-01-01 is a Friday whose Thursday is 2020-12-31;
  // that lies 365 days after January 1 of 2020, and 365 / 7 + 1 makes it week 53 of 2020.
  AWeekOfYear = static_cast<Word>((thursday - DaysOf(year, 1, 1)) / DaysPerWeek + 1);
}

Word WeekOfTheYear(TDateTime AValue, Word& AYear) {
  Word week, dow;
  DecodeDateWeek(AValue, AYear, week, dow);
  return week;
}

Word WeekOfTheYear(TDateTime AValue) {
  Word year;
  return WeekOfTheYear(AValue, year);
}

bool TryEncodeDateWeek(Word AYear, Word AWeekOfYear, TDateTime& AValue, Word ADayOfWeek) {
  if (!IsValidDateWeek(AYear, AWeekOfYear, ADayOfWeek)) return false;
  Int64 day = FirstIsoMonday(AYear) + Int64(AWeekOfYear - 1) * DaysPerWeek + (ADayOfWeek - 1);
  if (day < MinDay || day > MaxDay) return false;  // the weeks around 0001 and 9999 run off the calendar
  AValue = static_cast<TDateTime>(day);
  return true;
}

TDateTime EncodeDateWeek(Word AYear, Word AWeekOfYear, Word ADayOfWeek) {
  TDateTime r;
  if (!TryEncodeDateWeek(AYear, AWeekOfYear, r, ADayOfWeek))
    throw EConvertError(SInvalidDateWeek, {AYear, AWeekOfYear, ADayOfWeek});
  return r;
}

Word WeeksInAYear(Word AYear) {
  if (AYear < 1 || AYear > 9999) DateEncodeError();
  Word jan1 = IsoDayOfWeek(DaysOf(AYear, 1, 1));
  // A year has 53 weeks when it contains 53 Thursdays: it starts on one, or it is a leap year
  // starting on Wednesday, as 2020 did.
  return (jan1 == DayThursday || (jan1 == DayWednesday && IsLeapYear(AYear))) ? 53 : 52;
}

// Takes the calendar year of the value, not the year its week belongs to: 2021-01-01 answers for
// 2021.
Word WeeksInYear(TDateTime AValue) { return WeeksInAYear(YearOf(AValue)); }

bool TryEncodeDateDay(Word AYear, Word ADayOfYear, TDateTime& AValue) {
  if (!IsValidDateDay(AYear, ADayOfYear)) return false;
  // Day 60 is February 29 in 2024 and March 1 in 2023.
  AValue = static_cast<TDateTime>(DaysOf(AYear, 1, 1) + ADayOfYear - 1);
  return true;
}

TDateTime EncodeDateDay(Word AYear, Word ADayOfYear) {
  TDateTime r;
  if (!TryEncodeDateDay(AYear, ADayOfYear, r)) throw EConvertError(SInvalidDateDay, {AYear, ADayOfYear});
  return r;
}

void DecodeDateDay(TDateTime AValue, Word& AYear, Word& ADayOfYear) {
  AYear = YearOf(AValue);
  ADayOfYear = DayOfTheYear(AValue);
}

// Spans and distances

Double DaySpan(TDateTime ANow, TDateTime AThen) { return std::fabs(LinearDays(ANow) - LinearDays(AThen)); }
Double HourSpan(TDateTime ANow, TDateTime AThen) { return HoursPerDay * DaySpan(ANow, AThen); }
Double MinuteSpan(TDateTime ANow, TDateTime AThen) { return MinsPerDay * DaySpan(ANow, AThen); }
Double SecondSpan(TDateTime ANow, TDateTime AThen) { return SecsPerDay * DaySpan(ANow, AThen); }
Double MilliSecondSpan(TDateTime ANow, TDateTime AThen) { return MSecsPerDay * DaySpan(ANow, AThen); }
Double WeekSpan(TDateTime ANow, TDateTime AThen) { return DaySpan(ANow, AThen) / DaysPerWeek; }

Int64 MilliSecondsBetween(TDateTime ANow, TDateTime AThen) {
  // The Between routines count whole units of elapsed time and drop the rest, whatever the order
  // of the arguments. DaysBetween from 23:00 to 01:00 the next day is 0, although the dates
  // differ.
  Int64 d = LinearOf(ANow) - LinearOf(AThen);
  return d < 0 ? -d : d;
}
Int64 SecondsBetween(TDateTime ANow, TDateTime AThen) { return MilliSecondsBetween(ANow, AThen) / MSecsPerSec; }
Int64 MinutesBetween(TDateTime ANow, TDateTime AThen) {
  return MilliSecondsBetween(ANow, AThen) / (Int64(MSecsPerSec) * SecsPerMin);
}
Int64 HoursBetween(TDateTime ANow, TDateTime AThen) {
  return MilliSecondsBetween(ANow, AThen) / (Int64(MSecsPerSec) * SecsPerHour);
}
Integer DaysBetween(TDateTime ANow, TDateTime AThen) {
  return static_cast<Integer>(MilliSecondsBetween(ANow, AThen) / MSecsPerDay64);
}
Integer WeeksBetween(TDateTime ANow, TDateTime AThen) { return DaysBetween(ANow, AThen) / DaysPerWeek; }

namespace {
// Whole steps of StepMonths calendar months from the earlier instant that do
// not pass the later one.
Integer CalendarStepsBetween(TDateTime ANow, TDateTime AThen, Integer StepMonths) {
  TDayTime a = Split(ANow), b = Split(AThen);
  if (b.Linear() < a.Linear()) std::swap(a, b);
  TYMD from = CivilOf(a.Day), to = CivilOf(b.Day);
  // Counts month boundaries and ignores day and time, so it is never too low and at most one step
  // too high. From 2020-03-15 to 2023-03-14 it gives 36 months or 3 years; the candidate
  // 2023-03-15 is too late, which leaves 2 years.
  Integer months = (to.Year - from.Year) * 12 + (to.Month - from.Month);
  Integer steps = months / StepMonths;
  if (steps > 0) {
    // The candidate lands in the later instant's month or year; when it is
    // past the later instant, one step less is the answer.
    Int64 m = Int64(from.Year) * 12 + (from.Month - 1) + Int64(steps) * StepMonths;
    Integer year = static_cast<Integer>(m / 12), month = static_cast<Integer>(m % 12) + 1;
    // Cuts the day as IncMonth does, so January 31 to February 28 at the same time of day counts
    // as one month in a common year.
    Integer last = MonthDays[IsLeapYear(static_cast<Word>(year))][month];
    TDayTime c{DaysOf(year, month, from.Day < last ? from.Day : last), a.MSec};
    if (c.Linear() > b.Linear()) --steps;
  }
  return steps;
}
}  // namespace

Integer MonthsBetween(TDateTime ANow, TDateTime AThen) { return CalendarStepsBetween(ANow, AThen, 1); }
Integer YearsBetween(TDateTime ANow, TDateTime AThen) { return CalendarStepsBetween(ANow, AThen, 12); }

// Comparisons

namespace {
Integer CompareInt64(Int64 A, Int64 B) { return A < B ? LessThanValue : (A > B ? GreaterThanValue : EqualsValue); }
}  // namespace

// Comparing milliseconds makes values equal that differ only by floating-point noise, and orders
// negative days properly: -1.25 is 06:00 and comes before -1.75, 18:00 of the same day.
Integer CompareDateTime(TDateTime A, TDateTime B) { return CompareInt64(LinearOf(A), LinearOf(B)); }
Integer CompareDate(TDateTime A, TDateTime B) { return CompareInt64(Split(A).Day, Split(B).Day); }
Integer CompareTime(TDateTime A, TDateTime B) { return CompareInt64(Split(A).MSec, Split(B).MSec); }
bool SameDateTime(TDateTime A, TDateTime B) { return CompareDateTime(A, B) == EqualsValue; }
bool SameDate(TDateTime A, TDateTime B) { return CompareDate(A, B) == EqualsValue; }
bool SameTime(TDateTime A, TDateTime B) { return CompareTime(A, B) == EqualsValue; }
bool IsSameDay(TDateTime AValue, TDateTime ABasis) { return SameDate(AValue, ABasis); }

// Unix time

namespace {
constexpr Int64 UnixEpochMSecs = Int64(UnixDateDelta) * MSecsPerDay;

// Local time minus UTC, in seconds, at the local wall-clock time given.
Int64 LocalOffsetAtLocal(const TDayTime& Local) {
  TYMD d = CivilOf(Local.Day);
  std::tm tm{};
  tm.tm_year = d.Year - 1900;
  tm.tm_mon = d.Month - 1;
  tm.tm_mday = d.Day;
  tm.tm_hour = Local.MSec / 3600000;
  tm.tm_min = Local.MSec / 60000 % 60;
  tm.tm_sec = Local.MSec / 1000 % 60;
  // Leaves it to mktime to find out whether daylight saving time applies at that moment.
  tm.tm_isdst = -1;
  // The copy must be taken first, because mktime rewrites its argument.
  std::tm copy = tm;
  std::time_t asLocal = std::mktime(&tm);
  std::time_t asUtc = timegm(&copy);
  // The same clock reading is taken once as local time and once as UTC. Two hours east of UTC,
  // 12:00 local is 10:00 UTC, so the difference is 7200; zones west of UTC give a negative number.
  return Int64(asUtc) - Int64(asLocal);
}
}  // namespace

Int64 DateTimeToUnix(TDateTime AValue, bool AInputIsUTC) {
  TDayTime v = Split(AValue);
  Int64 ms = v.Linear() - UnixEpochMSecs;
  // The offset is looked up for the value's own date, not for today, so summer and winter times
  // each get theirs.
  if (!AInputIsUTC) ms -= LocalOffsetAtLocal(v) * MSecsPerSec;
  return ms / MSecsPerSec;  // cut toward zero
}

TDateTime UnixToDateTime(Int64 AValue, bool AReturnUTC) {
  // Beyond these the result leaves the calendar (and the arithmetic would overflow).
  constexpr Int64 MinSecs = (MinDay - UnixDateDelta) * Int64(SecsPerDay);
  // The last second of 9999-12-31. Both limits are in UTC.
  constexpr Int64 MaxSecs = (MaxDay + 1 - UnixDateDelta) * Int64(SecsPerDay) - 1;
  if (AValue < MinSecs || AValue > MaxSecs) DateEncodeError();
  Int64 secs = AValue;
  if (!AReturnUTC) {
    std::time_t t = static_cast<std::time_t>(AValue);
    std::tm tm{};
    // The offset is the one in force at that instant, in seconds east of UTC.
    if (localtime_r(&t, &tm)) secs += tm.tm_gmtoff;
  }
  // Near either limit the local offset can still push the result off the calendar, so the final
  // conversion checks again.
  return FromLinearChecked(secs * MSecsPerSec + UnixEpochMSecs);
}

}  // namespace vx
