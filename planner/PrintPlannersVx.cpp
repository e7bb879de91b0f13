// The planner control's print service: the active view's cells page by
// page, merged blocks from their masters, each kind of cell by its own
// printer, and the boxes of the plan items over the cells.

#include "planner/PrintPlannersVx.h"

#include <algorithm>

#include "planner/PlannerDataVx.h"
#include "planner/PlannersVxInternal.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/DateFormat.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/ImgList.h"
#include "printing/PrntsVx.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

// Drives printing from PrintTo, which refuses to start without a planner and an active view; the
// later steps use the view without asking again. SetColRowSize turns the view's axes into printer
// positions and lengths, and the page and merge code measures with those arrays. PrintPageCells
// lets the base walk the cells through PrintCell, which settles merging before PrintCellData picks
// a printer by cell type, and then lays the plan items' boxes on top. One draw-arguments object,
// owned by the service, is refilled for each box. A static object at the end registers the class
// as the planner's print service.
VX_IMPLEMENT_CLASS(TPlannerControlPrintServiceVx)

namespace {

// The texts of the printed page, as the printed page has always shown them.
constexpr const char* UnassignedText = "Unassigned";
constexpr const char* FromText = "From: ";
constexpr const char* ToText = "To: ";
// A box narrower than 1.2 times this shows its continuation marks without dates.
constexpr const char* MarksSampleText = "From: DD MMM To: DD MMM";

// The continuation marks' dates print at these offsets, in printer units
// unscaled as the marks' other sizes.
constexpr Integer MarkTextDX = 4;
constexpr Integer MarkTextDY = 3;

// Both ends are inclusive and are cut to the vector, so a block reaching past the last cell adds
// just what exists. With sizes 10, 20, 30, the range 1 to 2 gives 50, and so does 1 to 5. A range
// with To below From gives 0, which the merge code relies on when an offset is zero.
Integer SumOf(const std::vector<Integer>& Sizes, Integer From, Integer To) {
  Integer Sum = 0;
  for (Integer I = std::max<Integer>(From, 0); I <= To && I < Integer(Sizes.size()); ++I) Sum += Sizes[std::size_t(I)];
  return Sum;
}

// Where every cell of Axis starts at the factor F, fixed cells summed and
// scrolling cells from their place in the scrolling area, truncated; one
// more entry for the end of the last cell.
void SetPrintAxisPoses(std::vector<Integer>& Poses, TGridAxisDataVx* Axis, Double F) {
  const Integer Fixed = Axis->FixedCelCount(), Rol = Axis->RolCelCount();
  Poses.assign(std::size_t(Fixed + Rol + 1), 0);
  Integer S = 0;
  // Fixed cells add up truncated lengths: two cells of 15 at factor 1.5 start at 0 and 22, and S
  // ends at 44.
  for (Integer I = 0; I < Fixed; ++I) {
    Poses[std::size_t(I)] = S;
    S += Integer(Trunc(Axis->FixedCelLens(I) * F));
  }
  // The array of scrolling positions must be brought up to date before the loop reads it.
  Axis->CheckUpdateRolCelPosArr();
  // Each start is scaled from the cell's whole unscaled position, so truncation does not pile up
  // along the axis. Cells of 15 at 1.5 start at 0, 22 and 45 past the fixed cells, where adding
  // truncated lengths would give 44 for the third.
  for (Integer J = 0; J < Rol; ++J)
    Poses[std::size_t(Fixed + J)] = S + Integer(Trunc(Extended(Axis->RolLocCelPosArr(J)) * F));
  // The extra entry lets a caller ask for the position just after the last cell. Without scrolling
  // cells that end is the sum of the fixed ones, which also covers an axis with no cells.
  Poses.back() = Rol > 0 ? Poses[std::size_t(Fixed + Rol - 1)] + Integer(Trunc(Axis->RolCelLens(Rol - 1) * F)) : S;
}

// Lengths are rounded while the start positions truncate: 31 at factor 0.25 is 8 here and 7 there.
// A sum of these lengths can therefore differ by some units from the distance between two entries
// of the position arrays.
std::vector<Integer> PrintLengths(TGridAxisDataVx* Axis, Double F) {
  std::vector<Integer> Lengths(std::size_t(Axis->CelCount()), 0);
  for (Integer I = 0; I < Axis->CelCount(); ++I) Lengths[std::size_t(I)] = Integer(Round(Axis->CelLens(I) * F));
  return Lengths;
}

// Picture Index of the planner's images centred in Area at its own size,
// on Background: a printer canvas takes images through a bitmap.
void PrintMarkImage(TCanvas* C, Integer Index, const TRect& Area, TColor Background) {
  TPlannerDataMod* Module = PlannerDataMod();
  TCustomImageList* Images = Module ? Module->PlannerImList() : nullptr;
  // A missing module, a missing list or an index past the list's end leaves the mark without its
  // picture; the caller still keeps the space for it.
  if (!Images || Index >= Images->Count()) return;
  TBitmap Bitmap;
  PaintListImageVx(&Bitmap, Images, Index, Background);
  // The offsets come from the list's image size. A 16 by 16 picture in a strip 16 wide and 40 high
  // lands 0 to the right and 12 down.
  C->Draw(Area.Left + (Area.Width() - Images->Width()) / 2, Area.Top + (Area.Height() - Images->Height()) / 2,
          &Bitmap);
}

}  // namespace

