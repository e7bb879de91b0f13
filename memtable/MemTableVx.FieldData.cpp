// Field data exchange of the in-memory data set: what each field type hands
// out and accepts, the checks before a value is stored, and blob streams.

#include <cstring>

#include "memtable/MemTableVx.h"
#include "platform/db/DBConsts.h"
#include "platform/db/FMTBcd.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"

namespace vx {

// Moves values between the fields of the in-memory table and its record buffers. Reads take the
// stored value from the active buffer, let the FOnGetFieldValue handler alter it and shape it to
// the field's type in ValueForField. Writes pass through SetFieldData, which checks the state,
// validates, converts and limits the value before it reaches the buffer; SetMemoryRecordData later
// copies the buffer into a store record. Blob streams hold a private copy of the value and write
// it back through SetFieldData when they are destroyed.
VX_IMPLEMENT_CLASS(TMemBlobStreamVx)

namespace {

[[noreturn]] void UnsupportedType(TField* Field) {
  DatabaseErrorFmt(SUnsupportedFieldTypeVx, {String(FieldTypeName(Field->DataType())), Field->DisplayName()});
}

// The first Count code points of S.
String CutToChars(const String& S, Integer Count) {
  std::size_t I = 0;
  for (Integer N = 0; I < S.size() && N < Count; ++N) {
    ++I;
    while (I < S.size() && (static_cast<unsigned char>(S[I]) & 0xC0) == 0x80) ++I;
  }
  return S.substr(0, I);
}

// These types can be read through ValueForField, but SetFieldData refuses them.
bool IsWritableType(TFieldType T) {
  return T != ftFmtMemo && T != ftParadoxOle && T != ftDBaseOle && T != ftTypedBinary;
}

}  // namespace

// A stored value in the form its field hands it out; Unassigned and Null are no data.
static Variant ValueForField(TField* Field, const Variant& V) {
  switch (Field->DataType()) {
    case ftString:
    case ftFixedChar:
    case ftGuid:
    case ftWideString:
    case ftFixedWideChar:
    case ftOraInterval: {
      // A stored text no longer in bytes than the field's size has no more
      // characters either: it is handed out as it is, shared.
      if (const String* Text = V.StringData())
        if (Field->Size() <= 0 || Text->size() <= static_cast<std::size_t>(Field->Size()))
          return V.VType() == varUString ? V : Variant(*Text);
      // Reached when the text is longer in bytes than the size, or the value is not held as text.
      // Ten two-byte characters in a field of size 10 take 20 bytes, fail the byte test above and
      // still come through whole.
      const String S = VarToStr(V);
      return Field->Size() > 0 ? Variant(CutToChars(S, Field->Size())) : Variant(S);
    }
    case ftSmallint: return Variant(static_cast<short>(V.AsInteger()));
    case ftInteger:
    case ftAutoInc: return Variant(V.AsInteger());
    case ftWord: return Variant(static_cast<unsigned short>(V.AsInteger()));
    case ftBoolean: return Variant(V.AsBoolean());
    case ftFloat:
    case ftCurrency:
    case ftExtended: return Variant(V.AsDouble());
    case ftSingle: return Variant(static_cast<float>(V.AsDouble()));
    case ftBCD: return Variant(V.AsCurrency());
    case ftDate:
    case ftTime:
    case ftDateTime: return VarFromDateTime(V.AsDateTime());
    case ftLargeint:
      if (VarType(V) == VarFMTBcd()) {
        // The low 64 bits of a decimal, with its sign.
        TBcd B = VarToBcd(V);
        const bool Neg = IsBcdNegative(B);
        // The sign is taken off before the conversion and put back on the result, so the
        // conversion itself meets just a magnitude.
        if (Neg) BcdNegate(B);
        Int64 R = BcdToInt64(B, true);
        return Variant(static_cast<long long>(Neg ? -R : R));
      }
      return Variant(static_cast<long long>(V.AsInt64()));
    // Masking wraps instead of failing: a stored -1 is handed out as 4294967295.
    case ftLongWord: return Variant(static_cast<unsigned>(static_cast<UInt64>(V.AsInt64()) & 0xFFFFFFFFu));
    case ftShortint: return Variant(static_cast<signed char>(V.AsInteger()));
    case ftByte: return Variant(static_cast<unsigned char>(V.AsInteger()));
    case ftBlob:
    case ftMemo:
    case ftGraphic:
    case ftOraBlob:
    case ftOraClob:
    case ftWideMemo:
    case ftFmtMemo:
    case ftParadoxOle:
    case ftDBaseOle:
    case ftTypedBinary: {
      // Blob fields read their value as a byte string; a binary column of
      // the store holds a byte array.
      if (!VarIsArray(V)) return V;
      const TBytes Bytes = VarToVarBytes(V);
      return Variant(String(Bytes.begin(), Bytes.end()));
    }
    case ftBytes:
    case ftVarBytes:
    case ftVariant:
    case ftInterface:
    case ftIDispatch:
    case ftTimeStamp:
    case ftOraTimeStamp:
    case ftFMTBcd:
    case ftTimeStampOffset: return V;
    default: UnsupportedType(Field);
  }
}

bool TCustomMemTableVx::GetFieldData(TField* Field, Variant& Value) const { return GetFieldData(Field, Value, true); }

bool TCustomMemTableVx::GetFieldData(TField* Field, Variant& Value, bool NativeFormat) const {
  (void)NativeFormat;
  TMTRecBuf* B;
  if (!GetActiveRecBuf(B)) return false;
  Variant V = State() == dsOldValue ? B->GetOldValue(Field) : B->GetValue(Field);
  // The handler sees the raw stored value before the null test, so it can supply a value for an
  // empty field or blank a filled one.
  if (FOnGetFieldValue) FOnGetFieldValue(const_cast<TCustomMemTableVx*>(this), Field, V);
  // On false the caller's Value is left as it was.
  if (VarIsNullOrEmpty(V)) return false;
  Value = ValueForField(Field, V);
  return true;
}

// The stored value as GetFieldData reads it, without the conversion.
bool TCustomMemTableVx::FieldDataIsNull(TField* Field) const {
  TMTRecBuf* B;
  if (!GetActiveRecBuf(B)) return true;
  Variant V = State() == dsOldValue ? B->GetOldValue(Field) : B->GetValue(Field);
  // The handler has to run here too; otherwise this answer could differ from what GetFieldData
  // returns for the same field.
  if (FOnGetFieldValue) FOnGetFieldValue(const_cast<TCustomMemTableVx*>(this), Field, V);
  return VarIsNullOrEmpty(V);
}

// A stored text that fits its text field is copied straight out, with no
// Variant made; everything else reads as GetFieldData hands it out.
bool TCustomMemTableVx::GetFieldString(TField* Field, String& Value) const {
  TMTRecBuf* B;
  if (!GetActiveRecBuf(B)) {
    Value.clear();
    return false;
  }
  Variant V = State() == dsOldValue ? B->GetOldValue(Field) : B->GetValue(Field);
  if (FOnGetFieldValue) FOnGetFieldValue(const_cast<TCustomMemTableVx*>(this), Field, V);
  if (VarIsNullOrEmpty(V)) {
    Value.clear();
    return false;
  }
  switch (Field->DataType()) {
    case ftString:
    case ftFixedChar:
    case ftGuid:
    case ftWideString:
      if (const String* Text = V.StringData())
        if (Field->Size() <= 0 || Text->size() <= static_cast<std::size_t>(Field->Size())) {
          Value = *Text;
          return true;
        }
      break;
    default: break;
  }
  // Texts too long for the field are cut here, and numbers, dates and the remaining types are
  // converted first and then turned into text.
  Value = ValueForField(Field, V).AsString();
  return true;
}

// Hands out the value without ValueForField, so a byte array arrives as an array; ReadBlobData
// relies on that. Value is Null whenever the result is false.
bool TCustomMemTableVx::GetFieldValue(TField* Field, Variant& Value) const {
  Value = Null();
  TMTRecBuf* B;
  if (!GetActiveRecBuf(B)) return false;
  Variant V = B->GetValue(Field);
  if (FOnGetFieldValue) FOnGetFieldValue(const_cast<TCustomMemTableVx*>(this), Field, V);
  if (VarIsNull(V)) return false;
  Value = V;
  return true;
}

String TCustomMemTableVx::GetFieldDisplayText(TField* Field) const {
  switch (Field->DataType()) {
    case ftString:
    case ftMemo:
    case ftFmtMemo:
    case ftFixedChar:
    case ftWideString:
    case ftFixedWideChar:
    case ftWideMemo:
      // Without a handler the whole stored text is shown, not cut to the field's size. With one,
      // the field's DisplayText is used so that the handler decides.
      if (!Field->OnGetText()) {
        TMTRecBuf* B;
        if (!GetActiveRecBuf(B)) return String();
        return VarToStr(B->GetValue(Field));
      }
      break;
    default: break;
  }
  return Field->DisplayText();
}

// Lookup and calculated fields pass both tests in any state, which lets CalculateFields store
// their values while the table is just browsing. Internally calculated fields skip the state test
// but not the read-only one. Search keys and filter buffers may be filled for read-only fields,
// since no record is changed.
void TCustomMemTableVx::CheckFieldWritable(TField* Field) const {
  const TDataSetState S = State();
  const TFieldKind K = Field->FieldKind();
  if ((K == fkData || K == fkAggregate) && S != dsEdit && S != dsInsert && S != dsSetKey && S != dsCalcFields &&
      S != dsFilter && S != dsNewValue && S != dsInternalCalc)
    DatabaseError(SNotEditing, const_cast<TCustomMemTableVx*>(this));
  if ((K == fkData || K == fkInternalCalc) && Field->ReadOnly() && S != dsSetKey && S != dsFilter)
    DatabaseErrorFmt(SFieldReadOnly, {Field->DisplayName()});
}

void TCustomMemTableVx::SetFieldData(TField* Field, const Variant& Value) { SetFieldData(Field, Value, true); }

void TCustomMemTableVx::SetFieldData(TField* Field, const Variant& Value, bool NativeFormat) {
  (void)NativeFormat;
  CheckFieldWritable(Field);
  if (!IsWritableType(Field->DataType())) UnsupportedType(Field);
  TMTRecBuf* B;
  if (!GetActiveRecBuf(B, true)) return;
  // Validation sees the caller's value before conversion, and a refusal leaves the buffer
  // unchanged. The limits are then checked on the converted value, and the set handler runs last,
  // so what it leaves in V is what gets stored.
  Field->Validate(Value);
  Variant V = VarIsNullOrEmpty(Value) ? Null() : ValueForField(Field, Value);
  CheckFieldDataVarValue(Field, V);
  if (FOnSetFieldValue) FOnSetFieldValue(this, Field, V);
  B->SetValue(Field, V);
  const TDataSetState S = State();
  // Values written while calculating or filtering are not user edits; announcing them would notify
  // controls in the middle of a pass.
  if (S != dsCalcFields && S != dsFilter && S != dsNewValue && S != dsInternalCalc)
    DataEvent(deFieldChange, reinterpret_cast<NativeInt>(Field));
}

void TCustomMemTableVx::CheckFieldDataVarValue(TField* Field, Variant& Value) const {
  if (VarIsNullOrEmpty(Value)) return;
  if (Field->DataType() == ftBCD) {
    const auto* F = dynamic_cast<const TBCDField*>(Field);
    const Integer P = F ? F->Precision() : 0;
    const Integer S = Field->Size();
    if (P <= 0) return;
    // Currency holds its value times 10000, which is why Limit starts there. With precision 6 and
    // scale 2 it grows four times to 100000000, that is 10000.00, so 12345.00, raw 123450000, is
    // refused. The loop stops before Limit could overflow.
    Int64 Raw = Value.AsCurrency().Raw();
    // The magnitude counts: a large negative value overflows as its positive does.
    Int64 Limit = 10000;
    for (Integer I = 0; I < P - S && Limit < INT64_MAX / 10; ++I) Limit *= 10;
    const Int64 Mag = Raw < 0 ? -Raw : Raw;
    if (Mag > Limit) throw EBcdOverflowException(SBcdOverflow);
    if (S < 4) {
      // D is the raw weight of the last digit kept, 100 for scale 2. 1.2350 is raw 12350: Q is
      // 123, R is 50, an exact half with Q odd, so Q becomes 124 and the result 1.24. 1.2450 gives
      // an even Q of 124 and stays at 1.24. Division truncates towards zero, so Q moves away from
      // zero by the sign of Raw.
      Int64 D = 1;
      for (Integer I = S; I < 4; ++I) D *= 10;
      Int64 Q = Raw / D, R = Raw % D;
      // Halves to even, as the platform's currency rounding.
      const Int64 Twice = 2 * (R < 0 ? -R : R);
      if (Twice > D || (Twice == D && (Q % 2) != 0)) Q += Raw < 0 ? -1 : 1;
      Value = Variant(Currency::FromRaw(Q * D));
    }
  } else if (Field->DataType() == ftFMTBcd) {
    const auto* F = dynamic_cast<const TFMTBCDField*>(Field);
    const Integer P = F ? F->Precision() : 0;
    const Integer S = Field->Size();
    if (P <= 0) return;
    TBcd B = VarToBcd(Value);
    if (IsBcdZero(B)) return;
    // Precision less scale is the count of integer digits. A field of precision 10 and scale 4 has
    // room for six: 1234567.5 has 8 digits, one of them a decimal, which leaves seven and raises.
    // Zero has returned already.
    const Integer IntDigits = static_cast<Integer>(BcdPrecision(B)) - static_cast<Integer>(BcdScale(B));
    if (IntDigits > P - S) throw EBcdOverflowException(SBcdOverflow);
    TBcd Out;
    if (!NormalizeBcd(B, Out, static_cast<Word>(P), static_cast<Word>(S))) throw EBcdOverflowException(SBcdOverflow);
    Value = VarFMTBcdCreate(Out);
  }
}

// Used when an edit or an insert is posted. Just data fields bound to a column are copied; FieldNo
// counts from 1 and store columns from 0. Calculated and lookup values stay out of the store here.
void TCustomMemTableVx::SetMemoryRecordData(TMTRecBuf* Buffer, TMemoryRecordVx* Rec) {
  if (State() == dsFilter) DatabaseError(SNotEditing);
  for (TField* F : *Fields())
    if (F->FieldNo() > 0 && F->FieldKind() == fkData) Rec->SetDataValue(F->FieldNo() - 1, dvvValueVx, Buffer->GetValue(F));
}

void TCustomMemTableVx::MTCalcLookupBuffer(TMemoryRecordVx* Rec, TMemRecViewVx* RecView) {
  // Asked for every record a filter or sort pass meets: the open table
  // knows whether it has any calculated or lookup field at all.
  if (!FActive || !FTempBuf || !FHasCalcOrLookupFields) return;
  // In the filter state the writes made by the calculation pass CheckFieldWritable and raise no
  // change event. The guard restores the state even if a handler raises.
  const TDataSetState Old = SetTempState(dsFilter);
  TScopeGuard Restore([&] { RestoreState(Old); });
  // The buffer is sized to one Null for each field before calculation starts, so nothing is
  // carried over from an earlier pass.
  RecView->LookupBuffer().assign(static_cast<std::size_t>(FieldCount()), Null());
  TMTRecBuf* B = BufferToRecBuf(FTempBuf);
  B->MemRec = Rec;
  B->RecView = RecView;
  B->UseMemRec = true;
  // The temporary buffer is reused for one record after another, and as a window on a stored
  // record it would otherwise keep the values of the one before.
  B->NeedUpdateCalcFields = true;
  B->RecordNumber = FRecordsView->IndexOfRec(Rec);
  B->Clear();
  GetCalcFields(FTempBuf);
}

// ---------------------------------------------------------------------------
// Blob streams

std::unique_ptr<TStream> TCustomMemTableVx::CreateBlobStream(TField* Field, bool ForWrite) {
  return CreateBlobStream(Field, ForWrite ? bmReadWrite : bmRead);
}

std::unique_ptr<TStream> TCustomMemTableVx::CreateBlobStream(TField* Field, TBlobStreamMode Mode) {
  return std::make_unique<TMemBlobStreamVx>(Field, Mode);
}

// If the field belongs to another kind of data set, or there is no active record, the stream is
// simply left empty. Writing modes need an editable field and a table in edit or insert state,
// checked before any data is touched.
TMemBlobStreamVx::TMemBlobStreamVx(TField* Field, TBlobStreamMode Mode)
    : FField(Field), FDataSet(dynamic_cast<TCustomMemTableVx*>(Field->DataSet())) {
  if (!FDataSet) return;
  TMTRecBuf* B;
  if (!FDataSet->GetActiveRecBuf(B)) return;
  FBuffer = B;
  if (Mode != bmRead) {
    if (Field->ReadOnly()) DatabaseErrorFmt(SFieldReadOnly, {Field->DisplayName()}, FDataSet);
    if (FDataSet->State() != dsEdit && FDataSet->State() != dsInsert) DatabaseError(SNotEditing, FDataSet);
  }
  // Plain write mode starts empty and already counts as modified, so a stream closed without a
  // write stores Null. Read-write mode loads the present value and saves it just if something is
  // written or truncated.
  if (Mode == bmWrite)
    Truncate();
  else
    ReadBlobData();
}

void TMemBlobStreamVx::ReadBlobData() {
  Variant V;
  if (!FDataSet->GetFieldValue(FField, V)) return;
  String S;
  if (VarIsArray(V)) {
    const Integer Low = VarArrayLowBound(V, 1), High = VarArrayHighBound(V, 1);
    for (Integer I = Low; I <= High; ++I) S.push_back(static_cast<char>(V.GetElement({I}).AsInteger()));
  } else {
    S = VarToStr(V);
  }
  // Calling the base class Write keeps FModified false; going through this class's own Write would
  // make every read store the value again. The position then returns to the start for the reader.
  TMemoryStream::Write(S.data(), static_cast<Int64>(S.size()));
  Seek(0, soBeginning);
}

Int64 TMemBlobStreamVx::Write(const void* Buffer, Int64 Count) {
  FModified = true;
  return TMemoryStream::Write(Buffer, Count);
}

void TMemBlobStreamVx::Truncate() {
  Clear();
  FModified = true;
}

// The field receives the new value only now, so the stream must be destroyed before the record is
// posted. The state check and validation in SetFieldData run at this moment as well.
TMemBlobStreamVx::~TMemBlobStreamVx() {
  if (!FModified || !FDataSet) return;
  try {
    Variant V;
    if (Size() > 0) {
      // Blob values are kept as byte strings, as the framework's blob fields read them.
      V = Variant(String(static_cast<const char*>(Memory()), static_cast<std::size_t>(Size())));
    } else {
      V = Null();
    }
    FDataSet->SetFieldData(FField, V, true);
    if (auto* BF = dynamic_cast<TBlobField*>(FField)) BF->SetModified(true);
  } catch (...) {
    // An exception must not leave a destructor, since that would end the program. It goes to the
    // application's handler if one is set and otherwise stops here, with the value not stored.
    if (ApplicationHandleException()) ApplicationHandleException()(this);
  }
}

}  // namespace vx
