// Graphic providers, the provider registry, pictures of image fields and
// the self-placing picture.

#include <gtest/gtest.h>

#include <cstring>

#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/db/RefDataSet.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/Imaging.h"
#include "toolctrls/ToolCtrlsVx.h"
#include "toolctrls/VexorGIFImage.h"
#include "toolctrls/VexorJPegImage.h"
#include "toolctrls/VexorPNGImage.h"
#include "toolctrls/tests/ToolCtrlsTestSupport.h"

namespace vx {
namespace {

using test::Rgb;

// ---------------------------------------------------------------------------
// Providers

struct TSignatureCase {
  const char* Name;
  std::vector<Byte> Data;
  TGraphicClass Gif, Jpeg, Png, Bmp;
};

TEST(GraphicProvidersTest, EachRecognisesOnlyItsSignature) {
  const TGraphicClass G = TGIFImage::StaticClass(), J = TJPEGImage::StaticClass(), P = TPngImage::StaticClass(),
                      B = TBitmap::StaticClass();
  const TSignatureCase Cases[] = {
      {"GIF89a", {'G', 'I', 'F', '8', '9', 'a'}, G, nullptr, nullptr, nullptr},
      {"GIF87a", {'G', 'I', 'F', '8', '7', 'a'}, G, nullptr, nullptr, nullptr},
      {"GIF7", {'G', 'I', 'F', '7', '9', 'a'}, nullptr, nullptr, nullptr, nullptr},
      {"JPEG", {0xFF, 0xD8, 0xFF, 0xE0}, nullptr, J, nullptr, nullptr},
      {"JPEG bytes swapped", {0xD8, 0xFF, 0xFF, 0xE0}, nullptr, nullptr, nullptr, nullptr},
      {"PNG", {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A}, nullptr, nullptr, P, nullptr},
      {"PNG without its first byte", {0x50, 0x4E, 0x47, 0x0D}, nullptr, nullptr, nullptr, nullptr},
      {"BMP", {'B', 'M', 0, 0}, nullptr, nullptr, nullptr, B},
      {"MB", {'M', 'B', 0, 0}, nullptr, nullptr, nullptr, nullptr},
  };
  for (const TSignatureCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    const void* D = C.Data.data();
    EXPECT_EQ(TGIFGraphicProviderVx::GetImageClassForStream(D), C.Gif);
    EXPECT_EQ(TJPEGGraphicProviderVx::GetImageClassForStream(D), C.Jpeg);
    EXPECT_EQ(TPNGGraphicProviderVx::GetImageClassForStream(D), C.Png);
    EXPECT_EQ(TBMPGraphicProviderVx::GetImageClassForStream(D), C.Bmp);
    EXPECT_EQ(TIconGraphicProviderVx::GetImageClassForStream(D), nullptr);
    EXPECT_EQ(TGraphicProviderVx::GetImageClassForStream(D), nullptr);
  }
  EXPECT_EQ(TGIFGraphicProviderVx::GetImageClassForStream(nullptr), nullptr);
  EXPECT_EQ(TJPEGGraphicProviderVx::GetImageClassForStream(nullptr), nullptr);
  EXPECT_EQ(TPNGGraphicProviderVx::GetImageClassForStream(nullptr), nullptr);
  EXPECT_EQ(TBMPGraphicProviderVx::GetImageClassForStream(nullptr), nullptr);
}

// A provider that claims every buffer starting with "BM" as a PNG.
class TGreedyProvider : public TGraphicProviderVx {
  VX_CLASS(TGreedyProvider, TGraphicProviderVx)
 public:
  static TGraphicClass GetImageClassForStream(const void* Start) {
    return static_cast<const Byte*>(Start)[0] == 'B' ? TPngImage::StaticClass() : nullptr;
  }
};
VX_IMPLEMENT_CLASS(TGreedyProvider)

// The registry as the library leaves it after loading.
void RestoreLoadedProviders() {
  ReleaseGraphicProviders();
  InitGraphicProviders();
  RegisterGraphicProviderVx<TGIFGraphicProviderVx>();
  RegisterGraphicProviderVx<TJPEGGraphicProviderVx>();
  RegisterGraphicProviderVx<TPNGGraphicProviderVx>();
}

class GraphicRegistryTest : public ::testing::Test {
 protected:
  void TearDown() override { RestoreLoadedProviders(); }
};

TEST_F(GraphicRegistryTest, TheLibraryRegistersItsFormatsWhenItLoads) {
  const Byte Png[] = {0x89, 0x50, 0x4E, 0x47}, Jpeg[] = {0xFF, 0xD8, 0xFF, 0xE0}, Gif[] = {'G', 'I', 'F', '8'},
             Bmp[] = {'B', 'M', 0, 0}, Other[] = {1, 2, 3, 4};
  EXPECT_EQ(GetImageClassForStreamVx(Png), TPngImage::StaticClass());
  EXPECT_EQ(GetImageClassForStreamVx(Jpeg), TJPEGImage::StaticClass());
  EXPECT_EQ(GetImageClassForStreamVx(Gif), TGIFImage::StaticClass());
  EXPECT_EQ(GetImageClassForStreamVx(Bmp), TBitmap::StaticClass());
  EXPECT_EQ(GetImageClassForStreamVx(Other), nullptr);
  EXPECT_EQ(GetImageClassForStreamVx(nullptr), nullptr);
  EXPECT_EQ(GetGraphicProvidersCount(), 4);
  // The bitmap provider came with the registry, before the others.
  EXPECT_EQ(GetGraphicProviderClass(3), TBMPGraphicProviderVx::StaticClass());
  EXPECT_EQ(GetGraphicProviderClass(4), nullptr);
  EXPECT_EQ(GetGraphicProviderClass(-1), nullptr);
}

TEST_F(GraphicRegistryTest, NewestFirstAndEachClassOnce) {
  const Byte Bmp[] = {'B', 'M', 0, 0};
  RegisterGraphicProviderVx<TPNGGraphicProviderVx>();
  EXPECT_EQ(GetGraphicProvidersCount(), 4);
  RegisterGraphicProviderVx<TGreedyProvider>();
  EXPECT_EQ(GetGraphicProvidersCount(), 5);
  EXPECT_EQ(GetGraphicProviderClass(0), TGreedyProvider::StaticClass());
  EXPECT_EQ(GetImageClassForStreamVx(Bmp), TPngImage::StaticClass());
  // Registering it again does not move it or add it.
  RegisterGraphicProviderVx<TGIFGraphicProviderVx>();
  EXPECT_EQ(GetGraphicProviderClass(0), TGreedyProvider::StaticClass());
  EXPECT_EQ(GetGraphicProvidersCount(), 5);
}

TEST_F(GraphicRegistryTest, TheFirstRegistrationMakesTheRegistryWithTheBitmapProvider) {
  ReleaseGraphicProviders();
  EXPECT_EQ(GetGraphicProvidersCount(), 0);
  RegisterGraphicProviderVx<TGreedyProvider>();
  ASSERT_EQ(GetGraphicProvidersCount(), 2);
  EXPECT_EQ(GetGraphicProviderClass(0), TGreedyProvider::StaticClass());
  EXPECT_EQ(GetGraphicProviderClass(1), TBMPGraphicProviderVx::StaticClass());
  InitGraphicProviders();  // made already: nothing changes
  EXPECT_EQ(GetGraphicProvidersCount(), 2);
}

// ---------------------------------------------------------------------------
// Pictures of image fields

TBytes BytesOf(TGraphic& G) {
  TMemoryStream S;
  G.SaveToStream(&S);
  const Byte* P = static_cast<const Byte*>(S.Memory());
  return TBytes(P, P + S.Size());
}

TBytes BmpBytes(Integer W, Integer H, TColor Color) {
  test::TPaintBitmap B(W, H, Color);
  return BytesOf(*B.Bitmap());
}

TBytes PngBytes(Integer W, Integer H) {
  test::TPaintBitmap B(W, H, clRed);
  TPngImage Png;
  Png.Assign(B.Bitmap());
  return BytesOf(Png);
}

// The database framework's graphic header in front of the data.
TBytes WithHeader(const TBytes& Data, UInt32 SizeField, Word Count = 1, Word Type = 0x0100) {
  TBytes R(8 + Data.size());
  const Byte Head[8] = {Byte(Count),     Byte(Count >> 8),       Byte(Type),             Byte(Type >> 8),
                        Byte(SizeField), Byte(SizeField >> 8), Byte(SizeField >> 16), Byte(SizeField >> 24)};
  std::copy(std::begin(Head), std::end(Head), R.begin());
  std::copy(Data.begin(), Data.end(), R.begin() + 8);
  return R;
}

class ImageFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DS.FieldDefs()->Add("Pic", ftGraphic);
    DS.FieldDefs()->Add("N", ftInteger);
    DS.Open();
    DS.Append();
  }
  TBlobField* Pic() { return static_cast<TBlobField*>(DS.FieldByName("Pic")); }
  void Store(const TBytes& Data) { Pic()->SetAsBytes(Data); }
  TRefDataSet DS{nullptr};
};

