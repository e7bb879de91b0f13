// The vertical grid's printed page as pdftoppm renders it: the category
// band whichever of its two cells prints, the indentation boxes of field
// rows under categories, and the lines the grid's own border decisions
// give; and what a form stores of the print service.
#include <gtest/gtest.h>

#include <string>

#include "foundation/tests/TestDir.h"
#include "platform/vcl/Printers.h"
#include "printing/PrntsVx.h"
#include "printing/tests/PdfCheck.h"
#include "vertgrid/tests/VertGridTestSupport.h"

namespace vx::test {
namespace {

constexpr int Dpi = 150;

// Leaves out the cells of category rows in one column (-1: none), or in
// both.
class TSkippingPrintService : public TDBVertGridPrintServiceVx {
 public:
  explicit TSkippingPrintService(TComponent* AOwner) : TDBVertGridPrintServiceVx(AOwner) {}
  void PrintCellData(Integer ACol, Integer ARow, const TRect& Rect) override {
    const bool Category = Grid()->FieldRowAtRow(ARow) == nullptr;
    if (Category && (SkipBoth || ACol == SkipCol)) return;
    TDBVertGridPrintServiceVx::PrintCellData(ACol, ARow, Rect);
  }
  Integer SkipCol = -1;
  bool SkipBoth = false;
};

pdfcheck::TPageImage PrintedPage(TDBVertGridPrintServiceVx* S) {
  TTestDir Dir;
  const String Pdf = Dir.File("page.pdf");
  const String Saved = PrinterOutputFileName();
  SetPrinterOutputFileName(Pdf);
  S->PrintTo(VirtualPrinter());
  SetPrinterOutputFileName(Saved);
  return pdfcheck::RenderPage(std::string(Pdf), 1, Dpi);
}

// Pixels where the two pages differ clearly.
Integer Differences(const pdfcheck::TPageImage& A, const pdfcheck::TPageImage& B) {
  Integer N = 0;
  for (int Y = 0; Y < A.Height; ++Y)
    for (int X = 0; X < A.Width; ++X) {
      const pdfcheck::TRgb P = A.At(X, Y), Q = B.At(X, Y);
      if (std::abs(P.R - Q.R) > 60 || std::abs(P.G - Q.G) > 60 || std::abs(P.B - Q.B) > 60) ++N;
    }
  return N;
}

bool IsPure(const pdfcheck::TRgb& P, TColor C) {
  const auto Rgb = ColorToRGB(C);
  const int R = int(Rgb & 0xFF), G = int((Rgb >> 8) & 0xFF), B = int((Rgb >> 16) & 0xFF);
  return std::abs(P.R - R) < 40 && std::abs(P.G - G) < 40 && std::abs(P.B - B) < 40;
}

// Categories A (ID) and B (NAME, AMOUNT, NOTE), expanded: the printed rows
// are A, ID, B, NAME, AMOUNT, NOTE.
class VertGridPrintedCategories : public VertGridFixture {
 protected:
  void SetUp() override {
    VertGridFixture::SetUp();
    G = new TDBVertGridVx(Form);
    G->SetParent(Form);
    G->SetBounds(10, 10, 300, 300);
    G->SetDataSource(Source);
    G->Rows()->AddAllRows(true);
    for (Integer I = 0; I < G->Rows()->Count(); ++I) G->Rows()->Items(I)->SetCategoryName(I == 0 ? "A" : "B");
    G->RowCategories()->SetCategoryGroupingType(cgtFieldRowCategoryNameVx);
    G->RowCategories()->SetActive(true);
    Pump();
    G->RowCategories()->CurrentCategoryTree()->ExpandAll();
    Pump();
    S = new TSkippingPrintService(Form);
    S->SetGrid(G);
  }
  TDBVertGridVx* G = nullptr;
  TSkippingPrintService* S = nullptr;
};

TEST_F(VertGridPrintedCategories, EitherCellOfACategoryRowPrintsTheWholeBand) {
  const pdfcheck::TPageImage Full = PrintedPage(S);
  S->SkipBoth = true;
  const pdfcheck::TPageImage None = PrintedPage(S);
  S->SkipBoth = false;
  const Integer BandPixels = Differences(Full, None);
  ASSERT_GT(BandPixels, 60) << "the bands are on the page";
  for (Integer Col : {0, 1}) {
    S->SkipCol = Col;
    EXPECT_LT(Differences(Full, PrintedPage(S)), BandPixels / 10) << "printed from column " << 1 - Col << " alone";
  }
}

TEST_F(VertGridPrintedCategories, OnlyTheLastFieldRowOfACategoryGetsALineInItsIndentationBox) {
  // The label column's lines green, every other line off.
  G->LabelColParams()->SetHorzLineColor(clLime);
  G->LabelColParams()->SetVertLineColor(clWhite);
  G->GridLineParams()->SetDataHorzLines(false);
  G->GridLineParams()->SetDataVertLines(false);
  G->GridLineParams()->SetGridBoundaries(false);
  // In full colour: the adapted schema prints lines grey.
  S->SetColorSchema(pcsFullColorVx);
  const pdfcheck::TPageImage Page = PrintedPage(S);
  // The boxes start at the grid's left edge, the leftmost green on the page.
  int Left = Page.Width;
  for (int Y = 0; Y < Page.Height; ++Y)
    for (int X = 0; X < Left; ++X)
      if (IsPure(Page.At(X, Y), clLime)) Left = X;
  ASSERT_LT(Left, Page.Width);
  // Down the middle of the boxes: one green line under ID, one under NOTE.
  const int X = Left + int(G->DefaultRowHeight()) * Dpi / 96 / 2;
  Integer Lines = 0;
  bool InLine = false;
  for (int Y = 0; Y < Page.Height; ++Y) {
    const bool Green = IsPure(Page.At(X, Y), clLime);
    if (Green && !InLine) ++Lines;
    InLine = Green;
  }
  EXPECT_EQ(Lines, 2);
}

// ---- lines ----

class VertGridPrintedLines : public VertGridFixture {
 protected:
  void SetUp() override {
    VertGridFixture::SetUp();
    BindWithRows();
    SetOption(dgvhLabelCol, true);
    Grid->GridLineParams()->SetDataHorzColor(clRed);
    Grid->GridLineParams()->SetDataVertColor(clBlue);
    Grid->GridLineParams()->SetDataBoundaryColor(clNone);
    Grid->LabelColParams()->SetHorzLineColor(clWhite);
    Grid->LabelColParams()->SetVertLineColor(clWhite);
  }
  // Rows of the page holding a red run as wide as half the data column,
  // and columns holding a blue run as tall as the grid's first row.
  std::pair<Integer, Integer> Lines() {
    auto* P = static_cast<TDBVertGridPrintServiceVx*>(Grid->PrintService());
    // In full colour: the adapted schema prints lines grey.
    P->SetColorSchema(pcsFullColorVx);
    const pdfcheck::TPageImage Page = PrintedPage(P);
    const int Wide = int(Grid->ColWidths(1)) * Dpi / 96 / 2;
    const int Tall = int(Grid->RowHeights(0)) * Dpi / 96 / 2;
    Integer Horz = 0, Vert = 0;
    for (int Y = 0; Y < Page.Height; ++Y) {
      int Run = 0, Longest = 0;
      for (int X = 0; X < Page.Width; ++X) Longest = std::max(Longest, Run = IsPure(Page.At(X, Y), clRed) ? Run + 1 : 0);
      if (Longest >= Wide) ++Horz;
    }
    for (int X = 0; X < Page.Width; ++X) {
      int Run = 0, Longest = 0;
      for (int Y = 0; Y < Page.Height; ++Y) Longest = std::max(Longest, Run = IsPure(Page.At(X, Y), clBlue) ? Run + 1 : 0);
      if (Longest >= Tall) ++Vert;
    }
    return {Horz, Vert};
  }
};

TEST_F(VertGridPrintedLines, ThePrintedLinesAreTheGridsOwnBorderDecisions) {
  struct TCase {
    const char* Name;
    bool Horz, Vert;
  };
  const TCase Cases[] = {{"both", true, true}, {"no horizontal data lines", false, true},
                         {"no vertical data lines", true, false}, {"none", false, false}};
  for (const TCase& C : Cases) {
    Grid->GridLineParams()->SetDataHorzLines(C.Horz);
    Grid->GridLineParams()->SetDataVertLines(C.Vert);
    const auto [Horz, Vert] = Lines();
    if (C.Horz)
      EXPECT_GE(Horz, 3) << C.Name << ": a line under each row";
    else
      EXPECT_EQ(Horz, 0) << C.Name;
    if (C.Vert)
      EXPECT_GE(Vert, 1) << C.Name;
    else
      EXPECT_EQ(Vert, 0) << C.Name;
  }
}

TEST_F(VertGridPrintedLines, ACellThatFailsToPrintPassesItsErrorAndEndsTheJob) {
  auto* P = static_cast<TDBVertGridPrintServiceVx*>(Grid->PrintService());
  Grid->SetOnGetCellParams([](TObject*, TFieldRowVx* Row, TFont*, TColor&, TGridDrawState) {
    if (Row->FieldName() == "AMOUNT") throw Exception("the cell cannot be printed");
  });
  TTestDir Dir;
  const String Saved = PrinterOutputFileName();
  SetPrinterOutputFileName(Dir.File("failed.pdf"));
  try {
    P->PrintTo(VirtualPrinter());
    ADD_FAILURE() << "no error";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "the cell cannot be printed");
  }
  SetPrinterOutputFileName(Saved);
  EXPECT_FALSE(VirtualPrinter()->Printing());
  // The next job prints.
  Grid->SetOnGetCellParams(nullptr);
  EXPECT_GT(PrintedPage(P).Width, 0);
}

// ---- what a form stores ----

TEST_F(VertGridPrintedLines, AFormStoresThePrintSettingsThatDifferFromTheirDefaults) {
  Form->SetName("PrintForm");
  delete Grid;
  Grid = nullptr;
  auto* Published = new TDBVertGridVx(Form);
  Published->SetName("VG");
  Published->SetParent(Form);
  String Text = WrittenText(Form);
  for (const char* Name : {"PrintService.Scale", "PrintService.Orientation", "PrintService.FitToPagesWide",
                           "PrintService.ScalingMode", "PrintService.ColorSchema"})
    EXPECT_EQ(Text.find(Name), String::npos) << Name;
  TCustomDBVertGridPrintServiceVx* P = Published->PrintService();
  P->SetScale(150);
  P->SetOrientation(poLandscape);
  P->SetFitToPagesTall(3);
  P->SetScalingMode(smFitToPagesVx);
  P->SetColorSchema(pcsBlackAndWhiteVx);
  Text = WrittenText(Form);
  for (const char* Line : {"PrintService.Scale = 150", "PrintService.Orientation = poLandscape",
                           "PrintService.FitToPagesTall = 3", "PrintService.ScalingMode = smFitToPagesVx",
                           "PrintService.ColorSchema = pcsBlackAndWhiteVx"})
    EXPECT_NE(Text.find(Line), String::npos) << Line << "\n" << Text;
}

}  // namespace
}  // namespace vx::test
