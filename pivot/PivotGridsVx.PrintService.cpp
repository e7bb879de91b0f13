// The pivot grid's print service: the grid's current visible layout printed
// as pages of cells through the grid print service base. Cells print their
// texts only: no filter buttons, sort markers, selection colours or cell
// signs. Printing never changes the grid.

#include <cmath>
#include <memory>

#include "foundation/VexorLangConsts.h"
#include "foundation/VexorVCL.h"
#include "pivot/PivotGridsVx.h"
#include "platform/rtl/Variant.h"
#include "platform/vcl/Graphics.h"
#include "printing/PrntsVx.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

VX_IMPLEMENT_CLASS(TCustomPivotGridPrintServiceVx)
VX_IMPLEMENT_CLASS(TPivotGridPrintServiceVx)

namespace {

// A length of the screen at the print scale; halves go to the even neighbour.
Integer PrintLength(Integer Length, Double Scale) { return static_cast<Integer>(std::nearbyint(Length * Scale)); }

}  // namespace

// One parameter object for the whole process, made at the first call and owned by the static
// pointer, so callers must not delete it. What it holds lasts only until the next fill.
TPivotCellDrawParamsVx* PivotPrintDrawCellParamsVx() {
  static const std::unique_ptr<TPivotCellDrawParamsVx> Params = std::make_unique<TPivotCellDrawParamsVx>();
  return Params.get();
}

TPivotGridPrintServiceVx::TPivotGridPrintServiceVx(TComponent* AOwner) : TCustomPivotGridPrintServiceVx(AOwner) {}

TPivotGridPrintServiceVx::~TPivotGridPrintServiceVx() = default;

TCanvas* TPivotGridPrintServiceVx::GetControlCanvas() { return Grid() ? Grid()->Canvas() : nullptr; }

void TPivotGridPrintServiceVx::PrintTo(TVirtualPrinter* VPrinter) {
  // The grid is checked before the base starts, because the size and cell methods below use Grid()
  // without a test of their own.
  if (!Grid()) throw EPivotGridVx(SPivotGridPrintNoGridVx);
  TCustomPivotGridPrintServiceVx::PrintTo(VPrinter);
}

// The full counts are used, so columns and rows past the pivot array get their room on the page
// too. The assign calls also drop the sizes of an earlier print.
void TPivotGridPrintServiceVx::SetColRowSize() {
  TCustomPivotGridVx* G = Grid();
  const Integer Cols = G->FullColCount();
  const Integer Rows = G->FullRowCount();
  ColWidths.assign(static_cast<size_t>(Cols), 0);
  // A width of 5 at scale 0.5 is 2.5 and becomes 2; a width of 7 is 3.5 and becomes 4.
  for (Integer I = 0; I < Cols; ++I) ColWidths[static_cast<size_t>(I)] = PrintLength(G->ColWidths(I), ScaleX());
  RowHeights.assign(static_cast<size_t>(Rows), 0);
  for (Integer I = 0; I < Rows; ++I) RowHeights[static_cast<size_t>(I)] = PrintLength(G->RowHeights(I), ScaleY());
}

// The grid decides whether the line is drawn and in which colour; its extent flag is not passed
// on. Width is set even when the result is false.
bool TPivotGridPrintServiceVx::CheckDrawLine(Integer ACol, Integer ARow, TGridCellBorderTypeVx BorderType,
                                             TColor& Color, Integer& Width) {
  bool IsDraw = false;
  bool IsExtent = false;
  Grid()->CheckDrawCellBorder(ACol, ARow, BorderType, IsDraw, Color, IsExtent);
  Width = PenW();
  return IsDraw;
}

// Looks the cell up and hands it to the draw method for its type. Fonts are assigned without their
// resolution, since the screen's would give a wrong text size on the printer.
void TPivotGridPrintServiceVx::PrintCellData(Integer ACol, Integer ARow, const TRect& Rect) {
  TCustomPivotGridVx* G = Grid();
  AssignFontKeepingResolution(Canvas()->Font(), G->Font());
  // The affix columns only make room for captions on screen.
  if (ACol < 0 || ARow < 0 || ACol >= G->VisPivotColCount() || ARow >= G->VisPivotRowCount()) return;
  TPivotCellVx* Cell = G->GetVisPivotGridArray(ACol, ARow);
  if (!Cell) return;
  switch (Cell->CelType) {
    case sctFieldNameForRowVx:
    case sctFieldNameForColVx: DrawFieldNameCell(ACol, ARow, Rect, Cell); break;
    case sctDataVx:
    case sctHorzAggregateData:
    case sctVertAggregateData: DrawDataCell(ACol, ARow, Rect, Cell); break;
    case sctAxisValueVx:
    case sctValuesColCaptionVx: DrawAxisValueCell(ACol, ARow, Rect, Cell); break;
    case sctEmptyVx: break;
  }
}

