// Grid-wide bar defaults, title defaults, footer defaults, the bar list and
// the drop-down box settings, without a grid.

#include <gtest/gtest.h>

#include "axisgrid/tests/AxisBarsTestSupport.h"
#include "platform/db/DataLinks.h"

namespace vx::test {
namespace {

// Checks the settings objects around a bar with no grid: the grid-wide defaults for bars, titles
// and footers, a list of bars, and the drop-down box of a bar. The defaults are checked for their
// start values, for what Assign carries over, and for the difference between a value being
// assigned and being stored. The drop-down box passes most settings on to a lookup view reached
// through its owner, so its tests write at the box and read at the test bar's view. Boxes without
// a view or without an owner are covered last.
TEST(AxisBarDefaults, StartValues) {
  TAxisBarDefValuesVx D(nullptr);
  EXPECT_EQ(D.Layout(), tlTop);
  EXPECT_EQ(D.EditButtonDrawBackTime(), edbtAlwaysVx);
  ASSERT_NE(D.Title(), nullptr);
  EXPECT_EQ(D.Title()->ColumnDefValues(), &D);
  EXPECT_EQ(D.Title()->Color(), clBtnFace);
  EXPECT_TRUE(D.Title()->AssignedValues().Empty());
}

TEST(AxisBarDefaults, AssignKeepsTheTargetsLayoutAndDrawBackTime) {
  TAxisBarDefValuesVx Src(nullptr), Dst(nullptr);
  Src.SetAlwaysShowEditButton(true);
  Src.SetEndEllipsis(true);
  Src.SetAutoDropDown(true);
  Src.SetDblClickNextVal(true);
  Src.SetToolTips(true);
  Src.SetDropDownSizing(true);
  Src.SetDropDownShowTitles(true);
  // These three get values other than the start values, so a copy would show in the target. The
  // checks below expect the target to keep its own.
  Src.SetLayout(tlBottom);
  Src.SetHighlightRequired(true);
  Src.SetEditButtonDrawBackTime(edbtNeverVx);
  Src.Title()->SetColor(clRed);
  Dst.Assign(&Src);
  EXPECT_TRUE(Dst.AlwaysShowEditButton());
  EXPECT_TRUE(Dst.EndEllipsis());
  EXPECT_TRUE(Dst.AutoDropDown());
  EXPECT_TRUE(Dst.DblClickNextVal());
  EXPECT_TRUE(Dst.ToolTips());
  EXPECT_TRUE(Dst.DropDownSizing());
  EXPECT_TRUE(Dst.DropDownShowTitles());
  EXPECT_EQ(Dst.Layout(), tlTop);
  EXPECT_FALSE(Dst.HighlightRequired());
  EXPECT_EQ(Dst.EditButtonDrawBackTime(), edbtAlwaysVx);
  EXPECT_EQ(Dst.Title()->Color(), clRed);
  // The mark travels with the colour, so the target treats red as its own setting rather than as a
  // default.
  EXPECT_TRUE(Dst.Title()->AssignedValues().Contains(cvdpTitleColorVx));
}

TEST(AxisBarDefaults, TitleAssignCopiesOnlyAssignedColourAndAlignment) {
  TAxisBarDefValuesVx Src(nullptr), Dst(nullptr);
  Dst.Title()->SetAlignment(taCenter);
  // The source's colour and alignment are left unassigned on purpose: Assign must pass over them
  // and still carry the two settings made here.
  Src.Title()->SetOrientation(tohVertical);
  Src.Title()->SetTitleButton(true);
  Dst.Title()->Assign(Src.Title());
  EXPECT_EQ(Dst.Title()->Alignment(), taCenter) << "an unassigned source alignment leaves the target's";
  EXPECT_FALSE(Dst.Title()->AssignedValues().Contains(cvdpTitleColorVx));
  EXPECT_EQ(Dst.Title()->Orientation(), tohVertical);
  EXPECT_TRUE(Dst.Title()->TitleButton());
}

TEST(AxisBarDefaults, TitleColourEqualToDefaultIsAssignedButNotStored) {
  TAxisBarDefValuesVx D(nullptr);
  // Calling the setter marks the colour as assigned even when the value is the default. Storing
  // goes by the value, so clBtnFace is not written out.
  D.Title()->SetColor(clBtnFace);
  EXPECT_TRUE(D.Title()->AssignedValues().Contains(cvdpTitleColorVx));
  EXPECT_FALSE(D.Title()->IsColorStored());
}

TEST(AxisBarDefaults, FooterDefaultsCopyToolTips) {
  TColumnFooterDefValuesVx A, B;
  A.SetToolTips(true);
  B.Assign(&A);
  EXPECT_TRUE(B.ToolTips());
  TAxisBarDefValuesVx Other(nullptr);
  // Bar defaults are not a footer source, and Assign raises instead of ignoring an unrelated
  // class.
  EXPECT_THROW(B.Assign(&Other), Exception);
}

TEST(AxisBarList, HoldsBarsWithoutOwningThem) {
  TGridAxisBarsVx Bars(nullptr, TTestBarVx::StaticClass());
  TAxisBarVx* A = Bars.Add();
  TAxisBarVx* B = Bars.Add();
  {
    TAxisBarsVxList L1, L2;
    L1.Add(B);
    L1.Add(A);
    // L2 starts with one entry, which shows that Assign replaces: the result is B, A with a count
    // of 2, not 3.
    L2.Add(A);
    L2.Assign(&L1);
    ASSERT_EQ(L2.Count(), 2);
    EXPECT_EQ(L2.Items(0), B);
    EXPECT_EQ(L2.Items(1), A);
  }
  EXPECT_EQ(Bars.Count(), 2) << "freeing the lists freed no bar";
}

// --- drop-down box ------------------------------------------------------

struct AxisBarDropDownBox : ::testing::Test {
  // The order of these members matters. They are initialised from top to bottom, and Bar needs
  // Bars just as Box needs Bar.
  TGridAxisBarsVx Bars{nullptr, TTestBarVx::StaticClass()};
  // The cast holds because the collection was given TTestBarVx as its bar class.
  TTestBarVx* Bar = static_cast<TTestBarVx*>(Bars.Add());
  TColumnDropDownBoxVx* Box = Bar->DropDownBox();
};

TEST_F(AxisBarDropDownBox, ForwardsToTheOwnersLookupGrid) {
  EXPECT_EQ(Box->Options(), TDBLookupGridVxOptions{dlgColLinesVx});
  EXPECT_FALSE(Box->IsOptionsStored());
  Box->SetOptions(TDBLookupGridVxOptions{dlgRowLinesVx});
  EXPECT_EQ(Bar->Options, TDBLookupGridVxOptions{dlgRowLinesVx});
  EXPECT_TRUE(Box->IsOptionsStored());
  Box->SetSortLocal(true);
  EXPECT_TRUE(Bar->View->FSortLocal);
  // Both values must arrive in the view and read back through the box.
  Box->SetRowHeight(21);
  Box->SetRowLines(2);
  EXPECT_EQ(Bar->View->FRowHeight, 21);
  EXPECT_EQ(Bar->View->FRowLines, 2);
  EXPECT_EQ(Box->RowHeight(), 21);
  EXPECT_EQ(Box->Columns(), Bar->View->Columns());
  EXPECT_EQ(Box->ColumnDefValues(), Bar->View->ColumnDefValues());
}

TEST_F(AxisBarDropDownBox, ColumnsAreStoredOnlyWhenCustomized) {
  EXPECT_FALSE(Box->StoreColumns());
  Box->Columns()->Add()->SetFieldName("A");
  EXPECT_TRUE(Box->StoreColumns());
}

TEST_F(AxisBarDropDownBox, AssignOfDefaultColumnsClearsCustomizedOnes) {
  Box->Columns()->Add()->SetFieldName("A");
  TGridAxisBarsVx Other(nullptr, TTestBarVx::StaticClass());
  auto* Src = static_cast<TTestBarVx*>(Other.Add());
  Src->DropDownBox()->SetRows(12);
  Src->DropDownBox()->SetListFieldNames("X");
  // The source has no columns of its own, so its columns are in the default state and the target's
  // added column goes. Plain settings such as the 12 rows are still copied.
  Box->Assign(Src->DropDownBox());
  EXPECT_EQ(Box->Columns()->Count(), 0);
  EXPECT_EQ(Box->Rows(), 12);
  EXPECT_EQ(Box->ListFieldNames(), "") << "list fields are not copied";
}

TEST_F(AxisBarDropDownBox, AssignCopiesCustomizedColumns) {
  TGridAxisBarsVx Other(nullptr, TTestBarVx::StaticClass());
  auto* Src = static_cast<TTestBarVx*>(Other.Add());
  Src->DropDownBox()->Columns()->Add()->SetFieldName("B");
  Box->Assign(Src->DropDownBox());
  ASSERT_EQ(Box->Columns()->Count(), 1);
  EXPECT_EQ(Box->Columns()->Items(0)->FieldName(), "B");
}

TEST_F(AxisBarDropDownBox, ListSourceTellsTheOwnerOnlyOnChange) {
  TDataSource Source(nullptr);
  Box->SetListSource(&Source);
  // Setting the same source again is no change, so the call count stays at 1.
  Box->SetListSource(&Source);
  EXPECT_EQ(Bar->ListSourceCalls, 1);
  EXPECT_EQ(Bar->LastListSource, &Source);
  // Source is a local and dies before the fixture's bar, so the box lets go of it here.
  Box->SetListSource(nullptr);
}

TEST_F(AxisBarDropDownBox, ActualListFieldIsTheFirstName) {
  struct Case {
    const char* Names;
    const char* First;
  } Cases[] = {{"", ""}, {"NAME", "NAME"}, {"NAME;CITY", "NAME"}, {";CITY", ""}};
  for (const Case& C : Cases) {
    // The first name is the text before the first semicolon, even when that is empty: \";CITY\"
    // gives an empty name, not CITY.
    Box->SetListFieldNames(C.Names);
    EXPECT_EQ(Box->GetActualListField(), C.First) << C.Names;
  }
}

TEST_F(AxisBarDropDownBox, WildcardWithoutMemTableIsAsterisk) {
  EXPECT_EQ(Box->GetLikeWildcardForSeveralCharacters(), "*");
}

TEST(AxisBarDropDownBoxNoPopupGrid, OptionsAreNotWritten) {
  // The lookup grid unit installs its box when the library loads: taken out here.
  const auto Saved = CreatePopupDataGridBoxProcVx;
  CreatePopupDataGridBoxProcVx = nullptr;
  // Restores the global factory on leaving the test by whatever path. Declared before Bars, it
  // runs after the bars are destroyed.
  struct TRestore {
    TCreatePopupDataGridBoxProcVx P;
    ~TRestore() { CreatePopupDataGridBoxProcVx = P; }
  } Restore{Saved};
  // Uses the plain bar class, which gets its list box from the factory; the test bar brings a view
  // of its own.
  TGridAxisBarsVx Bars(nullptr, TAxisBarVx::StaticClass());
  TColumnDropDownBoxVx* Box = Bars.Add()->DropDownBox();
  EXPECT_EQ(Box->Columns(), nullptr) << "no data list box without its factory";
  EXPECT_FALSE(Box->IsOptionsStored());
  EXPECT_FALSE(Box->IsSortLocalStored());
  EXPECT_FALSE(Box->StoreColumns());
}

TEST(AxisBarDropDownBoxNoOwner, ReadsGiveNothingAndWritesDoNothing) {
  TColumnDropDownBoxVx Box(nullptr);
  EXPECT_EQ(Box.Columns(), nullptr);
  EXPECT_EQ(Box.ColumnDefValues(), nullptr);
  EXPECT_TRUE(Box.Options().Empty());
  EXPECT_FALSE(Box.SortLocal());
  Box.SetSortLocal(true);
  Box.SetRowHeight(5);
  // There is no view to hold the height, yet 5 reads back, so the box has to keep the value
  // itself.
  EXPECT_EQ(Box.RowHeight(), 5);
  EXPECT_TRUE(Box.AutoFitColWidths());
  EXPECT_EQ(Box.GetNamePath(), "DropDownBox");
}

}  // namespace
}  // namespace vx::test
