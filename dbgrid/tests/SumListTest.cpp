// The footer-sum engine over a small reference data set: full passes, the
// incremental updates from edits, inserts and deletes (each checked against
// a fresh full pass), taking over and handing back the data set's events,
// a freed data set, filters, external recalculation and virtual records.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "dbgrid/DBSumLst.h"
#include "platform/db/DBTypes.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/db/DataLinks.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/RefDataSet.h"

namespace vx::test {
namespace {

// Applies edits, inserts, deletes and filters to a three-record data set and compares the
// producer's sums with worked values, in places also with those of a fresh producer. EditV,
// DeleteId and AppendV return changes to run later; the first two look up their record through
// GoToId and so do not depend on the cursor. The fixture attaches its producer in SetUp, and from
// then on the sums follow the data set's events. Tests that check whether an application's handler
// survives set it while the producer is inactive or detached, so that the producer finds it when
// it takes the events over.
void GoToId(TDataSet& D, Integer Id) { ASSERT_TRUE(D.Locate("ID", Variant(Id), {})); }

using TChange = std::function<void(TRefDataSet&)>;

// Sets V of the record Id (Null clears it) and posts, or cancels.
TChange EditV(Integer Id, const Variant& V, bool Post = true) {
  // Captures by value, because the change runs long after the call and V may refer to a temporary
  // that is gone by then.
  return [=](TRefDataSet& D) {
    GoToId(D, Id);
    D.Edit();
    D.FieldByName("V")->SetValue(V);
    if (Post)
      D.Post();
    else
      D.Cancel();
  };
}

TChange DeleteId(Integer Id) {
  return [=](TRefDataSet& D) {
    GoToId(D, Id);
    D.Delete();
  };
}

// Appends a record Id with V and posts it.
TChange AppendV(Integer Id, const Variant& V) {
  return [=](TRefDataSet& D) {
    D.Append();
    D.FieldByName("ID")->SetAsInteger(Id);
    // A null V leaves the field untouched, so the new record keeps what it started with.
    if (!VarIsNull(V)) D.FieldByName("V")->SetValue(V);
    D.Post();
  };
}

struct TChangeCase {
  const char* What;
  TChange Do;
  // In the order of the items: sum, average, count of V, count of records.
  std::vector<double> Expected;
};

// A producer over ID / V with V = 1.5, null, 2.25 and one item of each kind:
// sum, average and count of V, and a count of every record.
class SumListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Owner = std::make_unique<TComponent>(nullptr);
    DS = MakeDataSet();
    Producer = std::make_unique<TDBSumListProducer>(Owner.get());
    // The items exist before the data set is attached, so the first full pass already fills them
    // all.
    AddItems(*Producer);
    Producer->SetDataSet(DS);
  }

  TRefDataSet* MakeDataSet() {
    auto* D = new TRefDataSet(Owner.get());
    D->FieldDefs()->Add("ID", ftInteger);
    D->FieldDefs()->Add("V", ftFloat);
    D->AddRecordValues({Variant(1), Variant(1.5)});
    D->AddRecordValues({Variant(2), Null()});
    D->AddRecordValues({Variant(3), Variant(2.25)});
    D->Open();
    // Tests that edit without locating first count on standing on record 1.
    D->First();
    return D;
  }

  static void AddItems(TDBSumListProducer& P) {
    const struct {
      TGroupOperation Op;
      const char* Field;
    } Items[] = {{goSum, "V"}, {goAvg, "V"}, {goCount, "V"}, {goCount, ""}};
    P.SumCollection()->BeginUpdate();
    for (const auto& I : Items) {
      TDBSum* S = P.SumCollection()->Add();
      S->SetGroupOperation(I.Op);
      S->SetFieldName(I.Field);
    }
    P.SumCollection()->EndUpdate();
  }

  // Sum, average, count of V, count of all, as doubles.
  static std::vector<double> Values(TDBSumListProducer& P) {
    std::vector<double> R;
    for (Integer I = 0; I < P.SumCollection()->Count(); ++I)
      R.push_back(P.SumCollection()->Items(I)->SumValue().ToDouble());
    return R;
  }

