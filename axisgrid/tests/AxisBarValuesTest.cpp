// A bar's assigned values without a grid: defaults, setters and their change
// notices, stored rules, restoring defaults and copying.

#include <gtest/gtest.h>

#include "axisgrid/tests/AxisBarsTestSupport.h"

namespace vx::test {
namespace {

// Counts the change notices the bars send to their collection.
class TCountingBars : public TGridAxisBarsVx {
 public:
  TCountingBars() : TGridAxisBarsVx(nullptr, TTestBarVx::StaticClass()) {}
  ~TCountingBars() override { Clear(); }
  int Updates = 0;

 protected:
  void Update(TCollectionItem*) override { ++Updates; }
};

struct AxisBarAssignedValues : ::testing::Test {
  TCountingBars Bars;
  TAxisBarVx* Bar = Bars.Add();
  void SetUp() override { Bars.Updates = 0; }
};

TEST_F(AxisBarAssignedValues, FreshBarFollowsItsDefaults) {
  EXPECT_TRUE(Bar->AssignedValues().Empty());
  EXPECT_EQ(Bar->Color(), clWindow);
  EXPECT_EQ(Bar->Alignment(), taLeftJustify);
  EXPECT_FALSE(Bar->ReadOnly());
  EXPECT_FALSE(Bar->WordWrap());
  EXPECT_EQ(Bar->Layout(), tlTop);
  EXPECT_EQ(Bar->BiDiMode(), bdLeftToRight);
  EXPECT_EQ(Bar->ImeMode(), imDontCare);
  EXPECT_EQ(Bar->DropDownRows(), 7u);
  EXPECT_EQ(Bar->NotInKeyListIndex(), -1);
  EXPECT_TRUE(Bar->CaseInsensitiveTextSearch());
  EXPECT_TRUE(Bar->Visible());
  EXPECT_TRUE(Bar->Stored());
  EXPECT_EQ(Bar->Field(), nullptr) << "no grid, no field";
  EXPECT_EQ(Bar->DefaultEditButtonDrawBackTime(), edbtAlwaysVx);
  EXPECT_EQ(Bar->GetDataCellHorzOffset(), 3);
  EXPECT_EQ(Bar->CalcRowHeight(), 0);
}

// Each row: the member, a setter that assigns a non-default value, and
// whether the setter sends a change notice.
struct SetterCase {
  const char* Name;
  TAxisBarVxValue Member;
  void (*Set)(TAxisBarVx*);
  bool Notifies;
};

const SetterCase SetterCases[] = {
    {"Color", cvColor, [](TAxisBarVx* B) { B->SetColor(clRed); }, true},
    {"Alignment", cvAlignment, [](TAxisBarVx* B) { B->SetAlignment(taCenter); }, true},
    {"ReadOnly", cvReadOnly, [](TAxisBarVx* B) { B->SetReadOnly(true); }, true},
    {"AlwaysShowEditButton", cvAlwaysShowEditButton, [](TAxisBarVx* B) { B->SetAlwaysShowEditButton(true); }, true},
    {"EndEllipsis", cvEndEllipsis, [](TAxisBarVx* B) { B->SetEndEllipsis(true); }, true},
    {"Layout", cvLayout, [](TAxisBarVx* B) { B->SetLayout(tlBottom); }, true},
    {"HighlightRequired", cvHighlightRequired, [](TAxisBarVx* B) { B->SetHighlightRequired(true); }, true},
    {"BiDiMode", cvBiDiMode, [](TAxisBarVx* B) { B->SetBiDiMode(bdRightToLeft); }, true},
    {"Checkboxes", cvCheckboxes, [](TAxisBarVx* B) { B->SetCheckboxes(true); }, true},
    {"ToolTips", cvToolTips, [](TAxisBarVx* B) { B->SetToolTips(true); }, false},
    {"AutoDropDown", cvAutoDropDown, [](TAxisBarVx* B) { B->SetAutoDropDown(true); }, false},
    {"DblClickNextVal", cvDblClickNextVal, [](TAxisBarVx* B) { B->SetDblClickNextVal(true); }, false},
    {"DropDownSizing", cvDropDownSizing, [](TAxisBarVx* B) { B->SetDropDownSizing(true); }, false},
    {"DropDownShowTitles", cvDropDownShowTitles, [](TAxisBarVx* B) { B->SetDropDownShowTitles(true); }, false},
    {"ImeMode", cvImeMode, [](TAxisBarVx* B) { B->SetImeMode(imOpen); }, true},
    {"ImeName", cvImeName, [](TAxisBarVx* B) { B->SetImeName("ime"); }, true},
    {"LookupDisplayFields", cvLookupDisplayFields, [](TAxisBarVx* B) { B->SetLookupDisplayFields("X"); }, true},
    {"TextEditing", cvTextEditing, [](TAxisBarVx* B) { B->SetTextEditing(false); }, true},
    {"WordWrap", cvWordWrap, [](TAxisBarVx* B) { B->SetWordWrap(true); }, true},
};

TEST_F(AxisBarAssignedValues, EverySetterMarksItsMember) {
  for (const SetterCase& C : SetterCases) {
    SCOPED_TRACE(C.Name);
    Bar->RestoreDefaults();
    Bars.Updates = 0;
    C.Set(Bar);
    EXPECT_EQ(Bar->AssignedValues(), TAxisBarVxValues{C.Member});
    EXPECT_EQ(Bars.Updates, C.Notifies ? 1 : 0);
    Bars.Updates = 0;
    C.Set(Bar);
    // The common setters stop at an equal assigned value; the text setters
    // always tell.
    const bool AlwaysNotifies = C.Member == cvImeMode || C.Member == cvImeName ||
                                C.Member == cvLookupDisplayFields || C.Member == cvTextEditing;
    EXPECT_EQ(Bars.Updates, AlwaysNotifies ? 1 : 0) << "setting the same value again";
  }
}

TEST_F(AxisBarAssignedValues, ValueEqualToDefaultIsAssignedButNotStored) {
  Bar->SetColor(clWindow);
  EXPECT_TRUE(Bar->AssignedValues().Contains(cvColor));
  EXPECT_FALSE(Bar->IsColorStored());
  Bar->SetColor(clRed);
  EXPECT_TRUE(Bar->IsColorStored());
}

TEST_F(AxisBarAssignedValues, TextSettersAssignOnlyWhatDiffersFromTheDefault) {
  Bar->SetImeMode(imDontCare);
  Bar->SetImeName("");
  Bar->SetLookupDisplayFields("");
  Bar->SetTextEditing(true);
  EXPECT_TRUE(Bar->AssignedValues().Empty());
  EXPECT_EQ(Bars.Updates, 4) << "each still tells the collection";
}

TEST_F(AxisBarAssignedValues, WordWrapToItsCurrentValueIsStoredWithoutNotice) {
  ASSERT_FALSE(Bar->WordWrap());
  Bar->SetWordWrap(false);
  EXPECT_TRUE(Bar->AssignedValues().Contains(cvWordWrap));
  EXPECT_TRUE(Bar->IsWordWrapStored());
  EXPECT_EQ(Bars.Updates, 0);
}

TEST_F(AxisBarAssignedValues, AlignmentStoredTakesTheDefault) {
  Bar->SetAlignmentStored(true);
  EXPECT_TRUE(Bar->IsAlignmentStored());
  EXPECT_EQ(Bar->Alignment(), taLeftJustify);
  EXPECT_EQ(Bars.Updates, 1);
  Bar->SetAlignmentStored(true);
  EXPECT_EQ(Bars.Updates, 1);
  Bar->SetAlignmentStored(false);
  EXPECT_FALSE(Bar->AlignmentStored());
  EXPECT_EQ(Bars.Updates, 2);
}

TEST_F(AxisBarAssignedValues, LimitTextToListValuesKeepsItsOwnFlag) {
  EXPECT_FALSE(Bar->LimitTextToListValues());
  EXPECT_FALSE(Bar->IsLimitTextToListValuesStored());
  Bar->SetLimitTextToListValues(false);
  EXPECT_TRUE(Bar->IsLimitTextToListValuesStored()) << "setting marks it stored even at its default";
  Bar->SetLimitTextToListValues(true);
  EXPECT_TRUE(Bar->LimitTextToListValues());
  Bar->SetLimitTextToListValuesStored(false);
  EXPECT_FALSE(Bar->LimitTextToListValues()) << "clearing the flag brings the default back";
  EXPECT_EQ(Bars.Updates, 0);
}

TEST_F(AxisBarAssignedValues, ButtonChangesReachTheCollection) {
  Bar->SetButtonStyle(cbsEllipsis);
  EXPECT_GE(Bars.Updates, 1);
  Bars.Updates = 0;
  Bar->EditButtons()->Add();
  EXPECT_GE(Bars.Updates, 1);
  Bars.Updates = 0;
  Bar->CellButtons()->Add();
  EXPECT_GE(Bars.Updates, 1);
}

TEST_F(AxisBarAssignedValues, IncrementIsStoredWhenNotOne) {
  EXPECT_FALSE(Bar->IsIncrementStored());
  Bar->SetIncrement(1.5);
  EXPECT_TRUE(Bar->IsIncrementStored());
}

TEST_F(AxisBarAssignedValues, FontChangeAssignsTheFont) {
  Bar->Font()->SetSize(20);
  EXPECT_TRUE(Bar->IsFontStored());
  EXPECT_EQ(Bars.Updates, 1);
}

TEST_F(AxisBarAssignedValues, NilListsFreeTheLists) {
  Bar->PickList()->Add("a");
  Bar->KeyList()->Add("1");
  Bar->SetPickList(nullptr);
  Bar->SetKeyList(nullptr);
  EXPECT_EQ(Bar->PickList()->Count(), 0);
  EXPECT_EQ(Bar->KeyList()->Count(), 0);
}

TEST_F(AxisBarAssignedValues, RestoreDefaultsClearsValuesAndLists) {
  Bar->SetColor(clRed);
  Bar->Title()->SetCaption("T");
  Bar->PickList()->Add("a");
  Bar->KeyList()->Add("1");
  Bar->SetIncrement(2);
  Bar->SetButtonStyle(cbsEllipsis);
  Bars.Updates = 0;
  Bar->RestoreDefaults();
  EXPECT_EQ(Bar->ButtonStyle(), cbsAuto);
  EXPECT_TRUE(Bar->AssignedValues().Empty());
  EXPECT_EQ(Bar->PickList()->Count(), 0);
  EXPECT_EQ(Bar->KeyList()->Count(), 0);
  EXPECT_EQ(Bar->Title()->Caption(), "");
  EXPECT_EQ(Bar->Increment(), 2.0) << "not an assigned value";
  EXPECT_GE(Bars.Updates, 1);
}

TEST_F(AxisBarAssignedValues, AssignCopiesInOneUpdate) {
  TCountingBars Other;
  TAxisBarVx* Src = Other.Add();
  Src->SetFieldName("F");
  Src->SetColor(clRed);
  Src->SetTag(7);
  Src->PickList()->Add("p");
  Src->KeyList()->Add("k");
  Src->SetIncrement(0.5);
  Src->SetVisible(false);
  Src->SetDisplayFormat("0.00");
  Src->SetTextEditing(false);
  Src->SetHighlightRequired(true);
  Src->SetCellDataIsLink(true);
  Src->Title()->SetCaption("Cap");
  Src->SetButtonStyle(cbsUpDown);
  Src->EditButtons()->Add()->SetHint("extra");
  Bars.Updates = 0;
  Bar->Assign(Src);
  EXPECT_EQ(Bars.Updates, 1) << "the whole copy is one update";
  EXPECT_EQ(Bar->FieldName(), "F");
  EXPECT_EQ(Bar->Color(), clRed);
  EXPECT_EQ(Bar->Tag(), 7);
  EXPECT_EQ(Bar->PickList()->Count(), 1);
  EXPECT_EQ(Bar->KeyList()->Count(), 1);
  EXPECT_EQ(Bar->Increment(), 0.5);
  EXPECT_FALSE(Bar->Visible());
  EXPECT_EQ(Bar->DisplayFormat(), "0.00");
  EXPECT_EQ(Bar->Title()->Caption(), "Cap");
  EXPECT_EQ(Bar->ButtonStyle(), cbsUpDown);
  ASSERT_EQ(Bar->EditButtons()->Count(), 1);
  EXPECT_EQ(Bar->EditButtons()->Items(0)->Hint(), "extra");
  // Not copied.
  EXPECT_TRUE(Bar->TextEditing());
  EXPECT_FALSE(Bar->HighlightRequired());
  EXPECT_FALSE(Bar->CellDataIsLink());
}

TEST_F(AxisBarAssignedValues, AssignTurnsFollowedDefaultsIntoAssignedValues) {
  TCountingBars Other;
  TAxisBarVx* Src = Other.Add();
  ASSERT_FALSE(Src->AssignedValues().Contains(cvEndEllipsis));
  Bar->Assign(Src);
  EXPECT_TRUE(Bar->AssignedValues().Contains(cvEndEllipsis));
  EXPECT_EQ(Bar->EndEllipsis(), Src->EndEllipsis());
  EXPECT_FALSE(Bar->AssignedValues().Contains(cvColor)) << "Color only when the source has it";
}

TEST_F(AxisBarAssignedValues, SetTextAreaRaisesInTheBase) {
  TRect R{0, 0, 10, 10};
  try {
    Bar->SetTextArea(R);
    FAIL();
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), " TAxisBarVx.SetTextArea must be realized in the inherited class.");
  }
}

