// Layered surfaces on the headless screen: single pixels, screen images and
// saved pictures all compose them the same way.

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/backend/HeadlessBackend.h"

namespace vx {

namespace {

UInt32 ImagePixel(cairo_surface_t* Img, Integer X, Integer Y) {
  cairo_surface_flush(Img);
  const unsigned char* Data = cairo_image_surface_get_data(Img);
  return reinterpret_cast<const UInt32*>(Data + Y * cairo_image_surface_get_stride(Img))[X] & 0xFFFFFF;
}

}  // namespace

TEST(HeadlessLayeredTest, LayeredSurfacesBlendAndKeyOnEveryPath) {
  THeadlessBackend B({320, 200});
  B.SetDesktopColor(0x000080);
  auto Low = B.CreateSurface(Bounds(0, 0, 100, 100));
  auto High = B.CreateSurface(Bounds(50, 50, 100, 100));
  Low->FillRect(TRect(0, 0, 100, 100), 0xC80064);
  High->FillRect(TRect(0, 0, 100, 100), 0x0064FA);
  High->FillRect(TRect(0, 0, 10, 10), 0xFF00FF);
  Low->SetVisible(true);
  High->SetVisible(true);
  B.RestackSurfaces({High.get(), Low.get()});
  High->SetLayered(128, 0xFF00FF, 1 | 2);

  struct TCase {
    TPoint P;
    UInt32 Color;
  };
  const TCase Cases[] = {
      {{75, 75}, 0x6432AF},   // blended with the surface below
      {{120, 120}, 0x0032BD}, // blended with the desktop
      {{55, 55}, 0xC80064},   // the key: the surface below
      {{25, 25}, 0xC80064},   // outside the layered surface
  };
  cairo_surface_t* Img = B.ScreenImage(TRect(0, 0, 320, 200));
  const String File = "/tmp/vx_backend_layered.png";
  ASSERT_TRUE(B.SaveScreenToPng(File));
  cairo_surface_t* Png = cairo_image_surface_create_from_png(File.c_str());
  ASSERT_EQ(cairo_surface_status(Png), CAIRO_STATUS_SUCCESS);
  for (const TCase& C : Cases) {
    SCOPED_TRACE(testing::Message() << C.P.X << "," << C.P.Y);
    EXPECT_EQ(B.ScreenPixel(C.P.X, C.P.Y), C.Color);
    EXPECT_EQ(ImagePixel(Img, C.P.X, C.P.Y), C.Color);
    EXPECT_EQ(ImagePixel(Png, C.P.X, C.P.Y), C.Color);
  }
  cairo_surface_destroy(Png);
  cairo_surface_destroy(Img);
  std::remove(File.c_str());

  High->SetLayered(255, 0, 0);
  EXPECT_EQ(B.ScreenPixel(75, 75), 0x0064FAu) << "flags 0: plain again";
  EXPECT_EQ(B.ScreenPixel(55, 55), 0xFF00FFu);
}

}  // namespace vx
