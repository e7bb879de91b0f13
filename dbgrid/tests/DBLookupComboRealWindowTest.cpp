// The lookup combo box in a real window on the X server (Xvfb in the test
// run), driven by xdotool: its list opens below the edit while the form
// keeps the activation and the edit the focus, hovering chooses a row and a
// click accepts it, and an edit near the screen's bottom opens its list
// above with the size grip at the top. Skipped without the display run.

#include <gtest/gtest.h>

#include "dbgrid/DBLookupVx.h"
#include "platform/backend/tests/DisplayTestSupport.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/RefDataSet.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Windows.h"

namespace vx::test {
namespace {

using displaytest::At;
using displaytest::Pump;
using displaytest::Xdo;

class LookupComboRealWindowTest : public ::testing::Test {
 protected:
  // The form at Top (screen pixels), unless the test is skipped.
  void ShowCombo(Integer Top) {
    if (auto Why = displaytest::SkipReason()) GTEST_SKIP() << *Why;
    Form = new TForm(nullptr, 0);
    Form->SetBounds(200, Top, 360, 120);
    DS = new TRefDataSet(Form);
    DS->FieldDefs()->Add("ID", ftInteger);
    DS->FieldDefs()->Add("NAME", ftString, 20);
    const char* const Names[] = {"Apple", "Apricot", "Banana", "Blueberry", "Cherry", "Date", "Fig"};
    for (Integer I = 0; I < 7; ++I) DS->AddRecordValues({Variant(I + 1), Variant(String(Names[I]))});
    DS->Open();
    Source = new TDataSource(Form);
    Source->SetDataSet(DS);
    Combo = new TDBLookupComboboxVx(Form);
    Combo->SetParent(Form);
    Combo->SetBounds(10, 10, 180, 24);
    Combo->SetListSource(Source);
    Combo->SetKeyField("ID");
    Combo->SetListField("NAME");
    Combo->DropDownBox()->SetSizable(true);
    auto* Other = new TEdit(Form);
    Other->SetParent(Form);
    Other->SetBounds(10, 60, 100, 24);
    Form->Show();
    Pump([] { return false; }, 300);
    Combo->SetFocus();
    Pump([&] { return Combo->Focused(); }, 1500);
  }

  void TearDown() override {
    ReleaseCapture();
    delete Form;
    Form = nullptr;
    Pump([] { return false; }, 100);
  }

  // Opens the list with a real click on the edit.
  void ClickOpen() {
    Xdo("mousemove " + At(Combo->ClientToScreen(TPoint(40, Combo->Height() / 2))) + " click 1",
        [&] { return Combo->ListVisible(); }, 2000);
  }

  TPoint RowOnScreen(Integer Row) {
    TPopupInnerDataGridVx* G = Combo->GetLookupGridControl();
    const TRect R = G->CellRect(G->IndicatorOffset(), G->TopDataOffset() + Row);
    return G->ClientToScreen(TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
  }

  TForm* Form = nullptr;
  TRefDataSet* DS = nullptr;
  TDataSource* Source = nullptr;
  TDBLookupComboboxVx* Combo = nullptr;
};

TEST_F(LookupComboRealWindowTest, TheListOpensBelowTheEditHoverChoosesAndAClickAccepts) {
  ShowCombo(200);
  if (IsSkipped()) return;
  ASSERT_TRUE(Combo->Focused());
  const HWND Active = GetActiveWindow();
  ClickOpen();
  ASSERT_TRUE(Combo->ListVisible());
  TPopupLookupDataGridBoxVx* Box = Combo->DataList();
  EXPECT_TRUE(IsWindowVisible(Box->Handle()));
  const TPoint Under = Combo->ClientToScreen(TPoint(0, Combo->ClientHeight()));
  EXPECT_GE(Box->Top(), Under.Y);
  EXPECT_EQ(Box->InnerDataGrid()->SizeGripPostion(), sgpBottomRight);
  EXPECT_EQ(GetActiveWindow(), Active);
  EXPECT_EQ(GetActiveWindow(), Form->Handle());
  EXPECT_TRUE(Combo->Focused());

  // Hovering chooses without a click.
  Xdo("mousemove " + At(RowOnScreen(4)), [&] { return Box->KeyValue() == Variant(5); }, 2000);
  EXPECT_EQ(Box->KeyValue(), Variant(5));
  EXPECT_TRUE(Combo->ListVisible());
  Xdo("click 1", [&] { return !Combo->ListVisible(); }, 2000);
  EXPECT_FALSE(Combo->ListVisible());
  EXPECT_EQ(Combo->KeyValue(), Variant(5));
  EXPECT_EQ(Combo->Text(), "Cherry");
  EXPECT_TRUE(Combo->Focused());
  EXPECT_EQ(GetActiveWindow(), Form->Handle());
}

TEST_F(LookupComboRealWindowTest, AnEditNearTheScreensBottomOpensItsListAboveWithTheGripAtTheTop) {
  ShowCombo(Screen()->Height() - 140);
  if (IsSkipped()) return;
  ASSERT_TRUE(Combo->Focused());
  ClickOpen();
  ASSERT_TRUE(Combo->ListVisible());
  TPopupLookupDataGridBoxVx* Box = Combo->DataList();
  const TPoint Over = Combo->ClientToScreen(TPoint(0, 0));
  EXPECT_LE(Box->Top() + Box->Height(), Over.Y);
  EXPECT_EQ(Box->InnerDataGrid()->SizeGripPostion(), sgpTopRight);
  Xdo("key Escape", [&] { return !Combo->ListVisible(); }, 2000);
  EXPECT_FALSE(Combo->ListVisible());
  EXPECT_TRUE(VarIsNull(Combo->KeyValue()));
}

}  // namespace
}  // namespace vx::test
