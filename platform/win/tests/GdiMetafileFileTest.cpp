// Enhanced metafiles as files: the recorded drawing written as EMF records
// and read back replays the same pixels; bad files are refused.

#include <gtest/gtest.h>

#include "platform/win/Gdi.h"
#include "platform/win/WinError.h"
#include "platform/win/tests/GdiTestHelpers.h"

namespace vx {
namespace {

using testing::TDibCanvas;
using testing::TestFont;

// Records one drawing that uses many kinds of GDI call, turns it into EMF bytes, loads those bytes
// back and compares the two by playing both onto bitmaps. The same bytes, patched by offset
// through the little-endian helpers, also serve as raw material for files with an unknown record,
// a single defect or random damage. A small builder assembles a file record by record, so reading
// is also tested on input that the recorder did not write. A loaded metafile is independent of the
// byte vector and of the metafile it came from, and each test deletes the handles it gets.
UInt32 U32At(const TBytes& B, std::size_t At) {
  return UInt32(B[At]) | (UInt32(B[At + 1]) << 8) | (UInt32(B[At + 2]) << 16) | (UInt32(B[At + 3]) << 24);
}
// Overwrites four bytes in place, lowest byte first, and never grows the vector, so At + 3 must
// already lie inside it.
void PutU32(TBytes& B, std::size_t At, UInt32 V) {
  for (int I = 0; I < 4; ++I) B[At + std::size_t(I)] = Byte(V >> (8 * I));
}

// The first call has no buffer and only asks for the size; the second fills a vector of exactly
// that size. The caller still owns M.
TBytes BitsOf(HENHMETAFILE M) {
  TBytes B(GetEnhMetaFileBits(M, 0, nullptr));
  EXPECT_EQ(GetEnhMetaFileBits(M, UINT(B.size()), B.data()), B.size());
  return B;
}

// The record types of a file, in order.
std::vector<UInt32> RecordTypes(const TBytes& B) {
  std::vector<UInt32> T;
  for (std::size_t At = 0; At + 8 <= B.size();) {
    T.push_back(U32At(B, At));
    const UInt32 Size = U32At(B, At + 4);
    // A size below 8 cannot cover the type and size fields themselves, and a size of 0 would keep
    // the loop on the same record forever.
    if (Size < 8) break;
    At += Size;
  }
  return T;
}

// A picture with every kind of primitive the recording keeps.
HENHMETAFILE Everything() {
  // The frame is in 0.01 mm with inclusive edges: 120 pixels at 96 dpi are 120 * 2540 / 96 = 3175
  // units, so the right edge is 3174.
  const TRect Frame(0, 0, 120 * 2540 / 96 - 1, 80 * 2540 / 96 - 1);
  HDC DC = CreateEnhMetaFile(nullptr, nullptr, &Frame, "everything");
  // Fills: solid, hatched, pattern.
  HBRUSH Red = CreateSolidBrush(RGB(255, 0, 0));
  const TRect A(0, 0, 20, 10);
  FillRect(DC, &A, Red);
  HBRUSH Hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 255));
  SetBkColor(DC, RGB(255, 255, 0));
  const TRect B(20, 0, 40, 10);
  FillRect(DC, &B, Hatch);
  const Byte Checks[] = {0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0};
  HBITMAP PatBits = CreateBitmap(8, 8, 1, 1, Checks);
  HBRUSH Pattern = CreatePatternBrush(PatBits);
  // A monochrome pattern takes its two colours from the DC when it is painted: this text colour
  // and the yellow background set for the hatch.
  SetTextColor(DC, RGB(0, 128, 0));
  const TRect C(40, 0, 60, 10);
  FillRect(DC, &C, Pattern);
  // Shapes with a geometric dashed pen and a filled ellipse.
  LOGBRUSH LB;
  LB.lbColor = RGB(128, 0, 128);
  HPEN Geo = ExtCreatePen(PS_GEOMETRIC | PS_DASH | PS_ENDCAP_FLAT | PS_JOIN_MITER, 3, &LB, 0, nullptr);
  HGDIOBJ OldPen = SelectObject(DC, Geo);
  HGDIOBJ OldBrush = SelectObject(DC, Red);
  Ellipse(DC, 62, 2, 90, 20);
  const TPoint Zig[] = {{0, 30}, {20, 14}, {40, 30}, {60, 14}};
  Polyline(DC, Zig, 4);
  // Cosmetic dotted lines, one inverted.
  HPEN Dot = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
  SelectObject(DC, Dot);
  SetBkMode(DC, TRANSPARENT);
  MoveToEx(DC, 0, 35, nullptr);
  LineTo(DC, 100, 35);
  // R2_NOT inverts what is already there and ignores the pen colour. The mode is put back right
  // after the line, or the rectangle below would be inverted too.
  SetROP2(DC, R2_NOT);
  MoveToEx(DC, 10, 0, nullptr);
  LineTo(DC, 10, 40);
  SetROP2(DC, R2_COPYPEN);
  SelectObject(DC, GetStockObject(NULL_BRUSH));
  SelectObject(DC, GetStockObject(BLACK_PEN));
  Rectangle(DC, 92, 2, 118, 20);
  // Text: plain, with advances, right to left, rotated, underlined.
  HFONT Arial = TestFont("Arial", 12);
  HGDIOBJ OldFont = SelectObject(DC, Arial);
  SetTextColor(DC, RGB(0, 0, 0));
  TextOut(DC, 2, 40, "Metafile", 8);
  const Integer Dx[] = {9, 9, 9, 9};
  ExtTextOut(DC, 2, 54, 0, nullptr, "Wide", 4, Dx);
  HFONT Deja = TestFont("DejaVu Sans", 12);
  SelectObject(DC, Deja);
  const char* Hebrew = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D";
  ExtTextOut(DC, 60, 40, ETO_RTLREADING, nullptr, Hebrew, UINT(std::strlen(Hebrew)), nullptr);
  LOGFONT Rot;
  Rot.lfHeight = -12;
  // Angles are in tenths of a degree, so 900 is a quarter turn and the text runs upwards from its
  // start near the bottom edge.
  Rot.lfEscapement = Rot.lfOrientation = 900;
  Rot.lfUnderline = TRUE;
  std::strcpy(Rot.lfFaceName, "Arial");
  HFONT Up = CreateFontIndirect(&Rot);
  SelectObject(DC, Up);
  SetBkMode(DC, OPAQUE);
  SetBkColor(DC, RGB(200, 200, 255));
  TextOut(DC, 104, 78, "Up", 2);
  SelectObject(DC, OldFont);
  // Images: copied, stretched, blended, with a transparent colour, and a pattern blit.
  TDibCanvas Img(4, 4, RGB(0, 200, 200));
  // This one pixel has the colour that TransparentBlt is told to leave out below, so the
  // transparent case differs from a plain copy.
  SetPixel(Img.DC(), 0, 0, RGB(255, 0, 255));
  BitBlt(DC, 60, 60, 4, 4, Img.DC(), 0, 0, SRCCOPY);
  StretchBlt(DC, 66, 60, 8, 8, Img.DC(), 0, 0, 4, 4, SRCCOPY);
  BLENDFUNCTION Blend;
  Blend.SourceConstantAlpha = 128;
  AlphaBlend(DC, 76, 60, 8, 8, Img.DC(), 0, 0, 4, 4, Blend);
  TransparentBlt(DC, 86, 60, 4, 4, Img.DC(), 0, 0, 4, 4, RGB(255, 0, 255));
  SelectObject(DC, Hatch);
  PatBlt(DC, 92, 60, 10, 10, PATCOPY);
  // Clipping, inside SaveDC and RestoreDC.
  const Integer Saved = SaveDC(DC);
  // Rectangle A ends at y = 10 and is clipped away entirely, while the 40 x 20 rectangle at y = 60
  // survives only as (0, 64)-(30, 70).
  IntersectClipRect(DC, 0, 64, 30, 70);
  FillRect(DC, &A, Red);
  const TRect Clipped(0, 60, 40, 80);
  FillRect(DC, &Clipped, Red);
  RestoreDC(DC, Saved);
  const TRect After(40, 70, 50, 80);
  FillRect(DC, &After, Red);
  // The original pen and brush go back first, so that no object is still selected when it is
  // deleted. The metafile must replay without these objects.
  SelectObject(DC, OldPen);
  SelectObject(DC, OldBrush);
  HENHMETAFILE M = CloseEnhMetaFile(DC);
  for (HGDIOBJ O : std::initializer_list<HGDIOBJ>{Red, Hatch, Pattern, PatBits, Geo, Dot, Arial, Deja, Up}) DeleteObject(O);
  return M;
}

