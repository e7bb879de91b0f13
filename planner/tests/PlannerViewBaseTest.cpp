// The planner view base: its place in the control, its areas, periods,
// working time, locale and the data pipeline with its re-entry guard.

#include <gtest/gtest.h>

#include "planner/PlannerDataVx.h"
#include "planner/PlannersVx.h"
#include "planner/tests/PlannerTestSupport.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/win/Locale.h"
#include "platform/win/Messages.h"

namespace vx {

namespace {

using test::PlannerViewWindowTest;
using test::TestGridView;
using test::TestPlannerView;

// A view class that forgot its hours bar and day names.
class TBareView : public TCustomPlannerViewVx {
 public:
  using TCustomPlannerViewVx::TCustomPlannerViewVx;
};

// A view whose periods are weeks starting on the locale's first day.
class TWeekTestView : public TestGridView {
 public:
  using TestGridView::TestGridView;
  // Every date is taken back to the first day of its week, so the start date moves whenever the
  // locale's week start does.
  TDateTime AdjustDate(TDateTime Date) override { return PlannerStartOfTheWeek(Date); }
  TPlannerCoveragePeriodTypeVx GetCoveragePeriodType() override { return pcpWeekVx; }
  // A negative number of periods moves back: -1 gives the same weekday one week earlier.
  TDateTime AppendPeriod(TDateTime Time, Integer Periods) override { return Time + 7 * Periods; }
};

// A view whose coverage type the test chooses.
class TCoverageView : public TestPlannerView {
 public:
  using TestPlannerView::TestPlannerView;
  TPlannerCoveragePeriodTypeVx GetCoveragePeriodType() override { return Type; }
  // Public, so that one view can be taken through all the period types in turn.
  TPlannerCoveragePeriodTypeVx Type = pcpDayVx;
};

// Returns the text of the exception that F raises. When nothing is raised it returns a readable
// stand-by text, so a failed comparison tells what happened. Only Exception and its descendants
// are caught; anything else goes on to the test framework.
std::string MessageOf(const std::function<void()>& F) {
  try {
    F();
  } catch (const Exception& E) {
    return E.Message();
  }
  return "(nothing raised)";
}

using PlannerViewBaseTest = PlannerViewWindowTest;

}  // namespace

// ---------------------------------------------------------------------------
// The control

TEST_F(PlannerViewBaseTest, ViewsKeepTheirPlaceAmongTheControlsViews) {
  // The constructor argument is the owner, but it is the parent that decides the place in the view
  // list. With the fixture's own view the order becomes View, Second, Third.
  auto* Second = new TestGridView(Control);
  Second->SetParent(Control);
  auto* Third = new TestGridView(Control);
  Third->SetParent(Control);
  ASSERT_EQ(Control->PlannerViewCount(), 3);
  EXPECT_EQ(View->ViewIndex(), 0);
  EXPECT_EQ(Third->ViewIndex(), 2);
  // Moving the last view to the front pushes the others back by one: Third, View, Second.
  Third->SetViewIndex(0);
  EXPECT_EQ(Control->GetPlannerGrid(0), Third);
  EXPECT_EQ(View->ViewIndex(), 1);
  // One past the last view is refused and nothing moves.
  EXPECT_EQ(MessageOf([&] { Third->SetViewIndex(3); }), "SGridIndexError");
  // A second call for the type, since MessageOf hands back only the text. Valid places are 0 to 2
  // here.
  EXPECT_THROW(Third->SetViewIndex(3), EListError);
  EXPECT_EQ(Third->ViewIndex(), 0);
  Third->SetViewIndex(2);
  EXPECT_EQ(Control->GetPlannerGrid(2), Third);
  // Leaving the control takes the view out of the list; freeing does too.
  Second->SetParent(nullptr);
  EXPECT_EQ(Second->ViewIndex(), -1);
  EXPECT_EQ(Control->PlannerViewCount(), 2);
  // Second has already left the list and Third is still in it, so the two deletions together lower
  // the count by one, from 2 to 1.
  delete Second;
  delete Third;
  EXPECT_EQ(Control->PlannerViewCount(), 1);
  EXPECT_EQ(Control->GetPlannerGrid(0), View);
}

TEST_F(PlannerViewBaseTest, OnlyAPlannerControlMayHoldAView) {
  TCustomPanel Panel(nullptr);
  // The message is compared exactly, down to the two spaces at its end.
  EXPECT_EQ(MessageOf([&] { View->SetParent(&Panel); }),
            "TCustomPlannerGridVx.SetParent: Parent must be of TPlannerControlVx type  ");
  EXPECT_EQ(View->Parent(), Control) << "the view stays where it was";
  EXPECT_EQ(View->ViewIndex(), 0);
  // Another control is fine: the view moves over.
  TPlannerControlVx Other(nullptr);
  View->SetParent(&Other);
  EXPECT_EQ(Control->PlannerViewCount(), 0);
  EXPECT_EQ(View->ViewIndex(), 0);
  EXPECT_EQ(View->PlannerControl(), &Other);
  // A view has no source of its own: it uses its control's, and this control was given none.
  EXPECT_EQ(View->PlannerDataSource(), nullptr);
  // Other is destroyed at the end of the test and a control frees the views it holds, so the
  // fixture's view has to go home before that.
  View->SetParent(Control);
}

TEST_F(PlannerViewBaseTest, DummyItemsComeFromTheControlsSource) {
  ASSERT_NE(View->DummyPlanItem(), nullptr);
  ASSERT_NE(View->DummyCheckPlanItem(), nullptr);
  EXPECT_NE(View->DummyPlanItem(), View->DummyCheckPlanItem());
  EXPECT_TRUE(View->DummyPlanItem()->IsDummy());
  EXPECT_EQ(Source->Count(), 0) << "temporary items are never the source's";
  Control->SetPlannerDataSource(nullptr);
  // The temporary items belong to a source. Without one they are not made again and the pointer
  // becomes null, so callers must be ready for that.
  View->RecreateDummyData();
  EXPECT_EQ(View->DummyPlanItem(), nullptr);
  EXPECT_EQ(View->ResourcesCount(), 0);
  Control->SetPlannerDataSource(Source);
  // Setting the source again is enough for the view to see its two resources.
  EXPECT_EQ(View->ResourcesCount(), 2);
}

// ---------------------------------------------------------------------------
// Areas

TEST(PlannerViewAreasTest, AViewGetsTheAreasOfItsOwnClass) {
  // Neither owner nor parent is given: the areas can be made without a control or a window.
  TestPlannerView View(nullptr);
  EXPECT_TRUE(dynamic_cast<THoursVertBarAreaVx*>(View.HoursBarArea()));
  EXPECT_TRUE(dynamic_cast<TDayNameVertAreaVx*>(View.DayNameArea()));
  EXPECT_TRUE(dynamic_cast<TResourceVertCaptionAreaVx*>(View.ResourceCaptionArea()));
  EXPECT_TRUE(dynamic_cast<TDataBarsVertAreaVx*>(View.DataBarsArea())) << "the base's vertical data bars";
  EXPECT_EQ(View.HoursBarArea()->PlannerView(), &View);
  EXPECT_EQ(View.HoursBarArea(), View.HoursBarArea()) << "made once";
}

TEST(PlannerViewAreasTest, TheBaseFactoriesRaiseTheirTexts) {
  // Constructing the view must not raise, although two factories are missing. Areas are made on
  // first use and not in the constructor.
  TBareView View(nullptr);
  EXPECT_EQ(MessageOf([&] { View.CreateHoursBarArea(); }), "TCustomPlannerViewVx.CreateHoursBarArea must be defined");
  EXPECT_EQ(MessageOf([&] { View.CreateDayNameArea(); }), "TCustomPlannerViewVx.CreateDayNameArea must be defined");
  // The resource captions are optional: the base returns null here where the other two factories
  // raise.
  EXPECT_EQ(View.CreateResourceCaptionArea(), nullptr);
  // The first need of an area meets the missing factory, every time.
  EXPECT_EQ(MessageOf([&] { View.DataBarsArea(); }), "TCustomPlannerViewVx.CreateHoursBarArea must be defined");
  EXPECT_THROW(View.DayNameArea(), Exception);
}

// ---------------------------------------------------------------------------
// Periods

TEST_F(PlannerViewBaseTest, CurrentTimeMovesTheStartDateAndTellsTheControl) {
  // Wednesday at 10:30. The time of day stays in the current time, while the start date falls back
  // to midnight.
  const TDateTime Wednesday = Monday + 2 + 10.5 / 24;
  View->SetCurrentTime(Wednesday);
  EXPECT_EQ(View->CurrentTime(), Wednesday);
  EXPECT_EQ(View->StartDate(), Monday + 2) << "the base period is the day";
  EXPECT_EQ(Control->CurrentTime(), Wednesday);
  TDateTime From, To;
  View->GetViewPeriod(From, To);
  EXPECT_EQ(From, Monday + 2);
  EXPECT_EQ(To, Monday + 3);
  EXPECT_EQ(MessageOf([&] { View->NextPeriod(); }), "AppendPeriod is not implemented");
  // The step raised before anything was stored, so the view stays on its period.
  EXPECT_EQ(View->CurrentTime(), Wednesday);
  // The values start out as something other than the expected result, so the checks show that the
  // call really clears them. It answers true all the same.
  TDateTime S = 1, E = 1;
  TPlannerResourceVx* R = Source->Resources()->Items(0);
  EXPECT_TRUE(View->NewItemParams(S, E, R));
  EXPECT_EQ(S, 0);
  EXPECT_EQ(E, 0);
  EXPECT_EQ(R, nullptr);
}

TEST(PlannerViewPeriodTest, CoverageByPeriodType) {
  TCoverageView View(nullptr);
  const TDateTime Start = EncodeDate(2024, 1, 31);
  // The start is set to 06:00, yet the coverage has to begin at midnight, so the time of day must
  // be cut off.
  View.SetStartDate(Start + 0.25);
  struct TCase {
    TPlannerCoveragePeriodTypeVx Type;
    TDateTime To;
  };
  // A month covers six whole weeks, 42 days, whatever its own length: from 31 January 2024 up to
  // 13 March. A year goes by the calendar to the same date, which is 366 days here because 29
  // February lies between.
  for (const TCase& C : {TCase{pcpDayVx, Start + 1}, TCase{pcpWeekVx, Start + 7}, TCase{pcpMonthVx, Start + 42},
                         TCase{pcpYearVx, EncodeDate(2025, 1, 31)}}) {
    View.Type = C.Type;
    TDateTime From = 0, To = 0;
    View.CoveragePeriod(From, To);
    EXPECT_EQ(From, Start) << C.Type;
    EXPECT_EQ(To, C.To) << C.Type;
    EXPECT_EQ(View.CoveragePeriodType(), C.Type);
  }
}

TEST_F(PlannerViewBaseTest, WeekViewsSnapToANewWeekStart) {
  auto* Week = new TWeekTestView(Control);
  Week->SetParent(Control);
  // The fixture's view steps down first, so that the week view is the only one active.
  View->SetActiveMode(false);
  View->SetVisible(false);
  Week->SetVisible(true);
  Week->SetActiveMode(true);
  const TDateTime Friday = Monday + 4;
  Week->SetCurrentTime(Friday);
  EXPECT_EQ(Week->StartDate(), Monday - 1) << "en-US: the Sunday before";
  Week->NextPeriod();
  // One period on from the Sunday at Monday - 1 is the Sunday at Monday + 6.
  EXPECT_EQ(Week->StartDate(), Monday + 6);
  // Back to the week of the Friday, so the snap below moves the start by a single day, from Sunday
  // to Saturday.
  Week->PriorPeriod();
  // The user's week now starts on Saturday.
  ASSERT_TRUE(SetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_IFIRSTDAYOFWEEK, "5"));
  const Integer Builds = Week->Builds;
  Week->Perform(WM_SETTINGCHANGE, 0, 0);
  EXPECT_EQ(Week->FirstWeekDayNum(), 7);
  EXPECT_EQ(Week->PlannerStartOfTheWeek(Friday), Monday - 2) << "the Saturday before the Friday";
  EXPECT_EQ(Week->StartDate(), Monday - 2) << "the start date snaps to the new week start";
  EXPECT_GT(Week->Builds, Builds) << "and the grid is built again";
  // A hidden view reads nothing until the next change it sees.
  Week->SetVisible(false);
  ASSERT_TRUE(SetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_IFIRSTDAYOFWEEK, "0"));
  Week->Perform(WM_SETTINGCHANGE, 0, 0);
  // The setting now means Monday, which would be 2, but the value read earlier stays.
  EXPECT_EQ(Week->FirstWeekDayNum(), 7);
}

