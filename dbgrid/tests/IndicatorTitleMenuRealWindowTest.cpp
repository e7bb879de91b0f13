// The indicator title's menu in a real window on the X server (Xvfb in the
// test run): a real press on the top-left cell drops the center's menu
// down under the cell. Without the display run (VX_DISPLAY_TESTS) it is
// skipped.

#include <gtest/gtest.h>

#include "dbgrid/tests/DBGridRealWindowTestSupport.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/RefDataSet.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/win/Windows.h"

namespace vx {
namespace {

using displaytest::At;
using displaytest::Pump;
using displaytest::Xdo;

class IndicatorTitleMenuRealWindowTest : public test::DBGridRealWindowFixture {
 protected:
  void SetUp() override { ShowGrid(TRect(200, 200, 520, 300), TRect(10, 10, 480, 200), 3, "Name"); }
};

TEST_F(IndicatorTitleMenuRealWindowTest, APressOnTheIndicatorTitleDropsTheMenuDownUnderTheCell) {
  Grid->IndicatorTitle()->SetTitleButton(true);
  const TRect Cell = Grid->CellRect(0, 0);
  const TPoint Under = Grid->ClientToScreen(TPoint(Cell.Left, Cell.Bottom));

  // Looks at the menu while its loop runs, then closes it.
  TRect MenuRect{};
  bool Seen = false;
  TTimer Watch(nullptr);
  Watch.SetInterval(100);
  Watch.SetOnTimer([&](TObject*) {
    TPopupMenu* Menu = DBGridVxIndicatorTitlePopupMenu();
    HWND W = Menu->WindowHandle();
    if (!W || !IsWindowVisible(W)) return;
    GetWindowRect(W, &MenuRect);
    Seen = true;
    Watch.SetEnabled(false);
    Menu->CloseMenu();
  });
  Watch.SetEnabled(true);
  const TPoint Press = Grid->ClientToScreen(TPoint((Cell.Left + Cell.Right) / 2, (Cell.Top + Cell.Bottom) / 2));
  Xdo("mousemove " + At(Press) + " click 1", [&] { return Seen; }, 3000);
  Watch.SetEnabled(false);

  ASSERT_TRUE(Seen);
  EXPECT_EQ(Grid->LastIndicatorTitleMenu(), DBGridVxIndicatorTitlePopupMenu());
  EXPECT_EQ(MenuRect.Left, Under.X);
  EXPECT_EQ(MenuRect.Top, Under.Y);
  EXPECT_FALSE(Grid->IndicatorTitle()->Down());
}

}  // namespace
}  // namespace vx
