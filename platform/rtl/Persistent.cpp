/*
 * Copying starts at Assign, which hands the work to the source's AssignTo; when no class overrides
 * its half, the call ends in EConvertError.
 */
#include "platform/rtl/Persistent.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/RtlConsts.h"

namespace vx {

VX_IMPLEMENT_CLASS(TPersistent)

void TPersistent::Assign(TPersistent* Source) {
  if (Source)
    Source->AssignTo(this);
  else
    AssignError(nullptr);
}

// Called on Dest, so that the message names Dest's class as the target.
void TPersistent::AssignTo(TPersistent* Dest) { Dest->AssignError(this); }

void TPersistent::AssignError(TPersistent* Source) {
  const String SourceName = Source ? Source->ClassName() : String("nil");
  throw EConvertError(SAssignError, {SourceName, ClassName()});
}

TPersistent* TPersistent::GetOwner() { return nullptr; }

String TPersistent::GetNamePath() {
  String Result = ClassName();
  if (TPersistent* Owner = GetOwner()) {
    const String S = Owner->GetNamePath();
    if (!S.empty()) Result = S + "." + Result;
  }
  return Result;
}

void TPersistent::DefineProperties(TFiler*) {}

}  // namespace vx
