// Image lists: adding, masking, replacing, deleting, drawing in each
// style and telling the controls that show them.

#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"
#include "platform/vcl/ImgList.h"
#include "platform/win/Gdi.h"

namespace vx {
namespace {

// A 16 x 16 image: a blue square on a fuchsia background.
std::unique_ptr<TBitmap> Square(TColor Inner = clBlue) {
  auto B = std::make_unique<TBitmap>(16, 16);
  B->SetPixelFormat(pf24bit);
  B->Canvas()->Brush()->SetColor(clFuchsia);
  B->Canvas()->FillRect(TRect(0, 0, 16, 16));
  B->Canvas()->Brush()->SetColor(Inner);
  // The right and bottom edges are exclusive: the inner colour covers pixels 4 to 11 both ways,
  // and (12, 12) is background again.
  B->Canvas()->FillRect(TRect(4, 4, 12, 12));
  return B;
}

// Fixture with an empty 16 x 16 list and a 40 x 20 target. The target starts yellow, a colour no
// test image uses, so a yellow pixel means that nothing was drawn there.
class ImgListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Target.SetPixelFormat(pf24bit);
    Target.SetSize(40, 20);
    Clear();
  }
  // Needed between two draws in one test, or pixels left by the first could satisfy a check meant
  // for the second.
  void Clear() {
    Target.Canvas()->Brush()->SetColor(clYellow);
    Target.Canvas()->FillRect(TRect(0, 0, 40, 20));
  }
  TColor At(Integer X, Integer Y) { return Target.Canvas()->Pixels(X, Y); }
  TImageList List{nullptr};
  TBitmap Target;
};

TEST_F(ImgListTest, AddMaskedDrawsTheImageWithoutItsBackground) {
  EXPECT_EQ(List.Width(), 16);
  EXPECT_EQ(List.Count(), 0);
  auto Img = Square();
  EXPECT_EQ(List.AddMasked(Img.get(), clFuchsia), 0);
  EXPECT_EQ(List.AddMasked(Img.get(), clFuchsia), 1);
  EXPECT_EQ(List.Count(), 2);
  // Drawn at (2, 2), so target pixel (10, 10) is image pixel (8, 8), inside the blue square, and
  // (2, 2) is the masked corner.
  List.Draw(Target.Canvas(), 2, 2, 0);
  EXPECT_EQ(At(2, 2), clYellow) << "the mask colour is transparent";
  EXPECT_EQ(At(10, 10), clBlue);
  // Without a mask the background is part of the image.
  EXPECT_EQ(List.Add(Img.get(), nullptr), 2);
  Clear();
  List.Draw(Target.Canvas(), 0, 0, 2);
  EXPECT_EQ(At(0, 0), clFuchsia);
  // A mask bitmap: white is transparent.
  TBitmap Mask(16, 16);
  Mask.SetMonochrome(true);
  Mask.Canvas()->Brush()->SetColor(clWhite);
  Mask.Canvas()->FillRect(TRect(0, 0, 16, 16));
  Mask.Canvas()->Brush()->SetColor(clBlack);
  Mask.Canvas()->FillRect(TRect(0, 0, 8, 16));
  // The mask is black in columns 0 to 7 and white in 8 to 15, so x = 1 keeps the fuchsia
  // background and x = 14 lets the target show.
  EXPECT_EQ(List.Add(Img.get(), &Mask), 3);
  Clear();
  List.Draw(Target.Canvas(), 0, 0, 3);
  EXPECT_EQ(At(1, 1), clFuchsia);
  EXPECT_EQ(At(14, 1), clYellow);
  // A bad index draws nothing; no image adds nothing.
  Clear();
  List.Draw(Target.Canvas(), 0, 0, 17);
  EXPECT_EQ(At(10, 10), clYellow);
  EXPECT_EQ(List.Add(nullptr, nullptr), -1);
}

