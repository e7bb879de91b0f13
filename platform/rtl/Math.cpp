/*
 * Rounds, divides, compares and raises numbers to powers with fixed rules for halves, range and
 * error reporting. Extended roundings produce a whole long double first and then pass through one
 * range-checked conversion, so an out-of-range value raises instead of reaching an undefined cast.
 * Decimal rounding works on the digits of the value as text, with the rule for halves as a
 * parameter. The functions share no mutable state and can be called in any order.
 */
#include "platform/rtl/Math.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/rtl/RtlConsts.h"

namespace vx {

VX_IMPLEMENT_CLASS(EInvalidArgument)

namespace {

constexpr long double TwoPow63 = 9223372036854775808.0L;

[[noreturn]] void InvalidOp() { throw EInvalidOp(SInvalidOp); }

// The integral value nearest to X, halves to even. X is finite.
long double RoundHalfEven(long double X) {
  // Floor keeps diff in 0..1 for negative values too: -2.5 gives f = -3 and diff = 0.5, and since
  // -3 is odd the result is -2.
  long double f = std::floor(X);
  long double diff = X - f;  // exact: f and X share the exponent range
  if (diff > 0.5L || (diff == 0.5L && std::fmod(f, 2.0L) != 0)) f += 1;
  return f;
}

Int64 ToInt64(long double X) {
  // The upper bound is exclusive because 2^63 itself does not fit Int64. Writing the test as a
  // negated conjunction makes NaN fail it as well.
  if (!(X >= -TwoPow63 && X < TwoPow63)) InvalidOp();
  return static_cast<Int64>(X);
}

Integer ToInteger(long double X) {
  // Both bounds are inclusive because callers pass values already made whole by ceil or floor.
  if (!(X >= -2147483648.0L && X <= 2147483647.0L)) InvalidOp();
  return static_cast<Integer>(X);
}

enum THalfRule { hrToEven, hrAwayFromZero };

// Value rounded to a multiple of 10^Digit, deciding on the shortest decimal
// digits of Value rather than on its binary expansion, so that a value written
// as a half is treated as one. The result is the double nearest to the
// rounded decimal.
Double RoundDecimal(Double Value, TRoundToRange Digit, THalfRule Rule) {
  if (Digit < MinRoundToDigit || Digit > MaxRoundToDigit) throw ERangeError(SRangeError);
  if (!std::isfinite(Value)) InvalidOp();
  if (Value == 0) return Value;

  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, Value, std::chars_format::scientific);
  std::string text(buf, res.ptr);  // [-]d[.ddd]e(+|-)xx
  bool negative = text[0] == '-';
  std::size_t ePos = text.find('e');
  std::string digits;
  // With the point dropped, digits[0] stands at place 10^exponent and each later digit one place
  // lower.
  for (std::size_t i = negative ? 1 : 0; i < ePos; ++i)
    if (text[i] != '.') digits += text[i];
  int exponent = std::atoi(text.c_str() + ePos + 1);

  // Digits at places 10^exponent .. 10^Digit are kept.
  int kept = exponent - Digit + 1;
  if (kept >= static_cast<int>(digits.size())) return Value;  // nothing below 10^Digit
  if (kept < 0) return 0.0;                                    // below a tenth of the unit

  std::string head = digits.substr(0, kept);
  // Never empty, since kept is below digits.size() here, so tail[0] can be read.
  std::string tail = digits.substr(kept);
  bool up;
  if (tail[0] != '5') {
    up = tail[0] > '5';
  } else if (tail.find_first_not_of('0', 1) != std::string::npos) {
    up = true;
  } else if (Rule == hrAwayFromZero) {
    up = true;
  } else {
    // An empty head counts as zero, which is even, so 0.05 at Digit -1 becomes 0.
    up = !head.empty() && ((head.back() - '0') % 2 != 0);
  }
  if (up) {
    // The carry runs left through nines: 9.995 at Digit -2 has head "999", which becomes "000" and
    // then "1000", read back as 1000e-2 = 10.
    int i = static_cast<int>(head.size()) - 1;
    while (i >= 0 && head[i] == '9') head[i--] = '0';
    if (i >= 0)
      ++head[i];
    else
      head.insert(head.begin(), '1');
  }
  // Reached when kept is 0 and the tail did not round up; from_chars needs at least one digit.
  if (head.empty()) return 0.0;

