// The tree view in a real window on the X server (Xvfb in the test run):
// its scroll bar shows and takes a real click. Without the display run
// (VX_DISPLAY_TESTS) it is skipped.

#include <gtest/gtest.h>

#include "platform/backend/tests/DisplayTestSupport.h"
#include "platform/vcl/tests/RealFormTestSupport.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Windows.h"

namespace vx {
namespace {

using displaytest::At;
using displaytest::Pump;
using displaytest::Xdo;

class TreeViewRealWindowTest : public displaytest::RealFormTest {};

TEST_F(TreeViewRealWindowTest, TheTreeViewsScrollBarTakesARealClick) {
  auto* Tree = new TTreeView(Form);
  Tree->SetParent(Form);
  Tree->SetBounds(10, 10, 200, 160);
  for (Integer I = 0; I < 40; ++I) Tree->Items()->Add(nullptr, "Node " + std::to_string(I));
  TTreeNode* First = Tree->Items()->Item(0);
  Pump([&] { return (GetWindowLongPtr(Tree->Handle(), GWL_STYLE) & WS_VSCROLL) != 0; }, 1500);
  ASSERT_NE(GetWindowLongPtr(Tree->Handle(), GWL_STYLE) & WS_VSCROLL, 0);
  EXPECT_EQ(GetWindowLongPtr(Tree->Handle(), GWL_STYLE) & WS_HSCROLL, 0);
  EXPECT_EQ(Tree->TopItem(), First);
  const TPoint Down = Tree->ClientToScreen(TPoint(Tree->ClientWidth() + GetSystemMetrics(SM_CXVSCROLL) / 2,
                                                  Tree->ClientHeight() - GetSystemMetrics(SM_CYVSCROLL) / 2));
  Xdo("mousemove " + At(Down) + " click 1", [&] { return Tree->TopItem() != First; }, 1500);
  EXPECT_EQ(Tree->TopItem(), First->GetNextSibling());
  EXPECT_EQ(GetScrollPos(Tree->Handle(), SB_VERT), 1);
}

}  // namespace
}  // namespace vx