// ---------------------------------------------------------------------------
// Working time

TEST_F(PlannerViewBaseTest, WorkingTimeAndWorkingDays) {
  struct TCase {
    TDateTime T;
    bool Time, Day;
  };
  // Working hours run from 08:00 up to but not including 17:00: one millisecond earlier still
  // counts, and 7.99 hours, 07:59:24, does not yet. Time and day are answered separately, so
  // Saturday at 09:00 is working time on a day that is not a working day. Whoever needs both must
  // ask both.
  const TCase Cases[] = {
      {Monday + 8.0 / 24, true, true},
      {Monday + 17.0 / 24, false, true},
      {Monday + 17.0 / 24 - 1.0 / MSecsPerDay, true, true},
      {Monday + 7.99 / 24, false, true},
      {Monday + 5 + 9.0 / 24, true, false},  // Saturday
  };
  for (const TCase& C : Cases) {
    EXPECT_EQ(View->IsWorkingTime(C.T), C.Time) << C.T;
    EXPECT_EQ(View->IsWorkingDay(C.T), C.Day) << C.T;
  }
  // Without the global calendar the library's working week decides too,
  // and a changed week counts at once.
  Control->SetOptions(Control->Options() - TPlannerViewOptionsVx{pvoUseGlobalWorkingTimeCalendarVx});
  // The manager is shared by the whole process, so the week is kept here and put back below, or
  // later tests would find Saturday a working day.
  const TWeekDaysVx Week = VexorManager()->WeekWorkingDays();
  VexorManager()->SetWeekWorkingDays(Week + TWeekDaysVx{wwdSaturdayVx});
  EXPECT_TRUE(View->IsWorkingDay(Monday + 5));
  VexorManager()->SetWeekWorkingDays(Week);
  Drain();
  // A view without control has no working time.
  TestPlannerView Alone(nullptr);
  EXPECT_FALSE(Alone.IsWorkingTime(Monday + 9.0 / 24));
}

