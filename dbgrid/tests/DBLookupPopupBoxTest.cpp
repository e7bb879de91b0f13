// The popup box of the lookup controls: hover choice, what a release
// reports, the wheel, the size grip's corner, whole-row heights, key
// forwarding, and the box as the grids' data list box.

#include <gtest/gtest.h>

#include "platform/vcl/Themes.h"

#include <optional>
#include <vector>

#include "axisgrid/DBAxisGridsVx.h"
#include "dbgrid/DBGridVx.h"
#include "dbgrid/DBLookupGridsVx.h"
#include "dbgrid/tests/DBLookupTestSupport.h"
#include "platform/win/Messages.h"

namespace vx::test {
namespace {

// Drives the lookup popup box over the seven-fruit list by calling its inner grid's mouse handlers
// and sending it messages, then reads back the key, the list's record number and what the
// callbacks recorded. The fixture links the box to the list source and its fields before asking
// for a handle and showing it, and the two callbacks fill state that tests compare or clear
// between steps. The last part also reaches the box by two other routes: a data grid's in-place
// editor, and the creation procedure the grids call.
class LookupPopupBoxFixture : public LookupControlFixture {
 protected:
  void SetUp() override {
    LookupControlFixture::SetUp();
    Box = new TPopupLookupDataGridBoxVx(Form);
    Box->SetBounds(120, 120, 200, 100);
    Box->SetListSource(ListSrc);
    Box->SetKeyFieldName("ID");
    Box->SetListFieldName("NAME");
    Box->HandleNeeded();
    Box->SetRowCount(5);
    Box->Show();
    Grid = Box->InnerDataGrid();
    // Attached after the box is shown, so nothing raised during the setup above is counted.
    Grid->SetOnUserKeyValueChange([this](TObject*) { ++UserChanges; });
    Box->SetOnMouseCloseUp([this](TObject*, bool Accept) { CloseUps.push_back(Accept); });
  }

  // The middle of the first column's cell in data row Row (0 is the first shown).
  TPoint RowPoint(Integer Row) {
    // Both offsets skip the fixed cells, so Row 0 is a data row whether or not titles are shown.
    // The point goes stale when the layout changes and must then be computed again.
    const TRect R = Grid->CellRect(Grid->IndicatorOffset(), Grid->TopDataOffset() + Row);
    return TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
  }

