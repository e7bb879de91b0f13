// What a user does with the pivot grid, by mouse and keyboard on the
// headless screen: expanding and collapsing, sorting, dragging captions,
// the value filter, editing data cells, copying.

#include <gtest/gtest.h>

#include "dbgrid/FilterDropDownFormsVx.h"
#include "pivot/tests/PivotGridInteractionTestSupport.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Input.h"
#include "platform/win/ScrollBars.h"
#include "toolctrls/GridToolCtrlsVx.h"

namespace vx::pivottest {
namespace {

// Rows Country, Year; columns Quarter; the sum of Amount. Visible layout:
// row 0 the Quarter caption, row 1 the row captions and the quarters, data
// from row 2: A 2020, 2021, A Total, B 2020, 2021, B Total, Grand Total.
class PivotGridInteractionTest : public TPivotGridUiFixture {
 protected:
  void SetUp() override {
    TPivotGridUiFixture::SetUp();
    Build({"Country", "Year"}, {"Quarter"}, {{"Amount", svtSumVx}});
    ASSERT_EQ(Grid->StartDataRow(), 2);
    ASSERT_EQ(Grid->StartDataCol(), 2);
  }
  // The key of row field Country shown on each data row (its merged value).
  std::vector<String> Countries() const { return ColumnTexts(0); }
};

TEST_F(PivotGridInteractionTest, TheSignOfARowCaptionCollapsesItsLevelAndASecondClickExpandsIt) {
  const Integer Expanded = Grid->VisPivotRowCount();
  ASSERT_EQ(Text(0, 1), "Country");
  Click(SignPoint(0, 1));
  EXPECT_FALSE(Cell(0, 1)->Expanded);
  // One subtotal row per country and the grand total remain.
  EXPECT_EQ(Grid->VisPivotRowCount(), Grid->StartDataRow() + 3);
  Click(SignPoint(0, 1));
  EXPECT_TRUE(Cell(0, 1)->Expanded);
  EXPECT_EQ(Grid->VisPivotRowCount(), Expanded);
}

TEST_F(PivotGridInteractionTest, TheSignOfAGroupCollapsesThatKeyOnly) {
  const Integer Expanded = Grid->VisPivotRowCount();
  ASSERT_EQ(Text(0, 2), "A");
  ASSERT_TRUE(Cell(0, 2)->ShowGroupingSign);
  Click(SignPoint(0, 2));
  EXPECT_EQ(Grid->VisPivotRowCount(), Expanded - 2);
  EXPECT_EQ(Text(0, 3), "B");
  Click(SignPoint(0, 2));
  EXPECT_EQ(Grid->VisPivotRowCount(), Expanded);
}

TEST_F(PivotGridInteractionTest, ACaptionClickSortsTheOtherWayButItsSignAndFilterButtonDoNot) {
  TPivotFieldVx* Country = DS->PivotFields()->FindFieldByName("Country");
  ASSERT_EQ(Countries().front(), "A");
  Click(Middle(0, 1));
  EXPECT_EQ(Country->SortOrder(), soDescVx);
  EXPECT_EQ(Countries().front(), "B");
  // The sign collapses and expands, the order stays.
  Click(SignPoint(0, 1));
  Click(SignPoint(0, 1));
  EXPECT_EQ(Country->SortOrder(), soDescVx);
  // The filter button opens the list, the order stays.
  Click(FilterButtonPoint(0, 1));
  EXPECT_EQ(Country->SortOrder(), soDescVx);
  TFilterDropDownForm* F = Grid->GetInTitleFilterForm();
  ASSERT_TRUE(F->Visible());
  F->SetModalResult(mrCancel);
  F->Close();
  Pump();
  Click(Middle(0, 1));
  EXPECT_EQ(Country->SortOrder(), soAscVx);
  EXPECT_EQ(Countries().front(), "A");
}

TEST_F(PivotGridInteractionTest, ADataColumnHeaderSortsDescendingThenAscendingAndACaptionReturnsToTheFields) {
  // Quarter 1: A has 40, B has 90.
  ASSERT_EQ(Text(2, 1), "1");
  Click(Middle(2, 1));
  EXPECT_EQ(Grid->DataSortColNum(), 2);
  EXPECT_EQ(Grid->DataSortSortOrder(), soDescVx);
  EXPECT_EQ(Countries().front(), "B");
  Click(Middle(2, 1));
  EXPECT_EQ(Grid->DataSortSortOrder(), soAscVx);
  EXPECT_EQ(Countries().front(), "A");
  Click(Middle(1, 1));
  EXPECT_EQ(Grid->DataSortColNum(), -1);
}

TEST_F(PivotGridInteractionTest, SortingClicksNeedTheSortingOption) {
  TPivotGridOptionsVx O = Grid->Options();
  O.Exclude(pgoDataSortingVx);
  Grid->SetOptions(O);
  Click(Middle(0, 1));
  Click(Middle(2, 1));
  EXPECT_EQ(DS->PivotFields()->FindFieldByName("Country")->SortOrder(), soAscVx);
  EXPECT_EQ(Grid->DataSortColNum(), -1);
}

TEST_F(PivotGridInteractionTest, DraggingACaptionToTheOtherAxisMovesItAndRebuilds) {
  Build({"Country"}, {"Year"}, {{"Amount", svtSumVx}});
  ASSERT_EQ(Text(0, 1), "Country");
  ASSERT_EQ(Text(1, 0), "Year");
  TRecordingConsumer Seen;
  DS->RegisterChanges(&Seen);
  // Onto the right half of the Year caption: after it.
  const TRect Target = CellRect(1, 0);
  Drag(Middle(0, 1), Grid->ClientToScreen(TPoint(Target.Right - 5, (Target.Top + Target.Bottom) / 2)));
  DS->UnRegisterChanges(&Seen);
  EXPECT_TRUE(Names(DS->RowFields()).empty());
  EXPECT_EQ(Names(DS->ColumnFields()), (std::vector<String>{"Year", "Country"}));
  EXPECT_NE(std::find(Seen.Events.begin(), Seen.Events.end(), "data"), Seen.Events.end());
  EXPECT_FALSE(GetMoveLineVx()->Visible());
}

TEST_F(PivotGridInteractionTest, DraggingACaptionWithinItsAxisReorders) {
  const TRect Target = CellRect(0, 1);
  Drag(Middle(1, 1), Grid->ClientToScreen(TPoint(Target.Left + 3, (Target.Top + Target.Bottom) / 2)));
  EXPECT_EQ(Names(DS->RowFields()), (std::vector<String>{"Year", "Country"}));
  EXPECT_EQ(Text(0, 1), "Year");
}

TEST_F(PivotGridInteractionTest, DropPlacesFollowTheCaptionsAndTheirHalves) {
  struct TCase {
    Integer Col, Row;
    bool RightHalf;
    bool Found;
    Integer Pos;
    TPivotCelTypeVx Kind;
  };
  // Rows Country, Year (R = 2), columns Quarter (C = 1).
  const TCase Cases[] = {
      {0, 1, false, true, 0, sctFieldNameForRowVx}, {0, 1, true, true, 1, sctFieldNameForRowVx},
      {1, 1, true, true, 2, sctFieldNameForRowVx},  {2, 0, false, true, 0, sctFieldNameForColVx},
      {2, 0, true, true, 1, sctFieldNameForColVx},  {4, 0, true, true, 1, sctFieldNameForColVx},
      {0, 0, true, true, 0, sctFieldNameForColVx},  {3, 1, true, true, 2, sctFieldNameForRowVx},
      {3, 4, true, false, -1, sctEmptyVx},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(testing::Message() << C.Col << "," << C.Row << (C.RightHalf ? " right" : " left"));
    const TRect R = CellRect(C.Col, C.Row);
    TPoint P;
    Integer H = 0, Pos = -1;
    TPivotCellVx* Drop = nullptr;
    const bool Found =
        Grid->DragDropHitTestInfo(C.RightHalf ? R.Right - 3 : R.Left + 3, (R.Top + R.Bottom) / 2, P, H, Pos, Drop);
    EXPECT_EQ(Found, C.Found);
    if (!Found) continue;
    EXPECT_EQ(Pos, C.Pos);
    ASSERT_NE(Drop, nullptr);
    EXPECT_EQ(Drop->CelType, C.Kind);
  }
}

TEST_F(PivotGridInteractionTest, AToolBoxFieldJoinsTheAxisButNotTwice) {
  // A field list of a tool box as the drag's source.
  auto* List = new TCustomPivotGridFieldsVx(Form);
  List->SetPivotDataSource(DS.get());
  TPivotGridDrabObj Obj(List);
  const auto DropOnRowCaption = [&](TPivotFieldVx* F) {
    Obj.SetPivotField(F);
    const TRect R = CellRect(1, 1);
    Grid->DragDrop(&Obj, R.Right - 3, (R.Top + R.Bottom) / 2);
    Pump();
  };
  TRecordingConsumer Seen;
  DS->RegisterChanges(&Seen);
  DropOnRowCaption(DS->PivotFields()->FindFieldByName("Country"));
  EXPECT_EQ(Names(DS->RowFields()), (std::vector<String>{"Country", "Year"}));
  EXPECT_TRUE(Seen.Events.empty());
  // A field on the other axis moves over.
  DropOnRowCaption(DS->PivotFields()->FindFieldByName("Quarter"));
  DS->UnRegisterChanges(&Seen);
  EXPECT_EQ(Names(DS->RowFields()), (std::vector<String>{"Country", "Year", "Quarter"}));
  EXPECT_TRUE(Names(DS->ColumnFields()).empty());
  // And a drag object without a field changes nothing.
  DropOnRowCaption(nullptr);
  EXPECT_EQ(DS->RowFields()->Count(), 3);
}

// A short grid over three countries of four years each: every country group
// is taller than what the grid shows.
class PivotGridScrolledTest : public TPivotGridUiFixture {
 protected:
  void SetUp() override {
    TPivotGridUiFixture::SetUp();
    LoadRows(48);
    Grid->SetBounds(10, 10, 500, 150);
    Build({"Country", "Year"}, {"Quarter"}, {{"Amount", svtSumVx}});
    ASSERT_LT(Grid->GetLastVisibleRow(), Grid->VisPivotRowCount() - 1);
  }
};

TEST_F(PivotGridScrolledTest, TheSignOfAGroupThatBeganAboveCollapsesItAndBringsItToTheTop) {
  const Integer S = Grid->StartDataRow();
  ASSERT_EQ(Text(0, S), "A");
  Grid->SetTopRow(S + 2);
  Pump();
  ASSERT_EQ(Grid->TopRow(), S + 2);
  std::vector<TRect> Labels;
  Grid->GetTopGroupRowCells(Labels);
  ASSERT_EQ(Labels.size(), 1u);
  ASSERT_FALSE(Labels[0].IsEmpty());
  const Integer Rows = Grid->VisPivotRowCount();
  Click(SignPoint(0, S + 2));
  // A shows as its one subtotal row, and that row is the first one shown.
  EXPECT_EQ(Grid->VisPivotRowCount(), Rows - 4);
  EXPECT_EQ(Grid->TopRow(), S);
  EXPECT_EQ(Text(0, S), "A");
  EXPECT_EQ(Text(0, S + 1), "B");
}

TEST_F(PivotGridScrolledTest, NoLabelStandsOnTheFirstRowWhenItIsTheGroupsSubtotal) {
  const Integer S = Grid->StartDataRow();
  // Rows S .. S + 3 are A's years, S + 4 its subtotal.
  Grid->SetTopRow(S + 4);
  Pump();
  std::vector<TRect> Labels;
  Grid->GetTopGroupRowCells(Labels);
  ASSERT_EQ(Labels.size(), 1u);
  EXPECT_TRUE(Labels[0].IsEmpty());
  const Integer Rows = Grid->VisPivotRowCount();
  Click(SignPoint(0, S + 4));
  EXPECT_EQ(Grid->VisPivotRowCount(), Rows);
}

TEST_F(PivotGridScrolledTest, DraggingTheThumbScrollsAsItGoes) {
  // Even where the bar itself would wait for the thumb's release.
  Grid->VertScrollBar()->SetTracking(false);
  const Integer Top = Grid->TopRow();
  Grid->ScrollBarMessage(SB_VERT, SB_THUMBTRACK, 100, false);
  Pump();
  EXPECT_GT(Grid->TopRow(), Top);
}

TEST_F(PivotGridScrolledTest, MovingTheCurrentCellTellsTheApplicationThePreviousOne) {
  std::vector<TGridCoord> Seen;
  Grid->SetOnCurrentCellMoved([&](TCustomPivotGridVx*, TGridCoord Old) { Seen.push_back(Old); });
  Grid->FocusCell(2, Grid->StartDataRow(), true);
  Grid->FocusCell(3, Grid->StartDataRow() + 1, true);
  ASSERT_GE(Seen.size(), 1u);
  EXPECT_EQ(Seen.back().X, 2);
  EXPECT_EQ(Seen.back().Y, Grid->StartDataRow());
}

// --- editing ---------------------------------------------------------------------

class PivotGridEditTest : public PivotGridInteractionTest {
 protected:
  // The source table's amount of the only record of A, 2020, quarter 2.
  Double SourceAmount(const char* Country, Integer Year, Integer Quarter) {
    TMemTableVx* T = DS->SourceTable();
    for (T->First(); !T->Eof(); T->Next())
      if (T->FieldByName("Country")->AsString() == Country && T->FieldByName("Year")->AsInteger() == Year &&
          T->FieldByName("Quarter")->AsInteger() == Quarter)
        return T->FieldByName("Amount")->AsFloat();
    return -1;
  }
  // Opens the editor on the cell and types Keys into it.
  void Type(Integer ACol, Integer ARow, const String& Keys) {
    Grid->SetFocus();
    Grid->FocusCell(ACol, ARow, true);
    Grid->ShowEditor();
    Pump();
    ASSERT_NE(Grid->InplaceEditor(), nullptr);
    Grid->InplaceEditor()->SelectAll();
    for (char K : Keys) Headless->KeyPress(static_cast<Word>(K));
    Pump();
  }
  // A Q2 cell of A 2020 (one record, 20).
  static constexpr Integer DetailCol = 3, DetailRow = 2;
};

TEST_F(PivotGridEditTest, ACellIsReadOnlyUnlessTheApplicationAllowsIt) {
  ASSERT_EQ(Text(DetailCol, DetailRow), "20");
  Type(DetailCol, DetailRow, "55");
  EXPECT_TRUE(Grid->InplaceEditor()->ReadOnly());
  Grid->HideEditor();
  EXPECT_EQ(SourceAmount("A", 2020, 2), 20);
}

TEST_F(PivotGridEditTest, AnAllowedEditWritesTheSourceCopyAndRebuilds) {
  Integer Seen = 0;
  Grid->SetOnGetDataCellEditorParams([&](TCustomPivotGridVx*, Integer, Integer, TPivotDataCellEditorParamsVx* P) {
    ++Seen;
    EXPECT_EQ(P->EditValue(), "20");
    EXPECT_EQ(P->ColsAxisPos(), (std::vector<Variant>{Variant(2)}));
    EXPECT_EQ(P->RowsAxisPos().size(), 2u);
    P->SetCanModify(true);
  });
  Type(DetailCol, DetailRow, "55");
  EXPECT_GT(Seen, 0);
  EXPECT_FALSE(Grid->InplaceEditor()->ReadOnly());
  Grid->HideEditor();
  Pump();
  EXPECT_EQ(SourceAmount("A", 2020, 2), 55);
  EXPECT_EQ(Text(DetailCol, DetailRow), "55");
  // The application's data set keeps its value.
  Data->First();
  Data->MoveBy(1);
  EXPECT_EQ(Data->FieldByName("Amount")->AsFloat(), 20);
}

TEST_F(PivotGridEditTest, ClearingUpdateInternalTablesKeepsTheData) {
  Grid->SetOnGetDataCellEditorParams(
      [](TCustomPivotGridVx*, Integer, Integer, TPivotDataCellEditorParamsVx* P) { P->SetCanModify(true); });
  String Typed;
  Grid->SetOnSetDataCellEditorValue(
      [&](TCustomPivotGridVx*, Integer, Integer, TPivotDataCellEditorSetValueParamsVx* P) {
        Typed = P->EditValue();
        EXPECT_EQ(P->ValuesAxisPos(), 0);
        P->SetUpdateInternalTables(false);
      });
  TRecordingConsumer Seen;
  DS->RegisterChanges(&Seen);
  Type(DetailCol, DetailRow, "55");
  Grid->HideEditor();
  Pump();
  DS->UnRegisterChanges(&Seen);
  EXPECT_EQ(Typed, "55");
  EXPECT_EQ(SourceAmount("A", 2020, 2), 20);
  EXPECT_TRUE(Seen.Events.empty());
}

TEST_F(PivotGridEditTest, EscapeDropsTheTypedText) {
  Grid->SetOnGetDataCellEditorParams(
      [](TCustomPivotGridVx*, Integer, Integer, TPivotDataCellEditorParamsVx* P) { P->SetCanModify(true); });
  Type(DetailCol, DetailRow, "55");
  Headless->KeyPress(VK_ESCAPE);
  Pump();
  EXPECT_FALSE(Grid->EditorMode());
  EXPECT_EQ(SourceAmount("A", 2020, 2), 20);
}

// The typed text went into the first record of the keys before: a subtotal,
// a cell of several records or a count showed something else afterwards.
TEST_F(PivotGridEditTest, ACellThatIsNotOneRecordsValueRaisesAndWritesNothing) {
  Grid->SetOnGetDataCellEditorParams(
      [](TCustomPivotGridVx*, Integer, Integer, TPivotDataCellEditorParamsVx* P) { P->SetCanModify(true); });
  struct TCase {
    const char* What;
    Integer Col, Row;
  };
  // Row 4 is A Total; column 4 the grand-total column; row 8 the grand total.
  const TCase Cases[] = {{"subtotal row", 2, 4}, {"grand-total column", 4, 2}, {"grand-total row", 2, 8}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    Type(C.Col, C.Row, "1");
    try {
      Grid->HideEditor();
      ADD_FAILURE() << "no error";
    } catch (const EPivotGridVx& E) {
      EXPECT_EQ(E.Message(), "The cell does not stand for one record and cannot be written");
    }
    Grid->CancelEditor();
    Pump();
  }
  for (auto [Country, Year, Quarter, Amount] :
       std::vector<std::tuple<const char*, Integer, Integer, Double>>{{"A", 2020, 1, 10}, {"A", 2021, 1, 30}})
    EXPECT_EQ(SourceAmount(Country, Year, Quarter), Amount);
}

TEST_F(PivotGridEditTest, ACountCellIsNotWrittenEither) {
  Build({"Country", "Year"}, {"Quarter"}, {{"Amount", svtCountVx}});
  Grid->SetOnGetDataCellEditorParams(
      [](TCustomPivotGridVx*, Integer, Integer, TPivotDataCellEditorParamsVx* P) { P->SetCanModify(true); });
  Type(DetailCol, DetailRow, "7");
  EXPECT_THROW(Grid->HideEditor(), EPivotGridVx);
  Grid->CancelEditor();
  EXPECT_EQ(SourceAmount("A", 2020, 2), 20);
}

// --- copying ----------------------------------------------------------------------

TEST_F(PivotGridInteractionTest, ASelectionCopiesAsTabbedLinesWithoutAFinalBreak) {
  Grid->FocusCell(2, 2, true);
  Grid->MoveAnchorCell(3, 3, true);
  Grid->DoCopyAction();
  const TGridRect S = Grid->Selection();
  String Expected;
  for (Integer Y = S.Top; Y <= S.Bottom; ++Y) {
    if (Y > S.Top) Expected += "\r\n";
    for (Integer X = S.Left; X <= S.Right; ++X) Expected += (X > S.Left ? "\t" : "") + Text(X, Y);
  }
  EXPECT_EQ(Clipboard()->AsText(), Expected);
  EXPECT_EQ(Expected, "10\t20\r\n30\t");
}

TEST_F(PivotGridInteractionTest, CtrlCAndCtrlInsertCopyTheCurrentCellsRawValue) {
  Grid->SetFocus();
  for (Word Key : {Word('C'), Word(VK_INSERT)}) {
    SCOPED_TRACE(Key);
    Clipboard()->SetAsText("-");
    // Quarter 1 of A 2020; the raw value, not "10.00".
    Grid->FocusCell(2, 2, true);
    Headless->KeyPress(Key, TKeyModifiers{kmCtrl});
    Pump();
    EXPECT_EQ(Clipboard()->AsText(), "10");
  }
}

// --- value filter -----------------------------------------------------------------

TEST_F(PivotGridInteractionTest, TheFilterListHidesUncheckedValues) {
  Click(FilterButtonPoint(0, 1));
  TFilterDropDownForm* F = Grid->GetInTitleFilterForm();
  ASSERT_NE(F, nullptr);
  ASSERT_TRUE(F->Visible());
  EXPECT_EQ(Grid->InTitleFilterPivotField(), DS->PivotFields()->FindFieldByName("Country"));
  ASSERT_EQ(F->BaseList()->Count(), 2);
  // Only B stays.
  F->ListValuesCheckingState().assign(2, false);
  F->ListValuesCheckingState()[static_cast<size_t>(F->BaseList()->IndexOf("B"))] = true;
  F->SetModalResult(mrOk);
  F->Close();
  Pump();
  EXPECT_FALSE(F->Visible());
  EXPECT_EQ(Grid->InTitleFilterPivotField(), nullptr);
  EXPECT_EQ(Countries().front(), "B");
  EXPECT_TRUE(DS->PivotFields()->FindFieldByName("Country")->KeyValueStates()->HaveHiddenKeys());
  // Opened again, the list shows the filter: B ticked, A not.
  Click(FilterButtonPoint(0, 1));
  ASSERT_TRUE(F->Visible());
  const std::vector<bool>& Ticks = F->ListValuesCheckingState();
  EXPECT_TRUE(Ticks[static_cast<size_t>(F->BaseList()->IndexOf("B"))]);
  EXPECT_FALSE(Ticks[static_cast<size_t>(F->BaseList()->IndexOf("A"))]);
}

TEST_F(PivotGridInteractionTest, AnotherCaptionsButtonSwitchesTheListOverAndTheSameOneClosesIt) {
  TFilterDropDownForm* F = Grid->GetInTitleFilterForm();
  Grid->FilterFormDropDown(Cell(0, 1), CellRect(0, 1), CellRect(0, 1));
  ASSERT_TRUE(F->Visible());
  EXPECT_EQ(Grid->InTitleFilterPivotField(), DS->PivotFields()->FindFieldByName("Country"));
  Grid->FilterFormDropDown(Cell(1, 1), CellRect(1, 1), CellRect(1, 1));
  EXPECT_TRUE(F->Visible());
  EXPECT_EQ(Grid->InTitleFilterPivotField(), DS->PivotFields()->FindFieldByName("Year"));
  EXPECT_EQ(F->BaseList()->Count(), 2);
  // The next click comes after the queue ran.
  Pump();
  Grid->FilterFormDropDown(Cell(1, 1), CellRect(1, 1), CellRect(1, 1));
  EXPECT_FALSE(F->Visible());
  Pump();
}

// The list is the application's and outlives the grid: it used to call back
// into the freed grid when it closed.
TEST_F(PivotGridInteractionTest, AGridThatGoesWhileItsFilterListIsOpenClosesTheList) {
  Click(FilterButtonPoint(0, 1));
  TFilterDropDownForm* F = Grid->GetInTitleFilterForm();
  ASSERT_TRUE(F->Visible());
  delete Grid;
  Grid = nullptr;
  EXPECT_FALSE(F->Visible());
  Pump();
  // The next grid opens it again as usual.
  Grid = new TPivotGridVx(Form);
  Grid->SetParent(Form);
  Grid->SetBounds(10, 10, 700, 420);
  Grid->SetPivotDataSource(DS.get());
  DS->BuildGridData();
  Pump();
  Click(FilterButtonPoint(0, 1));
  EXPECT_TRUE(F->Visible());
}

TEST_F(PivotGridInteractionTest, TheClickThatClosesTheFilterListDoesNotReopenIt) {
  Click(FilterButtonPoint(0, 1));
  TFilterDropDownForm* F = Grid->GetInTitleFilterForm();
  ASSERT_TRUE(F->Visible());
  // The list closes first; the press on the same button reaches the grid after.
  F->SetModalResult(mrCancel);
  F->Close();
  Grid->FilterFormDropDown(Cell(0, 1), CellRect(0, 1), CellRect(0, 1));
  EXPECT_FALSE(F->Visible());
  // Once that click is over, the button opens it again.
  Pump();
  Click(FilterButtonPoint(0, 1));
  EXPECT_TRUE(F->Visible());
  // Without the filter option there is no button: the click sorts instead.
  F->SetModalResult(mrCancel);
  F->Close();
  Pump();
  TPivotGridOptionsVx O = Grid->Options();
  O.Exclude(pgoDataFiltersVx);
  Grid->SetOptions(O);
  Click(FilterButtonPoint(0, 1));
  EXPECT_FALSE(F->Visible());
  EXPECT_EQ(DS->PivotFields()->FindFieldByName("Country")->SortOrder(), soDescVx);
}

}  // namespace
}  // namespace vx::pivottest
