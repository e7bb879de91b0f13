/*
 * Serves locale data, date formatting and linguistic string comparison from a built-in table of
 * six locales. A locale id is resolved to a table row by FindLocale; GetLocaleInfo then looks for
 * the user's own change in GUserOverrides before it takes the row's text, and GetDateFormat's
 * default pictures, GetACP and GetOEMCP come by the same path. SetLocaleInfo writes those changes
 * and SetUserDefaultLCID drops them. GOverridesMutex guards them and is not recursive, so nothing
 * that reads locale items may run while it is held. CompareString turns both strings into key
 * lists and compares these level by level; the locale is checked but does not change the order.
 */
#include "platform/win/Locale.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "platform/rtl/DateUtils.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Messages.h"
#include "platform/win/WinError.h"
#include "platform/win/WindowManager.h"

namespace vx {

namespace {

// One row of the table. Items holds the texts looked up by LCTYPE, numbers included, as decimal or
// hex digits. Day and month names sit in arrays indexed from LOCALE_SDAYNAME1 and its like, so
// Days[0] is Monday and Months[0] is January. The arrays hold plain pointers, so they may only
// point at string literals or other storage that outlives the table.
struct TLocaleData {
  LCID Id;
  std::map<LCTYPE, String> Items;
  const char* Days[7];
  const char* AbbrDays[7];
  const char* Months[12];
  const char* AbbrMonths[12];
};

// Builds the table on the first call; initialization of a function-local static is thread-safe,
// and the vector never changes afterwards. FindLocale can therefore hand out pointers into it
// without a lock. Each row needs both steps, Make for the items and then Names for the arrays,
// because Make leaves the name pointers null.
const std::vector<TLocaleData>& Locales() {
  static const std::vector<TLocaleData> L = [] {
    // Items every locale here shares unless it says otherwise.
    const std::map<LCTYPE, String> Common = {
        {LOCALE_SPOSITIVESIGN, ""},   {LOCALE_SNEGATIVESIGN, "-"},     {LOCALE_IPOSSIGNPOSN, "3"},
        {LOCALE_INEGSIGNPOSN, "0"},   {LOCALE_SNATIVEDIGITS, "0123456789"}, {LOCALE_ICALENDARTYPE, "1"},
        {LOCALE_IREADINGLAYOUT, "0"}, {LOCALE_IDIGITSUBSTITUTION, "1"}, {LOCALE_SMONTHNAME13, ""},
        {LOCALE_SABBREVMONTHNAME13, ""}, {LOCALE_IINTLCURRDIGITS, "2"}, {LOCALE_IDIGITS, "2"},
        {LOCALE_ILZERO, "1"},         {LOCALE_INEGNUMBER, "1"},        {LOCALE_ICURRDIGITS, "2"},
        {LOCALE_SGROUPING, "3;0"},    {LOCALE_SMONGROUPING, "3;0"},    {LOCALE_ICENTURY, "1"},
        {LOCALE_IPOSSYMPRECEDES, "1"}, {LOCALE_IPOSSEPBYSPACE, "0"},   {LOCALE_INEGSYMPRECEDES, "1"},
        {LOCALE_INEGSEPBYSPACE, "0"},
    };
    // Starts from a copy of Common and lets the locale's own items replace entries with the same
    // key. The default language and country fall back to the locale's own, so a row has to give
    // them only where they differ.
    auto Make = [&](LCID Id, std::map<LCTYPE, String> Own) {
      TLocaleData D{Id, Common, {}, {}, {}, {}};
      for (auto& E : Own) D.Items[E.first] = E.second;
      if (!D.Items.count(LOCALE_IDEFAULTLANGUAGE)) D.Items[LOCALE_IDEFAULTLANGUAGE] = D.Items[LOCALE_ILANGUAGE];
      if (!D.Items.count(LOCALE_IDEFAULTCOUNTRY)) D.Items[LOCALE_IDEFAULTCOUNTRY] = D.Items[LOCALE_ICOUNTRY];
      return D;
    };
    std::vector<TLocaleData> V;
    // Copies as many names as it is given, without checking against the array sizes: a list must
    // hold exactly 7 days or 12 months. A shorter list would leave null pointers that ItemText
    // later turns into a String, a longer one would write past the array.
    auto Names = [](TLocaleData& D, std::initializer_list<const char*> Days, std::initializer_list<const char*> AbbrDays,
                    std::initializer_list<const char*> Months, std::initializer_list<const char*> AbbrMonths) {
      std::copy(Days.begin(), Days.end(), D.Days);
      std::copy(AbbrDays.begin(), AbbrDays.end(), D.AbbrDays);
      std::copy(Months.begin(), Months.end(), D.Months);
      std::copy(AbbrMonths.begin(), AbbrMonths.end(), D.AbbrMonths);
    };
    const std::initializer_list<const char*> EnDays = {"Monday", "Tuesday", "Wednesday", "Thursday",
                                                       "Friday", "Saturday", "Sunday"};
    const std::initializer_list<const char*> EnAbbrDays = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    const std::initializer_list<const char*> EnMonths = {"January", "February", "March",     "April",
                                                         "May",     "June",     "July",      "August",
                                                         "September", "October", "November", "December"};
    const std::initializer_list<const char*> EnAbbrMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The clock items must be kept in step with the time picture by hand, as DeriveTimeItems runs
    // only for the user's changes. Here "h:mm:ss tt" goes with ITIME 0 and ITLZERO 0; a row with
    // "HH:mm:ss" needs 1 and 1, and "H:mm:ss" needs 1 and 0. LOCALE_ILANGUAGE likewise repeats the
    // row's id in hex.
    V.push_back(Make(0x0409, {
        {LOCALE_ILANGUAGE, "0409"}, {LOCALE_SLANGUAGE, "English (United States)"}, {LOCALE_SABBREVLANGNAME, "ENU"},
        {LOCALE_SNATIVELANGNAME, "English"}, {LOCALE_ICOUNTRY, "1"}, {LOCALE_SCOUNTRY, "United States"},
        {LOCALE_SABBREVCTRYNAME, "USA"}, {LOCALE_SNATIVECTRYNAME, "United States"}, {LOCALE_IDEFAULTCODEPAGE, "437"},
        {LOCALE_IDEFAULTANSICODEPAGE, "1252"}, {LOCALE_SLIST, ","}, {LOCALE_IMEASURE, "1"}, {LOCALE_SDECIMAL, "."},
        {LOCALE_STHOUSAND, ","}, {LOCALE_SCURRENCY, "$"}, {LOCALE_SINTLSYMBOL, "USD"}, {LOCALE_SMONDECIMALSEP, "."},
        {LOCALE_SMONTHOUSANDSEP, ","}, {LOCALE_ICURRENCY, "0"}, {LOCALE_INEGCURR, "0"}, {LOCALE_SDATE, "/"},
        {LOCALE_STIME, ":"}, {LOCALE_SSHORTDATE, "M/d/yyyy"}, {LOCALE_SLONGDATE, "dddd, MMMM d, yyyy"},
        {LOCALE_STIMEFORMAT, "h:mm:ss tt"}, {LOCALE_SSHORTTIME, "h:mm tt"}, {LOCALE_IDATE, "0"}, {LOCALE_ILDATE, "0"},
        {LOCALE_ITIME, "0"}, {LOCALE_ITIMEMARKPOSN, "0"}, {LOCALE_ITLZERO, "0"}, {LOCALE_IDAYLZERO, "0"},
        {LOCALE_IMONLZERO, "0"}, {LOCALE_S1159, "AM"}, {LOCALE_S2359, "PM"}, {LOCALE_IFIRSTDAYOFWEEK, "6"},
        {LOCALE_IFIRSTWEEKOFYEAR, "0"}, {LOCALE_SYEARMONTH, "MMMM yyyy"}, {LOCALE_SENGLANGUAGE, "English"},
        {LOCALE_SENGCOUNTRY, "United States"}, {LOCALE_SISO639LANGNAME, "en"}, {LOCALE_SISO3166CTRYNAME, "US"},
        {LOCALE_SNAME, "en-US"}}));
    Names(V.back(), EnDays, EnAbbrDays, EnMonths, EnAbbrMonths);
    V.push_back(Make(0x0809, {
        {LOCALE_ILANGUAGE, "0809"}, {LOCALE_SLANGUAGE, "English (United Kingdom)"}, {LOCALE_SABBREVLANGNAME, "ENG"},
        {LOCALE_SNATIVELANGNAME, "English"}, {LOCALE_ICOUNTRY, "44"}, {LOCALE_SCOUNTRY, "United Kingdom"},
        {LOCALE_SABBREVCTRYNAME, "GBR"}, {LOCALE_SNATIVECTRYNAME, "United Kingdom"}, {LOCALE_IDEFAULTCODEPAGE, "850"},
        {LOCALE_IDEFAULTANSICODEPAGE, "1252"}, {LOCALE_SLIST, ","}, {LOCALE_IMEASURE, "0"}, {LOCALE_SDECIMAL, "."},
        {LOCALE_STHOUSAND, ","}, {LOCALE_SCURRENCY, "\u00A3"}, {LOCALE_SINTLSYMBOL, "GBP"},
        {LOCALE_SMONDECIMALSEP, "."}, {LOCALE_SMONTHOUSANDSEP, ","}, {LOCALE_ICURRENCY, "0"}, {LOCALE_INEGCURR, "1"},
        {LOCALE_SDATE, "/"}, {LOCALE_STIME, ":"}, {LOCALE_SSHORTDATE, "dd/MM/yyyy"},
        {LOCALE_SLONGDATE, "dd MMMM yyyy"}, {LOCALE_STIMEFORMAT, "HH:mm:ss"}, {LOCALE_SSHORTTIME, "HH:mm"},
        {LOCALE_IDATE, "1"}, {LOCALE_ILDATE, "1"}, {LOCALE_ITIME, "1"}, {LOCALE_ITIMEMARKPOSN, "0"},
        {LOCALE_ITLZERO, "1"}, {LOCALE_IDAYLZERO, "1"}, {LOCALE_IMONLZERO, "1"}, {LOCALE_S1159, "AM"},
        {LOCALE_S2359, "PM"}, {LOCALE_IFIRSTDAYOFWEEK, "0"}, {LOCALE_IFIRSTWEEKOFYEAR, "2"},
        {LOCALE_SYEARMONTH, "MMMM yyyy"}, {LOCALE_SENGLANGUAGE, "English"}, {LOCALE_SENGCOUNTRY, "United Kingdom"},
        {LOCALE_SISO639LANGNAME, "en"}, {LOCALE_SISO3166CTRYNAME, "GB"}, {LOCALE_SNAME, "en-GB"}}));
    Names(V.back(), EnDays, EnAbbrDays, EnMonths, EnAbbrMonths);
    // The currency symbol follows the amount in this row, with a space between, so the four
    // SYMPRECEDES and SEPBYSPACE items replace the shared values. The French and Russian rows do
    // the same.
    V.push_back(Make(0x0407, {
        {LOCALE_ILANGUAGE, "0407"}, {LOCALE_SLANGUAGE, "German (Germany)"}, {LOCALE_SABBREVLANGNAME, "DEU"},
        {LOCALE_SNATIVELANGNAME, "Deutsch"}, {LOCALE_ICOUNTRY, "49"}, {LOCALE_SCOUNTRY, "Germany"},
        {LOCALE_SABBREVCTRYNAME, "DEU"}, {LOCALE_SNATIVECTRYNAME, "Deutschland"}, {LOCALE_IDEFAULTCODEPAGE, "850"},
        {LOCALE_IDEFAULTANSICODEPAGE, "1252"}, {LOCALE_SLIST, ";"}, {LOCALE_IMEASURE, "0"}, {LOCALE_SDECIMAL, ","},
        {LOCALE_STHOUSAND, "."}, {LOCALE_SCURRENCY, "\u20AC"}, {LOCALE_SINTLSYMBOL, "EUR"},
        {LOCALE_SMONDECIMALSEP, ","}, {LOCALE_SMONTHOUSANDSEP, "."}, {LOCALE_ICURRENCY, "3"}, {LOCALE_INEGCURR, "8"},
        {LOCALE_IPOSSYMPRECEDES, "0"}, {LOCALE_IPOSSEPBYSPACE, "1"}, {LOCALE_INEGSYMPRECEDES, "0"},
        {LOCALE_INEGSEPBYSPACE, "1"}, {LOCALE_SDATE, "."}, {LOCALE_STIME, ":"}, {LOCALE_SSHORTDATE, "dd.MM.yyyy"},
        {LOCALE_SLONGDATE, "dddd, d. MMMM yyyy"}, {LOCALE_STIMEFORMAT, "HH:mm:ss"}, {LOCALE_SSHORTTIME, "HH:mm"},
        {LOCALE_IDATE, "1"}, {LOCALE_ILDATE, "1"}, {LOCALE_ITIME, "1"}, {LOCALE_ITIMEMARKPOSN, "0"},
        {LOCALE_ITLZERO, "1"}, {LOCALE_IDAYLZERO, "1"}, {LOCALE_IMONLZERO, "1"}, {LOCALE_S1159, ""},
        {LOCALE_S2359, ""}, {LOCALE_IFIRSTDAYOFWEEK, "0"}, {LOCALE_IFIRSTWEEKOFYEAR, "2"},
        {LOCALE_SYEARMONTH, "MMMM yyyy"}, {LOCALE_SENGLANGUAGE, "German"}, {LOCALE_SENGCOUNTRY, "Germany"},
        {LOCALE_SISO639LANGNAME, "de"}, {LOCALE_SISO3166CTRYNAME, "DE"}, {LOCALE_SNAME, "de-DE"}}));
    Names(V.back(), {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"},
          {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"},
          {"Januar", "Februar", "M\u00E4rz", "April", "Mai", "Juni", "Juli", "August", "September", "Oktober",
           "November", "Dezember"},
          {"Jan", "Feb", "M\u00E4r", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"});
    V.push_back(Make(0x040C, {
        {LOCALE_ILANGUAGE, "040C"}, {LOCALE_SLANGUAGE, "French (France)"}, {LOCALE_SABBREVLANGNAME, "FRA"},
        {LOCALE_SNATIVELANGNAME, "fran\u00E7ais"}, {LOCALE_ICOUNTRY, "33"}, {LOCALE_SCOUNTRY, "France"},
        {LOCALE_SABBREVCTRYNAME, "FRA"}, {LOCALE_SNATIVECTRYNAME, "France"}, {LOCALE_IDEFAULTCODEPAGE, "850"},
        {LOCALE_IDEFAULTANSICODEPAGE, "1252"}, {LOCALE_SLIST, ";"}, {LOCALE_IMEASURE, "0"}, {LOCALE_SDECIMAL, ","},
        {LOCALE_STHOUSAND, "\u00A0"}, {LOCALE_SCURRENCY, "\u20AC"}, {LOCALE_SINTLSYMBOL, "EUR"},
        {LOCALE_SMONDECIMALSEP, ","}, {LOCALE_SMONTHOUSANDSEP, "\u00A0"}, {LOCALE_ICURRENCY, "3"},
        {LOCALE_INEGCURR, "8"}, {LOCALE_IPOSSYMPRECEDES, "0"}, {LOCALE_IPOSSEPBYSPACE, "1"},
        {LOCALE_INEGSYMPRECEDES, "0"}, {LOCALE_INEGSEPBYSPACE, "1"}, {LOCALE_SDATE, "/"}, {LOCALE_STIME, ":"},
        {LOCALE_SSHORTDATE, "dd/MM/yyyy"}, {LOCALE_SLONGDATE, "dddd d MMMM yyyy"}, {LOCALE_STIMEFORMAT, "HH:mm:ss"},
        {LOCALE_SSHORTTIME, "HH:mm"}, {LOCALE_IDATE, "1"}, {LOCALE_ILDATE, "1"}, {LOCALE_ITIME, "1"},
        {LOCALE_ITIMEMARKPOSN, "0"}, {LOCALE_ITLZERO, "1"}, {LOCALE_IDAYLZERO, "1"}, {LOCALE_IMONLZERO, "1"},
        {LOCALE_S1159, ""}, {LOCALE_S2359, ""}, {LOCALE_IFIRSTDAYOFWEEK, "0"}, {LOCALE_IFIRSTWEEKOFYEAR, "2"},
        {LOCALE_SYEARMONTH, "MMMM yyyy"}, {LOCALE_SENGLANGUAGE, "French"}, {LOCALE_SENGCOUNTRY, "France"},
        {LOCALE_SISO639LANGNAME, "fr"}, {LOCALE_SISO3166CTRYNAME, "FR"}, {LOCALE_SNAME, "fr-FR"}}));
    Names(V.back(), {"lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi", "dimanche"},
          {"lun.", "mar.", "mer.", "jeu.", "ven.", "sam.", "dim."},
          {"janvier", "f\u00E9vrier", "mars", "avril", "mai", "juin", "juillet", "ao\u00FBt", "septembre", "octobre",
           "novembre", "d\u00E9cembre"},
          {"janv.", "f\u00E9vr.", "mars", "avr.", "mai", "juin", "juil.", "ao\u00FBt", "sept.", "oct.", "nov.",
           "d\u00E9c."});
    V.push_back(Make(0x0419, {
        {LOCALE_ILANGUAGE, "0419"}, {LOCALE_SLANGUAGE, "Russian (Russia)"}, {LOCALE_SABBREVLANGNAME, "RUS"},
        {LOCALE_SNATIVELANGNAME, "\u0440\u0443\u0441\u0441\u043A\u0438\u0439"}, {LOCALE_ICOUNTRY, "7"},
        {LOCALE_SCOUNTRY, "Russia"}, {LOCALE_SABBREVCTRYNAME, "RUS"},
        {LOCALE_SNATIVECTRYNAME, "\u0420\u043E\u0441\u0441\u0438\u044F"}, {LOCALE_IDEFAULTCODEPAGE, "866"},
        {LOCALE_IDEFAULTANSICODEPAGE, "1251"}, {LOCALE_SLIST, ";"}, {LOCALE_IMEASURE, "0"}, {LOCALE_SDECIMAL, ","},
        {LOCALE_STHOUSAND, "\u00A0"}, {LOCALE_SCURRENCY, "\u20BD"}, {LOCALE_SINTLSYMBOL, "RUB"},
        {LOCALE_SMONDECIMALSEP, ","}, {LOCALE_SMONTHOUSANDSEP, "\u00A0"}, {LOCALE_ICURRENCY, "3"},
        {LOCALE_INEGCURR, "8"}, {LOCALE_IPOSSYMPRECEDES, "0"}, {LOCALE_IPOSSEPBYSPACE, "1"},
        {LOCALE_INEGSYMPRECEDES, "0"}, {LOCALE_INEGSEPBYSPACE, "1"}, {LOCALE_SDATE, "."}, {LOCALE_STIME, ":"},
        {LOCALE_SSHORTDATE, "dd.MM.yyyy"}, {LOCALE_SLONGDATE, "d MMMM yyyy '\u0433.'"},
        {LOCALE_STIMEFORMAT, "H:mm:ss"}, {LOCALE_SSHORTTIME, "H:mm"}, {LOCALE_IDATE, "1"}, {LOCALE_ILDATE, "1"},
        {LOCALE_ITIME, "1"}, {LOCALE_ITIMEMARKPOSN, "0"}, {LOCALE_ITLZERO, "0"}, {LOCALE_IDAYLZERO, "1"},
        {LOCALE_IMONLZERO, "1"}, {LOCALE_S1159, ""}, {LOCALE_S2359, ""}, {LOCALE_IFIRSTDAYOFWEEK, "0"},
        {LOCALE_IFIRSTWEEKOFYEAR, "0"}, {LOCALE_SYEARMONTH, "MMMM yyyy"}, {LOCALE_SENGLANGUAGE, "Russian"},
        {LOCALE_SENGCOUNTRY, "Russia"}, {LOCALE_SISO639LANGNAME, "ru"}, {LOCALE_SISO3166CTRYNAME, "RU"},
        {LOCALE_SNAME, "ru-RU"}}));
    Names(V.back(),
          {"\u043F\u043E\u043D\u0435\u0434\u0435\u043B\u044C\u043D\u0438\u043A", "\u0432\u0442\u043E\u0440\u043D\u0438\u043A",
           "\u0441\u0440\u0435\u0434\u0430", "\u0447\u0435\u0442\u0432\u0435\u0440\u0433",
           "\u043F\u044F\u0442\u043D\u0438\u0446\u0430", "\u0441\u0443\u0431\u0431\u043E\u0442\u0430",
           "\u0432\u043E\u0441\u043A\u0440\u0435\u0441\u0435\u043D\u044C\u0435"},
          {"\u041F\u043D", "\u0412\u0442", "\u0421\u0440", "\u0427\u0442", "\u041F\u0442", "\u0421\u0431", "\u0412\u0441"},
          {"\u044F\u043D\u0432\u0430\u0440\u044C", "\u0444\u0435\u0432\u0440\u0430\u043B\u044C", "\u043C\u0430\u0440\u0442",
           "\u0430\u043F\u0440\u0435\u043B\u044C", "\u043C\u0430\u0439", "\u0438\u044E\u043D\u044C",
           "\u0438\u044E\u043B\u044C", "\u0430\u0432\u0433\u0443\u0441\u0442", "\u0441\u0435\u043D\u0442\u044F\u0431\u0440\u044C",
           "\u043E\u043A\u0442\u044F\u0431\u0440\u044C", "\u043D\u043E\u044F\u0431\u0440\u044C",
           "\u0434\u0435\u043A\u0430\u0431\u0440\u044C"},
          {"\u044F\u043D\u0432", "\u0444\u0435\u0432", "\u043C\u0430\u0440", "\u0430\u043F\u0440", "\u043C\u0430\u0439",
           "\u0438\u044E\u043D", "\u0438\u044E\u043B", "\u0430\u0432\u0433", "\u0441\u0435\u043D", "\u043E\u043A\u0442",
           "\u043D\u043E\u044F", "\u0434\u0435\u043A"});
    V.push_back(Make(LOCALE_INVARIANT, {
        {LOCALE_ILANGUAGE, "007F"}, {LOCALE_SLANGUAGE, "Invariant Language (Invariant Country)"},
        {LOCALE_SABBREVLANGNAME, "IVL"}, {LOCALE_SNATIVELANGNAME, "Invariant Language"}, {LOCALE_ICOUNTRY, "0"},
        {LOCALE_SCOUNTRY, "Invariant Country"}, {LOCALE_SABBREVCTRYNAME, "IVC"},
        {LOCALE_SNATIVECTRYNAME, "Invariant Country"}, {LOCALE_IDEFAULTCODEPAGE, "437"},
        {LOCALE_IDEFAULTANSICODEPAGE, "1252"}, {LOCALE_SLIST, ","}, {LOCALE_IMEASURE, "0"}, {LOCALE_SDECIMAL, "."},
        {LOCALE_STHOUSAND, ","}, {LOCALE_SCURRENCY, "\u00A4"}, {LOCALE_SINTLSYMBOL, "XDR"},
        {LOCALE_SMONDECIMALSEP, "."}, {LOCALE_SMONTHOUSANDSEP, ","}, {LOCALE_ICURRENCY, "0"}, {LOCALE_INEGCURR, "0"},
        {LOCALE_SDATE, "/"}, {LOCALE_STIME, ":"}, {LOCALE_SSHORTDATE, "MM/dd/yyyy"},
        {LOCALE_SLONGDATE, "dddd, dd MMMM yyyy"}, {LOCALE_STIMEFORMAT, "HH:mm:ss"}, {LOCALE_SSHORTTIME, "HH:mm"},
        {LOCALE_IDATE, "0"}, {LOCALE_ILDATE, "1"}, {LOCALE_ITIME, "1"}, {LOCALE_ITIMEMARKPOSN, "0"},
        {LOCALE_ITLZERO, "1"}, {LOCALE_IDAYLZERO, "1"}, {LOCALE_IMONLZERO, "1"}, {LOCALE_S1159, "AM"},
        {LOCALE_S2359, "PM"}, {LOCALE_IFIRSTDAYOFWEEK, "6"}, {LOCALE_IFIRSTWEEKOFYEAR, "0"},
        {LOCALE_SYEARMONTH, "yyyy MMMM"}, {LOCALE_SENGLANGUAGE, "Invariant Language"},
        {LOCALE_SENGCOUNTRY, "Invariant Country"}, {LOCALE_SISO639LANGNAME, "iv"}, {LOCALE_SISO3166CTRYNAME, "IV"},
        {LOCALE_SNAME, ""}}));
    Names(V.back(), EnDays, EnAbbrDays, EnMonths, EnAbbrMonths);
    return V;
  }();
  return L;
}

// Holds the id of a row that exists: it starts at 0x0409 and SetUserDefaultLCID stores only ids
// taken from a row. Looking up LOCALE_USER_DEFAULT therefore always finds something, which lstrcmp
// and GetACP rely on.
std::atomic<LCID> GUserLocale{0x0409};
// 0 means that the thread has no choice of its own and follows the user default, even when that
// changes later.
thread_local LCID GThreadLocale = 0;

// The items the user changed in the user locale (SetLocaleInfo).
std::mutex GOverridesMutex;
// Applies to the current user locale only, whichever that is. It is read and written under
// GOverridesMutex.
std::map<LCTYPE, String> GUserOverrides;

// Turns the placeholder ids into a real one and leaves other ids as they are, known or not. For
// example 0x00010407, German with another sort id, becomes 0x0407. The user default is read at
// each call, so a result should not be kept across a change of the user locale.
LCID ResolveLocale(LCID Id) {
  Id &= 0xFFFF;  // the sort id does not change the data
  if (Id == LOCALE_USER_DEFAULT || Id == LOCALE_NEUTRAL || Id == LOCALE_CUSTOM_DEFAULT) Id = GUserLocale.load();
  if (Id == LOCALE_SYSTEM_DEFAULT) Id = 0x0409;
  return Id;
}

// Returns the row, or nullptr when no row has the resolved id. There is no fallback to a related
// locale: an id for Austrian German does not find the German row.
const TLocaleData* FindLocale(LCID Id) {
  Id = ResolveLocale(Id);
  for (const auto& L : Locales())
    if (L.Id == Id) return &L;
  return nullptr;
}

// Compares resolved ids, so naming the user locale by its number counts as well as
// LOCALE_USER_DEFAULT. With a user locale of 0x0409, the system default counts too.
bool IsUserLocale(LCID Id) { return ResolveLocale(Id) == GUserLocale.load(); }

// The items that may be asked for with LOCALE_RETURN_NUMBER. An item belongs here only if its text
// starts with a digit in each row and in each value that SetLocaleInfo accepts, because
// GetLocaleInfo passes the text to std::stoul, which throws on anything else.
bool IsNumericItem(LCTYPE T) {
  switch (T) {
    case LOCALE_ILANGUAGE: case LOCALE_ICOUNTRY: case LOCALE_IDEFAULTLANGUAGE: case LOCALE_IDEFAULTCOUNTRY:
    case LOCALE_IDEFAULTCODEPAGE: case LOCALE_IMEASURE: case LOCALE_IDIGITS: case LOCALE_ILZERO:
    case LOCALE_ICURRDIGITS: case LOCALE_IINTLCURRDIGITS: case LOCALE_ICURRENCY: case LOCALE_INEGCURR:
    case LOCALE_IDATE: case LOCALE_ILDATE: case LOCALE_ITIME: case LOCALE_ICENTURY: case LOCALE_ITLZERO:
    case LOCALE_IDAYLZERO: case LOCALE_IMONLZERO: case LOCALE_IPOSSIGNPOSN: case LOCALE_INEGSIGNPOSN:
    case LOCALE_IPOSSYMPRECEDES: case LOCALE_IPOSSEPBYSPACE: case LOCALE_INEGSYMPRECEDES:
    case LOCALE_INEGSEPBYSPACE: case LOCALE_IREADINGLAYOUT: case LOCALE_IDEFAULTANSICODEPAGE:
    case LOCALE_ITIMEMARKPOSN: case LOCALE_ICALENDARTYPE: case LOCALE_IFIRSTDAYOFWEEK:
    case LOCALE_IFIRSTWEEKOFYEAR: case LOCALE_INEGNUMBER: case LOCALE_IDIGITSUBSTITUTION:
      return true;
    default:
      return false;
  }
}

// Finds an item in a row, without the user's changes. Names are picked by their distance from the
// first constant of their range, so LOCALE_SDAYNAME1 + 2 gives Days[2], Wednesday. What lies
// outside the four ranges is looked up in Items; false, with Out untouched, means that the row
// does not have it.
bool ItemText(const TLocaleData& D, LCTYPE T, String& Out) {
  if (T >= LOCALE_SDAYNAME1 && T <= LOCALE_SDAYNAME7) return Out = D.Days[T - LOCALE_SDAYNAME1], true;
  if (T >= LOCALE_SABBREVDAYNAME1 && T <= LOCALE_SABBREVDAYNAME7) return Out = D.AbbrDays[T - LOCALE_SABBREVDAYNAME1], true;
  if (T >= LOCALE_SMONTHNAME1 && T <= LOCALE_SMONTHNAME12) return Out = D.Months[T - LOCALE_SMONTHNAME1], true;
  if (T >= LOCALE_SABBREVMONTHNAME1 && T <= LOCALE_SABBREVMONTHNAME12)
    return Out = D.AbbrMonths[T - LOCALE_SABBREVMONTHNAME1], true;
  auto It = D.Items.find(T);
  if (It == D.Items.end()) return false;
  Out = It->second;
  return true;
}

// Code points of UTF-8 text; a broken byte stands alone as U+FFFD.
std::u32string Decode(const char* S, Integer Count) {
  // A negative Count means up to the terminator; otherwise Count limits the code points decoded,
  // not the bytes. With Count 1, a two-byte letter is still taken whole. A null pointer gives
  // empty text.
  std::u32string R;
  if (!S) return R;
  std::size_t I = 0;
  const std::size_t N = Count < 0 ? std::strlen(S) : std::string::npos;
  while ((Count < 0 ? I < N : R.size() < static_cast<std::size_t>(Count))) {
    const unsigned char B = static_cast<unsigned char>(S[I]);
    // A count longer than the string stops at its terminator rather than read past it.
    if (B == 0) break;
    // The lead byte gives the length and the top bits of the code point, and each following byte
    // adds six more. C3 A9 starts with 0x03, and (0x03 << 6) | 0x29 makes 0xE9. Length 0 marks a
    // byte that cannot start a sequence: 0x80 to 0xC1, and 0xF5 upwards.
    std::size_t Len = 1;
    char32_t C = B;
    if (B >= 0xC2 && B < 0xE0) Len = 2, C = B & 0x1F;
    else if (B >= 0xE0 && B < 0xF0) Len = 3, C = B & 0x0F;
    else if (B >= 0xF0 && B < 0xF5) Len = 4, C = B & 0x07;
    else if (B >= 0x80) Len = 0;
    bool Ok = Len > 0;
    for (std::size_t K = 1; Ok && K < Len; ++K) {
      // A sequence cut off by the end of the string meets the terminator here. That is not a
      // continuation byte, so Ok turns false and the loop stops before it reads further.
      const unsigned char T = static_cast<unsigned char>(S[I + K]);
      if ((T & 0xC0) != 0x80) Ok = false;
      else C = (C << 6) | (T & 0x3F);
    }
    if (!Ok) {
      R.push_back(0xFFFD);
      // Only the lead byte is skipped, so the byte that broke the sequence is decoded in its own
      // right: C3 followed by 'A' gives U+FFFD and then 'A'.
      ++I;
    } else {
      R.push_back(C);
      I += Len;
    }
  }
  return R;
}

// Lower case of the scripts this comparison knows.
char32_t Fold(char32_t C) {
  if (C >= 'A' && C <= 'Z') return C + 32;
  // 0xD7 is the multiplication sign, which sits among the capitals but has no lower case.
  if ((C >= 0xC0 && C <= 0xDE && C != 0xD7)) return C + 32;
  if (C >= 0x100 && C <= 0x17F && C != 0x130 && C != 0x131 && C != 0x138 && C != 0x149 && C != 0x17F) {
    // In this block capital and small letters alternate. Mostly the even code is the capital, as
    // in 0x100 and 0x101; in these two stretches it is the odd one, as in 0x141 and 0x142. The
    // codes excluded above do not fit the pairing.
    const bool EvenLower = (C >= 0x139 && C <= 0x148) || (C >= 0x179 && C <= 0x17E);
    if (EvenLower) return (C & 1) ? C + 1 : C;
    return (C & 1) ? C : C + 1;
  }
  // 0x3A2 is an unassigned gap in the Greek capitals.
  if (C >= 0x391 && C <= 0x3AB && C != 0x3A2) return C + 32;
  if (C >= 0x410 && C <= 0x42F) return C + 32;
  // These Cyrillic capitals lie 80 below their small letters, not 32: 0x401 becomes 0x451.
  if (C >= 0x400 && C <= 0x40F) return C + 80;
  return C;
}

// True only for capitals that Fold can lower. A capital of a script that Fold does not know counts
// as lower case.
bool IsUpper(char32_t C) { return Fold(C) != C; }

// Base letter and accent of a lower-case Latin letter.
char32_t BaseOf(char32_t C, Integer& Accent) {
  // The runs cover only what Fold returns, so C must be folded first. A run may span the capitals
  // between its small letters, as 0x101 to 0x105 does; folded input does not hit those.
  static const struct {
    char32_t From, To;
    char Base;
  } kRuns[] = {
      {0xE0, 0xE5, 'a'}, {0xE7, 0xE7, 'c'}, {0xE8, 0xEB, 'e'}, {0xEC, 0xEF, 'i'}, {0xF1, 0xF1, 'n'},
      {0xF2, 0xF6, 'o'}, {0xF8, 0xF8, 'o'}, {0xF9, 0xFC, 'u'}, {0xFD, 0xFD, 'y'}, {0xFF, 0xFF, 'y'},
      {0x101, 0x105, 'a'}, {0x107, 0x10D, 'c'}, {0x10F, 0x111, 'd'}, {0x113, 0x11B, 'e'}, {0x11D, 0x123, 'g'},
      {0x125, 0x127, 'h'}, {0x129, 0x12F, 'i'}, {0x135, 0x135, 'j'}, {0x137, 0x137, 'k'}, {0x13A, 0x142, 'l'},
      {0x144, 0x148, 'n'}, {0x14D, 0x151, 'o'}, {0x155, 0x159, 'r'}, {0x15B, 0x161, 's'}, {0x163, 0x167, 't'},
      {0x169, 0x173, 'u'}, {0x175, 0x175, 'w'}, {0x177, 0x177, 'y'}, {0x17A, 0x17E, 'z'},
  };
  for (const auto& R : kRuns)
    if (C >= R.From && C <= R.To) {
      // No run crosses a multiple of 256, so this comes to the low byte of C plus one: 0xE9 lies
      // in the run from 0xE8 and gives 2 + 232 = 234. It is never 0, which stands for the plain
      // letter, so "e" sorts before its accented forms. It tells accents apart only within one
      // base letter.
      Accent = static_cast<Integer>(C - R.From + 1) + static_cast<Integer>(R.From & 0xFF);
      return static_cast<char32_t>(R.Base);
    }
  Accent = 0;
  return C;
}

// Latin up to 0x24F, Greek and Cyrillic. 0xD7 and 0xF7 are the multiplication and division signs,
// which MakeKey files under class 4 instead.
bool IsLetter(char32_t C) {
  return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= 0xC0 && C <= 0x24F && C != 0xD7 && C != 0xF7) ||
         (C >= 0x370 && C <= 0x3FF) || (C >= 0x400 && C <= 0x4FF);
}

// The sort weights of one character, or of a whole number with SORT_DIGITSASNUMBERS. CompareString
// reads them in the order Class with Primary, Accent, Case, so a later field counts only when the
// earlier ones tie over the whole string.
struct TKey {
  Integer Class = 0;  // 1 symbols, 2 digits, 3 letters, 4 others
  UInt64 Primary = 0;
  Integer Accent = 0;
  Integer Case = 0;
};

// Keys has one entry for each element that takes part in the main comparison. Ignored keeps what a
// word sort leaves out, with its index in the decoded text, as a last tie-breaker.
struct TSortKey {
  std::vector<TKey> Keys;
  std::vector<std::pair<std::size_t, char32_t>> Ignored;  // hyphens and apostrophes of a word sort
};

// Turns decoded text into sort keys. The ignore flags work by leaving out a key or zeroing a
// weight here, so CompareLevel does not need to know about them.
TSortKey MakeKey(const std::u32string& S, DWORD Flags) {
  TSortKey K;
  const bool IgnoreCase = Flags & (NORM_IGNORECASE | LINGUISTIC_IGNORECASE);
  const bool IgnoreAccent = Flags & (NORM_IGNORENONSPACE | LINGUISTIC_IGNOREDIACRITIC);
  for (std::size_t I = 0; I < S.size(); ++I) {
    const char32_t C = S[I];
    // In a word sort these characters get no key, so "co-op" lands right next to "coop". Their
    // position is kept, which makes "co-op" the greater of the two instead of equal. With
    // SORT_STRINGSORT they go on and become ordinary symbols.
    if (!(Flags & SORT_STRINGSORT) && (C == '-' || C == '\'' || C == 0x2019)) {
      K.Ignored.emplace_back(I, C);
      continue;
    }
    TKey Key;
    if (C >= '0' && C <= '9') {
      Key.Class = 2;
      // A run of digits becomes a single key, so "file2" comes before "file10" because 2 < 10;
      // digit by digit, 2 against 1 would put it after. Leading zeros do not count: "007" and "7"
      // get the same key.
      if (Flags & SORT_DIGITSASNUMBERS) {
        UInt64 V = 0;
        std::size_t J = I;
        while (J < S.size() && S[J] >= '0' && S[J] <= '9') {
          // The test leaves room for V * 10 + 9. A number too large for 64 bits sticks at the
          // maximum value instead of wrapping round to a small one, so such numbers compare equal
          // to each other.
          V = V > (UInt64(-1) - 9) / 10 ? UInt64(-1) : V * 10 + (S[J] - '0');
          ++J;
        }
        Key.Primary = V;
        I = J - 1;
      } else {
        Key.Primary = C - '0';
      }
    } else if (IsLetter(C)) {
      Key.Class = 3;
      const char32_t L = Fold(C);
      Key.Primary = BaseOf(L, Key.Accent);
      Key.Case = IsUpper(C) ? 1 : 0;
    } else if (C < 0x80 || (C >= 0xA0 && C < 0xC0) || (C >= 0x2000 && C < 0x2070)) {
      // Space and control characters fall under symbols too, so with this flag "a b" compares like
      // "ab".
      if (Flags & NORM_IGNORESYMBOLS) continue;
      Key.Class = 1;
      Key.Primary = C;
    } else {
      Key.Class = 4;
      Key.Primary = Fold(C);
      Key.Case = IsUpper(C) ? 1 : 0;
    }
    if (IgnoreCase) Key.Case = 0;
    if (IgnoreAccent) Key.Accent = 0;
    K.Keys.push_back(Key);
  }
  return K;
}

// Compares one weight, chosen by Get, over both key lists. When the shorter list is a prefix of
// the longer, the shorter is less. Length can decide only in CompareString's first call, as a
// later level is reached only when the lists are equally long.
template <typename F>
Integer CompareLevel(const TSortKey& A, const TSortKey& B, F Get) {
  const std::size_t N = std::min(A.Keys.size(), B.Keys.size());
  for (std::size_t I = 0; I < N; ++I) {
    const auto X = Get(A.Keys[I]), Y = Get(B.Keys[I]);
    if (X != Y) return X < Y ? -1 : 1;
  }
  if (A.Keys.size() != B.Keys.size()) return A.Keys.size() < B.Keys.size() ? -1 : 1;
  return 0;
}


// Copies the user's text for an item to Out under the lock. False means that the locale is not the
// user's or that the item was not changed, and Out is left alone.
bool UserOverride(LCID Locale, LCTYPE Item, String& Out) {
  if (!IsUserLocale(Locale)) return false;
  std::lock_guard<std::mutex> L(GOverridesMutex);
  auto It = GUserOverrides.find(Item);
  if (It == GUserOverrides.end()) return false;
  Out = It->second;
  return true;
}

// What a time format says of the clock: 12- or 24-hour, leading zero, and
// whether the AM/PM marker comes first. Quoted text is skipped.
void DeriveTimeItems(const String& Format, std::map<LCTYPE, String>& Items) {
  // For "h:mm:ss tt" this gives ITIME 0, ITLZERO 0 and ITIMEMARKPOSN 0; "HH:mm" gives 1, 1 and 0.
  // Only the first hour letter and the first marker count. A format without an hour leaves ITIME
  // and ITLZERO unset, so their present values stay in force.
  bool Quoted = false;
  bool SawHour = false, SawMark = false, MarkFirst = false;
  for (std::size_t I = 0; I < Format.size(); ++I) {
    const char C = Format[I];
    if (C == '\'') Quoted = !Quoted;
    if (Quoted || C == '\'') continue;
    if ((C == 'h' || C == 'H') && !SawHour) {
      SawHour = true;
      Items[LOCALE_ITIME] = C == 'H' ? "1" : "0";
      Items[LOCALE_ITLZERO] = I + 1 < Format.size() && Format[I + 1] == C ? "1" : "0";
    } else if (C == 't' && !SawMark) {
      SawMark = true;
      MarkFirst = !SawHour;
    }
  }
  Items[LOCALE_ITIMEMARKPOSN] = MarkFirst ? "1" : "0";
}

// A time format turned to the other clock: h <-> H, the marker added or taken out.
String SwitchClock(const String& Format, bool TwentyFour) {
  // To 24 hours, "h:mm:ss tt" becomes "H:mm:ss"; to 12 hours, "HH:mm" becomes "hh:mm tt". The
  // number of hour letters stays, and with it the leading zero. A format that has its marker
  // already does not get a second one.
  String R;
  bool Quoted = false;
  for (std::size_t I = 0; I < Format.size(); ++I) {
    const char C = Format[I];
    if (C == '\'') Quoted = !Quoted;
    if (Quoted || C == '\'') {
      R += C;
      continue;
    }
    if (TwentyFour && C == 't') {
      while (I + 1 < Format.size() && Format[I + 1] == 't') ++I;
      while (!R.empty() && R.back() == ' ') R.pop_back();  // the blank before the marker goes with it
      continue;
    }
    R += TwentyFour && C == 'h' ? 'H' : !TwentyFour && C == 'H' ? 'h' : C;
  }
  if (!TwentyFour && R.find('t') == String::npos) R += " tt";
  return R;
}

bool IsDigitText(const String& S, char Low, char High) { return S.size() == 1 && S[0] >= Low && S[0] <= High; }

// SendMessage returns only after the windows have handled the message, and a handler is likely to
// read the new settings through GetLocaleInfo. Call this without GOverridesMutex held, or such a
// read would lock up.
void BroadcastIntlChange() {
  SendMessage(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(SettingChangeIntlVx));
}

}  // namespace

// Returns the bytes written, terminator included, or the bytes needed when cchData is 0. An empty
// text therefore gives 1, and 0 always means failure. A buffer that is too small is left
// untouched.
Integer GetLocaleInfo(LCID Locale, LCTYPE LCType, LPSTR Data, Integer cchData) {
  const TLocaleData* D = FindLocale(Locale);
  if (!D || cchData < 0 || (cchData > 0 && !Data)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The flag bits share the value with the item number and must go before the lookup, as the table
  // and the user's changes are keyed by the bare item.
  const LCTYPE Item = LCType & ~(LOCALE_NOUSEROVERRIDE | LOCALE_USE_CP_ACP | LOCALE_RETURN_NUMBER);
  String Text;
  // The user's change wins unless the caller asks for the plain locale data.
  const bool Overridden = !(LCType & LOCALE_NOUSEROVERRIDE) && UserOverride(Locale, Item, Text);
  if (!Overridden && !ItemText(*D, Item, Text)) {
    SetLastError(ERROR_INVALID_FLAGS);
    return 0;
  }
  if (LCType & LOCALE_RETURN_NUMBER) {
    if (!IsNumericItem(Item)) {
      SetLastError(ERROR_INVALID_FLAGS);
      return 0;
    }
    // The language id is stored as hex digits, so "0409" must be read in base 16 to give 0x0409.
    // The result goes out as the four bytes of a DWORD, by memcpy because Data need not be
    // aligned.
    const DWORD V = static_cast<DWORD>(std::stoul(Text, nullptr, Item == LOCALE_ILANGUAGE ? 16 : 10));
    if (cchData == 0) return sizeof(DWORD);
    if (cchData < static_cast<Integer>(sizeof(DWORD))) {
      SetLastError(ERROR_INSUFFICIENT_BUFFER);
      return 0;
    }
    std::memcpy(Data, &V, sizeof V);
    return sizeof(DWORD);
  }
  const Integer Need = static_cast<Integer>(Text.size()) + 1;
  if (cchData == 0) return Need;
  if (cchData < Need) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(Data, Text.c_str(), static_cast<std::size_t>(Need));
  return Need;
}

// Asks for the size first and then for the text, and cuts off the terminator. LOCALE_RETURN_NUMBER
// is dropped because the size would then be that of a DWORD. A failure gives an empty string;
// other flags, such as LOCALE_NOUSEROVERRIDE, are passed on.
String GetLocaleInfoString(LCID Locale, LCTYPE LCType) {
  const Integer N = GetLocaleInfo(Locale, LCType & ~LOCALE_RETURN_NUMBER, nullptr, 0);
  if (N <= 0) return {};
  String S(static_cast<std::size_t>(N), '\0');
  if (GetLocaleInfo(Locale, LCType & ~LOCALE_RETURN_NUMBER, S.data(), N) <= 0) return {};
  S.resize(static_cast<std::size_t>(N - 1));
  return S;
}

namespace {

bool IsLeapYear(Integer Y) { return (Y % 4 == 0 && Y % 100 != 0) || Y % 400 == 0; }

// Must pass before WeekDayOf or ApplyDatePicture sees the date, since wMonth - 1 is used as an
// array index. February allows 29 days only in a leap year: 2000 is one, 1900 is not.
bool ValidDate(const SYSTEMTIME& T) {
  static const Integer Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (T.wYear < 1601 || T.wYear > 30827 || T.wMonth < 1 || T.wMonth > 12 || T.wDay < 1) return false;
  return T.wDay <= Days[T.wMonth - 1] + (T.wMonth == 2 && IsLeapYear(T.wYear) ? 1 : 0);
}

// 0 = Monday .. 6 = Sunday (Zeller's congruence on the Gregorian calendar).
Integer WeekDayOf(const SYSTEMTIME& T) {
  // January and February count as months 13 and 14 of the year before, which puts the leap day at
  // the end. For 1 January 2000, Y is 1999 and M is 13: 1 + 36 + 1999 + 499 - 19 + 4 = 2520, and
  // 2520 % 7 = 0, a Saturday. (0 + 5) % 7 = 5 is Saturday counted from Monday.
  Integer Y = T.wYear, M = T.wMonth;
  if (M < 3) M += 12, --Y;
  const Integer H = (T.wDay + 13 * (M + 1) / 5 + Y + Y / 4 - Y / 100 + Y / 400) % 7;  // 0 = Saturday
  return (H + 5) % 7;
}

String TwoDigits(Integer V) { return String(1, char('0' + V / 10 % 10)) + char('0' + V % 10); }

// Expands a date picture run by run: a run of one letter is one field, and its length picks the
// form. The weekday is worked out from the date, so a wrong wDayOfWeek from the caller does no
// harm. T must have passed ValidDate.
String ApplyDatePicture(const TLocaleData& D, const String& Picture, const SYSTEMTIME& T) {
  String R;
  std::size_t I = 0;
  while (I < Picture.size()) {
    const char C = Picture[I];
    std::size_t N = 1;
    while (I + N < Picture.size() && Picture[I + N] == C) ++N;
    if (C == '\'') {
      // Quoted text; two quotes in a row stand for one.
      std::size_t J = I + 1;
      for (; J < Picture.size(); ++J) {
        if (Picture[J] != '\'') {
          R += Picture[J];
        } else if (J + 1 < Picture.size() && Picture[J + 1] == '\'') {
          R += '\'';
          ++J;
        } else {
          break;
        }
      }
      // If the closing quote is missing, J ends at the size of the picture and the outer loop
      // stops.
      I = J + 1;
      continue;
    }
    switch (C) {
      case 'd':
        if (N == 1) R += std::to_string(T.wDay);
        else if (N == 2) R += TwoDigits(T.wDay);
        else if (N == 3) R += D.AbbrDays[WeekDayOf(T)];
        else R += D.Days[WeekDayOf(T)];
        break;
      case 'M':
        if (N == 1) R += std::to_string(T.wMonth);
        else if (N == 2) R += TwoDigits(T.wMonth);
        else if (N == 3) R += D.AbbrMonths[T.wMonth - 1];
        else R += D.Months[T.wMonth - 1];
        break;
      case 'y':
        // For 2005, "y" gives 5, "yy" gives 05, and three or more letters give 2005.
        if (N == 1) R += std::to_string(T.wYear % 100);
        else if (N == 2) R += TwoDigits(T.wYear % 100);
        else R += std::to_string(T.wYear);
        break;
      case 'g':
        break;  // the Gregorian calendar shows no era
      default:
        // Separators and unknown letters are copied as they stand. Multi-byte UTF-8 also comes
        // through whole, as its bytes never equal the ASCII letters tested above.
        R.append(N, C);
        break;
    }
    I += N;
  }
  return R;
}

}  // namespace

// Formats a date with the caller's picture or one of the locale's three. The result follows
// GetLocaleInfo: bytes with the terminator, the size needed when cchDate is 0, and 0 on failure.
Integer GetDateFormat(LCID Locale, DWORD Flags, const SYSTEMTIME* Date, LPCSTR Format, LPSTR DateStr,
                      Integer cchDate) {
  const TLocaleData* D = FindLocale(Locale);
  if (!D || cchDate < 0 || (cchDate > 0 && !DateStr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const DWORD FormatFlags = Flags & (DATE_SHORTDATE | DATE_LONGDATE | DATE_YEARMONTH);
  const DWORD Known = FormatFlags | DATE_USE_ALT_CALENDAR | LOCALE_NOUSEROVERRIDE;
  // x & (x - 1) clears the lowest set bit, so anything left means that more than one picture was
  // asked for. A picture flag next to an explicit Format is refused as well.
  if ((Flags & ~Known) || (Format && FormatFlags) ||
      (FormatFlags && (FormatFlags & (FormatFlags - 1)))) {
    SetLastError(ERROR_INVALID_FLAGS);
    return 0;
  }
  SYSTEMTIME T;
  if (Date) {
    T = *Date;
  } else {
    Word Y, M, Dd;
    DecodeDate(Now(), Y, M, Dd);
    T.wYear = Y, T.wMonth = M, T.wDay = Dd;
  }
  if (!ValidDate(T)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  String Picture;
  if (Format) {
    Picture = Format;
  } else {
    // Without a picture flag the short date is used. LOCALE_NOUSEROVERRIDE is handed on, so the
    // caller can get the locale's picture instead of the user's own.
    const LCTYPE Item = FormatFlags == DATE_LONGDATE ? LOCALE_SLONGDATE
                        : FormatFlags == DATE_YEARMONTH ? LOCALE_SYEARMONTH
                                                        : LOCALE_SSHORTDATE;
    Picture = GetLocaleInfoString(Locale, Item | (Flags & LOCALE_NOUSEROVERRIDE));
  }
  const String Text = ApplyDatePicture(*D, Picture, T);
  const Integer Need = static_cast<Integer>(Text.size()) + 1;
  if (cchDate == 0) return Need;
  if (cchDate < Need) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(DateStr, Text.c_str(), static_cast<std::size_t>(Need));
  return Need;
}

LCID GetUserDefaultLCID() { return GUserLocale.load(); }
LCID GetSystemDefaultLCID() { return 0x0409; }
LANGID GetUserDefaultLangID() { return LANGIDFROMLCID(GetUserDefaultLCID()); }
LANGID GetSystemDefaultLangID() { return 0x0409; }
LANGID GetUserDefaultUILanguage() { return GetUserDefaultLangID(); }

LCID GetThreadLocale() { return GThreadLocale ? GThreadLocale : GetUserDefaultLCID(); }

BOOL SetThreadLocale(LCID Locale) {
  if (!FindLocale(Locale)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // LOCALE_USER_DEFAULT is stored as 0 so that the thread keeps following the user default instead
  // of being fixed to today's value.
  GThreadLocale = Locale == LOCALE_USER_DEFAULT ? 0 : (Locale & 0xFFFF);
  return TRUE;
}

BOOL SetUserDefaultLCID(LCID Locale) {
  const TLocaleData* D = FindLocale(Locale);
  if (!D) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Stores the row's id, not the argument, so placeholders and sort ids do not end up in
  // GUserLocale.
  GUserLocale.store(D->Id);
  // Another regional format: the user's own changes were for the old one.
  std::lock_guard<std::mutex> L(GOverridesMutex);
  GUserOverrides.clear();
  return TRUE;
}

// Records a change to the user locale and tells the windows. The work is checked and collected in
// Items first, so a refused value changes nothing, and related items go into the shared map under
// one lock. LCType must be a bare item: with a flag bit added it matches no case and gives
// ERROR_INVALID_FLAGS.
BOOL SetLocaleInfo(LCID Locale, LCTYPE LCType, LPCSTR Data) {
  if (!Data || !FindLocale(Locale) || !IsUserLocale(Locale)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const String Value = Data;
  std::map<LCTYPE, String> Items;
  // Reads the value in force, the user's changes included, and takes GOverridesMutex to do so. It
  // may be used only before the lock below.
  auto Current = [&](LCTYPE T) { return GetLocaleInfoString(LOCALE_USER_DEFAULT, T); };
  bool Valid = true;
  switch (LCType) {
    case LOCALE_IFIRSTDAYOFWEEK: Valid = IsDigitText(Value, '0', '6'); break;
    case LOCALE_IFIRSTWEEKOFYEAR: Valid = IsDigitText(Value, '0', '2'); break;
    case LOCALE_ITIME:
      Valid = IsDigitText(Value, '0', '1');
      if (Valid) {
        // Switching the clock rewrites both time pictures. With en-US and "1", they become
        // "H:mm:ss" and "H:mm".
        for (LCTYPE T : {LOCALE_STIMEFORMAT, LOCALE_SSHORTTIME}) Items[T] = SwitchClock(Current(T), Value == "1");
        // The first argument refers to an entry of the map that is filled meanwhile. This works
        // because std::map does not move its entries when others are added.
        DeriveTimeItems(Items[LOCALE_STIMEFORMAT], Items);
      }
      break;
    case LOCALE_STIMEFORMAT:
      Valid = !Value.empty();
      // The clock items are derived from the new picture, so that a program reading LOCALE_ITIME
      // agrees with one reading the format.
      if (Valid) DeriveTimeItems(Value, Items);
      break;
    case LOCALE_SSHORTTIME:
    case LOCALE_SSHORTDATE:
    case LOCALE_SLONGDATE:
    case LOCALE_SYEARMONTH: Valid = !Value.empty(); break;
    case LOCALE_S1159:
    case LOCALE_S2359: Valid = Value.size() < 15; break;
    default:
      SetLastError(ERROR_INVALID_FLAGS);
      return FALSE;
  }
  if (!Valid) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Items[LCType] = Value;
  {
    std::lock_guard<std::mutex> L(GOverridesMutex);
    for (auto& E : Items) GUserOverrides[E.first] = E.second;
  }
  // Comes after the block that holds the lock, so that handlers can read the new values.
  BroadcastIntlChange();
  return TRUE;
}

BOOL IsValidLocale(LCID Locale, DWORD Flags) {
  (void)Flags;
  // Placeholders are not resolved here, unlike in FindLocale: LOCALE_USER_DEFAULT gives FALSE,
  // although the other functions accept it.
  const LCID Id = Locale & 0xFFFF;
  for (const auto& L : Locales())
    if (L.Id == Id) return TRUE;
  return FALSE;
}

Integer LCIDToLocaleName(LCID Locale, LPSTR Name, Integer cchName, DWORD Flags) {
  (void)Flags;
  return GetLocaleInfo(Locale, LOCALE_SNAME, Name, cchName);
}

LCID LocaleNameToLCID(LPCSTR Name, DWORD Flags) {
  (void)Flags;
  if (!Name) return GetUserDefaultLCID();
  for (const auto& L : Locales()) {
    // at() throws when the item is missing, so each row of the table must have a LOCALE_SNAME.
    const String& N = L.Items.at(LOCALE_SNAME);
    // The lengths are compared first because std::equal reads as many characters of Name as N has.
    // Letter case does not matter: "EN-us" finds en-US.
    if (N.size() == std::strlen(Name) &&
        std::equal(N.begin(), N.end(), Name, [](char A, char B) { return std::tolower(A) == std::tolower(B); }))
      return L.Id;
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return 0;
}

UINT GetACP() {
  // Each row must give a numeric code page, as std::stoul throws on empty text. A Russian user
  // locale gives 1251 here and 866 in GetOEMCP.
  return static_cast<UINT>(std::stoul(GetLocaleInfoString(LOCALE_USER_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE)));
}

UINT GetOEMCP() {
  return static_cast<UINT>(std::stoul(GetLocaleInfoString(LOCALE_USER_DEFAULT, LOCALE_IDEFAULTCODEPAGE)));
}

// Returns CSTR_LESS_THAN, CSTR_EQUAL or CSTR_GREATER_THAN, which are 1, 2 and 3, so that 0 is left
// for failure. The counts are in code points, and a negative one means up to the terminator.
Integer CompareString(LCID Locale, DWORD Flags, LPCSTR String1, Integer Count1, LPCSTR String2, Integer Count2) {
  constexpr DWORD Valid = NORM_IGNORECASE | NORM_IGNORENONSPACE | NORM_IGNORESYMBOLS | SORT_DIGITSASNUMBERS |
                          LINGUISTIC_IGNORECASE | LINGUISTIC_IGNOREDIACRITIC | SORT_STRINGSORT | NORM_IGNOREKANATYPE |
                          NORM_IGNOREWIDTH | NORM_LINGUISTIC_CASING;
  if (!String1 || !String2 || !FindLocale(Locale)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (Flags & ~Valid) {
    SetLastError(ERROR_INVALID_FLAGS);
    return 0;
  }
  const TSortKey A = MakeKey(Decode(String1, Count1), Flags);
  const TSortKey B = MakeKey(Decode(String2, Count2), Flags);
  Integer R = CompareLevel(A, B, [](const TKey& K) { return std::pair<Integer, UInt64>(K.Class, K.Primary); });
  if (!R) R = CompareLevel(A, B, [](const TKey& K) { return K.Accent; });
  if (!R) R = CompareLevel(A, B, [](const TKey& K) { return K.Case; });
  if (!R && A.Ignored != B.Ignored) R = A.Ignored < B.Ignored ? -1 : 1;
  return R < 0 ? CSTR_LESS_THAN : R > 0 ? CSTR_GREATER_THAN : CSTR_EQUAL;
}

Integer lstrcmp(LPCSTR String1, LPCSTR String2) {
  // Taking 2 off the CSTR values gives -1, 0 or 1. CompareString cannot fail here: null strings
  // are replaced by empty ones, the user locale is always found and the flags are valid.
  return CompareString(LOCALE_USER_DEFAULT, 0, String1 ? String1 : "", -1, String2 ? String2 : "", -1) - 2;
}

Integer lstrcmpi(LPCSTR String1, LPCSTR String2) {
  return CompareString(LOCALE_USER_DEFAULT, NORM_IGNORECASE, String1 ? String1 : "", -1, String2 ? String2 : "", -1) -
         2;
}

}  // namespace vx