  // Parsing the decimal text rounds once, to the nearest double, where scaling by a power of ten
  // could add an error of its own.
  std::string out = (negative ? "-" : "") + head + "e" + std::to_string(Digit);
  Double result = 0;
  auto parsed = std::from_chars(out.data(), out.data() + out.size(), result);
  if (parsed.ec == std::errc::result_out_of_range) throw EOverflow(SOverflow);
  return result;
}

}  // namespace

Int64 Round(Extended X) {
  if (!std::isfinite(X)) InvalidOp();
  return ToInt64(RoundHalfEven(X));
}

Int64 Trunc(Extended X) {
  if (!std::isfinite(X)) InvalidOp();
  return ToInt64(std::trunc(X));
}

Extended Int(Extended X) { return std::trunc(X); }

Extended Frac(Extended X) { return X - std::trunc(X); }

Integer Ceil(Extended X) {
  if (!std::isfinite(X)) InvalidOp();
  return ToInteger(std::ceil(X));
}

Integer Floor(Extended X) {
  if (!std::isfinite(X)) InvalidOp();
  return ToInteger(std::floor(X));
}

Int64 Ceil64(Extended X) {
  if (!std::isfinite(X)) InvalidOp();
  return ToInt64(std::ceil(X));
}

Int64 Floor64(Extended X) {
  if (!std::isfinite(X)) InvalidOp();
  return ToInt64(std::floor(X));
}

Integer MulDiv(Integer Number, Integer Numerator, Integer Denominator) {
  if (Denominator == 0) return -1;
  // Widened before multiplying, so the product of two Integers cannot overflow.
  Int64 product = Int64(Number) * Numerator;
  Int64 d = Denominator;
  // 5 * 1 / 2 gives q = 2 and r = 1; twice 1 reaches 2, so q becomes 3. The direction comes from
  // the operands' signs because q may be 0, as in -1 * 1 / 2, which gives -1.
  Int64 q = product / d;
  Int64 r = product % d;
  // Halves away from zero: a remainder of at least half the divisor moves the
  // quotient one further from zero, in the direction of the true quotient.
  if (2 * std::llabs(r) >= std::llabs(d)) q += ((product < 0) != (d < 0)) ? -1 : 1;
  if (q < INT32_MIN || q > INT32_MAX) return -1;
  return static_cast<Integer>(q);
}

Double RoundTo(Double Value, TRoundToRange Digit) { return RoundDecimal(Value, Digit, hrToEven); }

Double SimpleRoundTo(Double Value, TRoundToRange Digit) {
  return RoundDecimal(Value, Digit, hrAwayFromZero);
}

bool IsNan(Double X) { return std::isnan(X); }

bool IsInfinite(Double X) { return std::isinf(X); }

bool SameValue(Double A, Double B, Double Epsilon) {
  if (A == B) return true;  // also equal infinities, whose difference is NaN
  if (!std::isfinite(A) || !std::isfinite(B)) return false;  // an infinite tolerance would match anything
  // The tolerance scales with the smaller magnitude: near 1e6 it is about 1e-6, while for
  // magnitudes below 1 it stays at 1e-12.
  if (Epsilon == 0) Epsilon = Max(Min(std::fabs(A), std::fabs(B)) * DoubleResolution, DoubleResolution);
  return A > B ? (A - B) <= Epsilon : (B - A) <= Epsilon;
}

bool IsZero(Double A, Double Epsilon) {
  if (Epsilon == 0) Epsilon = DoubleResolution;
  return std::fabs(A) <= Epsilon;
}

TValueRelationship CompareValue(Integer A, Integer B) {
  return A == B ? EqualsValue : (A < B ? LessThanValue : GreaterThanValue);
}

TValueRelationship CompareValue(Int64 A, Int64 B) {
  return A == B ? EqualsValue : (A < B ? LessThanValue : GreaterThanValue);
}

TValueRelationship CompareValue(Double A, Double B, Double Epsilon) {
  // Tolerance is tested first, so values that differ by less than it never compare as less or
  // greater.
  if (SameValue(A, B, Epsilon)) return EqualsValue;
  return A < B ? LessThanValue : GreaterThanValue;
}

TValueSign Sign(Integer A) { return A < 0 ? NegativeValue : (A > 0 ? PositiveValue : ZeroValue); }

TValueSign Sign(Int64 A) { return A < 0 ? NegativeValue : (A > 0 ? PositiveValue : ZeroValue); }

TValueSign Sign(Double A) { return A < 0 ? NegativeValue : (A > 0 ? PositiveValue : ZeroValue); }

