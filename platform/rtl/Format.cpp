/*
 * Expands a pattern such as "%-8s|%.2f" into UTF-8 text by copying literal runs and replacing each
 * specifier with a converted argument. Format parses index, width and precision, checks the type
 * letter, then hands the argument to a helper that appends to the one output string. A single
 * argument cursor runs through the call: '*' and conversions advance it, and an index moves it.
 * Errors leave by exception, so a caller never receives a partly built result.
 */
#include "platform/rtl/Format.h"

#include <cstring>

#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/Variant.h"

namespace vx {

namespace {

// Because these two never return, callers can end a branch with them and leave a variable unset or
// a return out.
[[noreturn]] void InvalidFormat(const String& Fmt) { throw EConvertError(SInvalidFormat, {Fmt}); }
[[noreturn]] void ArgumentMissing(const String& Fmt) { throw EConvertError(SArgumentMissing, {Fmt}); }

constexpr int kNone = -1;
// Widths and precisions come from language files too: one above this would
// only allocate memory, never show anything sensible.
constexpr int kMaxWidth = 65536;

// Encodes one code point as UTF-8, for example U+20AC as E2 82 AC. Surrogates and values from
// 0x110000 up have no valid encoding and take the last branch, which writes U+FFFD.
void AppendCodePoint(String& Dest, Char Ch) {
  if (Ch < 0x80) {
    Dest += static_cast<char>(Ch);
  } else if (Ch < 0x800) {
    Dest += static_cast<char>(0xC0 | (Ch >> 6));
    Dest += static_cast<char>(0x80 | (Ch & 0x3F));
  } else if (Ch < 0x10000 && !(Ch >= 0xD800 && Ch < 0xE000)) {
    Dest += static_cast<char>(0xE0 | (Ch >> 12));
    Dest += static_cast<char>(0x80 | ((Ch >> 6) & 0x3F));
    Dest += static_cast<char>(0x80 | (Ch & 0x3F));
  } else if (Ch >= 0x10000 && Ch < 0x110000) {
    Dest += static_cast<char>(0xF0 | (Ch >> 18));
    Dest += static_cast<char>(0x80 | ((Ch >> 12) & 0x3F));
    Dest += static_cast<char>(0x80 | ((Ch >> 6) & 0x3F));
    Dest += static_cast<char>(0x80 | (Ch & 0x3F));
  } else {
    Dest += "\xEF\xBF\xBD";
  }
}

// Widths and precisions count characters, not bytes.
std::size_t CountCodePoints(const char* P, std::size_t N) {
  // A byte of the form 10xxxxxx continues a character, so only the other bytes are counted: C3 A9
  // 21 is three bytes but two characters.
  std::size_t n = 0;
  for (std::size_t i = 0; i < N; ++i)
    if ((static_cast<unsigned char>(P[i]) & 0xC0) != 0x80) ++n;
  return n;
}

// Byte length of the first Count code points of P.
std::size_t PrefixBytes(const char* P, std::size_t N, std::size_t Count) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < N; ++i) {
    if ((static_cast<unsigned char>(P[i]) & 0xC0) != 0x80) {
      // Stopping at the lead byte of the next character keeps a cut from splitting a sequence: for
      // C3 A9 21 and Count 1 the result is 2. A text with Count characters or fewer is kept whole.
      if (chars == Count) return i;
      ++chars;
    }
  }
  return N;
}

// Appends the converted text of one argument, padded to Width.
void AppendPadded(String& Dest, const char* P, std::size_t N, int Width, bool Left) {
  // Without a positive width there is nothing to pad, so the count is skipped. Text wider than
  // Width is never cut here.
  std::size_t chars = Width > 0 ? CountCodePoints(P, N) : 0;
  std::size_t pad = Width > 0 && chars < static_cast<std::size_t>(Width) ? Width - chars : 0;
  if (!Left) Dest.append(pad, ' ');
  Dest.append(P, N);
  if (Left) Dest.append(pad, ' ');
}

