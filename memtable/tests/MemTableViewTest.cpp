// Records view: filtering, sorting, the notifications it passes on, and the
// one-field aggregates over it.

#include <gtest/gtest.h>

#include <random>

#include "memtable/MemTableViewsVx.h"
#include "memtable/tests/MemTableTestUtil.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {
namespace {

using mttest::TStoreFixture;

// Compares the order items' fields, then records-list positions, as the
// data set's comparison does.
Integer CompareByOrder(TMemoryRecordVx* A, TMemoryRecordVx* B, TObject* ParamSort) {
  // The sort parameter carries the view's order items. When it is null the loop is skipped and the
  // position in the records list alone decides.
  auto* L = static_cast<TOrderByList*>(ParamSort);
  for (Integer I = 0; L && I < L->Count(); ++I) {
    TOrderByItemVx* It = L->Items(I);
    TVariantRelationship R = DBVarCompareValue(A->GetDataValue(It->MTFieldIndex, dvvValueVx),
                                               B->GetDataValue(It->MTFieldIndex, dvvValueVx));
    // Equal on this item: the next one decides.
    if (R == vrEqual) continue;
    // Whatever is neither equal nor less counts as greater.
    Integer C = R == vrLessThan ? -1 : 1;
    // Descending order turns the sign for this item only. The tie-break by position is not turned,
    // so records with equal keys stay in records-list order under DESC too.
    return It->Desc ? -C : C;
  }
  // Two different records have different positions, so the result is 0 only for a record compared
  // with itself and the sorted order has no ties left open.
  return A->Index() - B->Index();
}

// One log entry for both callbacks of the view. Index is a position in the view, not in the
// records list.
struct TViewEvent {
  TMemoryRecordVx* Rec;
  Integer Index;
  TRecordsListNotification Action;
  Integer MovedFrom = -1;  // a move event when >= 0
};

class View : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order of these three calls fixes the field numbers used throughout the tests: 0 is Id, 1
    // is Name, 2 is Qty.
    S.Add<TMTNumericDataFieldVx>("Id")->SetNumericDataType(fdtIntegerVx);
    S.Add<TMTStringDataFieldVx>("Name");
    S.Add<TMTNumericDataFieldVx>("Qty")->SetNumericDataType(fdtIntegerVx);
    // The comparison is in place before a store is attached or a sort order set; a view without
    // one refuses a sort order, as a test below shows.
    V->SetOnCompareRecords(CompareByOrder);
    V->SetMemTableData(S.Store.get());
    V->SetOnViewDataEvent([this](TMemoryRecordVx* R, Integer I, TRecordsListNotification A) {
      Events.push_back({R, I, A});
    });
    // A move is logged as a change whose MovedFrom holds the old position and whose Index holds
    // the new one. That keeps moves and changes in one sequence, so tests can check which came
    // first.
    V->SetOnViewRecordMovedEvent([this](TMemoryRecordVx* R, Integer O, Integer N) {
      Events.push_back({R, N, rlnRecChangedVx, O});
    });
  }
  // Appends to the store, not to the view; the view learns of the record through the store's
  // notification.
  TMemoryRecordVx* Add(Integer Id, const String& Name, const Variant& Qty = Null()) {
    return S.Append({Id, Name, Qty});
  }
  // Changes one field within a single Edit and Post pair, so a test can count the events of one
  // complete edit.
  static void Edit(TMemoryRecordVx* R, Integer Field, const Variant& Value) {
    R->Edit();
    R->SetDataValue(Field, dvvValueVx, Value);
    R->Post();
  }
  std::vector<Integer> Ids() const {
    std::vector<Integer> R;
    for (Integer I = 0; I < V->Count(); ++I) R.push_back(V->Value(I, 0).AsInteger());
    return R;
  }
  // Every record's view index agrees with a plain scan of the view.
  void ExpectIndexesAgree() const {
    for (Integer I = 0; I < S.List()->Count(); ++I) {
      TMemoryRecordVx* R = S.List()->Rec(I);
      // A record the filter hides is not found by the scan and keeps -1, which is also what
      // IndexOfRec must return for it.
      Integer Scan = -1;
      for (Integer P = 0; P < V->Count(); ++P)
        if (V->Rec(P) == R) Scan = P;
      ASSERT_EQ(V->IndexOfRec(R), Scan) << "record at " << I;
    }
    // The sorted list also holds the nodes of hidden records, so it can be longer than the view.
    // Each node stores its own place there, which every insert, delete and move has to keep right.
    for (Integer P = 0; P < V->SortedListItemCount(); ++P) ASSERT_EQ(V->SortedListItem(P)->InSortedListIndex(), P);
  }
  TStoreFixture S;
  std::vector<TViewEvent> Events;  // outlives the view, which reports its detaching
  // Declared last and therefore destroyed first, while the store and the event log still exist.
  std::unique_ptr<TRecordsViewVx> V = std::make_unique<TRecordsViewVx>(nullptr);
};