void TPivotGridPrintServiceVx::DrawFieldNameCell(Integer, Integer, const TRect& Rect, TPivotCellVx* Cell) {
  TCanvas* C = Canvas();
  AssignFontKeepingResolution(C->Font(), Grid()->GridCellParams()->FieldNameFont());
  if (!Cell->ShowValue) return;
  const String Text = VarIsNull(Cell->Value) || VarIsEmpty(Cell->Value) ? String() : VarToStr(Cell->Value);
  WriteTextVx(C, Rect, false, PenW(), PenW(), Text, taLeftJustify, tlCenter, false, false, 0, 0, false, true);
}

// The grid fills the shared parameters for this cell into a local font; the canvas then takes over
// that font, and the display text goes out right-aligned.
void TPivotGridPrintServiceVx::DrawDataCell(Integer ACol, Integer ARow, const TRect& Rect, TPivotCellVx* Cell) {
  TCustomPivotGridVx* G = Grid();
  TCanvas* C = Canvas();
  C->Brush()->SetColor(G->GridCellParams()->ActualDataColor());
  AssignFontKeepingResolution(C->Font(), G->GridCellParams()->DataFont());
  // The grid fills the parameters' font by a plain copy, which would take
  // the screen's resolution along: it fills a font of its own, and the
  // canvas takes that at the printer's resolution.
  TFont CellFont;
  CellFont.Assign(G->GridCellParams()->DataFont());
  TPivotCellDrawParamsVx* P = PivotPrintDrawCellParamsVx();
  P->InitFont(&CellFont);
  // CellFont dies with this call. If the fill throws, the shared object must let go of it before
  // the exception goes on, or it would keep a pointer to a dead font.
  try {
    G->FillDrawCellParams(P, ACol, ARow, Rect, TGridDrawState(), Cell);
  } catch (...) {
    P->InitFont(nullptr);
    throw;
  }
  // The shared parameters must not keep a font of a finished cell.
  TFont* Filled = P->Font();
  // The font pointer is read before this call because the call clears it; CellFont itself lives
  // until the method ends.
  P->InitFont(nullptr);
  if (Filled) AssignFontKeepingResolution(C->Font(), Filled);
  WriteTextVx(C, Rect, false, PenW(), PenW(), P->DisplayValue(), taRightJustify, tlCenter, false, false, 0, 0, false,
              true);
}

// Picks the font and settles whether sign and label show on this page. Both flags are local
// copies, so the cell itself stays unchanged.
void TPivotGridPrintServiceVx::DrawAxisValueCell(Integer ACol, Integer ARow, const TRect& Rect, TPivotCellVx* Cell) {
  if (CheckCellAreaDrawn(ACol, ARow)) return;
  TCustomPivotGridVx* G = Grid();
  TPivotGridCellParamsVx* P = G->GridCellParams();
  AssignFontKeepingResolution(Canvas()->Font(),
                              TCustomPivotGridVx::IsAxisAggregateCell(Cell) ? P->AxisAggregateFont() : P->AxisFont());
  bool Sign = Cell->ShowGroupingSign;
  bool Value = Cell->ShowValue;
  // A group continued from the page before: as on screen at the top edge,
  // its label shows only in the row before its own subtotal.
  const Integer FirstDataRow = std::max(FPageStartRow, G->StartDataRow());
  // With a page from row 40 and data from row 3, FirstDataRow is 40; with a page from row 0 it is
  // 3. The test picks cells in that row that have a master row, hide their own label and have no
  // line below.
  if (Cell->MasterRow >= 0 && !Cell->ShowValue && !Cell->DrawDownLine && ARow == FirstDataRow) {
    TPivotCellVx* Below = ARow + 1 < G->VisPivotRowCount() ? G->GetVisPivotGridArray(ACol, ARow + 1) : nullptr;
    // In the last row there is no cell below, so Show is false and neither sign nor label appears.
    const bool Show = Below && Below->VertAggrLevelCol == Below->VertAggrLevelRow;
    Sign = Show && Cell->ShowGroupingSign;
    Value = Show;
  }
  DrawAxisValueCellData(ACol, ARow, Rect, Cell, Sign, Value);
}

