// The sum list where a plain reading of its design goes wrong: exact totals
// that leave the currency range without failing an edit, rounding of values
// to currency, several hookers on one data set stopping in any order, a
// cancelled insert under virtual records, the in-memory table's path, and
// the stand-alone sum list component.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "dbgrid/DBSumLst.h"
#include "memtable/MemTableVx.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/RefDataSet.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/Streams.h"

namespace vx::test {
namespace {

// Runs sum producers and sum lists over small data sets with an ID and a V column, and compares
// the items' totals after each change. MakeValues numbers the records from 1, which is how SetV
// finds one again. AddItems sets up the items and Values reads them back in the same order, so an
// expected vector always means sum, average, count of V, count of records. SetV goes through
// Locate, Edit and Post, so the totals have to follow from the data set's events and not from a
// requested pass. A local Owner frees whatever a test does not delete itself.
TRefDataSet* MakeValues(TComponent* Owner, std::initializer_list<Variant> Values, TRefDataSet* D = nullptr) {
  if (!D) D = new TRefDataSet(Owner);
  D->FieldDefs()->Add("ID", ftInteger);
  D->FieldDefs()->Add("V", ftFloat);
  Integer Id = 0;
  // Id goes up for a null value as well, so the second entry of a list has ID 2 whether or not it
  // holds a number.
  for (const Variant& V : Values) D->AddRecordValues({Variant(++Id), V});
  D->Open();
  D->First();
  return D;
}

void AddItems(TDBSumCollection* Sums) {
  // With a data set attached, a new field name can start a full pass at once; the update bracket
  // holds the items together as one change.
  Sums->BeginUpdate();
  for (TGroupOperation Op : {goSum, goAvg, goCount}) {
    TDBSum* S = Sums->Add();
    S->SetGroupOperation(Op);
    S->SetFieldName("V");
  }
  // This item has no field name and so counts records. Over 1.5, null and 2.25 it gives 3, while
  // the count of V gives 2.
  Sums->Add()->SetGroupOperation(goCount);
  Sums->EndUpdate();
}

std::vector<double> Values(TDBSumCollection* Sums) {
  std::vector<double> R;
  // A sum out of range reads as zero here, so a test that can leave the range has to ask
  // OutOfRange as well.
  for (Integer I = 0; I < Sums->Count(); ++I) R.push_back(Sums->Items(I)->SumValue().ToDouble());
  return R;
}

void SetV(TDataSet& D, Integer Id, const Variant& V) {
  // A failed assertion returns from SetV only: the edit is skipped and the calling test goes on
  // with the failure recorded.
  ASSERT_TRUE(D.Locate("ID", Variant(Id), {}));
  D.Edit();
  D.FieldByName("V")->SetValue(V);
  D.Post();
}

// ---------------------------------------------------------------------------
// Exact totals and the currency range
// ---------------------------------------------------------------------------

TEST(SumListRangeTest, ValuesAreScaledAndRoundedHalfToEven) {
  // 1/32 and 3/32 are exact binary fractions whose ten-thousandths end in a half.
  const struct {
    double Value;
    // The amount in ten-thousandths. 0.03125 gives 312.5 and goes down to the even 312; 0.09375
    // gives 937.5 and goes up to the even 938. The negative values mirror this.
    Int64 Raw;
  } Cases[] = {{0.03125, 312}, {0.09375, 938}, {-0.03125, -312}, {-0.09375, -938},
               {1.5, 15000},   {2.25, 22500},  {0.00004, 0},      {0.00006, 1}};
  TComponent Owner(nullptr);
  for (const auto& C : Cases) {
    TRefDataSet* D = MakeValues(&Owner, {Variant(C.Value)});
    TDBSumListProducer P(&Owner);
    // The operation is left at its default, a sum, which over one record is the rounded value
    // itself.
    P.SumCollection()->Add()->SetFieldName("V");
    P.SetDataSet(D);
    EXPECT_EQ(P.SumCollection()->Items(0)->SumValue().Raw(), C.Raw) << C.Value;
    // Detached first, because the data set is deleted here while the producer lives until the end
    // of the loop body.
    P.SetDataSet(nullptr);
    delete D;
  }
  // A count adds exactly one.
  TRefDataSet* D = MakeValues(&Owner, {Variant(0.03125), Variant(0.09375), Null()});
  TDBSumListProducer P(&Owner);
  AddItems(P.SumCollection());
  P.SetDataSet(D);
  EXPECT_EQ(P.SumCollection()->Items(0)->SumValue().Raw(), 1250) << "312 + 938, not 313 + 938";
  // 1250 over the two values that are not null; the third record does not enter the divisor.
  EXPECT_EQ(P.SumCollection()->Items(1)->SumValue().Raw(), 625);
  // Counts are currency values too, so a count of 2 has the raw value 20000.
  EXPECT_EQ(P.SumCollection()->Items(2)->SumValue().Raw(), 20000);
  EXPECT_EQ(P.SumCollection()->Items(3)->SumValue().Raw(), 30000);
}

class SumListRangeFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // With four decimals in an Int64 the range ends a little above 922 trillion. One value of 600
    // trillion fits, two together do not.
    DS = MakeValues(&Owner, {Variant(600'000'000'000'000.0), Variant(600'000'000'000'000.0), Variant(1.0)});
    AddItems(P.SumCollection());
    P.SetDataSet(DS);
  }
  TDBSum* Item(Integer I) const { return P.SumCollection()->Items(I); }

