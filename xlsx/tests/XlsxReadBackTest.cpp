// The reader against its producers: the library's own writer (every file it
// writes reads back into an equal model), openpyxl and LibreOffice (made in
// every run), and the small files kept in testdata/xlsx.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/rtl/DateUtils.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/StrUtils.h"
#include "xlsx/XlsFileReadersVx.h"
#include "xlsx/tests/XlsxReaderTestHelpers.h"
#include "xlsx/tests/XlsxTestHelpers.h"

namespace vx {
namespace {

// A cell's value as comparable text: its kind and its content.
String ValueText(const Variant& V) {
  // Values compare by kind and content, not by the exact Variant type, so an Integer 42 that comes
  // back as a Double still gives "num:42" on both sides. Empty and null likewise share one text.
  switch (V.VType()) {
    case varEmpty:
    case varNull: return "empty";
    case varBoolean: return V.AsBoolean() ? "bool:1" : "bool:0";
    case varDate: {
      char buf[64];
      // Nine decimals of a day are steps of about 0.09 milliseconds, so smaller differences in the
      // time of day do not show.
      std::snprintf(buf, sizeof buf, "date:%.9f", V.AsDouble());
      return buf;
    }
    case varSmallint: case varInteger: case varShortInt: case varByte: case varWord: case varLongWord:
    case varInt64: case varSingle: case varDouble: case varCurrency: {
      char buf[64];
      // Fifteen significant digits hide rounding in the last bits of a double; -2.5e-7 prints as
      // "num:-2.5e-07".
      std::snprintf(buf, sizeof buf, "num:%.15g", V.AsDouble());
      return buf;
    }
    default: return "text:" + V.AsString();
  }
}

// A line that is not drawn prints as "-" whatever colour it holds, so its colour cannot make two
// styles differ.
String LineText(const TXlsFileStyleLineVx* L) {
  return L->Style() == clsNoneVx ? String("-") : IntToStr(Integer(L->Style())) + "/" + IntToStr(Integer(L->Color()));
}

// The style is spelled out by content and its index left out, so two workbooks may number equal
// styles differently and still compare equal.
String StyleText(const TXlsFileCellStyle* S) {
  const TXlsFileStyleFont* f = S->Font();
  const TXlsFileStyleFill* fi = S->Fill();
  const TXlsFileStyleLinesVx* b = S->Border();
  return S->NumberFormat()->FormatStr() + "|" + f->Name() + "/" + IntToStr(f->Size()) + "/" +
         IntToStr(Integer(f->Color())) + "/" + (f->IsBold() ? "b" : "") + (f->IsItalic() ? "i" : "") +
         (f->IsUnderline() ? "u" : "") + "|" + IntToStr(Integer(fi->PatternType())) + "/" +
         IntToStr(Integer(fi->Color())) + "/" + IntToStr(Integer(fi->PatternColor())) + "|" + LineText(b->Left()) +
         "," + LineText(b->Right()) + "," + LineText(b->Top()) + "," + LineText(b->Bottom()) + "," +
         LineText(b->DiagonalDown()) + "," + LineText(b->DiagonalUp()) + "|" + IntToStr(Integer(S->HorzAlign())) +
         IntToStr(Integer(S->VertAlign())) + (S->WrapText() ? "w" : "") + "/" + IntToStr(S->Rotation()) + "/" +
         IntToStr(S->Indent()) + "/" + IntToStr(Integer(S->CharsFlowDirection()));
}

// Everything of a worksheet that the file format carries, as lines of text.
std::vector<String> SheetText(TXlsWorksheetVx* Ws, Integer Cols, Integer Rows) {
  // One entry per item lets a failed comparison point at the cell, column or row that differs.
  // Only columns below Cols and rows below Rows are looked at, so both must reach past everything
  // a test sets.
  std::vector<String> r;
  r.push_back("name " + Ws->Name());
  for (Integer row = 0; row < Rows; ++row)
    for (Integer col = 0; col < Cols; ++col) {
      const TXlsFileCellVx* c = Ws->FindCell(col, row);
      if (!c) continue;
      // A cell with no value, no formula, style 0 and no merge counts the same as an absent one,
      // since one workbook may hold it and the other not. The test on VType() relies on varEmpty
      // and varNull being the two lowest type codes. A cell that has only a style is kept.
      if (c->Value().VType() <= varNull && c->Formula().empty() && c->Style()->Index() == 0 && !c->IsMergeAnchor())
        continue;
      // Rows count from 0 in the model and from 1 in the printed name, so column 0, row 4 appears
      // as A5.
      r.push_back(ZEGetA1ByCol(col) + IntToStr(row + 1) + " " + ValueText(c->Value()) + " f=" + c->Formula() +
                  " s=" + StyleText(c->Style()) + " m=" + IntToStr(c->MergeColCount()) + "x" +
                  IntToStr(c->MergeRowCount()));
    }
  for (Integer col = 0; col < Cols; ++col)
    if (Ws->Columns()->ColumnIsCreated(col)) {
      const TXlsFileColumnVx* c = Ws->Columns()->GetColumn(col);
      // A column of the defaults is as good as none.
      if (c->Visible() && c->OutlineLevel() == 0 && std::abs(c->Width() - 8.43) < 1e-9) continue;
      char buf[64];
      std::snprintf(buf, sizeof buf, "%.6f", c->Width());
      r.push_back("col " + IntToStr(col) + " " + buf + (c->Visible() ? "" : " hidden") + " level " +
                  IntToStr(c->OutlineLevel()));
    }
  for (Integer row = 0; row < Rows; ++row)
    if (Ws->Rows()->RowIsCreated(row)) {
      const TXlsFileRowVx* rw = Ws->Rows()->GetRow(row);
      // As with columns, a created row that has no height of its own, is visible and has outline
      // level 0 is treated as absent.
      if (!rw->HeightHasValue() && rw->Visible() && rw->OutlineLevel() == 0) continue;
      r.push_back("row " + IntToStr(row) + " " + (rw->HeightHasValue() ? FloatToStr(rw->Height()) : "-") +
                  (rw->Visible() ? "" : " hidden") + " level " + IntToStr(rw->OutlineLevel()));
    }
  TXlsFileWorksheetPrintParamsVx* pp = Ws->PrintParams();
  // From here on the lines do not depend on content: a blank sheet still yields its name, panes,
  // filter and print lines.
  r.push_back("panes " + IntToStr(Ws->FrozenColCount()) + "," + IntToStr(Ws->FrozenRowCount()) + " zoom " +
              IntToStr(Ws->ZoomScale()) + " tab " + IntToStr(Integer(Ws->TabColor())));
  r.push_back("filter " + IntToStr(Ws->AutoFilterRange()->FromCol()) + "," + IntToStr(Ws->AutoFilterRange()->ToCol()) +
              "," + IntToStr(Ws->AutoFilterRange()->FromRow()) + "," + IntToStr(Ws->AutoFilterRange()->ToRow()));
  r.push_back("print " + FloatToStr(pp->PageMargins()->Left()) + "," + FloatToStr(pp->PageMargins()->Top()) + "," +
              FloatToStr(pp->PageMargins()->Footer()) + " scale " + IntToStr(pp->Scale()) + " mode " +
              IntToStr(Integer(pp->ScalingMode())) + " fit " + IntToStr(pp->FitToPagesWide()) + "x" +
              IntToStr(pp->FitToPagesTall()) + " orient " + IntToStr(Integer(pp->Orientation())) + " centred " +
              (pp->HorizontalCentered() ? "h" : "") + (pp->VerticalCentered() ? "v" : "") + " header " +
              pp->PageHeader() + " footer " + pp->PageFooter());
  return r;
}

// Fills a workbook in memory, saves it, loads the file into a second workbook and compares both as
// text. The first workbook serves as the expected value, so a feature added here is checked only
// if SheetText prints it.
TEST(XlsxReadBack, EveryWrittenFeatureReadsBackEqual) {
  TXlsMemFileVx file;
  TXlsWorksheetVx* ws = Sheet(file);
  ws->GetCell(0, 0)->SetValue(Variant(String("text")));
  ws->GetCell(1, 0)->SetValue(Variant(42));
  ws->GetCell(2, 0)->SetValue(Variant(-2.5e-7));
  ws->GetCell(3, 0)->SetValue(Variant(true));
  ws->GetCell(4, 0)->SetValue(Variant(false));
  // Dates on both sides of 1 March 1900, and before 1900.
  const TDateTime dates[] = {EncodeDate(2024, 2, 29) + 0.75, EncodeDate(1900, 3, 1), EncodeDate(1900, 2, 28),
                             EncodeDate(1900, 1, 1), EncodeDate(1899, 12, 31), EncodeDate(1850, 6, 1) + 0.5};
  // The format's 1900 date system counts a 29 February 1900 that never was, so 28 February is day
  // 59 in the file but 60 in TDateTime, while 1 March is 61 in both. The bound of 6 must match the
  // length of the array.
  for (Integer i = 0; i < 6; ++i) ws->GetCell(i, 1)->SetValue(VarFromDateTime(dates[i]));
  // XML turns a bare carriage return into a line feed, and the format reads _x0041_ as an escape
  // for "A". Both must therefore be escaped on writing to come back as they were; the control
  // character 1 cannot stand in XML at all.
  ws->GetCell(0, 2)->SetValue(Variant(String("line\nbreak\r\x01_x0041_ & <tag>")));
  // These characters take two, three and four bytes in UTF-8; the last lies outside the 16-bit
  // range.
  ws->GetCell(1, 2)->SetValue(Variant(String("Grüße ✓ 𝄞")));
  ws->GetCell(2, 2)->SetValue(Variant(3.0));
  // The cell keeps the value 3 beside the formula, and SheetText prints both, so losing either one
  // fails the test.
  ws->GetCell(2, 2)->SetFormula("SUM(A1:B1)&\"_x0007_\"");
  {
    auto range = ws->GetCellsRange(0, 4, 2, 5);
    range->GetFont()->SetName("Arial");
    range->GetFont()->SetSize(14);
    range->GetFont()->SetColor(Rgb(200, 10, 10));
    range->GetFont()->SetIsBold(true);
    range->GetFill()->SetColor(Rgb(0, 176, 80));
    range->GetFill()->SetPatternType(fptSolidVx);
    // Set, because the writer has no way to write a pattern colour of none.
    range->GetFill()->SetPatternColor(Rgb(255, 255, 255));
    // Three sides get three different line styles and the others none, so sides swapped on writing
    // or reading show up in the text.
    range->GetBorder()->Left()->SetStyle(clsThinVx);
    range->GetBorder()->Left()->SetColor(Rgb(0, 0, 255));
    range->GetBorder()->Bottom()->SetStyle(clsDoubleVx);
    range->GetBorder()->DiagonalUp()->SetStyle(clsDashedVx);
    range->SetHorzAlign(chaCenterVx);
    range->SetVertAlign(cvaTopVx);
    range->SetWrapText(true);
    range->SetNumberFormat("#,##0.00");
    range->ApplyChages();
  }
  // Only A5 of the styled block A5:C6 gets a value; the other five cells carry nothing but their
  // style.
  ws->GetCell(0, 4)->SetValue(Variant(1234.5));
  // The file stores downward angles as 90 plus the angle, so -30 travels as 120 and has to be
  // turned back on reading. 45 and 90 are stored as they are.
  for (auto [col, rotation] : {std::pair{3, 45}, {4, -30}, {5, 90}}) {
    auto range = ws->GetCellsRange(col, 4, col, 4);
    range->SetRotation(rotation);
    range->SetIndent(1);
    range->ApplyChages();
  }
  {
    auto range = ws->GetCellsRange(6, 4, 6, 4);
    range->SetCharsFlowDirection(chfdVerticalVx);
    // The bracket form names a built-in format by its number; 14 is a date format, which suits the
    // date set below.
    range->SetNumberFormat("[14]");
    range->ApplyChages();
    ws->GetCell(6, 4)->SetValue(VarFromDateTime(45000.0));
  }
  // Three columns by two rows, anchored at B8. The text goes into the anchor cell.
  ws->MergeCell(1, 7, 3, 2);
  ws->GetCell(1, 7)->SetValue(Variant(String("merged")));
  // Each of these columns and rows departs from the defaults in a single property, so SheetText
  // lists it for that reason alone, and losing the property drops or changes its line.
  ws->Columns()->GetColumn(0)->SetWidth(20);
  ws->Columns()->GetColumn(3)->SetVisible(false);
  ws->Columns()->GetColumn(4)->SetOutlineLevel(1);
  ws->Rows()->GetRow(1)->SetHeight(30);
  ws->Rows()->GetRow(3)->SetVisible(false);
  ws->Rows()->GetRow(5)->SetOutlineLevel(2);
  ws->SetFrozenColCount(1);
  ws->SetFrozenRowCount(2);
  ws->SetZoomScale(85);
  ws->SetTabColor(Rgb(255, 128, 0));
  // Only the far corner is set. The near corner keeps its initial values, and all four are
  // compared.
  ws->AutoFilterRange()->SetToCol(3);
  ws->AutoFilterRange()->SetToRow(9);
  TXlsFileWorksheetPrintParamsVx* pp = ws->PrintParams();
  pp->PageMargins()->SetLeft(0.5);
  pp->PageMargins()->SetTop(1.25);
  pp->PageMargins()->SetFooter(0.2);
  pp->SetScale(80);
  pp->SetOrientation(poLandscape);
  pp->SetHorizontalCentered(true);
  pp->SetPageHeader("&CTitle");
  pp->SetPageFooter("Page &P");
  TXlsWorksheetVx* second = file.Workbook()->AddWorksheet("Second sheet");
  // The only cell is C4, so the rows and columns before it are empty and must not shift it.
  second->GetCell(2, 3)->SetValue(Variant(String("far")));
  // A sheet has one scaling mode, and the first sheet already tests a plain scale of 80, so
  // fitting to pages needs a sheet of its own.
  TXlsWorksheetVx* third = file.Workbook()->AddWorksheet("Fit");
  third->PrintParams()->SetScalingMode(fpsmFitToPagesVx);
  // The writer leaves out fitting to one page (or to any number of pages).
  third->PrintParams()->SetFitToPagesWide(2);
  third->PrintParams()->SetFitToPagesTall(3);

  const String path = SaveXlsx(file, "readback");
  TXlsMemFileVx loaded;
  loaded.LoadFromFile(path);
  // Removed before the first assertion, so that a failure does not leave the file behind.
  std::remove(path.c_str());
  // Asserted rather than expected, because the loop below indexes three sheets.
  ASSERT_EQ(loaded.Workbook()->WorksheetCount(), 3);
  for (Integer i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // Twelve by twelve covers every cell, column and row set above; the furthest are column 6 and
    // row 8.
    EXPECT_EQ(SheetText(Sheet(loaded, i), 12, 12), SheetText(Sheet(file, i), 12, 12));
  }
}

// ---------------------------------------------------------------------------
// Independent producers

String Quoted(const String& S) { return "'" + S + "'"; }

// The two input files are made once for the whole suite, in static members because SetUpTestSuite
// runs without a test object. A failure there is kept in Problem, which each test asserts to be
// empty before it opens a file.
class XlsxIndependentInput : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id keeps test processes that run at the same time out of each other's directory.
    Dir = ::testing::TempDir() + "vx_xlsx_inputs_" + std::to_string(::getpid());
    OpenpyxlFile = Dir + "/openpyxl.xlsx";
    // LibreOffice keeps the base name of its input, so a separate directory stops the result from
    // replacing the source.
    LibreOfficeFile = Dir + "/lo/openpyxl.xlsx";
    std::system(("rm -rf " + Quoted(Dir) + " && mkdir -p " + Quoted(Dir + "/lo")).c_str());
    const String make = String(VX_XLSX_TEST_PYTHON3) + " " +
                        Quoted(String(VX_XLSX_TEST_SOURCE_DIR) + "/xlsx/tests/make_openpyxl_input.py") + " " +
                        Quoted(OpenpyxlFile) + " > " + Quoted(Dir + "/make.log") + " 2>&1";
    if (std::system(make.c_str()) != 0) {
      // Without this file there is nothing to convert, so the set-up ends here and the message
      // carries the script's own output.
      Problem = "openpyxl could not write the input (" + XlsxReadTextFile(Dir + "/make.log") + ")";
      return;
    }
    // A profile inside the directory keeps this run apart from the user's own LibreOffice profile
    // and from any instance that is using it.
    const String convert = String(VX_XLSX_TEST_SOFFICE) + " -env:UserInstallation=file://" + Dir +
                           "/profile --headless --norestore --convert-to xlsx --outdir " + Quoted(Dir + "/lo") +
                           " " + Quoted(OpenpyxlFile) + " > " + Quoted(Dir + "/lo.log") + " 2>&1";
    // An exit status of 0 is not enough: the converted file must also exist and have content.
    if (std::system(convert.c_str()) != 0 || XlsxReadTextFile(LibreOfficeFile).empty())
      Problem = "LibreOffice could not convert the input (" + XlsxReadTextFile(Dir + "/lo.log") + ")";
  }
  static void TearDownTestSuite() { std::system(("rm -rf " + Quoted(Dir)).c_str()); }

