// The geometry of a print run: device metrics, printed columns and their
// widths, fit to the page width, column pages, the row height, the page
// canvas and the measuring canvas.

#include "printing/PrnDbgvx.h"

#include <algorithm>

#include "dbgrid/DBGridVx.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/win/Gdi.h"
#include "printing/PrnDbgvxInternal.h"
#include "printing/PrntsVx.h"

namespace vx {

namespace {
// Printer resolution assumed when the printer list is empty.
constexpr Double DefaultPrinterPPI = 600;
// The narrowest column the optimal widths give, in device pixels.
constexpr Integer MinOptimalColWidth = 10;

// Restores the screen cursor on every path.
class TCursorSaver {
 public:
  // FSaved is initialised before the body runs, so it holds the cursor from before the change.
  explicit TCursorSaver(TCursor Cursor) : FSaved(Screen()->Cursor()) { Screen()->SetCursor(Cursor); }
  ~TCursorSaver() { Screen()->SetCursor(FSaved); }
  TCursorSaver(const TCursorSaver&) = delete;
  TCursorSaver& operator=(const TCursorSaver&) = delete;

 private:
  TCursor FSaved;
};
}  // namespace

// ---------------------------------------------------------------------------
// Device metrics and margins

void TPrintDBGridVxRun::CalcDeviceCaps() {
  // The unprintable border is taken as equal on opposite sides. With a full width of 5100 and a
  // printable width of 4900, OffsetX is 100.
  OffsetX = (VPrinter->FullPageWidth() - VPrinter->PageWidth()) / 2;
  OffsetY = (VPrinter->FullPageHeight() - VPrinter->PageHeight()) / 2;
  PageWidth = VPrinter->PageWidth();
  PageHeight = VPrinter->PageHeight();

  HDC ScreenDC = Grid->Canvas()->Handle();
  // The lower limit of 1 keeps the scale divisions below from dividing by zero.
  ScreenPPIX = std::max(1, GetDeviceCaps(ScreenDC, LOGPIXELSX));
  ScreenPPIY = std::max(1, GetDeviceCaps(ScreenDC, LOGPIXELSY));
  TStrings* Printers = VPrinter->Printers();
  if (!Printers || Printers->Count() == 0) {
    PrinterPPIX = DefaultPrinterPPI;
    PrinterPPIY = DefaultPrinterPPI;
  } else {
    PrinterPPIX = std::max(1, VPrinter->PixelsPerInchX());
    PrinterPPIY = std::max(1, VPrinter->PixelsPerInchY());
  }

  // The larger resolution is divided by the smaller, so a scale is at least 1. A 100 PPI screen
  // and a 600 PPI printer give ScaleX 6, hence TextMarginX 12, UnitX 6 and, with 600 PPI on both
  // axes, LineWidth 6.
  ScaleX = std::max(ScreenPPIX, PrinterPPIX) / std::min(ScreenPPIX, PrinterPPIX);
  ScaleY = std::max(ScreenPPIY, PrinterPPIY) / std::min(ScreenPPIY, PrinterPPIY);
  TextMarginX = Integer(Round(2 * ScaleX));
  if (Grid->Flat()) {
    TextMarginY = Integer(Round(ScaleY));
    HalfMarginY = Integer(Round(ScaleY / 2));
  } else {
    TextMarginY = Integer(Round(2 * ScaleY));
    HalfMarginY = Integer(Round(ScaleY));
  }
  UnitX = Integer(Round(ScaleX));
  LineWidth = Integer(Trunc((PrinterPPIX + PrinterPPIY) / 200));

  // Margins are measured from the paper's edges.
  const Double D = Owner->Units() == MM ? 2.54 : 1;
  TPageParams* Page = Owner->Page();
  // DataRect is in printable-area coordinates, while a margin counts from the paper's edge, so the
  // offset is taken off. With D at 1, a margin of 1 at 600 PPI and an offset of 100, the left edge
  // is 500; on a printable width of 4900 the right edge is 4900 + 100 - 600 = 4400.
  DataRect.Left = Integer(Round(PrinterPPIX * Page->LeftMargin().ToDouble() / D)) - OffsetX;
  DataRect.Top = Integer(Round(PrinterPPIY * Page->TopMargin().ToDouble() / D)) - OffsetY;
  DataRect.Right = PageWidth + OffsetX - Integer(Round(PrinterPPIX * Page->RightMargin().ToDouble() / D));
  DataRect.Bottom = PageHeight + OffsetY - Integer(Round(PrinterPPIY * Page->BottomMargin().ToDouble() / D));
}

// ---------------------------------------------------------------------------
// Printed columns and their widths

void TPrintDBGridVxRun::CreatePrnColumnsList() {
  PrnColumns = std::make_unique<TColumnsVxList>();
  TDBGridVxSelection* Sel = Grid->Selection();
  switch (Sel->SelectionType()) {
    case gstRectangle: {
      TDBGridColumnsVx* Columns = Grid->Columns();
      TDBGridVxSelectionRect* Rect = Sel->Rect();
      // The selection's bounds are clamped to the existing columns, so Items is not asked for an
      // index outside the list.
      const Integer Right = std::min(Rect->RightCol(), Columns->Count() - 1);
      for (Integer I = std::max(0, Rect->LeftCol()); I <= Right; ++I)
        if (Columns->Items(I)->Visible()) PrnColumns->Add(Columns->Items(I));
      break;
    }
    case gstColumns: {
      // Selected columns go in the order the selection holds them, with no test for visibility
      // here.
      TDBGridVxSelectionCols* Cols = Sel->Columns();
      for (Integer I = 0; I < Cols->Count(); ++I) PrnColumns->Add(Cols->Columns(I));
      break;
    }
    default: {
      // The remaining selection types, selected records among them, restrict rows and not columns,
      // so the visible columns are printed.
      TColumnsVxList* Visible = Grid->VisibleColumns();
      for (Integer I = 0; I < Visible->Count(); ++I) PrnColumns->Add(Visible->Columns(I));
      break;
    }
  }
}

// With multi-titles a caption holds its path in the title tree, and the part after the last bar
// belongs to the column itself: "Address|City" gives "City".
String TPrintDBGridVxRun::GetTitleText(TColumnVx* Column) {
  const String Caption = Column->Title()->Caption();
  if (!Grid->TitleParams()->MultiTitle()) return Caption;
  const std::size_t Bar = Caption.rfind('|');
  return Bar == String::npos ? Caption : Caption.substr(Bar + 1);
}

// Fills ColWidths in device pixels in up to three stages: the grid's own widths scaled to the
// printer, then optionally the widths the contents need, then optionally a proportional shrink to
// the page. It needs the scales, margins and DataRect from CalcDeviceCaps.
void TPrintDBGridVxRun::CalcColumnWidths() {
  const Integer N = PrnColumns->Count();
  ColWidths.assign(std::size_t(N), 0);
  Integer GridWidth = 0;
  for (Integer I = 0; I < N; ++I) {
    ColWidths[std::size_t(I)] = Integer(Round((PrnColumns->Columns(I)->FullWidth() + 1) * ScaleX));
    GridWidth += ColWidths[std::size_t(I)];
  }

  if (Owner->Options().Contains(pghOptimalColWidths)) {
    // Text is measured on a recording canvas that refers to the printer, so the results are in
    // printer pixels and nothing lands on the page.
    CreateRenderCanvas();
    try {
      TCustomImageList* TitleImages = Grid->TitleImages();
      for (Integer I = 0; I < N; ++I) {
        TColumnVx* Column = PrnColumns->Columns(I);
        Integer Need = 0;
        // A title with an image is measured by the image alone; its caption does not count.
        if (TitleImages && Column->Title()->ImageIndex() != -1) {
          Need = Integer(Trunc(TitleImages->Width() * ScaleX));
        } else {
          AssignCanvasFont(Column->Title()->Font());
          Need = GetTextWidth(Canvas, GetTitleText(Column));
        }
        // The title's need replaces the scaled grid width, so an optimal column can become
        // narrower than on screen. The rows below can then only widen it.
        ColWidths[std::size_t(I)] = std::max(MinOptimalColWidth, Need + 2 * TextMarginX);
      }

      GotoFirstRow();
      // In the default walk InitPolyBookmark starts from the data set's current record, so the
      // cursor has to stand on the first one before it is called.
      DataSet->First();
      TPolyBookmark Position;
      InitPolyBookmark(Position);
      {
        TCursorSaver Hourglass(crHourGlass);
        // Declared after the cursor saver, so on leaving the block the group row is left first and
        // the cursor is restored last.
        TScopeGuard Leave([&] { LeaveGroupRow(); });
        // The walk is the same one that printing uses, so footer rows are measured along with the
        // data rows.
        while (!Position.Eof) {
          for (Integer I = 0; I < N; ++I) {
            const Integer Need = MeasureCellWidth(I, Position);
            ColWidths[std::size_t(I)] = std::max(ColWidths[std::size_t(I)], Need);
          }
          SetNextPolyBookmark(Position);
        }
      }
      // Measuring moved the data set to its end; printing takes its start from the current record
      // again.
      DataSet->First();
    } catch (...) {
      // Canvas has to point back to the printer's canvas before the failure reaches the end steps
      // of Execute.
      FreeRenderCanvas();
      throw;
    }
    // The sum from the scaled grid widths is out of date once the widths have been measured, and
    // the shrink below depends on it.
    GridWidth = 0;
    for (Integer W : ColWidths) GridWidth += W;
    FreeRenderCanvas();
  }

  const TPrintDBGridVxOptions Opt = Owner->Options();
  if (Opt.Contains(pghFitGridToPageWidth) && Opt.Contains(pghFitingByColWidths)) {
    // LineWidth is set aside for the grid's left border, because CalcColsToPages starts the first
    // column that far in.
    const Integer Available = DataRect.Right - DataRect.Left - LineWidth;
    if (Available < GridWidth && GridWidth > 0) {
      Integer Sum = 0;
      for (Integer& W : ColWidths) {
        // Rounding can push the sum over the room, and the last column then gives up the excess.
        // Three widths of 100 put into 200 become 67 each, 201 in sum, so the last ends at 66.
        // Columns that already fit are not widened.
        W = MulDiv(W, Available, GridWidth);
        Sum += W;
      }
      if (Sum > Available && !ColWidths.empty()) ColWidths.back() -= Sum - Available;
    }
  }
}

// Returns the width that one printed column needs at the given position, in device pixels with
// both text margins. The data set or the entered group row must already stand at that position,
// since the column's text is read from the current record.
Integer TPrintDBGridVxRun::MeasureCellWidth(Integer Col, const TPolyBookmark& Position) {
  TColumnVx* Column = PrnColumns->Columns(Col);
  if (Position.InDS) {
    if (Column->GetBarType() == ctKeyImageList) {
      TCustomImageList* Images = Column->ImageList();
      return (Images ? Integer(Trunc(Images->Width() * ScaleX)) : 0) + 2 * TextMarginX;
    }
    if (Column->GetBarType() == ctCheckboxes) return Integer(Trunc(DefaultCheckBoxWidth * ScaleX)) + 2 * TextMarginX;
    AssignCanvasFont(Column->Font());
    TPrintColCellParamsVx* Params = Owner->FColCellParamsVx.get();
    // No cell is being drawn, so row and column are passed as -1 and the state is empty.
    Params->SetRow(-1);
    Params->SetCol(-1);
    Params->SetState(TGridDrawState());
    Params->SetFont(Canvas->Font());
    Params->SetBackground(clWhite);
    Params->SetAlignment(taLeftJustify);
    Params->SetImageIndex(-1);
    Params->SetText(Column->DisplayText());
    Params->SetCheckboxState(Column->CheckboxState());
    TColor Background = clWhite;
    // The handlers run while measuring too, because they can change the canvas font or the text,
    // and both decide the width. The text is therefore read from Params after the calls.
    if (Grid->OnGetCellParams()) Grid->OnGetCellParams()(Grid, Column, Canvas->Font(), Background, TGridDrawState());
    Params->SetBackground(Background);
    Column->GetColCellParams(false, Params);
    Integer W = GetTextWidth(Canvas, Params->Text()) + 2 * TextMarginX;
    if (Column->ImageList() && Column->ShowImageAndText())
      W += Integer(Trunc(Column->ImageList()->Width() * ScaleX + 4 * ScaleX + ScaleX));
    TColumnsVxList* Visible = Grid->VisibleColumns();
    const Integer TreeWidth = Grid->GetCellTreeElmentsAreaWidth();
    // The first visible column also carries the tree elements, which take their room from its
    // text.
    if (Visible->Count() > 0 && Visible->Columns(0) == Column && TreeWidth > 0)
      W += Integer(Trunc(TreeWidth * ScaleX + ScaleX));
    return W;
  }
  // Past the data, bmi is the index of the footer row; it is -1 when there is none.
  if (Position.bmi >= 0) {
    TColumnFooterVx* Footer = Column->UsedFooter(Position.bmi);
    AssignCanvasFont(Footer->Font());
    String Text = Grid->GetFooterValue(Position.bmi, Column);
    TColor Background = Footer->Color();
    TAlignment Alignment = Footer->Alignment();
    if (Grid->OnGetFooterParams())
      Grid->OnGetFooterParams()(Grid, Column->Index(), Position.bmi, Column, Canvas->Font(), Background, Alignment,
                                TGridDrawState(), Text);
    return GetTextWidth(Canvas, Text) + 2 * TextMarginX;
  }
  // Zero leaves the caller's running maximum as it is.
  return 0;
}

// ---------------------------------------------------------------------------
// Fit to the page width by scaling

Integer TPrintDBGridVxRun::GetScaledRealGridWidth() {
  // In the row panel columns can lie below one another, so the width is the farthest right edge of
  // the placements and not the sum of the columns.
  if (Grid->GridRowPanel()->Active()) return LineWidth + Integer(Round(GridMasterCellWidth() * ScaleX));
  Integer W = LineWidth;
  for (Integer C : ColWidths) W += C;
  return W;
}

// Sets one factor for both directions, so the proportions stay. The transform belongs to the
// device context, which is why ResetPrinterCanvas calls this again for a new canvas or page.
// Without FitScaled it leaves the context alone.
void TPrintDBGridVxRun::SetIfNeedFitWidthMapMode() {
  if (!FitScaled) return;
  const float S = float(UnscaledRight - UnscaledLeft) / float(ScaledGridWidth);
  HDC DC = Canvas->Handle();
  // Windows accepts a world transform only in the advanced graphics mode, so the mode is set
  // first.
  SetGraphicsMode(DC, GM_ADVANCED);
  XFORM X;
  X.eM11 = S;
  X.eM12 = 0;
  X.eM21 = 0;
  X.eM22 = S;
  X.eDx = 0;
  X.eDy = 0;
  SetWorldTransform(DC, &X);
}

void TPrintDBGridVxRun::CalcFitedDataRect() {
  FitScaled = false;
  if (!Owner->Options().Contains(pghFitGridToPageWidth)) return;
  ScaledGridWidth = GetScaledRealGridWidth();
  // The unscaled edges are kept because DataRect is enlarged below, while the scale factor needs
  // the real room on the page.
  UnscaledLeft = DataRect.Left;
  UnscaledRight = DataRect.Right;
  const Integer Room = UnscaledRight - UnscaledLeft;
  // A grid that fits is left at its size; scaling here only shrinks.
  if (Room <= 0 || Room >= ScaledGridWidth) return;
  FitScaled = true;
  SetIfNeedFitWidthMapMode();
  // The rectangle is enlarged by the inverse of the drawing scale, so that it lands on the same
  // place on paper. With edges 500 and 4500 and a grid 5000 wide, the edges become 625 and 5625,
  // and the factor 0.8 brings them back.
  DataRect.Left = MulDiv(DataRect.Left, ScaledGridWidth, Room);
  DataRect.Right = MulDiv(DataRect.Right, ScaledGridWidth, Room);
  DataRect.Top = MulDiv(DataRect.Top, ScaledGridWidth, Room);
  DataRect.Bottom = MulDiv(DataRect.Bottom, ScaledGridWidth, Room);
}

// ---------------------------------------------------------------------------
// Column pages and the row height

void TPrintDBGridVxRun::CalcColsToPages() {
  // ColsToPages receives the index of the last column of each column page. With a room from 0 to
  // 1000, a LineWidth of 6 and three columns of 400, X reaches 406, 806 and 1206, so the result is
  // 1 and 2: two columns, then one.
  const Integer N = Integer(ColWidths.size());
  const Integer Room = DataRect.Right - DataRect.Left;
  PageColWidths.assign(std::size_t(N), 0);
  ColsToPages.clear();
  Integer X = DataRect.Left + LineWidth;
  for (Integer I = 0; I < N; ++I) {
    // A column wider than the page is cut to the page's width, so it can still be placed.
    const Integer C = std::max(0, std::min(ColWidths[std::size_t(I)], Room));
    PageColWidths[std::size_t(I)] = C;
    X += C;
    // The first column cannot cause a break, since no column before it could end a page.
    if (X > DataRect.Right && I > 0) {
      ColsToPages.push_back(I - 1);
      X = DataRect.Left + LineWidth + C;
    }
  }
  // The last column ends the last page; without columns one empty page.
  ColsToPages.push_back(N - 1);
}

void TPrintDBGridVxRun::CalcMinRowHeight() {
  AssignCanvasFont(Grid->Font());
  TEXTMETRIC TM;
  GetTextMetrics(Canvas->Handle(), &TM);
  const Integer LineHeight = TM.tmHeight + TM.tmExternalLeading;
  // Row height and row lines add up when either is set; otherwise one line of text plus its
  // margins is the minimum.
  if (Grid->RowHeight() != 0 || Grid->RowLines() != 0)
    MinRowHeight = Integer(Round(Grid->RowHeight() * ScaleY)) + Grid->RowLines() * LineHeight;
  else
    MinRowHeight = Canvas->TextHeight("Wg") + 2 * TextMarginY;
  // Text wraps when the minimum leaves room for more than one line, or when rows may stretch. A
  // line of 100, margins of 12 and two row lines give 124 against 200, so wrapping is on.
  RowWrap = LineHeight + 2 * TextMarginY < MinRowHeight || Owner->Options().Contains(pghRowAutoStretch);
}

// ---------------------------------------------------------------------------
// Canvases

void TPrintDBGridVxRun::SetPen() {
  LOGBRUSH LB;
  LB.lbStyle = BS_SOLID;
  // The brush structure needs a plain RGB value, so a system colour is resolved first.
  LB.lbColor = ColorToRGB(Canvas->Pen()->Color());
  LB.lbHatch = 0;
  // The width of a geometric pen is in logical units, so lines follow the fit-to-width transform.
  // The square caps close the corners where separate lines meet.
  Canvas->Pen()->SetHandle(ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE | PS_JOIN_MITER,
                                        DWORD(std::max(1, Canvas->Pen()->Width())), &LB, 0, nullptr));
}

