#pragma once
// TVarRec: one argument of an "array of const" parameter, as Format and the
// CreateFmt constructors of exceptions take them. An argument refers to the
// caller's value, which lives for the call.

#include <type_traits>

#include "platform/rtl/Types.h"

namespace vx {

class TObject;
class TMetaClass;
class Variant;
class Currency;

enum TVarRecType : Byte {
  vtInteger = 0,
  vtBoolean = 1,
  vtChar = 2,
  vtExtended = 3,
  vtString = 4,
  vtPointer = 5,
  vtPChar = 6,
  vtObject = 7,
  vtClass = 8,
  vtWideChar = 9,
  vtPWideChar = 10,
  vtAnsiString = 11,
  vtCurrency = 12,
  vtVariant = 13,
  vtInterface = 14,
  vtWideString = 15,
  vtInt64 = 16,
  vtUnicodeString = 17,
};

struct TVarRec {
  TVarRecType VType = vtPointer;
  union {
    Integer VInteger;
    Boolean VBoolean;
    Char VChar;  // vtChar and vtWideChar carry a code point
    Extended VExtended;
    const void* VPointer;
    const char* VPChar;
    const TObject* VObject;
    const TMetaClass* VClass;
    const Currency* VCurrency;
    const Variant* VVariant;
    Int64 VInt64;
    const String* VUnicodeString;
  };

  TVarRec() : VPointer(nullptr) {}
  TVarRec(int v) : VType(vtInteger), VInteger(v) {}
  TVarRec(long v) : VType(vtInt64), VInt64(v) {}
  TVarRec(long long v) : VType(vtInt64), VInt64(v) {}
  TVarRec(unsigned v) : VType(vtInt64), VInt64(v) {}
  TVarRec(unsigned long v) : VType(vtInt64), VInt64(static_cast<Int64>(v)) {}
  TVarRec(unsigned long long v) : VType(vtInt64), VInt64(static_cast<Int64>(v)) {}
  TVarRec(short v) : VType(vtInteger), VInteger(v) {}
  TVarRec(unsigned short v) : VType(vtInteger), VInteger(v) {}
  TVarRec(signed char v) : VType(vtInteger), VInteger(v) {}
  TVarRec(unsigned char v) : VType(vtInteger), VInteger(v) {}
  TVarRec(bool v) : VType(vtBoolean), VBoolean(v) {}
  TVarRec(char v) : VType(vtChar), VChar(static_cast<unsigned char>(v)) {}
  TVarRec(char16_t v) : VType(vtWideChar), VChar(v) {}
  TVarRec(char32_t v) : VType(vtWideChar), VChar(v) {}
  TVarRec(float v) : VType(vtExtended), VExtended(v) {}
  TVarRec(double v) : VType(vtExtended), VExtended(v) {}
  TVarRec(long double v) : VType(vtExtended), VExtended(v) {}
  TVarRec(const char* v) : VType(vtPChar), VPChar(v) {}
  TVarRec(const String& v) : VType(vtUnicodeString), VUnicodeString(&v) {}
  TVarRec(const Currency& v) : VType(vtCurrency), VCurrency(&v) {}
  TVarRec(const Variant& v) : VType(vtVariant), VVariant(&v) {}
  TVarRec(const TMetaClass* v) : VType(vtClass), VClass(v) {}
  TVarRec(std::nullptr_t) : VType(vtPointer), VPointer(nullptr) {}
  // Objects arrive as vtObject; any other pointer as vtPointer.
  template <typename T>
  TVarRec(T* v) {
    if constexpr (std::is_base_of_v<TObject, std::remove_cv_t<T>>) {
      VType = vtObject;
      VObject = v;
    } else {
      VType = vtPointer;
      VPointer = v;
    }
  }

};

using TVarRecs = std::initializer_list<TVarRec>;

}  // namespace vx
