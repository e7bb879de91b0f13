// The platform's PDF printer and the forwarding printer over it: the
// printer list and its empty state, job states and their errors, metrics,
// and what ends up on paper.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/rtl/tests/TestDir.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Printers.h"
#include "platform/win/Gdi.h"
#include "platform/win/GlobalMemory.h"
#include "printing/PrntsVx.h"
#include "printing/tests/PdfCheck.h"

namespace vx {
namespace {

// Each test prints into a folder of its own, with the printer installed
// and portrait, and leaves the process's printer as it found it.
class VirtualPrinterTest : public ::testing::Test {
 protected:
  // The folder and file name belong to this test alone, so Out() names a file that no other test's
  // job has written.
  void SetUp() override {
    SetPrintersInstalled(true);
    Printer()->SetFileName(Dir.File("out.pdf"));
    Printer()->SetOrientation(poPortrait);
  }
  void TearDown() override {
    // The printer comes back first because a test that stopped early may have left it uninstalled.
    // A job still open is then aborted before the orientation is set, since SetOrientation raises
    // EPrinter while a job runs.
    SetPrintersInstalled(true);
    if (Printer()->Printing()) Printer()->Abort();
    Printer()->SetFileName(String());
    Printer()->SetOrientation(poPortrait);
    Printer()->Refresh();
  }
  String Out() const { return Dir.File("out.pdf"); }

