/*
 * Holds the out-of-line part of the exception classes: the class macro for each declared class,
 * the constructor that formats its message, and the helpers that raise an exception or find the
 * current one. No record of the current exception is kept here; ExceptObject asks the C++ runtime
 * for it.
 */
#include "platform/rtl/Exceptions.h"

#include "platform/rtl/Format.h"
#include "platform/rtl/RtlConsts.h"

namespace vx {

// These lines pair with the VX_CLASS declarations in the header; a class added there needs its
// line here too.
VX_IMPLEMENT_CLASS(Exception)
VX_IMPLEMENT_CLASS(EAbort)
VX_IMPLEMENT_CLASS(EConvertError)
VX_IMPLEMENT_CLASS(EInvalidCast)
VX_IMPLEMENT_CLASS(EInvalidOperation)
VX_IMPLEMENT_CLASS(EOutOfResources)
VX_IMPLEMENT_CLASS(EAbstractError)
VX_IMPLEMENT_CLASS(EAssertionFailed)
VX_IMPLEMENT_CLASS(EInvalidPointer)
VX_IMPLEMENT_CLASS(EOutOfMemory)
VX_IMPLEMENT_CLASS(EOSError)
VX_IMPLEMENT_CLASS(EEncodingError)
VX_IMPLEMENT_CLASS(EArgumentException)
VX_IMPLEMENT_CLASS(EArgumentOutOfRangeException)
VX_IMPLEMENT_CLASS(EArgumentNilException)
VX_IMPLEMENT_CLASS(ENotSupportedException)
VX_IMPLEMENT_CLASS(ENotImplemented)
VX_IMPLEMENT_CLASS(EIntError)
VX_IMPLEMENT_CLASS(EDivByZero)
VX_IMPLEMENT_CLASS(ERangeError)
VX_IMPLEMENT_CLASS(EIntOverflow)
VX_IMPLEMENT_CLASS(EMathError)
VX_IMPLEMENT_CLASS(EInvalidOp)
VX_IMPLEMENT_CLASS(EZeroDivide)
VX_IMPLEMENT_CLASS(EOverflow)
VX_IMPLEMENT_CLASS(EUnderflow)
VX_IMPLEMENT_CLASS(EVariantError)
VX_IMPLEMENT_CLASS(EVariantInvalidOpError)
VX_IMPLEMENT_CLASS(EVariantTypeCastError)
VX_IMPLEMENT_CLASS(EVariantOverflowError)
VX_IMPLEMENT_CLASS(EVariantInvalidArgError)
VX_IMPLEMENT_CLASS(EVariantBadVarTypeError)
VX_IMPLEMENT_CLASS(EVariantBadIndexError)
VX_IMPLEMENT_CLASS(EVariantArrayLockedError)
VX_IMPLEMENT_CLASS(EVariantNotAnArrayError)
VX_IMPLEMENT_CLASS(EVariantArrayCreateError)
VX_IMPLEMENT_CLASS(EVariantNotImplError)
VX_IMPLEMENT_CLASS(EVariantOutOfMemoryError)
VX_IMPLEMENT_CLASS(EVariantUnexpectedError)
VX_IMPLEMENT_CLASS(EVariantRangeCheckError)
VX_IMPLEMENT_CLASS(EVariantInvalidNullOpError)
VX_IMPLEMENT_CLASS(EListError)
VX_IMPLEMENT_CLASS(EStringListError)
VX_IMPLEMENT_CLASS(EComponentError)
VX_IMPLEMENT_CLASS(EStreamError)
VX_IMPLEMENT_CLASS(EFileStreamError)
VX_IMPLEMENT_CLASS(EFCreateError)
VX_IMPLEMENT_CLASS(EFOpenError)
VX_IMPLEMENT_CLASS(EFilerError)
VX_IMPLEMENT_CLASS(EReadError)
VX_IMPLEMENT_CLASS(EWriteError)
VX_IMPLEMENT_CLASS(EClassNotFound)
VX_IMPLEMENT_CLASS(EMethodNotFound)
VX_IMPLEMENT_CLASS(EInvalidImage)
VX_IMPLEMENT_CLASS(EResNotFound)
VX_IMPLEMENT_CLASS(EThread)

Exception::Exception(const String& Msg, TVarRecs Args) : FMessage(Format(Msg, Args)) {}

void Abort() { throw EAbort(SOperationAborted); }

// File and Line default to the place of the call, so the message names the caller. This is a
// function and not a macro, so its arguments are evaluated even when Condition holds.
void Assert(bool Condition, const String& Msg, const char* File, int Line) {
  if (Condition) return;
  throw EAssertionFailed(SAssertError, {Msg.empty() ? String(SAssertionFailed) : Msg,
                                        String(File ? File : ""), Line});
}

// Rethrowing is the way to reach the typed object behind an exception_ptr. The caller does not own
// the result and may use it only while that exception is being handled.
const Exception* ExceptObject() {
  std::exception_ptr p = std::current_exception();
  if (!p) return nullptr;
  try {
    std::rethrow_exception(p);
  } catch (const Exception& e) {
    return &e;
  } catch (...) {
  }
  return nullptr;
}

}  // namespace vx
