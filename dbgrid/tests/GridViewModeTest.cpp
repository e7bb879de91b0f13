// The data grid over a flat in-memory table: one grid row per view row,
// row events as single engine row operations, the empty-table row, reading
// the records the client area lacks, and nested instant reads.

#include <stdexcept>

#include "dbgrid/tests/GridViewModeTestSupport.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/RefDataSet.h"

namespace vx::test {
namespace {

using GridViewMode = GridViewModeFixture;

// Counts are compared with one taken before the grid exists, so receivers the table already has do
// not matter. Each way of letting go must return the single registration the grid added.
TEST_F(GridViewMode, TheGridBindsToTheTableAsReceiverAndLetsItGo) {
  const Integer Before = Table->EventReceiverCount();
  MakeGrid();
  EXPECT_EQ(Grid->MemTable(), static_cast<IMemTableVx*>(Table));
  EXPECT_EQ(Table->EventReceiverCount(), Before + 1);
  // Not asking for the interface is normal mode again.
  Grid->SetTryUseMemTableInt(false);
  EXPECT_EQ(Grid->MemTable(), nullptr);
  EXPECT_EQ(Table->EventReceiverCount(), Before);
  Grid->SetTryUseMemTableInt(true);
  EXPECT_EQ(Table->EventReceiverCount(), Before + 1);
  // The interface is wanted again at this point, so it is the missing dataset alone that ends the
  // binding.
  Source->SetDataSet(nullptr);
  EXPECT_EQ(Grid->MemTable(), nullptr);
  EXPECT_EQ(Table->EventReceiverCount(), Before);
}

TEST_F(GridViewMode, TheCenterCanKeepTheGridInNormalMode) {
  AppendRecords(1, 50);
  MakeGrid();
  ASSERT_TRUE(Grid->ViewScroll());
  TDBGridVxCenter* Center = Grid->Center();
  ASSERT_NE(Center, nullptr);
  Center->SetTryUseViewScroll(false);
  // Declared right after the change, so the setting comes back when the scope ends, also when an
  // assertion returns early.
  TViewModeScopeRestore Back([Center] { Center->SetTryUseViewScroll(true); });
  EXPECT_FALSE(Grid->ViewScroll());
  Grid->LayoutChanged();
  // The buffer window again: only the rows that fit.
  EXPECT_LT(DataRows(), 50);
  // In view mode the same buffer holds one record, so a count above 1 shows that the data link is
  // back to a window of records.
  EXPECT_GT(Grid->DataLink()->BufferCount(), 1);
}

TEST_F(GridViewMode, ATableFreedUnderTheGridIsDroppedFirst) {
  AppendRecords(1, 3);
  MakeGrid();
  ASSERT_NE(Grid->MemTable(), nullptr);
  delete Table;
  Table = nullptr;
  EXPECT_EQ(Grid->MemTable(), nullptr);
  // The three record rows are gone; what is left is the one row a grid without records keeps.
  EXPECT_EQ(DataRows(), 1);
  // Nothing is checked afterwards: the paint just has to get through without reaching for the
  // freed table.
  Grid->Repaint();
}

TEST_F(GridViewMode, AnEmptyTableShowsOneRowThatTheFirstRecordTakesAndTheLastDeleteLeaves) {
  MakeGrid();
  EXPECT_EQ(DataRows(), 1);
  AppendRecords(1, 1);
  EXPECT_EQ(Table->InstantReadRowCount(), 1);
  // The view went from 0 rows to 1 while the grid stays at 1, because the first record takes over
  // the empty row instead of adding another.
  EXPECT_EQ(DataRows(), 1);
  AppendRecords(2, 3);
  EXPECT_EQ(DataRows(), 3);
  Table->First();
  Table->Delete();
  EXPECT_EQ(DataRows(), 2);
  Table->Delete();
  Table->Delete();
  EXPECT_EQ(Table->InstantReadRowCount(), 0);
  // Rows went 3, 2, 1 with the deletes, and the third delete empties the view but leaves one grid
  // row standing.
  EXPECT_EQ(DataRows(), 1);
}

TEST_F(GridViewMode, AllRowsOfTheViewAreGridRowsWithAOneRecordBuffer) {
  AppendRecords(1, 50);
  MakeGrid();
  EXPECT_EQ(DataRows(), 50);
  EXPECT_EQ(Grid->DataLink()->BufferCount(), 1);
  Table->RecNo();
  Table->SetRecNo(30);
  // Record numbers start at 1 and data rows at 0, so record 30 is data row 29.
  EXPECT_EQ(Grid->Row() - Top(), 29);
  EXPECT_LE(Grid->TopRow(), Grid->Row());
  EXPECT_GE(Grid->GetLastFullVisibleRow(), Grid->Row());
}

// Each row event is one engine operation, and the heights of the rows move
// with them: data row 1 is made 31 pixels high and followed.
struct TRowEventCase {
  // Becomes the suffix of the generated test name, so it must be unique and made of letters,
  // digits or underscores.
  const char* Name;
  TMTViewEventTypeVx Event;
  Integer RowNum;
  // The row a moved row came from; the other events pass -1.
  Integer OldRowNum;
  Integer RowsAfter;
  // Data row expected to be 31 pixels high afterwards. With -1 no row matches, so each one must
  // have the standard height.
  Integer MarkedRowAfter;
};

class GridViewModeRowEvents : public GridViewModeFixture, public ::testing::WithParamInterface<TRowEventCase> {};

TEST_P(GridViewModeRowEvents, MoveTheRowsAndTheirHeights) {
  const TRowEventCase& C = GetParam();
  AppendRecords(1, 4);
  MakeGrid();
  const Integer Standard = Grid->RowHeights(Top());
  Grid->SetRowHeights(Top() + 1, 31);
  // The event goes straight to the grid while the table keeps its four records, so the expected 5
  // or 3 rows can only come from applying the event, not from counting the table again.
  Grid->MTViewDataEvent(C.RowNum, C.Event, C.OldRowNum);
  EXPECT_EQ(DataRows(), C.RowsAfter);
  for (Integer R = 0; R < DataRows(); ++R)
    EXPECT_EQ(Grid->RowHeights(Top() + R), R == C.MarkedRowAfter ? 31 : Standard) << "data row " << R;
}

// The marked row starts at 1. An insert at 0 pushes it to 2 and one at 3 leaves it alone; a delete
// at 0 pulls it up to 0. A change of row 1 itself measures it anew, so the 31 pixels are lost.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridViewModeRowEvents,
    ::testing::Values(TRowEventCase{"InsertedAbove", mtRowInsertedVx, 0, -1, 5, 2},
                      TRowEventCase{"InsertedBelow", mtRowInsertedVx, 3, -1, 5, 1},
                      TRowEventCase{"DeletedAbove", mtRowDeletedVx, 0, -1, 3, 0},
                      TRowEventCase{"DeletedItself", mtRowDeletedVx, 1, -1, 3, -1},
                      TRowEventCase{"MovedDown", mtRowMovedVx, 3, 1, 4, 3},
                      TRowEventCase{"MovedUp", mtRowMovedVx, 0, 1, 4, 0},
                      TRowEventCase{"ChangedIsMeasuredAgain", mtRowChangedVx, 1, -1, 4, -1}),
    [](const ::testing::TestParamInfo<TRowEventCase>& I) { return std::string(I.param.Name); });

TEST_F(GridViewMode, ARebuiltViewSetsTheRowsAtOnce) {
  AppendRecords(1, 5);
  MakeGrid();
  // While controls are disabled the four appends do not reach the grid one by one; enabling them
  // brings the grid from 5 rows to 9 in one go.
  Table->DisableControls();
  AppendRecords(6, 9);
  Table->EnableControls();
  EXPECT_EQ(DataRows(), 9);
  EXPECT_FALSE(Grid->WholeGridChanged());
}

TEST_F(GridViewMode, TheLastFullyVisibleRowFetchesExactlyOneMoreRecord) {
  AppendRecords(1, 60);
  // Appending leaves the last record current. Starting from the first keeps the last row out of
  // view, so building the grid requests nothing.
  Table->First();
  MakeGrid();
  ASSERT_TRUE(Table->Requests.empty());
  // The table can read more: what it reads shows as one more row.
  Table->Supply = true;
  Table->Last();
  EXPECT_EQ(Table->Requests, std::vector<Integer>{1});
  EXPECT_EQ(DataRows(), 61);
  // Record 61 was added below, yet the current record stays the one Last went to.
  EXPECT_EQ(CurrentId(), 60);
}

TEST_F(GridViewMode, AnUnfilledClientAreaFetchesTheGapAndOneMoreAtOnce) {
  AppendRecords(1, 2);
  Table->Supply = true;
  MakeGrid();
  ASSERT_EQ(Table->Requests.size(), 1u);
  const Integer Asked = Table->Requests[0];
  // The rows asked for fill the area, one row fewer would not have.
  TGridAxisDataVx* Axis = Grid->VertAxis();
  const Integer RowHeight = Grid->RowHeights(Top());
  EXPECT_EQ(DataRows(), 2 + Asked);
  EXPECT_EQ(Axis->RolInClientBoundary(), Axis->ContraStart());
  // Taking one RowHeight from both sides, Asked rows in total would end before ContraStart. The 2
  // + Asked rows shown therefore run less than two row heights past it, which keeps the request
  // from being too large.
  EXPECT_LT(Axis->FixedBoundary() + (1 + Asked) * RowHeight, Axis->ContraStart() + RowHeight);
  EXPECT_GT(Asked, 1);
}

TEST_F(GridViewMode, AFetchThatLaysTheGridOutAgainAsksOnlyOnce) {
  AppendRecords(1, 2);
  Table->Supply = true;
  // The hook runs inside FetchRecords, after the request is noted and before records are added.
  // The area is still unfilled then, so without the guard the nested call would note a second
  // request.
  Table->OnFetch = [this] {
    if (Grid) Grid->FetchRecordsInView();
  };
  MakeGrid();
  EXPECT_EQ(Table->Requests.size(), 1u);
  EXPECT_FALSE(Grid->FetchingRecords());
}

TEST_F(GridViewMode, AFailingFetchLowersTheGuard) {
  AppendRecords(1, 2);
  Table->OnFetch = [] { throw std::runtime_error("driver gone"); };
  EXPECT_THROW(MakeGrid(), std::runtime_error);
  // MakeGrid stores the grid before it sets the data source, so the member is usable although the
  // call never returned.
  ASSERT_NE(Grid, nullptr);
  EXPECT_FALSE(Grid->FetchingRecords());
  Table->OnFetch = nullptr;
  Grid->FetchRecordsInView();
  // The failed request was noted before the hook threw, and this call adds the second. A guard
  // left raised would have kept the count at 1.
  EXPECT_EQ(Table->Requests.size(), 2u);
}

TEST_F(GridViewMode, ALookupColumnKeepsOneCacheEntryPerViewRow) {
  AppendRecords(1, 4);
  MakeGrid();
  auto* Codes = new TRefDataSet(Form);
  Codes->FieldDefs()->Add("CODE", ftInteger);
  Codes->FieldDefs()->Add("TEXT", ftString, 20);
  for (Integer I = 1; I <= 4; ++I) Codes->AddRecordValues({Variant(I), Variant(String("Code ") + IntToStr(I))});
  Codes->Open();
  TColumnVx* Column = Grid->Columns()->Columns(0);
  TDBGridColumnLookupDataVx* L = Column->LookupParams();
  L->SetKeyFieldNames("Id");
  L->SetLookupDataSet(Codes);
  L->SetLookupKeyFieldNames("CODE");
  L->SetLookupDisplayFieldName("TEXT");
  ASSERT_TRUE(L->LookupActive());
  // Held by reference, so the checks below see the cache grow, restart and empty without fetching
  // it again.
  std::vector<Variant>& Cache = L->LookupValues();
  ASSERT_EQ(Cache.size(), 4u);
  for (const Variant& V : Cache) EXPECT_TRUE(VarIsEmpty(V));
  // Each row fills its entry when it is first shown.
  {
    // Data row 2 holds Id 3, whose code gives the text "Code 3".
    TDBGridInstantReadVx Read(Grid, 2);
    EXPECT_EQ(Column->DisplayText(), "Code 3");
  }
  EXPECT_EQ(VarToStr(Cache[2]), "Code 3");
  AppendRecords(5, 5);
  EXPECT_EQ(Cache.size(), 5u);
  // A rebuilt view starts the cache afresh.
  Grid->MTViewDataEvent(-1, mtViewDataChangedVx, -1);
  ASSERT_EQ(Cache.size(), 5u);
  EXPECT_TRUE(VarIsEmpty(Cache[2]));
  L->SetLookupDataSet(nullptr);
  EXPECT_TRUE(Cache.empty());
}

// ---------------------------------------------------------------------------
// Instant reads

TEST_F(GridViewMode, InstantReadsNestAndEachLeaveGoesBackOneStep) {
  AppendRecords(1, 10);
  MakeGrid();
  Table->SetRecNo(4);
  {
    TDBGridInstantReadVx Outer(Grid, 6);
    ASSERT_TRUE(Outer.Entered());
    EXPECT_EQ(CurrentId(), 7);
    // Record 4 was current, which is row 3 counted from 0.
    EXPECT_EQ(Grid->OldActiveRecord(), 3);
    {
      TDBGridInstantReadVx Inner(Grid, 1);
      EXPECT_EQ(CurrentId(), 2);
    }
    EXPECT_EQ(CurrentId(), 7);
    // Still the row from before the outer read: leaving the inner one must not clear or replace
    // it.
    EXPECT_EQ(Grid->OldActiveRecord(), 3);
  }
  EXPECT_EQ(CurrentId(), 4);
  EXPECT_EQ(Grid->OldActiveRecord(), -1);
  EXPECT_EQ(Table->RecNo(), 4);
}

TEST_F(GridViewMode, NestedReadsOfTheBufferGiveTheActiveRecordBack) {
  AppendRecords(1, 10);
  MakeGrid();
  Grid->SetTryUseMemTableInt(false);
  // Without the interface a read can only reach records in the link's buffer, so it is made large
  // enough to hold row 5.
  Grid->DataLink()->SetBufferCount(8);
  Table->First();
  Table->MoveBy(2);
  const Integer Active = Grid->DataLink()->ActiveRecord();
  {
    TDBGridInstantReadVx Outer(Grid, 5);
    ASSERT_TRUE(Outer.Entered());
    EXPECT_EQ(CurrentId(), 6);
    {
      TDBGridInstantReadVx Inner(Grid, 0);
      EXPECT_EQ(CurrentId(), 1);
    }
    // The inner leave went back to the outer read's row, not further.
    EXPECT_EQ(CurrentId(), 6);
  }
  EXPECT_EQ(Grid->DataLink()->ActiveRecord(), Active);
  EXPECT_EQ(CurrentId(), 3);
}

TEST_F(GridViewMode, AReadLeftByAFailureLeavesNothingOpen) {
  AppendRecords(1, 5);
  MakeGrid();
  Table->SetRecNo(2);
  try {
    // Unwinding destroys the read before the handler runs, so the checks below see the state its
    // destructor left.
    TDBGridInstantReadVx Read(Grid, 4);
    throw std::runtime_error("paint failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(CurrentId(), 2);
  EXPECT_EQ(Grid->OldActiveRecord(), -1);
  // The table's own read position must be back at its current row too, not just the grid's.
  EXPECT_EQ(Table->InstantReadViewRow(), Table->GetInstantReadCurRowNum());
}

// Grouped, a data row is a row of the group tree: a group row reads the
// record that made the group, a footer row reads nothing of the table.
TEST_F(GridViewMode, GroupedReadsFollowTheGroupTreeAndNest) {
  AppendRecords(1, 4);
  MakeGrid();
  Grid->DataGrouping()->SetActive(true);
  ASSERT_TRUE(Grid->DataGrouping()->IsGroupingWorks());
  TGridGroupDataTreeVx* Tree = Grid->DataGrouping()->GroupDataTree();
  // The group below stands in for the records grouping put under the root.
  Tree->Clear();
  auto* Group = static_cast<TGroupDataTreeNodeVx*>(Tree->AddChild("g", nullptr, nullptr));
  Group->SetNodeType(dntDataGroupVx);
  // View row numbers start at 0, so 3 is the record with Id 4.
  Group->SetDataSetRecordViewNo(3);
  // Out of view order on purpose of the check: data rows 1 and 2 map to view rows 3 and 1, so a
  // read that took the data row for the view row would give the wrong Id.
  for (Integer ViewRecNo : {3, 1}) {
    auto* R = static_cast<TGroupDataTreeNodeVx*>(Tree->AddChild("r", Group, nullptr));
    R->SetDataSetRecordViewNo(ViewRecNo);
  }
  auto* Footer = static_cast<TGroupDataTreeNodeVx*>(Tree->AddChild("f", Group, nullptr));
  Footer->SetNodeType(dntDataGroupFooterVx);
  Tree->Expand(Group, false);
  Table->SetRecNo(1);
  // The group, its two records and the footer: data rows 0 to 3.
  ASSERT_EQ(Grid->InstantReadRecordCount(), 4);
  EXPECT_EQ(Grid->InstantReadCurDataNode(), nullptr);
  {
    TDBGridInstantReadVx Row2(Grid, 2);  // the record of view row 1
    ASSERT_TRUE(Row2.Entered());
    EXPECT_EQ(CurrentId(), 2);
    EXPECT_EQ(Grid->InstantReadCurDataNode()->DataSetRecordViewNo(), 1);
    {
      TDBGridInstantReadVx FooterRow(Grid, 3);
      EXPECT_EQ(Grid->InstantReadCurDataNode(), Footer);
      EXPECT_EQ(CurrentId(), 2);  // still the outer read's record
    }
    {
      TDBGridInstantReadVx GroupRow(Grid, 0);
      EXPECT_EQ(Grid->InstantReadCurDataNode(), Group);
      EXPECT_EQ(CurrentId(), 4);
    }
    EXPECT_EQ(CurrentId(), 2);
  }
  EXPECT_EQ(Grid->InstantReadCurDataNode(), nullptr);
  EXPECT_EQ(CurrentId(), 1);
  // Row 4 is one past the footer. The temporary read ends with this statement.
  EXPECT_FALSE(TDBGridInstantReadVx(Grid, 4).Entered());
  // The current row is a record row showing the current record in the grid's row.
  Table->SetRecNo(4);
  // Record 4 is view row 3, which the tree shows at data row 1, so the grid's cursor is put there.
  Grid->MoveColRow(Grid->Col(), Top() + 1, false, false);
  EXPECT_TRUE(Grid->IsCurrentRow(1));
  // The group row carries the same view row 3, but it is not a record row and the cursor is not on
  // it.
  EXPECT_FALSE(Grid->IsCurrentRow(0));
}

TEST_F(GridViewMode, RowsBeyondTheViewAreNotRead) {
  AppendRecords(1, 3);
  MakeGrid();
  // Three records give rows 0 to 2, so 3 is the first row past the end.
  for (Integer Row : {-1, 3, 100}) {
    TDBGridInstantReadVx Read(Grid, Row);
    EXPECT_FALSE(Read.Entered()) << Row;
  }
  // A refused read must not record a row to go back to.
  EXPECT_EQ(Grid->OldActiveRecord(), -1);
}

TEST_F(GridViewMode, TheCurrentRowIsTheTablesCurrentRecord) {
  MakeGrid();
  // The row shown for an empty table stands for no record, so it is not current.
  EXPECT_FALSE(Grid->IsCurrentRow(0));
  AppendRecords(1, 5);
  Table->SetRecNo(3);
  EXPECT_TRUE(Grid->IsCurrentRow(2));
  EXPECT_FALSE(Grid->IsCurrentRow(3));
  EXPECT_EQ(Grid->InstantReadRecordCount(), 5);
}

}  // namespace
}  // namespace vx::test
