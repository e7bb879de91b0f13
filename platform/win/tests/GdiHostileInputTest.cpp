// Sizes, lines and records from hostile input: checked DIB sizes, lines
// clipped before they are stepped, icon directories within limits, and
// coordinates of hostile metafiles kept in range.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/win/GdiInternal.h"
#include "platform/win/Icons.h"
#include "platform/win/ImageFiles.h"
#include "platform/win/WinError.h"
#include "platform/win/tests/GdiTestHelpers.h"
#include "platform/win/tests/IconTestFiles.h"

namespace vx {
namespace {

using testing::IconFile;
using testing::PngHeader;
using testing::TDibCanvas;

// ---------------------------------------------------------------------------
// DIB sizes

struct TDibSizeCase {
  // Sixty-four bits wide so that a case can hand over sizes that would already have wrapped in an
  // Integer.
  Int64 Width, Height, BitCount;
  // Expected size of all rows together; 0 stands for a refused size.
  std::size_t Bytes;
};

// Each row is rounded up to a multiple of 32 bits before it is multiplied by the rows. For 33 x 2
// at 1 bit, 33 bits become 64, which is 8 bytes a row and 16 in all. For 5 x -3 at 8 bits, 5 bytes
// become 8, and three rows take 24.
TEST(DibImageBytes, RowsArePaddedAndLargeImagesAreRefused) {
  // MaxBitmapPixels is tested on both sides of its edge: that many pixels pass, one more gives 0.
  // In the last case the width times 32 bits would overflow even Int64, so the limit has to be
  // applied before the row size is multiplied out.
  const TDibSizeCase Cases[] = {
      {1, 1, 1, 4},
      {33, 2, 1, 16},
      {3, 1, 24, 12},
      {5, -3, 8, 24},  // top-down rows count as rows
      // A row of 2^27 + 1 pixels of 32 bits does not fit 32 bits.
      {(Int64(1) << 27) + 1, 1, 32, (std::size_t(1) << 29) + 4},
      {100000000, 1, 32, 400000000},
      {MaxBitmapPixels, 1, 1, std::size_t(MaxBitmapPixels / 8)},
      {MaxBitmapPixels + 1, 1, 1, 0},
      {65536, 65536, 32, 0},
      {0, 10, 32, 0},
      {-4, 10, 32, 0},
      {10, 0, 32, 0},
      {10, 10, 0, 0},
      {10, 10, 33, 0},
      {std::numeric_limits<Int64>::max() / 2, 2, 32, 0},
  };
  for (const TDibSizeCase& C : Cases)
    EXPECT_EQ(DibImageBytes(C.Width, C.Height, C.BitCount), C.Bytes) << C.Width << " x " << C.Height << " @ " << C.BitCount;
}

// A BMP file of a header and no pixels.
TBytes BmpHeaderOnly(Integer Width, Integer Height, WORD BitCount) {
  // 14 bytes of file header and 40 of info header, zeroed so that fields not written below read as
  // 0.
  TBytes F(14 + 40, 0);
  F[0] = 'B', F[1] = 'M';
  // Offset of the pixels, 14 + 40. The field is little-endian, so its low byte is enough.
  F[10] = 54;
  BITMAPINFOHEADER H;
  H.biWidth = Width;
  H.biHeight = Height;
  H.biBitCount = BitCount;
  std::memcpy(F.data() + 14, &H, sizeof(H));
  // These 16 bytes make the wrapping case count. A row of 2^27 + 1 pixels at 32 bits is 2^32 + 32
  // bits, which 32-bit arithmetic would shorten to 4 bytes, and 4 bytes would fit here.
  F.resize(F.size() + 16, 0);
  return F;
}

// Every file here is 70 bytes long whatever its header announces; 20000 x 20000 at 24 bits would
// need 1.2 billion bytes. The cases also cover a top-down image (negative height) and a negative
// width, and all must end in the same error.
TEST(BmpFiles, ImagesLargerThanTheirFileAreRefusedBeforeAnyBitmapIsMade) {
  const struct {
    Integer Width, Height;
    WORD BitCount;
  } Cases[] = {{(1 << 27) + 1, 1, 32}, {100000000, 1, 32}, {20000, 20000, 24}, {1 << 20, -(1 << 10), 8}, {-5, 5, 32}};
  for (const auto& C : Cases) {
    const TBytes F = BmpHeaderOnly(C.Width, C.Height, C.BitCount);
    // Cleared in each round, so that the code read below cannot be left over from the case before.
    SetLastError(0);
    EXPECT_EQ(CreateBitmapFromBmpFile(F.data(), F.size()), nullptr) << C.Width;
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_DATA)) << C.Width;
  }
}

