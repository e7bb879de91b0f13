// A bar's title without a grid: defaults, the title bits of the bar,
// restoring defaults and copying.

#include <gtest/gtest.h>

#include "axisgrid/tests/AxisBarsTestSupport.h"

namespace vx::test {
namespace {

struct AxisBarTitle : ::testing::Test {
  TGridAxisBarsVx Bars{nullptr, TTestBarVx::StaticClass()};
  TAxisBarVx* Bar = Bars.Add();
  TAxisBarTitleVx* Title = Bar->Title();
};

TEST_F(AxisBarTitle, DefaultsWithoutAGrid) {
  EXPECT_EQ(Title->Caption(), "");
  EXPECT_EQ(Title->Color(), clBtnFace);
  EXPECT_EQ(Title->Alignment(), taLeftJustify);
  EXPECT_EQ(Title->Orientation(), tohHorizontal);
  EXPECT_FALSE(Title->TitleButton());
  EXPECT_EQ(Title->ImageIndex(), -1);
  Bar->SetFieldName("NAME");
  EXPECT_EQ(Title->Caption(), "NAME") << "the field name without a field";
  EXPECT_FALSE(Title->IsCaptionStored());
}

TEST_F(AxisBarTitle, CaptionEqualToTheDefaultIsAssignedButNotStored) {
  Bar->SetFieldName("NAME");
  Title->SetCaption("NAME");
  EXPECT_TRUE(Bar->AssignedValues().Contains(cvTitleCaption));
  EXPECT_FALSE(Title->IsCaptionStored());
  Bar->SetFieldName("OTHER");
  EXPECT_EQ(Title->Caption(), "NAME");
  EXPECT_TRUE(Title->IsCaptionStored());
}

struct TitleSetterCase {
  const char* Name;
  TAxisBarVxValue Member;
  void (*Set)(TAxisBarTitleVx*);
};

const TitleSetterCase TitleSetters[] = {
    {"Alignment", cvTitleAlignment, [](TAxisBarTitleVx* T) { T->SetAlignment(taCenter); }},
    {"Color", cvTitleColor, [](TAxisBarTitleVx* T) { T->SetColor(clRed); }},
    {"Caption", cvTitleCaption, [](TAxisBarTitleVx* T) { T->SetCaption("C"); }},
    {"TitleButton", cvTitleButton, [](TAxisBarTitleVx* T) { T->SetTitleButton(true); }},
    {"EndEllipsis", cvTitleEndEllipsis, [](TAxisBarTitleVx* T) { T->SetEndEllipsis(true); }},
    {"ToolTips", cvTitleToolTips, [](TAxisBarTitleVx* T) { T->SetToolTips(true); }},
    {"Orientation", cvTitleOrientation, [](TAxisBarTitleVx* T) { T->SetOrientation(tohVertical); }},
    {"Font", cvTitleFont, [](TAxisBarTitleVx* T) { T->Font()->SetSize(14); }},
};

TEST_F(AxisBarTitle, SettersMarkTheirBitInTheBar) {
  for (const TitleSetterCase& C : TitleSetters) {
    SCOPED_TRACE(C.Name);
    Title->RestoreDefaults();
    C.Set(Title);
    EXPECT_EQ(Bar->AssignedValues(), TAxisBarVxValues{C.Member});
  }
}

TEST_F(AxisBarTitle, RestoreDefaultsLeavesTheBarsOwnBits) {
  Bar->SetColor(clRed);
  Bar->Font()->SetSize(20);
  Title->SetCaption("C");
  Title->SetColor(clBlue);
  Title->RestoreDefaults();
  EXPECT_EQ(Bar->AssignedValues(), (TAxisBarVxValues{cvColor, cvFont}));
  EXPECT_EQ(Title->Caption(), "");
}

TEST_F(AxisBarTitle, TitleFontFollowsTheBarFontWithoutAGrid) {
  Bar->Font()->SetSize(20);
  EXPECT_EQ(Title->Font()->Size(), 20);
  EXPECT_FALSE(Title->IsFontStored());
}

TEST_F(AxisBarTitle, AssignCopiesAssignedAndMakesTheRestAssigned) {
  TGridAxisBarsVx Other(nullptr, TTestBarVx::StaticClass());
  TAxisBarTitleVx* Src = Other.Add()->Title();
  Src->SetColor(clRed);
  Src->SetHint("h");
  Src->SetImageIndex(3);
  Title->Assign(Src);
  EXPECT_EQ(Title->Color(), clRed);
  EXPECT_EQ(Title->Hint(), "h");
  EXPECT_EQ(Title->ImageIndex(), 3);
  EXPECT_FALSE(Bar->AssignedValues().Contains(cvTitleCaption));
  EXPECT_FALSE(Bar->AssignedValues().Contains(cvTitleAlignment));
  EXPECT_TRUE(Bar->AssignedValues().Contains(cvTitleButton)) << "copied through the setter";
  EXPECT_TRUE(Bar->AssignedValues().Contains(cvTitleOrientation));
}

}  // namespace
}  // namespace vx::test