// ---------------------------------------------------------------------------
// Data pipeline

TEST_F(PlannerViewBaseTest, LoadingThePeriodDoesNotRebuildTheViewMidway) {
  Source->ResetAutoLoadProcess();
  Integer Loads = 0;
  // The handler captures this by reference, so it can be made to fail later without being
  // installed again.
  bool Fail = false;
  Source->SetOnLoadDataForPeriod(
      [&](TPlannerDataSourceVx*, TDateTime S, TDateTime F, TDateTime, TDateTime& LS, TDateTime& LF) {
        ++Loads;
        // The source tells its consumers while it loads: the view hears it here.
        View->PlannerDataSourceChanged();
        // Raised after the notice, while the view is still inside its own load.
        if (Fail) throw Exception("storage is away");
        // The handler reports the range it has loaded, here exactly the one asked for.
        LS = S;
        LF = F;
      });
  const Integer Runs = View->SpanRuns;
  View->SetCurrentTime(Monday + 7);
  EXPECT_EQ(Loads, 1);
  // One run belongs to the new period itself. A notice that got through the guard would have made
  // it two.
  EXPECT_EQ(View->SpanRuns, Runs + 1) << "the notice during the load rebuilt nothing";
  // A loader that raises leaves the guard down: the next change rebuilds.
  Fail = true;
  // Another period than the one just loaded, so that the handler is asked again.
  EXPECT_THROW(View->SetCurrentTime(Monday + 14), Exception);
  Fail = false;
  Source->SetOnLoadDataForPeriod(nullptr);
  const Integer Before = View->SpanRuns;
  // If the exception had left the guard up, this change would be ignored and the count would stay
  // at Before.
  View->PlannerDataSourceChanged();
  EXPECT_EQ(View->SpanRuns, Before + 1);
}

