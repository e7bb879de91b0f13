// Right-to-left drawing of the vertical grid on the headless backend: the
// whole grid mirrored, and a category row's expand sign at the row's right
// end, drawn as the mirror image of its left-to-right look, where a press
// still toggles the category.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/ImgList.h"
#include "platform/vcl/Themes.h"
#include "platform/win/Gdi.h"
#include "vertgrid/tests/DrawingTestSupport.h"

namespace vx::test {
namespace {

// Theme services that note the DC's layout each time a tree glyph is drawn.
class TLayoutNotingServices : public TPresetStyleServices {
 public:
  TLayoutNotingServices() : TPresetStyleServices(true, false) {}
  bool DrawElement(HDC DC, const TThemedElementDetails& Details, const TRect& R, const TRect* ClipRect,
                   Integer DPI) override {
    if (Details.Element == teTreeview) Layouts.push_back(GetLayout(DC));
    return TPresetStyleServices::DrawElement(DC, Details, R, ClipRect, DPI);
  }
  std::vector<DWORD> Layouts;
};

class RightToLeftDrawing : public CategoryDrawing {
 protected:
  void TearDown() override {
    SetStyleServices(nullptr);
    CategoryDrawing::TearDown();
  }
  TDBVertGridCategoryTreeNodeVx* First() { return VG->RowCategories()->CurrentCategoryTree()->GetFlatItem(0); }
  // The pixels of the first category row's band, without its bottom line.
  std::vector<COLORREF> BandPixels(TBitmap* B) {
    const TRect R = VG->CellRect(0, 0);
    std::vector<COLORREF> P;
    for (Integer Y = R.Top; Y < R.Bottom - 1; ++Y)
      for (Integer X = 0; X < VG->ClientWidth(); ++X) P.push_back(Pixel(B, X, Y));
    return P;
  }
  // The columns of the band holding pixels of the sign's pen.
  std::pair<Integer, Integer> SignColumns(TBitmap* B) {
    const TRect R = VG->CellRect(0, 0);
    const COLORREF Ink = ColorToRGB(clWindowText);
    Integer Lo = -1, Hi = -1;
    for (Integer X = 0; X < VG->ClientWidth(); ++X)
      for (Integer Y = R.Top; Y < R.Bottom - 1; ++Y)
        if (Pixel(B, X, Y) == Ink) {
          if (Lo < 0) Lo = X;
          Hi = X;
        }
    return {Lo, Hi};
  }
};

TEST_F(RightToLeftDrawing, TheSignSitsAtTheRowsEndAndIsTheMirrorImageOfItsLeftToRightLook) {
  struct TCase {
    const char* Name;
    TTreeViewGlyphStyleVx Style;
    bool Themes;
    bool Expanded;
    // The classic frame keeps the tree drawing's one-pixel right-to-left
    // offset, so only its sign is an exact mirror image.
    bool WholeBoxMirrored;
  };
  const TCase Cases[] = {
      {"classic, expanded", tvgsClassicVx, false, true, false},
      {"classic, collapsed", tvgsClassicVx, false, false, false},
      {"default without themes, collapsed", tvgsDefaultVx, false, false, true},
      {"themed, expanded", tvgsThemedVx, true, true, true},
      {"themed, collapsed", tvgsThemedVx, true, false, true},
      {"explorer, collapsed", tvgsExplorerThemedVx, true, false, true},
  };
  VG->RowCategories()->Font()->SetColor(clBlue);
  const Integer D = VG->DefaultRowHeight();
  const Integer W = VG->ClientWidth();
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    SetStyleServices(C.Themes ? std::make_unique<TPresetStyleServices>(true, false) : nullptr);
    VG->RowCategories()->SetExpandingGlyphStyle(C.Style);
    First()->SetExpanded(C.Expanded);
    VG->SetBiDiMode(bdLeftToRight);
    auto Ltr = Shot();
    VG->SetBiDiMode(bdRightToLeft);
    auto Rtl = Shot();

    const auto [LtrLo, LtrHi] = SignColumns(Ltr.get());
    ASSERT_GE(LtrLo, 0) << "a sign is drawn";
    EXPECT_LT(LtrHi, D) << "left to right: in the first box";
    const auto [RtlLo, RtlHi] = SignColumns(Rtl.get());
    ASSERT_GE(RtlLo, 0);
    EXPECT_GE(RtlLo, W - D) << "right to left: in the box at the right end";
    EXPECT_EQ(RtlLo, W - 1 - LtrHi);
    EXPECT_EQ(RtlHi, W - 1 - LtrLo);

    if (!C.WholeBoxMirrored) continue;
    // The whole box, sign and fill, pixel for pixel mirrored.
    const std::vector<COLORREF> L = BandPixels(Ltr.get()), R = BandPixels(Rtl.get());
    ASSERT_EQ(L.size(), R.size());
    Integer Differing = 0;
    for (size_t Y = 0; Y < L.size() / W; ++Y)
      for (Integer X = 0; X < D; ++X)
        if (L[Y * W + X] != R[Y * W + (W - 1 - X)]) ++Differing;
    EXPECT_EQ(Differing, 0);
  }
}

TEST_F(RightToLeftDrawing, TheThemedSignIsDrawnInTheMirroredLayoutAndTheCanvasComesBack) {
  struct TCase {
    TBiDiMode Mode;
    DWORD Layout;
  };
  VG->RowCategories()->Font()->SetColor(clBlue);
  for (const TCase& C : {TCase{bdLeftToRight, 0}, TCase{bdRightToLeft, LAYOUT_RTL}}) {
    auto Services = std::make_unique<TLayoutNotingServices>();
    TLayoutNotingServices* S = Services.get();
    SetStyleServices(std::move(Services));
    VG->RowCategories()->SetExpandingGlyphStyle(tvgsThemedVx);
    VG->SetBiDiMode(C.Mode);
    Shot();
    S->Layouts.clear();
    auto B = Shot();
    ASSERT_EQ(S->Layouts.size(), 2u) << "one sign per category";
    for (DWORD L : S->Layouts) EXPECT_EQ(L, C.Layout) << C.Mode;
    EXPECT_EQ(GetLayout(VG->Canvas()->Handle()), 0u) << "the layout is put back";
    if (C.Mode == bdRightToLeft) {
      // The band's text after the sign is still drawn on the mirrored canvas:
      // it ends up right-aligned, left of the sign's box.
      const TRect R = VG->CellRect(0, 0);
      const COLORREF Text = ColorToRGB(VG->RowCategories()->Font()->Color());
      Integer Rightmost = -1;
      for (Integer X = 0; X < VG->ClientWidth(); ++X)
        for (Integer Y = R.Top; Y < R.Bottom - 1; ++Y)
          if (Pixel(B.get(), X, Y) == Text) Rightmost = X;
      EXPECT_GT(Rightmost, VG->ClientWidth() - VG->DefaultRowHeight() - 12);
      EXPECT_LT(Rightmost, VG->ClientWidth() - VG->DefaultRowHeight());
    }
    SetStyleServices(nullptr);
  }
}

TEST_F(RightToLeftDrawing, ABandOverANarrowDataColumnSpansBothColumnsInBothReadingOrders) {
  VG->DataColParams()->SetColWidth(120);
  const COLORREF Band = ColorToRGB(clYellow);
  for (bool RightToLeft : {false, true}) {
    SCOPED_TRACE(RightToLeft ? "right to left" : "left to right");
    VG->SetBiDiMode(RightToLeft ? bdRightToLeft : bdLeftToRight);
    auto B = Shot();
    const TRect Data = VG->CellRect(1, 0);
    ASSERT_LT(Data.Width(), VG->ClientWidth() - VG->ColWidths(0) - 20) << "the data column leaves room";
    EXPECT_EQ(Pixel(B.get(), Data.Left + 3, Data.Top + 2), Band);
    EXPECT_EQ(Pixel(B.get(), Data.Right - 3, Data.Top + 2), Band);
  }
}

TEST_F(RightToLeftDrawing, APressOnTheMirroredSignTogglesTheCategory) {
  VG->SetBiDiMode(bdRightToLeft);
  Shot();
  TDBVertGridCategoryTreeNodeVx* Node = First();
  ASSERT_TRUE(Node->Expanded());
  const Integer D = VG->DefaultRowHeight();
  const Integer Y = VG->CellRect(0, 0).Top + 2;
  const auto Press = [&](Integer X) {
    VG->MouseDown(mbLeft, TShiftState{ssLeft}, X, Y);
    VG->MouseUp(mbLeft, TShiftState(), X, Y);
    Pump();
  };
  Press(D / 2);
  EXPECT_TRUE(Node->Expanded()) << "the left end holds no sign under right-to-left reading";
  Press(VG->ClientWidth() - 1 - D / 2);
  EXPECT_FALSE(Node->Expanded()) << "the sign at the right end";
  Press(VG->ClientWidth() - 1 - D / 2);
  EXPECT_TRUE(Node->Expanded());
}

// Rows: 0 category, 1 ID, 2 NAME (the last of its category).
TEST_F(RightToLeftDrawing, IndentationBoxesAndTheirLinesSitAtTheReadingStartOfTheRow) {
  const COLORREF Band = ColorToRGB(clYellow);
  VG->LabelColParams()->SetHorzLineColor(clRed);
  const COLORREF Line = ColorToRGB(clRed);
  const Integer W = VG->ClientWidth();
  for (bool RightToLeft : {false, true}) {
    SCOPED_TRACE(RightToLeft ? "right to left" : "left to right");
    VG->SetBiDiMode(RightToLeft ? bdRightToLeft : bdLeftToRight);
    auto B = Shot();
    const Integer D = VG->DefaultRowHeight();
    // The X of a column counted from the row's reading start.
    const auto At = [&](Integer FromStart) { return RightToLeft ? W - 1 - FromStart : FromStart; };
    const TRect First = VG->CellRect(0, 1), Last = VG->CellRect(0, 2);
    const Integer MidFirst = First.Top + First.Height() / 2;
    EXPECT_EQ(Pixel(B.get(), At(D / 2), MidFirst), Band) << "the box";
    EXPECT_EQ(Pixel(B.get(), At(D), MidFirst), Line) << "the label's own line after the box";
    EXPECT_NE(Pixel(B.get(), At(D + 4), MidFirst), Band) << "the label itself";
    EXPECT_EQ(Pixel(B.get(), At(D / 2), Last.Bottom - 1), Line) << "the last child closes its box";
    EXPECT_EQ(Pixel(B.get(), At(D / 2), First.Bottom - 1), Band);
  }
}

TEST_F(Drawing, TheLinesRunOnDownTheEmptyAreaInLineWithTheRowsInBothReadingOrders) {
  VG->LabelColParams()->SetVertLineColor(clRed);
  VG->GridLineParams()->SetDataVertLines(true);
  VG->GridLineParams()->SetDataVertColor(clBlue);
  for (TDrawEmptySpaceStyle Style : {dessSolidVx, dessGradiendVx})
    for (bool RightToLeft : {false, true}) {
      SCOPED_TRACE(std::string(RightToLeft ? "right to left" : "left to right") +
                   (Style == dessSolidVx ? ", solid" : ", fading"));
      VG->GridLineParams()->SetVertEmptySpaceStyle(Style);
      VG->SetBiDiMode(RightToLeft ? bdRightToLeft : bdLeftToRight);
      auto B = Shot();
      const TRect Cell = VG->CellRect(0, 1);
      const Integer Y = VG->CellRect(0, VG->RowCount() - 1).Bottom + 3;
      ASSERT_LT(Y, VG->ClientHeight());
      const Integer RowY = Cell.Top + Cell.Height() / 2;
      for (TColor Line : {clRed, clBlue}) {
        const COLORREF L = ColorToRGB(Line);
        std::vector<Integer> InRows;
        for (Integer I = 0; I < VG->ClientWidth(); ++I)
          if (Pixel(B.get(), I, RowY) == L) InRows.push_back(I);
        ASSERT_EQ(InRows.size(), 1u) << Line;
        // Just under the rows a fading line has hardly faded: the column
        // nearest its colour is the line.
        Integer Nearest = 0;
        for (Integer I = 1; I < VG->ClientWidth(); ++I)
          if (ColourDistance(Pixel(B.get(), I, Y), L) < ColourDistance(Pixel(B.get(), Nearest, Y), L)) Nearest = I;
        EXPECT_EQ(Nearest, InRows[0]) << Line;
      }
    }
}

TEST_F(Drawing, ALabelsImageSitsAtTheReadingStartAndIsNeverMirrored) {
  auto Images = HalvedImages(12, 8, clRed, clBlue);
  VG->LabelColParams()->SetImages(Images.get());
  Row("NAME")->RowLabel()->SetImageIndex(0);
  const COLORREF Red = ColorToRGB(clRed), Blue = ColorToRGB(clBlue);
  for (bool RightToLeft : {false, true}) {
    SCOPED_TRACE(RightToLeft ? "right to left" : "left to right");
    VG->SetBiDiMode(RightToLeft ? bdRightToLeft : bdLeftToRight);
    auto B = Shot();
    const TRect Cell = VG->CellRect(0, 1);
    const Integer Y = Cell.Top + Cell.Height() / 2;
    Integer FirstRed = -1, FirstBlue = -1;
    for (Integer X = Cell.Left; X < Cell.Right; ++X) {
      const COLORREF P = Pixel(B.get(), X, Y);
      if (P == Red && FirstRed < 0) FirstRed = X;
      if (P == Blue && FirstBlue < 0) FirstBlue = X;
    }
    ASSERT_GE(FirstRed, 0);
    ASSERT_GE(FirstBlue, 0);
    EXPECT_LT(FirstRed, FirstBlue) << "red stays on the image's left";
    EXPECT_EQ(FirstBlue - FirstRed, 6);
    if (RightToLeft) {
      EXPECT_GT(FirstRed, Cell.Right - 16) << "the box at the cell's right end";
    } else {
      EXPECT_LT(FirstRed, Cell.Left + 4) << "the box at the cell's left end";
    }
  }
  VG->LabelColParams()->SetImages(nullptr);
}

// The label column lies at the right; the data column fills the rest, up
// to the left edge.
TEST_F(Drawing, RightToLeftTheDataColumnReachesTheLeftEdge) {
  Row("NAME")->SetColor(clAqua);
  Row("NAME")->RowLabel()->SetColor(clLime);
  const COLORREF Aqua = ColorToRGB(clAqua), Lime = ColorToRGB(clLime);
  VG->SetBiDiMode(bdLeftToRight);
  auto Ltr = Shot();
  VG->SetBiDiMode(bdRightToLeft);
  auto Rtl = Shot();
  const TRect Cell = VG->CellRect(1, 1);
  const Integer Y = Cell.Top + Cell.Height() / 2;
  const Integer W = VG->ClientWidth(), Label = VG->ColWidths(0);
  struct TCase {
    const char* Where;
    TBitmap* Shot;
    Integer X;
    COLORREF Expected;
  };
  const TCase Cases[] = {
      {"left to right, label end", Ltr.get(), 2, Lime},
      {"left to right, far end", Ltr.get(), W - 3, Aqua},
      {"right to left, label end", Rtl.get(), W - 3, Lime},
      {"right to left, far end", Rtl.get(), 2, Aqua},
      {"right to left, under the left-to-right label", Rtl.get(), Label - 3, Aqua},
  };
  for (const TCase& C : Cases) EXPECT_EQ(Pixel(C.Shot, C.X, Y), C.Expected) << C.Where;
}

}  // namespace
}  // namespace vx::test
