// The grid print service: page ranges of columns and rows, scaling to a
// number of pages, texts before and after the grid, and cells with borders.

#include "printing/PrintUtilsVx.h"

#include <algorithm>
#include <numeric>

#include "dbctrls/DBCtrlsVx.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/Gdi.h"
#include "platform/win/MessageQueue.h"
#include "printing/BasePrintGridPageSetupDialogVx.h"
#include "printing/PrViewVx.h"
#include "printing/PrntsVx.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

// Splits a grid of column widths and row heights over pages and prints it page by page, with rich
// text before and after. InitData makes the layout pass: it measures the device, picks the scale,
// cuts the columns and rows into page starts and totals the pages. PrintData then walks those
// starts and draws. Both passes send the texts through the same routines, and FPrintPageMode
// decides whether these render or only measure. The on-page heights before and after the grid are
// shared by both passes, so each pass clears them before it starts.
VX_IMPLEMENT_CLASS(TBaseGridPrintServiceVx)

namespace {

using TBorders = TSet<TGridCellBorderTypeVx, 4>;

// Both ends are included and the range is clipped to the vector. With sizes 10, 20, 30 the range 1
// to 2 gives 50, and so does 1 to 9. An empty vector or To below From gives 0.
Integer SumRange(const std::vector<Integer>& Sizes, Integer From, Integer To) {
  Integer Sum = 0;
  for (Integer I = std::max<Integer>(0, From); I <= To && I < Integer(Sizes.size()); ++I) Sum += Sizes[std::size_t(I)];
  return Sum;
}

// The largest scale, 1 to 100 %, at which Sizes cut into pages of Length
// take no more than Pages pages; 100 when there is nothing to fit.
Integer FitScale(const std::vector<Integer>& Sizes, Integer Length, Integer Pages, Integer Extra) {
  const Int64 Total = std::accumulate(Sizes.begin(), Sizes.end(), Int64(0)) + Extra;
  if (Total <= 0) return 100;
  // The first guess treats the sizes as if they could be cut anywhere. Pages is widened first, so
  // the product cannot overflow an Integer and the division keeps its fraction.
  Integer S = Integer(std::clamp<Int64>(Int64(Trunc(Extended(Pages) * Length / Total * 100)), 1, 100));
  for (;;) {
    // Rows and columns stay whole, so the guess is checked by filling pages and lowered until the
    // count fits. Three sizes of 600 on 2 pages of 1000 start at 100 and need 3 pages. At 83 a
    // page holds 1204, two sizes share the first page, and 83 is returned.
    const Int64 Page = Int64(Trunc(Extended(Length) * 100 / S));
    Integer Count = 1;
    Int64 Used = 0;
    for (Integer Size : Sizes) {
      Used += Size;
      if (Used > Page) {
        ++Count;
        Used = Size;
      }
    }
    // A scale of 1 ends the search even when the pages still do not suffice, so the loop stops for
    // a page count of zero too.
    if (Count <= Pages || S == 1) return S;
    --S;
  }
}

}  // namespace

// The shared pointer holds the address of this service. The hook given to the preview printer
// keeps only a weak reference to it and can so tell whether the service still exists.
TBaseGridPrintServiceVx::TBaseGridPrintServiceVx(TComponent* AOwner)
    : TBasePrintServiceComponentVx(AOwner), FSetupHookTarget(std::make_shared<TBaseGridPrintServiceVx*>(this)) {}

TBaseGridPrintServiceVx::~TBaseGridPrintServiceVx() {
  // From here on the weak reference in the setup hook no longer locks, so a late call of the hook
  // returns without touching this object.
  FSetupHookTarget.reset();
  // The preview window must not offer the page setup of a freed service.
  // The current preview printer is looked at without making one.
  ReleasePrinterSetupOwner(this);
}

// Made on first use and kept for the life of the service, unlike the edit used for substitution,
// which is freed after each job.
TDBRichEditVx* TBaseGridPrintServiceVx::BeforeAfterRichText() {
  if (!FBefortAfterRichText) FBefortAfterRichText.reset(CreateHiddenRichEditVx());
  return FBefortAfterRichText.get();
}