// The arguments object is made once here and lives as long as the service, so printing a box
// allocates none of its own.
TPlannerControlPrintServiceVx::TPlannerControlPrintServiceVx(TComponent* AOwner)
    : TCustomPlannerControlPrintServiceVx(AOwner), FDrawSpanItemArgs(std::make_unique<TDrawSpanItemArgsVx>()) {}

TPlannerControlPrintServiceVx::~TPlannerControlPrintServiceVx() = default;

// Null without a planner, and possibly null with one. PrintTo tests for both cases; the printing
// methods below dereference the result directly.
TCustomPlannerViewVx* TPlannerControlPrintServiceVx::GetPlannerView() const {
  return FPlanner ? FPlanner->ActivePlannerView() : nullptr;
}

TCanvas* TPlannerControlPrintServiceVx::GetControlCanvas() { return FPlanner ? FPlanner->Canvas() : nullptr; }

// Both tests come before the base does any work, so a refused print job raises its exception
// without starting a page.
void TPlannerControlPrintServiceVx::PrintTo(TVirtualPrinter* VPrinter) {
  if (!FPlanner) throw Exception(SPlannerPrintNoPlannerVx);
  if (!GetPlannerView()) throw Exception(SPlannerPrintNoActiveViewVx);
  TCustomPlannerControlPrintServiceVx::PrintTo(VPrinter);
}

// ---------------------------------------------------------------------------
// Layout

void TPlannerControlPrintServiceVx::SetColRowSize() {
  // The four arrays belong together and must come from the same axes and scales. The start
  // positions place the boxes on a page, while the widths and heights stretch merged blocks.
  // Changing the scale or the view's cells means filling them all again before printing.
  TCustomPlannerViewVx* V = GetPlannerView();
  SetPrintAxisPoses(ColStartPoses, V->HorzAxis(), ScaleX());
  SetPrintAxisPoses(RowStartPoses, V->VertAxis(), ScaleY());
  ColWidths = PrintLengths(V->HorzAxis(), ScaleX());
  RowHeights = PrintLengths(V->VertAxis(), ScaleY());
}

bool TPlannerControlPrintServiceVx::CheckDrawLine(Integer, Integer, TGridCellBorderTypeVx, TColor& Color,
                                                  Integer& Width) {
  // The base starts every line without a colour; such a line prints in
  // the base's default, black, which the colour schema then adjusts.
  if (Color == clNone) Color = clBlack;
  // The view's borders share one pen width whatever the border type, and the true result keeps
  // each line that is asked about.
  Width = PenW();
  return true;
}

// ---------------------------------------------------------------------------
// Cells

void TPlannerControlPrintServiceVx::PrintPageCells(Integer FromCol, Integer ToCol, Integer FromRow, Integer ToRow,
                                                   const TRect& Rect) {
  // Cells come first because the boxes are painted over them; in the other order the cells' fills
  // would cover the boxes.
  TCustomPlannerControlPrintServiceVx::PrintPageCells(FromCol, ToCol, FromRow, ToRow, Rect);
  // An index past the end is held to the last entry, and an array not yet filled counts as
  // position 0, so the lookup cannot run outside the vector.
  const auto StartOf = [](const std::vector<Integer>& Poses, Integer Index) {
    return Poses.empty() ? 0 : Poses[std::size_t(std::clamp<Integer>(Index, 0, Integer(Poses.size()) - 1))];
  };
  PrintSpanItems(StartOf(ColStartPoses, FromCol), StartOf(RowStartPoses, FromRow), Rect);
}