TEST_F(PlannerViewBaseTest, OnlyTheActiveViewReadsItsPeriod) {
  View->SetActiveMode(false);
  const Integer Runs = View->SpanRuns;
  View->SetCurrentTime(Monday + 1);
  EXPECT_EQ(View->SpanRuns, Runs) << "an inactive view keeps no span items";
  View->SetActiveMode(true);
  EXPECT_EQ(View->SpanRuns, Runs + 1) << "becoming active rebuilds";
  View->SetCurrentTime(Monday + 2);
  EXPECT_EQ(View->SpanRuns, Runs + 2);
  // Noon of the day already shown: the current time changes but the start date does not, so there
  // is nothing to read again.
  View->SetCurrentTime(Monday + 2 + 0.5);
  EXPECT_EQ(View->SpanRuns, Runs + 2) << "the same day: the period did not change";
}

TEST_F(PlannerViewBaseTest, ResourceGroupsFollowTheSource) {
  View->PlannerDataSourceChanged();
  ASSERT_EQ(View->ResourcesViewCount(), 2);
  EXPECT_EQ(View->ResourcesView(0).Resource, Source->Resources()->Items(0));
  EXPECT_EQ(View->ResourcesView(1).Resource, Source->Resources()->Items(1));
  // An item without resource adds the unassigned group, whatever its time.
  TPlannerDataItemVx* Item = Source->CreatePlannerItem();
  // Thirty days after the shown Monday, and still the group appears: the whole source is searched
  // for items without a resource, not only the period.
  Item->SetStartTime(Monday + 30);
  Item->SetEndTime(Monday + 30.5);
  Source->AddItem(Item);
  View->PlannerDataSourceChanged();
  ASSERT_EQ(View->ResourcesViewCount(), 3);
  // The unassigned group comes after the source's resources and is known by its null resource,
  // which users of the list must check for.
  EXPECT_EQ(View->ResourcesView(2).Resource, nullptr);
  EXPECT_TRUE(View->ShowUnassignedResource());
}