TEST_F(View, FillsOnAttachAndEmptiesOnDetach) {
  Add(1, "a");
  Add(2, "b");
  // A second view on the same store, attached after the records were added, so it must fill itself
  // from what is already there.
  TRecordsViewVx Other(nullptr);
  Other.SetMemTableData(S.Store.get());
  EXPECT_EQ(Other.Count(), 2);
  EXPECT_EQ(Other.SortedListItemCount(), 2);
  Other.SetMemTableData(nullptr);
  EXPECT_EQ(Other.Count(), 0);
  EXPECT_EQ(Other.SortedListItemCount(), 0);
  EXPECT_THROW(Other.Rec(0), EListError);
}

TEST_F(View, InsertWithoutSortOrderFollowsRecordsListPositions) {
  // Odd ids are hidden; an insert at position k goes after every visible record below k.
  V->SetOnFilterRecord([](TMemoryRecordVx* R, TBaseTreeNodeVx*) { return R->GetDataValue(0, dvvValueVx).AsInteger() % 2 == 0; });
  // The ids become 0, 11, 20, 31, 40, 51, 60, 71, so every second record is hidden and view
  // positions differ from list positions.
  for (Integer I = 0; I < 8; ++I) Add(I * 10 + (I % 2), "x");
  V->RefreshFilteredRecsList(false);
  ASSERT_EQ(Ids(), (std::vector<Integer>{0, 20, 40, 60}));
  struct TCase {
    Integer Pos, Id, ExpectedViewPos;
  };
  // The cases build on each other. Position 3 has 0 and 20 visible below it, so 22 goes to view
  // position 2. Position 0 puts 2 in front. By then 2, 0, 20 and 22 are visible below position 5,
  // so 30 goes to 4.
  for (TCase C : {TCase{3, 22, 2}, TCase{0, 2, 0}, TCase{5, 30, 4}}) {
    Events.clear();
    auto R = S.List()->NewRecord();
    R->SetDataValue(0, dvvValueVx, C.Id);
    // Taken before the record is moved into the list, since R is empty after that.
    TMemoryRecordVx* P = R.get();
    S.List()->InsertRecord(C.Pos, std::move(R));
    ASSERT_EQ(Events.size(), 1u);
    EXPECT_EQ(Events[0].Action, rlnRecAddedVx);
    EXPECT_EQ(Events[0].Index, C.ExpectedViewPos);
    EXPECT_EQ(V->IndexOfRec(P), C.ExpectedViewPos);
    ExpectIndexesAgree();
  }
  EXPECT_EQ(Ids(), (std::vector<Integer>{2, 0, 20, 22, 30, 40, 60}));
}

TEST_F(View, EditsInASortedViewSendMoveThenChange) {
  // Qty starts as 0, 10, up to 70, so each record's view position equals its id at first.
  for (Integer I = 0; I < 8; ++I) Add(I, "n", I * 10);
  V->SetSortOrder("Qty");
  struct TCase {
    const char* What;
    Integer From, NewQty, To;
  };
  // Each case works on the order the one before left behind. After the first, the Qty values are
  // 0, 10, 20, 30, 40, 51, 60, 70. Changing 51 to 15 takes that record to position 2, between 10
  // and 20. Changing this 15 to 65 then takes it to 6, between 60 and 70.
  const TCase Cases[] = {
      {"keeps its rank", 5, 51, 5},
      {"moves up", 5, 15, 2},
      {"moves down", 2, 65, 6},
      {"to the front", 4, -1, 0},
      {"to the end", 0, 1000, 7},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    TMemoryRecordVx* R = V->Rec(C.From);
    Events.clear();
    Edit(R, 2, C.NewQty);
    // An edit that keeps the rank sends just the change. Otherwise the move comes first, and the
    // change that follows already carries the new position, so a listener can apply the two in
    // order.
    if (C.From == C.To) {
      ASSERT_EQ(Events.size(), 1u);
    } else {
      ASSERT_EQ(Events.size(), 2u);
      EXPECT_EQ(Events[0].MovedFrom, C.From);
      EXPECT_EQ(Events[0].Index, C.To);
      EXPECT_EQ(Events[0].Rec, R);
    }
    EXPECT_EQ(Events.back().Action, rlnRecChangedVx);
    EXPECT_EQ(Events.back().MovedFrom, -1);
    EXPECT_EQ(Events.back().Index, C.To);
    EXPECT_EQ(V->Rec(C.To), R);
    ExpectIndexesAgree();
  }
  // No two Qty values are equal after the cases, so the order must be strictly rising.
  for (Integer I = 1; I < V->Count(); ++I) EXPECT_LT(V->Value(I - 1, 2).AsInteger(), V->Value(I, 2).AsInteger());
}

