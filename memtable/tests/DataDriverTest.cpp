// The data driver base over a provider data set: readers, reading records,
// resolving changes, the apply loop and its error actions, the transaction
// hooks, refreshing a record and the server-type registry.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "memtable/DataDriverVx.h"
#include "memtable/MemTableVx.h"
#include "platform/db/DBConsts.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/RefDataSet.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Controls.h"

namespace vx {
namespace {

// A provider with ID (integer) and NAME (string), filled with rows.
std::unique_ptr<TRefDataSet> MakeProvider(std::initializer_list<std::pair<int, const char*>> Rows) {
  // AppendRecord takes its values in the order of the field definitions, so every row list is {ID,
  // NAME}; field 0 is the key and field 1 the text throughout these tests.
  auto P = std::make_unique<TRefDataSet>(nullptr);
  P->FieldDefs()->Add("ID", ftInteger);
  P->FieldDefs()->Add("NAME", ftString, 20);
  P->CreateDataSet();
  for (auto& [Id, Name] : Rows) P->AppendRecord({Id, Name});
  return P;
}

// The provider's rows as "id:name" texts in order.
std::vector<String> Rows(TDataSet* P) {
  std::vector<String> R;
  // The place is remembered before the scan and restored after it, since tests set the provider's
  // position on purpose and check it later. The validity test covers a provider that had no row to
  // mark.
  const TBookmark B = P->Bookmark();
  for (P->First(); !P->Eof(); P->Next())
    R.push_back(P->FieldByName("ID")->AsString() + ":" + P->FieldByName("NAME")->AsString());
  if (P->BookmarkValid(B)) P->GotoBookmark(B);
  return R;
}

// Exposes what the tests look at.
struct TProbeDriver : TDataSetDriverVx {
  using TDataSetDriverVx::TDataSetDriverVx;
  using TDataSetDriverVx::ProviderKeyFields;
};

// A store filled through the driver, with cached updates on.
struct TDriverSetup {
  // Members are destroyed in reverse order: the store goes first, then the driver, then the
  // provider that the driver points to. Keep the provider first.
  std::unique_ptr<TRefDataSet> P = MakeProvider({{1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}, {5, "e"}});
  std::unique_ptr<TProbeDriver> D = std::make_unique<TProbeDriver>(nullptr);
  std::unique_ptr<TMemTableDataVx> Store = std::make_unique<TMemTableDataVx>(nullptr);