// Differing pixels of two plays.
Integer Differences(HENHMETAFILE A, HENHMETAFILE B, const TRect& R, Integer W, Integer H) {
  // Both canvases start out equal, so a differing pixel can only come from the metafiles. W and H
  // must cover R, or differences beyond the edge go uncounted.
  TDibCanvas CA(W, H), CB(W, H);
  EXPECT_TRUE(PlayEnhMetaFile(CA.DC(), A, &R));
  EXPECT_TRUE(PlayEnhMetaFile(CB.DC(), B, &R));
  Integer N = 0;
  for (Integer Y = 0; Y < H; ++Y)
    for (Integer X = 0; X < W; ++X) N += CA.Pixel(X, Y) != CB.Pixel(X, Y);
  return N;
}

TEST(GdiMetafileFile, RoundTripReplaysTheSamePixels) {
  HENHMETAFILE M = Everything();
  ASSERT_NE(M, nullptr);
  const TBytes File = BitsOf(M);
  // This is an assertion that stops the test, because the fixed offsets read below would otherwise
  // index past the vector.
  ASSERT_GT(File.size(), 108u);
  EXPECT_EQ(U32At(File, 0), 1u) << "EMR_HEADER";
  EXPECT_EQ(U32At(File, 40), 0x464D4520u) << "signature";
  EXPECT_EQ(U32At(File, 48), File.size()) << "nBytes";
  const std::vector<UInt32> Types = RecordTypes(File);
  EXPECT_EQ(U32At(File, 52), Types.size()) << "nRecords";
  EXPECT_EQ(Types.back(), 14u) << "EMR_EOF";
  // Each of these types must occur at least once; neither their order nor their number is checked.
  for (UInt32 T : {33u, 34u, 35u, 39u, 40u, 54u, 62u, 64u, 71u, 75u, 81u, 82u, 84u, 94u, 95u, 114u, 116u})
    EXPECT_NE(std::find(Types.begin(), Types.end(), T), Types.end()) << "record " << T;

  HENHMETAFILE Back = SetEnhMetaFileBits(UINT(File.size()), File.data());
  ASSERT_NE(Back, nullptr);
  ENHMETAHEADER H1, H2;
  GetEnhMetaFileHeader(M, sizeof(H1), &H1);
  GetEnhMetaFileHeader(Back, sizeof(H2), &H2);
  EXPECT_EQ(H2.rclFrame, H1.rclFrame);
  EXPECT_EQ(H2.rclBounds, H1.rclBounds);
  EXPECT_EQ(H2.szlDevice, H1.szlDevice);
  EXPECT_EQ(GetEnhMetaFileDescriptionText(Back), "everything");
  {
    TDibCanvas C(120, 80);
    const TRect R(0, 0, 120, 80);
    PlayEnhMetaFile(C.DC(), Back, &R);
    EXPECT_EQ(C.Pixel(5, 5), RGB(255, 0, 0));
    EXPECT_EQ(C.Pixel(5, 66), RGB(255, 0, 0)) << "inside the clip";
    EXPECT_EQ(C.Pixel(35, 66), RGB(255, 255, 255)) << "outside the clip";
    EXPECT_EQ(C.Pixel(45, 75), RGB(255, 0, 0)) << "after RestoreDC";
    // The box has 58 * 12 = 696 pixels, so more than 40 of them must not be white. That proves
    // text was drawn without depending on exact glyph shapes.
    EXPECT_LT(C.Count(TRect(2, 40, 60, 52), RGB(255, 255, 255)), 58 * 12 - 40) << "text";
    EXPECT_EQ(C.Pixel(61, 61), RGB(0, 200, 200)) << "bitmap";
  }
  EXPECT_EQ(Differences(M, Back, TRect(0, 0, 120, 80), 120, 80), 0);
  // Scaled into a rectangle. Curves are kept to 1/1024 of a pixel, so where a
  // dash of a curved line ends exactly on a pixel edge that pixel may flip.
  EXPECT_LE(Differences(M, Back, TRect(5, 5, 245, 165), 250, 170), 4);
  // Written again, the file is the same.
  EXPECT_EQ(BitsOf(Back), File);
  DeleteEnhMetaFile(Back);
  DeleteEnhMetaFile(M);
}

