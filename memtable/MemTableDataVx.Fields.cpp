// The data fields of the record store: the base class and its nine typed
// classes, their published properties and their exchange with framework fields.

#include <algorithm>
#include <cmath>

#include "memtable/MemTableDataVx.h"
#include "platform/db/DBConsts.h"
#include "platform/db/DBTypeInfo.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/Interfaces.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/TypInfo.h"

namespace vx {

// Column definitions of a record store: each class holds one field's kind, size and display
// properties and exchanges them with a framework TField. AssignDataType picks the kind by
// searching a table, while AssignProps and AssignPropsTo carry the remaining properties in and
// out. Setters that see a real change mostly report it through PropertyChanged to the structure
// the field belongs to, whose FList gives the field its position. Renaming a field first needs the
// table to be inactive. The published blocks at the end tie property names to the same getters and
// setters, so values read from a stream pass through the setters' checks too.
VX_ENUM_NAMES(TStringDataFieldTypesVx, fdtStringVx, fdtFixedCharVx, fdtWideStringVx, fdtGuidVx, fdtFixedWideCharVx,
              fdtOraIntervalVx)
VX_ENUM_NAMES(TNumericDataFieldTypesVx, fdtSmallintVx, fdtIntegerVx, fdtWordVx, fdtFloatVx, fdtCurrencyVx, fdtBCDVx,
              fdtAutoIncVx, fdtLargeintVx, fdtFMTBcdVx, fdtLongWordVx, fdtShortintVx, fdtByteVx, fdtExtendedVx,
              fdtSingleVx)
VX_ENUM_NAMES(TDateTimeDataFieldTypesVx, fdtDateVx, fdtTimeVx, fdtDateTimeVx)
VX_ENUM_NAMES(TInterfaceDataFieldTypesVx, fdtInterfaceVx, fdtIDispatchVx)
VX_ENUM_NAMES(TVariantDataFieldTypesVx, fdtVariant, fdtBytes, fdtVarBytes)
VX_ENUM_NAMES(TSQLTimeStampDataFieldTypesVx, fdtTimeStampVx, fdtOraTimeStampVx, fdtTimeStampOffsetVx)

VX_IMPLEMENT_CLASS(TMTDataFieldVx)
VX_IMPLEMENT_CLASS(TMTStringDataFieldVx)
VX_IMPLEMENT_CLASS(TMTNumericDataFieldVx)
VX_IMPLEMENT_CLASS(TMTDateTimeDataFieldVx)
VX_IMPLEMENT_CLASS(TMTBlobDataFieldVx)
VX_IMPLEMENT_CLASS(TMTBooleanDataFieldVx)
VX_IMPLEMENT_CLASS(TMTInterfaceDataFieldVx)
VX_IMPLEMENT_CLASS(TMTVariantDataFieldVx)
VX_IMPLEMENT_CLASS(TMTRefObjectFieldVx)
VX_IMPLEMENT_CLASS(TMTSQLTimeStampDataFieldVx)

const TFieldType StringDataFieldsToFields[6] = {ftString, ftFixedChar, ftWideString, ftGuid, ftFixedWideChar,
                                                ftOraInterval};
// KindOf casts a position in this table straight to the enumeration, so the entries must stand in
// the order of TNumericDataFieldTypesVx. Inserting a type in the middle of only one of them would
// shift the kinds after it. The other tables follow the same rule.
const TFieldType NumericDataFieldsToFields[14] = {ftSmallint, ftInteger, ftWord,     ftFloat,   ftCurrency,
                                                  ftBCD,      ftAutoInc, ftLargeint, ftFMTBcd,  ftLongWord,
                                                  ftShortint, ftByte,    ftExtended, ftSingle};
const TFieldType DateTimeDataFieldsToFields[3] = {ftDate, ftTime, ftDateTime};
const TFieldType InterfaceDataFieldsToFields[2] = {ftInterface, ftIDispatch};
const TFieldType VariantDataFieldsToFields[3] = {ftVariant, ftBytes, ftVarBytes};
const TFieldType SQLTimeStampDataFieldsToFields[3] = {ftTimeStamp, ftOraTimeStamp, ftTimeStampOffset};

namespace {

// Shared by KindOf and by the blob and reference classes, so that a refused type reads the same
// from each of them.
constexpr const char* SCanNotAssignDataType = "Can not assign DataType from Field";

// The kind whose framework type is DataType; raises when the class has none.
template <class E, std::size_t N>
E KindOf(const TFieldType (&Table)[N], TFieldType DataType) {
  // The position found is the answer: ftCurrency stands at index 4 of the numeric table, so the
  // result is the enumerator with value 4, fdtCurrencyVx.
  for (std::size_t I = 0; I < N; ++I)
    if (Table[I] == DataType) return static_cast<E>(I);
  // Raised before the caller's assignment takes place, so a refused type leaves the field with the
  // kind it had.
  throw Exception(SCanNotAssignDataType);
}

// The field name without the characters a component name cannot have.
String CrunchFieldName(const String& S) {
  // Characters are dropped, not replaced: "Unit Price (%)" becomes "UnitPrice". The result may be
  // empty or start with a digit, which CreateUniqueName deals with.
  String R;
  for (char C : S)
    if ((C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') || C == '_') R += C;
  return R;
}

}  // namespace

// Chooses the class that can hold a framework type. The cases for the table-driven classes list
// the same types as their tables, so a new type has to go into both: with the case alone, the
// class chosen here would raise in AssignDataType.
TMTDataFieldClassVx DefaultDataFieldClasses(TFieldType DataType) {
  switch (DataType) {
    case ftUnknown: return TMTRefObjectFieldVx::StaticClass();
    case ftString: case ftFixedChar: case ftWideString: case ftGuid: case ftFixedWideChar: case ftOraInterval:
      return TMTStringDataFieldVx::StaticClass();
    case ftSmallint: case ftInteger: case ftWord: case ftFloat: case ftCurrency: case ftBCD: case ftAutoInc:
    case ftLargeint: case ftFMTBcd: case ftLongWord: case ftShortint: case ftByte: case ftExtended: case ftSingle:
      return TMTNumericDataFieldVx::StaticClass();
    case ftBoolean: return TMTBooleanDataFieldVx::StaticClass();
    case ftDate: case ftTime: case ftDateTime: return TMTDateTimeDataFieldVx::StaticClass();
    case ftBytes: case ftVarBytes: case ftVariant: return TMTVariantDataFieldVx::StaticClass();
    case ftInterface: case ftIDispatch: return TMTInterfaceDataFieldVx::StaticClass();
    case ftTimeStamp: case ftOraTimeStamp: case ftTimeStampOffset: return TMTSQLTimeStampDataFieldVx::StaticClass();
    // Blob kinds are recognised by IsBlobFieldType instead of being listed. A type that nothing
    // handles gives a null class, which the caller has to test for.
    default: return IsBlobFieldType(DataType) ? TMTBlobDataFieldVx::StaticClass() : nullptr;
  }
}

// ---------------------------------------------------------------------------
// TMTDataFieldVx

TMTDataFieldVx::TMTDataFieldVx(TComponent* AOwner) : TComponent(AOwner) {
  // Each instance gets its own identifier. Assign does not copy it, so a copy stays
  // distinguishable from its source.
  TGUID G;
  CreateGUID(G);
  FGUID = GUIDToString(G);
  // A call made in a base constructor cannot reach a derived override, so this caches the base
  // class's answer. Each derived constructor therefore calls RefreshVarDataType again, and a new
  // class must do so too.
  FVarDataType = GetVarDataType();
}

TMTDataFieldVx::~TMTDataFieldVx() {
  if (FDataStruct) {
    // The list holds plain pointers, so the field takes itself out before it dies. The search may
    // find nothing, because SetParentComponent can set the link without adding the field to the
    // list.
    auto& L = FDataStruct->FList;
    auto It = std::find(L.begin(), L.end(), this);
    if (It != L.end()) L.erase(It);
  }
}

// Leaves the old structure before joining the new one, so the field is never in two lists. Null
// only detaches. The link is cleared here but not set, which leaves setting it to InsertField.
void TMTDataFieldVx::SetDataStruct(TMTDataStructVx* AStruct) {
  if (FDataStruct) FDataStruct->RemoveField(this);
  FDataStruct = nullptr;
  if (AStruct) AStruct->InsertField(this);
}

// Generates the plain setters. Writing the value a property already has returns early, so it
// causes no structure notification. None of these setters asks for the table to be inactive, as
// SetFieldName does.
#define VX_MT_SETTER(Name, Type, FieldVar)   \
  void TMTDataFieldVx::Set##Name(Type Value) { \
    if (FieldVar == Value) return;             \
    FieldVar = Value;                          \
    PropertyChanged();                         \
  }
VX_MT_SETTER(Alignment, TAlignment, FAlignment)
VX_MT_SETTER(AutoIncrement, bool, FAutoIncrement)
VX_MT_SETTER(DefaultExpression, const String&, FDefaultExpression)
VX_MT_SETTER(DisplayLabel, const String&, FDisplayLabel)
VX_MT_SETTER(DisplayWidth, Integer, FDisplayWidth)
VX_MT_SETTER(EditMask, const String&, FEditMask)
VX_MT_SETTER(ReadOnly, bool, FReadOnly)
VX_MT_SETTER(Required, bool, FRequired)
VX_MT_SETTER(Visible, bool, FVisible)
VX_MT_SETTER(Calculated, bool, FCalculated)
#undef VX_MT_SETTER

void TMTDataFieldVx::SetFieldName(const String& Value) {
  // This comparison is exact, so a change of case still counts as a rename. Writing the same name
  // again passes even when the table is active, since the inactive check comes after it.
  if (Value == FFieldName) return;
  CheckInactive();
  // Going from "price" to "Price" skips the structure's check, because the name already present
  // there is this field's own.
  if (FDataStruct && !AnsiSameText(Value, FFieldName)) FDataStruct->CheckFieldName(Value);
  // The component name is set before FFieldName, so if either call raises, the field name and the
  // structure's view of it stay as they were.
  SetName(CreateUniqueName(Value));
  FFieldName = Value;
  PropertyChanged();
}

// Raises for a field whose class or kind has no variable size, even when the value would not
// change. Code that copies sizes therefore asks CanDinaSize first. Zero is accepted.
void TMTDataFieldVx::SetSize(Integer Value) {
  // A negative size (read from a stream, say) would only fail when the table opens.
  if (!CanDinaSize() || Value < 0) DatabaseError(SInvalidFieldSize);
  if (FSize == Value) return;
  FSize = Value;
  PropertyChanged();
}

// The fallback for a class without its own version: it accepts no framework type at all.
void TMTDataFieldVx::AssignDataType(TFieldType) { throw Exception("Can't assign DataType from Field"); }

// Copies the shared properties from a framework field. Name, data type and ReadOnly are not among
// them, so the caller must see to the name and call AssignDataType itself. Derived versions call
// this one first and then add their own properties.
void TMTDataFieldVx::AssignProps(TField* Field) {
  SetAlignment(Field->Alignment());
  SetDefaultExpression(Field->DefaultExpression());
  SetDisplayLabel(Field->DisplayLabel());
  SetDisplayWidth(Field->DisplayWidth());
  SetEditMask(Field->EditMask());
  SetRequired(Field->Required());
  // Only ever switches the flag on: a framework field that does not auto-increment leaves an
  // earlier true in place.
  if (Field->AutoGenerateValue() == arAutoInc) SetAutoIncrement(true);
  // Without this test SetSize would raise for fixed-size fields and stop the copying halfway.
  if (CanDinaSize()) SetSize(Field->Size());
  SetVisible(Field->Visible());
  // Only an internally calculated field counts. Other field kinds, fkCalculated among them, give
  // false.
  SetCalculated(Field->FieldKind() == fkInternalCalc);
}

// The way back to a framework field. Calculated is not written, so the field kind has to be chosen
// by whoever creates the field.
void TMTDataFieldVx::AssignPropsTo(TField* Field) {
  Field->SetAlignment(GetAlignment());
  Field->SetDefaultExpression(GetDefaultExpression());
  Field->SetDisplayLabel(GetDisplayLabel());
  Field->SetDisplayWidth(GetDisplayWidth());
  Field->SetEditMask(GetEditMask());
  Field->SetRequired(GetRequired());
  if (GetAutoIncrement()) Field->SetAutoGenerateValue(arAutoInc);
  if (CanDinaSize()) Field->SetSize(GetSize());
  Field->SetVisible(GetVisible());
}

// Copies from another data field of any class; other sources go to TComponent. Derived versions
// add their own properties only when the source has exactly the same class, so copying a string
// field to a numeric one transfers just what is handled here.
void TMTDataFieldVx::Assign(TPersistent* Source) {
  auto* S = dynamic_cast<TMTDataFieldVx*>(Source);
  if (!S) {
    TComponent::Assign(Source);
    return;
  }
  // Comes first because it can raise, for an active table or a name the structure refuses. At this
  // point no other property has been changed.
  SetFieldName(S->GetFieldName());
  // Both sides must have a variable size: the target because SetSize would raise, the source
  // because its size would otherwise mean nothing.
  if (CanDinaSize() && S->CanDinaSize()) SetSize(S->GetSize());
  SetAlignment(S->GetAlignment());
  SetDefaultExpression(S->GetDefaultExpression());
  SetDisplayLabel(S->GetDisplayLabel());
  SetDisplayWidth(S->GetDisplayWidth());
  SetEditMask(S->GetEditMask());
  SetRequired(S->GetRequired());
  SetVisible(S->GetVisible());
  SetAutoIncrement(S->GetAutoIncrement());
  SetCalculated(S->FCalculated);
}

// The position is searched for on each call, not stored, so it follows every change of the list.
// The result is -1 without a structure, and also when the field is linked but not in the list.
Integer TMTDataFieldVx::GetIndex() const {
  if (!FDataStruct) return -1;
  const auto& L = FDataStruct->FList;
  auto It = std::find(L.begin(), L.end(), this);
  return It == L.end() ? -1 : static_cast<Integer>(It - L.begin());
}

void TMTDataFieldVx::SetIndex(Integer Value) {
  if (!FDataStruct) return;
  auto& L = FDataStruct->FList;
  const Integer Cur = GetIndex();
  if (Cur < 0) return;
  // Checked before anything is erased, so a bad position leaves the list whole. The highest valid
  // value is the list's size less one.
  if (Value < 0 || Value >= static_cast<Integer>(L.size())) throw EListError(SListIndexError, {Value});
  // Value is the final position, counted after the removal. Moving A to 2 in A, B, C, D first
  // leaves B, C, D, and the insertion then gives B, C, A, D.
  L.erase(L.begin() + Cur);
  L.insert(L.begin() + Value, this);
  FDataStruct->StructChanged();
}

// Does nothing while the field has no structure, which lets constructors and stream reading use
// the ordinary setters.
void TMTDataFieldVx::PropertyChanged() {
  if (FDataStruct) FDataStruct->FieldPropertyChanged();
}

// A field without a structure, or in a structure without a table, has nothing that could be active
// and passes.
void TMTDataFieldVx::CheckInactive() {
  if (FDataStruct && FDataStruct->MemTableData()) FDataStruct->MemTableData()->CheckInactive();
}

// Makes a component name from a field name. The field name itself keeps its spaces and symbols;
// only the component name is reduced.
String TMTDataFieldVx::CreateUniqueName(const String& AFieldName) {
  // The owner is preferred because a new field may be owned by a structure it has not been
  // inserted into yet. Its names must be compared even then.
  TMTDataStructVx* S = dynamic_cast<TMTDataStructVx*>(Owner());
  if (!S) S = FDataStruct;
  String Base = CrunchFieldName(AFieldName);
  // A component name can be neither empty nor start with a digit. For a string field "2nd Qty" is
  // first reduced to "2ndQty", then prefixed with the class name less its T, giving
  // "MTStringDataFieldVx2ndQty".
  if (Base.empty() || (Base[0] >= '0' && Base[0] <= '9')) {
    Base = ClassName() + Base;
    if (!Base.empty() && Base[0] == 'T') Base.erase(0, 1);
    Base = CrunchFieldName(Base);
  }
  // With no structure there are no sibling names to compare with.
  if (!S) return Base;
  constexpr Int64 MaxCounter = 0x7FFFFFFF;
  String Candidate = Base;
  // The first try is the bare name and numbering starts at 2: if Price and Price2 are taken, the
  // result is Price3. The counter is 64 bits wide so that it can step past MaxCounter and end the
  // loop without overflowing.
  for (Int64 I = 1; I <= MaxCounter; ++I) {
    Candidate = I == 1 ? Base : Base + IntToStr(I);
    // Case is ignored, so "price" blocks "Price".
    const bool Taken = std::any_of(S->FList.begin(), S->FList.end(),
                                   [&](TMTDataFieldVx* F) { return AnsiSameText(F->Name(), Candidate); });
    if (!Taken) break;
  }
  return Candidate;
}

TComponent* TMTDataFieldVx::GetParentComponent() const { return FDataStruct; }

void TMTDataFieldVx::SetParentComponent(TComponent* Value) {
  // During loading the link is left to ReadState, which goes through SetDataStruct and so also
  // puts the field into the structure's list.
  if (ComponentState().Contains(csLoading)) return;
  FDataStruct = dynamic_cast<TMTDataStructVx*>(Value);
}

void TMTDataFieldVx::ReadState(TReader* Reader) {
  TComponent::ReadState(Reader);
  // Joining comes after the properties have been read. Until then a new field has no structure, so
  // its setters send no notifications and its name is not checked against siblings. A parent of
  // another class leaves the field detached.
  SetDataStruct(dynamic_cast<TMTDataStructVx*>(Reader->Parent()));
}

// ---------------------------------------------------------------------------
// TMTStringDataFieldVx

TMTStringDataFieldVx::TMTStringDataFieldVx(TComponent* AOwner) : TMTDataFieldVx(AOwner) {
  // Must agree with the default of 20 declared for the published Size: a size of 20 is left out of
  // the stream and has to come back from here.
  if (GetSize() == 0) SetSizeDirect(20);
  RefreshVarDataType();
}

void TMTStringDataFieldVx::SetStringDataType(TStringDataFieldTypesVx Value) {
  if (FStringDataType == Value) return;
  FStringDataType = Value;
  // A GUID in text form takes 38 characters: 32 hexadecimal digits, 4 hyphens and 2 braces. The
  // size is set before PropertyChanged, so the structure is notified with both changes in place.
  // Going back to another kind keeps the 38.
  if (Value == fdtGuidVx) SetSizeDirect(38);
  RefreshVarDataType();
  PropertyChanged();
}

void TMTStringDataFieldVx::Assign(TPersistent* Source) {
  TMTDataFieldVx::Assign(Source);
  if (auto* S = dynamic_cast<TMTStringDataFieldVx*>(Source); S && S->ClassType() == ClassType()) {
    // Runs after the base class has copied the size, so a change to fdtGuidVx here replaces the
    // copied size with 38.
    SetStringDataType(S->FStringDataType);
    FFixedChar = S->FFixedChar;
    FTransliterate = S->FTransliterate;
  }
}

// Sets the kind without a notification and, unlike SetStringDataType, without touching the size
// for a GUID. The size comes from AssignProps.
void TMTStringDataFieldVx::AssignDataType(TFieldType DataType) {
  FStringDataType = KindOf<TStringDataFieldTypesVx>(StringDataFieldsToFields, DataType);
  RefreshVarDataType();
}

void TMTStringDataFieldVx::AssignProps(TField* Field) {
  TMTDataFieldVx::AssignProps(Field);
  if (auto* F = dynamic_cast<TStringField*>(Field)) {
    FFixedChar = F->FixedChar();
    FTransliterate = F->Transliterate();
  }
}

void TMTStringDataFieldVx::AssignPropsTo(TField* Field) {
  TMTDataFieldVx::AssignPropsTo(Field);
  if (auto* F = dynamic_cast<TStringField*>(Field)) {
    F->SetFixedChar(FFixedChar);
    F->SetTransliterate(FTransliterate);
  }
}

// ---------------------------------------------------------------------------
// TMTNumericDataFieldVx

TMTNumericDataFieldVx::TMTNumericDataFieldVx(TComponent* AOwner) : TMTDataFieldVx(AOwner) {
  // Matches the right alignment declared as the published default, which is what a stream leaves
  // out.
  TMTDataFieldVx::SetAlignment(taRightJustify);
  FPrecision = 15;
  RefreshVarDataType();
}

void TMTNumericDataFieldVx::SetNumericDataType(TNumericDataFieldTypesVx Value) {
  if (FNumericDataType == Value) return;
  FNumericDataType = Value;
  RefreshVarDataType();
  PropertyChanged();
  // Asked with the new kind already in place. Only a size of 0 is filled in; a size chosen earlier
  // survives the change of kind.
  if (CanDinaSize() && GetSize() == 0) SetSizeDirect(DefaultSize());
}

#define VX_MT_NUMERIC_SETTER(Name, Type, FieldVar)    \
  void TMTNumericDataFieldVx::Set##Name(Type Value) { \
    if (FieldVar == Value) return;                    \
    FieldVar = Value;                                 \
    PropertyChanged();                                \
  }
VX_MT_NUMERIC_SETTER(DisplayFormat, const String&, FDisplayFormat)
VX_MT_NUMERIC_SETTER(EditFormat, const String&, FEditFormat)
VX_MT_NUMERIC_SETTER(Currency, bool, FCurrency)
// A NaN on either side compares unequal, so it counts as a change.
VX_MT_NUMERIC_SETTER(MaxValue, Double, FMaxValue)
VX_MT_NUMERIC_SETTER(MinValue, Double, FMinValue)
VX_MT_NUMERIC_SETTER(Precision, Integer, FPrecision)
#undef VX_MT_NUMERIC_SETTER

Integer TMTNumericDataFieldVx::GetDefaultWidth() const {
  // Tested first, so a large integer is 15 wide whatever its precision. Otherwise a sized kind
  // with precision 15 gives 16, and one with precision 0 falls through to 10.
  if (FNumericDataType == fdtLargeintVx) return 15;
  if (CanDinaSize() && FPrecision > 0) return FPrecision + 1;
  return 10;
}

void TMTNumericDataFieldVx::Assign(TPersistent* Source) {
  TMTDataFieldVx::Assign(Source);
  auto* S = dynamic_cast<TMTNumericDataFieldVx*>(Source);
  if (!S || S->ClassType() != ClassType()) return;
  // The kind goes first because the CanDinaSize test for the scale below must be answered for the
  // source's kind. The scale then replaces any default size this call filled in.
  SetNumericDataType(S->FNumericDataType);
  SetDisplayFormat(S->FDisplayFormat);
  SetEditFormat(S->FEditFormat);
  SetCurrency(S->FCurrency);
  SetMaxValue(S->FMaxValue);
  SetMinValue(S->FMinValue);
  SetPrecision(S->FPrecision);
  if (CanDinaSize()) SetScale(S->GetScale());
}

void TMTNumericDataFieldVx::AssignDataType(TFieldType DataType) {
  FNumericDataType = KindOf<TNumericDataFieldTypesVx>(NumericDataFieldsToFields, DataType);
  RefreshVarDataType();
}

// The blocks are separate tests, not alternatives: the specific field classes descend from
// TNumericField, so a float field passes through the first block and its own.
void TMTNumericDataFieldVx::AssignProps(TField* Field) {
  TMTDataFieldVx::AssignProps(Field);
  if (auto* F = dynamic_cast<TNumericField*>(Field)) {
    SetDisplayFormat(F->DisplayFormat());
    SetEditFormat(F->EditFormat());
  }
  if (auto* F = dynamic_cast<TIntegerField*>(Field)) {
    // Limits are held as Double whatever the kind, which represents whole numbers exactly up to 2
    // to the power of 53.
    SetMaxValue(static_cast<Double>(F->MaxValue()));
    SetMinValue(static_cast<Double>(F->MinValue()));
  }
  if (auto* F = dynamic_cast<TFloatField*>(Field)) {
    SetCurrency(F->IsCurrency());
    SetMaxValue(F->MaxValue());
    SetMinValue(F->MinValue());
    SetPrecision(F->Precision());
  }
  if (auto* F = dynamic_cast<TBCDField*>(Field)) {
    SetCurrency(F->IsCurrency());
    SetMaxValue(F->MaxValue().ToDouble());
    SetMinValue(F->MinValue().ToDouble());
    SetPrecision(F->Precision());
    // For decimal fields the framework's Size is the number of digits after the point, which this
    // class calls the scale.
    SetScale(F->Size());
  }
  // Only currency, precision and scale are exchanged with this field class; MaxValue and MinValue
  // keep what they had.
  if (auto* F = dynamic_cast<TFMTBCDField*>(Field)) {
    SetCurrency(F->IsCurrency());
    SetPrecision(F->Precision());
    SetScale(F->Size());
  }
}

void TMTNumericDataFieldVx::AssignPropsTo(TField* Field) {
  TMTDataFieldVx::AssignPropsTo(Field);
  if (auto* F = dynamic_cast<TNumericField*>(Field)) {
    F->SetDisplayFormat(FDisplayFormat);
    F->SetEditFormat(FEditFormat);
  }
  if (auto* F = dynamic_cast<TIntegerField*>(Field)) {
    // Fractions are cut toward zero: 99.9 becomes 99 and -0.5 becomes 0.
    F->SetMaxValue(static_cast<Int64>(std::trunc(FMaxValue)));
    F->SetMinValue(static_cast<Int64>(std::trunc(FMinValue)));
  }
  if (auto* F = dynamic_cast<TFloatField*>(Field)) {
    F->SetCurrency(FCurrency);
    F->SetMaxValue(FMaxValue);
    F->SetMinValue(FMinValue);
    F->SetPrecision(FPrecision);
  }
  if (auto* F = dynamic_cast<TBCDField*>(Field)) {
    F->SetCurrency(FCurrency);
    // Currency holds four decimals, so digits of a limit beyond the fourth do not reach the field.
    F->SetMaxValue(Currency::FromDouble(FMaxValue));
    F->SetMinValue(Currency::FromDouble(FMinValue));
    F->SetPrecision(FPrecision);
    F->SetSize(GetScale());
  }
  if (auto* F = dynamic_cast<TFMTBCDField*>(Field)) {
    F->SetCurrency(FCurrency);
    F->SetPrecision(FPrecision);
    F->SetSize(GetScale());
  }
}

// ---------------------------------------------------------------------------
// TMTDateTimeDataFieldVx

TMTDateTimeDataFieldVx::TMTDateTimeDataFieldVx(TComponent* AOwner) : TMTDataFieldVx(AOwner) { RefreshVarDataType(); }

void TMTDateTimeDataFieldVx::SetDateTimeDataType(TDateTimeDataFieldTypesVx Value) {
  if (FDateTimeDataType == Value) return;
  FDateTimeDataType = Value;
  RefreshVarDataType();
  PropertyChanged();
}

void TMTDateTimeDataFieldVx::Assign(TPersistent* Source) {
  TMTDataFieldVx::Assign(Source);
  if (auto* S = dynamic_cast<TMTDateTimeDataFieldVx*>(Source); S && S->ClassType() == ClassType()) {
    SetDateTimeDataType(S->FDateTimeDataType);
    // Written directly, so a difference in the format alone sends no notification, while a change
    // of kind does.
    FDisplayFormat = S->FDisplayFormat;
  }
}

void TMTDateTimeDataFieldVx::AssignDataType(TFieldType DataType) {
  FDateTimeDataType = KindOf<TDateTimeDataFieldTypesVx>(DateTimeDataFieldsToFields, DataType);
  RefreshVarDataType();
}

void TMTDateTimeDataFieldVx::AssignProps(TField* Field) {
  TMTDataFieldVx::AssignProps(Field);
  if (auto* F = dynamic_cast<TDateTimeField*>(Field)) FDisplayFormat = F->DisplayFormat();
}

void TMTDateTimeDataFieldVx::AssignPropsTo(TField* Field) {
  TMTDataFieldVx::AssignPropsTo(Field);
  if (auto* F = dynamic_cast<TDateTimeField*>(Field)) F->SetDisplayFormat(FDisplayFormat);
}

// ---------------------------------------------------------------------------
// TMTBlobDataFieldVx

TMTBlobDataFieldVx::TMTBlobDataFieldVx(TComponent* AOwner) : TMTDataFieldVx(AOwner) { RefreshVarDataType(); }

void TMTBlobDataFieldVx::SetBlobType(TFieldType Value) {
  if (FBlobType == Value) return;
  // A blob column holds blob kinds only (a stream may name any type).
  if (!IsBlobFieldType(Value)) throw Exception(SCanNotAssignDataType);
  FBlobType = Value;
  RefreshVarDataType();
  PropertyChanged();
}

void TMTBlobDataFieldVx::SetGraphicHeader(bool Value) {
  if (FGraphicHeader == Value) return;
  FGraphicHeader = Value;
  PropertyChanged();
}

void TMTBlobDataFieldVx::SetTransliterate(bool Value) {
  if (FTransliterate == Value) return;
  FTransliterate = Value;
  PropertyChanged();
}

void TMTBlobDataFieldVx::Assign(TPersistent* Source) {
  TMTDataFieldVx::Assign(Source);
  if (auto* S = dynamic_cast<TMTBlobDataFieldVx*>(Source); S && S->ClassType() == ClassType()) {
    SetBlobType(S->FBlobType);
    SetGraphicHeader(S->FGraphicHeader);
    SetTransliterate(S->FTransliterate);
  }
}

void TMTBlobDataFieldVx::AssignDataType(TFieldType DataType) {
  // A type that is no blob is ignored and the old kind stays, whereas SetBlobType and the
  // table-driven classes raise.
  if (!IsBlobFieldType(DataType)) return;
  FBlobType = DataType;
  RefreshVarDataType();
}

// Transliterate is not exchanged with the framework field in either direction; it travels only
// between data fields, through Assign.
void TMTBlobDataFieldVx::AssignProps(TField* Field) {
  TMTDataFieldVx::AssignProps(Field);
  if (auto* F = dynamic_cast<TBlobField*>(Field)) {
    SetBlobType(F->BlobType());
    SetGraphicHeader(F->GraphicHeader());
  }
}

void TMTBlobDataFieldVx::AssignPropsTo(TField* Field) {
  TMTDataFieldVx::AssignPropsTo(Field);
  if (auto* F = dynamic_cast<TBlobField*>(Field)) {
    F->SetBlobType(FBlobType);
    F->SetGraphicHeader(FGraphicHeader);
  }
}

// ---------------------------------------------------------------------------
// TMTBooleanDataFieldVx

TMTBooleanDataFieldVx::TMTBooleanDataFieldVx(TComponent* AOwner) : TMTDataFieldVx(AOwner) { RefreshVarDataType(); }

// Wide enough for the longer of the two standard texts: True and False would give 5.
// FDisplayValues is not consulted, so custom texts do not change the width.
Integer TMTBooleanDataFieldVx::GetDefaultWidth() const {
  return std::max(Utf8Length(STextTrue), Utf8Length(STextFalse));
}

void TMTBooleanDataFieldVx::Assign(TPersistent* Source) {
  TMTDataFieldVx::Assign(Source);
  if (auto* S = dynamic_cast<TMTBooleanDataFieldVx*>(Source); S && S->ClassType() == ClassType())
    FDisplayValues = S->FDisplayValues;
}

void TMTBooleanDataFieldVx::AssignProps(TField* Field) {
  TMTDataFieldVx::AssignProps(Field);
  if (auto* F = dynamic_cast<TBooleanField*>(Field)) FDisplayValues = F->DisplayValues();
}

void TMTBooleanDataFieldVx::AssignPropsTo(TField* Field) {
  TMTDataFieldVx::AssignPropsTo(Field);
  // An empty text means that none was chosen, and the framework field then keeps its own display
  // values.
  if (auto* F = dynamic_cast<TBooleanField*>(Field); F && !FDisplayValues.empty()) F->SetDisplayValues(FDisplayValues);
}

// ---------------------------------------------------------------------------
// TMTInterfaceDataFieldVx, TMTVariantDataFieldVx, TMTRefObjectFieldVx

TMTInterfaceDataFieldVx::TMTInterfaceDataFieldVx(TComponent* AOwner) : TMTDataFieldVx(AOwner) {
  RefreshVarDataType();
}

// Refreshes the cached variant type, which AssignDataType does not do. Setting the kind that is
// already there returns early and refreshes nothing.
void TMTInterfaceDataFieldVx::SetInterfaceDataType(TInterfaceDataFieldTypesVx Value) {
  if (FInterfaceDataType == Value) return;
  FInterfaceDataType = Value;
  RefreshVarDataType();
  PropertyChanged();
}

// The cached variant type stays as the constructor computed it.
void TMTInterfaceDataFieldVx::AssignDataType(TFieldType DataType) {
  FInterfaceDataType = KindOf<TInterfaceDataFieldTypesVx>(InterfaceDataFieldsToFields, DataType);
}

TMTVariantDataFieldVx::TMTVariantDataFieldVx(TComponent* AOwner) : TMTDataFieldVx(AOwner) { RefreshVarDataType(); }

// Here the cached variant type follows the kind. After AssignDataType has set a kind, calling this
// with the same kind returns early and leaves the cached type alone.
void TMTVariantDataFieldVx::SetVariantDataType(TVariantDataFieldTypesVx Value) {
  if (FVariantDataType == Value) return;
  FVariantDataType = Value;
  RefreshVarDataType();
  PropertyChanged();
}

// The cached variant type stays varVariant: values are stored uncast.
void TMTVariantDataFieldVx::AssignDataType(TFieldType DataType) {
  FVariantDataType = KindOf<TVariantDataFieldTypesVx>(VariantDataFieldsToFields, DataType);
}

TMTRefObjectFieldVx::TMTRefObjectFieldVx(TComponent* AOwner) : TMTDataFieldVx(AOwner) { RefreshVarDataType(); }

// There is no kind to store. The call only confirms ftUnknown, the type for which
// DefaultDataFieldClasses picks this class.
void TMTRefObjectFieldVx::AssignDataType(TFieldType DataType) {
  if (DataType != ftUnknown) throw Exception(SCanNotAssignDataType);
}

// ---------------------------------------------------------------------------
// TMTSQLTimeStampDataFieldVx

TMTSQLTimeStampDataFieldVx::TMTSQLTimeStampDataFieldVx(TComponent* AOwner) : TMTDataFieldVx(AOwner) {
  RefreshVarDataType();
}

// Changing only this kind sends no structure notification.
void TMTSQLTimeStampDataFieldVx::SetSQLTimeStampDataFieldType(TSQLTimeStampDataFieldTypesVx Value) {
  if (FSQLTimeStampDataFieldType == Value) return;
  FSQLTimeStampDataFieldType = Value;
  RefreshVarDataType();
}

// A changed kind or display format sends no notification from here; only the shared properties
// copied by the base class do.
void TMTSQLTimeStampDataFieldVx::Assign(TPersistent* Source) {
  TMTDataFieldVx::Assign(Source);
  if (auto* S = dynamic_cast<TMTSQLTimeStampDataFieldVx*>(Source); S && S->ClassType() == ClassType()) {
    SetSQLTimeStampDataFieldType(S->FSQLTimeStampDataFieldType);
    FDisplayFormat = S->FDisplayFormat;
  }
}

void TMTSQLTimeStampDataFieldVx::AssignDataType(TFieldType DataType) {
  FSQLTimeStampDataFieldType = KindOf<TSQLTimeStampDataFieldTypesVx>(SQLTimeStampDataFieldsToFields, DataType);
  RefreshVarDataType();
}

void TMTSQLTimeStampDataFieldVx::AssignProps(TField* Field) {
  TMTDataFieldVx::AssignProps(Field);
  if (auto* F = dynamic_cast<TSQLTimeStampField*>(Field)) FDisplayFormat = F->DisplayFormat();
}

void TMTSQLTimeStampDataFieldVx::AssignPropsTo(TField* Field) {
  TMTDataFieldVx::AssignPropsTo(Field);
  if (auto* F = dynamic_cast<TSQLTimeStampField*>(Field)) F->SetDisplayFormat(FDisplayFormat);
}

// ---------------------------------------------------------------------------
// Published properties

#define VX_MT_ALIGNMENT(C, D) Prop("Alignment", &C::GetAlignment, &C::SetAlignment).Default(D)
#define VX_MT_DEFAULT_EXPRESSION(C) Prop<String>("DefaultExpression", &C::GetDefaultExpression, &C::SetDefaultExpression)
#define VX_MT_DISPLAY_LABEL(C) Prop<String>("DisplayLabel", &C::GetDisplayLabel, &C::SetDisplayLabel)
// The default width differs by class and kind, so no constant can be declared for it.
// IsDisplayWidthStored decides at run time whether the value is written.
#define VX_MT_DISPLAY_WIDTH(C) \
  Prop("DisplayWidth", &C::GetDisplayWidth, &C::SetDisplayWidth).Stored(&TMTDataFieldVx::IsDisplayWidthStored)
#define VX_MT_EDIT_MASK(C) Prop<String>("EditMask", &C::GetEditMask, &C::SetEditMask)
// A declared default only tells the writer which value to leave out; it does not initialise the
// member. The two must agree, or an omitted value would be read back differently.
#define VX_MT_REQUIRED(C) Prop("Required", &C::GetRequired, &C::SetRequired).Default(false)
#define VX_MT_VISIBLE(C) Prop("Visible", &C::GetVisible, &C::SetVisible).Default(true)
// The last line has no semicolon, so the user of the macro supplies it. Classes that leave out
// some of these properties list the single macros instead.
#define VX_MT_COMMON_DISPLAY(C, D) \
  VX_MT_ALIGNMENT(C, D);           \
  VX_MT_DEFAULT_EXPRESSION(C);     \
  VX_MT_DISPLAY_LABEL(C);          \
  VX_MT_DISPLAY_WIDTH(C);          \
  VX_MT_EDIT_MASK(C);              \
  VX_MT_REQUIRED(C);               \
  VX_MT_VISIBLE(C)

// Declared once for the base class, so the blocks below need not repeat these two. Published names
// are what streams contain: renaming one makes existing streams unreadable for that property.
VX_PUBLISHED(TMTDataFieldVx) {
  Prop<String>("FieldName", &TMTDataFieldVx::GetFieldName, &TMTDataFieldVx::SetFieldName);
  Prop("Calculated", &TMTDataFieldVx::Calculated, &TMTDataFieldVx::SetCalculated).Default(false);
}

VX_PUBLISHED(TMTStringDataFieldVx) {
  using C = TMTStringDataFieldVx;
  // Stands before Size on purpose of order: choosing fdtGuidVx sets the size to 38, and a size
  // read afterwards still prevails.
  Prop("StringDataType", &C::StringDataType, &C::SetStringDataType);
  Prop("FixedChar", &C::FixedChar, &C::SetFixedChar).Default(false);
  Prop("Size", &C::GetSize, &C::SetSize).Default(20);
  Prop("Transliterate", &C::Transliterate, &C::SetTransliterate).Default(false);
  VX_MT_COMMON_DISPLAY(C, taLeftJustify);
}

VX_PUBLISHED(TMTNumericDataFieldVx) {
  using C = TMTNumericDataFieldVx;
  // Precedes Scale, since changing the kind may fill in a default size that a stored scale must
  // then replace.
  Prop("NumericDataType", &C::NumericDataType, &C::SetNumericDataType);
  Prop("AutoIncrement", &C::GetAutoIncrement, &C::SetAutoIncrement);
  VX_MT_ALIGNMENT(C, taRightJustify);
  Prop<String>("DisplayFormat", &C::DisplayFormat, &C::SetDisplayFormat);
  Prop<String>("EditFormat", &C::EditFormat, &C::SetEditFormat);
  Prop("currency", &C::IsCurrency, &C::SetCurrency);
  Prop("MaxValue", &C::MaxValue, &C::SetMaxValue);
  Prop("MinValue", &C::MinValue, &C::SetMinValue);
  Prop("Precision", &C::Precision, &C::SetPrecision);
  Prop("Scale", &C::GetScale, &C::SetScale).Stored(&C::IsScaleStored);
  VX_MT_DEFAULT_EXPRESSION(C);
  VX_MT_DISPLAY_LABEL(C);
  VX_MT_DISPLAY_WIDTH(C);
  VX_MT_EDIT_MASK(C);
  VX_MT_REQUIRED(C);
  VX_MT_VISIBLE(C);
}

VX_PUBLISHED(TMTDateTimeDataFieldVx) {
  using C = TMTDateTimeDataFieldVx;
  Prop("DateTimeDataType", &C::DateTimeDataType, &C::SetDateTimeDataType);
  Prop<String>("DisplayFormat", &C::DisplayFormat, &C::SetDisplayFormat);
  VX_MT_COMMON_DISPLAY(C, taLeftJustify);
}

VX_PUBLISHED(TMTBlobDataFieldVx) {
  using C = TMTBlobDataFieldVx;
  // Both defaults here must match the values a new field starts with. A blob type read from a
  // stream goes through SetBlobType, which raises for a type that is no blob.
  Prop("BlobType", &C::BlobType, &C::SetBlobType).Default(ftBlob);
  Prop("GraphicHeader", &C::GraphicHeader, &C::SetGraphicHeader).Default(true);
  Prop("Transliterate", &C::Transliterate, &C::SetTransliterate);
  VX_MT_COMMON_DISPLAY(C, taLeftJustify);
}

VX_PUBLISHED(TMTBooleanDataFieldVx) {
  using C = TMTBooleanDataFieldVx;
  Prop<String>("DisplayValues", &C::DisplayValues, &C::SetDisplayValues);
  VX_MT_COMMON_DISPLAY(C, taLeftJustify);
}

VX_PUBLISHED(TMTInterfaceDataFieldVx) {
  using C = TMTInterfaceDataFieldVx;
  // This class and the variant one publish no EditMask, although the base class still copies it
  // between fields.
  Prop("InterfaceDataType", &C::InterfaceDataType, &C::SetInterfaceDataType);
  VX_MT_ALIGNMENT(C, taLeftJustify);
  VX_MT_DEFAULT_EXPRESSION(C);
  VX_MT_DISPLAY_LABEL(C);
  VX_MT_DISPLAY_WIDTH(C);
  VX_MT_REQUIRED(C);
  VX_MT_VISIBLE(C);
}

VX_PUBLISHED(TMTVariantDataFieldVx) {
  using C = TMTVariantDataFieldVx;
  Prop("VariantDataType", &C::VariantDataType, &C::SetVariantDataType);
  Prop("Size", &C::GetSize, &C::SetSize).Stored(&C::IsSizeStored);
  VX_MT_ALIGNMENT(C, taLeftJustify);
  VX_MT_DEFAULT_EXPRESSION(C);
  VX_MT_DISPLAY_LABEL(C);
  VX_MT_DISPLAY_WIDTH(C);
  VX_MT_REQUIRED(C);
  VX_MT_VISIBLE(C);
}

VX_PUBLISHED(TMTRefObjectFieldVx) {
  using C = TMTRefObjectFieldVx;
  // Its size is variable too; written when set, so older streams read alike.
  Prop("Size", &C::GetSize, &C::SetSize).Default(0);
  // Neither DefaultExpression nor EditMask is published for this class, so a stream does not carry
  // them.
  VX_MT_ALIGNMENT(C, taLeftJustify);
  VX_MT_DISPLAY_LABEL(C);
  VX_MT_DISPLAY_WIDTH(C);
  VX_MT_REQUIRED(C);
  VX_MT_VISIBLE(C);
}

VX_PUBLISHED(TMTSQLTimeStampDataFieldVx) {
  using C = TMTSQLTimeStampDataFieldVx;
  Prop("SQLTimeStampDataFieldType", &C::SQLTimeStampDataFieldType, &C::SetSQLTimeStampDataFieldType);
  Prop<String>("DisplayFormat", &C::DisplayFormat, &C::SetDisplayFormat);
  VX_MT_COMMON_DISPLAY(C, taLeftJustify);
}

}  // namespace vx
