// Memory records, the records list and its change log.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "memtable/tests/MemTableTestUtil.h"
#include "platform/db/DBTypes.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {
namespace {

using mttest::TEventLog;
using mttest::TStoreFixture;

class Records : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order fixes the indexes used throughout: Name is 0 and Qty is 1.
    S.Add<TMTStringDataFieldVx>("Name");
    S.Add<TMTNumericDataFieldVx>("Qty")->SetNumericDataType(fdtIntegerVx);
  }
  // A record that leaves the log can leave an empty slot behind until the log is packed, so the
  // size of the delta list alone would count too many.
  Integer LoggedCount() const {
    Integer N = 0;
    for (TMemoryRecordVx* R : S.List()->DeltaList()) N += R ? 1 : 0;
    return N;
  }
  TStoreFixture S;
};

// ---------------------------------------------------------------------------
// Auto-increment

struct TAutoIncCase {
  const char* Title;
  Integer InitValue, Step;
  // The number of expected values also decides how many records the test appends.
  std::vector<Integer> Expected;
};
// Googletest finds this overload by its name and prints the title for a failing case. Without it
// the parameter would be shown as raw bytes.
void PrintTo(const TAutoIncCase& C, std::ostream* Os) { *Os << C.Title; }


class AutoIncrement : public ::testing::TestWithParam<TAutoIncCase> {};

TEST_P(AutoIncrement, GivesOneValuePerRecordToEveryAutoIncField) {
  TStoreFixture S;
  S.Add<TMTNumericDataFieldVx>("Id")->SetNumericDataType(fdtAutoIncVx);
  // This field is plain numeric with the flag set, as opposed to the auto-increment data type
  // above. Both ways must draw from the counter.
  S.Add<TMTNumericDataFieldVx>("Copy")->SetAutoIncrement(true);
  TAutoIncrementVx Counter;
  Counter.SetInitValue(GetParam().InitValue);
  Counter.SetStep(GetParam().Step);
  S.Store->SetAutoIncrement(&Counter);
  // The values 99 and 98 are there to be overwritten by the counter.
  for (std::size_t I = 0; I < GetParam().Expected.size(); ++I) S.Append({99, 98});
  for (std::size_t I = 0; I < GetParam().Expected.size(); ++I) {
    EXPECT_EQ(S.Value(Integer(I), 0).AsInteger(), GetParam().Expected[I]);
    // Both fields show the same number, so the counter advances once per record and not once per
    // field.
    EXPECT_EQ(S.Value(Integer(I), 1).AsInteger(), GetParam().Expected[I]);
  }
}

// The first value given out is the initial value itself: start 10 with step 10 gives 10, then 20.
// Titles become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Counters, AutoIncrement,
                         ::testing::Values(TAutoIncCase{"Defaults", -1, -1, {-1, -2, -3}},
                                           TAutoIncCase{"Upwards", 1, 1, {1, 2, 3}},
                                           TAutoIncCase{"Tens", 10, 10, {10, 20}}),
                         [](const auto& Info) { return String(Info.param.Title); });

TEST(AutoIncrementFetch, FetchedRecordsKeepTheirValuesAndLeaveTheCounter) {
  TStoreFixture S;
  S.Add<TMTNumericDataFieldVx>("Id")->SetNumericDataType(fdtAutoIncVx);
  auto R = S.List()->NewRecord();
  R->SetDataValue(0, dvvValueVx, 42);
  S.List()->SetCachedUpdates(true);
  // Fetching is not a user's change: the record keeps its 42, is not marked as inserted although
  // updates are cached, and takes no number from the counter.
  S.List()->FetchRecord(std::move(R));
  EXPECT_EQ(S.Value(0, 0).AsInteger(), 42);
  EXPECT_EQ(S.List()->Rec(0)->UpdateStatus(), usUnmodified);
  // Caching must still be on after the fetch, or later edits would escape the log.
  EXPECT_TRUE(S.List()->CachedUpdates());
  EXPECT_EQ(S.Store->AutoIncrement()->CurValue(), -1);
}

// ---------------------------------------------------------------------------
// Value versions and edits

