// The planner data source: period loading with its one growing window,
// change notification of the consumers, the order of the storage events,
// and the checks of adding items.

#include <gtest/gtest.h>

#include "planner/tests/PlannerDataTestSupport.h"

namespace vx {
namespace {

using plannertest::At;
using plannertest::TCountingConsumer;
using plannertest::TStorageLog;

// A loader that records its calls and reports what it is set to report.
struct TLoaderCall {
  TDateTime Start, Finish, Border;
  friend bool operator==(const TLoaderCall&, const TLoaderCall&) = default;
};

class PlannerPeriodLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    Source.SetOnLoadDataForPeriod([this](TPlannerDataSourceVx*, TDateTime S, TDateTime F, TDateTime B,
                                         TDateTime& LoadedS, TDateTime& LoadedF) {
      Calls.push_back({S, F, B});
      if (S == FailStart) throw Exception("storage is down");
      if (Report) {
        LoadedS = ReportStart;
        LoadedF = ReportFinish;
      }
    });
  }
  std::pair<TDateTime, TDateTime> Window() const { return {Source.LoadedStartDate(), Source.LoadedFinishDate()}; }

  TPlannerDataSourceVx Source{nullptr};
  std::vector<TLoaderCall> Calls;
  bool Report = true;
  TDateTime ReportStart = 0, ReportFinish = 0;
  TDateTime FailStart = -1;
};

TEST_F(PlannerPeriodLoading, WithDefaultSettingsNothingLoads) {
  EXPECT_TRUE(Source.AllItemsLoaded());
  Source.EnsureDataForPeriod(10, 17);
  EXPECT_TRUE(Calls.empty());
}

TEST_F(PlannerPeriodLoading, TheWindowGrowsByWhatIsMissingOnly) {
  Source.ResetAutoLoadProcess();
  ReportStart = 8;
  ReportFinish = 20;
  struct TStep {
    TDateTime Start, End;
    std::vector<TLoaderCall> Calls;
    std::pair<TDateTime, TDateTime> Window;
  } Steps[] = {
      {10, 17, {{10, 17, 0}}, {8, 20}},             // the loader may load more than asked
      {5, 25, {{5, 8, 8}, {20, 25, 20}}, {5, 25}},  // both sides, each with its border
      {6, 24, {}, {5, 25}},                         // inside the window: nothing
      {1, 25, {{1, 5, 5}}, {1, 25}},
  };
  for (const TStep& S : Steps) {
    Calls.clear();
    Source.EnsureDataForPeriod(S.Start, S.End);
    EXPECT_EQ(Calls, S.Calls) << S.Start << " to " << S.End;
    EXPECT_EQ(Window(), S.Window) << S.Start << " to " << S.End;
  }
  EXPECT_FALSE(Source.AllItemsLoaded());
}

TEST_F(PlannerPeriodLoading, ALoaderThatRaisesLeavesItsStretchUnloaded) {
  Source.ResetAutoLoadProcess();
  ReportStart = 8;
  ReportFinish = 20;
  Source.EnsureDataForPeriod(10, 17);
  FailStart = 20;
  try {
    Source.EnsureDataForPeriod(5, 25);
    FAIL();
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "storage is down");
  }
  EXPECT_EQ(Window(), std::make_pair(TDateTime(5), TDateTime(20)));
  EXPECT_EQ(Source.UpdateCount(), 0);
  FailStart = -1;
  Calls.clear();
  Source.EnsureDataForPeriod(5, 25);
  EXPECT_EQ(Calls, (std::vector<TLoaderCall>{{20, 25, 20}}));
  EXPECT_EQ(Window(), std::make_pair(TDateTime(5), TDateTime(25)));
}

TEST_F(PlannerPeriodLoading, AFirstLoaderThatReportsNothingLoadedWhatWasAsked) {
  Source.ResetAutoLoadProcess();
  Report = false;
  Source.EnsureDataForPeriod(10, 17);
  EXPECT_EQ(Window(), std::make_pair(TDateTime(10), TDateTime(17)));
  EXPECT_FALSE(Source.AllItemsLoaded());
  // Reporting 0 to 0 says the whole storage was read: loading goes off.
  Source.ResetAutoLoadProcess();
  Report = true;
  Source.EnsureDataForPeriod(10, 17);
  EXPECT_TRUE(Source.AllItemsLoaded());
  Calls.clear();
  Source.EnsureDataForPeriod(1, 30);
  EXPECT_TRUE(Calls.empty());
}

