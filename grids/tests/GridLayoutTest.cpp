// The grid control's structure, options, layout, geometry and hit testing,
// on windowless grids (their client is their size).

#include <gtest/gtest.h>

#include "grids/GridsVx.h"
#include "platform/rtl/Exceptions.h"
#include "grids/tests/GridTestErrors.h"

namespace vx {
namespace {

using test::ErrorOf;

// A grid without scroll bars, laid out at the given size.
struct Grid : TCustomGridVx {
  // Hides both bars before the layout, so the whole W by H is available to cells. Boundaries are
  // then computed explicitly, since tests read them straight away.
  explicit Grid(Integer W = 400, Integer H = 200) : TCustomGridVx(nullptr) {
    HorzScrollBar()->SetVisibleMode(sbNeverShowVx);
    VertScrollBar()->SetVisibleMode(sbNeverShowVx);
    SetBounds(0, 0, W, H);
    UpdateBoundaries();
  }
  void Relayout() { UpdateBoundaries(); }
  // Returned by reference so that a test can set up a column drag without mouse input.
  Integer& SizingIndex() { return FSizingIndex; }
  Integer& SizingPos() { return FSizingPos; }
  Integer Moves = 0;
  // Counts the calls and does not pass them on to the base class.
  void ColumnMoved(Integer, Integer) override { ++Moves; }
};

TEST(GridStructure, NewGridDefaults) {
  TCustomGridVx G(nullptr);
  EXPECT_EQ(G.ColCount(), 6);
  EXPECT_EQ(G.RowCount(), 6);
  EXPECT_EQ(G.FixedColCount(), 1);
  // The default size holds the default cells exactly: 6 columns of 50 are 300 and 6 rows of 20 are
  // 120.
  EXPECT_EQ(G.Width(), 300);
  EXPECT_EQ(G.Height(), 120);
  // Compares the whole option set at once, so any change to a default option shows up here.
  EXPECT_EQ(GridOptionsToInt(G.Options()), 0x183FFu);
  EXPECT_EQ(G.DefaultColWidth(), 50);
  EXPECT_EQ(G.DefaultRowHeight(), 20);
  EXPECT_EQ(G.GridLineWidth(), 1);
  EXPECT_EQ(G.FixedColor(), clBtnFace);
  EXPECT_TRUE(G.TabStop());
  EXPECT_EQ(G.SizeGripPostion(), sgpBottomRight);
  // (-1, -1) means that no cell is hot.
  EXPECT_EQ(G.HotTrackCell(), GridCoord(-1, -1));
  EXPECT_FALSE(G.HorzScrollBar()->SmoothStep());
  EXPECT_TRUE(G.HorzScrollBar()->Tracking());
  EXPECT_EQ(G.HorzScrollBar()->VisibleMode(), sbAutoShowVx);
}

TEST(GridStructure, RowSelectDropsAlwaysShowEditor) {
  Grid G;
  // Both options are asked for in one assignment; row selection wins and the editor option is
  // dropped.
  G.SetOptions(G.Options() + goRowSelectVx + goAlwaysShowEditorVx);
  EXPECT_TRUE(G.Options().Contains(goRowSelectVx));
  EXPECT_FALSE(G.Options().Contains(goAlwaysShowEditorVx));
}

TEST(GridStructure, FrozenCountsAreChecked) {
  Grid G;
  G.SetFixedColCount(3);
  EXPECT_EQ(ErrorOf([&] { G.SetFrozenColCount(-1); }), "FrozenCelCount can't be less than 0");
  EXPECT_EQ(ErrorOf([&] { G.SetFrozenColCount(4); }), "FrozenCelCount can't be greater than FixedCelCount");
  // Neither refused call changed the count.
  EXPECT_EQ(G.FrozenColCount(), 0);
  G.SetFrozenColCount(2);
  G.SetFixedColCount(1);
  EXPECT_EQ(G.FrozenColCount(), 1) << "the frozen count follows a lower fixed count";
}

TEST(GridStructure, CellCountChangedKeepsTheCurrentCellInside) {
  Grid G;
  G.SetRowCount(20);
  G.SetRow(15);
  G.SetCol(4);
  G.SetRowCount(10);
  EXPECT_EQ(G.Row(), 9);
  // The current cell was (4, 15). With 10 rows the last one is 9, so the row is pulled in, the
  // column stays, and the anchor follows so that no stretched selection remains.
  EXPECT_EQ(G.AnchorCell(), GridCoord(4, 9));
  EXPECT_FALSE(G.IsMultiSelected());
}

TEST(GridStructure, DeleteColumnWithContraColumnsDeletesTheScrollingColumn) {
  Grid G;
  G.SetContraColCount(2);
  // Gives each of the 8 columns, 6 ordinary and 2 contra, a width of its own, so the widths show
  // which column went away.
  for (Integer I = 0; I < G.FullColCount(); ++I) G.SetColWidths(I, 10 + I);
  G.DeleteColumn(2);
  EXPECT_EQ(G.ColCount(), 5);
  EXPECT_EQ(G.ContraColCount(), 2);
  // Only 12, the width of column 2, is missing; the contra widths 16 and 17 remain at the end.
  const std::vector<Integer> Want{10, 11, 13, 14, 15, 16, 17};
  for (Integer I = 0; I < G.FullColCount(); ++I) EXPECT_EQ(G.ColWidths(I), Want[static_cast<size_t>(I)]) << I;
  EXPECT_EQ(G.Moves, 1);
}

TEST(GridStructure, DeleteRowOutsideTheScrollingRowsRaises) {
  Grid G;
  G.SetContraRowCount(1);
  // Row 0 is fixed, row 6 is the contra row behind rows 0 to 5, and -1 is no row.
  for (Integer Bad : {0, 6, -1}) {
    EXPECT_EQ(ErrorOf([&] { G.DeleteRow(Bad); }), "Grid index out of range") << Bad;
  }
  EXPECT_EQ(G.RowCount(), 6);
  G.DeleteRow(3);
  EXPECT_EQ(G.RowCount(), 5);
  // The paint lock is free again after both the refused and the successful deletions.
  EXPECT_FALSE(G.PaintLocked());
}

TEST(GridStructure, UnlockPaintNeverGoesBelowZero) {
  Grid G;
  // An unlock without a lock must not count down to -1: the next LockPaint would then only reach 0
  // and fail to lock.
  G.UnlockPaint();
  EXPECT_FALSE(G.PaintLocked());
  G.LockPaint();
  EXPECT_TRUE(G.PaintLocked());
  G.UnlockPaint();
  G.LockPaint();
  G.UnlockPaint();
  EXPECT_FALSE(G.PaintLocked());
}

TEST(GridStructure, ParameterObjectsRefuseAssignment) {
  Grid G, Other;
  // The parameter objects cannot be replaced through their setters; the attempt raises instead of
  // copying.
  EXPECT_THROW(G.SetGridLineColors(Other.GridLineColors()), Exception);
  EXPECT_THROW(G.SetSelectionDrawParams(Other.SelectionDrawParams()), Exception);
}

TEST(GridScrollBars, AssignCopiesEverySetting) {
  Grid A, B;
  B.VertScrollBar()->SetTracking(false);
  B.VertScrollBar()->SetVisibleMode(sbAlwaysShowVx);
  B.VertScrollBar()->SetSize(30);
  B.VertScrollBar()->SetSmoothStep(true);
  A.SetVertScrollBar(B.VertScrollBar());
  EXPECT_FALSE(A.VertScrollBar()->Tracking());
  EXPECT_EQ(A.VertScrollBar()->VisibleMode(), sbAlwaysShowVx);
  EXPECT_EQ(A.VertScrollBar()->Size(), 30);
  EXPECT_TRUE(A.VertScrollBar()->SmoothStep());
  EXPECT_EQ(A.VertScrollBar()->Kind(), sbVertical);
  // Only settings are copied. The bar keeps its own direction and still belongs to A, not to B.
  EXPECT_EQ(A.VertScrollBar()->Grid(), &A);
}

TEST(GridScrollBars, AutoShowAndTheLayout) {
  Grid G(300, 120);
  G.HorzScrollBar()->SetVisibleMode(sbAutoShowVx);
  G.SetScrollBarSize(17);
  EXPECT_FALSE(G.HorzScrollBar()->IsScrollBarShowing()) << "300 pixels of columns in 300";
  // Seven columns of 50 need 350 pixels, more than the 300 available, so the bar appears.
  G.SetColCount(7);
  EXPECT_TRUE(G.HorzScrollBar()->IsScrollBarShowing());
  // The horizontal bar takes its 17 pixels from the height, leaving 103; the width stays at 300
  // because the vertical bar is never shown.
  EXPECT_EQ(G.VertAxis()->GridClientStop(), 120 - 17);
  EXPECT_EQ(G.VertAxis()->ContraStart(), 120 - 17);
  EXPECT_EQ(G.HorzAxis()->GridClientStop(), 300);
  G.HorzScrollBar()->SetVisibleMode(sbNeverShowVx);
  EXPECT_EQ(G.VertAxis()->GridClientStop(), 120);
}

TEST(GridLayout, IndentsContraAndFixedBoundaries) {
  Grid G;
  G.OutBoundaryData()->SetTopIndent(20);
  EXPECT_EQ(G.VertAxis()->GridClientStart(), 20);
  // Top indent 20 plus the fixed row's 20.
  EXPECT_EQ(G.VertAxis()->FixedBoundary(), 40);
  G.SetContraColCount(1);
  G.SetGridLineWidth(3);
  G.Relayout();
  // The contra column's 50 plus a boundary line as thick as the grid line, 3. Without the boundary
  // option only the 50 remain.
  EXPECT_EQ(G.HorzAxis()->ContraLen(), 53);
  EXPECT_EQ(G.HorzAxis()->ContraStart(), 400 - 53);
  G.SetOptions(G.Options() - goContraVertBoundaryLineVx);
  G.Relayout();
  EXPECT_EQ(G.HorzAxis()->ContraLen(), 50);
}

TEST(GridGeometry, CellRectsCutAndAbsolute) {
  Grid G;
  G.SetDefaultColWidth(64);
  G.SetColCount(10);
  // Sets columns 1 to 9 one by one; column 0 keeps its 50, which is where the scrolling part
  // begins.
  for (Integer I = 1; I < 10; ++I) G.SetColWidths(I, 64);
  G.SetRolStartVisPosX(30);
  TRect R = G.CellRect(1, 1, false, true);
  // Scrolled by 30, column 1 runs from 20 to 84. The cut rectangle starts at the fixed boundary
  // 50, while CellRectAbs below keeps the true left edge 20.
  EXPECT_EQ(R.Left, 50);
  EXPECT_EQ(R.Right, 84);
  R = G.CellRectAbs(1, 1, false);
  EXPECT_EQ(R.Left, 20);
  EXPECT_EQ(R.Right, 84);
  // More than the 64 pixels of column 1, which therefore disappears entirely behind the fixed
  // column.
  G.SetRolStartVisPosX(200);
  R = G.CellRect(1, 1, false, true);
  EXPECT_TRUE(R.Right <= R.Left) << "scrolled out";
  // The left column 3 lies beyond the right column 2, so the box is empty.
  R = G.BoxRect(3, 1, 2, 1, false, true);
  EXPECT_EQ(R, TRect(0, 0, 0, 0));
  // The arguments are a first column and a count: columns 0, 1 and 2 give 50 + 64 + 64. A count of
  // 0 gives 0.
  EXPECT_EQ(G.CalcColRangeWidth(0, 3), 50 + 128);
  EXPECT_EQ(G.CalcColRangeWidth(2, 0), 0);
}

TEST(GridGeometry, RightToLeftMirrorsCellRects) {
  Grid G(400, 200);
  G.SetBiDiMode(bdRightToLeft);
  G.Relayout();
  G.SetColWidths(1, 64);
  const TRect R = G.CellRect(1, 1, false, true);
  // Left to right, column 1 spans 50 to 114. Mirrored in a width of 400 it spans 286 to 350, the
  // old right edge becoming the left one.
  EXPECT_EQ(R.Left, 400 - 114);
  EXPECT_EQ(R.Right, 400 - 50);
}

TEST(GridGeometry, PointsToCells) {
  Grid G(400, 200);
  G.SetContraColCount(1);
  G.SetContraRowCount(1);
  G.OutBoundaryData()->SetLeftIndent(10);
  // Columns: indent 10, fixed 10..60, scrolling 60..310, empty up to the
  // contra line at 349 (contra 349..400 with the boundary line).
  struct Case {
    Integer X, Y;
    // Over empty space Calc gives 7, one past the last column 6, while Mouse turns that into -1.
    TGridCoord Calc, Mouse;
  } Cases[] = {
      {5, 5, {-1, 0}, {-1, 0}},
      {15, 5, {0, 0}, {0, 0}},
      {70, 25, {1, 1}, {1, 1}},
      {320, 25, {7, 1}, {-1, 1}},  // past the scrolling columns
      {349, 25, {7, 1}, {-1, 1}},  // on ContraStart: still the scrolling test
      {360, 25, {6, 1}, {6, 1}},
      {70, 149, {1, 7}, {1, -1}},  // on the vertical ContraStart: the contra test
  };
  const Integer VC = G.VertAxis()->ContraStart();
  // The contra row's 20 plus its boundary line of 1.
  ASSERT_EQ(VC, 200 - 21);
  for (Case C : Cases) {
    // The case with Y 149 is tested at the real contra line, 179. There the row is already the
    // contra row 6, unlike the column on the horizontal contra line, which still counts as empty
    // space.
    const Integer Y = C.Y == 149 ? VC : C.Y;
    const TGridCoord Want = C.Y == 149 ? GridCoord(1, 6) : C.Calc;
    EXPECT_EQ(G.CalcCoordFromPoint(C.X, Y), Want) << C.X << "," << C.Y;
    if (C.Y != 149) {
      EXPECT_EQ(G.MouseCoord(C.X, Y), C.Mouse) << C.X << "," << C.Y;
    }
  }
  TGridCoord S{3, -1};
  // One invalid part makes the whole coordinate invalid, so column 3 is given up along with row
  // -1.
  G.StrictEvaluateCoord(S);
  EXPECT_EQ(S, GridCoord(-1, -1));
  Integer Col = -5, Row = 1000;
  // Clamps each part on its own: -5 becomes 0 and 1000 becomes the last row, contra row included.
  G.FixCoordToBound(Col, Row);
  EXPECT_EQ(Col, 0);
  EXPECT_EQ(Row, G.FullRowCount() - 1);
}

TEST(GridGeometry, ResizeLineMeasuresFromTheCellEdge) {
  Grid G;
  G.OutBoundaryData()->SetLeftIndent(20);
  G.SizingIndex() = 0;
  G.SizingPos() = 90;
  // Column 0 starts at the indent 20, so a line at 90 makes it 70 wide.
  EXPECT_EQ(G.ResizeLine(G.HorzAxis()), 70);
  G.SizingIndex() = 2;
  G.SizingPos() = 200;
  // Column 2 starts at 20 + 50 + 50 = 120, which leaves 80.
  EXPECT_EQ(G.ResizeLine(G.HorzAxis()), 200 - (70 + 50));
}

TEST(GridGeometry, CellEditRectLeavesTheLinesOut) {
  Grid G;
  const TRect C = G.CellRect(1, 1, false, true);
  const TRect E = G.CellEditRect(1, 1);
  // The editor stops one pixel short, the width of the grid line.
  EXPECT_EQ(E.Right, C.Right - 1);
  EXPECT_EQ(E.Bottom, C.Bottom - 1);
}

TEST(GridOutBoundary, SideRectsAndCornerPriorities) {
  Grid G(400, 200);
  TGridOutBoundaryDataVx* O = G.OutBoundaryData();
  O->SetTopIndent(20);
  O->SetLeftIndent(30);
  TRect R;
  ASSERT_TRUE(O->GetOutBoundaryRect(R, cbtLeftVx));
  // By default the top strip owns the shared corner, so the left strip starts at 20.
  EXPECT_EQ(R, TRect(0, 20, 30, 200));
  // Hands the corner to the left strip, which now starts at 0, while the top strip begins at 30.
  O->SetLeftTopDrawPriority(crpVerticalDataPriorityVx);
  ASSERT_TRUE(O->GetOutBoundaryRect(R, cbtLeftVx));
  EXPECT_EQ(R.Top, 0);
  ASSERT_TRUE(O->GetOutBoundaryRect(R, cbtTopVx));
  EXPECT_EQ(R, TRect(30, 0, 400, 20));
  // No bottom indent is set, so there is no rectangle to return.
  EXPECT_FALSE(O->GetOutBoundaryRect(R, cbtBottomVx));
}

TEST(GridPicture, DestRectPlacements) {
  const TRect B(0, 0, 400, 400);
  struct Case {
    TImagePlacementVx P;
    // The picture is 200 by 100. Fit doubles it to 400 by 200 and centres it from 100 to 300. Fill
    // scales by 4 to 800 by 400 and lets 200 pixels hang over on each side. Reduce-fit leaves a
    // picture that already fits at its own size.
    TRect Want;
  } Cases[] = {
      {ipFitVx, TRect(0, 100, 400, 300)},
      {ipFillVx, TRect(-200, 0, 600, 400)},
      {ipReduceFitVx, TRect(0, 0, 200, 100)},
      {ipBottomRightVx, TRect(200, 300, 400, 400)},
      {ipCenterCenterVx, TRect(100, 150, 300, 250)},
  };
  for (const Case& C : Cases) EXPECT_EQ(GridImageDestRectVx(200, 100, B, C.P, 0, 0), C.Want) << C.P;
  EXPECT_EQ(GridImageDestRectVx(0, 0, B, ipFitVx, 0, 0), B) << "an empty picture stretches";
  // The offsets shift the placed rectangle and may push it past the bounds.
  EXPECT_EQ(GridImageDestRectVx(200, 100, B, ipBottomRightVx, 10, 10), TRect(210, 310, 410, 410));
}

TEST(GridHugeAxis, HundredMillionRowsStayExact) {
  Grid G(400, 600);
  G.SetDefaultRowHeight(30);
  G.SetRowCount(100000001);
  for (Integer I = 1; I < 6; ++I) G.SetRowHeights(I, 30);
  const Int64 Len = G.VertAxis()->RolLen();
  // 3,000,000,000 pixels do not fit in a signed 32-bit integer, so the cast has to come before the
  // multiplication.
  EXPECT_EQ(Len, Int64(100000000) * 30);
  const Integer Last = G.RowCount() - 1;
  G.SafeSetTopRow(Last);
  const Int64 Room = G.VertAxis()->RolClientLen();
  // The last row cannot reach the top; the offset stops where the end of the rows meets the end of
  // the view.
  EXPECT_EQ(G.RolStartVisPosY(), Len - Room);
  const TRect R = G.CellRect(1, Last, false, true);
  EXPECT_EQ(R.Bottom, G.VertAxis()->ContraStart());
  EXPECT_EQ(R.Top, R.Bottom - 30);
  EXPECT_EQ(G.MouseCoord(60, R.Top + 5), GridCoord(1, Last));
  // One pixel above the last row's edge already belongs to the row before, so no precision is lost
  // at this offset.
  EXPECT_EQ(G.MouseCoord(60, R.Top - 1), GridCoord(1, Last - 1));
  // This index counts scrolling rows from 0, so it is one less than the grid row, which includes
  // the fixed one.
  EXPECT_EQ(G.VertAxis()->RolLastVisCel(), Last - 1);
}

}  // namespace
}  // namespace vx

