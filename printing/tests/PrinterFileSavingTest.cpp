// The printer's PDF file replaces the old one whole at the end of the job,
// or not at all: a job that fails or is aborted leaves the file as it was.

#include <gtest/gtest.h>

#include "platform/rtl/tests/AtomicSaveTestSupport.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Printers.h"

namespace vx {
namespace {

using namespace savetest;

// Prints a few pages of text into FileName; raises EPrinter when it fails.
void PrintPages(const String& FileName) {
  TPrinter* P = Printer();
  P->SetFileName(FileName);
  P->BeginDoc();
  for (int Page = 1; Page <= 3; ++Page) {
    for (int Line = 0; Line < 40; ++Line)
      P->Canvas()->TextOut(200, 200 + Line * 120, "Page " + std::to_string(Page) + " line " + std::to_string(Line));
    if (Page < 3) P->NewPage();
  }
  P->EndDoc();
}

class PrinterFileSaving : public ::testing::Test {
 protected:
  void SetUp() override { SetPrintersInstalled(true); }
  void TearDown() override {
    if (Printer()->Printing()) Printer()->Abort();
    Printer()->SetFileName(String());
  }
};

TEST_F(PrinterFileSaving, AJobThatCannotWriteItsFileFailsAndLeavesTheOldOne) {
  ExpectFailedSaveKeepsOldFile(PrintPages, "out.pdf");
  EXPECT_FALSE(Printer()->Printing());
}

TEST_F(PrinterFileSaving, LinksPlantedBesideTheFileAreNotFollowed) {
  ExpectPlantedLinksAreNotFollowed(PrintPages, "out.pdf");
}

TEST_F(PrinterFileSaving, AnAbortedJobLeavesTheOldFileAsItWas) {
  TSaveDir Dir;
  const String Name = Dir.File("out.pdf");
  WriteBytes(Name, "the last report");
  TPrinter* P = Printer();
  P->SetFileName(Name);
  P->BeginDoc();
  P->Canvas()->TextOut(100, 100, "dropped");
  P->NewPage();
  EXPECT_EQ(ReadBytes(Name), "the last report") << "nothing shows while printing";
  P->Abort();
  EXPECT_EQ(ReadBytes(Name), "the last report");
  EXPECT_EQ(Dir.Names(), std::vector<String>{"out.pdf"});
  PrintPages(Name);
  EXPECT_EQ(ReadBytes(Name).substr(0, 5), "%PDF-");
}

}  // namespace
}  // namespace vx
