// The record store's component stream: the defined properties, reading
// into the existing structure and records list, and the value-by-value
// layout of the records.

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "memtable/MemTableDataVx.h"
#include "platform/db/FMTBcd.h"
#include "platform/db/Fields.h"
#include "platform/db/SqlTimSt.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StrUtils.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

namespace {

// The kinds whose values are streamed as raw bytes. ftOraBlob holds byte
// arrays too, which the variant writer cannot write, so it is among them.
// The structured types too.
bool IsBinaryKind(TFieldType T) {
  return IsBinaryFieldType(T) || T == ftCursor || T == ftADT || T == ftArray || T == ftReference || T == ftDataSet;
}

void WriteBytes(TWriter* Writer, const TBytes& Bytes) {
  // The tag is followed by a four-byte length, lowest byte first, then the bytes themselves. For
  // 300 bytes the length is written as 44, 1, 0, 0, since 300 = 1 * 256 + 44.
  Writer->WriteValue(vaBinary);
  const Integer N = static_cast<Integer>(Bytes.size());
  const Byte Len[4] = {Byte(N), Byte(N >> 8), Byte(N >> 16), Byte(N >> 24)};
  Writer->Write(Len, 4);
  if (N > 0) Writer->Write(Bytes.data(), N);
}

// Compares for the exact class, so a class derived from one of these is refused, and a null class
// matches none. A new field class has to be added here to be loaded by ReadState, and to
// MemTableClasses to be registered.
bool IsDataFieldClass(TClass C) {
  return C == TMTDataFieldVx::StaticClass() || C == TMTStringDataFieldVx::StaticClass() ||
         C == TMTNumericDataFieldVx::StaticClass() || C == TMTDateTimeDataFieldVx::StaticClass() ||
         C == TMTBlobDataFieldVx::StaticClass() || C == TMTBooleanDataFieldVx::StaticClass() ||
         C == TMTInterfaceDataFieldVx::StaticClass() || C == TMTVariantDataFieldVx::StaticClass() ||
         C == TMTRefObjectFieldVx::StaticClass() || C == TMTSQLTimeStampDataFieldVx::StaticClass();
}

// Two characters of a 1-based position as a number; 0 past the end.
Integer PartAt(const String& S, Integer Pos, Integer Count) {
  const String P = Copy(S, Pos, Count);
  return P.empty() ? 0 : StrToInt(P);
}

}  // namespace

// ---------------------------------------------------------------------------
// Values

void TMTDataFieldVx::WriteDataToWriter(const Variant& Value, TWriter* Writer) {
  if (IsBinaryKind(GetDataType())) {
    // Null is the nil value, so that it reads back as Null and not as an
    // empty byte array.
    if (VarIsNull(Value)) {
      Writer->WriteValue(vaNil);
      return;
    }
    WriteBytes(Writer, VarToVarBytes(Value));
    return;
  }
  const TVarType T = Value.VType();
  if (T == varNull) {
    // An empty variant stands for Null in the stream: ReadDataFromReader turns empty back into
    // Null. That is why a value that is itself varEmpty is refused next; once written it could not
    // be told from Null.
    Writer->WriteVariant(Variant());
  } else if (T == varEmpty) {
    throw Exception("\"TMemoryRecordVx.WriteData\" - Invalid variant type - varEmpty");
  } else if (T == VarSQLTimeStamp()) {
    Writer->WriteString(VarSQLTimeStampToISO8601(Value));
  } else if (T == VarSQLTimeStampOffset()) {
    Writer->WriteString(VarSQLTimeStampOffsetToISO8601(Value));
  } else if (T == VarFMTBcd()) {
    Writer->WriteString(SysVarToStr(Value));
  } else {
    Writer->WriteVariant(Value);
  }
}

