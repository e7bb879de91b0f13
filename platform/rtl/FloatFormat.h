#pragma once
// Text of floating-point and currency values and back: FloatToStr,
// FloatToStrF, FormatFloat, CurrToStr, FormatCurr, StrToFloat, StrToCurr and
// their relatives, with the class library's formats and rounding.
//
// Digits: a float is turned into its 18 significant decimal digits, correctly
// rounded from the exact binary value (as the class library does with its
// 80-bit floats, which hold any double exactly), and every later rounding works
// on those digits, halves away from zero. So FormatFloat("0", 2.5) is "3" while
// FormatFloat("0.00", 1.005) is "1.00", because the double nearest 1.005 lies
// below it. Extended arguments are taken as doubles, so no more than 17 of the
// digits are meaningful. A Currency is formatted from its scaled integer, exactly.
//
// Every routine has a form that reads the process-wide FormatSettings() and
// one that takes its own TFormatSettings; threads should use the latter.

#include "platform/rtl/FormatSettings.h"

namespace vx {

class Currency;

enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };
enum TFloatValue { fvExtended, fvCurrency };

// A value as decimal digits: the value is 0.Digits * 10^Exponent. Digits holds
// no trailing zeros and is empty for zero. Exponent is 0x7FFF for an infinity
// and -0x8000 for NaN (Digits is then empty).
struct TFloatRec {
  SmallInt Exponent = 0;
  Boolean Negative = false;
  char Digits[21] = {};
};

// The digits of Value rounded, halves away from zero, to at most Precision
// significant digits (1..18) and at most Decimals digits
// after the decimal point.
void FloatToDecimal(TFloatRec& Result, Extended Value, Integer Precision, Integer Decimals);
// The same for a Currency value (Precision up to 19), exact.
void FloatToDecimal(TFloatRec& Result, const Currency& Value, Integer Precision, Integer Decimals);

// ffGeneral with 15 significant digits.
String FloatToStr(Extended Value);
String FloatToStr(Extended Value, const TFormatSettings& AFormatSettings);

// Format: ffGeneral (fixed without trailing zeros, or scientific when the value
// has more than Precision integer digits or is below 1E-5; Digits is then the
// least number of exponent digits), ffExponent ("-d.dddE+dddd" with Precision digits
// and at least Digits (0..4) exponent digits), ffFixed, ffNumber (with
// thousand separators) and ffCurrency (with the currency string placed by
// CurrencyFormat and NegCurrFormat), those three with Digits (0..18) decimals.
// A fixed format whose value has more than Precision integer digits is written
// as ffGeneral. NaN and the infinities are "NAN", "INF" and "-INF".
String FloatToStrF(Extended Value, TFloatFormat Format, Integer Precision, Integer Digits);
String FloatToStrF(Extended Value, TFloatFormat Format, Integer Precision, Integer Digits,
                   const TFormatSettings& AFormatSettings);

// Appends the text FloatToStrF gives to Dest (Format uses these; no temporary).
void FloatToText(String& Dest, Extended Value, TFloatFormat Format, Integer Precision, Integer Digits,
                 const TFormatSettings& AFormatSettings);
void FloatToText(String& Dest, const Currency& Value, TFloatFormat Format, Integer Precision,
                 Integer Digits, const TFormatSettings& AFormatSettings);

// A format of up to three sections "positive;negative;zero". In a section:
// 0 and # are digit placeholders (0 always writes a digit), the first . places
// the decimal separator, a , anywhere in the integer part asks for thousand
// separators, E+ E- e+ e- followed by up to four 0 give scientific notation,
// '..' and ".." are literal text and any other character is copied. The
// negative section is written without a minus sign; a missing or empty one
// means the positive section with a leading minus. The zero section is used
// when the value rounds to zero in the positive section. An empty format means
// FloatToStr.
String FormatFloat(const String& Format, Extended Value);
String FormatFloat(const String& Format, Extended Value, const TFormatSettings& AFormatSettings);
String FormatCurr(const String& Format, const Currency& Value);
String FormatCurr(const String& Format, const Currency& Value, const TFormatSettings& AFormatSettings);
// Appends the text of FormatFloat / FormatCurr to Dest.
void FloatToTextFmt(String& Dest, Extended Value, const String& Format, const TFormatSettings& AFormatSettings);
void FloatToTextFmt(String& Dest, const Currency& Value, const String& Format,
                    const TFormatSettings& AFormatSettings);

// ffGeneral with all the digits the value has.
String CurrToStr(const Currency& Value);
String CurrToStr(const Currency& Value, const TFormatSettings& AFormatSettings);
String CurrToStrF(const Currency& Value, TFloatFormat Format, Integer Digits);
String CurrToStrF(const Currency& Value, TFloatFormat Format, Integer Digits,
                  const TFormatSettings& AFormatSettings);

// Parsing: optional blanks, a sign, digits with at most one DecimalSeparator
// (at least one digit), an optional exponent "E[sign]digits", optional blanks.
// No thousand separators. "NAN", "INF" and "-INF" (any case) read back what
// FloatToStr writes. A value beyond the range of a double is an error.
// StrToFloat and StrToCurr raise EConvertError (SInvalidFloat).
bool TextToFloat(const String& S, Extended& Value, const TFormatSettings& AFormatSettings);
// Exact: the decimal text is scaled to four decimals and the rest rounded,
// halves to even as the class library's conversion to Currency does.
// NaN and values out of the currency range are errors.
bool TextToFloat(const String& S, Currency& Value, const TFormatSettings& AFormatSettings);

Extended StrToFloat(const String& S);
Extended StrToFloat(const String& S, const TFormatSettings& AFormatSettings);
bool TryStrToFloat(const String& S, Extended& Value);
bool TryStrToFloat(const String& S, Extended& Value, const TFormatSettings& AFormatSettings);
bool TryStrToFloat(const String& S, Double& Value);
bool TryStrToFloat(const String& S, Double& Value, const TFormatSettings& AFormatSettings);
Extended StrToFloatDef(const String& S, Extended Default);
Extended StrToFloatDef(const String& S, Extended Default, const TFormatSettings& AFormatSettings);

Currency StrToCurr(const String& S);
Currency StrToCurr(const String& S, const TFormatSettings& AFormatSettings);
bool TryStrToCurr(const String& S, Currency& Value);
bool TryStrToCurr(const String& S, Currency& Value, const TFormatSettings& AFormatSettings);
Currency StrToCurrDef(const String& S, const Currency& Default);
Currency StrToCurrDef(const String& S, const Currency& Default, const TFormatSettings& AFormatSettings);

}  // namespace vx
