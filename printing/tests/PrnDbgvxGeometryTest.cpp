// The geometry of a print run of the data grid's print component: device
// metrics and margins, printed columns and their widths, fitting to the
// page width and column pages.

#include <gtest/gtest.h>

#include <numeric>

#include "platform/win/Gdi.h"
#include "printing/PrnDbgvxInternal.h"
#include "printing/tests/PrnDbgvxTestSupport.h"

namespace vx::test {
namespace {

class PrnDbgvxGeometryTest : public PrnDbgvxRunFixture {
 protected:
  // A run measured on the recorder as the print run does before its first page.
  std::unique_ptr<TPrintDBGridVxRun> Measure() {
    auto Run = std::make_unique<TPrintDBGridVxRun>(Printer, Preview.get());
    Run->DataSet = DS;
    Preview->BeginDoc();
    Run->Canvas = Preview->Canvas();
    Run->CreatePrnColumnsList();
    Run->CalcDeviceCaps();
    Run->CalcColumnWidths();
    Run->CalcFitedDataRect();
    Run->CalcColsToPages();
    Run->ResetPrinterCanvas();
    return Run;
  }
  void TearDown() override {
    if (Preview->Printing()) Preview->EndDoc();
    PrnDbgvxRunFixture::TearDown();
  }
  static Integer Sum(const std::vector<Integer>& V) { return std::accumulate(V.begin(), V.end(), 0); }
};

TEST_F(PrnDbgvxGeometryTest, WithoutPrintersSixHundredDpiAreAssumed) {
  Fill(3);
  auto Run = Measure();
  ASSERT_EQ(Run->ScreenPPIX, 96);
  EXPECT_EQ(Run->PrinterPPIX, 600);
  EXPECT_EQ(Run->PrinterPPIY, 600);
  EXPECT_DOUBLE_EQ(Run->ScaleX, 6.25);
  EXPECT_EQ(Run->TextMarginX, 12);  // Round(12.5) goes to the even neighbour
  EXPECT_EQ(Run->UnitX, 6);
  EXPECT_EQ(Run->LineWidth, 6);
  // Margins of 2 cm from the sheet's edges: Round(600 × 2 / 2.54) = 472, less
  // the unprintable offsets of 130 and 150.
  EXPECT_EQ(Run->DataRect, TRect(342, 322, 4676 + 130 - 472, 6744 + 150 - 472));
}

TEST_F(PrnDbgvxGeometryTest, ScreenFontsKeepTheirPointSizeOnThePage) {
  Fill(3);
  Grid->Font()->SetSize(10);
  auto Run = Measure();
  const Integer PagePPI = Run->Canvas->Font()->PixelsPerInch();
  ASSERT_EQ(PagePPI, 600);
  Run->AssignCanvasFont(Grid->Font());
  EXPECT_EQ(Run->Canvas->Font()->PixelsPerInch(), 600);
  EXPECT_EQ(Run->Canvas->Font()->Size(), 10);
  // A line of text is about as many times higher as the resolutions differ.
  Grid->Canvas()->Font()->Assign(Grid->Font());
  const Integer ScreenH = Grid->Canvas()->TextHeight("Wg");
  const Integer PageH = Run->Canvas->TextHeight("Wg");
  EXPECT_GT(PageH, ScreenH * 5);
  EXPECT_LT(PageH, ScreenH * 8);
  // The minimum row height follows.
  Run->CalcMinRowHeight();
  EXPECT_EQ(Run->MinRowHeight, PageH + 2 * Run->TextMarginY);
}

// Title lines are measured in the page's resolution too: with one title
// line the title is at least a page line of text high.
TEST_F(PrnDbgvxGeometryTest, TitleLinesAreMeasuredOnThePage) {
  Fill(3);
  Grid->Font()->SetSize(10);
  Grid->TitleParams()->SetRowLines(1);
  auto Run = Measure();
  Run->AssignCanvasFont(Grid->GetTitleFont());
  const Integer PageH = Run->Canvas->TextHeight("Wg");
  EXPECT_GE(Run->GetSimpleTitleHeight(), PageH);
}

TEST_F(PrnDbgvxGeometryTest, MarginsInInchesAreMeasuredFromTheSheet) {
  Fill(3);
  Printer->SetUnits(Inches);
  Printer->Page()->SetLeftMargin(Currency(1));
  Printer->Page()->SetTopMargin(Currency::FromDouble(0.5));
  auto Run = Measure();
  EXPECT_EQ(Run->DataRect.Left, 600 - 130);
  EXPECT_EQ(Run->DataRect.Top, 300 - 150);
}

TEST_F(PrnDbgvxGeometryTest, AColumnWiderThanTheDataAreaIsCutAndStandsAlone) {
  Fill(3);
  SetColumnWidths(100);
  Grid->Columns()->Columns(1)->SetWidth(2000);
  auto Run = Measure();
  const Integer Room = Run->DataRect.Right - Run->DataRect.Left;
  ASSERT_EQ(Run->PageColWidths.size(), 3u);
  EXPECT_GT(Run->ColWidths[1], Room);
  EXPECT_EQ(Run->PageColWidths[1], Room);
  EXPECT_EQ(Run->ColsToPages, (std::vector<Integer>{0, 1, 2}));
}

TEST_F(PrnDbgvxGeometryTest, ColumnPagesTakeWhatFits) {
  struct TCase {
    const char* Name;
    std::vector<Integer> Widths;  // grid pixels
    std::vector<Integer> PageEnds;
  };
  // The data area is 3992 device pixels wide; a grid pixel is 6.25 of them.
  const TCase Cases[] = {
      {"all on one page", {100, 100, 100}, {2}},
      {"two and one", {300, 300, 200}, {1, 2}},
      {"one each", {400, 400, 400}, {0, 1, 2}},
      {"a wide first column, then two", {600, 100, 100}, {0, 2}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Fill(2);
    for (std::size_t I = 0; I < C.Widths.size(); ++I) Grid->Columns()->Columns(Integer(I))->SetWidth(C.Widths[I]);
    auto Run = Measure();
    EXPECT_EQ(Run->ColsToPages, C.PageEnds);
    Preview->EndDoc();
  }
}

TEST_F(PrnDbgvxGeometryTest, FittingByColumnWidthsChangesOnlyTheWidths) {
  Fill(3);
  Grid->Columns()->Columns(0)->SetWidth(300);
  Grid->Columns()->Columns(1)->SetWidth(333);
  Grid->Columns()->Columns(2)->SetWidth(301);
  Printer->SetOptions({pghFitGridToPageWidth, pghFitingByColWidths});
  auto Run = Measure();
  const Integer Room = 3992;
  ASSERT_EQ(Run->DataRect.Right - Run->DataRect.Left, Room);
  // The widths shrink to the room less one line; the last takes the remainder.
  EXPECT_EQ(Sum(Run->ColWidths), Room - Run->LineWidth);
  EXPECT_FALSE(Run->FitScaled);
  XFORM X;
  GetWorldTransform(Run->Canvas->Handle(), &X);
  EXPECT_FLOAT_EQ(X.eM11, 1);
  EXPECT_EQ(Run->ColsToPages, (std::vector<Integer>{2}));
}

TEST_F(PrnDbgvxGeometryTest, FittingByScalingScalesThePageAndKeepsTheWidths) {
  Fill(3);
  SetColumnWidths(300);
  Printer->SetOptions({pghFitGridToPageWidth});
  auto Run = Measure();
  const Integer Widths = Sum(Run->ColWidths);
  EXPECT_EQ(Run->ColWidths[0], Integer(Round(301 * 6.25)));
  EXPECT_TRUE(Run->FitScaled);
  EXPECT_EQ(Run->ScaledGridWidth, Widths + Run->LineWidth);
  // In the scaled coordinates the data area is as wide as the grid and a line.
  EXPECT_NEAR(Run->DataRect.Right - Run->DataRect.Left, Run->ScaledGridWidth, 1);
  XFORM X;
  GetWorldTransform(Run->Canvas->Handle(), &X);
  EXPECT_NEAR(X.eM11, 3992.0 / Run->ScaledGridWidth, 1e-6);
  EXPECT_NEAR(X.eM22, X.eM11, 1e-9);
  EXPECT_EQ(Run->ColsToPages, (std::vector<Integer>{2}));
}

TEST_F(PrnDbgvxGeometryTest, ANarrowGridIsNotEnlargedToFit) {
  Fill(3);
  SetColumnWidths(50);
  Printer->SetOptions({pghFitGridToPageWidth});
  auto Run = Measure();
  EXPECT_FALSE(Run->FitScaled);
  EXPECT_EQ(Run->DataRect.Right - Run->DataRect.Left, 3992);
}

TEST_F(PrnDbgvxGeometryTest, OptimalWidthsAreNeverBelowTenPixels) {
  Fill(3);
  SetColumnWidths(300);
  Printer->SetOptions({pghOptimalColWidths});
  auto Run = Measure();
  for (Integer W : Run->ColWidths) EXPECT_GE(W, 10);
  // The measuring leaves the data set at its first record and the printer canvas current.
  EXPECT_EQ(DS->FieldByName("ID")->AsInteger(), 1);
  EXPECT_EQ(Run->Canvas, Preview->Canvas());
}

TEST_F(PrnDbgvxGeometryTest, SelectionsChooseThePrintedColumns) {
  Fill(5);
  SetColumnWidths(60);
  // A column selection prints its columns, in the selection's order.
  Grid->Selection()->SetSelectionType(gstColumns);
  Grid->Selection()->Columns()->Add(Grid->Columns()->Columns(2));
  Grid->Selection()->Columns()->Add(Grid->Columns()->Columns(0));
  auto Run = Measure();
  TDBGridVxSelectionCols* Selected = Grid->Selection()->Columns();
  ASSERT_EQ(Selected->Count(), 2);
  ASSERT_EQ(Run->PrnColumns->Count(), 2);
  EXPECT_EQ(Run->PrnColumns->Columns(0), Selected->Columns(0));
  EXPECT_EQ(Run->PrnColumns->Columns(1), Selected->Columns(1));
  Preview->EndDoc();

  // A rectangle prints the visible columns between its left and right columns.
  Grid->Columns()->Columns(1)->SetVisible(false);
  Grid->Selection()->Rect()->Select(0, BookmarkOf(2), false);
  Grid->Selection()->Rect()->Select(2, BookmarkOf(4), true);
  ASSERT_EQ(Grid->Selection()->SelectionType(), gstRectangle);
  Run = Measure();
  ASSERT_EQ(Run->PrnColumns->Count(), 2);
  EXPECT_EQ(Run->PrnColumns->Columns(0), Grid->Columns()->Columns(0));
  EXPECT_EQ(Run->PrnColumns->Columns(1), Grid->Columns()->Columns(2));
}

}  // namespace
}  // namespace vx::test
