// The generic tree list: attaching, moving, extracting, levels, visibility,
// walks and sorting.

#include <gtest/gtest.h>

#include <functional>

#include "foundation/MemTreeVx.h"
#include "foundation/VexorVCL.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/tests/TestHelpers.h"
#include "platform/vcl/ComCtrls.h"

namespace vx {
namespace {

// One call of TreeChanged. For an added node OldIndex is -1 and OldParent is null; for an
// extracted one they tell the place it left.
struct TChange {
  TBaseTreeNodeVx* Node;
  TTreeListNotificationVx Operation;
  Integer OldIndex;
  TBaseTreeNodeVx* OldParent;
};

// A tree that records its structural changes.
class TRecordingTree : public TTreeListVx {
 public:
  TRecordingTree() : TTreeListVx(TBaseTreeNodeVx::StaticClass()) {}
  std::vector<TChange> Changes;

 protected:
  // Stores bare pointers and does not follow them, so an entry can still be compared but not read
  // once its node is freed.
  void TreeChanged(TBaseTreeNodeVx* Node, TTreeListNotificationVx Operation, Integer OldIndex,
                   TBaseTreeNodeVx* OldParent) override {
    Changes.push_back({Node, Operation, OldIndex, OldParent});
  }
  // Each node about to be freed, as "text<parent's text" while still in place.
  void NodeDeleting(TBaseTreeNodeVx* Node) override {
    // Reads the parent, so it depends on being called before the node is detached. A child of B
    // gives "B1<B", and a top-level node gives "<root" in place of the root's own text.
    Deleting.push_back(Node->Text() + "<" + (Node->Parent() == Root() ? String("root") : Node->Parent()->Text()));
  }

