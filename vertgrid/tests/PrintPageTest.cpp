// The vertical grid's printed page as pdftoppm renders it: the category
// band whichever of its two cells prints, the indentation boxes of field
// rows under categories, and the lines the grid's own border decisions
// give; and what a form stores of the print service.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/rtl/tests/TestDir.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/Printers.h"
#include "printing/PrntsVx.h"
#include "printing/tests/PdfCheck.h"
#include "vertgrid/tests/VertGridTestSupport.h"

namespace vx::test {
namespace {

// Resolution of the rendered pages. Screen pixels convert by Dpi / 96 and font points by Dpi / 72,
// so 16 screen pixels become 25 page pixels and 9 points become 18.
constexpr int Dpi = 150;

// Leaves out the cells of category rows in one column (-1: none), or in
// both.
class TSkippingPrintService : public TDBVertGridPrintServiceVx {
 public:
  explicit TSkippingPrintService(TComponent* AOwner) : TDBVertGridPrintServiceVx(AOwner) {}
  void PrintCellData(Integer ACol, Integer ARow, const TRect& Rect) override {
    // A row without a field row counts as a category row. Field rows print in both columns
    // whatever the skip settings are.
    const bool Category = Grid()->FieldRowAtRow(ARow) == nullptr;
    // SkipBoth takes precedence over SkipCol. With SkipCol at -1 no column matches, so everything
    // prints.
    if (Category && (SkipBoth || ACol == SkipCol)) return;
    TDBVertGridPrintServiceVx::PrintCellData(ACol, ARow, Rect);
  }
  Integer SkipCol = -1;
  bool SkipBoth = false;
};

// Prints into a temporary PDF and renders its first page. The printer's output file name is shared
// state, so it is saved before the job and put back after it. Dir stays in scope until the page
// has been rendered.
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
  // The loops run over A's size, so both pages are expected to have the same size.
  Integer N = 0;
  for (int Y = 0; Y < A.Height; ++Y)
    for (int X = 0; X < A.Width; ++X) {
      const pdfcheck::TRgb P = A.At(X, Y), Q = B.At(X, Y);
      // One colour channel more than 60 apart is enough. A pixel of 200 against 150 is not
      // counted, which keeps slight differences in edge smoothing out of the result.
      if (std::abs(P.R - Q.R) > 60 || std::abs(P.G - Q.G) > 60 || std::abs(P.B - Q.B) > 60) ++N;
    }
  return N;
}

// Compares with a tolerance, since edges are blended in rendering. A TColor holds red in its
// lowest byte: clLime gives R 0, G 255, B 0, so a pixel passes with green above 215 and the other
// two below 40.
bool IsPure(const pdfcheck::TRgb& P, TColor C) {
  const auto Rgb = ColorToRGB(C);
  const int R = int(Rgb & 0xFF), G = int((Rgb >> 8) & 0xFF), B = int((Rgb >> 16) & 0xFF);
  return std::abs(P.R - R) < 40 && std::abs(P.G - G) < 40 && std::abs(P.B - B) < 40;
}

// Categories A (ID) and B (NAME, AMOUNT, NOTE), expanded: the printed rows
// are A, ID, B, NAME, AMOUNT, NOTE.
class VertGridPrintedCategories : public VertGridFixture {
 protected:
  // The order matters: category names are set before the categories are switched on, and messages
  // are pumped so that the tree exists before it is expanded. The skipping service is a separate
  // object, so it has to be given the grid.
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
  // Has to be off again, because it would override the column chosen in the loop.
  S->SkipBoth = false;
  const Integer BandPixels = Differences(Full, None);
  // Also guards the limit below: with few or no band pixels, a tenth of them would be zero and the
  // comparison would mean nothing.
  ASSERT_GT(BandPixels, 60) << "the bands are on the page";
  for (Integer Col : {0, 1}) {
    S->SkipCol = Col;
    // The band is whole if leaving out one cell changes less than a tenth of its pixels. With 5000
    // band pixels, fewer than 500 may differ.
    EXPECT_LT(Differences(Full, PrintedPage(S)), BandPixels / 10) << "printed from column " << 1 - Col << " alone";
  }
}

TEST_F(VertGridPrintedCategories, OnlyTheLastFieldRowOfACategoryGetsALineInItsIndentationBox) {
  // The label column's lines green, every other line off.
  G->LabelColParams()->SetHorzLineColor(clLime);
  // White doesn't show on the paper, so the only green left comes from the label column's
  // horizontal lines.
  G->LabelColParams()->SetVertLineColor(clWhite);
  G->GridLineParams()->SetDataHorzLines(false);
  G->GridLineParams()->SetDataVertLines(false);
  G->GridLineParams()->SetGridBoundaries(false);
  // In full colour: the adapted schema prints lines grey.
  S->SetColorSchema(pcsFullColorVx);
  const pdfcheck::TPageImage Page = PrintedPage(S);
  // The boxes start at the grid's left edge, the leftmost green on the page.
  int Left = Page.Width;
  // Left shrinks with each find and also bounds the inner loop, so each row is searched only left
  // of the best column so far. If it keeps the page width, no green was found.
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
    // Counts only the step from not green to green, so a line two pixels thick counts once.
    if (Green && !InLine) ++Lines;
    InLine = Green;
  }
  // NAME and AMOUNT are followed by another row of the same category. Lines in their boxes would
  // raise the count to 4.
  EXPECT_EQ(Lines, 2);
}

