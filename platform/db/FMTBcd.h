#pragma once
// TBcd: an exact decimal number of up to 64 digits, as the database framework
// stores BCD values, with its arithmetic, conversions and Variant type.
//
// The record layout is the class library's: Precision digits packed two to a
// byte in Fraction (the first digit in the high nibble of Fraction[0]), the
// last SignSpecialPlaces & 0x3F of them after the decimal point, the sign in
// bit 0x80. Arithmetic is exact; where a result needs more than 64 digits its
// decimals are rounded (halves away from zero), and a result whose integer
// part alone needs more raises EBcdOverflowException.

#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/Types.h"

namespace vx {

struct TFormatSettings;
class Variant;
using TVarType = Word;

struct TBcd {
  Byte Precision = 0;          // digits in Fraction, 1..64 (0 is zero)
  Byte SignSpecialPlaces = 0;  // 0x80 sign, 0x40 special, 0x3F decimal places
  Byte Fraction[32] = {};      // packed digits, most significant first
};

constexpr Integer MaxFMTBcdFractionSize = 64;
constexpr Integer MaxFMTBcdDigits = 32;
constexpr Integer DefaultFMTBcdScale = 6;

// Zero.
inline TBcd NullBcd() { return TBcd(); }

VX_DECLARE_EXCEPTION(EBcdException, Exception)
VX_DECLARE_EXCEPTION(EBcdOverflowException, EBcdException)

// Arithmetic. A record that is no valid BCD (Precision above 64, more places
// than digits, a nibble above 9) raises EBcdException. Division by zero
// raises EZeroDivide. Quotients keep 64 significant digits at most (63
// decimals), rounded halves away from zero, without trailing zeros.
void BcdAdd(const TBcd& BcdIn1, const TBcd& BcdIn2, TBcd& BcdOut);
void BcdSubtract(const TBcd& BcdIn1, const TBcd& BcdIn2, TBcd& BcdOut);
void BcdMultiply(const TBcd& BcdIn1, const TBcd& BcdIn2, TBcd& BcdOut);
void BcdDivide(const TBcd& Dividend, const TBcd& Divisor, TBcd& BcdOut);
TBcd BcdAdd(const TBcd& A, const TBcd& B);
TBcd BcdSubtract(const TBcd& A, const TBcd& B);
TBcd BcdMultiply(const TBcd& A, const TBcd& B);
TBcd BcdDivide(const TBcd& A, const TBcd& B);
void BcdNegate(TBcd& Bcd);

// -1, 0 or 1 by value (so 1.50 equals 1.5, and -0 equals 0).
Integer BcdCompare(const TBcd& Bcd1, const TBcd& Bcd2);
bool IsBcdNegative(const TBcd& Bcd);
bool IsBcdZero(const TBcd& Bcd);
// Digits before the decimal point, leading zeros not counted.
Word BcdPrecision(const TBcd& Bcd);
// Digits after the decimal point.
Word BcdScale(const TBcd& Bcd);

// OutBcd becomes InBcd with exactly Scale decimals (rounded halves away from
// zero when fewer) and Precision digits. False, with OutBcd unchanged, when
// the integer part needs more than Precision - Scale digits or the arguments
// are out of range (Precision 1..64, Scale 0..min(Precision, 63)).
bool NormalizeBcd(const TBcd& InBcd, TBcd& OutBcd, Word Precision, Word Places);

// Text with the settings' decimal separator, no thousands separators and no
// trailing decimal zeros ("1.5", "-0.25", "0").
String BcdToStr(const TBcd& Bcd);
String BcdToStr(const TBcd& Bcd, const TFormatSettings& AFormatSettings);
// An optional sign, digits with at most one decimal separator (the
// settings'), an optional exponent ("1.5E3"); blanks around it are ignored.
// StrToBcd raises EBcdException with SInvalidBcdValue for other text and
// EBcdOverflowException when the integer part has more than 64 digits.
TBcd StrToBcd(const String& S);
TBcd StrToBcd(const String& S, const TFormatSettings& AFormatSettings);
bool TryStrToBcd(const String& S, TBcd& Bcd);
bool TryStrToBcd(const String& S, TBcd& Bcd, const TFormatSettings& AFormatSettings);

// The nearest double.
Double BcdToDouble(const TBcd& Bcd);
// The shortest text of at most 15 significant digits that the double has, so
// 0.1 gives 0.1. NaN and infinities raise EBcdException.
TBcd DoubleToBcd(Double Value);
void DoubleToBcd(Double Value, TBcd& Bcd);

// Curr becomes the value rounded to four decimals (halves away from zero);
// false, with Curr unchanged, when it does not fit.
bool BcdToCurr(const TBcd& Bcd, Currency& Curr);
// As BcdToCurr, raising EBcdOverflowException when it does not fit.
Currency BcdToCurrency(const TBcd& Bcd);
// Bcd becomes Curr with Decimals places in Precision digits; false, with Bcd
// unchanged, when it does not fit (see NormalizeBcd).
bool CurrToBCD(const Currency& Curr, TBcd& Bcd, Integer Precision = 32, Integer Decimals = 4);

// Rounded (halves to even, as Round) or truncated; EBcdOverflowException
// when the value does not fit.
Integer BcdToInteger(const TBcd& Bcd, bool Truncate = false);
Int64 BcdToInt64(const TBcd& Bcd, bool Truncate = false);
TBcd IntegerToBcd(Integer Value);
TBcd Int64ToBcd(Int64 Value);

// Like FormatFloat, on the exact digits: sections "positive;negative;zero",
// the placeholders 0 and #, "." and ",", quoted literals. A format with an
// exponent is given to FormatFloat with the nearest double.
String FormatBCD(const String& Format, const TBcd& Bcd);
String FormatBCD(const String& Format, const TBcd& Bcd, const TFormatSettings& AFormatSettings);
// Like FloatToStrF on the exact digits. ffExponent, and ffGeneral or
// ffFixed / ffNumber / ffCurrency with more integer digits than Precision,
// use FloatToStrF with the nearest double.
String BcdToStrF(const TBcd& Bcd, TFloatFormat Format, Integer Precision, Integer Digits);
String BcdToStrF(const TBcd& Bcd, TFloatFormat Format, Integer Precision, Integer Digits,
                 const TFormatSettings& AFormatSettings);

// The BCD Variant type. Its values convert from and to text, integers,
// doubles, currency, dates and Booleans; they compare with and take part in
// +, -, * and / with numbers and text exactly (the other operand is made a
// BCD first).
TVarType VarFMTBcd();
Variant VarFMTBcdCreate(const TBcd& Bcd);
// Text is parsed with the process-wide settings; the value is normalised to
// Precision and Scale (EBcdOverflowException when it does not fit).
Variant VarFMTBcdCreate(const String& AValue, Word Precision, Word Scale);
Variant VarFMTBcdCreate(Double AValue, Word Precision = 18, Word Scale = 4);
bool VarIsFMTBcd(const Variant& V);
// The BCD a Variant converts to; EVariantTypeCastError for Null and values
// that do not convert.
TBcd VarToBcd(const Variant& V);

}  // namespace vx
