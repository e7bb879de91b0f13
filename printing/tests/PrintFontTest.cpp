// Text on paper keeps its size in points: a screen font taken onto the
// printer's canvas keeps the printer's resolution; page headers, footers,
// the texts around a grid and a rich edit's pages print at their rich
// text's sizes; the text a graphic cell shows in place of its picture
// prints at the grid font's size.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "dbctrls/DBCtrlsVx.h"
#include "foundation/VexorVCL.h"
#include "platform/rtl/tests/TestDir.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/RefDataSet.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Printers.h"
#include "platform/vcl/tests/FormTearDownSupport.h"
#include "printing/PrintUtilsVx.h"
#include "printing/PrntsVx.h"
#include "printing/tests/PrintFontCheck.h"
#include "printing/tests/PrintServiceTestSupport.h"
#include "vertgrid/DBVertGridsVx.h"

namespace vx::test {
namespace {

// ---- the font copy itself ----

struct TAssignCase {
  // Size is in points, the other two in pixels per inch. With {600, 96, 9} the source is 12 pixels
  // high (9 * 96 / 72) and the copy has to be 75 (9 * 600 / 72).
  Integer DestPPI, SourcePPI, Size;
};

class AssignFontKeepingResolutionTest : public ::testing::TestWithParam<TAssignCase> {};

TEST_P(AssignFontKeepingResolutionTest, TheCopyKeepsTheTargetsResolutionAndTheSourcesPointSize) {
  const TAssignCase& C = GetParam();
  TFont Source, Dest;
  Source.SetPixelsPerInch(C.SourcePPI);
  Source.SetName("Serif");
  Source.SetSize(C.Size);
  Source.SetStyle(TFontStyles{fsBold, fsItalic});
  Source.SetColor(clRed);
  Dest.SetPixelsPerInch(C.DestPPI);
  // A size that no case uses, so the size check below can't pass on a font that kept its own.
  Dest.SetSize(5);
  AssignFontKeepingResolution(&Dest, &Source);
  // Resolution and size are checked together, as either alone could hold for a wrong copy: 12
  // pixels carried over to 600 per inch would be 1.44 points, not 9.
  EXPECT_EQ(Dest.PixelsPerInch(), C.DestPPI);
  EXPECT_EQ(Dest.Size(), C.Size);
  // The pixel height follows the target's resolution.
  EXPECT_NEAR(std::abs(Dest.Height()), C.Size * C.DestPPI / 72.0, 1.0);
  EXPECT_EQ(Dest.Name(), "Serif");
  EXPECT_TRUE(Dest.Style() == (TFontStyles{fsBold, fsItalic}));
  EXPECT_EQ(Dest.Color(), clRed);
  // The source is left alone.
  EXPECT_EQ(Source.PixelsPerInch(), C.SourcePPI);
  EXPECT_EQ(Source.Size(), C.Size);
}

// The copy runs towards the finer resolution, towards the coarser one (600 to 96) and between
// equal ones, where the height must not change either.
INSTANTIATE_TEST_SUITE_P(Resolutions, AssignFontKeepingResolutionTest,
                         ::testing::Values(TAssignCase{600, 96, 9}, TAssignCase{600, 96, 14},
                                           TAssignCase{300, 96, 12}, TAssignCase{96, 600, 10},
                                           TAssignCase{96, 96, 11}));

// ---- page headers and footers, texts before and after the grid ----

String SizedRtf(const char* Text, Integer Points) {
  // \fs counts half points, hence the doubling: 18 points become \fs36. Text goes in unescaped, so
  // it must hold no braces or backslashes.
  return String("{\\rtf1{\\fonttbl{\\f0 Sans;}}\\f0\\fs") + IntToStr(Points * 2) + " " + Text + "\\par}";
}

class PrintFontAroundTheGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The output file name outlives the test, so the old one is kept here and put back in
    // TearDown, while Dir still exists.
    FSavedFile = PrinterOutputFileName();
    SetPrinterOutputFileName(Dir.File("around.pdf"));
  }
  void TearDown() override { SetPrinterOutputFileName(FSavedFile); }
  TTestDir Dir;

