// The spread grid: the cell array, merging and the paint that draws each
// merged block once over its whole area.

#include "grids/SpreadGridsVx.h"

#include <algorithm>

#include "platform/vcl/Themes.h"

namespace vx {

// Each cell of the array holds a value and its merge data, and painting draws a merged block as
// one cell. The master, at the block's top left, stores how many further columns and rows it
// spans, while the other cells store their offsets back to it. Paint empties the list of drawn
// cells, then DrawCellArea sends each cell to the plain drawing, to DrawMasterCell, or through
// DrawMasterForMergedCell to its master. DrawMasterCell records the block's cells in that list, so
// the block's remaining cells are skipped for the rest of the paint. The array is sized apart from
// the grid, and cells outside it are drawn without text.
VX_IMPLEMENT_CLASS(TSpreadGridCellVx)
VX_IMPLEMENT_CLASS(TCustomSpreadGridVx)

namespace {
constexpr const char* SGridIndexOutOfRange = "Grid index out of range";
Integer SpreadGridsVxStartCount = 0;
}  // namespace

TSpreadGridCellVx::TSpreadGridCellVx() : FValue(Null()) {}

// With all four merge numbers at 0 the cell counts as unmerged and is drawn on its own.
void TSpreadGridCellVx::Clear() {
  FValue = Null();
  FMasterMergeColOffset = 0;
  FMasterMergeRowOffset = 0;
  FMergeColCount = 0;
  FMergeRowCount = 0;
}

TCustomSpreadGridVx::TCustomSpreadGridVx(TComponent* AOwner) : TCustomGridVx(AOwner) {
  // Gives the array the size the base grid already has. During construction this class's own
  // CreateSpreadGridCell runs, not an override in a descendant.
  SetGridSize(ColCount(), RowCount());
  VertScrollBar()->SetSmoothStep(true);
}

TCustomSpreadGridVx::~TCustomSpreadGridVx() { SetSpreadArraySize(0, 0); }

TSpreadGridCellVx* TCustomSpreadGridVx::CreateSpreadGridCell(Integer, Integer) { return new TSpreadGridCellVx(); }

void TCustomSpreadGridVx::SetGridSize(Integer ANewColCount, Integer ANewRowCount) {
  SetColCount(ANewColCount);
  SetRowCount(ANewRowCount);
  // The counts are read back from the grid rather than taken from the arguments, so the array
  // follows what the grid really holds.
  SetSpreadArraySize(ColCount(), RowCount());
}

// Columns are the outer vector and rows the inner one. Existing columns are first brought to the
// new row count, then columns are dropped or appended at full height, so every column ends up
// equally long. Negative sizes count as 0, and cells cut off are freed, so pointers to them from
// GetCell become invalid.
void TCustomSpreadGridVx::SetSpreadArraySize(Integer AColCount, Integer ARowCount) {
  AColCount = std::max<Integer>(AColCount, 0);
  ARowCount = std::max<Integer>(ARowCount, 0);
  // Existing cells keep their values and merge data.
  if (!FSpreadArray.empty() && ArrayRowCount() != ARowCount) {
    for (Integer C = 0; C < ArrayColCount(); ++C) {
      auto& Column = FSpreadArray[C];
      const Integer Old = static_cast<Integer>(Column.size());
      if (Old > ARowCount) {
        Column.resize(ARowCount);
      } else {
        Column.reserve(ARowCount);
        for (Integer R = Old; R < ARowCount; ++R) Column.emplace_back(CreateSpreadGridCell(C, R));
      }
    }
  }
  if (ArrayColCount() > AColCount) {
    FSpreadArray.resize(AColCount);
  } else {
    for (Integer C = ArrayColCount(); C < AColCount; ++C) {
      std::vector<std::unique_ptr<TSpreadGridCellVx>> Column;
      Column.reserve(ARowCount);
      for (Integer R = 0; R < ARowCount; ++R) Column.emplace_back(CreateSpreadGridCell(C, R));
      FSpreadArray.push_back(std::move(Column));
    }
  }
}

TSpreadGridCellVx* TCustomSpreadGridVx::GetCell(Integer ACol, Integer ARow) {
  if (ACol < 0 || ARow < 0 || ACol >= ArrayColCount() || ARow >= ArrayRowCount())
    throw EInvalidGridOperationVx(SGridIndexOutOfRange);
  return FSpreadArray[ACol][ARow].get();
}

String TCustomSpreadGridVx::GetCellDisplayText(Integer ACol, Integer ARow) {
  // A Null value, which new and cleared cells hold, gives an empty text.
  return VarToStr(GetCell(ACol, ARow)->Value());
}

// The counts are the cells added beyond the base, not the size of the block: 1 and 2 make a block
// of 2 columns by 3 rows. With 5 columns in the array, base column 3 accepts a count of 1 (3 + 1 =
// 4) but not 2. The sums are made in Int64 so that huge counts cannot overflow past the check.
void TCustomSpreadGridVx::MergeCells(Integer BaseCellCol, Integer BaseCellRow, Integer MergeColCount,
                                     Integer MergeRowCount) {
  // The whole block is checked first, so a bad block changes nothing.
  if (MergeColCount < 0 || MergeRowCount < 0 || BaseCellCol < 0 || BaseCellRow < 0 ||
      Int64(BaseCellCol) + MergeColCount >= ArrayColCount() || Int64(BaseCellRow) + MergeRowCount >= ArrayRowCount())
    throw EInvalidGridOperationVx(SGridIndexOutOfRange);
  TSpreadGridCellVx* Base = FSpreadArray[BaseCellCol][BaseCellRow].get();
  Base->FMergeColCount = MergeColCount;
  Base->FMergeRowCount = MergeRowCount;
  for (Integer I = 0; I <= MergeColCount; ++I)
    for (Integer J = 0; J <= MergeRowCount; ++J) {
      if (I == 0 && J == 0) continue;
      TSpreadGridCellVx* C = FSpreadArray[BaseCellCol + I][BaseCellRow + J].get();
      C->FMasterMergeColOffset = I;
      C->FMasterMergeRowOffset = J;
    }
}

bool TCustomSpreadGridVx::CheckCellAreaDrawn(Integer ACol, Integer ARow) {
  return std::find(FDrawenCellArr.begin(), FDrawenCellArr.end(), TGridCoord{ACol, ARow}) != FDrawenCellArr.end();
}

void TCustomSpreadGridVx::SetCellDrawn(Integer ACol, Integer ARow) { FDrawenCellArr.push_back({ACol, ARow}); }

void TCustomSpreadGridVx::SetCellCanvasParams(Integer ACol, Integer ARow, const TRect&, TGridDrawState AState) {
  TCanvas* C = Canvas();
  TCustomStyleServices* S = StyleServices();
  C->Font()->SetColor(S->GetSystemColor(clWindowText));
  C->Brush()->SetColor(S->GetSystemColor(clMoneyGreen));
  // With 3 fixed columns of which 1 is frozen, columns 0 and 1 stay green and the window colour
  // starts at column 2; rows work alike, and both tests must hold. The current cell's colours, set
  // next, override either.
  if (ACol >= FixedColCount() - FrozenColCount() && ARow >= FixedRowCount() - FrozenRowCount())
    C->Brush()->SetColor(S->GetSystemColor(clWindow));
  if (AState.Contains(gdCurrent)) {
    C->Font()->SetColor(S->GetSystemColor(clHighlightText));
    C->Brush()->SetColor(S->GetSystemColor(AState.Contains(gdFocused) ? clHighlight : clBtnShadow));
  }
  C->Brush()->SetStyle(bsSolid);
}

void TCustomSpreadGridVx::DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) {
  SetCellCanvasParams(ACol, ARow, ARect, AState);
  Canvas()->FillRect(ARect);
  // GetCell raises outside the array, so a cell beyond it gets an empty text instead.
  const String Text = ACol < ArrayColCount() && ARow < ArrayRowCount() ? GetCellDisplayText(ACol, ARow) : String();
  Canvas()->TextRect(ARect, ARect.Left + 2, ARect.Top + 2, Text);
}

