/*
 * Does decimal arithmetic, text conversion and formatting on packed TBcd records, and makes such a
 * value usable inside a Variant. Operations unpack a record into TDec, whose digit vector can grow
 * freely, compute there with schoolbook digit loops, let Fit round the result to what a record
 * holds, and Pack it again. Unpack is also the validity check: a malformed record raises
 * EBcdException before its digits are used. Pack checks nothing, so its callers must bring the
 * scale and digit count into range first. TFMTBcdVariantType maps variant casts and operators onto
 * the same functions; its one instance is created on first use and also touched at start-up.
 */
#include "platform/db/FMTBcd.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/db/DBConsts.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Variant.h"

namespace vx {

VX_IMPLEMENT_CLASS(EBcdException)
VX_IMPLEMENT_CLASS(EBcdOverflowException)

namespace {

// A decimal as sign, magnitude digits (most significant first, no leading
// zeros, empty for zero) and the number of those digits after the point.
struct TDec {
  bool Neg = false;
  std::vector<Byte> D;
  // May exceed the number of digits, because leading zeros are not kept: 1.05 is D = 1,0,5 with
  // Scale 2, while 0.05 is D = 5 with Scale 2.
  int Scale = 0;

  bool IsZero() const { return D.empty(); }
  // Digits before the point; 0 for values below one, such as D = 5 with Scale 2.
  int IntDigits() const { return int(D.size()) > Scale ? int(D.size()) - Scale : 0; }
};

// Rounding to a number of decimals uses rmHalfAway unless told otherwise; BcdToInt64 picks one of
// the other two.
enum TRoundMode { rmHalfAway, rmHalfEven, rmTruncate };

void StripLeading(std::vector<Byte>& D) {
  std::size_t i = 0;
  while (i < D.size() && D[i] == 0) ++i;
  if (i) D.erase(D.begin(), D.begin() + std::ptrdiff_t(i));
}

// Compares by length first, which is right only for digits without leading zeros. That is why the
// other digit routines end with StripLeading.
int CompareMag(const std::vector<Byte>& A, const std::vector<Byte>& B) {
  if (A.size() != B.size()) return A.size() < B.size() ? -1 : 1;
  for (std::size_t i = 0; i < A.size(); ++i)
    if (A[i] != B[i]) return A[i] < B[i] ? -1 : 1;
  return 0;
}

std::vector<Byte> AddMag(const std::vector<Byte>& A, const std::vector<Byte>& B) {
  // One digit more than the longer operand leaves room for the last carry, as in 99 + 1 = 100;
  // StripLeading drops it when it stays zero.
  std::vector<Byte> R(std::max(A.size(), B.size()) + 1, 0);
  int Carry = 0;
  for (std::size_t i = 0; i < R.size(); ++i) {
    int s = Carry;
    if (i < A.size()) s += A[A.size() - 1 - i];
    if (i < B.size()) s += B[B.size() - 1 - i];
    R[R.size() - 1 - i] = Byte(s % 10);
    Carry = s / 10;
  }
  StripLeading(R);
  return R;
}

// A - B for A >= B.
std::vector<Byte> SubMag(const std::vector<Byte>& A, const std::vector<Byte>& B) {
  std::vector<Byte> R(A.size(), 0);
  int Borrow = 0;
  for (std::size_t i = 0; i < A.size(); ++i) {
    // Works from the last digit backwards. With A below B the final borrow would be lost, so
    // callers compare first. Equal operands leave an empty vector, which is zero.
    int s = int(A[A.size() - 1 - i]) - Borrow - (i < B.size() ? B[B.size() - 1 - i] : 0);
    Borrow = s < 0;
    R[R.size() - 1 - i] = Byte(s < 0 ? s + 10 : s);
  }
  StripLeading(R);
  return R;
}

std::vector<Byte> MulMag(const std::vector<Byte>& A, const std::vector<Byte>& B) {
  if (A.empty() || B.empty()) return {};
  // Column sums are collected first and carried afterwards. T[0] gets no direct product, just the
  // carry, since a product has at most A.size() + B.size() digits.
  std::vector<int> T(A.size() + B.size(), 0);
  for (std::size_t i = 0; i < A.size(); ++i)
    for (std::size_t j = 0; j < B.size(); ++j) T[i + j + 1] += A[i] * B[j];
  for (std::size_t k = T.size() - 1; k > 0; --k) {
    T[k - 1] += T[k] / 10;
    T[k] %= 10;
  }
  std::vector<Byte> R(T.begin(), T.end());
  StripLeading(R);
  return R;
}

// Integer quotient of A by B (B not zero).
std::vector<Byte> DivMag(const std::vector<Byte>& A, const std::vector<Byte>& B) {
  // Long division: R is the running remainder and stays below B between steps, so each quotient
  // digit is at most 9. An empty B would never end the inner loop, because subtracting nothing
  // does not shrink R.
  std::vector<Byte> Q, R;
  for (Byte d : A) {
    R.push_back(d);
    // Needed before CompareMag: a remainder of zero followed by the next digit would otherwise
    // count as two digits long and compare as too large.
    StripLeading(R);
    Byte q = 0;
    while (CompareMag(R, B) >= 0) {
      R = SubMag(R, B);
      ++q;
    }
    Q.push_back(q);
  }
  StripLeading(Q);
  return Q;
}

// Adds decimals without changing the value: 1.5 shifted by 2 becomes digits 1500 with Scale 3.
// Zero keeps its empty vector and just gets the new scale. Places must not be negative.
void ShiftUp(TDec& X, int Places) {
  if (!X.IsZero()) X.D.insert(X.D.end(), std::size_t(Places), Byte(0));
  X.Scale += Places;
}

// Keeps Places decimals at most.
void RoundTo(TDec& X, int Places, TRoundMode Mode = rmHalfAway) {
  if (X.Scale <= Places) return;
  const std::size_t Drop = std::size_t(X.Scale - Places);
  X.Scale = Places;
  if (X.IsZero()) return;
  bool Up = false;
  // When more digits are dropped than exist, the value is below a tenth of the last kept place and
  // cannot round up. 0.05 to one decimal drops its single digit 5, rounds up and becomes 0.1;
  // 0.005 becomes zero.
  if (Mode != rmTruncate && Drop <= X.D.size()) {
    const std::size_t First = X.D.size() - Drop;
    const Byte d = X.D[First];
    if (d > 5) {
      Up = true;
    } else if (d == 5) {
      bool Rest = false;
      // An exact half is a 5 followed by nothing but zeros. For rmHalfEven any other digit after
      // the 5 puts the value above the half and rounds it up.
      for (std::size_t i = First + 1; i < X.D.size(); ++i) Rest = Rest || X.D[i] != 0;
      if (Mode == rmHalfAway || Rest)
        Up = true;
      else
        Up = First > 0 && (X.D[First - 1] & 1) != 0;
    }
  }
  if (Drop >= X.D.size())
    X.D.clear();
  else
    X.D.resize(X.D.size() - Drop);
  // The add also works on an emptied vector, giving the single digit 1. The sign is left alone, so
  // a negative value rounded to zero keeps Neg until Fit, NormalizeBcd or Pack clears it.
  if (Up) X.D = AddMag(X.D, {1});
  StripLeading(X.D);
}

// Rounds the decimals until the value has 64 digits at most.
void Fit(TDec& X) {
  // Loops because rounding can add an integer digit: 9.99... cut to 63 decimals becomes 10.00...,
  // which now has two integer digits and may keep 62 decimals. Integer digits are never rounded
  // away; too many of them raise the overflow.
  for (;;) {
    const int Int = X.IntDigits();
    if (Int > MaxFMTBcdFractionSize) throw EBcdOverflowException(SBcdOverflow);
    // The scale stops at 63 even for values below one, since the record stores it in six bits.
    const int MaxScale = std::min(MaxFMTBcdFractionSize - 1, MaxFMTBcdFractionSize - Int);
    if (X.Scale <= MaxScale) break;
    RoundTo(X, MaxScale);
  }
  if (X.IsZero()) X.Neg = false;
}

// Removes zeros after the point but not before it: 1.500 becomes 1.5, while 100 stays as it is.
// Zero ends with Scale 0.
void StripTrailing(TDec& X) {
  while (X.Scale > 0 && !X.D.empty() && X.D.back() == 0) {
    X.D.pop_back();
    --X.Scale;
  }
  if (X.IsZero()) X.Scale = 0;
}

char NibbleChar(int n) { return char(n < 10 ? '0' + n : 'A' + n - 10); }

[[noreturn]] void RaiseInvalidRecord(const TBcd& Bcd) {
  String Text;
  // Prints the raw half-bytes, with A to F for those that are no decimal digits. The limit of 64
  // guards against a Precision that is itself out of range.
  for (int i = 0; i < Bcd.Precision && i < 64; ++i)
    Text += NibbleChar(i % 2 == 0 ? Bcd.Fraction[i / 2] >> 4 : Bcd.Fraction[i / 2] & 15);
  throw EBcdException(SInvalidBcdValue, {Text});
}

TDec Unpack(const TBcd& Bcd) {
  TDec X;
  // SignSpecialPlaces holds the sign in bit 0x80 and the number of decimals in the low six bits; a
  // record with bit 0x40 set is rejected below.
  const int Places = Bcd.SignSpecialPlaces & 0x3F;
  if (Bcd.Precision > MaxFMTBcdFractionSize || (Bcd.SignSpecialPlaces & 0x40) != 0 ||
      (Bcd.Precision > 0 && Places > Bcd.Precision))
    RaiseInvalidRecord(Bcd);
  if (Bcd.Precision == 0) return X;
  X.D.reserve(Bcd.Precision);
  for (int i = 0; i < Bcd.Precision; ++i) {
    // Two digits share a byte, the earlier one in the high half.
    const int n = i % 2 == 0 ? Bcd.Fraction[i / 2] >> 4 : Bcd.Fraction[i / 2] & 15;
    if (n > 9) RaiseInvalidRecord(Bcd);
    X.D.push_back(Byte(n));
  }
  StripLeading(X.D);
  X.Scale = Places;
  // A stored negative zero is read as plain zero, so IsBcdNegative and the comparisons do not see
  // a sign on it.
  X.Neg = (Bcd.SignSpecialPlaces & 0x80) != 0 && !X.IsZero();
  return X;
}

// Precision 0 asks for the fewest digits; otherwise the digits are padded
// with leading zeros to Precision (which must hold them).
TBcd Pack(const TDec& X, int Precision = 0) {
  TBcd R;
  std::vector<Byte> Digits = X.D;
  // The scale counts too, because the record must store the zeros between the point and the first
  // digit: 0.05 needs two digits, 0 and 5. Zero with no decimals is written as the single digit 0.
  int Need = std::max<int>(int(Digits.size()), X.Scale);
  if (Need == 0) Need = 1;
  if (Precision < Need) Precision = Need;
  Digits.insert(Digits.begin(), std::size_t(Precision - int(Digits.size())), Byte(0));
  R.Precision = Byte(Precision);
  // Scale shares the byte with the sign, so it must be at most 63 here; Fit or the caller's own
  // range check sees to that.
  R.SignSpecialPlaces = Byte(X.Scale | (X.Neg && !X.IsZero() ? 0x80 : 0));
  for (int i = 0; i < Precision; ++i)
    R.Fraction[i / 2] |= Byte(i % 2 == 0 ? Digits[std::size_t(i)] << 4 : Digits[std::size_t(i)]);
  return R;
}

TDec Add(const TDec& A, const TDec& B) {
  // Both operands are brought to the same scale so that their digit vectors line up: 1.5 + 0.25
  // adds 150 and 25 to get 175 with Scale 2.
  TDec a = A, b = B;
  const int Scale = std::max(a.Scale, b.Scale);
  ShiftUp(a, Scale - a.Scale);
  ShiftUp(b, Scale - b.Scale);
  TDec R;
  R.Scale = Scale;
  if (a.Neg == b.Neg) {
    R.D = AddMag(a.D, b.D);
    // Unlike signs subtract the smaller magnitude from the larger, as SubMag requires, and the
    // larger one gives the sign. Fit then clears the sign of a zero result such as -2 + 2.
    R.Neg = a.Neg;
  } else if (CompareMag(a.D, b.D) >= 0) {
    R.D = SubMag(a.D, b.D);
    R.Neg = a.Neg;
  } else {
    R.D = SubMag(b.D, a.D);
    R.Neg = b.Neg;
  }
  Fit(R);
  return R;
}

int Compare(const TDec& A, const TDec& B) {
  // Zeros are equal whatever their scales or signs; this has to come before the sign test.
  if (A.IsZero() && B.IsZero()) return 0;
  if (A.Neg != B.Neg) return A.Neg ? -1 : 1;
  TDec a = A, b = B;
  const int Scale = std::max(a.Scale, b.Scale);
  ShiftUp(a, Scale - a.Scale);
  ShiftUp(b, Scale - b.Scale);
  const int c = CompareMag(a.D, b.D);
  return A.Neg ? -c : c;
}

// The digits of the integer part ("0" for none) and of Places decimals.
void SplitDigits(const TDec& X, int Places, String& IntPart, String& FracPart) {
  TDec Y = X;
  RoundTo(Y, Places);
  ShiftUp(Y, Places - Y.Scale);
  String All;
  for (Byte d : Y.D) All += char('0' + d);
  // Pads so that at least one integer digit remains: 0.05 with two places has just the digit 5,
  // becomes "005" and splits into "0" and "05".
  if (int(All.size()) < Places + 1) All.insert(0, std::size_t(Places + 1 - int(All.size())), '0');
  IntPart = All.substr(0, All.size() - std::size_t(Places));
  FracPart = All.substr(All.size() - std::size_t(Places));
}

String PlainText(const TDec& X, const String& DecSep) {
  TDec Y = X;
  StripTrailing(Y);
  String I, F;
  SplitDigits(Y, Y.Scale, I, F);
  String R = Y.Neg && !Y.IsZero() ? "-" : "";
  R += I;
  if (!F.empty()) R += DecSep + F;
  return R;
}

// Parses text; false for text that is no number. Overflow is reported by Fit.
bool Parse(const String& Text, const String& DecSep, TDec& X) {
  // Accepts an optional sign, digits with at most one separator, and an optional exponent; both
  // ".5" and "5." are numbers. X has no digit limit yet, so callers that pack it run Fit first.
  String S = Trim(Text);
  std::size_t i = 0;
  X = TDec();
  if (i < S.size() && (S[i] == '-' || S[i] == '+')) X.Neg = S[i++] == '-';
  bool AnyDigit = false, Point = false;
  for (; i < S.size(); ++i) {
    const char c = S[i];
    if (c >= '0' && c <= '9') {
      AnyDigit = true;
      X.D.push_back(Byte(c - '0'));
      if (Point) ++X.Scale;
    } else if (!Point && !DecSep.empty() && S.compare(i, DecSep.size(), DecSep) == 0) {
      Point = true;
      // The separator can be longer than one byte; the loop's own increment covers its last byte.
      i += DecSep.size() - 1;
    } else {
      break;
    }
  }
  if (!AnyDigit) return false;
  if (i < S.size()) {
    if (S[i] != 'e' && S[i] != 'E') return false;
    ++i;
    bool ExpNeg = false;
    if (i < S.size() && (S[i] == '-' || S[i] == '+')) ExpNeg = S[i++] == '-';
    if (i >= S.size()) return false;
    int Exp = 0;
    for (; i < S.size(); ++i) {
      if (S[i] < '0' || S[i] > '9') return false;
      Exp = Exp * 10 + (S[i] - '0');
      // Tested after each digit, so Exp cannot overflow, and the number of zeros ShiftUp may
      // append below stays bounded.
      if (Exp > 10000) return false;
    }
    // The exponent just moves the point: "12.5e3" has digits 125 and Scale 1, gets Scale -2, and
    // ShiftUp turns that into 12500 with Scale 0.
    X.Scale += ExpNeg ? Exp : -Exp;
  }
  StripLeading(X.D);
  if (X.Scale < 0) ShiftUp(X, -X.Scale);
  if (X.IsZero()) X.Neg = false;
  return true;
}

String DecSepOf(const TFormatSettings& Settings) { return CharToStr(Settings.DecimalSeparator); }

TDec FromInt64(Int64 Value) {
  TDec X;
  X.Neg = Value < 0;
  // Negating in unsigned arithmetic gives the right magnitude for the lowest Int64 too, which has
  // no positive counterpart.
  UInt64 m = Value < 0 ? UInt64(0) - UInt64(Value) : UInt64(Value);
  while (m) {
    X.D.insert(X.D.begin(), Byte(m % 10));
    m /= 10;
  }
  return X;
}

// The integer part as Int64, or false when it does not fit.
bool ToInt64(const TDec& X, Int64& Value) {
  // A value that still has a scale is refused, not truncated, so callers set Scale to 0 first.
  // Nineteen digits always fit in UInt64, which keeps the sum below from wrapping.
  if (X.Scale != 0 || X.D.size() > 19) return false;
  UInt64 m = 0;
  for (Byte d : X.D) m = m * 10 + d;
  // The digits are 2^63, the magnitude of the lowest Int64. It is allowed here and then refused
  // for positive values by the next test.
  if (X.D.size() == 19 && CompareMag(X.D, {9, 2, 2, 3, 3, 7, 2, 0, 3, 6, 8, 5, 4, 7, 7, 5, 8, 0, 8}) > 0)
    return false;
  if (!X.Neg && m > UInt64(INT64_MAX)) return false;
  Value = X.Neg ? Int64(UInt64(0) - m) : Int64(m);
  return true;
}

String Group(const String& IntPart, const String& Sep) {
  if (Sep.empty() || IntPart.size() <= 3) return IntPart;
  String R;
  const std::size_t Lead = IntPart.size() % 3;
  for (std::size_t i = 0; i < IntPart.size(); ++i) {
    if (i > 0 && (i - Lead) % 3 == 0) R += Sep;
    R += IntPart[i];
  }
  return R;
}

// Number carries no sign; Neg alone decides where the minus or the brackets go. Format numbers
// without a case of their own fall to the default, so 1.50 with "$" gives "$1.50" or "($1.50)".
String CurrencyText(const String& Number, bool Neg, const TFormatSettings& F) {
  const String& C = F.CurrencyString;
  if (!Neg) {
    switch (F.CurrencyFormat) {
      case 1: return Number + C;
      case 2: return C + " " + Number;
      case 3: return Number + " " + C;
      default: return C + Number;
    }
  }
  switch (F.NegCurrFormat) {
    case 1: return "-" + C + Number;
    case 2: return C + "-" + Number;
    case 3: return C + Number + "-";
    case 4: return "(" + Number + C + ")";
    case 5: return "-" + Number + C;
    case 6: return Number + "-" + C;
    case 7: return Number + C + "-";
    case 8: return "-" + Number + " " + C;
    case 9: return "-" + C + " " + Number;
    case 10: return Number + " " + C + "-";
    case 11: return C + " " + Number + "-";
    case 12: return C + " -" + Number;
    case 13: return Number + "- " + C;
    case 14: return "(" + C + " " + Number + ")";
    case 15: return "(" + Number + " " + C + ")";
    default: return "(" + C + Number + ")";
  }
}

// One section of a FormatBCD mask.
String FormatSection(const String& Mask, const TDec& X, bool WithSign, const TFormatSettings& F) {
  // The first pass only measures the mask. Integer placeholders count as mandatory from the first
  // 0 on, decimals up to the last 0: "#,##0.0#" asks for one integer digit and one to two
  // decimals.
  int IntZeros = 0, FracMax = 0, FracZeros = 0;
  bool Point = false, Thousands = false, SeenZero = false;
  for (std::size_t i = 0; i < Mask.size(); ++i) {
    const char c = Mask[i];
    if (c == '\'' || c == '"') {
      const std::size_t e = Mask.find(c, i + 1);
      i = e == String::npos ? Mask.size() : e;
    } else if (c == '.') {
      Point = true;
    } else if (c == ',') {
      Thousands = true;
    } else if (c == '0' || c == '#') {
      if (Point) {
        ++FracMax;
        if (c == '0') FracZeros = FracMax;
      } else {
        if (c == '0') SeenZero = true;
        if (SeenZero) ++IntZeros;
      }
    }
  }
  String I, Fr;
  // Rounds to the most decimals the mask shows, then drops trailing zeros down to the mandatory
  // ones: 2.5 under "0.00#" gives "2.50".
  SplitDigits(X, FracMax, I, Fr);
  while (int(Fr.size()) > FracZeros && Fr.back() == '0') Fr.pop_back();
  // Judged after rounding, so -0.001 under "0.00" prints "0.00" without a minus.
  const bool Zero = I.find_first_not_of('0') == String::npos && Fr.find_first_not_of('0') == String::npos;
  // Removes even a lone "0"; the padding in the next step restores it if the mask has a mandatory
  // digit. Thus 0.5 prints ".5" under "#.0" and "0.5" under "0.0".
  I.erase(0, std::min(I.find_first_not_of('0'), I.size()));
  if (int(I.size()) < IntZeros) I.insert(0, std::size_t(IntZeros - int(I.size())), '0');
  if (Thousands) I = Group(I, CharToStr(F.ThousandSeparator));
  // The minus goes before the whole section, literal text included: -5 under "'USD '0" gives "-USD
  // 5".
  String R = WithSign && X.Neg && !Zero ? "-" : "";
  bool IntDone = false, FracDone = false, InFrac = false;
  for (std::size_t i = 0; i < Mask.size(); ++i) {
    const char c = Mask[i];
    if (c == '\'' || c == '"') {
      const std::size_t e = Mask.find(c, i + 1);
      R += Mask.substr(i + 1, (e == String::npos ? Mask.size() : e) - i - 1);
      i = e == String::npos ? Mask.size() : e;
    } else if (c == '0' || c == '#') {
      // The first integer placeholder writes all integer digits, so none are lost when the number
      // is longer than the mask. Later placeholders write nothing.
      if (!InFrac && !IntDone) {
        R += I;
        IntDone = true;
      } else if (InFrac && !FracDone) {
        R += Fr;
        FracDone = true;
      }
    } else if (c == '.') {
      // A mask that starts with the point still shows the integer digits.
      if (!IntDone) {
        R += I;
        IntDone = true;
      }
      if (!InFrac && !Fr.empty()) R += DecSepOf(F);
      InFrac = true;
    } else if (c != ',') {
      R += c;
    }
  }
  return R;
}

}  // namespace

// ---------------------------------------------------------------------------
// Arithmetic

void BcdAdd(const TBcd& BcdIn1, const TBcd& BcdIn2, TBcd& BcdOut) {
  // The result is complete before BcdOut is assigned, so BcdOut may be the same record as an
  // operand.
  BcdOut = Pack(Add(Unpack(BcdIn1), Unpack(BcdIn2)));
}

void BcdSubtract(const TBcd& BcdIn1, const TBcd& BcdIn2, TBcd& BcdOut) {
  TDec B = Unpack(BcdIn2);
  B.Neg = !B.Neg && !B.IsZero();
  BcdOut = Pack(Add(Unpack(BcdIn1), B));
}

void BcdMultiply(const TBcd& BcdIn1, const TBcd& BcdIn2, TBcd& BcdOut) {
  const TDec A = Unpack(BcdIn1), B = Unpack(BcdIn2);
  TDec R;
  R.D = MulMag(A.D, B.D);
  // Scales add up: 1.5 * 0.25 is 15 * 25 = 375 with Scale 3. The sum can reach 126, which Fit
  // reduces. Trailing zeros are kept, unlike in BcdDivide.
  R.Scale = A.Scale + B.Scale;
  R.Neg = A.Neg != B.Neg;
  Fit(R);
  BcdOut = Pack(R);
}

void BcdDivide(const TBcd& Dividend, const TBcd& Divisor, TBcd& BcdOut) {
  const TDec A = Unpack(Dividend), B = Unpack(Divisor);
  // Must come before DivMag, which does not end for a zero divisor.
  if (B.IsZero()) throw EZeroDivide(SDivByZero);
  // A / B = (A.D * 10^k / B.D) * 10^-(A.Scale - B.Scale + k); k gives 64
  // decimals and more, which Fit rounds to what the record holds.
  const int k = MaxFMTBcdFractionSize + std::max(0, B.Scale - A.Scale) + int(B.D.size());
  TDec R;
  std::vector<Byte> N = A.D;
  N.insert(N.end(), std::size_t(k), Byte(0));
  R.D = DivMag(N, B.D);
  // For 1 / 8 k is 65, so the quotient is 125 followed by 62 zeros with Scale 65, and the steps
  // below make it 0.125. DivMag's truncation does no harm here, since rounding half away looks at
  // the first dropped digit alone.
  R.Scale = A.Scale - B.Scale + k;
  R.Neg = A.Neg != B.Neg;
  Fit(R);
  StripTrailing(R);
  BcdOut = Pack(R);
}

TBcd BcdAdd(const TBcd& A, const TBcd& B) {
  TBcd R;
  BcdAdd(A, B, R);
  return R;
}

TBcd BcdSubtract(const TBcd& A, const TBcd& B) {
  TBcd R;
  BcdSubtract(A, B, R);
  return R;
}

TBcd BcdMultiply(const TBcd& A, const TBcd& B) {
  TBcd R;
  BcdMultiply(A, B, R);
  return R;
}

TBcd BcdDivide(const TBcd& A, const TBcd& B) {
  TBcd R;
  BcdDivide(A, B, R);
  return R;
}

void BcdNegate(TBcd& Bcd) {
  TDec X = Unpack(Bcd);
  if (X.IsZero()) return;
  // Flips the sign bit in place, so the stored precision, leading zeros and decimals stay as they
  // were.
  Bcd.SignSpecialPlaces ^= 0x80;
}

Integer BcdCompare(const TBcd& Bcd1, const TBcd& Bcd2) { return Compare(Unpack(Bcd1), Unpack(Bcd2)); }

bool IsBcdNegative(const TBcd& Bcd) { return Unpack(Bcd).Neg; }

bool IsBcdZero(const TBcd& Bcd) { return Unpack(Bcd).IsZero(); }

Word BcdPrecision(const TBcd& Bcd) { return Word(Unpack(Bcd).IntDigits()); }

Word BcdScale(const TBcd& Bcd) {
  // Called for its check alone, so that a malformed record raises. The result is the stored number
  // of decimals, trailing zeros included.
  Unpack(Bcd);
  return Word(Bcd.SignSpecialPlaces & 0x3F);
}

// Gives a record exactly Precision digits and Places decimals: 1.5 with 5 and 2 is stored as
// 00150. On false OutBcd is untouched; a malformed InBcd raises instead.
bool NormalizeBcd(const TBcd& InBcd, TBcd& OutBcd, Word Precision, Word Places) {
  if (Precision < 1 || Precision > MaxFMTBcdFractionSize || Places > Precision ||
      Places >= MaxFMTBcdFractionSize)
    return false;
  TDec X = Unpack(InBcd);
  RoundTo(X, Places);
  ShiftUp(X, Places - X.Scale);
  // Tested after rounding, which can add a digit: 9.99 with Precision 2 and Places 1 becomes 10.0,
  // and its two integer digits no longer fit.
  if (X.IntDigits() > Precision - Places) return false;
  if (X.IsZero()) X.Neg = false;
  OutBcd = Pack(X, Precision);
  return true;
}

// ---------------------------------------------------------------------------
// Text

String BcdToStr(const TBcd& Bcd) { return BcdToStr(Bcd, FormatSettings()); }

String BcdToStr(const TBcd& Bcd, const TFormatSettings& AFormatSettings) {
  return PlainText(Unpack(Bcd), DecSepOf(AFormatSettings));
}

TBcd StrToBcd(const String& S) { return StrToBcd(S, FormatSettings()); }

TBcd StrToBcd(const String& S, const TFormatSettings& AFormatSettings) {
  TDec X;
  if (!Parse(S, DecSepOf(AFormatSettings), X)) throw EBcdException(SInvalidBcdValue, {S});
  Fit(X);
  return Pack(X);
}

bool TryStrToBcd(const String& S, TBcd& Bcd) { return TryStrToBcd(S, Bcd, FormatSettings()); }

bool TryStrToBcd(const String& S, TBcd& Bcd, const TFormatSettings& AFormatSettings) {
  TDec X;
  if (!Parse(S, DecSepOf(AFormatSettings), X) || X.IntDigits() > MaxFMTBcdFractionSize) return false;
  Fit(X);
  Bcd = Pack(X);
  return true;
}

// ---------------------------------------------------------------------------
// Numbers

Double BcdToDouble(const TBcd& Bcd) {
  // Going through text lets from_chars do one correct rounding to the nearest Double; the fixed
  // "." keeps it independent of the format settings.
  const String S = PlainText(Unpack(Bcd), ".");
  Double R = 0;
  std::from_chars(S.data(), S.data() + S.size(), R);
  return R;
}

TBcd DoubleToBcd(Double Value) {
  char Buf[64];
  if (!std::isfinite(Value)) {
    const String Text = std::isnan(Value) ? "NAN" : Value > 0 ? "INF" : "-INF";
    throw EBcdException(SInvalidBcdValue, {Text});
  }
  // Fifteen significant digits turn 0.1 into exactly 0.1 and not into its long binary expansion.
  // Large values come with an exponent, which Parse understands; 1e300 then raises the overflow in
  // Fit, and 1e-300 rounds to zero.
  auto Res = std::to_chars(Buf, Buf + sizeof Buf, Value, std::chars_format::general, 15);
  TDec X;
  Parse(String(Buf, Res.ptr), ".", X);
  Fit(X);
  return Pack(X);
}

void DoubleToBcd(Double Value, TBcd& Bcd) { Bcd = DoubleToBcd(Value); }

bool BcdToCurr(const TBcd& Bcd, Currency& Curr) {
  TDec X = Unpack(Bcd);
  RoundTo(X, 4);
  ShiftUp(X, 4 - X.Scale);
  // Rereads the digits as a count of ten-thousandths, the raw form of Currency: 12.34567 rounds to
  // 12.3457 and gives 123457. Curr is not written when that does not fit in Int64.
  X.Scale = 0;
  Int64 Raw;
  if (!ToInt64(X, Raw)) return false;
  Curr = Currency::FromRaw(Raw);
  return true;
}

Currency BcdToCurrency(const TBcd& Bcd) {
  Currency C;
  if (!BcdToCurr(Bcd, C)) throw EBcdOverflowException(SBcdOverflow);
  return C;
}

bool CurrToBCD(const Currency& Curr, TBcd& Bcd, Integer Precision, Integer Decimals) {
  if (Precision < 1 || Precision > MaxFMTBcdFractionSize || Decimals < 0 || Decimals > Precision)
    return false;
  TDec X = FromInt64(Curr.Raw());
  X.Scale = 4;
  if (X.IsZero()) X.Scale = 0;
  return NormalizeBcd(Pack(X), Bcd, Word(Precision), Word(Decimals));
}

Int64 BcdToInt64(const TBcd& Bcd, bool Truncate) {
  TDec X = Unpack(Bcd);
  // Without Truncate an exact half goes to the even neighbour, unlike the other roundings here:
  // 2.5 gives 2 and 3.5 gives 4. Truncate cuts toward zero, so -2.7 gives -2.
  RoundTo(X, 0, Truncate ? rmTruncate : rmHalfEven);
  if (X.IsZero()) return 0;
  Int64 R;
  if (!ToInt64(X, R)) throw EBcdOverflowException(SBcdOverflow);
  return R;
}

Integer BcdToInteger(const TBcd& Bcd, bool Truncate) {
  const Int64 R = BcdToInt64(Bcd, Truncate);
  if (R < INT32_MIN || R > INT32_MAX) throw EBcdOverflowException(SBcdOverflow);
  return Integer(R);
}

TBcd IntegerToBcd(Integer Value) { return Pack(FromInt64(Value)); }

TBcd Int64ToBcd(Int64 Value) { return Pack(FromInt64(Value)); }

// ---------------------------------------------------------------------------
// Formatting

String FormatBCD(const String& Format, const TBcd& Bcd) { return FormatBCD(Format, Bcd, FormatSettings()); }

String FormatBCD(const String& Format, const TBcd& Bcd, const TFormatSettings& AFormatSettings) {
  const TDec X = Unpack(Bcd);
  if (Format.empty()) return PlainText(X, DecSepOf(AFormatSettings));
  std::vector<String> Sections(1);
  bool Exponent = false;
  for (std::size_t i = 0; i < Format.size(); ++i) {
    const char c = Format[i];
    if (c == '\'' || c == '"') {
      const std::size_t e = Format.find(c, i + 1);
      const std::size_t End = e == String::npos ? Format.size() : e + 1;
      // Quoted text is copied with its quotes, so that a ";" or "E+" inside it has no effect here
      // and FormatSection still sees it as literal. An unclosed quote runs to the end.
      Sections.back() += Format.substr(i, End - i);
      i = End - 1;
    } else if (c == ';') {
      Sections.emplace_back();
    } else {
      if ((c == 'E' || c == 'e') && i + 1 < Format.size() && (Format[i + 1] == '+' || Format[i + 1] == '-'))
        Exponent = true;
      Sections.back() += c;
    }
  }
  // Scientific masks go through Double and so have no more than its precision.
  if (Exponent) return FormatFloat(Format, BcdToDouble(Bcd), AFormatSettings);
  // Looks at the exact value, not the rounded one: 0.001 under "0.00;;none" uses the first section
  // and prints "0.00".
  if (X.IsZero() && Sections.size() >= 3 && !Sections[2].empty())
    return FormatSection(Sections[2], X, false, AFormatSettings);
  // The negative section supplies its own sign or brackets, hence no automatic minus. If it is
  // empty, the first section is used with one.
  if (X.Neg && Sections.size() >= 2 && !Sections[1].empty())
    return FormatSection(Sections[1], X, false, AFormatSettings);
  return FormatSection(Sections[0], X, true, AFormatSettings);
}

String BcdToStrF(const TBcd& Bcd, TFloatFormat Format, Integer Precision, Integer Digits) {
  return BcdToStrF(Bcd, Format, Precision, Digits, FormatSettings());
}

String BcdToStrF(const TBcd& Bcd, TFloatFormat Format, Integer Precision, Integer Digits,
                 const TFormatSettings& AFormatSettings) {
  const TDec X = Unpack(Bcd);
  Precision = std::clamp(Precision, 1, MaxFMTBcdFractionSize);
  Digits = std::clamp(Digits, 0, MaxFMTBcdFractionSize - 1);
  // Cases not handled digit by digit are left to FloatToStrF, at the precision of a Double.
  const auto Fallback = [&] {
    return FloatToStrF(BcdToDouble(Bcd), Format, std::min(Precision, 18), Digits, AFormatSettings);
  };
  if (Format == ffExponent || X.IntDigits() > Precision) return Fallback();
  const String Sep = DecSepOf(AFormatSettings);
  if (Format == ffGeneral) {
    // Precision counts significant digits; below 1 they start after the
    // leading zeros of the decimals.
    const int LeadingZeros = X.IntDigits() > 0 || X.IsZero() ? 0 : X.Scale - int(X.D.size());
    if (LeadingZeros > 4) return Fallback();
    TDec Y = X;
    // For 0.00123 there are two leading zeros, so Precision 2 keeps four decimals and gives
    // 0.0012.
    RoundTo(Y, X.IntDigits() > 0 ? Precision - X.IntDigits() : Precision + LeadingZeros);
    // Rounding may have added a digit: 99.9 with Precision 2 becomes 100, which needs three.
    if (Y.IntDigits() > Precision) return Fallback();
    return PlainText(Y, Sep);
  }
  if (Format != ffFixed && Format != ffNumber && Format != ffCurrency) return Fallback();
  String I, F;
  SplitDigits(X, Digits, I, F);
  // Taken from the rounded digits, so -0.004 with two decimals shows no minus.
  const bool Neg = X.Neg && (I.find_first_not_of('0') != String::npos || F.find_first_not_of('0') != String::npos);
  if (Format != ffFixed) I = Group(I, CharToStr(AFormatSettings.ThousandSeparator));
  String Number = I;
  if (!F.empty()) Number += Sep + F;
  if (Format == ffCurrency) return CurrencyText(Number, Neg, AFormatSettings);
  return Neg ? "-" + Number : Number;
}

// ---------------------------------------------------------------------------
// The Variant type

namespace {

class TFMTBcdData : public TCustomVariantData {
 public:
  explicit TFMTBcdData(const TBcd& AValue) : Value(AValue) {}
  std::unique_ptr<TCustomVariantData> Clone() const override { return std::make_unique<TFMTBcdData>(Value); }
  TBcd Value;
};

}  // namespace

class TFMTBcdVariantType : public TCustomVariantType {
  VX_CLASS(TFMTBcdVariantType, TCustomVariantType)
 public:
  TFMTBcdVariantType() = default;

