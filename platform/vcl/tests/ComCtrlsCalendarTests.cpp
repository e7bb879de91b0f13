// The month calendar: the date and its limits, the first day of the week
// from the locale, keys, the arrow buttons and clicks on days, and the
// drawing of the selection and of today's circle; the year, decade and
// century views: zooming by clicks and keys, their steps, the limits in them
// and their drawing.

#include <string>
#include <vector>

#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/tests/TestHelpers.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/tests/DrawnTextSupport.h"
#include "platform/vcl/tests/FormsTestSupport.h"
#include "platform/win/Locale.h"

namespace vx::test {
namespace {

// Each test gets a fresh form with one calendar on it, under a virtual clock fixed at noon on 15
// January 2024, so today, the visible grid and the expected dates stay the same on every run.
// Input goes through the headless screen as real presses and moves, or as MCM_ messages, and the
// results are read back as dates, views, hit codes, pixels or recorded texts. Many steps build on
// the date, focus cell and view left by the step before, so their order matters. The views share
// one focus date, which becomes the selected date only when the month view returns.
class MonthCalendarTest : public TFormsTest {
 protected:
  void SetUp() override {
    TFormsTest::SetUp();
    SavedNow = Now();
    // The clock must be set before the calendar is made, since the calendar starts on today. The
    // half day makes it noon, so a calendar that kept the time of day would fail the first check.
    Headless->VirtualClock().SetNow(EncodeDate(2024, 1, 15) + 0.5);
    Form = MakeForm(TRect(100, 100, 500, 400));
    Cal = new TMonthCalendar(Form);
    Cal->SetParent(Form);
    Cal->SetLeft(10);
    Cal->SetTop(10);
    // A fixed Sunday keeps the grid independent of the locale; the locale test switches this back
    // to the default itself.
    Cal->SetFirstDayOfWeek(dowSunday);
    Cal->SetOnClick([this](TObject*) { ++Clicks; });
    Form->Show();
    Run();
  }
  void TearDown() override {
    // The locale and the clock outlive a single test, so both are put back here, even after tests
    // that never touched the locale.
    SetUserDefaultLCID(0x0409);
    Headless->VirtualClock().SetNow(SavedNow);
    TFormsTest::TearDown();
  }
  // Input is only queued by the headless screen; the messages must be processed before a test
  // looks at the result.
  void Run() { App->ProcessMessages(); }
  void Press(Word Key, TKeyModifiers Mods = {}) {
    Headless->KeyPress(Key, Mods);
    Run();
  }
  // Takes a rectangle in client coordinates and clicks its middle, rounded down. A rectangle one
  // pixel wide and high therefore clicks exactly its left top point: (X + X + 1) / 2 is X.
  void ClickAt(const TRect& R) {
    Headless->Click(bmbLeft, Cal->ClientToScreen(TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2)));
    Run();
  }
  TColor PixelAt(Integer X, Integer Y) { return ScreenColorAt(Cal, X, Y); }
  static TDateTime D(Word Y, Word M, Word Day) { return EncodeDate(Y, M, Day); }
  static TPoint Middle(const TRect& R) { return TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2); }
  // A point of the today line at the bottom.
  TPoint TodayPoint() {
    // Scans upwards from the bottom row in a single column until the hit test reports the today
    // line, so no test depends on the line's height. If nothing is found the result is the point
    // (0, 0).
    const Integer X = Cal->DayRect(Cal->FirstGridDay()).Left + 2;
    for (Integer Y = Cal->ClientHeight() - 1; Y > 0; --Y)
      if (Cal->HitTest(X, Y) == mchToday) return TPoint(X, Y);
    return TPoint();
  }
  // Sends the hit test as a message, with the point in client coordinates, and returns the code
  // the control wrote into the structure. Info, when given, receives the whole structure, for
  // tests that also read the date, rectangle, row or column.
  UINT HitCode(const TPoint& P, MCHITTESTINFO* Info = nullptr) {
    MCHITTESTINFO H;
    H.pt = P;
    Cal->Perform(MCM_HITTEST, 0, reinterpret_cast<LPARAM>(&H));
    if (Info) *Info = H;
    return H.uHit;
  }
  // The texts the calendar writes when painted, in order.
  std::vector<String> DrawnTexts() {
    // Paints into a recording device context instead of the screen and keeps only the strings.
    // Their order is the painting order, which the drawing test relies on.
    std::vector<String> Result;
    for (const TDrawnText& T : RecordDrawnTexts([&](HDC DC) { Cal->PaintTo(DC, 0, 0); })) Result.push_back(T.Text);
    return Result;
  }

