// The data grid's rows along the vertical axis: the buffer of rows that fit,
// the areas of the cells, record numbers of the rows and the vertical
// scroll bar's data and messages.

#include "dbgrid/tests/GridRowsTestSupport.h"

namespace vx::test {
namespace {

using GridRows = GridRowsFixture;

// Tests the row geometry and the vertical scroll bar of a grid bound to a thousand records.
// Heights and options are changed and the grid updated, then the data link's buffer is compared
// with the room that is left for data rows. The scroll bar is tested both ways: the range it
// reports, and the record that becomes current after a message. PlaceRecord first fixes the
// current record and its buffer row where the expected numbers depend on them.
struct TScrollData {
  // No test expects -1, so a value that the grid did not fill in shows up as a failure.
  Integer Pos = -1, Min = -1, Max = -1, Page = -1;
};

TScrollData VertData(TCustomDBGridVx* G) {
  TScrollData D;
  G->GetDataForVertScrollBar(D.Pos, D.Min, D.Max, D.Page);
  return D;
}

// The fixed rows above the data and the one empty row of a grid without
// records, by titles and filter row.
TEST_F(GridRows, AClosedDataSetLeavesOneEmptyRowUnderTheFixedRowsAndATwoPagesBar) {
  // Top is the sum of the two kinds of fixed row: titles and filter row together put the first
  // data row at 2.
  const struct {
    bool Titles, FilterRow;
    Integer Top;
  } Cases[] = {{true, false, 1}, {false, false, 0}, {true, true, 2}, {false, true, 1}};
  DS->Close();
  for (const auto& C : Cases) {
    Grid->SetOptions(C.Titles ? Grid->Options() + dgTitles : Grid->Options() - dgTitles);
    Grid->STFilter()->SetVisible(C.FilterRow);
    Grid->UpdateRowCount();
    EXPECT_EQ(Grid->GetTopDataOffset(), C.Top) << C.Titles << C.FilterRow;
    EXPECT_EQ(Grid->FixedRowCount(), C.Top);
    EXPECT_EQ(Grid->RowCount(), C.Top + 1);
    EXPECT_EQ(Grid->DataRowCount(), 1);
    const TScrollData D = VertData(Grid);
    EXPECT_EQ(D.Min, 0);
    EXPECT_EQ(D.Max, 1);
    // The range 0 to 1 holds two positions and the page covers both, so there is nothing to
    // scroll.
    EXPECT_EQ(D.Page, 2);
    EXPECT_EQ(D.Pos, 0);
  }
}

// N rows fit and N + 1 do not, whatever the height and the row lines: the
// data link buffers exactly the rows in view.
TEST_F(GridRows, TheBufferHoldsTheRowsThatFitOnEveryUpdate) {
  for (const bool RowLines : {true, false}) {
    Grid->SetOptions(RowLines ? Grid->Options() + dgRowLines : Grid->Options() - dgRowLines);
    for (const Integer Height : {300, 333, 120, 451}) {
      Grid->SetBounds(10, 10, 400, Height);
      Pump();
      Integer Fixed = 0;
      for (Integer I = 0; I < Grid->GetTopDataOffset(); ++I) Fixed += Grid->RowHeights(I);
      const Integer Step = Grid->DefaultRowHeight();
      const Integer Room = Grid->GridClientHeight() - Fixed;
      const Integer N = Grid->DataLink()->BufferCount();
      // N is the room divided by the row height, rounded down. With 250 pixels of room and rows of
      // 18, 13 rows take 234 and fit, while 14 would take 252.
      EXPECT_LE(N * Step, Room) << Height << RowLines;
      EXPECT_GT((N + 1) * Step, Room) << Height << RowLines;
      // The buffer can be full only because the data set has far more records than the grid has
      // rows.
      EXPECT_EQ(Grid->DataLink()->RecordCount(), N);
      EXPECT_EQ(Grid->DataRowCount(), N);
      EXPECT_EQ(Grid->VisibleDataRowCount(), N);
    }
  }
}

// Footer rows are contra rows at the bottom; the data rows fit above them.
TEST_F(GridRows, FooterRowsTakeTheirRoomBelowTheData) {
  Grid->SetFooterRowCount(2);
  Pump();
  ASSERT_EQ(Grid->ContraRowCount(), 2);
  Integer Fixed = 0;
  for (Integer I = 0; I < Grid->GetTopDataOffset(); ++I) Fixed += Grid->RowHeights(I);
  // Footer rows are not part of RowCount; they are numbered on from it, so the first footer is row
  // RowCount().
  for (Integer I = 0; I < 2; ++I) Fixed += Grid->RowHeights(Grid->RowCount() + I);
  Fixed += Grid->GridLineWidth();  // the line above the footers
  const Integer Room = Grid->GridClientHeight() - Fixed;
  const Integer N = Grid->DataLink()->BufferCount();
  EXPECT_LE(N * Grid->DefaultRowHeight(), Room);
  EXPECT_GT((N + 1) * Grid->DefaultRowHeight(), Room);
  for (const Integer I : {0, 1}) {
    Integer AC = 0, AR = -1;
    EXPECT_EQ(Grid->GetCellAreaType(1, Grid->RowCount() + I, AC, AR).VertType, vctFooterVx);
    EXPECT_EQ(AR, I);
  }
}

TEST_F(GridRows, AClientLowerThanOneDataRowStillBuffersOneRecord) {
  // Half a data row is left under the titles. Division alone would give no rows, but the current
  // record still needs one to stand on.
  Grid->SetBounds(10, 10, 400, Grid->RowHeights(0) + Grid->DefaultRowHeight() / 2);
  Pump();
  EXPECT_EQ(Grid->DataLink()->BufferCount(), 1);
  EXPECT_EQ(Grid->DataRowCount(), 1);
}

TEST_F(GridRows, TheCurrentCellFollowsTheActiveRecord) {
  DS->MoveBy(4);
  EXPECT_EQ(Grid->Row(), Grid->GetTopDataOffset() + 4);
  const Integer Visible = Grid->DataRowCount();
  DS->MoveBy(Visible + 30);
  EXPECT_EQ(Grid->Row(), Grid->GetTopDataOffset() + Grid->DataLink()->ActiveRecord());
  // The fixture starts on ID 1, so the first move reaches 5 and the second adds Visible + 30 to
  // that.
  EXPECT_EQ(CurrentId(), 5 + Visible + 30);
}

TEST_F(GridRows, CellAreasSplitTheRowsAndColumns) {
  Grid->STFilter()->SetVisible(true);
  Grid->UpdateRowCount();
  const Integer Last = Grid->RowCount() - 1;
  const struct {
    Integer Col, Row;
    THorzCellAreaTypeVx Horz;
    TVertCellAreaTypeVx Vert;
    Integer AreaCol, AreaRow;
  } Cases[] = {
      {0, 0, hctIndicatorVx, vctTitleVx, 0, 0},  {1, 0, hctDataVx, vctTitleVx, 0, 0},
      {2, 1, hctDataVx, vctSubTitleVx, 1, 0},    {0, 2, hctIndicatorVx, vctDataVx, 0, 0},
      {3, Last, hctDataVx, vctDataVx, 2, Last - 2},
  };
  for (const auto& C : Cases) {
    Integer AC = -1, AR = -1;
    const TCellAreaTypeVx T = Grid->GetCellAreaType(C.Col, C.Row, AC, AR);
    EXPECT_EQ(T.HorzType, C.Horz) << C.Col << "," << C.Row;
    EXPECT_EQ(T.VertType, C.Vert) << C.Col << "," << C.Row;
    EXPECT_EQ(AC, C.AreaCol) << C.Col << "," << C.Row;
    EXPECT_EQ(AR, C.AreaRow) << C.Col << "," << C.Row;
  }
  // The nearest rows outside on either side: one before the first, and the first one past the end.
  for (const Integer Outside : {-1, Grid->FullRowCount()}) {
    Integer AC = 7, AR = 7;
    try {
      Grid->GetCellAreaType(1, Outside, AC, AR);
      ADD_FAILURE() << Outside;
    } catch (const Exception& E) {
      EXPECT_EQ(E.Message(), "Algorithm error in TCustomDBGridVx.GetCellType");
    }
  }
}

TEST_F(GridRows, WithoutTitlesTheFilterRowIsRowZeroAndTheDataStartsBelowIt) {
  Grid->SetOptions(Grid->Options() - dgTitles);
  Grid->STFilter()->SetVisible(true);
  Grid->UpdateRowCount();
  Integer AC = 0, AR = 0;
  EXPECT_EQ(Grid->GetCellAreaType(1, 0, AC, AR).VertType, vctSubTitleVx);
  EXPECT_EQ(Grid->GetCellAreaType(1, 1, AC, AR).VertType, vctDataVx);
  EXPECT_EQ(AR, 0);
  // The box is in cell numbers, with the last column and row included. It starts at column 1 to
  // leave out the indicator.
  EXPECT_EQ(Grid->DataBox(), (TGridRect{1, 1, Grid->FullColCount() - 1, Grid->RowCount() - 1}));
}

TEST_F(GridRows, DataRowsGiveTheRecordNumbersOfTheirRecordsAndTheActiveRecordStays) {
  PlaceRecord(500, 3);
  const Integer First = 500 - 3;
  // Record 500 on buffer row 3 puts 497 on row 0, so row 6, for example, must answer 503.
  for (Integer R = 0; R < Grid->DataRowCount(); ++R) EXPECT_EQ(Grid->DataRowToRecNo(R), First + R);
  EXPECT_EQ(Grid->DataLink()->ActiveRecord(), 3);
  EXPECT_EQ(CurrentId(), 500);
  // A failing query leaves the active record where it was too.
  DS->FailRecNo = true;
  // Row 6 is not the active one, so a query that moved there and failed would leave a trace in
  // ActiveRecord.
  EXPECT_THROW(Grid->DataRowToRecNo(6), Exception);
  DS->FailRecNo = false;
  EXPECT_EQ(Grid->DataLink()->ActiveRecord(), 3);
  EXPECT_EQ(CurrentId(), 500);
  DS->Close();
  EXPECT_EQ(Grid->DataRowToRecNo(0), 0);
}

// A data change drops the selected records that went, with dghClearSelection.
TEST_F(GridRows, ADataChangeDropsVanishedSelectedRecordsOnlyWithClearSelection) {
  for (const bool Clear : {true, false}) {
    Grid->SetOptionsVx(Clear ? Grid->OptionsVx() + dghClearSelection : Grid->OptionsVx() - dghClearSelection);
    Grid->SelectedRows()->Clear();
    DS->First();
    // In the first pass records 3 and 4 are selected and 3 is deleted. In the second the third
    // record is therefore 4, so 4 and 5 are selected and 4 is deleted.
    DS->MoveBy(2);
    Grid->SelectedRows()->SetCurrentRowSelected(true);
    DS->Next();
    Grid->SelectedRows()->SetCurrentRowSelected(true);
    ASSERT_EQ(Grid->SelectedRows()->Count(), 2);
    DS->Prior();
    DS->Delete();
    EXPECT_EQ(Grid->SelectedRows()->Count(), Clear ? 1 : 2) << Clear;
  }
}

// A thousand records without record numbers: five places of the thumb.
TEST_F(GridRows, AnUnsequencedDataSetHasFivePlacesFromFirstToLast) {
  DS->Sequenced = false;
  SizeForDataRows(20);
  DS->First();
  TScrollData D = VertData(Grid);
  EXPECT_EQ(D.Min, 0);
  EXPECT_EQ(D.Max, 4);
  EXPECT_EQ(D.Page, 0);
  EXPECT_EQ(D.Pos, 0);
  DS->MoveBy(300);
  // Record 301 of 1000 gives the middle place, not a share of the way: in proportion it would be
  // nearer to 1.
  EXPECT_EQ(VertData(Grid).Pos, 2);
  DS->Last();
  EXPECT_EQ(VertData(Grid).Pos, 4);
}

TEST_F(GridRows, TheThumbOfAnUnsequencedDataSetPagesAndJumps) {
  DS->Sequenced = false;
  SizeForDataRows(20);
  const struct {
    Integer Pos;
    Integer Expected;  // the current ID from record 500; 0: unchanged
  } Cases[] = {{0, 1}, {1, 480}, {2, 500}, {3, 520}, {4, 1000}, {7, 500}};
  for (const auto& C : Cases) {
    PlaceRecord(500, 10);
    Grid->VertScrollBarMessage(SB_THUMBPOSITION, C.Pos);
    EXPECT_EQ(CurrentId(), C.Expected) << C.Pos;
  }
}

TEST_F(GridRows, LinesAndPagesMoveByTheRowsOnScreen) {
  SizeForDataRows(20);
  const struct {
    Integer Code;
    Integer Expected;  // the current ID from record 500 on buffer row 10
  } Cases[] = {
      {SB_LINEUP, 489},  {SB_LINEDOWN, 510}, {SB_PAGEUP, 480},
      {SB_PAGEDOWN, 520}, {SB_TOP, 1},        {SB_BOTTOM, 1000},
  };
  for (const auto& C : Cases) {
    PlaceRecord(500, 10);
    Grid->VertScrollBarMessage(C.Code, 0);
    EXPECT_EQ(CurrentId(), C.Expected) << C.Code;
  }
}

TEST_F(GridRows, ASequencedDataSetShowsItsRecordNumbers) {
  SizeForDataRows(20);
  PlaceRecord(500, 10);
  TScrollData D = VertData(Grid);
  EXPECT_EQ(D.Min, 1);
  EXPECT_EQ(D.Page, 20);
  // A scroll bar's thumb reaches at most Max - Page + 1. With 1019 and 20 that is 1000, the last
  // record number.
  EXPECT_EQ(D.Max, RecordTotal + 20 - 1);
  EXPECT_EQ(D.Pos, 500);
  Grid->VertScrollBarMessage(SB_THUMBPOSITION, 123);
  EXPECT_EQ(CurrentId(), 123);
  Grid->VertScrollBarMessage(SB_THUMBTRACK, 130);
  EXPECT_EQ(CurrentId(), 130);
}

TEST_F(GridRows, TheThumbTracksOnlyRecordNumbers) {
  DS->Sequenced = false;
  SizeForDataRows(20);
  PlaceRecord(500, 10);
  // Place 3 would page on to 520 when the thumb is released there, but while it is still being
  // dragged the record must not change.
  Grid->VertScrollBarMessage(SB_THUMBTRACK, 3);
  EXPECT_EQ(CurrentId(), 500);
}

}  // namespace
}  // namespace vx::test
