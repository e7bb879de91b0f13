/*
 * Keeps an in-memory table: a structure of typed fields, a list of records whose values are stored
 * by field position, a counter for automatic numbers, and listeners that are told of changes. A
 * structure change passes through the store to the listeners, unless BeginUpdate holds the notice
 * back until the matching EndUpdate. Assigning a new structure while records exist first converts
 * their values, matching fields by GUID, then swaps the fields and last moves the new values in. A
 * shadow store shares its master's structure. The table classes are registered for streaming at
 * start-up.
 */
#include "memtable/MemTableDataVx.h"

#include <new>

#include "foundation/VexorLangConsts.h"
#include "foundation/VexorVCL.h"
#include "platform/db/DBConsts.h"
#include "platform/db/DataSet.h"
#include "platform/db/FMTBcd.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/db/SqlTimSt.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"

namespace vx {

VX_IMPLEMENT_CLASS(TUpdateErrorVx)
VX_IMPLEMENT_CLASS(TMTDataStructVx)
VX_IMPLEMENT_CLASS(TMemTableDataVx)
VX_IMPLEMENT_CLASS(TMemTableDataShadowVx)
VX_IMPLEMENT_CLASS(TAutoIncrementVx)

TUpdateErrorVx::TUpdateErrorVx(std::exception_ptr AException) : FCaughtPtr(std::move(AException)) {
  // The exception is rethrown here only to learn its type. An Exception is pointed to in place;
  // for others a new Exception is made, with the same text where there is one, so that callers
  // deal with one type either way.
  if (!FCaughtPtr) return;
  try {
    std::rethrow_exception(FCaughtPtr);
  } catch (Exception& E) {
    // The object lives as long as the pointer that holds it.
    FCaught = &E;
  } catch (const std::exception& E) {
    FException = std::make_unique<Exception>(String(E.what()));
  } catch (...) {
    FException = std::make_unique<Exception>(String("Unknown exception"));
  }
}

// FCaught may be copied as a plain pointer because both copies share FCaughtPtr, which keeps the
// exception alive. FException belongs to one object alone and so is duplicated.
TUpdateErrorVx::TUpdateErrorVx(const TUpdateErrorVx& Other)
    : TPersistent(), FCaughtPtr(Other.FCaughtPtr), FCaught(Other.FCaught) {
  if (Other.FException) FException = std::make_unique<Exception>(*Other.FException);
}

const TVarType VarArrayOfBytesVarType = varArray | varByte;
const TVarType WideStringVarType = varUString;

// The hook is created on first use and not destroyed, so it can be set or read while other static
// objects are starting up or going down.
TBuildMTDataFieldForFieldProcVx& BuildMTDataFieldForFieldHookVx() {
  static auto* Proc = new TBuildMTDataFieldForFieldProcVx;
  return *Proc;
}

// ---------------------------------------------------------------------------
// TRecDataValues

TRecDataValues::TRecDataValues(Integer Count) {
  // An empty array has no block at all: FData stays null for a count of zero or less. Otherwise
  // header and values share one allocation, the values starting right behind the header, and each
  // value starts out as Null, not as empty.
  if (Count <= 0) return;
  void* Mem = ::operator new(sizeof(THeader) + sizeof(Variant) * static_cast<std::size_t>(Count));
  FData = static_cast<THeader*>(Mem);
  FData->Refs = 1;
  FData->Count = Count;
  Variant* V = Values();
  for (Integer I = 0; I < Count; ++I) new (&V[I]) Variant(Null());
}

TRecDataValues& TRecDataValues::operator=(const TRecDataValues& Other) noexcept {
  // Two handles on the same block, self-assignment included, need no work. Otherwise the hold on
  // the old block is dropped before the new one is taken, and from then on both handles share the
  // same values; Copy makes separate ones.
  if (FData != Other.FData) {
    Release();
    FData = Other.FData;
    AddRef();
  }
  return *this;
}

TRecDataValues& TRecDataValues::operator=(TRecDataValues&& Other) noexcept {
  if (this != &Other) {
    Release();
    FData = Other.FData;
    Other.FData = nullptr;
  }
  return *this;
}

// The handle lets go of the block before the count is looked at, so it is already empty while
// values are destroyed. The last holder destroys the values by hand, because they were built with
// placement new, and then frees the one block.
void TRecDataValues::Release() noexcept {
  if (!FData) return;
  THeader* D = FData;
  FData = nullptr;
  if (--D->Refs != 0) return;
  Variant* V = reinterpret_cast<Variant*>(reinterpret_cast<char*>(D) + sizeof(THeader));
  for (Integer I = D->Count; I-- > 0;) V[I].~Variant();
  ::operator delete(D);
}

TRecDataValues TRecDataValues::Copy() const {
  TRecDataValues R(Length());
  for (Integer I = 0; I < Length(); ++I) R[I] = (*this)[I];
  return R;
}

// ---------------------------------------------------------------------------
// Value cast and variant types

void memtabledata::DataVarCast(Variant& Dest, const Variant& Source, TVarType VarType) {
  // Null and empty are passed through whatever the target type, so a missing value is not cast and
  // the two stay distinct.
  if (VarIsNull(Source)) {
    Dest = Null();
  } else if (VarIsEmpty(Source)) {
    Dest = Variant();
  } else if (VarType == varVariant) {
    Dest = Source;
  } else if (VarType == varUnknown && Source.VType() == RefObjectVarType()) {
    // An object reference is held through its wrapper's interface as it is.
    Dest = Source;
  } else if (Source.VType() == VarArrayOfBytesVarType && VarType == varString) {
    const TBytes Bytes = VarToVarBytes(Source);
    Dest = VarAsType(Variant(String(Bytes.begin(), Bytes.end())), varString);
  } else if (VarType == VarArrayOfBytesVarType && VarIsStr(Source)) {
    // Text written into a binary column (a blob field's AsString) is kept as
    // the bytes of its text, the way such bytes read back as text above.
    const String& Text = *Source.StringData();
    VarBytesToVar(TBytes(Text.begin(), Text.end()), Dest, VarType);
  } else {
    VarCast(Dest, Source, VarType);
  }
}

TVarType FieldTypeToVarDataType(TFieldType DataType) {
  switch (DataType) {
    case ftSmallint: return varSmallint;
    // Word values go up to 65535, which varSmallint cannot hold, so ftWord takes varInteger.
    case ftInteger: case ftWord: case ftAutoInc: return varInteger;
    case ftSingle: return varSingle;
    case ftFloat: case ftExtended: return varDouble;
    case ftCurrency: case ftBCD: return varCurrency;
    case ftDate: case ftTime: case ftDateTime: return varDate;
    case ftFixedWideChar: case ftWideMemo: return varOleStr;
    case ftIDispatch: return varDispatch;
    case ftUnknown: case ftCursor: case ftADT: case ftArray: case ftReference: case ftDataSet:
    case ftConnection: case ftParams: case ftStream:
      return varError;
    case ftBoolean: return varBoolean;
    case ftVariant: return varVariant;
    case ftInterface: return varUnknown;
    case ftShortint: return varShortInt;
    case ftByte: return varByte;
    case ftLongWord: return varUInt32;
    case ftLargeint: return varInt64;
    case ftString: case ftMemo: case ftFmtMemo: case ftFixedChar: case ftOraClob: case ftGuid:
    case ftOraInterval:
      return varString;
    case ftWideString: return WideStringVarType;
    case ftBytes: case ftVarBytes: case ftBlob: case ftGraphic: case ftParadoxOle: case ftDBaseOle:
    case ftTypedBinary: case ftOraBlob:
      return VarArrayOfBytesVarType;
    case ftTimeStamp: case ftOraTimeStamp: return VarSQLTimeStamp();
    case ftTimeStampOffset: return VarSQLTimeStampOffset();
    case ftFMTBcd: return VarFMTBcd();
    default: return varEmpty;
  }
}

// ---------------------------------------------------------------------------
// TMTDataStructVx

namespace {

// Frees a field that a builder made when the rest of the building fails.
class TNewFieldGuard {
 public:
  explicit TNewFieldGuard(TMTDataFieldVx* AField) : FField(AField) {}
  ~TNewFieldGuard() { delete FField; }
  TNewFieldGuard(const TNewFieldGuard&) = delete;
  TNewFieldGuard& operator=(const TNewFieldGuard&) = delete;
  TMTDataFieldVx* Get() const { return FField; }
  TMTDataFieldVx* Release() {
    TMTDataFieldVx* F = FField;
    FField = nullptr;
    return F;
  }