  TDateTime SavedNow = 0;
  TForm* Form = nullptr;
  TMonthCalendar* Cal = nullptr;
  Integer Clicks = 0;
};

TEST_F(MonthCalendarTest, StartsOnTodayAndKeepsDatesWithinTheLimits) {
  EXPECT_EQ(Cal->Date(), D(2024, 1, 15));
  EXPECT_EQ(Cal->VisibleMonth(), D(2024, 1, 1));
  // The fraction is 18:00; the date read back has lost it.
  Cal->SetDate(D(2024, 3, 9) + 0.75);
  EXPECT_EQ(Cal->Date(), D(2024, 3, 9));
  EXPECT_EQ(Cal->VisibleMonth(), D(2024, 3, 1));
  Cal->SetMinDate(D(2024, 3, 1));
  Cal->SetMaxDate(D(2024, 3, 31));
  ExpectRaises<ECommonCalendarError>([&] { Cal->SetDate(D(2024, 2, 29)); },
                                     "Date is less than minimum of " + DateToStr(D(2024, 3, 1)));
  ExpectRaises<ECommonCalendarError>([&] { Cal->SetDate(D(2024, 4, 1)); },
                                     "Date exceeds maximum of " + DateToStr(D(2024, 3, 31)));
  // A limit that would cross the other one is refused too, and the message names the limit already
  // in force: a minimum of 2 April fails against the maximum of 31 March.
  ExpectRaises<ECommonCalendarError>([&] { Cal->SetMinDate(D(2024, 4, 2)); },
                                     "Date exceeds maximum of " + DateToStr(D(2024, 3, 31)));
  ExpectRaises<ECommonCalendarError>([&] { Cal->SetMaxDate(D(2024, 2, 2)); },
                                     "Date is less than minimum of " + DateToStr(D(2024, 3, 1)));
  // None of the four refused calls above may have moved the date.
  EXPECT_EQ(Cal->Date(), D(2024, 3, 9));
  // A limit past the date pulls the date along.
  Cal->SetMinDate(D(2024, 3, 20));
  EXPECT_EQ(Cal->Date(), D(2024, 3, 20));
}

TEST_F(MonthCalendarTest, TheFirstDayOfTheWeekComesFromTheLocale) {
  // 1 January 2024 is a Monday, so a week starting on Sunday begins the grid with the day before.
  EXPECT_EQ(Cal->FirstGridDay(), D(2023, 12, 31));
  Cal->SetFirstDayOfWeek(dowLocaleDefault);
  EXPECT_EQ(Cal->EffectiveFirstDayOfWeek(), dowSunday);
  SetUserDefaultLCID(0x0407);  // German: weeks start on Monday
  // The default is worked out again at each query: the new locale counts without another call to
  // SetFirstDayOfWeek.
  EXPECT_EQ(Cal->EffectiveFirstDayOfWeek(), dowMonday);
  // The month now begins on the first day of the week, and the grid has no leading days from
  // December.
  EXPECT_EQ(Cal->FirstGridDay(), D(2024, 1, 1));
  Cal->SetFirstDayOfWeek(dowWednesday);
  // The grid starts on the last Wednesday on or before 1 January, five days earlier.
  EXPECT_EQ(Cal->FirstGridDay(), D(2023, 12, 27));
}

TEST_F(MonthCalendarTest, KeysMoveByDaysWeeksAndMonths) {
  Cal->SetFocus();
  Run();
  struct TCase {
    Word Key;
    TKeyModifiers Mods;
    TDateTime Date;
  };
  // The cases form a chain, each starting from the date the one before left. Page Down and Page Up
  // keep the day of the month, so 29 February goes to 29 March and not to the month's end. End
  // reaches the 29th because 2024 is a leap year, and Ctrl turns the month step into a year.
  const TCase Cases[] = {
      {VK_RIGHT, {}, D(2024, 1, 16)},     {VK_LEFT, {}, D(2024, 1, 15)},  {VK_DOWN, {}, D(2024, 1, 22)},
      {VK_UP, {}, D(2024, 1, 15)},        {VK_NEXT, {}, D(2024, 2, 15)},  {VK_END, {}, D(2024, 2, 29)},
      {VK_NEXT, {}, D(2024, 3, 29)},      {VK_HOME, {}, D(2024, 3, 1)},   {VK_LEFT, {}, D(2024, 2, 29)},
      {VK_PRIOR, {}, D(2024, 1, 29)},     {VK_NEXT, {kmCtrl}, D(2025, 1, 29)}, {VK_PRIOR, {kmCtrl}, D(2024, 1, 29)},
  };
  for (const TCase& C : Cases) {
    Press(C.Key, C.Mods);
    EXPECT_EQ(Cal->Date(), C.Date) << C.Key;
  }
  // The limits stop the moves.
  Cal->SetMaxDate(D(2024, 1, 31));
  // A week on from 29 January would be 5 February; the move ends on the maximum instead of being
  // dropped or raising an error.
  Press(VK_DOWN);
  EXPECT_EQ(Cal->Date(), D(2024, 1, 31));
  Press(VK_NEXT);
  EXPECT_EQ(Cal->Date(), D(2024, 1, 31));
}

