/*
 * Writes the grid as a binary worksheet: a start record, one record per cell and an end record.
 * Each record is assembled in a TRecord and goes to the stream at once, so after a failing walk
 * the records written so far remain there. FRow and FCol form a cursor shared by the cell methods,
 * which write at its place and then move it with IncColRow. Every column must therefore produce
 * exactly one cell per line, a blank one if need be, or all later cells shift.
 */
#include <cstring>

#include "impexp/DBGridVxImpExp.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"

namespace vx {

VX_IMPLEMENT_CLASS(TDBGridVxExportAsXLS)

namespace {

constexpr Word BofRecord = 0x0809;
constexpr Word EofRecord = 0x000A;
constexpr Word LabelRecord = 0x0204;
constexpr Word NumberRecord = 0x0203;
constexpr Word BlankRecord = 0x0201;
constexpr Word BlankXF = 0x0017;
constexpr Integer RecordNumberLimit = 65536;
constexpr std::size_t LabelTextLimit = 255;

// Little-endian record bytes, written to the stream in one piece.
class TRecord {
 public:
  // Length counts the body without the four header bytes and has to equal what is Put afterwards;
  // nothing checks it. A number cell has 2 + 2 + 2 + 8 = 14.
  TRecord(Word Type, Word Length) {
    Bytes.reserve(4 + std::size_t(Length));
    Put(Type);
    Put(Length);
  }
  void Put(Word Value) {
    Bytes.push_back(Byte(Value & 0xFF));
    Bytes.push_back(Byte(Value >> 8));
  }
  void Put(Double Value) {
    UInt64 Bits;
    std::memcpy(&Bits, &Value, sizeof Bits);
    // Shifting the bits out from the low end gives little-endian bytes on any machine.
    for (int I = 0; I < 8; ++I) Bytes.push_back(Byte(Bits >> (8 * I)));
  }
  void Put(const TBytes& Data) { Bytes.insert(Bytes.end(), Data.begin(), Data.end()); }
  void WriteTo(TStream* Stream) const { Stream->WriteBuffer(Bytes.data(), Int64(Bytes.size())); }

 private:
  TBytes Bytes;
};

// The integers of at most 32 bits that the worksheet's integer cell takes
// (not the unsigned and 8-bit ones).
bool IsWholeNumberType(TFieldType T) {
  return IsIntegerFieldType(T) && T != ftLargeint && T != ftLongWord && T != ftShortint && T != ftByte;
}

}  // namespace

void TDBGridVxExportAsXLS::ExportToStream(TStream* Stream, bool IsExportAll) {
  // A reused exporter has to start again at the top left cell.
  FCol = 0;
  FRow = 0;
  TDBGridVxExport::ExportToStream(Stream, IsExportAll);
}

void TDBGridVxExportAsXLS::WritePrefix() {
  TRecord R(BofRecord, 8);
  R.Put(Word(0x0000));  // version
  R.Put(Word(0x0010));  // worksheet
  R.Put(Word(0x0000));  // build
  R.Put(Word(0x0000));  // year
  R.WriteTo(FStream);
}

void TDBGridVxExportAsXLS::WriteSuffix() { TRecord(EofRecord, 0).WriteTo(FStream); }

void TDBGridVxExportAsXLS::IncColRow() {
  // With three exported columns FCol runs 0, 1, 2 and then returns to 0 on the next row.
  if (FCol + 1 == ExpCols()->Count()) {
    ++FRow;
    FCol = 0;
  } else {
    ++FCol;
  }
}

void TDBGridVxExportAsXLS::CheckCellPlace() const {
  // Row and column are stored as 16-bit words: 65535 still fits, 65536 would wrap round to 0 and
  // land on the first row. The test comes before any byte of the cell is written.
  if (FRow >= RecordNumberLimit || FCol >= RecordNumberLimit)
    throw ERangeError("Binary worksheet export: more than 65536 rows or columns");
}

void TDBGridVxExportAsXLS::WriteBlankCell() {
  CheckCellPlace();
  TRecord R(BlankRecord, 6);
  R.Put(Word(FRow));
  R.Put(Word(FCol));
  R.Put(BlankXF);
  R.WriteTo(FStream);
  IncColRow();
}

void TDBGridVxExportAsXLS::WriteFloatCell(Double Value) {
  CheckCellPlace();
  TRecord R(NumberRecord, 14);
  R.Put(Word(FRow));
  R.Put(Word(FCol));
  R.Put(Word(0));
  R.Put(Value);
  R.WriteTo(FStream);
  IncColRow();
}

// A double holds every 32-bit integer exactly, so no separate record type is needed.
void TDBGridVxExportAsXLS::WriteIntegerCell(Integer Value) { WriteFloatCell(Double(Value)); }

void TDBGridVxExportAsXLS::WriteStringCell(const String& Text) {
  CheckCellPlace();
  // One byte per character in the ANSI code page.
  TBytes Ansi = TEncoding::ANSI()->GetBytes(Text);
  // The limit applies to the converted bytes, so the text is cut after the conversion and N is
  // taken from what is left.
  if (Ansi.size() > LabelTextLimit) Ansi.resize(LabelTextLimit);
  const Word N = Word(Ansi.size());
  // The body is four words, 8 bytes, and then the text: "abc" gives a length of 11.
  TRecord R(LabelRecord, Word(8 + N));
  R.Put(Word(FRow));
  R.Put(Word(FCol));
  R.Put(Word(0));
  R.Put(N);
  R.Put(Ansi);
  R.WriteTo(FStream);
  IncColRow();
}

void TDBGridVxExportAsXLS::WriteTitle(TColumnsVxList* ColumnsList) {
  for (Integer I = 0; I < ColumnsList->Count(); ++I) WriteStringCell(ColumnsList->Columns(I)->Title()->Caption());
}

void TDBGridVxExportAsXLS::WriteDataCell(TColumnVx* Column, TColCellParamsVx* CellParams) {
  TField* Field = Column->Field();
  if (!Field) return WriteBlankCell();
  // Tested before the null check, so a pick list column shows its text for a null value too.
  if (Column->GetBarType() == ctKeyPickList) return WriteStringCell(CellParams->Text());
  const TFieldType T = Field->DataType();
  // Binary data gives an empty cell.
  if (Field->IsNull() || IsBinaryFieldType(T)) return WriteBlankCell();
  if (IsWholeNumberType(T)) return WriteIntegerCell(Field->AsInteger());
  // Extended values are left to the text cell below.
  if ((IsFloatFieldType(T) && T != ftExtended) || IsBcdFieldType(T)) return WriteFloatCell(Field->AsFloat());
  WriteStringCell(CellParams->Text());
}

void TDBGridVxExportAsXLS::WriteFooterCell(Integer DataCol, Integer Row, TColumnVx* Column, TFont*, TColor,
                                           TAlignment, const String& Text) {
  const TFooterValueType Type = Column->UsedFooter(Row)->ValueType();
  if (Type != fvtSum && Type != fvtCount) return WriteStringCell(Text);
  // The values lie footer row by footer row: with 4 columns, column 2 of footer row 1 is at 1 * 4
  // + 2 = 6. An index past the end gives 0.
  const std::size_t Index = std::size_t(DataCol + Row * ExpCols()->Count());
  WriteFloatCell(Index < FooterValues.size() ? FooterValues[Index].ToDouble() : 0.0);
}

}  // namespace vx
