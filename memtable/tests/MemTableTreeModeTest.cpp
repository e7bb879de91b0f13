// The in-memory table in tree view mode: settings, expanding and collapsing
// with their events, the grids' tree questions and searching the tree.

#include <gtest/gtest.h>

#include "memtable/MemTableVx.h"

namespace vx {
namespace {

// A table whose loading from a form the tests can start.
struct TLoadableTable : TMemTableVx {
  using TMemTableVx::TMemTableVx;
  using TComponent::Loading;
};

// 1 Root1 ─ 2 Child ─ 3 ABC
// 4 Root2 ─ 5 Other
class TTreeTable : public ::testing::Test {
 protected:
  std::unique_ptr<TLoadableTable> T = std::make_unique<TLoadableTable>(nullptr);

  // Builds the flat table the tests start from. Parent holds the Id of the parent record, and 0
  // matches no Id, so records 1 and 4 become roots. The tree gets its two field names but is not
  // activated here, so a test can still change settings or install handlers before any node is
  // made.
  void SetUp() override {
    TMTDataStructVx* S = T->MemTableData()->DataStruct();
    for (const char* N : {"Id", "Parent"}) {
      auto* F = S->CreateField<TMTNumericDataFieldVx>();
      F->SetFieldName(N);
      F->SetNumericDataType(fdtIntegerVx);
    }
    auto* Name = S->CreateField<TMTStringDataFieldVx>();
    Name->SetFieldName("Name");
    Name->SetSize(20);
    T->Open();
    T->AppendRecord({1, 0, "Root1"});
    T->AppendRecord({2, 1, "Child"});
    T->AppendRecord({3, 2, "ABC"});
    T->AppendRecord({4, 0, "Root2"});
    T->AppendRecord({5, 4, "Other"});
    T->TreeList()->SetKeyFieldName("Id");
    T->TreeList()->SetRefParentFieldName("Parent");
  }
  // First puts the cursor on record 1. Tests rely on that when they read Id() or address the
  // current node right after this call.
  void Activate() {
    T->TreeList()->SetActive(true);
    T->First();
  }
  Integer Id() const { return T->FieldByName("Id")->AsInteger(); }
  // The ids of the rows, in row order.
  String Rows() {
    String R;
    for (Integer I = 0; I < T->InstantReadRowCount(); ++I) {
      T->InstantReadEnter(I);
      R += (R.empty() ? "" : ",") + std::to_string(Id());
      T->InstantReadLeave();
    }
    return R;
  }
  // Uses the table's own Locate, not TreeList()->Locate, which opens collapsed ancestors. The
  // callers ask for records whose rows are already showing.
  bool GoTo(Integer AId) { return T->Locate("Id", AId, {}); }
};

TEST_F(TTreeTable, SettingsAndTheirDefaults) {
  TMemTableTreeListVx* L = T->TreeList();
  EXPECT_FALSE(L->Active());
  EXPECT_FALSE(L->DefaultNodeExpanded());
  EXPECT_FALSE(L->DefaultNodeHasChildren());
  EXPECT_TRUE(L->FullBuildCheck());
  EXPECT_TRUE(L->FilterNodeIfParentVisible());
  EXPECT_FALSE(T->MemTableIsTreeList());
  Activate();
  EXPECT_TRUE(L->Active());
  EXPECT_TRUE(T->MemTableIsTreeList());
  // New nodes start collapsed: only the top level shows.
  EXPECT_EQ(Rows(), "1,4");
  L->SetActive(false);
  EXPECT_EQ(Rows(), "1,2,3,4,5");
}

// During loading Active() already answers true while the view stays flat; Loaded() then carries
// the setting over to the view. Code that needs the mode in effect has to ask the view. Afterwards
// RecordCount is 2, because both roots are collapsed.
TEST_F(TTreeTable, ActiveStoredInAFormWaitsForTheEndOfLoading) {
  T->Loading();
  T->TreeList()->SetActive(true);
  EXPECT_TRUE(T->TreeList()->Active());
  EXPECT_FALSE(T->RecordsView()->ViewAsTreeList());
  T->Loaded();
  EXPECT_TRUE(T->RecordsView()->ViewAsTreeList());
  EXPECT_EQ(T->RecordCount(), 2);
}

TEST_F(TTreeTable, FullExpandAndFullCollapse) {
  Activate();
  T->TreeList()->FullExpand();
  EXPECT_EQ(Rows(), "1,2,3,4,5");
  ASSERT_TRUE(GoTo(3));
  Integer Scrolls = 0;
  // The handler is installed after GoTo, so the count covers the collapse alone. The climb from
  // record 3 past 2 to 1 has to be reported as one scroll, not one per level.
  T->SetAfterScroll([&](TDataSet*) { ++Scrolls; });
  T->TreeList()->FullCollapse();
  EXPECT_EQ(Rows(), "1,4");
  EXPECT_EQ(T->RecordCount(), 2);
  EXPECT_EQ(Scrolls, 1);
  // The cursor went up to the top-level ancestor of its hidden record.
  EXPECT_EQ(Id(), 1);
  T->Last();
  // RecNo counts the showing rows, so record 4, the fourth in the table, is number 2 here.
  EXPECT_EQ(T->RecNo(), 2);
  EXPECT_EQ(Id(), 4);
}

TEST_F(TTreeTable, TheCursorKeepsItsRecordWhenRowsAboveAppear) {
  Activate();
  T->Last();
  ASSERT_EQ(Id(), 4);
  // Row 0 is node 1. Opening it puts node 2 between the two roots, so record 4 goes from row
  // number 2 to 3 and stays current. The result -1 tells the caller that the cursor did not change
  // its record.
  EXPECT_EQ(T->IMemTableSetTreeNodeExpanded(0, true), -1);
  EXPECT_EQ(Rows(), "1,2,4");
  EXPECT_EQ(Id(), 4);
  EXPECT_EQ(T->RecNo(), 3);
}

TEST_F(TTreeTable, CollapsingTheParentOfTheCurrentRecordThroughAGrid) {
  Activate();
  T->TreeList()->FullExpand();
  ASSERT_TRUE(GoTo(3));
  // Row 3 is node 4, unrelated to the current record.
  EXPECT_EQ(T->IMemTableSetTreeNodeExpanded(3, false), -1);
  EXPECT_EQ(Id(), 3);
  // Row 0 is node 1, the grandparent: the grid goes to its row.
  EXPECT_EQ(T->IMemTableSetTreeNodeExpanded(0, false), 1);
  EXPECT_EQ(Id(), 1);
  EXPECT_EQ(Rows(), "1,4");
}

TEST_F(TTreeTable, NodePropertiesOfTheCurrentRecord) {
  // Where there is no node, the answers are null and -1 instead of an error. That holds in flat
  // view and during an insert; a closed table raises EDatabaseError, as the end of this test
  // shows.
  EXPECT_EQ(T->TreeNode(), nullptr);  // flat view
  EXPECT_EQ(T->TreeNodeLevel(), -1);
  EXPECT_EQ(T->TreeNodeChildCount(), -1);
  Activate();
  EXPECT_EQ(Id(), 1);
  EXPECT_EQ(T->TreeNodeLevel(), 1);
  EXPECT_TRUE(T->TreeNodeHasChildren());
  EXPECT_TRUE(T->TreeNodeHasVisibleChildren());
  EXPECT_EQ(T->TreeNodeChildCount(), 1);
  EXPECT_FALSE(T->TreeNodeExpanded());
  T->SetTreeNodeExpanded(true);
  EXPECT_TRUE(T->TreeNodeExpanded());
  EXPECT_EQ(Rows(), "1,2,4");
  T->Next();
  EXPECT_EQ(T->GetTreeNodeLevel(), 2);
  // A record being inserted has no node: the state waits in its buffer.
  T->Insert();
  EXPECT_EQ(T->TreeNode(), nullptr);
  EXPECT_EQ(T->TreeNodeChildCount(), -1);
  T->SetTreeNodeExpanded(true);
  T->SetTreeNodeHasVisibleChildren(true);
  TMTRecBuf* B = nullptr;
  ASSERT_TRUE(T->GetActiveRecBuf(B));
  EXPECT_TRUE(B->NewTreeNodeExpanded);
  EXPECT_TRUE(B->NewTreeNodeHasChildren);
  T->Cancel();
  T->Close();
  EXPECT_THROW(T->TreeNode(), EDatabaseError);
  EXPECT_THROW(T->TreeNodeLevel(), EDatabaseError);
}

TEST_F(TTreeTable, TreeLinesOfTheRowBeingRead) {
  EXPECT_EQ(T->GetNextVisibleTreeNodeLevel(), -1);  // outside tree mode
  Activate();
  T->TreeList()->FullExpand();
  // Prev and Next are the levels of the neighbouring rows, -1 past either end. The sibling columns
  // ask about the row's ancestor at level 1 or 2, the row itself included. Row 2 is node 3: its
  // level 1 ancestor is node 1, which node 4 follows, so NextSibling1 is true; its level 2
  // ancestor is node 2, an only child, so NextSibling2 is false.
  struct {
    Integer Row;
    Integer Level, Prev, Next;
    bool HasChildren, NextSibling1, PriorSibling1, NextSibling2;
  } Cases[] = {
      {0, 1, -1, 2, true, true, false, false},
      {1, 2, 1, 3, true, true, false, false},
      {2, 3, 2, 1, false, true, false, false},
      {3, 1, 3, 2, true, false, true, false},
      {4, 2, 1, -1, false, false, true, false},
  };
  for (const auto& C : Cases) {
    T->InstantReadEnter(C.Row);
    EXPECT_EQ(T->GetTreeNodeLevel(), C.Level) << C.Row;
    EXPECT_EQ(T->GetPrevVisibleTreeNodeLevel(), C.Prev) << C.Row;
    EXPECT_EQ(T->GetNextVisibleTreeNodeLevel(), C.Next) << C.Row;
    EXPECT_EQ(T->GetTreeNodeHasChields(), C.HasChildren) << C.Row;
    EXPECT_EQ(T->ParentHasNextSibling(1), C.NextSibling1) << C.Row;
    EXPECT_EQ(T->ParentHasPriorSibling(1), C.PriorSibling1) << C.Row;
    EXPECT_EQ(T->ParentHasNextSibling(2), C.NextSibling2) << C.Row;
    EXPECT_FALSE(T->ParentHasNextSibling(0));
    // After FullExpand a node with children must be expanded; a leaf passes whatever its state is.
    EXPECT_TRUE(T->GetTreeNodeExpanded() || !C.HasChildren);
    EXPECT_FALSE(T->GetTreeNodeExpanded(C.Row));
    T->InstantReadLeave();
  }
}

TEST_F(TTreeTable, ExpandingEventsInTheirOrder) {
  std::vector<String> Log;
  T->SetOnRecordsViewTreeNodeExpanding([&](TObject*, TMemRecTreeNodeVx* N, bool&) {
    Log.push_back("view expanding " + std::to_string(N->Rec()->GetDataValue(0, dvvValueVx).AsInteger()));
  });
  T->SetOnTreeNodeExpanding([&](TObject*, Integer RecNo, bool&) {
    // The fields show the node's record while the handler runs.
    Log.push_back("expanding " + std::to_string(RecNo) + " id " + std::to_string(Id()));
  });
  T->SetOnRecordsViewTreeNodeExpanded([&](TObject*, TMemRecTreeNodeVx*) { Log.push_back("expanded"); });
  T->SetOnRecordsViewTreeNodeCollapsed([&](TObject*, TMemRecTreeNodeVx*) { Log.push_back("collapsed"); });
  Activate();
  EXPECT_TRUE(Log.empty());  // building the tree reports nothing
  ASSERT_EQ(Id(), 1);
  // Row 1 is node 4, not the current record.
  T->IMemTableSetTreeNodeExpanded(1, true);
  // The view's handler is asked before the table's. Row 1 counts from 0 and the handler's RecNo
  // from 1, hence "expanding 2" for node 4. The cursor is still on record 1 afterwards.
  EXPECT_EQ(Log, (std::vector<String>{"view expanding 4", "expanding 2 id 4", "expanded"}));
  EXPECT_EQ(Id(), 1);
  Log.clear();
  // Collapsing asks no expanding handler; it is reported once it is done.
  T->IMemTableSetTreeNodeExpanded(1, false);
  EXPECT_EQ(Log, (std::vector<String>{"collapsed"}));
  // Through the table: the handler is asked, then asked again by the tree.
  Log.clear();
  // One expansion calls the table's handler twice on this path, so a handler that counts or loads
  // something has to cope with the second call.
  T->SetTreeNodeExpanded(true);
  EXPECT_EQ(Log, (std::vector<String>{"expanding 1 id 1", "view expanding 1", "expanding 1 id 1", "expanded"}));
}

TEST_F(TTreeTable, AHandlerThatForbidsKeepsTheNodeCollapsed) {
  bool Expanded = false;
  T->SetOnTreeNodeExpanding([](TObject*, Integer, bool& Allow) { Allow = false; });
  T->SetOnRecordsViewTreeNodeExpanded([&](TObject*, TMemRecTreeNodeVx*) { Expanded = true; });
  Activate();
  T->SetTreeNodeExpanded(true);
  EXPECT_FALSE(T->TreeNodeExpanded());
  // The result is -1 for a refused expansion as well as for a successful one, so a caller has to
  // look at the node or the rows to learn what happened.
  EXPECT_EQ(T->IMemTableSetTreeNodeExpanded(1, true), -1);
  EXPECT_EQ(Rows(), "1,4");
  EXPECT_FALSE(Expanded);
  // An error in a handler passes and leaves no instant read behind.
  T->SetOnTreeNodeExpanding([](TObject*, Integer, bool&) { throw Exception("refused"); });
  EXPECT_THROW(T->IMemTableSetTreeNodeExpanded(1, true), Exception);
  EXPECT_FALSE(T->InstantReadMode());
}

TEST_F(TTreeTable, NewNodesTakeTheirStateSilently) {
  Integer Asked = 0;
  T->SetOnRecordsViewTreeNodeExpanding([&](TObject*, TMemRecTreeNodeVx*, bool&) { ++Asked; });
  // Nodes take this default when they are made, so it is set before Activate builds the tree.
  // Starting out expanded is no expansion, and no handler is asked.
  T->TreeList()->SetDefaultNodeExpanded(true);
  Activate();
  EXPECT_EQ(Rows(), "1,2,3,4,5");
  EXPECT_EQ(Asked, 0);
}

TEST_F(TTreeTable, LocateSearchesCollapsedSubtrees) {
  Activate();
  ASSERT_EQ(Rows(), "1,4");
  // "ab" matches "ABC" of record 3, which lies under two collapsed nodes. The search opens nodes 1
  // and 2 so that the record gets a row; node 4 stays collapsed and 5 hidden. The found node ends
  // up expanded too, though it is a leaf.
  EXPECT_TRUE(T->TreeList()->Locate("Name", "ab", {loPartialKey, loCaseInsensitive}));
  EXPECT_EQ(Id(), 3);
  EXPECT_EQ(Rows(), "1,2,3,4");
  EXPECT_TRUE(T->TreeNodeExpanded());
  EXPECT_EQ(T->RecNo(), 3);
  // Several key fields compare exactly whatever the options.
  EXPECT_FALSE(T->TreeList()->Locate("Id;Name", VarArrayOf({5, "oth"}), {loPartialKey, loCaseInsensitive}));
  EXPECT_EQ(Id(), 3);
  EXPECT_TRUE(T->TreeList()->Locate("Id;Name", VarArrayOf({5, "Other"}), {loPartialKey}));
  EXPECT_EQ(Id(), 5);
  EXPECT_FALSE(T->TreeList()->Locate("Name", "abd", {loPartialKey}));
  EXPECT_FALSE(T->TreeList()->Locate("Name", "ab", {loPartialKey}));  // case counts
}

TEST_F(TTreeTable, ReceiversHearOfExpanding) {
  struct TReceiver : TComponent, IMTEventReceiverVx {
    TReceiver() : TComponent(nullptr) {}
    void MTViewDataEvent(Integer RowNum, TMTViewEventTypeVx Event, Integer) override {
      // Row -1 stands for the view as a whole; events that name a single row are not counted.
      if (Event == mtViewDataChangedVx && RowNum == -1) ++Changes;
    }
    Integer Changes = 0;
  } R;
  Activate();
  T->RegisterEventReceiver(&R);
  T->IMemTableSetTreeNodeExpanded(0, true);
  EXPECT_EQ(R.Changes, 1);
  // Cancelling an insert in tree mode is a complete change.
  R.Changes = 0;
  T->Insert();
  T->Cancel();
  EXPECT_EQ(R.Changes, 1);
}

TEST_F(TTreeTable, NodesSortByTheSortOrder) {
  // The order applies among siblings, not across the table. Root2 comes before Root1 and each
  // keeps its descendants below it: 4,5,1,2,3, where a flat sort by name would give 4,1,5,2,3.
  T->SetSortOrder("Name DESC");
  Activate();
  T->TreeList()->FullExpand();
  EXPECT_EQ(Rows(), "4,5,1,2,3");
}

TEST_F(TTreeTable, APostedRecordsNodeTakesTheStateGivenWhileInserting) {
  Activate();
  // Record 6 is posted without an expanded state and 7 with one. Both get Parent 0 and become
  // roots, so GoTo finds them among the showing rows.
  for (bool Expanded : {false, true}) {
    T->Append();
    T->FieldByName("Id")->SetAsInteger(Expanded ? 7 : 6);
    T->FieldByName("Parent")->SetAsInteger(0);
    EXPECT_FALSE(T->TreeNodeExpanded());
    if (Expanded) T->SetTreeNodeExpanded(true);
    T->SetTreeNodeHasVisibleChildren(true);
    T->Post();
    ASSERT_TRUE(GoTo(Expanded ? 7 : 6));
    EXPECT_EQ(T->TreeNodeExpanded(), Expanded);
    EXPECT_TRUE(T->TreeNodeHasVisibleChildren());  // marked, though it has no children yet
  }
  // Without a word the node takes the tree's defaults.
  T->TreeList()->SetDefaultNodeExpanded(true);
  T->Append();
  T->FieldByName("Id")->SetAsInteger(8);
  T->Post();
  ASSERT_TRUE(GoTo(8));
  EXPECT_TRUE(T->TreeNodeExpanded());
  EXPECT_FALSE(T->TreeNodeHasVisibleChildren());
}

}  // namespace
}  // namespace vx
