// The library's pictures: the six image lists of the data module and the
// named pictures cut out of them, chosen by scale.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "foundation/VexorImageListRes.h"
#include "foundation/VexorImageReses.h"
#include "platform/rtl/Resources.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/Imaging.h"

namespace vx {
namespace {

// Checks the library's pictures from the raw strips up to the items that pick one by scale. The
// first two tests ask the data module for its lists and compare a list cell with the PNG resource
// it was cut from. The later ones go through VexorImageResources, whose items return a graphic for
// a given room, scale and enabled state. An image from GetImageFromImageList belongs to the
// caller, hence the unique_ptr, while graphics from GetGraphic are used without being freed.
TEST(VexorImageResesTest, TheDataModuleHoldsSixListsOfFifteenPictures) {
  TVexorImageListDataMod* dm = VexorImageListDataMod();
  struct Case {
    TCustomImageList* List;
    Integer Size;
  };
  const Case cases[] = {{dm->imList12_12(), 12}, {dm->imList12_12_Dis(), 12}, {dm->imList16_16(), 16},
                        {dm->imList16_16_Dis(), 16}, {dm->imList24_24(), 24}, {dm->imList24_24_Dis(), 24}};
  for (const Case& t : cases) {
    ASSERT_NE(t.List, nullptr);
    EXPECT_EQ(t.List->Width(), t.Size);
    EXPECT_EQ(t.List->Height(), t.Size);
    EXPECT_EQ(t.List->Count(), 15) << t.List->Name();
  }
  EXPECT_EQ(dm->imList16_16()->Name(), "imList16_16");
}

TEST(VexorImageResesTest, AnImageIsTheCellOfTheStrip) {
  TVexorImageListDataMod* dm = VexorImageListDataMod();
  std::unique_ptr<TBitmap> image(dm->GetImageFromImageList(dm->imList16_16(), 14));
  ASSERT_EQ(image->Width(), 16);
  ASSERT_EQ(image->Height(), 16);
  EXPECT_EQ(image->PixelFormat(), pf32bit);
  EXPECT_EQ(image->AlphaFormat(), afDefined);

  TResourceStream stream(HInstance(), "IMLIST16_16", "VXIMAGES");
  TPngImage png;
  png.LoadFromStream(&stream);
  TBitmap* strip = png.Bitmap();
  ASSERT_EQ(strip->Width(), 15 * 16);
  Integer opaque = 0;
  for (Integer y = 0; y < 16; ++y) {
    // The cells lie side by side at 4 bytes a pixel, so in each row of the strip cell 14 starts 14
    // * 16 * 4 = 896 bytes in.
    const auto* cell = static_cast<const Byte*>(strip->ScanLine(y)) + 14 * 16 * 4;
    const auto* row = static_cast<const Byte*>(image->ScanLine(y));
    // Comparing row by row through ScanLine keeps the check independent of the order in which
    // either bitmap stores its rows.
    EXPECT_EQ(std::memcmp(cell, row, 16 * 4), 0) << "row " << y;
    for (Integer x = 0; x < 16; ++x) opaque += row[x * 4 + 3] == 255;
  }
  EXPECT_GT(opaque, 20);  // the funnel is drawn
}

TEST(VexorImageResesTest, GraphicsAreChosenByScaleAndRoom) {
  TResourceImageItemVx* item = VexorImageResources()->GridScrollBarNavFirstImageItem();
  struct Case {
    Double Scale;
    Integer MaxWidth;
    Integer Expected;
  };
  // At scale 2.0 the 24 pixel picture is wanted, but a room of 20 brings it down to 16. A room of
  // 10 still yields 12: the smallest size is returned even when it does not fit, and also for
  // scales below 1.
  const Case cases[] = {{1.0, 100, 12}, {1.5, 100, 16}, {2.0, 100, 24}, {2.0, 20, 16}, {2.0, 10, 12}, {0.5, 100, 12}};
  for (const Case& t : cases) {
    for (bool disabled : {false, true}) {
      TGraphic* g = item->GetGraphic(TSize(t.MaxWidth, 100), t.Scale, disabled, false);
      ASSERT_NE(g, nullptr);
      EXPECT_EQ(g->Width(), t.Expected) << t.Scale << " " << t.MaxWidth << " " << disabled;
    }
  }
}

TEST(VexorImageResesTest, DisabledPicturesAreGrey) {
  TResourceImageItemVx* item = VexorImageResources()->GridScrollBarNavInsertImageItem();
  auto* normal = static_cast<TBitmap*>(item->GetGraphic(TSize(100, 100), 1.0, false, false));
  auto* disabled = static_cast<TBitmap*>(item->GetGraphic(TSize(100, 100), 1.0, true, false));
  // The centre of the plus sign.
  const auto* n = static_cast<const Byte*>(normal->ScanLine(6)) + 6 * 4;
  const auto* d = static_cast<const Byte*>(disabled->ScanLine(6)) + 6 * 4;
  EXPECT_GT(n[3], 200);
  EXPECT_GT(n[1], n[2]);  // green
  // Equal blue, green and red make a grey; the lower alpha below shows that the picture is fainter
  // as well.
  EXPECT_EQ(d[0], d[1]);
  EXPECT_EQ(d[1], d[2]);
  EXPECT_LT(d[3], n[3]);
}

TEST(VexorImageResesTest, EveryItemHasThreeSizesOfEach) {
  TVexorImageResources* r = VexorImageResources();
  for (Integer i = 0; i < TVexorImageResources::ItemCount; ++i) {
    ASSERT_EQ(r->Items(i)->StdImages().size(), 3u);
    ASSERT_EQ(r->Items(i)->DisableImages().size(), 3u);
    EXPECT_EQ(r->Items(i)->StdImages()[2]->Width(), 24);
  }
  EXPECT_EQ(r->SearchPanelFilterImageItem(), r->Items(14));
}

}  // namespace
}  // namespace vx
