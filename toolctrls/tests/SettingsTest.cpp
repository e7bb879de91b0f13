// Library settings, the working-time calendar, the draw style with its
// sort markers, and the unit's start-up and shut-down.

#include <gtest/gtest.h>

#include "platform/backend/HeadlessBackend.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/tests/WinTestSupport.h"
#include "toolctrls/ToolCtrlsVx.h"
#include "toolctrls/VexorGIFImage.h"
#include "toolctrls/VexorJPegImage.h"
#include "toolctrls/VexorPNGImage.h"
#include "toolctrls/tests/ToolCtrlsTestSupport.h"

namespace vx {
namespace {

using test::Rgb;
using test::TPaintBitmap;

// ---------------------------------------------------------------------------
// Settings

TEST(VexorManagerTest, ValuesAfterConstruction) {
  TVexorManager M;
  EXPECT_STREQ(VexorRegKey, "Vexor");
  EXPECT_EQ(M.AltDecimalSeparator(), U'.');
  EXPECT_TRUE(M.DateTimeCalendarPickerHighlightHolidays());
  EXPECT_TRUE(M.DateTimeCalendarPickerShowTimeSelectionPage());
  // Monday is ordinal 0 and so the lowest bit; Monday to Friday give 1 + 2 + 4 + 8 + 16 = 31.
  EXPECT_EQ(M.WeekWorkingDays().ToBits(), 31u);  // Monday to Friday
  EXPECT_FALSE(M.UseAlphaFormatInAlphaBlend());
  // The popup classes belong to higher units: what they registered (the
  // calculator and the calendar picker units register their forms).
  EXPECT_EQ(M.PopupCalculatorClass(), DefaultPopupCalculatorClassVx());
  EXPECT_EQ(M.PopupDateTimePickerClass(), DefaultPopupDateTimePickerClassVx());
  EXPECT_NE(M.PopupDateTimePickerClass(), nullptr);
  // The scope has to open before Themed is built: M, made without a theme, reported false for the
  // same property that Themed must report as true.
  test::TThemeScope Theme;
  TVexorManager Themed;
  EXPECT_TRUE(Themed.UseAlphaFormatInAlphaBlend());
}

TEST(VexorManagerTest, RegisteredPopupClassesReachManagersThatHaveNone) {
  // This is the manager the whole test program shares, so the calculator class it held is
  // remembered and put back at the end.
  TVexorManager* Installed = VexorManager();
  ASSERT_NE(Installed, nullptr);
  const TClass Calculator = TButton::StaticClass(), Picker = TForm::StaticClass();
  const TClass Registered = DefaultPopupCalculatorClassVx();
  // One class is emptied and the other is set, so the two registrations below meet both cases: a
  // gap to fill and a choice to respect.
  Installed->SetPopupCalculatorClass(nullptr);
  Installed->SetPopupDateTimePickerClass(TPanel::StaticClass());
  RegisterDefaultPopupCalculatorClassVx(Calculator);
  RegisterDefaultPopupDateTimePickerClassVx(Picker);
  // The installed manager gets a class only where it has none.
  EXPECT_EQ(Installed->PopupCalculatorClass(), Calculator);
  EXPECT_EQ(Installed->PopupDateTimePickerClass(), TPanel::StaticClass());
  // Managers made afterwards take the registered ones.
  TVexorManager Later;
  EXPECT_EQ(Later.PopupCalculatorClass(), Calculator);
  EXPECT_EQ(Later.PopupDateTimePickerClass(), Picker);
  EXPECT_EQ(DefaultPopupCalculatorClassVx(), Calculator);
  // Registering alone would not restore the installed manager: it holds Calculator by now, and a
  // registration fills only an empty place. Its own class is therefore set back separately below.
  RegisterDefaultPopupCalculatorClassVx(Registered);
  RegisterDefaultPopupDateTimePickerClassVx(nullptr);
  Installed->SetPopupCalculatorClass(Registered);
  Installed->SetPopupDateTimePickerClass(nullptr);
}

// Tells whether it was freed.
class TWatchedManager : public TVexorManager {
 public:
  // The flag is kept by reference and written in the destructor, so it must outlive the manager.
  explicit TWatchedManager(bool& AFreed) : Freed(AFreed) {}
  ~TWatchedManager() override { Freed = true; }
  bool& Freed;
};

TEST(VexorManagerTest, SettersReturnThePreviousObjectWithoutFreeingIt) {
  bool Freed = false;
  auto* Mine = new TWatchedManager(Freed);
  // The global pointer changes hands without a delete. Whoever calls the setter has to keep the
  // returned object, either to put it back, as here, or to free it.
  TVexorManager* Old = SetVexorManager(Mine);
  EXPECT_EQ(VexorManager(), Mine);
  EXPECT_EQ(SetVexorManager(Old), Mine);
  EXPECT_FALSE(Freed);
  // Deleting is correct only after Mine has been taken out again; while installed, the global
  // pointer would be left dangling.
  delete Mine;
  EXPECT_TRUE(Freed);

  // The calendar has no owner that would free it, so the test deletes it once the former one is
  // back in place.
  auto* Calendar = new TWorkingTimeCalendarVx(nullptr);
  TWorkingTimeCalendarVx* OldCalendar = RegisterGlobalWorkingTimeCalendar(Calendar);
  EXPECT_EQ(GlobalWorkingTimeCalendar(), Calendar);
  EXPECT_EQ(RegisterGlobalWorkingTimeCalendar(OldCalendar), Calendar);
  delete Calendar;

  auto* Style = new TVexorDrawStyleVx;
  TVexorDrawStyleVx* OldStyle = SetVexorDrawStyle(Style);
  EXPECT_EQ(VexorDrawStyle(), Style);
  EXPECT_EQ(SetVexorDrawStyle(OldStyle), Style);
  delete Style;
}

class SettingsMessageTest : public test::TWinTest {
 protected:
  // Counts the queued theme messages and removes them, so a second call starts from zero. The
  // filter has the same lower and upper bound, which leaves other messages in the queue.
  Integer TakeThemeChanged() {
    Integer N = 0;
    MSG M;
    while (PeekMessage(&M, nullptr, WM_THEMECHANGED, WM_THEMECHANGED, PM_REMOVE)) ++N;
    return N;
  }
};

TEST_F(SettingsMessageTest, ChangesPostOneThemeMessageWhileOneIsQueued) {
  TVexorManager M;
  // Drops whatever earlier code may have queued, so that the counts below belong to this test.
  TakeThemeChanged();
  // Three real changes in a row, but the first message is still queued when the second and third
  // are made, hence a count of 1.
  M.SetWeekWorkingDays(TWeekDaysVx{wwdMondayVx});
  M.SetWeekWorkingDays(TWeekDaysVx{wwdMondayVx, wwdTuesdayVx});
  M.SetDateTimeCalendarPickerHighlightHolidays(false);
  EXPECT_EQ(TakeThemeChanged(), 1);
  // An unchanged value posts nothing.
  M.SetWeekWorkingDays(TWeekDaysVx{wwdMondayVx, wwdTuesdayVx});
  M.SetDateTimeCalendarPickerHighlightHolidays(false);
  EXPECT_EQ(TakeThemeChanged(), 0);
  // The queue has been emptied, so a change posts again: the limit depends on a message still
  // waiting, not on one having been sent before.
  M.SetDateTimeCalendarPickerHighlightHolidays(true);
  EXPECT_EQ(TakeThemeChanged(), 1);
  // The plain fields post nothing.
  M.SetAltDecimalSeparator(U',');
  M.SetDateTimeCalendarPickerShowTimeSelectionPage(false);
  EXPECT_EQ(TakeThemeChanged(), 0);
}

// ---------------------------------------------------------------------------
// Working-time calendar

TEST(WorkingTimeCalendarTest, WeekDaysWorkdaysAndHours) {
  // Monday 4 March 2024 to Sunday 10 March 2024.
  for (Integer D = 0; D < 7; ++D)
    EXPECT_EQ(DateToWeekDayVx(EncodeDate(2024, 3, Word(4 + D))), static_cast<TWeekDayVx>(D)) << D;
  TWorkingTimeCalendarVx* Calendar = GlobalWorkingTimeCalendar();
  ASSERT_NE(Calendar, nullptr);
  const TDateTime Saturday = EncodeDate(2024, 3, 9), Friday = EncodeDate(2024, 3, 8);
  EXPECT_FALSE(Calendar->IsWorkday(Saturday));
  EXPECT_TRUE(Calendar->IsWorkday(Friday));
  // The calendar takes its working days from the installed manager, so the change is made there.
  // It must be undone, because other tests share that manager.
  const TWeekDaysVx Saved = VexorManager()->WeekWorkingDays();
  VexorManager()->SetWeekWorkingDays(Saved + TWeekDaysVx{wwdSaturdayVx});
  EXPECT_TRUE(Calendar->IsWorkday(Saturday));
  VexorManager()->SetWeekWorkingDays(Saved);
  // Starts with three entries, so a size of 1 afterwards shows that GetWorkingTime replaces the
  // contents rather than adding to them.
  TTimeRangesVx Ranges(3);
  // The 10th is a Sunday. Hours come back all the same, so a caller who cares about days off has
  // to ask IsWorkday as well.
  Calendar->GetWorkingTime(EncodeDate(2024, 3, 10), Ranges);
  ASSERT_EQ(Ranges.size(), 1u);
  // Times are fractions of a day: 8:00 is 8/24, about 0.3333, and 17:00 is 17/24, about 0.7083.
  EXPECT_DOUBLE_EQ(Ranges[0].StartTime, EncodeTime(8, 0, 0, 0));
  EXPECT_DOUBLE_EQ(Ranges[0].EndTime, EncodeTime(17, 0, 0, 0));
}

// ---------------------------------------------------------------------------
// Sort markers

class SortMarkerTest : public ::testing::Test {
 protected:
  // Resolution and Windows version are global to the process. Resetting them here, not at the end
  // of a test body, also covers a test that stops at a failed ASSERT.
  void TearDown() override {
    HeadlessBackend()->SetScreenDpi(96);
    SetWindowsVersionVx(TWindowsVersionVx());
  }
  TSortMarkerPainterVx Painter;
};

TEST_F(SortMarkerTest, SizesByStyleAndResolution) {
  TPaintBitmap B(10, 10);
  // The width follows from the height at each resolution: height - 1 for the classic marker, 2 *
  // height - 1 for the solid one. At 144 dpi that gives 12 -> 11 and 7 -> 13, at 120 dpi 10 -> 9
  // and 6 -> 11. Scaling the solid width on its own would give 9 * 1.5 = 13.5 and could lose the
  // shape.
  struct {
    Integer Dpi;
    TSortMarkerStyleVx Style;
    TSize Expected;
  } Cases[] = {
      {96, smstClassicVx, TSize(7, 8)},  {96, smstDefaultVx, TSize(7, 8)}, {96, smstFrameVx, TSize(7, 8)},
      {96, smst3DFrameVx, TSize(8, 8)},  {96, smstSolidVx, TSize(9, 5)},   {144, smstClassicVx, TSize(11, 12)},
      {144, smstSolidVx, TSize(13, 7)},  {120, smstClassicVx, TSize(9, 10)}, {120, smstSolidVx, TSize(11, 6)},
  };
  for (const auto& C : Cases) {
    HeadlessBackend()->SetScreenDpi(C.Dpi);
    EXPECT_EQ(Painter.GetSorMarkerSize(B.Canvas(), C.Style), C.Expected) << C.Dpi << " style " << C.Style;
  }
}

TEST_F(SortMarkerTest, ThemeDefinedOnWindowsTenAndFrameBeforeSix) {
  test::TThemeScope Theme;
  Theme.Style()->ElementSize = TSize(9, 5);
  TPaintBitmap B(20, 20);
  // The theme reports 9 by 5 but 7 by 6 is expected, so the painter adjusts the theme's size
  // instead of passing it on.
  EXPECT_EQ(Painter.GetSorMarkerSize(B.Canvas(), smstThemeDefinedVx), TSize(7, 6));
  ASSERT_EQ(Theme.Style()->SizeAsked.size(), 1u);
  // No direction is passed when asking for the size; the up arrow is measured for both.
  EXPECT_EQ(Theme.Style()->SizeAsked[0], StyleServices()->GetElementDetails(thHeaderSortArrowSortedUp));
  Painter.Draw(B.Canvas(), smstThemeDefinedVx, smDownVx, TRect(1, 2, 9, 8), clWhite, clBlack, clRed);
  ASSERT_EQ(Theme.Style()->Calls.size(), 1u);
  EXPECT_EQ(Theme.Style()->Calls[0].Details, StyleServices()->GetElementDetails(thHeaderSortArrowSortedDown));
  EXPECT_EQ(Theme.Style()->Calls[0].R, TRect(1, 2, 9, 8));
  // Windows 5.x had no themed arrows: the frame style stands in.
  SetWindowsVersionVx({5, 1});
  // Forgets the themed call made above, so that the check for no calls covers only what follows.
  Theme.Style()->Calls.clear();
  EXPECT_EQ(Painter.GetSorMarkerSize(B.Canvas(), smstThemeDefinedVx), TSize(7, 8));
  B.Clear(clWhite);
  Painter.Draw(B.Canvas(), smstThemeDefinedVx, smDownVx, TRect(1, 2, 9, 10), clWhite, clBlack, clRed);
  EXPECT_TRUE(Theme.Style()->Calls.empty());
  // The strip is one row high and 7 pixels wide, so a count of 7 means the wide edge of the down
  // arrow fills it.
  EXPECT_EQ(B.Count(TRect(1, 2, 8, 3), clBlack), 7);
}

TEST_F(SortMarkerTest, ClassicMarkersAreOutlinedTriangles) {
  TPaintBitmap B(20, 20);
  B.Canvas()->Pen()->SetColor(clGreen);
  Painter.Draw(B.Canvas(), smstClassicVx, smDownVx, TRect(2, 3, 9, 11), clWhite, clBlack, clRed);
  // The top edge of the down arrow: S8 - 1 = 7 pixels; the tip near the bottom.
  EXPECT_EQ(B.Count(TRect(2, 3, 9, 4), clBlack), 7);
  // The rectangle is 7 by 8, the classic size at 96 dpi, and the marker touches all four of its
  // sides.
  EXPECT_EQ(B.InkBounds(), TRect(2, 3, 9, 11));
  EXPECT_EQ(B.Canvas()->Pen()->Color(), clGreen);
  B.Clear(clWhite);
  Painter.Draw(B.Canvas(), smstClassicVx, smUpVx, TRect(2, 3, 9, 11), clWhite, clBlack, clRed);
  // The up arrow has its wide edge on the last row, y = 10, because the rectangle's bottom of 11
  // is exclusive.
  EXPECT_EQ(B.Count(TRect(2, 10, 9, 11), clBlack), 7);
  EXPECT_EQ(B.InkBounds(), TRect(2, 3, 9, 11));
  // clDefault: grey moved towards the dark shadow.
  B.Clear(clWhite);
  Painter.Draw(B.Canvas(), smstFrameVx, smDownVx, TRect(2, 3, 9, 11), clWhite, clDefault, clRed);
  EXPECT_EQ(B.Count(TRect(2, 3, 9, 4), ApproximateColor(static_cast<TColor>(0x808080), cl3DDkShadow, 50)), 7);
}

TEST_F(SortMarkerTest, SolidMarkersAreFilledRows) {
  TPaintBitmap B(20, 20);
  // The solid style takes the last colour, red, where the classic and frame styles drew with the
  // middle one.
  Painter.Draw(B.Canvas(), smstSolidVx, smDownVx, TRect(3, 4, 12, 9), clWhite, clBlack, clRed);
  // Each row loses one pixel on either side, so 9 pixels shrink to a tip of 1 in exactly 5 rows.
  const Integer Down[] = {9, 7, 5, 3, 1};
  for (Integer Row = 0; Row < 5; ++Row) EXPECT_EQ(B.Count(TRect(0, 4 + Row, 20, 5 + Row), clRed), Down[Row]) << Row;
  B.Clear(clWhite);
  Painter.Draw(B.Canvas(), smstSolidVx, smUpVx, TRect(3, 4, 12, 9), clWhite, clBlack, clRed);
  for (Integer Row = 0; Row < 5; ++Row)
    EXPECT_EQ(B.Count(TRect(0, 4 + Row, 20, 5 + Row), clRed), Down[4 - Row]) << Row;
  EXPECT_EQ(B.InkBounds(), TRect(3, 4, 12, 9));
}

TEST_F(SortMarkerTest, NoneDrawsNothingAndLeavesThePen) {
  TPaintBitmap B(20, 20);
  B.Canvas()->Pen()->SetColor(clGreen);
  for (TSortMarkerStyleVx S : {smstClassicVx, smst3DFrameVx, smstSolidVx, smstThemeDefinedVx})
    Painter.Draw(B.Canvas(), S, smNoneVx, TRect(0, 0, 10, 10), clWhite, clBlack, clRed);
  EXPECT_EQ(B.CountOther(TRect(0, 0, 20, 20), clWhite), 0);
  EXPECT_EQ(B.Canvas()->Pen()->Color(), clGreen);
}

// Tells whether it was freed.
class TWatchedPainter : public TSortMarkerPainterVx {
 public:
  explicit TWatchedPainter(bool& AFreed) : Freed(AFreed) {}
  ~TWatchedPainter() override { Freed = true; }
  bool& Freed;
};

TEST(VexorDrawStyleTest, OwnsItsPainter) {
  // Declared outside the block, because the second painter writes its flag while Style is being
  // destroyed.
  bool FirstFreed = false, SecondFreed = false;
  {
    TVexorDrawStyleVx Style;
    ASSERT_NE(Style.SortmarkerPainter(), nullptr);
    auto* First = new TWatchedPainter(FirstFreed);
    Style.SetSortmarkerPainter(First);
    // Without a check for the same object the setter would free the very painter it is about to
    // keep.
    Style.SetSortmarkerPainter(First);  // the same one stays
    EXPECT_FALSE(FirstFreed);
    Style.SetSortmarkerPainter(new TWatchedPainter(SecondFreed));
    EXPECT_TRUE(FirstFreed);
    EXPECT_FALSE(SecondFreed);
  }
  EXPECT_TRUE(SecondFreed);
}

// ---------------------------------------------------------------------------
// Start-up and shut-down

std::vector<String> Steps;
// The trace is a bare function that receives only the step's name, so the names are gathered in a
// variable at namespace level.
void RecordStep(const char* Step) { Steps.push_back(Step); }

TEST(ToolCtrlsVxUnitTest, StepsInTheirOrderAndCounted) {
  ASSERT_NE(VexorManager(), nullptr);
  SetToolCtrlsVxStepTrace(RecordStep);
  // Another start-up only counts.
  ToolCtrlsVxInitialization();
  EXPECT_TRUE(Steps.empty());
  ToolCtrlsVxFinalization();
  EXPECT_TRUE(Steps.empty());
  EXPECT_NE(VexorManager(), nullptr);

  // The extra start-up and shut-down above cancelled out. This call takes back the first start-up,
  // so only now is anything released.
  ToolCtrlsVxFinalization();
  // Objects go in the same order in which start-up makes them, not in reverse. FlatButtonWidth and
  // GetCheckSize only appear at start-up and have no counterpart here.
  EXPECT_EQ(Steps, (std::vector<String>{"ButtonsBitmapCache", "ReleaseGraphicProviders", "PopupListVx",
                                        "ReleaseBitmap", "VexorManager", "GlobalWorkingTimeCalendar",
                                        "VexorDrawStyle"}));
  EXPECT_EQ(ButtonsBitmapCache, nullptr);
  EXPECT_EQ(PopupListVx(), nullptr);
  EXPECT_EQ(GetGraphicProvidersCount(), 0);
  EXPECT_EQ(DrawBitmapUserCount(), 0);
  EXPECT_EQ(DrawBitmap(), nullptr);
  EXPECT_FALSE(CacheAlphaBitmapInUse());
  EXPECT_EQ(VexorManager(), nullptr);
  EXPECT_EQ(GlobalWorkingTimeCalendar(), nullptr);
  EXPECT_EQ(VexorDrawStyle(), nullptr);

  Steps.clear();
  // Zeroed so that the later comparison can only succeed if start-up works the width out again.
  FlatButtonWidth = 0;
  ToolCtrlsVxInitialization();
  SetToolCtrlsVxStepTrace(nullptr);
  EXPECT_EQ(Steps, (std::vector<String>{"FlatButtonWidth", "ButtonsBitmapCache", "GetCheckSize",
                                        "InitGraphicProviders", "PopupListVx", "UsesBitmap",
                                        "VexorManager", "GlobalWorkingTimeCalendar", "VexorDrawStyle"}));
  EXPECT_EQ(FlatButtonWidth, GetDefaultFlatButtonWidth());
  EXPECT_NE(PopupListVx(), nullptr);
  EXPECT_NE(ButtonsBitmapCache, nullptr);
  // Shut-down emptied the provider list and start-up brings back one entry; the others have to be
  // registered by hand below.
  EXPECT_EQ(GetGraphicProvidersCount(), 1);
  EXPECT_EQ(DrawBitmapUserCount(), 1);
  EXPECT_NE(VexorManager(), nullptr);
  EXPECT_NE(GlobalWorkingTimeCalendar(), nullptr);
  EXPECT_EQ(GlobalWorkingTimeCalendar()->Owner(), nullptr);
  ASSERT_NE(VexorDrawStyle(), nullptr);
  EXPECT_NE(VexorDrawStyle()->SortmarkerPainter(), nullptr);
  Steps.clear();
  // The formats registered when the library loaded, back for the other tests.
  RegisterGraphicProviderVx<TGIFGraphicProviderVx>();
  RegisterGraphicProviderVx<TJPEGGraphicProviderVx>();
  RegisterGraphicProviderVx<TPNGGraphicProviderVx>();
}

TEST(ToolCtrlsVxUnitTest, ReleaseBitmapFreesTheAlphaBitmapEveryTime) {
  // The unit itself counts as one user since start-up, so this call makes two.
  UsesBitmap();
  EXPECT_EQ(DrawBitmapUserCount(), 2);
  GetCacheAlphaBitmap(4, 4)->Capture();
  ReleaseBitmap();
  EXPECT_EQ(DrawBitmapUserCount(), 1);
  // One user remains, so the shared bitmap survives, while the cached alpha bitmap is given up
  // although the count has not reached zero.
  EXPECT_NE(DrawBitmap(), nullptr);
  EXPECT_FALSE(CacheAlphaBitmapInUse());
}

}  // namespace
}  // namespace vx
