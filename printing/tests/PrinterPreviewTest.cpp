// The page recorder: the fallback metrics without printers, recording
// against the printer or the screen, what the preview box is told, the
// replay to paper, and the process's preview printer.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/rtl/tests/TestDir.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/win/Gdi.h"
#include "platform/win/GlobalMemory.h"
#include "platform/win/Headless.h"
#include "printing/PrViewVx.h"
#include "printing/PrvFrmVx.h"
#include "printing/tests/PdfCheck.h"
#include "printing/tests/RecordedPages.h"

namespace vx {
namespace {

void RecordPages(TVirtualPrinter* P, Integer Count) { test::RecordPages(P, Count, "Recorded page"); }

class PrinterPreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetPrintersInstalled(true);
    Preview = std::make_unique<TPrinterPreview>();
    Preview->Printer()->SetFileName(Dir.File("preview.pdf"));
  }
  void TearDown() override {
    Preview.reset();
    SetPrintersInstalled(true);
  }
  String Out() const { return Dir.File("preview.pdf"); }

  TTestDir Dir;
  std::unique_ptr<TPrinterPreview> Preview;
};

TEST_F(PrinterPreviewTest, WithoutPrintersReportsAnA4SheetAt600Dpi) {
  SetPrintersInstalled(false);
  TPrinterPreview* P = Preview.get();
  EXPECT_EQ(P->PageWidth(), 4676);
  EXPECT_EQ(P->PageHeight(), 6744);
  EXPECT_EQ(P->FullPageWidth(), 4936);
  EXPECT_EQ(P->FullPageHeight(), 7044);
  EXPECT_EQ(P->PixelsPerInchX(), 600);
  EXPECT_EQ(P->PixelsPerInchY(), 600);
  // The device context itself is the printer's business, and there is none.
  EXPECT_THROW(P->Handle(), EPrinter);

  P->BeginDoc();
  TCanvas* C = P->Canvas();
  ASSERT_NE(C, nullptr);
  // Recorded against the screen with fonts for 600 dpi.
  EXPECT_EQ(GetDeviceCaps(C->Handle(), LOGPIXELSX), Screen()->PixelsPerInch());
  EXPECT_EQ(C->Font()->PixelsPerInch(), 600);
  C->Font()->SetSize(12);
  EXPECT_EQ(C->Font()->Height(), -100);
  P->EndDoc();
  EXPECT_EQ(P->RecordedPageCount(), 1);
}

TEST_F(PrinterPreviewTest, WithAPrinterReportsItsMetrics) {
  TPrinterPreview* P = Preview.get();
  TPrinter* Private = P->Printer();
  EXPECT_EQ(P->PageWidth(), Private->PageWidth());
  EXPECT_EQ(P->PageHeight(), Private->PageHeight());
  EXPECT_EQ(P->FullPageWidth(), Private->PageWidth() + 2 * 130);
  EXPECT_EQ(P->FullPageHeight(), Private->PageHeight() + 2 * 150);
  P->SetOrientation(poLandscape);
  EXPECT_EQ(Private->Orientation(), poLandscape);
  EXPECT_GT(P->PageWidth(), P->PageHeight());
  P->SetTitle("Report");
  EXPECT_EQ(Private->Title(), "Report");
  P->SetCopies(3);
  EXPECT_EQ(Private->Copies(), 3);
  // The process's printer is not the private one and stays as it was.
  EXPECT_NE(Printer(), Private);
  EXPECT_EQ(Printer()->Orientation(), poPortrait);
}

TEST_F(PrinterPreviewTest, FontsFollowTheSmallerOfTwoResolutions) {
  TPrinterPreview* P = Preview.get();
  String Device, Driver, Port;
  HGLOBAL Mode = nullptr;
  P->GetPrinter(Device, Driver, Port, Mode);
  TBytes Bytes;
  ASSERT_TRUE(GlobalBytes(Mode, Bytes));
  auto* Changed = reinterpret_cast<DEVMODE*>(Bytes.data());
  Changed->dmFields |= DM_PRINTQUALITY | DM_YRESOLUTION;
  Changed->dmPrintQuality = 600;
  Changed->dmYResolution = 300;
  HGLOBAL Copy = GlobalAllocBytes(Bytes.data(), Bytes.size());
  P->SetPrinter(Device, Driver, Port, Copy);
  GlobalFree(Copy);
  EXPECT_EQ(P->PixelsPerInchX(), 600);
  EXPECT_EQ(P->PixelsPerInchY(), 300);
  P->BeginDoc();
  EXPECT_EQ(P->Canvas()->Font()->PixelsPerInch(), 300);
  P->NewPage();
  EXPECT_EQ(P->Canvas()->Font()->PixelsPerInch(), 300);
  P->EndDoc();
}

