// Every graphic saved to a file replaces it whole or not at all: bitmaps,
// image files, metafiles, pictures, and a graphic that fails while saving.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/tests/AtomicSaveTestSupport.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Imaging.h"

namespace vx {
namespace {

using namespace savetest;

// Pixels that no image format packs below a few kilobytes.
void Noise(TBitmap& B) {
  B.SetPixelFormat(pf24bit);
  B.SetSize(64, 64);
  // A fixed seed gives the same pixels on every run.
  unsigned Seed = 12345;
  for (Integer Y = 0; Y < 64; ++Y)
    for (Integer X = 0; X < 64; ++X) {
      // Unsigned arithmetic wraps at 32 bits, which the generator relies on.
      Seed = Seed * 1103515245u + 12345u;
      // The low eight bits of such a generator repeat after short cycles, so they are dropped and
      // the 24 above them make the colour.
      B.Canvas()->SetPixels(X, Y, TColor(Seed >> 8 & 0xFFFFFF));
    }
}

// One way of saving. Name becomes part of the test's name, so it must be unique and hold only
// letters, digits or underscores. Save builds a new graphic on each call, so calls share nothing
// but the file name.
struct TGraphicCase {
  const char* Name;
  std::function<void(const String& FileName)> Save;
};

const TGraphicCase GraphicCases[] = {
    {"Bitmap",
     [](const String& FileName) {
       TBitmap B;
       Noise(B);
       B.SaveToFile(FileName);
     }},
    {"Png",
     [](const String& FileName) {
       TBitmap B;
       Noise(B);
       TPngImage Png;
       Png.Assign(&B);
       Png.SaveToFile(FileName);
     }},
    {"Metafile",
     [](const String& FileName) {
       TMetafile M;
       M.SetWidth(400);
       M.SetHeight(400);
       {
         // The canvas records into M and hands the drawing over when it is destroyed, so this
         // block must close before M is saved.
         TMetafileCanvas C(&M, nullptr);
         // 7 and 13 share no factor with 400, so the 400 points all differ; I = 100 goes to (300,
         // 100).
         for (Integer I = 0; I < 400; ++I) C.LineTo(I * 7 % 400, I * 13 % 400);
       }
       M.SaveToFile(FileName);
     }},
    {"Picture",
     [](const String& FileName) {
       TPicture P;
       Noise(*P.Bitmap());
       P.SaveToFile(FileName);
     }},
};

// Found by GoogleTest through the argument's namespace; a failure then shows the name instead of
// the struct's raw bytes.
void PrintTo(const TGraphicCase& Case, std::ostream* Out) { *Out << Case.Name; }

class GraphicFiles : public ::testing::TestWithParam<TGraphicCase> {};

TEST_P(GraphicFiles, AFailedSaveLeavesTheOldFileByteForByte) { ExpectFailedSaveKeepsOldFile(GetParam().Save); }

TEST_P(GraphicFiles, LinksPlantedBesideTheFileAreNotFollowed) { ExpectPlantedLinksAreNotFollowed(GetParam().Save); }

INSTANTIATE_TEST_SUITE_P(Each, GraphicFiles, ::testing::ValuesIn(GraphicCases),
                         [](const auto& Info) { return String(Info.param.Name); });

// A graphic whose encoder fails after writing part of its data.
class TBrokenGraphic : public TBitmap {
 public:
  // SaveToFile has to reach this override for the failure to happen. The 1000 bytes written first
  // mean that the error comes with a partial picture already in the stream.
  void SaveToStream(TStream* Stream) override {
    const String Part(1000, 'x');
    Stream->WriteBuffer(Part.data(), Int64(Part.size()));
    throw EInvalidGraphic("cannot encode");
  }
};

TEST(GraphicFile, AGraphicFailingWhileItSavesLeavesTheOldFile) {
  TSaveDir Dir;
  const String Name = Dir.File("picture.bmp");
  WriteBytes(Name, "old picture");
  TBrokenGraphic G;
  G.SetSize(4, 4);
  // The encoder's own exception must reach the caller, not a general file error.
  EXPECT_THROW(G.SaveToFile(Name), EInvalidGraphic);
  EXPECT_EQ(ReadBytes(Name), "old picture");
  // The full listing also shows that no temporary file stays behind.
  EXPECT_EQ(Dir.Names(), std::vector<String>{"picture.bmp"});
}

}  // namespace
}  // namespace vx
