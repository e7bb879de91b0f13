// A column's filter list in a real window on the X server (Xvfb in the test
// run), driven by a real mouse from xdotool: pressing on value 2 and
// dragging to value 5 ticks values 2 to 5, and the list stays open. Without
// the display run (VX_DISPLAY_TESTS) it is skipped.

#include <gtest/gtest.h>

#include "dbgrid/tests/FilterListTestSupport.h"
#include "dbgrid/tests/DBGridRealWindowTestSupport.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/RefDataSet.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Windows.h"

namespace vx::test {
namespace {

using displaytest::At;
using displaytest::Pump;
using displaytest::Xdo;

class FilterListRealWindowTest : public DBGridRealWindowFixture, public TFilterListRig {
 protected:
  void SetUp() override {
    ShowGrid(TRect(150, 150, 420, 300), TRect(10, 10, 380, 120), 6, "Value");
    if (IsSkipped()) return;
    Build(Grid, "NAME");
    std::vector<String> Values;
    for (Integer I = 1; I <= 6; ++I) Values.push_back("Value " + IntToStr(I));
    Fill(Values);
    Open(Form->ClientToScreen(TPoint(20, 60)));
    Pump([&] { return IsWindowVisible(List->Handle()) != FALSE; }, 1500);
  }
};

TEST_F(FilterListRealWindowTest, PressingOnValueTwoAndDraggingToValueFiveTicksTwoToFiveAndTheListStaysOpen) {
  ASSERT_TRUE(IsWindowVisible(List->Handle()));
  // Values are numbered from 1 on the screen, from 0 in the list.
  String Moves = "mousemove " + At(LinePoint(ValueLine(1))) + " sleep 0.2 mousedown 1 sleep 0.2";
  for (Integer V = 2; V <= 4; ++V) Moves += " mousemove " + At(LinePoint(ValueLine(V))) + " sleep 0.15";
  Moves += " mouseup 1";
  Xdo(Moves, [&] { return Filter()->PopupListboxDownIndex() < 0 && Ticked(4); }, 2000);

  EXPECT_EQ(ValueTicks(), (std::vector<bool>{false, true, true, true, true, false}));
  EXPECT_EQ(Filter()->PopupListboxDownIndex(), -1);
  EXPECT_TRUE(IsWindowVisible(List->Handle()));
  EXPECT_FALSE(List->IsMouseUpCloseListbox());
}

}  // namespace
}  // namespace vx::test
