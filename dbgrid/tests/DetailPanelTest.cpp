// The row detail panel: the permission to open and close it, its settings'
// rules, its window under the current row with the sizing bar in the
// non-client area, Ctrl+Up back to the grid, its place on a scaled grid;
// and the row panel, indicator title and popup menu settings.

#include <gtest/gtest.h>

#include "dbgrid/tests/DBGridTestSupport.h"
#include "platform/rtl/TypInfo.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Input.h"

namespace vx::test {
namespace {

// The fixture opens each test with the panel switched on, its handlers installed and the grid's
// records reset. Panel() gives the settings a test changes, and Window() gives the control the
// grid places from them. Most tests change a setting or send input, pump the messages, then
// compare the window's bounds and the row heights with the settings. The handlers count how often
// opening and closing were asked and answer with AllowShow and AllowHide, so a test refuses by
// flipping a flag. Tests that look at pixels, hit codes or the mouse open the panel through
// OpenWithSizingBar and work in screen or window coordinates.
class DetailPanel : public DBGridFixture {
 protected:
  // The handlers go in before the panel is switched on. Reset comes last, after the pump, so that
  // LayoutChangedCount holds only what the test itself causes.
  void SetUp() override {
    DBGridFixture::SetUp();
    Grid->SetOnRowDetailPanelShow([this](TCustomDBGridVx*, bool& CanShow) {
      ++ShowAsked;
      CanShow = AllowShow;
    });
    Grid->SetOnRowDetailPanelHide([this](TCustomDBGridVx*, bool& CanHide) {
      ++HideAsked;
      CanHide = AllowHide;
    });
    Panel()->SetActive(true);
    Pump();
    Grid->Reset();
  }

  TRowDetailPanelVx* Panel() const { return Grid->RowDetailPanel(); }
  TRowDetailPanelControlVx* Window() const { return Grid->RowDetailPanelControl(); }

  // The panel open with a sizing bar of 8 pixels.
  void OpenWithSizingBar() {
    // The ASSERT macros need a void function, and a failure returns from this helper only, not
    // from the test that called it.
    Panel()->SetVertSizing(true);
    Panel()->SetVisible(true);
    Pump();
    ASSERT_TRUE(Window()->Visible());
    ASSERT_TRUE(Window()->HandleAllocated());
  }

  // X and Y count from the window's outer corner, border and bar included. Client coordinates
  // would end above the bar. The window must have its handle by now.
  TPoint WindowToScreen(Integer X, Integer Y) const {
    TRect W;
    GetWindowRect(Window()->Handle(), &W);
    return TPoint(W.Left + X, W.Top + Y);
  }

