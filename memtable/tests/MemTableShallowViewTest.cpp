// A records view that shows its records list as it is keeps no node per
// record until it sorts, filters a record out or turns into a tree. Each
// case here runs the same random changes against such a view and against a
// view that holds every node from the start, and the two must answer and
// notify alike, before the switch, across it and after it.

#include <gtest/gtest.h>

#include <random>
#include <unordered_map>

#include "memtable/MemTableViewsVx.h"
#include "memtable/tests/MemTableTestUtil.h"

namespace vx {
namespace {

using mttest::TStoreFixture;

Integer CompareByQty(TMemoryRecordVx* A, TMemoryRecordVx* B, TObject* ParamSort) {
  auto* L = static_cast<TOrderByList*>(ParamSort);
  if (L && L->Count() > 0) {
    const Integer X = A->GetDataValue(1, dvvValueVx).AsInteger(), Y = B->GetDataValue(1, dvvValueVx).AsInteger();
    if (X != Y) return X < Y ? -1 : 1;
  }
  return A->Index() - B->Index();
}

struct TEvent {
  TMemoryRecordVx* Rec;
  Integer Index;
  Integer Action;  // a move event is -1 - its old index
  bool operator==(const TEvent&) const = default;
};

// How the shallow view is made to hold its nodes in the middle of a run.
enum TSwitch { swNone, swAddHidden, swEditHidden, swRefreshFiltered, swSort, swCachedDelete, swAbortedFilter };

class ShallowView : public ::testing::TestWithParam<TSwitch> {
 protected:
  void SetUp() override {
    S.Add<TMTNumericDataFieldVx>("Id")->SetNumericDataType(fdtIntegerVx);
    S.Add<TMTNumericDataFieldVx>("Qty")->SetNumericDataType(fdtIntegerVx);
    for (Integer I = 0; I < 12; ++I) S.Append({NextId++, 2 * I});
    for (Integer K = 0; K < 2; ++K) {
      TRecordsViewVx* V = Views[K].get();
      V->SetOnCompareRecords(CompareByQty);
      V->SetOnFilterRecord([this, V](TMemoryRecordVx* R, TBaseTreeNodeVx*) {
        if (AbortAfter > 0 && --FilterCalls[V == Views[0].get() ? 0 : 1] == 0) V->SetFilterAborted(true);
        return !HideOdd || R->GetDataValue(1, dvvValueVx).AsInteger() % 2 == 0;
      });
      V->SetMemTableData(S.Store.get());
      V->SetOnViewDataEvent([this, K](TMemoryRecordVx* R, Integer I, TRecordsListNotification A) {
        Events[K].push_back({R, I, static_cast<Integer>(A)});
      });
      V->SetOnViewRecordMovedEvent([this, K](TMemoryRecordVx* R, Integer O, Integer N) {
        Events[K].push_back({R, N, -1 - O});
      });
    }
    Views[1]->MemoryViewList();  // every node made
  }

  TRecordsViewVx* Shallow() const { return Views[0].get(); }
  TRecordsViewVx* Deep() const { return Views[1].get(); }

  // Both views agree on everything a caller can read, and the nodes handed
  // out by the shallow view are still the ones it hands out now.
  void ExpectAlike(const char* Where) {
    SCOPED_TRACE(Where);
    ASSERT_EQ(Shallow()->Count(), Deep()->Count());
    for (Integer I = 0; I < Deep()->Count(); ++I) ASSERT_EQ(Shallow()->Rec(I), Deep()->Rec(I)) << I;
    // The sorted list holds the same records; without a sort order its
    // order is the records list's in one view and may lag behind moves in
    // the other, so only each view's own positions are compared.
    ASSERT_EQ(Shallow()->SortedListItemCount(), Deep()->SortedListItemCount());
    for (Integer I = 0; I < Deep()->SortedListItemCount(); ++I)
      ASSERT_EQ(Shallow()->SortedListItem(I)->InSortedListIndex(), I);
    for (Integer I = 0; I < S.List()->Count(); ++I) {
      TMemoryRecordVx* R = S.List()->Rec(I);
      ASSERT_EQ(Shallow()->IndexOfRec(R), Deep()->IndexOfRec(R)) << I;
      const Integer P = Shallow()->IndexOfSortedListRec(R);
      ASSERT_EQ(P >= 0, Deep()->IndexOfSortedListRec(R) >= 0) << I;
      if (P >= 0) {
        ASSERT_EQ(Shallow()->SortedListItem(P)->Rec(), R) << I;
      }
      auto It = Handed.find(R);
      if (It != Handed.end()) {
        ASSERT_EQ(Shallow()->NodeOfRec(R), It->second) << I;
      }
    }
    ASSERT_EQ(Events[0], Events[1]);
  }

