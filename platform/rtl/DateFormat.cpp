/*
 * Turns date-times into text by a format string and reads them back, both guided by a
 * TFormatSettings. TDateTimeFormatter walks the format one run of letters at a time and appends to
 * a single result; formats named inside a format re-enter the same walk. TDateTimeScanner moves a
 * single position forward through the input, and the Parse functions on top of it demand that the
 * whole text be used and write Value only on success. The public functions are thin layers over
 * these: on failure the Try forms return false, the Def forms return the default and the plain
 * StrTo forms raise EConvertError. Overloads without settings use FormatSettings().
 */
#include "platform/rtl/DateFormat.h"

#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/RtlConsts.h"

namespace vx {

namespace {

// Encodes one code point as UTF-8, six bits to each trailing byte. U+20AC takes the third branch
// and gives E2 82 AC.
void AppendUtf8Char(String& Dest, Char C) {
  if (C < 0x80) {
    Dest += static_cast<char>(C);
  } else if (C < 0x800) {
    Dest += static_cast<char>(0xC0 | (C >> 6));
    Dest += static_cast<char>(0x80 | (C & 0x3F));
  } else if (C < 0x10000) {
    Dest += static_cast<char>(0xE0 | (C >> 12));
    Dest += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
    Dest += static_cast<char>(0x80 | (C & 0x3F));
  } else {
    Dest += static_cast<char>(0xF0 | (C >> 18));
    Dest += static_cast<char>(0x80 | ((C >> 12) & 0x3F));
    Dest += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
    Dest += static_cast<char>(0x80 | (C & 0x3F));
  }
}

// Zero stands for no separator and gives an empty string, which ScanSymbol never matches.
String Utf8Of(Char C) {
  String s;
  if (C != 0) AppendUtf8Char(s, C);
  return s;
}

// Bytes outside a to z pass unchanged, so the bytes of a multi-byte character compare exactly in
// MatchesAt.
char AsciiUpper(char C) { return (C >= 'a' && C <= 'z') ? static_cast<char>(C - 32) : C; }

bool IsAsciiLetter(char C) { return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z'); }

// Whether S holds Text at Pos, ASCII letters compared without case.
bool MatchesAt(const String& S, std::size_t Pos, const char* Text, std::size_t Length) {
  // Keeps the indexing below inside S. An empty Text would match at any position up to the end, so
  // ScanSymbol rules it out beforehand.
  if (Pos + Length > S.size()) return false;
  for (std::size_t i = 0; i < Length; ++i)
    if (AsciiUpper(S[Pos + i]) != AsciiUpper(Text[i])) return false;
  return true;
}

bool MatchesAt(const String& S, std::size_t Pos, const String& Text) {
  return MatchesAt(S, Pos, Text.data(), Text.size());
}

// Formatting

class TDateTimeFormatter {
 public:
  TDateTimeFormatter(TDateTime AValue, const TFormatSettings& ASettings) : FValue(AValue), FSettings(ASettings) {}

  String Run(const String& Format) {
    // An empty format means the general one: the short date, then the time unless it is midnight.
    Append(Format.empty() ? String("C") : Format);
    return FResult;
  }

 private:
  TDateTime FValue;
  // Held by reference, so the settings must outlive the formatter; nested formats are read
  // straight from them.
  const TFormatSettings& FSettings;
  String FResult;
  // Nested formats (ddddd, c, t ...) go one level deep, so a format that names
  // itself cannot recurse.
  int FLevel = 0;
  // Stays set for the rest of the run, nested formats included, so an hour written after an am/pm
  // marker is also on the 12-hour clock.
  bool FUse12HourClock = false;
  bool FHaveDate = false;
  bool FHaveTime = false;
  // FMonth and FDayOfWeek count from 1, hence the "- 1" where they index the name tables.
  Word FYear = 0, FMonth = 0, FDay = 0, FDayOfWeek = 0;
  Word FHour = 0, FMinute = 0, FSecond = 0, FMSec = 0;

  // Decoded on first use, so that a format without date parts formats any value.
  void GetDate() {
    if (FHaveDate) return;
    DecodeDateFully(FValue, FYear, FMonth, FDay, FDayOfWeek);
    FHaveDate = true;
  }
  void GetTime() {
    if (FHaveTime) return;
    DecodeTime(FValue, FHour, FMinute, FSecond, FMSec);
    FHaveTime = true;
  }

  // Pads but never cuts: 7 with two digits gives "07", while 123 with two digits stays "123".
  void AppendNumber(Integer Value, Integer Digits) {
    String s = std::to_string(Value);
    if (static_cast<Integer>(s.size()) < Digits) FResult.append(Digits - s.size(), '0');
    FResult += s;
  }

  // Whether an am/pm specifier follows the hour at Pos before the next hour.
  static bool AmPmFollows(const String& Format, std::size_t Pos) {
    bool betweenQuotes = false;
    for (; Pos < Format.size(); ++Pos) {
      char c = Format[Pos];
      if (c == '\'' || c == '"') {
        betweenQuotes = !betweenQuotes;
      } else if (!betweenQuotes && (c == 'a' || c == 'A')) {
        // The first unquoted a settles the answer, whether or not it begins an am/pm specifier.
        return MatchesAt(Format, Pos, "AM/PM", 5) || MatchesAt(Format, Pos, "A/P", 3) ||
               MatchesAt(Format, Pos, "AMPM", 4);
      } else if (!betweenQuotes && (c == 'h' || c == 'H')) {
        // A marker further on belongs to that later hour: in "hh - hh am/pm" the first hour keeps
        // the 24-hour clock.
        return false;
      }
    }
    return false;
  }

  void Append(const String& Format) {
    // The caller's format runs at level 1 and a format it names at level 2; a format named from
    // there adds nothing.
    if (FLevel >= 2) return;
    ++FLevel;
    // The last letter token, used to tell minutes from months. It is local to the call, so a
    // nested format starts without the context of the outer one.
    char lastToken = ' ';
    std::size_t i = 0;
    const std::size_t n = Format.size();
    while (i < n) {
      const char c = Format[i];
      // The run of the same character (case as written) starting at i.
      auto count = [&]() {
        std::size_t j = i;
        while (j < n && Format[j] == c) ++j;
        std::size_t k = j - i;
        // Moves i past the run, so each case that uses count() must call it just once, and code
        // after the call sees the position behind the token.
        i = j;
        return static_cast<Integer>(k);
      };
      char token = AsciiUpper(c);
      if (IsAsciiLetter(c)) {
        // Directly after an hour, m means minutes, and separators between them do not matter
        // because only letters update lastToken. In "hh:mm:mm" the first mm is minutes and, since
        // N is then the last token, the second is the month.
        if (token == 'M' && lastToken == 'H') token = 'N';
        lastToken = token;
      }
      switch (token) {
        case 'Y': {
          Integer k = count();
          GetDate();
          // Up to two letters give the year within its century, so 2005 becomes "05"; longer runs
          // give at least four digits.
          if (k <= 2)
            AppendNumber(FYear % 100, 2);
          else
            AppendNumber(FYear, 4);
          break;
        }
        case 'G': {
          // The Gregorian calendar's one era.
          FResult += count() == 1 ? "AD" : "A.D.";
          break;
        }
        case 'E': {
          Integer k = count();
          GetDate();
          // The year is written in full either way; the second letter only pads a year below 10.
          AppendNumber(FYear, k == 1 ? 1 : 2);
          break;
        }
        case 'M': {
          Integer k = count();
          GetDate();
          // For July, m gives "7", mm "07", mmm the short name, and four or more letters the long
          // name.
          if (k <= 2)
            AppendNumber(FMonth, k);
          else if (k == 3)
            FResult += FSettings.ShortMonthNames[FMonth - 1];
          else
            FResult += FSettings.LongMonthNames[FMonth - 1];
          break;
        }
        case 'D': {
          Integer k = count();
          GetDate();
          // One and two letters give the number, three and four the day name. Five run the short
          // date format and six or more the long one, both adding to the same result.
          switch (k) {
            case 1:
            case 2: AppendNumber(FDay, k); break;
            case 3: FResult += FSettings.ShortDayNames[FDayOfWeek - 1]; break;
            case 4: FResult += FSettings.LongDayNames[FDayOfWeek - 1]; break;
            case 5: Append(FSettings.ShortDateFormat); break;
            default: Append(FSettings.LongDateFormat); break;
          }
          break;
        }
        case 'H': {
          Integer k = count();
          GetTime();
          // i already stands behind the hour, so the search does not meet this hour's own letters.
          if (AmPmFollows(Format, i)) FUse12HourClock = true;
          Integer h = FHour;
          if (FUse12HourClock) {
            // The 12-hour clock has no zero: 0 becomes 12, 12 stays and 13 becomes 1.
            if (h == 0)
              h = 12;
            else if (h > 12)
              h -= 12;
          }
          // Longer runs are held to two digits, as for minutes and seconds below.
          AppendNumber(h, k > 2 ? 2 : k);
          break;
        }
        case 'N': {
          Integer k = count();
          GetTime();
          AppendNumber(FMinute, k > 2 ? 2 : k);
          break;
        }
        case 'S': {
          Integer k = count();
          GetTime();
          AppendNumber(FSecond, k > 2 ? 2 : k);
          break;
        }
        case 'Z': {
          Integer k = count();
          GetTime();
          // One or two letters write the bare number, three or more pad it: 7 ms is "7" or "007".
          AppendNumber(FMSec, k < 3 ? 1 : 3);
          break;
        }
        case 'T': {
          Integer k = count();
          // A single letter picks the short time format, a longer run the long one.
          Append(k == 1 ? FSettings.ShortTimeFormat : FSettings.LongTimeFormat);
          break;
        }
        case 'C': {
          // The length does not matter here, but the call is needed to step past the letters;
          // without it the loop would stay on them.
          count();
          Append(FSettings.ShortDateFormat);
          GetTime();
          // Tested on the decoded parts, so the time is left out only when hour, minute, second
          // and millisecond are all zero.
          if (FHour != 0 || FMinute != 0 || FSecond != 0 || FMSec != 0) {
            FResult += ' ';
            Append(FSettings.LongTimeFormat);
          }
          break;
        }
        // The day names are tried longest first, because AAA would also match the start of AAAA.
        case 'A': {
          if (MatchesAt(Format, i, "AM/PM", 5)) {
            GetTime();
            // The letters as the format writes them: am/pm gives "am" or "pm".
            FResult.append(Format, FHour >= 12 ? i + 3 : i, 2);
            i += 5;
            FUse12HourClock = true;
          } else if (MatchesAt(Format, i, "A/P", 3)) {
            GetTime();
            // Takes the letter from the format itself, at offset 0 before noon and 2 from noon on,
            // so its case is kept.
            FResult += Format[FHour >= 12 ? i + 2 : i];
            i += 3;
            FUse12HourClock = true;
          } else if (MatchesAt(Format, i, "AMPM", 4)) {
            GetTime();
            // Only this form uses the texts from the settings; the two above copy letters out of
            // the format.
            FResult += FHour < 12 ? FSettings.TimeAMString : FSettings.TimePMString;
            i += 4;
            FUse12HourClock = true;
          } else if (MatchesAt(Format, i, "AAAA", 4)) {
            GetDate();
            FResult += FSettings.LongDayNames[FDayOfWeek - 1];
            i += 4;
          } else if (MatchesAt(Format, i, "AAA", 3)) {
            GetDate();
            FResult += FSettings.ShortDayNames[FDayOfWeek - 1];
            i += 3;
          } else {
            // An a that starts no specifier is plain text.
            FResult += c;
            ++i;
          }
          break;
        }
        case '/':
          // The slash is a placeholder for the separator in the settings; when that is zero,
          // nothing is written.
          if (FSettings.DateSeparator != 0) AppendUtf8Char(FResult, FSettings.DateSeparator);
          ++i;
          break;
        case ':':
          if (FSettings.TimeSeparator != 0) AppendUtf8Char(FResult, FSettings.TimeSeparator);
          ++i;
          break;
        case '\'':
        case '"': {
          // Only the same kind of quote closes the text, so "o'clock" in double quotes keeps its
          // apostrophe. Without a closing quote the rest of the format is taken literally.
          std::size_t end = Format.find(c, i + 1);
          if (end == String::npos) end = n;
          FResult.append(Format, i + 1, end - i - 1);
          i = end < n ? end + 1 : n;
          break;
        }
        default:
          // Other characters are copied byte by byte, which also carries multi-byte UTF-8 text
          // through whole.
          FResult += c;
          ++i;
          break;
      }
    }
    // Lets the next nested format run at the same depth, such as the time that follows the date in
    // the general format.
    --FLevel;
  }
};

// Parsing

enum TDateOrder { doMDY, doDMY, doYMD };

// The first year, month or day letter decides: "dd.mm.yyyy" is day first, "yyyy-mm-dd" year first.
// A format with none of them counts as month first.
TDateOrder GetDateOrder(const String& DateFormat) {
  for (char c : DateFormat) {
    switch (AsciiUpper(c)) {
      case 'E':
      case 'Y': return doYMD;
      case 'M': return doMDY;
      case 'D': return doDMY;
      default: break;
    }
  }
  return doMDY;
}

// Reads the input from left to right. Text and settings are held by reference and must outlive the
// scanner. A failed scan does not put the position back, so another attempt from the start needs a
// new scanner.
class TDateTimeScanner {
 public:
  TDateTimeScanner(const String& S, const TFormatSettings& ASettings) : FS(S), FSettings(ASettings) {}

  bool AtEnd() const { return FPos >= FS.size(); }
  void ScanBlanks() {
    while (FPos < FS.size() && FS[FPos] == ' ') ++FPos;
  }

  bool ScanDate(TDateTime& Date) {
    TDateOrder order = GetDateOrder(FSettings.ShortDateFormat);
    String separator = Utf8Of(FSettings.DateSeparator);
    Word n1, n2, n3;
    Integer l1, l2, l3;
    // Two numbers with the date separator between them are the least a date needs. With "/" as the
    // separator, "12:30" fails here, which lets ParseDateTime try it as a time.
    if (!(ScanNumber(n1, l1) && ScanSymbol(separator) && ScanNumber(n2, l2))) return false;
    Integer y, m, d;
    if (ScanSymbol(separator)) {
      if (!ScanNumber(n3, l3)) return false;
      Integer yearLength;
      switch (order) {
        case doMDY: y = n3; yearLength = l3; m = n1; d = n2; break;
        case doDMY: y = n3; yearLength = l3; m = n2; d = n1; break;
        default: y = n1; yearLength = l1; m = n2; d = n3; break;
      }
      // Goes by the digits typed, not the value, so "0099" stays the year 99.
      if (yearLength <= 2) {
        // The century that puts the year within the window before the current year.
        Integer window = FSettings.TwoDigitYearCenturyWindow;
        Integer centuryBase = YearOf(Now()) - window;
        // In 2030 with a window of 50, centuryBase is 1980 and its century 1900. 85 becomes 1985,
        // while 75 becomes 1975, lies before the base and moves on to 2075. With a window of 0 the
        // current century is kept.
        y += centuryBase / 100 * 100;
        if (window > 0 && y < centuryBase) y += 100;
      }
    } else {
      // With only two numbers the current year is assumed, and the year-first order reads them as
      // month and day.
      y = YearOf(Now());
      if (order == doDMY) {
        d = n1;
        m = n2;
      } else {
        m = n1;
        d = n2;
      }
    }
    ScanSymbol(separator);  // "24.12.2020." as some locales write it
    ScanBlanks();
    // Checked before the cast to Word, which would wrap a value out of range. Month and day are
    // left to TryEncodeDate.
    if (y < 0 || y > 0xFFFF) return false;
    return TryEncodeDate(static_cast<Word>(y), static_cast<Word>(m), static_cast<Word>(d), Date);
  }

  bool ScanTime(TDateTime& Time) {
    // The marker may stand before the time or after it; -1 means it has not been found yet.
    Integer baseHour = ScanAmPm();
    if (baseHour >= 0) ScanBlanks();
    // Parts that are not given stay zero, so "7 PM" is 19:00.
    Word hour, minute = 0, second = 0, msec = 0;
    Integer length;
    if (!ScanNumber(hour, length)) return false;
    String timeSeparator = Utf8Of(FSettings.TimeSeparator);
    if (ScanSymbol(timeSeparator)) {
      if (!ScanNumber(minute, length)) return false;
      if (ScanSymbol(timeSeparator)) {
        if (!ScanNumber(second, length)) return false;
        // A fraction is looked for only after seconds, and once its separator is there, digits
        // must follow.
        if (ScanSymbol(Utf8Of(FSettings.DecimalSeparator)) && !ScanFraction(msec)) return false;
      }
    }
    // Skipped when a marker came first, so a second one stays unread and the caller's AtEnd test
    // fails.
    if (baseHour < 0) baseHour = ScanAmPm();
    if (baseHour >= 0) {
      // With a marker the hour must be 1 to 12. 12 counts as 0 before the offset is added: 12 AM
      // gives 0, 12 PM gives 12 and 7 PM gives 19.
      if (hour == 0 || hour > 12) return false;
      if (hour == 12) hour = 0;
      hour = static_cast<Word>(hour + baseHour);
    }
    ScanBlanks();
    return TryEncodeTime(hour, minute, second, msec, Time);
  }

 private:
  const String& FS;
  const TFormatSettings& FSettings;
  std::size_t FPos = 0;

  static bool IsDigit(char C) { return C >= '0' && C <= '9'; }

  // Up to the first value of four digits, as the class library reads numbers
  // here: a longer run leaves digits behind and so fails the parse.
  bool ScanNumber(Word& Number, Integer& Length) {
    ScanBlanks();
    std::size_t start = FPos;
    // Reading stops once n reaches 1000, so n is at most 9999 and fits a Word. "12345" gives 1234
    // and leaves the 5. Leading zeros count in Length but not towards the limit.
    Integer n = 0;
    while (FPos < FS.size() && IsDigit(FS[FPos]) && n < 1000) n = n * 10 + (FS[FPos++] - '0');
    if (FPos == start) return false;
    Number = static_cast<Word>(n);
    Length = static_cast<Integer>(FPos - start);
    return true;
  }

  // Milliseconds from the digits after the decimal separator: ".5" is 500.
  bool ScanFraction(Word& MSec) {
    std::size_t start = FPos;
    Integer n = 0;
    while (FPos < FS.size() && IsDigit(FS[FPos])) {
      if (FPos - start == 3) return false;  // finer than a millisecond
      n = n * 10 + (FS[FPos++] - '0');
    }
    std::size_t digits = FPos - start;
    if (digits == 0) return false;
    // Scales a short fraction up to milliseconds: ".05" has two digits and n is 5, so one step
    // makes it 50.
    for (std::size_t k = digits; k < 3; ++k) n *= 10;
    MSec = static_cast<Word>(n);
    return true;
  }

  bool ScanSymbol(const String& Symbol) {
    // An empty symbol would match everywhere without moving, so it is reported as absent.
    if (Symbol.empty()) return false;
    // These blanks stay consumed even when the symbol is not found.
    ScanBlanks();
    if (!MatchesAt(FS, FPos, Symbol)) return false;
    FPos += Symbol.size();
    return true;
  }

  // 0 after an AM text, 12 after a PM text, -1 when neither is there.
  Integer ScanAmPm() {
    // The text from the settings is tried first; the plain AM and PM are accepted beside it.
    if (ScanSymbol(FSettings.TimeAMString) || ScanSymbol("AM")) return 0;
    if (ScanSymbol(FSettings.TimePMString) || ScanSymbol("PM")) return 12;
    return -1;
  }
};

bool ParseDate(const String& S, TDateTime& Value, const TFormatSettings& AFormatSettings) {
  TDateTimeScanner scanner(S, AFormatSettings);
  TDateTime date;
  // ScanDate skips trailing blanks itself, so only other leftover text makes AtEnd fail.
  if (!scanner.ScanDate(date) || !scanner.AtEnd()) return false;
  Value = date;
  return true;
}

bool ParseTime(const String& S, TDateTime& Value, const TFormatSettings& AFormatSettings) {
  TDateTimeScanner scanner(S, AFormatSettings);
  TDateTime time;
  if (!scanner.ScanTime(time) || !scanner.AtEnd()) return false;
  Value = time;
  return true;
}

bool ParseDateTime(const String& S, TDateTime& Value, const TFormatSettings& AFormatSettings) {
  TDateTimeScanner scanner(S, AFormatSettings);
  TDateTime date;
  if (scanner.ScanDate(date)) {
    scanner.ScanBlanks();
    // A date alone is a complete value; anything else left over must be a full time.
    if (scanner.AtEnd()) {
      Value = date;
      return true;
    }
    TDateTime time;
    if (!scanner.ScanTime(time) || !scanner.AtEnd()) return false;
    Value = ComposeDateTime(date, time);
    return true;
  }
  // The first scanner may have moved before it failed, so the text is read again from its start,
  // this time as a time alone.
  return ParseTime(S, Value, AFormatSettings);
}

}  // namespace

String FormatDateTime(const String& Format, TDateTime DateTime, const TFormatSettings& AFormatSettings) {
  // Each call gets its own formatter, so decoded parts and the 12-hour flag never carry over to
  // another value.
  return TDateTimeFormatter(DateTime, AFormatSettings).Run(Format);
}

String FormatDateTime(const String& Format, TDateTime DateTime) {
  return FormatDateTime(Format, DateTime, FormatSettings());
}

void DateTimeToString(String& Result, const String& Format, TDateTime DateTime,
                      const TFormatSettings& AFormatSettings) {
  // The text is built apart and then assigned, so Result may be the same string as Format.
  Result = FormatDateTime(Format, DateTime, AFormatSettings);
}

void DateTimeToString(String& Result, const String& Format, TDateTime DateTime) {
  Result = FormatDateTime(Format, DateTime, FormatSettings());
}

String DateToStr(TDateTime DateTime, const TFormatSettings& AFormatSettings) {
  return FormatDateTime(AFormatSettings.ShortDateFormat, DateTime, AFormatSettings);
}
String DateToStr(TDateTime DateTime) { return DateToStr(DateTime, FormatSettings()); }

String TimeToStr(TDateTime DateTime, const TFormatSettings& AFormatSettings) {
  // Uses the long time format; the short one is reached through a single t in a format string.
  return FormatDateTime(AFormatSettings.LongTimeFormat, DateTime, AFormatSettings);
}
String TimeToStr(TDateTime DateTime) { return TimeToStr(DateTime, FormatSettings()); }

String DateTimeToStr(TDateTime DateTime, const TFormatSettings& AFormatSettings) {
  // A value at midnight comes out as a date alone, a form that ParseDateTime accepts.
  return FormatDateTime("c", DateTime, AFormatSettings);
}
String DateTimeToStr(TDateTime DateTime) { return DateTimeToStr(DateTime, FormatSettings()); }

bool TryStrToDate(const String& S, TDateTime& Value, const TFormatSettings& AFormatSettings) {
  // On false, Value keeps what the caller had in it.
  return ParseDate(S, Value, AFormatSettings);
}
bool TryStrToDate(const String& S, TDateTime& Value) { return ParseDate(S, Value, FormatSettings()); }

TDateTime StrToDate(const String& S, const TFormatSettings& AFormatSettings) {
  TDateTime r;
  if (!ParseDate(S, r, AFormatSettings)) throw EConvertError(SInvalidDate, {S});
  return r;
}
TDateTime StrToDate(const String& S) { return StrToDate(S, FormatSettings()); }

TDateTime StrToDateDef(const String& S, TDateTime Default, const TFormatSettings& AFormatSettings) {
  TDateTime r;
  // A failed parse leaves no trace: Default comes back just as it was passed.
  return ParseDate(S, r, AFormatSettings) ? r : Default;
}
TDateTime StrToDateDef(const String& S, TDateTime Default) { return StrToDateDef(S, Default, FormatSettings()); }

bool TryStrToTime(const String& S, TDateTime& Value, const TFormatSettings& AFormatSettings) {
  return ParseTime(S, Value, AFormatSettings);
}
bool TryStrToTime(const String& S, TDateTime& Value) { return ParseTime(S, Value, FormatSettings()); }

TDateTime StrToTime(const String& S, const TFormatSettings& AFormatSettings) {
  TDateTime r;
  if (!ParseTime(S, r, AFormatSettings)) throw EConvertError(SInvalidTime, {S});
  return r;
}
TDateTime StrToTime(const String& S) { return StrToTime(S, FormatSettings()); }

TDateTime StrToTimeDef(const String& S, TDateTime Default, const TFormatSettings& AFormatSettings) {
  TDateTime r;
  return ParseTime(S, r, AFormatSettings) ? r : Default;
}
TDateTime StrToTimeDef(const String& S, TDateTime Default) { return StrToTimeDef(S, Default, FormatSettings()); }

bool TryStrToDateTime(const String& S, TDateTime& Value, const TFormatSettings& AFormatSettings) {
  // Accepts a date, a date followed by a time, or a time alone.
  return ParseDateTime(S, Value, AFormatSettings);
}
bool TryStrToDateTime(const String& S, TDateTime& Value) { return ParseDateTime(S, Value, FormatSettings()); }

TDateTime StrToDateTime(const String& S, const TFormatSettings& AFormatSettings) {
  TDateTime r;
  // The rejected text goes into the message, as in StrToDate and StrToTime.
  if (!ParseDateTime(S, r, AFormatSettings)) throw EConvertError(SInvalidDateTime, {S});
  return r;
}
TDateTime StrToDateTime(const String& S) { return StrToDateTime(S, FormatSettings()); }

TDateTime StrToDateTimeDef(const String& S, TDateTime Default, const TFormatSettings& AFormatSettings) {
  TDateTime r;
  return ParseDateTime(S, r, AFormatSettings) ? r : Default;
}
TDateTime StrToDateTimeDef(const String& S, TDateTime Default) {
  return StrToDateTimeDef(S, Default, FormatSettings());
}

}  // namespace vx
