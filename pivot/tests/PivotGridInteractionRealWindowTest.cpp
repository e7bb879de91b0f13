// The pivot grid and its tool box in a real window on the X server (Xvfb in
// the test run): a click by the pointer on a group's sign collapses the
// group. With VX_PIVOT_SCREENSHOT set, the screen is saved there after the
// click (an X window dump, as xwd writes it). Skipped without the display run.

#include <gtest/gtest.h>

#include <cstdlib>

#include "pivot/PivotGridsVx.h"
#include "pivot/tests/PivotDataSourceFixture.h"
#include "platform/backend/tests/DisplayTestSupport.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Windows.h"

namespace vx::pivottest {
namespace {

using displaytest::At;
using displaytest::Pump;
using displaytest::Xdo;

class PivotGridInteractionRealWindow : public TPivotFixture {
 protected:
  void TearDown() override {
    if (Form) {
      ReleaseCapture();
      delete Form;
      Form = nullptr;
      Pump([] { return false; }, 100);
    }
    TPivotFixture::TearDown();
  }
  TForm* Form = nullptr;
};

TEST_F(PivotGridInteractionRealWindow, APointerClickOnAGroupsSignCollapsesIt) {
  if (auto Why = displaytest::SkipReason()) GTEST_SKIP() << *Why;
  Form = new TForm(nullptr, 0);
  Form->SetBounds(100, 100, 760, 420);
  Form->SetCaption("Pivot grid");
  auto* Box = new TPivotGridToolBoxVx(Form);
  Box->SetParent(Form);
  Box->SetBounds(8, 8, 190, 370);
  Box->SetPivotDataSource(DS.get());
  auto* Grid = new TPivotGridVx(Form);
  Grid->SetParent(Form);
  Grid->SetBounds(206, 8, 530, 370);
  Grid->SetPivotDataSource(DS.get());
  Choose({"Country", "Year"}, {"Quarter"}, {{"Amount", svtSumVx}});
  DS->BuildGridData();
  Form->Show();
  Pump([] { return false; }, 400);
  const Integer Rows = Grid->VisPivotRowCount();
  const Integer S = Grid->StartDataRow();
  ASSERT_TRUE(Grid->GetVisPivotGridArray(0, S)->ShowGroupingSign);
  const TRect R = Grid->CellRect(0, S, false, false);
  const TPoint Sign = Grid->ClientToScreen(TPoint(R.Left + 6, (R.Top + R.Bottom) / 2));
  Xdo("mousemove " + At(Sign) + " click 1", [&] { return Grid->VisPivotRowCount() < Rows; }, 2000);
  EXPECT_EQ(Grid->VisPivotRowCount(), Rows - 2);
  if (const char* Shot = std::getenv("VX_PIVOT_SCREENSHOT"); Shot && *Shot) {
    Pump([] { return false; }, 300);
    EXPECT_EQ(std::system(("xwd -root -silent -out '" + String(Shot) + "'").c_str()), 0);
  }
}

}  // namespace
}  // namespace vx::pivottest
