// The draw style, the selection drawing parameters and the grids' links to
// the global default.

#include <gtest/gtest.h>

#include <memory>

#include "grids/GridsVx.h"

namespace vx {
namespace {

// Checks how a draw style resolves its selection style and focus frame, and how grids stay linked
// to the shared default style while it is changed, replaced or deleted. The counting grid adds up
// its style notifications and passes each one on to the base class, so the normal reaction still
// runs. The default style is global state: the test that swaps it puts the old one back at its
// end, and the start-up test reads the same global.
struct TCountingGrid : TCustomGridVx {
  TCountingGrid() : TCustomGridVx(nullptr) {}
  Integer StyleChanges = 0;
  void StyleVxChanged() override {
    ++StyleChanges;
    TCustomGridVx::StyleVxChanged();
  }
};

TEST(GridDrawStyle, ThemesOffAnswerClassicWithFocusFrame) {
  TGridDrawStyleVx S(nullptr);
  EXPECT_EQ(S.GetActualSelectionStyle(), gsdsClassicVx);
  EXPECT_TRUE(S.DrawFocusFrame());
  TCustomGridVx G(nullptr);
  EXPECT_EQ(G.SelectionDrawParams()->GetActualSelectionStyle(), gsdsClassicVx);
  EXPECT_TRUE(G.SelectionDrawParams()->DrawFocusFrame());
  // List-view selection is not available here: the grid's default holds.
  G.SelectionDrawParams()->SetSelectionStyle(gsdsListViewThemedVx);
  EXPECT_EQ(G.SelectionDrawParams()->GetActualSelectionStyle(), gsdsClassicVx);
  G.SelectionDrawParams()->SetSelectionStyle(gsdsGridThemedVx);
  EXPECT_EQ(G.SelectionDrawParams()->GetActualSelectionStyle(), gsdsGridThemedVx);
  EXPECT_FALSE(G.SelectionDrawParams()->DrawFocusFrame());
}

TEST(GridDrawStyle, FocusFrameStoredFlag) {
  TGridDrawStyleVx S(nullptr);
  S.SetDrawFocusFrame(true);
  EXPECT_TRUE(S.DrawFocusFrameStored()) << "setting the default value still marks it stored";
  S.SetDrawFocusFrame(false);
  EXPECT_FALSE(S.DrawFocusFrame());
  // Clearing the flag drops the explicit false set above, so the getter answers with the computed
  // default again.
  S.SetDrawFocusFrameStored(false);
  EXPECT_TRUE(S.DrawFocusFrame()) << "back to the default";
}

TEST(GridDrawStyle, GridsFollowChangesAndTheDefault) {
  TCountingGrid A, B, C;
  TGridDrawStyleVx* Old = GridDefaultDrawStyleVx();
  ASSERT_NE(Old, nullptr);
  EXPECT_EQ(A.DrawStyle(), Old);
  EXPECT_TRUE(Old->GridInChangeNotification(&B));
  Old->SetSelectionStyle(gsdsGridThemedVx);
  EXPECT_EQ(A.StyleChanges, 1);
  // Undone before the swap, since Old becomes the default again at the end and should carry its
  // first setting.
  Old->SetSelectionStyle(gsdsDefaultVx);

  // The setter hands back the previous default without deleting it, so Old stays usable and New is
  // deleted by hand below.
  auto* New = new TGridDrawStyleVx(nullptr);
  EXPECT_EQ(SetGridDefaultDrawStyleVx(New), Old);
  for (TCountingGrid* G : {&A, &B, &C}) {
    EXPECT_EQ(G->DrawStyle(), New);
    EXPECT_TRUE(New->GridInChangeNotification(G));
    EXPECT_FALSE(Old->GridInChangeNotification(G));
  }
  // A private style that is freed gives its grids the default back.
  {
    // Own dies at the end of this block while A and B still use it, so its destructor has to
    // relink both.
    TGridDrawStyleVx Own(nullptr);
    A.SetDrawStyle(&Own);
    B.SetDrawStyle(&Own);
    EXPECT_FALSE(New->GridInChangeNotification(&A));
  }
  EXPECT_EQ(A.DrawStyle(), New);
  EXPECT_EQ(B.DrawStyle(), New);
  // Without any style a grid answers as with themes off.
  delete New;
  EXPECT_EQ(GridDefaultDrawStyleVx(), nullptr);
  EXPECT_EQ(A.DrawStyle(), nullptr);
  EXPECT_EQ(A.GetDefaultSelectionStyle(), gsdsClassicVx);
  EXPECT_TRUE(A.DefaultDrawFocusFrame());
  // The null result shows that deleting New also cleared the global.
  EXPECT_EQ(SetGridDefaultDrawStyleVx(Old), nullptr);
}

}  // namespace
}  // namespace vx

#include "platform/vcl/Themes.h"

namespace vx {
namespace {

TEST(GridsUnit, StartUpRegistersTheStyleHookAndNestedCallsCount) {
  const auto Hooks = [] { return TCustomStyleEngine::StyleHooks(TCustomGridVx::StaticClass()); };
  ASSERT_EQ(Hooks().size(), 1u);
  EXPECT_EQ(Hooks()[0], TScrollingStyleHook::StaticClass());
  // The unit is already started, so this pair only raises and lowers a count. Without the count
  // the hook could be registered twice or removed too early.
  GridsVxInitialization();
  GridsVxFinalization();
  EXPECT_EQ(Hooks().size(), 1u) << "an inner start-up and shut-down leave the unit started";
  EXPECT_NE(GridDefaultDrawStyleVx(), nullptr);
}

}  // namespace
}  // namespace vx
