// The data grid's grid lines: which line of which area is drawn and in which
// colour, the outer frame, zero-width columns and lines in the fill style
// of the titles; and which cells get a 3-D frame.

#include <gtest/gtest.h>

#include "dbgrid/tests/PaintTestSupport.h"

namespace vx::test {
namespace {

// Examines grid lines in two ways: LineOf is asked whether a border of a cell has a line and in
// which colour, and pixels are read from a snapshot. SetUp only opens a table of 30 records; a
// test builds its grid with Make, changes line settings on it, and calls Snapshot before it reads
// pixels. With the recorder's pass-through off, cell interiors keep the KUnpainted marker, so a
// line pixel can be told from the area left to a painter. The last test asks CellHave3DRect
// instead, with no painting involved.
class GridPaintLines : public GridPaintFixture {
 protected:
  void SetUp() override {
    GridPaintFixture::SetUp();
    OpenTable(30);
  }
  // The widths are set after MakeGrid returns, so a column width chosen in Prepare would be
  // overwritten with 60. A test that needs another width sets it after this call, as the
  // zero-width test does.
  TPaintRecordingGrid* Make(const std::function<void(TPaintRecordingGrid*)>& Prepare = nullptr) {
    auto* G = MakeGrid<TPaintRecordingGrid>(400, 240, Prepare);
    G->PassThrough = false;
    for (Integer I = 0; I < G->Columns()->Count(); ++I) G->Columns()->Columns(I)->SetWidth(60);
    ProcessPendingMessages();
    return G;
  }
  // Reads the fixture's Grid, so it can be used only once Make has run.
  Integer Top() { return Grid->TopDataOffset(); }
};

TEST_F(GridPaintLines, AZeroWidthColumnNeverShowsVerticalLines) {
  auto* G = Make([](TPaintRecordingGrid* G) { G->SetFooterRowCount(1); });
  G->Columns()->Columns(1)->SetWidth(0);
  ProcessPendingMessages();
  // Raw columns count the indicator too: with an indicator offset of 1, Columns(1) is raw column
  // 2.
  const Integer Zero = 1 + G->IndicatorOffset();
  // Guards the premise: had the grid raised the width, the checks below would look at an ordinary
  // column.
  ASSERT_EQ(G->Columns()->Columns(1)->Width(), 0);
  G->GridLineParams()->SetDataVertColor(clRed);
  Snapshot();
  const TRect Cell = CellBox(Zero, Top() + 2);
  EXPECT_NE(At(Cell.Left, Cell.Top + 4), RGBOf(clRed)) << "no line where the column would be";
  // The neighbour's red line proves that vertical lines are being painted at all, so the missing
  // one above means something.
  EXPECT_EQ(At(CellBox(Zero + 1, Top() + 2).Right - 1, Cell.Top + 4), RGBOf(clRed));
  // Switches on further sources of vertical lines, the frame, titles, footer and extended lines,
  // so that the loop over FullRowCount, which takes in the title and footer rows, would catch any
  // that ignores the zero width.
  G->GridLineParams()->SetGridBoundaries(true);
  G->TitleParams()->SetVertLines(true);
  G->FooterParams()->SetVertLines(true);
  G->SetOptionsVx(G->OptionsVx() + dghExtendVertLines);
  for (Integer R = 0; R < G->FullRowCount(); ++R)
    for (const TGridCellBorderTypeVx B : {cbtLeftVx, cbtRightVx}) EXPECT_FALSE(G->LineOf(Zero, R, B)) << R;
  // Its neighbours keep theirs.
  EXPECT_TRUE(G->LineOf(Zero - 1, Top(), cbtRightVx));
  EXPECT_TRUE(G->LineOf(Zero + 1, Top(), cbtRightVx));
}

TEST_F(GridPaintLines, BorderInFillStyleLeavesTitlesOfDataColumnsWithoutLines) {
  auto* G = Make();
  G->TitleParams()->SetVertLines(true);
  G->TitleParams()->SetHorzLines(true);
  ASSERT_TRUE(G->LineOf(1, 0, cbtRightVx)) << "title lines show before";
  G->TitleParams()->SetBorderInFillStyle(true);
  // Starts behind the indicator columns, because their title follows a different rule, checked
  // after the loop.
  for (Integer C = G->IndicatorOffset(); C < G->ColCount(); ++C) {
    EXPECT_FALSE(G->LineOf(C, 0, cbtRightVx)) << C;
    EXPECT_FALSE(G->LineOf(C, 0, cbtBottomVx)) << C;
  }
  EXPECT_TRUE(G->LineOf(0, 0, cbtRightVx)) << "the indicator's title keeps its vertical line";
  EXPECT_FALSE(G->LineOf(0, 0, cbtBottomVx));
  // On the pixels: the title cell reaches its right edge, the indicator's does not.
  Snapshot();
  const TRect Title = CellBox(2, 0);
  // No line takes the last pixel column, so the marker reaches right up to Right - 1.
  EXPECT_EQ(At(Title.Right - 1, Title.Top + 3), KUnpainted);
  const TRect Ind = CellBox(0, 0);
  EXPECT_NE(At(Ind.Right - 1, Ind.Top + 3), KUnpainted);
}

// One line query and what it gives.
struct TLineCase {
  const char* Name;
  // Runs on a grid fresh from Make, so a case states only what differs from the defaults.
  std::function<void(TPaintRecordingGrid*)> Setup;
  // Raw column (-1: the last column) and row (-1: the first data row).
  Integer Col, Row;
  TGridCellBorderTypeVx Border;
  bool Drawn;
  TColor Color;  // clDefault: not checked
};

TEST_F(GridPaintLines, LineRulesOfTheAreas) {
  const TLineCase Cases[] = {
      {"data line in its own colour", [](TPaintRecordingGrid* G) { G->GridLineParams()->SetDataVertColor(clRed); }, 2,
       -1, cbtRightVx, true, clRed},
      {"data lines off", [](TPaintRecordingGrid* G) { G->GridLineParams()->SetDataHorzLines(false); }, 2, -1,
       cbtBottomVx, false, clDefault},
      {"title vertical lines off", [](TPaintRecordingGrid* G) { G->TitleParams()->SetVertLines(false); }, 2, 0,
       cbtRightVx, false, clDefault},
      {"title vertical colour", [](TPaintRecordingGrid* G) {
         // The lines are switched on explicitly so that the colour check does not depend on the
         // default visibility.
         G->TitleParams()->SetVertLines(true);
         G->TitleParams()->SetVertLineColor(clBlue);
       }, 2, 0, cbtRightVx, true, clBlue},
      {"indicator horizontal lines off", [](TPaintRecordingGrid* G) { G->IndicatorParams()->SetHorzLines(false); }, 0,
       -1, cbtBottomVx, false, clDefault},
      {"indicator vertical colour", [](TPaintRecordingGrid* G) {
         G->IndicatorParams()->SetVertLines(true);
         G->IndicatorParams()->SetVertLineColor(clGreen);
       }, 0, -1, cbtRightVx, true, clGreen},
      {"outer frame of the data rows takes the boundary colour", [](TPaintRecordingGrid* G) {
         G->GridLineParams()->SetGridBoundaries(true);
         G->GridLineParams()->SetDataBoundaryColor(clMaroon);
       }, -1, -1, cbtRightVx, true, clMaroon},
      {"a boundary colour of clNone draws no frame", [](TPaintRecordingGrid* G) {
         G->GridLineParams()->SetGridBoundaries(true);
         G->GridLineParams()->SetDataBoundaryColor(clNone);
         // Ordinary vertical lines go off as well; otherwise one of them could account for a line
         // at the last column's right edge.
         G->GridLineParams()->SetDataVertLines(false);
       }, -1, -1, cbtRightVx, false, clDefault},
      {"a line colour of clNone is no line", [](TPaintRecordingGrid* G) {
         G->GridLineParams()->SetDataVertColor(clNone);
       }, 2, -1, cbtRightVx, false, clDefault},
  };
  for (const TLineCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // Each case gets its own grid, so settings of an earlier case cannot leak into a later one.
    auto* G = Make();
    C.Setup(G);
    // Resolves the -1 placeholders against the live grid: Col 2 with Row -1 asks raw column 2 in
    // the first data row, while Col -1 picks the last column, where the outer frame runs.
    const Integer Col = C.Col < 0 ? G->ColCount() - 1 : C.Col;
    const Integer Row = C.Row < 0 ? G->TopDataOffset() : C.Row;
    // Starts as clNone, so a LineOf that reports a line without filling in its colour fails the
    // colour check.
    TColor Got = clNone;
    EXPECT_EQ(G->LineOf(Col, Row, C.Border, &Got), C.Drawn);
    if (C.Drawn && C.Color != clDefault) {
      EXPECT_EQ(Got, C.Color);
    }
    // The fixture's two pointers refer to this same grid and would dangle after the delete, so
    // both are cleared before the next Make. The checks above are EXPECT, not ASSERT, so a failing
    // case still gets here.
    delete G;
    Grid = nullptr;
    Recorder = nullptr;
  }
}

TEST_F(GridPaintLines, DataLinePixelsTakeTheirColour) {
  auto* G = Make();
  G->GridLineParams()->SetDataVertColor(clRed);
  G->GridLineParams()->SetDataHorzColor(clBlue);
  Snapshot();
  const TRect Cell = CellBox(2, Top() + 1);
  // Right and Bottom are exclusive, and the line takes the last pixel inside them: a cell spanning
  // 100 to 160 has its vertical line at 159.
  EXPECT_EQ(At(Cell.Right - 1, Cell.Top + 4), RGBOf(clRed));
  EXPECT_EQ(At(Cell.Left + 5, Cell.Bottom - 1), RGBOf(clBlue));
  EXPECT_EQ(At(Cell.Left + 5, Cell.Top + 4), KUnpainted) << "inside is the painter's";
}

TEST_F(GridPaintLines, WithoutRowsOfOtherHeightsTheLastVisibleRowIsTheLastRow) {
  // Frame of the last data row when the empty space below shows no lines.
  auto* G = Make();
  G->GridLineParams()->SetGridBoundaries(true);
  G->GridLineParams()->SetVertEmptySpaceStyle(dessNonVx);
  // With the ordinary horizontal lines off, a bottom line can come only from the frame, and purple
  // identifies it.
  G->GridLineParams()->SetDataHorzLines(false);
  G->GridLineParams()->SetDataBoundaryColor(clPurple);
  TColor C = clNone;
  EXPECT_TRUE(G->LineOf(2, G->RowCount() - 1, cbtBottomVx, &C));
  EXPECT_EQ(C, clPurple);
  // The row above stays without a line, which shows that the frame closes the last row alone.
  EXPECT_FALSE(G->LineOf(2, G->RowCount() - 2, cbtBottomVx));
}


// Group rows: a header, two records and a group footer, then a second
// header with one record. Header rows carry no inner lines; a record before
// a footer or a header, and the last record, close with a line; the first
// visible column never has a bottom line in record and footer rows.
TEST_F(GridPaintLines, GroupRowsDecideTheirOwnLines) {
  auto* G = Make();
  TDBGridVxDataGroupsVx* Groups = G->DataGrouping();
  Groups->SetActive(true);
  auto* Level = static_cast<TDBGridVxDataGroupLevelVx*>(Groups->GroupLevels()->Add());
  Level->SetColumnName(G->Columns()->Columns(1)->GetName());
  ASSERT_TRUE(Groups->IsGroupingWorksWithLevel());
  TGridGroupDataTreeVx* Tree = Groups->GroupDataTree();
  // Drops whatever nodes the tree holds, so that the rows come solely from the nodes added below.
  Tree->Clear();
  // Appends a node under Parent, or at the top level for nullptr. Only header nodes are given the
  // group level.
  const auto Node = [&](TGroupDataTreeNodeVx* Parent, TGroupDataTreeNodeTypeVx Kind) {
    auto* N = static_cast<TGroupDataTreeNodeVx*>(Tree->AddChild("", Parent, nullptr));
    N->SetNodeType(Kind);
    if (Kind == dntDataGroupVx) N->SetDataGroupLevel(Level);
    return N;
  };
  // Counted from the first data row, the finished tree gives: 0 first header, 1 and 2 its records,
  // 3 its footer, 4 second header, 5 its record. Both headers are expanded so that their children
  // take up rows; the AreaRow values below rely on this layout.
  TGroupDataTreeNodeVx* G1 = Node(nullptr, dntDataGroupVx);
  Node(G1, dntDataSetRecordVx);
  Node(G1, dntDataSetRecordVx);
  Node(G1, dntDataGroupFooterVx);
  G1->SetExpanded(true);
  TGroupDataTreeNodeVx* G2 = Node(nullptr, dntDataGroupVx);
  Node(G2, dntDataSetRecordVx);
  G2->SetExpanded(true);
  // With the data lines off, a bottom line found below must come from the group rules. The colour
  // is set all the same, because the closing lines still use it.
  G->GridLineParams()->SetDataHorzLines(false);
  G->GridLineParams()->SetDataHorzColor(clBlue);
  // Mid lies two columns past the first visible one, clear of that column's special rule.
  const Integer Top = G->TopDataOffset(), Mid = G->IndicatorOffset() + 2, First = G->IndicatorOffset();
  struct TCase {
    const char* Name;
    // AreaRow counts from the first data row, so 5 stands for raw row Top + 5.
    Integer Col, AreaRow;
    TGridCellBorderTypeVx Border;
    bool Drawn;
  };
  const TCase Cases[] = {
      {"record before a record keeps the data rule", Mid, 1, cbtBottomVx, false},
      {"record before the group footer closes", Mid, 2, cbtBottomVx, true},
      {"footer before the next header", Mid, 3, cbtBottomVx, true},
      {"last record closes without the outer frame", Mid, 5, cbtBottomVx, true},
      {"first visible column of a record row never", First, 2, cbtBottomVx, false},
      {"first visible column of a footer row never", First, 3, cbtBottomVx, false},
  };
  for (const TCase& C : Cases) EXPECT_EQ(G->LineOf(C.Col, Top + C.AreaRow, C.Border), C.Drawn) << C.Name;
  TColor Color = clNone;
  ASSERT_TRUE(G->LineOf(Mid, Top + 5, cbtBottomVx, &Color));
  EXPECT_EQ(Color, clBlue);
  // With every data line on, a header row still has no inner lines.
  G->GridLineParams()->SetDataHorzLines(true);
  G->GridLineParams()->SetDataVertLines(true);
  EXPECT_FALSE(G->LineOf(Mid, Top, cbtBottomVx));
  EXPECT_FALSE(G->LineOf(Mid, Top, cbtRightVx));
  EXPECT_TRUE(G->LineOf(Mid, Top + 1, cbtBottomVx)) << "a record row has them";
  EXPECT_TRUE(G->LineOf(Mid, Top + 1, cbtRightVx));
  EXPECT_TRUE(G->LineOf(G->ColCount() - 1, Top, cbtRightVx)) << "the header's right end with data lines";
}

// ---------------------------------------------------------------------------
// 3-D frames

struct T3DCase {
  const char* Name;
  // The 3-D options added to a base that has none of the four.
  TDBGridVxOptions Extra;
  // 0 title, 1 filter row, 2 data row, 3 footer row
  Integer Which;
  Integer Col;
  TGridDrawState State;
  bool Expected;
};

TEST_F(GridPaintLines, WhichCellsGetA3DFrame) {
  auto* G = Make([](TPaintRecordingGrid* G) {
    G->SetFooterRowCount(1);
    G->STFilter()->SetVisible(true);
    // Makes raw column 1 the frozen one; raw column 3, used by most cases, lies beyond it.
    G->SetFrozenCols(1);
  });
  // Indexed by Which. The filter row sits directly above the first data row, and the footer comes
  // right after the last row that RowCount counts, so its raw row equals RowCount.
  const Integer Rows[] = {0, G->TopDataOffset() - 1, G->TopDataOffset() + 1, G->RowCount()};
  const TGridDrawState Fixed{gdFixed};
  const T3DCase Cases[] = {
      {"title with fixed 3-D", {dghFixed3D}, 0, 3, Fixed, true},
      {"title without", {}, 0, 3, Fixed, false},
      {"indicator with fixed 3-D", {dghFixed3D}, 2, 0, Fixed, true},
      {"filter cell under the titles never", {dghFixed3D}, 1, 3, Fixed, false},
      {"indicator's filter cell keeps it", {dghFixed3D}, 1, 0, Fixed, true},
      {"data cell with data 3-D", {dghData3D}, 2, 3, TGridDrawState(), true},
      {"data cell without", {}, 2, 3, TGridDrawState(), false},
      {"footer with footer 3-D", {dghFooter3D}, 3, 3, Fixed, true},
      {"frozen column with frozen 3-D", {dghFrozen3D}, 2, 1, TGridDrawState(), true},
      {"column after the frozen ones", {dghFrozen3D}, 2, 3, TGridDrawState(), false},
  };
  // Removes all four 3-D options first, so a case with an empty Extra really has none and any
  // other case shows the effect of its single option.
  const TDBGridVxOptions Base = G->OptionsVx() - TDBGridVxOptions{dghFixed3D, dghFrozen3D, dghFooter3D, dghData3D};
  for (const T3DCase& C : Cases) {
    G->SetOptionsVx(Base + C.Extra);
    EXPECT_EQ(G->CellHave3DRect(C.Col, Rows[C.Which], C.State), C.Expected) << C.Name;
  }
}

}  // namespace
}  // namespace vx::test
