// Tree views: building the node list, expanding and collapsing through
// the events, the keys and the mouse, scrolling and the drawing.

#include <string>
#include <vector>

#include "platform/rtl/TypInfo.h"
#include "platform/rtl/tests/TestHelpers.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/tests/FormsTestSupport.h"

namespace vx::test {
namespace {

// Exercises a tree view on a shown form against a fixed outline: A holds A1 and A2, A2 holds A21,
// and B and C stand beside A. The event handlers write every changing, change, expanding,
// collapsing and deletion event to Log in order of arrival, and the two Allow flags let a test
// veto what the handlers are asked about. Keys, clicks and wheel turns go in through Headless and
// take effect once Run has pumped the messages. Results are read back from the nodes, from Shown,
// from Log, from the window's scroll bars and from pixels. A test that compares Log after earlier
// steps clears it first.
class TreeViewTest : public TFormsTest {
 protected:
  void SetUp() override {
    TFormsTest::SetUp();
    Form = MakeForm();
    Tree = new TTreeView(Form);
    Tree->SetParent(Form);
    Tree->SetBounds(10, 10, 200, 200);
    Tree->SetOnChanging([this](TObject*, TTreeNode* N, bool& Allow) {
      Log.push_back("changing " + Name(N));
      Allow = AllowChange;
    });
    Tree->SetOnChange([this](TObject*, TTreeNode* N) { Log.push_back("change " + Name(N)); });
    Tree->SetOnExpanding([this](TObject*, TTreeNode* N, bool& Allow) {
      Log.push_back("expanding " + Name(N));
      Allow = AllowExpand;
    });
    Tree->SetOnCollapsing([this](TObject*, TTreeNode* N, bool& Allow) {
      Log.push_back("collapsing " + Name(N));
      // The one flag AllowExpand answers both questions, so setting it to false blocks collapsing
      // as well as expanding.
      Allow = AllowExpand;
    });
    Tree->SetOnDeletion([this](TObject*, TTreeNode* N) { Log.push_back("deletion " + Name(N)); });
    TTreeNodes* Items = Tree->Items();
    // A null first argument puts the node at the top level. Add with a node, as for B below, makes
    // a sibling at the end of that node's level, not a child, so B ends up after A21 in the list.
    A = Items->Add(nullptr, "A");
    A1 = Items->AddChild(A, "A1");
    A2 = Items->AddChildObject(A, "A2", &Data);
    A21 = Items->AddChild(A2, "A21");
    B = Items->Add(A, "B");
    C = Items->Add(nullptr, "C");
    Form->Show();
    Run();
  }
  // Turns a null node into "nil", so a handler or a check can name the selection even when nothing
  // is selected.
  static std::string Name(TTreeNode* N) { return N ? N->Text() : "nil"; }
  void Run() { App->ProcessMessages(); }
  void Press(Word Key) {
    Headless->KeyPress(Key);
    Run();
  }
  // Row counts from the top row on the screen, not from the first node, and X is in client pixels.
  // The result is the row's vertical middle in screen coordinates: with rows 16 high, row 1 gives
  // Y = 16 + 8 = 24 before the conversion.
  TPoint RowPoint(Integer Row, Integer X) {
    return Tree->ClientToScreen(TPoint(X, Row * Tree->ItemHeight() + Tree->ItemHeight() / 2));
  }
  // Starts at TopItem, so the list begins with the first node only while the tree is not scrolled.
  std::vector<std::string> Shown() {
    std::vector<std::string> V;
    for (TTreeNode* N = Tree->TopItem(); N; N = N->GetNextVisible()) V.push_back(N->Text());
    return V;
  }
  TColor PixelAt(Integer X, Integer Y) { return ScreenColorAt(Tree, X, Y); }

