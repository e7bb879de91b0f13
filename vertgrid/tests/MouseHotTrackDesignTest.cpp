// Hot tracking over the vertical grid (the field row under the mouse, the
// edit button under it in a data cell) and what the form designer asks of
// it: which points it may take, which object a label cell stands for, and
// how a designer's press reaches the grid.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/win/Messages.h"
#include "toolctrls/ToolCtrlsVx.h"
#include "vertgrid/tests/VertGridTestSupport.h"

namespace vx::test {
namespace {

// Swaps the fixture's grid for one that shows its hot tracked row and notes, for each press,
// whether csLButtonDown was set when the press arrived. The hot track tests move the mouse or fill
// spot objects by hand and compare the row or button found. The design tests put a recording
// designer in place, send hit test and button messages, and compare the grid's answers with what
// the designer was given. That designer is shared by the grids, so the one set before is kept and
// put back afterwards. The last test builds a grid of the published class for its category
// properties.
class THotGrid : public TVertGridTestGrid {
 public:
  using TVertGridTestGrid::TVertGridTestGrid;
  using TComponent::SetDesigning;
  TAxisBarVx* HotBar() const { return FHotTrackAxisBar; }
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override {
    // The mark is noted before the base handler runs, so it shows the state the press arrived
    // with.
    PressesWithLeftDownMark.push_back(ControlState().Contains(csLButtonDown));
    TVertGridTestGrid::MouseDown(Button, Shift, X, Y);
  }
  std::vector<bool> PressesWithLeftDownMark;
};

class VertGridHotTrack : public VertGridFixture {
 protected:
  void SetUp() override {
    VertGridFixture::SetUp();
    G = ReplaceGridWith<THotGrid>();
  }
  TPoint At(Integer ACol, Integer ARow, Integer DX = 5, Integer DY = 3) {
    const TRect R = G->CellRect(ACol, ARow);
    return TPoint(R.Left + DX, R.Top + DY);
  }
  THotGrid* G = nullptr;
};

TEST_F(VertGridHotTrack, TheHotBarIsTheFieldRowUnderTheMouse) {
  G->CategoriesActive = true;
  // In this list -1 stands for a category row and any other number is a field row's index, so grid
  // row 1 is NAME and grid row 2 is AMOUNT.
  G->FlatItems = {-1, 1, 2};
  G->LayoutChanged();
  Pump();
  ASSERT_EQ(G->RowCount(), 3);
  struct TCase {
    TPoint P;
    TFieldRowVx* Bar;
  };
  // The order counts: the category row comes between two field rows, so the bar must be cleared
  // there and set again after it.
  const TCase Cases[] = {
      {At(1, 1), RowOf("NAME")},
      {At(0, 2), RowOf("AMOUNT")},
      {At(1, 0), nullptr},  // a category row
      {At(0, 1), RowOf("NAME")},
  };
  for (const TCase& C : Cases) {
    G->Perform(WM_MOUSEMOVE, 0, MAKELPARAM(C.P.X, C.P.Y));
    EXPECT_EQ(G->HotBar(), C.Bar) << C.P.X << "," << C.P.Y;
  }
}

class VertGridEditButtonAt : public VertGridHotTrack, public testing::WithParamInterface<bool> {};

TEST_P(VertGridEditButtonAt, ButtonsAreLaidOutFromTheAreaLeftEdge) {
  G->SetFlat(GetParam());
  TFieldRowVx* R = RowOf("NAME");
  R->EditButton()->SetVisible(true);
  auto* B1 = static_cast<TAxisBarEditButtonVx*>(R->EditButtons()->Add());
  B1->SetWidth(15);
  B1->SetVisible(true);
  // A hidden button takes no room but keeps its number, so the button added after it answers to 3
  // and not 2.
  auto* Hidden = static_cast<TAxisBarEditButtonVx*>(R->EditButtons()->Add());
  Hidden->SetWidth(50);
  Hidden->SetVisible(false);
  auto* B3 = static_cast<TAxisBarEditButtonVx*>(R->EditButtons()->Add());
  // A width of 0 means the button has none of its own and takes the row's button width W.
  B3->SetWidth(0);
  B3->SetVisible(true);
  Pump();
  const Integer Row = 1;
  const TRect Cell = G->CellRect(1, Row);
  const Integer W = R->InplaceEditorButtonWidth();
  const Integer H = R->InplaceEditorButtonHeight();
  ASSERT_GT(W, 0);
  ASSERT_GT(H, 0);
  const Integer F = GetParam() ? 1 : 0;
  const Integer L = Cell.Width() - R->EditButtonsWidth();  // in-cell left edge of the buttons
  struct TCase {
    const char* Name;
    Integer X, Y, Col;
    Integer Index;
  };
  // Main button W + F wide; a further button is preceded by F more pixels
  // and is its width + F wide, or W wide without a width of its own.
  const Integer End0 = L + W + F;
  // Say W = 17, L = 100 and the grid is flat, so F = 1. The main button covers 100 to 117 and End0
  // is 118. The first further button covers 119 to 134 and End1 is 135. The last covers 136 to 152
  // and End3 is 153.
  const Integer End1 = End0 + F + 15 + F;
  const Integer End3 = End1 + F + W;
  const TCase Cases[] = {
      {"left of the buttons", L - 1, 2, 1, -1},
      {"main button's left edge", L, 2, 1, 0},
      {"main button's last pixel", End0 - 1, 2, 1, 0},
      {"first further button", End0 + F, 2, 1, 1},
      {"its last pixel", End1 - 1, 2, 1, 1},
      {"the one after the hidden one", End1 + F, 2, 1, 3},
      {"its last pixel", End3 - 1, 2, 1, 3},
      {"below the buttons", L + 1, H + 1, 1, -1},
      {"on their bottom line", L + 1, H, 1, 0},
      {"the label cell", L + 1, 2, 0, -1},
      {"a negative point", -1, 2, 1, -1},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // X and Y count from the cell's corner here, not from the grid's. The lower limit is
    // inclusive: Y = H still hits a button and H + 1 does not.
    EXPECT_EQ(G->GetEditButtonIndexAt(C.Col, Row, R, C.X, C.Y), C.Index);
  }
}

INSTANTIATE_TEST_SUITE_P(FlatAndNot, VertGridEditButtonAt, testing::Bool());

TEST_F(VertGridHotTrack, SpotsInOneCellDifferByTheButtonUnderTheMouse) {
  TFieldRowVx* R = RowOf("NAME");
  R->EditButton()->SetVisible(true);
  Pump();
  const TRect Cell = G->CellRect(1, 1);
  const Integer OnButton = Cell.Right - 2;
  // CreateHotTrackSpot hands out a new object that the caller must free.
  std::unique_ptr<TGridHotTrackSpotVx> A(G->CreateHotTrackSpot());
  std::unique_ptr<TGridHotTrackSpotVx> B(G->CreateHotTrackSpot());
  auto* VA = dynamic_cast<TDBVertGridHotTrackSpotVx*>(A.get());
  auto* VB = dynamic_cast<TDBVertGridHotTrackSpotVx*>(B.get());
  ASSERT_NE(VA, nullptr);
  G->SetHotTrackSpotInfo(A.get(), Cell.Left + 5, Cell.Top + 2);
  G->SetHotTrackSpotInfo(B.get(), OnButton, Cell.Top + 2);
  EXPECT_EQ(VA->HotTrackEditButton(), -1);
  EXPECT_EQ(VB->HotTrackEditButton(), 0);
  EXPECT_FALSE(G->HotTrackSpotsEqual(A.get(), B.get())) << "one cell, but the button changed";
  // A now stands one pixel beside B on the same button. Spots are equal by cell and button, not by
  // mouse point.
  G->SetHotTrackSpotInfo(A.get(), OnButton - 1, Cell.Top + 3);
  EXPECT_TRUE(G->HotTrackSpotsEqual(A.get(), B.get()));
  // A label cell has no buttons.
  const TRect Label = G->CellRect(0, 1);
  G->SetHotTrackSpotInfo(A.get(), Label.Right - 2, Label.Top + 2);
  EXPECT_EQ(VA->HotTrackEditButton(), -1);
}

// A designer that takes the presses where it is told to and notes them.
class TPressDesigner : public TDesignControlerVx {
 public:
  bool IsDesignHitTest(TPersistent*, Integer, Integer, TShiftState) override { return Accept; }
  void DesignMouseDown(TPersistent*, Integer X, Integer Y, TShiftState) override { Downs.push_back(TPoint(X, Y)); }
  bool ControlIsObjInspSelected(TPersistent*) override { return false; }
  void DrawDesignSelectedBorder(TCanvas*, const TRect&) override {}
  void KeyProperyModified(TControl*) override {}
  void RegisterChangeSelectedNotification(TPersistent*) override {}
  void UnregisterChangeSelectedNotification(TPersistent*) override {}
  bool Accept = false;
  std::vector<TPoint> Downs;
};

class VertGridDesignHits : public VertGridHotTrack {
 protected:
  void SetUp() override {
    VertGridHotTrack::SetUp();
    Old = SetDBGridVxDesigntControler(&Designer);
  }
  // The designer is a member of the fixture and dies with it, so the old one must be back in place
  // before the grid could ask for it again.
  void TearDown() override {
    SetDBGridVxDesigntControler(Old);
    VertGridHotTrack::TearDown();
  }
  // A result other than 0 means the grid takes the mouse at this point itself; 0 leaves it to the
  // form designer.
  LRESULT HitTest(const TPoint& P) { return G->Perform(CM_DESIGNHITTEST, 0, MAKELPARAM(P.X, P.Y)); }
  TPressDesigner Designer;
  TDesignControlerVx* Old = nullptr;
};

TEST_F(VertGridDesignHits, LabelCellsOfCustomisedRowsTakeTheDesignersPresses) {
  G->SetDesigning(true);
  ASSERT_EQ(G->Rows()->State(), csCustomized);
  // One pixel left of the fixed boundary lies on the line that sizes the label column.
  const Integer Border = G->HorzAxis()->FixedBoundary() - 1;
  EXPECT_EQ(HitTest(At(0, 1)), 1) << "a label cell";
  EXPECT_EQ(HitTest(At(1, 1, 30)), 0) << "a data cell";
  EXPECT_NE(HitTest(TPoint(Border, At(0, 1).Y)), 0) << "the label border sizes";
  G->SetOptions(G->Options() - TDBVHGridOptions{dgvhLabelCol});
  Pump();
  EXPECT_EQ(HitTest(At(0, 1)), 0) << "without a label column the first column holds data";
}

TEST_F(VertGridDesignHits, AGridWithoutRowsOfItsOwnKeepsOnlyTheLabelCells) {
  G->SetDesigning(true);
  // Clearing the rows takes the collection out of the customised state, so the label cells no
  // longer stand for rows a designer could edit.
  G->Rows()->Clear();
  ASSERT_NE(G->Rows()->State(), csCustomized);
  // The data set's fields are its default ones: the designer gets nothing,
  // not even the sizing border.
  ASSERT_TRUE(DS->DefaultFields());
  const Integer Border = G->HorzAxis()->FixedBoundary() - 1;
  EXPECT_EQ(HitTest(TPoint(Border, 5)), 0);
  EXPECT_EQ(HitTest(TPoint(5, 5)), 0);
  EXPECT_EQ(G->DesignHitTestObject(5, 5), nullptr);
}

TEST_F(VertGridDesignHits, ALabelCellStandsForItsFieldRow) {
  struct TCase {
    TPoint P;
    TObject* Object;
  };
  const TCase Cases[] = {
      {At(0, 0), RowOf("ID")},
      {At(0, 2), RowOf("AMOUNT")},
      {At(1, 2, 30), nullptr},
  };
  for (const TCase& C : Cases) EXPECT_EQ(G->DesignHitTestObject(C.P.X, C.P.Y), C.Object) << C.P.Y;
  // Without the label column, column 0 holds data, and a data cell stands for no object.
  G->SetOptions(G->Options() - TDBVHGridOptions{dgvhLabelCol});
  Pump();
  EXPECT_EQ(G->DesignHitTestObject(At(0, 0).X, At(0, 0).Y), nullptr);
}

TEST_F(VertGridDesignHits, ADesignersPressReachesTheGridsOwnHandlersMarkedAsLeftDown) {
  struct TCase {
    bool Designing, Accept;
    size_t Downs;
    bool Marked;
  };
  // The designer is told of the press when the grid is being designed and the designer accepts the
  // point; either one alone is not enough. The grid's own handler gets the press in all three
  // cases, marked each time.
  const TCase Cases[] = {
      {true, true, 1, true},
      {true, false, 0, true},
      {false, true, 0, true},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(testing::Message() << "designing " << C.Designing << " accept " << C.Accept);
    G->SetDesigning(C.Designing);
    Designer.Accept = C.Accept;
    // Both lists are emptied because the cases share one designer and one grid.
    Designer.Downs.clear();
    G->PressesWithLeftDownMark.clear();
    const TPoint P = At(1, 2, 30);
    G->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(P.X, P.Y));
    G->Perform(WM_LBUTTONUP, 0, MAKELPARAM(P.X, P.Y));
    ASSERT_EQ(G->PressesWithLeftDownMark.size(), 1u);
    EXPECT_EQ(G->PressesWithLeftDownMark[0], C.Marked);
    EXPECT_EQ(Designer.Downs.size(), C.Downs);
    EXPECT_FALSE(G->ControlState().Contains(csLButtonDown)) << "the mark goes with the press";
  }
}

// With categories the designer gets the category row's properties.
class TCategoryHotGrid : public TDBVertGridVx {
 public:
  using TDBVertGridVx::TDBVertGridVx;
};

TEST_F(VertGridDesignHits, ACategoryLabelStandsForItsPropertiesOrNothing) {
  auto* C = new TCategoryHotGrid(Form);
  C->SetParent(Form);
  C->SetBounds(320, 10, 170, 300);
  C->SetDataSource(Source);
  C->Rows()->AddAllRows(true);
  // ID goes to category A and the other rows to B. Only A gets a property object, matched by name,
  // so B has nothing to offer the designer.
  for (Integer I = 0; I < C->Rows()->Count(); ++I) C->Rows()->Items(I)->SetCategoryName(I == 0 ? "A" : "B");
  TDBVertGridCategoryPropVx* PropA = C->RowCategories()->CategoryProps()->Add();
  PropA->SetName("A");
  C->RowCategories()->SetCategoryGroupingType(cgtFieldRowCategoryNameVx);
  C->RowCategories()->SetActive(true);
  Pump();
  // The tree must be up to date before its nodes are looked up by name.
  C->CheckRebuildRowCategories();
  TDBVertGridCategoryTreeListVx* Tree = C->RowCategories()->CurrentCategoryTree();
  // NAME sits under B, and its row is laid out only while B is open.
  Tree->ExpandAll();
  Pump();
  // The flat index in the tree serves as the grid row. The cell rectangle is taken afresh on each
  // call.
  const auto Object = [&](Integer FlatIndex) {
    const TRect R = C->CellRect(0, FlatIndex);
    return C->DesignHitTestObject(R.Left + 30, R.Top + 2);
  };
  EXPECT_EQ(Object(Tree->FlatIndexOfNode(Tree->CategoryTreeNodeByName("A"))), PropA);
  EXPECT_EQ(Object(Tree->FlatIndexOfNode(Tree->CategoryTreeNodeByName("B"))), nullptr) << "B has no properties";
  EXPECT_EQ(Object(Tree->FlatIndexOfFieldRow(C->FindFieldRow("NAME"))), C->FindFieldRow("NAME"));
}

}  // namespace
}  // namespace vx::test
