// The grid's grouping part is made when the grid first needs it: a grid
// over an in-memory table worked without grouping (keys, clicks, mouse
// moves over titles and data, paints, focus in and out, a sort set and
// removed), with or without a level that waits for grouping to be
// switched on, makes none; grouping by a level makes it once, and the grid
// keeps it while grouping goes and comes back, as it keeps the current
// group node.

#include <gtest/gtest.h>

#include "dbgrid/tests/PaintTestSupport.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Input.h"

namespace vx::test {
namespace {

class GroupingPartTest : public GridPaintFixture {
 protected:
  void SetUp() override {
    GridPaintFixture::SetUp();
    OpenTable(12);
    G = MakeGrid(600, 400);
    Other = new TEdit(Form);
    Other->SetParent(Form);
    Other->SetBounds(0, 600, 100, 24);
    G->SetFocus();
    ProcessPendingMessages();
  }
  TDBGridVxDataGroupsVx* Groups() { return G->DataGrouping(); }
  void Key(Word K, TKeyModifiers M = {}) {
    HeadlessBackend()->KeyPress(K, M);
    ProcessPendingMessages();
  }
  TPoint ScreenCenter(Integer ACol, Integer ARow) {
    const TRect R = G->CellRect(ACol, ARow);
    return G->ClientToScreen(TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2});
  }
  void ClickAt(const TPoint& Screen) {
    THeadlessBackend* H = HeadlessBackend();
    H->AdvanceClock(2000);
    H->MouseMove(Screen);
    H->MouseDown(bmbLeft, Screen);
    ProcessPendingMessages();
    H->MouseUp(bmbLeft, Screen);
    ProcessPendingMessages();
  }
  // What an application does with a grid whose grouping it does not use.
  void WorkWithoutGrouping() {
    Key(VK_DOWN);
    Key(VK_NEXT);
    Key(VK_END, TKeyModifiers{kmCtrl});
    Key(VK_HOME, TKeyModifiers{kmCtrl});
    Key(VK_RIGHT);
    ClickAt(ScreenCenter(1, G->TopDataOffset() + 2));
    HeadlessBackend()->MouseMove(ScreenCenter(2, 0));
    HeadlessBackend()->MouseMove(ScreenCenter(2, G->TopDataOffset() + 1));
    ProcessPendingMessages();
    Other->SetFocus();
    ProcessPendingMessages();
    G->SetFocus();
    ProcessPendingMessages();
    TColumnVx* City = G->Columns()->Columns(1);
    City->Title()->SetSortMarker(smUpVx);
    City->Title()->SetSortMarker(smNoneVx);
    G->Repaint();
    ProcessPendingMessages();
  }
  void AddLevel(const char* Field) {
    TGridDataGroupLevelVx* L = Groups()->GroupLevels()->Add();
    for (Integer I = 0; I < G->Columns()->Count(); ++I)
      if (G->Columns()->Columns(I)->FieldName() == Field) L->SetColumn(G->Columns()->Columns(I));
    ProcessPendingMessages();
  }

  TPaintRecordingGrid* G = nullptr;
  TEdit* Other = nullptr;
};

TEST_F(GroupingPartTest, AGridWorkedWithoutGroupingMakesNone) {
  for (const bool WithLevel : {false, true}) {
    SCOPED_TRACE(WithLevel ? "a level, grouping off" : "no level");
    if (WithLevel) AddLevel("cat");
    WorkWithoutGrouping();
    EXPECT_EQ(G->GroupingPart(), nullptr);
    EXPECT_EQ(G->CurGroupDataNode(), nullptr);
    EXPECT_FALSE(G->CurGroupDataListBof());
    EXPECT_FALSE(G->CurGroupDataListEof());
    EXPECT_EQ(G->GroupDataMovingIndex(), -1);
    EXPECT_EQ(G->PressedDataGroupLevelIdx(), -1);
  }
  // Asking about grouping and resetting what was never set make nothing either.
  G->ClearDrawnGroupList();
  G->UpdateDatasetPosFromRowPos();
  G->SetGroupDataMovingIndex(-1);
  EXPECT_FALSE(G->GroupMouseUp(mbLeft, TShiftState(), 10, 10));
  EXPECT_EQ(G->GroupingPart(), nullptr);
}

TEST_F(GroupingPartTest, GroupingByALevelMakesItOnceAndTheGridKeepsIt) {
  AddLevel("cat");
  Groups()->SetDefaultStateExpanded(true);
  Groups()->SetActive(true);
  ProcessPendingMessages();
  TDBGridGroupingPartVx* Part = G->GroupingPart();
  ASSERT_NE(Part, nullptr);
  Key(VK_DOWN);
  Key(VK_DOWN);
  TGroupDataTreeNodeVx* Node = G->CurGroupDataNode();
  ASSERT_NE(Node, nullptr);
  EXPECT_EQ(Part->CurNode(), Node);
  EXPECT_EQ(G->GroupingPart(), Part);
  Groups()->SetActive(false);
  ProcessPendingMessages();
  WorkWithoutGrouping();
  EXPECT_EQ(G->GroupingPart(), Part);
  Groups()->SetActive(true);
  ProcessPendingMessages();
  EXPECT_EQ(G->GroupingPart(), Part);
  ASSERT_NE(G->CurGroupDataNode(), nullptr);
  // The form goes with the part alive.
}

// A derived grid's grouping factory makes the grid's grouping (the grid
// asks for it when the grouping is first needed, not in its constructor,
// where the override would not run); a form with the grid streams its
// grouping settings back in.
class TOwnGroupingVx : public TDBGridVxDataGroupsVx {
 public:
  using TDBGridVxDataGroupsVx::TDBGridVxDataGroupsVx;
};
class TOwnGroupingGrid : public TDBGridVx {
 public:
  using TDBGridVx::TDBGridVx;

 protected:
  TDBGridVxDataGroupsVx* CreateDataGrouping() override { return new TOwnGroupingVx(this); }
};

TEST(GroupingFactory, ADerivedGridsFactoryMakesItsGrouping) {
  TOwnGroupingGrid Grid(nullptr);
  TDBGridVxDataGroupsVx* G = Grid.DataGrouping();
  EXPECT_NE(dynamic_cast<TOwnGroupingVx*>(G), nullptr);
  EXPECT_EQ(G, Grid.DataGrouping());
  TDBGridVx Plain(nullptr);
  EXPECT_EQ(dynamic_cast<TOwnGroupingVx*>(Plain.DataGrouping()), nullptr);
}

}  // namespace
}  // namespace vx::test
