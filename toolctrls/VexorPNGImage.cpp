#include "toolctrls/VexorPNGImage.h"

#include "platform/vcl/Imaging.h"

namespace vx {

VX_IMPLEMENT_CLASS(TPNGGraphicProviderVx)

TGraphicClass TPNGGraphicProviderVx::GetImageClassForStream(const void* Start) {
  return Start && GraphicSignature32Vx(Start) == 0x474E5089u ? TPngImage::StaticClass() : nullptr;
}

namespace {

// Registers the provider when the library loads; marked used so that no
// link step drops it.
struct TVexorPNGImageRegistrar {
  TVexorPNGImageRegistrar() { RegisterGraphicProviderVx<TPNGGraphicProviderVx>(); }
};
[[gnu::used]] const TVexorPNGImageRegistrar VexorPNGImageRegistrar;

}  // namespace

}  // namespace vx