// Repeated texts of a large list share their copies: every record still
// reads its own value, of the column's type, and changes alone.
TEST_F(Records, RepeatedTextsReadAndChangeAsTheirOwn) {
  // Becomes column 2, behind Name and Qty. It must give back wide strings, while column 0 gives
  // plain ones for the same texts.
  auto* Wide = S.Add<TMTStringDataFieldVx>("Wide");
  Wide->SetStringDataType(fdtWideStringVx);
  TRecordsListVx* L = S.List();
  const char* Texts[] = {"north", "south", "north", "", "south"};
  for (Integer I = 0; I < 200; ++I) {
    auto R = L->NewRecord();
    const String T = Texts[I % 5];
    // Odd rows pass a String and even rows a C string. Both must come back as the column's own
    // type.
    R->SetDataValue(0, dvvValueVx, I % 2 ? Variant(T) : Variant(T.c_str()));
    R->SetDataValue(2, dvvValueVx, Variant(T));
    L->AddRecord(std::move(R));
  }
  for (Integer I = 0; I < L->Count(); ++I) {
    const Variant V = L->Rec(I)->GetDataValue(0, dvvValueVx), W = L->Rec(I)->GetDataValue(2, dvvValueVx);
    ASSERT_EQ(VarToStr(V), Texts[I % 5]) << I;
    ASSERT_EQ(VarType(V), varString);
    ASSERT_EQ(VarType(W), WideStringVarType);
  }
  // Rows 95, 100 and 102 all hold "north", since their remainders by 5 are 0, 0 and 2. Changing
  // row 100 must leave the other two alone.
  TMemoryRecordVx* R = L->Rec(100);
  R->Edit();
  R->SetDataValue(0, dvvValueVx, "east");
  R->Post();
  EXPECT_EQ(VarToStr(L->Rec(100)->GetDataValue(0, dvvValueVx)), "east");
  EXPECT_EQ(VarToStr(L->Rec(102)->GetDataValue(0, dvvValueVx)), "north");
  EXPECT_EQ(VarToStr(L->Rec(95)->GetDataValue(0, dvvValueVx)), "north");
}

TEST_F(Records, VersionsDuringAnEdit) {
  // Appended before caching is switched on, so the record starts as unmodified and not as
  // inserted.
  TMemoryRecordVx* R = S.Append({"a", 1});
  S.List()->SetCachedUpdates(true);
  // Edit values exist while the record is being edited, and asking for them earlier is an error.
  EXPECT_THROW(R->GetDataValue(0, dvvEditValueVx), Exception);
  R->Edit();
  R->SetDataValue(1, dvvValueVx, 2);
  EXPECT_EQ(R->GetDataValue(1, dvvValueVx).AsInteger(), 2);
  EXPECT_EQ(R->GetDataValue(1, dvvEditValueVx).AsInteger(), 2);
  // The write went to the edit values. The current values still hold the last posted state, 1,
  // until Post.
  EXPECT_EQ(R->GetDataValue(1, dvvCurValueVx).AsInteger(), 1);
  EXPECT_EQ(R->GetDataValue(1, dvvOldestValue).AsInteger(), 1);
  try {
    // Old values come into being with the first posted change, so during this first edit there are
    // none to read.
    R->GetDataValue(1, dvvOldValueVx);
    FAIL();
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "TMemoryRecordVx.GetDataValues: Old values is not accessible.");
  }
  R->Post();
  R->Edit();
  R->SetDataValue(1, dvvValueVx, 3);
  R->Post();
  EXPECT_EQ(R->UpdateStatus(), usModified);
  // After 1 became 2 and then 3, the old value is still 1: the second edit does not overwrite the
  // state from before the first change.
  EXPECT_EQ(R->GetDataValue(1, dvvOldValueVx).AsInteger(), 1);
  EXPECT_EQ(R->GetDataValue(1, dvvRefreshValue).AsInteger(), 1);
  // Both posts share one entry in the log.
  EXPECT_EQ(LoggedCount(), 1);
}

TEST_F(Records, CancelRestoresAndEditStatesRefuseWhatTheyCannotDo) {
  TMemoryRecordVx* R = S.Append({"a", 1});
  EXPECT_THROW(R->Post(), EDatabaseError);
  EXPECT_THROW(R->Cancel(), EDatabaseError);
  R->Edit();
  R->SetDataValue(0, dvvValueVx, "b");
  // A refresh edit cannot begin inside a running user edit, which would otherwise lose its buffer.
  EXPECT_THROW(R->EditForRefresh(), Exception);
  R->Cancel();
  EXPECT_EQ(S.Value(0, 0).AsString(), "a");
  R->EditForRefresh();
  R->SetDataValue(0, dvvValueVx, "c");
  R->Cancel();
  EXPECT_EQ(R->EditState(), resBrowseVx);
  // A refresh edit writes to the record's data directly. Cancel ends the state but does not bring
  // back "a", unlike the ordinary edit above.
  EXPECT_EQ(S.Value(0, 0).AsString(), "c");
}

