// The layout pass: the label and data column widths for the client
// length, the single data column without labels, the standard row height,
// hidden rows, the deferred layout, and the sizes the user drags.

#include <gtest/gtest.h>

#include "platform/win/MessageQueue.h"
#include "vertgrid/tests/VertGridTestSupport.h"

namespace vx::test {
namespace {

class Layout : public VertGridFixture {
 protected:
  void SetUp() override {
    VertGridFixture::SetUp();
    BindWithRows();
  }
  // Resizes the grid until the horizontal client length is W.
  void SetClientLen(Integer W) {
    for (int I = 0; I < 3 && Grid->HorzAxis()->GridClientLen() != W; ++I) {
      Grid->SetWidth(Grid->Width() + W - Grid->HorzAxis()->GridClientLen());
      Pump();
    }
    ASSERT_EQ(Grid->HorzAxis()->GridClientLen(), W);
  }
};

struct TWidthCase {
  const char* Name;
  Integer ClientLen, LabelColWidth, FixedDataWidth;
  Integer Label, Data;
};

class ColumnWidths : public Layout, public ::testing::WithParamInterface<TWidthCase> {};

TEST_P(ColumnWidths, FollowTheClientLength) {
  const TWidthCase& C = GetParam();
  Grid->SetLabelColWidth(C.LabelColWidth);
  Grid->DataColParams()->SetColWidth(C.FixedDataWidth);
  SetClientLen(C.ClientLen);
  ASSERT_EQ(Grid->ColCount(), 2);
  EXPECT_EQ(Grid->FixedColCount(), 1);
  EXPECT_EQ(Grid->ColWidths(0), C.Label);
  EXPECT_EQ(Grid->ColWidths(1), C.Data);
  EXPECT_EQ(Grid->LabelColWidth(), C.LabelColWidth) << "the wanted width is kept";
}

const TWidthCase WidthCases[] = {
    {"Roomy", 200, 64, 0, 64, 136},
    {"JustRoomEnough", 69, 64, 0, 64, 5},
    {"OnePixelShort", 68, 64, 0, 63, 5},
    {"Narrow", 60, 64, 0, 55, 5},
    {"TenPixels", 10, 64, 0, 5, 5},
    {"BelowTen", 8, 64, 0, 4, 4},
    {"FixedDataWidthKeepsTheLabel", 60, 64, 200, 64, 200},
    {"FixedDataWidthOnARoomyGrid", 400, 64, 200, 64, 200},
};

INSTANTIATE_TEST_SUITE_P(Cases, ColumnWidths, ::testing::ValuesIn(WidthCases),
                         [](const ::testing::TestParamInfo<TWidthCase>& I) { return std::string(I.param.Name); });

TEST_F(Layout, OnlyAFixedDataWidthGivesAHorizontalScrollRange) {
  SetClientLen(120);
  Integer Pos, Min, Max, Page;
  Grid->GetDataForHorzScrollBar(Pos, Min, Max, Page);
  EXPECT_EQ(Min | Max | Page | Pos, 0);
  Grid->DataColParams()->SetColWidth(200);
  Pump();
  Grid->GetDataForHorzScrollBar(Pos, Min, Max, Page);
  EXPECT_GT(Max, 0);
  EXPECT_TRUE(Grid->HorzScrollBarIsShowing());
}

TEST_F(Layout, WithoutTheLabelColumnOneDataColumnFillsTheGrid) {
  SetClientLen(150);
  SetOption(dgvhLabelCol, false);
  EXPECT_EQ(Grid->DataColOffset(), 0);
  EXPECT_EQ(Grid->ColCount(), 1);
  EXPECT_EQ(Grid->FixedColCount(), 0);
  EXPECT_EQ(Grid->ColWidths(0), 150);
  EXPECT_EQ(Grid->GetCellText(0, 1), "abc");
  // Back again.
  SetOption(dgvhLabelCol, true);
  EXPECT_EQ(Grid->DataColOffset(), 1);
  EXPECT_EQ(Grid->ColCount(), 2);
  EXPECT_EQ(Grid->GetCellText(0, 1), "NAME");
  EXPECT_EQ(Grid->ColWidths(0) + Grid->ColWidths(1), 150);
}

TEST_F(Layout, StandardRowHeightIsWgWithMarginAndRowLine) {
  struct Case {
    bool Flat, RowLines;
    Integer LineWidth, Extra;
  };
  const Case Cases[] = {{false, false, 1, 3}, {true, false, 1, 1}, {false, true, 1, 4}, {true, true, 2, 3}};
  const Integer H = Wg(Grid->Font());
  for (const Case& C : Cases) {
    Grid->SetFlat(C.Flat);
    Grid->SetGridLineWidth(C.LineWidth);
    SetOption(dgvhRowLines, C.RowLines);
    // A line width change alone is no layout change of the grid.
    Grid->LayoutChanged();
    EXPECT_EQ(Grid->CalcStdDefaultRowHeight(), H + C.Extra) << C.Flat << C.RowLines;
    EXPECT_EQ(Grid->DefaultRowHeight(), H + C.Extra) << "the layout uses it";
  }
  TFont Big;
  Big.Assign(Grid->Font());
  Big.SetSize(Grid->Font()->Size() * 2);
  EXPECT_EQ(Grid->CalcStdDefaultRowHeightForFont(&Big), Wg(&Big) + 3);
}

TEST_F(Layout, EveryRowGetsItsHeightAndHiddenRowsKeepAZeroRow) {
  SetOption(dgvhRowLines, false);
  Grid->SetFlat(true);
  Grid->Rows()->Items(2)->SetVisible(false);
  Pump();
  ASSERT_EQ(Grid->RowCount(), 4);
  EXPECT_EQ(Grid->RowHeights(2), 0);
  EXPECT_EQ(Grid->VisibleFieldRowCount(), 3);
  EXPECT_EQ(Grid->VisibleFieldRow(2), Grid->Rows()->Items(3));
  for (Integer I : {0, 1})
    EXPECT_EQ(Grid->RowHeights(I), Wg(Grid->Rows()->Items(I)->Font()) + 2) << "flat, no settings, no lines";
}

TEST_F(Layout, DeferredLayoutIsQueuedOnceAndRunsWhenPumped) {
  Grid->Reset();
  for (int I = 0; I < 3; ++I) {
    Grid->BeginLayout();
    Grid->DeferLayout();
  }
  EXPECT_EQ(Grid->InternalLayoutCount, 0);
  EXPECT_EQ(Grid->LayoutLock(), 0);
  EXPECT_EQ(Grid->UpdateLock(), 0);
  MSG M;
  EXPECT_TRUE(PeekMessage(&M, Grid->Handle(), CM_DEFERLAYOUT, CM_DEFERLAYOUT, PM_REMOVE));
  EXPECT_FALSE(PeekMessage(&M, Grid->Handle(), CM_DEFERLAYOUT, CM_DEFERLAYOUT, PM_NOREMOVE)) << "one message only";
  PostMessage(Grid->Handle(), CM_DEFERLAYOUT, 0, 0);
  Pump();
  EXPECT_EQ(Grid->InternalLayoutCount, 1);
}

TEST_F(Layout, DraggedColumnWidthsBecomeTheSettings) {
  SetClientLen(300);
  Grid->SetColWidths(0, 90);
  EXPECT_EQ(Grid->LabelColWidth(), 90);
  EXPECT_EQ(Grid->ColWidths(1), 210) << "the data column takes the rest";
  Grid->DataColParams()->SetColWidth(200);
  Grid->SetColWidths(1, 150);
  EXPECT_EQ(Grid->DataColParams()->ColWidth(), 150);
  EXPECT_EQ(Grid->LabelColWidth(), 90);
}

TEST_F(Layout, WithoutLabelsADraggedDataColumnLeavesTheLabelWidth) {
  SetClientLen(300);
  SetOption(dgvhLabelCol, false);
  Grid->DataColParams()->SetColWidth(200);
  Grid->SetColWidths(0, 120);
  EXPECT_EQ(Grid->LabelColWidth(), 64) << "column 0 is the data column here";
  EXPECT_EQ(Grid->DataColParams()->ColWidth(), 120);
}

TEST_F(Layout, ADraggedRowHeightLeavesHiddenRowsAlone) {
  TFieldRowVx* Hidden = Grid->Rows()->Items(2);
  Hidden->SetRowHeight(30);
  Hidden->SetVisible(false);
  Pump();
  ASSERT_EQ(Grid->RowHeights(2), 0);
  Grid->SetRowHeights(1, 40);
  EXPECT_EQ(Grid->RowHeights(1), 40) << "row 1 takes the dragged height";
  EXPECT_NE(Grid->Rows()->Items(1)->RowHeight(), 0);
  EXPECT_EQ(Hidden->RowHeight(), 30);
  EXPECT_EQ(Hidden->RowLines(), 0);
  EXPECT_EQ(Grid->RowHeights(2), 0);
}

TEST_F(Layout, OptimalLabelWidth) {
  SetClientLen(300);
  Integer Widest = 0;
  for (Integer I = 0; I < Grid->Rows()->Count(); ++I)
    Widest = std::max(Widest, Grid->Rows()->Items(I)->RowLabel()->OptimalWidth());
  Grid->OptimizeColWidth(ocmToFitCaptionsVx);
  EXPECT_EQ(Grid->LabelColWidth(), Widest);
  Grid->OptimizeColWidth(ocmToMidleVx);
  EXPECT_EQ(Grid->LabelColWidth(), Grid->ClientWidth() / 2);
  Grid->OptimizeColWidth(ocmToFitDataVx);
  EXPECT_EQ(Grid->LabelColWidth(), Grid->ClientWidth() / 2) << "fitting data changes nothing";
  Grid->Rows()->Items(0)->RowLabel()->SetCaption(String(200, 'W'));
  Grid->OptimizeColWidth(ocmToFitCaptionsVx);
  EXPECT_EQ(Grid->LabelColWidth(), Grid->ClientWidth() / 2) << "captions wider than the grid get half";
}

TEST_F(Layout, OptimizingInTurnAlternatesCaptionsAndHalf) {
  SetClientLen(300);
  Grid->OptimizeColWidth(ocmToFitCaptionsVx);
  const Integer Captions = Grid->LabelColWidth();
  const Integer Half = Grid->ClientWidth() / 2;
  ASSERT_NE(Captions, Half);
  Grid->SetLabelColWidth(64);
  EXPECT_EQ(Grid->LastOptimizeColWidthMethod(), ocmToFitCaptionsVx);
  const Integer Expected[] = {Captions, Half, Captions, Half};
  for (Integer W : Expected) {
    Grid->OptimizeColWidthAndPassToNext();
    EXPECT_EQ(Grid->LabelColWidth(), W);
  }
}

TEST_F(Layout, ScalingScalesTheLabelWidth) {
  Grid->ChangeScale(3, 2);
  EXPECT_EQ(Grid->LabelColWidth(), 96);
  Grid->ChangeScale(1, 1);
  EXPECT_EQ(Grid->LabelColWidth(), 96);
}

}  // namespace
}  // namespace vx::test
