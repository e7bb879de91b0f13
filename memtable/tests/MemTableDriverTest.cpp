// The in-memory table's side of its data driver: binding, fetching on
// demand, refreshing, reverting and applying cached changes.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "memtable/DataDriverVx.h"
#include "memtable/MemTableVx.h"
#include "platform/db/DBConsts.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/db/RefDataSet.h"

namespace vx {
namespace {

// Drives a memory table bound to a data-set driver over a small ID and NAME provider, and checks
// what passes between them. Opening the table reads provider rows through the driver into the
// table's own store, and the tests compare that store, the table's fields and the provider. With
// cached updates on, edits wait in a change log until they are applied, reverted or cancelled;
// with them off, Post sends them straight to the provider. Provider rows are numbered from 1 and
// named "n" plus the number, so row 2 holds "n2" and expected values follow from the ID.
std::unique_ptr<TRefDataSet> MakeProvider(Integer Rows) {
  auto P = std::make_unique<TRefDataSet>(nullptr);
  P->FieldDefs()->Add("ID", ftInteger);
  P->FieldDefs()->Add("NAME", ftString, 20);
  P->CreateDataSet();
  for (Integer I = 1; I <= Rows; ++I) P->AppendRecord({I, "n" + std::to_string(I)});
  P->First();
  return P;
}

// Makes DoFetchRecords public, so a test can ask for a number of visible rows and see how many
// source rows that took.
struct TProbeTable : TMemTableVx {
  using TMemTableVx::TMemTableVx;
  using TMemTableVx::DoFetchRecords;
};

// A table bound to a data-set driver over a provider of Rows rows.
struct TBoundTable {
  // The order of these members matters: they are destroyed in reverse, so the table goes before
  // the driver it is bound to, and the driver before its provider.
  std::unique_ptr<TRefDataSet> P;
  std::unique_ptr<TDataSetDriverVx> D = std::make_unique<TDataSetDriverVx>(nullptr);
  std::unique_ptr<TProbeTable> T = std::make_unique<TProbeTable>(nullptr);
  explicit TBoundTable(Integer Rows = 5) : P(MakeProvider(Rows)) {
    D->SetProviderDataSet(P.get());
    D->SetKeyFields("ID");
    T->SetDataDriver(D.get());
  }
  // Counts the records in the table's store whether or not a filter shows them; with 40 rows read
  // and half filtered out it still gives 40.
  Integer Stored() const { return T->MemTableData()->RecordsList()->Count(); }
  // Moves the table's cursor to the end, and on a table opened lazily the walk itself reads the
  // rows still waiting in the source.
  std::vector<int> Ids() {
    std::vector<int> R;
    for (T->First(); !T->Eof(); T->Next()) R.push_back(T->FieldByName("ID")->AsInteger());
    return R;
  }
  // RecNo counts from 1. The cursor stays on the edited row, so a caller may check UpdateStatus or
  // a field right afterwards.
  void SetName(Integer RecNo, const char* Name) {
    T->SetRecNo(RecNo);
    T->Edit();
    T->FieldByName("NAME")->SetAsString(Name);
    T->Post();
  }
  // Makes the provider throw at Post for a row named "bad" and accept other names, which lets a
  // test choose the rows that fail to apply. The handler sits on the current provider, so call
  // this after any replacement of P.
  void RefuseBad() {
    P->SetBeforePost([](TDataSet* DS) {
      if (DS->FieldByName("NAME")->AsString() == "bad") throw EDatabaseError("refused");
    });
  }
};

// Starts from the default five rows. A test that needs more replaces P and hands it to the driver
// before opening the table.
struct TBoundFixture : ::testing::Test, TBoundTable {};

// ---------------------------------------------------------------------------
// Binding

TEST(MemTableDriverBinding, ADriverServesOneTable) {
  TBoundTable A;
  TMemTableVx B(nullptr);
  // The driver keeps a single consumer, so binding it to B also has to clear the reference in A's
  // table; otherwise two tables would read from one source position.
  B.SetDataDriver(A.D.get());
  EXPECT_EQ(A.T->DataDriver(), nullptr);
  EXPECT_EQ(B.DataDriver(), A.D.get());
  EXPECT_EQ(A.D->GetDataDriverConsumer(), &B);
  B.SetDataDriver(nullptr);
  EXPECT_EQ(A.D->GetDataDriverConsumer(), nullptr);
  // Design tools reach the contracts by their identifiers.
  TComponent* AsComponent = A.D.get();
  EXPECT_TRUE(Supports(AsComponent, IDataDriverConsumerVx::IID));
  EXPECT_TRUE(Supports(AsComponent, ISideOwnedComponentVx::IID));
}

TEST(MemTableDriverBinding, FreeingTheDriverOrTheReaderClearsTheReference) {
  TBoundTable B;
  B.T->Open();
  // For a data-set driver the reader is the provider itself, not a copy of it.
  EXPECT_EQ(B.T->DataSetReader(), B.P.get());
  B.T->Close();
  B.D.reset();
  EXPECT_EQ(B.T->DataDriver(), nullptr);
  // The table keeps what it read and opens without the driver.
  B.T->Open();
  // The first open was lazy, so the test fixes only that some rows were kept, not how many.
  EXPECT_GT(B.T->RecordCount(), 0);
}

TEST(MemTableDriverBinding, FreeingTheTableUnbindsTheDriver) {
  TBoundTable B;
  // The driver outlives the table here and must drop its back reference, or it would point at a
  // destroyed object.
  B.T.reset();
  EXPECT_EQ(B.D->GetDataDriverConsumer(), nullptr);
}

// Opens up the design-time switch and InitFieldDefs, so column discovery can run without opening
// the table.
struct TDesignTable : TProbeTable {
  using TProbeTable::TProbeTable;
  using TProbeTable::SetDesigning;
  using TProbeTable::InitFieldDefs;
};

TEST(MemTableDriverBinding, AClosedTableAtDesignTimeShowsTheDriversColumns) {
  auto P = MakeProvider(3);
  TDataSetDriverVx D(nullptr);
  D.SetProviderDataSet(P.get());
  TDesignTable T(nullptr);
  T.SetDataDriver(&D);
  T.SetDesigning(true);
  T.InitFieldDefs();
  ASSERT_EQ(T.FieldDefs()->Count(), 2);
  EXPECT_EQ(T.FieldDefs()->Items(0)->Name(), "ID");
  EXPECT_EQ(T.FieldDefs()->Items(1)->Name(), "NAME");
  // Nothing was read into the table's own store.
  EXPECT_EQ(T.MemTableData()->DataStruct()->Count(), 0);
  T.SetDesigning(false);
  T.SetDataDriver(nullptr);
}

// ---------------------------------------------------------------------------
// Fetching

TEST_F(TBoundFixture, OpeningReadsLazilyAndLastReadsTheRest) {
  // Fifty rows are enough for opening to leave part of the source unread, which the checks before
  // Last depend on.
  P = MakeProvider(50);
  D->SetProviderDataSet(P.get());
  T->Open();
  EXPECT_EQ(T->FieldCount(), 2) << "the structure comes from the provider";
  EXPECT_LT(Stored(), 50);
  EXPECT_FALSE(D->ProviderEOF());
  // The last row is known only when the source has ended, so Last has to read everything that
  // remains.
  T->Last();
  EXPECT_EQ(Stored(), 50);
  EXPECT_EQ(T->FieldByName("ID")->AsInteger(), 50);
  EXPECT_TRUE(D->ProviderEOF());
}

TEST_F(TBoundFixture, FetchAllOnOpenReadsEverything) {
  // Reading all rows at open gives a fixed record count. Tests that address rows 1 to 5 by number
  // use this setting for the same reason.
  T->SetFetchAllOnOpen(true);
  T->Open();
  EXPECT_EQ(Stored(), 5);
  EXPECT_EQ(Ids(), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(TBoundFixture, FetchRecordsOnAClosedTableReadsNothing) {
  EXPECT_EQ(T->FetchRecords(10), 0);
  EXPECT_EQ(Stored(), 0);
  T->Open();
  // Opening has already read some rows, so the check is relative. Getting two more out of five
  // means that opening took at most three.
  const Integer Before = Stored();
  EXPECT_EQ(T->FetchRecords(2), 2);
  EXPECT_EQ(Stored(), Before + 2);
}

TEST_F(TBoundFixture, AFilteredTableReadsUntilEnoughRowsAreVisible) {
  P = MakeProvider(40);
  D->SetProviderDataSet(P.get());
  // Accepts odd IDs, so about two source rows are read for each row that becomes visible.
  T->SetOnFilterRecordVx([](TDataSet* DS, bool& Accept) { Accept = DS->FieldByName("ID")->AsInteger() % 2 == 1; });
  T->SetFiltered(true);
  T->Open();
  // Count is the number of visible rows asked for, with -1 for all that is left. A MoreVisible of
  // -1 skips the checks on that step, whose total is checked after the loop.
  struct TCase {
    Integer Count;
    Integer MoreVisible;
  };
  // 40 rows, 20 visible: 4 and 4 more, then all that is left.
  for (const TCase& C : {TCase{4, 4}, TCase{4, 4}, TCase{-1, -1}}) {
    const Integer Visible = T->RecordsView()->ViewItemsCount();
    const Integer Read = T->DoFetchRecords(C.Count);
    if (C.MoreVisible >= 0) {
      EXPECT_EQ(T->RecordsView()->ViewItemsCount(), Visible + C.MoreVisible);
      // The result counts rows read, not rows accepted, and depends on where reading stood. With
      // ID 1 read last, four more odd rows end at ID 9 after eight reads; with ID 2 read last it
      // takes seven.
      EXPECT_GE(Read, 2 * C.MoreVisible - 1);
      EXPECT_LE(Read, 2 * C.MoreVisible + 1);
    }
  }
  EXPECT_EQ(T->RecordsView()->ViewItemsCount(), 20);
  EXPECT_EQ(Stored(), 40);
  EXPECT_EQ(T->DoFetchRecords(4), 0);
}

// ---------------------------------------------------------------------------
// Refreshing

TEST_F(TBoundFixture, RefreshReadsTheSourceAgainAndDropsLocalRecords) {
  T->SetFetchAllOnOpen(true);
  T->SetCachedUpdates(true);
  T->Open();
  T->AppendRecord({99, "local"});
  // Merging takes record 99 out of the change log. Left there, it would count as a cached change
  // and Refresh would refuse to run.
  T->MergeChangeLog();
  P->Locate("ID", 2, {});
  P->Edit();
  P->FieldByName("NAME")->SetAsString("server");
  P->Post();
  T->Refresh();
  EXPECT_EQ(Ids(), (std::vector<int>{1, 2, 3, 4, 5}));
  T->Locate("ID", 2, {});
  EXPECT_EQ(T->FieldByName("NAME")->AsString(), "server");
}

TEST(MemTableDriverRefresh, AReaderReadHalfwayIsReplaced) {
  // The provider is empty, so the rows seen below can come only from the readers the event
  // produces.
  TBoundTable B(0);
  Integer Produced = 0;
  B.D->SetOnProduceDataReader([&](TDataDriverVx*, TDataSet*& R, bool& FreeOnEof) {
    ++Produced;
    // release() gives up ownership here, and FreeOnEof passes the duty of freeing the reader to
    // the driver.
    R = MakeProvider(30).release();
    FreeOnEof = true;
  });
  B.T->Open();
  ASSERT_LT(B.Stored(), 30);
  B.T->Refresh();
  // One reader was made for Open and one for Refresh. The second starts again at ID 1, so the rows
  // from the first must be gone or the list would hold duplicates.
  EXPECT_EQ(Produced, 2);
  std::vector<int> Expected;
  for (int I = 1; I <= 30; ++I) Expected.push_back(I);
  EXPECT_EQ(B.Ids(), Expected);
}

TEST_F(TBoundFixture, RefreshRefusesToDiscardCachedChanges) {
  T->SetFetchAllOnOpen(true);
  T->SetCachedUpdates(true);
  T->Open();
  SetName(2, "pending");
  try {
    T->Refresh();
    ADD_FAILURE();
  } catch (const EDatabaseError& E) {
    EXPECT_EQ(E.Message(), "Refresh would discard cached changes that were not applied");
  }
  // The refusal has to come before anything is dropped: the row count, the pending value and its
  // modified status all survive the exception.
  EXPECT_TRUE(T->HasCachedChanges());
  EXPECT_EQ(Stored(), 5);
  T->SetRecNo(2);
  EXPECT_EQ(T->FieldByName("NAME")->AsString(), "pending");
  EXPECT_EQ(T->UpdateStatus(), usModified);
}

TEST_F(TBoundFixture, RefreshRecordTakesTheSourcesValues) {
  T->SetFetchAllOnOpen(true);
  T->Open();
  // The provider changes after the table has read all its rows, so the store still holds "n3"
  // until the record is refreshed.
  P->Locate("ID", 3, {});
  P->Edit();
  P->FieldByName("NAME")->SetAsString("new");
  P->Post();
  T->SetRecNo(3);
  T->RefreshRecord();
  EXPECT_EQ(T->FieldByName("NAME")->AsString(), "new");
}

// ---------------------------------------------------------------------------
// Reverting and the change log

TEST_F(TBoundFixture, RevertRecordAndUpdateStatus) {
  T->SetFetchAllOnOpen(true);
  T->SetCachedUpdates(true);
  T->Open();
  SetName(2, "changed");
  EXPECT_EQ(T->UpdateStatus(), usModified);
  // RevertRecord undoes the current record alone, while CancelUpdates below empties the whole log.
  // In both cases the cursor stays on the row, so its old name can be read at once.
  T->RevertRecord();
  EXPECT_EQ(T->UpdateStatus(), usUnmodified);
  EXPECT_EQ(T->FieldByName("NAME")->AsString(), "n2");
  EXPECT_FALSE(T->HasCachedChanges());
  SetName(1, "x");
  T->CancelUpdates();
  EXPECT_EQ(T->FieldByName("NAME")->AsString(), "n1");
  EXPECT_FALSE(T->HasCachedChanges());
}

TEST(MemTableDriverLog, EmptyTableRevertRaisesAndReportsUnmodified) {
  TBoundTable B(0);
  B.T->Open();
  // With no current record the two status calls give neutral answers, while RevertRecord raises.
  EXPECT_EQ(B.T->UpdateStatus(), usUnmodified);
  EXPECT_EQ(B.T->UpdateError(), nullptr);
  try {
    B.T->RevertRecord();
    ADD_FAILURE();
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "There are no records.");
  }
}

TEST(MemTableDriverLog, ClosedTableRefusesApplyAndStatus) {
  TBoundTable B;
  EXPECT_THROW(B.T->ApplyUpdates(-1), EDatabaseError);
  EXPECT_THROW(B.T->UpdateStatus(), EDatabaseError);
}

TEST(MemTableDriverApply, WithoutADriverTheLogIsMerged) {
  TBoundTable B;
  B.T->SetFetchAllOnOpen(true);
  B.T->Open();
  // The rows are already in the store, so the table stays usable after unbinding. ApplyUpdates
  // then has no source to write to: it merges the log, reports no errors and leaves the provider
  // at "n1".
  B.T->SetDataDriver(nullptr);
  B.T->SetCachedUpdates(true);
  B.SetName(1, "local");
  EXPECT_EQ(B.T->ApplyUpdates(-1), 0);
  EXPECT_FALSE(B.T->HasCachedChanges());
  B.T->SetRecNo(1);
  EXPECT_EQ(B.T->FieldByName("NAME")->AsString(), "local");
  B.P->Locate("ID", 1, {});
  EXPECT_EQ(B.P->FieldByName("NAME")->AsString(), "n1");
}

TEST_F(TBoundFixture, ImmediateEditsGoToTheSource) {
  T->SetFetchAllOnOpen(true);
  T->Open();
  // Cached updates are off, so Post writes through to the provider and leaves nothing in the log.
  SetName(4, "direct");
  P->Locate("ID", 4, {});
  EXPECT_EQ(P->FieldByName("NAME")->AsString(), "direct");
  EXPECT_FALSE(T->HasCachedChanges());
}

TEST_F(TBoundFixture, TheThirdOfFiveFailingRaisesAndKeepsTheRest) {
  T->SetFetchAllOnOpen(true);
  T->SetCachedUpdates(true);
  T->Open();
  RefuseBad();
  for (Integer I = 1; I <= 5; ++I) SetName(I, I == 3 ? "bad" : "ok");
  EXPECT_THROW(T->ApplyUpdates(-1), EDatabaseError);
  // No error handler is set, so the failure on row 3 raises and ends the run. Rows 1 and 2 were
  // already applied and stay so, row 3 remains pending, and rows 4 and 5 were not reached.
  const TUpdateStatus Expected[] = {usUnmodified, usUnmodified, usModified, usModified, usModified};
  for (Integer I = 1; I <= 5; ++I) {
    T->SetRecNo(I);
    EXPECT_EQ(T->UpdateStatus(), Expected[I - 1]) << I;
  }
  EXPECT_TRUE(T->HasCachedChanges());
}

TEST_F(TBoundFixture, AbortLeavesTheErrorReadableOnItsRow) {
  T->SetFetchAllOnOpen(true);
  T->SetCachedUpdates(true);
  T->Open();
  RefuseBad();
  SetName(2, "bad");
  D->SetOnUpdateError([](TDataDriverVx*, TMemTableDataVx*, TMemoryRecordVx*, TUpdateErrorActionVx& A) {
    // This action ends the run without raising and without counting the failure, hence the result
    // 0. The exception stays with its record and can be read after the call.
    A = ueaBreakAbortVx;
  });
  EXPECT_EQ(T->ApplyUpdates(-1), 0);
  T->SetRecNo(2);
  ASSERT_NE(T->UpdateError(), nullptr);
  EXPECT_EQ(T->UpdateError()->ExceptionObject()->Message(), "refused");
  T->SetRecNo(1);
  EXPECT_EQ(T->UpdateError(), nullptr);
}

TEST_F(TBoundFixture, ApplyUpdatesHonoursMaxErrors) {
  T->SetFetchAllOnOpen(true);
  T->SetCachedUpdates(true);
  T->Open();
  RefuseBad();
  // Odd rows are "bad". With one error allowed, row 1 fails and is skipped, row 2 is applied, and
  // row 3 ends the run, so row 4 stays modified although its own value would be accepted.
  for (Integer I = 1; I <= 5; ++I) SetName(I, I % 2 ? "bad" : "ok");
  D->SetOnUpdateError([](TDataDriverVx*, TMemTableDataVx*, TMemoryRecordVx*, TUpdateErrorActionVx& A) {
    A = ueaCountinueSkip;
  });
  // Records 1 and 3 fail; the second failure is one too many.
  EXPECT_EQ(T->ApplyUpdates(1), 1);
  const TUpdateStatus Expected[] = {usModified, usUnmodified, usModified, usModified, usModified};
  for (Integer I = 1; I <= 5; ++I) {
    T->SetRecNo(I);
    EXPECT_EQ(T->UpdateStatus(), Expected[I - 1]) << I;
  }
  EXPECT_EQ(T->ApplyUpdates(-1), 1);
}

// ---------------------------------------------------------------------------
// Calculated and lookup fields

// A table over the driver with persistent fields ID, an internally
// calculated DOUBLE (ID * 2, kept in the store) and a calculated LABEL.
struct TCalcTable : TBoundTable {
  TComponent Owner{nullptr};
  // Counts the passes that fill DOUBLE; opening five rows has to give exactly five.
  Integer InternalCalcs = 0;
  TCalcTable() : TBoundTable(5) {
    auto* Id = new TIntegerField(&Owner);
    Id->SetFieldName("ID");
    Id->SetDataSet(T.get());
    auto* Dbl = new TIntegerField(&Owner);
    Dbl->SetFieldName("DOUBLE");
    Dbl->SetFieldKind(fkInternalCalc);
    Dbl->SetDataSet(T.get());
    auto* Label = new TStringField(&Owner);
    Label->SetFieldName("LABEL");
    Label->SetFieldKind(fkCalculated);
    Label->SetDataSet(T.get());
    T->SetOnCalcFields([this](TDataSet* DS) {
      // One handler serves both kinds of calculated field, and the state tells them apart: the
      // internal pass fills the stored DOUBLE, any other call fills LABEL.
      if (DS->State() == dsInternalCalc) {
        ++InternalCalcs;
        DS->FieldByName("DOUBLE")->SetAsInteger(DS->FieldByName("ID")->AsInteger() * 2);
      } else {
        DS->FieldByName("LABEL")->SetAsString("#" + DS->FieldByName("ID")->AsString());
      }
    });
    T->SetFetchAllOnOpen(true);
  }
  // Owner is a member of the derived type and would be destroyed before the base's table. Freeing
  // the table first keeps it from outliving its fields and the handler that captures this object.
  ~TCalcTable() { T.reset(); }
};

TEST(MemTableCalcFields, InternallyCalculatedValuesAreStoredAndFollowEdits) {
  TCalcTable C;
  C.T->Open();
  EXPECT_EQ(C.InternalCalcs, 5);
  TMTDataStructVx* S = C.T->MemTableData()->DataStruct();
  const Integer Dbl = S->FieldIndex("DOUBLE");
  ASSERT_GE(Dbl, 0);
  // Reads the store directly instead of the field, which shows that the value is really kept
  // there. Index 0 holds ID 1 and so DOUBLE 2; index 4 holds 10.
  for (Integer I = 0; I < 5; ++I) EXPECT_EQ(C.T->MemTableData()->RecordsList()->GetValue(I, Dbl), Variant(2 * (I + 1)));
  C.T->SetRecNo(3);
  EXPECT_EQ(C.T->FieldByName("DOUBLE")->AsInteger(), 6);
  EXPECT_EQ(C.T->FieldByName("LABEL")->AsString(), "#3");
  // The stored value sorts and follows an edit of the record.
  C.T->SetSortOrder("DOUBLE DESC");
  C.T->First();
  EXPECT_EQ(C.T->FieldByName("ID")->AsInteger(), 5);
  C.T->Edit();
  // Post must calculate DOUBLE again, taking it from 10 to 2. Two records now have ID 1 and both
  // should show 2, whichever one Locate finds.
  C.T->FieldByName("ID")->SetAsInteger(1);
  C.T->Post();
  C.T->Locate("ID", 1, {});
  EXPECT_EQ(C.T->FieldByName("DOUBLE")->AsInteger(), 2);
  // Calculating switches the table's state for a while, and it has to be back in browse state
  // afterwards.
  EXPECT_EQ(C.T->State(), dsBrowse);
}

// The calculated values of the records a filter and a sort leave shown,
// then of all again once both are taken away.
TEST(MemTableCalcFields, CalculatedValuesShowThroughAFilterAndASortSetAndRemoved) {
  TCalcTable C;
  C.T->Open();
  auto Labels = [&] {
    std::vector<String> V;
    for (C.T->First(); !C.T->Eof(); C.T->Next()) V.push_back(C.T->FieldByName("LABEL")->AsString());
    return V;
  };
  // The filter keeps IDs 3 to 5 and the sort then turns them round, so each label must follow its
  // own record and not its position.
  C.T->SetFilter("ID > 2");
  C.T->SetFiltered(true);
  EXPECT_EQ(Labels(), (std::vector<String>{"#3", "#4", "#5"}));
  C.T->SetSortOrder("ID DESC");
  EXPECT_EQ(Labels(), (std::vector<String>{"#5", "#4", "#3"}));
  C.T->SetFiltered(false);
  C.T->SetSortOrder("");
  EXPECT_EQ(Labels(), (std::vector<String>{"#1", "#2", "#3", "#4", "#5"}));
}

TEST(MemTableCalcFields, ACachedLookupListAnswersWithoutItsDataSet) {
  auto Names = std::make_unique<TRefDataSet>(nullptr);
  Names->FieldDefs()->Add("K", ftInteger);
  Names->FieldDefs()->Add("TEXT", ftString, 10);
  Names->CreateDataSet();
  // Only keys 2 and 3 exist, so of the IDs 1 to 4 the first and the last find no match.
  Names->AppendRecord({2, "two"});
  Names->AppendRecord({3, "three"});
  TBoundTable B(4);
  TComponent Owner(nullptr);
  auto* Id = new TIntegerField(&Owner);
  Id->SetFieldName("ID");
  Id->SetDataSet(B.T.get());
  auto* L = new TStringField(&Owner);
  L->SetFieldName("L");
  L->SetFieldKind(fkLookup);
  L->SetKeyFields("ID");
  L->SetLookupDataSet(Names.get());
  L->SetLookupKeyFields("K");
  L->SetLookupResultField("TEXT");
  L->SetDataSet(B.T.get());
  B.T->SetFetchAllOnOpen(true);
  B.T->Open();
  auto Shown = [&] {
    std::vector<String> R;
    for (B.T->First(); !B.T->Eof(); B.T->Next()) R.push_back(L->AsString());
    return R;
  };
  EXPECT_EQ(Shown(), (std::vector<String>{"", "two", "three", ""}));
  L->SetLookupCache(true);
  // The list must be filled while the lookup data set is still open; after Close the cached list
  // is the only source of the texts.
  L->RefreshLookupList();
  Names->Close();
  B.T->Refresh();
  EXPECT_EQ(Shown(), (std::vector<String>{"", "two", "three", ""}));
  L->SetLookupCache(false);
  B.T->Refresh();
  // A closed lookup data set gives Null, not an error.
  EXPECT_EQ(Shown(), (std::vector<String>{"", "", "", ""}));
  B.T->Close();
  // Owner was declared after B and is destroyed first, so the table has to go now, while its
  // fields still exist.
  B.T.reset();
}

}  // namespace
}  // namespace vx
