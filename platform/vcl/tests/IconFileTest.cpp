// TIcon over a real icon handle: .ico files in and out, handles taken over
// and given away.

#include <gtest/gtest.h>

#include "platform/rtl/Streams.h"
#include "platform/rtl/tests/TestHelpers.h"
#include "platform/vcl/Graphics.h"
#include "platform/win/Icons.h"
#include "platform/win/SystemInfo.h"

namespace vx {
namespace {

// Builds small icon images in memory, encodes them as icon files and passes them through TIcon to
// check size, pixels, saved bytes and handle ownership. The test images are one flat colour except
// for a masked first pixel, so a single lookup tells whether the mask survived. A stream is
// rewound after it is filled, since loading starts at the current position. Comparing the bytes an
// icon saves before and after a step shows whether its stored file changed.
TIconImage Solid(Integer Size, UInt32 Color, bool Alpha) {
  TIconImage I;
  I.Width = I.Height = Size;
  I.BitCount = Alpha ? 32 : 24;
  I.Pixels.assign(std::size_t(Size) * Size, Color);
  I.Mask.assign(std::size_t(Size) * Size, 0);
  // The top-left pixel is see-through.
  I.Mask[0] = 1;
  I.Pixels[0] = Alpha ? 0u : 0xFF000000u;
  return I;
}

void Write(TStream& S, const TBytes& B) {
  S.WriteBuffer(B.data(), Int64(B.size()));
  S.SetPosition(0);
}

TBytes Saved(TIcon& I) {
  TMemoryStream S;
  I.SaveToStream(&S);
  TBytes B(std::size_t(S.Size()));
  S.SetPosition(0);
  // An empty icon saves no bytes; the read is then skipped and the empty array is returned.
  if (!B.empty()) S.ReadBuffer(B.data(), Int64(B.size()));
  return B;
}

TEST(IconFile, ShowsTheImageOfTheSystemSizeAndSavesTheFileAsLoaded) {
  const Integer Sys = GetSystemMetrics(SM_CXICON);
  const TBytes File = EncodeIconFile({Solid(16, 0xFFFF0000u, true), Solid(Sys, 0xFF0000FFu, false)}, false);
  TMemoryStream S;
  Write(S, File);
  TIcon I;
  I.LoadFromStream(&S);
  EXPECT_EQ(I.Width(), Sys);
  EXPECT_EQ(Saved(I), File);
  TBitmap D(Sys, Sys);
  D.Canvas()->Draw(0, 0, &I);
  // Nothing has painted D, so white is the bitmap's own starting colour showing through the masked
  // pixel.
  EXPECT_EQ(D.Canvas()->Pixels(0, 0), clWhite);
  EXPECT_EQ(D.Canvas()->Pixels(5, 5), clBlue);
  ASSERT_NE(I.Handle(), nullptr);
  EXPECT_TRUE(I.HandleAllocated());
  TIconImage Img;
  ASSERT_TRUE(GetIconImage(I.Handle(), Img));
  EXPECT_EQ(Img.Width, Sys);
}

TEST(IconFile, AnIconFromAHandleIsSavedAsAnIcoFile) {
  HICON H = CreateIconFromImage(Solid(8, 0xFF00FF00u, true), true);
  TIcon I;
  I.SetHandle(H);
  EXPECT_EQ(I.Handle(), H) << "taken over";
  EXPECT_EQ(I.Width(), 8);
  const TBytes File = Saved(I);
  ASSERT_GT(File.size(), 6u);
  TMemoryStream S;
  Write(S, File);
  TIcon Back;
  Back.LoadFromStream(&S);
  ASSERT_NE(Back.Bitmap(), nullptr);
  EXPECT_EQ(static_cast<UInt32*>(Back.Bitmap()->ScanLine(0))[0] >> 24, 0u);
  EXPECT_EQ(static_cast<UInt32*>(Back.Bitmap()->ScanLine(3))[3], 0xFF00FF00u);
  // Given away: the caller destroys it; the icon makes another.
  HICON Mine = I.ReleaseHandle();
  EXPECT_EQ(Mine, H);
  EXPECT_FALSE(I.HandleAllocated());
  EXPECT_NE(I.Handle(), nullptr);
  // Mine is still alive at this point, so the new handle cannot reuse its value. Destroying it
  // first would make the comparison unreliable.
  EXPECT_NE(I.Handle(), H);
  EXPECT_TRUE(DestroyIcon(Mine));
  // Copies are independent.
  TIcon Copy;
  Copy.Assign(&I);
  EXPECT_EQ(Copy.Width(), 8);
  EXPECT_NE(Copy.Handle(), I.Handle());
}

TEST(IconFile, BadDataRaisesAndKeepsTheIcon) {
  TMemoryStream S;
  Write(S, EncodeIconFile({Solid(4, 0xFFFF0000u, false)}, false));
  TIcon I;
  I.LoadFromStream(&S);
  const TBytes Before = Saved(I);
  const TBytes Bad[] = {
      TBytes{'b', 'a', 'd', '!'},
      TBytes{0, 0, 1, 0, 1, 0},
      EncodeIconFile({Solid(4, 0xFFFF0000u, false)}, true),  // a cursor
  };
  // The same icon goes through the whole loop, so damage done by one refused input would also show
  // in the rounds after it.
  for (const TBytes& B : Bad) {
    TMemoryStream In;
    Write(In, B);
    ExpectRaises<EInvalidGraphic>([&] { I.LoadFromStream(&In); }, "Icon image is not valid");
    EXPECT_EQ(I.Width(), 4);
    EXPECT_EQ(Saved(I), Before);
  }
  HICON Gone = CreateIconFromImage(Solid(4, 0, false), true);
  DestroyIcon(Gone);
  ExpectRaises<EInvalidGraphic>([&] { I.SetHandle(Gone); }, "Icon image is not valid");
  I.SetHandle(nullptr);
  EXPECT_TRUE(I.Empty());
  EXPECT_TRUE(Saved(I).empty());
}

}  // namespace
}  // namespace vx
