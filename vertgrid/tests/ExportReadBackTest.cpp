// The vertical grid's XML Spreadsheet and XLSX files read back by
// LibreOffice and openpyxl, with a locale that writes numbers with a comma.
#include <gtest/gtest.h>

#include <string>

#include "impexp/tests/ReadBackSupport.h"
#include "impexp/tests/XlsxReadBackSupport.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Streams.h"
#include "vertgrid/DBVertGridVxImpExp.h"
#include "vertgrid/DBVertGridVxXMLSpreadsheetExp.h"
#include "vertgrid/tests/VertGridTestSupport.h"

namespace vx::test {
namespace {

// Exports a bound grid while FormatSettings asks for a decimal comma, then has other programs read
// the file and compares the cells they find. SetUp saves the shared settings before changing them
// and TearDown puts them back, so the separators do not leak into later tests. Both tests expect
// 2.5 with a point, which shows that the comma stays out of the file.
class VertGridReadBackTest : public VertGridFixture {
 protected:
  void SetUp() override {
    VertGridFixture::SetUp();
    BindWithRows();
    SetOption(dgvhLabelCol, true);
    Saved = FormatSettings();
    FormatSettings().DecimalSeparator = U',';
    FormatSettings().ThousandSeparator = U'.';
  }
  void TearDown() override {
    FormatSettings() = Saved;
    VertGridFixture::TearDown();
  }
  TFormatSettings Saved;
  readback::TReadBackDir Dir{"vertgrid"};
};

TEST_F(VertGridReadBackTest, LibreOfficeReadsTheXmlSpreadsheetOfEveryRow) {
  const String File = Dir.File("all.xml");
  {
    // The stream has its own block, so it is destroyed before LibreOffice opens the file.
    TFileStream S(File, fmCreate);
    DBVertGridVx_ExportToStreamAsXMLSpreadsheet(Grid, &S, {xmlssColoredVx}, true);
  }
  const readback::TRows Expected = {{"ID", "7"}, {"NAME", "abc"}, {"AMOUNT", "2.5"}, {"NOTE", "memo text"}};
  EXPECT_EQ(readback::SofficeCsvRows(Dir, File, "MS Excel 2003 XML"), Expected);
}

TEST_F(VertGridReadBackTest, OpenpyxlAndLibreOfficeReadTheXlsxFile) {
  // Only rows 1 and 2 are selected, yet four rows are expected below: this export does not narrow
  // itself to the selection.
  Grid->Selection()->SetRangeSelection(1, 2);
  const String File = Dir.File("grid.xlsx");
  ExportDBVertGridVxToXlsx(Grid, File);
  const TSheetFacts F = ReadWithOpenpyxl(Dir, File);
  EXPECT_EQ(F.At("A1").Value, "ID");
  // The kind is checked too, since a 7 stored as text would have the same value text.
  EXPECT_EQ(F.At("B1").Kind, "number");
  EXPECT_DOUBLE_EQ(std::stod(F.At("B1").Value), 7.0);
  EXPECT_DOUBLE_EQ(std::stod(F.At("B3").Value), 2.5);
  EXPECT_EQ(F.At("A4").Value, "NOTE");
  EXPECT_EQ(F.At("B4").Value, "memo text");
  const readback::TRows Expected = {{"ID", "7"}, {"NAME", "abc"}, {"AMOUNT", "2.5"}, {"NOTE", "memo text"}};
  EXPECT_EQ(readback::SofficeCsvRows(Dir, File, String()), Expected);
}

}  // namespace
}  // namespace vx::test