  Integer Qty() { return HideOdd ? static_cast<Integer>(Rng() % 6) : 2 * static_cast<Integer>(Rng() % 3); }
  TMemoryRecordVx* Pick() { return S.List()->Rec(static_cast<Integer>(Rng() % static_cast<unsigned>(S.List()->Count()))); }

  void Forget(TMemoryRecordVx* R) { Handed.erase(R); }

  // One random change through the records list, or a read that hands out a node.
  void Step() {
    const Integer N = S.List()->Count();
    switch (N < 4 ? 0 : Rng() % 8) {
      case 0: S.Append({NextId++, Qty()}); break;
      case 1: {
        auto R = S.List()->NewRecord();
        R->SetDataValue(0, dvvValueVx, NextId++);
        R->SetDataValue(1, dvvValueVx, Qty());
        S.List()->InsertRecord(static_cast<Integer>(Rng() % static_cast<unsigned>(N + 1)), std::move(R));
        break;
      }
      case 2: {
        TMemoryRecordVx* R = Pick();
        if (S.List()->CachedUpdates()) break;
        Forget(R);
        S.List()->DeleteRecord(R->Index());
        break;
      }
      case 3: {
        TMemoryRecordVx* R = Pick();
        R->Edit();
        R->SetDataValue(1, dvvValueVx, Qty());
        R->Post();
        break;
      }
      case 4: S.List()->Move(static_cast<Integer>(Rng() % N), static_cast<Integer>(Rng() % N)); break;
      case 5: {
        S.List()->BeginUpdate();
        for (Integer K = 0; K < 3; ++K) S.Append({NextId++, Qty()});
        TMemoryRecordVx* R = S.List()->Rec(0);
        if (!S.List()->CachedUpdates()) {
          Forget(R);
          S.List()->DeleteRecord(0);
        }
        S.List()->EndUpdate();
        break;
      }
      case 6:
        if (Shallow()->Count() > 0) {
          const Integer I = static_cast<Integer>(Rng() % static_cast<unsigned>(Shallow()->Count()));
          Handed[Shallow()->Rec(I)] = Shallow()->RecordView(I);
        }
        break;
      case 7:
        for (TRecordsViewVx* V : {Shallow(), Deep()}) V->RefreshFilteredRecsList(true);
        break;
    }
  }

  void Switch(TSwitch How) {
    switch (How) {
      case swNone: break;
      case swAddHidden:
        HideOdd = true;
        S.Append({NextId++, 7});
        break;
      case swEditHidden: {
        HideOdd = true;
        TMemoryRecordVx* R = Pick();
        R->Edit();
        R->SetDataValue(1, dvvValueVx, 3);
        R->Post();
        break;
      }
      case swRefreshFiltered:
        S.List()->SetValue(0, 1, 5);
        HideOdd = true;
        for (TRecordsViewVx* V : {Shallow(), Deep()}) V->RefreshFilteredRecsList(true);
        break;
      case swSort:
        for (TRecordsViewVx* V : {Shallow(), Deep()}) V->SetSortOrder("Qty");
        break;
      case swCachedDelete:
        S.List()->SetCachedUpdates(true);
        S.List()->DeleteRecord(1);
        break;
      case swAbortedFilter:
        AbortAfter = 3;
        FilterCalls[0] = FilterCalls[1] = AbortAfter;
        for (TRecordsViewVx* V : {Shallow(), Deep()}) V->RefreshFilteredRecsList(true);
        AbortAfter = 0;
        break;
    }
  }