// ---------------------------------------------------------------------------
// Layout

void TBaseGridPrintServiceVx::InitData() {
  // The base measures the printer first; the pen width and the data area used by all later steps
  // come from there.
  TBasePrintServiceComponentVx::InitData();
  FBeforeGridOnPageHeight = 0;
  FAfterGridOnPageHeight = 0;
  FBeforeGridFullHeight = 0;
  FAfterGridFullHeight = 0;
  FExtraPageCount = 0;
  // Set before any text is measured, since this mode keeps the text routines from drawing and from
  // starting new pages.
  FPrintPageMode = ppdmLayoutDataVx;
  // The sizes have to be known before the scale, because fitting to pages adds up ColWidths and
  // RowHeights.
  SetColRowSize();
  SetDataScale();
  ResetPrinterCanvas();
  CalcPageColsRows();
  FPrintPageMode = ppdmPrintDataVx;
  // Comes last because one macro value is the page count, which CalcPageColsRows has just worked
  // out.
  InitMacroValues();
}

void TBaseGridPrintServiceVx::SetDataScale() {
  if (ScalingMode() == smAdjustToScaleVx && Scale() != 100) {
    FPrintDataScale = Scale();
  } else if (ScalingMode() == smFitToPagesVx) {
    // Measure this job's data area at 100 %, not what the last job left.
    FPrintDataScale = 100;
    // At 100 % the logical data area equals the physical one, so the text heights come out in the
    // same units as the row heights they are added to.
    InitPageViewMode();
    ScaleToPages(FitToPagesTall(), FitToPagesWide());
    ResetPageViewMode();
  } else {
    FPrintDataScale = 100;
  }
}

void TBaseGridPrintServiceVx::ScaleToPages(Integer PagesTall, Integer PagesWide) {
  // Measuring the texts counts their pages; the layout counts them again.
  const Integer ExtraPages = FExtraPageCount;
  RecalcBeforeAfterPageData();
  FExtraPageCount = ExtraPages;
  // Rows and columns are fitted separately, and the smaller scale wins so that both limits hold:
  // 80 for the rows and 65 for the columns print at 65. The texts count only towards the height.
  const Integer RowScale =
      FitScale(RowHeights, PhysDataPrintRec().Height(), PagesTall, FBeforeGridFullHeight + FAfterGridFullHeight);
  const Integer ColScale = FitScale(ColWidths, PhysDataPrintRec().Width(), PagesWide, 0);
  FPrintDataScale = std::min(RowScale, ColScale);
}

// Clearing comes first because the full heights are added to and the on-page height after the grid
// serves as a start offset. Both texts are thus measured from the top of a page, without the grid
// between them.
void TBaseGridPrintServiceVx::RecalcBeforeAfterPageData() {
  FBeforeGridOnPageHeight = 0;
  FAfterGridOnPageHeight = 0;
  FBeforeGridFullHeight = 0;
  FAfterGridFullHeight = 0;
  PrintDataBeforeGrid();
  PrintDataAfterGrid();
}