TEST_F(View, EditsThatChangeTheFilterResultAddOrDelete) {
  V->SetOnFilterRecord([](TMemoryRecordVx* R, TBaseTreeNodeVx*) { return R->GetDataValue(1, dvvValueVx).AsString() != "hidden"; });
  TMemoryRecordVx* A = Add(1, "a");
  TMemoryRecordVx* B = Add(2, "b");
  Add(3, "c");
  Events.clear();
  // The record stays in the store but fails the filter now, so the view reports a delete at the
  // position it had, 1.
  Edit(B, 1, "hidden");
  ASSERT_EQ(Events.size(), 1u);
  EXPECT_EQ(Events[0].Action, rlnRecDeletedVx);
  EXPECT_EQ(Events[0].Index, 1);
  EXPECT_EQ(V->IndexOfRec(B), -1);
  Events.clear();
  Edit(B, 1, "hidden");  // still hidden: nothing to tell
  EXPECT_TRUE(Events.empty());
  // The record passes again and is reported as added, not as changed. It returns to position 1
  // because it still stands between the other two in the records list.
  Edit(B, 1, "back");
  ASSERT_EQ(Events.size(), 1u);
  EXPECT_EQ(Events[0].Action, rlnRecAddedVx);
  EXPECT_EQ(Events[0].Index, 1);
  Events.clear();
  // Here the record really leaves the store, so its node goes from the sorted list as well and two
  // are left.
  S.List()->DeleteRecord(A->Index());
  ASSERT_EQ(Events.size(), 1u);
  EXPECT_EQ(Events[0].Action, rlnRecDeletedVx);
  EXPECT_EQ(Events[0].Index, 0);
  EXPECT_EQ(Ids(), (std::vector<Integer>{2, 3}));
  EXPECT_EQ(V->SortedListItemCount(), 2);
  ExpectIndexesAgree();
}

TEST_F(View, MarkedForDeletionUnderCachedUpdatesLeavesTheView) {
  Add(1, "a");
  TMemoryRecordVx* B = Add(2, "b");
  // With cached updates on, a delete only marks the record and the store keeps it. For the view it
  // still counts as deleted, because the status filter in force leaves such records out.
  S.List()->SetCachedUpdates(true);
  Events.clear();
  S.List()->DeleteRecord(B->Index());
  ASSERT_EQ(Events.size(), 1u);
  EXPECT_EQ(Events[0].Action, rlnRecDeletedVx);
  EXPECT_EQ(Events[0].Index, 1);
  EXPECT_EQ(V->Count(), 1);
  // Asks for deleted records alone: the marked one comes back into view and the untouched one
  // drops out.
  V->SetStatusFilter({usDeleted});
  EXPECT_EQ(Ids(), (std::vector<Integer>{2}));
}

TEST_F(View, SortOrderKeepsEqualKeysInRecordsListOrderAndReturnsOnEmpty) {
  const struct {
    Integer Id;
    const char* Name;
  } Rows[] = {{1, "b"}, {2, "a"}, {3, "b"}, {4, "a"}, {5, "c"}, {6, "a"}};
  for (auto& R : Rows) Add(R.Id, R.Name);
  // The three records named "a" keep their list order 2, 4, 6, then come 1 and 3 for "b" and 5 for
  // "c".
  V->SetSortOrder("Name");
  EXPECT_EQ(Ids(), (std::vector<Integer>{2, 4, 6, 1, 3, 5}));
  // The second item settles equal names before the position is looked at, so the ids fall within
  // each name.
  V->SetSortOrder("Name DESC, Id DESC");
  EXPECT_EQ(Ids(), (std::vector<Integer>{5, 3, 1, 6, 4, 2}));
  V->SetSortOrder("");
  EXPECT_EQ(Ids(), (std::vector<Integer>{1, 2, 3, 4, 5, 6}));
  ExpectIndexesAgree();
}

// A refresh under a sort puts the sorted list back in records-list order and
// sorts it again, keeping every record's node.
TEST_F(View, RefreshUnderASortKeepsEveryNode) {
  // The ids equal the list positions, so sorting by Id DESC is the exact reverse of the
  // records-list order.
  for (Integer I = 0; I < 200; ++I) Add(I, "x");
  V->SetSortOrder("Id DESC");
  std::vector<TMemRecViewVx*> Before;
  for (Integer P = 0; P < V->SortedListItemCount(); ++P) Before.push_back(V->SortedListItem(P));
  V->RefreshFilteredRecsList(true);
  ASSERT_EQ(V->SortedListItemCount(), 200);
  // The same address at the same place means the node was reused and not built again.
  for (Integer P = 0; P < V->SortedListItemCount(); ++P) EXPECT_EQ(V->SortedListItem(P), Before[std::size_t(P)]);
  std::vector<Integer> Want;
  for (Integer I = 199; I >= 0; --I) Want.push_back(I);
  EXPECT_EQ(Ids(), Want);
  ExpectIndexesAgree();
}

TEST_F(View, BadSortOrderChangesNothing) {
  Add(2, "a");
  Add(1, "b");
  V->SetSortOrder("Id");
  // The order names a field that does not exist. The old order text, its parsed items and the
  // sequence of records must all survive the exception.
  EXPECT_THROW(V->SetSortOrder("Nope"), Exception);
  EXPECT_EQ(V->SortOrder(), "Id");
  EXPECT_EQ(V->OrderByList()->Count(), 1);
  EXPECT_EQ(Ids(), (std::vector<Integer>{1, 2}));
  // Unlike V, this view has no comparison handler. Even a valid field name is refused then, and no
  // order text is kept.
  TRecordsViewVx Bare(nullptr);
  Bare.SetMemTableData(S.Store.get());
  EXPECT_THROW(Bare.SetSortOrder("Id"), Exception);
  EXPECT_EQ(Bare.SortOrder(), "");
}

