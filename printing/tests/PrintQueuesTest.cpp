// Printing to the print server's queues, against the tests' own CUPS server
// (cupsserver.sh: the default queue vx_first with two paper sizes, and
// vx_stopped, which refuses jobs), and the printer list without a server.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include "dbgrid/DBGridVx.h"
#include "foundation/VexorLangConsts.h"
#include "platform/rtl/tests/TestDir.h"
#include "memtable/MemTableDataVx.h"
#include "memtable/MemTableVx.h"
#include "memtable/tests/MemTableTestUtil.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/PrintQueues.h"
#include "platform/vcl/Printers.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/tests/FormTearDownSupport.h"
#include "platform/win/Gdi.h"
#include "platform/win/MessageQueue.h"
#include "printing/BasePrintGridPageSetupDialogVx.h"
#include "printing/PrViewVx.h"
#include "printing/PrnDbgvx.h"
#include "printing/PrntsVx.h"
#include "printing/PrvFrmVx.h"
#include "printing/tests/PdfCheck.h"
#include "printing/tests/PrnDbgvxCellsTestSupport.h"
#include "printing/tests/PrintServiceTestSupport.h"
#include "printing/tests/RecordedPages.h"

namespace vx::test {
namespace {

std::vector<String> Names(TStrings* List) {
  std::vector<String> Result;
  for (Integer I = 0; I < List->Count(); ++I) Result.push_back(List->Strings(I));
  return Result;
}

// Sets CUPS_SERVER for the life of the object and lists the printers again
// under it; the old value comes back afterwards.
class TPrintServerScope {
 public:
  explicit TPrintServerScope(const String& Server) {
    if (const char* Old = std::getenv("CUPS_SERVER")) FOld = Old;
    setenv("CUPS_SERVER", Server.c_str(), 1);
    SetPrintersInstalled(true);
    Printer()->Refresh();
  }
  ~TPrintServerScope() {
    if (Printer()->Printing()) Printer()->Abort();
    if (FOld) setenv("CUPS_SERVER", FOld->c_str(), 1);
    else unsetenv("CUPS_SERVER");
    Printer()->SetOrientation(poPortrait);
    Printer()->SetCopies(1);
    Printer()->Refresh();
  }
  TPrintServerScope(const TPrintServerScope&) = delete;
  TPrintServerScope& operator=(const TPrintServerScope&) = delete;

 private:
  std::optional<String> FOld;
};

TEST(PrintQueuesWithoutServer, OnlySaveAsPdfIsListedAndItPrints) {
  TTestDir Dir;
  TPrintServerScope Server(Dir.File("no-server/cups.sock"));
  EXPECT_TRUE(ListPrintQueues().empty());
  TPrinter* P = Printer();
  EXPECT_EQ(Names(P->Printers()), std::vector<String>{"Save as PDF"});
  EXPECT_EQ(P->PrinterIndex(), 0);
  EXPECT_FALSE(P->IsQueue());
  ASSERT_EQ(P->Papers().size(), 5u);
  EXPECT_EQ(P->Papers()[std::size_t(P->PaperIndex())].Name, "A4");
  try {
    P->SetPrinter("vx_first", "", "", nullptr);
    ADD_FAILURE() << "a queue without a server";
  } catch (const EPrinter& E) {
    EXPECT_EQ(E.Message(), "Printer 'vx_first' is not installed");
  }
  P->SetFileName(Dir.File("out.pdf"));
  P->BeginDoc();
  P->Canvas()->TextOut(100, 100, "No server");
  P->EndDoc();
  P->SetFileName(String());
  EXPECT_EQ(pdfcheck::PageCount(Dir.File("out.pdf")), 1);
  EXPECT_EQ(P->JobId(), 0);
}

// A form with a data grid over an in-memory table (Id, Name "Name <Id>",
// Amount) and the grid's print component, printing through the tests' server.
class PrintQueuesTest : public PrnDbgvxFixture {
 protected:
  void SetUp() override {
    const char* Socket = std::getenv("VX_CUPS_SERVER");
    if (!Socket || !std::filesystem::exists(Socket))
      GTEST_SKIP() << "the tests' print server runs under ctest only (it needs cups-daemon and cups-client)";
    Server.emplace(Socket);
    Out = std::getenv("VX_CUPS_OUT") ? std::getenv("VX_CUPS_OUT") : "";
    PrnDbgvxFixture::SetUp();
    Table = new TMemTableVx(Form);
    mttest::AddIdNameAmount(Table->MemTableData()->DataStruct());
    Table->Open();
    BindGrid(Table);
  }
  void TearDown() override {
    if (!Server) return;
    PrnDbgvxFixture::TearDown();
    Server.reset();
  }

