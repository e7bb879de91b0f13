// The pivot grid's export through the spreadsheet application: what the
// grid shows goes as one block of values into a new workbook, with borders
// and the caption areas in the axis colour.

#include <memory>

#include "impexp/DBGridVxImpExp.h"
#include "pivot/PivotGridsVx.h"
#include "platform/rtl/Variant.h"
#include "platform/vcl/Graphics.h"
#include "platform/win/OleAuto.h"

namespace vx {

namespace {

constexpr Integer kLineContinuous = 1;
// Left, top, bottom, right, inside vertical, inside horizontal.
constexpr Integer kBorders[] = {1, 2, 3, 4, 9, 10};

// The application reads a leading apostrophe as "the rest is text" and drops
// it; a text it would take for a formula gets one.
Variant SheetText(const String& Text) {
  // The emptiness test guards the read of the first character. A text that starts with an
  // apostrophe gets a second one: 'abc goes out as ''abc, the application drops the first and the
  // cell shows 'abc.
  if (!Text.empty() && Text[0] == '\'') return "'" + Text;
  return DBGridVxDefuseFormula(Text);
}

// Only strings go through SheetText; numbers and other values keep their type, so the sheet can
// calculate with them.
Variant SheetValue(const Variant& V) { return VarIsStr(V) ? SheetText(V.AsString()) : V; }

bool IsAggregateData(const TPivotCellVx* Cell) {
  return Cell->CelType == sctHorzAggregateData || Cell->CelType == sctVertAggregateData;
}

bool IsDataCell(const TPivotCellVx* Cell) { return Cell->CelType == sctDataVx || IsAggregateData(Cell); }

}  // namespace

// Returns the application object, also for a grid without rows or columns, whose new workbook
// stays empty. A null grid is refused before the application is started.
Variant ExportPivotGridVxToOleExcel(TCustomPivotGridVx* Grid, TPivotGridExportAsOLEXLSOptionsVx Options) {
  if (!Grid) throw EPivotGridVx("The pivot grid to export is not assigned");
  const Variant App = CreateOleObject(DBGridVxOleExcelProgID);
  // Events go off before the workbook is added, so that handlers in the application do not run on
  // Add or on the writes below.
  OlePropertySet(OlePropertyGet(App, "Application"), "EnableEvents", false);
  OlePropertySet(App, "Visible", true);
  const Variant Book = OleFunction(OleFunction(App, "WorkBooks"), "Add");
  const Variant Sheet = OlePropertyGet(Book, "ActiveSheet");
  // Takes the row first and counts from one, as the sheet does. It holds Sheet by reference and
  // must not outlive this function.
  const auto SheetCell = [&Sheet](Integer Row, Integer Col) {
    return OlePropertyGet(OleFunction(Sheet, "Cells"), "Item", {Row, Col});
  };

  auto Params = std::make_unique<TPivotCellDrawParamsVx>();
  Params->InitFont(Grid->Canvas()->Font());
  const Integer Rows = Grid->FullRowCount();
  const Integer Cols = Grid->FullColCount();
  if (Rows <= 0 || Cols <= 0) return App;
  // Row first, both bounds from zero: 3 rows and 2 columns give 0..2 by 0..1, which later fills A1
  // to row 3, column 2.
  Variant Values = VarArrayCreate({0, Rows - 1, 0, Cols - 1}, varVariant);
  std::vector<TGridCoord> AggregateCells;
  for (Integer I = 0; I < Cols; ++I)
    for (Integer J = 0; J < Rows; ++J) {
      // The full counts may reach past the pivot array; a position there has no cell and its
      // element stays unassigned.
      TPivotCellVx* Cell = I < Grid->FullVisPivotColCount() && J < Grid->VisPivotRowCount()
                               ? Grid->GetVisPivotGridArray(I, J)
                               : nullptr;
      if (!Cell) continue;
      Variant V;
      if (Cell->CelType == sctAxisValueVx || Cell->CelType == sctValuesColCaptionVx) {
        Grid->FillAxisValueCellParams(Params.get(), I, J, TRect(), TGridDrawState(), Cell);
        V = SheetText(Params->DisplayValue());
      } else if (IsDataCell(Cell) && Options.Contains(pgxlsDataAsEditText)) {
        Grid->FillDataCellParams(Params.get(), I, J, TRect(), TGridDrawState(), Cell);
        V = SheetText(Params->DisplayValue());
      } else {
        V = SheetValue(Cell->Value);
      }
      if (IsAggregateData(Cell)) AggregateCells.push_back(TGridCoord{I, J});
      // The indices swap here: grid column 2, row 5 goes to element {5, 2} and ends in sheet row
      // 6, column 3.
      Values.SetElement({J, I}, V);
    }
  const Variant Range = OlePropertyGet(Sheet, "Range", {"A1", SheetCell(Rows, Cols)});
  OlePropertySet(Range, "Value", Values);
  for (Integer B : kBorders) OlePropertySet(OlePropertyGet(Range, "Borders", {B}), "LineStyle", kLineContinuous);

  TPivotGridCellParamsVx* P = Grid->GridCellParams();
  const Integer AxisColor = static_cast<Integer>(ColorToRGB(P->ActualAxisColor()));
  // A count of zero would ask for sheet row 0, and sheet rows start at 1.
  if (Grid->FixedRowCount() > 0)
    OlePropertySet(OlePropertyGet(OlePropertyGet(Sheet, "Range", {"A1", SheetCell(Grid->FixedRowCount(), Cols)}),
                                  "Interior"),
                   "Color", AxisColor);
  if (Grid->FixedColCount() > 0)
    OlePropertySet(OlePropertyGet(OlePropertyGet(Sheet, "Range", {"A1", SheetCell(Rows, Grid->FixedColCount())}),
                                  "Interior"),
                   "Color", AxisColor);
  if (Options.Contains(pgxlsColoredVx)) {
    const Integer AggrColor = static_cast<Integer>(ColorToRGB(P->ActualDataAggregateColor()));
    for (const TGridCoord& C : AggregateCells) {
      const Variant One = SheetCell(C.Y + 1, C.X + 1);
      OlePropertySet(OlePropertyGet(OlePropertyGet(Sheet, "Range", {One, One}), "Interior"), "Color", AggrColor);
    }
  }
  return App;
}

}  // namespace vx
