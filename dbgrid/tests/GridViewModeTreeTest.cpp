// The data grid over an in-memory table shown as a tree: the tree area's
// signs and lines per node and the press on a node's slot.

#include <string>

#include "dbgrid/tests/GridViewModeTestSupport.h"

namespace vx::test {
namespace {

// 1 Root1 ─ 2 Child ─ 3 ABC
// 4 Root2 ─ 5 Other
class GridViewModeTree : public GridViewModeFixture {
 protected:
  void AddNode(Integer Id, Integer Parent) {
    Table->AppendRecord({Variant(Id), Variant(Parent), Variant(String("Node ") + IntToStr(Id))});
  }
  void AddSmallTree() {
    AddNode(1, 0);
    AddNode(2, 1);
    AddNode(3, 2);
    AddNode(4, 0);
    AddNode(5, 4);
  }
  void ActivateTree() {
    Table->TreeList()->SetKeyFieldName("Id");
    Table->TreeList()->SetRefParentFieldName("Parent");
    Table->TreeList()->SetActive(true);
    Table->First();
  }
  bool GoTo(Integer Id) { return Table->Locate("Id", Id, {}); }

  // The tree area of data row DataRow painted as the cell painting does it:
  // the slots (1 = leftmost) and elements drawn, in order.
  std::string PaintedTree(Integer DataRow) {
    Grid->Drawn.clear();
    const Integer Raw = Grid->DataToRawColumn(0);
    TRect Cell = Grid->CellRect(Raw, Top() + DataRow, false, false);
    TDBGridInstantReadVx Read(Grid, DataRow);
    EXPECT_TRUE(Read.Entered());
    Cell.Right = Cell.Left + Grid->GetCellTreeElmentsAreaWidth();
    Grid->DrawCellTreeArea(Raw, Top() + DataRow, TGridDrawState{}, Cell);
    std::string R;
    const Integer S = Grid->TreeSlotWidth();
    for (const TViewModeTestGrid::TDrawnElement& D : Grid->Drawn) {
      if (D.Rect.Height() <= 1) continue;  // the strip through the grid line below
      R += (R.empty() ? "" : " ") + std::to_string((D.Rect.Left - Cell.Left) / S + 1) + ":" +
           std::to_string(static_cast<int>(D.Element));
    }
    return R;
  }
  static std::string Slot(Integer K, TTreeElementVx E) { return std::to_string(K) + ":" + std::to_string(E); }
};

TEST_F(GridViewModeTree, EachNodeShowsItsSignAndTheLinesOfItsAncestors) {
  AddSmallTree();
  ActivateTree();
  Table->TreeList()->FullExpand();
  MakeGrid();
  ASSERT_EQ(DataRows(), 5);
  struct {
    Integer Row;
    std::string Lines, NoLines;
  } Cases[] = {
      {0, Slot(1, tehMinusDown), Slot(1, tehMinus)},
      {1, Slot(1, tehVLine) + " " + Slot(2, tehMinusUp), Slot(2, tehMinus)},
      // A deeper leaf without a next sibling.
      {2, Slot(1, tehVLine) + " " + Slot(3, tehCrossUp), ""},
      {3, Slot(1, tehMinusUp), Slot(1, tehMinus)},
      {4, Slot(2, tehCrossUp), ""},
  };
  for (const auto& C : Cases) EXPECT_EQ(PaintedTree(C.Row), C.Lines) << "row " << C.Row;
  Grid->TreeViewParams()->SetShowTreeLines(false);
  for (const auto& C : Cases) EXPECT_EQ(PaintedTree(C.Row), C.NoLines) << "row " << C.Row << " without lines";
}

TEST_F(GridViewModeTree, CollapsedNodesShowPlusSignsAndLoneNodesTheirOwnForms) {
  AddSmallTree();
  AddNode(6, 0);
  ActivateTree();
  MakeGrid();
  ASSERT_EQ(DataRows(), 3);
  EXPECT_EQ(PaintedTree(0), Slot(1, tehPlusDown));
  EXPECT_EQ(PaintedTree(1), Slot(1, tehPlusUpDown));
  // A top-level leaf between siblings.
  EXPECT_EQ(PaintedTree(2), Slot(1, tehCrossUp));
}

TEST_F(GridViewModeTree, ALoneTopLevelNodeShowsNoSignWithoutTreeLines) {
  AddNode(1, 0);
  AddNode(2, 1);
  ActivateTree();
  MakeGrid();
  ASSERT_EQ(DataRows(), 1);
  EXPECT_EQ(PaintedTree(0), Slot(1, tehPlusHLine));
  Grid->TreeViewParams()->SetShowTreeLines(false);
  EXPECT_EQ(PaintedTree(0), "");
}

TEST_F(GridViewModeTree, TheTreeAreaIsOneSlotPerLevel) {
  AddSmallTree();
  ActivateTree();
  Table->TreeList()->FullExpand();
  MakeGrid();
  const Integer S = Grid->TreeSlotWidth();
  EXPECT_EQ(S, 18);
  for (Integer Row : {0, 1, 2}) {
    TDBGridInstantReadVx Read(Grid, Row);
    EXPECT_EQ(Grid->GetCellTreeElmentsAreaWidth(), (Row + 1) * S);
  }
  Table->TreeList()->SetActive(false);
  EXPECT_EQ(Grid->GetCellTreeElmentsAreaWidth(), 0);
}

TEST_F(GridViewModeTree, RowEventsOfATreeWaitForTheWholeView) {
  AddSmallTree();
  ActivateTree();
  Table->TreeList()->FullExpand();
  MakeGrid();
  const Integer Rows = DataRows();
  Grid->MTViewDataEvent(0, mtRowDeletedVx, -1);
  Grid->MTViewDataEvent(0, mtRowInsertedVx, -1);
  EXPECT_EQ(DataRows(), Rows);
  Grid->MTViewDataEvent(-1, mtViewDataChangedVx, -1);
  EXPECT_EQ(DataRows(), Table->InstantReadRowCount());
}

// The tree area painted into a black bitmap over a white background: the
// grid line under the area gives way where a tree line goes on down, and
// an area wider than its rectangle is clipped to it.
class GridViewModeTreePixels : public GridViewModeTree {
 protected:
  void SetUp() override {
    GridViewModeTree::SetUp();
    AddSmallTree();
    ActivateTree();
    Table->TreeList()->FullExpand();
    MakeGrid();
    Bmp.SetSize(120, 30);
    Bmp.Canvas()->Brush()->SetColor(clBlack);
    Bmp.Canvas()->FillRect(TRect(0, 0, 120, 30));
  }
  void Paint(Integer DataRow, const TRect& Area) {
    TDBGridInstantReadVx Read(Grid, DataRow);
    Bmp.Canvas()->Brush()->SetColor(clWhite);
    Grid->DrawTreeArea(Bmp.Canvas(), Area, true, false);
  }
  bool White(Integer X, Integer Y) { return ColorToRGB(Bmp.Canvas()->Pixels(X, Y)) == ColorToRGB(clWhite); }
  TBitmap Bmp;
};

TEST_F(GridViewModeTreePixels, TheLineUnderTheAreaGivesWayWhereATreeLineGoesOn) {
  const Integer S = Grid->TreeSlotWidth();
  const TRect Area(0, 0, 3 * S, 20);
  // Row 1 (Child, level 2) is followed by its child on level 3: both slots
  // go on; row 2 (its leaf, level 3) is followed by a top-level node: only
  // the first one does.
  Paint(1, TRect(0, 0, 2 * S, 20));
  EXPECT_TRUE(White(S / 2 + 1, 20));
  EXPECT_TRUE(White(S + S / 2 + 1, 20));
  Bmp.Canvas()->Brush()->SetColor(clBlack);
  Bmp.Canvas()->FillRect(TRect(0, 0, 120, 30));
  Paint(2, Area);
  EXPECT_TRUE(White(S / 2 + 1, 20));
  EXPECT_FALSE(White(S + S / 2 + 1, 20));
  EXPECT_FALSE(White(2 * S + S / 2 + 1, 20));
  // The area's own rows are painted in the background.
  EXPECT_TRUE(White(S + 2, 2));
}

TEST_F(GridViewModeTreePixels, AnAreaWiderThanItsRectangleIsClippedToIt) {
  const Integer S = Grid->TreeSlotWidth();
  // Row 2 needs three slots; the rectangle holds one and a half.
  const TRect Area(0, 0, S + S / 2, 20);
  Paint(2, Area);
  EXPECT_TRUE(White(Area.Right - 1, 5));
  EXPECT_FALSE(White(Area.Right + 1, 5));
  EXPECT_FALSE(White(2 * S + 2, 5));
  // The clip is given back: the canvas paints everywhere again.
  Bmp.Canvas()->Brush()->SetColor(clWhite);
  Bmp.Canvas()->FillRect(TRect(100, 0, 110, 10));
  EXPECT_TRUE(White(105, 5));
}

TEST_F(GridViewModeTreePixels, RightToLeftGridsDrawTheElementsMirroredOnce) {
  const Integer S = Grid->TreeSlotWidth();
  const Integer W = Grid->ClientWidth();
  TBitmap Canvas;
  Canvas.SetSize(W, Grid->ClientHeight());
  // Where the horizontal dots of a leaf's element lie, and the vertical ones.
  struct TDots {
    Integer Left = 1 << 30, Right = -1, Column = -1;
  };
  const auto Paint = [&](bool RightToLeft) {
    Grid->SetBiDiMode(RightToLeft ? bdRightToLeft : bdLeftToRight);
    TCanvas* C = Canvas.Canvas();
    C->Brush()->SetColor(clWhite);
    C->FillRect(TRect(0, 0, W, Grid->ClientHeight()));
    if (RightToLeft) Grid->ChangeGridOrientation(C, true, W, Grid->ClientHeight());
    Grid->DrawGridTreeElement(C, TRect(0, 0, S, 20), tehCrossDown, false, 1, 1, tvgsClassicVx);
    if (RightToLeft) Grid->ChangeGridOrientation(C, false, W, Grid->ClientHeight());
    TDots D;
    for (Integer X = 0; X < W; ++X) {
      if (ColorToRGB(C->Pixels(X, 10)) != ColorToRGB(clWhite)) {
        D.Left = std::min(D.Left, X);
        D.Right = std::max(D.Right, X);
      }
      if (ColorToRGB(C->Pixels(X, 17)) != ColorToRGB(clWhite) || ColorToRGB(C->Pixels(X, 18)) != ColorToRGB(clWhite))
        D.Column = X;
    }
    return D;
  };
  const TDots L = Paint(false);
  const TDots R = Paint(true);
  ASSERT_GE(L.Column, 0);
  ASSERT_GE(R.Column, 0);
  // Left to right: the line runs from the centre to the slot's right edge.
  EXPECT_LT(L.Right, S);
  EXPECT_LE(L.Column, L.Left + 1);
  // Right to left: the slot is at the right edge and the line runs left.
  EXPECT_GE(R.Left, W - S);
  EXPECT_GE(R.Column, R.Right - 1);
  Grid->SetBiDiMode(bdLeftToRight);
}

// Thirty collapsed roots, each with one child: the grid scrolls.
class GridViewModeTreeClicks : public GridViewModeTree {
 protected:
  void SetUp() override {
    GridViewModeTree::SetUp();
    for (Integer I = 1; I <= 30; ++I) AddNode(I, 0);
    for (Integer I = 1; I <= 30; ++I) AddNode(100 + I, I);
    ActivateTree();
    ASSERT_TRUE(GoTo(25));
    MakeGrid();
  }
  // A point in slot K of data row DataRow's tree area.
  TPoint InSlot(Integer DataRow, Integer K) {
    const TRect Cell = Grid->CellRect(Grid->DataToRawColumn(0), Top() + DataRow, false, false);
    const Integer S = Grid->TreeSlotWidth();
    return TPoint(Cell.Left + (K - 1) * S + S / 2, (Cell.Top + Cell.Bottom) / 2);
  }
  bool Expanded(Integer DataRow) {
    TDBGridInstantReadVx Read(Grid, DataRow);
    return Table->GetTreeNodeExpanded();
  }
};

// Rows of 17 pixels: a pixel scroll by one row moves the dots of a tree line
// by an odd distance, and the rows painted afterwards must match them.
TEST_F(GridViewModeTreeClicks, TreeLinesOfOddHeightRowsKeepTheirDotsInStepWithTheScroll) {
  Table->TreeList()->FullExpand();
  Grid->SetOptions(Grid->Options() - TDBGridOptions{dgRowLines});
  Grid->SetRowHeight(17);
  ASSERT_EQ(Grid->RowHeights(Top()), 17);
  Grid->SetTopRow(Top());
  const Integer S = Grid->TreeSlotWidth();
  const Integer DataRow = 9;  // a child of a root that has a next sibling: a line in slot 1
  TBitmap Bmp;
  Bmp.SetSize(2 * S, 20 * 17);
  // The dots of the row's line, painted where the row is on the screen.
  const auto DotRows = [&](Integer Scrolled) {
    Grid->SetTopRow(Top() + Scrolled);
    Bmp.Canvas()->Brush()->SetColor(clWhite);
    Bmp.Canvas()->FillRect(TRect(0, 0, 2 * S, 20 * 17));
    const Integer Y = (DataRow - Scrolled) * 17;
    {
      TDBGridInstantReadVx Read(Grid, DataRow);
      Grid->DrawTreeArea(Bmp.Canvas(), TRect(0, Y, 2 * S, Y + 17), false, false);
    }
    // From the row's own top, which the scroll moved by 17 pixels.
    std::string Dots;
    for (Integer I = 0; I < 17; ++I)
      Dots += ColorToRGB(Bmp.Canvas()->Pixels(S / 2, Y + I)) != ColorToRGB(clWhite) ? '*' : '.';
    return Dots;
  };
  const std::string Before = DotRows(0);
  ASSERT_NE(Before.find('*'), std::string::npos);
  EXPECT_EQ(DotRows(1), Before);
}

TEST_F(GridViewModeTreeClicks, AClickOnACollapsedNodesOwnSlotExpandsItAndKeepsTheRecordAndTheTopRow) {
  ASSERT_EQ(DataRows(), 30);
  const Integer TopRow = Grid->TopRow();
  ASSERT_GT(TopRow, Top());
  const Integer Node = TopRow - Top() + 1;  // a root in view above the current one
  ASSERT_LT(Node, 24);
  const TPoint P = InSlot(Node, 1);
  EXPECT_TRUE(Grid->CellTreeElementMouseDown(P.X, P.Y, false));
  EXPECT_TRUE(Expanded(Node));
  EXPECT_EQ(DataRows(), 31);
  EXPECT_EQ(CurrentId(), 25);
  EXPECT_EQ(Grid->Row() - Top(), 25);
  EXPECT_EQ(Grid->TopRow(), TopRow);
  EXPECT_FALSE(Grid->LockAutoShowCurCell());
  EXPECT_FALSE(Table->ControlsDisabled());
  EXPECT_FALSE(Grid->PaintLocked());
  // A second click collapses it again.
  EXPECT_TRUE(Grid->CellTreeElementMouseDown(P.X, P.Y, false));
  EXPECT_FALSE(Expanded(Node));
  EXPECT_EQ(DataRows(), 30);
  EXPECT_EQ(CurrentId(), 25);
}

TEST_F(GridViewModeTreeClicks, ChecksAndClicksBesideTheOwnSlotChangeNothing) {
  const Integer Node = Grid->TopRow() - Top();
  const TPoint OnSlot = InSlot(Node, 1);
  EXPECT_TRUE(Grid->CellTreeElementMouseDown(OnSlot.X, OnSlot.Y, true));
  EXPECT_FALSE(Expanded(Node));
  // Past the one-level area, and in another column.
  const TPoint Beyond = InSlot(Node, 2);
  EXPECT_FALSE(Grid->CellTreeElementMouseDown(Beyond.X, Beyond.Y, false));
  const TRect Other = Grid->CellRect(Grid->DataToRawColumn(2), Top() + Node, false, false);
  EXPECT_FALSE(Grid->CellTreeElementMouseDown(Other.Left + 4, OnSlot.Y, false));
  // The ancestor slot of a child row is tree area, and does nothing.
  ASSERT_TRUE(Grid->CellTreeElementMouseDown(OnSlot.X, OnSlot.Y, false));
  const TPoint Ancestor = InSlot(Node + 1, 1);
  EXPECT_TRUE(Grid->CellTreeElementMouseDown(Ancestor.X, Ancestor.Y, false));
  EXPECT_TRUE(Expanded(Node));
  EXPECT_FALSE(Expanded(Node + 1));
  EXPECT_EQ(DataRows(), 31);
  EXPECT_EQ(CurrentId(), 25);
}

TEST_F(GridViewModeTreeClicks, CollapsingTheNodeOfTheCurrentRecordGoesToTheNode) {
  ASSERT_TRUE(GoTo(25));
  const TPoint P = InSlot(24, 1);
  ASSERT_TRUE(Grid->CellTreeElementMouseDown(P.X, P.Y, false));
  ASSERT_TRUE(GoTo(125));
  ASSERT_EQ(Grid->Row() - Top(), 25);
  const TPoint Parent = InSlot(24, 1);
  EXPECT_TRUE(Grid->CellTreeElementMouseDown(Parent.X, Parent.Y, false));
  EXPECT_EQ(CurrentId(), 25);
  EXPECT_EQ(Grid->Row() - Top(), 24);
}

}  // namespace
}  // namespace vx::test