 private:
  String FSavedFile;
};

TEST_F(PrintFontAroundTheGridTest, HeadersFootersAndTextsAroundTheGridPrintAtTheirPointSize) {
  struct TPlace {
    const char* Word;
    Integer Points;
    std::function<void(TTestGridPrintService*, const String&)> Set;
  };
  // Each place has its own word and its own size, so a word found on the page tells which place
  // printed it. The words hold no spaces, because FindWord compares whole words.
  const TPlace Places[] = {
      {"Headleft", 18, [](TTestGridPrintService* S, const String& T) { S->PageHeader()->SetLeftText(T); }},
      {"Footright", 14, [](TTestGridPrintService* S, const String& T) { S->PageFooter()->SetRightText(T); }},
      {"Footcentre", 10, [](TTestGridPrintService* S, const String& T) { S->PageFooter()->SetCenterText(T); }},
      {"Beforegrid", 16, [](TTestGridPrintService* S, const String& T) { S->SetTextBeforeContent(T); }},
      {"Aftergrid", 12, [](TTestGridPrintService* S, const String& T) { S->SetTextAfterContent(T); }},
  };
  TTestGridPrintService S(nullptr);
  S.Widths = {400};
  S.Heights = {100};
  for (const TPlace& P : Places) P.Set(&S, SizedRtf(P.Word, P.Points));
  // One run prints all five texts, so every place is set before it.
  S.PrintTo(VirtualPrinter());
  // No page is given, so the words of all pages are searched and the text after the grid may fall
  // on any of them.
  const std::vector<pdfcheck::TWordBox> Words = pdfcheck::WordBoxes(std::string(Dir.File("around.pdf")));
  for (const TPlace& P : Places) {
    SCOPED_TRACE(P.Word);
    EXPECT_TRUE(pdfcheck::PrintsAtPointSize(pdfcheck::FindWord(Words, P.Word), P.Points));
  }
}

TEST_F(PrintFontAroundTheGridTest, APlainTextHeaderPrintsAtTheRichTextsDefaultSize) {
  TTestGridPrintService S(nullptr);
  S.Widths = {400};
  S.Heights = {100};
  S.PageHeader()->SetCenterText("Plainheader");
  S.PrintTo(VirtualPrinter());
  const std::vector<pdfcheck::TWordBox> Words = pdfcheck::WordBoxes(std::string(Dir.File("around.pdf")));
  // The expected size is asked of a new service rich text, not written as a number, so the test
  // holds when that default changes.
  EXPECT_TRUE(pdfcheck::PrintsAtPointSize(pdfcheck::FindWord(Words, "Plainheader"),
                                          CreateServiceRichText()->Font()->Size()));
}

TEST_F(PrintFontAroundTheGridTest, ARichEditPrintsItsTextAtItsPointSizes) {
  std::unique_ptr<TDBRichEditVx> Edit(CreateHiddenRichEditVx());
  // \fs44 and \fs20 are 22 and 10 points. Two sizes in one text show that each run of text keeps
  // its own.
  Edit->SetRtfText("{\\rtf1{\\fonttbl{\\f0 Sans;}}\\f0\\fs44 Large\\par\\fs20 Small\\par}");
  Edit->Print("Sizes");
  const std::vector<pdfcheck::TWordBox> Words = pdfcheck::WordBoxes(std::string(Dir.File("around.pdf")));
  EXPECT_TRUE(pdfcheck::PrintsAtPointSize(pdfcheck::FindWord(Words, "Large"), 22));
  EXPECT_TRUE(pdfcheck::PrintsAtPointSize(pdfcheck::FindWord(Words, "Small"), 10));
}

// ---- the text of a graphic cell that shows no picture ----

class PrintFontGraphicCellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(HeadlessBackend(), nullptr);
    FSavedFile = PrinterOutputFileName();
    Form = new TForm(nullptr, 0);
    Form->SetBounds(100, 100, 500, 400);
    // The form owns the data set, the data source and the grid, so TearDown frees just the form.
    Data = new TRefDataSet(Form);
    Data->FieldDefs()->Add("PIC", ftGraphic);
    // The single record holds a null picture, which makes the cell fall back to the field's type
    // as its text.
    Data->AddRecordValues({Variant()});
    Data->Open();
    Source = new TDataSource(Form);
    Source->SetDataSet(Data);
    Form->Show();
    Grid = new TDBVertGridVx(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(10, 10, 300, 300);
    Grid->SetDataSource(Source);
    // Rows come from the data set's fields, so the open data set is attached first. Its one field
    // gives the one row the test asserts.
    Grid->Rows()->AddAllRows(true);
    TDBVHGridOptions O = Grid->Options();
    O.Exclude(dgvhLabelCol);
    Grid->SetOptions(O);
  }
  void TearDown() override {
    SetPrinterOutputFileName(FSavedFile);
    FreeTestForm(Form);
  }
  TForm* Form = nullptr;
  TRefDataSet* Data = nullptr;
  TDataSource* Source = nullptr;
  TDBVertGridVx* Grid = nullptr;
  TTestDir Dir;

 private:
  String FSavedFile;
};

TEST_F(PrintFontGraphicCellTest, AGraphicCellWithoutPicturesPrintsItsTextAtTheGridFontsSize) {
  ASSERT_EQ(Grid->Rows()->Count(), 1);
  Grid->SetDrawGraphicData(false);
  Grid->Font()->SetSize(16);
  const String Pdf = Dir.File("graphic.pdf");
  SetPrinterOutputFileName(Pdf);
  TVirtualPrinter* P = VirtualPrinter();
  P->BeginDoc();
  // The printer is shared by the tests: a document left open by an exception would still be
  // printing in the next one. Rethrowing lets the test fail with the original error.
  try {
    const Integer Dpi = P->PixelsPerInchY();
    // The cell starts an inch from the top and left and is three inches wide and one high. At 600
    // dots per inch the last argument is 6.25, the printer pixels to one screen pixel.
    Grid->DrawGraphicCell(P->Canvas(), Grid->Rows()->Items(0), TRect(Dpi, Dpi, 4 * Dpi, 2 * Dpi), clWhite, true,
                          Dpi / 96.0);
  } catch (...) {
    P->EndDoc();
    throw;
  }
  // The document is ended before the PDF is read, as the file is complete only then.
  P->EndDoc();
  const std::vector<pdfcheck::TWordBox> Words = pdfcheck::WordBoxes(std::string(Pdf));
  // An empty graphic field shows its type in lower case.
  EXPECT_TRUE(pdfcheck::PrintsAtPointSize(pdfcheck::FindWord(Words, "(graphic)"), 16));
  // The grid's font stays the screen's.
  EXPECT_EQ(Grid->Font()->PixelsPerInch(), Screen()->PixelsPerInch());
}

// What a cell-parameter handler does: it assigns a screen font to the
// printer canvas's font, which then prints at the screen font's size.
TEST_F(PrintFontGraphicCellTest, AScreenFontAssignedToThePrinterCanvasPrintsAtItsPointSize) {
  const String Pdf = Dir.File("assigned.pdf");
  SetPrinterOutputFileName(Pdf);
  TFont ScreenFont;
  ScreenFont.SetSize(18);
  TVirtualPrinter* P = VirtualPrinter();
  P->BeginDoc();
  try {
    // A plain Assign, not AssignFontKeepingResolution: the canvas's font itself has to keep the
    // printer's resolution. At 600 per inch 18 points are 150 pixels; the 24 pixels of a 96 per
    // inch screen would print under 3 points tall.
    P->Canvas()->Font()->Assign(&ScreenFont);
    P->Canvas()->TextOut(P->PixelsPerInchX(), P->PixelsPerInchY(), "Handler");
  } catch (...) {
    P->EndDoc();
    throw;
  }
  P->EndDoc();
  // The check accepts a box from 18 to 22.5 points tall.
  EXPECT_TRUE(pdfcheck::PrintsAtPointSize(pdfcheck::FindWord(pdfcheck::WordBoxes(std::string(Pdf)), "Handler"), 18));
}

}  // namespace
}  // namespace vx::test