#include "platform/rtl/Filer.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/tests/FormTextTestSupport.h"
#include "platform/rtl/Streams.h"

namespace vx {
namespace {

struct TExtentGrid : TCustomGridVx {
  // Turned on in the constructor, so the writing and the reading grid both have it.
  TExtentGrid() : TCustomGridVx(nullptr) { SetSaveCellExtents(true); }
};

String AsText(TComponent* C) {
  String S = test::FormTextOf(C);
  // Carriage returns are removed so that the searches below can match across lines with \n alone.
  std::erase(S, '\r');
  return S;
}

TEST(GridStreaming, CellExtentsOnlyWhenSaved) {
  TExtentGrid G;
  G.SetContraColCount(1);
  G.SetColWidths(2, 33);
  G.SetRowHeights(1, 7);
  const String T = AsText(&G);
  // The third entry is column 2; the entries start with fixed column 0.
  EXPECT_NE(T.find("ColWidths = (\n    50\n    50\n    33"), String::npos) << T;
  EXPECT_NE(T.find("RowHeights"), String::npos);
  TCustomGridVx Plain(nullptr);
  EXPECT_EQ(AsText(&Plain).find("ColWidths"), String::npos);
  EXPECT_EQ(T.find("ScrollBarPanelControl"), String::npos) << "the grid's panels are not streamed";

  TMemoryStream Bin;
  WriteComponent(Bin, &G);
  // Writing leaves the position at the end, so it goes back to the start before reading.
  Bin.SetPosition(0);
  TExtentGrid Back;
  // Gives the reading grid its contra column 6, which the last check needs.
  Back.SetContraColCount(1);
  ReadComponent(Bin, &Back);
  EXPECT_EQ(Back.ColWidths(2), 33);
  EXPECT_EQ(Back.RowHeights(1), 7);
  EXPECT_EQ(Back.ColWidths(6), 50) << "contra columns are not stored";
}

}  // namespace
}  // namespace vx
