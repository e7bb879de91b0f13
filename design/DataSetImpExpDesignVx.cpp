#include "design/DataSetImpExpDesignVx.h"

#include "design/DefaultItemsCollectionEditorsVx.h"
#include "design/VexorReg.h"
#include "memtable/DataSetImpExpVx.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/StringList.h"

namespace vx {

VX_IMPLEMENT_CLASS(TDataSetTextImpExpEditorVx)
VX_IMPLEMENT_CLASS(TDataSetTextImpExpListFieldProperty)

namespace {

struct TDataSetImpExpRegistrar {
  TDataSetImpExpRegistrar() {
    RegisterVexorComponentEditor("TDataSetTextImpExpEditorVx", TComponentEditorClass::Of<TDataSetTextImpExpEditorVx>());
    RegisterVexorPropertyEditor("TDataSetTextImpExpListFieldProperty",
                                TPropertyEditorClass::Of<TDataSetTextImpExpListFieldProperty>());
  }
} DataSetImpExpRegistrar;

TCollection* FieldsMapOf(TComponent* Component) {
  if (auto* Exporter = dynamic_cast<TDataSetTextExporterVx*>(Component)) return Exporter->FieldsMap();
  if (auto* Importer = dynamic_cast<TDataSetTextImporterVx*>(Component)) return Importer->FieldsMap();
  return nullptr;
}

}  // namespace

String TDataSetTextImpExpEditorVx::GetVerb(Integer Index) {
  return Index == 0 ? "Edit FieldsMap collection" : String();
}

void TDataSetTextImpExpEditorVx::ExecuteVerb(Integer Index) {
  if (Index != 0) return;
  TCollection* FieldsMap = FieldsMapOf(Component());
  if (!FieldsMap) return;
  ShowCollectionEditorClass(Designer(), TCollectionEditorClass::Of<TDefaultItemsCollectionEditorVx>(), Component(),
                            FieldsMap, "FieldsMap", AllColOptions);
}

TDataSet* TDataSetTextImpExpListFieldProperty::GetDataSet() {
  auto* Item = dynamic_cast<TFieldsMapItemVx*>(GetComponent(0));
  TComponent* Owner = Item && Item->Collection() ? Item->Collection()->OwnerComponent() : nullptr;
  if (auto* Exporter = dynamic_cast<TDataSetTextExporterVx*>(Owner)) return Exporter->DataSet();
  if (auto* Importer = dynamic_cast<TDataSetTextImporterVx*>(Owner)) return Importer->DataSet();
  return nullptr;
}

void TDataSetTextImpExpListFieldProperty::GetValueList(TStrings* List) {
  if (TDataSet* DataSet = GetDataSet()) DataSet->GetFieldNames(List);
}

}  // namespace vx