TEST_F(PlannerViewBaseTest, ItemsOfThePeriodAreOfferedToTheApplication) {
  auto Add = [&](TDateTime S, TDateTime E) {
    TPlannerDataItemVx* Item = Source->CreatePlannerItem();
    Item->SetStartTime(S);
    Item->SetEndTime(E);
    // A resource for every item, so that no unassigned group comes up at the end of the test.
    Item->SetResource(Source->Resources()->Items(0));
    Source->AddItem(Item);
    return Item;
  };
  TPlannerDataItemVx* Inside = Add(Monday + 0.4, Monday + 0.5);
  // It has no length, but it lies inside the period and must be offered like the others.
  TPlannerDataItemVx* Zero = Add(Monday + 0.6, Monday + 0.6);
  Add(Monday - 1, Monday);  // ends where the period starts
  // The period is Monday up to but not including Monday + 1, so an item starting right there
  // belongs to the next day.
  Add(Monday + 1, Monday + 2);
  std::vector<TPlannerDataItemVx*> Offered;
  View->SetOnReadPlannerDataItem([&](TPlannerControlVx* C, TCustomPlannerViewVx* V, TPlannerDataItemVx* I, bool&) {
    EXPECT_EQ(C, Control);
    EXPECT_EQ(V, View);
    Offered.push_back(I);
  });
  View->PlannerDataSourceChanged();
  // Exactly these two and in this order, each of them offered once.
  EXPECT_EQ(Offered, (std::vector<TPlannerDataItemVx*>{Inside, Zero}));
  EXPECT_FALSE(View->ShowUnassignedResource());
}

