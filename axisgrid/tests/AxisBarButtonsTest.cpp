// Bar buttons without a grid: construction rules, the main button's style
// mapping and the cell-button collection.

#include <gtest/gtest.h>

#include "axisgrid/DBAxisGridsVx.h"
#include "platform/rtl/Exceptions.h"

namespace vx {
namespace {

// Creating the button needs an owner that is a bar, and a plain component fails the cast. The
// exception must not leave a half-made item behind, hence the count of 0.
TEST(AxisBarEditButtons, ButtonUnderANonBarOwnerRaisesAndLeavesTheCollectionEmpty) {
  TComponent Owner(nullptr);
  TEditButtonsVx Buttons(&Owner, TAxisBarVisibleEditButtonVx::StaticClass());
  EXPECT_THROW(Buttons.Add(), EInvalidCast);
  EXPECT_EQ(Buttons.Count(), 0);
}

TEST(AxisBarEditButtons, ButtonsWithoutOwnerHaveNoBarAndBarCallParameters) {
  // A null owner is allowed, unlike an owner of the wrong kind. The button then has no bar, but
  // still creates its call parameters and links them back to itself.
  TCellButtonsVx Buttons(nullptr, TCellButtonVx::StaticClass());
  TCellButtonVx* B = Buttons.Add();
  EXPECT_EQ(B->AxisBar(), nullptr);
  auto* P = dynamic_cast<TAxisBarDropDownFormCallParamsVx*>(B->DropDownFormParams());
  ASSERT_NE(P, nullptr);
  EXPECT_EQ(P->EditButton(), B);
  // Cell buttons are visible with Alt+Down from the start and never pass a
  // press on to the editor; edit buttons always do.
  EXPECT_TRUE(B->Visible());
  EXPECT_EQ(B->ShortCut(), DropDownShortCutVx);
  EXPECT_FALSE(B->IsMouseDownPassToEditor());
  // The cast tells the compiler which constructor the null argument is meant for.
  TAxisBarEditButtonVx Edit(static_cast<TWinControl*>(nullptr));
  EXPECT_TRUE(Edit.IsMouseDownPassToEditor());
  EXPECT_NE(Supports<IInCellControlVx>(static_cast<TObject*>(B)), nullptr);
}

// The first two buttons share the default shortcut, so the lower index wins. The third has
// replaced its own and is found only by the new one, and a shortcut that no button has gives null.
TEST(AxisBarEditButtons, GetButtonByShortCutReturnsTheFirstMatch) {
  TCellButtonsVx Buttons(nullptr, TCellButtonVx::StaticClass());
  TCellButtonVx* First = Buttons.Add();
  Buttons.Add();
  TCellButtonVx* Third = Buttons.Add();
  Third->SetShortCut(TShortCut(0x2000 | 'K'));
  EXPECT_EQ(Buttons.GetButtonByShortCut(DropDownShortCutVx), First);
  EXPECT_EQ(Buttons.GetButtonByShortCut(TShortCut(0x2000 | 'K')), Third);
  EXPECT_EQ(Buttons.GetButtonByShortCut(TShortCut(0x2000 | 'Q')), nullptr);
}

}  // namespace
}  // namespace vx

// ---------------------------------------------------------------- buttons of a bar in a grid

#include "axisgrid/tests/AxisBarCellsTestSupport.h"
#include "platform/win/Headless.h"