  // The values and layout that make_openpyxl_input.py sets.
  static void CheckCommonContent(TXlsMemFileVx& File) {
    // A failed assertion leaves this function only, not the test that called it.
    ASSERT_EQ(File.Workbook()->WorksheetCount(), 2);
    TXlsWorksheetVx* ws = Sheet(File);
    EXPECT_EQ(ws->Name(), "Data");
    EXPECT_EQ(Sheet(File, 1)->GetCell(0, 0)->Value().AsString(), "second sheet");
    EXPECT_EQ(ws->GetCell(0, 0)->Value().AsString(), "text");
    // Two cells with the same text; producers that use the shared string table store it once and
    // refer to it twice.
    EXPECT_EQ(ws->GetCell(0, 1)->Value().AsString(), "text");
    EXPECT_EQ(ws->GetCell(1, 0)->Value().AsDouble(), 42.0);
    EXPECT_EQ(ws->GetCell(2, 0)->Value().AsDouble(), 2.5);
    EXPECT_EQ(ValueText(ws->GetCell(3, 0)->Value()), "bool:1");
    EXPECT_EQ(ValueText(ws->GetCell(4, 0)->Value()), "bool:0");
    EXPECT_EQ(ws->GetCell(5, 0)->Value().VType(), varDate);
    // 13.5 / 24 is 13:30 as a fraction of a day, 0.5625. The tolerance of 1e-6 day is just under a
    // tenth of a second.
    EXPECT_NEAR(ws->GetCell(5, 0)->Value().AsDouble(), EncodeDate(2024, 2, 29) + 13.5 / 24, 1e-6);
    EXPECT_EQ(ws->GetCell(6, 0)->Value().VType(), varDate);
    // A date before 1 March 1900: its day number is 15 in the file's date system and 16 in
    // TDateTime.
    EXPECT_EQ(ws->GetCell(6, 0)->Value().AsDouble(), EncodeDate(1900, 1, 15));
    EXPECT_EQ(ws->GetCell(7, 0)->Formula(), "B1*2");
    // Built in (4) for openpyxl, a format of its own for LibreOffice.
    const String format = ws->GetCell(1, 1)->Style()->NumberFormat()->FormatStr();
    EXPECT_TRUE(format == "[4]" || format == "#,##0.00") << format;
    EXPECT_EQ(ws->GetCell(1, 1)->Value().AsDouble(), 1234.5);
    const TXlsFileCellStyle* s = ws->GetCell(0, 2)->Style();
    EXPECT_EQ(s->Font()->Name(), "Arial");
    EXPECT_EQ(s->Font()->Size(), 14);
    EXPECT_TRUE(s->Font()->IsBold());
    EXPECT_TRUE(s->Font()->IsItalic());
    EXPECT_EQ(s->Font()->Color(), Rgb(255, 0, 0));
    EXPECT_EQ(s->Fill()->PatternType(), fptSolidVx);
    EXPECT_EQ(s->Fill()->Color(), Rgb(0, 176, 80));
    EXPECT_EQ(s->Border()->Left()->Style(), clsThinVx);
    EXPECT_EQ(s->Border()->Left()->Color(), Rgb(0, 0, 255));
    EXPECT_EQ(s->Border()->Bottom()->Style(), clsDoubleVx);
    EXPECT_EQ(s->HorzAlign(), chaCenterVx);
    EXPECT_EQ(s->VertAlign(), cvaTopVx);
    EXPECT_TRUE(s->WrapText());
    EXPECT_EQ(ws->GetCell(1, 2)->Style()->Rotation(), 45);
    EXPECT_EQ(ws->GetCell(0, 4)->Value().AsString(), "after a gap");
    EXPECT_EQ(ws->GetCell(2, 3)->Value().AsString(), "merged");
    EXPECT_EQ(ws->GetCell(2, 3)->MergeColCount(), 3);
    EXPECT_EQ(ws->GetCell(2, 3)->MergeRowCount(), 2);
    EXPECT_NEAR(ws->Columns()->GetColumn(0)->Width(), 20 - 0.7109375, 1e-9);
    // The visible neighbours of the hidden column and row show that hiding does not spread to the
    // one before.
    EXPECT_FALSE(ws->Columns()->GetColumn(3)->Visible());
    EXPECT_TRUE(ws->Columns()->GetColumn(2)->Visible());
    EXPECT_FALSE(ws->Rows()->GetRow(3)->Visible());
    EXPECT_TRUE(ws->Rows()->GetRow(2)->Visible());
    EXPECT_EQ(ws->Rows()->GetRow(1)->Height(), 30);
  }

