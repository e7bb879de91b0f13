// Row heights of a grid in view mode over an in-memory table.

#include "dbgrid/tests/GridViewModeTestSupport.h"

namespace vx::test {
namespace {

using GridMetricsViewModeTest = GridViewModeFixture;

TEST_F(GridMetricsViewModeTest, RelayoutsKeepTheRowHeights) {
  AppendRecords(1, 50);
  MakeGrid();
  Grid->HandleNeeded();
  ASSERT_TRUE(Grid->ViewScroll());
  ASSERT_EQ(DataRows(), 50);
  const Integer Std = Grid->StdDefaultRowHeight();
  for (Integer I = 0; I < 3; ++I) Grid->LayoutChanged();
  EXPECT_EQ(Grid->StdDefaultRowHeight(), Std);
  EXPECT_EQ(Grid->GetDefaultRowHeight(), Std) << "the default does not grow by the row line";
  for (Integer R = Top(); R < Grid->RowCount(); ++R) EXPECT_EQ(Grid->GetCellRowHeights(R), Std) << R;
}

TEST_F(GridMetricsViewModeTest, FittedRowsTakeTheirRecordsHeight) {
  AppendRecords(1, 10);
  MakeGrid();
  Grid->HandleNeeded();
  TDataSet* D = Table;
  // Rows of even IDs are taller; the handler reads the row's record.
  Grid->SetOnGetRowHeight([D](TCustomDBGridVx*, Integer& H) {
    if (D->FieldByName("Id")->AsInteger() % 2 == 0) H = 40;
  });
  // The heights as the fill leaves them, before a relayout runs.
  const Integer Current = Table->RecNo();
  Grid->BeginUpdate();
  Grid->UpdateAllGridDataRowHeights();
  for (Integer R = 0; R < 10; ++R)
    EXPECT_EQ(Grid->GetCellRowHeights(Top() + R), (R + 1) % 2 == 0 ? 40 : Grid->StdDefaultRowHeight()) << R;
  EXPECT_EQ(Table->RecNo(), Current) << "the instant reads leave the current record";
  // Without the handler one default serves every row again.
  Grid->SetOnGetRowHeight(nullptr);
  Grid->UpdateAllGridDataRowHeights();
  for (Integer R = 0; R < 10; ++R) EXPECT_EQ(Grid->GetCellRowHeights(Top() + R), Grid->StdDefaultRowHeight()) << R;
  Grid->EndUpdate();
}

}  // namespace
}  // namespace vx::test
