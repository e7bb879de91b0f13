// Colours under a custom visual style, bright lines of a grid whose
// selection the theme fills, and the grid's poly-polyline routine.

#include <gtest/gtest.h>

#include <memory>

#include "grids/tests/GridTestSupport.h"
#include "platform/vcl/Themes.h"
#include "toolctrls/tests/ToolCtrlsTestSupport.h"

namespace vx::test {
namespace {

// A custom style that answers the element colours it was given and nothing else.
class TColourStyle : public TCustomStyleServices {
 public:
  bool Available() const override { return true; }
  bool Enabled() const override { return true; }
  bool IsSystemStyle() const override { return SystemStyle; }
  // One colour of one themed element.
  struct TEntry {
    TThemedElementDetails D;
    TElementColor Which;
    TColor Color;
  };
  // Adds without replacing. The lookup takes the first match, so a second colour for the same
  // element and kind would have no effect.
  void Set(TThemedGrid E, TElementColor Which, TColor C) { Entries.push_back({GetElementDetails(E), Which, C}); }
  // Without a matching entry it returns false and leaves C untouched, and the grid has to fall
  // back on its own colours.
  bool GetElementColor(const TThemedElementDetails& D, TElementColor Which, TColor& C) override {
    for (const TEntry& X : Entries)
      if (X.D == D && X.Which == Which) {
        C = X.Color;
        return true;
      }
    return false;
  }
  bool SystemStyle = true;
  std::vector<TEntry> Entries;
};

// Installs a colour style for as long as the scope lives. The style services own the object; the
// scope keeps a plain pointer, so entries can still be added after the hand-over.
class TStyleScope {
 public:
  explicit TStyleScope(bool CustomStyle) {
    auto S = std::make_unique<TColourStyle>();
    S->SystemStyle = !CustomStyle;
    // Taken before the move, which leaves S empty.
    FStyle = S.get();
    SetStyleServices(std::move(S));
  }
  ~TStyleScope() { SetStyleServices(nullptr); }
  // A copy would uninstall the style when destroyed, while the first scope still counts on it.
  TStyleScope(const TStyleScope&) = delete;
  TStyleScope& operator=(const TStyleScope&) = delete;
  TColourStyle* operator->() const { return FStyle; }

