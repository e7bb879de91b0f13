#pragma once
// Date and time as text: FormatDateTime with the class library's specifiers
// and the parsers StrToDate, StrToTime and StrToDateTime. Each routine reads
// the process-wide FormatSettings() or, in its second form, the settings it is
// given (which threads should prefer).
//
// FormatDateTime specifiers (letters in any case):
//   c        ShortDateFormat, then LongTimeFormat unless the time is midnight
//   d dd     day of the month, without / with a leading zero
//   ddd dddd short / long day name;   ddddd dddddd ShortDateFormat / LongDateFormat
//   aaa aaaa short / long day name
//   e ee     year of the era (the Gregorian year), without / with a leading zero
//   g gg     era: "AD" / "A.D."
//   m mm     month, without / with a leading zero; minutes right after h or hh
//   mmm mmmm short / long month name
//   y yy     two-digit year;   yyy yyyy four-digit year
//   h hh     hour (12-hour clock when an am/pm specifier follows before the next h)
//   n nn     minute;   s ss second;   z zzz millisecond, without / with leading zeros
//   t tt     ShortTimeFormat / LongTimeFormat
//   am/pm    "am" or "pm" in the case written;  a/p  "a" or "p";  ampm  TimeAMString / TimePMString
//   /  :     DateSeparator / TimeSeparator
//   '..' ".." literal text; any other character is copied.
// An empty format means "c".

#include "platform/rtl/Types.h"

namespace vx {

struct TFormatSettings;

String FormatDateTime(const String& Format, TDateTime DateTime);
String FormatDateTime(const String& Format, TDateTime DateTime, const TFormatSettings& AFormatSettings);
void DateTimeToString(String& Result, const String& Format, TDateTime DateTime);
void DateTimeToString(String& Result, const String& Format, TDateTime DateTime,
                      const TFormatSettings& AFormatSettings);

// ShortDateFormat; LongTimeFormat; both, the time left out at midnight.
String DateToStr(TDateTime DateTime);
String DateToStr(TDateTime DateTime, const TFormatSettings& AFormatSettings);
String TimeToStr(TDateTime DateTime);
String TimeToStr(TDateTime DateTime, const TFormatSettings& AFormatSettings);
String DateTimeToStr(TDateTime DateTime);
String DateTimeToStr(TDateTime DateTime, const TFormatSettings& AFormatSettings);

// Dates are two or three numbers separated by DateSeparator, in the order of
// ShortDateFormat (month-day-year, day-month-year or year-month-day). A missing
// year is the current one; a year of one or two digits is placed by
// TwoDigitYearCenturyWindow. Blanks around the parts are allowed.
// Times are hour[:minute[:second[.fraction]]] with TimeSeparator and
// DecimalSeparator, optionally preceded or followed by TimeAMString or
// TimePMString (or "AM" / "PM"), in any case; the fraction has one to three
// digits (".5" is 500 ms).
// A date and time is a date, optionally followed by a time.
// The whole text must be read; otherwise StrTo* raise EConvertError
// (SInvalidDate, SInvalidTime, SInvalidDateTime), TryStrTo* return false and
// leave Value alone, and StrTo*Def return the default.
TDateTime StrToDate(const String& S);
TDateTime StrToDate(const String& S, const TFormatSettings& AFormatSettings);
bool TryStrToDate(const String& S, TDateTime& Value);
bool TryStrToDate(const String& S, TDateTime& Value, const TFormatSettings& AFormatSettings);
TDateTime StrToDateDef(const String& S, TDateTime Default);
TDateTime StrToDateDef(const String& S, TDateTime Default, const TFormatSettings& AFormatSettings);

TDateTime StrToTime(const String& S);
TDateTime StrToTime(const String& S, const TFormatSettings& AFormatSettings);
bool TryStrToTime(const String& S, TDateTime& Value);
bool TryStrToTime(const String& S, TDateTime& Value, const TFormatSettings& AFormatSettings);
TDateTime StrToTimeDef(const String& S, TDateTime Default);
TDateTime StrToTimeDef(const String& S, TDateTime Default, const TFormatSettings& AFormatSettings);

TDateTime StrToDateTime(const String& S);
TDateTime StrToDateTime(const String& S, const TFormatSettings& AFormatSettings);
bool TryStrToDateTime(const String& S, TDateTime& Value);
bool TryStrToDateTime(const String& S, TDateTime& Value, const TFormatSettings& AFormatSettings);
TDateTime StrToDateTimeDef(const String& S, TDateTime Default);
TDateTime StrToDateTimeDef(const String& S, TDateTime Default, const TFormatSettings& AFormatSettings);

}  // namespace vx