  // Owner is declared before the producer that is built on it, so it is destroyed after it and
  // frees DS last.
  TComponent Owner{nullptr};
  TRefDataSet* DS = nullptr;
  TDBSumListProducer P{&Owner};
};

TEST_F(SumListRangeFixture, ASumPastTheRangeIsOutOfRangeWhileTheAverageIsStillRight) {
  EXPECT_TRUE(Item(0)->OutOfRange());
  EXPECT_TRUE(VarIsNull(Item(0)->SumVarValue()));
  // An out-of-range sum reads as plain zero through SumValue; only OutOfRange or the null
  // SumVarValue tells it from a real zero.
  EXPECT_EQ(Item(0)->SumValue(), Currency());
  EXPECT_FALSE(Item(1)->OutOfRange());
  // The total behind this average is itself too large for the currency type, so the average has to
  // come from the exact total and not from the sum item's value.
  EXPECT_EQ(Item(1)->SumValue().Raw(), Int64(4'000'000'000'000'003'333)) << "1,200,000,000,000,001 / 3";
  EXPECT_FALSE(VarIsNull(Item(2)->SumVarValue()));
  EXPECT_DOUBLE_EQ(Item(2)->SumValue().ToDouble(), 3);
}

// The edits succeed, the totals stay exact, and the sum comes back in range
// as soon as it is.
TEST_F(SumListRangeFixture, EditsNeverFailAndBringTheSumBackInRange) {
  // The steps build on each other. Record 3 at -500 trillion gives 600 + 600 - 500 = 700 trillion;
  // record 1 at 900 makes that 1000 and out of range; clearing record 1 leaves 600 - 500 = 100.
  const struct {
    Integer Id;
    Variant V;
    bool OutOfRange;
    // Zero in the out-of-range steps, since that is what SumValue returns there.
    double Sum;
  } Steps[] = {
      {3, Variant(600'000'000'000'000.0), true, 0},
      {3, Variant(-500'000'000'000'000.0), false, 700'000'000'000'000.0},
      {1, Variant(900'000'000'000'000.0), true, 0},
      {1, Null(), false, 100'000'000'000'000.0},
  };
  for (const auto& S : Steps) {
    EXPECT_NO_THROW(SetV(*DS, S.Id, S.V));
    // Back in browse state means that the post ran to its end and did not stop halfway in edit
    // state.
    EXPECT_EQ(DS->State(), dsBrowse);
    EXPECT_EQ(Item(0)->OutOfRange(), S.OutOfRange) << S.Id;
    EXPECT_DOUBLE_EQ(Item(0)->SumValue().ToDouble(), S.Sum) << S.Id;
  }
  DS->Append();
  // 100 + 900 trillion leaves the range again. The posted record stays current, so the Delete
  // below removes this one and the sum returns to 100.
  DS->FieldByName("V")->SetAsFloat(900'000'000'000'000.0);
  EXPECT_NO_THROW(DS->Post());
  EXPECT_TRUE(Item(0)->OutOfRange());
  EXPECT_NO_THROW(DS->Delete());
  EXPECT_FALSE(Item(0)->OutOfRange());
  EXPECT_DOUBLE_EQ(Item(0)->SumValue().ToDouble(), 100'000'000'000'000.0);
}

