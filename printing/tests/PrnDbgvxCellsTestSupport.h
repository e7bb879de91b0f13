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
#include "platform/rtl/tests/TestDir.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/RefDataSet.h"
#include "platform/db/tests/DataSetTestSupport.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/ImgList.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Printers.h"
#include "platform/vcl/tests/FormTearDownSupport.h"
#include "platform/win/Headless.h"
#include "printing/PrnDbgvx.h"
#include "printing/PrntsVx.h"
#include "printing/tests/PdfCheck.h"

namespace vx::test {

// A virtual printer drawing on a bitmap of the given size at the given
// resolution; nothing is printed. Every finished page is kept as a bitmap
// of its own (Pages), the one being drawn is Bitmap.
class TBitmapVirtualPrinter : public TVirtualPrinter {
 public:
  TBitmapVirtualPrinter(Integer W, Integer H, Integer Dpi = 96) : FDpi(Dpi) {
    Bitmap.SetWidth(W);
    Bitmap.SetHeight(H);
    Clear();
  }
  TCanvas* GetCanvas() override { return Bitmap.Canvas(); }
  Integer GetPageWidth() override { return Bitmap.Width(); }
  Integer GetPageHeight() override { return Bitmap.Height(); }
  Integer GetFullPageWidth() override { return Bitmap.Width(); }
  Integer GetFullPageHeight() override { return Bitmap.Height(); }
  Integer GetPixelsPerInchX() override { return FDpi; }
  Integer GetPixelsPerInchY() override { return FDpi; }
  Integer GetPageNumber() override { return Integer(Pages.size()) + 1; }
  bool GetAborted() override { return false; }
  void BeginDoc() override {
    Pages.clear();
    Clear();
  }
  void EndDoc() override { KeepPage(); }
  void NewPage() override {
    KeepPage();
    Clear();
  }

  void Clear() {
    Bitmap.Canvas()->Brush()->SetColor(clWhite);
    Bitmap.Canvas()->FillRect(TRect(0, 0, Bitmap.Width(), Bitmap.Height()));
  }
  static TColor PixelOf(TBitmap* B, Integer X, Integer Y) { return B->Canvas()->Pixels(X, Y) & 0xFFFFFF; }
  static bool DarkIn(TBitmap* B, Integer X, Integer Y) {
    const TColor C = PixelOf(B, X, Y);
    return (C & 0xFF) < 96 && ((C >> 8) & 0xFF) < 96 && ((C >> 16) & 0xFF) < 96;
  }
  bool Dark(Integer X, Integer Y) { return DarkIn(&Bitmap, X, Y); }
  TColor At(Integer X, Integer Y) { return PixelOf(&Bitmap, X, Y); }
  // Where dark runs start going down column X of a page, from Y1 to Y2.
  static std::vector<Integer> LinesDown(TBitmap* B, Integer X, Integer Y1, Integer Y2) {
    std::vector<Integer> Result;
    for (Integer Y = Y1; Y < Y2; ++Y)
      if (DarkIn(B, X, Y) && (Y == Y1 || !DarkIn(B, X, Y - 1))) Result.push_back(Y);
    return Result;
  }
  // The extent of the pixels that are not white in a box of a page; -1, -1
  // for none.
  static std::pair<Integer, Integer> InkColumns(TBitmap* B, const TRect& Box) {
    Integer First = -1, Last = -1;
    for (Integer X = Box.Left; X < Box.Right; ++X)
      for (Integer Y = Box.Top; Y < Box.Bottom; ++Y)
        if (PixelOf(B, X, Y) != 0xFFFFFF) {
          if (First < 0) First = X;
          Last = X;
          break;
        }
    return {First, Last};
  }

  TBitmap Bitmap;
  std::vector<std::unique_ptr<TBitmap>> Pages;

 private:
  void KeepPage() {
    auto Copy = std::make_unique<TBitmap>();
    Copy->Assign(&Bitmap);
    Pages.push_back(std::move(Copy));
  }
  Integer FDpi;
};

// A sheet of 1600 x 2200 pixels at twice the screen's resolution, listed
// as a printer of its own: the print run scales grid pixels by two and
// draws lines one pixel wide.
class TBitmapPagePrinter : public TBitmapVirtualPrinter {
 public:
  TBitmapPagePrinter() : TBitmapVirtualPrinter(1600, 2200, 192) { FPrinters.Add("bitmap"); }
  HDC GetHandle() override { return Bitmap.Canvas()->Handle(); }
  TStrings* GetPrinters() override { return &FPrinters; }
  // The margins of 2 cm at 192 pixels per inch.
  static constexpr Integer Margin = 151;
  Integer CountColour(TBitmap* B, TColor Colour) {
    Integer N = 0;
    for (Integer Y = 0; Y < B->Height(); Y += 2)
      for (Integer X = 0; X < B->Width(); X += 2)
        if (PixelOf(B, X, Y) == (Colour & 0xFFFFFF)) ++N;
    return N;
  }

 private:
  TStringList FPrinters;
};

// A list of one image, a solid square of the colour.
inline TCustomImageList* SolidImageList(TComponent* Owner, TColor Color, Integer Size = 16) {
  auto* List = new TCustomImageList(Owner, Size, Size);
  TBitmap B;
  B.SetWidth(Size);
  B.SetHeight(Size);
  B.Canvas()->Brush()->SetColor(Color);
  B.Canvas()->FillRect(TRect(0, 0, Size, Size));
  List->Add(&B, nullptr);
  return List;
}

class PrnDbgvxFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(HeadlessBackend(), nullptr);
    FSavedFile = PrinterOutputFileName();
    SetPrinterOutputFileName(Pdf());
    SetPrintersInstalled(true);
    Form = nullptr;
    NewForm();
  }
  void TearDown() override {
    FreeTestForm(Form);
    SetPrintersInstalled(true);
    SetPrinterOutputFileName(FSavedFile);
  }

  // A new empty form in place of the old one, for a table of other fields.
  void NewForm() {
    FreeTestForm(Form);
    Form = new TForm(nullptr, 0);
    Form->SetBounds(50, 50, 700, 500);
    Form->Show();
  }

  // A table of the fields and rows, a grid over it with a column per field
  // and the print component bound to the grid.
  void MakeTable(const std::vector<dbtest::TTestFieldDef>& Fields, const std::vector<std::vector<Variant>>& Rows) {
    DS = dbtest::MakeRefDataSet(Form, Fields, Rows);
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