  // Does not check the type: V must already hold a value of this variant type. The reference
  // points into V's data, so it must not be used after V is reassigned.
  static const TBcd& ValueOf(const Variant& V) {
    const TCustomVariantData* Data = V.CustomData();
    return static_cast<const TFMTBcdData*>(Data)->Value;
  }
  Variant Make(const TBcd& Bcd) const { return Variant::FromCustom(VarType(), std::make_unique<TFMTBcdData>(Bcd)); }

  void Cast(Variant& Dest, const Variant& Source) override {
    const TVarType T = Source.VType();
    switch (T) {
      case varEmpty: Dest = Make(NullBcd()); return;
      case varNull: Dest = Null(); return;
      case varSmallint: case varInteger: case varShortInt: case varByte: case varWord:
      case varLongWord: case varInt64: case varBoolean:
        Dest = Make(Int64ToBcd(Source.AsInt64()));
        return;
      case varUInt64:
        // Goes through decimal text because the upper half of the UInt64 range does not fit in
        // Int64.
        Dest = Make(StrToBcd(Source.AsString(), TFormatSettings::Invariant()));
        return;
      case varSingle: case varDouble: case varDate:
        Dest = Make(DoubleToBcd(Source.AsDouble()));
        return;
      case varCurrency: {
        // Converts from the raw ten-thousandths without passing through Double, so no digit is
        // lost; 1.5000 is stored as 1.5.
        TDec X = FromInt64(Source.AsCurrency().Raw());
        X.Scale = 4;
        StripTrailing(X);
        Dest = Make(Pack(X));
        return;
      }
      default:
        if (VarIsStr(Source)) {
          TBcd B;
          // Text is read with the current format settings, so the decimal separator expected here
          // follows them.
          if (!TryStrToBcd(Source.AsString(), B)) RaiseCastError();
          Dest = Make(B);
          return;
        }
        if (T == VarType()) {
          Dest = Source;
          return;
        }
        RaiseCastError();
    }
  }

