// The entries of a pivot grid's own filter list: a list box owned by the
// grid reaches the field under filter through the grid; value entries tick
// and untick, "select all" flips all of them, "apply" filters and closes.

#include "dbgrid/FilterDropDownFormsVx.h"
#include "pivot/tests/PivotGridInteractionTestSupport.h"

namespace vx::pivottest {
namespace {

using pivotgridsvx::PivotFilterDataItemVx;
using pivotgridsvx::PivotFilterSpecItemVx;

class PivotGridFilterEntriesTest : public TPivotGridUiFixture {
 protected:
  void SetUp() override {
    TPivotGridUiFixture::SetUp();
    Build({"Country"}, {"Year"}, {{"Amount", svtSumVx}});
    // The filter opened on Country: the grid now has a field under filter.
    Click(FilterButtonPoint(0, 1));
    ASSERT_NE(Grid->InTitleFilterPivotField(), nullptr);
    Field = Grid->InTitleFilterPivotField();
    List = new TPopupListboxVx(Grid);
    List->SetParent(Form);
    List->SetBounds(10, 440, 200, 80);
    List->SetUseItemObjects(true);
    List->Items()->AddObject("A", PivotFilterDataItemVx());
    List->Items()->AddObject("B", PivotFilterDataItemVx());
    List->Items()->AddObject("(Select All)", PivotFilterSpecItemVx(pivotgridsvx::ptFilterSpecSelectAll));
    List->Items()->AddObject("Apply", PivotFilterSpecItemVx(pivotgridsvx::ptFilterApply));
    Field->ListValuesCheckingState().assign(2, true);
    Pump();
  }
  void TearDown() override {
    if (TFilterDropDownForm* F = Grid->GetInTitleFilterForm(); F && F->Visible()) {
      F->SetModalResult(mrCancel);
      F->Close();
      Pump();
    }
    TPivotGridUiFixture::TearDown();
  }
  // A press and a release on entry Index; whether the release closes the list.
  bool PressAndRelease(Integer Index) {
    auto* Item = static_cast<TPopupListboxItemVx*>(List->Items()->Objects(Index));
    Item->MouseDown(List, Index, TPoint(5, 3), mbLeft, TShiftState());
    bool Close = true;
    Item->MouseUp(List, Index, TPoint(5, 3), mbLeft, TShiftState(), Close);
    return Close;
  }
  TPivotFieldVx* Field = nullptr;
  TPopupListboxVx* List = nullptr;
};

TEST_F(PivotGridFilterEntriesTest, EntriesReachTheFieldUnderFilterThroughTheGrid) {
  EXPECT_EQ(PivotFilterDataItemVx()->GetGrid(List), Grid);
  EXPECT_EQ(PivotFilterDataItemVx()->GetPivotField(List), Field);
  EXPECT_FALSE(PivotFilterDataItemVx()->CanFocus(List, 0));
  // A list owned by something else reaches no field.
  TPopupListboxVx Stray(Form);
  EXPECT_EQ(PivotFilterDataItemVx()->GetPivotField(&Stray), nullptr);
}

TEST_F(PivotGridFilterEntriesTest, AValueEntryTogglesItsTickAndKeepsTheListOpen) {
  EXPECT_FALSE(PressAndRelease(1));
  EXPECT_EQ(Field->ListValuesCheckingState(), (std::vector<bool>{true, false}));
  EXPECT_EQ(Field->PopupListboxDownIndex(), -1);
  EXPECT_FALSE(PressAndRelease(1));
  EXPECT_EQ(Field->ListValuesCheckingState(), (std::vector<bool>{true, true}));
  // Pressed on one entry and released on another: nothing ticks.
  PivotFilterDataItemVx()->MouseDown(List, 0, TPoint(5, 3), mbLeft, TShiftState());
  PivotFilterDataItemVx()->MouseMove(List, 1, TPoint(5, 3), TShiftState());
  bool Close = true;
  PivotFilterDataItemVx()->MouseUp(List, 1, TPoint(5, 3), mbLeft, TShiftState(), Close);
  EXPECT_EQ(Field->ListValuesCheckingState(), (std::vector<bool>{true, true}));
}

TEST_F(PivotGridFilterEntriesTest, SelectAllFlipsEveryTickAndApplyFiltersAndCloses) {
  EXPECT_FALSE(PressAndRelease(2));
  EXPECT_EQ(Field->ListValuesCheckingState(), (std::vector<bool>{false, false})) << "all were ticked";
  EXPECT_FALSE(PressAndRelease(2));
  EXPECT_EQ(Field->ListValuesCheckingState(), (std::vector<bool>{true, true}));
  Field->ListValuesCheckingState() = {false, true};
  Field->KeyValueStates()->ItemByKeyValue("A")->SetVisible(false);
  TRecordingConsumer Seen;
  DS->RegisterChanges(&Seen);
  EXPECT_TRUE(PressAndRelease(3)) << "apply closes the list";
  DS->UnRegisterChanges(&Seen);
  EXPECT_NE(std::find(Seen.Events.begin(), Seen.Events.end(), "data"), Seen.Events.end()) << "the filter ran";
  EXPECT_FALSE(PivotFilterSpecItemVx(pivotgridsvx::ptFilterRowLine)->CloseOnExecute(List, 0));
}

}  // namespace
}  // namespace vx::pivottest