  // The table holds records 1 to Count.
  void Fill(Integer Count) {
    if (Table->Active()) Table->Close();
    TRecordsListVx* L = Table->MemTableData()->RecordsList();
    L->Clear();
    L->BeginUpdate();
    for (Integer I = 1; I <= Count; ++I) {
      auto R = L->NewRecord();
      R->SetDataValue(0, dvvValueVx, Variant(I));
      R->SetDataValue(1, dvvValueVx, Variant(String("Name ") + IntToStr(I)));
      R->SetDataValue(2, dvvValueVx, Variant(I * 1.5));
      L->FetchRecord(std::move(R));
    }
    L->EndUpdate();
    Table->Open();
    Table->First();
    ProcessPendingMessages();
  }

  // The pages a run makes on the selected printer, counted in a preview.
  Integer PreviewPages() {
    TPrinterPreview Preview;
    Prn->PrintTo(&Preview);
    return Preview.RecordedPageCount();
  }

  String DeviceFile(const String& Queue) const { return Out + "/" + Queue + ".pdf"; }

  // The job as the server keeps it, once it completed (nothing if it never
  // does within ten seconds, or the server does not know it).
  static std::optional<TPrintJobInfo> Job(Integer Id, bool WaitForCompletion = true) {
    for (int Try = 0; Try < 100; ++Try) {
      std::optional<TPrintJobInfo> Found;
      for (const TPrintJobInfo& J : ListPrintJobs(String()))
        if (J.Id == Id) Found = J;
      if (!Found || !WaitForCompletion || Found->State == "completed") return Found;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return std::nullopt;
  }

  // No job's private folder is left in the temporary folder.
  static void ExpectNoJobFiles() {
    const auto Temp = std::filesystem::temp_directory_path();
    for (const auto& E : std::filesystem::directory_iterator(Temp))
      EXPECT_NE(E.path().filename().string().rfind("vexor-job-", 0), 0u) << E.path();
  }

  std::optional<TPrintServerScope> Server;
  String Out;
  TMemTableVx* Table = nullptr;
};

TEST_F(PrintQueuesTest, ListsTheQueuesDefaultFirstWithTheirPapersAndSaveAsPdfLast) {
  TPrinter* P = Printer();
  EXPECT_EQ(Names(P->Printers()), (std::vector<String>{"vx_first", "vx_stopped", "Save as PDF"}));
  EXPECT_EQ(Names(VirtualPrinter()->Printers()), Names(P->Printers()));
  EXPECT_EQ(P->PrinterIndex(), 0);
  EXPECT_TRUE(P->IsQueue());
  ASSERT_EQ(P->Papers().size(), 2u);
  EXPECT_EQ(P->Papers()[0].Name, "iso_a4_210x297mm");
  EXPECT_NE(P->Papers()[0].Caption.find("297"), String::npos) << "the server's name of the size";
  EXPECT_EQ(P->Papers()[1].Name, "na_letter_8.5x11in");
  EXPECT_EQ(P->PaperIndex(), 0) << "the queue's default paper";
  EXPECT_TRUE(P->Capabilities().Contains(pcCopies));
  EXPECT_TRUE(P->Capabilities().Contains(pcOrientation));
  // The sheet and its unprintable margins are the driver's: A4 with 18
  // points left and right and 36 points top and bottom, at 600 dpi.
  EXPECT_EQ(VirtualPrinter()->PixelsPerInchX(), 600);
  EXPECT_NEAR(GetDeviceCaps(P->Handle(), PHYSICALOFFSETX), 150, 1);
  EXPECT_NEAR(GetDeviceCaps(P->Handle(), PHYSICALOFFSETY), 300, 1);
  EXPECT_NEAR(VirtualPrinter()->FullPageWidth(), 210 / 25.4 * 600, 3);
  P->SetPaperIndex(1);
  EXPECT_NEAR(VirtualPrinter()->FullPageWidth(), 8.5 * 600, 3);
  EXPECT_NEAR(VirtualPrinter()->FullPageHeight(), 11 * 600, 3);
  EXPECT_THROW(P->SetPaperIndex(2), EPrinter);

  String Device, Driver, Port;
  HGLOBAL Mode = nullptr;
  P->GetPrinter(Device, Driver, Port, Mode);
  EXPECT_EQ(Device, "vx_first");
  EXPECT_EQ(Driver, "CUPS");
  // The PDF printer goes on listing its own sizes.
  P->SetPrinter("Save as PDF", "", "", nullptr);
  EXPECT_EQ(P->PrinterIndex(), 2);
  EXPECT_FALSE(P->IsQueue());
  EXPECT_EQ(P->Papers().size(), 5u);
  EXPECT_EQ(P->Papers()[std::size_t(P->PaperIndex())].Name, "A4");
  EXPECT_EQ(GetDeviceCaps(P->Handle(), PHYSICALOFFSETX), 130);
}

TEST_F(PrintQueuesTest, ThreePagesOfTheGridReachTheFirstQueueAsOneTitledJob) {
  // Enough records for three pages, as a preview on this printer counts them.
  Integer Pages = 0;
  for (Integer Count = 20; Count <= 1000 && Pages < 3; Count += 20) {
    Fill(Count);
    Pages = PreviewPages();
  }
  ASSERT_EQ(Pages, 3);
  const Integer Last = Table->RecordCount();
  std::filesystem::remove(DeviceFile("vx_first"));

  Prn->Print();
  const Integer Id = Printer()->JobId();
  ASSERT_GT(Id, 0);
  const std::optional<TPrintJobInfo> J = Job(Id);
  ASSERT_TRUE(J) << "the job did not complete";
  EXPECT_EQ(J->Queue, "vx_first");
  EXPECT_EQ(J->Title, VexorLanguageConsts()->TabularInformation());
  EXPECT_EQ(J->Copies, 1);
  EXPECT_FALSE(J->Landscape);
  EXPECT_EQ(J->Media, "iso_a4_210x297mm");

  const String File = DeviceFile("vx_first");
  EXPECT_EQ(pdfcheck::PageCount(File), 3);
  const String Text = pdfcheck::Text(File);
  EXPECT_NE(Text.find("Name 1"), String::npos);
  EXPECT_NE(Text.find("Name " + IntToStr(Last)), String::npos);
  bool Ok = false;
  const String Info = pdfcheck::Run("pdfinfo " + pdfcheck::Quoted(File), Ok);
  EXPECT_NE(Info.find(VexorLanguageConsts()->TabularInformation()), String::npos) << Info;
  ExpectNoJobFiles();
}

TEST_F(PrintQueuesTest, CopiesOrientationAndPaperReachTheJobsAttributes) {
  struct TCase {
    Integer Copies;
    TPrinterOrientation Orientation;
    Integer Paper;
    const char* Media;
  };
  const TCase Cases[] = {{2, poLandscape, 0, "iso_a4_210x297mm"}, {3, poPortrait, 1, "na_letter_8.5x11in"}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Media);
    TVirtualPrinter* V = VirtualPrinter();
    V->SetCopies(C.Copies);
    V->SetOrientation(C.Orientation);
    Printer()->SetPaperIndex(C.Paper);
    V->SetTitle("Copies and orientation");
    V->BeginDoc();
    V->Canvas()->TextOut(200, 200, "One page");
    V->EndDoc();
    const std::optional<TPrintJobInfo> J = Job(Printer()->JobId());
    ASSERT_TRUE(J);
    EXPECT_EQ(J->Title, "Copies and orientation");
    EXPECT_EQ(J->Copies, C.Copies);
    EXPECT_EQ(J->Landscape, C.Orientation == poLandscape);
    EXPECT_EQ(J->Media, C.Media);
  }
}

TEST_F(PrintQueuesTest, TheStoppedQueueRefusesWithTheServersMessageAndKeepsNoJob) {
  Fill(30);
  Printer()->SetPrinter("vx_stopped", "", "", nullptr);
  ASSERT_TRUE(Printer()->IsQueue());
  EXPECT_TRUE(Printer()->Papers().empty()) << "a queue without a driver lists no sizes";
  const std::size_t Before = ListPrintJobs("vx_stopped").size();
  try {
    Prn->Print();
    ADD_FAILURE() << "the stopped queue took the job";
  } catch (const EPrinter& E) {
    EXPECT_NE(E.Message().find("\"vx_stopped\" is not accepting jobs"), String::npos) << E.Message();
  }
  EXPECT_FALSE(Printer()->Printing());
  EXPECT_EQ(ListPrintJobs("vx_stopped").size(), Before);
  EXPECT_FALSE(Table->ControlsDisabled());
  ExpectNoJobFiles();
  // The next job goes to the queue chosen after it.
  Printer()->SetPrinterIndex(0);
  Prn->Print();
  EXPECT_TRUE(Job(Printer()->JobId()));
}

// A window whose message aborts the print run, as a stop command would
// while the run processes pending messages.
class TStopper : public TForm {
 public:
  static constexpr UINT WM_STOP = WM_USER + 78;
  explicit TStopper(TComponent* AOwner) : TForm(AOwner, 0) {}