void TBaseGridPrintServiceVx::CalcPageColsRows() {
  // Sets the logical page size for the chosen scale. Column and row sizes stay unscaled and the
  // page grows instead: an area 1000 pixels wide at 50 % takes 2000 units of columns.
  InitPageViewMode();
  const Integer W = LogDataPrintRec().Width(), H = LogDataPrintRec().Height();
  const Integer ColCount = Integer(ColWidths.size()), RowCount = Integer(RowHeights.size());

  // One start is entered up front, so a grid without columns still counts one page across. With W
  // = 100 and widths 60, 50, 40, 30 the starts become 0, 1, 3: column 1 would reach 110, and
  // column 3 would reach 120.
  PageStartCols.assign(1, 0);
  Integer Used = 0, OnPage = 0;
  for (Integer I = 0; I < ColCount; ++I) {
    ++OnPage;
    Used += ColWidths[std::size_t(I)];
    if (Used <= W) continue;
    if (OnPage == 1) {
      // Alone and wider than the page: it keeps its page column.
      if (I + 1 < ColCount) PageStartCols.push_back(I + 1);
      Used = 0;
      OnPage = 0;
    } else {
      PageStartCols.push_back(I);
      Used = ColWidths[std::size_t(I)];
      OnPage = 1;
    }
  }
  FColsPageCount = Integer(PageStartCols.size());

  // Fitting to pages may have measured the texts at another scale, so the heights are cleared and
  // taken again. FExtraPageCount is left alone, as it still holds the value InitData gave it.
  FBeforeGridOnPageHeight = 0;
  FAfterGridOnPageHeight = 0;
  FBeforeGridFullHeight = 0;
  FAfterGridFullHeight = 0;
  PrintDataBeforeGrid();

  PageStartRows.assign(1, 0);
  // Only the first grid page shares its height with the end of the text before. With H = 100, a
  // text of 30 and four rows of 40, the first page has 70 and takes one row, the next has 100 and
  // takes two, so the starts are 0, 1, 3.
  Integer Avail = H - FBeforeGridOnPageHeight;
  Used = 0;
  for (Integer I = 0; I < RowCount; ++I) {
    Used += RowHeights[std::size_t(I)];
    if (Used <= Avail) continue;
    if (I == 0 && FBeforeGridOnPageHeight <= 0) {
      // A first row higher than an empty page stays on the first page (cut
      // at its bottom) rather than leaving that page blank.
      if (I + 1 < RowCount) PageStartRows.push_back(I + 1);
      Used = 0;
    } else {
      // When the text above leaves no room for row 0, the starts become 0, 0. The first page then
      // has the empty row range 0 to -1, and row 0 opens the next page.
      PageStartRows.push_back(I);
      Used = RowHeights[std::size_t(I)];
    }
    Avail = H;
  }
  FRowsPageCount = Integer(PageStartRows.size());

  // The text after the grid begins below the grid on its last page.
  const Integer LastStart = PageStartRows.back();
  // Gives 0 for a grid without rows, so the text after then starts where the text before ended, or
  // at the page top.
  FAfterGridOnPageHeight = SumRange(RowHeights, LastStart, RowCount - 1);
  if (FRowsPageCount == 1) FAfterGridOnPageHeight += FBeforeGridOnPageHeight;
  PrintDataAfterGrid();

  // Three pages down, two across and one page break inside the texts make 3 * 2 + 1 = 7 pages.
  FPageCount = FRowsPageCount * FColsPageCount + FExtraPageCount;
  // Puts the canvas back to device pixels, the units in which page headers and footers are placed.
  ResetPageViewMode();
}

// ---------------------------------------------------------------------------
// Printing

void TBaseGridPrintServiceVx::PrintData() {
  // The page breaks and heights of the layout pass are dropped, since rendering goes through the
  // same texts again. The page count itself is already fixed in FPageCount.
  FExtraPageCount = 0;
  FBeforeGridOnPageHeight = 0;
  FAfterGridOnPageHeight = 0;
  FBeforeGridFullHeight = 0;
  FAfterGridFullHeight = 0;
  PrintGrid();
}

void TBaseGridPrintServiceVx::PrintGrid() {
  // Header and footer are drawn in device pixels, so they come before PreparePageInClientData
  // switches the canvas to the scaled data area. The same order is kept after each new page.
  PrintPageOutClientData();
  PreparePageInClientData();
  // This text may run over several pages; the grid then begins below it on the page where it
  // ended.
  PrintDataBeforeGrid();
  const Integer ColCount = Integer(ColWidths.size()), RowCount = Integer(RowHeights.size());
  bool First = true;
  // Pages go across before they go down: all page columns of the first rows are printed before the
  // next rows begin.
  for (std::size_t I = 0; I < PageStartRows.size(); ++I) {
    for (std::size_t J = 0; J < PageStartCols.size(); ++J) {
      if (!First) {
        NewPage();
        PrintPageOutClientData();
        PreparePageInClientData();
        // The text before the grid stands only above the first grid page; later ones begin at the
        // top of the data area.
        FBeforeGridOnPageHeight = 0;
      }
      First = false;
      FPageStartCol = PageStartCols[J];
      // A page ends just before the next start, and the last one at the last column. Starts 0, 1,
      // 3 with four columns give the ranges 0 to 0, 1 to 2 and 3 to 3.
      FPageFinishCol = J + 1 < PageStartCols.size() ? PageStartCols[J + 1] - 1 : ColCount - 1;
      FPageStartRow = PageStartRows[I];
      FPageFinishRow = I + 1 < PageStartRows.size() ? PageStartRows[I + 1] - 1 : RowCount - 1;
      PrintPageInClientData();
    }
  }
  // Runs after the last grid page because PrintPageInClientData has then left the bottom of the
  // grid in FAfterGridOnPageHeight, the offset at which this text starts.
  PrintDataAfterGrid();
}