TEST_F(MonthCalendarTest, ArrowButtonsAndDayClicksMoveTheDate) {
  // The arrows move the selected date itself by a month, not just the visible page, and keep the
  // day.
  ClickAt(Cal->NextButtonRect());
  EXPECT_EQ(Cal->Date(), D(2024, 2, 15));
  ClickAt(Cal->PrevButtonRect());
  ClickAt(Cal->PrevButtonRect());
  EXPECT_EQ(Cal->Date(), D(2023, 12, 15));
  EXPECT_EQ(Cal->VisibleMonth(), D(2023, 12, 1));
  ClickAt(Cal->DayRect(D(2023, 12, 24)));
  EXPECT_EQ(Cal->Date(), D(2023, 12, 24));
  // A trailing day of the next month shows that month.
  ClickAt(Cal->DayRect(D(2024, 1, 2)));
  EXPECT_EQ(Cal->Date(), D(2024, 1, 2));
  EXPECT_EQ(Cal->VisibleMonth(), D(2024, 1, 1));
  EXPECT_TRUE(Cal->Focused());
  // Three arrow clicks and two day clicks: the arrows raise OnClick as well.
  EXPECT_EQ(Clicks, 5);
  TDateTime Hit = 0;
  // One pixel inside the left top corner must already count as the cell.
  const TRect R = Cal->DayRect(D(2024, 1, 20));
  EXPECT_EQ(Cal->HitTest(R.Left + 1, R.Top + 1, &Hit), mchDate);
  EXPECT_EQ(Hit, D(2024, 1, 20));
  EXPECT_EQ(Cal->HitTest(Cal->NextButtonRect().Left + 1, Cal->NextButtonRect().Top + 1), mchNextButton);
  EXPECT_EQ(Cal->HitTest(-5, 5), mchNowhere);
  // A day outside the visible grid has an empty rectangle.
  EXPECT_EQ(Cal->DayRect(D(2024, 3, 1)), TRect());
}

TEST_F(MonthCalendarTest, TheSelectionIsFilledAndTodayCircled) {
  // The selection is moved off today, so that today's cell shows the plain window colour behind
  // its circle.
  Cal->SetDate(D(2024, 1, 10));
  const TRect Sel = Cal->DayRect(D(2024, 1, 10));
  EXPECT_EQ(PixelAt(Sel.Left + 2, Sel.Top + 1), static_cast<TColor>(ColorToRGB(clHighlight)));
  const TRect T = Cal->DayRect(D(2024, 1, 15));
  // The circle crosses the cell's edges at their middles.
  EXPECT_EQ(PixelAt((T.Left + T.Right) / 2, T.Top), clRed);
  // The cell's corner lies outside the circle and keeps the background, which tells a circle from
  // a frame or a filled cell.
  EXPECT_EQ(PixelAt(T.Left + 1, T.Top + 1), static_cast<TColor>(ColorToRGB(clWindow)));
  Cal->SetShowTodayCircle(false);
  EXPECT_EQ(PixelAt((T.Left + T.Right) / 2, T.Top), static_cast<TColor>(ColorToRGB(clWindow)));
  // The title bar has the caption colour.
  const TRect P = Cal->PrevButtonRect();
  EXPECT_EQ(PixelAt(P.Right + 4, P.Top + 1), static_cast<TColor>(ColorToRGB(clActiveCaption)));
}

