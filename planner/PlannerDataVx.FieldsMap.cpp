// The item source parameters of a planner data source and their field map:
// which field of the data set fills which published property of an item.

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "planner/PlannerDataVx.h"
#include "platform/rtl/ScopeGuard.h"

namespace vx {

// Fills plan items from the current record of a data set, using run-time property information
// instead of fixed assignments. A map entry pairs a field name with a property name; InitItems
// resolves both names to pointers before a load, and ReadDataRecordValues then walks the entries
// for one record after another. A change of names or data set therefore takes effect at the next
// InitItems. The parameters object owns the map, refers to the data set without owning it, and
// drops the resolved fields when the data set changes.
VX_IMPLEMENT_CLASS(TItemSourceFieldsMapItemVx)
VX_IMPLEMENT_CLASS(TItemSourceFieldsMapVx)
VX_IMPLEMENT_CLASS(TPlannerItemSourceParamsVx)

// ---------------------------------------------------------------------------
// Mappings

TItemSourceFieldsMapItemVx::TItemSourceFieldsMapItemVx(TCollection* Collection) : TCollectionItem(Collection) {}

// Takes over the two names. The handler and the resolved field and property are not copied, and a
// source of another class is ignored without an error.
void TItemSourceFieldsMapItemVx::Assign(TPersistent* Source) {
  auto* Item = dynamic_cast<TItemSourceFieldsMapItemVx*>(Source);
  if (!Item) return;
  SetDataSetFieldName(Item->DataSetFieldName());
  SetPropertyName(Item->PropertyName());
}

TItemSourceFieldsMapVx* TItemSourceFieldsMapItemVx::FieldsMap() const {
  return static_cast<TItemSourceFieldsMapVx*>(Collection());
}

// The handler comes first and suppresses the standard copy by setting Processed to true; if it
// leaves it false, the standard copy still follows. Source is null for an entry whose map has no
// parameters object.
void TItemSourceFieldsMapItemVx::ReadValue(TPlannerDataItemVx* DataItem) {
  bool Processed = false;
  if (FOnReadValue) {
    TItemSourceFieldsMapVx* Map = FieldsMap();
    TPlannerDataSourceVx* Source = Map && Map->SourceParams() ? Map->SourceParams()->PlannerDataSource() : nullptr;
    FOnReadValue(Source, this, DataItem, Processed);
  }
  if (!Processed) DefaulReadValue(DataItem);
}

void TItemSourceFieldsMapItemVx::DefaulReadValue(TPlannerDataItemVx* DataItem) {
  // InitItems leaves FField null when there is no data set and FPropInfo null when the property
  // name is empty. Such an entry leaves the item as it is.
  if (!FPropInfo || !FField) return;
  const TTypeKind Kind = PropType_getKind(PropInfo_getPropType(FPropInfo));
  if (Kind == tkVariant) {
    // One read of the value answers the null test too.
    const Variant Value = FField->Value();
    if (!VarIsNull(Value)) SetVariantProp(DataItem, FPropInfo, Value);
    return;
  }
  // A null field keeps the property's present value; it does not write 0 or an empty text.
  if (FField->IsNull()) return;
  switch (Kind) {
    case tkInteger:
    case tkEnumeration:
    case tkSet:
      SetOrdProp(DataItem, FPropInfo, FField->AsInteger());
      break;
    case tkChar:
    case tkWChar: {
      const String Text = FField->AsString();
      // The cast keeps codes above 127 positive: where char is signed, byte 0xE9 would otherwise
      // arrive as -23 instead of 233. An empty text has no first character and is skipped.
      if (!Text.empty()) SetOrdProp(DataItem, FPropInfo, static_cast<unsigned char>(Text[0]));
      break;
    }
    case tkFloat:
      SetFloatProp(DataItem, FPropInfo, FField->AsFloat());
      break;
    case tkString:
    case tkLString:
      SetStrProp(DataItem, FPropInfo, FField->AsString());
      break;
    case tkWString:
    case tkUString:
      SetWideStrProp(DataItem, FPropInfo, FField->AsWideString());
      break;
    case tkInt64:
      SetInt64Prop(DataItem, FPropInfo, FField->AsLargeInt());
      break;
    // The three kinds below raise only for a field that holds a value, because null fields have
    // left the method already.
    case tkClass:
      throw Exception("TItemSourceFieldsMapItemVx.ReadValue: tkClass is not supported");
    case tkMethod:
      throw Exception("TItemSourceFieldsMapItemVx.ReadValue: tkMethod is not supported");
    case tkInterface:
      throw Exception("TItemSourceFieldsMapItemVx.ReadValue: tkInterface is not supported");
    default:
      break;
  }
}

VX_PUBLISHED(TItemSourceFieldsMapItemVx) {
  using C = TItemSourceFieldsMapItemVx;
  Prop<String>("DataSetFieldName", &C::DataSetFieldName, &C::SetDataSetFieldName);
  Prop<String>("PropertyName", &C::PropertyName, &C::SetPropertyName);
  Event("OnReadValue", &C::OnReadValue, &C::SetOnReadValue);
}

// ---------------------------------------------------------------------------
// Field map

TItemSourceFieldsMapVx::TItemSourceFieldsMapVx(TPlannerItemSourceParamsVx* ASourceParams)
    : TCollection(TItemSourceFieldsMapItemVx::StaticClass()), FSourceParams(ASourceParams) {
  SetPropName("FieldsMap");
}

// The downcast holds because the constructor gives TCollection the entry class to create.
TItemSourceFieldsMapItemVx* TItemSourceFieldsMapVx::Add() {
  return static_cast<TItemSourceFieldsMapItemVx*>(TCollection::Add());
}

TItemSourceFieldsMapItemVx* TItemSourceFieldsMapVx::Items(Integer Index) const {
  return static_cast<TItemSourceFieldsMapItemVx*>(TCollection::Items(Index));
}

void TItemSourceFieldsMapVx::SetItems(Integer Index, TItemSourceFieldsMapItemVx* Value) {
  TCollection::SetItems(Index, Value);
}

// Appends eight entries without looking for existing ones, so a second call doubles them. The
// field name is set only if the data set has a field of the same name as the property.
void TItemSourceFieldsMapVx::AddAllItems(bool) {
  static const char* const Names[] = {"Title",      "Body",   "StartTime", "EndTime",
                                      "AllDay",     "ResourceID", "ItemID", "FillColor"};
  TDataSet* DS = FSourceParams ? FSourceParams->DataSet() : nullptr;
  BeginUpdate();
  TScopeGuard End([&] { EndUpdate(); });
  for (const char* Name : Names) {
    TItemSourceFieldsMapItemVx* Item = Add();
    Item->SetPropertyName(Name);
    if (DS && DS->FindField(Name)) Item->SetDataSetFieldName(Name);
  }
}

// Appends one entry for each property found in the type information of the class. The field names
// are left for the caller to fill in.
void TItemSourceFieldsMapVx::BuildItems(TPlannerDataItemVxClass DataItemClass) {
  BeginUpdate();
  TScopeGuard End([&] { EndUpdate(); });
  for (PPropInfo P : GetPropListAsArray(ClassTypeInfo(DataItemClass), tkProperties))
    Add()->SetPropertyName(P->Name);
}

void TItemSourceFieldsMapVx::InitItems() {
  TDataSet* DS = FSourceParams ? FSourceParams->DataSet() : nullptr;
  TPlannerDataSourceVx* Source = FSourceParams ? FSourceParams->PlannerDataSource() : nullptr;
  // Properties are looked up in the class NewItem uses by default, so the pointers fit the items
  // that the loaders create.
  const TClass ItemClass = Source ? Source->TimePlanItemClass() : TPlannerDataItemVx::StaticClass();
  for (TCollectionItem* I : *this) {
    auto* Item = static_cast<TItemSourceFieldsMapItemVx*>(I);
    Item->FField = DS ? DS->FindField(Item->DataSetFieldName()) : nullptr;
    Item->FPropInfo = Item->PropertyName().empty() ? nullptr : GetPropInfo(ItemClass, Item->PropertyName());
  }
}

// Entries run in collection order, which matters for the times: SetStartTime pulls an earlier end
// up to the new start, while SetEndTime raises for an end before the start.
void TItemSourceFieldsMapVx::ReadDataRecordValues(TPlannerDataItemVx* DataItem) {
  for (TCollectionItem* I : *this) static_cast<TItemSourceFieldsMapItemVx*>(I)->ReadValue(DataItem);
}

// The property pointers may stay, as they depend on the item class and not on the data set.
void TItemSourceFieldsMapVx::ClearFields() {
  for (TCollectionItem* I : *this) static_cast<TItemSourceFieldsMapItemVx*>(I)->FField = nullptr;
}

HRESULT TItemSourceFieldsMapVx::QueryInterface(const TGUID& IID, void** Obj) {
  void* P = GetInterfaceOf(this, IID);
  // Obj may be null, in which case the result just tells whether the interface is there. If it is
  // missing, Obj receives null.
  if (Obj) *Obj = P;
  return P ? S_OK : E_NOINTERFACE;
}

TPersistent* TItemSourceFieldsMapVx::GetOwner() { return FSourceParams; }

// ---------------------------------------------------------------------------
// Item source parameters

TPlannerItemSourceParamsVx::TPlannerItemSourceParamsVx(TPlannerDataSourceVx* APlannerDataSource)
    : FPlannerDataSource(APlannerDataSource), FFieldsMap(std::make_unique<TItemSourceFieldsMapVx>(this)) {}

TPlannerItemSourceParamsVx::~TPlannerItemSourceParamsVx() = default;

void TPlannerItemSourceParamsVx::Assign(TPersistent* Source) {
  auto* Params = dynamic_cast<TPlannerItemSourceParamsVx*>(Source);
  if (!Params) {
    inherited::Assign(Source);
    return;
  }
  // Both objects then refer to the same data set, while the map entries are copied into this
  // object's own map.
  SetDataSet(Params->DataSet());
  SetFieldsMap(Params->FieldsMap());
}

void TPlannerItemSourceParamsVx::SetDataSet(TDataSet* Value) {
  if (FDataSet == Value) return;
  FDataSet = Value;
  // Fields of another data set must not be read.
  FFieldsMap->ClearFields();
  // Asks the data set to report its destruction to the planner source, whose Notification then
  // sets this pointer back to null.
  if (Value && FPlannerDataSource) Value->FreeNotification(FPlannerDataSource);
}

void TPlannerItemSourceParamsVx::SetFieldsMap(TItemSourceFieldsMapVx* Value) { FFieldsMap->Assign(Value); }

TPersistent* TPlannerItemSourceParamsVx::GetOwner() { return FPlannerDataSource; }

VX_PUBLISHED(TPlannerItemSourceParamsVx) {
  using C = TPlannerItemSourceParamsVx;
  Prop("DataSet", &C::DataSet, &C::SetDataSet);
  Prop("FieldsMap", &C::FieldsMap, &C::SetFieldsMap);
}

}  // namespace vx
