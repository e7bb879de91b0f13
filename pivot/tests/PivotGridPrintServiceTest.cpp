// The pivot grid's print service through the PDF printer: what prints (the
// labels, the totals, no affix columns), the sizes, the lines of merged
// groups, and the failure without a grid.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/rtl/tests/TestDir.h"
#include "pivot/tests/PivotGridInteractionTestSupport.h"
#include "platform/vcl/Printers.h"
#include "printing/BasePrintGridPageSetupDialogVx.h"
#include "printing/PrntsVx.h"
#include "printing/tests/PdfCheck.h"

namespace vx::pivottest {
namespace {

using vx::TTestDir;

// The service with its measured sizes in view.
class TProbeService : public TPivotGridPrintServiceVx {
 public:
  using TPivotGridPrintServiceVx::TPivotGridPrintServiceVx;
  using TPivotGridPrintServiceVx::ColWidths;
  using TPivotGridPrintServiceVx::RowHeights;
};

// Fixture for a grid with two row fields, one column field and a summed value. Printed runs a
// service to a PDF in the test's own directory and returns the extracted text, so most tests
// compare strings rather than pages.
class PivotGridPrintServiceTest : public TPivotGridUiFixture {
 protected:
  void SetUp() override {
    TPivotGridUiFixture::SetUp();
    Build({"Country", "Year"}, {"Quarter"}, {{"Amount", svtSumVx}});
  }
  // The output file name is a global printer setting, so it is put back on both the normal and the
  // throwing path; otherwise a failed print would redirect the prints of later tests. Repeated
  // calls in one test write to the same pivot.pdf.
  std::string Printed(TBasePrintServiceComponentVx* S) {
    const String Saved = PrinterOutputFileName();
    const String Pdf = Dir.File("pivot.pdf");
    SetPrinterOutputFileName(Pdf);
    try {
      S->PrintTo(VirtualPrinter());
    } catch (...) {
      SetPrinterOutputFileName(Saved);
      throw;
    }
    SetPrinterOutputFileName(Saved);
    LastPdf = Pdf;
    return pdfcheck::Text(std::string(Pdf));
  }
  static Integer Count(const std::string& Text, const std::string& Part) {
    Integer N = 0;
    // The search resumes one character after the last hit, so overlapping hits count too: "aa" in
    // "aaa" gives 2.
    for (std::size_t P = Text.find(Part); P != std::string::npos; P = Text.find(Part, P + 1)) ++N;
    return N;
  }
  TTestDir Dir;
  String LastPdf;
};

TEST_F(PivotGridPrintServiceTest, TheGridOwnsANamedServiceThatPrintsLabelsTotalsAndValues) {
  ASSERT_NE(Grid->PrintService(), nullptr);
  EXPECT_EQ(Grid->PrintService()->Name(), "PrintService");
  EXPECT_EQ(Grid->PrintService()->Grid(), Grid);
  const std::string Text = Printed(Grid->PrintService());
  // Column 0 of the grand-total row and the head of the first grand-total column.
  EXPECT_EQ(Count(Text, "Grand Total"), 2) << Text;
  for (const char* Part : {"Country", "Quarter", "A Total", "B Total", "2020", "2021", "150.00", "40.00"})
    EXPECT_NE(Text.find(Part), std::string::npos) << Part << "\n" << Text;
  // Printing leaves the grid alone.
  EXPECT_EQ(Text.find("Sum:"), std::string::npos);
}

TEST_F(PivotGridPrintServiceTest, SizesAreTheGridsTimesTheScaleForEveryColumnAndRow) {
  TProbeService S(nullptr);
  S.SetGrid(Grid);
  // The size arrays are read after a run, together with the scale that the same run left in the
  // service.
  Printed(&S);
  // Both counts are asserted first so that the loops below cannot index past the end of the
  // arrays.
  ASSERT_EQ(static_cast<Integer>(S.ColWidths.size()), Grid->FullColCount());
  ASSERT_EQ(static_cast<Integer>(S.RowHeights.size()), Grid->FullRowCount());
  // nearbyint rounds a half to the even neighbour in the default mode, so a width of 25 at scale
  // 0.5 is expected as 12, not 13.
  for (Integer I = 0; I < Grid->FullColCount(); ++I)
    EXPECT_EQ(S.ColWidths[static_cast<size_t>(I)], static_cast<Integer>(std::nearbyint(Grid->ColWidths(I) * S.ScaleX())));
  for (Integer I = 0; I < Grid->FullRowCount(); ++I)
    EXPECT_EQ(S.RowHeights[static_cast<size_t>(I)], static_cast<Integer>(std::nearbyint(Grid->RowHeights(I) * S.ScaleY())));
}

TEST_F(PivotGridPrintServiceTest, LinesHiddenInsideMergedGroupsAreHiddenOnPaper) {
  auto* S = static_cast<TPivotGridPrintServiceVx*>(Grid->PrintService());
  Integer Hidden = 0;
  for (Integer X = 0; X < Grid->VisPivotColCount(); ++X)
    for (Integer Y = 0; Y < Grid->VisPivotRowCount(); ++Y)
      for (TGridCellBorderTypeVx B : {cbtRightVx, cbtBottomVx}) {
        bool OnScreen = false, Extent = false;
        TColor Color = clBlack;
        Grid->CheckDrawCellBorder(X, Y, B, OnScreen, Color, Extent);
        Integer Width = 0;
        TColor PrintColor = clBlack;
        // The service's answer must equal the grid's own for the same cell and side. Colour and
        // width are outputs that this test does not compare.
        EXPECT_EQ(S->CheckDrawLine(X, Y, B, PrintColor, Width), OnScreen) << X << "," << Y;
        // Counts the hidden lines, because a grid that drew every line would pass the comparison
        // without testing a merged group.
        Hidden += OnScreen ? 0 : 1;
      }
  // Country A spans its two years and its total: no bottom line inside.
  EXPECT_GT(Hidden, 0);
  // Draw starts as true, so the false expected below has to come from the call.
  bool Draw = true, Extent = false;
  TColor Color = clBlack;
  Grid->CheckDrawCellBorder(0, 2, cbtBottomVx, Draw, Color, Extent);
  EXPECT_FALSE(Draw);
}

TEST_F(PivotGridPrintServiceTest, AffixColumnsDoNotPrint) {
  // Two column fields over a single data column: the second caption needs
  // an affix column on screen.
  TPivotGridOptionsVx O = Grid->Options();
  // O is a local copy; the change reaches the grid through SetOptions.
  O.Exclude(pgoGrandTotalColumnVx);
  Grid->SetOptions(O);
  // Both sales share year 2020 and quarter 1, which leaves the column axis a single leaf.
  Load({{"A", 2020, 1, 10}, {"B", 2020, 1, 20}});
  Build({"Country"}, {"Year", "Quarter"}, {{"Amount", svtSumVx}});
  Grid->SetRowLevelExpanded(1, false);
  Pump();
  // The affix column has to exist and show "Quarter" on screen first, or its absence on paper
  // would prove nothing. It sits at index VisPivotColCount(), just past the ordinary columns.
  ASSERT_GT(Grid->VisPivotColCountAffix(), 0);
  ASSERT_EQ(Text(Grid->VisPivotColCount(), 0), "Quarter");
  const std::string Printed_ = Printed(Grid->PrintService());
  EXPECT_EQ(Printed_.find("Quarter"), std::string::npos) << Printed_;
  // The other caption of the same axis is still there, so "Quarter" is not missing merely because
  // the header failed to print.
  EXPECT_NE(Printed_.find("Year"), std::string::npos) << Printed_;
}

// What each page's first data row printed in the row axis columns.
class TTopRowService : public TPivotGridPrintServiceVx {
 public:
  using TPivotGridPrintServiceVx::TPivotGridPrintServiceVx;
  struct TPrinted {
    Integer Col, Row;
    bool Sign, Value;
  };
  std::vector<TPrinted> Printed;
  // Records the flags it was called with and then passes them on unchanged, so watching does not
  // alter the printout.
  void DrawAxisValueCellData(Integer ACol, Integer ARow, const TRect& Rect, TPivotCellVx* Cell, bool DrawSign,
                             bool ShowValue) override {
    // Pages that begin at the first data row are left out, since no group can be continued from
    // above there. The column test keeps the row axis and drops the data cells.
    if (FPageStartRow > Grid()->StartDataRow() && ARow == FPageStartRow && ACol < Grid()->StartDataCol())
      Printed.push_back({ACol, ARow, DrawSign, ShowValue});
    TPivotGridPrintServiceVx::DrawAxisValueCellData(ACol, ARow, Rect, Cell, DrawSign, ShowValue);
  }
};

TEST_F(PivotGridPrintServiceTest, APageThatStartsInsideAGroupLabelsItOnlyBeforeItsSubtotal) {
  // Two quarters in every year: a year continues on its second quarter's row.
  std::vector<TSale> Sales;
  // Three countries, six years and two quarters give 36 sales, enough rows to need several pages
  // at these scales.
  for (const char* Country : {"A", "B", "C"})
    for (Integer Year = 2015; Year <= 2020; ++Year)
      for (Integer Quarter = 1; Quarter <= 2; ++Quarter) Sales.push_back({Country, Year, Quarter, Double(Year + Quarter)});
  Load(Sales);
  Build({"Country", "Year", "Quarter"}, {}, {{"Amount", svtSumVx}});
  Integer Continued = 0, Labelled = 0;
  // Page breaks fall elsewhere at each scale.
  for (Integer Scale : {300, 350, 400, 450, 500}) {
    // A new service for each scale starts with an empty record list, so cells from one scale are
    // not checked again under the next.
    TTopRowService S(nullptr);
    S.SetGrid(Grid);
    S.SetScale(Scale);
    Printed(&S);
    ASSERT_GT(S.PageCount(), 2);
    for (const TTopRowService::TPrinted& P : S.Printed) {
      SCOPED_TRACE(testing::Message() << Scale << "% " << P.Col << "," << P.Row);
      TPivotCellVx* C = Cell(P.Col, P.Row);
      // Picks cells that belong to a group begun in an earlier row and that show neither a value
      // nor a line downwards on screen. For the remaining cells the print must use the cell's own
      // flags.
      if (C->MasterRow >= 0 && !C->ShowValue && !C->DrawDownLine) {
        TPivotCellVx* Below = Cell(P.Col, P.Row + 1);
        // Equal column and row levels mark the cell below as a subtotal. With no cell below, the
        // result is false and no label is expected.
        const bool BeforeSubtotal = Below && Below->VertAggrLevelCol == Below->VertAggrLevelRow;
        EXPECT_EQ(P.Value, BeforeSubtotal);
        ++Continued;
        Labelled += BeforeSubtotal ? 1 : 0;
      } else {
        EXPECT_EQ(P.Value, C->ShowValue);
        EXPECT_EQ(P.Sign, C->ShowGroupingSign);
      }
    }
  }
  // Together the two checks prove that both outcomes occurred: some continued cells were labelled
  // and some were left blank.
  EXPECT_GT(Continued, Labelled);
  EXPECT_GT(Labelled, 0);
}

TEST_F(PivotGridPrintServiceTest, ThePageSetupDialogEditsTheGridsService) {
  TCustomPivotGridPrintServiceVx* S = Grid->PrintService();
  bool Done = false;
  // The dialog is modal and holds up the call below until it closes, so it is operated from the
  // idle handler.
  Headless->SetOnIdle([&] {
    for (Integer I = 0; I < Screen()->FormCount(); ++I)
      if (auto* D = dynamic_cast<TfSpreadGridsPrintPageSetupDialogVx*>(Screen()->Forms(I));
          D && D->Visible() && !Done && D->ModalResult() == mrNone) {
        // Set before the edits and the click, so a further idle pass does not operate the dialog a
        // second time.
        Done = true;
        D->rbLandscape->SetChecked(true);
        D->neScale->SetValue(Variant(60));
        D->bOk->Click();
      }
  });
  EXPECT_TRUE(ShowSpreadGridPageSetupDialog(S));
  // The handler refers to the local Done, so it is removed before that variable goes out of scope.
  Headless->SetOnIdle(nullptr);
  EXPECT_TRUE(Done);
  EXPECT_EQ(S->Scale(), 60);
  EXPECT_EQ(S->Orientation(), poLandscape);
}

TEST_F(PivotGridPrintServiceTest, WithoutAGridItRaisesAndPrintsNothing) {
  TPivotGridPrintServiceVx S(nullptr);
  Integer Pages = 0;
  S.SetOnAfterPrintPage([&](TObject*) { ++Pages; });
  const String Saved = PrinterOutputFileName();
  const String Pdf = Dir.File("none.pdf");
  SetPrinterOutputFileName(Pdf);
  try {
    S.PrintTo(VirtualPrinter());
    ADD_FAILURE() << "no error";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "TPivotGridPrintServiceVx.Grid property is not assigned");
  }
  SetPrinterOutputFileName(Saved);
  EXPECT_EQ(Pages, 0);
  // No file at all, rather than an empty one, shows that the error came before the printer opened
  // its output.
  EXPECT_FALSE(std::filesystem::exists(std::string(Pdf)));
}

}  // namespace
}  // namespace vx::pivottest