  // The reader is fetched before the structure is built from it. Cached updates are on before any
  // record is read, which lets ReadDataCounts prove that fetched records do not enter the change
  // log.
  TDriverSetup() {
    D->SetProviderDataSet(P.get());
    D->SetKeyFields("ID");
    D->GetDataReader();
    D->BuildDataStruct(Store->DataStruct());
    List()->SetCachedUpdates(true);
  }
  TRecordsListVx* List() const { return Store->RecordsList(); }
  TMemoryRecordVx* Rec(Integer I) const { return List()->Rec(I); }
  // A count of -1 reads up to the end of the reader.
  void ReadAll() { D->ReadData(Store.get(), -1); }
  // The index is the record's place in the store from 0, so SetName(1, ...) changes the record
  // with ID 2. Going through Edit and Post is what puts the change into the log; field 1 is NAME.
  void SetName(Integer I, const char* Name) {
    Rec(I)->Edit();
    Rec(I)->SetDataValue(1, dvvValueVx, Name);
    Rec(I)->Post();
  }
  // The provider refuses to post a row named "bad".
  void RefuseBad() {
    // The store itself accepts "bad". The exception arises only when the driver posts the row to
    // the provider, so a test can prepare the failing change freely and meet the failure inside
    // the apply.
    P->SetBeforePost([](TDataSet* DS) {
      if (DS->FieldByName("NAME")->AsString() == "bad") throw EDatabaseError("refused");
    });
  }
};

// The set-up is a plain struct apart from the gtest fixture, so that a test looping over cases can
// build a fresh one for each of them.
struct TDriverFixture : ::testing::Test, TDriverSetup {};

// ---------------------------------------------------------------------------
// Reading

TEST_F(TDriverFixture, ReadDataCounts) {
  // Expected is what one call returns, Stored the running total. From five rows: 0 takes none, 2
  // and 1 bring the total to 3, -1 takes the remaining 2, and the last two calls find nothing
  // more.
  struct TCase {
    Integer Count;
    Integer Expected;
    Integer Stored;
  };
  // Counts applied one after the other to the same reader.
  const TCase Cases[] = {{0, 0, 0}, {2, 2, 2}, {1, 1, 3}, {-1, 2, 5}, {3, 0, 5}, {-1, 0, 5}};
  Integer Reads = 0;
  // The handler takes the place of the built-in reading, so it must call DefaultReadRecord itself
  // to get the record filled and Eof set. It is also called for the attempt that finds the end,
  // which is why that one counts.
  D->SetOnReadRecord([&](TDataDriverVx* Dr, TMemTableDataVx* S, TMemoryRecordVx* R, bool& Eof) {
    ++Reads;
    Dr->DefaultReadRecord(S, R, Eof);
  });
  for (const TCase& C : Cases) {
    EXPECT_EQ(D->ReadData(Store.get(), C.Count), C.Expected) << C.Count;
    EXPECT_EQ(List()->Count(), C.Stored) << C.Count;
  }
  EXPECT_TRUE(D->ProviderEOF());
  // Five records and the one that found the end; nothing after the end.
  EXPECT_EQ(Reads, 6);
  EXPECT_EQ(List()->GetValue(4, 1), Variant("e"));
  // Fetched, not logged as changes.
  EXPECT_FALSE(List()->HasCachedChanges());
}

TEST(DataDriverReader, FieldsAreMappedByNameIgnoringCaseAndOrder) {
  auto P = std::make_unique<TRefDataSet>(nullptr);
  P->FieldDefs()->Add("name", ftString, 20);
  P->FieldDefs()->Add("Extra", ftInteger);
  P->FieldDefs()->Add("id", ftInteger);
  P->CreateDataSet();
  P->AppendRecord({"x", 7, 42});
  TMemTableDataVx Store(nullptr);
  // The structure is built by hand instead of by BuildDataStruct, so its fields differ from the
  // reader's in order, case and number. Matching by position would put "x" into ID; matching by
  // name finds 42 there.
  auto* Id = Store.DataStruct()->CreateField<TMTNumericDataFieldVx>();
  Id->SetFieldName("ID");
  Id->SetNumericDataType(fdtIntegerVx);
  Store.DataStruct()->CreateField<TMTStringDataFieldVx>()->SetFieldName("NAME");
  Store.DataStruct()->CreateField<TMTStringDataFieldVx>()->SetFieldName("MISSING");
  TDataSetDriverVx D(nullptr);
  D.SetProviderDataSet(P.get());
  D.GetDataReader();
  ASSERT_EQ(D.ReadData(&Store, -1), 1);
  EXPECT_EQ(Store.RecordsList()->GetValue(0, 0), Variant(42));
  EXPECT_EQ(Store.RecordsList()->GetValue(0, 1), Variant("x"));
  // A store field without a counterpart in the reader is left null and raises nothing.
  EXPECT_TRUE(VarIsNull(Store.RecordsList()->GetValue(0, 2)));
}

// Tells when a component is destroyed.
struct TWatch : TComponent {
  bool* Freed;
  // FreeNotification makes the watched component call Notification with opRemove while it is being
  // destroyed. The flag is the caller's and must outlive this object.
  TWatch(TComponent* Watched, bool* AFreed) : TComponent(nullptr), Freed(AFreed) { Watched->FreeNotification(this); }
  void Notification(TComponent* C, TOperation Op) override {
    TComponent::Notification(C, Op);
    if (Op == opRemove) *Freed = true;
  }
};

TEST(DataDriverReader, OwnedReaderIsFreedExactlyAtTheEndBorrowedNever) {
  for (const bool Owned : {true, false}) {
    std::unique_ptr<TRefDataSet> Borrowed;
    bool Freed = false;
    std::unique_ptr<TWatch> W;
    TDataSetDriverVx D(nullptr);
    // The handler supplies the reader and says through FreeOnEof who frees it. When the driver
    // does, the unique_ptr has to let go, or the data set would be freed twice; otherwise Borrowed
    // keeps it alive past the handler.
    D.SetOnProduceDataReader([&](TDataDriverVx*, TDataSet*& R, bool& FreeOnEof) {
      auto N = MakeProvider({{1, "a"}, {2, "b"}});
      N->First();
      W = std::make_unique<TWatch>(N.get(), &Freed);
      R = N.get();
      FreeOnEof = Owned;
      if (Owned)
        N.release();
      else
        Borrowed = std::move(N);
    });
    TMemTableDataVx Store(nullptr);
    D.BuildDataStruct(Store.DataStruct());
    ASSERT_EQ(Store.DataStruct()->Count(), 2);
    // Reading exactly as many rows as there are does not reach the end. The next read finds it,
    // returns 0 and sets ProviderEOF, and an owned reader is freed at that moment, not earlier.
    EXPECT_EQ(D.ReadData(&Store, 2), 2);
    EXPECT_FALSE(Freed) << "still reading";
    EXPECT_FALSE(D.ProviderEOF());
    EXPECT_EQ(D.ReadData(&Store, 1), 0);
    EXPECT_TRUE(D.ProviderEOF());
    EXPECT_EQ(Freed, Owned);
    EXPECT_EQ(D.ReaderDataSet() == nullptr, Owned);
  }
}

TEST(DataDriverReader, ReaderAndProviderReferencesAreClearedWhenFreed) {
  auto P = MakeProvider({{1, "a"}});
  TDataSetDriverVx D(nullptr);
  D.SetProviderDataSet(P.get());
  // Without a handler that produces a reader, the provider itself is the reader. Freeing it must
  // therefore clear two references in the driver.
  EXPECT_EQ(D.GetDataReader(), P.get());
  P.reset();
  EXPECT_EQ(D.ProviderDataSet(), nullptr);
  EXPECT_EQ(D.ReaderDataSet(), nullptr);
}

TEST(DataDriverReader, ARaisingReadFreesTheRecordAndKeepsTheState) {
  auto P = MakeProvider({{1, "a"}});
  TDataSetDriverVx D(nullptr);
  D.SetProviderDataSet(P.get());
  TMemTableDataVx Store(nullptr);
  D.GetDataReader();
  D.BuildDataStruct(Store.DataStruct());
  // The exception leaves the read after a record was made but before it joined the store. The
  // count of 0 shows that no half-read record is added, and the end flag stays unset because the
  // end was not found.
  D.SetOnReadRecord([](TDataDriverVx*, TMemTableDataVx*, TMemoryRecordVx*, bool&) { throw Exception("broken"); });
  EXPECT_THROW(D.ReadData(&Store, 1), Exception);
  EXPECT_EQ(Store.RecordsList()->Count(), 0);
  EXPECT_FALSE(D.ProviderEOF());
}

TEST(DataDriverStruct, DefaultKeySkipsMemoFields) {
  auto P = std::make_unique<TRefDataSet>(nullptr);
  P->FieldDefs()->Add("NOTE", ftMemo);
  P->FieldDefs()->Add("ID", ftInteger);
  P->FieldDefs()->Add("TITLE", ftString, 10);
  P->CreateDataSet();
  TProbeDriver D(nullptr);
  D.SetProviderDataSet(P.get());
  // With no KeyFields set, the key is put together from the provider's fields whose type may serve
  // as a key, in field order and joined by semicolons. NOTE is a memo and drops out; a key set
  // explicitly replaces the whole list.
  EXPECT_EQ(D.ProviderKeyFields(), "ID;TITLE");
  D.SetKeyFields("TITLE");
  EXPECT_EQ(D.ProviderKeyFields(), "TITLE");
}

TEST(DataDriverStruct, ClosedProviderIsOpenedForTheStructureAndClosedAgain) {
  auto P = MakeProvider({{1, "a"}});
  P->Close();
  TDataSetDriverVx D(nullptr);
  D.SetProviderDataSet(P.get());
  TMemTableDataVx Store(nullptr);
  // The structure can be read only from an open data set, so the driver opens the provider for
  // this call and must leave it closed, as it was found.
  D.BuildDataStruct(Store.DataStruct());
  EXPECT_EQ(Store.DataStruct()->Count(), 2);
  EXPECT_FALSE(P->Active());
}

// ---------------------------------------------------------------------------
// Applying

TEST_F(TDriverFixture, ResolvesModifiedInsertedAndDeletedRecords) {
  // The three kinds of change go through one apply. Index 3 is the record with ID 4, and the new
  // record passes to the list by move. The store ends with 5 - 1 + 1 = 5 records.
  ReadAll();
  SetName(1, "B");
  List()->DeleteRecord(3);
  std::unique_ptr<TMemoryRecordVx> N = List()->NewRecord();
  N->SetDataValue(0, dvvValueVx, 9);
  N->SetDataValue(1, dvvValueVx, "new");
  List()->AddRecord(std::move(N));
  EXPECT_EQ(D->ApplyUpdates(Store.get()), 3);
  // Insert puts the row where the provider stands.
  std::vector<String> R = Rows(P.get());
  std::sort(R.begin(), R.end());
  EXPECT_EQ(R, (std::vector<String>{"1:a", "2:B", "3:c", "5:e", "9:new"}));
  EXPECT_FALSE(List()->HasCachedChanges());
  EXPECT_EQ(List()->Count(), 5);
}

TEST_F(TDriverFixture, ARevertedRecordLeftInTheLogIsNotApplied) {
  ReadAll();
  SetName(1, "B");
  List()->RevertRecord(1);
  // Reverting restores the record but leaves its entry in the log. This check makes sure the entry
  // is there; otherwise the apply would return 0 merely because the log was empty.
  ASSERT_EQ(List()->DeltaList().size(), 1u);
  EXPECT_EQ(D->ApplyUpdates(Store.get()), 0);
  EXPECT_EQ(Rows(P.get()), (std::vector<String>{"1:a", "2:b", "3:c", "4:d", "5:e"}));
}

TEST_F(TDriverFixture, ValuesWrittenByTheProviderComeBack) {
  ReadAll();
  // The provider changes the value while storing it, as a server trigger would. After the apply
  // the store must hold "x!" instead of "x", and taking that value over must not count as a new
  // change.
  P->SetBeforePost([](TDataSet* DS) { DS->FieldByName("NAME")->SetAsString(DS->FieldByName("NAME")->AsString() + "!"); });
  SetName(0, "x");
  EXPECT_EQ(D->ApplyUpdates(Store.get()), 1);
  EXPECT_EQ(Rec(0)->GetDataValue(1, dvvValueVx), Variant("x!"));
  EXPECT_EQ(Rec(0)->UpdateStatus(), usUnmodified);
}

TEST_F(TDriverFixture, DeletingTheProvidersCurrentRowDoesNotGoBackToIt) {
  ReadAll();
  // The provider is placed on the very row that the apply will delete (store index 2 is ID 3). The
  // driver normally puts the provider back where it stood, which here is impossible because the
  // row is gone.
  P->Locate("ID", 3, {});
  List()->DeleteRecord(2);
  D->ApplyUpdates(Store.get());
  EXPECT_EQ(Rows(P.get()), (std::vector<String>{"1:a", "2:b", "4:d", "5:e"}));
  EXPECT_NE(P->FieldByName("ID")->AsInteger(), 3);
}

TEST_F(TDriverFixture, ARecordTheProviderCannotFindFails) {
  ReadAll();
  SetName(1, "B");
  // The row disappears from the provider after it was read, as if another user had deleted it. The
  // store still has a change for ID 2 with nowhere to go.
  P->Locate("ID", 2, {});
  P->Delete();
  // It starts with a value other than the expected one, so the later comparison also proves that
  // the handler was called and was offered ueaBreakRaiseVx.
  TUpdateErrorActionVx Given = ueaBreakAbortVx;
  D->SetOnUpdateError([&](TDataDriverVx*, TMemTableDataVx*, TMemoryRecordVx*, TUpdateErrorActionVx& A) {
    Given = A;
    A = ueaCountinueSkip;
  });
  EXPECT_EQ(D->ApplyUpdates(Store.get()), 0);
  EXPECT_EQ(Given, ueaBreakRaiseVx);
  ASSERT_NE(Rec(1)->UpdateError(), nullptr);
  EXPECT_EQ(Rec(1)->UpdateError()->ExceptionObject()->Message(), "Record not found in ProviderDataSet");
  EXPECT_EQ(Rec(1)->UpdateStatus(), usModified);
}

TEST_F(TDriverFixture, AKeyThatMatchesTwoRowsFails) {
  P->AppendRecord({2, "twin"});
  // Appending leaves the provider on the new row, and reading goes on from where it stands.
  // Without this step the first five rows would not be read.
  P->First();
  ReadAll();
  SetName(1, "B");
  D->SetOnUpdateError([&](TDataDriverVx*, TMemTableDataVx*, TMemoryRecordVx*, TUpdateErrorActionVx& A) {
    A = ueaBreakAbortVx;
  });
  EXPECT_EQ(D->ApplyUpdates(Store.get()), 0);
  ASSERT_NE(Rec(1)->UpdateError(), nullptr);
  EXPECT_EQ(Rec(1)->UpdateError()->ExceptionObject()->Message(),
            "Key fields do not identify one record in ProviderDataSet");
  // Both rows with ID 2 keep their names: the ambiguity is noticed before anything is written.
  EXPECT_EQ(Rows(P.get()), (std::vector<String>{"1:a", "2:b", "3:c", "4:d", "5:e", "2:twin"}));
}

TEST_F(TDriverFixture, AKeyTheProviderDeclaresIsTrustedWithoutAScan) {
  P->AppendRecord({2, "twin"});
  P->First();
  // With pfInKey on the key field the driver does not look for a second match. The first row found
  // takes the change, so "2:b" becomes "2:B" while the twin stays, and no error arises as in the
  // test above.
  P->FieldByName("ID")->SetProviderFlags(P->FieldByName("ID")->ProviderFlags() + TProviderFlags{pfInKey});
  ReadAll();
  SetName(1, "B");
  EXPECT_EQ(D->ApplyUpdates(Store.get()), 1);
  EXPECT_EQ(Rows(P.get()), (std::vector<String>{"1:a", "2:B", "3:c", "4:d", "5:e", "2:twin"}));
}

// Three changes, the second refused; what each answer of the handler leaves.
struct TActionCase {
  // Applied is compared only when Raises is false, because a raising apply returns no count.
  // Second and Third are the states of records 1 and 2 afterwards.
  TUpdateErrorActionVx Action;
  bool Raises;
  Integer Applied;
  std::vector<String> Provider;
  TUpdateStatus Second, Third;
  bool SecondHasError;
};

class DataDriverErrorActions : public TDriverFixture, public ::testing::WithParamInterface<TActionCase> {};

TEST_P(DataDriverErrorActions, LeaveWhatTheActionSays) {
  const TActionCase& C = GetParam();
  ReadAll();
  RefuseBad();
  SetName(0, "A");
  SetName(1, "bad");
  SetName(2, "C");
  // For the raising case no handler is set, so the test also covers what happens when nobody
  // answers: the failure is raised to the caller.
  if (C.Action != ueaBreakRaiseVx)
    D->SetOnUpdateError([&](TDataDriverVx*, TMemTableDataVx* S, TMemoryRecordVx* R, TUpdateErrorActionVx& A) {
      EXPECT_EQ(S, Store.get());
      EXPECT_EQ(R, Rec(1));
      A = C.Action;
    });
  Integer Applied = -1;
  if (C.Raises) {
    EXPECT_THROW(D->ApplyUpdates(Store.get()), EDatabaseError);
  } else {
    Applied = D->ApplyUpdates(Store.get());
    EXPECT_EQ(Applied, C.Applied);
  }
  EXPECT_EQ(Rows(P.get()), C.Provider);
  // The first record is merged at once, even when the second one raises later, since this driver
  // runs no transaction. The transaction tests below show the opposite.
  EXPECT_EQ(Rec(0)->UpdateStatus(), usUnmodified);
  EXPECT_EQ(Rec(1)->UpdateStatus(), C.Second);
  EXPECT_EQ(Rec(2)->UpdateStatus(), C.Third);
  EXPECT_EQ(Rec(1)->UpdateError() != nullptr, C.SecondHasError);
  if (C.SecondHasError) {
    EXPECT_EQ(Rec(1)->UpdateError()->ExceptionObject()->Message(), "refused");
    // The stored exception keeps its own class; a copy cut down to the base class would fail this
    // cast.
    EXPECT_TRUE(dynamic_cast<EDatabaseError*>(Rec(1)->UpdateError()->ExceptionObject()));
  }
}

// OnlyFirst is the provider when the apply ended at the refused record, FirstAndThird when it went
// on. Neither contains "bad", because no action forces a refused value through.
const std::vector<String> OnlyFirst{"1:A", "2:b", "3:c", "4:d", "5:e"};
const std::vector<String> FirstAndThird{"1:A", "2:b", "3:C", "4:d", "5:e"};

// Abort and raise both stop at the second change, but abort returns the 1 already applied. The two
// continuing actions both return 2, as a failure is never counted. They differ in the store:
// ueaCountinueVx marks the second record unmodified though the provider still has "b", while
// ueaCountinueSkip keeps its change for a later apply.
INSTANTIATE_TEST_SUITE_P(
    Actions, DataDriverErrorActions,
    ::testing::Values(TActionCase{ueaBreakRaiseVx, true, 0, OnlyFirst, usModified, usModified, false},
                      TActionCase{ueaBreakAbortVx, false, 1, OnlyFirst, usModified, usModified, true},
                      // The error object stays on a record merged as if applied.
                      TActionCase{ueaCountinueVx, false, 2, FirstAndThird, usUnmodified, usUnmodified, true},
                      TActionCase{ueaCountinueSkip, false, 2, FirstAndThird, usModified, usUnmodified, true}));

TEST_F(TDriverFixture, RaisingLeavesTheLogUncleaned) {
  ReadAll();
  RefuseBad();
  SetName(0, "A");
  SetName(1, "bad");
  EXPECT_THROW(D->ApplyUpdates(Store.get()), EDatabaseError);
  // The merged first slot stays empty until a clean-up.
  ASSERT_EQ(List()->DeltaList().size(), 2u);
  EXPECT_EQ(List()->DeltaList()[0], nullptr);
  EXPECT_EQ(List()->DeltaList()[1], Rec(1));
}

TEST_F(TDriverFixture, RetryRunsTheRecordAgainAndReplacesItsError) {
  ReadAll();
  RefuseBad();
  SetName(1, "bad");
  // Two retries without a correction fail again. The third call writes "fixed", so the fourth
  // attempt succeeds. The apply returns 1, since it counts records and not attempts.
  Integer Calls = 0;
  std::vector<TUpdateErrorActionVx> Given;
  const TUpdateErrorVx* FirstError = nullptr;
  bool Replaced = false;
  D->SetOnUpdateError([&](TDataDriverVx*, TMemTableDataVx*, TMemoryRecordVx* R, TUpdateErrorActionVx& A) {
    Given.push_back(A);
    ++Calls;
    if (Calls == 2) FirstError = R->UpdateError();
    if (Calls == 3) {
      // Each failed attempt must put a new error object on the record, so the third call has to
      // see another one than the second call did.
      Replaced = FirstError && R->UpdateError() && R->UpdateError() != FirstError;
      R->SetDataValue(1, dvvValueVx, "fixed");
    }
    A = ueaRetryVx;
  });
  EXPECT_EQ(D->ApplyUpdates(Store.get()), 1);
  EXPECT_EQ(Calls, 3);
  EXPECT_TRUE(Replaced);
  // The handler sees its own last answer on a retry.
  EXPECT_EQ(Given, (std::vector<TUpdateErrorActionVx>{ueaBreakRaiseVx, ueaRetryVx, ueaRetryVx}));
  EXPECT_EQ(Rows(P.get())[1], "2:fixed");
  EXPECT_EQ(Rec(1)->UpdateStatus(), usUnmodified);
}

TEST_F(TDriverFixture, SkippingEveryFailureCountsTheSuccesses) {
  ReadAll();
  RefuseBad();
  for (Integer I = 0; I < 5; ++I) SetName(I, I % 2 ? "bad" : "ok");
  D->SetOnUpdateError([](TDataDriverVx*, TMemTableDataVx*, TMemoryRecordVx*, TUpdateErrorActionVx& A) {
    A = ueaCountinueSkip;
  });
  EXPECT_EQ(D->ApplyUpdates(Store.get()), 3);
  // The five log entries have shrunk to the two skipped ones. An apply that ends normally removes
  // the empty slots, unlike the raising one above.
  ASSERT_EQ(List()->DeltaList().size(), 2u);
  EXPECT_EQ(List()->DeltaList()[0], Rec(1));
  EXPECT_EQ(List()->DeltaList()[1], Rec(3));
  // A second apply sends only what is left.
  Integer Updates = 0;
  // This handler replaces the writing to the provider. It only counts, so the two "bad" records
  // are not refused, and returning without an exception makes the driver take them as applied.
  D->SetOnUpdateRecord([&](TDataDriverVx*, TMemTableDataVx*, TMemoryRecordVx*) { ++Updates; });
  EXPECT_EQ(D->ApplyUpdates(Store.get()), 2);
  EXPECT_EQ(Updates, 2);
  EXPECT_FALSE(List()->HasCachedChanges());
}

TEST(DataDriverApply, MaxErrorsStopsAfterTooManyFailures) {
  struct TCase {
    Integer MaxErrors;
    Integer Applied;
    std::size_t Left;
  };
  // Records 1, 3 and 5 fail; every failure is skipped.
  const TCase Cases[] = {{-1, 2, 3}, {0, 0, 5}, {1, 1, 4}, {2, 2, 3}, {3, 2, 3}};
  // The apply stops once the failures exceed the limit; -1 means no limit. With 1: the first
  // record fails (1 is allowed), the second is applied, the third fails (2 is more than 1) and
  // ends it, so 1 is applied and 4 stay. With 2 the limit is passed only at the fifth record,
  // which gives the same result as no limit.
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.MaxErrors);
    // Each case needs its own set-up, because an apply changes both the provider and the log.
    TDriverSetup S;
    auto& D = S.D;
    auto List = [&] { return S.List(); };
    auto SetName = [&](Integer I, const char* N) { S.SetName(I, N); };
    S.ReadAll();
    S.RefuseBad();
    for (Integer I = 0; I < 5; ++I) SetName(I, I % 2 ? "ok" : "bad");
    D->SetOnUpdateError([](TDataDriverVx*, TMemTableDataVx*, TMemoryRecordVx*, TUpdateErrorActionVx& A) {
      A = ueaCountinueSkip;
    });
    EXPECT_EQ(D->ApplyUpdatesLimited(S.Store.get(), C.MaxErrors), C.Applied);
    std::size_t Left = 0;
    // Merged records can leave nil slots in the log, so its size alone would not tell how many
    // changes remain.
    for (TMemoryRecordVx* R : List()->DeltaList()) Left += R != nullptr;
    EXPECT_EQ(Left, C.Left);
  }
}