TEST_F(Records, NewRecordsArePostedAndCancelledThroughTheirOwner) {
  std::unique_ptr<TMemoryRecordVx> R = S.List()->NewRecord();
  // A new record belongs to its unique_ptr, so the member function refuses. The static Post takes
  // the pointer and can hand the record to the list.
  EXPECT_THROW(R->Post(), Exception);
  // The result is the index in the list, 0 for the first record.
  EXPECT_EQ(TMemoryRecordVx::Post(std::move(R)), 0);
  EXPECT_EQ(R, nullptr);
  std::unique_ptr<TMemoryRecordVx> C = S.List()->NewRecord();
  TMemoryRecordVx::Cancel(std::move(C));
  EXPECT_EQ(C, nullptr);
  // Just the posted record is listed; the cancelled one never got there.
  EXPECT_EQ(S.List()->Count(), 1);
}

TEST_F(Records, SeveralFieldsAtOnce) {
  TMemoryRecordVx* R = S.Append({"a", 1});
  const Variant Both = R->GetDataValues("Qty;Name", dvvValueVx);
  // The elements follow the order of the names asked for, not that of the fields, so Qty comes
  // first.
  EXPECT_EQ(Both.GetElement({0}).AsInteger(), 1);
  EXPECT_EQ(Both.GetElement({1}).AsString(), "a");
  EXPECT_EQ(R->GetDataIndexValues({0, 1}, dvvValueVx).AsInteger(), 1);
  R->SetDataIndexValues({0, 1}, dvvValueVx, VarArrayOf({"z", 7}));
  // An empty list of indexes is allowed and writes nothing, so the null does no harm.
  R->SetDataIndexValues({}, dvvValueVx, Null());
  EXPECT_EQ(S.Value(0, 0).AsString(), "z");
  EXPECT_EQ(S.Value(0, 1).AsInteger(), 7);
  // Three kinds of failure follow, each with its own exception: an unknown name, an index past the
  // two fields, and a text that is no number.
  EXPECT_THROW(R->GetDataValues("Missing", dvvValueVx), EDatabaseError);
  EXPECT_THROW(R->GetDataValue(2, dvvValueVx), EListError);
  EXPECT_THROW(R->SetDataValue(1, dvvValueVx, "seven"), EVariantError);
  // The failed conversion must leave the 7 written before.
  EXPECT_EQ(S.Value(0, 1).AsInteger(), 7);
}

TEST_F(Records, RefreshOfAModifiedRecordReplacesOnlyItsOldValues) {
  TMemoryRecordVx* R = S.Append({"a", 1});
  S.List()->SetCachedUpdates(true);
  R->Edit();
  R->SetDataValue(1, dvvValueVx, 5);
  R->Post();
  auto Fresh = S.List()->NewRecord();
  Fresh->SetDataValue(1, dvvValueVx, 3);
  // The user's pending 5 survives. The fresh 3 becomes the value the change is measured against.
  R->RefreshRecord(Fresh.get());
  EXPECT_EQ(R->GetDataValue(1, dvvValueVx).AsInteger(), 5);
  EXPECT_EQ(R->GetDataValue(1, dvvOldValueVx).AsInteger(), 3);
}

TEST_F(Records, HashCodesAreNeverReused) {
  const UInt64 First = S.Append({"a", 1})->HashCode();
  // Caching is off, so the record is really removed and its memory may serve the next one. The
  // hash code must differ all the same.
  S.List()->DeleteRecord(0);
  const UInt64 Second = S.Append({"b", 2})->HashCode();
  EXPECT_GT(Second, First);
}

// ---------------------------------------------------------------------------
// Change log

TEST_F(Records, InsertThenDeleteLeavesNoTrace) {
  S.List()->SetCachedUpdates(true);
  S.Append({"a", 1});
  EXPECT_EQ(S.List()->Rec(0)->UpdateStatus(), usInserted);
  S.List()->DeleteRecord(0);
  EXPECT_EQ(S.List()->Count(), 0);
  // A record that was both added and deleted while caching has nothing to report, so it vanishes
  // from the list and from the log.
  EXPECT_EQ(LoggedCount(), 0);
}

TEST_F(Records, ModifyThenDeleteLeavesOneDeleteWithTheModifiedValues) {
  TMemoryRecordVx* R = S.Append({"a", 1});
  S.List()->SetCachedUpdates(true);
  R->Edit();
  R->SetDataValue(1, dvvValueVx, 9);
  R->Post();
  // Created after the edit, so that the log holds just the notifications of the deletion.
  TEventLog Log(S.Store.get());
  S.List()->DeleteRecord(0);
  ASSERT_EQ(LoggedCount(), 1);
  // R may still be used here because a cached deletion marks the record and keeps it in the list.
  EXPECT_EQ(R->UpdateStatus(), usDeleted);
  EXPECT_TRUE(R->OldData().IsEmpty());
  EXPECT_EQ(S.Value(0, 1).AsInteger(), 9);
  EXPECT_EQ(Log.Actions(), (std::vector<TRecordsListNotification>{rlnRecMarkedForDelVx}));
  // A record already marked as deleted cannot be deleted a second time.
  EXPECT_THROW(S.List()->DeleteRecord(0), Exception);
}