void TPlannerControlPrintServiceVx::PrintCell(Integer ACol, Integer ARow, const TRect& ARect) {
  // A merged block marks its whole area when it prints. The remaining cells of that area leave
  // here, otherwise they would paint over the block.
  if (CheckCellAreaDrawn(ACol, ARow)) return;
  TCustomPlannerViewVx* V = GetPlannerView();
  // Indexes outside the view's cell array must not reach GetCell; such cells print as plain
  // unmerged ones.
  if (ACol >= V->ArrayColCount() || ARow >= V->ArrayRowCount()) {
    PrintCellArea(ACol, ARow, ARect);
    return;
  }
  TSpreadGridCellVx* Cell = V->GetCell(ACol, ARow);
  // The merge counts are the cells added beyond the master itself, so a count above 0 in either
  // direction marks a master. A covered cell instead holds its distance back to the master. The
  // master test comes first, and a cell with neither is printed alone.
  if (Cell->MergeColCount() > 0 || Cell->MergeRowCount() > 0)
    PrintMasterCell(ACol, ARow, ARect, Cell);
  else if (Cell->MasterMergeColOffset() > 0 || Cell->MasterMergeRowOffset() > 0)
    PrintMasterForMergedCell(ACol, ARow, ARect, Cell);
  else
    PrintCellArea(ACol, ARow, ARect);
}

// ARect is the master's own cell and grows to the whole block here. With ACol 2 and a merge count
// of 2, the block ends at column 4 and the right edge moves by the widths of columns 3 and 4.
void TPlannerControlPrintServiceVx::PrintMasterCell(Integer ACol, Integer ARow, const TRect& ARect,
                                                    TSpreadGridCellVx* Cell) {
  const Integer LastCol = ACol + Cell->MergeColCount(), LastRow = ARow + Cell->MergeRowCount();
  TRect R = ARect;
  R.Right += SumOf(ColWidths, ACol + 1, LastCol);
  R.Bottom += SumOf(RowHeights, ARow + 1, LastRow);
  // The marks include the master and are what PrintCell tests, so the block prints once however
  // many of its cells the walk still reaches.
  for (Integer C = ACol; C <= LastCol; ++C)
    for (Integer Row = ARow; Row <= LastRow; ++Row) SetCellDrawn(C, Row);
  PrintCellArea(ACol, ARow, R);
}

// Handles a covered cell met before its block is marked, for instance when the page's range begins
// inside the block. It works back to the master's rectangle and prints the block from there, so
// the rectangle may begin left of or above the given cell.
void TPlannerControlPrintServiceVx::PrintMasterForMergedCell(Integer ACol, Integer ARow, const TRect& ARect,
                                                             TSpreadGridCellVx* Cell) {
  const Integer MC = ACol - Cell->MasterMergeColOffset(), MR = ARow - Cell->MasterMergeRowOffset();
  TRect R;
  // For column 5 with an offset of 2 the master is column 3, and the left edge moves back by the
  // widths of columns 3 and 4. A zero offset moves nothing, as the range is then empty.
  R.Left = ARect.Left - SumOf(ColWidths, MC, ACol - 1);
  R.Top = ARect.Top - SumOf(RowHeights, MR, ARow - 1);
  // Only the master's own size is set here, because PrintMasterCell adds the rest of the block;
  // using the full size would count the other cells twice.
  R.Right = R.Left + SumOf(ColWidths, MC, MC);
  R.Bottom = R.Top + SumOf(RowHeights, MR, MR);
  PrintMasterCell(MC, MR, R, GetPlannerView()->GetCell(MC, MR));
}

void TPlannerControlPrintServiceVx::PrintCellArea(Integer ACol, Integer ARow, const TRect& ARect) {
  TRect R = ARect;
  // Each cell asks for its bottom and right lines alone, leaving the line between two cells to one
  // of them. The data then prints in R as PrintBorders leaves it.
  PrintBorders(ACol, ARow, R, TSet<TGridCellBorderTypeVx, 4>{cbtBottomVx, cbtRightVx});
  PrintCellData(ACol, ARow, R);
}