TEST_F(MonthCalendarTest, AnswersTheCommonControlsMessages) {
  // The message hands over a raw structure, so its layout must match the Windows one: 4 bytes of
  // size, 8 of point, 4 of hit code, 16 each of time and rectangle, and three 4-byte integers make
  // 60.
  static_assert(sizeof(MCHITTESTINFO) == 60);
  Cal->SetDate(D(2024, 1, 10));
  SYSTEMTIME ST;
  EXPECT_EQ(Cal->Perform(MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&ST)), 1);
  EXPECT_EQ(ST.wYear, 2024);
  EXPECT_EQ(ST.wMonth, 1);
  EXPECT_EQ(ST.wDay, 10);
  // SYSTEMTIME counts the days of the week from Sunday as 0.
  EXPECT_EQ(ST.wDayOfWeek, 3);  // a Wednesday
  // Only the day changes here. The day of the week still says Wednesday although 20 January 2024
  // is a Saturday, and the message is accepted all the same.
  ST.wDay = 20;
  EXPECT_EQ(Cal->Perform(MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&ST)), 1);
  EXPECT_EQ(Cal->Date(), D(2024, 1, 20));
  Cal->SetMaxDate(D(2024, 1, 25));
  ST.wDay = 26;
  // Through the message a date past the limit gives 0, where SetDate raises an exception.
  EXPECT_EQ(Cal->Perform(MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&ST)), 0);
  // Not a date at all: it must be refused as well, not carried over to 1 February.
  ST.wDay = 32;
  EXPECT_EQ(Cal->Perform(MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&ST)), 0);
  EXPECT_EQ(Cal->Date(), D(2024, 1, 20));
  RECT R;
  EXPECT_EQ(Cal->Perform(MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(&R)), 1);
  EXPECT_EQ(TSize(R.Width(), R.Height()), Cal->MinRequiredSize());
  EXPECT_EQ(Cal->Perform(MCM_GETCURRENTVIEW), MCMV_MONTH);
  struct TCase {
    TPoint Pt;
    UINT Hit;
  };
  // In January's grid 31 December is a leading day and 1 February a trailing one; hits on them
  // have their own codes. The leading day is in the first row, so a point just above it lies in
  // the row of day names.
  const TRect Day = Cal->DayRect(D(2024, 1, 20)), Prev = Cal->DayRect(D(2023, 12, 31)),
              Next = Cal->DayRect(D(2024, 2, 1)), PB = Cal->PrevButtonRect(), NB = Cal->NextButtonRect();
  const TCase Cases[] = {{TPoint(Day.Left + 1, Day.Top + 1), MCHT_CALENDARDATE},
                         {TPoint(Prev.Left + 1, Prev.Top + 1), MCHT_CALENDARDATEPREV},
                         {TPoint(Next.Left + 1, Next.Top + 1), MCHT_CALENDARDATENEXT},
                         {TPoint(PB.Left + 1, PB.Top + 1), 0x2010003},
                         {TPoint(NB.Left + 1, NB.Top + 1), 0x1010003},
                         {TPoint(Day.Left + 1, Prev.Top - 4), 0x20002},
                         {TPoint(-3, 3), MCHT_NOWHERE}};
  for (const TCase& C : Cases) {
    MCHITTESTINFO H;
    H.pt = C.Pt;
    // The code comes back twice, as the message's result and in uHit, and both must agree.
    EXPECT_EQ(static_cast<UINT>(Cal->Perform(MCM_HITTEST, 0, reinterpret_cast<LPARAM>(&H))), C.Hit);
    EXPECT_EQ(H.uHit, C.Hit);
  }
  MCHITTESTINFO H;
  // 32 bytes end after the time field (4 + 8 + 4 + 16), so the control may fill in the date but
  // must not write the rectangle and the fields behind it.
  H.cbSize = 32;
  H.pt = TPoint(Day.Left + 1, Day.Top + 1);
  Cal->Perform(MCM_HITTEST, 0, reinterpret_cast<LPARAM>(&H));
  EXPECT_EQ(H.st.wDay, 20);
  EXPECT_EQ(H.rc, TRect());  // not asked for with the short structure
}

