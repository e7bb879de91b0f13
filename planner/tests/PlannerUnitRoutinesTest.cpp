// The planner unit's routines: period captions, times, colours, the week
// start and the hour texts of the user locale.

#include <gtest/gtest.h>

#include "planner/PlannersVx.h"
#include "planner/tests/PlannerTestSupport.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/Graphics.h"
#include "platform/win/Locale.h"
#include "platform/win/Messages.h"
#include "platform/win/Windows.h"

namespace vx {

namespace {

// Midnight at the start of the day, so adding 0.5 gives its noon.
TDateTime Day(Word Y, Word M, Word D) { return EncodeDate(Y, M, D); }

// Each test starts from the built-in en-US and leaves it so.
class PlannerLocaleTest : public ::testing::Test {
 protected:
  // The user locale is shared by the whole process. Setting it must also drop single values
  // changed through SetLocaleInfo, because the tests change the first day of the week and the next
  // one counts on Sunday again.
  void SetUp() override { SetUserDefaultLCID(0x0409); }
  void TearDown() override { SetUserDefaultLCID(0x0409); }
};

// End is exclusive, so a single day runs from its own midnight to the next one.
struct TRangeCase {
  TDateTime Start, End;
  const char* Expected;
};

}  // namespace

TEST_F(PlannerLocaleTest, PeriodCaptions) {
  const TRangeCase Cases[] = {
      // A whole month shows its name and year.
      {Day(2024, 3, 1), Day(2024, 4, 1), "March 2024"},
      // The end is exclusive: up to 5 March 00:00 is 3 and 4 March.
      {Day(2024, 3, 3), Day(2024, 3, 5), "3 - 4 March 2024"},
      {Day(2024, 3, 3), Day(2024, 3, 5) + 0.5, "3 - 5 March 2024"},
      {Day(2024, 12, 30), Day(2025, 1, 2), "30 December 2024 - 1 January 2025"},
      {Day(2024, 11, 30), Day(2024, 12, 3), "30 November - 2 December 2024"},
      // One day, or less.
      {Day(2024, 3, 5), Day(2024, 3, 6), "5 March 2024"},
      {Day(2024, 3, 5) + 0.25, Day(2024, 3, 5) + 0.75, "5 March 2024"},
      // A month's length that does not start on the first is a range.
      {Day(2024, 3, 2), Day(2024, 4, 2), "2 March - 1 April 2024"},
      {Day(2024, 2, 1), Day(2024, 3, 1), "February 2024"},
  };
  for (const TRangeCase& C : Cases) EXPECT_EQ(DateRangeToStr(C.Start, C.End), C.Expected) << C.Expected;
}

TEST_F(PlannerLocaleTest, PeriodCaptionsInTheUsersLanguage) {
  ASSERT_TRUE(SetUserDefaultLCID(0x0407));
  // The text is UTF-8 and the two escapes are one letter, the a with umlaut. The second escape
  // ends by itself because r is not a hexadecimal digit.
  EXPECT_EQ(DateRangeToStr(Day(2024, 3, 3), Day(2024, 3, 5)), "3 - 4 M\xC3\xA4rz 2024");
  EXPECT_EQ(SysFormatDateVx("dddd", Day(2024, 3, 3)), "Sonntag");
  EXPECT_EQ(SysFormatDateVx("d", Day(1500, 1, 1)), "") << "before the system's calendar: nothing";
}

TEST_F(PlannerLocaleTest, SaturdayStartsTheWeekWhenTheUserSaysSo) {
  EXPECT_EQ(PlannerFirstWeekDayNumVx(), 1) << "en-US: Sunday";
  // Windows counts this setting from Monday as 0 to Sunday as 6, the planner from Sunday as 1 to
  // Saturday as 7. So "5" becomes 7 and the "0" further down becomes 2.
  ASSERT_TRUE(SetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_IFIRSTDAYOFWEEK, "5"));
  EXPECT_EQ(PlannerFirstWeekDayNumVx(), 7);
  const TDateTime Friday = Day(2024, 3, 8) + 0.75;
  // Friday 8 March at 18:00 goes back six days to Saturday 2 March. The time of day is dropped as
  // well, so the result is a midnight.
  EXPECT_EQ(PlannerStartOfTheWeekVx(Friday, PlannerFirstWeekDayNumVx()), Day(2024, 3, 2));
  EXPECT_EQ(PlannerStartOfTheWeekVx(Day(2024, 3, 9), 7), Day(2024, 3, 9)) << "a Saturday starts its own week";
  ASSERT_TRUE(SetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_IFIRSTDAYOFWEEK, "0"));
  EXPECT_EQ(PlannerFirstWeekDayNumVx(), 2);
  // The same Friday goes back only four days when the week starts on Monday.
  EXPECT_EQ(PlannerStartOfTheWeekVx(Friday, 2), Day(2024, 3, 4));
}

