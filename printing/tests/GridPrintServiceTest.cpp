// The grid print service: page columns and rows, fitting to pages, the
// order of the pages, texts before and after the grid, and cell borders on
// paper.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "dbctrls/DBCtrlsVx.h"
#include "platform/rtl/tests/TestDir.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Printers.h"
#include "printing/PrViewVx.h"
#include "printing/PrintUtilsVx.h"
#include "printing/PrntsVx.h"
#include "printing/tests/PrintServiceTestSupport.h"

namespace vx::test {
namespace {

// Drives a grid print service with made-up column widths and row heights, then compares the page
// layout it computed with the cells it recorded while printing. Jobs go either to the preview,
// with a data area of a chosen size, or to a PDF file that is read back. The output file name and
// the installed-printers switch are shared by the process, so each test starts from known values
// and puts them back. A test that reads the PDF has to switch the printers on before it prints.
class GridPrintServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The name is saved before it is replaced; TearDown needs it to hand the next test its old
    // output file.
    FSavedFile = PrinterOutputFileName();
    SetPrinterOutputFileName(Pdf());
    // Tests start with no printer installed and print to the preview; those that need paper switch
    // the printers on themselves.
    SetPrintersInstalled(false);
  }
  void TearDown() override {
    SetPrintersInstalled(true);
    SetPrinterOutputFileName(FSavedFile);
  }
  String Pdf() const { return Dir.File("grid.pdf"); }
  // Pages the job printed.
  Integer PrintCountingPages(TVirtualPrinter* P) {
    // The pages are counted by the event, independently of PageCount, so that a wrong forecast
    // shows up as a difference. The handler holds a reference to this local variable and must be
    // taken off before the method returns.
    Integer Pages = 0;
    Service->SetOnAfterPrintPage([&](TObject*) { ++Pages; });
    Service->PrintTo(P);
    Service->SetOnAfterPrintPage(nullptr);
    return Pages;
  }
  // Declared before the service, so the directory is destroyed after it.
  TTestDir Dir;
  std::unique_ptr<TTestGridPrintService> Service = std::make_unique<TTestGridPrintService>(nullptr);

 private:
  String FSavedFile;
};

TEST_F(GridPrintServiceTest, PageColumnsAndRows) {
  struct TCase {
    const char* Name;
    std::vector<Integer> Widths, Heights;
    // With 0 no handlers are set, and the grid starts at the top of page one.
    Integer BeforeGrid;  // height of data before the grid
    // The index of the first column of each page across and of the first row of each page down.
    // Rows of 40 on a page of 100 give {0, 2}: two rows take 80, a third would need 120.
    std::vector<Integer> StartCols, StartRows;
    // The page count is the number of start columns times the number of start rows; the three wide
    // columns make 3 × 1 pages.
    Integer Pages;
  };
  // Columns and rows are not split. One larger than the page gets a page of its own and the next
  // starts a new one. With 70 used before the grid, row 0 would end at 110, so page one holds no
  // row and the second page starts at row 0 again: {0, 0, 2}. An empty grid still makes one page.
  const TCase Cases[] = {
      {"three columns, one each", {60, 60, 60}, {10}, 0, {0, 1, 2}, {0}, 3},
      {"a column wider than the page", {150}, {10}, 0, {0}, {0}, 1},
      {"wide column then narrow", {150, 40}, {10}, 0, {0, 1}, {0}, 2},
      {"rows of 40", {50}, {40, 40, 40}, 0, {0}, {0, 2}, 2},
      {"data before the grid leaves no room", {50}, {40, 40, 40}, 70, {0}, {0, 0, 2}, 3},
      {"a first row higher than the page", {50}, {150, 40}, 0, {0}, {0, 1}, 2},
      {"a later row higher than the page", {50}, {40, 150, 40}, 0, {0}, {0, 1, 2}, 3},
      {"nothing to print", {}, {}, 0, {0}, {0}, 1},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // A new service for each case, so that neither recorded cells nor event handlers carry over
    // from the case before.
    Service = std::make_unique<TTestGridPrintService>(nullptr);
    SetDataAreaSize(Service.get(), PrinterPreview(), 100, 100);
    Service->Widths = C.Widths;
    Service->Heights = C.Heights;
    if (C.BeforeGrid) {
      // One handler serves both measuring and printing, so the height reserved by the layout is
      // the height used on paper. H is captured by value because the handler is stored in the
      // service and called later, during the print.
      auto Before = [H = C.BeforeGrid](TBaseGridPrintServiceVx*, Integer& OnPage, Integer& Full, bool& Processed) {
        OnPage = H;
        Full += H;
        Processed = true;
      };
      Service->SetOnCalcLayoutDataBeforeGrid(Before);
      Service->SetOnPrintDataBeforeGrid(Before);
    }
    const Integer Printed = PrintCountingPages(PrinterPreview());
    // The expected breaks hold for an area of exactly 100 by 100; if the setup did not take, the
    // case stops here instead of reporting misleading breaks.
    ASSERT_EQ(Service->PhysDataPrintRec().Width(), 100);
    ASSERT_EQ(Service->PhysDataPrintRec().Height(), 100);
    EXPECT_EQ(Service->GetPageStartCols(), C.StartCols);
    EXPECT_EQ(Service->GetPageStartRows(), C.StartRows);
    EXPECT_EQ(Service->PageCount(), C.Pages);
    // PageCount is the computed number and Printed the number of page events; both have to agree
    // with the table.
    EXPECT_EQ(Printed, C.Pages);
    // Every cell is printed once.
    EXPECT_EQ(Service->Drawn.size(), C.Widths.size() * C.Heights.size());
  }
}

