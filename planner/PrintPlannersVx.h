#pragma once
// The planner control's print service: the control's active view, whatever
// its kind, printed as pages of cells through the grid print service base,
// with the view's merged cells, one printer per kind of planner cell and
// the boxes of the plan items over the cells of every page they reach.
//
// The unit's start-up makes this the class of every planner control's
// "PrintService" (SetPlannerControlPrintServiceClassVx); a control made
// before it has none.

#include <memory>
#include <vector>

#include "planner/PlannersVx.h"

namespace vx {

class TVirtualPrinter;

// Printing never changes the view and raises none of its drawing events.
// Lengths are printer units; the colours of the planner are printed as
// they stand (the colour schema adjusts only the grid lines).
class TPlannerControlPrintServiceVx : public TCustomPlannerControlPrintServiceVx {
  VX_CLASS(TPlannerControlPrintServiceVx, TCustomPlannerControlPrintServiceVx)
 public:
  explicit TPlannerControlPrintServiceVx(TComponent* AOwner);
  ~TPlannerControlPrintServiceVx() override;

  // Own virtual operations, in slot order: the box printers. A derived
  // service replaces single steps.
  // Every span item of the view whose box reaches the page's grid
  // rectangle PageRect; ColStartPos and RowStartPos are where the page's
  // first column and row start in the whole printed grid.
  virtual void PrintSpanItems(Integer ColStartPos, Integer RowStartPos, const TRect& PageRect);
  // The item's title and the box's alignment, then DefaultPrintSpanItem.
  virtual void PrintSpanItem(TTimeSpanDisplayItemVx* Span, const TRect& ARect);
  // Background, then the surround on a copy of ARect, then the content in
  // what the surround leaves.
  virtual void DefaultPrintSpanItem(TTimeSpanDisplayItemVx* Span, const TRect& ARect, TDrawSpanItemArgsVx* Args);
  // White, or the item's fill colour.
  virtual void PrintSpanItemBackgroud(TTimeSpanDisplayItemVx* Span, const TRect& ARect, TDrawSpanItemArgsVx* Args);
  virtual void PrintSpanItemContent(TTimeSpanDisplayItemVx* Span, const TRect& ARect, TDrawSpanItemArgsVx* Args);
  // The frame and the continuation marks ("From: 05 Mar", "To: 07 Mar" in
  // horizontal time where the box is wide enough); ARect shrinks to what
  // the content may use.
  virtual void PrintSpanItemSurround(TTimeSpanDisplayItemVx* Span, TRect& ARect, TDrawSpanItemArgsVx* Args);
  // A frame Width wide inside ARect in the brush's colour.
  virtual void FrameRect(const TRect& ARect, Integer Width);

  TCanvas* GetControlCanvas() override;
  // Raises SPlannerPrintNoPlannerVx without a control and
  // SPlannerPrintNoActiveViewVx without an active view, before the printer
  // is touched.
  void PrintTo(TVirtualPrinter* VPrinter) override;
  // Every bottom and right line, PenW wide; a line without colour is black.
  bool CheckDrawLine(Integer ACol, Integer ARow, TGridCellBorderTypeVx BorderType, TColor& Color,
                     Integer& Width) override;
  // A merged block prints once per page, whole from its master's place
  // (cut by the page's clip where it begins on an earlier page).
  void PrintCell(Integer ACol, Integer ARow, const TRect& ARect) override;
  void PrintCellData(Integer ACol, Integer ARow, const TRect& ARect) override;
  void SetColRowSize() override;
  // The cells, then the boxes over them.
  void PrintPageCells(Integer FromCol, Integer ToCol, Integer FromRow, Integer ToRow, const TRect& Rect) override;

  // The control's active view, nullptr without either.
  TCustomPlannerViewVx* GetPlannerView() const;

 protected:
  // Where every column (row) of the view starts in the printed grid, and
  // one more entry for the end of the last one.
  std::vector<Integer> ColStartPoses;
  std::vector<Integer> RowStartPoses;

  void PrintMasterCell(Integer ACol, Integer ARow, const TRect& ARect, TSpreadGridCellVx* Cell);
  void PrintMasterForMergedCell(Integer ACol, Integer ARow, const TRect& ARect, TSpreadGridCellVx* Cell);
  void PrintCellArea(Integer ACol, Integer ARow, const TRect& ARect);

  // One printer per kind of cell.
  void PrintTopLeftCell(Integer ACol, Integer ARow, const TRect& ARect, Integer LocalCol, Integer LocalRow,
                        TPlannerViewCellDrawArgsVx* DrawArgs);
  void PrintDataCell(Integer ACol, Integer ARow, const TRect& ARect, Integer LocalCol, Integer LocalRow,
                     TPlannerViewCellDrawArgsVx* DrawArgs);
  void PrintAlldayDataCell(Integer ACol, Integer ARow, const TRect& ARect, Integer LocalCol, Integer LocalRow,
                           TPlannerViewCellDrawArgsVx* DrawArgs);
  void PrintResourceCaptionCell(Integer ACol, Integer ARow, const TRect& ARect, Integer LocalCol, Integer LocalRow,
                                TPlannerViewCellDrawArgsVx* DrawArgs);
  void PrintInterResourceCell(Integer ACol, Integer ARow, const TRect& ARect, Integer LocalCol, Integer LocalRow,
                              TPlannerViewCellDrawArgsVx* DrawArgs);
  void PrintDateBar(Integer ACol, Integer ARow, const TRect& ARect, Integer LocalCol, Integer LocalRow,
                    TPlannerViewCellDrawArgsVx* DrawArgs);
  void PrintDayNamesCell(Integer ACol, Integer ARow, const TRect& ARect, Integer LocalCol, Integer LocalRow,
                         TPlannerViewCellDrawArgsVx* DrawArgs);
  void PrintDateCell(Integer ACol, Integer ARow, const TRect& ARect, Integer LocalCol, Integer LocalRow,
                     TPlannerViewCellDrawArgsVx* DrawArgs);
  void PrintTimeCell(Integer ACol, Integer ARow, const TRect& ARect, Integer LocalCol, Integer LocalRow,
                     TPlannerViewCellDrawArgsVx* DrawArgs);
  void PrintWeekNoCell(Integer ACol, Integer ARow, const TRect& ARect, Integer LocalCol, Integer LocalRow,
                       TPlannerViewCellDrawArgsVx* DrawArgs);

 private:
  // The canvas font from the arguments' name, size, style and (WithColor) colour.
  void SetArgsFont(TPlannerViewCellDrawArgsVx* DrawArgs, bool WithColor);
  // Args.Text of a data cell, a date bar or a date cell.
  void PrintArgsText(const TRect& ARect, TPlannerViewCellDrawArgsVx* DrawArgs, bool MayTurn);

  std::unique_ptr<TDrawSpanItemArgsVx> FDrawSpanItemArgs;
};

}  // namespace vx
