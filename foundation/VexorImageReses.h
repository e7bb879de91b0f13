#pragma once
// The library's named pictures, each cut out of the image lists of
// VexorImageListRes into bitmaps of 12, 16 and 24 pixels, normal and
// disabled, so that a control can take the one that fits its scale.

#include <memory>
#include <vector>

#include "platform/rtl/Persistent.h"

namespace vx {

class TGraphic;
class TBitmap;

class TResourceImageItemVx : public TPersistent {
  VX_CLASS(TResourceImageItemVx, TPersistent)
 public:
  TResourceImageItemVx();
  ~TResourceImageItemVx() override;

  // The picture for a control at ScaleFactor whose room is MaxSize; owned by
  // the item. IsDackTheme is not used.
  virtual TGraphic* GetGraphic(const TSize& MaxSize, Double ScaleFactor, bool IsDisabled, bool IsDackTheme);
  // The largest picture not wider than the smallest one scaled and narrower
  // than MaxSize.cx; the smallest when none is.
  virtual TGraphic* GetImageForScale(const std::vector<std::unique_ptr<TBitmap>>& Images, const TSize& MaxSize,
                                     Double ScaleFactor);

  // In the order 12, 16, 24 pixels.
  std::vector<std::unique_ptr<TBitmap>>& StdImages() { return FStdImages; }
  std::vector<std::unique_ptr<TBitmap>>& DisableImages() { return FDisableImages; }

 private:
  std::vector<std::unique_ptr<TBitmap>> FStdImages;
  std::vector<std::unique_ptr<TBitmap>> FDisableImages;
};

class TVexorImageResources : public TPersistent {
  VX_CLASS(TVexorImageResources, TPersistent)
 public:
  TVexorImageResources();
  ~TVexorImageResources() override;

  TResourceImageItemVx* GridScrollBarNavFirstImageItem() const { return FItems[0].get(); }
  TResourceImageItemVx* GridScrollBarNavPriorImageItem() const { return FItems[1].get(); }
  TResourceImageItemVx* GridScrollBarNavNextImageItem() const { return FItems[2].get(); }
  TResourceImageItemVx* GridScrollBarNavLastImageItem() const { return FItems[3].get(); }
  TResourceImageItemVx* GridScrollBarNavInsertImageItem() const { return FItems[4].get(); }
  TResourceImageItemVx* GridScrollBarNavDeleteImageItem() const { return FItems[5].get(); }
  TResourceImageItemVx* GridScrollBarNavEditImageItem() const { return FItems[6].get(); }
  TResourceImageItemVx* GridScrollBarNavPostImageItem() const { return FItems[7].get(); }
  TResourceImageItemVx* GridScrollBarNavCancelImageItem() const { return FItems[8].get(); }
  TResourceImageItemVx* GridScrollBarNavRefreshImageItem() const { return FItems[9].get(); }
  TResourceImageItemVx* SearchPanelCancelSearchImageItem() const { return FItems[10].get(); }
  TResourceImageItemVx* SearchPanelFindNextImageItem() const { return FItems[11].get(); }
  TResourceImageItemVx* SearchPanelFindPriorImageItem() const { return FItems[12].get(); }
  TResourceImageItemVx* SearchPanelMenuImageItem() const { return FItems[13].get(); }
  TResourceImageItemVx* SearchPanelFilterImageItem() const { return FItems[14].get(); }

  static constexpr Integer ItemCount = 15;
  // The item of image index Index.
  TResourceImageItemVx* Items(Integer Index) const { return FItems[Index].get(); }

 private:
  std::unique_ptr<TResourceImageItemVx> FItems[ItemCount];
};

// The single instance, made on first use.
TVexorImageResources* VexorImageResources();

}  // namespace vx