TEST_F(ImgListTest, AWideImageAddsSeveral) {
  TBitmap Strip(48, 16);
  for (Integer I = 0; I < 3; ++I) {
    Strip.Canvas()->Brush()->SetColor(I == 0 ? clRed : (I == 1 ? clLime : clBlue));
    Strip.Canvas()->FillRect(TRect(I * 16, 0, I * 16 + 16, 16));
  }
  // The strip is cut by the list's width: 48 / 16 gives three images. The result is the index of
  // the first one, not the number added.
  EXPECT_EQ(List.Add(&Strip, nullptr), 0);
  EXPECT_EQ(List.Count(), 3);
  List.Draw(Target.Canvas(), 0, 0, 1);
  EXPECT_EQ(At(8, 8), clLime);
  TBitmap Out;
  ASSERT_TRUE(List.GetBitmap(2, &Out));
  EXPECT_EQ(Out.PixelFormat(), pf32bit);
  EXPECT_EQ(Out.AlphaFormat(), afDefined);
  // The strip was added without alpha or mask, yet the copy comes out with alpha 0xFF, fully
  // opaque.
  EXPECT_EQ(static_cast<UInt32*>(Out.ScanLine(0))[0], 0xFF0000FFu);
  EXPECT_FALSE(List.GetBitmap(3, &Out));
}

TEST_F(ImgListTest, ReplaceDeleteMoveAndTheirErrors) {
  auto Blue = Square(clBlue), Red = Square(clRed);
  List.AddMasked(Blue.get(), clFuchsia);
  List.AddMasked(Red.get(), clFuchsia);
  List.ReplaceMasked(0, Red.get(), clFuchsia);
  List.Draw(Target.Canvas(), 0, 0, 0);
  EXPECT_EQ(At(8, 8), clRed);
  List.Replace(1, Blue.get(), nullptr);
  // The list went from blue, red to red, red after ReplaceMasked, then to red, blue after Replace.
  // Moving 1 to 0 makes it blue, red, so index 0 draws blue.
  List.Move(1, 0);
  Clear();
  List.Draw(Target.Canvas(), 0, 0, 0);
  EXPECT_EQ(At(8, 8), clBlue);
  try {
    List.Replace(5, Blue.get(), nullptr);
    FAIL();
  } catch (const EInvalidOperation& E) {
    EXPECT_EQ(E.Message(), "Unable to Replace Image");
  }
  try {
    // Two images are left, so 2 is the first index past the end.
    List.Delete(2);
    FAIL();
  } catch (const EInvalidOperation& E) {
    EXPECT_EQ(E.Message(), "Invalid ImageList Index");
  }
  List.Delete(0);
  EXPECT_EQ(List.Count(), 1);
  // A new size clears the list.
  List.SetWidth(24);
  EXPECT_EQ(List.Count(), 0);
  EXPECT_THROW(List.SetSize(0, 16), EInvalidOperation);
}

