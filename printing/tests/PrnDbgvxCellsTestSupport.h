#pragma once
// Shared by the tests of the printed cells, titles and headers of the data
// grid print component: a form on the headless screen with a small table,
// a data grid over it and the print component bound to the grid; printing
// goes to a PDF file of the test's own folder, read back with poppler's
// tools. A virtual printer whose canvas is a bitmap lets a cell be drawn
// and its pixels looked at without any paper.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "dbgrid/DBGridVx.h"
#include "foundation/tests/TestDir.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/RefDataSet.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Printers.h"
#include "platform/vcl/tests/FormTearDownSupport.h"
#include "platform/win/Headless.h"
#include "printing/PrnDbgvx.h"
#include "printing/PrntsVx.h"
#include "printing/tests/PdfCheck.h"

namespace vx::test {

struct TPrnFieldDef {
  const char* Name;
  TFieldType Type;
  Integer Size = 0;
};

// A virtual printer drawing on a bitmap of the given size at the given
// resolution; nothing is printed and there is one page.
class TBitmapVirtualPrinter : public TVirtualPrinter {
 public:
  TBitmapVirtualPrinter(Integer W, Integer H, Integer Dpi = 96) : FDpi(Dpi) {
    Bitmap.SetWidth(W);
    Bitmap.SetHeight(H);
    Bitmap.Canvas()->Brush()->SetColor(clWhite);
    Bitmap.Canvas()->FillRect(TRect(0, 0, W, H));
  }
  TCanvas* GetCanvas() override { return Bitmap.Canvas(); }
  Integer GetPageWidth() override { return Bitmap.Width(); }
  Integer GetPageHeight() override { return Bitmap.Height(); }
  Integer GetFullPageWidth() override { return Bitmap.Width(); }
  Integer GetFullPageHeight() override { return Bitmap.Height(); }
  Integer GetPixelsPerInchX() override { return FDpi; }
  Integer GetPixelsPerInchY() override { return FDpi; }
  Integer GetPageNumber() override { return 1; }
  bool GetAborted() override { return false; }
  void BeginDoc() override {}
  void EndDoc() override {}
  void NewPage() override {}

  bool Dark(Integer X, Integer Y) {
    const TColor C = Bitmap.Canvas()->Pixels(X, Y);
    return (C & 0xFF) < 96 && ((C >> 8) & 0xFF) < 96 && ((C >> 16) & 0xFF) < 96;
  }
  TColor At(Integer X, Integer Y) { return Bitmap.Canvas()->Pixels(X, Y); }
  // The columns of row Y between X1 and X2 that are dark.
  std::vector<Integer> DarkColumns(Integer Y, Integer X1, Integer X2) {
    std::vector<Integer> Result;
    for (Integer X = X1; X < X2; ++X)
      if (Dark(X, Y)) Result.push_back(X);
    return Result;
  }

  TBitmap Bitmap;

 private:
  Integer FDpi;
};

class PrnDbgvxFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(HeadlessBackend(), nullptr);
    FSavedFile = PrinterOutputFileName();
    SetPrinterOutputFileName(Pdf());
    SetPrintersInstalled(true);
    Form = new TForm(nullptr, 0);
    Form->SetBounds(50, 50, 700, 500);
    Form->Show();
  }
  void TearDown() override {
    FreeTestForm(Form);
    SetPrintersInstalled(true);
    SetPrinterOutputFileName(FSavedFile);
  }

  // A table of the fields and rows, a grid over it with a column per field
  // and the print component bound to the grid.
  void MakeTable(const std::vector<TPrnFieldDef>& Fields, const std::vector<std::vector<Variant>>& Rows) {
    DS = new TRefDataSet(Form);
    for (const TPrnFieldDef& F : Fields) DS->FieldDefs()->Add(F.Name, F.Type, F.Size);
    for (const auto& R : Rows) DS->AddRecordValues(R);
    DS->Open();
    BindGrid(DS);
  }

  // A grid over the data set and the print component bound to the grid.
  void BindGrid(TDataSet* DataSet) {
    DataSet->First();
    Source = new TDataSource(Form);
    Source->SetDataSet(DataSet);
    Grid = new TDBGridVx(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(10, 10, 600, 400);
    Grid->SetDataSource(Source);
    Prn = new TPrintDBGridVx(Form);
    Prn->SetDBGridVx(Grid);
    ProcessPendingMessages();
  }

  TColumnVx* Col(Integer I) const { return Grid->Columns()->Columns(I); }

  String Pdf() const { return Dir.File("grid.pdf"); }
  // Prints to the PDF file and gives the text of one page (0: all).
  String PrintedText(Integer Page = 0) {
    Prn->Print();
    return pdfcheck::Text(Pdf(), Page);
  }
  Integer PrintedPages() { return pdfcheck::PageCount(Pdf()); }

  static Integer Occurrences(const String& Text, const String& What) {
    Integer N = 0;
    for (std::size_t P = Text.find(What); P != String::npos; P = Text.find(What, P + What.size())) ++N;
    return N;
  }

  TTestDir Dir;
  TForm* Form = nullptr;
  TRefDataSet* DS = nullptr;
  TDataSource* Source = nullptr;
  TDBGridVx* Grid = nullptr;
  TPrintDBGridVx* Prn = nullptr;

 private:
  String FSavedFile;
};

}  // namespace vx::test
