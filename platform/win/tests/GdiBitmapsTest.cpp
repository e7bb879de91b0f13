// Bitmaps and blits: copies, stretching, mirroring, raster operations,
// monochrome conversions, alpha blending, transparency and DIB bits.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "platform/win/Gdi.h"
#include "platform/win/WinError.h"
#include "platform/win/tests/GdiTestHelpers.h"

namespace vx {
namespace {

using testing::clBlackRGB;
using testing::clBlueRGB;
using testing::clRedRGB;
using testing::clWhiteRGB;
using testing::TDibCanvas;

// Moves known pictures between device contexts and bitmaps and checks the resulting pixels, then
// covers bitmap creation, device capabilities and printing to a PDF. Most blit tests fill a small
// source canvas, transfer it to a second one and read back single pixels or the rectangle a colour
// occupies. Text and background colours of a DC are real inputs wherever one side is monochrome,
// so they have to be set before the blit. Bitmaps selected into a DC are deleted after that DC,
// which releases them.
void FillSolid(HDC DC, const TRect& R, COLORREF C) {
  HBRUSH B = CreateSolidBrush(C);
  FillRect(DC, &R, B);
  DeleteObject(B);
}

// A 4 x 2 source: left half red, right half blue.
struct TSource : TDibCanvas {
  // Right and bottom of a TRect are exclusive: the red rectangle covers columns 0 and 1, the blue
  // one columns 2 and 3.
  TSource() : TDibCanvas(4, 2) {
    FillSolid(DC(), TRect(0, 0, 2, 2), clRedRGB);
    FillSolid(DC(), TRect(2, 0, 4, 2), clBlueRGB);
  }
};

TEST(GdiBlit, BitBltCopiesAndStretchBltScalesAndMirrors) {
  TSource S;
  TDibCanvas D(20, 10);
  // Shifted by 3, red lands in columns 3 and 4 and blue in 5 and 6, which gives the exclusive
  // right bounds 5 and 7.
  ASSERT_TRUE(BitBlt(D.DC(), 3, 3, 4, 2, S.DC(), 0, 0, SRCCOPY));
  EXPECT_EQ(D.Bounds(clRedRGB), TRect(3, 3, 5, 5));
  EXPECT_EQ(D.Bounds(clBlueRGB), TRect(5, 3, 7, 5));
  D.Clear(clWhiteRGB);
  // Scaling is 4 times across and 2 times down, so two red columns become columns 0 to 7 over four
  // rows.
  ASSERT_TRUE(StretchBlt(D.DC(), 0, 0, 16, 4, S.DC(), 0, 0, 4, 2, SRCCOPY));
  EXPECT_EQ(D.Bounds(clRedRGB), TRect(0, 0, 8, 4));
  EXPECT_EQ(D.Bounds(clBlueRGB), TRect(8, 0, 16, 4));
  // A negative width mirrors.
  D.Clear(clWhiteRGB);
  // The destination starts at x = 8 and runs leftwards over columns 7 to 0. The first source
  // column therefore ends up rightmost, and red takes columns 4 to 7.
  ASSERT_TRUE(StretchBlt(D.DC(), 8, 0, -8, 2, S.DC(), 0, 0, 4, 2, SRCCOPY));
  EXPECT_EQ(D.Bounds(clBlueRGB), TRect(0, 0, 4, 2));
  EXPECT_EQ(D.Bounds(clRedRGB), TRect(4, 0, 8, 2));
}

TEST(GdiBlit, CopyWithinOneBitmapOverlapping) {
  TDibCanvas C(10, 1);
  for (Integer X = 0; X < 10; ++X) SetPixel(C.DC(), X, 0, RGB(X * 10, 0, 0));
  // Source columns 0 to 7 overlap destination columns 2 to 9. A plain left-to-right copy would
  // reread pixels it had just written: column 4 would get 0 from the overwritten column 2 where 20
  // is expected.
  ASSERT_TRUE(BitBlt(C.DC(), 2, 0, 8, 1, C.DC(), 0, 0, SRCCOPY));
  for (Integer X = 2; X < 10; ++X) EXPECT_EQ(C.Pixel(X, 0), RGB((X - 2) * 10, 0, 0)) << X;
}

// One raster operation with a solid source and destination colour, and the colour that must
// result.
struct TRopCase {
  DWORD Rop;
  COLORREF Src, Dst, Expected;
};

class GdiBlitRop : public ::testing::TestWithParam<TRopCase> {};

TEST_P(GdiBlitRop, TernaryOperationsOnPixels) {
  const TRopCase& T = GetParam();
  TDibCanvas S(2, 2, T.Src), D(2, 2, T.Dst);
  // The brush is the third operand. White makes PATCOPY produce white and lets MERGECOPY, which
  // ANDs source and pattern, return the source unchanged.
  SelectObject(D.DC(), GetStockObject(WHITE_BRUSH));
  ASSERT_TRUE(BitBlt(D.DC(), 0, 0, 2, 2, S.DC(), 0, 0, T.Rop));
  EXPECT_EQ(D.Pixel(1, 1), T.Expected) << std::hex << T.Rop;
}

// Operations work bit by bit on each channel. SRCERASE is source AND NOT destination, so red gives
// 0xFF & ~0xF0 = 0x0F; MERGEPAINT is NOT source OR destination, so blue gives ~0x00 | 0x00 = 0xFF.
INSTANTIATE_TEST_SUITE_P(
    Rops, GdiBlitRop,
    ::testing::Values(TRopCase{SRCCOPY, RGB(1, 2, 3), RGB(9, 9, 9), RGB(1, 2, 3)},
                      TRopCase{SRCPAINT, RGB(0x0F, 0, 0), RGB(0xF0, 1, 0), RGB(0xFF, 1, 0)},
                      TRopCase{SRCAND, RGB(0x0F, 0xFF, 0), RGB(0xFF, 0x0F, 0xFF), RGB(0x0F, 0x0F, 0)},
                      TRopCase{SRCINVERT, RGB(0xFF, 0, 0xF0), RGB(0x0F, 0, 0xF0), RGB(0xF0, 0, 0)},
                      TRopCase{NOTSRCCOPY, RGB(0, 0xFF, 0x10), RGB(1, 1, 1), RGB(0xFF, 0, 0xEF)},
                      TRopCase{DSTINVERT, RGB(1, 1, 1), RGB(0, 0xFF, 0), RGB(0xFF, 0, 0xFF)},
                      TRopCase{MERGEPAINT, RGB(0xFF, 0xFF, 0), RGB(0, 0, 0), RGB(0, 0, 0xFF)},
                      TRopCase{SRCERASE, RGB(0xFF, 0xFF, 0xFF), RGB(0xF0, 0, 0), RGB(0x0F, 0xFF, 0xFF)},
                      TRopCase{PATCOPY, RGB(1, 1, 1), RGB(0, 0, 0), RGB(0xFF, 0xFF, 0xFF)},
                      TRopCase{MERGECOPY, RGB(0x12, 0x34, 0x56), RGB(0, 0, 0), RGB(0x12, 0x34, 0x56)},
                      TRopCase{BLACKNESS, RGB(1, 1, 1), RGB(5, 5, 5), RGB(0, 0, 0)},
                      TRopCase{WHITENESS, RGB(1, 1, 1), RGB(5, 5, 5), RGB(0xFF, 0xFF, 0xFF)}));

TEST(GdiBlit, MonochromeConversions) {
  // Monochrome to colour: 0 bits take the text colour, 1 bits the background.
  const Byte Bits[4] = {0x50, 0, 0xA0, 0};  // rows 0101..., 1010..., padded to 16 bits
  // The leftmost pixel is the highest bit, so the four columns sit in the upper half of the first
  // byte of a row and the rest is padding.
  HBITMAP Mono = CreateBitmap(4, 2, 1, 1, Bits);
  HDC MonoDC = CreateCompatibleDC(nullptr);
  SelectObject(MonoDC, Mono);
  TDibCanvas D(4, 2);
  SetTextColor(D.DC(), clRedRGB);
  SetBkColor(D.DC(), clBlueRGB);
  ASSERT_TRUE(BitBlt(D.DC(), 0, 0, 4, 2, MonoDC, 0, 0, SRCCOPY));
  // Row 0 starts with bits 0 and 1, giving red and then blue; row 1 starts with a 1 and so with
  // blue.
  EXPECT_EQ(D.Pixel(0, 0), clRedRGB);
  EXPECT_EQ(D.Pixel(1, 0), clBlueRGB);
  EXPECT_EQ(D.Pixel(0, 1), clBlueRGB);
  // Colour to monochrome: 1 where the source equals its background colour.
  TSource S;
  // The background colour that decides is the one of the source DC, not of the monochrome
  // destination.
  SetBkColor(S.DC(), clRedRGB);
  ASSERT_TRUE(BitBlt(MonoDC, 0, 0, 4, 2, S.DC(), 0, 0, SRCCOPY));
  // The red pixel matches the background and is stored as 1, which reads back as white; the blue
  // one is stored as 0 and reads as black.
  EXPECT_EQ(GetPixel(MonoDC, 0, 0), clWhiteRGB);
  EXPECT_EQ(GetPixel(MonoDC, 3, 1), clBlackRGB);
  // A bitmap compatible with a fresh memory DC is monochrome, as in Windows.
  HBITMAP Compat = CreateCompatibleBitmap(CreateCompatibleDC(nullptr), 5, 5);
  BITMAP BM;
  GetObject(Compat, sizeof(BM), &BM);
  EXPECT_EQ(BM.bmBitsPixel, 1);
  DeleteObject(Compat);
  DeleteDC(MonoDC);
  DeleteObject(Mono);
}

TEST(GdiBlit, MaskedCopyWithSrcAndAndSrcInvert) {
  // The classic two-pass transparent copy through a mask.
  TSource S;
  // No initial bits are given, so the mask has no meaningful content until the first blit below
  // writes all of it.
  HBITMAP Mask = CreateBitmap(4, 2, 1, 1, nullptr);
  HDC MaskDC = CreateCompatibleDC(nullptr);
  SelectObject(MaskDC, Mask);
  SetBkColor(S.DC(), clBlueRGB);  // blue is transparent
  // The mask now holds 1 for the transparent blue pixels and 0 for the red ones.
  BitBlt(MaskDC, 0, 0, 4, 2, S.DC(), 0, 0, SRCCOPY);
  // Blue becomes black in the source, so that SRCINVERT leaves the destination there.
  SetTextColor(S.DC(), clWhiteRGB);
  SetBkColor(S.DC(), clBlackRGB);
  // Mask bits of 1 expand to black and bits of 0 to white, so the AND clears the blue half and
  // leaves the red half as it is.
  BitBlt(S.DC(), 0, 0, 4, 2, MaskDC, 0, 0, SRCAND);
  TDibCanvas D(4, 2, RGB(0, 255, 0));
  // The colours are the other way round than for the source: the AND now clears the destination
  // where red will go and keeps the green where the source is transparent.
  SetTextColor(D.DC(), clBlackRGB);
  SetBkColor(D.DC(), clWhiteRGB);
  BitBlt(D.DC(), 0, 0, 4, 2, MaskDC, 0, 0, SRCAND);
  // One operand is black at every pixel, so XOR simply merges them: red ^ black = red at (0, 0),
  // black ^ green = green at (3, 0).
  BitBlt(D.DC(), 0, 0, 4, 2, S.DC(), 0, 0, SRCINVERT);
  EXPECT_EQ(D.Pixel(0, 0), clRedRGB);
  EXPECT_EQ(D.Pixel(3, 0), RGB(0, 255, 0));
  DeleteDC(MaskDC);
  DeleteObject(Mask);
}

struct TAlphaCase {
  BYTE Constant;
  COLORREF Expected;  // red over blue
};

class GdiAlphaBlendConstant : public ::testing::TestWithParam<TAlphaCase> {};

TEST_P(GdiAlphaBlendConstant, MixesByTheConstantAlpha) {
  TDibCanvas S(4, 4, clRedRGB), D(4, 4, clBlueRGB);
  BLENDFUNCTION B;
  B.SourceConstantAlpha = GetParam().Constant;
  ASSERT_TRUE(AlphaBlend(D.DC(), 0, 0, 4, 4, S.DC(), 0, 0, 4, 4, B));
  const COLORREF P = D.Pixel(2, 2), E = GetParam().Expected;
  // One step of tolerance allows for rounding in the mix. With alpha 128, red is 255 * 128 / 255 =
  // 128 and blue is the remaining 127.
  EXPECT_NEAR(GetRValue(P), GetRValue(E), 1) << int(GetParam().Constant);
  EXPECT_NEAR(GetBValue(P), GetBValue(E), 1) << int(GetParam().Constant);
  EXPECT_EQ(GetGValue(P), 0);
}

INSTANTIATE_TEST_SUITE_P(Alphas, GdiAlphaBlendConstant,
                         ::testing::Values(TAlphaCase{255, RGB(255, 0, 0)}, TAlphaCase{0, RGB(0, 0, 255)},
                                           TAlphaCase{128, RGB(128, 0, 127)}, TAlphaCase{64, RGB(64, 0, 191)}));

TEST(GdiAlphaBlend, PerPixelPremultipliedAlpha) {
  TDibCanvas S(2, 1), D(2, 1, clWhiteRGB);
  S.Raw(0, 0) = 0x80800000u;  // red at half alpha, premultiplied
  S.Raw(1, 0) = 0x00000000u;  // fully transparent
  BLENDFUNCTION B;
  // The constant alpha is not set here; the expected colours need its default to be 255, because
  // it would scale the per-pixel alpha too.
  B.AlphaFormat = AC_SRC_ALPHA;
  ASSERT_TRUE(AlphaBlend(D.DC(), 0, 0, 2, 1, S.DC(), 0, 0, 2, 1, B));
  // The white below is weighted by 255 - 128 = 127. Red adds its premultiplied 128 and reaches
  // 255, while green and blue stay at 127.
  EXPECT_EQ(D.Pixel(0, 0), RGB(255, 127, 127));
  EXPECT_EQ(D.Pixel(1, 0), clWhiteRGB);
  // Bad arguments fail.
  EXPECT_FALSE(AlphaBlend(D.DC(), 0, 0, -2, 1, S.DC(), 0, 0, 2, 1, B));
  // Starting at column 1 with a width of 2 needs columns 1 and 2, but the source has only columns
  // 0 and 1.
  EXPECT_FALSE(AlphaBlend(D.DC(), 0, 0, 2, 1, S.DC(), 1, 0, 2, 1, B)) << "source outside the bitmap";
  B.BlendOp = 7;
  EXPECT_FALSE(AlphaBlend(D.DC(), 0, 0, 2, 1, S.DC(), 0, 0, 2, 1, B));
  // A fresh BLENDFUNCTION is passed because B still carries the rejected operation; only the null
  // source can cause this failure.
  EXPECT_FALSE(AlphaBlend(D.DC(), 0, 0, 2, 1, nullptr, 0, 0, 2, 1, BLENDFUNCTION{}));
}

TEST(GdiBlit, TransparentBltSkipsTheColour) {
  TSource S;
  TDibCanvas D(8, 4, RGB(0, 255, 0));
  ASSERT_TRUE(TransparentBlt(D.DC(), 0, 0, 8, 4, S.DC(), 0, 0, 4, 2, clBlueRGB));
  EXPECT_EQ(D.Bounds(clRedRGB), TRect(0, 0, 4, 4));
  // Doubled in size, the skipped blue half is 4 columns by 4 rows, so 16 green pixels survive.
  EXPECT_EQ(D.Count(RGB(0, 255, 0)), 16);
  EXPECT_FALSE(TransparentBlt(D.DC(), 0, 0, 0, 4, S.DC(), 0, 0, 4, 2, 0));
}

TEST(GdiDib, BottomUpAndTopDownSectionsAndStretchDIBits) {
  TDibCanvas Up(3, 3, clWhiteRGB, false);
  // Drawing coordinates count from the top whatever the order of the rows in memory.
  FillSolid(Up.DC(), TRect(0, 0, 3, 1), clRedRGB);  // the top row
  EXPECT_EQ(Up.Pixel(1, 0), clRedRGB);
  DIBSECTION DS;
  // GetObject returns the number of bytes it filled in; the full DIBSECTION size shows that the
  // bitmap is known as a DIB section and not just as a plain BITMAP.
  ASSERT_EQ(GetObject(Up.Bitmap(), sizeof(DS), &DS), Integer(sizeof(DS)));
  EXPECT_EQ(DS.dsBmih.biHeight, 3);
  EXPECT_EQ(DS.dsBm.bmBitsPixel, 32);
  // A bottom-up 24-bit DIB of two rows: the first row in memory is the bottom one.
  BITMAPINFO Info;
  Info.bmiHeader.biWidth = 1;
  Info.bmiHeader.biHeight = 2;
  Info.bmiHeader.biBitCount = 24;
  // Pixels are stored as blue, green, red, and a row is padded to four bytes, so each one-pixel
  // row has one spare byte at its end.
  const Byte Bits[8] = {0xFF, 0, 0, 0, 0, 0, 0xFF, 0};  // bottom blue, top red
  TDibCanvas D(2, 4);
  // The result counts source rows, hence 2, although four destination rows are painted.
  EXPECT_EQ(StretchDIBits(D.DC(), 0, 0, 2, 4, 0, 0, 1, 2, Bits, &Info, DIB_RGB_COLORS, SRCCOPY), 2);
  EXPECT_EQ(D.Bounds(clRedRGB), TRect(0, 0, 2, 2));
  EXPECT_EQ(D.Bounds(clBlueRGB), TRect(0, 2, 2, 4));
  Info.bmiHeader.biBitCount = 7;
  EXPECT_EQ(StretchDIBits(D.DC(), 0, 0, 2, 4, 0, 0, 1, 2, Bits, &Info, DIB_RGB_COLORS, SRCCOPY), 0);
}

TEST(GdiDib, ShadowedFormatsKeepTheirBitsUpToDate) {
  // An 8-bit DIB section: drawing picks palette entries, the caller's bits change.
  std::vector<Byte> Buf(sizeof(BITMAPINFOHEADER) + 256 * 4);
  // BITMAPINFO declares room for a single palette entry, so the structure is laid over a buffer
  // that holds the header and 256 entries of four bytes.
  auto* Info = reinterpret_cast<BITMAPINFO*>(Buf.data());
  Info->bmiHeader = BITMAPINFOHEADER{};
  Info->bmiHeader.biWidth = 4;
  // A negative height makes the rows top-down, so Bits[0] is the top-left pixel and Bits[3] the
  // last one of the top row.
  Info->bmiHeader.biHeight = -2;
  Info->bmiHeader.biBitCount = 8;
  // Only three palette entries are filled in. A zero here would declare the full 256 for an 8-bit
  // bitmap.
  Info->bmiHeader.biClrUsed = 3;
  RGBQUAD* Colors = Info->bmiColors;
  Colors[0] = RGBQUAD{0, 0, 0, 0};
  Colors[1] = RGBQUAD{0, 0, 255, 0};  // red
  Colors[2] = RGBQUAD{255, 0, 0, 0};  // blue
  Byte* Bits = nullptr;
  HBITMAP B = CreateDIBSection(nullptr, Info, DIB_RGB_COLORS, reinterpret_cast<void**>(&Bits), nullptr, 0);
  ASSERT_NE(B, nullptr);
  HDC DC = CreateCompatibleDC(nullptr);
  SelectObject(DC, B);
  // The colour is not in the palette, so the nearest entry, red at index 1, is stored. Column 3
  // lies outside the fill and keeps index 0.
  FillSolid(DC, TRect(0, 0, 2, 2), RGB(250, 5, 5));
  EXPECT_EQ(Bits[0], 1);
  EXPECT_EQ(Bits[3], 0);
  Bits[3] = 2;  // the caller writes a pixel: the next call sees it
  EXPECT_EQ(GetPixel(DC, 3, 0), clBlueRGB);
  DeleteDC(DC);
  DeleteObject(B);
}

TEST(GdiDib, GetAndSetDIBitsRoundTrip) {
  HBITMAP B = CreateBitmap(3, 2, 1, 32, nullptr);
  BITMAPINFO Info;
  Info.bmiHeader.biWidth = 3;
  Info.bmiHeader.biHeight = -2;
  Info.bmiHeader.biBitCount = 32;
  const UInt32 In[6] = {0x112233, 0x445566, 0x778899, 0xAABBCC, 0xDDEEFF, 0x010203};
  EXPECT_EQ(SetDIBits(nullptr, B, 0, 2, In, &Info, DIB_RGB_COLORS), 2);
  UInt32 Out[6] = {};
  EXPECT_EQ(GetDIBits(nullptr, B, 0, 2, Out, &Info, DIB_RGB_COLORS), 2);
  // The top byte of a 32-bit pixel carries no colour in this format, so it is masked off before
  // comparing.
  for (Integer I = 0; I < 6; ++I) EXPECT_EQ(Out[I] & 0xFFFFFF, In[I]) << I;
  BITMAPINFO Ask;
  // A bit count of zero with no buffer turns the call into a query that fills in the header from
  // the bitmap.
  Ask.bmiHeader.biBitCount = 0;
  EXPECT_EQ(GetDIBits(nullptr, B, 0, 0, nullptr, &Ask, DIB_RGB_COLORS), 2);
  EXPECT_EQ(Ask.bmiHeader.biWidth, 3);
  DeleteObject(B);
}

TEST(GdiBitmaps, EmptyAndBadSizes) {
  // An empty size gives the 1 x 1 monochrome stock bitmap, as in Windows.
  HBITMAP Empty = CreateBitmap(0, 0, 1, 32, nullptr);
  ASSERT_NE(Empty, nullptr);
  BITMAP BM;
  GetObject(Empty, sizeof(BM), &BM);
  EXPECT_EQ(BM.bmWidth, 1);
  EXPECT_EQ(BM.bmBitsPixel, 1);
  EXPECT_TRUE(DeleteObject(Empty));
  EXPECT_EQ(CreateBitmap(-1, 5, 1, 32, nullptr), nullptr);
  EXPECT_EQ(CreateCompatibleBitmap(nullptr, 5, 5), nullptr);
  BITMAPINFO Info;
  Info.bmiHeader.biWidth = 0;
  Info.bmiHeader.biHeight = 5;
  Info.bmiHeader.biBitCount = 32;
  // Bits starts as a non-null value so that the check below can tell whether a failed call really
  // resets it to null.
  void* Bits = reinterpret_cast<void*>(1);
  EXPECT_EQ(CreateDIBSection(nullptr, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0), nullptr);
  EXPECT_EQ(Bits, nullptr);
  EXPECT_EQ(CreateDIBSection(nullptr, nullptr, DIB_RGB_COLORS, &Bits, nullptr, 0), nullptr);
  // Blitting from a DC that is gone fails.
  TDibCanvas D(4, 4);
  HDC Gone = CreateCompatibleDC(nullptr);
  DeleteDC(Gone);
  EXPECT_FALSE(BitBlt(D.DC(), 0, 0, 4, 4, Gone, 0, 0, SRCCOPY));
  EXPECT_TRUE(BitBlt(D.DC(), 0, 0, 4, 4, nullptr, 0, 0, BLACKNESS)) << "no source needed";
  // A bitmap is in one DC at a time.
  HBITMAP B = CreateBitmap(2, 2, 1, 32, nullptr);
  HDC A = CreateCompatibleDC(nullptr), Other = CreateCompatibleDC(nullptr);
  EXPECT_NE(SelectObject(A, B), nullptr);
  // The refusal is reported by a null result. Once A is deleted, B is free and the same call
  // succeeds.
  EXPECT_EQ(SelectObject(Other, B), nullptr);
  DeleteDC(A);
  EXPECT_NE(SelectObject(Other, B), nullptr);
  DeleteDC(Other);
  DeleteObject(B);
}

TEST(GdiBitmaps, BmpFilesAndSystemBitmaps) {
  // A 2 x 1 24-bit BMP file: red, blue.
  const Byte Bmp[] = {'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  // file header
                      40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 8, 0, 0, 0,
                      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // info header
                      0, 0, 255, 255, 0, 0, 0, 0};
  // The size of 62 in the header is 14 bytes of file header, 40 of info header and one row of 8:
  // two pixels of three bytes, padded to a multiple of four.
  HBITMAP B = CreateBitmapFromBmpFile(Bmp, sizeof(Bmp));
  ASSERT_NE(B, nullptr);
  HDC DC = CreateCompatibleDC(nullptr);
  SelectObject(DC, B);
  EXPECT_EQ(GetPixel(DC, 0, 0), clRedRGB);
  EXPECT_EQ(GetPixel(DC, 1, 0), clBlueRGB);
  DeleteDC(DC);
  DeleteObject(B);
  // Twenty bytes end inside the info header, so the data must be refused before any size or pixel
  // offset is used.
  EXPECT_EQ(CreateBitmapFromBmpFile(Bmp, 20), nullptr);
  EXPECT_EQ(CreateBitmapFromBmpFile(nullptr, 0), nullptr);
  // The system check boxes: four columns and three rows of 13 x 13.
  HBITMAP Checks = LoadBitmap(nullptr, MAKEINTRESOURCE(OBM_CHECKBOXES));
  ASSERT_NE(Checks, nullptr);
  BITMAP BM;
  GetObject(Checks, sizeof(BM), &BM);
  EXPECT_EQ(BM.bmWidth / 4, 13);
  EXPECT_EQ(BM.bmHeight / 3, 13);
  DeleteObject(Checks);
}

TEST(GdiDevice, CapabilitiesOfScreenMemoryAndPrinter) {
  HDC Screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  ASSERT_NE(Screen, nullptr);
  EXPECT_EQ(GetDeviceCaps(Screen, LOGPIXELSX), 96);
  EXPECT_EQ(GetDeviceCaps(Screen, BITSPIXEL), 32);
  // Windows reports -1 colours for devices with more than 8 bits per pixel.
  EXPECT_EQ(GetDeviceCaps(Screen, NUMCOLORS), -1);
  EXPECT_GT(GetDeviceCaps(Screen, HORZRES), 0);
  EXPECT_EQ(GetDeviceCaps(Screen, TECHNOLOGY), DT_RASDISPLAY);
  EXPECT_EQ(GetDeviceCaps(Screen, PHYSICALWIDTH), 0);
  DeleteDC(Screen);
  DEVMODE Mode;
  // dmFields names the members that count. The orientation itself keeps its default, and the width
  // checked below shows that this means portrait.
  Mode.dmFields = DM_PAPERSIZE | DM_ORIENTATION | DM_PRINTQUALITY;
  Mode.dmPaperSize = DMPAPER_A4;
  Mode.dmPrintQuality = 300;
  HDC IC = CreateIC("PDF", "Vexor PDF", nullptr, &Mode);
  ASSERT_NE(IC, nullptr);
  EXPECT_EQ(GetDeviceCaps(IC, LOGPIXELSY), 300);
  EXPECT_EQ(GetDeviceCaps(IC, TECHNOLOGY), DT_RASPRINTER);
  const Integer PW = GetDeviceCaps(IC, PHYSICALWIDTH), OX = GetDeviceCaps(IC, PHYSICALOFFSETX);
  // 210 / 25.4 * 300 = 2480.3, cut to whole pixels.
  EXPECT_EQ(PW, 2480);  // 210 mm at 300 dpi
  // The unprintable margin is the same on the left and the right, so it is taken off twice.
  EXPECT_EQ(GetDeviceCaps(IC, HORZRES), PW - 2 * OX);
  EXPECT_EQ(GetDeviceCaps(IC, HORZSIZE), 199);  // the printable width
  DeleteDC(IC);
}

TEST(GdiPrinter, PagesGoToAPdfFile) {
  const String File = "/tmp/vexor_gdi_printer_test.pdf";
  // A file left by an earlier run could satisfy the header check at the end even if nothing was
  // printed.
  std::remove(File.c_str());
  HDC DC = CreateDC("PDF", "Vexor PDF", nullptr, nullptr);
  ASSERT_NE(DC, nullptr);
  // Calls must come in the order StartDoc, StartPage, EndPage, EndDoc. The two refused calls must
  // leave the DC usable, since the real document is started on it next.
  EXPECT_EQ(StartPage(DC), SP_ERROR) << "no document yet";
  DOCINFO Doc;
  Doc.lpszDocName = "Test";
  EXPECT_EQ(StartDoc(DC, &Doc), SP_ERROR) << "no output file";
  Doc.lpszOutput = File.c_str();
  ASSERT_GT(StartDoc(DC, &Doc), 0);
  for (Integer Page = 0; Page < 2; ++Page) {
    ASSERT_GT(StartPage(DC), 0);
    Rectangle(DC, 100, 100, 1000, 500);
    TextOut(DC, 200, 200, "Printed text");
    ASSERT_GT(EndPage(DC), 0);
  }
  ASSERT_GT(EndDoc(DC), 0);
  DeleteDC(DC);
  // The file is read only after EndDoc and DeleteDC, when the output has been finished.
  std::ifstream In(File, std::ios::binary);
  String Head(5, '\0');
  In.read(Head.data(), 5);
  EXPECT_EQ(Head, "%PDF-");
  std::remove(File.c_str());
}

}  // namespace
}  // namespace vx