// A value no total can hold leaves the result unknown until a full pass.
TEST_F(SumListRangeFixture, AValueBeyondAnyTotalWaitsForARecalculation) {
  // Unlike the sums of 600 trillion, this value also makes the average unknown, because the exact
  // total itself cannot take it in.
  SetV(*DS, 1, Variant(1e300));
  EXPECT_TRUE(Item(0)->OutOfRange());
  EXPECT_TRUE(Item(1)->OutOfRange());
  SetV(*DS, 1, Variant(1.0));
  EXPECT_TRUE(Item(0)->OutOfRange()) << "what 1e300 took away is not known";
  P.RecalcAll();
  EXPECT_FALSE(Item(0)->OutOfRange());
  // The full pass reads the records afresh: 1 + 600 trillion + 1.
  EXPECT_DOUBLE_EQ(Item(0)->SumValue().ToDouble(), 600'000'000'000'002.0);
  P.SumCollection()->Items(0)->SetSumValue(Currency(5));
  EXPECT_FALSE(Item(0)->OutOfRange()) << "an application's own value is in range";
}

// ---------------------------------------------------------------------------
// Several hookers on one data set
// ---------------------------------------------------------------------------

// The sum lists and the application's handlers on one data set; each list
// can be stopped by deactivating or by freeing it, in any order.
TEST(SumListHookTest, SumListsOnOneDataSetStopInAnyOrder) {
  enum TStop { Deactivate, Free };
  const struct {
    // The lists are attached in index order, so 0 stops the earlier one while the later one is
    // still hooked, and 1 stops the later one first.
    int First;
    TStop FirstHow;
    TStop SecondHow;
  } Cases[] = {{0, Free, Free}, {1, Free, Free}, {0, Deactivate, Free}, {1, Deactivate, Deactivate}, {0, Free, Deactivate}};
  for (const auto& C : Cases) {
    TComponent Owner(nullptr);
    TRefDataSet* D = MakeValues(&Owner, {Variant(1.5), Null(), Variant(2.25)});
    Integer Posts = 0, Scrolls = 0;
    // Set before the lists attach, so these are the handlers that both lists have to keep calling
    // and finally leave in place.
    D->SetAfterPost([&](TDataSet*) { ++Posts; });
    D->SetAfterScroll([&](TDataSet*) { ++Scrolls; });
    TDBSumList* Lists[2] = {new TDBSumList(&Owner), new TDBSumList(&Owner)};
    for (TDBSumList* L : Lists) {
      AddItems(L->SumCollection());
      L->SetDataSet(D);
    }
    auto Stop = [&](int I, TStop How) {
      if (How == Free) {
        delete Lists[I];
        // Cleared so that the closing check skips a freed list; a deactivated one keeps its
        // pointer and is still examined.
        Lists[I] = nullptr;
      } else {
        Lists[I]->SetActive(false);
      }
    };
    Stop(C.First, C.FirstHow);
    const int Other = 1 - C.First;
    Posts = 0;
    SetV(*D, 1, Variant(2.0));
    // Exactly one call: the application's handler is neither lost with the stopped list nor run
    // twice.
    EXPECT_EQ(Posts, 1) << C.First;
    // 2.0 + 2.25 = 4.25 over two values, with the null record only in the last count.
    EXPECT_EQ(Values(Lists[Other]->SumCollection()), (std::vector<double>{4.25, 2.125, 2, 3}))
        << "the other list keeps working";
    Stop(Other, C.SecondHow);
    Posts = Scrolls = 0;
    SetV(*D, 1, Variant(3.0));
    D->Next();
    EXPECT_EQ(Posts, 1) << "the application's own handler is back, and nothing else";
    // A lower bound, because the Locate inside SetV may scroll as well as Next.
    EXPECT_GE(Scrolls, 1);
    for (TDBSumList* L : Lists) {
      if (L) {
        EXPECT_FALSE(L->SumListProducer()->EventsOverloaded());
      }
    }
  }
}