 public:
  std::vector<String> Deleting;
};

// A node class of its own, as a subsystem derives one.
class TCountedNode : public TBaseTreeNodeVx {
  VX_CLASS(TCountedNode, TBaseTreeNodeVx)
 public:
  TCountedNode() { ++Alive; }
  ~TCountedNode() override { --Alive; }
  // Shared by all nodes of the class, in whatever tree. A tree's root counts too, so an empty tree
  // accounts for one.
  static inline Integer Alive = 0;
};
VX_IMPLEMENT_CLASS(TCountedNode)

class MemTreeTest : public ::testing::Test {
 protected:
  // Three top-level nodes A, B, C; B has children B1, B2.
  void Build() {
    // A null parent means the root. Build only adds nodes, so a test that calls it again must
    // clear the tree first, or it would get a second A, B and C.
    A = T.AddChild("A", nullptr, nullptr);
    B = T.AddChild("B", nullptr, nullptr);
    C = T.AddChild("C", nullptr, nullptr);
    B1 = T.AddChild("B1", B, nullptr);
    B2 = T.AddChild("B2", B, nullptr);
    // Forgets the five additions, so that a test sees only the notifications it causes itself.
    T.Changes.clear();
  }
  // Joins the texts of the direct children in list order, such as "B1,B2". It goes by position and
  // not by the stored Index, so it shows the real order even while the indexes are stale.
  String Texts(TBaseTreeNodeVx* Parent) {
    String R;
    for (Integer I = 0; I < Parent->Count(); ++I) R += (I ? "," : "") + Parent->Items(I)->Text();
    return R;
  }
  TRecordingTree T;
  TBaseTreeNodeVx *A = nullptr, *B = nullptr, *C = nullptr, *B1 = nullptr, *B2 = nullptr;
};

TEST_F(MemTreeTest, AddChildGivesIndexesLevelsAndOneNotificationEach) {
  TBaseTreeNodeVx* N[3];
  // All three nodes have the same text, so only their pointers and indexes tell them apart.
  for (Integer I = 0; I < 3; ++I) N[I] = T.AddChild("N", nullptr, nullptr);
  for (Integer I = 0; I < 3; ++I) {
    EXPECT_EQ(N[I]->Index(), I);
    EXPECT_EQ(N[I]->Level(), 1);
    EXPECT_EQ(N[I]->Parent(), T.Root());
  }
  ASSERT_EQ(T.Changes.size(), 3u);
  for (Integer I = 0; I < 3; ++I) {
    EXPECT_EQ(T.Changes[I].Node, N[I]);
    EXPECT_EQ(T.Changes[I].Operation, tlnNodeAddedVx);
    EXPECT_EQ(T.Changes[I].OldIndex, -1);
    EXPECT_EQ(T.Changes[I].OldParent, nullptr);
  }
  EXPECT_TRUE(T.Root()->HasChildren());
}

TEST_F(MemTreeTest, AttachModes) {
  Build();
  struct TCase {
    TNodeAttachModeVx Mode;
    // A name rather than a pointer, because the nodes are freed and built again for every case.
    const char* Dest;
    const char* TopOrder;
    const char* BOrder;
    // The number of TreeChanged calls for attaching N. Modes that attach and then shift the node
    // report more than one.
    std::size_t Notifications;
  };
  // Add and AddFirst put N last or first among the siblings of Dest, the two child modes put it
  // under Dest, Insert puts it before Dest and AddAfter behind it. AddAfter on B2, the last child,
  // reports three changes, against two on B1.
  const TCase Cases[] = {
      {naAddVx, "B1", "A,B,C", "B1,B2,N", 2},
      {naAddFirstVx, "B2", "A,B,C", "N,B1,B2", 2},
      {naAddChildVx, "B", "A,B,C", "B1,B2,N", 1},
      {naAddChildFirstVx, "B", "A,B,C", "N,B1,B2", 1},
      {naInsertVx, "B2", "A,B,C", "B1,N,B2", 1},
      {naAddAfterVx, "B1", "A,B,C", "B1,N,B2", 2},
      {naAddAfterVx, "B2", "A,B,C", "B1,B2,N", 3},
      {naInsertVx, "A", "N,A,B,C", "B1,B2", 1},
  };
  for (const TCase& Case : Cases) {
    T.Clear();
    Build();
    TBaseTreeNodeVx* Dest = String(Case.Dest) == "A" ? A : String(Case.Dest) == "B" ? B : String(Case.Dest) == "B1" ? B1 : B2;
    TBaseTreeNodeVx* N = T.CreateNodeApart("N", nullptr);
    // A node made apart knows its tree but has no place in it: its index is -1 and its parent
    // null.
    EXPECT_EQ(N->Index(), -1);
    EXPECT_EQ(N->Parent(), nullptr);
    T.AddNode(N, Dest, Case.Mode, true);
    EXPECT_EQ(Texts(T.Root()), Case.TopOrder) << Case.Mode << " " << Case.Dest;
    EXPECT_EQ(Texts(B), Case.BOrder) << Case.Mode << " " << Case.Dest;
    EXPECT_EQ(T.Changes.size(), Case.Notifications) << Case.Mode << " " << Case.Dest;
    for (TChange Ch : T.Changes) EXPECT_EQ(Ch.Node, N);
    // Whatever the mode, the level is one more than the parent's, and the siblings are numbered
    // from 0 without gaps.
    EXPECT_EQ(N->Level(), N->Parent()->Level() + 1);
    for (Integer I = 0; I < N->Parent()->Count(); ++I) EXPECT_EQ(N->Parent()->Items(I)->Index(), I);
  }
}

TEST_F(MemTreeTest, TheRootTakesOnlyChildModes) {
  Build();
  // A null destination means the root, which has no siblings. Modes that place a node beside the
  // destination are passed over without an exception or a notification.
  for (TNodeAttachModeVx Mode : {naAddVx, naAddFirstVx, naInsertVx, naAddAfterVx}) {
    TBaseTreeNodeVx* N = T.CreateNodeApart("N", nullptr);
    T.AddNode(N, nullptr, Mode, true);
    EXPECT_EQ(N->Parent(), nullptr);
    EXPECT_EQ(T.Root()->Count(), 3);
    // The node was not attached, so the tree will not free it.
    delete N;
  }
  EXPECT_TRUE(T.Changes.empty());
  // The root cannot be attached anywhere, and a null node is ignored.
  T.AddNode(T.Root(), A, naAddChildVx, true);
  T.AddNode(nullptr, A, naAddChildVx, true);
  EXPECT_TRUE(T.Changes.empty());
}

TEST_F(MemTreeTest, NodesOfAnotherTreeAreRefused) {
  TRecordingTree Other;
  // The node belongs to the tree that created it, even before it is attached. Both ways in,
  // AddNode and the root's Insert, check this before they link anything.
  TBaseTreeNodeVx* Foreign = Other.CreateNodeApart("F", nullptr);
  ExpectRaises<Exception>([&] { T.AddNode(Foreign, nullptr, naAddChildVx, true); },
                          "TBaseTreeNodeVx.Add: Tree nodes can not has different Owners");
  ExpectRaises<Exception>([&] { T.Root()->Insert(0, Foreign); },
                          "TBaseTreeNodeVx.Add: Tree nodes can not has different Owners");
  EXPECT_EQ(Foreign->Parent(), nullptr);
  EXPECT_EQ(T.Root()->Count(), 0);
  delete Foreign;
}

TEST_F(MemTreeTest, MovingIntoTheOwnSubtreeIsAReferenceLoop) {
  Build();
  // G lies below B1, which lies below B, so putting B under G would close a circle. Making B its
  // own child is the same fault with no steps between.
  TBaseTreeNodeVx* G = T.AddChild("G", B1, nullptr);
  T.Changes.clear();
  ExpectRaises<Exception>([&] { T.MoveTo(B, G, naAddChildVx, true); }, "Reference-loop found");
  ExpectRaises<Exception>([&] { T.MoveTo(B, B, naAddChildVx, true); }, "Reference-loop found");
  // The loop is found before anything is detached: the order is unchanged and nothing is reported.
  EXPECT_EQ(Texts(T.Root()), "A,B,C");
  EXPECT_EQ(G->Parent(), B1);
  EXPECT_TRUE(T.Changes.empty());
}

TEST_F(MemTreeTest, MoveKeepsTheSubtreeAndResetsLevels) {
  Build();
  // The whole subtree moves along. B goes from level 1 to 2 and B1 from 2 to 3, while C closes the
  // gap and gets index 1.
  T.MoveTo(B, A, naAddChildVx, true);
  EXPECT_EQ(Texts(T.Root()), "A,C");
  EXPECT_EQ(C->Index(), 1);
  EXPECT_EQ(B->Parent(), A);
  EXPECT_EQ(B->Level(), 2);
  EXPECT_EQ(B1->Level(), 3);
  EXPECT_EQ(Texts(B), "B1,B2");
  T.MoveTo(B, nullptr, naAddChildFirstVx, true);
  EXPECT_EQ(Texts(T.Root()), "B,A,C");
  // A lost its only child by the move, and its children flag is cleared with it.
  EXPECT_FALSE(A->HasChildren());
  EXPECT_EQ(B1->Level(), 2);
}

TEST_F(MemTreeTest, ExtractRenumbersAndReportsTheOldPlace) {
  Build();
  // With true the remaining siblings are renumbered, so C goes from 2 to 1. The notification still
  // carries index 1, the place B had before.
  T.ExtractNode(B, true);
  EXPECT_EQ(Texts(T.Root()), "A,C");
  EXPECT_EQ(A->Index(), 0);
  EXPECT_EQ(C->Index(), 1);
  ASSERT_EQ(T.Changes.size(), 1u);
  EXPECT_EQ(T.Changes[0].Operation, tlnNodeDeletedVx);
  EXPECT_EQ(T.Changes[0].OldIndex, 1);
  EXPECT_EQ(T.Changes[0].OldParent, T.Root());
  // The extracted node still names its former parent; extracting it again
  // takes nothing else out.
  EXPECT_EQ(B->Parent(), T.Root());
  // The former parent no longer lists B, so the second call must notice that and not remove
  // whatever now stands at B's old index.
  T.ExtractNode(B, true);
  EXPECT_EQ(Texts(T.Root()), "A,C");
  EXPECT_EQ(T.Changes.size(), 1u);
  // Extracting does not free the node. From then on it is the caller's.
  delete B;
}

TEST_F(MemTreeTest, StalePositionsNeverTakeOutAnotherNode) {
  Build();
  // Inserting first without renumbering leaves A, B and C with old indexes.
  TBaseTreeNodeVx* N = T.CreateNodeApart("N", nullptr);
  // With false nobody is renumbered: the list is N, A, B, C, but A, B and C still hold 0, 1 and 2.
  T.AddNode(N, nullptr, naAddChildFirstVx, false);
  EXPECT_EQ(B->Index(), 1);  // stale: B now sits at 2
  // Position 1 now holds A. Trusting B's stored index would take A out, so the node itself has to
  // be looked for.
  T.ExtractNode(B, false);
  EXPECT_EQ(Texts(T.Root()), "N,A,C");
  delete B;
}

TEST_F(MemTreeTest, DeleteFreesTheSubtree) {
  TTreeListVx Tree(TCountedNode::StaticClass());
  EXPECT_EQ(TCountedNode::Alive, 1);  // the root
  TBaseTreeNodeVx* P = Tree.AddChild("P", nullptr, nullptr);
  Tree.AddChild("C1", P, nullptr);
  Tree.AddChild("C2", Tree.AddChild("C", P, nullptr), nullptr);
  Tree.AddChild("Q", nullptr, nullptr);
  // P, C1, C, C2 and Q, and the root as the sixth.
  EXPECT_EQ(TCountedNode::Alive, 6);
  // Frees C1, C and C2 at every depth but keeps P, which leaves the root, P and Q.
  Tree.DeleteChildren(P);
  EXPECT_EQ(TCountedNode::Alive, 3);
  EXPECT_EQ(P->Count(), 0);
  EXPECT_TRUE(P->HasChildren());  // left as it was
  // Q moves up to index 0 once P is gone.
  Tree.DeleteNode(P, true);
  EXPECT_EQ(TCountedNode::Alive, 2);
  EXPECT_EQ(Tree.Root()->Items(0)->Index(), 0);
  // Deleting the root only empties it. The tree needs its root, so one node stays alive.
  Tree.DeleteNode(Tree.Root(), true);
  EXPECT_EQ(TCountedNode::Alive, 1);
  Tree.AddChild("R", nullptr, nullptr);
  Tree.Clear();
  EXPECT_EQ(TCountedNode::Alive, 1);
  EXPECT_EQ(Tree.Root()->VisibleCount(), 0);
}

TEST_F(MemTreeTest, AThousandLevelsAndNoMore) {
  TBaseTreeNodeVx* N = nullptr;
  // The first node goes under the root at level 1 and each further one under the node before it,
  // so the last stands at level 1000, the deepest allowed.
  for (Integer I = 1; I <= 1000; ++I) N = T.AddChild("L", N, nullptr);
  EXPECT_EQ(N->Level(), 1000);
  ExpectRaises<Exception>([&] { T.AddChild("Deep", N, nullptr); },
                          "TBaseTreeNodeVx.SetLevel: Max level exceed - 1000");
  // Moving a subtree deeper checks every node of it.
  TBaseTreeNodeVx* Top = T.AddChild("Top", nullptr, nullptr);
  T.AddChild("Kid", Top, nullptr);
  // With the limit at 1001, Top would just fit under N, but its child would land at 1002. Checking
  // only the moved node would miss that.
  T.SetMaxLevel(1001);
  ExpectRaises<Exception>([&] { T.MoveTo(Top, N, naAddChildVx, true); },
                          "TBaseTreeNodeVx.SetLevel: Max level exceed - 1001");
}

TEST_F(MemTreeTest, HidingAChildKeepsAVisibleList) {
  Build();
  // The hidden node stays a child but drops out of the visible list, which becomes A, C. C
  // therefore has visible index 1 although it is the third child.
  B->SetVisible(false);
  TBaseTreeNodeVx* R = T.Root();
  EXPECT_EQ(R->VisibleCount(), 2);
  ASSERT_EQ(R->VisibleItems()->Count(), 2);
  EXPECT_EQ(R->VisibleItems()->Items(0), A);
  EXPECT_EQ(R->VisibleItems()->Items(1), C);
  EXPECT_EQ(C->VisibleIndex(), 1);
  EXPECT_EQ(T.GetNextVisibleSibling(A), C);
  EXPECT_EQ(T.GetPrevVisibleSibling(C), A);
  EXPECT_EQ(T.GetNextVisibleSibling(C), nullptr);
  // Showing B again puts it back between A and C, not at the end.
  B->SetVisible(true);
  EXPECT_EQ(R->VisibleCount(), 3);
  EXPECT_EQ(R->VisibleItems()->Count(), 3);
  EXPECT_EQ(T.GetNextVisibleSibling(A), B);
  A->SetVisible(false);
  B->SetVisible(false);
  C->SetVisible(false);
  EXPECT_FALSE(R->HasVisibleChildren());
  EXPECT_EQ(T.GetFirstVisible(), nullptr);
}

TEST_F(MemTreeTest, ExpandAndCollapse) {
  Build();
  TBaseTreeNodeVx* G = T.AddChild("G", B1, nullptr);
  // A null node means the root and true includes all levels. The root itself is left alone, and
  // nodes without children are not marked as expanded.
  T.Expand(nullptr, true);
  EXPECT_FALSE(T.Root()->Expanded());
  EXPECT_TRUE(B->Expanded());
  EXPECT_TRUE(B1->Expanded());
  EXPECT_FALSE(A->Expanded());  // no children
  EXPECT_FALSE(G->Expanded());
  T.Root()->SetExpanded(true);
  // Unlike expanding, collapsing with null does change the root. Without recursion B keeps its
  // state.
  T.Collapse(nullptr, false);
  EXPECT_FALSE(T.Root()->Expanded());
  EXPECT_TRUE(B->Expanded());
  T.Collapse(B, true);
  EXPECT_FALSE(B->Expanded());
  EXPECT_FALSE(B1->Expanded());
}

TEST_F(MemTreeTest, ExpansionEventsMayRefuse) {
  Build();
  std::vector<TBaseTreeNodeVx*> Changed;
  // The handler is asked first, and returning false keeps the node as it is. Here only B1 is
  // refused, so no changed event follows for it.
  T.SetOnExpandedChanging([&](TBaseTreeNodeVx* N) { return N != B1; });
  T.SetOnExpandedChanged([&](TBaseTreeNodeVx* N) { Changed.push_back(N); });
  B->SetExpanded(true);
  B1->SetExpanded(true);
  // B is already expanded, so this reports nothing and B appears once in the list.
  B->SetExpanded(true);
  EXPECT_TRUE(B->Expanded());
  EXPECT_FALSE(B1->Expanded());
  EXPECT_EQ(Changed, std::vector<TBaseTreeNodeVx*>{B});
}

TEST_F(MemTreeTest, PreOrderWalks) {
  Build();
  std::vector<String> Seen;
  // Goes from a node to its first child, else to its next sibling, else to the next sibling of the
  // nearest ancestor that has one. Null ends the walk.
  for (TBaseTreeNodeVx* N = T.GetFirst(); N; N = T.GetNext(N)) Seen.push_back(N->Text());
  EXPECT_EQ(Seen, (std::vector<String>{"A", "B", "B1", "B2", "C"}));
  Seen.clear();
  // Runs the same order backwards: before C comes B2, the last node inside B, and before B1 comes
  // B itself.
  for (TBaseTreeNodeVx* N = T.GetLast(); N; N = T.GetPrevious(N)) Seen.push_back(N->Text());
  EXPECT_EQ(Seen, (std::vector<String>{"C", "B2", "B1", "B", "A"}));
  EXPECT_EQ(T.GetPrevious(B1), B);
  EXPECT_EQ(T.GetPrevious(A), nullptr);
  EXPECT_EQ(T.GetPrevious(C), B2);
  // The root is its own successor. A loop has to start from GetFirst, because one started at the
  // root would not move on.
  EXPECT_EQ(T.GetNext(T.Root()), T.Root());
  EXPECT_EQ(T.GetNext(nullptr), nullptr);
  EXPECT_EQ(T.GetLast(B), B2);
  EXPECT_EQ(T.GetLast(A), nullptr);
  EXPECT_EQ(T.GetFirstChild(B), B1);
  EXPECT_EQ(T.GetLastChild(B), B2);
  EXPECT_EQ(T.GetFirstChild(A), nullptr);
  EXPECT_EQ(T.GetNextSibling(C), nullptr);
  EXPECT_EQ(T.GetPrevSibling(A), nullptr);
  EXPECT_EQ(T.GetNextSibling(T.Root()), nullptr);
  EXPECT_TRUE(T.IsHasChildren(nullptr));
  EXPECT_EQ(T.CountChildren(B), 2);
  EXPECT_EQ(T.CountChildren(nullptr), 3);
  // Asks whether the argument is the node itself or one of its ancestors. The root does not count,
  // although every attached node hangs below it.
  EXPECT_TRUE(B1->HasParentOf(B));
  EXPECT_TRUE(B1->HasParentOf(B1));
  EXPECT_FALSE(B1->HasParentOf(T.Root()));
  EXPECT_FALSE(B1->HasParentOf(A));
}

TEST_F(MemTreeTest, ParentAtLevelAndNodeByData) {
  Build();
  TObject D1, D2;
  TBaseTreeNodeVx* G = T.AddChild("G", B1, &D1);
  B2->SetData(&D2);
  // The path down to G is root 0, B 1, B1 2. G's own level 3 is not that of a parent and gives
  // null, as does a negative level.
  EXPECT_EQ(T.GetParentAtLevel(G, 0), T.Root());
  EXPECT_EQ(T.GetParentAtLevel(G, 1), B);
  EXPECT_EQ(T.GetParentAtLevel(G, 2), B1);
  EXPECT_EQ(T.GetParentAtLevel(G, 3), nullptr);
  EXPECT_EQ(T.GetParentAtLevel(G, -1), nullptr);
  EXPECT_EQ(T.GetParentAtLevel(T.Root(), 0), nullptr);
  // Searches below the given node, or the whole tree for null. D1 exists, but not under A, so the
  // last search finds nothing.
  EXPECT_EQ(T.GetNode(nullptr, &D1), G);
  EXPECT_EQ(T.GetNode(B, &D2), B2);
  EXPECT_EQ(T.GetNode(A, &D1), nullptr);
}

TEST_F(MemTreeTest, VisibleWalks) {
  Build();
  TBaseTreeNodeVx* D = T.AddChild("D", nullptr, nullptr);
  // B collapsed: its children are passed over.
  std::vector<String> Seen;
  for (TBaseTreeNodeVx* N = T.GetFirstVisible(); N; N = T.GetNextVisible(N, true)) Seen.push_back(N->Text());
  EXPECT_EQ(Seen, (std::vector<String>{"A", "B", "C", "D"}));
  Seen.clear();
  // Without the expansion rule the children of the collapsed B are visited as well; only hidden
  // nodes would be passed over.
  for (TBaseTreeNodeVx* N = T.GetFirstVisible(); N; N = T.GetNextVisible(N, false)) Seen.push_back(N->Text());
  EXPECT_EQ(Seen, (std::vector<String>{"A", "B", "B1", "B2", "C", "D"}));
  // The last visible child of an expanded node climbs out to the next one.
  B->SetExpanded(true);
  // With C hidden, the step from B2 has to climb to the top level and then skip C to reach D.
  C->SetVisible(false);
  EXPECT_EQ(T.GetNextVisible(B2, true), D);
  EXPECT_EQ(T.GetNextVisible(D, true), nullptr);
  // With true the parents on the path must be expanded as well as visible. The root is not
  // expanded here, and that does not matter.
  EXPECT_TRUE(T.GetPathVisible(B1, true));
  B->SetExpanded(false);
  EXPECT_FALSE(T.GetPathVisible(B1, true));
  EXPECT_TRUE(T.GetPathVisible(B1, false));
  EXPECT_EQ(T.GetParentVisible(B1, false), B);
  A->SetVisible(false);
  // A is hidden, so the first visible node is the next one at the top level.
  EXPECT_EQ(T.GetFirstVisible(), B);
  EXPECT_FALSE(T.GetPathVisible(T.Root(), false));
}

TEST_F(MemTreeTest, NextVisibleOfAHiddenNodeGoesOnFromWhereItStands) {
  Build();
  // Below B: B1 and B2; under A: A1, A2 (with A21), A3.
  TBaseTreeNodeVx* A1 = T.AddChild("A1", A, nullptr);
  TBaseTreeNodeVx* A2 = T.AddChild("A2", A, nullptr);
  TBaseTreeNodeVx* A21 = T.AddChild("A21", A2, nullptr);
  TBaseTreeNodeVx* A3 = T.AddChild("A3", A, nullptr);
  A->SetExpanded(true);
  A2->SetExpanded(true);
  (void)A1;
  // Arrange changes the tree for one case. From is then a node that the walk itself would not have
  // reached, except in the case without the expansion rule, and Next is where it must continue.
  struct TCase {
    const char* Name;
    std::function<void()> Arrange;
    TBaseTreeNodeVx* From;
    bool OnlyExpanded;
    TBaseTreeNodeVx* Next;
  };
  const TCase Cases[] = {
      // The children of the collapsed B: the walk climbs out past B.
      {"first child of a collapsed node", [] {}, B1, true, C},
      {"last child of a collapsed node", [] {}, B2, true, C},
      {"same without the expansion rule", [] {}, B1, false, B2},
      // A hidden top-level node: the next one after it, not the first.
      {"hidden top-level node", [&] { B->SetVisible(false); }, B, true, C},
      {"below a hidden top-level node", [&] { B->SetVisible(false); }, B2, false, C},
      // A hidden node below an expanded one: its later sibling.
      {"hidden middle child", [&] { A2->SetVisible(false); }, A2, true, A3},
      {"below a hidden middle child", [&] { A2->SetVisible(false); }, A21, true, A3},
      {"below a collapsed middle child", [&] { A2->SetExpanded(false); }, A21, true, A3},
      {"hidden at the end of the tree", [&] { C->SetVisible(false); }, C, true, nullptr},
  };
  for (const TCase& Case : Cases) {
    // Undoes the arrangement of the case before. A and B keep their expansion throughout, so only
    // A2 has to be expanded again.
    for (auto* N : {A, B, C, A1, A2, A21, A3, B1, B2}) N->SetVisible(true);
    A2->SetExpanded(true);
    Case.Arrange();
    EXPECT_EQ(T.GetNextVisible(Case.From, Case.OnlyExpanded), Case.Next) << Case.Name;
  }
}

TEST_F(MemTreeTest, SortingEveryLevel) {
  T.AddChild("c", nullptr, nullptr);
  TBaseTreeNodeVx* P = T.AddChild("a", nullptr, nullptr);
  T.AddChild("b", nullptr, nullptr);
  for (const char* S : {"z", "x", "y", "w"}) T.AddChild(S, P, nullptr);
  // Negative, zero or positive as X sorts before, with or after Y. The third argument is the
  // object handed to SortData, which is null here.
  const TCompareNodesVx ByText = [](TBaseTreeNodeVx* X, TBaseTreeNodeVx* Y, TObject*) {
    return X->Text() < Y->Text() ? -1 : (Y->Text() < X->Text() ? 1 : 0);
  };
  // True sorts the children of every node, not only those of the root. The indexes are renumbered
  // afterwards, as the loop below checks.
  T.SortData(ByText, nullptr, true);
  EXPECT_EQ(Texts(T.Root()), "a,b,c");
  EXPECT_EQ(Texts(P), "w,x,y,z");
  for (TBaseTreeNodeVx* Parent : {T.Root(), P})
    for (Integer I = 0; I < Parent->Count(); ++I) EXPECT_EQ(Parent->Items(I)->Index(), I);
  // Without recursion only the top level.
  TRecordingTree U;
  TBaseTreeNodeVx* Q = U.AddChild("q", nullptr, nullptr);
  U.AddChild("2", Q, nullptr);
  U.AddChild("1", Q, nullptr);
  U.AddChild("p", nullptr, nullptr);
  // The children of q keep the order 2, 1, although q itself moves behind p.
  U.SortData(ByText, nullptr, false);
  EXPECT_EQ(Texts(U.Root()), "p,q");
  EXPECT_EQ(Texts(Q), "2,1");
}

TEST_F(MemTreeTest, SortingWithHiddenChildrenRebuildsTheVisibleList) {
  for (const char* S : {"d", "c", "b", "a"}) T.AddChild(S, nullptr, nullptr);
  // Hiding a child before the sort makes the root keep a separate visible list, here d, b, a. It
  // must be put in the new order as well, or it would go on showing the old one.
  T.Root()->Items(1)->SetVisible(false);  // c
  T.Root()->SortData([](TBaseTreeNodeVx* X, TBaseTreeNodeVx* Y, TObject*) { return X->Text().compare(Y->Text()); },
                     nullptr, false);
  ASSERT_EQ(T.Root()->VisibleCount(), 3);
  EXPECT_EQ(T.Root()->VisibleItem(0)->Text(), "a");
  EXPECT_EQ(T.Root()->VisibleItem(1)->Text(), "b");
  EXPECT_EQ(T.Root()->VisibleItem(2)->Text(), "d");
}

TEST_F(MemTreeTest, ExportCopiesTheNodeItsFollowingSiblingsAndTheirSubtrees) {
  Build();
  TObject D;
  B1->SetData(&D);
  T.AddChild("G", B1, nullptr);
  T.Expand(B, false);
  // The target: a flat record of (text, parent text, expanded) per copy.
  struct TCopy {
    // Parent is the text of the node the copy was put under, which is enough to check the shape of
    // the result.
    String Text, Parent;
    TObject* Data;
    bool Expanded = false;
  };
  // Each copy is allocated on its own, because the export holds pointers to them as anchors.
  // Copies stored directly in the vector would move when it grows.
  std::vector<std::unique_ptr<TCopy>> Copies;
  TCopy Top{"top", "", nullptr};
  // Called once per exported node. As a child the copy goes under the anchor and takes its text as
  // parent; as a sibling it takes the anchor's own parent. The returned pointer is the copy's
  // handle, which comes back as the anchor for its children.
  auto Add = [&](void* Anchor, bool AsChild, TBaseTreeNodeVx* Node) -> void* {
    auto* A = static_cast<TCopy*>(Anchor);
    Copies.push_back(std::make_unique<TCopy>(TCopy{Node->Text(), AsChild ? A->Text : A->Parent, Node->Data()}));
    return Copies.back().get();
  };
  auto Expand = [](void* Copy, bool Expanded) { static_cast<TCopy*>(Copy)->Expanded = Expanded; };
  // Starts at B, so A is left out, and the later sibling C is included. Order and parents follow
  // the walk: B and C go under "top", B1 and B2 under B, and G under B1.
  T.ExportTo(Add, Expand, B, &Top, true);
  ASSERT_EQ(Copies.size(), 5u);  // B, B1, G, B2, C; not A
  const char* Texts[] = {"B", "B1", "G", "B2", "C"};
  const char* Parents[] = {"top", "B", "B1", "B", "top"};
  for (std::size_t I = 0; I < Copies.size(); ++I) {
    EXPECT_EQ(Copies[I]->Text, Texts[I]);
    EXPECT_EQ(Copies[I]->Parent, Parents[I]) << Texts[I];
  }
  EXPECT_TRUE(Copies[0]->Expanded);
  // B1 has a child but was not expanded, since B was expanded without recursion. The state is
  // copied, not derived from having children.
  EXPECT_FALSE(Copies[1]->Expanded);
  EXPECT_EQ(Copies[1]->Data, &D);
  // As siblings of the anchor.
  Copies.clear();
  TCopy Sibling{"sib", "root", nullptr};
  // The callback for the expanded state may be left out. C has no later sibling, so there is one
  // copy, and its parent is that of the anchor.
  T.ExportTo(Add, nullptr, C, &Sibling, false);
  ASSERT_EQ(Copies.size(), 1u);
  EXPECT_EQ(Copies[0]->Parent, "root");
}

TEST_F(MemTreeTest, ExportToTheClassLibrarysTreeView) {
  Build();
  TObject D;
  B2->SetData(&D);
  T.Expand(B, false);
  TTreeView View(nullptr);
  // With a null anchor the nodes go to the top level of the view. The view counts levels from 0,
  // so A has level 0 there and 1 in the tree.
  T.ExportToTreeView(&View, T.GetFirst(), nullptr, true);
  TTreeNodes* Items = View.Items();
  ASSERT_EQ(Items->Count(), 5);
  const char* Texts[] = {"A", "B", "B1", "B2", "C"};
  const Integer Levels[] = {0, 0, 1, 1, 0};
  for (Integer I = 0; I < 5; ++I) {
    EXPECT_EQ(Items->Item(I)->Text(), Texts[I]);
    EXPECT_EQ(Items->Item(I)->Level(), Levels[I]) << Texts[I];
  }
  EXPECT_TRUE(Items->Item(1)->Expanded());
  EXPECT_FALSE(Items->Item(0)->Expanded());
  EXPECT_EQ(Items->Item(3)->Data(), &D);
  EXPECT_EQ(Items->Item(3)->Parent(), Items->Item(1));
  // B's children again, as siblings of the view's node "C".
  T.ExportToTreeView(&View, B1, Items->Item(4), false);
  // B1 and its sibling B2 are added to the five nodes already there. Both stand at level 0 behind
  // C, so B2 is the last item.
  ASSERT_EQ(Items->Count(), 7);
  EXPECT_EQ(Items->Item(6)->Text(), "B2");
  EXPECT_EQ(Items->Item(6)->Level(), 0);
}

TEST_F(MemTreeTest, RenumberingARange) {
  Build();
  // Swaps two children and corrects their indexes at once, without a separate renumbering.
  T.Root()->Exchange(0, 2);
  EXPECT_EQ(Texts(T.Root()), "C,B,A");
  EXPECT_EQ(C->Index(), 0);
  EXPECT_EQ(A->Index(), 2);
  B1->SetVisible(false);
  // Null with true covers the whole tree, and -1 for both ends means all children. Both numberings
  // are rebuilt: B2 has index 1 among all children but visible index 0, since B1 is hidden.
  T.BuildChildrenIndex(nullptr, true, -1, -1);
  EXPECT_EQ(B2->Index(), 1);
  EXPECT_EQ(B->VisibleCount(), 1);
  EXPECT_EQ(B2->VisibleIndex(), 0);
}

// Whatever holds a node hears of its end while the node and its place in the
// tree still exist: a node, then its children as they go.
TEST_F(MemTreeTest, EveryFreedSubtreeIsAnnouncedBeforeItGoes) {
  struct TCase {
    const char* Title;
    // The lambda captures the fixture and not the node, so B is looked up when the case runs and
    // is the one just built.
    std::function<void()> Run;
    std::vector<String> Deleting;
  };
  // The expected order is the node first, then its children from last to first. Deleting B
  // therefore gives B, B2, B1, and B's text can still be read while its children go.
  const TCase Cases[] = {
      {"a node with children", [this] { T.DeleteNode(B, true); }, {"B<root", "B2<B", "B1<B"}},
      {"a leaf", [this] { T.DeleteNode(B1, true); }, {"B1<B"}},
      {"the children of a node", [this] { T.DeleteChildren(B); }, {"B2<B", "B1<B"}},
      {"everything", [this] { T.Clear(); }, {"C<root", "B<root", "A<root"}},
      {"the root itself, which stays", [this] { T.DeleteNode(T.Root(), true); },
       {"C<root", "B<root", "A<root"}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Title);
    T.Clear();
    Build();
    // Clearing the tree above announces the nodes of the previous case, so the list is emptied
    // only after that.
    T.Deleting.clear();
    C.Run();
    EXPECT_EQ(T.Deleting, C.Deleting);
  }
}

}  // namespace
}  // namespace vx
