// The export through the spreadsheet application with a real application:
// LibreOffice Calc behind the program identifier, driven through UNO. The
// workbook it saves is read back by openpyxl.

#include <gtest/gtest.h>

#include "impexp/DBGridVxImpExp.h"
#include "impexp/tests/XlsMemFileExportTestSupport.h"
#include "impexp/tests/XlsxReadBackSupport.h"
#include "platform/vcl/Graphics.h"
#include "platform/win/OleAuto.h"

namespace vx::test {
namespace {

class OleXlsLibreOfficeTest : public SpreadsheetExportFixture {
 protected:
  void SetUp() override {
    SpreadsheetExportFixture::SetUp();
    Registration = std::make_unique<TOleServerRegistration>(DBGridVxOleExcelProgID, LibreOfficeCalcOleServerFactory());
  }
  void TearDown() override {
    Registration.reset();
    SpreadsheetExportFixture::TearDown();
  }
  std::unique_ptr<TOleServerRegistration> Registration;
};

TEST_F(OleXlsLibreOfficeTest, AnExportedGridReadsBackWithItsTextsNumbersAndFooter) {
  Records({{Variant(1), Variant("007"), Variant(1.5)},
           {Variant(2), Variant("=1+2"), Null()},
           {Variant(3), Variant("'quoted"), Variant(4.0)}});
  Grid->SetFooterRowCount(1);
  Col(2)->UsedFooter(0)->SetValueType(fvtSum);
  const readback::TReadBackDir Dir("olexls_lo");
  const String File = Dir.File("grid.xlsx");
  {
    const Variant App = ExportDBGridVxToOleExcel(Grid, {oxlsColoredVx}, true);
    ASSERT_TRUE(VarIsDispatch(App));
    EXPECT_TRUE(OlePropertyGet(App, "Visible").AsBoolean());
    OleProcedure(OlePropertyGet(App, "ActiveWorkbook"), "SaveAs", {File});
    OleProcedure(App, "Quit");
  }
  const TSheetFacts F = ReadWithOpenpyxl(Dir, File);
  struct TExpected {
    const char* Ref;
    const char* Kind;
    const char* Value;
  };
  const TExpected Cells[] = {
      {"A1", "text", "ID"},       {"B1", "text", "NAME"},   {"C1", "text", "AMOUNT"},
      {"A2", "number", "1.0"},    {"B2", "text", "007"},    {"C2", "number", "1.5"},
      {"B3", "text", "=1+2"},     {"C3", "empty", ""},      {"B4", "text", "'quoted"},
      {"A4", "number", "3.0"},    {"C5", "number", "5.5"},
  };
  for (const TExpected& E : Cells) {
    EXPECT_EQ(F.At(E.Ref).Kind, E.Kind) << E.Ref;
    EXPECT_EQ(F.At(E.Ref).Value, E.Value) << E.Ref;
  }
}

// Merged multi-level titles and coloured cells reach the saved workbook.
TEST_F(OleXlsLibreOfficeTest, MergedTitlesAndColouredCellsReachTheWorkbook) {
  ThreeRecords();
  const char* Captions[] = {"Key", "Group|Name", "Group|Amount"};
  for (Integer I = 0; I < 3; ++I) Col(I)->Title()->SetCaption(Captions[I]);
  Grid->TitleParams()->SetMultiTitle(true);
  Grid->HeadTree()->CreateFieldTree(Grid);
  ASSERT_TRUE(Grid->IsUseMultiTitle());
  Grid->SetOnGetCellParams([](TObject*, TColumnVx* Column, TFont*, TColor& Background, TGridDrawState) {
    if (Column->FieldName() == "NAME" && Column->Field()->AsString() == "b") Background = clRed;
  });
  const readback::TReadBackDir Dir("olexls_lo_titles");
  const String File = Dir.File("titles.xlsx");
  {
    const Variant App = ExportDBGridVxToOleExcel(Grid, {oxlsColoredVx}, true);
    OleProcedure(OlePropertyGet(App, "ActiveWorkbook"), "SaveAs", {File});
  }
  const TSheetFacts F = ReadWithOpenpyxl(Dir, File);
  EXPECT_EQ(F.Merged, (std::vector<String>{"A1:A2", "B1:C1"}));
  EXPECT_EQ(F.At("A1").Value, "Key");
  EXPECT_EQ(F.At("B1").Value, "Group");
  EXPECT_EQ(F.At("C2").Value, "Amount");
  EXPECT_EQ(F.At("B4").Value, "b");
  EXPECT_EQ(F.At("B4").Pattern, "solid");
  EXPECT_EQ(F.At("B4").Rgb.substr(2), "FF0000");
  EXPECT_EQ(F.At("B3").Pattern, "-");  // the grid's own colour is left alone
}

// The exporter's own file routine: the application saves the workbook and
// stays open until its last reference goes.
TEST_F(OleXlsLibreOfficeTest, ExportToFileSavesTheWorkbookThroughTheApplication) {
  ThreeRecords();
  const readback::TReadBackDir Dir("olexls_lo_file");
  const String File = Dir.File("file.xlsx");
  {
    TDBGridVxExportAsOLEXLS E;
    E.SetDBGridVx(Grid);
    E.ExportToFile(File, true);
  }
  const TSheetFacts F = ReadWithOpenpyxl(Dir, File);
  EXPECT_EQ(F.At("B3").Value, "b");
  EXPECT_EQ(F.At("C4").Value, "4.0");
}

}  // namespace
}  // namespace vx::test
