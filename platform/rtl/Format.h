#pragma once
// Format: the class library's printf-like formatting of "array of const"
// arguments (%d %u %x %s %f %e %g %n %m %p with index, width, precision and *).

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/VarRec.h"

namespace vx {

// Raises EConvertError with SInvalidFormat or SArgumentMissing on a bad pattern
// or a missing or mismatched argument.
String Format(const String& Fmt, TVarRecs Args);
String Format(const String& Fmt, TVarRecs Args, const TFormatSettings& AFormatSettings);

}  // namespace vx
