// Dead keys in real windows on the X server (Xvfb in the test run): GTK's
// input context composes dead acute and "e" into "é" for the data grid's
// in-place editor and for a data-aware edit, and composes nothing for a
// control whose input-method mode is imDisable. Without the display run
// (VX_DISPLAY_TESTS) they are skipped.

#include <gtest/gtest.h>

#include "dbctrls/DBCtrlsVx.h"
#include "dbgrid/tests/DBGridRealWindowTestSupport.h"
#include "platform/win/Windows.h"

namespace vx {
namespace {

using displaytest::At;
using displaytest::Pump;
using displaytest::Xdo;

constexpr const char* kEAcute = "\xC3\xA9";  // é

class InputMethodRealWindowTest : public test::DBGridRealWindowFixture {
 protected:
  void SetUp() override {
    ShowGrid(TRect(200, 200, 520, 320), TRect(10, 10, 480, 200), 3, "Name");
    if (!Form) return;
    Grid->SetOptions(Grid->Options() + dgEditing);
    Edit = new TDBEditVx(Form);
    Edit->SetParent(Form);
    Edit->SetBounds(10, 230, 200, 24);
    Edit->SetDataSource(Source);
    Edit->SetDataField("NAME");
    Pump([] { return false; }, 300);
  }
  // A real click that gives the control the focus.
  void ClickInto(TWinControl* C, const TPoint& At) {
    Xdo("mousemove " + displaytest::At(C->ClientToScreen(At)) + " click 1", [C] { return C->Focused(); }, 1500);
  }
  // The grid's editor on the NAME cell of the first row, its text selected.
  TInplaceEdit* OpenEditor() {
    const TRect Cell = Grid->CellRect(2, 1);
    ClickInto(Grid, TPoint((Cell.Left + Cell.Right) / 2, (Cell.Top + Cell.Bottom) / 2));
    Grid->SetSelectedIndex(1);
    Grid->SetEditorMode(true);
    Pump([] { return false; }, 200);
    TInplaceEdit* E = Grid->InplaceEditor();
    if (E) {
      E->SetFocus();
      E->EditCoreControl()->SelectAll();
    }
    Pump([] { return false; }, 200);
    return E;
  }
  void TypeDeadAcuteE(const std::function<bool()>& Done) { Xdo("key --delay 80 dead_acute e", Done, 1500); }

  TDBEditVx* Edit = nullptr;
};

TEST_F(InputMethodRealWindowTest, ADeadKeyComposesInTheGridsEditorUnlessTheInputMethodIsOff) {
  TInplaceEdit* E = OpenEditor();
  ASSERT_NE(E, nullptr);
  ASSERT_TRUE(Grid->EditorMode());
  TypeDeadAcuteE([E] { return E->Text() == kEAcute; });
  EXPECT_EQ(E->Text(), kEAcute);

  Grid->SetImeMode(imDisable);
  Xdo("key Escape");
  E = OpenEditor();
  ASSERT_NE(E, nullptr);
  TypeDeadAcuteE([E] { return E->Text() == "e"; });
  EXPECT_EQ(E->Text(), "e");
}

TEST_F(InputMethodRealWindowTest, ADeadKeyComposesInADataAwareEditUnlessTheInputMethodIsOff) {
  ClickInto(Edit, TPoint(3, Edit->Height() / 2));
  ASSERT_TRUE(Edit->Focused());
  Edit->SelectAll();
  TypeDeadAcuteE([this] { return Edit->Text() == kEAcute; });
  EXPECT_EQ(Edit->Text(), kEAcute);
  EXPECT_EQ(DS->State(), dsEdit);
  DS->Cancel();

  Edit->SetImeMode(imDisable);
  ClickInto(Grid, TPoint(5, 5));
  ClickInto(Edit, TPoint(3, Edit->Height() / 2));
  ASSERT_TRUE(Edit->Focused());
  Edit->SelectAll();
  TypeDeadAcuteE([this] { return Edit->Text() == "e"; });
  EXPECT_EQ(Edit->Text(), "e");
}

}  // namespace
}  // namespace vx