  // What a full pass over the data set's current records gives.
  std::vector<double> FullPass() {
    // The fresh producer's full pass walks the same data set, so the position is kept here and
    // restored below.
    const TBookmark B = DS->Bookmark();
    TDBSumListProducer Fresh(Owner.get());
    AddItems(Fresh);
    Fresh.SetDataSet(DS);
    // Copied before detaching, which clears the fresh producer's sums.
    std::vector<double> R = Values(Fresh);
    Fresh.SetDataSet(nullptr);
    DS->GotoBookmark(B);
    return R;
  }

  void GoTo(Integer Id) { GoToId(*DS, Id); }

  // Declared before Producer and so destroyed after it: the producer hands its events back while
  // the data set still exists.
  std::unique_ptr<TComponent> Owner;
  TRefDataSet* DS = nullptr;
  std::unique_ptr<TDBSumListProducer> Producer;
};

TEST_F(SumListTest, AFullPassSumsAveragesAndCountsOnlyNonNullValues) {
  EXPECT_TRUE(Producer->Active());
  EXPECT_TRUE(Producer->EventsOverloaded());
  EXPECT_EQ(Values(*Producer), (std::vector<double>{3.75, 1.875, 2, 3}));
  EXPECT_EQ(Producer->SumCollection()->GetSumByOpAndFName(goAvg, "v"), Producer->SumCollection()->Items(1))
      << "field names match without regard to case";
  // Operation and field must both match; there is an average, but of V.
  EXPECT_EQ(Producer->SumCollection()->GetSumByOpAndFName(goAvg, "ID"), nullptr);
}

// Each change is followed by the incremental handlers; the result must be
// what a full pass over the new records gives.
TEST_F(SumListTest, EditsInsertsAndDeletesKeepTheSumsAsAFullPassWould) {
  // The steps add up: 2.0 + 2.25 = 4.25, with 1.0 it is 5.25 over three, and back. Then 4.25 +
  // 0.75 = 5 over three, a null that raises only the record count, 5 - 2.25 = 2.75 over two, and a
  // cancelled 100 that changes nothing.
  const TChangeCase Steps[] = {
      {"edit 1.5 to 2", EditV(1, Variant(2.0)), {4.25, 2.125, 2, 3}},
      {"edit the null to 1", EditV(2, Variant(1.0)), {5.25, 1.75, 3, 3}},
      {"edit 1 back to null", EditV(2, Null()), {4.25, 2.125, 2, 3}},
      {"append a record with a value", AppendV(4, Variant(0.75)), {5, 5.0 / 3, 3, 4}},
      {"append a record without a value", AppendV(5, Null()), {5, 5.0 / 3, 3, 5}},
      {"delete the 2.25", DeleteId(3), {2.75, 1.375, 2, 4}},
      {"cancel an edit", EditV(1, Variant(100.0), false), {2.75, 1.375, 2, 4}},
  };
  for (const TChangeCase& S : Steps) {
    S.Do(*DS);
    const std::vector<double> Got = Values(*Producer);
    ASSERT_EQ(Got.size(), S.Expected.size());
    // The tolerance covers averages such as 5 / 3, which the currency type holds to four decimals
    // only.
    for (std::size_t I = 0; I < Got.size(); ++I) EXPECT_NEAR(Got[I], S.Expected[I], 0.0001) << S.What << " item " << I;
    // Taken after Got was read, so the second producer on the data set cannot influence the
    // incremental result.
    const std::vector<double> Full = FullPass();
    for (std::size_t I = 0; I < Got.size(); ++I) EXPECT_NEAR(Got[I], Full[I], 0.0001) << S.What << " item " << I;
  }
}

