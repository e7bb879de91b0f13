#include "foundation/VexorImageListRes.h"

#include <memory>

#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/Resources.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/Imaging.h"

namespace vx {

VX_IMPLEMENT_CLASS(TVexorImageListDataMod)

namespace {

const char* const ListNames[6] = {"imList12_12", "imList12_12_Dis", "imList16_16",
                                  "imList16_16_Dis", "imList24_24", "imList24_24_Dis"};

// Fills List from the PNG strip named after it: the strip's height is the
// picture size, its width holds the pictures side by side.
void LoadStrip(TCustomImageList* List, const String& Name) {
  HINSTANCE module = FindResourceHInstance(FindClassHInstance(TVexorImageListDataMod::StaticClass()));
  if (!FindResource(module, Name, "VXIMAGES")) return;
  TResourceStream stream(module, Name, "VXIMAGES");
  TPngImage png;
  png.LoadFromStream(&stream);
  TBitmap* strip = png.Bitmap();
  List->SetSize(strip->Height(), strip->Height());
  List->Add(strip, nullptr);
}

}  // namespace

TVexorImageListDataMod::TVexorImageListDataMod(TComponent* AOwner) : TDataModule(AOwner, 0) {
  if (!GetClass("TImageList")) RegisterClass(TImageList::StaticClass());
  InitInheritedComponent(this, TDataModule::StaticClass());
  for (Integer i = 0; i < 6; ++i) {
    FList[i] = dynamic_cast<TCustomImageList*>(FindComponent(ListNames[i]));
    if (!FList[i]) {
      // A resource without the list: an empty one stands in.
      FList[i] = new TImageList(this);
      FList[i]->SetName(ListNames[i]);
    }
    LoadStrip(FList[i], UpperCase(ListNames[i]));
  }
}

TBitmap* TVexorImageListDataMod::GetImageFromImageList(TCustomImageList* ImageList, Integer ImageIndex) {
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetPixelFormat(pf32bit);
  bitmap->SetAlphaFormat(afDefined);
  bitmap->SetSize(ImageList->Width(), ImageList->Height());
  ImageList->GetBitmap(ImageIndex, bitmap.get());
  return bitmap.release();
}

TVexorImageListDataMod* VexorImageListDataMod() {
  // Made after the screen, so that it is freed before the screen at exit.
  Screen();
  static const std::unique_ptr<TVexorImageListDataMod> dataModule(new TVexorImageListDataMod(nullptr));
  return dataModule.get();
}

}  // namespace vx