TEST_F(View, AbortedFilterPassLeavesTheViewEmpty) {
  for (Integer I = 0; I < 5; ++I) Add(I, "x");
  Integer Seen = 0;
  // The handler sets the flag while it is asked about the third record. Its true for that record
  // no longer matters, and the remaining two are not asked about, so Seen stops at 3.
  V->SetOnFilterRecord([&](TMemoryRecordVx*, TBaseTreeNodeVx*) {
    if (++Seen == 3) V->SetFilterAborted(true);
    return true;
  });
  V->RefreshFilteredRecsList(true);
  EXPECT_EQ(Seen, 3);
  EXPECT_TRUE(V->FilterAborted());
  // The records accepted before the abort are dropped too; a half-filtered view is never shown.
  EXPECT_EQ(V->Count(), 0);
  EXPECT_EQ(V->IndexOfRec(S.List()->Rec(0)), -1);
}

// A view of its own that also leaves out the odd ids.
class TEvenIdsView : public TRecordsViewVx {
 public:
  using TRecordsViewVx::TRecordsViewVx;
  // Adds a condition to the base class's decision. The inherited check runs first, so a record it
  // hides is not read any further here.
  bool FilterRecord(TMemoryRecordVx* ARec, Integer Index, TBaseTreeNodeVx* Node) override {
    return TRecordsViewVx::FilterRecord(ARec, Index, Node) && ARec->GetDataValue(0, dvvValueVx).AsInteger() % 2 == 0;
  }
};

TEST_F(View, ARefillDecidesThroughTheHostsPassAskedOnce) {
  for (Integer I = 0; I < 10; ++I) Add(I, "x");
  Integer Handler = 0, Passes = 0;
  V->SetOnFilterRecord([&](TMemoryRecordVx*, TBaseTreeNodeVx*) {
    ++Handler;
    return true;
  });
  // The host is asked once per refill for a function, and that function then decides record by
  // record. Counting Passes and Handler apart shows that the handler set above is not consulted
  // while a pass is there.
  V->SetOnGetFilterPass([&]() -> TRecordsViewFilterPassVx {
    ++Passes;
    return [](TMemoryRecordVx* R) { return R->GetDataValue(0, dvvValueVx).AsInteger() >= 4; };
  });
  // Shallow first, then deep: both refills decide through the pass.
  for (Integer Round = 1; Round <= 2; ++Round) {
    V->RefreshFilteredRecsList(true);
    EXPECT_EQ(Passes, Round);
    EXPECT_EQ(Handler, 0);
    EXPECT_EQ(Ids(), (std::vector<Integer>{4, 5, 6, 7, 8, 9}));
    ASSERT_NO_FATAL_FAILURE(ExpectIndexesAgree());
  }
  // An empty pass lets every record through; the status filter still applies.
  V->SetOnGetFilterPass([&] {
    ++Passes;
    return TRecordsViewFilterPassVx();
  });
  // Kept so that the full status filter can be put back below.
  const TUpdateStatusSetVx All = V->StatusFilter();
  // All ten records have the same update status, so removing that one status hides them all even
  // though the pass lets them through. Changing the status filter is itself a refill, hence the
  // third request for a pass.
  V->SetStatusFilter(All - TUpdateStatusSetVx{S.List()->Rec(0)->UpdateStatus()});
  EXPECT_EQ(Passes, 3);
  EXPECT_EQ(V->Count(), 0);
  V->SetStatusFilter(All);
  EXPECT_EQ(V->Count(), 10);
  // A change outside a refill goes to OnFilterRecord.
  Edit(S.List()->Rec(3), 1, "y");
  // One edited record means one question to the handler.
  EXPECT_EQ(Handler, 1);
  ExpectIndexesAgree();
}

TEST_F(View, AnOverriddenFilterRecordDecidesEveryRefill) {
  for (Integer I = 0; I < 10; ++I) Add(I, "x");
  TEvenIdsView Own(nullptr);
  Own.SetMemTableData(S.Store.get());
  Own.RefreshFilteredRecsList(false);
  // Half of the ten ids are even. No filter handler or pass is set yet, so the override alone
  // decides.
  EXPECT_EQ(Own.Count(), 5);
  // The pass keeps 0 to 5 and the override then drops the odd ones, leaving 0, 2 and 4. A refill
  // must not skip the override just because the host supplies a pass.
  Own.SetOnGetFilterPass([] {
    return TRecordsViewFilterPassVx([](TMemoryRecordVx* R) { return R->GetDataValue(0, dvvValueVx).AsInteger() < 6; });
  });
  Own.RefreshFilteredRecsList(false);
  ASSERT_EQ(Own.Count(), 3);
  for (Integer I = 0; I < 3; ++I) EXPECT_EQ(Own.Value(I, 0).AsInteger(), I * 2);
  Own.SetMemTableData(nullptr);
}