TEST_F(ImageFieldTest, TheHeaderIsSkippedOnlyWhenCountTypeAndSizeMatch) {
  const TBytes Bmp = BmpBytes(3, 2, clBlue);
  struct {
    const char* Name;
    TBytes Data;
    bool HeaderFlag;
    bool Loads;
  } Cases[] = {
      {"plain bitmap", Bmp, true, true},
      {"bitmap after a matching header", WithHeader(Bmp, UInt32(Bmp.size())), true, true},
      {"header with a wrong size is data", WithHeader(Bmp, UInt32(Bmp.size() + 1)), true, false},
      {"header with a wrong count is data", WithHeader(Bmp, UInt32(Bmp.size()), 2), true, false},
      {"header with a wrong type is data", WithHeader(Bmp, UInt32(Bmp.size()), 1, 0x0200), true, false},
      {"header of a field that keeps none", WithHeader(Bmp, UInt32(Bmp.size())), false, false},
  };
  for (auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    Pic()->SetGraphicHeader(C.HeaderFlag);
    Store(C.Data);
    if (!C.Loads) {
      // Data no provider knows loads as a bitmap, and that fails.
      EXPECT_THROW(GetGraphicForField(Pic()), EInvalidGraphic);
      continue;
    }
    std::unique_ptr<TGraphic> G = GetGraphicForField(Pic());
    ASSERT_TRUE(G);
    auto* B = dynamic_cast<TBitmap*>(G.get());
    ASSERT_NE(B, nullptr);
    EXPECT_EQ(B->Width(), 3);
    EXPECT_EQ(B->Height(), 2);
    EXPECT_TRUE(B->IgnorePalette());
  }
}

