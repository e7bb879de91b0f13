/*
 * Turns double and currency values into text and text back into values, with decimal digits as the
 * common form between the two. On the way out, DigitsOf extracts and rounds the digits into a
 * TDigits, and the layout routines then place digits, signs and separators through a TOut that
 * ends up in the caller's string. Rounding is finished before layout starts, so a layout routine
 * must get digits cut for the same precision and decimals it writes. On the way in, ParseNumber
 * reduces the text to a digit string and a power of ten, from which the two TextToFloat overloads
 * build a double or a scaled integer. The functions at the end wrap these paths, and those without
 * a settings argument pass FormatSettings().
 */
#include "platform/rtl/FloatFormat.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/RtlConsts.h"

namespace vx {

namespace {

// Digits taken from a double: 18, as the class library takes from its 80-bit
// floats, which hold any double exactly. So 1.45 (binary 1.4499999999999999556)
// is 1.44999999999999996 and rounds to 1.4 at one decimal as it does there.
constexpr int kDoubleDigits = 18;
// 2^63, the largest magnitude of the scaled integer, has 19 digits.
constexpr int kCurrencyDigits = 19;   // digits of the largest scaled currency
constexpr int kMaxPrecision = 18;     // the class library's limit for floats
// DigitLimit ignores Decimals from this value upwards, leaving the precision as the sole limit.
constexpr int kNoDecimals = 9999;     // "round to Precision only"
constexpr int kInfExponent = 0x7FFF;
constexpr int kNaNExponent = -0x8000;

// A value as decimal digits, 0.D * 10^Exp, without trailing zeros.
struct TDigits {
  enum TKind { dkFinite, dkInf, dkNaN };
  // Infinities and NaN leave Len at 0 just as zero does, so Kind has to be tested before the
  // digits are read.
  TKind Kind = dkFinite;
  bool Neg = false;
  // The point stands before D[0]: 12.5 is "125" with Exp 2, and 0.05 is "5" with Exp -1. Zero is
  // Len 0 with Exp 0.
  int Exp = 0;
  int Len = 0;
  // Not terminated and not initialized; just the first Len characters have meaning. The longest
  // content is the 19 digits of a currency value.
  char D[24];
};

// Collects text in a small buffer and appends it to the string in pieces:
// far cheaper than growing the string one character at a time.
class TOut {
 public:
  // Keeps a reference, so ADest must outlive this object. The last piece reaches ADest in the
  // destructor, so the string is complete only after the TOut has gone out of scope or Flush has
  // run.
  explicit TOut(String& ADest) : FDest(ADest) {}
  // A copy would hold the same pending characters and flush them a second time.
  TOut(const TOut&) = delete;
  TOut& operator=(const TOut&) = delete;
  ~TOut() { Flush(); }

  void operator+=(char C) {
    if (FLen == kSize) Flush();
    FBuf[FLen++] = C;
  }
  void operator+=(const String& S) { append(S.data(), S.size()); }
  void operator+=(const char* S) { append(S, std::strlen(S)); }
  void append(const char* P, std::size_t N) {
    // FLen stays at or below kSize, so the subtraction cannot wrap. Pending text is flushed before
    // a long piece goes straight to FDest, which keeps the output in order.
    if (N > kSize - FLen) {
      Flush();
      if (N > kSize) {
        FDest.append(P, N);
        return;
      }
    }
    std::memcpy(FBuf + FLen, P, N);
    FLen += N;
  }
  void append(std::size_t N, char C) {
    while (N--) *this += C;
  }
  void Flush() {
    FDest.append(FBuf, FLen);
    FLen = 0;
  }