// ---- lines ----

class VertGridPrintedLines : public VertGridFixture {
 protected:
  // Each kind of line gets its own colour: red and blue are counted by Lines, while the label
  // column's white lines and the switched-off boundary colour stay out of the count.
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
    // Half the size leaves room for rounding and for lines that are cut short, yet is too long for
    // stray pixels. A column 200 wide gives 200 * 150 / 96 = 312, so a run of 156 is needed.
    const int Wide = int(Grid->ColWidths(1)) * Dpi / 96 / 2;
    const int Tall = int(Grid->RowHeights(0)) * Dpi / 96 / 2;
    Integer Horz = 0, Vert = 0;
    for (int Y = 0; Y < Page.Height; ++Y) {
      int Run = 0, Longest = 0;
      // Run grows on a red pixel and falls to 0 on any other, while Longest keeps the best. Red,
      // red, white, red gives runs of 1, 2, 0, 1 and a longest run of 2.
      for (int X = 0; X < Page.Width; ++X) Longest = std::max(Longest, Run = IsPure(Page.At(X, Y), clRed) ? Run + 1 : 0);
      // This counts rows of pixels, not lines: a line two pixels thick adds 2.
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
    // A lower limit is used because thick lines are counted more than once. Only the switched-off
    // case has an exact number, zero.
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
  // The error is raised in the middle of the job, when the AMOUNT row asks for its cell
  // parameters.
  Grid->SetOnGetCellParams([](TObject*, TFieldRowVx* Row, TFont*, TColor&, TGridDrawState) {
    if (Row->FieldName() == "AMOUNT") throw Exception("the cell cannot be printed");
  });
  TTestDir Dir;
  const String Saved = PrinterOutputFileName();
  SetPrinterOutputFileName(Dir.File("failed.pdf"));
  try {
    P->PrintTo(VirtualPrinter());
    // Without this the test would pass if PrintTo swallowed the error and returned normally.
    ADD_FAILURE() << "no error";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "the cell cannot be printed");
  }
  // Placed after the try block so that the name is put back whether or not the error arrived.
  SetPrinterOutputFileName(Saved);
  // The job has to be closed although it failed, or the printer would still be busy when the next
  // one starts.
  EXPECT_FALSE(VirtualPrinter()->Printing());
  // The next job prints.
  Grid->SetOnGetCellParams(nullptr);
  EXPECT_GT(PrintedPage(P).Width, 0);
}

// ---- data cells ----