TEST_F(ImageFieldTest, ARegisteredFormatLoadsAsItsClass) {
  const TBytes Png = PngBytes(4, 5);
  for (const TBytes& Data : {Png, WithHeader(Png, UInt32(Png.size()))}) {
    Store(Data);
    std::unique_ptr<TGraphic> G = GetGraphicForField(Pic());
    ASSERT_TRUE(G);
    EXPECT_EQ(G->ClassType(), TPngImage::StaticClass());
    EXPECT_EQ(G->Width(), 4);
    EXPECT_EQ(G->Height(), 5);
  }
}

TEST_F(ImageFieldTest, NoFieldNoBlobEmptyAndShortBlobs) {
  EXPECT_EQ(GetGraphicForField(nullptr), nullptr);
  EXPECT_EQ(GetGraphicForField(DS.FieldByName("N")), nullptr);
  // An empty image field is an empty picture, not an error.
  Store(TBytes());
  std::unique_ptr<TGraphic> Empty = GetGraphicForField(Pic());
  ASSERT_TRUE(Empty);
  EXPECT_TRUE(Empty->Empty());
  // Fewer than four bytes are recognised without reading past them.
  Store(TBytes{'B', 'M'});
  EXPECT_THROW(GetGraphicForField(Pic()), EInvalidGraphic);
}