 private:
  static constexpr std::size_t kSize = 128;
  String& FDest;
  char FBuf[kSize];
  std::size_t FLen = 0;
};

// Writes Ch as UTF-8 to a TOut or a String; the sink needs += for a char and for a C string. For
// example 0x20AC takes the three-byte branch and becomes E2 82 AC.
template <typename TSink>
void AppendChar(TSink& Dest, Char Ch) {
  if (Ch < 0x80) {
    Dest += static_cast<char>(Ch);
  } else if (Ch < 0x800) {
    Dest += static_cast<char>(0xC0 | (Ch >> 6));
    Dest += static_cast<char>(0x80 | (Ch & 0x3F));
  } else if (Ch < 0x10000) {
    // Surrogate values are not characters and have no valid UTF-8 form, so the replacement
    // character U+FFFD is written instead.
    if (Ch >= 0xD800 && Ch < 0xE000) Ch = 0xFFFD;
    Dest += static_cast<char>(0xE0 | (Ch >> 12));
    Dest += static_cast<char>(0x80 | ((Ch >> 6) & 0x3F));
    Dest += static_cast<char>(0x80 | (Ch & 0x3F));
  } else if (Ch < 0x110000) {
    Dest += static_cast<char>(0xF0 | (Ch >> 18));
    Dest += static_cast<char>(0x80 | ((Ch >> 12) & 0x3F));
    Dest += static_cast<char>(0x80 | ((Ch >> 6) & 0x3F));
    Dest += static_cast<char>(0x80 | (Ch & 0x3F));
  } else {
    // Beyond the last Unicode code point: the same U+FFFD, already encoded.
    Dest += "\xEF\xBF\xBD";
  }
}

// The UTF-8 of Ch in Buf (at least 4 bytes); returns the length.
std::size_t EncodeChar(Char Ch, char* Buf) {
  // Goes through AppendChar so that a separator is matched in parsing by the same bytes that
  // formatting writes. No terminator is stored in Buf.
  String s;
  AppendChar(s, Ch);
  std::memcpy(Buf, s.data(), s.size());
  return s.size();
}

// Trailing zeros carry no value in 0.D * 10^Exp, so Exp stays as it is: "1200" with Exp 4 becomes
// "12" with Exp 4. If nothing is left, Exp is reset so that zero has one form.
void StripZeros(TDigits& R) {
  while (R.Len > 0 && R.D[R.Len - 1] == '0') --R.Len;
  if (R.Len == 0) R.Exp = 0;
}

// Keeps N digits, halves away from zero.
void RoundTo(TDigits& R, int N) {
  if (N >= R.Len) return;
  // The first kept place lies more than one digit above the value, so it cannot round up. 0.004 at
  // one decimal has Exp -2, giving N = -1 and the result zero.
  if (N < 0) {
    R.Len = 0;
    R.Exp = 0;
    return;
  }
  // N may be 0 here: 0.06 at one decimal is "6" with Exp -1, nothing is kept, and the carry below
  // turns it into "1" with Exp 0, which is 0.1.
  bool up = R.D[N] >= '5';
  R.Len = N;
  if (up) {
    int i = N - 1;
    while (i >= 0 && R.D[i] == '9') --i;
    // All kept digits were nines, or none were kept. 9.99 to two digits becomes "1" with Exp
    // raised from 1 to 2, which is 10.
    if (i < 0) {
      R.D[0] = '1';
      R.Len = 1;
      ++R.Exp;
      return;
    }
    // The nines after i became zeros and are cut off: "12996" to four digits gives "13". The
    // raised digit is not zero, so this path leaves no trailing zeros.
    ++R.D[i];
    R.Len = i + 1;
  }
  StripZeros(R);
}

// Number of digits to keep under both limits. 123.456 has Exp 3, so two decimals allow 3 + 2 = 5
// digits. The result can be zero or negative for small values, which RoundTo handles.
int DigitLimit(int Precision, int Decimals, int Exp, int MaxDigits) {
  int n = Precision < MaxDigits ? Precision : MaxDigits;
  if (Decimals < kNoDecimals && Exp + Decimals < n) n = Exp + Decimals;
  return n;
}

// Reads "d[.ddd]e[+-]xx" as to_chars writes it.
void ReadScientific(TDigits& R, const char* P, const char* End) {
  R.Len = 0;
  R.D[R.Len++] = *P++;
  if (P < End && *P == '.') {
    ++P;
    while (P < End && *P != 'e' && R.Len < kDoubleDigits) R.D[R.Len++] = *P++;
  }
  while (P < End && *P != 'e') ++P;
  int e = 0;
  if (P < End) {
    // to_chars writes a sign after the e in scientific form, plus included, so one character is
    // skipped for the e and one for the sign without a further test.
    ++P;
    bool neg = *P == '-';
    ++P;
    while (P < End) e = e * 10 + (*P++ - '0');
    if (neg) e = -e;
  }
  // The text has its point after the first digit and TDigits has it before, hence the extra one:
  // 1.25e+02 becomes "125" with Exp 3.
  R.Exp = e + 1;
  StripZeros(R);
}

// Tries the shortest digits first and extracts again with 18 digits when those could round
// differently. The result is already rounded to both Precision and Decimals.
TDigits DigitsOf(double Value, int Precision, int Decimals) {
  TDigits r;
  r.Neg = std::signbit(Value);
  if (std::isnan(Value)) {
    r.Kind = TDigits::dkNaN;
    r.Neg = false;
    return r;
  }
  if (std::isinf(Value)) {
    r.Kind = TDigits::dkInf;
    return r;
  }
  double a = std::fabs(Value);
  // Neg stays set for a negative zero. The same happens when a small negative value rounds away,
  // so the layout routines look at Len before they write a minus.
  if (a == 0) return r;
  char buf[40];
  // The shortest digits that read back as a normal double are cheap and, for
  // up to 14 kept digits, round exactly as its 18-digit form does unless the
  // cut falls on a final 5 (a possible tie, decided on the 18 digits).
  auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific);
  ReadScientific(r, buf, res.ptr);
  int n = DigitLimit(Precision, Decimals, r.Exp, kDoubleDigits);
  // Subnormals are left out because their shortest form has too few digits: the smallest one reads
  // "5" but its longer form starts 494065. For 1.45 at one decimal, n is 2 and the cut falls on
  // the final 5, so the 18-digit form is taken and the result is 1.4.
  bool shortOk = a >= std::numeric_limits<double>::min() &&
                 (n >= r.Len ? n <= 15 : (n <= 14 && !(n >= 0 && r.D[n] == '5' && n == r.Len - 1)));
  if (!shortOk) {
    res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, kDoubleDigits - 1);
    ReadScientific(r, buf, res.ptr);
    // Exp can differ between the two forms, so the limit is computed again. 1E23 is "1" with Exp
    // 24 in shortest form, but 9.99999999999999916 with Exp 23 in 18 digits.
    n = DigitLimit(Precision, Decimals, r.Exp, kDoubleDigits);
  }
  RoundTo(r, n);
  return r;
}

TDigits DigitsOf(const Currency& Value, int Precision, int Decimals) {
  TDigits r;
  Int64 raw = Value.Raw();
  r.Neg = raw < 0;
  // Negating in unsigned arithmetic also works for the lowest Int64, whose magnitude has no signed
  // counterpart.
  UInt64 u = raw < 0 ? UInt64(0) - static_cast<UInt64>(raw) : static_cast<UInt64>(raw);
  if (u == 0) return r;
  char tmp[24];
  int n = 0;
  // Digits come out lowest first, so they are collected in tmp and reversed into D.
  while (u) {
    tmp[n++] = static_cast<char>('0' + u % 10);
    u /= 10;
  }
  for (int i = 0; i < n; ++i) r.D[i] = tmp[n - 1 - i];
  r.Len = n;
  // The raw value counts ten-thousandths. 12.5 is raw 125000, six digits, so Exp is 2 and
  // stripping leaves "125".
  r.Exp = n - 4;
  StripZeros(r);
  RoundTo(r, DigitLimit(Precision, Decimals, r.Exp, kCurrencyDigits));
  return r;
}