  TPopupLookupDataGridBoxVx* Box = nullptr;
  TPopupInnerDataGridVx* Grid = nullptr;
  Integer UserChanges = 0;
  // One entry for each report, holding its Accept flag. An empty vector means nothing was
  // reported, which differs from a reported false.
  std::vector<bool> CloseUps;
};

TEST_F(LookupPopupBoxFixture, HoveringChoosesTheRowUnderTheMouseWithoutAClick) {
  ASSERT_TRUE(Grid->ListActive());
  const TPoint P = RowPoint(2);
  // Row 2 is the third record, so the expected key is 3 and the name is LookupFruits[2], Banana.
  Grid->MouseMove(TShiftState(), P.X, P.Y);
  EXPECT_EQ(Box->KeyValue().AsInteger(), 3);
  EXPECT_EQ(Box->SelectedItem(), "Banana");
  EXPECT_EQ(UserChanges, 1);
  // A key the owner sets is not the user's change.
  Box->SetKeyValue(Variant(5));
  EXPECT_EQ(UserChanges, 1);
  // With a button held the mouse only drags.
  const TPoint Q = RowPoint(0);
  // Row 0 holds key 1, so a key still at 5 proves that this move chose nothing.
  Grid->MouseMove(TShiftState{ssLeft}, Q.X, Q.Y);
  EXPECT_EQ(Box->KeyValue().AsInteger(), 5);
}

TEST_F(LookupPopupBoxFixture, AReleaseOnADataRowAcceptsAndOneOutsideClosesWithoutAccepting) {
  Box->SetShowTitles(true);
  // Taken after the titles are turned on, because they push the data rows down.
  const TPoint Data = RowPoint(1);
  const struct Case {
    const char* Name;
    TPoint Release;
    // No value means that no report is expected at all, while false expects a report that does not
    // accept.
    std::optional<bool> Reported;
  } Cases[] = {
      {"data row", RowPoint(1), true},
      {"above and left of the box", TPoint(-5, -5), false},
      {"right of the box", TPoint(Grid->Width() + 10, 10), false},
      {"below the box", TPoint(10, Grid->Height() + 3), false},
      {"title row", TPoint(10, 2), std::nullopt},
  };
  for (const Case& C : Cases) {
    CloseUps.clear();
    // Every case presses on the same data row, so the release point alone decides the outcome.
    Grid->MouseDown(mbLeft, TShiftState{ssLeft}, Data.X, Data.Y);
    Grid->MouseUp(mbLeft, TShiftState(), C.Release.X, C.Release.Y);
    if (C.Reported) {
      ASSERT_EQ(CloseUps.size(), 1u) << C.Name;
      EXPECT_EQ(CloseUps[0], *C.Reported) << C.Name;
    } else {
      EXPECT_TRUE(CloseUps.empty()) << C.Name;
    }
  }
  // A release without a press that began in the list reports nothing.
  CloseUps.clear();
  Grid->MouseUp(mbLeft, TShiftState(), Data.X, Data.Y);
  EXPECT_TRUE(CloseUps.empty());
}

TEST_F(LookupPopupBoxFixture, AReleaseOnTheVisibleSpecialRowAccepts) {
  Box->SpecRow()->SetCellsText("(none)");
  Box->SpecRow()->SetValue(Variant(-1));
  Box->SpecRow()->SetVisible(true);
  // The special row lies directly under the titles, so half its height below them is its middle.
  const Integer Y = Grid->GetTitleRowHeight() + Grid->GetSpecRowHeight() / 2;
  Grid->MouseDown(mbLeft, TShiftState{ssLeft}, 10, Y);
  Grid->MouseUp(mbLeft, TShiftState(), 10, Y);
  ASSERT_EQ(CloseUps.size(), 1u);
  EXPECT_TRUE(CloseUps[0]);
  // The list's keys run from 1 to 7, so -1 can only have come from the special row.
  EXPECT_EQ(Box->KeyValue().AsInteger(), -1);
}

TEST_F(LookupPopupBoxFixture, WheelMessagesSentToTheBoxScrollTheInnerGrid) {
  Box->SetKeyValue(Variant(1));
  ASSERT_EQ(List->RecNo(), 1);
  // The wheel distance travels in the high word. Minus 120 cast to Word is 65416, which reads back
  // as -120 when taken as a signed 16-bit value, a turn towards the end of the list.
  const LRESULT R = Box->Perform(CM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<Word>(-WHEEL_DELTA)), 0);
  EXPECT_NE(R, 0);
  EXPECT_GT(List->RecNo(), 1) << "the list moved on";
  EXPECT_EQ(Box->KeyValue().AsInteger(), 1) << "the wheel does not choose";
}

TEST_F(LookupPopupBoxFixture, TheSizeGripMovesToTheCornerOfTheSideTheBoxOpenedOn) {
  const struct Case {
    TSizeGripPosition From;
    TSizeGripChangePosition Request;
    TSizeGripPosition To;
  } Cases[] = {
      {sgpTopRight, sgcpToLeft, sgpTopLeft},       {sgpBottomRight, sgcpToLeft, sgpBottomLeft},
      {sgpTopLeft, sgcpToRight, sgpTopRight},      {sgpBottomLeft, sgcpToRight, sgpBottomRight},
      {sgpBottomRight, sgcpToTop, sgpTopRight},    {sgpBottomLeft, sgcpToTop, sgpTopLeft},
      {sgpTopRight, sgcpToBottom, sgpBottomRight}, {sgpTopLeft, sgcpToBottom, sgpBottomLeft},
      // Already on that side: the grip stays.
      {sgpTopRight, sgcpToTop, sgpTopRight},       {sgpBottomLeft, sgcpToLeft, sgpBottomLeft},
  };
  for (const Case& C : Cases) {
    // Set afresh for each case, since a request changes one half of the corner and keeps the
    // other: top right asked to go left becomes top left.
    Grid->SetSizeGripPostion(C.From);
    Box->Perform(CMSetSizeGripChangePosition, C.Request, 0);
    EXPECT_EQ(Grid->SizeGripPostion(), C.To) << C.From << " " << C.Request;
  }
}

TEST_F(LookupPopupBoxFixture, TheBoxShowsWholeRows) {
  // The height outside the client area, needed below because CalcAutoHeightForRowCount leaves it
  // out.
  const Integer Frame = Box->Height() - Box->ClientHeight();
  Box->SetRowCount(0);
  // A count of zero is raised to one row.
  EXPECT_EQ(Box->RowCount(), 1);
  Box->SetRowCount(3);
  EXPECT_EQ(Box->RowCount(), 3);
  const Integer Three = Box->Height();
  EXPECT_EQ(Three, Box->CalcAutoHeightForRowCount(3) + Frame);
  // A height between two whole rows snaps to the lower one.
  Box->SetBounds(Box->Left(), Box->Top(), Box->Width(), Three + Grid->GetDataRowHeight() - 1);
  // The height asked for was one pixel short of a fourth row. With rows of 17 pixels, the 16 extra
  // ones are dropped.
  EXPECT_EQ(Box->Height(), Three);
  EXPECT_EQ(Box->RowCount(), 3);
}

TEST_F(LookupPopupBoxFixture, TheBoxNeverTakesTheFocusAndPassesKeysToTheGrid) {
  EXPECT_TRUE(Grid->Focused());
  EXPECT_FALSE(Grid->CanFocus());
  EXPECT_FALSE(Box->CanFocus());
  Box->SetKeyValue(Variant(2));
  // Sent to the box's own handle, yet the key moves from 2 to 3 in the grid. Setting the key to 2
  // did not count as a user change, so the counter ends at 1.
  SendMessage(Box->Handle(), WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(Box->KeyValue().AsInteger(), 3);
  EXPECT_EQ(UserChanges, 1) << "a key press is the user's change";
}

TEST_F(LookupPopupBoxFixture, TheSearchTextIsMarkedInTheListFieldsColumnOrInAll) {
  ASSERT_EQ(Grid->HighlightTextParamsList().size(), 0u);
  Box->ResetHighlightSubstr("an", false);
  ASSERT_EQ(Grid->HighlightTextParamsList().size(), 1u);
  TGridHighlightTextParamsVx* P = Grid->HighlightTextParamsList()[0];
  EXPECT_EQ(P->Text(), "an");
  EXPECT_TRUE(P->CaseInsensitivity());
  EXPECT_EQ(P->ColumnsList()->Count(), 1);
  Box->ResetHighlightSubstr("an", true);
  ASSERT_EQ(Grid->HighlightTextParamsList().size(), 1u) << "the old mark is replaced";
  // Read from the list again and not through P, because the second call replaced the mark P points
  // to.
  EXPECT_EQ(Grid->HighlightTextParamsList()[0]->ColumnsList()->Count(), Grid->VisibleColumns()->Count());
  // An empty text removes the mark without adding a new one.
  Box->ResetHighlightSubstr("", false);
  EXPECT_EQ(Grid->HighlightTextParamsList().size(), 0u);
}

// Uses the base fixture, because here the editor supplies the box.
TEST_F(LookupControlFixture, ALookupColumnOfTheDataGridDropsTheBoxDown) {
  MakeEdited();
  auto* G = new TCustomDBGridVx(Form);
  G->SetParent(Form);
  G->SetBounds(10, 10, 300, 150);
  G->SetOptions(G->Options() + TDBGridOptions{dgEditing});
  G->SetDataSource(EditSrc);
  // Stays -1 if no column shows the field, which the assertion after the loop catches before the
  // index is used.
  Integer Index = -1;
  for (Integer I = 0; I < G->Columns()->Count(); ++I)
    if (G->Columns()->Columns(I)->FieldName() == "FRUIT") Index = I;
  ASSERT_GE(Index, 0);
  G->SetFocus();
  G->SetSelectedIndex(Index);
  G->ShowEditor();
  ProcessPendingMessages();
  auto* E = dynamic_cast<TDBAxisGridInplaceEdit*>(G->InplaceEditor());
  ASSERT_NE(E, nullptr);
  EXPECT_EQ(E->Text(), "Banana");
  E->DropDown();
  ASSERT_TRUE(E->ListVisible());
  auto* Box = dynamic_cast<TPopupLookupDataGridBoxVx*>(E->DataList());
  ASSERT_NE(Box, nullptr) << "the bars' data list box is the lookup grid unit's";
  EXPECT_TRUE(IsWindowVisible(Box->Handle()));
  EXPECT_EQ(Box->KeyValue().AsInteger(), 3);
  EXPECT_EQ(Box->SelectedItem(), "Banana");
  Box->SetKeyValue(Variant(6));
  // Accepting carries the box's key into FRUIT_ID, and the editor's text follows: key 6 is the
  // sixth fruit, Date.
  E->CloseUp(true);
  EXPECT_FALSE(E->ListVisible());
  EXPECT_EQ(E->Text(), "Date");
  EXPECT_EQ(Edited->FieldByName("FRUIT_ID")->AsInteger(), 6);
}

TEST(LookupPopupBoxStartUp, TheBoxIsTheGridsDataListBox) {
  ASSERT_NE(CreatePopupDataGridBoxProcVx, nullptr);
  TPopupDataGridBoxVx* Box = CreatePopupDataGridBoxProcVx(nullptr);
  EXPECT_NE(dynamic_cast<TPopupLookupDataGridBoxVx*>(Box), nullptr);
  EXPECT_NE(Box->LookupGrid(), nullptr);
  EXPECT_NE(Box->LookupGrid()->Columns(), nullptr);
  // Created without an owner, so the test must delete it.
  delete Box;
  // Started once when the library loads: a second start and stop change nothing.
  DBLookupGridsVxInitialization();
  DBLookupGridsVxFinalization();
  EXPECT_NE(CreatePopupDataGridBoxProcVx, nullptr);
  // One hook per class shows that the second start did not register another.
  EXPECT_EQ(TCustomStyleEngine::StyleHooks(TPopupInnerDataGridVx::StaticClass()).size(), 1u);
  EXPECT_EQ(TCustomStyleEngine::StyleHooks(TDBLookupGridVx::StaticClass()).size(), 1u);
}


TEST_F(LookupPopupBoxFixture, TheFrameIsOnePixelOnlyIn3DWithoutACustomStyle) {
  const struct {
    bool Ctl3D, Custom;
    Integer Border;
  } Cases[] = {{true, false, 1}, {false, false, 0}, {true, true, 0}, {false, true, 0}};
  for (const auto& C : Cases) {
    SetStyleServices(std::make_unique<TPresetStyleServices>(false, C.Custom));
    // No case expects 7, so a correct result must come from the Ctl3D change working the border
    // out again.
    Grid->SetBorderWidth(7);
    // Set to the opposite first, so that the next call is a real change in every case.
    Grid->SetCtl3D(!C.Ctl3D);
    Grid->SetCtl3D(C.Ctl3D);
    EXPECT_EQ(Grid->BorderWidth(), C.Border) << C.Ctl3D << C.Custom;
    EXPECT_TRUE(Grid->HandleAllocated());
  }
  // The style services outlive the form, so the preset is removed here to keep it from later
  // tests.
  SetStyleServices(nullptr);
}

}  // namespace
}  // namespace vx::test