TEST_F(ImageFieldTest, PicturesOfTheField) {
  Store(PngBytes(6, 7));
  std::unique_ptr<TPicture> P = GetPictureForField(Pic());
  ASSERT_TRUE(P->Graphic());
  EXPECT_EQ(P->Graphic()->ClassType(), TPngImage::StaticClass());
  EXPECT_EQ(P->Width(), 6);
  // A field without an image clears the picture.
  TPicture Q;
  Q.SetGraphic(P->Graphic());
  AssignPictureFromImageField(DS.FieldByName("N"), &Q);
  EXPECT_EQ(Q.Graphic(), nullptr);
  // A failing load leaves the picture as it was.
  Q.SetGraphic(P->Graphic());
  Store(TBytes{1, 2, 3, 4, 5});
  EXPECT_THROW(AssignPictureFromImageField(Pic(), &Q), EInvalidGraphic);
  ASSERT_TRUE(Q.Graphic());
  EXPECT_EQ(Q.Width(), 6);
}

// ---------------------------------------------------------------------------
// TPictureVx

TEST(PictureVxTest, DestinationRectangles) {
  struct {
    Integer PW, PH;
    TImagePlacementVx Placement;
    TRect Expected;
  } Cases[] = {
      {200, 100, ipFitVx, TRect(10, 35, 110, 85)},
      {100, 200, ipFitVx, TRect(35, 10, 85, 110)},
      {200, 100, ipFillVx, TRect(-40, 10, 160, 110)},
      {100, 200, ipFillVx, TRect(10, -40, 110, 160)},
      {50, 50, ipReduceFitVx, TRect(35, 35, 85, 85)},
      {200, 100, ipReduceFitVx, TRect(10, 35, 110, 85)},
      {50, 50, ipTopLeftVx, TRect(10, 10, 60, 60)},
      {50, 50, ipTopCenterVx, TRect(35, 10, 85, 60)},
      {50, 50, ipTopRightVx, TRect(60, 10, 110, 60)},
      {50, 50, ipCenterLeftVx, TRect(10, 35, 60, 85)},
      {50, 50, ipCenterRightVx, TRect(60, 35, 110, 85)},
      {50, 50, ipBottomLeftVx, TRect(10, 60, 60, 110)},
      {50, 50, ipBottomCenterVx, TRect(35, 60, 85, 110)},
      {50, 50, ipBottomRightVx, TRect(60, 60, 110, 110)},
      {50, 50, ipStretchVx, TRect(10, 10, 110, 110)},
      {50, 50, ipTileVx, TRect(10, 10, 60, 60)},
      // The anchors keep the natural size of a larger picture.
      {300, 200, ipCenterCenterVx, TRect(-90, -40, 210, 160)},
      // An odd remainder halves toward zero.
      {51, 51, ipCenterCenterVx, TRect(34, 34, 85, 85)},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(testing::Message() << C.PW << "x" << C.PH << " placement " << C.Placement);
    TPictureVx P;
    TBitmap B(C.PW, C.PH);
    P.SetGraphic(&B);
    EXPECT_EQ(P.GetDestRect(TRect(10, 10, 110, 110), C.Placement), C.Expected);
  }
  TPictureVx Empty;
  EXPECT_EQ(Empty.GetDestRect(TRect(0, 0, 40, 30), ipFitVx), TRect(0, 0, 40, 30));
  EXPECT_EQ(Empty.GetDestRect(TRect(0, 0, 40, 30), ipFillVx), TRect(0, 0, 40, 30));
}

TEST(PictureVxTest, PaintToStretchesOrTiles) {
  test::TPaintBitmap Red(10, 10, clRed);
  TPictureVx P;
  P.SetGraphic(Red.Bitmap());
  test::TPaintBitmap Canvas(40, 40);
  P.PaintTo(Canvas.Canvas(), TRect(0, 0, 25, 25), ipTileVx, TPoint(3, 3), TRect(0, 0, 1, 1));
  // Whole tiles from the top-left until the destination is covered.
  EXPECT_EQ(Canvas.InkBounds(), TRect(0, 0, 30, 30));
  Canvas.Clear(clWhite);
  P.PaintTo(Canvas.Canvas(), TRect(5, 5, 35, 25), ipStretchVx, TPoint(), TRect());
  EXPECT_EQ(Canvas.InkBounds(), TRect(5, 5, 35, 25));
  EXPECT_EQ(Canvas.Count(clRed), 30 * 20);
}

}  // namespace
}  // namespace vx
