// The published properties of the edited test objects.

#include "design/tests/EditedObjectsSupport.h"

#include "platform/rtl/TypInfo.h"

namespace vx {

VX_IMPLEMENT_CLASS(TEditedSubVx)
VX_IMPLEMENT_CLASS(TEditedItemVx)

VX_PUBLISHED(TEditedSubVx) { Prop("Depth", &TEditedSubVx::Depth, &TEditedSubVx::SetDepth); }
VX_PUBLISHED(TEditedItemVx) { Prop("Width", &TEditedItemVx::Width, &TEditedItemVx::SetWidth); }

}  // namespace vx