TEST(GdiMetafileFile, UnknownRecordsAreSkipped) {
  HENHMETAFILE M = Everything();
  TBytes File = BitsOf(M);
  // A record of a kind nobody draws, before EMR_EOF.
  const std::size_t Eof = File.size() - 20;
  // Type 0x7777, size 12, then four bytes of payload. The size is a multiple of four, so a reader
  // can step over it to the end record.
  const Byte Odd[] = {0x77, 0x77, 0, 0, 12, 0, 0, 0, 1, 2, 3, 4};
  File.insert(File.begin() + std::ptrdiff_t(Eof), Odd, Odd + 12);
  // The file size in the header must follow the insertion. The record count at offset 52 keeps its
  // old value, and the file is still expected to load.
  PutU32(File, 48, UInt32(File.size()));
  HENHMETAFILE Back = SetEnhMetaFileBits(UINT(File.size()), File.data());
  ASSERT_NE(Back, nullptr);
  EXPECT_EQ(Differences(M, Back, TRect(0, 0, 120, 80), 120, 80), 0);
  DeleteEnhMetaFile(Back);
  DeleteEnhMetaFile(M);
}

TEST(GdiMetafileFile, MalformedFilesAreRefused) {
  HENHMETAFILE M = Everything();
  const TBytes File = BitsOf(M);
  DeleteEnhMetaFile(M);
  struct TCase {
    const char* Name;
    std::size_t Keep;      // bytes kept
    std::size_t At;        // a 32-bit value written there (0: none)
    UInt32 Value;
  };
  // The header's own size is the offset of the second record, whose size field is four bytes
  // further on.
  const std::size_t Second = U32At(File, 4);
  // Each row aims at one defect. The last row cuts the 20-byte end record and also lowers the size
  // in the header, so that a size mismatch is not the reason for the refusal.
  const TCase Cases[] = {
      {"empty", 0, 0, 0},
      {"header cut", 60, 0, 0},
      {"not a header", File.size(), 1, 0},
      {"bad signature", File.size(), 40, 0x12345678},
      {"size past the end", File.size(), 48, UInt32(File.size() + 4)},
      {"record size unaligned", File.size(), Second + 4, 10},
      {"record past the end", File.size(), Second + 4, 0x7FFFFFF0},
      {"record too small", File.size(), Second + 4, 4},
      {"no end record", File.size() - 20, 48, UInt32(File.size() - 20)},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TBytes B(File.begin(), File.begin() + std::ptrdiff_t(C.Keep));
    // At = 0 already means no change, so 1 stands for a write at offset 0, where type 2 replaces
    // the header's type 1.
    if (C.At == 1) PutU32(B, 0, 2);
    else if (C.At) PutU32(B, C.At, C.Value);
    // Cleared on each pass, so a nonzero error must come from this refusal and not from an earlier
    // one.
    SetLastError(0);
    EXPECT_EQ(SetEnhMetaFileBits(UINT(B.size()), B.empty() ? nullptr : B.data()), nullptr);
    EXPECT_NE(GetLastError(), 0u);
  }
  EXPECT_EQ(GetEnhMetaFileBits(nullptr, 0, nullptr), 0u);
  Byte Small[8];
  HENHMETAFILE Again = SetEnhMetaFileBits(UINT(File.size()), File.data());
  EXPECT_EQ(GetEnhMetaFileBits(Again, sizeof(Small), Small), 0u);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
  DeleteEnhMetaFile(Again);
}

}  // namespace
}  // namespace vx

