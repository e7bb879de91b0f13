// The "Prior event" and "Next event" buttons of a planner view: when they
// show, how they look, where they stand and where a click takes the view;
// and the hint with an item's times while it is dragged.

#include <gtest/gtest.h>

#include <vector>

#include "foundation/VexorLangConsts.h"
#include "planner/PlannerDataVx.h"
#include "planner/PlannersVx.h"
#include "planner/tests/PlannerControlTestSupport.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Math.h"
#include "platform/vcl/Graphics.h"
#include "platform/win/SystemInfo.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx::test {

// A day view with FixedCols fixed columns of FixedWidth pixels, a fixed row
// and data cells, which places its buttons after every build as the views do.
class TNavButtonsTestViewVx : public TTestDayViewVx {
  VX_CLASS(TNavButtonsTestViewVx, TTestDayViewVx)
 public:
  // No setup is needed here: the defaults of FixedCols and FixedWidth describe the first layout,
  // one fixed column of 50 pixels.
  explicit TNavButtonsTestViewVx(TComponent* AOwner) : TTestDayViewVx(AOwner) {}

  // The grid's shape comes first, because the base build and the placing of the buttons both work
  // on it. RealignGridControls stands last, when the columns and rows have their final sizes.
  void BuildGridData() override {
    SetFixedColCount(FixedCols);
    SetFixedRowCount(1);
    SetGridSize(4, 10);
    // With FixedCols 2 and FixedWidth 30 the columns are 30, 30, 90 and 90 pixels wide, so the
    // data area starts at 60.
    for (Integer I = 0; I < 4; ++I) SetColWidths(I, I < FixedCols ? FixedWidth : 90);
    for (Integer J = 0; J < 10; ++J) SetRowHeights(J, 24);
    TTestDayViewVx::BuildGridData();
    RealignGridControls();
  }
  // The local indexes are the grid's own, with no offset taken off. Fixed cells are all reported
  // as corner cells, which spares this view time and day name cells.
  void GetCellType(Integer ACol, Integer ARow, TPlannerViewCellTypeVx& CellType, Integer& LocalCol,
                   Integer& LocalRow) override {
    LocalCol = ACol;
    LocalRow = ARow;
    CellType = ACol < FixedCols || ARow == 0 ? pctTopLeftCellVx : pctDataCellVx;
  }

  // Both values are read at the next build, so a test that changes them must call
  // GridLayoutChanged afterwards.
  Integer FixedCols = 1;
  Integer FixedWidth = 50;
};

VX_IMPLEMENT_CLASS(TNavButtonsTestViewVx)

namespace {

// Fixture with an empty data source and the view above on March 15; the tests add the items they
// need.
class PlannerInGridControlsTest : public PlannerControlOnForm {
 protected:
  // The base goes first, since it provides Form and Control. The source must be attached before
  // the view is created and dated, so that the view starts with its data.
  void SetUp() override {
    PlannerControlOnForm::SetUp();
    Source = new TPlannerDataSourceVx(Form);
    Control->SetPlannerDataSource(Source);
    View = static_cast<TNavButtonsTestViewVx*>(Control->CreatePlannerGrid(TNavButtonsTestViewVx::StaticClass(), Form));
    View->SetCurrentTime(March15);
    ProcessPendingMessages();
  }

  // The times are set before AddItem, so the source never holds a half-filled item. Pending
  // messages are then run, so that the buttons have reacted when the caller looks at them.
  TPlannerDataItemVx* Add(TDateTime Start, TDateTime End) {
    TPlannerDataItemVx* Item = Source->CreatePlannerItem();
    Item->SetStartTime(Start);
    Item->SetEndTime(End);
    Source->AddItem(Item);
    ProcessPendingMessages();
    return Item;
  }
  // Finds a button by its type and not by its slot. Slots can be null after DeleteGridControls,
  // hence the test before ControlType; the result is null when no slot matches.
  TPlannerInGridControlVx* Button(TPlannerGridControlTypeVx Type) {
    for (Integer I = 0; I < View->GridControlsCount(); ++I)
      if (View->GridControls(I) && View->GridControls(I)->ControlType() == Type) return View->GridControls(I);
    return nullptr;
  }
  TPlannerInGridControlVx* Next() { return Button(pgctNextEventVx); }
  TPlannerInGridControlVx* Prior() { return Button(pgctPriorEventVx); }
  // A click in the middle of a button, as the user makes it.
  void ClickOn(TControl* C) {
    // The injected mouse works in screen coordinates, so the middle of the control is converted
    // first.
    Headless->Click(bmbLeft, C->ClientToScreen(TPoint(C->Width() / 2, C->Height() / 2)));
    ProcessPendingMessages();
  }
  // The darkest luminance of the pixels inside the button's frame.
  Integer DarkestInside(TControl* C) {
    // Starts at the brightest value, so a button with no pixels inside its frame yields 255.
    Integer Darkest = 255;
    for (Integer Y = 1; Y < C->Height() - 1; ++Y)
      for (Integer X = 1; X < C->Width() - 1; ++X) {
        const TPoint S = C->ClientToScreen(TPoint(X, Y));
        const UInt32 P = Headless->ScreenPixel(S.X, S.Y);
        // Swaps red and blue, since the screen pixel has red in the high byte and a TColor has it
        // in the low one: 0x112233 becomes 0x332211.
        const TColor Pixel = static_cast<TColor>(((P >> 16) & 0xFF) | (P & 0xFF00) | ((P & 0xFF) << 16));
        Darkest = std::min(Darkest, GetColorLuminance(Pixel));
      }
    return Darkest;
  }