  // Raised at each question, whatever the answer, so a count of 0 means the grid decided without
  // asking.
  Integer ShowAsked = 0;
  Integer HideAsked = 0;
  // Both start as permission; a test that sets one to false gets a refusal from the next question
  // on.
  bool AllowShow = true;
  bool AllowHide = true;
};

// SetUp has already made the panel active, which is why the window accepts controls here.
// Switching it off takes the style away at once, without a pump.
TEST_F(DetailPanel, TheWindowIsAHiddenChildOfTheGridNamedRowDetailData) {
  ASSERT_NE(Window(), nullptr);
  EXPECT_EQ(Window()->Name(), "RowDetailData");
  EXPECT_EQ(Window()->Parent(), Grid);
  EXPECT_EQ(Window()->Owner(), Grid);
  EXPECT_FALSE(Window()->Visible());
  EXPECT_TRUE(Window()->ControlStyle().Contains(csAcceptsControls)) << "active: controls may be put on it";
  Panel()->SetActive(false);
  EXPECT_FALSE(Window()->ControlStyle().Contains(csAcceptsControls));
}

// A property that is not stored is left out when the form is saved. The grid works out the
// window's place from the current row, so saved bounds would only be stale. GetPropInfo must find
// each name first, or the stored check would have nothing to test.
TEST_F(DetailPanel, TheWindowsBoundsAreNeverWritten) {
  for (const char* Name : {"Left", "Top", "Width", "Height"}) {
    PPropInfo Info = GetPropInfo(Window(), Name);
    ASSERT_NE(Info, nullptr) << Name;
    EXPECT_FALSE(IsStoredProp(Window(), Info)) << Name;
  }
}

// The data set loses its records but not its handlers, so ShowAsked staying 0 shows that the check
// for records comes before the question.
TEST_F(DetailPanel, OpeningOverAnEmptyDataSetIsRefusedWithoutAskingAnyone) {
  DS->EmptyDataSet();
  Pump();
  Panel()->SetVisible(true);
  EXPECT_FALSE(Panel()->Visible());
  EXPECT_EQ(ShowAsked, 0) << "the event is not asked";
  EXPECT_FALSE(Window()->Visible());
}

// The fixture's own grid has data, so the case needs a second grid.
TEST_F(DetailPanel, OpeningWithoutActiveDataIsRefused) {
  auto* Unbound = MakeGrid(false, TRect(10, 260, 300, 380));
  Unbound->RowDetailPanel()->SetActive(true);
  Unbound->RowDetailPanel()->SetVisible(true);
  EXPECT_FALSE(Unbound->RowDetailPanel()->Visible());
}

// A center that refuses the panel and says when it was asked.
class TRefusingCenter : public TDBGridVxCenter {
 public:
  // It writes into the same Order list as the event handler in the test, so one comparison shows
  // both who was asked and in which sequence.
  void RowDetailPanelShow(TCustomDBGridVx*, bool& CanShow) override {
    Order.push_back("center");
    CanShow = false;
  }
  void RowDetailPanelHide(TCustomDBGridVx*, bool& CanHide) override {
    Order.push_back("center hide");
    CanHide = false;
  }
  std::vector<String> Order;
};

TEST_F(DetailPanel, TheCenterIsAskedFirstAndTheEventSeesItsAnswer) {
  TRefusingCenter Center;
  Grid->SetCenter(&Center);
  // Starts as true, so it can become false only if the handler ran and received the center's
  // refusal.
  bool EventSaw = true;
  Grid->SetOnRowDetailPanelShow([&](TCustomDBGridVx*, bool& CanShow) {
    Center.Order.push_back("event");
    EventSaw = CanShow;
  });
  Panel()->SetVisible(true);
  EXPECT_EQ(Center.Order, (std::vector<String>{"center", "event"}));
  EXPECT_FALSE(EventSaw);
  EXPECT_FALSE(Panel()->Visible()) << "the event left the refusal standing";

  // Over an empty data set nobody is asked.
  Center.Order.clear();
  DS->EmptyDataSet();
  Pump();
  Panel()->SetVisible(true);
  EXPECT_TRUE(Center.Order.empty());
  // Center lives on this test's stack, so the grid must be given the shared center again before
  // the test returns; otherwise it would keep a pointer to a destroyed object.
  Grid->SetCenter(DBGridVxCenter());
}

// The row's height is taken before the attempt for comparison. The zero layout count relies on the
// Reset at the end of SetUp, since switching the panel on comes before it.
TEST_F(DetailPanel, ARefusingShowHandlerLeavesThePanelClosedAndTheLayoutAlone) {
  AllowShow = false;
  const Integer RowHeight = Grid->RowHeights(Grid->Row());
  Panel()->SetVisible(true);
  Pump();
  EXPECT_EQ(ShowAsked, 1);
  EXPECT_FALSE(Panel()->Visible());
  EXPECT_FALSE(Window()->Visible());
  EXPECT_EQ(Grid->RowHeights(Grid->Row()), RowHeight);
  EXPECT_EQ(Grid->LayoutChangedCount, 0);
}

TEST_F(DetailPanel, AnAcceptedOpeningPlacesTheWindowUnderTheCurrentRowAndMakesRoom) {
  Panel()->SetHeight(60);
  Panel()->SetVisible(true);
  Pump();
  ASSERT_TRUE(Panel()->Visible());
  EXPECT_EQ(ShowAsked, 1);
  ASSERT_TRUE(Window()->Visible());
  // Row and cell are read after the opening, because opening may scroll the current record to
  // another row. The window's top is measured with DefaultRowHeight, as the row's own height now
  // includes the 60 pixels of the panel.
  const Integer Row = Grid->Row();
  const TRect Cell = Grid->CellRect(Grid->LeftCol(), Row);
  EXPECT_EQ(Window()->Top(), Cell.Top + Grid->DefaultRowHeight()) << "right under the row's data";
  EXPECT_EQ(Window()->Left(), Cell.Left + 18) << "after the strip of the plus/minus sign";
  EXPECT_EQ(Window()->Height(), 60);
  EXPECT_EQ(Grid->RowHeights(Row), Grid->DefaultRowHeight() + 60) << "the row holds the panel";
}

// The fixed width of 150 makes the mirrored place predictable: the gap on the left becomes the gap
// on the right. With a client width of 300 and a left edge of 30, the new left edge would be 300 -
// 30 - 150 = 120.
TEST_F(DetailPanel, RightToLeftMirrorsThePanelsPlace) {
  Panel()->SetWidth(150);
  Panel()->SetVisible(true);
  Pump();
  const Integer LeftToRight = Window()->Left();
  Grid->SetBiDiMode(bdRightToLeft);
  ASSERT_TRUE(Grid->UseRightToLeftAlignment());
  // Asks for the window to be placed again under the new reading direction before its bounds are
  // read.
  Grid->UpdateRowDetailPanel();
  Pump();
  EXPECT_EQ(Window()->Left(), Grid->ClientWidth() - LeftToRight - 150);
  EXPECT_EQ(Window()->Width(), 150);
}

// The refused close must leave Visible true after exactly one question; the same call then
// succeeds once the handler permits it.
TEST_F(DetailPanel, ClosingAsksTheHideHandlerWhichMayRefuse) {
  Panel()->SetVisible(true);
  Pump();
  AllowHide = false;
  Panel()->SetVisible(false);
  EXPECT_EQ(HideAsked, 1);
  EXPECT_TRUE(Panel()->Visible());
  AllowHide = true;
  Panel()->SetVisible(false);
  Pump();
  EXPECT_FALSE(Panel()->Visible());
  EXPECT_FALSE(Window()->Visible());
  EXPECT_EQ(Grid->RowHeights(Grid->Row()), Grid->DefaultRowHeight()) << "the row gives the room back";
}

// The panel belongs to its record: moving on closes it, unless the hide
// event keeps it open, and then it follows the current row.
TEST_F(DetailPanel, MovingToAnotherRecordClosesThePanelOrMovesItWhenTheHideIsRefused) {
  Panel()->SetHeight(40);
  Panel()->SetVisible(true);
  Pump();
  // Kept to check that the row left behind returns to the data height. It is read again before the
  // second move, which starts from a different row.
  Integer OldRow = Grid->Row();
  DS->Next();
  Pump();
  ASSERT_NE(Grid->Row(), OldRow);
  EXPECT_FALSE(Panel()->Visible());
  EXPECT_FALSE(Window()->Visible());
  EXPECT_EQ(Grid->RowHeights(OldRow), Grid->DefaultRowHeight());

  Panel()->SetVisible(true);
  Pump();
  AllowHide = false;
  OldRow = Grid->Row();
  DS->Next();
  Pump();
  ASSERT_NE(Grid->Row(), OldRow);
  EXPECT_TRUE(Panel()->Visible());
  EXPECT_EQ(Grid->RowHeights(OldRow), Grid->DefaultRowHeight());
  EXPECT_EQ(Grid->RowHeights(Grid->Row()), Grid->DefaultRowHeight() + 40);
  EXPECT_EQ(Window()->Top(), Grid->CellRect(Grid->LeftCol(), Grid->Row()).Top + Grid->DefaultRowHeight());
  // Hiding is allowed again before the fixture takes the grid down.
  AllowHide = true;
}

// 5000 is far more than the view holds, so the window is cut off at the bottom of the client area
// instead of reaching past it.
TEST_F(DetailPanel, APanelTallerThanTheRoomLeftFillsExactlyThatRoom) {
  Panel()->SetHeight(5000);
  Panel()->SetVisible(true);
  Pump();
  EXPECT_EQ(Window()->Top() + Window()->Height(), Grid->ClientHeight());
}

// One row of the table: the two limits, the height asked for and the height that must result.
struct THeightCase {
  Integer MinHeight, MaxHeight, Set, Expected;
};

TEST_F(DetailPanel, HeightIsKeptBetweenMinHeightAndANonZeroMaxHeight) {
  const THeightCase Cases[] = {
      {1, 0, 50, 50},      // in range
      {30, 0, 10, 30},     // below the minimum
      {1, 100, 400, 100},  // above the maximum
      {1, 0, 4000, 4000},  // MaxHeight 0: no limit
      {20, 80, 80, 80},    // on the edge
  };
  for (const THeightCase& C : Cases) {
    // A fresh panel without a grid for each case, so that limits from one case cannot affect the
    // next. The limits are set first, which leaves the limiting to SetHeight.
    TRowDetailPanelVx P(nullptr);
    P.SetMinHeight(C.MinHeight);
    P.SetMaxHeight(C.MaxHeight);
    P.SetHeight(C.Set);
    EXPECT_EQ(P.Height(), C.Expected) << C.MinHeight << ".." << C.MaxHeight << " set " << C.Set;
  }
}

// The limit also works on a height already set: 50 is below the new minimum of 90 and is lifted to
// it without another SetHeight.
TEST_F(DetailPanel, RaisingMinHeightAboveHeightRaisesHeight) {
  Panel()->SetHeight(50);
  Panel()->SetMinHeight(90);
  EXPECT_EQ(Panel()->Height(), 90);
}

// The colour is stored only once it has been set explicitly. Until then it comes from the grid,
// first as its fixed colour and, with ParentColor on, as its current Color, even when that changes
// later.
TEST_F(DetailPanel, ColorClearsParentColorAndParentColorFollowsTheGrid) {
  EXPECT_EQ(Panel()->Color(), Grid->FixedColor()) << "the grid's fixed colour at creation";
  EXPECT_FALSE(Panel()->IsColorStored());
  Panel()->SetParentColor(true);
  Grid->SetColor(clYellow);
  EXPECT_EQ(Panel()->Color(), clYellow);
  EXPECT_FALSE(Panel()->IsColorStored());
  Panel()->SetColor(clRed);
  EXPECT_FALSE(Panel()->ParentColor());
  EXPECT_EQ(Panel()->Color(), clRed);
  EXPECT_TRUE(Panel()->IsColorStored());
}

// 120 is the height of a panel nobody has set, so it shows that the 77 was not copied.
TEST_F(DetailPanel, AssignTakesOverOnlyActive) {
  TRowDetailPanelVx Other(nullptr);
  Other.SetActive(false);
  Other.SetHeight(77);
  Other.SetVertSizing(true);
  Panel()->Assign(&Other);
  EXPECT_FALSE(Panel()->Active());
  EXPECT_EQ(Panel()->Height(), 120);
  EXPECT_FALSE(Panel()->VertSizing());
}

// The panel only refers to the control. If deletion did not clear the reference, ActiveControl
// would return a dangling pointer.
TEST_F(DetailPanel, AnActiveControlThatGoesAwayIsDropped) {
  auto* E = new TEdit(Form);
  Panel()->SetActiveControl(E);
  EXPECT_EQ(Panel()->ActiveControl(), E);
  delete E;
  EXPECT_EQ(Panel()->ActiveControl(), nullptr);
}

TEST_F(DetailPanel, WithoutParentPopupMenuTheGridsMenuStaysAwayFromThePanel) {
  Panel()->SetVisible(true);
  Pump();
  Integer GridMenus = 0;
  Grid->SetOnContextPopup([&](TObject*, const TPoint&, bool&) { ++GridMenus; });
  // WM_CONTEXTMENU carries screen coordinates, hence the conversion from the window's client
  // point.
  const LPARAM At = PointToLParam(Window()->ClientToScreen(TPoint(5, 5)));
  EXPECT_TRUE(Panel()->ParentPopupMenu());
  SendMessage(Window()->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Window()->Handle()), At);
  EXPECT_EQ(GridMenus, 1) << "passed on to the grid";
  Panel()->SetParentPopupMenu(false);
  EXPECT_FALSE(Window()->ParentPopupMenu());
  SendMessage(Window()->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Window()->Handle()), At);
  EXPECT_EQ(GridMenus, 1) << "dropped";
}

