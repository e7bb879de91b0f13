// The data grid into a worksheet of the in-memory workbook: blocks, formulas,
// the autofilter, panes, formats, titles over the exported columns, the
// grouped walk and the XLSX routines.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "impexp/DBGridVxImpExp.h"
#include "impexp/DBGridVxXlsMemFileExporters.h"
#include "impexp/tests/XlsMemFileExportTestSupport.h"
#include "memtable/MemTableVx.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Graphics.h"
#include "xlsx/XlsMemFilesVx.h"

namespace vx::test {
namespace {

// Exports the grid into an in-memory workbook and examines the cells, formulas, styles, filter and
// outline of its first sheet. The helpers address cells by column and then row, both from zero,
// whereas formula texts count rows from one, so sheet row 1 appears as C2. Most tests set up
// records and footers, call Export and read the returned sheet; those that need the end position
// or a start cell drive the exporter object themselves. The derived fixture puts a grouped
// in-memory table behind the same grid. The last tests go through the routine that writes a file
// and check what is left on disk.
class XlsMemFileExportTest : public SpreadsheetExportFixture {
 protected:
  void Footer(Integer Column, TFooterValueType Type) {
    // Adds a footer row only where there is none, so that several calls can fill different columns
    // of the same row.
    if (Grid->FooterRowCount() < 1) Grid->SetFooterRowCount(1);
    Col(Column)->UsedFooter(0)->SetValueType(Type);
  }
  // The returned sheet belongs to Book, which the next call replaces. A sheet from an earlier call
  // must not be used after that.
  TXlsWorksheetVx* Export(TDBGridVxXlsMemFileExportOptions* Options = nullptr) {
    Book = std::make_unique<TXlsMemFileVx>();
    ExportDBGridVxToXlsMemFile(Grid, Book.get(), Options);
    // Saved for the reader that opens every workbook of the test.
    Book->SaveToFile(Path("book" + IntToStr(++Saved) + ".xlsx"));
    return Book->Workbook()->Worksheets(Variant(0));
  }
  // A missing cell gives an unassigned Variant, so a test can ask for a position that was not
  // written.
  static Variant Value(TXlsWorksheetVx* S, Integer C, Integer R) {
    TXlsFileCellVx* Cell = S->FindCell(C, R);
    return Cell ? Cell->Value() : Variant();
  }
  // An empty result means either that there is no cell or that the cell has no formula.
  static String Formula(TXlsWorksheetVx* S, Integer C, Integer R) {
    TXlsFileCellVx* Cell = S->FindCell(C, R);
    return Cell ? Cell->Formula() : String();
  }
  struct TRect4 {
    Integer FromCol, FromRow, ToCol, ToRow;
    // The defaulted comparison lets EXPECT_EQ compare all four corners at once.
    bool operator==(const TRect4&) const = default;
  };
  static TRect4 Filter(TXlsWorksheetVx* S) {
    TXlsFileWorksheetCellsRectVx* R = S->AutoFilterRange();
    return {R->FromCol(), R->FromRow(), R->ToCol(), R->ToRow()};
  }

