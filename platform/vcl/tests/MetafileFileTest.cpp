// TMetafile through streams: the recorded picture as an .emf file.

#include <gtest/gtest.h>

#include <cstring>

#include "platform/rtl/Streams.h"
#include "platform/rtl/tests/TestHelpers.h"
#include "platform/vcl/Graphics.h"

namespace vx {
namespace {

// Records a small picture into M. The size is set before the canvas is made, and the recording
// reaches M when the canvas is destroyed on return, so M is complete only after the call.
void Draw(TMetafile& M) {
  M.SetSize(40, 20);
  TMetafileCanvas C(&M, nullptr, "tests", "squares");
  C.Brush()->SetColor(clRed);
  C.FillRect(TRect(0, 0, 10, 10));
  C.Brush()->SetColor(clBlue);
  C.Ellipse(20, 2, 38, 18);
  C.Font()->SetColor(clBlack);
  // Keeps the text from filling its background with the blue brush.
  C.Brush()->SetStyle(bsClear);
  C.TextOut(2, 10, "Ab");
}

TEST(MetafileFile, SavesAndLoadsTheSamePicture) {
  TMetafile M;
  Draw(M);
  TMemoryStream S;
  M.SaveToStream(&S);
  ASSERT_GT(S.Size(), 108);
  S.SetPosition(0);
  TMetafile Back;
  Back.LoadFromStream(&S);
  EXPECT_EQ(Back.Width(), M.Width());
  EXPECT_EQ(Back.Height(), M.Height());
  EXPECT_EQ(Back.Description(), M.Description());
  // Twice the picture's 40 x 20, so both metafiles are played back scaled.
  TBitmap A(80, 40), B(80, 40);
  A.Canvas()->StretchDraw(TRect(0, 0, 80, 40), &M);
  B.Canvas()->StretchDraw(TRect(0, 0, 80, 40), &Back);
  Integer Same = 0, Red = 0;
  for (Integer Y = 0; Y < 40; ++Y)
    for (Integer X = 0; X < 80; ++X) {
      Same += A.Canvas()->Pixels(X, Y) == B.Canvas()->Pixels(X, Y);
      Red += B.Canvas()->Pixels(X, Y) == clRed;
    }
  EXPECT_EQ(Same, 80 * 40);
  // The red square of 10 x 10 becomes about 20 x 20, or 400 pixels; the limit leaves room for its
  // edges. It also shows that the two bitmaps are not equal merely by being blank.
  EXPECT_GT(Red, 300);
  // The picture of TPicture's registry loads by its extension.
  const String File = ::testing::TempDir() + "/metafile-file-test.emf";
  M.SaveToFile(File);
  TPicture P;
  P.LoadFromFile(File);
  EXPECT_NE(dynamic_cast<TMetafile*>(P.Graphic()), nullptr);
  EXPECT_EQ(P.Width(), M.Width());
  std::remove(File.c_str());
}

TEST(MetafileFile, AFileThatIsNotAMetafileKeepsThePicture) {
  TMetafile M;
  Draw(M);
  TMemoryStream Before;
  M.SaveToStream(&Before);
  TMemoryStream Bad;
  // 29 is the length of the text without its terminating zero.
  Bad.WriteBuffer("not a metafile at all, really", 29);
  Bad.SetPosition(0);
  ExpectRaises<EInvalidGraphic>([&] { M.LoadFromStream(&Bad); }, "Metafile is not valid");
  EXPECT_FALSE(M.Empty());
  TMemoryStream After;
  M.SaveToStream(&After);
  ASSERT_EQ(After.Size(), Before.Size());
  // Equal bytes show that the failed load left the whole recording untouched, not just its size.
  EXPECT_EQ(std::memcmp(After.Memory(), Before.Memory(), static_cast<std::size_t>(After.Size())), 0);
}

}  // namespace
}  // namespace vx