namespace vx {
namespace {

// Damaged files never crash: each is refused, or read and played.
TEST(GdiMetafileFile, DamagedFilesAreRefusedOrPlayed) {
  HENHMETAFILE M = Everything();
  const TBytes File = BitsOf(M);
  DeleteEnhMetaFile(M);
  // A fixed seed gives the same 400 damaged files on every run, so a failure can be repeated.
  UInt32 Seed = 12345;
  auto Next = [&] { return Seed = Seed * 1103515245u + 12345u; };
  TDibCanvas C(60, 40);
  const TRect R(0, 0, 60, 40);
  Integer Read = 0;
  for (Integer I = 0; I < 400; ++I) {
    TBytes B = File;
    // The limit is drawn anew before each pass and lies between 1 and 4, so at least one and at
    // most four bytes are written.
    for (Integer K = 0; K < 1 + Integer(Next() % 4); ++K) {
      // The low bits of this generator repeat after very few steps, so they are shifted out before
      // an offset is taken.
      const std::size_t At = (Next() >> 8) % B.size();
      B[At] = Byte(Next() >> 16);
    }
    if (HENHMETAFILE X = SetEnhMetaFileBits(UINT(B.size()), B.data())) {
      ++Read;
      EXPECT_TRUE(PlayEnhMetaFile(C.DC(), X, &R));
      EXPECT_GT(GetEnhMetaFileBits(X, 0, nullptr), 0u);
      DeleteEnhMetaFile(X);
    }
  }
  // If every file were refused, the playing half of the test would never have run.
  EXPECT_GT(Read, 0);
}

}  // namespace
}  // namespace vx