TEST(SumListHookTest, AnApplicationHandlerSetWhileHookedStaysAfterwards) {
  TComponent Owner(nullptr);
  TRefDataSet* D = MakeValues(&Owner, {Variant(1.5)});
  TDBSumList L(&Owner);
  AddItems(L.SumCollection());
  L.SetDataSet(D);
  Integer Mine = 0;
  // Assigned after the list has hooked the event. Unhooking must not put back the empty handler
  // found at the start, or this one would be lost.
  D->SetAfterPost([&](TDataSet*) { ++Mine; });
  L.SetActive(false);
  SetV(*D, 1, Variant(2.0));
  EXPECT_EQ(Mine, 1);
}

// The data set calls the producer's handlers as a subclass overrides them.
class TCountingProducer : public TDBSumListProducer {
 public:
  using TDBSumListProducer::TDBSumListProducer;
  void DataSetAfterPost(TDataSet* DataSet) override {
    ++Posts;
    // The inherited handler does the incremental update; without this call the post would be
    // counted but the sum would stay at 1.5.
    TDBSumListProducer::DataSetAfterPost(DataSet);
  }
  Integer Posts = 0;
};

TEST(SumListHookTest, TheDataSetCallsTheSubclassesHandlers) {
  TComponent Owner(nullptr);
  TRefDataSet* D = MakeValues(&Owner, {Variant(1.5)});
  TCountingProducer P(&Owner);
  AddItems(P.SumCollection());
  P.SetDataSet(D);
  SetV(*D, 1, Variant(2.0));
  EXPECT_EQ(P.Posts, 1);
  EXPECT_DOUBLE_EQ(P.SumCollection()->Items(0)->SumValue().ToDouble(), 2);
}

// ---------------------------------------------------------------------------
// Virtual records and a cancelled insert
// ---------------------------------------------------------------------------

// A data set that knows the bookmark of a new record while it is inserted,
// as data sets with keys made on insert do.
class TKeyedOnInsertDataSet : public TRefDataSet {
 public:
  using TRefDataSet::TRefDataSet;
  TBookmark GetBookmark() const override {
    // Only an insert in progress needs the made-up key; in the other states the inherited bookmark
    // is right.
    if (State() != dsInsert) return TRefDataSet::GetBookmark();
    TBookmark B(sizeof(Integer));
    std::memcpy(B.data(), &NextId, sizeof(Integer));
    return B;
  }
  // One past the three records that the test loads.
  Integer NextId = 4;

 protected:
  void InternalPost() override {
    // Read before the inherited post, which ends the insert state. NextId moves on only after a
    // post that succeeded, so a cancelled insert gives the same key again to the next one.
    const bool Inserting = State() == dsInsert;
    TRefDataSet::InternalPost();
    if (Inserting) ++NextId;
  }
};