TEST_F(MonthCalendarTest, TheTitleZoomsOutAndACellZoomsBackIn) {
  // Four clicks for three steps: the last one finds the century view already at the top and
  // changes nothing.
  const LRESULT Views[] = {MCMV_YEAR, MCMV_DECADE, MCMV_CENTURY, MCMV_CENTURY};
  // The focus date is the start of the focused cell's period: the month, then the year, then the
  // decade, which is why it drops from 2024 to 2020 in the century view.
  const TDateTime Focus[] = {D(2024, 1, 1), D(2024, 1, 1), D(2020, 1, 1), D(2020, 1, 1)};
  for (Integer I = 0; I < 4; ++I) {
    ClickAt(Cal->TitleYearRect());
    EXPECT_EQ(Cal->GetCurrentView(), Views[I]);
    EXPECT_EQ(Cal->FocusDate(), Focus[I]);
  }
  // Choosing in the zoomed-out views leaves the selection alone until the
  // month view comes back; the year within the decade carries over.
  ClickAt(Cal->ViewCellRect(4));  // 2030-2039
  EXPECT_EQ(Cal->GetCurrentView(), MCMV_DECADE);
  EXPECT_EQ(Cal->FocusDate(), D(2034, 1, 1));
  // Cell 0 of the decade page is 2029, the year before it, so cell 8 is 2037.
  ClickAt(Cal->ViewCellRect(8));  // 2037
  EXPECT_EQ(Cal->GetCurrentView(), MCMV_YEAR);
  EXPECT_EQ(Cal->FocusDate(), D(2037, 1, 1));
  EXPECT_EQ(Cal->Date(), D(2024, 1, 15));
  // The year view has no leading cell: cell 0 is January and cell 2 March. Only this last step
  // changes the date, and it keeps the 15th.
  ClickAt(Cal->ViewCellRect(2));  // March
  EXPECT_EQ(Cal->GetCurrentView(), MCMV_MONTH);
  EXPECT_EQ(Cal->Date(), D(2037, 3, 15));
  EXPECT_EQ(Cal->VisibleMonth(), D(2037, 3, 1));
  // A press and a release on different cells is no click.
  Cal->SetCurrentView(MCMV_YEAR);
  Headless->MouseDown(bmbLeft, Cal->ClientToScreen(Middle(Cal->ViewCellRect(0))));
  Headless->MouseUp(bmbLeft, Cal->ClientToScreen(Middle(Cal->ViewCellRect(5))));
  Run();
  EXPECT_EQ(Cal->GetCurrentView(), MCMV_YEAR);
  // A greyed year zooms into that year; the month name zooms out as the year does.
  Cal->SetCurrentView(MCMV_DECADE);
  // The focus is in 2037, so cell 0 is 2029. March carries over as the focused month.
  ClickAt(Cal->ViewCellRect(0));
  EXPECT_EQ(Cal->GetCurrentView(), MCMV_YEAR);
  EXPECT_EQ(Cal->FocusDate(), D(2029, 3, 1));
  Cal->SetCurrentView(MCMV_MONTH);
  // Setting the month view by program takes over the focused month just as a click on its cell
  // does.
  EXPECT_EQ(Cal->Date(), D(2029, 3, 15));
  ClickAt(Cal->TitleMonthRect());
  EXPECT_EQ(Cal->GetCurrentView(), MCMV_YEAR);
  // The title's background and the today line.
  ClickAt(TRect(Cal->PrevButtonRect().Right + 1, Cal->PrevButtonRect().Top, Cal->PrevButtonRect().Right + 3,
                Cal->PrevButtonRect().Bottom));
  // The click fell on the title bar two pixels right of the arrow button, and the background does
  // not zoom.
  EXPECT_EQ(Cal->GetCurrentView(), MCMV_YEAR);
  const TPoint T = TodayPoint();
  // The today line works from a zoomed-out view too: it selects today and returns to the month
  // view in one click.
  ClickAt(TRect(T.X, T.Y, T.X + 1, T.Y + 1));
  EXPECT_EQ(Cal->GetCurrentView(), MCMV_MONTH);
  EXPECT_EQ(Cal->Date(), D(2024, 1, 15));
}

