#include "toolctrls/VexorJPegImage.h"

#include "platform/vcl/Imaging.h"

namespace vx {

VX_IMPLEMENT_CLASS(TJPEGGraphicProviderVx)

TGraphicClass TJPEGGraphicProviderVx::GetImageClassForStream(const void* Start) {
  return Start && GraphicSignature16Vx(Start) == 0xD8FFu ? TJPEGImage::StaticClass() : nullptr;
}

namespace {

// Registers the provider when the library loads; marked used so that no
// link step drops it.
struct TVexorJPegImageRegistrar {
  TVexorJPegImageRegistrar() { RegisterGraphicProviderVx<TJPEGGraphicProviderVx>(); }
};
[[gnu::used]] const TVexorJPegImageRegistrar VexorJPegImageRegistrar;

}  // namespace

}  // namespace vx