TEST_F(PlannerLocaleTest, ShowingViewRereadsTheLocaleWhenSettingsChange) {
  WNDCLASS WC;
  WC.lpfnWndProc = DefWindowProc;
  WC.lpszClassName = "VxPlannerLocaleHost";
  RegisterClass(&WC);
  // The view needs a visible window as its parent, or it would not count as showing and would
  // ignore the settings change.
  HWND Host = CreateWindowEx(0, "VxPlannerLocaleHost", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr,
                             nullptr, nullptr);
  // There is no owner, so the test itself must free the view.
  auto View = std::make_unique<test::TestPlannerView>(nullptr);
  View->SetParentWindow(Host);
  View->SetVisible(true);  // views start hidden until their control shows them
  View->HandleNeeded();
  // A view that is not showing keeps its old values, which would make the checks after the message
  // meaningless.
  ASSERT_TRUE(View->Showing());
  EXPECT_EQ(View->FirstWeekDayNum(), 1);
  EXPECT_TRUE(View->AmPm12());
  ASSERT_TRUE(SetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_IFIRSTDAYOFWEEK, "5"));
  ASSERT_TRUE(SetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_ITIME, "1"));
  // The view keeps the values it has read, so the new settings reach it only with this message.
  // Perform hands the message straight to the view without the queue.
  View->Perform(CM_WININICHANGE, 0, 0);
  EXPECT_EQ(View->FirstWeekDayNum(), 7);
  EXPECT_FALSE(View->AmPm12());
  EXPECT_EQ(View->PlannerStartOfTheWeek(Day(2024, 3, 8) + 0.75), Day(2024, 3, 2));
  // A hidden view waits until it is shown and the settings change again.
  View->SetVisible(false);
  ASSERT_TRUE(SetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_IFIRSTDAYOFWEEK, "0"));
  View->Perform(WM_SETTINGCHANGE, 0, 0);
  EXPECT_EQ(View->FirstWeekDayNum(), 7);
  // The view goes before its host: DestroyWindow also destroys child windows, which would take the
  // handle away from a view that is still alive.
  View.reset();
  DestroyWindow(Host);
}

TEST_F(PlannerLocaleTest, HourTextsFollowTheClock) {
  THoursTimeFormatVx Format;
  TAmPmPosVx Pos;
  GetHoursTimeFormat(Format, Pos);
  ASSERT_EQ(Format, htfAmPm12hVx) << "en-US has a 12-hour clock";
  struct TCase {
    TDateTime Time;
    THoursTimeFormatVx Format;
    const char* Hours;
    const char* Minutes;
  };
  // On the 12-hour clock midnight and noon show 12 with the marker in place of the minutes, and
  // the other hours show "00". A single digit there is padded with a space behind it, "1 ", while
  // the 24-hour "0" is not. The last row shows that the date part has no influence.
  const TCase Cases[] = {
      {0, htfAmPm12hVx, "12", "am"},         {0.5, htfAmPm12hVx, "12", "pm"},
      {1.0 / 24, htfAmPm12hVx, "1 ", "00"},  {13.0 / 24, htfAmPm12hVx, "1 ", "00"},
      {11.0 / 24, htfAmPm12hVx, "11", "00"}, {0, htf24hVx, "0", "00"},
      {13.0 / 24, htf24hVx, "13", "00"},     {Day(2024, 3, 5) + 0.5, htfAmPm12hVx, "12", "pm"},
  };
  for (const TCase& C : Cases) {
    String H, M;
    PlannerHourCellTextsVx(C.Time, C.Format, H, M);
    EXPECT_EQ(H, C.Hours) << C.Time;
    EXPECT_EQ(M, C.Minutes) << C.Time;
  }
  // The user's own markers, in lower case.
  ASSERT_TRUE(SetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_S1159, "VORM"));
  String H, M;
  PlannerHourCellTextsVx(0, htfAmPm12hVx, H, M);
  // The marker is put in lower case and cut to two letters, so "VORM" gives "vo".
  EXPECT_EQ(M, "vo");
  // A 24-hour clock set by the user is what the planner reads.
  ASSERT_TRUE(SetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_ITIME, "1"));
  GetHoursTimeFormat(Format, Pos);
  EXPECT_EQ(Format, htf24hVx);
}

