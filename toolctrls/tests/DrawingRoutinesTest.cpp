// Images placed and zoomed, check boxes, tree glyphs, dotted lines and the
// triangle.

#include <gtest/gtest.h>

#include <set>

#include "platform/vcl/ImgList.h"
#include "platform/win/Gdi.h"
#include "toolctrls/ToolCtrlsVx.h"
#include "toolctrls/tests/ToolCtrlsTestSupport.h"

namespace vx {
namespace {

using test::Rgb;
using test::TPaintBitmap;

// Collects the exact coordinates, so comparing two sets reports stray pixels as well as missing
// ones, which a mere count would not. The colour must match exactly.
std::set<std::pair<Integer, Integer>> PixelsOf(const TPaintBitmap& B, TColor C) {
  std::set<std::pair<Integer, Integer>> S;
  for (Integer Y = 0; Y < B.Height(); ++Y)
    for (Integer X = 0; X < B.Width(); ++X)
      if (B.Pixel(X, Y) == C) S.insert({X, Y});
  return S;
}

// ---------------------------------------------------------------------------
// Dotted lines and the triangle

TEST(DrawDotLineTest, DotsOnAlternatePixels) {
  // The cases fit one rule: a pixel is dotted when X + Y, plus one if the phase is on, is even.
  // From (4, 6) with the phase off the sum is 10, so offset 0 is set; from (5, 6) it is 11, so the
  // dots start at offset 1. The dots therefore depend on the position on the canvas and not only
  // on the start of the line.
  struct {
    const char* Name;
    TPoint From;
    Integer Length;
    bool Horizontal, Phase;
    Integer PenWidth;
    std::vector<Integer> Along;  // the dots' offsets from From along the line
  } Cases[] = {
      {"same parity, phase off", {4, 6}, 10, true, false, 1, {0, 2, 4, 6, 8}},
      {"same parity, phase on", {4, 6}, 10, true, true, 1, {1, 3, 5, 7, 9}},
      {"different parity, phase on", {5, 6}, 10, true, true, 1, {0, 2, 4, 6, 8}},
      {"different parity, phase off", {5, 6}, 10, true, false, 1, {1, 3, 5, 7, 9}},
      {"vertical", {4, 2}, 7, false, false, 1, {0, 2, 4, 6}},
      {"odd length adds one", {4, 6}, 9, true, false, 1, {0, 2, 4, 6, 8}},
      {"length one", {4, 6}, 1, true, false, 1, {0}},
      {"length zero", {4, 6}, 0, true, false, 1, {}},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    TPaintBitmap B(30, 30);
    // The dots take the pen's colour, so it has to be set before the call and must differ from the
    // background.
    B.Canvas()->Pen()->SetColor(clBlack);
    B.Canvas()->Pen()->SetWidth(C.PenWidth);
    DrawDotLine(B.Canvas(), C.From, C.Length, C.Horizontal, C.Phase);
    std::set<std::pair<Integer, Integer>> Expected;
    for (Integer D : C.Along)
      Expected.insert(C.Horizontal ? std::make_pair(C.From.X + D, C.From.Y) : std::make_pair(C.From.X, C.From.Y + D));
    // An empty expected set, as for length zero, also proves that nothing at all was drawn.
    EXPECT_EQ(PixelsOf(B, clBlack), Expected);
  }
}

TEST(DrawEquilateralTriangleTest, ColumnsShrinkTowardTheTip) {
  TPaintBitmap B(20, 20);
  // The rectangle is 4 wide and 7 high. Each column loses one pixel at the top and one at the
  // bottom, giving 7 + 5 + 3 + 1 = 16 pixels with the tip in the middle row, 6.
  DrawEquilateralTriangle(B.Canvas(), TRect(2, 3, 6, 10), etdRightVx, clRed, clBlue);
  const Integer Heights[] = {7, 5, 3, 1};
  for (Integer D = 0; D < 4; ++D) {
    EXPECT_EQ(B.Count(TRect(2 + D, 0, 3 + D, 20), clRed), Heights[D]) << D;
    // Column D begins D rows below the top. Together with its height this fixes the column's
    // place: column 1 runs from row 4 to row 8.
    EXPECT_EQ(B.Pixel(2 + D, 3 + D), clRed);
  }
  EXPECT_EQ(B.Count(clRed), 16);
  // The pen is left with the colour of the triangle; a caller that needs its former colour has to
  // save it.
  EXPECT_EQ(B.Canvas()->Pen()->Color(), clRed);
  // Pointing left the base stands in the last column: the triangle stays
  // inside its rectangle.
  B.Clear(clWhite);
  DrawEquilateralTriangle(B.Canvas(), TRect(2, 3, 6, 10), etdLeftVx, clRed, clBlue);
  for (Integer D = 0; D < 4; ++D) EXPECT_EQ(B.Count(TRect(5 - D, 0, 6 - D, 20), clRed), Heights[D]) << D;
  EXPECT_EQ(B.InkBounds(), TRect(2, 3, 6, 10));
  // Up and down draw nothing, whatever the rectangle.
  B.Clear(clWhite);
  // A 4 x 6 rectangle raises when the triangle points right, as the next test shows. Here an
  // exception would fail the test, so the direction has to be considered before the size is
  // rejected.
  DrawEquilateralTriangle(B.Canvas(), TRect(0, 0, 4, 6), etdUpVx, clRed, clRed);
  DrawEquilateralTriangle(B.Canvas(), TRect(0, 0, 4, 7), etdDownVx, clRed, clRed);
  EXPECT_EQ(B.Count(clRed), 0);
}

// The cases fit an odd height and a width of (height + 1) / 2: 4 x 7 is drawn by the test above,
// while 3 x 7 and 5 x 7 are refused for their width and 4 x 6 for its height.
TEST(DrawEquilateralTriangleTest, InconsistentRectanglesRaise) {
  struct {
    TRect R;
    const char* Message;
  } Cases[] = {
      {TRect(0, 0, 4, 6), "ARect height is inconsistent"},
      {TRect(0, 0, 3, 6), "ARect height is inconsistent"},  // the height is tested first
      {TRect(0, 0, 3, 7), "ARect width is inconsistent"},
      {TRect(0, 0, 5, 7), "ARect width is inconsistent"},
  };
  for (const auto& C : Cases) {
    TPaintBitmap B(10, 10);
    // A plain try block is used because the message is compared too, and EXPECT_THROW checks only
    // the type.
    try {
      DrawEquilateralTriangle(B.Canvas(), C.R, etdRightVx, clRed, clRed);
      ADD_FAILURE() << "no exception for " << C.R.Width() << "x" << C.R.Height();
    } catch (const Exception& E) {
      EXPECT_EQ(E.Message(), C.Message);
    }
    // The check comes before any drawing, so a refused rectangle leaves no partial triangle
    // behind.
    EXPECT_EQ(B.Count(clRed), 0);
  }
}

// ---------------------------------------------------------------------------
// Check boxes

class CheckBoxSizeTest : public ::testing::Test {
 protected:
  // The sizes are globals which the tests overwrite. Measuring again stops them from leaking into
  // later tests; a theme scope local to a test body has already ended by then.
  void TearDown() override { GetCheckSize(); }
};

// With a 13 pixel box, centring takes the cell's middle less 13 / 2 = 6: across, 30 - 6 = 24, and
// down, 40 - 6 = 34. A cell smaller than the box in one direction is filled in that direction
// whatever the alignment, as with the 5 pixel high cell, while the other direction is still
// aligned.
TEST_F(CheckBoxSizeTest, AdjustCheckBoxRect) {
  DefaultCheckBoxWidth = 13;
  DefaultCheckBoxHeight = 13;
  struct {
    TRect Cell;
    TAlignment Alignment;
    TTextLayout Layout;
    TRect Expected;
  } Cases[] = {
      {TRect(10, 20, 50, 60), taCenter, tlCenter, TRect(24, 34, 37, 47)},
      {TRect(10, 20, 50, 60), taLeftJustify, tlTop, TRect(10, 20, 23, 33)},
      {TRect(10, 20, 50, 60), taRightJustify, tlBottom, TRect(37, 47, 50, 60)},
      {TRect(10, 20, 18, 60), taCenter, tlCenter, TRect(10, 34, 18, 47)},  // narrower: keeps its width
      {TRect(10, 20, 50, 25), taRightJustify, tlBottom, TRect(37, 20, 50, 25)},
  };
  for (const auto& C : Cases) EXPECT_EQ(AdjustCheckBoxRect(C.Cell, C.Alignment, C.Layout), C.Expected);
}

TEST_F(CheckBoxSizeTest, GetCheckSizeFromTheSystemBitmapOrTheTheme) {
  HBITMAP Boxes = LoadBitmap(nullptr, MAKEINTRESOURCE(OBM_CHECKBOXES));
  BITMAP Bm;
  ASSERT_TRUE(GetObject(Boxes, sizeof(Bm), &Bm));
  // Bm already holds the dimensions, so the bitmap can go before they are used.
  DeleteObject(Boxes);
  GetCheckSize();
  // The system bitmap is a grid of four columns and three rows of boxes, so one cell gives the
  // size of a box.
  EXPECT_EQ(DefaultCheckBoxWidth, Bm.bmWidth / 4);
  EXPECT_EQ(DefaultCheckBoxHeight, Bm.bmHeight / 3);
  EXPECT_EQ(DefaultFlatCheckBoxWidth, DefaultCheckBoxWidth - 1);
  EXPECT_EQ(DefaultFlatCheckBoxHeight, DefaultCheckBoxHeight - 1);

  // From here to the end of the test the size comes from the style. It is deliberately not square,
  // so swapped width and height would show.
  test::TThemeScope Theme;
  Theme.Style()->ElementSize = TSize(17, 15);
  GetCheckSize();
  EXPECT_EQ(DefaultCheckBoxWidth, 17);
  EXPECT_EQ(DefaultCheckBoxHeight, 15);
  EXPECT_EQ(DefaultFlatCheckBoxWidth, 16);
  // One query must serve both dimensions. The assertion also guards the index on the next line.
  ASSERT_EQ(Theme.Style()->SizeAsked.size(), 1u);
  EXPECT_EQ(Theme.Style()->SizeAsked[0], StyleServices()->GetElementDetails(tbCheckBoxCheckedNormal));
}

TEST(DrawCheckBoxVxTest, ClassicFrameControlInTheCentredSquare) {
  struct {
    TCheckBoxState State;
    bool Enabled, Pressed;
    UINT Flags;
  } Cases[] = {
      {cbUnchecked, true, false, 0},
      {cbChecked, true, false, DFCS_CHECKED},
      {cbGrayed, true, false, DFCS_CHECKED | DFCS_BUTTON3STATE},
      {cbChecked, false, false, DFCS_CHECKED | DFCS_INACTIVE},
      {cbUnchecked, true, true, DFCS_PUSHED},
  };
  for (const auto& C : Cases) {
    // The reference is painted by Windows itself on a second bitmap, so the test does not depend
    // on how the system draws a check box.
    TPaintBitmap B(30, 20), Expected(30, 20);
    DrawCheckBoxVx(B.Canvas()->Handle(), TRect(2, 3, 22, 15), C.State, C.Enabled, false, C.Pressed, false);
    // The given rectangle is 20 x 12, so the square has side 12 and starts at 2 + (20 - 12) / 2 =
    // 6.
    TRect S(6, 3, 18, 15);
    DrawFrameControl(Expected.Canvas()->Handle(), &S, DFC_BUTTON, DFCS_BUTTONCHECK | C.Flags);
    EXPECT_TRUE(B.SamePixels(Expected, TRect(0, 0, 30, 20))) << C.Flags;
  }
}

TEST(DrawCheckBoxVxTest, FlatCutsTheBorderAndFramesTheSquare) {
  // Lime makes untouched pixels recognisable: the four columns right of the square must keep all 4
  // x 20 = 80 of them.
  TPaintBitmap B(20, 20, clLime);
  DrawCheckBoxVx(B.Canvas()->Handle(), TRect(0, 0, 16, 16), cbChecked, true, true, false, false);
  // Pixels read back hold real colours, while clBtnShadow only names a system colour, so it is
  // resolved before comparing.
  const TColor Shadow = static_cast<TColor>(ColorToRGB(clBtnShadow));
  // The frame one pixel inside the square, nothing outside it.
  EXPECT_EQ(B.Count(TRect(0, 0, 16, 1), Shadow), 16);
  EXPECT_EQ(B.Count(TRect(0, 15, 16, 16), Shadow), 16);
  EXPECT_EQ(B.Count(TRect(16, 0, 20, 20), clLime), 80);
  // The clip is given back.
  HRGN Probe = CreateRectRgn(0, 0, 0, 0);
  // GetClipRgn returns 0 when the context has no clip region and needs an existing region to write
  // into, hence the empty probe.
  EXPECT_EQ(GetClipRgn(B.Canvas()->Handle(), Probe), 0);
  DeleteObject(Probe);
}

// The table fixes the precedence of the states: disabled wins over pressed and hot, and pressed
// wins over hot. Unlike the classic drawing, the themed one gets the whole 20 x 12 rectangle and
// not a centred square.
TEST(DrawCheckBoxVxTest, ThemedDrawsThePartOfTheStateIntoTheGivenRectangle) {
  test::TThemeScope Theme;
  struct {
    TCheckBoxState State;
    bool Enabled, Pressed, Hot;
    TThemedButton Part;
  } Cases[] = {
      {cbUnchecked, true, false, false, tbCheckBoxUncheckedNormal},
      {cbChecked, true, false, true, tbCheckBoxCheckedHot},
      {cbGrayed, true, true, true, tbCheckBoxMixedPressed},
      {cbChecked, false, true, true, tbCheckBoxCheckedDisabled},
  };
  for (const auto& C : Cases) {
    // The theme scope outlives the cases, so the recorded calls are cleared to make index 0 belong
    // to the current one.
    Theme.Style()->Calls.clear();
    TPaintBitmap B(30, 20);
    DrawCheckBoxVx(B.Canvas()->Handle(), TRect(2, 3, 22, 15), C.State, C.Enabled, false, C.Pressed, C.Hot);
    ASSERT_EQ(Theme.Style()->Calls.size(), 1u);
    EXPECT_EQ(Theme.Style()->Calls[0].Details, StyleServices()->GetElementDetails(C.Part));
    EXPECT_EQ(Theme.Style()->Calls[0].R, TRect(2, 3, 22, 15));
  }
}

// ---------------------------------------------------------------------------
// Images

class ImageDrawingTest : public ::testing::Test {
 protected:
  // Image 0 is a solid 16 x 16 red square, so the bounds of the ink show directly where it was
  // placed, zoomed or cut.
  void SetUp() override {
    TPaintBitmap Red(16, 16, clRed);
    Images.Add(Red.Bitmap(), nullptr);
  }
  TImageList Images{nullptr};
};

TEST_F(ImageDrawingTest, DrawClippedZoomsPlacesAndResets) {
  TPaintBitmap B(80, 80);
  // Zoom 2 makes the image 32 x 32. It stands at the left edge and is centred vertically, from (64
  // - 32) / 2 = 16 to 48.
  DrawClipped(&Images, nullptr, B.Canvas(), TRect(0, 0, 64, 64), 0, 0, 0, taLeftJustify, TRect(0, 0, 80, 80), 2.0,
              true);
  EXPECT_EQ(B.InkBounds(), TRect(0, 16, 32, 48));
  EXPECT_EQ(B.Count(clRed), 32 * 32);
  EXPECT_FALSE(CanvasHaveWorldTransform(B.Canvas()));
  // Windows accepts the return to GM_COMPATIBLE only once the world transform is the identity, so
  // the transform has to be reset first.
  EXPECT_EQ(GetGraphicsMode(B.Canvas()->Handle()), GM_COMPATIBLE);

  // Alignment and shift; an image wider than its rectangle is clipped to it.
  B.Clear(clWhite);
  // Right alignment starts the image at 40 - 16 = 24 and the shift moves it to 26. It would end at
  // 42 and is cut at 40. Vertically it is centred at 10 + (20 - 16) / 2 = 12.
  DrawClipped(&Images, nullptr, B.Canvas(), TRect(10, 10, 40, 30), 0, 2, 0, taRightJustify, TRect(0, 0, 80, 80), 1.0,
              true);
  EXPECT_EQ(B.InkBounds(), TRect(26, 12, 40, 28));
  HRGN Probe = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetClipRgn(B.Canvas()->Handle(), Probe), 0);
  DeleteObject(Probe);