void TPlannerControlPrintServiceVx::PrintCellData(Integer ACol, Integer ARow, const TRect& ARect) {
  TCustomPlannerViewVx* V = GetPlannerView();
  TPlannerViewCellTypeVx CellType = pctTopLeftCellVx;
  Integer LocalCol = 0, LocalRow = 0;
  // The type has to be known first: it selects the arguments object that GetDrawCellParams then
  // works on, and later the printer. The local indexes come from the same call.
  V->GetCellType(ACol, ARow, CellType, LocalCol, LocalRow);
  TPlannerViewCellDrawArgsVx* Args = V->GetCellDrawArgs(CellType);
  TGridDrawState State;
  V->GetDrawCellParams(ACol, ARow, ARect, State, CellType, LocalCol, LocalRow, Args);
  // The margins are scaled after GetDrawCellParams and written back to Args, so the printers use
  // them as they are. A margin of 5 at a scale of 1.5 becomes 7.
  Args->HorzMargin = Integer(Trunc(Args->HorzMargin * ScaleX()));
  Args->VertMargin = Integer(Trunc(Args->VertMargin * ScaleY()));
  switch (CellType) {
    case pctTopLeftCellVx: PrintTopLeftCell(ACol, ARow, ARect, LocalCol, LocalRow, Args); break;
    case pctDataCellVx: PrintDataCell(ACol, ARow, ARect, LocalCol, LocalRow, Args); break;
    case pctAlldayDataCellVx: PrintAlldayDataCell(ACol, ARow, ARect, LocalCol, LocalRow, Args); break;
    case pctResourceCaptionCellVx: PrintResourceCaptionCell(ACol, ARow, ARect, LocalCol, LocalRow, Args); break;
    case pctInterResourceSpaceVx: PrintInterResourceCell(ACol, ARow, ARect, LocalCol, LocalRow, Args); break;
    case pctDayNameCellVx: PrintDayNamesCell(ACol, ARow, ARect, LocalCol, LocalRow, Args); break;
    case pctDateBarVx: PrintDateBar(ACol, ARow, ARect, LocalCol, LocalRow, Args); break;
    case pctDateCellVx: PrintDateCell(ACol, ARow, ARect, LocalCol, LocalRow, Args); break;
    case pctTimeCellVx: PrintTimeCell(ACol, ARow, ARect, LocalCol, LocalRow, Args); break;
    case pctWeekNoCellVx: PrintWeekNoCell(ACol, ARow, ARect, LocalCol, LocalRow, Args); break;
    // These two kinds show nothing but the borders already drawn by PrintCellArea.
    case pctTopGridLineCellVx:
    case pctMonthNameCellVx: break;
  }
}

// Without WithColor the canvas font keeps the colour it had before the call.
void TPlannerControlPrintServiceVx::SetArgsFont(TPlannerViewCellDrawArgsVx* DrawArgs, bool WithColor) {
  TFont* F = Canvas()->Font();
  F->SetName(DrawArgs->FontName);
  F->SetSize(DrawArgs->FontSize);
  F->SetStyle(DrawArgs->FontStyle);
  if (WithColor) F->SetColor(DrawArgs->FontColor);
}

// MayTurn lets the caller permit turned text; the arguments' orientation then decides. Turned text
// is centred both ways and ignores the margins, alignment and layout that upright text takes from
// DrawArgs.
void TPlannerControlPrintServiceVx::PrintArgsText(const TRect& ARect, TPlannerViewCellDrawArgsVx* DrawArgs,
                                                  bool MayTurn) {
  TCanvas* C = Canvas();
  SetArgsFont(DrawArgs, true);
  C->Brush()->SetColor(clWhite);
  // The font and brush are set before this exit, so an empty text still leaves them changed on the
  // canvas.
  if (DrawArgs->Text.empty()) return;
  if (MayTurn && DrawArgs->Orientation == tohVertical)
    WriteTextVerticalVx(C, ARect, false, 0, 0, DrawArgs->Text, taCenter, tlCenter, false, false);
  else
    WriteTextVx(C, ARect, false, DrawArgs->HorzMargin, DrawArgs->VertMargin, DrawArgs->Text, DrawArgs->Alignment,
                DrawArgs->Layout, DrawArgs->WordWrap, false, 0, 0, false, false);
}

