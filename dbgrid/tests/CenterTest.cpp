// The data grids' center: registration, the event-or-default pairs, the
// answers and the indicator-title menu.

#include <gtest/gtest.h>

#include "dbgrid/tests/DBGridTestSupport.h"
#include "foundation/VexorLangConsts.h"

namespace vx::test {
namespace {

class CenterTest : public DBGridFixture {
 protected:
  TColumnVx* ColumnOf(const String& FieldName) {
    for (Integer I = 0; I < Grid->Columns()->Count(); ++I)
      if (Grid->Columns()->Columns(I)->FieldName() == FieldName) return Grid->Columns()->Columns(I);
    return nullptr;
  }
};

TEST_F(CenterTest, GridsRegisterWithTheGlobalCenterAndMoveWhenReplaced) {
  TDBGridVxCenter* Global = DBGridVxCenter();
  ASSERT_NE(Global, nullptr);
  EXPECT_EQ(Grid->Center(), Global);
  EXPECT_TRUE(Global->GridInChangeNotification(Grid));

  auto Own = std::make_unique<TDBGridVxCenter>();
  Grid->SetCenter(Own.get());
  EXPECT_FALSE(Global->GridInChangeNotification(Grid));
  EXPECT_TRUE(Own->GridInChangeNotification(Grid));

  // A center that goes detaches its grids.
  Own.reset();
  EXPECT_EQ(Grid->Center(), nullptr);
}

TEST_F(CenterTest, ReplacingTheGlobalCenterReturnsThePreviousOneUnfreed) {
  TDBGridVxCenter* Old = DBGridVxCenter();
  auto* Mine = new TDBGridVxCenter();
  EXPECT_EQ(SetDBGridVxCenter(Mine), Old);
  EXPECT_EQ(DBGridVxCenter(), Mine);
  auto* Second = MakeGrid();
  EXPECT_EQ(Second->Center(), Mine);
  EXPECT_EQ(SetDBGridVxCenter(Old), Mine);
  // The destroyed center was the global one no longer: the slot stays.
  delete Mine;
  EXPECT_EQ(DBGridVxCenter(), Old);
  EXPECT_EQ(Second->Center(), nullptr);
}

TEST_F(CenterTest, DestroyingTheGlobalCenterClearsTheSlot) {
  TDBGridVxCenter* Old = DBGridVxCenter();
  auto* Mine = new TDBGridVxCenter();
  SetDBGridVxCenter(Mine);
  delete Mine;
  EXPECT_EQ(SetDBGridVxCenter(Old), nullptr);
}

TEST_F(CenterTest, AnAssignedSortingEventReplacesTheDefault) {
  Integer Calls = 0;
  TObject* SenderSeen = nullptr;
  TDBGridVxCenter* C = Grid->Center();
  C->SetOnApplySorting([&](TObject* Sender) {
    ++Calls;
    SenderSeen = Sender;
  });
  Grid->SetOptionsVx(Grid->OptionsVx() + TDBGridVxOptions{dghAutoSortMarking});
  Grid->DoSortMarkingChanged();
  C->SetOnApplySorting(nullptr);
  EXPECT_EQ(Calls, 1);
  EXPECT_EQ(SenderSeen, Grid);
}

TEST_F(CenterTest, SortMarkingChangesGoToTheGridEventFirstAndOnlyWithAutoSortMarking) {
  Integer GridCalls = 0;
  Grid->SetOnSortMarkingChanged([&](TObject*) { ++GridCalls; });
  Grid->SetOptionsVx(Grid->OptionsVx() - TDBGridVxOptions{dghAutoSortMarking});
  Grid->DoSortMarkingChanged();
  EXPECT_EQ(GridCalls, 0);
  Grid->SetOptionsVx(Grid->OptionsVx() + TDBGridVxOptions{dghAutoSortMarking});
  Grid->DoSortMarkingChanged();
  EXPECT_EQ(GridCalls, 1);
}

TEST_F(CenterTest, SortOrderOfAMarker) {
  TDBGridVxCenter* C = Grid->Center();
  EXPECT_TRUE(C->GetSortOrderForSortMarker(Grid, nullptr, smDownVx));
  EXPECT_FALSE(C->GetSortOrderForSortMarker(Grid, nullptr, smUpVx));
  try {
    C->GetSortOrderForSortMarker(Grid, nullptr, smNoneVx);
    FAIL() << "no exception";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "SortOrder for SortMarker None is not defined.");
  }
}

TEST_F(CenterTest, GroupFooterFunctionNames) {
  const struct {
    TGroupFooterValueTypeVx Type;
    const char* Text;
  } Cases[] = {
      {gfvSumVx, "Sum = "},   {gfvAvgVx, "Average = "}, {gfvCountVx, "Count = "}, {gfvMaxVx, "Max = "},
      {gfvMinVx, "Min = "},   {gfvNonVx, ""},           {gfvStaticTextVx, ""},    {gfvCustomVx, ""},
  };
  for (const auto& Case : Cases)
    EXPECT_EQ(Grid->Center()->GetGroupFooterFunctionNames(Case.Type), Case.Text) << Case.Type;
}

TEST_F(CenterTest, FirstSortMarkerStateAndTextReadability) {
  Grid->Columns()->RebuildColumns();
  TDBGridVxCenter* C = Grid->Center();
  TColumnVx* Id = ColumnOf("ID");
  TColumnVx* Name = ColumnOf("NAME");
  ASSERT_TRUE(Id && Name);
  EXPECT_EQ(C->GetFirstSortMarkerState(Grid, Name), smUpVx);
  EXPECT_EQ(C->GetFirstSortMarkerState(Grid, Id), smDownVx);
  EXPECT_EQ(C->GetFirstSortMarkerState(Grid, nullptr), smDownVx);
  EXPECT_TRUE(C->CanColumnValueReadAsText(Grid, Id));
  EXPECT_TRUE(C->ColumnValueTypeIsComparable(Grid, Name));
  EXPECT_TRUE(C->CanColumnValueReadAsText(Grid, nullptr));
}

TEST_F(CenterTest, ColumnSettingsKeeperOptionsFollowTheGridOptions) {
  TDBGridVxCenter* C = Grid->Center();
  Grid->SetOptionsVx({});
  Grid->SetOptions(Grid->Options() - TDBGridOptions{dgEditing});
  EXPECT_EQ(C->GetColumnSettingsKeeperOptions(Grid), TColumnVxSettingsKeeperOptions{cskoColVisibleVx});
  Grid->SetOptionsVx({dghColumnResize, dghColumnMove, dghAutoSortMarking});
  Grid->SetOptions(Grid->Options() + TDBGridOptions{dgEditing});
  EXPECT_EQ(C->GetColumnSettingsKeeperOptions(Grid),
            (TColumnVxSettingsKeeperOptions{cskoColVisibleVx, cskoColWidthsVx, cskoColIndexVx, cskoSortMarkerVx,
                                            cskoDropDownRowsVx, cskoDropDownWidthVx}));
}

TEST_F(CenterTest, WithoutFeaturesTheDefaultsDoNothing) {
  TDBGridVxCenter* C = Grid->Center();
  C->ApplySorting(Grid);
  C->ApplyFilter(Grid);
  Integer ToRecNo = 3;
  EXPECT_FALSE(C->MoveRecords(Grid, nullptr, ToRecNo, true));
  EXPECT_EQ(DS->RecNo(), 1);
}

TEST_F(CenterTest, MouseEventsRunBeforeTheDefaultsAndCanStopThem) {
  TDBGridVxCenter* C = Grid->Center();
  std::vector<String> Log;
  C->SetOnIndicatorTitleMouseDown([&](TCustomDBGridVx*, const TGridCoord&, TMouseButton, TShiftState, Integer,
                                      Integer, bool& Processed) {
    Log.push_back("event");
    Processed = true;
  });
  C->IndicatorTitleMouseDown(Grid, TGridCoord{0, 0}, mbLeft, {}, 1, 1);
  C->SetOnIndicatorTitleMouseDown(nullptr);
  EXPECT_EQ(Log, std::vector<String>{"event"});
  EXPECT_EQ(Grid->LastIndicatorTitleMenu(), nullptr);
}

TEST_F(CenterTest, GridSettingsKeeperOptionsFollowRowSizingAndTheSearchPanel) {
  TDBGridVxCenter* C = Grid->Center();
  Grid->SearchPanel()->SetEnabled(false);
  Grid->TCustomGridVx::SetOptions(Grid->TCustomGridVx::Options() - TGridOptionsVx{goRowSizingVx});
  EXPECT_EQ(C->GetGridSettingsKeeperOptions(Grid), TDBGridVxSettingsKeeperOptions{});
  Grid->TCustomGridVx::SetOptions(Grid->TCustomGridVx::Options() + TGridOptionsVx{goRowSizingVx});
  Grid->SearchPanel()->SetEnabled(true);
  EXPECT_EQ(C->GetGridSettingsKeeperOptions(Grid),
            (TDBGridVxSettingsKeeperOptions{gskoRowHeightVx, gskoSearchPanelScopesVx, gskoSearchPanelCaseSensitiveVx,
                                            gskoSearchPanelWholeWordsVx, gskoSearchPanelBeginsWithVx}));
}

TEST_F(CenterTest, WithoutFeaturesLocateTextFallsBackToTheDataSetSearch) {
  ASSERT_EQ(GetDatasetFeaturesForDataSet(DS), nullptr);
  Grid->Columns()->RebuildColumns();
  EXPECT_TRUE(Grid->Center()->LocateText(Grid, "", "Name 7", {ltoAllFieldsVx}, ltdDownVx, ltmWholeVx, lttInAllNodesVx, 0, nullptr));
  EXPECT_EQ(DS->FieldByName("ID")->AsInteger(), 7);
  EXPECT_FALSE(Grid->Center()->LocateText(Grid, "", "Nobody", {ltoAllFieldsVx}, ltdDownVx, ltmWholeVx, lttInAllNodesVx, 0, nullptr));
}

}  // namespace
}  // namespace vx::test