// The smallest rectangle holding every pixel Is takes, within Area (the
// whole page when empty).
template <typename Fn>
TRect Bounds(const pdfcheck::TPageImage& Page, Fn&& Is, TRect Area = TRect()) {
  // An area without width is taken as empty, which is what the default argument relies on.
  if (Area.Right <= Area.Left) Area = TRect(0, 0, Page.Width, Page.Height);
  // Starts inside out, so the first match sets all four sides. If nothing matches, Right stays -1
  // and lies left of Left, which callers use to detect an empty result.
  TRect R(Page.Width, Page.Height, -1, -1);
  for (int Y = int(Area.Top); Y < int(Area.Bottom); ++Y)
    for (int X = int(Area.Left); X < int(Area.Right); ++X)
      if (Is(Page.At(X, Y))) {
        R.Left = std::min<Integer>(R.Left, X);
        R.Top = std::min<Integer>(R.Top, Y);
        // Right and Bottom lie one past the last pixel, so Right - Left is the width. A single
        // match at (10, 20) gives 10, 20, 11, 21.
        R.Right = std::max<Integer>(R.Right, X + 1);
        R.Bottom = std::max<Integer>(R.Bottom, Y + 1);
      }
  return R;
}

bool IsWhite(const pdfcheck::TRgb& P) { return P.R > 230 && P.G > 230 && P.B > 230; }
// Dark grey pixels of black text, not of coloured lines or images.
bool IsText(const pdfcheck::TRgb& P) {
  // The channels must be dark and close to each other. Pure blue or red fails because one channel
  // is far above 110.
  return P.R < 110 && P.G < 110 && P.B < 110 && std::abs(P.R - P.G) < 40 && std::abs(P.G - P.B) < 40;
}

// One row alone in the data column, framed by blue lines.
class VertGridPrintedCell : public VertGridFixture {
 protected:
  // Reduces the grid to one cell by hiding the label column and replacing the rows with a single
  // one. All data lines are blue, so the bounds of the blue pixels are the bounds of the cell. Row
  // is kept for the tests to adjust.
  void Frame(TDataSet* Data, const char* Field) {
    Source->SetDataSet(Data);
    Grid->SetDataSource(Source);
    SetOption(dgvhLabelCol, false);
    Grid->Rows()->Clear();
    Row = Grid->Rows()->Add();
    Row->SetFieldName(Field);
    Grid->GridLineParams()->SetDataHorzColor(clBlue);
    Grid->GridLineParams()->SetDataVertColor(clBlue);
    Grid->GridLineParams()->SetDataBoundaryColor(clBlue);
    Pump();
  }
  pdfcheck::TPageImage Page() {
    auto* P = static_cast<TDBVertGridPrintServiceVx*>(Grid->PrintService());
    P->SetColorSchema(pcsFullColorVx);
    return PrintedPage(P);
  }
  TFieldRowVx* Row = nullptr;
};

TEST_F(VertGridPrintedCell, CaptionsAndValuesPrintAtTheirPointSize) {
  Frame(DS, "NAME");
  SetOption(dgvhLabelCol, true);
  // The label column is shown again here, so its lines must be blue too for the blue bounds to
  // take in both cells.
  Grid->LabelColParams()->SetHorzLineColor(clBlue);
  Grid->LabelColParams()->SetVertLineColor(clBlue);
  Pump();
  const pdfcheck::TPageImage P = Page();
  const TRect Grid = Bounds(P, [](const pdfcheck::TRgb& C) { return IsPure(C, clBlue); });
  // Where the label column ends on the page: a width of 64 gives 64 * 150 / 96 = 100 pixels from
  // the left edge. The local Grid hides the fixture's member, hence this->Grid.
  const Integer Split = Grid.Left + Integer(this->Grid->ColWidths(0)) * Dpi / 96;
  // Three pixels in from each side keep the frame lines out of the text search.
  const TRect Inside(Grid.Left + 3, Grid.Top + 3, Grid.Right - 3, Grid.Bottom - 3);
  const TRect Caption = Bounds(P, IsText, TRect(Inside.Left, Inside.Top, Split - 3, Inside.Bottom));
  const TRect Value = Bounds(P, IsText, TRect(Split + 3, Inside.Top, Inside.Right, Inside.Bottom));
  // "NAME" and "abc" are as tall as their letters are in the font's points.
  const Integer Em = this->Grid->Font()->Size() * Dpi / 72;
  EXPECT_GE(Caption.Bottom - Caption.Top, Em / 2) << "the caption";
  EXPECT_GE(Value.Bottom - Value.Top, Em / 2) << "the value";
  EXPECT_GE(Value.Right - Value.Left, Em) << "the value";
}

