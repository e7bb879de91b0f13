// Icons and cursors: made from a colour bitmap and a mask, drawn through
// the mask or blended by their alpha, read from .ico/.cur files and from
// resources.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/rtl/Resources.h"
#include "platform/win/Icons.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/WinError.h"
#include "platform/win/tests/GdiTestHelpers.h"

namespace vx {
namespace {

using testing::TDibCanvas;

// With 200 instead of 0 or 255 the inverse, 55, cannot be mistaken for a plain colour.
constexpr COLORREF kGreen = RGB(0, 200, 0);

// A 4 x 4 image: red, a transparent column, an inverting column, blue row.
TIconImage SampleImage(bool Alpha) {
  // Pixels are 0xAARRGGBB, the reverse channel order of a COLORREF, and are stored row by row from
  // the top. A mask value of 1 means that the screen shows through.
  TIconImage I;
  I.Width = I.Height = 4;
  I.BitCount = Alpha ? 32 : 24;
  for (Integer Y = 0; Y < 4; ++Y)
    for (Integer X = 0; X < 4; ++X) {
      UInt32 Px = Y == 3 ? 0xFF0000FFu : 0xFFFF0000u;
      Byte M = 0;
      // The comma operator keeps both assignments under the one condition. Columns 1 and 2
      // override the blue row, so in row 3 just X = 0 and X = 3 are blue.
      if (X == 1) Px = Alpha ? 0u : 0xFF000000u, M = 1;
      // White under a set mask bit inverts: the mask keeps the screen and the XOR with white then
      // flips it. The alpha image has half red in this column and leaves the mask at 0.
      if (X == 2 && !Alpha) Px = 0xFFFFFFFFu, M = 1;
      if (X == 2 && Alpha) Px = 0x80FF0000u;  // half red
      I.Pixels.push_back(Px);
      I.Mask.push_back(M);
    }
  return I;
}

TEST(GdiIcons, MaskedIconKeepsAndInvertsTheBackground) {
  HICON I = CreateIconFromImage(SampleImage(false), true);
  ASSERT_NE(I, nullptr);
  TDibCanvas C(8, 8, kGreen);
  // Size 0 x 0 with no default-size flag means the icon's own 4 x 4, so it covers pixels 2 to 5
  // each way and (6, 6) is the first one outside.
  ASSERT_TRUE(DrawIconEx(C.DC(), 2, 2, I, 0, 0, 0, nullptr, DI_NORMAL));
  EXPECT_EQ(C.Pixel(2, 2), RGB(255, 0, 0));
  EXPECT_EQ(C.Pixel(3, 2), kGreen) << "the mask keeps the screen";
  EXPECT_EQ(C.Pixel(4, 2), RGB(255, 255 - 200, 255)) << "white under the mask inverts";
  EXPECT_EQ(C.Pixel(2, 5), RGB(0, 0, 255));
  EXPECT_EQ(C.Pixel(6, 6), kGreen) << "drawn at its own size";
  // The image alone, and the mask alone.
  TDibCanvas Img(4, 4, kGreen), Mask(4, 4, kGreen);
  // DI_IMAGE ignores the mask, so the transparent column appears in its stored black. DI_MASK
  // draws the mask itself, 1 as white and 0 as black.
  DrawIconEx(Img.DC(), 0, 0, I, 0, 0, 0, nullptr, DI_IMAGE);
  DrawIconEx(Mask.DC(), 0, 0, I, 0, 0, 0, nullptr, DI_MASK);
  EXPECT_EQ(Img.Pixel(1, 0), RGB(0, 0, 0));
  EXPECT_EQ(Mask.Pixel(1, 0), RGB(255, 255, 255));
  EXPECT_EQ(Mask.Pixel(0, 0), RGB(0, 0, 0));
  // Stretched, and at the system size.
  TDibCanvas Big(40, 40, kGreen);
  // Each source pixel becomes 2 x 2: x = 2 falls in the transparent column 1, x = 7 in column 3,
  // and y = 7 in the blue row 3.
  DrawIconEx(Big.DC(), 0, 0, I, 8, 8, 0, nullptr, DI_NORMAL);
  EXPECT_EQ(Big.Pixel(2, 0), kGreen);
  EXPECT_EQ(Big.Pixel(7, 0), RGB(255, 0, 0));
  EXPECT_EQ(Big.Pixel(1, 7), RGB(0, 0, 255));
  DrawIcon(Big.DC(), 0, 0, I);
  // DrawIcon stretches to the system size, so its last pixel comes from the bottom right corner of
  // the image, which is blue.
  EXPECT_EQ(Big.Pixel(GetSystemMetrics(SM_CXICON) - 1, GetSystemMetrics(SM_CYICON) - 1), RGB(0, 0, 255));
  EXPECT_TRUE(DestroyIcon(I));
  EXPECT_FALSE(DrawIcon(Big.DC(), 0, 0, I)) << "destroyed";
  // A second destroy reports failure, so a stale handle must be recognised and not freed again.
  EXPECT_FALSE(DestroyIcon(I));
  EXPECT_FALSE(DrawIconEx(nullptr, 0, 0, I, 0, 0, 0, nullptr, DI_NORMAL));
}

TEST(GdiIcons, AlphaIconIsBlended) {
  HICON I = CreateIconFromImage(SampleImage(true), true);
  TDibCanvas C(4, 4, RGB(255, 255, 255));
  ASSERT_TRUE(DrawIconEx(C.DC(), 0, 0, I, 0, 0, 0, nullptr, DI_NORMAL));
  EXPECT_EQ(C.Pixel(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(C.Pixel(1, 0), RGB(255, 255, 255));
  const COLORREF Half = C.Pixel(2, 0);
  EXPECT_EQ(GetRValue(Half), 255);
  // Alpha 0x80 is 128 of 255, so white keeps 127 parts of its green: 255 * 127 / 255 = 127. The
  // tolerance of 2 allows for rounding in the blend.
  EXPECT_NEAR(GetGValue(Half), 127, 2);
  // A flicker-free brush fills first.
  HBRUSH B = CreateSolidBrush(kGreen);
  // The earlier drawing is still on the canvas. The brush has to cover it before the blend, which
  // shows at the transparent pixel (1, 0): it turns from white to green.
  DrawIconEx(C.DC(), 0, 0, I, 0, 0, 0, B, DI_NORMAL);
  EXPECT_EQ(C.Pixel(1, 0), kGreen);
  DeleteObject(B);
  DestroyIcon(I);
}

TEST(GdiIcons, IndirectIconsAndCursorsFromBitmaps) {
  // A 24-bit colour bitmap and a monochrome mask.
  HBITMAP Color = CreateBitmap(2, 2, 1, 32, nullptr);
  // CreateBitmap takes rows padded to 16 bits, so a row of two pixels occupies two bytes.
  const Byte MaskBits[] = {0x40, 0, 0x00, 0};  // (1, 0) transparent
  HBITMAP Mask = CreateBitmap(2, 2, 1, 1, MaskBits);
  HDC Mem = CreateCompatibleDC(nullptr);
  HGDIOBJ Old = SelectObject(Mem, Color);
  SetPixel(Mem, 0, 0, RGB(10, 20, 30));
  SetPixel(Mem, 1, 0, RGB(0, 0, 0));
  SetPixel(Mem, 0, 1, RGB(40, 50, 60));
  SetPixel(Mem, 1, 1, RGB(70, 80, 90));
  // Taken out of the DC before the bitmap is handed to CreateIconIndirect and deleted.
  SelectObject(Mem, Old);
  DeleteDC(Mem);
  ICONINFO Info;
  // FALSE asks for a cursor, which keeps the hotspot given here; a plain icon has its hotspot at
  // the centre.
  Info.fIcon = FALSE;
  Info.xHotspot = 1;
  Info.yHotspot = 1;
  Info.hbmColor = Color;
  Info.hbmMask = Mask;
  HCURSOR Cur = CreateIconIndirect(&Info);
  ASSERT_NE(Cur, nullptr);
  // Deleted before the cursor is used, so everything below depends on the cursor holding its own
  // copies.
  DeleteObject(Color);
  DeleteObject(Mask);
  ICONINFO Back;
  ASSERT_TRUE(GetIconInfo(Cur, &Back));
  EXPECT_FALSE(Back.fIcon);
  EXPECT_EQ(Back.xHotspot, 1u);
  EXPECT_EQ(Back.yHotspot, 1u);
  // GetIconInfo hands out bitmaps that belong to the caller, which is why both are deleted after
  // the checks.
  ASSERT_NE(Back.hbmColor, nullptr);
  BITMAP Bm;
  ASSERT_EQ(GetObject(Back.hbmMask, sizeof(Bm), &Bm), Integer(sizeof(Bm)));
  EXPECT_EQ(Bm.bmWidth, 2);
  // With a colour bitmap present the mask has the height of the image; the monochrome icon further
  // down reports twice its height.
  EXPECT_EQ(Bm.bmHeight, 2);
  DeleteObject(Back.hbmColor);
  DeleteObject(Back.hbmMask);
  // The cursor can be set, and its copy draws the same.
  SetCursor(Cur);
  EXPECT_EQ(GetCursor(), Cur);
  HCURSOR Copy = CopyIcon(Cur);
  ASSERT_NE(Copy, nullptr);
  TDibCanvas C(2, 2, kGreen);
  DrawIconEx(C.DC(), 0, 0, Copy, 0, 0, 0, nullptr, DI_NORMAL);
  // SetPixel takes a COLORREF, which carries no alpha. The pixel must still come out opaque, so a
  // 32-bit image without any alpha has to be drawn through its mask.
  EXPECT_EQ(C.Pixel(0, 0), RGB(10, 20, 30));
  EXPECT_EQ(C.Pixel(1, 0), kGreen);
  EXPECT_EQ(C.Pixel(1, 1), RGB(70, 80, 90));
  // Another cursor is made current before this one is destroyed.
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
  EXPECT_TRUE(DestroyCursor(Cur));
  EXPECT_TRUE(DestroyCursor(Copy));
  // A monochrome icon: the mask twice as high, AND above XOR.
  const Byte Mono[] = {0x80, 0, 0x00, 0, 0x00, 0, 0x40, 0};
  HBITMAP M2 = CreateBitmap(2, 4, 1, 1, Mono);
  ICONINFO MI;
  MI.hbmMask = M2;
  HICON MonoIcon = CreateIconIndirect(&MI);
  ASSERT_NE(MonoIcon, nullptr);
  DeleteObject(M2);
  TDibCanvas D(2, 2, kGreen);
  DrawIconEx(D.DC(), 0, 0, MonoIcon, 0, 0, 0, nullptr, DI_NORMAL);
  // Where AND is 1 and XOR is 0 the screen stays. Where AND is 0 the XOR bit decides alone: 0
  // gives black at (1, 0) and 1 gives white at (1, 1).
  EXPECT_EQ(D.Pixel(0, 0), kGreen);
  EXPECT_EQ(D.Pixel(1, 0), RGB(0, 0, 0));
  EXPECT_EQ(D.Pixel(1, 1), RGB(255, 255, 255));
  ICONINFO MB;
  ASSERT_TRUE(GetIconInfo(MonoIcon, &MB));
  // A null colour bitmap marks the icon as monochrome. The mask then holds both planes, which
  // makes it 4 rows high for an icon of 2.
  EXPECT_EQ(MB.hbmColor, nullptr);
  ASSERT_EQ(GetObject(MB.hbmMask, sizeof(Bm), &Bm), Integer(sizeof(Bm)));
  EXPECT_EQ(Bm.bmHeight, 4);
  DeleteObject(MB.hbmMask);
  DestroyIcon(MonoIcon);
  // Bad input.
  EXPECT_EQ(CreateIconIndirect(nullptr), nullptr);
  ICONINFO NoMask;
  // A mask is required even for an icon that has colour, so a description without one is refused.
  EXPECT_EQ(CreateIconIndirect(&NoMask), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  EXPECT_FALSE(GetIconInfo(nullptr, &Back));
  EXPECT_EQ(CopyIcon(nullptr), nullptr);
}

TEST(GdiIcons, IcoFilesRoundTrip) {
  std::vector<TIconImage> Images = {SampleImage(true), SampleImage(false)};
  for (bool Cursor : {false, true}) {
    SCOPED_TRACE(Cursor);
    // Set for both kinds but compared for cursors alone: in an icon's directory entry the same two
    // fields hold planes and bit count, so the hotspot is not stored.
    Images[0].Hot = POINT(1, 2);
    const TBytes File = EncodeIconFile(Images, Cursor);
    std::vector<TIconImage> Back;
    // Starts as the opposite of the expected answer, so a decoder that leaves it untouched fails.
    bool IsCursor = !Cursor;
    ASSERT_TRUE(DecodeIconFile(File.data(), File.size(), Back, IsCursor));
    EXPECT_EQ(IsCursor, Cursor);
    ASSERT_EQ(Back.size(), 2u);
    EXPECT_EQ(Back[0].Pixels, Images[0].Pixels);
    EXPECT_EQ(Back[0].Mask, Images[0].Mask);
    EXPECT_EQ(Back[0].BitCount, 32);
    if (Cursor) {
      EXPECT_EQ(Back[0].Hot, POINT(1, 2));
    }
    // An image without alpha comes back as 32 bits with the mask's alpha.
    EXPECT_EQ(Back[1].Mask, Images[1].Mask);
    EXPECT_EQ(Back[1].Pixels[0], 0xFFFF0000u);
    // Pixel 1 lies in the transparent column. Its mask bit turns into alpha 0, while the red pixel
    // before it gets full alpha.
    EXPECT_EQ(Back[1].Pixels[1] >> 24, 0u);
  }
}

TEST(GdiIcons, PalettedAndPngImagesAreRead) {
  // One 8-bit entry (2 x 2, two colours) and one PNG entry.
  TBytes Bmp;
  // Both writers put the low byte first, the byte order of .ico files, whatever the host's own
  // order is.
  auto P32 = [](TBytes& B, UInt32 V) {
    for (int I = 0; I < 4; ++I) B.push_back(Byte(V >> (8 * I)));
  };
  auto P16 = [](TBytes& B, UInt32 V) {
    B.push_back(Byte(V));
    B.push_back(Byte(V >> 8));
  };
  // Header size 40, width 2, height 4, one plane, 8 bits. The height is twice the image's because
  // it counts the colour rows and the mask rows together.
  P32(Bmp, 40), P32(Bmp, 2), P32(Bmp, 4), P16(Bmp, 1), P16(Bmp, 8);
  // The remaining six header fields are zero except the fifth, the number of colours used. With 2
  // there, the pixels start after two palette entries instead of 256.
  for (int I = 0; I < 6; ++I) P32(Bmp, I == 4 ? 2 : 0);
  P32(Bmp, 0x0000FF00), P32(Bmp, 0x00FF0000);  // green, red
  // Rows run from the bottom up and are padded to 4 bytes, so two pixels of one byte each still
  // take 4.
  const Byte XorRows[] = {1, 1, 0, 0, 0, 0, 0, 0};  // bottom row red, top green
  Bmp.insert(Bmp.end(), XorRows, XorRows + 8);
  const Byte AndRows[] = {0, 0, 0, 0, 0x40, 0, 0, 0};  // top row: (1, 0) transparent
  Bmp.insert(Bmp.end(), AndRows, AndRows + 8);
  // 3 x 1 RGBA: blue, transparent, half-transparent red.
  const TBytes Png = {
      0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
      0x03, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1B, 0xE0, 0x14, 0xB4, 0x00, 0x00, 0x00, 0x12, 0x49,
      0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0x60, 0x60, 0xF8, 0xFF, 0x9F, 0x01, 0x08, 0x80, 0x44, 0x03, 0x00, 0x17, 0x76,
      0x03, 0x7E, 0xF9, 0x87, 0xCE, 0x0F, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
  TBytes File;
  P16(File, 0), P16(File, 1), P16(File, 2);
  // A 6-byte header and two entries of 16 bytes put the first image at 38. The bitmap is 40 + 8 +
  // 8 + 8 = 64 bytes long, so the PNG starts at 102.
  const std::size_t First = 6 + 32;
  // An entry holds width, height, colour count and a reserved byte, then planes and bit count,
  // then the length and the offset of its image.
  File.push_back(2), File.push_back(2), File.push_back(2), File.push_back(0), P16(File, 1), P16(File, 8);
  P32(File, UInt32(Bmp.size())), P32(File, UInt32(First));
  File.push_back(3), File.push_back(1), File.push_back(0), File.push_back(0), P16(File, 1), P16(File, 32);
  P32(File, UInt32(Png.size())), P32(File, UInt32(First + Bmp.size()));
  File.insert(File.end(), Bmp.begin(), Bmp.end());
  File.insert(File.end(), Png.begin(), Png.end());
  std::vector<TIconImage> Images;
  bool Cursor = true;
  ASSERT_TRUE(DecodeIconFile(File.data(), File.size(), Images, Cursor));
  EXPECT_FALSE(Cursor);
  ASSERT_EQ(Images.size(), 2u);
  EXPECT_EQ(Images[0].BitCount, 8);
  // Index 0 is the top left pixel after decoding, so the bottom-up rows have been turned over:
  // green comes first and the red row starts at index 2.
  EXPECT_EQ(Images[0].Pixels[0], 0xFF00FF00u);
  EXPECT_EQ(Images[0].Mask[1], 1);
  EXPECT_EQ(Images[0].Pixels[2], 0xFFFF0000u);
  EXPECT_EQ(Images[1].Width, 3);
  EXPECT_EQ(Images[1].Pixels[0], 0xFF0000FFu);
  EXPECT_EQ(Images[1].Mask[1], 1);
  EXPECT_EQ(Images[1].Pixels[2] >> 24, 0x80u);
  // Premultiplied red would have been halved along with the alpha, to about 0x80.
  EXPECT_EQ((Images[1].Pixels[2] >> 16) & 0xFF, 0xFFu) << "straight alpha";
  // Each request matches one image exactly, and the result is its index in the list.
  EXPECT_EQ(BestIconImage(Images, 3, 1), 1u);
  EXPECT_EQ(BestIconImage(Images, 2, 2), 0u);
  // Broken files decode to nothing.
  struct TBad {
    const char* Name;
    std::size_t Cut;  // bytes kept
    std::size_t At;
    Byte Value;  // written at At
  };
  // Five bytes are less than the 6-byte header, and 20 end inside the directory, which needs 38.
  // Losing the last byte makes the PNG reach past the end. The other three change the type field,
  // the size of the bitmap header and, 14 bytes into that header, its bit count.
  const TBad Bad[] = {
      {"directory only", 5, 0, 0},       {"entries cut", 20, 0, 0},
      {"image outside", File.size() - 1, 0, 0}, {"wrong type", File.size(), 2, 3},
      {"bad header", File.size(), First, 12},   {"bad bit count", File.size(), First + 14, 7},
  };
  for (const TBad& B : Bad) {
    SCOPED_TRACE(B.Name);
    TBytes F(File.begin(), File.begin() + std::ptrdiff_t(B.Cut));
    // At and Value both 0 mean that nothing is overwritten, as in the cases that merely cut the
    // file.
    if (B.At || B.Value) F[B.At] = B.Value;
    // Starts with one image, so an empty list afterwards shows that a failed decode clears what
    // was there.
    std::vector<TIconImage> Out(1);
    EXPECT_FALSE(DecodeIconFile(F.data(), F.size(), Out, Cursor));
    EXPECT_TRUE(Out.empty());
  }
  EXPECT_FALSE(DecodeIconFile(nullptr, 0, Images, Cursor));
}

TEST(GdiIcons, LoadImageFromResourcesAndFiles) {
  TIconImage Small = SampleImage(true), Large;
  Large.Width = Large.Height = 32;
  Large.Pixels.assign(32 * 32, 0xFF00FF00u);
  Large.Mask.assign(32 * 32, 0);
  TResourceModule M("icons");
  // The resource holds a whole .ico file under one name, and the loader picks an image from it by
  // size.
  M.AddResource(RT_GROUP_ICON, "APP", EncodeIconFile({Small, Large}, false));
  TIconImage Drag = SampleImage(false);
  Drag.Hot = POINT(3, 2);
  M.AddResource(RT_GROUP_CURSOR, "DRAG", EncodeIconFile({Drag}, true));
  M.AddResource(RT_GROUP_ICON, "BROKEN", TBytes{0, 0, 1, 0});

  HICON Four = static_cast<HICON>(LoadImage(&M, "APP", IMAGE_ICON, 4, 4, 0));
  TIconImage Got;
  ASSERT_TRUE(GetIconImage(Four, Got));
  EXPECT_EQ(Got.Width, 4);
  // An exact size match must return the pixels unscaled.
  EXPECT_EQ(Got.Pixels, Small.Pixels);
  HICON Default = LoadIcon(&M, "APP");
  ASSERT_TRUE(GetIconImage(Default, Got));
  EXPECT_EQ(Got.Width, GetSystemMetrics(SM_CXICON));
  // The larger image is plain green, so this pixel tells which of the two was the source: the
  // small one starts with red.
  EXPECT_EQ(Got.Pixels[0], 0xFF00FF00u);
  HICON Odd = static_cast<HICON>(LoadImage(&M, "APP", IMAGE_ICON, 16, 16, 0));
  ASSERT_TRUE(GetIconImage(Odd, Got));
  EXPECT_EQ(Got.Width, 16) << "scaled from the nearest larger size";
  EXPECT_EQ(Got.Pixels[0], 0xFF00FF00u);

  // Found although the resource was added as "DRAG", so the lookup ignores case.
  HCURSOR Cur = LoadCursor(&M, "drag");
  ASSERT_NE(Cur, nullptr);
  ICONINFO Info;
  ASSERT_TRUE(GetIconInfo(Cur, &Info));
  EXPECT_FALSE(Info.fIcon);
  const Integer CX = GetSystemMetrics(SM_CXCURSOR);
  // The hotspot is scaled with the image: x = 3 of 4 becomes 3 * CX / 4, which is 24 for a cursor
  // 32 pixels wide.
  EXPECT_EQ(Info.xHotspot, DWORD(3 * CX / 4));
  DeleteObject(Info.hbmColor);
  DeleteObject(Info.hbmMask);

  EXPECT_EQ(LoadIcon(&M, "MISSING"), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_NAME_NOT_FOUND));
  // A resource that exists but cannot be decoded gives a different error from a missing name, so
  // callers can tell the two apart.
  EXPECT_EQ(LoadImage(&M, "BROKEN", IMAGE_ICON, 0, 0, 0), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_DATA));

  const std::string Path = ::testing::TempDir() + "/gdi-icons-test.ico";
  {
    const TBytes F = EncodeIconFile({Small}, false);
    // The stream is a temporary, so it is closed at the end of this statement and the file is
    // complete before LoadImage opens it.
    std::ofstream(Path, std::ios::binary).write(reinterpret_cast<const char*>(F.data()), std::streamsize(F.size()));
  }
  // With LR_LOADFROMFILE the name is a path, and size 0 x 0 keeps the 4 x 4 stored in the file.
  HICON FromFile = static_cast<HICON>(LoadImage(nullptr, Path.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE));
  ASSERT_TRUE(GetIconImage(FromFile, Got));
  EXPECT_EQ(Got.Width, 4);
  EXPECT_EQ(LoadImage(nullptr, "/nonexistent/x.ico", IMAGE_ICON, 0, 0, LR_LOADFROMFILE), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
  for (HICON I : {Four, Default, Odd, FromFile}) EXPECT_TRUE(DestroyIcon(I));
  DestroyCursor(Cur);
}

TEST(GdiIcons, MonochromeCursorsDrawTheirPlanes) {
  // 16 x 2: row 0 black then transparent, row 1 white then inverting.
  const Byte And[] = {0x00, 0xFF, 0x00, 0xFF};
  const Byte Xor[] = {0x00, 0x00, 0xFF, 0xFF};
  // Sixteen pixels fill a row of two bytes exactly, so each plane has one byte for its left half
  // and one for its right.
  HCURSOR C = CreateCursor(nullptr, 1, 1, 16, 2, And, Xor);
  ASSERT_NE(C, nullptr);
  TDibCanvas D(16, 2, kGreen);
  ASSERT_TRUE(DrawIconEx(D.DC(), 0, 0, C, 0, 0, 0, nullptr, DI_NORMAL));
  EXPECT_EQ(D.Pixel(0, 0), RGB(0, 0, 0));
  EXPECT_EQ(D.Pixel(12, 0), kGreen);
  EXPECT_EQ(D.Pixel(0, 1), RGB(255, 255, 255));
  // AND 1 with XOR 1 flips the screen: green (0, 200, 0) becomes (255, 55, 255).
  EXPECT_EQ(D.Pixel(12, 1), RGB(255, 55, 255));
  ICONINFO Info;
  ASSERT_TRUE(GetIconInfo(C, &Info));
  EXPECT_EQ(Info.hbmColor, nullptr) << "monochrome";
  EXPECT_EQ(Info.xHotspot, 1u);
  DeleteObject(Info.hbmMask);
  DestroyCursor(C);
}

TEST(GdiIcons, StandardIconsDraw) {
  TDibCanvas C(32, 32);
  HICON Error = LoadIcon(nullptr, IDI_ERROR);
  ASSERT_TRUE(DrawIcon(C.DC(), 0, 0, Error));
  EXPECT_EQ(C.Pixel(8, 16), RGB(0xD4, 0x20, 0x20));
  EXPECT_EQ(C.Pixel(0, 0), RGB(255, 255, 255)) << "outside the circle";
  HICON Copy = CopyIcon(Error);
  ICONINFO Info;
  ASSERT_TRUE(GetIconInfo(Copy, &Info));
  EXPECT_TRUE(Info.fIcon);
  // An icon reports its centre as hotspot, 16 for a width of 32.
  EXPECT_EQ(Info.xHotspot, 16u);
  DeleteObject(Info.hbmColor);
  DeleteObject(Info.hbmMask);
  DestroyIcon(Copy);
  // Destroying a shared icon reports success but leaves it usable, which the next drawing proves.
  // The copy above was an icon of its own and really goes away.
  EXPECT_TRUE(DestroyIcon(Error)) << "shared: stays";
  EXPECT_TRUE(DrawIcon(C.DC(), 0, 0, Error));
}

}  // namespace
}  // namespace vx

namespace vx {
namespace {

// Overwrites a few bytes of a good file and decodes it, 400 times over. Refusal and success are
// both accepted; what must hold is that a decoded image is consistent in itself.
TEST(GdiIcons, DamagedIcoFilesAreRefusedOrRead) {
  TIconImage Big;
  Big.Width = Big.Height = 16;
  Big.Pixels.assign(256, 0xFF123456u);
  Big.Mask.assign(256, 0);
  const TBytes File = EncodeIconFile({SampleImage(true), Big}, false);
  // A fixed seed gives the same 400 files in every run, so a failure can be repeated.
  UInt32 Seed = 777;
  // The low bits of such a generator repeat after a few steps, so the positions and values below
  // are taken from higher bits.
  auto Next = [&] { return Seed = Seed * 1103515245u + 12345u; };
  for (Integer I = 0; I < 400; ++I) {
    TBytes B = File;
    // The limit is drawn anew at each test of the loop: the first change is certain, a second and
    // a third depend on further draws, and there are at most three. Since C++17 the right side is
    // evaluated first, so the value is drawn before its position.
    for (Integer K = 0; K < 1 + Integer(Next() % 3); ++K) B[(Next() >> 8) % B.size()] = Byte(Next() >> 16);
    std::vector<TIconImage> Images;
    bool Cursor = false;
    if (DecodeIconFile(B.data(), B.size(), Images, Cursor))
      for (const TIconImage& Img : Images) {
        // Drawing code indexes both arrays by width and height, so a damaged header must not leave
        // them shorter than the size it announces.
        EXPECT_EQ(Img.Pixels.size(), std::size_t(Img.Width) * Img.Height);
        EXPECT_EQ(Img.Mask.size(), Img.Pixels.size());
      }
  }
}

}  // namespace
}  // namespace vx