// Returns true when it has written the whole text. It has to run before the layout routines, which
// would show these values as zero because their Len is 0.
bool AppendSpecial(TOut& Dest, const TDigits& R) {
  if (R.Kind == TDigits::dkNaN) {
    Dest += "NAN";
    return true;
  }
  if (R.Kind == TDigits::dkInf) {
    Dest += R.Neg ? "-INF" : "INF";
    return true;
  }
  return false;
}

// Indexes outside the stored digits read as '0'. That supplies the zeros between the point and the
// first digit (negative index) as well as the stripped trailing ones.
char DigitAt(const TDigits& R, int Index) { return Index >= 0 && Index < R.Len ? R.D[Index] : '0'; }

void AppendExponentDigits(TOut& Dest, int Exp, int MinDigits) {
  char buf[12];
  int n = 0;
  unsigned u = Exp < 0 ? unsigned(-Exp) : unsigned(Exp);
  // The loop body runs at least once, so an exponent of 0 still writes one digit when MinDigits is
  // 0. The sign is left to the caller.
  do {
    buf[n++] = static_cast<char>('0' + u % 10);
    u /= 10;
  } while (u);
  for (int i = n; i < MinDigits; ++i) Dest += '0';
  while (n) Dest += buf[--n];
}

// The integer part with optional grouping, then Decimals digits.
void AppendFixedBody(TOut& Dest, const TDigits& R, int Decimals, Char Thousands, Char DecSep) {
  // Writes no sign, and R must already be rounded to Decimals, since digits beyond that are simply
  // not shown.
  int intLen = R.Len > 0 && R.Exp > 0 ? R.Exp : 0;
  if (intLen == 0) {
    Dest += '0';
  } else {
    for (int i = 0; i < intLen; ++i) {
      Dest += DigitAt(R, i);
      int rest = intLen - 1 - i;
      // A separator follows when the number of digits still to come is a positive multiple of
      // three: in 1234567 it comes after the 1 (6 left) and the 4 (3 left).
      if (Thousands != 0 && rest > 0 && rest % 3 == 0) AppendChar(Dest, Thousands);
    }
  }
  if (Decimals > 0) {
    AppendChar(Dest, DecSep);
    // For 0.05 with two decimals Exp is -1, so index -1 gives the padding '0' and index 0 the '5'.
    for (int j = 0; j < Decimals; ++j) Dest += DigitAt(R, R.Exp + j);
  }
}

void AppendGeneral(TOut& Dest, const TDigits& R, int Precision, int ExpDigits, Char DecSep) {
  if (R.Len == 0) {
    Dest += '0';
    return;
  }
  if (R.Neg) Dest += '-';
  // 0.00001 has Exp -4 and stays in fixed form, while 0.000001 has Exp -5 and becomes 1E-6. At
  // Precision 15, a 15-digit integer is still written in full and 1E15, with Exp 16, is not.
  if (R.Exp > Precision || R.Exp < -4) {
    Dest += R.D[0];
    if (R.Len > 1) {
      AppendChar(Dest, DecSep);
      Dest.append(R.D + 1, R.Len - 1);
    }
    Dest += 'E';
    int e = R.Exp - 1;
    // A positive exponent gets no plus sign here, unlike in AppendExponent.
    if (e < 0) Dest += '-';
    AppendExponentDigits(Dest, e, ExpDigits);
    return;
  }
  if (R.Exp <= 0) {
    Dest += '0';
    AppendChar(Dest, DecSep);
    // 0.00125 is "125" with Exp -2, so two zeros go between the separator and the digits.
    Dest.append(static_cast<std::size_t>(-R.Exp), '0');
    Dest.append(R.D, R.Len);
    return;
  }
  // Stripped zeros of the integer part come back through DigitAt: 1200 is stored as "12" with Exp
  // 4.
  for (int i = 0; i < R.Exp; ++i) Dest += DigitAt(R, i);
  if (R.Len > R.Exp) {
    AppendChar(Dest, DecSep);
    Dest.append(R.D + R.Exp, R.Len - R.Exp);
  }
}

// Writes exactly Precision digits, padding with zeros rather than dropping them. Zero with
// Precision 3 and three exponent digits is 0.00E+000.
void AppendExponent(TOut& Dest, const TDigits& R, int Precision, int ExpDigits, Char DecSep) {
  if (R.Neg && R.Len > 0) Dest += '-';
  Dest += R.Len > 0 ? R.D[0] : '0';
  if (Precision > 1) {
    AppendChar(Dest, DecSep);
    for (int i = 1; i < Precision; ++i) Dest += DigitAt(R, i);
  }
  Dest += 'E';
  int e = R.Len > 0 ? R.Exp - 1 : 0;
  Dest += e < 0 ? '-' : '+';
  AppendExponentDigits(Dest, e, ExpDigits);
}

// '$' stands for the currency string, '1' for the number.
constexpr const char* kPosCurrency[4] = {"$1", "1$", "$ 1", "1 $"};
// Indexed by NegCurrFormat. The minus or the parentheses come from the pattern, as the number
// itself is written without a sign.
constexpr const char* kNegCurrency[16] = {"($1)", "-$1",  "$-1",  "$1-",   "(1$)",  "-1$",  "1-$",  "1$-",
                                          "-1 $", "-$ 1", "1 $-", "$ 1-",  "$ -1", "1- $", "($ 1)", "(1 $)"};