void TPrintDBGridVxRun::ResetPrinterCanvas() {
  // The width has to be set before SetPen, which builds the new pen from the current width and
  // colour.
  Canvas->Pen()->SetWidth(LineWidth);
  Canvas->Brush()->SetStyle(bsClear);
  SetPen();
  Canvas->Brush()->SetColor(clWhite);
  AssignFontKeepingResolution(Canvas->Font(), Grid->Font());
  if (Owner->Options().Contains(pghFitGridToPageWidth)) SetIfNeedFitWidthMapMode();
}

void TPrintDBGridVxRun::CreateRenderCanvas() {
  FreeRenderCanvas();
  TCanvas* PrinterCanvas = VPrinter->Canvas();
  RenderMetafile = std::make_unique<TMetafile>();
  RenderCanvas = std::make_unique<TMetafileCanvas>(RenderMetafile.get(), PrinterCanvas->Handle());
  // The font takes the printer canvas's resolution, so that point sizes give the same pixel
  // heights on both.
  RenderCanvas->Font()->SetPixelsPerInch(PrinterCanvas->Font()->PixelsPerInch());
  Canvas = RenderCanvas.get();
}

void TPrintDBGridVxRun::FreeRenderCanvas() {
  // Canvas is moved off the recorder before the recorder is destroyed. The recording canvas goes
  // before the metafile, because its destruction writes the recording into it.
  Canvas = VPrinter->Canvas();
  RenderCanvas.reset();
  RenderMetafile.reset();
}