void TMTDataFieldVx::ReadDataFromReader(Variant& Value, TReader* Reader) {
  const TVarType VT = GetVarDataType();
  if (IsBinaryKind(GetDataType())) {
    // NextValue only peeks at the tag, so the nil tag still has to be taken with ReadValue;
    // otherwise the next value would be read starting from it.
    if (Reader->NextValue() == vaNil) {
      Reader->ReadValue();
      Value = Null();
      return;
    }
    Reader->CheckValue(vaBinary);
    const Integer N = Reader->ReadLength(1);
    TBytes Bytes(static_cast<std::size_t>(N));
    if (N > 0) Reader->Read(Bytes.data(), N);
    VarBytesToVar(Bytes, Value, VT);
    return;
  }
  Variant V = Reader->ReadVariant();
  if (VarIsEmpty(V)) {
    Value = Null();
    return;
  }
  if (VarIsNull(V)) {
    Value = V;
    return;
  }
  if (VT == VarFMTBcd()) {
    V = SysStrToVar(VarToStr(V), VT);
  } else if (VarIsStr(V) && VT == VarSQLTimeStamp()) {
    V = ISO8601ToVarSQLTimeStamp(VarToStr(V));
  } else if (VarIsStr(V) && VT == VarSQLTimeStampOffset()) {
    V = ISO8601ToVarSQLTimeStampOffset(VarToStr(V));
  }
  // A variant column keeps the type that came from the stream. Other columns cast to their own
  // type, and the result is then checked against V, the value before the cast, to see what the
  // cast did to it.
  Value = VT == varVariant ? V : VarAsType(V, VT);
  CheckReadValue(Value, V);
}

// A value of a file that the column cannot hold is refused here, so that a
// loaded table never raises on reading its own records.
void TMTDataFieldVx::CheckReadValue(const Variant& Value, const Variant& Source) const {
  // Types that match no branch pass as they are. In a single-precision column a source of 1e300
  // turns infinite in the cast and is refused, while a source that was already infinite is
  // accepted.
  bool InRange = true;
  if (Value.VType() == varDate) {
    const double D = Value.AsDouble();
    InRange = std::isfinite(D) && D >= MinDateTime && D < MaxDateTime + 1;
  } else if (Value.VType() == varSingle || Value.VType() == varDouble) {
    // A finite number must not turn infinite in a narrower column.
    InRange = !VarIsFloat(Source) || !std::isfinite(Source.AsDouble()) || std::isfinite(Value.AsDouble());
  } else if (VarIsSQLTimeStampOffset(Value)) {
    const TSQLTimeStampOffset T = VarToSQLTimeStampOffset(Value);
    // Hour and minute may both be negative, so each is bounded by its absolute value: -5 and -30
    // pass, 15 and 0 do not.
    InRange = std::abs(Integer(T.TimeZoneHour)) <= 14 && std::abs(Integer(T.TimeZoneMinute)) <= 59;
  }
  if (!InRange) throw EReadError(Format(SFieldValueOutOfRangeVx, {GetFieldName()}));
}

TBytes VarToVarBytes(const Variant& Value) { return VarByteArrayOrTextToBytes(Value); }

void VarBytesToVar(const TBytes& Bytes, Variant& Value, TVarType VarType) {
  // A variant column holds the bytes as they came.
  if (VarType == VarArrayOfBytesVarType || VarType == varVariant)
    Value = BytesToVarArray(Bytes);
  else if (VarType == varString)
    Value = VarAsType(Variant(String(Bytes.begin(), Bytes.end())), varString);
}

// ---------------------------------------------------------------------------
// Time-stamp texts

String EncodeISO8601Time(Integer Year, Integer Month, Integer Day, Integer Hour, Integer Minute, Integer Second,
                         Integer Milliseconds, Integer OffsetHour, Integer OffsetMinute) {
  // The fraction is written only when it is not zero, and then padded to three digits, because the
  // decoder finds the offset by position: 50 milliseconds become .050.
  String R = Milliseconds != 0 ? Format("%.4d-%.2d-%.2dT%.2d:%.2d:%.2d.%.3d",
                                        {Year, Month, Day, Hour, Minute, Second, Milliseconds})
                               : Format("%.4d-%.2d-%.2dT%.2d:%.2d:%.2d", {Year, Month, Day, Hour, Minute, Second});
  // The sign comes from the whole offset in minutes, so that an offset under an hour keeps it:
  // hour 0 and minute -30 make -30 and the text -00:30. A zero offset writes nothing, which
  // decodes to zero again.
  if (OffsetHour != 0 || OffsetMinute != 0)
    R += Format("%s%.2d:%.2d", {String(OffsetHour * 60 + OffsetMinute < 0 ? "-" : "+"), std::abs(OffsetHour),
                                std::abs(OffsetMinute)});
  return R;
}