// ---------------------------------------------------------------------------
// The transaction hooks

// Logs the hooks; the provider stands for the server, and the hooks keep a
// copy of its rows to put back on a rollback.
struct TTransactionDriver : TDataSetDriverVx {
  using TDataSetDriverVx::TDataSetDriverVx;
  std::vector<String> Log;
  bool FailCommit = false;
  std::vector<std::pair<int, String>> Saved;
  // Used as a stack: each savepoint start pushes a copy of the rows, and either a release or a
  // rollback pops it. The driver must answer each start with exactly one of the two.
  std::vector<std::vector<std::pair<int, String>>> Savepoints;

  std::vector<std::pair<int, String>> Take() {
    std::vector<std::pair<int, String>> R;
    TDataSet* P = ProviderDataSet();
    for (P->First(); !P->Eof(); P->Next())
      R.emplace_back(P->FieldByName("ID")->AsInteger(), P->FieldByName("NAME")->AsString());
    return R;
  }
  // AddRecordValues puts the rows in without running BeforePost. Going through a post would add
  // the mark again and turn a restored "a" into "a*".
  void Put(const std::vector<std::pair<int, String>>& Rs) {
    auto* P = static_cast<TRefDataSet*>(ProviderDataSet());
    P->EmptyDataSet();
    for (auto& [Id, Name] : Rs) P->AddRecordValues({Id, Name});
    P->Refresh();
  }
  bool ApplyTransactionStart() override {
    Log.push_back("start");
    Saved = Take();
    return true;
  }
  void ApplyTransactionCommit() override {
    Log.push_back("commit");
    // The entry is logged before the exception, so a failed commit shows up in the log as "commit"
    // followed by "rollback".
    if (FailCommit) throw EDatabaseError("commit refused");
  }
  void ApplyTransactionRollback() override {
    Log.push_back("rollback");
    Put(Saved);
  }
  void ApplyRecordSavepointStart(TMemoryRecordVx*) override {
    Log.push_back("sp");
    Savepoints.push_back(Take());
  }
  void ApplyRecordSavepointRelease(TMemoryRecordVx*) override {
    Log.push_back("release");
    Savepoints.pop_back();
  }
  void ApplyRecordSavepointRollback(TMemoryRecordVx*) override {
    Log.push_back("sp-rollback");
    // The rows are put back before the pop, as Put works on a reference to the top element.
    Put(Savepoints.back());
    Savepoints.pop_back();
  }
};