 protected:
  void WndProc(TMessage& Message) override {
    if (Message.Msg == WM_STOP) {
      VirtualPrinter()->Abort();
      return;
    }
    TForm::WndProc(Message);
  }
};

TEST_F(PrintQueuesTest, CancellingARunMidwayLeavesNoJob) {
  Fill(200);
  auto* Stopper = new TStopper(Form);
  Stopper->HandleNeeded();
  Prn->SetOnBeforePrint([&](TObject*) { PostMessage(Stopper->Handle(), TStopper::WM_STOP, 0, 0); });
  std::filesystem::remove(DeviceFile("vx_first"));
  EXPECT_ANY_THROW(Prn->Print());
  EXPECT_FALSE(Printer()->Printing());
  EXPECT_TRUE(Printer()->Aborted());
  const Integer Id = Printer()->JobId();
  ASSERT_GT(Id, 0) << "the job was made before the run stopped";
  EXPECT_FALSE(Job(Id, false)) << "the cancelled job is gone from the server";
  EXPECT_FALSE(std::filesystem::exists(DeviceFile("vx_first")));
  EXPECT_FALSE(Table->ControlsDisabled());
  ExpectNoJobFiles();

  // A job abandoned by hand is cancelled as well.
  VirtualPrinter()->BeginDoc();
  const Integer Second = Printer()->JobId();
  EXPECT_NE(Second, Id);
  EXPECT_TRUE(Job(Second, false)) << "the job waits for its document";
  VirtualPrinter()->Abort();
  EXPECT_FALSE(Job(Second, false));
}

TEST_F(PrintQueuesTest, PageSetupOffersTheListedPrintersAndTheirPaperSizes) {
  THeadlessBackend* Headless = HeadlessBackend();
  TTestGridPrintService Service{nullptr};
  std::vector<String> Printers, FirstPapers, PdfPapers;
  Integer PdfPaper = -1;
  // One step each time the dialog is idle, so that the keys of a step have
  // reached it before the next one looks.
  Integer Step = 0;
  Headless->SetOnIdle([&] {
    TfSpreadGridsPrintPageSetupDialogVx* D = nullptr;
    for (Integer I = 0; I < Screen()->FormCount(); ++I)
      if (auto* F = dynamic_cast<TfSpreadGridsPrintPageSetupDialogVx*>(Screen()->Forms(I)); F && F->Visible()) D = F;
    if (!D || D->ModalResult() != mrNone) return;
    switch (Step++) {
      case 0:
        Printers = Names(D->cbPrinter->Items());
        FirstPapers = Names(D->cbPaperSize->Items());
        EXPECT_EQ(D->cbPrinter->ItemIndex(), 0);
        EXPECT_EQ(D->cbPaperSize->ItemIndex(), 0);
        // The user picks "Save as PDF" with the keyboard: its sizes show.
        D->cbPrinter->SetFocus();
        Headless->KeyPress(VK_DOWN);
        Headless->KeyPress(VK_DOWN);
        break;
      case 1:
        PdfPapers = Names(D->cbPaperSize->Items());
        PdfPaper = D->cbPaperSize->ItemIndex();
        // Then the first queue again, on its second paper.
        Headless->KeyPress(VK_UP);
        Headless->KeyPress(VK_UP);
        break;
      case 2:
        D->cbPaperSize->SetFocus();
        Headless->KeyPress(VK_DOWN);
        break;
      default:
        D->bOk->Click();
    }
  });
  EXPECT_TRUE(ShowSpreadGridPageSetupDialog(&Service));
  Headless->SetOnIdle(nullptr);
  ASSERT_EQ(Step, 4);
  EXPECT_EQ(Printers, (std::vector<String>{"vx_first", "vx_stopped", "Save as PDF"}));
  // The queue's sizes under the names the print server gives them.
  std::vector<String> Captions;
  for (const TPrinterPaper& Paper : Printer()->PrinterPapers(0)) Captions.push_back(Paper.Caption);
  EXPECT_EQ(FirstPapers, Captions);
  ASSERT_EQ(FirstPapers.size(), 2u);
  EXPECT_NE(FirstPapers[0].find("210"), String::npos) << FirstPapers[0];
  EXPECT_EQ(PdfPapers, (std::vector<String>{"Letter", "Legal", "A3", "A4", "A5"}));
  EXPECT_EQ(PdfPaper, 3);
  EXPECT_EQ(Printer()->PrinterIndex(), 0);
  EXPECT_EQ(Printer()->PaperIndex(), 1);
  EXPECT_NEAR(VirtualPrinter()->FullPageWidth(), 8.5 * 600, 3);
}

TEST_F(PrintQueuesTest, APreviewPrintedIntoAChosenFileQueuesNoJob) {
  TTestDir Dir;
  HeadlessDialogResponder()->Reset();
  auto* Window = new TPreviewFormVx(nullptr);
  TPrinterPreview* Recorder = Window->PreviewVx1()->Printer();
  ASSERT_TRUE(Recorder->Printer()->IsQueue()) << "the preview's printer is on the default queue";
  RecordPages(Recorder, 2, "Preview page");
  const std::size_t Before = ListPrintJobs("vx_first").size();

  TDialogAnswer Answer = TDialogAnswer::Print(1);
  Answer.FileNames = {Dir.File("chosen.pdf")};
  HeadlessDialogResponder()->QueueAnswer(Answer);
  Window->tbtPrintClick(Window->tbtPrint());
  EXPECT_EQ(pdfcheck::PageCount(Dir.File("chosen.pdf")), 2);
  EXPECT_EQ(ListPrintJobs("vx_first").size(), Before);
  EXPECT_TRUE(Recorder->Printer()->IsQueue()) << "the queue is selected again";

  // Without a file the pages go to the queue.
  HeadlessDialogResponder()->QueueAnswer(TDialogAnswer::Print(1));
  Window->tbtPrintClick(Window->tbtPrint());
  EXPECT_EQ(ListPrintJobs("vx_first").size(), Before + 1);
  EXPECT_TRUE(Job(Recorder->Printer()->JobId()));
  delete Window;
  HeadlessDialogResponder()->Reset();
}

}  // namespace
}  // namespace vx::test