// The window keeps its outer height, so the bar is cut from the client area. A client height of
// 100 would become 92 with the bar of 8 and 88 with one of 12; each is measured against the plain
// height, not the previous step.
TEST_F(DetailPanel, TheSizingBarTakesItsHeightFromTheClientArea) {
  Panel()->SetVisible(true);
  Pump();
  const Integer Plain = Window()->ClientHeight();
  Panel()->SetVertSizing(true);
  Pump();
  EXPECT_EQ(Window()->ClientHeight(), Plain - 8);
  Panel()->SetSizingBarHeight(12);
  Pump();
  EXPECT_EQ(Window()->ClientHeight(), Plain - 12);
}

TEST_F(DetailPanel, TheBarAnswersHTBORDERAndShowsTheSplitCursorTheClientAreaDoesNot) {
  OpenWithSizingBar();
  // The bar's first line in window coordinates. Three pixels below it is inside the 8 pixel bar,
  // and three above it is still client area.
  const Integer ClientBottom = Window()->ClientHeight() + 1;  // one pixel of border above
  const TPoint InBar = WindowToScreen(Window()->Width() / 2, ClientBottom + 3);
  const TPoint InClient = WindowToScreen(Window()->Width() / 2, ClientBottom - 3);
  EXPECT_EQ(SendMessage(Window()->Handle(), WM_NCHITTEST, 0, PointToLParam(InBar)), HTBORDER);
  // SizeArea reflects the latest hit test, so each check has to follow its own WM_NCHITTEST
  // directly.
  EXPECT_TRUE(Window()->SizeArea());
  EXPECT_EQ(SendMessage(Window()->Handle(), WM_NCHITTEST, 0, PointToLParam(InClient)), HTCLIENT)
      << "the panel's own client area keeps its clicks";
  EXPECT_FALSE(Window()->SizeArea());
  Headless->MouseMove(InBar);
  Pump();
  EXPECT_EQ(GetCursor(), Screen()->Cursors(crVSplit));
  Headless->MouseMove(InClient);
  Pump();
  EXPECT_NE(GetCursor(), Screen()->Cursors(crVSplit));
}