struct TTransactionFixture : ::testing::Test {
  std::unique_ptr<TRefDataSet> P = MakeProvider({{1, "a"}, {2, "b"}, {3, "c"}});
  std::unique_ptr<TTransactionDriver> D = std::make_unique<TTransactionDriver>(nullptr);
  TMemTableDataVx Store{nullptr};
  TRecordsListVx* List() { return Store.RecordsList(); }
  TMemoryRecordVx* Rec(Integer I) { return List()->Rec(I); }
  // The rows are read before the BeforePost handler is set, so the store starts with the bare
  // names. The three edits follow with "n0", "bad" and "n2", of which the middle one will be
  // refused.
  void SetUp() override {
    D->SetProviderDataSet(P.get());
    D->SetKeyFields("ID");
    D->GetDataReader();
    D->BuildDataStruct(Store.DataStruct());
    D->ReadData(&Store, -1);
    List()->SetCachedUpdates(true);
    // The provider appends a mark to every name it stores: the value read back.
    P->SetBeforePost([](TDataSet* DS) {
      const String N = DS->FieldByName("NAME")->AsString();
      if (N == "bad") throw EDatabaseError("refused");
      DS->FieldByName("NAME")->SetAsString(N + "*");
    });
    for (Integer I = 0; I < 3; ++I) {
      Rec(I)->Edit();
      Rec(I)->SetDataValue(1, dvvValueVx, I == 1 ? "bad" : "n" + IntToStr(I));
      Rec(I)->Post();
    }
  }
  std::vector<String> Names() {
    std::vector<String> R;
    for (Integer I = 0; I < 3; ++I) R.push_back(VarToStr(Rec(I)->GetDataValue(1, dvvValueVx)));
    return R;
  }
};

