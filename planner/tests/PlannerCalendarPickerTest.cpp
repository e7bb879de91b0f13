// The planner's calendar picker as an application shows it beside a planner
// control on a form: as many months as fit with their buttons, the months
// following the planner's date and dragging it along, the auto-repeat of
// the month buttons on the virtual clock, the locale's first weekday,
// clicks, keys and the wheel, the plan marks and the painting of bold,
// grey and today's days, its draw style and streaming.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "planner/PlannerCalendarPickerVx.h"
#include "planner/PlannerDataVx.h"
#include "planner/PlannerViewsVx.h"
#include "planner/tests/PlannerControlTestSupport.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Headless.h"
#include "platform/win/Locale.h"
#include "platform/win/Windows.h"
#include "toolctrls/tests/FormTestSupport.h"

namespace vx {
namespace {

constexpr LCID EnglishUK = 0x0809;  // weeks from Monday
constexpr LCID EnglishUS = 0x0409;  // weeks from Sunday

// The time defaults to midnight, so At(2027, 3, 24) can be compared directly with what DateOf
// returns.
TDateTime At(Word Year, Word Month, Word Day, Word Hour = 0, Word Minute = 0) {
  return EncodeDate(Year, Month, Day) + EncodeTime(Hour, Minute, 0, 0);
}

// ColorToRGB comes first because a system colour such as clWindowText is an index and holds no
// channels. Then the outer bytes change places: 0x0000FF, red as a TColor, becomes 0xFF0000.
UInt32 Rgb(TColor C) {
  const TColorRef R = ColorToRGB(C);
  // TColor is 0x00BBGGRR, the screen 0x00RRGGBB.
  return ((R & 0xFF) << 16) | (R & 0xFF00) | ((R >> 16) & 0xFF);
}

// The weights 77, 150 and 29 add up to 256, so the shift by 8 brings the sum back to 0..255. White
// gives 255, pure red 76.
Integer Luminance(UInt32 P) { return (77 * ((P >> 16) & 0xFF) + 150 * ((P >> 8) & 0xFF) + 29 * (P & 0xFF)) >> 8; }

// A form with a planner control (a day, a week and a month view over a data
// source) and a calendar picker bound to it, the picker sized in whole
// calendars once the test chose its locale.
class CalendarPickerTest : public test::SizableFormTest {
 protected:
  void SetUp() override {
    SizableFormTest::SetUp();
    // The planner's views take the first weekday as they are made.
    SetUserDefaultLCID(EnglishUK);
    Form->SetBounds(20, 20, 1100, 760);
    ProcessPendingMessages();
    Source = new TPlannerDataSourceVx(Form);
    Control = new TPlannerControlVx(Form);
    Control->SetParent(Form);
    Control->SetBounds(0, 0, 420, 600);
    Control->SetPlannerDataSource(Source);
    DayView = Control->CreatePlannerGrid(TPlannerDayViewVx::StaticClass(), Form);
    WeekView = Control->CreatePlannerGrid(TPlannerWeekViewVx::StaticClass(), Form);
    MonthView = Control->CreatePlannerGrid(TPlannerMonthViewVx::StaticClass(), Form);
    // The day view stays active unless a test switches it, so by default the planner covers a
    // single day.
    Control->SetActivePlannerView(DayView);
    ProcessPendingMessages();
  }

  // The default locale does not belong to the form and outlives it. Without putting it back, the
  // next test in the process would begin with weeks from Monday.
  void TearDown() override {
    SizableFormTest::TearDown();
    SetUserDefaultLCID(EnglishUS);
  }

  // The picker at (440, 10) with room for Cols x Rows calendars and no
  // today label unless asked; the planner on Day.
  // Locale 0 keeps the one set.
  void Open(TDateTime Day, Integer Cols = 1, Integer Rows = 1, LCID Locale = EnglishUK, bool TodayLabel = false) {
    // The locale comes before the picker, so its calendars are made under it. A change made later
    // reaches a calendar through WM_SETTINGCHANGE.
    if (Locale != 0) SetUserDefaultLCID(Locale);
    Control->SetCurrentTime(Day);
    Picker = new TPlannerCalendarPickerVx(Form);
    Picker->SetName("Picker1");
    // Leaving out pcpoShowRefToTodayVx takes the label away, and SizeFor then reserves no band for
    // it.
    if (!TodayLabel) Picker->SetOptions(TPlannerCalendarPickerOptionsVx{pcpoHighlightHolidaysVx, pcpoHighlightTodayVx});
    Picker->SetParent(Form);
    // These bounds are provisional. The suggested sizes that SizeFor measures are real once there
    // is a window, so the picker needs its parent first and gets its final size last.
    Picker->SetBounds(440, 10, 300, 300);
    Picker->SetPlannerControl(Control);
    ProcessPendingMessages();
    SizeFor(Cols, Rows);
  }

  // Makes the client area hold Cols x Rows calendars plus a few spare pixels, too few for another
  // calendar, so the picker's own count has to come out as Cols x Rows.
  void SizeFor(Integer Cols, Integer Rows) {
    const Integer VW = Picker->CalendarView(0)->SuggestedWidth();
    const Integer VH = Picker->CalendarView(0)->SuggestedHeight();
    // Bounds include the border while calendars are laid out in the client area, so the difference
    // between the two is added back.
    const Integer BW = Picker->Width() - Picker->ClientWidth(), BH = Picker->Height() - Picker->ClientHeight();
    Integer Band = 0;
    if (Picker->Options().Contains(pcpoShowRefToTodayVx)) {
      Integer W = 0, H = 0;
      Picker->TodayInfoLabel()->GetAutoSize(W, H);
      // The label takes its height and two thirds more: 15 pixels high makes a band of 15 + 5 * 2
      // = 25.
      Band = H + (H / 3) * 2;
    }
    Picker->SetBounds(440, 10, Cols * VW + BW + 6, Rows * VH + Band + BH + 4);
    ProcessPendingMessages();
  }