  TStoreFixture S;
  std::vector<TEvent> Events[2];  // outlive the views, which report their detaching
  std::unique_ptr<TRecordsViewVx> Views[2] = {std::make_unique<TRecordsViewVx>(nullptr),
                                              std::make_unique<TRecordsViewVx>(nullptr)};
  std::unordered_map<const TMemoryRecordVx*, TMemRecViewVx*> Handed;
  std::mt19937 Rng{static_cast<unsigned>(GetParam()) + 17};
  Integer NextId = 0;
  bool HideOdd = false;
  Integer AbortAfter = 0;
  Integer FilterCalls[2] = {0, 0};
};

TEST_P(ShallowView, AnswersAndNotifiesAsAViewWithEveryNode) {
  for (Integer I = 0; I < 150; ++I) {
    Step();
    ExpectAlike("before the switch");
    ASSERT_TRUE(Shallow()->Shallow());
  }
  Switch(GetParam());
  ExpectAlike("at the switch");
  EXPECT_EQ(Shallow()->Shallow(), GetParam() == swNone);
  for (Integer I = 0; I < 150; ++I) {
    Step();
    ExpectAlike("after the switch");
  }
}

INSTANTIATE_TEST_SUITE_P(Switches, ShallowView,
                         ::testing::Values(swNone, swAddHidden, swEditHidden, swRefreshFiltered, swSort,
                                           swCachedDelete, swAbortedFilter));

// The reads that a data set makes while browsing leave the view shallow;
// the nodes they made are the ones the view keeps when it sorts, and their
// lookup values are made once, when the node is first asked for.
TEST(ShallowViewNodes, BrowsingKeepsTheViewShallowAndSortingKeepsItsNodes) {
  TStoreFixture S;
  S.Add<TMTNumericDataFieldVx>("Id")->SetNumericDataType(fdtIntegerVx);
  S.Add<TMTNumericDataFieldVx>("Qty")->SetNumericDataType(fdtIntegerVx);
  for (Integer I = 0; I < 50; ++I) S.Append({I, 50 - I});
  TRecordsViewVx V(nullptr);
  Integer Computed = 0;
  V.SetOnCompareRecords(CompareByQty);
  V.SetOnCalcLookupBuffer([&](TMemoryRecordVx* R, TMemRecViewVx* N) {
    ++Computed;
    N->LookupBuffer().assign(1, R->GetDataValue(0, dvvValueVx));
  });
  V.SetMemTableData(S.Store.get());
  EXPECT_EQ(Computed, 0);
  TMemRecViewVx* Tenth = V.RecordView(10);
  EXPECT_EQ(V.RecordView(10), Tenth);
  EXPECT_EQ(V.NodeOfRec(S.List()->Rec(10)), Tenth);
  EXPECT_EQ(V.SortedListItem(10), Tenth);
  EXPECT_EQ(Tenth->InSortedListIndex(), 10);
  EXPECT_EQ(Computed, 1);
  EXPECT_EQ(V.IndexOfRec(S.List()->Rec(20)), 20);
  EXPECT_TRUE(V.Shallow());

  V.SetSortOrder("Qty");
  EXPECT_FALSE(V.Shallow());
  EXPECT_EQ(V.NodeOfRec(S.List()->Rec(10)), Tenth);
  EXPECT_EQ(V.RecordView(39), Tenth);
  ASSERT_EQ(Tenth->LookupBuffer().size(), 1u);
  EXPECT_EQ(Tenth->LookupBuffer()[0].AsInteger(), 10);
  EXPECT_EQ(Tenth->InSortedListIndex(), 39);
}

// A record that leaves the list takes its node with it; a new record later
// made at the same address gets a node of its own.
TEST(ShallowViewNodes, ADeletedRecordsNodeGoes) {
  TStoreFixture S;
  S.Add<TMTNumericDataFieldVx>("Id")->SetNumericDataType(fdtIntegerVx);
  for (Integer I = 0; I < 5; ++I) S.Append({I});
  TRecordsViewVx V(nullptr);
  V.SetOnCalcLookupBuffer([](TMemoryRecordVx* R, TMemRecViewVx* N) {
    N->LookupBuffer().assign(1, R->GetDataValue(0, dvvValueVx));
  });
  V.SetMemTableData(S.Store.get());
  ASSERT_EQ(V.RecordView(2)->LookupBuffer()[0].AsInteger(), 2);
  S.List()->DeleteRecord(2);
  S.Append({9});
  EXPECT_EQ(V.RecordView(4)->LookupBuffer()[0].AsInteger(), 9);
  S.List()->Clear();
  EXPECT_EQ(V.Count(), 0);
  S.Append({11});
  EXPECT_EQ(V.RecordView(0)->LookupBuffer()[0].AsInteger(), 11);
  EXPECT_TRUE(V.Shallow());
}

}  // namespace
}  // namespace vx