// A first row of 150 on a page of 100 must not be preceded by an empty page. It starts at the top
// of page one and keeps its full height in the rectangle, and the row of 40 follows on page two.
TEST_F(GridPrintServiceTest, AFirstRowHigherThanThePagePrintsOnPageOne) {
  SetDataAreaSize(Service.get(), PrinterPreview(), 100, 100);
  Service->Widths = {50};
  Service->Heights = {150, 40};
  Service->PrintTo(PrinterPreview());
  ASSERT_EQ(Service->Drawn.size(), 2u);
  EXPECT_EQ(Service->Drawn[0].Page, 1);
  EXPECT_EQ(Service->Drawn[0].Rect, TRect(0, 0, 50, 150));
  EXPECT_EQ(Service->Drawn[1].Page, 2);
}

TEST_F(GridPrintServiceTest, PagesGoAcrossThenDown) {
  SetPrintersInstalled(true);
  // The sizes are relative to the PDF printer's data area.
  Service->PrintTo(VirtualPrinter());
  // The data area is read after a first job has run on this printer; the sizes below are derived
  // from it.
  const Integer W = Service->PhysDataPrintRec().Width(), H = Service->PhysDataPrintRec().Height();
  // Two columns of 60 % need 120 % of the width, so each page takes one column; the same goes for
  // the rows. That makes 3 × 2 = 6 pages.
  Service->Widths = {W * 6 / 10, W * 6 / 10, W * 6 / 10};
  Service->Heights = {H * 6 / 10, H * 6 / 10};
  // Forgets whatever the measuring job recorded, so that the six entries checked below come from
  // the real print.
  Service->Drawn.clear();
  Service->Print();
  EXPECT_EQ(Service->PageCount(), 6);
  EXPECT_EQ(PdfPageCount(Pdf()), 6);
  ASSERT_EQ(Service->Drawn.size(), 6u);
  // Three pages across make one row of pages: column 2 of row 1 is on page 1 × 3 + 2 + 1 = 6. An
  // order of down, then across, would put it elsewhere only for some cells, so all six are
  // checked.
  for (const auto& D : Service->Drawn) EXPECT_EQ(D.Page, D.Row * 3 + D.Col + 1) << D.Col << "," << D.Row;
}

TEST_F(GridPrintServiceTest, FitToPages) {
  struct TCase {
    const char* Name;
    std::vector<Integer> Widths, Heights;
    // The upper limits for the number of pages across and down.
    Integer Wide, Tall;
    Integer Scale, Pages;
  };
  // Ten rows of 20 need 200 on 100, hence 50 %. Three columns of 60 on two pages need two whole
  // columns on one page: at 83 % a page holds 120.4 units, enough for 120, while 84 % gives only
  // 119. Content that fits is not enlarged, and content without height stays at 100 %. At the
  // lowest scale of 1 %, 30000 units still need three pages of 10000, so the limit of one page is
  // exceeded.
  const TCase Cases[] = {
      {"ten rows of 20 on one page tall", {50}, std::vector<Integer>(10, 20), 1, 1, 50, 1},
      {"three columns of 60 on two pages wide", {60, 60, 60}, {10}, 2, 1, 83, 2},
      {"content that fits already", {50}, {50}, 1, 1, 100, 1},
      {"no rows at all", {50}, {}, 1, 1, 100, 1},
      {"rows of no height", {}, {0, 0}, 1, 1, 100, 1},
      {"more than 1 % allows", {50}, std::vector<Integer>(300, 100), 1, 1, 1, 3},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Service = std::make_unique<TTestGridPrintService>(nullptr);
    SetDataAreaSize(Service.get(), PrinterPreview(), 100, 100);
    Service->SetScalingMode(smFitToPagesVx);
    Service->SetFitToPagesWide(C.Wide);
    Service->SetFitToPagesTall(C.Tall);
    Service->Widths = C.Widths;
    Service->Heights = C.Heights;
    Service->PrintTo(PrinterPreview());
    EXPECT_EQ(Service->PrintDataScale(), C.Scale);
    EXPECT_EQ(Service->PageCount(), C.Pages);
  }
}