TEST_F(PlannerViewBaseTest, SelectedItemGoesWhenNoSpanShowsIt) {
  TPlannerDataItemVx* Item = Source->CreatePlannerItem();
  Source->AddItem(Item);
  Integer Changes = 0;
  View->SetOnSelectionChanged([&](TObject* Sender) {
    EXPECT_EQ(Sender, View);
    ++Changes;
  });
  // Selecting does not ask whether the item is on show. Only the next rebuild drops an item that
  // no span item stands for.
  View->SetSelectedPlanItem(Item);
  View->SetSelectedPlanItem(Item);
  EXPECT_EQ(Changes, 1) << "only a change is told";
  EXPECT_EQ(View->SelectedPlanItem(), Item);
  View->PlannerDataSourceChanged();
  EXPECT_EQ(View->SelectedPlanItem(), nullptr) << "no span item shows it";
  // Clearing the selection during the rebuild is a change as well and is told like one made by the
  // user.
  EXPECT_EQ(Changes, 2);
  // Moving the current cell tells the application too.
  View->SetRow(3);
  EXPECT_EQ(Changes, 3);
  // The cell's time, 08:00, becomes the start of the selected range. The range is empty but still
  // carries its start, so an empty range does not mean that no time is known.
  EXPECT_EQ(View->SelectedRange()->FromDateTime(), Monday + 8.0 / 24);
  EXPECT_TRUE(View->SelectedRange()->IsEmpty());
}

TEST(PlannerViewLifeTest, ExitWithViewsAlive) {
  // The control frees its views; the views leave it on the way.
  auto* Control = new TPlannerControlVx(nullptr);
  auto* A = new TestGridView(Control);
  A->SetParent(Control);
  auto* B = new TestGridView(Control);
  B->SetParent(Control);
  // One view is shown and active and the other is left as created, so both states are taken
  // through the destruction.
  B->SetVisible(true);
  B->SetActiveMode(true);
  EXPECT_EQ(Control->PlannerViewCount(), 2);
  // Neither view is deleted by the test, as the control does it. Getting past this line without a
  // crash is the whole check.
  delete Control;
  SUCCEED();
}

}  // namespace vx

