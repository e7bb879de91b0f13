#include "platform/db/Params.h"

#include <cstring>

#include "platform/db/DBConsts.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"

namespace vx {

VX_IMPLEMENT_CLASS(TParam)
VX_IMPLEMENT_CLASS(TParams)

TFieldType VarTypeToDataType(TVarType VarType) {
  if (VarType == (varArray | varByte)) return ftBlob;
  if (VarType == VarFMTBcd()) return ftFMTBcd;
  if (VarType == VarSQLTimeStamp()) return ftTimeStamp;
  switch (VarType) {
    case varSmallint: return ftSmallint;
    case varShortInt: return ftShortint;
    case varByte: return ftByte;
    case varWord: return ftWord;
    case varInteger: return ftInteger;
    case varLongWord: return ftLongWord;
    case varInt64:
    case varUInt64: return ftLargeint;
    case varSingle: return ftSingle;
    case varDouble: return ftFloat;
    case varCurrency: return ftCurrency;
    case varDate: return ftDateTime;
    case varBoolean: return ftBoolean;
    case varString: return ftString;
    case varOleStr:
    case varUString: return ftWideString;
    case varVariant: return ftVariant;
    case varUnknown: return ftInterface;
    case varDispatch: return ftIDispatch;
    default: return ftUnknown;
  }
}

namespace {

// The Variant type a value of the field type is held as; varEmpty for types
// whose values are kept as they come.
TVarType DataTypeToVarType(TFieldType T) {
  switch (T) {
    case ftString: case ftFixedChar: case ftWideString: case ftFixedWideChar: case ftMemo:
    case ftWideMemo: case ftFmtMemo: case ftGuid:
      return varUString;
    case ftSmallint: return varSmallint;
    case ftShortint: return varShortInt;
    case ftByte: return varByte;
    case ftWord: return varWord;
    case ftInteger: case ftAutoInc: return varInteger;
    case ftLongWord: return varLongWord;
    case ftLargeint: return varInt64;
    case ftBoolean: return varBoolean;
    case ftFloat: case ftExtended: return varDouble;
    case ftSingle: return varSingle;
    case ftCurrency: case ftBCD: return varCurrency;
    case ftDate: case ftTime: case ftDateTime: return varDate;
    case ftFMTBcd: return VarFMTBcd();
    case ftTimeStamp: return VarSQLTimeStamp();
    default: return varEmpty;
  }
}

Variant BytesToVariant(const TBytes& Value) { return BytesToVarArray(Value); }

bool IsByteArray(const Variant& V) { return VarIsByteArray(V); }

// Any other value gives the bytes of its text.
TBytes VariantToBytes(const Variant& Value) {
  if (IsByteArray(Value)) return VarByteArrayOrTextToBytes(Value);
  const String S = VarToStr(Value);
  return TBytes(S.begin(), S.end());
}

// Equal values of the same type; arrays element by element.
bool SameData(const Variant& A, const Variant& B) {
  if (A.VType() != B.VType()) return false;
  if (VarIsNullOrEmpty(A)) return true;
  if (!VarIsArray(A)) return VarSameValue(A, B);
  if (VarArrayDimCount(A) != 1 || VarArrayDimCount(B) != 1) return false;
  const Integer Low = VarArrayLowBound(A, 1), High = VarArrayHighBound(A, 1);
  if (Low != VarArrayLowBound(B, 1) || High != VarArrayHighBound(B, 1)) return false;
  for (Integer i = Low; i <= High; ++i)
    if (!SameData(A.GetElement({i}), B.GetElement({i}))) return false;
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// TParam

TParam::TParam(TCollection* ACollection) : TCollectionItem(ACollection) {}

TParam::TParam(TParams* AParams, TParamType AParamType) : TCollectionItem(AParams) {
  FParamType = AParamType;
}

TParams* TParam::Params() const { return static_cast<TParams*>(Collection()); }

void TParam::Assign(TPersistent* Source) {
  if (auto* P = dynamic_cast<TParam*>(Source)) {
    AssignParam(P);
  } else if (auto* S = dynamic_cast<TStrings*>(Source)) {
    SetAsMemo(S->Text());
  } else {
    inherited::Assign(Source);
  }
}

void TParam::AssignParam(TParam* Param) {
  if (!Param || Param == this) return;
  FDataType = Param->FDataType;
  FData = Param->FData;
  FBound = Param->FBound;
  FName = Param->FName;
  if (FParamType == ptUnknown) FParamType = Param->FParamType;
  FSize = Param->FSize;
  FPrecision = Param->FPrecision;
  FNumericScale = Param->FNumericScale;
}

void TParam::AssignValue(const Variant& Value) {
  const TVarType T = Value.VType();
  if (T == varEmpty || T == varNull) {
    Clear();
    return;
  }
  if (T == VarFMTBcd()) return SetTyped(ftFMTBcd, Value);
  if (T == VarSQLTimeStamp()) return SetTyped(ftTimeStamp, Value);
  switch (T) {
    case varBoolean: return SetAsBoolean(Value.AsBoolean());
    case varCurrency: return SetAsCurrency(Value.AsCurrency());
    case varOleStr: case varString: case varUString: return SetAsString(Value.AsString());
    case varDate: return SetAsDateTime(Value.AsDateTime());
    case varSmallint: case varInteger: case varShortInt: case varByte: case varWord:
      return SetAsInteger(Value.AsInteger());
    case varLongWord: case varInt64: case varUInt64: return SetAsLargeInt(Value.AsInt64());
    case varSingle: case varDouble: return SetAsFloat(Value.AsDouble());
    default: SetValue(Value);
  }
}

void TParam::Clear() { FData = Null(); }

bool TParam::IsEqual(const TParam* Value) const {
  return Value && SameData(FData, Value->FData) && FName == Value->FName && FDataType == Value->FDataType &&
         IsNull() == Value->IsNull() && FBound == Value->FBound && FParamType == Value->FParamType;
}

void TParam::SetDataType(TFieldType Value) {
  if (Value == FDataType) return;
  const TVarType VT = DataTypeToVarType(Value);
  if (!IsNull() && VT != varEmpty && FData.VType() != VT) {
    Variant Converted = VarAsType(FData, VT);  // raises before anything changes
    FData = std::move(Converted);
  }
  FDataType = Value;
}

void TParam::SetValue(const Variant& Value) {
  if (FDataType == ftUnknown) FDataType = VarTypeToDataType(Value.VType());
  FData = Value;
  FBound = !VarIsEmpty(Value);
}

void TParam::SetTyped(TFieldType DataType, Variant Value) {
  FDataType = DataType;
  FData = std::move(Value);
  FBound = true;
}

String TParam::AsString() const {
  if (IsNull()) return String();
  if (IsByteArray(FData)) {
    const TBytes B = VariantToBytes(FData);
    return String(B.begin(), B.end());
  }
  return VarToStr(FData);
}

void TParam::SetAsString(const String& Value) {
  SetTyped(FDataType == ftFixedChar ? ftFixedChar : ftString, Variant(Value));
}

void TParam::SetAsWideString(const String& Value) {
  SetTyped(FDataType == ftFixedWideChar ? ftFixedWideChar : ftWideString, Variant(Value));
}

void TParam::SetAsMemo(const String& Value) { SetTyped(ftMemo, Variant(Value)); }

Integer TParam::AsInteger() const { return IsNull() ? 0 : FData.AsInteger(); }

void TParam::SetAsInteger(Integer Value) { SetTyped(ftInteger, Variant(Value)); }

void TParam::SetAsSmallInt(Integer Value) { SetTyped(ftSmallint, Variant(Value)); }

void TParam::SetAsWord(Integer Value) { SetTyped(ftWord, Variant(Value)); }

Int64 TParam::AsLargeInt() const { return IsNull() ? 0 : FData.AsInt64(); }

void TParam::SetAsLargeInt(Int64 Value) { SetTyped(ftLargeint, Variant(Value)); }

Double TParam::AsFloat() const { return IsNull() ? 0 : FData.AsDouble(); }

void TParam::SetAsFloat(Double Value) { SetTyped(ftFloat, Variant(Value)); }

Currency TParam::AsCurrency() const { return IsNull() ? Currency() : FData.AsCurrency(); }

void TParam::SetAsCurrency(const Currency& Value) { SetTyped(ftCurrency, Variant(Value)); }

void TParam::SetAsBCD(const Currency& Value) { SetTyped(ftBCD, Variant(Value)); }

TBcd TParam::AsFMTBCD() const { return IsNull() ? NullBcd() : VarToBcd(FData); }

void TParam::SetAsFMTBCD(const TBcd& Value) { SetTyped(ftFMTBcd, VarFMTBcdCreate(Value)); }

bool TParam::AsBoolean() const { return IsNull() ? false : FData.AsBoolean(); }

void TParam::SetAsBoolean(bool Value) { SetTyped(ftBoolean, Variant(Value)); }

TDateTime TParam::AsDateTime() const { return IsNull() ? 0 : FData.AsDateTime(); }

void TParam::SetAsDateTime(TDateTime Value) { SetTyped(ftDateTime, VarFromDateTime(Value)); }

void TParam::SetAsDate(TDateTime Value) { SetTyped(ftDate, VarFromDateTime(Value)); }

void TParam::SetAsTime(TDateTime Value) { SetTyped(ftTime, VarFromDateTime(Value)); }

TSQLTimeStamp TParam::AsSQLTimeStamp() const {
  return IsNull() ? NullSQLTimeStamp() : VarToSQLTimeStamp(FData);
}

void TParam::SetAsSQLTimeStamp(const TSQLTimeStamp& Value) {
  SetTyped(ftTimeStamp, VarSQLTimeStampCreate(Value));
}

TBytes TParam::AsBytes() const { return IsNull() ? TBytes() : VariantToBytes(FData); }

void TParam::SetAsBytes(const TBytes& Value) {
  SetTyped(FDataType == ftBytes ? ftBytes : ftVarBytes, BytesToVariant(Value));
}

void TParam::SetAsBlob(const TBytes& Value) {
  // A binary BLOB parameter keeps its type; anything else becomes a plain BLOB.
  const bool BinaryBlob = IsBlobFieldType(FDataType) && IsBinaryFieldType(FDataType);
  SetTyped(BinaryBlob ? FDataType : ftBlob, BytesToVariant(Value));
}

String TParam::GetDisplayName() const {
  return FName.empty() ? TCollectionItem::GetDisplayName() : FName;
}

// ---------------------------------------------------------------------------
// TParams

TParams::TParams(TPersistent* AOwner) : TCollection(TParam::StaticClass()), FOwner(AOwner) {}

TParams::~TParams() = default;

TParam* TParams::FindParam(const String& Value) const {
  for (TCollectionItem* Item : *this) {
    auto* P = static_cast<TParam*>(Item);
    if (AnsiSameText(P->Name(), Value)) return P;
  }
  return nullptr;
}

TParam* TParams::ParamByName(const String& Value) const {
  TParam* P = FindParam(Value);
  if (!P) DatabaseErrorFmt(SParameterNotFound, {Value}, dynamic_cast<TComponent*>(FOwner));
  return P;
}

TParam* TParams::CreateParam(TFieldType FldType, const String& ParamName, TParamType ParamType) {
  auto* P = static_cast<TParam*>(Add());
  P->SetParamType(ParamType);
  P->SetName(ParamName);
  P->SetDataType(FldType);
  return P;
}

void TParams::AddParam(TParam* Value) { Value->SetCollection(this); }

void TParams::RemoveParam(TParam* Value) {
  if (Value && Value->Collection() == this) Value->SetCollection(nullptr);
}

void TParams::AssignValues(TParams* Value) {
  if (!Value) return;
  for (TCollectionItem* Item : *Value) {
    auto* Source = static_cast<TParam*>(Item);
    if (TParam* P = FindParam(Source->Name())) P->Assign(Source);
  }
}

bool TParams::IsEqual(const TParams* Value) const {
  if (!Value || Value->Count() != Count()) return false;
  for (Integer i = 0; i < Count(); ++i)
    if (!Items(i)->IsEqual(Value->Items(i))) return false;
  return true;
}

void TParams::GetParamList(std::vector<TParam*>& List, const String& ParamNames) const {
  std::vector<TParam*> Found;
  std::size_t Start = 0;
  while (Start <= ParamNames.size()) {
    std::size_t End = ParamNames.find(';', Start);
    if (End == String::npos) End = ParamNames.size();
    const String Name = Trim(ParamNames.substr(Start, End - Start));
    if (!Name.empty()) Found.push_back(ParamByName(Name));
    Start = End + 1;
  }
  List.insert(List.end(), Found.begin(), Found.end());
}

Variant TParams::ParamValues(const String& ParamName) const {
  if (ParamName.find(';') == String::npos) return ParamByName(ParamName)->Value();
  std::vector<TParam*> List;
  GetParamList(List, ParamName);
  std::vector<Variant> Values;
  for (TParam* P : List) Values.push_back(P->Value());
  return VarArrayOf(Values);
}

void TParams::SetParamValues(const String& ParamName, const Variant& Value) {
  if (ParamName.find(';') == String::npos) {
    ParamByName(ParamName)->SetValue(Value);
    return;
  }
  std::vector<TParam*> List;
  GetParamList(List, ParamName);
  if (!VarIsArray(Value)) throw EVariantNotAnArrayError(SVarNotArray);
  const Integer Low = VarArrayLowBound(Value, 1);
  std::vector<Variant> Values;
  for (std::size_t i = 0; i < List.size(); ++i) Values.push_back(Value.GetElement({Low + Integer(i)}));
  for (std::size_t i = 0; i < List.size(); ++i) List[i]->SetValue(Values[i]);
}

namespace {

bool IsNameChar(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '$' || c == '#' || c == '.' || u >= 0x80;
}

}  // namespace

String TParams::ParseSQL(const String& SQL, bool DoCreate) {
  std::vector<String> Names;
  String Result;
  Result.reserve(SQL.size());
  const std::size_t n = SQL.size();
  std::size_t i = 0;
  while (i < n) {
    const char c = SQL[i];
    const char Next = i + 1 < n ? SQL[i + 1] : '\0';
    if (c == '\'' || c == '"' || c == '`') {
      // A doubled quote inside closes and reopens the literal: same text.
      const std::size_t e = SQL.find(c, i + 1);
      const std::size_t End = e == String::npos ? n : e + 1;
      Result.append(SQL, i, End - i);
      i = End;
    } else if (c == '-' && Next == '-') {
      const std::size_t e = SQL.find('\n', i);
      const std::size_t End = e == String::npos ? n : e + 1;
      Result.append(SQL, i, End - i);
      i = End;
    } else if (c == '/' && Next == '*') {
      const std::size_t e = SQL.find("*/", i + 2);
      const std::size_t End = e == String::npos ? n : e + 2;
      Result.append(SQL, i, End - i);
      i = End;
    } else if (c == ':' && Next == ':') {
      Result += ':';
      i += 2;
    } else if (c == ':' && Next == '"') {
      String Name;
      std::size_t j = i + 2;
      bool Closed = false;
      while (j < n) {
        if (SQL[j] == '"') {
          if (j + 1 < n && SQL[j + 1] == '"') {
            Name += '"';
            j += 2;
            continue;
          }
          Closed = true;
          ++j;
          break;
        }
        Name += SQL[j++];
      }
      if (!Closed || Name.empty()) {
        // Not a marker: keep the text as it is.
        Result.append(SQL, i, j - i);
        i = j;
        continue;
      }
      Names.push_back(Name);
      Result += '?';
      i = j;
    } else if (c == ':' && IsNameChar(Next)) {
      std::size_t j = i + 1;
      while (j < n && IsNameChar(SQL[j])) ++j;
      Names.push_back(SQL.substr(i + 1, j - i - 1));
      Result += '?';
      i = j;
    } else {
      Result += c;
      ++i;
    }
  }
  if (DoCreate) {
    BeginUpdate();
    TScopeGuard End([&] { EndUpdate(); });
    Clear();
    for (const String& Name : Names) static_cast<TParam*>(Add())->SetName(Name);
  }
  return Result;
}

// Provider packaging

Variant PackageParams(TParams* Params, TParamTypes Types) {
  if (!Params) return Null();
  std::vector<Variant> Items;
  for (Integer I = 0; I < Params->Count(); ++I) {
    TParam* P = Params->Items(I);
    if (!Types.Contains(P->ParamType())) continue;
    const Variant Value = P->Value().CustomData() ? Variant(VarToStr(P->Value())) : P->Value();
    Items.push_back(VarArrayOf({Variant(P->Name()), Value, Variant(Integer(P->DataType())),
                                Variant(Integer(P->ParamType())), Variant(P->Size()), Variant(P->Precision()),
                                Variant(P->NumericScale())}));
  }
  if (Items.empty()) return Null();
  return VarArrayOf(Items);
}

namespace {

// An element of a package: a one-dimensional array of at least the name
// and the value.
bool IsPackagedParam(const Variant& V) {
  return VarIsArray(V) && VarArrayDimCount(V) == 1 && VarArrayHighBound(V, 1) - VarArrayLowBound(V, 1) >= 1;
}

Integer PackagedOrdinal(const Variant& V, Integer Low, Integer High) {
  if (VarIsNullOrEmpty(V) || VarIsArray(V)) throw EVariantInvalidArgError(SVarInvalid);
  const Integer N = VarAsType(V, varInteger).AsInteger();
  if (N < Low || N > High) throw EVariantInvalidArgError(SVarInvalid);
  return N;
}

}  // namespace

void UnpackParams(const Variant& Source, TParams* Dest) {
  if (!Dest || VarIsNullOrEmpty(Source)) return;
  if (!VarIsArray(Source) || VarArrayDimCount(Source) != 1) throw EVariantInvalidArgError(SVarInvalid);
  TParams Temp;
  for (Integer I = VarArrayLowBound(Source, 1); I <= VarArrayHighBound(Source, 1); ++I) {
    const Variant Item = Source.GetElement({I});
    if (!IsPackagedParam(Item)) throw EVariantInvalidArgError(SVarInvalid);
    const Integer L = VarArrayLowBound(Item, 1);
    const Integer Last = VarArrayHighBound(Item, 1) - L;
    const Variant Name = Item.GetElement({L});
    if (VarIsNullOrEmpty(Name) || VarIsArray(Name)) throw EVariantInvalidArgError(SVarInvalid);
    auto* P = static_cast<TParam*>(Temp.Add());
    P->SetName(VarToStr(Name));
    if (Last >= 2) P->SetDataType(TFieldType(PackagedOrdinal(Item.GetElement({L + 2}), ftUnknown, ftSingle)));
    if (Last >= 3) P->SetParamType(TParamType(PackagedOrdinal(Item.GetElement({L + 3}), ptUnknown, ptResult)));
    if (Last >= 4) P->SetSize(PackagedOrdinal(Item.GetElement({L + 4}), 0, 0x7FFFFFFF));
    if (Last >= 5) P->SetPrecision(PackagedOrdinal(Item.GetElement({L + 5}), 0, 0x7FFFFFFF));
    if (Last >= 6) P->SetNumericScale(PackagedOrdinal(Item.GetElement({L + 6}), 0, 0x7FFFFFFF));
    P->SetValue(Item.GetElement({L + 1}));
  }
  Dest->Assign(&Temp);
}

}  // namespace vx
