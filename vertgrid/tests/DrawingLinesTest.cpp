// Lines of the vertical grid on the headless backend: the label and data
// lines continued down the empty area under the rows, plain or fading.

#include <gtest/gtest.h>

#include "vertgrid/tests/DrawingTestSupport.h"

namespace vx::test {
namespace {

TEST_F(Drawing, TheLinesRunOnDownTheEmptyAreaAsTheEmptySpaceStyleSays) {
  struct TCase {
    const char* Name;
    TDrawEmptySpaceStyle Style;
    bool LabelLines;
    bool Continued, Fading;
  };
  const TCase Cases[] = {
      {"no style: the base grid's plain fill", dessNonVx, true, false, false},
      {"solid lines", dessSolidVx, true, true, false},
      {"fading lines", dessGradiendVx, true, true, true},
      {"solid, but the label column draws no vertical lines", dessSolidVx, false, false, false},
  };
  VG->LabelColParams()->SetVertLineColor(clRed);
  VG->GridLineParams()->SetDataVertLines(true);
  VG->GridLineParams()->SetDataVertColor(clBlue);
  const Integer LabelEdge = VG->ColWidths(0) - 1;
  const Integer DataEdge = VG->ColWidths(0) + VG->ColWidths(1) - 1;
  const Integer Last = VG->RowCount() - 1;
  const TRect LastRow = VG->CellRect(0, Last);
  ASSERT_LT(LastRow.Bottom + 20, VG->ClientHeight() - 20) << "room under the rows";
  const Integer Top = LastRow.Bottom + 2, Bottom = VG->ClientHeight() - 3;
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    VG->LabelColParams()->SetVertLines(C.LabelLines);
    VG->GridLineParams()->SetVertEmptySpaceStyle(C.Style);
    auto B = Shot();
    const COLORREF Internal = ColorToRGB(VG->Color());
    EXPECT_EQ(Pixel(B.get(), (LabelEdge + DataEdge) / 2, Bottom), Internal) << "the area's fill";
    struct TEdge {
      Integer X;
      COLORREF Line;
    };
    for (const TEdge& E : {TEdge{LabelEdge, ColorToRGB(clRed)}, TEdge{DataEdge, ColorToRGB(clBlue)}}) {
      const COLORREF AtTop = Pixel(B.get(), E.X, Top), AtBottom = Pixel(B.get(), E.X, Bottom);
      if (!C.Continued) {
        EXPECT_EQ(AtTop, Internal) << E.X;
        EXPECT_EQ(AtBottom, Internal) << E.X;
      } else if (!C.Fading) {
        EXPECT_EQ(AtTop, E.Line) << E.X;
        EXPECT_EQ(AtBottom, E.Line) << E.X;
      } else {
        EXPECT_LT(ColourDistance(AtTop, E.Line), ColourDistance(AtBottom, E.Line)) << E.X << ": fades downwards";
        EXPECT_LT(ColourDistance(AtBottom, Internal), ColourDistance(AtBottom, E.Line)) << E.X << ": towards the fill";
      }
    }
  }
}

// Rows: 0 category, 1 ID, 2 NAME, 3 category, 4 AMOUNT, 5 NOTE.
TEST_F(CategoryDrawing, CategoryRowsDropTheLinesThatWouldCrossTheirBands) {
  struct TCase {
    const char* Name;
    Integer Col, Row;
    TGridCellBorderTypeVx Border;
    bool Drawn;
    TColor Color;  // when drawn
  };
  const TColor LabelHorz = clRed, LabelVert = clGreen, DataHorz = clBlue;
  const TCase Cases[] = {
      {"label, field row, bottom", 0, 1, cbtBottomVx, false, clNone},
      {"label, field row, top", 0, 1, cbtTopVx, false, clNone},
      {"label, field row, right", 0, 1, cbtRightVx, true, LabelVert},
      {"label, category row, right", 0, 0, cbtRightVx, false, clNone},
      {"data, category row, bottom", 1, 0, cbtBottomVx, false, clNone},
      {"data, category row, top", 1, 3, cbtTopVx, false, clNone},
      {"data, field row before a field row, bottom", 1, 1, cbtBottomVx, true, DataHorz},
      {"data, field row before a category row, bottom", 1, 2, cbtBottomVx, true, LabelHorz},
  };
  VG->LabelColParams()->SetHorzLineColor(LabelHorz);
  VG->LabelColParams()->SetVertLineColor(LabelVert);
  VG->LabelColParams()->SetHorzLines(true);
  VG->LabelColParams()->SetVertLines(true);
  VG->GridLineParams()->SetDataHorzLines(true);
  VG->GridLineParams()->SetDataHorzColor(DataHorz);
  VG->GridLineParams()->SetGridBoundaries(false);
  ASSERT_EQ(VG->FieldRowAtRow(0), nullptr);
  ASSERT_EQ(VG->FieldRowAtRow(3), nullptr);
  for (const TCase& C : Cases) {
    bool IsDraw = true, IsExtent = false;
    TColor Color = clNone;
    VG->CheckDrawCellBorder(C.Col, C.Row, C.Border, IsDraw, Color, IsExtent);
    EXPECT_EQ(IsDraw, C.Drawn) << C.Name;
    if (C.Drawn) {
      EXPECT_EQ(Color, C.Color) << C.Name;
    }
  }
}

TEST_F(Drawing, TheGridBoundaryClosesTheLastColumnAndWithoutAnEmptySpaceStyleTheLastRow) {
  struct TCase {
    const char* Name;
    TColor Boundary;
    TDrawEmptySpaceStyle Style;
    Integer Col;
    bool LastRow;
    TGridCellBorderTypeVx Border;
    bool Drawn;
    TColor Color;  // clDefault: the line parameters' dark colour
  };
  const TCase Cases[] = {
      {"a boundary colour on a column without lines", clRed, dessNonVx, 1, false, cbtRightVx, true, clRed},
      {"no boundary colour: no line", clNone, dessNonVx, 1, false, cbtRightVx, false, clNone},
      {"the label column is not the last", clRed, dessNonVx, 0, false, cbtRightVx, false, clNone},
      {"last row, data", clRed, dessNonVx, 1, true, cbtBottomVx, true, clRed},
      {"last row, label: the dark colour", clRed, dessNonVx, 0, true, cbtBottomVx, true, clDefault},
      {"last row with an empty space style: open", clRed, dessSolidVx, 1, true, cbtBottomVx, false, clNone},
      {"a row above the last: open", clRed, dessNonVx, 1, false, cbtBottomVx, false, clNone},
  };
  TDBVertGridLineParamsVx* LP = VG->GridLineParams();
  LP->SetGridBoundaries(true);
  LP->SetDataVertLines(false);
  LP->SetDataHorzLines(false);
  VG->LabelColParams()->SetHorzLines(false);
  VG->LabelColParams()->SetVertLines(false);
  for (const TCase& C : Cases) {
    LP->SetDataBoundaryColor(C.Boundary);
    LP->SetVertEmptySpaceStyle(C.Style);
    bool IsDraw = true, IsExtent = false;
    TColor Color = clNone;
    VG->CheckDrawCellBorder(C.Col, C.LastRow ? VG->RowCount() - 1 : 1, C.Border, IsDraw, Color, IsExtent);
    EXPECT_EQ(IsDraw, C.Drawn) << C.Name;
    if (C.Drawn) {
      EXPECT_EQ(Color, C.Color == clDefault ? LP->GetDarkColor() : C.Color) << C.Name;
    }
  }
}

}  // namespace
}  // namespace vx::test