void TPlannerControlPrintServiceVx::PrintTopLeftCell(Integer, Integer, const TRect&, Integer, Integer,
                                                     TPlannerViewCellDrawArgsVx*) {}

void TPlannerControlPrintServiceVx::PrintDataCell(Integer, Integer, const TRect& ARect, Integer, Integer,
                                                  TPlannerViewCellDrawArgsVx* DrawArgs) {
  PrintArgsText(ARect, DrawArgs, false);
}

void TPlannerControlPrintServiceVx::PrintAlldayDataCell(Integer, Integer, const TRect&, Integer, Integer,
                                                        TPlannerViewCellDrawArgsVx*) {}

// Takes its text and colours from the resource and the view and leaves the draw arguments unused.
// A cell without a resource gets the fixed unassigned text on the caption area's colour, or on the
// view's fixed colour if there is no such area.
void TPlannerControlPrintServiceVx::PrintResourceCaptionCell(Integer ACol, Integer ARow, const TRect& ARect, Integer,
                                                             Integer, TPlannerViewCellDrawArgsVx*) {
  TCustomPlannerViewVx* V = GetPlannerView();
  TCanvas* C = Canvas();
  TPlannerResourceVx* Resource = V->GetResourceAtCell(ACol, ARow);
  TResourceCaptionAreaVx* Area = V->ResourceCaptionArea();
  AssignFontKeepingResolution(C->Font(), Area ? Area->Font() : V->Font());
  String Text;
  if (Resource) {
    // A resource left at the default colour has none of its own, so the view's fill colour stands
    // in for it.
    C->Brush()->SetColor(Resource->Color() == clDefault ? V->ResourceCellFillColor() : Resource->FaceColor());
    Text = Resource->Name();
  } else {
    C->Brush()->SetColor(Area ? Area->GetActualColor() : V->FixedColor());
    Text = UnassignedText;
  }
  C->FillRect(ARect);
  WriteTextVx(C, ARect, false, 0, 0, Text, taCenter, tlCenter, false, false, 0, 0, false, true);
}

void TPlannerControlPrintServiceVx::PrintInterResourceCell(Integer, Integer, const TRect&, Integer, Integer,
                                                           TPlannerViewCellDrawArgsVx*) {}

void TPlannerControlPrintServiceVx::PrintDateBar(Integer, Integer, const TRect& ARect, Integer, Integer,
                                                 TPlannerViewCellDrawArgsVx* DrawArgs) {
  PrintArgsText(ARect, DrawArgs, true);
}

// A resource's own colour wins over the day name area's; a default colour or no resource falls
// back to the area.
void TPlannerControlPrintServiceVx::PrintDayNamesCell(Integer ACol, Integer ARow, const TRect& ARect, Integer,
                                                      Integer, TPlannerViewCellDrawArgsVx*) {
  TCustomPlannerViewVx* V = GetPlannerView();
  TCanvas* C = Canvas();
  TPlannerResourceVx* Resource = V->GetResourceAtCell(ACol, ARow);
  Integer DayNumber = 0;
  String DayName;
  V->GetWeekDayNamesParams(ACol, ARow, DayNumber, DayName);
  TDayNameAreaVx* Area = V->DayNameArea();
  AssignFontKeepingResolution(C->Font(), Area->Font());
  C->Brush()->SetColor(Resource && Resource->Color() != clDefault ? Resource->FaceColor() : Area->GetActualColor());
  C->FillRect(ARect);
  WriteTextVx(C, ARect, false, 0, 0, DayName, taCenter, tlCenter, false, false, 0, 0, false, true);
  // The day of the month goes into the top left corner of the same cell, two digits long, such as
  // 07. It is written after the name because the switch to bold would otherwise affect the name
  // too.
  if (!V->DrawMonthDayWithWeekDayName()) return;
  C->Font()->SetStyle(TFontStyles{fsBold});
  WriteTextVx(C, ARect, false, 2, 2, FormatDateTime("DD", V->CellToDateTime(ACol, ARow)), taLeftJustify, tlTop, false,
              false, 0, 0, false, true);
}

void TPlannerControlPrintServiceVx::PrintDateCell(Integer, Integer, const TRect& ARect, Integer, Integer,
                                                  TPlannerViewCellDrawArgsVx* DrawArgs) {
  PrintArgsText(ARect, DrawArgs, true);
}