  static String Dir, OpenpyxlFile, LibreOfficeFile, Problem;
};

String XlsxIndependentInput::Dir, XlsxIndependentInput::OpenpyxlFile, XlsxIndependentInput::LibreOfficeFile,
    XlsxIndependentInput::Problem;

TEST_F(XlsxIndependentInput, OpenpyxlWorkbook) {
  ASSERT_EQ(Problem, "");
  TXlsMemFileVx file;
  file.LoadFromFile(OpenpyxlFile);
  CheckCommonContent(file);
  // Frozen panes are checked for this file alone; CheckCommonContent does not look at them.
  EXPECT_EQ(Sheet(file)->FrozenColCount(), 1);
  EXPECT_EQ(Sheet(file)->FrozenRowCount(), 1);
}

TEST_F(XlsxIndependentInput, TheSameWorkbookSavedByLibreOffice) {
  ASSERT_EQ(Problem, "");
  TXlsMemFileVx file;
  file.LoadFromFile(LibreOfficeFile);
  CheckCommonContent(file);
}

// These files come from the source tree, so the reader meets other producers' output even where
// Python or LibreOffice cannot run.
TEST(XlsxKeptInputs, SmallFilesOfOtherProducers) {
  for (const char* name : {"openpyxl.xlsx", "libreoffice.xlsx"}) {
    SCOPED_TRACE(name);
    TXlsMemFileVx file;
    file.LoadFromFile(String(VX_XLSX_TEST_SOURCE_DIR) + "/testdata/xlsx/" + name);
    ASSERT_EQ(file.Workbook()->WorksheetCount(), 2);
    EXPECT_EQ(Sheet(file)->GetCell(1, 0)->Value().AsDouble(), 42.0);
    EXPECT_EQ(Sheet(file)->GetCell(2, 3)->MergeColCount(), 3);
  }
}

}  // namespace
}  // namespace vx
