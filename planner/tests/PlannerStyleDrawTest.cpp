// The planner draw style: its colours, the theme message, the navigate
// sign and the painters, checked by the pixels they leave on a bitmap.

#include <gtest/gtest.h>

#include "planner/PlannersVx.h"
#include "planner/tests/PlannerTestSupport.h"
#include "platform/vcl/Themes.h"
#include "platform/win/tests/WinTestSupport.h"

namespace vx {

namespace {

using test::TestPlannerView;

// These tests run the planner's draw style against a view that stands alone and a small bitmap,
// then compare single pixels or painted boxes with colours worked out in the test. Two draw styles
// are in play: the one a test makes itself and the global one behind PlannerDrawStyleVx(), and
// several tests set them to different colours to show which of the two a painter asks. The global
// style, the installed style services and the message queue are shared by the whole run, so a test
// that changes them puts them back or drains them before it ends.
constexpr TColor Orange = static_cast<TColor>(RGB(235, 137, 0));

class PlannerStyleMessageTest : public test::TWinTest {
 protected:
  // Counts by removing, so a second call right after the first returns 0. The null window handle
  // takes the message for whichever window of this thread it was posted to.
  static Integer TakeThemeChanged() {
    Integer N = 0;
    MSG M;
    while (PeekMessage(&M, nullptr, WM_THEMECHANGED, WM_THEMECHANGED, PM_REMOVE)) ++N;
    return N;
  }
};

// The painters draw on a white 60 x 40 bitmap; the view supplies colours and focus.
class PlannerPainterTest : public ::testing::Test {
 protected:
  // The white ground matters because the tests read a white pixel as "not painted". The view is
  // yellow so that a fill with the view's colour can be told from one with the white BackColor of
  // the arguments.
  void SetUp() override {
    Bitmap.Canvas()->Brush()->SetColor(clWhite);
    Bitmap.Canvas()->FillRect(TRect(0, 0, 60, 40));
    View = std::make_unique<TestPlannerView>(nullptr);
    View->SetColor(clYellow);
  }
  TCanvas* Canvas() { return Bitmap.Canvas(); }
  TColor At(Integer X, Integer Y) { return Canvas()->Pixels(X, Y); }
  // An hour cell "9" with "00" beside it, in black on white.
  void HourNine(const char* Minutes = "00") {
    TimeArgs.BackColor = clWhite;
    TimeArgs.FontColor = clBlack;
    TimeArgs.FontName = "Segoe UI";
    TimeArgs.FontSize = 12;
    TimeArgs.HoursFontSize = 12;
    TimeArgs.MinutesFontSize = 8;
    TimeArgs.HoursStr = "9";
    TimeArgs.MinutesStr = Minutes;
  }

