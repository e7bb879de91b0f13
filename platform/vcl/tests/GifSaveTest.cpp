// GIF pictures written from any image: exact colours up to 256, web-safe
// colours beyond, transparency kept, and a changed image never written as
// the file it was loaded from.

#include <gtest/gtest.h>

#include "platform/rtl/Streams.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Imaging.h"

namespace vx {
namespace {

// Builds 32-bit images from a colour function, sends them through a GIF stream and compares pixels
// with the source. Px is the one way pixels are written and read here, as 0xAARRGGBB values, so
// both bitmaps must have 32-bit rows. RoundTrip takes any graphic, which lets one test pass a GIF
// that was itself loaded from a stream.
UInt32& Px(TBitmap& B, Integer X, Integer Y) { return static_cast<UInt32*>(B.ScanLine(Y))[X]; }

void Image(TBitmap& B, Integer W, Integer H, UInt32 (*Color)(Integer, Integer), bool Alpha) {
  // Comes before any Px call: Px steps four bytes per pixel and would run past the end of narrower
  // rows.
  B.SetPixelFormat(pf32bit);
  B.SetSize(W, H);
  for (Integer Y = 0; Y < H; ++Y)
    for (Integer X = 0; X < W; ++X) Px(B, X, Y) = Color(X, Y);
  if (Alpha) B.SetAlphaFormat(afDefined);
}

// Saved as a GIF and read back.
std::unique_ptr<TGIFImage> RoundTrip(TGraphic& G) {
  TGIFImage Out;
  Out.Assign(&G);
  TMemoryStream S;
  Out.SaveToStream(&S);
  // Writing leaves the position at the end, and loading reads from the current position.
  S.SetPosition(0);
  auto Back = std::make_unique<TGIFImage>();
  Back->LoadFromStream(&S);
  return Back;
}

TEST(GifSave, FewColoursComeBackExactly) {
  // 200 colours in a 40 x 30 image: enough codes for the dictionary to grow past 9 bits.
  TBitmap B;
  // The index is at most 199, and 199 * 0x010203 still fits in 24 bits, so different indexes give
  // different colours and the alpha byte stays 0xFF. X = 1, Y = 0 gives index 7, colour 0x070E15.
  Image(B, 40, 30, [](Integer X, Integer Y) { return 0xFF000000u | UInt32((X * 7 + Y * 13) % 200) * 0x010203u; }, false);
  auto Back = RoundTrip(B);
  ASSERT_EQ(Back->Width(), 40);
  ASSERT_EQ(Back->Height(), 30);
  for (Integer Y = 0; Y < 30; ++Y)
    for (Integer X = 0; X < 40; ++X)
      ASSERT_EQ(Px(*Back->Bitmap(), X, Y) & 0xFFFFFF, Px(B, X, Y) & 0xFFFFFF) << X << "," << Y;
}

TEST(GifSave, LargeImageResetsTheDictionary) {
  TBitmap B;
  // At most 97 colours, so they must stay exact, but 60000 pixels: enough to fill the 4096 codes
  // that GIF's 12-bit limit allows.
  Image(B, 300, 200, [](Integer X, Integer Y) { return 0xFF000000u | UInt32((X * X + Y * 3) % 97) * 0x020101u; }, false);
  auto Back = RoundTrip(B);
  for (Integer Y = 0; Y < 200; Y += 7)
    for (Integer X = 0; X < 300; X += 5) ASSERT_EQ(Px(*Back->Bitmap(), X, Y) & 0xFFFFFF, Px(B, X, Y) & 0xFFFFFF);
}

TEST(GifSave, ManyColoursUseWebSafeColoursAndTransparencyStays) {
  TBitmap B;
  Image(B, 64, 64, [](Integer X, Integer Y) {
    if (X < 4 && Y < 4) return 0u;  // transparent corner
    // Red follows X and green follows Y, so every opaque pixel has its own colour, 4080 in all.
    // The largest channel value is 63 * 4 = 252, so none spills into the next.
    return 0xFF000000u | UInt32(X * 4) << 16 | UInt32(Y * 4) << 8 | UInt32((X + Y) * 2);
  }, true);
  auto Back = RoundTrip(B);
  EXPECT_TRUE(Back->Transparent());
  EXPECT_EQ(Px(*Back->Bitmap(), 1, 1) >> 24, 0u);
  // Starts beyond the transparent corner.
  for (Integer Y = 8; Y < 64; Y += 9)
    for (Integer X = 8; X < 64; X += 9) {
      const UInt32 A = Px(B, X, Y), G = Px(*Back->Bitmap(), X, Y);
      EXPECT_EQ(G >> 24, 0xFFu);
      for (Integer Shift : {0, 8, 16}) {
        const Integer Got = Integer((G >> Shift) & 0xFF), Want = Integer((A >> Shift) & 0xFF);
        // Web-safe levels are 51 apart, so the nearest is at most 25 away in whole numbers. At X =
        // 8 red is 32 and the nearest level is 51, 19 off.
        EXPECT_LE(std::abs(Got - Want), 26);
        EXPECT_EQ(Got % 51, 0) << "a web-safe level";
      }
    }
}

TEST(GifSave, AChangedImageIsEncodedNotTheOldFile) {
  TBitmap B;
  Image(B, 4, 4, [](Integer, Integer) { return 0xFFFF0000u; }, false);
  auto Gif = RoundTrip(B);
  // The change goes through the bitmap inside the GIF, so the GIF must notice it and drop the data
  // it was loaded with.
  Gif->Bitmap()->Canvas()->SetPixels(0, 0, clBlue);
  auto Back = RoundTrip(*Gif);
  // clBlue is 0xFF0000 as a TColor, with blue in the high byte, but 0x0000FF in the bitmap's own
  // pixel order.
  EXPECT_EQ(Px(*Back->Bitmap(), 0, 0) & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(Px(*Back->Bitmap(), 1, 0) & 0xFFFFFF, 0xFF0000u);
}

}  // namespace
}  // namespace vx
