#pragma once
// Format settings and dates shared by the formatting and date tests.

#include "platform/rtl/DateUtils.h"
#include "platform/rtl/FormatSettings.h"

namespace vx {

// The default settings (US English).
inline TFormatSettings US() { return TFormatSettings(); }

// German settings: "," for decimals, "." for thousands, "€" after the amount.
inline TFormatSettings German() {
  TFormatSettings fs = TFormatSettings::Invariant();
  fs.DecimalSeparator = U',';
  fs.ThousandSeparator = U'.';
  fs.CurrencyString = "€";
  fs.CurrencyFormat = 3;
  fs.NegCurrFormat = 8;
  return fs;
}

inline TDateTime DT(Word Y, Word M, Word D, Word H = 0, Word N = 0, Word S = 0, Word Z = 0) {
  return EncodeDateTime(Y, M, D, H, N, S, Z);
}

}  // namespace vx
