// The axis grid's data link: growing the field map, dense and sparse maps,
// what the link remembers, and the modified flag through the notifications.

#include <gtest/gtest.h>

#include "axisgrid/tests/AxisGridTestSupport.h"
#include "platform/db/DBConsts.h"
#include "platform/rtl/Exceptions.h"

namespace vx::test {

namespace {

using AxisGridDataLink = AxisGridFixture;

// The allocated size grows in steps of eight and is separate from the count in use: mappings 1 to
// 8 report a size of 8, the ninth reports 16. The same field name is added nine times, so
// duplicates take entries of their own.
TEST_F(AxisGridDataLink, NineMappingsAllocateEightEntriesThenSixteen) {
  TAxisGridDataLinkVx Link(Grid);
  Link.SetDataSource(Source);
  Link.SetSparseMap(true);
  const Integer Expected[] = {8, 8, 8, 8, 8, 8, 8, 8, 16};
  for (Integer I = 0; I < 9; ++I) {
    EXPECT_TRUE(Link.AddMapping("ID"));
    EXPECT_EQ(Link.FieldMapSize(), Expected[I]) << "after mapping " << I + 1;
  }
  EXPECT_EQ(Link.FieldCount(), 9);
  // Clearing gives up the allocation as well as the entries, so both numbers fall to 0 and not
  // just the count.
  Link.ClearMapping();
  EXPECT_EQ(Link.FieldCount(), 0);
  EXPECT_EQ(Link.FieldMapSize(), 0);
}

TEST_F(AxisGridDataLink, MapPositionsOutsideTheMapHaveNoField) {
  TAxisGridDataLinkVx* Link = Grid->DataLink();
  ASSERT_EQ(Link->FieldCount(), 3);
  // With three mappings the valid positions are 0 to 2; the values tried are one below the range,
  // the first one past it and one far beyond. Fields answers null and GetMappedIndex -1 instead of
  // raising.
  for (Integer I : {-1, 3, 100}) {
    EXPECT_EQ(Link->Fields(I), nullptr) << I;
    EXPECT_EQ(Link->GetMappedIndex(I), -1) << I;
    EXPECT_FALSE(Grid->ValidFieldIndex(I)) << I;
  }
  // A map position is not a field index: GetMappedIndex translates position 2 into the data set's
  // own index of AMOUNT, so the expected value is asked of the field and not written as 2.
  EXPECT_EQ(Link->GetMappedIndex(2), DS->FieldByName("AMOUNT")->Index());
  EXPECT_TRUE(Link->DefaultFields());
}

TEST_F(AxisGridDataLink, ADenseMapRaisesTheFrameworksErrorForAnUnknownName) {
  TAxisGridDataLinkVx Link(Grid);
  Link.SetDataSource(Source);
  EXPECT_THROW(Link.AddMapping("NOPE"), EDatabaseError);
  EXPECT_EQ(Link.FieldCount(), 0) << "nothing was added";
  // The same unknown name now becomes an entry. It counts as added, but its field is null and its
  // index -1, so a position inside a sparse map still needs a null check.
  Link.SetSparseMap(true);
  EXPECT_TRUE(Link.AddMapping("NOPE"));
  EXPECT_EQ(Link.Fields(0), nullptr);
  EXPECT_EQ(Link.GetMappedIndex(0), -1);
  EXPECT_FALSE(Link.DefaultFields()) << "a hole in a sparse map";
}

// The comparison is made before and after the move, because a bookmark taken once at opening would
// pass the first check and fail the second.
TEST_F(AxisGridDataLink, TheLinkRemembersTheBookmarkOfTheCurrentRecord) {
  TAxisGridDataLinkVx* Link = Grid->DataLink();
  EXPECT_EQ(Link->LastBookmark(), DS->Bookmark());
  DS->Next();
  EXPECT_EQ(Link->LastBookmark(), DS->Bookmark()) << "taken again on a scroll";
}

// KeepsModified is the answer expected from IsModified after Step has run on a link that was
// marked as changed just before.
struct TModifiedCase {
  const char* Name;
  std::function<void(TRefDataSet*)> Step;
  bool KeepsModified;
};

TEST_F(AxisGridDataLink, ScrollingKeepsTheChangeMarkAndRecordChangesClearIt) {
  const TModifiedCase Cases[] = {
      {"scroll", [](TRefDataSet* D) { D->Next(); }, true},
      {"record change", [](TRefDataSet* D) {
         D->Edit();
         D->FieldByName("NAME")->SetAsString("changed");
       },
       false},
      {"data set change", [](TRefDataSet* D) { D->Refresh(); }, false},
  };
  for (const TModifiedCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // A step can leave the data set editing, as the record change does, so each case starts from
    // browse mode on the first record, where Next has somewhere to go. The mark is set last, since
    // Cancel and First move the data set themselves and could disturb it.
    if (DS->State() != dsBrowse) DS->Cancel();
    DS->First();
    Grid->DataLink()->Modified();
    C.Step(DS);
    EXPECT_EQ(Grid->DataLink()->IsModified(), C.KeepsModified);
  }
  DS->Cancel();
}

TEST_F(AxisGridDataLink, ResetWithoutAChangeCancelsTheGridsEditing) {
  // A grid that counts the cancels it is asked for.
  class TCancelGrid : public TAxisGridTestGrid {
   public:
    using TAxisGridTestGrid::TAxisGridTestGrid;
    // The override only counts and does not call the inherited method, so the count shows which
    // way Reset went.
    void CancelEditing() override { ++Cancels; }
    Integer Cancels = 0;
  };
  auto* G = new TCancelGrid(Form);
  G->SetParent(Form);
  G->SetDataSource(Source);
  G->DataLink()->Reset();
  EXPECT_EQ(G->Cancels, 1);
  // With the mark set, the same Reset takes the other way: the count stays at 1 from the first
  // call, and the mark is used up.
  G->DataLink()->Modified();
  G->DataLink()->Reset();
  EXPECT_EQ(G->Cancels, 1) << "a change is re-read instead";
  EXPECT_FALSE(G->DataLink()->IsModified());
}

// Both ways back to browsing are covered, posting an edit and cancelling an insert. The link keeps
// the state that was left, not dsBrowse.
TEST_F(AxisGridDataLink, TheStateBeforeBrowseModeIsRemembered) {
  DS->Edit();
  DS->Post();
  EXPECT_EQ(Grid->DataLink()->LastDataSetState(), dsEdit);
  DS->Insert();
  DS->Cancel();
  EXPECT_EQ(Grid->DataLink()->LastDataSetState(), dsInsert);
}

TEST_F(AxisGridDataLink, AFocusRequestSelectsTheBarOfItsField) {
  // Starting at 0 makes both results visible: the request for HIDDEN leaves the selection there,
  // the one for AMOUNT moves it to 2.
  Grid->SetSelectedIndex(0);
  DS->FieldByName("HIDDEN")->FocusControl();
  EXPECT_EQ(Grid->SelectedIndex(), 0) << "no bar shows the field";
  DS->FieldByName("AMOUNT")->FocusControl();
  EXPECT_EQ(Grid->SelectedIndex(), 2);
}

TEST_F(AxisGridDataLink, TheDataSetsLayoutChangeRunsAsComingFromTheDataSet) {
  // A grid that notes whether a layout came from the data set.
  class TFromDataSetGrid : public TAxisGridTestGrid {
   public:
    using TAxisGridTestGrid::TAxisGridTestGrid;
    void LayoutChanged() override {
      // The flag is read while the layout runs, since it is down again afterwards. Once seen it
      // sticks, so a later layout from another source cannot wipe it out.
      SeenFromDataSet = SeenFromDataSet || LayoutFromDataset();
      TAxisGridTestGrid::LayoutChanged();
    }
    bool SeenFromDataSet = false;
  };
  auto* G = new TFromDataSetGrid(Form);
  G->SetParent(Form);
  G->SetDataSource(Source);
  // Attaching the data source must not have set the mark, otherwise the check after SetVisible
  // would prove nothing.
  EXPECT_FALSE(G->SeenFromDataSet);
  DS->FieldByName("NAME")->SetVisible(false);
  EXPECT_TRUE(G->SeenFromDataSet);
  EXPECT_FALSE(G->LayoutFromDataset()) << "the flag is back afterwards";
}

}  // namespace

}  // namespace vx::test
