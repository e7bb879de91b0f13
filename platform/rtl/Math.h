#pragma once
// Rounding and the numeric helpers of the class library's Math unit.
//
// The rounding rules, one helper each:
// - Round, RoundTo and Currency round halves to even (2.5 -> 2, 3.5 -> 4);
// - MulDiv and SimpleRoundTo round halves away from zero (2.5 -> 3, -2.5 -> -3);
// - Trunc and Int cut toward zero, Ceil and Floor toward the infinities.
// RoundTo and SimpleRoundTo decide halves on the shortest decimal form of the
// value (the digits that read back as that double), so 1.245 is a half
// at two decimals although its binary value lies slightly above it.

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Types.h"

namespace vx {

// Raised for arguments outside a routine's domain (EnsureRange with its bounds reversed).
VX_DECLARE_EXCEPTION(EInvalidArgument, EMathError)

inline constexpr Double NaN = __builtin_nan("");
inline constexpr Double Infinity = __builtin_inf();
inline constexpr Double NegInfinity = -__builtin_inf();
inline constexpr Double MinSingle = 1.4012984643248170709e-45;
inline constexpr Double MaxSingle = 340282346638528859811704183484516925440.0;
inline constexpr Double MinDouble = 4.9406564584124654418e-324;
inline constexpr Double MaxDouble = 1.7976931348623157081e+308;

// The tolerances SameValue and IsZero use when given no epsilon.
inline constexpr Double FuzzFactor = 1000;
inline constexpr Double ExtendedResolution = 1E-19 * FuzzFactor;
inline constexpr Double DoubleResolution = 1E-15 * FuzzFactor;
inline constexpr Double SingleResolution = 1E-7 * FuzzFactor;

// The powers of ten RoundTo and SimpleRoundTo accept: a negative digit counts
// decimals (-2 rounds to hundredths), a positive one tens (3 rounds to thousands).
using TRoundToRange = Integer;
inline constexpr TRoundToRange MinRoundToDigit = -37;
inline constexpr TRoundToRange MaxRoundToDigit = 37;

using TValueRelationship = Integer;
inline constexpr TValueRelationship LessThanValue = -1;
inline constexpr TValueRelationship EqualsValue = 0;
inline constexpr TValueRelationship GreaterThanValue = 1;

using TValueSign = Integer;
inline constexpr TValueSign NegativeValue = -1;
inline constexpr TValueSign ZeroValue = 0;
inline constexpr TValueSign PositiveValue = 1;

// To the nearest integer, halves to even. NaN, the infinities and values
// outside the Int64 range raise EInvalidOp.
Int64 Round(Extended X);
// Toward zero; raises as Round does.
Int64 Trunc(Extended X);
// The integral part (toward zero) and the fractional part, of the sign of X.
Extended Int(Extended X);
Extended Frac(Extended X);
// The smallest integer not below X and the largest not above it; raise
// EInvalidOp outside the Integer range, as Round does.
Integer Ceil(Extended X);
Integer Floor(Extended X);
Int64 Ceil64(Extended X);
Int64 Floor64(Extended X);

// Number * Numerator / Denominator in 64 bits, halves away from zero, as the
// Windows function: -1 when Denominator is 0 or the result leaves the Integer range.
Integer MulDiv(Integer Number, Integer Numerator, Integer Denominator);

// Value rounded to a multiple of 10^Digit, halves to even. Digit outside
// -37..37 raises ERangeError; NaN and the infinities raise EInvalidOp.
Double RoundTo(Double Value, TRoundToRange Digit);
// Value rounded to a multiple of 10^Digit, halves away from zero (1.235 ->
// 1.24, -1.235 -> -1.24). Raises as RoundTo does.
Double SimpleRoundTo(Double Value, TRoundToRange Digit = -2);

bool IsNan(Double X);
bool IsInfinite(Double X);
// Within Epsilon of each other; Epsilon 0 means a tolerance relative to the
// smaller magnitude (DoubleResolution of it, at least DoubleResolution).
bool SameValue(Double A, Double B, Double Epsilon = 0);
// Within Epsilon of zero; Epsilon 0 means DoubleResolution.
bool IsZero(Double A, Double Epsilon = 0);

TValueRelationship CompareValue(Integer A, Integer B);
TValueRelationship CompareValue(Int64 A, Int64 B);
// Equal when SameValue(A, B, Epsilon).
TValueRelationship CompareValue(Double A, Double B, Double Epsilon = 0);

inline Integer Min(Integer A, Integer B) { return A < B ? A : B; }
inline Int64 Min(Int64 A, Int64 B) { return A < B ? A : B; }
inline UInt64 Min(UInt64 A, UInt64 B) { return A < B ? A : B; }
inline Double Min(Double A, Double B) { return A < B ? A : B; }
inline Integer Max(Integer A, Integer B) { return A > B ? A : B; }
inline Int64 Max(Int64 A, Int64 B) { return A > B ? A : B; }
inline UInt64 Max(UInt64 A, UInt64 B) { return A > B ? A : B; }
inline Double Max(Double A, Double B) { return A > B ? A : B; }

TValueSign Sign(Integer A);
TValueSign Sign(Int64 A);
TValueSign Sign(Double A);

// Base raised to Exponent. A negative base with a fractional exponent raises
// EInvalidOp; zero to a negative power raises EZeroDivide; a result too large
// for a Double raises EOverflow.
Double Power(Double Base, Double Exponent);
// Base raised to an integral power by repeated squaring; raises as Power does.
Double IntPower(Double Base, Integer Exponent);

// AValue brought into AMin..AMax. Raises EInvalidArgument when AMin > AMax.
Integer EnsureRange(Integer AValue, Integer AMin, Integer AMax);
Int64 EnsureRange(Int64 AValue, Int64 AMin, Int64 AMax);
Double EnsureRange(Double AValue, Double AMin, Double AMax);
inline bool InRange(Integer AValue, Integer AMin, Integer AMax) { return AValue >= AMin && AValue <= AMax; }
inline bool InRange(Int64 AValue, Int64 AMin, Int64 AMax) { return AValue >= AMin && AValue <= AMax; }
inline bool InRange(Double AValue, Double AMin, Double AMax) { return AValue >= AMin && AValue <= AMax; }
// X to the nearest Integer (halves to even), saturated; NaN gives 0.
Integer SaturatedRound(Extended X);

// Quotient and remainder of one division. The quotient is cut toward zero and
// the remainder has the dividend's sign. A zero divisor raises EDivByZero; a
// quotient that does not fit Word raises EIntOverflow.
void DivMod(Cardinal Dividend, Word Divisor, Word& Result, Word& Remainder);
void DivMod(Integer Dividend, Integer Divisor, Integer& Result, Integer& Remainder);
void DivMod(Int64 Dividend, Int64 Divisor, Int64& Result, Int64& Remainder);

}  // namespace vx