// Digits of U in base 10 or 16 into the end of Buf; returns the start.
template <unsigned Base>
char* UnsignedDigitsIn(UInt64 U, char* End) {
  static const char kDigits[] = "0123456789ABCDEF";
  char* p = End;
  // The loop body runs before the test so that zero yields "0" rather than no digits.
  do {
    *--p = kDigits[U % Base];
    U /= Base;
  } while (U);
  return p;
}

char* UnsignedDigits(UInt64 U, unsigned Base, char* End) {
  return Base == 16 ? UnsignedDigitsIn<16>(U, End) : UnsignedDigitsIn<10>(U, End);
}

// Precision is a minimum digit count that excludes the sign, while width includes it. For -42 with
// precision 4 and width 8 there are two zeros, a length of 5 and three blanks: "   -0042".
void AppendInteger(String& Dest, bool Neg, UInt64 Magnitude, unsigned Base, int Prec, int Width, bool Left) {
  // The longest case is a 64-bit value in base 10, which has 20 digits; precision zeros go
  // straight to Dest and need no room here.
  char buf[24];
  char* end = buf + sizeof buf;
  char* p = UnsignedDigits(Magnitude, Base, end);
  std::size_t digits = static_cast<std::size_t>(end - p);
  std::size_t zeros = Prec > 0 && static_cast<std::size_t>(Prec) > digits ? Prec - digits : 0;
  std::size_t len = digits + zeros + (Neg ? 1 : 0);
  std::size_t pad = Width > 0 && static_cast<std::size_t>(Width) > len ? Width - len : 0;
  if (!Left) Dest.append(pad, ' ');
  if (Neg) Dest += '-';
  Dest.append(zeros, '0');
  Dest.append(p, digits);
  if (Left) Dest.append(pad, ' ');
}

// Reads digits or '*' at P; kNone when there is neither.
int ReadNumber(const char*& P, const char* End, const TVarRec*& Arg, const TVarRec* ArgEnd, const String& Fmt) {
  // A '*' takes its value from the argument list and moves the cursor, so it must be read before
  // the argument being converted: "%*d" with 6, 42 uses 6 as the width.
  if (P < End && *P == '*') {
    ++P;
    if (Arg >= ArgEnd) ArgumentMissing(Fmt);
    const TVarRec& a = *Arg++;
    if (a.VType == vtInteger) return a.VInteger;
    if (a.VType == vtInt64 && a.VInt64 >= INT32_MIN && a.VInt64 <= INT32_MAX) return static_cast<int>(a.VInt64);
    InvalidFormat(Fmt);
  }
  if (P >= End || *P < '0' || *P > '9') return kNone;
  Int64 n = 0;
  while (P < End && *P >= '0' && *P <= '9') {
    n = n * 10 + (*P++ - '0');
    // Checking after each digit keeps n far below the Int64 limit, however long the digit run is.
    if (n > MaxInt) InvalidFormat(Fmt);
  }
  return static_cast<int>(n);
}

void AppendString(String& Dest, const char* P, std::size_t N, int Prec, int Width, bool Left) {
  // The cut comes before the padding, so "abcdef" with precision 3 and width 5 gives "  abc".
  if (Prec >= 0) N = PrefixBytes(P, N, static_cast<std::size_t>(Prec));
  AppendPadded(Dest, P, N, Width, Left);
}