TEST_F(MonthCalendarTest, KeysMoveTheFocusCellByEachViewsSteps) {
  Cal->SetFocus();
  Run();
  struct TCase {
    Word Key;
    TKeyModifiers Mods;
    TDateTime Focus;
  };
  // Within a view each case starts from the focus the one before left. The cells stand four to a
  // row, so Down adds four months, four years or forty years: 2030 goes to 2070. Page Down and
  // Page Up move by a whole page of one, ten or a hundred years, and Home and End stay on the
  // page, so End in the 2030s gives 2039.
  const struct {
    LRESULT View;
    std::vector<TCase> Cases;
  } Views[] = {
      {MCMV_YEAR,
       {{VK_RIGHT, {}, D(2024, 2, 1)}, {VK_DOWN, {}, D(2024, 6, 1)}, {VK_UP, {}, D(2024, 2, 1)},
        {VK_LEFT, {}, D(2024, 1, 1)}, {VK_LEFT, {}, D(2023, 12, 1)}, {VK_HOME, {}, D(2023, 1, 1)},
        {VK_END, {}, D(2023, 12, 1)}, {VK_NEXT, {}, D(2024, 12, 1)}, {VK_PRIOR, {kmCtrl}, D(2023, 12, 1)}}},
      {MCMV_DECADE,
       {{VK_RIGHT, {}, D(2025, 1, 1)}, {VK_DOWN, {}, D(2029, 1, 1)}, {VK_RIGHT, {}, D(2030, 1, 1)},
        {VK_END, {}, D(2039, 1, 1)}, {VK_HOME, {}, D(2030, 1, 1)}, {VK_PRIOR, {}, D(2020, 1, 1)},
        {VK_NEXT, {}, D(2030, 1, 1)}}},
      {MCMV_CENTURY,
       {{VK_RIGHT, {}, D(2030, 1, 1)}, {VK_DOWN, {}, D(2070, 1, 1)}, {VK_END, {}, D(2090, 1, 1)},
        {VK_RIGHT, {}, D(2100, 1, 1)}, {VK_HOME, {}, D(2100, 1, 1)}, {VK_PRIOR, {}, D(2000, 1, 1)},
        {VK_UP, {}, D(1960, 1, 1)}}},
  };
  for (const auto& V : Views) {
    // Setting the date also brings the focus back to it, so each view starts from January 2024 and
    // not from the last cell of the previous view.
    Cal->SetDate(D(2024, 1, 15));
    Cal->SetCurrentView(V.View);
    for (const TCase& C : V.Cases) {
      Press(C.Key, C.Mods);
      EXPECT_EQ(Cal->FocusDate(), C.Focus) << "view " << V.View << " key " << C.Key;
      EXPECT_EQ(Cal->GetCurrentView(), V.View);
    }
    // Moving the focus cell must leave the selected date alone.
    EXPECT_EQ(Cal->Date(), D(2024, 1, 15));
  }
  // Enter and Space zoom in, keeping the year within the decade.
  Press(VK_RETURN);
  EXPECT_EQ(Cal->GetCurrentView(), MCMV_DECADE);
  EXPECT_EQ(Cal->FocusDate(), D(1964, 1, 1));
  Press(VK_SPACE);
  EXPECT_EQ(Cal->GetCurrentView(), MCMV_YEAR);
  // The focus stands on January 1964; Right makes it February, and Enter then selects that month
  // with the kept day 15.
  Press(VK_RIGHT);
  Press(VK_RETURN);
  EXPECT_EQ(Cal->GetCurrentView(), MCMV_MONTH);
  EXPECT_EQ(Cal->Date(), D(1964, 2, 15));
  // In the month view Enter is no calendar key.
  Press(VK_RETURN);
  EXPECT_EQ(Cal->GetCurrentView(), MCMV_MONTH);
  EXPECT_EQ(Cal->Date(), D(1964, 2, 15));
}

