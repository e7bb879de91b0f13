// The axis grid's in-place editor in real windows on the X server (Xvfb in
// the test run), driven by real keys from xdotool: the pick list of a cell
// opens under the cell without taking the activation, and Enter takes the
// item. Without the display run (VX_DISPLAY_TESTS) it is skipped.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "platform/backend/tests/DisplayTestSupport.h"
#include "axisgrid/DBAxisGridsVx.h"
#include "axisgrid/tests/AxisInplaceEditTestSupport.h"
#include "platform/backend/Backend.h"
#include "platform/backend/GtkBackend.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/RefDataSet.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Input.h"
#include "platform/win/Windows.h"

namespace vx {
namespace {

using displaytest::At;
using displaytest::Pump;
using displaytest::Xdo;

// Builds a shown form with a grid over one record (1, "Apple"). The form owns the data set, the
// source and the grid, so deleting it frees them all and the raw pointers here need no cleanup of
// their own.
class AxisInplaceEditDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip leaves the set-up here with Form still null. TearDown runs all the same, and deleting
    // a null pointer does nothing.
    if (auto Why = displaytest::SkipReason()) GTEST_SKIP() << *Why;
    Form = new TForm(nullptr, 0);
    Form->SetBounds(200, 200, 520, 300);
    DS = new TRefDataSet(Form);
    DS->FieldDefs()->Add("ID", ftInteger);
    DS->FieldDefs()->Add("NAME", ftString, 20);
    DS->Open();
    DS->Append();
    DS->FieldByName("ID")->SetAsInteger(1);
    DS->FieldByName("NAME")->SetAsString("Apple");
    DS->Post();
    Source = new TDataSource(Form);
    Source->SetDataSet(DS);
    Grid = new test::TEditorTestGrid(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(10, 10, 480, 200);
    Grid->SetDataSource(Source);
    Form->Show();
    // The condition never becomes true, so this simply gives the window time to come up.
    Pump([] { return false; }, 300);
  }
  void TearDown() override {
    delete Form;
    Pump([] { return false; }, 100);
  }
  TForm* Form = nullptr;
  TRefDataSet* DS = nullptr;
  TDataSource* Source = nullptr;
  test::TEditorTestGrid* Grid = nullptr;
};

TEST_F(AxisInplaceEditDisplayTest, ThePickListOpensUnderTheCellWithoutTheActivationAndEnterTakesTheItem) {
  TAxisBarVx* Bar = nullptr;
  for (Integer I = 0; I < Grid->AxisBars()->Count(); ++I)
    if (Grid->AxisBars()->Items(I)->FieldName() == "NAME") Bar = Grid->AxisBars()->Items(I);
  ASSERT_NE(Bar, nullptr);
  for (const char* S : {"Apple", "Banana", "Cherry"}) Bar->PickList()->Add(S);
  // The pointer rests over the grid, so that the keyboard stays there.
  const TRect Cell = Grid->CellRect(Grid->FixedColCount() + Bar->Index(), 1, false);
  Xdo("mousemove " + At(Grid->ClientToScreen(TPoint(Cell.Left + 5, Cell.Top + 5))) + " click 1", [] { return false; },
      600);
  Grid->SetSelectedIndex(Bar->Index());
  Grid->SetRow(1);
  Grid->ShowEditor();
  TDBAxisGridInplaceEdit* E = Grid->Editor();
  ASSERT_NE(E, nullptr);
  E->SetFocus();
  Pump([&] { return E->Focused(); }, 1500);
  ASSERT_TRUE(E->Focused());
  ASSERT_EQ(E->Text(), "Apple");
  // Taken before the list opens, to compare with afterwards: a popup that took the activation
  // would change it.
  const HWND Active = GetActiveWindow();

  Xdo("key alt+Down", [&] { return E->ListVisible(); }, 2000);
  ASSERT_TRUE(E->ListVisible());
  TWinControl* List = E->ActiveList();
  ASSERT_NE(List, nullptr);
  ASSERT_TRUE(List->HandleAllocated());
  EXPECT_TRUE(IsWindowVisible(List->Handle()));
  TRect R;
  GetWindowRect(List->Handle(), &R);
  // The editor's lower left corner in screen coordinates. GetWindowRect answers in screen
  // coordinates as well, so the two can be compared directly.
  const TPoint Under = E->ClientToScreen(TPoint(0, E->Height()));
  EXPECT_EQ(R.Top, Under.Y);
  EXPECT_EQ(R.Left, Under.X);
  EXPECT_EQ(GetActiveWindow(), Active);
  EXPECT_EQ(GetActiveWindow(), Form->Handle());
  EXPECT_TRUE(E->Focused());

  // The key reaches the editor, which still has the focus, and the editor moves the selection in
  // the list. Its text follows at once, from "Apple" to "Banana", before anything is accepted.
  Xdo("key Down", [&] { return E->Text() == "Banana"; }, 1500);
  EXPECT_EQ(E->Text(), "Banana");
  Xdo("key Return", [&] { return !E->ListVisible(); }, 2000);
  EXPECT_FALSE(E->ListVisible());
  // List was fetched while the list was open and is used again here, so closing has to hide the
  // control and not free it.
  EXPECT_FALSE(IsWindowVisible(List->Handle()));
  EXPECT_EQ(E->Text(), "Banana");
  EXPECT_TRUE(E->Focused());
  EXPECT_EQ(GetActiveWindow(), Form->Handle());
}

}  // namespace
}  // namespace vx
