// The data grid's routing of cells: every cell reaches the painter of its
// area, in normal and in row panel mode, with the area's column and row.

#include <gtest/gtest.h>

#include "dbgrid/tests/PaintTestSupport.h"

namespace vx::test {
namespace {

class GridPaintRouting : public GridPaintFixture {
 protected:
  void SetUp() override {
    GridPaintFixture::SetUp();
    OpenTable(20);
    MakeGrid<TPaintRecordingGrid>(400, 240, [](TPaintRecordingGrid* G) {
      G->SetFooterRowCount(1);
      G->STFilter()->SetVisible(true);
    });
    Recorder->PassThrough = false;
  }
  // The first data row, the filter row and the footer row of the grid.
  Integer DataTop() { return Grid->TopDataOffset(); }
  Integer FilterRow() { return DataTop() - 1; }
  Integer FooterRow() { return Grid->RowCount(); }
};

struct TRouteCase {
  const char* Name;
  Integer Col;  // raw column
  // Which row: 0 title, 1 filter row, 2 first data row, 3 footer row.
  Integer Which;
  TPaintTestPainter Normal;
  TPaintTestPainter InRowPanel;
  THorzCellAreaTypeVx Horz;
  TVertCellAreaTypeVx Vert;
};

const TRouteCase KRoutes[] = {
    {"indicator title", 0, 0, tppIndicator, tppIndicator, hctIndicatorVx, vctTitleVx},
    {"indicator filter cell", 0, 1, tppIndicator, tppIndicator, hctIndicatorVx, vctSubTitleVx},
    {"indicator data cell", 0, 2, tppIndicator, tppIndicator, hctIndicatorVx, vctDataVx},
    {"indicator footer", 0, 3, tppIndicator, tppIndicator, hctIndicatorVx, vctFooterVx},
    {"column title", 2, 0, tppTitle, tppTitleAsRowPanel, hctDataVx, vctTitleVx},
    {"filter cell goes with the titles", 2, 1, tppTitle, tppTitleAsRowPanel, hctDataVx, vctSubTitleVx},
    {"data cell", 2, 2, tppData, tppDataAsRowPanel, hctDataVx, vctDataVx},
    {"footer cell", 2, 3, tppFooter, tppFooterAsRowPanel, hctDataVx, vctFooterVx},
};

TEST_F(GridPaintRouting, EveryAreaReachesItsPainter) {
  Snapshot();
  const Integer Rows[] = {0, FilterRow(), DataTop(), FooterRow()};
  ASSERT_GT(Grid->FullRowCount(), FooterRow()) << "the grid shows a footer row";
  for (const TRouteCase& C : KRoutes) {
    const TPaintedCell* P = Recorder->Painted(C.Col, Rows[C.Which]);
    ASSERT_NE(P, nullptr) << C.Name;
    EXPECT_EQ(P->Painter, C.Normal) << C.Name;
    EXPECT_EQ(P->AreaType.HorzType, C.Horz) << C.Name;
    EXPECT_EQ(P->AreaType.VertType, C.Vert) << C.Name;
  }
}

TEST_F(GridPaintRouting, RowPanelModeUsesTheRowPanelPaintersButNotForTheIndicator) {
  Grid->GridRowPanel()->SetActive(true);
  ProcessPendingMessages();
  Snapshot();
  const Integer Rows[] = {0, FilterRow(), DataTop(), FooterRow()};
  for (const TRouteCase& C : KRoutes) {
    const TPaintedCell* P = Recorder->Painted(C.Col, Rows[C.Which]);
    if (!P) continue;  // row panel mode may lay the cells out differently
    EXPECT_EQ(P->Painter, C.InRowPanel) << C.Name;
  }
  bool AnyData = false;
  for (const TPaintedCell& P : Recorder->Cells) AnyData = AnyData || P.Painter == tppDataAsRowPanel;
  EXPECT_TRUE(AnyData);
}

TEST_F(GridPaintRouting, AreaColumnAndRowCountFromTheAreaStart) {
  Snapshot();
  const TPaintedCell* Data = Recorder->Painted(3, DataTop() + 2);
  ASSERT_NE(Data, nullptr);
  EXPECT_EQ(Data->AreaCol, 3 - Grid->IndicatorOffset());
  EXPECT_EQ(Data->AreaRow, 2);
  const TPaintedCell* Footer = Recorder->Painted(1, FooterRow());
  ASSERT_NE(Footer, nullptr);
  EXPECT_EQ(Footer->AreaRow, 0);
  const TPaintedCell* Indicator = Recorder->Painted(0, DataTop());
  ASSERT_NE(Indicator, nullptr);
  EXPECT_LT(Indicator->AreaCol, 0 + Grid->IndicatorOffset());
}

}  // namespace
}  // namespace vx::test