namespace vx {
namespace {

// A walk that asks for the node of every record (a data set fetching each
// row) turns the view deep once nodes one by one would cost more; the nodes
// handed out before stay the nodes of their records.
TEST(ShallowViewNodes, AWalkOverManyRecordsTurnsTheViewDeep) {
  TStoreFixture S;
  S.Add<TMTNumericDataFieldVx>("Id")->SetNumericDataType(fdtIntegerVx);
  for (Integer I = 0; I < 3000; ++I) S.Append({I});
  TRecordsViewVx V(nullptr);
  V.SetMemTableData(S.Store.get());
  std::vector<TMemRecViewVx*> Nodes;
  for (Integer I = 0; I < 3000; ++I) {
    Nodes.push_back(V.RecordView(I));
    if (I < 1000) {
      ASSERT_TRUE(V.Shallow()) << I;
    }
  }
  EXPECT_FALSE(V.Shallow());
  for (Integer I = 0; I < 3000; ++I) ASSERT_EQ(V.RecordView(I), Nodes[static_cast<std::size_t>(I)]) << I;
}

// Ordering by keys computed once: every position once, in key order, whichever
// bits the keys differ in.
TEST(OrderByKeys, GivesThePositionsInKeyOrder) {
  struct TCase {
    const char* Name;
    std::vector<UInt64> Keys;
  };
  std::mt19937_64 Rng(5);
  std::vector<UInt64> Random(5000), HighOnly(200), Wide(2000);
  for (std::size_t I = 0; I < Random.size(); ++I) Random[I] = ((Rng() % 977) << 13) | I;
  for (std::size_t I = 0; I < HighOnly.size(); ++I) HighOnly[I] = (UInt64(HighOnly.size() - I) << 56) | 0xABCDEF;
  for (UInt64& K : Wide) K = Rng();
  const TCase Cases[] = {{"empty", {}},
                         {"one", {42}},
                         {"descending", {5, 4, 3, 2, 1, 0}},
                         {"low and high bits", {1ull << 63, 0, (1ull << 63) | 1, 1, 1ull << 40}},
                         {"random ranks with positions", Random},
                         {"top byte only", HighOnly},
                         {"all bits", Wide}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    const std::vector<std::uint32_t> Order = OrderByKeys(C.Keys.data(), C.Keys.size());
    ASSERT_EQ(Order.size(), C.Keys.size());
    std::vector<bool> Seen(C.Keys.size(), false);
    for (std::size_t I = 0; I < Order.size(); ++I) {
      ASSERT_LT(Order[I], C.Keys.size());
      ASSERT_FALSE(Seen[Order[I]]);
      Seen[Order[I]] = true;
      if (I > 0) {
        ASSERT_LT(C.Keys[Order[I - 1]], C.Keys[Order[I]]) << I;
      }
    }
  }
}

}  // namespace
}  // namespace vx
