/*
 * Drives a pivot data source through its builds and checks both what it tells registered consumers
 * and what its tables hold afterwards. A test usually chooses rows, columns and values, registers
 * a recording consumer, calls an entry such as BuildPivotData and compares the recorded events in
 * order. Consumers are local objects, so they are unregistered before the test body ends and the
 * fixture frees the data source. Progress tests replace the global clock for a scope to make the
 * polling predictable. The later tests cover refused definitions, the life of the data set
 * reference and the loading of the source table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <vector>

#include "memtable/MemTableDataVx.h"
#include "memtable/MemTableVx.h"
#include "pivot/PivotGridsVx.h"
#include "pivot/tests/PivotDataSourceFixture.h"
#include "platform/db/FieldDefs.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/StringList.h"

namespace vx {
namespace {

using pivottest::Dump;
using pivottest::TPivotFixture;
using pivottest::TRecordingConsumer;

// A clock that moves by Step milliseconds at every reading.
class TSteppingClock : public TClock {
 public:
  // The first reading returns AStart itself; the step is added after the value is taken.
  TSteppingClock(UInt64 AStart, UInt64 AStep) : FTicks(AStart), FStep(AStep) {}
  TDateTime Now() const override { return 0; }
  UInt64 TickCount64() const override {
    const UInt64 Result = FTicks;
    FTicks += FStep;
    return Result;
  }

 private:
  // Mutable because TickCount64 is const and yet has to move the time on.
  mutable UInt64 FTicks;
  UInt64 FStep;
};

// Installs a clock for the life of the scope and puts the former one back, also when a test leaves
// early. Declare it after the clock it installs, so that it is destroyed first and the global
// pointer does not outlive its clock.
class TClockScope {
 public:
  explicit TClockScope(TClock* AClock) : FOld(SetClock(AClock)) {}
  ~TClockScope() { SetClock(FOld); }

 private:
  TClock* FOld;
};

class PivotDataSourceTest : public TPivotFixture {};

// --- notifications ----------------------------------------------------------

TEST_F(PivotDataSourceTest, RegisteringTwiceKeepsOneEntry) {
  TRecordingConsumer A, B;
  DS->RegisterChanges(&A);
  DS->RegisterChanges(&A);
  DS->RegisterChanges(&B);
  EXPECT_EQ(DS->NotificationConsumerCount(), 2);
  DS->UnRegisterChanges(&A);
  // The second removal finds nothing and must leave the entry of B alone, hence the count of 1
  // below.
  DS->UnRegisterChanges(&A);
  EXPECT_EQ(DS->NotificationConsumerCount(), 1);
  DS->BuildPivotData();
  EXPECT_TRUE(A.Events.empty());
  EXPECT_FALSE(B.Events.empty());
  DS->UnRegisterChanges(&B);
}

// The string lists tell of every change, also inside a structure update
// bracket, which adds one more at its end; field changes tell "fields".
TEST_F(PivotDataSourceTest, ChoicesAndFieldsTellTheirChanges) {
  TRecordingConsumer C;
  DS->RegisterChanges(&C);
  DS->PivotDataStructBeginUpdate();
  DS->RowFields()->Add("Country");
  DS->PivotDataStructEndUpdate();
  EXPECT_EQ(C.Events, (std::vector<String>{"structure", "structure"}));
  // Adding a name to the list also attaches the pivot field of that name as the entry's object.
  EXPECT_EQ(DS->RowFields()->Objects(0), DS->PivotFields()->FindFieldByName("Country"));
  C.Events.clear();
  DS->ValueFieldDefs()->Add()->SetPivotFieldName("Amount");
  EXPECT_FALSE(C.Events.empty());
  // Fixes only the kind of events, not their number: adding a definition and naming it may tell
  // more than one change.
  EXPECT_EQ(std::count(C.Events.begin(), C.Events.end(), "structure"), static_cast<long>(C.Events.size()));
  EXPECT_EQ(DS->ValueFieldDefs()->Items(0)->PivotField(), DS->PivotFields()->FindFieldByName("Amount"));
  C.Events.clear();
  ASSERT_TRUE(DS->SourceTable()->Active());
  DS->PivotFields()->Add()->SetFieldName("Extra");
  EXPECT_EQ(C.Events.back(), "fields");
  // A new pivot field changes the columns the source table needs, so the loaded table is closed
  // and has to be filled again.
  EXPECT_FALSE(DS->SourceTable()->Active());
  DS->UnRegisterChanges(&C);
}

TEST_F(PivotDataSourceTest, BuildTellsStartDataAndFinishInOrder) {
  Choose({"Country"}, {"Year"}, {{"Amount", svtSumVx}});
  TRecordingConsumer C;
  DS->RegisterChanges(&C);
  DS->BuildPivotData();
  DS->UnRegisterChanges(&C);
  // The five rows build in far less than the 300 ms between polls, which leaves only the final
  // poll at 100 percent.
  EXPECT_EQ(C.Events, (std::vector<String>{"start", "progress 100", "data", "finish"}));
}

TEST_F(PivotDataSourceTest, CancelOnFirstPollEmptiesTheTablesAndFinishes) {
  Choose({"Country"}, {"Year"}, {{"Amount", svtSumVx}});
  // Built once without a consumer so that the tables hold records; otherwise the empty tables
  // below would prove nothing.
  DS->BuildPivotData();
  TRecordingConsumer C;
  C.CancelAtPoll = 1;
  DS->RegisterChanges(&C);
  // A cancel is an ordinary outcome for the caller: it is told to the consumers and does not come
  // out as an exception.
  EXPECT_NO_THROW(DS->BuildPivotData());
  DS->UnRegisterChanges(&C);
  EXPECT_EQ(C.Events, (std::vector<String>{"start", "progress 100", "cancelled", "finish"}));
  for (TMemTableVx* T : {DS->BaseTable(), DS->ColsTable(), DS->RowsTable(), DS->ResultAggrTable(),
                         DS->TransResultAggrTable()}) {
    // The tables stay open with no records, so code that reads them after a cancel finds an empty
    // result rather than a closed table.
    EXPECT_TRUE(T->Active());
    EXPECT_EQ(T->MemTableData()->RecordsList()->Count(), 0);
  }
}

TEST_F(PivotDataSourceTest, LaterConsumersAreNotAskedOnceOneCancels) {
  Choose({"Country"}, {"Year"}, {{"Amount", svtSumVx}});
  TRecordingConsumer A, B;
  // A is registered first and is asked first. Its cancel ends the round, so B gets no progress
  // event but still hears of the cancel and the finish.
  A.CancelAtPoll = 1;
  DS->RegisterChanges(&A);
  DS->RegisterChanges(&B);
  DS->BuildPivotData();
  DS->UnRegisterChanges(&A);
  DS->UnRegisterChanges(&B);
  EXPECT_EQ(B.Events, (std::vector<String>{"start", "cancelled", "finish"}));
}

TEST_F(PivotDataSourceTest, ProgressReachesConsumersAtMostEvery300ms) {
  // Many rows, so that the build has many progress points; the clock moves
  // 50 ms at each reading and starts just before the 32-bit tick count wraps.
  LoadRows(3000);
  Choose({"Country"}, {"Year"}, {{"Amount", svtSumVx}});
  // Starting 2000 ms below the 32-bit limit at 50 ms a reading, the count passes the limit after
  // about 40 readings. The clock is installed after LoadRows, so loading uses up none of them.
  TSteppingClock Clock(0xFFFFFFFFull - 2000, 50);
  TClockScope Scope(&Clock);
  TRecordingConsumer C;
  DS->RegisterChanges(&C);
  DS->BuildPivotData();
  DS->UnRegisterChanges(&C);
  ASSERT_GE(C.Polls.size(), 2u);
  EXPECT_EQ(C.Polls.back().Percent, 100);
  for (std::size_t I = 1; I < C.Polls.size(); ++I) {
    // The closing poll at 100 percent goes out however little time has passed, so the gap rule
    // does not apply to it.
    if (C.Polls[I].Percent == 100) continue;
    // The subtraction is unsigned: a backward step would look like a huge gap and pass. The loop
    // below therefore checks the order on its own.
    const Cardinal Gap = C.Polls[I].Elapsed - C.Polls[I - 1].Elapsed;
    EXPECT_GE(Gap, 300u) << "poll " << I;
  }
  // Elapsed time runs on across the wrap, and the build only goes forward.
  for (std::size_t I = 1; I < C.Polls.size(); ++I) {
    EXPECT_GE(C.Polls[I].Elapsed, C.Polls[I - 1].Elapsed);
    EXPECT_GE(C.Polls[I].Percent, C.Polls[I - 1].Percent);
  }
}

// Every clock reading is 400 ms later, so every progress point asks the
// consumers; the second question at 17 % comes from inside the sort by rows.
TEST_F(PivotDataSourceTest, CancelFromInsideTheBaseTableSortEmptiesTheTablesAndTheNextBuildWorks) {
  LoadRows(20000);
  Choose({"Country"}, {"Year"}, {{"Amount", svtSumVx}});
  // Records like its base but ignores the base's answer and decides on its own when to cancel.
  struct TCancelInSort : TRecordingConsumer {
    Integer AtSeventeen = 0;
    bool PivotDataChangeProgress(TObject* Sender, Cardinal Elapsed, Integer Percent) override {
      TRecordingConsumer::PivotDataChangeProgress(Sender, Elapsed, Percent);
      // The counter moves only at 17 percent, because the && skips the increment otherwise. The
      // first such poll answers false, the second cancels.
      return Percent == 17 && ++AtSeventeen == 2;
    }
  } C;
  {
    // The inner block gives the former clock back before the second build, which runs with neither
    // the stepping clock nor the consumer.
    TSteppingClock Clock(5000, 400);
    TClockScope Scope(&Clock);
    DS->RegisterChanges(&C);
    DS->BuildPivotData();
    DS->UnRegisterChanges(&C);
  }
  // Makes sure the cancel really came at the intended point; with fewer polls at 17 percent the
  // checks below would concern another path.
  ASSERT_EQ(C.AtSeventeen, 2);
  EXPECT_EQ(C.Events[C.Events.size() - 2], "cancelled");
  EXPECT_EQ(C.Events.back(), "finish");
  EXPECT_EQ(DS->BaseTable()->MemTableData()->RecordsList()->Count(), 0);
  EXPECT_TRUE(Dump(DS->RowsTable()).empty());
  // Nothing may be left over from the broken-off sort: the grand total of the new build has to
  // take in all 20000 amounts.
  DS->BuildPivotData();
  // 0 + 1 + ... + 19999
  EXPECT_EQ(Dump(DS->ResultAggrTable()).back(), "~|~|199990000|1");
}

TEST_F(PivotDataSourceTest, ProgressWithoutTimePassingReachesOnlyTheLastStep) {
  // With a step of 0 the 300 ms never pass, so the intermediate progress points are held back.
  TSteppingClock Clock(1000, 0);
  TClockScope Scope(&Clock);
  Choose({"Country"}, {"Year"}, {{"Amount", svtSumVx}});
  TRecordingConsumer C;
  DS->RegisterChanges(&C);
  DS->BuildPivotData();
  DS->UnRegisterChanges(&C);
  ASSERT_EQ(C.Polls.size(), 1u);
  EXPECT_EQ(C.Polls[0].Percent, 100);
}

TEST_F(PivotDataSourceTest, FailingCalculatorStillFinishesAndPassesTheError) {
  // A product of texts cannot be computed.
  Choose({"Country"}, {"Year"}, {{"Country", svtProductVx}});
  TRecordingConsumer C;
  DS->RegisterChanges(&C);
  // The error reaches the caller, and the consumers hear the same ending as after a cancel, with
  // the result table emptied.
  EXPECT_ANY_THROW(DS->BuildPivotData());
  DS->UnRegisterChanges(&C);
  ASSERT_GE(C.Events.size(), 3u);
  EXPECT_EQ(C.Events.front(), "start");
  EXPECT_EQ(C.Events[C.Events.size() - 2], "cancelled");
  EXPECT_EQ(C.Events.back(), "finish");
  EXPECT_EQ(DS->ResultAggrTable()->MemTableData()->RecordsList()->Count(), 0);
}

struct TFailingEntryCase {
  const char* Label;
  int Entry;  // 0 BuildPivotData, 1 BuildGridData, 2 SetDataFilter
};
// GoogleTest finds this by argument-dependent lookup and prints the label in its messages instead
// of the raw bytes of the struct.
void PrintTo(const TFailingEntryCase& Case, std::ostream* Os) { *Os << Case.Label; }

class PivotFailingEntryTest : public TPivotFixture, public ::testing::WithParamInterface<TFailingEntryCase> {};

// Whatever fails inside a build (here a consumer), the consumers hear the
// end of it and the error reaches the caller.
TEST_P(PivotFailingEntryTest, FinishesAndPassesTheError) {
  Choose({"Country"}, {"Year"}, {{"Amount", svtSumVx}});
  // A complete build first, so that BuildGridData and SetDataFilter have filled tables to work on.
  DS->BuildPivotData();
  TRecordingConsumer C;
  // The throw comes at the data event, late in the run, after the start has been told.
  C.ThrowOnData = true;
  DS->RegisterChanges(&C);
  try {
    if (GetParam().Entry == 0) DS->BuildPivotData();
    if (GetParam().Entry == 1) DS->BuildGridData();
    if (GetParam().Entry == 2) DS->SetDataFilter();
    // ADD_FAILURE does not return, unlike FAIL. The test has to reach UnRegisterChanges, or the
    // data source would keep a pointer to the local consumer.
    ADD_FAILURE() << "no error";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "consumer failed");
  }
  DS->UnRegisterChanges(&C);
  ASSERT_FALSE(C.Events.empty());
  EXPECT_EQ(C.Events.front(), "start");
  EXPECT_EQ(C.Events.back(), "finish");
  const bool Cancelled = std::count(C.Events.begin(), C.Events.end(), "cancelled") == 1;
  // The two builds tell of a failure with one "cancelled"; SetDataFilter goes to "finish" without
  // it.
  EXPECT_EQ(Cancelled, GetParam().Entry != 2);
  // The error must not leave a table with its controls disabled, since nothing later in the call
  // would enable them again.
  for (TMemTableVx* T : {DS->BaseTable(), DS->ColsTable(), DS->RowsTable()})
    EXPECT_EQ(T->ControlsDisabled(), false);
}

INSTANTIATE_TEST_SUITE_P(Entries, PivotFailingEntryTest,
                         ::testing::Values(TFailingEntryCase{"BuildPivotData", 0}, TFailingEntryCase{"BuildGridData", 1},
                                           TFailingEntryCase{"SetDataFilter", 2}),
                         [](const auto& Info) { return String(Info.param.Label); });

TEST_F(PivotDataSourceTest, SetDataFilterCancelKeepsTheTables) {
  Choose({"Country"}, {"Year"}, {{"Amount", svtSumVx}});
  DS->BuildPivotData();
  const std::vector<String> Before = Dump(DS->ResultAggrTable());
  TRecordingConsumer C;
  C.CancelAtPoll = 1;
  DS->RegisterChanges(&C);
  DS->SetDataFilter();
  DS->UnRegisterChanges(&C);
  EXPECT_EQ(C.Events.front(), "start");
  EXPECT_EQ(C.Events.back(), "finish");
  // Filtering does not report a "cancelled" event, even with a consumer that answers cancel at its
  // first poll.
  EXPECT_EQ(std::count(C.Events.begin(), C.Events.end(), "cancelled"), 0);
  EXPECT_FALSE(Dump(DS->ResultAggrTable()).empty());
}

TEST_F(PivotDataSourceTest, BuildGridDataWithoutChoiceOnlyTellsDataChanged) {
  TRecordingConsumer C;
  DS->RegisterChanges(&C);
  DS->BuildGridData();
  DS->UnRegisterChanges(&C);
  // With no rows, columns or values chosen there is nothing to aggregate: the events still come as
  // a full bracket, but without a poll, and the result table stays closed.
  EXPECT_EQ(C.Events, (std::vector<String>{"start", "data", "finish"}));
  EXPECT_FALSE(DS->ResultAggrTable()->Active());
}

TEST_F(PivotDataSourceTest, MetricsNameEveryStep) {
  std::vector<String> Names;
  // Set after the fixture has loaded its table, so that first load is not in the list.
  DS->SetOnLogTimeMetric([&](TObject*, const String& Name, Cardinal) { Names.push_back(Name); });
  Choose({"Country"}, {"Year"}, {{"Amount", svtSumVx}});
  DS->CreateAndFillSourceTable();
  DS->BuildPivotData();
  // Steps are reported when they end, so an enclosing step follows its indented parts.
  EXPECT_EQ(Names, (std::vector<String>{"  CreateSourceTableStruct", "  FillSourceTable", "  UpdateKeyValueStates",
                                        "CreateAndFillSourceTable", "  CreateAndFillBaseTable",
                                        "  MakeColsRowsTables", "  MakeResultAggrTable",
                                        "  MakeTransResultAggrTable", "  PivotDataFinishChanging",
                                        "BuildPivotData"}));
}

// --- definitions ------------------------------------------------------------

struct TBadDefinitionCase {
  const char* Label;
  std::vector<String> Rows, Cols;
  std::vector<std::pair<String, TPivotValueTypeVx>> Values;
  const char* Message;
};
void PrintTo(const TBadDefinitionCase& Case, std::ostream* Os) { *Os << Case.Label; }

class PivotBadDefinitionTest : public TPivotFixture, public ::testing::WithParamInterface<TBadDefinitionCase> {};

TEST_P(PivotBadDefinitionTest, IsRefusedBeforeAnythingChanges) {
  Choose({"Country"}, {"Year"}, {{"Amount", svtSumVx}});
  DS->BuildPivotData();
  const std::vector<String> Before = Dump(DS->ResultAggrTable());
  const TBadDefinitionCase& Case = GetParam();
  // Chosen before the consumer is registered, because the choice itself tells structure changes
  // and the event list has to stay empty.
  Choose(Case.Rows, Case.Cols, Case.Values);
  TRecordingConsumer C;
  DS->RegisterChanges(&C);
  // The three entries run one after the other on the same data source, so a refusal must also
  // leave it fit to refuse the next call.
  for (int Entry = 0; Entry < 3; ++Entry) {
    try {
      if (Entry == 0) DS->BuildPivotData();
      if (Entry == 1) DS->BuildGridData();
      if (Entry == 2) DS->SetDataFilter();
      ADD_FAILURE() << "no error from entry " << Entry;
    } catch (const EPivotDataSourceVx& E) {
      EXPECT_EQ(E.Message(), Case.Message);
    } catch (const Exception& E) {
      // An error of another type is accepted as long as its message matches. This handler has to
      // come second, since C++ takes the first one that fits.
      EXPECT_EQ(E.Message(), Case.Message);
    }
  }
  DS->UnRegisterChanges(&C);
  // Not even "start" is told: the definitions are checked before the first notification, and the
  // earlier results stay as they were.
  EXPECT_TRUE(C.Events.empty());
  EXPECT_EQ(Dump(DS->ResultAggrTable()), Before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PivotBadDefinitionTest,
    ::testing::Values(
        TBadDefinitionCase{"UnknownRow", {"Nowhere"}, {"Year"}, {{"Amount", svtSumVx}}, "Pivot field 'Nowhere' not found"},
        TBadDefinitionCase{"UnknownColumn", {"Country"}, {"Missing"}, {}, "Pivot field 'Missing' not found"},
        TBadDefinitionCase{"UnknownValue", {"Country"}, {"Year"}, {{"Gone", svtSumVx}}, "Pivot field 'Gone' not found"},
        TBadDefinitionCase{"Custom", {"Country"}, {"Year"}, {{"Amount", svtCustomVx}},
                           "Summary function Custom has no calculator: Amount"}),
    [](const auto& Info) { return String(Info.param.Label); });

TEST_F(PivotDataSourceTest, LoadWithoutDataSetNamesTheComponent) {
  // The message begins with the component's name, so one has to be set for the comparison.
  DS->SetName("Pivot1");
  DS->SetDataSet(nullptr);
  try {
    DS->CreateAndFillSourceTable();
    ADD_FAILURE();
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "Pivot1.DataSet is not assigned");
  }
}

TEST_F(PivotDataSourceTest, FreeingTheDataSetClearsTheReference) {
  ASSERT_EQ(DS->DataSet(), Data.get());
  // The data set is freed while still assigned; the data source has to notice and drop its
  // pointer.
  Data.reset();
  EXPECT_EQ(DS->DataSet(), nullptr);
}

TEST_F(PivotDataSourceTest, DisplayNameKeepsTheSourceTableFieldNameClearsIt) {
  DS->CreateAndFillSourceTable();
  ASSERT_TRUE(DS->SourceTable()->Active());
  TPivotFieldVx* Country = DS->PivotFields()->FindFieldByName("Country");
  // A caption is not part of the table's structure, so the loaded records stay usable. The field
  // name is, and changing it closes the table.
  Country->SetDisplayName("Land");
  EXPECT_TRUE(DS->SourceTable()->Active());
  Country->SetFieldName("Nation");
  EXPECT_FALSE(DS->SourceTable()->Active());
}

TEST_F(PivotDataSourceTest, SourceTableCopiesEveryRecordAndFetchedValues) {
  TPivotFieldVx* Twice = DS->PivotFields()->Add();
  Twice->SetFieldName("Twice");
  // This field has no source field to take a type from, so its type is given here.
  Twice->TypeDef()->SetDataType(ftFloat);
  Twice->SetOnFetchValue([](TPivotDataSourceVx* Source, TPivotFieldVx*, Variant& Value, bool& Processed) {
    // Reads the record the data set stands on during loading, so each source row gets its own
    // value: amount 10 gives 20, amount 50 gives 100.
    Value = Source->DataSet()->FieldByName("Amount")->AsFloat() * 2;
    Processed = true;
  });
  DS->CreateAndFillSourceTable();
  const std::vector<String> Rows = Dump(DS->SourceTable());
  ASSERT_EQ(Rows.size(), 5u);
  EXPECT_EQ(Rows[0], "A|2020|1|10|20");
  EXPECT_EQ(Rows[4], "B|2021|1|50|100");
}

}  // namespace
}  // namespace vx