Double IntPower(Double Base, Integer Exponent) {
  if (Exponent == 0) return 1.0;
  if (Base == 0) {
    if (Exponent < 0) throw EZeroDivide(SZeroDivide);
    return 0.0;
  }
  // Widened before negating, because the negation of the lowest Integer does not fit Integer.
  UInt64 y = Exponent < 0 ? UInt64(-Int64(Exponent)) : UInt64(Exponent);
  long double base = Base;
  long double result = 1.0L;
  // Each set bit of y multiplies in the current square. For 3^5, y is 101 in binary: result takes
  // 3, base goes to 9 and 81, and result ends at 243.
  while (y > 0) {
    if (y & 1) result *= base;
    y >>= 1;
    if (y) base *= base;
  }
  if (Exponent < 0) result = 1.0L / result;
  Double r = static_cast<Double>(result);
  // An infinite Base may yield infinity; only a finite one that does so has overflowed.
  if (std::isinf(r) && std::isfinite(Base)) throw EOverflow(SOverflow);
  return r;
}

Double Power(Double Base, Double Exponent) {
  // Tested before NaN, so anything to the power 0 is 1, even NaN.
  if (Exponent == 0) return 1.0;
  if (std::isnan(Base) || std::isnan(Exponent)) return NaN;
  if (Base == 0) {
    if (Exponent < 0) throw EZeroDivide(SZeroDivide);
    return 0.0;
  }
  // Whole exponents go to IntPower, which accepts a negative base: -2 to the 3rd is -8. An
  // infinite exponent fails the magnitude test and is left to std::pow.
  if (std::trunc(Exponent) == Exponent && std::fabs(Exponent) <= MaxInt)
    return IntPower(Base, static_cast<Integer>(Exponent));
  if (Base < 0) InvalidOp();
  Double r = std::pow(Base, Exponent);
  if (std::isinf(r) && std::isfinite(Base) && std::isfinite(Exponent)) throw EOverflow(SOverflow);
  return r;
}

namespace {
template <typename T>
T EnsureRangeOf(T AValue, T AMin, T AMax) {
  // Checked before the value is looked at, so reversed bounds raise whatever AValue is.
  if (AMin > AMax) throw EInvalidArgument(SArgumentInvalid);
  if (AValue < AMin) return AMin;
  if (AValue > AMax) return AMax;
  return AValue;
}
}  // namespace

Integer EnsureRange(Integer AValue, Integer AMin, Integer AMax) { return EnsureRangeOf(AValue, AMin, AMax); }
Int64 EnsureRange(Int64 AValue, Int64 AMin, Int64 AMax) { return EnsureRangeOf(AValue, AMin, AMax); }
Double EnsureRange(Double AValue, Double AMin, Double AMax) { return EnsureRangeOf(AValue, AMin, AMax); }

Integer SaturatedRound(Extended X) {
  if (std::isnan(X)) return 0;
  // Clamping comes before rounding and also catches the infinities. What remains lies strictly
  // between the limits, so it rounds to a value that fits: 2147483646.7 gives 2147483647.
  if (X <= -2147483648.0) return -MaxInt - 1;
  if (X >= 2147483647.0) return MaxInt;
  return static_cast<Integer>(RoundHalfEven(X));
}

void DivMod(Cardinal Dividend, Word Divisor, Word& Result, Word& Remainder) {
  if (Divisor == 0) throw EDivByZero(SDivByZero);
  Cardinal q = Dividend / Divisor;
  // Checked before either output is written, so a raise leaves both untouched. 131071 / 2 just
  // fits, with quotient 65535 and remainder 1.
  if (q > 0xFFFF) throw EIntOverflow(SIntOverflow);
  Result = static_cast<Word>(q);
  Remainder = static_cast<Word>(Dividend % Divisor);
}

void DivMod(Integer Dividend, Integer Divisor, Integer& Result, Integer& Remainder) {
  if (Divisor == 0) throw EDivByZero(SDivByZero);
  // The one quotient that does not fit: 2^31 is one above the largest Integer, and the division
  // would be undefined behaviour.
  if (Dividend == INT32_MIN && Divisor == -1) throw EIntOverflow(SIntOverflow);
  Result = Dividend / Divisor;
  Remainder = Dividend % Divisor;
}

void DivMod(Int64 Dividend, Int64 Divisor, Int64& Result, Int64& Remainder) {
  if (Divisor == 0) throw EDivByZero(SDivByZero);
  if (Dividend == INT64_MIN && Divisor == -1) throw EIntOverflow(SIntOverflow);
  Result = Dividend / Divisor;
  Remainder = Dividend % Divisor;
}

}  // namespace vx