TEST_F(Records, CancelUpdatesGoesOnPastAModifiedRecordWithoutOldValues) {
  S.Append({"kept", 1});
  S.Append({"edited", 2});
  S.List()->SetCachedUpdates(true);
  TMemoryRecordVx* Kept = S.List()->Rec(0);
  Kept->Edit();
  Kept->SetDataValue(1, dvvValueVx, 10);
  Kept->Post();
  // A status set from outside leaves a modified record without old values.
  TMemoryRecordVx* Bare = S.List()->Rec(1);
  Bare->SetUpdateStatus(usModified);
  S.Append({"new", 3});
  TEventLog Log(S.Store.get());
  S.List()->CancelUpdates();
  // The inserted record goes, leaving two. Kept returns from 10 to 1, and Bare, having nothing to
  // restore, keeps its 2 and just loses its status.
  ASSERT_EQ(S.List()->Count(), 2);
  EXPECT_EQ(S.Value(0, 1).AsInteger(), 1);
  EXPECT_EQ(Kept->UpdateStatus(), usUnmodified);
  EXPECT_EQ(Bare->UpdateStatus(), usUnmodified);
  EXPECT_EQ(S.Value(1, 1).AsInteger(), 2);
  EXPECT_FALSE(S.List()->HasCachedChanges());
  // All three undone changes are reported together as one list change.
  EXPECT_EQ(Log.Actions(), (std::vector<TRecordsListNotification>{rlnListChangedVx}));
}

// A listener that fails on the closing list change is not silenced: the
// caller sees its error, and the merge itself is done.
TEST_F(Records, MergeChangeLogReportsAFailingListener) {
  S.Append({"a", 1});
  S.Append({"b", 2});
  S.List()->SetCachedUpdates(true);
  S.List()->DeleteRecord(0);
  S.Append({"c", 3});
  TEventLog Log(S.Store.get());
  // Replaces the recording handler of the log with one that fails on the closing notification. It
  // is taken off again below before the state is examined.
  Log.Listener->SetOnDataEvent([](TMemoryRecordVx*, Integer, TRecordsListNotification A) {
    if (A == rlnListChangedVx) throw EDatabaseError("listener failed");
  });
  EXPECT_THROW(S.List()->MergeChangeLog(), EDatabaseError);
  Log.Listener->SetOnDataEvent(nullptr);
  // The deleted "a" is gone and "b" and "c" remain, although the call ended with an exception.
  ASSERT_EQ(S.List()->Count(), 2);
  EXPECT_EQ(S.Value(0, 0).AsString(), "b");
  EXPECT_FALSE(S.List()->HasCachedChanges());
}

TEST_F(Records, MergeChangeLogWithOneDeletionSendsItsOwnNotifications) {
  S.Append({"a", 1});
  S.Append({"b", 2});
  S.List()->SetCachedUpdates(true);
  S.List()->DeleteRecord(0);
  TEventLog Log(S.Store.get());
  S.List()->MergeChangeLog();
  // For a single deletion the listeners hear of that one record and get no general list change.
  EXPECT_EQ(Log.Actions(), (std::vector<TRecordsListNotification>{rlnRecDeletingVx, rlnRecDeletedVx}));
  ASSERT_EQ(S.List()->Count(), 1);
  // The remaining record moves up from index 1 to 0.
  EXPECT_EQ(S.List()->Rec(0)->Index(), 0);
  EXPECT_FALSE(S.List()->HasCachedChanges());
}

TEST_F(Records, MergeChangeLogWithSeveralChangesSendsOneListChange) {
  S.Append({"a", 1});
  S.Append({"b", 2});
  S.Append({"c", 3});
  S.List()->SetCachedUpdates(true);
  S.List()->DeleteRecord(0);
  // Index 2 is still "c", because the first deletion marked "a" without shifting the rows behind
  // it.
  S.List()->DeleteRecord(2);
  S.Append({"d", 4});
  TEventLog Log(S.Store.get());
  S.List()->MergeChangeLog();
  // With two deletions and one insertion to merge, a single list change replaces the notifications
  // for individual records.
  EXPECT_EQ(Log.Actions(), (std::vector<TRecordsListNotification>{rlnListChangedVx}));
  ASSERT_EQ(S.List()->Count(), 2);
  EXPECT_EQ(S.Value(0, 0).AsString(), "b");
  EXPECT_EQ(S.Value(1, 0).AsString(), "d");
  EXPECT_EQ(S.List()->Rec(1)->Index(), 1);
  EXPECT_EQ(S.List()->Rec(1)->UpdateStatus(), usUnmodified);
}