TEST_F(PrinterPreviewTest, RecordingStatesAndPageNumbers) {
  TPrinterPreview* P = Preview.get();
  EXPECT_FALSE(P->Printing());
  EXPECT_EQ(P->Canvas(), nullptr);
  P->BeginDoc();
  EXPECT_TRUE(P->Printing());
  EXPECT_EQ(P->PageNumber(), 1);
  EXPECT_NE(P->Canvas(), nullptr);
  // Abort only raises the flag; the drawing component decides to stop.
  P->Abort();
  EXPECT_TRUE(P->Aborted());
  EXPECT_TRUE(P->Printing());
  P->NewPage();
  EXPECT_EQ(P->PageNumber(), 2);
  P->EndDoc();
  EXPECT_FALSE(P->Printing());
  EXPECT_EQ(P->PageNumber(), -1);
  EXPECT_EQ(P->Canvas(), nullptr);
  EXPECT_EQ(P->RecordedPageCount(), 2);
  EXPECT_TRUE(P->Aborted());
  // Outside a recording there is no page to end.
  EXPECT_THROW(P->NewPage(), EPrinter);
  EXPECT_THROW(P->EndDoc(), EPrinter);
  EXPECT_EQ(P->RecordedPageCount(), 2);

  P->BeginDoc();
  EXPECT_FALSE(P->Aborted());
  // A second document drops the pages of the first.
  EXPECT_EQ(P->RecordedPageCount(), 1);
  P->EndDoc();
  EXPECT_EQ(P->RecordedPageCount(), 1);
}

// What the box sees of a recording, page by page.
class PrinterPreviewBoxTest : public PrinterPreviewTest {
 protected:
  void SetUp() override {
    PrinterPreviewTest::SetUp();
    Form = new TForm(nullptr, 0);
    Form->SetBounds(0, 0, 500, 600);
    Box = new TPreviewBox(Form);
    Box->SetParent(Form);
    Box->SetAlign(alClient);
    Box->SetOnPrinterPreviewChanged([this](TObject* Sender) {
      Log.push_back("changed " + std::to_string(Box->PageCount()) + "/" + std::to_string(Box->PageIndex()) +
                    (Sender == Box->Printer() ? " by printer" : " by box"));
    });
    Box->SetOnOpenPreviewer([this](TObject* Sender) {
      Log.push_back("open " + std::to_string(Box->PageCount()) + (Sender == Box->Printer() ? " by printer" : ""));
    });
    Form->Show();
    ProcessPendingMessages();
  }
  void TearDown() override {
    delete Form;
    PrinterPreviewTest::TearDown();
  }

  TForm* Form = nullptr;
  TPreviewBox* Box = nullptr;
  std::vector<std::string> Log;
};

TEST_F(PrinterPreviewBoxTest, BoxShowsCompletedPagesWhileRecordingAndAllAfterwards) {
  TPrinterPreview* P = Box->Printer();
  ASSERT_NE(P, nullptr);
  EXPECT_EQ(P->Previewer(), Box);
  P->BeginDoc();
  EXPECT_EQ(Box->PageCount(), 1);
  EXPECT_EQ(Box->PageIndex(), 1);
  P->NewPage();
  EXPECT_EQ(Box->PageCount(), 1);
  EXPECT_EQ(Box->RowCount(), 3);
  P->NewPage();
  EXPECT_EQ(Box->PageCount(), 2);
  // The completed pages are laid out while the third is recorded.
  EXPECT_EQ(Box->RowCount(), 4);
  EXPECT_EQ(Box->RowHeights(2), Box->RowHeights(1));
  P->EndDoc();
  EXPECT_EQ(Box->PageCount(), 3);
  EXPECT_EQ(Box->RowCount(), 5);
  EXPECT_EQ(Box->RowHeights(3), Box->RowHeights(1));
  const std::vector<std::string> Expected = {
      "changed 1/1 by printer", "open 1 by printer", "changed 1/1 by printer", "open 2 by printer",
      "changed 2/1 by printer", "open 3 by printer", "changed 3/1 by printer"};
  EXPECT_EQ(Log, Expected);
}