// The limits and the height are set before opening, so the window starts at 60. Moving 25 down
// gives 60 + 25 = 85; 200 down would give 260 and stops at 100; 200 up would give -140 and stops
// at 30.
TEST_F(DetailPanel, DraggingTheBarChangesHeightWithinTheLimits) {
  Panel()->SetMinHeight(30);
  Panel()->SetMaxHeight(100);
  Panel()->SetHeight(60);
  OpenWithSizingBar();
  // Counted from the window's top: 60 - 5 = 55, which lies within the bar.
  const Integer BarY = Window()->Height() - 5;
  const TPoint Start = WindowToScreen(20, BarY);
  Headless->MouseMove(Start);
  Headless->MouseDown(bmbLeft, Start);
  Pump();
  EXPECT_EQ(GetCapture(), Window()->Handle()) << "the press in the bar captures the mouse";
  Headless->MouseMove(TPoint(Start.X, Start.Y + 25));
  Pump();
  EXPECT_EQ(Panel()->Height(), 85);
  Headless->MouseMove(TPoint(Start.X, Start.Y + 200));
  Pump();
  EXPECT_EQ(Panel()->Height(), 100) << "MaxHeight";
  Headless->MouseMove(TPoint(Start.X, Start.Y - 200));
  Pump();
  EXPECT_EQ(Panel()->Height(), 30) << "MinHeight";
  Headless->MouseUp(bmbLeft, TPoint(Start.X, Start.Y - 200));
  Pump();
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(Window()->Height(), 30) << "the grid placed the window again";
}

