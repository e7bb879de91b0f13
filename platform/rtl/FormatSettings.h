#pragma once
// TFormatSettings: the separators, formats and names that formatting and
// parsing routines read. The process-wide settings are filled from the C
// locale of the process at start (LC_NUMERIC, LC_MONETARY, LC_TIME) and the
// application may change them; every routine also has a form that takes its
// own TFormatSettings, which threads should prefer.

#include <array>

#include "platform/rtl/Types.h"

namespace vx {

// The member defaults are the class library's US-English settings, which the
// "C" and "POSIX" locales give; Invariant() differs from them in its currency
// sign and its date and time formats.
struct TFormatSettings {
  // Currency: CurrencyFormat 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $";
  // NegCurrFormat 0 .. 15 as the class library numbers them.
  Byte CurrencyFormat = 0;
  Byte NegCurrFormat = 0;
  Char ThousandSeparator = U',';
  Char DecimalSeparator = U'.';
  Byte CurrencyDecimals = 2;
  Char DateSeparator = U'/';
  Char TimeSeparator = U':';
  Char ListSeparator = U',';
  String CurrencyString = "$";
  String ShortDateFormat = "M/d/yyyy";
  String LongDateFormat = "dddd, MMMM d, yyyy";
  String TimeAMString = "AM";
  String TimePMString = "PM";
  String ShortTimeFormat = "h:mm AMPM";
  String LongTimeFormat = "h:mm:ss AMPM";
  std::array<String, 12> ShortMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::array<String, 12> LongMonthNames{"January", "February", "March",     "April",
                                        "May",     "June",     "July",      "August",
                                        "September", "October", "November", "December"};
  // Index 0 is Sunday.
  std::array<String, 7> ShortDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  std::array<String, 7> LongDayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};
  // Two-digit years within this many years before the current one go to this
  // century; 0 means the years 00..99 map to the current century.
  Word TwoDigitYearCenturyWindow = 50;

  // The settings of a locale by its POSIX name ("de_DE.UTF-8", "C"); an empty
  // name means the process's own locale. Unknown names give the invariant settings.
  static TFormatSettings Create(const String& LocaleName = String());
  // Settings that do not depend on any locale: "." decimals, "," thousands,
  // English names, the formats above. The library writes its own storage with these.
  static TFormatSettings Invariant();
};

// The class library's date and time format letters for a strftime pattern
// ("%d.%m.%Y" -> "dd.MM.yyyy", "%H:%M:%S" -> "hh:nn:ss"); letters that are text
// are quoted, fields without a letter (time zones) dropped. The first
// punctuation between fields goes to Separator when it is given and still 0.
String StrftimeToDateTimeFormat(const String& Pattern, Char* Separator = nullptr);

// The process-wide settings.
TFormatSettings& FormatSettings();
// Reloads the process-wide settings from the process's locale.
void GetFormatSettings();

// What the system's locale needs of the text controls: input methods that
// compose characters (Far East) and right-to-left scripts (Middle East).
// Both start off; a program or a test switches them on. PriLangID is the
// locale's primary language (LANG_ENGLISH unless set).
inline constexpr Word LANG_ENGLISH = 0x09;
inline constexpr Word LANG_JAPANESE = 0x11;
inline constexpr Word LANG_KOREAN = 0x12;
inline constexpr Word LANG_CHINESE = 0x04;
struct TSysLocale {
  bool FarEast = false;
  bool MiddleEast = false;
  Word PriLangID = LANG_ENGLISH;
};
TSysLocale& SysLocale();

}  // namespace vx
