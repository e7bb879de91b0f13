#pragma once
// TSQLTimeStamp: a date and time as database servers hand them over, field
// by field (Fractions are milliseconds), with conversions to TDateTime and
// text and its Variant type.

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Types.h"

namespace vx {

struct TFormatSettings;
class Variant;
using TVarType = Word;

struct TSQLTimeStamp {
  SmallInt Year = 0;
  Word Month = 0;
  Word Day = 0;
  Word Hour = 0;
  Word Minute = 0;
  Word Second = 0;
  LongWord Fractions = 0;

  friend bool operator==(const TSQLTimeStamp&, const TSQLTimeStamp&) = default;
};

// Every field zero: the blank time stamp, which stands for no value.
inline TSQLTimeStamp NullSQLTimeStamp() { return TSQLTimeStamp(); }
bool IsSQLTimeStampBlank(const TSQLTimeStamp& TimeStamp);

// Valid when blank, or with Year 1..9999, a day of that month, Hour 0..23,
// Minute and Second 0..59 and Fractions 0..999.
bool IsSqlTimeStampValid(const TSQLTimeStamp& TimeStamp);
// Raises EConvertError with SInvalidSqlTimeStamp for an invalid time stamp.
void CheckSqlTimeStamp(const TSQLTimeStamp& TimeStamp);

// A blank time stamp gives 0. Invalid fields raise EConvertError
// (SInvalidSqlTimeStamp).
TDateTime SQLTimeStampToDateTime(const TSQLTimeStamp& DateTime);
TSQLTimeStamp DateTimeToSQLTimeStamp(TDateTime DateTime);

// FormatDateTime of the value; an empty Format means ShortDateFormat, a
// blank and LongTimeFormat. A blank time stamp gives "".
String SQLTimeStampToStr(const String& Format, const TSQLTimeStamp& DateTime);
String SQLTimeStampToStr(const String& Format, const TSQLTimeStamp& DateTime,
                         const TFormatSettings& AFormatSettings);
// Reads "yyyy-mm-dd[ hh:nn[:ss[.fff]]]" or a date and time in the settings'
// format (StrToDateTime), milliseconds included. Raises EConvertError with
// SCouldNotParseTimeStamp for other text.
TSQLTimeStamp StrToSQLTimeStamp(const String& S);
TSQLTimeStamp StrToSQLTimeStamp(const String& S, const TFormatSettings& AFormatSettings);
bool TryStrToSQLTimeStamp(const String& S, TSQLTimeStamp& TimeStamp);
bool TryStrToSQLTimeStamp(const String& S, TSQLTimeStamp& TimeStamp, const TFormatSettings& AFormatSettings);

// The time-stamp Variant type. Its values convert from and to dates,
// numbers (as dates) and text; they compare with each other and with dates
// and text (made time stamps first); adding or subtracting a number of days
// gives a time stamp, subtracting two time stamps a Double of days.
TVarType VarSQLTimeStamp();
Variant VarSQLTimeStampCreate();
Variant VarSQLTimeStampCreate(const TSQLTimeStamp& TimeStamp);
Variant VarSQLTimeStampCreate(TDateTime DateTime);
Variant VarSQLTimeStampCreate(const String& AValue);
bool VarIsSQLTimeStamp(const Variant& V);
// The time stamp a Variant converts to; EVariantTypeCastError for Null and
// values that do not convert.
TSQLTimeStamp VarToSQLTimeStamp(const Variant& V);

// A time stamp with the offset of its time zone from UTC (both parts carry
// the sign: -5 hours -30 minutes for UTC-05:30).
struct TSQLTimeStampOffset {
  SmallInt Year = 0;
  Word Month = 0;
  Word Day = 0;
  Word Hour = 0;
  Word Minute = 0;
  Word Second = 0;
  LongWord Fractions = 0;
  SmallInt TimeZoneHour = 0;
  SmallInt TimeZoneMinute = 0;

  friend bool operator==(const TSQLTimeStampOffset&, const TSQLTimeStampOffset&) = default;
};

TSQLTimeStamp SQLTimeStampOffsetToSQLTimeStamp(const TSQLTimeStampOffset& TimeStamp);
TSQLTimeStampOffset SQLTimeStampToSQLTimeStampOffset(const TSQLTimeStamp& TimeStamp);

// The time-stamp-with-offset Variant type. Its values convert from and to
// time stamps (offset 0 when none is known), dates and text (the local time
// as written, the offset dropped); two of them compare by their instant.
TVarType VarSQLTimeStampOffset();
Variant VarSQLTimeStampOffsetCreate(const TSQLTimeStampOffset& TimeStamp);
bool VarIsSQLTimeStampOffset(const Variant& V);
// EVariantTypeCastError for Null and values that do not convert.
TSQLTimeStampOffset VarToSQLTimeStampOffset(const Variant& V);

}  // namespace vx
