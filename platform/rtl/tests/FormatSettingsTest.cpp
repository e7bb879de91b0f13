/*
 * Checks TFormatSettings built from fixed defaults, from named C library locales and from the
 * environment, and the translation of strftime patterns into date formats. The locale tests skip
 * when the machine lacks the locale. Tests that change the process-wide FormatSettings() object
 * copy it first and put the copy back last, since it outlives the test.
 */
#include "platform/rtl/FormatSettings.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <cstdlib>
#include <optional>

namespace vx {
namespace {

// newlocale gives a null handle when the name cannot be loaded. A handle that was made belongs to
// the caller and has to be freed.
bool LocaleInstalled(const char* Name) {
  locale_t loc = newlocale(LC_ALL_MASK, Name, static_cast<locale_t>(0));
  if (loc == static_cast<locale_t>(0)) return false;
  freelocale(loc);
  return true;
}

// The fields are compared by hand, so a field added to TFormatSettings goes unchecked until it is
// added here. EXPECT lets one run report all the fields that differ.
void ExpectSameSettings(const TFormatSettings& A, const TFormatSettings& B) {
  EXPECT_EQ(A.CurrencyFormat, B.CurrencyFormat);
  EXPECT_EQ(A.NegCurrFormat, B.NegCurrFormat);
  EXPECT_EQ(A.ThousandSeparator, B.ThousandSeparator);
  EXPECT_EQ(A.DecimalSeparator, B.DecimalSeparator);
  EXPECT_EQ(A.CurrencyDecimals, B.CurrencyDecimals);
  EXPECT_EQ(A.DateSeparator, B.DateSeparator);
  EXPECT_EQ(A.TimeSeparator, B.TimeSeparator);
  EXPECT_EQ(A.ListSeparator, B.ListSeparator);
  EXPECT_EQ(A.CurrencyString, B.CurrencyString);
  EXPECT_EQ(A.ShortDateFormat, B.ShortDateFormat);
  EXPECT_EQ(A.LongDateFormat, B.LongDateFormat);
  EXPECT_EQ(A.TimeAMString, B.TimeAMString);
  EXPECT_EQ(A.TimePMString, B.TimePMString);
  EXPECT_EQ(A.ShortTimeFormat, B.ShortTimeFormat);
  EXPECT_EQ(A.LongTimeFormat, B.LongTimeFormat);
  EXPECT_EQ(A.ShortMonthNames, B.ShortMonthNames);
  EXPECT_EQ(A.LongMonthNames, B.LongMonthNames);
  EXPECT_EQ(A.ShortDayNames, B.ShortDayNames);
  EXPECT_EQ(A.LongDayNames, B.LongDayNames);
  EXPECT_EQ(A.TwoDigitYearCenturyWindow, B.TwoDigitYearCenturyWindow);
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  // The old value is copied before setenv, which may invalidate the pointer from getenv. A null
  // Value removes the variable. Name is kept as a pointer, so it must outlive the object.
  ScopedEnv(const char* Name, const char* Value) : FName(Name) {
    if (const char* old = std::getenv(Name)) FOld = old;
    if (Value != nullptr)
      setenv(Name, Value, 1);
    else
      unsetenv(Name);
  }
  // A variable that was not set before is removed again, not left as an empty string; the empty
  // optional tells the two apart.
  ~ScopedEnv() {
    if (FOld)
      setenv(FName, FOld->c_str(), 1);
    else
      unsetenv(FName);
  }

 private:
  const char* FName;
  std::optional<String> FOld;
};

TEST(FormatSettingsTest, Invariant) {
  TFormatSettings fs = TFormatSettings::Invariant();
  EXPECT_EQ(fs.DecimalSeparator, U'.');
  EXPECT_EQ(fs.ThousandSeparator, U',');
  EXPECT_EQ(fs.DateSeparator, U'/');
  EXPECT_EQ(fs.TimeSeparator, U':');
  EXPECT_EQ(fs.ListSeparator, U',');
  EXPECT_EQ(fs.ShortDateFormat, "MM/dd/yyyy");
  EXPECT_EQ(fs.LongDateFormat, "dddd, dd MMMMM yyyy");
  EXPECT_EQ(fs.ShortTimeFormat, "HH:mm");
  EXPECT_EQ(fs.LongTimeFormat, "HH:mm:ss");
  EXPECT_EQ(fs.TimeAMString, "AM");
  EXPECT_EQ(fs.TimePMString, "PM");
  EXPECT_EQ(fs.CurrencyString, "¤");
  EXPECT_EQ(fs.CurrencyFormat, 0);
  EXPECT_EQ(fs.NegCurrFormat, 0);
  EXPECT_EQ(fs.CurrencyDecimals, 2);
  EXPECT_EQ(fs.TwoDigitYearCenturyWindow, 50);
  EXPECT_EQ(fs.LongMonthNames[0], "January");
  EXPECT_EQ(fs.ShortMonthNames[11], "Dec");
  EXPECT_EQ(fs.LongDayNames[0], "Sunday");
  EXPECT_EQ(fs.ShortDayNames[6], "Sat");
}

// The C locale in its usual spellings gives the default-constructed settings, not the invariant
// ones: "$" and "M/d/yyyy" here against "¤" and "MM/dd/yyyy" there.
TEST(FormatSettingsTest, CLocalesGiveTheUsEnglishDefaults) {
  TFormatSettings us;
  EXPECT_EQ(us.CurrencyString, "$");
  EXPECT_EQ(us.ShortDateFormat, "M/d/yyyy");
  for (const char* name : {"C", "POSIX", "C.UTF-8", "C.utf8"}) {
    SCOPED_TRACE(name);
    ExpectSameSettings(TFormatSettings::Create(name), us);
  }
}

// Create answers an unknown name with the invariant settings, while GetFormatSettings below falls
// back to the defaults for the same kind of name.
TEST(FormatSettingsTest, UnknownLocaleGivesInvariant) {
  for (const char* name : {"xx_YY.bogus", "de_DE.NOCHARSET", "../../etc/passwd"}) {
    SCOPED_TRACE(name);
    ExpectSameSettings(TFormatSettings::Create(name), TFormatSettings::Invariant());
  }
}

TEST(FormatSettingsTest, GermanLocale) {
  const char* name = "de_DE.UTF-8";
  if (!LocaleInstalled(name)) GTEST_SKIP() << name << " is not installed";
  TFormatSettings fs = TFormatSettings::Create(name);
  EXPECT_EQ(fs.DecimalSeparator, U',');
  EXPECT_EQ(fs.ThousandSeparator, U'.');
  EXPECT_EQ(fs.ListSeparator, U';');
  EXPECT_EQ(fs.DateSeparator, U'.');
  EXPECT_EQ(fs.ShortDateFormat, "dd.MM.yyyy");
  EXPECT_EQ(fs.LongDateFormat, "dddd, d. MMMM yyyy");
  EXPECT_EQ(fs.TimeSeparator, U':');
  EXPECT_EQ(fs.LongTimeFormat, "hh:nn:ss");
  EXPECT_EQ(fs.ShortTimeFormat, "hh:nn");
  EXPECT_EQ(fs.CurrencyString, "€");
  EXPECT_EQ(fs.CurrencyFormat, 3);  // "1 €"
  EXPECT_EQ(fs.NegCurrFormat, 8);   // "-1 €"
  EXPECT_EQ(fs.CurrencyDecimals, 2);
  EXPECT_EQ(fs.LongMonthNames[2], "März");
  EXPECT_EQ(fs.LongDayNames[0], "Sonntag");
}

TEST(FormatSettingsTest, TextsOfSingleByteLocalesComeAsUtf8) {
  const char* name = "de_DE@euro";  // ISO-8859-15
  if (!LocaleInstalled(name)) GTEST_SKIP() << name << " is not installed";
  TFormatSettings fs = TFormatSettings::Create(name);
  // In ISO-8859-15 the euro sign and "ä" are single bytes, so the texts must be converted from the
  // character set of the locale.
  EXPECT_EQ(fs.CurrencyString, "€");
  EXPECT_EQ(fs.LongMonthNames[2], "März");
  EXPECT_EQ(fs.DecimalSeparator, U',');
}

TEST(FormatSettingsTest, UsEnglishLocale) {
  const char* name = "en_US.UTF-8";
  if (!LocaleInstalled(name)) GTEST_SKIP() << name << " is not installed";
  TFormatSettings fs = TFormatSettings::Create(name);
  EXPECT_EQ(fs.DecimalSeparator, U'.');
  EXPECT_EQ(fs.ThousandSeparator, U',');
  EXPECT_EQ(fs.ShortDateFormat, "MM/dd/yyyy");
  EXPECT_EQ(fs.LongDateFormat, "dddd, MMMM d, yyyy");
  EXPECT_EQ(fs.CurrencyString, "$");
  EXPECT_EQ(fs.CurrencyFormat, 0);
  EXPECT_EQ(fs.TimeAMString, "AM");
  EXPECT_EQ(fs.LongMonthNames[0], "January");
}

TEST(FormatSettingsTest, ProcessSettingsFollowTheEnvironment) {
  TFormatSettings saved = FormatSettings();
  {
    ScopedEnv all("LC_ALL", "C");
    GetFormatSettings();
    ExpectSameSettings(FormatSettings(), TFormatSettings());
  }
  {
    // A locale that is not installed falls back to "C", as the C library does.
    ScopedEnv all("LC_ALL", "xx_YY.bogus");
    GetFormatSettings();
    ExpectSameSettings(FormatSettings(), TFormatSettings());
  }
  if (LocaleInstalled("de_DE.UTF-8")) {
    // LC_ALL outranks the other variables, so it has to go before LC_NUMERIC and LANG can count.
    // LANG then serves the categories without a variable of their own.
    ScopedEnv all("LC_ALL", nullptr);
    ScopedEnv lang("LANG", "C");
    ScopedEnv numeric("LC_NUMERIC", "de_DE.UTF-8");
    GetFormatSettings();
    EXPECT_EQ(FormatSettings().DecimalSeparator, U',');
    EXPECT_EQ(FormatSettings().CurrencyString, "$");  // LC_MONETARY stays "C"
  }
  FormatSettings() = saved;
}

TEST(FormatSettingsTest, ProcessSettingsAreOneObject) {
  TFormatSettings saved = FormatSettings();
  FormatSettings().DecimalSeparator = U'#';
  EXPECT_EQ(FormatSettings().DecimalSeparator, U'#');
  FormatSettings() = saved;
}

// Minutes become nn, as MM is the month. Letters between the fields are quoted, so "de" is not
// read as day and era codes, and the time zone goes together with the blank before it: "%T %Z"
// gives "hh:nn:ss". Separator is the character reported through the second argument; a blank or a
// letter between the fields reports 0.
TEST(FormatSettingsTest, StrftimeTranslation) {
  struct {
    const char* Pattern;
    const char* Expected;
    Char Separator;
  } cases[] = {
      {"%d.%m.%Y", "dd.MM.yyyy", U'.'},
      {"%m/%d/%Y", "MM/dd/yyyy", U'/'},
      {"%Y-%m-%d", "yyyy-MM-dd", U'-'},
      {"%F", "yyyy-MM-dd", U'-'},
      {"%D", "MM/dd/yy", U'/'},
      {"%e/%m/%y", "d/MM/yy", U'/'},
      {"%-d.%-m.%Y", "d.M.yyyy", U'.'},
      {"%a %d %b %Y", "ddd dd MMM yyyy", 0},
      {"%A, %B %e", "dddd, MMMM d", U','},
      {"%d de %B de %Y", "dd \"de\" MMMM \"de\" yyyy", 0},
      {"%Y年%m月%d日", "yyyy年MM月dd日", 0},
      {"%H:%M:%S", "hh:nn:ss", U':'},
      {"%I:%M:%S %p", "hh:nn:ss AMPM", U':'},
      {"%r", "hh:nn:ss AMPM", U':'},
      {"%T %Z", "hh:nn:ss", U':'},
      {"%k.%M", "h.nn", U'.'},
      {"100%%", "100%", 0},
      {"", "", 0},
      {"%", "", 0},
  };
  for (const auto& c : cases) {
    // Reset for each case, so that no separator carries over from the one before.
    Char sep = 0;
    EXPECT_EQ(StrftimeToDateTimeFormat(c.Pattern, &sep), c.Expected) << c.Pattern;
    EXPECT_EQ(sep, c.Separator) << c.Pattern;
  }
  // The separator argument may be left out.
  EXPECT_EQ(StrftimeToDateTimeFormat("%d/%m"), "dd/MM");
}

}  // namespace
}  // namespace vx