  TForm* Form = nullptr;
  TTreeView* Tree = nullptr;
  TTreeNode *A = nullptr, *A1 = nullptr, *A2 = nullptr, *A21 = nullptr, *B = nullptr, *C = nullptr;
  // Only the address matters: the tests compare the node's data pointer with &Data and never read
  // the value.
  int Data = 42;
  bool AllowChange = true, AllowExpand = true;
  std::vector<std::string> Log;
};

TEST_F(TreeViewTest, NodesAreKeptInTreeOrder) {
  TTreeNodes* Items = Tree->Items();
  EXPECT_EQ(Items->Count(), 6);
  std::vector<std::string> All;
  for (Integer I = 0; I < Items->Count(); ++I) All.push_back(Items->Item(I)->Text());
  EXPECT_EQ(All, (std::vector<std::string>{"A", "A1", "A2", "A21", "B", "C"}));
  EXPECT_EQ(A2->Data(), &Data);
  EXPECT_EQ(A21->Level(), 2);
  // The absolute index counts all nodes ahead in tree order (A, A1 and A2, so 3), while Index
  // below counts among siblings only, which makes A2 number 1 under A.
  EXPECT_EQ(A21->AbsoluteIndex(), 3);
  EXPECT_EQ(A2->Index(), 1);
  EXPECT_EQ(A->Item(1), A2);
  // GetPrev walks the whole list and lands on the hidden A21. GetPrevVisible skips the rows under
  // the collapsed A and lands on A itself.
  EXPECT_EQ(B->GetPrev(), A21);
  EXPECT_EQ(B->GetPrevVisible(), A);
  // Valid indexes end one below the count: six nodes here, two children of A in the next check.
  ExpectRaises<EListError>([&] { Items->Item(6); }, "List index out of bounds (6)");
  ExpectRaises<EListError>([&] { A->Item(2); }, "List index out of bounds (2)");
  // Insert goes before its sibling, AddFirst and AddChildFirst in front.
  Items->Insert(B, "Before B");
  Items->AddChildFirst(A, "A0");
  // C only names the level. The new node goes in front of that whole level, ahead of A, not just
  // ahead of C.
  Items->AddFirst(C, "First");
  EXPECT_EQ(A->GetFirstChild()->Text(), "A0");
  EXPECT_EQ(Items->GetFirstNode()->Text(), "First");
  EXPECT_EQ(B->GetPrevSibling()->Text(), "Before B");
  // This tree has no owner and no parent window, yet its node list works. It lives on the stack
  // and goes away with the test.
  TTreeView Other(nullptr);
  TTreeNode* Foreign = Other.Items()->Add(nullptr, "X");
  ExpectRaises<EInvalidOperation>([&] { Items->AddChild(Foreign, "Y"); }, "Tree node belongs to another tree");
  ExpectRaises<EInvalidOperation>([&] { Items->Delete(Foreign); }, "Tree node belongs to another tree");
  // The refused Delete left the other tree's node in place.
  EXPECT_EQ(Other.Items()->Count(), 1);
}

TEST_F(TreeViewTest, ExpandAndCollapseAskTheEvents) {
  EXPECT_EQ(Shown(), (std::vector<std::string>{"A", "B", "C"}));
  A->Expand(false);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"A", "A1", "A2", "B", "C"}));
  A->Collapse(false);
  // Expanding with true goes down the subtree, asking for the parent before the child. A1 has no
  // children, so no event is logged for it.
  A->Expand(true);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"A", "A1", "A2", "A21", "B", "C"}));
  EXPECT_EQ(Log, (std::vector<std::string>{"expanding A", "collapsing A", "expanding A", "expanding A2"}));
  // A node without children does not expand.
  Log.clear();
  B->Expand(false);
  EXPECT_FALSE(B->Expanded());
  EXPECT_TRUE(Log.empty());
  // Marks B as having children without adding a node. That is enough to let it expand, although no
  // row appears.
  B->SetHasChildren(true);
  B->SetExpanded(true);
  EXPECT_TRUE(B->Expanded());
  AllowExpand = false;
  A->Collapse(false);
  EXPECT_TRUE(A->Expanded());
  AllowExpand = true;
  Tree->FullCollapse();
  EXPECT_EQ(Shown(), (std::vector<std::string>{"A", "B", "C"}));
  // Shown cannot prove this, because collapsing A hides A2's row whether or not A2 itself is still
  // expanded.
  EXPECT_FALSE(A2->Expanded());
}

TEST_F(TreeViewTest, KeysMoveTheSelectionAndExpand) {
  Tree->SetFocus();
  Run();
  struct TCase {
    Word Key;
    const char* Selected;
    bool AExpanded;
  };
  // The rows form one sequence, each starting from the state the row before left, so they cannot
  // be reordered. Right first expands A, then steps to its first child. The add key expands A2 so
  // that Down can reach A21. From A21 the first Left goes to A2, the second collapses A2 and the
  // third goes up to A. Subtract then hides A's children, and Up on the first node stays put.
  const TCase Cases[] = {
      {VK_DOWN, "A", false},  // the first key selects the first node
      {VK_RIGHT, "A", true},  {VK_RIGHT, "A1", true}, {VK_DOWN, "A2", true},  {VK_ADD, "A2", true},
      {VK_DOWN, "A21", true}, {VK_DOWN, "B", true},   {VK_UP, "A21", true},   {VK_LEFT, "A2", true},
      {VK_LEFT, "A2", true},  {VK_LEFT, "A", true},   {VK_SUBTRACT, "A", false}, {VK_END, "C", false},
      {VK_HOME, "A", false},  {VK_UP, "A", false},
  };
  for (const TCase& T : Cases) {
    Press(T.Key);
    EXPECT_EQ(Name(Tree->Selected()), T.Selected) << T.Key;
    EXPECT_EQ(A->Expanded(), T.AExpanded) << T.Key;
  }
  EXPECT_TRUE(A2->Selected() == false && A->Selected());
  // + and - typed as characters work too.
  Headless->TypeText("+");
  Run();
  EXPECT_TRUE(A->Expanded());
  Headless->TypeText("-");
  Run();
  EXPECT_FALSE(A->Expanded());
}

