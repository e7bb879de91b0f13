/*
 * Checks how date and time values are written as text under a format string and how such text is
 * read back. The settings come from three builders (US, German, ISO), and most calls pass them
 * explicitly, so the process-wide settings matter in one test, which puts them back. Tables of
 * cases feed the formatter directly, or go through ExpectParses and ExpectRejects, which take the
 * parser as a function pointer and so serve dates, times and combined values alike. The fixture
 * installs a fixed clock for each test, because a missing or two-digit year is completed from the
 * current year. The round-trip test near the end joins both directions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "platform/rtl/Clock.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/tests/FormatTestSupport.h"

namespace vx {
namespace {

// The default-constructed settings serve as the US ones, so the US expectations below also pin
// those defaults.
TFormatSettings UsSettings() { return TFormatSettings{}; }

TFormatSettings GermanSettings() {
  TFormatSettings s;
  s.DateSeparator = U'.';
  s.TimeSeparator = U':';
  s.DecimalSeparator = U',';
  s.ThousandSeparator = U'.';
  // This pattern does double duty: it shapes the output of ddddd and gives the parser its field
  // order, which is why 5.3.2024 is read as 5 March.
  s.ShortDateFormat = "dd.MM.yyyy";
  s.LongDateFormat = "dddd, d. MMMM yyyy";
  s.ShortTimeFormat = "hh:mm";
  s.LongTimeFormat = "hh:mm:ss";
  s.TimeAMString = "";
  s.TimePMString = "";
  s.ShortMonthNames = {"Jan", "Feb", "Mrz", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
  // Names are UTF-8 bytes. A hex escape swallows every hex digit after it, and the literal works
  // in one piece because r is not one.
  s.LongMonthNames = {"Januar", "Februar", "M\xC3\xA4rz", "April",   "Mai",      "Juni",
                      "Juli",   "August",  "September",  "Oktober", "November", "Dezember"};
  // Day names start with Sunday at index 0, so the Tuesday sample picks the third entry, Di.
  s.ShortDayNames = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
  s.LongDayNames = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
  return s;
}

// Only the date part differs from the defaults. Times keep the 12-hour form, so the sample is
// written as 2024-03-05 2:07:09 PM.
TFormatSettings IsoSettings() {
  TFormatSettings s;
  s.DateSeparator = U'-';
  s.ShortDateFormat = "yyyy-MM-dd";
  return s;
}


// Two-digit years and missing years depend on the current year: pin it.
class TFixedClock : public TClock {
 public:
  // The year 2025 is the base for the expected years: 3/5 means 2025, and the two-digit window
  // starts at 1975.
  TDateTime Now() const override { return EncodeDateTime(2025, 6, 15, 12, 0, 0, 0); }
  UInt64 TickCount64() const override { return 0; }
};

class DateFormatTest : public testing::Test {
 protected:
  // SetClock hands back the clock it replaces. That one has to be kept and reinstalled in
  // TearDown, because FClock dies with the fixture and the installed pointer would dangle.
  void SetUp() override { FPrevious = SetClock(&FClock); }
  void TearDown() override { SetClock(FPrevious); }

 private:
  TFixedClock FClock;
  TClock* FPrevious = nullptr;
};

struct FormatCase {
  const char* Format;
  const char* Text;
};

// Tuesday 2024-03-05 14:07:09.045.
const TDateTime Sample = EncodeDateTime(2024, 3, 5, 14, 7, 9, 45);

// One instant runs through the whole table, so a row differs from its neighbours by the format
// alone. Its day, month, hour, minute and second tell padded from unpadded forms: d gives 5 and dd
// gives 05. An unquoted am/pm marker anywhere in the format switches h to the 12-hour clock, so h
// is 14 but h am/pm is 2 pm. For mm the preceding field decides: in hh:mm:ss mm the first is the
// minute 07 and the second, after ss, the month 03.
TEST_F(DateFormatTest, EverySpecifier) {
  const FormatCase cases[] = {
      {"d", "5"},
      {"dd", "05"},
      {"ddd", "Tue"},
      {"dddd", "Tuesday"},
      {"ddddd", "3/5/2024"},
      {"dddddd", "Tuesday, March 5, 2024"},
      {"aaa", "Tue"},
      {"aaaa", "Tuesday"},
      {"e", "2024"},
      {"ee", "2024"},
      {"g", "AD"},
      {"gg", "A.D."},
      {"m", "3"},
      {"mm", "03"},
      {"mmm", "Mar"},
      {"mmmm", "March"},
      {"y", "24"},
      {"yy", "24"},
      {"yyy", "2024"},
      {"yyyy", "2024"},
      {"h", "14"},
      {"hh", "14"},
      {"n", "7"},
      {"nn", "07"},
      {"s", "9"},
      {"ss", "09"},
      {"z", "45"},
      {"zzz", "045"},
      {"t", "2:07 PM"},
      {"tt", "2:07:09 PM"},
      {"c", "3/5/2024 2:07:09 PM"},
      {"", "3/5/2024 2:07:09 PM"},
      {"am/pm", "pm"},
      {"AM/PM", "PM"},
      {"Am/Pm", "Pm"},
      {"a/p", "p"},
      {"A/P", "P"},
      {"ampm", "PM"},
      {"/", "/"},
      {":", ":"},
      // Specifiers in any case.
      {"DD/MM/YYYY", "05/03/2024"},
      {"HH:NN:SS.ZZZ", "14:07:09.045"},
      {"yyyy-mm-dd hh:nn:ss.zzz", "2024-03-05 14:07:09.045"},
      // m right after h or hh is the minute, elsewhere the month.
      {"hh:mm", "14:07"},
      {"h:m", "14:7"},
      {"hh:mm:ss mm", "14:07:09 03"},
      {"h'h'mm", "14h07"},
      {"hh x mm", "14 x 03"},
      {"mm hh", "03 14"},
      // The 12-hour clock.
      {"h am/pm", "2 pm"},
      {"hh:nn AMPM", "02:07 PM"},
      {"h:nn a/p", "2:07 p"},
      {"hh 'am/pm'", "14 am/pm"},
      // Quoted and other literal text.
      {"'quoted' d", "quoted 5"},
      {"\"dd\"dd", "dd05"},
      {"'unterminated", "unterminated"},
      {"d 'o''clock'", "5 oclock"},
      {"[d]", "[5]"},
      {"b", "b"},
      {"\xC3\xBC \xE2\x80\x94 d", "\xC3\xBC \xE2\x80\x94 5"},  // bytes of other characters are copied
  };
  // A quoted run between h and mm keeps the minute reading (14h07), while a bare x ends it (14 x
  // 03). A doubled quote is not an escape: it closes one run and opens the next, so 'o''clock'
  // gives oclock.
  const TFormatSettings us = UsSettings();
  for (const FormatCase& c : cases) EXPECT_EQ(FormatDateTime(c.Format, Sample, us), c.Text) << c.Format;
}

// Hours 0 and 12 are both written as 12 and differ by the marker alone; 13 becomes 1 PM. The
// format carries all three marker spellings, so each row checks that they agree on the half of the
// day.
TEST_F(DateFormatTest, TwelveHourClockAroundNoonAndMidnight) {
  const struct { Word Hour; const char* Text; } cases[] = {
      {0, "12:30 AM am a"}, {1, "1:30 AM am a"}, {11, "11:30 AM am a"},
      {12, "12:30 PM pm p"}, {13, "1:30 PM pm p"}, {23, "11:30 PM pm p"}};
  const TFormatSettings us = UsSettings();
  for (const auto& c : cases)
    EXPECT_EQ(FormatDateTime("h:nn ampm am/pm a/p", DT(2024, 1, 1, c.Hour, 30), us), c.Text) << c.Hour;
}

// A slash in a format stands for the date separator of the settings, so d/m/yy gives 5.3.24. The c
// specifier joins the short date with the long time, and t takes the short time, here without
// seconds.
TEST_F(DateFormatTest, GermanLikeSettings) {
  const FormatCase cases[] = {
      {"c", "05.03.2024 14:07:09"},
      {"ddddd", "05.03.2024"},
      {"dddddd", "Dienstag, 5. M\xC3\xA4rz 2024"},
      {"d/m/yy", "5.3.24"},
      {"hh:nn", "14:07"},
      {"t", "14:07"},
      {"ddd mmm", "Di Mrz"},
      {"ampm", ""},
  };
  const TFormatSettings de = GermanSettings();
  for (const FormatCase& c : cases) EXPECT_EQ(FormatDateTime(c.Format, Sample, de), c.Text) << c.Format;
}

TEST_F(DateFormatTest, SeparatorsAreCodePoints) {
  TFormatSettings s = UsSettings();
  s.DateSeparator = U'\u00B7';  // middle dot
  s.TimeSeparator = U'\u2236';  // ratio
  // The separators come out as UTF-8: U+00B7 is the bytes C2 B7 and U+2236 is E2 88 B6. The
  // literals are split because the 3 and the 07 that follow are hex digits and would be read into
  // the escapes.
  EXPECT_EQ(FormatDateTime("d/m h:nn", Sample, s), "5\xC2\xB7" "3 14\xE2\x88\xB6" "07");
  // A zero separator writes nothing, so 5 and 3 end up side by side.
  s.DateSeparator = 0;
  EXPECT_EQ(FormatDateTime("d/m", Sample, s), "53");
}

TEST_F(DateFormatTest, DatesTimesAndNegativeValues) {
  const TFormatSettings us = UsSettings();
  // The whole part picks the day and the size of the fraction counts forward from its midnight:
  // -1.25 is day -1 at 06:00. A value 1e-9 of a day before midnight is under 0.1 ms short and
  // rounds up to the next day, while 1e-8 is about 0.86 ms short and stays at 23:59:59.999.
  const struct { TDateTime Value; const char* Format; const char* Text; } cases[] = {
      {-1.25, "yyyy-mm-dd hh:nn", "1899-12-29 06:00"},
      {-693593.5, "yyyy-mm-dd hh:nn", "0001-01-01 12:00"},
      {EncodeDate(5, 6, 7), "yy yyyy", "05 0005"},
      {0, "c", "12/30/1899"},
      {EncodeDate(2024, 3, 5), "c", "3/5/2024"},        // midnight: no time
      {EncodeTime(0, 0, 0, 1), "c", "12/30/1899 12:00:00 AM"},
      {0.999999999, "c", "12/31/1899"},                  // rounds to the next midnight
      {0.99999999, "hh:nn:ss.zzz", "23:59:59.999"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatDateTime(c.Format, c.Value, us), c.Text) << c.Value;
  EXPECT_EQ(DateToStr(Sample, us), "3/5/2024");
  EXPECT_EQ(TimeToStr(Sample, us), "2:07:09 PM");
  EXPECT_EQ(DateTimeToStr(Sample, us), "3/5/2024 2:07:09 PM");
  // With c the time is left out at exact midnight, so a whole day prints as a bare date.
  EXPECT_EQ(DateTimeToStr(EncodeDate(2024, 3, 5), us), "3/5/2024");
  String s;
  DateTimeToString(s, "yyyymmdd", Sample, us);
  EXPECT_EQ(s, "20240305");
}

TEST_F(DateFormatTest, BadValuesRaiseOnlyWhenDecoded) {
  const TFormatSettings us = UsSettings();
  EXPECT_THROW(FormatDateTime("yyyy", -700000, us), EConvertError);
  EXPECT_THROW(FormatDateTime("c", std::nan(""), us), EConvertError);
  // Quoted text asks for no field of the date, so the value is not decoded and even NaN passes.
  EXPECT_EQ(FormatDateTime("'text'", std::nan(""), us), "text");
}

// Here ddddd expands to a format holding ddddd, and c to one holding c. Without a limit on the
// nesting the expansion would not end.
TEST_F(DateFormatTest, SelfReferringFormatsStop) {
  TFormatSettings s = UsSettings();
  s.ShortDateFormat = "ddddd";
  s.LongTimeFormat = "c";
  EXPECT_EQ(FormatDateTime("ddddd", Sample, s), "");
  // The two spaces match two rounds of c, each adding one space between an empty date and the
  // nested time.
  EXPECT_EQ(FormatDateTime("c", Sample, s), "  ");
}

struct ParseCase {
  const char* Text;
  TDateTime Value;
};

// Parse is a pointer, so one loop serves the date, time and combined parsers. Values are compared
// with a tolerance of a few units in the last place, since a time of day is seldom an exact binary
// fraction.
void ExpectParses(const ParseCase* First, std::size_t Count, const TFormatSettings& Settings,
                  TDateTime (*Parse)(const String&, const TFormatSettings&)) {
  for (std::size_t i = 0; i < Count; ++i) {
    const ParseCase& c = First[i];
    // Catching here turns an unexpected exception into a failure for this text, and the remaining
    // cases still run.
    try {
      EXPECT_DOUBLE_EQ(Parse(c.Text, Settings), c.Value) << "'" << c.Text << "'";
    } catch (const Exception& e) {
      ADD_FAILURE() << "'" << c.Text << "': " << e.Message();
    }
  }
}

// N is deduced from the array, so the count cannot drift from the table when rows are added.
template <std::size_t N>
void ExpectParses(const ParseCase (&Cases)[N], const TFormatSettings& Settings,
                  TDateTime (*Parse)(const String&, const TFormatSettings&)) {
  ExpectParses(Cases, N, Settings, Parse);
}

// Each bad text raises EConvertError with Message, the Try form returns false
// and keeps the value, the Def form returns the default.
void ExpectRejects(std::initializer_list<const char*> Texts, const TFormatSettings& Settings, const char* Message,
                   TDateTime (*Parse)(const String&, const TFormatSettings&),
                   bool (*TryParse)(const String&, TDateTime&, const TFormatSettings&),
                   TDateTime (*ParseDef)(const String&, TDateTime, const TFormatSettings&)) {
  for (const char* text : Texts) {
    SCOPED_TRACE(testing::Message() << "'" << text << "'");
    char expected[200];
    // Message is itself the format string. It must hold a single %s for the rejected text, and the
    // result has to fit the 200 bytes or the comparison would see a cut text.
    std::snprintf(expected, sizeof expected, Message, text);
    try {
      Parse(text, Settings);
      ADD_FAILURE() << "accepted";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), expected);
    }
    // The start value 42.5 and the default -7.25 are exact in binary and differ from each other,
    // so plain equality shows which one came back.
    TDateTime v = 42.5;
    EXPECT_FALSE(TryParse(text, v, Settings));
    EXPECT_EQ(v, 42.5);
    EXPECT_EQ(ParseDef(text, -7.25, Settings), -7.25);
  }
}

// Each pointer type spells out the signature with explicit settings, so an overloaded name
// resolves to that form, and a call through the pointer has to pass the settings.
TDateTime (*const ParseDate)(const String&, const TFormatSettings&) = StrToDate;
bool (*const TryParseDate)(const String&, TDateTime&, const TFormatSettings&) = TryStrToDate;
TDateTime (*const ParseDateDef)(const String&, TDateTime, const TFormatSettings&) = StrToDateDef;
TDateTime (*const ParseTime)(const String&, const TFormatSettings&) = StrToTime;
bool (*const TryParseTime)(const String&, TDateTime&, const TFormatSettings&) = TryStrToTime;
TDateTime (*const ParseTimeDef)(const String&, TDateTime, const TFormatSettings&) = StrToTimeDef;
TDateTime (*const ParseDateTime)(const String&, const TFormatSettings&) = StrToDateTime;
bool (*const TryParseDateTime)(const String&, TDateTime&, const TFormatSettings&) = TryStrToDateTime;
TDateTime (*const ParseDateTimeDef)(const String&, TDateTime, const TFormatSettings&) = StrToDateTimeDef;

// With 2025 as the current year the window opens at 1975: 75 stays 1975 and 74 becomes 2074. One
// digit counts as a short year too, so 1/1/1 is 2001, but three or four digits are taken as
// written, and 3/5/024 is the year 24.
TEST_F(DateFormatTest, StrToDateUsSettings) {
  const ParseCase good[] = {
      {"3/5/2024", DT(2024, 3, 5)},
      {" 3 / 5 / 2024 ", DT(2024, 3, 5)},
      {"03/05/2024", DT(2024, 3, 5)},
      {"12/31/1999", DT(1999, 12, 31)},
      {"2/29/2024", DT(2024, 2, 29)},
      {"12/29/1899", -1},
      {"1/1/1", DT(2001, 1, 1)},
      {"3/5/0024", DT(24, 3, 5)},       // four digits: the year as written
      {"3/5/024", DT(24, 3, 5)},
      // Two-digit years fall within the 50 years before 2025 or after them.
      {"3/5/24", DT(2024, 3, 5)},
      {"3/5/75", DT(1975, 3, 5)},
      {"3/5/80", DT(1980, 3, 5)},
      {"3/5/74", DT(2074, 3, 5)},
      {"3/5", DT(2025, 3, 5)},          // no year: the current one
      {"3/5/2024/", DT(2024, 3, 5)},
  };
  const TFormatSettings us = UsSettings();
  ExpectParses(good, us, ParseDate);
  // A closing separator is accepted after a year, as in 3/5/2024/, but not in place of one, so
  // 3/5/ fails. Text left over after the date also fails, even when it is a valid time.
  ExpectRejects({"", " ", "abc", "13/5/2024", "2/30/2024", "2/29/2023", "0/5/2024", "3/0/2024", "3/5/2024x",
                 "3-5-2024", "3/5/", "3//2024", "3/5/20245", "-3/5/2024", "3/5/2024 10:00", "3", "3/5/10000",
                 "99999/1/1"},
                us, "'%s' is not a valid date", ParseDate, TryParseDate, ParseDateDef);

  // With a window of 0 a two-digit year stays in the current century, so 80 becomes 2080 instead
  // of 1980.
  TFormatSettings noWindow = us;
  noWindow.TwoDigitYearCenturyWindow = 0;
  EXPECT_EQ(StrToDate("3/5/80", noWindow), DT(2080, 3, 5));
  EXPECT_EQ(StrToDate("3/5/10", noWindow), DT(2010, 3, 5));
}

TEST_F(DateFormatTest, StrToDateGermanAndIsoSettings) {
  const ParseCase german[] = {
      {"05.03.2024", DT(2024, 3, 5)},
      {"5.3.2024", DT(2024, 3, 5)},
      {"5.3.24", DT(2024, 3, 5)},
      {"5.3", DT(2025, 3, 5)},
      {"31.12.1999", DT(1999, 12, 31)},
      {"24.12.2020.", DT(2020, 12, 24)},
  };
  const TFormatSettings de = GermanSettings();
  ExpectParses(german, de, ParseDate);
  // Both the order and the separator must match the settings: 05.13.2024 fails because 13 lands in
  // the month, and 3/5/2024 fails on its slashes.
  ExpectRejects({"31.04.2024", "3/5/2024", "05.13.2024", "5.3.", "5,3,2024", "05.03.2024 14:00"}, de,
                "'%s' is not a valid date", ParseDate, TryParseDate, ParseDateDef);

  const ParseCase iso[] = {
      {"2024-03-05", DT(2024, 3, 5)},
      {"24-3-5", DT(2024, 3, 5)},
      {"3-5", DT(2025, 3, 5)},  // without a year the numbers are month and day
  };
  const TFormatSettings isoSettings = IsoSettings();
  ExpectParses(iso, isoSettings, ParseDate);
  ExpectRejects({"2024-13-05", "05-03-2024x"}, isoSettings, "'%s' is not a valid date", ParseDate, TryParseDate,
                ParseDateDef);
}

// A marker may stand before or after the time, with or without a space, and in either case.
// Minutes and seconds may be missing, so 9 alone is nine o'clock.
TEST_F(DateFormatTest, StrToTime) {
  const ParseCase us[] = {
      {"14:07", EncodeTime(14, 7, 0, 0)},
      {"2:07 PM", EncodeTime(14, 7, 0, 0)},
      {"2:07:09 pm", EncodeTime(14, 7, 9, 0)},
      {"2:07PM", EncodeTime(14, 7, 0, 0)},
      {"12:00 AM", 0},
      {"12:30 PM", EncodeTime(12, 30, 0, 0)},
      {"AM 9:15", EncodeTime(9, 15, 0, 0)},
      {"pm 9:15", EncodeTime(21, 15, 0, 0)},
      {"9", EncodeTime(9, 0, 0, 0)},
      {" 10 : 30 ", EncodeTime(10, 30, 0, 0)},
      {"23:59:59.999", EncodeTime(23, 59, 59, 999)},
      {"10:00:00.5", EncodeTime(10, 0, 0, 500)},   // a fraction of a second, not 5 ms
      {"10:00:00.05", EncodeTime(10, 0, 0, 50)},
      {"10:00:00.123", EncodeTime(10, 0, 0, 123)},
      {"0:0:0", 0},
  };
  const TFormatSettings usSettings = UsSettings();
  ExpectParses(us, usSettings, ParseTime);
  // With a marker the hour must lie in 1 to 12, which rules out 13:00 PM and 0:30 AM. A fraction
  // needs one to three digits, so both a bare point and .1234 fail.
  ExpectRejects({"", "24:00", "10:60", "10:00:60", "13:00 PM", "0:30 AM", "10:", "10:00:", "10:00:00.1234",
                 "10:00:00.", "10:00 XM", "10.30", "abc", "10:00:00:00", "PM", "10:00 PM PM", "3/5/2024"},
                usSettings, "'%s' is not a valid time", ParseTime, TryParseTime, ParseTimeDef);

  const ParseCase german[] = {
      {"14:07:09,5", EncodeTime(14, 7, 9, 500)},
      {"08:15", EncodeTime(8, 15, 0, 0)},
      {"8:15 PM", EncodeTime(20, 15, 0, 0)},  // the English words are always understood
  };
  const TFormatSettings de = GermanSettings();
  ExpectParses(german, de, ParseTime);
  // The fraction follows the decimal separator of the settings, a comma here, so the same time
  // with a point is refused.
  ExpectRejects({"14.07", "14:07:09.5"}, de, "'%s' is not a valid time", ParseTime, TryParseTime, ParseTimeDef);

  // Words from the settings are matched without regard to case, and they too may lead or follow
  // the time.
  TFormatSettings localWords = UsSettings();
  localWords.TimeAMString = "vorm.";
  localWords.TimePMString = "nachm.";
  EXPECT_DOUBLE_EQ(StrToTime("3:00 NACHM.", localWords), EncodeTime(15, 0, 0, 0));
  EXPECT_DOUBLE_EQ(StrToTime("vorm. 3:00", localWords), EncodeTime(3, 0, 0, 0));
}

// The combined parser accepts a date, a time, or a date followed by a time. A missing time means
// midnight, and a date without a year still takes the current one.
TEST_F(DateFormatTest, StrToDateTime) {
  const ParseCase us[] = {
      {"3/5/2024 14:07:09", DT(2024, 3, 5, 14, 7, 9)},
      {"3/5/2024 2:07 PM", DT(2024, 3, 5, 14, 7)},
      {"3/5/2024 PM 2:07", DT(2024, 3, 5, 14, 7)},
      {"3/5/2024   2:07:09.045 pm", DT(2024, 3, 5, 14, 7, 9, 45)},
      {"3/5/2024", DT(2024, 3, 5)},
      {"3/5/2024 ", DT(2024, 3, 5)},
      {"14:07", EncodeTime(14, 7, 0, 0)},      // a time alone is on day 0
      {"2:07 PM", EncodeTime(14, 7, 0, 0)},
      {"3/5 10:00", DT(2025, 3, 5, 10)},
      {"12/29/1899 06:00", -1.25},              // the time counts forward on negative days
      {"1/1/0001 12:00", -693593.5},
  };
  const TFormatSettings usSettings = UsSettings();
  ExpectParses(us, usSettings, ParseDateTime);
  // The message quotes the whole input and speaks of a date and time whichever half was wrong.
  ExpectRejects({"", "x", "3/5/2024 25:00", "3/5/2024 10:00 garbage", "garbage 3/5/2024", "3/5/2024 x",
                 "13/5/2024 10:00", "3/5/2024 10:00:00.5555", "3/5/2024 13:00 PM"},
                usSettings, "'%s' is not a valid date and time", ParseDateTime, TryParseDateTime, ParseDateTimeDef);

  const ParseCase german[] = {
      {"05.03.2024 14:07:09,045", DT(2024, 3, 5, 14, 7, 9, 45)},
      {"5.3.2024 8:00", DT(2024, 3, 5, 8)},
      {"05.03.2024", DT(2024, 3, 5)},
  };
  const TFormatSettings de = GermanSettings();
  ExpectParses(german, de, ParseDateTime);
  ExpectRejects({"05.03.2024 14.07", "3/5/2024 14:07"}, de, "'%s' is not a valid date and time", ParseDateTime,
                TryParseDateTime, ParseDateTimeDef);
}

TEST_F(DateFormatTest, FormattedTextParsesBack) {
  const TFormatSettings settings[] = {UsSettings(), GermanSettings(), IsoSettings()};
  // The values carry whole seconds because the long time formats print no milliseconds. They
  // include midnight, where the time is omitted, a leap day, and a date in 1850 whose serial is
  // negative.
  const TDateTime values[] = {DT(2024, 3, 5, 14, 7, 9), DT(1999, 12, 31), DT(2000, 2, 29, 0, 0, 1),
                              DT(1850, 7, 4, 23, 59, 59), DT(2024, 1, 1, 12)};
  for (const TFormatSettings& s : settings)
    for (TDateTime v : values) {
      String text = DateTimeToStr(v, s);
      SCOPED_TRACE(text);
      EXPECT_DOUBLE_EQ(StrToDateTime(text, s), v);
      // Formatting one half drops the other, so each result is compared with that half of v.
      EXPECT_DOUBLE_EQ(StrToDate(DateToStr(v, s), s), DateOf(v));
      EXPECT_DOUBLE_EQ(StrToTime(TimeToStr(v, s), s), TimeOf(v));
    }
}

// These calls pass no settings and must follow the shared object behind FormatSettings(). It is
// copied first and assigned back at the end so that later tests do not run with German settings.
TEST_F(DateFormatTest, ProcessWideSettings) {
  TFormatSettings saved = FormatSettings();
  FormatSettings() = GermanSettings();
  EXPECT_EQ(FormatDateTime("c", Sample), "05.03.2024 14:07:09");
  EXPECT_EQ(DateToStr(Sample), "05.03.2024");
  EXPECT_EQ(TimeToStr(Sample), "14:07:09");
  EXPECT_EQ(DateTimeToStr(EncodeDate(2024, 3, 5)), "05.03.2024");
  String s;
  DateTimeToString(s, "dddd", Sample);
  EXPECT_EQ(s, "Dienstag");
  EXPECT_EQ(StrToDate("05.03.2024"), DT(2024, 3, 5));
  EXPECT_DOUBLE_EQ(StrToTime("14:07"), EncodeTime(14, 7, 0, 0));
  EXPECT_DOUBLE_EQ(StrToDateTime("05.03.2024 14:07"), DT(2024, 3, 5, 14, 7));
  TDateTime v = 0;
  EXPECT_TRUE(TryStrToDate("5.3.24", v));
  EXPECT_EQ(v, DT(2024, 3, 5));
  EXPECT_FALSE(TryStrToTime("25:00", v));
  // US order with slashes is refused now, which shows that the Try forms read the shared settings
  // as well.
  EXPECT_FALSE(TryStrToDateTime("3/5/2024", v));
  EXPECT_EQ(StrToDateDef("x", 3), 3);
  EXPECT_EQ(StrToTimeDef("x", 0.5), 0.5);
  EXPECT_EQ(StrToDateTimeDef("x", 9), 9);
  try {
    StrToDate("3/5/2024");
    ADD_FAILURE() << "accepted";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'3/5/2024' is not a valid date");
  }
  FormatSettings() = saved;
}

}  // namespace
}  // namespace vx