namespace vx {

TEST_F(PlannerViewBaseTest, LoadingHoldsBackEveryRebuild) {
  // Two counters are watched: SpanRuns for the span items and Builds for the grid layout.
  const Integer Runs = View->SpanRuns, Builds = View->Builds;
  View->BeginLoading();
  // Four calls follow that would rebuild an active view, and they all have to be held back until
  // EndLoading.
  View->SetCurrentTime(Monday + 3);
  View->PlannerDataSourceChanged();
  View->GridLayoutChanged();
  View->ResetLoadedTimeRange();
  EXPECT_EQ(View->SpanRuns, Runs);
  EXPECT_EQ(View->Builds, Builds);
  EXPECT_EQ(View->StartDate(), Monday + 3) << "the period itself is taken";
  View->EndLoading();
  // The four requests are made up for by a single run over the data. The layout may be built more
  // than once, so it is only checked for having grown.
  EXPECT_EQ(View->SpanRuns, Runs + 1) << "one rebuild once loaded";
  EXPECT_GT(View->Builds, Builds);
}

TEST_F(PlannerViewBaseTest, DayNumbersOfLongResourceGroups) {
  // Two weeks per resource from a Monday: the day numbers go round the
  // week twice and never leave 1 .. 7 (Sunday .. Saturday).
  ASSERT_TRUE(SetUserDefaultLCID(0x0407));
  // Made after the locale was switched, because a view that is not showing would not follow a
  // later change.
  TestGridView Fortnight(nullptr);
  ASSERT_EQ(Fortnight.FirstWeekDayNum(), 2);
  Fortnight.SetBarsPerResource(14, 0);
  std::vector<Integer> Days;
  for (Integer Col = 1; Col <= 14; ++Col) {
    Integer DayNum = 0;
    String Name;
    Fortnight.GetWeekDayNamesParams(Col, 1, DayNum, Name);
    Days.push_back(DayNum);
    EXPECT_FALSE(Name.empty()) << Col;
  }
  // Column 1 is Monday, 2, and column 6 Saturday, 7. Column 7 would come to 8 and has to wrap to
  // 1, Sunday, and column 8 starts over with 2.
  EXPECT_EQ(Days, (std::vector<Integer>{2, 3, 4, 5, 6, 7, 1, 2, 3, 4, 5, 6, 7, 1}));
  // Back to English, since the name expected below is the English one.
  ASSERT_TRUE(SetUserDefaultLCID(0x0409));
  // In month mode the columns count from the first data column.
  View->SetBarsPerResource(7, 2);
  View->SetRangeMode(pdrmMonthVx);
  Integer DayNum = 0;
  String Name;
  View->GetWeekDayNamesParams(2, 1, DayNum, Name);
  // Column 2 is the first day of the week here. Counted from column 1, as in the loop above, it
  // would be the Monday, 2.
  EXPECT_EQ(DayNum, 1);
  EXPECT_EQ(Name, "Sunday");
}

TEST_F(PlannerViewBaseTest, DayNameFormatByTheRoomOfTheFirstColumn) {
  // The first data column is 60 pixels wide.
  struct TCase {
    // The factors weigh the room that the long and the short names need: 0.1 makes them fit with
    // ease, 100 makes them far too wide. The long form is taken if it fits, then the short one,
    // and otherwise no names are shown.
    Double LongFactor, ShortFactor;
    TDayNameFormatVx Expected;
  };
  for (const TCase& C :
       {TCase{0.1, 0.1, dnfLongFormatVx}, TCase{100, 0.1, dnfShortFormatVx}, TCase{100, 100, dnfNonVx}}) {
    View->ResetDayNameFormat(C.LongFactor, C.ShortFactor);
    EXPECT_EQ(View->DayNameFormat(), C.Expected) << C.LongFactor << " " << C.ShortFactor;
  }
  Integer DayNum = 0;
  // Filled beforehand, so that the empty result shows the name being cleared and not just left
  // alone.
  String Name = "x";
  View->GetWeekDayNamesParams(1, 1, DayNum, Name);
  EXPECT_EQ(Name, "") << "no names without room";
  View->ResetDayNameFormat(100, 0.1);
  View->GetWeekDayNamesParams(1, 1, DayNum, Name);
  EXPECT_EQ(Name, "Sun");
}

TEST_F(PlannerViewBaseTest, DefaultSizesOnceTheWindowExists) {
  // The expected sizes come from measuring text on the view's canvas, which takes a window.
  ASSERT_TRUE(View->HandleAllocated());
  const Integer TextHeight = GetFontTextHeight(View->Canvas(), View->Font(), false);
  // Whole numbers throughout: a text height of 16 gives bars of 24 and span boxes of 22, and 13
  // gives 19 for both.
  EXPECT_EQ(View->GetDataBarsAreaDefaultBarSize(), TextHeight * 3 / 2);
  EXPECT_EQ(View->UpdateDefaultTimeSpanBoxHeight(), TextHeight + 6);
  EXPECT_EQ(View->DefaultTimeSpanBoxHeight(), TextHeight + 6);
  EXPECT_GE(View->GetResourceCaptionAreaDefaultSize(), View->DefaultRowHeight());
  EXPECT_EQ(View->DefaultHoursBarSize(), 40) << "the test view's";
  // Without a window there is no text to measure. The bar sizes then fall back to a fixed 16 and
  // the box height to 0, so code that runs this early must not divide by it.
  TestPlannerView Alone(nullptr);
  EXPECT_EQ(Alone.GetDataBarsAreaDefaultBarSize(), 16);
  EXPECT_EQ(Alone.GetDayNameAreaDefaultSize(), 16);
  EXPECT_EQ(Alone.UpdateDefaultTimeSpanBoxHeight(), 0);
  // The navigation boxes: the control's parameters, else the view's own fill.
  EXPECT_EQ(View->EventNavBoxColor(), Control->EventNavBoxParams()->GetActualColor());
  // These are pointers, so the view must hand out the control's own font object and not a copy of
  // it. Changing that font changes it for the control too.
  EXPECT_EQ(View->EventNavBoxFont(), Control->EventNavBoxParams()->Font());
  EXPECT_EQ(Alone.EventNavBoxColor(), Alone.ResourceCellFillColor());
  EXPECT_EQ(Alone.EventNavBoxBorderColor(), ChangeColorLuminance(Alone.ResourceCellFillColor(), 150));
  EXPECT_EQ(Alone.EventNavBoxFont(), Alone.Font());
}

}  // namespace vx