void AppendCurrencyBody(TOut& Dest, const TDigits& R, int Decimals, const TFormatSettings& FS) {
  // A negative value that rounds to zero uses the positive pattern. A format index past the end of
  // either table falls back to its entry 0.
  bool neg = R.Neg && R.Len > 0;
  const char* pattern = neg ? kNegCurrency[FS.NegCurrFormat < 16 ? FS.NegCurrFormat : 0]
                            : kPosCurrency[FS.CurrencyFormat < 4 ? FS.CurrencyFormat : 0];
  for (const char* p = pattern; *p; ++p) {
    if (*p == '$')
      Dest += FS.CurrencyString;
    else if (*p == '1')
      AppendFixedBody(Dest, R, Decimals, FS.ThousandSeparator, FS.DecimalSeparator);
    else
      Dest += *p;
  }
}

int Clamp(int V, int Lo, int Hi) { return V < Lo ? Lo : (V > Hi ? Hi : V); }

// Shared by double and Currency, which differ here in their DigitsOf overload and in MaxPrecision.
// Out-of-range Precision and Digits are clamped, not rejected.
template <typename TValue>
void ValueToText(TOut& Dest, const TValue& Value, TFloatFormat Format, int Precision, int Digits,
                 int MaxPrecision, const TFormatSettings& FS) {
  Precision = Clamp(Precision, 1, MaxPrecision);
  switch (Format) {
    case ffExponent: {
      TDigits r = DigitsOf(Value, Precision, kNoDecimals);
      if (!AppendSpecial(Dest, r)) AppendExponent(Dest, r, Precision, Clamp(Digits, 0, 4), FS.DecimalSeparator);
      return;
    }
    case ffFixed:
    case ffNumber:
    case ffCurrency: {
      Digits = Clamp(Digits, 0, 18);
      TDigits r = DigitsOf(Value, Precision, Digits);
      if (AppendSpecial(Dest, r)) return;
      // Exp is tested after rounding, so a carry counts too. 1234.5 at Precision 3 has Exp 4 and
      // is written as 1.23E3, without thousand separators or currency string even for ffNumber and
      // ffCurrency.
      if (r.Exp > Precision) {
        // More integer digits than the precision can show.
        AppendGeneral(Dest, DigitsOf(Value, Precision, kNoDecimals), Precision, 0, FS.DecimalSeparator);
        return;
      }
      if (Format == ffCurrency) {
        AppendCurrencyBody(Dest, r, Digits, FS);
        return;
      }
      // -0.004 with two decimals has no digits left after rounding and is written 0.00, without a
      // minus.
      if (r.Neg && r.Len > 0) Dest += '-';
      AppendFixedBody(Dest, r, Digits, Format == ffNumber ? FS.ThousandSeparator : Char(0), FS.DecimalSeparator);
      return;
    }
    case ffGeneral:
    default: {
      TDigits r = DigitsOf(Value, Precision, kNoDecimals);
      if (!AppendSpecial(Dest, r)) AppendGeneral(Dest, r, Precision, Clamp(Digits, 0, 4), FS.DecimalSeparator);
      return;
    }
  }
}

// ---------------------------------------------------------------------------
// FormatFloat sections

struct TSectionInfo {
  int IntCount = 0;   // digit placeholders before the decimal point
  int FracCount = 0;  // after it
  // "0.0#" gives FracCount 2 and MinFrac 1, while "0.#0" gives 2 for both, because the 0 forces
  // the place before it as well.
  int MinFrac = 0;    // up to the last 0 after it
  bool Thousands = false;
  bool Scientific = false;
};

// A half-open range of pointers into the format string, which must stay alive and unchanged while
// sections are in use.
struct TSection {
  const char* B = nullptr;
  const char* E = nullptr;
  bool Empty() const { return B == E; }
};

// P must point at the opening quote. Returns the position after the matching quote, or End when
// the quote is not closed.
const char* SkipQuoted(const char* P, const char* End) {
  char q = *P++;
  while (P < End && *P != q) ++P;
  return P < End ? P + 1 : End;
}

// Returns the number of sections found, 1 to 3. Semicolons inside quotes do not split, and entries
// beyond the count stay empty.
int SplitSections(const String& Format, TSection (&Sections)[3]) {
  const char* p = Format.data();
  const char* end = p + Format.size();
  int n = 0;
  Sections[0].B = p;
  while (p < end) {
    if (*p == '\'' || *p == '"') {
      p = SkipQuoted(p, end);
    } else if (*p == ';') {
      Sections[n].E = p;
      // A third semicolon ends the last section; what follows it is ignored.
      if (n == 2) return 3;
      Sections[++n].B = ++p;
    } else {
      ++p;
    }
  }
  Sections[n].E = end;
  return n + 1;
}

// An E without a sign after it is ordinary text, so words containing an E do not switch to
// scientific notation.
bool IsExponentAt(const char* P, const char* End) {
  return (*P == 'E' || *P == 'e') && P + 1 < End && (P[1] == '+' || P[1] == '-');
}

// Counts the placeholders before anything is written, because rounding depends on the totals. It
// must skip quotes and recognize the exponent just as EmitSection does, or the two would disagree
// about which characters are digits.
TSectionInfo ScanSection(const TSection& S) {
  TSectionInfo info;
  bool frac = false;
  for (const char* p = S.B; p < S.E;) {
    char c = *p;
    if (c == '\'' || c == '"') {
      p = SkipQuoted(p, S.E);
      continue;
    }
    if (IsExponentAt(p, S.E)) {
      info.Scientific = true;
      break;  // what follows is the exponent and literal text
    }
    if (c == '0' || c == '#') {
      if (frac) {
        ++info.FracCount;
        // Takes the count so far rather than adding one, so every # before this 0 becomes a
        // required place too.
        if (c == '0') info.MinFrac = info.FracCount;
      } else {
        ++info.IntCount;
      }
    } else if (c == '.') {
      frac = true;
    } else if (c == ',' && !frac) {
      info.Thousands = true;
    }
    ++p;
  }
  return info;
}