  void CastTo(Variant& Dest, const Variant& Source, TVarType AVarType) override {
    const TBcd& B = ValueOf(Source);
    switch (AVarType) {
      case varEmpty: Dest = Variant(); return;
      case varNull: Dest = Null(); return;
      case varOleStr: case varString: case varUString:
        Dest = VarAsType(Variant(BcdToStr(B)), AVarType);
        return;
      case varSingle: case varDouble: case varDate:
        Dest = VarAsType(Variant(BcdToDouble(B)), AVarType);
        return;
      case varCurrency: {
        Currency C;
        if (!BcdToCurr(B, C)) throw EVariantOverflowError(SVarOverflow);
        Dest = Variant(C);
        return;
      }
      case varBoolean: Dest = Variant(!IsBcdZero(B)); return;
      case varSmallint: case varInteger: case varShortInt: case varByte: case varWord:
      case varLongWord: case varInt64: case varUInt64: {
        Int64 R;
        try {
          // Fractions round half to even, the default of BcdToInt64. Its overflow is rethrown as
          // the variant error, as in the Currency case.
          R = BcdToInt64(B);
        } catch (const EBcdOverflowException&) {
          throw EVariantOverflowError(SVarOverflow);
        }
        Dest = VarAsType(Variant(R), AVarType);
        return;
      }
      default: RaiseCastError();
    }
  }