  // A rectangle outside the clip rectangle draws nothing.
  B.Clear(clWhite);
  DrawClipped(&Images, nullptr, B.Canvas(), TRect(0, 0, 20, 20), 0, 0, 0, taCenter, TRect(40, 40, 60, 60), 1.0,
              true);
  // With neither an image list nor a graphic the call does nothing, even though the two rectangles
  // overlap.
  DrawClipped(nullptr, nullptr, B.Canvas(), TRect(0, 0, 20, 20), 0, 0, 0, taCenter, TRect(0, 0, 20, 20), 1.0, true);
  EXPECT_EQ(B.Count(clRed), 0);
}

TEST_F(ImageDrawingTest, DrawClippedDrawsAGraphicCentred) {
  TPaintBitmap B(40, 40);
  TPaintBitmap Blue(6, 4, clBlue);
  // Without an image list the graphic is drawn instead: 6 x 4 in a 20 x 20 rectangle starts at
  // ((20 - 6) / 2, (20 - 4) / 2) = (7, 8).
  DrawClipped(nullptr, Blue.Bitmap(), B.Canvas(), TRect(0, 0, 20, 20), 0, 0, 0, taCenter, TRect(0, 0, 40, 40), 1.0,
              true);
  EXPECT_EQ(B.InkBounds(), TRect(7, 8, 13, 12));
}

TEST_F(ImageDrawingTest, DrawImageCentresAndClipsToTheRectangle) {
  TPaintBitmap B(40, 40);
  DrawImage(B.Canvas(), TRect(0, 0, 30, 30), &Images, 0, false);
  EXPECT_EQ(B.InkBounds(), TRect(7, 7, 23, 23));
  B.Clear(clWhite);
  // A clip of the caller's survives the replacement by the small rectangle.
  const HDC DC = B.Canvas()->Handle();
  IntersectClipRect(DC, 0, 0, 35, 35);
  // Centred on the 10 x 10 rectangle, the image would cover 7 to 23, so it is cut on all four
  // sides. This call passes the device context directly instead of the canvas.
  DrawImage(DC, TRect(10, 10, 20, 20), &Images, 0, false);
  EXPECT_EQ(B.InkBounds(), TRect(10, 10, 20, 20));
  TRect Box;
  GetClipBox(DC, &Box);
  EXPECT_EQ(Box, TRect(0, 0, 35, 35));
}

// A graphic whose drawing fails.
class TFailingGraphic : public TGraphic {
  VX_CLASS(TFailingGraphic, TGraphic)
 public:
  void LoadFromStream(TStream*) override {}
  void SaveToStream(TStream*) override {}