  TTestDir Dir;
};

// The same forwarding printer is asked before, during and after the removal, so nothing it reports
// may be remembered from the time when a printer was there.
TEST_F(VirtualPrinterTest, ListsOnePdfPrinterThatAPlatformCallTakesAway) {
  TVirtualPrinter* P = VirtualPrinter();
  ASSERT_EQ(P->Printers()->Count(), 1);
  EXPECT_EQ(P->Printers()->Strings(0), "Save as PDF");
  EXPECT_EQ(P->PrinterIndex(), 0);
  EXPECT_EQ(P->PixelsPerInchX(), 600);

  SetPrintersInstalled(false);
  EXPECT_EQ(P->Printers()->Count(), 0);
  // With an empty list no index is valid, so the selection reads -1 and not 0.
  EXPECT_EQ(P->PrinterIndex(), -1);
  // Every metric fails as the platform printer does.
  try {
    P->PageWidth();
    FAIL() << "a metric without a printer";
  } catch (const EPrinter& E) {
    EXPECT_EQ(E.Message(), "There is no default printer currently selected");
  }
  EXPECT_THROW(P->FullPageHeight(), EPrinter);
  EXPECT_THROW(P->PixelsPerInchY(), EPrinter);
  EXPECT_THROW(P->BeginDoc(), EPrinter);
  // The BeginDoc that raised must not count as a started job.
  EXPECT_FALSE(P->Printing());

  SetPrintersInstalled(true);
  EXPECT_EQ(P->PrinterIndex(), 0);
  EXPECT_GT(P->PageWidth(), 0);
}

// Runs each forbidden call from a table, checks its exact text and then checks that the refused
// call changed nothing. The lambdas capture nothing, which lets them convert to the plain function
// pointer in TCase.
TEST_F(VirtualPrinterTest, JobCallsInTheWrongStateRaiseFixedTexts) {
  TVirtualPrinter* P = VirtualPrinter();
  struct TCase {
    const char* Name;
    bool InJob;
    void (*Call)(TVirtualPrinter*);
    const char* Text;
  };
  const TCase Cases[] = {
      {"EndDoc outside a job", false, [](TVirtualPrinter* V) { V->EndDoc(); }, "Printer is not currently printing"},
      {"NewPage outside a job", false, [](TVirtualPrinter* V) { V->NewPage(); }, "Printer is not currently printing"},
      {"Abort outside a job", false, [](TVirtualPrinter* V) { V->Abort(); }, "Printer is not currently printing"},
      {"BeginDoc in a job", true, [](TVirtualPrinter* V) { V->BeginDoc(); }, "Printing in progress"},
      {"Orientation in a job", true, [](TVirtualPrinter* V) { V->SetOrientation(poLandscape); },
       "Printing in progress"},
      {"Copies in a job", true, [](TVirtualPrinter* V) { V->SetCopies(2); }, "Printing in progress"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    if (C.InJob) P->BeginDoc();
    try {
      C.Call(P);
      // ADD_FAILURE records the miss and lets the loop go on to the remaining cases, where FAIL
      // would leave the test.
      ADD_FAILURE() << "no error";
    } catch (const EPrinter& E) {
      EXPECT_EQ(E.Message(), C.Text);
    }
    // The job (or its absence) is as it was.
    EXPECT_EQ(P->Printing(), C.InJob);
    if (C.InJob) {
      // SetUp chose portrait, so this catches a SetOrientation that raises after it has already
      // stored landscape. The EndDoc below gives the next case an idle printer to start from.
      EXPECT_EQ(P->Orientation(), poPortrait);
      P->EndDoc();
    }
  }
}

TEST_F(VirtualPrinterTest, SheetIsThePrintableAreaAndTheMarginOnBothSides) {
  TVirtualPrinter* P = VirtualPrinter();
  const Integer OX = GetDeviceCaps(P->Handle(), PHYSICALOFFSETX), OY = GetDeviceCaps(P->Handle(), PHYSICALOFFSETY);
  EXPECT_EQ(OX, 130);
  EXPECT_EQ(OY, 150);
  // The offset counts twice, once for each side: with OX at 130 the sheet is 260 pixels wider than
  // the printable area, and with OY at 150 it is 300 pixels higher.
  EXPECT_EQ(P->FullPageWidth(), P->PageWidth() + 2 * OX);
  EXPECT_EQ(P->FullPageHeight(), P->PageHeight() + 2 * OY);
  // The sheet is A4 at 600 dpi.
  EXPECT_NEAR(P->FullPageWidth(), 210 / 25.4 * 600, 2);
  // 297 mm / 25.4 * 600 is about 7015.7 and 210 mm gives about 4960.6, so whole pixels can't match
  // exactly and two pixels of slack are allowed.
  EXPECT_NEAR(P->FullPageHeight(), 297 / 25.4 * 600, 2);

  const Integer W = P->PageWidth(), H = P->PageHeight();
  P->SetOrientation(poLandscape);
  // The sheet turns; the margins stay on its sides.
  EXPECT_NEAR(P->FullPageWidth(), 297 / 25.4 * 600, 2);
  EXPECT_NEAR(P->FullPageHeight(), 210 / 25.4 * 600, 2);
  EXPECT_GT(P->PageWidth(), P->PageHeight());
  P->SetOrientation(poPortrait);
  // Turning the sheet twice must give the first sizes back to the pixel, so no rounding may pile
  // up.
  EXPECT_EQ(P->PageWidth(), W);
  EXPECT_EQ(P->PageHeight(), H);
}

// Changes one field in a copy of the device settings and hands it back through SetPrinter, then
// undoes it, so the tests that follow get their margins again.
TEST_F(VirtualPrinterTest, BorderlessPrinterHasFullSizesEqualToThePrintableOnes) {
  TVirtualPrinter* P = VirtualPrinter();
  String Device, Driver, Port;
  HGLOBAL Mode = nullptr;
  P->GetPrinter(Device, Driver, Port, Mode);
  // The device name is not the text in the printer list, which reads "Save as PDF".
  EXPECT_EQ(Device, "Vexor PDF");
  EXPECT_EQ(Port, Out());
  ASSERT_NE(Mode, nullptr);
  // The caller's copy of the settings, changed and handed back.
  TBytes Bytes;
  ASSERT_TRUE(GlobalBytes(Mode, Bytes));
  auto* Changed = reinterpret_cast<DEVMODE*>(Bytes.data());
  Changed->dmBorderless = true;
  HGLOBAL Copy = GlobalAllocBytes(Bytes.data(), Bytes.size());
  P->SetPrinter(Device, Driver, Port, Copy);
  // The block is freed as soon as SetPrinter returns, so the sizes read below can't depend on the
  // caller's memory.
  GlobalFree(Copy);
  EXPECT_EQ(P->FullPageWidth(), P->PageWidth());
  EXPECT_EQ(P->FullPageHeight(), P->PageHeight());

  Changed->dmBorderless = false;
  Copy = GlobalAllocBytes(Bytes.data(), Bytes.size());
  P->SetPrinter(Device, Driver, Port, Copy);
  GlobalFree(Copy);
  // 260 is the 130 pixel offset on the left and on the right.
  EXPECT_EQ(P->FullPageWidth(), P->PageWidth() + 260);

  EXPECT_THROW(P->SetPrinter("Some Other Printer", Driver, Port, nullptr), EPrinter);
}

// The forwarding printer is fetched once, before the swap, and must answer for whichever TPrinter
// is current at the moment of each call.
TEST_F(VirtualPrinterTest, FollowsTheCurrentPlatformPrinterAtEveryCall) {
  TPrinter Other;
  Other.SetTitle("the other one");
  Other.SetOrientation(poLandscape);
  Printer()->SetTitle("the process's");
  TVirtualPrinter* P = VirtualPrinter();
  EXPECT_EQ(P->Title(), "the process's");
  TPrinter* Old = SetPrinter(&Other);
  EXPECT_EQ(P->Title(), "the other one");
  EXPECT_EQ(P->Orientation(), poLandscape);
  // SetPrinter returns the printer it replaces. The old one has to be back before Other, a local,
  // is destroyed.
  EXPECT_EQ(SetPrinter(Old), &Other);
  EXPECT_EQ(P->Title(), "the process's");
  EXPECT_EQ(P->Orientation(), poPortrait);
  // TearDown doesn't reset the title, so the test does it.
  Printer()->SetTitle(String());
}

TEST_F(VirtualPrinterTest, PrintsPagesWithTextAndRulesAtTheirPlaces) {
  TVirtualPrinter* P = VirtualPrinter();
  P->SetTitle("Three pages");
  P->BeginDoc();
  EXPECT_TRUE(P->Printing());
  for (Integer Page = 1; Page <= 3; ++Page) {
    EXPECT_EQ(P->PageNumber(), Page);
    TCanvas* C = P->Canvas();
    C->Font()->SetName("DejaVu Sans");
    C->Font()->SetSize(14);
    C->TextOut(600, 300, "Vexor page " + std::to_string(Page));
    // A square from one inch to two inches of the printable area, on page 2 only.
    if (Page == 2) {
      C->Brush()->SetColor(clBlack);
      C->FillRect(TRect(600, 600, 1200, 1200));
    }
    // NewPage goes between pages only; a call after page 3 would add a fourth page and break the
    // count below.
    if (Page < 3) P->NewPage();
  }
  P->EndDoc();
  EXPECT_FALSE(P->Printing());
  EXPECT_EQ(P->PageNumber(), 0);

  EXPECT_EQ(pdfcheck::PageCount(Out()), 3);
  for (int Page = 1; Page <= 3; ++Page)
    EXPECT_NE(pdfcheck::Text(Out(), Page).find("Vexor page " + std::to_string(Page)), std::string::npos) << Page;
  // At 50 dpi the square lies 1.2167 to 2.2167 inches from the sheet's left
  // edge and 1.25 to 2.25 inches from its top: the physical offsets come first.
  const pdfcheck::TPageImage Img = pdfcheck::RenderPage(Out(), 2, 50);
  // The square covers about x 60.8 to 110.8 and y 62.5 to 112.5 in this image. Two points lie just
  // inside opposite corners and four just outside the sides. Without the offsets it would cover 50
  // to 100, and (108, 110) would be white.
  EXPECT_TRUE(Img.At(63, 65).Dark());
  EXPECT_TRUE(Img.At(108, 110).Dark());
  EXPECT_TRUE(Img.At(58, 86).White());
  EXPECT_TRUE(Img.At(86, 58).White());
  EXPECT_TRUE(Img.At(114, 86).White());
  EXPECT_TRUE(Img.At(86, 116).White());
  const pdfcheck::TPageImage First = pdfcheck::RenderPage(Out(), 1, 50);
  // Page 1 has no square, so the middle of where it would be stays white: drawing must not leak to
  // another page.
  EXPECT_TRUE(First.At(86, 86).White());
}

TEST_F(VirtualPrinterTest, AbortedJobLeavesNoFileAndTheNextJobPrints) {
  TVirtualPrinter* P = VirtualPrinter();
  P->BeginDoc();
  P->Canvas()->TextOut(100, 100, "dropped");
  P->Abort();
  // Aborted outlasts the job it describes and is cleared by the next BeginDoc, as checked below.
  EXPECT_TRUE(P->Aborted());
  EXPECT_FALSE(P->Printing());
  EXPECT_FALSE(std::filesystem::exists(Out()));

  P->BeginDoc();
  EXPECT_FALSE(P->Aborted());
  P->Canvas()->TextOut(100, 100, "kept");
  P->EndDoc();
  EXPECT_EQ(pdfcheck::PageCount(Out()), 1);
  EXPECT_NE(pdfcheck::Text(Out()).find("kept"), std::string::npos);
}

// The error has to come from BeginDoc and not later from EndDoc, and it must leave the printer
// able to print as soon as the path is good.
TEST_F(VirtualPrinterTest, FileThatCannotBeWrittenFailsAndLeavesThePrinterIdle) {
  TVirtualPrinter* P = VirtualPrinter();
  Printer()->SetFileName(Dir.File("no/such/folder/out.pdf"));
  try {
    P->BeginDoc();
    FAIL() << "printed into a missing folder";
  } catch (const EPrinter& E) {
    EXPECT_EQ(E.Message(), "Cannot print to '" + Dir.File("no/such/folder/out.pdf") + "'");
  }
  EXPECT_FALSE(P->Printing());
  Printer()->SetFileName(Out());
  P->BeginDoc();
  P->EndDoc();
  // A job with nothing drawn still makes a file of one page.
  EXPECT_EQ(pdfcheck::PageCount(Out()), 1);
}

// Font height follows the resolution of the canvas: 12 * 600 / 72 = 100, negative because it
// measures the character without its internal leading. At 96 dpi the same size would be -16.
TEST_F(VirtualPrinterTest, CanvasMeasuresFontsAtThePrintersResolution) {
  TVirtualPrinter* P = VirtualPrinter();
  P->BeginDoc();
  TCanvas* C = P->Canvas();
  C->Font()->SetSize(12);
  // 12 points at 600 dpi are 100 pixels.
  EXPECT_EQ(C->Font()->Height(), -100);
  P->EndDoc();
}

}  // namespace
}  // namespace vx