TEST_F(TTransactionFixture, RaiseRollsBackMergesNothingAndRestoresReadBackValues) {
  EXPECT_THROW(D->ApplyUpdates(&Store), EDatabaseError);
  // The first record gets a savepoint and its release, the second a savepoint and its rollback,
  // and then the whole transaction is rolled back. The third record is not tried.
  EXPECT_EQ(D->Log, (std::vector<String>{"start", "sp", "release", "sp", "sp-rollback", "rollback"}));
  EXPECT_EQ(Rows(P.get()), (std::vector<String>{"1:a", "2:b", "3:c"}));
  // Every record keeps its change and its own values, not the read-back ones.
  EXPECT_EQ(Names(), (std::vector<String>{"n0", "bad", "n2"}));
  for (Integer I = 0; I < 3; ++I) EXPECT_EQ(Rec(I)->UpdateStatus(), usModified);
}

TEST_F(TTransactionFixture, SkipCommitsTheOthersThenMerges) {
  std::vector<TUpdateStatus> AtCommit;
  D->SetOnUpdateError([&](TDataDriverVx*, TMemTableDataVx*, TMemoryRecordVx*, TUpdateErrorActionVx& A) {
    A = ueaCountinueSkip;
  });
  EXPECT_EQ(D->ApplyUpdates(&Store), 2);
  // After the refused record only its own savepoint is undone. The third record still gets its
  // turn, and one commit covers both successes.
  EXPECT_EQ(D->Log, (std::vector<String>{"start", "sp", "release", "sp", "sp-rollback", "sp", "release", "commit"}));
  EXPECT_EQ(Rows(P.get()), (std::vector<String>{"1:n0*", "2:b", "3:n2*"}));
  EXPECT_EQ(Names(), (std::vector<String>{"n0*", "bad", "n2*"}));
  EXPECT_EQ(Rec(0)->UpdateStatus(), usUnmodified);
  EXPECT_EQ(Rec(1)->UpdateStatus(), usModified);
  EXPECT_NE(Rec(1)->UpdateError(), nullptr);
}