void TCustomSpreadGridVx::Paint() {
  // Must come before the inherited paint: entries left from the previous paint would make
  // DrawCellArea skip those blocks.
  FDrawenCellArr.clear();
  TCustomGridVx::Paint();
}

void TCustomSpreadGridVx::DrawCellArea(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) {
  if (CheckCellAreaDrawn(ACol, ARow)) return;
  // Cells the array does not cover (the grid grew without SetGridSize).
  if (ACol >= ArrayColCount() || ARow >= ArrayRowCount()) {
    TCustomGridVx::DrawCellArea(ACol, ARow, ARect, AState);
    return;
  }
  TSpreadGridCellVx* Cell = FSpreadArray[ACol][ARow].get();
  // Whichever cell of a block is reached first draws all of it, so the block appears even when its
  // master is not among the cells being painted.
  if (Cell->MergeColCount() > 0 || Cell->MergeRowCount() > 0)
    DrawMasterCell(ACol, ARow, ARect, AState, Cell);
  else if (Cell->MasterMergeColOffset() > 0 || Cell->MasterMergeRowOffset() > 0)
    DrawMasterForMergedCell(ACol, ARow, ARect, AState);
  else
    TCustomGridVx::DrawCellArea(ACol, ARow, ARect, AState);
}

void TCustomSpreadGridVx::DrawMasterCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState,
                                         TSpreadGridCellVx* SpreadCell) {
  // The block is cut at the grid's last column and row: a master in column 3 spanning 4 more would
  // end at 7, but in a grid of 6 columns it ends at 5.
  const Integer LastCol = std::min(ACol + SpreadCell->MergeColCount(), FullColCount() - 1);
  const Integer LastRow = std::min(ARow + SpreadCell->MergeRowCount(), FullRowCount() - 1);
  TRect B = ARect;
  for (Integer I = ACol + 1; I <= LastCol; ++I) B.Right += ColWidths(I);
  for (Integer J = ARow + 1; J <= LastRow; ++J) B.Bottom += RowHeights(J);
  bool RightLine = false, BottomLine = false;
  Integer X = ARect.Left;
  for (Integer I = ACol; I <= LastCol; ++I) {
    Integer Y = ARect.Top;
    for (Integer J = ARow; J <= LastRow; ++J) {
      TRect R(X, Y, X + ColWidths(I), Y + RowHeights(J));
      const TRect Before = R;
      // Only cells on the block's right and bottom edges ask for a border, which leaves no lines
      // inside it.
      TGridCellBorderTypesVx Borders;
      if (I == LastCol) Borders.Include(cbtRightVx);
      if (J == LastRow) Borders.Include(cbtBottomVx);
      DrawBordersForCellArea(I, J, R, AState, Borders);
      // A changed edge shows that a border line took space from R. The block then gives up one
      // pixel on that side, once however many cells drew the line, so the fill does not cover it.
      if (R.Right != Before.Right) RightLine = true;
      if (R.Bottom != Before.Bottom) BottomLine = true;
      SetCellDrawn(I, J);
      Y += RowHeights(J);
    }
    X += ColWidths(I);
  }
  if (RightLine) --B.Right;
  if (BottomLine) --B.Bottom;
  DrawCell(ACol, ARow, B, AState);
}

