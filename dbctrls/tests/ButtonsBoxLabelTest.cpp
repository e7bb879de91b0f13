// The edit buttons box (layout of its lines, widths and heights, right to
// left), the caption label and its 14 positions, and the unit's start-up.

#include <gtest/gtest.h>

#include "dbctrls/tests/DBCtrlsTestSupport.h"
#include "platform/rtl/TypInfo.h"
#include "toolctrls/MemoEditFormsVx.h"
#include "toolctrls/tests/ToolCtrlsTestSupport.h"

namespace vx::test {
namespace {

// Lays out a box of two buttons, each 13 wide, on the fixture's form and reads back the controls
// the box made for them. A test sets the look or direction first, calls Lay, then checks positions
// through BtnCtlList. The fixture owns the two TEditButtonVx objects and hands the box plain
// pointers, while the box and its button controls are owned by the form.
class ButtonsBoxTest : public DBEditFixture {
 protected:
  void SetUp() override {
    DBEditFixture::SetUp();
    Box = new TEditButtonsBoxVx(Form);
    Box->SetParent(Form);
    // The box makes its controls through this routine, so it has to be in place before Lay raises
    // the button count.
    Box->SetOnCreateEditButtonControl([this](TEditButtonControlVx*& C) { C = new TEditButtonControlVx(Form); });
    for (auto& B : Buttons) {
      B = std::make_unique<TEditButtonVx>(static_cast<TWinControl*>(Form));
      B->SetVisible(true);
      B->SetWidth(13);
    }
  }
  // Sets everything between BeginLayout and EndLayout, so the results may be read only after it
  // returns. The count comes first because the list entries that take the buttons exist only once
  // it is set. It can be called again on the same box with other arguments.
  void Lay(bool Flat, Integer MaxHeight = 19) {
    Box->BeginLayout();
    Box->SetButtonsCount(2);
    Box->SetFlat(Flat);
    Box->SetMaxButtonHeight(MaxHeight);
    Box->BtnCtlList()[0].EditButton = Buttons[0].get();
    Box->BtnCtlList()[1].EditButton = Buttons[1].get();
    Box->EndLayout();
  }
  TEditButtonsBoxVx* Box = nullptr;
  std::unique_ptr<TEditButtonVx> Buttons[2];
};

TEST_F(ButtonsBoxTest, AFlatBoxWithoutThemesCountsOneDividerLess) {
  Lay(true);
  // 13 + 1 + 13 = 27: the divider after the first button counts, the one after the last does not.
  // The second control therefore starts at 14.
  EXPECT_EQ(Box->ButtonsWidth(), 27);
  const TEditButtonControlList& L = Box->BtnCtlList();
  EXPECT_TRUE(L[0].ButtonLine->Visible());
  EXPECT_EQ(L[0].ButtonLine->Width(), 1);
  EXPECT_EQ(L[0].EditButtonControl->Left(), 0);
  EXPECT_EQ(L[0].ButtonLine->Left(), 13);
  EXPECT_EQ(L[1].EditButtonControl->Left(), 14);
  EXPECT_EQ(L[1].EditButtonControl->Tag(), 1);
  // 13 x 1.5 rounds to 20, not below 19: the buttons take the full height.
  EXPECT_EQ(Box->ButtonHeight(), 19);
  // Short buttons when the box is high.
  Lay(true, 40);
  // With 40 available, the rounded 20 is below the limit, so the default height for a flat button
  // 13 wide applies. L refers to the box's own list and so shows the new layout.
  EXPECT_EQ(Box->ButtonHeight(), DefaultEditButtonHeight(13, true));
  EXPECT_EQ(L[1].EditButtonControl->Height(), 17);
}

TEST_F(ButtonsBoxTest, DividersFollowTheFlatLookAndTheTheme) {
  Lay(false);
  // Without the flat look there is no divider, which leaves 2 x 13 = 26.
  EXPECT_EQ(Box->ButtonsWidth(), 26);
  EXPECT_FALSE(Box->BtnCtlList()[0].ButtonLine->Visible());
  // The theme holds until the end of the test, and under it even a flat box has no divider width:
  // 26 again, not 27.
  TThemeScope Theme;
  Lay(true);
  EXPECT_EQ(Box->ButtonsWidth(), 26);
}

TEST_F(ButtonsBoxTest, NoVisibleButtonTakesNoRoomAndTheOwnerHidesTheBox) {
  for (auto& B : Buttons) B->SetVisible(false);
  Lay(true);
  EXPECT_EQ(Box->ButtonsWidth(), 0);
  // With no button to measure, the height is the largest 32-bit signed value, not zero, so a
  // caller must not use it as a size without a limit of its own.
  EXPECT_EQ(Box->ButtonHeight(), 2147483647);
  TProbeEdit* E = MakeEdit();
  EXPECT_FALSE(E->ButtonsBox()->Visible());
  EXPECT_EQ(E->ButtonsBox()->ButtonsWidth(), 0);
  // The edit still has its one button entry; the box is hidden because that button is not visible,
  // not because the list is empty.
  EXPECT_EQ(E->ButtonsBox()->ButtonsCount(), 1);
}

TEST_F(ButtonsBoxTest, RightToLeftPutsTheFirstButtonRightmost) {
  Box->SetBiDiMode(bdRightToLeft);
  Lay(true);
  const TEditButtonControlList& L = Box->BtnCtlList();
  // The positions run down from 27 + 1 = 28: the first button starts at 15, its divider at 14 and
  // the second button at 1.
  EXPECT_EQ(L[0].EditButtonControl->Left(), 27 + 1 - 13);
  EXPECT_EQ(L[0].ButtonLine->Left(), 27 + 1 - 14);
  EXPECT_EQ(L[1].EditButtonControl->Left(), 1);
}

TEST_F(ButtonsBoxTest, ShrinkingFreesLinesAndGrowingNeedsAFactory) {
  Lay(true);
  Box->SetButtonsCount(1);
  EXPECT_EQ(Box->ButtonsCount(), 1);
  auto* Bare = new TEditButtonsBoxVx(Form);
  try {
    Bare->SetButtonsCount(2);
    // Reached only if the growth raised nothing; without it a missing exception would go unnoticed
    // here.
    ADD_FAILURE() << "no error";
  } catch (const EInvalidOperation& E) {
    EXPECT_EQ(E.Message(), SCreateEditButtonControlMissingVx);
  }
  // The failed growth leaves no half-made entry behind.
  EXPECT_EQ(Bare->ButtonsCount(), 0);
}

TEST_F(ButtonsBoxTest, TheStateFollowsTheBoxAndItsOwnersBorder) {
  Lay(true);
  Buttons[1]->SetEnabled(false);
  Box->SetBorderActive(true);
  // The update carries the states over to the controls. A control ends up enabled only when both
  // the box and its own button are: here the second button is off, further down the whole box.
  Box->UpdateEditButtonControlsState();
  const TEditButtonControlList& L = Box->BtnCtlList();
  EXPECT_TRUE(L[0].EditButtonControl->Enabled());
  EXPECT_FALSE(L[1].EditButtonControl->Enabled());
  EXPECT_TRUE(L[0].EditButtonControl->Active());
  EXPECT_EQ(L[0].ButtonLine->Pen()->Color(), clBtnFace);
  Box->SetEnabled(false);
  Box->UpdateEditButtonControlsState();
  EXPECT_FALSE(L[0].EditButtonControl->Enabled());
}

// ---------------------------------------------------------------------------

class ControlLabelTest : public DBEditFixture {};

TEST_F(ControlLabelTest, TheFourteenPositions) {
  TProbeEdit* E = MakeEdit("", TRect(100, 100, 200, 121));
  TControlLabelVx* L = E->ControlLabel();
  L->SetBounds(0, 0, 30, 13);
  // W and H are the label's size, S the spacing, O the offset, and the rest the edit's left, top,
  // width and height. S is not set in this test, so 3 has to match the spacing the location starts
  // with.
  const Integer W = 30, H = 13, S = 3, O = 2, EL = 100, ET = 100, EW = 100, EH = 21;
  // Asked of the edit instead of written as a number. In the baseline rows the label's bottom edge
  // lands on this line plus the offset.
  const Integer Base = E->GetControlTextBaseLine();
  const struct {
    TLabelPositionVx Pos;
    TSpacingBoundVx Bound;
    Integer X, Y;
  } Cases[] = {
      {lpAboveLeftVx, sbNearBoundVx, EL + O, ET - H - S},
      {lpAboveCenterVx, sbNearBoundVx, EL + (EW - W) / 2 + O, ET - H - S},
      {lpAboveRightVx, sbFarBoundVx, EL + EW + O - W, ET + H - H - S},
      {lpBelowLeftVx, sbFarBoundVx, EL + O, ET + EH + S + H},
      {lpBelowCenterVx, sbNearBoundVx, EL + (EW - W) / 2 + O, ET + EH + S},
      {lpBelowRightVx, sbNearBoundVx, EL + EW + O - W, ET + EH + S},
      {lpLeftTopVx, sbNearBoundVx, EL - W - S, ET + O},
      {lpLeftTextBaselineVx, sbFarBoundVx, EL + W - W - S, ET + Base + O - H},
      {lpLeftCenterVx, sbNearBoundVx, EL - W - S, ET + (EH - H) / 2 + O},
      {lpLeftBottomVx, sbNearBoundVx, EL - W - S, ET + EH + O - H},
      {lpRightTopVx, sbFarBoundVx, EL + EW + S + W, ET + O},
      {lpRightTextBaselineVx, sbNearBoundVx, EL + EW + S, ET + Base + O - H},
      {lpRightCenterVx, sbNearBoundVx, EL + EW + S, ET + (EH - H) / 2 + O},
      {lpRightBottomVx, sbNearBoundVx, EL + EW + S, ET + EH + O - H},
  };
  TControlLabelLocationVx* Loc = E->ControlLabelLocation();
  // The offset shifts the label along the edit's side: across for labels above or below, down for
  // those at the left or right. The far bound adds the label's own size to the spacing direction,
  // so below left gives Y = 100 + 21 + 3 + 13 = 137, where the near bound would give 124.
  Loc->SetOffset(O);
  for (const auto& C : Cases) {
    SCOPED_TRACE(Integer(C.Pos));
    Loc->SetLabelSpacingBound(C.Bound);
    Loc->SetPosition(C.Pos);
    TPoint P;
    Loc->CalcLabelPosForControl(W, H, P);
    EXPECT_EQ(P, TPoint(C.X, C.Y));
    // The label itself moves there, keeping its size.
    EXPECT_EQ(L->BoundsRect(), TRect(C.X, C.Y, C.X + W, C.Y + H));
  }
}

TEST_F(ControlLabelTest, ChangesWhileLoadingWaitForTheNextMove) {
  TProbeEdit* E = MakeEdit("", TRect(100, 100, 200, 121));
  TControlLabelVx* L = E->ControlLabel();
  const TRect Before = L->BoundsRect();
  E->Loading();
  E->ControlLabelLocation()->SetPosition(lpRightTopVx);
  EXPECT_EQ(L->BoundsRect(), Before);
  E->Loaded();
  // These are the bounds the edit already has; the call alone is enough to place the label, at 200
  // + 3 = 203.
  E->SetBounds(100, 100, 100, 21);
  EXPECT_EQ(L->Left(), 203);
}

TEST_F(ControlLabelTest, CaptionVisibilityAndWhatIsStored) {
  TProbeEdit* E = MakeEdit();
  E->SetName("NameEdit");
  TControlLabelVx* L = E->ControlLabel();
  EXPECT_EQ(L->Name(), "SubLabel");
  // The caption falls back in steps: the label's own text, then the bound field's name, then the
  // control's name.
  EXPECT_EQ(L->Caption(), "NameEdit");
  EXPECT_FALSE(L->Visible());
  EXPECT_EQ(L->Parent(), nullptr);
  EXPECT_FALSE(IsStoredProp(L, "Width"));
  EXPECT_FALSE(IsStoredProp(L, "Caption"));
  L->SetCaption("Own");
  EXPECT_EQ(L->Caption(), "Own");
  EXPECT_TRUE(IsStoredProp(L, "Caption"));
  E->SetDataSource(Source);
  E->SetDataField("NAME");
  EXPECT_EQ(L->Caption(), "Own");
  // Clearing the own text brings the fallback back, which is now the field's name because the edit
  // was bound in the meantime.
  L->SetCaption("");
  EXPECT_EQ(L->Caption(), "NAME");
  L->SetVisible(true);
  EXPECT_EQ(L->Parent(), Form);
  EXPECT_TRUE(L->TCustomLabel::Visible());
  EXPECT_TRUE(IsStoredProp(L, "Width"));
  EXPECT_TRUE(IsStoredProp(L, "Height"));
  // The position follows from the edit and the label location, so a visible label stores its size
  // but not its place.
  EXPECT_FALSE(IsStoredProp(L, "Left"));
  EXPECT_FALSE(IsStoredProp(L, "Top"));
  // It follows its control's visibility.
  E->SetVisible(false);
  EXPECT_FALSE(L->TCustomLabel::Visible());
  E->SetVisible(true);
  EXPECT_TRUE(L->TCustomLabel::Visible());
}

TEST(DBCtrlsUnit, TheStartUpSetsTheReplaceableDefaults) {
  EXPECT_EQ(FlatButtonWidth, GetDefaultFlatButtonWidth());
  EXPECT_TRUE(static_cast<bool>(DBEditVxEditButtonDefaultActionProc));
  EXPECT_EQ(DefaultDBEditVxDropDownFormClass, TMemoEditWinVx::StaticClass());
  // Counted: a second start-up and its shut-down leave the defaults.
  DBCtrlsVxInitialization();
  // Undoes the extra start-up at once, so that the count is left as it was found.
  DBCtrlsVxFinalization();
  EXPECT_TRUE(static_cast<bool>(DBEditVxEditButtonDefaultActionProc));
}

}  // namespace
}  // namespace vx::test