TEST(DibSections, AHugeColourCountReadsOnlyTheColoursTheBitsIndex) {
  BITMAPINFOHEADER H;
  H.biBitCount = 8;
  H.biClrUsed = 0x40000001;  // four times that wraps to 4 bytes
  // Eight bits can index 256 colours, so the table size stops there, at 1024 bytes, however many
  // the header claims.
  EXPECT_EQ(DibColorTableSize(H), 256 * 4);
  // A count below that limit is taken as it stands: 16 colours of 4 bytes are 64 bytes.
  H.biClrUsed = 16;
  EXPECT_EQ(DibColorTableSize(H), 16 * 4);
}

// ---------------------------------------------------------------------------
// Lines clipped before they are stepped

struct TLineCase {
  const char* Name;
  TPoint A, B;
  Integer Style;
  Integer Rop2;
};

// The line drawn on a bitmap whose pixel (0, 0) shows logical point Origin.
void DrawLine(TDibCanvas& C, const TLineCase& L, TPoint Origin) {
  HPEN Pen = CreatePen(L.Style, 0, RGB(200, 0, 0));
  HGDIOBJ Old = SelectObject(C.DC(), Pen);
  // The gaps of a dashed pen are painted blue instead of being left alone, so a dash pattern that
  // is out of phase shows as red against blue in the comparison.
  SetBkColor(C.DC(), RGB(0, 0, 200));
  SetBkMode(C.DC(), OPAQUE);
  SetROP2(C.DC(), L.Rop2);
  // Moves logical Origin to device (0, 0). For Origin (-4, -5) the viewport origin is (4, 5), so
  // logical (-4, -5) lands on pixel (0, 0).
  SetViewportOrgEx(C.DC(), -Origin.X, -Origin.Y, nullptr);
  MoveToEx(C.DC(), L.A.X, L.A.Y, nullptr);
  LineTo(C.DC(), L.B.X, L.B.Y);
  // The pen leaves the DC before it is deleted.
  SelectObject(C.DC(), Old);
  DeleteObject(Pen);
}

// A line clipped to a small bitmap must keep the rounding and the dash phase it has when stepped
// from its true start. Each line is therefore drawn twice from the same end points, and the small
// view is compared with the same part of the large one.
TEST(ClippedLines, AWindowOntoALineShowsThePixelsAndDashesOfTheWholeLine) {
  const TLineCase Cases[] = {
      {"shallow", {-600, -3}, {620, 21}, PS_SOLID, R2_COPYPEN},
      {"shallow backwards", {620, 21}, {-600, -3}, PS_DASH, R2_COPYPEN},
      {"steep", {3, -420}, {11, 430}, PS_DOT, R2_COPYPEN},
      {"steep upwards", {14, 430}, {-2, -420}, PS_DASHDOTDOT, R2_XORPEN},
      {"diagonal", {-400, -397}, {430, 433}, PS_DASHDOT, R2_NOTXORPEN},
      {"horizontal", {-640, 7}, {640, 7}, PS_DOT, R2_COPYPEN},
      {"ends inside", {-600, 40}, {8, 6}, PS_DASH, R2_COPYPEN},
  };
  for (const TLineCase& L : Cases) {
    SCOPED_TRACE(L.Name);
    // The whole line on a bitmap it fits, and a 16 x 16 window onto it.
    TDibCanvas Whole(1300, 900);
    // With this origin the bitmap shows x from -650 to 649 and y from -450 to 449, which holds the
    // end points of every case.
    DrawLine(Whole, L, TPoint(-650, -450));
    TDibCanvas Part(16, 16);
    DrawLine(Part, L, TPoint(-4, -5));
    Integer Ink = 0;
    for (Integer Y = 0; Y < 16; ++Y)
      for (Integer X = 0; X < 16; ++X) {
        // Part pixel (X, Y) is logical (X - 4, Y - 5), and Whole shows that point 650 and 450
        // further on: (0, 0) is compared with (646, 445).
        const COLORREF Expected = Whole.Pixel(X - 4 + 650, Y - 5 + 450);
        ASSERT_EQ(Part.Pixel(X, Y), Expected) << X << ", " << Y;
        // Counts pixels that are not white. Without it a case whose line missed the window would
        // pass by comparing blank with blank.
        Ink += Expected != RGB(255, 255, 255);
      }
    EXPECT_GT(Ink, 0);
  }
}

