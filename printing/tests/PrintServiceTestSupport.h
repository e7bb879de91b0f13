#pragma once
// Shared pieces of the print service tests: a grid print service over
// given column widths and row heights that records what it draws, and the
// paper checks of a printed PDF through poppler's tools.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Graphics.h"
#include "printing/PrintUtilsVx.h"
#include "platform/rtl/StringList.h"
#include "printing/PrntsVx.h"
#include "printing/tests/PdfCheck.h"

namespace vx::test {

// A grid print service with the sizes a test gives; each drawn cell is
// recorded with the printer's page number and its rectangle.
class TTestGridPrintService : public TBaseGridPrintServiceVx {
  VX_CLASS(TTestGridPrintService, TBaseGridPrintServiceVx)
 public:
  struct TDrawnCell {
    Integer Page, Col, Row;
    TRect Rect;
  };
  explicit TTestGridPrintService(TComponent* AOwner) : TBaseGridPrintServiceVx(AOwner) {}

  std::vector<Integer> Widths, Heights;
  std::vector<TDrawnCell> Drawn;
  // Borders of every cell: which ones, in which colour.
  TSet<TGridCellBorderTypeVx, 4> Lines;
  std::function<TColor(Integer Col, Integer Row, TGridCellBorderTypeVx Border)> LineColor;
  // Runs inside the drawing of each cell (a failing cell, say).
  std::function<void(Integer Col, Integer Row)> OnCell;

  void SetColRowSize() override {
    ColWidths = Widths;
    RowHeights = Heights;
  }
  void PrintCellData(Integer ACol, Integer ARow, const TRect& Rect) override {
    if (OnCell) OnCell(ACol, ARow);
    Drawn.push_back({Printer()->PageNumber(), ACol, ARow, Rect});
  }
  bool CheckDrawLine(Integer ACol, Integer ARow, TGridCellBorderTypeVx BorderType, TColor& Color,
                     Integer& Width) override {
    TBaseGridPrintServiceVx::CheckDrawLine(ACol, ARow, BorderType, Color, Width);
    if (LineColor) Color = LineColor(ACol, ARow, BorderType);
    return Lines.Contains(BorderType);
  }

  // The layout of the last job, for the checks.
  Integer BeforeGridOnPageHeight() const { return FBeforeGridOnPageHeight; }
  Integer AfterGridOnPageHeight() const { return FAfterGridOnPageHeight; }
  TDBRichEditVx* TextEdit() { return BeforeAfterRichText(); }
  using TBaseGridPrintServiceVx::CalcPageColsRows;
};

// Margins that leave a data area of Width × Height printer pixels on the
// sheet of printer P, split evenly between the two sides.
inline void SetDataAreaSize(TBasePrintServiceComponentVx* S, TVirtualPrinter* P, Integer Width, Integer Height) {
  const Integer DpiX = P->Printers()->Count() ? P->PixelsPerInchX() : 600;
  const Integer DpiY = P->Printers()->Count() ? P->PixelsPerInchY() : 600;
  const Integer FullW = P->FullPageWidth(), FullH = P->FullPageHeight();
  auto Inches = [](Integer Dots, Integer Dpi) { return Currency::FromRaw(Int64(Dots) * 10000 / Dpi); };
  const Integer SideX = (FullW - Width) / 2, SideY = (FullH - Height) / 2;
  S->PageMargins()->SetLeft(Inches(SideX, DpiX));
  S->PageMargins()->SetRight(Inches(FullW - Width - SideX, DpiX));
  S->PageMargins()->SetTop(Inches(SideY, DpiY));
  S->PageMargins()->SetBottom(Inches(FullH - Height - SideY, DpiY));
}

inline Integer PdfPageCount(const String& File) { return pdfcheck::PageCount(File); }
inline String PdfText(const String& File, Integer Page) { return pdfcheck::Text(File, Page); }

// A rendered region of a PDF page at a resolution, as RGB pixels: only the
// region is rendered, which keeps 600 dpi checks small.
class TPdfRegion {
 public:
  TPdfRegion(const String& File, Integer Page, Integer Dpi, const TRect& Region) : FRegion(Region) {
    const String Base = (std::filesystem::temp_directory_path() / ("vx-region-" + IntToStr(Integer(getpid())))).string();
    bool Ok = false;
    pdfcheck::Run("pdftoppm -f " + IntToStr(Page) + " -l " + IntToStr(Page) + " -singlefile -r " + IntToStr(Dpi) +
                      " -x " + IntToStr(Region.Left) + " -y " + IntToStr(Region.Top) + " -W " +
                      IntToStr(Region.Width()) + " -H " + IntToStr(Region.Height()) + " " + pdfcheck::Quoted(File) +
                      " " + pdfcheck::Quoted(Base),
                  Ok);
    std::ifstream In(Base + ".ppm", std::ios::binary);
    String Magic;
    In >> Magic >> FWidth >> FHeight >> FMax;
    In.get();
    FData.assign(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
    std::filesystem::remove(Base + ".ppm");
  }
  bool Valid() const { return FWidth > 0 && FData.size() >= std::size_t(FWidth * FHeight * 3); }
  // The colour at a point of the page (in the resolution's pixels).
  TColor At(Integer X, Integer Y) const {
    X -= FRegion.Left;
    Y -= FRegion.Top;
    if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight) return clNone;
    const std::size_t I = std::size_t(Y * FWidth + X) * 3;
    return TColor(Byte(FData[I]) | (Byte(FData[I + 1]) << 8) | (Byte(FData[I + 2]) << 16));
  }
  bool Dark(Integer X, Integer Y) const {
    const TColor C = At(X, Y);
    return C != clNone && (C & 0xFF) < 96 && ((C >> 8) & 0xFF) < 96 && ((C >> 16) & 0xFF) < 96;
  }

 private:
  TRect FRegion;
  Integer FWidth = 0, FHeight = 0, FMax = 0;
  String FData;
};

}  // namespace vx::test