TEST_F(TTransactionFixture, AbortCommitsWhatWasAppliedBefore) {
  D->SetOnUpdateError([&](TDataDriverVx*, TMemTableDataVx*, TMemoryRecordVx*, TUpdateErrorActionVx& A) {
    A = ueaBreakAbortVx;
  });
  EXPECT_EQ(D->ApplyUpdates(&Store), 1);
  // Aborting ends the loop but does not undo it: the record applied before is committed and
  // merged, and the third keeps its change.
  EXPECT_EQ(D->Log.back(), "commit");
  EXPECT_EQ(Rows(P.get()), (std::vector<String>{"1:n0*", "2:b", "3:c"}));
  EXPECT_EQ(Rec(0)->UpdateStatus(), usUnmodified);
  EXPECT_EQ(Rec(2)->UpdateStatus(), usModified);
}

TEST_F(TTransactionFixture, RecordsAreMergedOnlyAfterTheCommit) {
  // The handler corrects the value and asks for a retry, so all three records apply and the
  // failure can come from the commit alone.
  D->SetOnUpdateError([&](TDataDriverVx*, TMemTableDataVx*, TMemoryRecordVx* R, TUpdateErrorActionVx& A) {
    R->SetDataValue(1, dvvValueVx, "ok");
    A = ueaRetryVx;
  });
  D->FailCommit = true;
  EXPECT_THROW(D->ApplyUpdates(&Store), EDatabaseError);
  EXPECT_EQ(D->Log.back(), "rollback");
  EXPECT_EQ(Rows(P.get()), (std::vector<String>{"1:a", "2:b", "3:c"}));
  for (Integer I = 0; I < 3; ++I) EXPECT_EQ(Rec(I)->UpdateStatus(), usModified);
  // The marks read back from the provider are undone, but "ok" stays because the handler put it
  // into the record as a change. The next apply sends it again, along with the other two.
  EXPECT_EQ(Names(), (std::vector<String>{"n0", "ok", "n2"}));
  D->FailCommit = false;
  EXPECT_EQ(D->ApplyUpdates(&Store), 3);
  EXPECT_FALSE(List()->HasCachedChanges());
  EXPECT_EQ(Rows(P.get()), (std::vector<String>{"1:n0*", "2:ok*", "3:n2*"}));
}