void TBaseGridPrintServiceVx::PrintPageOutClientData() { TBasePrintServiceComponentVx::PrintPageOutClientData(); }

void TBaseGridPrintServiceVx::PreparePageInClientData() {
  // The page view is set before the event is raised, so a handler draws in the scaled units of the
  // data area.
  InitPageViewMode();
  if (OnBeforePrintPageContent()) OnBeforePrintPageContent()(this);
}

void TBaseGridPrintServiceVx::PrintPageInClientData() {
  FGridLogRect = LogDataPrintRec();
  if (FBeforeGridOnPageHeight > 0) FGridLogRect.Top += FBeforeGridOnPageHeight;
  // The rectangle takes the size of the cells on this page, not that of the page, so clipping
  // follows the real edge of the grid.
  FGridLogRect.Right = FGridLogRect.Left + SumRange(ColWidths, FPageStartCol, FPageFinishCol);
  FGridLogRect.Bottom = FGridLogRect.Top + SumRange(RowHeights, FPageStartRow, FPageFinishRow);
  FAfterGridOnPageHeight = FGridLogRect.Bottom - LogDataPrintRec().Top;
  // The clip routines take logical units on this canvas.
  HRGN Saved = SelectClipRectangleVx(Canvas(), FGridLogRect);
  {
    // The guard puts the old clip region back even when printing a cell throws; otherwise the
    // outer borders and later pages would stay clipped.
    TScopeGuard Restore([&] { RestoreClipRectangleVx(Canvas(), Saved); });
    PrintPageCells(FPageStartCol, FPageFinishCol, FPageStartRow, FPageFinishRow, FGridLogRect);
  }
  // The outer borders lie just outside the grid, unclipped.
  if (FPageStartRow > FPageFinishRow || FPageStartCol > FPageFinishCol) return;
  Integer X = FGridLogRect.Left;
  const Integer TopH = RowHeights[std::size_t(FPageStartRow)];
  for (Integer C = FPageStartCol; C <= FPageFinishCol; ++C) {
    const Integer W = ColWidths[std::size_t(C)];
    // The first row and the first column have no neighbour on this page to draw their top and left
    // lines, so these are added here, cell by cell.
    PrintLeftTopBorders(C, FPageStartRow, TRect(X, FGridLogRect.Top, X + W, FGridLogRect.Top + TopH),
                        TBorders{cbtTopVx});
    X += W;
  }
  Integer Y = FGridLogRect.Top;
  const Integer LeftW = ColWidths[std::size_t(FPageStartCol)];
  for (Integer R = FPageStartRow; R <= FPageFinishRow; ++R) {
    const Integer H = RowHeights[std::size_t(R)];
    PrintLeftTopBorders(FPageStartCol, R, TRect(FGridLogRect.Left, Y, FGridLogRect.Left + LeftW, Y + H),
                        TBorders{cbtLeftVx});
    Y += H;
  }
}

void TBaseGridPrintServiceVx::PrintPageCells(Integer FromCol, Integer ToCol, Integer FromRow, Integer ToRow,
                                             const TRect& Rect) {
  Integer X = Rect.Left;
  for (Integer C = FromCol; C <= ToCol; ++C) {
    const Integer W = ColWidths[std::size_t(C)];
    Integer Y = Rect.Top;
    for (Integer R = FromRow; R <= ToRow; ++R) {
      const Integer H = RowHeights[std::size_t(R)];
      PrintCell(C, R, TRect(X, Y, X + W, Y + H));
      Y += H;
    }
    X += W;
  }
}

