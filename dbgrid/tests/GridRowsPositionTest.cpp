// Saving and restoring the data grid's vertical position, by bookmark and
// by key values, as export and printing bracket a pass over the records.

#include "dbgrid/tests/GridRowsTestSupport.h"

namespace vx::test {
namespace {

using GridRowsPosition = GridRowsFixture;

TEST_F(GridRowsPosition, ABufferOfTenKeepsTheMiddleRecordAndTheOffsetAndComesBack) {
  SizeForDataRows(10);
  PlaceRecord(507, 7);
  const TBookmark Middle = [&] {
    DS->MoveBy(-3);
    TBookmark B = DS->Bookmark();
    DS->MoveBy(3);
    return B;
  }();
  Grid->SaveBookmark();
  EXPECT_EQ(Grid->LookedOffset(), 3);
  EXPECT_EQ(DS->CompareBookmarks(Grid->LockedBookmark(), Middle), 0);
  // Saving moved nothing for good.
  EXPECT_EQ(Grid->DataLink()->ActiveRecord(), 7);
  EXPECT_EQ(CurrentId(), 507);

  DS->First();
  Grid->RestoreBookmark();
  EXPECT_EQ(CurrentId(), 507);
  EXPECT_EQ(Grid->DataLink()->ActiveRecord(), 7);
  EXPECT_EQ(Grid->Row(), Grid->GetTopDataOffset() + 7);
  // Restoring does not use the saved place up.
  DS->Last();
  Grid->RestoreBookmark();
  EXPECT_EQ(CurrentId(), 507);
}

TEST_F(GridRowsPosition, BuffersOfUpToTwoRecordsKeepTheCurrentRecordItself) {
  for (const Integer Rows : {2, 1}) {
    SizeForDataRows(Rows);
    PlaceRecord(300, Rows - 1);
    Grid->SaveBookmark();
    EXPECT_EQ(Grid->LookedOffset(), 0) << Rows;
    EXPECT_EQ(DS->CompareBookmarks(Grid->LockedBookmark(), DS->Bookmark()), 0) << Rows;
    DS->First();
    Grid->RestoreBookmark();
    EXPECT_EQ(CurrentId(), 300) << Rows;
  }
}

TEST_F(GridRowsPosition, ARecordThatLeftTheDataSetOrAnEmptyDataSetIsNotRestored) {
  SizeForDataRows(10);
  PlaceRecord(400, 2);
  Grid->SaveBookmark();
  const TBookmark Kept = Grid->LockedBookmark();
  DS->GotoBookmark(Kept);
  DS->Delete();
  DS->First();
  Grid->RestoreBookmark();
  EXPECT_EQ(CurrentId(), 1);

  DS->MoveBy(200);
  Grid->SaveBookmark();
  DS->Close();
  DS->EmptyDataSet();
  DS->Open();
  EXPECT_NO_THROW(Grid->RestoreBookmark());
  EXPECT_TRUE(DS->IsEmpty());
}

TEST_F(GridRowsPosition, KeyValuesKeepThePlaceOfTheCurrentRecord) {
  SizeForDataRows(10);
  PlaceRecord(707, 8);
  Grid->SaveVertPos("ID");
  EXPECT_EQ(Grid->LookedKeyValue().AsInteger(), 707 - Grid->LookedOffset());
  EXPECT_EQ(Grid->DataLink()->ActiveRecord(), 8);
  EXPECT_EQ(CurrentId(), 707);
  DS->Last();
  Grid->RestoreVertPos("ID");
  EXPECT_EQ(CurrentId(), 707);
  EXPECT_EQ(Grid->DataLink()->ActiveRecord(), 8);

  // Several key fields make a value array; a vanished record is not sought.
  Grid->SaveVertPos("ID;NAME");
  EXPECT_TRUE(VarIsArray(Grid->LookedKeyValue()));
  DS->Locate("ID", Variant(707 - Grid->LookedOffset()), TLocateOptions{});
  DS->Delete();
  DS->First();
  Grid->RestoreVertPos("ID;NAME");
  EXPECT_EQ(CurrentId(), 1);
}

}  // namespace
}  // namespace vx::test