  TPlannerDataSourceVx* Source = nullptr;
  TNavButtonsTestViewVx* View = nullptr;
};

}  // namespace

TEST_F(PlannerInGridControlsTest, TheButtonsShowOverAnEmptyPeriodOnly) {
  // The slot order is fixed, "Next event" first; both buttons belong to the view as child controls
  // and as components.
  ASSERT_EQ(View->GridControlsCount(), 2);
  EXPECT_EQ(View->GridControls(0)->ControlType(), pgctNextEventVx);
  EXPECT_EQ(View->GridControls(1)->ControlType(), pgctPriorEventVx);
  EXPECT_EQ(Next()->Parent(), View);
  EXPECT_EQ(Next()->Owner(), View);
  EXPECT_TRUE(Next()->Visible());
  EXPECT_TRUE(Prior()->Visible());
  EXPECT_FALSE(Next()->ClickEnabled()) << "no event anywhere";
  // Any item of the period hides both.
  TPlannerDataItemVx* Item = Add(March15 + 0.4, March15 + 0.5);
  ASSERT_EQ(View->SpanItemsCount(), 1);
  EXPECT_FALSE(Next()->Visible());
  EXPECT_FALSE(Prior()->Visible());
  // Placed while hidden, as a resize would: no room.
  View->GridLayoutChanged();
  EXPECT_EQ(Prior()->BoundsRect(), TRect(0, 0, 0, 0)) << "a hidden button takes no room";
  // The next day is empty again, and the item lies before it.
  View->SetCurrentTime(March15 + 1);
  // Visibility depends on the shown period alone, while ClickEnabled depends on whether an event
  // lies in that direction. Here both buttons show, but just "Prior event" can be clicked.
  EXPECT_TRUE(Next()->Visible());
  EXPECT_TRUE(Prior()->Visible());
  EXPECT_TRUE(Prior()->ClickEnabled());
  EXPECT_FALSE(Next()->ClickEnabled());
  EXPECT_GT(Prior()->Width(), 0) << "a button shown again gets its place back";
  // The control's navigation look hides them whatever the period holds.
  Control->EventNavBoxParams()->SetVisible(false);
  EXPECT_FALSE(Next()->Visible());
  EXPECT_FALSE(Prior()->Visible());
  EXPECT_EQ(Prior()->BoundsRect(), TRect(0, 0, 0, 0));
  Control->EventNavBoxParams()->SetVisible(true);
  EXPECT_TRUE(Prior()->Visible());
  delete Item;
}

TEST_F(PlannerInGridControlsTest, AFarEventIsOneClickAwayAndAGreyButtonGoesNowhere) {
  // 400 days ahead at 9:00, as 0.375 of a day is nine hours. The time of day matters, because the
  // click must land on the event's start and not on midnight.
  const TDateTime Far = March15 + 400 + 0.375;
  Add(Far, Far + 0.1);
  ASSERT_TRUE(Next()->Visible());
  ASSERT_TRUE(Prior()->Visible());
  EXPECT_TRUE(Next()->ClickEnabled());
  EXPECT_FALSE(Prior()->ClickEnabled());
  ProcessPendingMessages();
  // "Prior event" in the grey of disabled text, "Next event" in the font's colour.
  const Integer Grey = GetColorLuminance(clGrayText);
  // The limits below lie up to 40 under this grey, so the grey itself must be bright enough to
  // leave room for darker text.
  ASSERT_GT(Grey, 60);
  EXPECT_GE(DarkestInside(Prior()), Grey - 8);
  EXPECT_LT(DarkestInside(Next()), Grey - 40);
  // Without this check a button with no caption would also pass the test for "nothing darker than
  // grey".
  EXPECT_LT(DarkestInside(Prior()), GetColorLuminance(View->EventNavBoxColor()) - 20) << "the caption is written";
  ClickOn(Prior());
  EXPECT_EQ(View->CurrentTime(), March15) << "no event lies in the past";
  ClickOn(Next());
  EXPECT_EQ(View->CurrentTime(), Far);
  // CurrentTime keeps the 9:00 of the event, while StartDate is the day without a time.
  EXPECT_EQ(View->StartDate(), DateOf(Far));
  EXPECT_FALSE(Next()->Visible()) << "the event's day is not empty";
}

