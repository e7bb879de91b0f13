// The data grid's scroll bars, the extra panel beside the horizontal one
// and the navigator in the grid's scroll-bar panel.

#include <gtest/gtest.h>

#include "dbgrid/tests/DBGridTestSupport.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/win/Input.h"

namespace vx::test {
namespace {

using GridScrollBars = DBGridFixture;

TEST_F(GridScrollBars, TheGridMakesItsOwnBarsAndPanels) {
  ASSERT_NE(Grid->DBGridHorzScrollBar(), nullptr);
  ASSERT_NE(Grid->DBGridVertScrollBar(), nullptr);
  ASSERT_NE(Grid->DBGridHorzScrollBarPanelControl(), nullptr);
  EXPECT_TRUE(Is<TDBGridVxScrollBarPanelControl>(Grid->VertScrollBarPanelControl()));
  EXPECT_TRUE(Grid->DBGridHorzScrollBar()->SmoothStep());
  EXPECT_FALSE(Grid->DBGridVertScrollBar()->SmoothStep());
  // The extra panel starts hidden, so a test that needs the navigator on screen has to show it
  // first.
  EXPECT_FALSE(Grid->DBGridHorzScrollBar()->ExtraPanel()->Visible());
  EXPECT_EQ(Grid->HorzScrollBarPanelControl()->Name(), "HorzScrollBarPanelControl");
}

struct TShowCase {
  const char* Name;
  bool ExtraPanel;
  TScrollBarVisibleModeVx Mode;
  bool Shown;
};

// The visible panel lives in the scroll bar's row, so it outweighs sbNeverShowVx. Without the
// panel the mode alone decides.
TEST_F(GridScrollBars, AVisibleExtraPanelKeepsTheHorizontalRow) {
  const TShowCase Cases[] = {
      {"panel, never", true, sbNeverShowVx, true},
      {"panel, auto", true, sbAutoShowVx, true},
      {"no panel, never", false, sbNeverShowVx, false},
      {"no panel, always", false, sbAlwaysShowVx, true},
  };
  THorzDBGridVxScrollBar* H = Grid->DBGridHorzScrollBar();
  for (const auto& C : Cases) {
    H->ExtraPanel()->SetVisible(C.ExtraPanel);
    H->SetVisibleMode(C.Mode);
    Pump();
    EXPECT_EQ(H->CheckScrollBarMustBeShown(), C.Shown) << C.Name;
    EXPECT_EQ(Grid->HorzScrollBarIsShowing(), C.Shown) << C.Name;
    // This follows the panel setting only: in the last case the bar shows and the answer is still
    // false.
    EXPECT_EQ(H->ScrollBarPanel(), C.ExtraPanel) << C.Name;
  }
}

// While the horizontal bar has no height of its own, its box takes the smaller of the standard
// size and the vertical bar's width.
TEST_F(GridScrollBars, AThinnerVerticalBarSetsTheHorizontalBoxHeight) {
  THorzDBGridVxScrollBar* H = Grid->DBGridHorzScrollBar();
  TVertDBGridVxScrollBar* V = Grid->DBGridVertScrollBar();
  const Integer Standard = H->ActualScrollBarBoxSize();
  // Makes sure that the width 10 set next is really thinner than the standard; otherwise the test
  // would prove nothing.
  ASSERT_GT(Standard, 10);
  V->SetWidth(10);
  EXPECT_EQ(V->Size(), 10);
  EXPECT_EQ(H->ActualScrollBarBoxSize(), 10);
  EXPECT_FALSE(H->IsKeepMaxSizeInDefault()) << "the vertical bar has a size of its own";
  V->SetWidth(Standard + 5);
  EXPECT_EQ(H->ActualScrollBarBoxSize(), Standard) << "a wider vertical bar changes nothing";
  // Zero takes the vertical bar's own size away, which is what lets IsKeepMaxSizeInDefault become
  // true once the panel shows.
  V->SetWidth(0);
  H->ExtraPanel()->SetVisible(true);
  EXPECT_TRUE(H->IsKeepMaxSizeInDefault());
  H->SetHeight(12);
  EXPECT_EQ(H->Size(), 12);
}

// P is the settings object of the scroll bar, N the window that shows the buttons. The sets are
// kept once, in the window: what is written through either one is read back through the other.
TEST_F(GridScrollBars, NavigatorSetsLiveInThePanelWindow) {
  TDBGridVxScrollBarPanel* P = Grid->DBGridHorzScrollBar()->ExtraPanel();
  TDBGridVxNavigatorPanel* N = Grid->DBGridHorzScrollBarPanelControl()->ExtraPanel();
  EXPECT_EQ(P->NavigatorButtons(), NavAllButtonsVx);
  EXPECT_EQ(P->VisibleItems(), GridSBAllItemsVx);
  // The sets have no gaps from bit 0 on: ten buttons fill bits 0 to 9, which is 1023, and three
  // items give 7.
  EXPECT_EQ(NavAllButtonsVx.ToBits(), 1023u);
  EXPECT_EQ(GridSBAllItemsVx.ToBits(), 7u);
  const TNavButtonSetVx Buttons{nbFirstVx, nbLastVx, nbRefreshVx};
  P->SetNavigatorButtons(Buttons);
  EXPECT_EQ(N->VisibleButtons(), Buttons);
  EXPECT_EQ(P->NavigatorButtons(), Buttons);
  // Three buttons instead of all ten differ from the starting value, so the property counts as one
  // to be stored.
  EXPECT_TRUE(IsStoredProp(P, "NavigatorButtons"));
  N->SetVisibleItems({gsbiNavigator});
  EXPECT_EQ(P->VisibleItems(), TGridSBItemsVx{gsbiNavigator});

  // Another panel object assigned copies all three settings.
  TDBGridTestGrid* Other = MakeGrid();
  // Shown before the assignment, because the other grid's panel starts hidden and copying a false
  // would not be noticed.
  Grid->DBGridHorzScrollBar()->ExtraPanel()->SetVisible(true);
  Other->DBGridHorzScrollBar()->SetExtraPanel(P);
  TDBGridVxScrollBarPanel* Q = Other->DBGridHorzScrollBar()->ExtraPanel();
  EXPECT_TRUE(Q->Visible());
  EXPECT_EQ(Q->NavigatorButtons(), Buttons);
  EXPECT_EQ(Q->VisibleItems(), TGridSBItemsVx{gsbiNavigator});
}

TEST_F(GridScrollBars, ExtraPanelVisibleShowsTheNavigator) {
  TDBGridVxNavigatorPanel* N = Grid->DBGridHorzScrollBarPanelControl()->ExtraPanel();
  Grid->DBGridHorzScrollBar()->ExtraPanel()->SetVisible(true);
  Pump();
  EXPECT_TRUE(N->Visible());
  // The test gives the navigator neither a data source nor a border colour; both come from the
  // grid it sits in.
  EXPECT_EQ(N->DataSource(), Source);
  EXPECT_EQ(N->BorderColor(), Grid->GridLineParams()->GetBrightColor());
  EXPECT_GT(N->Width(), 0);
  Grid->DBGridHorzScrollBar()->ExtraPanel()->SetVisible(false);
  Pump();
  EXPECT_FALSE(N->Visible());
}

// Which items show for the two sets.
struct TVisibilityCase {
  const char* Name;
  TGridSBItemsVx Items;
  TNavButtonSetVx Buttons;
  bool Info;
  bool Divider;
  bool Next;
  bool Post;
};

// A button needs both the gsbiNavigator item and its own place in the button set. The divider
// needs something on both sides, the records info and at least one button, so it goes when either
// is missing.
TEST_F(GridScrollBars, NavigatorVisibilityTable) {
  const TVisibilityCase Cases[] = {
      {"everything", GridSBAllItemsVx, NavAllButtonsVx, true, true, true, true},
      {"no navigator item", {gsbiRecordsInfoVx}, NavAllButtonsVx, true, false, false, false},
      {"navigator only", {gsbiNavigator}, NavAllButtonsVx, false, false, true, true},
      {"some buttons", GridSBAllItemsVx, {nbNextVx}, true, true, true, false},
      {"no buttons", GridSBAllItemsVx, {}, true, false, false, false},
  };
  TDBGridVxNavigatorPanel* N = Grid->DBGridHorzScrollBarPanelControl()->ExtraPanel();
  for (const auto& C : Cases) {
    // Both sets are given anew for each case, so no case depends on the one before it.
    N->SetVisibleItems(C.Items);
    N->SetVisibleButtons(C.Buttons);
    EXPECT_EQ(N->RecordsInfoPanel()->Visible(), C.Info) << C.Name;
    EXPECT_EQ(N->NavButtonsDivider()->Visible(), C.Divider) << C.Name;
    EXPECT_EQ(N->NavButtons(nbNextVx)->Visible(), C.Next) << C.Name;
    EXPECT_EQ(N->NavButtons(nbPostVx)->Visible(), C.Post) << C.Name;
  }
}

TEST_F(GridScrollBars, NavigatorButtonsActOnTheDataSet) {
  TDBGridVxNavigatorPanel* N = Grid->DBGridHorzScrollBarPanelControl()->ExtraPanel();
  Grid->DBGridHorzScrollBar()->ExtraPanel()->SetVisible(true);
  Pump();
  std::vector<TNavigateBtnVx> Clicks;
  N->SetOnClick([&](TObject*, TNavigateBtnVx B) { Clicks.push_back(B); });
  N->NavBtnClick(nbNextVx);
  // The data set stands on record 1 at the start, so one step gives 2.
  EXPECT_EQ(DS->FieldByName("ID")->AsInteger(), 2);
  N->NavBtnClick(nbLastVx);
  EXPECT_EQ(DS->FieldByName("ID")->AsInteger(), RecordTotal);
  // The buttons follow the data set's position: moving to the last record is enough to disable
  // Next, with no further step past the end.
  EXPECT_FALSE(N->NavButtons(nbNextVx)->Enabled()) << "at the end";
  EXPECT_TRUE(N->NavButtons(nbPriorVx)->Enabled());
  N->NavBtnClick(nbFirstVx);
  EXPECT_FALSE(N->NavButtons(nbFirstVx)->Enabled());
  // The event comes with each click, in addition to the move itself.
  EXPECT_EQ(Clicks.size(), 3u);
}

TEST_F(GridScrollBars, DeleteWithConfirmationCancelledLeavesTheRecord) {
  TDBGridVxNavigatorPanel* N = Grid->DBGridHorzScrollBarPanelControl()->ExtraPanel();
  Grid->DBGridHorzScrollBar()->ExtraPanel()->SetVisible(true);
  Pump();
  ASSERT_TRUE(N->CheckConfirmDelete());
  THeadlessDialogResponder* R = HeadlessDialogResponder();
  // The responder is shared between tests, so questions and answers left from before are cleared
  // at the start and again at the end.
  R->Reset();
  R->QueueAnswer(TDialogAnswer::ButtonPress(mbCancel));
  N->NavBtnClick(nbDeleteVx);
  EXPECT_EQ(DS->RecordCount(), RecordTotal);
  // The unchanged count alone would also fit a click that did nothing; the one question shows that
  // the confirmation was asked and refused.
  ASSERT_EQ(R->Questions().size(), 1u);
  R->QueueAnswer(TDialogAnswer::ButtonPress(mbOK));
  N->NavBtnClick(nbDeleteVx);
  EXPECT_EQ(DS->RecordCount(), RecordTotal - 1);
  R->Reset();
}

TEST_F(GridScrollBars, WithoutADataSourceAClickOnlyRaisesTheEvent) {
  // This grid gets no data source. DS still belongs to the fixture and stays open, so an unchanged
  // ID shows that the click did not reach it.
  TDBGridTestGrid* Unbound = MakeGrid(false);
  TDBGridVxNavigatorPanel* N = Unbound->DBGridHorzScrollBarPanelControl()->ExtraPanel();
  Unbound->DBGridHorzScrollBar()->ExtraPanel()->SetVisible(true);
  Pump();
  int Clicks = 0;
  N->SetOnClick([&](TObject*, TNavigateBtnVx) { ++Clicks; });
  const Integer Before = DS->FieldByName("ID")->AsInteger();
  N->NavBtnClick(nbNextVx);
  EXPECT_EQ(Clicks, 1);
  EXPECT_EQ(DS->FieldByName("ID")->AsInteger(), Before);
  for (TNavigateBtnVx B : {nbFirstVx, nbNextVx, nbDeleteVx, nbRefreshVx})
    EXPECT_FALSE(N->NavButtons(B)->Enabled()) << "an inactive link disables every button";
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

TEST_F(GridScrollBars, RecordsInfoGrowsWithTheSelectedCount) {
  TDBGridVxNavigatorPanel* N = Grid->DBGridHorzScrollBarPanelControl()->ExtraPanel();
  // A narrow indicator, so that the text decides the width.
  Grid->SetColWidths(0, 4);
  Grid->DBGridHorzScrollBar()->ExtraPanel()->SetVisible(true);
  Pump();
  const Integer Plain = N->RecordsInfoPanel()->Width();
  // The panel is as wide as its text needs but no narrower than the indicator column, to line up
  // with it.
  EXPECT_GE(Plain, Grid->ColWidths(0)) << "at least the indicator's width";
  TDBGridOptions O = Grid->Options();
  O.Include(dgMultiSelect);
  Grid->SetOptions(O);
  for (Integer Id = 1; Id <= 12; ++Id) Grid->SelectedRows()->AppendItem(BookmarkOf(Id));
  // The rows were added straight to the list, so the grid is told of the change here; the panel
  // then measures its text again.
  Grid->SelectionChanged();
  EXPECT_GT(N->RecordsInfoPanel()->Width(), Plain) << "\"100 (12)\" is wider than \"100\"";
  // The first button stands right after the info panel and the divider, so it moves when the panel
  // grows.
  EXPECT_EQ(N->NavButtons(nbFirstVx)->Left(), N->RecordsInfoPanel()->Width() + N->DividerWidth());
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

TEST_F(GridScrollBars, ArrowKeysMoveAmongVisibleButtonsAndSpaceClicks) {
  TDBGridVxNavigatorPanel* N = Grid->DBGridHorzScrollBarPanelControl()->ExtraPanel();
  Grid->DBGridHorzScrollBar()->ExtraPanel()->SetVisible(true);
  Pump();
  // Hidden buttons are skipped: Refresh becomes the right-hand neighbour of Next.
  N->SetVisibleButtons({nbFirstVx, nbNextVx, nbRefreshVx});
  struct TKeyStep {
    Word Key;
    TNavigateBtnVx Focused;
  };
  // The first and fourth steps press against an end: the focus stays there and does not wrap
  // round.
  const TKeyStep Steps[] = {
      {VK_LEFT, nbFirstVx}, {VK_RIGHT, nbNextVx}, {VK_RIGHT, nbRefreshVx}, {VK_RIGHT, nbRefreshVx},
      {VK_LEFT, nbNextVx},
  };
  for (const auto& S : Steps) {
    N->Perform(WM_KEYDOWN, S.Key, 0);
    EXPECT_EQ(N->FocusedButton(), S.Focused);
  }
  N->Perform(WM_KEYDOWN, VK_SPACE, 0);
  // The last step left the focus on Next. The ID is 2 and not more, so the arrow keys moved only
  // the focus, not the record.
  EXPECT_EQ(DS->FieldByName("ID")->AsInteger(), 2) << "Space clicked Next";
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

TEST_F(GridScrollBars, AHostedSearchPanelSitsAfterTheButtons) {
  TDBGridVxNavigatorPanel* N = Grid->DBGridHorzScrollBarPanelControl()->ExtraPanel();
  Grid->DBGridHorzScrollBar()->ExtraPanel()->SetVisible(true);
  Pump();
  // Taken before the search panel is hosted, so that the difference below is what hosting adds.
  const Integer Plain = N->OptimalWidth();
  auto* Search = new TPanel(Form);
  N->SetSearchPanelControl(Search);
  EXPECT_EQ(Search->Parent(), N);
  EXPECT_TRUE(N->FindEditDivider()->Visible());
  const Integer H = N->ClientHeight();
  // Hosting adds a divider and a width that depends on the height: with a client height of 20 it
  // is 4 * 20 + 120 = 200 pixels plus the divider.
  EXPECT_EQ(N->OptimalWidth(), Plain + N->DividerWidth() + 4 * H + 120);
  EXPECT_EQ(Search->Left(), N->NavButtons(nbRefreshVx)->Left() + N->NavButtons(nbRefreshVx)->Width() +
                                N->DividerWidth());
  // The form owns the panel and may free it at any time, so the navigator has to forget it by
  // itself or it would keep a dangling pointer.
  delete Search;
  EXPECT_EQ(N->SearchPanelControl(), nullptr) << "a freed search panel is dropped";
  N->SetSearchPanelControl(nullptr);
  N->ResetVisibleControls();
  EXPECT_FALSE(N->FindEditDivider()->Visible());
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

TEST_F(GridScrollBars, DeleteOfASelectionGoesThroughTheGridsDeleteAction) {
  TDBGridVxNavigatorPanel* N = Grid->DBGridHorzScrollBarPanelControl()->ExtraPanel();
  Grid->DBGridHorzScrollBar()->ExtraPanel()->SetVisible(true);
  Pump();
  // The delete action is a handler shared by all grids, reached through a reference. It is copied
  // here so that it can be put back at the end.
  const TDBGridVxEditActionProcVx Saved = DBGridVx_DoDeleteAction();
  std::vector<std::pair<TCustomDBGridVx*, bool>> Calls;
  DBGridVx_DoDeleteAction() = [&](TCustomDBGridVx* G, bool Flag) { Calls.push_back({G, Flag}); };
  TDBGridOptions O = Grid->Options();
  O.Include(dgMultiSelect);
  Grid->SetOptions(O);
  Grid->SelectedRows()->AppendItem(BookmarkOf(3));
  N->NavBtnClick(nbDeleteVx);
  ASSERT_EQ(Calls.size(), 1u);
  EXPECT_EQ(Calls[0].first, Grid);
  EXPECT_FALSE(Calls[0].second);
  // With selected rows the navigator hands the grid to the action and deletes nothing itself; the
  // action here only records the call, so the count stays.
  EXPECT_EQ(DS->RecordCount(), RecordTotal) << "the action, not the navigator, deletes";
  // No selected record: the current one goes, after the confirmation.
  Grid->SelectedRows()->Clear();
  HeadlessDialogResponder()->Reset();
  HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::ButtonPress(mbOK));
  N->NavBtnClick(nbDeleteVx);
  // Still one call: without a selection the action is bypassed and the navigator deletes the
  // current record itself.
  EXPECT_EQ(Calls.size(), 1u);
  EXPECT_EQ(DS->RecordCount(), RecordTotal - 1);
  HeadlessDialogResponder()->Reset();
  // The lambda refers to the local Calls, so it must not stay installed after the test returns.
  DBGridVx_DoDeleteAction() = Saved;
}

}  // namespace
}  // namespace vx::test
