// The exact values behind the filter and search features, each shown by
// what the user meets: the incremental search's time-out, the hourglass of
// a long filtering pass (also when the pass fails), how often the running
// hit count is published, the matched part of a value line in the filter
// form, a key waiting for the form's search box, and the search prompt.

#include <gtest/gtest.h>

#include <set>

#include "dbgrid/tests/FilterSearchTestSupport.h"
#include "platform/db/DBTypes.h"
#include "platform/vcl/Controls.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Input.h"

namespace vx::test {
namespace {

// --- incremental search -------------------------------------------------------

class DoneWhenIncSearch : public IncSearchTest {};

TEST_F(DoneWhenIncSearch, TheTypedTextLastsOneAndAHalfSecondsAfterTheLastKey) {
  EXPECT_EQ(DBGridVxInplaceSearchTimeOut, 1500);
  Type("a");
  ASSERT_EQ(CurrentName(), "Abraham");
  AdvanceTimeAndProcess(1000);
  Type("b");
  ASSERT_EQ(Grid->InplaceSearchText(), "Ab") << "a key inside the time-out goes on";
  // The time-out counts from the last key.
  AdvanceTimeAndProcess(1480);
  EXPECT_TRUE(Grid->InplaceSearching());
  EXPECT_EQ(Grid->InplaceSearchText(), "Ab");
  AdvanceTimeAndProcess(30);
  EXPECT_FALSE(Grid->InplaceSearching());
  Type("c");
  EXPECT_EQ(Grid->InplaceSearchText(), "C") << "afresh, not Abc";
  EXPECT_EQ(CurrentName(), "Carl");
}

// --- the hourglass of a filtering pass --------------------------------------------

class DoneWhenFilteringWait : public DBGridFixture {
 protected:
  void SetUp() override {
    DBGridFixture::SetUp();
    Grid->Columns()->RebuildColumns();
  }
  void TearDown() override {
    DS->SetOnFilterRecord(nullptr);
    Screen()->SetCursor(crDefault);
    DBGridFixture::TearDown();
  }
  // Elapsed time of the pass and the screen cursor, at each record read.
  struct TSeen {
    UInt64 Elapsed;
    bool Hourglass;
  };
};

TEST_F(DoneWhenFilteringWait, TheHourglassComesOnlyAfterASecondOfFiltering) {
  std::vector<TSeen> Seen;
  UInt64 Elapsed = 0;
  DS->SetOnFilterRecord([&](TDataSet*, bool&) {
    // Each record takes 100 ms: the hourglass decision is made before the
    // record, so it sees the time up to the record before.
    Seen.push_back({Elapsed, Screen()->Cursor() == crHourGlass});
    Headless->AdvanceClock(100);
    Elapsed += 100;
  });
  Screen()->SetCursor(crIBeam);
  Grid->SetSearchFilter("Name");
  ASSERT_GE(Seen.size(), 20u);
  for (const TSeen& S : Seen) EXPECT_FALSE(S.Elapsed <= 1000 && S.Hourglass) << S.Elapsed;
  bool Came = false;
  for (const TSeen& S : Seen)
    if (S.Elapsed >= 1200) Came = Came || S.Hourglass;
  EXPECT_TRUE(Came);
  EXPECT_EQ(Screen()->Cursor(), crIBeam) << "the pass ends with the cursor it found";
  EXPECT_FALSE(Grid->SearchFilteringInProgress());
}

TEST_F(DoneWhenFilteringWait, AFailingPassStopsTheHourglassAndTheNextPassStartsClean) {
  Integer Reads = 0;
  DS->SetOnFilterRecord([&](TDataSet*, bool&) {
    Headless->AdvanceClock(300);
    if (++Reads == 6) throw EDatabaseError("the record cannot be read");
  });
  Screen()->SetCursor(crIBeam);
  EXPECT_THROW(Grid->SetSearchFilter("Name"), EDatabaseError);
  EXPECT_EQ(Screen()->Cursor(), crIBeam);
  EXPECT_FALSE(Grid->SearchFilteringInProgress());
  // A quick pass afterwards shows no hourglass left over from the failed one.
  std::vector<bool> Hourglass;
  DS->SetOnFilterRecord([&](TDataSet*, bool&) { Hourglass.push_back(Screen()->Cursor() == crHourGlass); });
  Grid->ClearSearchFilter();
  Grid->SetSearchFilter("Name 1");
  ASSERT_FALSE(Hourglass.empty());
  for (bool H : Hourglass) EXPECT_FALSE(H);
  EXPECT_EQ(DS->RecordCount(), 12);
  EXPECT_EQ(Screen()->Cursor(), crIBeam);
  Grid->ClearSearchFilter();
}

// The application's own record filter under the grid's search filter: it
// runs once per record read, before the grid's part, and what it hides
// stays hidden.
TEST_F(DoneWhenFilteringWait, TheDataSetsOwnHandlerRunsOnceAndFirstForEachRecord) {
  struct TCall {
    char Who;  // 'H' the application's handler, 'S' the grid's cell test
    Integer Id;
  };
  std::vector<TCall> Calls;
  DS->SetOnFilterRecord([&](TDataSet* D, bool& Accept) {
    const Integer Id = D->FieldByName("ID")->AsInteger();
    Calls.push_back({'H', Id});
    Accept = Id % 2 == 0;
  });
  DS->SetFiltered(true);
  Grid->SearchPanel()->SetOnCheckCellHitSearch([&](TCustomDBGridVx* G, TColumnVx* Column, bool& Accept) {
    Calls.push_back({'S', DS->FieldByName("ID")->AsInteger()});
    G->DefaultCheckCellHitSearchPanelData(Column, Accept, G->SearchFilter());
  });
  Calls.clear();
  Grid->SetSearchFilter("Name 3");
  EXPECT_EQ(DS->RecordCount(), 5) << "30, 32, 34, 36 and 38";
  Integer LastHandled = 0;
  Integer Searched = 0;
  for (std::size_t I = 0; I < Calls.size(); ++I) {
    const TCall& C = Calls[I];
    if (C.Who == 'H') {
      EXPECT_FALSE(I > 0 && Calls[I - 1].Who == 'H' && Calls[I - 1].Id == C.Id) << "twice for " << C.Id;
      LastHandled = C.Id;
      continue;
    }
    ++Searched;
    EXPECT_EQ(C.Id, LastHandled) << "the grid's part before the application's handler";
  }
  EXPECT_GT(Searched, 0);
  Grid->ClearSearchFilter();
  Grid->SearchPanel()->SetOnCheckCellHitSearch(nullptr);
  EXPECT_EQ(DS->RecordCount(), 50);
}

// --- the running hit count ------------------------------------------------------

class DoneWhenHitCount : public SearchPanelCountTest {};

TEST_F(DoneWhenHitCount, TheRunningTotalIsPublishedAtMostEveryHalfSecond) {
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
TEST_F(DoneWhenHitCount, InTheViewModeTheSearchFilterIsAnExtraFilterOfTheTable) {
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

TEST_F(DoneWhenHitCount, TheEmptyEditorPromptsSearch) {
  EXPECT_EQ(Editor->EmptyDataInfo()->Text(), "Search...");
}

// --- the filter form --------------------------------------------------------------

class DoneWhenFilterForm : public FilterFormsTest {
 protected:
  // Pixels of the match colour on a line of the list, and the leftmost one.
  Integer MatchPixels(Integer Line, Integer& Leftmost) {
    List()->Invalidate();
    Pump();
    const TRect R = List()->VisibleItemRect(Line);
    Integer N = 0;
    Leftmost = -1;
    for (Integer Y = R.Top; Y < R.Bottom; ++Y)
      for (Integer X = R.Left; X < R.Right; ++X) {
        TPoint P(X, Y);
        ClientToScreen(List()->Handle(), &P);
        const UInt32 V = Headless->ScreenPixel(P.X, P.Y);
        const TColor C = static_cast<TColor>(((V >> 16) & 0xFF) | (V & 0xFF00) | ((V & 0xFF) << 16));
        if (C != RGB(255, 255, 150)) continue;
        ++N;
        if (Leftmost < 0 || X < Leftmost) Leftmost = X;
      }
    return N;
  }
};

TEST_F(DoneWhenFilterForm, TheMatchedPartOfAValueIsHighlightedInPaleYellow) {
  Integer Left = 0;
  EXPECT_EQ(MatchPixels(2, Left), 0) << "nothing searched, nothing marked";
  DDForm->SearchEdit()->SetText("an");
  ASSERT_EQ(Shown(), (std::vector<String>{"(Select All)", "Banana", "Mango"}));
  EXPECT_EQ(MatchPixels(0, Left), 0) << "the Select All line holds no match";
  const Integer Marked = MatchPixels(1, Left);
  EXPECT_GT(Marked, 0);
  // The mark starts after "B", right of the check box.
  EXPECT_GT(Left, DefaultCheckBoxWidth + List()->Canvas()->TextWidth("B") - 2);
}

TEST_F(DoneWhenFilterForm, AKeyWaitingForTheSearchBoxStopsTheListBeingFilled) {
  ASSERT_TRUE(DDForm->SearchEdit()->HandleAllocated());
  PostMessage(DDForm->SearchEdit()->Handle(), WM_KEYDOWN, 'E', 0);
  DDForm->SearchEdit()->SetText("a");
  EXPECT_EQ(Shown(), (std::vector<String>{"(Select All)"})) << "the next key filters again";
  MSG Msg{};
  EXPECT_TRUE(PeekMessage(&Msg, DDForm->SearchEdit()->Handle(), WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE))
      << "the key is only looked at, not taken";
  DDForm->SearchEdit()->SetText("e");
  EXPECT_EQ(Shown(), (std::vector<String>{"(Select All)", "Apple", "Cherry", "Date", "Elder"}));
}

TEST(DoneWhenSharedFilterForms, EachFormIsOneInstanceOwnedByTheApplication) {
  TFilterDropDownForm* Plain = DefaultGetFilterDropDownForm();
  TDBGridFilterDropDownForm* OfGrid = DBGridFilterDropDownFormProc();
  ASSERT_NE(Plain, nullptr);
  ASSERT_NE(OfGrid, nullptr);
  EXPECT_EQ(Plain->Owner(), Application());
  EXPECT_EQ(OfGrid->Owner(), Application());
  EXPECT_NE(static_cast<TFilterDropDownForm*>(OfGrid), Plain);
  EXPECT_EQ(DefaultGetFilterDropDownForm(), Plain);
  EXPECT_EQ(DBGridFilterDropDownFormProc(), OfGrid);
}

// --- the in-title filter form under the mouse ------------------------------------------

class DoneWhenInTitleForm : public DBGridFixture {
 protected:
  void SetUp() override {
    DBGridFixture::SetUp();
    Grid->STFilter()->SetVisible(true);
    Grid->STFilter()->SetLocation(stflInTitleFilterVx);
    Grid->SetFocus();
    Pump();
  }
  void TearDown() override {
    if (TDBGridFilterDropDownForm* F = DBGridFilterDropDownFormProc()) F->EndPendingRun();
    DBGridFixture::TearDown();
  }
  // A click in the middle of a column's title filter button.
  void ClickButton(Integer DataCol) {
    const TRect Title = Grid->CellRect(DataCol + 1, 0);
    TRect Button;
    ASSERT_TRUE(TCustomDBGridVx::CheckTitleCellFilterButtonPos(TPoint(Title.Right - 3, (Title.Top + Title.Bottom) / 2),
                                                              Title, Grid->VisibleColumns()->Columns(DataCol), Button));
    const TPoint P = Grid->ClientToScreen(TPoint((Button.Left + Button.Right) / 2, (Button.Top + Button.Bottom) / 2));
    Click(bmbLeft, P);
  }
};

TEST_F(DoneWhenInTitleForm, AClickOnTheButtonOfTheOpenFormOnlyClosesIt) {
  ClickButton(1);
  ASSERT_TRUE(Grid->InTitleFilterListboxVisible());
  TDBGridFilterDropDownForm* F = DBGridFilterDropDownFormProc();
  ASSERT_NE(F, nullptr);
  EXPECT_TRUE(F->Visible());
  // The same button again: the form goes and stays gone.
  ClickButton(1);
  EXPECT_FALSE(Grid->InTitleFilterListboxVisible());
  EXPECT_FALSE(F->Visible());
  MSG Msg{};
  EXPECT_FALSE(PeekMessage(&Msg, Grid->Handle(), TCustomDBGridVx::WM_INTITLEFILTERCLOSED,
                           TCustomDBGridVx::WM_INTITLEFILTERCLOSED, PM_NOREMOVE))
      << "the close message is taken by the time the click is over";
  // A further click opens it again, for another column too.
  ClickButton(1);
  EXPECT_TRUE(Grid->InTitleFilterListboxVisible());
  EXPECT_EQ(Grid->InTitleFilterListboxColumn(), Grid->VisibleColumns()->Columns(1));
  ClickButton(2);
  EXPECT_TRUE(Grid->InTitleFilterListboxVisible()) << "another column's button opens its own form";
  EXPECT_EQ(Grid->InTitleFilterListboxColumn(), Grid->VisibleColumns()->Columns(2));
}

}  // namespace
}  // namespace vx::test