// A cell draws only its bottom and right lines; its top and left ones belong to the neighbours or
// to the page edge. The borders come first because PrintBorders shrinks R, which keeps the cell's
// data off the lines.
void TBaseGridPrintServiceVx::PrintCell(Integer ACol, Integer ARow, const TRect& Rect) {
  TRect R = Rect;
  PrintBorders(ACol, ARow, R, TBorders{cbtBottomVx, cbtRightVx});
  PrintCellData(ACol, ARow, R);
}

void TBaseGridPrintServiceVx::PrintCellData(Integer, Integer, const TRect&) {}

void TBaseGridPrintServiceVx::PrintBorderPair(Integer ACol, Integer ARow, const TRect& Rect, TBorders Borders,
                                              TGridCellBorderTypeVx First, TGridCellBorderTypeVx Second,
                                              bool& FirstDrawn, bool& SecondDrawn) {
  TColor FirstColor = clNone, SecondColor = clNone;
  Integer Width = 0;
  // CheckDrawLine is asked only about borders in the set. The width it reports is not used for
  // drawing: both lines are PenW() thick.
  FirstDrawn = Borders.Contains(First) && CheckDrawLine(ACol, ARow, First, FirstColor, Width);
  SecondDrawn = Borders.Contains(Second) && CheckDrawLine(ACol, ARow, Second, SecondColor, Width);
  // Where both meet in different colours, the lighter line gives way by the
  // other's width, so that the darker one runs through the corner.
  Integer FirstShift = 0, SecondShift = 0;
  if (FirstDrawn && SecondDrawn && FirstColor != SecondColor) {
    // A black bottom line and a silver right line leave the bottom one whole and end the right one
    // PenW() higher. At equal luminance the second line is the one shortened.
    if (GetColorLuminance(FirstColor) > GetColorLuminance(SecondColor))
      FirstShift = -PenW();
    else
      SecondShift = -PenW();
  }
  if (FirstDrawn) DrawAxisLine(Rect, First, FirstColor, PenW(), FirstShift);
  if (SecondDrawn) DrawAxisLine(Rect, Second, SecondColor, PenW(), SecondShift);
}

void TBaseGridPrintServiceVx::PrintBorders(Integer ACol, Integer ARow, TRect& Rect, TBorders Borders) {
  bool Bottom = false, Right = false;
  PrintBorderPair(ACol, ARow, Rect, Borders, cbtBottomVx, cbtRightVx, Bottom, Right);
  // Only lines really drawn take space: a 100 by 20 cell with both lines and a pen of 2 leaves 98
  // by 18 for the data.
  if (Bottom) Rect.Bottom -= PenW();
  if (Right) Rect.Right -= PenW();
}

void TBaseGridPrintServiceVx::PrintLeftTopBorders(Integer ACol, Integer ARow, const TRect& Rect, TBorders Borders) {
  bool Top = false, Left = false;
  PrintBorderPair(ACol, ARow, Rect, Borders, cbtTopVx, cbtLeftVx, Top, Left);
}

// The answer is no line, so this implementation gives a grid without borders, though colour and
// width are filled in.
bool TBaseGridPrintServiceVx::CheckDrawLine(Integer, Integer, TGridCellBorderTypeVx, TColor& Color, Integer& Width) {
  Color = clBlack;
  Width = PenW();
  return false;
}

void TBaseGridPrintServiceVx::DrawAxisLine(const TRect& Rect, TGridCellBorderTypeVx BorderType, TColor Color,
                                           Integer Width, Integer Shift) {
  Canvas()->Brush()->SetStyle(bsSolid);
  Canvas()->Brush()->SetColor(AdjustForegroundColor(Color));
  TPoint P1, P2;
  GetLinePos(Rect, BorderType, Width, P1, P2);
  // The shift moves only the end point along the line's direction, so a negative value shortens
  // the line and leaves its start in place.
  if (Shift != 0) {
    if (BorderType == cbtTopVx || BorderType == cbtBottomVx)
      P2.X += Shift;
    else
      P2.Y += Shift;
  }
  DrawLine(P1, P2, Width);
}