// Records that came and went while the filter was off: the refill finds
// where the list first differs and rebuilds from there.
TEST_F(View, RefillAfterChangesInTheMiddleOfTheList) {
  for (Integer I = 0; I < 12; ++I) Add(I, "x");
  V->SetOnFilterRecord([](TMemoryRecordVx* R, TBaseTreeNodeVx*) { return R->GetDataValue(0, dvvValueVx).AsInteger() % 3 != 0; });
  V->RefreshFilteredRecsList(false);
  // From here on the view takes no notice of the store, so its nodes no longer match the list when
  // the refill starts.
  V->InstantDisableFilter();
  auto R = S.List()->NewRecord();
  R->SetDataValue(0, dvvValueVx, 100);
  // Record 100 lands between 6 and 7. Position 10 then holds id 9 and position 2 holds id 2, so
  // those two go. 100 is not a multiple of 3 and must show up; 9 was hidden before and changes
  // nothing in view.
  S.List()->InsertRecord(7, std::move(R));
  S.List()->DeleteRecord(10);
  S.List()->DeleteRecord(2);
  V->InstantEnableFilter();
  V->RefreshFilteredRecsList(true);
  EXPECT_EQ(Ids(), (std::vector<Integer>{1, 4, 5, 100, 7, 8, 10, 11}));
  ExpectIndexesAgree();
}

TEST_F(View, FilterChangeReusesEveryNode) {
  for (Integer I = 0; I < 20; ++I) Add(I, "x");
  std::vector<TMemRecViewVx*> Before;
  for (Integer I = 0; I < V->SortedListItemCount(); ++I) Before.push_back(V->SortedListItem(I));
  V->SetOnFilterRecord([](TMemoryRecordVx* R, TBaseTreeNodeVx*) { return R->GetDataValue(0, dvvValueVx).AsInteger() % 3 == 0; });
  V->RefreshFilteredRecsList(true);
  EXPECT_EQ(V->Count(), 7);
  for (Integer I = 0; I < V->SortedListItemCount(); ++I) EXPECT_EQ(V->SortedListItem(I), Before[static_cast<std::size_t>(I)]);
  for (Integer I = 0; I < V->Count(); ++I) EXPECT_EQ(V->RecordView(I), Before[static_cast<std::size_t>(I * 3)]);
  ExpectIndexesAgree();
}

TEST_F(View, IndexOfRecAgreesWithAScanThroughMixedChanges) {
  for (Integer I = 0; I < 40; ++I) Add(I, "x", I % 7);
  // Records with a Qty of 3 are hidden, so random edits also move records into and out of the
  // view.
  V->SetOnFilterRecord([](TMemoryRecordVx* R, TBaseTreeNodeVx*) { return R->GetDataValue(2, dvvValueVx).AsInteger() != 3; });
  V->SetSortOrder("Qty");
  // A fixed seed, so the random numbers are the same in each run.
  std::mt19937 Gen(7);
  for (Integer Step = 0; Step < 300; ++Step) {
    const Integer N = S.List()->Count();
    switch (Gen() % 4) {
      case 0: Edit(S.List()->Rec(static_cast<Integer>(Gen() % N)), 2, static_cast<Integer>(Gen() % 7)); break;
      case 1: {
        auto R = S.List()->NewRecord();
        R->SetDataValue(2, dvvValueVx, static_cast<Integer>(Gen() % 7));
        // The new record gets no Id, as just its Qty matters for filter and order. The position
        // lies below N, so it goes in front of an existing record.
        S.List()->InsertRecord(static_cast<Integer>(Gen() % N), std::move(R));
        break;
      }
      case 2:
        // Stops deleting at ten records, so N can never reach 0 and the remainders by N stay
        // valid.
        if (N > 10) S.List()->DeleteRecord(static_cast<Integer>(Gen() % N));
        break;
      default: S.List()->Move(static_cast<Integer>(Gen() % N), static_cast<Integer>(Gen() % N)); break;
    }
    // A fatal check inside the helper ends just the helper. This wrapper ends the test as well and
    // names the step that failed.
    ASSERT_NO_FATAL_FAILURE(ExpectIndexesAgree()) << "step " << Step;
  }
  // Qty values repeat, so neighbours may be equal.
  for (Integer I = 1; I < V->Count(); ++I) EXPECT_LE(V->Value(I - 1, 2).AsInteger(), V->Value(I, 2).AsInteger());
}

TEST_F(View, ListenersOfAViewGetViewPositions) {
  V->SetOnFilterRecord([](TMemoryRecordVx* R, TBaseTreeNodeVx*) { return R->GetDataValue(1, dvvValueVx).AsString() != "h"; });
  Add(1, "h");
  Add(2, "a");
  // A notificator can take a view as its data object just as it can take a store, and then gets
  // positions in that view.
  TRecordsListNotificatorVx Listener(nullptr);
  std::vector<std::pair<Integer, TRecordsListNotification>> Got;
  Listener.SetOnDataEvent([&](TMemoryRecordVx*, Integer I, TRecordsListNotification A) { Got.push_back({I, A}); });
  Listener.SetDataObject(V.get());
  EXPECT_EQ(V->NotificatorCount(), 1);
  // Drops whatever was reported before, so that the next append can be counted alone.
  Got.clear();
  Add(3, "b");
  ASSERT_EQ(Got.size(), 1u);
  EXPECT_EQ(Got[0].first, 1);  // records-list position 2, view position 1
  EXPECT_EQ(Got[0].second, rlnRecAddedVx);
  EXPECT_TRUE(V->CatchChanged());
  // The view goes first. It has to tell its listeners, or the listener would keep a pointer to a
  // destroyed object.
  V.reset();
  EXPECT_EQ(Listener.DataObject(), nullptr);
}

