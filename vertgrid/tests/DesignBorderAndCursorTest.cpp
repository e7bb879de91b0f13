// At design time the field row selected in the object inspector shows the
// designer's selection border around its label cell; other rows and a
// running program show none.

#include <gtest/gtest.h>

#include <vector>

#include "toolctrls/ToolCtrlsVx.h"
#include "vertgrid/tests/VertGridTestSupport.h"

namespace vx::test {
namespace {

class TDesignedVertGrid : public TVertGridTestGrid {
 public:
  using TVertGridTestGrid::TVertGridTestGrid;
  using TComponent::SetDesigning;
};

// A designer that selects one row and notes where it draws its border.
class TSelectingDesigner : public TDesignControlerVx {
 public:
  bool ControlIsObjInspSelected(TPersistent* Control) override { return Control == Selected; }
  void DrawDesignSelectedBorder(TCanvas*, const TRect& ARect) override { Borders.push_back(ARect); }
  void KeyProperyModified(TControl*) override {}
  void RegisterChangeSelectedNotification(TPersistent*) override {}
  void UnregisterChangeSelectedNotification(TPersistent*) override {}
  bool IsDesignHitTest(TPersistent*, Integer, Integer, TShiftState) override { return false; }
  TPersistent* Selected = nullptr;
  std::vector<TRect> Borders;
};

class VertGridDesignBorder : public VertGridFixture {
 protected:
  void SetUp() override {
    VertGridFixture::SetUp();
    delete Grid;
    G = new TDesignedVertGrid(Form);
    Grid = G;
    G->SetParent(Form);
    G->SetBounds(10, 10, 300, 300);
    BindWithRows();
    Old = SetDBGridVxDesigntControler(&Designer);
  }
  void TearDown() override {
    SetDBGridVxDesigntControler(Old);
    VertGridFixture::TearDown();
  }
  void Paint() {
    Designer.Borders.clear();
    G->Invalidate();
    G->Repaint();
    Pump();
  }
  TDesignedVertGrid* G = nullptr;
  TSelectingDesigner Designer;
  TDesignControlerVx* Old = nullptr;
};

TEST_F(VertGridDesignBorder, TheSelectedRowsLabelCellGetsTheDesignersBorder) {
  Designer.Selected = G->FindFieldRow("NAME");
  G->SetDesigning(true);
  Paint();
  ASSERT_EQ(Designer.Borders.size(), 1u);
  const Integer Row = G->DataToRawRow(G->FindFieldRow("NAME")->Index());
  EXPECT_EQ(Designer.Borders[0], G->CellRect(0, Row));
  // A running program shows none.
  G->SetDesigning(false);
  Paint();
  EXPECT_TRUE(Designer.Borders.empty());
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

class TCursorVertGrid : public TVertGridTestGrid {
 public:
  using TVertGridTestGrid::TVertGridTestGrid;
  using TComponent::SetDesigning;
  using TCustomDBVertGridVx::GetCursorAtPos;
};

// The cursor over the grid: the row cursor over the row selection zone at
// the label column's right edge (short of the border's sizing zone), the
// base grid's elsewhere, and the arrow while designing a grid whose link is
// not active.
TEST_F(VertGridFixture, TheRowSelectionZoneShowsTheRowCursor) {
  delete Grid;
  auto* G = new TCursorVertGrid(Form);
  Grid = G;
  G->SetParent(Form);
  G->SetBounds(10, 10, 300, 300);
  BindWithRows();
  G->SetAllowedSelections({vgstRowsVx});
  const TRect Label = G->CellRect(0, 1);
  const TPoint Zone(Label.Right - 10, (Label.Top + Label.Bottom) / 2);
  const TPoint Data(G->CellRect(1, 1).Left + 20, Zone.Y);
  EXPECT_EQ(G->GetCursorAtPos(Zone), hcrRightCurVx);
  EXPECT_NE(G->GetCursorAtPos(Data), hcrRightCurVx);
  // The label border's sizing zone keeps the sizing cursor.
  EXPECT_NE(G->GetCursorAtPos(TPoint(Label.Right - 1, Zone.Y)), hcrRightCurVx);
  G->SetDesigning(true);
  DS->Close();
  EXPECT_EQ(G->GetCursorAtPos(Data), crArrow);
  DS->Open();
}

}  // namespace
}  // namespace vx::test