// Lines are filled rectangles, which makes their length and thickness exact. The thickness grows
// down or to the right: from (10, 20) to (110, 20) with width 2, the area 10 to 110 by 20 to 22 is
// filled.
void TBaseGridPrintServiceVx::DrawLine(TPoint P1, TPoint P2, Integer Width) {
  if (P1.Y == P2.Y)
    Canvas()->FillRect(TRect(P1.X, P1.Y, P2.X, P2.Y + Width));
  else
    Canvas()->FillRect(TRect(P1.X, P1.Y, P2.X + Width, P2.Y));
}

void TBaseGridPrintServiceVx::GetLinePos(const TRect& Rect, TGridCellBorderTypeVx BorderType, Integer Width,
                                         TPoint& P1, TPoint& P2) {
  // Top and left lines lie outside the cell, bottom and right lines inside it. So neighbours share
  // one place: with width 2, a cell ending at 20 has its bottom line at 18 to 20, exactly where
  // the top line of the cell starting at 20 would be.
  switch (BorderType) {
    case cbtTopVx:
      P1 = TPoint(Rect.Left, Rect.Top - Width);
      P2 = TPoint(Rect.Right, Rect.Top - Width);
      break;
    case cbtLeftVx:
      P1 = TPoint(Rect.Left - Width, Rect.Top);
      P2 = TPoint(Rect.Left - Width, Rect.Bottom);
      break;
    case cbtBottomVx:
      P1 = TPoint(Rect.Left, Rect.Bottom - Width);
      P2 = TPoint(Rect.Right, Rect.Bottom - Width);
      break;
    case cbtRightVx:
      P1 = TPoint(Rect.Right - Width, Rect.Top);
      P2 = TPoint(Rect.Right - Width, Rect.Bottom);
      break;
  }
}

// ---------------------------------------------------------------------------
// Data before and after the grid

void TBaseGridPrintServiceVx::PrintDataBeforeGrid() {
  // A handler that sets Processed replaces the default text; if it leaves it false, the default
  // runs as well. The heights are passed by reference, so a handler can report the space it took.
  bool Processed = false;
  if (FPrintPageMode == ppdmLayoutDataVx) {
    if (FOnCalcLayoutDataBeforeGrid)
      FOnCalcLayoutDataBeforeGrid(this, FBeforeGridOnPageHeight, FBeforeGridFullHeight, Processed);
    if (!Processed) DefaultCalcLayoutDataBeforeGrid(FBeforeGridOnPageHeight, FBeforeGridFullHeight);
  } else {
    if (FOnPrintDataBeforeGrid) FOnPrintDataBeforeGrid(this, FBeforeGridOnPageHeight, FBeforeGridFullHeight, Processed);
    if (!Processed) DefaultPrintDataBeforeGrid(FBeforeGridOnPageHeight, FBeforeGridFullHeight);
  }
}

void TBaseGridPrintServiceVx::PrintDataAfterGrid() {
  bool Processed = false;
  if (FPrintPageMode == ppdmLayoutDataVx) {
    if (FOnCalcLayoutDataAfterGrid)
      FOnCalcLayoutDataAfterGrid(this, FAfterGridOnPageHeight, FAfterGridFullHeight, Processed);
    if (!Processed) DefaultCalcLayoutDataAfterGrid(FAfterGridOnPageHeight, FAfterGridFullHeight);
  } else {
    if (FOnPrintDataAfterGrid) FOnPrintDataAfterGrid(this, FAfterGridOnPageHeight, FAfterGridFullHeight, Processed);
    if (!Processed) DefaultPrintDataAfterGrid(FAfterGridOnPageHeight, FAfterGridFullHeight);
  }
}