TEST_F(MonthCalendarTest, TheLimitsHoldInTheZoomedOutViews) {
  // The limits fall inside a month and a year, so cells that lie only partly within them are
  // tested as well: 2023 and June 2023 can be chosen, 2021 and January 2023 cannot.
  Cal->SetMinDate(D(2023, 6, 10));
  Cal->SetMaxDate(D(2025, 2, 20));
  Cal->SetDate(D(2024, 1, 5));
  Cal->SetFocus();
  Cal->SetCurrentView(MCMV_DECADE);
  ClickAt(Cal->ViewCellRect(2));  // 2021
  EXPECT_EQ(Cal->GetCurrentView(), MCMV_DECADE);
  // The first press reaches 2023. The second would go to 2022 and Home to 2020, but both stay on
  // the first year allowed.
  Press(VK_LEFT);
  Press(VK_LEFT);
  Press(VK_HOME);
  EXPECT_EQ(Cal->FocusDate(), D(2023, 1, 1));
  Press(VK_RETURN);
  EXPECT_EQ(Cal->GetCurrentView(), MCMV_YEAR);
  // Zooming in applies the limits again: January 2023 is before the minimum, so the focus moves to
  // June.
  EXPECT_EQ(Cal->FocusDate(), D(2023, 6, 1));
  ClickAt(Cal->ViewCellRect(0));  // January 2023
  EXPECT_EQ(Cal->GetCurrentView(), MCMV_YEAR);
  // Each press moves a year and is then held to the limits: June 2025 becomes February 2025, and
  // February 2023 becomes June 2023. The way back does not retrace the way out.
  const TDateTime Pages[] = {D(2024, 6, 1), D(2025, 2, 1), D(2024, 2, 1), D(2023, 6, 1)};
  const Word Keys[] = {VK_NEXT, VK_NEXT, VK_PRIOR, VK_PRIOR};
  for (Integer I = 0; I < 4; ++I) {
    Press(Keys[I]);
    EXPECT_EQ(Cal->FocusDate(), Pages[I]) << I;
  }
  // The day kept from the selection lies before the minimum.
  Press(VK_RETURN);
  // Day 5 of June 2023 would be before the minimum, so the 10th is selected.
  EXPECT_EQ(Cal->Date(), D(2023, 6, 10));
  Cal->SetCurrentView(MCMV_CENTURY);
  ClickAt(Cal->PrevButtonRect());
  // A page back from the 2020s would be the 1920s; the focus stays on the decade that holds the
  // minimum.
  EXPECT_EQ(Cal->FocusDate(), D(2020, 1, 1));
  // Without limits the moves stop at the first and last years a date has.
  Cal->SetMinDate(0);
  Cal->SetMaxDate(0);
  Cal->SetDate(D(9999, 6, 1));
  Press(VK_NEXT);
  EXPECT_EQ(Cal->FocusDate(), D(9990, 1, 1));
  // On the page 9900-9999 cell 11 would be the decade from 10000, which no date can hold. It
  // counts as background and ignores clicks.
  EXPECT_EQ(HitCode(Middle(Cal->ViewCellRect(11))), MCHT_CALENDARBK);
  ClickAt(Cal->ViewCellRect(11));
  EXPECT_EQ(Cal->GetCurrentView(), MCMV_CENTURY);
  Cal->SetCurrentView(MCMV_MONTH);
  // The move past the end stopped at the last month there is, so June has become December; the day
  // is still the 1st.
  EXPECT_EQ(Cal->Date(), D(9999, 12, 1));
  // The days after the last one a date holds are blank.
  EXPECT_EQ(HitCode(Middle(Cal->DayRect(D(9999, 12, 31) + 1))), MCHT_CALENDARBK);
  EXPECT_EQ(HitCode(Middle(Cal->DayRect(D(9999, 12, 31)))), MCHT_CALENDARDATE);
  Press(VK_NEXT, {kmCtrl});
  EXPECT_EQ(Cal->Date(), D(9999, 12, 1));
  // Two presses reach 1 January 1601, and the third must stay there.
  Cal->SetDate(D(1601, 1, 3));
  Press(VK_LEFT);
  Press(VK_LEFT);
  Press(VK_LEFT);
  EXPECT_EQ(Cal->Date(), D(1601, 1, 1));
}

TEST_F(MonthCalendarTest, AnswersTheViewMessages) {
  EXPECT_EQ(Cal->Perform(MCM_SETCURRENTVIEW, 0, MCMV_DECADE), 1);
  EXPECT_EQ(Cal->Perform(MCM_GETCURRENTVIEW), MCMV_DECADE);
  // The views are numbered 0 to 3, so 4 and -1 are just outside. The message answers 0 where
  // SetCurrentView raises, and the view stays as it was.
  EXPECT_EQ(Cal->Perform(MCM_SETCURRENTVIEW, 0, 4), 0);
  EXPECT_EQ(Cal->Perform(MCM_SETCURRENTVIEW, 0, -1), 0);
  EXPECT_EQ(Cal->GetCurrentView(), MCMV_DECADE);
  ExpectRaises<ECommonCalendarError>([&] { Cal->SetCurrentView(4); }, "Invalid calendar view");
  EXPECT_EQ(Cal->GetCurrentView(), MCMV_DECADE);
  const TRect Title = Cal->TitleYearRect();
  // The decade's title is a single text, reported as the year; there is no month name to hit.
  EXPECT_TRUE(Cal->TitleMonthRect().IsEmpty());
  // A Year of 0 marks places in the title, where no date is checked. The decade page runs from
  // 2019 in cell 0 to 2030 in cell 11, and those two count as the previous and next period.
  const struct {
    TPoint Pt;
    UINT Hit;
    Word Year;
  } Cases[] = {{Middle(Cal->ViewCellRect(0)), MCHT_CALENDARDATEPREV, 2019},
               {Middle(Cal->ViewCellRect(5)), MCHT_CALENDARDATE, 2024},
               {Middle(Cal->ViewCellRect(11)), MCHT_CALENDARDATENEXT, 2030},
               {Middle(Title), MCHT_TITLEYEAR, 0},
               {TPoint(Title.Left - 2, Title.Top + 1), MCHT_TITLEBK, 0}};
  for (const auto& C : Cases) {
    MCHITTESTINFO H;
    EXPECT_EQ(HitCode(C.Pt, &H), C.Hit) << C.Pt.X << "," << C.Pt.Y;
    if (C.Year) {
      EXPECT_EQ(H.st.wYear, C.Year);
    }
  }
  MCHITTESTINFO H;
  HitCode(Middle(Cal->ViewCellRect(6)), &H);
  EXPECT_EQ(H.rc, Cal->ViewCellRect(6));
  // Row and column count from 0 with four cells to a row: cell 6 is 6 / 4 = 1 down and 6 % 4 = 2
  // across.
  EXPECT_EQ(H.iRow, 1);
  EXPECT_EQ(H.iCol, 2);
  // The month view's title: the month name and the year.
  Cal->SetCurrentView(MCMV_MONTH);
  EXPECT_EQ(HitCode(Middle(Cal->TitleMonthRect())), MCHT_TITLEMONTH);
  EXPECT_EQ(HitCode(Middle(Cal->TitleYearRect())), MCHT_TITLEYEAR);
  EXPECT_LT(Cal->TitleMonthRect().Right, Cal->TitleYearRect().Left);
  EXPECT_TRUE(Cal->ViewCellRect(0).IsEmpty());
}