// Each change on its own, from 1.5, null and 2.25.
TEST_F(SumListTest, EachChangeFromTheFirstStateGivesItsSums) {
  const TChangeCase Cases[] = {
      {"edit 1.5 to 2", EditV(1, Variant(2.0)), {4.25, 2.125, 2, 3}},
      {"delete the 2.25", DeleteId(3), {1.5, 1.5, 1, 2}},
      {"edit the null to 1", EditV(2, Variant(1.0)), {4.75, 4.75 / 3, 3, 3}},
      {"insert a record whose value comes from OnNewRecord",
       [](TRefDataSet& D) {
         // V is filled by the event and not by the test, so the sums have to take the value the
         // record holds when it is posted: 1.5 + 2.25 + 0.25 = 4.
         D.SetOnNewRecord([](TDataSet* N) { N->FieldByName("V")->SetAsFloat(0.25); });
         D.Insert();
         D.FieldByName("ID")->SetAsInteger(4);
         D.Post();
       },
       {4, 4.0 / 3, 3, 4}},
  };
  for (const auto& C : Cases) {
    // A new data set for each case, so neither its changes nor its handlers reach the next one.
    TRefDataSet* D = MakeDataSet();
    TDBSumListProducer P(Owner.get());
    AddItems(P);
    P.SetDataSet(D);
    C.Do(*D);
    const std::vector<double> Got = Values(P);
    ASSERT_EQ(Got.size(), C.Expected.size());
    for (std::size_t I = 0; I < Got.size(); ++I) EXPECT_NEAR(Got[I], C.Expected[I], 0.0001) << C.What << " item " << I;
    P.SetDataSet(nullptr);
    delete D;
  }
}

TEST_F(SumListTest, TheReplacedHandlersStillRunAndComeBackWhenDeactivated) {
  // Switched off first, so the handlers below go onto the data set itself and are taken over when
  // the producer is switched on again.
  Producer->SetActive(false);
  std::vector<String> Calls;
  // The application's AfterEdit sees the sums the edit started from.
  DS->SetAfterEdit([&](TDataSet*) { Calls.push_back("AfterEdit"); });
  DS->SetAfterPost([&](TDataSet*) {
    Calls.push_back("AfterPost " + FloatToStr(Producer->SumCollection()->Items(0)->SumValue().ToDouble()));
  });
  DS->SetAfterScroll([&](TDataSet*) { Calls.push_back("AfterScroll"); });
  DS->SetBeforeDelete([&](TDataSet*) { Calls.push_back("BeforeDelete"); });
  Producer->SetActive(true);
  Calls.clear();  // the full pass scrolled through every record
  GoTo(1);
  DS->Edit();
  DS->FieldByName("V")->SetAsFloat(3);
  DS->Post();
  // 3 + 2.25 = 5.25. A sum updated after the application's handler would still show 3.75 here.
  EXPECT_EQ(Calls, (std::vector<String>{"AfterScroll", "AfterEdit", "AfterPost 5.25"}))
      << "the sums are current when the application's AfterPost runs";
  Calls.clear();
  Producer->SetActive(false);
  EXPECT_FALSE(Producer->EventsOverloaded());
  EXPECT_EQ(Values(*Producer), (std::vector<double>{0, 0, 0, 0})) << "deactivating clears the sums";
  DS->Edit();
  DS->FieldByName("V")->SetAsFloat(4);
  DS->Post();
  DS->Delete();
  // The handlers run as before, but the zero in AfterPost shows that the sums no longer move. The
  // last scroll comes from the delete.
  EXPECT_EQ(Calls, (std::vector<String>{"AfterEdit", "AfterPost 0", "BeforeDelete", "AfterScroll"}));
  EXPECT_EQ(Values(*Producer), (std::vector<double>{0, 0, 0, 0})) << "an inactive producer follows nothing";
}

