// The grid's search panel over an in-memory table: the matching cells are
// counted on a real worker thread whose every read runs on the main
// thread (pumped by WaitFor), the info box follows the count, a waiting key
// ends it, the running total is published at most every half second, the
// find editor's keys and the button row behave by the filter setting, and
// over an in-memory table the search filter is an extra filter of the table.
#include <gtest/gtest.h>

#include <set>

#include "dbgrid/tests/FilterSearchTestSupport.h"
#include "foundation/VexorImageReses.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"

namespace vx::test {
namespace {

TEST_F(SearchPanelCountTest, TheCountRunsOnTheWorkerAndEndsWithTheBareTotal) {
  struct TCase {
    const char* Text;
    Integer Cells;
  };
  // "Name 1", "Name 10" .. "Name 19"; the numbers hold no "Name".
  const TCase Cases[] = {{"Name 1", 11}, {"name 3", 2}, {"Name 30", 1}, {"nothing", 0}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Text);
    Editor->SetText(C.Text);
    TSearchResultThread* T = Control->SearchResultThread();
    ASSERT_NE(T, nullptr);
    EXPECT_FALSE(Control->SearchResultFinished());
    EXPECT_EQ(T->RowCount(), 30);
    EXPECT_EQ(T->WaitFor(), 1) << "a complete count";
    EXPECT_TRUE(Control->SearchResultFinished()) << "the end is told before WaitFor returns";
    EXPECT_EQ(Control->FoundCells(), C.Cells);
    EXPECT_EQ(Control->GetSearchInfoBoxText(), IntToStr(C.Cells));
    EXPECT_GT(Control->CalcSearchInfoBoxWidth(), 0);
  }
}

TEST_F(SearchPanelCountTest, EachChangeStopsThePreviousCountFirst) {
  Editor->SetText("Name 1");
  TSearchResultThread* First = Control->SearchResultThread();
  ASSERT_NE(First, nullptr);
  Editor->SetText("Name 2");
  EXPECT_NE(Control->SearchResultThread(), nullptr);
  Control->SearchResultThread()->WaitFor();
  EXPECT_EQ(Control->FoundCells(), 11);
  Editor->SetText("");
  EXPECT_EQ(Control->SearchResultThread(), nullptr) << "an empty text counts nothing";
  EXPECT_EQ(Control->FoundCells(), -1);
  EXPECT_EQ(Control->GetSearchInfoBoxText(), "");
  EXPECT_EQ(Control->CalcSearchInfoBoxWidth(), 0);
}

TEST_F(SearchPanelCountTest, TheRunningTotalShowsInParentheses) {
  // The cell test runs on the main thread: after the first row half a
  // second passes, so the worker publishes its total before the next row.
  Integer Calls = 0;
  bool Armed = false;
  std::set<String> Seen;
  Settings->SetOnCheckCellHitSearch([&](TCustomDBGridVx* G, TColumnVx* Column, bool& Accept) {
    G->DefaultCheckCellHitSearchPanelData(Column, Accept, Settings->SearchingText());
    Seen.insert(Control->GetSearchInfoBoxText());
    if (Armed && ++Calls == 3) AdvanceTimeAndProcess(600);
  });
  // The first match is looked for on this thread; the worker's rows follow.
  Editor->SetText("Name");
  Armed = true;
  Seen.clear();
  ASSERT_NE(Control->SearchResultThread(), nullptr);
  Control->SearchResultThread()->WaitFor();
  EXPECT_TRUE(Seen.count("(1)")) << "the first row's hit, while counting";
  EXPECT_EQ(Control->GetSearchInfoBoxText(), "30");
}

TEST_F(SearchPanelCountTest, AKeyPressedMeanwhileEndsTheCountWithAnEmptyBox) {
  Integer Calls = 0;
  bool Armed = false;
  Settings->SetOnCheckCellHitSearch([&](TCustomDBGridVx* G, TColumnVx* Column, bool& Accept) {
    G->DefaultCheckCellHitSearchPanelData(Column, Accept, Settings->SearchingText());
    if (Armed && ++Calls == 1) PostMessage(GetFocus(), WM_KEYDOWN, 'X', 0);
  });
  // The first match is looked for on this thread; the worker's rows follow.
  Editor->SetText("Name");
  Armed = true;
  TSearchResultThread* T = Control->SearchResultThread();
  ASSERT_NE(T, nullptr);
  EXPECT_EQ(T->WaitFor(), 0) << "not a complete count";
  EXPECT_EQ(Control->FoundCells(), -1);
  EXPECT_FALSE(Control->SearchResultFinished());
  EXPECT_EQ(Control->GetSearchInfoBoxText(), "");
  EXPECT_EQ(Calls, 6) << "the row in hand is still counted, then no more";
  ProcessPendingMessages();
}

TEST_F(SearchPanelCountTest, FreeingTheGridWhileCountingWaitsForTheWorker) {
  Editor->SetText("Name");
  ASSERT_NE(Control->SearchResultThread(), nullptr);
  delete Grid;
  Grid = nullptr;
  Control = nullptr;
  SUCCEED();
}

TEST_F(SearchPanelCountTest, EditorKeys) {
  struct TCase {
    const char* Text;
    Word Key;
    bool FilterEnabled;
    bool ModeAfter;     // the grid's search-panel mode
    bool AppliedAfter;  // the text applied as a filter
    const char* TextAfter;
  };
  const TCase Cases[] = {
      {"", VK_RETURN, true, false, false, ""},  // empty Enter cancels
      {"Name 2", VK_RETURN, true, true, true, "Name 2"},
      {"Name 2", VK_RETURN, false, true, false, "Name 2"},  // finds instead
      {"Name 2", VK_ESCAPE, true, false, false, ""},
      {"Name 2", VK_TAB, true, false, false, "Name 2"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(String(C.Text) + " " + IntToStr(C.Key));
    Settings->SetFilterEnabled(C.FilterEnabled);
    Grid->SetSearchPanelMode(true);
    Editor->SetText(C.Text);
    Word Key = C.Key;
    Control->FindEditorKeyDown(Key, TShiftState());
    EXPECT_EQ(Key, 0) << "consumed";
    EXPECT_EQ(Grid->SearchPanelMode(), C.ModeAfter);
    EXPECT_EQ(Editor->TextAppliedAsFilter(), C.AppliedAfter);
    EXPECT_EQ(Editor->Text(), C.TextAfter);
    Grid->ClearSearchFilter();
    Editor->SpecInternalSetText("");
    Editor->SetTextAppliedAsFilter(false);
  }
  // With a shift key held the panel leaves the key to the editor.
  Word Key = VK_RETURN;
  Control->FindEditorKeyDown(Key, TShiftState{ssShift});
  EXPECT_EQ(Key, Word(VK_RETURN));
}

TEST_F(SearchPanelCountTest, APressInTheEditorSwitchesTheSearchModeOnAndTabReachesIt) {
  Grid->SearchPanelControl()->SetVisible(true);
  Grid->UpdateSearchPanel();
  ProcessPendingMessages();
  ASSERT_FALSE(Grid->SearchPanelMode());
  Editor->Perform(WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5));
  Editor->Perform(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  ProcessPendingMessages();
  EXPECT_TRUE(Grid->SearchPanelMode());
  EXPECT_NE(Editor->Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTTAB, 0);
}

TEST_F(SearchPanelCountTest, WithoutOptionsAndFilterOnlyTheInfoBoxAndTheFindButtonsAreLaidOut) {
  Settings->SetFilterEnabled(false);
  Settings->SetOptionsPopupMenuItems({});
  TypeAndCount("Name 1");
  Control->RealignControls();
  auto Btn = [&](TDBGridVxNavigatorFindBtn B) { return Control->FindButtons(B); };
  EXPECT_EQ(Btn(gnfbOptionsVx)->BoundsRect(), TRect(0, 0, 0, 0));
  EXPECT_EQ(Btn(gnfbCancelSearchFilterVx)->BoundsRect(), TRect(0, 0, 0, 0));
  const Integer W = Control->ButtonWidth();
  const Integer Right = Control->ClientWidth() - 3;
  EXPECT_EQ(Btn(gnfbFindPrevVx)->Left(), Right - W);
  EXPECT_EQ(Btn(gnfbFindNextVx)->Left(), Right - 2 * W);
  EXPECT_EQ(Btn(gnfbSearchInfoBoxVx)->Width(), Control->CalcSearchInfoBoxWidth());
  EXPECT_EQ(Btn(gnfbSearchInfoBoxVx)->Left(), Right - 2 * W - Control->CalcSearchInfoBoxWidth());
  EXPECT_EQ(Editor->Left() + Editor->Width(), Btn(gnfbSearchInfoBoxVx)->Left() - 1);
}

TEST_F(SearchPanelCountTest, CancelFilterLeavesTheApplyImage) {
  Editor->SetText("Name 2");
  Control->ApplySearchFilter();
  TNavFindButtonVx* Filter = Control->FindButtons(gnfbCancelSearchFilterVx);
  EXPECT_EQ(Filter->ResourceImageItem(), VexorImageResources()->SearchPanelCancelSearchImageItem());
  Editor->CancelFilter();
  EXPECT_EQ(Editor->Text(), "");
  EXPECT_FALSE(Editor->TextAppliedAsFilter()) << "no filter is left to cancel";
  EXPECT_EQ(Filter->ResourceImageItem(), VexorImageResources()->SearchPanelFilterImageItem());
}

TEST_F(SearchPanelCountTest, FindButtonsSwitchTheSearchModeOnFirst) {
  Editor->SetText("Name 2");
  ASSERT_FALSE(Grid->SearchPanelMode());
  Control->FindBtnClick(gnfbFindNextVx);
  EXPECT_TRUE(Grid->SearchPanelMode());
  Control->FindBtnClick(gnfbCancelSearchFilterVx);
  EXPECT_TRUE(Editor->TextAppliedAsFilter());
  Control->FindBtnClick(gnfbCancelSearchFilterVx);
  EXPECT_FALSE(Editor->TextAppliedAsFilter());
  EXPECT_EQ(Editor->Text(), "");
}

TEST_F(SearchPanelCountTest, TheOptionsMenuIsTheSharedMenuFilledByTheCenter) {
  TPopupMenu* Menu = nullptr;
  Control->BuildOptionsPopupMenu(Menu);
  ASSERT_NE(Menu, nullptr);
  std::vector<String> Captions;
  for (Integer I = 0; I < Menu->Items()->Count(); ++I) Captions.push_back(Menu->Items()->Items(I)->Caption());
  const std::vector<String> Expected = {"Search Scope", "Case sensitive", "Whole words", "Begins with", "(Close)"};
  EXPECT_EQ(Captions, Expected);
  TPopupMenu* Again = nullptr;
  Control->BuildOptionsPopupMenu(Again);
  EXPECT_EQ(Again, Menu) << "one menu for all panels";
  EXPECT_EQ(Again->Items()->Count(), 5);
  // The base panel offers its test item only.
  TSearchPanelControlVx Base(Form);
  TPopupMenu* Plain = nullptr;
  Base.BuildOptionsPopupMenu(Plain);
  ASSERT_EQ(Plain, Menu);
  ASSERT_EQ(Plain->Items()->Count(), 1);
  EXPECT_EQ(Plain->Items()->Items(0)->Caption(), "Test");
}

class SearchPanelRunningCount : public SearchPanelCountTest {};

TEST_F(SearchPanelRunningCount, TheRunningTotalIsPublishedAtMostEveryHalfSecond) {
  // Every record holds one hit ("Name <Id>") and takes 250 ms to read, so a
  // total older than half a second is there every third record only.
  const Integer Cols = Grid->VisibleColumns()->Count();
  ASSERT_GT(Cols, 0);
  Integer Calls = 0;
  bool Armed = false;
  std::set<String> Seen;
  Settings->SetOnCheckCellHitSearch([&](TCustomDBGridVx* G, TColumnVx* Column, bool& Accept) {
    G->DefaultCheckCellHitSearchPanelData(Column, Accept, Settings->SearchingText());
    if (!Armed) return;
    Seen.insert(Control->GetSearchInfoBoxText());
    if (++Calls % Cols == 0) HeadlessBackend()->AdvanceClock(250);
  });
  Editor->SetText("Name");
  Armed = true;
  ASSERT_NE(Control->SearchResultThread(), nullptr);
  EXPECT_EQ(Control->SearchResultThread()->WaitFor(), 1);
  EXPECT_EQ(Control->GetSearchInfoBoxText(), "30");
  for (const char* Published : {"(3)", "(6)", "(9)", "(27)"}) EXPECT_TRUE(Seen.count(Published)) << Published;
  for (const char* Early : {"(1)", "(2)", "(4)", "(5)", "(7)"}) EXPECT_FALSE(Seen.count(Early)) << Early;
}

// Over an in-memory table the grid filters through an extra filter of the
// table: the data set's own filter and handler are left alone and stay in force.
TEST_F(SearchPanelRunningCount, InTheViewModeTheSearchFilterIsAnExtraFilterOfTheTable) {
  Grid->SetSearchFilter("Name 1");
  EXPECT_EQ(Grid->EventFilterDataSet(), Table);
  EXPECT_FALSE(Table->Filtered());
  EXPECT_EQ(DataSetFilterRecordHookCount(Table), 0);
  EXPECT_FALSE(static_cast<bool>(Table->OnFilterRecord()));
  EXPECT_EQ(Table->RecordCount(), 11) << "1 and 10 to 19";
  Grid->ClearSearchFilter();
  EXPECT_EQ(Grid->EventFilterDataSet(), nullptr);
  EXPECT_EQ(Table->RecordCount(), 30);
  // The table's own filter.
  Table->SetOnFilterRecord([](TDataSet* D, bool& Accept) { Accept = D->FieldByName("Id")->AsInteger() % 2 == 0; });
  Table->SetFiltered(true);
  ASSERT_EQ(Table->RecordCount(), 15);
  Grid->SetSearchFilter("Name 1");
  EXPECT_EQ(Table->RecordCount(), 5) << "10, 12, 14, 16 and 18";
  Grid->ClearSearchFilter();
  EXPECT_EQ(Table->RecordCount(), 15);
  EXPECT_TRUE(Table->Filtered());
  EXPECT_TRUE(static_cast<bool>(Table->OnFilterRecord()));
}

TEST_F(SearchPanelRunningCount, TheEmptyEditorPromptsSearch) {
  EXPECT_EQ(Editor->EmptyDataInfo()->Text(), "Search...");
}

}  // namespace
}  // namespace vx::test