void TBaseGridPrintServiceVx::DefaultPrintDataBeforeGrid(Integer& BeforeGridHeight, Integer& FullHeight) {
  // The start offset is FAfterGridOnPageHeight, which each pass clears beforehand, so this text
  // begins at the top of the page.
  PrintDataRichOutContent(SubstituteVars(TextBeforeContent()), BeforeGridHeight, FAfterGridOnPageHeight, FullHeight);
}

void TBaseGridPrintServiceVx::DefaultCalcLayoutDataBeforeGrid(Integer& BeforeGridHeight, Integer& FullHeight) {
  // Measuring and printing share one path, and the mode decides inside it. Both passes therefore
  // break the text in the same way.
  DefaultPrintDataBeforeGrid(BeforeGridHeight, FullHeight);
}

void TBaseGridPrintServiceVx::DefaultPrintDataAfterGrid(Integer& AfterGridHeight, Integer& FullHeight) {
  // The two heights change roles here: AfterGridHeight is the offset where the text starts, and
  // the height it takes on its last page goes to FBeforeGridOnPageHeight.
  PrintDataRichOutContent(SubstituteVars(TextAfterContent()), FBeforeGridOnPageHeight, AfterGridHeight, FullHeight);
}

void TBaseGridPrintServiceVx::DefaultCalcLayoutDataAfterGrid(Integer& AfterGridHeight, Integer& FullHeight) {
  DefaultPrintDataAfterGrid(AfterGridHeight, FullHeight);
}

void TBaseGridPrintServiceVx::PrintDataRichOutContent(const String& Text, Integer& OnPageHeight,
                                                      Integer& StartOffset, Integer& FullHeight) {
  if (Text.empty()) return;
  TDBRichEditVx* Edit = BeforeAfterRichText();
  Edit->SetRtfText(Text);
  const bool Render = FPrintPageMode == ppdmPrintDataVx;
  HWND Wnd = Edit->Handle();
  const Integer Length = Integer(SendMessage(Wnd, EM_GETTEXTLENGTHEX, 0, 0));
  // Drops what the control has cached from formatting for an earlier device or scale.
  SendMessage(Wnd, EM_FORMATRANGE, 0, 0);
  const Integer X = std::max<Integer>(1, LogPelsXOnPrinter()), Y = std::max<Integer>(1, LogPelsYOnPrinter());
  // While measuring, a page break is only counted. While printing, it also sets up the new page as
  // PrintGrid does. StartOffset is a reference, so clearing it changes the caller's height too.
  auto PageBreak = [&] {
    if (Render) {
      NewPage();
      PrintPageOutClientData();
      PreparePageInClientData();
    }
    StartOffset = 0;
    ++FExtraPageCount;
  };
  TScopeGuard Release([&] { SendMessage(Wnd, EM_FORMATRANGE, 0, 0); });
  Integer Position = 0;
  while (Position >= 0 && Position < Length) {
    TRect R = LogDataPrintRec();
    R.Top += StartOffset;
    FORMATRANGE Range;
    Range.hdc = Canvas()->Handle();
    Range.hdcTarget = Range.hdc;
    // The control expects twips, 1440 to the inch: at 600 dots per inch, 1200 units become 2880
    // twips.
    Range.rc = TRect(R.Left * 1440 / X, R.Top * 1440 / Y, R.Right * 1440 / X, R.Bottom * 1440 / Y);
    Range.rcPage = Range.rc;
    Range.chrg.cpMin = Position;
    Range.chrg.cpMax = -1;
    const Integer Next = Integer(SendMessage(Wnd, EM_FORMATRANGE, Render ? 1 : 0, reinterpret_cast<LPARAM>(&Range)));
    // The bottom edge the control hands back is turned into logical units again. OnPageHeight
    // keeps the last page only while FullHeight adds up: pages of 900 and 200 leave 200 and 1100.
    OnPageHeight = Integer(Int64(Range.rc.Bottom) * Y / 1440 - Int64(Range.rc.Top) * Y / 1440);
    FullHeight += OnPageHeight;
    if (Next <= Position && Next >= 0) {
      // Nothing more fitted. Below the grid a fresh page may hold it;
      // at a page's top it never fits, and the rest is cut.
      if (StartOffset > 0) {
        // PageBreak clears StartOffset, so the same position gets one more try on a fresh page and
        // the loop cannot repeat this step forever.
        PageBreak();
        continue;
      }
      break;
    }
    Position = Next;
    // A new page is begun only while text remains, so a text that just fits leaves no blank page
    // behind.
    if (Position >= 0 && Position < Length) PageBreak();
  }
}