void TPlannerControlPrintServiceVx::PrintTimeCell(Integer, Integer, const TRect& ARect, Integer, Integer,
                                                  TPlannerViewCellDrawArgsVx* DrawArgs) {
  // The cast is unchecked and holds because PrintCellData calls this method only for time cells,
  // with the arguments object the view gives for that type.
  auto* Args = static_cast<TPlannerViewTimeCellDrawArgsVx*>(DrawArgs);
  TCustomPlannerViewVx* V = GetPlannerView();
  TCanvas* C = Canvas();
  // The dividing line sits 5 units right of the middle: a cell from 0 to 100 splits at 55. Hours
  // are set against it from the left and minutes from the right.
  const Integer X = (ARect.Left + ARect.Right) / 2 + 5;
  const TRect Hours(ARect.Left, ARect.Top, X, ARect.Bottom);
  const TRect Minutes(X, ARect.Top, ARect.Right, ARect.Bottom);
  THoursBarAreaVx* Area = V->HoursBarArea();
  C->Brush()->SetColor(Area->GetActualColor());
  AssignFontKeepingResolution(C->Font(), V->Font());
  // The height is measured in the view's font, so this must stay ahead of the switch to the hours
  // bar's font. Half of it is the hours' distance from the top.
  const Integer H = C->TextHeight(Args->MinutesStr);
  AssignFontKeepingResolution(C->Font(), Area->Font());
  WriteText(C, Hours, 0, H / 2, Args->HoursStr, taRightJustify);
  // Minutes print at two thirds of the hours' size in whole points: 12 becomes 8 and 11 becomes 7.
  // The hours must be written before this change.
  C->Font()->SetSize(C->Font()->Size() * 2 / 3);
  WriteTextVx(C, Minutes, true, 0, 2, Args->MinutesStr, taLeftJustify, tlTop, false, false, 0, 0, false, true);
}

void TPlannerControlPrintServiceVx::PrintWeekNoCell(Integer, Integer, const TRect& ARect, Integer, Integer,
                                                    TPlannerViewCellDrawArgsVx* DrawArgs) {
  SetArgsFont(DrawArgs, false);
  WriteTextVerticalVx(Canvas(), ARect, false, 0, 0, DrawArgs->Text, taCenter, tlCenter, false, false);
}

// ---------------------------------------------------------------------------
// Boxes

void TPlannerControlPrintServiceVx::PrintSpanItems(Integer ColStartPos, Integer RowStartPos, const TRect& PageRect) {
  TCustomPlannerViewVx* V = GetPlannerView();
  TGridAxisDataVx* Horz = V->HorzAxis();
  TGridAxisDataVx* Vert = V->VertAxis();
  const Integer FixedRows = Vert->FixedCelCount();
  // This is the scaled top of the last fixed row, or 0 without fixed rows. Boxes located by the
  // window's client area are moved down by it.
  const Integer AllDayShift = FixedRows > 0 ? Integer(Trunc(Vert->GetFixedCelPos(FixedRows - 1) * ScaleY())) : 0;
  for (Integer I = 0; I < V->SpanItemsCount(); ++I) {
    TTimeSpanDisplayItemVx* Span = V->GetSpanItems(I);
    // A box the view lays out nowhere is not shown there either.
    if (IsRectEmptyVx(Span->BoundRect())) continue;
    TRect R;
    // The rectangle starts in the view's screen units. Scroll offsets are in those units too and
    // are added before scaling, while the all-day shift and page starts are already in printer
    // units and come after. For a scrolling box, a top of 100 with a scroll of 40 and a scale of 2
    // gives 280; with a row start of 200 and a page top of 30 it ends at 110.
    Span->GetInGridDrawRect(R);
    // The page shows the grid unscrolled: a box of the scrolling area
    // stays on the cells it covers however the view is scrolled.
    if (Span->HorzLocating() == brrlGridRolAreaVx) {
      const Integer DX = Integer(Horz->RolStartVisPos());
      R.Left += DX;
      R.Right += DX;
    }
    if (Span->VertLocating() == brrlGridRolAreaVx) {
      const Integer DY = Integer(Vert->RolStartVisPos());
      R.Top += DY;
      R.Bottom += DY;
    }
    R = TRect(Integer(Trunc(R.Left * ScaleX())), Integer(Trunc(R.Top * ScaleY())), Integer(Trunc(R.Right * ScaleX())),
              Integer(Trunc(R.Bottom * ScaleY())));
    if (Span->VertLocating() == brrlWindowClientVx) {
      R.Top += AllDayShift;
      R.Bottom += AllDayShift;
    }
    R = TRect(R.Left - ColStartPos, R.Top - RowStartPos + PageRect.Top, R.Right - ColStartPos,
              R.Bottom - RowStartPos + PageRect.Top);
    // A box spanning several pages passes this test on each page it touches, and it is handed on
    // uncut, with edges that may lie outside the page.
    if (RectsIntersected(PageRect, R)) PrintSpanItem(Span, R);
  }
}

