// Bitmaps, icons, metafiles, pictures and the format registry.

#include <gtest/gtest.h>

#include <cstring>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Imaging.h"
#include "platform/win/Gdi.h"

namespace vx {
namespace {

// A bitmap with four coloured quadrants: red, lime / blue, white.
void Quadrants(TBitmap& B) {
  // The pixel format is left as the caller set it. The right and bottom edges of a TRect are
  // exclusive, so the first part covers columns 0 to 3 and rows 0 to 2, and the four parts fill 8
  // x 6 without overlap.
  B.SetSize(8, 6);
  TCanvas* C = B.Canvas();
  const struct {
    TRect R;
    TColor Color;
  } Parts[] = {{TRect(0, 0, 4, 3), clRed}, {TRect(4, 0, 8, 3), clLime}, {TRect(0, 3, 4, 6), clBlue}, {TRect(4, 3, 8, 6), clWhite}};
  for (const auto& P : Parts) {
    C->Brush()->SetColor(P.Color);
    C->FillRect(P.R);
  }
}

// Reads one pixel inside each quadrant, and Name tells which stage failed. A failed ASSERT leaves
// only this function, so the calling test goes on.
void ExpectQuadrants(TBitmap& B, const char* Name) {
  ASSERT_EQ(B.Width(), 8) << Name;
  ASSERT_EQ(B.Height(), 6) << Name;
  EXPECT_EQ(B.Canvas()->Pixels(1, 1), clRed) << Name;
  EXPECT_EQ(B.Canvas()->Pixels(6, 1), clLime) << Name;
  EXPECT_EQ(B.Canvas()->Pixels(1, 4), clBlue) << Name;
  EXPECT_EQ(B.Canvas()->Pixels(6, 4), clWhite) << Name;
}

TEST(Bitmap, SizeFormatAndScanLines) {
  TBitmap B;
  EXPECT_TRUE(B.Empty());
  EXPECT_EQ(B.Handle(), nullptr);
  B.SetPixelFormat(pf24bit);
  B.SetSize(5, 3);
  EXPECT_FALSE(B.Empty());
  EXPECT_EQ(B.Canvas()->Pixels(4, 2), clWhite) << "new pixels are white";
  // Row 0 is the top row; rows lie bottom-up in memory.
  auto* Top = static_cast<Byte*>(B.ScanLine(0));
  auto* Bottom = static_cast<Byte*>(B.ScanLine(2));
  EXPECT_GT(Top, Bottom);
  Top[0] = 0;  // blue, green, red: a blue pixel... with red 255 left: magenta
  Top[1] = 0;
  // The new pixel was white, 255 in each byte. With the first two bytes cleared only red is left,
  // which gives clRed.
  EXPECT_EQ(B.Canvas()->Pixels(0, 0), clRed);
  try {
    // With a height of 3 the valid rows are 0 to 2, so 3 is the first index refused. FAIL is
    // reached only if nothing was raised.
    B.ScanLine(3);
    FAIL();
  } catch (const EInvalidGraphicOperation& E) {
    EXPECT_EQ(E.Message(), "Scan line index out of range");
  }
  // Growing keeps the old pixels; a 32-bit bitmap starts transparent black.
  B.SetSize(6, 4);
  // Going from 5 x 3 to 6 x 4 keeps (0, 0), while (5, 3) lies in both the new column and the new
  // row and shows the white fill.
  EXPECT_EQ(B.Canvas()->Pixels(0, 0), clRed);
  EXPECT_EQ(B.Canvas()->Pixels(5, 3), clWhite);
  TBitmap A(3, 3);
  A.SetPixelFormat(pf32bit);
  EXPECT_EQ(static_cast<UInt32*>(A.ScanLine(1))[1] & 0xFF000000u, 0xFF000000u) << "pfDevice pixels were opaque white";
  // Here the format is set before the size, so the pixels are made as 32-bit ones and start at 0.
  // Those of A existed before the conversion and came out with alpha 255.
  TBitmap Z;
  Z.SetPixelFormat(pf32bit);
  Z.SetSize(2, 2);
  EXPECT_EQ(*static_cast<UInt32*>(Z.ScanLine(0)), 0u);
  EXPECT_THROW(Z.SetSize(-1, 2), EInvalidGraphic);
  EXPECT_THROW(Z.SetPixelFormat(pfCustom), EInvalidGraphic);
}

class BitmapFormats : public ::testing::TestWithParam<TPixelFormat> {};

TEST_P(BitmapFormats, ConvertAndStreamAsBmp) {
  TBitmap B;
  // Set before drawing, so that the colours are painted in the format under test and not converted
  // to it afterwards.
  B.SetPixelFormat(GetParam());
  Quadrants(B);
  EXPECT_EQ(B.PixelFormat(), GetParam());
  // One bit per pixel cannot hold red, lime and blue, so the quadrant checks and the stream round
  // trip are left out for this format.
  if (GetParam() == pf1bit) {
    // Black and white only.
    EXPECT_EQ(B.Canvas()->Pixels(6, 4), clWhite);
    return;
  }
  ExpectQuadrants(B, "drawn");
  TMemoryStream S;
  B.SaveToStream(&S);
  // Saving leaves the position at the end, and reading starts at the current position. The same
  // rewind is needed after the two header bytes are read.
  S.SetPosition(0);
  Byte Head[2];
  S.ReadBuffer(Head, 2);
  EXPECT_EQ(Head[0], 'B');
  S.SetPosition(0);
  TBitmap Back;
  Back.LoadFromStream(&S);
  // A pfDevice bitmap comes back from the stream as pf32bit, the others in their own format.
  EXPECT_EQ(Back.PixelFormat(), GetParam() == pfDevice ? pf32bit : GetParam());
  ExpectQuadrants(Back, "loaded");
  TBitmap Copy;
  Copy.Assign(&B);
  ExpectQuadrants(Copy, "assigned");
  // Converting to 24 bits keeps the pixels.
  B.SetPixelFormat(pf24bit);
  ExpectQuadrants(B, "converted");
}

INSTANTIATE_TEST_SUITE_P(Formats, BitmapFormats,
                         ::testing::Values(pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfDevice));

TEST(Bitmap, BadStreamsAndResources) {
  TMemoryStream S;
  // Sixty bytes are more than the 14 + 40 of the usual BMP headers, so it is the content that is
  // wrong and not the length.
  S.WriteBuffer("XX not a bitmap at all, not at all.........................", 60);
  S.SetPosition(0);
  TBitmap B;
  try {
    B.LoadFromStream(&S);
    FAIL();
  } catch (const EInvalidGraphic& E) {
    EXPECT_EQ(E.Message(), "Bitmap image is not valid");
  }
  EXPECT_TRUE(B.Empty()) << "a failed load leaves the bitmap as it was";
  EXPECT_THROW(B.LoadFromResourceName(nullptr, "NO_SUCH_BITMAP_RESOURCE"), EResNotFound);
  EXPECT_THROW(B.LoadFromStream(nullptr), EArgumentNilException);
}

TEST(Bitmap, TransparencyAndAlpha) {
  TBitmap B;
  Quadrants(B);
  // Quadrants paints the bottom-left part blue. The mask compares only the three colour bytes and
  // ignores the top one.
  EXPECT_EQ(B.TransparentColor() & 0xFFFFFF, clBlue) << "the bottom-left pixel";
  EXPECT_EQ(B.TransparentMode(), tmAuto);
  // Setting a colour also switches the mode from tmAuto to tmFixed. Red then replaces the
  // bottom-left colour, which is why the blue part is still drawn below.
  B.SetTransparentColor(clRed);
  EXPECT_EQ(B.TransparentMode(), tmFixed);
  B.SetTransparent(true);
  TBitmap D(8, 6);
  D.Canvas()->Brush()->SetColor(clYellow);
  D.Canvas()->FillRect(TRect(0, 0, 8, 6));
  D.Canvas()->Draw(0, 0, &B);
  EXPECT_EQ(D.Canvas()->Pixels(1, 1), clYellow) << "red is transparent";
  EXPECT_EQ(D.Canvas()->Pixels(1, 4), clBlue);
  // A 32-bit bitmap with straight alpha blends when drawn.
  TBitmap A(2, 1);
  A.SetPixelFormat(pf32bit);
  auto* P = static_cast<UInt32*>(A.ScanLine(0));
  P[0] = 0x800000FFu;  // blue at half alpha, straight
  P[1] = 0x00FF0000u;  // transparent
  A.SetAlphaFormat(afDefined);
  // The brush is still yellow, so this wipes the first drawing and gives the blend a known
  // background.
  D.Canvas()->FillRect(TRect(0, 0, 8, 6));
  D.Canvas()->Draw(0, 0, &A);
  const TColor Mixed = D.Canvas()->Pixels(0, 0);
  // Alpha 0x80 is 128 of 255: the source gives 255 * 128 / 255 = 128 of blue, and the yellow below
  // keeps 255 * 127 / 255 = 127 of red. The margin of 2 allows for rounding.
  EXPECT_NEAR(GetBValue(Mixed), 128, 2);
  EXPECT_NEAR(GetRValue(Mixed), 127, 2);
  EXPECT_EQ(D.Canvas()->Pixels(1, 0), clYellow);
  // Premultiplying converts the pixels; going back restores them.
  A.SetAlphaFormat(afPremultiplied);
  // Blue is scaled by alpha, 255 * 128 / 255 = 128 or 0x80, and the alpha byte stays.
  EXPECT_EQ(static_cast<UInt32*>(A.ScanLine(0))[0], 0x80000080u);
  A.SetAlphaFormat(afDefined);
  // Only the half-transparent pixel is compared. With alpha 0 the multiplication leaves no colour
  // to restore, so the second pixel could not come back.
  EXPECT_EQ(static_cast<UInt32*>(A.ScanLine(0))[0], 0x800000FFu);
}

TEST(Bitmap, HandlesChangeLinksAndMask) {
  TBitmap B;
  Integer Changes = 0;
  B.SetOnChange([&](TObject*) { ++Changes; });
  Quadrants(B);
  EXPECT_GT(Changes, 0);
  // The caller owns the handle from here until SetHandle gives it back, so the test does not
  // delete it itself.
  HBITMAP H = B.ReleaseHandle();
  EXPECT_TRUE(B.Empty());
  EXPECT_EQ(GetObjectType(H), OBJ_BITMAP);
  B.SetHandle(H);
  ExpectQuadrants(B, "handle back");
  // Turns the bitmap itself into a one-bit mask: pixels of the given colour become white and the
  // rest black, so the red corner reads white and the white one black.
  B.Mask(clRed);
  EXPECT_EQ(B.PixelFormat(), pf1bit);
  EXPECT_EQ(B.Canvas()->Pixels(1, 1), clWhite);
  EXPECT_EQ(B.Canvas()->Pixels(6, 4), clBlack);
}

TEST(Picture, RegistryFiltersAndExtensions) {
  EXPECT_EQ(GraphicExtension(TBitmap::StaticClass()), "bmp");
  EXPECT_EQ(GraphicExtension(TPngImage::StaticClass()), "png");
  EXPECT_EQ(GraphicFileMask(TBitmap::StaticClass()), "*.bmp");
  const String All = GraphicFilter(TGraphic::StaticClass());
  // Searching backwards from position 0 can match only at the start, so this is a test for the
  // prefix.
  EXPECT_EQ(All.rfind("All (*.bmp;*.ico;*.emf;*.png;*.jpg;*.jpeg;*.gif)|", 0), 0u) << All;
  EXPECT_NE(All.find("|Bitmaps (*.bmp)|*.bmp"), String::npos);
  EXPECT_NE(All.find("|Portable Network Graphics (*.png)|*.png"), String::npos);
  EXPECT_EQ(GraphicFilter(TBitmap::StaticClass()), "All (*.bmp)|*.bmp|Bitmaps (*.bmp)|*.bmp");
  // The caller owns the new graphic, hence the unique_ptr. The extension matches with its dot and
  // in capitals; an unknown one gives null, not an exception.
  std::unique_ptr<TGraphic> G(CreateGraphicForExtension(".JPG"));
  EXPECT_TRUE(Is<TJPEGImage>(G.get()));
  EXPECT_EQ(CreateGraphicForExtension("xyz"), nullptr);
  TPicture P;
  try {
    // The test creates no such file, so the expected message shows that the extension is judged
    // before the file is looked for.
    P.LoadFromFile("/tmp/picture.xyz");
    FAIL();
  } catch (const EInvalidGraphic& E) {
    EXPECT_EQ(E.Message(), "Unknown picture file extension (.xyz)");
  }
}

TEST(Picture, PngKeepsAlphaThroughAStream) {
  TBitmap Source(3, 2);
  Source.SetPixelFormat(pf32bit);
  for (Integer Y = 0; Y < 2; ++Y) {
    auto* Row = static_cast<UInt32*>(Source.ScanLine(Y));
    Row[0] = 0xFFFF0000u;  // opaque red
    Row[1] = 0x8000FF00u;  // half green
    Row[2] = 0x00000000u;  // transparent
  }
  Source.SetAlphaFormat(afDefined);
  TPngImage Png;
  Png.Assign(&Source);
  TMemoryStream S;
  Png.SaveToStream(&S);
  // A PNG signature is eight bytes long, so a shorter stream could not be examined.
  ASSERT_GT(S.Size(), 8);
  EXPECT_TRUE(TPngImage::IsPng(static_cast<const Byte*>(S.Memory()), std::size_t(S.Size())));
  // The picture picks the class from the first bytes.
  S.SetPosition(0);
  TPicture P;
  Integer Changes = 0;
  P.SetOnChange([&](TObject*) { ++Changes; });
  P.LoadFromStream(&S);
  EXPECT_GT(Changes, 0);
  // Guards the static_cast below, which would be undefined for another class of graphic.
  ASSERT_TRUE(Is<TPngImage>(P.Graphic()));
  EXPECT_EQ(P.Width(), 3);
  EXPECT_TRUE(P.Graphic()->Transparent());
  auto* Back = static_cast<TPngImage*>(P.Graphic())->Bitmap();
  EXPECT_EQ(static_cast<UInt32*>(Back->ScanLine(1))[0], 0xFFFF0000u);
  // The exact value shows that the colour stays straight: premultiplied, the green would have come
  // back as 0x80.
  EXPECT_EQ(static_cast<UInt32*>(Back->ScanLine(1))[1], 0x8000FF00u);
  // Only alpha is compared, because the colour of a fully transparent pixel is not visible.
  EXPECT_EQ(static_cast<UInt32*>(Back->ScanLine(1))[2] >> 24, 0u);
  // Asking for the bitmap replaces the graphic.
  P.Bitmap()->SetSize(4, 4);
  EXPECT_TRUE(Is<TBitmap>(P.Graphic()));
  // Unknown data.
  TMemoryStream Junk;
  Junk.WriteBuffer("junkjunkjunkjunk", 16);
  Junk.SetPosition(0);
  EXPECT_THROW(P.LoadFromStream(&Junk), EInvalidGraphic);
}

TEST(Picture, JpegAndGifFiles) {
  TBitmap Source;
  Quadrants(Source);
  TJPEGImage Jpeg;
  Jpeg.Assign(&Source);
  Jpeg.SetCompressionQuality(100);
  const String File = "/tmp/vexor_picture_test.jpg";
  Jpeg.SaveToFile(File);
  TPicture P;
  P.LoadFromFile(File);
  ASSERT_TRUE(Is<TJPEGImage>(P.Graphic()));
  TBitmap Back;
  Back.Assign(P.Graphic());
  EXPECT_EQ(Back.Width(), 8);
  const TColor C = Back.Canvas()->Pixels(1, 1);
  // JPEG is lossy even at quality 100, so the red pixel is checked against limits and not for
  // equality.
  EXPECT_GT(GetRValue(C), 200);
  EXPECT_LT(GetGValue(C), 60);
  std::remove(File.c_str());
  // A GIF that was never loaded is encoded.
  TGIFImage Gif;
  Gif.Assign(&Source);
  TMemoryStream S;
  Gif.SaveToStream(&S);
  EXPECT_GT(S.Size(), 13);
  // A minimal 1 x 1 GIF loads and writes itself back unchanged.
  const Byte OnePixel[] = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0, 0, 0, 0, 0,
                           ',', 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 1, 0, ';'};
  TMemoryStream In;
  In.WriteBuffer(OnePixel, sizeof(OnePixel));
  In.SetPosition(0);
  // The same object is used again, so the width of 1 also shows that loading replaces the 8-pixel
  // image assigned before.
  Gif.LoadFromStream(&In);
  EXPECT_EQ(Gif.Width(), 1);
  TMemoryStream Out;
  Gif.SaveToStream(&Out);
  EXPECT_EQ(Out.Size(), Int64(sizeof(OnePixel)));
}

TEST(Icon, LoadsFromAnIcoFile) {
  // A 2 x 2 32-bit icon: directory, entry, header (height doubled), pixels, mask.
  std::vector<Byte> Ico = {0, 0, 1, 0, 1, 0, 2, 2, 0, 0, 1, 0, 32, 0};
  // Size counts what follows the entry: 40 bytes of header, 16 of pixels and 8 of mask. Offset is
  // where that begins: the 14 bytes above plus these two 4-byte numbers make 22.
  const DWORD Size = 40 + 16 + 8, Offset = 22;
  // Writes the low byte first, as the format wants: 64 becomes 0x40, 0, 0, 0.
  for (Integer I = 0; I < 4; ++I) Ico.push_back(static_cast<Byte>(Size >> (8 * I)));
  for (Integer I = 0; I < 4; ++I) Ico.push_back(static_cast<Byte>(Offset >> (8 * I)));
  BITMAPINFOHEADER H;
  H.biWidth = 2;
  // Counts two rows of pixels and two of mask; the loaded icon reports a height of 2.
  H.biHeight = 4;
  H.biBitCount = 32;
  const Byte* HB = reinterpret_cast<const Byte*>(&H);
  Ico.insert(Ico.end(), HB, HB + 40);
  const UInt32 Pixels[4] = {0xFF0000FFu, 0xFF0000FFu, 0xFFFF0000u, 0x00000000u};  // bottom row first
  const Byte* PB = reinterpret_cast<const Byte*>(Pixels);
  Ico.insert(Ico.end(), PB, PB + 16);
  // The mask has one bit per pixel, with each of the two rows padded to 4 bytes. It is all zero,
  // so the transparency comes from the alpha bytes.
  Ico.insert(Ico.end(), 8, 0);
  TMemoryStream S;
  S.WriteBuffer(Ico.data(), static_cast<Int64>(Ico.size()));
  S.SetPosition(0);
  TIcon I;
  I.LoadFromStream(&S);
  EXPECT_EQ(I.Width(), 2);
  EXPECT_EQ(I.Height(), 2);
  EXPECT_TRUE(I.Transparent());
  // A new bitmap is white, so white at (1, 0) means that the icon drew nothing there.
  TBitmap D(2, 2);
  D.Canvas()->Draw(0, 0, &I);
  EXPECT_EQ(D.Canvas()->Pixels(0, 0), clRed);
  EXPECT_EQ(D.Canvas()->Pixels(1, 0), clWhite) << "transparent";
  EXPECT_EQ(D.Canvas()->Pixels(0, 1), clBlue);
  EXPECT_THROW(I.SetSize(5, 5), EInvalidGraphicOperation);
  TMemoryStream Out;
  I.SaveToStream(&Out);
  EXPECT_EQ(Out.Size(), Int64(Ico.size()));
  TMemoryStream Bad;
  Bad.WriteBuffer("bad!", 4);
  Bad.SetPosition(0);
  EXPECT_THROW(I.LoadFromStream(&Bad), EInvalidGraphic);
}

TEST(Metafile, RecordsAndReplaysScaled) {
  TMetafile M;
  M.SetSize(40, 20);
  EXPECT_EQ(M.Width(), 40);
  {
    // The recording goes to M when this canvas is destroyed, so the inner block must close before
    // the handle is read.
    TMetafileCanvas C(&M, nullptr);
    C.Brush()->SetColor(clRed);
    C.FillRect(TRect(0, 0, 10, 10));
    C.Brush()->SetColor(clBlue);
    C.FillRect(TRect(30, 10, 40, 20));
  }
  ASSERT_NE(M.Handle(), nullptr);
  EXPECT_EQ(M.Width(), 40);
  EXPECT_EQ(M.Height(), 20);
  TBitmap B(100, 50);
  B.Canvas()->StretchDraw(TRect(0, 0, 80, 40), &M);
  // The 40 x 20 picture is drawn at 80 x 40, twice its size. The red square ends at 10 * 2 = 20,
  // so 19 is its last pixel and 20 is white; the blue one starts at (60, 20) and ends with (79,
  // 39).
  EXPECT_EQ(B.Canvas()->Pixels(19, 19), clRed);
  EXPECT_EQ(B.Canvas()->Pixels(20, 20), clWhite);
  EXPECT_EQ(B.Canvas()->Pixels(60, 20), clBlue);
  EXPECT_EQ(B.Canvas()->Pixels(79, 39), clBlue);
  TMetafile Copy;
  Copy.Assign(&M);
  // The copy has a handle of its own, so neither object depends on the other's lifetime.
  EXPECT_NE(Copy.Handle(), M.Handle());
  TMemoryStream S;
  M.SaveToStream(&S);
  EXPECT_GT(S.Size(), 108) << "an enhanced metafile";
  // Without a size the picture takes the reference device's.
  TMetafile Page;
  { TMetafileCanvas C(&Page, nullptr); }
  // The size depends on the device, so only a lower bound is checked.
  EXPECT_GT(Page.Width(), 1000);
}

}  // namespace
}  // namespace vx