// The same places near the bottom edge would belong to the bar if VertSizing were on. Without it
// neither the hit test nor the designer's question may claim them.
TEST_F(DetailPanel, ThePanelDoesNotTakeThePressWithoutVertSizing) {
  Panel()->SetVisible(true);
  Pump();
  const TPoint P = WindowToScreen(20, Window()->Height() - 3);
  EXPECT_NE(SendMessage(Window()->Handle(), WM_NCHITTEST, 0, PointToLParam(P)), HTBORDER);
  EXPECT_EQ(Window()->Perform(CM_DESIGNHITTEST, 0, PointToLParam(TPoint(20, Window()->ClientHeight() + 2))), 0);
}

// The point is in client coordinates, so the bar begins at the client height: H + 2 lies in it, H
// - 2 above it. An answer of 1 lets the control have the mouse at design time.
TEST_F(DetailPanel, TheDesignerHitTestGivesTheBarToTheControl) {
  OpenWithSizingBar();
  const Integer H = Window()->ClientHeight();
  EXPECT_EQ(Window()->Perform(CM_DESIGNHITTEST, 0, PointToLParam(TPoint(20, H + 2))), 1);
  EXPECT_EQ(Window()->Perform(CM_DESIGNHITTEST, 0, PointToLParam(TPoint(20, H - 2))), 0);
}

