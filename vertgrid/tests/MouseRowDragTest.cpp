// Row drags between categories: a dragged category row reorders the
// category properties and moves no field row; a field row with nothing
// above its destination keeps its place; a docking grid is dragged away by
// its first label cell.

#include <gtest/gtest.h>

#include "platform/win/Messages.h"
#include "vertgrid/tests/VertGridTestSupport.h"

namespace vx::test {
namespace {

// A descendant that may put the destination on the first category row.
class TDragGrid : public TDBVertGridVx {
 public:
  using TDBVertGridVx::TDBVertGridVx;
  bool CalcDestinationRowDrag(Integer& Origin, Integer& Destination, const TPoint& MousePos) override {
    const bool Result = TDBVertGridVx::CalcDestinationRowDrag(Origin, Destination, MousePos);
    if (ForcedDestination >= 0) Destination = ForcedDestination;
    return Result;
  }
  Integer ForcedDestination = -1;
};

// Categories A (ID) and B (NAME, AMOUNT, NOTE), both with properties, in
// that order, expanded: the flat list is A, ID, B, NAME, AMOUNT, NOTE.
class VertGridCategoryDrag : public VertGridFixture {
 protected:
  void SetUp() override {
    VertGridFixture::SetUp();
    G = new TDragGrid(Form);
    G->SetParent(Form);
    G->SetBounds(320, 10, 170, 300);
    G->SetDataSource(Source);
    G->Rows()->AddAllRows(true);
    for (Integer I = 0; I < G->Rows()->Count(); ++I) G->Rows()->Items(I)->SetCategoryName(I == 0 ? "A" : "B");
    PropA = G->RowCategories()->CategoryProps()->Add();
    PropA->SetName("A");
    PropB = G->RowCategories()->CategoryProps()->Add();
    PropB->SetName("B");
    G->RowCategories()->SetCategoryGroupingType(cgtFieldRowCategoryNameVx);
    G->RowCategories()->SetRowMoveOptions({crmoFieldRowMoveToOtherCategoryVx, crmoCategoryRowMove});
    G->RowCategories()->SetActive(true);
    Pump();
    G->CheckRebuildRowCategories();
    Tree()->ExpandAll();
    Pump();
    ASSERT_EQ(Tree()->GetFlatItemsCount(), 6);
  }
  TDBVertGridCategoryTreeListVx* Tree() { return G->RowCategories()->CurrentCategoryTree(); }
  // Each field row's index and category, in Rows order.
  std::vector<std::pair<Integer, String>> FieldRows() {
    std::vector<std::pair<Integer, String>> Result;
    for (const char* Name : {"ID", "NAME", "AMOUNT", "NOTE"}) {
      TFieldRowVx* R = G->FindFieldRow(Name);
      Result.emplace_back(R->Index(), R->CategoryName());
    }
    return Result;
  }
  TDragGrid* G = nullptr;
  TDBVertGridCategoryPropVx* PropA = nullptr;
  TDBVertGridCategoryPropVx* PropB = nullptr;
};

TEST_F(VertGridCategoryDrag, ACategoryRowDraggedOntoAnotherCategorysRowReordersTheCategories) {
  struct TCase {
    const char* Name;
    Integer Origin, Destination;
    Integer IndexOfB;
  };
  const TCase Cases[] = {
      {"B onto ID, a row of A", 2, 1, 0},
      {"B onto A itself", 2, 0, 0},
      {"B onto its own row NAME", 2, 3, 1},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    PropA->SetIndex(0);
    const auto Before = FieldRows();
    Integer Origin = C.Origin, Destination = C.Destination;
    EXPECT_FALSE(G->EndRowDrag(Origin, Destination, TPoint(80, 5))) << "the base grid moves nothing";
    EXPECT_EQ(PropB->Index(), C.IndexOfB);
    EXPECT_EQ(FieldRows(), Before) << "no field row moves or changes category";
  }
}

TEST_F(VertGridCategoryDrag, AFieldRowWithNothingAboveItsDestinationStays) {
  const auto Before = FieldRows();
  G->ForcedDestination = 0;  // the first category row, moving up
  Integer Origin = 3, Destination = 1;
  EXPECT_FALSE(G->EndRowDrag(Origin, Destination, TPoint(80, 5)));
  EXPECT_EQ(FieldRows(), Before);
  EXPECT_EQ(G->FindFieldRow("NAME")->CategoryName(), "B");
}

TEST_F(VertGridCategoryDrag, ADockingGridIsDraggedByItsFirstLabelCell) {
  G->SetDragKind(dkDock);
  G->SetFocus();
  Pump();
  struct TCase {
    Integer Col, Row;
    bool Moves;
  };
  const TCase Cases[] = {{0, 0, false}, {1, 0, true}, {0, 1, true}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(testing::Message() << C.Col << "," << C.Row);
    G->SetRow(3);
    const TRect R = G->CellRect(C.Col, C.Row);
    const TPoint P(R.Left + G->DefaultRowHeight() * 2 + 3, R.Top + 3);
    G->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(P.X, P.Y));
    G->Perform(WM_LBUTTONUP, 0, MAKELPARAM(P.X, P.Y));
    Pump();
    EXPECT_EQ(G->Row() == C.Row, C.Moves);
  }
}

}  // namespace
}  // namespace vx::test