namespace vx {

namespace {

// A view without the top grid line.
class TNoTopLineView : public test::TestGridView {
 public:
  using TestGridView::TestGridView;
  // Leaving out the line takes its row from the grid as well: TopGridLineCount goes from 1 to 0.
  bool ShowTopGridLine() override { return false; }
};

}  // namespace

TEST_F(PlannerViewBaseTest, LayoutFollowsSizeFontAndRangeMode) {
  EXPECT_EQ(View->TopGridLineCount(), 1);
  // The count is taken afresh before a step, as the one before has raised it. Where the number of
  // layouts is not fixed, only growth is checked.
  Integer Builds = View->Builds;
  Control->SetBounds(0, 0, 320, 220);
  Drain();
  EXPECT_GT(View->Builds, Builds) << "a new size lays the grid out again";
  Builds = View->Builds;
  // Only the font object is touched and no setter of the view is called, so the view has to notice
  // the change through the font itself.
  View->Font()->SetSize(View->Font()->Size() + 2);
  EXPECT_GT(View->Builds, Builds) << "so does a new font";
  // The division drops the half: a view font of size 10 gives 15, one of 11 gives 16.
  EXPECT_EQ(View->HoursBarArea()->Font()->Size(), View->Font()->Size() * 3 / 2) << "areas take it as their default";
  Builds = View->Builds;
  View->SetRangeMode(pdrmWeekVx);
  EXPECT_EQ(View->Builds, Builds + 1);
  View->SetRangeMode(pdrmWeekVx);
  EXPECT_EQ(View->Builds, Builds + 1) << "the same mode changes nothing";
  // An inactive view builds nothing until it is made active.
  View->SetActiveMode(false);
  Builds = View->Builds;
  View->GridLayoutChanged();
  EXPECT_EQ(View->Builds, Builds);
  // A local object with the control as owner and parent. It is destroyed when the test body ends,
  // ahead of the fixture's clean-up, and leaves the control by itself, so it is not freed a second
  // time.
  TNoTopLineView NoLine(Control);
  NoLine.SetParent(Control);
  NoLine.SetActiveMode(true);
  EXPECT_EQ(NoLine.TopGridLineCount(), 0);
}

}  // namespace vx
