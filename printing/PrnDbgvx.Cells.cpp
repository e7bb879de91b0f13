// Printing of data cells, footer cells, group rows and group footers, and
// the print unit's text routines.

#include "printing/PrnDbgvx.h"
#include "printing/PrnDbgvxInternal.h"

namespace vx {

Integer WriteTextVx(TCanvas*, const TRect&, bool, Integer, Integer, const String&, TAlignment, TTextLayout, bool,
                    bool, Integer, Integer, bool, bool, bool) {
  return 0;
}

Integer GetTextWidth(TCanvas*, const String&) { return 0; }

Integer TPrintDBGridVx::DefaultPrintDataCell(TVirtualPrinter*, TColumnVx*, const TRect&, bool,
                                             TPrintColCellParamsVx*&) {
  return 0;
}

void TPrintDBGridVx::DrawTreeArea(TCanvas*, const TRect&, TPrintColCellParamsVx*) {}

Integer TPrintDBGridVx::DrawGraphicCell(TCanvas*, TColumnVx*, const TRect&, TColor, bool, TPrintColCellParamsVx*) {
  return 0;
}

void TPrintDBGridVx::DrawClipped(TCustomImageList*, TVirtualPrinter*, TCanvas*, const TRect&, Integer, TAlignment,
                                 bool, Double, Double, Integer, Integer, Integer) {}

void TPrintDBGridVx::ChangeBoxOrientation(TCanvas*, const TRect&, bool) {}

Integer TPrintDBGridVxRun::DrawCell(Integer, const TRect&, const TPolyBookmark&, bool, Integer) { return 0; }

bool TPrintDBGridVxRun::CheckColumnDuplicateValues(TColumnVx*, Integer, const String&) { return false; }

void TPrintDBGridVxRun::CalcFooterValues() {}

String TPrintDBGridVxRun::GetFooterValue(Integer, Integer) { return String(); }

Integer TPrintDBGridVxRun::DrawGroupDataCell(Integer, Integer, const TRect&, const TPolyBookmark&, bool) { return 0; }

void TPrintDBGridVxRun::DrawGroupDataArea(Integer, Integer, const TPolyBookmark&, Integer, const TRect&) {}

Integer TPrintDBGridVxRun::DrawGroupFooterCell(Integer, const TRect&, const TPolyBookmark&, bool, Integer) {
  return 0;
}

Integer TPrintDBGridVxRun::DrawGroupFooterCellData(Integer, const TRect&, const TPolyBookmark&, bool, Integer,
                                                   TGroupDataTreeNodeVx*) {
  return 0;
}

}  // namespace vx