TEST_F(SumListTest, ASwitchOfDataSetHandsTheOldOneItsEventsBack) {
  Integer OldOpens = 0;
  TRefDataSet* Other = MakeDataSet();
  // Detached so that the handler set next is the one in place when the producer hooks the data set
  // again.
  Producer->SetDataSet(nullptr);
  DS->SetAfterOpen([&](TDataSet*) { ++OldOpens; });
  Producer->SetDataSet(DS);
  // A direct switch, with no detaching in between, has to unhook the old data set by itself.
  Producer->SetDataSet(Other);
  EXPECT_EQ(Values(*Producer), (std::vector<double>{3.75, 1.875, 2, 3}));
  DS->Close();
  DS->Open();
  EXPECT_EQ(OldOpens, 1) << "the application's own handler is back";
  // Changes 1.5 to 0.5, which relies on the full pass having left the cursor on the first record.
  // The new sum is 0.5 + 2.25 = 2.75.
  Other->Edit();
  Other->FieldByName("V")->SetAsFloat(0.5);
  Other->Post();
  EXPECT_EQ(Values(*Producer), (std::vector<double>{2.75, 1.375, 2, 3}));
  Other->Close();
  EXPECT_EQ(Values(*Producer), (std::vector<double>{0, 0, 0, 0})) << "closing clears the sums";
  Other->Open();
  EXPECT_EQ(Values(*Producer), (std::vector<double>{2.75, 1.375, 2, 3})) << "opening recalculates";
}

TEST_F(SumListTest, AFreedDataSetIsLetGoWithoutWritingToIt) {
  Integer Changes = 0;
  Producer->SetSumListChanged([&](TObject*) { ++Changes; });
  delete DS;
  // The fixture's pointer would dangle otherwise.
  DS = nullptr;
  EXPECT_EQ(Producer->DataSet(), nullptr);
  EXPECT_FALSE(Producer->EventsOverloaded());
  EXPECT_GT(Changes, 0) << "the footers are told the sums are gone";
  // Switching off, switching on and freeing would each be a moment to hand handlers back; none of
  // them may touch the freed data set.
  Producer->SetActive(false);
  Producer->SetActive(true);
  Producer.reset();
}

TEST_F(SumListTest, AProducerGoingFirstGivesTheEventsBack) {
  Integer Posts = 0;
  Producer->SetActive(false);
  DS->SetAfterPost([&](TDataSet*) { ++Posts; });
  Producer->SetActive(true);
  // Freed while still active, so its destructor has to hand back the events and the data set must
  // work on without it.
  Producer.reset();
  DS->Edit();
  DS->Post();
  EXPECT_EQ(Posts, 1);
}

TEST_F(SumListTest, OnlyAChangedFilterMakesAScrollRecalculate) {
  Integer Recalcs = 0;
  Producer->SetOnRecalcAll([&](TObject*) { ++Recalcs; });
  DS->Next();
  DS->Next();
  EXPECT_EQ(Recalcs, 0) << "plain scrolling";
  DS->SetFilter("ID < 3");
  DS->SetFiltered(true);
  // A lower bound, since setting the text and switching the filter on may each cause a pass.
  EXPECT_GE(Recalcs, 1);
  // Records 1 and 2 remain, 1.5 and a null: one value, two records.
  EXPECT_EQ(Values(*Producer), (std::vector<double>{1.5, 1.5, 1, 2}));
  Recalcs = 0;
  DS->Last();
  DS->First();
  EXPECT_EQ(Recalcs, 0) << "the same filter again";
  DS->SetFilter("ID > 1");
  // The scroll is what gives the producer a chance to notice the new filter text.
  DS->First();
  EXPECT_GE(Recalcs, 1);
  // Now records 2 and 3 remain, so the only value is 2.25.
  EXPECT_EQ(Values(*Producer), (std::vector<double>{2.25, 2.25, 1, 2}));
}

TEST_F(SumListTest, ExternalRecalculationLeavesTheValuesToTheApplication) {
  Integer AfterRecalcs = 0;
  Producer->SetOnAfterRecalcAll([&](TObject*) { ++AfterRecalcs; });
  Producer->SetExternalRecalc(true);
  // Switching over clears what the producer had computed itself; 3.75 must not stay behind as if
  // the application had set it.
  EXPECT_EQ(Values(*Producer), (std::vector<double>{0, 0, 0, 0}));
  EXPECT_EQ(AfterRecalcs, 0);
  // Writes the first item only, so the other three stay at zero after the recalculation.
  Producer->SetOnRecalcAll([&](TObject*) { Producer->SumCollection()->Items(0)->SetSumValue(Currency(7)); });
  Producer->RecalcAll();
  EXPECT_EQ(Values(*Producer), (std::vector<double>{7, 0, 0, 0}));
}

