// Both XLSX exports read back by independent readers: openpyxl reports
// values, formulas, number formats, fills, merges, the autofilter, panes
// and the outline; LibreOffice converts the packages to CSV.

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "impexp/DBGridVxImpExp.h"
#include "impexp/tests/ReadBackSupport.h"
#include "impexp/tests/XlsMemFileExportTestSupport.h"
#include "impexp/tests/XlsxReadBackSupport.h"
#include "memtable/MemTableVx.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateUtils.h"

namespace vx::test {
namespace {

using readback::TReadBackDir;
using readback::TRows;

// Exports the fixture's grid to XLSX files and checks what two outside programs make of them. A
// test fills a data set, adjusts footers, columns or options, and lets StringBuilt or
// ThroughWorkbook write a file into a TReadBackDir and return its path. ReadWithOpenpyxl turns
// that path into facts per cell and row, where a formula appears as its text; LibreOfficeRows
// yields CSV rows, where it appears as its result. A test that changes the fields rebuilds the
// grid's columns before it exports.
TRows LibreOfficeRows(const TReadBackDir& Dir, const String& FileName) {
  return readback::SofficeCsvRows(Dir, FileName, String());
}

class XlsMemFileReadBackTest : public SpreadsheetExportFixture {
 protected:
  // The ID column gets no footer type here, so its cell in the footer row is expected to read back
  // as an empty string.
  void SumAndCountFooters() {
    Grid->SetFooterRowCount(1);
    Col(1)->UsedFooter(0)->SetValueType(fvtCount);
    Col(2)->UsedFooter(0)->SetValueType(fvtSum);
  }
  String StringBuilt(const TReadBackDir& Dir, const String& Name, TDBGridVxExportAsXlsxOptions Options = {}) {
    const String File = Dir.File(Name + ".xlsx");
    TDBGridVxExportAsXlsx E;
    E.SetOptions(Options);
    E.SetDBGridVx(Grid);
    E.ExportToFile(File, true);
    return File;
  }
  String ThroughWorkbook(const TReadBackDir& Dir, const String& Name, TDBGridVxExportAsXlsxOptions Options = {}) {
    const String File = Dir.File(Name + ".xlsx");
    ExportDBGridVxToXlsx(Grid, File, Options, true);
    return File;
  }
};

TEST_F(XlsMemFileReadBackTest, WorkbookExportReadsBackWithFormulasFilterAndPane) {
  TReadBackDir Dir("xlsmem_blocks");
  ThreeRecords();
  SumAndCountFooters();
  const TSheetFacts F = ReadWithOpenpyxl(Dir, ThroughWorkbook(Dir, "blocks"));
  EXPECT_EQ(F.At("A1").Value, "ID");
  EXPECT_EQ(F.At("A2").Kind, "number");
  EXPECT_EQ(F.At("B4").Value, "c");
  EXPECT_EQ(F.At("C3").Kind, "empty");
  EXPECT_EQ(F.At("C5").Kind, "formula");
  // The title is row 1, the records are rows 2 to 4 and the footer is row 5, so the sum must span
  // exactly C2:C4.
  EXPECT_EQ(F.At("C5").Value, "=SUM(C2:C4)");
  // ROWS counts the rows of a range whatever they hold; COUNT would skip the texts and give 0.
  EXPECT_EQ(F.At("B5").Value, "=ROWS(B2:B4)");  // a text column's count
  // The range ends at row 4, which keeps the footer in row 5 out of the filter.
  EXPECT_EQ(F.AutoFilter, "A1:C4");
  EXPECT_EQ(F.Freeze, "A2");
  // LibreOffice computes the formulas: the null is counted, not summed.
  const TRows Rows = LibreOfficeRows(Dir, Dir.File("blocks.xlsx"));
  ASSERT_EQ(Rows.size(), 5u);
  EXPECT_EQ(Rows[0], (std::vector<String>{"ID", "NAME", "AMOUNT"}));
  // ROWS(B2:B4) gives 3 and the sum is 1.5 + 4.0 = 5.5.
  EXPECT_EQ(Rows[4], (std::vector<String>{"", "3", "5.5"}));
}

TEST_F(XlsMemFileReadBackTest, WorkbookExportKeepsTypesFillsAndFormulaLikeText) {
  TReadBackDir Dir("xlsmem_types");
  DS->Close();
  DS->FieldDefs()->Clear();
  DS->FieldDefs()->Add("D", ftDateTime);
  DS->FieldDefs()->Add("B", ftBlob);
  DS->FieldDefs()->Add("T", ftString, 20);
  DS->EmptyDataSet();
  DS->AddRecordValues(
      {VarFromDateTime(EncodeDate(2021, 1, 17) + EncodeTime(1, 3, 1, 0)), Variant("\x01\x02"), Variant("=1+2")});
  DS->Open();
  Grid->Columns()->RebuildColumns();
  // Only T is painted, and in black, whose colour value is 0: it must not be mistaken for "no
  // colour".
  Grid->SetOnGetCellParams([](TObject*, TColumnVx* Column, TFont*, TColor& Background, TGridDrawState) {
    if (Column->FieldName() == "T") Background = clBlack;
  });
  const TSheetFacts F = ReadWithOpenpyxl(Dir, ThroughWorkbook(Dir, "types", TDBGridVxExportAsXlsxOptions{xlsxColoredVx}));
  EXPECT_EQ(F.At("A2").Kind, "date");
  EXPECT_EQ(F.At("A2").Value, "2021-01-17T01:03:01");
  EXPECT_EQ(F.At("B2").Kind, "empty");
  // The kind is what tells the cases apart, since a formula cell would report the same value
  // "=1+2".
  EXPECT_EQ(F.At("C2").Kind, "text");
  EXPECT_EQ(F.At("C2").Value, "=1+2");
  EXPECT_EQ(F.At("C2").Pattern, "solid");
  EXPECT_EQ(F.At("C2").Rgb, "FF000000");
}

TEST_F(XlsMemFileReadBackTest, GroupedWorkbookExportHasMergedCaptionsAndAnOutline) {
  TReadBackDir Dir("xlsmem_groups");
  auto* T = new TMemTableVx(Form);
  T->FieldDefs()->Add("CITY", ftString, 20);
  T->FieldDefs()->Add("NAME", ftString, 20);
  T->CreateDataSet();
  for (auto [City, Name] : {std::pair{"Paris", "p1"}, std::pair{"Rome", "r1"}}) {
    T->Append();
    T->FieldByName("CITY")->SetAsString(City);
    T->FieldByName("NAME")->SetAsString(Name);
    T->Post();
  }
  Source->SetDataSet(T);
  // The columns must follow the new data set before Col(0) is asked for its name, as the group
  // level is to refer to CITY.
  Grid->Columns()->RebuildColumns();
  TDBGridVxDataGroupsVx* Groups = Grid->DataGrouping();
  auto* L = static_cast<TDBGridVxDataGroupLevelVx*>(Groups->GroupLevels()->Add());
  L->SetColumnName(Col(0)->GetName());
  Groups->SetActive(true);
  // One record per city gives five rows: title, Paris caption, p1, Rome caption, r1. The captions
  // are therefore rows 2 and 4, and the flag false collapses Rome.
  BuildGroupTree(Grid, L, {{"Paris", 1, true}, {"Rome", 1, false}});
  const TSheetFacts F = ReadWithOpenpyxl(Dir, ThroughWorkbook(Dir, "groups"));
  EXPECT_EQ(F.Merged, (std::vector<String>{"A2:B2", "A4:B4"}));
  EXPECT_EQ(F.At("B3").Value, "p1");
  EXPECT_EQ(F.Rows.at(3), (std::pair<Integer, bool>{1, false}));
  EXPECT_EQ(F.Rows.at(5), (std::pair<Integer, bool>{1, true}));  // under the collapsed group
  // The caption of a collapsed group stays visible. The count check comes first because at()
  // throws for a row that was not reported.
  EXPECT_FALSE(F.Rows.count(4) && F.Rows.at(4).second);
}

// The string-built package gives the same texts as the workbook's, and an
// empty one still opens in both readers.
TEST_F(XlsMemFileReadBackTest, StringBuiltPackagesReadBackInBothReaders) {
  TReadBackDir Dir("xlsx_string");
  Records({{Variant(1), Variant("=1+2"), Variant(1.5)}, {Variant(2), Variant("b"), Null()}});
  SumAndCountFooters();
  const String File = StringBuilt(Dir, "string");
  const TSheetFacts F = ReadWithOpenpyxl(Dir, File);
  EXPECT_EQ(F.At("B2").Kind, "text");
  EXPECT_EQ(F.At("B2").Value, "=1+2");
  EXPECT_EQ(F.At("C2").Kind, "number");
  // A plain value and not "=SUM(...)": this export stores the computed footer, here 1.5 plus a
  // null.
  EXPECT_EQ(F.At("C4").Value, "1.5");
  EXPECT_EQ(F.At("B4").Value, "2.0");
  const TRows Rows = LibreOfficeRows(Dir, File);
  EXPECT_EQ(Rows, (TRows{{"ID", "NAME", "AMOUNT"}, {"1", "=1+2", "1.5"}, {"2", "b", ""}, {"", "2", "1.5"}}));
  // The workbook's footer formulas, once computed, must give the same rows as the stored values
  // above.
  EXPECT_EQ(LibreOfficeRows(Dir, ThroughWorkbook(Dir, "workbook")),
            (TRows{{"ID", "NAME", "AMOUNT"}, {"1", "=1+2", "1.5"}, {"2", "b", ""}, {"", "2", "1.5"}}));

  Records({});
  Grid->SetFooterRowCount(0);
  // With records, footer and titles all gone, nothing is left that could produce a cell.
  Grid->SetOptions(Grid->Options() - dgTitles);
  const String Empty = StringBuilt(Dir, "empty");
  EXPECT_TRUE(ReadWithOpenpyxl(Dir, Empty).Cells.empty());
  const TRows EmptyRows = LibreOfficeRows(Dir, Empty);
  // An empty sheet may arrive as no rows at all or as one row without fields; both are accepted.
  EXPECT_TRUE(EmptyRows.empty() || EmptyRows == TRows{{}});
}

}  // namespace
}  // namespace vx::test
