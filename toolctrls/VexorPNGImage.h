#pragma once
// Recognises PNG data for the library's graphic-provider registry: linking
// this unit makes image fields holding PNG load as the platform's TPngImage.

#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

// TPngImage for data that starts with 89 50 4E 47.
class TPNGGraphicProviderVx : public TGraphicProviderVx {
  VX_CLASS(TPNGGraphicProviderVx, TGraphicProviderVx)
 public:
  static TGraphicClass GetImageClassForStream(const void* Start);
};

}  // namespace vx
