// Columns in a data grid over the hundred-record data set: multi-column
// sort marking and sort indexes, the default width from the field, the
// grid's reaction to column changes and the auto-fit shares.

#include "dbgrid/DBLookupGridsVx.h"
#include "dbgrid/tests/DBGridTestSupport.h"

namespace vx::test {
namespace {

// Columns are created explicitly here, so the indexes used throughout are fixed: 0 is ID, 1 is
// NAME and 2 is AMOUNT.
class ColumnsGridTest : public DBGridFixture {
 protected:
  void SetUp() override {
    DBGridFixture::SetUp();
    G = Grid;
    Cols = G->Columns();
    ASSERT_NE(Cols, nullptr);
    for (const char* Name : {"ID", "NAME", "AMOUNT"}) {
      TColumnVx* C = Cols->Add();
      C->SetFieldName(Name);
    }
    Pump();
    ASSERT_EQ(Col(1)->GetField(), DS->FieldByName("NAME"));
    // Clears what adding the columns recorded, so that the counts and repaints seen by a test come
    // from its own changes.
    G->Reset();
  }

  TColumnVx* Col(Integer I) { return Cols->Columns(I); }
  TSortMarkerVx Marker(Integer I) { return Col(I)->Title()->SortMarker(); }
  Integer SortIndex(Integer I) { return Col(I)->Title()->SortIndex(); }
  // The sort-marked list as column indexes.
  std::vector<Integer> Marked() {
    // The order is that of sorting and not of the columns: {1, 0} means that column 1 sorts first.
    // A grid without a list gives an empty result.
    std::vector<Integer> R;
    TColumnsVxList* L = G->SortMarkedColumns();
    for (Integer I = 0; L && I < L->Count(); ++I) R.push_back(L->Columns(I)->Index());
    return R;
  }
  void MultiSort() { G->SetOptionsVx(G->OptionsVx() + dghMultiSortMarking); }