String VarSQLTimeStampToISO8601(const Variant& Value) {
  const TSQLTimeStamp T = VarToSQLTimeStamp(Value);
  return EncodeISO8601Time(T.Year, T.Month, T.Day, T.Hour, T.Minute, T.Second, static_cast<Integer>(T.Fractions), 0,
                           0);
}

String VarSQLTimeStampOffsetToISO8601(const Variant& Value) {
  const TSQLTimeStampOffset T = VarToSQLTimeStampOffset(Value);
  return EncodeISO8601Time(T.Year, T.Month, T.Day, T.Hour, T.Minute, T.Second, static_cast<Integer>(T.Fractions),
                           T.TimeZoneHour, T.TimeZoneMinute);
}

void DecodeISO8601DateTime(const String& Text, Integer& Year, Integer& Month, Integer& Day, Integer& Hour,
                           Integer& Minute, Integer& Second, Integer& Milliseconds, Integer& OffsetHour,
                           Integer& OffsetMinute) {
  // Positions count from 1 and the layout is fixed. Year, month and day must be there, since
  // StrToInt raises on empty text; the time parts may be missing, and PartAt then gives 0, so a
  // bare date means midnight.
  Year = StrToInt(Copy(Text, 1, 4));
  Month = StrToInt(Copy(Text, 6, 2));
  Day = StrToInt(Copy(Text, 9, 2));
  Hour = PartAt(Text, 12, 2);
  Minute = PartAt(Text, 15, 2);
  Second = PartAt(Text, 18, 2);
  // The offset sign stands at position 20, or at 24 behind a point and three digits. In
  // 2024-03-05T07:08:09.050-05:30 the point is at 20, the sign at 24, the hours at 25 and the
  // minutes at 28, which gives -5 and -30.
  Integer SignPos = 20;
  Milliseconds = 0;
  if (Text.size() >= 20 && Text[19] == '.') {
    Milliseconds = PartAt(Text, 21, 3);
    SignPos = 24;
  }
  OffsetHour = 0;
  OffsetMinute = 0;
  if (static_cast<Integer>(Text.size()) >= SignPos) {
    const char Sign = Text[static_cast<std::size_t>(SignPos - 1)];
    if (Sign == '+' || Sign == '-') {
      OffsetHour = PartAt(Text, SignPos + 1, 2);
      OffsetMinute = PartAt(Text, SignPos + 4, 2);
      if (Sign == '-') {
        OffsetHour = -OffsetHour;
        OffsetMinute = -OffsetMinute;
      }
    }
  }
}

namespace {

// Fills the fields that both stamp types share. The offset goes back through the parameters,
// because only one of the two types has room for it.
template <class T>
T DecodeStamp(const String& Text, Integer& OffsetHour, Integer& OffsetMinute) {
  Integer Y, M, D, H, N, S, MS;
  DecodeISO8601DateTime(Text, Y, M, D, H, N, S, MS, OffsetHour, OffsetMinute);
  T R;
  R.Year = static_cast<SmallInt>(Y);
  R.Month = static_cast<Word>(M);
  R.Day = static_cast<Word>(D);
  R.Hour = static_cast<Word>(H);
  R.Minute = static_cast<Word>(N);
  R.Second = static_cast<Word>(S);
  R.Fractions = static_cast<LongWord>(MS);
  return R;
}

}  // namespace

Variant ISO8601ToVarSQLTimeStamp(const String& Text) {
  Integer OH, OM;
  // An offset in the text is decoded and dropped; the clock time stays as written and is not
  // shifted to another zone.
  return VarSQLTimeStampCreate(DecodeStamp<TSQLTimeStamp>(Text, OH, OM));
}

