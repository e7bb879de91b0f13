#pragma once
// The image lists of the library's own pictures (navigator and search-panel
// buttons): a data module read from the RCDATA resource
// TVEXORIMAGELISTDATAMOD, holding six lists, 12, 16 and 24 pixels square,
// normal and disabled, with the same pictures at the same indexes. The
// pictures of each list come from the PNG strip of the same name
// (resource type VXIMAGES, drawn by tools/images/make_images.py).

#include "platform/vcl/Forms.h"

namespace vx {

class TCustomImageList;
class TBitmap;

class TVexorImageListDataMod : public TDataModule {
  VX_CLASS(TVexorImageListDataMod, TDataModule)
 public:
  // Reads the data module's resource and fills its lists.
  explicit TVexorImageListDataMod(TComponent* AOwner);

  // A new 32-bit bitmap (straight alpha) of one image; the caller owns it.
  TBitmap* GetImageFromImageList(TCustomImageList* ImageList, Integer ImageIndex);

  TCustomImageList* imList12_12() const { return FList[0]; }
  TCustomImageList* imList12_12_Dis() const { return FList[1]; }
  TCustomImageList* imList16_16() const { return FList[2]; }
  TCustomImageList* imList16_16_Dis() const { return FList[3]; }
  TCustomImageList* imList24_24() const { return FList[4]; }
  TCustomImageList* imList24_24_Dis() const { return FList[5]; }

 private:
  TCustomImageList* FList[6] = {};
};

// The single data module, made on first use.
TVexorImageListDataMod* VexorImageListDataMod();

}  // namespace vx