TEST_F(MonthCalendarTest, EachViewDrawsItsTitleAndCells) {
  // Compares the first texts drawn with the expected ones and takes the next for the today line,
  // hence at least one text more than listed. A failed ASSERT_GE leaves only this lambda, so the
  // other views are still checked, and it keeps the index below in range.
  auto Expect = [&](LRESULT View, const std::vector<String>& Texts) {
    Cal->SetCurrentView(View);
    const std::vector<String> Drawn = DrawnTexts();
    ASSERT_GE(Drawn.size(), Texts.size() + 1) << View;
    EXPECT_EQ(std::vector<String>(Drawn.begin(), Drawn.begin() + Texts.size()), Texts) << View;
    EXPECT_EQ(Drawn[Texts.size()], "Today: " + DateToStr(D(2024, 1, 15)));
  };
  Expect(MCMV_YEAR, {"2024", "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"});
  Expect(MCMV_DECADE,
         {"2020-2029", "2019", "2020", "2021", "2022", "2023", "2024", "2025", "2026", "2027", "2028", "2029", "2030"});
  // A decade cell writes its range as two texts, the start with a dash and then the end, so the
  // twelve cells give 24 texts after the title.
  Expect(MCMV_CENTURY, {"2000-2099", "1990-", "1999", "2000-", "2009", "2010-", "2019", "2020-", "2029", "2030-",
                        "2039", "2040-", "2049", "2050-", "2059", "2060-", "2069", "2070-", "2079", "2080-", "2089",
                        "2090-", "2099", "2100-", "2109"});
  // The focus cell is filled; the cell under the mouse is framed until the mouse leaves.
  const TColor Window = static_cast<TColor>(ColorToRGB(clWindow));
  // The century view is still showing: cell 3 is 2020-2029, which has the focus, and cell 6 is an
  // ordinary cell.
  const TRect Focus = Cal->ViewCellRect(3), Other = Cal->ViewCellRect(6);
  EXPECT_EQ(PixelAt(Focus.Left + 3, Focus.Top + 3), static_cast<TColor>(ColorToRGB(clHighlight)));
  EXPECT_EQ(PixelAt(Other.Left + 3, Other.Top + 3), Window);
  EXPECT_EQ(PixelAt(Other.Left, Other.Top + 2), Window);
  Headless->MouseMove(Cal->ClientToScreen(Middle(Other)));
  Run();
  EXPECT_EQ(PixelAt(Other.Left, Other.Top + 2), static_cast<TColor>(GetSysColor(COLOR_HOTLIGHT)));
  // A point to the right of the control, so the calendar has to notice that the mouse has left it.
  Headless->MouseMove(Cal->ClientToScreen(TPoint(Cal->Width() + 40, 5)));
  Run();
  EXPECT_EQ(PixelAt(Other.Left, Other.Top + 2), Window);
  Cal->SetCurrentView(MCMV_MONTH);
  EXPECT_EQ(DrawnTexts().at(0), "January 2024");
}

}  // namespace
}  // namespace vx::test