 protected:
  // Throws from inside the drawing call, so DrawClipped has to clean up while the exception passes
  // through it.
  void Draw(TCanvas*, const TRect&) override { throw EInvalidGraphic("cannot draw"); }
  bool GetEmpty() const override { return false; }
  // At zoom 2 the 30 x 30 graphic becomes 60 x 60, more than the 20 x 20 target, so the case calls
  // for a clip as well as a transform.
  Integer GetWidth() const override { return 30; }
  Integer GetHeight() const override { return 30; }
  void SetGraphicSize(Integer, Integer) override {}
};
VX_IMPLEMENT_CLASS(TFailingGraphic)

TEST(DrawClippedTest, AFailingDrawGivesTheClipAndTheTransformBack) {
  TPaintBitmap B(40, 40);
  TFailingGraphic G;
  const HDC DC = B.Canvas()->Handle();
  EXPECT_THROW(DrawClipped(nullptr, &G, B.Canvas(), TRect(0, 0, 20, 20), 0, 0, 0, taCenter, TRect(0, 0, 40, 40), 2.0,
                           true),
               EInvalidGraphic);
  EXPECT_FALSE(CanvasHaveWorldTransform(B.Canvas()));
  EXPECT_EQ(GetGraphicsMode(DC), GM_COMPATIBLE);
  HRGN Probe = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetClipRgn(DC, Probe), 0);
  DeleteObject(Probe);
}

