// The record tree of a view in tree mode.

#include <gtest/gtest.h>

#include "memtable/MemTableViewsVx.h"
#include "memtable/tests/MemTableTestUtil.h"

namespace vx {
namespace {

using mttest::TStoreFixture;

// Runs each tree test without and with an active key index over Id.
class Tree : public ::testing::TestWithParam<bool> {
 protected:
  // The parameter decides whether an active index over Id exists. Expectations are the same either
  // way, so the index may change how a parent is found but not the tree that results. The view is
  // attached before any record is added, and the handler keeps every notification with its index
  // for tests that check them.
  void SetUp() override {
    S.Add<TMTNumericDataFieldVx>("Id")->SetNumericDataType(fdtIntegerVx);
    S.Add<TMTNumericDataFieldVx>("Parent")->SetNumericDataType(fdtIntegerVx);
    S.Add<TMTStringDataFieldVx>("Name");
    if (GetParam()) {
      TMTIndexVx* I = S.List()->Indexes()->Add();
      I->SetFields("Id");
      I->SetActive(true);
    }
    V.SetMemTableData(S.Store.get());
    // The shapes below are read from the rows, so every node starts expanded.
    V.MemoryTreeList()->SetDefaultNodeExpanded(true);
    V.SetTreeViewKeyFieldName("Id");
    V.SetTreeViewRefParentFieldName("Parent");
    V.SetOnViewDataEvent([this](TMemoryRecordVx*, Integer I, TRecordsListNotification A) { Events.push_back({I, A}); });
  }
  TMemoryRecordVx* Add(Integer Id, const Variant& Parent, const String& Name = "n") {
    return S.Append({Id, Parent, Name});
  }
  // The rows are added while the view is still flat, so the tree is built in one go by the last
  // call. The full check is off unless a test asks for it, unlike the table's default, and it has
  // to be set before that build.
  void Load(std::initializer_list<std::pair<Integer, Integer>> Rows, bool FullBuildCheck = false) {
    for (auto [Id, Parent] : Rows) Add(Id, Parent);
    V.MemoryTreeList()->SetFullBuildCheck(FullBuildCheck);
    V.SetViewAsTreeList(true);
  }
  static void Edit(TMemoryRecordVx* R, Integer Field, const Variant& Value) {
    R->Edit();
    R->SetDataValue(Field, dvvValueVx, Value);
    R->Post();
  }
  // The tree as "1(2(3),4),5"; invisible nodes are left out when Visible.
  String Shape(TBaseTreeNodeVx* Node = nullptr, bool VisibleOnly = false) const {
    // The root is no record and contributes no id; it just starts the walk. Recursive calls pass a
    // real node, so they do not start over here. With VisibleOnly a hidden node is skipped
    // together with everything below it.
    if (!Node) Node = V.MemoryTreeList()->Root();
    String R;
    for (Integer I = 0; I < Node->Count(); ++I) {
      auto* C = static_cast<TMemRecTreeNodeVx*>(Node->Items(I));
      if (VisibleOnly && !C->Visible()) continue;
      if (!R.empty()) R += ",";
      R += std::to_string(C->Rec()->GetDataValue(0, dvvValueVx).AsInteger());
      const String Below = Shape(C, VisibleOnly);
      if (!Below.empty()) R += "(" + Below + ")";
    }
    return R;
  }
  static String Ids(const std::vector<TMemRecTreeNodeVx*>& List) {
    String R;
    for (TMemRecTreeNodeVx* N : List) R += (R.empty() ? "" : ",") + std::to_string(N->Rec()->GetDataValue(0, dvvValueVx).AsInteger());
    return R;
  }
  // The declaration order matters: members are destroyed in reverse, so the view goes first, while
  // the store it is attached to and the list its handler writes to still exist.
  TStoreFixture S;
  std::vector<std::pair<Integer, TRecordsListNotification>> Events;
  TRecordsViewVx V{nullptr};
};

TEST_P(Tree, ParentsFromKeys) {
  // Parent 99 does not exist and record 6 names itself, so 5 and 6 become roots. Record 7 is
  // stored last but belongs to 3, so the flat list, which runs depth first, shows it right after
  // 3. Index 7 is one past the last row and gives null.
  Load({{1, 0}, {2, 1}, {3, 2}, {4, 1}, {5, 99}, {6, 6}, {7, 3}});
  EXPECT_EQ(Shape(), "1(2(3(7)),4),5,6");
  EXPECT_EQ(V.Count(), 7);
  EXPECT_EQ(Ids(V.MemoryTreeList()->FlatListItems()), "1,2,3,7,4,5,6");
  for (Integer I = 0; I < V.Count(); ++I) EXPECT_EQ(V.IndexOfRec(V.Rec(I)), I);
  EXPECT_EQ(V.Rec(7), nullptr);
  EXPECT_EQ(V.RecordView(2)->Rec(), V.Rec(2));
}

TEST_P(Tree, ChildrenBeforeParents) {
  // Without the full check a record whose parent comes later in the list stays a root, as 11, 21
  // and 12 do here. The view leaves tree mode and enters it again so that the tree is built anew
  // with the check on.
  Load({{11, 1}, {21, 2}, {12, 1}, {1, 0}, {2, 0}});
  EXPECT_EQ(Shape(), "11,21,12,1,2");
  V.SetViewAsTreeList(false);
  V.MemoryTreeList()->SetFullBuildCheck(true);
  V.SetViewAsTreeList(true);
  EXPECT_EQ(Shape(), "1(11,12),2(21)");
}

TEST_P(Tree, SiblingsFollowRecordsListOrderAfterAnInsert) {
  Load({{1, 0}, {2, 1}, {4, 1}});
  auto R = S.List()->NewRecord();
  R->SetDataValue(0, dvvValueVx, 3);
  R->SetDataValue(1, dvvValueVx, 1);
  // Position 2 lies between records 2 and 4, and the new node has to land there among its
  // siblings, not at their end.
  S.List()->InsertRecord(2, std::move(R));
  EXPECT_EQ(Shape(), "1(2,3,4)");
}

TEST_P(Tree, ReparentingMovesTheSubtreeAndRefusesLoops) {
  Load({{1, 0}, {2, 1}, {3, 2}, {4, 0}});
  TMemoryRecordVx* Two = S.List()->Rec(1);
  // Record 2 moves from 1 to 4 and brings 3 along. That makes 3 a descendant of 4, so giving 4 the
  // parent 3 below would close a loop.
  Edit(Two, 1, 4);
  EXPECT_EQ(Shape(), "1,4(2(3))");
  TMemoryRecordVx* Four = S.List()->Rec(3);
  Events.clear();
  Four->Edit();
  Four->SetDataValue(1, dvvValueVx, 3);
  try {
    Four->Post();
    ADD_FAILURE() << "no error";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "Reference-loop found");
  }
  // The refused Post leaves the record in editing; Cancel brings back its old parent 0. Neither
  // step may reach the view's listeners.
  Four->Cancel();
  EXPECT_EQ(Four->GetDataValue(1, dvvValueVx).AsInteger(), 0);
  EXPECT_EQ(Shape(), "1,4(2(3))");
  EXPECT_TRUE(Events.empty());
  EXPECT_FALSE(V.MemoryTreeList()->CheckReferenceLoop(Four, 1));
  EXPECT_TRUE(V.MemoryTreeList()->CheckReferenceLoop(Four, 2));
  // A record naming its own key is not counted as a loop; such a record simply becomes a root.
  EXPECT_FALSE(V.MemoryTreeList()->CheckReferenceLoop(Four, 4));
}

TEST_P(Tree, DeletingAParentMakesItsChildrenRoots) {
  Load({{1, 0}, {2, 1}, {3, 2}, {4, 1}, {5, 0}});
  S.List()->DeleteRecord(0);
  EXPECT_EQ(Shape(), "2(3),4,5");
  // Another record with the deleted key takes the children.
  Add(7, 5);
  Add(8, 7);
  // Two records now have key 7, and 8 stays with the first. Deleting that one, at position 4,
  // hands 8 to the second instead of making it a root.
  Add(7, 0);
  EXPECT_EQ(Shape(), "2(3),4,5(7(8)),7");
  S.List()->DeleteRecord(4);
  EXPECT_EQ(Shape(), "2(3),4,5,7(8)");
}

TEST_P(Tree, ADestroyedNodeEmptiesTheInsertedNodeStack) {
  Load({{1, 0}, {2, 1}});
  Add(3, 2);
  ASSERT_FALSE(V.MemoryTreeList()->InsertedNodes().empty());
  // The record deleted is the one just added, whose node is on the stack. An entry left behind
  // would point to a destroyed node when the next record comes in.
  S.List()->DeleteRecord(2);
  EXPECT_TRUE(V.MemoryTreeList()->InsertedNodes().empty());
  Add(4, 2);
  EXPECT_EQ(Shape(), "1(2(4))");
}

TEST_P(Tree, ANodeSortsItsOwnChildren) {
  Load({{1, 0}, {2, 1}, {3, 1}, {4, 1}});
  TMemRecTreeNodeVx* One = V.MemoryTreeList()->NodeOfRec(S.List()->Rec(0));
  One->SortByFields("Id DESC");  // no parser: nothing happens
  EXPECT_EQ(Shape(), "1(2,3,4)");
  V.SetOnParseOrderByStr([](const String& Text) -> std::unique_ptr<TObject> {
    auto L = std::make_unique<TOrderByList>();
    return Text.find("DESC") != String::npos ? std::move(L) : nullptr;
  });
  // The parsed order arrives as P, and its mere presence reverses the comparison of records-list
  // positions: 2,3,4 become 4,3,2. The list of showing rows has to follow the new order as well.
  V.SetOnCompareTreeNode([](TBaseTreeNodeVx* A, TBaseTreeNodeVx* B, TObject* P) {
    const Integer D = static_cast<TMemRecTreeNodeVx*>(A)->Rec()->Index() - static_cast<TMemRecTreeNodeVx*>(B)->Rec()->Index();
    return P ? -D : D;
  });
  One->SortByFields("Id DESC");
  EXPECT_EQ(Shape(), "1(4,3,2)");
  EXPECT_EQ(Ids(V.MemoryTreeList()->VisibleExpandedItems()), "1,4,3,2");
}

TEST_P(Tree, SortOrderSortsSiblings) {
  const struct {
    Integer Id, Parent;
    const char* Name;
  } Rows[] = {{1, 0, "b"}, {2, 1, "z"}, {3, 1, "m"}, {4, 0, "a"}, {5, 1, "c"}};
  for (auto& R : Rows) Add(R.Id, R.Parent, R.Name);
  V.SetOnCompareRecords([](TMemoryRecordVx* A, TMemoryRecordVx* B, TObject* P) {
    // As the data set's comparison: the order's keys, then records-list positions.
    auto* L = static_cast<TOrderByList*>(P);
    if (!L || L->Count() == 0) return A->Index() - B->Index();
    const String X = A->GetDataValue(2, dvvValueVx).AsString(), Y = B->GetDataValue(2, dvvValueVx).AsString();
    return X == Y ? A->Index() - B->Index() : (X < Y ? -1 : 1);
  });
  V.SetViewAsTreeList(true);
  V.SetSortOrder("Name");
  EXPECT_EQ(Shape(), "4,1(5,3,2)");
  // Names sort the children of 1 as c, m, z, that is 5,3,2. The new "d" goes between c and m, and
  // renaming 2 from "z" to "a" moves it to the front, both without another SetSortOrder.
  Add(6, 1, "d");
  EXPECT_EQ(Shape(), "4,1(5,6,3,2)");
  Edit(S.List()->Rec(1), 2, "a");  // 2 moves to the front of its siblings
  EXPECT_EQ(Shape(), "4,1(2,5,6,3)");
  V.SetSortOrder("");
  EXPECT_EQ(Shape(), "1(2,3,5,6),4");
}

TEST_P(Tree, MovesAndInsertsThroughTheViewKeepRecordsListOrder) {
  Load({{1, 0}, {2, 1}, {3, 1}, {4, 0}});
  // Record 3 goes from position 2 to 1, which makes the list 1,3,2,4. The tree's rows then run in
  // the same order.
  S.List()->Move(2, 1);
  EXPECT_EQ(Shape(), "1(3,2),4");
  // Right after the record shown at view index 1 (3), that is records-list position 2.
  auto R = V.NewRecord();
  R->SetDataValue(0, dvvValueVx, 5);
  R->SetDataValue(1, dvvValueVx, 1);
  V.InsertRecord(2, std::move(R));
  EXPECT_EQ(S.List()->Rec(2)->GetDataValue(0, dvvValueVx).AsInteger(), 5);
  EXPECT_EQ(Shape(), "1(3,5,2),4");
  V.DeleteRecord(1);
  EXPECT_EQ(Shape(), "1(5,2),4");
  EXPECT_THROW(V.DeleteRecord(9), EListError);
}

// An index past the tree's rows is an error for the value and record
// operations too, not a null record read through.
TEST_P(Tree, ValueAtMissingIndexRaises) {
  Load({{1, 0}, {2, 1}});
  EXPECT_EQ(V.Value(1, 0).AsInteger(), 2);
  EXPECT_THROW(V.Value(5, 0), EListError);
  EXPECT_THROW(V.SetValue(5, 0, 7), EListError);
  EXPECT_THROW(V.OldRecVals(-1), EListError);
  EXPECT_THROW(V.RevertRecord(5), EListError);
  EXPECT_THROW(V.RefreshRecord(5, nullptr), EListError);
  EXPECT_EQ(Shape(), "1(2)");
}

TEST_P(Tree, EveryChangeEndsInOneListChanged) {
  Load({{1, 0}, {2, 1}});
  // The steps build on each other: record 3, added first, is the one moved under 2, and then
  // record 1 is deleted. That deletion also turns 2 into a root, yet the view must send a single
  // event for it.
  struct {
    const char* What;
    std::function<void()> Do;
  } Steps[] = {
      {"add", [&] { Add(3, 1); }},
      {"change", [&] { Edit(S.List()->Rec(2), 1, 2); }},
      {"delete", [&] { S.List()->DeleteRecord(0); }},
      {"list change", [&] { S.List()->Clear(); }},
  };
  for (auto& St : Steps) {
    Events.clear();
    St.Do();
    ASSERT_EQ(Events.size(), 1u) << St.What;
    EXPECT_EQ(Events[0].first, -1) << St.What;
    EXPECT_EQ(Events[0].second, rlnListChangedVx) << St.What;
  }
}

TEST_P(Tree, AFilteredGrandchildKeepsItsAncestorsVisible) {
  Load({{1, 0}, {2, 1}, {3, 2}, {4, 2}, {5, 0}});
  // Just record 3 passes the filter, but 1 and 2 stay visible so that it can be reached; its
  // sibling 4 is hidden.
  V.SetOnFilterRecord([](TMemoryRecordVx* R, TBaseTreeNodeVx*) { return R->GetDataValue(0, dvvValueVx).AsInteger() == 3; });
  V.RefreshFilteredRecsTreeList();
  EXPECT_EQ(Shape(nullptr, true), "1(2(3))");
  EXPECT_EQ(V.Count(), 3);
  // With this off, the children of a node that passes are shown without being tested themselves.
  // Record 2 passes, so 3 and 4 appear although the filter rejects them.
  V.MemoryTreeList()->SetFilterNodeIfParentVisible(false);
  V.SetOnFilterRecord([](TMemoryRecordVx* R, TBaseTreeNodeVx*) { return R->GetDataValue(0, dvvValueVx).AsInteger() == 2; });
  V.RefreshFilteredRecsTreeList();
  EXPECT_EQ(Shape(nullptr, true), "1(2(3,4))");
}

TEST_P(Tree, CollapsingHidesDescendantsOnlyFromTheExpandedList) {
  Load({{1, 0}, {2, 1}, {3, 2}, {4, 0}});
  TMemoryTreeListVx* T = V.MemoryTreeList();
  // The tree keeps two lists: visible nodes, which the filter decides, and those that also have no
  // collapsed ancestor. Count() and IndexOfRec follow the second, so record 4 gets index 1 and
  // hidden record 2 gets -1, while AccountableItemsCount follows the first.
  T->Collapse(T->NodeOfRec(S.List()->Rec(0)), false);
  EXPECT_EQ(Ids(T->VisibleExpandedItems()), "1,4");
  EXPECT_EQ(Ids(T->VisibleItems()), "1,2,3,4");
  EXPECT_EQ(V.Count(), 2);
  EXPECT_EQ(V.AccountableItemsCount(), 4);
  EXPECT_EQ(V.IndexOfRec(S.List()->Rec(1)), -1);
  EXPECT_EQ(V.IndexOfRec(S.List()->Rec(3)), 1);
}

// The one-field aggregate counts what the expression evaluator counts: the
// records under a collapsed node as well.
TEST_P(Tree, OneFieldAggregatesCountCollapsedRecords) {
  Load({{1, 0}, {2, 1}, {3, 2}, {4, 0}});
  TMemoryTreeListVx* T = V.MemoryTreeList();
  T->Collapse(T->NodeOfRec(S.List()->Rec(0)), false);
  ASSERT_EQ(V.Count(), 2);
  EXPECT_EQ(V.CalcAggrFieldFunc("*", "COUNT").AsInteger(), 4);
  // 1+2+3+4 gives 10; the two showing rows alone would give 5. MAX would be 4 either way, so COUNT
  // and SUM are what tell the cases apart.
  EXPECT_EQ(V.CalcAggrFieldFunc("Id", "SUM").AsInteger(), 10);
  EXPECT_EQ(V.CalcAggrFieldFunc("Id", "MAX").AsInteger(), 4);
  TDataSetExprParserVx P(nullptr, dsptAggregateVx);
  P.ParseExpression("SUM(1)");
  EXPECT_EQ(P.CalcAggregateValue(&V).AsInteger(), 4);
}

TEST_P(Tree, DepthBeyondTheTreeLimitPropagates) {
  Load({{1, 0}});
  // Records 1, 2 and 3 fill levels 1 to 3, so 4 would need a fourth. The error has to come out of
  // the append itself, not be swallowed while the view is being notified.
  V.MemoryTreeList()->SetMaxLevel(3);
  Add(2, 1);
  Add(3, 2);
  EXPECT_THROW(Add(4, 3), Exception);
}

TEST_P(Tree, LeavingTreeModeEmptiesTheTree) {
  Load({{1, 0}, {2, 1}});
  V.SetViewAsTreeList(false);
  EXPECT_EQ(V.MemoryTreeList()->Root()->Count(), 0);
  EXPECT_EQ(V.Count(), 2);
  EXPECT_EQ(V.Rec(1)->GetDataValue(0, dvvValueVx).AsInteger(), 2);
}

TEST_P(Tree, DefaultNodeHasChildrenMarksNewNodesUntilRealChildrenAnswer) {
  Load({{1, 0}, {2, 1}, {3, 0}});
  TMemoryTreeListVx* T = V.MemoryTreeList();
  // Looks the node up on each call, because leaving tree mode below destroys the nodes and a kept
  // pointer would dangle.
  auto Node = [&](Integer Pos) { return T->NodeOfRec(S.List()->Rec(Pos)); };
  auto Marks = [&](Integer Pos) {
    return std::pair{Node(Pos)->NodeHasChildren(), Node(Pos)->NodeHasVisibleChildren()};
  };
  EXPECT_FALSE(T->DefaultNodeHasChildren());
  EXPECT_EQ(Marks(2), std::pair(false, false));
  EXPECT_EQ(Marks(0), std::pair(true, true));
  T->SetDefaultNodeHasChildren(true);
  EXPECT_EQ(Marks(2), std::pair(false, false)) << "nodes made earlier keep theirs";
  Add(4, 0);
  EXPECT_EQ(Marks(3), std::pair(true, true));
  V.SetViewAsTreeList(false);
  V.SetViewAsTreeList(true);
  EXPECT_EQ(Marks(2), std::pair(true, true)) << "a rebuild makes every node anew";
  // Once a node has children, they answer: all hidden means none visible.
  V.SetOnFilterRecord([](TMemoryRecordVx* R, TBaseTreeNodeVx*) { return R->GetDataValue(0, dvvValueVx).AsInteger() != 2; });
  V.RefreshFilteredRecsTreeList();
  EXPECT_EQ(Marks(0), std::pair(true, false));
  // The mark can be given and taken per node.
  Node(2)->SetNodeHasVisibleChildren(false);
  EXPECT_EQ(Marks(2), std::pair(false, false));
  Node(2)->SetNodeHasChildren(true);
  EXPECT_EQ(Marks(2), std::pair(true, true));
}

TEST_P(Tree, ReplacingAParentKeepsItsSubtreeUnderTheReplacement) {
  Load({{1, 0}, {2, 1}, {3, 2}, {4, 0}}, true);
  auto New = S.List()->NewRecord();
  New->SetDataValue(0, dvvValueVx, 1);
  New->SetDataValue(1, dvvValueVx, 0);
  TMemoryRecordVx* NewP = New.get();
  TMemoryRecordVx* Old = V.Rec(0);
  Events.clear();
  // The replacement reaches the tree as a delete followed by an add, hence two events. In between,
  // node 2 has lost its parent, and the arriving record with key 1 takes it back with its subtree.
  // Back owns the old record, so Old stays valid for the lookup below.
  std::unique_ptr<TMemoryRecordVx> Back = V.SetRec(0, std::move(New));
  EXPECT_EQ(Back.get(), Old);
  EXPECT_EQ(Shape(), "1(2(3)),4");
  EXPECT_EQ(V.Rec(0), NewP);
  EXPECT_EQ(V.MemoryTreeList()->NodeOfRec(Old), nullptr);
  EXPECT_EQ(Events.size(), 2u) << "one list change per incoming delete and add";
  for (const auto& E : Events) EXPECT_EQ(E, std::pair(-1, rlnListChangedVx));
  EXPECT_EQ(V.Rec(9), nullptr);
  EXPECT_THROW(V.SetRec(9, S.List()->NewRecord()), EListError);
}

INSTANTIATE_TEST_SUITE_P(KeyIndex, Tree, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& I) { return I.param ? "Indexed" : "Searched"; });

}  // namespace
}  // namespace vx
