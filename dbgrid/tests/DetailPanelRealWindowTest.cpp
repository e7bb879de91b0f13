// The row detail panel in a real window on the X server (Xvfb in the test
// run), driven by a real mouse from xdotool: over the sizing bar the cursor
// is the vertical split, and dragging the bar changes the panel's Height
// within MinHeight and MaxHeight. Without the display run (VX_DISPLAY_TESTS)
// it is skipped.

#include <gtest/gtest.h>

#include "dbgrid/tests/DBGridRealWindowTestSupport.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/RefDataSet.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Input.h"
#include "platform/win/Windows.h"

namespace vx::test {
namespace {

using displaytest::At;
using displaytest::Pump;
using displaytest::Xdo;

class DetailPanelRealWindow : public DBGridRealWindowFixture {
 protected:
  void SetUp() override { ShowGrid(TRect(200, 150, 520, 420), TRect(10, 10, 480, 360), 20, "Name"); }
};

TEST_F(DetailPanelRealWindow, DraggingTheSizingBarShowsTheSplitCursorAndKeepsTheHeightInItsLimits) {
  TRowDetailPanelVx* P = Grid->RowDetailPanel();
  P->SetActive(true);
  P->SetVertSizing(true);
  P->SetMinHeight(40);
  P->SetMaxHeight(160);
  P->SetHeight(80);
  P->SetVisible(true);
  TRowDetailPanelControlVx* W = Grid->RowDetailPanelControl();
  Pump([&] { return W->Visible() && W->HandleAllocated(); }, 1000);
  ASSERT_TRUE(W->Visible());
  ASSERT_EQ(W->Height(), 80);

  // The middle of the bar, which lies under the client area.
  TRect R;
  GetWindowRect(W->Handle(), &R);
  const TPoint Bar(R.Left + R.Width() / 2, R.Bottom - 5);
  Xdo("mousemove " + At(Bar), [&] { return GetCursor() == Screen()->Cursors(crVSplit); }, 1500);
  EXPECT_EQ(GetCursor(), Screen()->Cursors(crVSplit)) << "the split cursor over the bar";

  Xdo("mousedown 1", [&] { return GetCapture() == W->Handle(); }, 1500);
  EXPECT_EQ(GetCapture(), W->Handle());
  Xdo("mousemove " + At(TPoint(Bar.X, Bar.Y + 30)), [&] { return P->Height() == 110; }, 1500);
  EXPECT_EQ(P->Height(), 110) << "follows the mouse";
  Xdo("mousemove " + At(TPoint(Bar.X, Bar.Y + 200)), [&] { return P->Height() == 160; }, 1500);
  EXPECT_EQ(P->Height(), 160) << "no taller than MaxHeight";
  Xdo("mousemove " + At(TPoint(Bar.X, Bar.Y - 150)), [&] { return P->Height() == 40; }, 1500);
  EXPECT_EQ(P->Height(), 40) << "no lower than MinHeight";
  Xdo("mouseup 1", [&] { return GetCapture() == nullptr; }, 1500);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(W->Height(), 40) << "the grid placed the window at the new height";

  // Over the panel's client area the cursor is not the split one.
  GetWindowRect(W->Handle(), &R);
  Xdo("mousemove " + At(TPoint(R.Left + 20, R.Top + 10)),
      [&] { return GetCursor() != Screen()->Cursors(crVSplit); }, 1500);
  EXPECT_NE(GetCursor(), Screen()->Cursors(crVSplit));
}

}  // namespace
}  // namespace vx::test
