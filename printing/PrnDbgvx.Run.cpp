// The print run of the data grid's print component: preparation, bands of
// rows, column pages, page breaks, the counting pass, the walk over the
// print rows and the rich texts before and after the grid.

#include "printing/PrnDbgvx.h"

#include <algorithm>
#include <exception>

#include "dbgrid/DBGridVx.h"
#include "dbgrid/DBGridVxGrouping.h"
#include "foundation/VexorLangConsts.h"
#include "foundation/VexorVCL.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/win/Gdi.h"
#include "printing/PrnDbgvxInternal.h"
#include "printing/PrntsVx.h"

namespace vx {

// DataSet stays null until Execute takes it from the grid's data source.
TPrintDBGridVxRun::TPrintDBGridVxRun(TPrintDBGridVx* AOwner, TVirtualPrinter* AVPrinter)
    : Owner(AOwner), VPrinter(AVPrinter), Grid(AOwner->DBGridVx()), DataSet(nullptr) {}

TPrintDBGridVxRun::~TPrintDBGridVxRun() {
  // The owner's pointer is cleared only while it still names this run, so another run registered
  // since is left alone.
  if (Owner->FRun == this) Owner->FRun = nullptr;
}

// ---------------------------------------------------------------------------
// The run

void TPrintDBGridVxRun::Execute() {
  DataSet = Grid->DataSource()->DataSet();
  Owner->FRun = this;

  InitMacroValues();
  CreatePrnColumnsList();
  TDBGridVxDataGroupsVx* Grouping = Grid->DataGrouping();
  const Integer GroupFooters = Grouping && Grouping->Footers() ? Grouping->Footers()->Count() : 0;
  // There is one total for each pair of footer row and printed column, so the column list has to
  // exist first. One grid footer, two group footers and five columns give 15 values.
  FooterValues.assign(std::size_t((Grid->FooterRowCount() + GroupFooters) * PrnColumns->Count()), Currency());

  // The title goes to the printer before the document is begun, as the
  // printer wants it.
  VPrinter->SetTitle(VexorLanguageConsts()->TabularInformation());
  // The end steps below cover what fails after this call. If BeginDoc itself throws, EndDoc is not
  // called, and the destructor clears the owner's pointer.
  VPrinter->BeginDoc();
  Canvas = VPrinter->Canvas();
  FirstPage = true;
  SavedBookmark = DataSet->Bookmark();

  // Records that DisableControls succeeded, so EnableControls is not called without its
  // counterpart.
  bool ControlsDisabled = false;
  std::exception_ptr Failure;
  try {
    if (Owner->FOnBeforePrint) Owner->FOnBeforePrint(Owner);
    Owner->FVarColCellParamsVx = std::make_unique<TColCellParamsVx>();
    Owner->FLastRowTexts = std::make_unique<TStringList>();
    // The substitution changes the owner's texts themselves, so it comes before the counting pass
    // and is undone by RestoreSubstituted in the end steps.
    if (Owner->FSubstitutesNames) SetSubstituting();
    DataSet->DisableControls();
    ControlsDisabled = true;
    DataSet->First();

    Canvas->Brush()->SetStyle(bsClear);
    Canvas->Brush()->SetColor(clWhite);
    AssignCanvasFont(Grid->Font());

    // The order matters: the device metrics give the scales and DataRect, the widths need both,
    // the fit needs the widths, and the column pages need the fitted rectangle. Resetting the
    // canvas last applies the line width and the transform found on the way.
    CalcDeviceCaps();
    CalcColumnWidths();
    CalcFitedDataRect();
    CalcColsToPages();
    ResetPrinterCanvas();

    // The header is first called with a rectangle of no height to obtain the height it needs. The
    // later calls pass the final rectangle.
    const Integer HeaderHeight =
        PrintPageColontitle(TRect(DataRect.Left, DataRect.Top, DataRect.Right, DataRect.Top), true, true);
    HeaderRect = TRect(DataRect.Left, DataRect.Top, DataRect.Right, DataRect.Top + HeaderHeight);
    DataRect.Top += HeaderHeight;
    const Integer FooterHeight =
        PrintPageColontitle(TRect(DataRect.Left, DataRect.Bottom, DataRect.Right, DataRect.Bottom), false, true);
    FooterRect = TRect(DataRect.Left, DataRect.Bottom - FooterHeight, DataRect.Right, DataRect.Bottom);
    DataRect.Bottom -= FooterHeight;
    // ContentRect is the area between page header and footer, before the grid titles are taken
    // off. Rich texts are laid out in it, and VertOffset after a band is measured from its top.
    ContentRect = DataRect;

    CalcMinRowHeight();

    if (Grid->IsUseMultiTitle()) {
      SetPrnTreeWidth();
      TitleHeight = Grid->HeadTree() && Grid->HeadTree()->Root() ? SetPrnChildTreeHeight(Grid->HeadTree()->Root()) : 0;
    } else {
      TitleHeight = GetSimpleTitleHeight();
    }
    TitleTextHeight = GetGridTitleTextHeight();
    // From here on DataRect.Top is where rows begin, below the titles that are printed again on
    // each page of the grid.
    DataRect.Top += TitleHeight + TitleTextHeight;

    // The counting pass runs the whole print flow, so the macro values, the first-page flag, the
    // offset, the record position and the footer totals are all set back before the real pass.
    // Totals left in place would be added up twice.
    if (RequireTwoPass()) {
      CountPages();
      InitMacroValues();
      CalcInfoMode = false;
      FirstPage = true;
      VertOffset = 0;
      DataSet->First();
      ClearFooterValues();
    }

    // The first page does not come from VPrinter_NewPage, so its header and footer are printed
    // here.
    PrintPageColontitle(HeaderRect, true, false);
    PrintPageColontitle(FooterRect, false, false);
    PrintOutInfo();
  } catch (...) {
    Failure = std::current_exception();
  }

  // Every step of the end runs, whatever failed before or here; the first
  // failure is the one that propagates.
  auto Step = [&Failure](auto&& Body) {
    try {
      Body();
    } catch (...) {
      if (!Failure) Failure = std::current_exception();
    }
  };
  Step([&] { LeaveGroupRow(); });
  Step([&] {
    if (Owner->FOnAfterPrint) Owner->FOnAfterPrint(Owner);
  });
  Step([&] { RestoreSubstituted(); });
  Step([&] {
    // The bookmark may be empty, or its record may be gone by now. The return happens while the
    // controls are still disabled.
    if (!SavedBookmark.empty() && DataSet->BookmarkValid(SavedBookmark)) DataSet->GotoBookmark(SavedBookmark);
  });
  Step([&] {
    if (ControlsDisabled) DataSet->EnableControls();
  });
  // The document was begun before the try block, so it is ended after a failure as well.
  Step([&] { VPrinter->EndDoc(); });
  Step([&] {
    PrnColumns.reset();
    Owner->FVarColCellParamsVx.reset();
    Owner->FLastRowTexts.reset();
    // The document is ended: the printer's canvas is not asked for again.
    Canvas = nullptr;
    RenderCanvas.reset();
    RenderMetafile.reset();
  });
  Owner->FRun = nullptr;
  // The failure is rethrown last, when the run has released what it held. An abort by the user
  // takes this way too.
  if (Failure) std::rethrow_exception(Failure);
}

void TPrintDBGridVxRun::AssignCanvasFont(TFont* Source, bool UsePrintFontName) {
  AssignFontKeepingResolution(Canvas->Font(), Source);
  // The print font name replaces the source's name after the assignment, which would otherwise
  // overwrite it. An empty name keeps the source's font.
  if (UsePrintFontName && !Owner->PrintFontName().empty()) Canvas->Font()->SetName(Owner->PrintFontName());
}

// The values are zeroed and the size is kept, so indexes by footer row and column stay valid.
void TPrintDBGridVxRun::ClearFooterValues() { std::fill(FooterValues.begin(), FooterValues.end(), Currency()); }

void TPrintDBGridVxRun::CheckAborted() {
  // Abort raises an exception, which unwinds the drawing loops into the catch block of Execute.
  if (VPrinter->Aborted()) Abort();
}

void TPrintDBGridVxRun::ProcessMessages() {
  // Messages are handled during the real pass only. Handlers of the application can run inside
  // this call, between two cells.
  if (!CalcInfoMode) Application()->ProcessMessages();
}

void TPrintDBGridVxRun::AddPolyline(std::initializer_list<Integer> Coordinates) {
  // The numbers are taken as pairs of X and Y: six of them add three points and a count of 3. An
  // odd last number would be dropped.
  const std::size_t N = Coordinates.size() / 2;
  if (N == 0) return;
  auto It = Coordinates.begin();
  for (std::size_t I = 0; I < N; ++I) {
    const Integer X = *It++;
    const Integer Y = *It++;
    PolyPoints.emplace_back(X, Y);
  }
  PolyCounts.push_back(DWORD(N));
}

void TPrintDBGridVxRun::FlushPolylines() {
  // The lines of a page are drawn in one call. In the counting pass nothing is drawn, but the
  // lists are still emptied.
  if (!CalcInfoMode && !PolyCounts.empty())
    PolyPolyLineVx(Canvas, PolyPoints, PolyCounts, Integer(PolyCounts.size()));
  PolyPoints.clear();
  PolyCounts.clear();
}

// ---------------------------------------------------------------------------
// Page breaks and the counting pass

void TPrintDBGridVxRun::VPrinter_NewPage() {
  // While counting, a page is just a number: the printer is not asked for a new one, and no header
  // or footer is printed.
  if (CalcInfoMode) {
    ++PageCount;
    ResetPrinterCanvas();
    return;
  }
  VPrinter->NewPage();
  // The canvas is fetched again and set up anew, since pen, brush, font and transform are needed
  // on the new page. VertOffset is left to the callers, because the column pages of one band share
  // it.
  Canvas = VPrinter->Canvas();
  ResetPrinterCanvas();
  PrintPageColontitle(HeaderRect, true, false);
  PrintPageColontitle(FooterRect, false, false);
}

void TPrintDBGridVxRun::CountPages() {
  // Counting starts at 1, as the first page is not requested through VPrinter_NewPage.
  PageCount = 1;
  TCursor Saved = Screen()->Cursor();
  Screen()->SetCursor(crHourGlass);
  {
    // The guard also runs when the pass throws; otherwise the run would stay in counting mode and
    // Canvas would stay on the recorder.
    TScopeGuard Done([&] {
      CalcInfoMode = false;
      Screen()->SetCursor(Saved);
      FreeRenderCanvas();
    });
    CreateRenderCanvas();
    ResetPrinterCanvas();
    CalcInfoMode = true;
    PrintOutInfo();
  }
  // Canvas is the printer's own again, so it gets the pen, font and transform that the recorder
  // had.
  ResetPrinterCanvas();
}

// ---------------------------------------------------------------------------
// Page flow and bands

void TPrintDBGridVxRun::PrintOutInfo() {
  // VertOffset is how far the grid is shifted down its page. It is not zero only where something
  // stands above: the text before the grid, or the grid itself for the text after it.
  VertOffset = 0;
  if (Owner->FBeforeGridText) PrintRichText(Owner->FBeforeGridText.get());
  if (VertOffset >= DataRect.Bottom - DataRect.Top) {
    // No room for a row below the titles: the grid starts on the next page.
    VPrinter_NewPage();
    VertOffset = 0;
  }
  TPolyBookmark Start;
  InitPolyBookmark(Start);
  for (;;) {
    StartPosition = Start;
    // Measuring fills RowHeights and returns the first row that no longer fits. The drawing
    // methods then repeat the same rows from StartPosition with these heights.
    NextPosition = CalcPrintRows(Start, DataRect.Top + VertOffset, DataRect.Bottom);
    const Integer Result = Grid->GridRowPanel()->Active() ? DrawRowsRangePanel(StartPosition, NextPosition)
                                                           : DrawRowsRange(StartPosition, NextPosition);
    VertOffset = Result + LineWidth;
    // Left before the offset is cleared, because the text after the grid goes on below the last
    // band. Further bands start at the top of a new page.
    if (NextPosition.Eof) break;
    VertOffset = 0;
    Start = NextPosition;
  }
  Canvas->Brush()->SetStyle(bsClear);
  Canvas->Brush()->SetColor(clWhite);
  if (Owner->FAfterGridText) PrintRichText(Owner->FAfterGridText.get());
}

namespace {
// Leaves the entered group-tree row on every path.
struct TGroupRowLeaver {
  TPrintDBGridVxRun* Run;
  ~TGroupRowLeaver() { Run->LeaveGroupRow(); }
};
}  // namespace

// Selects the rows of one band by measuring them and returns the position of the first row left
// over. With StartY 1000, Bottom 1250 and rows of 100, Y goes 1100, 1200, 1300, so two heights are
// stored and the third row opens the next band.
TPolyBookmark TPrintDBGridVxRun::CalcPrintRows(const TPolyBookmark& Start, Integer StartY, Integer Bottom) {
  RowHeights.clear();
  TPolyBookmark Position = Start;
  GotoPolyBookmark(Position);
  TGroupRowLeaver Leaver{this};
  const bool Grouping = IsDataGroupingFullPass();
  const Integer N = PrnColumns->Count();
  Integer Y = StartY;
  for (Integer I = 0;; ++I) {
    Integer H = 0;
    for (Integer J = 0; J < N; ++J) {
      // Only the width matters for measuring; the cell methods return the height they need for it.
      const TRect R(0, 0, PageColWidths[std::size_t(J)], 0);
      Integer CellH = 0;
      if (Grouping && Position.InDS && Position.PrnRowType == prtGroupHeaderRowVx)
        CellH = DrawGroupDataCell(J, J, R, Position, true);
      else if (Position.PrnRowType == prtGroupFooterVx)
        CellH = DrawGroupFooterCell(J, R, Position, true, I);
      else
        CellH = DrawCell(J, R, Position, true, I);
      H = std::max(H, CellH);
    }
    H = std::max(H, MinRowHeight);
    Y += H;
    if ((Y > Bottom || Position.Eof) && I > 0) return Position;
    // Totals are added after the check above, so a row moved to the next band is counted once. The
    // record must still be current, hence the call before the step to the next row.
    if (Position.InDS) CalcFooterValues();
    SetNextPolyBookmark(Position);
    // The band's first row is always taken, cut at Bottom when it is higher.
    RowHeights.push_back(Y > Bottom ? H - (Y - Bottom) : H);
  }
}

// Draws one band, once per column page. The rows come from RowHeights, so the end position is not
// needed. The returned height counts from the top of ContentRect and is the same for each column
// page.
Integer TPrintDBGridVxRun::DrawRowsRange(const TPolyBookmark& Start, const TPolyBookmark&) {
  const bool Grouping = IsDataGroupingFullPass();
  const bool RightToLeft = Grid->UseRightToLeftAlignment();
  const Integer Pages = Integer(ColsToPages.size());
  Integer Result = 0;
  for (Integer Page = 0; Page < Pages; ++Page) {
    const Integer First = PageFirstColumn(Page), Last = PageLastColumn(Page);
    CheckAborted();
    // The first page is already open when the drawing begins, so the first band's first column
    // page uses it and the later ones ask for a new page.
    if (FirstPage) FirstPage = false; else VPrinter_NewPage();
    PolyPoints.clear();
    PolyCounts.clear();
    // Each column page walks the same rows again from the start of the band.
    TPolyBookmark Position = Start;
    GotoPolyBookmark(Position);
    TGroupRowLeaver Leaver{this};
    if (Grid->IsUseMultiTitle()) PrintMultyTitle(First, Last); else PrintSimpleTitle(First, Last);
    Integer Y = DataRect.Top + VertOffset;
    for (std::size_t J = 0; J < RowHeights.size(); ++J) {
      const Integer H = RowHeights[J];
      if (Grouping && Position.InDS && Position.PrnRowType == prtGroupHeaderRowVx) {
        Integer W = 0;
        // Without columns the page's last index lies below its first, and PageColWidths has no
        // element to read.
        if (First <= Last) W = PageColWidths[std::size_t(First)];
        DrawGroupDataCell(First, Last, TRect(DataRect.Left, Y, DataRect.Left + W, Y + H), Position, false);
      } else {
        Integer X = DataRect.Left;
        for (Integer K = First; K <= Last; ++K) {
          TRect Cell(X, Y, X + PageColWidths[std::size_t(K)], Y + H);
          // X advances by the unmirrored cell. The mirroring comes afterwards, so the layout runs
          // left to right in either direction.
          X = Cell.Right;
          Cell = CheckUseRightToLeftAlignmentForRect(Cell);
          // The frame keeps the full cell, because the group indent below narrows Cell.
          const TRect Frame = Cell;
          // The group area belongs to the first printed column, so it appears on the first column
          // page alone. The cell's content then starts after it, on the right side when the grid
          // is mirrored.
          if (Grouping && Position.InDS && K == 0) {
            TGroupDataTreeNodeVx* Node = PositionNode(Position);
            DrawGroupDataArea(First, Last, Position, Node ? Node->Level() : 0, Cell);
            const Integer Extra = Integer(Trunc(Grid->ExtraFirstColumnWidth() * ScaleX));
            if (RightToLeft) {
              AddPolyline({Cell.Right, Cell.Top, Cell.Right, Cell.Bottom});
              Cell.Right -= Extra;
            } else {
              AddPolyline({Cell.Left, Cell.Top, Cell.Left, Cell.Bottom});
              Cell.Left += Extra;
            }
          }
          if (Position.PrnRowType == prtGroupFooterVx)
            DrawGroupFooterCell(K, Cell, Position, false, Integer(J));
          else
            DrawCell(K, Cell, Position, false, Integer(J));
          // After mirroring, the page's last column stands at the left. That column draws its left
          // edge as well; the others rely on the right edge of their neighbour.
          const bool Leftmost = RightToLeft ? K == Last : K == First;
          if (Leftmost)
            AddPolyline({Frame.Left, Frame.Top, Frame.Left, Frame.Bottom, Frame.Right, Frame.Bottom, Frame.Right,
                         Frame.Top});
          else
            AddPolyline({Frame.Left, Frame.Bottom, Frame.Right, Frame.Bottom, Frame.Right, Frame.Top});
          ProcessMessages();
        }
      }
      Y += H;
      // There is no step after the last row, so the data set is not moved past the band.
      if (J + 1 < RowHeights.size()) SetNextPolyBookmark(Position);
    }
    LeaveGroupRow();
    // The collected lines belong to this page and have to be drawn before the next one begins.
    FlushPolylines();
    Result = Y - ContentRect.Top;
  }
  return Result;
}

// Draws a band in the row-panel layout, where a record is a block of placed cells. There are no
// column pages, so a band takes one page.
Integer TPrintDBGridVxRun::DrawRowsRangePanel(const TPolyBookmark& Start, const TPolyBookmark&) {
  CheckAborted();
  if (FirstPage) FirstPage = false; else VPrinter_NewPage();
  PolyPoints.clear();
  PolyCounts.clear();
  TPolyBookmark Position = Start;
  GotoPolyBookmark(Position);
  TGroupRowLeaver Leaver{this};
  PrintPanelTitle();
  const Integer MasterW = Integer(Round(GridMasterCellWidth() * ScaleX));
  const Integer MasterH = Integer(Round(GridMasterCellHeight() * ScaleX));
  TColumnsVxList* Visible = Grid->VisibleColumns();
  Integer Y = DataRect.Top + VertOffset;
  for (std::size_t J = 0; J < RowHeights.size(); ++J) {
    const Integer H = RowHeights[J];
    const TRect Master(DataRect.Left, Y, DataRect.Left + MasterW, Y + MasterH);
    for (Integer K = 0; K < Visible->Count(); ++K) {
      TColumnVx* Column = Visible->Columns(K);
      const Integer Col = PrnColumns->IndexOf(Column);
      // A visible column outside the printed selection leaves its place in the block empty.
      if (Col < 0) continue;
      const TColumnVxInRowPanelPlacement& P = Column->RowPlacement();
      // Both edges are scaled from the grid's own coordinates and then rounded, so neighbours
      // share an edge. At scale 6.25 a cell from 10 to 35 ends at 219, and a cell that begins at
      // 35 starts there too.
      TRect Cell(Master.Left + Integer(Round(P.Left * ScaleX)), Master.Top + Integer(Round(P.Top * ScaleX)),
                 Master.Left + Integer(Round((P.Left + P.Width) * ScaleX)),
                 Master.Top + Integer(Round((P.Top + P.Height) * ScaleX)));
      Cell = CheckUseRightToLeftAlignmentForRect(Cell);
      DrawCell(Col, Cell, Position, false, Integer(J));
      AddPolyline({Cell.Left, Cell.Bottom, Cell.Right, Cell.Bottom, Cell.Right, Cell.Top});
      if (Cell.Left == Master.Left) AddPolyline({Cell.Left, Cell.Top, Cell.Left, Cell.Bottom});
      ProcessMessages();
    }
    Y += H;
    if (J + 1 < RowHeights.size()) SetNextPolyBookmark(Position);
  }
  LeaveGroupRow();
  FlushPolylines();
  return Y - ContentRect.Top;
}

// ---------------------------------------------------------------------------
// Print positions and the row walk

bool TPrintDBGridVxRun::IsDataGroupingFullPass() {
  TDBGridVxDataGroupsVx* Grouping = Grid->DataGrouping();
  // A full grouping pass walks the rows of the group tree. An empty tree, or a selection of some
  // rows or columns, falls back to the walk over the data set.
  if (!Grouping || !Grouping->IsGroupingWorks()) return false;
  TGridGroupDataTreeVx* Tree = Grouping->GroupDataTree();
  if (!Tree || Tree->FlatVisibleCount() == 0) return false;
  const TDBGridVxSelectionType T = Grid->Selection()->SelectionType();
  return T == gstAll || T == gstNon;
}

Integer TPrintDBGridVxRun::WalkFooterRowCount() {
  // Only a grouping walk prints the data-grouping footers after the grid's own.
  return IsDataGroupingFullPass() ? Grid->GetFullFooterRowCount() : Grid->FooterRowCount();
}

void TPrintDBGridVxRun::EnterGroupRow(Integer RecNo) {
  // At most one group row is entered at a time, so the earlier one is left first. The flag takes
  // the result of entering, and a row that was not entered is not left.
  LeaveGroupRow();
  GroupRowEntered = Grid->InstantReadRecordEnter(RecNo);
}

void TPrintDBGridVxRun::LeaveGroupRow() {
  if (!GroupRowEntered) return;
  // Cleared before the call, so a failure inside it does not lead to a second leave. Repeated
  // calls do nothing, which lets the guards and the explicit calls overlap.
  GroupRowEntered = false;
  Grid->InstantReadRecordLeave();
}

TGroupDataTreeNodeVx* TPrintDBGridVxRun::PositionNode(const TPolyBookmark& Position) {
  TDBGridVxDataGroupsVx* Grouping = Grid->DataGrouping();
  if (!Grouping || !Grouping->GroupDataTree()) return nullptr;
  TGridGroupDataTreeVx* Tree = Grouping->GroupDataTree();
  // A position outside the flat list of visible nodes has no node, and callers have to handle
  // null.
  if (Position.RecNo < 0 || Position.RecNo >= Tree->FlatVisibleCount()) return nullptr;
  return Tree->FlatVisibleItem(Position.RecNo);
}

Integer TPrintDBGridVxRun::NextRowLevel(Integer RecNo) {
  TDBGridVxDataGroupsVx* Grouping = Grid->DataGrouping();
  if (!Grouping || !Grouping->GroupDataTree()) return 0;
  TGridGroupDataTreeVx* Tree = Grouping->GroupDataTree();
  // After the last row there is no next node, and its level counts as 0.
  if (RecNo + 1 < 0 || RecNo + 1 >= Tree->FlatVisibleCount()) return 0;
  return Tree->FlatVisibleItem(RecNo + 1)->Level();
}

void TPrintDBGridVxRun::GotoFirstRow() {
  if (IsDataGroupingFullPass()) EnterGroupRow(0); else DataSet->First();
}

void TPrintDBGridVxRun::SetPrnRowType(TPolyBookmark& Position) {
  Position.PrnRowType = prtNowhere;
  TGroupDataTreeNodeVx* Node = PositionNode(Position);
  if (!Node) return;
  switch (Node->NodeType()) {
    case dntDataSetRecordVx: Position.PrnRowType = prtRecordDataVx; break;
    case dntDataGroupVx: Position.PrnRowType = prtGroupHeaderRowVx; break;
    case dntDataGroupFooterVx: Position.PrnRowType = prtGroupFooterVx; break;
  }
}

namespace {
// The position past the data: the first footer row to print, or the end.
void EnterFooterRows(TPolyBookmark& Position, Integer FooterRows) {
  // Leaves the data part of the walk. With footer rows the position goes to the first of them;
  // without any it is at the end at once.
  Position.InDS = false;
  Position.bm.clear();
  Position.bmi = -1;
  Position.PrnRowType = prtNowhere;
  if (FooterRows != 0) {
    Position.bmi = 0;
    Position.Eof = false;
  } else {
    Position.Eof = true;
  }
}
}  // namespace

// Goes to the first usable bookmark at or after From and reports whether there was one. If item 1
// of four is invalid, From = 1 lands on item 2, and BookmarkIndex = 2 makes the next search begin
// at 3.
bool TPrintDBGridVxRun::GotoListBookmark(TPolyBookmark& Position, Integer From) {
  TBookmarkListVx* List = Grid->SelectedRows();
  for (Integer K = std::max(0, From); K < List->Count(); ++K) {
    const TBookmark& B = List->Items(K);
    // A bookmark the data set cannot go to is skipped.
    if (!DataSet->BookmarkValid(B)) continue;
    try {
      DataSet->GotoBookmark(B);
    } catch (const EDatabaseError&) {
      continue;
    }
    Position.bm = B;
    Position.BookmarkIndex = K;
    Position.InDS = true;
    Position.Eof = false;
    return true;
  }
  return false;
}

void TPrintDBGridVxRun::InitPolyBookmark(TPolyBookmark& Position) {
  Position = TPolyBookmark();
  // Grouping positions are numbered by the row in the tree, and bm stays empty.
  if (IsDataGroupingFullPass()) {
    Position.InDS = true;
    Position.RecNo = 0;
    SetPrnRowType(Position);
    return;
  }
  // Both ends at once mean an empty data set, so the walk goes straight to the footers.
  if (DataSet->Eof() && DataSet->Bof()) {
    EnterFooterRows(Position, WalkFooterRowCount());
    return;
  }
  switch (Grid->Selection()->SelectionType()) {
    case gstRecordBookmarks:
      // The records go in the order of the bookmark list, from its first one.
      if (!GotoListBookmark(Position, 0)) EnterFooterRows(Position, WalkFooterRowCount());
      return;
    case gstRectangle:
      Position.bm = Grid->Selection()->Rect()->TopRow();
      DataSet->GotoBookmark(Position.bm);
      break;
    default:
      // The walk begins at the current record, so callers have to bring the data set to the first
      // record beforehand.
      Position.bm = DataSet->Bookmark();
      break;
  }
  Position.InDS = true;
  Position.Eof = false;
}

void TPrintDBGridVxRun::GotoPolyBookmark(const TPolyBookmark& Position) {
  if (IsDataGroupingFullPass()) {
    // Footer positions have no record of their own, so the entered group row is just left.
    if (Position.InDS) EnterGroupRow(Position.RecNo); else LeaveGroupRow();
    return;
  }
  if (Position.InDS && !Position.bm.empty()) DataSet->GotoBookmark(Position.bm);
}

// Steps through the data rows, then the footer rows, then to Eof, where it stays. In the data set
// walks it moves on from the current record and not from Position.bm, so GotoPolyBookmark has to
// come before the first step.
void TPrintDBGridVxRun::SetNextPolyBookmark(TPolyBookmark& Position) {
  if (Position.Eof) return;
  Position.PrnRowType = prtNowhere;
  if (!Position.InDS) {
    // With two footer rows bmi goes from 0 to 1, and the next step sets Eof.
    if (Position.bmi < WalkFooterRowCount() - 1) {
      ++Position.bmi;
    } else {
      Position.Eof = true;
      Position.bmi = 0;
    }
    return;
  }
  if (IsDataGroupingFullPass()) {
    ++Position.RecNo;
    if (Position.RecNo < Grid->InstantReadRecordCount()) {
      EnterGroupRow(Position.RecNo);
      SetPrnRowType(Position);
    } else {
      // The number goes back to the last row, so that it stays a valid row of the tree while the
      // footers are printed.
      Position.RecNo = Grid->InstantReadRecordCount() - 1;
      LeaveGroupRow();
      EnterFooterRows(Position, Grid->GetFullFooterRowCount());
    }
    return;
  }
  switch (Grid->Selection()->SelectionType()) {
    case gstRecordBookmarks:
      if (!GotoListBookmark(Position, Position.BookmarkIndex + 1)) EnterFooterRows(Position, WalkFooterRowCount());
      return;
    case gstRectangle: {
      DataSet->Next();
      const TBookmark Bottom = Grid->Selection()->Rect()->BottomRow();
      // A negative result means that the selection's bottom row lies before the current record, so
      // the rectangle has been passed.
      if (DataSet->Eof() || DataSetCompareBookmarks(DataSet, Bottom, DataSet->Bookmark()) < 0) {
        EnterFooterRows(Position, WalkFooterRowCount());
        return;
      }
      Position.bm = DataSet->Bookmark();
      Position.Eof = false;
      return;
    }
    default:
      DataSet->Next();
      if (DataSet->Eof()) {
        EnterFooterRows(Position, WalkFooterRowCount());
        return;
      }
      Position.bm = DataSet->Bookmark();
      Position.Eof = false;
      return;
  }
}

// ---------------------------------------------------------------------------
// Rich text before and after the grid

void TPrintDBGridVxRun::SetSubstituting() {
  auto Save = [](TStringsVx* Text, std::unique_ptr<TMemoryStream>& Saved) {
    // An empty text is not saved, and the missing stream later tells the replacement and the
    // restoring to skip it.
    if (!Text || Text->Count() == 0) return;
    Saved = std::make_unique<TMemoryStream>();
    Text->SaveToStream(Saved.get());
  };
  Save(Owner->FBeforeGridText.get(), SavedBeforeGridText);
  Save(Owner->FAfterGridText.get(), SavedAfterGridText);
  // Set before the first replacement, so a failure halfway through still brings the saved texts
  // back.
  Substituted = true;
  TStrings* Names = Owner->FSubstitutesNames.get();
  TStrings* Values = Owner->FSubstitutesValues.get();
  // Names without a value are ignored. The pairs are applied in order, so a later name can also
  // match text that an earlier value put in.
  for (Integer I = 0; I < Names->Count() && I < Values->Count(); ++I) {
    if (SavedBeforeGridText)
      Owner->FBeforeGridText->Replace(Names->Strings(I), Values->Strings(I), 0, -1, TSearchTypes(), true);
    if (SavedAfterGridText)
      Owner->FAfterGridText->Replace(Names->Strings(I), Values->Strings(I), 0, -1, TSearchTypes(), true);
  }
}

void TPrintDBGridVxRun::RestoreSubstituted() {
  if (!Substituted) return;
  Substituted = false;
  auto Load = [](TStringsVx* Text, std::unique_ptr<TMemoryStream>& Saved) {
    if (!Saved) return;
    // The stream is moved out first, so a saved text is loaded at most once.
    std::unique_ptr<TMemoryStream> Stream = std::move(Saved);
    // Saving left the stream at its end, and loading reads from the current position.
    Stream->SetPosition(0);
    Text->LoadFromStream(Stream.get());
  };
  // The first failure is held back so that the second text is restored as well.
  std::exception_ptr Failure;
  try {
    Load(Owner->FBeforeGridText.get(), SavedBeforeGridText);
  } catch (...) {
    Failure = std::current_exception();
  }
  Load(Owner->FAfterGridText.get(), SavedAfterGridText);
  if (Failure) std::rethrow_exception(Failure);
}

namespace {
// A twip is 1/1440 inch: 300 pixels at 600 PPI are 720 twips. The product is formed in 64 bits so
// that large coordinates do not overflow, and the division drops the fraction.
Integer ToTwips(Integer Value, Double PPI) { return Integer(Int64(Value) * 1440 / Int64(PPI)); }
Integer FromTwips(Integer Value, Double PPI) { return Integer(Int64(Value) * Int64(PPI) / 1440); }
}  // namespace

void TPrintDBGridVxRun::PrintRichText(TStringsVx* Text) {
  auto* Rich = dynamic_cast<TRichEditStrings*>(Text);
  if (!Rich || Rich->Count() == 0) return;
  TCustomRichEdit* Edit = Rich->RichEdit();
  // In the counting pass the control only measures, so the page breaks come out without drawing.
  const bool Render = !CalcInfoMode;
  // The rich edit control formats in twips, so the content area is converted from device pixels.
  const TRect Base(ToTwips(ContentRect.Left, PrinterPPIX), ToTwips(ContentRect.Top, PrinterPPIY),
                   ToTwips(ContentRect.Right, PrinterPPIX), ToTwips(ContentRect.Bottom, PrinterPPIY));
  const Integer Length = Integer(Edit->Perform(EM_GETTEXTLENGTHEX, 0, 1200));
  FORMATRANGE Range;
  Range.chrg.cpMin = 0;
  Range.chrg.cpMax = -1;
  // A null range makes the control drop formatting data cached for an earlier device. The guard
  // does the same after the last pass, also when a page break throws.
  Edit->Perform(EM_FORMATRANGE, 0, 0);
  TScopeGuard Release([&] { Edit->Perform(EM_FORMATRANGE, 0, 0); });
  for (;;) {
    Range.rc = Base;
    // Only the first page is shifted by what stands above the text; after a page break the offset
    // is 0.
    Range.rc.Top += ToTwips(VertOffset, PrinterPPIY);
    Range.rcPage = Range.rc;
    Range.hdc = Canvas->Handle();
    // Without printers the recorder has no device of its own to format for.
    TStrings* Printers = VPrinter->Printers();
    Range.hdcTarget = Printers && Printers->Count() > 0 ? VPrinter->Handle() : Range.hdc;
    const Integer Next = Integer(Edit->Perform(EM_FORMATRANGE, WPARAM(Render), reinterpret_cast<LPARAM>(&Range)));
    if (Next == 0) break;
    // The control sets rc.Bottom to where the text ended. With ContentRect.Top at 300 pixels, an
    // end at 1920 twips is 800 pixels at 600 PPI, so VertOffset becomes 500 and the grid continues
    // there.
    VertOffset = FromTwips(Range.rc.Bottom, PrinterPPIY) - ContentRect.Top;
    // A pass that takes nothing more ends the text: the rest is cut off.
    if (Next <= Range.chrg.cpMin || Next >= Length || Next == -1) break;
    // The result is the index of the first character that did not fit, and the next page starts
    // with it.
    Range.chrg.cpMin = Next;
    VPrinter_NewPage();
    VertOffset = 0;
  }
}

}  // namespace vx