TEST_F(View, RecordsMovedInTheListMoveInTheView) {
  for (Integer I = 0; I < 5; ++I) Add(I, "x");
  // Takes the record out of position 4 and puts it at 1, and the ones between shift up by one. The
  // second move goes the other way, from 0 to 3. Without a sort order the view must follow both.
  S.List()->Move(4, 1);
  EXPECT_EQ(Ids(), (std::vector<Integer>{0, 4, 1, 2, 3}));
  S.List()->Move(0, 3);
  EXPECT_EQ(Ids(), (std::vector<Integer>{4, 1, 2, 0, 3}));
  ExpectIndexesAgree();
}

TEST_F(View, DisabledFilterIgnoresChangesUntilRefresh) {
  Add(1, "a");
  // Switching the filter off leaves the view's content as it is, so the count stays at 1 when the
  // next record arrives.
  V->InstantDisableFilter();
  Add(2, "b");
  EXPECT_EQ(V->Count(), 1);
  V->InstantEnableFilter();
  // The refresh brings in the record that was added while the filter was off.
  V->RefreshFilteredRecsList(true);
  EXPECT_EQ(Ids(), (std::vector<Integer>{1, 2}));
  ExpectIndexesAgree();
}

TEST_F(View, LookupBuffersAreFilledWhenNodesEnterTheView) {
  V->SetOnCalcLookupBuffer([](TMemoryRecordVx* R, TMemRecViewVx* N) {
    // Appends without emptying the buffer. The size of 1 after UpdateAllLookupBuffer therefore
    // shows that the view clears a buffer before it calls the handler again.
    N->LookupBuffer().push_back(R->GetDataValue(0, dvvValueVx));
  });
  Add(5, "a");
  ASSERT_EQ(V->RecordView(0)->LookupBuffer().size(), 1u);
  EXPECT_EQ(V->RecordView(0)->LookupBuffer()[0].AsInteger(), 5);
  V->UpdateAllLookupBuffer();
  EXPECT_EQ(V->RecordView(0)->LookupBuffer().size(), 1u);
}

