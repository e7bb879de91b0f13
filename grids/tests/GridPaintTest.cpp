// Painting on the headless screen: the paint lock, draw states, lines,
// contra areas, the empty area, the draw grid's events and right-to-left.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

#include "grids/tests/GridTestSupport.h"

namespace vx::test {
namespace {

// A draw grid that records the cells it was asked to draw and fills them
// with one colour.
class TRecGrid : public TDrawGridVx {
 public:
  // Without scroll bars the cells get the whole window, which the fixed pixel positions in these
  // tests rely on.
  explicit TRecGrid(TComponent* AOwner) : TDrawGridVx(AOwner) {
    HorzScrollBar()->SetVisibleMode(sbNeverShowVx);
    VertScrollBar()->SetVisibleMode(sbNeverShowVx);
  }
  // The arguments of one DrawCell call, in the order the grid painted.
  struct TCell {
    Integer Col, Row;
    TRect R;
    TGridDrawState State;
  };
  std::vector<TCell> Cells;
  // Calls for the area without cells; a column or row of -1 means beyond the last one.
  std::vector<std::tuple<Integer, Integer, TRect>> Empty;
  // clNone hands drawing on to the draw grid, and with it to OnDrawCell or the placeholder text;
  // any other colour replaces both.
  TColor Fill = clNone;
  bool FocusedAnswer = false;
  using TDrawGridVx::SetOnColumnMoved;
  using TDrawGridVx::SetOnDrawCell;
  using TDrawGridVx::SetOnGetEditMask;
  using TDrawGridVx::SetOnGetEditText;
  using TDrawGridVx::SetOnSelectCell;
  using TDrawGridVx::SetOnSetEditText;
  using TDrawGridVx::SetOnTopLeftChanged;
  // Records first, so a cell is logged whichever way it is then drawn. A flat fill makes grid
  // lines easy to tell from cell content.
  void DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) override {
    Cells.push_back({ACol, ARow, ARect, AState});
    if (Fill != clNone) {
      Canvas()->Brush()->SetColor(Fill);
      Canvas()->FillRect(ARect);
    } else {
      TDrawGridVx::DrawCell(ACol, ARow, ARect, AState);
    }
  }
  void DrawEmptyAreaCell(Integer ACol, Integer ARow, const TRect& ARect) override {
    Empty.emplace_back(ACol, ARow, ARect);
    TDrawGridVx::DrawEmptyAreaCell(ACol, ARow, ARect);
  }
  // Answers from a field, so the focused draw state can be tested without moving the real focus.
  bool Focused() const override { return FocusedAnswer; }
  // Returns the first record of the cell, or null if it was not drawn. The pointer goes into
  // Cells, so the next paint makes it stale.
  const TCell* Find(Integer C, Integer R) const {
    for (const TCell& X : Cells)
      if (X.Col == C && X.Row == R) return &X;
    return nullptr;
  }
  // Empties both logs before asking for a paint, so that they describe this paint alone.
  void PaintNow() {
    Cells.clear();
    Empty.clear();
    Invalidate();
    ProcessPendingMessages();
  }
};

class GridPaintTest : public GridWindowTest {
 protected:
  TRecGrid* G = nullptr;
  void SetUp() override {
    // Must come first, because MakeGrid belongs to the base fixture.
    GridWindowTest::SetUp();
    G = MakeGrid<TRecGrid>(300, 120);
  }
};

// The 36 cells are 6 columns of 50 by 6 rows of 20, which fill 300 x 120 exactly.
TEST_F(GridPaintTest, EveryVisibleCellOnceAndNothingWhileLocked) {
  G->PaintNow();
  EXPECT_EQ(G->Cells.size(), 36u);
  G->LockPaint();
  G->PaintNow();
  EXPECT_TRUE(G->Cells.empty());
  G->UnlockPaint();
  // Only messages are processed here, with no Invalidate, so the second set of 36 cells can come
  // from nothing but the unlock.
  ProcessPendingMessages();
  EXPECT_EQ(G->Cells.size(), 36u) << "the last unlock repaints what was left out";
}

TEST_F(GridPaintTest, DrawStatesOfCurrentSelectedAndFixedCells) {
  G->SetCol(2);
  G->SetRow(2);
  G->PaintNow();
  // Dereferences without a check, so it may be asked only about cells the last paint drew.
  const auto State = [&](Integer C, Integer R) { return G->Find(C, R)->State; };
  EXPECT_EQ(State(2, 2), (TGridDrawState{gdSelected, gdCurrent}));
  EXPECT_EQ(State(0, 3), TGridDrawState{gdFixed});
  EXPECT_EQ(State(3, 3), TGridDrawState());
  // Focus and row selection are switched on together. The current cell gains both states, while
  // its neighbour in the same row gets gdRowSelected alone and not gdSelected.
  G->FocusedAnswer = true;
  G->SetOptions(G->Options() + goRowSelectVx);
  G->PaintNow();
  EXPECT_EQ(State(2, 2), (TGridDrawState{gdSelected, gdCurrent, gdFocused, gdRowSelected}));
  EXPECT_EQ(State(3, 2), TGridDrawState{gdRowSelected});
}

TEST_F(GridPaintTest, ZeroWidthColumnsNeverReachDrawCell) {
  G->SetColWidths(2, 0);
  G->PaintNow();
  EXPECT_EQ(G->Find(2, 1), nullptr);
  // The neighbour was drawn, so the missing cell is not just a paint that never ran.
  EXPECT_NE(G->Find(3, 1), nullptr);
}

// A cell's lines lie inside its own span, on the last pixel column and row: 149 and 59 for cell
// (2, 2). White is used as the fill because neither line colour matches it.
TEST_F(GridPaintTest, LinesAndCornerPixel) {
  G->Fill = clWhite;
  G->PaintNow();
  const TColor Bright = G->GridLineColors()->GetBrightColor();
  const TColor Dark = G->GridLineColors()->GetDarkColor();
  // Data cell (2, 2) spans 100..150 x 40..60; its lines are bright.
  EXPECT_EQ(At(149, 50), Bright);
  EXPECT_EQ(At(120, 59), Bright);
  EXPECT_EQ(At(149, 59), Bright);
  EXPECT_EQ(At(120, 50), clWhite);
  // The last fixed column's right line is dark and darker, so it takes the corner.
  EXPECT_EQ(At(49, 50), Dark);
  EXPECT_EQ(At(49, 59), Dark);
}

// The usual silver lines would vanish on a silver grid, so gray takes over, and silver returns
// with the window colour. Comparing RGB values keeps system colour constants out of the result.
TEST_F(GridPaintTest, BrightLinesStayVisibleOnSilver) {
  G->SetColor(clSilver);
  EXPECT_EQ(ColorToRGB(G->GridLineColors()->GetBrightColor()), ColorToRGB(clGray));
  G->SetColor(clWindow);
  EXPECT_EQ(ColorToRGB(G->GridLineColors()->GetBrightColor()), ColorToRGB(clSilver));
}

TEST_F(GridPaintTest, ContraColumnStartsAfterItsBoundaryLine) {
  G->SetBounds(0, 0, 400, 120);
  G->SetContraColCount(1);
  G->Fill = clWhite;
  G->PaintNow();
  const Integer CS = G->HorzAxis()->ContraStart();
  // 51 is the 50 pixel column plus one pixel for its boundary line, so the line is at 349 and the
  // cell starts at 350.
  ASSERT_EQ(CS, 400 - 51);
  // The six ordinary columns are 0 to 5, so the contra column comes next as 6.
  const auto* C = G->Find(6, 2);
  ASSERT_NE(C, nullptr);
  EXPECT_EQ(C->R.Left, CS + 1);
  EXPECT_EQ(At(CS, 50), G->GridLineColors()->GetDarkColor());
  EXPECT_TRUE(C->State.Contains(gdFixed));
}

TEST_F(GridPaintTest, EmptyAreaRightAndBelowTheData) {
  // The cells cover only 300 x 120 of this, leaving a strip to the right and one below.
  G->SetBounds(0, 0, 400, 200);
  G->PaintNow();
  std::set<std::pair<Integer, Integer>> Seen;
  // The set folds repeated calls for the same pair; the test asks which areas were reported, not
  // how often.
  for (auto& [C, R, Rect] : G->Empty) Seen.insert({C, R});
  // Right of a row the column is -1, below a column the row is -1, and the corner past both has -1
  // twice.
  EXPECT_TRUE(Seen.count({-1, 0}));
  EXPECT_TRUE(Seen.count({-1, 3}));
  EXPECT_TRUE(Seen.count({-1, -1}));
  EXPECT_TRUE(Seen.count({0, -1}));
  EXPECT_TRUE(Seen.count({4, -1}));
  EXPECT_EQ(At(350, 50), ColorToRGB(clWindow));
  EXPECT_EQ(At(100, 150), ColorToRGB(clWindow));
}

TEST_F(GridPaintTest, OutBoundaryMarginsUseTheFixedColour) {
  G->SetFixedColor(clLime);
  // The margin pushes the title row down to y 10, and y 5 shows the colour of the margin itself.
  G->OutBoundaryData()->SetTopIndent(10);
  G->PaintNow();
  EXPECT_EQ(At(150, 5), clLime);
  EXPECT_EQ(G->Find(0, 0)->R.Top, 10);
}

TEST_F(GridPaintTest, PlaceholderTextWithoutHandler) {
  G->PaintNow();
  ASSERT_NE(G->Find(3, 4), nullptr);
  // The placeholder writes "col:row" in dark text on the window colour.
  const TRect R = G->Find(3, 4)->R;
  Integer Dark = 0;
  for (Integer Y = R.Top; Y < R.Bottom; ++Y)
    for (Integer X = R.Left; X < R.Right; ++X) {
      const TColor P = At(X, Y);
      // A pixel counts as dark when its three channels add up to less than 200, which leaves room
      // for smoothed glyph edges.
      if ((P & 0xFF) + ((P >> 8) & 0xFF) + ((P >> 16) & 0xFF) < 200) ++Dark;
    }
  EXPECT_GT(Dark, 5);
}

// The handler gets device coordinates with Left below Right. Logically the cell without its line
// is 50 to 99; mirrored in 300 pixels that is 201 to 250, with the line on the left at 200.
TEST_F(GridPaintTest, HandlerGetsUnmirroredRectsInRightToLeft) {
  G->SetBiDiMode(bdRightToLeft);
  G->SetBounds(0, 0, 300, 120);
  G->UpdateBoundaries();
  std::map<std::pair<Integer, Integer>, TRect> Got;
  G->SetOnDrawCell([&](TObject*, Integer C, Integer R, TRect Rect, TGridDrawState) {
    Got[{C, R}] = Rect;
    G->Canvas()->Brush()->SetColor(C == 1 && R == 1 ? clRed : clWhite);
    G->Canvas()->FillRect(Rect);
  });
  // The fill must stay off, or the record grid would paint the cell itself and the handler would
  // never run.
  G->Fill = clNone;
  G->PaintNow();
  ASSERT_TRUE(Got.count({1, 1}));
  // Column 1 spans 50..100 logically, 200..250 on the device.
  const TRect R = Got[{1, 1}];
  EXPECT_EQ(R.Left, 201);
  EXPECT_EQ(R.Right, 250);
  EXPECT_EQ(At(220, 30), clRed);
  // x 80 is where column 1 would be without mirroring.
  EXPECT_NE(At(80, 30), clRed);
}

// Calls the overridable methods directly, without mouse or editor, and checks that each passes its
// arguments to its event. The edit text encodes the cell: column 4, row 2 gives 4 * 10 + 2 = 42.
TEST_F(GridPaintTest, DrawGridEventsByDirectCalls) {
  std::vector<std::string> Log;
  G->SetOnSelectCell([&](TObject*, Integer C, Integer R, bool& Can) { Can = !(C == 2 && R == 3); });
  G->SetOnGetEditText([&](TObject*, Integer C, Integer R, String& V) { V = std::to_string(C * 10 + R); });
  G->SetOnGetEditMask([&](TObject*, Integer, Integer, String& V) { V = "999"; });
  G->SetOnSetEditText([&](TObject*, Integer C, Integer, const String& V) { Log.push_back(std::to_string(C) + V); });
  G->SetOnColumnMoved([&](TObject*, Integer F, Integer T) { Log.push_back("moved" + std::to_string(F) + std::to_string(T)); });
  G->SetOnTopLeftChanged([&](TObject*) { Log.push_back("topleft"); });
  EXPECT_TRUE(G->SelectCell(1, 1));
  EXPECT_FALSE(G->SelectCell(2, 3));
  EXPECT_EQ(G->GetEditText(4, 2), "42");
  EXPECT_EQ(G->GetEditMask(4, 2), "999");
  G->SetEditText(3, 1, "x");
  G->MoveColumn(1, 3);
  G->TopLeftChanged();
  EXPECT_EQ(Log, (std::vector<std::string>{"3x", "moved13", "topleft"}));
  EXPECT_EQ(G->Col(), 1) << "the base ColumnMoved does not adjust the current column";
  Integer C = 0, R = 0;
  G->MouseToCell(299, 119, C, R);
  // A point outside the grid yields -1 for both indexes, overwriting what the call before left in
  // them.
  G->MouseToCell(-5, -5, C, R);
  EXPECT_EQ(C, -1);
  EXPECT_EQ(R, -1);
  EXPECT_TRUE(G->HorzScrollBar()->SmoothStep());
  EXPECT_FALSE(G->VertScrollBar()->SmoothStep());
}

TEST_F(GridPaintTest, ScrollingRepaintsAndReportsTheOldPosition) {
  // Logs the arguments of each position change, which are the position before the change and not
  // the new one.
  struct TPosGrid : TRecGrid {
    using TRecGrid::TRecGrid;
    std::vector<std::pair<Int64, Int64>> Old;
    void RolPosChanged(Int64 X, Int64 Y) override {
      Old.emplace_back(X, Y);
      TRecGrid::RolPosChanged(X, Y);
    }
  };
  // Hides the fixture's grid, so the two do not share the screen.
  G->SetVisible(false);
  auto* P = MakeGrid<TPosGrid>(300, 120);
  P->SetDefaultRowHeight(30);
  // At 30 pixels a row this makes about 3,000,000,000 pixels, enough to scroll past 2^31.
  P->SetRowCount(100000001);
  // The cast comes before the shift, since 1 << 31 does not fit a 32-bit signed integer.
  P->SetRolStartVisPosY((Int64(1) << 31) + 10);
  P->SetRolStartVisPosY(((Int64(1) << 31) + 10) + 30);
  ASSERT_EQ(P->Old.size(), 2u);
  // Entry 0 holds the position before the first change; entry 1 holds what the first change set.
  EXPECT_EQ(P->Old[1].second, ((Int64(1) << 31) + 10)) << "the old position is kept whole past 2^31";
  P->PaintNow();
  ASSERT_FALSE(P->Cells.empty());
  const auto* First = P->Find(1, P->TopRow());
  ASSERT_NE(First, nullptr);
  // The position 2147483688 is 30 * 71582789 + 18, so the top row is partly scrolled out and
  // starts that much above the fixed boundary.
  EXPECT_EQ(First->R.Top, P->VertAxis()->FixedBoundary() - P->VertAxis()->RolStartVisCelOfst());
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

class GridPanelLayoutTest : public GridWindowTest {};

// With both bars shown, where the grip corner puts the three panels.
TEST_F(GridPanelLayoutTest, HorizontalBarEndsAtTheVerticalPanel) {
  // The grid is 300 x 200 and a bar 17 thick, hence 283 and 183. With the grip at the bottom right
  // the corner panel takes the square where the bars meet. Otherwise the vertical bar runs the
  // full height and the corner panel is empty; a grip at the bottom left also makes the horizontal
  // bar start at 17.
  struct Case {
    TSizeGripPosition Grip;
    TRect Horz, Vert, Corner;
  } Cases[] = {
      {sgpBottomRight, TRect(0, 183, 283, 200), TRect(283, 0, 300, 183), TRect(283, 183, 300, 200)},
      {sgpBottomLeft, TRect(17, 183, 283, 200), TRect(283, 0, 300, 200), TRect(300, 200, 300, 200)},
      {sgpTopLeft, TRect(0, 183, 283, 200), TRect(283, 0, 300, 200), TRect(300, 200, 300, 200)},
  };
  for (const Case& C : Cases) {
    auto* G = MakeGrid<TDrawGridVx>(300, 200);
    // Fixes the thickness, so the expected rectangles do not depend on a system setting.
    G->SetScrollBarSize(17);
    G->SetColCount(20);
    G->SetRowCount(40);
    G->SetSizeGripPostion(C.Grip);
    G->UpdateBoundaries();
    ASSERT_TRUE(G->HorzScrollBarIsShowing());
    ASSERT_TRUE(G->VertScrollBarIsShowing());
    EXPECT_EQ(G->HorzScrollBarPanelControl()->BoundsRect(), C.Horz) << C.Grip;
    EXPECT_EQ(G->VertScrollBarPanelControl()->BoundsRect(), C.Vert) << C.Grip;
    EXPECT_EQ(G->CornerScrollBarPanelControl()->BoundsRect(), C.Corner) << C.Grip;
    EXPECT_EQ(G->ExtraSizeGripControl()->Visible(), C.Grip != sgpBottomRight);
    // The bar shows the axis: range and page of the scrolling rows.
    TScrollBar* V = G->VertScrollBarPanelControl()->ScrollBar();
    // One of the 40 rows is fixed, so 39 rows of 20 scroll. Positions count from 0, which makes
    // the maximum 780 - 1 = 779.
    EXPECT_EQ(V->Max(), 39 * 20 - 1);
    EXPECT_EQ(V->PageSize(), G->VertAxis()->RolClientLen());
    delete G;
    // Takes the deleted grid off the list as well, leaving no dangling pointer there for the next
    // case.
    Owned.clear();
  }
}

}  // namespace
}  // namespace vx::test

