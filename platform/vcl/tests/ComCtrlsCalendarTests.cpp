// The month calendar: the date and its limits, the first day of the week
// from the locale, keys, the arrow buttons and clicks on days, and the
// drawing of the selection and of today's circle.

#include <string>

#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/tests/TestHelpers.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/tests/FormsTestSupport.h"
#include "platform/win/Locale.h"

namespace vx::test {
namespace {

class MonthCalendarTest : public TFormsTest {
 protected:
  void SetUp() override {
    TFormsTest::SetUp();
    SavedNow = Now();
    Headless->VirtualClock().SetNow(EncodeDate(2024, 1, 15) + 0.5);
    Form = MakeForm(TRect(100, 100, 500, 400));
    Cal = new TMonthCalendar(Form);
    Cal->SetParent(Form);
    Cal->SetLeft(10);
    Cal->SetTop(10);
    Cal->SetFirstDayOfWeek(dowSunday);
    Cal->SetOnClick([this](TObject*) { ++Clicks; });
    Form->Show();
    Run();
  }
  void TearDown() override {
    SetUserDefaultLCID(0x0409);
    Headless->VirtualClock().SetNow(SavedNow);
    TFormsTest::TearDown();
  }
  void Run() { App->ProcessMessages(); }
  void Press(Word Key, TKeyModifiers Mods = {}) {
    Headless->KeyPress(Key, Mods);
    Run();
  }
  void ClickAt(const TRect& R) {
    Headless->Click(bmbLeft, Cal->ClientToScreen(TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2)));
    Run();
  }
  TColor PixelAt(Integer X, Integer Y) { return ScreenColorAt(Cal, X, Y); }
  static TDateTime D(Word Y, Word M, Word Day) { return EncodeDate(Y, M, Day); }