// ---------------------------------------------------------------------------
// Refreshing a record

TEST_F(TDriverFixture, RefreshRecordReadsTheProvidersRow) {
  ReadAll();
  // The provider's row is changed directly, so the store does not know the new name. First then
  // moves the provider away from that row, so the refresh has to find ID 4 by key and return to ID
  // 1.
  P->Locate("ID", 4, {});
  P->Edit();
  P->FieldByName("NAME")->SetAsString("fresh");
  P->Post();
  P->First();
  D->RefreshRecord(Rec(3));
  EXPECT_EQ(Rec(3)->GetDataValue(1, dvvValueVx), Variant("fresh"));
  EXPECT_EQ(P->FieldByName("ID")->AsInteger(), 1) << "the provider goes back";
}

TEST_F(TDriverFixture, RefreshRecordErrors) {
  ReadAll();
  P->Locate("ID", 4, {});
  P->Delete();
  try {
    D->RefreshRecord(Rec(3));
    // ADD_FAILURE only records the failure and throws nothing, so the handler below sees just the
    // driver's exception.
    ADD_FAILURE();
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "Key is not found in ProviderDataSet");
  }
  // Applying can fall back on a key made from the provider's fields, but a refresh insists on an
  // explicit KeyFields. It raises even though the row for this record exists.
  D->SetKeyFields("");
  try {
    D->RefreshRecord(Rec(0));
    ADD_FAILURE();
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "It is required to set DataDriver.KeyFields to refresh record values");
  }
}

TEST(DataDriverRefresh, TheProviderIsMappedByItsOwnColumnNames) {
  // The reader has the columns in another order than the provider.
  auto P = MakeProvider({{1, "a"}});
  // The reader has NAME before ID, while the store takes its structure from the provider with ID
  // first. A refresh that used the reader's field positions on the provider's row would swap the
  // two values.
  auto R = std::make_unique<TRefDataSet>(nullptr);
  R->FieldDefs()->Add("NAME", ftString, 20);
  R->FieldDefs()->Add("ID", ftInteger);
  R->CreateDataSet();
  R->AppendRecord({"a", 1});
  R->First();
  TDataSetDriverVx D(nullptr);
  D.SetProviderDataSet(P.get());
  D.SetKeyFields("ID");
  D.SetOnProduceDataReader([&](TDataDriverVx*, TDataSet*& Reader, bool&) { Reader = R.get(); });
  TMemTableDataVx Store(nullptr);
  Store.DataStruct()->BuildStructFromFields(P->Fields());
  D.GetDataReader();
  ASSERT_EQ(D.ReadData(&Store, 1), 1);
  P->Edit();
  P->FieldByName("NAME")->SetAsString("b");
  P->Post();
  D.RefreshRecord(Store.RecordsList()->Rec(0));
  EXPECT_EQ(Store.RecordsList()->GetValue(0, 0), Variant(1));
  EXPECT_EQ(Store.RecordsList()->GetValue(0, 1), Variant("b"));
}

// ---------------------------------------------------------------------------
// Server types and key types

TEST(DataDriverRegistry, ADuplicateNameRaisesWhateverItsCase) {
  // The registry is shared by the whole process and may already hold types, so the test works with
  // positions relative to this count. The new type lands at index Before.
  const Integer Before = ServerTypeCount();
  RegisterServerType(TDataSetDriverVx::StaticClass(), "TestServerX");
  EXPECT_EQ(ServerTypeCount(), Before + 1);
  EXPECT_EQ(ServerTypeName(Before), "TestServerX");
  EXPECT_EQ(FindServerTypeClass("testserverx"), TDataSetDriverVx::StaticClass());
  try {
    RegisterServerType(TDataDriverVx::StaticClass(), "TESTSERVERX");
    ADD_FAILURE();
  } catch (const Exception& E) {
    // The message quotes the name as it was passed in, not in the case it was first registered
    // with.
    EXPECT_EQ(E.Message(), "Server type w ith name: \"TESTSERVERX\" is already registered");
  }
  EXPECT_EQ(ServerTypeCount(), Before + 1);
  EXPECT_THROW(ServerTypeName(Before + 1), EListError);
  EXPECT_EQ(FindServerTypeClass("nothing"), nullptr);
  // The registry is the process's: the test type goes again.
  std::vector<std::pair<TClass, String>> Kept;
  // The earlier entries are copied before the registry is cleared, then registered again in their
  // old order, which leaves out the test type and keeps the indexes of the others.
  for (Integer I = 0; I < Before; ++I) Kept.emplace_back(ServerTypeClass(I), ServerTypeName(I));
  ClearServerTypes();
  for (const auto& [Class, Name] : Kept) RegisterServerType(Class, Name);
}

