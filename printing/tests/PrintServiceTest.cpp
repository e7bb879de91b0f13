// The print job frame of the print services: printer measurement and the
// data area, the page view at a scale, the job's events, and jobs that fail
// (a zero scale, a drawing that raises) leaving the printer free.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "dbctrls/DBCtrlsVx.h"
#include "platform/rtl/tests/TestDir.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Printers.h"
#include "platform/win/WindowManager.h"
#include "printing/PrViewVx.h"
#include "printing/PrintUtilsVx.h"
#include "printing/PrntsVx.h"
#include "printing/tests/PrintServiceTestSupport.h"

namespace vx::test {

// Runs print jobs through one grid print service and checks its measurements, the cells it
// recorded or the finished PDF. Jobs go either to the page recorder returned by PrinterPreview or,
// through Print, to a PDF in the fixture's folder. Where page counts matter, SetDataAreaSize
// shrinks the data area so that a few small cells overflow it. Printer presence and the output
// file name outlive a single test, so the fixture puts both back.
VX_IMPLEMENT_CLASS(TTestGridPrintService)

namespace {

// Printers present (a PDF printer writing into a test folder) or none.
class PrintServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FSavedFile = PrinterOutputFileName();
    SetPrinterOutputFileName(Pdf());
  }
  // Some tests switch the printers off and SetUp does not switch them on, so without this the next
  // test would start with none.
  void TearDown() override {
    SetPrintersInstalled(true);
    SetPrinterOutputFileName(FSavedFile);
  }
  String Pdf() const { return Dir.File("out.pdf"); }
  TTestDir Dir;
  TTestGridPrintService Service{nullptr};

 private:
  String FSavedFile;
};

TEST_F(PrintServiceTest, WithoutPrintersTheDataAreaIsOfTheA4Fallback) {
  SetPrintersInstalled(false);
  Service.PrintTo(PrinterPreview());
  EXPECT_EQ(Service.PrnPhysOffSetX(), 130);
  EXPECT_EQ(Service.PrnPhysOffSetY(), 150);
  // Relative to the printable area, not the sheet: the left edge lies 290 + 130 = 420 pixels from
  // the paper's edge, and so does the right one, 4936 - (4386 + 130).
  EXPECT_EQ(Service.PhysDataPrintRec(), TRect(290, 300, 4386, 6444));
  EXPECT_EQ(Service.PenW(), 8);
  EXPECT_EQ(Service.LogPelsXOnPrinter(), 600);
  EXPECT_EQ(Service.LogPelsYOnControl(), 96);
  EXPECT_DOUBLE_EQ(Service.ScaleX(), 6.25);
  EXPECT_DOUBLE_EQ(Service.ScaleY(), 6.25);
  EXPECT_EQ(Service.LogDataPrintRec(), TRect(0, 0, 4096, 6144));
}

TEST_F(PrintServiceTest, HalfTheScaleDoublesTheLogicalDataArea) {
  SetPrintersInstalled(false);
  Service.SetScale(50);
  Service.PrintTo(PrinterPreview());
  EXPECT_EQ(Service.PrintDataScale(), 50);
  EXPECT_EQ(Service.LogDataPrintRec(), TRect(0, 0, 2 * 4096, 2 * 6144));
  // At 50 percent, 200 x 100 logical units shrink to 100 x 50 pixels, added to the data area's
  // corner at (290, 300).
  EXPECT_EQ(Service.LogRectToPhysRect(TRect(0, 0, 200, 100)), TRect(290, 300, 390, 350));
}

TEST_F(PrintServiceTest, TheJobRaisesItsEventsInOrder) {
  SetPrintersInstalled(false);
  // Must follow the printer switch, because the margins are computed from the sheet and resolution
  // reported at this moment. Two rows of 60 exceed the height of 100, which gives the two pages
  // expected below.
  SetDataAreaSize(&Service, PrinterPreview(), 100, 100);
  Service.Widths = {50};
  Service.Heights = {60, 60};
  std::vector<String> Log;
  auto Logger = [&](const char* Name) { return [&Log, Name](TObject*) { Log.push_back(Name); }; };
  Service.SetOnBeforePrint(Logger("BeforePrint"));
  Service.SetOnBeforePrintPage(Logger("BeforePage"));
  Service.SetOnBeforePrintPageContent(Logger("BeforeContent"));
  Service.SetOnAfterPrintPageContent(Logger("AfterContent"));
  Service.SetOnAfterPrintPage(Logger("AfterPage"));
  Service.SetOnAfterPrint(Logger("AfterPrint"));
  Service.PrintTo(PrinterPreview());
  const std::vector<String> Expected = {"BeforePrint", "BeforePage",   "BeforeContent", "AfterContent",
                                        "AfterPage",   "BeforePage",   "BeforeContent", "AfterContent",
                                        "AfterPage",   "AfterPrint"};
  EXPECT_EQ(Log, Expected);
  EXPECT_EQ(Service.PageCount(), 2);
}