  TDateTime SavedNow = 0;
  TForm* Form = nullptr;
  TMonthCalendar* Cal = nullptr;
  Integer Clicks = 0;
};

TEST_F(MonthCalendarTest, StartsOnTodayAndKeepsDatesWithinTheLimits) {
  EXPECT_EQ(Cal->Date(), D(2024, 1, 15));
  EXPECT_EQ(Cal->VisibleMonth(), D(2024, 1, 1));
  Cal->SetDate(D(2024, 3, 9) + 0.75);
  EXPECT_EQ(Cal->Date(), D(2024, 3, 9));
  EXPECT_EQ(Cal->VisibleMonth(), D(2024, 3, 1));
  Cal->SetMinDate(D(2024, 3, 1));
  Cal->SetMaxDate(D(2024, 3, 31));
  ExpectRaises<ECommonCalendarError>([&] { Cal->SetDate(D(2024, 2, 29)); },
                                     "Date is less than minimum of " + DateToStr(D(2024, 3, 1)));
  ExpectRaises<ECommonCalendarError>([&] { Cal->SetDate(D(2024, 4, 1)); },
                                     "Date exceeds maximum of " + DateToStr(D(2024, 3, 31)));
  ExpectRaises<ECommonCalendarError>([&] { Cal->SetMinDate(D(2024, 4, 2)); },
                                     "Date exceeds maximum of " + DateToStr(D(2024, 3, 31)));
  ExpectRaises<ECommonCalendarError>([&] { Cal->SetMaxDate(D(2024, 2, 2)); },
                                     "Date is less than minimum of " + DateToStr(D(2024, 3, 1)));
  EXPECT_EQ(Cal->Date(), D(2024, 3, 9));
  // A limit past the date pulls the date along.
  Cal->SetMinDate(D(2024, 3, 20));
  EXPECT_EQ(Cal->Date(), D(2024, 3, 20));
}

TEST_F(MonthCalendarTest, TheFirstDayOfTheWeekComesFromTheLocale) {
  EXPECT_EQ(Cal->FirstGridDay(), D(2023, 12, 31));
  Cal->SetFirstDayOfWeek(dowLocaleDefault);
  EXPECT_EQ(Cal->EffectiveFirstDayOfWeek(), dowSunday);
  SetUserDefaultLCID(0x0407);  // German: weeks start on Monday
  EXPECT_EQ(Cal->EffectiveFirstDayOfWeek(), dowMonday);
  EXPECT_EQ(Cal->FirstGridDay(), D(2024, 1, 1));
  Cal->SetFirstDayOfWeek(dowWednesday);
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
  Press(VK_DOWN);
  EXPECT_EQ(Cal->Date(), D(2024, 1, 31));
  Press(VK_NEXT);
  EXPECT_EQ(Cal->Date(), D(2024, 1, 31));
}

TEST_F(MonthCalendarTest, ArrowButtonsAndDayClicksMoveTheDate) {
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
  EXPECT_EQ(Clicks, 5);
  TDateTime Hit = 0;
  const TRect R = Cal->DayRect(D(2024, 1, 20));
  EXPECT_EQ(Cal->HitTest(R.Left + 1, R.Top + 1, &Hit), mchDate);
  EXPECT_EQ(Hit, D(2024, 1, 20));
  EXPECT_EQ(Cal->HitTest(Cal->NextButtonRect().Left + 1, Cal->NextButtonRect().Top + 1), mchNextButton);
  EXPECT_EQ(Cal->HitTest(-5, 5), mchNowhere);
  EXPECT_EQ(Cal->DayRect(D(2024, 3, 1)), TRect());
}

TEST_F(MonthCalendarTest, TheSelectionIsFilledAndTodayCircled) {
  Cal->SetDate(D(2024, 1, 10));
  const TRect Sel = Cal->DayRect(D(2024, 1, 10));
  EXPECT_EQ(PixelAt(Sel.Left + 2, Sel.Top + 1), static_cast<TColor>(ColorToRGB(clHighlight)));
  const TRect T = Cal->DayRect(D(2024, 1, 15));
  // The circle crosses the cell's edges at their middles.
  EXPECT_EQ(PixelAt((T.Left + T.Right) / 2, T.Top), clRed);
  EXPECT_EQ(PixelAt(T.Left + 1, T.Top + 1), static_cast<TColor>(ColorToRGB(clWindow)));
  Cal->SetShowTodayCircle(false);
  EXPECT_EQ(PixelAt((T.Left + T.Right) / 2, T.Top), static_cast<TColor>(ColorToRGB(clWindow)));
  // The title bar has the caption colour.
  const TRect P = Cal->PrevButtonRect();
  EXPECT_EQ(PixelAt(P.Right + 4, P.Top + 1), static_cast<TColor>(ColorToRGB(clActiveCaption)));
}

TEST_F(MonthCalendarTest, AnswersTheCommonControlsMessages) {
  static_assert(sizeof(MCHITTESTINFO) == 60);
  Cal->SetDate(D(2024, 1, 10));
  SYSTEMTIME ST;
  EXPECT_EQ(Cal->Perform(MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&ST)), 1);
  EXPECT_EQ(ST.wYear, 2024);
  EXPECT_EQ(ST.wMonth, 1);
  EXPECT_EQ(ST.wDay, 10);
  EXPECT_EQ(ST.wDayOfWeek, 3);  // a Wednesday
  ST.wDay = 20;
  EXPECT_EQ(Cal->Perform(MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&ST)), 1);
  EXPECT_EQ(Cal->Date(), D(2024, 1, 20));
  Cal->SetMaxDate(D(2024, 1, 25));
  ST.wDay = 26;
  EXPECT_EQ(Cal->Perform(MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&ST)), 0);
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
    EXPECT_EQ(static_cast<UINT>(Cal->Perform(MCM_HITTEST, 0, reinterpret_cast<LPARAM>(&H))), C.Hit);
    EXPECT_EQ(H.uHit, C.Hit);
  }
  MCHITTESTINFO H;
  H.cbSize = 32;
  H.pt = TPoint(Day.Left + 1, Day.Top + 1);
  Cal->Perform(MCM_HITTEST, 0, reinterpret_cast<LPARAM>(&H));
  EXPECT_EQ(H.st.wDay, 20);
  EXPECT_EQ(H.rc, TRect());  // not asked for with the short structure
}

}  // namespace
}  // namespace vx::test