void TPlannerControlPrintServiceVx::PrintSpanItem(TTimeSpanDisplayItemVx* Span, const TRect& ARect) {
  // The shared arguments hold one box at a time and are overwritten by the next, so a printer must
  // not keep them after it returns.
  FDrawSpanItemArgs->SetText(Span->PlanItem()->Title());
  FDrawSpanItemArgs->SetAlignment(Span->Alignment());
  DefaultPrintSpanItem(Span, ARect, FDrawSpanItemArgs.get());
}

void TPlannerControlPrintServiceVx::DefaultPrintSpanItem(TTimeSpanDisplayItemVx* Span, const TRect& ARect,
                                                         TDrawSpanItemArgsVx* Args) {
  // The order matters. The background fills the whole box and sets the font that the later steps
  // measure and write with. The surround then narrows R by the space its marks take, and the
  // content gets what is left.
  PrintSpanItemBackgroud(Span, ARect, Args);
  TRect R = ARect;
  PrintSpanItemSurround(Span, R, Args);
  PrintSpanItemContent(Span, R, Args);
}

void TPlannerControlPrintServiceVx::PrintSpanItemBackgroud(TTimeSpanDisplayItemVx* Span, const TRect& ARect,
                                                           TDrawSpanItemArgsVx*) {
  TCanvas* C = Canvas();
  AssignFontKeepingResolution(C->Font(), FPlanner->TimeSpanParams()->Font());
  const TColor Fill = Span->PlanItem()->FillColor();
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Fill == clDefault ? clWhite : Fill);
  C->FillRect(ARect);
}

void TPlannerControlPrintServiceVx::PrintSpanItemSurround(TTimeSpanDisplayItemVx* Span, TRect& ARect,
                                                          TDrawSpanItemArgsVx*) {
  TCanvas* C = Canvas();
  TPlannerDataItemVx* Item = Span->PlanItem();
  const bool Unfilled = Item->FillColor() == clDefault;
  const TColor Back = Unfilled ? clWhite : Item->FillColor();
  C->Brush()->SetStyle(bsSolid);
  // An item without a fill colour takes the frame colour from the planner's general box settings;
  // a filled one supplies its own.
  C->Brush()->SetColor(Unfilled ? FPlanner->TimeSpanParams()->GetActualBorderColor() : Item->GetFrameColor());
  // FrameRect sets its bottom and right lines inside the rectangle by the pen width, hence the
  // added 1: with a width of 1 they fall exactly on ARect.Right and ARect.Bottom.
  FrameRect(TRect(ARect.Left, ARect.Top, ARect.Right + 1, ARect.Bottom + 1), PenW());
  C->Brush()->SetStyle(bsClear);

  // Decided on the full width, before either mark reduces ARect, so both marks show dates or
  // neither does. A sample 100 units wide sets the limit at 120: a box of 120 goes without dates,
  // one of 121 has them.
  const bool Narrow = Integer(Round(C->TextWidth(MarksSampleText) * 1.2)) >= ARect.Width();
  const bool Vertical = Span->TimeOrientation() == toVerticalVx;
  // Writes into ARect as it stands at the call and returns the further width to take off. A date
  // 60 units wide returns 76, which with the 12 taken before the call makes 88. An empty text
  // returns 16, 28 in all.
  const auto WriteMark = [&](const String& Text, TAlignment Alignment) {
    WriteTextVx(C, ARect, false, MarkTextDX, MarkTextDY, Text, Alignment, tlTop, true, true, 0, 0, false, false);
    return (Text.empty() ? 0 : C->TextWidth(Text)) + SpanMarkTextGapVx + SpanMarkIndentVx;
  };
  if (Span->DrawBackOutInfo()) {
    if (Vertical) {
      PrintMarkImage(C, miEarlierVertVx,
                     TRect(ARect.Left, ARect.Top, ARect.Left + SpanMarkSquareVx, ARect.Top + SpanMarkSquareVx), Back);
      // Vertical boxes give up height instead of width and carry no date.
      ARect.Top += SpanMarkIndentVx;
    } else {
      PrintMarkImage(C, miEarlierHorzVx, TRect(ARect.Left, ARect.Top, ARect.Left + SpanMarkSquareVx, ARect.Bottom), Back);
      const String Text = Narrow ? String() : FromText + FormatDateTime("DD MMM", Item->StartTime());
      // The first indent must precede WriteMark, which places the date from the edge of ARect and
      // would otherwise start it over the picture.
      ARect.Left += SpanMarkIndentVx;
      ARect.Left += WriteMark(Text, taLeftJustify);
    }
  }
  if (Span->DrawForwardOutInfo()) {
    if (Vertical) {
      PrintMarkImage(C, miLaterVertVx,
                     TRect(ARect.Left, ARect.Bottom - SpanMarkSquareVx, ARect.Left + SpanMarkSquareVx, ARect.Bottom), Back);
      ARect.Bottom -= SpanMarkIndentVx;
    } else {
      PrintMarkImage(C, miLaterHorzVx, TRect(ARect.Right - SpanMarkSquareVx, ARect.Top, ARect.Right, ARect.Bottom), Back);
      const String Text = Narrow ? String() : ToText + FormatDateTime("DD MMM", Item->EndTime());
      ARect.Right -= SpanMarkIndentVx;
      ARect.Right -= WriteMark(Text, taRightJustify);
    }
  }
}

