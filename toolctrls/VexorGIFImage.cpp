#include "toolctrls/VexorGIFImage.h"

#include "platform/vcl/Imaging.h"

namespace vx {

VX_IMPLEMENT_CLASS(TGIFGraphicProviderVx)

TGraphicClass TGIFGraphicProviderVx::GetImageClassForStream(const void* Start) {
  return Start && GraphicSignature32Vx(Start) == 0x38464947u ? TGIFImage::StaticClass() : nullptr;
}

namespace {

// Registers the provider when the library loads; marked used so that no
// link step drops it.
struct TVexorGIFImageRegistrar {
  TVexorGIFImageRegistrar() { RegisterGraphicProviderVx<TGIFGraphicProviderVx>(); }
};
[[gnu::used]] const TVexorGIFImageRegistrar VexorGIFImageRegistrar;

}  // namespace

}  // namespace vx