TEST_F(TreeViewTest, OnChangingMayKeepTheSelection) {
  Tree->SetSelected(B);
  EXPECT_EQ(Log, (std::vector<std::string>{"changing B", "change B"}));
  AllowChange = false;
  Log.clear();
  // Selecting through the node asks the same OnChanging event as selecting through the tree. After
  // the veto no "change" line may follow.
  C->SetSelected(true);
  EXPECT_EQ(Tree->Selected(), B);
  EXPECT_EQ(Log, (std::vector<std::string>{"changing C"}));
}

TEST_F(TreeViewTest, CollapsingMovesAHiddenSelectionUpAndSelectingExpandsTheParents) {
  Tree->SetSelected(A21);
  EXPECT_TRUE(A->Expanded());
  EXPECT_TRUE(A2->Expanded());
  A->Collapse(false);
  // The selection goes to the node that was collapsed, not to A2, the nearest parent, which is
  // hidden too.
  EXPECT_EQ(Tree->Selected(), A);
}

TEST_F(TreeViewTest, DeletingNodesMovesTheSelectionAndTellsOnDeletion) {
  Tree->SetSelected(A2);
  Log.clear();
  A2->Delete();
  // The child is reported before its parent, and the new selection after both. There is no
  // "changing" line: OnChanging is not asked when a deletion moves the selection.
  EXPECT_EQ(Log, (std::vector<std::string>{"deletion A21", "deletion A2", "change A1"}));
  EXPECT_EQ(Tree->Selected(), A1);
  EXPECT_EQ(A->Count(), 1);
  Tree->Items()->Delete(A1);
  // With no sibling left, the selection falls back to the parent.
  EXPECT_EQ(Tree->Selected(), A);
  Tree->Items()->Clear();
  EXPECT_EQ(Tree->Selected(), nullptr);
  EXPECT_EQ(Tree->TopItem(), nullptr);
  EXPECT_EQ(Tree->Items()->Count(), 0);
}

TEST_F(TreeViewTest, ClicksSelectAndButtonsToggle) {
  // Text at the top level starts just right of the first indent column, so Indent + 8 hits text
  // and Indent / 2 hits the button. A child's text lies one Indent further right, hence 2 * Indent
  // + 8 below.
  const Integer Indent = Tree->Indent();
  // On the text: selects.
  Headless->Click(bmbLeft, RowPoint(1, Indent + 8));
  Run();
  EXPECT_EQ(Tree->Selected(), B);
  EXPECT_TRUE(Tree->Focused());
  // On A's button: expands without selecting.
  Headless->Click(bmbLeft, RowPoint(0, Indent / 2));
  Run();
  EXPECT_TRUE(A->Expanded());
  EXPECT_EQ(Tree->Selected(), B);
  // With A expanded the rows are A, A1, A2, B and C. Row 2 is A2 even at X = 5, left of its text,
  // while row 6 is past the last node.
  EXPECT_EQ(Tree->GetNodeAt(5, Tree->ItemHeight() * 2 + 1), A2);
  EXPECT_EQ(Tree->GetNodeAt(5, Tree->ItemHeight() * 6 + 1), nullptr);
  EXPECT_EQ(Tree->GetNodeAt(-1, 1), nullptr);
  // A double click on a node toggles it.
  Headless->DoubleClick(bmbLeft, RowPoint(2, 2 * Indent + 8));
  Run();
  EXPECT_EQ(Tree->Selected(), A2);
  EXPECT_TRUE(A2->Expanded());
}