namespace vx {
namespace {

// Records as other programs write them: a page mapping, pens and shapes.
class TEmfBuilder {
 public:
  TBytes B;
  void Rec(UInt32 Type, std::initializer_list<Integer> Values) {
    Put(Type);
    Put(UInt32(8 + 4 * Values.size()));
    for (Integer V : Values) Put(UInt32(V));
    ++Count;
  }
  // The fixed part is 28 bytes: type, size, four zero bounds and the point count. Each point adds
  // four, so two points make a record of 36.
  void Points16(UInt32 Type, std::initializer_list<std::pair<int16_t, int16_t>> Pts) {
    Put(Type);
    Put(UInt32(28 + 4 * Pts.size()));
    for (int I = 0; I < 4; ++I) Put(0);
    Put(UInt32(Pts.size()));
    // X goes in the low half and Y in the high half. Without the cast to uint16_t, a negative X
    // would spread its sign bits over Y.
    for (auto P : Pts) Put(UInt32(uint16_t(P.first)) | (UInt32(uint16_t(P.second)) << 16));
    ++Count;
  }
  void Put(UInt32 V) {
    for (int I = 0; I < 4; ++I) B.push_back(Byte(V >> (8 * I)));
  }
  // Call it once, after the last record: it appends the end record to B, and only then are the
  // total size and count known. The header is 22 values of four bytes, hence 88, and Count + 1
  // includes the header itself.
  TBytes Finish() {
    Rec(14, {0, 16, 20});
    TBytes H;
    auto P = [&](UInt32 V) {
      for (int I = 0; I < 4; ++I) H.push_back(Byte(V >> (8 * I)));
    };
    P(1), P(88);
    P(0), P(0), P(99), P(99);                      // bounds
    P(0), P(0), P(2645), P(2645);                  // frame: 100 pixels at 96 dpi
    P(0x464D4520), P(0x10000), P(UInt32(88 + B.size())), P(Count + 1);
    P(3), P(0), P(0), P(0), P(1920), P(1080), P(508), P(286);
    H.insert(H.end(), B.begin(), B.end());
    return H;
  }

 private:
  UInt32 Count = 0;
};

TEST(GdiMetafileFile, OtherProgramsShapesAndMappingAreRead) {
  TEmfBuilder E;
  // The mapping mode has to come before the extents, which take effect only in a mode that allows
  // scaling.
  E.Rec(17, {MM_ANISOTROPIC});
  E.Rec(9, {200, 200});        // window extent
  E.Rec(11, {100, 100});       // viewport extent: half size
  // The first value is the object's index in the file, which the following record of type 37
  // selects. Colours are stored as 0x00BBGGRR, so 0x0000FF is red.
  E.Rec(39, {1, BS_SOLID, 0x0000FF, 0});  // red brush
  E.Rec(37, {1});
  E.Rec(38, {2, PS_SOLID, 0, 0, 0xFF0000});  // blue cosmetic pen
  E.Rec(37, {2});
  E.Rec(43, {20, 20, 100, 100});  // rectangle
  E.Points16(87, {{0, 180}, {180, 180}});  // polyline
  // The high bit marks a stock object instead of an index created by the file.
  E.Rec(37, {Integer(0x80000000u | NULL_PEN)});
  E.Rec(42, {120, 20, 180, 80});  // ellipse, no outline
  const TBytes File = E.Finish();
  HENHMETAFILE M = SetEnhMetaFileBits(UINT(File.size()), File.data());
  ASSERT_NE(M, nullptr);
  TDibCanvas C(100, 100);
  const TRect R(0, 0, 100, 100);
  ASSERT_TRUE(PlayEnhMetaFile(C.DC(), M, &R));
  EXPECT_EQ(C.Pixel(30, 30), RGB(255, 0, 0)) << "filled";
  EXPECT_EQ(C.Pixel(10, 30), RGB(0, 0, 255)) << "outlined";
  // The rectangle from 20 to 100 is halved to 10 to 50, and its right edge is exclusive, so column
  // 49 is blue and column 50 stays white.
  EXPECT_EQ(C.Pixel(49, 30), RGB(0, 0, 255)) << "the outline's last column";
  EXPECT_EQ(C.Pixel(50, 30), RGB(255, 255, 255));
  EXPECT_EQ(C.Pixel(40, 90), RGB(0, 0, 255)) << "the line";
  EXPECT_EQ(C.Pixel(75, 25), RGB(255, 0, 0)) << "the ellipse";
  // The halved ellipse spans (60, 10)-(90, 40), well inside this box, so any trace of the earlier
  // blue pen would be counted.
  EXPECT_EQ(C.Count(TRect(55, 5, 95, 45), RGB(0, 0, 255)), 0) << "no outline";
  DeleteEnhMetaFile(M);
}

}  // namespace
}  // namespace vx
