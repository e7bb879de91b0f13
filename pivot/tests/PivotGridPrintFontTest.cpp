// The pivot grid's print service prints every kind of cell in its font's
// point size (the screen's fonts copied onto the printer's canvas keep their
// size, not their pixel height), straight to the printer and through the
// preview, and leaves the grid's fonts as they were.

#include <gtest/gtest.h>

#include <functional>

#include "platform/rtl/tests/TestDir.h"
#include "pivot/tests/PivotGridInteractionTestSupport.h"
#include "platform/vcl/Printers.h"
#include "printing/PrViewVx.h"
#include "printing/PrntsVx.h"
#include "printing/tests/PrintFontCheck.h"

namespace vx::pivottest {
namespace {

using vx::TTestDir;

class PivotGridPrintFontTest : public TPivotGridUiFixture {
 protected:
  void SetUp() override {
    TPivotGridUiFixture::SetUp();
    Build({"Country", "Year"}, {"Quarter"}, {{"Amount", svtSumVx}});
  }
  // Through the preview the pages are recorded first and then replayed to
  // the printer.
  std::vector<pdfcheck::TWordBox> PrintedWords(bool ThroughPreview = false) {
    const String Saved = PrinterOutputFileName();
    const String Pdf = Dir.File("font.pdf");
    SetPrinterOutputFileName(Pdf);
    try {
      if (ThroughPreview) {
        Grid->PrintService()->PrintTo(PrinterPreview());
        PrinterPreview()->Print();
      } else {
        Grid->PrintService()->PrintTo(VirtualPrinter());
      }
    } catch (...) {
      SetPrinterOutputFileName(Saved);
      throw;
    }
    SetPrinterOutputFileName(Saved);
    return pdfcheck::WordBoxes(std::string(Pdf));
  }
  TTestDir Dir;
};

struct TCellFontCase {
  const char* Kind;
  std::function<TFont*(TPivotGridCellParamsVx*)> Font;
  const char* Word;  // the first such word on the page is in a cell of that kind
};

const TCellFontCase CellFontCases[] = {
    {"field name", [](TPivotGridCellParamsVx* P) { return P->FieldNameFont(); }, "Country"},
    {"axis value", [](TPivotGridCellParamsVx* P) { return P->AxisFont(); }, "2021"},
    {"axis total", [](TPivotGridCellParamsVx* P) { return P->AxisAggregateFont(); }, "Total"},
    {"data", [](TPivotGridCellParamsVx* P) { return P->DataFont(); }, "10.00"},
    {"data total", [](TPivotGridCellParamsVx* P) { return P->DataAggregateFont(); }, "150.00"},
};

class PivotGridPrintFontTargetTest : public PivotGridPrintFontTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PivotGridPrintFontTargetTest, EveryKindOfCellPrintsAtItsFontsPointSize) {
  // Each kind its own size, so that a cell in another kind's font shows.
  Integer Size = 8;
  for (const TCellFontCase& C : CellFontCases) {
    C.Font(Grid->GridCellParams())->SetSize(Size);
    Size += 4;
  }
  // Rows tall enough for the largest.
  Grid->SetDefaultRowHeight(40);
  Pump();
  const std::vector<pdfcheck::TWordBox> Words = PrintedWords(GetParam());
  Size = 8;
  for (const TCellFontCase& C : CellFontCases) {
    SCOPED_TRACE(C.Kind);
    EXPECT_TRUE(pdfcheck::PrintsAtPointSize(pdfcheck::FindWord(Words, C.Word), Size));
    Size += 4;
  }
}

INSTANTIATE_TEST_SUITE_P(PrinterAndPreview, PivotGridPrintFontTargetTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& I) { return I.param ? "Preview" : "Printer"; });

TEST_F(PivotGridPrintFontTest, PrintingLeavesTheGridsFontsAtTheScreensResolution) {
  std::vector<std::pair<Integer, Integer>> Before;
  for (const TCellFontCase& C : CellFontCases) {
    TFont* F = C.Font(Grid->GridCellParams());
    Before.emplace_back(F->PixelsPerInch(), F->Height());
  }
  PrintedWords();
  for (std::size_t I = 0; I < std::size(CellFontCases); ++I) {
    TFont* F = CellFontCases[I].Font(Grid->GridCellParams());
    EXPECT_EQ(F->PixelsPerInch(), Before[I].first) << CellFontCases[I].Kind;
    EXPECT_EQ(F->Height(), Before[I].second) << CellFontCases[I].Kind;
  }
  // The shared cell parameters hold no font of the finished job.
  EXPECT_EQ(PivotPrintDrawCellParamsVx()->Font(), nullptr);
}

}  // namespace
}  // namespace vx::pivottest
