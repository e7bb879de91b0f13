// Multi-level titles: splitting captions into words, merging sibling nodes
// under a super title, and the tree built from the grid's columns.

#include "dbgrid/tests/DBGridTestSupport.h"

namespace vx::test {
namespace {

// The single delimiter used by the word tests, the same bar that separates title levels in the
// captions.
const TSysCharSet Bar{static_cast<unsigned char>('|')};

// N counts words from 1 and Pos counts bytes from 1. A word that does not exist has position 0 and
// empty text.
struct TWordCase {
  Integer N;
  const char* S;
  Integer Pos;
  const char* Word;
};

TEST(WordRoutinesTest, FindTheNthWordPastRunsOfDelimiters) {
  // A run of bars separates like a single one, so word 2 of "A||B" starts at 4, and leading bars
  // are skipped, so word 1 of "|A|B" starts at 2. Positions are bytes and not characters: in the
  // last case the letter takes bytes 1 and 2, the bar byte 3, and B is at 4.
  const TWordCase Cases[] = {
      {1, "A|B", 1, "A"},  {2, "A|B", 3, "B"},   {3, "A|B", 0, ""},    {2, "A||B", 4, "B"},
      {1, "|A|B", 2, "A"}, {2, "|A|B", 4, "B"},  {2, "A|", 0, ""},     {1, "", 0, ""},
      {1, "||", 0, ""},    {2, "Ab|Cd|", 4, "Cd"}, {2, "\xC3\x84|B", 4, "B"},
  };
  for (const TWordCase& C : Cases) {
    SCOPED_TRACE(String(C.S) + " #" + IntToStr(C.N));
    // Starts at a value that is never a valid result, so a call that leaves Pos unwritten for a
    // missing word is noticed; 0 must be stored.
    Integer Pos = -1;
    EXPECT_EQ(WordPosition(C.N, C.S, Bar), C.Pos);
    EXPECT_EQ(ExtractWordPos(C.N, C.S, Bar, Pos), C.Word);
    EXPECT_EQ(Pos, C.Pos);
    EXPECT_EQ(ExtractWord(C.N, C.S, Bar), C.Word);
  }
}

TEST(WordRoutinesTest, BytesOfMultiByteCharactersNeverDelimit) {
  // "Ä" is C3 84; a set holding those bytes still sees one word.
  const TSysCharSet Odd{static_cast<unsigned char>(0xC3), static_cast<unsigned char>(0x84)};
  EXPECT_EQ(WordPosition(1, "x\xC3\x84y", Odd), 1);
  // If the two bytes were taken as delimiters, "y" would be the second word at position 4.
  EXPECT_EQ(WordPosition(2, "x\xC3\x84y", Odd), 0);
  EXPECT_EQ(ExtractWord(1, "x\xC3\x84y", Odd), "x\xC3\x84y");
}

// The tree's shape as text: each node's text, children in parentheses.
String Shape(TDBGridMultiTitleNodeVx* Node) {
  // The text of the node passed in is not part of the result, only what is below it, so the root
  // can be given directly. A child with empty text still gets its comma, which is how "A(B,)"
  // shows a nameless second child.
  String R;
  for (Integer I = 0; I < Node->Count(); ++I) {
    TDBGridMultiTitleNodeVx* C = Node->Items(I);
    if (I) R += ",";
    R += C->Text();
    if (C->Count()) R += "(" + Shape(C) + ")";
  }
  return R;
}

class MultiTitleTreeTest : public ::testing::Test {
 protected:
  TDBGridMultiTitleTreeListVx Tree;
  // Three root children of widths 10, 20, 30 and height 40.
  void AddThree() {
    // The texts run a, b, c, and Nodes keeps the same order, so Nodes[0] is "a" with width 10 and
    // Nodes[2] is "c" with width 30.
    for (Integer I = 1; I <= 3; ++I)
      Nodes.push_back(Tree.AddChild(Tree.Root(), String(1, Char('a' + I - 1)), 40, I * 10, naAddChildVx));
  }
  std::vector<TDBGridMultiTitleNodeVx*> Nodes;
};

TEST_F(MultiTitleTreeTest, TheRootIsARootAndNewNodesAreSuperTitles) {
  EXPECT_EQ(Tree.Root()->NodeType(), gmtnRootVx);
  auto* N = Tree.AddChild(Tree.Root(), "x", 5, 7, naAddChildVx);
  EXPECT_EQ(N->NodeType(), gmtnSuperTitleVx);
  EXPECT_EQ(N->Height(), 5);
  EXPECT_EQ(N->Width(), 7);
  // Depth is counted from the root, so a direct child is at level 1.
  EXPECT_EQ(Tree.GetDepth(N), 1);
  EXPECT_EQ(N->Parent(), Tree.Root());
}

TEST_F(MultiTitleTreeTest, UnionMovesTheRunUnderANewNodeAfterIt) {
  AddThree();
  // Joins a and b. The new node is as wide as both, 10 + 20 = 30, and its height is taken from
  // theirs, 40 - 15 = 25, so the column of titles keeps its total height. Node c is outside the
  // run and keeps its 40.
  auto* Super = Tree.Union(Nodes[0], Nodes[1], "S", 15);
  EXPECT_EQ(Shape(Tree.Root()), "S(a,b),c");
  EXPECT_EQ(Super->Width(), 30);
  EXPECT_EQ(Super->Height(), 15);
  EXPECT_EQ(Nodes[0]->Height(), 25);
  EXPECT_EQ(Nodes[2]->Height(), 40);
}

TEST_F(MultiTitleTreeTest, UnionOfANonSiblingRaisesAndChangesNothing) {
  AddThree();
  // The end of the run is a child of c and so does not share a parent with a, which is where the
  // run starts.
  auto* Child = Tree.AddChild(Nodes[2], "deep", 10, 10, naAddChildVx);
  const String Before = Shape(Tree.Root());
  try {
    Tree.Union(Nodes[0], Child, "S", 20);
    FAIL() << "no exception";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "ATo not in level");
  }
  // The check for a common parent has to come before any node is moved; otherwise the tree would
  // be left half joined.
  EXPECT_EQ(Shape(Tree.Root()), Before);
}

TEST_F(MultiTitleTreeTest, NextSiblingWrapsAroundAndFirstChildMayBeNil) {
  AddThree();
  EXPECT_EQ(Nodes[0]->NextSibling(), Nodes[1]);
  // The last sibling leads back to the first, so a loop over siblings has to stop on reaching its
  // start again and cannot wait for null. Only the root, which has no siblings, returns null.
  EXPECT_EQ(Nodes[2]->NextSibling(), Nodes[0]);
  EXPECT_EQ(Tree.Root()->FirstChild(), Nodes[0]);
  EXPECT_EQ(Nodes[0]->FirstChild(), nullptr);
  EXPECT_EQ(Tree.Root()->NextSibling(), nullptr);
}

// ---------------------------------------------------------------------------
// The tree of a grid's columns
// ---------------------------------------------------------------------------

struct TCaptionCase {
  std::vector<const char*> Captions;
  const char* Shape;
};

class FieldTreeTest : public DBGridFixture {
 protected:
  TDBGridTestGrid* G = nullptr;
  void SetUp() override {
    DBGridFixture::SetUp();
    G = MakeGrid(false);
  }
  void SetCaptions(const std::vector<const char*>& Captions) {
    // The old columns are dropped first, so the columns match the captions one to one and in the
    // same order.
    G->Columns()->Clear();
    for (const char* C : Captions) G->Columns()->Add()->Title()->SetCaption(C);
  }
};

TEST_F(FieldTreeTest, CaptionsGroupIntoSuperTitles) {
  // Only neighbouring columns merge, so "A|B", "C", "A|D" gives two separate A nodes. Extra bars
  // are ignored when there are two words to find, but a caption with a single word, such as "A|",
  // keeps its text whole. A plain "A" after "A|B" joins the existing A as a child with empty text.
  const TCaptionCase Cases[] = {
      {{"A|B", "A|C", "D"}, "A(B,C),D"},
      {{"A|X|1", "A|X|2", "A|Y"}, "A(X(1,2),Y)"},
      {{"A|", "B"}, "A|,B"},
      {{"A|B", "A"}, "A(B,)"},
      {{"A||B", "|A|C"}, "A(B,C)"},
      {{"A|B", "C", "A|D"}, "A(B),C,A(D)"},
      {{"A", "B"}, "A,B"},
      // Equal words under different parents stay apart.
      {{"A|X|1", "A|X|2", "B|X|3"}, "A(X(1,2)),B(X(3))"},
  };
  for (const TCaptionCase& C : Cases) {
    SCOPED_TRACE(C.Shape);
    SetCaptions(C.Captions);
    // The same grid is used for all the cases, so each call must replace the previous tree and not
    // add to it.
    G->HeadTree()->CreateFieldTree(G);
    EXPECT_EQ(Shape(G->HeadTree()->Root()), C.Shape);
  }
}

TEST_F(FieldTreeTest, NodesKnowTheirColumnsAndFillTheLeafArray) {
  SetCaptions({"A|B", "A|C", "D"});
  G->HeadTree()->CreateFieldTree(G);
  // Has to be an ASSERT, because the entries are indexed below.
  ASSERT_EQ(G->LeafFieldArr().size(), 3u);
  auto* Super = G->HeadTree()->Root()->Items(0);
  EXPECT_EQ(Super->NodeType(), gmtnSuperTitleVx);
  // A super title stands for several columns, so it points to none; only the leaves do.
  EXPECT_EQ(Super->Column(), nullptr);
  EXPECT_EQ(Super->Height(), 20);
  for (Integer I = 0; I < 3; ++I) {
    const TLeafColVx& L = G->LeafFieldArr()[std::size_t(I)];
    EXPECT_EQ(L.FColumn, G->Columns()->Columns(I));
    ASSERT_NE(L.FLeaf, nullptr);
    EXPECT_EQ(L.FLeaf->Column(), G->Columns()->Columns(I));
    EXPECT_EQ(L.FLeaf->NodeType(), gmtnColumnTitleVx);
  }
  EXPECT_EQ(G->LeafFieldArr()[0].FLeaf->Parent(), Super);
  EXPECT_EQ(G->LeafFieldArr()[2].FLeaf->Parent(), G->HeadTree()->Root());
  // The super title spans its two columns and the line between them.
  EXPECT_EQ(Super->Width(), G->LeafFieldArr()[0].FLeaf->Width() + G->LeafFieldArr()[1].FLeaf->Width() + 1);
}

struct TWidthCase {
  bool ColLines;
  bool Visible;
  Integer Extra;  // added to FullWidth; -99 for "hidden"
  Integer HiddenWidth;
};

TEST_F(FieldTreeTest, WidthsFollowColumnLinesAndVisibility) {
  // With lines on, a hidden column's node is -1 wide, so that adding its line gives -1 + 1 = 0 and
  // it takes no room under a super title. Without lines there is nothing to offset and the width
  // is 0.
  const TWidthCase Cases[] = {{true, true, 0, 0}, {false, true, 0, 0}, {true, false, 0, -1}, {false, false, 0, 0}};
  for (const TWidthCase& C : Cases) {
    SCOPED_TRACE(String(C.ColLines ? "lines" : "no lines") + (C.Visible ? " visible" : " hidden"));
    // New columns are made in each round, so the visibility set in the previous case is gone.
    SetCaptions({"A", "B"});
    G->SetOptions(C.ColLines ? G->Options() + dgColLines : G->Options() - dgColLines);
    TColumnVx* Col = G->Columns()->Columns(1);
    Col->SetVisible(C.Visible);
    G->HeadTree()->CreateFieldTree(G);
    TDBGridMultiTitleNodeVx* Node = G->LeafFieldArr()[1].FLeaf;
    ASSERT_NE(Node, nullptr);
    EXPECT_EQ(Node->Column(), Col);
    // Title lines follow the column lines, so the node's line is counted
    // inside its width either way.
    EXPECT_EQ(Node->VLineWidth(), C.ColLines ? 1 : 0);
    EXPECT_EQ(Node->Width(), C.Visible ? Col->FullWidth() : C.HiddenWidth);
  }
}

TEST_F(FieldTreeTest, ASortMarkerReservesItsIndent) {
  SetCaptions({"A", "B"});
  G->Columns()->Columns(1)->Title()->SetSortMarker(smUpVx);
  G->HeadTree()->CreateFieldTree(G);
  EXPECT_EQ(G->LeafFieldArr()[0].FLeaf->WIndent(), 0);
  // Only the column with the marker gives up room for it; its neighbour above keeps an indent of
  // 0.
  EXPECT_EQ(G->LeafFieldArr()[1].FLeaf->WIndent(), 16);
}

TEST_F(FieldTreeTest, ASuperTitleCountsTheLinesBetweenItsChildrenOnly) {
  SetCaptions({"S|x", "S|y", "S|z"});
  G->TitleParams()->SetVertLines(true);
  G->HeadTree()->CreateFieldTree(G);
  auto* Super = G->HeadTree()->Root()->Items(0);
  ASSERT_EQ(Super->Count(), 3);
  EXPECT_EQ(Super->VLineWidth(), 1);
  Integer Sum = 0;
  // One line is added per child and the last is taken off again, so three children have two lines
  // between them. The super title's own right line is not part of its width.
  for (Integer I = 0; I < 3; ++I) Sum += Super->Items(I)->Width() + 1;
  EXPECT_EQ(Super->Width(), Sum - 1);
  G->TitleParams()->SetVertLines(false);
  G->HeadTree()->CreateFieldTree(G);
  // Must be fetched again, since the pointer from before belongs to the tree that CreateFieldTree
  // has just replaced.
  Super = G->HeadTree()->Root()->Items(0);
  EXPECT_EQ(Super->VLineWidth(), 0);
  Sum = 0;
  for (Integer I = 0; I < 3; ++I) Sum += Super->Items(I)->Width();
  EXPECT_EQ(Super->Width(), Sum);
}

TEST_F(FieldTreeTest, TheLayoutBuildsTheTreeWhenMultiTitlesAreOn) {
  SetCaptions({"A|B", "A|C"});
  // CreateFieldTree is not called in this test. Switching multi titles on has to build the tree by
  // itself.
  G->TitleParams()->SetMultiTitle(true);
  EXPECT_EQ(Shape(G->HeadTree()->Root()), "A(B,C)");
  G->Columns()->Columns(1)->Title()->SetCaption("D");
  // After the caption change the second column no longer shares a first word with its neighbour,
  // so A keeps only B and D moves up to the root.
  G->LayoutChanged();
  EXPECT_EQ(Shape(G->HeadTree()->Root()), "A(B),D");
}

}  // namespace
}  // namespace vx::test