template <typename TValue>
TDigits SectionDigits(const TValue& Value, const TSectionInfo& Info, int MaxDigits) {
  // In scientific notation all placeholders together set the significant digits: "0.00E+00" keeps
  // three. A section without placeholders still asks for one digit.
  if (Info.Scientific) return DigitsOf(Value, Clamp(Info.IntCount + Info.FracCount, 1, MaxDigits), kNoDecimals);
  return DigitsOf(Value, MaxDigits, Info.FracCount);
}

// Walks the section a second time and writes it. R has to come from SectionDigits for the same
// Info, or be zero, so that its digits fit the placeholders.
void EmitSection(TOut& Dest, const TSection& S, const TSectionInfo& Info, const TDigits& R, bool Minus,
                 const TFormatSettings& FS) {
  if (Minus) Dest += '-';
  // Integer place k (0 is the units) is digit index Base-1-k; fraction digit j is index Base+j.
  const int base = Info.Scientific ? Info.IntCount : R.Exp;
  // In scientific notation the integer placeholders fix the position of the point and the exponent
  // takes up the rest. 1234.5 under "0.00E+00" is "123" with Exp 4: base is 1, the exponent is 4 -
  // 1 = 3, and the text is 1.23E+03.
  const int intLen = R.Len > 0 && base > 0 ? base : 0;
  const int numFrac = R.Len > 0 && R.Len > base ? R.Len - base : 0;
  // Optional # places appear as far as real digits reach, required ones regardless: "0.0##" shows
  // 1.25 as 1.25 and 1 as 1.0.
  const int fracEmit = numFrac > Info.MinFrac ? numFrac : Info.MinFrac;
  const Char thousands = Info.Thousands ? FS.ThousandSeparator : Char(0);

  // Grouping counts places from the units, so padding zeros are grouped as well: 5 under "0,000"
  // becomes 0,005.
  auto emitInt = [&](int k) {
    Dest += DigitAt(R, base - 1 - k);
    if (thousands != 0 && k > 0 && k % 3 == 0) AppendChar(Dest, thousands);
  };
  // Integer digits with no placeholder of their own go before the first one.
  auto emitExtra = [&]() {
    // 1234 under "0" has one placeholder: 1, 2 and 3 are written here and the placeholder then
    // writes the 4. It runs once, at the first digit placeholder, the point or the exponent,
    // whichever comes first, so ".00" also shows the integer part.
    for (int k = intLen - 1; k >= Info.IntCount; --k) emitInt(k);
  };

  int place = Info.IntCount;
  bool frac = false, extraDone = false, sepDone = false, expDone = false;
  int fracIdx = 0;
  for (const char* p = S.B; p < S.E;) {
    char c = *p;
    if (c == '\'' || c == '"') {
      const char* q = SkipQuoted(p, S.E);
      // Drops the closing quote from the literal. An unclosed literal has none, so its last
      // character is kept.
      const char* litEnd = (q > p + 1 && q[-1] == c && q - 1 > p) ? q - 1 : q;
      Dest.append(p + 1, static_cast<std::size_t>(litEnd - (p + 1)));
      p = q;
      continue;
    }
    if (!expDone && Info.Scientific && IsExponentAt(p, S.E)) {
      if (!extraDone) {
        emitExtra();
        extraDone = true;
      }
      int e = R.Len > 0 ? R.Exp - Info.IntCount : 0;
      Dest += c;
      // "E+" shows the sign of every exponent, "E-" just that of negative ones.
      if (e < 0)
        Dest += '-';
      else if (p[1] == '+')
        Dest += '+';
      p += 2;
      int minDigits = 0;
      // All zeros after the sign are consumed, but no more than four count towards the minimum
      // width.
      while (p < S.E && *p == '0') {
        if (minDigits < 4) ++minDigits;
        ++p;
      }
      AppendExponentDigits(Dest, e, minDigits);
      expDone = true;
      continue;
    }
    if ((c == '0' || c == '#') && !expDone) {
      if (!frac) {
        if (!extraDone) {
          emitExtra();
          extraDone = true;
        }
        int k = --place;
        // place counts down to the units. For 7, "000" gives 007 because a 0 always writes, while
        // "###" gives 7 because the higher places have no digits.
        if (k < intLen || c == '0') emitInt(k);
      } else {
        if (fracIdx < fracEmit) {
          // The separator waits for the first fraction digit that is really written, so 3 under
          // "0.##" is 3 with nothing after it.
          if (!sepDone) {
            AppendChar(Dest, FS.DecimalSeparator);
            sepDone = true;
          }
          Dest += DigitAt(R, base + fracIdx);
        }
        ++fracIdx;
      }
    } else if (c == '.' && !expDone) {
      // A second point in the section writes nothing.
      if (!frac) {
        if (!extraDone) {
          emitExtra();
          extraDone = true;
        }
        frac = true;
      }
    } else if (c == ',' && !expDone) {
      // Asks for separators; writes nothing itself.
    } else if (c != '0' && c != '#') {
      // Literal text, copied byte by byte, so multi-byte characters pass through unchanged. After
      // the exponent, points and commas also land here, while further 0 and # characters write
      // nothing.
      Dest += c;
    }
    ++p;
  }
}

