// Pivot fields, value definitions and the key value states of pivot fields.

#include "pivot/PivotGridsVx.h"

namespace vx {

VX_IMPLEMENT_CLASS(TPivotFieldDataTypeDefVx)
VX_IMPLEMENT_CLASS(TPivotFieldVx)
VX_IMPLEMENT_CLASS(TPivotFieldsVx)
VX_IMPLEMENT_CLASS(TPivotFieldValueInfoVx)
VX_IMPLEMENT_CLASS(TValueFieldsCollectionVx)
VX_IMPLEMENT_CLASS(TPivotKeyValueStateVx)
VX_IMPLEMENT_CLASS(TPivotKeyValueStatesVx)

String PivotSliceLevelName(TFieldDateTimeSliceLevelVx) { return String(); }
String PivotSliceLevelDisplayFormat(TFieldDateTimeSliceLevelVx) { return String(); }
Variant SliceDateTimeValueVx(const Variant& Value, TFieldDateTimeSliceLevelVx) { return Value; }

void TPivotFieldDataTypeDefVx::Assign(TPersistent* Source) { TPersistent::Assign(Source); }

TPivotFieldVx::TPivotFieldVx(TCollection* Collection)
    : TCollectionItem(Collection),
      FTypeDef(std::make_unique<TPivotFieldDataTypeDefVx>()),
      FKeyValueStates(std::make_unique<TPivotKeyValueStatesVx>(this)) {}
TPivotFieldVx::~TPivotFieldVx() = default;
void TPivotFieldVx::Assign(TPersistent* Source) { TCollectionItem::Assign(Source); }
void TPivotFieldVx::SetDisplayFormat(const String& Value) { FDisplayFormat = Value; }
void TPivotFieldVx::SetDisplayName(const String& Value) { FDisplayName = Value; }
void TPivotFieldVx::SetFieldName(const String& Value) { FFieldName = Value; }
TPivotValueTypeVx TPivotFieldVx::SumFunction() const { return FSumFunctionStored ? FSumFunction : DefaultSumFunction(); }
void TPivotFieldVx::SetSumFunction(TPivotValueTypeVx Value) { FSumFunction = Value; FSumFunctionStored = true; }
void TPivotFieldVx::SetSumFunctionStored(bool Value) { FSumFunctionStored = Value; }
void TPivotFieldVx::SetTypeDef(TPivotFieldDataTypeDefVx* Value) { FTypeDef->Assign(Value); }
TPivotFieldsVx* TPivotFieldVx::PivotFields() const { return dynamic_cast<TPivotFieldsVx*>(Collection()); }
TPivotDataSourceVx* TPivotFieldVx::PivotDataSource() const { return PivotFields() ? PivotFields()->PDSource() : nullptr; }
void TPivotFieldVx::SetNextSortOrder() { FSortOrder = FSortOrder == soAscVx ? soDescVx : soAscVx; }
Variant TPivotFieldVx::GetValueForSource(TDataSet*, TField*) { return Null(); }
Variant TPivotFieldVx::StringToDataValue(const String&) { return Null(); }
Variant TPivotFieldVx::SysStringToDataValue(const String&) { return Null(); }
TFieldType TPivotFieldVx::GetDataFieldType() { return FTypeDef->DataType(); }
TPivotValueTypeVx TPivotFieldVx::DefaultSumFunction() const { return svtCountVx; }
String TPivotFieldVx::ValueAsDispayText(const Variant& Value) { return VarToStr(Value); }
void TPivotFieldVx::UpdateKeyValueStates() {}
void TPivotFieldVx::FillFilterValues(TStrings*) {}
void TPivotFieldVx::UpdateFilterFromValuesCheckingState(TStrings*, const std::vector<bool>&) {}
void TPivotFieldVx::UpdateKeyValueStatesFromFilterCheckedState(TStrings*, const std::vector<bool>&) {}
void TPivotFieldVx::UpdateValuesCheckingStateFromFilter(TStrings*, std::vector<bool>&) {}
String TPivotFieldVx::GetFilterExpressionAsStr() { return String(); }
void TPivotFieldVx::ParseExpression(const String&) {}
void TPivotFieldVx::ClearExpression() {}
String TPivotFieldVx::GetDisplayName() const { return FDisplayName.empty() ? FFieldName : FDisplayName; }
void TPivotFieldVx::InternalSetExpressionStr(const String& Text) { FExpressionStr = Text; }
void TPivotFieldVx::DisplayDefinitionChanged() {}
TSTOperandTypeVx TPivotFieldVx::FilterOperandType() { return botNon; }

TPivotFieldsVx::TPivotFieldsVx(TPivotDataSourceVx* APDSource)
    : TCollection(TPivotFieldVx::StaticClass()), FPDSource(APDSource) {}
TPivotFieldVx* TPivotFieldsVx::Add() { return static_cast<TPivotFieldVx*>(TCollection::Add()); }
TPivotFieldVx* TPivotFieldsVx::Items(Integer Index) const { return static_cast<TPivotFieldVx*>(TCollection::Items(Index)); }
void TPivotFieldsVx::SetItems(Integer Index, TPivotFieldVx* Value) { TCollection::SetItems(Index, Value); }
TPersistent* TPivotFieldsVx::GetOwner() { return nullptr; }
TPivotFieldVx* TPivotFieldsVx::FindFieldByName(const String&) const { return nullptr; }
Integer TPivotFieldsVx::IndexOf(const TPivotFieldVx*) const { return -1; }
void TPivotFieldsVx::AddAllPivotFields(bool) {}
void TPivotFieldsVx::DisplayDefinitionChanged() {}
void TPivotFieldsVx::Update(TCollectionItem* Item) { TCollection::Update(Item); }

TPivotFieldValueInfoVx::TPivotFieldValueInfoVx(TCollection* Collection) : TCollectionItem(Collection) {}
void TPivotFieldValueInfoVx::SetDisplayFormat(const String& Value) { FDisplayFormat = Value; }
void TPivotFieldValueInfoVx::SetPivotField(TPivotFieldVx* Value) { FPivotField = Value; }
void TPivotFieldValueInfoVx::SetPivotFieldName(const String& Value) { FPivotFieldName = Value; }
void TPivotFieldValueInfoVx::SetSumFunction(TPivotValueTypeVx Value) { FSumFunction = Value; }
void TPivotFieldValueInfoVx::Assign(TPersistent* Source) { TCollectionItem::Assign(Source); }
TPivotFieldVx* TPivotFieldValueInfoVx::UpdatePivotFieldFromPivotFieldName() { return FPivotField; }
String TPivotFieldValueInfoVx::DisplayDescription() const { return FPivotFieldName; }

TValueFieldsCollectionVx::TValueFieldsCollectionVx() : TCollection(TPivotFieldValueInfoVx::StaticClass()) {}
TValueFieldsCollectionVx::~TValueFieldsCollectionVx() = default;
TPivotFieldValueInfoVx* TValueFieldsCollectionVx::Add() { return static_cast<TPivotFieldValueInfoVx*>(TCollection::Add()); }
TPivotFieldValueInfoVx* TValueFieldsCollectionVx::Items(Integer Index) const {
  return static_cast<TPivotFieldValueInfoVx*>(TCollection::Items(Index));
}
void TValueFieldsCollectionVx::SetItems(Integer Index, TPivotFieldValueInfoVx* Value) { TCollection::SetItems(Index, Value); }
void TValueFieldsCollectionVx::UpdatePivotFieldsFromPivotFieldNames() {}
Integer TValueFieldsCollectionVx::IndexByPivotFieldName(const String&) const { return -1; }
Integer TValueFieldsCollectionVx::IndexOf(const TPivotFieldValueInfoVx*) const { return -1; }
void TValueFieldsCollectionVx::Move(Integer CurIndex, Integer NewIndex) { TCollection::Move(CurIndex, NewIndex); }
TPivotFieldValueInfoVx* TValueFieldsCollectionVx::AddForPivotField(TPivotFieldVx*, Integer) { return Add(); }
Integer TValueFieldsCollectionVx::DataLines() const { return Count() <= 1 ? 1 : Count(); }
void TValueFieldsCollectionVx::Notify(TCollectionItem* Item, TCollectionNotification Action) { TCollection::Notify(Item, Action); }
void TValueFieldsCollectionVx::Update(TCollectionItem* Item) { TCollection::Update(Item); }

TPivotKeyValueStateVx::TPivotKeyValueStateVx(TCollection* Collection) : TCollectionItem(Collection) {}
TPivotKeyValueStateVx::TPivotKeyValueStateVx(const Variant& AKeyValue) : TCollectionItem(nullptr), FKeyValue(AKeyValue) {}
TPivotKeyValueStatesVx* TPivotKeyValueStateVx::List() const { return dynamic_cast<TPivotKeyValueStatesVx*>(Collection()); }
void TPivotKeyValueStateVx::SetVisible(bool Value) { FVisible = Value; }

TPivotKeyValueStatesVx::TPivotKeyValueStatesVx(TPivotFieldVx* APivotField)
    : TCollection(TPivotKeyValueStateVx::StaticClass()), FPivotField(APivotField) {}
TPivotKeyValueStateVx* TPivotKeyValueStatesVx::Add() { return static_cast<TPivotKeyValueStateVx*>(TCollection::Add()); }
TPivotKeyValueStateVx* TPivotKeyValueStatesVx::Add(const Variant& KeyValue) {
  TPivotKeyValueStateVx* S = Add();
  S->FKeyValue = KeyValue;
  return S;
}
TPivotKeyValueStateVx* TPivotKeyValueStatesVx::Items(Integer Index) const {
  return static_cast<TPivotKeyValueStateVx*>(TCollection::Items(Index));
}
Integer TPivotKeyValueStatesVx::BinarySearch(const Variant&) const { return -1; }
TPivotKeyValueStateVx* TPivotKeyValueStatesVx::ItemByKeyValue(const Variant&) const { return nullptr; }
void TPivotKeyValueStatesVx::UpdateData(TCustomMemTableVx*) {}
void TPivotKeyValueStatesVx::UpdateStateFromSortedList(const std::vector<TPivotKeyValueStateVx*>&) {}
void TPivotKeyValueStatesVx::UpdateHaveHiddenKeysProp() {}

}  // namespace vx
