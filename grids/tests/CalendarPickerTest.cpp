// The date-time calendar picker: the page tables, the time page's spins,
// regions and layouts, the picker's navigation, buttons and animations on
// the headless clock, the two popups and the draw style.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "grids/DateTimeCalendarPickersVx.h"
#include "grids/tests/GridTestSupport.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/vcl/Themes.h"
#include "platform/win/Locale.h"

namespace vx::test {
namespace {

// The date and the time of day are added, which works because a TDateTime counts days and holds
// the time as a fraction. Without the last three arguments the result is midnight.
TDateTime D(Word Y, Word M, Word Day, Word H = 0, Word N = 0, Word S = 0) {
  return EncodeDate(Y, M, Day) + EncodeTime(H, N, S, 0);
}

TCalendarDateTimeUnitsVx DateUnits() { return {cdtuYearVx, cdtuMonthVx, cdtuDayVx}; }
TCalendarDateTimeUnitsVx AllUnits() {
  return {cdtuYearVx, cdtuMonthVx, cdtuDayVx, cdtuHourVx, cdtuMinuteVx, cdtuSecondVx};
}

// A picker on the headless screen, with a fixed today (18 March 2026,
// 10:30) and a fixed locale (en-GB: Monday first, 24-hour clock).
class CalendarPickerTest : public GridWindowTest {
 protected:
  void SetUp() override {
    GridWindowTest::SetUp();
    // The clock, the user locale and the format settings outlive a single test, so they are read
    // before the lines below replace them, and TearDown puts them back.
    SavedNow = Now();
    SavedLocale = GetUserDefaultLCID();
    SavedSettings = FormatSettings();
    SetLocale(0x0809);
    Headless->VirtualClock().SetNow(D(2026, 3, 18, 10, 30));
  }
  void TearDown() override {
    // A test that stops at a fatal assertion may leave its idle handler installed, and such a
    // handler can refer to locals that no longer exist. It goes first, before the base class takes
    // the windows down. In the same way ReleaseCapture covers a test that ended between a press
    // and its release.
    Headless->SetOnIdle(nullptr);
    ReleaseCapture();
    GridWindowTest::TearDown();
    SetUserDefaultLCID(SavedLocale);
    FormatSettings() = SavedSettings;
    Headless->VirtualClock().SetNow(SavedNow);
  }
  // The first weekday and the clock come from the user locale, the names
  // from the formatting locale: both are fixed here.
  static void SetLocale(LCID L) {
    SetUserDefaultLCID(L);
    FormatSettings() = TFormatSettings::Create("en_US.UTF-8");
  }
  // Returns a visible picker with its own window inside Host and its pending messages handled. The
  // units are set before the handle is made, so the picker starts on the page that fits them.
  // Owned keeps the pointer: a test that deletes the picker itself must take it out of that list
  // first.
  TDateTimeCalendarPickerVx* MakePicker(TCalendarDateTimeUnitsVx Units = DateUnits()) {
    auto* P = new TDateTimeCalendarPickerVx(nullptr);
    P->SetLeft(10);
    P->SetTop(10);
    P->SetParentWindow(Host);
    P->SetTimeUnits(Units);
    P->HandleNeeded();
    P->SetVisible(true);
    Owned.push_back(P);
    Drain();
    return P;
  }
  // The screen point at the centre of a control's client rectangle part.
  static TPoint ScreenCentre(TControl* C, const TRect& R) {
    // The middle is computed in the control's own coordinates and then mapped, because the
    // headless mouse works in screen coordinates.
    return C->ClientToScreen(TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
  }
  // Clicks through the simulated mouse, so the press and the release take the same way as real
  // input. Drain then handles the resulting messages before the caller looks at the picker.
  void ClickCell(TCustomGridVx* G, Integer ACol, Integer ARow, TBackendMouseButton B = bmbLeft) {
    Headless->Click(B, ScreenCentre(G, G->CellRect(ACol, ARow, false, false)));
    Drain();
  }
  void ClickControl(TControl* C) {
    Headless->Click(bmbLeft, ScreenCentre(C, C->ClientRect()));
    Drain();
  }
  // KeyDown takes the key by reference and sets it to 0 once handled. Here K is a copy and that
  // answer is lost, so tests that need it call KeyDown with a variable of their own.
  static void Key(TDateTimeCalendarPickerVx* P, Word K, TShiftState Shift = {}) { P->KeyDown(K, Shift); }

  TDateTime SavedNow = 0;
  LCID SavedLocale = 0x0409;
  TFormatSettings SavedSettings;
};

// ---------------------------------------------------------------------------
// Date pages

TEST_F(CalendarPickerTest, DecadesAndYearsPagesShowTheirPeriods) {
  auto* P = MakePicker();
  // 2026 lies in the century from 2000. Cells 1 to 10 hold its decades, while cell 0 (1990) and
  // cell 11 (2100) belong to the neighbours and are marked as outside.
  P->SetDateTime(D(2026, 5, 7));
  TDecadesCalendarViewVx* Dec = P->DecadesView();
  Dec->SetDateTime(P->DateTime());
  EXPECT_EQ(Dec->CellText(0, 0), "1990-\n1999  ");
  EXPECT_TRUE(Dec->CellOutsidePeriod(0, 0));
  EXPECT_EQ(Dec->CellText(3, 2), "2100-\n2109  ");
  EXPECT_TRUE(Dec->CellOutsidePeriod(3, 2));
  for (Integer I = 1; I <= 10; ++I) {
    // Four columns to a row: I = 3 is column 3 of row 0 and stands for 1990 + 30 = 2020, the
    // decade of the value and so the one selected cell. I = 5 is column 1 of row 1, 2040.
    const Integer Col = I % 4, Row = I / 4;
    EXPECT_EQ(Dec->CellDecadeStart(Col, Row), 1990 + 10 * I);
    EXPECT_FALSE(Dec->CellOutsidePeriod(Col, Row)) << I;
    EXPECT_EQ(Dec->CellSelected(Col, Row), I == 3) << I;
  }
  EXPECT_EQ(Dec->GetDateInfoText(), "2000-2099");

  TYearsCalendarViewVx* Years = P->YearsView();
  // The years page has the same shape: cell 0 is the year before the decade and cell 11 the one
  // after it. 2026 is 2019 + 7, so cell 7, column 3 of row 1, is selected.
  Years->SetDateTime(P->DateTime());
  EXPECT_EQ(Years->CellYear(0, 0), 2019);
  EXPECT_TRUE(Years->CellOutsidePeriod(0, 0));
  EXPECT_EQ(Years->CellYear(3, 2), 2030);
  EXPECT_TRUE(Years->CellOutsidePeriod(3, 2));
  EXPECT_TRUE(Years->CellSelected(3, 1));
  EXPECT_EQ(Years->GetDateInfoText(), "2020-2029");
}

TEST_F(CalendarPickerTest, CellDatesKeepTheDayWhereItExists) {
  auto* P = MakePicker();
  // The months page shortens a day that the target month lacks, 31 January to 28 or 29 February,
  // and still succeeds. The years page refuses instead: cell (2, 1) is 2019 + 6 = 2025. On the
  // days page column 0 and row 0 hold no days, so cells there fail as well.
  const struct {
    TCustomCalendarViewVx* View;
    TDateTime Value;
    TGridCoord Cell;
    bool Ok;
    TDateTime Result;
  } Cases[] = {
      {P->MonthsView(), D(2026, 1, 31, 9, 15), {2, 0}, true, D(2026, 3, 31, 9, 15)},
      {P->MonthsView(), D(2026, 1, 31, 9, 15), {1, 0}, true, D(2026, 2, 28, 9, 15)},
      {P->MonthsView(), D(2024, 1, 31), {1, 0}, true, D(2024, 2, 29)},
      // 29 February has no place in 2025.
      {P->YearsView(), D(2024, 2, 29), {2, 1}, false, D(2024, 2, 29)},
      {P->YearsView(), D(2024, 2, 29), {1, 2}, true, D(2028, 2, 29)},
      {P->DecadesView(), D(2026, 5, 7), {0, 1}, true, D(2036, 5, 7)},
      {P->DaysView(), D(2026, 3, 18), {0, 3}, false, D(2026, 3, 18)},
      {P->DaysView(), D(2026, 3, 18), {3, 0}, false, D(2026, 3, 18)},
  };
  for (const auto& C : Cases) {
    C.View->SetDateTime(C.Value);
    // R starts at 0 to show that it is written in the failing cases too: they hand back the view's
    // own value.
    TDateTime R = 0;
    EXPECT_EQ(C.View->TryDateFromCell(C.Cell, R), C.Ok) << C.View->ClassName() << " " << C.Cell.X << "," << C.Cell.Y;
    EXPECT_DOUBLE_EQ(R, C.Result) << C.View->ClassName();
  }
}

TEST_F(CalendarPickerTest, ClickingAMonthSetsItAndDrillsDown) {
  auto* P = MakePicker();
  // The 31st has no place in February, so the click on cell (1, 0) has to shorten the day to 28
  // while the hour of 8 survives.
  P->SetDateTime(D(2026, 1, 31, 8));
  P->SelectView(P->MonthsView(), false, false);
  ClickCell(P->MonthsView(), 1, 0);
  EXPECT_DOUBLE_EQ(P->DateTime(), D(2026, 2, 28, 8));
  EXPECT_EQ(P->CurrentCalendarView(), P->DaysView());
  // The right button goes one page up again.
  ClickCell(P->DaysView(), 3, 3, bmbRight);
  EXPECT_EQ(P->CurrentCalendarView(), P->MonthsView());
}

TEST_F(CalendarPickerTest, DaysPageStartsOnTheLocalesFirstWeekday) {
  auto* P = MakePicker();
  TDaysCalendarViewVx* Days = P->DaysView();
  // en-GB weeks start on Monday: June 2026 begins on a Monday.
  P->SetDateTime(D(2026, 6, 10));
  // Two numberings meet here. FirstWeekDayNum counts from Monday as 0, so Sunday is 6;
  // DayColumnNameIndex and ShortDayName count from Sunday as 1, so Monday is 2.
  EXPECT_EQ(Days->FirstWeekDayNum(), 0);
  EXPECT_DOUBLE_EQ(Days->StartDate(), D(2026, 6, 1));
  EXPECT_EQ(Days->DayColumnNameIndex(1), 2) << "Monday first";
  // en-US weeks start on Sunday: March 2026 begins on a Sunday, so the
  // whole first row belongs to February.
  SetLocale(0x0409);
  // The page keeps what it read from the locale, so after a change it has to be told to read it
  // again before the next dates are laid out.
  Days->UpdateLocaleInfo();
  P->SetDateTime(D(2026, 3, 10));
  EXPECT_EQ(Days->FirstWeekDayNum(), 6);
  // The start is a full week before 1 March, so the page may lead with seven days of the month
  // before. The limits checked further down allow for that.
  EXPECT_DOUBLE_EQ(Days->StartDate(), D(2026, 2, 22));
  EXPECT_EQ(Days->DayColumnNameIndex(1), 1) << "Sunday first";
  EXPECT_EQ(TDaysCalendarViewVx::ShortDayName(1), "Sun");
  // Whatever the month, its days all fit the six rows.
  for (LCID L : {LCID(0x0809), LCID(0x0409)}) {
    SetLocale(L);
    Days->UpdateLocaleInfo();
    for (Word M = 1; M <= 12; ++M) {
      // The page has six rows of seven days, so its last cell is Start + 41. Both ends of each
      // month must fall between Start and that day, for either first weekday.
      const TDateTime Start = Days->AdjustDateToStartForGrid(D(2026, M, 1));
      EXPECT_LE(Start, D(2026, M, 1));
      EXPECT_GE(Start + 41, D(2026, M, DaysInAMonth(2026, M)));
    }
  }
}

TEST_F(CalendarPickerTest, WeekendsAreHolidaysAndKeysSwitchOffHotTracking) {
  auto* P = MakePicker();
  P->SetDateTime(D(2026, 6, 10));
  TDaysCalendarViewVx* Days = P->DaysView();
  // Monday first: columns 6 and 7 hold Saturday and Sunday.
  for (Integer I = 0; I < 42; ++I)
    EXPECT_EQ(Days->DateInfoItem(I)->IsHoliday(), I % 7 >= 5) << I;
  // The items run from 0 to 41. One past the end gives a null pointer and no error.
  EXPECT_EQ(Days->DateInfoItem(42), nullptr);
  // A key switches to keyboard mode; only a real mouse movement switches back.
  const TPoint At = ScreenCentre(Days, Days->CellRect(3, 3, false, false));
  Headless->MouseMove(At);
  Drain();
  EXPECT_EQ(P->InputMethod(), iimMouseVx);
  Key(P, VK_RIGHT);
  EXPECT_EQ(P->InputMethod(), iimKeyboardVx);
  const TPoint Client = Days->ScreenToClient(At);
  // Windows also sends move messages when the pointer has not moved, for instance when a window
  // appears under it. The picker must compare positions, or such a message would end keyboard mode
  // at once.
  SendMessage(Days->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(Client.X, Client.Y));
  EXPECT_EQ(P->InputMethod(), iimKeyboardVx) << "a move message at the same place";
  Headless->MouseMove(TPoint(At.X + 3, At.Y));
  Drain();
  EXPECT_EQ(P->InputMethod(), iimMouseVx);
}

TEST_F(CalendarPickerTest, PageKeysMoveTheValueAndDrill) {
  auto* P = MakePicker();
  P->SetDateTime(D(2026, 3, 18, 7));
  // The rows form a chain: the value is not set anew between them, so each expectation starts from
  // the one before. The day goes 18, 19, 26, 19, 18, then to 18 April and back, always at 7
  // o'clock. Reordering the rows breaks the test.
  const struct {
    Word Key;
    TShiftState Shift;
    TDateTime Expected;
  } DayKeys[] = {{VK_RIGHT, {}, D(2026, 3, 19, 7)}, {VK_DOWN, {}, D(2026, 3, 26, 7)},
                 {VK_UP, {}, D(2026, 3, 19, 7)},    {VK_LEFT, {}, D(2026, 3, 18, 7)},
                 {VK_NEXT, {}, D(2026, 4, 18, 7)},  {VK_PRIOR, {}, D(2026, 3, 18, 7)}};
  for (const auto& C : DayKeys) {
    Word K = C.Key;
    P->KeyDown(K, C.Shift);
    // A handled key comes back as 0, which keeps it from being processed any further.
    EXPECT_EQ(K, 0);
    EXPECT_DOUBLE_EQ(P->DateTime(), C.Expected) << C.Key;
  }
  // Enter on the last page confirms; Ctrl+Enter goes up.
  Integer Selected = 0;
  P->SetOnDateTimeSelected([&](TObject*) { ++Selected; });
  // With date units alone the days page is the last one, so Enter has nowhere to go on to and
  // fires the event.
  Key(P, VK_RETURN);
  EXPECT_EQ(Selected, 1);
  Key(P, VK_RETURN, {ssCtrl});
  EXPECT_EQ(P->CurrentCalendarView(), P->MonthsView());
  P->SelectView(P->DecadesView(), false, false);
  Word K = VK_RETURN;
  P->KeyDown(K, {ssCtrl});
  EXPECT_EQ(K, VK_RETURN) << "the first page leaves Ctrl+Enter unhandled";
  // With a time page after the days page Enter goes on to it.
  P->SetTimeUnits(AllUnits());
  P->SelectView(P->DaysView(), true, false);
  // Now that a time page follows, the same key on the same page moves on, and the count of
  // confirmations must stay at 1.
  Key(P, VK_RETURN);
  EXPECT_EQ(P->CurrentCalendarView(), P->TimeView());
  EXPECT_EQ(Selected, 1);
}

// ---------------------------------------------------------------------------
// Time pages

TEST_F(CalendarPickerTest, SpinsWrapWithinTheirUnit) {
  auto* P = MakePicker(AllUnits());
  TTimeCalendarViewVx* T = P->TimeView();
  // The arrow keys spin the active region only while the time page is current; on the days page
  // the same keys would move the date.
  P->SelectView(T, true, false);
  const struct {
    TDateTime Value;
    TTimeCalendarViewActiveRegionVx Region;
    Word Key;
    TDateTime Expected;
  } Cases[] = {
      {D(2026, 3, 18, 23, 10), tcarHoursVx, VK_UP, D(2026, 3, 18, 0, 10)},
      {D(2026, 3, 18, 0, 10), tcarHoursVx, VK_DOWN, D(2026, 3, 18, 23, 10)},
      {D(2026, 3, 18, 9, 59), tcarMinutesVx, VK_UP, D(2026, 3, 18, 9, 0)},
      {D(2026, 3, 18, 9, 0), tcarMinutesVx, VK_DOWN, D(2026, 3, 18, 9, 59)},
      {D(2026, 3, 18, 9, 5, 59), tcarSecondsVx, VK_UP, D(2026, 3, 18, 9, 5, 0)},
      {D(2026, 3, 18, 9, 5, 0), tcarSecondsVx, VK_DOWN, D(2026, 3, 18, 9, 5, 59)},
      {D(2026, 3, 18, 9, 5, 20), tcarSecondsVx, VK_UP, D(2026, 3, 18, 9, 5, 21)},
  };
  // A spin never carries: one hour up from 23:10 is 0:10 of the same day, and one minute up from
  // 9:59 is 9:00. The value and the region are set for each case, so the cases do not depend on
  // their order.
  for (const auto& C : Cases) {
    P->SetDateTime(C.Value);
    T->SetActiveRegion(C.Region);
    Key(P, C.Key);
    EXPECT_DOUBLE_EQ(P->DateTime(), C.Expected) << C.Region << " " << C.Key;
  }
}

TEST_F(CalendarPickerTest, WheelOverTheTimePageSpinsTheColumnUnderTheMouse) {
  auto* P = MakePicker({cdtuHourVx, cdtuMinuteVx});
  TTimeCalendarViewVx* T = P->TimeView();
  P->SetDateTime(D(2026, 3, 18, 10, 30));
  // Row 2 of the time page holds the values. Only the column matters to these turns, and ColOfType
  // finds it, so the test does not depend on where the layout puts a unit.
  const auto Over = [&](Integer Col) { return ScreenCentre(T, T->CellRect(Col, 2, false, false)); };
  EXPECT_TRUE(T->DoMouseWheelUp({}, Over(T->ColOfType(tcvctHourVx))));
  EXPECT_TRUE(T->DoMouseWheelDown({}, Over(T->ColOfType(tcvctMinuteVx))));
  // Up over the hours makes 10 into 11 and down over the minutes makes 30 into 29. Neither turn
  // touches the other unit.
  EXPECT_DOUBLE_EQ(P->DateTime(), D(2026, 3, 18, 11, 29));
  // Over no value column the turn changes nothing and still counts as handled.
  EXPECT_TRUE(T->DoMouseWheelUp({}, Over(0)));
  // This point lies outside the page altogether, where there is no cell to look up.
  EXPECT_TRUE(T->DoMouseWheelUp({}, T->ClientToScreen(TPoint(-50, -50))));
  EXPECT_DOUBLE_EQ(P->DateTime(), D(2026, 3, 18, 11, 29));
}

TEST_F(CalendarPickerTest, FiveStepPagesRoundAndCarryIntoTheNextUnit) {
  auto* P = MakePicker(AllUnits());
  // The value is rounded to the nearest five and then moved: 53 becomes 55 and one step on is 60,
  // so 11:00, while 12 becomes 10 and then 15. Up and down move by a row, four cells or 20
  // minutes. The 24-hour page has eight cells to a row, so 20:05 goes to 4:05 on the next day.
  // Unlike the spins, these pages carry into the next unit.
  const struct {
    TCustomCalendarViewVx* View;
    TDateTime Value;
    Word Key;
    TDateTime Expected;
  } Cases[] = {
      {P->MinutesView(), D(2026, 3, 18, 10, 53), VK_RIGHT, D(2026, 3, 18, 11, 0)},
      {P->MinutesView(), D(2026, 3, 18, 10, 12), VK_RIGHT, D(2026, 3, 18, 10, 15)},
      {P->MinutesView(), D(2026, 3, 18, 10, 3), VK_LEFT, D(2026, 3, 18, 10, 0)},
      {P->MinutesView(), D(2026, 3, 18, 10, 40), VK_DOWN, D(2026, 3, 18, 11, 0)},
      {P->SecondsView(), D(2026, 3, 18, 10, 7, 56), VK_RIGHT, D(2026, 3, 18, 10, 8, 0)},
      {P->SecondsView(), D(2026, 3, 18, 10, 7, 30), VK_UP, D(2026, 3, 18, 10, 7, 10)},
      {P->Hours24View(), D(2026, 3, 18, 20, 5), VK_DOWN, D(2026, 3, 19, 4, 5)},
  };
  for (const auto& C : Cases) {
    P->SetDateTime(C.Value);
    P->SelectView(C.View, true, false);
    Key(P, C.Key);
    EXPECT_DOUBLE_EQ(P->DateTime(), C.Expected) << C.View->ClassName() << " " << C.Key;
    // Going back to the time page makes each case enter its page anew, also where two cases in a
    // row use the same one.
    P->SelectView(P->TimeView(), false, false);
  }
}

TEST_F(CalendarPickerTest, TimePageLayoutsFollowTheUnits) {
  auto* P = MakePicker();
  using R = TTimeCalendarViewActiveRegionVx;
  // Kinds describes the columns from left to right, one letter for each, and shows the AM/PM
  // column of the 12-hour locale as A. OkCol and Regions belong to the same layout; a unit that is
  // not asked for has no region, but the OK button is there in each case.
  const struct {
    TCalendarDateTimeUnitsVx Units;
    LCID Locale;
    const char* Kinds;
    Integer OkCol;
    std::vector<R> Regions;
  } Cases[] = {
      {{cdtuHourVx, cdtuMinuteVx, cdtuSecondVx}, 0x0809, "_H:N:S_", 5,
       {tcarHoursVx, tcarMinutesVx, tcarSecondsVx, tcarOKButtonVx}},
      {{cdtuHourVx, cdtuMinuteVx, cdtuSecondVx}, 0x0409, "_H:N:S_A_", 7,
       {tcarHoursVx, tcarMinutesVx, tcarSecondsVx, tcarOKButtonVx}},
      {{cdtuHourVx, cdtuMinuteVx}, 0x0809, "__H:N__", 5, {tcarHoursVx, tcarMinutesVx, tcarOKButtonVx}},
      {{cdtuHourVx, cdtuMinuteVx}, 0x0409, "_H:NA_", 4, {tcarHoursVx, tcarMinutesVx, tcarOKButtonVx}},
      {{cdtuHourVx}, 0x0809, "___H___", 5, {tcarHoursVx, tcarOKButtonVx}},
      {{cdtuHourVx}, 0x0409, "__HA__", 4, {tcarHoursVx, tcarOKButtonVx}},
      {{cdtuMinuteVx}, 0x0809, "___N___", 5, {tcarMinutesVx, tcarOKButtonVx}},
      {{cdtuSecondVx}, 0x0809, "___S___", 5, {tcarSecondsVx, tcarOKButtonVx}},
      {{cdtuMinuteVx, cdtuSecondVx}, 0x0809, "__N:S__", 5, {tcarMinutesVx, tcarSecondsVx, tcarOKButtonVx}},
      {{cdtuHourVx, cdtuSecondVx}, 0x0809, "__H:S__", 5, {tcarHoursVx, tcarSecondsVx, tcarOKButtonVx}},
      {{cdtuHourVx, cdtuSecondVx}, 0x0409, "_H:SA__", 5, {tcarHoursVx, tcarSecondsVx, tcarOKButtonVx}},
  };
  TTimeCalendarViewVx* T = P->TimeView();
  for (const auto& C : Cases) {
    SetLocale(C.Locale);
    // The locale must be read before the units are set, since it decides between the 12-hour and
    // the 24-hour layout that SetTimeUnits builds.
    T->UpdateLocaleInfo();
    P->SetTimeUnits(C.Units);
    String Kinds;
    // The column type is used as an index into the string, so the letters have to follow the order
    // of the enumeration. Inserting a value there means changing this string too.
    for (TTimeCalendarViewColTypeVx K : T->ColTypes()) Kinds += "HNSA:_"[K];
    EXPECT_EQ(Kinds, C.Kinds);
    EXPECT_EQ(T->ColCount(), static_cast<Integer>(Kinds.size()));
    EXPECT_EQ(T->RowCount(), 6);
    EXPECT_EQ(T->OkButtonCol(), C.OkCol) << C.Kinds;
    EXPECT_EQ(T->VisibleRegions(), C.Regions) << C.Kinds;
    // A region that the layout no longer shows gives way to its first one.
    EXPECT_NE(std::find(C.Regions.begin(), C.Regions.end(), T->ActiveRegion()), C.Regions.end()) << C.Kinds;
    Integer Sum = 0;
    for (Integer I = 0; I < T->ColCount(); ++I) Sum += T->ColWidths(I);
    // The widths must fill the client area to the pixel, so what is left over when it is divided
    // among seven, eight or nine columns may not be lost.
    EXPECT_EQ(Sum, T->ClientWidth()) << C.Kinds;
    // Several neighbouring cases differ in the locale alone. Going back to date units makes the
    // next SetTimeUnits a real change, so the layout is built again.
    P->SetTimeUnits(DateUnits());
  }
}

TEST_F(CalendarPickerTest, RegionsStepAroundAndOkConfirms) {
  auto* P = MakePicker({cdtuHourVx, cdtuMinuteVx});
  TTimeCalendarViewVx* T = P->TimeView();
  ASSERT_EQ(P->CurrentCalendarView(), T);
  // Starts from the first region, the hours. Left from there wraps round to the OK button and
  // Right from the button wraps back.
  T->ResetRegion();
  Key(P, VK_LEFT);
  EXPECT_EQ(T->ActiveRegion(), tcarOKButtonVx);
  Key(P, VK_RIGHT);
  EXPECT_EQ(T->ActiveRegion(), tcarHoursVx);
  Key(P, VK_RIGHT);
  EXPECT_EQ(T->ActiveRegion(), tcarMinutesVx);
  // Enter on a value opens its page, Enter there comes back one region further.
  Key(P, VK_RETURN);
  EXPECT_EQ(P->CurrentCalendarView(), P->MinutesView());
  Key(P, VK_RETURN);
  EXPECT_EQ(P->CurrentCalendarView(), T);
  // There are no seconds among the units, so the region after the minutes is the OK button, and
  // the next Enter confirms.
  EXPECT_EQ(T->ActiveRegion(), tcarOKButtonVx);
  Integer Selected = 0;
  P->SetOnDateTimeSelected([&](TObject*) { ++Selected; });
  Key(P, VK_RETURN);
  EXPECT_EQ(Selected, 1);
}

TEST_F(CalendarPickerTest, ClicksOnTheTimePagesDrillAndComeBack) {
  // ToMinutes tells whether picking an hour leads on to the minutes. In the 24-hour layout it does
  // so without seconds, and with them the picker returns to the time page.
  const struct {
    TCalendarDateTimeUnitsVx Units;
    LCID Locale;
    bool ToMinutes;
  } Cases[] = {
      {{cdtuHourVx, cdtuMinuteVx, cdtuSecondVx}, 0x0809, false},
      {{cdtuHourVx, cdtuMinuteVx}, 0x0809, true},
      // The 12-hour page goes back to the time page and then on to the minutes.
      {{cdtuHourVx, cdtuMinuteVx, cdtuSecondVx}, 0x0409, true},
  };
  for (const auto& C : Cases) {
    SetLocale(C.Locale);
    auto* P = MakePicker(C.Units);
    TTimeCalendarViewVx* T = P->TimeView();
    ASSERT_EQ(P->CurrentCalendarView(), T);
    P->SetDateTime(D(2026, 3, 18, 10, 30));
    ClickCell(T, T->ColOfType(tcvctHourVx), 2);
    // The locale decides which hours page the click opened. The cast gives both branches of the
    // conditional one common type.
    TCustomGridVx* Hours = T->AmPm12() ? static_cast<TCustomGridVx*>(P->Hours12View()) : P->Hours24View();
    ASSERT_EQ(P->CurrentCalendarView(), Hours);
    // The same column means different hours on the two pages. With eight cells to a row, (3, 1) is
    // 8 + 3 = 11. On the 12-hour page row 5 is the second afternoon row, so (3, 5) is 12 + 6 + 3 =
    // 21.
    ClickCell(Hours, 3, T->AmPm12() ? 5 : 1);
    EXPECT_EQ(HourOf(P->DateTime()), T->AmPm12() ? 21 : 11);
    EXPECT_EQ(P->CurrentCalendarView(), C.ToMinutes ? static_cast<TCustomGridVx*>(P->MinutesView()) : T);
    if (C.ToMinutes) {
      // Four cells to a row and five minutes to a cell: 2 * 4 + 1 = 9, and 9 * 5 = 45.
      ClickCell(P->MinutesView(), 1, 2);
      EXPECT_EQ(MinuteOf(P->DateTime()), 45);
      EXPECT_EQ(P->CurrentCalendarView(), T);
    }
    // The right button shows the days page, even without day units.
    ClickCell(T, 0, 0, bmbRight);
    EXPECT_EQ(P->CurrentCalendarView(), P->DaysView());
    // MakePicker put this picker at the end of Owned. It leaves the list before it is deleted, or
    // the fixture would keep a pointer to a dead object.
    Owned.pop_back();
    delete P;
    Drain();
  }
}

TEST_F(CalendarPickerTest, TwelveHourPageLabelsAndHours) {
  auto* P = MakePicker();
  THours12CalendarViewVx* H = P->Hours12View();
  EXPECT_EQ(H->ColCount(), 6);
  EXPECT_EQ(H->RowCount(), 6);
  // Rows 1 and 2 hold the hours 0 to 11 and rows 4 and 5 the hours 12 to 23, six to a row.
  // Midnight and noon both read "12", so only CellHour tells them apart. Rows 0 and 3 hold no
  // hours: CellHour gives -1 for the one and TryDateFromCell fails for the other.
  EXPECT_EQ(H->CellText(0, 1), "12");
  EXPECT_EQ(H->CellHour(0, 1), 0);
  EXPECT_EQ(H->CellText(0, 4), "12");
  EXPECT_EQ(H->CellHour(0, 4), 12);
  EXPECT_EQ(H->CellHour(5, 5), 23);
  EXPECT_EQ(H->CellHour(2, 0), -1);
  TDateTime R = 0;
  EXPECT_FALSE(H->TryDateFromCell({1, 3}, R));
}

TEST_F(CalendarPickerTest, HoldingASpinArrowRepeatsOnTheClock) {
  auto* P = MakePicker({cdtuHourVx, cdtuMinuteVx});
  TTimeCalendarViewVx* T = P->TimeView();
  ASSERT_EQ(P->CurrentCalendarView(), T);
  P->SetDateTime(D(2026, 3, 18, 10, 30));
  const Integer MinCol = T->ColOfType(tcvctMinuteVx);
  // Row 3, just below the value, holds the arrow that counts down.
  const TPoint At = ScreenCentre(T, T->CellRect(MinCol, 3, false, false));
  Headless->MouseDown(bmbLeft, At);
  Drain();
  EXPECT_EQ(MinuteOf(P->DateTime()), 29) << "one step at the press";
  // Stopping one millisecond short and then adding it pins the first delay to exactly 400 ms.
  Headless->AdvanceClock(399);
  Drain();
  EXPECT_EQ(MinuteOf(P->DateTime()), 29);
  Headless->AdvanceClock(1);
  Drain();
  EXPECT_EQ(MinuteOf(P->DateTime()), 28) << "the first repeat after 400 ms";
  // The clock moves in single intervals with a Drain after each, so that one repeat is handled
  // before the next falls due. Three of them take 28 to 25.
  for (Integer I = 0; I < 3; ++I) {
    Headless->AdvanceClock(100);
    Drain();
  }
  EXPECT_EQ(MinuteOf(P->DateTime()), 25) << "then every 100 ms";
  Headless->MouseUp(bmbLeft, At);
  Drain();
  EXPECT_FALSE(T->Timer()->Enabled());
  // 500 ms is longer than the first delay and the repeat interval, so a timer still running would
  // show as a changed minute.
  Headless->AdvanceClock(500);
  Drain();
  EXPECT_EQ(MinuteOf(P->DateTime()), 25);
  EXPECT_EQ(T->ActiveRegion(), tcarMinutesVx);
}

// ---------------------------------------------------------------------------
// The picker

TEST_F(CalendarPickerTest, NewPickerAndTimeOnlyUnits) {
  auto* P = MakePicker();
  EXPECT_EQ(P->DateTime(), 0) << "no value until one is set";
  EXPECT_EQ(P->CurrentCalendarView(), P->DaysView());
  EXPECT_TRUE(P->TodayInfoLabel()->Visible());
  EXPECT_EQ(P->CalendarViewList().Count(), 4);
  // Units without a date leave nothing for the period buttons, the caption and the today label to
  // act on, so they disappear together with the days page.
  P->SetTimeUnits({cdtuHourVx, cdtuMinuteVx});
  EXPECT_EQ(P->CurrentCalendarView(), P->TimeView());
  EXPECT_TRUE(P->TimeView()->Visible());
  EXPECT_FALSE(P->DaysView()->Visible());
  EXPECT_FALSE(P->PriorPeriodButton()->Visible());
  EXPECT_FALSE(P->NextPeriodButton()->Visible());
  EXPECT_FALSE(P->DateInfoLabel()->Visible());
  EXPECT_FALSE(P->TodayInfoLabel()->Visible());
  // Without the time page in the settings, only time units leave the page as it was.
  VexorManager()->SetDateTimeCalendarPickerShowTimeSelectionPage(false);
  P->SetTimeUnits(AllUnits());
  // Although hours, minutes and seconds are asked for, the time page is not in the list. Hours
  // alone would then leave no page to show, and the picker stays on the days page.
  EXPECT_EQ(P->CalendarViewList().IndexOf(P->TimeView()), -1);
  EXPECT_EQ(P->CurrentCalendarView(), P->DaysView());
  P->SetTimeUnits({cdtuHourVx});
  EXPECT_EQ(P->CurrentCalendarView(), P->DaysView());
  VexorManager()->SetDateTimeCalendarPickerShowTimeSelectionPage(true);
}

TEST_F(CalendarPickerTest, TodayLabelConfirmsTodayOrMovesToIt) {
  auto* P = MakePicker();
  Integer Selected = 0;
  P->SetOnDateTimeSelected([&](TObject*) { ++Selected; });
  // The fixed clock says 18 March 2026, so this value already lies on today and the click counts
  // as a choice, although the times differ.
  P->SetDateTime(D(2026, 3, 18, 16, 45));
  ClickControl(P->TodayInfoLabel());
  EXPECT_EQ(Selected, 1);
  P->SetDateTime(D(2025, 11, 2, 16, 45));
  ClickControl(P->TodayInfoLabel());
  EXPECT_EQ(Selected, 1);
  // The date becomes today's while the time stays the value's own: 16:45 and not the clock's
  // 10:30. The click has only moved the value, so the count of confirmations is still 1.
  EXPECT_DOUBLE_EQ(P->DateTime(), D(2026, 3, 18, 16, 45));
  // From another page the label goes back to the days page first.
  P->SetDateTime(D(2025, 11, 2, 8));
  P->SelectView(P->YearsView(), false, false);
  ClickControl(P->TodayInfoLabel());
  EXPECT_EQ(P->CurrentCalendarView(), P->DaysView());
  EXPECT_DOUBLE_EQ(P->DateTime(), D(2026, 3, 18, 8));
  // The caption goes one page up; on the first page it does nothing.
  ClickControl(P->DateInfoLabel());
  EXPECT_EQ(P->CurrentCalendarView(), P->MonthsView());
  P->SelectView(P->DecadesView(), false, false);
  ClickControl(P->DateInfoLabel());
  EXPECT_EQ(P->CurrentCalendarView(), P->DecadesView());
}

TEST_F(CalendarPickerTest, HoldingTheNextButtonRepeatsAfter400AndThenEvery100Ms) {
  auto* P = MakePicker();
  P->SetDateTime(D(2026, 1, 15));
  const TPoint At = ScreenCentre(P->NextPeriodButton(), P->NextPeriodButton()->ClientRect());
  Headless->MouseDown(bmbLeft, At);
  Drain();
  // The press itself makes the first step, January to February, before any timer is due. The 15th
  // exists in every month, so no step shortens the day.
  EXPECT_EQ(MonthOf(P->DateTime()), 2);
  Headless->AdvanceClock(399);
  Drain();
  EXPECT_EQ(MonthOf(P->DateTime()), 2);
  Headless->AdvanceClock(1);
  Drain();
  EXPECT_EQ(MonthOf(P->DateTime()), 3);
  Headless->AdvanceClock(100);
  Drain();
  EXPECT_EQ(MonthOf(P->DateTime()), 4);
  Headless->MouseUp(bmbLeft, At);
  Drain();
  Headless->AdvanceClock(300);
  Drain();
  EXPECT_EQ(MonthOf(P->DateTime()), 4);
  // A press and release with no time between them makes one step and leaves no repeat running.
  ClickControl(P->PriorPeriodButton());
  EXPECT_EQ(MonthOf(P->DateTime()), 3);
}

TEST_F(CalendarPickerTest, AnimationsEndOnAStillClockAndRunTheirTimeOnAMovingOne) {
  auto* P = MakePicker();
  P->SetDateTime(D(2026, 3, 18));
  TImageTransformatorVx* T = P->ImageTransformator();
  // Nobody moves the clock: the page change ends after its first frame.
  P->SelectView(P->MonthsView(), false, true);
  EXPECT_EQ(P->CurrentCalendarView(), P->MonthsView());
  // The animation measures its progress on the virtual clock. On a clock that stands still it
  // would never reach its end, so it has to notice this and stop after one frame.
  EXPECT_EQ(T->FrameCount(), 1);
  EXPECT_FALSE(T->Visible());
  // A test that moves the clock by 50 ms per wait sees the whole 300 ms.
  UInt64 Moved = 0;
  // The waits between frames run this handler, so each frame costs 50 ms: 300 ms make six frames
  // and, further down, 250 ms make five.
  Headless->SetOnIdle([&] {
    Headless->AdvanceClock(50);
    Moved += 50;
  });
  ClickCell(P->MonthsView(), 1, 1);
  EXPECT_EQ(P->CurrentCalendarView(), P->DaysView());
  EXPECT_EQ(T->FrameCount(), 6);
  EXPECT_GE(Moved, 300u);
  // A period change within the month is not animated; one leaving it slides 250 ms.
  Moved = 0;
  P->SetDateTimeAnimated(P->DateTime() + 1);
  // 18 March plus one day stays in March. No wait took place, so the handler never ran and Moved
  // is still 0.
  EXPECT_EQ(Moved, 0u);
  P->SetDateTimeAnimated(IncMonth(P->DateTime(), 1));
  EXPECT_EQ(T->TransformStyle(), itsRightToLeftTransformVx) << "later months come in from the right";
  EXPECT_EQ(T->FrameCount(), 5);
  P->SetDateTimeAnimated(IncMonth(P->DateTime(), -1));
  EXPECT_EQ(T->TransformStyle(), itsLeftToRightTransformVx);
  // The handler holds a reference to Moved, which ends with this test, so it has to be removed
  // before the test returns.
  Headless->SetOnIdle(nullptr);
}

// A zoom into a page whose current cell has no rectangle is a cross-fade.
TEST_F(CalendarPickerTest, ZoomWithoutACellRectangleIsACrossFade) {
  // Bitmap1 gets the old colour all over and Bitmap2 the new one from row 10 down. The two
  // therefore differ by region, and a mix-up of the bitmaps or of their order shows at the sampled
  // points.
  const auto Paint = [](TImageTransformatorVx& T, TColor Old, TColor New) {
    T.SetBounds(0, 0, 40, 30);
    T.Reset(nullptr, nullptr);
    T.Bitmap1()->Canvas()->Brush()->SetColor(Old);
    T.Bitmap1()->Canvas()->FillRect(TRect(0, 0, 40, 30));
    T.Bitmap2()->Canvas()->Brush()->SetColor(New);
    T.Bitmap2()->Canvas()->FillRect(TRect(0, 10, 40, 30));
  };
  // Compares nine points instead of the whole image. Row 2 lies above the edge at row 10, rows 15
  // and 28 lie below it.
  const auto Same = [](TImageTransformatorVx& A, TImageTransformatorVx& B) {
    for (Integer Y : {2, 15, 28})
      for (Integer X : {1, 20, 38})
        if (A.ResultBitmap()->Canvas()->Pixels(X, Y) != B.ResultBitmap()->Canvas()->Pixels(X, Y)) return false;
    return true;
  };
  TImageTransformatorVx Zoom(nullptr), Fade(nullptr), Back(nullptr);
  Paint(Zoom, clRed, clBlue);
  Paint(Fade, clRed, clBlue);
  // An empty rectangle gives the zoom nothing to grow from. At 100 of 300 ms it must then look the
  // same as the plain fade at that time.
  Zoom.SetZoomWinRect(TRect(0, 0, 0, 0));
  Zoom.DrawZoomTransform(100, 300, true);
  Fade.DrawTransparentTransform(100, 300);
  EXPECT_TRUE(Same(Zoom, Fade));
  // Zooming out fades the other way: the new page underneath, the old one over it.
  Back.SetBounds(0, 0, 40, 30);
  Back.Reset(nullptr, nullptr);
  // The bitmaps are exchanged because zooming out runs the fade backwards: 200 of 300 ms out
  // equals 300 - 200 = 100 ms of a fade between the swapped pages.
  Back.Bitmap1()->Assign(Zoom.Bitmap2());
  Back.Bitmap2()->Assign(Zoom.Bitmap1());
  Zoom.DrawZoomTransform(200, 300, false);
  Back.DrawTransparentTransform(100, 300);
  EXPECT_TRUE(Same(Zoom, Back));
}

TEST_F(CalendarPickerTest, WheelMovesPeriodsAndCtrlWheelChangesPages) {
  auto* P = MakePicker();
  P->SetDateTime(D(2026, 3, 18));
  // The wheel goes to the window with the focus.
  SetFocus(P->Handle());
  const TPoint At = ScreenCentre(P, P->ClientRect());
  // 120 is one notch of the wheel and a negative turn is towards the user, which leads to the next
  // month.
  Headless->Wheel(-120, At);
  Drain();
  EXPECT_EQ(MonthOf(P->DateTime()), 4);
  Headless->Wheel(120, At);
  Drain();
  EXPECT_EQ(MonthOf(P->DateTime()), 3);
  Headless->KeyDown(VK_CONTROL);
  Headless->Wheel(-120, At);
  Drain();
  EXPECT_EQ(P->CurrentCalendarView(), P->MonthsView()) << "Ctrl and the wheel down go up a page";
  Headless->Wheel(120, At);
  // The message must be handled while Ctrl is still down; if the key were released first, the turn
  // could be taken for a change of month.
  Drain();
  Headless->KeyUp(VK_CONTROL);
  Drain();
  EXPECT_EQ(P->CurrentCalendarView(), P->DaysView());
}

// ---------------------------------------------------------------------------
// Routines, popups and the draw style

TEST(CalendarPickerRoutines, TryIncMonthAnswersWhetherTheDateExists) {
  // A day that the target month lacks is shortened and still counts as success. Failure means
  // leaving the years 1 to 9999, and then the result is the value passed in, not the -1 that R
  // starts with.
  const struct {
    TDateTime Value;
    Integer Months;
    bool Ok;
    TDateTime Result;
  } Cases[] = {
      {D(2026, 1, 31, 12), 1, true, D(2026, 2, 28, 12)},
      {D(2024, 3, 31), -1, true, D(2024, 2, 29)},
      {D(2026, 5, 7, 6), -12 * 3, true, D(2023, 5, 7, 6)},
      {D(9999, 12, 15, 6), 1, false, D(9999, 12, 15, 6)},
      {D(1, 1, 15), -1, false, D(1, 1, 15)},
  };
  for (const auto& C : Cases) {
    TDateTime R = -1;
    EXPECT_EQ(TryIncMonthVx(C.Value, C.Months, R), C.Ok) << C.Value << " " << C.Months;
    EXPECT_DOUBLE_EQ(R, C.Result);
  }
  TDateTime R = 0;
  EXPECT_FALSE(TryIncYearVx(D(9990, 1, 1), 10, R));
  // Here 29 February plus a year succeeds as 28 February 2025. A cell of the years page refuses
  // the same move, so the two must not be exchanged for one another.
  EXPECT_TRUE(TryIncYearVx(D(2024, 2, 29), 1, R));
  EXPECT_DOUBLE_EQ(R, D(2025, 2, 28));
}

TEST_F(CalendarPickerTest, PopupPickerReportsItsEndAndNeverHidesItself) {
  auto* P = new TPopupDateTimeCalendarPickerVx(nullptr);
  Owned.push_back(P);
  std::vector<bool> Closes;
  // Each call adds one entry, so the vector shows how often the popup reported its end as well as
  // whether it was accepted.
  const auto Callback = [&](TWinControl*, bool Accept) { Closes.push_back(Accept); };
  EXPECT_FALSE(P->CanFocus());
  EXPECT_FALSE(P->WantFocus());
  EXPECT_EQ(P->GetTimeUnits(), DateUnits());
  // The popup's font comes from the edit control's, reshaped by the draw style.
  TFont EditFont;
  EditFont.SetName("DejaVu Sans");
  EditFont.SetSize(10);
  P->SetFontOptions(&EditFont, false);
  // The master font is the very object passed in, while the popup's own font is a separate one
  // that the draw style has set to another name and size.
  EXPECT_EQ(P->GetMasterFont(), &EditFont);
  EXPECT_EQ(P->Font()->Name(), "Segoe UI");
  EXPECT_EQ(P->Font()->Size(), 11);
  P->ShowPicker(D(2026, 2, 3, 14), TPoint(300, 200), Callback);
  Drain();
  EXPECT_TRUE(IsWindowVisible(P->Handle()));
  EXPECT_EQ(P->Left(), 300);
  EXPECT_EQ(P->CurrentCalendarView(), P->DaysView());
  // A click on the popup must not activate it, or the window with the edit control would lose the
  // focus while the user is picking.
  EXPECT_EQ(SendMessage(P->Handle(), WM_MOUSEACTIVATE, 0, 0), MA_NOACTIVATE);
  // The popup takes no focus, so the key would not reach it from the simulated keyboard; it is
  // sent straight to the window.
  SendMessage(P->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(Closes, std::vector<bool>{false});
  EXPECT_TRUE(IsWindowVisible(P->Handle())) << "hiding is the caller's";
  P->HidePicker();
  EXPECT_FALSE(IsWindowVisible(P->Handle()));
  EXPECT_EQ(Closes.size(), 1u) << "HidePicker calls nothing";
  // Enter on the last page confirms once; the value goes back through GetDateTime.
  P->ShowPicker(D(2026, 2, 3, 14), TPoint(300, 200), Callback);
  SendMessage(P->Handle(), WM_KEYDOWN, VK_RIGHT, 0);
  SendMessage(P->Handle(), WM_KEYDOWN, VK_RETURN, 0);
  // The vector still holds the false from Escape. Right moves 3 February to the 4th without
  // reporting anything, and Enter adds exactly one true.
  EXPECT_EQ(Closes, (std::vector<bool>{false, true}));
  EXPECT_DOUBLE_EQ(P->GetDateTime(), D(2026, 2, 4, 14));
  // Enter on a page that is not the last only drills down.
  P->SelectView(P->MonthsView(), false, false);
  SendMessage(P->Handle(), WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(Closes.size(), 2u);
  EXPECT_EQ(P->CurrentCalendarView(), P->DaysView());
  P->HidePicker();
}

TEST_F(CalendarPickerTest, PopupFormClosesWithCancelOnEscape) {
  EXPECT_EQ(DefaultPopupDateTimePickerClassVx(), TPopupDateTimeCalendarFormVx::StaticClass());
  EXPECT_EQ(VexorManager()->PopupDateTimePickerClass(), TPopupDateTimeCalendarFormVx::StaticClass());
  // Callers make the popup from the class the settings name and reach it through its interface.
  for (TClass C : {VexorManager()->PopupDateTimePickerClass(), TPopupDateTimeCalendarPickerVx::StaticClass(),
                   TPopupMonthCalendarVx::StaticClass()}) {
    // Created without an owner, so the pointer has to delete it. The interface is looked for on
    // the object itself, whatever its class.
    std::unique_ptr<TObject> Popup(C->Create(nullptr));
    EXPECT_NE(Supports<IPopupDateTimePickerVx>(Popup.get()), nullptr) << C->ClassName();
  }
  // The form that holds the edit control opening the popup.
  TForm EditForm(nullptr, 0);
  EditForm.SetBounds(20, 20, 200, 100);
  EditForm.Show();
  Drain();
  TPopupDateTimeCalendarFormVx F(nullptr);
  // The form differs from the bare popup picker on both points: it offers the time units as well
  // and wants the focus.
  EXPECT_EQ(F.GetTimeUnits(), AllUnits());
  EXPECT_TRUE(F.WantFocus());
  std::vector<bool> Closes;
  EditForm.SetFocus();
  F.ShowPicker(D(2026, 2, 3, 14), TPoint(200, 200), [&](TWinControl*, bool Accept) { Closes.push_back(Accept); });
  Drain();
  EXPECT_TRUE(F.Visible());
  EXPECT_EQ(F.Calendar()->CurrentCalendarView(), F.Calendar()->DaysView());
  EXPECT_EQ(F.Width(), F.Calendar()->Width());
  SendMessage(F.Calendar()->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
  Drain();
  EXPECT_EQ(Closes, std::vector<bool>{false});
  // Unlike the popup picker, the form hides itself once it has reported its end, so the caller
  // need not do so.
  EXPECT_FALSE(F.Visible());
  // Confirming on the last page closes with OK; HidePicker closes with cancel.
  EditForm.SetFocus();
  F.ShowPicker(D(2026, 2, 3, 14), TPoint(200, 200), [&](TWinControl*, bool Accept) { Closes.push_back(Accept); });
  Drain();
  // On the time page Enter confirms only on the OK button; on a value it would open the page of
  // that unit. The region is therefore set before the key is sent.
  F.Calendar()->TimeView()->SetActiveRegion(tcarOKButtonVx);
  F.Calendar()->SelectView(F.Calendar()->TimeView(), true, false);
  SendMessage(F.Calendar()->Handle(), WM_KEYDOWN, VK_RETURN, 0);
  Drain();
  EXPECT_EQ(Closes, (std::vector<bool>{false, true}));
  EditForm.SetFocus();
  F.ShowPicker(D(2026, 2, 3, 14), TPoint(200, 200), [&](TWinControl*, bool Accept) { Closes.push_back(Accept); });
  Drain();
  F.HidePicker();
  Drain();
  // HidePicker on a form still open reports a cancel, whereas on the popup picker it calls
  // nothing. Code that handles both through their interface has to expect either.
  EXPECT_EQ(Closes, (std::vector<bool>{false, true, false}));
}

// Style services whose window colour a test chooses.
class TWindowColorStyle : public TCustomStyleServices {
 public:
  explicit TWindowColorStyle(TColor AWindow) : FWindow(AWindow) {}
  // Answers for the window and for a grey highlight. Other colours come back unchanged.
  TColor GetSystemColor(TColor Color) const override {
    if (Color == clWindow) return FWindow;
    if (Color == clHighlight) return TColor(0x808080);
    return Color;
  }

 private:
  TColor FWindow;
};

TEST(CalendarPickerDrawStyle, DarkWindowsMoveTheHotBrushFurtherToTheHighlight) {
  TDateTimeCalendarPickerDrawStyleVx S;
  // Both windows lie 72 luminance points from the grey highlight: 30 percent
  // of the way for the light one, 10 more for the dark one.
  const struct {
    TColor Window;
    TColor Expected;
  } Cases[] = {{TColor(0xC8C8C8), TColor(0xB2B2B2)}, {TColor(0x383838), TColor(0x555555)}};
  for (const auto& C : Cases) {
    // S is the same object in both cases, so the colour it remembers for the first window must not
    // survive the change of style services.
    SetStyleServices(std::make_unique<TWindowColorStyle>(C.Window));
    EXPECT_EQ(S.HotTrackCellBrushColor(), C.Expected) << std::hex << C.Window;
    EXPECT_EQ(S.HotTrackCellBrushColor(), C.Expected) << "remembered";
  }
  // Takes the test's style out again, so that it does not colour later tests. The next line shows
  // that colours are still resolved afterwards.
  SetStyleServices(nullptr);
  EXPECT_EQ(S.NormalCellBrushColor(), StyleServices()->ColorToRGB(clWindow));
}

TEST(CalendarPickerDrawStyle, FontsAndTheTodayFrame) {
  TDateTimeCalendarPickerDrawStyleVx S;
  TFont Master, Cal, WeekNo;
  Master.SetName("DejaVu Sans");
  Master.SetSize(10);
  S.SetCalendarFontData(nullptr, &Master, &Cal);
  EXPECT_EQ(Cal.Name(), "Segoe UI");
  EXPECT_EQ(Cal.Size(), 11);
  // The expected sizes fit five sixths of the calendar font, rounded down: 9 gives 7.5 and so 7,
  // 20 gives 16.67 and so 16. Even a size of 2 leaves 1, never 0.
  const struct {
    Integer Size, WeekNo;
  } Sizes[] = {{9, 7}, {2, 1}, {11, 9}, {20, 16}};
  for (const auto& C : Sizes) {
    Cal.SetSize(C.Size);
    S.SetCalendarWeekNoFontData(nullptr, &Cal, &WeekNo);
    EXPECT_EQ(WeekNo.Size(), C.WeekNo) << C.Size;
  }
  // Without themed selection the today cell gets a one-pixel frame.
  TBitmap B;
  B.SetPixelFormat(pf32bit);
  B.SetSize(20, 20);
  B.Canvas()->Brush()->SetColor(clWhite);
  B.Canvas()->FillRect(TRect(0, 0, 20, 20));
  // The brush the canvas has at the call is the colour of the cell's inside. The method needs
  // another colour for the frame, so it must put this one back.
  B.Canvas()->Brush()->SetColor(clYellow);
  S.DrawCalendarViewCellBackgraund(nullptr, B.Canvas(), TRect(2, 2, 12, 12), TCalendarViewDrawStateVx{cvdsNowVx});
  // The right and bottom of a rectangle lie outside it, so the cell covers 2 to 11. The points
  // checked are the left edge, the last corner, the inside and a pixel beyond the cell.
  EXPECT_EQ(B.Canvas()->Pixels(2, 7), S.TodayCellFrameColor());
  EXPECT_EQ(B.Canvas()->Pixels(11, 11), S.TodayCellFrameColor());
  EXPECT_EQ(B.Canvas()->Pixels(6, 6), clYellow);
  EXPECT_EQ(B.Canvas()->Pixels(13, 13), clWhite);
  EXPECT_EQ(B.Canvas()->Brush()->Color(), clYellow) << "the brush comes back";
  B.Canvas()->Brush()->SetColor(clAqua);
  // With an empty state there is no frame, and the brush colour reaches right to the edge.
  S.DrawCalendarViewCellBackgraund(nullptr, B.Canvas(), TRect(2, 2, 12, 12), TCalendarViewDrawStateVx{});
  EXPECT_EQ(B.Canvas()->Pixels(2, 7), clAqua);
}

TEST(CalendarPickerDrawStyle, HolidayBaseColourPostsOneRepaint) {
  TDateTimeCalendarPickerDrawStyleVx S;
  MSG M;
  // Removes messages of this kind left from earlier, which would otherwise be taken for the one
  // the setter posts.
  while (PeekMessage(&M, nullptr, WM_THEMECHANGED, WM_THEMECHANGED, PM_REMOVE)) {
  }
  S.SetHolidayBaseFontColor(clBlue);
  EXPECT_TRUE(PeekMessage(&M, nullptr, WM_THEMECHANGED, WM_THEMECHANGED, PM_REMOVE));
  S.SetHolidayBaseFontColor(clBlue);
  // Setting the same colour again posts nothing. As the first message has been removed, this also
  // shows that the first call posted no more than one.
  EXPECT_FALSE(PeekMessage(&M, nullptr, WM_THEMECHANGED, WM_THEMECHANGED, PM_REMOVE));
  // A blue base colour gives blue holiday texts, darker or lighter with the normal text.
  const TColor H = S.HolidayFontColor();
  EXPECT_GT(GetBValue(H), GetRValue(H));
  EXPECT_GT(GetBValue(H), GetGValue(H));
}

TEST(CalendarPickerDrawStyle, ReplacingTheStyleHandsBackTheOldOne) {
  TDateTimeCalendarPickerDrawStyleVx* Installed = DateTimeCalendarPickerDrawStyleVx();
  ASSERT_NE(Installed, nullptr);
  auto* Mine = new TDateTimeCalendarPickerDrawStyleVx();
  EXPECT_EQ(SetDateTimeCalendarPickerDrawStyleVx(Mine), Installed);
  EXPECT_EQ(DateTimeCalendarPickerDrawStyleVx(), Mine);
  // The installed style goes back before Mine is deleted, or the global pointer would refer to a
  // dead object. The setter returns the style it replaces and leaves it to the caller, which is
  // why the delete belongs here.
  EXPECT_EQ(SetDateTimeCalendarPickerDrawStyleVx(Installed), Mine);
  delete Mine;
}

}  // namespace
}  // namespace vx::test