TEST_F(TreeViewTest, TopItemScrollsAndFollowsTheSelection) {
  for (Integer I = 0; I < 30; ++I) Tree->Items()->Add(nullptr, "N" + std::to_string(I));
  const Integer Rows = Tree->VisibleCount();
  ASSERT_GT(Rows, 3);
  EXPECT_EQ(Tree->TopItem(), A);
  TTreeNode* Last = Tree->Items()->Item(Tree->Items()->Count() - 1);
  Tree->SetSelected(Last);
  // The last node ends up on the bottom row. If 12 rows fit, N18 to N29 are on the screen and the
  // top is 30 - 12 = 18.
  EXPECT_EQ(Tree->TopItem()->Text(), "N" + std::to_string(30 - Rows));
  Tree->SetTopItem(Tree->Items()->Item(0));
  EXPECT_EQ(Tree->TopItem(), A);
  // No empty rows below the last node.
  Tree->SetTopItem(Last);
  EXPECT_EQ(Tree->TopItem()->Text(), "N" + std::to_string(30 - Rows));
  Tree->SetTopItem(A);
  Headless->Wheel(-120, Tree->ClientToScreen(TPoint(50, 50)));
  Run();
  EXPECT_EQ(Tree->TopItem()->Text(), "N0");  // three rows on: A, B, C above
}

TEST_F(TreeViewTest, ScrollBarsShowWhileThereIsSomethingToScrollAndScrollTheRows) {
  auto Style = [&] { return static_cast<DWORD>(GetWindowLongPtr(Tree->Handle(), GWL_STYLE)); };
  auto Info = [&](Integer Bar) {
    SCROLLINFO SI;
    SI.fMask = SIF_ALL;
    EXPECT_TRUE(GetScrollInfo(Tree->Handle(), Bar, &SI));
    return SI;
  };
  // Screen points on the bars' arrows, just outside the client area.
  auto DownArrow = [&] {
    return Tree->ClientToScreen(
        TPoint(Tree->ClientWidth() + GetSystemMetrics(SM_CXVSCROLL) / 2,
               Tree->ClientHeight() - GetSystemMetrics(SM_CYVSCROLL) / 2));
  };
  // Needs the horizontal bar to be shown, since the point is taken below the client area, where
  // that bar lies.
  auto RightArrow = [&] {
    return Tree->ClientToScreen(
        TPoint(Tree->ClientWidth() - GetSystemMetrics(SM_CXHSCROLL) / 2,
               Tree->ClientHeight() + GetSystemMetrics(SM_CYHSCROLL) / 2));
  };
  Run();
  EXPECT_EQ(Style() & (WS_VSCROLL | WS_HSCROLL), 0u);

  for (Integer I = 0; I < 30; ++I) Tree->Items()->Add(nullptr, "N" + std::to_string(I));
  Run();
  EXPECT_NE(Style() & WS_VSCROLL, 0u);
  EXPECT_EQ(Style() & WS_HSCROLL, 0u);
  SCROLLINFO V = Info(SB_VERT);
  // nMax is the index of the last row, so 33 rows give 32.
  EXPECT_EQ(V.nMax, 32);  // A, B, C and the thirty
  EXPECT_EQ(static_cast<Integer>(V.nPage), Tree->VisibleCount());
  EXPECT_EQ(V.nPos, 0);

  Headless->Click(bmbLeft, DownArrow());
  Run();
  EXPECT_EQ(Tree->TopItem(), B);
  EXPECT_EQ(GetScrollPos(Tree->Handle(), SB_VERT), 1);
  SendMessage(Tree->Handle(), WM_VSCROLL, SB_BOTTOM, 0);
  Run();
  EXPECT_EQ(Tree->TopItem()->Text(), "N" + std::to_string(30 - Tree->VisibleCount()));
  // The largest position is rows minus page. If 12 rows fit, it is 33 - 12 = 21, and row 21 is N18
  // because A, B and C come first.
  EXPECT_EQ(GetScrollPos(Tree->Handle(), SB_VERT), 33 - Tree->VisibleCount());
  // The thumb follows the top row however it is set.
  Tree->SetTopItem(A);
  Run();
  EXPECT_EQ(GetScrollPos(Tree->Handle(), SB_VERT), 0);

  // A node wider than the client area brings the horizontal bar.
  TTreeNode* Wide = Tree->Items()->AddChild(B, String(60, 'W'));
  // B has to be expanded so that the wide child gets a row.
  B->Expand(false);
  Run();
  // An assertion that stops the test, because the arrow point and the figures below mean nothing
  // without the bar.
  ASSERT_NE(Style() & WS_HSCROLL, 0u);
  SCROLLINFO H = Info(SB_HORZ);
  // nMax is inclusive, so nMax + 1 is the full content width. The node's right edge equals it only
  // while the view is not scrolled sideways.
  EXPECT_EQ(H.nMax + 1, Wide->DisplayRect(true).Right);
  EXPECT_EQ(static_cast<Integer>(H.nPage), Tree->ClientWidth());
  const Integer Indent = Tree->Indent();
  // The pixels of A's button and lines, in the first column of its row.
  auto ButtonPixels = [&] {
    Integer N = 0;
    for (Integer Y = 0; Y < Tree->ItemHeight(); ++Y)
      for (Integer X = 0; X < Indent; ++X) N += PixelAt(X, Y) == static_cast<TColor>(ColorToRGB(clBtnShadow));
    return N;
  };
  EXPECT_GT(ButtonPixels(), 8);
  Headless->Click(bmbLeft, RightArrow());
  Run();
  EXPECT_EQ(GetScrollPos(Tree->Handle(), SB_HORZ), Indent);
  // The text began at Indent + 2, and one arrow click moved it left by Indent.
  EXPECT_EQ(A->DisplayRect(true).Left, 2);
  // A's button went off to the left with its column.
  EXPECT_EQ(ButtonPixels(), 0);
  // A click on the scrolled rows still finds the node under it.
  Headless->Click(bmbLeft, RowPoint(1, 4));
  Run();
  EXPECT_EQ(Tree->Selected(), B);
  SendMessage(Tree->Handle(), WM_HSCROLL, SB_BOTTOM, 0);
  Run();
  EXPECT_EQ(GetScrollPos(Tree->Handle(), SB_HORZ), H.nMax + 1 - Tree->ClientWidth());

  // Nothing left to scroll: both bars go, and the rows come back to the left.
  Wide->Delete();
  while (Tree->Items()->Count() > 6) Tree->Items()->Item(Tree->Items()->Count() - 1)->Delete();
  Run();
  EXPECT_EQ(Style() & (WS_VSCROLL | WS_HSCROLL), 0u);
  // No call scrolled back: the horizontal offset returned to 0 when the wide node went.
  EXPECT_EQ(A->DisplayRect(true).Left, Indent + 2);
  EXPECT_EQ(Tree->TopItem(), A);
}

