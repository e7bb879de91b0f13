// Columns and their collection: the width model, row-panel values, footers,
// auto-fit distribution, row-panel layout, navigation and sort markers.

#include <gtest/gtest.h>

#include <memory>

#include "dbgrid/DBGridVx.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/Streams.h"

namespace vx {
namespace {

// Columns that belong to no grid.
class LooseColumnsTest : public ::testing::Test {
 protected:
  TDBGridColumnsVx Columns{nullptr, TDBGridColumnVx::StaticClass()};
  // The default of -1 means the width is never set, which differs from setting it to some value:
  // such a column has no assigned width and stores none.
  TColumnVx* AddColumn(Integer Width = -1) {
    TColumnVx* C = Columns.Add();
    if (Width >= 0) C->SetWidth(Width);
    return C;
  }
};

TEST_F(LooseColumnsTest, WidthModel) {
  TColumnVx* C = AddColumn();
  // The 64 is computed on reading. The two checks that follow show that asking for it doesn't turn
  // it into an assigned width.
  EXPECT_EQ(C->Width(), 64);  // no grid
  EXPECT_FALSE(C->AssignedValues().Contains(cvWidth));
  EXPECT_FALSE(C->IsWidthStored());
  C->SetWidth(80);
  EXPECT_EQ(C->Width(), 80);
  EXPECT_TRUE(C->IsWidthStored());
  // A negative width is ignored, so the earlier 80 stays.
  C->SetWidth(-1);
  EXPECT_EQ(C->Width(), 80);

  struct Case {
    Integer Min, Max, Value, Stored;
  };
  // A limit of 0 means "no limit": with {30, 0} a width of 10 is raised to 30, and with {0, 0} 500
  // passes unchanged. Limits are set before the width, so SetWidth itself does the clamping.
  const Case Cases[] = {{0, 100, 150, 100}, {30, 0, 10, 30}, {30, 100, 50, 50}, {0, 0, 500, 500}};
  for (const Case& K : Cases) {
    TColumnVx* D = AddColumn();
    D->SetMinWidth(K.Min);
    D->SetMaxWidth(K.Max);
    D->SetWidth(K.Value);
    EXPECT_EQ(D->Width(), K.Stored) << K.Min << " " << K.Max << " " << K.Value;
    EXPECT_EQ(D->AllowableWidth(K.Value), K.Stored);
  }
}

TEST_F(LooseColumnsTest, MaxWidthBelowTheWidthShrinksIt) {
  TColumnVx* C = AddColumn(90);
  C->SetMaxWidth(70);
  EXPECT_EQ(C->Width(), 70);
  // The new minimum of 75 lies above the maximum of 70. The width follows the minimum, so where
  // the two limits conflict the minimum wins.
  C->SetMinWidth(75);
  EXPECT_EQ(C->Width(), 75);
}

TEST_F(LooseColumnsTest, InRowPanelValuesReadTheirFloors) {
  TColumnVx* C = AddColumn();
  struct Case {
    Integer Pos, Height, ReadPos, ReadHeight;
    bool PosStored, HeightStored;
  };
  // Positions are read as at least 0 and heights as at least 1, and values at those floors count
  // as defaults that are not stored. One column runs through all cases, so the last row also shows
  // that going back from (2, 3) to the defaults clears the stored state.
  const Case Cases[] = {{0, 0, 0, 1, false, false}, {-3, -2, 0, 1, false, false}, {2, 3, 2, 3, true, true},
                        {0, 1, 0, 1, false, false}};
  for (const Case& K : Cases) {
    C->SetInRowLinePos(K.Pos);
    C->SetInRowLineHeight(K.Height);
    EXPECT_EQ(C->InRowLinePos(), K.ReadPos);
    EXPECT_EQ(C->InRowLineHeight(), K.ReadHeight);
    EXPECT_EQ(C->IsInRowLinePosStored(), K.PosStored);
    EXPECT_EQ(C->IsInRowLineHeightStored(), K.HeightStored);
  }
}

// The form text of the collection, as the form file would hold it.
String FormTextOf(TDBGridColumnsVx& Columns) {
  TMemoryStream Binary;
  Columns.SaveToStream(Binary);
  // The converter reads from the current position, which is at the end after saving.
  Binary.SetPosition(0);
  TStringStream Text("");
  ObjectBinaryToText(&Binary, &Text);
  return Text.DataString();
}

TEST_F(LooseColumnsTest, InRowPanelValuesStreamOnlyWhenNotTheirDefaults) {
  TColumnVx* A = AddColumn();
  A->SetInRowLineHeight(0);
  A->SetInRowLinePos(-3);
  TColumnVx* B = AddColumn();
  B->SetInRowLinePos(2);
  B->SetInRowLineHeight(3);
  const String Text = FormTextOf(Columns);
  // The first match of the full entry must also be the last match of the bare name. Any entry
  // written for column A would come earlier or have another value, and the two positions would
  // differ.
  EXPECT_EQ(Text.find("InRowLinePos = 2"), Text.rfind("InRowLinePos")) << Text;
  EXPECT_EQ(Text.find("InRowLineHeight = 3"), Text.rfind("InRowLineHeight")) << Text;
  // The comparison above would also hold if neither search found anything, since both would return
  // npos. This check rules that out.
  ASSERT_NE(Text.find("InRowLineHeight = 3"), String::npos) << Text;

  TMemoryStream Binary;
  Columns.SaveToStream(Binary);
  Binary.SetPosition(0);
  TDBGridColumnsVx Loaded(nullptr, TDBGridColumnVx::StaticClass());
  Loaded.LoadFromStream(Binary);
  ASSERT_EQ(Loaded.Count(), 2);
  // Column A was given -3 and 0, but nothing was written for it, so the loaded column reads the
  // defaults 0 and 1.
  EXPECT_EQ(Loaded[0]->InRowLinePos(), 0);
  EXPECT_EQ(Loaded[0]->InRowLineHeight(), 1);
  EXPECT_EQ(Loaded[1]->InRowLinePos(), 2);
  EXPECT_EQ(Loaded[1]->InRowLineHeight(), 3);
}

TEST_F(LooseColumnsTest, TitlesAndWidthsStreamWithTheColumns) {
  TColumnVx* A = AddColumn(90);
  A->Title()->SetCaption("Amount");
  A->Title()->SetSortMarker(smDownVx);
  A->SetMinWidth(20);
  A->SetAutoFitColWidth(false);
  A->Footer()->SetValueType(fvtSum);
  AddColumn();  // all defaults: no width written
  const String Text = FormTextOf(Columns);
  // The leading space keeps "MinWidth = 20" from matching. Only the first column's width may
  // appear, because the second column has none assigned.
  EXPECT_EQ(Text.find(" Width = 90"), Text.rfind(" Width = ")) << Text;
  TMemoryStream Binary;
  Columns.SaveToStream(Binary);
  Binary.SetPosition(0);
  TDBGridColumnsVx Loaded(nullptr, TDBGridColumnVx::StaticClass());
  Loaded.LoadFromStream(Binary);
  ASSERT_EQ(Loaded.Count(), 2);
  EXPECT_EQ(Loaded[0]->Width(), 90);
  EXPECT_EQ(Loaded[0]->Title()->Caption(), "Amount");
  EXPECT_EQ(Loaded[0]->Title()->SortMarker(), smDownVx);
  EXPECT_EQ(Loaded[0]->MinWidth(), 20);
  EXPECT_FALSE(Loaded[0]->AutoFitColWidth());
  EXPECT_EQ(Loaded[0]->Footer()->ValueType(), fvtSum);
  // The width of the second column is still unassigned after loading; its default was not frozen
  // into a fixed value on the way.
  EXPECT_FALSE(Loaded[1]->AssignedValues().Contains(cvWidth));
}

TEST_F(LooseColumnsTest, UsedFooterOutsideTheFootersIsTheSingleFooter) {
  TColumnVx* C = AddColumn();
  C->Footers()->Add();
  TColumnFooterVx* Second = C->Footers()->Add();
  // Valid indexes here are 0 and 1. Both -1 and 2 fall back to the single footer, so callers get a
  // footer for any index.
  EXPECT_EQ(C->UsedFooter(1), Second);
  EXPECT_EQ(C->UsedFooter(-1), C->Footer());
  EXPECT_EQ(C->UsedFooter(2), C->Footer());
  EXPECT_EQ(C->Footer()->Column(), C);
  EXPECT_EQ(Second->Column(), C);
}

TEST_F(LooseColumnsTest, ExistFooterValueTypeLooksAtTheSingleFooterOnly) {
  TColumnVx* C = AddColumn();
  // A sum in the footer list is not noticed by the query; the same type on the single footer is.
  C->Footers()->Add()->SetValueType(fvtSum);
  EXPECT_FALSE(Columns.ExistFooterValueType(fvtSum));
  C->Footer()->SetValueType(fvtSum);
  EXPECT_TRUE(Columns.ExistFooterValueType(fvtSum));
}

TEST_F(LooseColumnsTest, AssignCopiesTheWidthModel) {
  TColumnVx* A = AddColumn(120);
  A->SetMinWidth(10);
  A->SetMaxWidth(200);
  A->SetAutoFitColWidth(false);
  A->SetHideDuplicates(true);
  A->Footer()->SetValueType(fvtCount);
  // An entry in the footer list checks that Assign copies the list's items as well as the plain
  // properties.
  A->Footers()->Add()->SetValue("x");
  TColumnVx* B = AddColumn();
  B->Assign(A);
  EXPECT_EQ(B->Width(), 120);
  EXPECT_EQ(B->MinWidth(), 10);
  EXPECT_EQ(B->MaxWidth(), 200);
  EXPECT_FALSE(B->AutoFitColWidth());
  EXPECT_TRUE(B->HideDuplicates());
  EXPECT_EQ(B->Footer()->ValueType(), fvtCount);
  ASSERT_EQ(B->Footers()->Count(), 1);
  EXPECT_EQ(B->Footers()->Items(0)->Value(), "x");
}

// --- auto-fit --------------------------------------------------------------

struct AutoFitCase {
  std::vector<Integer> Widths;
  std::vector<bool> Fit;
  Integer GridWidth;
  std::vector<Integer> Expected;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of AutoFitCase.
void PrintTo(const AutoFitCase& K, std::ostream* Os) { *Os << "grid width " << K.GridWidth; }

// LooseColumnsTest already derives from testing::Test. WithParamInterface adds only the parameter;
// TestWithParam would bring in a second Test base.
class AutoFitTest : public LooseColumnsTest, public ::testing::WithParamInterface<AutoFitCase> {};

TEST_P(AutoFitTest, SharesFillTheWholeWidth) {
  const AutoFitCase& K = GetParam();
  for (size_t I = 0; I < K.Widths.size(); ++I) {
    TColumnVx* C = AddColumn(K.Widths[I]);
    C->SetAutoFitColWidth(K.Fit[I]);
  }
  Columns.FixupAutoFitColWidths(K.GridWidth);
  for (size_t I = 0; I < K.Expected.size(); ++I)
    EXPECT_EQ(Columns[static_cast<Integer>(I)]->Width(), K.Expected[I]) << "column " << I;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AutoFitTest,
    ::testing::Values(
        // Each share counts the line of its column: 100 + 101 + 200 + 3 lines = 404.
        AutoFitCase{{50, 50, 100}, {true, true, true}, 404, {100, 101, 200}},
        // A fixed column keeps its width and its line leaves the rest.
        AutoFitCase{{50, 50, 100}, {true, false, true}, 404, {117, 50, 234}},
        // A share that rounds to nothing still gets a pixel.
        AutoFitCase{{1, 300}, {true, true}, 40, {1, 39}},
        AutoFitCase{{10, 10}, {true, true}, 42, {20, 20}}));

// --- row panel ---------------------------------------------------------------

TEST_F(LooseColumnsTest, AColumnOverTwoLinesStartsRightOfTheWidestOfThem) {
  TColumnVx* A = AddColumn(100);  // line 0
  TColumnVx* B = AddColumn(40);   // line 1
  B->SetInRowLinePos(1);
  TColumnVx* C = AddColumn(150);  // line 1
  C->SetInRowLinePos(1);
  TColumnVx* D = AddColumn(30);  // lines 0 and 1
  D->SetInRowLineHeight(2);
  Columns.RelayoutCellsInRowPanel();
  EXPECT_EQ(A->RowPlacement().Left, 0);
  EXPECT_EQ(B->RowPlacement().Left, 0);
  EXPECT_EQ(C->RowPlacement().Left, 40);
  EXPECT_EQ(D->RowPlacement().Left, 190);
  EXPECT_EQ(D->RowPlacement().Width, 30);
}

TEST_F(LooseColumnsTest, ScalingRoundsTheEdgesHalvesToEven) {
  TColumnVx* A = AddColumn(50);
  TColumnVx* B = AddColumn(30);
  Columns.RelayoutCellsInRowPanel();
  ASSERT_EQ(B->RowPlacement().Left, 50);
  Columns.ScaleWidths(3, 2);
  // Edges 51 and 81 (with the line) become 76.5 -> 76 and 121.5 -> 122.
  EXPECT_EQ(A->Width(), 75);
  EXPECT_EQ(B->Width(), 46);
  EXPECT_EQ(B->RowPlacement().Left, 75);
}

TEST_F(LooseColumnsTest, WithoutTabStopsNavigationHasNoColumn) {
  TColumnVx* A = AddColumn();
  AddColumn()->SetVisible(false);
  // The first and last column may be null, so callers have to check them. The step functions below
  // instead return the column they were given, in both directions, when there is nowhere to go.
  EXPECT_EQ(Columns.GetFirstTabColumn(), nullptr);
  EXPECT_EQ(Columns.GetLastTabColumn(), nullptr);
  EXPECT_EQ(Columns.GetNextTabColumn(A, true), A);
  EXPECT_EQ(Columns.GetNextTabColumn(A, false), A);
}

// --- sort markers without a grid ----------------------------------------------

TEST_F(LooseColumnsTest, TitleClicksRunThroughTheMarkers) {
  struct Case {
    bool KeepMulti;
    TSortMarkerVx After[3];
  };
  // The flag matters only on the third click: with true the marker is removed, with false it goes
  // straight back to down, so the column stays sorted.
  const Case Cases[] = {{true, {smDownVx, smUpVx, smNoneVx}}, {false, {smDownVx, smUpVx, smDownVx}}};
  for (const Case& K : Cases) {
    TColumnVx* C = AddColumn();
    for (TSortMarkerVx Expected : K.After) {
      C->Title()->SetNextSortMarkerValue(K.KeepMulti);
      EXPECT_EQ(C->Title()->SortMarker(), Expected) << K.KeepMulti;
    }
  }
}

TEST_F(LooseColumnsTest, MarkingASecondColumnClearsTheFirst) {
  TColumnVx* A = AddColumn();
  TColumnVx* B = AddColumn();
  A->Title()->SetSortMarker(smDownVx);
  // Sort indexes count from 1, and 0 means the column takes no part in the sorting.
  EXPECT_EQ(A->Title()->SortIndex(), 1);
  B->Title()->SetSortMarker(smUpVx);
  // Setting B's marker removed A's marker and its index, so B gets index 1 and not 2.
  EXPECT_EQ(A->Title()->SortMarker(), smNoneVx);
  EXPECT_EQ(A->Title()->SortIndex(), 0);
  EXPECT_EQ(B->Title()->SortIndex(), 1);
}

TEST_F(LooseColumnsTest, AMarkerSetInsideAnUpdateChangesNoIndex) {
  TColumnVx* A = AddColumn();
  Columns.BeginUpdate();
  A->Title()->SetSortMarker(smDownVx);
  EXPECT_EQ(A->Title()->SortMarker(), smDownVx);
  // Inside an update the marker itself changes at once but the index stays 0, so during this time
  // a marked column doesn't imply a positive index.
  EXPECT_EQ(A->Title()->SortIndex(), 0);
  // A negative index leaves the value at 0.
  A->Title()->SetSortIndex(-4);
  EXPECT_EQ(A->Title()->SortIndex(), 0);
  Columns.EndUpdate();
}

}  // namespace
}  // namespace vx