  // Asks the picker again at each use, as the number of calendars changes with its size.
  TCustomCalendarMonthViewVx* Cal(Integer I) { return Picker->CalendarView(I); }

  TPoint ScreenOf(TControl* C, const TRect& R) {
    return C->ClientToScreen(TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
  }
  // Goes from the date to its grid cell and on to the cell's centre on the screen, because the
  // headless mouse takes screen coordinates. Day has to lie within the grid that V shows.
  TPoint CellPoint(TCustomCalendarMonthViewVx* V, TDateTime Day) {
    const TGridCoord C = V->DateToCell(Day);
    return ScreenOf(V, V->CellRect(C.X, C.Y, false, false));
  }
  TPoint ButtonPoint(TControl* B) { return B->ClientToScreen(TPoint(B->Width() / 2, B->Height() / 2)); }

  // Far enough apart on the clock that two clicks never make a double click.
  void Click(const TPoint& P) {
    Advance(1000);
    Headless->MouseDown(bmbLeft, P);
    ProcessPendingMessages();
    Headless->MouseUp(bmbLeft, P);
    ProcessPendingMessages();
  }
  // Timers run on the virtual clock, so 400 ms pass at once and an interval can be hit to the
  // millisecond. The messages that follow are handled before the call returns.
  void Advance(UInt64 Ms) {
    Headless->AdvanceClock(Ms);
    ProcessPendingMessages();
  }
  // Everything again, the calendars (child windows) included.
  void Repaint() {
    // There is no picker before Open, nor after a test has deleted it and cleared the pointer.
    if (Picker) Picker->InvalidateControls();
    Form->Repaint();
    ProcessPendingMessages();
  }

  TPlannerDataItemVx* AddItem(TDateTime Start, TDateTime End) {
    return test::AddPlannerItem(Source, Start, End, nullptr, "Item");
  }

  // The screen pixels of the inner part of Day's cell (its frame left out).
  std::vector<UInt32> CellPixels(TCustomCalendarMonthViewVx* V, TDateTime Day) {
    const TGridCoord C = V->DateToCell(Day);
    const TRect R = V->CellRect(C.X, C.Y, false, false);
    std::vector<UInt32> Result;
    for (Integer Y = R.Top + 1; Y < R.Bottom - 1; ++Y)
      for (Integer X = R.Left + 1; X < R.Right - 1; ++X) {
        const TPoint S = V->ClientToScreen(TPoint(X, Y));
        Result.push_back(Headless->ScreenPixel(S.X, S.Y));
      }
    return Result;
  }
  // Counts the pixels that differ from the picker's back colour. That measures the digits just
  // where the cell has this background, so the callers pick days that are not selected.
  Integer InkOf(TCustomCalendarMonthViewVx* V, TDateTime Day) {
    const UInt32 Back = Rgb(Picker->GetBackColor());
    Integer N = 0;
    for (UInt32 P : CellPixels(V, Day)) N += P != Back;
    return N;
  }
  // Dark text on a light cell pulls the result towards 0, grey text stays higher. The tests accept
  // black below 60 and grey above 80, and the gap between keeps the two apart.
  Integer DarkestOf(TCustomCalendarMonthViewVx* V, TDateTime Day) {
    Integer L = 255;
    for (UInt32 P : CellPixels(V, Day)) L = std::min(L, Luminance(P));
    return L;
  }

  // The pointers own nothing: the form owns the components and frees them. A test that deletes one
  // earlier sets the pointer to null.
  TPlannerDataSourceVx* Source = nullptr;
  TPlannerControlVx* Control = nullptr;
  TCustomPlannerViewVx* DayView = nullptr;
  TCustomPlannerViewVx* WeekView = nullptr;
  TCustomPlannerViewVx* MonthView = nullptr;
  TPlannerCalendarPickerVx* Picker = nullptr;
};

// ---------------------------------------------------------------- layout

struct TLayoutCase {
  Integer Cols, Rows;
  Integer Count;
  // Indexes of the calendars whose button shows, one list for each direction.
  std::vector<Integer> WithBack, WithForward;
};

// With two rows the forward button stands at the end of the first row, on calendar 1, and not on
// calendar 3, which shows the latest month.
TEST_F(CalendarPickerTest, AsManyCalendarsAsFitWithButtonsOnTheFirstAndTheLastOfTheFirstRow) {
  const TLayoutCase Cases[] = {
      {1, 1, 1, {0}, {0}},
      {2, 1, 2, {0}, {1}},
      {3, 1, 3, {0}, {2}},
      {2, 2, 4, {0}, {1}},
  };
  Open(At(2027, 3, 10));
  for (const TLayoutCase& Case : Cases) {
    // The same picker is resized from case to case. The planner's day stays in the first month, so
    // the months start at March whatever the count.
    SizeFor(Case.Cols, Case.Rows);
    ASSERT_EQ(Picker->CalendarViewCount(), Case.Count) << Case.Cols << "x" << Case.Rows;
    EXPECT_EQ(Picker->CalsInRow(), Case.Cols);
    for (Integer I = 0; I < Case.Count; ++I) {
      const bool Back = std::find(Case.WithBack.begin(), Case.WithBack.end(), I) != Case.WithBack.end();
      const bool Forward = std::find(Case.WithForward.begin(), Case.WithForward.end(), I) != Case.WithForward.end();
      EXPECT_EQ(Cal(I)->BackButton()->Visible(), Back) << Case.Cols << "x" << Case.Rows << " calendar " << I;
      EXPECT_EQ(Cal(I)->ForwardButton()->Visible(), Forward) << Case.Cols << "x" << Case.Rows << " calendar " << I;
      // Months run on through the rows: in the 2x2 layout calendar 2 opens the second row and
      // shows May.
      EXPECT_EQ(Cal(I)->GetMonth(), IncMonth(EncodeDate(2027, 3, 1), I)) << "calendar " << I;
      EXPECT_TRUE(Cal(I)->Visible());
    }
  }
  // Side by side: the second calendar right of the first, on its row.
  SizeFor(2, 1);
  EXPECT_EQ(Cal(1)->Top(), Cal(0)->Top());
  EXPECT_GE(Cal(1)->Left(), Cal(0)->Left() + Cal(0)->Width());
}

// The kind of a button is not the direction it pages in: the back button carries cmpkNextMonthVx,
// the forward button cmpkPriorMonthVx. Code that takes Kind() for the direction would page the
// wrong way.
TEST_F(CalendarPickerTest, TheButtonKindsRunOppositeToTheirMovement) {
  Open(At(2027, 3, 10), 2, 1);
  EXPECT_EQ(Cal(0)->BackButton()->Kind(), cmpkNextMonthVx);
  EXPECT_EQ(Cal(1)->ForwardButton()->Kind(), cmpkPriorMonthVx);
  // In a row of two, calendar 0 hides its forward button, which keeps its place on the right all
  // the same.
  EXPECT_LT(Cal(0)->BackButton()->Left(), Cal(0)->ForwardButton()->Left());
  Repaint();
  // The glyph's dark pixels per column: a triangle pointing left grows to
  // the right, one pointing right shrinks.
  const auto Columns = [&](TControl* B) {
    std::vector<Integer> Ink;
    for (Integer X = 0; X < B->Width(); ++X) {
      Integer N = 0;
      for (Integer Y = 0; Y < B->Height(); ++Y) {
        const TPoint S = B->ClientToScreen(TPoint(X, Y));
        N += Luminance(Headless->ScreenPixel(S.X, S.Y)) < 100;
      }
      // Columns without dark pixels are left out, so the first and last entries belong to the
      // glyph itself and not to the margin around it.
      if (N > 0) Ink.push_back(N);
    }
    return Ink;
  };
  const std::vector<Integer> Back = Columns(Cal(0)->BackButton());
  const std::vector<Integer> Forward = Columns(Cal(1)->ForwardButton());
  // Fewer than two columns have no slope to compare, and front() of an empty vector is undefined.
  ASSERT_GE(Back.size(), 2u);
  ASSERT_GE(Forward.size(), 2u);
  EXPECT_LT(Back.front(), Back.back()) << "the back button points left";
  EXPECT_GT(Forward.front(), Forward.back()) << "the forward button points right";
}

// ---------------------------------------------------------------- the buttons

struct TButtonCase {
  TDateTime Day;
  bool Forward;
  // Month is the month shown after the click, PlannerDay the date to which the planner was
  // dragged.
  TDateTime Month, PlannerDay;
};

// The planner's date moves by a month together with the calendar, and a day missing in the new
// month becomes its last: 31 January goes to 28 February in 2027 and to the 29th in 2028. Going
// back from January crosses into the year before.
TEST_F(CalendarPickerTest, AMonthButtonMovesTheMonthAndDragsThePlannersDateWithTheDayClamped) {
  const TButtonCase Cases[] = {
      {At(2027, 1, 31), true, At(2027, 2, 1), At(2027, 2, 28)},
      {At(2028, 1, 31), true, At(2028, 2, 1), At(2028, 2, 29)},
      {At(2027, 3, 31), false, At(2027, 2, 1), At(2027, 2, 28)},
      {At(2027, 3, 15), true, At(2027, 4, 1), At(2027, 4, 15)},
      {At(2027, 1, 15), false, At(2026, 12, 1), At(2026, 12, 15)},
  };
  Open(Cases[0].Day);
  for (const TButtonCase& Case : Cases) {
    // With a single calendar the planner's month is the one shown, so setting the date also turns
    // the calendar back from where the previous case left it. The assert confirms this before the
    // click.
    Control->SetCurrentTime(Case.Day);
    ProcessPendingMessages();
    ASSERT_EQ(Picker->CalendarViewCount(), 1);
    ASSERT_EQ(Cal(0)->GetMonth(), StartOfTheMonth(Case.Day));
    Click(ButtonPoint(Case.Forward ? Cal(0)->ForwardButton() : Cal(0)->BackButton()));
    EXPECT_EQ(Cal(0)->GetMonth(), Case.Month) << DateToStr(Case.Day);
    EXPECT_EQ(DateOf(Control->CurrentTime()), Case.PlannerDay) << DateToStr(Case.Day);
    EXPECT_EQ(DateOf(Picker->Date()), Case.PlannerDay);
  }
}

// The press itself moves one month, the first repeat follows 400 ms later and the next ones 100 ms
// apart: 700 ms after the press five months have gone by.
TEST_F(CalendarPickerTest, HoldingTheForwardButtonRepeatsAfter400ThenEvery100Milliseconds) {
  Open(At(2027, 1, 10));
  const TDateTime Start = Cal(0)->GetMonth();
  // Counts months across year ends: from January 2027 to February 2028 is 12 + 1 = 13.
  const auto MonthsOn = [&] {
    Word Y0, M0, D0, Y1, M1, D1;
    DecodeDate(Start, Y0, M0, D0);
    DecodeDate(Cal(0)->GetMonth(), Y1, M1, D1);
    return (Y1 - Y0) * 12 + (M1 - M0);
  };
  const TPoint P = ButtonPoint(Cal(0)->ForwardButton());
  // Pressed directly and not through Click, as the button has to stay down while the clock runs.
  Headless->MouseDown(bmbLeft, P);
  ProcessPendingMessages();
  EXPECT_EQ(MonthsOn(), 1) << "one month at the press";
  Advance(399);
  EXPECT_EQ(MonthsOn(), 1);
  Advance(1);
  EXPECT_EQ(MonthsOn(), 2) << "one after 400 ms";
  for (Integer Expected : {3, 4, 5}) {
    Advance(100);
    EXPECT_EQ(MonthsOn(), Expected) << "then one every 100 ms";
  }
  Headless->MouseUp(bmbLeft, P);
  ProcessPendingMessages();
  // Half a second would be room for more repeats if the timer were still running, so an unchanged
  // count shows that the release stopped it.
  Advance(500);
  EXPECT_EQ(MonthsOn(), 5) << "the release stops it";
  EXPECT_EQ(StartOfTheMonth(Control->CurrentTime()), Cal(0)->GetMonth()) << "the planner's date came along";
}

// ---------------------------------------------------------------- following the planner

struct TFollowCase {
  TDateTime PlannerDay;
  TDateTime FirstMonth;
};

// The cases depend on their order, because each starts from the months the one before left. After
// 2 April the picker still shows March and April; 3 May shifts it by a single month to April and
// May; 7 February then pulls it back to February and March.
TEST_F(CalendarPickerTest, TheMonthsFollowThePlannersDateWhenItLeavesThem) {
  const TFollowCase Cases[] = {
      {At(2027, 3, 20), At(2027, 3, 1)},  // inside: nothing moves
      {At(2027, 4, 2), At(2027, 3, 1)},   // in the second month: nothing moves
      {At(2027, 5, 3), At(2027, 4, 1)},   // after the last: it becomes the last
      {At(2027, 2, 7), At(2027, 2, 1)},   // before the first: it becomes the first
      {At(2026, 11, 30), At(2026, 11, 1)},
  };
  Open(At(2027, 3, 10), 2, 1);
  for (const TFollowCase& Case : Cases) {
    Control->SetCurrentTime(Case.PlannerDay);
    ProcessPendingMessages();
    EXPECT_EQ(Picker->StartMonth(), Case.FirstMonth) << DateToStr(Case.PlannerDay);
    EXPECT_EQ(Cal(0)->GetMonth(), Case.FirstMonth);
    EXPECT_EQ(Cal(1)->GetMonth(), IncMonth(Case.FirstMonth, 1));
    // Following goes one way here: the months move to the planner's date, and the date itself must
    // stay as it was set.
    EXPECT_EQ(DateOf(Control->CurrentTime()), Case.PlannerDay) << "the planner keeps its own date";
    TDateTime S = 0, E = 0;
    Picker->GetViewPeriod(S, E);
    EXPECT_EQ(S, Case.FirstMonth);
    // The period's end is exclusive: with April and May shown it is 1 June.
    EXPECT_EQ(E, IncMonth(Case.FirstMonth, 2));
  }
}

TEST_F(CalendarPickerTest, TheShownMonthsAreLoadedThroughThePlanner) {
  std::vector<std::pair<TDateTime, TDateTime>> Loads;
  // The handler records the period it is asked for and leaves the two dates it could change alone.
  Source->SetOnLoadDataForPeriod([&](TPlannerDataSourceVx*, TDateTime S, TDateTime F, TDateTime, TDateTime&,
                                     TDateTime&) { Loads.push_back({S, F}); });
  // The handler and the reset come before Open, so that the loads caused by opening the picker are
  // recorded.
  Source->ResetAutoLoadProcess();
  Open(At(2027, 3, 10), 2, 1);
  ASSERT_FALSE(Loads.empty());
  // The comparisons leave room for a wider load. What counts is that March and April are both
  // inside, up to the exclusive end of 1 May.
  EXPECT_LE(Source->LoadedStartDate(), At(2027, 3, 1));
  EXPECT_GE(Source->LoadedFinishDate(), At(2027, 5, 1)) << "both months, not only the planner's day";
  // Paging on loads the new month.
  Click(ButtonPoint(Cal(1)->ForwardButton()));
  // Paging shows April and May, so the loaded window has to reach 1 June.
  EXPECT_GE(Source->LoadedFinishDate(), At(2027, 6, 1));
  EXPECT_EQ(Picker->ViewPeriodStart(), At(2027, 4, 1));
  EXPECT_EQ(Picker->ViewPeriodFinish(), At(2027, 6, 1));
}

// ---------------------------------------------------------------- locale

struct TLocaleCase {
  LCID Locale;
  TDateTime Month;
  // The date in the first column of the first date row, even where that row is painted empty.
  TDateTime GridStart;
  const char* FirstDayOfWeek = nullptr;  // 0 Monday .. 6 Sunday, over the locale's
};

// A month that opens on the first weekday gets an empty week above it when weeks run from Sunday
// or Saturday, but none when they run from Monday: 1 June 2026 is then the start of the grid
// itself.
TEST_F(CalendarPickerTest, TheGridStartsOnTheLocalesFirstWeekday) {
  const TLocaleCase Cases[] = {
      {EnglishUS, At(2026, 2, 1), At(2026, 1, 25)},   // starts on Sunday: a whole empty week
      {EnglishUS, At(2026, 3, 1), At(2026, 2, 22)},   // likewise
      {EnglishUS, At(2026, 4, 1), At(2026, 3, 29)},   // a Wednesday: the Sunday before
      {EnglishUK, At(2026, 6, 1), At(2026, 6, 1)},    // Monday first, starting on a Monday
      {EnglishUK, At(2026, 2, 1), At(2026, 1, 26)},
      // Weeks from Saturday: a month starting on Sunday begins on the
      // Saturday before, not with a stray empty week.
      {EnglishUK, At(2026, 2, 1), At(2026, 1, 31), "5"},
      {EnglishUK, At(2026, 8, 1), At(2026, 7, 25), "5"},  // starts on Saturday: a whole empty week
      {EnglishUK, At(2026, 4, 1), At(2026, 3, 31), "1"},  // weeks from Tuesday, a Wednesday the first
  };
  for (const TLocaleCase& Case : Cases) {
    SetUserDefaultLCID(Case.Locale);
    // The override has to come after the locale it changes and before the picker is made. Open
    // gets 0 below, as it would otherwise set a locale again.
    if (Case.FirstDayOfWeek) SetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_IFIRSTDAYOFWEEK, Case.FirstDayOfWeek);
    // Nine days after the first is the tenth. It lies below the first date row, so the planner's
    // selected day puts no colour into the row checked for emptiness.
    Open(Case.Month + 9, 1, 1, 0);
    TCustomCalendarMonthViewVx* V = Cal(0);
    EXPECT_EQ(V->StartDate(), Case.GridStart) << DateToStr(Case.Month);
    // Dates begin in column 1 and row 2 of the grid.
    EXPECT_EQ(V->CellToDate(1, 2), Case.GridStart);
    // The first date row lies wholly before the month: 25 January + 7 is 1 February, so nothing of
    // February 2026 is in it.
    const bool EmptyWeek = Case.GridStart + 7 <= Case.Month;
    // Days of the month before cannot be selected. With weeks from Monday, February 2026 starts
    // its grid on 26 January, and of the first row just column 7, Sunday the 1st, is allowed.
    for (Integer C = 1; C <= 7; ++C) EXPECT_EQ(V->SelectCell(C, 2), !EmptyWeek && V->CellToDate(C, 2) >= Case.Month);
    if (EmptyWeek) {
      // Nothing but the back colour in the first date row.
      Repaint();
      for (Integer C = 1; C <= 7; ++C) EXPECT_EQ(InkOf(V, V->CellToDate(C, 2)), 0) << "column " << C;
      EXPECT_GT(InkOf(V, Case.Month), 0);
    }
    // Open creates a new component called Picker1 on the same form, and names have to be unique
    // within an owner, so the old one goes first.
    delete Picker;
    Picker = nullptr;
  }
}

TEST_F(CalendarPickerTest, ASettingChangeReReadsTheFirstWeekday) {
  Open(At(2026, 2, 10), 1, 1, EnglishUK);
  EXPECT_EQ(Cal(0)->StartDate(), At(2026, 1, 26));
  SetUserDefaultLCID(EnglishUS);
  // Sent straight to the calendar's window, as a new default locale by itself is no message to it.
  SendMessage(Cal(0)->Handle(), WM_SETTINGCHANGE, 0, 0);
  ProcessPendingMessages();
  // Weekdays count from Monday as 0, so 6 is Sunday.
  EXPECT_EQ(Cal(0)->FirstWeekDayNum(), 6);
  EXPECT_EQ(Cal(0)->StartDate(), At(2026, 1, 25));
  // The selected cell has to move along with the grid: 10 February 2026 is a Tuesday, in column 2
  // with weeks from Monday and in column 3 with weeks from Sunday.
  EXPECT_EQ(Cal(0)->DateToCell(At(2026, 2, 10)), (TGridCoord{Cal(0)->Col(), Cal(0)->Row()}));
}

TEST_F(CalendarPickerTest, WithoutAWindowTheSuggestedSizesAre100) {
  // Without an owner the test frees the picker itself, and without a parent there is no window in
  // which to measure text. The sizes then stay at 100, even for two calendars.
  std::unique_ptr<TPlannerCalendarPickerVx> Alone(new TPlannerCalendarPickerVx(nullptr));
  EXPECT_EQ(Alone->SuggestedWidth(2), 100);
  EXPECT_EQ(Alone->SuggestedHeight(2), 100);
  EXPECT_EQ(Alone->CalendarViewCount(), 1);
  EXPECT_EQ(Alone->CalendarView(0)->SuggestedWidth(), 100);
  // Alone it pages through months by itself.
  const TDateTime Month = Alone->CalendarView(0)->GetMonth();
  // A positive count scrolls forward, in months.
  Alone->Scroll(2);
  EXPECT_EQ(Alone->CalendarView(0)->GetMonth(), IncMonth(Month, 2));
}

// ---------------------------------------------------------------- mouse, wheel and keys

TEST_F(CalendarPickerTest, ClickingADayMovesThePlannerThereAndAnotherMonthsDayDoesNothing) {
  Open(At(2027, 3, 10), 1, 1);
  Click(CellPoint(Cal(0), At(2027, 3, 24)));
  EXPECT_EQ(DateOf(Control->CurrentTime()), At(2027, 3, 24));
  EXPECT_EQ(Cal(0)->DateToCell(At(2027, 3, 24)).X, Cal(0)->Col());
  // 31 March 2027 is a Wednesday, so 2 April falls into the same grid row as the last days of
  // March. A click there must not turn the page.
  Click(CellPoint(Cal(0), At(2027, 4, 2)));
  EXPECT_EQ(DateOf(Control->CurrentTime()), At(2027, 3, 24));
}

struct TWheelCase {
  Integer View;  // 0 day, 1 week, 2 month
  // One notch of the wheel is 120; turning it down gives a negative value and moves forward in
  // time.
  Integer Delta;
  TDateTime Expected;
};

// The step comes from the active planner view: a notch is a day, a week or a month. From 10 March
// a notch down leads to the 11th, the 17th or 10 April.
TEST_F(CalendarPickerTest, TheWheelMovesThePlannerByItsCoverageType) {
  const TWheelCase Cases[] = {
      {0, -120, At(2027, 3, 11)},  // wheel down in day mode: one day on
      {0, 120, At(2027, 3, 9)},
      {1, -120, At(2027, 3, 17)},
      {1, 120, At(2027, 3, 3)},
      {2, -120, At(2027, 4, 10)},
      {2, 120, At(2027, 2, 10)},
  };
  Open(At(2027, 3, 10), 1, 1);
  for (const TWheelCase& Case : Cases) {
    TCustomPlannerViewVx* Views[] = {DayView, WeekView, MonthView};
    Control->SetActivePlannerView(Views[Case.View]);
    // The previous case moved the date, so it is put back; the expected dates all count from 10
    // March.
    Control->SetCurrentTime(At(2027, 3, 10));
    ProcessPendingMessages();
    // The wheel goes to the focused window: the calendar, clicked on the planner's day.
    Click(CellPoint(Cal(0), At(2027, 3, 10)));
    ASSERT_TRUE(Cal(0)->Focused());
    // The pointer rests on the 18th while the results count from the 10th: the wheel moves the
    // planner's date and takes no notice of the day below the pointer.
    Headless->Wheel(Case.Delta, CellPoint(Cal(0), At(2027, 3, 18)));
    ProcessPendingMessages();
    EXPECT_EQ(DateOf(Control->CurrentTime()), Case.Expected) << Case.View << " " << Case.Delta;
  }
}

struct TKeyCase {
  Word Key;
  TDateTime Expected;
};

// Left and right move a day, up and down a week. VK_NEXT and VK_PRIOR, the page keys, move a month
// and take the calendar along.
TEST_F(CalendarPickerTest, KeysInACalendarMoveThePlanner) {
  const TKeyCase Cases[] = {
      {VK_RIGHT, At(2027, 3, 11)}, {VK_LEFT, At(2027, 3, 9)},  {VK_DOWN, At(2027, 3, 17)},
      {VK_UP, At(2027, 3, 3)},     {VK_NEXT, At(2027, 4, 10)}, {VK_PRIOR, At(2027, 2, 10)},
  };
  Open(At(2027, 3, 10), 1, 1);
  for (const TKeyCase& Case : Cases) {
    // Starting from the 12th makes the click on the 10th a real change. It also brings March back
    // after a page key has shown April, when the cell of 10 March could not be clicked.
    Control->SetCurrentTime(At(2027, 3, 12));
    ProcessPendingMessages();
    Click(CellPoint(Cal(0), At(2027, 3, 10)));
    ASSERT_TRUE(Cal(0)->Focused());
    ASSERT_EQ(DateOf(Control->CurrentTime()), At(2027, 3, 10));
    Headless->KeyDown(Case.Key);
    Headless->KeyUp(Case.Key);
    ProcessPendingMessages();
    EXPECT_EQ(DateOf(Control->CurrentTime()), Case.Expected) << Case.Key;
    EXPECT_EQ(Cal(0)->GetMonth(), StartOfTheMonth(Case.Expected));
  }
}

TEST_F(CalendarPickerTest, WithoutAPlannerTheButtonsOnlyPageAndNothingIsHighlighted) {
  Open(At(2027, 3, 10), 1, 1);
  Picker->SetPlannerControl(nullptr);
  const TDateTime Month = Cal(0)->GetMonth();
  Click(ButtonPoint(Cal(0)->ForwardButton()));
  EXPECT_EQ(Cal(0)->GetMonth(), IncMonth(Month, 1));
  EXPECT_EQ(DateOf(Control->CurrentTime()), At(2027, 3, 10));
  // 10 April is where the planner's date would have been dragged, had the control still been
  // bound.
  EXPECT_FALSE(Cal(0)->IsDateSelected(At(2027, 4, 10)));
}

TEST_F(CalendarPickerTest, TheTodayLabelMovesThePlannerToToday) {
  // A month in 2020 is far from today, so a label that did nothing would be noticed. The last
  // argument keeps the label, which the other tests leave out.
  Open(At(2020, 3, 10), 1, 1, EnglishUK, true);
  ASSERT_TRUE(Picker->TodayInfoLabel()->Visible());
  EXPECT_GE(Picker->TodayInfoLabel()->Top(), Cal(0)->Top() + Cal(0)->Height());
  Click(ButtonPoint(Picker->TodayInfoLabel()));
  EXPECT_EQ(DateOf(Control->CurrentTime()), Today());
  EXPECT_EQ(Cal(0)->GetMonth(), StartOfTheMonth(Today()));
}

TEST_F(CalendarPickerTest, AFreedPlannerLeavesThePicker) {
  Open(At(2027, 3, 10), 1, 1);
  // The picker has to let go of the planner while it is being destroyed; otherwise the click below
  // would work on a freed control.
  delete Control;
  Control = nullptr;
  EXPECT_EQ(Picker->PlannerControl(), nullptr);
  Click(ButtonPoint(Cal(0)->ForwardButton()));
  EXPECT_EQ(Cal(0)->GetMonth(), At(2027, 4, 1));
}

// ---------------------------------------------------------------- plan marks and selection

struct TMarkCase {
  TDateTime Start, End;
  std::vector<Word> Marked;  // days of March 2027
};

// The end is exclusive, with one exception: an item of zero length still marks its start day. From
// 23:00 on the 7th to 1:00 on the 8th marks both days, although it lasts two hours.
TEST_F(CalendarPickerTest, AnItemMarksTheDaysThatBeginBeforeItsEnd) {
  const TMarkCase Cases[] = {
      {At(2027, 3, 3, 10), At(2027, 3, 5), {3, 4}},  // an end at midnight leaves the 5th alone
      {At(2027, 3, 10, 9), At(2027, 3, 10, 9), {10}},  // zero length: its start day
      {At(2027, 3, 7, 23), At(2027, 3, 8, 1), {7, 8}},
      {At(2027, 3, 12), At(2027, 3, 13), {12}},
      {At(2027, 2, 27, 12), At(2027, 3, 2), {1}},  // from the month before
  };
  Open(At(2027, 3, 20), 1, 1);
  for (const TMarkCase& Case : Cases) {
    // Marks of the previous case would add to this one, so the source is emptied first.
    Source->ClearItems();
    AddItem(Case.Start, Case.End);
    TCustomCalendarMonthViewVx* V = Cal(0);
    std::vector<Word> Marked;
    // Each day of the month is asked and the whole list compared, so a day too many fails just as
    // a missing one does.
    for (Word D = 1; D <= 31; ++D) {
      const TGridCoord C = V->DateToCell(At(2027, 3, D));
      if (V->CellHasPlanEvents(C.X, C.Y)) Marked.push_back(D);
    }
    EXPECT_EQ(Marked, Case.Marked) << DateTimeToStr(Case.Start) << " - " << DateTimeToStr(Case.End);
  }
}

TEST_F(CalendarPickerTest, TheHighlightFollowsThePlannersPeriod) {
  Open(At(2027, 3, 10), 1, 1);  // a Wednesday; weeks from Monday
  TCustomCalendarMonthViewVx* V = Cal(0);
  struct TCase {
    TCustomPlannerViewVx* View;
    TDateTime First, Last;
  };
  // For the month view the highlight spans 42 days, six whole weeks from the start of the grid, so
  // it takes in days of the neighbouring months too.
  const TCase Cases[] = {{DayView, At(2027, 3, 10), At(2027, 3, 10)},
                         {WeekView, At(2027, 3, 8), At(2027, 3, 14)},
                         {MonthView, V->StartDate(), V->StartDate() + 41}};
  for (const TCase& Case : Cases) {
    Control->SetActivePlannerView(Case.View);
    Control->SetCurrentTime(At(2027, 3, 10));
    ProcessPendingMessages();
    // Runs over the whole grid up to its exclusive end, so days highlighted outside the period
    // fail as well.
    for (TDateTime D = V->StartDate(); D < V->GetEndDate(); D += 1)
      EXPECT_EQ(V->IsDateSelected(D), D >= Case.First && D <= Case.Last) << DateToStr(D);
  }
}

// ---------------------------------------------------------------- painting

TEST_F(CalendarPickerTest, DaysWithPlanItemsAreDrawnBold) {
  // Bold is detected by ink: the same digit, painted before and after the item is added, has to
  // cover more pixels. The planner stands on the 20th so that the 9th is not selected and keeps
  // its plain background.
  Open(At(2027, 3, 20), 1, 1);
  Repaint();
  const Integer Plain = InkOf(Cal(0), At(2027, 3, 9));
  ASSERT_GT(Plain, 0);
  AddItem(At(2027, 3, 9, 10), At(2027, 3, 9, 11));
  Repaint();
  EXPECT_GT(InkOf(Cal(0), At(2027, 3, 9)), Plain);
  const TGridCoord C = Cal(0)->DateToCell(At(2027, 3, 9));
  EXPECT_TRUE(Cal(0)->CellHasPlanEvents(C.X, C.Y));
}

TEST_F(CalendarPickerTest, DaysOutsideTheLoadedWindowAreGrey) {
  Open(At(2027, 3, 22), 1, 1);
  Repaint();
  // Tuesday the 9th and Tuesday the 16th, both working days and not selected.
  EXPECT_LT(DarkestOf(Cal(0), At(2027, 3, 9)), 60) << "no loaded window: no day is grey";
  EXPECT_LT(DarkestOf(Cal(0), At(2027, 3, 16)), 60);
  // The window is set directly on the source, and its start falls between the two days compared:
  // the 9th is outside, the 16th inside.
  Source->SetLoadedStartDate(At(2027, 3, 15));
  Source->SetLoadedFinishDate(At(2027, 4, 15));
  Picker->InvalidateControls();
  Repaint();
  EXPECT_GT(DarkestOf(Cal(0), At(2027, 3, 9)), 80) << "before the window";
  EXPECT_LT(DarkestOf(Cal(0), At(2027, 3, 16)), 60) << "inside it";
}

TEST_F(CalendarPickerTest, TodayHasAFrameInTheTodayColour) {
  const TDateTime Now = Today();
  // Another day of today's month is the planner's, so today is not selected.
  const TDateTime Other = DayOf(Now) == 1 ? Now + 1 : Now - 1;
  Open(Other, 1, 1);
  const UInt32 Frame = Rgb(Control->GetActualDrawStyle()->GetActlTodayFrameColor());
  // Reads the top left pixel of the cell, which belongs to the frame and is left out by
  // CellPixels.
  const auto CornerOf = [&](TDateTime D) {
    const TGridCoord C = Cal(0)->DateToCell(D);
    const TRect R = Cal(0)->CellRect(C.X, C.Y, false, false);
    const TPoint S = Cal(0)->ClientToScreen(TPoint(R.Left, R.Top));
    return Headless->ScreenPixel(S.X, S.Y);
  };
  Repaint();
  EXPECT_EQ(CornerOf(Now), Frame);
  EXPECT_NE(CornerOf(Other), Frame);
  Picker->SetOptions(TPlannerCalendarPickerOptionsVx{pcpoHighlightHolidaysVx});
  Repaint();
  EXPECT_NE(CornerOf(Now), Frame) << "without the option no frame";
}

TEST_F(CalendarPickerTest, NormalTextIsTheWindowTextColourNotTheBackground) {
  TPlannerCalendarPickerDrawStyleVx* Style = PlannerCalendarPickerDrawStyleVx();
  EXPECT_EQ(Style->GetNormalCellFontColor(), CheckSysColor(clWindowText));
  // Two different system colour values can stand for the same colour, so both are resolved before
  // they are compared.
  EXPECT_NE(ColorToRGB(Style->GetNormalCellFontColor()), ColorToRGB(Style->GetControlBackColor()));
  Open(At(2027, 3, 22), 1, 1);
  Repaint();
  EXPECT_LT(DarkestOf(Cal(0), At(2027, 3, 10)), 60) << "the digits show";
}

// A style that paints every picker on green.
class TGreenPickerStyle : public TPlannerCalendarPickerDrawStyleVx {
 public:
  TColor GetControlBackColor() override { return clLime; }
};

TEST_F(CalendarPickerTest, TheDrawStyleIsReplaceableAsAWhole) {
  Open(At(2027, 3, 22), 1, 1);
  // The setter returns the style it replaces, and with it the duty to free it. The style serves
  // every picker, so the old one has to be put back before the test ends or later tests would
  // paint on green.
  TPlannerCalendarPickerDrawStyleVx* Old = SetPlannerCalendarPickerDrawStyleVx(new TGreenPickerStyle);
  ASSERT_NE(Old, nullptr);
  Repaint();
  const TGridCoord C = Cal(0)->DateToCell(At(2027, 3, 10));
  const TRect R = Cal(0)->CellRect(C.X, C.Y, false, false);
  // One pixel inside the corner is past the frame and still clear of the digits, so it shows the
  // background.
  const TPoint S = Cal(0)->ClientToScreen(TPoint(R.Left + 1, R.Top + 1));
  EXPECT_EQ(Headless->ScreenPixel(S.X, S.Y), Rgb(clLime));
  // The inner call puts the old style back and returns the green one, which is no longer in use
  // when it is deleted.
  delete SetPlannerCalendarPickerDrawStyleVx(Old);
  Repaint();
  EXPECT_NE(Headless->ScreenPixel(S.X, S.Y), Rgb(clLime));
}

TEST_F(CalendarPickerTest, TheDrawStyleColours) {
  // A style of its own on the stack, so the changed holiday colour does not reach the one the
  // pickers share.
  TPlannerCalendarPickerDrawStyleVx Style;
  EXPECT_EQ(Style.GetActlHolidayBaseFontColor(), TColor(255));
  Style.SetHolidayBaseFontColor(clBlue);
  EXPECT_EQ(Style.GetActlHolidayBaseFontColor(), clBlue);
  EXPECT_EQ(Style.GetDarkLineColor(), TColor(8421504));
  EXPECT_EQ(Style.GetSelectedInactiveCellBrushColor(), ColorToGray(Style.GetSelectedCellBrushColor()));
  // The luminance of the holiday colour depends on the background: 100 on white, 160 on black.
  EXPECT_EQ(Style.AdjustHolidayFontColor(clWhite, clRed), ChangeColorLuminance(clRed, 100));
  EXPECT_EQ(Style.AdjustHolidayFontColor(clBlack, clRed), ChangeColorLuminance(clRed, 160));
  // For a selected day these two calls differ in their third colour alone: white leads to a
  // luminance of 240, black to 60.
  EXPECT_EQ(Style.AdjustSelectedHolidayFontColor(clNavy, clRed, clWhite), ChangeColorLuminance(clRed, 240));
  EXPECT_EQ(Style.AdjustSelectedHolidayFontColor(clNavy, clRed, clBlack), ChangeColorLuminance(clRed, 60));
}

TEST_F(CalendarPickerTest, LineColoursFallBackToTheStyleOneByOne) {
  Open(At(2027, 3, 22), 1, 1);
  TCalendarPickerLineParamsVx* L = Picker->LineParams();
  L->SetDarkColor(clMaroon);
  EXPECT_EQ(L->GetActualDarkColor(), clMaroon);
  EXPECT_EQ(L->GetActualBrightColor(), Picker->DefaultBrightLineColor());
  // clDefault means not set, for each colour separately. Giving it back returns the dark line to
  // the style's colour, while the bright one had its default throughout.
  L->SetDarkColor(clDefault);
  EXPECT_EQ(L->GetActualDarkColor(), PlannerCalendarPickerDrawStyleVx()->GetDarkLineColor());
}

TEST_F(CalendarPickerTest, TheHolidaysFontFollowsTheFontUntilTheUserSetsIt) {
  Open(At(2027, 3, 22), 1, 1);
  EXPECT_FALSE(Picker->HolidaysFontStored());
  EXPECT_EQ(Picker->HolidaysFont()->Name(), Picker->Font()->Name());
  // Name and size follow the picker's font, the colour does not: 255 is pure red in a TColor.
  EXPECT_EQ(Picker->HolidaysFont()->Color(), TColor(255));
  Picker->HolidaysFont()->SetSize(20);
  EXPECT_TRUE(Picker->HolidaysFontStored());
  // Clearing the flag also undoes the change: the size of 20 is dropped and the font follows the
  // picker's font again.
  Picker->SetHolidaysFontStored(false);
  EXPECT_EQ(Picker->HolidaysFont()->Size(), Picker->Font()->Size());
}

// ---------------------------------------------------------------- streaming

TEST_F(CalendarPickerTest, ThePickerStreamsWithItsPlannerReference) {
  EXPECT_EQ(GetClass("TPlannerCalendarPickerVx"), TPlannerCalendarPickerVx::StaticClass()) << "registered by the unit";
  // A reader creates components by their class names, so each class on the form has to be
  // registered. The picker's unit does that for its own class; these two are registered here.
  RegisterClasses({TPlannerControlVx::StaticClass(), TPlannerDataSourceVx::StaticClass()});
  std::unique_ptr<TForm> Owner(new TForm(nullptr, 0));
  Owner->SetName("PickerForm");
  auto* Planner = new TPlannerControlVx(Owner.get());
  // The reference is written as the name of the planner, so the planner needs one before the form
  // is streamed.
  Planner->SetName("Planner1");
  Planner->SetParent(Owner.get());
  auto* P = new TPlannerCalendarPickerVx(Owner.get());
  P->SetName("Picker1");
  P->SetParent(Owner.get());
  P->SetPlannerControl(Planner);
  P->SetOptions(TPlannerCalendarPickerOptionsVx{pcpoHighlightTodayVx});
  P->LineParams()->SetDarkColor(clMaroon);

  TMemoryStream Bin;
  const String Written = test::WrittenFormText(Owner.get(), Bin);
  EXPECT_NE(Written.find("object Picker1: TPlannerCalendarPickerVx"), String::npos) << Written;
  EXPECT_NE(Written.find("PlannerControl = Planner1"), String::npos) << Written;
  // The font's properties are written once HolidaysFontStored() is true, which takes a change by
  // the user.
  EXPECT_EQ(Written.find("HolidaysFont."), String::npos) << "not stored by default\n" << Written;
  // A new picker makes its calendar in the constructor. Streamed calendars would come on top of
  // that when the form is read.
  EXPECT_EQ(Written.find("TCalendarMonthViewVx"), String::npos) << "the calendars are the picker's\n" << Written;

  std::unique_ptr<TForm> Read(new TForm(nullptr, 0));
  // Writing has moved the position on, so the stream is rewound before it is read.
  Bin.SetPosition(0);
  ReadComponent(Bin, Read.get());
  auto* Back = dynamic_cast<TPlannerCalendarPickerVx*>(Read->FindComponent("Picker1"));
  ASSERT_NE(Back, nullptr);
  // Compared with the planner of the form just read: the name has to be resolved there and not
  // lead back to the first form's planner.
  EXPECT_EQ(Back->PlannerControl(), Read->FindComponent("Planner1"));
  EXPECT_EQ(Back->Options(), TPlannerCalendarPickerOptionsVx{pcpoHighlightTodayVx});
  EXPECT_EQ(Back->LineParams()->DarkColor(), clMaroon);
}

}  // namespace
}  // namespace vx
