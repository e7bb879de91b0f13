#pragma once
// The state and the steps of one print run of TPrintDBGridVx, shared by the
// sources of the print unit (the run and its paging, the geometry, the
// cells, the titles and page headers). Not part of the library's surface.

#include <array>
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/rtl/Currency.h"
#include "platform/rtl/Types.h"
#include "platform/win/WinTypes.h"
#include "printing/PrnDbgvx.h"

namespace vx {

class TCanvas;
class TColumnVx;
class TColumnsVxList;
class TDataSet;
class TDBGridMultiTitleNodeVx;
class TDBGridVx;
class TFont;
class TGroupDataTreeNodeVx;
class TMemoryStream;
class TMetafile;
class TMetafileCanvas;
class TStringsVx;
class TVirtualPrinter;

// One run: PrintTo makes one, calls Execute and drops it. Every step of the
// run is a member; the data members are the run's state, read and written
// by all steps (the cell, title and header printers included).
class TPrintDBGridVxRun {
 public:
  TPrintDBGridVxRun(TPrintDBGridVx* AOwner, TVirtualPrinter* AVPrinter);
  ~TPrintDBGridVxRun();
  TPrintDBGridVxRun(const TPrintDBGridVxRun&) = delete;
  TPrintDBGridVxRun& operator=(const TPrintDBGridVxRun&) = delete;

  // The whole run; the caller has checked grid, data source and open data set.
  void Execute();

  // ---- the run and its paging ----
  // Page flow: rich text before, bands, rich text after.
  void PrintOutInfo();
  // Measures one band from Start at y = StartY; answers the first position
  // of the next band and fills RowHeights.
  TPolyBookmark CalcPrintRows(const TPolyBookmark& Start, Integer StartY, Integer Bottom);
  // Prints a band on each of its column pages; answers the last row's
  // bottom below the content rectangle's top.
  Integer DrawRowsRange(const TPolyBookmark& Start, const TPolyBookmark& Stop);
  // The same in row-panel mode (one page per band, no column pages).
  Integer DrawRowsRangePanel(const TPolyBookmark& Start, const TPolyBookmark& Stop);
  // A page break: counted in the counting pass, else a new printer page
  // with its header and footer.
  void VPrinter_NewPage();
  // Appends a polyline x1, y1, x2, y2, … to the page's line buffer.
  void AddPolyline(std::initializer_list<Integer> Coordinates);
  // Draws the page's line buffer at once (nothing in the counting pass).
  void FlushPolylines();
  void ClearFooterValues();
  // The counting pass: the page count with nothing printed.
  void CountPages();
  // The abort check at the start of a page (silent abort).
  void CheckAborted();
  // After every printed cell outside the counting pass.
  void ProcessMessages();
  // Sets the canvas font to Source; with UsePrintFontName the component's
  // PrintFontName (when set) replaces the face name.
  void AssignCanvasFont(TFont* Source, bool UsePrintFontName = true);

  // ---- print positions and the row walk ----
  bool IsDataGroupingFullPass();
  void GotoFirstRow();
  void SetPrnRowType(TPolyBookmark& Position);
  void InitPolyBookmark(TPolyBookmark& Position);
  void GotoPolyBookmark(const TPolyBookmark& Position);
  void SetNextPolyBookmark(TPolyBookmark& Position);
  // Leaves the group-tree row entered by instant read, when there is one.
  void LeaveGroupRow();
  // Enters group-tree row RecNo by instant read (leaving the one entered).
  void EnterGroupRow(Integer RecNo);
  // The footer rows a walk visits: the grid's own, and in a grouping walk
  // also the data-grouping footers.
  Integer WalkFooterRowCount();
  // Record selection: goes to the first reachable bookmark of the list from
  // index From; false when there is none.
  bool GotoListBookmark(TPolyBookmark& Position, Integer From);
  // The group-tree node at the position (grouping walk), or null.
  TGroupDataTreeNodeVx* PositionNode(const TPolyBookmark& Position);
  // The level of the visible group-tree row after RecNo; 0 after the last.
  Integer NextRowLevel(Integer RecNo);

  // ---- geometry ----
  void CalcDeviceCaps();
  void CreatePrnColumnsList();
  void CalcColumnWidths();
  String GetTitleText(TColumnVx* Column);
  void CalcFitedDataRect();
  Integer GetScaledRealGridWidth();
  void SetIfNeedFitWidthMapMode();
  void CalcColsToPages();
  void CalcMinRowHeight();
  void ResetPrinterCanvas();
  void SetPen();
  void CreateRenderCanvas();
  void FreeRenderCanvas();
  TRect CheckUseRightToLeftAlignmentForRect(const TRect& ARect);
  Integer GetPrintGridWidth();
  // The width a printed column needs for the row at Position (optimal widths).
  Integer MeasureCellWidth(Integer Col, const TPolyBookmark& Position);
  // The extent of the row panel's master cell in grid pixels: the right and
  // bottom edges of the visible columns' placements.
  Integer GridMasterCellWidth();
  Integer GridMasterCellHeight();
  // The first printed column of column page Page and its last.
  Integer PageFirstColumn(Integer Page) const { return Page == 0 ? 0 : ColsToPages[std::size_t(Page - 1)] + 1; }
  Integer PageLastColumn(Integer Page) const { return ColsToPages[std::size_t(Page)]; }

  // ---- rich text before and after the grid ----
  // Prints (or in the counting pass measures) Text at the vertical offset,
  // breaking pages; the vertical offset ends below the text.
  void PrintRichText(TStringsVx* Text);
  // Saves the texts, then substitutes the component's pairs in them.
  void SetSubstituting();
  // Puts the saved texts back.
  void RestoreSubstituted();

