// Right-to-left text with explicit advances: ExtTextOut's Dx is in logical
// order while the text runs from right to left, so the first character
// takes the rightmost cell.

#include <gtest/gtest.h>

#include <numeric>

#include "platform/win/Gdi.h"
#include "platform/win/tests/GdiTestHelpers.h"

namespace vx {
namespace {

using testing::TDibCanvas;
using testing::TestFont;

// Each letter takes two bytes of UTF-8, so this is six bytes but three characters. Advances and
// extents are counted per character, byte lengths go only into the calls' length argument.
const char* const kAlefBetGimel = "\xD7\x90\xD7\x91\xD7\x92";
const char* const kShalom = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D";
const char* const kMarhaba = "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7";  // Arabic, joined letters

class TRtlCanvas : public TDibCanvas {
 public:
  TRtlCanvas() : TDibCanvas(240, 40) {
    FFont = TestFont("DejaVu Sans", 16);
    SelectObject(DC(), FFont);
    SetBkMode(DC(), TRANSPARENT);
  }
  // The stock font goes back in before the delete, because a font must not be deleted while a DC
  // has it selected. The DC still exists here: the base destructor that deletes it runs after this
  // one.
  ~TRtlCanvas() {
    SelectObject(DC(), GetStockObject(SYSTEM_FONT));
    DeleteObject(FFont);
  }
  // A null Dx leaves the advances to the font. Otherwise Dx needs one entry for each character of
  // Text.
  void Out(Integer X, const char* Text, const std::vector<Integer>* Dx, UINT Options = ETO_RTLREADING) {
    ExtTextOut(DC(), X, 5, Options, nullptr, Text, UINT(std::strlen(Text)), Dx ? Dx->data() : nullptr);
  }
  std::vector<Integer> Extents(const char* Text, TSize* Size = nullptr) {
    std::vector<Integer> E(std::strlen(Text));
    Integer Fit = 0;
    TSize S;
    GetTextExtentExPoint(DC(), Text, Integer(std::strlen(Text)), -1, &Fit, E.data(), &S);
    E.resize(std::size_t(Fit));
    if (Size) *Size = S;
    return E;
  }
  // Compares full-height columns From to To - 1. Both canvases must have the same height.
  bool SameColumns(TRtlCanvas& Other, Integer From, Integer To) {
    for (Integer Y = 0; Y < Height(); ++Y)
      for (Integer X = From; X < To; ++X)
        if (Pixel(X, Y) != Other.Pixel(X, Y)) return false;
    return true;
  }

 private:
  HFONT FFont;
};

TEST(GdiRtlText, FirstLogicalCharacterTakesTheRightmostCell) {
  TRtlCanvas C;
  const std::vector<Integer> Dx = {30, 30, 30};
  C.Out(10, kAlefBetGimel, &Dx);
  // Each letter alone, at the left of its cell.
  const char* Letters[] = {"\xD7\x90", "\xD7\x91", "\xD7\x92"};
  for (int I = 0; I < 3; ++I) {
    SCOPED_TRACE(I);
    TRtlCanvas One;
    // Logical letter 0 gets the cell at 10 + 30 * 2 = 70, letter 1 the one at 40 and letter 2 the
    // one at 10.
    const Integer CellLeft = 10 + 30 * (2 - I);
    One.Out(CellLeft, Letters[I], nullptr);
    EXPECT_GT(One.Count(TRect(CellLeft, 0, CellLeft + 30, 40), RGB(255, 255, 255)), 0);
    EXPECT_TRUE(C.SameColumns(One, CellLeft, CellLeft + 30));
  }
  EXPECT_EQ(C.InkBounds().Right <= 100, true);
}

TEST(GdiRtlText, AdvancesFromTheExtentsReproduceTheText) {
  for (const char* Text : {kShalom, kMarhaba}) {
    SCOPED_TRACE(Text);
    TRtlCanvas Plain, Placed;
    TSize Size;
    const std::vector<Integer> E = Placed.Extents(Text, &Size);
    ASSERT_FALSE(E.empty());
    EXPECT_EQ(E.back(), Size.cx) << "the last extent is the text's width";
    for (std::size_t I = 1; I < E.size(); ++I) EXPECT_GE(E[I], E[I - 1]);
    std::vector<Integer> Dx(E.size());
    // Turns running widths back into single advances: extents 9, 15, 22 would give 9, 6, 7.
    std::adjacent_difference(E.begin(), E.end(), Dx.begin());
    Plain.Out(20, Text, nullptr);
    Placed.Out(20, Text, &Dx);
    const TRect A = Plain.InkBounds(), B = Placed.InkBounds();
    EXPECT_NEAR(A.Left, B.Left, 1);
    EXPECT_NEAR(A.Right, B.Right, 1);
    EXPECT_EQ(A.Top, B.Top);
    EXPECT_EQ(A.Bottom, B.Bottom);
    EXPECT_NEAR(Plain.Count(RGB(255, 255, 255)), Placed.Count(RGB(255, 255, 255)), 40);
  }
}

TEST(GdiRtlText, WiderAdvancesSpreadJoinedTextFromTheRight) {
  TRtlCanvas C;
  const std::vector<Integer> E = C.Extents(kMarhaba);
  ASSERT_EQ(E.size(), 5u);
  const std::vector<Integer> Dx(5, 40);
  TPoint Pos;
  // With TA_UPDATECP the text starts at the pen set by MoveToEx, so the X given to Out has no
  // effect.
  SetTextAlign(C.DC(), TA_UPDATECP);
  MoveToEx(C.DC(), 10, 5, nullptr);
  C.Out(0, kMarhaba, &Dx);
  GetCurrentPositionEx(C.DC(), &Pos);
  EXPECT_EQ(Pos.X, 10 + 200) << "the pen moves by the sum of the advances";
  const TRect Ink = C.InkBounds();
  EXPECT_GT(Ink.Width(), E.back() + 100);
  // Five cells of 40 from x = 10 end at 210; one more pixel is tolerated.
  EXPECT_LE(Ink.Right, 211);
  // Ink in every cell: the letters were spread out, none left behind.
  for (Integer Cell = 0; Cell < 5; ++Cell)
    EXPECT_LT(C.Count(TRect(10 + 40 * Cell, 0, 10 + 40 * Cell + 40, 40), RGB(255, 255, 255)), 40 * 40) << Cell;
}

TEST(GdiRtlText, CharacterExtraSpacesRightToLeftText) {
  // Hebrew with extra character spacing goes through the same placement.
  TRtlCanvas A, B;
  TSize Size;
  A.Extents(kShalom, &Size);
  SetTextCharacterExtra(B.DC(), 5);
  A.Out(10, kShalom, nullptr);
  B.Out(10, kShalom, nullptr);
  // Four letters have three gaps between them, 3 * 5 = 15. The fourth extra lies outside the ink
  // and does not show in the bounds.
  EXPECT_NEAR(B.InkBounds().Width(), A.InkBounds().Width() + 15, 1) << "three gaps of five pixels";
}

}  // namespace
}  // namespace vx