TEST_F(GridPrintServiceTest, FittingMeasuresThisJobsDataArea) {
  // A job at 25 % leaves a logical data area four times the size; the next
  // job's fitting must not measure the data before the grid in it.
  SetDataAreaSize(Service.get(), PrinterPreview(), 100, 100);
  Service->Widths = {50};
  Service->Heights = std::vector<Integer>(10, 20);
  std::vector<TRect> Measured;
  Service->SetOnCalcLayoutDataBeforeGrid(
      [&](TBaseGridPrintServiceVx* S, Integer&, Integer&, bool& Processed) {
        // Records the logical area each time the layout asks for the data before the grid.
        // Processed is set but no height is reported, so the grid loses no room.
        Measured.push_back(S->LogDataPrintRec());
        Processed = true;
      });
  // At 25 % the logical area is 100 / 0.25 = 400 units each way, clearly different from the 100
  // expected in the next job.
  Service->SetScale(25);
  Service->PrintTo(PrinterPreview());
  // Drops the measurements of the 25 % job; the first entry from here on belongs to the fitting.
  Measured.clear();
  Service->SetScalingMode(smFitToPagesVx);
  Service->PrintTo(PrinterPreview());
  // Fitting lays the job out more than once, and the first measurement is the one that could still
  // see the old area.
  ASSERT_GE(Measured.size(), 2u);
  EXPECT_EQ(Measured.front(), TRect(0, 0, 100, 100));
  // Rows of 200 in all on a height of 100 give 50 %; an area of 400 left over from the last job
  // would have let them fit at 100 %.
  EXPECT_EQ(Service->PrintDataScale(), 50);
}

// Three short lines: one fits below a grid that fills most of the page.
String ThreeLines() { return ResetRichtextAlignment("one\rtwo\rthree", taLeftJustify); }

TEST_F(GridPrintServiceTest, TheTextAfterTheGridIsCountedWhereItIsPrinted) {
  SetDataAreaSize(Service.get(), PrinterPreview(), 2000, 2000);
  Service->Widths = {500};
  // Leaves 100 of the 2000 units below the grid, room for the first line but not for all three, so
  // the text runs on to a second page.
  Service->Heights = {1900};
  Service->SetTextAfterContent(ThreeLines());
  // The total in the footer has to be known when page one is printed, so the pages added by the
  // text must be counted before they are printed.
  Service->PageFooter()->SetCenterText("&[Page]/&[Pages]");
  const Integer Printed = PrintCountingPages(PrinterPreview());
  EXPECT_EQ(Printed, 2);
  EXPECT_EQ(Service->PageCount(), Printed);
  // The grid fills one page by itself; the rest of the text adds the extra one.
  EXPECT_EQ(Service->ExtraPageCount(), 1);
}

TEST_F(GridPrintServiceTest, FittingCountsTheTextsPagesOnce) {
  SetDataAreaSize(Service.get(), PrinterPreview(), 2000, 2000);
  Service->Widths = {500};
  Service->Heights = {1000};
  String Lines;
  // Sixty lines are too many for the space below the grid, which forces the text on to further
  // pages.
  for (int I = 0; I < 60; ++I) Lines += "line " + IntToStr(I) + "\r";
  Service->SetTextAfterContent(ResetRichtextAlignment(Lines, taLeftJustify));
  Service->SetScalingMode(smFitToPagesVx);
  Service->SetFitToPagesTall(2);
  const Integer Printed = PrintCountingPages(PrinterPreview());
  // Makes sure that the text really added pages; without that the comparison below would prove
  // nothing. Counting them twice would make PageCount larger than the pages printed.
  EXPECT_GT(Service->ExtraPageCount(), 0);
  EXPECT_EQ(Service->PageCount(), Printed);
}