  std::unique_ptr<TXlsMemFileVx> Book;
  // Numbers the saved workbooks, so several exports in one test do not overwrite each other.
  Integer Saved = 0;
};

TEST_F(XlsMemFileExportTest, TitlesDataSumFormulasFilterAndPaneFollowTheBlocks) {
  ThreeRecords();
  Footer(2, fvtSum);
  TXlsWorksheetVx* S = Export();
  EXPECT_EQ(Value(S, 0, 0).AsString(), "ID");
  EXPECT_EQ(Value(S, 2, 0).AsString(), "AMOUNT");
  EXPECT_EQ(Value(S, 0, 1).AsInteger(), 1);
  EXPECT_EQ(Value(S, 1, 3).AsString(), "c");
  // The second record has no amount, and its cell must be null rather than 0.
  EXPECT_TRUE(VarIsNull(Value(S, 2, 2)));
  // The title is row 0, the data rows 1 to 3 and the footer row 4; counted from one, the data is
  // C2:C4.
  EXPECT_EQ(Formula(S, 2, 4), "SUM(C2:C4)");
  // 1.5 + 4.0, stored beside the formula so that the value can be read without recalculating.
  EXPECT_DOUBLE_EQ(Value(S, 2, 4).AsDouble(), 5.5);  // the null is skipped
  // Title row through last data row over all three columns; the footer in row 4 must stay outside,
  // or filtering would treat it as a record.
  EXPECT_EQ(Filter(S), (TRect4{0, 0, 2, 3}));
  EXPECT_EQ(S->FrozenRowCount(), 1);
  EXPECT_EQ(S->FrozenColCount(), 0);
  // Medium frame around the title, thin line inside the data.
  EXPECT_EQ(S->FindCell(0, 0)->Style()->Border()->Top()->Style(), clsMediumVx);
  EXPECT_EQ(S->FindCell(1, 2)->Style()->Border()->Left()->Style(), clsThinVx);
}

// Counting counts records, nulls included: the formula counts rows, not
// numeric cells (a text column would count 0), and the value agrees.
TEST_F(XlsMemFileExportTest, CountFootersCountRecordsWithRows) {
  struct {
    Integer Column;
    TFooterValueType Type;
    const char* Formula;
    Double Value;
  } Cases[] = {
      {2, fvtCount, "ROWS(C2:C4)", 3},
      {1, fvtCount, "ROWS(B2:B4)", 3},
      {2, fvtSum, "SUM(C2:C4)", 5.5},
  };
  for (const auto& C : Cases) {
    ThreeRecords();
    // Taking the footer row away makes Footer create it anew for this case, as it only adds a row
    // when there is none.
    Grid->SetFooterRowCount(0);
    Footer(C.Column, C.Type);
    TXlsWorksheetVx* S = Export();
    EXPECT_EQ(Formula(S, C.Column, 4), C.Formula);
    EXPECT_DOUBLE_EQ(Value(S, C.Column, 4).AsDouble(), C.Value) << C.Formula;
  }
}

TEST_F(XlsMemFileExportTest, AutofilterStartsAtTheLastTitleRowAndNeedsARow) {
  struct {
    bool Title;
    const char* Header;
    Integer Records;
    bool Filtered;
    // Zero-based filter rows and the number of frozen rows. With "Report" in row 0 the title moves
    // to row 1 and the data to rows 2 to 4, so the filter runs from 1 to 4 and two rows are
    // frozen.
    Integer FromRow, ToRow, Frozen;
  } Cases[] = {
      {true, "", 3, true, 0, 3, 1},
      {true, "Report", 3, true, 1, 4, 2},  // a header text moves it down
      {false, "", 3, true, 0, 2, 0},       // no title: from the first data row
      {true, "", 0, true, 0, 0, 1},        // a title over no data
      {false, "", 0, false, 0, 0, 0},      // neither: no filter
  };
  for (const auto& C : Cases) {
    if (C.Records) ThreeRecords();
    else Records({});
    TDBGridVxXlsMemFileExportOptions O;
    O.SetIsExportTitle(C.Title);
    O.SetGridHeaderText(C.Header);
    TXlsWorksheetVx* S = Export(&O);
    // Emptiness is checked first, and the corners are compared only where a filter is expected.
    EXPECT_EQ(!S->AutoFilterRange()->IsEmpty(), C.Filtered) << C.Header << C.Records;
    if (C.Filtered) {
      EXPECT_EQ(Filter(S), (TRect4{0, C.FromRow, 2, C.ToRow})) << C.Header << C.Records;
    }
    EXPECT_EQ(S->FrozenRowCount(), C.Frozen);
  }
}

TEST_F(XlsMemFileExportTest, HeaderTextMovesFormulasAndKeepsItsFont) {
  ThreeRecords();
  Footer(0, fvtSum);
  TDBGridVxXlsMemFileExportOptions O;
  O.SetGridHeaderText("Orders");
  // The flag is off until the font is touched. Changing the object that the getter returns is
  // enough to turn it on, without a call to a setter of the options.
  EXPECT_FALSE(O.GridHeaderFontStored());
  O.GridHeaderFont()->SetSize(16);
  EXPECT_TRUE(O.GridHeaderFontStored());
  O.SetGridFooterText("End");
  TXlsWorksheetVx* S = Export(&O);
  EXPECT_EQ(Value(S, 0, 0).AsString(), "Orders");
  EXPECT_EQ(S->FindCell(0, 0)->Style()->Font()->Size(), 16);
  EXPECT_EQ(Value(S, 0, 1).AsString(), "ID");
  // The header text takes row 0 and the titles row 1, so the data lies in rows 2 to 4, written
  // A3:A5. The footer follows in row 5 and the closing text in row 6.
  EXPECT_EQ(Formula(S, 0, 5), "SUM(A3:A5)");
  EXPECT_DOUBLE_EQ(Value(S, 0, 5).AsDouble(), 6);
  EXPECT_EQ(Value(S, 0, 6).AsString(), "End");
}

TEST_F(XlsMemFileExportTest, OptionsAssignCopiesEveryPropertyAndTheStoredFlagsLast) {
  TDBGridVxXlsMemFileExportOptions A, B;
  A.SetIsExportSelecting(true);
  A.SetIsCreateAutoFilter(false);
  A.SetSheetName("Data");
  // Changing the size turns the stored flag on, and the next line turns it off again. This gives a
  // changed font with its flag off, the state that is lost if Assign copies the flag before the
  // font.
  A.GridFooterFont()->SetSize(20);
  A.SetGridFooterFontStored(false);
  A.ExportColumns()->Add(Col(1));
  B.Assign(&A);
  EXPECT_TRUE(B.IsExportSelecting());
  EXPECT_FALSE(B.IsCreateAutoFilter());
  EXPECT_EQ(B.SheetName(), "Data");
  EXPECT_EQ(B.GridFooterFont()->Size(), 20);
  EXPECT_FALSE(B.GridFooterFontStored());  // the source's flag wins over the font's change
  ASSERT_EQ(B.ExportColumns()->Count(), 1);
  // The list refers to the grid's own columns; assigning it copies the reference and makes no new
  // column.
  EXPECT_EQ(B.ExportColumns()->Columns(0), Col(1));
}

// A multi-level title is built over the exported columns: each caption sits
// over its own column.
TEST_F(XlsMemFileExportTest, MultiTitleCoversTheExportedColumns) {
  ThreeRecords();
  Col(0)->Title()->SetCaption("X");
  // The bar separates title levels. Two neighbouring captions that share "A" give one merged cell
  // above "B" and "C".
  Col(1)->Title()->SetCaption("A|B");
  Col(2)->Title()->SetCaption("A|C");
  Grid->TitleParams()->SetMultiTitle(true);
  TDBGridVxXlsMemFileExportOptions O;
  // Column 0 is left out, so NAME moves to sheet column 0. Titles laid out over the grid's columns
  // instead of this list would be off by one.
  O.ExportColumns()->Add(Col(1));
  O.ExportColumns()->Add(Col(2));
  TXlsWorksheetVx* S = Export(&O);
  EXPECT_EQ(Value(S, 0, 0).AsString(), "A");
  EXPECT_EQ(S->FindCell(0, 0)->MergeColCount(), 2);
  EXPECT_EQ(Value(S, 0, 1).AsString(), "B");
  EXPECT_EQ(Value(S, 1, 1).AsString(), "C");
  EXPECT_EQ(Value(S, 0, 2).AsString(), "a");  // the data of NAME under B
  // Both title levels are frozen, and the data starts in row 2.
  EXPECT_EQ(S->FrozenRowCount(), 2);
}

// A black background is a fill like any colour, not "no fill".
TEST_F(XlsMemFileExportTest, BackgroundColoursBecomeSolidFills) {
  struct {
    TColor Color;
    bool Filled;
  } Cases[] = {{clBlack, true}, {TColor(0x0000FF), true}, {clWindow, false}};
  // The handler refers to the case of the current pass, so it is installed anew before each
  // export.
  for (const auto& C : Cases) {
    ThreeRecords();
    Grid->SetOnGetCellParams([&](TObject*, TColumnVx*, TFont*, TColor& Background, TGridDrawState) {
      Background = C.Color;
    });
    TXlsWorksheetVx* S = Export();
    const TXlsFileStyleFill* Fill = S->FindCell(1, 1)->Style()->Fill();
    // The window colour counts as no background, while black, whose value is 0, must still produce
    // a fill.
    EXPECT_EQ(Fill->PatternType() == fptSolidVx, C.Filled) << C.Color;
    if (C.Filled) {
      EXPECT_EQ(Fill->Color(), TColor(ColorToRGB(C.Color)));
    }
  }
}

TEST_F(XlsMemFileExportTest, DisplayFormatsAlignmentAndFontsFollowTheColumns) {
  ThreeRecords();
  Col(2)->SetDisplayFormat("#,##0.00");
  Col(2)->SetAlignment(taCenter);
  Col(1)->Font()->SetStyle(TFontStyles{fsBold});
  TXlsWorksheetVx* S = Export();
  // The expected text comes from the same conversion function, so this shows that the column's
  // format is applied, not that the conversion is right.
  EXPECT_EQ(S->FindCell(2, 1)->Style()->NumberFormat()->FormatStr(), VCLDisplayFormatToXlsNumFormat("#,##0.00"));
  EXPECT_EQ(S->FindCell(2, 1)->Style()->HorzAlign(), chaCenterVx);
  EXPECT_TRUE(S->FindCell(1, 1)->Style()->Font()->IsBold());
  // Column 0 stays plain, which shows that the bold style did not spread from its neighbour.
  EXPECT_FALSE(S->FindCell(0, 1)->Style()->Font()->IsBold());
  // The option set's routine without display formats keeps the general format.
  TDBGridVxXlsMemFileExportOptions O;
  O.SetIsExportDisplayFormat(false);
  O.SetIsExportFontFormat(false);
  // This export replaces the workbook, so S has to be taken again before the cells are read.
  S = Export(&O);
  EXPECT_EQ(S->FindCell(2, 1)->Style()->NumberFormat()->FormatId(), 0);
  EXPECT_FALSE(S->FindCell(1, 1)->Style()->Font()->IsBold());
}

TEST_F(XlsMemFileExportTest, ExportersOfTheValueKinds) {
  ThreeRecords();
  Col(2)->SetDisplayFormat("0.00");
  struct {
    TDBGridVxToXlsMemFileExporterClass Class;
    Variant Expected;
  } Cases[] = {
      {nullptr, Variant(1.5)},
      {&CreateDBGridVxToXlsMemFileExporter<TDBGridVxToXlsMemFileExporterDataAsDisplayText>, Variant("1.50")},
      {&CreateDBGridVxToXlsMemFileExporter<TDBGridVxToXlsMemFileExporterDataAsEditText>, Variant("1.5")},
  };
  for (const auto& C : Cases) {
    TXlsMemFileVx F;
    ExportDBGridVxToXlsMemFile(Grid, &F, nullptr, C.Class);
    const Variant V = F.Workbook()->Worksheets(Variant(0))->FindCell(2, 1)->Value();
    // The type is compared as well, because the number 1.5 and the text "1.5" would look alike as
    // strings.
    EXPECT_EQ(VarType(V), VarType(C.Expected));
    EXPECT_EQ(V.AsString(), C.Expected.AsString());
  }
}

TEST_F(XlsMemFileExportTest, DatesAreDatesAndBlobsEmptyCells) {
  // The data set is closed before its field definitions change, and the grid's columns are rebuilt
  // after it opens, as they still belong to the old fields.
  DS->Close();
  DS->FieldDefs()->Clear();
  DS->FieldDefs()->Add("D", ftDateTime);
  DS->FieldDefs()->Add("B", ftBlob);
  DS->EmptyDataSet();
  const TDateTime When = EncodeDate(2021, 1, 17) + EncodeTime(1, 3, 1, 0);
  DS->AddRecordValues({VarFromDateTime(When), Variant("\x01\x02")});
  DS->Open();
  Grid->Columns()->RebuildColumns();
  TXlsWorksheetVx* S = Export();
  TXlsFileCellVx* D = S->FindCell(0, 1);
  EXPECT_EQ(D->ValueType(), cvtDate);
  // The date is stored as its day number with the time as a fraction, and must reach the cell with
  // the time intact.
  EXPECT_DOUBLE_EQ(D->Value().AsDouble(), When);
  // The blob's cell exists, since its type is read here, but it holds no value.
  EXPECT_EQ(S->FindCell(1, 1)->ValueType(), cvtEmpty);
}

TEST_F(XlsMemFileExportTest, SelectedColumnsFollowTheGridTitlesAndCursorComesBack) {
  ThreeRecords();
  // Moves to the record with ID 2, so that the last check can tell a restored cursor from one left
  // at either end.
  DS->MoveBy(1);
  Grid->Selection()->Columns()->Select(Col(2), false);
  ASSERT_EQ(Grid->Selection()->SelectionType(), gstColumns);
  TDBGridVxXlsMemFileExportOptions O;
  O.SetIsExportSelecting(true);
  // Switched off on purpose: the title AMOUNT must appear all the same.
  O.SetIsExportTitle(false);  // a column selection follows dgTitles
  TXlsWorksheetVx* S = Export(&O);
  EXPECT_EQ(Value(S, 0, 0).AsString(), "AMOUNT");
  EXPECT_DOUBLE_EQ(Value(S, 0, 3).AsDouble(), 4.0);
  // The single selected column goes to sheet column 0, and nothing is written beside it.
  EXPECT_FALSE(S->CellDataExists(1, 1));
  EXPECT_EQ(DS->FieldByName("ID")->AsInteger(), 2);
}

// Each selection kind exports its records and columns; sums cover exactly
// those records and the cursor comes back (the current cell alone has no
// title and no footer).
TEST_F(XlsMemFileExportTest, SelectionKindsExportTheirRecordsAndSums) {
  struct {
    const char* Name;
    std::function<void()> Select;
    std::vector<String> Column0;  // sheet column A from the top
    // For the first two kinds this is the row after the footer: title, two records and footer take
    // rows 0 to 3. The single cell leaves it at 0.
    Integer FinishRow;
  } Cases[] = {
      {"records",
       [&] {
         // Selected in the order 3, 1 but expected as 1, 3: the export follows the data set and
         // not the order of selection. The footer is 1 + 3 = 4.
         for (Integer Id : {3, 1}) {
           DS->GotoBookmark(BookmarkOf(Id));
           Grid->Selection()->Rows()->SetCurrentRowSelected(true);
         }
       },
       {"ID", "1", "3", "4"}, 4},
      {"rectangle",
       [&] {
         // The second call extends the rectangle from its first corner, so it covers records 2 and
         // 3 of column 0, whose sum is 5.
         Grid->Selection()->Rect()->Select(0, BookmarkOf(2), false);
         Grid->Selection()->Rect()->Select(0, BookmarkOf(3), true);
       },
       {"ID", "2", "3", "5"}, 4},
      {"current cell",
       [&] {
         // With no selection, the export is limited to the cell at the cursor.
         Grid->Selection()->SetSelectionType(gstNon);
         DS->GotoBookmark(BookmarkOf(2));
       },
       {"2"}, 0},
  };
  for (const auto& C : Cases) {
    ThreeRecords();
    Grid->SetFooterRowCount(0);
    Footer(0, fvtSum);
    // The selection of the previous case must go first, or its records would be exported as well.
    Grid->Selection()->Clear();
    C.Select();
    // Placed after the selecting, which moves the cursor itself; this is the position that has to
    // be back after the export.
    DS->GotoBookmark(BookmarkOf(2));
    TDBGridVxXlsMemFileExportOptions O;
    O.SetIsExportSelecting(true);
    Book = std::make_unique<TXlsMemFileVx>();
    // The exporter is used directly because the test needs FinishRow, which the routine does not
    // hand out.
    TDBGridVxToXlsMemFileExporter E;
    E.SetXlsFile(Book.get());
    E.SetGrid(Grid);
    E.SetExportOptions(&O);
    E.ExportGrid();
    TXlsWorksheetVx* S = Book->Workbook()->Worksheets(Variant(0));
    std::vector<String> Column0;
    // Reads down to the first row without a cell, so an extra or missing row shows up as a list of
    // different length.
    for (Integer R = 0; S->CellDataExists(0, R); ++R) Column0.push_back(Value(S, 0, R).AsString());
    EXPECT_EQ(Column0, C.Column0) << C.Name;
    EXPECT_EQ(E.FinishRow(), C.FinishRow) << C.Name;
    EXPECT_EQ(DS->FieldByName("ID")->AsInteger(), 2) << C.Name;
  }
}

// A start cell other than A1 moves every block, formulas and filter included.
TEST_F(XlsMemFileExportTest, StartCellMovesTheWholeExport) {
  ThreeRecords();
  Footer(2, fvtSum);
  Book = std::make_unique<TXlsMemFileVx>();
  TDBGridVxToXlsMemFileExporter E;
  E.SetXlsFile(Book.get());
  E.SetGrid(Grid);
  // Start column 2 and row 1 put the titles in row 1, the data in rows 2 to 4 and the footer in
  // row 5. AMOUNT, the third column, lands in column 4, so its sum is over E3:E5.
  E.SetFromCol(2);
  E.SetFromRow(1);
  E.ExportGrid();
  TXlsWorksheetVx* S = Book->Workbook()->Worksheets(Variant(0));
  EXPECT_FALSE(S->CellDataExists(0, 0));
  EXPECT_EQ(Value(S, 2, 1).AsString(), "ID");
  EXPECT_EQ(Formula(S, 4, 5), "SUM(E3:E5)");
  EXPECT_EQ(Filter(S), (TRect4{2, 1, 4, 4}));
  // Panes freeze from the top of the sheet, so the empty row above the titles is counted too.
  EXPECT_EQ(S->FrozenRowCount(), 2);
  // Finish row and column lie one past the last written cell, which is column 4 in row 5.
  EXPECT_EQ(E.FinishRow(), 6);
  EXPECT_EQ(E.FinishCol(), 5);
}

// ---- grouping over an in-memory table ----

class XlsMemFileGroupedExportTest : public XlsMemFileExportTest {
 protected:
  void SetUp() override {
    XlsMemFileExportTest::SetUp();
    // The form is given as the owner, so the fixture does not delete the table itself.
    T = new TMemTableVx(Form);
    T->FieldDefs()->Add("CITY", ftString, 20);
    T->FieldDefs()->Add("NAME", ftString, 20);
    T->FieldDefs()->Add("AMOUNT", ftInteger);
    T->CreateDataSet();
    // Records of one city stand together, which the group tree built below depends on.
    const std::tuple<const char*, const char*, Integer> Rows[] = {
        {"Paris", "p1", 1}, {"Paris", "p2", 2}, {"Rome", "r1", 4}};
    for (const auto& [City, Name, Amount] : Rows) {
      T->Append();
      T->FieldByName("CITY")->SetAsString(City);
      T->FieldByName("NAME")->SetAsString(Name);
      T->FieldByName("AMOUNT")->SetAsInteger(Amount);
      T->Post();
    }
    // The grid is switched to the new table before its columns are rebuilt, and the group level
    // comes after that because it names one of the new columns.
    Source->SetDataSet(T);
    Grid->Columns()->RebuildColumns();
    Groups = Grid->DataGrouping();
    auto* L = static_cast<TDBGridVxDataGroupLevelVx*>(Groups->GroupLevels()->Add());
    L->SetColumnName(Col(0)->GetName());
    Col(0)->Title()->SetCaption("City");
    Groups->SetActive(true);
    // Each entry gives the key, the number of records and whether the group is expanded: Paris is
    // open with two records, Rome collapsed with one. The counts must add up to the three records
    // above.
    BuildGroupTree(Grid, L, {{"Paris", 2, true}, {"Rome", 1, false}});
  }
  TMemTableVx* T = nullptr;
  TDBGridVxDataGroupsVx* Groups = nullptr;
};

TEST_F(XlsMemFileGroupedExportTest, GroupsBecomeMergedCaptionRowsWithAnOutline) {
  ASSERT_TRUE(Groups->IsGroupingWorks());
  Footer(2, fvtSum);
  Footer(1, fvtCount);
  T->First();
  TXlsWorksheetVx* S = Export();
  // Title, Paris, p1, p2, Rome, r1, footer.
  EXPECT_EQ(Value(S, 0, 1).AsString(), "City: Paris (2)");
  // The caption row is merged over all three exported columns.
  EXPECT_EQ(S->FindCell(0, 1)->MergeColCount(), 3);
  EXPECT_EQ(Value(S, 1, 2).AsString(), "p1");
  EXPECT_EQ(Value(S, 1, 3).AsString(), "p2");
  EXPECT_EQ(Value(S, 0, 4).AsString(), "City: Rome (1)");
  EXPECT_EQ(Value(S, 1, 5).AsString(), "r1");
  // The caption stands above its records, so the outline must place its buttons at the top of each
  // group.
  EXPECT_FALSE(S->OutlineRowsSummaryBelow());
  TXlsFileRowsVx* Rows = S->Rows();
  EXPECT_EQ(Rows->GetRow(1)->OutlineLevel(), 0);
  // Captions have level 0 and their records level 1, which is what lets a group be folded under
  // its caption.
  EXPECT_EQ(Rows->GetRow(2)->OutlineLevel(), 1);
  EXPECT_FALSE(Rows->GetRow(1)->OutlineNodeCollapsed());
  EXPECT_TRUE(Rows->GetRow(4)->OutlineNodeCollapsed());
  EXPECT_TRUE(Rows->GetRow(4)->Visible());  // the collapsed caption stays
  // The record of the collapsed group is exported but hidden, so opening the group in the
  // spreadsheet program shows it.
  EXPECT_FALSE(Rows->GetRow(5)->Visible());
  EXPECT_TRUE(Rows->GetRow(3)->Visible());
  // Footers over the records only, not the caption rows.
  EXPECT_EQ(Formula(S, 2, 6), "SUM(C2:C6)");
  EXPECT_DOUBLE_EQ(Value(S, 2, 6).AsDouble(), 7);
  EXPECT_DOUBLE_EQ(Value(S, 1, 6).AsDouble(), 3);
  EXPECT_EQ(Formula(S, 1, 6), "");  // the range holds group rows: no ROWS
  // The walk must not leave the table in its reading mode, even though the export succeeded.
  EXPECT_FALSE(T->InstantReadMode());
}

// Group footer rows carry what the grid shows in them: the item's text of
// the group's value with its display format, its colour, font and alignment,
// and what the application's footer event makes of them; saved and read back.
TEST_F(XlsMemFileGroupedExportTest, GroupFooterRowsCarryTheValuesAndLookOfTheGridsFooters) {
  TGridDataGroupFooterVx* GF = Groups->Footers()->Add();
  TGridDataGroupFooterColumnItemsVx* Items = GF->ColumnItems();
  TGridDataGroupFooterColumnItemVx* Sum = Items->Items(Items->ItemIndexByColumn(Col(2)));
  Sum->SetValueType(gfvSumVx);
  Sum->SetDisplayFormat("0.00");
  Sum->SetColor(clYellow);
  Sum->SetAlignment(taCenter);
  Sum->Font()->SetStyle(TFontStyles{fsBold});
  Items->Items(Items->ItemIndexByColumn(Col(1)))->SetValueType(gfvCountVx);
  // The existing tree was built before the footer was added. Clearing it and switching grouping
  // off and on builds it again with footer nodes.
  Groups->GroupDataTree()->Clear();
  Groups->SetActive(false);
  Groups->SetActive(true);
  ASSERT_TRUE(Groups->IsGroupingWorks());
  Grid->SetOnDataGroupGetFooterParams(
      [](TCustomDBGridVx*, TGroupDataTreeNodeVx* Node, TGridDataGroupFooterColumnItemVx*, TGroupFooterParamsVx* P) {
        // The handler receives the footer's node, whose parent is the group that carries the key.
        // It changes Rome's texts only, leaving out empty ones and the count "1", so "4.00"
        // becomes "R 4.00".
        if (VarToStr(static_cast<TGroupDataTreeNodeVx*>(Node->Parent())->KeyValue()) == "Rome" &&
            !P->Text().empty() && P->Text() != "1")
          P->SetText("R " + P->Text());
      });
  T->First();
  TXlsWorksheetVx* S = Export();
  // Title, Paris, p1, p2, footer, Rome, r1, footer.
  EXPECT_EQ(Value(S, 0, 1).AsString(), "City: Paris (2)");
  // Paris has two records, and its footer in row 4 follows them directly.
  EXPECT_EQ(Value(S, 1, 4).AsString(), "2");
  // 1 + 2 in the item's own format "0.00", written as the text the grid shows.
  EXPECT_EQ(Value(S, 2, 4).AsString(), "3.00");
  EXPECT_EQ(Value(S, 0, 5).AsString(), "City: Rome (1)");
  EXPECT_EQ(Value(S, 2, 7).AsString(), "R 4.00");
  EXPECT_EQ(Value(S, 1, 7).AsString(), "1");
  EXPECT_EQ(Value(S, 0, 7).AsString(), "");
  const String File = Path("group-footers.xlsx");
  Book->SaveToFile(File);
  // A second workbook is loaded from the file, so the look has to survive saving as well as the
  // export.
  TXlsMemFileVx Read;
  Read.LoadFromFile(File);
  TXlsWorksheetVx* R = Read.Workbook()->Worksheets(Variant(0));
  ASSERT_NE(R->FindCell(2, 4), nullptr);
  EXPECT_EQ(R->FindCell(2, 4)->Value().AsString(), "3.00");
  const TXlsFileCellStyle* St = R->FindCell(2, 4)->Style();
  EXPECT_EQ(St->HorzAlign(), chaCenterVx);
  EXPECT_EQ(St->Fill()->Color(), TColor(ColorToRGB(clYellow)));
  EXPECT_TRUE(St->Font()->IsBold());
  // An item left as it is: its default alignment and the plain font.
  TGridDataGroupFooterColumnItemVx* City = Items->Items(Items->ItemIndexByColumn(Col(0)));
  // The expected alignment is taken from the item itself, so the check does not fix what its
  // default is.
  EXPECT_EQ(R->FindCell(0, 4)->Style()->HorzAlign(), AlignmentToXlsFileCellHorzAlign(City->Alignment()));
  EXPECT_FALSE(R->FindCell(0, 4)->Style()->Font()->IsBold());
}

// A grouped walk reads records through the in-memory table; another data
// set is refused with the invalid-cast error and the cursor comes back.
class TForcedGroupingExporter : public TDBGridVxToXlsMemFileExporter {
 protected:
  // Forces the grouped walk even where the grid would not choose it, so the walk meets a data set
  // that is not the in-memory table.
  bool IsUseGroupingList() override { return true; }
};

TEST_F(XlsMemFileGroupedExportTest, GroupedWalkOverAnotherDataSetRaisesInvalidCast) {
  Source->SetDataSet(DS);
  ThreeRecords();
  DS->MoveBy(2);
  TGridGroupDataTreeVx* Tree = Groups->GroupDataTree();
  Tree->Clear();
  // One hand-made node pointing at record view 0 gives the walk a record to fetch, which is where
  // the cast is made.
  static_cast<TGroupDataTreeNodeVx*>(Tree->AddChild("", nullptr, nullptr))->SetDataSetRecordViewNo(0);
  TXlsMemFileVx F;
  try {
    ExportDBGridVxToXlsMemFile(Grid, &F, nullptr, &CreateDBGridVxToXlsMemFileExporter<TForcedGroupingExporter>);
    FAIL() << "no error";
  } catch (const EInvalidCast& E) {
    EXPECT_EQ(E.Message(), "Invalid class typecast");
  }
  // The cursor stood on the third record before the export, and it must be back there although the
  // walk ended in an exception.
  EXPECT_EQ(DS->FieldByName("ID")->AsInteger(), 3);
  EXPECT_FALSE(DS->ControlsDisabled());
}

// ---- files ----

using XlsxRoutineTest = XlsMemFileExportTest;

TEST_F(XlsxRoutineTest, FailedExportLeavesTheOldFileWholeAndNoTemporaryFile) {
  ThreeRecords();
  // Not named .xlsx: the file is no workbook, and stays none.
  const String Target = Path("out.keep");
  { std::ofstream(Target) << "old"; }
  // Fails while cells are being written, after the export has begun.
  Grid->SetOnGetCellParams([](TObject*, TColumnVx*, TFont*, TColor&, TGridDrawState) {
    throw Exception("broken");
  });
  EXPECT_THROW(ExportDBGridVxToXlsx(Grid, Target, TDBGridVxExportAsXlsxOptions(), true), Exception);
  std::ifstream In(Target);
  String Text;
  std::getline(In, Text);
  EXPECT_EQ(Text, "old");
  // The directory may hold just the old file, so anything written on the way must have been
  // removed.
  EXPECT_EQ(Files(), std::vector<String>{"out.keep"});
  EXPECT_FALSE(DS->ControlsDisabled());
}

TEST_F(XlsxRoutineTest, OptionSetChoosesValuesAndReportsProgress) {
  ThreeRecords();
  Col(2)->SetDisplayFormat("0.00");
  struct {
    TDBGridVxExportAsXlsxOptions Options;
    const char* Amount;
  } Cases[] = {
      {TDBGridVxExportAsXlsxOptions(), "1.5"},
      {TDBGridVxExportAsXlsxOptions{xlsxDataAsDisplayText}, "1.50"},
      {TDBGridVxExportAsXlsxOptions{xlsxDataAsDisplayText, xlsxDataAsEditText}, "1.5"},
  };
  for (const auto& C : Cases) {
    // The same path serves every case, so from the second one on the export replaces an existing
    // file.
    const String Target = Path("opt.xlsx");
    Integer Calls = 0, Last = 0;
    // The total is ignored; the last reported count must equal the three records.
    ExportDBGridVxToXlsx(Grid, Target, C.Options, true, [&](TObject*, Integer Done, Integer, bool&) {
      ++Calls;
      Last = Done;
    });
    EXPECT_GE(Calls, 1);
    EXPECT_EQ(Last, 3);
    TXlsMemFileVx F;
    F.LoadFromFile(Target);
    TXlsFileCellVx* Cell = F.Workbook()->Worksheets(Variant(0))->FindCell(2, 1);
    ASSERT_NE(Cell, nullptr);
    EXPECT_EQ(Cell->Value().AsString(), C.Amount);
    // Either option turns the number into text. When both are given, the edit text wins, as the
    // last case shows with "1.5".
    EXPECT_EQ(Cell->ValueType() == cvtString, !C.Options.Empty());
  }
}

TEST_F(XlsxRoutineTest, CancelledProgressLeavesNoFile) {
  ThreeRecords();
  const String Target = Path("cancel.xlsx");
  // Setting Cancel in the progress callback ends the export with EAbort, and neither the target
  // nor a temporary file may remain.
  EXPECT_THROW(ExportDBGridVxToXlsx(Grid, Target, TDBGridVxExportAsXlsxOptions(), true,
                                    [](TObject*, Integer, Integer, bool& Cancel) { Cancel = true; }),
               EAbort);
  EXPECT_TRUE(Files().empty());
}

}  // namespace
}  // namespace vx::test