template <typename TValue>
void FormatSections(TOut& Dest, const TValue& Value, bool IsNegative, const String& Format, int MaxDigits,
                    const TFormatSettings& FS) {
  // The fallback when no section can be applied. It starts again from Value, so it writes its own
  // sign and is not affected by the rounding done for a section.
  auto general = [&]() { ValueToText(Dest, Value, ffGeneral, 15, 0, MaxDigits, FS); };
  if (Format.empty()) {
    general();
    return;
  }
  TSection sections[3];
  int count = SplitSections(Format, sections);
  TSectionInfo info = ScanSection(sections[0]);
  // The positive section decides whether the value counts as zero, even for negative values:
  // -0.001 under "0.00;(0.00);none" selects the third section. Without a third section it is shown
  // as 0.00 with no minus.
  TDigits r = SectionDigits(Value, info, MaxDigits);
  if (AppendSpecial(Dest, r)) return;
  int chosen = 0;
  bool minus = false;
  if (r.Len == 0) {
    if (count >= 3 && !sections[2].Empty()) chosen = 2;
  } else if (IsNegative) {
    if (count >= 2 && !sections[1].Empty())
      chosen = 1;
    else
      minus = true;
  }
  // With an empty positive section, ";(0)" shows 0.3 as 0.3, not rounded to an integer.
  if (chosen == 0 && sections[0].Empty()) {
    general();
    return;
  }
  if (chosen == 2) {
    info = ScanSection(sections[2]);
    r = TDigits();  // the zero section shows zero, not the tiny value
  } else if (chosen == 1) {
    info = ScanSection(sections[1]);
    // The negative section can have other placeholders than the positive one, so the value is
    // rounded again from the start.
    r = SectionDigits(Value, info, MaxDigits);
  }
  // 1E20 under "0" has Exp 21 and is written 1E20.
  if (!info.Scientific && r.Exp > kMaxPrecision) {
    // Too large for fixed notation.
    general();
    return;
  }
  EmitSection(Dest, sections[chosen], info, r, minus && r.Len > 0, FS);
}

// ---------------------------------------------------------------------------
// Parsing

bool IsBlank(char C) { return C == ' ' || C == '\t' || C == '\r' || C == '\n' || C == '\v' || C == '\f'; }

