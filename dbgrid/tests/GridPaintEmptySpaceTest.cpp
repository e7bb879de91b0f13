// The space no cell of the data grid covers: the strips below the columns
// when the rows do not fill the height, and the strips right of the rows
// when the columns do not fill the width.

#include <gtest/gtest.h>

#include <cstdlib>

#include "dbgrid/tests/PaintTestSupport.h"

namespace vx::test {
namespace {

// Three records in a grid of 400 x 240 with columns of 50: room below the
// rows and right of the columns.
class GridPaintEmptySpace : public GridPaintFixture {
 protected:
  void SetUp() override {
    GridPaintFixture::SetUp();
    OpenTable(3);
    MakeGrid<TPaintRecordingGrid>(400, 240);
    for (Integer I = 0; I < Grid->Columns()->Count(); ++I) Grid->Columns()->Columns(I)->SetWidth(50);
    Grid->GridLineParams()->SetDataVertColor(clRed);
    ProcessPendingMessages();
  }
  // The last pixel row of the grid's rows and a point well below it.
  Integer RowsBottom() { return CellBox(1, Grid->RowCount() - 1).Bottom; }
  Integer Below() { return Grid->ClientHeight() - 3; }
  // The x of a column's vertical line.
  Integer LineX(Integer RawCol) { return CellBox(RawCol, Grid->TopDataOffset()).Right - 1; }
  TColor Internal() { return RGBOf(Grid->Color()); }
  // Within a few steps of a gradient that starts at B.
  static bool Near(TColor A, TColor B) {
    for (const Integer Shift : {0, 8, 16})
      if (std::abs(Integer((A >> Shift) & 0xFF) - Integer((B >> Shift) & 0xFF)) > 4) return false;
    return true;
  }
};

TEST_F(GridPaintEmptySpace, WithoutExtendedLinesTheSpaceBelowIsTheBackground) {
  Grid->SetOptionsVx(Grid->OptionsVx() - dghExtendVertLines);
  Snapshot();
  ASSERT_LT(RowsBottom(), Below());
  EXPECT_EQ(At(LineX(2), CellBox(2, Grid->TopDataOffset() + 1).Top + 4), RGBOf(clRed))
      << "sanity: the line shows in the rows";
  EXPECT_EQ(At(LineX(2), Below()), Internal());
  EXPECT_EQ(At(LineX(2) - 10, Below()), Internal());
}

TEST_F(GridPaintEmptySpace, ExtendedLinesRunToTheBottomAndFadeWithTheGradientStyle) {
  struct TCase {
    const char* Name;
    TDrawEmptySpaceStyle Style;
    bool FadesOut;
  };
  const TCase Cases[] = {{"solid", dessSolidVx, false}, {"gradient", dessGradiendVx, true}};
  for (const TCase& C : Cases) {
    Grid->GridLineParams()->SetVertEmptySpaceStyle(C.Style);
    Grid->SetOptionsVx(Grid->OptionsVx() + dghExtendVertLines);
    Snapshot();
    const Integer X = LineX(2);
    EXPECT_TRUE(Near(At(X, RowsBottom() + 1), RGBOf(clRed))) << C.Name << ": right under the rows";
    if (C.FadesOut) {
      EXPECT_NE(At(X, Below()), RGBOf(clRed)) << C.Name;
      EXPECT_NEAR(GetRValue(At(X, Below())), GetRValue(Internal()), 16) << C.Name;
    } else {
      EXPECT_EQ(At(X, Below()), RGBOf(clRed)) << C.Name;
    }
    EXPECT_EQ(At(X - 10, Below()), Internal()) << C.Name << ": beside the line";
  }
}

TEST_F(GridPaintEmptySpace, AColumnWithItsOwnColourKeepsItBelowTheRows) {
  Grid->Columns()->Columns(1)->SetColor(clYellow);
  const Integer X = CellBox(2, Grid->TopDataOffset()).Left + 10;
  for (const TDrawEmptySpaceStyle Style : {dessSolidVx, dessGradiendVx}) {
    Grid->GridLineParams()->SetVertEmptySpaceStyle(Style);
    Grid->SetOptionsVx(Grid->OptionsVx() + dghExtendVertLines);
    Snapshot();
    const Integer Top = RowsBottom() + 1;
    EXPECT_TRUE(Near(At(X, Top), RGBOf(clYellow))) << Style;
    if (Style == dessGradiendVx) {
      EXPECT_NE(At(X, Below()), RGBOf(clYellow)) << "fades towards the background";
    } else {
      EXPECT_EQ(At(X, Below()), RGBOf(clYellow));
    }
    EXPECT_EQ(At(CellBox(3, Grid->TopDataOffset()).Left + 10, Below()), Internal()) << "the next column has none";
  }
}

TEST_F(GridPaintEmptySpace, StripRightOfTheRowsFollowsTheHorizontalStyle) {
  const Integer X = Grid->ClientWidth() - 5;
  const Integer DataY = CellBox(1, Grid->TopDataOffset() + 1).Top + 4;
  const Integer TitleY = CellBox(1, 0).Top + 4;
  ASSERT_LT(CellBox(Grid->ColCount() - 1, 0).Right, X);
  Grid->GridLineParams()->SetHorzEmptySpaceStyle(deshNonVx);
  Snapshot();
  EXPECT_EQ(At(X, DataY), Internal());
  EXPECT_EQ(At(X, TitleY), Internal());
  // The title strip takes the titles' fill, the record strip the row colour
  // that the cell-parameter event gives (with no column).
  Grid->TitleParams()->SetColor(clAqua);
  Grid->SetOnGetCellParams([](TObject*, TColumnVx* Column, TFont*, TColor& Background, TGridDrawState) {
    if (!Column) Background = clLime;
  });
  Grid->GridLineParams()->SetHorzEmptySpaceStyle(deshExtendTitleWideSpaceVx);
  Snapshot();
  EXPECT_EQ(At(X, TitleY), RGBOf(clAqua));
  EXPECT_EQ(At(X, DataY), Internal()) << "only the titles reach out";
  Grid->GridLineParams()->SetHorzEmptySpaceStyle(deshExtendGridWideSpaceVx);
  Snapshot();
  EXPECT_EQ(At(X, TitleY), RGBOf(clAqua));
  EXPECT_EQ(At(X, DataY), RGBOf(clLime));
}

TEST_F(GridPaintEmptySpace, GridWideStripContinuesTheRowLines) {
  Grid->GridLineParams()->SetDataHorzColor(clBlue);
  Grid->GridLineParams()->SetHorzEmptySpaceStyle(deshExtendGridWideSpaceVx);
  Snapshot();
  const TRect Cell = CellBox(1, Grid->TopDataOffset());
  const Integer X = Grid->ClientWidth() - 20;
  EXPECT_EQ(At(X, Cell.Bottom - 1), RGBOf(clBlue));
  EXPECT_NE(At(X, Cell.Bottom - 3), RGBOf(clBlue));
}

TEST_F(GridPaintEmptySpace, SelectionBarOfTheCurrentRowRunsToTheRightEdge) {
  Grid->SetOptions(Grid->Options() + dgRowSelect);
  Grid->GridLineParams()->SetHorzEmptySpaceStyle(deshExtendGridWideSpaceVx);
  Grid->SetFocus();
  ProcessPendingMessages();
  Snapshot();
  const Integer X = Grid->ClientWidth() - 5;
  const Integer CurY = CellBox(1, Grid->Row()).Top + 4;
  const Integer OtherY = CellBox(1, Grid->Row() + 1).Top + 4;
  EXPECT_NE(At(X, CurY), At(X, OtherY));
  EXPECT_EQ(At(X, OtherY), RGBOf(Grid->Color()));
  // The bar has the last cell's selection colour.
  const TRect Last = CellBox(Grid->ColCount() - 1, Grid->Row());
  EXPECT_EQ(At(X, CurY), At(Last.Right - 3, CurY));
}

}  // namespace
}  // namespace vx::test