Variant ISO8601ToVarSQLTimeStampOffset(const String& Text) {
  Integer OH, OM;
  TSQLTimeStampOffset T = DecodeStamp<TSQLTimeStampOffset>(Text, OH, OM);
  T.TimeZoneHour = static_cast<SmallInt>(OH);
  T.TimeZoneMinute = static_cast<SmallInt>(OM);
  return VarSQLTimeStampOffsetCreate(T);
}

// ---------------------------------------------------------------------------
// Lists and the store

bool RecordsListDataEqual(TRecordsListVx* List1, TRecordsListVx* List2) {
  if (!List1 || !List2) return List1 == List2;
  if (List1->ClassType() != List2->ClassType()) return false;
  // The lists are compared by what WriteData streams for them. The writer is local to this lambda,
  // so its destructor has flushed the buffer into the stream before the sizes and bytes are
  // compared.
  const auto Written = [](TRecordsListVx* L, TMemoryStream& S) {
    TWriter W(&S, 1024);
    W.DefineProperty("Data", nullptr, [L](TWriter* Writer) { L->WriteData(Writer); }, true);
  };
  TMemoryStream S1, S2;
  Written(List1, S1);
  Written(List2, S2);
  return S1.Size() == S2.Size() &&
         std::memcmp(S1.Memory(), S2.Memory(), static_cast<std::size_t>(S1.Size())) == 0;
}

void TMemTableDataVx::DefineProperties(TFiler* Filer) {
  TComponent::DefineProperties(Filer);
  TAutoIncrementVx* A = GetAutoIncrement();
  // The counter is written only when it has moved away from its initial value, so an untouched
  // counter adds nothing to the stream.
  Filer->DefineProperty(
      "AutoIncCurValue", [A](TReader* R) { A->SetCurValue(R->ReadInteger()); },
      [A](TWriter* W) { W->WriteInteger(A->CurValue()); }, A->CurValue() != A->InitValue());
}

void TMemTableDataVx::ReadState(TReader* Reader) {
  // The reader's handlers come back on every path.
  TScopeGuard Restore([Reader, Create = Reader->OnCreateComponent(), Find = Reader->OnFindComponentClass(),
                       Ancestor = Reader->OnAncestorNotFound()] {
    Reader->SetOnCreateComponent(Create);
    Reader->SetOnFindComponentClass(Find);
    Reader->SetOnAncestorNotFound(Ancestor);
  });

  // Under the store only structure and records list classes are let through, under the structure
  // only the known field classes. The error ends the load before a component of another class is
  // made.
  Reader->SetOnFindComponentClass([this](TReader* R, const String& ClassName, TClass& ComponentClass) {
    const bool UnderStore = R->Parent() == this &&
                            ComponentClass &&
                            (ComponentClass->InheritsFrom(TMTDataStructVx::StaticClass()) ||
                             ComponentClass->InheritsFrom(TRecordsListVx::StaticClass()));
    const bool UnderStruct = R->Parent() == GetDataStruct() && IsDataFieldClass(ComponentClass);
    if (!UnderStore && !UnderStruct)
      throw EReadError(Format("Class %s cannot be read into a record store", {ClassName}));
  });
  // The constructor already made both objects, so the stream is read into them. Without this the
  // reader would create a second structure and list beside those the store uses. Fields under the
  // structure are left to the reader to create.
  Reader->SetOnCreateComponent([this](TReader* R, TClass ComponentClass, TComponent*& Component) {
    if (R->Parent() != this) return;
    if (ComponentClass->InheritsFrom(TMTDataStructVx::StaticClass()))
      Component = GetDataStruct();
    else if (ComponentClass->InheritsFrom(TRecordsListVx::StaticClass()))
      Component = GetRecordsList();
  });
  Reader->SetOnAncestorNotFound([this](TReader* R, const String& Name, TClass, TComponent*& Component) {
    if (!R->Root()) return;
    if (SameText(Name, "DataStruct"))
      Component = GetDataStruct();
    else if (SameText(Name, "RecordsList"))
      Component = GetRecordsList();
  });
  TComponent::ReadState(Reader);
}

}  // namespace vx
