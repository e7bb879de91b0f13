// Place boxes: reuse of child nodes, half-open hit tests, search by control,
// and the grid's cache of the visible cells' boxes in buffer coordinates.

#include <gtest/gtest.h>

#include <memory>

#include "axisgrid/tests/AxisGridTestSupport.h"

namespace vx::test {

namespace {

TInCellPlaceBoxVx* AddBox(TInCellPlaceBoxVx& Parent, const TRect& R, TObject* Control = nullptr) {
  // AddChild may hand back a node kept from earlier use, so both the rectangle and the control are
  // set each time, the control to null if none is given.
  TInCellPlaceBoxVx* Child = Parent.AddChild();
  Child->SetCtrlClientRect(R);
  Child->SetControl(Control);
  return Child;
}

TEST(AxisGridPlaceBox, ClearKeepsChildrenForReuse) {
  TInCellPlaceBoxVx Root;
  TInCellPlaceBoxVx* First = Root.AddChild();
  TInCellPlaceBoxVx* Second = Root.AddChild();
  TInCellPlaceBoxVx* Third = Root.AddChild();
  // Gives the third child a child of its own, to show that Clear works down the tree and not just
  // on the root's count.
  AddBox(*Third, TRect(0, 0, 5, 5));
  EXPECT_EQ(Root.ChildCount(), 3);
  Root.Clear();
  EXPECT_EQ(Root.ChildCount(), 0);
  EXPECT_EQ(Root.AllocatedChildCount(), 3);
  EXPECT_EQ(Third->ChildCount(), 0) << "the kept nodes are cleared too";
  // Kept nodes come back in their old order and at the same addresses, so the comparisons are by
  // pointer.
  EXPECT_EQ(Root.AddChild(), First);
  EXPECT_EQ(Root.AddChild(), Second);
  EXPECT_EQ(Root.ChildCount(), 2);
  // Index 2 lies beyond the current ChildCount of 2: ChildItems reaches every allocated node, not
  // just those in use.
  EXPECT_EQ(Root.ChildItems(2), Third) << "the third child is still allocated";
  EXPECT_EQ(Root.AddChild(), Third);
  // The three kept nodes are used up, so this call allocates a fourth.
  EXPECT_NE(Root.AddChild(), nullptr);
  EXPECT_EQ(Root.AllocatedChildCount(), 4);
  // Unlike Clear, this gives up the nodes themselves, so First, Second and Third must not be used
  // after it.
  Root.ResetChildList();
  EXPECT_EQ(Root.AllocatedChildCount(), 0);
}

TEST(AxisGridPlaceBox, ClearForgetsTheControlAndItsRectangle) {
  TInCellPlaceBoxVx Box;
  // The control lives on the stack, so Clear may only forget the pointer and must not free the
  // object.
  TObject Control;
  Box.SetControl(&Control);
  Box.SetCtrlClientRect(TRect(1, 2, 3, 4));
  Box.Clear();
  EXPECT_EQ(Box.Control(), nullptr);
  EXPECT_EQ(Box.CtrlClientRect(), TRect());
  EXPECT_EQ(Box.Margins()->Left(), 0);
  EXPECT_EQ(Box.Margins()->Bottom(), 0);
}

struct THitCase {
  Integer X, Y;
  Integer Expected;  // index of the child hit, -1 for none
};

TEST(AxisGridPlaceBox, HitTestsAreHalfOpenAndTheFirstAddedWins) {
  TInCellPlaceBoxVx Root;
  AddBox(Root, TRect(10, 10, 20, 20));
  AddBox(Root, TRect(15, 15, 30, 30));
  // A grandchild is not found from the root.
  AddBox(*Root.ChildItems(1), TRect(40, 40, 50, 50));
  // The point (20, 12) is just past the first child's right edge and above the second's top of 15,
  // so it hits neither. (17, 17) lies in both, and (45, 45) only in the grandchild, which the root
  // does not search.
  const THitCase Cases[] = {
      {10, 10, 0},  // left and top edges are inside
      {19, 19, 0},  {20, 12, -1},  // the right edge is outside
      {12, 20, -1},                // the bottom edge is outside
      {17, 17, 0},                 // the overlap goes to the first child
      {25, 25, 1},  {29, 29, 1},  {30, 29, -1}, {45, 45, -1}, {9, 15, -1},
  };
  for (const THitCase& C : Cases) {
    TInCellPlaceBoxVx* Hit = Root.GetChildAtPos(C.X, C.Y);
    TInCellPlaceBoxVx* Want = C.Expected < 0 ? nullptr : Root.ChildItems(C.Expected);
    EXPECT_EQ(Hit, Want) << "at " << C.X << "," << C.Y;
  }
  Root.Clear();
  // The point (12, 12) lies inside the rectangle the first child had before Clear, and that node
  // is still allocated.
  EXPECT_EQ(Root.GetChildAtPos(12, 12), nullptr) << "kept children are not hit";
}

TEST(AxisGridPlaceBox, FindByControlSearchesDepthFirstInPreOrder) {
  TObject A, B, C;
  TInCellPlaceBoxVx Root;
  TInCellPlaceBoxVx* First = AddBox(Root, TRect(), &A);
  // C is placed twice, below the first child and directly under the root. A search level by level
  // would return Second, so the result tells the two orders apart.
  TInCellPlaceBoxVx* Deep = AddBox(*First, TRect(), &C);
  TInCellPlaceBoxVx* Second = AddBox(Root, TRect(), &C);
  AddBox(Root, TRect(), &B);
  EXPECT_EQ(Root.FindChildBoxByControl(&A), First);
  EXPECT_EQ(Root.FindChildBoxByControl(&C), Deep) << "the first child's subtree comes before the second child";
  EXPECT_NE(Root.FindChildBoxByControl(&B), nullptr);
  TObject Absent;
  EXPECT_EQ(Root.FindChildBoxByControl(&Absent), nullptr);
  (void)Second;
}

// A control in a cell that notes the cancelled captures.
class TCancelledControl : public TObject, public TNoRefCountInterface, public IInCellControlVx {
 public:
  bool IsMouseDownPassToEditor() override { return false; }
  void Draw(TCanvas*, const TGridCoord&, const TGridCoord&, TAxisBarVx*, const TRect&, TAxisColCellParamsVx*,
            TInCellPlaceBoxVx*) override {}
  void MouseDown(Integer, Integer, TInCellPlaceBoxVx*, TMouseButton, TShiftState, Integer, Integer) override {}
  void MouseUp(Integer, Integer, TInCellPlaceBoxVx*, TMouseButton, TShiftState, Integer, Integer) override {}
  void MouseClick(Integer, Integer, TInCellPlaceBoxVx*, TMouseButton, TShiftState, Integer, Integer) override {}
  // Keeps the box it was called with, so the test can check that the control was told about its
  // own box and not merely called.
  void CancelMode(TInCellPlaceBoxVx* PlaceBox) override { Cancelled = PlaceBox; }
  TInCellPlaceBoxVx* Cancelled = nullptr;
};

TEST(AxisGridPlaceBox, CancelModeReachesAnInCellControl) {
  TInCellPlaceBoxVx Box;
  TCancelledControl Control;
  Box.SetControl(&Control);
  Box.CancelMode(nullptr);
  EXPECT_EQ(Control.Cancelled, &Box);
  // A plain TObject does not implement IInCellControlVx, so the box must find that out and leave
  // it alone.
  TObject Plain;
  Box.SetControl(&Plain);
  Box.CancelMode(nullptr);  // nothing to tell
}

using AxisGridPlaceBoxes = AxisGridFixture;

TEST_F(AxisGridPlaceBoxes, TheBufferCoversTheVisibleCellsAndOnlyGrows) {
  // A list of its own: the grid's own one is filled by its painting.
  auto Own = std::make_unique<TCellPlaceBoxVisibleListVx>(Grid);
  // The list refers to the grid but belongs to the test body, so it is gone before TearDown frees
  // the form and the grid.
  TCellPlaceBoxVisibleListVx* List = Own.get();
  EXPECT_EQ(List->GetPlaceBox(0, 0), nullptr) << "an empty buffer";
  const Integer Fills = Grid->PlaceBoxFills;
  List->ValidateBuffer();
  ASSERT_TRUE(List->BufferValid());
  // One fixed and three bar columns, the title row and one data row.
  EXPECT_EQ(List->BufferColCount(), 4);
  EXPECT_EQ(List->BufferRowCount(0), 2);
  // Four columns by two rows: each cell is filled once, through the grid's
  // UpdatePlaceBoxListForCell, which does the counting.
  EXPECT_EQ(Grid->PlaceBoxFills - Fills, 8);
  // Indices just outside the buffer on all four sides give null and no error.
  EXPECT_EQ(List->GetPlaceBox(-1, 0), nullptr);
  EXPECT_EQ(List->GetPlaceBox(0, -1), nullptr);
  EXPECT_EQ(List->GetPlaceBox(4, 0), nullptr);
  EXPECT_EQ(List->GetPlaceBox(0, 2), nullptr);
  TInCellPlaceBoxVx* Kept = List->GetPlaceBox(3, 1);
  ASSERT_NE(Kept, nullptr);
  // Asking for less than the 4 by 2 already there changes nothing, so box pointers taken earlier
  // stay valid.
  List->SetColRowCount(2, 1);
  EXPECT_EQ(List->BufferColCount(), 4) << "never shrinks";
  EXPECT_EQ(List->GetPlaceBox(3, 1), Kept);
  List->SetColRowCount(5, 3);
  EXPECT_NE(List->GetPlaceBox(4, 2), nullptr);
  EXPECT_EQ(List->GetPlaceBox(3, 1), Kept) << "growing keeps the boxes";
}

TEST_F(AxisGridPlaceBoxes, InvalidationRebuildsOnceOnTheNextLookup) {
  TCellPlaceBoxVisibleListVx* List = Grid->CellPlaceBoxVisibleList();
  List->ValidateBuffer();
  // This is the total since the grid was made, and it stems from one full fill. That is why a
  // single rebuild, with the same cells again, brings it to exactly twice the value below.
  const Integer Fills = Grid->PlaceBoxFills;
  List->ValidateBuffer();
  EXPECT_EQ(Grid->PlaceBoxFills, Fills) << "a valid buffer is not rebuilt";
  Grid->Invalidate();
  EXPECT_FALSE(List->BufferValid());
  // The second call finds the buffer valid again, so both together cost one rebuild.
  List->ValidateBuffer();
  List->ValidateBuffer();
  EXPECT_EQ(Grid->PlaceBoxFills, 2 * Fills);
  // Even one cell's rectangle makes the whole buffer invalid; there is no validity per cell.
  Grid->InvalidateRect(GridRect(1, 1, 1, 1));
  EXPECT_FALSE(List->BufferValid());
}

TEST_F(AxisGridPlaceBoxes, BufferCoordinatesFollowTheScrollPosition) {
  TAxisGridTestGrid* G = MakeGrid(false, TRect(10, 10, 130, 130));
  G->SetColCount(12);
  G->SetRowCount(3);
  // Twelve columns of 40 need 480 pixels in a grid 120 wide, so there is room to scroll.
  for (Integer I = 0; I < 12; ++I) G->SetColWidths(I, 40);
  G->SetContraColCount(1);
  TCellPlaceBoxVisibleListVx* List = G->CellPlaceBoxVisibleList();
  TGridAxisDataVx* H = G->HorzAxis();
  const Integer F = H->FixedCelCount();
  auto Buf = [&](Integer X) { return List->GridToPlaceBoxArrayCoord(TGridCoord{X, 0}).X; };
  EXPECT_EQ(Buf(0), 0) << "fixed cells map to themselves";
  EXPECT_EQ(Buf(F), F) << "the first visible roll cell comes right after the fixed ones";
  // With F fixed cells, the first roll cell is column F, so a left column of F + 1 means one roll
  // cell has been scrolled away and RolStartVisCel is 1.
  G->SetLeftCol(F + 1);
  Pump();
  ASSERT_EQ(H->RolStartVisCel(), 1);
  EXPECT_EQ(Buf(G->LeftCol()), F) << "after a scroll by one the new first visible cell is buffer column F";
  // CelCount leaves out the contra cells, so index N is the first of them. With F = 1, S = 1 and,
  // say, L = 2, two roll cells are visible and the contra cell lands in buffer column 3.
  const Integer S = H->RolStartVisCel(), L = H->RolLastVisCel(), N = H->CelCount();
  EXPECT_EQ(Buf(N), F + (L - S + 1)) << "contra cells follow the visible roll cells";
  List->ValidateBuffer();
  // Fixed cells, visible roll cells and the one contra column; in the same example 1 + 2 + 1 = 4.
  EXPECT_EQ(List->BufferColCount(), F + (L - S + 1) + 1);
}

}  // namespace

}  // namespace vx::test