TEST_F(PrinterPreviewBoxTest, ALongRecordingKeepsTheViewWhereTheUserPutIt) {
  TPrinterPreview* P = Box->Printer();
  Box->SetViewMode(vm50);
  P->BeginDoc();
  for (Integer Page = 1; Page < 40; ++Page) P->NewPage();
  Box->SafeScrollDataTo(0, 700);
  const Int64 Y = Box->RolStartVisPosY();
  ASSERT_GT(Y, 0);
  for (Integer Page = 40; Page < 60; ++Page) P->NewPage();
  EXPECT_EQ(Box->RolStartVisPosY(), Y);
  P->EndDoc();
  EXPECT_EQ(Box->RolStartVisPosY(), Y);
  ASSERT_EQ(Box->RowCount(), 62);
  for (Integer Row = 1; Row <= 60; ++Row) ASSERT_EQ(Box->RowHeights(Row), Box->RowHeights(1)) << Row;
  EXPECT_EQ(Box->RowHeights(0), 0);
  EXPECT_EQ(Box->RowHeights(61), 0);
}

TEST_F(PrinterPreviewBoxTest, OnePageDocumentIsShownAfterEndDoc) {
  TPrinterPreview* P = Box->Printer();
  RecordPages(P, 1);
  EXPECT_EQ(Box->PageCount(), 1);
  EXPECT_EQ(Box->RowCount(), 3);
  Integer W = 0, H = 0;
  Box->GetPageDispaySize(W, H);
  EXPECT_EQ(Box->RowHeights(1), H);
  EXPECT_EQ(Box->ColWidths(1), W);
  const std::vector<std::string> Expected = {"changed 1/1 by printer", "open 1 by printer", "changed 1/1 by printer"};
  EXPECT_EQ(Log, Expected);
}

TEST_F(PrinterPreviewBoxTest, PageSetupHooksReachTheBoxOnlyWithACompletedDocument) {
  TPrinterPreview* P = Box->Printer();
  Integer Dialogs = 0, Changes = 0;
  TComponent Owner(nullptr);
  P->SetOnPrinterSetupDialog([&](TObject*) { ++Dialogs; });
  P->SetOnPrinterSetupChanged([&](TObject*) { ++Changes; });
  P->SetPrinterSetupOwner(&Owner);
  P->BeginDoc();
  P->NewPage();
  EXPECT_FALSE(Box->OnPrinterSetupDialog());
  EXPECT_EQ(Box->PrinterSetupOwner(), nullptr);
  P->EndDoc();
  ASSERT_TRUE(Box->OnPrinterSetupDialog());
  EXPECT_TRUE(Box->OnPrinterSetupChanged());
  EXPECT_EQ(Box->PrinterSetupOwner(), &Owner);
  // Handed over, not shared: the next run sets them again.
  EXPECT_FALSE(P->OnPrinterSetupDialog());
  EXPECT_FALSE(P->OnPrinterSetupChanged());
  EXPECT_EQ(P->PrinterSetupOwner(), nullptr);
  // The setup button calls the component's dialog instead of the platform's.
  Box->PrinterSetupDialog();
  EXPECT_EQ(Dialogs, 1);
  EXPECT_EQ(Changes, 0);
  EXPECT_TRUE(HeadlessDialogResponder()->Questions().empty());
  // A run without hooks takes them away again.
  RecordPages(P, 1);
  EXPECT_FALSE(Box->OnPrinterSetupDialog());
  EXPECT_EQ(Box->PrinterSetupOwner(), nullptr);
}

TEST_F(PrinterPreviewTest, PrintReplaysEveryPageToThePrivatePrinter) {
  TPrinterPreview* P = Preview.get();
  RecordPages(P, 3);
  P->Print();
  EXPECT_EQ(pdfcheck::PageCount(Out()), 3);
  for (int Page = 1; Page <= 3; ++Page)
    EXPECT_NE(pdfcheck::Text(Out(), Page).find("Recorded page " + std::to_string(Page)), std::string::npos);
  // The band covers the printable area's top-left quarter: at 40 dpi it
  // starts at the physical offsets and ends near the sheet's middle.
  const pdfcheck::TPageImage Img = pdfcheck::RenderPage(Out(), 2, 40);
  const double OX = 130.0 / 600 * 40, OY = 150.0 / 600 * 40;
  const double W = P->PageWidth() / 600.0 * 40, H = P->PageHeight() / 600.0 * 40;
  EXPECT_TRUE(Img.At(int(OX + 2), int(OY + 2)).Dark());
  EXPECT_TRUE(Img.At(int(OX + W / 2 - 2), int(OY + H / 4 - 2)).Dark());
  EXPECT_TRUE(Img.At(int(OX + W / 2 + 2), int(OY + 2)).White());
  EXPECT_TRUE(Img.At(int(OX + 2), int(OY + H / 4 + 2)).White());
  EXPECT_TRUE(Img.At(int(OX - 2), int(OY - 2)).White());
  // The process's printer is the one it was.
  EXPECT_NE(Printer(), P->Printer());
}