namespace vx::test {
namespace {

using AxisBarEditButtonsInGrid = AxisBarCellsFixture;

// In the automatic style the button's visibility is worked out from the field and the pick list
// each time it is read. It therefore goes and comes back with the field's read-only flag, with no
// call on the button.
TEST_F(AxisBarEditButtonsInGrid, MainButtonShowsForDatesUnlessReadOnlyOrStyleNone) {
  TAxisBarVx* B = Bar(DAY);
  EXPECT_TRUE(B->EditButton()->Visible());
  EXPECT_EQ(B->EditButton()->AxisBarButtonStyle(), cbsAuto);
  Field("DAY")->SetReadOnly(true);
  EXPECT_FALSE(B->EditButton()->Visible());
  Field("DAY")->SetReadOnly(false);
  B->EditButton()->SetAxisBarButtonStyle(cbsNone);
  EXPECT_FALSE(B->EditButton()->Visible());
  EXPECT_EQ(B->EditButton()->AxisBarButtonStyle(), cbsNone);
  EXPECT_FALSE(Bar(NAME)->EditButton()->Visible()) << "a plain string field has no main button";
  Bar(NAME)->PickList()->Add("x");
  EXPECT_TRUE(Bar(NAME)->EditButton()->Visible()) << "a pick list has one";
}

TEST_F(AxisBarEditButtonsInGrid, AutoAfterEllipsisFollowsTheDefaultAgainAndKeepsTheStyle) {
  TAxisBarMainEditButtonVx* M = Bar(NAME)->EditButton();
  M->SetAxisBarButtonStyle(cbsEllipsis);
  EXPECT_TRUE(M->Visible());
  EXPECT_EQ(M->Style(), ebsEllipsisVx);
  // Auto drops the stored visibility but leaves the drawing style alone. Style therefore still
  // reads ellipsis while AxisBarButtonStyle reads auto, and the plain string field hides the
  // button again.
  M->SetAxisBarButtonStyle(cbsAuto);
  EXPECT_FALSE(M->VisibleStored());
  EXPECT_FALSE(M->Visible());
  EXPECT_EQ(M->Style(), ebsEllipsisVx);
  EXPECT_EQ(M->AxisBarButtonStyle(), cbsAuto);
}

// The candidate heights of the buttons: width x 3 / 2, halves to even,
// the smallest wins, never above the default cell height.
// The candidate heights of the buttons: width x 3 / 2, halves to even, or
// the grid's height for a button without a width; the smallest wins when
// it is not below the grid's height, never above the default cell height.
struct HeightCase {
  // A width of 0 means that the button has none of its own, so the grid's height stands in as its
  // candidate.
  Integer MainWidth;
  bool MainVisible;
  Integer CellWidth;  // -1: no cell button
  // Written straight into the grid's button height, where it serves both as the fallback and as
  // the lower bound.
  Integer GridHeight;
  Integer Result;
};

TEST_F(AxisBarEditButtonsInGrid, InplaceEditorButtonHeightFromTheButtonWidths) {
  // A row height of 40 lies above every result in the table, so the cap by the default cell height
  // does not come into play here.
  Grid->SetDefaultRowHeight(40);
  const HeightCase Cases[] = {
      {0, true, -1, 20, 20},   // no widths: the grid's height
      {15, true, -1, 20, 22},  // 22.5 rounds to 22
      {15, true, -1, 30, 30},  // a candidate below the grid's height
      {15, false, -1, 20, 20}, // an invisible main button is no candidate
      {15, true, 0, 16, 16},   // a cell button without a width stands for the grid's height
      {15, true, 13, 16, 20},  // 19.5 rounds to 20, the smallest
      {0, false, 11, 16, 16},  // 16.5 rounds to 16
  };
  TAxisBarVx* B = Bar(NAME);
  for (const HeightCase& C : Cases) {
    // The number points to the failing row, for example 15 * 100 + 13 = 1513. Rows with the same
    // widths share a number: 15 without a cell button gives 1499 three times.
    SCOPED_TRACE(C.MainWidth * 100 + C.CellWidth);
    // All the cases run on one bar, so the cell button of the case before must go first.
    B->CellButtons()->Clear();
    B->EditButton()->SetWidth(C.MainWidth);
    B->EditButton()->SetVisible(C.MainVisible);
    if (C.CellWidth >= 0) B->CellButtons()->Add()->SetWidth(C.CellWidth);
    // The probe returns a reference to the grid's own field, so the case sets the height directly
    // and does not depend on how the grid would work it out.
    TGridFieldsProbe::ButtonHeight(Grid) = C.GridHeight;
    EXPECT_EQ(B->CalcInplaceEditorButtonHeight(), C.Result);
  }
}

TEST_F(AxisBarEditButtonsInGrid, ButtonHeightIsCappedByTheDefaultCellHeight) {
  TAxisBarVx* B = Bar(NAME);
  B->EditButton()->SetWidth(15);
  B->EditButton()->SetVisible(true);
  TGridFieldsProbe::ButtonHeight(Grid) = 20;
  Grid->SetDefaultRowHeight(18);
  // Checks the premise first: without a cell height of 18 the cap would prove nothing. Width 15
  // gives 22.5, rounded to 22, which passes the grid's 20 and is then cut to 18.
  ASSERT_EQ(B->DefaultCellHeight(), 18);
  EXPECT_EQ(B->CalcInplaceEditorButtonHeight(), 18) << "the candidate 22 is above the cell's 18";
}

TEST_F(AxisBarEditButtonsInGrid, OnlyTheFirstButtonWithoutHandlersTakesTheParentDefinedAction) {
  TAxisBarVx* B = Bar(NAME);
  B->EditButton()->SetVisible(true);
  // A click handler, even an empty one, takes the main button out of the running. The default
  // action then passes to the next button without handlers, and the one after that gets nothing.
  B->EditButton()->SetOnClick([](TObject*, bool&) {});
  TEditButtonVx* First = B->EditButtons()->Add();
  TEditButtonVx* Second = B->EditButtons()->Add();
  TEditButtonsBoxVx Box(Form);
  // The box asks this callback for its button controls, and here the grid makes them.
  Box.SetOnCreateEditButtonControl([this](TEditButtonControlVx*& C) { Grid->CreateEditButtonControl(C); });
  Box.SetParent(Form);
  // The list has to be built before the state is updated, because the second call works on the
  // controls that the first one put into the box.
  B->UpdateEditButtonControlList(&Box, TRect(0, 0, 100, 20));
  B->UpdateEditButtonControlsState(&Box, TRect(0, 0, 100, 20));
  EXPECT_FALSE(B->EditButton()->FParentDefinedDefaultAction);
  EXPECT_TRUE(First->FParentDefinedDefaultAction);
  EXPECT_FALSE(Second->FParentDefinedDefaultAction);
  EXPECT_EQ(Box.GetButtonsCount(), 3);
}

// A cell button counts towards the right side unless it is placed on the left. The right margin is
// 10 and not 40, because the hidden button of width 30 is left out.
TEST_F(AxisBarEditButtonsInGrid, CellEditorMarginsSumTheVisibleCellButtonsOfEachSide) {
  TAxisBarVx* B = Bar(NAME);
  TCellButtonVx* L = B->CellButtons()->Add();
  L->SetHorzPlacement(ebhpLeftVx);
  L->SetWidth(12);
  B->CellButtons()->Add()->SetWidth(10);
  TCellButtonVx* Hidden = B->CellButtons()->Add();
  Hidden->SetWidth(30);
  Hidden->SetVisible(false);
  EXPECT_EQ(B->GetCellEditorLeftMargin(), 12);
  EXPECT_EQ(B->GetCellEditorRightMargin(), 10);
}

// A held up-down cell button over an integer field.
class AxisCellButtons : public AxisBarCellsFixture {
 protected:
  // The base set-up must run first, since the bar and the grid come from it. Each test then starts
  // with the ID field at 4 and with a button whose default action steps that value.
  void SetUp() override {
    AxisBarCellsFixture::SetUp();
    B = Bar(ID);
    Button = B->CellButtons()->Add();
    Button->SetStyle(ebsUpDownVx);
    Button->SetDefaultAction(true);
    // The button is 16 wide and 20 high, so its middle line is at y = 10. The presses in the tests
    // use y = 3 for the upper half and y = 11 for the lower one.
    Box.SetCtrlClientRect(TRect(0, 0, 16, 20));
    Box.SetControl(Button);
  }
  // Reads the field each time, so it shows what the button's presses and timer beats have written
  // so far.
  Integer Value() { return Field("ID")->AsInteger(); }
  TAxisBarVx* B = nullptr;
  TCellButtonVx* Button = nullptr;
  TInCellPlaceBoxVx Box;
};

// The value goes from 4 to 5 with the press, to 6 at 400 ms, to 7 at 500 ms and to 8 at 600 ms.
// Stopping at 399 ms and adding 1 pins the first delay exactly.
TEST_F(AxisCellButtons, HoldingTheUpperHalfStepsAtOnceAfter400AndEvery100Ms) {
  Button->MouseDown(1, 1, &Box, mbLeft, TShiftState(), 4, 3);
  EXPECT_EQ(Button->UpDownButtonNum(), 1);
  EXPECT_EQ(Value(), 5) << "at once";
  AdvanceTimeAndProcess(399);
  EXPECT_EQ(Value(), 5);
  AdvanceTimeAndProcess(1);
  EXPECT_EQ(Value(), 6) << "after 400 ms";
  AdvanceTimeAndProcess(100);
  EXPECT_EQ(Value(), 7);
  AdvanceTimeAndProcess(100);
  EXPECT_EQ(Value(), 8);
  Button->MouseUp(1, 1, &Box, mbLeft, TShiftState(), 4, 3);
  EXPECT_EQ(Button->UpDownButtonNum(), 0);
  // 500 ms is longer than both the first delay and the beat, so a timer still running would show
  // up as a changed value.
  AdvanceTimeAndProcess(500);
  EXPECT_EQ(Value(), 8) << "the release stops the repeat";
  EXPECT_FALSE(Button->Timer()->Enabled());
}

TEST_F(AxisCellButtons, TheMiddleLineBelongsToNeitherHalfAndStepsBackward) {
  // At y = 10 no half is marked as pressed, yet the press counts as a backward step, from 4 to 3.
  // The repeat timer starts here too, so the release below is needed before the next press.
  Button->MouseDown(1, 1, &Box, mbLeft, TShiftState(), 4, 10);
  EXPECT_EQ(Button->UpDownButtonNum(), 0);
  EXPECT_EQ(Value(), 3);
  EXPECT_TRUE(Button->Timer()->Enabled());
  Button->MouseUp(1, 1, &Box, mbLeft, TShiftState(), 4, 10);
  Button->MouseDown(1, 1, &Box, mbLeft, TShiftState(), 4, 11);
  EXPECT_EQ(Button->UpDownButtonNum(), 2);
  Button->MouseUp(1, 1, &Box, mbLeft, TShiftState(), 4, 11);
  EXPECT_EQ(Value(), 2);
}

TEST_F(AxisCellButtons, ADisabledButtonIgnoresPresses) {
  Button->SetEnabled(false);
  Button->MouseDown(1, 1, &Box, mbLeft, TShiftState(), 4, 3);
  EXPECT_EQ(Value(), 4);
  // The property is switched on again so that only the handler can be what refuses the second
  // press. A button reacts only when both agree.
  Button->SetEnabled(true);
  Button->SetOnGetEnabledState([](TCustomDBAxisGridVx*, TAxisBarVx*, TCellButtonVx*, bool& E) { E = false; });
  Button->MouseDown(1, 1, &Box, mbLeft, TShiftState(), 4, 3);
  EXPECT_EQ(Value(), 4);
  EXPECT_FALSE(Button->GetEnabledState());
}

TEST_F(AxisCellButtons, OnDownTakesThePressOver) {
  int Downs = 0;
  Button->SetOnDown([&Downs](TObject*, bool Top, bool&, bool& Handled) {
    EXPECT_TRUE(Top);
    ++Downs;
    // Setting Handled keeps the default step from running, so the value stays at 4. The grid notes
    // the pressed box all the same.
    Handled = true;
  });
  Button->MouseDown(1, 1, &Box, mbLeft, TShiftState(), 4, 3);
  EXPECT_EQ(Downs, 1);
  EXPECT_EQ(Value(), 4);
  EXPECT_EQ(TGridFieldsProbe::MouseDownPlaceBox(Grid), &Box) << "the grid remembers the pressed box";
}

TEST_F(AxisCellButtons, ANonRepeatingStyleClicksOnRelease) {
  Button->SetStyle(ebsEllipsisVx);
  int Clicks = 0;
  // This style acts on release instead of on the press. The handler sets Handled, so the click
  // causes no further action on the field.
  Button->SetOnClick([&Clicks](TObject*, bool& Handled) {
    ++Clicks;
    Handled = true;
  });
  Button->MouseDown(1, 1, &Box, mbLeft, TShiftState(), 4, 3);
  Button->MouseUp(1, 1, &Box, mbLeft, TShiftState(), 4, 3);
  EXPECT_EQ(Clicks, 1);
  Button->MouseDown(1, 1, &Box, mbLeft, TShiftState(), 4, 3);
  // x = 40 lies beyond the box's width of 16, so the release lands outside and the press is given
  // up without a click.
  Button->MouseUp(1, 1, &Box, mbLeft, TShiftState(), 40, 3);
  EXPECT_EQ(Clicks, 1) << "released outside the button";
  EXPECT_EQ(Value(), 4);
}

// The guard belongs to one place box, recognised by its address, so another box of the same button
// can still be pressed. It uses the button's own timer, which switches itself off when the 100 ms
// are over.
TEST_F(AxisCellButtons, TheRePressGuardLastsOneHundredMs) {
  Button->SetTimerForRepress(&Box);
  EXPECT_TRUE(Button->PlaceBoxIsWatingRepressed(&Box));
  TInCellPlaceBoxVx Other;
  EXPECT_FALSE(Button->PlaceBoxIsWatingRepressed(&Other));
  AdvanceTimeAndProcess(99);
  EXPECT_TRUE(Button->PlaceBoxIsWatingRepressed(&Box));
  AdvanceTimeAndProcess(1);
  EXPECT_FALSE(Button->PlaceBoxIsWatingRepressed(&Box));
  EXPECT_FALSE(Button->Timer()->Enabled());
}

TEST_F(AxisCellButtons, ResetTimerKeepsARunningTimerOfTheSameInterval) {
  Button->ResetTimer(50);
  AdvanceTimeAndProcess(30);
  Button->ResetTimer(50);
  // 30 + 20 ms complete the first beat of 50 ms. Had the second call restarted the timer, the beat
  // would only come at 80 ms and the value would still be 4. With no half pressed the beat steps
  // backward, to 3.
  AdvanceTimeAndProcess(20);
  EXPECT_EQ(Value(), 3) << "the beat was not restarted";
  // A different interval does take effect on the running timer.
  Button->ResetTimer(100);
  EXPECT_EQ(Button->Timer()->Interval(), 100u);
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

TEST_F(AxisCellButtons, AnUnpressableButtonIsDrawnUpWhileItsHandlerSeesItHeld) {
  std::vector<std::pair<Integer, bool>> Seen;
  // The handler takes over the drawing and records what the button would have shown. The drawn
  // state and the held state are kept apart, since the last draw expects them to differ.
  Button->SetOnDraw([&Seen](TCustomDBAxisGridVx*, TAxisBarVx*, TCellButtonVx*, TCanvas*, const TGridCoord&,
                            const TGridCoord&, const TRect& R, TCellButtonDrawParamsVx* P, bool& Handled) {
    // The box's 0, 0, 16, 20 is moved by the cell's corner 100, 50, which gives 100, 50, 116, 70.
    // MasterRect stays the whole cell.
    EXPECT_EQ(R, TRect(100, 50, 116, 70)) << "the box moved by the cell's corner";
    EXPECT_EQ(P->MasterRect(), TRect(100, 50, 180, 70));
    Seen.push_back({P->DownButton, P->Pressed});
    Handled = true;
  });
  TBitmap Bmp;
  Bmp.SetSize(200, 100);
  Button->SetStyle(ebsEllipsisVx);
  // The cell lies in the grid's current row, which matters for showing the button held down.
  TGridCoord Cell{1, Grid->Row()};
  auto Draw = [&] { Button->Draw(Bmp.Canvas(), Cell, Cell, B, TRect(100, 50, 180, 70), nullptr, &Box); };
  Draw();
  // Held down in the current row, as while its drop-down is open.
  Button->SetPersistentDown(true);
  Draw();
  // The button is still held here, so Pressed stays true, but an unpressable button is drawn with
  // no part down. The third entry is therefore 0 and true.
  Button->SetPressable(false);
  Draw();
  EXPECT_EQ(Seen, (std::vector<std::pair<Integer, bool>>{{0, false}, {1, true}, {0, true}}));
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

TEST_F(AxisBarEditButtonsInGrid, BoxControlsRouteClicksAndPressesToTheirButtons) {
  TAxisBarVx* B = Bar(NAME);
  std::vector<String> Calls;
  B->EditButton()->SetVisible(true);
  B->EditButton()->SetOnClick([&Calls](TObject*, bool& Handled) {
    Calls.push_back("main click");
    Handled = true;
  });
  B->EditButton()->SetOnDown([&Calls](TObject*, bool, bool&, bool& Handled) {
    Calls.push_back("main down");
    Handled = true;
  });
  TEditButtonVx* Further = B->EditButtons()->Add();
  Further->SetOnClick([&Calls](TObject*, bool& Handled) {
    Calls.push_back("further click");
    Handled = true;
  });
  Further->SetOnDown([&Calls](TObject*, bool, bool&, bool& Handled) {
    Calls.push_back("further down");
    Handled = true;
  });
  TEditButtonsBoxVx Box(Form);
  Box.SetOnCreateEditButtonControl([this](TEditButtonControlVx*& C) { Grid->CreateEditButtonControl(C); });
  Box.SetParent(Form);
  B->UpdateEditButtonControlList(&Box, TRect(0, 0, 100, 20));
  ASSERT_EQ(Box.GetButtonsCount(), 2);
  // The main button's control comes first in the box and the further buttons follow. The bar gets
  // the control as the sender and has to find the button that belongs to it.
  TObject* Main = Box.BtnCtlList()[0].EditButtonControl;
  TObject* Second = Box.BtnCtlList()[1].EditButtonControl;
  bool AutoRepeat = false, Handled = false;
  // Clicks and presses are mixed across the two controls, so the expected list only fits if each
  // call is routed by its sender and not by the order of calls.
  B->EditButtonClick(Second);
  B->EditButtonDown(Main, true, AutoRepeat, Handled);
  B->EditButtonClick(Main);
  B->EditButtonDown(Second, true, AutoRepeat, Handled);
  EXPECT_EQ(Calls, (std::vector<String>{"further click", "main down", "main click", "further down"}));
  EXPECT_TRUE(Handled);
  EXPECT_TRUE(Box.Visible());
  EXPECT_EQ(Box.Left() + Box.Width(), 100) << "the box sits at the right edge";
}

}  // namespace
}  // namespace vx::test

#include "platform/vcl/Themes.h"
#include "platform/win/SystemInfo.h"

namespace vx::test {
namespace {

TEST_F(AxisBarEditButtonsInGrid, ButtonWidthsFollowTheGridsFlatnessAndThemes) {
  TAxisBarVx* B = Bar(NAME);
  B->EditButton()->SetVisible(true);
  TEditButtonVx* Further = B->EditButtons()->Add();
  Further->SetWidth(9);
  // This button stays hidden and so adds nothing to any of the sums below.
  B->EditButtons()->Add()->SetVisible(false);
  // The name reads the other way round: the value is 1 when themes are off and 0 when they are on.
  // It is the extra pixel a flat grid adds to a button.
  const Integer Themed = ThemesEnabled() ? 0 : 1;
  Grid->SetFlat(false);
  EXPECT_EQ(B->InplaceEditorButtonWidth(), GetSystemMetrics(SM_CXVSCROLL));
  // A grid that is not flat gives the main button the width of a system scroll bar, and the
  // further button adds just its own 9.
  EXPECT_EQ(B->EditButtonsWidth(), GetSystemMetrics(SM_CXVSCROLL) + 9);
  Grid->SetFlat(true);
  EXPECT_EQ(B->InplaceEditorButtonWidth(), FlatButtonWidth + Themed);
  EXPECT_EQ(B->EditButtonsWidth(), FlatButtonWidth + Themed + 9 + Themed)
      << "a flat grid without themes adds 1 to each further button";
  // A width set on the main button is taken as it is. Neither the flat width nor the extra pixel
  // is added to it.
  B->EditButton()->SetWidth(14);
  EXPECT_EQ(B->InplaceEditorButtonWidth(), 14);
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

TEST_F(AxisBarEditButtonsInGrid, DropDownParametersReadAndWriteTheBarsField) {
  TAxisBarVx* B = Bar(NAME);
  auto* P = dynamic_cast<TAxisBarDropDownFormCallParamsVx*>(B->EditButton()->DropDownFormParams());
  ASSERT_NE(P, nullptr);
  EXPECT_EQ(P->EditButton(), B->EditButton());
  EXPECT_EQ(P->GetControlValue(), Variant("Ann"));
  // The data set must be in edit mode before the parameters can write a new value to the field.
  Cells->Edit();
  P->SetControlValue(Variant("Eve"));
  EXPECT_EQ(Field("NAME")->AsString(), "Eve");
  // The caller owns the object that CreateSysParams returns, so a smart pointer frees it at the
  // end of the test.
  std::unique_ptr<TDropDownFormSysParams> Sys(P->CreateSysParams());
  auto* S = dynamic_cast<TAxisGridDropDownFormSysParams*>(Sys.get());
  ASSERT_NE(S, nullptr);
  TInCellPlaceBoxVx Box;
  // The place box has to be set before InitSysParams, which hands on the one known at that moment
  // together with the bar and the button.
  P->SetPlaceBox(&Box);
  P->InitSysParams(S);
  EXPECT_EQ(S->FAxisBar, B);
  EXPECT_EQ(S->FEditButton, B->EditButton());
  EXPECT_EQ(S->FPlaceBox, &Box);
  // The main button asks the bar whether its data is read-only.
  bool ReadOnly = false;
  Grid->SetReadOnly(true);
  // The getter returns the handler itself, which is called here with a flag that starts false. The
  // true must therefore come from the bar, which sees the grid's read-only state.
  P->OnCheckDataIsReadOnly()(ReadOnly);
  EXPECT_TRUE(ReadOnly);
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

// The button's drop-down menu pops up under the button at the bottom of the
// cell, the button held down meanwhile; a press within 100 ms after the
// menu closed does not reopen it.
TEST_F(AxisCellButtons, ADropDownMenuPopsUpUnderTheButtonAndIsNotReopenedAtOnce) {
  Button->SetStyle(ebsDropDownVx);
  // The button now starts 30 to the right of the cell's left edge. That makes a menu placed at the
  // button distinguishable from one placed at the cell.
  Box.SetCtrlClientRect(TRect(30, 0, 46, 20));
  TPopupMenu Menu(nullptr);
  std::vector<TPoint> Points;
  bool HeldWhileOpen = false;
  // Runs while the menu is open, the only moment at which the held state can be seen: by the time
  // MouseDown returns, the menu has closed and the button is up again.
  Menu.SetOnPopup([&](TObject*) {
    Points.push_back(Menu.PopupPoint());
    HeldWhileOpen = Button->PersistentDown();
  });
  Button->SetDropdownMenu(&Menu);
  const TRect Cell = Grid->CellAxisBarRect(1, 1, B);
  const TPoint Origin = Grid->ClientToScreen(TPoint{0, 0});
  Button->MouseDown(1, 1, &Box, mbLeft, TShiftState(), 2, 3);
  ASSERT_EQ(Points.size(), 1u);
  // The left position comes from the button's box, 30 into the cell, but the height comes from the
  // bottom of the cell. Both are turned into screen coordinates through the grid's origin.
  EXPECT_EQ(Points[0], (TPoint{Origin.X + Cell.Left + 30, Origin.Y + Cell.Bottom}));
  EXPECT_TRUE(HeldWhileOpen);
  EXPECT_FALSE(Button->PersistentDown()) << "released when the menu closed";
  // No time has passed on the test's clock since the menu closed, so this press falls within the
  // 100 ms guard and is swallowed.
  Button->MouseDown(1, 1, &Box, mbLeft, TShiftState(), 2, 3);
  EXPECT_EQ(Points.size(), 1u) << "the guard keeps the closing click from reopening it";
  AdvanceTimeAndProcess(100);
  Menu.SetAlignment(paRight);
  Button->MouseDown(1, 1, &Box, mbLeft, TShiftState(), 2, 3);
  ASSERT_EQ(Points.size(), 2u);
  EXPECT_EQ(Points[1].X, Origin.X + Cell.Left + 46) << "right-aligned: at the button's right edge";
  // Menu is a local that goes away before the fixture's button does, so the button's reference is
  // cleared first.
  Button->SetDropdownMenu(nullptr);
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

// A form class with one shared instance, reached through GetGlobalRef. Shared does not own the
// form, and null means that there is no instance at present.
class TSharedDropDownForm : public TForm {
  VX_CLASS(TSharedDropDownForm, TForm)
 public:
  explicit TSharedDropDownForm(TComponent* AOwner) : TForm(AOwner, 0) {}
  static inline TCustomForm* Shared = nullptr;
  static TCustomForm* GetGlobalRef() { return Shared; }
};
VX_IMPLEMENT_CLASS(TSharedDropDownForm)

TEST_F(AxisBarEditButtonsInGrid, TheDefaultDropDownFormIsTheSharedInstanceOfTheDefaultClass) {
  TSharedDropDownForm Form(nullptr);
  TSharedDropDownForm::Shared = &Form;
  // What is registered is the function and not the form, so a later change of Shared is seen
  // without registering again.
  RegisterDropDownFormClassVx(TSharedDropDownForm::StaticClass(), &TSharedDropDownForm::GetGlobalRef);
  // The default class is a global that outlives the test, so its value is kept here and put back
  // at the end.
  TClass Saved = DefaultDBEditVxDropDownFormClass;
  DefaultDBEditVxDropDownFormClass = TSharedDropDownForm::StaticClass();
  TCustomForm* Got = nullptr;
  // Starts as true, so the false expected below must have been written by the call.
  bool FreeOnClose = true;
  Bar(NAME)->GetDefaultDropDownForm(Got, FreeOnClose);
  EXPECT_EQ(Got, &Form);
  EXPECT_FALSE(FreeOnClose) << "a shared form is not freed";
  // The class is still registered, but its function now returns null. The bar then gives no form
  // and does not create one, and FreeOnClose reads true.
  TSharedDropDownForm::Shared = nullptr;
  FreeOnClose = true;
  Bar(NAME)->GetDefaultDropDownForm(Got, FreeOnClose);
  EXPECT_EQ(Got, nullptr);
  EXPECT_TRUE(FreeOnClose);
  // Both the global and the registration are undone, otherwise later tests would look for a form
  // that lived only on this test's stack.
  DefaultDBEditVxDropDownFormClass = Saved;
  UnregisterDropDownFormClassVx(TSharedDropDownForm::StaticClass());
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

// A drop-down form opened from a cell button: while it is open the button
// is held; its close releases the button, tells the bar, and posts WM_USER
// with the place box to the grid, which finishes the in-cell drop-down.
TEST_F(AxisCellButtons, ClosingTheButtonsDropDownReleasesItAndPostsThePlaceBox) {
  auto* P = dynamic_cast<TAxisBarDropDownFormCallParamsVx*>(Button->DropDownFormParams());
  ASSERT_NE(P, nullptr);
  // The place box is what the close later posts to the grid, so it has to be known before the
  // drop-down opens.
  P->SetPlaceBox(&Box);
  std::vector<bool> Closed;
  B->SetOnCloseDropDownForm([&](TCustomDBAxisGridVx* G, TAxisBarVx* Column, TEditButtonVx* EditButton, bool Accept,
                                TCustomForm*, TDynVarsVx*) {
    EXPECT_EQ(G, Grid);
    EXPECT_EQ(Column, B);
    EXPECT_EQ(EditButton, Button);
    Closed.push_back(Accept);
  });
  // The two hooks are called directly with null for the form and its parameters, so the test needs
  // no real drop-down.
  P->BeforeOpenDropDownForm(nullptr, nullptr, nullptr);
  EXPECT_TRUE(Button->PersistentDown());
  MSG M;
  // Empties the queue of earlier WM_USER messages, so that the one found after the close must come
  // from it. The work is done in the condition, which removes a message on each pass.
  while (PeekMessage(&M, Grid->Handle(), WM_USER, WM_USER, PM_REMOVE)) {
  }
  // The accept flag is handed on to the bar's close handler, which is why true is recorded in
  // Closed.
  P->AfterCloseDropDownForm(true, nullptr, nullptr, nullptr);
  EXPECT_FALSE(Button->PersistentDown());
  EXPECT_EQ(Closed, std::vector<bool>{true});
  // The message is posted, so it is still waiting in the queue when the hook returns, and the grid
  // finishes its part later.
  ASSERT_TRUE(PeekMessage(&M, Grid->Handle(), WM_USER, WM_USER, PM_REMOVE));
  EXPECT_EQ(M.wParam, WPARAM(Grid->Handle()));
  // The message carries the bare address of the place box, so the box must still exist when the
  // grid gets round to handling it.
  EXPECT_EQ(M.lParam, LPARAM(&Box));
}

}  // namespace
}  // namespace vx::test