// The key presses go from the plain key to the exact combination, and each refusal is checked
// while the edit still has the focus the next press needs.
TEST_F(DetailPanel, CtrlUpInAControlOfThePanelGivesTheFocusBackToTheGrid) {
  Panel()->SetVisible(true);
  Pump();
  auto* E = new TEdit(Form);
  E->SetParent(Window());
  E->SetBounds(4, 4, 80, 20);
  Pump();
  E->SetFocus();
  Pump();
  ASSERT_TRUE(E->Focused());
  Headless->KeyPress(VK_UP);
  Pump();
  EXPECT_TRUE(E->Focused()) << "Up alone stays in the control";
  Headless->KeyPress(VK_UP, {kmCtrl, kmShift});
  Pump();
  EXPECT_TRUE(E->Focused()) << "only Ctrl without other shift keys";
  Headless->KeyPress(VK_UP, {kmCtrl});
  Pump();
  EXPECT_TRUE(Grid->Focused());
}

TEST_F(DetailPanel, TheSizingBarIsPaintedBevelledInTheWindowFrame) {
  Grid->SetColor(clWhite);
  OpenWithSizingBar();
  // The bar is outside the client area, so RDW_FRAME is needed to have it painted, and
  // RDW_UPDATENOW has that done before the pixels are read.
  RedrawWindow(Window()->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  Pump();
  // A window DC counts from the window's outer corner, so the bar starts one border pixel below
  // the client height. The lines read are its first, second and fifth: shadow, highlight and face.
  HDC DC = GetWindowDC(Window()->Handle());
  const Integer Top = Window()->ClientHeight() + 1;
  const Integer X = Window()->Width() / 2;
  const COLORREF Shadow = GetPixel(DC, X, Top);
  const COLORREF Light = GetPixel(DC, X, Top + 1);
  const COLORREF Face = GetPixel(DC, X, Top + 4);
  ReleaseDC(Window()->Handle(), DC);
  EXPECT_EQ(Shadow, ColorToRGB(clBtnShadow));
  EXPECT_EQ(Light, ColorToRGB(clBtnHighlight));
  EXPECT_EQ(Face, ColorToRGB(clBtnFace));
}

// ---------------------------------------------------------------------------
// Row panel, indicator title, popup menu settings

using RowPanelSettings = DBGridFixture;

// The current column is first put two columns further on, so that the move back can be seen. A
// newly made TGridRowPanelVx is off, and assigning it switches the grid's row panel off too.
TEST_F(RowPanelSettings, SwitchingTheRowPanelOnMovesToTheFirstDataColumn) {
  Grid->SetCol(Grid->IndicatorOffset() + 2);
  Grid->Reset();
  Grid->GridRowPanel()->SetActive(true);
  EXPECT_TRUE(Grid->RowPanelActive());
  EXPECT_EQ(Grid->Col(), Grid->IndicatorOffset());
  EXPECT_GT(Grid->LayoutChangedCount, 0);
  TGridRowPanelVx Off(nullptr);
  Grid->GridRowPanel()->Assign(&Off);
  EXPECT_FALSE(Grid->RowPanelActive());
}

TEST_F(RowPanelSettings, TheIndicatorTitleDropsAMenuThatGoesAway) {
  auto* Menu = new TPopupMenu(Form);
  TDBGridVxIndicatorTitle* T = Grid->IndicatorTitle();
  EXPECT_TRUE(T->UseGlobalMenu());
  T->SetDropdownMenu(Menu);
  delete Menu;
  EXPECT_EQ(T->DropdownMenu(), nullptr);
}

TEST_F(RowPanelSettings, TheDropDownSignRepaintsTheIndicatorTitleCell) {
  TDBGridVxIndicatorTitle* T = Grid->IndicatorTitle();
  T->SetShowDropDownSign(true);
  // A grid rectangle includes both its corners, so 0, 0, 0, 0 is exactly one cell, the top left
  // one.
  ASSERT_EQ(Grid->InvalidatedRects.size(), 1u);
  const TGridRect R = Grid->InvalidatedRects[0];
  EXPECT_EQ(R.Left, 0);
  EXPECT_EQ(R.Top, 0);
  EXPECT_EQ(R.Right, 0);
  EXPECT_EQ(R.Bottom, 0);
  T->SetShowDropDownSign(true);
  EXPECT_EQ(Grid->InvalidatedRects.size(), 1u) << "nothing without a change";
}

TEST_F(RowPanelSettings, PopupMenuParamsStartOffAndCopy) {
  TDBGridVxPopupMenuParams* P = Grid->PopupMenuParams();
  EXPECT_FALSE(P->BuildMenuOnPopup());
  EXPECT_FALSE(P->UseGlobalMenu());
  EXPECT_FALSE(P->UseIndicatorMenu());
  TDBGridVxPopupMenuParams Other(nullptr);
  Other.SetUseIndicatorMenu(true);
  P->Assign(&Other);
  EXPECT_TRUE(P->UseIndicatorMenu());
}

TEST_F(DetailPanel, OpeningLowInTheViewScrollsThePanelIntoViewButKeepsTheRowsTop) {
  Panel()->SetHeight(100);
  // Nine records on from ID 1 is ID 10, low in the view. The assertions that follow confirm this
  // starting point, since without it nothing would have to scroll.
  DS->MoveBy(9);
  Pump();
  const Integer Row = Grid->Row();
  ASSERT_EQ(DS->FieldByName("ID")->AsInteger(), 10);
  ASSERT_GT(Grid->CellRect(Grid->LeftCol(), Row).Top + Grid->DefaultRowHeight() + 100, Grid->ClientHeight())
      << "the panel would end below the view";
  Panel()->SetVisible(true);
  Pump();
  EXPECT_EQ(DS->FieldByName("ID")->AsInteger(), 10) << "the same record";
  EXPECT_LT(Grid->Row(), Row) << "its row moved up: the records above scrolled away";
  const TRect R = Grid->CellRect(Grid->LeftCol(), Grid->Row());
  EXPECT_GE(R.Top, 0) << "the row's top stays in view";
  EXPECT_EQ(Window()->Height(), 100) << "the whole panel in view";
  EXPECT_LE(Window()->Top() + Window()->Height(), Grid->ClientHeight());
  EXPECT_TRUE(Window()->Visible());
}

// No amount of scrolling can make 5000 pixels fit, so it stops when the current row becomes the
// top row, and the window is then cut off at the client area's bottom.
TEST_F(DetailPanel, APanelTallerThanTheViewLeavesTheCurrentRowAtTheTop) {
  Panel()->SetHeight(5000);
  DS->MoveBy(9);
  Pump();
  Panel()->SetVisible(true);
  Pump();
  EXPECT_EQ(DS->FieldByName("ID")->AsInteger(), 10);
  EXPECT_EQ(Grid->Row(), Grid->TopRow()) << "scrolled no further than the row's top";
  EXPECT_EQ(Window()->Top() + Window()->Height(), Grid->ClientHeight());
}

// Each case makes, scales and opens its own grid, so this fixture leaves out the handlers and the
// active panel of DetailPanel.
class ScaledDetailPanel : public DBGridFixture {};

// The sign's strip, the panel beside it and the cells' place boxes share one
// width, Round(18 x scale) with halves to even.
TEST_F(ScaledDetailPanel, ThePanelAndTheCellBoxesStartRightAfterTheSignsStrip) {
  struct TCase {
    Integer M, D;
    Integer Strip;
  };
  // The last two cases fall on a half: 18 x 5/4 = 22.5 becomes 22, and 18 x 9/4 = 40.5 becomes 40.
  // Rounding halves up would give 23 and 41.
  const TCase Cases[] = {{1, 1, 18}, {5, 4, 22}, {9, 4, 40}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(testing::Message() << C.M << "/" << C.D);
    TDBGridTestGrid* G = MakeGrid(true, TRect(10, 10, 410, 250));
    G->ScaleBy(C.M, C.D);
    G->RowDetailPanel()->SetActive(true);
    G->RowDetailPanel()->SetHeight(40);
    G->RowDetailPanel()->SetVisible(true);
    Pump();
    ASSERT_TRUE(G->RowDetailPanelControl()->Visible());
    EXPECT_EQ(G->DetailPanelSignWidth(), C.Strip);
    const TRect Cell = G->CellRect(G->LeftCol(), G->Row());
    EXPECT_EQ(G->RowDetailPanelControl()->Left(), Cell.Left + C.Strip) << "the panel starts where the strip ends";
    TInCellPlaceBoxVx Box;
    // The row below the current one is asked, so the strip is shown to be kept free in rows
    // without an open panel as well.
    G->UpdatePlaceBoxListForCell(G->LeftCol(), G->Row() + 1, &Box);
    EXPECT_EQ(Box.Margins()->Left(), C.Strip) << "the cell's content starts where the strip ends";
    // The next case puts its grid in the same place, so this one goes first.
    delete G;
  }
}

}  // namespace
}  // namespace vx::test