TEST(DataDriverRegistry, KeyAllowedFieldTypesHold36Types) {
  Integer N = 0;
  // The loop runs over the ordinals 0 to 63 instead of a list of names, so a type added to the set
  // by mistake changes the sum.
  for (Integer T = 0; T < 64; ++T) N += KeyAllowedFieldTypes().Contains(static_cast<TFieldType>(T));
  EXPECT_EQ(N, 36);
  for (TFieldType T : {ftBlob, ftMemo, ftGraphic, ftCursor, ftDataSet, ftObject, ftStream, ftTimeStampOffset})
    EXPECT_FALSE(KeyAllowedFieldTypes().Contains(T)) << T;
  EXPECT_TRUE(KeyAllowedFieldTypes().Contains(ftWideMemo));
}

// ---------------------------------------------------------------------------
// Side parent and design time

// A driver with the side-parent machinery switched on.
struct TSideDriver : TDataSetDriverVx {
  // The flag is off in the base driver, where SetSideParent therefore has no effect, as the next
  // test shows.
  explicit TSideDriver(TComponent* AOwner) : TDataSetDriverVx(AOwner) { FSideParentable = true; }
};

TEST(DataDriverSideParent, IsOffInTheBaseDriver) {
  TComponent Owner(nullptr);
  auto* Grid = new TComponent(&Owner);
  Grid->SetName("Grid1");
  TDataSetDriverVx Off(nullptr);
  Off.SetSideParent(Grid);
  EXPECT_FALSE(Off.IsSideParentedBy(Grid));
  TSideDriver On(nullptr);
  On.SetSideParent(Grid);
  EXPECT_TRUE(On.IsSideParentedBy(Grid));
  EXPECT_FALSE(On.IsSideParentedBy(nullptr));
  delete Grid;
  // Once the grid is freed the driver has no side parent, yet asking about nil must still give
  // False: having none is not the same as being parented by nil.
  EXPECT_FALSE(On.IsSideParentedBy(nullptr));
}

TEST(DataDriverSideParent, TheNameTravelsInTheStreamAndIsResolvedAfterLoading) {
  TComponent Owner(nullptr);
  auto* Grid = new TComponent(&Owner);
  // The stream carries the parent's name and not its address, so a grid without a name could not
  // be found again.
  Grid->SetName("Grid1");
  TMemoryStream S;
  {
    TSideDriver D(nullptr);
    D.SetSideParent(Grid);
    WriteComponent(S, &D);
    TDataSetDriverVx Off(nullptr);
    TMemoryStream Plain;
    WriteComponent(Plain, &Off);
    // Both drivers are unnamed and otherwise alike, so the difference in size comes from the side
    // parent.
    EXPECT_LT(Plain.Size(), S.Size()) << "the base driver writes no side parent";
  }
  S.SetPosition(0);
  // The new driver shares its owner with the grid, which is where "Grid1" is looked up after
  // loading. The owner also frees it.
  auto* Read = new TSideDriver(&Owner);
  ReadComponent(S, Read);
  EXPECT_TRUE(Read->IsSideParentedBy(Grid));
}

struct TDesignDriver : TDataSetDriverVx {
  using TDataSetDriverVx::TDataSetDriverVx;
  using TDataSetDriverVx::SetDesigning;
};

TEST(DataDriverDesign, AProviderThatIsTheDriversOwnTableIsRefusedAtDesignTime) {
  TDesignDriver D(nullptr);
  TMemTableVx T(nullptr);
  T.SetDataDriver(&D);
  D.SetDesigning(true);
  try {
    D.SetProviderDataSet(&T);
    ADD_FAILURE();
  } catch (const EDatabaseError& E) {
    EXPECT_EQ(E.Message(), "Circular of ProviderDataSet and TMemTableVx.DataDriver assigning is not allowed");
  }
  EXPECT_EQ(D.ProviderDataSet(), nullptr);
  // The same assignment goes through outside design time: the check for the circle applies only
  // while designing.
  D.SetDesigning(false);
  D.SetProviderDataSet(&T);
  EXPECT_EQ(D.ProviderDataSet(), &T);
  // Undoes the circle between driver and table before the two are destroyed.
  D.SetProviderDataSet(nullptr);
}

TEST(DataDriverDesign, KeyChangesAtDesignTimeTellTheOwnersControls) {
  auto Form = std::make_unique<TWinControl>(nullptr);
  auto* Child = new TControl(Form.get());
  Child->SetParent(Form.get());
  Integer Got = 0;
  // The child's former window procedure is kept so that the probe can pass on every message after
  // counting, leaving the control working as before.
  const TWndMethod Old = Child->WindowProc();
  Child->SetWindowProc([&](TMessage& M) {
    if (M.Msg == CM_DesignPropertyChangedVx) ++Got;
    Old(M);
  });
  auto P = MakeProvider({{1, "a"}});
  // The driver belongs to the form, and through this owner it reaches the controls that it tells
  // about a change.
  auto* D = new TDesignDriver(Form.get());
  D->SetProviderDataSet(P.get());
  EXPECT_EQ(Got, 0) << "not at design time";
  D->SetDesigning(true);
  D->SetProviderDataSet(nullptr);
  EXPECT_EQ(Got, 1);
  auto* T = new TMemTableVx(Form.get());
  T->SetDataDriver(D);
  EXPECT_EQ(Got, 1) << "the table is not at design time";
  // The probe refers to Got and Old, which are destroyed before the form and its child. It has to
  // be removed here, or a message sent while the form is torn down would reach dead variables.
  Child->SetWindowProc(nullptr);
}

}  // namespace
}  // namespace vx