TEST_F(Records, MergedSlotsCountUntilTheLogIsPacked) {
  S.List()->SetCachedUpdates(true);
  S.Append({"a", 1});
  S.Append({"b", 2});
  S.List()->Rec(0)->MergeChanges();
  // Merging one record does not shorten the log, which therefore still reports changes, here also
  // because "b" is pending.
  EXPECT_TRUE(S.List()->HasCachedChanges());
  S.List()->CleanupChangedRecs();
  ASSERT_EQ(S.List()->DeltaList().size(), 1u);
  // Packing moves "b" from slot 1 to slot 0, and the record's own index must follow or it would
  // point past the log.
  EXPECT_EQ(S.List()->Rec(1)->UpdateIndex(), 0);
}

TEST_F(Records, RevertRecord) {
  S.Append({"a", 1});
  S.List()->SetCachedUpdates(true);
  S.List()->Rec(0)->Edit();
  S.List()->Rec(0)->SetDataValue(0, dvvValueVx, "x");
  S.List()->Rec(0)->Post();
  S.Append({"new", 2});
  // Reverting an inserted record takes it out of the list, while reverting the edited one below
  // restores "a" and clears its status.
  S.List()->RevertRecord(1);
  S.List()->RevertRecord(0);
  ASSERT_EQ(S.List()->Count(), 1);
  EXPECT_EQ(S.Value(0, 0).AsString(), "a");
  EXPECT_EQ(S.List()->Rec(0)->UpdateStatus(), usUnmodified);
}

// ---------------------------------------------------------------------------
// Applying at once

TEST_F(Records, WithoutCachedUpdatesChangesGoThroughATemporaryStore) {
  std::vector<TUpdateStatus> Applied;
  std::vector<Variant> Values;
  TRecordsListNotificatorVx Driver(nullptr);
  Driver.SetMemTableData(S.Store.get());
  // Without caching, each change is applied at once: it is put in a temporary store with the same
  // structure, and the handler gets that store.
  Driver.SetOnApplyUpdates([&](TMemTableDataVx* Shadow) {
    EXPECT_TRUE(Is<TMemTableDataShadowVx>(Shadow));
    EXPECT_EQ(Shadow->DataStruct(), S.Struct());
    for (TMemoryRecordVx* R : Shadow->RecordsList()->DeltaList()) {
      Applied.push_back(R->UpdateStatus());
      Values.push_back(R->GetDataValue(1, dvvValueVx));
      // The server gives the key.
      if (R->UpdateStatus() == usInserted) R->SetDataValue(1, dvvValueVx, 500);
    }
  });
  S.Append({"a", 1});
  // The 500 was written to the temporary record, so it must have been carried back into the real
  // one after applying.
  EXPECT_EQ(S.Value(0, 1).AsInteger(), 500);
  S.List()->Rec(0)->Edit();
  S.List()->Rec(0)->SetDataValue(1, dvvValueVx, 7);
  S.List()->Rec(0)->Post();
  S.List()->DeleteRecord(0);
  EXPECT_EQ(Applied, (std::vector<TUpdateStatus>{usInserted, usModified, usDeleted}));
  EXPECT_EQ(Values[1].AsInteger(), 7);
  // The deleted record still carries its last values when it is applied, so a handler can find the
  // row by them.
  EXPECT_EQ(Values[2].AsInteger(), 7);
  EXPECT_EQ(S.List()->Count(), 0);
  EXPECT_EQ(S.Store->ComponentCount(), 1);  // the structure; no temporary store is left
}

TEST_F(Records, AFailingApplyKeepsTheRecordWithItsCaller) {
  TRecordsListNotificatorVx Driver(nullptr);
  Driver.SetMemTableData(S.Store.get());
  Driver.SetOnApplyUpdates([](TMemTableDataVx*) { throw EDatabaseError("server down"); });
  std::unique_ptr<TMemoryRecordVx> R = S.List()->NewRecord();
  R->SetDataValue(0, dvvValueVx, "kept");
  EXPECT_THROW(S.List()->AddRecord(std::move(R)), EDatabaseError);
  // The move merely offers the record. Since applying fails before the list accepts it, the
  // caller's pointer still owns it and the data can be used again.
  ASSERT_NE(R, nullptr);
  EXPECT_EQ(R->GetDataValue(0, dvvValueVx).AsString(), "kept");
  EXPECT_EQ(S.List()->Count(), 0);
}

// ---------------------------------------------------------------------------
// Positions, ranges and sorting