// Maps the type letter to a FloatToText format with its precision and digits, then pads the
// result. Only Extended and Currency arguments are accepted; an integer passed to %f raises
// instead of being converted.
void AppendFloat(String& Dest, const TVarRec& A, char Type, int Prec, int Width, bool Left,
                 const TFormatSettings& FS, const String& Fmt) {
  TFloatFormat format;
  int precision, digits;
  switch (Type) {
    case 'E':
      format = ffExponent;
      precision = Prec < 0 ? 15 : Prec;
      digits = 3;
      break;
    case 'F':
      format = ffFixed;
      precision = 18;
      digits = Prec < 0 ? 2 : Prec;
      break;
    case 'G':
      format = ffGeneral;
      precision = Prec < 0 ? 15 : Prec;
      digits = 0;
      break;
    case 'N':
      format = ffNumber;
      precision = 18;
      digits = Prec < 0 ? 2 : Prec;
      break;
    default:  // 'M'
      format = ffCurrency;
      precision = 18;
      digits = Prec < 0 ? FS.CurrencyDecimals : Prec;
      break;
  }
  // Larger requests are lowered without an error, so "%.30f" asks for 18 decimals.
  if (digits > 18) digits = 18;
  if (precision > 18) precision = 18;
  String text;
  if (A.VType == vtExtended)
    FloatToText(text, A.VExtended, format, precision, digits, FS);
  else if (A.VType == vtCurrency && A.VCurrency != nullptr)
    // A currency has up to 19 digits, all of them shown in the fixed formats.
    FloatToText(text, *A.VCurrency, format, Type == 'E' || Type == 'G' ? precision : 19, digits, FS);
  else
    InvalidFormat(Fmt);
  AppendPadded(Dest, text.data(), text.size(), Width, Left);
}

}  // namespace

// Uses the live process-wide settings, so a change to them shows in the next call.
String Format(const String& Fmt, TVarRecs Args) { return Format(Fmt, Args, FormatSettings()); }