TEST_F(VertGridPrintedCell, ACheckBoxTakesTheLargestCentredSquareOfItsCell) {
  auto* Flags = new TRefDataSet(Form);
  Flags->FieldDefs()->Add("FLAG", ftBoolean);
  Flags->AddRecordValues({Variant(true)});
  Flags->Open();
  Frame(Flags, "FLAG");
  Row->SetCheckboxes(true);
  // Makes sure the row really shows a check box before its printed shape is measured.
  ASSERT_EQ(Row->GetBarType(), ctCheckboxes);
  const pdfcheck::TPageImage P = Page();
  const TRect Cell = Bounds(P, [](const pdfcheck::TRgb& C) { return IsPure(C, clBlue); });
  const TRect Inside(Cell.Left + 3, Cell.Top + 3, Cell.Right - 3, Cell.Bottom - 3);
  // Whatever is neither paper nor frame belongs to the box, so the test doesn't depend on the
  // colours it is drawn in.
  const TRect Box = Bounds(P, [](const pdfcheck::TRgb& C) { return !IsWhite(C) && !IsPure(C, clBlue); }, Inside);
  ASSERT_GT(Cell.Right, Cell.Left);
  ASSERT_GT(Box.Right, Box.Left) << "a check box is printed";
  const Integer CellH = Cell.Bottom - Cell.Top, BoxW = Box.Right - Box.Left, BoxH = Box.Bottom - Box.Top;
  EXPECT_NEAR(BoxW, BoxH, 2) << "a square";
  // The search area already loses 3 pixels at the top and 3 at the bottom; the other 2 are
  // tolerance. A cell 30 high needs a box of at least 22.
  EXPECT_GE(BoxH, CellH - 8) << "as high as the cell";
  EXPECT_NEAR((Box.Left + Box.Right) / 2, (Cell.Left + Cell.Right) / 2, 3) << "centred";
}

TEST_F(VertGridPrintedCell, AnImageBesideTheTextTakesItsAreaInTheRowsColour) {
  Frame(DS, "NAME");
  auto Images = std::make_unique<TImageList>(nullptr);
  Images->SetSize(16, 16);
  TBitmap Bmp;
  Bmp.SetPixelFormat(pf24bit);
  Bmp.SetSize(16, 16);
  Bmp.Canvas()->Brush()->SetColor(clRed);
  Bmp.Canvas()->FillRect(TRect(0, 0, 16, 16));
  Images->Add(&Bmp, nullptr);
  Row->SetImageList(Images.get());
  // The entry equals the field's value and stands at position 0, like the only image in the list.
  Row->PickList()->Add("abc");
  Row->SetShowImageAndText(true);
  struct TCase {
    TColor Color;
    bool Filled;
  };
  for (const TCase& C : {TCase{clYellow, true}, TCase{clWhite, false}}) {
    Row->SetColor(C.Color);
    const pdfcheck::TPageImage P = Page();
    const TRect Cell = Bounds(P, [](const pdfcheck::TRgb& Q) { return IsPure(Q, clBlue); });
    const TRect Image = Bounds(P, [](const pdfcheck::TRgb& Q) { return IsPure(Q, clRed); });
    const TRect Inside(Cell.Left + 3, Cell.Top + 3, Cell.Right - 3, Cell.Bottom - 3);
    const TRect Text = Bounds(P, IsText, Inside);
    // Searched over the whole page, so yellow outside the cell would be found as well.
    const TRect Fill = Bounds(P, [](const pdfcheck::TRgb& Q) { return IsPure(Q, clYellow); });
    ASSERT_GT(Image.Right, Image.Left) << "the image is printed";
    // 16 screen pixels are 16 * 150 / 96 = 25 pixels on the page, give or take 2.
    EXPECT_NEAR(Image.Bottom - Image.Top, 16 * Dpi / 96, 2) << "at its size on screen";
    EXPECT_NEAR(Image.Top - Cell.Top, Cell.Bottom - Image.Bottom, 3) << "centred";
    ASSERT_GT(Text.Right, Text.Left) << "the text is printed";
    EXPECT_LT(Image.Left - Cell.Left, (Cell.Right - Cell.Left) / 4) << "at the cell's left";
    // Image.Right is one past the last red pixel, so text that starts right there still passes.
    EXPECT_GE(Text.Left, Image.Right) << "the text right of the image";
    if (C.Filled) {
      // The fill has to reach both ends of the cell, so it also covers the part that the image and
      // the text share.
      EXPECT_LE(Fill.Left, Cell.Left + 3);
      EXPECT_GE(Fill.Right, Cell.Right - 3) << "the whole cell in the row's colour";
    } else {
      // With no yellow pixel, Bounds returns its inverted start rectangle, whose Right is less
      // than its Left.
      EXPECT_LT(Fill.Right, Fill.Left) << "a white row leaves the cell unfilled";
    }
  }
  // The list belongs to this test and is destroyed when it ends, while the row lives on with the
  // grid, so the row has to let go of it first.
  Row->SetImageList(nullptr);
}