// ---------------------------------------------------------------------------
// Mirroring and widths

TRect TPrintDBGridVxRun::CheckUseRightToLeftAlignmentForRect(const TRect& ARect) {
  if (!Grid->UseRightToLeftAlignment()) return ARect;
  TRect R = ARect;
  // Moves the rectangle to its mirror image within DataRect and keeps its width. In a range of 100
  // to 1100, a cell at 100 to 300 has D = 800 and moves to 900 to 1100.
  const Integer D = DataRect.Right + DataRect.Left - ARect.Left - ARect.Right;
  R.Left += D;
  R.Right += D;
  return R;
}

// Adds the widths after the cut to the page, over the columns of every column page together.
Integer TPrintDBGridVxRun::GetPrintGridWidth() {
  Integer W = 0;
  for (Integer C : PageColWidths) W += C;
  return W;
}

// The farthest right edge among the placements, in the grid's own units; callers apply the scale.
// Without visible columns it is 0.
Integer TPrintDBGridVxRun::GridMasterCellWidth() {
  Integer W = 0;
  TColumnsVxList* Visible = Grid->VisibleColumns();
  for (Integer I = 0; I < Visible->Count(); ++I) {
    const TColumnVxInRowPanelPlacement& P = Visible->Columns(I)->RowPlacement();
    W = std::max(W, P.Left + P.Width);
  }
  return W;
}

Integer TPrintDBGridVxRun::GridMasterCellHeight() {
  Integer H = 0;
  TColumnsVxList* Visible = Grid->VisibleColumns();
  for (Integer I = 0; I < Visible->Count(); ++I) {
    const TColumnVxInRowPanelPlacement& P = Visible->Columns(I)->RowPlacement();
    H = std::max(H, P.Top + P.Height);
  }
  return H;
}

}  // namespace vx
