// Title clicks move the sort markers; Ctrl+clicks collect several columns
// and the sorting is applied once when Ctrl goes up; the marked-column list
// is rebuilt from stored indexes without holes.

#include <gtest/gtest.h>

#include "dbgrid/tests/DBGridTestSupport.h"
#include "memtable/tests/SortMarkTestSupport.h"
#include "foundation/VexorLangConsts.h"

namespace vx {

// A data-set class of its own, so that the features registered for it
// reach no other test.
class TSortMarkingTestDataSet : public TRefDataSet {
  VX_CLASS(TSortMarkingTestDataSet, TRefDataSet)
 public:
  explicit TSortMarkingTestDataSet(TComponent* AOwner) : TRefDataSet(AOwner) {}
};

// Records every sorting it is asked for: the marked columns in order, each
// as FIELD:index:direction.
class TSortMarkingTestFeatures : public TDatasetFeaturesVx {
  VX_CLASS(TSortMarkingTestFeatures, TDatasetFeaturesVx)
 public:
  // The log is a function-local static, so it outlives each grid and data set and is shared by the
  // tests; SetUp empties it, and a test that sorts in several rounds has to clear it itself.
  static std::vector<String>& Log() {
    static std::vector<String> L;
    return L;
  }
  void ApplySorting(TObject* Sender, TDataSet*, bool) override {
    auto* Grid = dynamic_cast<TCustomDBGridVx*>(Sender);
    String Entry;
    TColumnsVxList* Marked = Grid->SortMarkedColumns();
    for (Integer I = 0; I < Marked->Count(); ++I) {
      TColumnVx* C = Marked->Columns(I);
      // The space goes in only between columns, so one sorting stays one string, such as
      // "NAME:1:asc BORN:2:desc".
      if (!Entry.empty()) Entry += " ";
      Entry += C->FieldName() + ":" + IntToStr(C->Title()->SortIndex()) + ":" +
               (C->Title()->SortMarker() == smUpVx ? "asc" : C->Title()->SortMarker() == smDownVx ? "desc" : "none");
    }
    // One entry is pushed for each call, even with no column marked, so the size of the log is the
    // number of sortings applied.
    Log().push_back(Entry);
  }
};

VX_IMPLEMENT_CLASS(TSortMarkingTestDataSet)
VX_IMPLEMENT_CLASS(TSortMarkingTestFeatures)

namespace test {
namespace {

class GridSortMarkingTest : public DBGridFixture {
 protected:
  void SetUp() override {
    DBGridFixture::SetUp();
    // The features are bound to the test's own data-set class before an instance of it is attached
    // to the grid. TearDown has to undo this, because the registration is not tied to the
    // fixture's lifetime.
    RegisterDatasetFeaturesVx(TSortMarkingTestFeatures::StaticClass(), TSortMarkingTestDataSet::StaticClass());
    Featured = new TSortMarkingTestDataSet(Form);
    Featured->FieldDefs()->Add("ID", ftInteger);
    Featured->FieldDefs()->Add("NAME", ftString, 20);
    Featured->FieldDefs()->Add("BORN", ftDate);
    // The blob field is the one that sorting refuses; its values stay null, since only the field
    // type matters here.
    Featured->FieldDefs()->Add("PHOTO", ftBlob);
    for (Integer I = 1; I <= 5; ++I)
      Featured->AddRecordValues({Variant(I), Variant("N" + IntToStr(I)), Variant(TDateTime(40000 + I)), Null()});
    Featured->Open();
    FeaturedSource = new TDataSource(Form);
    FeaturedSource->SetDataSet(Featured);
    Grid->SetDataSource(FeaturedSource);
    // Both options are needed: without dghAutoSortMarking clicks change nothing, and
    // dghMultiSortMarking lets several columns be marked together.
    Grid->SetOptionsVx(Grid->OptionsVx() + dghAutoSortMarking + dghMultiSortMarking);
    Pump();
    // Cleared last, after the pump, so that a sorting applied while the grid was being attached is
    // not counted against the test.
    Log().clear();
  }
  void TearDown() override {
    UnregisterDatasetFeaturesVx(TSortMarkingTestDataSet::StaticClass());
    DBGridFixture::TearDown();
  }
  static std::vector<String>& Log() { return TSortMarkingTestFeatures::Log(); }
  TColumnVx* Col(const char* Name) { return ColumnOfField(Grid, Name); }
  // Calls the grid's click handling directly with Ctrl as an argument. No key is really held, so
  // no key release follows and a test must call FinishSortMarking itself to end a Ctrl series.
  void Click(const char* Name, bool Ctrl = false) { Grid->SortMarkingTitleClick(Col(Name), Ctrl); }
  // Every column's marker as FIELD:index:direction, in column order.
  std::vector<String> Markers() {
    std::vector<String> R;
    for (Integer I = 0; I < Grid->Columns()->Count(); ++I) {
      TColumnTitleVx* T = Grid->Columns()->Columns(I)->Title();
      R.push_back(Grid->Columns()->Columns(I)->FieldName() + ":" + IntToStr(T->SortIndex()) + ":" +
                  (T->SortMarker() == smUpVx ? "asc" : T->SortMarker() == smDownVx ? "desc" : "none"));
    }
    return R;
  }