TEST_F(TreeViewTest, ButtonsLinesAndTheSelectionAreDrawn) {
  const Integer H = Tree->ItemHeight(), Indent = Tree->Indent();
  const Integer Cx = Indent / 2, Cy = H / 2;
  // A's plus button: frame, cross; B has none.
  EXPECT_EQ(PixelAt(Cx - 4, Cy), static_cast<TColor>(ColorToRGB(clBtnShadow)));
  // Two pixels above the centre lies the upright stroke of the plus. Expanding turns the plus into
  // a minus, so this pixel becomes background while the level stroke stays.
  EXPECT_EQ(PixelAt(Cx, Cy - 2), static_cast<TColor>(ColorToRGB(clWindowText)));
  A->Expand(false);
  EXPECT_EQ(PixelAt(Cx, Cy - 2), static_cast<TColor>(ColorToRGB(clWindow)));
  EXPECT_EQ(PixelAt(Cx - 2, Cy), static_cast<TColor>(ColorToRGB(clWindowText)));
  // The dotted line from A down to B passes the rows of A's children.
  bool Dot = false;
  // One matching pixel anywhere in row 1 is enough, as a dotted line does not colour every pixel.
  for (Integer Y = H; Y < 2 * H; ++Y)
    if (PixelAt(Cx, Y) == static_cast<TColor>(ColorToRGB(clBtnShadow))) Dot = true;
  EXPECT_TRUE(Dot);
  Tree->SetFocus();
  Tree->SetSelected(B);
  const TRect T = B->DisplayRect(true);
  EXPECT_EQ(T.Left, Indent + 2);
  EXPECT_EQ(PixelAt(T.Left + 1, T.Top + 1), static_cast<TColor>(ColorToRGB(clHighlight)));
  Tree->SetShowLines(false);
  Tree->SetShowButtons(false);
  EXPECT_EQ(PixelAt(Cx - 4, Cy), static_cast<TColor>(ColorToRGB(clWindow)));
}

TEST_F(TreeViewTest, ItemsCopyWithTheirChildrenAndThePropertiesArePublished) {
  TTreeView Copy(nullptr);
  Copy.SetItems(Tree->Items());
  EXPECT_EQ(Copy.Items()->Count(), 6);
  EXPECT_EQ(Copy.Items()->Item(3)->Text(), "A21");
  // The copy carries the same data pointer, not a copy of what it points to.
  EXPECT_EQ(Copy.Items()->Item(2)->Data(), &Data);
  EXPECT_NE(GetPropInfo(Tree, "ShowButtons"), nullptr);
  EXPECT_NE(GetPropInfo(Tree, "OnExpanding"), nullptr);
}

}  // namespace
}  // namespace vx::test