TEST_F(GridPrintServiceTest, TheTextBeforeTheGridPushesTheGridDown) {
  SetDataAreaSize(Service.get(), PrinterPreview(), 2000, 2000);
  Service->Widths = {500};
  Service->Heights = {100};
  Service->SubstitutionVars()->CreateDynVar("Title", Variant(String("Sales")));
  // The whole text is the name of the variable, so what is measured and printed is the single line
  // "Sales".
  Service->SetTextBeforeContent(ResetRichtextAlignment("Title", taLeftJustify));
  Service->PrintTo(PrinterPreview());
  ASSERT_EQ(Service->Drawn.size(), 1u);
  // One line of text at 600 dpi, measured and printed in the same units.
  EXPECT_GT(Service->BeforeGridOnPageHeight(), 40);
  EXPECT_LT(Service->BeforeGridOnPageHeight(), 250);
  // The first row starts exactly where the text ends, with neither a gap nor an overlap.
  EXPECT_EQ(Service->Drawn[0].Rect.Top, Service->BeforeGridOnPageHeight());
  EXPECT_EQ(Service->PageCount(), 1);
}

TEST_F(GridPrintServiceTest, TextsBeforeAndAfterTheGridOnPaper) {
  SetPrintersInstalled(true);
  Service->PrintTo(VirtualPrinter());
  const Integer H = Service->PhysDataPrintRec().Height();
  Service->Widths = {1000};
  // Two halves fill the page exactly, so any height taken by the text before the grid moves the
  // second row to page two. The text after the grid follows it there.
  Service->Heights = {H / 2, H / 2};
  Service->SubstitutionVars()->CreateDynVar("Region", Variant(String("North")));
  Service->SetTextBeforeContent(ResetRichtextAlignment("Sales of Region", taLeftJustify));
  Service->SetTextAfterContent(ResetRichtextAlignment("End of &[Page] Region", taLeftJustify));
  Service->PageFooter()->SetCenterText("&[Page]-&[Pages]");
  Service->Print();
  ASSERT_EQ(PdfPageCount(Pdf()), 2);
  EXPECT_EQ(Service->PageCount(), 2);
  const String First = PdfText(Pdf(), 1), Last = PdfText(Pdf(), 2);
  EXPECT_NE(First.find("Sales of North"), String::npos) << First;
  EXPECT_NE(First.find("1-2"), String::npos) << First;
  // Variables only, no macros, in the texts around the grid.
  EXPECT_NE(Last.find("End of &[Page] North"), String::npos) << Last;
  EXPECT_NE(Last.find("2-2"), String::npos) << Last;
}

TEST_F(GridPrintServiceTest, ATextThatNeverFitsEndsInsteadOfAddingPages) {
  SetDataAreaSize(Service.get(), PrinterPreview(), 2000, 2000);
  Service->Widths = {500};
  Service->Heights = {100};
  Service->SetTextAfterContent(ThreeLines());
  // A rich edit whose content never fits a page (a tall object after the
  // first character): nothing more is laid out, whatever the rectangle.
  TDBRichEditVx* Edit = Service->TextEdit();
  // Kept so that other messages, and the call without a range, still reach the edit's own
  // handling.
  const TWndMethod Original = Edit->WindowProc();
  Edit->SetWindowProc([&](TMessage& M) {
    if (M.Msg == EM_FORMATRANGE && M.LParam) {
      auto* Range = reinterpret_cast<FORMATRANGE*>(M.LParam);
      Range->rc.Bottom = Range->rc.Top;
      // Reports the position up to which text was laid out. The first call gets past one
      // character; each later call returns its own start, so there is no progress, and a loop
      // waiting for the end of the text would never finish.
      M.Result = Range->chrg.cpMin == 0 ? 1 : Range->chrg.cpMin;
      return;
    }
    Original(M);
  });
  const Integer Printed = PrintCountingPages(PrinterPreview());
  // The replacement refers to local variables of this test, while the edit belongs to the service
  // and lives longer, so it has to come off here.
  Edit->SetWindowProc(nullptr);
  // The job ends after a second page, and the forecast stops at the same point as the printing.
  EXPECT_EQ(Printed, 2);
  EXPECT_EQ(Service->PageCount(), Printed);
}

