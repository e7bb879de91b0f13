// Sizing the data grid's columns its own way: the edges of frozen columns
// in the title area (also one cut off by the client edge), live sizing and
// the auto-fit limit, the dotted XOR line of frozen sizing, and which
// columns a title drag may start from.

#include <gtest/gtest.h>

#include <memory>

#include "dbgrid/tests/DBGridTestSupport.h"

namespace vx::test {
namespace {

class SizingTest : public DBGridFixture {
 protected:
  void SetUp() override {
    DBGridFixture::SetUp();
    HideScrollBars();
  }
  TDBGridVxState Frozen(Integer X, Integer Y, Integer* Index = nullptr, Integer* Pos = nullptr) {
    TDBGridVxState S;
    Integer I = -1, P = 0, O = 0;
    Grid->CalcFrozenSizingState(X, Y, S, I, P, O);
    if (Index) *Index = I;
    if (Pos) *Pos = P;
    return S;
  }
  Integer TitleY() { return Grid->CellRect(1, 0).Top + 2; }
  // What the grid shows, painted into a bitmap.
  std::unique_ptr<TBitmap> Take() {
    auto B = std::make_unique<TBitmap>();
    B->SetWidth(Grid->ClientWidth());
    B->SetHeight(Grid->ClientHeight());
    Grid->PaintTo(B->Canvas(), 0, 0);
    return B;
  }
};

TEST_F(SizingTest, AFrozenColumnsEdgeIsGrabbedInTheTitleAreaWithinTheTolerance) {
  Grid->SetFrozenCols(1);
  Pump();
  ASSERT_EQ(Grid->FixedColCount(), 2);
  const Integer Edge = Grid->CellRect(1, 0).Right;
  // One-pixel lines: three pixels to the left, four to the right.
  const struct {
    const char* Name;
    Integer X;
    bool Title, Hit;
  } Cases[] = {
      {"on the edge", Edge, true, true},
      {"three to the left", Edge - 3, true, true},
      {"four to the left", Edge - 4, true, false},
      {"four to the right", Edge + 4, true, true},
      {"five to the right", Edge + 5, true, false},
      {"the same x in a data row", Edge, false, false},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    Integer Index = -1, Pos = -1;
    const Integer Y = C.Title ? TitleY() : Grid->CellRect(1, 2).Top + 2;
    EXPECT_EQ(Frozen(C.X, Y, &Index, &Pos) == TDBGridVxState::dgsColSizing, C.Hit);
    if (C.Hit) {
      // The frozen edge is the grid's own, not the engine's.
      TGridStateVx S;
      Integer I, P, O;
      Grid->CalcSizingState(C.X, Y, S, I, P, O);
      EXPECT_EQ(S, gsNormalVx);
      EXPECT_TRUE(Grid->Sizing(C.X, Y));
      EXPECT_EQ(Index, 1);
      EXPECT_EQ(Pos, Edge);
    }
  }
  // Without column sizing there is nothing to grab.
  Grid->SetOptionsVx(Grid->OptionsVx() - dghColumnResize);
  EXPECT_EQ(Frozen(Edge, TitleY()), TDBGridVxState::dgsNormal);
}

TEST_F(SizingTest, AFrozenColumnRunningPastTheClientEdgeIsSizedAtThatEdge) {
  Grid->Columns()->Columns(0)->SetWidth(Grid->ClientWidth() + 100);
  Grid->SetFrozenCols(1);
  Pump();
  const Integer CW = Grid->ClientWidth();
  Integer Index = -1, Pos = -1;
  EXPECT_EQ(Frozen(CW - 2, TitleY(), &Index, &Pos), TDBGridVxState::dgsColSizing);
  EXPECT_EQ(Index, 1);
  EXPECT_EQ(Pos, CW);
  EXPECT_EQ(Frozen(CW - 10, TitleY()), TDBGridVxState::dgsNormal);

  // Sizing it there narrows it to the point of release.
  ASSERT_TRUE(Grid->SizingMouseDown(mbLeft, TShiftState(), CW - 2, TitleY()));
  EXPECT_EQ(Grid->DBGridVxState(), TDBGridVxState::dgsColSizing);
  Grid->SizingMouseMove(TShiftState(), 150, TitleY());
  ASSERT_TRUE(Grid->SizingMouseUp(mbLeft, TShiftState(), 150, TitleY()));
  EXPECT_EQ(Grid->DBGridVxState(), TDBGridVxState::dgsNormal);
  Pump();
  EXPECT_EQ(Grid->CellRect(1, 0).Right, 152);
}

TEST_F(SizingTest, FrozenSizingShowsAnXorLineAtTheMouse) {
  Grid->SetFrozenCols(1);
  Pump();
  const Integer Edge = Grid->CellRect(1, 0).Right;
  const Integer LineX = Edge + 60;
  const auto Before = Take();
  ASSERT_TRUE(Grid->SizingMouseDown(mbLeft, TShiftState(), Edge, TitleY()));
  Grid->SizingMouseMove(TShiftState(), LineX, TitleY());
  const auto During = Take();
  Integer Inverted = 0;
  for (Integer Y = 0; Y < 60; ++Y) {
    const TColor B = static_cast<TColor>(GetPixel(Before->Canvas()->Handle(), LineX, Y));
    const TColor D = static_cast<TColor>(GetPixel(During->Canvas()->Handle(), LineX, Y));
    if (D == (B ^ 0xFFFFFF)) ++Inverted;
  }
  // Inverted pixels, on whatever colour lay below (every other one where
  // the platform draws the pen dotted).
  EXPECT_GE(Inverted, 25);
  // Columns beside the line are untouched.
  EXPECT_EQ(GetPixel(During->Canvas()->Handle(), LineX + 3, 30), GetPixel(Before->Canvas()->Handle(), LineX + 3, 30));
  Grid->SizingMouseUp(mbLeft, TShiftState(), LineX, TitleY());
  Pump();
  EXPECT_EQ(Grid->CellRect(1, 0).Right, LineX);
}

// Sizing a scrolled column or a row: the engine's lines, at the edge the
// mouse moves and at the edge it started from, drawn dotted in XOR.
TEST_F(SizingTest, ColumnAndRowSizingShowDottedXorLines) {
  const auto Inverted = [](TBitmap* Before, TBitmap* During, Integer X, Integer Y) {
    const TColor B = static_cast<TColor>(GetPixel(Before->Canvas()->Handle(), X, Y));
    const TColor D = static_cast<TColor>(GetPixel(During->Canvas()->Handle(), X, Y));
    return D == (B ^ 0xFFFFFF);
  };
  const struct {
    const char* Name;
    bool Rows;
  } Cases[] = {{"a column", false}, {"a row", true}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    Grid->SetOptions(Grid->Options() + dgRowLines + dgColLines);
    Grid->SetRowSizingAllowed(true);
    Pump();
    // A column's right edge in the title, or a row's bottom edge in the indicator.
    const TRect Cell = C.Rows ? Grid->CellRect(0, 3) : Grid->CellRect(2, 0);
    const TPoint Edge = C.Rows ? TPoint(Cell.Left + 4, Cell.Bottom) : TPoint(Cell.Right, Cell.Top + 3);
    const TPoint Moved = C.Rows ? TPoint(Edge.X, Edge.Y + 30) : TPoint(Edge.X + 40, Edge.Y);
    const auto Before = Take();
    Headless->MouseMove(Grid->ClientToScreen(Edge));
    Headless->MouseDown(bmbLeft, Grid->ClientToScreen(Edge));
    Pump();
    ASSERT_EQ(Grid->GridState(), C.Rows ? gsRowSizingVx : gsColSizingVx);
    Headless->MouseMove(Grid->ClientToScreen(Moved));
    Pump();
    const auto During = Take();
    // Along each line, the sized cell's leading edge and the edge under the
    // mouse, the dots invert half the pixels, whatever lay below, in short
    // runs.
    const Integer Along = C.Rows ? Grid->ClientWidth() - 40 : Grid->ClientHeight() - 40;
    for (Integer At : {C.Rows ? Cell.Top : Cell.Left, C.Rows ? Moved.Y : Moved.X}) {
      Integer Best = 0, BestLine = -1;
      for (Integer Line = At - 3; Line <= At + 3; ++Line) {
        Integer N = 0;
        for (Integer P = 0; P < Along; ++P)
          N += C.Rows ? Inverted(Before.get(), During.get(), P, Line) : Inverted(Before.get(), During.get(), Line, P);
        if (N > Best) Best = N, BestLine = Line;
      }
      EXPECT_GE(Best, Along / 2 - 4) << "line near " << At;
      EXPECT_LE(Best, Along / 2 + 4) << "dotted, not solid, near " << At;
      Integer Alternating = 0;
      for (Integer P = 0; P + 1 < Along; ++P) {
        const bool A = C.Rows ? Inverted(Before.get(), During.get(), P, BestLine)
                              : Inverted(Before.get(), During.get(), BestLine, P);
        const bool B = C.Rows ? Inverted(Before.get(), During.get(), P + 1, BestLine)
                              : Inverted(Before.get(), During.get(), BestLine, P + 1);
        if (A != B) ++Alternating;
      }
      EXPECT_GE(Alternating, Along / 4) << "line near " << At;
    }
    Headless->MouseUp(bmbLeft, Grid->ClientToScreen(Moved));
    Pump();
    EXPECT_EQ(Grid->GridState(), gsNormalVx);
  }
}

TEST_F(SizingTest, LiveSizingWidensAtOnceAndStopsAtTheAutoFitLimit) {
  Grid->SetOptionsVx(Grid->OptionsVx() + dghTraceColSizing);
  Pump();
  const TRect R = Grid->CellRect(2, 0);
  Headless->MouseDown(bmbLeft, Grid->ClientToScreen(TPoint(R.Right, R.Top + 3)));
  Pump();
  ASSERT_EQ(Grid->GridState(), gsColSizingVx);
  const Integer W0 = Grid->ColWidths(2);
  EXPECT_TRUE(Grid->SizingMouseMove(TShiftState(), R.Right + 20, R.Top + 3));
  EXPECT_EQ(Grid->ColWidths(2), W0 + 20);
  // Under auto-fit a column cannot take the room the columns right of it need.
  Grid->SetAutoFitColWidths(true);
  const Integer W1 = Grid->ColWidths(2);
  const Integer Limit = Grid->HorzAxis()->GridClientStop() + 2 - Grid->ColCount();
  Grid->SizingMouseMove(TShiftState(), Limit + 5, R.Top + 3);
  EXPECT_EQ(Grid->ColWidths(2), W1);
  Headless->MouseUp(bmbLeft, Grid->ClientToScreen(TPoint(R.Right + 20, R.Top + 3)));
  Pump();
}

TEST_F(SizingTest, ADragOfSelectedColumnsStartsOnlyFromOneOfThem) {
  const struct {
    const char* Name;
    std::vector<Integer> Selected;
    Integer From;
    bool Starts;
  } Cases[] = {
      {"no column selection", {}, 2, true},
      {"from a selected column", {0, 1}, 2, true},
      {"from another column", {0, 1}, 3, false},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    Grid->Selection()->Clear();
    for (Integer I : C.Selected) Grid->Selection()->Columns()->Add(Grid->Columns()->Columns(I));
    Integer From = C.From, To = C.From;
    EXPECT_EQ(Grid->CheckBeginColumnDrag(From, To, TPoint(0, 0)), C.Starts);
  }
}

TEST_F(SizingTest, TheDesignHitTestTakesFrozenEdgesAndTheGroupPanelButNotPlainCells) {
  Grid->SetFrozenCols(1);
  Grid->DataGrouping()->SetGroupPanelVisible(true);
  Pump();
  ASSERT_GT(Grid->OutBoundaryData()->TopIndent(), 0);
  const auto Hit = [this](Integer X, Integer Y) {
    return SendMessage(Grid->Handle(), CM_DESIGNHITTEST, 0, PointToLParam(TPoint(X, Y))) != 0;
  };
  const Integer Edge = Grid->CellRect(1, 0).Right;
  EXPECT_TRUE(Hit(Edge, TitleY()));
  EXPECT_TRUE(Hit(20, 3));
  const TRect Data = Grid->CellRect(2, 3);
  EXPECT_FALSE(Hit(Data.Left + 5, Data.Top + 3));
  // Run time has no design controller: nothing else claims a point.
  EXPECT_EQ(DBGridVxDesigntControler(), nullptr);
}

// The row panel's part of sizing: its cell edges decide over the panel
// titles, Shift keeps the line inside the sized cell, and the designer
// picks the panel title column under the point.
TEST_F(SizingTest, InTheRowPanelTheCellsRightEdgeIsTheSizingEdgeAndDesignTimePicksItsColumn) {
  Grid->Columns()->SetState(csCustomized);
  Grid->Columns()->Columns(2)->SetInRowLinePos(1);
  Grid->GridRowPanel()->SetActive(true);
  Pump();
  const TRect C = Grid->RowPanelMasterCellRect(0);
  TColumnVx* Name = Grid->Columns()->Columns(1);
  const TColumnVxInRowPanelPlacement& P = Name->RowPlacement();
  const Integer Right = C.Left + P.Left + P.Width;
  TGridStateVx S = gsNormalVx;
  Integer Index = -1, Pos = 0, Ofs = 0;
  Grid->CalcSizingState(Right - 2, C.Top + P.Top + 3, S, Index, Pos, Ofs);
  EXPECT_EQ(S, gsColSizingVx);
  EXPECT_EQ(Index, 1);
  EXPECT_EQ(Pos, Right);
  EXPECT_EQ(Ofs, 2);
  // The engine's own edge of the master cell does not count here.
  S = gsNormalVx;
  Grid->CalcSizingState(C.Left + P.Left + 10, C.Top + P.Top + 3, S, Index, Pos, Ofs);
  EXPECT_EQ(S, gsNormalVx);
  EXPECT_EQ(Grid->DesignHitTestObject(C.Left + P.Left + 10, C.Top + P.Top + 3), Name);
  const TColumnVxInRowPanelPlacement& A = Grid->Columns()->Columns(2)->RowPlacement();
  const Integer Beside = C.Left + A.Left + A.Width + 5;
  ASSERT_LT(Beside, C.Left + Grid->GridMasterCellWidth()) << "line 1 is the shorter one";
  EXPECT_EQ(Grid->DesignHitTestObject(Beside, C.Top + A.Top + 3), nullptr) << "beside the cells of line 1";
}

}  // namespace
}  // namespace vx::test