// Word must be in upper case, as only the text is folded, and the lengths must match exactly.
bool EqualsNoCase(const char* P, const char* End, const char* Word) {
  std::size_t n = std::strlen(Word);
  if (static_cast<std::size_t>(End - P) != n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    char c = P[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    if (c != Word[i]) return false;
  }
  return true;
}

// The parts of a decimal number in the text: the digits (leading zeros
// dropped), the power of ten of the last one, and the sign.
struct TParsedNumber {
  bool Neg = false;
  // Empty for zero. "12.50" gives "1250" with Scale -2, and "0.05" gives "5" with Scale -2.
  String Digits;
  Int64 Scale = 0;  // value = Digits * 10^Scale
};

// Trims blanks; false when S is not a number in the accepted form. Special
// texts set Special to 1 (INF) or 2 (NAN).
bool ParseNumber(const String& S, const TFormatSettings& FS, TParsedNumber& N, int& Special) {
  Special = 0;
  const char* p = S.data();
  const char* end = p + S.size();
  while (p < end && IsBlank(*p)) ++p;
  while (end > p && IsBlank(end[-1])) --end;
  if (p == end) return false;
  if (*p == '+' || *p == '-') N.Neg = *p++ == '-';
  if (EqualsNoCase(p, end, "INF")) {
    Special = 1;
    return true;
  }
  if (EqualsNoCase(p, end, "NAN")) {
    Special = 2;
    return true;
  }
  char sep[8];
  // The separator may take several bytes in UTF-8, so it is compared as a byte sequence. With a
  // zero separator no fraction is accepted.
  const std::size_t sepLen = EncodeChar(FS.DecimalSeparator, sep);
  bool any = false, point = false;
  Int64 fracDigits = 0;
  while (p < end) {
    char c = *p;
    if (c >= '0' && c <= '9') {
      any = true;
      // Leading zeros are dropped on both sides of the point, yet those after it still count in
      // fracDigits, which keeps the scale of 0.05 right.
      if (!(N.Digits.empty() && c == '0')) N.Digits += c;
      if (point) ++fracDigits;
      ++p;
    } else if (!point && FS.DecimalSeparator != 0 && static_cast<std::size_t>(end - p) >= sepLen &&
               std::memcmp(p, sep, sepLen) == 0) {
      point = true;
      p += sepLen;
    } else {
      break;
    }
  }
  // Digits cannot be tested for this, since it is also empty for "0"; a lone separator fails here.
  if (!any) return false;
  Int64 exp = 0;
  if (p < end && (*p == 'E' || *p == 'e')) {
    ++p;
    bool eneg = false;
    if (p < end && (*p == '+' || *p == '-')) eneg = *p++ == '-';
    if (p == end) return false;
    while (p < end && *p >= '0' && *p <= '9') {
      // Stops growing once it reaches nine digits, so a very long exponent cannot overflow, while
      // the remaining digits are still consumed.
      if (exp < 100000000) exp = exp * 10 + (*p - '0');
      ++p;
    }
    if (eneg) exp = -exp;
  }
  if (p != end) return false;
  // "1.25E3" has exponent 3 and two fraction digits, giving 125 * 10^1.
  N.Scale = exp - fracDigits;
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------

void FloatToDecimal(TFloatRec& Result, Extended Value, Integer Precision, Integer Decimals) {
  TDigits r = DigitsOf(static_cast<double>(Value), Clamp(Precision, 1, kMaxPrecision), Decimals);
  // Clears Digits first, which leaves the copied digits zero-terminated: at most 19 are copied
  // into 21 characters.
  Result = TFloatRec();
  Result.Negative = r.Neg;
  if (r.Kind != TDigits::dkFinite) {
    Result.Exponent = static_cast<SmallInt>(r.Kind == TDigits::dkInf ? kInfExponent : kNaNExponent);
    return;
  }
  Result.Exponent = static_cast<SmallInt>(r.Exp);
  std::memcpy(Result.Digits, r.D, static_cast<std::size_t>(r.Len));
}

void FloatToDecimal(TFloatRec& Result, const Currency& Value, Integer Precision, Integer Decimals) {
  TDigits r = DigitsOf(Value, Clamp(Precision, 1, kCurrencyDigits), Decimals);
  Result = TFloatRec();
  Result.Negative = r.Neg;
  Result.Exponent = static_cast<SmallInt>(r.Exp);
  std::memcpy(Result.Digits, r.D, static_cast<std::size_t>(r.Len));
}

void FloatToText(String& Dest, Extended Value, TFloatFormat Format, Integer Precision, Integer Digits,
                 const TFormatSettings& AFormatSettings) {
  TOut out(Dest);
  ValueToText(out, static_cast<double>(Value), Format, Precision, Digits, kMaxPrecision, AFormatSettings);
}

void FloatToText(String& Dest, const Currency& Value, TFloatFormat Format, Integer Precision, Integer Digits,
                 const TFormatSettings& AFormatSettings) {
  TOut out(Dest);
  ValueToText(out, Value, Format, Precision, Digits, kCurrencyDigits, AFormatSettings);
}

String FloatToStr(Extended Value) { return FloatToStr(Value, FormatSettings()); }

String FloatToStr(Extended Value, const TFormatSettings& AFormatSettings) {
  String s;
  FloatToText(s, Value, ffGeneral, 15, 0, AFormatSettings);
  return s;
}

String FloatToStrF(Extended Value, TFloatFormat Format, Integer Precision, Integer Digits) {
  return FloatToStrF(Value, Format, Precision, Digits, FormatSettings());
}

String FloatToStrF(Extended Value, TFloatFormat Format, Integer Precision, Integer Digits,
                   const TFormatSettings& AFormatSettings) {
  String s;
  FloatToText(s, Value, Format, Precision, Digits, AFormatSettings);
  return s;
}

void FloatToTextFmt(String& Dest, Extended Value, const String& Format, const TFormatSettings& AFormatSettings) {
  double v = static_cast<double>(Value);
  TOut out(Dest);
  FormatSections(out, v, v < 0, Format, kMaxPrecision, AFormatSettings);
}

void FloatToTextFmt(String& Dest, const Currency& Value, const String& Format,
                    const TFormatSettings& AFormatSettings) {
  TOut out(Dest);
  FormatSections(out, Value, Value.Raw() < 0, Format, kCurrencyDigits, AFormatSettings);
}

String FormatFloat(const String& Format, Extended Value) { return FormatFloat(Format, Value, FormatSettings()); }

String FormatFloat(const String& Format, Extended Value, const TFormatSettings& AFormatSettings) {
  String s;
  FloatToTextFmt(s, Value, Format, AFormatSettings);
  return s;
}

String FormatCurr(const String& Format, const Currency& Value) { return FormatCurr(Format, Value, FormatSettings()); }

String FormatCurr(const String& Format, const Currency& Value, const TFormatSettings& AFormatSettings) {
  String s;
  FloatToTextFmt(s, Value, Format, AFormatSettings);
  return s;
}

String CurrToStr(const Currency& Value) { return CurrToStr(Value, FormatSettings()); }

String CurrToStr(const Currency& Value, const TFormatSettings& AFormatSettings) {
  // Currency values have Exp between -3 and 15, so with 19 digits of precision the general format
  // does not reach scientific notation.
  return CurrToStrF(Value, ffGeneral, 0, AFormatSettings);
}

String CurrToStrF(const Currency& Value, TFloatFormat Format, Integer Digits) {
  return CurrToStrF(Value, Format, Digits, FormatSettings());
}

String CurrToStrF(const Currency& Value, TFloatFormat Format, Integer Digits,
                  const TFormatSettings& AFormatSettings) {
  String s;
  FloatToText(s, Value, Format, kCurrencyDigits, Digits, AFormatSettings);
  return s;
}

// ---------------------------------------------------------------------------

bool TextToFloat(const String& S, Extended& Value, const TFormatSettings& AFormatSettings) {
  TParsedNumber n;
  int special = 0;
  if (!ParseNumber(S, AFormatSettings, n, special)) return false;
  if (special == 1) {
    Value = n.Neg ? -HUGE_VALL : HUGE_VALL;
    return true;
  }
  if (special == 2) {
    Value = std::nanl("");
    return true;
  }
  double v = 0;
  if (!n.Digits.empty()) {
    Int64 e10 = n.Scale + static_cast<Int64>(n.Digits.size());  // value = 0.Digits * 10^e10
    // Both cut-offs lie well outside the range of a double. Past the lower one v simply stays 0,
    // and between them Scale is short enough for the 16 extra characters reserved below.
    if (e10 > 400) return false;                               // overflow
    if (e10 >= -400) {
      char buf[64];
      String big;
      char* out = buf;
      std::size_t need = n.Digits.size() + 16;
      if (need > sizeof buf) {
        big.resize(need);
        out = big.data();
      }
      // Rebuilds the number as integer digits plus exponent, such as 125e-2, so from_chars never
      // meets the configured separator.
      char* q = out;
      std::memcpy(q, n.Digits.data(), n.Digits.size());
      q += n.Digits.size();
      *q++ = 'e';
      auto r = std::to_chars(q, out + need, n.Scale);
      auto res = std::from_chars(out, r.ptr, v);
      // from_chars reports overflow and underflow with the same code and leaves v alone, so the
      // sign of e10 tells them apart.
      if (res.ec == std::errc::result_out_of_range) {
        // Tiny values underflow to zero; huge ones are errors.
        if (e10 > 0) return false;
        v = 0;
      } else if (res.ec != std::errc()) {
        return false;
      }
    }
  }
  // Negating after the conversion keeps the sign of "-0".
  Value = n.Neg ? -static_cast<Extended>(v) : static_cast<Extended>(v);
  return true;
}

// Works on the digits without a detour through double. "1.23456" has shift -1 and keep 5: u
// becomes 12345, the dropped 6 raises it to 12346, and the result is 1.2346. Value is left alone
// on failure.
bool TextToFloat(const String& S, Currency& Value, const TFormatSettings& AFormatSettings) {
  TParsedNumber n;
  int special = 0;
  if (!ParseNumber(S, AFormatSettings, n, special) || special != 0) return false;
  // Scale to four decimals: keep the digits up to 10^-4, round the rest.
  const Int64 len = static_cast<Int64>(n.Digits.size());
  const Int64 shift = n.Scale + 4;  // value * 10^4 = Digits * 10^shift
  const Int64 keep = shift >= 0 ? len : len + shift;  // digits left of the scaled point
  // With keep below 0 the scaled value is under 0.1 and rounds to zero.
  if (len == 0 || keep < 0) {
    Value = Currency();
    return true;
  }
  // Leading zeros are gone, so 20 or more digits are certainly out of range, and 19 digits fit a
  // UInt64 without overflow in the loops below.
  if (keep + (shift > 0 ? shift : 0) > 19) return false;
  UInt64 u = 0;
  for (Int64 i = 0; i < keep; ++i) u = u * 10 + static_cast<UInt64>(n.Digits[static_cast<std::size_t>(i)] - '0');
  for (Int64 i = 0; i < shift; ++i) {
    if (u > UINT64_MAX / 10) return false;
    u *= 10;
  }
  if (keep < len) {
    // Halves to even on the dropped digits.
    char first = n.Digits[static_cast<std::size_t>(keep)];
    bool rest = false;
    for (Int64 i = keep + 1; i < len && !rest; ++i) rest = n.Digits[static_cast<std::size_t>(i)] != '0';
    // An exact half goes to the even neighbour: 0.00005 becomes 0, while 0.00015 has u = 1 and
    // becomes 0.0002.
    if (first > '5' || (first == '5' && (rest || (u & 1) != 0))) ++u;
  }
  // The negative range reaches one unit further. The unsigned negation below then yields the
  // lowest raw value without signed overflow.
  const UInt64 limit = n.Neg ? UInt64(INT64_MAX) + 1 : UInt64(INT64_MAX);
  if (u > limit) return false;
  Int64 raw = n.Neg ? static_cast<Int64>(UInt64(0) - u) : static_cast<Int64>(u);
  Value = Currency::FromRaw(raw);
  return true;
}

Extended StrToFloat(const String& S) { return StrToFloat(S, FormatSettings()); }

Extended StrToFloat(const String& S, const TFormatSettings& AFormatSettings) {
  Extended v = 0;
  if (!TextToFloat(S, v, AFormatSettings)) throw EConvertError(SInvalidFloat, {S});
  return v;
}

bool TryStrToFloat(const String& S, Extended& Value) { return TryStrToFloat(S, Value, FormatSettings()); }

bool TryStrToFloat(const String& S, Extended& Value, const TFormatSettings& AFormatSettings) {
  return TextToFloat(S, Value, AFormatSettings);
}

bool TryStrToFloat(const String& S, Double& Value) { return TryStrToFloat(S, Value, FormatSettings()); }

bool TryStrToFloat(const String& S, Double& Value, const TFormatSettings& AFormatSettings) {
  // The parser needs an Extended to write to; the temporary also keeps Value unchanged when
  // parsing fails.
  Extended v = 0;
  if (!TextToFloat(S, v, AFormatSettings)) return false;
  Value = static_cast<Double>(v);
  return true;
}

Extended StrToFloatDef(const String& S, Extended Default) { return StrToFloatDef(S, Default, FormatSettings()); }

Extended StrToFloatDef(const String& S, Extended Default, const TFormatSettings& AFormatSettings) {
  Extended v = 0;
  // Default stands in for malformed text and for values out of range alike.
  return TextToFloat(S, v, AFormatSettings) ? v : Default;
}

Currency StrToCurr(const String& S) { return StrToCurr(S, FormatSettings()); }

Currency StrToCurr(const String& S, const TFormatSettings& AFormatSettings) {
  Currency v;
  if (!TextToFloat(S, v, AFormatSettings)) throw EConvertError(SInvalidFloat, {S});
  return v;
}

bool TryStrToCurr(const String& S, Currency& Value) { return TryStrToCurr(S, Value, FormatSettings()); }

bool TryStrToCurr(const String& S, Currency& Value, const TFormatSettings& AFormatSettings) {
  return TextToFloat(S, Value, AFormatSettings);
}

Currency StrToCurrDef(const String& S, const Currency& Default) { return StrToCurrDef(S, Default, FormatSettings()); }

Currency StrToCurrDef(const String& S, const Currency& Default, const TFormatSettings& AFormatSettings) {
  Currency v;
  return TextToFloat(S, v, AFormatSettings) ? v : Default;
}

}  // namespace vx