  TDBGridTestGrid* G = nullptr;
  TDBGridColumnsVx* Cols = nullptr;
};

// Removing the middle marker closes the gap: the indexes go from 1, 2, 3 to 1, 0, 2, where 0
// stands for a column that is not sorted.
TEST_F(ColumnsGridTest, MultiSortMarkingNumbersTheColumnsInMarkingOrder) {
  MultiSort();
  Col(0)->Title()->SetSortMarker(smDownVx);
  Col(1)->Title()->SetSortMarker(smUpVx);
  Col(2)->Title()->SetSortMarker(smDownVx);
  EXPECT_EQ(SortIndex(0), 1);
  EXPECT_EQ(SortIndex(1), 2);
  EXPECT_EQ(SortIndex(2), 3);
  EXPECT_EQ(Marked(), (std::vector<Integer>{0, 1, 2}));
  // A change of direction keeps the place.
  Col(1)->Title()->SetSortMarker(smDownVx);
  EXPECT_EQ(SortIndex(1), 2);
  Col(1)->Title()->SetSortMarker(smNoneVx);
  EXPECT_EQ(SortIndex(0), 1);
  EXPECT_EQ(SortIndex(1), 0);
  EXPECT_EQ(SortIndex(2), 2);
  EXPECT_EQ(Marked(), (std::vector<Integer>{0, 2}));
}

TEST_F(ColumnsGridTest, SingleSortMarkingKeepsOneColumn) {
  Col(0)->Title()->SetSortMarker(smDownVx);
  Col(2)->Title()->SetSortMarker(smUpVx);
  EXPECT_EQ(Marker(0), smNoneVx);
  EXPECT_EQ(SortIndex(0), 0);
  EXPECT_EQ(SortIndex(2), 1);
  EXPECT_EQ(Marked(), (std::vector<Integer>{2}));
  Col(2)->Title()->SetSortMarker(smNoneVx);
  EXPECT_TRUE(Marked().empty());
}

TEST_F(ColumnsGridTest, TakingAHeldSortIndexSwapsTheTwo) {
  MultiSort();
  Col(0)->Title()->SetSortMarker(smDownVx);
  Col(1)->Title()->SetSortMarker(smDownVx);
  G->Reset();
  // Index 2 belongs to column 1, which receives column 0's old index 1 in exchange. The indexes
  // stay without gaps or doubles, and the list is put in the new order.
  Col(0)->Title()->SetSortIndex(2);
  EXPECT_EQ(SortIndex(0), 2);
  EXPECT_EQ(SortIndex(1), 1);
  EXPECT_EQ(Marked(), (std::vector<Integer>{1, 0}));
  EXPECT_TRUE(G->ColInvalidated(G->DataToRawColumn(0)));
  // Nobody holds 5: nothing changes.
  Col(0)->Title()->SetSortIndex(5);
  EXPECT_EQ(SortIndex(0), 2);
  EXPECT_EQ(Marked(), (std::vector<Integer>{1, 0}));
  // A column without a marker takes no index outside an update.
  Col(2)->Title()->SetSortIndex(1);
  EXPECT_EQ(SortIndex(2), 0);
}

TEST_F(ColumnsGridTest, MarkersSetInsideAnUpdateLeaveTheListAlone) {
  MultiSort();
  Col(0)->Title()->SetSortMarker(smDownVx);
  Cols->BeginUpdate();
  Col(1)->Title()->SetSortMarker(smUpVx);
  EXPECT_EQ(SortIndex(1), 0);
  EXPECT_EQ(Marked(), (std::vector<Integer>{0}));
  // During the update the marker alone gave no index, so it is set by hand. EndUpdate then orders
  // the list by these numbers: column 0 with 1, column 1 with 2.
  Col(1)->Title()->SetSortIndex(2);
  EXPECT_EQ(SortIndex(1), 2);
  Cols->EndUpdate();
  // The end of the update rebuilds the list from the indexes.
  EXPECT_EQ(Marked(), (std::vector<Integer>{0, 1}));
}

TEST_F(ColumnsGridTest, TitleClicksFollowTheFieldsFirstState) {
  struct Case {
    Integer Column;
    bool KeepMulti;
    TSortMarkerVx After[3];
  };
  const Case Cases[] = {{0, true, {smDownVx, smUpVx, smNoneVx}},
                        {0, false, {smDownVx, smUpVx, smDownVx}},
                        {1, true, {smUpVx, smDownVx, smNoneVx}},  // text starts upwards
                        {1, false, {smUpVx, smDownVx, smUpVx}}};
  for (const Case& K : Cases) {
    // Each case starts from no marker, as the first click is the one that depends on the field.
    Col(K.Column)->Title()->SetSortMarker(smNoneVx);
    for (TSortMarkerVx Expected : K.After) {
      // With true, the third click removes the marker; with false, the clicks only go back and
      // forth between the two directions.
      Col(K.Column)->Title()->SetNextSortMarkerValue(K.KeepMulti);
      EXPECT_EQ(Marker(K.Column), Expected) << K.Column << " " << K.KeepMulti;
    }
  }
}

TEST_F(ColumnsGridTest, AClickWithoutKeepMultiClearsTheOtherMarkers) {
  MultiSort();
  Col(0)->Title()->SetSortMarker(smDownVx);
  Col(1)->Title()->SetSortMarker(smDownVx);
  Col(2)->Title()->SetNextSortMarkerValue(true);
  EXPECT_EQ(Marker(0), smDownVx);
  // The second click on this column turns its marker from down to up, and because false is passed
  // it also removes the markers of the other two.
  Col(2)->Title()->SetNextSortMarkerValue(false);
  EXPECT_EQ(Marker(0), smNoneVx);
  EXPECT_EQ(Marker(1), smNoneVx);
  EXPECT_EQ(Marker(2), smUpVx);
}

TEST_F(ColumnsGridTest, SortMarkingWidthMakesRoomByTheColumnWidth) {
  struct Case {
    Integer Width;
    Integer Reserved;
  };
  // 16 pixels for the marker alone; 14 fewer when the column is narrow.
  for (const Case& K : {Case{100, 16}, Case{18, 2}, Case{20, 16}}) {
    Col(0)->SetWidth(K.Width);
    Col(0)->Title()->SetSortMarker(smDownVx);
    EXPECT_EQ(Col(0)->Title()->GetSortMarkingWidth(), K.Reserved) << K.Width;
  }
  Col(0)->Title()->SetSortMarker(smNoneVx);
  EXPECT_EQ(Col(0)->Title()->GetSortMarkingWidth(), 0);
}

TEST_F(ColumnsGridTest, DefaultWidthCountsTheFieldsDigits) {
  TField* Name = DS->FieldByName("NAME");
  Name->SetDisplayWidth(20);
  const Integer Wide = Col(1)->DefaultWidth();
  Name->SetDisplayWidth(10);
  const Integer Narrow = Col(1)->DefaultWidth();
  EXPECT_GT(Narrow, 4);
  // The width is a number of digit widths plus 4. If a digit were 7 pixels wide, the widths would
  // be 144 and 74, and both their difference and 74 - 4 would be 70.
  EXPECT_EQ((Wide - Narrow) % 10, 0);
  EXPECT_EQ(Wide - Narrow, Narrow - 4);  // ten digits each way; no overhang here
}

// A grid that looks at its columns whenever it lays out.
class TLayoutProbeGrid : public TDBGridTestGrid {
 public:
  using TDBGridTestGrid::TDBGridTestGrid;
  // Looks at the columns before the inherited layout runs, so a column without its title or footer
  // is noticed at the moment the grid would start using it. The null test on C comes before the
  // call to Footer.
  void InternalLayout() override {
    ++Layouts;
    for (Integer I = 0; I < Columns()->Count(); ++I) {
      TAxisBarVx* Bar = Columns()->Items(I);
      auto* C = dynamic_cast<TColumnVx*>(Bar);
      if (!dynamic_cast<TColumnTitleVx*>(Bar->Title()) || !C || !C->Footer()) SawHalfMadeColumn = true;
    }
    TDBGridTestGrid::InternalLayout();
  }
  Integer Layouts = 0;
  bool SawHalfMadeColumn = false;
};

// The grid lays out once a column is whole, never with a column whose title
// and footers are not made yet.
TEST_F(ColumnsGridTest, AddingAColumnLaysTheGridOutOnceItIsWhole) {
  auto* P = new TLayoutProbeGrid(Form);
  P->SetParent(Form);
  P->SetDataSource(Source);
  Pump();
  // Only layouts caused by the two additions should count. The flag for half-made columns is left
  // as it is and covers the earlier layouts too.
  P->Layouts = 0;
  P->Columns()->Add();
  P->Columns()->Add();
  EXPECT_GT(P->Layouts, 0);
  EXPECT_FALSE(P->SawHalfMadeColumn);
}

TEST_F(ColumnsGridTest, WithoutAFieldTheDefaultWidthIsTheGrids) {
  TColumnVx* Unbound = Cols->Add();
  EXPECT_EQ(Unbound->Width(), G->DefaultColWidth());
  // The column was already there when the grid's default changed. It follows because it has no
  // stored width of its own.
  G->SetDefaultColWidth(91);
  EXPECT_EQ(Unbound->Width(), 91);
  EXPECT_FALSE(Unbound->IsWidthStored());
}

TEST_F(ColumnsGridTest, AWidthChangeRepaintsItsGridColumn) {
  Col(1)->SetWidth(77);
  EXPECT_TRUE(G->ColInvalidated(G->DataToRawColumn(1)));
  EXPECT_GT(G->InvalidateEditorCount, 0);
}

TEST_F(ColumnsGridTest, RunTimeWidthChangesInAutoFitMoveTheShareToTheNextColumn) {
  G->SetAutoFitColWidths(true);
  Pump();
  ASSERT_TRUE(G->IsAutoFitColWidthsActiveMode());
  const Integer Cell = G->ColWidths(G->DataToRawColumn(0));
  ASSERT_GT(Cell, 0);
  Col(0)->SetInitWidth(100);
  Col(1)->SetInitWidth(20);
  // Halving the width halves the share and hands the rest on. With a cell of 80 pixels,
  // MulDiv(100, 40, 80) leaves 50, and the next column goes from 20 to 70, so the sum stays 120.
  Col(0)->SetWidth(Cell / 2);
  EXPECT_EQ(Col(0)->InitWidth(), MulDiv(100, Cell / 2, Cell));
  EXPECT_EQ(Col(1)->InitWidth(), 20 + 100 - MulDiv(100, Cell / 2, Cell));
  EXPECT_EQ(Col(0)->InitWidth() + Col(1)->InitWidth(), 120);
  // Growing takes from the next column, which stops at 0. The layout
  // has fitted the columns to the new shares meanwhile.
  const Integer Fitted = G->ColWidths(G->DataToRawColumn(0));
  Col(0)->SetInitWidth(100);
  Col(1)->SetInitWidth(20);
  // Doubling the width doubles the share to 200. The next column would have to give up 100 but has
  // only 20, so it stops at 0 and the sum is no longer kept.
  Col(0)->SetWidth(Fitted * 2);
  EXPECT_EQ(Col(0)->InitWidth(), 200);
  EXPECT_EQ(Col(1)->InitWidth(), 0);
}

TEST_F(ColumnsGridTest, CellParamsEventReachesTheTextValueAndRepaints) {
  Col(0)->SetOnGetCellParams([](TObject* Sender, bool EditMode, TAxisColCellParamsVx* Params) {
    Params->SetText(String(EditMode ? "edit " : "show ") + static_cast<TColumnVx*>(Sender)->FieldName());
  });
  EXPECT_GT(G->InvalidateCount, 0);
  // The handler sees EditMode as false here; the true passed to GetTextValue does not mean
  // editing.
  EXPECT_EQ(Col(0)->GetTextValue(true), "show ID");
  G->Reset();
  // Every assignment repaints: a handler cannot be told from another.
  Col(0)->SetOnGetCellParams(Col(0)->OnGetCellParams());
  EXPECT_GT(G->InvalidateCount, 0);
}

// Two lines: ID (100) over NAME (60), AMOUNT (50) over both lines at the right.
TEST_F(ColumnsGridTest, RowPanelNeighbours) {
  Col(0)->SetWidth(100);
  Col(1)->SetWidth(60);
  Col(1)->SetInRowLinePos(1);
  Col(2)->SetWidth(50);
  Col(2)->SetInRowLineHeight(2);
  Cols->RelayoutCellsInRowPanel();
  // One line of the panel is a default row plus the grid line below it. A cell over two lines
  // covers the line between them but not the last one, hence the subtraction in its height.
  const Integer LH = G->DefaultRowHeight() + G->GridLineWidth();
  EXPECT_EQ(Col(1)->RowPlacement().Top, LH);
  // ID takes 100 pixels and the line after it 1, so AMOUNT begins at 101.
  EXPECT_EQ(Col(2)->RowPlacement().Left, 101);
  EXPECT_EQ(Col(2)->RowPlacement().Height, 2 * LH - G->GridLineWidth());

  struct Case {
    Integer From;
    bool Forward;
    bool TillTheLastCol;
    Integer Horz;
  };
  // At the end of a line the search stays on its column, unless TillTheLastCol lets it go on:
  // forward from AMOUNT to NAME on the second line, and back from NAME to AMOUNT.
  const Case Horz[] = {{0, true, false, 2}, {2, true, false, 2}, {2, true, true, 1},
                       {1, false, true, 2}, {1, false, false, 1}, {2, false, false, 0}};
  for (const Case& K : Horz)
    EXPECT_EQ(Cols->GetNextHorzColumn(Col(K.From), K.Forward, K.TillTheLastCol, false), Col(K.Horz))
        << K.From << " " << K.Forward << " " << K.TillTheLastCol;

  EXPECT_EQ(Cols->GetNextVertColumn(Col(0), true), Col(1));
  EXPECT_EQ(Cols->GetNextVertColumn(Col(1), false), Col(0));
  EXPECT_EQ(Cols->GetNextVertColumn(Col(2), true), Col(2));
  EXPECT_EQ(Cols->GetBottomColumn(Col(0)), Col(1));
  EXPECT_EQ(Cols->GetTopColumn(Col(1)), Col(0));
  // The base column's span decides the way down.
  Cols->SetUpDownBaseColumn(Col(2));
  EXPECT_EQ(Cols->GetNextVertColumn(Col(0), true), Col(0));
  Cols->SetUpDownBaseColumn(nullptr);
}

TEST_F(ColumnsGridTest, AFreedColumnIsNoLongerTheUpDownBase) {
  Cols->SetUpDownBaseColumn(Col(2));
  // The grid's columns hold a plain pointer to the base column, which would point to freed memory
  // if deleting the column did not reset it.
  delete Col(2);
  EXPECT_EQ(Cols->UpDownBaseColumn(), nullptr);
}

TEST_F(ColumnsGridTest, ShowImageAndTextFollowsTheGridDefaultsUntilSet) {
  auto* Defaults = dynamic_cast<TColumnDefValuesVx*>(G->AxisBarDefValues());
  ASSERT_NE(Defaults, nullptr);
  TColumnTitleVx* T = Col(0)->Title();
  EXPECT_FALSE(T->ShowImageAndText());
  Defaults->Title()->SetShowImageAndText(true);
  EXPECT_TRUE(T->ShowImageAndText());
  EXPECT_FALSE(T->IsShowImageAndTextStored());
  EXPECT_GT(G->InvalidateCount, 0);
  // Nothing changes on screen, but the title now has a value of its own and ignores the later
  // change of the default.
  T->SetShowImageAndText(true);  // the same value, now its own
  EXPECT_TRUE(T->IsShowImageAndTextStored());
  Defaults->Title()->SetShowImageAndText(false);
  EXPECT_TRUE(T->ShowImageAndText());
}

TEST_F(ColumnsGridTest, DisplayFormatForExportComesFromTheColumnOrANumericField) {
  auto* Amount = static_cast<TNumericField*>(DS->FieldByName("AMOUNT"));
  Amount->SetDisplayFormat("0.00");
  struct Case {
    const char* Field;
    const char* ColumnFormat;
    const char* Expected;
  };
  const Case Cases[] = {{"AMOUNT", "", "0.00"}, {"AMOUNT", "#,##0", "#,##0"}, {"NAME", "", ""}, {"NAME", "@", "@"}};
  for (const Case& K : Cases) {
    // One column is bound to a new field for each case. Its own format wins if there is one;
    // otherwise a numeric field lends its format, and the text field NAME gives an empty one.
    TColumnVx* C = Col(2);
    C->SetField(DS->FieldByName(K.Field));
    C->SetDisplayFormat(K.ColumnFormat);
    EXPECT_EQ(GetColumnDisplayFormat(C), K.Expected) << K.Field << " " << K.ColumnFormat;
  }
}

// ID looked up in a list of five codes.
class LookupColumnTest : public ColumnsGridTest {
 protected:
  void SetUp() override {
    ColumnsGridTest::SetUp();
    Codes = new TRefDataSet(Form);
    Codes->FieldDefs()->Add("CODE", ftInteger);
    Codes->FieldDefs()->Add("TEXT", ftString, 20);
    // The codes 1 to 5 match the first IDs, so the first record of the grid shows Code 1.
    for (Integer I = 1; I <= 5; ++I) Codes->AddRecordValues({Variant(I), Variant(String("Code ") + IntToStr(I))});
    Codes->Open();
    TDBGridColumnLookupDataVx* L = Col(0)->LookupParams();
    L->SetKeyFieldNames("ID");
    L->SetLookupDataSet(Codes);
    L->SetLookupKeyFieldNames("CODE");
    L->SetLookupDisplayFieldName("TEXT");
    Pump();
  }
  TRefDataSet* Codes = nullptr;
};

TEST_F(LookupColumnTest, ShowsTheListTextAndItsAlignment) {
  ASSERT_TRUE(Col(0)->LookupParams()->LookupActive());
  DS->First();
  EXPECT_EQ(Col(0)->DisplayText(), "Code 1");
  EXPECT_EQ(Col(0)->DefaultAlignment(), taLeftJustify);  // the text's, not the number's
  // Without key fields the lookup is no longer active, and the alignment goes back to that of the
  // number in ID.
  Col(0)->LookupParams()->SetKeyFieldNames("");
  EXPECT_EQ(Col(0)->DefaultAlignment(), taRightJustify);
}

TEST_F(LookupColumnTest, ViewEventsKeepTheRowCacheInStep) {
  ASSERT_TRUE(Col(0)->LookupParams()->LookupActive());
  DS->First();
  // A reference to the live cache, so each check below sees what the event before it did, and a
  // value can be planted.
  std::vector<Variant>& Cache = Col(0)->LookupParams()->LookupValues();
  Col(0)->MTViewDataEvent(0, mtRowInsertedVx, -1);
  ASSERT_EQ(Cache.size(), 1u);
  EXPECT_EQ(VarToStr(Cache[0]), "Code 1");
  // Plants a wrong value, so that the row change must read the text anew to bring back Code 1.
  Cache[0] = Variant(String("stale"));
  Col(0)->MTViewDataEvent(0, mtRowChangedVx, -1);
  EXPECT_EQ(VarToStr(Cache[0]), "Code 1");
  Col(0)->MTViewDataEvent(0, mtRowMovedVx, 0);
  EXPECT_EQ(Cache.size(), 1u);
  // Rows outside the cache are left alone.
  Col(0)->MTViewDataEvent(7, mtRowDeletedVx, -1);
  Col(0)->MTViewDataEvent(7, mtRowChangedVx, -1);
  EXPECT_EQ(Cache.size(), 1u);
  Col(0)->MTViewDataEvent(0, mtRowDeletedVx, -1);
  EXPECT_TRUE(Cache.empty());
  // Without an active lookup the events change nothing.
  Col(1)->MTViewDataEvent(0, mtRowInsertedVx, -1);
  EXPECT_TRUE(Col(1)->LookupParams()->LookupValues().empty());
}

TEST_F(LookupColumnTest, TheDroppedListShowsAllFiveCodesWhole) {
  ASSERT_TRUE(Col(0)->LookupParams()->LookupActive());
  TDBAxisGridInplaceEdit* Editor = DropDownFirstColumnsList(G);
  ASSERT_NE(Editor, nullptr);
  ASSERT_TRUE(Editor->ListVisible());
  auto* Box = dynamic_cast<TPopupLookupDataGridBoxVx*>(Editor->ActiveList());
  ASSERT_NE(Box, nullptr);
  TPopupInnerDataGridVx* List = Box->InnerDataGrid();
  // Compares with the height worked out for five rows, so a list that cuts off part of the last
  // row fails here.
  EXPECT_EQ(List->Height(), List->CalcAutoHeightForRowCount(5));
  EXPECT_EQ(List->GetVisibleRowCount(), 5);
  EXPECT_FALSE(List->VertScrollBarIsShowing()) << "all five rows fit";
  // Closes the list before the fixture takes the grid down.
  Headless->KeyPress(VK_ESCAPE);
  Pump();
}

TEST_F(ColumnsGridTest, AutoFitOnTheGridUsesItsLineWidth) {
  G->SetOptions(G->Options() + dgColLines);
  G->SetGridLineWidth(2);
  Col(0)->SetWidth(50);
  Col(1)->SetWidth(50);
  Col(2)->SetWidth(100);
  // The widths and the three lines of 2 pixels fill the space exactly: 102 + 102 + 202 + 6 is 412.
  // Each column starts one width and one line after the one before it, at 104 and at 208.
  Cols->FixupAutoFitColWidths(412);
  // Shares of 52, 52 and 104 of 412: 104, 104, 204, less the lines.
  EXPECT_EQ(Col(0)->Width(), 102);
  EXPECT_EQ(Col(1)->Width(), 102);
  EXPECT_EQ(Col(2)->Width(), 202);
  EXPECT_EQ(Col(1)->RowPlacement().Left, 104);
  EXPECT_EQ(Col(2)->RowPlacement().Left, 208);
}

TEST_F(ColumnsGridTest, ADestroyedColumnLeavesTheSortMarkedList) {
  MultiSort();
  Col(0)->Title()->SetSortMarker(smDownVx);
  Col(1)->Title()->SetSortMarker(smDownVx);
  delete Col(0);
  ASSERT_EQ(G->SortMarkedColumns()->Count(), 1);
  // After the deletion the former column 1 has moved to index 0, so this checks that the survivor
  // is the one still in the list.
  EXPECT_EQ(G->SortMarkedColumns()->Columns(0), Col(0));
}

}  // namespace
}  // namespace vx::test
