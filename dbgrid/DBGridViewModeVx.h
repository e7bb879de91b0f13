// The data grid's in-memory table view mode: over an in-memory table the
// grid shows one row per row of the table's view, asks the table for the
// records its client area still lacks, and gives a tree-shaped view a tree
// area in the first visible column. TDBGridViewModeVx holds that row model,
// the fetching and the tree area's drawing and presses. The grid (dbgrid/DBGridVx.h)
// owns it, makes it when it first works over a table, and forwards its
// public view mode members to it; this header does not include the grid's.

#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "grids/GridsVx.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

class TCustomDBGridVx;
class TGroupDataTreeNodeVx;

// What a view mode asks of the grid that owns it beyond the grid's public
// members: cell geometry before mirroring, the grid's hit test, painting
// and scrolling locks, the hold on scrolling the current cell into view,
// and the grid's flags the row model reads.
class IDBGridViewModeHostVx {
 public:
  virtual ~IDBGridViewModeHostVx() = default;

  // Cell (ACol, ARow) as the engine lays it out, not mirrored.
  virtual TRect UnmirroredCellRect(Integer ACol, Integer ARow) = 0;
  // The cell under a client point.
  virtual TGridCoord CellAt(Integer X, Integer Y) = 0;
  // The height one data row takes in view mode.
  virtual Integer ViewRowHeight() = 0;
  // Painting held back while records move under the grid.
  virtual void LockPaint() = 0;
  virtual void UnlockPaint() = 0;
  // While held, moving the current row does not scroll it into view; gives
  // back whether it was held before.
  virtual bool HoldAutoShowCurCell(bool Hold) = 0;
  virtual void SafeSetTopRow(Integer Row) = 0;
  // Set while the grid moves the data set to its current group node.
  virtual bool UpdatingDatasetPos() const = 0;
  // The data rows' heights are outdated (column widths or contents changed);
  // the row model clears that once it sized them.
  virtual bool RowHeightsOutdated() const = 0;
  virtual void RowHeightsUpdated() = 0;
};

// The view mode of one data grid over an in-memory table. The grid makes
// it when it first fetches or draws over a table and owns it; the view mode
// holds its host, through which it reaches the grid's protected side, and
// the grid itself for the public. Without a table (MemTable() nil) its
// members do nothing.
class TDBGridViewModeVx {
 public:
  TDBGridViewModeVx(TCustomDBGridVx* Grid, std::unique_ptr<IDBGridViewModeHostVx> Host);
  ~TDBGridViewModeVx();
  TDBGridViewModeVx(const TDBGridViewModeVx&) = delete;
  TDBGridViewModeVx& operator=(const TDBGridViewModeVx&) = delete;

  // The row model in place of the grid's UpdateRowCount and Scroll: the
  // data link buffers the current record only, the rows are the view's (the
  // shown group rows while grouping works), the table's current row is the
  // grid's current one and, scrolled by Distance, comes into view.
  void UpdateRowCount();
  void Scroll(Integer Distance);

  // Asks the table for the records the client area still lacks: the gap
  // in rows plus one, or one when the last row is the last fully visible.
  // A fetch inserts rows, which lay the grid out and fetch again: that
  // nested fetch does nothing.
  void FetchRecordsInView();
  bool FetchingRecords() const { return FFetchingRecords; }

  // The width one tree level takes: Round(scale factor x 18).
  static Integer TreeSlotWidth(TCustomDBGridVx* Grid);
  // The tree area of the row being read: its level's slots.
  Integer TreeAreaWidth();
  // The node's own element of the row being read (by its children, its
  // expansion and its siblings), before the no-tree-lines rule; none
  // without a table.
  std::optional<TTreeElementVx> NodeElement();
  // Draws the tree area of the row being read into ARect in the canvas's
  // brush colour: ancestor lines, the gaps in the row line below, and the
  // node's own element (only its line going on with ContinuationOnly).
  void DrawTreeArea(TCanvas* Canvas, const TRect& ARect, bool DrawLines, bool ContinuationOnly);
  // Whether (X, Y) lies on the tree area of a data cell; unless CheckOnly a
  // press on a node's own slot expands or collapses it, keeping the current
  // record and the top row.
  bool TreeAreaMouseDown(Integer X, Integer Y, bool CheckOnly);

 private:
  void DrawOneElement(TCanvas* Canvas, const TRect& Slot, TTreeElementVx Element, TColor Background);

  TCustomDBGridVx* FGrid;
  std::unique_ptr<IDBGridViewModeHostVx> FHost;
  bool FFetchingRecords = false;
};

// The open instant reads of one grid, innermost last: what each one's leave
// gives back, and the group nodes being read (the group tree's). The grid
// keeps it whether or not it works over a table.
class TDBGridInstantReadsVx {
 public:
  enum TKind { irkLinkVx, irkTableVx, irkGroupVx, irkGroupFooterVx };
  struct TFrame {
    TKind Kind;
    Integer SavedPosition;
  };

  // Opens a read that gives SavedPosition back; a grouped one reads Node.
  void Enter(TKind Kind, Integer SavedPosition, TGroupDataTreeNodeVx* Node = nullptr);
  // Takes the innermost read off, with its group node; none outside reads.
  std::optional<TFrame> Leave();
  // The position the innermost read will go back to; -1 outside reads.
  Integer OldActiveRecord() const { return FFrames.empty() ? -1 : FFrames.back().SavedPosition; }
  // The group node being read; nil outside a grouped read.
  TGroupDataTreeNodeVx* CurDataNode() const { return FDataNodes.empty() ? nullptr : FDataNodes.back(); }
  // The group tree dropped its record nodes: none is read any more.
  void ForgetDataNodes() { FDataNodes.clear(); }

 private:
  std::vector<TFrame> FFrames;
  std::vector<TGroupDataTreeNodeVx*> FDataNodes;
};

}  // namespace vx