TEST_F(SumListTest, AMissingFieldFailsThePassButReleasesTheGuardAndTheHandlers) {
  Integer Edits = 0;
  Integer Changes = 0;
  Producer->SetActive(false);
  DS->SetAfterEdit([&](TDataSet*) { ++Edits; });
  Producer->SetActive(true);
  Producer->SetSumListChanged([&](TObject*) { ++Changes; });
  TDBSum* Bad = Producer->SumCollection()->Add();
  Bad->SetGroupOperation(goSum);
  // Naming the field starts a full pass, which fails on the unknown name and lets the exception
  // through to the caller.
  EXPECT_THROW(Bad->SetFieldName("NOSUCH"), EDatabaseError);
  // The guard has to be released although the pass ended in an exception, or the producer would go
  // on reporting a change in progress.
  EXPECT_FALSE(Producer->Changing());
  EXPECT_GT(Changes, 0) << "the failed pass still tells the footers";
  // The producer's own work on the edit needs the missing field too, so it throws again from
  // inside Edit.
  EXPECT_THROW(DS->Edit(), EDatabaseError);
  EXPECT_EQ(Edits, 1) << "the application's handler ran all the same";
  // The exception came after the data set had entered the edit state, so the edit has to be ended
  // by hand.
  DS->Cancel();
  delete Bad;
  // Once the bad item is gone, the others have their right values again without a call to
  // RecalcAll.
  EXPECT_EQ(Values(*Producer), (std::vector<double>{3.75, 1.875, 2, 3}));
}

TEST_F(SumListTest, AssigningCopiesTheSettingsAndTheItems) {
  TDBSumListProducer Copy(Owner.get());
  // Made different from the source, so that Active below can only have come from Assign.
  Copy.SetActive(false);
  Producer->SetExternalRecalc(false);
  Copy.Assign(Producer.get());
  EXPECT_TRUE(Copy.Active());
  // The data set is taken over as well, so two producers now follow DS at the same time.
  EXPECT_EQ(Copy.DataSet(), DS);
  ASSERT_EQ(Copy.SumCollection()->Count(), 4);
  EXPECT_EQ(Copy.SumCollection()->Items(3)->GroupOperation(), goCount);
  EXPECT_EQ(Values(Copy), Values(*Producer));
  Copy.SetDataSet(nullptr);
}

TEST_F(SumListTest, VirtualRecordsNumberTheRecordsInPassOrder) {
  Producer->SetVirtualRecords(true);
  EXPECT_EQ(Producer->RecordCount(), 3);
  EXPECT_TRUE(Producer->IsSequenced());
  GoTo(3);
  EXPECT_EQ(Producer->RecNo(), 3);
  // Setting the number moves the data set's cursor: number 2 is the record with ID 2.
  Producer->SetRecNo(2);
  EXPECT_EQ(DS->FieldByName("ID")->AsInteger(), 2);
  DS->Append();
  DS->FieldByName("ID")->SetAsInteger(9);
  DS->Post();
  EXPECT_EQ(Producer->RecordCount(), 4);
  EXPECT_EQ(Producer->RecNo(), 4);
  GoTo(1);
  DS->Delete();
  EXPECT_EQ(Producer->RecordCount(), 3);
  // Numbers are positions and not IDs. With record 1 deleted the order is 2, 3, 9, so the record
  // with ID 9 moves from 4 to 3.
  GoTo(9);
  EXPECT_EQ(Producer->RecNo(), 3);
}