TEST_F(PrintServiceTest, AZeroScaleFailsBeforeAnythingIsPrinted) {
  Service.Widths = {300};
  Service.Heights = {300};
  Service.SetScale(0);
  try {
    Service.Print();
    FAIL() << "no error";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "Print scale must be greater than 0");
  }
  EXPECT_FALSE(VirtualPrinter()->Printing());
  EXPECT_TRUE(Service.Drawn.empty());
  // The same service is used again, to show that the failed job left no state that blocks a later
  // one.
  Service.SetScale(100);
  Service.Print();
  EXPECT_FALSE(VirtualPrinter()->Printing());
  EXPECT_EQ(PdfPageCount(Pdf()), 1);
}

TEST_F(PrintServiceTest, AFailingDrawingEndsTheJobAndTheNextOnePrints) {
  SetDataAreaSize(&Service, VirtualPrinter(), 100, 100);
  // Two columns of 60 do not fit a width of 100, so column 1 falls on the second page and the job
  // fails after a page is already drawn.
  Service.Widths = {60, 60};
  Service.Heights = {60};
  HWND SubstituteEdit = nullptr;
  Service.OnCell = [&](Integer Col, Integer) {
    SubstituteEdit = Service.GetSubstituteRichEdit()->Handle();
    if (Col == 1) throw EInvalidOperation("cell failed");
  };
  EXPECT_THROW(Service.Print(), EInvalidOperation);
  EXPECT_FALSE(VirtualPrinter()->Printing());
  // Proves that the callback ran; a handle still null would pass the IsWindow check below without
  // testing anything.
  ASSERT_NE(SubstituteEdit, nullptr);
  EXPECT_FALSE(IsWindow(SubstituteEdit));
  Service.OnCell = nullptr;
  // Drops column 0 left from the failed job, so the count of 2 covers the new job alone.
  Service.Drawn.clear();
  Service.Print();
  EXPECT_EQ(Service.Drawn.size(), 2u);
  EXPECT_EQ(PdfPageCount(Pdf()), 2);
}

TEST_F(PrintServiceTest, HeaderAndFooterWithRulesAndMacrosOnPaper) {
  Service.Widths = {2000, 2000};
  Service.Heights = {100};
  SetDataAreaSize(&Service, VirtualPrinter(), 2400, 300);
  Service.PageHeader()->SetCenterText("Report");
  Service.PageHeader()->SetLineType(pcltDoubleLineVx);
  Service.PageFooter()->SetRightText("Page &[Page] of &[Pages]");
  Service.PageFooter()->SetLineType(pcltSingleLineVx);
  Service.Print();
  ASSERT_EQ(PdfPageCount(Pdf()), 2);
  EXPECT_NE(PdfText(Pdf(), 1).find("Report"), String::npos);
  EXPECT_NE(PdfText(Pdf(), 2).find("Page 2 of 2"), String::npos);
  // At 600 dpi the rules are 4 pixels wide, 30 and 50 pixels above the data
  // area; the footer's 30 below it.
  ASSERT_EQ(Service.LogPelsYOnPrinter(), 600);
  const TRect Data = Service.PhysDataPrintRec();
  // The data area is measured from the printable area but the rendered page from the sheet's edge,
  // so the physical offsets are added.
  const Integer X = Data.Left + Data.Width() / 2 + Service.PrnPhysOffSetX();
  const Integer Top = Data.Top + Service.PrnPhysOffSetY(), Bottom = Data.Bottom + Service.PrnPhysOffSetY();
  const TPdfRegion Page(Pdf(), 1, 600, TRect(X - 5, Top - 70, X + 5, Bottom + 45));
  // An empty rendering reports every point as not dark, which would let the light probes pass.
  ASSERT_TRUE(Page.Valid());
  const struct {
    Integer Y;
    bool Dark;
  } Probes[] = {{Top - 30, true},    {Top - 50, true},     {Top - 40, false}, {Top - 60, false},
                {Top - 25, false},   {Bottom + 30, true},  {Bottom + 38, false}, {Bottom + 22, false}};
  for (const auto& P : Probes) EXPECT_EQ(Page.Dark(X, P.Y), P.Dark) << P.Y - Top;
}

}  // namespace
}  // namespace vx::test