  TBitmap Bitmap{60, 40};
  // An instance of the fixture's own, not the global style. A colour set here leaves the global
  // one as it was, which the tests of the today marks rely on.
  TPlannerDrawStyleVx Style;
  std::unique_ptr<TestPlannerView> View;
  // The argument records live as long as the test, so a second paint call still sees the fields
  // set for the first one unless the test changes them.
  TPlannerViewCellDrawArgsVx Args;
  TPlannerViewDayNamesCellDrawArgsVx DayArgs;
  TPlannerViewTimeCellDrawArgsVx TimeArgs;
};

// Keeps another style installed for the length of a test.
struct TStyleServicesScope {
  TStyleServicesScope(bool Themes, bool Custom) {
    SetStyleServices(std::make_unique<TPresetStyleServices>(Themes, Custom));
  }
  // Null brings the default services back. Being in the destructor, this also happens when an
  // ASSERT leaves the test early.
  ~TStyleServicesScope() { SetStyleServices(nullptr); }
};

// A style whose button face is whatever the test says, to change the
// system colours under the draw style.
class TFaceServices : public TCustomStyleServices {
 public:
  // Only the button face is replaced. Other colours come back as they are, so clWindow can stand
  // unchanged in the expected mixes.
  TColor GetSystemColor(TColor Color) const override { return Color == clBtnFace ? Face : Color; }
  bool IsSystemStyle() const override { return false; }
  TColor Face = clRed;
};

}  // namespace

TEST(PlannerStyleTest, ResourceCellFillFollowsAChangedButtonFace) {
  TPlannerDrawStyleVx S;
  // Read before other services are installed, as the value to which the fill has to return at the
  // end of the test.
  const TColor Classic = S.ResourceCellFillColor();
  auto Services = std::make_unique<TFaceServices>();
  // The plain pointer has to be taken before the move, which leaves Services empty. It is used
  // only while these services are installed.
  TFaceServices* Faces = Services.get();
  SetStyleServices(std::move(Services));
  EXPECT_EQ(S.ResourceCellFillColor(), ApproximateColor(clRed, clWindow, 128)) << "noticed on the next read";
  // Nothing tells the style about this change: no setter is called and no message sent. The fill
  // must therefore notice it when it is read.
  Faces->Face = clBlue;
  EXPECT_EQ(S.ResourceCellFillColor(), ApproximateColor(clBlue, clWindow, 128));
  EXPECT_EQ(S.EventNavBoxBorderColor(), ChangeColorLuminance(ApproximateColor(clBlue, clWindow, 128), 150));
  SetStyleServices(nullptr);
  EXPECT_EQ(S.ResourceCellFillColor(), Classic);
}

TEST_F(PlannerStyleMessageTest, ColourChangesPostOneThemeMessageWhileOneIsQueued) {
  TPlannerDrawStyleVx S;
  // Empties the queue first, so that messages left by earlier tests are not counted.
  TakeThemeChanged();
  // Ten different values, RGB(0, 0, 0) to RGB(9, 0, 0), are ten real changes, yet one message is
  // expected because the first is still queued. The last value, 9, is the one set again below to
  // show that no change means no message.
  for (Integer I = 0; I < 10; ++I) S.SetNonworkingTimeBackColor(static_cast<TColor>(RGB(I, 0, 0)));
  EXPECT_EQ(S.TodayFrameColor(), clDefault) << "the other colour stays";
  EXPECT_EQ(TakeThemeChanged(), 1);
  S.SetNonworkingTimeBackColor(static_cast<TColor>(RGB(9, 0, 0)));
  EXPECT_EQ(TakeThemeChanged(), 0) << "an unchanged value posts nothing";
  S.SetTodayFrameColor(clRed);
  // Two different colours change here, and they share one queued message as well.
  S.SetNonworkingTimeBackColor(clDefault);
  EXPECT_EQ(TakeThemeChanged(), 1);
  EXPECT_EQ(S.NonworkingTimeBackColor(), clDefault);
  EXPECT_EQ(S.TodayFrameColor(), clRed);
}

TEST(PlannerStyleTest, GlobalStyleIsReplacedAndHandedBack) {
  auto* Mine = new TPlannerDrawStyleVx;
  TPlannerDrawStyleVx* Old = SetPlannerDrawStyleVx(Mine);
  ASSERT_NE(Old, nullptr);
  EXPECT_EQ(PlannerDrawStyleVx(), Mine);
  EXPECT_EQ(SetPlannerDrawStyleVx(Old), Mine);
  // Deleted only after the old style is installed again. The setter hands the replaced style back
  // to its caller, so Mine is the test's to free, and freeing it earlier would leave the global
  // pointer dangling.
  delete Mine;
}

TEST(PlannerStyleTest, DerivedColours) {
  TPlannerDrawStyleVx S;
  EXPECT_EQ(S.GetActlTodayFrameColor(), Orange) << "unset today marks are orange";
  S.SetTodayFrameColor(clRed);
  EXPECT_EQ(S.GetActlTodayFrameColor(), clRed);
  const TColor Fill = S.ResourceCellFillColor();
  EXPECT_EQ(Fill, ApproximateColor(clBtnFace, clWindow, 128));
  EXPECT_EQ(S.DayNameAreaFillColor(), Fill);
  EXPECT_EQ(S.EventNavBoxFillColor(), Fill);
  EXPECT_EQ(S.EventNavBoxBorderColor(), ChangeColorLuminance(Fill, 150));
  EXPECT_LT(GetColorLuminance(S.EventNavBoxBorderColor()), GetColorLuminance(Fill)) << "a darker frame";
  EXPECT_EQ(S.SelectedFocusedCellColor(), ApproximateColor(clHighlight, clBtnFace, 200));
  EXPECT_EQ(S.SelectedUnfocusedCellColor(), ApproximateColor(clBtnShadow, clBtnFace, 200));
  // The last colour, clRed, does not enter the expected result. With no resource and no colour set
  // on the style, the mix is made of the two colours before it.
  EXPECT_EQ(S.AdjustNonworkingTimeBackColor(nullptr, clBlack, clWhite, clRed), ApproximateColor(clBlack, clWhite, 128));
}

TEST(PlannerStyleTest, LineColourComesFromTheStyleServices) {
  struct TCase {
    bool Themes, Custom;
    TColor Expected;
  };
  // The classic look has no line colour: the grid's own applies.
  for (const TCase& C : {TCase{false, false, clDefault}, TCase{true, false, clWindow},
                         TCase{false, true, clWindowFrame}}) {
    // Declared before the style, so the services are in place when S is made and are removed only
    // after S is gone.
    TStyleServicesScope Scope(C.Themes, C.Custom);
    TPlannerDrawStyleVx S;
    EXPECT_EQ(S.DarkLineColor(), C.Expected) << C.Themes << C.Custom;
    EXPECT_EQ(S.BrightLineColor(), C.Expected);
  }
}

TEST(PlannerStyleTest, GridLinesAskTheDrawStyleBeforeTheGrid) {
  TestPlannerView V(nullptr);
  auto* Lines = dynamic_cast<TPlannerGridLineParamsVx*>(V.GridLineColors());
  ASSERT_NE(Lines, nullptr) << "a view's line colours are the planner's";
  // Taken under the default services, where the style answers clDefault, so this is the grid's own
  // colour.
  const TColor GridOwnDark = Lines->GetDarkColor();
  EXPECT_NE(GridOwnDark, clDefault);
  {
    TStyleServicesScope Scope(true, false);
    EXPECT_EQ(Lines->GetDarkColor(), clWindow);
    EXPECT_EQ(Lines->GetBrightColor(), clWindow);
    Lines->SetDarkColor(clRed);
    EXPECT_EQ(Lines->GetDarkColor(), clRed) << "a colour set on the view wins";
  }
  // clDefault unsets the view's colour. The scope has ended by now, so the answer must again be
  // the grid's own and not clWindow.
  Lines->SetDarkColor(clDefault);
  EXPECT_EQ(Lines->GetDarkColor(), GridOwnDark);
  // An unset pale colour is mixed from the bright line colour and the view's background, so the
  // background is fixed here first.
  V.SetColor(clBlack);
  EXPECT_EQ(Lines->GetPaleColor(), ApproximateColor(Lines->GetBrightColor(), clBlack, 127));
  Lines->SetPaleColor(clLime);
  EXPECT_EQ(Lines->GetPaleColor(), clLime);
}

TEST(PlannerStyleTest, NavigateSignGrowsWithTheScale) {
  struct TCase {
    Double Scale;
    Integer Height, Width;
  };
  // The heights are odd, which gives the tip a single middle row, and the width is (height + 1) /
  // 2. At scale 1 that is 9 high and 5 wide: columns of 1, 3, 5, 7 and 9 pixels. At 1.5, 9 * 1.5 =
  // 13.5 becomes 13, and the width 7.
  for (const TCase& C : {TCase{1, 9, 5}, TCase{1.25, 11, 6}, TCase{2, 17, 9}, TCase{1.5, 13, 7}}) {
    for (TPlannerControlButtonKindVx Kind : {pcbkPriorPeriodVx, pcbkNextPeriodVx}) {
      TBitmap B(40, 40);
      B.Canvas()->Brush()->SetColor(clWhite);
      B.Canvas()->FillRect(TRect(0, 0, 40, 40));
      TPlannerDrawStyleVx S;
      S.DrawNavigateButtonSign(nullptr, B.Canvas(), TRect(0, 0, 40, 40), ebstNormalVx, Kind, false, false, C.Scale);
      const TRect Box = test::PaintedBox(B, clWhite);
      EXPECT_EQ(Box.Height(), C.Height) << C.Scale;
      EXPECT_EQ(Box.Width(), C.Width) << C.Scale;
      // Centred, and pointing the way of its button: the tip column holds one pixel.
      EXPECT_NEAR((Box.Left + Box.Right) / 2.0, 20, 1);
      // Box.Right lies one past the last painted column, hence the - 1 for the sign that points
      // right.
      const Integer Tip = Kind == pcbkPriorPeriodVx ? Box.Left : Box.Right - 1;
      Integer TipPixels = 0;
      for (Integer Y = Box.Top; Y < Box.Bottom; ++Y) TipPixels += B.Canvas()->Pixels(Tip, Y) != clWhite;
      EXPECT_EQ(TipPixels, 1) << C.Scale << " " << Kind;
      EXPECT_EQ(B.Canvas()->Pixels(Tip, (Box.Top + Box.Bottom) / 2), ColorToRGB(cl3DDkShadow));
    }
  }
}

TEST_F(PlannerPainterTest, DataCellFillByState) {
  const TColor Focused = Style.SelectedFocusedCellColor(), Unfocused = Style.SelectedUnfocusedCellColor();
  const TColor NonWorking = View->GetResourceNonworkingTimeBackColor(nullptr, clWhite, clBlack);
  struct TCase {
    const char* Name;
    TGridDrawState State;
    TStateBooleanVx WorkTime;
    TColor Expected;
  };
  // The rows show the order of the checks: fixed, then current, then selected, then working time.
  // The first row is also selected and outside working time, yet takes the view's colour.
  const TCase Cases[] = {
      {"fixed", TGridDrawState{gdFixed, gdSelected}, sbFalseVx, clYellow},
      // The current cell counts only the focus flag of its state, before the selection.
      {"current, focused", TGridDrawState{gdCurrent, gdFocused, gdSelected}, sbTrueVx, Focused},
      {"current", TGridDrawState{gdCurrent, gdSelected}, sbTrueVx, Unfocused},
      // A selected cell asks whether the view has the focus; this one has not.
      {"selected", TGridDrawState{gdSelected, gdFocused}, sbTrueVx, Unfocused},
      {"working time", TGridDrawState{}, sbTrueVx, clYellow},
      {"free time", TGridDrawState{}, sbFalseVx, NonWorking},
      {"undecided", TGridDrawState{}, stUndefinedVx, NonWorking},
  };
  for (const TCase& C : Cases) {
    Args.WorkTime = C.WorkTime;
    Args.BackColor = clWhite;
    Args.FontColor = clBlack;
    Style.DrawDataCell(View.get(), Canvas(), TRect(0, 0, 20, 20), C.State, &Args);
    EXPECT_EQ(At(10, 10), ColorToRGB(C.Expected)) << C.Name;
  }
}

TEST_F(PlannerPainterTest, NonworkingTimeTakesTheGlobalColourWhenSet) {
  TPlannerDrawStyleVx* Global = PlannerDrawStyleVx();
  // The global style outlives this test, so its colour is kept and set back below. The second
  // check also needs that, since it expects no colour to be set.
  const TColor Before = Global->NonworkingTimeBackColor();
  Global->SetNonworkingTimeBackColor(clBlue);
  EXPECT_EQ(View->GetResourceNonworkingTimeBackColor(nullptr, clWhite, clBlack),
            ApproximateColor(clBlue, clWhite, 128));
  Global->SetNonworkingTimeBackColor(Before);
  // Without resource and colour: the caption colour, here the view's fixed colour.
  View->SetFixedColor(clRed);
  EXPECT_EQ(View->GetResourceNonworkingTimeBackColor(nullptr, clWhite, clBlack), ApproximateColor(clRed, clWhite, 128));
  MSG M;
  // Both changes of the global colour can post a theme message. They are removed here so that they
  // do not reach a test that counts them.
  while (PeekMessage(&M, nullptr, WM_THEMECHANGED, WM_THEMECHANGED, PM_REMOVE)) {
  }
}

TEST_F(PlannerPainterTest, TodayStripsOfWeekDayNames) {
  DayArgs.BackColor = clWhite;
  DayArgs.TodayDate = sbTrueVx;
  DayArgs.HighlightToday = true;
  DayArgs.DrawTopToDayLine = true;
  Style.SetTodayFrameColor(clRed);
  Style.DrawWeekViewDayNamesCellBack(View.get(), Canvas(), TRect(0, 0, 40, 20), TGridDrawState{}, &DayArgs);
  EXPECT_EQ(At(10, 0), clRed) << "the line in this style's colour";
  // The strip below follows the global style, which is still orange.
  const TColor Strip = ApproximateColor(clWhite, Orange, 128);
  for (Integer Y : {1, 2, 3}) EXPECT_EQ(At(10, Y), Strip) << Y;
  EXPECT_EQ(At(10, 4), clWhite);
  // Not highlighted: no marks at all.
  DayArgs.HighlightToday = false;
  // Painted on the lower half, which is still white, so the marks of the first call cannot be
  // mistaken for new ones. DrawTopToDayLine is still true, so HighlightToday alone turns off both
  // line and strip.
  Style.DrawWeekViewDayNamesCellBack(View.get(), Canvas(), TRect(0, 20, 40, 40), TGridDrawState{}, &DayArgs);
  EXPECT_EQ(At(10, 20), clWhite);
  EXPECT_EQ(At(10, 22), clWhite);
}

TEST_F(PlannerPainterTest, MonthCellMarksTodayWhateverTheOptionSays) {
  Args.BackColor = clWhite;
  Args.TodayDate = sbTrueVx;
  // The same flag that silences the week view's day names has no effect on the month cell, whose
  // strip is expected all the same.
  Args.HighlightToday = false;
  Style.DrawMonthViewDataCell(View.get(), Canvas(), TRect(0, 0, 40, 20), TGridDrawState{}, &Args);
  EXPECT_EQ(At(20, 1), ApproximateColor(clWhite, Orange, 128));
  EXPECT_EQ(At(20, 3), clWhite);
}

TEST_F(PlannerPainterTest, TimelineMarksOfToday) {
  Args.BackColor = clWhite;
  Args.TodayDate = sbTrueVx;
  Args.HighlightToday = true;
  Style.SetTodayFrameColor(clRed);
  const TColor GlobalStrip = ApproximateColor(clWhite, Orange, 128);
  // The two strip colours differ because this style is red while the global one stays orange. The
  // one found on the bitmap tells which style the painter asked.
  const TColor OwnStrip = ApproximateColor(clWhite, clRed, 128);
  // Vertical timeline group: own line, global strip two pixels wide.
  Style.DrawVertTimelineViewTimeGroupCell(View.get(), Canvas(), TRect(0, 0, 20, 40), TGridDrawState{}, &Args);
  EXPECT_EQ(At(0, 10), clRed);
  EXPECT_EQ(At(1, 10), GlobalStrip);
  EXPECT_EQ(At(2, 10), GlobalStrip);
  EXPECT_EQ(At(3, 10), clWhite);
  // Vertical daysline: line and strip (three wide) both follow the global style.
  Style.DrawVertDayslineViewDateCell(View.get(), Canvas(), TRect(20, 0, 40, 40), TGridDrawState{}, &Args);
  EXPECT_EQ(At(20, 10), Orange);
  // The cell starts at column 20 with the line, so the strip covers 21 to 23 and column 24 is
  // white again.
  EXPECT_EQ(At(23, 10), GlobalStrip);
  EXPECT_EQ(At(24, 10), clWhite);
  // The horizontal ones use this style's colour for their strips.
  Style.DrawHorzTimelineViewTimeGroupCell(View.get(), Canvas(), TRect(40, 0, 60, 20), TGridDrawState{}, &Args);
  EXPECT_EQ(At(50, 1), OwnStrip);
  EXPECT_EQ(At(50, 2), clWhite);
  Style.DrawHorzDayslineViewDateCell(View.get(), Canvas(), TRect(40, 20, 60, 40), TGridDrawState{}, &Args);
  EXPECT_EQ(At(50, 22), OwnStrip);
  EXPECT_EQ(At(50, 23), clWhite);
}

TEST_F(PlannerPainterTest, FilledCellsTakeTheirBackColour) {
  Args.BackColor = clLime;
  Style.DrawTopLeftCell(View.get(), Canvas(), TRect(0, 0, 10, 10), TGridDrawState{}, &Args);
  Style.DrawAlldayDataCell(View.get(), Canvas(), TRect(10, 0, 20, 10), TGridDrawState{}, &Args);
  Style.DrawInterResourceCell(View.get(), Canvas(), TRect(20, 0, 30, 10), TGridDrawState{}, &Args);
  DayArgs.BackColor = clLime;
  Style.DrawDayNamesCellBack(View.get(), Canvas(), TRect(30, 0, 40, 10), TGridDrawState{}, &DayArgs);
  for (Integer X : {5, 15, 25, 35}) EXPECT_EQ(At(X, 5), clLime) << X;
  EXPECT_EQ(At(45, 5), clWhite);
}

TEST_F(PlannerPainterTest, TimeCellAsksTheViewForTheCurrentTimeLine) {
  HourNine();
  TimeArgs.DrawTimeLine = true;
  View->LineRect = TRect(0, 10, 60, 13);
  // Without a canvas the test view only counts the call and leaves no pixels to check.
  View->PaintCanvas = Canvas();
  Style.DrawTimeCell(View.get(), Canvas(), TRect(0, 0, 60, 40), TGridDrawState{}, &TimeArgs);
  EXPECT_EQ(TimeArgs.DrawTimeRect, View->LineRect);
  ASSERT_EQ(View->LinesDrawn, 1);
  // The line: outer rows between brush and today colour, the inner one orange.
  EXPECT_EQ(At(30, 11), Orange);
  // The line covers rows 10 to 12, as its bottom of 13 is exclusive. Row 10 is an outer row and
  // row 11 the inner one.
  EXPECT_EQ(At(30, 10), ApproachToColorVx(clWhite, Orange, 66));
  // A line elsewhere is not drawn here.
  View->LineRect = TRect(0, 100, 60, 103);
  Style.DrawTimeCell(View.get(), Canvas(), TRect(0, 0, 60, 40), TGridDrawState{}, &TimeArgs);
  EXPECT_EQ(View->LinesDrawn, 1);
}

TEST_F(PlannerPainterTest, TimeCellSetsTheHoursBelowTheMinutes) {
  HourNine();
  Style.DrawTimeCell(View.get(), Canvas(), TRect(0, 0, 60, 40), TGridDrawState{}, &TimeArgs);
  EXPECT_EQ(View->LinesDrawn, 0) << "no line asked for";
  // The hours stand right-aligned in the left part, the minutes right of it.
  const TRect Hours = test::PaintedBox(Bitmap, clWhite, TRect(0, 0, 35, 40));
  const TRect Minutes = test::PaintedBox(Bitmap, clWhite, TRect(35, 0, 60, 40));
  EXPECT_FALSE(Hours.IsEmpty());
  EXPECT_FALSE(Minutes.IsEmpty());
  EXPECT_GT(Hours.Left, 15) << "right aligned";
  EXPECT_LT(Minutes.Top, Hours.Top) << "the minutes at the top, the hours below them";
}

TEST_F(PlannerPainterTest, LowTimeCellCentresTheHours) {
  HourNine("");
  Style.DrawTimeCell(View.get(), Canvas(), TRect(0, 0, 60, 18), TGridDrawState{}, &TimeArgs);
  const TRect Hours = test::PaintedBox(Bitmap, clWhite, TRect(0, 0, 35, 18));
  ASSERT_FALSE(Hours.IsEmpty());
  EXPECT_NEAR((Hours.Top + Hours.Bottom) / 2.0, 9, 3);
}

TEST_F(PlannerPainterTest, DayNameShowsTheMonthDayTopLeft) {
  DayArgs.BackColor = clWhite;
  DayArgs.FontColor = clBlack;
  DayArgs.FontName = "Segoe UI";
  DayArgs.FontSize = 9;
  DayArgs.Text = "Mon";
  DayArgs.MonthDay = "05";
  DayArgs.MonthDayFontStyle = TFontStyles{fsBold};
  Style.DrawDayNamesCell(View.get(), Canvas(), TRect(0, 0, 60, 40), TGridDrawState{}, &DayArgs);
  const TRect Name = test::PaintedBox(Bitmap, clWhite);
  ASSERT_FALSE(Name.IsEmpty());
  EXPECT_NEAR((Name.Left + Name.Right) / 2.0, 30, 3) << "the name is centred";
  EXPECT_GT(Name.Left, 10);
  // MonthDay was filled in from the start, but it is this flag that makes the painter show it. The
  // second box then holds both texts, so its left and top edges are those of the month day.
  DayArgs.DrawMonthDay = true;
  Style.DrawDayNamesCell(View.get(), Canvas(), TRect(0, 0, 60, 40), TGridDrawState{}, &DayArgs);
  const TRect Both = test::PaintedBox(Bitmap, clWhite);
  EXPECT_LE(Both.Left, 4) << "the month day stands at the left edge";
  EXPECT_LE(Both.Top, 5);
}

}  // namespace vx