TEST(SumListMasterTest, AScrollOfTheMasterRecalculatesTheDetailSums) {
  TComponent Owner(nullptr);
  auto* Master = new TRefDataSet(&Owner);
  Master->FieldDefs()->Add("K", ftInteger);
  for (Integer K : {1, 2}) Master->AddRecordValues({Variant(K)});
  Master->Open();
  auto* MasterSource = new TDataSource(&Owner);
  MasterSource->SetDataSet(Master);
  auto* Detail = new TRefDataSet(&Owner);
  Detail->FieldDefs()->Add("K", ftInteger);
  Detail->FieldDefs()->Add("V", ftFloat);
  // Master 1 has the details 1.0 and 2.0, a sum of 3; master 2 has only 10.0.
  for (const auto& R : {std::pair{1, 1.0}, std::pair{1, 2.0}, std::pair{2, 10.0}})
    Detail->AddRecordValues({Variant(R.first), Variant(R.second)});
  // Linked before opening, so the detail shows just the records of the current master.
  Detail->SetMasterSource(MasterSource);
  Detail->SetMasterFields("K");
  Detail->SetDetailFields("K");
  Detail->Open();
  Integer MasterScrolls = 0, OtherScrolls = 0;
  Master->SetAfterScroll([&](TDataSet*) { ++MasterScrolls; });
  TDBSumListProducer P(&Owner);
  TDBSum* S = P.SumCollection()->Add();
  S->SetFieldName("V");
  P.SetDataSet(Detail);
  EXPECT_DOUBLE_EQ(S->SumValue().ToDouble(), 3);
  // Another hooker of the master, and the master found again: neither
  // disturbs the other.
  TDataSetEventHookVx Other =
      HookDataSetEvent(Master, dheAfterScroll, [&](TDataSet*) { ++OtherScrolls; }, ehoFoundFirst);
  // Looking up the master again must not hook it twice or push out the other hook; the single
  // calls counted after Next show that.
  P.ResetMasterInfo();
  Master->Next();
  EXPECT_DOUBLE_EQ(S->SumValue().ToDouble(), 10);
  EXPECT_EQ(MasterScrolls, 1);
  EXPECT_EQ(OtherScrolls, 1);
  // Deactivating has to release the hook on the master too, not only those on the detail.
  P.SetActive(false);
  Master->First();
  EXPECT_EQ(MasterScrolls, 2) << "the master's own handler still runs";
  EXPECT_EQ(OtherScrolls, 2) << "the other hook outlives the producer's";
  EXPECT_DOUBLE_EQ(S->SumValue().ToDouble(), 0);
  Other.Unhook();
  Master->Next();
  EXPECT_EQ(MasterScrolls, 3) << "and is back alone";
  // Both the producer's hook and the other one are gone, and nothing is left behind on the event.
  EXPECT_EQ(DataSetEventHookCount(Master, dheAfterScroll), 0);
}

// An owner whose streaming brackets a test can drive.
class TLoadingOwner : public TComponent {
 public:
  // The using lines below make the streaming calls reachable from the test.
  TLoadingOwner() : TComponent(nullptr) {}
  using TComponent::Loaded;
  using TComponent::Loading;
};

TEST(SumListLoadingTest, ALoadingOwnerHoldsTheWorkUntilLoaded) {
  TLoadingOwner Owner;
  auto* D = new TRefDataSet(&Owner);
  D->FieldDefs()->Add("V", ftFloat);
  D->AddRecordValues({Variant(2.5)});
  D->Open();
  // Put into the loading state before the producer is built, as when a form is being read.
  Owner.Loading();
  TDBSumListProducer P(&Owner);
  P.SumCollection()->Add()->SetFieldName("V");
  // Only noted for now: while the owner loads, the producer neither hooks events nor makes a pass.
  P.SetDataSet(D);
  EXPECT_FALSE(P.EventsOverloaded());
  EXPECT_DOUBLE_EQ(P.SumCollection()->Items(0)->SumValue().ToDouble(), 0);
  Owner.Loaded();
  // Called by hand, since no reader is at work here to do it; this is where the held-back hooking
  // and the first pass happen.
  P.Loaded();
  EXPECT_TRUE(P.EventsOverloaded());
  EXPECT_DOUBLE_EQ(P.SumCollection()->Items(0)->SumValue().ToDouble(), 2.5);
}

}  // namespace
}  // namespace vx::test