TEST_F(AxisBarAssignedValues, DisplayNameIsTheFieldName) {
  EXPECT_EQ(Bar->DisplayName(), "TTestBarVx");
  Bar->SetFieldName("CUSTNO");
  EXPECT_EQ(Bar->DisplayName(), "CUSTNO");
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

class TOwnTitleVx : public TAxisBarTitleVx {
 public:
  using TAxisBarTitleVx::TAxisBarTitleVx;
};

// A descendant's factories reach the parts once it remakes them.
class TOwnPartsBarVx : public TTestBarVx {
  VX_CLASS(TOwnPartsBarVx, TTestBarVx)
 public:
  explicit TOwnPartsBarVx(TCollection* Collection) : TTestBarVx(Collection) { RecreateFactoryParts(); }

 protected:
  TAxisBarTitleVx* CreateTitle() override { return new TOwnTitleVx(this); }
};

TEST(AxisBarFactories, DescendantRemakesItsParts) {
  TGridAxisBarsVx Bars(nullptr, TOwnPartsBarVx::StaticClass());
  TAxisBarVx* Bar = Bars.Add();
  EXPECT_NE(dynamic_cast<TOwnTitleVx*>(Bar->Title()), nullptr);
  ASSERT_NE(Bar->EditButton(), nullptr);
  Bar->SetButtonStyle(cbsEllipsis);
  EXPECT_EQ(Bar->ButtonStyle(), cbsEllipsis) << "the new main button is hooked up";
}

}  // namespace

VX_IMPLEMENT_CLASS(TOwnPartsBarVx)

}  // namespace vx::test