// The two special values map to their Windows counterparts instead of being resolved as colours. A
// COLORREF keeps red in its low byte, and system colours come back as real ones.
TEST(GetRGBColorTest, Table) {
  EXPECT_EQ(GetRGBColor(clNone), CLR_NONE);
  EXPECT_EQ(GetRGBColor(clDefault), CLR_DEFAULT);
  EXPECT_EQ(GetRGBColor(clRed), COLORREF(0x0000FF));
  EXPECT_EQ(GetRGBColor(clBtnFace), ColorToRGB(clBtnFace));
}

TEST(CanvasZoomTest, SetAndReset) {
  TPaintBitmap B(10, 10);
  const HDC DC = B.Canvas()->Handle();
  SetCanvasZoomAndRotation(B.Canvas(), 2, 90, 5, 7);
  XFORM X;
  GetWorldTransform(DC, &X);
  // The matrix is zoom times the cosine and sine of the angle, so 90 degrees leaves only the
  // off-diagonal 2 and -2. The point (1, 0) lands at (5, 2 + 7) = (5, 9). The comparison allows a
  // tolerance because the cosine is not exactly zero in floating point.
  EXPECT_NEAR(X.eM11, 0, 1e-6);
  EXPECT_NEAR(X.eM12, 2, 1e-6);
  EXPECT_NEAR(X.eM21, -2, 1e-6);
  EXPECT_NEAR(X.eM22, 0, 1e-6);
  EXPECT_EQ(X.eDx, 5);
  EXPECT_EQ(X.eDy, 7);
  EXPECT_EQ(GetMapMode(DC), MM_ANISOTROPIC);
  EXPECT_EQ(GetGraphicsMode(DC), GM_ADVANCED);
  ResetCanvas(B.Canvas());
  EXPECT_FALSE(CanvasHaveWorldTransform(B.Canvas()));
  EXPECT_EQ(GetGraphicsMode(DC), GM_COMPATIBLE);
  // The mapping mode is not part of the reset: it stays as SetCanvasZoomAndRotation left it.
  EXPECT_EQ(GetMapMode(DC), MM_ANISOTROPIC);
}