 private:
  TColourStyle* FStyle;
};

class TPlainGrid : public TDrawGridVx {
 public:
  // Hidden bars keep the cell area at the full 300 x 120.
  explicit TPlainGrid(TComponent* AOwner) : TDrawGridVx(AOwner) {
    HorzScrollBar()->SetVisibleMode(sbNeverShowVx);
    VertScrollBar()->SetVisibleMode(sbNeverShowVx);
  }
  bool CanFillSelectionByTheme() override { return ThemeFills; }
  bool ThemeFills = false;
  using TCustomGridVx::ChangeGridOrientation;
  using TCustomGridVx::DrawPolyPolyline;
  // Drawn after the grid itself, on the canvas the paint used.
  std::function<void()> AfterPaint;
  // The hook runs last, so nothing the grid draws can cover what it adds.
  void Paint() override {
    TDrawGridVx::Paint();
    if (AfterPaint) AfterPaint();
  }
};

class GridStyleTest : public GridWindowTest {
 protected:
  TPlainGrid* G = nullptr;
  // Three columns and three rows leave much of the window empty, which is where the resolved
  // background colour is sampled.
  void SetUp() override {
    GridWindowTest::SetUp();
    G = MakeGrid<TPlainGrid>(300, 120);
    G->SetColCount(3);
    G->SetRowCount(3);
  }
  void Repaint() {
    G->Invalidate();
    Drain();
  }
};

// All four differ from each other and from the grid's own colours, so a mixed-up source shows in
// the result.
constexpr TColor CellFill = Rgb(10, 20, 30), CellText = Rgb(40, 50, 60);
constexpr TColor FixedFill = Rgb(70, 80, 90), FixedText = Rgb(100, 110, 120);

// Each colour is resolved separately: a custom style without fixed cell colours still supplies the
// cell colours, while the fixed ones fall back to the grid's FixedColor and Font. A system style
// is passed over even when it has every colour.
TEST_F(GridStyleTest, PaintColoursComeFromACustomStyleWhereItHasThem) {
  G->SetColor(clYellow);
  G->SetFixedColor(clAqua);
  G->Font()->SetColor(clMaroon);
  struct Case {
    const char* Name;
    bool Custom;
    bool GiveCell, GiveFixed;
    TColor Color, FontColor, Fixed, FixedFont;
  } Cases[] = {
      {"custom style with all four", true, true, true, CellFill, CellText, FixedFill, FixedText},
      {"custom style without fixed cell", true, true, false, CellFill, CellText, clAqua, clMaroon},
      {"custom style without any", true, false, false, clYellow, clMaroon, clAqua, clMaroon},
      {"system style with colours", false, true, true, clYellow, clMaroon, clAqua, clMaroon},
  };
  for (const Case& C : Cases) {
    // Created inside the loop, so each case starts with an empty style and leaves none behind.
    TStyleScope S(C.Custom);
    if (C.GiveCell) {
      S->Set(tgCellNormal, ecFillColor, CellFill);
      S->Set(tgCellNormal, ecTextColor, CellText);
    } else {
      S->Set(tgCellNormal, ecFillColor, clNone);  // clNone counts as none
    }
    if (C.GiveFixed) {
      S->Set(tgFixedCellNormal, ecFillColor, FixedFill);
      S->Set(tgFixedCellNormal, ecTextColor, FixedText);
    }
    // Resolves the colours at once, so the four getters can be checked before any paint.
    G->SetPaintColors();
    EXPECT_EQ(G->InternalColor(), C.Color) << C.Name;
    EXPECT_EQ(G->InternalFontColor(), C.FontColor) << C.Name;
    EXPECT_EQ(G->InternalFixedColor(), C.Fixed) << C.Name;
    EXPECT_EQ(G->InternalFixedFontColor(), C.FixedFont) << C.Name;
    // The empty area right of the three columns shows the resolved colour.
    Repaint();
    EXPECT_EQ(At(295, 60), C.Color) << C.Name;
  }
}

// The look decides which element is asked: the classic fixed cell normally, the plain fixed cell
// when the grid is flat. One border colour then serves both bright and dark lines. Without one, or
// under a system style, silver and gray remain.
TEST_F(GridStyleTest, LineColoursUnderACustomStyleFollowTheFixedCellBorder) {
  const TColor Classic = Rgb(1, 100, 200), FlatBorder = Rgb(200, 100, 1);
  struct Case {
    const char* Name;
    bool Custom, Flat;
    TColor ClassicBorder, FlatCellBorder;
    TColor Bright, Dark;
  } Cases[] = {
      {"classic look", true, false, Classic, FlatBorder, Classic, Classic},
      {"flat look", true, true, Classic, FlatBorder, FlatBorder, FlatBorder},
      {"style without border", true, false, clNone, clNone, clSilver, clGray},
      {"system style", false, false, Classic, FlatBorder, clSilver, clGray},
  };
  for (const Case& C : Cases) {
    TStyleScope S(C.Custom);
    // clNone in the table means that the style gets no entry at all.
    if (C.ClassicBorder != clNone) S->Set(tgClassicFixedCellNormal, ecBorderColor, C.ClassicBorder);
    if (C.FlatCellBorder != clNone) S->Set(tgFixedCellNormal, ecBorderColor, C.FlatCellBorder);
    G->SetFlat(C.Flat);
    TGridLineColorsVx* L = G->GridLineColors();
    EXPECT_EQ(L->GetBrightColor(), C.Bright) << C.Name;
    EXPECT_EQ(L->GetDarkColor(), C.Dark) << C.Name;
    // The right line of a data cell is drawn in the bright colour.
    Repaint();
    const TRect R = G->CellRect(1, 1);
    EXPECT_EQ(At(R.Right - 1, R.Top + 5), static_cast<TColor>(ColorToRGB(C.Bright))) << C.Name;
    // A colour set by the application wins over the style.
    L->SetBrightColor(clPurple);
    L->SetDarkColor(clOlive);
    EXPECT_EQ(L->GetBrightColor(), clPurple) << C.Name;
    EXPECT_EQ(L->GetDarkColor(), clOlive) << C.Name;
    // clDefault gives the choice back to the style; the same grid serves the next case, which
    // would otherwise keep purple and olive.
    L->SetBrightColor(clDefault);
    L->SetDarkColor(clDefault);
  }
  G->SetFlat(false);
}

// When the theme fills the selection, lines are a light grey unless the grid itself has that
// colour, in which case they turn gray. That is why a silver grid gets light lines here but gray
// ones without the theme fill.
TEST_F(GridStyleTest, ThemeFilledSelectionKeepsBrightLinesOffItsGrey) {
  constexpr TColor Light = Rgb(0xF0, 0xF0, 0xF0);
  struct Case {
    bool ThemeFills;
    TColor GridColor, Bright;
  } Cases[] = {
      {true, clWhite, Light},
      {true, Light, clGray},    // a grid of the theme's grey gets grey lines
      {true, clSilver, Light},  // the silver rule is not asked then
      {false, clWhite, clSilver},
      {false, clSilver, clGray},
  };
  TThemeScope Theme;
  for (const Case& C : Cases) {
    G->ThemeFills = C.ThemeFills;
    G->SetColor(C.GridColor);
    EXPECT_EQ(G->GridLineColors()->GetBrightColor(), C.Bright) << C.ThemeFills << " " << C.GridColor;
    EXPECT_EQ(G->GridLineColors()->GetDarkColor(), clGray);
    Repaint();
    // The bottom line of a data cell is its last pixel row, so Bottom - 1 is sampled, a little in
    // from the left edge.
    const TRect R = G->CellRect(2, 2);
    EXPECT_EQ(At(R.Left + 5, R.Bottom - 1), static_cast<TColor>(ColorToRGB(C.Bright)));
  }
}

// Counts says how many points each line takes, in order. With {2, 2} the first line uses points 0
// and 1, the second points 2 and 3. A limit of 3 points stops the second line, as does a count of
// 9 with only two points left. A limit of 40 is harmless, since the counts never reach past the
// array.
TEST_F(GridStyleTest, PolyPolylineDrawsEachLineAndMirrorsInRightToLeft) {
  const TPointArrayVx Points = {TPoint(10, 5), TPoint(40, 5), TPoint(60, 20), TPoint(60, 50), TPoint(90, 90),
                                TPoint(95, 95)};
  struct Case {
    const char* Name;
    TDWORDArrayVx Counts;
    Integer PointCount;
    bool Second;  // the vertical line is drawn
  } Cases[] = {
      {"two lines", {2, 2}, 4, true},
      {"count limits the lines", {2, 2}, 3, false},
      {"fewer counts than lines", {2}, 6, false},
      {"a count beyond the points", {2, 9}, 4, false},
      {"count beyond the points", {2, 2}, 40, true},
  };
  G->SetFixedColCount(0);
  G->SetFixedRowCount(0);
  G->SetColCount(1);
  G->SetRowCount(1);
  // One column of width 0 leaves a plain white area, so red pixels can come only from the
  // polylines.
  G->SetColWidths(0, 0);
  G->SetColor(clWhite);
  const Integer W = G->ClientWidth();
  for (bool RTL : {false, true}) {
    G->SetBiDiMode(RTL ? bdRightToLeft : bdLeftToRight);
    // Device column of a left-to-right x.
    const auto X = [&](Integer LX) { return RTL ? W - 1 - LX : LX; };
    for (const Case& C : Cases) {
      G->AfterPaint = [&] {
        // The hook draws with left-to-right coordinates, so it mirrors the canvas itself and turns
        // it back afterwards.
        if (RTL) G->ChangeGridOrientation(G->Canvas(), true, W, G->ClientHeight());
        G->Canvas()->Pen()->SetColor(clRed);
        G->DrawPolyPolyline(Points, C.Counts, C.PointCount);
        if (RTL) G->ChangeGridOrientation(G->Canvas(), false, W, G->ClientHeight());
      };
      Repaint();
      const std::string N = std::string(C.Name) + (RTL ? " rtl" : " ltr");
      EXPECT_EQ(At(X(10), 5), clRed) << N;
      EXPECT_EQ(At(X(39), 5), clRed) << N;
      EXPECT_EQ(At(X(40), 5), clWhite) << N;  // the end point is not drawn
      EXPECT_EQ(At(X(9), 5), clWhite) << N;
      EXPECT_EQ(At(X(60), 20), C.Second ? clRed : clWhite) << N;
      EXPECT_EQ(At(X(60), 49), C.Second ? clRed : clWhite) << N;
      EXPECT_EQ(At(X(90), 90), clWhite) << N;  // never a third line
    }
  }
  // The hook refers to locals of the loops by reference, so it must be gone before another paint
  // could call it.
  G->AfterPaint = nullptr;
}

}  // namespace
}  // namespace vx::test