// ---- what a form stores ----

TEST_F(VertGridPrintedLines, AFormStoresThePrintSettingsThatDifferFromTheirDefaults) {
  Form->SetName("PrintForm");
  // The fixture's grid is removed so that the form's text describes only the new one. The pointer
  // is cleared so that nothing uses the deleted grid later.
  delete Grid;
  Grid = nullptr;
  auto* Published = new TDBVertGridVx(Form);
  Published->SetName("VG");
  Published->SetParent(Form);
  String Text = FormTextOf(Form);
  // Searched by name alone, so a setting written with any value at all would be found.
  for (const char* Name : {"PrintService.Scale", "PrintService.Orientation", "PrintService.FitToPagesWide",
                           "PrintService.ScalingMode", "PrintService.ColorSchema"})
    EXPECT_EQ(Text.find(Name), String::npos) << Name;
  TCustomDBVertGridPrintServiceVx* P = Published->PrintService();
  P->SetScale(150);
  P->SetOrientation(poLandscape);
  P->SetFitToPagesTall(3);
  P->SetScalingMode(smFitToPagesVx);
  P->SetColorSchema(pcsBlackAndWhiteVx);
  Text = FormTextOf(Form);
  // Each line is matched with its value; enumerated settings appear by the name of their constant.
  for (const char* Line : {"PrintService.Scale = 150", "PrintService.Orientation = poLandscape",
                           "PrintService.FitToPagesTall = 3", "PrintService.ScalingMode = smFitToPagesVx",
                           "PrintService.ColorSchema = pcsBlackAndWhiteVx"})
    EXPECT_NE(Text.find(Line), String::npos) << Line << "\n" << Text;
}

TEST_F(VertGridFixture, AGridWithoutRowsOrDataPrintsAnEmptyPage) {
  struct TCase {
    const char* Name;
    bool Rows, Bound;
  };
  for (const TCase& C : {TCase{"no rows", false, true}, TCase{"rows without data", true, false}}) {
    Grid->Rows()->Clear();
    Grid->SetDataSource(Source);
    // The rows are added while the source is still connected, since they are made from its fields.
    // Disconnecting it afterwards leaves rows that have no data.
    if (C.Rows) Grid->Rows()->AddAllRows(true);
    if (!C.Bound) Grid->SetDataSource(nullptr);
    Pump();
    TTestDir Dir;
    const String Pdf = Dir.File("empty.pdf");
    const String Saved = PrinterOutputFileName();
    SetPrinterOutputFileName(Pdf);
    EXPECT_NO_THROW(Grid->PrintService()->PrintTo(VirtualPrinter())) << C.Name;
    SetPrinterOutputFileName(Saved);
    // An empty grid must still produce a valid document with one page, not a file without pages.
    EXPECT_EQ(pdfcheck::PageCount(std::string(Pdf)), 1) << C.Name;
  }
}

}  // namespace
}  // namespace vx::test