  // ---- data cells and footers (cells source) ----
  // Measures (CalcRect) or prints the cell of printed column Col at
  // Position in ARect; Row is the row's number in the band.
  Integer DrawCell(Integer Col, const TRect& ARect, const TPolyBookmark& Position, bool CalcRect, Integer Row);
  bool CheckColumnDuplicateValues(TColumnVx* Column, Integer Row, const String& Text);
  // Adds the current record to the footer totals.
  void CalcFooterValues();
  // The text of the run's own total of footer row Row under printed column Col.
  String GetFooterValue(Integer Row, Integer Col);

  // ---- group rows and group footers (cells source) ----
  Integer DrawGroupDataCell(Integer FirstCol, Integer LastCol, const TRect& ARect, const TPolyBookmark& Position,
                            bool CalcRect);
  void DrawGroupDataArea(Integer FirstCol, Integer LastCol, const TPolyBookmark& Position, Integer Level,
                         const TRect& ARect);
  Integer DrawGroupFooterCell(Integer Col, const TRect& ARect, const TPolyBookmark& Position, bool CalcRect,
                              Integer Row);
  Integer DrawGroupFooterCellData(Integer Col, const TRect& ARect, const TPolyBookmark& Position, bool CalcRect,
                                  Integer Row, TGroupDataTreeNodeVx* Node);

  // ---- column titles and the title text (titles source) ----
  Integer GetSimpleTitleHeight();
  void SetPrnTreeWidth();
  Integer SetPrnTreeWidthRecurs(TDBGridMultiTitleNodeVx* Node);
  Integer SetPrnChildTreeHeight(TDBGridMultiTitleNodeVx* Node);
  Integer GetGridTitleTextHeight();
  void PrintSimpleTitle(Integer FirstCol, Integer LastCol);
  void PrintMultyTitle(Integer FirstCol, Integer LastCol);
  void PrintTitleRecurs(TDBGridMultiTitleNodeVx* Node, const TRect& NodeRect, Integer FirstCol, Integer LastCol,
                        Integer RightLimit, Integer& TitleTop, bool FromFirstColumn);
  // The grid column index of printed column Col.
  Integer GetColNumByVisColNum(Integer Col);
  void PrintPanelTitle();
  void DrawTitleCell(TColumnVx* Column, const TRect& ARect);
  void PrintGridTitleTextHeight(Integer FirstCol, Integer LastCol);

  // ---- page headers, footers and macros (titles source) ----
  // Measures and, unless CalcOnly, prints the page header or footer in ARect.
  Integer PrintPageColontitle(const TRect& ARect, bool IsHeader, bool CalcOnly);
  String ExtractMacro(const String& S);
  void InitMacroValues();
  bool RequireTwoPass();

  // ---- the run's state ----
  TPrintDBGridVx* Owner;
  TVirtualPrinter* VPrinter;
  TDBGridVx* Grid;
  TDataSet* DataSet;
  // The canvas drawn and measured on: the printer's, or the measuring canvas.
  TCanvas* Canvas = nullptr;

  // Geometry.
  Double ScreenPPIX = 96, ScreenPPIY = 96;
  Double PrinterPPIX = 600, PrinterPPIY = 600;
  Integer OffsetX = 0, OffsetY = 0;
  Integer PageWidth = 0, PageHeight = 0;
  Double ScaleX = 1, ScaleY = 1;
  Integer TextMarginX = 0, TextMarginY = 0, HalfMarginY = 0, UnitX = 0;
  Integer LineWidth = 0;
  // The data area: the page inside the margins, later less header, footer and titles.
  TRect DataRect;
  // Fit to the page width by scaling.
  Integer UnscaledLeft = 0, UnscaledRight = 0, ScaledGridWidth = 0;
  bool FitScaled = false;
  std::unique_ptr<TColumnsVxList> PrnColumns;
  std::vector<Integer> ColWidths;
  std::vector<Integer> PageColWidths;
  // The last printed column of each column page.
  std::vector<Integer> ColsToPages;
  Integer MinRowHeight = 0;
  bool RowWrap = false;
  std::unique_ptr<TMetafile> RenderMetafile;
  std::unique_ptr<TMetafileCanvas> RenderCanvas;

  // Paging.
  TRect HeaderRect, FooterRect;
  // The data area after header and footer, before the titles: origin of VertOffset.
  TRect ContentRect;
  Integer TitleHeight = 0, TitleTextHeight = 0;
  std::vector<Integer> RowHeights;
  // Per (footer row, printed column): column + row × printed-column count.
  std::vector<Currency> FooterValues;
  Integer VertOffset = 0;
  bool FirstPage = true;
  bool CalcInfoMode = false;
  Integer PageCount = 1;
  std::vector<TPoint> PolyPoints;
  std::vector<DWORD> PolyCounts;
  TPolyBookmark StartPosition, NextPosition;
  TBookmark SavedBookmark;
  std::unique_ptr<TMemoryStream> SavedBeforeGridText, SavedAfterGridText;
  bool Substituted = false;
  // A group-tree row is entered by instant read.
  bool GroupRowEntered = false;

  // Macro values in the order of the macro table: Page, ShortDate, Date,
  // LongDate, Time, Pages.
  std::array<String, 6> MacroValues;
};

// The six page macros in substitution order.
extern const std::array<const char*, 6> PrnDbgvxMacros;

}  // namespace vx