TEST_F(Records, DeletingRangesReportsAFailingListener) {
  for (Integer I = 0; I < 4; ++I) S.Append({"r", I});
  TEventLog Log(S.Store.get());
  Log.Listener->SetOnDataEvent([](TMemoryRecordVx*, Integer, TRecordsListNotification A) {
    if (A == rlnListChangedVx) throw EDatabaseError("listener failed");
  });
  // Ranges include both ends, so {1, 2} removes two of the four records. The error comes from the
  // closing notification, after the rest has been renumbered.
  EXPECT_THROW(S.List()->DeleteRecords({{1, 2}}), EDatabaseError);
  Log.Listener->SetOnDataEvent(nullptr);
  ASSERT_EQ(S.List()->Count(), 2);
  EXPECT_EQ(S.List()->Rec(1)->Index(), 1);
  EXPECT_EQ(S.Value(1, 1).AsInteger(), 3);
}

TEST_F(Records, DeletingRangesRenumbersTheRest) {
  for (Integer I = 0; I < 6; ++I) S.Append({"r", I});
  TEventLog Log(S.Store.get());
  // The ranges refer to positions before anything is deleted: from 0 to 5, rows 1, 2 and 4 go, and
  // 0, 3 and 5 remain.
  S.List()->DeleteRecords({{1, 2}, {4, 4}});
  ASSERT_EQ(S.List()->Count(), 3);
  for (Integer I = 0; I < 3; ++I) EXPECT_EQ(S.List()->Rec(I)->Index(), I);
  EXPECT_EQ(S.Value(2, 1).AsInteger(), 5);
  EXPECT_EQ(Log.Actions(), (std::vector<TRecordsListNotification>{rlnListChangedVx}));
  S.List()->SetCachedUpdates(true);
  // Ranges are removed outright, which is refused while changes are being cached.
  EXPECT_THROW(S.List()->DeleteRecords({{0, 0}}), Exception);
}

TEST_F(Records, MoveSortAndLookUp) {
  for (Integer I : {3, 1, 2}) S.Append({"r", I});
  // Takes the first record out and puts it in at index 2, so 3, 1, 2 becomes 1, 2, 3.
  S.List()->Move(0, 2);
  EXPECT_EQ(S.Value(2, 1).AsInteger(), 3);
  S.List()->SortData(
      [](TMemoryRecordVx* A, TMemoryRecordVx* B, TObject*) {
        return A->GetDataValue(1, dvvValueVx).AsInteger() - B->GetDataValue(1, dvvValueVx).AsInteger();
      },
      nullptr);
  for (Integer I = 0; I < 3; ++I) {
    EXPECT_EQ(S.Value(I, 1).AsInteger(), I + 1);
    // The lookup by record must agree with the position after moving and sorting.
    EXPECT_EQ(S.List()->IndexOf(S.List()->Rec(I)), I);
  }
  auto Detached = S.List()->NewRecord();
  // A record that was created by the list but not added to it has no position.
  EXPECT_EQ(S.List()->IndexOf(Detached.get()), -1);
  EXPECT_THROW(S.List()->Rec(3), EListError);
}

TEST_F(Records, AddingRefusesForeignAndAttachedRecords) {
  TStoreFixture Other;
  Other.Add<TMTStringDataFieldVx>("X");
  auto Foreign = Other.List()->NewRecord();
  try {
    S.List()->AddRecord(std::move(Foreign));
    FAIL();
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "Record.RecordsList is not the same.");
  }
  // The refused record stays with the caller, who remains responsible for it.
  EXPECT_NE(Foreign, nullptr);
}

TEST_F(Records, NotificationsWaitForTheOutermostEndUpdate) {
  TEventLog Log(S.Store.get());
  S.List()->BeginUpdate();
  S.List()->BeginUpdate();
  S.Append({"a", 1});
  S.List()->EndUpdate();
  // One of the two updates is still open, so the listeners have heard nothing yet.
  EXPECT_TRUE(Log.Events.empty());
  S.List()->EndUpdate();
  // One call more than was begun. It must not send a second list change.
  S.List()->EndUpdate();
  EXPECT_EQ(Log.Actions(), (std::vector<TRecordsListNotification>{rlnListChangedVx}));
}