TEST_F(ImgListTest, DrawingStylesBackgroundAndDisabled) {
  auto Img = Square();
  List.AddMasked(Img.get(), clFuchsia);
  // The background colour fills behind the image, unless drawn transparent.
  List.SetBkColor(clLime);
  List.Draw(Target.Canvas(), 0, 0, 0);
  EXPECT_EQ(At(1, 1), clLime);
  Clear();
  List.Draw(Target.Canvas(), 0, 0, 0, dsTransparent, itImage);
  EXPECT_EQ(At(1, 1), clYellow);
  // Selected: half the blend colour.
  List.SetBkColor(clNone);
  List.SetBlendColor(clRed);
  Clear();
  List.Draw(Target.Canvas(), 0, 0, 0, dsSelected, itImage);
  const TColor Sel = At(8, 8);
  // Blue (0, 0, 255) mixed half and half with red (255, 0, 0) gives about 127.5 in both channels;
  // the tolerance of 2 leaves room for rounding.
  EXPECT_NEAR(GetRValue(Sel), 128, 2);
  EXPECT_NEAR(GetBValue(Sel), 127, 2);
  // Disabled: the shape in the 3-D colours, not the image's.
  Clear();
  List.Draw(Target.Canvas(), 0, 0, 0, false);
  EXPECT_EQ(At(8, 8), static_cast<TColor>(ColorToRGB(clBtnShadow)));
  // (12, 12) lies just outside the square, whose last pixel is (11, 11). The highlight is found
  // there because it is drawn one pixel down and right of the shadow.
  EXPECT_EQ(At(12, 12), static_cast<TColor>(ColorToRGB(clBtnHighlight)));
  // The mask.
  Clear();
  List.Draw(Target.Canvas(), 0, 0, 0, dsNormal, itMask);
  // Same convention as a mask given to Add: black where the image is opaque, white where it is
  // transparent.
  EXPECT_EQ(At(8, 8), clBlack);
  EXPECT_EQ(At(1, 1), clWhite);
  // ImageList_DrawEx for a DC.
  Clear();
  // A width and height of 0 mean the image's full size. With x at 20, target pixel (28, 8) is
  // image pixel (8, 8).
  EXPECT_TRUE(ImageList_DrawEx(List.Handle(), 0, Target.Canvas()->Handle(), 20, 0, 0, 0, CLR_NONE, CLR_NONE,
                               ILD_NORMAL));
  EXPECT_EQ(At(28, 8), clBlue);
  EXPECT_FALSE(ImageList_DrawEx(nullptr, 0, Target.Canvas()->Handle(), 0, 0, 0, 0, CLR_NONE, CLR_NONE, ILD_NORMAL));
  EXPECT_EQ(ImageList_GetImageCount(List.Handle()), 1);
}

TEST_F(ImgListTest, ChangeLinksHearOfChanges) {
  Integer Heard = 0, Events = 0;
  List.SetOnChange([&](TObject*) { ++Events; });
  auto Link = std::make_unique<TChangeLink>();
  Link->SetOnChange([&](TObject* Sender) {
    EXPECT_EQ(Sender, &List);
    ++Heard;
  });
  List.RegisterChanges(Link.get());
  EXPECT_EQ(Link->Sender(), &List);
  auto Img = Square();
  List.AddMasked(Img.get(), clFuchsia);
  List.SetBkColor(clRed);
  // Adding an image and changing the background colour count as one change apiece, for the link
  // and for the list's own event.
  EXPECT_EQ(Heard, 2);
  EXPECT_EQ(Events, 2);
  List.BeginUpdate();
  List.AddMasked(Img.get(), clFuchsia);
  // Both changes are held back until EndUpdate, which reports them as one, so Heard goes from 2 to
  // 3 and not to 4.
  List.Delete(0);
  EXPECT_EQ(Heard, 2);
  List.EndUpdate();
  EXPECT_EQ(Heard, 3) << "one change for the whole update";
  // A freed link takes itself out.
  Link.reset();
  // This change would reach a freed object if the link were still registered.
  List.Clear();
  EXPECT_EQ(Heard, 3);
  // A list that goes clears its links' sender.
  TChangeLink Other;
  {
    TImageList Gone(nullptr);
    Gone.RegisterChanges(&Other);
  }
  // Other outlives the list, so a sender that was not cleared would point at a destroyed object.
  EXPECT_EQ(Other.Sender(), nullptr);
}

TEST_F(ImgListTest, AlphaImagesKeepTheirAlpha) {
  TBitmap A(16, 16);
  A.SetPixelFormat(pf32bit);
  for (Integer Y = 0; Y < 16; ++Y)
    for (Integer X = 0; X < 16; ++X) static_cast<UInt32*>(A.ScanLine(Y))[X] = X < 8 ? 0xFF0000FFu : 0x00000000u;
  A.SetAlphaFormat(afDefined);
  // No mask is given: the alpha alone makes columns 8 to 15 transparent.
  List.Add(&A, nullptr);
  List.Draw(Target.Canvas(), 0, 0, 0);
  EXPECT_EQ(At(2, 2), clBlue);
  EXPECT_EQ(At(12, 2), clYellow);
  TImageList Copy(nullptr);
  Copy.Assign(&List);
  EXPECT_EQ(Copy.Count(), 1);
}

}  // namespace
}  // namespace vx
