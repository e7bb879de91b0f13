// The workbook model: file object, workbook, worksheets, cells, columns, rows
// and print parameters.

#include "xlsx/XlsMemFilesVx.h"

#include <new>

#include "platform/db/SqlTimSt.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Forms.h"

namespace vx {

// Holds a workbook in memory and frees it along one ownership chain: the file object owns the
// workbook, the workbook its worksheets and style registry, and a worksheet its cells, columns,
// rows and print parameters. Saving and loading are handed to two registered procedures, which
// must be in place before the call. GetCell is where cells come into being: it grows the slot
// arrays, takes storage from the worksheet's pool, starts the cell with a style from the
// workbook's registry and keeps the used area current. Cells point into that registry without
// owning anything there, so the workbook must outlive any use of their styles.
VX_IMPLEMENT_CLASS(TXlsMemFileVx)
VX_IMPLEMENT_CLASS(TXlsWorkbookVx)
VX_IMPLEMENT_CLASS(TXlsWorksheetVx)
VX_IMPLEMENT_CLASS(TXlsFileColumnVx)
VX_IMPLEMENT_CLASS(TXlsFileColumnsVx)
VX_IMPLEMENT_CLASS(TXlsFileRowVx)
VX_IMPLEMENT_CLASS(TXlsFileRowsVx)
VX_IMPLEMENT_CLASS(TXlsFileCellMergeRangeVx)
VX_IMPLEMENT_CLASS(TXlsFileCellVx)
VX_IMPLEMENT_CLASS(TXlsFileWorksheetDimensionVx)
VX_IMPLEMENT_CLASS(TXlsFileWorksheetCellsRectVx)
VX_IMPLEMENT_CLASS(TXlsFileWorksheetPrintPageMarginsVx)
VX_IMPLEMENT_CLASS(TXlsFileWorksheetPrintParamsVx)

namespace {

// Registered by the writer's and the reader's units; plain pointers, so they
// need no construction order.
TXlsMemFileIOProcVx GXlsMemFileWriter = nullptr;
TXlsMemFileIOProcVx GXlsMemFileReader = nullptr;

// Worksheet names that spreadsheet programs refuse or repair.
bool IsValidWorksheetName(const String& Name) {
  // Both tests guard what follows: front() and back() need a non-empty string, and the decoding
  // loop needs well-formed UTF-8.
  if (Name.empty() || !IsValidUtf8(Name)) return false;
  if (Name.front() == '\'' || Name.back() == '\'') return false;
  // The file format's limit counts UTF-16 units.
  if (static_cast<Integer>(Utf8ToUtf16(Name).size()) > XlsFileMaxWorksheetNameLengthVx) return false;
  std::size_t Offset = 0;
  while (Offset < Name.size()) {
    // Whole code points are compared, not bytes. The letter É is stored as C3 89, and a byte-wise
    // test would take 89 for a control character in the range 7F to 9F.
    const Char C = Utf8NextCodePoint(Name, Offset);
    if (C < 0x20 || (C >= 0x7F && C <= 0x9F)) return false;
    switch (C) {
      case ':': case '\\': case '/': case '?': case '*': case '[': case ']':
        return false;
      default:
        break;
    }
  }
  return true;
}

}  // namespace

// The previous procedure is returned, so a caller can put it back later.
TXlsMemFileIOProcVx RegisterXlsMemFileWriterVx(TXlsMemFileIOProcVx Proc) {
  return std::exchange(GXlsMemFileWriter, Proc);
}

TXlsMemFileIOProcVx RegisterXlsMemFileReaderVx(TXlsMemFileIOProcVx Proc) {
  return std::exchange(GXlsMemFileReader, Proc);
}

TXlsMemFileIOProcVx XlsMemFileWriterVx() { return GXlsMemFileWriter; }
TXlsMemFileIOProcVx XlsMemFileReaderVx() { return GXlsMemFileReader; }

// ---------------------------------------------------------------------------
// TXlsMemFileVx

TXlsMemFileVx::TXlsMemFileVx() : FWorkbook(std::make_unique<TXlsWorkbookVx>()) {}

// Defined here because the header only forward-declares TXlsWorkbookVx ahead of this class, and
// unique_ptr needs the complete type to delete it.
TXlsMemFileVx::~TXlsMemFileVx() = default;

void TXlsMemFileVx::SaveToFile(const String& FileName) {
  if (!GXlsMemFileWriter) throw Exception("TXlsMemFileVx.SaveToFile: no XLSX writer is registered");
  GXlsMemFileWriter(this, FileName);
}

void TXlsMemFileVx::LoadFromFile(const String& FileName) {
  if (!GXlsMemFileReader) throw Exception("TXlsMemFileVx.LoadFromFile: no XLSX reader is registered");
  GXlsMemFileReader(this, FileName);
}

// Each delete runs the worksheet's destructor, which calls RemoveWorksheet and so shortens the
// list; without that the loop would not end. The workbook is then left with no worksheet at all,
// not even "Sheet1", and worksheet pointers held by callers are dangling.
void TXlsMemFileVx::Clear() {
  // A worksheet leaves the list itself when it is freed.
  while (FWorkbook->WorksheetCount() > 0)
    delete FWorkbook->GetWorksheet(FWorkbook->WorksheetCount() - 1);
}

// ---------------------------------------------------------------------------
// TXlsWorkbookVx

TXlsWorkbookVx::TXlsWorkbookVx() : FStyles(std::make_unique<TXlsFileStylesVx>()) { AddWorksheet("Sheet1"); }

// The worksheets are freed in the body, while the list is still alive, because each one removes
// itself from it.
TXlsWorkbookVx::~TXlsWorkbookVx() {
  while (FWorkSheets.Count() > 0) delete static_cast<TXlsWorksheetVx*>(FWorkSheets.Last());
}

void TXlsWorkbookVx::CheckNewWorksheetName(const String& Name, const TXlsWorksheetVx* Except) const {
  if (!IsValidWorksheetName(Name)) throw Exception("Invalid worksheet name '" + Name + "'");
  for (Integer I = 0; I < FWorkSheets.Count(); ++I) {
    auto* Sheet = static_cast<const TXlsWorksheetVx*>(FWorkSheets.Items(I));
    // Case is ignored here but not in FindWorksheet: with a sheet "Data" present, adding "data"
    // fails, yet FindWorksheet("data") returns nullptr.
    if (Sheet != Except && AnsiSameText(Sheet->Name(), Name))
      throw Exception("Worksheet '" + Name + "' already exists");
  }
}

// The name is checked before anything is built. The unique_ptr keeps the sheet until the list has
// accepted it, so an exception on the way frees it; release() then leaves it to the workbook.
TXlsWorksheetVx* TXlsWorkbookVx::AddWorksheet(const String& WorksheetName) {
  CheckNewWorksheetName(WorksheetName, nullptr);
  auto Sheet = std::make_unique<TXlsWorksheetVx>(this);
  Sheet->FName = WorksheetName;
  FWorkSheets.Add(Sheet.get());
  return Sheet.release();
}

TXlsWorksheetVx* TXlsWorkbookVx::FindWorksheet(const String& WorksheetName) const {
  for (Integer I = 0; I < FWorkSheets.Count(); ++I) {
    auto* Sheet = static_cast<TXlsWorksheetVx*>(FWorkSheets.Items(I));
    if (Sheet->Name() == WorksheetName) return Sheet;
  }
  return nullptr;
}

TXlsWorksheetVx* TXlsWorkbookVx::GetWorksheet(const Variant& WorksheetId) const {
  // The type of the Variant decides, not its content: the text "0" looks for a sheet named 0,
  // while the integer 0 gives the first tab.
  if (VarIsStr(WorksheetId)) return FindWorksheet(WorksheetId.AsString());
  return static_cast<TXlsWorksheetVx*>(FWorkSheets.Items(WorksheetId.AsInteger()));
}

void TXlsWorkbookVx::MoveWorksheet(Integer FromIndex, Integer ToIndex) { FWorkSheets.Move(FromIndex, ToIndex); }

void TXlsWorkbookVx::RemoveWorksheet(TXlsWorksheetVx* WorksheetVx) {
  if (!WorksheetVx || WorksheetVx->FWorkbook != this) return;
  FWorkSheets.Remove(WorksheetVx);
  // With the link cleared, the worksheet's destructor no longer calls back here, and GetCell on it
  // can still return existing cells but refuses to create new ones. Those existing cells keep
  // pointing to styles of this workbook's registry.
  WorksheetVx->FWorkbook = nullptr;
}

void TXlsWorkbookVx::RenameWorksheet(TXlsWorksheetVx* WorksheetVx, const String& NewName) {
  CheckNewWorksheetName(NewName, WorksheetVx);
  WorksheetVx->FName = NewName;
}

// ---------------------------------------------------------------------------
// TXlsWorksheetVx

// Storage for the cells of a worksheet: blocks of growing size, so that a
// cell costs its own size and no allocation of its own; freed cells are
// reused.
struct TXlsWorksheetVx::TCellPool {
  // Block sizes double from 64 to 8192 slots and then stay there. The first eight blocks hold
  // 16,320 cells together; cell 100 is the 36th slot of the second block.
  static constexpr std::size_t FirstBlock = 64;
  static constexpr std::size_t LargestBlock = 8192;