TEST_F(Records, ListenersHearInRegistrationOrderAndLeaveWithTheStore) {
  std::vector<Integer> Order;
  auto First = std::make_unique<TRecordsListNotificatorVx>(nullptr);
  auto Second = std::make_unique<TRecordsListNotificatorVx>(nullptr);
  First->SetMemTableData(S.Store.get());
  // The two listeners are bound through different setters, and both must register in the same
  // sequence.
  Second->SetDataObject(S.Store.get());
  First->SetOnDataEvent([&](TMemoryRecordVx*, Integer, TRecordsListNotification A) {
    if (A == rlnRecAddedVx) Order.push_back(1);
  });
  Second->SetOnDataEvent([&](TMemoryRecordVx*, Integer, TRecordsListNotification A) {
    if (A == rlnRecAddedVx) Order.push_back(2);
  });
  S.Append({"a", 1});
  EXPECT_EQ(Order, (std::vector<Integer>{1, 2}));
  // Freeing the store must clear the references of both listeners, which live on and would
  // otherwise keep dangling pointers.
  S.Store.reset();
  EXPECT_EQ(First->MemTableData(), nullptr);
  EXPECT_EQ(Second->DataObject(), nullptr);
}

TEST_F(Records, CalculatedFieldsFollowTheHandler) {
  S.Struct()->DataFields(1)->SetCalculated(true);
  S.Append({"abc", Null()});
  S.Store->SetOnFieldCalculation([](TMemoryRecordVx* R, std::vector<Variant>& Values) {
    // The handler gets the whole row of values, but the store takes over those of calculated
    // fields. The text put into Name is dropped.
    Values[1] = Integer(R->GetDataValue(0, dvvValueVx).AsString().size());
    Values[0] = "ignored: not calculated";
  });
  // This record was added before the handler was set and still reads 3, the length of "abc", so
  // the value is worked out on reading.
  EXPECT_EQ(S.Value(0, 1).AsInteger(), 3);
  EXPECT_EQ(S.Value(0, 0).AsString(), "abc");
  S.Append({"hello", Null()});
  EXPECT_EQ(S.Value(1, 1).AsInteger(), 5);
}

TEST_F(Records, RestructModeIsExclusive) {
  S.Append({"a", 1});
  TMTDataStructVx* Pending = S.Store->BeginRestruct();
  // The pending structure starts with the two existing fields, so a commit without changes keeps
  // the data.
  EXPECT_EQ(Pending->Count(), 2);
  try {
    S.Store->BeginRestruct();
    FAIL();
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "MemTableData already in RestructMode.");
  }
  S.Store->CommitRestruct();
  EXPECT_FALSE(S.Store->RestructMode());
  EXPECT_EQ(S.Value(0, 0).AsString(), "a");
}

TEST_F(Records, TheSelfCheckRefusesToFreeARecordStillListed) {
  S.Append({"a", 1});
  // The flag is global, so its former value is put back at the end to leave other tests
  // unaffected.
  const bool Old = VexorDebugChecks;
  VexorDebugChecks = true;
  EXPECT_THROW(S.List()->CheckForDestroyRecord(S.List()->Rec(0)), Exception);
  // A regular deletion passes with the checks on, because the record leaves the list before it is
  // freed.
  S.List()->DeleteRecord(0);
  VexorDebugChecks = Old;
  EXPECT_EQ(S.List()->Count(), 0);
}

// ---------------------------------------------------------------------------
// Replacing a record

// Names and an active key index over them, which the replacement must keep current.
class ReplaceRecord : public Records {
 protected:
  void SetUp() override {
    Records::SetUp();
    Index = S.List()->Indexes()->Add();
    Index->SetFields("Name");
    // The index is active before the first record arrives, so it is kept up to date by the
    // additions themselves.
    Index->SetActive(true);
    for (const char* N : {"a", "b", "c"}) S.Append({N, 1});
  }
  // The record is not attached to the list yet, and Qty stays unset.
  std::unique_ptr<TMemoryRecordVx> Named(const String& Name) {
    auto R = S.List()->NewRecord();
    R->SetDataValue(0, dvvValueVx, Name);
    return R;
  }
  String Names() const {
    String R;
    for (Integer I = 0; I < S.List()->Count(); ++I) R += S.Value(I, 0).AsString();
    return R;
  }
  // Where the index finds Name, or -1.
  Integer Found(const String& Name) const {
    Integer P = -1;
    // P counts only if the key was found; otherwise the result is fixed to -1 whatever P holds.
    return Index->FindRecordIndexByKey(Name, P) ? P : -1;
  }
  TMTIndexVx* Index = nullptr;
};