TEST_F(GridPrintServiceTest, ColoursFollowTheColourSchema) {
  struct TCase {
    TPrintColotSchemaVx Schema;
    TColor Background, Foreground;  // of pure red
  };
  // The same value in all three channels makes a grey.
  const TColor RedGrey = TColor(0x4C4C4C);  // 77 × 255 div 256 = 76
  // In black and white a background turns white and a foreground black, so the same red remains
  // readable as text on a fill.
  const TCase Cases[] = {{pcsFullColorVx, clRed, clRed},
                         {pcsAdaptedColorVx, RedGrey, RedGrey},
                         {pcsBlackAndWhiteVx, clWhite, clBlack}};
  // Checks the default, so it has to come before the loop sets other schemas.
  EXPECT_EQ(Service->ColorSchema(), pcsAdaptedColorVx);
  for (const TCase& C : Cases) {
    Service->SetColorSchema(C.Schema);
    EXPECT_EQ(Service->AdjustBackgroundColor(clRed), C.Background) << C.Schema;
    EXPECT_EQ(Service->AdjustForegroundColor(clRed), C.Foreground) << C.Schema;
  }
}

TEST_F(GridPrintServiceTest, DrawnCellsAreForgottenOnEveryPage) {
  SetDataAreaSize(Service.get(), PrinterPreview(), 100, 100);
  Service->Widths = {60, 60};
  Service->Heights = {40, 40};
  std::vector<bool> SeenBefore;
  Service->OnCell = [&](Integer Col, Integer Row) {
    // A cell spanning the columns marks its area once per page.
    SeenBefore.push_back(Service->CheckCellAreaDrawn(0, Row));
    // Marked after the question above, so that a cell does not find its own mark.
    if (Col == 0) Service->SetCellDrawn(0, Row);
  };
  Service->PrintTo(PrinterPreview());
  // Page 1 holds column 0 (rows 0, 1), page 2 column 1: nothing drawn there yet.
  EXPECT_EQ(SeenBefore, (std::vector<bool>{false, false, false, false}));
}

TEST_F(GridPrintServiceTest, BorderColoursOnPaper) {
  SetPrintersInstalled(true);
  Service->Widths = {600, 600};
  Service->Heights = {300, 300};
  // All four border kinds are drawn, so neighbouring cells and crossing lines compete for the same
  // corner.
  Service->Lines = {cbtBottomVx, cbtRightVx, cbtTopVx, cbtLeftVx};
  // Right borders black, bottom borders light grey.
  Service->LineColor = [](Integer, Integer, TGridCellBorderTypeVx B) {
    return B == cbtRightVx || B == cbtLeftVx ? clBlack : TColor(0xC0C0C0);
  };
  struct TCase {
    TPrintColotSchemaVx Schema;
    bool BottomDark;
  };
  // The light grey bottom line stays light in full colour and prints dark in black and white; the
  // black right line is dark in both.
  for (const TCase C : {TCase{pcsFullColorVx, false}, TCase{pcsBlackAndWhiteVx, true}}) {
    SCOPED_TRACE(C.Schema);
    Service->SetColorSchema(C.Schema);
    Service->Print();
    const TRect Data = Service->PhysDataPrintRec();
    // The data area and the printer's physical offset together give the position on the sheet,
    // which is what the rendered page is measured in.
    const Integer OX = Data.Left + Service->PrnPhysOffSetX(), OY = Data.Top + Service->PrnPhysOffSetY();
    const Integer Pen = Service->PenW();
    // The samples are taken in the middle of a line; a pen of one or two units would leave them on
    // its edge. With a pen of 4 the right line is sampled at 600 - 4 + 2 = 598.
    ASSERT_GT(Pen, 2);
    // Cell (0, 0): its right line inside it at x 600 - Pen, its bottom line
    // at y 300 - Pen; the corner belongs to the darker line.
    const TPdfRegion Page(Pdf(), 1, 600, TRect(OX, OY, OX + 700, OY + 400));
    ASSERT_TRUE(Page.Valid());
    const Integer MidLine = Pen / 2;
    EXPECT_TRUE(Page.Dark(OX + 600 - Pen + MidLine, OY + 150));
    // x 300 is the middle of the cell's width, well away from the black lines at its sides.
    EXPECT_EQ(Page.Dark(OX + 300, OY + 300 - Pen + MidLine), C.BottomDark);
    // The corner: the black right line runs through it.
    EXPECT_TRUE(Page.Dark(OX + 600 - Pen + MidLine, OY + 300 - Pen + MidLine));
    // A light grey band where the bottom line lies, left of the corner.
    if (!C.BottomDark) {
      // A missing line would pass the check for "not dark" as well; this one shows that something
      // was drawn.
      EXPECT_NE(Page.At(OX + 300, OY + 300 - Pen + MidLine), clWhite);
    }
  }
}

}  // namespace
}  // namespace vx::test
