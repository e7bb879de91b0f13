// ZIVEDOD: the library's own stream of typed grid cells, as the clipboard
// carries it between the grids. The reader trusts nothing of the stream:
// clipboard data may come from any program.

#include <algorithm>
#include <cstring>

#include "dbctrls/DBLookupUtilsVx.h"
#include "foundation/VexorLangConsts.h"
#include "impexp/DBGridVxImpExp.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"

namespace vx {

VX_IMPLEMENT_CLASS(EDBGridVxImportError)
VX_IMPLEMENT_CLASS(TDBGridVxExportAsZIVEDOD)
VX_IMPLEMENT_CLASS(TDBGridVxImportAsZIVEDOD)

namespace {

[[noreturn]] void InvalidFormat() {
  throw EDBGridVxImportError("TDBGridVxImportAsZIVEDOD.ReadPrefix: " + VexorLanguageConsts()->InvalidZIVEDODFormat());
}

// Clamped to 0, so a position beyond the end counts as nothing left.
Int64 BytesLeft(TStream* Stream) { return std::max<Int64>(0, Stream->Size() - Stream->Position()); }

// Exactly Count bytes, never more than the stream still holds.
void ReadExact(TStream* Stream, void* Buffer, Int64 Count) {
  // The size is compared first, so a Count larger than the rest of the stream fails before a byte
  // lands in Buffer.
  if (Count > BytesLeft(Stream) || Stream->Read(Buffer, Count) != Count) InvalidFormat();
}

Byte ReadByte(TStream* Stream) {
  Byte B = 0;
  ReadExact(Stream, &B, 1);
  return B;
}

UInt32 ReadUInt32(TStream* Stream) {
  Byte B[4];
  ReadExact(Stream, B, 4);
  // Lowest byte first, whatever the machine's own order: 2C 01 00 00 gives 44 + 1 * 256 = 300.
  return UInt32(B[0]) | UInt32(B[1]) << 8 | UInt32(B[2]) << 16 | UInt32(B[3]) << 24;
}

// A size field followed by that many bytes: bounded by what is left.
TBytes ReadSized(TStream* Stream, bool Wide) {
  const UInt32 Size = ReadUInt32(Stream);
  // This test must come before the allocation, or a few bytes claiming a size near 4 GB would make
  // the program reserve it. Wide text consists of two-byte units, so an odd size is refused.
  if (Int64(Size) > BytesLeft(Stream) || (Wide && Size % 2 != 0)) InvalidFormat();
  TBytes Data(Size);
  if (Size) ReadExact(Stream, Data.data(), Size);
  return Data;
}

void PutByte(TStream* Stream, Byte B) { Stream->WriteBuffer(&B, 1); }

void PutUInt32(TStream* Stream, UInt32 V) {
  const Byte B[4] = {Byte(V), Byte(V >> 8), Byte(V >> 16), Byte(V >> 24)};
  Stream->WriteBuffer(B, 4);
}

// The layout ReadSized expects after the tag: a four-byte size, then the data. Empty data still
// writes its zero size and comes back as an empty string, not as Null.
void PutSized(TStream* Stream, Byte Tag, const void* Data, std::size_t Size) {
  PutByte(Stream, Tag);
  PutUInt32(Stream, UInt32(Size));
  if (Size) Stream->WriteBuffer(Data, Int64(Size));
}

// The size field counts bytes, not characters: "Hi" goes out with size 4 and the bytes 48 00 69
// 00.
void PutWide(TStream* Stream, const String& Text) {
  const std::u16string U = Utf8ToUtf16(Text);
  TBytes B(U.size() * 2);
  for (std::size_t I = 0; I < U.size(); ++I) {
    B[2 * I] = Byte(U[I] & 0xFF);
    B[2 * I + 1] = Byte(U[I] >> 8);
  }
  PutSized(Stream, ZIVEDOD_WIDE_STRING, B.data(), B.size());
}

enum TCellKind { ckUnassigned, ckInteger, ckFloat, ckBinary, ckWide, ckAnsi };

TCellKind KindOf(TFieldType T) {
  switch (T) {
    case ftSmallint: case ftInteger: case ftWord: case ftAutoInc: case ftShortint: case ftByte:
      return ckInteger;
    case ftFloat: case ftCurrency: case ftBCD: case ftDate: case ftTime: case ftDateTime: case ftTimeStamp:
    case ftFMTBcd: case ftSingle:
      return ckFloat;
    case ftBytes: case ftVarBytes: case ftBlob: case ftGraphic: case ftFmtMemo: case ftParadoxOle:
    case ftDBaseOle: case ftTypedBinary: case ftOraBlob:
      return ckBinary;
    case ftWideString: case ftFixedWideChar: case ftWideMemo:
      return ckWide;
    case ftUnknown: case ftCursor: case ftADT: case ftArray: case ftReference: case ftDataSet: case ftVariant:
    case ftInterface: case ftIDispatch: case ftConnection: case ftParams: case ftStream: case ftTimeStampOffset:
    case ftObject:
      return ckUnassigned;
    default:
      // Depends on the order of TFieldType: a type not listed above is written as text if it
      // stands no later than ftSingle, and as unassigned if it comes after.
      return T > ftSingle ? ckUnassigned : ckAnsi;
  }
}

bool LookupActiveOf(TAxisBarVx* Bar) { return Bar->LookupParams() && Bar->LookupParams()->LookupActive(); }

// One value into one field of the current record, through the bar when it
// is the bar's own field.
void StoreValue(const Variant& Value, TField* Field, TAxisBarVx* Bar, bool& IgnoreAll) {
  if (!Field) return;
  TDataSet* DS = Field->DataSet();
  if (!DS) return;
  if (DS->CanModify()) DS->Edit();
  // A data set that did not enter edit or insert state is passed over without a message.
  if (DS->State() != dsEdit && DS->State() != dsInsert) return;
  try {
    // Empty text is no number, so a numeric field gets Null for it instead of a conversion error.
    const bool NullNumber = dynamic_cast<TNumericField*>(Field) && VarToStr(Value).empty();
    const Variant Stored = NullNumber ? Null() : Value;
    if (Field == Bar->Field())
      Bar->SetValueAsVariant(Stored);
    else
      Field->SetAsVariant(Stored);
  } catch (const EAbort&) {
    // An abort is no assign error: it has to end the import without the question below.
    throw;
  } catch (const Exception& E) {
    DBGridVxImportAssignError(E, IgnoreAll);
  }
}

}  // namespace

// Yes skips this one value and the next failure asks again; All sets IgnoreAll, so later failures
// pass silently; No leaves through Abort. The caller must keep the same IgnoreAll variable for the
// whole import, or All is forgotten.
void DBGridVxImportAssignError(const Exception& Error, bool& IgnoreAll) {
  if (IgnoreAll) return;
  TVexorLanguageConsts* L = VexorLanguageConsts();
  const String Text = L->ErrorDuringInsertValue() + "\n" + Error.Message() + "\n\n" + L->IgnoreError();
  const TModalResult Answer = MessageDlg(Text, mtError, TMsgDlgButtons{mbYes, mbNo, mbAll}, 0);
  if (Answer == mrNo) Abort();
  if (Answer == mrAll) IgnoreAll = true;
}

// ---- writer ----

void WriteZIVEDODStreamPrefix(TStream* Stream, TAxisBarsVxList* Bars) {
  const Integer Count = Bars ? Bars->Count() : 0;
  TZIVEDOD_BOF Head;
  Stream->WriteBuffer(Head.Signatura, 7);
  PutByte(Stream, Head.Version);
  PutUInt32(Stream, UInt32(Count));
  for (Integer I = 0; I < Count; ++I) {
    // A descriptor is the visible flag and an empty name, which is just its zero byte. With 3
    // columns the header takes 7 + 1 + 4 + 3 * 2 = 18 bytes.
    PutByte(Stream, Bars->Items(I)->Visible() ? 1 : 0);
    PutByte(Stream, 0);
  }
}

// Every path writes exactly one tagged value, even for a cell without a field, because the reader
// matches values to columns by counting them.
void WriteDataCellToStreamAsZIVEDODData(TStream* Stream, TAxisBarVx* Bar) {
  TField* Field = Bar ? Bar->Field() : nullptr;
  if (!Field) {
    PutByte(Stream, ZIVEDOD_UNASSIGNED);
    return;
  }
  // A lookup column travels as its key values, not its shown text. They are joined into one value,
  // so keys 7 and 12 go out as "7,12", and AssignAsixBarValueFromZIVEDODStream splits them again.
  if (LookupActiveOf(Bar)) {
    TStringList Keys;
    for (TField* Key : Bar->LookupParams()->KeyFields()) Keys.Add(Key ? Key->AsString() : String());
    PutWide(Stream, Keys.CommaText());
    return;
  }
  const TCellKind Kind = KindOf(Field->DataType());
  // Unassigned and Null differ on import: the first leaves the target cell alone, the second is
  // stored in it.
  if (Kind == ckUnassigned) {
    PutByte(Stream, ZIVEDOD_UNASSIGNED);
    return;
  }
  if (Field->IsNull()) {
    PutByte(Stream, ZIVEDOD_NULL);
    return;
  }
  switch (Kind) {
    case ckInteger:
      PutByte(Stream, ZIVEDOD_INTEGER32);
      // The cast keeps the bits: -1 goes out as FF FF FF FF and the reader's cast to Integer makes
      // it -1 again.
      PutUInt32(Stream, UInt32(Field->AsInteger()));
      break;
    case ckFloat: {
      const Double V = Field->AsFloat();
      Byte B[8];
      std::memcpy(B, &V, 8);
      PutByte(Stream, ZIVEDOD_FLOAT64);
      Stream->WriteBuffer(B, 8);
      break;
    }
    case ckBinary: {
      const TBytes B = Field->AsBytes();
      PutSized(Stream, ZIVEDOD_BINARY_DATA, B.data(), B.size());
      break;
    }
    case ckWide:
      PutWide(Stream, Field->AsWideString());
      break;
    default: {
      const TBytes B = TEncoding::ANSI()->GetBytes(Field->AsAnsiString());
      PutSized(Stream, ZIVEDOD_ANSI_STRING, B.data(), B.size());
      break;
    }
  }
}

void WriteZIVEDODStreamSuffix(TStream* Stream) { PutByte(Stream, ZIVEDOD_END); }

// ---- reader ----

void ReadZIVEDODStreamPrefix(TStream* Stream, TZIVEDOD_BOF& Prefix, TStrings* Names) {
  Byte Head[12];
  ReadExact(Stream, Head, 12);
  if (std::memcmp(Head, "ZIVEDOD", 7) != 0) InvalidFormat();
  // Filled apart and copied to Prefix last, so a refused stream leaves the caller's Prefix as it
  // was.
  TZIVEDOD_BOF Read;
  Read.Version = Head[7];
  Read.ColCount = Integer(UInt32(Head[8]) | UInt32(Head[9]) << 8 | UInt32(Head[10]) << 16 | UInt32(Head[11]) << 24);
  // Every descriptor takes at least its flag and the name's zero byte.
  if (Read.ColCount < 0 || Int64(Read.ColCount) * 2 > BytesLeft(Stream)) InvalidFormat();
  for (Integer I = 0; I < Read.ColCount; ++I) {
    const Byte Flag = ReadByte(Stream);
    String Name;
    // A name without its zero byte runs to the end of the stream, where ReadByte raises the format
    // error.
    for (Byte C = ReadByte(Stream); C != 0; C = ReadByte(Stream)) Name += char(C);
    if (Names)
      Names->AddObject(TEncoding::ANSI()->GetString(reinterpret_cast<const Byte*>(Name.data()), Name.size()),
                       reinterpret_cast<TObject*>(std::uintptr_t(Flag)));
  }
  Prefix = Read;
}

// False means the end tag and nothing else. Value is Unassigned then, but it can be Unassigned
// with a true result too, so callers must go by the result.
bool ReadValueFromZIVEDODStream(TStream* Stream, Variant& Value) {
  const Byte Tag = ReadByte(Stream);
  Value = Unassigned();
  switch (Tag) {
    case ZIVEDOD_END:
      return false;
    case ZIVEDOD_UNASSIGNED:
      break;
    case ZIVEDOD_NULL:
      Value = Null();
      break;
    case ZIVEDOD_INTEGER32:
      Value = Integer(ReadUInt32(Stream));
      break;
    case ZIVEDOD_FLOAT64: {
      Byte B[8];
      ReadExact(Stream, B, 8);
      Double V;
      std::memcpy(&V, B, 8);
      Value = V;
      break;
    }
    case ZIVEDOD_ANSI_STRING: {
      const TBytes B = ReadSized(Stream, false);
      Value = TEncoding::ANSI()->GetString(B.data(), B.size());
      break;
    }
    case ZIVEDOD_BINARY_DATA: {
      const TBytes B = ReadSized(Stream, false);
      Value = String(reinterpret_cast<const char*>(B.data()), B.size());
      break;
    }
    case ZIVEDOD_WIDE_STRING: {
      const TBytes B = ReadSized(Stream, true);
      std::u16string U(B.size() / 2, u'\0');
      for (std::size_t I = 0; I < U.size(); ++I) U[I] = char16_t(B[2 * I] | B[2 * I + 1] << 8);
      Value = Utf16ToUtf8(U);
      break;
    }
    default:
      throw EDBGridVxImportError("ReadValueFromZIVEDODStream: Unixpected value type: " + IntToStr(Integer(Tag)));
  }
  return true;
}

// A trial run with the import's own read functions: a missing end tag, an unknown tag or an
// oversized length raises here. The guard puts the position back on success and on failure, so the
// real import starts at the same byte.
void CheckZIVEDODStream(TStream* Stream) {
  const Int64 Start = Stream->Position();
  TScopeGuard Restore([&] { Stream->SetPosition(Start); });
  TZIVEDOD_BOF Prefix;
  ReadZIVEDODStreamPrefix(Stream, Prefix, nullptr);
  Variant Value;
  // Without columns no value can belong to a record.
  if (Prefix.ColCount == 0) {
    if (ReadValueFromZIVEDODStream(Stream, Value)) InvalidFormat();
  } else {
    while (ReadValueFromZIVEDODStream(Stream, Value)) {
    }
  }
}

void AssignAsixBarValueFromZIVEDODStream(Variant& Value, TAxisBarVx* Bar, bool& IgnoreAll) {
  // A nil Bar is how ReadRecord drops a value that has no column in the grid.
  if (VarIsEmpty(Value) || !Bar || !Bar->CanModify(false)) return;
  if (LookupActiveOf(Bar)) {
    TStringList Items;
    Items.SetCommaText(VarToStr(Value));
    const TFieldsArrVx Keys = Bar->LookupParams()->KeyFields();
    for (std::size_t I = 0; I < Keys.size(); ++I) {
      Value = Items.Strings(Integer(I));
      StoreValue(Value, Keys[I], Bar, IgnoreAll);
    }
    return;
  }
  StoreValue(Value, Bar->Field(), Bar, IgnoreAll);
}

// ---- exporter ----

void TDBGridVxExportAsZIVEDOD::WritePrefix() { WriteZIVEDODStreamPrefix(FStream, ExpCols()); }

void TDBGridVxExportAsZIVEDOD::WriteSuffix() { WriteZIVEDODStreamSuffix(FStream); }

// CellParams is passed over: the stream carries the field's value, not the text or colors a
// handler gave the cell.
void TDBGridVxExportAsZIVEDOD::WriteDataCell(TColumnVx* Column, TColCellParamsVx* CellParams) {
  (void)CellParams;
  WriteDataCellToStreamAsZIVEDODData(FStream, Column);
}

// Footers write nothing, since the reader would take their values for cells of another record.
void TDBGridVxExportAsZIVEDOD::WriteFooterCell(Integer, Integer, TColumnVx*, TFont*, TColor, TAlignment,
                                              const String&) {}

// ---- importer ----

TDBGridVxImportAsZIVEDOD::TDBGridVxImportAsZIVEDOD() = default;

TDBGridVxImportAsZIVEDOD::~TDBGridVxImportAsZIVEDOD() { delete FieldNames; }

void TDBGridVxImportAsZIVEDOD::ImportFromStream(TStream* Stream, bool IsImportAll) {
  // A damaged stream is refused before the first cell changes.
  CheckZIVEDODStream(Stream);
  // Answers and values left from an earlier import must not reach this one.
  FIgnoreAll = false;
  FUseFieldNames = false;
  LastValue = Unassigned();
  delete FieldNames;
  // Lives just for this call: ReadPrefix fills it, and the guard below frees it even when the
  // import raises.
  FieldNames = new TStringList();
  TScopeGuard Free([&] {
    delete FieldNames;
    FieldNames = nullptr;
  });
  TDBGridVxImport::ImportFromStream(Stream, IsImportAll);
}

void TDBGridVxImportAsZIVEDOD::ReadPrefix() {
  ReadZIVEDODStreamPrefix(Stream(), FPrefix, FieldNames);
  for (Integer I = 0; FieldNames && I < FieldNames->Count(); ++I)
    if (!FieldNames->Strings(I).empty()) FUseFieldNames = true;
  // Reads one value ahead, so LastValue is ready for the first ReadDataCell and a stream without
  // values sets Eos before a record begins.
  ReadValue();
}

void TDBGridVxImportAsZIVEDOD::ReadRecord(TColumnsVxList* ColumnsList) {
  const Integer Listed = ColumnsList ? ColumnsList->Count() : 0;
  // Counts the stream's columns, not the grid's. With 3 in the stream and 2 in the list, the third
  // value is read and dropped, so the next record still starts at its own first value.
  for (Integer I = 0; I < FPrefix.ColCount; ++I) {
    // Past the end tag nothing more can be read.
    if (Eos && VarIsEmpty(LastValue)) break;
    ReadDataCell(I < Listed ? ColumnsList->Columns(I) : nullptr);
  }
}

// Stores the value fetched earlier, then fetches the following one. The other order would lose the
// first value and shift the rest by a cell.
void TDBGridVxImportAsZIVEDOD::ReadDataCell(TColumnVx* Column) {
  AssignAsixBarValueFromZIVEDODStream(LastValue, Column, FIgnoreAll);
  ReadValue();
}

void TDBGridVxImportAsZIVEDOD::ReadValue() {
  if (Eos) {
    LastValue = Unassigned();
    return;
  }
  if (!ReadValueFromZIVEDODStream(Stream(), LastValue)) Eos = true;
}

}  // namespace vx
