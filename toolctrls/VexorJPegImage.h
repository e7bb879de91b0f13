#pragma once
// Recognises JPEG data for the library's graphic-provider registry: linking
// this unit makes image fields holding JPEG load as the platform's TJPEGImage.

#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

// TJPEGImage for data that starts with FF D8.
class TJPEGGraphicProviderVx : public TGraphicProviderVx {
  VX_CLASS(TJPEGGraphicProviderVx, TGraphicProviderVx)
 public:
  static TGraphicClass GetImageClassForStream(const void* Start);
};

}  // namespace vx