// Chooses the text, draws the sign, then writes the text in the room that is left. Grand totals
// are tested first, so they get their own caption without the suffix for subtotals.
void TPivotGridPrintServiceVx::DrawAxisValueCellData(Integer ACol, Integer ARow, const TRect& Rect,
                                                     TPivotCellVx* Cell, bool DrawSign, bool ShowValue) {
  TCustomPivotGridVx* G = Grid();
  TCanvas* C = Canvas();
  const Integer R = G->ActualRowFldsCount();
  const Integer CC = G->ActualColFldsCount();
  const Integer V = G->PivotValueFieldCount();
  String Text;
  // With R = 3 row fields, the grand total's cell has row level 3 and column level 2.
  if (!G->DataSourceIsEmpty() && G->GrandTotalRowVisible() && Cell->VertAggrLevelRow == R &&
      R == Cell->VertAggrLevelCol + 1) {
    Text = VexorLanguageConsts()->GrandTotalVx();
  } else if (!G->DataSourceIsEmpty() && G->GrandTotalColVisible() && ACol == G->FullVisPivotColCount() - V &&
             ARow == CC) {
    // Only the first of the grand total's V columns gets the caption: 12 columns and V = 2 give
    // column 10.
    Text = VexorLanguageConsts()->GrandTotalVx();
  } else {
    if (ShowValue) {
      if (!VarIsNull(Cell->Value) && !VarIsEmpty(Cell->Value)) Text = VarToStr(Cell->Value);
      if (Cell->PivotField && Cell->VertAggrLevelRow < R && Cell->HorzAggrLevelCol < CC)
        Text = Cell->PivotField->ValueAsDispayText(Cell->Value);
    }
    // A level above zero on either axis adds the word for total after the value. An empty text
    // gets no suffix, so the word does not stand alone.
    if ((Cell->VertAggrLevelRow > 0 || Cell->HorzAggrLevelCol > 0) && !Text.empty())
      Text += " " + VexorLanguageConsts()->TotalVx();
  }
  TRect TextRect = Rect;
  if (DrawSign) {
    // The width is cut, not rounded: 18 at scale 1.1 is 19.8 and gives 19.
    const Integer S = static_cast<Integer>(std::trunc(18 * ScaleX()));
    TRect SignRect(Rect.Left, Rect.Top, Rect.Left + S, Rect.Bottom);
    C->Pen()->SetColor(G->GridLineColors()->GetDarkColor());
    C->Brush()->SetColor(G->GridCellParams()->ActualAxisColor());
    // A cell with neither tree node shows the minus sign; the row node wins when both are set.
    bool Expanded = true;
    if (Cell->RowsTreeNode)
      Expanded = Cell->RowsTreeNode->Expanded();
    else if (Cell->ColsTreeNode)
      Expanded = Cell->ColsTreeNode->Expanded();
    DrawTreeElement(C, SignRect, Expanded ? tehMinus : tehPlus, false, ScaleX(), ScaleY(), false, false,
                    tvgsThemedVx);
    TextRect.Left = SignRect.Right;
  }
  // Grand total texts are set above without regard to ShowValue, so this test holds them back too.
  // A sign can therefore appear without text.
  if (ShowValue)
    WriteTextVx(C, TextRect, false, PenW(), PenW(), Text, taLeftJustify, tlCenter, false, false, 0, 0, false, true);
}

}  // namespace vx

VX_PUBLISHED(vx::TCustomPivotGridPrintServiceVx) {}

// The published names are strings of their own and do not follow when a C++ member is renamed.
VX_PUBLISHED(vx::TPivotGridPrintServiceVx) {
  using namespace vx;
  using C = TPivotGridPrintServiceVx;
  Prop("Scale", &C::Scale, &C::SetScale).Default(100);
  Prop("FitToPagesWide", &C::FitToPagesWide, &C::SetFitToPagesWide).Default(1);
  Prop("FitToPagesTall", &C::FitToPagesTall, &C::SetFitToPagesTall).Default(1);
  Prop("ScalingMode", &C::ScalingMode, &C::SetScalingMode).Default(smAdjustToScaleVx);
  Prop("ColorSchema", &C::ColorSchema, &C::SetColorSchema).Default(pcsAdaptedColorVx);
  Prop("PageFooter", &C::PageFooter, &C::SetPageFooter);
  Prop("PageHeader", &C::PageHeader, &C::SetPageHeader);
  Prop("PageMargins", &C::PageMargins, &C::SetPageMargins);
  Prop("TextBeforeContent", &C::TextBeforeContent, &C::SetTextBeforeContent);
  Prop("TextAfterContent", &C::TextAfterContent, &C::SetTextAfterContent);
  Event<TNotifyEvent>("OnBeforePrint", &C::OnBeforePrint, &C::SetOnBeforePrint);
  Event<TNotifyEvent>("OnBeforePrintPage", &C::OnBeforePrintPage, &C::SetOnBeforePrintPage);
  Event<TNotifyEvent>("OnBeforePrintPageContent", &C::OnBeforePrintPageContent, &C::SetOnBeforePrintPageContent);
  Event<TNotifyEvent>("OnAfterPrint", &C::OnAfterPrint, &C::SetOnAfterPrint);
  Event<TNotifyEvent>("OnAfterPrintPage", &C::OnAfterPrintPage, &C::SetOnAfterPrintPage);
  Event<TNotifyEvent>("OnAfterPrintPageContent", &C::OnAfterPrintPageContent, &C::SetOnAfterPrintPageContent);
  Event<TNotifyEvent>("OnPrinterSetupDialog", &C::OnPrinterSetupDialog, &C::SetOnPrinterSetupDialog);
}
