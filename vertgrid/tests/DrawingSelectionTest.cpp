// Selection colours of the vertical grid's data cells on the headless
// backend, with and without the focus.

#include <gtest/gtest.h>

#include "axisgrid/DBAxisGridsVx.h"
#include "toolctrls/ToolCtrlsVx.h"
#include "vertgrid/tests/DrawingTestSupport.h"

namespace vx::test {
namespace {

// Row 0 (ID) holds the current cell.
TEST_F(Drawing, DataCellsShowTheSelectionAndTheCurrentCellInTheirColours) {
  struct TCase {
    const char* Name;
    bool Focus, AlwaysShowSelection;
    const char* Selected;  // a field row, or nullptr
    Integer Row;           // the data cell looked at
    TColor Expected;
  };
  const TColor Lighter = GetNearestColor(VG->Canvas()->Handle(), LightenColorVx(clWindow, clBtnShadow, false));
  const TColor LighterActive = GetNearestColor(VG->Canvas()->Handle(), LightenColorVx(clWindow, clHighlight, true));
  const TCase Cases[] = {
      {"the current cell, always shown, unfocused", false, true, nullptr, 0, ColorToGray(clHighlight)},
      {"the current cell, not always shown, unfocused", false, false, nullptr, 0, clWindow},
      {"another cell of an unfocused selection", false, false, "NAME", 1, Lighter},
      {"the current cell of an unfocused selection", false, false, "ID", 0, VG->GetSelectionInactiveColor()},
      {"another cell of the focused selection", true, false, "NAME", 1, LighterActive},
  };
  VG->SetAllowedSelections({vgstRowsVx});
  VG->SetOptions(VG->Options() - TDBVHGridOptions{dgvhAlwaysShowEditor, dgvhEditing});
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    if (C.Focus) {
      VG->SetFocus();
      Pump();
      ASSERT_TRUE(VG->Focused());
    }
    SetDrawingOption(dgvhAlwaysShowSelection, C.AlwaysShowSelection);
    VG->Selection()->Clear();
    if (C.Selected) VG->Selection()->Rows()->AddSelectedRow(Row(C.Selected));
    ASSERT_EQ(VG->Row(), 0);
    auto B = Shot();
    const TRect R = VG->CellRect(1, C.Row);
    EXPECT_EQ(Pixel(B.get(), R.Right - 4, R.Top + R.Height() / 2), ColorToRGB(C.Expected));
  }
}

}  // namespace
}  // namespace vx::test