TEST(SumListVirtualTest, ACancelledInsertLeavesNoPhantomRecord) {
  TComponent Owner(nullptr);
  auto* D = new TKeyedOnInsertDataSet(&Owner);
  MakeValues(&Owner, {Variant(1.0), Variant(2.0), Variant(3.0)}, D);
  TDBSumListProducer P(&Owner);
  AddItems(P.SumCollection());
  P.SetDataSet(D);
  P.SetVirtualRecords(true);
  ASSERT_EQ(P.RecordCount(), 3);
  Integer Changes = 0;
  P.SetSumListChanged([&](TObject*) { ++Changes; });
  // Append puts the new record at the end and Insert puts it before the last one, so both places
  // are cancelled once.
  for (bool Append : {true, false}) {
    D->Last();
    if (Append)
      D->Append();
    else
      D->Insert();
    EXPECT_EQ(P.RecordCount(), 4) << "the new record counts while it is inserted";
    D->Cancel();
    EXPECT_EQ(P.RecordCount(), 3) << Append;
    D->Last();
    // A leftover entry would give the last record another number than 3.
    EXPECT_EQ(P.RecNo(), 3);
  }
  EXPECT_GT(Changes, 0) << "the record count the grid shows changed";
  D->Append();
  D->FieldByName("V")->SetAsFloat(4);
  D->Post();
  EXPECT_EQ(P.RecordCount(), 4) << "a posted insert stays";
  EXPECT_EQ(P.RecNo(), 4);
  // Cancelling an edit must not be taken for cancelling an insert, or the existing record 4 would
  // drop out of the numbering.
  D->Edit();
  D->Cancel();
  EXPECT_EQ(P.RecordCount(), 4) << "a cancelled edit takes nothing away";
  // 1 + 2 + 3 + 4 = 10 over four records; the cancelled inserts left no trace in the sums either.
  EXPECT_EQ(Values(P.SumCollection()), (std::vector<double>{10, 2.5, 4, 4}));
}

// ---------------------------------------------------------------------------
// The in-memory table
// ---------------------------------------------------------------------------

class SumListMemTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fields are defined in the table's structure before Open, as the records appended below
    // need them.
    TMTDataStructVx* S = T->MemTableData()->DataStruct();
    auto* Id = S->CreateField<TMTNumericDataFieldVx>();
    Id->SetFieldName("ID");
    Id->SetNumericDataType(fdtIntegerVx);
    auto* V = S->CreateField<TMTNumericDataFieldVx>();
    V->SetFieldName("V");
    V->SetNumericDataType(fdtFloatVx);
    T->Open();
    T->AppendRecord({1, 1.5});
    T->AppendRecord({2, Null()});
    T->AppendRecord({3, 2.25});
    T->First();
    // The producer gets its items but no data set yet; the test attaches the table itself.
    AddItems(P.SumCollection());
    P.SetOnRecalcAll([this](TObject*) { ++Recalcs; });
  }
  TComponent Owner{nullptr};
  // The table is destroyed before Owner and leaves its owner's list then, so it is not freed
  // twice.
  std::unique_ptr<TMemTableVx> T = std::make_unique<TMemTableVx>(&Owner);
  TDBSumListProducer P{&Owner};
  Integer Recalcs = 0;
};