TEST_F(PrinterPreviewTest, PrintWithoutPagesDoesNothing) {
  Preview->Print();
  EXPECT_FALSE(std::filesystem::exists(Out()));
}

TEST_F(PrinterPreviewTest, FailedPrintLeavesThePrintersAsTheyWere) {
  TPrinterPreview* P = Preview.get();
  RecordPages(P, 2);
  TPrinter* Before = Printer();
  P->Printer()->SetFileName(Dir.File("missing/folder/out.pdf"));
  EXPECT_THROW(P->Print(), EPrinter);
  EXPECT_EQ(Printer(), Before);
  EXPECT_FALSE(P->Printer()->Printing());
  P->Printer()->SetFileName(Out());
  P->Print();
  EXPECT_EQ(pdfcheck::PageCount(Out()), 2);
}

// A page recorded without printers spans the whole default page: stretched
// into a picture, the band fills exactly its top-left quarter.
TEST_F(PrinterPreviewTest, PageRecordedAgainstTheScreenStretchesAsAWholePage) {
  SetPrintersInstalled(false);
  TPrinterPreview* P = Preview.get();
  RecordPages(P, 2);
  TBitmap Picture(200, 280);
  Picture.Canvas()->Brush()->SetColor(clWhite);
  Picture.Canvas()->FillRect(TRect(0, 0, 200, 280));
  P->DrawPage(nullptr, Picture.Canvas(), 2, TRect(0, 0, 200, 280));
  EXPECT_EQ(Picture.Canvas()->Pixels(10, 10), clBlack);
  EXPECT_EQ(Picture.Canvas()->Pixels(96, 66), clBlack);
  EXPECT_EQ(Picture.Canvas()->Pixels(104, 10), clWhite);
  EXPECT_EQ(Picture.Canvas()->Pixels(10, 74), clWhite);
  EXPECT_EQ(Picture.Canvas()->Pixels(190, 270), clWhite);
  // Pages that do not exist draw nothing.
  TBitmap Empty(20, 20);
  Empty.Canvas()->Brush()->SetColor(clWhite);
  Empty.Canvas()->FillRect(TRect(0, 0, 20, 20));
  for (Integer Page : {0, 3, -1}) P->DrawPage(nullptr, Empty.Canvas(), Page, TRect(0, 0, 20, 20));
  EXPECT_EQ(Empty.Canvas()->Pixels(2, 2), clWhite);
}

// The process's preview printer and its window.
TEST(ProcessPrinterPreviewTest, NextCallAfterTheWindowWasDestroyedMakesANewWindow) {
  TPrinterPreview* First = PrinterPreview();
  ASSERT_NE(First, nullptr);
  ASSERT_NE(PreviewFormVx(), nullptr);
  EXPECT_EQ(First, PreviewFormVx()->PreviewVx1()->Printer());
  EXPECT_EQ(PrinterPreview(), First);
  delete PreviewFormVx();
  EXPECT_EQ(PreviewFormVx(), nullptr);
  // The freed box took its printer along; the current one is not kept.
  TPrinterPreview* Second = PrinterPreview();
  ASSERT_NE(PreviewFormVx(), nullptr);
  EXPECT_EQ(Second, PreviewFormVx()->PreviewVx1()->Printer());
  EXPECT_EQ(Second->Previewer(), PreviewFormVx()->PreviewVx1());
  Second->BeginDoc();
  Second->EndDoc();
  EXPECT_EQ(PreviewFormVx()->PreviewVx1()->PageCount(), 1);
  delete PreviewFormVx();
}

TEST(ProcessPrinterPreviewTest, ApplicationsInstallTheirOwnPreviewPrinter) {
  TPrinterPreview Own;
  TPrinterPreview* Before = SetPrinterPreview(&Own);
  EXPECT_EQ(PrinterPreview(), &Own);
  EXPECT_EQ(SetPrinterPreview(Before), &Own);
  // A preview printer that goes away stops being the current one.
  {
    TPrinterPreview Short;
    SetPrinterPreview(&Short);
  }
  EXPECT_EQ(SetPrinterPreview(Before), nullptr);
}

}  // namespace
}  // namespace vx
