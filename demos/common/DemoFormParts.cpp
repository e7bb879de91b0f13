// The tool-bar pictures of the demos' forms.

#include "demos/common/DemoFormParts.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Resources.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Imaging.h"
#include "platform/vcl/ImgList.h"

namespace vx::demo {

void LoadStoredImageStrip(TCustomImageList* List, TResourceModule* Module, const char* Name) {
  if (!Module || !FindResource(Module, Name, "VXIMAGES")) throw EResNotFound(SResNotFound, {String(Name)});
  TResourceStream Stream(Module, Name, "VXIMAGES");
  TPngImage Png;
  Png.LoadFromStream(&Stream);
  // Strip comes from Png and is not freed here, so it is used only while Png is in scope.
  TBitmap* Strip = Png.Bitmap();
  const Integer Size = List->Height();
  // Size is tested first, so the remainder is never taken by zero. For a list 16 high, a strip of
  // 64 x 16 passes as four pictures, while 70 x 16 leaves 6 and raises.
  if (Size <= 0 || Strip->Height() != Size || Strip->Width() % Size != 0)
    throw EComponentError(String("the picture strip ") + Name + " is not made of " + IntToStr(Size) + " x " +
                          IntToStr(Size) + " pictures");
  List->Add(Strip, nullptr);
}

}  // namespace vx::demo