// ---------------------------------------------------------------------------
// Tree elements

TEST(DrawTreeElementTest, ClassicBoxesSignsAndLines) {
  // A 19 x 19 cell: centre (9, 9), box (5, 5)-(14, 14).
  const TRect R(0, 0, 19, 19);
  // Each glyph gets its own bitmap, so the counts of one never include ink from another.
  auto Draw = [&](TTreeElementVx E) {
    auto B = std::make_unique<TPaintBitmap>(19, 19);
    B->Canvas()->Pen()->SetColor(clBlack);
    DrawTreeElement(B->Canvas(), R, E, false, 1, 1, false, false, tvgsClassicVx);
    return B;
  };
  auto PlusDown = Draw(tehPlusDown);
  EXPECT_EQ(PlusDown->Count(TRect(5, 5, 14, 6), clBlack), 9);  // the box's top
  // The sign is five pixels long, 7 to 11, centred on 9 and clear of the box's border at 5 and 13.
  EXPECT_EQ(PlusDown->Count(TRect(7, 9, 12, 10), clBlack), 5);  // the minus stroke
  EXPECT_EQ(PlusDown->Count(TRect(9, 7, 10, 12), clBlack), 5);  // the plus stroke
  // Only the presence of the connecting lines is checked, not how many of their pixels are set.
  EXPECT_GT(PlusDown->Count(TRect(14, 9, 19, 10), clBlack), 0);  // the line to the right
  EXPECT_GT(PlusDown->Count(TRect(9, 14, 10, 19), clBlack), 0);  // the line down
  EXPECT_EQ(PlusDown->Count(TRect(9, 0, 10, 5), clBlack), 0);    // nothing up

  auto Minus = Draw(tehMinus);
  EXPECT_EQ(Minus->Count(TRect(7, 9, 12, 10), clBlack), 5);
  // The area stops above row 9, since the centre pixel belongs to the minus stroke.
  EXPECT_EQ(Minus->Count(TRect(9, 7, 10, 9), clBlack), 0);
  EXPECT_EQ(Minus->Count(TRect(14, 0, 19, 19), clBlack), 0);
  EXPECT_EQ(Minus->Count(TRect(0, 14, 19, 19), clBlack), 0);

  auto Cross = Draw(tehCrossUpDown);
  EXPECT_GT(Cross->Count(TRect(9, 0, 10, 19), clBlack), 5);
  EXPECT_GT(Cross->Count(TRect(10, 9, 19, 10), clBlack), 2);
  // The columns left of the centre stay empty: the branch runs only to the right.
  EXPECT_EQ(Cross->Count(TRect(0, 0, 9, 19), clBlack), 0);
}