// ---------------------------------------------------------------------------
// Helpers

TRect TBaseGridPrintServiceVx::LogRectToPhysRect(const TRect& Rect) {
  const TRect& P = PhysDataPrintRec();
  const Integer S = PrintDataScale();
  // Scales from the corner of the data area: at 50 % with the area starting at pixel 100, the
  // logical value 300 lands on 100 + 150 = 250.
  auto X = [&](Integer V) { return P.Left + Integer(Round(Extended(V) * S / 100)); };
  auto Y = [&](Integer V) { return P.Top + Integer(Round(Extended(V) * S / 100)); };
  return TRect(X(Rect.Left), Y(Rect.Top), X(Rect.Right), Y(Rect.Bottom));
}

// The list covers the current page only, since InitPageViewMode empties it.
bool TBaseGridPrintServiceVx::CheckCellAreaDrawn(Integer ACol, Integer ARow) {
  return std::any_of(FPageDrawenCells.begin(), FPageDrawenCells.end(),
                     [&](const TGridCoord& C) { return C.X == ACol && C.Y == ARow; });
}

void TBaseGridPrintServiceVx::SetCellDrawn(Integer ACol, Integer ARow) { FPageDrawenCells.push_back(GridCoord(ACol, ARow)); }

void TBaseGridPrintServiceVx::SetColRowSize() {}

void TBaseGridPrintServiceVx::ResetPrinterCanvas() {
  Canvas()->Pen()->SetWidth(PenW());
  Canvas()->Brush()->SetColor(clWhite);
}

// In black and white, backgrounds turn white and foregrounds black, so that text and lines stay
// visible on any fill.
TColor TBaseGridPrintServiceVx::AdjustBackgroundColor(TColor Color) const {
  switch (ColorSchema()) {
    case pcsAdaptedColorVx:
      return ColorToGray(Color);
    case pcsBlackAndWhiteVx:
      return clWhite;
    default:
      return Color;
  }
}

TColor TBaseGridPrintServiceVx::AdjustForegroundColor(TColor Color) const {
  switch (ColorSchema()) {
    case pcsAdaptedColorVx:
      return ColorToGray(Color);
    case pcsBlackAndWhiteVx:
      return clBlack;
    default:
      return Color;
  }
}

void TBaseGridPrintServiceVx::InitPageViewMode() {
  ResetPrinterCanvas();
  FPageDrawenCells.clear();
  TBasePrintServiceComponentVx::InitPageViewMode();
}

void TBaseGridPrintServiceVx::SetPrinterSetupDialog() {
  TPrinterPreview* P = PrinterPreview();
  // The hook is stored in the preview printer and may be called after this service is gone, so it
  // captures the weak reference and not this.
  std::weak_ptr<TBaseGridPrintServiceVx*> Target = FSetupHookTarget;
  // An assigned OnPrinterSetupDialog takes the page setup dialog's place,
  // as with the data grid's print component.
  P->SetOnPrinterSetupDialog([Target](TObject* Sender) {
    auto Service = Target.lock();
    if (!Service) return;
    if ((*Service)->OnPrinterSetupDialog())
      (*Service)->OnPrinterSetupDialog()(Sender);
    else
      (*Service)->PrinterSetupDialogPreview(Sender);
  });
  P->SetPrinterSetupOwner(this);
}

void TBaseGridPrintServiceVx::PrinterSetupDialogPreview(TObject*) {
  // When the dialog reports success, the whole job runs again into the preview with the changed
  // settings.
  if (ShowSpreadGridPageSetupDialog(this)) Preview();
}

}  // namespace vx