TEST_F(PlannerInGridControlsTest, TheButtonsGoToTheNearestEventWhateverTheOrderOfTheItems) {
  // Added farthest first: the search must not stop at the first match.
  const TDateTime Ahead[] = {March15 + 30 + 0.5, March15 + 3 + 0.5, March15 + 10 + 0.5};
  // The nearest item stands in the middle of both lists, so taking either the first or the last
  // match would fail.
  const TDateTime Behind[] = {March15 - 30 + 0.5, March15 - 2 + 0.25, March15 - 9 + 0.5};
  for (TDateTime T : Ahead) Add(T, T + 0.05);
  for (TDateTime T : Behind) Add(T, T + 0.05);
  ClickOn(Next());
  EXPECT_EQ(View->CurrentTime(), March15 + 3 + 0.5);
  // The click left the view on a day with an event, where the buttons are hidden; going back to
  // the empty day makes "Prior event" clickable again.
  View->SetCurrentTime(March15);
  ClickOn(Prior());
  EXPECT_EQ(View->CurrentTime(), March15 - 2 + 0.25);
}

TEST_F(PlannerInGridControlsTest, ButtonsStandAtTheEdgesOfTheDataArea) {
  TCanvas* C = View->Canvas();
  // The canvas must carry the navigation font before measuring, or the expected sizes below would
  // be those of another font.
  C->Font()->Assign(View->EventNavBoxFont());
  TVexorLanguageConsts* L = VexorLanguageConsts();
  const Integer H = C->TextHeight(L->PlannerNextEventVx());
  // Both buttons share the size of the longer caption. With a text height of 13 and a width of 60,
  // each would be 26 wide and 90 tall.
  const Integer W = std::max(C->TextWidth(L->PlannerNextEventVx()), C->TextWidth(L->PlannerPriorEventVx()));
  struct TCase {
    Integer FixedCols, FixedWidth;
    bool RightToLeft;
    // One pixel less than the width of the fixed columns: 50 gives 49 and twice 30 gives 59, but a
    // width of 0 stays at 0.
    Integer PriorLeft;  // left to right; -1: not checked
  };
  for (const TCase& Case :
       {TCase{1, 50, false, 49}, TCase{1, 0, false, 0}, TCase{2, 30, false, 59}, TCase{1, 50, true, -1}}) {
    View->FixedCols = Case.FixedCols;
    View->FixedWidth = Case.FixedWidth;
    View->SetBiDiMode(Case.RightToLeft ? bdRightToLeft : bdLeftToRight);
    View->GridLayoutChanged();
    ProcessPendingMessages();
    const Integer ContraStart = View->HorzAxis()->ContraStart();
    const Integer Top = View->VertAxis()->FixedBoundary(), Bottom = View->VertAxis()->ContraStart();
    // "Next event" ends at the far edge of the data area and "Prior event" begins at its near
    // edge. The loop below fills in top and bottom, centred between the fixed rows and the lower
    // end.
    TRect NextR(ContraStart - 2 * H, 0, ContraStart, 0), PriorR(Case.PriorLeft, 0, Case.PriorLeft + 2 * H, 0);
    for (TRect* R : {&NextR, &PriorR}) {
      R->Top = Top + (Bottom - Top - static_cast<Integer>(Round(1.5 * W))) / 2;
      R->Bottom = R->Top + static_cast<Integer>(Round(1.5 * W));
    }
    if (Case.RightToLeft) {
      // The expected place is worked out left to right and then mirrored in the client area, so
      // the near edge at 49 becomes a right edge 49 pixels before the client's right side.
      NextR = RightToLeftReflectRect(View->ClientRect(), NextR);
      EXPECT_LT(Next()->Left(), Prior()->Left()) << "\"Next event\" stands at the left";
      EXPECT_EQ(Prior()->BoundsRect().Right, View->ClientWidth() - 49);
    } else {
      EXPECT_EQ(Prior()->BoundsRect(), PriorR) << Case.FixedCols << " x " << Case.FixedWidth;
    }
    EXPECT_EQ(Next()->BoundsRect(), NextR) << Case.FixedCols << " x " << Case.FixedWidth << " " << Case.RightToLeft;
    // Makes sure that the data area is taller than the button, so that the centring is really
    // tested.
    EXPECT_GT(NextR.Top, Top);
  }
  View->SetBiDiMode(bdLeftToRight);
}

