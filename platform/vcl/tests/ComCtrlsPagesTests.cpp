// Tab controls and page controls: tabs by mouse and keys, OnChanging
// vetoes, pages showing one at a time, hidden tabs and the drawing.

#include <string>
#include <vector>

#include "platform/rtl/StringList.h"
#include "platform/rtl/tests/TestHelpers.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/tests/ComCtrlsTestSupport.h"

namespace vx::test {

namespace {

// Two fixtures put a tab control or a page control with three tabs on the test form and write its
// events as lines into the inherited Log. The tests change tabs by mouse, keys or program calls,
// then compare the index, the visible page, the pixels and the exact order of the logged events.
// AllowChange is what the OnChanging handlers answer, so a test can veto the next change by
// clearing it. Changes made by program must not raise OnChanging or OnChange, while those made by
// the user raise both unless vetoed.
class TabControlTest : public ComCtrlsTest {
 protected:
  void SetUp() override {
    ComCtrlsTest::SetUp();
    Tabs = new TTabControl(Form);
    Tabs->SetParent(Form);
    Tabs->SetBounds(10, 10, 280, 150);
    Tabs->Tabs()->Add("One");
    Tabs->Tabs()->Add("Two");
    Tabs->Tabs()->Add("Three");
    Tabs->SetTabIndex(0);
    // OnChanging runs before the index moves, so this logs the old tab, while OnChange below logs
    // the new one. A click from tab 0 to tab 2 gives "changing 0", "change 2".
    Tabs->SetOnChanging([this](TObject*, bool& Allow) {
      Log.push_back("changing " + std::to_string(Tabs->TabIndex()));
      Allow = AllowChange;
    });
    Tabs->SetOnChange([this](TObject*) { Log.push_back("change " + std::to_string(Tabs->TabIndex())); });
    ShowForm();
  }
  TTabControl* Tabs = nullptr;
  bool AllowChange = true;
};

TEST_F(TabControlTest, TabIndexIsKeptInRangeAndSetsNoEvents) {
  Tabs->SetTabIndex(2);
  EXPECT_EQ(Tabs->TabIndex(), 2);
  // An index past the last tab is ignored, but -1 is accepted and means that no tab is selected.
  Tabs->SetTabIndex(3);
  EXPECT_EQ(Tabs->TabIndex(), 2);
  Tabs->SetTabIndex(-1);
  EXPECT_EQ(Tabs->TabIndex(), -1);
  // With tab 1 selected, deleting tab 2 leaves the index alone; deleting tab 1, selected and by
  // then the last, moves the selection to tab 0.
  Tabs->SetTabIndex(1);
  Tabs->Tabs()->Delete(2);
  Tabs->Tabs()->Delete(1);
  EXPECT_EQ(Tabs->TabIndex(), 0);
  EXPECT_TRUE(Log.empty());
}

TEST_F(TabControlTest, AClickOnATabSelectsItAfterAskingOnChanging) {
  ClickAt(Tabs, Mid(Tabs->TabRect(2)));
  EXPECT_EQ(Tabs->TabIndex(), 2);
  EXPECT_EQ(Log, (std::vector<std::string>{"changing 0", "change 2"}));
  EXPECT_TRUE(Tabs->Focused());
  // A click on the selected tab changes nothing.
  Log.clear();
  ClickAt(Tabs, Mid(Tabs->TabRect(2)));
  EXPECT_TRUE(Log.empty());
  // A veto keeps the tab.
  AllowChange = false;
  ClickAt(Tabs, Mid(Tabs->TabRect(0)));
  EXPECT_EQ(Tabs->TabIndex(), 2);
  // The handler was asked about the tab being left, and no "change" line follows the refusal.
  EXPECT_EQ(Log, (std::vector<std::string>{"changing 2"}));
}

TEST_F(TabControlTest, ArrowAndCtrlTabKeysMoveRoundTheTabs) {
  Tabs->SetFocus();
  Run();
  struct TCase {
    Word Key;
    TKeyModifiers Mods;
    Integer Index;
  };
  // The cases form a chain. The arrow keys stop at the ends, so the third Right stays on 2, while
  // Ctrl+Tab goes round: from 2 to 0, and with Shift from 0 back to 2.
  const TCase Cases[] = {{VK_RIGHT, {}, 1},         {VK_RIGHT, {}, 2},          {VK_RIGHT, {}, 2},
                         {VK_LEFT, {}, 1},          {VK_HOME, {}, 0},           {VK_END, {}, 2},
                         {VK_TAB, {kmCtrl}, 0},     {VK_TAB, {kmCtrl, kmShift}, 2}, {VK_TAB, {kmCtrl, kmShift}, 1}};
  for (const TCase& C : Cases) {
    Headless->KeyPress(C.Key, C.Mods);
    Run();
    EXPECT_EQ(Tabs->TabIndex(), C.Index) << C.Key;
  }
  // Ctrl+Tab must switch tabs without moving the focus on as a plain Tab key would.
  EXPECT_TRUE(Tabs->Focused());
}

TEST_F(TabControlTest, TheSelectedTabStandsOutAndOpensIntoTheBody) {
  const TRect Sel = Tabs->TabRect(0), Other = Tabs->TabRect(1);
  EXPECT_LT(Sel.Top, Other.Top);
  EXPECT_EQ(Tabs->IndexOfTabAt(Mid(Other).X, Mid(Other).Y), 1);
  // This point is in the body below the tabs.
  EXPECT_EQ(Tabs->IndexOfTabAt(200, 100), -1);
  const TRect D = Tabs->DisplayRect();
  EXPECT_GT(D.Top, Other.Bottom);
  // The body's top edge is highlighted except under the selected tab.
  const Integer BodyTop = Other.Bottom;
  EXPECT_EQ(PixelAt(Tabs, Mid(Other).X, BodyTop), Sys(clBtnHighlight));
  EXPECT_EQ(PixelAt(Tabs, Mid(Sel).X, BodyTop), Sys(clBtnFace));
  // Tab edges: the left edge of a tab is light, its right edge dark.
  const TRect Last = Tabs->TabRect(2);
  EXPECT_EQ(PixelAt(Tabs, Last.Left, Mid(Last).Y), Sys(clBtnHighlight));
  // Right is exclusive too; the last column of the tab is one to the left of it.
  EXPECT_EQ(PixelAt(Tabs, Other.Right - 1, Mid(Other).Y), Sys(cl3DDkShadow));
}

// The pages log their own OnShow and OnHide besides the control's two events, so the tests can
// check how showing and hiding fall between "changing" and "change".
class PageControlTest : public ComCtrlsTest {
 protected:
  void SetUp() override {
    ComCtrlsTest::SetUp();
    Pages = new TPageControl(Form);
    Pages->SetParent(Form);
    Pages->SetBounds(10, 10, 280, 180);
    // The form owns the sheets, while SetPageControl makes them pages of the control; owner and
    // page control are separate, and the freeing tests depend on that.
    for (const char* Name : {"First", "Second", "Third"}) {
      auto* S = new TTabSheet(Form);
      S->SetName(Name);
      S->SetCaption(Name);
      S->SetPageControl(Pages);
      S->SetOnShow([this, S](TObject*) { Log.push_back("show " + S->Name()); });
      S->SetOnHide([this, S](TObject*) { Log.push_back("hide " + S->Name()); });
    }
    Pages->SetOnChanging([this](TObject*, bool& Allow) {
      Log.push_back("changing " + Pages->ActivePage()->Name());
      Allow = AllowChange;
    });
    Pages->SetOnChange([this](TObject*) { Log.push_back("change " + Pages->ActivePage()->Name()); });
    ShowForm();
    // Showing the form may already have logged events; each test starts with an empty log.
    Log.clear();
  }
  // Lists the pages whose Visible is set, in page order, so that a second page left showing would
  // turn up in the comparison.
  std::vector<std::string> VisiblePages() {
    std::vector<std::string> V;
    for (Integer I = 0; I < Pages->PageCount(); ++I)
      if (Pages->Pages(I)->Visible()) V.push_back(Pages->Pages(I)->Name());
    return V;
  }
  TPageControl* Pages = nullptr;
  bool AllowChange = true;
};

TEST_F(PageControlTest, TheFirstPageIsActiveAndOnlyTheActivePageShows) {
  EXPECT_EQ(Pages->PageCount(), 3);
  EXPECT_EQ(Pages->ActivePageIndex(), 0);
  EXPECT_EQ(Pages->TabIndex(), 0);
  EXPECT_EQ(Pages->Tabs()->CommaText(), "First,Second,Third");
  EXPECT_EQ(VisiblePages(), std::vector<std::string>{"First"});
  // The active page fills the whole area inside the control's borders and below its tabs.
  EXPECT_EQ(Pages->Pages(0)->BoundsRect(), Pages->DisplayRect());
  ExpectRaises<EListError>([&] { Pages->Pages(3); }, "List index out of bounds (3)");
  ExpectRaises<EListError>([&] { Pages->Pages(-1); }, "List index out of bounds (-1)");
}

TEST_F(PageControlTest, ActivePageSetByProgramShowsThePageWithoutEvents) {
  Pages->SetActivePageIndex(2);
  Run();
  EXPECT_EQ(Pages->ActivePage()->Name(), "Third");
  EXPECT_EQ(Pages->TabIndex(), 2);
  EXPECT_EQ(VisiblePages(), std::vector<std::string>{"Third"});
  // The new page is shown before the old one is hidden, and neither "changing" nor "change"
  // appears.
  EXPECT_EQ(Log, (std::vector<std::string>{"show Third", "hide First"}));
  // A page of another control is ignored.
  TPageControl Other(nullptr);
  TTabSheet Foreign(nullptr);
  // Foreign is declared after Other and so is destroyed first, while the control it belongs to
  // still exists.
  Foreign.SetPageControl(&Other);
  Pages->SetActivePage(&Foreign);
  EXPECT_EQ(Pages->ActivePage()->Name(), "Third");
}

TEST_F(PageControlTest, TabClicksAndCtrlTabChangePagesWithEvents) {
  ClickAt(Pages, Mid(Pages->TabRect(1)));
  EXPECT_EQ(Pages->ActivePage()->Name(), "Second");
  // The full order of a change by the user: the question, the new page shown, the old one hidden,
  // and the notice last, when ActivePage already gives the new page.
  EXPECT_EQ(Log, (std::vector<std::string>{"changing First", "show Second", "hide First", "change Second"}));
  Log.clear();
  // The click has given the control the focus, so the keys reach it. Forward from Third goes round
  // to First, and Shift goes back round to Third.
  Headless->KeyPress(VK_TAB, TKeyModifiers{kmCtrl});
  Run();
  EXPECT_EQ(Pages->ActivePage()->Name(), "Third");
  Headless->KeyPress(VK_TAB, TKeyModifiers{kmCtrl});
  Run();
  EXPECT_EQ(Pages->ActivePage()->Name(), "First");
  Headless->KeyPress(VK_TAB, TKeyModifiers{kmCtrl, kmShift});
  Run();
  EXPECT_EQ(Pages->ActivePage()->Name(), "Third");
  AllowChange = false;
  Log.clear();
  Headless->KeyPress(VK_TAB, TKeyModifiers{kmCtrl});
  Run();
  EXPECT_EQ(Pages->ActivePage()->Name(), "Third");
  // A veto comes before any page is touched: nothing is shown or hidden.
  EXPECT_EQ(Log, std::vector<std::string>{"changing Third"});
}

TEST_F(PageControlTest, CtrlTabWorksFromAControlOnThePageAndTakesTheFocusAlong) {
  // First and Second get an edit each and Third none, which gives both outcomes for the focus.
  auto* E1 = new TTestEdit(Form);
  E1->SetParent(Pages->Pages(0));
  auto* E2 = new TTestEdit(Form);
  E2->SetParent(Pages->Pages(1));
  Run();
  E1->SetFocus();
  Run();
  Headless->KeyPress(VK_TAB, TKeyModifiers{kmCtrl});
  Run();
  EXPECT_EQ(Pages->ActivePage()->Name(), "Second");
  // The focus was on a page about to be hidden; it must move to the new page's control and not
  // stay on the hidden edit.
  EXPECT_TRUE(E2->Focused());
  // Without a control to take it the focus goes to the page control.
  Headless->KeyPress(VK_TAB, TKeyModifiers{kmCtrl});
  Run();
  EXPECT_EQ(Pages->ActivePage()->Name(), "Third");
  EXPECT_TRUE(Pages->Focused());
}

TEST_F(PageControlTest, HiddenTabsAreSkippedAndPagesMove) {
  TTabSheet* Second = Pages->Pages(1);
  Second->SetTabVisible(false);
  // Hiding a tab takes away the tab but not the page, so the two indexes part: Third is still page
  // 2 but has tab 1, and Second has tab -1.
  EXPECT_EQ(Pages->Tabs()->CommaText(), "First,Third");
  EXPECT_EQ(Second->TabIndex(), -1);
  EXPECT_EQ(Pages->Pages(2)->TabIndex(), 1);
  // The second argument is the direction, and the third says whether pages with hidden tabs are
  // passed over. Going back from First goes round to the last page, Third.
  EXPECT_EQ(Pages->FindNextPage(Pages->Pages(0), true, true), Pages->Pages(2));
  EXPECT_EQ(Pages->FindNextPage(Pages->Pages(0), true, false), Second);
  EXPECT_EQ(Pages->FindNextPage(Pages->Pages(0), false, true), Pages->Pages(2));
  Pages->SelectNextPage(true);
  EXPECT_EQ(Pages->ActivePage()->Name(), "Third");
  // A page whose tab is hidden can still be made active; no tab is selected then.
  Pages->SetActivePage(Second);
  EXPECT_EQ(Pages->TabIndex(), -1);
  // Second is still the active page, so its returning tab is selected at once.
  Second->SetTabVisible(true);
  EXPECT_EQ(Pages->TabIndex(), 1);
  Pages->Pages(2)->SetPageIndex(0);
  EXPECT_EQ(Pages->Tabs()->CommaText(), "Third,First,Second");
  EXPECT_EQ(Pages->Pages(0)->Name(), "Third");
  // Moving Third to the front shifts the active page, Second, from tab 1 to tab 2; the selection
  // follows the page, not the number.
  EXPECT_EQ(Pages->TabIndex(), 2);
  Second->SetCaption("Renamed");
  EXPECT_EQ(Pages->Tabs()->Strings(2), "Renamed");
}

TEST_F(PageControlTest, FreeingTheActivePageActivatesTheNext) {
  // The page is freed directly, without detaching it first; the control must drop it from its
  // pages and tabs and activate another.
  delete Pages->Pages(0);
  EXPECT_EQ(Pages->PageCount(), 2);
  EXPECT_EQ(Pages->ActivePage()->Name(), "Second");
  EXPECT_EQ(Pages->Tabs()->CommaText(), "Second,Third");
  // Detaching takes the page out of the control without freeing it; the form still owns it.
  Pages->Pages(1)->SetPageControl(nullptr);
  EXPECT_EQ(Pages->PageCount(), 1);
  delete Pages->Pages(0);
  // With the last page gone there is no active page, and the tab index is -1 as for no selection.
  EXPECT_EQ(Pages->ActivePage(), nullptr);
  EXPECT_EQ(Pages->TabIndex(), -1);
  EXPECT_EQ(Pages->Tabs()->Count(), 0);
}

TEST_F(PageControlTest, PagesGoWithTheirControl) {
  // Reports its own destruction through a flag that outlives it. Gone must be set before the sheet
  // is freed, as the destructor writes through it unchecked.
  struct TWatchedSheet : public TTabSheet {
    using TTabSheet::TTabSheet;
    bool* Gone = nullptr;
    ~TWatchedSheet() override { *Gone = true; }
  };
  bool Gone = false;
  // With no owner given, only the page control can free this sheet.
  auto* Kept = new TWatchedSheet(nullptr);
  Kept->Gone = &Gone;
  Kept->SetPageControl(Pages);
  delete Pages;
  // A page without an owner is still a child: it goes with its control.
  EXPECT_TRUE(Gone);
}

}  // namespace
}  // namespace vx::test