TEST(PlannerRoutinesTest, TimesAreCutToWholeMilliseconds) {
  const TDateTime T = EncodeDateTime(2024, 3, 5, 10, 20, 30, 400);
  // The comparison is exact: a time that already lies on a whole millisecond must come back as the
  // very same number.
  EXPECT_EQ(NormalizeDateTime(T), T);
  EXPECT_EQ(NormalizeDateTime(T + 0.3 / MSecsPerDay), T);
  // Two ways to the same moment compare equal once normalised.
  const TDateTime A = Day(2024, 3, 5) + 10.0 / 24, B = Day(2024, 3, 5) + 600.0 / (24 * 60);
  EXPECT_EQ(NormalizeDateTime(A), NormalizeDateTime(B));
}

TEST(PlannerRoutinesTest, RectanglesTouchingCountAsIntersecting) {
  const TRect A(10, 10, 20, 20);
  struct TCase {
    TRect B;
    bool Expected;
  };
  // Edges belong to the rectangle here, unlike in the Windows rectangle routines, where right and
  // bottom are exclusive. A left edge of 20 meets A's right edge and counts, 21 does not. The
  // rectangle that ends at 10, 10 shares just one corner point and counts too.
  for (const TCase& C : {TCase{TRect(15, 15, 25, 25), true}, TCase{TRect(20, 10, 30, 20), true},
                         TCase{TRect(0, 0, 10, 10), true}, TCase{TRect(21, 10, 30, 20), false},
                         TCase{TRect(10, 21, 20, 30), false}, TCase{TRect(0, 0, 9, 30), false},
                         TCase{TRect(12, 12, 14, 14), true}})
    EXPECT_EQ(RectsIntersected(A, C.B), C.Expected) << C.B.Left << "," << C.B.Top;
}

TEST(PlannerRoutinesTest, RelativeLuminanceMovesTowardsWhiteOrBlack) {
  const TColor Mid = static_cast<TColor>(RGB(0, 0, 128));  // lightness about 0.25
  const TColor Lighter = ChangeRelativeColorLuminance(Mid, 50);
  const TColor Darker = ChangeRelativeColorLuminance(Mid, -50);
  EXPECT_GT(GetColorLuminance(Lighter), GetColorLuminance(Mid));
  EXPECT_LT(GetColorLuminance(Darker), GetColorLuminance(Mid));
  // The ends are exact: 100 gives pure white and -100 pure black, whatever the colour was, and 0
  // hands the colour back without rounding loss.
  EXPECT_EQ(ChangeRelativeColorLuminance(Mid, 100), clWhite);
  EXPECT_EQ(ChangeRelativeColorLuminance(Mid, -100), clBlack);
  EXPECT_EQ(ChangeRelativeColorLuminance(Mid, 0), Mid);
  // Hue stays: the blue one stays blue.
  EXPECT_EQ(GetRValue(Lighter), GetGValue(Lighter));
  EXPECT_GT(GetBValue(Lighter), GetRValue(Lighter));
}

TEST(PlannerRoutinesTest, FillRectStylePaintsOnlySolidAndVertical) {
  struct TCase {
    TPropFillStyleVx Style;
    TColor Top, Bottom;
  };
  for (const TCase& C : {TCase{fsSolidVx, clRed, clRed}, TCase{fsVerticalGradientVx, clRed, clBlue},
                         TCase{fsDefaultVx, clWhite, clWhite}, TCase{fsHorizontalGradientVx, clWhite, clWhite}}) {
    TBitmap B(10, 20);
    // White is neither of the two colours passed in, so a style that paints nothing is recognised
    // by the white that stays.
    B.Canvas()->Brush()->SetColor(clWhite);
    B.Canvas()->FillRect(TRect(0, 0, 10, 20));
    FillRectStyle(B.Canvas(), TRect(0, 0, 10, 20), clRed, clBlue, C.Style);
    EXPECT_EQ(B.Canvas()->Pixels(5, 0), C.Top) << C.Style;
    // Row 19 is the last of 20, so the gradient must reach its end colour inside the rectangle and
    // not one row below it.
    EXPECT_EQ(B.Canvas()->Pixels(5, 19), C.Bottom) << C.Style;
  }
}

TEST(PlannerRoutinesTest, StartUpAndShutDownAreCounted) {
  TPlannerDrawStyleVx* Installed = PlannerDrawStyleVx();
  ASSERT_NE(Installed, nullptr) << "the unit started with the library";
  // Start-up and shut-down have to come in pairs. This inner pair only raises and lowers the
  // count, and the draw style lives on because the library's own start-up still holds it.
  PlannersVxInitialization();
  EXPECT_EQ(PlannerDrawStyleVx(), Installed) << "a nested start-up changes nothing";
  PlannersVxFinalization();
  EXPECT_EQ(PlannerDrawStyleVx(), Installed) << "nor does its shut-down";
}

}  // namespace vx
