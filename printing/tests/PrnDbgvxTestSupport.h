#pragma once
// Shared by the tests of the data grid's print component: a form on the
// headless screen with a grid over a reference data set (ID 1..N, NAME
// "Name <ID>", AMOUNT ID * 1.5), the print component on it, and a page
// recorder of its own that reports an A4 sheet at 600 dpi (no printers) or
// the PDF printer's sheet, whose pages can be replayed into a PDF file.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "dbgrid/DBGridVx.h"
#include "platform/rtl/tests/TestDir.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/RefDataSet.h"
#include "platform/db/tests/DataSetTestSupport.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Printers.h"
#include "platform/vcl/tests/FormTearDownSupport.h"
#include "platform/win/Headless.h"
#include "printing/PrViewVx.h"
#include "printing/PrnDbgvx.h"
#include "printing/tests/PdfCheck.h"

namespace vx::test {

class PrnDbgvxRunFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    SetPrintersInstalled(false);
    FSavedOutput = PrinterOutputFileName();
    SetPrinterOutputFileName(Pdf());
    Form = new TForm(nullptr, 0);
    Form->SetBounds(100, 100, 500, 400);
    DS = new TRefDataSet(Form);
    DS->FieldDefs()->Add("ID", ftInteger);
    DS->FieldDefs()->Add("NAME", ftString, 20);
    DS->FieldDefs()->Add("AMOUNT", ftFloat);
    Source = new TDataSource(Form);
    Source->SetDataSet(DS);
    Form->Show();
    Grid = new TDBGridVx(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(10, 10, 400, 240);
    Grid->SetDataSource(Source);
    Printer = new TPrintDBGridVx(Form);
    Printer->SetDBGridVx(Grid);
    Preview = std::make_unique<TPrinterPreview>();
  }

  void TearDown() override {
    Preview.reset();
    FreeTestForm(Form);
    SetPrinterOutputFileName(FSavedOutput);
    SetPrintersInstalled(true);
  }

  // Opens the data set with Count records (closed and emptied first).
  void Fill(Integer Count) {
    if (DS->Active()) DS->Close();
    DS->EmptyDataSet();
    for (Integer I = 1; I <= Count; ++I)
      DS->AddRecordValues({Variant(I), Variant(String("Name ") + IntToStr(I)), Variant(I * 1.5)});
    DS->Open();
    DS->First();
    ProcessPendingMessages();
  }

  // Every grid column the given width in grid pixels.
  void SetColumnWidths(Integer Width) {
    for (Integer I = 0; I < Grid->Columns()->Count(); ++I) Grid->Columns()->Columns(I)->SetWidth(Width);
  }

  // The bookmark of the record with that ID; the data set stays where it is.
  TBookmark BookmarkOf(Integer Id) { return dbtest::BookmarkOfRecord(DS, Id); }

  // Replays the recorded pages into the PDF file (needs the PDF printer).
  void ReplayToPdf() {
    Preview->Printer()->SetFileName(Pdf());
    Preview->Print();
  }

  String Pdf() const { return Dir.File("grid.pdf"); }

  TTestDir Dir;
  TForm* Form = nullptr;
  TRefDataSet* DS = nullptr;
  TDataSource* Source = nullptr;
  TDBGridVx* Grid = nullptr;
  TPrintDBGridVx* Printer = nullptr;
  std::unique_ptr<TPrinterPreview> Preview;

 private:
  String FSavedOutput;
};

}  // namespace vx::test
