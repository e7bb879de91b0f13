// View areas and the element parameters of the control: unset values
// follow their owner at every read, fonts until changed, visibility until set.

#include <gtest/gtest.h>

#include "planner/PlannersVx.h"
#include "planner/tests/PlannerTestSupport.h"
#include "platform/rtl/TypInfo.h"
#include "platform/vcl/Menus.h"

namespace vx {

namespace {

using test::TestPlannerView;

// Checks that planner view areas and the control's element parameters resolve unset fonts,
// colours, sizes and visibility through their owner, and keep values that were set by hand. The
// area tests build areas on a bare test view, change the view or the area, then read the resolved
// value back. The view's public fields and counters stand for the owner's side: some feed the
// defaults, others record layouts and reloads. The parameter tests use a whole control instead, or
// no owner at all, and end with the lifetime of a popup menu the parameters refer to.
class PlannerAreasTest : public ::testing::Test {
 protected:
  // Each test gets a new view, so counters such as Reloads can be compared with exact numbers.
  void SetUp() override { View = std::make_unique<TestPlannerView>(nullptr); }
  // The areas are locals of the test bodies built on this raw pointer; as a fixture member the
  // view outlives them.
  std::unique_ptr<TestPlannerView> View;
};

// Whether a form writer writes the property: stored and not at its default.
bool IsStored(TObject* Obj, const char* Name) {
  // P is passed on unchecked, so Name must be a published property of Obj.
  PPropInfo P = GetPropInfo(Obj, Name);
  return IsStoredProp(Obj, P) && !IsDefaultPropertyValue(Obj, P);
}

}  // namespace

TEST_F(PlannerAreasTest, HoursBarFontIsHalfAsLargeAgain) {
  struct TCase {
    Integer ViewSize, HoursSize;
  };
  // Half sizes are cut, not rounded up: 9 gives 13.5 and so 13, 11 gives 16.5 and so 16. A
  // negative size keeps its sign, -12 becoming -18.
  for (const TCase& C : {TCase{9, 13}, TCase{-12, -18}, TCase{8, 12}, TCase{11, 16}}) {
    View->Font()->SetSize(C.ViewSize);
    THoursVertBarAreaVx Hours(View.get());
    EXPECT_EQ(Hours.Font()->Size(), C.HoursSize) << C.ViewSize;
    EXPECT_FALSE(Hours.FontStored()) << "construction is no change of the user's";
    TWeekBarAreaVx Week(View.get());
    EXPECT_EQ(Week.Font()->Size(), C.ViewSize) << "the week bar keeps the view's size";
  }
}

TEST_F(PlannerAreasTest, FontFollowsTheViewUntilChanged) {
  View->Font()->SetSize(10);
  THoursVertBarAreaVx Hours(View.get());
  View->Font()->SetSize(12);
  // The test asks for the refresh itself before reading: 12 and a half more is 18, where
  // construction had taken 15 from size 10.
  Hours.RefreshDefaultFont();
  EXPECT_EQ(Hours.Font()->Size(), 18);
  // Taken just before the change, because earlier steps may already have counted layouts; only a
  // rise is required, not an exact number.
  const Integer Before = View->LayoutChanges;
  // Changing the name alone fixes the whole font, so the size stays 18 below although a view size
  // of 20 would give 30.
  Hours.Font()->SetName("Courier New");
  EXPECT_TRUE(Hours.FontStored());
  EXPECT_GT(View->LayoutChanges, Before) << "the view hears of the change";
  EXPECT_TRUE(IsStored(&Hours, "Font"));
  View->Font()->SetSize(20);
  Hours.RefreshDefaultFont();
  EXPECT_EQ(Hours.Font()->Size(), 18) << "a changed font stays";
  // Clearing the flag takes the default again.
  Hours.SetFontStored(false);
  // No refresh call stands in between: clearing the flag alone brings 20 to 30 and replaces the
  // name set by hand.
  EXPECT_EQ(Hours.Font()->Size(), 30);
  EXPECT_EQ(Hours.Font()->Name(), View->Font()->Name());
  EXPECT_FALSE(IsStored(&Hours, "Font"));
}

TEST_F(PlannerAreasTest, UnsetColourAndSizeResolveAtEveryRead) {
  THoursVertBarAreaVx Hours(View.get());
  View->SetColor(clWhite);
  const TColor OnWhite = Hours.GetActualColor();
  EXPECT_EQ(OnWhite, ApproachToColorVx(clWhite, CheckSysColor(clBtnFace), 15));
  View->SetColor(clBlack);
  EXPECT_NE(Hours.GetActualColor(), OnWhite) << "no value is kept from an earlier read";
  Hours.SetColor(clRed);
  EXPECT_EQ(Hours.GetActualColor(), clRed);
  EXPECT_EQ(Hours.GetActualSize(), 40);
  Hours.SetWidth(55);
  EXPECT_EQ(Hours.GetActualSize(), 55);
  // 0 means unset for the width, so the next read asks the view again and the property is no
  // longer written.
  Hours.SetWidth(0);
  View->HoursBarSize = 33;
  EXPECT_EQ(Hours.GetActualSize(), 33) << "0 follows the view again";
  EXPECT_FALSE(IsStored(&Hours, "Width"));
  // The day-name band takes the draw style's colour.
  TDayNameVertAreaVx Days(View.get());
  EXPECT_EQ(Days.GetActualColor(), PlannerDrawStyleVx()->DayNameAreaFillColor());
  EXPECT_EQ(Days.GetActualHeight(), 16) << "no window yet";
  // The data bars follow the view's colour.
  TDataBarsVertAreaVx Bars(View.get());
  // Black is what the view was set to further up in this test.
  EXPECT_EQ(Bars.GetActualColor(), clBlack);
  Bars.SetRowHeight(30);
  EXPECT_EQ(Bars.GetActualRowHeight(), 30);
}

TEST_F(PlannerAreasTest, VisibilityFollowsTheViewUntilSet) {
  TResourceVertCaptionAreaVx Captions(View.get());
  EXPECT_FALSE(Captions.Visible());
  View->HasResources = true;
  EXPECT_TRUE(Captions.Visible()) << "the captions appear with the resources";
  EXPECT_FALSE(IsStored(&Captions, "Visible"));
  // Setting the value it already has still fixes it.
  Captions.SetVisible(true);
  EXPECT_TRUE(Captions.VisibleStored());
  EXPECT_TRUE(IsStored(&Captions, "Visible"));
  EXPECT_FALSE(IsStored(&Captions, "VisibleStored")) << "the flag itself is never written";
  View->HasResources = false;
  EXPECT_TRUE(Captions.Visible()) << "the view's rule no longer moves it";
  // Clearing the flag returns it to the view's rule.
  Captions.SetVisibleStored(false);
  // HasResources is false again by now, so the view's rule hides the captions.
  EXPECT_FALSE(Captions.Visible());
}

TEST_F(PlannerAreasTest, ShowingCaptionsByHandReadsThePeriodAgain) {
  TResourceVertCaptionAreaVx Captions(View.get());
  Captions.SetVisible(true);
  // The view has no resources here, so this call really turns the captions from hidden to shown.
  EXPECT_EQ(View->Reloads, 1);
  Captions.SetColor(clRed);
  EXPECT_EQ(View->Reloads, 1) << "other changes only lay out again";
  Captions.SetVisibleStored(false);
  // Clearing the flag hides the captions again, yet the count stays at 1.
  EXPECT_EQ(View->Reloads, 1);
}

TEST_F(PlannerAreasTest, BaseAreaNamesWhatItLacks) {
  TPlannerViewDrawElementVx Bare(View.get());
  EXPECT_THROW(
      {
        try {
          // Nothing is set on the base element, so the getter falls through to its default. The
          // inner catch checks the message and rethrows, since EXPECT_THROW must still see the
          // exception.
          Bare.GetActualSize();
        } catch (const Exception& E) {
          EXPECT_EQ(E.Message(), "TPlannerViewDrawElementVx.DefaultSize");
          throw;
        }
      },
      Exception);
  EXPECT_THROW(
      {
        try {
          Bare.Visible();
        } catch (const Exception& E) {
          EXPECT_EQ(E.Message(), "TPlannerViewDrawElementVx.DefaultVisible");
          throw;
        }
      },
      Exception);
}

TEST(PlannerElementParamsTest, UnsetHueGivesThreeSkyBlueShades) {
  TPlannerControlTimeSpanParamsVx Spans(nullptr);
  const TColor Fill = Spans.GetActualColor(), Alt = Spans.GetActualAltColor(), Border = Spans.GetActualBorderColor();
  EXPECT_EQ(Spans.GetActualHue(), clSkyBlue);
  // The shades form a chain: the alternate comes from the hue, the fill from the alternate and the
  // border from the hue directly.
  EXPECT_EQ(Alt, ChangeColorLuminance(clSkyBlue, 206));
  EXPECT_EQ(Fill, ChangeRelativeColorLuminance(Alt, 20));
  EXPECT_EQ(Border, ChangeColorLuminance(clSkyBlue, 76));
  // Light fill, a little darker alternate, dark border; all blue.
  EXPECT_GT(GetColorLuminance(Fill), GetColorLuminance(Alt));
  EXPECT_GT(GetColorLuminance(Alt), GetColorLuminance(Border));
  for (TColor C : {Fill, Alt, Border}) EXPECT_GT(GetBValue(C), GetRValue(C));
  // An unset fill style is reported as fsDefaultVx rather than resolved; the gradient behind it
  // has its own getter.
  EXPECT_EQ(Spans.GetActualFillStyle(), fsDefaultVx);
  EXPECT_EQ(Spans.GetDefaultFillStyle(), fsVerticalGradientVx);
  // Colour alone keeps the derived alternate and border.
  Spans.SetColor(clYellow);
  EXPECT_EQ(Spans.GetActualColor(), clYellow);
  EXPECT_EQ(Spans.GetActualAltColor(), Alt);
  EXPECT_EQ(Spans.GetActualBorderColor(), Border);
  // A hue recolours all three at once.
  Spans.SetColor(clDefault);
  // The colour had to go back to clDefault first, because an explicit fill such as the yellow
  // above wins over the hue.
  Spans.SetHue(clRed);
  EXPECT_EQ(Spans.GetActualAltColor(), ChangeColorLuminance(clRed, 206));
  EXPECT_GT(GetRValue(Spans.GetActualColor()), GetBValue(Spans.GetActualColor()));
  EXPECT_GT(GetRValue(Spans.GetActualBorderColor()), GetBValue(Spans.GetActualBorderColor()));
}

TEST(PlannerElementParamsTest, SpanFontFollowsTheControlUntilChanged) {
  TPlannerControlVx Planner(nullptr);
  TPlannerControlTimeSpanParamsVx* Spans = Planner.TimeSpanParams();
  Planner.Font()->SetSize(14);
  // Unlike the area tests, no refresh is called: the control's font change reaches the parameters
  // by itself.
  EXPECT_EQ(Spans->Font()->Size(), 14);
  Spans->Font()->SetSize(9);
  EXPECT_TRUE(Spans->FontStored());
  Planner.Font()->SetSize(20);
  EXPECT_EQ(Spans->Font()->Size(), 9);
  // The navigation boxes take the draw style's colours, of the control's own style when it has one.
  TEventNavBoxParamsVx* Boxes = Planner.EventNavBoxParams();
  EXPECT_EQ(Boxes->GetActualColor(), PlannerDrawStyleVx()->EventNavBoxFillColor());
  EXPECT_EQ(Boxes->GetActualBorderColor(), PlannerDrawStyleVx()->EventNavBoxBorderColor());
  EXPECT_TRUE(Boxes->Visible());
}

TEST(PlannerElementParamsTest, FreedSpanMenuLeavesNoReference) {
  TPlannerControlVx Planner(nullptr);
  auto* Menu = new TPopupMenu(nullptr);
  Planner.TimeSpanParams()->SetPopupMenu(Menu);
  EXPECT_EQ(Planner.TimeSpanParams()->PopupMenu(), Menu);
  delete Menu;
  // The parameters must drop their pointer when the menu dies, or this read would return a
  // dangling one.
  EXPECT_EQ(Planner.TimeSpanParams()->PopupMenu(), nullptr);
  // A menu replaced and then freed does not reach the parameters either.
  auto* First = new TPopupMenu(nullptr);
  auto* Second = new TPopupMenu(nullptr);
  Planner.TimeSpanParams()->SetPopupMenu(First);
  Planner.TimeSpanParams()->SetPopupMenu(Second);
  delete First;
  // Freeing the replaced menu must not clear the reference to the current one.
  EXPECT_EQ(Planner.TimeSpanParams()->PopupMenu(), Second);
  delete Second;
  EXPECT_EQ(Planner.TimeSpanParams()->PopupMenu(), nullptr);
}

TEST(PlannerElementParamsTest, ParametersOutliveNoMenu) {
  // The menu outlives the parameters: freeing it later must not reach them.
  auto* Menu = new TPopupMenu(nullptr);
  {
    TPlannerControlVx Planner(nullptr);
    Planner.TimeSpanParams()->SetPopupMenu(Menu);
  }
  // The control and its parameters are already destroyed at this point, so the menu must hold no
  // link back to them.
  delete Menu;
  // There is no value left to compare; the test passes by getting through the delete.
  SUCCEED();
}

}  // namespace vx