TEST(ClippedLines, ALineAcrossTwoHundredMillionPixelsDrawsItsVisiblePart) {
  // From x = -10^8 to 10^8 the line climbs 7 rows: it crosses the bitmap
  // on row 4, where it has stepped 10^8 pixels: PS_DOT (3 on, 3 off) is
  // then at phase 10^8 mod 6 = 4.
  for (const Integer Style : {PS_SOLID, PS_DOT}) {
    TDibCanvas C(16, 16);
    HPEN Pen = CreatePen(Style, 0, RGB(0, 0, 0));
    HGDIOBJ Old = SelectObject(C.DC(), Pen);
    // Gaps stay white here, which the expected colours below rely on.
    SetBkMode(C.DC(), TRANSPARENT);
    MoveToEx(C.DC(), -100000000, 0, nullptr);
    LineTo(C.DC(), 100000000, 7);
    SelectObject(C.DC(), Old);
    DeleteObject(Pen);
    for (Integer Y = 0; Y < 16; ++Y)
      for (Integer X = 0; X < 16; ++X) {
        // Phase 4 at X = 0 puts X = 0 and 1 in a gap, 2 to 4 in a dot and 5 to 7 in the next gap.
        // The solid pen covers the whole row.
        const bool On = Y == 4 && (Style == PS_SOLID || (X + 4) % 6 < 3);
        EXPECT_EQ(C.Pixel(X, Y), On ? RGB(0, 0, 0) : RGB(255, 255, 255)) << Style << ": " << X << ", " << Y;
      }
  }
}

TEST(ClippedLines, LinesBetweenTheFarthestDevicePointsStayInTheirRows) {
  TDibCanvas C(16, 16);
  HPEN Pen = CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
  HGDIOBJ Old = SelectObject(C.DC(), Pen);
  // Device points are kept within 2^30: the line runs 2^31 pixels.
  MoveToEx(C.DC(), -MaxInt - 1, 3, nullptr);
  // Writing the lowest Integer as -MaxInt - 1 avoids a literal that does not fit the type.
  LineTo(C.DC(), MaxInt, 3);
  MoveToEx(C.DC(), 9, MaxInt, nullptr);
  LineTo(C.DC(), 9, -MaxInt - 1);
  MoveToEx(C.DC(), -MaxInt - 1, -MaxInt - 1, nullptr);
  // Both coordinates of each end are equal, so limiting them alike keeps the line on x = y, and it
  // must pass through every (I, I) of the bitmap.
  LineTo(C.DC(), MaxInt, MaxInt);
  SelectObject(C.DC(), Old);
  DeleteObject(Pen);
  EXPECT_EQ(C.Count(TRect(0, 3, 16, 4), RGB(0, 0, 0)), 16);
  EXPECT_EQ(C.Count(TRect(9, 0, 10, 16), RGB(0, 0, 0)), 16);
  for (Integer I = 0; I < 16; ++I) EXPECT_EQ(C.Pixel(I, I), RGB(0, 0, 0)) << I;
}

// ---------------------------------------------------------------------------
// Icon directories

