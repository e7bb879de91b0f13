#pragma once
// Shared by the Variant tests: printing Variants in failure messages,
// comparing type and value, and checking the class and text of an error.

#include <gtest/gtest.h>

#include <ostream>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Variant.h"

namespace vx {

inline void PrintTo(const Variant& V, std::ostream* os) {
  *os << VarTypeAsText(V.VType());
  if (V.VType() > varNull && !VarIsArray(V)) {
    try {
      *os << "(" << VarToStr(V) << ")";
    } catch (const Exception&) {
      *os << "(?)";
    }
  }
}

// Same type code and the same value.
inline ::testing::AssertionResult SameVariant(const Variant& Actual, const Variant& Expected) {
  if (Actual.VType() != Expected.VType())
    return ::testing::AssertionFailure() << "type " << VarTypeAsText(Actual.VType()) << ", expected "
                                         << VarTypeAsText(Expected.VType());
  Integer ActualCode = 0, ExpectedCode = 0;
  if (VarIsError(Actual, ActualCode) && VarIsError(Expected, ExpectedCode)) {
    if (ActualCode == ExpectedCode) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "error " << ActualCode << ", expected " << ExpectedCode;
  }
  if (Actual.VType() <= varNull || VarSameValue(Actual, Expected))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "value " << ::testing::PrintToString(Actual)
                                       << ", expected " << ::testing::PrintToString(Expected);
}

// F raises an Exception of class ClassName with text Message.
template <typename F>
::testing::AssertionResult Raises(F&& f, const char* ClassName, const String& Message) {
  try {
    f();
  } catch (const Exception& e) {
    if (e.ClassName() != ClassName || e.Message() != Message)
      return ::testing::AssertionFailure() << "raised " << e.ClassName() << " \"" << e.Message()
                                           << "\", expected " << ClassName << " \"" << Message
                                           << "\"";
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "nothing raised, expected " << ClassName;
}

// Tests that write numbers as text use "." as the decimal separator,
// whatever the locale of the process; the settings are restored afterwards.
class VariantDotDecimalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FSaved = FormatSettings();
    FormatSettings().DecimalSeparator = U'.';
    FormatSettings().ThousandSeparator = U',';
  }
  void TearDown() override { FormatSettings() = FSaved; }

 private:
  TFormatSettings FSaved;
};

}  // namespace vx