TEST_F(PlannerInGridControlsTest, ANewNavigationFontResizesTheButtons) {
  const Integer Width = Next()->Width(), Height = Next()->Height();
  TFont* Font = Control->EventNavBoxParams()->Font();
  Font->SetSize(Font->Size() * 2);
  ProcessPendingMessages();
  EXPECT_GT(Next()->Width(), Width);
  EXPECT_GT(Next()->Height(), Height);
  // The width follows from the text height, which both captions share.
  EXPECT_EQ(Prior()->Width(), Next()->Width());
}

TEST_F(PlannerInGridControlsTest, DeletedButtonsLeaveEmptySlots) {
  // The buttons count among the view's components, so freeing them must lower this number by
  // exactly two while their slots remain as null.
  const Integer Components = View->ComponentCount();
  View->DeleteGridControls();
  ASSERT_EQ(View->GridControlsCount(), 2);
  EXPECT_EQ(View->GridControls(0), nullptr);
  EXPECT_EQ(View->GridControls(1), nullptr);
  EXPECT_EQ(View->ComponentCount(), Components - 2) << "the buttons are gone";
  // The view goes on without them, and is freed later with the form.
  View->RealignGridControls();
  Add(March15 + 2, March15 + 2.5);
  View->SetCurrentTime(March15 + 1);
  // This call, like the realigning and the change of date before it, has to cope with the null
  // slots.
  View->ResetGridControlsState();
  ProcessPendingMessages();
}

TEST_F(PlannerInGridControlsTest, TheMoveHintShowsTheTimesRightOfAndBelowTheCursor) {
  struct TCase {
    TDateTime Start, End;
    const char* Text;
  };
  // Within one day the hint gives times alone; past midnight it adds the dates. An end exactly at
  // midnight still counts as the same day.
  const TCase Cases[] = {
      {March15 + 9.0 / 24, March15 + 10.5 / 24, "9:00 - 10:30"},
      {March15 + 22.0 / 24, March15 + 1 + 1.5 / 24, "15.Mar 22:00 - 16.Mar 1:30"},
      {March15 + 8.0 / 24, March15 + 1, "8:00 - 0:00"},  // up to the next midnight: still one day
  };
  TPlannerDataItemVx* Item = Source->CreatePlannerItem();
  for (const TCase& C : Cases) {
    // One item serves all cases, so the end is set again after the start: whatever setting the
    // start does to it, the case's own end stands.
    Item->SetEndTime(C.End);
    Item->SetStartTime(C.Start);
    Item->SetEndTime(C.End);
    View->ShowMoveHintWindow(Item, TPoint(30, 40));
    TMoveHintWindow* Hint = View->MoveHintWindow();
    ASSERT_TRUE(Hint->HandleAllocated());
    EXPECT_TRUE(IsWindowVisible(Hint->Handle()));
    EXPECT_EQ(Hint->Caption(), C.Text);
    const TPoint Mouse = View->ClientToScreen(TPoint(30, 40));
    // The offset is the system's cursor size, which keeps the hint clear of the pointer.
    EXPECT_EQ(Hint->Left(), Mouse.X + GetSystemMetrics(SM_CXCURSOR));
    EXPECT_EQ(Hint->Top(), Mouse.Y + GetSystemMetrics(SM_CYCURSOR));
  }
  View->HideMoveHintWindow();
  EXPECT_FALSE(IsWindowVisible(View->MoveHintWindow()->Handle()));
  EXPECT_FALSE(View->MoveHintWindow()->Visible());
  // Hiding a hint that is already hidden must do no harm.
  View->HideMoveHintWindow();
  // The item was never added to the source, so the test frees it itself.
  delete Item;
}

}  // namespace vx::test

VX_PUBLISHED(vx::test::TNavButtonsTestViewVx) {}