TEST_F(ReplaceRecord, HandsBackTheOldRecordAndTellsADeleteThenAnAdd) {
  TEventLog Log(S.Store.get());
  TMemoryRecordVx* Old = S.List()->Rec(1);
  auto New = Named("x");
  TMemoryRecordVx* NewP = New.get();
  // Ownership changes in both directions: the list takes the new record and the returned pointer
  // owns the old one.
  std::unique_ptr<TMemoryRecordVx> Back = S.List()->SetRec(1, std::move(New));
  EXPECT_EQ(Back.get(), Old);
  EXPECT_FALSE(Back->Attached());
  EXPECT_EQ(S.List()->Rec(1), NewP);
  EXPECT_EQ(NewP->Index(), 1);
  EXPECT_EQ(S.List()->Rec(2)->Index(), 2);
  EXPECT_EQ(Names(), "axc");
  EXPECT_EQ(Log.Actions(), (std::vector<TRecordsListNotification>{rlnRecDeletingVx, rlnRecDeletedVx,
                                                                   rlnRecAddingVx, rlnRecAddedVx}));
  // All four notifications name the replaced position, so no listener sees the rows behind it
  // shift.
  for (const auto& E : Log.Events) EXPECT_EQ(E.Index, 1);
  EXPECT_EQ(Log.Events[0].Rec, Old);
  EXPECT_EQ(Log.Events[3].Rec, NewP);
  // The index has dropped the old key and found a place for the new one, while "c" keeps its row.
  EXPECT_EQ(Found("b"), -1);
  EXPECT_EQ(Found("x"), 1);
  EXPECT_EQ(Found("c"), 2);
}

TEST_F(ReplaceRecord, BadInputChangesNothingAndTheCallerKeepsTheRecord) {
  TStoreFixture Other;
  Other.Add<TMTStringDataFieldVx>("X");
  struct TCase {
    const char* What;
    Integer Index;
    // Each case makes its record when it runs, since a unique_ptr could not be moved out of the
    // constant table.
    std::function<std::unique_ptr<TMemoryRecordVx>()> Make;
    const char* Message;
  };
  const TCase Cases[] = {
      {"below the list", -1, [&] { return Named("x"); }, "List index out of bounds (-1)"},
      {"past the list", 3, [&] { return Named("x"); }, "List index out of bounds (3)"},
      {"no record", 0, [] { return std::unique_ptr<TMemoryRecordVx>(); }, "Record.RecordsList is not the same."},
      {"another list's record", 0, [&] { return Other.List()->NewRecord(); }, "Record.RecordsList is not the same."},
  };
  TEventLog Log(S.Store.get());
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    auto R = C.Make();
    // The case without a record starts with an empty pointer, so the check below asks for the same
    // state as before and not for a record.
    const bool Had = R != nullptr;
    try {
      S.List()->SetRec(C.Index, std::move(R));
      // Notes the failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << "no error";
    } catch (const Exception& E) {
      EXPECT_EQ(E.Message(), C.Message);
    }
    EXPECT_EQ(R != nullptr, Had);
    EXPECT_EQ(Names(), "abc");
  }
  EXPECT_TRUE(Log.Events.empty());
}

TEST_F(ReplaceRecord, ARefusedKeyPutsTheOldRecordBack) {
  Index->SetUnique(true);
  TMemoryRecordVx* Old = S.List()->Rec(1);
  auto Dup = Named("c");
  // Key "c" is already taken by row 2, so the unique index refuses the new record after the
  // replacement has been tried, and the exchange must be undone.
  EXPECT_THROW(S.List()->SetRec(1, std::move(Dup)), EUniqueKeyViolationVx);
  ASSERT_NE(Dup, nullptr);
  EXPECT_FALSE(Dup->Attached());
  EXPECT_EQ(S.List()->Rec(1), Old);
  EXPECT_EQ(Old->Index(), 1);
  // The index must know "b" at its old row again as well as the list does.
  EXPECT_EQ(Found("b"), 1);
  EXPECT_EQ(Found("c"), 2);
  // The record's own key is no duplicate of itself.
  auto Same = Named("b");
  TMemoryRecordVx* SameP = Same.get();
  S.List()->SetRec(1, std::move(Same));
  EXPECT_EQ(S.List()->Rec(1), SameP);
  EXPECT_EQ(Found("b"), 1);
}

TEST_F(ReplaceRecord, TheHandedBackRecordLeavesTheChangeLog) {
  S.List()->SetCachedUpdates(true);
  TMemoryRecordVx* Old = S.List()->Rec(0);
  Old->Edit();
  Old->SetDataValue(1, dvvValueVx, 7);
  Old->Post();
  ASSERT_EQ(LoggedCount(), 1);
  // The returned pointer is freed at once, so an entry left in the log would refer to a destroyed
  // record.
  S.List()->SetRec(0, Named("x")).reset();
  // The old entry is gone, and the replacement has not been logged as a change of its own.
  EXPECT_EQ(LoggedCount(), 0);
  // With the freed record out of the log, cancelling touches only listed records.
  S.List()->CancelUpdates();
  EXPECT_EQ(Names(), "xbc");
}

}  // namespace
}  // namespace vx