 private:
  TMTDataFieldVx* FField;
};

// Raises for a type without a field class. The structure builders call it for all their sources
// before the old table is destroyed, so that an unsupported type leaves that table as it was.
TMTDataFieldClassVx CheckedFieldClass(TFieldType DataType, const String& Name) {
  TMTDataFieldClassVx C = DefaultDataFieldClasses(DataType);
  if (!C)
    DatabaseError(Format(VexorLanguageConsts()->UnsupportedFieldTypeVx(), {String(FieldTypeName(DataType)), Name}));
  return C;
}

// The first Size characters of S, cut between code points.
String CutToCharacters(const String& S, Integer Size) {
  // Asks for the byte offset at which character Size + 1 begins. For a one-byte character followed
  // by two two-byte ones and a Size of 2, that is offset 3, so the first two characters are kept
  // whole.
  if (Size < 0) Size = 0;
  return S.substr(0, Utf8ByteOffset(S, Size + 1));
}

Variant ConvertData(TMTDataFieldVx* OldField, const Variant& Value, TMTDataFieldVx* NewField) {
  Variant R;
  memtabledata::DataVarCast(R, Value, NewField->GetVarDataType());
  auto* NewString = dynamic_cast<TMTStringDataFieldVx*>(NewField);
  auto* OldString = dynamic_cast<TMTStringDataFieldVx*>(OldField);
  // Text is cut only where it can be too long: when the old field was no string field or a longer
  // one. Going from size 20 to 10 cuts to ten characters, going from 10 to 20 leaves the text
  // alone.
  if (!VarIsNullOrEmpty(R) && NewString && (!OldString || OldString->Size() > NewString->Size())) {
    const TVarType T = NewString->GetVarDataType();
    if (T == varString)
      R = Variant(CutToCharacters(VarToStr(R), NewString->Size()));
    else if (T == varOleStr)
      R = VarAsType(Variant(CutToCharacters(VarToStr(R), NewString->Size())), varOleStr);
  }
  return R;
}

// Makes a new value array in the order of the new structure. A field is matched by GUID, not by
// name or position, so a renamed or moved field keeps its value. A field without a match, or one
// past the end of the record's values, stays at the Null the array was made with.
template <class TValues>
TRecDataValues ConvertValues(const TValues& Values, TMTDataStructVx* Current, TMTDataStructVx* NewStruct) {
  if (Values.IsEmpty()) return TRecDataValues();
  TRecDataValues R(NewStruct->Count());
  for (Integer I = 0; I < NewStruct->Count(); ++I) {
    TMTDataFieldVx* N = NewStruct->DataFields(I);
    TMTDataFieldVx* C = Current->FindFieldByGIUD(N->GUID());
    if (C && C->Index() < Values.Length()) R[I] = ConvertData(C, Values[C->Index()], N);
  }
  return R;
}

struct TConvertedRecord {
  TMemoryRecordVx* Rec;
  TRecDataValues Data, OldData, EditData;
};

}  // namespace

// Converted values of every record, made before any record changes.
class TRecordsConversion {
 public:
  std::vector<TConvertedRecord> Records;
  // Does the work that can fail: casts and allocations. An exception here leaves the values of the
  // records as they were. The records are held by plain pointer, so none may be freed between this
  // and Commit.
  void Prepare(TMTDataStructVx* Current, TMTDataStructVx* NewStruct) {
    TMemTableDataVx* Store = Current->MemTableData();
    if (!Store) return;
    TRecordsListVx* List = Store->RecordsList();
    Records.reserve(static_cast<std::size_t>(List->Count()));
    for (Integer I = 0; I < List->Count(); ++I) {
      TMemoryRecordVx* Rec = List->Rec(I);
      if (!Rec) continue;
      Records.push_back({Rec, ConvertValues(Rec->Data(), Current, NewStruct),
                         ConvertValues(Rec->OldData(), Current, NewStruct),
                         Rec->IsEditing() ? ConvertValues(Rec->FExtras->TmpOldRecValue, Current, NewStruct)
                                          : TRecDataValues()});
      // The block for values apart, old values and pre-edit copy is made
      // here, so that taking the new values cannot fail.
      const TConvertedRecord& C = Records.back();
      if (C.Data.Length() != Rec->FSlots || !C.OldData.IsEmpty() || !C.EditData.IsEmpty()) Rec->Extras();
    }
  }
  void Commit() noexcept {
    for (TConvertedRecord& C : Records) {
      // Fresh arrays, held nowhere else: their values move without copying.
      C.Rec->AssignValues(std::move(C.Data));
      // A record without old values, pre-edit copy or extras block is passed over, so that no
      // block is made for it; a block left with nothing in it is dropped again.
      if (!C.OldData.IsEmpty() || !C.EditData.IsEmpty() || C.Rec->FExtras) {
        C.Rec->Extras().OldData = std::move(C.OldData);
        C.Rec->Extras().TmpOldRecValue = std::move(C.EditData);
        C.Rec->DropUnusedExtras();
      }
    }
    Records.clear();
  }
};

TMTDataStructVx::TMTDataStructVx(TMemTableDataVx* AMemTableData)
    : TComponent(AMemTableData), FMemTableData(AMemTableData) {}

TMTDataStructVx::~TMTDataStructVx() {
  // The raised count keeps StructChanged from being called while the fields go, since the store
  // may itself be going down.
  ++FUpdateCount;
  ClearFields();
}

TMTDataFieldVx* TMTDataStructVx::DataFields(Integer Index) const {
  if (Index < 0 || Index >= Count()) throw EListError(SListIndexError, {Index});
  return FList[static_cast<std::size_t>(Index)];
}

void TMTDataStructVx::ClearFields() {
  // Each field is cut from the list, its structure and its owner before it is deleted, so that its
  // destructor finds no link back to the list being emptied.
  while (!FList.empty()) {
    TMTDataFieldVx* F = FList.back();
    FList.pop_back();
    F->FDataStruct = nullptr;
    if (F->Owner()) F->Owner()->RemoveComponent(F);
    delete F;
  }
}

void TMTDataStructVx::Clear() {
  ClearFields();
  if (FUpdateCount == 0) StructChanged();
}

TMTDataFieldVx* TMTDataStructVx::CreateField(TMTDataFieldClassVx FieldClass) {
  if (!FieldClass || !FieldClass->InheritsFrom(TMTDataFieldVx::StaticClass()))
    throw EInvalidCast(SInvalidCast);
  // The field is owned by this structure from birth. Its id comes from a counter that removing
  // fields does not turn back, so a deleted field's id is not handed out again.
  auto* F = As<TMTDataFieldVx>(FieldClass->Create(this));
  F->SetDataStruct(this);
  F->FFieldId = FNextFieldId++;
  return F;
}

void TMTDataStructVx::InsertField(TMTDataFieldVx* Field) {
  FList.push_back(Field);
  Field->FDataStruct = this;
  if (FUpdateCount == 0) StructChanged();
}

// Takes the field out without deleting it: from then on the caller has to free it. A field of
// another structure is ignored.
void TMTDataStructVx::RemoveField(TMTDataFieldVx* Field) {
  if (!Field || Field->FDataStruct != this) return;
  auto It = std::find(FList.begin(), FList.end(), Field);
  if (It != FList.end()) FList.erase(It);
  Field->FDataStruct = nullptr;
  if (Field->Owner() == this) RemoveComponent(Field);
  if (FUpdateCount == 0) StructChanged();
}

TMTDataFieldVx* TMTDataStructVx::ChangeFieldType(const String& FieldName, TMTDataFieldClassVx FieldClass) {
  TMTDataFieldVx* Old = FieldByName(FieldName);
  const Integer Pos = Old->Index();
  // The new field takes the old one's place first, then the old one is taken out and kept alive to
  // copy its properties from. The GUID is carried over so that ConvertValues still recognizes the
  // column, and the name is set last, once the old field that had it is gone.
  TMTDataFieldVx* New = CreateField(FieldClass);
  New->SetIndex(Pos);
  RemoveField(Old);
  std::unique_ptr<TMTDataFieldVx> OldOwned(Old);
  New->Assign(Old);
  if (Old->DefaultAlignment() != New->DefaultAlignment()) New->SetAlignment(New->DefaultAlignment());
  New->FGUID = Old->FGUID;
  OldOwned.reset();
  New->SetFieldName(FieldName);
  return New;
}

void TMTDataStructVx::CheckFieldName(const String& FieldName) {
  if (FieldName.empty()) DatabaseError(SFieldNameMissing, FMemTableData);
  if (FindField(FieldName)) DatabaseErrorFmt(SDuplicateFieldName, {FieldName}, FMemTableData);
}

TMTDataFieldVx* TMTDataStructVx::FindField(const String& FieldName) const {
  for (TMTDataFieldVx* F : FList)
    if (AnsiSameText(F->FFieldName, FieldName)) return F;
  return nullptr;
}

TMTDataFieldVx* TMTDataStructVx::FindFieldByGIUD(const String& GUID) const {
  for (TMTDataFieldVx* F : FList)
    if (F->FGUID == GUID) return F;
  return nullptr;
}

TMTDataFieldVx* TMTDataStructVx::FieldByName(const String& FieldName) const {
  TMTDataFieldVx* F = FindField(FieldName);
  if (!F) DatabaseErrorFmt(SFieldNotFound, {FieldName}, const_cast<TMTDataStructVx*>(this));
  return F;
}

Integer TMTDataStructVx::FieldIndex(const String& FieldName) const {
  for (std::size_t I = 0; I < FList.size(); ++I)
    if (SameText(FList[I]->GetFieldName(), FieldName)) return static_cast<Integer>(I);
  return -1;
}

TIntArray TMTDataStructVx::FieldsIndex(const String& FieldNames) const {
  TIntArray R;
  // A list with semicolons raises on an unknown name through FieldByName, while a single name that
  // is not found gives an empty result.
  if (FieldNames.find(';') != String::npos) {
    Integer Pos = 1;
    while (Pos <= static_cast<Integer>(FieldNames.size())) R.push_back(FieldByName(ExtractFieldName(FieldNames, Pos))->Index());
  } else {
    const Integer I = FieldIndex(FieldNames);
    if (I >= 0) R.push_back(I);
  }
  return R;
}

void TMTDataStructVx::GetFieldList(std::vector<TMTDataFieldVx*>* List, const String& FieldNames) const {
  // Collected apart first, so that an unknown name raises before the caller's list is touched. A
  // null List makes this a mere check of the names.
  std::vector<TMTDataFieldVx*> Found;
  Integer Pos = 1;
  while (Pos <= static_cast<Integer>(FieldNames.size())) Found.push_back(FieldByName(ExtractFieldName(FieldNames, Pos)));
  if (List) List->insert(List->end(), Found.begin(), Found.end());
}

void TMTDataStructVx::DestroyTableOrClear() {
  // A copy without record store has no table: it clears itself.
  if (FMemTableData)
    FMemTableData->DestroyTable();
  else
    Clear();
}

void TMTDataStructVx::BuildStructFromFieldDefs(TFieldDefs* FieldDefs) {
  for (Integer I = 0; I < FieldDefs->Count(); ++I)
    CheckedFieldClass(FieldDefs->Items(I)->DataType(), FieldDefs->Items(I)->Name());
  DestroyTableOrClear();
  for (Integer I = 0; I < FieldDefs->Count(); ++I) BuildDataFieldForFieldDef(FieldDefs->Items(I));
}

TMTDataFieldVx* TMTDataStructVx::BuildDataFieldForFieldDef(TFieldDef* FieldDef) {
  // Until Release the guard owns the field, so that an exception in a setter deletes it instead of
  // leaving a half-built column.
  TNewFieldGuard Keep(CreateField(CheckedFieldClass(FieldDef->DataType(), FieldDef->Name())));
  TMTDataFieldVx* F = Keep.Get();
  F->AssignDataType(FieldDef->DataType());
  F->SetFieldName(FieldDef->Name());
  F->SetRequired(FieldDef->Required());
  if (auto* N = dynamic_cast<TMTNumericDataFieldVx*>(F); N && FieldDef->Precision() != 0)
    N->SetPrecision(FieldDef->Precision());
  if (F->CanDinaSize()) F->SetSize(FieldDef->Size());
  if (FieldDef->DataType() == ftAutoInc) F->SetAutoIncrement(true);
  return Keep.Release();
}

TMTDataFieldVx* TMTDataStructVx::BuildDataFieldForDef(const String& FieldName, TFieldType DataType, Integer Size,
                                                       Integer Precision) {
  TNewFieldGuard Guard(CreateField(CheckedFieldClass(DataType, FieldName)));
  TMTDataFieldVx* F = Guard.Get();
  F->SetFieldName(FieldName);
  if (auto* N = dynamic_cast<TMTNumericDataFieldVx*>(F); N && Precision != 0) N->SetPrecision(Precision);
  if (F->CanDinaSize()) F->SetSize(Size);
  return Guard.Release();
}

TMTDataFieldVx* TMTDataStructVx::BuildDataFieldForField(TField* Field) {
  TNewFieldGuard Guard(CreateField(CheckedFieldClass(Field->DataType(), Field->DisplayName())));
  Guard.Get()->AssignDataType(Field->DataType());
  return Guard.Release();
}

TMTDataFieldVx* TMTDataStructVx::BuildAndCopyDataFieldForField(TField* Field) {
  TNewFieldGuard Guard(BuildDataFieldForField(Field));
  Guard.Get()->SetFieldName(Field->FieldName());
  Guard.Get()->AssignProps(Field);
  return Guard.Release();
}

void TMTDataStructVx::BuildStructFromFields(TFields* Fields) {
  std::vector<TField*> Data;
  for (TField* F : *Fields)
    if (F->FieldKind() == fkData || F->FieldKind() == fkInternalCalc) {
      CheckedFieldClass(F->DataType(), F->DisplayName());
      Data.push_back(F);
    }
  DestroyTableOrClear();
  for (TField* F : Data) {
    const TBuildMTDataFieldForFieldProcVx& Build = BuildMTDataFieldForFieldHookVx();
    // The hook may build the field itself; with no hook, or when it returns null, the field is
    // built and copied here.
    TMTDataFieldVx* Built = Build ? Build(this, F) : nullptr;
    if (!Built) BuildAndCopyDataFieldForField(F);
  }
}

void TMTDataStructVx::BuildFieldDefsFromStruct(TFieldDefs* FieldDefs) {
  FieldDefs->BeginUpdate();
  TScopeGuard End([&] { FieldDefs->EndUpdate(); });
  FieldDefs->Clear();
  for (TMTDataFieldVx* F : FList) {
    TFieldDef* D = FieldDefs->AddFieldDef();
    D->SetName(F->GetFieldName());
    D->SetDataType(F->GetDataType());
    D->SetSize(F->GetSize());
    TFieldAttributes A = D->Attributes();
    if (F->GetRequired()) A.Include(faRequired);
    D->SetAttributes(A);
    if (auto* N = dynamic_cast<TMTNumericDataFieldVx*>(F)) D->SetPrecision(N->Precision());
  }
}

void TMTDataStructVx::Assign(TPersistent* Source) {
  auto* Src = dynamic_cast<TMTDataStructVx*>(Source);
  if (!Src) {
    TComponent::Assign(Source);
    return;
  }
  // The order matters. The records are converted while the old fields are still there to look up,
  // the fields are then replaced, and the new values go in last. The guard ends the update after
  // Commit, so that listeners are told when records and fields are in step again.
  BeginUpdate();
  TScopeGuard End([&] { EndUpdate(true); });
  TRecordsConversion Conversion;
  if (FMemTableData && FMemTableData->RecordsList()->Count() > 0) Conversion.Prepare(this, Src);
  ClearFields();
  for (TMTDataFieldVx* SF : Src->FList) CreateField(SF->ClassType())->Assign(SF);
  Conversion.Commit();
}

std::unique_ptr<TMTDataStructVx> TMTDataStructVx::GetCopy() {
  // The copy has no store, so its changes do not reach the store's listeners. The GUIDs are taken
  // over so that EndRestructure can match the columns when it assigns the copy back.
  auto Copy = std::make_unique<TMTDataStructVx>(nullptr);
  for (TMTDataFieldVx* F : FList) {
    TMTDataFieldVx* N = Copy->CreateField(F->ClassType());
    N->FGUID = F->FGUID;
    N->Assign(F);
  }
  return Copy;
}

// Takes ownership of the copy, which is freed here whether it is applied or not.
void TMTDataStructVx::EndRestructure(std::unique_ptr<TMTDataStructVx> Copy, bool Apply) {
  if (Apply && Copy) Assign(Copy.get());
}

void TMTDataStructVx::EndUpdate(bool Changed) {
  // Calls may be nested: only one that leaves the count at zero notifies. An extra call cannot
  // take the count below zero.
  if (FUpdateCount > 0) --FUpdateCount;
  if (Changed && FUpdateCount == 0) StructChanged();
}

void TMTDataStructVx::FieldPropertyChanged() {
  if (FUpdateCount == 0) StructChanged();
}

void TMTDataStructVx::StructChanged() {
  if (FMemTableData)
    FMemTableData->StructChanged();
  else
    FStructChanged = true;
  if (FOnStructChanged) FOnStructChanged(this);
}

void TMTDataStructVx::ConvertRecordsData(TMTDataStructVx* NewStruct) {
  TRecordsConversion Conversion;
  Conversion.Prepare(this, NewStruct);
  Conversion.Commit();
}

void TMTDataStructVx::GetChildren(TGetChildProc Proc, TComponent*) {
  for (TMTDataFieldVx* F : FList) Proc(F);
}

// ---------------------------------------------------------------------------
// TAutoIncrementVx

void TAutoIncrementVx::SetInitValue(Integer Value) {
  // A counter that still stands at the start follows the new start; one that has moved on keeps
  // its place. With start 1 and counter 1, setting 100 makes both 100; with start 1 and counter 7
  // the counter stays at 7.
  if (FCurValue == FInitValue) FCurValue = Value;
  FInitValue = Value;
}

Integer TAutoIncrementVx::Promote() {
  const Integer R = FCurValue;
  FCurValue += FStep;
  return R;
}

void TAutoIncrementVx::Assign(TPersistent* Source) {
  if (auto* Src = dynamic_cast<TAutoIncrementVx*>(Source)) {
    FStep = Src->FStep;
    SetInitValue(Src->FInitValue);
    return;
  }
  TPersistent::Assign(Source);
}

// ---------------------------------------------------------------------------
// TMemTableDataVx

TMemTableDataVx::TMemTableDataVx(TComponent* AOwner) : TComponent(AOwner) {
  FAutoIncrement = std::make_unique<TAutoIncrementVx>();
  FDataStruct = new TMTDataStructVx(this);
  FDataStruct->SetName("DataStruct");
  // The second structure, used by BeginRestruct, has no store and no owner: its changes do not
  // reach the listeners, and the destructor has to delete it.
  FNewDataStruct = new TMTDataStructVx(nullptr);
  FRecordsList = CreateRecordsList();
  FRecordsList->SetName("RecordsList");
}

TMemTableDataVx::~TMemTableDataVx() {
  // Each listener is detached first, so that it keeps no pointer to the dying store.
  // RemoveNotificator is called in any case, so that the list shrinks on each turn and the loop
  // ends.
  while (!FNotificators.empty()) {
    TRecordsListNotificatorVx* N = FNotificators.back();
    if (N->MemTableData() == this) N->SetMemTableData(nullptr);
    if (N->DataObject() == this) N->SetDataObject(nullptr);
    RemoveNotificator(N);
  }
  FRecordsList.reset();
  delete FDataStruct;
  FDataStruct = nullptr;
  delete FNewDataStruct;
  FNewDataStruct = nullptr;
}

std::unique_ptr<TRecordsListVx> TMemTableDataVx::CreateRecordsList() { return std::make_unique<TRecordsListVx>(this); }

bool TMemTableDataVx::IsEmpty() const { return GetDataStruct()->Count() == 0; }

void TMemTableDataVx::AddNotificator(TRecordsListNotificatorVx* Notificator) {
  if (Notificator && std::find(FNotificators.begin(), FNotificators.end(), Notificator) == FNotificators.end())
    FNotificators.push_back(Notificator);
}

void TMemTableDataVx::RemoveNotificator(TRecordsListNotificatorVx* Notificator) {
  auto It = std::find(FNotificators.begin(), FNotificators.end(), Notificator);
  if (It != FNotificators.end()) FNotificators.erase(It);
}

// Listeners may leave the list while they are told; indexes keep the walk valid.
void TMemTableDataVx::ApplyUpdates(TMemTableDataVx* AMemTableData) {
  for (std::size_t I = 0; I < FNotificators.size(); ++I) FNotificators[I]->ApplyUpdates(AMemTableData);
}

bool TMemTableDataVx::CheckApplyUpdatesConsumers() const {
  for (TRecordsListNotificatorVx* N : FNotificators)
    if (N->OnApplyUpdates()) return true;
  return false;
}

void TMemTableDataVx::Notify(TMemoryRecordVx* Rec, Integer Index, TRecordsListNotification Action) {
  // Calculated fields are brought up to date before the listeners are told, so that they see the
  // final values.
  if (Action == rlnRecAddedVx || Action == rlnRecChangedVx) UpdateCalculatedField(Rec);
  for (std::size_t I = 0; I < FNotificators.size(); ++I) FNotificators[I]->DataEvent(Rec, Index, Action);
}

void TMemTableDataVx::RecordMoved(TMemoryRecordVx* Rec, Integer OldIndex, Integer NewIndex) {
  for (std::size_t I = 0; I < FNotificators.size(); ++I) FNotificators[I]->RecordMoved(Rec, OldIndex, NewIndex);
}

Integer TMemTableDataVx::FetchRecords(Integer Count) {
  Integer R = 0;
  for (std::size_t I = 0; I < FNotificators.size(); ++I) R += FNotificators[I]->FetchRecords(Count);
  return R;
}

void TMemTableDataVx::SetAutoIncrement(TAutoIncrementVx* Value) { FAutoIncrement->Assign(Value); }

void TMemTableDataVx::SetAutoIncValue(TMemoryRecordVx* Rec) {
  TMTDataStructVx* S = GetDataStruct();
  bool Promoted = false;
  Variant V;
  for (Integer I = 0; I < S->Count(); ++I) {
    TMTDataFieldVx* F = S->DataFields(I);
    if (F->GetDataType() != ftAutoInc && !F->GetAutoIncrement()) continue;
    // One number is taken per record, and only if there is a column for it; several such columns
    // get the same number.
    if (!Promoted) {
      V = Variant(GetAutoIncrement()->Promote());
      Promoted = true;
    }
    Rec->SetDataValue(I, dvvValueVx, V);
  }
}

void TMemTableDataVx::StructChanged() {
  // A field's position may now name another field.
  if (FRecordsList) FRecordsList->DropColumns();
  FIncFieldIndexes.clear();
  TMTDataStructVx* S = GetDataStruct();
  if (S)
    for (Integer I = 0; I < S->Count(); ++I)
      if (S->DataFields(I)->GetDataType() == ftAutoInc) FIncFieldIndexes.push_back(I);
  for (std::size_t I = 0; I < FNotificators.size(); ++I) FNotificators[I]->StructChanged(this);
}

void TMemTableDataVx::UpdateCalculatedField(TMemoryRecordVx* Rec) {
  if (!FOnFieldCalculation || !Rec) return;
  TMTDataStructVx* S = GetDataStruct();
  // The handler gets one slot per field, but only those of calculated fields are stored. The loop
  // is bounded by both counts, as the handler may resize the vector; a slot left empty is stored
  // as Null.
  std::vector<Variant> Values(static_cast<std::size_t>(S->Count()));
  FOnFieldCalculation(Rec, Values);
  for (Integer I = 0; I < S->Count() && I < static_cast<Integer>(Values.size()); ++I) {
    if (!S->DataFields(I)->Calculated()) continue;
    const Variant& V = Values[static_cast<std::size_t>(I)];
    Rec->SetDataValue(I, dvvValueVx, VarIsEmpty(V) ? Null() : V);
  }
}

void TMemTableDataVx::SetOnFieldCalculation(TMemoryRecordEventVx Value) {
  FOnFieldCalculation = std::move(Value);
  TRecordsListVx* L = GetRecordsList();
  // Existing records are recalculated at once. Setting an empty handler leaves their stored
  // values, since the update then returns early.
  for (Integer I = 0; I < L->Count(); ++I) UpdateCalculatedField(L->Rec(I));
}

void TMemTableDataVx::DestroyTable() {
  ResetRecords();
  GetDataStruct()->Clear();
}

void TMemTableDataVx::ResetRecords() {
  GetRecordsList()->Indexes()->Clear();
  GetRecordsList()->Clear();
  GetAutoIncrement()->Reset();
}

TMTDataStructVx* TMemTableDataVx::BeginRestruct() {
  // Only one restructuring can be open. The caller gets a working copy of the fields to edit; the
  // live structure and the records are not touched here.
  if (FRestructMode) throw Exception("MemTableData already in RestructMode.");
  FNewDataStruct->BeginUpdate();
  {
    TScopeGuard End([&] { FNewDataStruct->EndUpdate(true); });
    FNewDataStruct->Clear();
    TMTDataStructVx* S = GetDataStruct();
    for (Integer I = 0; I < S->Count(); ++I)
      FNewDataStruct->CreateField(S->DataFields(I)->ClassType())->Assign(S->DataFields(I));
  }
  FRestructMode = true;
  return FNewDataStruct;
}

void TMemTableDataVx::CancelRestruct() {
  FRestructMode = false;
  FNewDataStruct->Clear();
}

void TMemTableDataVx::CommitRestruct() { FRestructMode = false; }

void TMemTableDataVx::GetChildren(TGetChildProc Proc, TComponent*) {
  if (FStoreStructInStream) Proc(GetDataStruct());
  if (FStoreRecordsInStream) Proc(GetRecordsList());
}

// ---------------------------------------------------------------------------
// TMemTableDataShadowVx

TMemTableDataShadowVx::TMemTableDataShadowVx(TMemTableDataVx* AMasterTable)
    : TMemTableDataVx(AMasterTable), FMasterTable(AMasterTable) {}

// The shadow has the master's fields as its own, so a change made to them through the shadow is a
// change to the master.
TMTDataStructVx* TMemTableDataShadowVx::GetDataStruct() const { return FMasterTable->GetDataStruct(); }

// ---------------------------------------------------------------------------
// Registration

namespace {

std::vector<TClass> MemTableClasses() {
  return {
      TMemTableDataVx::StaticClass(),        TMTDataStructVx::StaticClass(),
      TRecordsListVx::StaticClass(),         TMTDataFieldVx::StaticClass(),
      TMTStringDataFieldVx::StaticClass(),   TMTNumericDataFieldVx::StaticClass(),
      TMTDateTimeDataFieldVx::StaticClass(), TMTBlobDataFieldVx::StaticClass(),
      TMTBooleanDataFieldVx::StaticClass(),  TMTInterfaceDataFieldVx::StaticClass(),
      TMTVariantDataFieldVx::StaticClass(),  TMTRefObjectFieldVx::StaticClass(),
      TMTSQLTimeStampDataFieldVx::StaticClass()};
}

// Registration happens once however often the unit is started.
Integer GRegistrationCount = 0;

// Registers the record store's classes at start-up and removes them at shut-down.
class TMemTableDataRegistrar {
 public:
  TMemTableDataRegistrar() { RegisterMemTableClasses(); }
  ~TMemTableDataRegistrar() { UnregisterMemTableClasses(); }
};

// A static object ties registration to the program's start and end. The count it relies on is
// initialized with a constant, so it is already zero when this constructor runs.
const TMemTableDataRegistrar GMemTableDataRegistrar;

}  // namespace

void RegisterMemTableClasses() {
  // Only the first call registers. With two starts the count goes to 2, the first stop brings it
  // to 1 and removes nothing, and the second stop removes the classes.
  if (GRegistrationCount++ > 0) return;
  for (TClass C : MemTableClasses()) RegisterClass(C);
}

void UnregisterMemTableClasses() {
  if (GRegistrationCount == 0 || --GRegistrationCount > 0) return;
  for (TClass C : MemTableClasses()) UnRegisterClass(C);
}

}  // namespace vx
