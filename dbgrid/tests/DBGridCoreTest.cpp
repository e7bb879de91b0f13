// The data grid's core: what it owns from the start, index mapping, the
// rows in view through the data link, instant reads and notifications.

#include "dbgrid/tests/DBGridTestSupport.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/Streams.h"

namespace vx::test {
namespace {

using DBGridCoreTest = DBGridFixture;

// The fixture's bound grid is checked as MakeGrid left it: messages pumped, data link open,
// counters reset. A changed default shows up here first, so the option sets are compared as whole
// bit values and not flag by flag.
TEST_F(DBGridCoreTest, StartsWithItsDefaultsAndOwnedParts) {
  EXPECT_EQ(Grid->Options().ToBits(), 3325u);
  EXPECT_EQ(Grid->OptionsVx().ToBits(), 10027105u);
  EXPECT_TRUE(Grid->IndicatorOptions() == TDBGridVxIndicatorOptions{gioShowRowIndicatorVx});
  EXPECT_EQ(Grid->AllowedSelections().ToBits(), 15u);
  ASSERT_NE(Grid->SortMarkerFont(), nullptr);
  EXPECT_EQ(Grid->SortMarkerFont()->Name(), "Arial");
  EXPECT_EQ(Grid->SortMarkerFont()->Height(), -8);
  ASSERT_NE(Grid->Selection(), nullptr);
  ASSERT_NE(Grid->SelectedRows(), nullptr);
  EXPECT_EQ(Grid->Selection()->Rows(), Grid->SelectedRows());
  // Opening the link emptied the bookmarks: nothing is selected.
  EXPECT_EQ(Grid->Selection()->SelectionType(), gstNon);
  // A grid made without a data source has had no link opened on it, so it still has the selection
  // type that the bound grid lost. The form owns this second grid, so the test keeps no pointer to
  // delete.
  EXPECT_EQ(MakeGrid(false)->Selection()->SelectionType(), gstRecordBookmarks);
  ASSERT_NE(Grid->TitleParams(), nullptr);
  EXPECT_FALSE(Grid->TitleParams()->MultiTitle());
  ASSERT_NE(Grid->HeadTree(), nullptr);
  EXPECT_EQ(Grid->HeadTree()->Root()->NodeType(), gmtnRootVx);
  EXPECT_EQ(Grid->ExtraFirstColumnWidth(), 0);
  EXPECT_TRUE(Is<TGridDataLinkVx>(Grid->DataLink()));
  EXPECT_TRUE(Is<TColumnDefValuesVx>(Grid->AxisBarDefValues()));
  EXPECT_TRUE(Is<TDBGridLineParamsVx>(Grid->GridLineColors()));
  ASSERT_NE(Grid->Columns(), nullptr);
  EXPECT_TRUE(Is<TDBGridColumnVx>(Grid->Columns()->Columns(0)));
  EXPECT_EQ(Grid->Columns()->Count(), 3);
  EXPECT_EQ(Grid->VisibleColumns()->Count(), 3);
  EXPECT_EQ(Grid->VisibleColumns()->Columns(1)->FieldName(), "NAME");
  EXPECT_FALSE(Grid->IsAutoFitColWidthsActiveMode());
}

TEST_F(DBGridCoreTest, DataColumnsMapPastTheIndicator) {
  EXPECT_EQ(Grid->IndicatorOffset(), 1);
  // The raw column is the data column plus the indicator offset: with an offset of 1, data column
  // 2 is raw column 3.
  EXPECT_EQ(Grid->DataToRawColumn(0), 1);
  EXPECT_EQ(Grid->DataToRawColumn(2), 3);
  // Taking the indicator away brings the offset to 0, so the same data column 2 becomes raw column
  // 2. The row indicator option must go with it.
  Grid->SetOptions(Grid->Options() - dgIndicator);
  EXPECT_EQ(Grid->IndicatorOffset(), 0);
  EXPECT_EQ(Grid->DataToRawColumn(2), 2);
  EXPECT_FALSE(Grid->IndicatorOptions().Contains(gioShowRowIndicatorVx));
}

TEST_F(DBGridCoreTest, TitlesAreTheRowsAboveTheData) {
  EXPECT_EQ(Grid->GetTopDataOffset(), 1);
  Grid->SetOptions(Grid->Options() - dgTitles);
  EXPECT_EQ(Grid->GetTopDataOffset(), 0);
  // MakeGrid ends with Reset, so a count above 0 can come just from what the test did since, which
  // is dropping the titles.
  EXPECT_GT(Grid->LayoutCount, 0);
}

TEST_F(DBGridCoreTest, TheLinkBuffersTheRowsInView) {
  const Integer Visible = Grid->VisibleDataRowCount();
  // The two bounds give the test its meaning: the view must be taller than a few rows but shorter
  // than the 100 records, or a link that buffered the whole data set would pass as well.
  ASSERT_GT(Visible, 3);
  ASSERT_LT(Visible, RecordTotal);
  EXPECT_EQ(Grid->DataLink()->RecordCount(), Visible);
  EXPECT_EQ(Grid->RowCount(), Grid->GetTopDataOffset() + Visible);
  for (Integer I = 0; I < Visible; ++I) EXPECT_EQ(BufferedId(I), I + 1);
}

TEST_F(DBGridCoreTest, InstantReadMakesARowCurrentAndRestores) {
  // Two steps from record 1 reach ID 3. Entering buffer index 5 then makes ID 6 readable through
  // the data set, and leaving must bring back both the active index and ID 3.
  DS->MoveBy(2);
  const Integer Active = Grid->DataLink()->ActiveRecord();
  ASSERT_TRUE(Grid->InstantReadRecordEnter(5));
  EXPECT_EQ(DS->FieldByName("ID")->AsInteger(), 6);
  Grid->InstantReadRecordLeave();
  EXPECT_EQ(Grid->DataLink()->ActiveRecord(), Active);
  EXPECT_EQ(DS->FieldByName("ID")->AsInteger(), 3);
  // Valid indexes run from 0 to RecordCount - 1. The first one past the end and -1 are refused
  // with false, and no leave follows a refused enter.
  EXPECT_FALSE(Grid->InstantReadRecordEnter(Grid->DataLink()->RecordCount()));
  EXPECT_FALSE(Grid->InstantReadRecordEnter(-1));
}

TEST_F(DBGridCoreTest, NotificationsReachTheEventsUnlessDestroying) {
  Integer Changed = 0;
  Grid->SetOnSelectionChanged([&](TObject*) { ++Changed; });
  Grid->SelectionChanged();
  EXPECT_EQ(Changed, 1);
  // The grid's constructor subscribed to the item event, so one entry in ItemChanges proves that
  // the call went through the event and not just into the method.
  Grid->SelectedRowsItemChanged(BookmarkOf(4), lnAdded);
  ASSERT_EQ(Grid->ItemChanges.size(), 1u);
  EXPECT_EQ(Grid->ItemChanges[0].Action, lnAdded);
  // The grid goes while Changed, which its handler holds by reference, is still in scope. The
  // pointer is cleared because the fixture's helpers use Grid.
  delete Grid;
  Grid = nullptr;
}

TEST_F(DBGridCoreTest, SortMarkedListFollowsTheSortIndexesWithoutGaps) {
  TDBGridColumnsVx* Cols = Grid->Columns();
  Cols->BeginUpdate();
  // Sort indexes 2, 5 and 1 on columns 0, 1 and 2 give the order column 2, column 0, column 1. The
  // 5 just means last: the list has three entries and no empty places for 3 and 4.
  Cols->Columns(0)->Title()->SetSortIndex(2);
  Cols->Columns(1)->Title()->SetSortIndex(5);  // beyond the marked columns
  Cols->Columns(2)->Title()->SetSortIndex(1);
  Cols->EndUpdate();
  Grid->SetSortMarkedColumns();
  TColumnsVxList* List = Grid->SortMarkedColumns();
  ASSERT_EQ(List->Count(), 3);
  EXPECT_EQ(List->Columns(0), Cols->Columns(2));
  EXPECT_EQ(List->Columns(1), Cols->Columns(0));
  EXPECT_EQ(List->Columns(2), Cols->Columns(1));
}

// The columns tell the grid of their end; the grid's lists must still be
// there when they do (a memory checker sees the difference).
TEST_F(DBGridCoreTest, DestroyingAGridWithMarkedAndSelectedColumnsTellsNobody) {
  Grid->SetOptionsVx(Grid->OptionsVx() + dghMultiSortMarking);
  Grid->Columns()->Columns(0)->Title()->SetSortMarker(smDownVx);
  Grid->Columns()->Columns(2)->Title()->SetSortMarker(smUpVx);
  ASSERT_EQ(Grid->SortMarkedColumns()->Count(), 2);
  Grid->Selection()->Columns()->Select(Grid->Columns()->Columns(1), false);
  // The handler is attached after the column was selected, so Told counts just what the destructor
  // reports. It must stay 0 although marked and selected columns die with the grid.
  Integer Told = 0;
  Grid->SetOnSelectionChanged([&](TObject*) { ++Told; });
  delete Grid;
  Grid = nullptr;
  EXPECT_EQ(Told, 0);
}

TEST_F(DBGridCoreTest, RowSelectLeavesNoEditing) {
  // Row selection wins over editing: both editing flags are gone from the set that is read back,
  // even the one asked for in the same call.
  Grid->SetOptions(Grid->Options() + dgRowSelect + dgAlwaysShowEditor);
  EXPECT_TRUE(Grid->Options().Contains(dgRowSelect));
  EXPECT_FALSE(Grid->Options().Contains(dgEditing));
  EXPECT_FALSE(Grid->Options().Contains(dgAlwaysShowEditor));
  Grid->Reset();
  // Assigning the options the grid already has must not count as a change. Reset comes first so
  // that the layout caused by the real change isn't counted.
  Grid->SetOptions(Grid->Options());
  EXPECT_EQ(Grid->LayoutChangedCount, 0);
}

TEST_F(DBGridCoreTest, InvalidateColCoversTheWholeColumn) {
  // ColInvalidated looks for a rectangle that starts at row 0 and has the column as both its left
  // and right edge, so a wider rectangle covering column 2 would not satisfy it.
  Grid->InvalidateCol(2);
  EXPECT_TRUE(Grid->ColInvalidated(2));
  EXPECT_FALSE(Grid->ColInvalidated(1));
}

// The grid writes its row detail control as its only child; reading the
// stream back fills the grid's own control instead of making a second one
// (which would also clash by name).
TEST_F(DBGridCoreTest, StreamingKeepsOneRowDetailControl) {
  ASSERT_NE(Grid->RowDetailPanelControl(), nullptr);
  std::vector<TComponent*> Children;
  Grid->GetChildren([&](TComponent* C) { Children.push_back(C); }, Grid);
  ASSERT_EQ(Children.size(), 1u);
  EXPECT_EQ(Children[0], Grid->RowDetailPanelControl());
  TMemoryStream S;
  WriteComponent(S, Grid);
  S.SetPosition(0);
  TDBGridTestGrid* Loaded = MakeGrid(false);
  // The control's address is taken before reading, since a replacement could otherwise not be told
  // from the control the grid was built with. The count below also catches a second control added
  // beside it.
  TRowDetailPanelControlVx* Own = Loaded->RowDetailPanelControl();
  ReadComponent(S, Loaded);
  EXPECT_EQ(Loaded->RowDetailPanelControl(), Own);
  Integer Controls = 0;
  for (Integer I = 0; I < Loaded->ComponentCount(); ++I)
    if (Is<TRowDetailPanelControlVx>(Loaded->Components(I))) ++Controls;
  EXPECT_EQ(Controls, 1);
  EXPECT_EQ(Own->Name(), "RowDetailData");
  delete Loaded;
}

// Hiding columns from the left while the selection is on them: the grid
// has a column fewer each time, and the selection stays on a visible one.
TEST_F(DBGridCoreTest, HidingTheSelectedColumnsFromTheLeftKeepsTheSelectionOnAVisibleOne) {
  // Each start column gets a fresh grid, since hiding columns can't be carried over between
  // rounds. Columns 0 and 1 are hidden in turn, leaving two visible columns and then one, so after
  // the second step 0 is the one index that passes.
  for (Integer First = 0; First < 3; ++First) {
    TDBGridTestGrid* G = MakeGrid();
    G->SetSelectedIndex(First);
    for (Integer I = 0; I < 2; ++I) {
      G->Columns()->Columns(I)->SetVisible(false);
      const Integer Sel = G->SelectedIndex();
      ASSERT_GE(Sel, 0) << First << I;
      ASSERT_LT(Sel, G->VisibleColumns()->Count()) << First << I;
    }
    EXPECT_EQ(G->VisibleColumns()->Count(), 1);
    delete G;
  }
}

}  // namespace
}  // namespace vx::test