  TSortMarkingTestDataSet* Featured = nullptr;
  TDataSource* FeaturedSource = nullptr;
};

// Dates and integers start descending and strings ascending; the second click turns the direction
// round. The cases run on one grid, so each also starts with the previous field still marked.
TEST_F(GridSortMarkingTest, FirstClickDirectionFollowsTheFieldType) {
  struct Case {
    const char* Field;
    TSortMarkerVx First;
    TSortMarkerVx Second;
  };
  const Case Cases[] = {{"BORN", smDownVx, smUpVx}, {"NAME", smUpVx, smDownVx}, {"ID", smDownVx, smUpVx}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Field);
    Log().clear();
    Click(C.Field);
    EXPECT_EQ(Col(C.Field)->Title()->SortMarker(), C.First);
    Click(C.Field);
    EXPECT_EQ(Col(C.Field)->Title()->SortMarker(), C.Second);
    // Without Ctrl every click sorts at once, with this column alone.
    ASSERT_EQ(Log().size(), 2u);
    // For NAME the count would be 2 if the plain click had not dropped BORN, left marked by the
    // case before.
    EXPECT_EQ(Grid->SortMarkedColumns()->Count(), 1);
    EXPECT_FALSE(Grid->SortMarking());
  }
}

TEST_F(GridSortMarkingTest, CtrlClicksCollectAndReleasingCtrlAppliesOnce) {
  Click("NAME", true);
  Click("BORN", true);
  Click("ID", true);
  EXPECT_TRUE(Log().empty());
  EXPECT_TRUE(Grid->SortMarking());
  Grid->FinishSortMarking();
  EXPECT_EQ(Log(), (std::vector<String>{"NAME:1:asc BORN:2:desc ID:3:desc"}));
  EXPECT_FALSE(Grid->SortMarking());
  // With nothing pending any more, a second finish must not sort again, so the log keeps its
  // single entry.
  Grid->FinishSortMarking();
  EXPECT_EQ(Log().size(), 1u);
}

// A plain click ends the Ctrl series by itself: ID takes index 1, NAME and BORN lose their
// markers, and the one sorting happens without FinishSortMarking.
TEST_F(GridSortMarkingTest, PlainClickAfterCtrlClicksKeepsOnlyThatColumn) {
  Click("NAME", true);
  Click("BORN", true);
  Click("ID");
  EXPECT_EQ(Markers(), (std::vector<String>{"ID:1:desc", "NAME:0:none", "BORN:0:none", "PHOTO:0:none"}));
  EXPECT_EQ(Log(), (std::vector<String>{"ID:1:desc"}));
}

// Ctrl+clicks take a column through first direction, second direction and off. NAME leaves from
// place 1, so BORN moves from 2 to 1 and ID from 3 to 2, while their directions stay.
TEST_F(GridSortMarkingTest, CtrlClickInTheSecondDirectionRemovesAndRenumbers) {
  Click("NAME", true);
  Click("BORN", true);
  Click("ID", true);
  Click("NAME", true);  // second direction
  EXPECT_EQ(Col("NAME")->Title()->SortMarker(), smDownVx);
  Click("NAME", true);  // off
  Grid->FinishSortMarking();
  EXPECT_EQ(Markers(), (std::vector<String>{"ID:2:desc", "NAME:0:none", "BORN:1:desc", "PHOTO:0:none"}));
  EXPECT_EQ(Log(), (std::vector<String>{"BORN:1:desc ID:2:desc"}));
}

TEST_F(GridSortMarkingTest, WithoutAutoSortMarkingNothingChanges) {
  Grid->SetOptionsVx(Grid->OptionsVx() - dghAutoSortMarking);
  const std::vector<String> Before = Markers();
  Click("NAME");
  Click("BORN", true);
  Grid->FinishSortMarking();
  // Even a direct request to apply the marking must do nothing while the option is off.
  Grid->DoSortMarkingChanged();
  EXPECT_EQ(Markers(), Before);
  EXPECT_TRUE(Log().empty());
}

TEST_F(GridSortMarkingTest, BlobColumnRaisesBeforeAnyMarkerChanges) {
  Click("NAME", true);
  const std::vector<String> Before = Markers();
  // Both kinds of click are tried with NAME already marked: a plain click would otherwise replace
  // that marking and a Ctrl+click would extend it, so either would show in Markers if the check
  // came too late.
  for (bool Ctrl : {false, true}) {
    SCOPED_TRACE(Ctrl);
    try {
      Click("PHOTO", Ctrl);
      ADD_FAILURE() << "no exception";
    } catch (const Exception& E) {
      EXPECT_EQ(E.Message(), "Sorting by this column is not possible");
    }
    EXPECT_EQ(Markers(), Before);
  }
  // The marking already collected is still pending and applies as before.
  EXPECT_TRUE(Grid->SortMarking());
  Grid->FinishSortMarking();
  EXPECT_EQ(Log(), (std::vector<String>{"NAME:1:asc"}));
}

TEST_F(GridSortMarkingTest, ClearSortMarkersDoesNotSort) {
  Click("NAME", true);
  Click("ID", true);
  Grid->FinishSortMarking();
  Log().clear();
  Grid->ClearSortMarkers();
  EXPECT_EQ(Markers(), (std::vector<String>{"ID:0:none", "NAME:0:none", "BORN:0:none", "PHOTO:0:none"}));
  EXPECT_EQ(Grid->SortMarkedColumns()->Count(), 0);
  EXPECT_TRUE(Log().empty());
}

// The event is raised by TitleClick itself and hands over the clicked column; the sort marking is
// not involved.
TEST_F(GridSortMarkingTest, TitleClickRaisesOnTitleClick) {
  TColumnVx* Clicked = nullptr;
  Grid->SetOnTitleClick([&](TColumnVx* C) { Clicked = C; });
  Grid->TitleClick(Col("BORN"));
  EXPECT_EQ(Clicked, Col("BORN"));
}

// Stored indexes (a restored layout) rebuild a list without holes, in the
// stored order, renumbered from 1.
TEST_F(GridSortMarkingTest, StoredIndexesAreOrderedAndRenumbered) {
  struct Case {
    const char* Name;
    std::vector<Integer> Stored;  // ID, NAME, BORN, PHOTO
    std::vector<String> List;
    std::vector<Integer> After;
  };
  // In "gap" the stored 1 and 4 become 1 and 2. In the tie both columns hold 2, so ID, the earlier
  // column, gets 1 and BORN gets 2. A stored 0 means not marked.
  const Case Cases[] = {
      {"gap", {1, 0, 4, 0}, {"ID", "BORN"}, {1, 0, 2, 0}},
      {"beyond and unordered", {7, 3, 0, 0}, {"NAME", "ID"}, {2, 1, 0, 0}},
      {"tie keeps column order", {2, 0, 2, 0}, {"ID", "BORN"}, {1, 0, 2, 0}},
      {"distinct 1..n unchanged", {2, 3, 1, 0}, {"BORN", "ID", "NAME"}, {2, 3, 1, 0}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TDBGridColumnsVx* Cols = Grid->Columns();
    Cols->BeginUpdate();
    for (Integer I = 0; I < 4; ++I) {
      // Marker and index are written for all four columns, zeros included, so nothing of the
      // previous case is left in the list.
      Cols->Columns(I)->Title()->SetSortMarker(C.Stored[I] ? smUpVx : smNoneVx);
      Cols->Columns(I)->Title()->SetSortIndex(C.Stored[I]);
    }
    Cols->EndUpdate();
    // Rebuilds the list from the titles' indexes and writes the new numbers back to them, which is
    // why both the list and the indexes are compared below.
    Grid->SetSortMarkedColumns();
    TColumnsVxList* List = Grid->SortMarkedColumns();
    std::vector<String> Names;
    for (Integer I = 0; I < List->Count(); ++I) {
      ASSERT_NE(List->Columns(I), nullptr);
      Names.push_back(List->Columns(I)->FieldName());
    }
    EXPECT_EQ(Names, C.List);
    for (Integer I = 0; I < 4; ++I) EXPECT_EQ(Cols->Columns(I)->Title()->SortIndex(), C.After[I]) << I;
    // The readers of the list see every marked column.
    Variant V;
    for (Integer I = 0; I < List->Count(); ++I) {
      // Reads the value by its place in the list, so a place without a column would show up here
      // as a null.
      Grid->GetSortValue(V, I);
      EXPECT_FALSE(VarIsNull(V)) << I;
    }
  }
}

}  // namespace
}  // namespace test
}  // namespace vx