// ARect is the remainder after the marks. Unlike the marks' offsets, the distances here follow the
// scale: at 1.5 both ways, 4 and 3 become 6 and 4.
void TPlannerControlPrintServiceVx::PrintSpanItemContent(TTimeSpanDisplayItemVx*, const TRect& ARect,
                                                         TDrawSpanItemArgsVx* Args) {
  TCanvas* C = Canvas();
  C->Brush()->SetColor(clWhite);
  C->Font()->SetColor(clBlack);
  WriteTextVx(C, ARect, false, Integer(Trunc(ScaleX() * 4)), Integer(Trunc(ScaleY() * 3)), Args->Text(),
              Args->Alignment(), tlTop, true, true, 0, 0, false, false);
}

void TPlannerControlPrintServiceVx::FrameRect(const TRect& ARect, Integer Width) {
  DrawLine(TPoint(ARect.Left, ARect.Top), TPoint(ARect.Right, ARect.Top), Width);
  DrawLine(TPoint(ARect.Left, ARect.Top), TPoint(ARect.Left, ARect.Bottom), Width);
  // The bottom and right lines start one line width before their edges: a bottom of 51 with a
  // width of 2 puts the line at 49.
  DrawLine(TPoint(ARect.Left, ARect.Bottom - Width), TPoint(ARect.Right, ARect.Bottom - Width), Width);
  DrawLine(TPoint(ARect.Right - Width, ARect.Top), TPoint(ARect.Right - Width, ARect.Bottom), Width);
}

// ---------------------------------------------------------------------------
// Unit start-up

namespace {

// Every planner control made from the unit's start-up on owns such a service.
struct TPrintPlannersUnit {
  TPrintPlannersUnit() { SetPlannerControlPrintServiceClassVx(TPlannerControlPrintServiceVx::StaticClass()); }
  ~TPrintPlannersUnit() {
    // The registration is cleared only while it still names this class, so another service
    // registered in the meantime stays in place.
    if (PlannerControlPrintServiceClassVx() == TPlannerControlPrintServiceVx::StaticClass())
      SetPlannerControlPrintServiceClassVx(nullptr);
  }
};
// Its construction during static start-up does the registering. Nothing else refers to it by name,
// yet without it planners would not be given this service.
const TPrintPlannersUnit PrintPlannersUnit;

}  // namespace

}  // namespace vx

VX_PUBLISHED(vx::TPlannerControlPrintServiceVx) {
  using namespace vx;
  using C = TPlannerControlPrintServiceVx;
  // The block publishes the shared grid print service set and adds no properties of its own.
  VX_PUBLISH_GRID_PRINT_SERVICE(C);
}
