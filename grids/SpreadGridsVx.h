#pragma once
// A grid whose every cell, fixed ones included, is an object holding a
// value, with rectangular blocks of cells that merge into their first
// (master) cell. The planner's views derive from it and replace the cell
// objects, the colours and the drawing through its virtual operations.
//
// Everything here is for the UI thread.

#include <memory>
#include <vector>

#include "grids/GridsVx.h"
#include "platform/rtl/Variant.h"

namespace vx {

// One cell of a spread grid: its value and, inside a merged block, where
// the block's master lies (offsets) or how far the master's block spans.
class TSpreadGridCellVx : public TPersistent {
  VX_CLASS(TSpreadGridCellVx, TPersistent)
 public:
  TSpreadGridCellVx();
  const Variant& Value() const { return FValue; }
  void SetValue(const Variant& Value) { FValue = Value; }
  // Columns and rows from this cell back to its master (0 outside blocks).
  Integer MasterMergeColOffset() const { return FMasterMergeColOffset; }
  Integer MasterMergeRowOffset() const { return FMasterMergeRowOffset; }
  // For a master: the columns and rows the block spans beyond it.
  Integer MergeColCount() const { return FMergeColCount; }
  Integer MergeRowCount() const { return FMergeRowCount; }
  // Value Null, no merge data.
  virtual void Clear();

 private:
  friend class TCustomSpreadGridVx;
  Variant FValue;
  Integer FMasterMergeColOffset = 0;
  Integer FMasterMergeRowOffset = 0;
  Integer FMergeColCount = 0;
  Integer FMergeRowCount = 0;
};

// By column, then by row, over all cells of the grid; owns its cells.
using TSpreadGridArray = std::vector<std::vector<std::unique_ptr<TSpreadGridCellVx>>>;

// The grid over a cell array. The array follows SetGridSize only (setting
// ColCount or RowCount directly leaves it as it was). A paint draws each
// merged block once, from the first of its cells that the grid meets.
class TCustomSpreadGridVx : public TCustomGridVx {
  VX_CLASS(TCustomSpreadGridVx, TCustomGridVx)
 public:
  explicit TCustomSpreadGridVx(TComponent* AOwner);
  ~TCustomSpreadGridVx() override;

  // Raises EInvalidGridOperationVx "Grid index out of range" outside the array.
  TSpreadGridCellVx* GetCell(Integer ACol, Integer ARow);
  TSpreadGridCellVx* Cells(Integer ACol, Integer ARow) { return GetCell(ACol, ARow); }
  Integer ArrayColCount() const { return static_cast<Integer>(FSpreadArray.size()); }
  Integer ArrayRowCount() const { return FSpreadArray.empty() ? 0 : static_cast<Integer>(FSpreadArray[0].size()); }

  virtual String GetCellDisplayText(Integer ACol, Integer ARow);
  // The block of MergeColCount further columns and MergeRowCount further
  // rows from the base cell; earlier merges stay. A block outside the array
  // raises "Grid index out of range" and changes nothing.
  void MergeCells(Integer BaseCellCol, Integer BaseCellRow, Integer MergeColCount, Integer MergeRowCount);
  virtual void SetGridSize(Integer ANewColCount, Integer ANewRowCount);
  virtual bool CheckCellAreaDrawn(Integer ACol, Integer ARow);
  void SetCellDrawn(Integer ACol, Integer ARow);

  void DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) override;
  void DrawCellArea(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) override;
  bool NeedBufferedPaint() override { return true; }

 protected:
  virtual TSpreadGridCellVx* CreateSpreadGridCell(Integer ACol, Integer ARow);
  virtual void SetCellCanvasParams(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState);
  virtual void DrawMasterCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState,
                              TSpreadGridCellVx* SpreadCell);
  virtual void DrawMasterForMergedCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState);
  void Paint() override;
  void SetSpreadArraySize(Integer AColCount, Integer ARowCount);

 private:
  TSpreadGridArray FSpreadArray;
  std::vector<TGridCoord> FDrawenCellArr;
};

// The unit's start-up and shut-down only count their nesting.
void SpreadGridsVxInitialization();
void SpreadGridsVxFinalization();

}  // namespace vx
