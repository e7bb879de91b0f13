#include "platform/rtl/Currency.h"

#include <cmath>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/RtlConsts.h"

namespace vx {

namespace {

using Int128 = __int128;

[[noreturn]] void Overflow() { throw EOverflow(SOverflow); }

// N / D to the nearest integer, halves to even: the rule the class library
// uses for currency products and quotients.
Int128 DivRoundHalfEven(Int128 N, Int128 D) {
  Int128 q = N / D;
  Int128 r = N % D;
  if (r == 0) return q;
  Int128 twice = 2 * (r < 0 ? -r : r);
  Int128 absD = D < 0 ? -D : D;
  if (twice > absD || (twice == absD && (q & 1) != 0)) q += ((N < 0) != (D < 0)) ? -1 : 1;
  return q;
}

Currency FromScaled(Int128 Raw) {
  if (Raw < INT64_MIN || Raw > INT64_MAX) Overflow();
  return Currency::FromRaw(static_cast<Int64>(Raw));
}

}  // namespace

Currency Currency::FromDouble(Double Value) {
  if (!std::isfinite(Value)) Overflow();
  // Round on the decimal digits first so that 0.00015 is a half, then scale:
  // a value with four decimals times 10,000 is an integer up to the last bit.
  long double scaled = static_cast<long double>(RoundTo(Value, -4)) * Scale;
  scaled = std::nearbyint(scaled);
  if (!(scaled >= -9223372036854775808.0L && scaled < 9223372036854775808.0L)) Overflow();
  return FromRaw(static_cast<Int64>(scaled));
}

Currency Currency::FromInt64(Int64 Value) {
  Int64 raw;
  if (__builtin_mul_overflow(Value, Scale, &raw)) Overflow();
  return FromRaw(raw);
}

Currency Currency::operator+(const Currency& b) const {
  Int64 raw;
  if (__builtin_add_overflow(FValue, b.FValue, &raw)) Overflow();
  return FromRaw(raw);
}

Currency Currency::operator-(const Currency& b) const {
  Int64 raw;
  if (__builtin_sub_overflow(FValue, b.FValue, &raw)) Overflow();
  return FromRaw(raw);
}

Currency Currency::operator-() const {
  if (FValue == INT64_MIN) Overflow();
  return FromRaw(-FValue);
}

Currency Currency::operator*(const Currency& b) const {
  return FromScaled(DivRoundHalfEven(Int128(FValue) * b.FValue, Scale));
}

Currency Currency::operator/(const Currency& b) const {
  if (b.FValue == 0) throw EZeroDivide(SZeroDivide);
  return FromScaled(DivRoundHalfEven(Int128(FValue) * Scale, b.FValue));
}

}  // namespace vx
