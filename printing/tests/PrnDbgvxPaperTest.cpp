// The data grid's print component on paper: the PDF printer's pages read
// back with poppler's tools.

#include <gtest/gtest.h>

#include "platform/rtl/Math.h"
#include "printing/PrntsVx.h"
#include "printing/tests/PrintServiceTestSupport.h"
#include "printing/tests/PrnDbgvxTestSupport.h"

namespace vx::test {
namespace {

class PrnDbgvxPaperTest : public PrnDbgvxRunFixture {
 protected:
  void SetUp() override {
    PrnDbgvxRunFixture::SetUp();
    SetPrintersInstalled(true);
  }
  // Where the right margin of the sheet begins, in PDF pixels at the
  // printer's resolution (the device origin is the printable area's corner).
  Integer RightMarginX() {
    TVirtualPrinter* P = VirtualPrinter();
    return P->FullPageWidth() - Integer(Round(P->PixelsPerInchX() * 2 / 2.54));
  }
  // Dark pixels in the strip of page Page at height Y between X1 and X2.
  Integer DarkBetween(Integer Page, Integer Y, Integer X1, Integer X2) {
    const Integer Dpi = VirtualPrinter()->PixelsPerInchX();
    const TPdfRegion R(Pdf(), Page, Dpi, TRect(X1, Y, X2, Y + 1));
    EXPECT_TRUE(R.Valid());
    Integer N = 0;
    for (Integer X = X1; X < X2; ++X) N += R.Dark(X, Y);
    return N;
  }
};

TEST_F(PrnDbgvxPaperTest, AGridScaledToThePageWidthEndsAtTheRightMarginOnEveryPage) {
  Fill(60);
  SetColumnWidths(600);
  Grid->SetRowHeight(100);
  Printer->SetOptions({pghFitGridToPageWidth});
  // Recorded pages: each page is a canvas of its own, which has to get the
  // scaling again.
  Printer->PrintTo(Preview.get());
  ReplayToPdf();
  const Integer Pages = PdfPageCount(Pdf());
  ASSERT_GE(Pages, 2);
  const Integer Right = RightMarginX();
  const Integer Dpi = VirtualPrinter()->PixelsPerInchX();
  // Just below the top margin: the grid's first rows, on every page.
  const Integer Y = Integer(Round(VirtualPrinter()->PixelsPerInchY() * 2 / 2.54)) + Dpi / 3;
  for (Integer Page = 1; Page <= Pages; ++Page) {
    SCOPED_TRACE(Page);
    // The grid's right line lies just inside the margin, and nothing is
    // drawn beyond it.
    EXPECT_GT(DarkBetween(Page, Y, Right - Dpi / 20, Right + 2), 0);
    EXPECT_EQ(DarkBetween(Page, Y, Right + Dpi / 50, VirtualPrinter()->FullPageWidth() - 2), 0);
  }
}

TEST_F(PrnDbgvxPaperTest, PrintGoesToThePlatformPrinter) {
  Fill(12);
  Grid->Columns()->Columns(0)->SetWidth(400);
  Grid->Columns()->Columns(1)->SetWidth(400);
  Grid->Columns()->Columns(2)->SetWidth(100);
  Grid->SetRowHeight(208);
  Printer->Print();
  EXPECT_EQ(PdfPageCount(Pdf()), 6);
  EXPECT_FALSE(VirtualPrinter()->Printing());
}

}  // namespace
}  // namespace vx::test
