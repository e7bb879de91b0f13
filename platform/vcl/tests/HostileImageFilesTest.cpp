// Hostile and damaged image files: each loads or is refused with the
// library's own exception, and a refused file keeps the picture as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <stdexcept>

#include "platform/rtl/Streams.h"
#include "platform/rtl/tests/TestHelpers.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Imaging.h"
#include "platform/win/Icons.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/tests/IconTestFiles.h"

namespace vx {
namespace {

String TestFile(const char* Name) { return (std::filesystem::path(VEXOR_TESTDATA_DIR) / Name).string(); }

TBytes Bytes(TMemoryStream& S) {
  const auto* P = static_cast<const Byte*>(S.Memory());
  return TBytes(P, P + S.Size());
}

void Load(TGraphic& G, const TBytes& Data) {
  TMemoryStream S;
  if (!Data.empty()) S.WriteBuffer(Data.data(), Int64(Data.size()));
  S.SetPosition(0);
  G.LoadFromStream(&S);
}

// The files that once crashed the library or ran away with its memory.
TEST(HostileImageFiles, EachIsRefusedWithTheLibrarysOwnExceptionAndThePictureIsKept) {
  const struct {
    const char* File;
    const char* Message;
  } Cases[] = {
      {"bmp/found-row-bytes-overflow.bmp", "Bitmap image is not valid"},
      {"bmp/found-negative-image-bytes.bmp", "Bitmap image is not valid"},
      {"gif/found-huge-logical-screen.gif", "Invalid image size"},
      {"icon/found-500-entries-one-png.ico", "Icon image is not valid"},
      {"icon/found-65535-entries.ico", "Icon image is not valid"},
      {"png/found-truncated-image-data.png", "Invalid stream format"},
      {"gif/found-frame-of-no-height.gif", "Invalid stream format"},
      {"jpeg/huge-frame-size.jpg", "Invalid image size"},
      {"jpeg/truncated-image-data.jpg", "Invalid stream format"},
      {"jpeg/found-huge-frame-from-little-data.jpg", "Invalid stream format"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.File);
    TPicture P;
    P.Bitmap()->SetSize(3, 2);
    ExpectRaises<EInvalidGraphic>([&] { P.LoadFromFile(TestFile(C.File)); }, C.Message);
    ASSERT_NE(dynamic_cast<TBitmap*>(P.Graphic()), nullptr);
    EXPECT_EQ(P.Width(), 3);
    EXPECT_EQ(P.Height(), 2);
  }
}

TEST(HostileImageFiles, AMetafileWithALineOfAHundredMillionPixelsDraws) {
  TPicture P;
  P.LoadFromFile(TestFile("emf/found-line-stepped-before-clipping.emf"));
  TBitmap B(64, 64);
  B.Canvas()->StretchDraw(TRect(0, 0, 64, 64), P.Graphic());
  SUCCEED();
}

TEST(HostileImageFiles, AMetafileOfExtremeCoordinatesKeepsItsSizeAndDraws) {
  // Frame and bounds from -2^31 to 2^31 - 1, a pen as wide as that, lines,
  // shapes and a clip between the extremes, then a world transform of 3e38
  // and one of infinity and NaN.
  TMetafile M;
  TMemoryStream S;
  S.LoadFromFile(TestFile("emf/hostile-extreme-coordinates.emf"));
  M.LoadFromStream(&S);
  // The frame spans more than an Integer holds.
  EXPECT_EQ(M.MMWidth(), MaxInt);
  EXPECT_EQ(M.MMHeight(), MaxInt);
  TBitmap B(16, 16);
  B.Canvas()->StretchDraw(TRect(0, 0, 16, 16), &M);
  B.Canvas()->Draw(0, 0, &M);
}

// A picture saved by the library, to cut short.
TBytes SavedImage(TImageFile& Image) {
  TBitmap B(40, 30);
  B.Canvas()->Brush()->SetColor(clRed);
  B.Canvas()->FillRect(TRect(0, 0, 40, 30));
  B.Canvas()->Brush()->SetColor(clBlue);
  B.Canvas()->FillRect(TRect(5, 5, 25, 20));
  Image.Assign(&B);
  TMemoryStream S;
  Image.SaveToStream(&S);
  return Bytes(S);
}

template <typename T>
void ExpectTruncatedRefused(const char* Name) {
  SCOPED_TRACE(Name);
  T Image;
  const TBytes Whole = SavedImage(Image);
  T Back;
  Load(Back, Whole);
  EXPECT_EQ(Back.Width(), 40);
  // Cut in the image data: at two thirds, and short of its last bytes.
  for (std::size_t Keep : {Whole.size() * 2 / 3, Whole.size() - 16}) {
    const TBytes Cut(Whole.begin(), Whole.begin() + std::ptrdiff_t(Keep));
    ExpectRaises<EInvalidGraphic>([&] { Load(Back, Cut); }, "Invalid stream format");
    EXPECT_EQ(Back.Width(), 40);
  }
}

TEST(TruncatedImages, AreRefusedNotShownBlank) {
  ExpectTruncatedRefused<TPngImage>("png");
  ExpectTruncatedRefused<TJPEGImage>("jpeg");
  ExpectTruncatedRefused<TGIFImage>("gif");
}

TEST(BitmapSizes, AboveTheBitmapBudgetAreRefusedAndTheBitmapIsKept) {
  TBitmap B(5, 4);
  ExpectRaises<EInvalidGraphic>([&] { B.SetSize(1 << 15, 1 << 14); }, "Invalid image size");
  EXPECT_EQ(B.Width(), 5);
  EXPECT_EQ(B.Height(), 4);
  B.SetPixelFormat(pf1bit);
  // The same pixels at one bit are no smaller in count.
  ExpectRaises<EInvalidGraphic>([&] { B.SetSize(1 << 15, 1 << 14); }, "Invalid image size");
}

TEST(IconFiles, OnlyTheImageThatIsShownIsDecoded) {
  // A good image of the system's icon size, and a larger PNG image whose
  // data is missing.
  const Integer Size = GetSystemMetrics(SM_CXICON);
  TIconImage Good;
  Good.Width = Good.Height = Size;
  Good.Pixels.assign(std::size_t(Size) * Size, 0xFF2080C0u);
  Good.Mask.assign(std::size_t(Size) * Size, 0);
  const TBytes One = EncodeIconFile({Good}, false);
  const TBytes Body(One.begin() + 22, One.end());
  const TBytes F = testing::IconFile({Body, testing::PngHeader(64, 64)});
  TIcon I;
  Load(I, F);
  EXPECT_EQ(I.Width(), Size);
  // The file is kept whole, the undecoded image with it.
  TMemoryStream S;
  I.SaveToStream(&S);
  EXPECT_EQ(Bytes(S), F);
}

// A graphic whose drawing fails inside the standard library.
class TFailingGraphic : public TGraphic {
 public:
  explicit TFailingGraphic(bool OutOfMemory) : FOutOfMemory(OutOfMemory) {}
  void LoadFromStream(TStream*) override {}
  void SaveToStream(TStream*) override {}

 protected:
  void Draw(TCanvas*, const TRect&) override {
    if (FOutOfMemory) throw std::bad_alloc();
    throw std::length_error("vector");
  }
  bool GetEmpty() const override { return false; }
  Integer GetWidth() const override { return 4; }
  Integer GetHeight() const override { return 4; }
  void SetGraphicSize(Integer, Integer) override {}

 private:
  bool FOutOfMemory;
};

TEST(GraphicErrors, OnlyTheLibrarysExceptionsLeaveADraw) {
  TBitmap B(8, 8);
  TFailingGraphic Memory(true), Length(false);
  ExpectRaises<EOutOfMemory>([&] { B.Canvas()->Draw(0, 0, &Memory); }, "Out of memory");
  ExpectRaises<EInvalidGraphic>([&] { B.Canvas()->StretchDraw(TRect(0, 0, 8, 8), &Length); },
                                         "Invalid stream format");
}

}  // namespace
}  // namespace vx
