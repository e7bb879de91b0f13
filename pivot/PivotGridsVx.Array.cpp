// The pivot grid array: its cells, its build from the data source's tables,
// the expansion of groups and levels, and the visible mapping.

#include <algorithm>

#include "foundation/VexorLangConsts.h"
#include "memtable/MemTableDataVx.h"
#include "pivot/PivotGridsVx.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StringList.h"
#include "platform/win/Timers.h"

namespace vx {

// Turns the data source's working tables into a sparse array of cells and maps visible grid
// positions onto it. RebuildGrid first resets to a small placeholder, then sizes the array, fills
// captions and axis keys, indexes the value records, builds the two axis trees and derives the
// visible layout; later stages read what earlier ones left, so their order is fixed. Value cells
// are made on first access, through an index keyed by physical row, which stays valid when
// subtotal rows are moved. Expanding or collapsing a node keeps the array and redoes the flat
// lists, caption states and layout. Cells hold raw pointers to tree nodes, so EmptyGridData resets
// both together.
VX_IMPLEMENT_CLASS(TPivotCellVx)

void TPivotCellVx::Clear() {
  // Gives the state a freshly made cell has. -1 in the master and flat position fields means "not
  // set", because 0 is a valid position. The captions in FillGridDataForActualRowFlds are also
  // reset this way before reuse, which drops their tree node pointers too.
  CelType = sctEmptyVx;
  Value = Variant();
  ArrayValue.clear();
  DrawDownLine = true;
  DrawRightLine = true;
  HorzAggrLevelCol = HorzAggrLevelRow = VertAggrLevelCol = VertAggrLevelRow = 0;
  RowVisible = ColVisible = Expanded = ShowValue = true;
  ShowGroupingSign = false;
  DrawFilterButton = false;
  PivotField = nullptr;
  MasterCol = MasterRow = -1;
  ColsTreeNode = RowsTreeNode = nullptr;
  VisColsGroupFlatNodePos = VisRowsGroupFlatNodePos = -1;
}

namespace {

// The stored records of a working table in their order; none for a table
// that is missing or closed.
TRecordsListVx* TableRecords(TMemTableVx* Table) {
  if (!Table || !Table->Active()) return nullptr;
  return Table->ShownMemTableData()->RecordsList();
}

Integer TableCount(TMemTableVx* Table) {
  TRecordsListVx* Recs = TableRecords(Table);
  return Recs ? Recs->Count() : 0;
}

// Reads up to Count values starting at field From. The copy stops at the end of the record, so the
// result can be shorter than Count; BindAxisTreeToBaseAxisRecs checks the size for that reason.
std::vector<Variant> RecKeys(TRecordsListVx* Recs, Integer Rec, Integer From, Integer Count) {
  const TRecDataValuesView Data = Recs->Rec(Rec)->Data();
  std::vector<Variant> Keys;
  Keys.reserve(static_cast<std::size_t>(Count));
  for (Integer I = From; I < From + Count && I < Data.Length(); ++I) Keys.push_back(Data[I]);
  return Keys;
}

// A field that is absent, empty or null reads as 0. For the level fields read through here, 0
// stands for a plain record and higher numbers for subtotals.
Integer RecInteger(TRecordsListVx* Recs, Integer Rec, Integer Field) {
  const TRecDataValuesView Data = Recs->Rec(Rec)->Data();
  if (Field >= Data.Length() || VarIsEmpty(Data[Field]) || VarIsNull(Data[Field])) return 0;
  return Data[Field].AsInteger();
}

// The result is a reference, so a field past the end of the record yields one shared empty value
// that outlives the call rather than a temporary.
const Variant& RecValue(TRecordsListVx* Recs, Integer Rec, Integer Field) {
  static const Variant Missing;
  const TRecDataValuesView Data = Recs->Rec(Rec)->Data();
  return Field < Data.Length() ? Data[Field] : Missing;
}

// Null covers a missing list, an index out of range and an entry whose object is no pivot field.
// Callers take null as "no real field on this level" and show placeholder text or skip sorting and
// binding.
TPivotFieldVx* AxisField(TStringList* Flds, Integer Index) {
  if (!Flds || Index < 0 || Index >= Flds->Count()) return nullptr;
  return dynamic_cast<TPivotFieldVx*>(Flds->Objects(Index));
}

}  // namespace

// ---------------------------------------------------------------------------
// Cells and mapping

// ---------------------------------------------------------------------------
// TPivotGridArray

void TPivotGridArray::SetSize(Integer AColCount, Integer ARowCount) {
  // Destroys the cells, so pointers handed out earlier by Cell or Find are dead after this call.
  FCells.clear();
  FColCount = std::max<Integer>(AColCount, 0);
  FRowCount = std::max<Integer>(ARowCount, 0);
  // An array with one empty dimension has no cells at all, so both counts drop to 0 and the range
  // checks need no special case.
  if (FColCount == 0 || FRowCount == 0) FColCount = FRowCount = 0;
  FRowMap.resize(static_cast<std::size_t>(FRowCount));
  for (Integer I = 0; I < FRowCount; ++I) FRowMap[static_cast<std::size_t>(I)] = I;
}

// Makes the cell on first access, so even a read allocates; use Find where that is unwanted. Null
// comes back only for a position outside the array.
TPivotCellVx* TPivotGridArray::Cell(Integer ACol, Integer ARow) {
  if (ACol < 0 || ARow < 0 || ACol >= FColCount || ARow >= FRowCount) return nullptr;
  // Cells are stored under their physical row. Moving a row therefore changes the map alone, and
  // pointers to cells stay good.
  const Integer Phys = FRowMap[static_cast<std::size_t>(ARow)];
  std::unique_ptr<TPivotCellVx>& Slot = FCells[Key(ACol, Phys)];
  if (!Slot) {
    Slot = std::make_unique<TPivotCellVx>();
    Slot->Clear();
    // The callback gets the physical row, not the logical one the caller asked for, because the
    // value index is built on the original record order.
    if (OnMakeCell) OnMakeCell(ACol, Phys, Slot.get());
  }
  return Slot.get();
}

TPivotCellVx* TPivotGridArray::Find(Integer ACol, Integer ARow) const {
  if (ACol < 0 || ARow < 0 || ACol >= FColCount || ARow >= FRowCount) return nullptr;
  auto It = FCells.find(Key(ACol, FRowMap[static_cast<std::size_t>(ARow)]));
  return It == FCells.end() ? nullptr : It->second.get();
}

// Moves one row and shifts those between by one place. With the map 0 1 2 3 4, moving row 4 to 2
// gives 0 1 4 2 3. Rows outside the range from AFrom to ATo keep their numbers, which
// MoveAggrRowBeforeData relies on while it loops.
void TPivotGridArray::MoveRow(Integer AFrom, Integer ATo) {
  if (AFrom < 0 || ATo < 0 || AFrom >= FRowCount || ATo >= FRowCount || AFrom == ATo) return;
  auto B = FRowMap.begin();
  if (ATo < AFrom)
    std::rotate(B + ATo, B + AFrom, B + AFrom + 1);
  else
    std::rotate(B + AFrom, B + AFrom + 1, B + ATo + 1);
}

// ---------------------------------------------------------------------------
// Cells and mapping

TPivotCellVx* TCustomPivotGridVx::ArrayCell(Integer ACol, Integer ARow) {
  if (TPivotCellVx* Cell = PivotGridArray.Cell(ACol, ARow)) return Cell;
  // A position outside the array yields one shared scratch cell, so callers may write without a
  // null check and the writes are lost. It is cleared on each such request; never keep the pointer
  // or store state in it.
  FNoCell.Clear();
  return &FNoCell;
}

Integer TCustomPivotGridVx::AllocatedCellCount() const { return PivotGridArray.AllocatedCount(); }

void TCustomPivotGridVx::SetPivotGridArraySize(Integer AColCount, Integer ARowCount) {
  // The index goes first: while it is inactive, MakeValueCell leaves new cells blank, so nothing
  // can read records by the old numbering during a rebuild.
  FValueIndex = TValueIndexVx();
  PivotGridArray.OnMakeCell = [this](Integer ACol, Integer APhysRow, TPivotCellVx* Cell) {
    MakeValueCell(ACol, APhysRow, Cell);
  };
  PivotGridArray.SetSize(AColCount, ARowCount);
}

void TCustomPivotGridVx::VisPivotPosToSrcArrayPos(Integer AVisCol, Integer AVisRow, Integer& ASrcCol,
                                                  Integer& ASrcRow) {
  ASrcCol = AVisCol;
  ASrcRow = AVisRow;
  // The placeholder layout has no tree nodes to map through, so visible and array positions are
  // the same there.
  if (DataSourceIsEmpty()) return;
  const Integer F = FStartDataCol;
  const Integer S = FStartDataRow;
  const Integer V = std::max<Integer>(PivotValueFieldCount(), 1);
  const Integer ColFlat = FColsAxisTree->FlatListCount();
  const Integer RowFlat = FRowsAxisTree->FlatListCount();
  if (AVisCol >= F) {
    if (AVisCol < F + ColFlat * V) {
      // Each visible column key takes V adjacent columns. With F = 2 and V = 2, visible column 5
      // belongs to flat node (5 - 2) / 2 = 1 and is its value field 3 % 2 = 1.
      TPivotAxisTreeNodeVx* Node = FColsAxisTree->FlatList((AVisCol - F) / V);
      ASrcCol = F + Node->AxisPos() + (AVisCol - F) % V;
    } else {
      // Past the keys come the grand total columns, which are the last V data columns of the
      // array, and then the spare caption columns. With F = 2, V = 2, three column records and two
      // visible keys, visible column 6 maps to 6 + 6 - 4 - 2 = 6, the first column of the last
      // record.
      ASrcCol = AVisCol + FPivotArrayDataColCount - ColFlat * V - GrandTotalColCount();
    }
  }
  if (AVisRow >= S) {
    // The row just below the flat list maps to the last array row, the grand total. With S = 3,
    // three visible rows and seven array rows, visible row 6 gives 7 + 3 + 3 - 6 - 1 = 6.
    if (AVisRow < S + RowFlat)
      ASrcRow = S + FRowsAxisTree->FlatList(AVisRow - S)->AxisPos();
    else
      ASrcRow = ArrayRowCount() + RowFlat + S - AVisRow - 1;
  }
}

TPivotCellVx* TCustomPivotGridVx::GetVisPivotGridArray(Integer ACol, Integer ARow) {
  Integer X, Y;
  VisPivotPosToSrcArrayPos(ACol, ARow, X, Y);
  return ArrayCell(X, Y);
}

// Maps the row through the sorted tree but takes the column as an array column, unlike
// GetVisPivotGridArray. Header rows, the last array row and rows beyond the flat list are used as
// they are.
TPivotCellVx* TCustomPivotGridVx::GetPivotRowSortedGridArray(Integer ACol, Integer ARow) {
  const Integer S = FStartDataRow;
  if (ARow >= S && ARow < ArrayRowCount() - 1 && !DataSourceIsEmpty() && ARow - S < FRowsAxisTree->FlatListCount())
    return ArrayCell(ACol, S + FRowsAxisTree->FlatList(ARow - S)->AxisPos());
  return ArrayCell(ACol, ARow);
}

Integer TCustomPivotGridVx::GrandTotalColCount() const {
  if (!FShowGrandTotalCols) return 0;
  // The placeholder has a single total column whatever the value fields are; with data, a grand
  // total takes one column per value field.
  if (DataSourceIsEmpty()) return 1;
  return PivotValueFieldCount();
}

Integer TCustomPivotGridVx::GrandTotalRowCount() const { return FShowGrandTotalRows ? 1 : 0; }

bool TCustomPivotGridVx::RowsCaptionExpandedState(Integer ALevel) const {
  if (ALevel < 0 || ALevel >= static_cast<Integer>(FRowsCaptionExpandedState.size())) return false;
  return FRowsCaptionExpandedState[static_cast<std::size_t>(ALevel)];
}

// ---------------------------------------------------------------------------
// Empty placeholder

void TCustomPivotGridVx::EmptyGridData() {
  // Serves two purposes: it is the clean state every rebuild starts from, and the final picture
  // when there is no data. The numbers describe a grid of 3 by 4 with one caption row, one key and
  // a total on each axis.
  FDataSortColNum = -1;
  FStartDataRow = 2;
  FStartDataCol = 1;
  FShowGrandTotalCols = true;
  FShowGrandTotalRows = true;
  FValsCapDeltaRow = 0;
  FPivotArrayDataColCount = 0;
  FPivotArrayDataRowCount = 0;
  SetPivotGridArraySize(3, 4);
  // The trees' nodes may refer to records of tables that are gone.
  for (TPivotAxisGroupingTreeVx* Tree : {FRowsAxisTree.get(), FColsAxisTree.get()})
    if (Tree) {
      Tree->Clear();
      Tree->BuildFlatList();
    }
  ArrayCell(1, 0)->CelType = sctFieldNameForColVx;
  ArrayCell(0, 1)->CelType = sctFieldNameForRowVx;
  ArrayCell(1, 1)->CelType = sctAxisValueVx;
  ArrayCell(0, 2)->CelType = sctAxisValueVx;
  TPivotCellVx* Data = ArrayCell(1, 2);
  Data->CelType = sctDataVx;
  Data->ShowValue = false;
  FVisPivotColCount = 3;
  FVisPivotColCountAffix = 0;
  FFullVisPivotColCount = 3;
  FVisPivotRowCount = 4;
  FRowsCaptionExpandedState.clear();
  // During destruction the array and trees are released above, but the control's own counts,
  // canvas and heights must not be touched any more.
  if (FDestroying) return;
  SetContraColCount(0);
  SetContraRowCount(0);
  SetFixedColCount(1);
  SetFixedRowCount(1);
  SetColCount(3);
  SetRowCount(4);
  if (HandleAllocated()) {
    Canvas()->Font()->SetSize(Font()->Size());
    const Integer H = Canvas()->TextHeight("Wg") + 4;
    TCustomGridVx::SetDefaultRowHeight(H);
    for (Integer I = 0; I < FullRowCount(); ++I) InternalSetRowHeight(I, H);
    for (Integer I = 0; I < FullColCount(); ++I) InternalSetColWidth(I, H * 3);
  }
  InvalidateGrid();
}

// ---------------------------------------------------------------------------
// Rebuild

void TCustomPivotGridVx::RebuildGrid() {
  const DWORD Start = GetTickCount();
  // Scroll position and focus are read before the reset, since EmptyGridData shrinks the grid to 3
  // by 4 and would lose them.
  const Int64 OldX = RolStartVisPosX();
  const Int64 OldY = RolStartVisPosY();
  Integer CurCol = Col();
  Integer CurRow = Row();
  EmptyGridData();
  // Leaves the placeholder on screen; the steps below read the data source's tables without
  // testing the source itself.
  if (DataSourceIsEmpty()) return;
  MakePivotGridArray();
  AggregateGridForColumns();
  // Runs before the trees are built, so that they take their axis positions from the final row
  // order.
  if (FRowAggrBeforeData) MoveAggrRowBeforeData();
  MakeRowSortingTree();
  MakeColSortingTree();
  // Needs the finished trees for their expanded counts, and must come before
  // MakeVisPivotGridArray, which copies the result into the column captions.
  SetRowsColsCaptionsExpandedState();
  MakeVisPivotGridArray();
  SetRowHeightsColumnWidths();
  CurCol = std::min(CurCol, ColCount() - 1);
  CurRow = std::min(CurRow, RowCount() - 1);
  // The lower bound is applied last and wins over the upper one. If no data cell is left, the
  // position falls outside the grid and the test below skips the focus.
  CurCol = std::max(CurCol, FixedColCount());
  CurRow = std::max(CurRow, FixedRowCount());
  if (CurCol >= 0 && CurRow >= 0 && CurCol < ColCount() && CurRow < RowCount()) FocusCell(CurCol, CurRow, true);
  SafeScrollDataTo(OldX, OldY);
  InvalidateGrid();
  if (FPivotDataSource) FPivotDataSource->LogTimeMetric("  RebuildGrid", GetTickCount() - Start);
}

void TCustomPivotGridVx::MakePivotGridArray() {
  SetPivotGridArrayVars();
  BuildGridArrayColsMeasures();
  BuildGridArrayRowsMeasures();
  BuildGridArrayValuesMeasures();
}

// Fixes the array's geometry, on which all later index arithmetic rests: R columns of row keys, V
// columns for each column record, then C spare columns; a caption row, C rows of column keys, a
// value caption row if V is at least 2, then one row per row record. With R = 2, C = 1, V = 2,
// three column records and four row records the array is 9 by 7 and data starts at column 2, row
// 3.
void TCustomPivotGridVx::SetPivotGridArrayVars() {
  const Integer R = ActualRowFldsCount();
  const Integer C = ActualColFldsCount();
  const Integer V = PivotValueFieldCount();
  const Integer Nc = TableCount(FPivotDataSource->ColsTable());
  const Integer Nr = TableCount(FPivotDataSource->RowsTable());
  // With a single value field no extra caption row is needed, as there is nothing to tell apart.
  FValsCapDeltaRow = V >= 2 ? 1 : 0;
  FStartDataCol = R;
  FStartDataRow = C + FValsCapDeltaRow + 1;
  FPivotArrayDataColCount = Nc * V;
  FPivotArrayDataRowCount = Nr;
  // Two records are one key and its grand total, which would repeat it.
  FShowGrandTotalCols = Nc > 2 && FOptions.Contains(pgoGrandTotalColumnVx);
  FShowGrandTotalRows = Nr > 2 && FOptions.Contains(pgoGrandTotalRowVx);
  // The C spare columns at the right leave room for the column field captions when there are fewer
  // data columns than column fields.
  SetPivotGridArraySize(R + Nc * V + C, C + FValsCapDeltaRow + 1 + Nr);
  // A column number from the previous array means nothing in the new one, so a rebuild always
  // falls back to sorting by keys.
  FDataSortColNum = -1;
}

// Fills the left block: captions of the row fields, then the keys of one row record per array row.
// Relies on equal key prefixes standing next to each other, since a record is compared with just
// the one before it.
void TCustomPivotGridVx::BuildGridArrayColsMeasures() {
  const Integer R = ActualRowFldsCount();
  const Integer C = ActualColFldsCount();
  const Integer D = FValsCapDeltaRow;
  TStringList* RowFlds = GetActualRowFlds();
  TMemTableVx* Table = FPivotDataSource->RowsTable();
  TPivotFieldsVx* Fields = GetSourcePivotFields();
  for (Integer I = 0; I < R; ++I) {
    for (Integer Y = 0; Y < C; ++Y) ArrayCell(I, Y)->Value = String();
    TPivotCellVx* Cap = ArrayCell(I, C + D);
    Cap->CelType = sctFieldNameForRowVx;
    Cap->PivotField = Fields ? Fields->FindFieldByName(RowFlds->Strings(I)) : nullptr;
    if (Table && Table->Active() && I < Table->FieldCount()) Cap->Value = Table->Fields()->Fields(I)->DisplayName();
    Cap->VertAggrLevelRow = R - I - 1;
    Cap->ShowValue = true;
    Cap->DrawFilterButton = Cap->PivotField != nullptr;
  }
  TRecordsListVx* Recs = TableRecords(Table);
  if (!Recs) return;
  TValueFieldsCollectionVx* Values = GetActualValueFields();
  const String Placeholder =
      Values && Values->Count() > 0 ? Values->Items(0)->DisplayDescription() : String();
  std::vector<Variant> Prev;
  std::vector<Integer> GroupStart(static_cast<std::size_t>(R), -1);
  for (Integer Rec = 0; Rec < Recs->Count(); ++Rec) {
    const std::vector<Variant> Keys = RecKeys(Recs, Rec, 0, R);
    // The field after the R keys holds the record's subtotal level: 0 for a plain record, 1 when
    // the innermost key is aggregated, and so on up to R.
    const Integer Lvl = RecInteger(Recs, Rec, R);
    const Integer Y = C + D + 1 + Rec;
    for (Integer I = 0; I < R; ++I) {
      TPivotCellVx* Cell = ArrayCell(I, Y);
      TPivotFieldVx* Field = AxisField(RowFlds, I);
      Cell->CelType = sctAxisValueVx;
      Cell->VertAggrLevelRow = Lvl;
      Cell->VertAggrLevelCol = R - I - 1;
      Cell->PivotField = Field;
      const Variant& Key = Keys[static_cast<std::size_t>(I)];
      // A key continues a group only if it and all keys to its left repeat. The same month under
      // another year starts a new group, because the prefix differs.
      const bool Continues = !Prev.empty() && VarArrayEqualLevelForDepth(Prev, Keys, I + 1) >= I + 1;
      const std::size_t Gi = static_cast<std::size_t>(I);
      if (Continues) {
        Cell->Value = Key;
        // The subtotal label goes on the innermost level that is not aggregated. With R = 3 and
        // level 1 that is column 3 - 1 - 1 = 1; column 0 stays hidden as a repeat.
        if (Lvl >= 1 && I == R - Lvl - 1) {
          Cell->ShowValue = true;
        } else {
          Cell->ShowValue = false;
          // Points a hidden repeat to the row where its group began and where the label is shown.
          Cell->MasterRow = GroupStart[Gi];
        }
        Cell->DrawDownLine = true;
        // Opens the border to the row above, so the group looks like one merged cell; its lower
        // line moves down with each added row.
        ArrayCell(I, Y - 1)->DrawDownLine = false;
      } else {
        // A level without a pivot field has no key worth showing, so it carries the description of
        // the first value field.
        Cell->Value = Field ? Key : Variant(Placeholder);
        Cell->ShowValue = true;
        // The innermost level has nothing beneath it to expand, and a subtotal row is no group of
        // its own.
        Cell->ShowGroupingSign = I < R - 1 && Lvl == 0;
        Cell->DrawDownLine = true;
        GroupStart[Gi] = Y;
        Cell->MasterRow = Y;
      }
      // The label of a subtotal spreads over the levels it aggregates.
      Cell->DrawRightLine = Lvl < 1 || I < R - Lvl - 1 || I == R - 1;
    }
    Prev = Keys;
  }
}

// The counterpart for the column axis: keys run down rows 1 to C, and each column record takes V
// adjacent columns.
void TCustomPivotGridVx::BuildGridArrayRowsMeasures() {
  const Integer R = ActualRowFldsCount();
  const Integer C = ActualColFldsCount();
  const Integer V = std::max<Integer>(PivotValueFieldCount(), 1);
  TStringList* ColFlds = GetActualColFlds();
  TMemTableVx* Table = FPivotDataSource->ColsTable();
  TPivotFieldsVx* Fields = GetSourcePivotFields();
  const bool HasColFields = FPivotDataSource->ColumnFields()->Count() > 0;
  const bool HasRowFields = FPivotDataSource->RowFields()->Count() > 0;
  FRowsCaptionExpandedState.assign(static_cast<std::size_t>(C), true);
  for (Integer I = 0; I < C; ++I) {
    TPivotCellVx* Cap = ArrayCell(R + I, 0);
    Cap->CelType = sctFieldNameForColVx;
    if (Table && Table->Active() && I < Table->FieldCount()) Cap->Value = Table->Fields()->Fields(I)->DisplayName();
    Cap->ShowValue = HasColFields;
    Cap->HorzAggrLevelCol = C - I - 1;
    Cap->PivotField = Fields ? Fields->FindFieldByName(ColFlds->Strings(I)) : nullptr;
    Cap->DrawFilterButton = Cap->PivotField != nullptr;
  }
  TRecordsListVx* Recs = TableRecords(Table);
  TValueFieldsCollectionVx* Values = GetActualValueFields();
  if (Recs) {
    const String Placeholder =
        Values && Values->Count() > 0 ? Values->Items(0)->DisplayDescription() : String();
    std::vector<Variant> Prev;
    for (Integer Rec = 0; Rec < Recs->Count(); ++Rec) {
      const std::vector<Variant> Keys = RecKeys(Recs, Rec, 0, C);
      const Integer Lvl = RecInteger(Recs, Rec, C);
      // With R = 2 and V = 2, record 1 starts at column 4 and covers columns 4 and 5.
      const Integer X = R + V * Rec;
      for (Integer I = 0; I < C; ++I) {
        TPivotCellVx* Cell = ArrayCell(X, I + 1);
        TPivotFieldVx* Field = AxisField(ColFlds, I);
        Cell->CelType = sctAxisValueVx;
        Cell->HorzAggrLevelCol = Lvl;
        Cell->HorzAggrLevelRow = C - I - 1;
        Cell->PivotField = Field;
        const Variant& Key = Keys[static_cast<std::size_t>(I)];
        const bool Continues = !Prev.empty() && VarArrayEqualLevelForDepth(Prev, Keys, I + 1) >= I + 1;
        if (Continues) {
          Cell->Value = Key;
          // A repeated key shows its text just on the label level of a subtotal. With C = 3 and
          // level 1 that is I = 1; without row fields it is not shown.
          Cell->ShowValue = Lvl >= 1 && C - Lvl == I + 1 && HasRowFields;
          Cell->DrawRightLine = true;
          // X - 1 is the last value column of the previous record; opening its right line merges
          // the two key cells.
          ArrayCell(X - 1, I + 1)->DrawRightLine = false;
        } else {
          Cell->Value = Field ? Key : Variant(Placeholder);
          Cell->ShowGroupingSign = I < C - 1 && Lvl == 0;
          Cell->ShowValue = true;
          Cell->DrawRightLine = true;
        }
        Cell->DrawDownLine = Lvl < 1 || I < C - Lvl - 1 || I == C - 1;
        for (Integer K = 0; K < V; ++K) {
          TPivotCellVx* Part = ArrayCell(X + K, I + 1);
          // With grand totals switched off the total record keeps its columns in the array and
          // they are only marked invisible, so the column arithmetic does not change.
          if (Lvl == C && !FShowGrandTotalCols) Part->ColVisible = false;
          if (K > 0) {
            Part->Value = Cell->Value;
            Part->DrawDownLine = Cell->DrawDownLine;
          }
          // Removes the lines inside the V columns of one key, so that they read as one wide cell.
          if (K < V - 1) Part->DrawRightLine = false;
        }
      }
      Prev = Keys;
    }
  }
  // The value captions; with one value field that row holds the first
  // value cells instead.
  for (Integer J = 0; FValsCapDeltaRow == 1 && J < FPivotArrayDataColCount; ++J) {
    // Captions repeat every V columns: with V = 2, columns R, R + 2 and R + 4 name the first value
    // field.
    TPivotCellVx* Cap = ArrayCell(R + J, C + 1);
    Cap->CelType = sctValuesColCaptionVx;
    if (Values && Values->Count() > 0) Cap->Value = Values->Items(J % V)->PivotFieldName();
  }
  const Integer Affix = R + FPivotArrayDataColCount;
  for (Integer I = 0; I < C; ++I)
    for (Integer Y = 1; Y < C; ++Y) ArrayCell(Affix + I, Y)->DrawDownLine = false;
}

namespace {

// Compares Count key fields that may start at different offsets in the two records. A field beyond
// the end of its record counts as an empty value, so short records need no separate check.
bool SameKeys(const TRecDataValuesView& A, Integer AFrom, const TRecDataValuesView& B, Integer BFrom, Integer Count) {
  for (Integer I = 0; I < Count; ++I) {
    const Integer IA = AFrom + I, IB = BFrom + I;
    const Variant Missing;
    const Variant& VA = IA < A.Length() ? A[IA] : Missing;
    const Variant& VB = IB < B.Length() ? B[IB] : Missing;
    if (VarForceCompareValue(VA, VB) != vrEqual) return false;
  }
  return true;
}

}  // namespace

// The value cells are not made here: one parallel walk of the result table
// with the row and column tables records which result record holds each
// pair, and a value cell reads it when it is first asked for.
void TCustomPivotGridVx::BuildGridArrayValuesMeasures() {
  // The walk needs the result table ordered by row record and, within a row, by column record,
  // because neither position ever steps back. In exchange it costs a single pass instead of a
  // lookup per pair.
  const Integer R = ActualRowFldsCount();
  const Integer C = ActualColFldsCount();
  TRecordsListVx* Result = TableRecords(FPivotDataSource->ResultAggrTable());
  TRecordsListVx* Rows = TableRecords(FPivotDataSource->RowsTable());
  TRecordsListVx* Cols = TableRecords(FPivotDataSource->ColsTable());
  if (!Rows || !Cols) return;
  TValueIndexVx& X = FValueIndex;
  X.RowLevels.resize(static_cast<std::size_t>(Rows->Count()));
  for (Integer Rec = 0; Rec < Rows->Count(); ++Rec) X.RowLevels[static_cast<std::size_t>(Rec)] = RecInteger(Rows, Rec, R);
  X.ColLevels.resize(static_cast<std::size_t>(Cols->Count()));
  for (Integer J = 0; J < Cols->Count(); ++J) X.ColLevels[static_cast<std::size_t>(J)] = RecInteger(Cols, J, C);
  // One entry more than there are rows, so that row Rec owns the result records from entry Rec up
  // to, not including, entry Rec + 1, the last row included.
  X.RowResultStart.assign(static_cast<std::size_t>(Rows->Count()) + 1, 0);
  const Integer N = Result ? Result->Count() : 0;
  X.ResultCol.assign(static_cast<std::size_t>(N), -1);
  X.Active = true;
  Integer T = 0;
  for (Integer Rec = 0; Rec < Rows->Count(); ++Rec) {
    // A row without results gets the same start as the next one, which makes its range empty.
    X.RowResultStart[static_cast<std::size_t>(Rec)] = T;
    const TRecDataValuesView RowRec = Rows->Rec(Rec)->Data();
    Integer J = 0;
    while (T < N && SameKeys(Result->Rec(T)->Data(), 0, RowRec, 0, R)) {
      const TRecDataValuesView Res = Result->Rec(T)->Data();
      while (J < Cols->Count() && !SameKeys(Res, R, Cols->Rec(J)->Data(), 0, C)) ++J;
      if (J >= Cols->Count()) break;
      // J grows within a row, so its stretch is ascending and MakeValueCell can search it by
      // halving. If row 0 has values in columns 0 and 2, the entries are 0, 2 and row 1 starts at
      // 2.
      X.ResultCol[static_cast<std::size_t>(T)] = J;
      ++T;
      ++J;
    }
  }
  X.RowResultStart[static_cast<std::size_t>(Rows->Count())] = T;
}

// Fills a cell on demand from the index. It is called for every new cell, headers included, so
// positions outside the value block return with the cell as it was.
void TCustomPivotGridVx::MakeValueCell(Integer ACol, Integer APhysRow, TPivotCellVx* Cell) {
  const TValueIndexVx& X = FValueIndex;
  if (!X.Active || !FPivotDataSource) return;
  const Integer R = FStartDataCol;
  const Integer V = PivotValueFieldCount();
  if (V <= 0 || ACol < R || ACol >= R + FPivotArrayDataColCount || APhysRow < FStartDataRow) return;
  // The physical row gives the record number directly, even after subtotal rows were moved in
  // front of their data.
  const Integer Rec = APhysRow - FStartDataRow;
  if (Rec >= static_cast<Integer>(X.RowLevels.size())) return;
  const Integer J = (ACol - R) / V;
  const Integer K = (ACol - R) % V;
  const Integer C = ActualColFldsCount();
  const Integer RowLvl = X.RowLevels[static_cast<std::size_t>(Rec)];
  const Integer ColLvl = X.ColLevels[static_cast<std::size_t>(J)];
  Cell->ShowValue = true;
  Cell->DrawDownLine = Cell->DrawRightLine = true;
  // The key must be formed just as AggregateGridForColumnsLevel forms it. With four row records,
  // column record 2 and row record 1 give 2 * 4 + 1 = 9.
  Cell->RowVisible = Cell->ColVisible = true;
  // A column subtotal from the transposed table.
  auto Sub = X.TransOf.find(static_cast<UInt64>(J) * X.RowLevels.size() + static_cast<UInt64>(Rec));
  if (Sub != X.TransOf.end()) {
    TRecordsListVx* Trans = TableRecords(FPivotDataSource->TransResultAggrTable());
    Cell->CelType = RowLvl != 0 ? sctHorzAggregateData : ColLvl != 0 ? sctVertAggregateData : sctDataVx;
    // The R + C key fields come first in both tables, though in a different order, so the value
    // fields start at the same offset in either.
    Cell->Value = RecValue(Trans, Sub->second, R + C + K);
    return;
  }
  const auto First = X.ResultCol.begin() + X.RowResultStart[static_cast<std::size_t>(Rec)];
  const auto Last = X.ResultCol.begin() + X.RowResultStart[static_cast<std::size_t>(Rec) + 1];
  // Finds the first column number not below J. With entries 0, 2 and J = 1 it stops at 2, which
  // differs, so the pair has no record.
  const auto It = std::lower_bound(First, Last, J);
  if (It != Last && *It == J) {
    TRecordsListVx* Result = TableRecords(FPivotDataSource->ResultAggrTable());
    Cell->CelType = ColLvl != 0 ? sctHorzAggregateData : RowLvl != 0 ? sctVertAggregateData : sctDataVx;
    Cell->Value = RecValue(Result, static_cast<Integer>(It - X.ResultCol.begin()), R + C + K);
  } else {
    Cell->CelType = RowLvl != 0 ? sctVertAggregateData : ColLvl != 0 ? sctHorzAggregateData : sctDataVx;
    // A pair without a record becomes Null, in contrast to the empty value of a cell that was
    // never filled.
    Cell->Value = Null();
  }
}

// Maps column subtotals to records of the transposed table, going from the outermost level down to
// 1. FTransPos is shared by all levels and moves forward only, so the table must hold its levels
// in this falling order.
void TCustomPivotGridVx::AggregateGridForColumns() {
  TMemTableVx* TransTable = FPivotDataSource->TransResultAggrTable();
  TRecordsListVx* Trans = TableRecords(TransTable);
  if (!Trans || Trans->Count() == 0 || FPivotDataSource->DataIsEmpty()) return;
  if (TableCount(FPivotDataSource->BaseTable()) == 0) return;
  FTransPos = 0;
  for (Integer Level = ActualColFldsCount(); Level >= 1; --Level) {
    if (FTransPos >= Trans->Count()) break;
    AggregateGridForColumnsLevel(Level);
  }
}

// Takes up the records of one level from FTransPos on. A record is passed only when it has been
// matched to a column and a row; one left over stops the walk there.
void TCustomPivotGridVx::AggregateGridForColumnsLevel(Integer Level) {
  const Integer R = ActualRowFldsCount();
  const Integer C = ActualColFldsCount();
  const Integer V = PivotValueFieldCount();
  TRecordsListVx* Trans = TableRecords(FPivotDataSource->TransResultAggrTable());
  TRecordsListVx* Rows = TableRecords(FPivotDataSource->RowsTable());
  TRecordsListVx* Cols = TableRecords(FPivotDataSource->ColsTable());
  // The level is the second field after the values: with R = 2, C = 1 and V = 2 it is field 6.
  const Integer LevelField = R + C + V + 1;
  const Integer Found = RecInteger(Trans, FTransPos, LevelField);
  // The walk is out of step with the table, either by a missing level or by records the previous
  // level left behind. Going on would attach totals to the wrong cells.
  if (Found != Level)
    throw EPivotGridVx(String(SPivotGridAggrLevelErrorVx) + IntToStr(Found) + ": i=" + IntToStr(Level));
  if (!Rows || !Cols || Cols->Count() < 2) return;
  const UInt64 RowCount = static_cast<UInt64>(Rows->Count());
  // The last column record, the grand total, is left out.
  for (Integer J = 0; J < Cols->Count() - 1; ++J) {
    const TRecDataValuesView ColRec = Cols->Rec(J)->Data();
    // The transposed table runs by column keys: a pair of this column is
    // met only while the current record has its keys.
    if (FTransPos >= Trans->Count() || RecInteger(Trans, FTransPos, LevelField) != Level) return;
    if (!SameKeys(Trans->Rec(FTransPos)->Data(), 0, ColRec, 0, C)) continue;
    for (Integer Rec = 0; Rec < Rows->Count(); ++Rec) {
      if (FTransPos >= Trans->Count() || RecInteger(Trans, FTransPos, LevelField) != Level) return;
      const TRecDataValuesView TransRec = Trans->Rec(FTransPos)->Data();
      if (!SameKeys(TransRec, 0, ColRec, 0, C)) break;
      // Column keys come first in the transposed table, so the row keys start at field C.
      if (!SameKeys(TransRec, C, Rows->Rec(Rec)->Data(), 0, R)) continue;
      FValueIndex.TransOf[static_cast<UInt64>(J) * RowCount + static_cast<UInt64>(Rec)] = FTransPos;
      ++FTransPos;
    }
  }
}

// Moves subtotal rows from below their group to its head. The last row, the grand total, stays in
// place.
void TCustomPivotGridVx::MoveAggrRowBeforeData() {
  const Integer R = ActualRowFldsCount();
  const Integer S = FStartDataRow;
  const Integer Rows = ArrayRowCount();
  if (R < 1) return;
  // For each level, the row where its open group begins, or -1 once the group has been closed by
  // its subtotal. All levels open at the first data row; entry 0 is not used.
  std::vector<Integer> GroupStart(static_cast<std::size_t>(R + 1), S);
  for (Integer J = S; J < Rows - 1; ++J) {
    const Integer D = ArrayCell(0, J)->VertAggrLevelRow;
    if (D < 1) {
      // A plain row opens a new group on every level that was closed before it. Levels still open
      // keep their earlier start.
      for (Integer L = 1; L <= R; ++L)
        if (GroupStart[static_cast<std::size_t>(L)] == -1) GroupStart[static_cast<std::size_t>(L)] = J;
      continue;
    }
    if (D > R) continue;
    const Integer Start = GroupStart[static_cast<std::size_t>(D)];
    if (Start < 0) continue;
    const Integer LabelCol = R - D - 1;
    if (LabelCol >= 0) {
      // The borders are set before the move, while rows still have their old numbers: the subtotal
      // joins the group below it, and row J - 1, soon the last of the group, gets the closing
      // line.
      ArrayCell(LabelCol, J)->DrawDownLine = false;
      ArrayCell(LabelCol, J - 1)->DrawDownLine = true;
      // Subtotals of the lower levels already moved to the head of this group, so its first plain
      // row is at Start + D - 1. With D = 2 that is Start + 1. Its label would repeat the one on
      // the subtotal above.
      if (Start + D - 1 < J) ArrayCell(LabelCol, Start + D - 1)->ShowValue = false;
    }
    // The rotation touches rows Start to J only, so rows still to be visited keep their numbers.
    PivotGridArray.MoveRow(J, Start);
    GroupStart[static_cast<std::size_t>(D)] = -1;
  }
}

// ---------------------------------------------------------------------------
// Sorting trees

void TCustomPivotGridVx::MakeRowSortingTree() {
  // Key value states are bound while the nodes are still in key order; sorting comes last because
  // it may reverse a level, and the merge in BindNodesListToPivotKeyValueState could not follow
  // that.
  FRowsAxisTree->BuildTree();
  BindAxisTreeToPivotKeyValueStates(FRowsAxisTree.get());
  FRowsAxisTree->UpdateExpandedState();
  FRowsAxisTree->SetGridArrayAxisNums();
  ResortRowSortingTree();
}

void TCustomPivotGridVx::MakeColSortingTree() {
  FColsAxisTree->BuildTree();
  FColsAxisTree->BeginUpdate();
  {
    // Binding may throw, and the guard still ends the update then.
    TScopeGuard Cleanup([&] { FColsAxisTree->EndUpdate(); });
    BindAxisTreeToBaseAxisRecs();
  }
  BindAxisTreeToPivotKeyValueStates(FColsAxisTree.get());
  FColsAxisTree->UpdateExpandedState();
  FColsAxisTree->SetGridArrayAxisNums();
  ResortColSortingTree();
}

// Links column nodes to base column records in one forward pass: a record is passed for good once
// compared and unequal, or bound, so it serves at most one node.
void TCustomPivotGridVx::BindAxisTreeToBaseAxisRecs() {
  TRecordsListVx* Base = TableRecords(FPivotDataSource->BaseColsTable());
  if (!Base) return;
  const Integer C = ActualColFldsCount();
  Integer Rec = 0;
  std::vector<TPivotAxisTreeNodeVx*> Nodes;
  FColsAxisTree->ForAllNode([&](TPivotAxisTreeNodeVx* Node, TObject*) { Nodes.push_back(Node); }, nullptr, false,
                            true);
  for (TPivotAxisTreeNodeVx* Node : Nodes) {
    Node->SetRefBaseAxisTableRec(nullptr);
    std::vector<Variant> Key = Node->KeyValue();
    // Nodes above the innermost level have shorter keys; filling them up with empty values lets
    // them be compared with records of full length.
    Key.resize(static_cast<std::size_t>(C));
    while (Rec < Base->Count()) {
      const std::vector<Variant> RecKey = RecKeys(Base, Rec, 0, C);
      if (RecKey.size() != Key.size()) throw EPivotGridVx(SPivotGridBindBaseColsErrorVx);
      const TVariantRelationship Rel = VarArrayForceCompareValue(Key, RecKey);
      // Not equal here means the keys have no order between them, not that one is smaller, so the
      // forward pass cannot decide which side to advance.
      if (Rel == vrNotEqual) throw EPivotGridVx(SPivotGridBindBaseColsErrorVx);
      if (Rel == vrEqual) {
        // Nodes that no key value state binds start expanded; the stored
        // width does not decide it.
        Node->SetRefBaseAxisTableRec(Base->Rec(Rec));
        ++Rec;
        break;
      }
      ++Rec;
    }
  }
}

void TCustomPivotGridVx::BindAxisTreeToPivotKeyValueStates(TPivotAxisGroupingTreeVx* Tree) {
  // The root is bound by its own call, for the children of the outermost field; the walk then
  // handles the nodes beneath it.
  BindNodesListToPivotKeyValueState(Tree->Root());
  Tree->ForAllNode([this](TPivotAxisTreeNodeVx* Node, TObject*) { BindNodesListToPivotKeyValueState(Node); },
                   nullptr, false, true);
}

// Merges the children of a node with the stored states of their field, both in rising key order.
// Children 1, 3 and states 1, 2, 3: 1 binds, state 2 is skipped, 3 binds.
void TCustomPivotGridVx::BindNodesListToPivotKeyValueState(TPivotAxisTreeNodeVx* Node) {
  if (!Node || Node->Count() == 0) return;
  TPivotAxisGroupingTreeVx* Tree = Node->Owner();
  const Integer Level = Node->Level();
  TPivotFieldVx* Field = AxisField(Tree->ActualAxisFlds(), Level);
  // Cleared before anything else, so a child without a stored state holds null and not a state
  // from an earlier binding.
  for (Integer I = 0; I < Node->Count(); ++I) Node->Items(I)->SetPivotKeyValueState(nullptr);
  if (!Field) return;
  TPivotKeyValueStatesVx* States = Field->KeyValueStates();
  Integer S = 0;
  for (Integer I = 0; I < Node->Count() && S < States->Count();) {
    TPivotAxisTreeNodeVx* Child = Node->Items(I);
    const Variant Key = Level < static_cast<Integer>(Child->KeyValue().size())
                            ? Child->KeyValue()[static_cast<std::size_t>(Level)]
                            : Variant();
    TVariantRelationship Rel;
    try {
      Rel = DBVarCompareValue(Key, States->Items(S)->KeyValue());
    } catch (const Exception&) {
      // Values that cannot be compared are treated like those without an order, and both end in
      // the same binding error.
      Rel = vrNotEqual;
    }
    if (Rel == vrNotEqual) throw EPivotGridVx(SPivotGridBindNodesErrorVx);
    if (Rel == vrEqual) {
      Child->SetPivotKeyValueState(States->Items(S));
      ++I;
      ++S;
    } else if (Rel == vrLessThan) {
      // The key has no state; the child stays unbound and the same state is tried with the next
      // child.
      ++I;
    } else {
      ++S;
    }
  }
}

// Sorts either level by level on the keys, each with its own field's order, or by the values of
// one data column. Then positions and the flat list are renewed, as the visible mapping reads rows
// from that list.
void TCustomPivotGridVx::ResortRowSortingTree() {
  TStringList* Flds = GetActualRowFlds();
  if (FDataSortColNum == -1) {
    if (AxisField(Flds, 0)) {
      for (Integer I = 0; I < ActualRowFldsCount(); ++I)
        if (TPivotFieldVx* Field = AxisField(Flds, I)) FRowsAxisTree->SortData(I + 1, I, Field->SortOrder());
    }
  } else {
    FRowsAxisTree->SortData(-1, FDataSortColNum, FDataSortSortOrder);
  }
  FRowsAxisTree->SetVisArrayGridNums();
  FRowsAxisTree->BuildFlatList();
  HideRepeatedGroupLabels();
}

// With subtotals in front, an expanded group has its label on the subtotal row, and the first
// child's row would repeat it. Must run after SetVisArrayGridNums: SetAxisCellGroupState writes
// the same two flags and could show the label again.
void TCustomPivotGridVx::HideRepeatedGroupLabels() {
  if (!FRowAggrBeforeData) return;
  const Integer S = FStartDataRow;
  FRowsAxisTree->ForAllNode(
      [&](TPivotAxisTreeNodeVx* Node, TObject*) {
        if (!Node->Expanded() || Node->Count() == 0) return;
        // Levels count from 1 for the outermost group and columns from 0, hence the - 1.
        TPivotCellVx* First = ArrayCell(Node->Level() - 1, S + Node->Items(0)->AxisPos());
        First->ShowValue = false;
        First->ShowGroupingSign = false;
      },
      nullptr, true, false);
}

void TCustomPivotGridVx::ResortColSortingTree() {
  FColsAxisTree->SetVisArrayGridNums();
  FColsAxisTree->BuildFlatList();
}

void TCustomPivotGridVx::SetRowsColsCaptionsExpandedState() {
  SetRowsCaptionsExpandedState();
  SetColsCaptionsExpandedState();
}

void TCustomPivotGridVx::SetRowsCaptionsExpandedState() {
  const Integer R = ActualRowFldsCount();
  const Integer Y = ActualColFldsCount() + FValsCapDeltaRow;
  // The sign on a row caption shows expanded as long as at least one node of that level is.
  for (Integer I = 0; I < R; ++I) ArrayCell(I, Y)->Expanded = FRowsAxisTree->GetExpandedCounts(I + 1) > 0;
}

void TCustomPivotGridVx::SetColsCaptionsExpandedState() {
  const Integer C = ActualColFldsCount();
  // Kept beside the cells, because the column captions are cleared and written anew with each
  // layout; RowsCaptionExpandedState gives the value back then.
  FRowsCaptionExpandedState.assign(static_cast<std::size_t>(C), true);
  for (Integer I = 0; I < C; ++I)
    FRowsCaptionExpandedState[static_cast<std::size_t>(I)] = FColsAxisTree->GetExpandedCounts(I + 1) > 0;
}

// ---------------------------------------------------------------------------
// Visible layout

void TCustomPivotGridVx::MakeVisPivotGridArray() {
  if (DataSourceIsEmpty()) return;
  const Integer C = ActualColFldsCount();
  const Integer V = std::max<Integer>(PivotValueFieldCount(), 1);
  // Counts come from the flat lists, so those must be current before this call.
  FVisPivotRowCount = FRowsAxisTree->FlatListCount() + FStartDataRow + GrandTotalRowCount();
  FVisPivotColCount = FColsAxisTree->FlatListCount() * V + FStartDataCol + GrandTotalColCount();
  // Each column field needs a column for its caption. With three column fields and two visible
  // data columns, one spare column is added.
  if (C > 0 && FVisPivotColCount - FStartDataCol < C)
    FVisPivotColCountAffix = C + FStartDataCol - FVisPivotColCount;
  else
    FVisPivotColCountAffix = 0;
  FFullVisPivotColCount = FVisPivotColCount + FVisPivotColCountAffix;
  FillGridDataForActualRowFlds();
}

void TCustomPivotGridVx::FillGridDataForActualRowFlds() {
  const Integer R = ActualRowFldsCount();
  const Integer C = ActualColFldsCount();
  TStringList* ColFlds = GetActualColFlds();
  TMemTableVx* Table = FPivotDataSource->ColsTable();
  TPivotFieldsVx* Fields = GetSourcePivotFields();
  const bool HasColFields = FPivotDataSource->ColumnFields()->Count() > 0;
  if (C > 0) {
    // The captions stand at visible positions, whichever column keys the
    // mapping shows beneath them.
    for (Integer X = R + C; X < FVisPivotColCount; ++X) {
      // Captions were also written at fixed array columns, and after sorting or collapsing the
      // mapping may show such a cell further right, where the caption would appear twice.
      TPivotCellVx* Cell = GetVisPivotGridArray(X, 0);
      if (Cell->CelType == sctFieldNameForColVx) Cell->Clear();
    }
    for (Integer I = 0; I < C; ++I) {
      TPivotCellVx* Cap = GetVisPivotGridArray(R + I, 0);
      // The mapping may now show another array cell at this place, so the caption is written in
      // full instead of relying on what the build put there.
      Cap->Clear();
      Cap->CelType = sctFieldNameForColVx;
      if (Table && Table->Active() && I < Table->FieldCount()) Cap->Value = Table->Fields()->Fields(I)->DisplayName();
      Cap->ShowValue = HasColFields;
      Cap->HorzAggrLevelCol = C - I - 1;
      Cap->PivotField = Fields ? Fields->FindFieldByName(ColFlds->Strings(I)) : nullptr;
      Cap->DrawFilterButton = Cap->PivotField != nullptr;
      Cap->Expanded = RowsCaptionExpandedState(I);
    }
  } else {
    TPivotCellVx* Cap = ArrayCell(1, 0);
    Cap->Clear();
    Cap->CelType = sctFieldNameForColVx;
  }
}

// ---------------------------------------------------------------------------
// Expansion

void TCustomPivotGridVx::SetColLevelExpanded(Integer AColLevel, bool IsExpanded, const std::vector<Variant>&) {
  if (DataSourceIsEmpty()) return;
  // The level counts from the innermost one. With three row fields, 2 addresses tree level 1, the
  // outermost. Despite the name it is the rows tree that changes.
  FRowsAxisTree->SetLevelExpanded(ActualRowFldsCount() - AColLevel, IsExpanded);
}

void TCustomPivotGridVx::SetRowLevelExpanded(Integer ARowLevel, bool IsExpanded, const std::vector<Variant>&) {
  if (DataSourceIsEmpty()) return;
  const Integer C = ActualColFldsCount();
  // The same reversed count for the columns tree: with C = 3, level 2 is caption 0 and tree level
  // 1.
  const Integer Level = C - ARowLevel - 1;
  if (Level >= 0 && Level < static_cast<Integer>(FRowsCaptionExpandedState.size()))
    FRowsCaptionExpandedState[static_cast<std::size_t>(Level)] = IsExpanded;
  FColsAxisTree->SetLevelExpanded(C - ARowLevel, IsExpanded);
}

// The change goes into the field's key value state rather than the node, so it survives the next
// rebuild, which makes new nodes and binds them to these states. A cell without a node or state is
// ignored.
void TCustomPivotGridVx::SetAxisRowExpandedState(TPivotCellVx* Cell, bool Expanded) {
  if (!Cell || !Cell->RowsTreeNode || !Cell->RowsTreeNode->PivotKeyValueState()) return;
  Cell->RowsTreeNode->PivotKeyValueState()->SetExpanded(Expanded);
  FRowsAxisTree->UpdateExpandedState();
  RowExpandedChanged(Cell->RowsTreeNode);
}

void TCustomPivotGridVx::SetAxisColExpandedState(TPivotCellVx* Cell, bool Expanded) {
  if (!Cell || !Cell->ColsTreeNode || !Cell->ColsTreeNode->PivotKeyValueState()) return;
  Cell->ColsTreeNode->PivotKeyValueState()->SetExpanded(Expanded);
  FColsAxisTree->UpdateExpandedState();
  ColExpandedChanged(Cell->ColsTreeNode);
}

void TCustomPivotGridVx::RowExpandedChanged(TPivotAxisTreeNodeVx*) { AxisExpandedChanged(padVerticalVx); }

void TCustomPivotGridVx::ColExpandedChanged(TPivotAxisTreeNodeVx*) { AxisExpandedChanged(padHorizontalVx); }

// Renews what depends on expansion without building the array again. The flat list comes first,
// since the label hiding, the visible counts and the sizes rest on it.
void TCustomPivotGridVx::AxisExpandedChanged(TPivotAxisDirectionVx AAxisDir) {
  if (DataSourceIsEmpty()) return;
  TPivotAxisGroupingTreeVx* Tree = AAxisDir == padVerticalVx ? FRowsAxisTree.get() : FColsAxisTree.get();
  Tree->SetVisArrayGridNums();
  Tree->BuildFlatList();
  if (AAxisDir == padVerticalVx) HideRepeatedGroupLabels();
  if (AAxisDir == padVerticalVx)
    SetRowsCaptionsExpandedState();
  else
    SetColsCaptionsExpandedState();
  MakeVisPivotGridArray();
  SetRowHeightsColumnWidths();
  GridLayoutChanged();
  InvalidateGrid();
}

// ---------------------------------------------------------------------------
// What the axis trees read and write

TDataSet* TCustomPivotGridVx::PivotAxisTable(TPivotAxisDirectionVx AAxisDir) const {
  if (!FPivotDataSource) return nullptr;
  return AAxisDir == padVerticalVx ? static_cast<TDataSet*>(FPivotDataSource->RowsTable())
                                   : static_cast<TDataSet*>(FPivotDataSource->ColsTable());
}

TStringList* TCustomPivotGridVx::PivotActualAxisFlds(TPivotAxisDirectionVx AAxisDir) const {
  return AAxisDir == padVerticalVx ? GetActualRowFlds() : GetActualColFlds();
}

Integer TCustomPivotGridVx::PivotValueFieldCount() const {
  TValueFieldsCollectionVx* Values = GetActualValueFields();
  return Values ? Values->Count() : 0;
}

void TCustomPivotGridVx::SetAxisCellTreeNode(TPivotAxisDirectionVx AAxisDir, Integer ACol, Integer ARow,
                                             TPivotAxisTreeNodeVx* ANode) {
  TPivotCellVx* Cell = ArrayCell(ACol, ARow);
  // Ignores positions outside the array; otherwise the shared scratch cell would keep a pointer to
  // a tree node.
  if (Cell == &FNoCell) return;
  if (AAxisDir == padVerticalVx)
    Cell->RowsTreeNode = ANode;
  else
    Cell->ColsTreeNode = ANode;
}

void TCustomPivotGridVx::SetAxisCellGroupState(TPivotAxisDirectionVx AAxisDir, Integer ACol, Integer ARow,
                                               Integer AFlatNodePos, bool AShowGroupingSign, bool AShowValue) {
  TPivotCellVx* Cell = ArrayCell(ACol, ARow);
  if (Cell == &FNoCell) return;
  if (AAxisDir == padVerticalVx)
    Cell->VisRowsGroupFlatNodePos = AFlatNodePos;
  else
    Cell->VisColsGroupFlatNodePos = AFlatNodePos;
  // Both axes share these two flags, while the flat positions are kept apart for each axis.
  Cell->ShowGroupingSign = AShowGroupingSign;
  Cell->ShowValue = AShowValue;
}

// Reads a value without allocating a cell, so that sorting by a data column does not fill the
// sparse array with cells nobody looks at.
Variant TCustomPivotGridVx::AxisCellValue(Integer ACol, Integer ARow) const {
  if (const TPivotCellVx* Cell = PivotGridArray.Find(ACol, ARow)) return Cell->Value;
  if (ACol < 0 || ARow < 0 || ACol >= ArrayColCount() || ARow >= ArrayRowCount()) return Variant();
  // A value cell not made yet: read its value without keeping a cell.
  TPivotCellVx Probe;
  Probe.Clear();
  // The cast is needed for a const read; MakeValueCell writes just to the local probe. It expects
  // a physical row, so the logical one is translated first.
  const_cast<TCustomPivotGridVx*>(this)->MakeValueCell(ACol, PivotGridArray.PhysicalRow(ARow), &Probe);
  return Probe.Value;
}

}  // namespace vx
