#include "platform/rtl/FormatSettings.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <strings.h>

#include <climits>
#include <cstdlib>
#include <cstring>

namespace vx {

namespace {

bool IsCLocaleName(const char* Name) {
  return std::strcmp(Name, "C") == 0 || std::strcmp(Name, "POSIX") == 0 || std::strncmp(Name, "C.", 2) == 0;
}

// The first code point of a UTF-8 text; Default when it is empty.
Char FirstChar(const char* S, Char Default) {
  const auto* p = reinterpret_cast<const unsigned char*>(S);
  if (p == nullptr || *p == 0) return Default;
  if (p[0] < 0x80) return p[0];
  int n = p[0] >= 0xF0 ? 3 : (p[0] >= 0xE0 ? 2 : (p[0] >= 0xC0 ? 1 : 0));
  if (n == 0) return Default;
  Char c = p[0] & (0x3F >> n);
  for (int i = 1; i <= n; ++i) {
    if ((p[i] & 0xC0) != 0x80) return Default;
    c = (c << 6) | (p[i] & 0x3F);
  }
  return c;
}

bool IsUtf8Codeset(const char* Codeset) {
  return Codeset == nullptr || strcasecmp(Codeset, "UTF-8") == 0 || strcasecmp(Codeset, "UTF8") == 0;
}

// The text of a locale item in UTF-8, whatever the locale's own character set.
String Info(locale_t Loc, nl_item Item) {
  const char* s = nl_langinfo_l(Item, Loc);
  if (s == nullptr || *s == 0) return String();
  const char* codeset = nl_langinfo_l(CODESET, Loc);
  bool ascii = true;
  for (const char* p = s; *p && ascii; ++p) ascii = static_cast<unsigned char>(*p) < 0x80;
  if (ascii || IsUtf8Codeset(codeset)) return String(s);
  iconv_t cd = iconv_open("UTF-8", codeset);
  if (cd == reinterpret_cast<iconv_t>(-1)) return String();
  String in(s), out(in.size() * 4 + 4, '\0');
  char* ip = in.data();
  char* op = out.data();
  std::size_t il = in.size(), ol = out.size();
  std::size_t rc = iconv(cd, &ip, &il, &op, &ol);
  iconv_close(cd);
  if (rc == static_cast<std::size_t>(-1)) return String();
  out.resize(out.size() - ol);
  return out;
}

// Numeric items of LC_MONETARY come as one char; CHAR_MAX means "not given".
int InfoByte(locale_t Loc, nl_item Item, int Default) {
  const char* s = nl_langinfo_l(Item, Loc);
  if (s == nullptr) return Default;
  int v = static_cast<signed char>(*s);
  return v == CHAR_MAX || v < 0 ? Default : v;
}

void FillNumeric(TFormatSettings& FS, locale_t Loc) {
  FS.DecimalSeparator = FirstChar(Info(Loc, RADIXCHAR).c_str(), U'.');
  // Some locales group with nothing; the routines need a character that is not
  // the decimal one.
  FS.ThousandSeparator = FirstChar(Info(Loc, THOUSEP).c_str(), FS.DecimalSeparator == U',' ? U'.' : U',');
  FS.ListSeparator = FS.DecimalSeparator == U',' ? U';' : U',';
}

void FillMonetary(TFormatSettings& FS, locale_t Loc) {
  String symbol = Info(Loc, CURRENCY_SYMBOL);
  if (!symbol.empty()) FS.CurrencyString = symbol;
  FS.CurrencyDecimals = static_cast<Byte>(InfoByte(Loc, FRAC_DIGITS, 2));
  bool pBefore = InfoByte(Loc, P_CS_PRECEDES, 1) != 0;
  bool pSpace = InfoByte(Loc, P_SEP_BY_SPACE, 0) != 0;
  FS.CurrencyFormat = static_cast<Byte>(pBefore ? (pSpace ? 2 : 0) : (pSpace ? 3 : 1));
  bool nBefore = InfoByte(Loc, N_CS_PRECEDES, pBefore ? 1 : 0) != 0;
  bool nSpace = InfoByte(Loc, N_SEP_BY_SPACE, pSpace ? 1 : 0) != 0;
  int posn = InfoByte(Loc, N_SIGN_POSN, 1);
  if (posn > 4) posn = 1;
  // By sign position 0 (parentheses) .. 4 (right after the symbol).
  static constexpr Byte kBeforeTight[5] = {0, 1, 3, 1, 2};
  static constexpr Byte kBeforeSpace[5] = {14, 9, 11, 9, 12};
  static constexpr Byte kAfterTight[5] = {4, 5, 7, 6, 7};
  static constexpr Byte kAfterSpace[5] = {15, 8, 10, 13, 10};
  FS.NegCurrFormat = nBefore ? (nSpace ? kBeforeSpace[posn] : kBeforeTight[posn])
                             : (nSpace ? kAfterSpace[posn] : kAfterTight[posn]);
}

bool IsAsciiPunct(char C) {
  return (C >= '!' && C <= '/') || (C >= ':' && C <= '@') || (C >= '[' && C <= '`') || (C >= '{' && C <= '~');
}

bool IsAsciiLetter(char C) { return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z'); }

}  // namespace

String StrftimeToDateTimeFormat(const String& P, Char* Separator) {
  String r;
  for (std::size_t i = 0; i < P.size(); ++i) {
    char c = P[i];
    if (c != '%') {
      // Only punctuation separates: letters and ideographs between fields are text.
      if (Separator != nullptr && *Separator == 0 && !r.empty() && IsAsciiPunct(c)) *Separator = static_cast<Char>(c);
      if (IsAsciiLetter(c)) {
        // Letters may be format letters: quote the word.
        std::size_t e = i;
        while (e < P.size() && IsAsciiLetter(P[e])) ++e;
        r += '"';
        r.append(P, i, e - i);
        r += '"';
        i = e - 1;
      } else {
        r += c;
      }
      continue;
    }
    if (++i >= P.size()) break;
    bool noPad = false;
    while (i < P.size() && (P[i] == '-' || P[i] == '_' || P[i] == '0' || P[i] == '^' || P[i] == '#' ||
                            P[i] == 'E' || P[i] == 'O')) {
      if (P[i] == '-') noPad = true;
      ++i;
    }
    if (i >= P.size()) break;
    switch (P[i]) {
      case 'd': r += noPad ? "d" : "dd"; break;
      case 'e': r += "d"; break;
      case 'm': r += noPad ? "M" : "MM"; break;
      case 'Y': r += "yyyy"; break;
      case 'y': r += "yy"; break;
      case 'b':
      case 'h': r += "MMM"; break;
      case 'B': r += "MMMM"; break;
      case 'a': r += "ddd"; break;
      case 'A': r += "dddd"; break;
      case 'D':
        r += "MM/dd/yy";
        if (Separator != nullptr && *Separator == 0) *Separator = U'/';
        break;
      case 'F':
        r += "yyyy-MM-dd";
        if (Separator != nullptr && *Separator == 0) *Separator = U'-';
        break;
      case 'H': r += noPad ? "h" : "hh"; break;
      case 'k': r += "h"; break;
      case 'I': r += noPad ? "h" : "hh"; break;
      case 'l': r += "h"; break;
      case 'M': r += "nn"; break;
      case 'S': r += "ss"; break;
      case 'p':
      case 'P': r += "AMPM"; break;
      case 'T':
        r += "hh:nn:ss";
        if (Separator != nullptr && *Separator == 0) *Separator = U':';
        break;
      case 'R':
        r += "hh:nn";
        if (Separator != nullptr && *Separator == 0) *Separator = U':';
        break;
      case 'r':
        r += "hh:nn:ss AMPM";
        if (Separator != nullptr && *Separator == 0) *Separator = U':';
        break;
      case 'n': r += ' '; break;
      case 't': r += ' '; break;
      case '%': r += '%'; break;
      default: break;  // time zones and the like have no letter
    }
  }
  // Drop blanks a dropped field left at the ends.
  while (!r.empty() && r.back() == ' ') r.pop_back();
  std::size_t b = 0;
  while (b < r.size() && r[b] == ' ') ++b;
  return r.substr(b);
}

namespace {

// The short time format: the long one without its seconds and the separator
// before them ("hh:nn:ss" -> "hh:nn"), or the unit text after them where the
// locale writes one ("hh時nn分ss秒" -> "hh時nn分").
String WithoutSeconds(const String& F) {
  std::size_t s = F.find("ss");
  if (s == String::npos) return F;
  if (s > 0 && IsAsciiPunct(F[s - 1]) && F[s - 1] != '"') return F.substr(0, s - 1) + F.substr(s + 2);
  std::size_t e = s + 2;
  while (e < F.size() && static_cast<unsigned char>(F[e]) >= 0x80) ++e;
  return F.substr(0, s) + F.substr(e);
}

// A long date format in the order of the short one: day name, day, month
// name and year, with the usual punctuation of that order.
String LongDateFrom(const String& Short, Char Separator) {
  std::size_t d = Short.find('d'), m = Short.find('M'), y = Short.find('y');
  if (d == String::npos || m == String::npos || y == String::npos) return "dddd, " + Short;
  if (y < m && m < d) return "dddd, yyyy MMMM d";
  if (m < d) return "dddd, MMMM d, yyyy";
  return Separator == U'.' ? "dddd, d. MMMM yyyy" : "dddd, d MMMM yyyy";
}

void FillTime(TFormatSettings& FS, locale_t Loc) {
  Char dateSep = 0;
  String shortDate = StrftimeToDateTimeFormat(Info(Loc, D_FMT), &dateSep);
  if (!shortDate.empty()) {
    FS.ShortDateFormat = shortDate;
    if (dateSep != 0) FS.DateSeparator = dateSep;
    FS.LongDateFormat = LongDateFrom(shortDate, FS.DateSeparator);
  }
  Char timeSep = 0;
  String longTime = StrftimeToDateTimeFormat(Info(Loc, T_FMT), &timeSep);
  if (!longTime.empty()) {
    FS.LongTimeFormat = longTime;
    FS.ShortTimeFormat = WithoutSeconds(longTime);
    if (timeSep != 0) FS.TimeSeparator = timeSep;
  }
  String am = Info(Loc, AM_STR), pm = Info(Loc, PM_STR);
  if (!am.empty() && !pm.empty()) {
    FS.TimeAMString = am;
    FS.TimePMString = pm;
  }
  for (int i = 0; i < 7; ++i) {
    String s = Info(Loc, static_cast<nl_item>(ABDAY_1 + i));
    String l = Info(Loc, static_cast<nl_item>(DAY_1 + i));
    if (!s.empty()) FS.ShortDayNames[i] = s;
    if (!l.empty()) FS.LongDayNames[i] = l;
  }
  for (int i = 0; i < 12; ++i) {
    // The names standing alone (nominative), as month name lists hold them.
#ifdef ALTMON_1
    String s = Info(Loc, static_cast<nl_item>(_NL_ABALTMON_1 + i));
    String l = Info(Loc, static_cast<nl_item>(ALTMON_1 + i));
    if (s.empty()) s = Info(Loc, static_cast<nl_item>(ABMON_1 + i));
    if (l.empty()) l = Info(Loc, static_cast<nl_item>(MON_1 + i));
#else
    String s = Info(Loc, static_cast<nl_item>(ABMON_1 + i));
    String l = Info(Loc, static_cast<nl_item>(MON_1 + i));
#endif
    if (!s.empty()) FS.ShortMonthNames[i] = s;
    if (!l.empty()) FS.LongMonthNames[i] = l;
  }
}

// The locale name the environment gives a category, as setlocale(..., "") reads it.
const char* EnvLocale(const char* Category) {
  const char* v = std::getenv("LC_ALL");
  if (v != nullptr && *v != 0) return v;
  v = std::getenv(Category);
  if (v != nullptr && *v != 0) return v;
  v = std::getenv("LANG");
  if (v != nullptr && *v != 0) return v;
  return "C";
}

// Fills one category from the named locale; the C locale and locales that are
// not installed leave the US-English defaults, as the C library falls back to "C".
void FillCategory(TFormatSettings& FS, int Mask, const char* Name, void (*Fill)(TFormatSettings&, locale_t)) {
  if (IsCLocaleName(Name)) return;
  // LC_CTYPE with it, so that CODESET tells the character set of its texts.
  locale_t loc = newlocale(Mask | LC_CTYPE_MASK, Name, static_cast<locale_t>(0));
  if (loc == static_cast<locale_t>(0)) return;
  Fill(FS, loc);
  freelocale(loc);
}

}  // namespace

TFormatSettings TFormatSettings::Invariant() {
  TFormatSettings fs;
  fs.CurrencyString = "\xC2\xA4";  // the generic currency sign
  fs.CurrencyFormat = 0;
  fs.NegCurrFormat = 0;
  fs.CurrencyDecimals = 2;
  fs.ThousandSeparator = U',';
  fs.DecimalSeparator = U'.';
  fs.DateSeparator = U'/';
  fs.TimeSeparator = U':';
  fs.ListSeparator = U',';
  fs.ShortDateFormat = "MM/dd/yyyy";
  fs.LongDateFormat = "dddd, dd MMMMM yyyy";
  fs.ShortTimeFormat = "HH:mm";
  fs.LongTimeFormat = "HH:mm:ss";
  fs.TimeAMString = "AM";
  fs.TimePMString = "PM";
  fs.TwoDigitYearCenturyWindow = 50;
  return fs;
}

TFormatSettings TFormatSettings::Create(const String& LocaleName) {
  TFormatSettings fs;
  if (LocaleName.empty()) {
    FillCategory(fs, LC_NUMERIC_MASK, EnvLocale("LC_NUMERIC"), FillNumeric);
    FillCategory(fs, LC_MONETARY_MASK, EnvLocale("LC_MONETARY"), FillMonetary);
    FillCategory(fs, LC_TIME_MASK, EnvLocale("LC_TIME"), FillTime);
    return fs;
  }
  if (IsCLocaleName(LocaleName.c_str())) return fs;
  locale_t loc = newlocale(LC_CTYPE_MASK | LC_NUMERIC_MASK | LC_MONETARY_MASK | LC_TIME_MASK,
                           LocaleName.c_str(), static_cast<locale_t>(0));
  if (loc == static_cast<locale_t>(0)) return Invariant();
  FillNumeric(fs, loc);
  FillMonetary(fs, loc);
  FillTime(fs, loc);
  freelocale(loc);
  return fs;
}

TFormatSettings& FormatSettings() {
  static TFormatSettings settings = TFormatSettings::Create();
  return settings;
}

void GetFormatSettings() { FormatSettings() = TFormatSettings::Create(); }

TSysLocale& SysLocale() {
  static TSysLocale Locale;
  return Locale;
}

}  // namespace vx
