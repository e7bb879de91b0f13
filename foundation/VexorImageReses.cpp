/*
 * Cuts each picture index of the image lists into an item with its own bitmaps, three normal and
 * three disabled, and picks one by scale on request. The constructor does all the cutting, so
 * GetGraphic just chooses among stored bitmaps and returns a pointer the item still owns.
 */
#include "foundation/VexorImageReses.h"

#include "foundation/VexorImageListRes.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/ImgList.h"

namespace vx {

VX_IMPLEMENT_CLASS(TResourceImageItemVx)
VX_IMPLEMENT_CLASS(TVexorImageResources)

TResourceImageItemVx::TResourceImageItemVx() = default;
TResourceImageItemVx::~TResourceImageItemVx() = default;

TGraphic* TResourceImageItemVx::GetGraphic(const TSize& MaxSize, Double ScaleFactor, bool IsDisabled, bool) {
  return GetImageForScale(IsDisabled ? FDisableImages : FStdImages, MaxSize, ScaleFactor);
}

TGraphic* TResourceImageItemVx::GetImageForScale(const std::vector<std::unique_ptr<TBitmap>>& Images,
                                                 const TSize& MaxSize, Double ScaleFactor) {
  if (Images.empty()) return nullptr;
  const Integer target = static_cast<Integer>(Images[0]->Width() * ScaleFactor);
  // Scans from the largest down and leaves index 0 as the fallback, so the vector must run from
  // small to large. With widths 12, 16 and 24 at scale 1.5 the target is 18: 24 is too wide, and
  // 16 is taken if MaxSize.cx is at least 17.
  for (std::size_t i = Images.size() - 1; i >= 1; --i)
    if (Images[i]->Width() <= target && Images[i]->Width() < MaxSize.cx) return Images[i].get();
  return Images[0].get();
}

TVexorImageResources::TVexorImageResources() {
  TVexorImageListDataMod* dm = VexorImageListDataMod();
  TCustomImageList* std[3] = {dm->imList12_12(), dm->imList16_16(), dm->imList24_24()};
  TCustomImageList* dis[3] = {dm->imList12_12_Dis(), dm->imList16_16_Dis(), dm->imList24_24_Dis()};
  for (Integer i = 0; i < ItemCount; ++i) {
    FItems[i] = std::make_unique<TResourceImageItemVx>();
    for (TCustomImageList* list : std)
      FItems[i]->StdImages().emplace_back(dm->GetImageFromImageList(list, i));
    for (TCustomImageList* list : dis)
      FItems[i]->DisableImages().emplace_back(dm->GetImageFromImageList(list, i));
  }
}

TVexorImageResources::~TVexorImageResources() = default;

TVexorImageResources* VexorImageResources() {
  static const std::unique_ptr<TVexorImageResources> resources(new TVexorImageResources());
  return resources.get();
}

}  // namespace vx