TEST(DrawTreeElementTest, ThemedGlyphsComeFromTheTreeViewParts) {
  test::TThemeScope Theme;
  TPaintBitmap B(19, 19);
  DrawTreeElement(B.Canvas(), TRect(0, 0, 19, 19), tehPlus, false, 1, 1, false, false, tvgsThemedVx);
  DrawTreeElement(B.Canvas(), TRect(0, 0, 19, 19), tehMinus, false, 1, 1, false, false, tvgsThemedVx);
  // One call for each glyph means that the theme part replaces both the box and the sign.
  ASSERT_EQ(Theme.Style()->Calls.size(), 2u);
  EXPECT_EQ(Theme.Style()->Calls[0].Details, StyleServices()->GetElementDetails(ttGlyphClosed));
  EXPECT_EQ(Theme.Style()->Calls[0].R, TRect(5, 5, 14, 14));
  EXPECT_EQ(Theme.Style()->Calls[1].Details, StyleServices()->GetElementDetails(ttGlyphOpened));
  // The explorer look centres the part at its own size.
  Theme.Style()->Calls.clear();
  Theme.Style()->ElementSize = TSize(6, 6);
  DrawTreeElement(B.Canvas(), TRect(0, 0, 19, 19), tehPlus, false, 1, 1, false, false, tvgsExplorerThemedVx);
  ASSERT_EQ(Theme.Style()->Calls.size(), 1u);
  // A 6 x 6 part centred in the 19 x 19 cell starts at (19 - 6) / 2 = 6, rounded down.
  EXPECT_EQ(Theme.Style()->Calls[0].R, TRect(6, 6, 12, 12));
  // The classic style stays classic under themes.
  Theme.Style()->Calls.clear();
  DrawTreeElement(B.Canvas(), TRect(0, 0, 19, 19), tehPlus, false, 1, 1, false, false, tvgsClassicVx);
  EXPECT_TRUE(Theme.Style()->Calls.empty());
}

TEST(DrawTreeElementTest, SystemColoursAndTheBrushComeBack) {
  TPaintBitmap B(19, 19);
  B.Canvas()->Brush()->SetColor(clYellow);
  // Unlike the calls above, the flag before the style is true, and the colours expected below are
  // the system's and not the pen's.
  DrawTreeElement(B.Canvas(), TRect(0, 0, 19, 19), tehPlusUpDown, false, 1, 1, false, true, tvgsClassicVx);
  EXPECT_EQ(B.Canvas()->Brush()->Color(), clYellow);
  // The box is filled with the window colour and the sign in the text colour.
  EXPECT_EQ(B.Pixel(6, 6), static_cast<TColor>(ColorToRGB(clWindow)));
  // The centre is where the two strokes cross, (6, 6) lies inside the box away from them, and (5,
  // 5) is the corner of its border.
  EXPECT_EQ(B.Pixel(9, 9), static_cast<TColor>(ColorToRGB(clWindowText)));
  EXPECT_EQ(B.Pixel(5, 5), static_cast<TColor>(ColorToRGB(clBtnShadow)));
}

}  // namespace
}  // namespace vx
