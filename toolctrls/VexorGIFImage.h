#pragma once
// Recognises GIF data for the library's graphic-provider registry: linking
// this unit makes image fields holding GIF load as the platform's TGIFImage.

#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

// TGIFImage for data that starts with "GIF8" (47 49 46 38).
class TGIFGraphicProviderVx : public TGraphicProviderVx {
  VX_CLASS(TGIFGraphicProviderVx, TGraphicProviderVx)
 public:
  static TGraphicClass GetImageClassForStream(const void* Start);
};

}  // namespace vx
