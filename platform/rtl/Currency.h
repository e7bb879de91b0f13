#pragma once
// Currency: a fixed-point number, a 64-bit integer scaled by 10,000, with exact
// addition and subtraction and the class library's rounding elsewhere.

#include <compare>

#include "platform/rtl/Types.h"

namespace vx {

class Currency {
 public:
  static constexpr Int64 Scale = 10000;

  constexpr Currency() = default;
  constexpr Currency(int Value) : FValue(Int64(Value) * Scale) {}
  // A float would silently lose its fraction through the int constructor;
  // floats go through FromDouble, which rounds.
  Currency(float) = delete;
  Currency(double) = delete;
  Currency(long double) = delete;
  // From a float: rounded to four decimals, halves to even. Raises EOverflow
  // when the value is outside the currency range or not a number.
  static Currency FromDouble(Double Value);
  static Currency FromInt64(Int64 Value);  // raises EOverflow past the range
  // From the scaled integer (1.2345 is 12345).
  static constexpr Currency FromRaw(Int64 Raw) {
    Currency c;
    c.FValue = Raw;
    return c;
  }

  constexpr Int64 Raw() const { return FValue; }
  Double ToDouble() const { return static_cast<Double>(FValue) / Scale; }
  Extended ToExtended() const { return static_cast<Extended>(FValue) / Scale; }
  // Truncates toward zero.
  constexpr Int64 Trunc() const { return FValue / Scale; }

  // Raise EOverflow when the result leaves the range.
  Currency operator+(const Currency& b) const;
  Currency operator-(const Currency& b) const;
  Currency operator-() const;
  // The product and quotient are rounded to four decimals, halves to even.
  // Division by zero raises EZeroDivide.
  Currency operator*(const Currency& b) const;
  Currency operator/(const Currency& b) const;
  Currency& operator+=(const Currency& b) { return *this = *this + b; }
  Currency& operator-=(const Currency& b) { return *this = *this - b; }
  Currency& operator*=(const Currency& b) { return *this = *this * b; }
  Currency& operator/=(const Currency& b) { return *this = *this / b; }

  friend constexpr bool operator==(const Currency&, const Currency&) = default;
  friend constexpr auto operator<=>(const Currency&, const Currency&) = default;

 private:
  Int64 FValue = 0;
};

inline constexpr Currency MinCurrency = Currency::FromRaw(INT64_MIN);
inline constexpr Currency MaxCurrency = Currency::FromRaw(INT64_MAX);

}  // namespace vx