TEST_F(View, ReplacingARecordLeavesAndEntersTheViewInOrder) {
  V->SetOnFilterRecord([](TMemoryRecordVx* R, TBaseTreeNodeVx*) { return R->GetDataValue(1, dvvValueVx).AsString() != "hidden"; });
  V->SetSortOrder("Qty");
  struct TCase {
    const char* What;
    Integer ViewIndex;
    const char* Name;
    Integer Qty;
    std::vector<std::pair<TRecordsListNotification, Integer>> Sent;
    std::vector<Integer> Ids;
  };
  // Qty starts as 10 to 50. In the first case 20 leaves position 1, and 45 enters among 10, 30, 40
  // and 50 at position 3. In the second, 35 takes the place 30 had, yet a delete and an add are
  // still sent. In the third the new record fails the filter, so only the delete is sent.
  const TCase Cases[] = {
      {"moves down", 1, "n", 45, {{rlnRecDeletedVx, 1}, {rlnRecAddedVx, 3}}, {1, 3, 4, 9, 5}},
      {"keeps its place", 2, "n", 35, {{rlnRecDeletedVx, 2}, {rlnRecAddedVx, 2}}, {1, 2, 9, 4, 5}},
      {"hidden", 0, "hidden", 5, {{rlnRecDeletedVx, 0}}, {2, 3, 4, 5}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    S.List()->Clear();
    for (Integer I = 1; I <= 5; ++I) Add(I, "n", I * 10);
    TMemoryRecordVx* Old = V->Rec(C.ViewIndex);
    // Noted before the exchange: the new record must take over the old one's position in the
    // records list, wherever it ends up in the view.
    const Integer Pos = Old->Index();
    auto New = V->NewRecord();
    New->SetDataValue(0, dvvValueVx, 9);
    New->SetDataValue(1, dvvValueVx, C.Name);
    New->SetDataValue(2, dvvValueVx, C.Qty);
    TMemoryRecordVx* NewP = New.get();
    Events.clear();
    // The view takes over the new record and hands back the old one. Back keeps Old alive, so the
    // pointer can still be compared and looked up below.
    std::unique_ptr<TMemoryRecordVx> Back = V->SetRec(C.ViewIndex, std::move(New));
    EXPECT_EQ(Back.get(), Old);
    EXPECT_EQ(S.List()->Rec(Pos), NewP);
    std::vector<std::pair<TRecordsListNotification, Integer>> Sent;
    for (const TViewEvent& E : Events) {
      EXPECT_EQ(E.MovedFrom, -1);
      // A delete must name the record that left and an add the one that came.
      EXPECT_EQ(E.Rec, E.Action == rlnRecDeletedVx ? Old : NewP);
      Sent.emplace_back(E.Action, E.Index);
    }
    EXPECT_EQ(Sent, C.Sent);
    EXPECT_EQ(Ids(), C.Ids);
    EXPECT_EQ(V->IndexOfRec(Old), -1);
    ExpectIndexesAgree();
  }
  auto Spare = V->NewRecord();
  // The index is one past the end. The call raises before it takes the record, so Spare still owns
  // it and the view keeps its four records.
  EXPECT_THROW(V->SetRec(V->Count(), std::move(Spare)), EListError);
  EXPECT_NE(Spare, nullptr);
  EXPECT_EQ(V->Count(), 4);
}

// A record's node keeps its address while its record stays, whatever else
// comes and goes; a view over more records than one storage block holds
// answers as a scan does, also after whole blocks of records left.
TEST_F(View, NodesStayWithTheirRecordsAcrossManyChanges) {
  for (Integer I = 0; I < 3000; ++I) Add(I, "x", I % 11);
  V->SetOnFilterRecord([](TMemoryRecordVx* R, TBaseTreeNodeVx*) { return R->GetDataValue(2, dvvValueVx).AsInteger() != 4; });
  V->SetSortOrder("Qty");
  // The last record has Qty 2999 % 11 = 7, so the filter lets it through and it has a place in the
  // view.
  TMemoryRecordVx* Kept = S.List()->Rec(2999);
  TMemRecViewVx* KeptNode = V->NodeOfRec(Kept);
  ASSERT_NE(KeptNode, nullptr);
  EXPECT_EQ(KeptNode->Rec(), Kept);
  EXPECT_EQ(KeptNode->RecordsView(), V.get());
  S.List()->PersistDeleteRecords({RecordsRangeVx(0, 2099)});
  for (Integer I = 0; I < 1500; ++I) Add(5000 + I, "y", I % 5);
  // Some 900 old records, with Kept as the last of them, now stand before the 1500 new ones. The
  // middle of the list therefore falls among the new ones, and Kept is not deleted.
  for (Integer I = 0; I < 40; ++I) S.List()->DeleteRecord(S.List()->Count() / 2);
  // Changes the sort key, so Kept moves within the view. Its node has to move along and not be
  // replaced.
  Edit(Kept, 2, 0);
  EXPECT_EQ(V->NodeOfRec(Kept), KeptNode);
  EXPECT_EQ(V->RecordView(V->IndexOfRec(Kept)), KeptNode);
  ASSERT_NO_FATAL_FAILURE(ExpectIndexesAgree());
  // One node for each record in the store, hidden ones included.
  EXPECT_EQ(V->SortedListItemCount(), S.List()->Count());
  for (Integer I = 1; I < V->Count(); ++I) EXPECT_LE(V->Value(I - 1, 2).AsInteger(), V->Value(I, 2).AsInteger());
  V->SetSortOrder("");
  for (Integer P = 0; P < V->SortedListItemCount(); ++P) ASSERT_EQ(V->SortedListItem(P)->Rec(), S.List()->Rec(P));
}

// Two stores number their records alike: a view moved from one to the other
// must not take the first store's nodes for the second's records.
TEST_F(View, MovedToAnotherStoreTheViewHoldsOnlyThatStoresRecords) {
  for (Integer I = 0; I < 6; ++I) Add(I, "a", I);
  V->SetSortOrder("Qty DESC");
  V->SetOnCalcLookupBuffer([](TMemoryRecordVx* R, TMemRecViewVx* N) {
    // Replaces the content where appending would add to it, so the buffer holds exactly one value
    // however often the handler runs.
    N->LookupBuffer().assign(1, R->GetDataValue(0, dvvValueVx));
  });
  // The nodes were made before the handler was set, so their buffers are filled now. A buffer
  // carried over to the other store would show an id below 100.
  V->UpdateAllLookupBuffer();
  // A local store that is destroyed before the fixture's view. The test therefore moves the view
  // off it again before it ends.
  TStoreFixture Other;
  Other.Add<TMTNumericDataFieldVx>("Id")->SetNumericDataType(fdtIntegerVx);
  Other.Add<TMTStringDataFieldVx>("Name");
  Other.Add<TMTNumericDataFieldVx>("Qty")->SetNumericDataType(fdtIntegerVx);
  // Qty falls as the ids rise, so the order Qty DESC, which the view keeps across the change of
  // store, gives 100 to 103.
  for (Integer I = 0; I < 4; ++I) Other.Append({100 + I, "b", 10 - I});
  V->SetMemTableData(Other.Store.get());
  ASSERT_EQ(V->Count(), 4);
  for (Integer I = 0; I < V->Count(); ++I) {
    TMemRecViewVx* N = V->RecordView(I);
    EXPECT_EQ(N->Rec()->RecordsList(), Other.List());
    ASSERT_EQ(N->LookupBuffer().size(), 1u);
    EXPECT_EQ(N->LookupBuffer()[0].AsInteger(), N->Rec()->GetDataValue(0, dvvValueVx).AsInteger());
  }
  EXPECT_EQ(Ids(), (std::vector<Integer>{100, 101, 102, 103}));
  // A record of the first store must not be found through a number it shares with one of the
  // second store.
  EXPECT_EQ(V->NodeOfRec(S.List()->Rec(0)), nullptr);
  EXPECT_EQ(V->IndexOfRec(S.List()->Rec(0)), -1);
  V->SetMemTableData(S.Store.get());
  EXPECT_EQ(Ids(), (std::vector<Integer>{5, 4, 3, 2, 1, 0}));
  ExpectIndexesAgree();
  V->SetMemTableData(nullptr);
  EXPECT_EQ(V->Count(), 0);
  EXPECT_EQ(V->SortedListItemCount(), 0);
}

// A slot left empty by a merge that is not packed yet stands in the sorted
// list without a record and never in the view.
TEST_F(View, EmptySlotsOfAMergeStayOutOfTheView) {
  S.List()->SetCachedUpdates(true);
  for (Integer I = 0; I < 5; ++I) Add(I, "x");
  // Merges the five inserts first, so that the two deletes below are the only changes left to
  // merge.
  S.List()->MergeChangeLog();
  V->SetSortOrder("Id DESC");
  // Under cached updates the marked record keeps its slot and the positions do not shift, so the
  // second call really hits id 3.
  S.List()->DeleteRecord(1);
  S.List()->DeleteRecord(3);
  // Includes deleted records, so all five are in view and the two marked ones can be seen to leave
  // it.
  V->SetStatusFilter(TUpdateStatusSetVx{usUnmodified, usModified, usInserted, usDeleted});
  ASSERT_EQ(V->Count(), 5);
  // Merges single records directly, without the packing that would close the gaps, which leaves
  // slots 1 and 3 empty.
  S.List()->Rec(1)->InernalMergeChanges(false);
  S.List()->Rec(3)->InernalMergeChanges(false);
  V->RefreshFilteredRecsList(true);
  EXPECT_EQ(Ids(), (std::vector<Integer>{4, 2, 0}));
  EXPECT_EQ(V->SortedListItemCount(), 5);
  Integer Empty = 0;
  // Adds 1 for each node that has no record.
  for (Integer P = 0; P < V->SortedListItemCount(); ++P) Empty += V->SortedListItem(P)->Rec() == nullptr;
  EXPECT_EQ(Empty, 2);
  S.List()->CleanupChangedRecs();
  // Packing removes the empty slots. After the refresh the sorted list shrinks from 5 nodes to 3,
  // while the view shows the same ids as before.
  S.List()->PackRecList();
  V->RefreshFilteredRecsList(true);
  EXPECT_EQ(Ids(), (std::vector<Integer>{4, 2, 0}));
  EXPECT_EQ(V->SortedListItemCount(), 3);
  ExpectIndexesAgree();
}

// ---------------------------------------------------------------------------
// One-field aggregates

TEST_F(View, FieldAggregatesLeaveNullsOut) {
  struct TCase {
    std::vector<Variant> Qty;
    const char* Func;
    Variant Expected;
  };
  // For 1, Null and 3 the average is 4 / 2 = 2, as the Null counts neither in the sum nor in the
  // number of values. With no values at all, SUM and COUNT give 0 while MIN and AVG give Null.
  const TCase Cases[] = {
      {{1, Null(), 3}, "SUM", 4},         {{1, Null(), 3}, "COUNT", 2},      {{1, Null(), 3}, "AVG", 2.0},
      {{1, Null(), 3}, "MIN", 1},         {{1, Null(), 3}, "MAX", 3},        {{Null(), 5, 2}, "MIN", 2},
      {{Null(), Null()}, "MIN", Null()},  {{Null(), Null()}, "SUM", 0},     {{Null(), Null()}, "AVG", Null()},
      {{}, "AVG", Null()},                {{}, "COUNT", 0},                  {{2, Null(), 4}, "AVG", 3.0},
  };
  for (const TCase& C : Cases) {
    S.List()->Clear();
    Integer Id = 0;
    for (const Variant& Q : C.Qty) Add(++Id, "x", Q);
    SCOPED_TRACE(::testing::Message() << C.Func << " over " << C.Qty.size());
    Variant Got = V->CalcAggrFieldFunc("Qty", C.Func);
    // An expected Null is checked by itself, since comparing the results as numbers would not tell
    // it from a number.
    if (VarIsNull(C.Expected))
      EXPECT_TRUE(VarIsNull(Got));
    else
      EXPECT_EQ(Got.AsDouble(), C.Expected.AsDouble());
  }
  // The last case left three records, one of them with a Null Qty. "*" counts records, so the
  // result is 3 where COUNT over Qty would give 2.
  EXPECT_EQ(V->CalcAggrFieldFunc("*", "COUNT").AsInteger(), 3);
  S.List()->Clear();
  EXPECT_EQ(V->CalcAggrFieldFunc("*", "COUNT").AsInteger(), 0);
}

TEST_F(View, FieldAggregateErrors) {
  struct TCase {
    const char* Field;
    const char* Func;
    const char* Message;
  } Cases[] = {
      {"Nope", "SUM", "Invalid field name: Nope"},
      {"", "SUM", "Invalid field name: "},
      {"Qty", "MEDIAN", "Unsupported aggrigate function: MEDIAN"},
  };
  for (auto& C : Cases) {
    try {
      V->CalcAggrFieldFunc(C.Field, C.Func);
      // Unlike FAIL, this notes the failure without leaving the function, so the other cases still
      // run.
      ADD_FAILURE() << C.Message;
    } catch (const Exception& E) {
      // The whole message is compared, so its wording has to match letter for letter, including
      // the name that was passed in.
      EXPECT_EQ(E.Message(), C.Message);
    }
  }
}

}  // namespace
}  // namespace vx