#include "toolctrls/tests/ToolCtrlsTestSupport.h"

namespace vx::test {
namespace {

class GridBufferedTest : public GridWindowTest {};

TEST_F(GridBufferedTest, ThemesPaintThroughAMemoryBitmap) {
  // Themes stay on until the end of the test.
  TThemeScope Themes;
  auto* G = MakeGrid<TDrawGridVx>(300, 120);
  G->HorzScrollBar()->SetVisibleMode(sbNeverShowVx);
  G->VertScrollBar()->SetVisibleMode(sbNeverShowVx);
  G->Invalidate();
  Drain();
  EXPECT_TRUE(G->BufferedPaint());
  EXPECT_EQ(At(20, 5), ColorToRGB(clMoneyGreen)) << "the fixed placeholder reached the screen";
  EXPECT_EQ(At(49, 5), ColorToRGB(G->GridLineColors()->GetDarkColor()));
  G->SetBufferedPaint(false);
  GridVxDebugDraw() = true;
  G->Invalidate();
  Drain();
  // The switch is global, so it is put back at once and later grids paint as usual.
  GridVxDebugDraw() = false;
  EXPECT_FALSE(G->BufferedPaint()) << "debug drawing never buffers";
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

// A grid whose cells write their text left-justified through WriteCellText.
class TTextGrid : public TDrawGridVx {
 public:
  using TDrawGridVx::TDrawGridVx;
  // Only cell (1, 1) gets text. White ground and black letters let the test find the text by
  // looking for pixels that are not white.
  void DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState) override {
    Canvas()->Brush()->SetColor(clWhite);
    Canvas()->Font()->SetColor(clBlack);
    WriteCellText(Canvas(), ARect, true, 2, 2, ACol == 1 && ARow == 1 ? "WWW" : "", taLeftJustify, tlTop, false,
                  false, 0, 0, false);
  }
};

class GridTextTest : public GridWindowTest {};

TEST_F(GridTextTest, LeftJustifiedTextSitsAtTheRightEdgeInRightToLeft) {
  for (bool RTL : {false, true}) {
    auto* G = MakeGrid<TTextGrid>(300, 120);
    G->HorzScrollBar()->SetVisibleMode(sbNeverShowVx);
    G->VertScrollBar()->SetVisibleMode(sbNeverShowVx);
    if (RTL) G->SetBiDiMode(bdRightToLeft);
    G->UpdateBoundaries();
    G->Invalidate();
    Drain();
    // Cell (1, 1) is 50..100 logically; mirrored it is 200..250 on screen.
    const Integer L = RTL ? 200 : 50;
    // Starting values outside every possible x; if Right is still -1 after the scan, no text was
    // found.
    Integer Left = 1000, Right = -1;
    // Stops one pixel short of the cell's end, because left to right the last pixel column is the
    // grid line. The rows 22 to 37 keep clear of the lines above and below.
    for (Integer X = L; X < L + 49; ++X)
      for (Integer Y = 22; Y < 38; ++Y)
        if (At(X, Y) != clWhite) {
          Left = std::min(Left, X);
          Right = std::max(Right, X);
        }
    ASSERT_GE(Right, 0) << RTL;
    // Each direction judges only the edge the text should touch: beyond x 240 when mirrored,
    // before x 56 otherwise.
    if (RTL) {
      EXPECT_GT(Right, L + 40) << "text at the cell's right edge";
    } else {
      EXPECT_LT(Left, L + 6) << "text at the cell's left edge";
    }
    delete G;
    Owned.clear();
  }
}

}  // namespace
}  // namespace vx::test