TEST(IconDirectories, TooManyOrTooLargeImagesAreRefusedUnread) {
  const struct {
    const char* Name;
    std::size_t Count;
    // Unsigned, because the 2^31 of the last case does not fit an Integer.
    UInt32 Side;
    bool Read;
  } Cases[] = {
      {"one image", 1, 256, true},
      {"the most images", std::size_t(MaxIconImages), 16, true},
      {"one image too many", std::size_t(MaxIconImages) + 1, 16, false},
      {"the largest image", 1, UInt32(MaxIconSide), true},
      {"an image too large", 1, UInt32(MaxIconSide) + 1, false},
      {"too many pixels together", 17, UInt32(MaxIconSide), false},
      {"a PNG of 2^31 rows", 1, 0x80000000u, false},
  };
  for (const auto& C : Cases) {
    // Every image is a PNG header without pixel data, so a case is decided by announced sizes and
    // by the number of images.
    const TBytes F = IconFile(std::vector<TBytes>(C.Count, PngHeader(C.Side, C.Side)));
    std::vector<TIconEntry> Entries;
    // Starts as true so that the false expected below proves the reader has set it.
    bool Cursor = true;
    EXPECT_EQ(ReadIconDirectory(F.data(), F.size(), Entries, Cursor), C.Read) << C.Name;
    // A refused directory must hand back no entries, not those read before the limit was met.
    EXPECT_EQ(Entries.size(), C.Read ? C.Count : 0u) << C.Name;
    if (C.Read) {
      EXPECT_FALSE(Cursor);
      // The width byte of an icon directory cannot hold 256 or more, so sides this large have to
      // come from the PNG header.
      EXPECT_EQ(Entries[0].Width, Integer(C.Side)) << C.Name;
      EXPECT_TRUE(Entries[0].Png);
      // The header alone is no image.
      TIconImage Image;
      EXPECT_FALSE(DecodeIconImage(F.data(), F.size(), Entries[0], Image)) << C.Name;
    }
  }
}

TEST(ImageFiles, SizesAboveTheBitmapBudgetAreRefusedFromTheHeader) {
  String Format;
  TImagePixels Out;
  const TBytes Big = PngHeader(20000, 20000);
  // Neither this file nor the 20 x 20 one has pixel data. The different answers show that the size
  // is judged before the missing data is noticed: 400 million pixels are too large, 400 are merely
  // damaged.
  EXPECT_EQ(DecodeImageFile(Big.data(), Big.size(), Out, Format), ifrTooLarge);
  // The format is reported even though the image is refused.
  EXPECT_EQ(Format, "png");
  const TBytes Small = PngHeader(20, 20);
  EXPECT_EQ(DecodeImageFile(Small.data(), Small.size(), Out, Format), ifrDamaged);
  EXPECT_EQ(Out.Width, 0);
  const Byte Gif[] = {'G', 'I', 'F', '8', '9', 'a', 0xFF, 0xFF, 0xFF, 0xFF, 0x80, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF,
                      0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 1, 0, 0x3B};
  EXPECT_EQ(DecodeImageFile(Gif, sizeof(Gif), Out, Format), ifrTooLarge);
  EXPECT_EQ(Format, "gif");
  // A signature alone, with no header behind it, does not count as a known format.
  EXPECT_EQ(DecodeImageFile(reinterpret_cast<const Byte*>("BM"), 2, Out, Format), ifrUnknown);
}

// ---------------------------------------------------------------------------
// Coordinates from hostile values

TEST(RoundCoord, RoundsHalfUpAndKeepsCoordinatesInRange) {
  // Halves go towards plus infinity, so -2.5 becomes -2 and not -3. The limits are -2^30 and 2^30
  // - 1, so the difference of two coordinates is at most 2^31 - 1 and still fits 32 bits.
  // Infinities go to the limits and NaN to 0; converting such values to an integer directly is
  // undefined in C++.
  const struct {
    double In;
    Integer Out;
  } Cases[] = {{2.5, 3},
               {-2.5, -2},
               {0.49, 0},
               {1e300, 1073741823},
               {-1e300, -1073741824},
               {std::numeric_limits<double>::infinity(), 1073741823},
               {-std::numeric_limits<double>::infinity(), -1073741824},
               {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (const auto& C : Cases) EXPECT_EQ(gdi::RoundCoord(C.In), C.Out) << C.In;
}

}  // namespace
}  // namespace vx