void TCustomSpreadGridVx::DrawMasterForMergedCell(Integer ACol, Integer ARow, const TRect& ARect,
                                                  TGridDrawState AState) {
  TSpreadGridCellVx* Cell = FSpreadArray[ACol][ARow].get();
  const Integer MasterCol = ACol - Cell->MasterMergeColOffset();
  const Integer MasterRow = ARow - Cell->MasterMergeRowOffset();
  // Walks back from this cell to the master's own rectangle, which DrawMasterCell widens again.
  // For a column offset of 2 with both columns 50 wide, a Left of 200 becomes 100.
  TRect R = ARect;
  for (Integer I = MasterCol; I < ACol; ++I) R.Left -= ColWidths(I);
  for (Integer J = MasterRow; J < ARow; ++J) R.Top -= RowHeights(J);
  R.Right = R.Left + ColWidths(MasterCol);
  R.Bottom = R.Top + RowHeights(MasterRow);
  DrawMasterCell(MasterCol, MasterRow, R, AState, FSpreadArray[MasterCol][MasterRow].get());
}

void SpreadGridsVxInitialization() { ++SpreadGridsVxStartCount; }

void SpreadGridsVxFinalization() {
  // A surplus call leaves the count at 0 rather than making it negative.
  if (SpreadGridsVxStartCount > 0) --SpreadGridsVxStartCount;
}

namespace {
struct TSpreadGridsVxUnit {
  TSpreadGridsVxUnit() { SpreadGridsVxInitialization(); }
  ~TSpreadGridsVxUnit() { SpreadGridsVxFinalization(); }
};
// Its constructor and destructor run the start-up and shut-down once with the program's static
// objects.
const TSpreadGridsVxUnit SpreadGridsVxUnit;
}  // namespace

}  // namespace vx