TEST(PlannerDefaultReader, AFirstLoadReadsTheDataSetOnceAndSwitchesLoadingOff) {
  TPlannerDataSourceVx Source(nullptr);
  auto Table = plannertest::MakeItemTable();
  for (int I = 0; I < 3; ++I) Table->AppendRecord({String("T") + IntToStr(I), "", At(9, I), At(10, I)});
  Source.ItemSourceParams()->SetDataSet(Table.get());
  Source.ItemSourceParams()->FieldsMap()->AddAllItems(false);
  Source.ResetAutoLoadProcess();
  Source.EnsureDataForPeriod(At(0), At(0, 7));
  ASSERT_EQ(Source.Count(), 3);
  EXPECT_EQ(Source.Items(2)->Title(), "T2");
  EXPECT_EQ(Source.Items(2)->StartTime(), At(9, 2));
  EXPECT_EQ(Source.Items(0)->UpdateStatus(), usUnmodified);
  EXPECT_TRUE(Source.AllItemsLoaded());
  EXPECT_FALSE(Table->ControlsDisabled());
  Source.EnsureDataForPeriod(At(0, -30), At(0, 30));
  EXPECT_EQ(Source.Count(), 3);
}

TEST(PlannerDefaultReader, AnOwnReadItemHandlerLeavesTheDataSetsControlsEnabled) {
  TPlannerDataSourceVx Source(nullptr);
  auto Table = plannertest::MakeItemTable();
  for (int I = 0; I < 3; ++I) Table->AppendRecord({String("T") + IntToStr(I), "", At(9, I), At(10, I)});
  Source.ItemSourceParams()->SetDataSet(Table.get());
  Source.ItemSourceParams()->FieldsMap()->AddAllItems(false);
  Integer Read = 0;
  // The handler fills the item itself and never reaches the default reader,
  // which would have enabled the controls at the end.
  Source.SetOnReadItem([&](TPlannerDataSourceVx* S, TPlannerDataItemVx* Item, bool& Eof) {
    TDataSet* DS = S->ItemSourceParams()->DataSet();
    Eof = DS->Eof();
    if (Eof) return;
    if (++Read == 3) throw Exception("row 3 is unreadable");
    S->ItemSourceParams()->FieldsMap()->ReadDataRecordValues(Item);
    DS->Next();
  });
  Source.ResetAutoLoadProcess();
  EXPECT_THROW(Source.EnsureDataForPeriod(At(0), At(0, 7)), Exception);
  EXPECT_FALSE(Table->ControlsDisabled());
  EXPECT_EQ(Source.Count(), 2);
  EXPECT_EQ(Source.LoadedStartDate(), 0);
  EXPECT_FALSE(Source.AllItemsLoaded());
  Read = -10;
  Source.ClearItems();
  Source.EnsureDataForPeriod(At(0), At(0, 7));
  EXPECT_FALSE(Table->ControlsDisabled());
  EXPECT_EQ(Source.Count(), 3);
  EXPECT_TRUE(Source.AllItemsLoaded());
}

class PlannerNotification : public ::testing::Test {
 protected:
  void SetUp() override {
    Source.RegisterChanges(&A);
    Source.RegisterChanges(&B);
    Source.RegisterChanges(&A);  // once only
  }
  TPlannerDataItemVx* Add(const String& Title) {
    TPlannerDataItemVx* Item = Source.CreatePlannerItem();
    Item->SetTitle(Title);
    Item->EndEdit(true);
    return Item;
  }
  TPlannerDataSourceVx Source{nullptr};
  TCountingConsumer A, B;
};

TEST_F(PlannerNotification, ThreeChangesInOneUpdateNotifyEachConsumerOnce) {
  TPlannerDataItemVx* Item = Add("a");
  A.Calls = B.Calls = 0;
  Source.BeginUpdate();
  Item->SetTitle("b");
  Item->SetStartTime(At(9));
  Add("c");
  EXPECT_EQ(A.Calls + B.Calls, 0);
  Source.EndUpdate();
  EXPECT_EQ(A.Calls, 1);
  EXPECT_EQ(B.Calls, 1);
  EXPECT_EQ(A.LastSender, &Source);
  Source.EndUpdate();  // without BeginUpdate: nothing
  EXPECT_EQ(A.Calls, 1);
}

