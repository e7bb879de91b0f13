#pragma once
// Exception and the run-time library's exception classes. Every error the
// library raises derives from Exception; Message() is the text users see.

#include <exception>

#include "platform/rtl/Object.h"
#include "platform/rtl/VarRec.h"

namespace vx {

class Exception : public TObject, public std::exception {
  VX_CLASS(Exception, TObject)
 public:
  explicit Exception(const String& Msg) : FMessage(Msg) {}
  // CreateFmt: Msg is a Format pattern for Args.
  Exception(const String& Msg, TVarRecs Args);
  Exception(const Exception&) = default;
  Exception& operator=(const Exception&) = default;
  ~Exception() override = default;

  const String& Message() const { return FMessage; }
  void SetMessage(const String& Value) { FMessage = Value; }
  Integer HelpContext() const { return FHelpContext; }
  void SetHelpContext(Integer Value) { FHelpContext = Value; }

  const char* what() const noexcept override { return FMessage.c_str(); }

 private:
  String FMessage;
  Integer FHelpContext = 0;
};

// Declares an exception class that takes its parent's constructors.
#define VX_DECLARE_EXCEPTION(Name, Parent) \
  class Name : public Parent {             \
    VX_CLASS(Name, Parent)                 \
   public:                                 \
    using Parent::Parent;                  \
  };

// EAbort is the silent exception: the application's handler shows nothing for it.
VX_DECLARE_EXCEPTION(EAbort, Exception)
VX_DECLARE_EXCEPTION(EConvertError, Exception)
VX_DECLARE_EXCEPTION(EInvalidCast, Exception)
VX_DECLARE_EXCEPTION(EInvalidOperation, Exception)
VX_DECLARE_EXCEPTION(EOutOfResources, Exception)
VX_DECLARE_EXCEPTION(EAbstractError, Exception)
VX_DECLARE_EXCEPTION(EAssertionFailed, Exception)
VX_DECLARE_EXCEPTION(EInvalidPointer, Exception)
VX_DECLARE_EXCEPTION(EOutOfMemory, Exception)
VX_DECLARE_EXCEPTION(EOSError, Exception)
VX_DECLARE_EXCEPTION(EEncodingError, Exception)

VX_DECLARE_EXCEPTION(EArgumentException, Exception)
VX_DECLARE_EXCEPTION(EArgumentOutOfRangeException, EArgumentException)
VX_DECLARE_EXCEPTION(EArgumentNilException, EArgumentException)
VX_DECLARE_EXCEPTION(ENotSupportedException, Exception)
VX_DECLARE_EXCEPTION(ENotImplemented, Exception)

VX_DECLARE_EXCEPTION(EIntError, Exception)
VX_DECLARE_EXCEPTION(EDivByZero, EIntError)
VX_DECLARE_EXCEPTION(ERangeError, EIntError)
VX_DECLARE_EXCEPTION(EIntOverflow, EIntError)
VX_DECLARE_EXCEPTION(EMathError, Exception)
VX_DECLARE_EXCEPTION(EInvalidOp, EMathError)
VX_DECLARE_EXCEPTION(EZeroDivide, EMathError)
VX_DECLARE_EXCEPTION(EOverflow, EMathError)
VX_DECLARE_EXCEPTION(EUnderflow, EMathError)

VX_DECLARE_EXCEPTION(EVariantError, Exception)
VX_DECLARE_EXCEPTION(EVariantInvalidOpError, EVariantError)
VX_DECLARE_EXCEPTION(EVariantTypeCastError, EVariantError)
VX_DECLARE_EXCEPTION(EVariantOverflowError, EVariantError)
VX_DECLARE_EXCEPTION(EVariantInvalidArgError, EVariantError)
VX_DECLARE_EXCEPTION(EVariantBadVarTypeError, EVariantError)
VX_DECLARE_EXCEPTION(EVariantBadIndexError, EVariantError)
VX_DECLARE_EXCEPTION(EVariantArrayLockedError, EVariantError)
VX_DECLARE_EXCEPTION(EVariantNotAnArrayError, EVariantError)
VX_DECLARE_EXCEPTION(EVariantArrayCreateError, EVariantError)
VX_DECLARE_EXCEPTION(EVariantNotImplError, EVariantError)
VX_DECLARE_EXCEPTION(EVariantOutOfMemoryError, EVariantError)
VX_DECLARE_EXCEPTION(EVariantUnexpectedError, EVariantError)
VX_DECLARE_EXCEPTION(EVariantRangeCheckError, EVariantError)
VX_DECLARE_EXCEPTION(EVariantInvalidNullOpError, EVariantInvalidOpError)

VX_DECLARE_EXCEPTION(EListError, Exception)
VX_DECLARE_EXCEPTION(EStringListError, Exception)
VX_DECLARE_EXCEPTION(EComponentError, Exception)
VX_DECLARE_EXCEPTION(EStreamError, Exception)
VX_DECLARE_EXCEPTION(EFileStreamError, EStreamError)
VX_DECLARE_EXCEPTION(EFCreateError, EFileStreamError)
VX_DECLARE_EXCEPTION(EFOpenError, EFileStreamError)
VX_DECLARE_EXCEPTION(EFilerError, EStreamError)
VX_DECLARE_EXCEPTION(EReadError, EFilerError)
VX_DECLARE_EXCEPTION(EWriteError, EFilerError)
VX_DECLARE_EXCEPTION(EClassNotFound, EFilerError)
VX_DECLARE_EXCEPTION(EMethodNotFound, EFilerError)
VX_DECLARE_EXCEPTION(EInvalidImage, EFilerError)
VX_DECLARE_EXCEPTION(EResNotFound, Exception)
VX_DECLARE_EXCEPTION(EThread, Exception)

// Raises the silent EAbort.
[[noreturn]] void Abort();

// Raises EAssertionFailed unless Condition holds; the message names the place.
void Assert(bool Condition, const String& Msg = String(), const char* File = __builtin_FILE(),
            int Line = __builtin_LINE());

// The exception being handled, as the class library's ExceptObject: null
// outside a handler or when the current exception is not an Exception.
const Exception* ExceptObject();

}  // namespace vx