String Format(const String& Fmt, TVarRecs Args, const TFormatSettings& AFormatSettings) {
  String out;
  out.reserve(Fmt.size() + 16);
  const char* p = Fmt.data();
  const char* end = p + Fmt.size();
  const TVarRec* argBegin = Args.begin();
  const TVarRec* argEnd = Args.end();
  const TVarRec* arg = argBegin;
  while (p < end) {
    // Searching by byte works on UTF-8 because '%' is ASCII and cannot occur inside a multi-byte
    // character.
    const char* pct = static_cast<const char*>(std::memchr(p, '%', static_cast<std::size_t>(end - p)));
    if (pct == nullptr) {
      out.append(p, static_cast<std::size_t>(end - p));
      break;
    }
    out.append(p, static_cast<std::size_t>(pct - p));
    p = pct + 1;
    if (p >= end) InvalidFormat(Fmt);
    // Only an adjacent pair is a literal percent sign and it uses no argument; "%5%" fails at the
    // type check below.
    if (*p == '%') {
      out += '%';
      ++p;
      continue;
    }
    // "%" [index ":"] ["-"] [width] ["." prec] type
    int width = ReadNumber(p, end, arg, argEnd, Fmt);
    bool left = false;
    // The number just read was an index, not a width. "%1:s %0:s" with "a", "b" gives "b a", and
    // later specifiers without an index continue from the new position.
    if (p < end && *p == ':') {
      ++p;
      if (width < 0) InvalidFormat(Fmt);
      // An index equal to the argument count passes here and leaves the cursor at the end, where
      // the next read of an argument raises.
      if (static_cast<std::size_t>(width) > Args.size()) ArgumentMissing(Fmt);
      arg = argBegin + width;
      width = kNone;
    }
    // Either no number came first or it was an index, so the optional '-' and the width are still
    // to be read. In "%-8d" the first read stops at '-' and this one finds 8.
    if (width == kNone) {
      if (p < end && *p == '-') {
        left = true;
        ++p;
      }
      width = ReadNumber(p, end, arg, argEnd, Fmt);
    }
    if (width < 0 && width != kNone) {  // a negative '*' width justifies left
      left = true;
      // INT32_MIN has no positive counterpart in 32 bits; MaxInt stands in and is then rejected by
      // the width limit.
      width = width == INT32_MIN ? MaxInt : -width;
    }
    int prec = kNone;
    if (p < end && *p == '.') {
      ++p;
      prec = ReadNumber(p, end, arg, argEnd, Fmt);
      // A bare point means precision 0, so "%.s" gives an empty string.
      if (prec == kNone) prec = 0;
      if (prec < 0) prec = kNone;  // a negative '*' precision means none
    }
    if (width > kMaxWidth || prec > kMaxWidth) throw EConvertError(SFormatTooWide, {Fmt});
    if (p >= end) InvalidFormat(Fmt);
    char type = *p++;
    if (type >= 'a' && type <= 'z') type = static_cast<char>(type - 32);
    // The letter is checked before an argument is taken, so a bad letter is reported as an invalid
    // format even when no arguments remain.
    switch (type) {
      case 'D': case 'U': case 'X': case 'S': case 'F': case 'E': case 'G': case 'N': case 'M': case 'P':
        break;
      default:
        InvalidFormat(Fmt);
    }
    if (arg >= argEnd) ArgumentMissing(Fmt);
    const TVarRec& a = *arg++;
    switch (type) {
      case 'D':
        // The magnitude is formed by unsigned subtraction, which is also defined for the lowest
        // Int64, whose positive value does not fit in a signed type.
        if (a.VType == vtInteger)
          AppendInteger(out, a.VInteger < 0, a.VInteger < 0 ? UInt64(0) - UInt64(Int64(a.VInteger)) : UInt64(a.VInteger),
                        10, prec, width, left);
        else if (a.VType == vtInt64)
          AppendInteger(out, a.VInt64 < 0, a.VInt64 < 0 ? UInt64(0) - UInt64(a.VInt64) : UInt64(a.VInt64), 10, prec,
                        width, left);
        else
          InvalidFormat(Fmt);
        break;
      case 'U':
      case 'X': {
        // Negative values show their two's complement, 32 or 64 bits wide.
        UInt64 u;
        // Going through Cardinal prevents sign extension: -1 prints as FFFFFFFF from an Integer
        // and as sixteen F digits from an Int64.
        if (a.VType == vtInteger)
          u = static_cast<Cardinal>(a.VInteger);
        else if (a.VType == vtInt64)
          u = static_cast<UInt64>(a.VInt64);
        else
          InvalidFormat(Fmt);
        AppendInteger(out, false, u, type == 'U' ? 10 : 16, prec, width, left);
        break;
      }
      case 'S':
        // Null string pointers count as empty text and are still padded to the width, whereas a
        // null variant pointer raises.
        switch (a.VType) {
          case vtUnicodeString:
          case vtString:
          case vtAnsiString:
          case vtWideString:
            if (a.VUnicodeString == nullptr)
              AppendString(out, "", 0, prec, width, left);
            else
              AppendString(out, a.VUnicodeString->data(), a.VUnicodeString->size(), prec, width, left);
            break;
          case vtPChar:
            if (a.VPChar == nullptr)
              AppendString(out, "", 0, prec, width, left);
            else
              AppendString(out, a.VPChar, std::strlen(a.VPChar), prec, width, left);
            break;
          case vtChar:
          case vtWideChar: {
            String c;
            AppendCodePoint(c, a.VChar);
            AppendString(out, c.data(), c.size(), prec, width, left);
            break;
          }
          case vtVariant: {
            if (a.VVariant == nullptr) InvalidFormat(Fmt);
            String v = VarToStr(*a.VVariant);
            AppendString(out, v.data(), v.size(), prec, width, left);
            break;
          }
          default:
            InvalidFormat(Fmt);
        }
        break;
      case 'P':
        // Pointers print as at least 16 hex digits, so null gives sixteen zeros. Precision has no
        // effect here.
        if (a.VType != vtPointer && a.VType != vtObject && a.VType != vtClass && a.VType != vtPChar)
          InvalidFormat(Fmt);
        {
          char buf[24];
          char* bend = buf + sizeof buf;
          char* q = UnsignedDigits(reinterpret_cast<UInt64>(a.VPointer), 16, bend);
          while (bend - q < 16) *--q = '0';
          AppendPadded(out, q, static_cast<std::size_t>(bend - q), width, left);
        }
        break;
      // Only E, F, G, N and M get this far, which lets AppendFloat treat its own default case as
      // M.
      default:
        AppendFloat(out, a, type, prec, width, left, AFormatSettings, Fmt);
        break;
    }
  }
  // Arguments left over after the last specifier are ignored.
  return out;
}

}  // namespace vx