TEST_F(PlannerNotification, AConsumerMayUnregisterAnotherWhileBeingTold) {
  A.OnChange = [&] { Source.UnRegisterChanges(&B); };
  Add("a");
  EXPECT_EQ(A.Calls, 1);
  EXPECT_EQ(B.Calls, 0);
  Source.UnRegisterChanges(&A);
  Add("b");
  EXPECT_EQ(A.Calls, 1);
}

TEST_F(PlannerNotification, StorageEventsComeBeforeTheListChangeAndTheConsumers) {
  TStorageLog Log(&Source);
  Integer CallsAtEvent = -1;
  bool FreedAtEvent = true;
  Source.SetOnApplyUpdateToDataStorage([&](TPlannerDataSourceVx* S, TPlannerDataItemVx* Item, TUpdateStatus St) {
    Log.Events.push_back({St, S->Count(), Item->Title()});
    CallsAtEvent = A.Calls;
    FreedAtEvent = S->IndexOf(Item) < 0 && St == usDeleted;
  });
  TPlannerDataItemVx* Item = Add("a");
  EXPECT_EQ(CallsAtEvent, 0);
  Item->SetTitle("b");
  EXPECT_EQ(CallsAtEvent, 1);
  Source.DeleteItem(Item);
  EXPECT_FALSE(FreedAtEvent) << "the item left the list before its delete was written";
  EXPECT_EQ(CallsAtEvent, 2);
  EXPECT_EQ(A.Calls, 3);
  EXPECT_EQ(Source.Count(), 0);
  ASSERT_EQ(Log.Events.size(), 3u);
  EXPECT_EQ(Log.Statuses(), (std::vector<TUpdateStatus>{usInserted, usModified, usDeleted}));
  EXPECT_EQ(Log.Events[0].CountThen, 0);
  EXPECT_EQ(Log.Events[2].CountThen, 1);
  EXPECT_EQ(Log.Events[2].Title, "b");
}

TEST_F(PlannerNotification, AddingChecksTheItemsSourceAndState) {
  TPlannerDataSourceVx Other(nullptr);
  std::unique_ptr<TPlannerDataItemVx> Foreign(Other.CreatePlannerItem());
  try {
    Source.AddItem(Foreign.get());
    FAIL();
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "procedure TPlannerDataSourceVx.Add: TimePlanItem.Source is not belong to adding Source");
  }
  TPlannerDataItemVx* Browsing = Add("a");
  try {
    Source.AddItem(Browsing);
    FAIL();
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "procedure TPlannerDataSourceVx.Add: TimePlanItem is not in esInsertVx Editing Status");
  }
  try {
    Source.FetchTimePlanItem(Foreign.get());
    FAIL();
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(),
              "procedure TPlannerDataSourceVx.FetchTimePlanItem: TimePlanItem.Source is not belong to adding Source");
  }
  EXPECT_EQ(Source.Count(), 1);
  try {
    Source.Sort();
    FAIL();
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "TPlannerDataSourceVx.Sort: TODO");
  }
}

TEST_F(PlannerNotification, AFetchedItemIsNotWrittenBackUntilItChanges) {
  TStorageLog Log(&Source);
  TPlannerDataItemVx* Item = Source.CreatePlannerItem();
  Item->SetTitle("loaded");
  Source.FetchTimePlanItem(Item);
  EXPECT_TRUE(Log.Events.empty());
  EXPECT_EQ(Item->UpdateStatus(), usUnmodified);
  Item->SetTitle("changed");
  EXPECT_EQ(Log.Statuses(), (std::vector<TUpdateStatus>{usModified}));
  Source.ClearItems();
  EXPECT_EQ(Source.Count(), 0);
  EXPECT_EQ(Log.Events.size(), 1u) << "clearing is no delete";
}

TEST(PlannerDataSourceLife, TheDataSetGoingIsNoticedAndASourceDiesWithItsConsumersRegistered) {
  auto Source = std::make_unique<TPlannerDataSourceVx>(nullptr);
  TCountingConsumer C;
  Source->RegisterChanges(&C);
  auto Table = plannertest::MakeItemTable();
  Source->ItemSourceParams()->SetDataSet(Table.get());
  Table.reset();
  EXPECT_EQ(Source->ItemSourceParams()->DataSet(), nullptr);
  TPlannerDataItemVx* Item = Source->CreatePlannerItem();
  Item->EndEdit(true);
  const Integer Calls = C.Calls;
  Source.reset();  // items freed, consumers not told while it goes
  EXPECT_EQ(C.Calls, Calls);
}

}  // namespace
}  // namespace vx