  void BinaryOp(Variant& Left, const Variant& Right, TVarOp Operator) override {
    const TBcd& A = ValueOf(Left);
    const TBcd& B = ValueOf(Right);
    TBcd R;
    switch (Operator) {
      case opAdd: BcdAdd(A, B, R); break;
      case opSubtract: BcdSubtract(A, B, R); break;
      case opMultiply: BcdMultiply(A, B, R); break;
      case opDivide: BcdDivide(A, B, R); break;
      default: RaiseInvalidOp();
    }
    // A refers to data owned by Left, so the result is built in R and Left is replaced last.
    Left = Make(R);
  }

  void UnaryOp(Variant& Right, TVarOp Operator) override {
    if (Operator != opNegate) RaiseInvalidOp();
    TBcd B = ValueOf(Right);
    BcdNegate(B);
    Right = Make(B);
  }

  void Compare(const Variant& Left, const Variant& Right, TVarCompareResult& Relationship) override {
    const Integer c = BcdCompare(ValueOf(Left), ValueOf(Right));
    Relationship = c < 0 ? crLessThan : c > 0 ? crGreaterThan : crEqual;
  }
};

VX_IMPLEMENT_CLASS(TFMTBcdVariantType)

namespace {

TFMTBcdVariantType& BcdVariantType() {
  // Built on the first call, so it is ready even if another unit's start-up code asks for the type
  // before this unit's globals are set.
  static TFMTBcdVariantType Instance;
  return Instance;
}

// Registers the type at start-up so that its code does not depend on which
// unit asks first.
const TVarType GBcdVarType = BcdVariantType().VarType();

}  // namespace

TVarType VarFMTBcd() {
  (void)GBcdVarType;
  // Asks the instance rather than returning GBcdVarType, which may still be unset during another
  // unit's start-up.
  return BcdVariantType().VarType();
}

Variant VarFMTBcdCreate(const TBcd& Bcd) {
  // Called for its check alone: a malformed record raises here and not at some later use of the
  // variant.
  Unpack(Bcd);
  return BcdVariantType().Make(Bcd);
}

Variant VarFMTBcdCreate(const String& AValue, Word Precision, Word Scale) {
  TBcd B;
  // Rounds to Scale decimals, so "123.456" with 5 and 2 holds 123.46. A Precision or Scale outside
  // the allowed range raises the same overflow error as a value that does not fit.
  if (!NormalizeBcd(StrToBcd(AValue), B, Precision, Scale)) throw EBcdOverflowException(SBcdOverflow);
  return BcdVariantType().Make(B);
}

Variant VarFMTBcdCreate(Double AValue, Word Precision, Word Scale) {
  TBcd B;
  if (!NormalizeBcd(DoubleToBcd(AValue), B, Precision, Scale)) throw EBcdOverflowException(SBcdOverflow);
  return BcdVariantType().Make(B);
}

bool VarIsFMTBcd(const Variant& V) { return V.VType() == VarFMTBcd(); }

TBcd VarToBcd(const Variant& V) {
  if (VarIsFMTBcd(V)) return TFMTBcdVariantType::ValueOf(V);
  const Variant R = VarAsType(V, VarFMTBcd());
  // Cast answers Null for Null, so the type has to be tested again before ValueOf, which does not
  // look.
  if (!VarIsFMTBcd(R)) throw EVariantTypeCastError(SInvalidVarCast);
  return TFMTBcdVariantType::ValueOf(R);
}

}  // namespace vx
