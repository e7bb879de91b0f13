// Presses on the cell buttons of a tree grid's first column: the button
// is found where it is drawn, after the tree area of the node's level, and
// the release of its press clicks it.

#include <gtest/gtest.h>

#include "dbgrid/tests/GridViewModeTestSupport.h"
#include "platform/win/Input.h"

namespace vx::test {
namespace {

// 1 Root ─ 2 Child ─ 3 Grandchild, and 4 another root.
class PointerTreeTest : public GridViewModeFixture {
 protected:
  void SetUp() override {
    GridViewModeFixture::SetUp();
    AppendExpandedTree({{1, 0}, {2, 1}, {3, 2}, {4, 0}});
    MakeGrid();
    TColumnVx* First = Grid->VisibleColumns()->Columns(0);
    First->SetWidth(160);
    TCellButtonVx* Button = First->CellButtons()->Add();
    Button->SetWidth(14);
    Button->SetOnDown([this](TObject*, bool, bool&, bool& Handled) {
      ++Downs;
      Handled = true;
    });
    Button->SetOnMouseClick([this](TCustomDBAxisGridVx*, TAxisBarVx*, TCellButtonVx*, TMouseButton, TShiftState,
                                   const TPoint&, TCellButtonMouseParamsVx*, bool& Handled) {
      ++Clicks;
      Handled = true;
    });
    Grid->LayoutChanged();
    ProcessPendingMessages();
  }
  void Click(const TPoint& Client) {
    const TPoint S = Grid->ClientToScreen(Client);
    HeadlessBackend()->AdvanceClock(2000);
    HeadlessBackend()->MouseMove(S);
    HeadlessBackend()->MouseDown(bmbLeft, S);
    ProcessPendingMessages();
    HeadlessBackend()->MouseUp(bmbLeft, S);
    ProcessPendingMessages();
  }
  Integer Downs = 0, Clicks = 0;
};

TEST_F(PointerTreeTest, ACellButtonOfTheTreeColumnIsPressedAndClickedAtItsPlaceOnEveryLevel) {
  const Integer Raw = Grid->DataToRawColumn(Grid->VisibleColumns()->Columns(0)->Index());
  const struct {
    const char* Name;
    Integer DataRow;  // levels 0, 1 and 2
    Integer DX;       // from the cell's right edge
    Integer Downs;
  } Cases[] = {
      {"root", 0, -5, 1}, {"child", 1, -5, 1}, {"grandchild", 2, -5, 1}, {"left of the button", 2, -30, 0},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    Downs = Clicks = 0;
    const TRect R = Grid->CellRect(Raw, Top() + C.DataRow);
    Click(TPoint(R.Right + C.DX, R.Top + R.Height() / 2));
    EXPECT_EQ(Downs, C.Downs);
    EXPECT_EQ(Clicks, C.Downs) << "the release of the press clicks";
  }
}

}  // namespace
}  // namespace vx::test