  struct TSlot {
    // Raw bytes only: the pool never constructs or destroys a cell. Whoever takes a slot does the
    // placement new and must run the destructor before the slot is released or the pool goes.
    alignas(TXlsFileCellVx) unsigned char Bytes[sizeof(TXlsFileCellVx)];
  };

  // Growing this vector moves the block pointers, not the blocks, so cell addresses stay valid.
  // FCells and callers of GetCell depend on that.
  std::vector<std::unique_ptr<TSlot[]>> Blocks;
  std::size_t BlockSize = 0;
  // Slots handed out from the last block only; earlier blocks are full. Both counters start at 0,
  // so the first Allocate finds them equal and makes the first block.
  std::size_t Used = 0;
  std::vector<void*> Free;

  void* Allocate() {
    if (!Free.empty()) {
      void* P = Free.back();
      Free.pop_back();
      return P;
    }
    if (Used == BlockSize) {
      const std::size_t Size = BlockSize == 0 ? FirstBlock : std::min(BlockSize * 2, LargestBlock);
      Blocks.emplace_back(new TSlot[Size]);
      BlockSize = Size;
      Used = 0;
    }
    return Blocks.back()[Used++].Bytes;
  }
  // Expects a slot whose cell is already destroyed. The memory goes to the next Allocate and is
  // given back to the system only with the whole pool.
  void Release(void* P) { Free.push_back(P); }
};

// The dimension, the filter rectangle and the print parameters receive this before the worksheet
// is complete, so their constructors may store the pointer but not use it.
TXlsWorksheetVx::TXlsWorksheetVx(TXlsWorkbookVx* AWorkbook)
    : FWorkbook(AWorkbook),
      FColumns(std::make_unique<TXlsFileColumnsVx>()),
      FCellPool(std::make_unique<TCellPool>()),
      FDimension(std::make_unique<TXlsFileWorksheetDimensionVx>(this)),
      FAutoFilterRange(std::make_unique<TXlsFileWorksheetCellsRectVx>(this)),
      FRows(std::make_unique<TXlsFileRowsVx>()),
      FPrintParams(std::make_unique<TXlsFileWorksheetPrintParamsVx>(this)) {}

TXlsWorksheetVx::~TXlsWorksheetVx() {
  // The pool frees bytes without running destructors, so values, formulas and merge ranges would
  // leak without this loop. It must run in the body, as the pool is destroyed right after it.
  for (auto& Column : FCells)
    for (TXlsFileCellVx* Cell : Column)
      if (Cell) Cell->~TXlsFileCellVx();
  FCells.clear();
  if (FWorkbook) FWorkbook->RemoveWorksheet(this);
}

void TXlsWorksheetVx::SetName(const String& Value) {
  if (Value == FName) return;
  if (FWorkbook) {
    FWorkbook->RenameWorksheet(this, Value);
  } else {
    // A removed worksheet has no siblings to clash with, but its name must
    // still be one a file can hold.
    if (!IsValidWorksheetName(Value)) throw Exception("Invalid worksheet name '" + Value + "'");
    FName = Value;
  }
}

// Takes Int64 so that MergeCell can pass a far corner that would overflow an Integer.
void TXlsWorksheetVx::CheckCellIndex(Int64 Col, Int64 Row) {
  if (Col < 0 || Col >= XlsFileMaxColCountVx || Row < 0 || Row >= XlsFileMaxRowCountVx)
    throw Exception("TXlsWorksheetVx.GetCell: cell (%d, %d) is outside the worksheet", {Col, Row});
}

// On a new sheet, GetCell(2, 9) makes three column arrays, the first two empty and the third with
// ten slots, but only one cell. The dimension becomes columns 0 to 2 and rows 0 to 9. The returned
// pointer stays valid until the cell is freed by UnmergerCell or with the worksheet.
TXlsFileCellVx* TXlsWorksheetVx::GetCell(Integer Col, Integer Row) {
  CheckCellIndex(Col, Row);
  bool Grew = false;
  if (static_cast<std::size_t>(Col) >= FCells.size()) {
    FCells.resize(static_cast<std::size_t>(Col) + 1);
    Grew = true;
  }
  auto& Column = FCells[static_cast<std::size_t>(Col)];
  if (static_cast<std::size_t>(Row) >= Column.size()) {
    Column.resize(static_cast<std::size_t>(Row) + 1);
    if (Row + 1 > FLongestColumn) FLongestColumn = Row + 1;
    Grew = true;
  }
  // The reference is taken after both resizes, since either could move the slot.
  TXlsFileCellVx*& Slot = Column[static_cast<std::size_t>(Row)];
  if (!Slot) {
    if (!FWorkbook) throw Exception("TXlsWorksheetVx.GetCell: the worksheet belongs to no workbook");
    Slot = new (FCellPool->Allocate()) TXlsFileCellVx(FWorkbook->Styles()->GetCellStyle(0));
  }
  // The bounds depend on array lengths alone, so filling an existing slot needs no update.
  if (Grew) FDimension->Update();
  return Slot;
}

TXlsFileCellVx* TXlsWorksheetVx::FindCell(Integer Col, Integer Row) const {
  if (Col < 0 || Row < 0 || static_cast<std::size_t>(Col) >= FCells.size()) return nullptr;
  const auto& Column = FCells[static_cast<std::size_t>(Col)];
  if (static_cast<std::size_t>(Row) >= Column.size()) return nullptr;
  return Column[static_cast<std::size_t>(Row)];
}

void TXlsWorksheetVx::ForEachCell(
    const std::function<void(Integer Col, Integer Row, TXlsFileCellVx* Cell)>& Proc) const {
  for (std::size_t Col = 0; Col < FCells.size(); ++Col) {
    // Creating a cell from Proc could resize FCells or this column and leave the reference
    // dangling.
    const auto& Column = FCells[Col];
    for (std::size_t Row = 0; Row < Column.size(); ++Row)
      if (Column[Row]) Proc(static_cast<Integer>(Col), static_cast<Integer>(Row), Column[Row]);
  }
}

bool TXlsWorksheetVx::GetCellDataExists(Integer Col, Integer Row) const { return FindCell(Col, Row) != nullptr; }

// The slot is emptied but its array keeps its length, so the dimension does not shrink. The
// destructor must run before Release, which offers the storage for reuse.
void TXlsWorksheetVx::FreeCell(Integer Col, Integer Row) {
  TXlsFileCellVx* Cell = FindCell(Col, Row);
  if (!Cell) return;
  FCells[static_cast<std::size_t>(Col)][static_cast<std::size_t>(Row)] = nullptr;
  Cell->~TXlsFileCellVx();
  FCellPool->Release(Cell);
}

void TXlsWorksheetVx::MergeCell(Integer Col, Integer Row, Integer ColCount, Integer RowCount) {
  if (ColCount < 0) throw Exception("TXlsWorksheetVx.MergeCell: ColCount < 0");
  if (RowCount < 0) throw Exception("TXlsWorksheetVx.MergeCell: RowCount < 0");
  if (ColCount == 0) ColCount = 1;
  if (RowCount == 0) RowCount = 1;
  // Both corners first, so that an area reaching outside changes nothing.
  CheckCellIndex(Col, Row);
  // Row 10 with a RowCount of 2147483647 ends at 2147483656, beyond Integer, hence the Int64 sum.
  // Once this passes, the Integer loop bounds below cannot overflow.
  CheckCellIndex(Int64(Col) + ColCount - 1, Int64(Row) + RowCount - 1);

  TXlsFileCellVx* Anchor = GetCell(Col, Row);
  // This frees the cells the old area covered, so those inside the new area are created again with
  // style 0. The anchor itself is not freed, and the pointer to it remains valid.
  if (Anchor->IsMergeAnchor()) UnmergerCell(Col, Row);
  for (Integer C = Col; C < Col + ColCount; ++C)
    for (Integer R = Row; R < Row + RowCount; ++R) {
      // Every covered cell is created if missing: MergeCell(1, 1, 3, 2) sets 3 x 2 on the cell at
      // (1, 1) and leaves five emptied cells around it.
      TXlsFileCellVx* Cell = GetCell(C, R);
      if (Cell == Anchor) {
        TXlsFileCellMergeRangeVx* Range = Cell->MergeRange();
        Range->FColCount = ColCount;
        Range->FRowCount = RowCount;
      } else {
        Cell->SetValue(Variant());
        Cell->SetFormula(String());
      }
    }
}

void TXlsWorksheetVx::UnmergerCell(Integer Col, Integer Row) {
  TXlsFileCellVx* Anchor = FindCell(Col, Row);
  if (!Anchor) return;
  const Integer ColCount = Anchor->MergeColCount();
  const Integer RowCount = Anchor->MergeRowCount();
  // Counts of 0 x 0 mean the area was already unmerged. A cell never merged reports 1 x 1 and goes
  // on, so it ends up with a merge range of 0 x 0 and no neighbour is freed.
  if (ColCount == 0 && RowCount == 0) return;
  for (Int64 C = Col; C < Int64(Col) + ColCount; ++C)
    for (Int64 R = Row; R < Int64(Row) + RowCount; ++R) {
      if (C == Col && R == Row) {
        TXlsFileCellMergeRangeVx* Range = Anchor->MergeRange();
        Range->FColCount = 0;
        Range->FRowCount = 0;
      } else {
        FreeCell(static_cast<Integer>(C), static_cast<Integer>(R));
      }
    }
}

Integer TXlsWorksheetVx::GetOutlineLevelForRows() {
  Integer Result = 0;
  for (Integer I = 0; I < FRows->Count(); ++I) Result = std::max(Result, FRows->GetRow(I)->OutlineLevel());
  return Result;
}

TInterfacePtr<IXlsFileCellsRangeVx> TXlsWorksheetVx::GetCellsRange(Integer FromCol, Integer FromRow, Integer ToCol,
                                                                   Integer ToRow) {
  return TInterfacePtr<IXlsFileCellsRangeVx>(new TXlsFileCellsRangeVx(this, FromCol, FromRow, ToCol, ToRow));
}

// ---------------------------------------------------------------------------
// TXlsFileWorksheetDimensionVx

void TXlsFileWorksheetDimensionVx::Update() {
  // The worksheet keeps its longest column array's length, as arrays never shrink.
  const Integer LastRow = FWorksheet->FLongestColumn - 1;
  // Zero length means GetCell has not yet made a slot. Otherwise the area starts at 0 even if the
  // first cell lies further in.
  if (LastRow < 0) {
    FFromCol = FToCol = FFromRow = FToRow = -1;
  } else {
    FFromCol = 0;
    FFromRow = 0;
    FToCol = static_cast<Integer>(FWorksheet->FCells.size()) - 1;
    FToRow = LastRow;
  }
}

// ---------------------------------------------------------------------------
// TXlsFileCellVx

// The rarely used parts of a cell.
struct TXlsFileCellVx::TExtra {
  String Formula;
  std::unique_ptr<TXlsFileCellMergeRangeVx> MergeRange;
};

TXlsFileCellVx::TXlsFileCellVx(const TXlsFileCellStyle* AStyle) : FStyle(AStyle) {}

// Defined here because TExtra is complete only in this unit.
TXlsFileCellVx::~TXlsFileCellVx() = default;

// Allocates the part on first use, so code that only reads tests FExtra instead of calling this.
TXlsFileCellVx::TExtra& TXlsFileCellVx::Extra() {
  if (!FExtra) FExtra = std::make_unique<TExtra>();
  return *FExtra;
}

Variant TXlsFileCellVx::ToCompatibleValue(const Variant& Value) const {
  if (VarIsSQLTimeStamp(Value)) return VarAsType(Value, varDate);
  return Value;
}

void TXlsFileCellVx::SetValue(const Variant& Value) {
  Variant NewValue = ToCompatibleValue(Value);
  const TXlsFileCellStyle* NewStyle = FStyle;
  // Only the general format is replaced; a format chosen earlier stays. The change outlasts the
  // date: a number stored later in the same cell keeps the date format. The registry returns equal
  // styles as one object, so a column of dates adds one style, not one per cell.
  if (NewValue.VType() == varDate && FStyle->NumberFormat()->FormatId() == 0) {
    TXlsFileStylesVx* Styles = FStyle->Styles();
    NewStyle = Styles->GetOrCreateCellStyle(Styles->GetOrCreateNumberFormat("dd/mm/yyyy;@"), FStyle->Font(),
                                            FStyle->Fill(), FStyle->Border(), FStyle->HorzAlign(),
                                            FStyle->VertAlign(), FStyle->WrapText(), FStyle->Rotation(),
                                            FStyle->Indent(), FStyle->CharsFlowDirection());
  }
  // Value and style are stored only after the registry calls, so an exception there leaves the
  // cell as it was.
  FValue = std::move(NewValue);
  FStyle = NewStyle;
}

TCellValueType TXlsFileCellVx::GetValueType() const {
  if (VarIsNullOrEmpty(FValue)) return cvtEmpty;
  // Every date-time is a date, whatever its year.
  if (FValue.VType() == varDate) return cvtDate;
  if (VarIsNumeric(FValue)) return cvtNumber;
  return cvtString;
}

const String& TXlsFileCellVx::Formula() const {
  // The function returns a reference, so the empty result must outlive the call.
  static const String Empty;
  return FExtra ? FExtra->Formula : Empty;
}

void TXlsFileCellVx::SetFormula(const String& Value) {
  // Clearing a formula that was never set allocates nothing, which matters when MergeCell clears
  // many cells.
  if (Value.empty() && !FExtra) return;
  Extra().Formula = Value;
}

TXlsFileCellMergeRangeVx* TXlsFileCellVx::MergeRange() {
  TExtra& E = Extra();
  if (!E.MergeRange) E.MergeRange = std::make_unique<TXlsFileCellMergeRangeVx>();
  return E.MergeRange.get();
}

// The fallback of 1 equals the count of a newly created merge range, so creating one does not
// change the answer.
Integer TXlsFileCellVx::MergeColCount() const {
  return FExtra && FExtra->MergeRange ? FExtra->MergeRange->ColCount() : 1;
}

Integer TXlsFileCellVx::MergeRowCount() const {
  return FExtra && FExtra->MergeRange ? FExtra->MergeRange->RowCount() : 1;
}

// ---------------------------------------------------------------------------
// Columns and rows

namespace {

// The item at Index of a list of optional slots, created (with the slots
// before it) when missing. The list owns what it creates.
template <typename T>
T* GetOrCreateSlot(TObjectListVx& List, Integer Index) {
  // Index 5 on an empty list gives six slots but one object. The null test below relies on the
  // added slots being null.
  if (Index >= List.Count()) List.SetCount(Index + 1);
  auto* Item = static_cast<T*>(List.Items(Index));
  if (!Item) {
    Item = new T();
    List.SetItems(Index, Item);
  }
  return Item;
}

bool SlotIsCreated(const TObjectListVx& List, Integer Index) {
  return Index >= 0 && Index < List.Count() && List.Items(Index) != nullptr;
}

template <typename T>
void FreeSlots(TObjectListVx& List) {
  // Slots never accessed are null, and deleting null does nothing.
  for (Integer I = 0; I < List.Count(); ++I) delete static_cast<T*>(List.Items(I));
  List.Clear();
}

}  // namespace

TXlsFileColumnsVx::~TXlsFileColumnsVx() { FreeSlots<TXlsFileColumnVx>(FColumns); }

TXlsFileColumnVx* TXlsFileColumnsVx::GetColumn(Integer ColumnIndex) {
  // The check also bounds the list, which grows up to whatever index is asked for.
  if (ColumnIndex < 0 || ColumnIndex >= XlsFileMaxColCountVx)
    throw Exception("TXlsFileColumnsVx.GetColumn: column %d is outside the worksheet", {ColumnIndex});
  return GetOrCreateSlot<TXlsFileColumnVx>(FColumns, ColumnIndex);
}

bool TXlsFileColumnsVx::ColumnIsCreated(Integer ColumnIndex) const { return SlotIsCreated(FColumns, ColumnIndex); }

Double TXlsFileColumnsVx::ScreenToXlsWidth(Integer ScreenWidth) { return ScreenWidth / 7.0; }

TXlsFileRowsVx::~TXlsFileRowsVx() { FreeSlots<TXlsFileRowVx>(FRows); }

TXlsFileRowVx* TXlsFileRowsVx::GetRow(Integer RowIndex) {
  if (RowIndex < 0 || RowIndex >= XlsFileMaxRowCountVx)
    throw Exception("TXlsFileRowsVx.GetRow: row %d is outside the worksheet", {RowIndex});
  // Asking for the last row makes 1,048,576 slots, so RowIsCreated is the way to look without
  // growing the list.
  return GetOrCreateSlot<TXlsFileRowVx>(FRows, RowIndex);
}

bool TXlsFileRowsVx::RowIsCreated(Integer RowIndex) const { return SlotIsCreated(FRows, RowIndex); }

Double TXlsFileRowsVx::ScreenToXlsHeight(Integer ScreenHeight) {
  // The cast keeps the fraction that integer division would drop: 20 pixels at 96 per inch give 20
  // / 96 * 72 = 15 points.
  return ScreenHeight / static_cast<Double>(Screen()->PixelsPerInch()) * 72.0;
}

void TXlsFileRowVx::SetHeight(Double Value) {
  FHeight = Value;
  FHeightHasValue = true;
}

void TXlsFileRowVx::SetHeightHasValue(bool Value) {
  // Passing true leaves FHeight alone, so on a new row it marks the height 0 as set.
  if (!Value) FHeight = 0;
  FHeightHasValue = Value;
}

// ---------------------------------------------------------------------------
// Print parameters

void TXlsFileWorksheetPrintPageMarginsVx::Assign(TPersistent* Source) {
  // A null Source or an object of another class fails the cast and goes to the inherited Assign.
  if (auto* Margins = dynamic_cast<TXlsFileWorksheetPrintPageMarginsVx*>(Source)) {
    FLeft = Margins->FLeft;
    FRight = Margins->FRight;
    FTop = Margins->FTop;
    FBottom = Margins->FBottom;
    FHeader = Margins->FHeader;
    FFooter = Margins->FFooter;
    return;
  }
  inherited::Assign(Source);
}

TXlsFileWorksheetPrintParamsVx::TXlsFileWorksheetPrintParamsVx(TXlsWorksheetVx* AWorksheet)
    : FWorksheet(AWorksheet), FPageMargins(std::make_unique<TXlsFileWorksheetPrintPageMarginsVx>()) {}

TXlsFileWorksheetPrintParamsVx::~TXlsFileWorksheetPrintParamsVx() = default;

void TXlsFileWorksheetPrintParamsVx::SetPageMargins(TXlsFileWorksheetPrintPageMarginsVx* Value) {
  FPageMargins->Assign(Value);
}

}  // namespace vx