TEST_F(SumListMemTableTest, TheTableAggregatesAndLaterEditsCarryOn) {
  P.SetDataSet(T.get());
  EXPECT_EQ(Values(P.SumCollection()), (std::vector<double>{3.75, 1.875, 2, 3}));
  const TBookmark Here = T->Bookmark();
  Recalcs = 0;
  P.RecalcAll();
  EXPECT_EQ(Recalcs, 1);
  EXPECT_EQ(T->Bookmark(), Here) << "the table's own aggregation does not walk the cursor";
  // Each step starts from the one before: 2.0 + 2.25 = 4.25, then 5.25 over three values, then 3
  // over two once record 3 is null.
  const struct {
    Integer Id;
    Variant V;
    std::vector<double> Expected;
  } Steps[] = {
      {1, Variant(2.0), {4.25, 2.125, 2, 3}},
      {2, Variant(1.0), {5.25, 1.75, 3, 3}},
      {3, Null(), {3, 1.5, 2, 3}},
  };
  for (const auto& S : Steps) {
    SetV(*T, S.Id, S.V);
    const std::vector<double> Got = Values(P.SumCollection());
    ASSERT_EQ(Got.size(), S.Expected.size());
    for (std::size_t I = 0; I < Got.size(); ++I) EXPECT_NEAR(Got[I], S.Expected[I], 1e-4) << S.Id << " item " << I;
  }
  ASSERT_TRUE(T->Locate("ID", Variant(1), {}));
  T->Delete();
  // Record 1 took its 2.0 with it. Left are 1.0 and a null: one value, two records.
  EXPECT_EQ(Values(P.SumCollection()), (std::vector<double>{1, 1, 1, 2}));
}

// ---------------------------------------------------------------------------
// The stand-alone component
// ---------------------------------------------------------------------------

TEST(SumListComponentTest, ARemovedDataSetIsLetGo) {
  TComponent Owner(nullptr);
  TRefDataSet* D = MakeValues(&Owner, {Variant(1.5), Null(), Variant(2.25)});
  TDBSumList L(&Owner);
  EXPECT_TRUE(L.Active());
  AddItems(L.SumCollection());
  L.SetDataSet(D);
  EXPECT_EQ(L.RecordCount(), 3);
  EXPECT_EQ(Values(L.SumCollection()), (std::vector<double>{3.75, 1.875, 2, 3}));
  // Deleted while still attached: the list has to hear of it from the data set and drop its
  // pointer, its count and its sums.
  delete D;
  EXPECT_EQ(L.DataSet(), nullptr);
  EXPECT_EQ(L.RecordCount(), 0);
  EXPECT_EQ(Values(L.SumCollection()), (std::vector<double>{0, 0, 0, 0}));
  TRefDataSet* Next = MakeValues(&Owner, {Variant(5.0)});
  // Losing a data set does not switch the list off, so a new one is picked up without activating
  // it again.
  L.SetDataSet(Next);
  EXPECT_EQ(Values(L.SumCollection()), (std::vector<double>{5, 5, 1, 1}));
}

TEST(SumListComponentTest, ItsSettingsAndItemsStreamWithTheForm) {
  // The class has to be found by its name.
  EXPECT_EQ(FindClass("TDBSumList"), TDBSumList::StaticClass());
  TDBSumList L(nullptr);
  AddItems(L.SumCollection());
  L.SetExternalRecalc(true);
  L.SetVirtualRecords(true);
  // A new list is active, so a setting that was not streamed would show up as true in the loaded
  // one.
  L.SetActive(false);
  TMemoryStream S;
  WriteComponent(S, &L);
  // Writing leaves the position at the end of the stream; reading has to start from the beginning.
  S.SetPosition(0);
  TDBSumList Loaded(nullptr);
  ReadComponent(S, &Loaded);
  EXPECT_FALSE(Loaded.Active());
  EXPECT_TRUE(Loaded.ExternalRecalc());
  EXPECT_TRUE(Loaded.VirtualRecords());
  // Stops the test on a wrong count, before the loop asks for items that may not exist.
  ASSERT_EQ(Loaded.SumCollection()->Count(), 4);
  for (Integer I = 0; I < 4; ++I) {
    EXPECT_EQ(Loaded.SumCollection()->Items(I)->GroupOperation(), L.SumCollection()->Items(I)->GroupOperation());
    EXPECT_EQ(Loaded.SumCollection()->Items(I)->FieldName(), L.SumCollection()->Items(I)->FieldName());
  }
}

}  // namespace
}  // namespace vx::test
